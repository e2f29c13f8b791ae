/*
 * Paints a linear or radial gradient into a colour image, pixel by pixel, through an optional
 * mask. A pixel's place relative to the start and end points becomes a position 0..255, clamped,
 * repeated or mirrored beyond the ends. That position either mixes the two colours or fades the
 * first one out. Progress is reported after each row, and a zero answer stops the drawing.
 */
#include "core/raster/draw/gradient.h"

#include <cmath>
#include <cstdlib>

#include "core/base/saturate.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/geom/affine.h"
#include "core/raster/geom/rect.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"

namespace zenk {
namespace {

// Folds a raw position (256 steps from start to end) into 0..255.
std::int32_t Fold(std::int64_t t, std::int32_t repeat) {
  switch (repeat) {
    case 0:
      return t < 0 ? 0 : (t > 254 ? 255 : static_cast<std::int32_t>(t));
    case 1:
      // The bit mask wraps negative positions too: -1 becomes 255.
      return static_cast<std::int32_t>(t & 255);
    default: {
      t = std::llabs(t);
      std::int32_t p = static_cast<std::int32_t>(t & 255);
      // Odd periods run backwards, so the ramp has no jump: t = 300 gives 44, then 255 - 44 = 211.
      if ((t / 256) % 2 == 1) p = 255 - p;
      return p;
    }
  }
}

}  // namespace

// False means coincident end points or a stop by the callback, which leaves the finished rows
// painted. An unknown shape or colorMode draws nothing yet returns true.
bool DrawGradient32(CImage32& image, const CImage8* mask, const NRECT& rect, std::int32_t x0, std::int32_t y0,
                    std::uint32_t color1, std::int32_t x1, std::int32_t y1, std::uint32_t color2,
                    std::int32_t maskDx, std::int32_t maskDy, std::int32_t shape, std::int32_t repeat,
                    std::int32_t colorMode, bool onlyPainted, const TProgressCallback& progress) {
  NRECT area = rect;
  if (onlyPainted) NRECT::Intersect(area, rect, image.GetRect());
  const std::int64_t ex = std::int64_t{x1} - x0;
  const std::int64_t ey = std::int64_t{y1} - y0;
  const std::int64_t d = ex * ex + ey * ey;
  if (d == 0) return false;
  if (shape < 0 || shape > 2 || colorMode < 0 || colorMode > 1) return true;
  const double length = std::sqrt(static_cast<double>(d));

  // The linear position as three 16.16 coefficients of (x, y, 1).
  std::int64_t a = 0;
  std::int64_t b = 0;
  std::int64_t c = 0;
  // Start maps to 0 and end to 1 along the gradient axis. From (0, 0) to (100, 0), a is 655, so x
  // = 50 gives 32750 >> 8 = 127.
  if (shape == 0) {
    const double theta = std::atan2(static_cast<double>(ey), static_cast<double>(ex));
    TAffine s;
    TAffine r;
    TAffine t;
    s.InitScale(1.0 / length, 1.0 / length);
    r.InitRotate(-theta);
    t.InitScaleTranslate(-x0, -y0);
    s.Multiply(r.Multiply(t));
    a = SaturateCast<std::int64_t>(65536.0 * s.m[0][0]);
    b = SaturateCast<std::int64_t>(65536.0 * s.m[0][1]);
    c = SaturateCast<std::int64_t>(65536.0 * s.m[0][2]);
  }
  auto positionAt = [&](std::int32_t x, std::int32_t y) -> std::int32_t {
    if (shape == 0) return Fold((a * x + b * y + c) >> 8, repeat);
    const std::int64_t dx = std::int64_t{x} - x0;
    const std::int64_t dy = std::int64_t{y} - y0;
    const std::int64_t q = dx * dx + dy * dy;
    std::int32_t p;
    if (repeat == 0) {
      // The ratio of squared distances needs no root but is not linear: halfway out gives 255 / 4
      // = 63, where the repeating branch gives 127.
      p = q >= d ? 255 : static_cast<std::int32_t>(255 * q / d);
    } else {
      const std::int64_t t = SaturateCast<std::int64_t>(std::sqrt(static_cast<double>(q)) * 255.0 / length);
      p = Fold(t, repeat);
    }
    return shape == 2 ? 255 - p : p;
  };

  const std::int32_t width = image.GetWidth();
  const std::int32_t left = ClampInt(area.x, 0, width);
  // The sum is taken in 64 bits so that a far-right rectangle cannot overflow before clamping.
  const std::int32_t right =
      static_cast<std::int32_t>(ClampInt<std::int64_t>(std::int64_t{area.x} + area.w, 0, width));
  for (std::int32_t row = 0; row < area.h; ++row) {
    const std::int32_t y = area.y + row;
    for (std::int32_t x = left; x < right; ++x) {
      const std::int32_t m = mask == nullptr ? 255 : mask->GetPixel(x + maskDx, y + maskDy);
      if (m == 0) continue;
      const std::int32_t p = positionAt(x, y);
      std::uint32_t color = color1;
      std::uint8_t opacity = static_cast<std::uint8_t>(m);
      if (colorMode == 1) {
        // Here color2 is unused and color1 fades toward the end: m = 128 with p = 63 gives 128 *
        // 192 / 255 = 96.
        opacity = static_cast<std::uint8_t>(m * (255 - p) / 255);
        if (opacity == 0) continue;
      } else {
        // Only the colour channels move toward color2; the alpha stays that of color1.
        BlendNormal32(color, color2, static_cast<std::uint32_t>(p));
      }
      if (onlyPainted) {
        PlotNormalOnOpaque32(image, x, y, color, opacity);
      } else {
        PlotOver32(image, x, y, color, opacity);
      }
    }
    if (ReportProgressRatio(progress, row + 1, area.h) == 0) return false;
  }
  return true;
}

bool DrawGradient32Simple(CImage32& image, const NRECT& rect, std::int32_t x0, std::int32_t y0,
                          std::uint32_t color1, std::int32_t x1, std::int32_t y1, std::uint32_t color2,
                          std::int32_t shape, std::int32_t repeat, std::int32_t colorMode) {
  return DrawGradient32(image, nullptr, rect, x0, y0, color1, x1, y1, color2, 0, 0, shape, repeat, colorMode,
                        false, nullptr);
}

}  // namespace zenk
