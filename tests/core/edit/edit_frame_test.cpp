/*
 * Checks the helpers behind canvas edits: the plain drag arithmetic first, then the blit and the
 * fills that carry a coverage plane into a layer. The fill cases build a document, draw into a
 * coverage plane, call the fill, and then read back pixels, the changed rectangle or the digest.
 * The fills get the engine and the undo history directly, so these cases do not go through the
 * edit context.
 */
#include "core/edit/edit_frame.h"

#include <gtest/gtest.h>

#include "core/edit/edit_fixture.h"

namespace zenk {
namespace {

using frelin_test::TEditDocument;

TEST(EditFrame, DragHelpersFollowTheirRules) {
  struct Size {
    std::int32_t w, h, ew, eh;
  };
  for (const Size& c : {Size{0, 40000, 1, 32760}, Size{-5, 32760, 1, 32760}, Size{300, 200, 300, 200}}) {
    std::int32_t w = c.w;
    std::int32_t h = c.h;
    ClampCanvasSize(&w, &h);
    EXPECT_EQ(w, c.ew);
    EXPECT_EQ(h, c.eh);
  }
  struct Square {
    double dx, dy, ex, ey;
  };
  // The longer side wins and each side keeps its own sign: (3, -5) grows to (5, -5). A dx of 0
  // counts as negative, so (0, 3) becomes (-3, 3).
  for (const Square& c :
       {Square{3, -5, 5, -5}, Square{-7, 2, -7, 7}, Square{4, 4, 4, 4}, Square{0, 3, -3, 3}}) {
    double dx = c.dx;
    double dy = c.dy;
    ConstrainSquare(&dx, &dy);
    EXPECT_EQ(dx, c.ex);
    EXPECT_EQ(dy, c.ey);
  }
  struct Lock {
    bool shift;
    std::int32_t x, y, ex, ey;
  };
  // The axis with the shorter travel goes back to the start at (0, 0). A tie gives up x: (5, 5)
  // becomes (0, 5).
  for (const Lock& c : {Lock{true, 5, 5, 0, 5}, Lock{true, 5, 4, 5, 0}, Lock{false, 5, 4, 5, 4}}) {
    std::int32_t x = c.x;
    std::int32_t y = c.y;
    LockAxisIfShift(c.shift, 0, 0, &x, &y);
    EXPECT_EQ(x, c.ex);
    EXPECT_EQ(y, c.ey);
    // The helpers write through their pointers, so the start values go back in before the variant
    // with the opposite flag runs.
    x = c.x;
    y = c.y;
    LockAxisUnlessShift(!c.shift, 0, 0, &x, &y);
    EXPECT_EQ(x, c.ex);
    EXPECT_EQ(y, c.ey);
  }
}

TEST(EditFrame, AMaskOfAnotherSizeBlitsNothing) {
  CImageTile8 coverage;
  coverage.Resize(100, 100);
  coverage.FillAll(255);
  CImageTile8 mask;
  mask.Resize(50, 100);
  mask.FillAll(255);
  CImageTile8 target;
  target.Resize(100, 100);
  TBltOp8 op;
  op.op = OpCode(BlendOp::ValueByCoverage);
  op.value = 200;
  // The mask is 50 wide and the coverage 100. The refusal has to come before the target allocates
  // a tile, not halfway through the blit.
  EXPECT_FALSE(BltTile8ToTile8Masked(op, target, 0, 0, coverage, 0, 0, 100, 100, mask));
  EXPECT_FALSE(target.HasAnyTile());
}

TEST(EditFrame, ASoftMaskScalesTheFillAndErasesByItsValue) {
  TEditDocument doc(200, 100, LayerKind::Bit8);
  CImageTile8& layer = doc.Active().GetTile8();
  layer.FillRect(0, 0, 200, 100, 200);
  doc.engine.GetActiveSelect()->GetMask().FillRect(0, 0, 100, 100, 128);
  CImageTile8 coverage;
  MakeCoveragePlane(doc.engine, coverage);
  coverage.FillRect(0, 0, 200, 100, 255);
  NRECT changed;
  // Fill value 0 erases: coverage 255 under a mask of 128 takes 128 off the ink, so 200 falls to
  // 72.
  FillShapeToLayer8(&changed, 0, coverage, doc.engine, doc.undo, "Erase");
  // Erasing lowers the ink by the masked coverage, and only inside the mask's tiles.
  EXPECT_EQ(layer.GetPixel(10, 10), 200 - 128);
  EXPECT_EQ(layer.GetPixel(150, 10), 200);
  // The step covers the mask's tile, not the whole coverage.
  EXPECT_TRUE(changed.x <= 0 && changed.y <= 0 && changed.x + changed.w >= 128 &&
              changed.y + changed.h >= 100);
  EXPECT_LT(changed.w, 200);
}

TEST(EditFrame, TheHalftoneFillScreensTheCoverageIntoDots) {
  TEditDocument doc(256, 256, LayerKind::Bit1);
  const auto before = doc.Digest();
  CImageTile8 coverage;
  MakeCoveragePlane(doc.engine, coverage);
  coverage.FillRect(0, 0, 256, 256, 128);
  NRECT changed;
  FillShapeToLayer1Halftone(&changed, 0xFF000000u, coverage, 70, 600, doc.engine, doc.undo, "Line");
  // The bounds are 16384 and 49152 of 65536 pixels: wide enough for another dot pattern, but an
  // empty or solid fill fails.
  std::int32_t inked = 0;
  for (std::int32_t y = 0; y < 256; ++y)
    for (std::int32_t x = 0; x < 256; ++x) inked += doc.Active().GetTile1().GetPixel(x, y);
  // Half coverage screens to about half of the pixels.
  EXPECT_GT(inked, 256 * 256 / 4);
  EXPECT_LT(inked, 256 * 256 * 3 / 4);
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.Digest(), before);
}

}  // namespace
}  // namespace zenk
