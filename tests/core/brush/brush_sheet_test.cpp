// A sheet of every brush type at several sizes and pressures, on a colour, a grey and a line-art layer.
// Each row must paint (or, for the brushes that move paint, change) what lies under it; with
// FRELIN_BRUSH_SHEET set to a path stem the sheets are also written as stem-32.png, -8 and -1, to be
// looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>

#include "brush_canvas.h"
#include "core/base/text_convert.h"
#include "core/fileio/pictures/png_writer.h"
#include "core/raster/screen/noise.h"
#include "core/raster/tile/tile_blit.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

using frelin_test::TBrushCanvas;

// Strokes a table of brush set-ups onto one tall canvas per layer depth and counts the pixels that
// each row's strokes alter. A table entry gives the engine type, whether paint must lie
// underneath, and a function that fills in a freshly reset CBrushInfo. For each depth the banded
// background is laid down and committed first, then the rows are stroked in order, each compared
// with a copy of the layers taken just before it. The tips and script files are built once, ahead
// of the table, because the set-up functions refer to them.
constexpr std::int32_t kRowHeight = 90;
constexpr std::int32_t kSheetWidth = 1280;
// One stroke is drawn per size, side by side. Strokes start 310 pixels apart from x = 30, so a
// fifth size would start at 1270 and run off the 1280-pixel sheet.
constexpr double kSizes[] = {4, 12, 30, 60};

// A round tip with a darker core: `colour` in colour mode, black in mask mode.
CImage32 MakeTip(std::int32_t side, std::uint32_t colour) {
  // The outline has five lobes: petal swings between 0.5 and 1 times the half side, so the
  // division by it below cannot hit zero.
  CImage32 tip(side, side);
  tip.Clear();
  const double c = side / 2.0;
  for (std::int32_t y = 0; y < side; ++y) {
    for (std::int32_t x = 0; x < side; ++x) {
      const double d = std::hypot(x + 0.5 - c, y + 0.5 - c) / c;
      const double petal = 0.75 + 0.25 * std::cos(5 * std::atan2(y + 0.5 - c, x + 0.5 - c));
      if (d > petal) continue;
      // Alpha falls from about 255 at the centre to 102 at the outline, where d equals petal. The
      // alpha byte of the colour passed in is dropped in favour of this one.
      const auto a = static_cast<std::uint32_t>(255 * (1 - 0.6 * d / petal));
      tip.SetPixel(x, y, (a << 24) | (colour & 0x00FFFFFFu));
    }
  }
  return tip;
}

// A 4 by 4 black square centred in an opaque white 8 by 8 cell. Its margin of 2 pixels on each
// side leaves 4 white pixels between squares when cells are laid edge to edge.
CImage32 MakeDotPattern() {
  CImage32 pattern(8, 8);
  pattern.Fill(0xFFFFFFFFu);
  for (std::int32_t y = 2; y < 6; ++y) {
    for (std::int32_t x = 2; x < 6; ++x) pattern.SetPixel(x, y, 0xFF000000u);
  }
  return pattern;
}

// Bands under the rows of the brushes that erase, copy, mix or move paint.
void PaintBands(TBrushCanvas& canvas, std::int32_t top) {
  static const std::uint32_t kBands[] = {0xFFE04040u, 0xFF40A0E0u, 0xFFF0D030u, 0xFF50B050u};
  static const std::uint8_t kInks[] = {60, 200, 20, 120};
  for (std::int32_t y = top + 10; y < top + kRowHeight - 10; ++y) {
    for (std::int32_t x = 0; x < kSheetWidth; ++x) {
      // Bands are 40 pixels wide and step by one every 30 lines of the whole sheet. At x = 130, y
      // = 95 this gives (3 + 3) % 4 = 2.
      const std::int32_t band = (x / 40 + y / 30) % 4;
      canvas.layer32.SetPixel(x, y, kBands[band]);
      canvas.layer8.SetPixel(x, y, kInks[band]);
      canvas.layer1.SetPixel(x, y, band % 2);
    }
  }
}

// engineType both decides whether the row runs at a given depth and selects the brush engine;
// setup only fills in the brush settings.
struct TSheetRow {
  const char* name;
  std::int32_t engineType;
  bool bands;
  std::function<void(CBrushInfo&)> setup;
};

// State lives in Lua globals between calls. The first two accepted points only fill p and q; from
// the third on, a quad joins the point before last to the current one. A move under 2 pixels
// returns before the state changes, so short steps add up. With bs_param1 at 30, phase grows by
// 0.03 per pixel, so the width swings between full and a quarter about every 105 pixels.
const char kRibbonScript[] = R"(
function param1() return "twist", 0, 100, 30 end

