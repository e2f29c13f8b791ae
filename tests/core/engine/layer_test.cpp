#include "core/engine/manga_layer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/engine/manga_engine.h"
#include "core/host/host.h"
#include "core/raster/blend/blend_pixel.h"

namespace zenk {
namespace {

TEST(Layer, FreshLayerDefaults) {
  CMangaLayer layer;
  EXPECT_TRUE(layer.Is32bpp());
  EXPECT_EQ(layer.GetWidth(), 1);
  EXPECT_EQ(layer.GetHeight(), 1);
  EXPECT_EQ(layer.GetBlendMode(), 1);
  EXPECT_TRUE(layer.IsVisible());
  EXPECT_EQ(layer.GetAlpha(), 255);
  EXPECT_EQ(layer.GetColor(), 0xFF000000u);
  EXPECT_EQ(layer.GetHalftoneLine(), 60);
  EXPECT_EQ(layer.GetEdgeWidth(), 3);
  EXPECT_EQ(layer.GetEdgeAlpha(), 255);
  EXPECT_EQ(layer.GetId(), 0);
  EXPECT_EQ(layer.GetGroup(), -1);
  EXPECT_EQ(layer.GetParentId(), -1);
  EXPECT_TRUE(layer.IsFolderOpen());
  EXPECT_EQ(layer.GetHistogram(), std::vector<std::uint32_t>(256, 0u));
}

// A refresh after an edit screens the tiles that hold grey and drops the ink of those that hold none,
// whatever it held; a mid grey screens to about half ink, and no grey to none.
TEST(Layer, RefreshScreensHalftoneTilesAndDropsTilesWithoutGrey) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(300, 200, LayerKind::Bit8);
  CMangaLayer& layer = *engine.GetLayerAt(0);
  layer.SetHalftone(1, 60, true);
  layer.GetTile8().FillRect(0, 0, 100, 100, 128);
  layer.GetTile1().SetPixel(200, 150, 1);  // stale ink where there is no grey
  layer.RefreshRect(0, 0, 300, 200);
  const CImageTile1& bits = layer.GetTile1();
  EXPECT_TRUE(bits.TileExists(0, 0));
  EXPECT_FALSE(bits.TileExists(1, 1));
  EXPECT_EQ(bits.CountTiles(), 1);
  std::int32_t inked = 0;
  for (std::int32_t y = 0; y < 100; ++y) {
    for (std::int32_t x = 0; x < 100; ++x) inked += bits.GetPixel(x, y) != 0 ? 1 : 0;
  }
  EXPECT_GT(inked, 3000);
  EXPECT_LT(inked, 7000);
  for (std::int32_t y = 0; y < 128; ++y) EXPECT_EQ(bits.GetPixel(110, y), 0) << y;
}

TEST(Layer, BlendModeTables) {
  // mode, alpha-union op, alpha-kept op
  const std::int32_t table[][3] = {{0, 28, 6},   {1, 28, 6},   {2, 29, 8},  {3, 30, 7},  {4, 33, 11},
                                   {5, 31, 9},   {6, 32, 10},  {7, 34, 12}, {8, 35, 13}, {9, 36, 14},
                                   {10, 37, 15}, {11, 38, 16}, {12, 28, 6}, {-1, 28, 6}};
  CMangaLayer layer;
  for (const auto& row : table) {
    layer.SetBlendMode(row[0]);
    EXPECT_EQ(layer.GetBlendOp(), row[1]) << row[0];
    EXPECT_EQ(layer.GetBlendOpAlpha(), row[2]) << row[0];
  }
}

TEST(Layer, ClipBaseAndSmallRules) {
  CMangaLayer layer;
  layer.SetKind(LayerKind::Folder);
  layer.SetBlendMode(0);
  layer.SetClipping(true);
  EXPECT_TRUE(layer.IsClipBase());
  layer.SetKind(LayerKind::Bit32);
  layer.SetClipping(false);
  layer.SetMasking(true);
  EXPECT_FALSE(layer.IsClipBase());
  EXPECT_FALSE(layer.HasMovableContent());  // 32-bit without tiles
  layer.SetKind(LayerKind::Folder);
  EXPECT_TRUE(layer.HasMovableContent());
}

TEST(Layer, WorkerSlotsMapOutOfRangeSlots) {
  CMangaLayer layer;
  EXPECT_EQ(layer.GetFolderBuffer(-1), layer.GetFolderBuffer(0));
  EXPECT_NE(layer.GetFolderBuffer(11), layer.GetFolderBuffer(0));
  EXPECT_EQ(layer.GetFolderBuffer(12), nullptr);
  EXPECT_EQ(layer.GetClipBuffer(12), nullptr);
  layer.SetFolderBufferDirty(true, 12);
  EXPECT_TRUE(layer.IsFolderBufferDirty(0));
}

class CShiftHeld final : public CHostKeys {
 public:
  bool IsKeyDown(VirtualKey key) const override { return key == VirtualKey::Shift; }
};

TEST(Layer, ShiftKeepsAPendingMoveOnOneAxis) {
  CShiftHeld keys;
  InstallHost(&keys, nullptr, nullptr, nullptr, nullptr);
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(50, 50, LayerKind::Bit32);
  engine.RecordModifierKeys();
  InstallHost(nullptr, nullptr, nullptr, nullptr, nullptr);
  CMangaLayer& layer = *engine.GetLayerAt(0);
  layer.SetMoveDelta(5, -3);
  EXPECT_EQ(layer.GetMoveDx(), 5);
  EXPECT_EQ(layer.GetMoveDy(), 0);
  layer.SetMoveDelta(4, 4);
  EXPECT_EQ(layer.GetMoveDx(), 4);
  EXPECT_EQ(layer.GetMoveDy(), 4);
}

TEST(Layer, FitPlaneGrowsTheLeftEdgeByWholeTiles) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(1000, 800, LayerKind::Bit32);
  CMangaLayer& layer = *engine.GetLayerAt(0);
  layer.GetTile32().FillRect(10, 20, 100, 50, 0xFF336699u);
  layer.FitPlane(-30, 0);
  EXPECT_EQ(layer.GetOffsetX(), -128);
  EXPECT_EQ(layer.GetOffsetY(), 0);
  EXPECT_EQ(layer.GetWidth(), 1128);
  EXPECT_EQ(layer.GetHeight(), 800);
  EXPECT_EQ(layer.GetTile32().GetPixel(108, 20), 0xFF336699u);  // document x -20
  EXPECT_EQ(layer.GetTile32().GetPixel(107, 20), 0u);
  // Moved back, the content fits the document again and the plane shrinks to it.
  layer.FitPlane(30, 0);
  EXPECT_EQ(layer.GetOffsetX(), 0);
  EXPECT_EQ(layer.GetWidth(), 1000);
  EXPECT_EQ(layer.GetTile32().GetPaintedBounds(), NRECT(10, 20, 100, 50));
}

