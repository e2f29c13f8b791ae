// The mouse tools driven through the dispatcher in views that are zoomed, scrolled, turned and mirrored,
// on a layer that lies off the canvas origin: what a drag does is decided by the canvas points under
// the pointer, whatever the view does to show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "core/edit/edit_frame.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/input/manga_event_mouse.h"
#include "core/edit/layer_transform.h"
#include "core/edit/select_shape.h"
#include "core/engine/layer_overlay.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_ants.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_system.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/tool/tool_state.h"
#include "core/engine/undo/manga_undo.h"
#include "core/engine/undo/undo_data.h"
#include "core/lang/ui_language.h"
#include "core/vector/manga_vector.h"
#include "core/view/manga_view.h"
#include "core/view/view_floating.h"
#include "core/view/view_info.h"
#include "support/bench_doc.h"

namespace zenk {
namespace {

using K = VirtualKey;

struct TViewCase {
  const char* name;
  double zoom;
  double scrollX, scrollY;
  double rotation;
  bool mirrored;
};

// Every view shows the canvas box (100, 80)-(260, 220) whole in a 400 x 300 client.
const TViewCase kViews[] = {
    {"plain", 1.0, 0, 0, 0.0, false},
    {"zoomed in and scrolled", 2.0, 40, -20, 0.0, false},
    {"zoomed out", 0.5, -30, 10, 0.0, false},
    {"turned a quarter and mirrored", 1.25, 10, 15, std::numbers::pi / 2, true},
    {"turned a sixth", 1.0, 0, 0, std::numbers::pi / 3, false},
};

/// A 400 x 300 canvas whose active 32-bit layer lies at (7, -4); pointer positions are canvas pixels.
class TurnedViewTools : public ::testing::TestWithParam<TViewCase> {
 protected:
  TurnedViewTools() : doc(400, 300, 400, 300, [this] { return now += 10; }) {
    SetUiLanguage(1);
    CMangaViewInfo& info = *doc.GetView()->GetInfo();
    info.SetZoomClamped(GetParam().zoom);
    info.SetScroll(GetParam().scrollX, GetParam().scrollY);
    info.SetRotation(GetParam().rotation);
    if (GetParam().mirrored) info.FlipX();
    Layer().SetOffset(7, -4);
    doc.GetControl()->selectAA = false;
  }
  ~TurnedViewTools() override { SetUiLanguage(0); }

  CMangaEvent& Event() { return *doc.GetEvent(); }
  IViewWindow* Window() { return &doc.GetWindow(); }
  CMangaLayer& Layer() { return *doc.GetEngine()->GetActiveLayer(); }
  /// The layer's pixel under a canvas point.
  std::uint32_t LayerAt(std::int32_t x, std::int32_t y) {
    return Layer().GetTile32().GetPixel(x - Layer().GetOffsetX(), y - Layer().GetOffsetY());
  }
  std::int32_t MaskAt(std::int32_t x, std::int32_t y) {
    return doc.GetEngine()->GetActiveSelect()->GetMask().GetPixel(x, y);
  }
  std::string TopCaption() {
    const TUndoData* top = doc.GetUndo()->GetUndoTop();
    return top != nullptr ? top->caption : std::string();
  }
  void Down(double x, double y) { pointer.Down(x, y); }
  void Move(double x, double y) { pointer.Move(x, y); }
  std::uint32_t Up(double x, double y) { return pointer.Up(x, y); }
  void Drag(double x0, double y0, double x1, double y1) { pointer.Drag(x0, y0, x1, y1); }
  bool QuarterTurns() const {
    const double turns = GetParam().rotation / (std::numbers::pi / 2);
    return std::fabs(turns - std::round(turns)) < 1e-9;
  }

