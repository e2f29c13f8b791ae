/*
 * Text is first rendered as 8-bit coverage into a scratch image, which is then blended onto the
 * target in a single colour; the second overload builds a font for the call and passes it to the
 * first.
 */
#include "ui/panels/views/list_text.h"

#include "core/raster/blend/blend_op.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_blit.h"
#include "core/vector/text/text_render.h"

namespace zenk {

void DrawListText(CImage32& image, CTextRender& font, std::u16string_view text, std::int32_t x,
                  std::int32_t y, std::int32_t height, std::uint32_t color) {
  if (text.empty() || x >= image.GetWidth() || y >= image.GetHeight()) return;
  // Spans from `x` to the right edge, which cuts long text: at 90 in an image of 100 it is 10
  // wide. The test above keeps the width positive.
  CImage8 coverage(image.GetWidth() - x, height + 4);
  coverage.Fill(0);
  TGlyphCanvas canvas{coverage.GetPixels(), coverage.GetWidth(), coverage.GetHeight(), coverage.GetStride()};
  NRECT drawn;
  font.DrawString(&canvas, text, 0, 0, drawn, true);
  TBltOp32 op;
  op.op = OpCode(BlendOp::Normal);
  op.color = color;
  BltImage8To32(op, image, x, y, coverage);
}

void DrawListText(CImage32& image, std::u16string_view text, std::int32_t x, std::int32_t y,
                  std::int32_t height, bool bold, std::uint32_t color) {
  if (text.empty()) return;
  CTextRender font;
  font.SetHeight(height);
  font.SetBold(bold);
  // Without smoothing, glyphs this small lose their strokes.
  font.SetAntialias(true);
  DrawListText(image, font, text, x, y, height, color);
}

}  // namespace zenk
