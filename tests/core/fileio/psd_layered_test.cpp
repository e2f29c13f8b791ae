/*
 * Exercises the import of layered PSD files into a CMangaEngine, from the bytes on disk to the
 * finished layers. The tests describe a document, build it into a temporary file, import that file
 * and compare names, tree, layer kinds and pixels. Records are listed from the bottom layer up, so
 * a folder's end marker comes before its contents and the folder record after them. Two tests use
 * files written by ImageMagick as an outside check, and the last feeds cut and altered files to
 * the reader.
 */
#include "core/fileio/psd/psd_layered.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/base/zlib_helpers.h"
#include "core/fileio/psd_test_file.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using zenk::CMangaEngine;
using zenk::CMangaLayer;
using zenk::LayerKind;

// A w x h layer at (left, top) of one colour, opaque unless `alpha` is given.
test::TPsdLayer Solid(std::int32_t left, std::int32_t top, std::int32_t w, std::int32_t h, std::uint32_t rgb,
                      int alpha = -1) {
  test::TPsdLayer layer;
  layer.left = left;
  layer.top = top;
  layer.right = left + w;
  layer.bottom = top + h;
  const auto n = static_cast<std::size_t>(w * h);
  // ids and channels run in parallel: channels[i] holds the samples of ids[i], one byte per pixel.
  // The ids 0, 1 and 2 are red, green and blue.
  layer.ids = {0, 1, 2};
  layer.channels = {Bytes(n, static_cast<std::uint8_t>(rgb >> 16)),
                    Bytes(n, static_cast<std::uint8_t>(rgb >> 8)), Bytes(n, static_cast<std::uint8_t>(rgb))};
  // Zero is a real alpha and still adds a transparency channel, full of zeros; only a negative
  // value leaves the channel out. Tests that later change channels[3] depend on having passed an
  // alpha.
  if (alpha >= 0) {
    layer.ids.push_back(-1);
    layer.channels.push_back(Bytes(n, static_cast<std::uint8_t>(alpha)));
  }
  return layer;
}

// The record that closes a folder from below, marked by section type 3. Each one pairs with the
// next unmatched Folder above it, the way brackets nest.
test::TPsdLayer Marker() {
  test::TPsdLayer layer;
  layer.name = "</Layer group>";
  layer.section = 3;
  return layer;
}

// The record that names a folder, placed above its contents. Type 1 is an open folder and 2 a
// closed one; `key` is the blend key kept with the section data, where "pass" means pass-through.
test::TPsdLayer Folder(const std::string& name, int type, const std::string& key) {
  test::TPsdLayer layer;
  layer.name = name;
  layer.section = type;
  layer.sectionKey = key;
  return layer;
}

// The document pixel (x, y) of a 32-bit layer.
std::uint32_t PixelAt(CMangaLayer& layer, std::int32_t x, std::int32_t y) {
  // The offset may be negative: with an offset of -3, document column 0 is layer column 3.
  return layer.GetTile32().GetPixel(x - layer.GetOffsetX(), y - layer.GetOffsetY());
}

struct PsdLayered : ::testing::Test {
  test::TempDir dir;
  // Initialised from `dir`, so it has to be declared after it.
  std::string path = dir.File("layers.psd");
  CMangaEngine engine{nullptr, nullptr};

  // Overwrites the same file on each call and imports it into the shared engine. `reduce` lets
  // one-coloured layers become 8-bit or 1-bit, and `lines` turns darkness into alpha.
  bool Read(const test::TLayeredPsd& psd, bool reduce = false, bool lines = false) {
    test::WriteFile(path, psd.Build());
    return zenk::ReadPsdLayered(test::Wide(path), engine, reduce, lines, nullptr);
  }
};

