// The object tool driven by pointer events through the dispatcher: anchors of vector objects, the line
// and stroke transforms, the move of selected objects, and material items on a raster layer.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/edit/input/anchor_info.h"
#include "core/edit/input/manga_event.h"
#include "core/engine/layer_overlay.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/tool_state.h"
#include "core/engine/undo/manga_undo.h"
#include "core/lang/ui_language.h"
#include "core/view/manga_view.h"
#include "core/view/view_aux.h"
#include "core/view/view_info.h"
#include "support/bench_doc.h"
#include "support/page_fixture.h"

namespace zenk {
namespace {

using K = VirtualKey;

std::vector<CVector2d> Square() {
  return {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
}

/// A vector layer on a 400 x 300 canvas shown 1:1; pointer positions are given in canvas pixels.
class ObjectTools : public ::testing::Test {
 protected:
  ObjectTools() : doc(400, 300, 400, 300, [this] { return now += 10; }) {
    SetUiLanguage(1);
    std::int32_t index = 0;
    doc.GetEngine()->AddVectorLayer(&index, false);
    doc.GetEngine()->SetActiveLayer(index);
    doc.GetTool().SelectObject();
  }
  ~ObjectTools() override { SetUiLanguage(0); }

  CMangaLayer& Layer() { return *doc.GetEngine()->GetActiveLayer(); }
  CMangaVectors& Objects() { return Layer().GetVectors(); }
  /// A new object, made the active and only selected one.
  CMangaVector* Add() {
    std::int32_t at = 0;
    CMangaVector* object = Objects().Add(&at);
    object->SetEngine(doc.GetEngine());
    Objects().SetActive(at);
    return object;
  }
  void SubKind(std::int32_t sub) { doc.GetTool().object = sub; }
  CMangaEvent& Event() { return *doc.GetEvent(); }
  IViewWindow* Window() { return &doc.GetWindow(); }
  void Client(double x, double y, double& cx, double& cy) { doc.CanvasToClient(x, y, cx, cy); }
  // Like the document window, every press and release comes after a move to its place.
  void Down(double x, double y, std::int32_t button = 1) { pointer.Down(x, y, button); }
  void Move(double x, double y) { pointer.Move(x, y); }
  std::uint32_t Up(double x, double y) { return pointer.Up(x, y); }
  void Drag(double x0, double y0, double x1, double y1) { pointer.Drag(x0, y0, x1, y1); }
  std::string Digest() const { return frelin_test::DocumentDigest(*doc.GetEngine()); }
  std::string TopCaption() const {
    const TUndoData* top = doc.GetUndo()->GetUndoTop();
    return top != nullptr ? top->caption : std::string();
  }
  void Undo() { doc.GetUndo()->ApplyEntry(0, *doc.GetEngine(), nullptr, nullptr); }

  std::uint32_t now = 5000;
  CMangaBenchDoc doc;
  CCanvasPointer pointer{doc};
};

// The view draws vector objects afresh only on a whole paint, so a shape dragged onto a vector layer
// must ask for one, or the window shows the drag's outline without the new object.
TEST_F(ObjectTools, ARectangleEllipseOrFrameDraggedOntoTheLayerAsksForAWholeRepaint) {
  const struct {
    const char* name;
    void (TMangaToolState::*select)();
  } tools[] = {{"rectangle", &TMangaToolState::SelectFillRect},
               {"ellipse", &TMangaToolState::SelectFillEllipse},
               {"frame rectangle", &TMangaToolState::SelectFillFrameRect}};
  std::int32_t expected = 0;
  for (const auto& tool : tools) {
    (doc.GetTool().*tool.select)();
    Down(50, 50);
    Move(100, 90);
    const std::uint32_t mask = Up(150, 130);
    EXPECT_EQ(Objects().GetCount(), ++expected) << tool.name;
    EXPECT_NE(mask & Refresh::DocumentRepaint, 0u) << tool.name;
  }
}

TEST_F(ObjectTools, AVertexFollowsThePointerLiveAndUndoRestoresTheObject) {
  Add()->SetPolygon(Square(), false, 1.0);
  const std::string before = Digest();
  Down(200, 100);
  Move(215, 95);
  EXPECT_EQ(Objects().GetItem(0)->GetPoints()[1], CVector2d(215, 95)) << "the object changes during the drag";
  Up(230, 90);
  EXPECT_EQ(Objects().GetItem(0)->GetPoints()[1], CVector2d(230, 90));
  EXPECT_EQ(Objects().GetItem(0)->GetPoints()[0], CVector2d(100, 100));
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 1);
  EXPECT_EQ(TopCaption(), "Anchor (Move)");
  Undo();
  EXPECT_EQ(Digest(), before);
}

TEST_F(ObjectTools, ShiftKeepsAVertexOnTheLongerAxisAndAFrameEdgeMovesBothEnds) {
  Add()->SetPolygon(Square(), false, 1.0);
  Event().KeyDown(Window(), K::Shift);
  Drag(200, 100, 230, 90);
  EXPECT_EQ(Objects().GetItem(0)->GetPoints()[1], CVector2d(230, 100));
  Event().KeyUp(Window(), K::Shift);

  CMangaVector* frame = Add();
  frame->SetFrame(Square(), 4);
  // Handle 4 + 1 is the midpoint of the right edge (vertices 1 and 2).
  Drag(200, 150, 240, 160);
  EXPECT_EQ(frame->GetPoints()[1], CVector2d(240, 110));
  EXPECT_EQ(frame->GetPoints()[2], CVector2d(240, 210));
  EXPECT_EQ(frame->GetPoints()[0], CVector2d(100, 100));
}

TEST_F(ObjectTools, ABoxHandleDraggedPastTheOppositeCornerTurnsTheBoxOver) {
  Add()->SetRect(100, 100, 100, 50);
  const std::string before = Digest();
  Drag(100, 100, 250, 180);
  EXPECT_EQ(Objects().GetItem(0)->GetRect(), NRECT(200, 150, 50, 30));
  EXPECT_EQ(TopCaption(), "Anchor (Rect)");
  Undo();
  EXPECT_EQ(Digest(), before);
}

TEST_F(ObjectTools, RemovingAVertexNeedsEnoughVerticesAndStartsNoDrag) {
  struct TCase {
    const char* name;
    VectorKind kind;
    std::int32_t count;
    std::int32_t sub;
    bool ctrl;
    bool removes;
  };
  const TCase cases[] = {
      {"frame of 3", VectorKind::Frame, 3, 2, false, false},
      {"line of 3", VectorKind::Line, 3, 2, false, true},
      {"line of 2", VectorKind::Line, 2, 2, false, false},
      {"polygon of 4, Ctrl", VectorKind::Polygon, 4, 0, true, true},
      {"polygon of 3, Ctrl", VectorKind::Polygon, 3, 0, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Objects().Clear();
    doc.GetUndo()->Clear();
    std::vector<CVector2d> points = Square();
    points.resize(static_cast<std::size_t>(c.count));
    CMangaVector* object = Add();
    if (c.kind == VectorKind::Frame) object->SetFrame(points, 4);
    if (c.kind == VectorKind::Line) object->SetLine(points, false, 1.0, 3);
    if (c.kind == VectorKind::Polygon) object->SetPolygon(points, false, 1.0);
    SubKind(c.sub);
    if (c.ctrl) Event().KeyDown(Window(), K::Ctrl);
    const std::string before = Digest();
    Down(200, 100);
    // A drag after the removal must not move a vertex that took the removed one's index.
    Move(260, 40);
    Up(260, 40);
    if (c.ctrl) Event().KeyUp(Window(), K::Ctrl);
    std::vector<CVector2d> expected = points;
    if (c.removes) expected.erase(expected.begin() + 1);
    EXPECT_EQ(object->GetPoints(), expected);
    EXPECT_EQ(doc.GetUndo()->GetDepth(), c.removes ? 1 : 0);
    if (c.removes) {
      EXPECT_EQ(TopCaption(), "Remove Vertex");
      Undo();
      EXPECT_EQ(Digest(), before);
    }
  }
}

TEST_F(ObjectTools, AnAnchorGoesOntoTheOutlineAfterTheSegmentsFirstVertex) {
  CMangaVector* frame = Add();
  frame->SetFrame(Square(), 4);
  SubKind(1);
  const std::string before = Digest();
  // The closing edge runs from the last vertex back to the first: the point is appended.
  Drag(100, 130, 100, 130);
  ASSERT_EQ(frame->GetPoints().size(), 5u);
  EXPECT_EQ(frame->GetPoints()[4], CVector2d(100, 130));
  EXPECT_EQ(TopCaption(), "Anchor (Add)");
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 1) << "no rubber-band pick after the insertion";
  Undo();
  EXPECT_EQ(Digest(), before);

  // Shift adds with any sub-kind; a stroke point takes its neighbours' mean pressure.
  SubKind(0);
  CMangaVector* stroke = Add();
  stroke->SetStroke({{50, 250, 0.2}, {150, 250, 0.6}, {250, 250, 1.0}}, 5, 0.1, true);
  Event().KeyDown(Window(), K::Shift);
  Drag(200, 252, 200, 252);
  Event().KeyUp(Window(), K::Shift);
  ASSERT_EQ(stroke->GetStrokePoints().size(), 4u);
  EXPECT_DOUBLE_EQ(stroke->GetStrokePoints()[2].x, 200);
  EXPECT_DOUBLE_EQ(stroke->GetStrokePoints()[2].y, 250);
  EXPECT_DOUBLE_EQ(stroke->GetStrokePoints()[2].pressure, 0.8);
}

TEST_F(ObjectTools, TheTransformBendsTheMiddleAndTurnsAboutTheFarEnd) {
  CMangaVector* line = Add();
  line->SetLine({{100, 100}, {125, 100}, {150, 100}, {175, 100}, {200, 100}}, false, 1.0, 3);
  SubKind(3);
  const std::string before = Digest();
  Drag(150, 100, 150, 140);
  const double bend = 40 * std::sin(std::numbers::pi / 4);
  const std::vector<CVector2d>& p = line->GetPoints();
  EXPECT_EQ(p[0], CVector2d(100, 100));
  EXPECT_NEAR(p[1].y, 100 + bend, 1e-9);
  EXPECT_EQ(p[2], CVector2d(150, 140));
  EXPECT_NEAR(p[3].y, 100 + bend, 1e-9);
  EXPECT_EQ(p[4], CVector2d(200, 100));
  EXPECT_EQ(TopCaption(), "Transform (Line)");
  Undo();
  EXPECT_EQ(Digest(), before);

  // The end (200, 100) goes to (100, 200): a quarter turn about (100, 100) at the same length.
  Drag(200, 100, 100, 200);
  EXPECT_NEAR(p[2].x, 100, 1e-9);
  EXPECT_NEAR(p[2].y, 150, 1e-9);
  EXPECT_NEAR(p[4].x, 100, 1e-9);
  EXPECT_NEAR(p[4].y, 200, 1e-9);
  EXPECT_EQ(p[0], CVector2d(100, 100));

  // A stroke turns the same way and keeps its pressures.
  CMangaVector* stroke = Add();
  stroke->SetStroke({{100, 250, 0.3}, {150, 250, 0.5}, {200, 250, 0.9}}, 5, 0.1, true);
  Drag(200, 250, 100, 350);
  const std::vector<CStrokePoint>& s = stroke->GetStrokePoints();
  EXPECT_NEAR(s[1].x, 100, 1e-9);
  EXPECT_NEAR(s[1].y, 300, 1e-9);
  EXPECT_EQ(s[1].pressure, 0.5);
  EXPECT_EQ(TopCaption(), "Transform (Stroke)");
}

TEST_F(ObjectTools, WithTwoObjectsSelectedAHandleMovesThemBoth) {
  CMangaVector* a = Add();
  a->SetRect(50, 50, 60, 40);
  CMangaVector* b = Add();
  b->SetPolygon(Square(), false, 1.0);
  Objects().SetSelected(0, true);
  const std::string before = Digest();
  Drag(200, 100, 230, 120);
  EXPECT_EQ(a->GetRect(), NRECT(80, 70, 60, 40));
  EXPECT_EQ(b->GetPoints()[0], CVector2d(130, 120));
  EXPECT_EQ(b->GetPoints()[2], CVector2d(230, 220));
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 1);
  Undo();
  EXPECT_EQ(Digest(), before);
}

TEST_F(ObjectTools, TheNearerHandleWinsAndARotatedViewEditsNoAnchor) {
  // Two vertices 6 pixels apart, both within reach of the pointer.
  CMangaVector* object = Add();
  object->SetPolygon({{100, 100}, {106, 100}, {106, 200}, {100, 200}}, false, 1.0);
  double cx = 0, cy = 0;
  Client(104, 100, cx, cy);
  CAnchorInfo hit;
  ASSERT_TRUE(Event().HitTestAnchors(cx, cy, hit));
  EXPECT_TRUE(hit.anchorHit);
  EXPECT_EQ(hit.handleIndex, 1);
  Client(103, 100, cx, cy);
  Event().HitTestAnchors(cx, cy, hit);
  EXPECT_EQ(hit.handleIndex, 0) << "at equal distance the first found stays";

  doc.GetView()->GetInfo()->SetRotation(0.3);
  const std::string before = Digest();
  double x = 0, y = 0;
  doc.GetView()->CanvasToScreen(106, 200, x, y);
  Event().MouseMove(Window(), 1, x, y, 1.0);
  Event().MouseDown(Window(), 1, x, y, 1.0);
  Event().MouseMove(Window(), 1, x + 30, y + 30, 1.0);
  Event().MouseUp(Window(), 1, x + 30, y + 30, 1.0);
  EXPECT_EQ(Digest(), before);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 0);
}

