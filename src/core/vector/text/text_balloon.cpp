/*
 * Turns a block of text lines into an image in two passes over the same font settings: the first
 * measures each line without drawing, the second draws the lines at the measured places into a
 * coverage canvas. The 32-bit path then colours the coverage, with or without an edge beneath, and
 * applies the quarter turn before the free rotation. The 1-bit path thresholds the canvas and
 * applies the quarter turn alone. Sizes pass through the same conversion to whole pixels in both
 * paths, and a canvas that cannot be made yields a 1 x 1 blank image.
 */
#include "core/vector/text/text_balloon.h"

#include <algorithm>
#include <cmath>

#include "core/base/saturate.h"
#include "core/filters/dilate.h"
#include "core/raster/geom/line.h"
#include "core/raster/geom/rect.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_blit.h"
#include "core/vector/text/image_win.h"
#include "core/vector/text/text_render.h"

namespace zenk {

namespace {

// The result of the measuring pass; `lines` holds one rectangle per text line, in order, and the
// drawing pass indexes it by line number.
struct TLayout {
  std::int32_t height = 0;  // font height h
  std::vector<NRECT> lines;
  std::int32_t width = 0;  // block W
  std::int32_t blockHeight = 0;
  std::int32_t lineGap = 0;  // g
};

CTextRender MakeRender(const CTextBalloon& b, std::int32_t h, std::int32_t s, bool antialias) {
  CTextRender render;
  render.SetFont(b.GetFont(), b.GetCharset());
  render.SetBold(b.GetBold());
  render.SetItalic(b.GetItalic());
  render.SetStrikeOut(b.GetStrikeOut());
  render.SetUnderline(b.GetUnderline());
  render.SetHeight(h);
  render.SetSpacing(s);
  render.SetAntialias(antialias);
  return render;
}

// Drops the fraction toward zero, so 13.9 gives 13 and -1.5 gives -1; NaN and infinities become 0
// and huge values are clamped to the integer range.
std::int32_t Truncate(double v) {
  return SaturateCast<std::int32_t>(std::trunc(std::isfinite(v) ? v : 0));
}

TLayout Measure(const CTextBalloon& b, CTextRender& render, std::int32_t h, std::int32_t g) {
  TLayout layout;
  layout.height = h;
  layout.lineGap = g;
  NRECT block;
  std::int64_t offset = 0;
  for (std::int32_t i = 0; i < b.GetLineCount(); ++i) {
    NRECT r;
    render.DrawString(nullptr, b.GetLine(i), 0, 0, r, false);
    layout.lines.push_back(r);
    const NRECT moved(r.x, SaturateCast<std::int32_t>(r.y + offset), r.w, r.h + g);
    block = UniteCells(block, moved);
    offset += std::int64_t{r.h} + g;
  }
  layout.width = std::max(0, block.x + block.w);
  layout.blockHeight = std::max(0, block.y + block.h);
  // A slanted glyph can reach past its cell, so the block gets half the font height more on the
  // right.
  if (b.GetItalic()) layout.width += h / 2;
  // A negative gap shortens the cells too, which would cut off the last line. With two lines of 20
  // and a gap of -4 the union is 32, but the last line ends at 36; adding 2 x 4 gives 40.
  if (g < 0) layout.blockHeight += b.GetLineCount() * -g;
  return layout;
}

// Must follow the same line advance as the measuring pass, or lines would leave the canvas. Both
// axes start at `e`, leaving that margin for the edge.
void DrawLines(const CTextBalloon& b, CTextRender& render, const TLayout& layout, TGlyphCanvas& canvas,
               std::int32_t e) {
  std::int64_t y = e;
  for (std::int32_t i = 0; i < b.GetLineCount(); ++i) {
    const std::int32_t w = layout.lines[i].w;
    std::int32_t a = 0;
    // Width and line are halved separately in integers: a line of 41 in a block of 100 starts at
    // 50 - 20 = 30.
    if (b.GetAlign() == 1) a = layout.width / 2 - w / 2;
    if (b.GetAlign() == 2) a = layout.width - w;
    NRECT drawn;
    render.DrawString(&canvas, b.GetLine(i), e + a, SaturateCast<std::int32_t>(y), drawn, true);
    y += std::int64_t{layout.lines[i].h} + layout.lineGap;
  }
}

// Composes the edge under the text, both as coverage, into a transparent image.
void ComposeWithEdge(CImage32& image, const CImage8& text, std::int32_t e, std::uint32_t color,
                     std::uint32_t edgeColor) {
  // The edge is the text's own coverage, dilated. It is blended first so that the text covers its
  // middle and only the rim stays visible.
  CImage8 edge(text);
  DilateImage8(edge, std::max(e, 0), {});
  image.Resize(text.GetWidth(), text.GetHeight());
  image.Fill(0);
  TBltOp32 op;
  op.op = OpCode(BlendOp::NormalAlpha);
  op.color = edgeColor;
  BltImage8To32(op, image, 0, 0, edge);
  op.color = color;
  BltImage8To32(op, image, 0, 0, text);
}

void EmptyResult(CImage32& image) {
  image.Resize(1, 1);
  image.Fill(0);
}

}  // namespace

std::u16string CTextBalloon::GetLine(std::int32_t i) const {
  return i >= 0 && i < GetLineCount() ? lines_[i] : std::u16string();
}

// For example, 10 points at 96 dpi give 13.33 pixels, later cut to 13. The cap applies to points
// only, and negative margins pass through unchanged.
double CTextBalloon::GetPixelSize(double value, double dpi) const {
  if (unit_ == 1) return value;
  return std::min(value / 72 * dpi, kMaxPointPixels);
}

void CTextBalloon::RenderImage32(CImage32& image, double dpi) const {
  const std::int32_t h = Truncate(GetPixelSize(size_, dpi));
  const std::int32_t s = Truncate(GetPixelSize(charMargin_, dpi));
  const std::int32_t g = Truncate(GetPixelSize(lineMargin_, dpi));
  const std::int32_t e = std::max(0, edgePixel_);
  CTextRender render = MakeRender(*this, h, s, antialias_);
  const TLayout layout = Measure(*this, render, h, g);

  CImageWin canvas;
  if (!canvas.Create(std::max(1, layout.width + 2 * e), std::max(1, layout.blockHeight + 2 * e))) {
    EmptyResult(image);
    return;
  }
  DrawLines(*this, render, layout, canvas.GetDC(), e);
  CImage8 coverage(canvas.GetCoverage());
  // Any touched pixel becomes fully covered, so the colours are blended without intermediate
  // levels at the glyph borders.
  if (!antialias_) {
    for (std::int64_t i = 0; i < std::int64_t{coverage.GetWidth()} * coverage.GetHeight(); ++i) {
      coverage.GetPixels()[i] = coverage.GetPixels()[i] != 0 ? 255 : 0;
    }
  }
  if (antialias_ && e == 0) {
    image.Resize(coverage.GetWidth(), coverage.GetHeight());
    for (std::int32_t y = 0; y < coverage.GetHeight(); ++y) {
      for (std::int32_t x = 0; x < coverage.GetWidth(); ++x) {
        // Coverage replaces the alpha byte of the text colour, so that byte has no effect on this
        // path; pixels without ink keep the colour at alpha 0.
        image.SetPixelUnchecked(x, y,
                                (color_ & 0x00FFFFFFu) | (std::uint32_t{coverage.GetPixel(x, y)} << 24));
      }
    }
  } else {
    // Without anti-aliasing the edge colour lies under the text even when the edge is 0 wide.
    ComposeWithEdge(image, coverage, e, color_, edgeColor_);
  }
  if (column_) image.RotateCW(nullptr);
  if (rotation_ != 0 && std::isfinite(rotation_)) {
    // The source has to be a copy, because `image` is resized and cleared to become the
    // destination.
    const CImage32 copy(image);
    double w = 0, hh = 0;
    GetRotatedRectExtent(NRECT(0, 0, copy.GetWidth(), copy.GetHeight()), rotation_, w, hh);
    // Rounding the extent up keeps the corners of the turned block inside the image.
    if (!image.Resize(SaturateCast<std::int32_t>(std::ceil(w)), SaturateCast<std::int32_t>(std::ceil(hh)))) {
      EmptyResult(image);
      return;
    }
    image.Fill(0);
    CImage32::RotateScaleBltImage(image, copy, -rotation_, 1.0, antialias_ ? 1 : 0, nullptr,
                                  copy.GetWidth() / 2, copy.GetHeight() / 2);
  }
}

void CTextBalloon::RenderImage1(CImage1& image, double dpi) const {
  const std::int32_t h = Truncate(GetPixelSize(size_, dpi));
  const std::int32_t s = Truncate(GetPixelSize(charMargin_, dpi));
  const std::int32_t g = Truncate(GetPixelSize(lineMargin_, dpi));
  CTextRender render = MakeRender(*this, h, s, false);
  const TLayout layout = Measure(*this, render, h, g);
  CImageWin canvas;
  if (!canvas.Create(std::max(1, layout.width), std::max(1, layout.blockHeight))) {
    image.Resize(1, 1);
    image.Fill(0);
    return;
  }
  DrawLines(*this, render, layout, canvas.GetDC(), 0);
  CImage1 result;
  canvas.CopyTo(result);
  if (column_) RotateImage1CW(result);
  image.Assign(result);
}

// Reads from a copy because the image changes shape. A 3 x 2 image becomes 2 x 3, and its bottom
// left pixel (0, 1) lands at (0, 0). Only ink is written, so the new image must be cleared first.
void RotateImage1CW(CImage1& image) {
  const CImage1 old(image);
  const std::int32_t ow = old.GetWidth(), oh = old.GetHeight();
  image.Resize(oh, ow);
  image.Fill(0);
  for (std::int32_t y = 0; y < ow; ++y) {
    for (std::int32_t x = 0; x < oh; ++x) {
      if (old.GetPixel(y, oh - 1 - x) != 0) image.SetPixelUnchecked(x, y, 1);
    }
  }
}

}  // namespace zenk
