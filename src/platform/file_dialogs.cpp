#include "platform/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

#include "platform/qt_text.h"

namespace zenk {
namespace {

// "*.png" as "*.[pP][nN][gG]": the toolkit's dialogs match names case-sensitively here.
QString AnyCasePattern(const QString& pattern) {
  QString result;
  for (const QChar c : pattern) {
    if (c.isLetter() && c.toLower() != c.toUpper()) {
      result += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
    } else {
      result += c;
    }
  }
  return result;
}

QString QtFilterOf(const TFileFilter& pair) {
  QStringList patterns;
  for (const QString& pattern : pair.patterns) patterns << AnyCasePattern(pattern);
  return pair.description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QFileDialog& Prepare(QFileDialog& dialog, const TFileDialogSetup& setup, const QList<TFileFilter>& pairs) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setWindowTitle(setup.title);
  QStringList filters;
  for (const TFileFilter& pair : pairs) filters << QtFilterOf(pair);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(
        filters.value(std::clamp(setup.filterIndex, 0, static_cast<int>(filters.size()) - 1)));
  }
  if (!setup.folder.isEmpty()) dialog.setDirectory(setup.folder);
  if (!setup.fileName.isEmpty()) dialog.selectFile(setup.fileName);
  return dialog;
}

int ChosenFilter(const QFileDialog& dialog, const QList<TFileFilter>& pairs) {
  // With the patterns hidden the dialog names the chosen filter by its description alone.
  const QString chosen = dialog.selectedNameFilter();
  for (int i = 0; i < pairs.size(); ++i) {
    if (QtFilterOf(pairs[i]) == chosen || pairs[i].description == chosen) return i;
  }
  return 0;
}

}  // namespace

QList<TFileFilter> ParseFileFilter(std::u16string_view filter) {
  const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
  QList<TFileFilter> pairs;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    TFileFilter pair{parts[i].trimmed(), {}};
    for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      if (!pattern.trimmed().isEmpty()) pair.patterns << pattern.trimmed();
    }
    if (!pair.patterns.isEmpty()) pairs << pair;
  }
  return pairs;
}

QString QtFileFilter(std::u16string_view filter) {
  QStringList filters;
  for (const TFileFilter& pair : ParseFileFilter(filter)) filters << QtFilterOf(pair);
  return filters.join(QStringLiteral(";;"));
}

QString OpenFileDialog(QWidget* owner, TFileDialogSetup& setup) {
  const QList<TFileFilter> pairs = ParseFileFilter(setup.filter);
  QFileDialog dialog(owner);
  Prepare(dialog, setup, pairs);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  setup.filterIndex = ChosenFilter(dialog, pairs);
  return QDir::fromNativeSeparators(dialog.selectedFiles().front());
}

QString SaveFileDialog(QWidget* owner, TFileDialogSetup& setup) {
  const QList<TFileFilter> pairs = ParseFileFilter(setup.filter);
  QFileDialog dialog(owner);
  Prepare(dialog, setup, pairs);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!setup.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  QString extension = setup.defaultExtension;
  if (extension.startsWith(QLatin1Char('.'))) extension.remove(0, 1);
  dialog.setDefaultSuffix(extension);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  setup.filterIndex = ChosenFilter(dialog, pairs);
  return QDir::fromNativeSeparators(dialog.selectedFiles().front());
}

QString BrowseForFolder(QWidget* owner) {
  const QString folder =
      QFileDialog::getExistingDirectory(owner, QStringLiteral("フォルダを選択してください"), {},
                                        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  if (folder.isEmpty()) return {};
  QString path = QDir::fromNativeSeparators(folder);
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path;
}

}  // namespace zenk