TEST_F(PsdLayered, BuildsTheFolderTreeWithNamesModesAndFlags) {
  test::TLayeredPsd psd;
  test::TPsdLayer inner = Solid(1, 1, 2, 2, 0x102030);
  inner.name = "inner";
  test::TPsdLayer outer = Solid(0, 0, 3, 3, 0x405060);
  outer.name = "lines";
  outer.unicodeName = u"線画";
  outer.key = "mul ";
  outer.opacity = 128;
  test::TPsdLayer top = Solid(2, 2, 2, 2, 0x708090);
  top.flags = 3;  // protected, hidden
  top.clipping = 1;
  top.key = "scrn";
  top.name = "top";
  // From the bottom: the first marker opens the contents of "open", which take in `outer`, and the
  // second opens those of "closed", which take in `inner`. "closed" then ends the inner group and
  // "open" the outer one, leaving `top` at the root. Seven records become five layers, as the
  // markers are not kept.
  psd.layers = {Marker(), outer, Marker(), inner, Folder("closed", 2, "pass"), Folder("open", 1, "norm"),
                top};
  // The two resolutions differ so that the result shows how they are combined: (72 + 300) / 2 =
  // 186. Resource 1024 holds the index of the active record as a big-endian 16-bit number, here 6.
  psd.resources = {test::ResolutionResource(72, 300), {1024, {0, 6}}};
  ASSERT_TRUE(Read(psd));
  ASSERT_EQ(engine.GetLayers().GetCount(), 5);
  EXPECT_EQ(engine.GetDpi(), 186);
  CMangaLayer& lines = *engine.GetLayerAt(0);
  CMangaLayer& innerLayer = *engine.GetLayerAt(1);
  CMangaLayer& closed = *engine.GetLayerAt(2);
  CMangaLayer& open = *engine.GetLayerAt(3);
  CMangaLayer& topLayer = *engine.GetLayerAt(4);
  // The Unicode name wins over the plain name "lines".
  EXPECT_EQ(lines.GetName(), u"線画");
  EXPECT_EQ(lines.GetBlendMode(), 2);
  EXPECT_EQ(lines.GetAlpha(), 128);
  EXPECT_EQ(lines.GetParentId(), open.GetId());
  EXPECT_EQ(innerLayer.GetParentId(), closed.GetId());
  EXPECT_EQ(closed.GetKind(), LayerKind::Folder);
  EXPECT_FALSE(closed.IsFolderOpen());
  EXPECT_EQ(closed.GetBlendMode(), 0);  // "pass" gives through
  EXPECT_EQ(closed.GetParentId(), open.GetId());
  EXPECT_EQ(open.GetKind(), LayerKind::Folder);
  EXPECT_TRUE(open.IsFolderOpen());
  // -1 is the parent id of a layer that lies in no folder.
  EXPECT_EQ(open.GetParentId(), -1);
  EXPECT_EQ(topLayer.GetParentId(), -1);
  EXPECT_FALSE(topLayer.IsVisible());
  EXPECT_TRUE(topLayer.IsProtectAlpha());
  EXPECT_TRUE(topLayer.GetClipping());
  EXPECT_EQ(topLayer.GetBlendMode(), 6);
  EXPECT_EQ(topLayer.GetName(), u"top");
  EXPECT_EQ(PixelAt(innerLayer, 1, 1), 0xFF102030u);
  // The layer starts at (1, 1), so this position is outside it and reads as empty.
  EXPECT_EQ(PixelAt(innerLayer, 0, 0), 0u);
  // The target index counts the end markers; it is clamped into what remains.
  EXPECT_EQ(engine.GetActiveIndex(), 4);
}

TEST_F(PsdLayered, KeepsPixelsAtTheirPlaceAboveAndLeftOfTheCanvas) {
  test::TLayeredPsd psd;
  test::TPsdLayer layer = Solid(-3, -2, 5, 4, 0);
  // Red numbers the pixels row by row, five to a row, so a shifted row or column gives a different
  // value.
  for (std::size_t i = 0; i < layer.channels[0].size(); ++i)
    layer.channels[0][i] = static_cast<std::uint8_t>(i);
  psd.layers = {layer};
  ASSERT_TRUE(Read(psd));
  CMangaLayer& read = *engine.GetLayerAt(0);
  // Document pixel (x, y) is layer pixel (x + 3, y + 2).
  EXPECT_EQ(PixelAt(read, 0, 0), 0xFF000000u | (2 * 5 + 3) << 16);
  EXPECT_EQ(PixelAt(read, 1, 1), 0xFF000000u | (3 * 5 + 4) << 16);
  EXPECT_EQ(PixelAt(read, -3, -2), 0xFF000000u);
}