  std::uint32_t now = 5000;
  CMangaBenchDoc doc;
  CCanvasPointer pointer{doc};
};

// With the centimetre snap on a 254-dpi page every corner lands on a multiple of 100 pixels: the fill
// and the selection take the snapped points, whatever the view.
TEST_P(TurnedViewTools, TheShapeSnapPutsTheDragOnTheCentimetres) {
  if (!QuarterTurns()) return;  // a turned screen box has no corners on the canvas axes
  doc.GetEngine()->SetDpi(254);
  doc.GetAlign()->SetShapeSnap(static_cast<std::int32_t>(ShapeSnap::RulerCm));
  doc.GetTool().SelectFillRect();
  Drag(130, 115, 240, 185);
  ASSERT_EQ(TopCaption(), "Fill (Rect)");
  EXPECT_GT(LayerAt(101, 101) >> 24, 0u);
  EXPECT_GT(LayerAt(198, 198) >> 24, 0u);
  EXPECT_EQ(LayerAt(99, 150) >> 24, 0u);
  EXPECT_EQ(LayerAt(201, 150) >> 24, 0u);
  EXPECT_EQ(LayerAt(150, 201) >> 24, 0u);
  doc.GetTool().SelectSelectRect();
  Drag(160, 90, 260, 160);
  EXPECT_EQ(doc.GetEngine()->GetActiveSelect()->GetMask().GetPaintedBounds(), NRECT(200, 100, 100, 100));
}

// The right button fills with the back colour and selects nothing.
TEST_P(TurnedViewTools, TheRightButtonFillsWithTheBackColourAndSelectsNothing) {
  doc.GetControl()->SetForeColor(0xFF000000u);
  doc.GetControl()->SetBackColor(0xFF00FF00u);
  doc.GetTool().SelectFillRect();
  pointer.Drag(140, 120, 200, 170, 2);
  EXPECT_EQ(TopCaption(), "Fill (Rect)");
  EXPECT_EQ(LayerAt(170, 145), 0xFF00FF00u);
  doc.GetTool().SelectSelectRect();
  pointer.Drag(140, 120, 200, 170, 2);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 1);
  EXPECT_FALSE(doc.GetEngine()->GetActiveSelect()->GetMask().HasAnyTile());
}

// What the release paints is what the window shows: the filled shape, not the band of the drag.
TEST_P(TurnedViewTools, TheWindowShowsTheFilledShapeAtTheRelease) {
  const struct {
    const char* name;
    void (TMangaToolState::*select)();
  } tools[] = {{"rectangle", &TMangaToolState::SelectFillRect},
               {"ellipse", &TMangaToolState::SelectFillEllipse},
               {"rectangle frame", &TMangaToolState::SelectFillFrameRect}};
  const auto shown = [&](double x, double y) {
    double cx = 0, cy = 0;
    doc.CanvasToClient(x, y, cx, cy);
    return doc.GetWindow().GetFront().GetPixel(static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy));
  };
  doc.GetControl()->fillWidth = 12;
  doc.GetView()->InvalidateAll();
  doc.GetView()->Paint(Window());
  double y = 95;
  for (const auto& tool : tools) {
    SCOPED_TRACE(tool.name);
    (doc.GetTool().*tool.select)();
    Drag(120, y, 240, y + 30);
    // The middle of the shape, or of the frame's left band where the view keeps the canvas axes.
    const bool frame = tool.select == &TMangaToolState::SelectFillFrameRect;
    if (frame && !QuarterTurns()) continue;
    const double x = frame ? 124 : 180;
    ASSERT_GT(LayerAt(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y + 15)) >> 24, 0u);
    EXPECT_EQ(shown(x, y + 15) & 0xFFFFFFu, 0u);
    y += 40;
  }
  // A polygon ends at the double-click.
  doc.GetTool().SelectFillPolygon();
  for (const auto& p : std::vector<std::pair<double, double>>{{120, 210}, {240, 210}, {180, 232}}) {
    Down(p.first, p.second);
    Up(p.first, p.second);
  }
  Event().DoubleClick(Window());
  ASSERT_GT(LayerAt(180, 216) >> 24, 0u);
  EXPECT_EQ(shown(180, 216) & 0xFFFFFFu, 0u);
}