-- Each quad reaches back over the one before, so that neighbours overlap and leave no seam.
function main(x, y, p)
  bs_setmode(1)
  if px and bs_distance(x - px, y - py) < 2 then return end
  local nx, ny = bs_normal()
  phase = px and phase + bs_distance(x - px, y - py) * bs_param1() / 1000 or 0
  local w = bs_width() / 2 * (0.25 + 0.75 * math.abs(math.cos(phase)))
  if qx then
    bs_polygon(qx + qnx, qy + qny)
    bs_polygon(x + nx * w, y + ny * w)
    bs_polygon(x - nx * w, y - ny * w)
    bs_polygon(qx - qnx, qy - qny)
    local r, g, b = bs_fore()
    bs_fill(r, g, b, 255)
  end
  qx, qy, qnx, qny = px, py, pnx, pny
  px, py, pnx, pny = x, y, nx * w, ny * w
end
)";

// Each main call scatters three dots at a random angle, up to one brush width away. At width 60 a
// dot's size arguments are 2 + 60 / 8 = 9.5. The test counts changed pixels instead of matching a
// picture, so the random placement need not repeat.
const char kSprayScript[] = R"(
function main(x, y, p)
  local w = bs_width()
  for i = 1, 3 do
    local dx, dy = bs_rotate(math.random() * w, 0, math.random() * 6.2832)
    local r, g, b = bs_forebg(math.random())
    bs_ellipse(x + dx, y + dy, 2 + w / 8, 2 + w / 8, 0, r, g, b, 200)
  end
end
function last(x, y, p)
  local r, g, b = bs_fore()
  bs_air(x, y, bs_width_max(), 2, r, g, b, 255)
end
)";