// The white paper at the bottom of a file goes, and the document's own background stands for it; a
// bottom layer that looks like it but is not all white stays a layer with its pixels.
TEST_F(PsdLayered, DropsAWhitePaperAndKeepsAnyOtherBottomLayer) {
  for (const bool white : {true, false}) {
    SCOPED_TRACE(white ? "white" : "marked");
    test::TLayeredPsd psd;
    psd.width = 300;
    psd.height = 140;
    test::TPsdLayer paper = Solid(0, 0, 300, 140, 0xFFFFFF, 255);
    paper.name = "BG";
    paper.compression = 1;
    // One green sample in the last pixel, index 41999, is the only difference from plain paper, so
    // a check that stops early would wrongly drop the layer.
    if (!white) paper.channels[1][139 * 300 + 299] = 0;
    test::TPsdLayer ink = Solid(2, 3, 4, 5, 0x102030, 255);
    ink.name = "ink";
    psd.layers = {paper, ink};
    // Puts the engine back to a 1 x 1 document, so the second round does not start from the first
    // one's layers.
    engine.Reset(1, 1);
    ASSERT_TRUE(Read(psd));
    ASSERT_EQ(engine.GetLayers().GetCount(), white ? 1 : 2);
    // With the paper gone only the ink layer is left, and there is no bottom layer to examine.
    if (white) continue;
    CMangaLayer& bottom = *engine.GetLayerAt(0);
    EXPECT_EQ(bottom.GetName(), u"BG");
    EXPECT_EQ(PixelAt(bottom, 0, 0), 0xFFFFFFFFu);
    // White with its green sample cleared is opaque magenta.
    EXPECT_EQ(PixelAt(bottom, 299, 139), 0xFFFF00FFu);
  }
}

TEST_F(PsdLayered, ReducesOneColouredLayersAndTurnsLinesIntoAlpha) {
  test::TLayeredPsd psd;
  test::TPsdLayer soft = Solid(0, 0, 4, 4, 0x000000, 0);
  // Index 5 is pixel (1, 1) in a row of four. An alpha of 200 lies between empty and full, so the
  // layer needs 8 bits.
  soft.channels[3][5] = 200;
  test::TPsdLayer hard = Solid(0, 0, 4, 4, 0x000000, 0);
  // Here alpha is only ever 0 or 255, which one bit per pixel can hold. Index 6 is pixel (2, 1).
  hard.channels[3][6] = 255;
  test::TPsdLayer colour = Solid(0, 0, 4, 4, 0x112233, 255);
  // A second colour in one visible pixel is enough to keep the layer at 32 bits, although its
  // alpha is even.
  colour.channels[0][0] = 0x99;
  psd.layers = {soft, hard, colour};
  ASSERT_TRUE(Read(psd, true));
  EXPECT_EQ(engine.GetLayerAt(0)->GetKind(), LayerKind::Bit8);
  EXPECT_EQ(engine.GetLayerAt(0)->GetTile8().GetPixel(1, 1), 200);
  EXPECT_EQ(engine.GetLayerAt(1)->GetKind(), LayerKind::Bit1);
  EXPECT_EQ(engine.GetLayerAt(1)->GetTile1().GetPixel(2, 1), 1);
  EXPECT_EQ(engine.GetLayerAt(2)->GetKind(), LayerKind::Bit32);

  test::TLayeredPsd grey;
  grey.mode = 1;
  grey.channels = 1;
  test::TPsdLayer lines;
  lines.right = 3;
  lines.bottom = 1;
  lines.ids = {0};
  // White, middle grey and black become alpha 0, 255 - 128 = 127 and 255, all with black as the
  // colour.
  lines.channels = {{255, 128, 0}};
  grey.layers = {lines};
  ASSERT_TRUE(Read(grey, false, true));
  CMangaLayer& read = *engine.GetLayerAt(0);
  // Only the alpha is compared here, so the test does not fix the colour under an empty pixel.
  EXPECT_EQ(PixelAt(read, 0, 0) >> 24, 0u);
  EXPECT_EQ(PixelAt(read, 1, 0), 0x7F000000u);
  EXPECT_EQ(PixelAt(read, 2, 0), 0xFF000000u);
}

