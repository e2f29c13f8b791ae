/*
 * Builds small layer stacks in a CMangaEngine, composes them through its raster and compares
 * single pixels with values worked out by hand. Index 0 is the bottom layer, and a folder sits
 * directly above its members, which point to it by parent id. Most cases sample one row over a
 * transparent background, so the alpha read back is that of the layers alone. The merge cases turn
 * the stack into real layers and look at the pixels again, and the page cases compare the
 * different ways of composing with each other.
 */
#include "core/engine/manga_compositor.h"

#include <gtest/gtest.h>

#include "core/engine/engine_busy.h"
#include "core/engine/manga_engine.h"
#include "support/page_fixture.h"

namespace zenk {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

// Over the default background a pixel would come out opaque whatever the layers did. With
// background 0, a result of 0 means that nothing was drawn there, and the top byte is the combined
// layer opacity.
TMangaMergeOption Transparent() {
  TMangaMergeOption option;
  option.backColor = 0;
  return option;
}

// One composed pixel of the document.
std::uint32_t PixelAt(CMangaEngine& engine, const TMangaMergeOption& option, std::int32_t x, std::int32_t y) {
  // The third argument of Compose counts in heights of the target image, not in pixels. With an
  // image one pixel high the two are the same, so y can be passed directly. The row has to be as
  // wide as the document because x is read from it unshifted.
  CImage32 row(engine.GetWidth(), 1);
  engine.GetRaster().Compose(row, option, y, 0);
  return row.GetPixel(x, 0);
}

// Each test starts with a 300 x 200 document holding one empty 32-bit layer at index 0. Added
// layers stack above it, so the order of the Add calls decides the indices used afterwards. A
// merge or delete shifts those indices, so look a layer up again after one.
class Compositor : public ::testing::Test {
 protected:
  void SetUp() override { engine.NewCanvas(300, 200, LayerKind::Bit32); }
  CMangaLayer& Layer(std::int32_t i) { return *engine.GetLayerAt(i); }
  CMangaEngine engine{nullptr, nullptr};
};

TEST_F(Compositor, EmptyDocumentIsTheBackgroundColour) {
  CMangaEngine empty(nullptr, nullptr);
  empty.Reset(50, 40);
  TMangaMergeOption option;
  option.backColor = 0xFF123456u;
  CImage32 band(50, 40);
  empty.GetRaster().Compose(band, option, 0, 0);
  EXPECT_EQ(band.GetPixel(0, 0), 0xFF123456u);
  EXPECT_EQ(band.GetPixel(49, 39), 0xFF123456u);
}

TEST_F(Compositor, NestedPassThroughFoldersMultiplyOpacity) {
  // index 0: the layer, 1: inner folder, 2: outer folder; both pass-through at 128.
  Layer(0).GetTile32().FillRect(0, 0, 300, 200, kWhite);
  engine.AddFolder(nullptr, false);
  engine.AddFolder(nullptr, false);
  Layer(1).SetAlpha(128);
  Layer(2).SetAlpha(128);
  Layer(0).SetParentId(Layer(1).GetId());
  Layer(1).SetParentId(Layer(2).GetId());
  // Opaque white through two folders at 128 gives 128 x 128 / 255 = 64.
  EXPECT_EQ(PixelAt(engine, Transparent(), 10, 10) >> 24, 64u);
  Layer(2).SetVisible(false);
  EXPECT_EQ(PixelAt(engine, Transparent(), 10, 10), 0u);
}

TEST_F(Compositor, ClippingShowsOnlyOnItsBase) {
  Layer(0).GetTile32().FillRect(0, 0, 100, 200, kRed);  // the base covers x < 100
  engine.AddLayer32(nullptr, false);
  Layer(1).GetTile32().FillRect(0, 0, 300, 200, kBlue);
  Layer(1).SetClipping(true);
  // The clipped layer is opaque, so inside the base it replaces red completely; at x = 150 the
  // base is empty and the blue vanishes although its own pixels are there.
  EXPECT_EQ(PixelAt(engine, Transparent(), 50, 5), kBlue);
  EXPECT_EQ(PixelAt(engine, Transparent(), 150, 5), 0u);
  // A hidden base leaves its clipped layers nothing to show.
  Layer(0).SetVisible(false);
  EXPECT_EQ(PixelAt(engine, Transparent(), 50, 5), 0u);
}

TEST_F(Compositor, AClipGroupEndsOnceBelowAClippingFolder) {
  // 0 translucent base, 1 clipping layer, 2 member of 3, 3 a clipping folder.
  Layer(0).GetTile32().FillRect(0, 0, 300, 200, 0x80FF0000u);
  engine.AddLayer32(nullptr, false);
  Layer(1).SetClipping(true);
  engine.AddLayer32(nullptr, false);
  engine.AddFolder(nullptr, false);
  Layer(3).SetClipping(true);
  Layer(2).SetParentId(Layer(3).GetId());
  // Layers 1 and 2 are empty, so the alpha comes from the base alone. Painting the base a second
  // time over itself would raise it to about 128 + 128 x 127 / 255 = 192 (0xC0).
  EXPECT_EQ(PixelAt(engine, Transparent(), 10, 10) >> 24, 0x80u);  // the base is drawn once
}

TEST_F(Compositor, MaskTypesAreComplementary) {
  Layer(0).GetTile32().FillRect(0, 0, 300, 200, kRed);
  engine.AddLayer1(nullptr, false);
  Layer(1).GetTile1().FillRect(0, 0, 100, 200, 1);  // ink where x < 100
  Layer(1).SetMasking(true);
  // Type 0 hides what lies below the ink and type 1 hides what lies outside it. The mask paints no
  // colour of its own: under type 1 the inked area shows the red of the layer below.
  for (const std::int32_t type : {0, 1}) {
    Layer(1).SetMaskingType(type);
    const std::uint32_t underInk = PixelAt(engine, Transparent(), 50, 5);
    const std::uint32_t outside = PixelAt(engine, Transparent(), 150, 5);
    EXPECT_EQ(underInk, type == 0 ? 0u : kRed) << type;
    EXPECT_EQ(outside, type == 0 ? kRed : 0u) << type;
  }
}

TEST_F(Compositor, DraftsStayOutUnlessAsked) {
  Layer(0).GetTile32().FillRect(0, 0, 300, 200, kRed);
  Layer(0).SetDraft(true);
  TMangaMergeOption option = Transparent();
  EXPECT_EQ(PixelAt(engine, option, 5, 5), 0u);
  option.drawDraft = 1;
  EXPECT_EQ(PixelAt(engine, option, 5, 5), kRed);
}

TEST_F(Compositor, GreyAndLineArtLayersPaintTheirColour) {
  engine.AddLayer8(nullptr, false);
  Layer(1).GetTile8().FillRect(0, 0, 300, 200, 255);
  Layer(1).SetColor(kBlue);
  engine.AddLayer1(nullptr, false);
  Layer(2).GetTile1().FillRect(10, 10, 5, 5, 1);
  Layer(2).SetColor(kRed);
  EXPECT_EQ(PixelAt(engine, Transparent(), 50, 50), kBlue);
  EXPECT_EQ(PixelAt(engine, Transparent(), 12, 12), kRed);
  TMangaMergeOption option = Transparent();
  option.forceBlack = 1;
  EXPECT_EQ(PixelAt(engine, option, 12, 12), 0xFF000000u);
}

// Monochrome output: a layer colour of luminance 128 and above paints white, below it black; forcing
// black wins over it.
TEST_F(Compositor, MonoSplitsLayerColoursAtLuminance128AndForcedBlackWins) {
  engine.AddLayer8(nullptr, false);
  // A value of 255 is full coverage, so the sampled pixel is the layer colour after the mono and
  // black rules, with nothing blended in.
  Layer(1).GetTile8().FillRect(0, 0, 300, 200, 255);
  struct TCase {
    std::uint32_t colour;
    bool forceBlack;
    std::uint32_t expected;
  };
  const TCase cases[] = {{0xFF808080u, false, kWhite},  // luminance 128
                         {0xFF7F7F7Fu, false, 0xFF000000u},
                         {0xFF0000FFu, false, 0xFF000000u},  // 7471 x 255 / 65535 = 29
                         {0xFF00FF00u, false, kWhite},       // 38469 x 255 / 65535 = 149
                         {0xFF808080u, true, 0xFF000000u}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.colour);
    Layer(1).SetColor(c.colour);
    TMangaMergeOption option = Transparent();
    option.mono = 1;
    option.forceBlack = c.forceBlack ? 1 : 0;
    EXPECT_EQ(PixelAt(engine, option, 50, 50), c.expected);
  }
}