// A rectangle fills and selects the box dragged on the screen: between the two canvas corners when the
// view keeps the canvas axes, turned with the view otherwise. Inside near each screen corner, outside
// beyond each screen edge.
TEST_P(TurnedViewTools, TheRectangleToolsTakeTheBoxDraggedOnTheScreen) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  doc.CanvasToClient(130, 110, x0, y0);
  doc.CanvasToClient(240, 200, x1, y1);
  const double left = std::min(x0, x1), right = std::max(x0, x1);
  const double top = std::min(y0, y1), bottom = std::max(y0, y1);
  const auto canvasOf = [&](double sx, double sy) {
    double x = 0, y = 0;
    doc.GetView()->ScreenToCanvas(sx, sy, x, y);
    return std::pair{static_cast<std::int32_t>(std::floor(x)), static_cast<std::int32_t>(std::floor(y))};
  };
  const auto check = [&](auto&& marked) {
    const double m = 4;
    for (const auto& [sx, sy] : std::vector<std::pair<double, double>>{
             {left + m, top + m}, {right - m, top + m}, {left + m, bottom - m}, {right - m, bottom - m}}) {
      const auto [x, y] = canvasOf(sx, sy);
      EXPECT_TRUE(marked(x, y)) << x << "," << y;
    }
    for (const auto& [sx, sy] : std::vector<std::pair<double, double>>{{left - m, (top + bottom) / 2},
                                                                       {right + m, (top + bottom) / 2},
                                                                       {(left + right) / 2, top - m},
                                                                       {(left + right) / 2, bottom + m}}) {
      const auto [x, y] = canvasOf(sx, sy);
      EXPECT_FALSE(marked(x, y)) << x << "," << y;
    }
  };
  doc.GetTool().SelectFillRect();
  Drag(130, 110, 240, 200);
  ASSERT_EQ(TopCaption(), "Fill (Rect)");
  check([&](std::int32_t x, std::int32_t y) { return (LayerAt(x, y) >> 24) != 0; });

  doc.GetTool().SelectSelectRect();
  Drag(130, 110, 240, 200);
  ASSERT_EQ(TopCaption(), "Select (Rect)");
  check([&](std::int32_t x, std::int32_t y) { return MaskAt(x, y) == 255; });
}