TEST_F(PsdLayered, ChoosesTheCopyByModeAndChannelIdMaskIncluded) {
  test::TLayeredPsd psd;
  test::TPsdLayer masked = Solid(0, 0, 2, 2, 0x336699);
  masked.ids.push_back(-2);
  // The mask has its own rectangle and so one byte, where the colour channels have four. Measuring
  // it by the layer's size would read past its data.
  masked.channels.push_back(Bytes{0});  // a 1 x 1 user mask
  test::CBytes mask;
  // The mask record is its rectangle as top, left, bottom, right, then the default colour, the
  // flags and two bytes of padding, 20 bytes together.
  mask.U32BE(0).U32BE(0).U32BE(1).U32BE(1).U8(0).U8(0).U16BE(0);
  masked.mask = mask.Data();
  psd.layers = {masked};
  ASSERT_TRUE(Read(psd));
  // The mask's zero must not reach any of the colour bytes or the alpha.
  EXPECT_EQ(PixelAt(*engine.GetLayerAt(0), 1, 1), 0xFF336699u);

  test::TLayeredPsd cmyk;
  cmyk.mode = 4;
  cmyk.channels = 4;
  test::TPsdLayer inks = Solid(0, 0, 1, 1, 0);
  inks.ids = {0, 1, 2, 3};
  inks.channels = {{255}, {0}, {255}, {255}};  // magenta ink only (255 = no ink)
  cmyk.layers = {inks};
  ASSERT_TRUE(Read(cmyk));
  // The file has no transparency channel, so the pixel comes out opaque.
  EXPECT_EQ(PixelAt(*engine.GetLayerAt(0), 0, 0), 0xFFFF00FFu);

  test::TLayeredPsd grey;
  grey.mode = 1;
  grey.channels = 1;
  test::TPsdLayer greyLayer;
  greyLayer.right = 1;
  greyLayer.bottom = 1;
  greyLayer.ids = {0, -1, -2};
  // Grey 90 is 0x5A in all three colours and transparency 40 is 0x28. The mask sample 0 must be
  // passed over; taken as transparency it would empty the pixel.
  greyLayer.channels = {{90}, {40}, {0}};
  grey.layers = {greyLayer};
  ASSERT_TRUE(Read(grey));
  EXPECT_EQ(PixelAt(*engine.GetLayerAt(0), 0, 0), 0x285A5A5Au);
}

TEST_F(PsdLayered, AnEmptyLayerWithAMaskOpensEmpty) {
  test::TLayeredPsd psd;
  test::TPsdLayer empty;
  empty.top = 5;
  empty.bottom = 3;  // inverted: empty
  empty.ids = {0, -1, -2};
  // The colour and transparency channels hold nothing, but the mask still brings its two bytes,
  // one row of two pixels. The reader has to step over them even though the layer has no area.
  empty.channels = {{}, {}, {7, 7}};
  empty.compression = 1;
  test::CBytes mask;
  mask.U32BE(0).U32BE(0).U32BE(1).U32BE(2).U8(0).U8(0).U16BE(0);
  empty.mask = mask.Data();
  // The solid layer behind the empty one shows that reading went on at the right byte: a wrong
  // step over the mask would spoil its colour.
  psd.layers = {empty, Solid(0, 0, 1, 1, 0xABCDEF)};
  ASSERT_TRUE(Read(psd));
  ASSERT_EQ(engine.GetLayers().GetCount(), 2);
  EXPECT_FALSE(engine.GetLayerAt(0)->GetTile32().HasAnyTile());
  EXPECT_EQ(PixelAt(*engine.GetLayerAt(1), 0, 0), 0xFFABCDEFu);
}

