// The stamps of the brush types at every depth they allow, held to hand-worked values or to the raster
// core's own dabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "brush_canvas.h"
#include "core/brush/brush_preview.h"
#include "core/raster/dab/dab.h"
#include "core/raster/screen/noise.h"

namespace zenk {
namespace {

using frelin_test::StrokeLine;
using frelin_test::TBrushCanvas;

TEST(BrushStamps, FingerOnOneColourLeavesItAlone) {
  for (const std::int32_t depth : {32, 8}) {
    SCOPED_TRACE(depth);
    TBrushCanvas canvas(depth, 120, 60);
    canvas.layer32.FillAll(0xFFE04040u);
    canvas.layer8.FillAll(120);
    canvas.Commit();
    canvas.info.SetTypeFinger();
    canvas.brush.SetType(15);
    canvas.options.size = 12;
    canvas.Stroke(StrokeLine(20, 30, 100, 30, 3, 1, 1));
    for (std::int32_t y = 0; y < 60; ++y) {
      for (std::int32_t x = 0; x < 120; ++x) {
        if (depth == 32) {
          ASSERT_EQ(canvas.layer32.GetPixel(x, y), 0xFFE04040u) << x << "," << y;
        } else {
          ASSERT_EQ(canvas.layer8.GetPixel(x, y), 120) << x << "," << y;
        }
      }
    }
  }
}

// At full opacity the finger is held to 250/255: what it drags onto paper never reaches the full value
// of what it drags, however many dabs pass over a pixel.
TEST(BrushStamps, FingerAtFullOpacityLeavesSomeOfTheDestination) {
  for (const std::int32_t depth : {32, 8}) {
    SCOPED_TRACE(depth);
    TBrushCanvas canvas(depth, 120, 60);
    for (std::int32_t y = 0; y < 60; ++y) {
      for (std::int32_t x = 0; x < 60; ++x) {
        canvas.layer32.SetPixel(x, y, 0xFF0000FFu);
        canvas.layer8.SetPixel(x, y, 200);
      }
    }
    canvas.Commit();
    canvas.info.SetTypeFinger();
    canvas.info.pressTrans = false;
    canvas.brush.SetType(15);
    canvas.options.size = 12;
    canvas.Stroke(StrokeLine(40, 30, 100, 30, 1, 1, 1));
    std::uint32_t most = 0;
    for (std::int32_t y = 0; y < 60; ++y) {
      for (std::int32_t x = 70; x < 120; ++x) {
        most = std::max(most, depth == 32 ? canvas.layer32.GetPixel(x, y) >> 24
                                          : static_cast<std::uint32_t>(canvas.layer8.GetPixel(x, y)));
      }
    }
    EXPECT_GT(most, depth == 32 ? 200u : 150u);
    EXPECT_LT(most, depth == 32 ? 255u : 200u);
  }
}

// Stripes under the stroke, so that the brushes that erase, copy, mix or move paint have something to act on.
void PaintStripes(TBrushCanvas& canvas) {
  for (std::int32_t y = 0; y < canvas.height; ++y) {
    for (std::int32_t x = 0; x < canvas.width; ++x) {
      const bool dark = (x / 5 + y / 7) % 2 == 0;
      canvas.layer32.SetPixel(x, y, dark ? 0xFF2040C0u : 0xFFE0C020u);
      canvas.layer8.SetPixel(x, y, dark ? 200 : 40);
      canvas.layer1.SetPixel(x, y, dark ? 1 : 0);
    }
  }
  canvas.Commit();
}

CImage32 DotTip(std::int32_t side, std::int32_t dot) {
  CImage32 tip(side, side);
  tip.Fill(0xFFFFFFFFu);
  const std::int32_t from = (side - dot) / 2;
  for (std::int32_t y = from; y < from + dot; ++y) {
    for (std::int32_t x = from; x < from + dot; ++x) tip.SetPixel(x, y, 0xFF000000u);
  }
  return tip;
}

TEST(BrushStamps, EveryTypePaintsOnOffsetLayersOnlyInsideTheSelection) {
  InitNoiseImage();
  CStrokeMaterialMulti tips;
  tips.SetTip(0, DotTip(12, 6));
  const struct {
    const char* name;
    std::int32_t type;
    bool stripes;
  } kTypes[] = {{"pen", 0, false},     {"erase", 1, true},    {"wc", 2, true},        {"air", 3, false},
                {"edge", 4, false},    {"blur", 5, true},     {"copy", 6, true},      {"dot", 7, false},
                {"pattern", 9, false}, {"bitmap", 12, false}, {"scatter", 13, false}, {"scatterwc", 14, true},
                {"finger", 15, true},  {"bitmapwc", 16, true}};
  constexpr std::int32_t kW = 120;
  constexpr std::int32_t kH = 60;
  constexpr std::int32_t kOffsetX = 7;
  constexpr std::int32_t kOffsetY = -5;
  // Document-sized mask: the left part of the document only.
  CImageTile8 mask;
  mask.Resize(kW, kH);
  mask.FillRect(0, 0, 70, kH, 255);
  for (const auto& t : kTypes) {
    for (const std::int32_t depth : {32, 8, 1}) {
      if (!IsBrushTypeAllowed(t.type, depth)) continue;
      SCOPED_TRACE(std::string(t.name) + " " + std::to_string(depth));
      TBrushCanvas canvas(depth, kW, kH, kOffsetX, kOffsetY);
      if (t.stripes) PaintStripes(canvas);
      canvas.mask = &mask;
      canvas.info.SetType(t.type);
      canvas.info.material = &tips;
      canvas.info.cloneOffsetX = 9;
      canvas.info.cloneOffsetY = 4;
      canvas.info.dotSize = 2;
      if (t.type == 13 || t.type == 14) canvas.info.property.values[0] = 100;
      canvas.brush.SetType(t.type);
      canvas.options.size = 14;
      TBrushCanvas before(depth, kW, kH);
      if (t.stripes) PaintStripes(before);
      canvas.Stroke(StrokeLine(10, 30, 110, 30, 3, 1, 1));
      std::int64_t inside = 0;
      for (std::int32_t y = 0; y < kH; ++y) {
        for (std::int32_t x = 0; x < kW; ++x) {
          const bool changed = depth == 32  ? canvas.layer32.GetPixel(x, y) != before.layer32.GetPixel(x, y)
                               : depth == 8 ? canvas.layer8.GetPixel(x, y) != before.layer8.GetPixel(x, y)
                                            : canvas.layer1.GetPixel(x, y) != before.layer1.GetPixel(x, y);
          if (!changed) continue;
          // Layer pixel (x, y) lies at (x + offset) in the document, where the mask is read.
          ASSERT_LT(x + kOffsetX, 70) << x << "," << y;
          ++inside;
        }
      }
      EXPECT_GT(inside, 30);
    }
  }
}

TEST(BrushStamps, CopyStampDabCopiesFromItsOffsetWithWrapAround) {
  for (const std::int32_t depth : {8, 1}) {
    SCOPED_TRACE(depth);
    CImageTile8 source8, dest8;
    CImageTile1 source1, dest1;
    source8.Resize(50, 30);
    dest8.Resize(50, 30);
    source1.Resize(50, 30);
    dest1.Resize(50, 30);
    for (std::int32_t y = 0; y < 30; ++y) {
      for (std::int32_t x = 0; x < 50; ++x) {
        source8.SetPixel(x, y, static_cast<std::uint8_t>(x * 5 + y));
        source1.SetPixel(x, y, (x + y) % 3 == 0);
      }
    }
    TDabParam8 param;
    param.opacity = 255;
    // A dab at the right edge reading 10 px further right: the source wraps to the left side.
    const double cx = 45;
    const double cy = 15;
    if (depth == 8) {
      EXPECT_TRUE(CopyStampDab8(dest8, source8, nullptr, 0, 0, cx, cy, 4, param, 10, -2));
    } else {
      EXPECT_TRUE(CopyStampDab1(dest1, source1, nullptr, 0, 0, cx, cy, 4, param, 10, -2));
    }
    // The pixels whose four corners lie inside the radius take the source value exactly.
    for (std::int32_t y = 13; y <= 16; ++y) {
      for (std::int32_t x = 43; x <= 46; ++x) {
        const std::int32_t sx = (x + 10) % 50;
        const std::int32_t sy = y - 2;
        if (depth == 8) {
          EXPECT_EQ(dest8.GetPixel(x, y), source8.GetPixel(sx, sy)) << x << "," << y;
        } else {
          EXPECT_EQ(dest1.GetPixel(x, y), source1.GetPixel(sx, sy)) << x << "," << y;
        }
      }
    }
    EXPECT_EQ(dest8.GetPixel(30, 15), 0);
  }
}

TEST(BrushStamps, CopyStampOnColourCopiesTheLayerFromItsOffset) {
  TBrushCanvas canvas(32, 120, 60);
  PaintStripes(canvas);
  canvas.info.cloneOffsetX = 9;
  canvas.info.cloneOffsetY = 4;
  canvas.brush.SetType(6);
  canvas.options.size = 16;
  CImageTile32 before;
  before.CopyFrom(canvas.layer32);
  canvas.Stroke(StrokeLine(20, 30, 90, 30, 3, 1, 1));
  for (std::int32_t x = 25; x < 85; ++x) {
    for (std::int32_t y = 27; y <= 33; ++y)
      EXPECT_EQ(canvas.layer32.GetPixel(x, y), before.GetPixel(x + 9, y + 4));
  }
}

TEST(BrushStamps, LargeDabsIndexTheirProfileIn64Bits) {
  // Radii past 512 (copy) and 1290 (finger) overflowed a 32-bit profile index.
  CImageTile8 plane, source;
  plane.Resize(1400, 1400);
  source.Resize(1400, 1400);
  source.FillAll(200);
  TDabParam8 param;
  param.opacity = 255;
  param.profile = true;
  EXPECT_TRUE(CopyStampDab8(plane, source, nullptr, 0, 0, 700, 700, 600, param, 0, 0));
  EXPECT_GT(plane.GetPixel(700, 700), 100);
  CImageTile8 layer, snapshot;
  layer.Resize(2900, 2900);
  snapshot.Resize(2900, 2900);
  snapshot.FillRect(0, 0, 2900, 2900, 90);
  EXPECT_TRUE(SmudgeDab8(layer, nullptr, snapshot, 1450, 1450, 0, 0, 1450, 1450, 1400, param));
  EXPECT_GT(layer.GetPixel(1450, 1450), 80);
  EXPECT_GT(layer.GetPixel(1450 + 900, 1450), 0);
}

TEST(BrushStamps, PatternOnLineArtSetsAndClearsUnderTheWholeDab) {
  CImage32 pattern(2, 1);
  pattern.SetPixel(0, 0, 0xFF000000u);
  pattern.SetPixel(1, 0, 0xFFFFFFFFu);
  CStrokeMaterialMulti tips;
  tips.SetTip(0, pattern);
  TBrushCanvas canvas(1, 80, 40);
  canvas.layer1.FillRect(0, 0, 80, 40, 1);
  canvas.Commit();
  canvas.info.SetTypePattern();
  canvas.info.material = &tips;
  canvas.brush.SetType(9);
  canvas.options.size = 12;
  canvas.Stroke(StrokeLine(20, 20, 60, 20, 3, 1, 1));
  for (std::int32_t x = 22; x < 58; ++x) EXPECT_EQ(canvas.layer1.GetPixel(x, 20), (x % 2 == 0) ? 1 : 0) << x;
  EXPECT_EQ(canvas.layer1.GetPixel(5, 5), 1);
}

TEST(BrushStamps, WatercolourOnTransparentKeepsTheForeColour) {
  TBrushCanvas canvas(32, 100, 40);
  canvas.info.SetTypeWc();
  canvas.brush.SetType(2);
  canvas.options.foreColor = 0xFF3070A0u;
  canvas.options.size = 14;
  canvas.Stroke(StrokeLine(20, 20, 80, 20, 3, 1, 1));
  EXPECT_EQ(canvas.layer32.GetPixel(50, 20) & 0x00FFFFFFu, 0x003070A0u);
  EXPECT_GT(canvas.layer32.GetPixel(50, 20) >> 24, 200u);
}

TEST(BrushStamps, BlurKeepsAnOpaqueLayerOpaqueWhenTheStrokeIsRedrawn) {
  // The work planes emptied mid-stroke (a guide taking the stroke over) must not leave the blur merging
  // in empty pixels.
  TBrushCanvas canvas(32, 100, 50);
  PaintStripes(canvas);
  canvas.info.SetTypeBlur();
  canvas.brush.SetType(5);
  canvas.options.size = 20;
  const auto samples = StrokeLine(20, 25, 80, 25, 3, 1, 1);
  canvas.stroke.Clear();
  canvas.brush.BeginStroke();
  for (const TStrokePoint& s : samples) {
    TStrokePoint p = s;
    if (!canvas.stroke.AddPoint(p, 1.0, true, true)) continue;
    canvas.Target();
    NRECT box;
    canvas.brush.DrawNewSegment(canvas.stroke, box, canvas.options, true);
  }
  // The redraw of the whole stroke from emptied planes, as the capture does it.
  const NRECT area = canvas.stroke.GetBounds();
  canvas.layer32.BltPlaneRect(TBltOp32(), area.x, area.y, canvas.backup32, area.x, area.y, area.w, area.h);
  canvas.coverage.FreeTiles();
  canvas.blur32.FreeTiles();
  canvas.brush.BeginStroke();
  NRECT box;
  canvas.brush.DrawSegment(canvas.stroke, box, canvas.options, 0, canvas.stroke.GetCount());
  bool blurred = false;
  for (std::int32_t y = 0; y < 50; ++y) {
    for (std::int32_t x = 0; x < 100; ++x) {
      ASSERT_EQ(canvas.layer32.GetPixel(x, y) >> 24, 255u) << x << "," << y;
      blurred |= canvas.layer32.GetPixel(x, y) != canvas.backup32.GetPixel(x, y);
    }
  }
  EXPECT_TRUE(blurred);
}

TEST(BrushStamps, BitmapPlacesATipEveryHalfDiameter) {
  CStrokeMaterialMulti tips;
  tips.SetTip(0, DotTip(16, 4));
  TBrushCanvas canvas(8, 200, 40);
  canvas.info.SetTypeBitmap();
  canvas.info.property.values[0] = 50;
  canvas.info.material = &tips;
  canvas.brush.SetType(12);
  canvas.options.size = 16;
  canvas.Stroke(StrokeLine(20, 20, 180, 20, 2, 1, 1));
  // Dots 8 px apart along 160 px: count the runs of ink on the middle row.
  std::int32_t runs = 0;
  for (std::int32_t x = 1; x < 200; ++x)
    runs += canvas.layer8.GetPixel(x, 20) > 128 && canvas.layer8.GetPixel(x - 1, 20) <= 128;
  EXPECT_NEAR(runs, 21, 2);
}

TEST(BrushStamps, BlurAndWatercolourTapsAreTheRasterCoresDabs) {
  // A tap: one dab at the first point, whose walk samples 11 x 11 (no direction yet).
  TStrokePoint tap;
  tap.x = 30.3;
  tap.y = 20.6;
  tap.pressure = 1;
  {
    TBrushCanvas canvas(32, 60, 40);
    PaintStripes(canvas);
    canvas.info.SetTypeBlur();
    canvas.brush.SetType(5);
    canvas.options.size = 10;
    canvas.stroke.Clear();
    canvas.brush.BeginStroke();
    canvas.stroke.AddPoint(tap, 1.0, true, true);
    canvas.Target();
    NRECT box;
    canvas.brush.DrawNewSegment(canvas.stroke, box, canvas.options, true);
    // Blur's soft tip is 1.4 times the radius; its coverage is sampled 3 to a side with the profile.
    CImageTile8 expected;
    expected.Resize(60, 40);
    TDabParam8 param;
    param.value = 255;
    param.sampling = {3, 1, 1};
    param.profile = true;
    DrawDabTile8(expected, nullptr, 0, 0, tap.x, tap.y, 5 * 1.4, param);
    for (std::int32_t y = 0; y < 40; ++y) {
      for (std::int32_t x = 0; x < 60; ++x)
        ASSERT_EQ(canvas.coverage.GetPixel(x, y), expected.GetPixel(x, y));
    }
  }
  {
    // On grey layers the load picks up the paper (ink 0) as well as the fore colour's ink; the one dab
    // is the raster core's in the load's value after its mix, straight into the layer.
    TBrushCanvas canvas(8, 60, 40);
    canvas.info.SetTypeWc();
    canvas.brush.SetType(2);
    canvas.options.size = 10;
    canvas.options.foreColor = 0xFF606060u;
    canvas.stroke.Clear();
    canvas.brush.BeginStroke();
    canvas.stroke.AddPoint(tap, 1.0, true, true);
    canvas.Target();
    NRECT box;
    canvas.brush.DrawNewSegment(canvas.stroke, box, canvas.options, true);
    CImageTile8 expected;
    expected.Resize(60, 40);
    TDabParam8 param;
    param.value = canvas.info.paintLoad.GetGray();
    param.sampling = {5, 1, 1};
    param.hardness = 2.5;
    DrawDab8(expected, nullptr, 0, 0, tap.x, tap.y, 5, param);
    // Ink 159 loaded at 70 % over paper, mixed 14 % toward the paper and refilled 4.5 %: 46.
    EXPECT_EQ(param.value, 46);
    for (std::int32_t y = 0; y < 40; ++y) {
      for (std::int32_t x = 0; x < 60; ++x) ASSERT_EQ(canvas.layer8.GetPixel(x, y), expected.GetPixel(x, y));
    }
  }
}

TEST(BrushStamps, DitheredHalfOpaquePenSetsAboutHalfItsPixels) {
  // The stroke fills the noise image before its first dab; each pixel is then fully on or off.
  TBrushCanvas canvas(8, 100, 40);
  canvas.info.alpha = 0.5;
  canvas.brush.SetType(0);
  canvas.options.size = 16;
  canvas.options.dither = true;
  canvas.Stroke(StrokeLine(20, 20, 80, 20, 3, 1, 1));
  std::int32_t on = 0;
  std::int32_t total = 0;
  for (std::int32_t y = 15; y <= 25; ++y) {
    for (std::int32_t x = 30; x <= 70; ++x) {
      const std::int32_t v = canvas.layer8.GetPixel(x, y);
      ASSERT_TRUE(v == 0 || v == 255) << v;
      on += v == 255;
      ++total;
    }
  }
  EXPECT_GT(on, total / 5);
  EXPECT_LT(on, total * 4 / 5);
}

TEST(BrushPreview, DrawsTheStrokeOverTheCheckerboard) {
  CImage32 image(100, 40);
  EXPECT_EQ(RenderBrushPreview(nullptr, image, 1, true, 0), "");
  EXPECT_EQ(image.GetPixel(0, 0), 0xFFE8E8E8u);
  EXPECT_EQ(image.GetPixel(5, 0), 0xFFFFFFFFu);
  EXPECT_EQ(image.GetPixel(5, 5), 0xFFE8E8E8u);

  CBrushInfo pen;
  pen.size = 200;
  RenderBrushPreview(&pen, image, 1, true, 0);
  // Size 200 is drawn at 52 (1.3 x 40): the ends stay clear at the far left.
  EXPECT_EQ(image.GetPixel(50, 20), 0xFF000000u);
  EXPECT_NE(image.GetPixel(0, 0), 0xFF000000u);

  CBrushInfo eraser;
  eraser.SetTypeErase();
  eraser.size = 8;
  RenderBrushPreview(&eraser, image, 1, true, 0);
  EXPECT_EQ(image.GetPixel(99, 0), 0xFFB0B0B0u);
  bool checker = false;
  for (std::int32_t x = 0; x < 100; ++x) {
    for (std::int32_t y = 0; y < 40; ++y) checker |= image.GetPixel(x, y) == 0xFFE8E8E8u;
  }
  EXPECT_TRUE(checker);

  CImage32 none(0, 0);
  EXPECT_EQ(RenderBrushPreview(&pen, none, 1, true, 0), "");
}

// The S of a 100 x 40 preview runs through (4.75, 20), (38, 10), (71.25, 25) and (95, 20).
TEST(BrushPreview, TheSampleStrokeRunsThroughItsFourPoints) {
  CImage32 image(100, 40);
  CBrushInfo pen;
  pen.size = 3;
  pen.pressWidth = false;
  RenderBrushPreview(&pen, image, 1, true, 0);
  const auto inked = [&image](std::int32_t x, std::int32_t y) {
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
      for (std::int32_t dx = -1; dx <= 1; ++dx) {
        if (image.GetPixel(x + dx, y + dy) == 0xFF000000u) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(inked(38, 10));
  EXPECT_TRUE(inked(71, 25));
  EXPECT_TRUE(inked(94, 20));
  EXPECT_FALSE(inked(38, 30));
  EXPECT_FALSE(inked(71, 15));
  EXPECT_FALSE(inked(50, 2));
}

TEST(BrushPreview, RepeatsForOneSeed) {
  CStrokeMaterialMulti tips;
  tips.SetTip(0, DotTip(12, 6));
  CBrushInfo scatter;
  scatter.SetTypeScatter();
  scatter.property.values[0] = 100;
  scatter.material = &tips;
  scatter.size = 20;
  CImage32 a(120, 40), b(120, 40);
  scatter.particleAccumulator = 0;
  RenderBrushPreview(&scatter, a, 7, true, 0);
  scatter.particleAccumulator = 0;
  RenderBrushPreview(&scatter, b, 7, true, 0);
  bool same = true;
  for (std::int32_t y = 0; y < 40; ++y) {
    for (std::int32_t x = 0; x < 120; ++x) same &= a.GetPixel(x, y) == b.GetPixel(x, y);
  }
  EXPECT_TRUE(same);
}

}  // namespace
}  // namespace zenk
