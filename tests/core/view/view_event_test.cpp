/*
 * Checks how the view event zooms, turns and flips the view, and how the outline of a selection is
 * drawn as crawling dashes. The navigation tests act through the view event and read the result
 * from the view's info or its coordinate mapping. The painter tests build a CMangaAnts from a mask
 * and draw it on a small image. In the last test the number of segments decides whether DrawAnts
 * sets pixels on the window or presents the backing image.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_system.h"
#include "core/view/ants_painter.h"
#include "core/view/manga_view.h"
#include "core/view/view_window.h"
#include "support/same_image.h"

namespace zenk {
namespace {

class CNullWindow : public IViewWindow {
 public:
  void PresentRect(const CImage32&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   std::int32_t) override {
    ++presents;
  }
  int presents = 0;
};

// The view is given a pointer to the engine and the engine one to the system, so the members are
// declared as system, engine, view: they are destroyed in reverse, users first.
class ViewNavigation : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.NewCanvas(400, 300, LayerKind::Bit8);
    view.SetEngine(&engine);
    view.GetViewEvent()->Resize(200, 160);
  }
  CMangaSystem system;
  CMangaEngine engine{nullptr, &system};
  CMangaView view;
  CNullWindow window;
};

TEST_F(ViewNavigation, ZoomAtThePointerKeepsTheCanvasPointThere) {
  // A turn and a flip make the mapping more than a scale, so a zoom that ignored either would move
  // the point.
  view.GetInfo()->SetRotation(0.6);
  view.GetInfo()->FlipX();
  double before = 0;
  double beforeY = 0;
  view.ScreenToCanvas(50, 40, before, beforeY);
  view.GetViewEvent()->ZoomInAt(&window, 50, 40);
  EXPECT_DOUBLE_EQ(view.GetInfo()->GetZoom(), 1.5);
  double x = 0;
  double y = 0;
  view.ScreenToCanvas(50, 40, x, y);
  EXPECT_NEAR(x, before, 1e-9);
  EXPECT_NEAR(y, beforeY, 1e-9);
  view.GetViewEvent()->ZoomOutAt(&window, 50, 40);
  EXPECT_DOUBLE_EQ(view.GetInfo()->GetZoom(), 1.0);
  EXPECT_GT(window.presents, 0);
}

TEST_F(ViewNavigation, ZoomAboutACentreOffTheCanvasBringsTheNearestEdgeToTheCentre) {
  // The scroll puts the centre past the right edge: x is brought back to 400, the canvas width,
  // while y stays at 150, half the height.
  view.GetInfo()->SetScroll(-1000, 0);
  view.GetViewEvent()->ZoomIn(&window);
  double x = 0;
  double y = 0;
  view.GetCenterOnCanvas(x, y);
  EXPECT_NEAR(x, 400, 1e-9);
  EXPECT_NEAR(y, 150, 1e-9);
}

TEST_F(ViewNavigation, ResetRotationUndoesTurnAndFlip) {
  view.GetViewEvent()->SetRotation(&window, 1.0, false);
  view.GetViewEvent()->RotateBy(&window, 0.5);
  view.GetViewEvent()->FlipHorizontal(&window);
  // 1.0 + 0.5: the flip leaves the angle as it is and is kept as a separate flag.
  EXPECT_DOUBLE_EQ(view.GetInfo()->GetRotation(), 1.5);
  EXPECT_TRUE(view.GetInfo()->IsMirroredX());
  view.GetViewEvent()->ResetRotation(&window);
  EXPECT_FALSE(view.GetInfo()->IsRotatedOrMirrored());
}

// The limit lies between 40 and 50 degrees from the horizontal: 300 is 60 away from it and steep,
// 330 only 30.
TEST(AntsPainter, SteepAnglesAreTheNearVerticalOnes) {
  for (auto [degrees, steep] : {std::pair{50, true}, std::pair{300, true}, std::pair{90, true},
                                std::pair{40, false}, std::pair{150, false}, std::pair{330, false}}) {
    SCOPED_TRACE(degrees);
    EXPECT_EQ(CAntsPainter::IsSteep(degrees * std::numbers::pi / 180), steep);
  }
}

// A 3 x 2 selection in the top-right corner of an 8 x 8 mask.
CMangaAnts CornerOutline() {
  CImageTile8 mask;
  mask.Resize(8, 8);
  mask.FillRect(5, 0, 3, 2, 255);
  CMangaAnts ants;
  ants.Build(mask);
  return ants;
}

TEST(AntsPainter, DashesAreFourPixelsAndCrawlWithThePhase) {
  const CMangaAnts ants = CornerOutline();
  CAntsPainter painter;
  // At zoom 4, canvas column 5 starts at screen x 20 and the 8-pixel mask ends at 32, inside the
  // 40-pixel image.
  painter.SetView(0, 0, 0, 4.0, false);
  CImage32 image(40, 40);
  image.Fill(0);
  painter.DrawToImage(ants, image, 0, 0xFFFFFFFFu, 0xFF000000u, 0, 0);
  // The left edge of the selection is at screen x 20, rows 1..7 below the top edge's corner: white up
  // to row 3, black from row 4.
  for (std::int32_t y = 1; y < 8; ++y) {
    EXPECT_EQ(image.GetPixel(20, y), y < 4 ? 0xFFFFFFFFu : 0xFF000000u) << y;
  }
  image.Fill(0);
  // Phase 1 moves the dashes by one pixel, so row 3, white before, is now black.
  painter.DrawToImage(ants, image, 1, 0xFFFFFFFFu, 0xFF000000u, 0, 0);
  EXPECT_EQ(image.GetPixel(20, 3), 0xFF000000u);
  // The canvas' right border is drawn in the last column of the mask, not beyond it.
  EXPECT_NE(image.GetPixel(31, 2), 0u);
  EXPECT_EQ(image.GetPixel(32, 2), 0u);
}

TEST(AntsPainter, EdgesUnderTheRulersAreNotDrawn) {
  const CMangaAnts ants = CornerOutline();
  CAntsPainter painter;
  painter.SetView(0, 0, 0, 4.0, false);
  // On screen the selection covers x 20 to 32 and y 0 to 8, wholly above the clip's top at 20.
  painter.SetClip(20, 20, 100, 100);
  CImage32 image(40, 40);
  image.Fill(0);
  painter.DrawToImage(ants, image, 0, 0xFFFFFFFFu, 0xFF000000u, 0, 0);
  EXPECT_TRUE(image.IsTransparent());
}

// Keeps the pixels set straight on it and counts the presents.
class CPixelWindow : public IViewWindow {
 public:
  void PresentRect(const CImage32&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   std::int32_t) override {
    ++presents;
  }
  void DrawPixels(const std::vector<TWindowPixel>& set) override {
    pixels.insert(pixels.end(), set.begin(), set.end());
  }
  // The last pixel set at a place wins, as on a real window; 0 means that none was set there.
  std::uint32_t At(std::int32_t x, std::int32_t y) const {
    std::uint32_t color = 0;
    for (const TWindowPixel& p : pixels) {
      if (p.x == x && p.y == y) color = p.color;
    }
    return color;
  }
  std::vector<TWindowPixel> pixels;
  int presents = 0;
};

TEST_F(ViewNavigation, ASmallOutlineIsSetOnTheWindowAndALargeOneGoesThroughTheBackingImage) {
  CMangaSelect& select = *engine.GetActiveSelect();
  system.SetRulerShow(false);
  CPixelWindow pixelWindow;

  // A rectangle has a few hundred edges: they go straight to the window and no image changes.
  select.GetMask().FillRect(150, 100, 50, 40, 255);
  select.GetAnts().Build(select.GetMask());
  view.Paint(&pixelWindow);
  const int presents = pixelWindow.presents;
  EXPECT_TRUE(view.GetViewEvent()->DrawAnts(&pixelWindow, 0, 0, 0, false, false));
  double sx = 0;
  double sy = 0;
  view.CanvasToScreen(150, 120, sx, sy);
  const auto x = static_cast<std::int32_t>(sx);
  const auto y = static_cast<std::int32_t>(sy);
  // The point lies on the rectangle's left edge, which runs from y 100 to 140, so 4 pixels lower
  // is still on it.
  const std::uint32_t ant = pixelWindow.At(x, y);
  EXPECT_TRUE(ant == 0xFFFFFFFFu || ant == 0xFF000000u);
  EXPECT_NE(pixelWindow.At(x, y + 4), ant) << "the dashes change colour every 4 pixels";
  EXPECT_EQ(pixelWindow.presents, presents);
  EXPECT_TRUE(SameImage(*view.GetBackingImage(), *view.GetScreenImage()));

  // A checkerboard of single pixels has four edges a pixel, far more than 19999: they are drawn on the
  // backing image and presented once, the screen image kept clean.
  select.GetMask().FillRect(0, 0, 400, 300, 0);
  // 20000 pixels that touch only at their corners share no edge, which makes 80000 edges.
  for (std::int32_t row = 0; row < 200; ++row) {
    for (std::int32_t col = row & 1; col < 200; col += 2) select.GetMask().SetPixel(col, row, 255);
  }
  select.GetAnts().Build(select.GetMask());
  ASSERT_GT(select.GetAnts().GetSegments().size(), 19999u);
  // Without this, the pixels of the small outline would still be here and hide whether new ones
  // were set.
  pixelWindow.pixels.clear();
  view.Paint(&pixelWindow);
  const CImage32 screen = *view.GetScreenImage();
  const int before = pixelWindow.presents;
  EXPECT_TRUE(view.GetViewEvent()->DrawAnts(&pixelWindow, 0, 0, 0, false, false));
  EXPECT_TRUE(pixelWindow.pixels.empty());
  EXPECT_EQ(pixelWindow.presents, before + 1);
  EXPECT_FALSE(SameImage(*view.GetBackingImage(), screen));
  EXPECT_TRUE(SameImage(*view.GetScreenImage(), screen));

  // DrawAnts reports false in this mode, though the same outline was drawn a moment ago.
  system.SetSelectPenMode(true);
  EXPECT_FALSE(view.GetViewEvent()->DrawAnts(&pixelWindow, 0, 0, 0, false, false));
}

}  // namespace
}  // namespace zenk
