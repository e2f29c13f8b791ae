// The blend lines: our row blitters over whole straight-alpha images against QPainter on
// Format_ARGB32_Premultiplied, its fast format (faster at these than pixman's OVER with a solid mask).
// The reference starts from the same pixels, premultiplied outside the timed region.
#include <QImage>
#include <QPainter>

#include <cstring>

#include "core/raster/blend/blend_op.h"
#include "core/raster/pixel/image32.h"
#include "raster/bench_line.h"

namespace bench {
namespace {

constexpr int kSide = 2048;
constexpr int kRuns = 7;

// Straight-alpha source pixels with random alpha and colour.
void FillSource(zenk::CImage32& image, std::uint32_t seed) {
  TNoise noise(seed);
  for (int y = 0; y < image.GetHeight(); ++y) {
    std::uint32_t* row = image.PixelAt(0, y);
    for (int x = 0; x < image.GetWidth(); ++x) row[x] = noise.Next();
  }
}

// The alpha is overwritten after the noise fill, so the colours stay random: 0x40123456 becomes
// 0xFF123456. Without `opaque` the pixels keep their random alpha.
void FillDestination(zenk::CImage32& image, std::uint32_t seed, bool opaque) {
  FillSource(image, seed);
  if (!opaque) return;
  for (int y = 0; y < image.GetHeight(); ++y) {
    std::uint32_t* row = image.PixelAt(0, y);
    for (int x = 0; x < image.GetWidth(); ++x) row[x] |= 0xFF000000u;
  }
}

// Each channel becomes v * a / 255, rounded to nearest by the added 127: v = 200 at a = 128 gives
// 25727 / 255 = 100. No channel can exceed the alpha, as the premultiplied format requires, and
// alpha 0 gives a pixel of 0.
std::uint32_t Premultiply(std::uint32_t p) {
  const std::uint32_t a = p >> 24;
  auto c = [a](std::uint32_t v) { return (v * a + 127) / 255; };
  return (a << 24) | (c((p >> 16) & 0xFF) << 16) | (c((p >> 8) & 0xFF) << 8) | c(p & 0xFF);
}

QImage ToPremultipliedQImage(const zenk::CImage32& image) {
  QImage out(image.GetWidth(), image.GetHeight(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.GetHeight(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(out.scanLine(y));
    const std::uint32_t* from = image.PixelAt(0, y);
    for (int x = 0; x < image.GetWidth(); ++x) row[x] = Premultiply(from[x]);
  }
  return out;
}

double TimeOurs(std::int32_t code, std::uint8_t opacity, const zenk::CImage32& src,
                const zenk::CImage32& dst) {
  // The blend works in place, so the first lambda puts `dst` back before a run; otherwise a later
  // run would blend over an earlier result.
  zenk::CImage32 work(dst);
  zenk::TBltOp32 op;
  op.op = code;
  op.opacity = opacity;
  return BestSeconds(
      kRuns, [&] { work.CopyImage(0, 0, dst); }, [&] { work.BltImage(op, 0, 0, src); });
}

double TimePainter(QPainter::CompositionMode mode, double opacity, const zenk::CImage32& src,
                   const zenk::CImage32& dst) {
  const QImage source = ToPremultipliedQImage(src);
  const QImage target = ToPremultipliedQImage(dst);
  // A deep copy with the same size and format as `target`, so one memcpy of the whole buffer can
  // restore it and `target` itself stays unchanged.
  QImage work = target.copy();
  return BestSeconds(
      kRuns,
      [&] { std::memcpy(work.bits(), target.constBits(), static_cast<std::size_t>(target.sizeInBytes())); },
      [&] {
        // The painter lives only inside this lambda: its destructor ends the painting before
        // `work` is overwritten for another run.
        QPainter painter(&work);
        painter.setCompositionMode(mode);
        painter.setOpacity(opacity);
        painter.drawImage(0, 0, source);
      });
}

}  // namespace

TMeasure BlendNormal() {
  zenk::CImage32 src(kSide, kSide), dst(kSide, kSide);
  FillSource(src, 1);
  FillDestination(dst, 2, true);
  TMeasure m;
  m.pixels = double(kSide) * kSide;
  m.reference = "QPainter";
  m.oursSeconds = TimeOurs(28, 200, src, dst);
  // QPainter takes opacity from 0 to 1, so 200 of 255 is passed as about 0.784 to match the line
  // above.
  m.referenceSeconds = TimePainter(QPainter::CompositionMode_SourceOver, 200.0 / 255.0, src, dst);
  return m;
}

TMeasure BlendTranslucent() {
  zenk::CImage32 src(kSide, kSide), dst(kSide, kSide);
  FillSource(src, 3);
  // With a translucent destination the result's alpha varies by pixel, and straight-alpha colour
  // then depends on a division by it, which premultiplied pixels do not need.
  FillDestination(dst, 4, false);
  TMeasure m;
  m.pixels = double(kSide) * kSide;
  m.reference = "QPainter";
  m.oursSeconds = TimeOurs(28, 200, src, dst);
  m.referenceSeconds = TimePainter(QPainter::CompositionMode_SourceOver, 200.0 / 255.0, src, dst);
  return m;
}

TMeasure BlendMultiply() {
  zenk::CImage32 src(kSide, kSide), dst(kSide, kSide);
  FillSource(src, 5);
  FillDestination(dst, 6, true);
  TMeasure m;
  m.pixels = double(kSide) * kSide;
  m.reference = "QPainter";
  // Full opacity on both sides, 255 here and 1.0 for QPainter, leaves the source's own random
  // alpha as the only weight.
  m.oursSeconds = TimeOurs(29, 255, src, dst);
  m.referenceSeconds = TimePainter(QPainter::CompositionMode_Multiply, 1.0, src, dst);
  return m;
}

}  // namespace bench
