/*
 * Drives floating content through simulated pointer and key events, then reads back the hit
 * result, cursor, transform values and status text. Most tests call Lift first, which fills
 * pixels, selects them and starts the transform; the edges and centre it stores are the
 * coordinates that Hit and Drag then work from. Those stored numbers don't follow the content, so
 * a test that has moved it adds the shift by hand. The mesh test does its own setup, because it
 * starts a mesh rather than an affine transform.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "core/edit/input/anchor_info.h"
#include "core/edit/input/input_codes.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/select_shape.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/tool/tool_state.h"
#include "core/lang/ui_language.h"
#include "core/view/view_floating.h"
#include "support/bench_doc.h"

namespace zenk {
namespace {

using K = VirtualKey;

/// Pixels of (100, 100, 100, 60) lifted as affine floating content; the pointer is given in canvas
/// pixels and sent as view-client positions.
class FloatingHandles : public ::testing::Test {
 protected:
  // Each clock reading advances the time by 10, so events get rising times without real waiting.
  // The UI language is global: it is set to 1 for the English status text and put back to 0 by the
  // destructor.
  FloatingHandles() : doc(400, 300, 400, 300, [this] { return now += 10; }) {
    SetUiLanguage(1);
    doc.GetTool().SelectSelectRect();
  }
  ~FloatingHandles() override { SetUiLanguage(0); }
  // A failed ASSERT here returns from Lift only, and the calling test goes on. The edges come from
  // GetRect, not from the arguments, since the margin may make the rectangle larger than what was
  // asked for.
  void Lift(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    doc.GetEngine()->GetActiveLayer()->GetTile32().FillRect(x, y, w, h, 0xFF000000u);
    EditSelectRect(doc.GetEvent(), x, y, w, h, w, h, SelectMode::Replace);
    Floating().BeginTransform();
    ASSERT_TRUE(doc.GetEvent()->HasFloatingContent());
    // The lifted rectangle holds the pixels with a margin.
    r = Floating().GetRect();
    ASSERT_LE(r.x, x);
    ASSERT_GE(r.x + r.w, x + w);
    left = r.x;
    top = r.y;
    right = r.x + r.w;
    bottom = r.y + r.h;
    // Dividing by 2.0 keeps the half pixel when the width or height is odd.
    cx = r.x + r.w / 2.0;
    cy = r.y + r.h / 2.0;
  }
  CMangaViewFloating& Floating() { return *doc.GetView()->GetFloating(); }
  // The local cx and cy are client positions and hide the fixture's centre of the same name. x and
  // y are passed by value, so Hit(cx, cy) still receives the canvas centre. The handle found is
  // left in record.
  std::int32_t Hit(double x, double y) {
    double cx = 0;
    double cy = 0;
    doc.CanvasToClient(x, y, cx, cy);
    return doc.GetEvent()->HitTestFloatingHandles(cx, cy, record, false);
  }
  // The whole distance arrives in a single move, and the release is at the same position, so it
  // adds no further travel.
  void Drag(double x0, double y0, double x1, double y1) {
    double cx = 0;
    double cy = 0;
    doc.CanvasToClient(x0, y0, cx, cy);
    doc.GetEvent()->MouseDown(&doc.GetWindow(), 1, cx, cy, 1.0);
    doc.CanvasToClient(x1, y1, cx, cy);
    doc.GetEvent()->MouseMove(&doc.GetWindow(), 1, cx, cy, 1.0);
    doc.GetEvent()->MouseUp(&doc.GetWindow(), 1, cx, cy, 1.0);
  }

  // Must stay declared before doc: members are initialised in order, and the clock given to doc
  // reads this one.
  std::uint32_t now = 5000;
  CMangaBenchDoc doc;
  TTransformHandle record;
  NRECT r;
  double left = 0, top = 0, right = 0, bottom = 0, cx = 0, cy = 0;
};

TEST_F(FloatingHandles, AffineHitsAreHandlesInsideOrOutside) {
  Lift(100, 100, 100, 60);
  struct TCase {
    double x, y;
    std::int32_t result, handle;
  };
  // Results are 0 for a handle, 1 for inside and 2 for outside. A miss of 3 pixels each way still
  // takes handle 3, while 10 pixels beyond the edge is outside. The offset top + 15 stays clear of
  // both the corner handle and the one at mid-height.
  const TCase cases[] = {
      {right, top, 0, 2},
      {right + 3, cy + 3, 0, 3},
      {cx, bottom, 0, 5},
      {cx, cy, 1, -1},
      {left, top + 15, 1, -1},  // on the edge: the ratio is exactly 1
      {right + 10, top + 15, 2, -1},
      {300, 250, 2, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // Without the reset, a handle index left by the previous case could spoil the -1 checks.
    record.Reset();
    EXPECT_EQ(Hit(c.x, c.y), c.result);
    EXPECT_EQ(doc.GetEvent()->GetTransformZone(), c.result);
    EXPECT_EQ(record.handle, c.handle);
  }
}

TEST_F(FloatingHandles, TheCursorTellsWhatADragWouldDo) {
  Lift(100, 100, 100, 60);
  struct TCase {
    const char* name;
    double x, y;
    CursorCode expected;
  };
  const TCase cases[] = {
      {"corner handle", right, top, CursorCode::PathMove},
      {"right edge handle", right + 3, cy + 3, CursorCode::PathLeftRight},
      {"bottom edge handle", cx, bottom, CursorCode::PathUpDown},
      {"inside", cx, cy, CursorCode::Move},
      {"outside", right + 10, top + 15, CursorCode::Rotate},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    double px = 0;
    double py = 0;
    doc.CanvasToClient(c.x, c.y, px, py);
    // No button press came before, so this is hovering, not a drag. The cursor is asked for after
    // the move because it depends on where the pointer was last seen.
    doc.GetEvent()->MouseMove(&doc.GetWindow(), 1, px, py, 1.0);
    EXPECT_EQ(doc.GetEvent()->ChooseCursor(), c.expected);
  }
}

TEST_F(FloatingHandles, OfHandlesCloseTogetherTheLastWins) {
  Lift(100, 100, 4, 4);
  // In the 100 x 60 rectangle the centre counts as inside; here the handles lie so near that they
  // cover it.
  EXPECT_EQ(Hit(cx, cy), 0);
  EXPECT_EQ(record.handle, 7);
}

TEST_F(FloatingHandles, DragsMoveScaleAndTurnTheAffineContent) {
  Lift(100, 100, 100, 60);
  Drag(cx, cy, cx + 20, cy + 10);
  EXPECT_DOUBLE_EQ(Floating().GetOffsetX(), 20);
  EXPECT_DOUBLE_EQ(Floating().GetOffsetY(), 10);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 1) << "only the selection; the drag records nothing";
  // The right edge's handle now sits at (right + 20, cy + 10); pulled out by half the width it
  // doubles the width.
  Drag(right + 20, cy + 10, right + 20 + r.w / 2.0, cy + 10);
  // Half the width is r.w / 2, and the handle ends r.w from the centre, so the ratio is 2. A side
  // handle leaves the other axis at 1.
  EXPECT_DOUBLE_EQ(Floating().GetScaleX(), 2.0);
  EXPECT_DOUBLE_EQ(Floating().GetScaleY(), 1.0);
  // Outside: a quarter turn about the centre.
  Drag(cx + 20 + 200, cy + 10, cx + 20, cy + 10 + 200);
  EXPECT_NEAR(Floating().GetAngle(), std::numbers::pi / 2, 1e-9);
  EXPECT_TRUE(Floating().IsAffineMode());
}

TEST_F(FloatingHandles, CtrlOnACornerDragsThatCornerAlone) {
  Lift(100, 100, 100, 60);
  // Ctrl has to be down before the press for the corner drag to become a perspective one. The
  // corners run top left, top right, bottom right, bottom left, so only index 1 may change.
  doc.GetEvent()->KeyDown(&doc.GetWindow(), K::Ctrl);
  Drag(right, top, right + 15, top - 10);
  EXPECT_TRUE(Floating().IsPerspectiveMode());
  const auto& corners = Floating().GetCorners();
  EXPECT_EQ(corners[0], CVector2d(left, top));
  EXPECT_EQ(corners[1], CVector2d(right + 15, top - 10));
  EXPECT_EQ(corners[2], CVector2d(right, bottom));
  EXPECT_EQ(corners[3], CVector2d(left, bottom));
}

TEST_F(FloatingHandles, AHeldMeshOnlyLetsItsPointsMove) {
  doc.GetEngine()->GetActiveLayer()->GetTile32().FillRect(100, 100, 100, 60, 0xFF000000u);
  EditSelectRect(doc.GetEvent(), 100, 100, 100, 60, 100, 60, SelectMode::Replace);
  Floating().BeginMesh();
  Floating().SetMoveLock(true);
  const CMangaViewFloating& mesh = Floating();
  const CVector2d first = mesh.GetMeshPoint(0, 0);
  const CVector2d second = mesh.GetMeshPoint(1, 0);
  // The point is grabbed 3 pixels off and keeps that offset: the pointer's travel is (20 - 3, 23 -
  // 3) = (17, 20).
  Drag(second.x + 3, second.y + 3, second.x + 20, second.y + 23);
  EXPECT_EQ(mesh.GetMeshPoint(0, 0), first) << "a point drag, not a move";
  EXPECT_EQ(mesh.GetMeshPoint(1, 0), CVector2d(second.x + 17, second.y + 20));
  // Inside a cell, but the mesh is held.
  const CVector2d inner = mesh.GetMeshPoint(1, 1);
  Drag(inner.x + 12, inner.y + 9, inner.x + 40, inner.y + 30);
  EXPECT_EQ(mesh.GetMeshPoint(1, 1), inner);
}

// Dragging floating content shows how far it has gone, rounded to whole pixels.
TEST_F(FloatingHandles, TheMoveReadoutFollowsTheFloatingContent) {
  Lift(100, 100, 100, 60);
  double x = 0;
  double y = 0;
  doc.CanvasToClient(cx, cy, x, y);
  doc.GetEvent()->MouseMove(&doc.GetWindow(), 0, x, y, 1.0);
  doc.GetEvent()->MouseDown(&doc.GetWindow(), 1, x, y, 1.0);
  // -9.6 must read -10, which tells rounding from cutting off the fraction. The text is checked
  // before the release, while the drag is still running.
  doc.CanvasToClient(cx + 30.4, cy - 9.6, x, y);
  doc.GetEvent()->MouseMove(&doc.GetWindow(), 1, x, y, 1.0);
  EXPECT_EQ(doc.GetEvent()->GetStatusText(), u"Move Distance ( 30, -10 )");
  doc.GetEvent()->MouseUp(&doc.GetWindow(), 1, x, y, 1.0);
}

}  // namespace
}  // namespace zenk