TEST_F(PsdLayered, FilesWithoutLayerRecordsBecomeOneLayer) {
  test::TMergedPsd grey;
  grey.mode = 1;
  // In an 8-bit layer the value is coverage, so grey is inverted: 0 becomes 255 and 64 becomes
  // 191.
  grey.channels = {{0, 64, 128, 255}};
  test::WriteFile(path, grey.Build());
  ASSERT_TRUE(zenk::ReadPsdLayered(test::Wide(path), engine, false, false, nullptr));
  ASSERT_EQ(engine.GetLayers().GetCount(), 1);
  EXPECT_EQ(engine.GetLayerAt(0)->GetKind(), LayerKind::Bit8);
  EXPECT_EQ(engine.GetLayerAt(0)->GetTile8().GetPixel(0, 0), 255);
  EXPECT_EQ(engine.GetLayerAt(0)->GetTile8().GetPixel(1, 0), 191);

  test::TMergedPsd bitmap;
  bitmap.mode = 0;
  bitmap.depth = 1;
  // A set bit is black and the top bit is the leftmost pixel, so 0x80 sets pixel (0, 0) and leaves
  // (1, 0) clear.
  bitmap.channels = {{0x80, 0x40, 0x00, 0x00}};
  test::WriteFile(path, bitmap.Build());
  ASSERT_TRUE(zenk::ReadPsdLayered(test::Wide(path), engine, false, false, nullptr));
  EXPECT_EQ(engine.GetLayerAt(0)->GetKind(), LayerKind::Bit1);
  EXPECT_EQ(engine.GetLayerAt(0)->GetTile1().GetPixel(0, 0), 1);
  EXPECT_EQ(engine.GetLayerAt(0)->GetTile1().GetPixel(1, 0), 0);

  test::TMergedPsd greyAlpha = grey;
  // A second channel is transparency, which an inverted grey plane cannot hold next to the tone,
  // so the layer becomes 32-bit.
  greyAlpha.channels.push_back({255, 0, 255, 255});
  test::WriteFile(path, greyAlpha.Build());
  ASSERT_TRUE(zenk::ReadPsdLayered(test::Wide(path), engine, false, false, nullptr));
  EXPECT_EQ(engine.GetLayerAt(0)->GetKind(), LayerKind::Bit32);
  // Grey 64 is kept under alpha 0 here, unlike in layers read from records, where the colour of an
  // empty pixel is cleared.
  EXPECT_EQ(engine.GetLayerAt(0)->GetTile32().GetPixel(1, 0), 0x00404040u);
}

// A record without the blend signature ends the walk; what its channel data cannot give, the merged
// picture gives, and the import goes on.
TEST_F(PsdLayered, ARecordWithABadSignatureEndsTheWalkAndTheImportGoesOn) {
  test::TLayeredPsd psd;
  psd.width = 2;
  psd.height = 2;
  test::TPsdLayer broken = Solid(0, 0, 2, 2, 0x336699);
  broken.signature = "8BIX";
  // The two sources are told apart by colour: the first layer's own data would give 0xFF112233,
  // the merged picture gives white.
  psd.layers = {Solid(0, 0, 2, 2, 0x112233), broken};
  test::WriteFile(path, psd.Build());
  ASSERT_TRUE(zenk::ReadPsdLayered(test::Wide(path), engine, false, false, nullptr));
  ASSERT_EQ(engine.GetLayers().GetCount(), 1);
  EXPECT_EQ(engine.GetLayerAt(0)->GetTile32().GetPixel(1, 1), 0xFFFFFFFFu);  // the merged white
}

TEST_F(PsdLayered, RefusesWhatItCannotRead) {
  test::TLayeredPsd lab;
  lab.mode = 9;
  lab.width = 7;
  lab.height = 5;
  EXPECT_FALSE(Read(lab));
  // A refused file still sets the document size and leaves one layer, so false does not mean that
  // the engine is untouched.
  EXPECT_EQ(engine.GetWidth(), 7);
  EXPECT_EQ(engine.GetLayers().GetCount(), 1);

  test::TLayeredPsd zip;
  zip.layers = {Solid(0, 0, 2, 2, 0)};
  // Compression 2 announces a zlib stream, but the channels are left as plain samples;
  // SurvivesCutAndMutatedFiles compresses them first.
  zip.layers[0].compression = 2;
  EXPECT_FALSE(Read(zip));

  test::TLayeredPsd damaged;
  damaged.layers = {Solid(0, 0, 4, 2, 0x123456)};
  damaged.layers[0].compression = 1;
  Bytes file = damaged.Build();
  // The red channel: packed, two rows of "run of 4 x 0x12"; its first row count becomes too long.
  const Bytes red = {0x00, 0x01, 0x00, 0x02, 0x00, 0x02, 0xFD, 0x12};
  const auto at = std::search(file.begin(), file.end(), red.begin(), red.end());
  // Has to hold before the write below, which would otherwise go past the end of the file's bytes.
  ASSERT_NE(at, file.end());
  // The low byte of the first length goes from 2 to 3, so that row also takes in the 0xFD that
  // starts the next one.
  at[3] = 3;
  test::WriteFile(path, file);
  EXPECT_FALSE(zenk::ReadPsdLayered(test::Wide(path), engine, false, false, nullptr));

  test::TLayeredPsd many;
  many.width = 1;
  many.height = 1;
  // One layer more than the reader takes. The layers have no area, so the count alone causes the
  // refusal, and the first 1024 stay in the engine.
  for (int i = 0; i < 1025; ++i) many.layers.push_back(Solid(0, 0, 0, 0, 0));
  EXPECT_FALSE(Read(many));
  EXPECT_EQ(engine.GetLayers().GetCount(), 1024);
}

