/*
 * Exercises CMangaEngine as the owner of a document: page size and resolution, the layer list,
 * selections, captures of the active layer, and folders. Layers live in one flat list from bottom
 * to top, and the folder tree exists through ids and parent ids, with members directly below their
 * folder. Calls take list indices while parent links hold ids, so the two must not be mixed up.
 * Operations on the whole page have to move layers, selection and captures together, and
 * operations on a folder have to carry its members along.
 */
#include "core/engine/manga_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"

namespace zenk {
namespace {

TEST(Engine, NewEngineIsAnEmptyTenByTenPage) {
  CMangaEngine engine(nullptr, nullptr);
  EXPECT_EQ(engine.GetWidth(), 10);
  EXPECT_EQ(engine.GetHeight(), 10);
  EXPECT_EQ(engine.GetDpi(), 600);
  EXPECT_EQ(engine.GetName(), u"Untitled");
  EXPECT_TRUE(engine.GetCheckerBG());
  EXPECT_EQ(engine.GetBackgroundArgb(), 0xFFFFFFFFu);
  EXPECT_FALSE(engine.IsModified());
  EXPECT_EQ(engine.GetLayers().GetCount(), 0);
}

TEST(Engine, NewCanvasClampsTheSizeAndMakesOneLayerAndOneSelection) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(0, 40000, LayerKind::Bit32);
  // Sizes are held to 1..32760, so 0 becomes 1 and 40000 becomes 32760.
  EXPECT_EQ(engine.GetWidth(), 1);
  EXPECT_EQ(engine.GetHeight(), 32760);
  ASSERT_EQ(engine.GetLayers().GetCount(), 1);
  EXPECT_TRUE(engine.GetLayerAt(0)->Is32bpp());
  // Just the last character of the name is compared, which leaves the text before the number free.
  EXPECT_EQ(engine.GetLayerAt(0)->GetName().substr(engine.GetLayerAt(0)->GetName().size() - 1), u"1");
  ASSERT_EQ(engine.GetSelects().GetCount(), 1);
  EXPECT_EQ(engine.GetActiveSelect()->GetMask().CountTiles(), 0);
  // The selection takes the clamped width, not the 0 that was asked for.
  EXPECT_EQ(engine.GetActiveSelect()->GetWidth(), 1);
}

TEST(Engine, SetDpiReplacesNonPositiveValues) {
  CMangaEngine engine(nullptr, nullptr);
  // The return value is the resolution now in use, 600 where the request was zero or negative.
  EXPECT_EQ(engine.SetDpi(0), 600);
  EXPECT_EQ(engine.SetDpi(-5), 600);
  EXPECT_EQ(engine.SetDpi(300), 300);
}

TEST(Engine, AnchorOffsets) {
  CMangaEngine engine(nullptr, nullptr);
  engine.Reset(101, 60);
  struct TCase {
    std::int32_t w, h, anchor, dx, dy;
  };
  // Anchors 0 to 8 run row by row through a 3 x 3 grid, and the offset is none, half or all of the
  // spare room. For anchor 4 and a 50 x 30 picture on the 101 x 60 page, dx = (101 - 50) / 2 = 25
  // and dy = (60 - 30) / 2 = 15. A picture larger than the page gives negative offsets: (101 -
  // 151) / 2 = -25.
  const TCase cases[] = {
      {50, 30, 0, 0, 0},   {50, 30, 4, 25, 15},  {151, 30, 4, -25, 15},
      {50, 30, 8, 51, 30}, {50, 90, 7, 25, -30}, {50, 30, 2, 51, 0},
  };
  for (const TCase& c : cases) {
    std::int32_t dx = 99, dy = 99;
    engine.GetAnchorOffset(c.w, c.h, c.anchor, dx, dy);
    EXPECT_EQ(dx, c.dx) << c.anchor;
    EXPECT_EQ(dy, c.dy) << c.anchor;
  }
  // An anchor outside 0..8 leaves both outputs untouched, so a caller has to set them beforehand.
  std::int32_t dx = 7, dy = 8;
  engine.GetAnchorOffset(10, 10, 9, dx, dy);
  EXPECT_EQ(dx, 7);
  EXPECT_EQ(dy, 8);
}

TEST(Engine, CanvasSizeKeepsPixelsAtTheirDocumentPlaces) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(300, 200, LayerKind::Bit8);
  engine.GetLayerAt(0)->GetTile8().SetPixel(50, 60, 200);
  engine.GetActiveSelect()->GetMask().SetPixel(5, 5, 255);
  // The first two arguments give the new origin in old coordinates. Starting at (-10, -20) adds
  // room on the left and top, so the pixel at (50, 60) moves to (60, 80) and the selected one at
  // (5, 5) to (15, 25).
  engine.ChangeCanvasSize(-10, -20, 320, 240);
  EXPECT_EQ(engine.GetWidth(), 320);
  EXPECT_EQ(engine.GetLayerAt(0)->GetTile8().GetPixel(60, 80), 200);
  EXPECT_EQ(engine.GetLayerAt(0)->GetWidth(), 320);
  EXPECT_EQ(engine.GetActiveSelect()->GetMask().GetPixel(15, 25), 255);
  EXPECT_EQ(engine.GetCapture8().GetPixel(60, 80), 200);  // captures follow
  // Sizes are clamped on entry, so layers and document agree.
  engine.ChangeCanvasSize(0, 0, 0, 50000);
  EXPECT_EQ(engine.GetLayerAt(0)->GetWidth(), engine.GetWidth());
  EXPECT_EQ(engine.GetLayerAt(0)->GetHeight(), 32760);
}

