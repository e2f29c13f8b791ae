/*
 * Strokes a brush along a CShape through EditBrushShape and checks the pixels, the undo step and
 * the pressure taper. The drawing tests take a digest first and compare it after Undo, which
 * exposes a changed pixel that the step did not record. Input that cannot be stroked must leave
 * the undo history empty.
 */
#include "core/edit/brush_shape.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "core/base/text_convert.h"
#include "core/edit/edit_fixture.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

using frelin_test::InkAt;
using frelin_test::kRasterKinds;
using frelin_test::TEditDocument;

CShape Points(std::vector<CVector2d> points) {
  CShape shape;
  shape.GetPoints() = std::move(points);
  return shape;
}

TEST(BrushShape, StrokesAlongTheShapeAsOneStepAtEveryDepthOnAMovedLayer) {
  struct Case {
    const char* name;
    CShape shape;
    bool curve;
    CVector2d inked;
  };
  // The polyline is probed on its second leg, so a stroke that stops after the first segment
  // fails. The curve is probed at its starting point, and the doubled point has no length but must
  // still leave a dab.
  const Case cases[] = {
      {"segment", Points({{20, 50}, {200, 50}}), false, {110, 50}},
      {"polyline", Points({{20, 20}, {150, 20}, {150, 150}}), false, {150, 90}},
      {"curve", Points({{20, 100}, {100, 30}, {180, 100}}), true, {20, 100}},
      {"one point twice", Points({{60, 60}, {60, 60}}), false, {60, 60}},
  };
  for (const LayerKind kind : kRasterKinds) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " kind " << static_cast<int>(kind));
      TEditDocument doc(256, 200, kind);
      doc.Active().SetOffset(-11, 6);
      const auto before = doc.Digest();
      const CShape shape = c.shape;
      EditBrushShape(&doc.event, &shape, false, c.curve);
      EXPECT_TRUE(InkAt(doc.Active(), static_cast<int>(c.inked.x), static_cast<int>(c.inked.y)));
      EXPECT_FALSE(InkAt(doc.Active(), 240, 190));
      // The shape belongs to the caller, so points worked out along the way must not end up in it.
      EXPECT_EQ(shape.GetPoints().size(), c.shape.GetPoints().size());
      EXPECT_EQ(doc.Steps(), 1);
      EXPECT_EQ(doc.undo.GetUndoTop()->caption, "Brush (Shape)");
      ASSERT_TRUE(doc.Undo());
      EXPECT_EQ(doc.Digest(), before);
    }
  }
}

TEST(BrushShape, AScriptBrushsLastDrawingIsInTheUndoStep) {
  test::TempDir dir;
  const std::string path = dir.File("far.bs");
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the brush needs it. Only last() draws, far from the line at y = 10; an undo step
  // limited to the line's surroundings would miss it.
  std::ofstream(path, std::ios::binary)
      << "function main(x, y, p) end\n"
         "function last(x, y, p) bs_rect(200, 150, 10, 10, 0, 0, 0, 255) end\n";
  TEditDocument doc(256, 200, LayerKind::Bit32);
  CBrushInfo& info = doc.control.GetBrush();
  info.SetTypeProgram();
  info.scriptFile = Utf8ToWide(path);
  const auto before = doc.Digest();
  const CShape line = Points({{10, 10}, {60, 10}});
  EditBrushShape(&doc.event, &line, false, false);
  EXPECT_TRUE(InkAt(doc.Active(), 205, 155));
  EXPECT_EQ(doc.Steps(), 1);
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.Digest(), before);
}

TEST(BrushShape, TaperRampsThePressureAtBothEnds) {
  // Quarters are exact in binary, so plain equality works. The head climbs by 0.25 per point,
  // while the tail drops from 1 straight to 0.5.
  const std::vector<double> expected = {0, 0.25, 0.5, 0.75, 1, 1, 1, 0.5, 0.25, 0};
  EXPECT_EQ(ShapeStrokePressures(10, true), expected);
  EXPECT_EQ(ShapeStrokePressures(2, true), std::vector<double>(2, 1.0));
  EXPECT_EQ(ShapeStrokePressures(4, false), std::vector<double>(4, 1.0));
}

TEST(BrushShape, NothingOnOtherKindsOrShortLists) {
  TEditDocument doc(128, 128, LayerKind::Bit8);
  std::int32_t index = 0;
  // Adding the layer straight through the engine records no step, so the one count at the end
  // covers both refused calls.
  doc.engine.AddVectorLayer(&index, false);
  doc.engine.SetActiveLayer(index);
  const CShape line = Points({{10, 10}, {100, 100}});
  EditBrushShape(&doc.event, &line, false, false);
  doc.engine.SetActiveLayer(0);
  const CShape one = Points({{10, 10}});
  EditBrushShape(&doc.event, &one, false, false);
  EXPECT_EQ(doc.Steps(), 0);
}

}  // namespace
}  // namespace zenk