TEST(Layer, FitPlaneEdgeCases) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(300, 200, LayerKind::Bit1);
  CMangaLayer& layer = *engine.GetLayerAt(0);
  // An empty layer at an offset returns to exactly the document.
  layer.SetOffset(-128, -128);
  layer.FitPlane(0, 0);
  EXPECT_EQ(layer.GetOffsetX(), 0);
  EXPECT_EQ(layer.GetWidth(), 300);
  // Content at document x -1 lands at plane x 127 of a plane at -128.
  layer.GetTile1().SetPixel(0, 5, 1);
  layer.FitPlane(-1, 0);
  EXPECT_EQ(layer.GetOffsetX(), -128);
  EXPECT_EQ(layer.GetTile1().GetPixel(127, 5), 1);
  // Content pushed past the right edge widens the plane, never narrower than the document.
  layer.FitPlane(400, 0);
  EXPECT_GE(layer.GetWidth() + layer.GetOffsetX(), 300 + 0);
  EXPECT_EQ(layer.GetTile1().GetPixel(399 - layer.GetOffsetX(), 5), 1);
}

TEST(Layer, ScaleExactOrInsideThePlane) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(400, 300, LayerKind::Bit32);
  CMangaLayer& layer = *engine.GetLayerAt(0);
  layer.GetTile32().FillRect(100, 100, 100, 60, 0xFF808080u);
  layer.Scale(0.5, 0.5, false, {});
  EXPECT_EQ(layer.GetWidth(), 400);  // the plane keeps its size
  EXPECT_EQ(layer.GetTile32().GetPaintedBounds(), NRECT(50, 50, 50, 30));
  CMangaLayer& line = *engine.AddLayer1(nullptr, false);
  line.GetTile1().FillRect(0, 0, 40, 40, 1);
  line.SetOffset(-128, 0);
  line.Scale(0.5, 0.5, true, {});
  EXPECT_EQ(line.GetWidth(), 200);
  EXPECT_EQ(line.GetHeight(), 150);
  EXPECT_EQ(line.GetOffsetX(), -64);
  EXPECT_EQ(line.GetTile1().GetPixel(19, 19), 1);
  EXPECT_EQ(line.GetTile1().GetPixel(20, 20), 0);
  CMangaLayer& odd = *engine.AddLayer8(nullptr, false);
  odd.ResizePlanes(5, 5);
  odd.Scale(0.5, 0.5, true, {});
  EXPECT_EQ(odd.GetWidth(), 3);  // 2.5 rounds away from zero
}

