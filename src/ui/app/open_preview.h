#pragma once
// The open dialog's picture preview: a layered picture file's own thumbnail, the other pictures as
// the desktop's readers decode them.
#include <QImage>
#include <QString>

namespace zenk {

/// A null image for a file that shows no picture.
QImage OpenDialogPreview(const QString& path);

}  // namespace zenk
