/*
 * Works out row strides and block sizes and clips horizontal spans for the images built on it.
 * BlockBytes vets a size before allocation, and SetSize then records the geometry without checking
 * it again.
 */
#include "core/raster/pixel/image_base.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/raster/geom/clip.h"
#include "core/raster/geom/units.h"

namespace zenk {

bool CImageBase::ClipHSpan(std::int32_t& x1, std::int32_t& x2, std::int32_t y) const {
  if (y < 0 || y >= height_) return false;
  // Ordering comes first because the tests and clamps below take x1 as the left end.
  if (x1 > x2) std::swap(x1, x2);
  if (x2 < 0 || x1 >= width_) return false;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, width_ - 1);
  return true;
}

std::int64_t CImageBase::BlockBytes(std::int32_t width, std::int32_t height, double bytesPerPixel) {
  if (width < 1 || height < 1) return -1;
  const double strideReal = std::ceil(width * bytesPerPixel);
  // Compared as a double, since converting an out-of-range value to an integer is undefined.
  if (strideReal > static_cast<double>(std::numeric_limits<std::int32_t>::max())) return -1;
  const std::int64_t bytes = static_cast<std::int64_t>(strideReal) * height;
  // Header sizes from files reach here unchecked; a block past any real memory is refused outright
  // rather than handed to the allocator.
  constexpr std::int64_t kMaxBlockBytes = std::int64_t{1} << 40;
  if (bytes > kMaxBlockBytes) return -1;
  return bytes;
}

void CImageBase::SetSize(std::int32_t width, std::int32_t height, double bytesPerPixel) {
  width_ = width;
  height_ = height;
  stride_ = static_cast<std::int32_t>(std::ceil(width * bytesPerPixel));
  squarePow2_ = false;
  sideMask_ = 0;
  // A 256x256 image gets the flag and mask 255; a 100x100 one gets mask 99 without the flag, so
  // masking coordinates is valid only when the flag is set.
  if (width == height) {
    squarePow2_ = IsPowerOfTwo(width);
    sideMask_ = width - 1;
  }
}

}  // namespace zenk
