/*
 * Checks the commands that change the selection mask: clearing, selecting all, inverting, growing,
 * shrinking, blurring, squaring off, and selecting by layer pixels or by colour. One table test
 * runs every command from the same painted mask and asks for one undo step that restores both the
 * mask and the shape kind. The tests after it look at single mask values, where 0 is unselected,
 * 255 fully selected and anything between partly selected. Mask pixels are page pixels, so a
 * layer's offset has to be added before its ink lands in the mask.
 */
#include "core/edit/select_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/edit/edit_fixture.h"

namespace zenk {
namespace {

using frelin_test::TEditDocument;

// Looks the mask up at each call, so it belongs to the selection that is active at that moment.
CImageTile8& Mask(TEditDocument& doc) {
  return doc.engine.GetActiveSelect()->GetMask();
}

struct TSelectCase {
  const char* name;
  std::function<void(CEditContext*)> edit;
  // The shape kind the selection must have afterwards: 0 when cleared, 1 for a rectangle, 3 for
  // the whole page and 2 for the other results.
  std::int32_t shapeKind;
};

TEST(SelectCommands, EachIsOneStepThatUndoRestores) {
  const std::vector<TSelectCase> cases = {
      {"clear", [](CEditContext* e) { EditSelectClear(e); }, 0},
      {"all", [](CEditContext* e) { EditSelectAll(e); }, 3},
      {"inverse", [](CEditContext* e) { EditSelectInverse(e); }, 2},
      {"extend", [](CEditContext* e) { EditSelectExtend(e, 3, {}); }, 2},
      {"shrink", [](CEditContext* e) { EditSelectShrink(e, 2, {}); }, 2},
      {"gauss", [](CEditContext* e) { EditSelectGauss(e, 2, {}); }, 2},
      {"to rect", [](CEditContext* e) { EditSelectToRect(e, {}); }, 1},
      {"pixels", [](CEditContext* e) { EditSelectPixels(e, 0, 0, {}); }, 2},
      {"range", [](CEditContext* e) { EditSelectRange(e); }, 2},
  };
  for (const TSelectCase& c : cases) {
    SCOPED_TRACE(c.name);
    TEditDocument doc(300, 200, LayerKind::Bit32);
    doc.Active().GetTile32().FillRect(100, 100, 30, 30, 0xFF000000u);
    Mask(doc).FillRect(20, 20, 40, 30, 255);
    // The mask already fills the box from (20, 20), 60 by 30, in two strengths. The "to rect" case
    // therefore changes no outline, only the right part from 100 to 255 and the shape kind.
    Mask(doc).FillRect(60, 20, 20, 30, 100);
    doc.engine.GetActiveSelect()->SetShapeKind(2);
    const auto before = doc.Digest();
    c.edit(&doc.event);
    EXPECT_NE(doc.Digest(), before);
    EXPECT_EQ(doc.engine.GetActiveSelect()->GetShapeKind(), c.shapeKind);
    EXPECT_EQ(doc.Steps(), 1);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Digest(), before);
    EXPECT_EQ(doc.engine.GetActiveSelect()->GetShapeKind(), 2);
  }
}

TEST(SelectCommands, AllCoversEveryTileWithItsBorder) {
  TEditDocument doc(1000, 700, LayerKind::Bit8);
  EditSelectAll(&doc.event);
  EXPECT_EQ(Mask(doc).CountTiles(), 8 * 6);
  EXPECT_EQ(Mask(doc).GetPixel(999, 699), 255);
  // The outline is counted in pieces one pixel long: 2 * 1000 + 2 * 700 = 3400 around the page.
  EXPECT_EQ(doc.engine.GetActiveSelect()->GetAnts().GetSegments().size(), 2u * 1000 + 2u * 700);
}

TEST(SelectCommands, InverseOfNothingIsEverythingAndTwiceIsTheFirstMask) {
  TEditDocument doc(300, 200, LayerKind::Bit8);
  EditSelectInverse(&doc.event);
  EXPECT_EQ(Mask(doc).GetPixel(150, 100), 255);
  Mask(doc).FillRect(10, 10, 5, 5, 60);
  // Inverting takes the value from 255, so 60 becomes 195 and then 60 again, while the 255 around
  // it goes to 0 and back.
  EditSelectInverse(&doc.event);
  EditSelectInverse(&doc.event);
  EXPECT_EQ(Mask(doc).GetPixel(12, 12), 60);
  EXPECT_EQ(Mask(doc).GetPixel(150, 100), 255);
}

TEST(SelectCommands, ToRectSpansEveryBlobAtFullStrength) {
  TEditDocument doc(300, 200, LayerKind::Bit8);
  Mask(doc).FillRect(10, 20, 5, 5, 90);
  Mask(doc).FillRect(200, 150, 10, 3, 255);
  EditSelectToRect(&doc.event, {});
  // The blobs reach from x = 10 to 210 and from y = 20 to 153, ends excluded, which makes 200 by
  // 133.
  EXPECT_EQ(Mask(doc).GetPaintedBounds(), NRECT(10, 20, 200, 133));
  EXPECT_EQ(Mask(doc).GetPixel(12, 22), 255);
  EXPECT_EQ(Mask(doc).GetPixel(100, 100), 255);
}

TEST(SelectCommands, PixelsComeFromTheLayerAtItsPixelOffset) {
  TEditDocument doc(400, 200, LayerKind::Bit8);
  doc.Active().SetOffset(130, 0);
  doc.Active().GetTile8().FillRect(10, 10, 4, 4, 100);
  EditSelectPixels(&doc.event, 0, 0, {});
  // Layer column 10 lies at page column 130 + 10 = 140.
  EXPECT_EQ(Mask(doc).GetPixel(140, 10), 100);
  EXPECT_EQ(Mask(doc).GetPixel(10, 10), 0);
  // Adding keeps the larger value, replacing takes the layer's.
  Mask(doc).FillRect(140, 10, 4, 4, 200);
  EditSelectPixels(&doc.event, 0, 1, {});
  EXPECT_EQ(Mask(doc).GetPixel(141, 11), 200);
  EditSelectPixels(&doc.event, 0, 0, {});
  EXPECT_EQ(Mask(doc).GetPixel(141, 11), 100);
}

TEST(SelectCommands, PixelsTakeAlphaValueOrBitByDepth) {
  struct Case {
    LayerKind kind;
    std::uint8_t add;
    std::int32_t inked;    // the mask where the layer has ink
    std::int32_t outside;  // where the layer has none but the mask held 77
  };
  const Case cases[] = {
      {LayerKind::Bit32, 0, 0x90, 0},  {LayerKind::Bit8, 0, 0x90, 0}, {LayerKind::Bit1, 0, 255, 0},
      {LayerKind::Bit32, 1, 0x90, 77}, {LayerKind::Bit1, 1, 255, 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " add " << int(c.add));
    TEditDocument doc(300, 200, c.kind);
    doc.Active().SetOffset(-5, 3);
    // Every depth gets ink, but the result must come from the plane of the layer's own kind. The
    // 32-bit ink is white, so 0x90 can only be its alpha.
    doc.Active().GetTile32().FillRect(20, 20, 10, 10, 0x90FFFFFFu);
    doc.Active().GetTile8().FillRect(20, 20, 10, 10, 0x90);
    doc.Active().GetTile1().FillRect(20, 20, 10, 10, 1);
    Mask(doc).FillRect(0, 0, 300, 200, 77);
    EditSelectPixels(&doc.event, 0, c.add, {});
    // The offset moves the ink to page columns 15 to 24 and rows 23 to 32, which holds (20, 25).
    // When adding, 0x90 is 144 and so beats the 77 already there.
    EXPECT_EQ(Mask(doc).GetPixel(20, 25), c.inked);
    EXPECT_EQ(Mask(doc).GetPixel(200, 100), c.outside);
  }
}

TEST(SelectCommands, RangeTakesOnlyOpaquePixelsOfTheForeColour) {
  TEditDocument doc(200, 100, LayerKind::Bit32);
  doc.control.SetForeColor(0xFFFF0000u);
  doc.Active().GetTile32().FillRect(10, 10, 5, 5, 0xFFFF0000u);
  // The same red at alpha 0xFE: one step short of opaque is enough to be left out.
  doc.Active().GetTile32().FillRect(30, 10, 5, 5, 0xFEFF0000u);
  EditSelectRange(&doc.event);
  EXPECT_EQ(Mask(doc).GetPixel(12, 12), 255);
  EXPECT_EQ(Mask(doc).GetPixel(32, 12), 0);
}

TEST(SelectCommands, ACancelledExtendChangesNothing) {
  TEditDocument doc(300, 200, LayerKind::Bit8);
  Mask(doc).FillRect(20, 20, 40, 30, 255);
  doc.progress.stopAfter = 0;
  const auto before = doc.Digest();
  frelin_test::WaitForProgressThrottle();
  // The stop request reaches the edit through this callback, so it is passed here where the other
  // tests pass an empty one.
  EditSelectExtend(&doc.event, 5, doc.event.GetProgressCallback());
  EXPECT_EQ(doc.Digest(), before);
  EXPECT_EQ(doc.Steps(), 0);
}

}  // namespace
}  // namespace zenk
