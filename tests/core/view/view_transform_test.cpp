/*
 * Checks how canvas points map to client pixels and back under scroll, zoom, rotation and
 * mirroring, and what follows from that mapping: scroll bars, visible rectangle and buffer sizes.
 * The fixture joins a system, an engine and a view; tests change the state through the view's info
 * object and read the result from the view. The final test needs no fixture, since it calls a
 * static function that splits a zoom into an image scale and a remainder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

class ViewTransform : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both switches are on before the client size is set, because the buffer test reads the
    // resulting sizes straight after this setup.
    system.SetFastScroll(true);
    system.SetScrollCache(true);
    engine.Reset(1000, 800);
    view.SetEngine(&engine);
    view.SetClientSize(800, 600);
  }
  // Declaration order matters: the engine's initialiser takes the address of the system, and
  // destruction runs in reverse, so the view goes before the engine it points to.
  CMangaSystem system;
  CMangaEngine engine{nullptr, &system};
  CMangaView view;
};

TEST_F(ViewTransform, CentredCanvasAtOneToOne) {
  double sx = 0;
  double sy = 0;
  // With no scroll the canvas centre (500, 400) lands on the client centre (400, 300), so the
  // corner lands at 400 - 500 = -100 and 300 - 400 = -100.
  view.CanvasToScreen(500, 400, sx, sy);
  EXPECT_DOUBLE_EQ(sx, 400);
  EXPECT_DOUBLE_EQ(sy, 300);
  view.CanvasToScreen(0, 0, sx, sy);
  EXPECT_DOUBLE_EQ(sx, -100);
  EXPECT_DOUBLE_EQ(sy, -100);
}

TEST_F(ViewTransform, ScreenToCanvasUndoesCanvasToScreenAtEveryRotationAndMirror) {
  view.GetInfo()->SetZoomClamped(1.5);
  view.GetInfo()->SetScroll(37, -12);
  for (bool mirrored : {false, true}) {
    // One flip is enough: the view starts unmirrored, and the second pass keeps the flip for all
    // sixteen angles.
    if (mirrored) view.GetInfo()->FlipX();
    for (double degrees = 0; degrees < 360; degrees += 22.5) {
      SCOPED_TRACE(degrees);
      view.GetInfo()->SetRotation(degrees * std::numbers::pi / 180);
      double sx = 0;
      double sy = 0;
      double x = 0;
      double y = 0;
      view.CanvasToScreen(123.25, 456.5, sx, sy);
      view.ScreenToCanvas(sx, sy, x, y);
      EXPECT_NEAR(x, 123.25, 1e-9);
      EXPECT_NEAR(y, 456.5, 1e-9);
    }
  }
}

TEST_F(ViewTransform, RotationAndMirrorKeepTheCanvasPointAtTheClientCentre) {
  // Without a scroll the centre would be the canvas centre at any angle; the offset makes the
  // check depend on how rotation and mirroring treat the scroll.
  view.GetInfo()->SetScroll(80, 40);
  double cx = 0;
  double cy = 0;
  view.GetCenterOnCanvas(cx, cy);
  view.GetInfo()->SetRotation(1.1);
  view.GetInfo()->FlipX();
  double x = 0;
  double y = 0;
  view.GetCenterOnCanvas(x, y);
  EXPECT_NEAR(x, cx, 1e-9);
  EXPECT_NEAR(y, cy, 1e-9);
}

TEST_F(ViewTransform, PlacedPointShowsUnderThePointerRotatedAndMirrored) {
  view.GetInfo()->SetZoomClamped(2);
  view.GetInfo()->SetRotation(0.7);
  view.GetInfo()->FlipX();
  // Placing comes last because it has to solve the scroll for the zoom, angle and mirror in force.
  // The target (650, 120) is off centre, so a wrong angle or mirror would shift it.
  view.ScrollToPlacePoint(300, 200, 650, 120);
  double x = 0;
  double y = 0;
  view.ScreenToCanvas(650, 120, x, y);
  EXPECT_NEAR(x, 300, 1e-9);
  EXPECT_NEAR(y, 200, 1e-9);
}

TEST_F(ViewTransform, ZoomStepsFollowTheTable) {
  struct Step {
    double from;
    bool in;
    double to;
  };
  const Step steps[] = {
      {1.0, true, 1.5},    {1.2, true, 1.5},  {64, true, 64},
      {1.0, false, 0.665}, {1.2, false, 1.0}, {1.0 / 64, false, 1.0 / 64},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.from);
    view.GetInfo()->SetZoomClamped(step.from);
    step.in ? view.GetInfo()->ZoomIn() : view.GetInfo()->ZoomOut();
    EXPECT_DOUBLE_EQ(view.GetInfo()->GetZoom(), step.to);
  }
  view.GetInfo()->SetZoomClamped(500);
  EXPECT_DOUBLE_EQ(view.GetInfo()->GetZoom(), 64);
  view.GetInfo()->SetZoomClamped(0.0001);
  EXPECT_DOUBLE_EQ(view.GetInfo()->GetZoom(), 1.0 / 64);
}

TEST_F(ViewTransform, RotationIsKeptInOneTurn) {
  view.GetInfo()->SetRotation(-std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(view.GetInfo()->GetRotation(), 3 * std::numbers::pi / 2);
  view.GetInfo()->SetRotation(2 * std::numbers::pi);
  EXPECT_DOUBLE_EQ(view.GetInfo()->GetRotation(), 0);
}

TEST_F(ViewTransform, PanMovesThePictureWithThePointer) {
  view.GetInfo()->SetRotation(2.2);
  view.GetInfo()->FlipX();
  double before = 0;
  double beforeY = 0;
  view.CanvasToScreen(300, 300, before, beforeY);
  // The delta is in screen pixels, so it must come out as (25, -40) on screen despite the rotation
  // and mirror.
  view.GetInfo()->PanByScreenDelta(25, -40);
  double after = 0;
  double afterY = 0;
  view.CanvasToScreen(300, 300, after, afterY);
  EXPECT_NEAR(after - before, 25, 1e-9);
  EXPECT_NEAR(afterY - beforeY, -40, 1e-9);
}

TEST_F(ViewTransform, ScrollBarsOfACentredCanvas) {
  const TViewScrollBars bars = view.GetScrollBars();
  // The range is the canvas plus a client size on each side: 1000 + 2 * 800 = 2600. The unscrolled
  // position is halfway, (2600 - 800) / 2 = 900.
  EXPECT_EQ(bars.rangeX, 2600);
  EXPECT_EQ(bars.rangeY, 2000);
  EXPECT_EQ(bars.pageX, 800);
  EXPECT_EQ(bars.pageY, 600);
  EXPECT_EQ(bars.positionX, 900);
  EXPECT_EQ(bars.positionY, 700);
  view.SetScrollFromBars(950, 640);
  // Bars and scroll run in opposite directions: 900 - 950 = -50 and 700 - 640 = 60.
  EXPECT_DOUBLE_EQ(view.GetInfo()->GetScrollX(), -50);
  EXPECT_DOUBLE_EQ(view.GetInfo()->GetScrollY(), 60);
  EXPECT_EQ(view.GetScrollBars().positionX, 950);
}

TEST_F(ViewTransform, BuffersFollowTheClientSizeAndTheSwitches) {
  EXPECT_EQ(view.GetFastScrollImage()->GetWidth(), 1312);
  EXPECT_EQ(view.GetFastScrollImage()->GetHeight(), 1112);
  EXPECT_EQ(view.GetScrollCache()->GetCapacity(), 252);
  system.SetFastScroll(false);
  // The size is the same as before, yet the call must still apply the changed switch to both
  // buffers.
  view.SetClientSize(800, 600);
  EXPECT_EQ(view.GetFastScrollImage()->GetWidth(), 1);
  EXPECT_EQ(view.GetScrollCache()->GetCapacity(), 24);
}

TEST_F(ViewTransform, VisibleRectStartsUnderTheTopEdge) {
  engine.Reset(1000, 3000);
  view.GetInfo()->SetScroll(0, 0);
  const NRECT r = view.GetVisibleCanvasRect();
  // The left edge is 500 - 400 = 100 and the top is 1500 - 300 = 1200, which needs the new canvas
  // height of 3000.
  EXPECT_EQ(r.x, 100);
  EXPECT_EQ(r.y, 1200);
  EXPECT_EQ(r.w, 800);
  EXPECT_EQ(r.h, 600);
}

TEST(ViewScale, LevelAndImageScaleFromTheZoom) {
  struct Case {
    double zoom;
    std::int32_t level;
    double imageScale;
    double residual;
  };
  // The image scale is the power of two at or above the zoom, and the residual is zoom / scale:
  // 0.3 gives 0.5 and 0.6, while 3 gives 4 and 0.75. The level counts halvings, so it stays 0 for
  // scales of 1 and above.
  const Case cases[] = {{0.3, 1, 0.5, 0.6}, {0.5, 1, 0.5, 1.0}, {0.51, 0, 1, 0.51},        {3, 0, 4, 0.75},
                        {64, 0, 64, 1},     {1.5, 0, 2, 0.75},  {1.0 / 64, 6, 1.0 / 64, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    std::int32_t level = -1;
    double levelScale = 0;
    double imageScale = 0;
    double residual = 0;
    CMangaView::SelectImageScale(c.zoom, level, levelScale, imageScale, residual);
    EXPECT_EQ(level, c.level);
    EXPECT_DOUBLE_EQ(imageScale, c.imageScale);
    EXPECT_DOUBLE_EQ(residual, c.residual);
  }
}

}  // namespace
}  // namespace zenk
