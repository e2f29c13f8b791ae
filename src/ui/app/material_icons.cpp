#include "ui/app/material_icons.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstring>

#include "core/raster/pixel/image32.h"
#include "core/view/manga_view.h"
#include "core/view/view_aux.h"

namespace zenk {
namespace {

// In the strip's order.
constexpr const char* kIconFiles[] = {"material_rot", "material_up", "material_down", "material_delete",
                                      "material_prop"};
constexpr int kIconSide = 30;

}  // namespace

void SetMaterialIcons(CMangaView& view) {
  for (int i = 0; i < static_cast<int>(std::size(kIconFiles)); ++i) {
    QSvgRenderer drawing(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(kIconFiles[i])));
    if (!drawing.isValid()) continue;
    // The strip lies on white; the icon is drawn onto it so that the button stays opaque.
    QImage picture(kIconSide, kIconSide, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    {
      QPainter painter(&picture);
      painter.setRenderHint(QPainter::Antialiasing);
      drawing.render(&painter);
    }
    CImage32 icon(kIconSide, kIconSide);
    for (int y = 0; y < kIconSide; ++y) {
      std::memcpy(icon.GetPixels() + y * kIconSide, picture.constScanLine(y),
                  sizeof(std::uint32_t) * kIconSide);
    }
    view.GetAux()->SetMaterialIcon(i, icon);
  }
}

}  // namespace zenk
