#include "ui/panels/layer/layer_panel_art.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <cstring>
#include <string>

#include "platform/qt_text.h"

// The drawings are compiled into this library; a static library must register them itself.
static void InitLayerPanelResources() {
  Q_INIT_RESOURCE(layer_panel);
}

namespace zenk {
namespace {

constexpr int kCursorSide = 32;
constexpr int kCursorHot = 3;

QString DrawingPath(std::string_view name) {
  static const bool registered = [] {
    InitLayerPanelResources();
    return true;
  }();
  (void)registered;
  return QStringLiteral(":/layer_panel/") + Utf8ToQString(name) + QStringLiteral(".svg");
}

QImage Render(std::string_view name, int width, int height, QRgb background) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(background);
  QSvgRenderer drawing(DrawingPath(name));
  if (drawing.isValid()) {
    QPainter painter(&image);
    drawing.render(&painter);
  }
  return image;
}

// Straight-alpha 0xAARRGGBB words are the layout of both images.
CImage32 ToImage(const QImage& source) {
  CImage32 image(source.width(), source.height());
  for (int y = 0; y < source.height(); ++y) {
    std::memcpy(image.GetPixels() + static_cast<std::ptrdiff_t>(y) * source.width(), source.constScanLine(y),
                static_cast<std::size_t>(source.width()) * 4);
  }
  return image;
}

CImage32 Icon(std::string_view name, int width, int height, QRgb background = 0) {
  return ToImage(Render(name, width, height, background));
}

}  // namespace

TLayerPanelArt LoadLayerPanelArt() {
  TLayerPanelArt art;
  constexpr std::string_view kinds[] = {"kind_color", "kind_gray",         "kind_mono", "kind_vector",
                                        "kind_mask",  "kind_mask_inverse", "kind_text"};
  // The list copies these over its rows as they are, so they carry the row's white.
  constexpr QRgb kRow = 0xffffffffu;
  for (std::size_t k = 0; k < art.kinds.size(); ++k) art.kinds[k] = Icon(kinds[k], 11, 11, kRow);
  art.linked = Icon("link_on", 16, 40, kRow);
  art.unlinked = Icon("link_off", 16, 40, kRow);
  art.draft = Icon("draft", 12, 12, kRow);
  art.lock = Icon("lock", 9, 14);
  art.clip = Icon("clip", 9, 10, 0xffffffffu);
  art.folderOpen = Icon("folder_open", 41, 41);
  art.folderClosed = Icon("folder_closed", 41, 41);
  return art;
}

QIcon LayerPanelButtonIcon(std::string_view name) {
  return QIcon(DrawingPath(name));
}

QCursor LayerPanelCursor(std::string_view name) {
  const std::string drawing = Utf8ToQString(name).toLower().toStdString();
  QPixmap pixmap = QPixmap::fromImage(Render(drawing, kCursorSide, kCursorSide, 0));
  return QCursor(pixmap, kCursorHot, kCursorHot);
}

}  // namespace zenk
