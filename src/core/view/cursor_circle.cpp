/*
 * Walks round a circle in steps shorter than a pixel and plots a pixel when the walk moves on to a
 * new one. Larger cursors get two such outlines, white inside black; smaller ones get two filled
 * discs, one over the other. Nothing is kept between calls, so the caller clears or restores the
 * image.
 */
#include "core/view/cursor_circle.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "core/raster/dab/dab.h"
#include "core/raster/pixel/image32.h"

namespace zenk {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;
// Larger circles are outlines; up to this radius the cursor is a disc.
constexpr double kDiscRadius = 4;

}  // namespace

void DrawCircleOutline(CImage32& image, std::int32_t cx, std::int32_t cy, std::int32_t radius,
                       std::uint32_t color, std::uint8_t opacity) {
  // The circumference is 2 pi r, so a step is about two thirds of a pixel: radius 4 gives 37
  // steps. Zero or a negative radius draws nothing.
  const auto n = static_cast<std::int32_t>(3 * std::numbers::pi * radius);
  if (n <= 0) return;
  bool havePrevious = false;
  bool previousYMajor = false;
  bool previousStepKnown = false;
  double px = 0;
  double py = 0;
  std::int32_t firstX = 0;
  std::int32_t firstY = 0;
  std::int32_t lastX = 0;
  std::int32_t lastY = 0;
  for (std::int32_t i = 0; i <= n; ++i) {
    const double a = i * 2 * std::numbers::pi / n;
    const double x = cx + 0.5 + radius * std::cos(a);
    const double y = cy + 0.5 + radius * std::sin(a);
    const auto ix = static_cast<std::int32_t>(x);
    const auto iy = static_cast<std::int32_t>(y);
    if (!havePrevious) {
      PlotOver32(image, ix, iy, color, opacity);
      firstX = lastX = ix;
      firstY = lastY = iy;
      px = x;
      py = y;
      havePrevious = true;
      continue;
    }
    // Coming back round onto the first pixel must not plot it twice.
    if (ix == firstX && iy == firstY) continue;
    const bool yMajor = std::fabs(y - py) > std::fabs(x - px);
    // While the main direction stays the same, a sample whose main coordinate has not moved is
    // skipped. The comparison is with the previous sample, even if that one was not plotted.
    const bool samePixelAlongStep =
        previousStepKnown && yMajor == previousYMajor &&
        (yMajor ? iy == static_cast<std::int32_t>(py) : ix == static_cast<std::int32_t>(px));
    // A change of majority can also land on the pixel just plotted.
    if (!samePixelAlongStep && !(ix == lastX && iy == lastY)) {
      PlotOver32(image, ix, iy, color, opacity);
      lastX = ix;
      lastY = iy;
    }
    previousYMajor = yMajor;
    previousStepKnown = true;
    px = x;
    py = y;
  }
}

void DrawCursorCircle(CImage32& image, std::int32_t cx, std::int32_t cy, double radius) {
  if (radius > kDiscRadius) {
    // Radius 10.5 gives white at 9 and black at 10.
    DrawCircleOutline(image, cx, cy, static_cast<std::int32_t>(radius - 1), kWhite, 255);
    DrawCircleOutline(image, cx, cy, static_cast<std::int32_t>(radius), kBlack, 255);
    return;
  }
  TDabParam param;
  param.color = kBlack;
  DrawCircleDab32(image, cx, cy, radius, param);
  // Painted second, so the black remains as a rim.
  param.color = kWhite;
  DrawCircleDab32(image, cx, cy, radius - 1, param);
}

}  // namespace zenk