// The bucket and the wand start at the canvas point under the press, on the layer where it lies.
TEST_P(TurnedViewTools, TheBucketAndTheWandStartAtTheCanvasPointOfThePress) {
  // A closed box outline (140, 110)-(200, 170) in canvas pixels, drawn on the moved layer.
  CImageTile32& pixels = Layer().GetTile32();
  const std::int32_t ox = Layer().GetOffsetX();
  const std::int32_t oy = Layer().GetOffsetY();
  pixels.FillRect(140 - ox, 110 - oy, 61, 2, 0xFF000000u);
  pixels.FillRect(140 - ox, 169 - oy, 61, 2, 0xFF000000u);
  pixels.FillRect(140 - ox, 110 - oy, 2, 61, 0xFF000000u);
  pixels.FillRect(199 - ox, 110 - oy, 2, 61, 0xFF000000u);
  doc.GetControl()->bucketType = 1;
  doc.GetControl()->SetForeColor(0xFFFF0000u);
  doc.GetTool().SelectBucket();
  Down(170.5, 140.5);
  Up(170.5, 140.5);
  ASSERT_EQ(doc.GetUndo()->GetDepth(), 1);
  EXPECT_EQ(LayerAt(145, 115) & 0xFFFFFFu, 0xFF0000u) << "inside the box";
  EXPECT_EQ(LayerAt(195, 165) & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(LayerAt(230, 140) >> 24, 0u) << "outside the box";

  doc.GetControl()->wandType = 1;
  doc.GetTool().SelectSelectAuto();
  Down(170.5, 140.5);
  Up(170.5, 140.5);
  EXPECT_EQ(TopCaption(), "Select (Auto)");
  EXPECT_EQ(MaskAt(145, 115), 255);
  EXPECT_EQ(MaskAt(195, 165), 255);
  EXPECT_EQ(MaskAt(140, 140), 0) << "the outline is another colour";
  EXPECT_EQ(MaskAt(230, 140), 0);
}

// Shift keeps the gradation on the canvas row of its start: every column then holds one colour.
TEST_P(TurnedViewTools, ShiftKeepsTheGradationOnTheCanvasRowOfItsStart) {
  doc.GetControl()->SetForeColor(0xFF000000u);
  doc.GetControl()->SetBackColor(0xFFFFFFFFu);
  doc.GetTool().SelectGradient();
  Event().KeyDown(Window(), K::Shift);
  Drag(120, 150, 240, 170);
  Event().KeyUp(Window(), K::Shift);
  ASSERT_EQ(doc.GetUndo()->GetDepth(), 1);
  EXPECT_EQ(LayerAt(150, 90), LayerAt(150, 210));
  EXPECT_EQ(LayerAt(200, 90), LayerAt(200, 210));
  EXPECT_NE(LayerAt(150, 150), LayerAt(200, 150));
}

// The move tool moves the layer by the canvas distance between press and release.
TEST_P(TurnedViewTools, TheMoveToolMovesTheLayerByTheCanvasDistance) {
  Layer().GetTile32().FillRect(100, 100, 20, 20, 0xFF000000u);
  doc.GetTool().SelectMove();
  Down(150, 120);
  Move(160, 130);
  Move(175, 110);
  Up(180, 100);
  ASSERT_EQ(doc.GetUndo()->GetDepth(), 1);
  // The square lay at canvas (107, 96)-(127, 116).
  EXPECT_GT(LayerAt(137, 76) >> 24, 0u);
  EXPECT_GT(LayerAt(156, 95) >> 24, 0u);
  EXPECT_EQ(LayerAt(136, 76) >> 24, 0u);
  EXPECT_EQ(LayerAt(157, 95) >> 24, 0u);
  EXPECT_EQ(LayerAt(110, 100) >> 24, 0u);
}

// A drag inside the selection moves its outline by the canvas distance.
TEST_P(TurnedViewTools, AnOutlineDragMovesTheSelectionByTheCanvasDistance) {
  doc.GetTool().SelectSelectRect();
  EditSelectRect(doc.GetEvent(), 150, 120, 40, 30, 40, 30, SelectMode::Replace);
  const NRECT before = doc.GetEngine()->GetActiveSelect()->GetMask().GetPaintedBounds();
  Drag(170, 135, 190, 125);
  EXPECT_EQ(TopCaption(), "Select (Move)");
  EXPECT_EQ(doc.GetEngine()->GetActiveSelect()->GetMask().GetPaintedBounds(),
            NRECT(before.x + 20, before.y - 10, before.w, before.h));
}

// The lasso collects the canvas points under its path.
TEST_P(TurnedViewTools, TheLassoSelectsAlongItsCanvasPath) {
  doc.GetTool().SelectLasso();
  // The path is what the moves trace; the press itself adds no point.
  Down(130, 110);
  Move(130, 110);
  Move(230, 110);
  Move(230, 190);
  Move(130, 190);
  Up(130, 190);
  EXPECT_EQ(TopCaption(), "Select (Polygon)");
  EXPECT_EQ(MaskAt(135, 115), 255);
  EXPECT_EQ(MaskAt(225, 185), 255);
  EXPECT_EQ(MaskAt(125, 150), 0);
  EXPECT_EQ(MaskAt(180, 195), 0);
}

// The divide tool cuts along the canvas line between press and release, kept on the start's row unless
// Shift is held; Ctrl leaves no gap.
TEST_P(TurnedViewTools, TheDivideToolCutsAlongTheCanvasLine) {
  std::int32_t index = 0;
  CMangaLayer& frames = *doc.GetEngine()->AddVectorLayer(&index, false);
  doc.GetEngine()->SetActiveLayer(index);
  const auto frame = [&](NRECT b) {
    CMangaVector* f = frames.GetVectors().Add();
    f->SetEngine(doc.GetEngine());
    f->SetFrameRect(b.x, b.y, b.w, b.h, 1);
  };
  frame(NRECT(120, 100, 120, 80));
  frame(NRECT(120, 190, 120, 25));
  doc.GetSystem()->SetFrameMarginUnit(1);
  doc.GetSystem()->SetFrameMarginX(5);
  doc.GetSystem()->SetFrameMarginY(6);
  doc.GetTool().SelectDivideFrame();
  CMangaVectors& list = frames.GetVectors();
  // Slightly slanted, kept on row 141: the gap of 6 is split 3 above and 3 below.
  Drag(110.5, 141.5, 250.5, 137.5);
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetItem(0)->GetRect(), NRECT(120, 100, 120, 38));
  EXPECT_EQ(list.GetItem(2)->GetRect(), NRECT(120, 144, 120, 36));
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 1);
  // Ctrl: a vertical cut through the lower frame whose pieces abut.
  Event().KeyDown(Window(), K::Ctrl);
  Drag(180.5, 185.5, 182.5, 220.5);
  Event().KeyUp(Window(), K::Ctrl);
  ASSERT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetItem(1)->GetRect(), NRECT(120, 190, 60, 25));
  EXPECT_EQ(list.GetItem(3)->GetRect(), NRECT(180, 190, 60, 25));
  // Shift keeps the slant: the pieces become outlines.
  Event().KeyDown(Window(), K::Shift);
  Drag(110.5, 110.5, 250.5, 125.5);
  Event().KeyUp(Window(), K::Shift);
  ASSERT_EQ(list.GetCount(), 5);
  EXPECT_EQ(list.GetItem(0)->GetKind(), VectorKind::Frame);
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 3);
}