TEST(Layer, HistogramOfAGreyLayerCountsEveryPixel) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(100, 100, LayerKind::Bit8);
  CMangaLayer& layer = *engine.GetLayerAt(0);
  for (int i = 0; i < 10; ++i) layer.GetTile8().SetPixel(i * 7, i * 3, 200);
  layer.MarkChanged();
  layer.UpdateHistogram();
  EXPECT_FALSE(layer.IsChanged());
  EXPECT_EQ(layer.GetHistogram()[0], 9990u);
  EXPECT_EQ(layer.GetHistogram()[200], 10u);
}

TEST(Layer, HalftoneDotsStayOnTheDocumentWhenThePlaneOriginMoves) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(300, 200, LayerKind::Bit8);
  CMangaLayer& layer = *engine.GetLayerAt(0);
  layer.SetHalftone(1, 60, true);
  layer.GetTile8().FillRect(0, 0, 300, 200, 100);
  layer.RefreshAll();
  std::vector<std::uint8_t> before;
  for (std::int32_t y = 0; y < 60; ++y) {
    for (std::int32_t x = 0; x < 200; ++x) before.push_back(layer.GetTile1().GetPixel(x, y));
  }
  ASSERT_NE(std::count(before.begin(), before.end(), 1), 0);
  ASSERT_NE(std::count(before.begin(), before.end(), 0), 0);
  // The plane grows a tile to the left, as a move off the edge makes it: same pixels, offset -128.
  CImageTile8 grey;
  grey.CopyFrom(layer.GetTile8());
  layer.ResizePlanes(428, 200);
  layer.GetTile8().CopyPlane(128, 0, grey);
  layer.SetOffset(-128, 0);
  layer.ReapplyHalftone();
  layer.RefreshAll();
  std::size_t k = 0;
  for (std::int32_t y = 0; y < 60; ++y) {
    for (std::int32_t x = 0; x < 200; ++x)
      ASSERT_EQ(layer.GetTile1().GetPixel(x + 128, y), before[k++]) << x << "," << y;
  }
  // The compositor draws the screen, not the grey values.
  TMangaMergeOption option;
  option.backColor = 0;
  CImage32 row(300, 1);
  engine.GetRaster().Compose(row, option, 0, 0);
  for (std::int32_t x = 0; x < 200; ++x) EXPECT_EQ(row.GetPixel(x, 0) >> 24, before[x] ? 255u : 0u) << x;
}