TEST(BrushSheet, EveryBrushPaintsAtEverySize) {
  InitNoiseImage();
  test::TempDir dir;
  const std::string ribbon = dir.File("ribbon.bs");
  const std::string spray = dir.File("spray.bs");
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before a brush opens it.
  std::ofstream(ribbon) << kRibbonScript;
  std::ofstream(spray) << kSprayScript;

  CStrokeMaterialMulti colourTips;
  colourTips.SetTip(0, MakeTip(40, 0xFFC02080u));
  colourTips.SetTip(1, MakeTip(30, 0xFF2060C0u));
  CStrokeMaterialMulti maskTips;
  maskTips.SetTip(0, MakeTip(40, 0xFF000000u));
  CStrokeMaterialMulti patternTips;
  patternTips.SetTip(0, MakeDotPattern());

  // The functions capture by reference and store plain pointers to the tip sets, so those sets and
  // the script paths must outlive every stroke.
  const std::vector<TSheetRow> rows = {
      {"pen", 0, false, [](CBrushInfo& b) { b.SetTypePen(); }},
      {"pen half opacity", 0, false,
       [](CBrushInfo& b) {
         b.SetTypePen();
         b.alpha = 0.5;
       }},
      {"dot", 7, false, [](CBrushInfo& b) { b.dotSize = 3; }},
      {"air", 3, false, [](CBrushInfo& b) { b.SetTypeAir(); }},
      {"erase", 1, true, [](CBrushInfo& b) { b.SetTypeErase(); }},
      {"edge", 4, false, [](CBrushInfo& b) { b.SetTypeEdge(); }},
      {"copy", 6, true,
       [](CBrushInfo& b) {
         // Half a band's width, so about half the copied pixels differ from what they cover. A
         // multiple of 160 would copy each band onto its own colour and change nothing.
         b.cloneOffsetX = 20;
         b.cloneOffsetY = 0;
       }},
      {"pattern", 9, false,
       [&](CBrushInfo& b) {
         b.SetTypePattern();
         b.material = &patternTips;
       }},
      {"bitmap", 12, false,
       [&](CBrushInfo& b) {
         b.SetTypeBitmap();
         b.property.values[4] = 0;
         b.material = &colourTips;
       }},
      {"scatter", 13, false,
       [&](CBrushInfo& b) {
         b.SetTypeScatter();
         b.property.values[0] = 60;
         b.material = &maskTips;
       }},
      {"watercolour", 2, true, [](CBrushInfo& b) { b.SetTypeWc(); }},
      {"bitmap watercolour", 16, true,
       [&](CBrushInfo& b) {
         b.SetTypeBitmapWc();
         b.material = &maskTips;
       }},
      {"scatter watercolour", 14, true,
       [&](CBrushInfo& b) {
         b.SetTypeScatterWc();
         b.material = &maskTips;
       }},
      {"blur", 5, true, [](CBrushInfo& b) { b.SetTypeBlur(); }},
      {"finger", 15, true, [](CBrushInfo& b) { b.SetTypeFinger(); }},
      {"script ribbon", 11, false,
       [&](CBrushInfo& b) {
         b.SetTypeProgram();
         b.scriptFile = Utf8ToWide(ribbon);
         b.property.values[0] = 30;
       }},
      {"script spray", 11, false,
       [&](CBrushInfo& b) {
         b.SetTypeProgram();
         b.scriptFile = Utf8ToWide(spray);
       }},
  };

  for (const std::int32_t depth : {32, 8, 1}) {
    SCOPED_TRACE(depth);
    const auto height = static_cast<std::int32_t>(rows.size()) * kRowHeight;
    TBrushCanvas canvas(depth, kSheetWidth, height);
    canvas.options.foreColor = 0xFF203060u;
    canvas.options.backColor = 0xFFF0E0C0u;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // Rows that this depth later skips get their bands too, and these stay visible in the
      // written sheet.
      if (rows[r].bands) PaintBands(canvas, static_cast<std::int32_t>(r) * kRowHeight);
    }
    canvas.Commit();

    for (std::size_t r = 0; r < rows.size(); ++r) {
      SCOPED_TRACE(rows[r].name);
      const TSheetRow& row = rows[r];
      if (!IsBrushTypeAllowed(row.engineType, depth)) continue;
      // Starting from a default CBrushInfo keeps one row's settings, such as its material or
      // script, from leaking into the next.
      canvas.info = CBrushInfo();
      row.setup(canvas.info);
      canvas.brush.SetType(row.engineType);
      const std::int32_t top = static_cast<std::int32_t>(r) * kRowHeight;
      // Taken after the earlier rows have painted, so any paint they spilled into this row is not
      // counted as this row's own.
      TBrushCanvas before(depth, kSheetWidth, height);
      before.layer32.CopyFrom(canvas.layer32);
      before.layer8.CopyFrom(canvas.layer8);
      before.layer1.CopyFrom(canvas.layer1);
      for (std::size_t s = 0; s < std::size(kSizes); ++s) {
        canvas.options.size = kSizes[s];
        canvas.info.size = kSizes[s];
        std::vector<TStrokePoint> samples;
        const double x0 = 30 + s * 310.0;
        // Sixty steps of 4.2 pixels make a stroke 252 long. It waves 14 pixels about the row's
        // middle for one and a half periods, while pressure rises from 0 to 1 at i = 30 and falls
        // back to 0.
        for (int i = 0; i <= 60; ++i) {
          TStrokePoint p;
          p.x = x0 + i * 4.2;
          p.y = top + kRowHeight / 2.0 + 14 * std::sin(i * std::numbers::pi / 20);
          p.pressure = std::sin(i * std::numbers::pi / 60);
          samples.push_back(p);
        }
        canvas.Stroke(samples);
      }
      std::int64_t changed = 0;
      for (std::int32_t y = top; y < top + kRowHeight; ++y) {
        for (std::int32_t x = 0; x < kSheetWidth; ++x) {
          // Each comparison adds 0 or 1, and only the layer of the current depth is read.
          changed += depth == 32  ? canvas.layer32.GetPixel(x, y) != before.layer32.GetPixel(x, y)
                     : depth == 8 ? canvas.layer8.GetPixel(x, y) != before.layer8.GetPixel(x, y)
                                  : canvas.layer1.GetPixel(x, y) != before.layer1.GetPixel(x, y);
        }
      }
      // The total covers all four sizes, out of 90 * 1280 = 115200 pixels in the row. The script
      // error is printed to explain a script that painted too little.
      EXPECT_GT(changed, 2000) << canvas.brush.GetScriptError();
      EXPECT_EQ(canvas.brush.GetScriptError(), "");
    }

    if (const char* path = std::getenv("FRELIN_BRUSH_SHEET")) {
      const std::u16string file = Utf8ToWide(std::string(path) + "-" + std::to_string(depth) + ".png");
      if (depth == 32) {
        // The layer carries alpha, so it is blended over opaque white before being written as RGB.
        CImageTile32 sheet;
        sheet.Resize(kSheetWidth, height);
        sheet.FillAll(0xFFFFFFFFu);
        TBltOp32 op;
        op.op = OpCode(BlendOp::NormalAlpha);
        BlitTile32(op, sheet, 0, 0, canvas.layer32);
        EXPECT_TRUE(WritePngRgb32(file, sheet, {}));
      } else if (depth == 8) {
        EXPECT_TRUE(WritePngGray8(file, canvas.layer8, {}));
      } else {
        EXPECT_TRUE(WritePngGray1(file, canvas.layer1, {}));
      }
    }
  }
}

}  // namespace
}  // namespace zenk
