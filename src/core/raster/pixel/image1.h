#pragma once
// A one-bit-a-pixel image for line art and masks, 1 = ink. Pixel x of a row is bit (x & 7) of byte x / 8,
// least significant bit leftmost; rows are ceil(width / 8) bytes apart. The padding bits past the width
// are written only by `Fill` and seen only by the uniformity tests.
#include <cstdint>

#include "core/raster/blend/blend_op.h"
#include "core/raster/pixel/image_of.h"
#include "core/raster/pixel/pixel_format.h"

namespace zenk {

class CImage1 : public CImageOf<CImage1, std::uint8_t, TBpp1> {
 public:
  CImage1();
  CImage1(std::int32_t width, std::int32_t height);
  CImage1(const CImage1& other);
  CImage1& operator=(const CImage1& other);
  ~CImage1();

  void Free();
  /// As `CImage32::Resize`.
  bool Resize(std::int32_t width, std::int32_t height);

  std::uint8_t* GetData() { return pixels_; }
  const std::uint8_t* GetData() const { return pixels_; }
  /// First byte of row y, or null outside.
  std::uint8_t* GetRow(std::int32_t y) {
    return y >= 0 && y < height_ ? pixels_ + std::int64_t{y} * stride_ : nullptr;
  }
  const std::uint8_t* GetRow(std::int32_t y) const {
    return y >= 0 && y < height_ ? pixels_ + std::int64_t{y} * stride_ : nullptr;
  }
  std::uint8_t* RowPtr(std::int32_t, std::int32_t y, std::int32_t) { return GetRow(y); }
  const std::uint8_t* RowPtr(std::int32_t, std::int32_t y, std::int32_t) const { return GetRow(y); }
  std::uint8_t* GetBytePtr(std::int32_t x, std::int32_t y) {
    return Inside(x, y) ? pixels_ + std::int64_t{y} * stride_ + (x >> 3) : nullptr;
  }
  std::uint8_t* GetBitPtr(std::int32_t x, std::int32_t y, std::int32_t& bit) {
    bit = x & 7;
    return GetBytePtr(x, y);
  }

  void SetPixel(std::int32_t x, std::int32_t y, std::uint8_t bit) {
    if (Inside(x, y)) SetPixelUnchecked(x, y, bit);
  }
  void SetPixelUnchecked(std::int32_t x, std::int32_t y, std::uint8_t bit) {
    std::uint8_t& b = pixels_[std::int64_t{y} * stride_ + (x >> 3)];
    const std::uint8_t mask = static_cast<std::uint8_t>(1u << (x & 7));
    b = static_cast<std::uint8_t>((b & ~mask) | ((bit & 1) ? mask : 0));
  }
  void SetByte(std::int32_t x, std::int32_t y, std::uint8_t byte) {
    if (Inside(x, y)) pixels_[std::int64_t{y} * stride_ + (x >> 3)] = byte;
  }
  std::uint8_t GetPixel(std::int32_t x, std::int32_t y) const {
    return Inside(x, y) ? (pixels_[std::int64_t{y} * stride_ + (x >> 3)] >> (x & 7)) & 1 : 0;
  }
  std::uint8_t GetPixelWrapped(std::int32_t x, std::int32_t y) const;
  std::uint8_t GetByte(std::int32_t x, std::int32_t y) const {
    return Inside(x, y) ? pixels_[std::int64_t{y} * stride_ + (x >> 3)] : 0;
  }

  /// Ink coverage of the 2x2 block at even x: 0, 64, 128, 192 or 255; unchecked.
  std::uint8_t GetCoverage2x2(std::int32_t x, std::int32_t y) const;
  /// The same with both bytes read through `GetByte`, so bytes outside count as 0.
  std::uint8_t GetCoverage2x2Checked(std::int32_t x, std::int32_t y) const;

  /// Every byte of the block, padding included, to 0x00 or 0xFF.
  void Fill(std::uint8_t bit);

  bool BltRect(const TBltOp8& op, std::int32_t dx, std::int32_t dy, const CImage1& source, std::int32_t sx,
               std::int32_t sy, std::int32_t w, std::int32_t h);
  bool BltImage(const TBltOp8& op, std::int32_t dx, std::int32_t dy, const CImage1& source);
  bool CopyImage(std::int32_t dx, std::int32_t dy, const CImage1& source);

  /// Every byte of the block (padding included) is 0xFF for bit 1 or 0x00 for bit 0.
  bool IsAllValue(std::uint8_t bit) const;
  bool IsUniformValue(std::uint8_t& bit) const;
  bool IsAllZero() const { return IsAllValue(0); }
};

void PlotThreshold1(CImage1& image, std::int32_t x, std::int32_t y, std::uint8_t value, std::uint8_t alpha);

}  // namespace zenk