TEST_F(PsdLayered, ReadsTheLayersOtherProgramsWrite) {
  const std::string a = dir.File("a.png"), b = dir.File("b.png");
  ASSERT_TRUE(test::Convert("-size 30x20 plasma: -seed 7 -depth 8 '" + a + "'"));
  ASSERT_TRUE(test::Convert("-size 9x6 xc:'rgba(20,200,90,0.5)' -depth 8 '" + b + "'"));
  // The first image becomes the merged picture of the PSD and the two in brackets its layers,
  // which is why two layers are expected from three images.
  ASSERT_TRUE(test::Convert("'" + a + "' \\( '" + a + "' -repage +0+0 \\) \\( '" + b +
                            "' -repage +12+7 \\) -compress RLE '" + path + "'"));
  ASSERT_TRUE(zenk::ReadPsdLayered(test::Wide(path), engine, false, false, nullptr));
  ASSERT_EQ(engine.GetLayers().GetCount(), 2);
  // The expected pixels come from the PNG itself, so the random plasma does not need to be the
  // same on each run.
  const test::TDecoded bottom = test::DecodeWithMagick(a);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 30; ++x)
      ASSERT_EQ(PixelAt(*engine.GetLayerAt(0), x, y), bottom.At(x, y)) << x << "," << y;
  }
  const std::uint32_t top = PixelAt(*engine.GetLayerAt(1), 12, 7);
  // Half of 255 is 127.5, which may be rounded either way.
  EXPECT_NEAR(static_cast<int>(top >> 24), 128, 1);
  // 20, 200, 90 is 0x14, 0xC8, 0x5A; the colour is stored as it is, not multiplied by alpha.
  EXPECT_EQ(top & 0xFFFFFF, 0x14C85Au);
  // One column to the left of the layer, where an offset that is off by one would show a pixel.
  EXPECT_EQ(PixelAt(*engine.GetLayerAt(1), 11, 7), 0u);
}

