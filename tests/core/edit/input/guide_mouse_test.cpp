// Snap guides placed and edited by pointer events through the dispatcher.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/edit/input/manga_event.h"
#include "core/engine/manga_align.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/tool_state.h"
#include "core/lang/ui_language.h"
#include "core/view/manga_view.h"
#include "support/bench_doc.h"

namespace zenk {
namespace {

using K = VirtualKey;

/// A 400 x 300 canvas shown 1:1 with the brush tool; positions are canvas pixels.
class GuideMouse : public ::testing::Test {
 protected:
  // With the brush selected, a press that the guide failed to take could paint; the tests check
  // for an undo depth of 0 to show that it didn't.
  GuideMouse() : doc(400, 300, 400, 300, [this] { return now += 10; }) {
    SetUiLanguage(1);
    doc.GetTool().SelectBrush();
  }
  ~GuideMouse() override { SetUiLanguage(0); }
  CMangaAlign& Align() { return *doc.GetAlign(); }
  // The mode is chosen before placing begins. Tests that need an empty point list clear it after
  // this call, and those that leave placement out call SetMode alone to get a guide that is
  // already placed.
  void Place(SnapMode mode) {
    Align().SetMode(static_cast<std::int32_t>(mode));
    Align().BeginPlacing();
  }
  CMangaEvent& Event() { return *doc.GetEvent(); }
  IViewWindow* Window() { return &doc.GetWindow(); }
  std::uint32_t Move(double x, double y, std::int32_t button = 1) {
    double cx = 0, cy = 0;
    doc.CanvasToClient(x, y, cx, cy);
    return Event().MouseMove(Window(), button, cx, cy, 1.0);
  }
  // The pointer is moved to the spot first, as a real one would be, and only the refresh mask of
  // the press is returned. Up works the same way, so a drag's last position is always that of its
  // release.
  std::uint32_t Down(double x, double y, std::int32_t button = 1) {
    Move(x, y, button);
    double cx = 0, cy = 0;
    doc.CanvasToClient(x, y, cx, cy);
    return Event().MouseDown(Window(), button, cx, cy, 1.0);
  }
  std::uint32_t Up(double x, double y, std::int32_t button = 1) {
    Move(x, y, button);
    double cx = 0, cy = 0;
    doc.CanvasToClient(x, y, cx, cy);
    return Event().MouseUp(Window(), button, cx, cy, 1.0);
  }
  // Returns the mask of the press and drops that of the release.
  std::uint32_t Click(double x, double y, std::int32_t button = 1) {
    const std::uint32_t mask = Down(x, y, button);
    Up(x, y, button);
    return mask;
  }
  // Declared before doc, whose clock reads and advances it.
  std::uint32_t now = 5000;
  CMangaBenchDoc doc;
};

TEST_F(GuideMouse, WithCtrlTheParallelGuideSnapsTo15Degrees) {
  struct TCase {
    double degrees;
    double expected;
  };
  // The step is not at the midpoint of 7.5 degrees: 7.9 still gives 0, though 15 is nearer, and
  // 8.01 gives 15. Negative angles mirror this, so -8.2 gives -15.
  const TCase cases[] = {{7.9, 0}, {8.01, 15}, {-8.2, -15}, {-89.9, -90}, {40.3, 45}};
  Place(SnapMode::Parallel);
  Align().anchorX = 200;
  Align().anchorY = 150;
  Event().KeyDown(Window(), K::Ctrl);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.degrees);
    const double a = c.degrees * std::numbers::pi / 180.0;
    // The pointer circles the anchor at a radius of 100, so its direction from the anchor is
    // exactly the angle of the case.
    Move(200 + 100 * std::cos(a), 150 + 100 * std::sin(a));
    EXPECT_NEAR(Align().angle * 180.0 / std::numbers::pi, c.expected, 1e-9);
  }
  Event().KeyUp(Window(), K::Ctrl);
  // Without the key the guide takes the pointer's own direction, folded into (-90, 90] degrees.
  Move(100, 50);
  // From the anchor (200, 150) the pointer lies at (-100, -100), which atan2 puts at -135 degrees.
  // That is outside the range, so half a turn is added and 45 degrees is expected.
  EXPECT_NEAR(Align().angle, std::atan2(-100.0, -100.0) + std::numbers::pi, 1e-9);
  EXPECT_EQ(Click(100, 50), Refresh::SnapGuides);
  EXPECT_EQ(Align().incomplete, 0) << "the click ends the placement";
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 0) << "the click painted nothing";
}

