/*
 * Renders the program's SVG icons into 32-bit images and hands them to the view's auxiliary
 * controls by button index. The name tables and the controls share that index, so reordering a
 * table changes which button shows which picture.
 */
#include "ui/app/view_icons.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdint>

#include "core/raster/pixel/image32.h"
#include "core/view/manga_view.h"
#include "core/view/view_aux.h"

namespace zenk {
namespace {

// The strip's buttons by index: rotate, up, down, delete, the material menu.
constexpr const char* kMaterialIcons[CMangaViewAux::kIconCount] = {"rot", "up", "down", "delete", "prop"};
// The curve panel's buttons by index: close, upside down, mirror, turn and scale.
constexpr const char* kCurveIcons[4] = {"close", "updown", "mirror", "rotate"};
constexpr int kCurveButtonSide = 20;

CImage32 RenderIcon(const QString& path, int side) {
  QImage cell(side, side, QImage::Format_ARGB32);
  // The cell starts white because an SVG leaves its uncovered pixels untouched; a drawing that
  // fails to load yields a plain white square.
  cell.fill(Qt::white);
  QSvgRenderer drawing(path);
  if (drawing.isValid()) {
    QPainter painter(&cell);
    drawing.render(&painter, QRectF(0, 0, side, side));
  }
  CImage32 image(side, side);
  for (int row = 0; row < side; ++row) {
    // Format_ARGB32 stores each pixel as one 32-bit word, so a scan line can be read as such words
    // and copied unchanged.
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cell.constScanLine(row));
    for (int column = 0; column < side; ++column) image.SetPixelUnchecked(column, row, pixels[column]);
  }
  return image;
}

}  // namespace

void SetViewIcons(CMangaView& view) {
  CMangaViewAux& aux = *view.GetAux();
  for (int i = 0; i < CMangaViewAux::kIconCount; ++i) {
    aux.SetMaterialIcon(
        i, RenderIcon(QStringLiteral(":/icons/material/%1.svg").arg(QLatin1String(kMaterialIcons[i])),
                      CMangaViewAux::kIconSize));
  }
  for (int i = 0; i < 4; ++i) {
    aux.SetCurveButton(i,
                       RenderIcon(QStringLiteral(":/icons/curve/%1.svg").arg(QLatin1String(kCurveIcons[i])),
                                  kCurveButtonSide));
  }
}

}  // namespace zenk