// Layers of every kind the import makes, written by another program, each larger than a tile and on
// and off the tile grid, against that program's own reading of the same layers.
TEST_F(PsdLayered, OpensEachLayerKindOfAnotherProgramsFileAsItReadsThem) {
  const std::string colour = dir.File("colour.png"), soft = dir.File("soft.png"), line = dir.File("line.png");
  ASSERT_TRUE(test::Convert("-size 300x260 plasma: -seed 11 -depth 8 '" + colour + "'"));
  // One flat colour with the gradient as its alpha: many levels of coverage in a single colour,
  // which reduces to 8 bits.
  ASSERT_TRUE(
      test::Convert("-size 200x150 xc:'rgb(30,60,200)' \\( -size 200x150 gradient: \\) -alpha off "
                    "-compose CopyOpacity -composite -depth 8 '" +
                    soft + "'"));
  // Without antialiasing each pixel is fully black or fully empty, so the layer fits in one bit.
  ASSERT_TRUE(
      test::Convert("-size 150x120 xc:none +antialias -fill black -draw 'circle 75,60 75,5' "
                    "-depth 8 PNG32:'" +
                    line + "'"));
  // The offset +131+7 lies off the 128-pixel tile grid and +128+128 exactly on it.
  ASSERT_TRUE(test::Convert("'" + colour + "' \\( '" + colour + "' -repage +0+0 \\) \\( '" + soft +
                            "' -repage +131+7 \\) \\( '" + line + "' -repage +128+128 \\) -compress RLE '" +
                            path + "'"));
  ASSERT_TRUE(zenk::ReadPsdLayered(test::Wide(path), engine, true, false, nullptr));
  ASSERT_EQ(engine.GetLayers().GetCount(), 3);
  const LayerKind kinds[] = {LayerKind::Bit32, LayerKind::Bit8, LayerKind::Bit1};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    CMangaLayer& layer = *engine.GetLayerAt(i);
    ASSERT_EQ(layer.GetKind(), kinds[i]);
    int left = 0, top = 0;
    // Frame 0 is the merged picture, so layer i is frame i + 1.
    const test::TDecoded frame = test::DecodeFrameWithMagick(path, i + 1, left, top);
    ASSERT_GT(frame.width, 128);
    const std::uint32_t rgb = layer.GetColor() & 0xFFFFFFu;
    std::int32_t wrong = 0;
    // Starts one pixel outside the frame and ends one beyond it, so pixels that spill over an edge
    // are caught as well.
    for (int y = -1; y <= frame.height; ++y) {
      for (int x = -1; x <= frame.width; ++x) {
        const bool inside = x >= 0 && y >= 0 && x < frame.width && y < frame.height;
        std::uint32_t expected = inside ? frame.At(x, y) : 0;
        // No colour is kept where nothing shows.
        if ((expected >> 24) == 0) expected = 0;
        std::uint32_t got = 0;
        // Goes through document coordinates, since the imported layer may have an offset other
        // than the frame's.
        const std::int32_t px = left + x - layer.GetOffsetX(), py = top + y - layer.GetOffsetY();
        if (layer.Is32bpp()) got = layer.GetTile32().GetPixel(px, py);
        if (layer.Is8bpp()) got = std::uint32_t{layer.GetTile8().GetPixel(px, py)} << 24;
        if (layer.Is1bpp()) got = layer.GetTile1().GetPixel(px, py) != 0 ? 0xFF000000u : 0;
        // The reduced kinds store coverage alone, and their one colour belongs to the layer. It is
        // added only where something shows, to match the cleared empty pixels of `expected`.
        if (!layer.Is32bpp() && got != 0) got |= rgb;
        if (got != expected && wrong++ < 5) {
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << got << " not " << expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
  // 30, 60, 200 is 0x1E3CC8: the flat colour has moved from the pixels to the layer.
  EXPECT_EQ(engine.GetLayerAt(1)->GetColor() & 0xFFFFFFu, 0x1E3CC8u);
}

// A plain function, because ReadMutations takes a function pointer. Each variant gets an engine of
// its own, so what one damaged file leaves behind cannot affect the next.
bool ReadLayeredFile(const std::string& path) {
  CMangaEngine engine(nullptr, nullptr);
  return zenk::ReadPsdLayered(test::Wide(path), engine, true, false, nullptr);
}

TEST_F(PsdLayered, SurvivesCutAndMutatedFiles) {
  test::TLayeredPsd psd;
  test::TPsdLayer packed = Solid(1, 1, 5, 3, 0x224466, 200);
  packed.compression = 1;
  packed.unicodeName = u"名前";
  // One file brings together a folder, packed and raw channels, a Unicode name, a negative offset
  // and a resource, so that the cuts and changed bytes fall into many kinds of data.
  psd.layers = {Marker(), packed, Folder("f", 1, "pass"), Solid(-1, 0, 3, 3, 0x010203)};
  psd.resources = {test::ResolutionResource(350, 350)};
  // Some variants must still open, or a reader that refused everything would pass.
  EXPECT_GT(test::ReadMutations(path, psd.Build(), ReadLayeredFile), 0);
  // Channels in zlib streams, one of them predicted.
  test::TPsdLayer zipped = Solid(0, 0, 6, 4, 0x3399CC, 128);
  for (std::size_t c = 0; c < zipped.channels.size(); ++c) {
    std::vector<std::uint8_t> out(zenk::ZlibCompressBound(zipped.channels[c].size()));
    std::size_t written = 0;
    ASSERT_TRUE(zenk::ZlibCompress(zipped.channels[c].data(), zipped.channels[c].size(), out.data(), written,
                                   out.size()));
    // The buffer was sized for the worst case; without the cut its unused zeros would count as
    // channel data.
    out.resize(written);
    zipped.channels[c] = out;
  }
  zipped.compression = 2;
  test::TPsdLayer predicted = zipped;
  // Type 3 stores differences between neighbours, so the same stream decodes to other samples: a
  // row of 0x33 reads 0x33, 0x66, 0x99. That is enough here, as no pixels are compared.
  predicted.compression = 3;
  psd.layers = {zipped, predicted};
  EXPECT_GT(test::ReadMutations(path, psd.Build(), ReadLayeredFile), 0);
}

}  // namespace