TEST(Engine, ActivatingALayerCapturesItAndRecomputesTheOldOnesHistogramOnlyWhenChanged) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(200, 200, LayerKind::Bit32);
  engine.AddLayer1(nullptr, false);
  engine.GetLayerAt(1)->GetTile1().SetPixel(3, 4, 1);
  engine.GetLayerAt(1)->MarkChanged();
  // Leaving a layer marked as changed brings it up to date and clears the mark.
  engine.SetActiveLayer(0);
  EXPECT_FALSE(engine.GetLayerAt(1)->IsChanged());
  engine.SetActiveLayer(1);
  EXPECT_EQ(engine.GetCapture1().GetPixel(3, 4), 1);
  // Layer 0 was active just before, so a 32-bit capture still holding tiles would belong to the
  // wrong layer.
  EXPECT_EQ(engine.GetCapture32().CountTiles(), 0);
  engine.SetActiveLayer(99);  // clamped
  EXPECT_EQ(engine.GetActiveIndex(), 1);
}

TEST(Engine, CanvasTurnsMoveLayersAndKeepEveryPixel) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(300, 200, LayerKind::Bit32);
  CMangaLayer& layer = *engine.GetLayerAt(0);
  layer.ResizePlanes(100, 50);
  layer.SetOffset(10, 20);
  layer.GetTile32().SetPixel(0, 0, 0xFF112233u);
  layer.GetTile32().SetPixel(99, 49, 0xFF445566u);
  engine.GetComicGuide().present = 1;
  engine.GetComicGuide().innerWidth = 3.0;
  engine.RotateCanvas(CanvasTurn::Right);
  EXPECT_EQ(engine.GetWidth(), 200);
  EXPECT_EQ(engine.GetHeight(), 300);
  // A right turn measures the new x from the old bottom edge: 200 - (20 + 50) = 130. The new y is
  // the old x, 10. The 100 x 50 plane becomes 50 x 100, so its old top-left pixel lands in column
  // 49.
  EXPECT_EQ(layer.GetOffsetX(), 130);
  EXPECT_EQ(layer.GetOffsetY(), 10);
  EXPECT_EQ(layer.GetWidth(), 50);
  EXPECT_EQ(layer.GetTile32().GetPixel(49, 0), 0xFF112233u);  // the top-left pixel turns to the top right
  // A quarter turn swaps the guide's width and height.
  EXPECT_EQ(engine.GetComicGuide().innerHeight, 3.0);
  // Three more right turns complete the circle, so offsets, pixels and guide must be back exactly
  // where they began.
  for (int k = 0; k < 3; ++k) engine.RotateCanvas(CanvasTurn::Right);
  EXPECT_EQ(layer.GetOffsetX(), 10);
  EXPECT_EQ(layer.GetOffsetY(), 20);
  EXPECT_EQ(layer.GetTile32().GetPixel(0, 0), 0xFF112233u);
  EXPECT_EQ(layer.GetTile32().GetPixel(99, 49), 0xFF445566u);
  EXPECT_EQ(engine.GetComicGuide().innerWidth, 3.0);
  engine.RotateCanvas(CanvasTurn::Mirror);
  EXPECT_EQ(engine.GetWidth(), 300);
  // Mirroring measures x from the right edge, 300 - (10 + 100) = 190, and leaves y alone.
  EXPECT_EQ(layer.GetOffsetX(), 190);
  EXPECT_EQ(layer.GetOffsetY(), 20);
  // A spread guide keeps its sizes.
  engine.GetComicGuide().spread = 1;
  engine.RotateCanvas(CanvasTurn::Left);
  EXPECT_EQ(engine.GetComicGuide().innerWidth, 3.0);
}