TEST(Layer, ThumbnailsFitTheAspectAndAverageTheArea) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(200, 100, LayerKind::Bit32);
  CMangaLayer& layer = *engine.GetLayerAt(0);
  layer.ResizeThumbnail();
  EXPECT_EQ(layer.GetThumbnail32().GetWidth(), 36);
  EXPECT_EQ(layer.GetThumbnail32().GetHeight(), 18);
  layer.GetTile32().FillRect(0, 0, 100, 100, 0xFF204080u);  // the left half
  layer.RefreshAll();
  EXPECT_EQ(layer.GetThumbnail32().GetPixel(2, 9), 0xFF204080u);
  EXPECT_EQ(layer.GetThumbnail32().GetPixel(33, 9), 0u);
  CMangaLayer& tall = *engine.AddLayer1(nullptr, false);
  tall.ResizePlanes(100, 200);
  tall.ResizeThumbnail();
  EXPECT_EQ(tall.GetThumbnail8().GetWidth(), 18);
  tall.GetTile1().FillRect(0, 0, 100, 200, 1);
  tall.RefreshAll();
  EXPECT_EQ(tall.GetThumbnail8().GetPixel(9, 20), 255);
}

// A grey square: its rim has a transparent neighbour (strength 255), its inside none (strength 0). Grey
// has no hue, so it is only darkened: the strong edge ("wcEdge2") blends black at t / 3, and a width of 2
// spreads the rim one pixel inwards at weight 128.
TEST(Layer, WatercolourEdgeDarkensTheRimOfAGreySquare) {
  const auto darkened = [](std::uint32_t t) {
    std::uint32_t p = 0xFF808080u;
    BlendNormal32(p, 0xFF000000u, t / 3);
    return p;
  };
  struct TCase {
    std::int32_t width;
    std::uint32_t rim, inner, middle;
  };
  const TCase cases[] = {
      {1, darkened(255), 0xFF808080u, 0xFF808080u},
      {2, darkened(255), darkened(128), 0xFF808080u},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.width);
    CMangaEngine engine(nullptr, nullptr);
    engine.NewCanvas(64, 64, LayerKind::Bit32);
    CMangaLayer& layer = *engine.GetLayerAt(0);
    layer.GetTile32().FillRect(10, 10, 10, 10, 0xFF808080u);
    layer.SetEdgeEffect(2);
    layer.GetProp().edgeWidth = c.width;
    layer.RefreshAll();
    const CImageTile32& effect = layer.GetEdgeEffectPlane();
    EXPECT_EQ(effect.GetPixel(10, 15), c.rim);
    EXPECT_EQ(effect.GetPixel(15, 19), c.rim);
    EXPECT_EQ(effect.GetPixel(11, 15), c.inner);
    EXPECT_EQ(effect.GetPixel(14, 15), c.middle);
    EXPECT_EQ(effect.GetPixel(30, 30), 0u);
  }
}

