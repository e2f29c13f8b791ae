#include "ui/panels/toolbar/tool_icons.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstring>

#include "platform/qt_text.h"

// The drawings are compiled into this library; a static library registers them itself.
static void InitToolIcons() {
  Q_INIT_RESOURCE(tool_icons);
}

namespace zenk {

namespace {

// The drawings' two inks: the line and the light parts around and inside it.
constexpr char kInk[] = "#1f1f1f";
constexpr char kLight[] = "#ffffff";
constexpr char kSwap[] = "#swap!!";

}  // namespace

IconGround IconGroundFor(std::uint32_t background) {
  const std::uint32_t r = (background >> 16) & 0xff;
  const std::uint32_t g = (background >> 8) & 0xff;
  const std::uint32_t b = background & 0xff;
  return r * 299 + g * 587 + b * 114 < 128 * 1000 ? IconGround::Dark : IconGround::Light;
}

bool LoadIconImage(std::string_view name, std::int32_t side, CImage32& image, IconGround ground) {
  static const bool registered = (InitToolIcons(), true);
  (void)registered;
  if (!image.Resize(side, side)) return false;
  image.Clear();
  QFile file(QStringLiteral(":/icons/") + Utf8ToQString(name) + QStringLiteral(".svg"));
  if (!file.open(QIODevice::ReadOnly)) return false;
  QByteArray text = file.readAll();
  if (ground == IconGround::Dark) text.replace(kInk, kSwap).replace(kLight, kInk).replace(kSwap, kLight);
  QSvgRenderer drawing(text);
  if (!drawing.isValid()) return false;
  QImage rendered(side, side, QImage::Format_ARGB32_Premultiplied);
  rendered.fill(Qt::transparent);
  {
    QPainter painter(&rendered);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing.render(&painter);
  }
  // The images hold straight alpha in the order B, G, R, A, which is the toolkit's ARGB32 in memory.
  const QImage straight = rendered.convertToFormat(QImage::Format_ARGB32);
  for (std::int32_t y = 0; y < side; ++y) {
    std::memcpy(image.GetPixels() + static_cast<std::ptrdiff_t>(y) * side, straight.constScanLine(y),
                static_cast<std::size_t>(side) * 4);
  }
  return true;
}

}  // namespace zenk
