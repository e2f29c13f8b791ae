#pragma once

// Answers a file dialog as a user does: opens the folder and types the name into the name field.
// The dialog's own selectFile types the name only while the name field has no focus, and for a
// folder it moves the dialog to the folder's parent first: a dialog that happened to take the focus
// would then answer with the parent, or with the name it started with.

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMetaObject>
#include <QString>

namespace frelin_test {

/// Types `text` into the dialog's name field (an empty text clears it).
inline void TypeFileName(QFileDialog& dialog, const QString& text) {
  if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(text);
}

/// A folder dialog: opens `folder` with nothing typed, so the dialog answers with the open folder.
inline void ChooseFolder(QFileDialog& dialog, const QString& folder) {
  dialog.setDirectory(folder);
  TypeFileName(dialog, QString());
  QMetaObject::invokeMethod(&dialog, "accept");
}

/// A file dialog: opens the folder of `path` and types its name.
inline void ChooseFile(QFileDialog& dialog, const QString& path) {
  const QFileInfo info(path);
  dialog.setDirectory(info.absolutePath());
  TypeFileName(dialog, info.fileName());
  QMetaObject::invokeMethod(&dialog, "accept");
}

}  // namespace frelin_test
