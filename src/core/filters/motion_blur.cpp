#include "core/filters/motion_blur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "core/base/saturate.h"
#include "core/filters/blur_walk.h"
#include "core/filters/motion_kernels.h"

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

// The plain form: every sample of every pixel looked up on its tile.
template <class Plane>
void MotionBlurPlain(const TFilterParam& param, const Plane& source, Plane& dest, double strength,
                     const std::vector<TOffset>& offsets) {
  using Sum = typename TSampleSumOf<Plane>::Type;
  WalkBlurTiles(param, source, dest, ReachOf(strength), [&](std::int32_t x, std::int32_t y) {
    Sum sum;
    for (const TOffset& o : offsets) AddTileSample(source, x + o.dx, y + o.dy, o.weight, sum);
    return sum.Result();
  });
}

// The window form. Around each output tile a window holds every sample the tile's pixels read, already
// in the form the sums need (alpha and alpha-weighted colour, or the value) beside a counted flag; a
// position outside the plane or on a missing tile holds 0 and is not counted. The rows of a tile then sum
// the window at fixed offsets, all lanes at once.
constexpr std::int32_t kPlanes32 = 4;

struct TWindow {
  std::int32_t reachX = 0;
  std::int32_t reachY = 0;
  std::int32_t stride = 0;
  std::int32_t rows = 0;
  std::vector<std::int32_t> offsets;      // grouped by weight
  std::vector<motion::TTapGroup> groups;  // point into offsets
};

// The most window positions a tile may read: a worker's window of four planes stays within 4 MiB, which
// covers every strength of the dialog in any direction.
constexpr std::int64_t kMaxWindowPositions = std::int64_t{1} << 18;

// The window's shape and the taps as window offsets, or false when the sums could outgrow the counted
// flag's field or the window would be too large to keep per thread.
bool PlanWindow(const std::vector<TOffset>& taps, TWindow& window) {
  std::uint32_t weight = 0;
  for (const TOffset& o : taps) {
    window.reachX = std::max(window.reachX, std::abs(o.dx));
    window.reachY = std::max(window.reachY, std::abs(o.dy));
    weight += o.weight;
  }
  if (taps.empty() || weight > (1u << (32 - motion::kCountedShift)) - 1 ||
      std::uint64_t{weight} * 255 > motion::kValueMask) {
    return false;
  }
  window.stride = motion::kRowWidth + 2 * window.reachX;
  window.rows = 128 + 2 * window.reachY;
  if (std::int64_t{window.stride} * window.rows > kMaxWindowPositions) return false;
  std::uint32_t maxWeight = 0;
  for (const TOffset& o : taps) maxWeight = std::max(maxWeight, o.weight);
  std::vector<std::int32_t> counts;
  for (std::uint32_t w = 1; w <= maxWeight; ++w) {
    const std::size_t first = window.offsets.size();
    for (const TOffset& o : taps) {
      if (o.weight == w) window.offsets.push_back(o.dy * window.stride + o.dx);
    }
    if (window.offsets.size() > first) {
      window.groups.push_back({nullptr, static_cast<std::int32_t>(window.offsets.size() - first), w});
      counts.push_back(static_cast<std::int32_t>(first));
    }
  }
  for (std::size_t k = 0; k < window.groups.size(); ++k)
    window.groups[k].offsets = &window.offsets[counts[k]];
  return true;
}

// Fills the window planes for the tile whose first pixel is (x0, y0); planes are `plane` values apart.
template <class Plane, class Prepare>
void FillWindow(const Plane& source, const TWindow& window, std::int32_t x0, std::int32_t y0,
                std::size_t plane, std::uint32_t* data, const Prepare& prepare) {
  const std::int32_t width = source.GetWidth();
  const std::int32_t height = source.GetHeight();
  const std::int32_t left = x0 - window.reachX;
  for (std::int32_t j = 0; j < window.rows; ++j) {
    const std::int32_t y = y0 - window.reachY + j;
    std::uint32_t* row = data + static_cast<std::size_t>(j) * window.stride;
    std::int32_t i = 0;
    while (i < window.stride) {
      // The run of window positions on one tile, or on one stretch outside the plane.
      const std::int32_t x = left + i;
      std::int32_t count = window.stride - i;
      const typename Plane::Value* pixels = nullptr;
      if (y >= 0 && y < height && x >= 0 && x < width) {
        count = std::min(count, std::min(((x >> 7) + 1) << 7, width) - x);
        if (const auto* tile = source.GetTileUnchecked(x >> 7, y >> 7))
          pixels = tile->GetPixels() + ((y & 127) << 7) + (x & 127);
      } else if (y >= 0 && y < height && x < 0) {
        count = std::min(count, -x);
      }
      if (pixels == nullptr) {
        for (std::int32_t k = 0; k < count; ++k) prepare.Clear(row + i + k, plane);
      } else {
        for (std::int32_t k = 0; k < count; ++k) prepare.Set(row + i + k, plane, pixels[k]);
      }
      i += count;
    }
  }
}

