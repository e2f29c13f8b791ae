/*
 * Draws rectangles, ellipses, polygons, lines and frames through the edit functions and checks
 * what ends up on the active layer. On a raster layer the shape becomes ink, whose value depends
 * on the layer's depth, the colour and the opacity; on a vector layer it becomes a named object
 * that can still be told apart by kind. A drawn shape is one undo step, and a refused one stores
 * none. Polygon edits empty the point list they are given, even when the layer refuses the shape,
 * but leave it alone while the engine is busy.
 */
#include "core/edit/shape_fill.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/edit/edit_fixture.h"
#include "core/engine/engine_busy.h"
#include "core/lang/ui_language.h"

namespace zenk {
namespace {

using frelin_test::InkAt;
using frelin_test::kRasterKinds;
using frelin_test::TEditDocument;

// Takes the list by value and moves it into the shape, so a braced list at the call is enough.
CShape Points(std::vector<CVector2d> points) {
  CShape shape;
  shape.GetPoints() = std::move(points);
  return shape;
}

// Five spikes whose edges cross in the centre.
CShape Star() {
  CShape shape;
  for (int i = 0; i < 5; ++i) {
    // Starts at the top, (100, 20), and steps 144 degrees at a time, so each point skips a
    // neighbour. Five steps make 720 degrees: the path runs twice round the centre, which the fill
    // rule test depends on.
    const double a = -1.5707963267948966 + i * 2 * 2.0 * 3.141592653589793 / 5;
    shape.GetPoints().push_back({100 + 80 * std::cos(a), 100 + 80 * std::sin(a)});
  }
  return shape;
}

struct TShapeCase {
  const char* name;
  std::function<void(CEditContext*)> edit;
  // Page pixels, one that must have ink after the edit and one that must not.
  CVector2d inside;
  CVector2d outside;
};

// In "rect dragged back" the negative sizes run from (80, 60) back to (20, 20) and cover the same
// area as 60 by 40 from (20, 20). So (20, 20) gets ink and (80, 60), one past the last column and
// row, does not.
const std::vector<TShapeCase>& ShapeCases() {
  static const std::vector<TShapeCase> cases = {
      {"rect",
       [](CEditContext* e) { EditFillRect(e, 20, 20, 60, 40, 60, 40, 0xFF000000u, 255); },
       {50, 30},
       {90, 30}},
      {"rect dragged back",
       [](CEditContext* e) { EditFillRect(e, 80, 60, -60, -40, 60, 40, 0xFF000000u, 255); },
       {20, 20},
       {80, 60}},
      {"ellipse",
       [](CEditContext* e) { EditFillEllipse(e, 20, 20, 60, 40, 60, 40, 0xFF000000u, 255); },
       {50, 40},
       {22, 22}},
      {"rect frame",
       [](CEditContext* e) { EditFillRectFrame(e, 20, 20, 60, 40, 60, 40, 0xFF000000u, 255); },
       {22, 40},
       {50, 40}},
      {"polygon",
       [](CEditContext* e) {
         // The shape is built on each run, because the fill empties its list and the table is used
         // again for every raster kind.
         CShape s = Points({{10, 10}, {90, 10}, {50, 90}});
         EditFillPolygon(e, &s, 0xFF000000u, 255);
       },
       {50, 30},
       {12, 80}},
      {"line",
       [](CEditContext* e) {
         CShape s = Points({{10, 50}, {150, 50}});
         EditFillLine(e, &s, 0xFF000000u, 255);
       },
       {80, 52},
       {80, 60}},
      {"frame",
       [](CEditContext* e) {
         CShape s = Points({{20, 20}, {120, 20}, {120, 120}, {20, 120}});
         EditFillFrame(e, &s, 0xFF000000u, 255);
       },
       {24, 70},
       {70, 70}},
  };
  return cases;
}

TEST(ShapeFill, EachShapeInksItsAreaAsOneStepThatUndoRestoresAtEveryDepth) {
  for (const LayerKind kind : kRasterKinds) {
    for (const TShapeCase& c : ShapeCases()) {
      SCOPED_TRACE(testing::Message() << c.name << " kind " << static_cast<int>(kind));
      TEditDocument doc(200, 150, kind);
      // With the layer shifted, an edit that took page coordinates for layer coordinates would
      // miss test points that lie close to an edge, such as (20, 20) of the rectangle dragged
      // back.
      doc.Active().SetOffset(-3, 5);
      const auto before = doc.Digest();
      c.edit(&doc.event);
      EXPECT_TRUE(InkAt(doc.Active(), static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)));
      EXPECT_FALSE(InkAt(doc.Active(), static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)));
      EXPECT_EQ(doc.Steps(), 1);
      ASSERT_TRUE(doc.Undo());
      EXPECT_EQ(doc.Digest(), before);
    }
  }
}

