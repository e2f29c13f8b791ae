/*
 * Checks the image and frame items a layer carries above its pixels: their geometry, hit testing,
 * drawing into the overlay plane, and survival through layer and canvas operations. The fixture
 * tests work on a bare CMangaLayerOverlay, while the LayerOverlay tests go through a CMangaEngine.
 * Items are appended with index -1, and the last argument of AddImage and AddFrame is true where
 * the test goes on to read the plane. Positions are document pixels and an image's x and y are its
 * centre.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/engine/layer_overlay.h"
#include "core/engine/manga_engine.h"

namespace zenk {
namespace {

CImage32 Solid(std::int32_t w, std::int32_t h, std::uint32_t color) {
  CImage32 image(w, h);
  image.Fill(color);
  return image;
}

// Sets only the placement of an image, with the angle in radians; colour and frame fields keep
// their defaults.
CMangaLayerOverlayProp Placed(double x, double y, double sx, double sy, double angle) {
  CMangaLayerOverlayProp p;
  p.x = x;
  p.y = y;
  p.scaleX = sx;
  p.scaleY = sy;
  p.angle = angle;
  return p;
}

// GoogleTest builds a new fixture for each test, so each starts with an empty 400 x 300 overlay.
class Overlay : public ::testing::Test {
 protected:
  void SetUp() override { overlay.Resize(400, 300); }
  CMangaLayerOverlay overlay;
};

TEST_F(Overlay, ANewItemHasTheDefaults) {
  const CMangaLayerOverlayData item;
  EXPECT_TRUE(item.IsImage());
  const CMangaLayerOverlayProp& p = item.GetProp();
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.scaleX, 1.0);
  EXPECT_EQ(p.angle, 0);
  EXPECT_EQ(p.x1, 100.0);
  EXPECT_EQ(p.y1, 100.0);
  EXPECT_EQ(p.color, 0xFF000000u);
  EXPECT_EQ(p.frameWidth, 1);
}

TEST_F(Overlay, CornersFollowScaleAndRotation) {
  CMangaLayerOverlayData* item =
      overlay.AddImage(-1, Solid(100, 50, 0xFF000000u), Placed(200, 100, 2, 2, 0), false);
  CVector2d c[4];
  item->GetCorners(c);
  // Scaled by 2, the image is 200 x 100 about (200, 100), so x runs 100..300 and y 50..150. The
  // corners go clockwise on screen from the top left.
  const double expected[4][2] = {{100, 50}, {300, 50}, {300, 150}, {100, 150}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(c[i].x, expected[i][0]) << i;
    EXPECT_DOUBLE_EQ(c[i].y, expected[i][1]) << i;
  }
  EXPECT_DOUBLE_EQ(item->GetCentroid().x, 200);
  // A quarter turn puts the first corner at (hh x 2, -hw x 2) turned: (50, -100) + centre.
  item->GetProp() = Placed(200, 100, 2, 2, std::numbers::pi / 2);
  item->GetCorners(c);
  // The cosine of a rounded pi / 2 is not exactly zero, hence the tolerance.
  EXPECT_NEAR(c[0].x, 250, 1e-9);
  EXPECT_NEAR(c[0].y, 0, 1e-9);
}

TEST_F(Overlay, PixelUnderAPointUndoesTheTurnBeforeTheScale) {
  // 20 x 10 image: left half red, right half blue; scaled 3 x 1 and turned a quarter: its long side
  // runs down. Document point (100, 100 + 15) lies 15 below the centre, which is 5 image pixels to the
  // right of the image centre (blue); the wrong order of the inverse would read 15 / 1 to the right, outside.
  CImage32 image(20, 10);
  image.Fill(0xFFFF0000u);
  image.FillRect(10, 0, 10, 10, 0xFF0000FFu);
  CMangaLayerOverlayData* item =
      overlay.AddImage(-1, image, Placed(100, 100, 3, 1, std::numbers::pi / 2), false);
  EXPECT_EQ(item->GetPixelAt(100, 115), 0xFF0000FFu);
  // The mirrored point: 15 above the centre turns back to -15 along the long side, and -15 / 3 =
  // -5 lands in the red half.
  EXPECT_EQ(item->GetPixelAt(100, 85), 0xFFFF0000u);
  // A zero scale has no inverse, so the lookup must give a transparent pixel instead of dividing
  // by it.
  item->GetProp() = Placed(100, 100, 0, 1, 0);
  EXPECT_EQ(item->GetPixelAt(100, 100), 0u);
}

TEST_F(Overlay, RoundFrameOrdersAndRoundsHalfAway) {
  CMangaLayerOverlayProp p;
  p.x0 = 10.6;
  p.y0 = 20.5;
  p.x1 = 3.2;
  p.y1 = 5.4;
  CMangaLayerOverlayData* item = overlay.AddFrame(-1, p, true, false);
  item->RoundFrame();
  EXPECT_EQ(item->GetProp().x0, 3);
  EXPECT_EQ(item->GetProp().y0, 5);
  EXPECT_EQ(item->GetProp().x1, 11);
  EXPECT_EQ(item->GetProp().y1, 21);
}

TEST_F(Overlay, HitTestFindsTheTopmostAndBottomPointTheLowest) {
  // The squares cover x 75..125 and 95..145, so x = 110 hits both and the later item wins, while x
  // = 80 hits just the first.
  overlay.AddImage(-1, Solid(50, 50, 0xFF000000u), Placed(100, 100, 1, 1, 0), false);
  overlay.AddImage(-1, Solid(50, 50, 0xFF000000u), Placed(120, 100, 1, 1, 0), false);
  // A start value that no result uses shows that the index is written, also on a miss, where it
  // becomes -1.
  std::int32_t index = -5;
  EXPECT_TRUE(overlay.HitTest(110, 100, index));
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(overlay.HitTest(80, 100, index));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(overlay.HitTest(300, 250, index));
  EXPECT_EQ(index, -1);
  CMangaLayerOverlayProp hexagon;
  hexagon.points = {{0, 10}, {10, 0}, {20, 0}, {30, 10}, {20, 40}, {10, 20}};
  CMangaLayerOverlayData* polygon = overlay.AddFrame(-1, hexagon, false, false);
  EXPECT_EQ(polygon->GetBottomPoint().y, 40);
  EXPECT_EQ(polygon->GetBottomPoint().x, 20);
}

// Once the list is full, a further add returns null and leaves the count as it was.
TEST_F(Overlay, ListHoldsAtMost1024Items) {
  for (int i = 0; i < CMangaLayerOverlay::kMaxItems; ++i) {
    ASSERT_NE(overlay.AddFrame(-1, CMangaLayerOverlayProp(), true, false), nullptr);
  }
  EXPECT_EQ(overlay.AddFrame(-1, CMangaLayerOverlayProp(), true, false), nullptr);
  EXPECT_EQ(overlay.GetItems().GetCount(), CMangaLayerOverlay::kMaxItems);
}

TEST_F(Overlay, ScaleRoundsThePlaneHalfAway) {
  overlay.Resize(1001, 1001);
  // 1001 x 0.5 = 500.5, which rounds up to 501.
  overlay.Scale(0.5, 0.5);
  EXPECT_EQ(overlay.GetImage().GetWidth(), 501);
  EXPECT_EQ(overlay.GetImage().GetHeight(), 501);
}

TEST_F(Overlay, UnscaledImagesAreBlittedAtTheFlooredCentre) {
  // The centre floors to (50, 40). Taking off half the size, 5 and 3, gives columns 45..54 and
  // rows 37..42; rounding 50.7 to 51 would start at column 46. The probes test two opposite
  // corners and the pixels just outside.
  overlay.AddImage(-1, Solid(10, 6, 0xFF123456u), Placed(50.7, 40.2, 1, 1, 0), true);
  const CImageTile32& plane = overlay.GetImage();
  EXPECT_EQ(plane.GetPixel(45, 37), 0xFF123456u);
  EXPECT_EQ(plane.GetPixel(54, 42), 0xFF123456u);
  EXPECT_EQ(plane.GetPixel(44, 37), 0u);
  EXPECT_EQ(plane.GetPixel(55, 42), 0u);
  EXPECT_EQ(plane.GetPixel(45, 43), 0u);
}

TEST_F(Overlay, ScaledImagesDrawFromTheLevelOfTheirScale) {
  struct Case {
    double scale;
    std::int32_t level;
    double levelScale;
  };
  for (const Case& c :
       {Case{1.0, 0, 1.0}, Case{0.3, 1, 0.5}, Case{0.01, 6, 1.0 / 64}, Case{0.001, 7, 1.0 / 128}}) {
    double levelScale = 0;
    EXPECT_EQ(SelectOverlayLevel(c.scale, levelScale), c.level) << c.scale;
    EXPECT_EQ(levelScale, c.levelScale) << c.scale;
  }
  // Doubled, the 10 x 6 image covers 20 x 12 about its centre.
  overlay.AddImage(-1, Solid(10, 6, 0xFF00FF00u), Placed(100, 100, 2, 2, 0), true);
  const CImageTile32& plane = overlay.GetImage();
  // The image covers columns 90..109 and rows 94..105. The probes stay clear of the border, where
  // resampling could blend, and outside only the alpha matters.
  EXPECT_EQ(plane.GetPixel(91, 95), 0xFF00FF00u);
  EXPECT_EQ(plane.GetPixel(108, 104), 0xFF00FF00u);
  EXPECT_EQ(plane.GetPixel(88, 100) >> 24, 0u);
  EXPECT_EQ(plane.GetPixel(100, 108) >> 24, 0u);
}

TEST_F(Overlay, ARectangleFrameIsABandInsideItsOutline) {
  CMangaLayerOverlayProp p;
  p.x0 = 20;
  p.y0 = 30;
  p.x1 = 120;
  p.y1 = 90;
  // The band grows inwards from the outline, so the top one takes rows 30..33 and the bottom one
  // rows 86..89.
  p.frameWidth = 4;
  p.color = 0xFFFF0000u;
  overlay.AddFrame(-1, p, true, true);
  const CImageTile32& plane = overlay.GetImage();
  // Rows and columns 20..23 and 116..119 belong to the band; the middle and the outside do not.
  EXPECT_EQ(plane.GetPixel(21, 60), 0xFFFF0000u);
  EXPECT_EQ(plane.GetPixel(118, 60), 0xFFFF0000u);
  EXPECT_EQ(plane.GetPixel(70, 31), 0xFFFF0000u);
  EXPECT_EQ(plane.GetPixel(70, 60) >> 24, 0u);
  EXPECT_EQ(plane.GetPixel(18, 60) >> 24, 0u);
  EXPECT_EQ(plane.GetPixel(70, 92) >> 24, 0u);
  EXPECT_TRUE(overlay.HasFrames());
}

TEST_F(Overlay, CopyKeepsEveryItemAndTheComposedPlane) {
  // The image is added without a redraw; the redraw requested with the frame draws both items, so
  // the plane to copy holds the image too.
  overlay.AddImage(-1, Solid(10, 6, 0xFF123456u), Placed(50, 40, 1, 1, 0), false);
  overlay.AddFrame(-1, CMangaLayerOverlayProp(), true, true);
  CMangaLayerOverlay copy;
  copy.CopyFrom(overlay);
  ASSERT_EQ(copy.GetItems().GetCount(), 2);
  EXPECT_TRUE(copy.GetItems().GetItem(1)->IsFrameRect());
  EXPECT_EQ(copy.GetImage().GetWidth(), 400);
  EXPECT_EQ(copy.GetImage().GetPixel(47, 38), 0xFF123456u);
  EXPECT_EQ(copy.GetItems().GetActiveIndex(), 1);
}

// The items lie in document pixels: whatever a layer goes through, their plane is the document's.
TEST(LayerOverlay, ThePlaneKeepsTheDocumentSizeThroughLayerOperations) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(300, 200, LayerKind::Bit8);
  CMangaLayer& layer = *engine.GetActiveLayer();
  layer.GetOverlay().AddImage(-1, Solid(20, 20, 0xFF0000FFu), Placed(150, 100, 1, 1, 0), true);
  // The engine is captured by reference, so its size is read at each call; the quarter turn of the
  // canvas swaps width and height.
  const auto planeIsDocument = [&](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(layer.GetOverlay().GetImage().GetWidth(), engine.GetWidth());
    EXPECT_EQ(layer.GetOverlay().GetImage().GetHeight(), engine.GetHeight());
  };
  layer.Rotate(0.3, true, {});
  planeIsDocument("rotate");
  // Scaling also moves the item's centre, from (150, 100) to (75, 50), where the pixel is looked
  // up after the canvas turn.
  layer.Scale(0.5, 0.5, false, {});
  planeIsDocument("scale");
  engine.RotateCanvas(CanvasTurn::Right);
  planeIsDocument("canvas turn");
  // The item does not turn with the canvas: its pixels are where its centre is.
  EXPECT_EQ(layer.GetOverlay().GetImage().GetPixel(75, 50), 0xFF0000FFu);
  CMangaLayer* copy = engine.DuplicateLayer(nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetOverlay().GetItems().GetCount(), 1);
}

TEST(LayerOverlay, MergingDownKeepsTheUpperLayersItems) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(100, 80, LayerKind::Bit32);
  CMangaLayer* upper = engine.AddLayer1(nullptr, false);
  // Just the upper layer gets an item, so the one found after the merge must have come from it.
  upper->GetOverlay().AddFrame(-1, CMangaLayerOverlayProp(), true, true);
  ASSERT_TRUE(engine.CanMergeDown());
  engine.MergeDown(engine.GetActiveIndex());
  ASSERT_EQ(engine.GetLayers().GetCount(), 1);
  EXPECT_EQ(engine.GetLayerAt(0)->GetOverlay().GetItems().GetCount(), 1);
}

TEST(LayerOverlay, TheCompositorDrawsItemsAtTheDocumentOrigin) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(100, 80, LayerKind::Bit32);
  // With the checkerboard off, the default option leaves plain white wherever nothing is drawn.
  engine.SetCheckerBG(false);
  CMangaLayer& layer = *engine.GetActiveLayer();
  layer.GetOverlay().AddImage(-1, Solid(10, 10, 0xFFFF0000u), Placed(50, 40, 1, 1, 0), true);
  // Moving the layer's plane must not carry the item along: it still covers columns 45..54, so
  // (50, 40) is red and (30, 40) is background.
  layer.FitPlane(-300, 0);
  CImage32 merged(100, 80);
  TMangaMergeOption option;
  engine.GetRaster().MergeToImage32(merged, option, {});
  EXPECT_EQ(merged.GetPixel(50, 40), 0xFFFF0000u);
  EXPECT_EQ(merged.GetPixel(30, 40), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace zenk