/// A raster layer with one rectangle frame item (100, 100)-(200, 160) and one image item.
class MaterialTools : public ObjectTools {
 protected:
  MaterialTools() {
    doc.GetEngine()->SetActiveLayer(0);
    CMangaLayerOverlayProp frame;
    frame.x0 = 100;
    frame.y0 = 100;
    frame.x1 = 200;
    frame.y1 = 160;
    Overlay().AddFrame(-1, frame, true, true);
    // The button strip is known once the view drew the item's handles.
    doc.GetView()->Paint(Window());
  }
  CMangaLayerOverlay& Overlay() { return doc.GetEngine()->GetActiveLayer()->GetOverlay(); }
  CMangaLayerOverlayProp& Item() { return Overlay().GetItems().GetActive()->GetProp(); }
};

TEST_F(MaterialTools, TheBodyMovesTheItemInWholePixelsAndUndoPutsItBack) {
  const std::string before = Digest();
  Down(150, 130);
  Move(160.25, 135.5);
  EXPECT_DOUBLE_EQ(Item().x0, 110.25) << "the item follows the pointer during the drag";
  const std::uint32_t mask = Up(160.25, 135.5);
  EXPECT_EQ(Item().x0, 110);
  EXPECT_EQ(Item().y0, 106);
  EXPECT_EQ(Item().x1, 210);
  EXPECT_EQ(Item().y1, 166);
  EXPECT_NE(mask & 0x20u, 0u);
  EXPECT_EQ(TopCaption(), "Move Material");
  Undo();
  EXPECT_EQ(Digest(), before);
}

