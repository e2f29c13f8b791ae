#pragma once
// The file and folder choosers. Filters are written as the program's tables hold them, pairs of
// description and patterns joined by "|" ("PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg;*.jpeg"); patterns
// match whatever the case of the name.
#include <QString>
#include <QStringList>
#include <QWidget>

#include <string_view>

namespace zenk {

struct TFileFilter {
  QString description;
  QStringList patterns;  // as written, "*.jpg"
};

/// The pairs of a "description|patterns|..." filter. A trailing description without patterns is
/// dropped; patterns are split at ";" and trimmed.
QList<TFileFilter> ParseFileFilter(std::u16string_view filter);

/// The filter in the toolkit's form, one "description (patterns)" per pair joined by ";;", with
/// every pattern written to match in any case ("*.[pP][nN][gG]"). The dialogs hide the patterns,
/// so the description shows as it was written.
QString QtFileFilter(std::u16string_view filter);

struct TFileDialogSetup {
  QString title;
  std::u16string_view filter;
  int filterIndex = 0;       // the pair chosen at first, from 0; the chosen one after the dialog
  QString folder;            // where the dialog opens; empty for the last place
  QString fileName;          // the name proposed
  QString defaultExtension;  // "frps", added to a saved name that has none
  bool overwritePrompt = true;
};

/// The chosen file's path with "/" separators, or empty text when the user cancelled.
QString OpenFileDialog(QWidget* owner, TFileDialogSetup& setup);
QString SaveFileDialog(QWidget* owner, TFileDialogSetup& setup);

/// The system folder chooser, titled "フォルダを選択してください" in every interface language; the chosen
/// folder with a trailing "/", or empty text when nothing was chosen.
QString BrowseForFolder(QWidget* owner);

}  // namespace zenk
