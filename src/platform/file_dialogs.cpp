/*
 * Builds the open, save and folder choosers on Qt's own QFileDialog. A filter string is parsed
 * into pairs, Prepare turns these into Qt name filters and applies the setup, and after the dialog
 * is accepted ChosenFilter maps Qt's filter text back to an index in the same list. The open
 * dialog can add a picture preview; the save dialog also keeps the typed name's extension in step
 * with the chosen type. A cancelled dialog returns empty text and leaves the caller's setup as it
 * was.
 */
#include "platform/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

#include "core/base/path_text.h"
#include "core/lang/text_catalogue.h"
#include "platform/qt_text.h"

namespace zenk {
namespace {

// Over the window of `owner`, kept on its screen. The toolkit leaves a dialog owned by a floating tool
// window (the project window) where the window manager puts it, which may be the screen's corner.
void CentreOver(QDialog& dialog, const QWidget* owner) {
  if (owner == nullptr || !owner->window()->isVisible()) return;
  const QRect frame = owner->window()->frameGeometry();
  // The dialog has not been shown yet, so it must take its fitting size before that size is used
  // to centre it.
  dialog.adjustSize();
  QRect place(QPoint(), dialog.size());
  place.moveCenter(frame.center());
  if (const QScreen* screen = owner->window()->screen()) {
    const QRect area = screen->availableGeometry();
    // QRect's right() is the last pixel inside, hence the + 1: on an area from 0 to 1919 a dialog
    // 600 wide may start at 1320 at most. For a dialog wider than the area, max() keeps the upper
    // bound from falling below the lower, which std::clamp requires, and the left edge wins. The
    // vertical clamp works alike.
    place.moveLeft(
        std::clamp(place.left(), area.left(), std::max(area.left(), area.right() + 1 - place.width())));
    place.moveTop(
        std::clamp(place.top(), area.top(), std::max(area.top(), area.bottom() + 1 - place.height())));
  }
  dialog.move(place.topLeft());
}

// "*.png" as "*.[pP][nN][gG]": the toolkit's dialogs match names case-sensitively here.
QString AnyCasePattern(const QString& pattern) {
  QString result;
  for (const QChar c : pattern) {
    // Only letters with two cases get brackets; digits, dots and stars pass through, so "*.mp3"
    // becomes "*.[mM][pP]3".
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
  // The preview's grid layout and the "fileNameEdit" child that FollowChosenType looks up belong
  // to Qt's own dialog; a native one would not offer them.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setWindowTitle(setup.title);
  QStringList filters;
  for (const TFileFilter& pair : pairs) filters << QtFilterOf(pair);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // An index out of range goes to the nearest end: with three filters, 7 selects the last and -1
    // the first.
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
    // Either spelling is accepted, the full filter or the bare description. If two pairs share a
    // description, the first one is returned.
    if (QtFilterOf(pairs[i]) == chosen || pairs[i].description == chosen) return i;
  }
  return 0;
}

// The extension a saved file of the pair gets: that of its first pattern, "jpg" for "*.jpg".
QString ExtensionOf(const TFileFilter& pair) {
  // value(0) gives empty text for an empty list, which then has no dot and yields no extension.
  const QString first = pair.patterns.value(0);
  const qsizetype dot = first.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return {};
  const QString extension = first.mid(dot + 1);
  // A wildcard is no usable extension: "*.*" and "*.jp?" give empty text, while "*.tar.gz" gives
  // "gz".
  return extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?')) ? QString() : extension;
}

// Choosing a type gives the name that type's extension, and a name typed without one gets it too.
void FollowChosenType(QFileDialog& dialog, const QList<TFileFilter>& pairs) {
  // The pairs are captured by value because the copy held by the signal connection outlives this
  // call. The dialog is captured by reference, and the connection ends with it.
  const auto apply = [&dialog, pairs](int index, bool rename) {
    if (index < 0 || index >= pairs.size()) return;
    const QString extension = ExtensionOf(pairs[index]);
    // A type without a definite extension leaves the suffix set earlier in force and the typed
    // name alone.
    if (extension.isEmpty()) return;
    dialog.setDefaultSuffix(extension);
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!rename || edit == nullptr || edit->text().isEmpty()) return;
    const std::u16string name = ToU16(edit->text());
    const std::u16string dotted = u"." + ToU16(extension);
    // With "jpg" chosen, "photo.png" becomes "photo.jpg" and a bare "photo" gets ".jpg" appended.
    edit->setText(ToQString(ExtractExtension(name).empty() ? name + dotted : ReplaceExtension(name, dotted)));
  };
  // At the start only the suffix is set, so the proposed file name is shown as the caller gave it.
  apply(ChosenFilter(dialog, pairs), false);
  // The toolkit's own handler runs first and writes the first pattern, case brackets and all; this
  // one, connected later, has the last word.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, pairs, apply] { apply(ChosenFilter(dialog, pairs), true); });
}

}  // namespace

QList<TFileFilter> ParseFileFilter(std::u16string_view filter) {
  const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
  QList<TFileFilter> pairs;
  // Parts are taken two at a time: "PNG|*.png|All" has three, and the loop stops at i = 2 because
  // no patterns follow.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    TFileFilter pair{parts[i].trimmed(), {}};
    for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      if (!pattern.trimmed().isEmpty()) pair.patterns << pattern.trimmed();
    }
    // A pair with only blank patterns is left out, so filterIndex counts the kept pairs and not
    // those written in the string.
    if (!pair.patterns.isEmpty()) pairs << pair;
  }
  return pairs;
}

QString OpenFileDialog(QWidget* owner, TFileDialogSetup& setup) {
  const QList<TFileFilter> pairs = ParseFileFilter(setup.filter);
  QFileDialog dialog(owner);
  Prepare(dialog, setup, pairs);
  if (setup.preview) {
    // The preview sits beside the file list of the toolkit's own dialog.
    constexpr int kSide = 160;
    auto* picture = new QLabel(&dialog);
    picture->setObjectName(QStringLiteral("picturePreview"));
    picture->setFixedSize(kSide, kSide);
    picture->setAlignment(Qt::AlignCenter);
    // columnCount() is one past the last column, so the label gets a new column at the right and
    // displaces nothing.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
      grid->addWidget(picture, 1, grid->columnCount());
    QObject::connect(&dialog, &QFileDialog::currentChanged, picture,
                     [picture, preview = setup.preview](const QString& path) {
                       // A folder or a vanished path never reaches the callback; its null image
                       // clears the picture instead.
                       const QImage image = QFileInfo(path).isFile() ? preview(path) : QImage();
                       if (image.isNull()) {
                         picture->clear();
                         return;
                       }
                       // The longer side is fitted to the square: a 640 by 320 image is shown at
                       // 160 by 80.
                       picture->setPixmap(QPixmap::fromImage(
                           image.scaled(kSide, kSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
                     });
  }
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
  // This must follow the caller's default suffix, since the chosen pair's extension, when it has
  // one, replaces it.
  FollowChosenType(dialog, pairs);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  setup.filterIndex = ChosenFilter(dialog, pairs);
  return QDir::fromNativeSeparators(dialog.selectedFiles().front());
}

QString BrowseForFolder(QWidget* owner) {
  QFileDialog dialog(owner, ToQString(UiTextMain(73)));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  CentreOver(dialog, owner);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString folder = dialog.selectedFiles().front();
  if (folder.isEmpty()) return {};
  QString path = QDir::fromNativeSeparators(folder);
  // The test keeps a root folder "/" from becoming "//".
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path;
}

}  // namespace zenk
