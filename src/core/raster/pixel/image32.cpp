/*
 * Reads, fills, blends, flattens, copies and scales images of 32-bit pixels with alpha in the top
 * byte. The rectangle methods clip to the image, walk the rows that are left and return false when
 * nothing remains; the whole-image forms pass the full size to them. Fills and blits leave the
 * work on a row to shared row routines, while checkerboards take their colours from Checker. Rows
 * lie width_ pixels apart without padding, which the pointer arithmetic relies on.
 */
#include "core/raster/pixel/image32.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/base/saturate.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/blend/row_blit.h"
#include "core/raster/geom/clip.h"
#include "core/raster/geom/units.h"
#include "core/raster/pixel/luma.h"

namespace zenk {
namespace {

// Whether pixel x of a checkerboard row shows colour B.
struct Checker {
  // Masking with cell - 1 takes the remainder for a power-of-two cell, negative values included:
  // with cell 16, -1 gives 15.
  std::int32_t mask;
  // `cell` is the period of the pattern, two squares; with cell 16 each square is 8 pixels wide.
  std::int32_t half;
  std::int32_t px;
  std::int32_t py;

  Checker(std::int32_t cell, std::int32_t phaseX, std::int32_t phaseY)
      : mask(cell - 1), half(cell / 2), px(WrapIndex(phaseX, cell)), py(WrapIndex(phaseY, cell)) {}
  bool RowFlag(std::int32_t y) const { return ((y - py) & mask) < half; }
  // A pixel shows B when exactly one of its row and column is in the first half of the period.
  // With cell 16 and no phase, (0,0) is A, (8,0) is B and (8,8) is A again.
  bool IsB(std::int32_t x, bool rowFlag) const { return (((x - px) & mask) < half) != rowFlag; }
};

std::uint32_t Flatten(std::uint32_t p, std::uint32_t background) {
  const std::uint32_t a = PixelA(p);
  if (a == 255) return p;
  // A clear pixel takes the background word as given, its alpha included, whereas a partly clear
  // one is made opaque below.
  if (a == 0) return background;
  auto channel = [a](std::uint32_t c, std::uint32_t b) {
    // The added 1 and the shifts divide by 255, rounding down, without a division: c = 255, b = 0
    // and a = 128 give t = 32641 and the result 128.
    const std::uint32_t t = c * a + b * (255 - a) + 1;
    return (t + (t >> 8)) >> 8;
  };
  return MakePixel(255, channel(PixelR(p), PixelR(background)), channel(PixelG(p), PixelG(background)),
                   channel(PixelB(p), PixelB(background)));
}

// Hands every pixel of the rectangle, clipped to the image, to `paint` with the colour of the checker
// square it lies in; false when nothing is left or the cell is not positive.
template <class Paint>
bool ForEachCheckerPixel(CImage32& image, NRECT r, std::uint32_t colorA, std::uint32_t colorB,
                         std::int32_t cell, std::int32_t phaseX, std::int32_t phaseY, Paint paint) {
  // The cell is tested before a Checker is made, as its mask and phases need a positive one. The
  // clip shrinks `r` in place.
  if (cell <= 0 || !ClipRectToSize({image.GetWidth(), image.GetHeight()}, r)) return false;
  const Checker checker(cell, phaseX, phaseY);
  for (std::int32_t row = r.y; row < r.y + r.h; ++row) {
    // The pointer is to column 0, so `col` counts image columns both here and in the checker.
    std::uint32_t* p = image.PixelAt(0, row);
    const bool flag = checker.RowFlag(row);
    for (std::int32_t col = r.x; col < r.x + r.w; ++col)
      paint(p[col], checker.IsB(col, flag) ? colorB : colorA);
  }
  return true;
}

}  // namespace

CImage32::CImage32() {
  UseInlinePixel();
}

CImage32::CImage32(std::int32_t width, std::int32_t height) : CImage32() {
  // The delegated constructor has already set up the inline pixel, so Resize finds a valid state
  // to compare and free.
  Resize(width, height);
}

CImage32::CImage32(const CImage32& other) : CImage32() {
  Assign(other);
}

CImage32& CImage32::operator=(const CImage32& other) {
  if (this != &other) Assign(other);
  return *this;
}

CImage32::~CImage32() {
  // The window image frees its own block in its destructor; this frees only a heap block of ours.
  FreeHeapBlock();
}

void CImage32::Free() {
  FreeHeapBlock();
}

bool CImage32::Resize(std::int32_t width, std::int32_t height) {
  // A matching size returns at once with the old pixels still in place; callers that want a blank
  // image must fill it.
  if (HasSize(width, height)) return true;
  Free();
  return AllocateBlock(width, height);
}

std::uint32_t* CImage32::PixelAt(std::int32_t x, std::int32_t y) {
  // The row offset is computed in 64 bits, since y * width_ can exceed 32 bits in a large image.
  return Inside(x, y) ? pixels_ + x + std::int64_t{y} * width_ : nullptr;
}
const std::uint32_t* CImage32::PixelAt(std::int32_t x, std::int32_t y) const {
  return Inside(x, y) ? pixels_ + x + std::int64_t{y} * width_ : nullptr;
}
// For callers that have already clipped or wrapped their coordinates; nothing is tested here.
std::uint32_t* CImage32::PixelAtUnchecked(std::int32_t x, std::int32_t y) {
  return pixels_ + x + std::int64_t{y} * width_;
}
const std::uint32_t* CImage32::PixelAtUnchecked(std::int32_t x, std::int32_t y) const {
  return pixels_ + x + std::int64_t{y} * width_;
}

// The column and width are ignored: the pointer is to the start of the row whatever x is, and null
// for a row outside.
std::uint32_t* CImage32::RowPtr(std::int32_t, std::int32_t y, std::int32_t) {
  return PixelAt(0, y);
}
const std::uint32_t* CImage32::RowPtr(std::int32_t, std::int32_t y, std::int32_t) const {
  return PixelAt(0, y);
}
void CImage32::SetPixel(std::int32_t x, std::int32_t y, std::uint32_t color) {
  if (std::uint32_t* p = PixelAt(x, y)) *p = color;
}

std::uint32_t CImage32::GetPixel(std::int32_t x, std::int32_t y) const {
  const std::uint32_t* p = PixelAt(x, y);
  // Outside reads as 0, which cannot be told from a clear black pixel inside.
  return p != nullptr ? *p : 0;
}

std::uint32_t CImage32::GetPixelWrapped(std::int32_t x, std::int32_t y) const {
  // Wrapping has brought both coordinates into range, so the unchecked access is enough.
  return *PixelAtUnchecked(WrapIndex(x, width_), WrapIndex(y, height_));
}

std::uint32_t CImage32::Average2x2(std::int32_t x, std::int32_t y) const {
  // width_ is handed over as the step to the row below. No bounds are tested, so the whole block
  // must lie inside.
  return Average2x2Alpha32(PixelAtUnchecked(x, y), width_);
}

void CImage32::Fill(std::uint32_t color) {
  for (std::int32_t y = 0; y < height_; ++y) {
    std::uint32_t* row = PixelAt(0, y);
    std::fill(row, row + width_, color);
  }
}

bool CImage32::FillRectOp(const TFillOp32& fill, std::int32_t x, std::int32_t y, std::int32_t w,
                          std::int32_t h) {
  NRECT r(x, y, w, h);
  // After the clip `r` lies within the image, so PixelAt cannot return null in the loop.
  if (!ClipRectToSize({width_, height_}, r)) return false;
  for (std::int32_t row = r.y; row < r.y + r.h; ++row) FillRow32(fill, PixelAt(0, row), r.x, r.w);
  return true;
}

bool CImage32::FillRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t color) {
  TFillOp32 fill;
  fill.color = color;
  return FillRectOp(fill, x, y, w, h);
}