TEST_F(MaterialTools, AHandleStretchesTheFrameByItsSides) {
  // Handle 3 is the right edge's midpoint: only x1 moves.
  Drag(200, 130, 240, 150);
  EXPECT_EQ(Item().x0, 100);
  EXPECT_EQ(Item().x1, 240);
  EXPECT_EQ(Item().y0, 100);
  EXPECT_EQ(Item().y1, 160);
  EXPECT_EQ(TopCaption(), "Stretch Material");
  // Handle 0, the top-left corner, moves x0 and y0.
  Drag(100, 100, 90, 80);
  EXPECT_EQ(Item().x0, 90);
  EXPECT_EQ(Item().y0, 80);
}

TEST_F(MaterialTools, TheButtonStripDeletesTheItem) {
  const NRECT strip = doc.GetView()->GetAux()->GetButtonBar();
  ASSERT_GT(strip.h, 0);
  const std::string before = Digest();
  double x = 0, y = 0;
  // Button 3 of the strip: delete.
  const double bx = strip.x + strip.h * 3 + strip.h / 2.0;
  const double by = strip.y + strip.h / 2.0;
  doc.GetView()->ScreenToCanvas(bx, by, x, y);
  Down(x, y);
  Up(x, y);
  EXPECT_FALSE(Overlay().HasItems());
  Undo();
  EXPECT_EQ(Digest(), before);
}