TEST(Layer, WatercolourEdgePaintedInPiecesEqualsAWholeRebuild) {
  for (const std::int32_t width : {1, 3, 10}) {
    SCOPED_TRACE(width);
    CMangaEngine engine(nullptr, nullptr);
    engine.NewCanvas(400, 300, LayerKind::Bit32);
    CMangaLayer& layer = *engine.GetLayerAt(0);
    layer.SetEdgeEffect(1);
    layer.GetProp().edgeWidth = width;
    layer.GetTile32().FillRect(20, 20, 200, 100, 0xFF3060C0u);
    layer.RefreshAll();
    // A stroke that ends just beside a tile border: its edge reaches into the neighbouring tiles.
    const NRECT stroke(250, 60, 6, 70);
    layer.GetTile32().FillRect(stroke.x, stroke.y, stroke.w, stroke.h, 0xC0C03020u);
    layer.RefreshRect(stroke.x, stroke.y, stroke.w, stroke.h);
    CMangaLayer whole;
    whole.CopyWithPlanes(layer, &engine);
    whole.RefreshAll();
    ASSERT_TRUE(whole.GetEdgeEffectPlane().HasAnyTile());
    for (std::int32_t y = 0; y < 300; ++y) {
      for (std::int32_t x = 0; x < 400; ++x) {
        ASSERT_EQ(layer.GetEdgeEffectPlane().GetPixel(x, y), whole.GetEdgeEffectPlane().GetPixel(x, y))
            << x << "," << y;
      }
    }
    // A small update near an edge that lies outside the rectangle: the edge's spread must still reach in.
    const NRECT near(100, 20 + width + 4, 4, 4);  // inside the paint, below its top edge
    layer.UpdateEdgeEffect(&near);
    for (std::int32_t y = 0; y < 80; ++y) {
      for (std::int32_t x = 60; x < 140; ++x) {
        ASSERT_EQ(layer.GetEdgeEffectPlane().GetPixel(x, y), whole.GetEdgeEffectPlane().GetPixel(x, y))
            << "near " << x << "," << y;
      }
    }
    // The compositor shows the effect plane.
    TMangaMergeOption option;
    option.backColor = 0;
    CImage32 row(400, 1);
    engine.GetRaster().Compose(row, option, 20, 0);
    EXPECT_EQ(row.GetPixel(100, 0), layer.GetEdgeEffectPlane().GetPixel(100, 20));
  }
}

TEST(Layer, WatercolourEdgeDarkensTheRimByTheWidthsWeights) {
  struct TCase {
    std::int32_t effect, width, strength, x, grey;
  };
  // A 10 x 10 opaque grey square (128) at (20, 20); row 25 crosses its left edge at x = 20. The rim
  // pixel has mask 255; width 3 spreads it inwards with weights 255, 255, 127; strength 128 halves the
  // mask. Effect 2 lays black over the grey at mask / 3, effect 1 at mask / 10; outside stays clear.
  const TCase cases[] = {
      {2, 3, 255, 20, 85},  {2, 3, 255, 21, 85},  {2, 3, 255, 22, 107}, {2, 3, 255, 23, 128},
      {2, 1, 255, 21, 128}, {2, 3, 128, 21, 107}, {1, 3, 255, 21, 115}, {1, 3, 255, 19, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.effect << " " << c.width << " " << c.strength << " " << c.x);
    CMangaEngine engine(nullptr, nullptr);
    engine.NewCanvas(64, 64, LayerKind::Bit32);
    CMangaLayer& layer = *engine.GetLayerAt(0);
    layer.SetEdgeEffect(c.effect);
    layer.GetProp().edgeWidth = c.width;
    layer.SetEdgeAlpha(c.strength);
    layer.GetTile32().FillRect(20, 20, 10, 10, 0xFF808080u);
    layer.RefreshAll();
    TMangaMergeOption option;
    option.backColor = 0;
    CImage32 row(64, 1);
    engine.GetRaster().Compose(row, option, 25, 0);
    const std::uint32_t p = row.GetPixel(c.x, 0);
    if (c.grey < 0) {
      EXPECT_EQ(p, 0u);
      continue;
    }
    EXPECT_EQ(p >> 24, 255u);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), c.grey, 1);
    EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF);
  }
}

// The document pixels of a layer, whatever its plane's size and offset.
std::vector<std::uint32_t> DocumentPixels(const CMangaEngine& engine, const CMangaLayer& layer) {
  std::vector<std::uint32_t> pixels;
  for (std::int32_t y = 0; y < engine.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < engine.GetWidth(); ++x) {
      pixels.push_back(layer.GetTile32().GetPixel(x - layer.GetOffsetX(), y - layer.GetOffsetY()));
    }
  }
  return pixels;
}

