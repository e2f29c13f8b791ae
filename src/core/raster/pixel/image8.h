/*
 * Gives direct, non-virtual access to 8-bit pixels on top of the block ownership and row loops
 * inherited from CImageOf. The checked accessors test the coordinates first, while the unchecked
 * ones leave that to the caller. The base templates call back into Resize, CopyImage and RowPtr,
 * so those signatures must keep matching.
 */
#pragma once
// A one-byte-a-pixel image: grey, coverage or mask, 255 = full ink. Row y starts at y * width.
#include <cstdint>

#include "core/base/progress.h"

#include "core/raster/blend/blend_op.h"
#include "core/raster/pixel/image_of.h"
#include "core/raster/pixel/pixel_format.h"

namespace zenk {

// Copies are deep, and the image frees its own heap block.
class CImage8 : public CImageOf<CImage8, std::uint8_t, TBpp8> {
 public:
  CImage8();
  CImage8(std::int32_t width, std::int32_t height);
  CImage8(const CImage8& other);
  CImage8& operator=(const CImage8& other);
  ~CImage8();

  // After a heap block is freed the pointer is null but width and height stay as they were; call
  // Resize before touching pixels again.
  void Free();
  /// As `CImage32::Resize`.
  bool Resize(std::int32_t width, std::int32_t height);

  std::uint8_t* GetPixels() { return pixels_; }
  const std::uint8_t* GetPixels() const { return pixels_; }
  // The row offset is computed in 64 bits because y * width can pass the 32-bit range: row 49999
  // of a 50000-wide image starts at 2499950000.
  std::uint8_t* PixelAt(std::int32_t x, std::int32_t y) {
    return Inside(x, y) ? pixels_ + x + std::int64_t{y} * width_ : nullptr;
  }
  const std::uint8_t* PixelAt(std::int32_t x, std::int32_t y) const {
    return Inside(x, y) ? pixels_ + x + std::int64_t{y} * width_ : nullptr;
  }
  // Returns the start of the row whatever x is, since the row blitters receive the x offset
  // separately.
  std::uint8_t* RowPtr(std::int32_t, std::int32_t y, std::int32_t) { return PixelAt(0, y); }
  const std::uint8_t* RowPtr(std::int32_t, std::int32_t y, std::int32_t) const { return PixelAt(0, y); }

  // The null test covers an image whose heap block was freed, as its old size would still let
  // Inside succeed.
  void SetPixel(std::int32_t x, std::int32_t y, std::uint8_t value) {
    if (Inside(x, y) && pixels_ != nullptr) pixels_[x + std::int64_t{y} * width_] = value;
  }
  void SetPixelUnchecked(std::int32_t x, std::int32_t y, std::uint8_t value) {
    pixels_[x + std::int64_t{y} * width_] = value;
  }
  // Outside the image the result is 0, which a caller cannot tell from a stored 0.
  std::uint8_t GetPixel(std::int32_t x, std::int32_t y) const {
    return Inside(x, y) ? pixels_[x + std::int64_t{y} * width_] : 0;
  }
  std::uint8_t GetPixelWrapped(std::int32_t x, std::int32_t y) const;
  /// (alpha * value + (255 - alpha) * old) / 255; alpha 255 stores the value.
  void BlendPixel(std::int32_t x, std::int32_t y, std::uint8_t value, std::uint8_t alpha);

  /// Mean of the 2x2 block at (x, y); unchecked.
  std::uint8_t Average2x2(std::int32_t x, std::int32_t y) const;
  /// The same, or 0 unless the whole block lies inside.
  std::uint8_t Average2x2Checked(std::int32_t x, std::int32_t y) const {
    // In a 4-wide image x may be at most 2, because the block also reads column x + 1.
    return Holds2x2(x, y) ? Average2x2(x, y) : 0;
  }

  void Fill(std::uint8_t value);
  void Clear() { Fill(0); }
  // Both ends are included and may come in either order; false means the span missed the image.
  bool BlendHLine(std::int32_t x1, std::int32_t x2, std::int32_t y, std::uint8_t value, std::uint8_t opacity);
  bool BlendHLineAA(double x1, double x2, std::int32_t y, std::uint8_t value, std::uint8_t opacity);

  bool BltRect(const TBltOp8& op, std::int32_t dx, std::int32_t dy, const CImage8& source, std::int32_t sx,
               std::int32_t sy, std::int32_t w, std::int32_t h);
  bool BltImage(const TBltOp8& op, std::int32_t dx, std::int32_t dy, const CImage8& source);
  bool CopyImage(std::int32_t dx, std::int32_t dy, const CImage8& source);

  bool IsAllValue(std::uint8_t value) const;
  bool IsUniformValue(std::uint8_t& value) const;
  bool IsAllZero() const { return IsAllValue(0); }
};

void PlotNormal8(CImage8& image, std::int32_t x, std::int32_t y, std::uint8_t value, std::uint8_t alpha);

}  // namespace zenk