bool CImage32::BlendFillRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                             std::uint32_t color, std::uint8_t opacity) {
  TFillOp32 fill;
  fill.mode = 1;
  fill.color = color;
  fill.opacity = opacity;
  // Clipping and the return value are those of FillRectOp.
  return FillRectOp(fill, x, y, w, h);
}

bool CImage32::BlendFill(std::uint32_t color, std::uint8_t opacity) {
  return BlendFillRect(0, 0, width_, height_, color, opacity);
}

bool CImage32::BlendHLine(std::int32_t x1, std::int32_t x2, std::int32_t y, std::uint32_t color,
                          std::uint8_t opacity) {
  if (!ClipHSpan(x1, x2, y)) return false;
  TFillOp32 fill;
  fill.mode = 2;
  fill.color = color;
  fill.opacity = opacity;
  // Both ends belong to the line, hence the + 1: x1 = 3 and x2 = 5 cover three pixels.
  FillRow32(fill, PixelAt(0, y), x1, x2 - x1 + 1);
  return true;
}

bool CImage32::BlendVLine(std::int32_t x, std::int32_t y1, std::int32_t y2, std::uint32_t color,
                          std::uint8_t opacity) {
  if (x < 0 || x >= width_) return false;
  // The ends may come in either order; the tests below need y1 to be the upper one.
  if (y1 > y2) std::swap(y1, y2);
  // This must come before the clamping. A line from -5 to -2 would otherwise become 0 to -2, draw
  // nothing and still return true.
  if (y2 < 0 || y1 >= height_) return false;
  y1 = std::max(y1, 0);
  y2 = std::min(y2, height_ - 1);
  for (std::int32_t y = y1; y <= y2; ++y) {
    std::uint32_t& d = *PixelAt(x, y);
    // The blend is chosen for each pixel, as one column can cross both opaque and translucent
    // areas.
    if (PixelA(d) == 255) {
      BlendNormal32(d, color, opacity);
    } else {
      BlendNormalAlpha32(d, color, opacity);
    }
  }
  return true;
}

