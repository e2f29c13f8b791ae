/*
 * Builds small canvases through CMangaEngine and checks its queries: the merged colour of a pixel,
 * merged rows, the selection tint, the layers under a point, the bit depth needed and the count of
 * visible objects. The tests write straight into layer tiles or the selection mask and then ask
 * the engine, so the expected numbers follow from the fills. The tests that read merged rows call
 * FreeRowBuffers last, after the final use of a row pointer.
 */
#include <gtest/gtest.h>

#include "core/engine/manga_engine.h"
#include "core/vector/manga_vector.h"

namespace zenk {
namespace {

int Channel(std::uint32_t c, int shift) {
  return static_cast<int>((c >> shift) & 0xFF);
}

TEST(MergedSampling, PixelWalkAppliesAlphaOnce) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(50, 50, LayerKind::Bit32);
  engine.SetCheckerBG(false);
  // Alpha 0x80 is 128 of 255, so green over white comes out as 255 - 128 = 127. Applying the alpha
  // a second time would leave about 191.
  engine.GetLayerAt(0)->GetTile32().SetPixel(5, 5, 0x80FF0000u);
  const std::uint32_t c = engine.GetMergedColorAt(5, 5);
  EXPECT_EQ(Channel(c, 16), 255);
  EXPECT_NEAR(Channel(c, 8), 127, 1);  // half red over white, not a quarter
  EXPECT_EQ(c >> 24, 255u);
  engine.GetLayerAt(0)->SetBlendMode(0);  // "through" adds nothing
  EXPECT_EQ(engine.GetMergedColorAt(5, 5), 0xFFFFFFFFu);
}

TEST(MergedSampling, HiddenLayersGiveTheBackground) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(20, 20, LayerKind::Bit1);
  CMangaLayer& layer = *engine.GetLayerAt(0);
  layer.GetTile1().SetPixel(1, 1, 1);
  layer.SetColor(0xFF0000FFu);
  layer.SetAlpha(128);
  engine.SetCheckerBG(false);
  // The array holds the low byte first: these four values read back below as the word 0xFF302010.
  engine.GetBackgroundColor() = {0x10, 0x20, 0x30, 0xFF};
  const std::uint32_t blended = engine.GetMergedColorAt(1, 1);
  // The low channel mixes 0xFF at alpha 128 over 0x10, about 136. The integer average here is 135,
  // hence the tolerance of 1.
  EXPECT_NEAR(Channel(blended, 0), (0x10 + 0xFF) / 2, 1);
  layer.SetVisible(false);
  EXPECT_EQ(engine.GetMergedColorAt(1, 1), 0xFF302010u);
  engine.SetCheckerBG(true);
  EXPECT_EQ(engine.GetMergedColorAt(1, 1), 0xFFFFFFFFu);
}

TEST(MergedSampling, RowAndTileCachesAgreeWithTheCompositor) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(300, 100, LayerKind::Bit8);
  // The ink covers rows 70 to 79, so row 75 has alpha and row 5 stays 0. Row 99 is the last of the
  // canvas, and a row outside it gives null.
  engine.GetLayerAt(0)->GetTile8().FillRect(0, 70, 300, 10, 200);
  const std::uint32_t* row = engine.GetMergedRow(99, false);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(engine.GetMergedRow(-1, false), nullptr);
  EXPECT_NE(engine.GetMergedRow(75, false)[10] >> 24, 0u);
  EXPECT_EQ(engine.GetMergedRow(5, false)[10], 0u);
  engine.FreeRowBuffers();
}

TEST(DocumentQueries, MarkedRowsTintTheSelectionWhetherComposedAloneOrPrepared) {
  // Inside the selection a clear pixel takes the mid-grey tint of op 24 (each byte 0 + 127).
  for (const bool prepared : {false, true}) {
    CMangaEngine engine(nullptr, nullptr);
    engine.NewCanvas(200, 300, LayerKind::Bit8);
    // Columns 20 to 69 are selected in row 135, so column 30 is tinted and column 10 is not. The
    // second fill selects columns 0 to 4 of row 10.
    engine.GetActiveSelect()->GetMask().FillRect(20, 130, 50, 10, 255);
    engine.GetActiveSelect()->GetMask().FillRect(0, 10, 5, 1, 255);
    if (prepared) engine.PrepareMergedRows(135, 4, true);
    const std::uint32_t* row = engine.GetMergedRow(135, true);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row[30], 0x7F7F7F7Fu) << prepared;
    EXPECT_EQ(row[10], 0u) << prepared;
    // Another band: prepared along with the first, or composed when asked.
    const std::uint32_t* top = engine.GetMergedRow(10, true);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top[2], 0x7F7F7F7Fu) << prepared;
    EXPECT_EQ(top[6], 0u) << prepared;
    engine.FreeRowBuffers();
  }
}

TEST(DocumentQueries, PickLayersAndRequiredDepth) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(64, 64, LayerKind::Bit1);
  engine.AddLayer8(nullptr, false);
  engine.GetLayerAt(0)->GetTile1().SetPixel(3, 3, 1);
  engine.GetLayerAt(1)->GetTile8().SetPixel(3, 3, 9);
  std::vector<std::int32_t> hit;
  ASSERT_TRUE(engine.PickLayersAt(3, 3, true, hit));
  // The higher layer index comes first in the result.
  EXPECT_EQ(hit, (std::vector<std::int32_t>{1, 0}));
  EXPECT_EQ(engine.GetRequiredBpp(), 8);
  // The depth depends on the layer's colour as well as its kind: a blue 1-bit layer raises the
  // answer from 8 to 32.
  engine.GetLayerAt(0)->SetColor(0xFF0000FFu);
  EXPECT_EQ(engine.GetRequiredBpp(), 32);
}

// Objects count when they and their own layer are visible; a hidden folder above does not matter.
TEST(DocumentQueries, CountVisibleVectorsReadsOnlyTheLayersOwnFlag) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(64, 64, LayerKind::Bit32);
  const auto addObjects = [&](const std::vector<bool>& visible) {
    std::int32_t index = 0;
    CMangaLayer* layer = engine.AddVectorLayer(&index, false);
    for (const bool shown : visible) layer->GetVectors().Add()->SetVisible(shown);
    return layer;
  };
  EXPECT_EQ(engine.CountVisibleVectors(), 0);
  addObjects({true, false, true});
  addObjects({true})->SetVisible(false);
  CMangaLayer* inFolder = addObjects({true});
  CMangaLayer* folder = engine.AddFolder(nullptr, false);
  inFolder->SetParentId(folder->GetId());
  folder->SetVisible(false);
  // Two shown objects on the first layer, none from the hidden layer, and one inside the hidden
  // folder make 3.
  EXPECT_EQ(engine.CountVisibleVectors(), 3);
}

}  // namespace
}  // namespace zenk