TEST(ShapeFill, AStarIsSolidByWindingAndHollowByOddEven) {
  for (const bool oddEven : {false, true}) {
    TEditDocument doc(200, 200, LayerKind::Bit8);
    doc.control.fillOddEven = oddEven;
    CShape star = Star();
    EditFillPolygon(&doc.event, &star, 0xFF000000u, 255);
    // The centre is circled twice: not zero, so solid by winding, but even, so hollow by odd-even.
    // The top spike at (100, 30) is circled once and has ink under both rules.
    EXPECT_EQ(InkAt(doc.Active(), 100, 100), !oddEven);
    EXPECT_TRUE(InkAt(doc.Active(), 100, 30));
    EXPECT_TRUE(star.GetPoints().empty());
  }
}

TEST(ShapeFill, ALineOfWidthTenIsATenPixelBar) {
  TEditDocument doc(200, 100, LayerKind::Bit8);
  CShape line = Points({{20, 50}, {150, 50}});
  EditFillLine(&doc.event, &line, 0xFF000000u, 255);
  int rows = 0;
  // Counts down one column far from both ends, so the way the line ends plays no part.
  for (std::int32_t y = 0; y < 100; ++y) rows += InkAt(doc.Active(), 80, y) ? 1 : 0;
  EXPECT_EQ(rows, 10);
}

TEST(ShapeFill, InkFollowsTheColourByDepth) {
  struct Case {
    LayerKind kind;
    std::uint32_t colour;
    std::uint8_t opacity;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {LayerKind::Bit8, 0xFFFFFFFFu, 255, 0},    // white is no ink
      {LayerKind::Bit8, 0xFF000000u, 255, 255},  // black is full ink
      {LayerKind::Bit8, 0xFF306090u, 255, 159},  // 255 - (48 + 96 + 144) / 3
      {LayerKind::Bit8, 0, 255, 0},              // colour 0 erases
      {LayerKind::Bit1, 0xFF000000u, 127, 1},    // below half opacity the old bit stays
      {LayerKind::Bit1, 0xFFC0C0C0u, 255, 0},    // a light colour clears bits
      {LayerKind::Bit32, 0, 255, 0},             // erase, also with protect alpha
      {LayerKind::Bit32, 0xFF112233u, 255, 0xFF112233u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " " << std::hex << c.colour);
    TEditDocument doc(100, 100, c.kind);
    CMangaLayer& layer = doc.Active();
    // Ink everywhere beforehand makes an expected 0 a real change and not just an untouched layer.
    layer.GetTile8().FillRect(0, 0, 100, 100, 200);
    layer.GetTile1().FillRect(0, 0, 100, 100, 1);
    layer.GetTile32().FillRect(0, 0, 100, 100, 0x80FF0000u);
    layer.SetProtectAlpha(true);
    EditFillRect(&doc.event, 10, 10, 20, 20, 20, 20, c.colour, c.opacity);
    std::uint32_t value = layer.Is8bpp()   ? layer.GetTile8().GetPixel(15, 15)
                          : layer.Is1bpp() ? layer.GetTile1().GetPixel(15, 15)
                                           : layer.GetTile32().GetPixel(15, 15);
    // For an erased 32-bit pixel only the alpha is compared. For a painted one the alpha is forced
    // to 0xFF, since protect alpha may hold it at the old 0x80 and only the colour is in question.
    if (c.kind == LayerKind::Bit32) value = c.colour == 0 ? value >> 24 : value | 0xFF000000u;
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(doc.Steps(), 1);
  }
}

TEST(ShapeFill, AShapeOutsideTheSelectionStoresNothing) {
  TEditDocument doc(400, 300, LayerKind::Bit32);
  // The selection starts at (300, 200) and the rectangle ends before (60, 60), so no pixel can
  // change. The document still counts as modified, though there is nothing to undo.
  doc.engine.GetActiveSelect()->GetMask().FillRect(300, 200, 20, 20, 255);
  EditFillRect(&doc.event, 10, 10, 50, 50, 50, 50, 0xFF000000u, 255);
  EXPECT_EQ(doc.Steps(), 0);
  EXPECT_TRUE(doc.engine.IsModified());
}

