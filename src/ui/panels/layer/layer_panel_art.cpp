/*
 * Renders the layer panel's SVG drawings from the `:/layer_panel/` resources into list icons,
 * button icons and cursors. Every path goes through `DrawingPath`, which registers the resources
 * on first use, so callers need no start-up step. List icons and cursors are drawn by `Render` on
 * a given background. `ToImage` then copies the list icons into the toolkit-free image type, while
 * cursors go through a pixmap. Button icons skip `Render` and hand the path to `DrawingIcon`.
 */
#include "ui/panels/layer/layer_panel_art.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <cstring>
#include <string>
#include <vector>

#include "core/base/parallel.h"
#include "platform/qt_text.h"
#include "ui/panels/widgets/svg_icon.h"

// The drawings are compiled into this library; a static library must register them itself.
static void InitLayerPanelResources() {
  // This macro declares a function of the global namespace, so the wrapper has to stay outside
  // `zenk`.
  Q_INIT_RESOURCE(layer_panel);
}

namespace zenk {
namespace {

constexpr int kCursorSide = 32;
constexpr int kCursorHot = 3;

QString DrawingPath(std::string_view name) {
  // A local static is initialised once, and other threads wait for it, so the workers of
  // `LoadLayerPanelArt` may all arrive here first.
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
  // A name without a valid drawing gives no error: the image keeps its size and holds the
  // background alone.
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
  // The order must follow `LayerKindIcon`, because entry k fills `art.kinds[k]`.
  constexpr std::string_view kinds[] = {"kind_color", "kind_gray",         "kind_mono", "kind_vector",
                                        "kind_mask",  "kind_mask_inverse", "kind_text"};
  // The list copies these over its rows as they are, so they carry the row's white.
  constexpr QRgb kRow = 0xffffffffu;
  struct TDrawing {
    CImage32* target;
    std::string_view name;
    int width;
    int height;
    QRgb background;
  };
  // The list is complete before the workers start; they only read it, and each writes through its
  // own `target` into `art`.
  std::vector<TDrawing> drawings;
  for (std::size_t k = 0; k < art.kinds.size(); ++k)
    drawings.push_back({&art.kinds[k], kinds[k], 11, 11, kRow});
  drawings.push_back({&art.linked, "link_on", 16, 40, kRow});
  drawings.push_back({&art.unlinked, "link_off", 16, 40, kRow});
  drawings.push_back({&art.draft, "draft", 12, 12, kRow});
  drawings.push_back({&art.lock, "lock", 9, 14, 0});
  // Multiplying by white changes nothing, so only the drawn strokes mark the row.
  drawings.push_back({&art.clip, "clip", 9, 10, 0xffffffffu});
  drawings.push_back({&art.folderOpen, "folder_open", 41, 41, 0});
  drawings.push_back({&art.folderClosed, "folder_closed", 41, 41, 0});
  // Each drawing fills an image of its own: they are rendered at once.
  RunWorkers(static_cast<int>(drawings.size()), [&](int i) {
    const TDrawing& d = drawings[static_cast<std::size_t>(i)];
    *d.target = Icon(d.name, d.width, d.height, d.background);
  });
  return art;
}

QIcon LayerPanelButtonIcon(std::string_view name) {
  return DrawingIcon(DrawingPath(name));
}

QCursor LayerPanelCursor(std::string_view name) {
  // Resource paths are case-sensitive, so the program's upper-case name is lowered to match the
  // drawing's file name.
  const std::string drawing = Utf8ToQString(name).toLower().toStdString();
  QPixmap pixmap = QPixmap::fromImage(Render(drawing, kCursorSide, kCursorSide, 0));
  return QCursor(pixmap, kCursorHot, kCursorHot);
}

}  // namespace zenk
