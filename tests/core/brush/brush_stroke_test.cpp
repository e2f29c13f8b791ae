#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/brush/manga_brush.h"
#include "core/brush/stroke_commit.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/undo/manga_undo.h"
#include "core/raster/dab/dab.h"
#include "core/raster/screen/noise.h"
#include "support/page_fixture.h"

namespace zenk {
namespace {

using frelin_test::DocumentDigest;

constexpr std::int32_t kWidth = 160;
constexpr std::int32_t kHeight = 80;

// A document with one layer of a depth, and a brush engine pointed at it as the stroke capture does.
struct TBrushDoc {
  CMangaEngine engine{nullptr, nullptr};
  CMangaUndo undo;
  CMangaBrush brush;
  CBrushInfo info;
  CBrushStroke stroke;
  TStrokeOptions options;
  const CImageTile8* mask = nullptr;

  explicit TBrushDoc(LayerKind kind, std::int32_t offsetX = 0, std::int32_t offsetY = 0) {
    engine.NewCanvas(kWidth, kHeight, kind);
    engine.GetActiveLayer()->SetOffset(offsetX, offsetY);
    engine.SetActiveLayer(0);
    stroke.SetBrushInfo(&info);
    stroke.SetSpline(false);
    options.size = 10;
    brush.SetType(0);
    brush.SetOffset(offsetX, offsetY);
  }
  CMangaLayer& Layer() { return *engine.GetActiveLayer(); }
  void Target() {
    CMangaLayer& layer = Layer();
    switch (layer.GetKind()) {
      case LayerKind::Bit32:
        brush.SetTarget32(&layer.GetTile32(), &engine.GetCapture32(), &engine.GetWorkTile8A(),
                          &engine.GetWorkTile8B(), &engine.GetWorkTile32A(), mask, &engine.GetWorkTile32B());
        break;
      case LayerKind::Bit8:
        brush.SetTarget8(&layer.GetTile8(), &engine.GetCapture8(), &engine.GetWorkTile8A(),
                         &engine.GetWorkTile8B(), mask, &engine.GetWorkTile8C());
        break;
      default:
        brush.SetTarget1(&layer.GetTile1(), &engine.GetCapture1(), &engine.GetWorkTile8A(),
                         &engine.GetWorkTile8B(), mask);
        break;
    }
  }
  // Feeds the samples as the capture does: pad the first, draw after every accepted point, and repeat
  // the last one at the release so that the walk reaches it.
  NRECT Stroke(const std::vector<TStrokePoint>& samples) {
    stroke.Clear();
    stroke.SetAcceptRepeats(false);
    brush.BeginStroke();
    NRECT all;
    auto feed = [&](TStrokePoint s) {
      if (!stroke.AddPoint(s, 1.0, true, true)) return;
      Target();
      NRECT box;
      if (!brush.DrawNewSegment(stroke, box, options, true)) return;
      if (all.IsEmpty()) {
        all = box;
      } else {
        all.Union(box);
      }
    };
    for (const TStrokePoint& s : samples) feed(s);
    if (samples.size() > 1) {
      stroke.SetAcceptRepeats(true);
      for (int i = 0; i < 3; ++i) feed(samples.back());
    }
    return all;
  }
  // The value a user sees at a pixel of the layer: alpha (32), ink (8), bit times 255 (1).
  std::int32_t Ink(std::int32_t x, std::int32_t y) {
    CMangaLayer& layer = Layer();
    switch (layer.GetKind()) {
      case LayerKind::Bit32:
        return static_cast<std::int32_t>(layer.GetTile32().GetPixel(x, y) >> 24);
      case LayerKind::Bit8:
        return layer.GetTile8().GetPixel(x, y);
      default:
        return layer.GetTile1().GetPixel(x, y) ? 255 : 0;
    }
  }
};

std::vector<TStrokePoint> Line(double x0, double x1, double y, double step, double p0, double p1) {
  std::vector<TStrokePoint> points;
  const int n = static_cast<int>(std::round((x1 - x0) / step));
  for (int i = 0; i <= n; ++i) {
    TStrokePoint s;
    s.x = x0 + i * step;
    s.y = y;
    s.pressure = p0 + (p1 - p0) * i / n;
    points.push_back(s);
  }
  return points;
}

// Distance from (x, y) to the segment (x0, y) .. (x1, y) of a horizontal line at height ly.
double DistanceToLine(double x, double y, double x0, double x1, double ly) {
  const double cx = std::clamp(x, x0, x1);
  return std::hypot(x - cx, y - ly);
}

const LayerKind kKinds[] = {LayerKind::Bit32, LayerKind::Bit8, LayerKind::Bit1};

TEST(BrushStroke, PenLinePaintsItsWidthAtEveryDepthAndUndoes) {
  for (LayerKind kind : kKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    TBrushDoc doc(kind);
    const std::string before = DocumentDigest(doc.engine);
    const NRECT box = doc.Stroke(Line(30, 130, 40.5, 4, 1, 1));
    ASSERT_FALSE(box.IsEmpty());
    // Size 10 at full pressure: radius 5 about the pixel centres' line y = 40.5 (pixel row j covers j..j+1).
    std::int32_t changed = 0;
    for (std::int32_t y = 0; y < kHeight; ++y) {
      for (std::int32_t x = 0; x < kWidth; ++x) {
        const double d = DistanceToLine(x + 0.5, y + 0.5, 30, 130, 40.5);
        const std::int32_t v = doc.Ink(x, y);
        if (d < 4.0) {
          EXPECT_EQ(v, 255) << x << "," << y;
        } else if (d > 6.0) {
          EXPECT_EQ(v, 0) << x << "," << y;
        }
        if (v != 0) {
          ++changed;
          EXPECT_TRUE(doc.stroke.GetBounds().Contains(x, y))
              << "changed outside the dirty box " << x << "," << y;
        }
      }
    }
    EXPECT_GT(changed, 100 * 8);
    ASSERT_TRUE(CommitBrushStroke(doc.engine, doc.undo, doc.stroke.GetBounds()));
    ASSERT_NE(DocumentDigest(doc.engine), before);
    EXPECT_EQ(doc.undo.GetUndoTop()->caption, "Brush");
    doc.undo.ApplyEntry(0, doc.engine, nullptr, nullptr);
    EXPECT_EQ(DocumentDigest(doc.engine), before);
  }
}

TEST(BrushStroke, TapIsTheRasterCoresDab) {
  // One click: the padded point gives one dab, the same as the raster core draws for it directly.
  for (LayerKind kind : kKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    TBrushDoc doc(kind);
    doc.options.size = 13;
    TStrokePoint tap;
    tap.x = 50.3;
    tap.y = 20.6;
    tap.pressure = 1;
    doc.Stroke({tap});
    // The stroke start puts the last dab at the first point: no direction, so 11 x 11 samples.
    TDabParam8 param;
    param.value = kind == LayerKind::Bit1 ? 1 : 255;
    param.keepMax = kind != LayerKind::Bit1;
    param.sampling = {11, 1, 1};
    CImageTile8 expected8;
    CImageTile1 expected1;
    expected8.Resize(kWidth, kHeight);
    expected1.Resize(kWidth, kHeight);
    if (kind == LayerKind::Bit1) {
      DrawDab1(expected1, nullptr, 0, 0, tap.x, tap.y, 6.5, param);
    } else {
      DrawDab8(expected8, nullptr, 0, 0, tap.x, tap.y, 6.5, param);
    }
    std::int32_t painted = 0;
    for (std::int32_t y = 0; y < kHeight; ++y) {
      for (std::int32_t x = 0; x < kWidth; ++x) {
        const std::int32_t want =
            kind == LayerKind::Bit1 ? (expected1.GetPixel(x, y) ? 255 : 0) : expected8.GetPixel(x, y);
        ASSERT_EQ(doc.Ink(x, y), want) << x << "," << y;
        painted += want != 0;
      }
    }
    EXPECT_GT(painted, 100);
  }
}

TEST(BrushStroke, EveryStrokeStartsWithAFirstDab) {
  // An unpadded click leaves the walk at a low index; the next stroke, padded, starts at a higher one
  // and, at the same place, would be refused by the spacing if it were taken for a continuation.
  TBrushDoc doc(LayerKind::Bit8);
  TStrokePoint tap;
  tap.x = 50.5;
  tap.y = 20.5;
  tap.pressure = 1;
  doc.stroke.Clear();
  doc.brush.BeginStroke();
  doc.stroke.AddPoint(tap, 1.0, false, false);
  doc.Target();
  NRECT box;
  ASSERT_TRUE(doc.brush.DrawNewSegment(doc.stroke, box, doc.options, false));
  doc.engine.GetWorkTile8A().FreeTiles();
  doc.Layer().GetTile8().FreeTiles();
  doc.engine.CaptureActiveLayer();
  doc.Stroke({tap});
  EXPECT_EQ(doc.Ink(50, 20), 255);
}

TEST(BrushStroke, PressureScalesTheWidthBetweenMinRAndFull) {
  // Size 20, minR 0.25: 5 px wide at pressure 0, 20 px at 1.
  TBrushDoc doc(LayerKind::Bit8);
  doc.options.size = 20;
  doc.info.minR = 0.25;
  doc.Stroke(Line(10, 150, 40.5, 2, 0, 1));
  auto columnWidth = [&](std::int32_t x) {
    std::int32_t sum = 0;
    for (std::int32_t y = 0; y < kHeight; ++y) sum += doc.Ink(x, y);
    return sum / 255.0;
  };
  EXPECT_NEAR(columnWidth(12), 5.0 + 15.0 * 2 / 140, 1.0);
  EXPECT_NEAR(columnWidth(148), 20.0 - 15.0 * 2 / 140, 1.0);
}

TEST(BrushStroke, HalfOpaquePenDoesNotDarkenWhereItCrossesItself) {
  TBrushDoc doc(LayerKind::Bit8);
  doc.info.alpha = 0.5;
  std::vector<TStrokePoint> path = Line(30, 130, 40.5, 4, 1, 1);
  const std::vector<TStrokePoint> back = Line(30, 126, 40.5, 4, 1, 1);
  path.insert(path.end(), back.rbegin(), back.rend());
  doc.Stroke(path);
  // alpha 0.5 gives opacity trunc(127.5 + 0.45) = 127 everywhere inside, however often it was passed.
  for (std::int32_t x = 40; x < 120; ++x) EXPECT_EQ(doc.Ink(x, 40), 127) << x;
}

TEST(BrushStroke, OffsetLayerPaintsAtItsDocumentPosition) {
  for (LayerKind kind : kKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    TBrushDoc doc(kind, 12, 7);
    const std::string before = DocumentDigest(doc.engine);
    doc.Stroke(Line(30, 100, 30.5, 4, 1, 1));
    // The stroke is in layer coordinates; the document work planes sit 12, 7 further on.
    EXPECT_EQ(doc.Ink(60, 30), 255);
    EXPECT_EQ(doc.Ink(60, 45), 0);
    ASSERT_TRUE(CommitBrushStroke(doc.engine, doc.undo, doc.stroke.GetBounds()));
    doc.undo.ApplyEntry(0, doc.engine, nullptr, nullptr);
    EXPECT_EQ(DocumentDigest(doc.engine), before);
  }
}

TEST(BrushStroke, EraseModeAndEraserRemovePaint) {
  // The eraser type, and the pen with the eraser end of the stylus.
  for (bool penEraseMode : {false, true}) {
    for (LayerKind kind : kKinds) {
      SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + (penEraseMode ? " pen erase mode" : " eraser"));
      TBrushDoc doc(kind);
      doc.Stroke(Line(30, 130, 40.5, 4, 1, 1));
      CommitBrushStroke(doc.engine, doc.undo, doc.stroke.GetBounds());
      doc.engine.GetWorkTile8A().FreeTiles();
      doc.brush.SetType(penEraseMode ? 0 : 1);
      doc.brush.SetEraseMode(penEraseMode);
      doc.Stroke(Line(60, 100, 40.5, 4, 1, 1));
      EXPECT_EQ(doc.Ink(80, 40), 0);
      EXPECT_EQ(doc.Ink(40, 40), 255);
    }
  }
}

TEST(BrushStroke, ProtectedAlphaPaintsOnlyWhereTheLayerHasPaint) {
  TBrushDoc doc(LayerKind::Bit32);
  doc.Layer().GetTile32().FillRect(0, 0, 80, kHeight, 0xFFFFFFFF);
  doc.engine.CaptureActiveLayer();
  doc.brush.SetProtectAlpha(true);
  doc.Stroke(Line(30, 130, 40.5, 4, 1, 1));
  EXPECT_EQ(doc.Layer().GetTile32().GetPixel(50, 40), 0xFF000000u);
  EXPECT_EQ(doc.Layer().GetTile32().GetPixel(100, 40) >> 24, 0u);
}

TEST(BrushStroke, EdgeGivesABackColourCoreUnderAForeColourRim) {
  for (LayerKind kind : kKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    TBrushDoc doc(kind);
    doc.info.SetTypeEdge();
    doc.info.property.values[0] = 50;  // the rim is half the radius
    doc.brush.SetType(4);
    doc.options.size = 20;
    const std::string before = DocumentDigest(doc.engine);
    doc.Stroke(Line(30, 130, 40.5, 4, 1, 1));
    for (std::int32_t x = 50; x < 110; ++x) {
      // Rows 37..43 lie within 3 px of the line, in the core; rows 32 and 48 lie 8 px off, in the rim.
      for (std::int32_t y : {32, 48}) EXPECT_EQ(doc.Ink(x, y), 255) << x << "," << y;
      for (std::int32_t y = 38; y <= 42; ++y) {
        if (kind == LayerKind::Bit32) {
          EXPECT_EQ(doc.Layer().GetTile32().GetPixel(x, y), 0xFFFFFFFFu) << x << "," << y;
        } else {
          EXPECT_EQ(doc.Ink(x, y), 0) << x << "," << y;
        }
      }
    }
    ASSERT_TRUE(CommitBrushStroke(doc.engine, doc.undo, doc.stroke.GetBounds()));
    doc.undo.ApplyEntry(0, doc.engine, nullptr, nullptr);
    EXPECT_EQ(DocumentDigest(doc.engine), before);
  }
}

TEST(BrushStroke, AirPaintsASoftDabAtEveryDepth) {
  InitNoiseImage();  // the program fills the dither threshold at start-up
  for (LayerKind kind : kKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    TBrushDoc doc(kind);
    doc.info.SetTypeAir();
    doc.brush.SetType(3);
    doc.options.size = 30;
    const std::string before = DocumentDigest(doc.engine);
    doc.Stroke(Line(40, 120, 40.5, 4, 1, 1));
    // Across the stroke the paint falls off from the middle: strongest on the line, fading to nothing.
    std::int32_t partial = 0, set = 0, total = 0;
    for (std::int32_t y = 0; y < kHeight; ++y) {
      const std::int32_t v = doc.Ink(80, y);
      partial += v > 0 && v < 255;
      set += v != 0;
      ++total;
    }
    EXPECT_GT(doc.Ink(80, 40), 0);
    EXPECT_EQ(doc.Ink(80, 5), 0);
    EXPECT_EQ(doc.Ink(80, 75), 0);
    if (kind == LayerKind::Bit1) {
      // Dithered: a fading band of bits, neither empty nor solid across the rim. The dither threshold
      // is random, so the band is taken over several rows: one faint row alone may hold no bit at all.
      std::int32_t rimBits = 0;
      constexpr std::int32_t kRimRows = 12;
      constexpr std::int32_t kRimColumns = 40;
      for (std::int32_t y = 46; y < 46 + kRimRows; ++y) {
        for (std::int32_t x = 60; x < 60 + kRimColumns; ++x) rimBits += doc.Ink(x, y) != 0;
      }
      EXPECT_GT(rimBits, 0);
      EXPECT_LT(rimBits, kRimRows * kRimColumns);
    } else {
      EXPECT_GT(partial, 10);
      EXPECT_GE(doc.Ink(80, 40), doc.Ink(80, 48));
      EXPECT_GE(doc.Ink(80, 48), doc.Ink(80, 54));
    }
    ASSERT_TRUE(CommitBrushStroke(doc.engine, doc.undo, doc.stroke.GetBounds()));
    doc.undo.ApplyEntry(0, doc.engine, nullptr, nullptr);
    EXPECT_EQ(DocumentDigest(doc.engine), before);
  }
}

TEST(BrushStroke, OutOfRangeOpacityAndPressureCurveStayBounded) {
  struct TCase {
    const char* name;
    double alpha;
    double control;
    double pressure;
    std::int32_t ink;
  };
  // A negative curve exponent would give an infinite radius at zero pressure; the radius keeps to the
  // brush size and the opacity to a byte.
  const TCase cases[] = {
      {"alpha above 1", 2.0, 1.0, 1.0, 255},
      {"negative alpha", -1.0, 1.0, 1.0, 0},
      {"negative control", 1.0, -1.0, 0.0, 255},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TBrushDoc doc(LayerKind::Bit8);
    doc.info.alpha = c.alpha;
    doc.info.control = c.control;
    doc.Stroke(Line(40, 120, 40.5, 4, c.pressure, c.pressure));
    EXPECT_EQ(doc.Ink(80, 40), c.ink);
    EXPECT_EQ(doc.Ink(80, 52), 0) << "no wider than the size";
  }
}

TEST(BrushStroke, DotPenDrawsAOnePixelLineAlongEverySegment) {
  for (LayerKind kind : kKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    TBrushDoc doc(kind);
    doc.brush.SetType(7);
    doc.info.dotSize = 1;
    doc.stroke.SetSmoothWhileDrawing(false);  // keep the points where they were given
    const std::string before = DocumentDigest(doc.engine);
    doc.Stroke(Line(20.5, 100.5, 30.5, 10, 1, 1));
    for (std::int32_t x = 10; x < 110; ++x) {
      EXPECT_EQ(doc.Ink(x, 30), x >= 20 && x <= 100 ? 255 : 0) << x;
      EXPECT_EQ(doc.Ink(x, 29), 0) << x;
      EXPECT_EQ(doc.Ink(x, 31), 0) << x;
    }
    ASSERT_TRUE(CommitBrushStroke(doc.engine, doc.undo, doc.stroke.GetBounds()));
    doc.undo.ApplyEntry(0, doc.engine, nullptr, nullptr);
    EXPECT_EQ(DocumentDigest(doc.engine), before);
  }
}

TEST(BrushStroke, SelectionMaskLimitsEveryStampAtEveryDepth) {
  // The mask is document-sized: the left half of the document selected, the layer offset by (10, 0).
  CImageTile8 selection;
  selection.Resize(kWidth, kHeight);
  selection.FillRect(0, 0, kWidth / 2, kHeight, 255);
  for (std::int32_t type : {0, 3, 4, 7}) {
    for (LayerKind kind : kKinds) {
      SCOPED_TRACE(std::to_string(type) + " at " + std::to_string(static_cast<int>(kind)));
      InitNoiseImage();
      TBrushDoc doc(kind, 10, 0);
      doc.info.SetType(type);
      doc.brush.SetType(type);
      doc.mask = &selection;
      doc.Stroke(Line(20.5, 130.5, 40.5, 5, 1, 1));
      std::int32_t inside = 0;
      for (std::int32_t y = 0; y < kHeight; ++y) inside += doc.Ink(40, y) != 0;
      EXPECT_GT(inside, 0) << "document x 50 is selected";
      for (std::int32_t x = kWidth / 2 - 10; x < 140; ++x) {
        for (std::int32_t y = 0; y < kHeight; ++y) ASSERT_EQ(doc.Ink(x, y), 0) << x << "," << y;
      }
    }
  }
}

TEST(BrushStroke, OnlyColourMixingTypesAreRefusedOnOneBit) {
  for (std::int32_t type = 0; type <= 17; ++type) {
    const bool mixing = type == 2 || type == 5 || type == 14 || type == 15 || type == 16;
    EXPECT_EQ(IsBrushTypeAllowed(type, 1), !mixing) << type;
    EXPECT_TRUE(IsBrushTypeAllowed(type, 8));
    EXPECT_TRUE(IsBrushTypeAllowed(type, 32));
  }
}

TEST(BrushStroke, HardCircleIsAnAliasedDiscOfSpans) {
  CImageTile8 plane;
  plane.Resize(40, 40);
  ASSERT_TRUE(HardCircle8(plane, 20, 20, 12, 255, 255, true));
  for (std::int32_t y = 0; y < 40; ++y) {
    for (std::int32_t x = 0; x < 40; ++x) {
      const std::int32_t v = plane.GetPixel(x, y);
      EXPECT_TRUE(v == 0 || v == 255);
      const double dy = y - 20;
      if (dy * dy >= 144) {
        EXPECT_EQ(v, 0);
        continue;
      }
      const double w = std::sqrt(144 - dy * dy);
      const bool inside = x >= static_cast<int>(20 - w) && x <= static_cast<int>(20 + w);
      EXPECT_EQ(v, inside ? 255 : 0) << x << "," << y;
    }
  }
  EXPECT_FALSE(HardCircle8(plane, 20, 20, 0, 255, 255, true));
  EXPECT_FALSE(HardCircle8(plane, -100, 20, 5, 255, 255, true));
}

}  // namespace
}  // namespace zenk
