/*
 * Creates, copies, blends and tests images of one byte a pixel. Construction starts on the inline
 * pixel, and Resize replaces it with a heap block when the size differs. Drawing hands whole rows
 * to the 8-bit row routines, and copying runs through Assign, which calls back into Resize and
 * CopyImage.
 */
#include "core/raster/pixel/image8.h"

#include <cstring>

#include "core/raster/blend/blend_pixel.h"
#include "core/raster/blend/row_blit.h"
#include "core/raster/geom/clip.h"
#include "core/raster/geom/units.h"

namespace zenk {

CImage8::CImage8() {
  UseInlinePixel();
}

// Delegating first gives Resize a valid 1x1 state to compare and free. A requested 1x1 keeps the
// zeroed inline pixel; a heap block starts uninitialised.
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
  FreeHeapBlock();
}

bool CImage8::Resize(std::int32_t width, std::int32_t height) {
  if (HasSize(width, height)) return true;
  // The old block goes before the new one is requested, so a failed resize has already lost the
  // old pixels.
  Free();
  return AllocateBlock(width, height);
}

std::uint8_t CImage8::GetPixelWrapped(std::int32_t x, std::int32_t y) const {
  return pixels_[WrapIndex(x, width_) + std::int64_t{WrapIndex(y, height_)} * width_];
}

// The division truncates: value 200 at alpha 128 over 100 gives 38300 / 255 = 150.
void CImage8::BlendPixel(std::int32_t x, std::int32_t y, std::uint8_t value, std::uint8_t alpha) {
  std::uint8_t* p = PixelAt(x, y);
  if (p == nullptr) return;
  *p = alpha == 255 ? value : static_cast<std::uint8_t>((alpha * value + (255 - alpha) * *p) / 255);
}

std::uint8_t CImage8::Average2x2(std::int32_t x, std::int32_t y) const {
  return Average2x2_8(pixels_ + x + std::int64_t{y} * width_, width_);
}

void CImage8::Fill(std::uint8_t value) {
  std::memset(pixels_, value, static_cast<std::size_t>(std::int64_t{width_} * height_));
}

bool CImage8::BlendHLine(std::int32_t x1, std::int32_t x2, std::int32_t y, std::uint8_t value,
                         std::uint8_t opacity) {
  // On a row 10 wide, ends 12 and -3 become 0 .. 9, hence 10 pixels. Success also means y is
  // inside, so PixelAt cannot return null below.
  if (!ClipHSpan(x1, x2, y)) return false;
  TFillOp8 fill;
  fill.mode = 1;
  fill.value = value;
  fill.opacity = opacity;
  FillRow8(fill, PixelAt(0, y), x1, x2 - x1 + 1);
  return true;
}

bool CImage8::BlendHLineAA(double x1, double x2, std::int32_t y, std::uint8_t value, std::uint8_t opacity) {
  // Only the row is checked here; the ends go on unclipped, together with the width.
  if (y < 0 || y >= height_) return false;
  TFillOp8 fill;
  fill.value = value;
  fill.opacity = opacity;
  FillRowAA8(fill, PixelAt(0, y), width_, x1, x2);
  return true;
}

bool CImage8::BltRect(const TBltOp8& op, std::int32_t dx, std::int32_t dy, const CImage8& source,
                      std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h) {
  return BlitRows(op, dx, dy, source, sx, sy, w, h, BltRow8To8);
}

bool CImage8::BltImage(const TBltOp8& op, std::int32_t dx, std::int32_t dy, const CImage8& source) {
  return BltRect(op, dx, dy, source, 0, 0, source.GetWidth(), source.GetHeight());
}

bool CImage8::CopyImage(std::int32_t dx, std::int32_t dy, const CImage8& source) {
  return BltImage(TBltOp8(), dx, dy, source);
}

bool CImage8::IsAllValue(std::uint8_t value) const {
  return IsAllBlock(value);
}

bool CImage8::IsUniformValue(std::uint8_t& value) const {
  // Set before the test, so the caller receives pixel (0, 0) even when the result is false.
  value = pixels_[0];
  return IsAllValue(value);
}

void PlotNormal8(CImage8& image, std::int32_t x, std::int32_t y, std::uint8_t value, std::uint8_t alpha) {
  if (std::uint8_t* p = image.PixelAt(x, y)) BlendNormal8(*p, value, alpha);
}

}  // namespace zenk
