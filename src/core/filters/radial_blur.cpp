/*
 * Averages samples along the line through each pixel and the centre, over a length that grows with
 * the distance from the centre. One template serves both depths: it works out the direction and
 * length for a pixel, steps along the line in fixed point and collects weighted samples in a sum
 * whose result becomes the pixel. The tile walker calls it back for the pixels to be blurred.
 */
#include "core/filters/radial_blur.h"

#include <cmath>
#include <cstdint>

#include "core/base/saturate.h"
#include "core/filters/blur_walk.h"

namespace zenk {
namespace {

template <class Plane>
void RadialBlurTiles(const TFilterParam& param, const Plane& source, Plane& dest, double strength,
                     std::int32_t centreX, std::int32_t centreY, bool capDistance) {
  using Sum = typename TSampleSumOf<Plane>::Type;
  const double w = source.GetWidth();
  const double h = source.GetHeight();
  const double diagonal = std::sqrt(w * w + h * h);
  const std::int32_t reach = strength >= 256.0 ? 3 : (strength >= 128.0 ? 2 : 1);
  WalkBlurTiles(param, source, dest, reach, [&](std::int32_t x, std::int32_t y) {
    double vx = static_cast<double>(x) - centreX;
    double vy = static_cast<double>(y) - centreY;
    const double length = std::sqrt(vx * vx + vy * vy);
    // The guard avoids dividing by zero on an empty plane. The ratio passes 1 only when the centre
    // lies outside the plane.
    double t = diagonal > 0.0 ? length / diagonal : 0.0;
    if (capDistance && t > 1.0) t = 1.0;
    // Counts half-pixel steps to each side: strength 40 at half the diagonal gives n = 40, thus 81
    // steps over 20 pixels each way. At the centre n is 0 and the pixel samples just itself. The
    // 64-bit type keeps i * stepX from overflowing.
    const std::int64_t n = SaturateCast<std::int32_t>(2.0 * strength * t);
    if (length != 0.0) {
      vx /= length;
      vy /= length;
    }
    const std::int64_t stepX = SaturateCast<std::int32_t>(vx * 65536.0 / 2.0);
    const std::int64_t stepY = SaturateCast<std::int32_t>(vy * 65536.0 / 2.0);
    Sum sum;
    // Half-pixel steps land on most positions twice; a run of equal offsets is sampled once.
    std::int32_t runX = 0, runY = 0;
    std::uint32_t run = 0;
    for (std::int64_t i = -n; i <= n; ++i) {
      // The shift rounds down, also below zero. For direction (1, 0) and n = 2 the offsets are -1,
      // -1, 0, 0, 1, which become three samples weighted 2, 2 and 1.
      const auto dx = static_cast<std::int32_t>((i * stepX) >> 16);
      const auto dy = static_cast<std::int32_t>((i * stepY) >> 16);
      if (run != 0 && dx == runX && dy == runY) {
        ++run;
        continue;
      }
      if (run != 0) AddTileSample(source, x + runX, y + runY, run, sum);
      runX = dx;
      runY = dy;
      run = 1;
    }
    // The loop adds a run when the next one starts, so the last run is still pending here.
    if (run != 0) AddTileSample(source, x + runX, y + runY, run, sum);
    return sum.Result();
  });
}

}  // namespace

void RadialBlurTiles32(const TFilterParam& param, const CImageTile32& source, CImageTile32& dest,
                       double strength, std::int32_t centreX, std::int32_t centreY) {
  RadialBlurTiles(param, source, dest, strength, centreX, centreY, true);
}

void RadialBlurTiles8(const TFilterParam& param, const CImageTile8& source, CImageTile8& dest,
                      double strength, std::int32_t centreX, std::int32_t centreY) {
  RadialBlurTiles(param, source, dest, strength, centreX, centreY, false);
}

// The filter reads from a copy of the plane and writes into the plane.
bool FilterRadialBlur32(const TFilterParam& param, CImageTile32& plane, double strength, std::int32_t centreX,
                        std::int32_t centreY) {
  // The blur reads neighbouring positions, so reading from the plane being written would blur
  // finished pixels again.
  CImageTile32 copy;
  copy.CopyFrom(plane);
  RadialBlurTiles32(param, copy, plane, strength, centreX, centreY);
  return true;
}

bool FilterRadialBlur8(const TFilterParam& param, CImageTile8& plane, double strength, std::int32_t centreX,
                       std::int32_t centreY) {
  CImageTile8 copy;
  copy.CopyFrom(plane);
  RadialBlurTiles8(param, copy, plane, strength, centreX, centreY);
  return true;
}

}  // namespace zenk