bool CImage32::BlendHLineAA(double x1, double x2, std::int32_t y, std::uint32_t color, std::uint8_t opacity) {
  // Only the row is tested here; the horizontal limits are left to FillRowAA32, which is given the
  // width. A row inside returns true even if the span misses the image.
  if (y < 0 || y >= height_) return false;
  TFillOp32 fill;
  fill.color = color;
  fill.opacity = opacity;
  FillRowAA32(fill, PixelAt(0, y), width_, x1, x2);
  return true;
}

bool CImage32::FillChecker(std::uint32_t colorA, std::uint32_t colorB, std::int32_t cell) {
  // Phase 0 starts the pattern at the image's top-left pixel.
  return FillCheckerRect(0, 0, width_, height_, colorA, colorB, cell, 0, 0);
}

bool CImage32::FillCheckerOffset(std::uint32_t colorA, std::uint32_t colorB, std::int32_t cell,
                                 std::int32_t phaseX, std::int32_t phaseY) {
  return FillCheckerRect(0, 0, width_, height_, colorA, colorB, cell, phaseX, phaseY);
}

bool CImage32::FillCheckerRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                               std::uint32_t colorA, std::uint32_t colorB, std::int32_t cell,
                               std::int32_t phaseX, std::int32_t phaseY) {
  // The old pixel is overwritten, alpha and all; FlattenOnCheckerRect is the form that keeps the
  // picture on top.
  return ForEachCheckerPixel(*this, NRECT(x, y, w, h), colorA, colorB, cell, phaseX, phaseY,
                             [](std::uint32_t& p, std::uint32_t square) { p = square; });
}

bool CImage32::FlattenOnColor(std::uint32_t color) {
  return FlattenOnColorRect(0, 0, width_, height_, color);
}

bool CImage32::FlattenOnColorRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                                  std::uint32_t color) {
  NRECT r(x, y, w, h);
  if (!ClipRectToSize({width_, height_}, r)) return false;
  for (std::int32_t row = r.y; row < r.y + r.h; ++row) {
    // As the pointer is to column 0, the loop can index with image columns.
    std::uint32_t* p = PixelAt(0, row);
    for (std::int32_t col = r.x; col < r.x + r.w; ++col) p[col] = Flatten(p[col], color);
  }
  return true;
}

bool CImage32::FlattenOnChecker(std::uint32_t colorA, std::uint32_t colorB, std::int32_t cell,
                                std::int32_t phaseX, std::int32_t phaseY) {
  return FlattenOnCheckerRect(0, 0, width_, height_, colorA, colorB, cell, phaseX, phaseY);
}

bool CImage32::FlattenOnCheckerRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                                    std::uint32_t colorA, std::uint32_t colorB, std::int32_t cell,
                                    std::int32_t phaseX, std::int32_t phaseY) {
  NRECT r(x, y, w, h);
  // The clip has to come before the pattern buffer, whose size is the clipped width.
  if (cell <= 0 || !ClipRectToSize({width_, height_}, r)) return false;
  // The squares of a row take one of two patterns, by the row's phase: each is laid out once and the
  // rows are flattened over it.
  const Checker checker(cell, phaseX, phaseY);
  std::vector<std::uint32_t> patterns(2 * static_cast<std::size_t>(r.w));
  for (std::int32_t col = 0; col < r.w; ++col) {
    // The first r.w entries serve rows whose flag is false, the next r.w those whose flag is true.
    // Adding r.x ties the squares to the image and not to the rectangle, so neighbouring
    // rectangles flattened separately join without a seam.
    patterns[col] = checker.IsB(r.x + col, false) ? colorB : colorA;
    patterns[r.w + col] = checker.IsB(r.x + col, true) ? colorB : colorA;
  }
  for (std::int32_t row = r.y; row < r.y + r.h; ++row) {
    // The row flag picks the half of the buffer that was laid out for it.
    const std::uint32_t* under = patterns.data() + (checker.RowFlag(row) ? r.w : 0);
    FlattenRow32(under, PixelAt(r.x, row), r.w);
  }
  return true;
}

