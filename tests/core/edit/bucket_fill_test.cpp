#include "core/edit/bucket_fill.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/edit/edit_fixture.h"
#include "core/edit/edit_frame.h"

namespace zenk {
namespace {

using frelin_test::InkAt;
using frelin_test::kRasterKinds;
using frelin_test::PutInk;
using frelin_test::TEditDocument;

// A closed box outlined by a one-pixel line whose corners are diagonal steps, so that only a
// 4-connected fill stays inside.
void DrawDiagonalBox(CMangaLayer& layer, std::int32_t ox, std::int32_t oy) {
  for (std::int32_t i = 2; i < 40; ++i) {
    PutInk(layer, ox + i, oy);
    PutInk(layer, ox + i, oy + 41);
    PutInk(layer, ox, oy + i);
    PutInk(layer, ox + 41, oy + i);
  }
  PutInk(layer, ox + 1, oy + 1);
  PutInk(layer, ox + 40, oy + 1);
  PutInk(layer, ox + 1, oy + 40);
  PutInk(layer, ox + 40, oy + 40);
}

TEST(BucketFill, FillsInsideADiagonalOutlineAsOneUndoStepAtEveryDepthAndReference) {
  for (const LayerKind kind : kRasterKinds) {
    for (const std::int32_t reference : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << " reference " << reference);
      TEditDocument doc(200, 150, kind);
      // A moved layer whose offset is not a whole tile.
      doc.Active().SetOffset(-37, 13);
      DrawDiagonalBox(doc.Active(), 50, 40);
      doc.engine.CaptureActiveLayer();
      doc.control.bucketType = reference;
      const auto before = doc.Digest();
      EditFillBucket(&doc.event, 70, 60, 0xFF000000u, 255, 0, {});
      EXPECT_TRUE(InkAt(doc.Active(), 51, 41));
      EXPECT_TRUE(InkAt(doc.Active(), 90, 80));
      EXPECT_FALSE(InkAt(doc.Active(), 50, 40)) << "leaked through the diagonal";
      EXPECT_FALSE(InkAt(doc.Active(), 20, 20));
      EXPECT_EQ(doc.Steps(), 1);
      ASSERT_TRUE(doc.Undo());
      EXPECT_EQ(doc.Digest(), before);
    }
  }
}

TEST(BucketFill, ExtendReachesUnderTheLine) {
  TEditDocument doc(200, 150, LayerKind::Bit8);
  DrawDiagonalBox(doc.Active(), 50, 40);
  doc.control.bucketProtect = false;
  EditFillBucket(&doc.event, 70, 60, 0xFF808080u, 255, 3, {});
  // Grey 0x80 gives ink 127 inside, and the square grow of 3 covers the line and 2 pixels beyond it.
  EXPECT_EQ(doc.Active().GetTile8().GetPixel(70, 60), 127);
  EXPECT_EQ(doc.Active().GetTile8().GetPixel(48, 60), 127);
  EXPECT_EQ(doc.Active().GetTile8().GetPixel(47, 60), 0);
}

TEST(BucketFill, ProtectLinesRefusesBlackUnlessCtrlIsHeld) {
  TEditDocument doc(100, 100, LayerKind::Bit1);
  for (std::int32_t x = 0; x < 100; ++x) PutInk(doc.Active(), x, 50);
  // A white fill on the black line clears it when allowed.
  EditFillBucket(&doc.event, 10, 50, 0xFFFFFFFFu, 255, 0, {});
  EXPECT_TRUE(InkAt(doc.Active(), 10, 50));
  EXPECT_EQ(doc.Steps(), 0);
  doc.keys.held.insert(VirtualKey::Ctrl);
  EditFillBucket(&doc.event, 10, 50, 0xFFFFFFFFu, 255, 0, {});
  EXPECT_FALSE(InkAt(doc.Active(), 10, 50));
  EXPECT_EQ(doc.Steps(), 1);
}

TEST(BucketFill, KeepsToASoftSelectionAndItsBounds) {
  TEditDocument doc(200, 200, LayerKind::Bit8);
  CImageTile8& mask = doc.engine.GetActiveSelect()->GetMask();
  mask.FillRect(20, 20, 50, 50, 255);
  mask.FillRect(70, 20, 30, 50, 128);
  // A click outside the selection does nothing.
  EditFillBucket(&doc.event, 150, 150, 0xFF000000u, 255, 0, {});
  EXPECT_EQ(doc.Steps(), 0);
  EditFillBucket(&doc.event, 30, 30, 0xFF000000u, 255, 0, {});
  const CImageTile8& plane = doc.Active().GetTile8();
  EXPECT_EQ(plane.GetPixel(30, 30), 255);
  EXPECT_EQ(plane.GetPixel(80, 30), 128);
  EXPECT_EQ(plane.GetPixel(19, 30), 0);
  EXPECT_EQ(plane.GetPixel(100, 30), 0);
  EXPECT_EQ(plane.GetPixel(30, 70), 0);
}

TEST(BucketFill, TransparentPixelsAreOneRegionAndColourZeroErases) {
  TEditDocument doc(100, 100, LayerKind::Bit32);
  doc.control.bucketType = 1;
  doc.Active().GetTile32().FillRect(0, 0, 100, 50, 0x00FF0000u);
  doc.Active().GetTile32().FillRect(0, 50, 100, 50, 0x0000FF00u);
  EditFillBucket(&doc.event, 5, 5, 0xFF102030u, 255, 0, {});
  EXPECT_EQ(doc.Active().GetTile32().GetPixel(90, 90), 0xFF102030u);
  EditFillBucket(&doc.event, 5, 5, 0, 255, 0, {});
  EXPECT_EQ(doc.Active().GetTile32().GetPixel(90, 90) >> 24, 0u);
}

TEST(BucketFill, ACancelledGrowStoresNothing) {
  TEditDocument doc(200, 150, LayerKind::Bit8);
  doc.progress.stopAfter = 0;
  const auto before = doc.Digest();
  frelin_test::WaitForProgressThrottle();
  EditFillBucket(&doc.event, 70, 60, 0xFF000000u, 255, 3, doc.event.GetProgressCallback());
  EXPECT_EQ(doc.Steps(), 0);
  EXPECT_EQ(doc.Digest(), before);
  EXPECT_TRUE(doc.progress.shown && doc.progress.hidden);
}

TEST(BucketFill, SmoothingRampsStepsAndRows) {
  // A region row of ten pixels under empty rows: a bump along the row above.
  CImageTile8 mask;
  mask.Resize(40, 20);
  mask.FillRect(10, 10, 10, 1, 255);
  SmoothMaskEdges(mask, mask.GetUsedBounds());
  const std::vector<int> bump = {42, 84, 126, 170, 212, 213, 171, 129, 85, 43};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(mask.GetPixel(10 + i, 9), bump[i]) << i;

  // A 45-degree staircase: the pixel in each step takes a fall along the row (170) and a rise down
  // the column (85) over it; the pixels beyond stay empty.
  CImageTile8 stairs;
  stairs.Resize(40, 40);
  for (std::int32_t y = 0; y < 20; ++y) stairs.FillRect(0, y, y + 1, 1, 255);
  SmoothMaskEdges(stairs, stairs.GetUsedBounds());
  EXPECT_EQ(stairs.GetPixel(6, 5), 85 + 170 * 170 / 255);
  EXPECT_EQ(stairs.GetPixel(7, 5), 0);
}

TEST(BucketFill, RampOpacitiesFollowTheirTable) {
  struct Case {
    RampKind kind;
    std::int32_t n;
    std::vector<int> values;
  };
  const Case cases[] = {
      {RampKind::Rise, 1, {85}},
      {RampKind::Rise, 3, {51, 102, 153}},
      {RampKind::Fall, 3, {204, 153, 102}},
      {RampKind::Dip, 4, {171, 85, 84, 170}},
  };
  for (const Case& c : cases) {
    for (std::int32_t i = 0; i < c.n; ++i) EXPECT_EQ(RampOpacity(c.kind, i, c.n), c.values[i]);
  }
}

}  // namespace
}  // namespace zenk