TEST_F(MaterialTools, TheFirstButtonTurnsAnImageAboutItsCentre) {
  CMangaLayerOverlayProp place;
  place.x = 150;
  place.y = 100;
  CImage32 picture(40, 20);
  picture.Fill(0xff336699u);
  Overlay().AddImage(-1, picture, place, true);
  doc.GetView()->Paint(Window());
  const NRECT strip = doc.GetView()->GetAux()->GetButtonBar();
  ASSERT_GT(strip.h, 0);
  const std::string before = Digest();
  double x = 0, y = 0;
  doc.GetView()->ScreenToCanvas(strip.x + strip.h / 2.0, strip.y + strip.h / 2.0, x, y);
  // A quarter turn about (150, 100), in steps.
  const double r = std::hypot(x - 150, y - 100);
  const double start = std::atan2(y - 100, x - 150);
  Down(x, y);
  for (int step = 1; step <= 9; ++step) {
    const double a = start + step * std::numbers::pi / 18;
    Move(150 + r * std::cos(a), 100 + r * std::sin(a));
  }
  Up(150 + r * std::cos(start + std::numbers::pi / 2), 100 + r * std::sin(start + std::numbers::pi / 2));
  EXPECT_NEAR(Item().angle, std::numbers::pi / 2, 1e-9);
  EXPECT_EQ(Item().x, 150);
  EXPECT_EQ(TopCaption(), "Rot Material");
  Undo();
  EXPECT_EQ(Digest(), before);
}