TEST(Layer, TwoHalfTurnsGiveBackTheLayerAndAQuarterTurnIsExact) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(100, 60, LayerKind::Bit32);
  CMangaLayer& layer = *engine.GetLayerAt(0);
  layer.GetTile32().FillRect(10, 10, 20, 10, 0xFF336699u);
  layer.GetTile32().SetPixel(11, 12, 0xFF000000u);
  const auto before = DocumentPixels(engine, layer);
  constexpr double kPi = 3.14159265358979323846;
  layer.Rotate(kPi, true, {});
  EXPECT_NE(DocumentPixels(engine, layer), before);
  EXPECT_TRUE(layer.IsOffsetTileAligned());
  layer.Rotate(kPi, true, {});
  EXPECT_EQ(DocumentPixels(engine, layer), before);
  // A quarter turn keeps every pixel (nearest sampling): the block stands upright, marker and all.
  layer.Rotate(kPi / 2, true, {});
  const NRECT turned = layer.GetTile32().GetPaintedBounds();
  EXPECT_EQ(turned.w, 10);
  EXPECT_EQ(turned.h, 20);
  int marker = 0;
  int block = 0;
  for (std::int32_t y = 0; y < layer.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < layer.GetWidth(); ++x) {
      marker += layer.GetTile32().GetPixel(x, y) == 0xFF000000u ? 1 : 0;
      block += layer.GetTile32().GetPixel(x, y) == 0xFF336699u ? 1 : 0;
    }
  }
  EXPECT_EQ(marker, 1);
  EXPECT_EQ(block, 199);
  // Any other angle resamples, and the content stays on the canvas near its place.
  layer.Rotate(0.3, true, {});
  EXPECT_FALSE(layer.GetTile32().GetPaintedBounds().IsEmpty());
}

TEST(Layer, CopyWithPlanesCopiesPixelsAndIdentity) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(300, 300, LayerKind::Bit8);
  CMangaLayer& source = *engine.GetLayerAt(0);
  source.GetTile8().SetPixel(200, 250, 99);
  source.SetId(7);
  source.SetParentId(3);
  source.SetName(u"tones");
  CMangaLayer copy;
  copy.CopyWithPlanes(source, &engine);
  EXPECT_TRUE(copy.Is8bpp());
  EXPECT_EQ(copy.GetTile8().GetPixel(200, 250), 99);
  EXPECT_EQ(copy.GetId(), 7);
  EXPECT_EQ(copy.GetParentId(), 3);
  EXPECT_EQ(copy.GetName(), u"tones");
  EXPECT_EQ(copy.GetEngine(), &engine);
}

TEST(LayerRotate, LineArtTurnsToTheSameBitsWithAndWithoutInterpolation) {
  CImageTile1 planes[2];
  for (const bool interpolate : {false, true}) {
    CMangaEngine engine(nullptr, nullptr);
    engine.NewCanvas(200, 150, LayerKind::Bit1);
    CMangaLayer& layer = *engine.GetActiveLayer();
    for (std::int32_t y = 30; y < 110; ++y) {
      for (std::int32_t x = 40; x < 160; ++x) layer.GetTile1().SetPixel(x, y, ((x / 7) + (y / 5)) & 1);
    }
    layer.Rotate(0.4, interpolate, {});
    planes[interpolate ? 1 : 0].CopyFrom(layer.GetTile1());
  }
  ASSERT_EQ(planes[0].GetWidth(), planes[1].GetWidth());
  std::int32_t set = 0;
  for (std::int32_t y = 0; y < planes[0].GetHeight(); ++y) {
    for (std::int32_t x = 0; x < planes[0].GetWidth(); ++x) {
      ASSERT_EQ(planes[0].GetPixel(x, y), planes[1].GetPixel(x, y)) << x << ", " << y;
      set += planes[0].GetPixel(x, y);
    }
  }
  EXPECT_GT(set, 4000);
}

}  // namespace
}  // namespace zenk