// Pixels lifted from the selection travel the canvas distance of the drag, taking the selection along;
// Ctrl at the press copies them and leaves the selection.
TEST_P(TurnedViewTools, LiftedPixelsTravelTheCanvasDistance) {
  CImageTile32& pixels = Layer().GetTile32();
  pixels.FillRect(140 - 7, 120 + 4, 40, 30, 0xFF000000u);
  CMangaSelect& select = *doc.GetEngine()->GetActiveSelect();
  select.GetMask().FillRect(135, 115, 50, 40, 255);
  select.GetAnts().Build(select.GetMask());
  doc.GetTool().SelectMove();
  for (const bool copy : {false, true}) {
    SCOPED_TRACE(copy ? "Ctrl copies" : "moves");
    if (copy) Event().KeyDown(Window(), K::Ctrl);
    Down(160, 135);
    ASSERT_TRUE(Event().GetMouseEvent()->IsSelectionMovePending());
    Move(170, 140);
    Up(185, 125);
    if (copy) Event().KeyUp(Window(), K::Ctrl);
    EXPECT_EQ(TopCaption(), copy ? "Copy Selected" : "Move Selected");
  }
  // Moved by (25, -10) twice; the copy left the first move's pixels where they were.
  EXPECT_GT(LayerAt(166, 111) >> 24, 0u) << "the first move";
  EXPECT_GT(LayerAt(190, 100) >> 24, 0u) << "the copy";
  EXPECT_GT(LayerAt(229, 119) >> 24, 0u);
  EXPECT_EQ(LayerAt(145, 145) >> 24, 0u) << "the first move cut its source";
  EXPECT_EQ(LayerAt(231, 121) >> 24, 0u);
  // The selection went with the move and stayed behind at the copy.
  EXPECT_EQ(MaskAt(161, 144), 255);
  EXPECT_EQ(MaskAt(150, 130), 0);
  EXPECT_EQ(MaskAt(214, 100), 0);
  // The outline the view draws is that of the moved mask.
  CMangaAnts outline;
  outline.Build(select.GetMask());
  EXPECT_EQ(select.GetAnts().GetSegments(), outline.GetSegments());
  // Undo brings both steps back, the outline with its mask.
  doc.GetUndo()->ApplyEntry(0, *doc.GetEngine(), nullptr, nullptr);
  doc.GetUndo()->ApplyEntry(0, *doc.GetEngine(), nullptr, nullptr);
  EXPECT_EQ(MaskAt(136, 116), 255);
  EXPECT_GT(LayerAt(145, 125) >> 24, 0u);
  outline.Build(select.GetMask());
  EXPECT_EQ(select.GetAnts().GetSegments(), outline.GetSegments());
}

/// The object tool on a vector layer of a view zoomed to `zoom` and scrolled, which shows the canvas
/// box (100, 80)-(260, 220) whole.
class ZoomedObjectTools : public ::testing::TestWithParam<double> {
 protected:
  ZoomedObjectTools() : doc(400, 300, 400, 300, [this] { return now += 10; }) {
    SetUiLanguage(1);
    doc.GetView()->GetInfo()->SetZoomClamped(GetParam());
    doc.GetView()->GetInfo()->SetScroll(20 * GetParam(), 15 * GetParam());
    std::int32_t index = 0;
    doc.GetEngine()->AddVectorLayer(&index, false);
    doc.GetEngine()->SetActiveLayer(index);
    doc.GetTool().SelectObject();
  }
  ~ZoomedObjectTools() override { SetUiLanguage(0); }

  CMangaEvent& Event() { return *doc.GetEvent(); }
  IViewWindow* Window() { return &doc.GetWindow(); }
  CMangaVectors& Objects() { return doc.GetEngine()->GetActiveLayer()->GetVectors(); }
  CMangaVector* Add() {
    std::int32_t at = 0;
    CMangaVector* object = Objects().Add(&at);
    object->SetEngine(doc.GetEngine());
    Objects().SetActive(at);
    return object;
  }
  std::string TopCaption() {
    const TUndoData* top = doc.GetUndo()->GetUndoTop();
    return top != nullptr ? top->caption : std::string();
  }
  void To(double x, double y, double& cx, double& cy) { doc.CanvasToClient(x, y, cx, cy); }
  void Drag(double x0, double y0, double x1, double y1) { pointer.Drag(x0, y0, x1, y1); }

  std::uint32_t now = 5000;
  CMangaBenchDoc doc;
  CCanvasPointer pointer{doc};
};

