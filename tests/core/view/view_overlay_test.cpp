/*
 * Draws the view's handles, guide lines, button bar and alignment guides, then checks single
 * pixels against colours worked out by hand. Most tests call one painter of the view's aux object
 * on a separate grey or white image, so nothing else can colour the pixels they read. The last two
 * call Paint instead, because they check what a full repaint writes back to the alignment settings
 * or leaves on the screen image. In both cases a canvas point is first mapped through the view to
 * find the pixel to read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/engine/manga_align.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/engine/tool/tool_state.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

// Channel c of `color` blended at `alpha` over channel value `under`.
int Over(std::uint32_t color, int shift, int alpha, int under) {
  const int c = static_cast<int>((color >> shift) & 0xFF);
  // The division truncates: black at alpha 128 over 0x70 (112) gives 112 * 127 / 255 = 55, and
  // white gives 183.
  return (c * alpha + under * (255 - alpha)) / 255;
}

// Compares the three colour channels and ignores the alpha byte. The default tolerance of 2
// absorbs different rounding in the blend under test.
void ExpectNearColor(std::uint32_t actual, int r, int g, int b, int tolerance = 2) {
  EXPECT_NEAR(static_cast<int>((actual >> 16) & 0xFF), r, tolerance);
  EXPECT_NEAR(static_cast<int>((actual >> 8) & 0xFF), g, tolerance);
  EXPECT_NEAR(static_cast<int>(actual & 0xFF), b, tolerance);
}

// A white 400 x 300 page in a 400 x 300 window at 100 %, painters drawn on a grey image.
class Overlays : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.NewCanvas(400, 300, LayerKind::Bit32);
    // Checker, rulers and grid are all off, so in the tests that call Paint a pixel that is not
    // white comes from a guide.
    engine.SetCheckerBG(false);
    system.SetRulerShow(false);
    system.GetGrid().SetVisible(false);
    view.SetEngine(&engine);
    view.SetToolState(&tool);
    view.SetClientSize(400, 300);
    view.CenterCanvas();
    // The image has the size of the window, so screen coordinates from the view index it directly.
    // A test that resizes the window must resize the image too.
    image.Resize(400, 300);
    image.Fill(kGrey);
  }
  // The casts truncate toward zero, which picks the containing pixel only for coordinates that are
  // not negative.
  void Screen(double x, double y, std::int32_t& sx, std::int32_t& sy) {
    double fx = 0;
    double fy = 0;
    view.CanvasToScreen(x, y, fx, fy);
    sx = static_cast<std::int32_t>(fx);
    sy = static_cast<std::int32_t>(fy);
  }
  // A mid grey shows both black and white marks, and an untouched pixel can be told from either.
  static constexpr std::uint32_t kGrey = 0xFF707070u;
  CMangaSystem system;
  CMangaAlign align;
  // The engine is given the addresses of align and system, and the view those of engine and tool.
  // Members are destroyed in reverse order, so each stays declared before whatever points to it.
  CMangaEngine engine{&align, &system};
  TMangaToolState tool;
  CMangaView view;
  CImage32 image;
};

TEST_F(Overlays, AVertexHandleIsABlackSquareWithAWhiteCentreOrTheReverse) {
  std::int32_t sx = 0;
  std::int32_t sy = 0;
  Screen(100, 80, sx, sy);
  for (const bool inverted : {false, true}) {
    SCOPED_TRACE(inverted);
    image.Fill(kGrey);
    view.GetAux()->DrawVertexHandle(image, 100, 80, inverted);
    const std::uint32_t outer = inverted ? 0xFFFFFFFFu : 0xFF000000u;
    const std::uint32_t inner = inverted ? 0xFF000000u : 0xFFFFFFFFu;
    // The handle is not symmetric about its point: it spans -2 to +3, six pixels, around a centre
    // spanning -1 to +2. The probes at -3 and +4 lie just outside it.
    EXPECT_EQ(image.GetPixel(sx - 2, sy - 2), outer);
    EXPECT_EQ(image.GetPixel(sx + 3, sy + 3), outer);
    EXPECT_EQ(image.GetPixel(sx - 1, sy - 1), inner);
    EXPECT_EQ(image.GetPixel(sx + 2, sy + 2), inner);
    EXPECT_EQ(image.GetPixel(sx - 3, sy), kGrey);
    EXPECT_EQ(image.GetPixel(sx + 4, sy), kGrey);
  }
}

TEST_F(Overlays, AFlatGuideLineIsBlackWithWhiteBelowASteepOneWhiteToTheRight) {
  std::int32_t sx = 0;
  std::int32_t sy = 0;
  Screen(100, 80, sx, sy);
  view.GetAux()->DrawGuideLine(image, CVector2d(100, 80), CVector2d(200, 80));
  const std::uint32_t black = image.GetPixel(sx + 50, sy);
  const std::uint32_t white = image.GetPixel(sx + 50, sy + 1);
  ExpectNearColor(black, Over(0, 0, 128, 0x70), Over(0, 0, 128, 0x70), Over(0, 0, 128, 0x70));
  ExpectNearColor(white, Over(0xFFFFFF, 0, 128, 0x70), Over(0xFFFFFF, 0, 128, 0x70),
                  Over(0xFFFFFF, 0, 128, 0x70));
  EXPECT_EQ(image.GetPixel(sx + 50, sy - 1), kGrey);
  image.Fill(kGrey);
  view.GetAux()->DrawGuideLine(image, CVector2d(100, 80), CVector2d(100, 180));
  EXPECT_LT(image.GetPixel(sx, sy + 50) & 0xFF, 0x70u);
  EXPECT_GT(image.GetPixel(sx + 1, sy + 50) & 0xFF, 0x70u);
}

TEST_F(Overlays, SelectedObjectsShowTheirPointsAndOnlyRoundPolygonsTheirLines) {
  CMangaLayer* layer = engine.AddVectorLayer(nullptr, false);
  const auto add = [&](bool round) {
    CMangaVector* object = layer->GetVectors().Insert(layer->GetVectors().GetCount());
    object->SetEngine(&engine);
    object->SetPolygon({{100, 100}, {200, 100}, {150, 200}}, round, 1.0);
    return object;
  };
  add(false);
  layer->GetVectors().SelectOnly(0);
  std::int32_t sx = 0;
  std::int32_t sy = 0;
  Screen(150, 100, sx, sy);
  view.GetAux()->DrawVectorLayerHandles(image, layer);
  EXPECT_EQ(image.GetPixel(sx, sy), kGrey);  // no guide line between the first two points
  Screen(100, 100, sx, sy);
  EXPECT_EQ(image.GetPixel(sx - 2, sy - 2), 0xFF000000u);

  // Only the flag changes and the points stay the same, so a line at (150, 100), halfway along the
  // first edge, can only come from it.
  layer->GetVectors().GetItem(0)->GetProp().round = true;
  image.Fill(kGrey);
  view.GetAux()->DrawVectorLayerHandles(image, layer);
  Screen(150, 100, sx, sy);
  EXPECT_NE(image.GetPixel(sx, sy), kGrey);

  // Two selected: every handle is inverted.
  add(false);
  // Both objects have the same points, so their handles coincide and the probe reads an inverted
  // handle whichever is drawn last.
  layer->GetVectors().SetSelected(0, true);
  layer->GetVectors().SetSelected(1, true);
  ASSERT_EQ(layer->GetVectors().CountSelected(), 2);
  image.Fill(kGrey);
  view.GetAux()->DrawVectorLayerHandles(image, layer);
  Screen(100, 100, sx, sy);
  EXPECT_EQ(image.GetPixel(sx - 2, sy - 2), 0xFFFFFFFFu);
  EXPECT_EQ(image.GetPixel(sx, sy), 0xFF000000u);
}

TEST_F(Overlays, TheButtonBarDimsWhatTheActiveItemCannotDo) {
  CMangaLayer& layer = *engine.GetActiveLayer();
  // Solid black icons make a button's pixel show directly how strongly its icon was blended.
  CImage32 black(30, 30);
  black.Fill(0xFF000000u);
  for (std::int32_t i = 0; i < CMangaViewAux::kIconCount; ++i) view.GetAux()->SetMaterialIcon(i, black);
  CImage32 picture(40, 20);
  picture.Fill(0xFF00FF00u);
  CMangaLayerOverlayProp placed;
  placed.x = 100;
  placed.y = 100;
  layer.GetOverlay().AddImage(-1, picture, placed, false);
  layer.GetOverlay().AddImage(-1, picture, placed, true);
  // Without the object tool nothing is drawn.
  view.GetAux()->DrawMaterialHandles(image, &layer);
  EXPECT_TRUE(image.IsUniformColor(kGrey));

  tool.SelectObject();
  view.GetAux()->DrawMaterialHandles(image, &layer);
  // The bar hangs 5 pixels below the lowest corner, 60 left of the centre, five 30-pixel buttons.
  std::int32_t sx = 0;
  std::int32_t sy = 0;
  // The picture is 40 x 20 and centred on (100, 100), so (100, 110) is the middle of its bottom
  // edge.
  Screen(100, 110, sx, sy);
  const NRECT bar = view.GetAux()->GetButtonBar();
  EXPECT_EQ(bar, NRECT(sx - 60, sy + 5, 150, 30));
  const auto button = [&](int j) { return image.GetPixel(bar.x + 30 * j + 15, bar.y + 15); };
  // The active item is the topmost image: rotate on, raise dimmed, lower on, delete on, properties dimmed.
  const int dimmed = 255 - (255 * 64 + 127) / 255;
  EXPECT_EQ(button(0), 0xFF000000u);
  // Black at alpha 64 over white: (255 * 64 + 127) / 255 is 64, leaving 191 in each channel.
  ExpectNearColor(button(1), dimmed, dimmed, dimmed);
  EXPECT_EQ(button(2), 0xFF000000u);
  EXPECT_EQ(button(3), 0xFF000000u);
  ExpectNearColor(button(4), dimmed, dimmed, dimmed);
}

TEST_F(Overlays, TheComicGuideCentresItsCrossAndMarksTheBleedCorners) {
  // 10 x 10 cm at 600 dpi with 0.3 cm bleed; a 0.5 cm cross (118.1 px) at the canvas centre.
  engine.NewCanvas(2600, 2600, LayerKind::Bit32);
  view.SetClientSize(500, 500);
  view.GetInfo()->SetZoomClamped(0.125);
  view.CenterCanvas();
  image.Resize(500, 500);
  image.Fill(0xFFFFFFFFu);
  view.GetAux()->DrawComicGuide(image);
  double cx = 0;
  double cy = 0;
  view.CanvasToScreen(1300, 1300, cx, cy);
  // Ceil minus one differs from truncation only on whole coordinates: 250.0 gives 249, while 250.4
  // gives 250.
  const std::int32_t x = static_cast<std::int32_t>(std::ceil(cx)) - 1;
  const std::int32_t y = static_cast<std::int32_t>(std::ceil(cy)) - 1;
  const std::uint32_t guide = CMangaViewAux::kGuideColor;
  const auto guideOverWhite = [&](std::uint32_t p) {
    ExpectNearColor(p, Over(guide, 16, 196, 255), Over(guide, 8, 196, 255), Over(guide, 0, 196, 255));
  };
  guideOverWhite(image.GetPixel(x, y - 5));
  guideOverWhite(image.GetPixel(x + 5, y));
  const double px = 600 / 2.54 * 0.125;  // screen pixels per cm
  // A centimetre is 29.5 screen pixels here. The probes 5 pixels out lie within half of the 0.5 cm
  // cross (7.4), and this one, 17 out, lies beyond its full length (14.8).
  EXPECT_EQ(image.GetPixel(x, y - static_cast<std::int32_t>(0.5 * px) - 3), 0xFFFFFFFFu);
  // The top-left bleed corner is 5.3 cm left of and above the centre; its mark runs up from it, two
  // pixels wide, black.
  const double e = 10.6 / 2 * px;
  // The second limit wins: 32.5 pixels against 59.1 for 2 cm. The probe sits halfway along the
  // mark, about 16 pixels above the corner.
  const double L = std::min(2 * px, 0.05 * 5200 * 0.125);
  const std::int32_t mx = static_cast<std::int32_t>(std::ceil(cx - e)) - 1;
  const std::int32_t my = static_cast<std::int32_t>(std::ceil(cy - e - L / 2)) - 1;
  EXPECT_EQ(image.GetPixel(mx, my), 0xFF000000u);
  EXPECT_EQ(image.GetPixel(mx + 1, my), 0xFF000000u);
  EXPECT_EQ(image.GetPixel(mx - 2, my), 0xFFFFFFFFu);
}

TEST_F(Overlays, AVanishingPointOfParallelLinesResetsThePlacement) {
  tool.SelectBrush();
  align.mode = static_cast<std::int32_t>(SnapMode::Vanish);
  align.vanishCount = 4;
  // Two sloped lines of the same slope: they never meet.
  align.vanishPoints = {CVector2d(10, 10), CVector2d(110, 60), CVector2d(10, 110), CVector2d(110, 160)};
  view.Paint(nullptr);
  // Paint changes the alignment settings themselves, so the count has to be set again before the
  // second placement.
  EXPECT_EQ(align.vanishCount, 0);
  // Lines that meet store their crossing in document pixels.
  align.vanishCount = 4;
  // The points pair up as first with second and third with fourth: y = x / 2 and y = 200 - x / 2
  // meet at (200, 100).
  align.vanishPoints = {CVector2d(0, 0), CVector2d(100, 50), CVector2d(0, 200), CVector2d(100, 150)};
  view.Paint(nullptr);
  EXPECT_EQ(align.vanishCount, 4);
  EXPECT_EQ(align.vanishX, 200);
  EXPECT_EQ(align.vanishY, 100);
}

TEST_F(Overlays, CircleGuidesOfASmallDocumentHaveRingsEveryThirtyPixels) {
  tool.SelectBrush();
  align.mode = static_cast<std::int32_t>(SnapMode::Circle);
  align.centreX = 200;
  align.centreY = 150;
  view.Paint(nullptr);
  // Tick 0 of ring r lies on the horizontal through the centre, 30 r to the right.
  const CImage32& screen = *view.GetScreenImage();
  std::int32_t sx = 0;
  std::int32_t sy = 0;
  // 60 is the radius of ring 2, while 45 falls midway between rings 1 and 2 and must stay white.
  Screen(200 + 60, 150, sx, sy);
  EXPECT_NE(screen.GetPixel(sx, sy + 3), 0xFFFFFFFFu);
  Screen(200 + 45, 150, sx, sy);
  EXPECT_EQ(screen.GetPixel(sx, sy + 3), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace zenk
