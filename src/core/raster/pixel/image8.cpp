#include "core/raster/pixel/image8.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/raster/blend/blend_pixel.h"
#include "core/raster/blend/row_blit.h"
#include "core/raster/geom/clip.h"
#include "core/raster/geom/units.h"
#include "core/raster/pixel/pixel_format.h"

namespace zenk {

CImage8::CImage8() : pixels_(&inlinePixel_) {
  SetSize(1, 1, TBpp8::BytesPerPixel);
}

CImage8::CImage8(std::int32_t width, std::int32_t height) : CImage8() {
  Resize(width, height);
}

CImage8::CImage8(const CImage8& other) : CImage8() {
  Assign(other);
}

CImage8& CImage8::operator=(const CImage8& other) {
  if (this != &other) Assign(other);
  return *this;
}

CImage8::~CImage8() {
  Free();
}

void CImage8::Free() {
  if (pixels_ == &inlinePixel_ || pixels_ == nullptr) return;
  std::free(pixels_);
  pixels_ = nullptr;
}

bool CImage8::Resize(std::int32_t width, std::int32_t height) {
  if (width == width_ && height == height_ && pixels_ != nullptr) return true;
  Free();
  width = std::max(width, 1);
  height = std::max(height, 1);
  const std::int64_t bytes = BlockBytes(width, height, TBpp8::BytesPerPixel);
  void* block = bytes > 0 ? std::malloc(static_cast<std::size_t>(bytes)) : nullptr;
  if (block == nullptr) {
    inlinePixel_ = 0;
    pixels_ = &inlinePixel_;
    SetSize(1, 1, TBpp8::BytesPerPixel);
    return false;
  }
  pixels_ = static_cast<std::uint8_t*>(block);
  SetSize(width, height, TBpp8::BytesPerPixel);
  return true;
}

bool CImage8::Assign(const CImage8& source) {
  if (!Resize(source.GetWidth(), source.GetHeight())) return false;
  return CopyImage(0, 0, source);
}

std::uint8_t CImage8::GetPixelWrapped(std::int32_t x, std::int32_t y) const {
  return pixels_[WrapIndex(x, width_) + std::int64_t{WrapIndex(y, height_)} * width_];
}

void CImage8::BlendPixel(std::int32_t x, std::int32_t y, std::uint8_t value, std::uint8_t alpha) {
  std::uint8_t* p = PixelAt(x, y);
  if (p == nullptr) return;
  *p = alpha == 255 ? value : static_cast<std::uint8_t>((alpha * value + (255 - alpha) * *p) / 255);
}

std::uint8_t CImage8::Average2x2(std::int32_t x, std::int32_t y) const {
  return Average2x2_8(pixels_ + x + std::int64_t{y} * width_, width_);
}

std::uint8_t CImage8::Average2x2Checked(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x + 1 >= width_ || y + 1 >= height_) return 0;
  return Average2x2(x, y);
}

void CImage8::Fill(std::uint8_t value) {
  std::memset(pixels_, value, static_cast<std::size_t>(std::int64_t{width_} * height_));
}

bool CImage8::BlendHLine(std::int32_t x1, std::int32_t x2, std::int32_t y, std::uint8_t value,
                         std::uint8_t opacity) {
  if (y < 0 || y >= height_) return false;
  if (x1 > x2) std::swap(x1, x2);
  if (x2 < 0 || x1 >= width_) return false;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, width_ - 1);
  TFillOp8 fill;
  fill.mode = 1;
  fill.value = value;
  fill.opacity = opacity;
  FillRow8(fill, PixelAt(0, y), x1, x2 - x1 + 1);
  return true;
}

bool CImage8::BlendHLineAA(double x1, double x2, std::int32_t y, std::uint8_t value, std::uint8_t opacity) {
  if (y < 0 || y >= height_) return false;
  TFillOp8 fill;
  fill.value = value;
  fill.opacity = opacity;
  FillRowAA8(fill, PixelAt(0, y), width_, x1, x2);
  return true;
}

bool CImage8::ApplyPixelOp(std::int32_t kind, std::uint8_t value) {
  return ApplyPixelOpRect(0, 0, width_, height_, kind, value);
}

bool CImage8::ApplyPixelOpRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                               std::int32_t kind, std::uint8_t value) {
  NRECT r(x, y, w, h);
  if (!ClipRectToSize({width_, height_}, r)) return false;
  if (kind < 0 || kind > 3) return true;
  for (std::int32_t row = r.y; row < r.y + r.h; ++row) {
    std::uint8_t* p = PixelAt(0, row);
    for (std::int32_t col = r.x; col < r.x + r.w; ++col) {
      switch (kind) {
        case 0:
          p[col] &= value;
          break;
        case 1:
          p[col] |= value;
          break;
        case 2:
          p[col] ^= value;
          break;
        default:
          p[col] = static_cast<std::uint8_t>(~p[col]);
          break;
      }
    }
  }
  return true;
}

bool CImage8::BltRect(const TBltOp8& op, std::int32_t dx, std::int32_t dy, const CImage8& source,
                      std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h) {
  TBlitRect r{sx, sy, w, h, dx, dy};
  if (!ClipBlitRect({source.GetWidth(), source.GetHeight()}, {width_, height_}, r)) return false;
  for (std::int32_t row = 0; row < r.h; ++row) {
    BltRow8To8(op, source.PixelAt(0, r.sy + row), r.sx, PixelAt(0, r.dy + row), r.dx, r.w);
  }
  return true;
}

bool CImage8::BltImage(const TBltOp8& op, std::int32_t dx, std::int32_t dy, const CImage8& source) {
  return BltRect(op, dx, dy, source, 0, 0, source.GetWidth(), source.GetHeight());
}

bool CImage8::CopyImage(std::int32_t dx, std::int32_t dy, const CImage8& source) {
  return BltImage(TBltOp8(), dx, dy, source);
}

bool CImage8::IsAllValue(std::uint8_t value) const {
  const std::int64_t n = std::int64_t{width_} * height_;
  return std::all_of(pixels_, pixels_ + n, [value](std::uint8_t p) { return p == value; });
}

bool CImage8::IsUniformValue(std::uint8_t& value) const {
  value = pixels_[0];
  return IsAllValue(value);
}

bool CImage8::IsUniform() const {
  return IsAllValue(pixels_[0]);
}

void PlotNormal8(CImage8& image, std::int32_t x, std::int32_t y, std::uint8_t value, std::uint8_t alpha) {
  if (std::uint8_t* p = image.PixelAt(x, y)) BlendNormal8(*p, value, alpha);
}

}  // namespace zenk