constexpr std::uint32_t kCounted = 1u << motion::kCountedShift;

struct TPrepare32 {
  static void Clear(std::uint32_t* at, std::size_t plane) {
    at[0] = at[plane] = at[2 * plane] = at[3 * plane] = 0;
  }
  static void Set(std::uint32_t* at, std::size_t plane, std::uint32_t pixel) {
    const std::uint32_t a = pixel >> 24;
    at[0] = kCounted | a;
    at[plane] = a * (pixel & 0xFF);
    at[2 * plane] = a * ((pixel >> 8) & 0xFF);
    at[3 * plane] = a * ((pixel >> 16) & 0xFF);
  }
};

struct TPrepare8 {
  static void Clear(std::uint32_t* at, std::size_t) { *at = 0; }
  static void Set(std::uint32_t* at, std::size_t, std::uint8_t value) { *at = kCounted | value; }
};

// The windows of one run: a worker takes one for a tile and gives it back after, so that a run holds
// about one a worker, and they go with the run. FillWindow writes every value of a window it is given.
class CWindowPool {
 public:
  explicit CWindowPool(std::size_t size) : size_(size) {}

  std::unique_ptr<std::uint32_t[]> Take() {
    {
      const std::lock_guard lock(mutex_);
      if (!free_.empty()) {
        std::unique_ptr<std::uint32_t[]> window = std::move(free_.back());
        free_.pop_back();
        return window;
      }
    }
    return std::make_unique_for_overwrite<std::uint32_t[]>(size_);
  }
  void Give(std::unique_ptr<std::uint32_t[]> window) {
    const std::lock_guard lock(mutex_);
    free_.push_back(std::move(window));
  }

 private:
  std::size_t size_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<std::uint32_t[]>> free_;
};

// The sums of one output row into `line`, from the window position of the row's first output.
void WindowRow(const std::uint32_t* data, std::size_t first, std::size_t plane, const TWindow& window,
               std::uint32_t* line) {
  const std::uint32_t* planes[kPlanes32] = {data + first, data + plane + first, data + 2 * plane + first,
                                            data + 3 * plane + first};
  motion::Row32(planes, window.groups.data(), static_cast<std::int32_t>(window.groups.size()), line);
}

void WindowRow(const std::uint32_t* data, std::size_t first, std::size_t, const TWindow& window,
               std::uint8_t* line) {
  std::uint32_t sums[motion::kRowWidth];
  motion::Row8(data + first, window.groups.data(), static_cast<std::int32_t>(window.groups.size()), sums);
  for (std::int32_t x = 0; x < motion::kRowWidth; ++x) line[x] = static_cast<std::uint8_t>(sums[x]);
}

template <class Plane, class Prepare>
void MotionBlurWindowed(const TFilterParam& param, const Plane& source, Plane& dest, double strength,
                        const TWindow& window, std::size_t planes, const Prepare& prepare) {
  using Value = typename Plane::Value;
  const std::size_t plane = static_cast<std::size_t>(window.stride) * window.rows;
  CWindowPool pool(plane * planes);
  WalkBlurTileJobs(param, source, dest, ReachOf(strength),
                   [&](std::int32_t x0, std::int32_t y0, std::int32_t xEnd, std::int32_t yEnd, Value* out) {
                     std::unique_ptr<std::uint32_t[]> data = pool.Take();
                     FillWindow(source, window, x0, y0, plane, data.get(), prepare);
                     Value line[motion::kRowWidth];
                     for (std::int32_t y = y0; y < yEnd; ++y) {
                       WindowRow(
                           data.get(),
                           static_cast<std::size_t>(y - y0 + window.reachY) * window.stride + window.reachX,
                           plane, window, line);
                       MergeRowByMask(param, source, y, x0, xEnd, line);
                       std::copy_n(line, xEnd - x0, out + ((y - y0) << 7));
                     }
                     pool.Give(std::move(data));
                   });
}

void MotionBlurWindowed(const TFilterParam& param, const CImageTile32& source, CImageTile32& dest,
                        double strength, const TWindow& window) {
  MotionBlurWindowed(param, source, dest, strength, window, kPlanes32, TPrepare32{});
}

void MotionBlurWindowed(const TFilterParam& param, const CImageTile8& source, CImageTile8& dest,
                        double strength, const TWindow& window) {
  MotionBlurWindowed(param, source, dest, strength, window, 1, TPrepare8{});
}

template <class Plane>
void MotionBlurTiles(const TFilterParam& param, const Plane& source, Plane& dest, double strength,
                     double angle) {
  const std::vector<TOffset> offsets = MotionOffsets(strength, angle);
  TWindow window;
  if (PlanWindow(offsets, window)) {
    MotionBlurWindowed(param, source, dest, strength, window);
  } else {
    MotionBlurPlain(param, source, dest, strength, offsets);
  }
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