TEST(Engine, LinkingTwoLayersMakesAGroupAndUnlinkingDissolvesIt) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(32, 32, LayerKind::Bit32);
  engine.AddLayer32(nullptr, false);
  engine.AddLayer32(nullptr, false);
  engine.GetLayerAt(0)->SetGroup(4);
  engine.GetLayerAt(1)->SetGroup(4);
  engine.SetActiveLayer(2);
  engine.ToggleLink(1);  // the active layer has no group: both get max + 1
  // The highest group in use is 4, so the new one is 5; reusing 4 would tie these two layers to
  // layer 0.
  EXPECT_EQ(engine.GetLayerAt(2)->GetGroup(), 5);
  EXPECT_EQ(engine.GetLayerAt(1)->GetGroup(), 5);
  // A group needs at least two members, so the layer left behind loses its number. The second
  // toggle works by the same rule: layer 1 leaves group 5, and layer 2, now alone, drops out too.
  EXPECT_EQ(engine.GetLayerAt(0)->GetGroup(), -1);  // left alone in group 4
  engine.ToggleLink(1);
  EXPECT_EQ(engine.GetLayerAt(1)->GetGroup(), -1);
  EXPECT_EQ(engine.GetLayerAt(2)->GetGroup(), -1);
}

// A folder F (id 3) holding a layer and a sub-folder G (id 2) holding one layer:
// index 0 L(id 0, parent 2), 1 G(id 2, parent 3), 2 M(id 1, parent 3), 3 F(id 3), 4 T(id 4).
void BuildTree(CMangaEngine& engine) {
  engine.NewCanvas(64, 64, LayerKind::Bit32);
  engine.AddFolder(nullptr, false);
  engine.AddLayer32(nullptr, false);
  engine.AddFolder(nullptr, false);
  engine.AddLayer8(nullptr, false);
  const std::int32_t ids[] = {0, 2, 1, 3, 4};
  const std::int32_t parents[] = {2, 3, 3, -1, -1};
  const bool folders[] = {false, true, false, true, false};
  // AddLayer puts each new layer above the active one; rebuild the intended order by ids.
  for (std::int32_t i = 0; i < 5; ++i) {
    CMangaLayer* layer = engine.GetLayerAt(i);
    layer->SetKind(folders[i] ? LayerKind::Folder : LayerKind::Bit32);
    layer->SetId(ids[i]);
    layer->SetParentId(parents[i]);
  }
}

