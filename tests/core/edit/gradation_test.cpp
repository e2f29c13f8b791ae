/*
 * Checks the gradient and texture fills from the mix value of a single pixel up to whole edits on
 * a document. The first cases ask CGradientMix directly, without a layer. The later ones send a
 * drag through EditGradation, or a pattern through EditFillTexture, and read the layer, the undo
 * steps and the digest. Edits take document coordinates while pixels are read from the layer's
 * plane, so cases with an offset layer have to convert between the two.
 */
#include "core/edit/gradation.h"

#include <gtest/gtest.h>

#include "core/edit/edit_fixture.h"
#include "core/filters/texture_fill.h"

namespace zenk {
namespace {

using frelin_test::InkAt;
using frelin_test::kRasterKinds;
using frelin_test::TEditDocument;

TEST(Gradation, MixValuesFollowShapeAndWrap) {
  struct Case {
    GradShape shape;
    GradWrap wrap;
    std::int32_t x;
    std::int32_t y;
    std::int32_t m;
  };
  // A drag from (100, 50) to (356, 50): 256 pixels long.
  const Case cases[] = {
      {GradShape::Linear, GradWrap::Clamp, 100, 50, 0},
      {GradShape::Linear, GradWrap::Clamp, 228, 90, 128},
      {GradShape::Linear, GradWrap::Clamp, 355, 50, 255},
      {GradShape::Linear, GradWrap::Clamp, 500, 50, 255},
      {GradShape::Linear, GradWrap::Clamp, 90, 50, 0},
      {GradShape::Linear, GradWrap::Repeat, 366, 50, 10},
      {GradShape::Linear, GradWrap::Repeat, 90, 50, 246},
      {GradShape::Linear, GradWrap::Mirror, 366, 50, 245},
      {GradShape::Linear, GradWrap::Mirror, 90, 50, 10},
      {GradShape::Circle, GradWrap::Clamp, 228, 50, 63},
      {GradShape::Circle, GradWrap::Clamp, 100, 306, 255},
      {GradShape::Circle, GradWrap::Repeat, 228, 50, 127},
      {GradShape::Circle2, GradWrap::Clamp, 100, 50, 255},
      {GradShape::Circle2, GradWrap::Clamp, 356, 50, 0},
  };
  // Linear mixing looks only at the travel along the drag: x = 228 is 128 of 256 pixels in,
  // whatever y is. At x = 366 the travel is 266, which Clamp holds at 255, Repeat wraps to 10 and
  // Mirror folds back to 245. Halfway along the radius a clamped Circle gives 63 where a repeated
  // one gives 127, so the clamped ramp is not linear. Circle2 runs the other way, from 255 at the
  // centre to 0 at the rim.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.shape) << "/" << static_cast<int>(c.wrap) << " at "
                                    << c.x << "," << c.y);
    const CGradientMix mix(100, 50, 356, 50, c.shape, c.wrap);
    EXPECT_EQ(mix.At(c.x, c.y), c.m);
  }
}

TEST(Gradation, APageWideDragIsHalfWayInTheMiddleAndEndsAtItsEnd) {
  // The length of 6000 is no power of two and far above the 256 mix steps, so rounding that creeps
  // in along a long drag would show in the middle or at the end.
  const CGradientMix clamp(0, 0, 6000, 0, GradShape::Linear, GradWrap::Clamp);
  EXPECT_EQ(clamp.At(3000, 0), 128);
  // The position at the end point is exactly one length, which repeats to 0.
  const CGradientMix repeat(0, 0, 6000, 0, GradShape::Linear, GradWrap::Repeat);
  EXPECT_EQ(repeat.At(6000, 0), 0);
  const CGradientMix circle(0, 0, 6000, 0, GradShape::Circle, GradWrap::Clamp);
  EXPECT_EQ(circle.At(3000, 0), 63);
}

TEST(Gradation, IsOneStepThatUndoRestoresAtEveryDepthOnAMovedLayer) {
  for (const LayerKind kind : kRasterKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    TEditDocument doc(300, 200, kind);
    // With this offset, document pixel (12, 50) lies at plane (52, 43); InkAt does the conversion.
    doc.Active().SetOffset(-40, 7);
    doc.control.gradFill = 0;
    const auto before = doc.Digest();
    EditGradation(&doc.event, 10, 10, 250, 10, {});
    // Two pixels after the start of the drag the gradient is still nearly full, so even the 1-bit
    // layer must have ink here.
    EXPECT_TRUE(InkAt(doc.Active(), 12, 50));
    EXPECT_EQ(doc.Steps(), 1);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Digest(), before);
  }
}

