#pragma once
// Geometry shared by the 32-, 8- and 1-bit images: size, row stride and the square power-of-two flag.
#include <cstdint>

#include "core/raster/geom/rect.h"

namespace zenk {

class CImageBase {
 public:
  std::int32_t GetWidth() const { return width_; }
  std::int32_t GetHeight() const { return height_; }
  /// Bytes per row: trunc(ceil(width * bytes per pixel)).
  std::int32_t GetStride() const { return stride_; }
  NRECT GetRect() const { return NRECT(0, 0, width_, height_); }
  bool IsSquarePowerOfTwo() const { return squarePow2_; }
  /// width - 1 for a square image, else 0.
  std::int32_t GetSideMask() const { return sideMask_; }

  /// Bytes of a width x height block at this depth, or -1 when no block of that size can be held (the
  /// stride must fit 32 bits and the block 1 TiB).
  static std::int64_t BlockBytes(std::int32_t width, std::int32_t height, double bytesPerPixel);

 protected:
  CImageBase() = default;
  void SetSize(std::int32_t width, std::int32_t height, double bytesPerPixel);
  /// Orders the span x1 .. x2 of row y (ends included) and clips it to the image; false when nothing is left.
  bool ClipHSpan(std::int32_t& x1, std::int32_t& x2, std::int32_t y) const;
  /// Whether the 2x2 block at (x, y) lies wholly inside.
  bool Holds2x2(std::int32_t x, std::int32_t y) const {
    return x >= 0 && y >= 0 && x + 1 < width_ && y + 1 < height_;
  }
  bool Inside(std::int32_t x, std::int32_t y) const {
    return static_cast<std::uint32_t>(x) < static_cast<std::uint32_t>(width_) &&
           static_cast<std::uint32_t>(y) < static_cast<std::uint32_t>(height_);
  }

  std::int32_t width_ = 1;
  std::int32_t height_ = 1;
  std::int32_t stride_ = 0;
  bool squarePow2_ = false;
  std::int32_t sideMask_ = 0;
};

}  // namespace zenk