// Dragged at half size, an image redraws only the level the view shows, from the images; the full-size
// picture of the items is composed again once, at the release.
TEST_F(MaterialTools, AnImageDraggedAtHalfSizeRedrawsTheShownLevelUntilTheRelease) {
  // 120 x 80 about (250, 220): x 190 .. 309; dragged 40 to the right: x 230 .. 349.
  CMangaLayerOverlayProp place;
  place.x = 250;
  place.y = 220;
  CImage32 picture(120, 80);
  picture.Fill(0xff336699u);
  Overlay().AddImage(-1, picture, place, true);
  doc.GetView()->GetInfo()->SetZoomClamped(0.5);
  doc.GetView()->Paint(Window());
  const CMangaMipmap32& levels = Overlay().GetMipmap();
  const auto alphaAt = [&](std::int32_t level, std::int32_t x, std::int32_t y) {
    return levels.GetLevel(level)->GetPixel(x, y) >> 24;
  };
  Down(250, 220);
  Move(270, 220);
  Move(290, 220);
  EXPECT_NE(alphaAt(1, 170, 110), 0u) << "the shown level has the image where it is dragged";
  EXPECT_EQ(alphaAt(1, 100, 110), 0u);
  EXPECT_NE(alphaAt(0, 200, 220), 0u) << "the full-size picture waits for the release";
  EXPECT_EQ(alphaAt(0, 340, 220), 0u);
  Up(290, 220);
  EXPECT_NE(alphaAt(0, 340, 220), 0u);
  EXPECT_EQ(alphaAt(0, 200, 220), 0u);
  EXPECT_EQ(TopCaption(), "Move Material");
}
}  // namespace
}  // namespace zenk