TEST_F(Compositor, MergingANormalLayerDownKeepsThePicture) {
  Layer(0).GetTile32().FillRect(0, 0, 300, 200, 0xFF406080u);
  engine.AddLayer32(nullptr, false);
  Layer(1).GetTile32().FillRect(20, 20, 100, 50, 0x80FF2000u);
  engine.AddLayer1(nullptr, false);
  Layer(2).GetTile1().FillRect(0, 0, 30, 30, 1);
  Layer(2).SetColor(kBlue);
  // One sample for each mix: the translucent layer over the base, the blue ink over the base, and
  // the base by itself.
  const std::uint32_t before[] = {PixelAt(engine, Transparent(), 50, 30),
                                  PixelAt(engine, Transparent(), 5, 5),
                                  PixelAt(engine, Transparent(), 200, 150)};
  // Merging runs from the top down. Layer 2 goes into 1 first, then 1, now holding both, goes into
  // 0, so each index still names the intended layer when its turn comes.
  for (const std::int32_t top : {2, 1}) {
    engine.SetActiveLayer(top);
    ASSERT_TRUE(engine.CanMergeDown());
    engine.MergeDown(top);
  }
  ASSERT_EQ(engine.GetLayers().GetCount(), 1);
  const std::uint32_t after[] = {PixelAt(engine, Transparent(), 50, 30), PixelAt(engine, Transparent(), 5, 5),
                                 PixelAt(engine, Transparent(), 200, 150)};
  // Blending two upper layers first and the base afterwards rounds at other points than composing
  // in one pass, so each channel may differ by 1.
  for (int k = 0; k < 3; ++k) {
    for (int shift : {0, 8, 16, 24}) {
      EXPECT_NEAR(static_cast<int>((before[k] >> shift) & 0xFF), static_cast<int>((after[k] >> shift) & 0xFF),
                  1)
          << k << " " << shift;
    }
  }
  // Grey onto line art is refused.
  engine.AddLayer1(nullptr, false);
  engine.AddLayer8(nullptr, false);
  EXPECT_FALSE(engine.CanMergeDown());
}

