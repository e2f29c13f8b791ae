/*
 * Checks three engine helpers through a real CMangaEngine: onion skin, page overlays and the
 * merged cache. Each test builds its own engine with null arguments and a fresh canvas, changes
 * layers or overlays, then reads the result from a composed row or the helper's own state. A back
 * colour of 0 makes every pixel that nothing draws on read as 0.
 */
#include <gtest/gtest.h>

#include "core/engine/manga_engine.h"

namespace zenk {
namespace {

// Bottom to top: A (top level), B and C in folder F, F, D (top level).
void BuildFrames(CMangaEngine& engine) {
  engine.NewCanvas(200, 100, LayerKind::Bit32);
  for (int i = 0; i < 3; ++i) engine.AddLayer32(nullptr, false);
  engine.AddFolder(nullptr, false);
  // The new folder starts at index 4, so this swaps it with D. Its id must be read after the move,
  // when index 3 is the folder.
  engine.GetLayers().Move(3, 4);  // the folder above B and C
  const std::int32_t folder = engine.GetLayerAt(3)->GetId();
  engine.GetLayerAt(1)->SetParentId(folder);
  engine.GetLayerAt(2)->SetParentId(folder);
}

// A folder and its children share one frame: indices 1, 2 and 3 give frame 1, and that frame maps
// back to the folder at index 3. Out-of-range input gives -1 both ways.
TEST(OnionSkin, FramesAreTopLevelEntries) {
  CMangaEngine engine(nullptr, nullptr);
  BuildFrames(engine);
  const CMangaEngineAnimation& onion = engine.GetAnimation();
  const std::int32_t frames[] = {0, 1, 1, 1, 2};
  for (std::int32_t i = 0; i < 5; ++i) EXPECT_EQ(onion.GetFrameOfLayer(i), frames[i]) << i;
  EXPECT_EQ(onion.GetFrameOfLayer(5), -1);
  EXPECT_EQ(onion.GetLayerOfFrame(1), 3);
  EXPECT_EQ(onion.GetLayerOfFrame(-1), -1);
  EXPECT_EQ(onion.GetFrameList(), (std::vector<std::int32_t>{0, 3, 4}));
}

TEST(OnionSkin, ComposeShowsOnlyTheCurrentFrameAndKeepsItsNeighbours) {
  CMangaEngine engine(nullptr, nullptr);
  BuildFrames(engine);
  engine.GetLayerAt(0)->GetTile32().FillRect(0, 0, 10, 10, 0xFF000000u);   // frame 0
  engine.GetLayerAt(1)->GetTile32().FillRect(20, 0, 10, 10, 0xFF000000u);  // frame 1
  engine.GetLayerAt(4)->GetTile32().FillRect(40, 0, 10, 10, 0xFF000000u);  // frame 2
  engine.GetAnimation().SetEnabled(true);
  // Layer 1 is a child of the folder, so frame 1 becomes current. Row 5 then shows only columns
  // 20..29, while frames 0 and 2 go to the previous and next planes.
  engine.SetActiveLayer(1);
  TMangaMergeOption option;
  option.backColor = 0;
  CImage32 row(200, 1);
  engine.GetRaster().Compose(row, option, 5, 0);
  EXPECT_EQ(row.GetPixel(5, 0), 0u);
  EXPECT_EQ(row.GetPixel(25, 0), 0xFF000000u);
  EXPECT_EQ(row.GetPixel(45, 0), 0u);
  EXPECT_EQ(engine.GetAnimation().GetPrevPlane().GetPixel(5, 5), 255);
  EXPECT_EQ(engine.GetAnimation().GetNextPlane().GetPixel(45, 5), 255);
  engine.SetActiveLayer(0);  // the first frame has no previous one
  EXPECT_EQ(engine.GetAnimation().GetPrevPlane().CountTiles(), 0);
}

TEST(PageOverlays, AtMostEightAndNeverInsideAFolderMerge) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(100, 100, LayerKind::Bit32);
  CImage32 number(10, 10);
  number.Fill(0xFFFF0000u);
  for (int i = 0; i < 8; ++i) ASSERT_NE(engine.GetOverlay().AddImage(number), nullptr);
  EXPECT_EQ(engine.GetOverlay().Add(), nullptr);
  EXPECT_EQ(engine.GetOverlay().GetCount(), 8);
  // The list is full, so without clearing it the next AddImage would return null and be
  // dereferenced.
  engine.GetOverlay().Clear();
  engine.GetOverlay().AddImage(number)->SetPosition(50, 50);
  TMangaMergeOption option;
  option.backColor = 0;
  CImage32 row(100, 1);
  engine.GetRaster().Compose(row, option, 55, 0);
  EXPECT_EQ(row.GetPixel(55, 0), 0xFFFF0000u);
  // No layer has this id. The same row is composed again, so the red pixel must also be
  // overwritten with 0.
  option.folderId = 12345;
  engine.GetRaster().Compose(row, option, 55, 0);
  EXPECT_EQ(row.GetPixel(55, 0), 0u);
}

TEST(MergedCache, DisabledKeepsOnlyTheChangedAreaAndRenderNextWalksTheTiles) {
  CMangaEngine engine(nullptr, nullptr);
  // Tiles are 128 pixels wide, so the canvas is 5 x 2 = 10 tiles; the four rendered below give 40
  // percent.
  engine.NewCanvas(128 * 5, 128 * 2, LayerKind::Bit32);
  CMangaEngineMerged& merged = engine.GetMerged();
  merged.InvalidateRect(10, 10, 20, 20);
  EXPECT_EQ(merged.GetChangedRect(), NRECT(10, 10, 20, 20));
  EXPECT_FALSE(merged.IsComplete());
  merged.SetEnabled(true);
  for (std::int32_t t = 0; t < 4; ++t) merged.RenderTile(t, 0);
  std::int32_t percent = 0;
  EXPECT_FALSE(merged.RenderNext(percent));
  EXPECT_EQ(percent, 40);
  while (!merged.RenderNext(percent)) {
  }
  EXPECT_TRUE(merged.IsComplete());
  EXPECT_EQ(merged.GetCache().CountTiles(), 0);  // transparent composites stay unallocated
  // Pixel column 130 lies in the second tile column (128..255); one stale tile is enough to make
  // the cache incomplete.
  merged.InvalidateTiles(130, 0, 1, 1);
  EXPECT_FALSE(merged.IsComplete());
}

}  // namespace
}  // namespace zenk
