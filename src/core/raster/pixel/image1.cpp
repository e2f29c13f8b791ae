/*
 * Keeps line art at one bit a pixel and reads, fills, copies and tests it, by whole bytes where
 * possible. The base class holds the block, and the constructors set up the inline pixel before
 * they resize or assign. The copying methods all pass through BltRect, and both coverage readers
 * end in CoverageOf.
 */
#include "core/raster/pixel/image1.h"

#include <cstring>

#include "core/raster/blend/row_blit.h"
#include "core/raster/geom/units.h"

namespace zenk {
namespace {

// Ink count of the two-pixel pair at even x of a byte.
int PairInk(std::uint8_t byte, std::int32_t x) {
  static constexpr int kPairCount[4] = {0, 1, 1, 2};
  // For x = 2 and byte 0x0C the shift leaves binary 11, so the count is 2. An even x keeps both
  // bits in the one byte.
  return kPairCount[(byte >> (x & 7)) & 3];
}

std::uint8_t CoverageOf(std::uint8_t top, std::uint8_t bottom, std::int32_t x) {
  // Blank and solid bytes are common in line art and are settled without counting bits.
  if (top == 0 && bottom == 0) return 0;
  if (top == 0xFF && bottom == 0xFF) return 255;
  const int n = PairInk(top, x) + PairInk(bottom, x);
  // Four inked pixels would make 256, which does not fit a byte, so full coverage is 255; three
  // make 192.
  return n == 4 ? 255 : static_cast<std::uint8_t>(64 * n);
}

}  // namespace

CImage1::CImage1() {
  UseInlinePixel();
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
  FreeHeapBlock();
}

bool CImage1::Resize(std::int32_t width, std::int32_t height) {
  // A matching size keeps the block and its pixels as they are.
  if (HasSize(width, height)) return true;
  Free();
  return AllocateBlock(width, height);
}

std::uint8_t CImage1::GetPixelWrapped(std::int32_t x, std::int32_t y) const {
  // In an image 10 wide, x = -1 reads column 9.
  const std::int32_t wx = WrapIndex(x, width_);
  const std::int32_t wy = WrapIndex(y, height_);
  return (pixels_[std::int64_t{wy} * stride_ + (wx >> 3)] >> (wx & 7)) & 1;
}

std::uint8_t CImage1::GetCoverage2x2(std::int32_t x, std::int32_t y) const {
  const std::uint8_t* top = pixels_ + std::int64_t{y} * stride_ + (x >> 3);
  // The byte one stride further is the same place in the row below, so row y + 1 must exist too.
  return CoverageOf(top[0], top[stride_], x);
}

std::uint8_t CImage1::GetCoverage2x2Checked(std::int32_t x, std::int32_t y) const {
  if (Holds2x2(x, y)) return GetCoverage2x2(x, y);
  return CoverageOf(GetByte(x, y), GetByte(x, y + 1), x);
}

void CImage1::Fill(std::uint8_t bit) {
  // The product is taken in 64 bits so that a large image does not overflow it.
  std::memset(pixels_, bit ? 0xFF : 0x00, static_cast<std::size_t>(std::int64_t{stride_} * height_));
}

bool CImage1::BltRect(const TBltOp8& op, std::int32_t dx, std::int32_t dy, const CImage1& source,
                      std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h) {
  return BlitRows(op, dx, dy, source, sx, sy, w, h, BltRow1To1);
}

bool CImage1::BltImage(const TBltOp8& op, std::int32_t dx, std::int32_t dy, const CImage1& source) {
  return BltRect(op, dx, dy, source, 0, 0, source.GetWidth(), source.GetHeight());
}

bool CImage1::CopyImage(std::int32_t dx, std::int32_t dy, const CImage1& source) {
  return BltImage(TBltOp1(), dx, dy, source);
}

bool CImage1::IsAllValue(std::uint8_t bit) const {
  return IsAllBlock(bit ? 0xFF : 0x00);
}

bool CImage1::IsUniformValue(std::uint8_t& bit) const {
  // The first pixel is the only candidate. `bit` is written even when the answer is false.
  bit = pixels_[0] & 1;
  return IsAllValue(bit);
}

void PlotThreshold1(CImage1& image, std::int32_t x, std::int32_t y, std::uint8_t value, std::uint8_t alpha) {
  // One bit cannot hold partial coverage, so from 128 up the pixel is set to `value` and below
  // that it is left alone.
  if (alpha >= 128) image.SetPixel(x, y, value);
}

}  // namespace zenk