TEST_F(GuideMouse, FourClicksPlaceAVanishingPointAndTheRightButtonStepsBack) {
  Place(SnapMode::Vanish);
  Align().vanishCount = 0;
  Click(10, 10);
  Click(20, 20);
  // Button 2 takes back the last point wherever it is clicked: the count goes 1, 2, 1 and, with
  // the next click, 2 again.
  Click(30, 30, 2);
  Click(25, 26);
  EXPECT_EQ(Align().vanishCount, 2);
  EXPECT_EQ(Align().vanishPoints[1], CVector2d(25, 26)) << "the second point was replaced";
  // Three points leave the placement open; the fourth closes it.
  Click(300, 10);
  EXPECT_EQ(Align().incomplete, 1);
  Click(310, 200);
  EXPECT_EQ(Align().vanishCount, 4);
  EXPECT_EQ(Align().incomplete, 0);
  EXPECT_EQ(Align().vanishPoints[3], CVector2d(310, 200));
}

TEST_F(GuideMouse, CurvePointsByClickAndARightClickOnAnEmptyListDoesNothing) {
  // curveBase holds the saved curve. Only curvePoints is cleared below, so the three points remain
  // there to be restored.
  Align().curvePoints = Align().curveBase = {{1, 1}, {2, 2}, {3, 3}};
  Place(SnapMode::Curve);
  Align().curvePoints.clear();
  // The click still reports a guide refresh although there is no point to remove.
  EXPECT_EQ(Click(50, 50, 2), Refresh::SnapGuides);
  EXPECT_TRUE(Align().curvePoints.empty());
  Click(50, 60);
  Click(80, 90);
  EXPECT_EQ(Align().curvePoints, (std::vector<CVector2d>{{50, 60}, {80, 90}}));
  Click(80, 90, 2);
  EXPECT_EQ(Align().curvePoints.size(), 1u);
  Click(120, 90);
  // Ended with two points by a double click: the saved curve returns.
  EXPECT_EQ(Event().DoubleClick(Window()) & Refresh::SnapGuides, Refresh::SnapGuides);
  EXPECT_EQ(Align().incomplete, 0);
  EXPECT_EQ(Align().curvePoints, Align().curveBase);
  EXPECT_EQ(Align().curvePoints.size(), 3u);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 0);

  Place(SnapMode::Curve);
  Align().curvePoints.clear();
  // Three points are enough: this time the double click keeps the new curve and saves it as the
  // base.
  for (double x : {10.0, 60.0, 110.0}) Click(x, 40);
  Event().DoubleClick(Window());
  EXPECT_EQ(Align().curveBase, (std::vector<CVector2d>{{10, 40}, {60, 40}, {110, 40}}));
  EXPECT_EQ(Align().curveEllipse, 0);
}

TEST_F(GuideMouse, ACtrlDragDrawsAnEllipseThatMustNotBeTooSmall) {
  Place(SnapMode::Curve);
  Event().KeyDown(Window(), K::Ctrl);
  Down(100, 100);
  Move(103, 103);
  Up(103, 103);
  // The drag spans a box of 3 x 3, so both radii are 1.5 and their product is 2.25. The guide
  // stays in placement, and the next drag can try again with Ctrl still held.
  EXPECT_EQ(Align().incomplete, 1) << "|rx| |ry| = 2.25";

  Down(100, 100);
  Move(150, 120);
  ASSERT_EQ(Align().curvePoints.size(), 33u) << "the ellipse follows the drag";
  // Up first moves to (200, 140), so the final box runs from (100, 100) to there, not to the
  // earlier (150, 120). Ctrl is let go only after the release, since letting go during the drag
  // would drop the ellipse.
  Up(200, 140);
  Event().KeyUp(Window(), K::Ctrl);
  EXPECT_EQ(Align().incomplete, 0);
  EXPECT_EQ(Align().curveEllipse, 1);
  EXPECT_EQ(Align().ellipseMade, 1);
  const std::vector<CVector2d>& p = Align().curvePoints;
  // 32 steps give 33 points, as the last one repeats the first to close the ring. Point 0 is at
  // 120 + 20 = 140 below the centre, and point 8, a quarter of the way round, at 150 + 50 = 200.
  ASSERT_EQ(p.size(), 33u);
  // Centre (150, 120), radii (50, 20); point k at angle 2 pi k / 32 from straight below.
  EXPECT_NEAR(p[0].x, 150, 1e-9);
  EXPECT_NEAR(p[0].y, 140, 1e-9);
  EXPECT_NEAR(p[8].x, 200, 1e-9);
  EXPECT_NEAR(p[8].y, 120, 1e-9);
  EXPECT_EQ(Align().curveBase, p);
}

