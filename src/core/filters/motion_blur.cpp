#include "core/filters/motion_blur.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/base/saturate.h"
#include "core/filters/blur_walk.h"

namespace zenk {
namespace {

struct TOffset {
  std::int32_t dx;
  std::int32_t dy;
  std::uint32_t weight;
};

// Every pixel samples the same offsets, and the half-pixel steps land on most positions twice, so the
// offsets are merged into distinct ones with a weight; integer sums come out the same.
std::vector<TOffset> MotionOffsets(double strength, double angle) {
  const std::int64_t stepX = SaturateCast<std::int32_t>(std::cos(angle) * 65536.0 / 2.0);
  const std::int64_t stepY = SaturateCast<std::int32_t>(std::sin(angle) * 65536.0 / 2.0);
  const std::int64_t n = SaturateCast<std::int32_t>(2.0 * strength);
  std::vector<TOffset> offsets;
  for (std::int64_t i = -n; i <= n; ++i) {
    const auto dx = static_cast<std::int32_t>((i * stepX) >> 16);
    const auto dy = static_cast<std::int32_t>((i * stepY) >> 16);
    if (!offsets.empty() && offsets.back().dx == dx && offsets.back().dy == dy) {
      ++offsets.back().weight;
    } else {
      offsets.push_back({dx, dy, 1});
    }
  }
  return offsets;
}

std::int32_t ReachOf(double strength) {
  const std::int32_t n = SaturateCast<std::int32_t>(2.0 * strength);
  return n >= 256 ? 3 : (n >= 128 ? 2 : 1);
}

template <class Plane>
void MotionBlurTiles(const TFilterParam& param, const Plane& source, Plane& dest, double strength,
                     double angle) {
  using Sum = typename TSampleSumOf<Plane>::Type;
  const std::vector<TOffset> offsets = MotionOffsets(strength, angle);
  WalkBlurTiles(param, source, dest, ReachOf(strength), [&](std::int32_t x, std::int32_t y) {
    Sum sum;
    for (const TOffset& o : offsets) AddTileSample(source, x + o.dx, y + o.dy, o.weight, sum);
    return sum.Result();
  });
}

template <class Plane>
bool FilterMotionBlur(const TFilterParam& param, Plane& plane, double strength, double angle) {
  Plane copy;
  copy.CopyFrom(plane);
  MotionBlurTiles(param, copy, plane, strength, angle);
  return true;
}

}  // namespace

void MotionBlurTiles32(const TFilterParam& param, const CImageTile32& source, CImageTile32& dest,
                       double strength, double angle) {
  MotionBlurTiles(param, source, dest, strength, angle);
}

void MotionBlurTiles8(const TFilterParam& param, const CImageTile8& source, CImageTile8& dest,
                      double strength, double angle) {
  MotionBlurTiles(param, source, dest, strength, angle);
}

bool FilterMotionBlur32(const TFilterParam& param, CImageTile32& plane, double strength, double angle) {
  return FilterMotionBlur(param, plane, strength, angle);
}

bool FilterMotionBlur8(const TFilterParam& param, CImageTile8& plane, double strength, double angle) {
  return FilterMotionBlur(param, plane, strength, angle);
}

}  // namespace zenk
