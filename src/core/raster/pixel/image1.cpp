#include "core/raster/pixel/image1.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/raster/blend/row_blit.h"
#include "core/raster/geom/clip.h"
#include "core/raster/geom/units.h"
#include "core/raster/pixel/pixel_format.h"

namespace zenk {
namespace {

// Ink count of the two-pixel pair at even x of a byte.
int PairInk(std::uint8_t byte, std::int32_t x) {
  static constexpr int kPairCount[4] = {0, 1, 1, 2};
  return kPairCount[(byte >> (x & 7)) & 3];
}

std::uint8_t CoverageOf(std::uint8_t top, std::uint8_t bottom, std::int32_t x) {
  if (top == 0 && bottom == 0) return 0;
  if (top == 0xFF && bottom == 0xFF) return 255;
  const int n = PairInk(top, x) + PairInk(bottom, x);
  return n == 4 ? 255 : static_cast<std::uint8_t>(64 * n);
}

}  // namespace

CImage1::CImage1() : pixels_(&inlinePixel_) {
  SetSize(1, 1, TBpp1::BytesPerPixel);
}

CImage1::CImage1(std::int32_t width, std::int32_t height) : CImage1() {
  Resize(width, height);
}

CImage1::CImage1(const CImage1& other) : CImage1() {
  Assign(other);
}

CImage1& CImage1::operator=(const CImage1& other) {
  if (this != &other) Assign(other);
  return *this;
}

CImage1::~CImage1() {
  Free();
}

void CImage1::Free() {
  if (pixels_ == &inlinePixel_ || pixels_ == nullptr) return;
  std::free(pixels_);
  pixels_ = nullptr;
}

bool CImage1::Resize(std::int32_t width, std::int32_t height) {
  if (width == width_ && height == height_ && pixels_ != nullptr) return true;
  Free();
  width = std::max(width, 1);
  height = std::max(height, 1);
  const std::int64_t bytes = BlockBytes(width, height, TBpp1::BytesPerPixel);
  void* block = bytes > 0 ? std::malloc(static_cast<std::size_t>(bytes)) : nullptr;
  if (block == nullptr) {
    inlinePixel_ = 0;
    pixels_ = &inlinePixel_;
    SetSize(1, 1, TBpp1::BytesPerPixel);
    return false;
  }
  pixels_ = static_cast<std::uint8_t*>(block);
  SetSize(width, height, TBpp1::BytesPerPixel);
  return true;
}

bool CImage1::Assign(const CImage1& source) {
  if (!Resize(source.GetWidth(), source.GetHeight())) return false;
  return CopyImage(0, 0, source);
}

std::uint8_t CImage1::GetPixelWrapped(std::int32_t x, std::int32_t y) const {
  const std::int32_t wx = WrapIndex(x, width_);
  const std::int32_t wy = WrapIndex(y, height_);
  return (pixels_[std::int64_t{wy} * stride_ + (wx >> 3)] >> (wx & 7)) & 1;
}

std::uint8_t CImage1::GetCoverage2x2(std::int32_t x, std::int32_t y) const {
  const std::uint8_t* top = pixels_ + std::int64_t{y} * stride_ + (x >> 3);
  return CoverageOf(top[0], top[stride_], x);
}

std::uint8_t CImage1::GetCoverage2x2Checked(std::int32_t x, std::int32_t y) const {
  return CoverageOf(GetByte(x, y), GetByte(x, y + 1), x);
}

void CImage1::Fill(std::uint8_t bit) {
  std::memset(pixels_, bit ? 0xFF : 0x00, static_cast<std::size_t>(std::int64_t{stride_} * height_));
}

bool CImage1::BltRect(const TBltOp8& op, std::int32_t dx, std::int32_t dy, const CImage1& source,
                      std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h) {
  TBlitRect r{sx, sy, w, h, dx, dy};
  if (!ClipBlitRect({source.GetWidth(), source.GetHeight()}, {width_, height_}, r)) return false;
  for (std::int32_t row = 0; row < r.h; ++row) {
    BltRow1To1(op, source.GetRow(r.sy + row), r.sx, GetRow(r.dy + row), r.dx, r.w);
  }
  return true;
}

bool CImage1::BltImage(const TBltOp8& op, std::int32_t dx, std::int32_t dy, const CImage1& source) {
  return BltRect(op, dx, dy, source, 0, 0, source.GetWidth(), source.GetHeight());
}

bool CImage1::CopyImage(std::int32_t dx, std::int32_t dy, const CImage1& source) {
  return BltImage(TBltOp1(), dx, dy, source);
}

bool CImage1::IsAllValue(std::uint8_t bit) const {
  const std::uint8_t want = bit ? 0xFF : 0x00;
  const std::int64_t n = std::int64_t{stride_} * height_;
  return std::all_of(pixels_, pixels_ + n, [want](std::uint8_t p) { return p == want; });
}

bool CImage1::IsUniformValue(std::uint8_t& bit) const {
  bit = pixels_[0] & 1;
  return IsAllValue(bit);
}

void PlotThreshold1(CImage1& image, std::int32_t x, std::int32_t y, std::uint8_t value, std::uint8_t alpha) {
  if (alpha >= 128) image.SetPixel(x, y, value);
}

}  // namespace zenk