TEST_F(GuideMouse, CtrlDragsAPointOfAPlacedCurveAndThePressPaintsNothing) {
  Align().SetMode(static_cast<std::int32_t>(SnapMode::Curve));
  Align().curvePoints = {{50, 50}, {150, 80}, {250, 50}};
  Align().curveBase = Align().curvePoints;
  Event().KeyDown(Window(), K::Ctrl);
  // The press is 2 pixels off point 1 in each direction and that offset is kept, so a pointer at
  // (172, 102) puts the point at (170, 100).
  Down(152, 82);
  EXPECT_EQ(Align().heldPoint, 1);
  Move(172, 102);
  EXPECT_EQ(Align().curvePoints[1], CVector2d(170, 100));
  EXPECT_EQ(Up(172, 102) & Refresh::SnapGuides, Refresh::SnapGuides);
  Event().KeyUp(Window(), K::Ctrl);
  EXPECT_EQ(Align().heldPoint, -1);
  // The release copies the dragged point into the saved curve as well.
  EXPECT_EQ(Align().curveBase[1], CVector2d(170, 100));
  Move(200, 200);
  EXPECT_EQ(Align().curvePoints[1], CVector2d(170, 100)) << "the drag ended with the release";
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 0);
}

TEST_F(GuideMouse, ThePanelOfAPlacedCurveFlipsClosesAndStretches) {
  Align().SetMode(static_cast<std::int32_t>(SnapMode::Curve));
  Align().curvePoints = {{100, 100}, {150, 180}, {200, 120}};
  Align().curveBase = Align().curvePoints;
  // The panel's rectangles are filled in by painting, so a paint has to come before they are read.
  doc.GetView()->Paint(Window());
  ASSERT_FALSE(Align().viewRect.IsEmpty());
  // The rectangles are in screen positions while Down takes canvas pixels, so the centre is
  // converted back first.
  auto press = [&](const NRECT& r) {
    double x = 0, y = 0;
    doc.GetView()->ScreenToCanvas(r.x + r.w / 2.0, r.y + r.h / 2.0, x, y);
    return Down(x, y);
  };
  const NRECT flip = Align().buttonRects[1];
  EXPECT_EQ(press(flip), Refresh::DocumentRepaint);
  Up(0, 0);
  // Mirrored within its own height, from 100 to 180, each y becomes 280 - y: 100 gives 180, 180
  // gives 100 and 120 gives 160.
  EXPECT_EQ(Align().curvePoints, (std::vector<CVector2d>{{100, 180}, {150, 100}, {200, 160}}));

  // The uniform stretch handle doubles the curve about its centroid when the pointer goes twice as far.
  const NRECT handle = Align().handleRects[2];
  double hx = 0, hy = 0;
  doc.GetView()->ScreenToCanvas(handle.x + handle.w / 2.0, handle.y + handle.h / 2.0, hx, hy);
  const double cx = 150;
  const double cy = (180 + 100 + 160) / 3.0;
  press(handle);
  // The pointer's offset from the centroid is doubled. Point 0 was 50 to the left of x = 150 and
  // must end 100 to the left.
  Move(cx + (hx - cx) * 2, cy + (hy - cy) * 2);
  EXPECT_NEAR(Align().curvePoints[0].x, cx - 100, 1e-6);
  EXPECT_NEAR(Align().curvePoints[0].y, cy + (180 - cy) * 2, 1e-6);
  Up(cx + (hx - cx) * 2, cy + (hy - cy) * 2);

  // The move button turns the curve about its centroid as the pointer goes round it.
  Align().curvePoints = {{100, 180}, {150, 100}, {200, 160}};
  Align().curveBase = Align().curvePoints;
  doc.GetView()->Paint(Window());
  const NRECT turn = Align().buttonRects[3];
  double tx = 0, ty = 0;
  doc.GetView()->ScreenToCanvas(turn.x + turn.w / 2.0, turn.y + turn.h / 2.0, tx, ty);
  press(turn);
  ASSERT_EQ(Align().rotating, 1);
  const double r = std::hypot(tx - cx, ty - cy);
  const double a0 = std::atan2(ty - cy, tx - cx);
  // Six steps of 15 degrees make a quarter turn. The pointer stays at distance r from the
  // centroid, so only its direction changes.
  for (int step = 1; step <= 6; ++step) {
    const double a = a0 + step * std::numbers::pi / 12;
    Move(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  // (100, 180) - centroid turned a quarter clockwise on the screen: (x, y) -> (-y, x).
  EXPECT_NEAR(Align().curvePoints[0].x, cx - (180 - cy), 1e-6);
  EXPECT_NEAR(Align().curvePoints[0].y, cy + (100 - cx), 1e-6);
  Up(cx + r * std::cos(a0 + std::numbers::pi / 2), cy + r * std::sin(a0 + std::numbers::pi / 2));
  EXPECT_EQ(Align().rotating, 0);
  EXPECT_EQ(Align().curveBase, Align().curvePoints);

  doc.GetView()->Paint(Window());
  // The first button closes the panel by switching the guide mode back to 0.
  press(Align().buttonRects[0]);
  EXPECT_EQ(Align().GetMode(), 0);
}

// Esc gives up placing a curve: the one placed before comes back and the snap-guide window is told.
// Letting Ctrl go in the middle of a Ctrl ellipse drag drops that curve.
TEST_F(GuideMouse, EscAndAnEarlyCtrlReleaseGiveUpACurveBeingPlaced) {
  Place(SnapMode::Curve);
  for (double x : {50.0, 150.0, 250.0}) Click(x, 60);
  Event().DoubleClick(Window());
  ASSERT_EQ(Align().incomplete, 0);
  // A copy, so the comparison after Esc doesn't depend on the list that placing changes.
  const std::vector<CVector2d> placed = Align().curvePoints;
  ASSERT_EQ(placed.size(), 3u);

  Place(SnapMode::Curve);
  Align().curvePoints.clear();
  Click(60, 200);
  Click(120, 220);
  EXPECT_EQ(Event().KeyDown(Window(), K::Escape), Refresh::SnapGuides);
  // The key must come up before Esc is tried again, or the second press would be an auto-repeat
  // and its 0 would prove nothing.
  Event().KeyUp(Window(), K::Escape);
  EXPECT_EQ(Align().incomplete, 0);
  EXPECT_EQ(Align().curvePoints, placed);
  EXPECT_EQ(Event().KeyDown(Window(), K::Escape), 0u) << "nothing is being placed";
  Event().KeyUp(Window(), K::Escape);

  Place(SnapMode::Curve);
  Align().curvePoints.clear();
  Event().KeyDown(Window(), K::Ctrl);
  Down(100, 100);
  Move(200, 180);
  ASSERT_FALSE(Align().curvePoints.empty()) << "the ellipse follows the drag";
  Event().KeyUp(Window(), K::Ctrl);
  EXPECT_TRUE(Align().curvePoints.empty());
  // The late button release must not finish an ellipse that has already been dropped.
  Up(200, 180);
  EXPECT_EQ(Align().incomplete, 1) << "still waiting for a curve";
  EXPECT_EQ(Align().curveEllipse, 0);
}

// A radial guide being placed shows its centre again when a key goes down or up.
TEST_F(GuideMouse, KeysRepaintARadialGuideBeingPlaced) {
  Place(SnapMode::Radial);
  // Counted after Place, so that presents made while placing began are not credited to the key.
  const std::int64_t before = doc.GetWindow().GetPresentCount();
  Event().KeyDown(Window(), K::Z);
  const std::int64_t afterDown = doc.GetWindow().GetPresentCount();
  EXPECT_GT(afterDown, before);
  Event().KeyUp(Window(), K::Z);
  // One present comes with the key-up anyway, so at least two are needed to show that the guide
  // was painted again.
  EXPECT_GT(doc.GetWindow().GetPresentCount(), afterDown + 1) << "a paint besides the key-up's present";
}

// The tool hint while a snap guide is placed, and over a placed open curve.
TEST_F(GuideMouse, TheToolHintTellsHowToPlaceTheGuide) {
  struct TCase {
    SnapMode mode;
    bool placing;
    std::size_t points;
    bool closed;
    std::u16string hint;
  };
  // The brush's own hint is expected wherever the guide has nothing to say, as with a closed curve
  // or a radial guide.
  const std::u16string brush =
      u"Draw a straight line by holding down Shift, Change a brush size by holding down Ctrl, Alt, and drag";
  // While a curve is being placed, the ellipse hint shows only as long as there are no points;
  // with two the hint is empty. Once placed, the open curve offers its vertices for dragging and
  // the closed one doesn't.
  const TCase kCases[] = {
      {SnapMode::Vanish, true, 0, false, u"Determine a vanishing point with 4-point click"},
      {SnapMode::Curve, true, 0, false, u"Create ellipse snap by Ctrl + drag"},
      {SnapMode::Curve, true, 2, false, u""},
      {SnapMode::Parallel, true, 0, false, u"Rotate every 15 degrees by holding down the Ctrl key."},
      {SnapMode::Curve, false, 3, false, u"Move snap vertex by Ctrl + drag"},
      {SnapMode::Curve, false, 33, true, brush},
      {SnapMode::Radial, false, 0, false, brush},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Align().SetMode(static_cast<std::int32_t>(c.mode));
    Align().incomplete = c.placing ? 1 : 0;
    // Only the number of points matters here, so they all share one spot, away from the pointer at
    // (200, 150).
    Align().curvePoints.assign(c.points, CVector2d(50, 50));
    Align().curveEllipse = c.closed ? 1 : 0;
    // The hint is read after a move without a button, so it is the one for hovering.
    Move(200, 150, 0);
    EXPECT_EQ(Event().GetHintText(), c.hint);
  }
}

}  // namespace
}  // namespace zenk