TEST(Gradation, ForeColourFadesOutAndOnOneBitOnlyAddsInk) {
  TEditDocument doc(300, 100, LayerKind::Bit32);
  EditGradation(&doc.event, 0, 0, 256, 0, {});
  EXPECT_EQ(doc.Active().GetTile32().GetPixel(0, 50), 0xFF000000u);
  // Column 280 lies past the end of the drag at 256, where the fore colour has faded out
  // completely.
  EXPECT_EQ(doc.Active().GetTile32().GetPixel(280, 50) >> 24, 0u);

  TEditDocument bits(300, 100, LayerKind::Bit1);
  // Ink is laid where the gradient has none. It must still be there after the edit, since a 1-bit
  // gradient sets bits and does not clear them.
  bits.Active().GetTile1().FillRect(280, 0, 20, 100, 1);
  EditGradation(&bits.event, 0, 0, 256, 0, {});
  EXPECT_EQ(bits.Active().GetTile1().GetPixel(290, 50), 1);
  EXPECT_EQ(bits.Active().GetTile1().GetPixel(0, 50), 1);
}

TEST(Gradation, ProtectAlphaLeavesTransparentPixelsAndEmptyTiles) {
  TEditDocument doc(300, 200, LayerKind::Bit32);
  doc.Active().SetProtectAlpha(true);
  doc.Active().GetTile32().FillRect(0, 0, 10, 10, 0x80FFFFFFu);
  EditGradation(&doc.event, 0, 0, 200, 0, {});
  // The drag crosses more than one tile, but those without pixels have no alpha to keep, so they
  // must not be allocated.
  EXPECT_EQ(doc.Active().GetTile32().CountTiles(), 1);
  // The half-transparent white takes on the gradient's colour and keeps its alpha of 0x80. Pixel
  // (50, 50) shares the tile but is transparent, so it stays 0.
  EXPECT_EQ(doc.Active().GetTile32().GetPixel(5, 5) >> 24, 0x80u);
  EXPECT_NE(doc.Active().GetTile32().GetPixel(5, 5) & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(doc.Active().GetTile32().GetPixel(50, 50), 0u);
}

TEST(Gradation, ASoftSelectionScalesTheGradientAndLimitsItToItsTiles) {
  TEditDocument doc(400, 200, LayerKind::Bit8);
  // Plane x is document x plus 20, hence the 20 in the reads below.
  doc.Active().SetOffset(-20, 0);
  doc.engine.GetActiveSelect()->GetMask().FillRect(0, 0, 100, 100, 128);
  EditGradation(&doc.event, 0, 0, 256, 0, {});
  // Black fore colour is full ink; at the start of the drag the mask halves it.
  EXPECT_EQ(doc.Active().GetTile8().GetPixel(20, 10), 128);
  // Document column 100 is the first one outside the selection but still in a tile the mask holds;
  // column 300 lies in a tile the mask does not have.
  EXPECT_EQ(doc.Active().GetTile8().GetPixel(20 + 100, 10), 0);
  EXPECT_EQ(doc.Active().GetTile8().GetPixel(20 + 300, 150), 0);
}

TEST(Gradation, CancelAndAClickWithoutDragChangeNothing) {
  // Also on a layer set off inside the page, whose plane the drawing grows over the page first: a
  // cancel puts it back where it was, at its own size.
  for (const std::int32_t offset : {0, 40}) {
    SCOPED_TRACE(offset);
    TEditDocument doc(300, 200, LayerKind::Bit8);
    doc.Active().SetOffset(offset, offset);
    // The document's own progress answers stop from its first report on.
    doc.progress.stopAfter = 0;
    const auto before = doc.Digest();
    // Start and end are the same point, so there is no direction to mix along and the edit has to
    // return without a step.
    EditGradation(&doc.event, 10, 10, 10, 10, {});
    // Without the wait the first report could be swallowed, and the edit would run to its end
    // instead of being cancelled.
    frelin_test::WaitForProgressThrottle();
    EditGradation(&doc.event, 10, 10, 200, 10, [](TProgressInfo) { return 0; });
    EXPECT_EQ(doc.Digest(), before);
    EXPECT_EQ(doc.Steps(), 0);
    // Growing the plane over the page moves the layer's offset, so the cancel has to put the
    // offset back as well as the pixels.
    EXPECT_EQ(doc.Active().GetOffsetX(), offset);
  }
}

TEST(Gradation, TextureFillsTheSelectionOrTheWholeLayer) {
  for (const bool withSelection : {false, true}) {
    TEditDocument doc(300, 200, LayerKind::Bit8);
    if (withSelection) doc.engine.GetActiveSelect()->GetMask().FillRect(10, 10, 20, 20, 255);
    CImageTile8 pattern;
    pattern.Resize(8, 8);
    // An even pattern gives the same value wherever a repeat starts, so the reads do not depend on
    // how the 8 x 8 tile is aligned.
    pattern.FillAll(200);
    TTextureFillParam param;
    const auto before = doc.Digest();
    EditFillTexture(&doc.event, nullptr, &pattern, nullptr, &param);
    EXPECT_EQ(doc.Active().GetTile8().GetPixel(15, 15), 200);
    // Pixel (250, 150) is far outside the 20 x 20 selection: it stays empty with one and is filled
    // when nothing is selected.
    EXPECT_EQ(doc.Active().GetTile8().GetPixel(250, 150), withSelection ? 0 : 200);
    EXPECT_EQ(doc.Steps(), 1);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Digest(), before);
  }
}

}  // namespace
}  // namespace zenk
