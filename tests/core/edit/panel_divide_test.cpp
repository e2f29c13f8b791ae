/*
 * Checks how a frame is cut into pieces by a split at a point, by a grid and by a drawn line,
 * first for Frame Rects on a vector layer and then for the frames in a raster layer's overlay. The
 * vector tests take their gaps from the margins set in FrameLayer or from the call itself, the
 * overlay tests from the tool settings in doc.control. Results are mostly compared as boxes in
 * list order, because the place a new piece takes in the list matters as much as its size. A
 * refused cut returns 0 and leaves no undo step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/edit/panel_divide.h"
#include "core/engine/layer_overlay.h"
#include "core/engine/manga_layer.h"
#include "core/vector/manga_vector.h"
#include "edit_b_fixture.h"

namespace frelin_test {
namespace {

using zenk::NRECT;
using zenk::VectorKind;

// A vector layer with Frame Rects of the given boxes, and pixel gaps of the environment.
zenk::CMangaLayer& FrameLayer(TEditDocument& doc, const std::vector<NRECT>& boxes, int gapX, int gapY) {
  std::int32_t index = 0;
  zenk::CMangaLayer& layer = *doc.engine.AddVectorLayer(&index, false);
  for (const NRECT& b : boxes) {
    zenk::CMangaVector* frame = layer.GetVectors().Add();
    frame->SetEngine(&doc.engine);
    frame->SetFrameRect(b.x, b.y, b.w, b.h, 1);
  }
  // Unit 1 reads both margins as pixels; unit 0 reads them as millimetres, which the split test
  // uses to get a gap too large for its frame.
  doc.system.SetFrameMarginUnit(1);
  doc.system.SetFrameMarginX(gapX);
  doc.system.SetFrameMarginY(gapY);
  return layer;
}

// Copies the boxes in list order, index 0 first, so one comparison covers count, order and sizes.
std::vector<NRECT> Boxes(const zenk::CMangaLayer& layer) {
  std::vector<NRECT> out;
  for (int i = 0; i < layer.GetVectors().GetCount(); ++i)
    out.push_back(layer.GetVectors().GetItem(i)->GetRect());
  return out;
}

TEST(PanelDivide, SplitAtAPointLeavesExactlyTheGap) {
  TEditDocument doc(400, 300);
  zenk::CMangaLayer& layer = FrameLayer(doc, {NRECT(0, 0, 100, 60)}, 5, 6);
  const std::string before = doc.Digest();
  // The gap of 5 is centred on x = 50: the left piece ends at 47 and the right one starts at 52,
  // so 47 + 5 + 48 gives the old width of 100. The last argument picks the direction, false for
  // pieces side by side and true for a row cut.
  EXPECT_NE(zenk::EditDivFrame(&doc.event, 50, 30, false), 0u);
  // The new piece takes the found position; the source moves up by one.
  EXPECT_EQ(Boxes(layer), (std::vector<NRECT>{NRECT(52, 0, 48, 60), NRECT(0, 0, 47, 60)}));
  doc.Undo();
  EXPECT_EQ(doc.Digest(), before);

  // Six millimetres at 600 dpi are 141 pixels: no room for a row cut of a 60-pixel frame.
  doc.system.SetFrameMarginUnit(0);
  EXPECT_EQ(zenk::EditDivFrame(&doc.event, 50, 30, true), 0u);
  EXPECT_EQ(doc.Steps(), 0);
}

TEST(PanelDivide, GridCellsAndTheirOrder) {
  TEditDocument doc(400, 300);
  zenk::CMangaLayer& layer = FrameLayer(doc, {NRECT(0, 0, 300, 200)}, 2, 6);
  // Two rows of three columns, with the gaps of 10 from the call and not the margins of 2 and 6. A
  // cell is (300 - 2 * 10) / 3 = 93 wide, rounded down, and (200 - 10) / 2 = 95 high. Columns
  // start at 0, 103 and 206, so one pixel stays free at the right edge.
  EXPECT_NE(zenk::EditDivFrameByKind(&doc.event, 10, 10, 2, 3, 10, 10, 1), 0u);
  // The last cell created sits lowest in the list, the source (first cell) highest.
  EXPECT_EQ(Boxes(layer),
            (std::vector<NRECT>{NRECT(206, 105, 93, 95), NRECT(103, 105, 93, 95), NRECT(0, 105, 93, 95),
                                NRECT(206, 0, 93, 95), NRECT(103, 0, 93, 95), NRECT(0, 0, 93, 95)}));
  EXPECT_EQ(doc.Steps(), 1);
  // Cells smaller than a pixel: nothing.
  EXPECT_EQ(zenk::EditDivFrameByKind(&doc.event, 10, 10, 1, 20, 10, 10, 1), 0u);
  EXPECT_EQ(doc.Steps(), 1);
}

TEST(PanelDivide, LineCutsStraightSlantedAndWithoutGap) {
  TEditDocument doc(400, 300);
  zenk::CMangaLayer& layer = FrameLayer(doc, {NRECT(0, 0, 100, 60), NRECT(200, 0, 100, 60)}, 5, 6);
  // A horizontal line through the first frame only: gap 6 = 3 above and 3 below.
  EXPECT_NE(zenk::EditDivideByLine(&doc.event, -10, 30, 150, 30, false), 0u);
  // One piece keeps index 0 and the other goes to the end, behind the frame the line did not
  // reach; the checks below count on these positions.
  EXPECT_EQ(Boxes(layer),
            (std::vector<NRECT>{NRECT(0, 0, 100, 27), NRECT(200, 0, 100, 60), NRECT(0, 33, 100, 27)}));
  // With Ctrl the pieces abut, odd gap or not.
  EXPECT_NE(zenk::EditDivideByLine(&doc.event, 250, -5, 250, 70, true), 0u);
  EXPECT_EQ(layer.GetVectors().GetItem(1)->GetRect(), NRECT(200, 0, 50, 60));
  EXPECT_EQ(layer.GetVectors().GetItem(3)->GetRect(), NRECT(250, 0, 50, 60));
  // A slanted cut makes both pieces outlines.
  EXPECT_NE(zenk::EditDivideByLine(&doc.event, -5, 0, 105, 27, false), 0u);
  // The line crosses the upper piece, 27 pixels high, at about y = 1.2 on its left side and 25.8
  // on its right, so neither part is a rectangle any more.
  EXPECT_EQ(layer.GetVectors().GetItem(0)->GetKind(), VectorKind::Frame);
  EXPECT_EQ(layer.GetVectors().GetItem(4)->GetKind(), VectorKind::Frame);
  EXPECT_EQ(doc.Steps(), 3);
}

TEST(PanelDivide, CutsThatCannotMakeTwoPiecesChangeNothing) {
  const struct {
    const char* name;
    int x1, y1, x2, y2;
  } cases[] = {
      {"through a corner", -10, -10, 110, 110},
      {"ending inside", -10, 30, 50, 30},
      {"within half a gap of the edge", -10, 2, 150, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TEditDocument doc(400, 300);
    zenk::CMangaLayer& layer = FrameLayer(doc, {NRECT(0, 0, 100, 100)}, 5, 6);
    // In the last case the line at y = 2 has half a gap of 3 above it, which reaches past the top
    // edge and leaves no upper piece.
    EXPECT_EQ(zenk::EditDivideByLine(&doc.event, c.x1, c.y1, c.x2, c.y2, false), 0u);
    EXPECT_EQ(Boxes(layer), (std::vector<NRECT>{NRECT(0, 0, 100, 100)}));
    EXPECT_EQ(doc.Steps(), 0);
  }
  // Locked layers are left alone.
  TEditDocument doc(400, 300);
  FrameLayer(doc, {NRECT(0, 0, 100, 100)}, 5, 6).SetLocked(true);
  EXPECT_EQ(zenk::EditDivFrame(&doc.event, 50, 50, true), 0u);
  EXPECT_EQ(zenk::EditDivideByLine(&doc.event, -10, 50, 150, 50, false), 0u);
  EXPECT_EQ(doc.Steps(), 0);
}

}  // namespace
}  // namespace frelin_test

namespace frelin_test {
namespace {

// Gives the frame a colour and line width of its own, so that a test can see both carried over to
// the pieces.
zenk::CMangaLayerOverlayData& MaterialFrame(TEditDocument& doc, double x0, double y0, double x1, double y1) {
  zenk::CMangaLayerOverlayProp prop;
  prop.x0 = x0;
  prop.y0 = y0;
  prop.x1 = x1;
  prop.y1 = y1;
  prop.color = 0xFF112233u;
  prop.frameWidth = 3;
  return *doc.Active().GetOverlay().AddFrame(-1, prop, true, true);
}

TEST(PanelDivide, MaterialFramesTakeTheToolsGapsAndIgnoreTheDialog) {
  TEditDocument doc(400, 300, zenk::LayerKind::Bit8);
  MaterialFrame(doc, 0, 0, 300, 200);
  doc.control.divideUseEnv = true;  // ignored by material frames
  doc.control.divideX = 10;
  doc.control.divideY = 10;
  const std::string before = doc.Digest();
  // The 99s are the gaps passed by the call. Had they counted, a column would be (300 - 2 * 99) /
  // 3 = 34 wide instead of 93.
  EXPECT_NE(zenk::EditDivFrameByKind(&doc.event, 0, 0, 2, 3, 99, 99, 1), 0u);
  const auto& items = doc.Active().GetOverlay().GetItems();
  ASSERT_EQ(items.GetCount(), 6);
  std::vector<NRECT> boxes;
  for (int i = 0; i < 6; ++i) {
    const auto& p = items.GetItem(i)->GetProp();
    // The frame is stored as two corners, so width and height are differences.
    boxes.emplace_back(int(p.x0), int(p.y0), int(p.x1 - p.x0), int(p.y1 - p.y0));
    EXPECT_EQ(p.color, 0xFF112233u);
    EXPECT_EQ(p.frameWidth, 3);
  }
  EXPECT_EQ(boxes,
            (std::vector<NRECT>{NRECT(206, 105, 93, 95), NRECT(103, 105, 93, 95), NRECT(0, 105, 93, 95),
                                NRECT(206, 0, 93, 95), NRECT(103, 0, 93, 95), NRECT(0, 0, 93, 95)}));
  EXPECT_EQ(doc.undo.GetUndoTop()->caption, "Div Frame (Vector)");
  doc.Undo();
  EXPECT_EQ(doc.Digest(), before);
}

TEST(PanelDivide, MaterialLineCutsLeaveTheToolsGap) {
  TEditDocument doc(400, 300, zenk::LayerKind::Bit8);
  MaterialFrame(doc, 0, 0, 100, 60);
  doc.control.divideX = 5;  // a vertical (steep) cut takes the width
  const std::string before = doc.Digest();
  EXPECT_NE(zenk::EditDivideByLine(&doc.event, 50, -10, 50, 70, false), 0u);
  const auto& items = doc.Active().GetOverlay().GetItems();
  ASSERT_EQ(items.GetCount(), 2);
  // The gap of 5 is centred on 50 as in the vector split, with the left piece first in the list.
  EXPECT_EQ(items.GetItem(0)->GetProp().x1, 47);
  EXPECT_EQ(items.GetItem(1)->GetProp().x0, 52);
  EXPECT_EQ(items.GetItem(1)->GetProp().x1, 100);
  EXPECT_EQ(doc.undo.GetUndoTop()->caption, "Div Frame (Material)");
  doc.Undo();
  EXPECT_EQ(doc.Digest(), before);
}

}  // namespace
}  // namespace frelin_test
