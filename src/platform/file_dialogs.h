#pragma once
// The file and folder choosers. Filters are written as the program's tables hold them, pairs of
// description and patterns joined by "|" ("PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg;*.jpeg"); patterns
// match whatever the case of the name.
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <string_view>

namespace zenk {

struct TFileFilter {
  QString description;
  QStringList patterns;  // as written, "*.jpg"
};

/// The pairs of a "description|patterns|..." filter. A trailing description without patterns is
/// dropped; patterns are split at ";" and trimmed.
QList<TFileFilter> ParseFileFilter(std::u16string_view filter);

struct TFileDialogSetup {
  QString title;
  std::u16string_view filter;
  int filterIndex = 0;       // the pair chosen at first, from 0; the chosen one after the dialog
  QString folder;            // where the dialog opens; empty for the last place
  QString fileName;          // the name proposed
  QString defaultExtension;  // "frps", added to a saved name that has none when no pair gives one
  bool overwritePrompt = true;
  /// The open dialog's picture preview of the file under the cursor; a null image shows nothing.
  std::function<QImage(const QString& path)> preview;
};

/// The chosen file's path with "/" separators, or empty text when the user cancelled. In the save
/// dialog, choosing a type changes the name's extension to that of the type's first pattern, and a
/// name without an extension gets the chosen type's.
QString OpenFileDialog(QWidget* owner, TFileDialogSetup& setup);
QString SaveFileDialog(QWidget* owner, TFileDialogSetup& setup);

/// The system folder chooser, titled "Select a folder" in the interface language; the chosen folder
/// with a trailing "/", or empty text when nothing was chosen.
QString BrowseForFolder(QWidget* owner);

}  // namespace zenk
