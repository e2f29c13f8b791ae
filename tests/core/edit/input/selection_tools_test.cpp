/*
 * Drives the selection tools of a small document and checks what each one leaves behind. Some
 * tests send pointer and key events through the fixture, which turns canvas points into client
 * points; others call the edit functions directly with a mode. Results are read from the active
 * selection's mask, the caption of the newest undo step, the step count and a digest of the whole
 * document. Digests are taken before an edit and compared after undoing it, so a step that
 * restores too little shows up even where no single pixel is probed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "core/edit/input/manga_event.h"
#include "core/edit/select_shape.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/tool/tool_state.h"
#include "core/engine/undo/undo_data.h"
#include "core/lang/ui_language.h"
#include "core/raster/pixel/image32.h"
#include "support/bench_doc.h"
#include "support/page_fixture.h"

namespace zenk {
namespace {

using K = VirtualKey;

/// A 400 x 300 canvas shown whole at 100 %, driven by pointer events in canvas coordinates.
class SelectionTools : public ::testing::Test {
 protected:
  // The captions compared below are the ones language 1 gives, so the language is set here and put
  // back to 0 in the destructor. Each call of the clock moves it on by 10, so no two events see
  // the same time.
  SelectionTools() : doc(400, 300, 400, 300, [this] { return now += 10; }) { SetUiLanguage(1); }
  ~SelectionTools() override { SetUiLanguage(0); }
  CMangaEvent& Event() { return *doc.GetEvent(); }
  IViewWindow* Window() { return &doc.GetWindow(); }
  CImageTile8& Mask() { return doc.GetEngine()->GetActiveSelect()->GetMask(); }
  std::int32_t MaskAt(std::int32_t x, std::int32_t y) { return Mask().GetPixel(x, y); }
  std::string Digest() { return frelin_test::DocumentDigest(*doc.GetEngine()); }
  // Gives an empty string when nothing is recorded, so a missing step fails a caption check
  // instead of dereferencing null.
  std::string TopCaption() {
    const TUndoData* top = doc.GetUndo()->GetUndoTop();
    return top != nullptr ? top->caption : std::string();
  }
  // Direction 0 steps back. The kind starts at -1, so the result is true only when the call stored
  // a kind of zero or more.
  bool Undo() {
    if (!doc.GetUndo()->CanUndo()) return false;
    std::int32_t kind = -1;
    doc.GetUndo()->ApplyEntry(0, *doc.GetEngine(), nullptr, &kind);
    return kind >= 0;
  }
  std::int32_t Steps() { return doc.GetUndo()->GetDepth() + doc.GetUndo()->GetRedoOffset(); }
  void ClientOf(double x, double y, double& cx, double& cy) { doc.CanvasToClient(x, y, cx, cy); }
  /// A press at one canvas point, a move and a release at another.
  void Drag(double x0, double y0, double x1, double y1) {
    double cx = 0;
    double cy = 0;
    ClientOf(x0, y0, cx, cy);
    Event().MouseDown(Window(), 1, cx, cy, 1.0);
    ClientOf(x1, y1, cx, cy);
    Event().MouseMove(Window(), 1, cx, cy, 1.0);
    Event().MouseUp(Window(), 1, cx, cy, 1.0);
  }
  // Takes client coordinates as they are, unlike Drag. In a rotated view this keeps the dragged
  // box square to the screen rather than to the canvas.
  void DragClient(double x0, double y0, double x1, double y1) {
    Event().MouseDown(Window(), 1, x0, y0, 1.0);
    Event().MouseMove(Window(), 1, x1, y1, 1.0);
    Event().MouseUp(Window(), 1, x1, y1, 1.0);
  }
  // Still sends a move, to the point of the press, so the tools see a drag of zero size.
  void Click(double x, double y) { Drag(x, y, x, y); }

  // Must stay declared before doc: members are initialised in declaration order, and the clock
  // handed to doc reads and advances this value.
  std::uint32_t now = 5000;
  CMangaBenchDoc doc;
};

TEST_F(SelectionTools, RectangleDragsReplaceAddAndSubtractEachAsOneStep) {
  doc.GetTool().SelectSelectRect();
  // Without soft edges a mask pixel is either 0 or 255, which lets the edges be checked exactly.
  doc.GetControl()->selectAA = false;
  const std::string empty = Digest();
  Drag(50, 40, 150, 100);
  EXPECT_EQ(TopCaption(), "Select (Rect)");
  EXPECT_EQ(doc.GetEngine()->GetActiveSelect()->GetShapeKind(), 1);
  // The far edges are exclusive: a drag from 50 to 150 selects columns 50 to 149, and one from 40
  // to 100 selects rows 40 to 99.
  EXPECT_EQ(MaskAt(50, 40), 255);
  EXPECT_EQ(MaskAt(149, 99), 255);
  EXPECT_EQ(MaskAt(150, 99), 0);
  EXPECT_EQ(MaskAt(49, 40), 0);
  EXPECT_EQ(MaskAt(50, 100), 0);
  const std::string one = Digest();

  // Shift adds beside it (the press lies outside the selection, so no outline drag starts).
  Event().KeyDown(Window(), K::Shift);
  Drag(200, 40, 260, 80);
  Event().KeyUp(Window(), K::Shift);
  EXPECT_EQ(TopCaption(), "Select (+Rect)");
  // The kind was 1 for the lone rectangle; joining a second one turns it into 2, the kind the
  // rotated rectangle and the ellipse below also get.
  EXPECT_EQ(doc.GetEngine()->GetActiveSelect()->GetShapeKind(), 2);
  EXPECT_EQ(MaskAt(100, 50), 255);
  EXPECT_EQ(MaskAt(230, 60), 255);
  const std::string two = Digest();

  // Ctrl cuts a hole that starts outside the first rectangle.
  Event().KeyDown(Window(), K::Ctrl);
  Drag(20, 60, 80, 70);
  Event().KeyUp(Window(), K::Ctrl);
  EXPECT_EQ(TopCaption(), "Select (-Rect)");
  // The cut covers columns 20 to 79 and rows 60 to 69, so (60, 59) just above it and (80, 65) just
  // right of it stay selected.
  EXPECT_EQ(MaskAt(60, 65), 0);
  EXPECT_EQ(MaskAt(60, 59), 255);
  EXPECT_EQ(MaskAt(80, 65), 255);
  EXPECT_EQ(Steps(), 3);

  ASSERT_TRUE(Undo());
  EXPECT_EQ(Digest(), two);
  ASSERT_TRUE(Undo());
  EXPECT_EQ(Digest(), one);
  ASSERT_TRUE(Undo());
  EXPECT_EQ(Digest(), empty);
}

TEST_F(SelectionTools, EmptyOrOutsideRectanglesClearTheSelection) {
  // The rectangle starts at x = 500 on a canvas 400 wide. With no selection yet there is nothing
  // to clear, and no step may be recorded.
  EditSelectRect(doc.GetEvent(), 500, 10, 50, 50, 50, 50, SelectMode::Replace);
  EXPECT_EQ(Steps(), 0) << "nothing to clear";
  EditSelectRect(doc.GetEvent(), 10, 10, 50, 50, 50, 50, SelectMode::Replace);
  // Columns -80 to -31 lie wholly left of the canvas. Now a selection exists, so replacing it with
  // nothing is recorded as a clear.
  EditSelectRect(doc.GetEvent(), -80, 10, 50, 50, 50, 50, SelectMode::Replace);
  EXPECT_EQ(TopCaption(), "Select (Clear)");
  EXPECT_FALSE(Mask().HasAnyTile());
  EditSelectRect(doc.GetEvent(), 10, 10, 50, 50, 50, 50, SelectMode::Replace);
  // A width of 0 clears the selection even in Add mode, where one might expect it to be left
  // alone.
  EditSelectEllipse(doc.GetEvent(), 10, 10, 0, 50, 0, 50, SelectMode::Add);
  EXPECT_EQ(TopCaption(), "Select (Clear)");
  // Negative sizes are normalised.
  EditSelectRect(doc.GetEvent(), 60, 60, -50, -50, 50, 50, SelectMode::Replace);
  // From 60 with a size of -50 the rectangle runs back to 10, so it covers pixels 10 to 59 in both
  // directions.
  EXPECT_EQ(MaskAt(10, 10), 255);
  EXPECT_EQ(MaskAt(59, 59), 255);
  EXPECT_EQ(MaskAt(60, 60), 0);
}

TEST_F(SelectionTools, ARotatedViewSelectsTheScreenAlignedRectangle) {
  doc.GetTool().SelectSelectRect();
  doc.GetView()->GetInfo()->SetRotation(std::numbers::pi / 6);
  const std::string before = Digest();
  DragClient(120, 100, 280, 200);
  EXPECT_EQ(TopCaption(), "Select (Rect)");
  EXPECT_EQ(doc.GetEngine()->GetActiveSelect()->GetShapeKind(), 2);
  // Reads the mask under a client point. Floor is needed because a cast alone rounds towards zero
  // and would take a point at -0.5 for pixel 0.
  const auto at = [&](double cx, double cy) {
    double x = 0;
    double y = 0;
    doc.GetView()->ScreenToCanvas(cx, cy, x, y);
    return MaskAt(static_cast<std::int32_t>(std::floor(x)), static_cast<std::int32_t>(std::floor(y)));
  };
  // Inside near each screen corner, and just outside each screen edge.
  EXPECT_EQ(at(200, 150), 255);
  // The probes keep 4 pixels inside the corners and 5 outside the edges, so softened or rounded
  // edge pixels of the tilted shape cannot decide the result.
  EXPECT_EQ(at(124, 104), 255);
  EXPECT_EQ(at(276, 104), 255);
  EXPECT_EQ(at(124, 196), 255);
  EXPECT_EQ(at(276, 196), 255);
  EXPECT_EQ(at(200, 95), 0);
  EXPECT_EQ(at(200, 205), 0);
  EXPECT_EQ(at(115, 150), 0);
  EXPECT_EQ(at(285, 150), 0);
  ASSERT_TRUE(Undo());
  EXPECT_EQ(Digest(), before);
}

TEST_F(SelectionTools, AnEllipseHasSoftEdgesWhenAntiAliased) {
  doc.GetTool().SelectSelectEllipse();
  // The box gives the centre (150, 130) and half axes of 50 and 30. For (101, 101) the sum
  // (49/50)² + (29/30)² is about 1.89, above 1, hence outside. The test leaves selectAA at the
  // document's default, which has to be on for the soft edge.
  Drag(100, 100, 200, 160);
  EXPECT_EQ(TopCaption(), "Select (Ellipse)");
  EXPECT_EQ(doc.GetEngine()->GetActiveSelect()->GetShapeKind(), 2);
  EXPECT_EQ(MaskAt(150, 130), 255);
  EXPECT_EQ(MaskAt(101, 101), 0) << "the box's corner is outside the ellipse";
  EXPECT_EQ(MaskAt(150, 99), 0);
  // Scans from the left and top rims to the centre and accepts a partly selected pixel anywhere on
  // the way, so the test does not depend on where exactly the rasteriser puts it.
  bool soft = false;
  for (std::int32_t x = 100; x < 150; ++x) soft |= MaskAt(x, 130) > 0 && MaskAt(x, 130) < 255;
  for (std::int32_t y = 100; y < 130; ++y) soft |= MaskAt(150, y) > 0 && MaskAt(150, y) < 255;
  EXPECT_TRUE(soft);
  EXPECT_FALSE(doc.GetEngine()->GetActiveSelect()->GetAnts().GetSegments().empty());
}

TEST_F(SelectionTools, ClickedPolygonClosesAtTheDoubleClick) {
  doc.GetTool().SelectSelectPolygon();
  doc.GetControl()->selectAA = false;
  for (const auto& p : {std::pair{40.0, 40.0}, {200.0, 40.0}, {40.0, 200.0}}) Click(p.first, p.second);
  // The double-click's own press lands on the last vertex again and adds none.
  Click(40, 200);
  EXPECT_EQ(Event().GetPendingPoints().size(), 3u);
  Event().DoubleClick(Window());
  EXPECT_TRUE(Event().GetPendingPoints().empty());
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(TopCaption(), "Select (Polygon)");
  EXPECT_EQ(MaskAt(60, 60), 255);
  EXPECT_EQ(MaskAt(130, 100), 255);  // x + y < 240 holds inside
  // 130 + 120 = 250 lies beyond the slanted side x + y = 240.
  EXPECT_EQ(MaskAt(130, 120), 0);
  EXPECT_EQ(MaskAt(30, 60), 0);
}

TEST_F(SelectionTools, TheLassoSelectsAlongItsPathAtTheRelease) {
  doc.GetTool().SelectLasso();
  doc.GetControl()->selectAA = false;
  double cx = 0;
  double cy = 0;
  ClientOf(50, 50, cx, cy);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  // The path ends at (50, 150) without returning to its start, so the release has to close it. The
  // bounds are position and size: 250 - 50 = 200 wide and 150 - 50 = 100 high.
  for (const auto& p : {std::pair{50.0, 50.0}, {250.0, 50.0}, {250.0, 150.0}, {50.0, 150.0}}) {
    ClientOf(p.first, p.second, cx, cy);
    Event().MouseMove(Window(), 1, cx, cy, 1.0);
  }
  Event().MouseUp(Window(), 1, cx, cy, 1.0);
  EXPECT_TRUE(Event().GetPendingPoints().empty());
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(TopCaption(), "Select (Polygon)");
  EXPECT_EQ(Mask().GetPaintedBounds(), NRECT(50, 50, 200, 100));
}

TEST_F(SelectionTools, TheFillRuleDecidesWhetherAStarIsHollow) {
  // A five-pointed star drawn as one self-crossing line: its centre is wound twice.
  CShape star;
  for (int i = 0; i < 5; ++i) {
    // Each step turns 144 degrees, so the line visits every second tip and goes round the centre
    // twice in five points. It starts at the top tip, (200, 50), as y grows downwards.
    const double a = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
    star.GetPoints().emplace_back(200 + 100 * std::cos(a), 150 + 100 * std::sin(a));
  }
  // Copied first because the edit empties the shape it is given, as the check on the star's points
  // shows.
  const CShape copy = star;
  doc.GetControl()->selectOddEven = false;
  EditSelectPolygon(doc.GetEvent(), &star, SelectMode::Replace);
  EXPECT_TRUE(star.GetPoints().empty());
  EXPECT_EQ(MaskAt(200, 150), 255);
  CShape again = copy;
  // Counting odd and even, the centre's winding of 2 is unselected, while the spikes, wound once,
  // stay selected.
  doc.GetControl()->selectOddEven = true;
  EditSelectPolygon(doc.GetEvent(), &again, SelectMode::Replace);
  EXPECT_EQ(MaskAt(200, 150), 0);
  EXPECT_EQ(MaskAt(200, 60), 255) << "the upper spike";
}

TEST_F(SelectionTools, RoundedPolygonRecordsTheOutlineItFills) {
  // A rounded outline bulges past its points; the step must restore all of it.
  EditSelectRect(doc.GetEvent(), 0, 0, 400, 300, 400, 300, SelectMode::Replace);
  const std::string before = Digest();
  doc.GetControl()->selectRound = true;
  doc.GetControl()->selectRoundRatio = 1.0;
  CShape points;
  // The points end short of the tile column at x = 256; the curve reaches into it.
  for (const auto& p : {std::pair{100.0, 100.0}, {250.0, 100.0}, {250.0, 200.0}, {100.0, 200.0}}) {
    points.GetPoints().emplace_back(p.first, p.second);
  }
  EditSelectPolygon(doc.GetEvent(), &points, SelectMode::Subtract);
  EXPECT_EQ(TopCaption(), "Select (-Polygon)");
  // Proves that the curve really crossed x = 256. Were it to stop short, the undo check below
  // would pass without testing anything.
  ASSERT_EQ(MaskAt(257, 150), 0);
  ASSERT_TRUE(Undo());
  EXPECT_EQ(Digest(), before);
}

TEST_F(SelectionTools, TheWandSelectsTheClickedColourAtEachDepthAndOnAMovedLayer) {
  struct TCase {
    const char* name;
    LayerKind kind;
    // Goes into wandType: 0 in the cases named merged, 1 in those that read the layer itself.
    std::int32_t reference;
    std::int32_t offsetX, offsetY;
  };
  const TCase cases[] = {
      {"merged", LayerKind::Bit32, 0, 0, 0},
      {"32-bit layer", LayerKind::Bit32, 1, 0, 0},
      {"8-bit layer", LayerKind::Bit8, 1, 0, 0},
      {"1-bit layer", LayerKind::Bit1, 1, 0, 0},
      {"moved 8-bit layer", LayerKind::Bit8, 1, 30, 7},
      {"moved, merged", LayerKind::Bit8, 0, 30, 7},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMangaBenchDoc fresh(400, 300, 400, 300);
    CMangaEngine& engine = *fresh.GetEngine();
    if (c.kind != LayerKind::Bit32) engine.NewCanvas(400, 300, c.kind);
    // Fetched after NewCanvas, so that it refers to the layer of the canvas under test.
    CMangaLayer& layer = *engine.GetActiveLayer();
    // A square of ink at layer pixels (100, 100) .. (149, 149).
    if (c.kind == LayerKind::Bit32) layer.GetTile32().FillRect(100, 100, 50, 50, 0xFF000000u);
    if (c.kind == LayerKind::Bit8) layer.GetTile8().FillRect(100, 100, 50, 50, 255);
    if (c.kind == LayerKind::Bit1) layer.GetTile1().FillRect(100, 100, 50, 50, 1);
    layer.SetOffset(c.offsetX, c.offsetY);
    fresh.GetControl()->wandType = c.reference;
    fresh.GetControl()->wandAA = false;
    const std::string before = frelin_test::DocumentDigest(engine);
    // Ink is stored in layer pixels while the wand and the mask use canvas pixels. With the offset
    // (30, 7) the square begins at (130, 107) and the click lands on (150, 127).
    const std::int32_t x0 = 100 + c.offsetX;
    const std::int32_t y0 = 100 + c.offsetY;
    EditSelectAuto(fresh.GetEvent(), x0 + 20, y0 + 20, SelectMode::Replace, 0, {});
    const CImageTile8& mask = engine.GetActiveSelect()->GetMask();
    EXPECT_EQ(mask.GetPixel(x0, y0), 255);
    EXPECT_EQ(mask.GetPixel(x0 + 49, y0 + 49), 255);
    EXPECT_EQ(mask.GetPixel(x0 - 1, y0), 0);
    EXPECT_EQ(mask.GetPixel(x0 + 50, y0 + 49), 0);
    EXPECT_EQ(mask.GetPaintedBounds(), NRECT(x0, y0, 50, 50));
    EXPECT_EQ(fresh.GetUndo()->GetUndoTop()->caption, "Select (Auto)");
    std::int32_t kind = -1;
    fresh.GetUndo()->ApplyEntry(0, engine, nullptr, &kind);
    EXPECT_EQ(frelin_test::DocumentDigest(engine), before);
  }
}

TEST_F(SelectionTools, TheWandGrowsSubtractsAndIgnoresClicksBesideTheLayer) {
  CMangaEngine& engine = *doc.GetEngine();
  CMangaLayer& layer = *engine.GetActiveLayer();
  layer.GetTile32().FillRect(100, 100, 50, 50, 0xFF000000u);
  doc.GetControl()->wandType = 1;
  doc.GetControl()->wandAA = false;
  doc.GetTool().SelectSelectAuto();
  Click(120, 120);
  EXPECT_EQ(Mask().GetPaintedBounds(), NRECT(100, 100, 50, 50));
  // Ctrl takes the grown square away from everything.
  EditSelectRect(doc.GetEvent(), 0, 0, 400, 300, 400, 300, SelectMode::Replace);
  // Growing by 3 turns columns 100 to 149 into 97 to 152. The corner (152, 152) goes too, so the
  // growth is square, not round.
  EditSelectAuto(doc.GetEvent(), 120, 120, SelectMode::Subtract, 3, {});
  EXPECT_EQ(TopCaption(), "Select (-Auto)");
  EXPECT_EQ(MaskAt(96, 120), 255);
  EXPECT_EQ(MaskAt(97, 120), 0);
  EXPECT_EQ(MaskAt(152, 152), 0);
  EXPECT_EQ(MaskAt(153, 152), 255);
  // The layer moved away from the canvas's corner: a click there lies beside its plane.
  layer.SetOffset(50, 50);
  const std::int32_t steps = Steps();
  // With the plane starting at (50, 50), this click would be layer pixel (-40, -40).
  EditSelectAuto(doc.GetEvent(), 10, 10, SelectMode::Replace, 0, {});
  EXPECT_EQ(Steps(), steps);
  // A cancelled grow changes nothing.
  EditSelectAuto(doc.GetEvent(), 60, 60, SelectMode::Replace, 10, [](TProgressInfo) { return 0; });
  EXPECT_EQ(Steps(), steps);
}

TEST_F(SelectionTools, TheWandOnAVectorLayerJoinsOnlyEdgeNeighbours) {
  CImage32 image(6, 4);
  image.Clear();
  // The seed (1, 1) reaches (3, 1) and (0, 3) only across corners, so the group on the right and
  // the lone pixel below must stay unmarked.
  const char* rows[] = {"xx..x.", ".x.xx.", ".xx...", "x....."};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      if (rows[y][x] == 'x') image.GetPixels()[x + y * 6] = 0xFF102030u;
    }
  }
  CImageTile8 mark;
  mark.Resize(6, 4);
  ASSERT_TRUE(FloodFillExact32(image, mark, 1, 1));
  const char* expected[] = {"xx....", ".x....", ".xx...", "......"};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(mark.GetPixel(x, y), expected[y][x] == 'x' ? 255 : 0) << x << "," << y;
    }
  }
  // Column 6 is one past the last, and a seed outside the image is refused.
  EXPECT_FALSE(FloodFillExact32(image, mark, 6, 0));
}

TEST_F(SelectionTools, DraggingInsideTheSelectionMovesItsOutline) {
  doc.GetTool().SelectSelectRect();
  doc.GetControl()->selectAA = false;
  Drag(50, 40, 150, 100);
  const std::string one = Digest();
  // The movement of (30.4, -20.4) is rounded to whole pixels, (30, -20), which takes the corner
  // from (50, 40) to (80, 20) and keeps the size of 100 x 60.
  Drag(100, 70, 130.4, 49.6);
  EXPECT_EQ(TopCaption(), "Select (Move)");
  EXPECT_EQ(Mask().GetPaintedBounds(), NRECT(80, 20, 100, 60));
  EXPECT_EQ(Steps(), 2);
  // A click without a drag inside the selection clears it, as a zero-size rectangle.
  Click(120, 50);
  EXPECT_EQ(TopCaption(), "Select (Clear)");
  EXPECT_FALSE(Mask().HasAnyTile());
  // The first undo takes back the clear, the second the move.
  ASSERT_TRUE(Undo());
  ASSERT_TRUE(Undo());
  EXPECT_EQ(Digest(), one);
  // Farther than the canvas: nothing is left, and the step is still recorded.
  EditSelectMove(doc.GetEvent(), 1000, 0);
  EXPECT_EQ(TopCaption(), "Select (Move)");
  EXPECT_FALSE(Mask().HasAnyTile());
  EXPECT_TRUE(doc.GetEngine()->GetActiveSelect()->GetAnts().GetSegments().empty());
}

// With the select polygon a press inside the selection drags the outline and starts no polygon.
TEST_F(SelectionTools, APolygonPressInsideTheSelectionDragsItsOutline) {
  doc.GetTool().SelectSelectRect();
  doc.GetControl()->selectAA = false;
  Drag(50, 40, 150, 100);
  doc.GetTool().SelectSelectPolygon();
  Drag(100, 70, 130.4, 49.6);
  EXPECT_TRUE(Event().GetPendingPoints().empty());
  EXPECT_EQ(TopCaption(), "Select (Move)");
  EXPECT_EQ(Mask().GetPaintedBounds(), NRECT(80, 20, 100, 60));
}

// With the lasso too a press inside the selection drags the outline: the path of that drag selects nothing.
TEST_F(SelectionTools, ALassoPressInsideTheSelectionDragsItsOutline) {
  doc.GetTool().SelectSelectRect();
  doc.GetControl()->selectAA = false;
  Drag(50, 40, 150, 100);
  doc.GetTool().SelectLasso();
  double cx = 0;
  double cy = 0;
  ClientOf(100, 70, cx, cy);
  Event().MouseDown(Window(), 1, cx, cy, 1.0);
  for (const double t : {0.25, 0.5, 0.75, 1.0}) {
    // The bow term 15t(1 - t) is zero at t = 1, so the path curves but ends at (130.4, 49.6), the
    // same end as the straight drags above.
    ClientOf(100 + 30.4 * t, 70 - 20.4 * t + 15 * t * (1 - t), cx, cy);
    Event().MouseMove(Window(), 1, cx, cy, 1.0);
  }
  Event().MouseUp(Window(), 1, cx, cy, 1.0);
  EXPECT_TRUE(Event().GetPendingPoints().empty());
  EXPECT_EQ(TopCaption(), "Select (Move)");
  EXPECT_EQ(Mask().GetPaintedBounds(), NRECT(80, 20, 100, 60));
  // One step for the rectangle and one for the move; a lasso polygon would have made a third.
  EXPECT_EQ(Steps(), 2);
}

TEST_F(SelectionTools, TrimCropsToTheSelectedPixels) {
  CMangaEngine& engine = *doc.GetEngine();
  engine.GetActiveLayer()->GetTile32().FillRect(0, 0, 400, 300, 0xFF808080u);
  EditSelectRect(doc.GetEvent(), 30, 40, 100, 50, 100, 50, SelectMode::Replace);
  EXPECT_EQ(EditTrimToSelection(doc.GetEvent(), {}), 0x11u);
  EXPECT_EQ(engine.GetWidth(), 100);
  EXPECT_EQ(engine.GetHeight(), 50);
  EXPECT_FALSE(Mask().HasAnyTile()) << "a plain rectangle is cleared";

  CShape triangle;
  // These points are in the canvas already cropped to 100 x 50. Their bounds, 50 x 30, become the
  // next size, and the pixel read at (2, 2) afterwards was (12, 12) before.
  triangle.GetPoints() = {{10, 10}, {60, 10}, {10, 40}};
  EditSelectPolygon(doc.GetEvent(), &triangle, SelectMode::Replace);
  EXPECT_EQ(EditTrimToSelection(doc.GetEvent(), {}), 0x11u);
  EXPECT_EQ(engine.GetWidth(), 50);
  EXPECT_EQ(engine.GetHeight(), 30);
  EXPECT_GT(MaskAt(2, 2), 0) << "a free shape stays, cropped";

  // Tiles without a selected pixel: nothing to crop to.
  EditSelectRect(doc.GetEvent(), 0, 0, 50, 30, 50, 30, SelectMode::Replace);
  // Subtracting the same rectangle zeroes the pixels but keeps the tiles, so HasAnyTile alone
  // cannot tell whether there is something to trim to.
  EditSelectRect(doc.GetEvent(), 0, 0, 50, 30, 50, 30, SelectMode::Subtract);
  ASSERT_TRUE(Mask().HasAnyTile());
  EXPECT_FALSE(CanTrimToSelection(doc.GetEvent()));
  EXPECT_EQ(EditTrimToSelection(doc.GetEvent(), {}), 0u);
  EXPECT_EQ(engine.GetWidth(), 50);
}

}  // namespace
}  // namespace zenk