TEST_F(Compositor, MergingAHiddenFolderKeepsItsContentOnce) {
  // index 0: base, 1: member, 2: folder (normal, 128) inside 3: outer pass-through folder at 128.
  engine.AddLayer32(nullptr, false);
  engine.AddFolder(nullptr, false);
  engine.AddFolder(nullptr, false);
  Layer(1).GetTile32().FillRect(0, 0, 300, 200, kWhite);
  Layer(1).SetParentId(Layer(2).GetId());
  Layer(2).SetParentId(Layer(3).GetId());
  Layer(2).SetBlendMode(1);
  Layer(2).SetAlpha(128);
  Layer(2).SetVisible(false);
  Layer(3).SetAlpha(128);
  engine.SetActiveLayer(2);
  ASSERT_TRUE(engine.CanMergeFolder());
  engine.MergeFolder();
  CMangaLayer* merged = engine.GetActiveLayer();
  ASSERT_TRUE(merged->Is32bpp());
  EXPECT_FALSE(merged->IsVisible());  // it takes the folder's flags
  // Once the member is gone the outer folder is the last layer in the list, and the merged layer
  // must still belong to it.
  EXPECT_EQ(merged->GetParentId(), Layer(engine.GetLayers().GetCount() - 1).GetId());
  // Opaque white times the folder's 128 stays 128. A value of 64 would mean that the outer
  // folder's opacity had been baked in as well, or the folder's own applied twice.
  EXPECT_EQ(merged->GetTile32().GetPixel(10, 10) >> 24, 128u);  // the folder's own opacity, once
}

TEST_F(Compositor, AClippingLayerWithNoBaseInItsFolderIsNotDrawn) {
  // 0 base (red, top level), 1 clipping member of 2, a pass-through folder: nothing below it in the
  // folder, so it is not drawn.
  Layer(0).GetTile32().FillRect(0, 0, 300, 200, kRed);
  engine.AddLayer32(nullptr, false);
  engine.AddFolder(nullptr, false);
  Layer(1).GetTile32().FillRect(0, 0, 300, 200, kBlue);
  Layer(1).SetClipping(true);
  Layer(1).SetParentId(Layer(2).GetId());
  Layer(2).SetBlendMode(0);
  // If the search for a base left the folder, blue would be clipped to the red layer, which covers
  // the whole page, and would show here.
  EXPECT_EQ(PixelAt(engine, Transparent(), 10, 10), kRed);
}

TEST_F(Compositor, LayersClippedToAPassThroughFolderShowNothing) {
  // 0 member of 1 (pass-through folder), 2 clipping top-level layer above the folder.
  Layer(0).GetTile32().FillRect(0, 0, 300, 200, kRed);
  engine.AddFolder(nullptr, false);
  engine.AddLayer32(nullptr, false);
  Layer(0).SetParentId(Layer(1).GetId());
  Layer(1).SetBlendMode(0);
  Layer(2).GetTile32().FillRect(0, 0, 300, 200, kBlue);
  Layer(2).SetClipping(true);
  // If the folder's content served as the base, the opaque blue would replace the red at this
  // point.
  EXPECT_EQ(PixelAt(engine, Transparent(), 10, 10), kRed);
}