// Anchors follow the canvas point under the pointer, and a press on a selected body moves the object
// by the canvas distance.
TEST_P(ZoomedObjectTools, AnchorsAndBodiesFollowTheCanvasPointer) {
  CMangaVector* polygon = Add();
  polygon->SetPolygon({{120, 100}, {200, 100}, {200, 160}, {120, 160}}, false, 1.0);
  Drag(200, 100, 230, 90);
  EXPECT_EQ(polygon->GetPoints()[1], CVector2d(230, 90));
  EXPECT_EQ(polygon->GetPoints()[0], CVector2d(120, 100));
  EXPECT_EQ(TopCaption(), "Anchor (Move)");

  CMangaVector* box = Add();
  box->SetRect(120, 165, 100, 50);
  Drag(120, 165, 130, 175);
  EXPECT_EQ(box->GetRect(), NRECT(130, 175, 90, 40));
  EXPECT_EQ(TopCaption(), "Anchor (Rect)");

  // The press lies 10 view pixels or more from every handle at both zooms.
  Drag(175, 195, 195, 185);
  EXPECT_EQ(box->GetRect(), NRECT(150, 165, 90, 40));
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 3);
}

// A band dragged around one of two objects picks that one.
TEST_P(ZoomedObjectTools, ABandPicksTheObjectsItEncloses) {
  Add()->SetRect(110, 100, 30, 30);
  Add()->SetRect(200, 150, 30, 30);
  Objects().ClearSelection();
  // The picks read the handles that the view's last drawing left in the objects.
  doc.GetView()->InvalidateAll();
  doc.GetView()->Paint(Window());
  Drag(190, 140, 245, 195);
  EXPECT_FALSE(Objects().IsSelected(0));
  EXPECT_TRUE(Objects().IsSelected(1));
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 0);
}

// The hit radius is seven view pixels, whatever the zoom: a press 5 view pixels beside a vertex holds
// it, one 9 view pixels beside it does not.
TEST_P(ZoomedObjectTools, TheHandleReachIsCountedInViewPixels) {
  CMangaVector* polygon = Add();
  polygon->SetPolygon({{120, 100}, {200, 100}, {200, 160}, {120, 160}}, false, 1.0);
  const double zoom = GetParam();
  Drag(200 + 5 / zoom, 100, 210, 120);
  EXPECT_EQ(polygon->GetPoints()[1], CVector2d(210, 120));
  Drag(210 + 9 / zoom, 120, 230, 130);
  EXPECT_EQ(polygon->GetPoints()[1], CVector2d(210, 120));
}

// The object tool shows the eight handles of a selected box where the press will find them.
TEST_P(ZoomedObjectTools, ASelectedBoxShowsItsEightHandles) {
  CMangaVector* box = Add();
  box->SetRect(130, 110, 80, 60);
  doc.GetView()->InvalidateAll();
  doc.GetView()->Paint(Window());
  const double xs[] = {130, 170, 210};
  const double ys[] = {110, 140, 170};
  for (const double y : ys) {
    for (const double x : xs) {
      if (x == 170 && y == 140) continue;
      double cx = 0, cy = 0;
      To(x, y, cx, cy);
      // The handle's white middle, inside its black border.
      const std::uint32_t shown = doc.GetWindow().GetFront().GetPixel(static_cast<std::int32_t>(cx) + 1,
                                                                      static_cast<std::int32_t>(cy) + 1);
      EXPECT_EQ(shown & 0xFFFFFFu, 0xFFFFFFu) << x << "," << y;
    }
  }
}

// With the millimetre snap on a 254-dpi page a vertex and a box corner land on multiples of 10 pixels.
TEST_P(ZoomedObjectTools, AnchorsTakeTheSnappedPointer) {
  doc.GetEngine()->SetDpi(254);
  doc.GetAlign()->SetShapeSnap(static_cast<std::int32_t>(ShapeSnap::RulerMm));
  CMangaVector* polygon = Add();
  polygon->SetPolygon({{120, 100}, {200, 100}, {200, 160}, {120, 160}}, false, 1.0);
  Drag(200, 100, 233.4, 86.7);
  EXPECT_EQ(polygon->GetPoints()[1], CVector2d(230, 90));
  CMangaVector* box = Add();
  box->SetRect(120, 165, 100, 40);
  Drag(220, 205, 243.6, 208.2);
  EXPECT_EQ(box->GetRect(), NRECT(120, 165, 120, 45));
}