bool CImage32::ApplyPixelOp(std::int32_t kind, std::uint32_t value) {
  return ApplyPixelOpRect(0, 0, width_, height_, kind, value);
}

bool CImage32::ApplyPixelOpRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                                std::int32_t kind, std::uint32_t value) {
  NRECT r(x, y, w, h);
  if (!ClipRectToSize({width_, height_}, r)) return false;
  auto apply = [kind, value](std::uint32_t p) -> std::uint32_t {
    // Kinds 0 to 3 work on the whole word, so alpha changes along with the colour unless `value`
    // spares it: kind 0 with 0x00FFFFFF clears alpha and keeps the colour. An unknown kind changes
    // nothing, yet the method still returns true.
    switch (kind) {
      case 0:
        return p & value;
      case 1:
        return p | value;
      case 2:
        return p ^ value;
      case 3:
        // Alpha is inverted as well, so an opaque pixel turns clear.
        return ~p;
      case 4: {
        // `value` acts as the backdrop: the pixel is blended over a copy of it, and the mix
        // replaces the pixel.
        std::uint32_t t = value;
        BlendNormal32(t, p, 255);
        return t;
      }
      case 5:
        // Turns darkness into alpha and takes the colour from `value`. The + 1 lets full alpha
        // pass unchanged: luma 0 at alpha 255 gives 255, and luma 55 at alpha 127 gives (200 *
        // 128) >> 8 = 100.
        return (value & 0x00FFFFFFu) | ((((255 - ColorLuma(p)) * (PixelA(p) + 1)) >> 8) << 24);
      case 6: {
        const std::uint32_t l = ColorLuma(p);
        // Grey of the same luma, with the pixel's own alpha kept.
        return MakePixel(PixelA(p), l, l, l);
      }
      default:
        return p;
    }
  };
  for (std::int32_t row = r.y; row < r.y + r.h; ++row) {
    std::uint32_t* p = PixelAt(0, row);
    if (p == nullptr) continue;
    for (std::int32_t col = r.x; col < r.x + r.w; ++col) p[col] = apply(p[col]);
  }
  return true;
}

bool CImage32::BltRect(const TBltOp32& op, std::int32_t dx, std::int32_t dy, const CImage32& source,
                       std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h) {
  // The unscaled copies and blits of this class all arrive here; BlitRows is given the routine for
  // one row.
  return BlitRows(op, dx, dy, source, sx, sy, w, h, BltRow32To32);
}

bool CImage32::BltImage(const TBltOp32& op, std::int32_t dx, std::int32_t dy, const CImage32& source) {
  return BltRect(op, dx, dy, source, 0, 0, source.GetWidth(), source.GetHeight());
}

bool CImage32::CopyImage(std::int32_t dx, std::int32_t dy, const CImage32& source) {
  return BltImage(TBltOp32(), dx, dy, source);
}

bool CImage32::CopyRect(std::int32_t dx, std::int32_t dy, const CImage32& source, std::int32_t sx,
                        std::int32_t sy, std::int32_t w, std::int32_t h) {
  return BltRect(TBltOp32(), dx, dy, source, sx, sy, w, h);
}