TEST(ShapeFill, VectorLayersGetNamedObjects) {
  // Object names and captions are compared as English text below, so the language is set first.
  SetUiLanguage(static_cast<std::int32_t>(UiLanguage::English));
  TEditDocument doc(300, 200, LayerKind::Bit32);
  std::int32_t index = 0;
  ASSERT_NE(doc.engine.AddVectorLayer(&index, false), nullptr);
  doc.engine.SetActiveLayer(index);
  CMangaLayer& layer = doc.Active();
  // Names are numbered from this counter: with 2 set, the next object is number 3.
  layer.SetVectorCount(2);
  const auto before = doc.Digest();
  EditFillEllipse(&doc.event, 10, 10, 40, 30, 40, 30, 0xFF0000FFu, 200);
  ASSERT_EQ(layer.GetVectors().GetCount(), 1);
  const CMangaVector& ellipse = *layer.GetVectors().GetItem(0);
  EXPECT_EQ(ellipse.GetKind(), VectorKind::Ellipse);
  EXPECT_EQ(ellipse.GetName(), u"3 Ellipse");
  EXPECT_EQ(ellipse.GetAlpha(), 200);
  EXPECT_EQ(doc.undo.GetUndoTop()->caption, "Add (Ellipse)");
  // A box of no area adds a rectangle frame, but no rectangle or ellipse.
  EditFillRect(&doc.event, 10, 10, 0, 30, 0, 30, 0xFF000000u, 255);
  EditFillEllipse(&doc.event, 10, 10, 40, 0, 40, 0, 0xFF000000u, 255);
  EXPECT_EQ(layer.GetVectors().GetCount(), 1);
  // The frame gets number 4, which shows that the two refused shapes above used up no number.
  EditFillRectFrame(&doc.event, 10, 10, 0, 0, 0, 0, 0xFF000000u, 255);
  ASSERT_EQ(layer.GetVectors().GetCount(), 2);
  EXPECT_EQ(layer.GetVectors().GetItem(1)->GetName(), u"4 Frame");
  // A polygon closed by a repeat of its first point stores it without the repeat.
  CShape closed = Points({{10, 10}, {90, 10}, {50, 90}, {10, 10}});
  EditFillPolygon(&doc.event, &closed, 0xFF000000u, 255);
  ASSERT_EQ(layer.GetVectors().GetCount(), 3);
  EXPECT_EQ(layer.GetVectors().GetItem(2)->GetPoints().size(), 3u);
  EXPECT_EQ(doc.Steps(), 3);
  // Runs until there is no step left, taking back the ellipse, the frame and the polygon.
  while (doc.Undo()) {
  }
  EXPECT_EQ(doc.Digest(), before);
  // Redo brings the object back as it was drawn.
  doc.undo.ApplyEntry(1, doc.engine, nullptr, nullptr);
  ASSERT_EQ(doc.Active().GetVectors().GetCount(), 1);
  EXPECT_EQ(doc.Active().GetVectors().GetItem(0)->GetName(), u"3 Ellipse");
  EXPECT_EQ(doc.Active().GetVectors().GetItem(0)->GetKind(), VectorKind::Ellipse);
}

TEST(ShapeFill, RefusedEditsStoreNothing) {
  TEditDocument doc(100, 100, LayerKind::Bit8);
  CShape points = Points({{10, 10}, {90, 10}, {50, 90}});
  {
    // The engine is busy until this scope ends; the edits after it run on a free engine and are
    // refused for other reasons.
    const CEngineBusyGuard busy;
    EditFillPolygon(&doc.event, &points, 0xFF000000u, 255);
  }
  EXPECT_EQ(points.GetPoints().size(), 3u) << "a busy engine keeps the list";
  doc.Active().SetLocked(true);
  EditFillPolygon(&doc.event, &points, 0xFF000000u, 255);
  EXPECT_TRUE(points.GetPoints().empty());
  doc.Active().SetLocked(false);
  doc.Active().SetVisible(false);
  EditFillRect(&doc.event, 0, 0, 50, 50, 50, 50, 0xFF000000u, 255);
  CShape two = Points({{10, 10}, {90, 10}});
  doc.Active().SetVisible(true);
  // Two points enclose no area, so nothing is drawn, yet the list is emptied.
  EditFillPolygon(&doc.event, &two, 0xFF000000u, 255);
  EXPECT_TRUE(two.GetPoints().empty());
  EXPECT_EQ(doc.Steps(), 0);
}

}  // namespace
}  // namespace zenk
