#pragma once
// What the 1-, 8- and 32-bit images share beyond their geometry: the block they own (a heap block, or
// the inline pixel of a 1x1 image), copying, and blits and uniformity tests over whole rows. `Derived`
// supplies `Resize`, `CopyImage` and the row protocol (`RowPtr`); the depth's own row blitter is passed in.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/raster/geom/clip.h"
#include "core/raster/pixel/image_base.h"

namespace zenk {

template <class Derived, class T, class Bpp>
class CImageOf : public CImageBase {
 public:
  using Value = T;

  /// The source's size and pixels; false, with this image 1x1, when the block cannot be had.
  bool Assign(const Derived& source) {
    Derived& self = static_cast<Derived&>(*this);
    if (!self.Resize(source.GetWidth(), source.GetHeight())) return false;
    return self.CopyImage(0, 0, source);
  }
  bool CopyFrom(const Derived& source) { return Assign(source); }

 protected:
  CImageOf() = default;

  void UseInlinePixel() {
    inlinePixel_ = 0;
    pixels_ = &inlinePixel_;
    SetSize(1, 1, Bpp::BytesPerPixel);
  }
  void SetBlock(T* pixels, std::int32_t width, std::int32_t height) {
    pixels_ = pixels;
    SetSize(width, height, Bpp::BytesPerPixel);
  }
  bool HasSize(std::int32_t width, std::int32_t height) const {
    return width == width_ && height == height_ && pixels_ != nullptr;
  }
  /// Frees a heap block of this class's own; the inline pixel stays.
  void FreeHeapBlock() {
    if (pixels_ == &inlinePixel_ || pixels_ == nullptr) return;
    std::free(pixels_);  // NOLINT(cppcoreguidelines-owning-memory): a malloc block of this class
    pixels_ = nullptr;
  }
  /// A new heap block once the old one is gone. Sizes below 1 become 1; a size that cannot be held
  /// leaves the image 1x1 on its inline pixel and returns false.
  bool AllocateBlock(std::int32_t width, std::int32_t height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const std::int64_t bytes = BlockBytes(width, height, Bpp::BytesPerPixel);
    void* block = bytes > 0 ? std::malloc(static_cast<std::size_t>(bytes)) : nullptr;
    if (block == nullptr) {
      UseInlinePixel();
      return false;
    }
    SetBlock(static_cast<T*>(block), width, height);
    return true;
  }

  /// Clips the rectangle pair to both images and blits it row by row.
  template <class Op, class RowBlit>
  bool BlitRows(const Op& op, std::int32_t dx, std::int32_t dy, const Derived& source, std::int32_t sx,
                std::int32_t sy, std::int32_t w, std::int32_t h, RowBlit blitRow) {
    TBlitRect r{sx, sy, w, h, dx, dy};
    if (!ClipBlitRect({source.GetWidth(), source.GetHeight()}, {width_, height_}, r)) return false;
    Derived& self = static_cast<Derived&>(*this);
    for (std::int32_t row = 0; row < r.h; ++row) {
      blitRow(op, source.RowPtr(r.sx, r.sy + row, r.w), r.sx, self.RowPtr(r.dx, r.dy + row, r.w), r.dx, r.w);
    }
    return true;
  }

  /// Whether every element of every row, padding included, equals `value`.
  bool IsAllBlock(T value) const {
    const Derived& self = static_cast<const Derived&>(*this);
    const std::int32_t perRow = stride_ / static_cast<std::int32_t>(sizeof(T));
    for (std::int32_t y = 0; y < height_; ++y) {
      const T* row = self.RowPtr(0, y, width_);
      if (!std::all_of(row, row + perRow, [value](T p) { return p == value; })) return false;
    }
    return true;
  }

  T* pixels_ = nullptr;
  T inlinePixel_ = 0;
};

}  // namespace zenk
