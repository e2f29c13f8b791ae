#include <gtest/gtest.h>

#include <numbers>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/view/ants_painter.h"
#include "core/view/manga_view.h"
#include "core/view/view_window.h"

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
  EXPECT_DOUBLE_EQ(view.GetInfo()->GetRotation(), 1.5);
  EXPECT_TRUE(view.GetInfo()->IsMirroredX());
  view.GetViewEvent()->ResetRotation(&window);
  EXPECT_FALSE(view.GetInfo()->IsRotatedOrMirrored());
}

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
  painter.SetClip(20, 20, 100, 100);
  CImage32 image(40, 40);
  image.Fill(0);
  painter.DrawToImage(ants, image, 0, 0xFFFFFFFFu, 0xFF000000u, 0, 0);
  EXPECT_TRUE(image.IsTransparent());
}

TEST_F(ViewNavigation, AntsDrawOnTheBackingImageOnly) {
  CMangaSelect& select = *engine.GetActiveSelect();
  select.GetMask().FillRect(150, 100, 50, 40, 255);
  select.GetAnts().Build(select.GetMask());
  system.SetRulerShow(false);
  view.Paint(&window);
  const CImage32 screen = *view.GetScreenImage();
  EXPECT_TRUE(view.GetViewEvent()->DrawAnts(&window, 0, 0, 0, false, false));
  double sx = 0;
  double sy = 0;
  view.CanvasToScreen(150, 120, sx, sy);
  const std::uint32_t ant =
      view.GetBackingImage()->GetPixel(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy));
  EXPECT_TRUE(ant == 0xFFFFFFFFu || ant == 0xFF000000u);
  EXPECT_NE(
      view.GetBackingImage()->GetPixel(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy) + 4),
      ant);
  EXPECT_EQ(view.GetScreenImage()->GetPixel(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy)),
            screen.GetPixel(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy)));
  system.SetSelectPenMode(true);
  EXPECT_FALSE(view.GetViewEvent()->DrawAnts(&window, 0, 0, 0, false, false));
}

}  // namespace
}  // namespace zenk