bool CImage32::StretchBltRect(const TBltOp32& op, double dx, double dy, double dw, double dh,
                              const CImage32& source, double sx, double sy, double sw, double sh) {
  // The source rectangle comes first, then the destination. The clip rewrites `r`, so the code
  // below must read `r` and not the arguments.
  TStretchRect r{sx, sy, sw, sh, dx, dy, dw, dh};
  if (!ClipScaledBlitRect({source.GetWidth(), source.GetHeight()}, {width_, height_}, r)) return false;
  // Positions and steps are fixed point with 16 fraction bits: a step of 0.5, as when doubling the
  // size, is 32768. The 64-bit type leaves room for the whole part.
  const std::int64_t stepX = SaturateCast<std::int64_t>(r.stepX * 65536.0);
  const std::int64_t stepY = SaturateCast<std::int64_t>(r.stepY * 65536.0);
  std::int64_t srcY = SaturateCast<std::int64_t>(r.sy * 65536.0);
  const std::int64_t srcX = SaturateCast<std::int64_t>(r.sx * 65536.0);
  const std::int32_t x0 = SaturateCast(r.dx);
  const std::int32_t count = SaturateCast(r.dw);
  const std::int32_t yEnd = SaturateCast(r.dy + r.dh);
  for (std::int32_t y = SaturateCast(r.dy); y < yEnd; ++y) {
    // Dropping the fraction picks a single source row, with no mixing between rows: at a step of
    // 32768 from 0, successive rows read source rows 0, 0, 1, 1.
    const std::uint32_t* from = source.PixelAt(0, static_cast<std::int32_t>(srcY >> 16));
    std::uint32_t* to = PixelAt(0, y);
    // Rounding at the edges can point a row outside either image; such a row is skipped.
    if (from != nullptr && to != nullptr) {
      // The count is cut again at the right edge, because x0 and the width were rounded
      // separately.
      BltRowScaled32To32(op, from, to, x0, std::min(count, width_ - x0), srcX, source.GetWidth(), stepX);
    }
    // Stepped even when a row was skipped, so that the later rows keep their place.
    srcY += stepY;
  }
  return true;
}

bool CImage32::StretchBlt(const TBltOp32& op, double dx, double dy, double dw, double dh,
                          const CImage32& source) {
  return StretchBltRect(op, dx, dy, dw, dh, source, 0, 0, source.GetWidth(), source.GetHeight());
}

bool CImage32::StretchCopy(const CImage32& source) {
  // Scales all of the source to fill this image, whatever the proportions of the two.
  return StretchBlt(TBltOp32(), 0, 0, width_, height_, source);
}

bool CImage32::IsUniformColor(std::uint32_t color) const {
  return IsAllBlock(color);
}

bool CImage32::IsUniform(std::uint32_t& color) const {
  // The image must have at least one pixel, as the pointer is used without a test. `color` is set
  // even when the answer is false.
  color = *PixelAt(0, 0);
  return IsUniformColor(color);
}

bool CImage32::IsTransparent() const {
  for (std::int32_t y = 0; y < height_; ++y) {
    const std::uint32_t* p = PixelAt(0, y);
    for (std::int32_t x = 0; x < width_; ++x) {
      // Colour left under zero alpha does not count, so differing words can still make a
      // transparent image. An image with no rows passes as well.
      if ((p[x] & 0xFF000000u) != 0) return false;
    }
  }
  return true;
}

void PlotNormal32(CImage32& image, std::int32_t x, std::int32_t y, std::uint32_t color,
                  std::uint8_t opacity) {
  // Points outside are skipped, so callers can plot shapes that run over the edge.
  if (std::uint32_t* p = image.PixelAt(x, y)) BlendNormal32(*p, color, opacity);
}

void PlotOver32(CImage32& image, std::int32_t x, std::int32_t y, std::uint32_t color, std::uint8_t opacity) {
  std::uint32_t* p = image.PixelAt(x, y);
  if (p == nullptr) return;
  const std::uint32_t da = PixelA(*p);
  // A clear destination has no colour worth mixing, so it takes the new colour, its alpha scaled
  // by opacity: alpha 200 at opacity 127 becomes (200 * 128) >> 8 = 100. An opaque colour at full
  // opacity simply replaces the pixel, and only the remaining cases need a blend, chosen by
  // whether the destination is opaque.
  if (da == 0) {
    *p = opacity != 255 ? (color & 0x00FFFFFFu) | (((PixelA(color) * (opacity + 1u)) >> 8) << 24) : color;
  } else if (PixelA(color) == 255 && opacity == 255) {
    *p = color;
  } else if (da == 255) {
    BlendNormal32(*p, color, opacity);
  } else {
    BlendNormalAlpha32(*p, color, opacity);
  }
}

void PlotNormalOnOpaque32(CImage32& image, std::int32_t x, std::int32_t y, std::uint32_t color,
                          std::uint8_t opacity) {
  std::uint32_t* p = image.PixelAt(x, y);
  // Clear pixels stay clear, so the paint keeps to what is already drawn. The test is for non-zero
  // alpha, so partly clear pixels are painted too.
  if (p != nullptr && PixelA(*p) != 0) BlendNormal32(*p, color, opacity);
}

}  // namespace zenk
