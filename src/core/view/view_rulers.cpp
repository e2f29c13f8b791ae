// The two rulers of a view: centimetre scales along the top and left client edges with labels and a
// marker at the pointer. The horizontal one inverts its colours while the view is mirrored.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/engine/manga_engine.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/geom/units.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_blit.h"
#include "core/vector/text/text_render.h"
#include "core/view/manga_view.h"
#include "core/view/view_aux.h"

namespace zenk {
namespace {

constexpr std::int32_t kThickness = 20;
constexpr std::int32_t kLabelHeight = 12;
constexpr std::int32_t kLabelCellWidth = 64;
// A starting position so far off that the first tick and label pass the distance tests.
constexpr std::int32_t kFar = -9999999;

struct TRulerColors {
  std::uint32_t back;
  std::uint32_t ink;
  std::uint32_t marker;
};

// The label's glyph coverage, then the ink through it: one call draws and measures, into a cell wide
// enough for any label.
void DrawLabel(CImage32& image, std::int32_t x, std::int32_t y, std::int32_t value, bool bold,
               std::uint32_t ink) {
  std::u16string text;
  for (const char c : std::to_string(value)) text.push_back(static_cast<char16_t>(c));
  CTextRender render;
  render.SetHeight(kLabelHeight);
  render.SetBold(bold);
  // Unsmoothed outlines at this size lose parts of the strokes; the coverage blends the ink in.
  render.SetAntialias(true);
  CImage8 coverage(kLabelCellWidth, kLabelHeight + 4);
  coverage.Fill(0);
  // The canvas only points into coverage's pixels, so coverage has to outlive the DrawString call.
  TGlyphCanvas canvas{coverage.GetPixels(), coverage.GetWidth(), coverage.GetHeight(), coverage.GetStride()};
  NRECT drawn;
  render.DrawString(&canvas, text, 0, 0, drawn, true);
  TBltOp32 op;
  op.op = OpCode(BlendOp::Normal);
  op.color = ink;
  // Blends only the measured part of the cell; the limits keep a label larger than 64 by 16 from
  // reading past it.
  BltImage8To32Rect(op, image, x, y, coverage, 0, 0, std::min(drawn.w, coverage.GetWidth()),
                    std::min(drawn.h, coverage.GetHeight()));
}

}  // namespace

void CMangaViewAux::DrawRulers() {
  // A client area of zero size still gets a ruler one pixel long.
  rulerH_.Resize(std::max(view_->GetClientWidth(), 1), kThickness);
  rulerV_.Resize(kThickness, std::max(view_->GetClientHeight(), 1));
  DrawRuler(rulerH_, true);
  DrawRuler(rulerV_, false);
}

// Draws one ruler, with canvas zero as its origin and ticks running out from there both ways. When
// rulers are hidden or there is no engine, it stays a plain strip of the background colour.
void CMangaViewAux::DrawRuler(CImage32& image, bool horizontal) const {
  const CMangaViewInfo& info = *view_->GetInfo();
  const bool mirrored = horizontal && info.IsMirroredX();
  const TRulerColors colors =
      mirrored ? TRulerColors{kBlack, kWhite, kWhite} : TRulerColors{kWhite, kBlack, kRed};
  image.Fill(colors.back);
  const CMangaEngine* engine = view_->GetEngine();
  if (rulerHide_ != 0 || engine == nullptr) return;
  const std::int32_t dpi = engine->GetDpi() > 0 ? engine->GetDpi() : 600;
  const double z = info.GetZoom();
  double ox = 0;
  double oy = 0;
  view_->CanvasToScreen(0, 0, ox, oy);
  const std::int32_t length = horizontal ? image.GetWidth() : image.GetHeight();
  // Takes positions along the ruler first and across it second, swapping them for the vertical
  // ruler, so the code below serves both.
  const auto line = [&](double a1, double b1, double a2, double b2, std::uint32_t color, std::uint8_t alpha) {
    if (horizontal) {
      DrawClippedLine32(image, a1, b1, a2, b2, color, alpha);
    } else {
      DrawClippedLine32(image, b1, a1, b2, a2, color, alpha);
    }
  };
  line(0, kRulerSize, length, kRulerSize, colors.ink, 255);
  line(0, kRulerSize - 1, length, kRulerSize - 1, colors.ink, 255);

  const double side = horizontal ? engine->GetWidth() : engine->GetHeight();
  // The page side in whole millimetres: 7016 pixels at 600 dpi are 29.70 cm, so 297. A turned page
  // can reach further along the ruler than its side, and the factor makes that 445.
  double count = std::trunc(PixelsToCm(side, dpi) * 10);
  if (info.IsRotatedOrMirrored()) count *= 1.5;
  const double step = CmToPixels(1, dpi) * z;
  // Millimetres between labels: every centimetre up to 99 cm, then every 10 cm, and every metre
  // above 999 cm.
  std::int32_t li = 10;
  if (count / 10 > 99) li = 100;
  if (count / 10 > 999) li = 1000;
  const double origin = horizontal ? ox : oy;
  const auto n = static_cast<std::int32_t>(count);
  // The second pass covers positions before the origin; its labels count up from zero as well,
  // without a sign.
  for (const int direction : {1, -1}) {
    std::int32_t lastTick = kFar;
    std::int32_t lastLabel = kFar;
    for (std::int32_t i = 0; i <= n; ++i) {
      double v = direction * i;
      if (mirrored) v = -v;
      const auto x = static_cast<std::int32_t>(std::floor(v * step * 0.1 + origin));
      const bool atLabel = i % li == 0;
      const bool label = step >= 12 && atLabel && (i == 0 || std::abs(x - lastLabel) > 20);
      // The later lines override the earlier ones. Below 50 pixels per centimetre only whole
      // centimetres remain, and the zero tick is drawn at any zoom.
      bool tick = std::abs(x - lastTick) > 4 || atLabel;
      if (step < 50 && i % 10 != 0) tick = false;
      if (i == 0) tick = true;
      if (tick) {
        const std::int32_t size = i % 10 == 0 ? 15 : i % 5 == 0 ? 10 : 5;
        line(x, kRulerSize - size, x, kRulerSize, colors.ink, 255);
        // A second line beside the first thickens every tenth label position, which is every 10 cm
        // when li is 10.
        if (i % (10 * li) == 0) line(x + 1, kRulerSize - size, x + 1, kRulerSize, colors.ink, 255);
        lastTick = x;
      }
      if (label) {
        if (x + 20 >= 0 && x - 20 <= length) {
          if (horizontal) {
            DrawLabel(image, x + 2, 1, i / 10, i == 0, colors.ink);
          } else {
            DrawLabel(image, 1, x + 2, i / 10, i == 0, colors.ink);
          }
        }
        // Updated even for labels outside the strip, so the choice of labels does not shift as the
        // view scrolls.
        lastLabel = x;
      }
    }
  }
  const std::int32_t pointer =
      horizontal ? view_->GetViewEvent()->GetPointerX() : view_->GetViewEvent()->GetPointerY();
  line(pointer, 0, pointer, kThickness, colors.marker, 128);
}

}  // namespace zenk