TEST_F(Compositor, OneFolderAloneKeepsItsOwnOpacityAndVisibility) {
  // 0 top-level red, 1 member of 2 (normal folder) blue, 3 top level green.
  Layer(0).GetTile32().FillRect(0, 0, 300, 200, kRed);
  engine.AddLayer32(nullptr, false);
  engine.AddFolder(nullptr, false);
  engine.AddLayer32(nullptr, false);
  Layer(1).GetTile32().FillRect(0, 0, 100, 200, kBlue);
  Layer(1).SetParentId(Layer(2).GetId());
  Layer(2).SetBlendMode(1);
  Layer(3).GetTile32().FillRect(200, 0, 100, 200, 0xFF00FF00u);
  TMangaMergeOption only = Transparent();
  // With folderId set, layers outside that folder are left out: x = 150 lies on the red layer and
  // x = 250 on the green one, yet both read 0. The folder's own opacity and visibility still
  // count.
  only.folderId = Layer(2).GetId();
  EXPECT_EQ(PixelAt(engine, only, 10, 10), kBlue);
  EXPECT_EQ(PixelAt(engine, only, 150, 10), 0u);
  EXPECT_EQ(PixelAt(engine, only, 250, 10), 0u);
  Layer(2).SetAlpha(128);
  EXPECT_EQ(PixelAt(engine, only, 10, 10) >> 24, 128u);
  Layer(2).SetVisible(false);
  EXPECT_EQ(PixelAt(engine, Transparent(), 10, 10), kRed);
  EXPECT_EQ(PixelAt(engine, only, 10, 10), 0u);
}

TEST(CompositorPage, BandTileAndRowComposesAgree) {
  CMangaEngine engine(nullptr, nullptr);
  frelin_test::BuildSamplePage(engine, 0.05);
  TMangaMergeOption option;
  CImage32 band(engine.GetWidth(), 256);
  CImage32 tile(128, 128);
  CImage32 row(engine.GetWidth(), 1);
  // Positions count in units of the target's size: band 1 of height 256 starts at row 256, and
  // tile (1, 2) of size 128 starts at x 128, y 256.
  engine.GetRaster().Compose(band, option, 1, 0);      // rows 256..511
  engine.GetRaster().ComposeTile(tile, option, 1, 2);  // x 128..255, y 256..383
  // The rows checked, 256 to 382, lie inside both the band and the tile, so the same document
  // pixel can be read from each.
  for (std::int32_t y = 256; y < 384; y += 9) {
    engine.GetRaster().Compose(row, option, y, 0);
    for (std::int32_t x = 128; x < 256; ++x) {
      ASSERT_EQ(band.GetPixel(x, y - 256), row.GetPixel(x, 0)) << x << "," << y;
      ASSERT_EQ(tile.GetPixel(x - 128, y - 256), row.GetPixel(x, 0)) << x << "," << y;
    }
  }
}

TEST(CompositorPage, MergeComposesOnlyTheBandsAskedForAndRespectsBusy) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(200, 600, LayerKind::Bit32);
  engine.GetLayerAt(0)->GetTile32().FillRect(0, 0, 200, 600, kRed);
  CImageTile32 plane;
  plane.Resize(200, 600);
  std::vector<std::int32_t> reports;
  // The request covers rows 300 to 309. Rows 100 and 520 stay 0 in the target although the layer
  // is red there too.
  ASSERT_TRUE(engine.GetRaster().MergeToTile32(plane, Transparent(), 300, 10, {}));
  EXPECT_EQ(plane.GetPixel(5, 100), 0u);
  EXPECT_EQ(plane.GetPixel(5, 300), kRed);
  EXPECT_EQ(plane.GetPixel(5, 520), 0u);
  // The flag is set without naming an engine, so it outlives this one and must be cleared before
  // the test ends. The check in between is an EXPECT, which lets the test run on to the reset even
  // when it fails.
  SetEngineBusy(true);
  CImageTile32 other;
  other.Resize(200, 600);
  EXPECT_FALSE(engine.GetRaster().MergeToTile32(other, Transparent(), 0, 600, {}));
  SetEngineBusy(false);
  // A refused merge must not have allocated a single tile in the target.
  EXPECT_EQ(other.CountTiles(), 0);
}

}  // namespace
}  // namespace zenk