// A material frame on the raster layer moves by the canvas distance of the drag, at any zoom.
TEST_P(ZoomedObjectTools, AMaterialFrameMovesByTheCanvasDistance) {
  doc.GetEngine()->SetActiveLayer(0);
  CMangaLayerOverlayProp frame;
  frame.x0 = 120;
  frame.y0 = 100;
  frame.x1 = 220;
  frame.y1 = 180;
  CMangaLayerOverlay& overlay = doc.GetEngine()->GetActiveLayer()->GetOverlay();
  overlay.AddFrame(-1, frame, true, true);
  doc.GetView()->Paint(Window());
  Drag(170, 140, 190, 130);
  const CMangaLayerOverlayProp& moved = overlay.GetItems().GetActive()->GetProp();
  EXPECT_EQ(TopCaption(), "Move Material");
  EXPECT_EQ(moved.x0, 140);
  EXPECT_EQ(moved.y0, 90);
  EXPECT_EQ(moved.x1, 240);
  EXPECT_EQ(moved.y1, 170);
}

// The text tool picks a text object under the press, from another layer too, and moves it by the
// canvas distance of the drag.
TEST_P(ZoomedObjectTools, TheTextToolMovesATextByTheCanvasDistance) {
  CMangaEngine& engine = *doc.GetEngine();
  CMangaLayer& layer = *engine.GetActiveLayer();
  const std::int32_t index = engine.GetActiveIndex();
  CMangaVector* text = InsertLayerVector(engine, layer, 0);
  text->SetText(u"text");
  text->RenderText(text->GetBalloon());
  text->SetPosition(140, 110);
  engine.SetActiveLayer(0);
  doc.GetTool().SelectText();
  const NRECT box = text->GetPixelBounds();
  ASSERT_GT(box.w, 0);
  const double x = box.x + box.w / 2.0;
  const double y = box.y + box.h / 2.0;
  Drag(x, y, x + 20, y - 10);
  EXPECT_EQ(engine.GetActiveIndex(), index);
  EXPECT_EQ(text->GetPixelBounds(), NRECT(box.x + 20, box.y - 10, box.w, box.h));
  EXPECT_EQ(doc.GetUndo()->GetDepth(), 1);
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomedObjectTools, ::testing::Values(0.5, 2.0));

// A double-click of the lasso beside the selection clears it, as one step.
TEST_P(TurnedViewTools, ALassoDoubleClickClearsTheSelection) {
  EditSelectRect(doc.GetEvent(), 150, 120, 40, 30, 40, 30, SelectMode::Replace);
  const std::int32_t before = doc.GetUndo()->GetDepth();
  doc.GetTool().SelectLasso();
  // As the window delivers a double-click: press, release, the double-click, release.
  Down(230, 190);
  Up(230, 190);
  Event().DoubleClick(Window());
  Up(230, 190);
  EXPECT_EQ(TopCaption(), "Select (Clear)");
  EXPECT_EQ(doc.GetUndo()->GetDepth(), before + 1);
  EXPECT_FALSE(doc.GetEngine()->GetActiveSelect()->GetMask().HasAnyTile());
  EXPECT_TRUE(Event().GetPendingPoints().empty());
}

// Content being transformed moves by the canvas distance, stretches by its handle and turns by the
// canvas angle swept about its centre, whatever the view does.
TEST_P(TurnedViewTools, TransformDragsFollowTheCanvas) {
  Layer().SetOffset(0, 0);
  Layer().GetTile32().FillRect(140, 120, 60, 40, 0xFF000000u);
  CMangaSelect& select = *doc.GetEngine()->GetActiveSelect();
  select.GetMask().FillRect(140, 120, 60, 40, 255);
  select.GetAnts().Build(select.GetMask());
  CMangaViewFloating& floating = *doc.GetView()->GetFloating();
  floating.BeginTransform();
  ASSERT_TRUE(Event().HasFloatingContent());
  const NRECT r = floating.GetRect();
  const double cx = r.x + r.w / 2.0;
  const double cy = r.y + r.h / 2.0;
  Drag(cx, cy, cx + 20, cy + 10);
  EXPECT_NEAR(floating.GetOffsetX(), 20, 1e-9);
  EXPECT_NEAR(floating.GetOffsetY(), 10, 1e-9);
  // The right edge's handle, pulled out by half the width, doubles the width.
  Drag(r.x + r.w + 20, cy + 10, r.x + r.w + 20 + r.w / 2.0, cy + 10);
  EXPECT_NEAR(floating.GetScaleX(), 2.0, 1e-9);
  EXPECT_NEAR(floating.GetScaleY(), 1.0, 1e-9);
  // From above the centre to right of it: a quarter turn on the canvas.
  Drag(cx + 20, cy + 10 - 60, cx + 20 + 60, cy + 10);
  EXPECT_NEAR(floating.GetAngle(), std::numbers::pi / 2, 1e-9);
}