TEST(Engine, FolderTreeQueries) {
  CMangaEngine engine(nullptr, nullptr);
  BuildTree(engine);
  // Arguments and results are list indices: index 1 is G, whose id is 2. Members of sub-folders
  // are included, in ascending order.
  EXPECT_EQ(engine.GetFolderMembers(3), (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(engine.GetFolderMembers(1), (std::vector<std::int32_t>{0}));
  std::int32_t lo = -1, hi = -1;
  // The range takes in the folder itself, hence 3 as its upper end. For a layer that is no folder,
  // such as T at index 4, the call returns false.
  ASSERT_TRUE(engine.GetFolderRange(3, lo, hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 3);
  EXPECT_FALSE(engine.GetFolderRange(4, lo, hi));
  EXPECT_TRUE(engine.IsInFolder(0, 3));
  EXPECT_FALSE(engine.IsInFolder(4, 3));
  EXPECT_EQ(engine.GetDepth(0, nullptr), 2);
  // This is the outermost folder around a layer, F for L, or the layer itself when it lies at the
  // top level.
  EXPECT_EQ(engine.GetFrameIndex(0), 3);
  EXPECT_EQ(engine.GetFrameIndex(4), 4);
  engine.GetLayerAt(3)->SetVisible(false);
  // L is visible itself, but a hidden folder higher up hides it. Locks pass down the same way:
  // locking G locks L inside it but not M, its neighbour in F.
  EXPECT_FALSE(engine.IsLayerShown(0));
  EXPECT_TRUE(engine.IsLayerShown(4));
  engine.GetLayerAt(1)->SetLocked(true);
  EXPECT_TRUE(engine.IsLayerLocked(0));
  EXPECT_FALSE(engine.IsLayerLocked(2));
  EXPECT_EQ(engine.GetNextLayerId(), 5);
}

TEST(Engine, PanelRowsContentBoundsAndPaper) {
  CMangaEngine engine(nullptr, nullptr);
  BuildTree(engine);
  engine.GetLayerAt(0)->GetTile32().FillRect(5, 6, 10, 10, 0xFF000000u);
  engine.GetLayerAt(2)->GetTile32().FillRect(30, 30, 4, 4, 0xFF000000u);
  engine.GetLayerAt(2)->SetOffset(-128, 0);
  engine.GetLayers().SetActive(3);
  // The bounds join the drawn areas of the active folder's members in document coordinates. L
  // covers x 5..15, y 6..16, and M, shifted by -128, covers x -98..-94, y 30..34. Together they
  // start at (-98, 6) and measure 15 + 98 = 113 by 34 - 6 = 28.
  EXPECT_EQ(engine.GetFolderContentBounds(), NRECT(-98, 6, 113, 28));
  EXPECT_TRUE(engine.HasMovableContent());
  engine.GetLayerAt(1)->SetFolderOpen(false);  // the sub-folder G hides its member L
  std::vector<CMangaLayer*> rows;
  std::vector<std::int32_t> indices;
  engine.ListPanelRows(rows, indices);
  // A closed folder keeps its own row, index 1; the member L at index 0 loses its row.
  EXPECT_EQ(indices, (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST(Engine, ClipBuffersBelongToTheGroupBase) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(32, 32, LayerKind::Bit32);
  engine.GetLayerAt(0)->SetClipping(true);  // a clipping layer with nothing below it
  engine.AddLayer32(nullptr, false);
  engine.AddLayer32(nullptr, false);
  engine.GetLayerAt(2)->SetClipping(true);
  // With no layer below it there is no base to supply a buffer, so callers must expect null.
  EXPECT_EQ(engine.GetClipBuffer(0, 0), nullptr);
  // Layer 1 is the nearest layer below that does not clip, so a request for layer 2 returns the
  // very buffer of layer 1.
  EXPECT_EQ(engine.GetClipBuffer(2, 3), engine.GetLayerAt(1)->GetClipBuffer(3));
}

TEST(Engine, DeletingAFolderDeletesItsMembers) {
  CMangaEngine engine(nullptr, nullptr);
  BuildTree(engine);
  // Index 3 is F, so indices 0 to 3 go, sub-folder and its member included, and T moves down to
  // index 0.
  engine.DeleteLayer(3);
  ASSERT_EQ(engine.GetLayers().GetCount(), 1);
  EXPECT_EQ(engine.GetLayerAt(0)->GetId(), 4);
}

TEST(Engine, DuplicatingAFolderCopiesTheTreeWithFreshIds) {
  CMangaEngine engine(nullptr, nullptr);
  BuildTree(engine);
  engine.GetLayers().SetActive(3);
  engine.DuplicateLayer(nullptr);
  ASSERT_EQ(engine.GetLayers().GetCount(), 9);
  // Copies of ids 0, 2, 1, 3 with base 5; members re-parented, the folder copy keeps the top level.
  const std::int32_t ids[] = {5, 7, 6, 8};
  const std::int32_t parents[] = {7, 8, 8, -1};
  for (std::int32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(engine.GetLayerAt(4 + k)->GetId(), ids[k]);
    EXPECT_EQ(engine.GetLayerAt(4 + k)->GetParentId(), parents[k]);
  }
  EXPECT_EQ(engine.GetFolderMembers(7), (std::vector<std::int32_t>{4, 5, 6}));
}

TEST(Engine, RepeatedFolderDuplicationNeverOverflowsIds) {
  CMangaEngine engine(nullptr, nullptr);
  BuildTree(engine);
  // Giving copies their old id plus the highest id + 1 would double the range with each round: the
  // highest id + 1 goes 9, 18, 36 and so on. By round 29 it would be 9 x 2^28, which no longer
  // fits 32 signed bits, so 40 rounds go well past that point.
  for (int round = 0; round < 40; ++round) {
    // Duplicate the topmost copy of the folder each time, as a user pressing the command repeatedly.
    std::int32_t top = -1;
    for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
      // There is no break on a match, so the last hit, the topmost folder at the top level, is the
      // one kept.
      if (engine.GetLayerAt(i)->IsFolder() && engine.GetLayerAt(i)->GetParentId() == -1) top = i;
    }
    engine.GetLayers().SetActive(top);
    // Refusing to duplicate is an accepted way to stay within range; the checks below then run on
    // the layers made so far.
    if (!engine.CanDuplicateLayer()) break;
    engine.DuplicateLayer(nullptr);
  }
  std::set<std::int32_t> ids;
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    const std::int32_t id = engine.GetLayerAt(i)->GetId();
    EXPECT_GE(id, 0);
    EXPECT_TRUE(ids.insert(id).second) << "repeated id " << id;
  }
  // Every member still lies directly below its folder.
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    if (!engine.GetLayerAt(i)->IsFolder()) continue;
    const auto members = engine.GetFolderMembers(i);
    if (!members.empty()) {
      // Members come in ascending order, so the last one has to be the index just under the
      // folder.
      EXPECT_EQ(members.back(), i - 1);
    }
  }
}

TEST(Engine, NewFromAnImageHoldsItInOneLayerOfItsDepth) {
  CMangaEngine engine(nullptr, nullptr);
  CImage32 colour(7, 5);
  colour.Fill(0);
  // The far corner, (6, 4) in a 7 x 5 image, proves that the last row and column were copied too.
  colour.SetPixel(6, 4, 0xFF102030u);
  ASSERT_TRUE(engine.NewFromImage32(colour));
  EXPECT_EQ(engine.GetWidth(), 7);
  EXPECT_EQ(engine.GetHeight(), 5);
  ASSERT_EQ(engine.GetLayers().GetCount(), 1);
  EXPECT_TRUE(engine.GetActiveLayer()->Is32bpp());
  EXPECT_EQ(engine.GetActiveLayer()->GetTile32().GetPixel(6, 4), 0xFF102030u);

  // The reduced levels, which views below 100 % and the navigator draw, hold the picture at once.
  CImage32 page(512, 512);
  page.Fill(0xFF000000u);
  ASSERT_TRUE(engine.NewFromImage32(page));
  // Level 1 is half size, so its (100, 100) stands for the page around (200, 200). It is read
  // without any refresh in between, which fails if the import fills the full-size plane alone.
  const auto* half = engine.GetActiveLayer()->GetMipmap32().GetLevel(1);
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->GetPixel(100, 100), 0xFF000000u);

  CImage8 grey(3, 9);
  for (std::int32_t y = 0; y < 9; ++y) std::fill_n(grey.PixelAt(0, y), 3, std::uint8_t{0});
  *grey.PixelAt(1, 8) = 77;
  ASSERT_TRUE(engine.NewFromImage8(grey));
  EXPECT_TRUE(engine.GetActiveLayer()->Is8bpp());
  EXPECT_EQ(engine.GetActiveLayer()->GetTile8().GetPixel(1, 8), 77);

  CImage1 ink(40, 2);
  ink.SetPixel(33, 1, 1);
  ASSERT_TRUE(engine.NewFromImage1(ink));
  EXPECT_TRUE(engine.GetActiveLayer()->Is1bpp());
  EXPECT_NE(engine.GetActiveLayer()->GetTile1().GetPixel(33, 1), 0);
  // The neighbour at 32 has to stay empty, which shows that the ink landed in exactly the right
  // column.
  EXPECT_EQ(engine.GetActiveLayer()->GetTile1().GetPixel(32, 1), 0);
}

}  // namespace
}  // namespace zenk