// A corner dragged with Ctrl and a mesh point dragged alone land on the canvas point of the release,
// and the applied transform puts the layer's pixels there, on a layer off the canvas origin; undo brings
// the block back.
TEST_P(TurnedViewTools, CornerAndMeshDragsAreAppliedWhereTheCanvasShowsThem) {
  CMangaSelect& select = *doc.GetEngine()->GetActiveSelect();
  CMangaViewFloating& floating = *doc.GetView()->GetFloating();
  const auto lift = [&](bool mesh) {
    Layer().GetTile32().FillRect(140 - 7, 120 + 4, 60, 40, 0xFF000000u);
    select.GetMask().FillRect(140, 120, 60, 40, 255);
    select.GetAnts().Build(select.GetMask());
    if (mesh) {
      floating.BeginMesh();
    } else {
      floating.BeginTransform();
    }
    ASSERT_TRUE(Event().HasFloatingContent());
  };
  const auto ink = [&](std::int32_t x, std::int32_t y) { return (LayerAt(x, y) >> 24) != 0; };

  lift(false);
  const NRECT r = floating.GetRect();
  Event().KeyDown(Window(), K::Ctrl);
  Drag(r.x + r.w, r.y + r.h, r.x + r.w + 30, r.y + r.h + 20);
  Event().KeyUp(Window(), K::Ctrl);
  ASSERT_TRUE(floating.IsPerspectiveMode());
  EXPECT_NEAR(floating.GetCorners()[2].x, r.x + r.w + 30, 1e-9);
  EXPECT_NEAR(floating.GetCorners()[2].y, r.y + r.h + 20, 1e-9);
  const std::int32_t depth = doc.GetUndo()->GetDepth();
  EXPECT_NE(EditLayerTransform(doc.GetEvent(), 1), 0u);
  EXPECT_FALSE(floating.IsActive());
  EXPECT_EQ(doc.GetUndo()->GetDepth(), depth + 1);
  EXPECT_EQ(TopCaption(), "Layer Transform");
  // The bottom-right corner now reaches out to (230, 180); the other three stay.
  EXPECT_TRUE(ink(142, 122));
  EXPECT_TRUE(ink(224, 174));
  EXPECT_FALSE(ink(138, 170)) << "the left edge stays";
  EXPECT_FALSE(ink(236, 186));
  doc.GetUndo()->ApplyEntry(0, *doc.GetEngine(), nullptr, nullptr);
  EXPECT_TRUE(ink(198, 158));
  EXPECT_FALSE(ink(224, 174));

  // The mesh's top-left point, pulled up and left by (20, 15) alone.
  Layer().GetTile32().FreeTiles();
  select.GetMask().FreeTiles();
  lift(true);
  ASSERT_TRUE(floating.IsMeshMode());
  // Two divisions a side, as the mesh panel sets them, keep the points apart in the zoomed-out view.
  floating.SetMeshSize(3, 3);
  const CMangaViewFloating& mesh = floating;
  const CVector2d first = mesh.GetMeshPoint(0, 0);
  const CVector2d next = mesh.GetMeshPoint(1, 0);
  Drag(first.x, first.y, first.x - 20, first.y - 15);
  EXPECT_EQ(mesh.GetMeshPoint(0, 0), CVector2d(first.x - 20, first.y - 15));
  EXPECT_EQ(mesh.GetMeshPoint(1, 0), next);
  EXPECT_NE(EditLayerTransform(doc.GetEvent(), 0), 0u);
  EXPECT_FALSE(floating.IsActive());
  // The corner of the ink follows its point; the far corner and the top edge away from it stay.
  EXPECT_TRUE(ink(static_cast<std::int32_t>(first.x) - 10, static_cast<std::int32_t>(first.y) - 7));
  EXPECT_TRUE(ink(198, 158));
  EXPECT_FALSE(ink(150, 104));
  EXPECT_FALSE(ink(static_cast<std::int32_t>(first.x) - 24, static_cast<std::int32_t>(first.y) - 19));
}

INSTANTIATE_TEST_SUITE_P(Views, TurnedViewTools, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<TViewCase>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c != 0; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace zenk
