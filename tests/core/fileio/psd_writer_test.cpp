/*
 * Writes documents with zenk::WritePsdFile and looks at the files from three sides: through
 * psd-tools and ImageMagick, through the project's own readers, and byte for byte through a hash.
 * A test fills the fixture's engine, writes to the fixture's path and compares what a reader sees
 * with values taken from that same engine. The engine lists layers bottom first with a folder
 * above its members, while psd-tools prints a group before them, so expected listings are
 * reordered. Those listings also open with a white paper layer that the engine does not list.
 */
#include "core/fileio/psd/psd_writer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/base/text_convert.h"
#include "core/fileio/picture_tools.h"
#include "core/fileio/pictures/jpeg_codec.h"
#include "core/fileio/psd/psd_layered.h"
#include "core/fileio/psd/psd_merged.h"
#include "support/page_fixture.h"
#include "support/temp_dir.h"
#include "support/text_layer.h"

namespace {

using zenk::CMangaEngine;
using zenk::CMangaLayer;
using zenk::LayerKind;

// What psd-tools sees: one line a layer, bottom first, members indented under their group.
constexpr const char* kListLayers = R"(
import sys
from psd_tools import PSDImage
psd = PSDImage.open(sys.argv[1])
def show(group, depth):
    for layer in group:
        x, y = int(sys.argv[2]), int(sys.argv[3])
        l, t, r, b = layer.bbox
        pixel = ''
        if layer.kind == 'pixel' and l <= x < r and t <= y < b:
            pixel = ' %02x%02x%02x%02x' % layer.topil().convert('RGBA').getpixel((x - l, y - t))
        print('%s%s %s %s %d %s %s%s' % ('  ' * depth, layer.kind, layer.name, layer.visible, layer.opacity,
              str(layer.blend_mode).split('.')[-1], layer.clipping_layer, pixel))
        if layer.is_group():
            show(layer, depth + 1)
show(psd, 0)
print('merged %02x%02x%02x' % psd.topil().convert('RGB').getpixel((int(sys.argv[2]), int(sys.argv[3]))))
print('size %d %d mode %d' % (psd.width, psd.height, int(psd.color_mode)))
)";

struct PsdWriter : ::testing::Test {
  test::TempDir dir;
  // Depends on dir, so the order of these two members matters.
  std::string path = dir.File("page.psd");
  CMangaEngine engine{nullptr, nullptr};

  // Runs the listing script on the written file and returns its text, with the pixel that each
  // pixel layer has at document point (x, y). Error output is joined in, so a Python traceback
  // ends up in the failure message. A failed run is reported but does not stop the test, and the
  // caller goes on with whatever text came out.
  std::string PsdTools(int x, int y) {
    const std::string script = dir.File("list.py");
    // The length from strlen leaves out the closing zero, which does not belong in a Python
    // source.
    test::WriteFile(script, std::vector<std::uint8_t>(kListLayers, kListLayers + std::strlen(kListLayers)));
    int status = 0;
    const std::string out = test::Run("/usr/bin/python3 '" + script + "' '" + path + "' " +
                                          std::to_string(x) + " " + std::to_string(y) + " 2>&1",
                                      &status);
    EXPECT_EQ(status, 0) << out;
    return out;
  }

  // A 32-bit colour layer, a closed folder holding a clipped 8-bit tone and an open folder with a
  // hidden 1-bit line layer under a Japanese name, one layer offset to the left.
  void BuildDocument() {
    // Reset sets the page size and drops earlier layers, so it has to come before the first layer
    // is added.
    engine.Reset(40, 30);
    engine.SetDpi(350);
    std::int32_t index = 0;
    // The layers end up as 0 colour, 1 tone, 2 panel, 3 lines and 4 inks. Tests address them by
    // these numbers, so a layer added in between shifts their expectations.
    CMangaLayer* colour = engine.AddLayer32(&index, false);
    colour->SetName(u"colour");
    colour->SetBlendMode(2);
    // Red tells the column and green the row, and neither leaves its byte: 39 x 6 = 234 and 29 x 8
    // = 232. Pixel (6, 5) is 36, 40, 64, or 0x242840.
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x)
        colour->GetTile32().SetPixel(x, y, 0xFF000000u | (x * 6u) << 16 | (y * 8u) << 8 | 0x40);
    }
    CMangaLayer* tone = engine.AddLayer8(&index, false);
    tone->SetName(u"tone");
    tone->SetClipping(true);
    tone->SetAlpha(128);
    // Full ink on row 5 in columns 5 to 14, so (6, 5) is inside the tone and (6, 6) just below it.
    for (int x = 0; x < 10; ++x) tone->GetTile8().SetPixel(x + 5, 5, 255);
    CMangaLayer* panel = engine.AddFolder(&index, false);
    panel->SetName(u"panel");
    panel->SetFolderOpen(false);
    // A member points to its folder by id, so it can be attached only after the folder has been
    // added.
    tone->SetParentId(panel->GetId());
    CMangaLayer* lines = engine.AddLayer1(&index, false);
    lines->SetName(u"線画");
    lines->SetVisible(false);
    // The layer starts 128 columns left of the page, so its own pixel (130, 3) is document pixel
    // (2, 3). Its 200 columns run from -128 to 71 and still cover the page.
    lines->SetOffset(-128, 0);
    lines->GetTile1().Resize(200, 30);
    lines->GetTile1().SetPixel(130, 3, 1);
    CMangaLayer* inks = engine.AddFolder(&index, false);
    inks->SetName(u"inks");
    lines->SetParentId(inks->GetId());
    for (int i = 0; i < engine.GetLayers().GetCount(); ++i) engine.GetLayerAt(i)->RefreshAll();
    engine.SetActiveLayer(0);
  }
};

TEST_F(PsdWriter, OtherProgramsSeeTheTreeNamesModesAndPixels) {
  BuildDocument();
  zenk::CImage32 thumbnail(16, 12);
  thumbnail.Fill(0xFF808080u);
  // Packing is a matter of storage only, so both runs are held to the same listing.
  for (const bool compress : {true, false}) {
    SCOPED_TRACE(compress ? "packed" : "raw");
    zenk::TPsdWriteOption option;
    option.compress = compress;
    ASSERT_TRUE(
        zenk::WritePsdFile(test::Wide(path), engine, option, &thumbnail, zenk::EncodeJpegQuality90, nullptr));
    // The merged image is our own composite.
    zenk::CImageTile32 merged;
    merged.Resize(40, 30);
    // The expected colour comes from the engine's own compositing instead of a fixed number, so it
    // follows the blend modes, the clipping and the opacity set above.
    engine.GetRaster().ComposeToTile32(merged, zenk::TMangaMergeOption());
    char expectedMerged[32];
    std::snprintf(expectedMerged, sizeof expectedMerged, "merged %06x\n", merged.GetPixel(6, 5) & 0xFFFFFF);
    // At (6, 5) the colour layer shows 0x242840 and the tone full black. The tone's 128 appears as
    // layer opacity and is not mixed into its pixel. The line layer covers this point but has no
    // ink there, so its pixel is all zeros.
    EXPECT_EQ(PsdTools(6, 5),
              "pixel BG True 255 NORMAL False ffffffff\n"
              "pixel colour True 255 MULTIPLY False 242840ff\n"
              "group panel True 255 PASS_THROUGH False\n"
              "  pixel tone True 128 NORMAL True 000000ff\n"
              "group inks True 255 PASS_THROUGH False\n"
              "  pixel 線画 False 255 NORMAL False 00000000\n" +
                  std::string(expectedMerged) + "size 40 30 mode 3\n");
    // The one pixel of the line layer turns up at (2, 3) only if its offset went into the file as
    // a negative left edge.
    EXPECT_NE(PsdTools(2, 3).find("  pixel 線画 False 255 NORMAL False 000000ff\n"), std::string::npos);
  }
}

// Readers that know no Unicode name block read the byte-counted name, in the legacy code page.
TEST_F(PsdWriter, TheByteCountedNameIsTheNameInTheLegacyCodePage) {
  BuildDocument();
  // The writer has to know the code page before it runs, and the script below decodes with the
  // matching cp932.
  zenk::SetAnsiCodePage(zenk::AnsiCodePage::Japanese);
  ASSERT_TRUE(
      zenk::WritePsdFile(test::Wide(path), engine, zenk::TPsdWriteOption(), nullptr, nullptr, nullptr));
  int status = 0;
  const std::string names = test::Run(
      "/usr/bin/python3 -c \"import sys; from psd_tools.psd import PSD; "
      "p = PSD.read(open(sys.argv[1], 'rb'), encoding='cp932'); "
      "print('|'.join(r.name for r in p.layer_and_mask_information.layer_info.layer_records))\" '" +
          path + "' 2>&1",
      &status);
  ASSERT_EQ(status, 0) << names;
  // The names are joined with bars, so asking for one on each side demands the whole name, with
  // another record before and after it.
  EXPECT_NE(names.find("|線画|"), std::string::npos) << names;
}

TEST_F(PsdWriter, ReadsBackAsTheSameDocumentWithoutThePaper) {
  BuildDocument();
  zenk::CImage32 thumbnail(16, 12);
  thumbnail.Fill(0xFF3080C0u);
  ASSERT_TRUE(
      zenk::WritePsdFile(test::Wide(path), engine, {}, &thumbnail, zenk::EncodeJpegQuality90, nullptr));
  EXPECT_EQ(engine.GetLayers().GetCount(), 5);  // the document is as it was
  CMangaEngine back(nullptr, nullptr);
  // The first flag is off, so the tone and the lines stay 32-bit layers, which is why their pixels
  // are looked up in the colour tiles further down.
  ASSERT_TRUE(zenk::ReadPsdLayered(test::Wide(path), back, false, false, nullptr));
  // The white paper under every file we write is the document's own background again: saving and
  // opening it over and over adds no layer.
  ASSERT_EQ(back.GetLayers().GetCount(), 5);
  EXPECT_FALSE(back.GetCheckerBG());
  EXPECT_EQ(back.GetDpi(), 350);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const CMangaLayer& ours = *engine.GetLayerAt(i);
    const CMangaLayer& theirs = *back.GetLayerAt(i);
    EXPECT_EQ(theirs.GetName(), ours.GetName());
    EXPECT_EQ(theirs.IsFolder(), ours.IsFolder());
    // Folders go out as pass-through and come back as mode 0, so only the modes of real layers are
    // compared with the original.
    EXPECT_EQ(theirs.GetBlendMode(), ours.IsFolder() ? 0 : ours.GetBlendMode());
    EXPECT_EQ(theirs.IsVisible(), ours.IsVisible());
    EXPECT_EQ(theirs.GetAlpha(), ours.GetAlpha());
    EXPECT_EQ(theirs.GetClipping(), ours.GetClipping());
    // Ids belong to one engine and need not agree with the other's. Each parent is therefore
    // looked up in its own document and compared by name, with an empty name standing for no
    // parent.
    const CMangaLayer* ourParent = engine.FindLayerById(ours.GetParentId());
    const CMangaLayer* theirParent = back.FindLayerById(theirs.GetParentId());
    EXPECT_EQ(theirParent == nullptr ? u"" : theirParent->GetName(),
              ourParent == nullptr ? u"" : ourParent->GetName());
  }
  EXPECT_FALSE(back.GetLayerAt(2)->IsFolderOpen());
  // 8- and 1-bit layers come back as black ink on transparency.
  EXPECT_EQ(back.GetLayerAt(1)->GetTile32().GetPixel(6, 5), 0xFF000000u);
  EXPECT_EQ(back.GetLayerAt(1)->GetTile32().GetPixel(6, 6), 0u);
  CMangaLayer& lines = *back.GetLayerAt(3);
  // The layer need not come back with the offset of -128 it was given, so document point (2, 3) is
  // converted with the offset it has now.
  EXPECT_EQ(lines.GetTile32().GetPixel(2 - lines.GetOffsetX(), 3 - lines.GetOffsetY()), 0xFF000000u);
  zenk::CImage32 preview;
  int w = 0, h = 0;
  ASSERT_TRUE(zenk::LoadPsdPreview(test::Wide(path), preview, w, h, zenk::DecodeJpegFromMemory));
  // The reported width is the document's, while the image is the stored thumbnail, 16 pixels wide.
  EXPECT_EQ(w, 40);
  EXPECT_EQ(preview.GetWidth(), 16);
  EXPECT_NEAR(static_cast<int>(preview.GetPixel(3, 3) & 0xFF), 0xC0, 3);
}

// Opened with the depth reduction, as the open routine opens, the grey and line-art layers we write come
// back at their depth, in their colour and with their pixels, over several tiles of bands; a layer of
// two colours stays in colour.
TEST_F(PsdWriter, GreyAndLineArtLayersComeBackAtTheirDepth) {
  engine.Reset(300, 260);
  std::int32_t index = 0;
  CMangaLayer* colour = engine.AddLayer32(&index, false);
  // The fill and the single pixel differ by one step of blue, 0x30 against 0x31. That is enough to
  // make two colours, so the layer must stay 32-bit; a reduction that rounds colours would fail
  // here.
  colour->GetTile32().FillRect(0, 0, 300, 130, 0xFF102030u);
  colour->GetTile32().SetPixel(299, 259, 0x80102031u);
  CMangaLayer* tone = engine.AddLayer8(&index, false);
  tone->SetColor(0xFF2050A0u);
  CMangaLayer* lines = engine.AddLayer1(&index, false);
  lines->SetColor(0xFF00C000u);
  // The two layers get different sparse patterns, with steps of 7 and 11, so a band that lands in
  // the wrong place does not match its neighbour by chance.
  for (int y = 0; y < 260; ++y) {
    for (int x = 0; x < 300; ++x) {
      if ((x + y) % 7 == 0) tone->GetTile8().SetPixel(x, y, static_cast<std::uint8_t>((x * 3 + y) % 256));
      if ((x * y) % 11 == 1) lines->GetTile1().SetPixel(x, y, 1);
    }
  }
  for (int i = 0; i < engine.GetLayers().GetCount(); ++i) engine.GetLayerAt(i)->RefreshAll();
  zenk::TPsdWriteOption option;
  // Without this option 8- and 1-bit layers go out as black ink, and the colours checked below
  // could not come back.
  option.writeLayerColor = true;
  ASSERT_TRUE(zenk::WritePsdFile(test::Wide(path), engine, option, nullptr, nullptr, nullptr));
  CMangaEngine back(nullptr, nullptr);
  // The first flag asks for the depth reduction that the previous test leaves off.
  ASSERT_TRUE(zenk::ReadPsdLayered(test::Wide(path), back, true, false, nullptr));
  ASSERT_EQ(back.GetLayers().GetCount(), 3);
  EXPECT_TRUE(back.GetLayerAt(0)->Is32bpp());
  EXPECT_EQ(back.GetLayerAt(0)->GetTile32().GetPixel(299, 259), 0x80102031u);
  const CMangaLayer& grey = *back.GetLayerAt(1);
  const CMangaLayer& ink = *back.GetLayerAt(2);
  ASSERT_TRUE(grey.Is8bpp());
  ASSERT_TRUE(ink.Is1bpp());
  EXPECT_EQ(grey.GetColor(), 0xFF2050A0u);
  EXPECT_EQ(ink.GetColor(), 0xFF00C000u);
  // After the reduction a layer holds its pixels in one depth only, with no colour tiles left
  // beside them.
  EXPECT_FALSE(grey.GetTile32().HasAnyTile());
  EXPECT_FALSE(ink.GetTile32().HasAnyTile());
  // Differences are counted and checked once, since an expectation for each of the 300 x 260 =
  // 78000 pixels could flood the output.
  int wrong = 0;
  for (int y = 0; y < 260; ++y) {
    for (int x = 0; x < 300; ++x) {
      // The original layers start at the page corner, but those read back may not, so the page
      // position is shifted by their offset.
      wrong += grey.GetTile8().GetPixel(x - grey.GetOffsetX(), y - grey.GetOffsetY()) !=
               tone->GetTile8().GetPixel(x, y);
      wrong += ink.GetTile1().GetPixel(x - ink.GetOffsetX(), y - ink.GetOffsetY()) !=
               lines->GetTile1().GetPixel(x, y);
    }
  }
  EXPECT_EQ(wrong, 0);
}

// A layered picture file has no objects: vector and text layers go out as the pixels they show.
TEST_F(PsdWriter, VectorAndTextLayersAreWrittenAsTheirPixels) {
  engine.Reset(40, 30);
  std::int32_t index = 0;
  CMangaLayer* frames = engine.AddVectorLayer(&index, false);
  frames->SetName(u"frames");
  zenk::CMangaVector& rect = *frames->GetVectors().Insert(0);
  rect.SetEngine(&engine);
  rect.SetRect(4, 6, 12, 10);
  rect.SetColor(0xC02010);
  zenk::CTextBalloon balloon;
  balloon.AddLine(u"!");
  CMangaLayer* text = AddTextLayer(engine, &index, false, balloon);
  text->SetName(u"text");
  text->SetTextOffset(20, 10);
  text->Resize(8, 8);
  // The pixels are painted by hand, so the result does not depend on a font. With the text offset
  // of (20, 10), layer pixel (3, 4) is document point (23, 14), which is probed below and lies in
  // this block.
  text->GetTile32().FillRect(2, 3, 4, 4, 0xFF2040FFu);
  text->RefreshAll();
  ASSERT_TRUE(zenk::WritePsdFile(test::Wide(path), engine, {}, nullptr, nullptr, nullptr));
  const std::string inRect = PsdTools(9, 10);
  EXPECT_NE(inRect.find("pixel frames True 255 NORMAL False c02010ff\n"), std::string::npos) << inRect;
  // The layer's own pixel and the merged picture are checked separately, because the file stores
  // them separately.
  EXPECT_NE(inRect.find("merged c02010\n"), std::string::npos) << inRect;
  const std::string inText = PsdTools(23, 14);
  EXPECT_NE(inText.find("pixel text True 255 NORMAL False 2040ffff\n"), std::string::npos) << inText;
  EXPECT_NE(inText.find("merged 2040ff\n"), std::string::npos) << inText;
  // The document keeps its layers and objects.
  ASSERT_EQ(engine.GetLayers().GetCount(), 2);
  EXPECT_TRUE(engine.GetLayerAt(0)->IsVector());
  EXPECT_EQ(frames->GetVectors().GetCount(), 1);

  CMangaEngine back(nullptr, nullptr);
  ASSERT_TRUE(zenk::ReadPsdLayered(test::Wide(path), back, false, false, nullptr));
  ASSERT_EQ(back.GetLayers().GetCount(), 2);
  const CMangaLayer& readFrames = *back.GetLayerAt(0);
  EXPECT_EQ(readFrames.GetTile32().GetPixel(9 - readFrames.GetOffsetX(), 10 - readFrames.GetOffsetY()),
            0xFFC02010u);
}

// Per layer, bottom first: depth, kind, name, opacity, blend mode, clipping, visibility and a checksum
// of its visible pixels in document coordinates; then the checksum of the merged image.
constexpr const char* kLayerChecksums = R"(
import sys
import numpy as np
from psd_tools import PSDImage
def checksum(rgba, left, top):
    h, w = rgba.shape[:2]
    ys, xs = np.mgrid[0:h, 0:w]
    weight = (xs + left) * 7 + (ys + top) * 13 + 1
    value = rgba[:, :, 0] + 3 * rgba[:, :, 1] + 5 * rgba[:, :, 2] + 7 * rgba[:, :, 3]
    return int(np.sum(np.where(rgba[:, :, 3] > 0, weight * value, 0)) % (1 << 32))
def show(group, depth):
    for layer in group:
        sum_ = ''
        if layer.kind == 'pixel':
            l, t, r, b = layer.bbox
            pixels = np.asarray(layer.topil().convert('RGBA'), dtype=np.int64)
            sum_ = ' %d' % (checksum(pixels, l, t) if r > l else 0)
        print('%d %s %s %d %s %s %s%s' % (depth, layer.kind, layer.name, layer.opacity,
              str(layer.blend_mode).split('.')[-1], layer.clipping_layer, layer.visible, sum_))
        if layer.is_group():
            show(layer, depth + 1)
psd = PSDImage.open(sys.argv[1])
show(psd, 0)
merged = np.asarray(psd.topil().convert('RGBA'), dtype=np.int64)
print('merged %d' % checksum(merged, 0, 0))
)";

// Repeats the sum of the Python script term by term: a weight from the position times a value from
// the channels, so that moved and recoloured pixels both show. Opaque white at (0, 0) gives 1 x
// 255 x (1 + 3 + 5 + 7) = 4080. Left of the page the product can be negative; the cast wraps it
// modulo 2^32, which agrees with Python's remainder, never negative for a positive divisor.
std::uint32_t Checksum(std::int64_t x, std::int64_t y, std::uint32_t argb) {
  const std::int64_t value =
      ((argb >> 16) & 0xFF) + 3 * ((argb >> 8) & 0xFF) + 5 * (argb & 0xFF) + 7 * (argb >> 24);
  return static_cast<std::uint32_t>((x * 7 + y * 13 + 1) * value);
}

// What a file reader sees of a layer: colour as it is, 8- and 1-bit ink as black with the ink as alpha.
std::uint32_t LayerChecksum(const CMangaLayer& layer) {
  // Unsigned addition wraps after each pixel, which comes to the same as the script's single
  // remainder at the end.
  std::uint32_t sum = 0;
  const auto add = [&](std::int32_t x, std::int32_t y, std::uint32_t argb) {
    // Pixels without alpha are left out, as in the script, because the colour stored under them is
    // not part of the picture.
    if ((argb >> 24) != 0) sum += Checksum(x + layer.GetOffsetX(), y + layer.GetOffsetY(), argb);
  };
  for (std::int32_t y = 0; y < layer.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < layer.GetWidth(); ++x) {
      if (layer.Is32bpp()) add(x, y, layer.GetTile32().GetPixel(x, y));
      // The ink moves into the alpha byte over black: 200 becomes 0xC8000000.
      if (layer.Is8bpp()) add(x, y, static_cast<std::uint32_t>(layer.GetTile8().GetPixel(x, y)) << 24);
      if (layer.Is1bpp() && layer.GetTile1().GetPixel(x, y) != 0) add(x, y, 0xFF000000u);
    }
  }
  return sum;
}

TEST_F(PsdWriter, ThePageShowsOtherProgramsItsTreeModesOpacitiesAndPixels) {
  frelin_test::BuildSamplePage(engine, 0.03);
  // A hidden layer is still written with its pixels. Only its flag in the listing changes, and its
  // checksum stays part of the expected text.
  engine.GetLayerAt(4)->SetVisible(false);
  ASSERT_TRUE(zenk::WritePsdFile(test::Wide(path), engine, {}, nullptr, nullptr, nullptr));

  // psd-tools' names of the blend modes, by our mode number.
  const char* const kModeNames[] = {"PASS_THROUGH", "NORMAL",     "MULTIPLY",    "LINEAR_DODGE",
                                    "NORMAL",       "OVERLAY",    "SCREEN",      "LIGHTEN",
                                    "DARKEN",       "DIFFERENCE", "COLOR_DODGE", "COLOR_BURN"};
  // The paper is opaque white over the whole page. It has no entry in the engine, so its line is
  // worked out from the page size alone.
  std::uint32_t paper = 0;
  for (std::int32_t y = 0; y < engine.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < engine.GetWidth(); ++x) paper += Checksum(x, y, 0xFFFFFFFFu);
  }
  std::string expected = "0 pixel BG 255 NORMAL False True " + std::to_string(paper) + "\n";
  // psd-tools lists a group before its members; ours lie below the folder's own entry.
  std::vector<std::string> lines(static_cast<std::size_t>(engine.GetLayers().GetCount()));
  // The lines are made by layer index first and put in order afterwards, since a folder's line has
  // to stand before those of its members.
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    const CMangaLayer& layer = *engine.GetLayerAt(i);
    // The depth is 0 or 1, and the loop that orders the lines goes one level down, so this text
    // fits a page without folders inside folders.
    std::string line = std::to_string(engine.GetParentIndex(i) >= 0 ? 1 : 0) +
                       (layer.IsFolder() ? " group " : " pixel ") + zenk::WideToUtf8(layer.GetName()) + " " +
                       std::to_string(layer.GetAlpha()) + " " + kModeNames[layer.GetBlendMode()] + " " +
                       (layer.GetClipping() ? "True" : "False") + " " +
                       (layer.IsVisible() ? "True" : "False");
    if (!layer.IsFolder()) line += " " + std::to_string(LayerChecksum(layer));
    lines[static_cast<std::size_t>(i)] = line + "\n";
  }
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    // Members are added together with their folder; without this they would be listed twice.
    if (engine.GetParentIndex(i) >= 0) continue;
    if (engine.GetLayerAt(i)->IsFolder()) {
      expected += lines[static_cast<std::size_t>(i)];
      for (const std::int32_t member : engine.GetFolderMembers(i))
        expected += lines[static_cast<std::size_t>(member)];
    } else {
      expected += lines[static_cast<std::size_t>(i)];
    }
  }
  // The merged picture is the page as its layers are written: 1- and 8-bit layers in black.
  zenk::CImageTile32 merged;
  merged.Resize(engine.GetWidth(), engine.GetHeight());
  zenk::TMangaMergeOption asWritten;
  asWritten.forceBlack = 1;
  engine.GetRaster().ComposeToTile32(merged, asWritten);
  std::uint32_t mergedSum = 0;
  // The merged picture is compared as opaque: the script's conversion to RGBA gives a picture
  // without transparency an alpha of 255, so full alpha is put in here as well.
  for (std::int32_t y = 0; y < engine.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < engine.GetWidth(); ++x)
      mergedSum += Checksum(x, y, merged.GetPixel(x, y) | 0xFF000000u);
  }
  expected += "merged " + std::to_string(mergedSum) + "\n";

  const std::string script = dir.File("sums.py");
  test::WriteFile(script,
                  std::vector<std::uint8_t>(kLayerChecksums, kLayerChecksums + std::strlen(kLayerChecksums)));
  int status = 0;
  const std::string seen = test::Run("/usr/bin/python3 '" + script + "' '" + path + "' 2>&1", &status);
  EXPECT_EQ(status, 0) << seen;
  // Comparing the whole text also catches a layer too many, one missing or one out of order.
  EXPECT_EQ(seen, expected);
}

// Takes in each byte by exclusive or and then multiplies, wrapping at 64 bits, so the order of the
// bytes counts as well as their values. The figures expected below hold only for these two
// constants; changing either one invalidates them all.
std::uint64_t FileHash(const std::string& path) {
  const std::vector<std::uint8_t> bytes = test::ReadFile(path);
  std::uint64_t hash = 1469598103934665603ull;
  for (const std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

TEST_F(PsdWriter, WritesTheBytesItAlwaysWrote) {
  // The layers and the merged image are packed in bands on the workers; the file must not move a
  // byte. The figures are those of files written when everything went one row after another (the first
  // since the merged picture shows the layers in black, as they are written).
  frelin_test::BuildSamplePage(engine, 0.1);
  ASSERT_TRUE(zenk::WritePsdFile(test::Wide(path), engine, {}, nullptr, nullptr, nullptr));
  // On a mismatch the message prints the new hash in hexadecimal. Replacing the figure accepts the
  // new bytes as right, so it should follow an intended change of the format written.
  EXPECT_EQ(FileHash(path), 0x77efa1b524985034ull) << std::hex << FileHash(path);
  // The second document has a single 8-bit layer, which takes the writer's way to a greyscale
  // file, so both kinds of file are pinned down.
  engine.Reset(300, 700);
  std::int32_t index = 0;
  CMangaLayer* tone = engine.AddLayer8(&index, false);
  for (int y = 0; y < 700; y += 3) {
    // Each row starts at a shifted column, 21 % 11 = 10 for row 3, so neighbouring rows differ.
    // Values wrap to a byte: x 295 in row 3 gives 298, stored as 42.
    for (int x = (y * 7) % 11; x < 300; x += 5)
      tone->GetTile8().SetPixel(x, y, static_cast<std::uint8_t>(x + y));
  }
  ASSERT_EQ(engine.GetLayers().GetCount(), 1);
  ASSERT_TRUE(zenk::WritePsdFile(test::Wide(path), engine, {}, nullptr, nullptr, nullptr));
  ASSERT_TRUE(zenk::IsPsdGreyscale(test::Wide(path)));
  EXPECT_EQ(FileHash(path), 0xc9c51d7125a98578ull) << std::hex << FileHash(path);
}

// A screened tone goes as its dots, or as its grey when asked; either way in its layer colour, its ink
// the layer's transparency. The tone is not on the tile grid and ends below a tile edge.
TEST_F(PsdWriter, AScreenedToneGoesAsItsDotsOrAsItsGrey) {
  engine.Reset(300, 200);
  std::int32_t index = 0;
  CMangaLayer* tone = engine.AddLayer8(&index, false);
  tone->SetColor(0xFF204060u);
  // The greys run from 60 to 179, so no pixel of the block is empty or full and the screen has
  // real work to do.
  for (int y = 20; y < 170; ++y) {
    for (int x = 10; x < 290; ++x)
      tone->GetTile8().SetPixel(x, y, static_cast<std::uint8_t>(60 + (x + y) % 120));
  }
  tone->SetHalftone(1, 60);
  // The dots are made from the greys, so this has to follow both the pixels and the screen
  // settings.
  tone->RebuildHalftone();
  tone->RefreshAll();
  zenk::TPsdWriteOption option;
  option.writeLayerColor = true;
  for (const bool grey : {false, true}) {
    SCOPED_TRACE(grey ? "grey" : "dots");
    option.halftoneAsGray = grey;
    ASSERT_TRUE(zenk::WritePsdFile(test::Wide(path), engine, option, nullptr, nullptr, nullptr));
    int left = 0, top = 0;
    // Frame 0 is the merged picture and frame 1 the paper, which makes the tone frame 2. The frame
    // covers only the layer's rectangle, and left and top turn its coordinates into page ones.
    const test::TDecoded seen = test::DecodeFrameWithMagick(path, 2, left, top);
    ASSERT_GT(seen.width, 0);
    int shown = 0, differ = 0;
    for (int y = 0; y < seen.height; ++y) {
      for (int x = 0; x < seen.width; ++x) {
        // Either way the wanted value is an alpha from 0 to 255: the grey as it stands, or 255 for
        // a dot and 0 between dots.
        const std::uint32_t want = grey ? tone->GetTile8().GetPixel(left + x, top + y)
                                        : tone->GetTile1().GetPixel(left + x, top + y) * 255u;
        const std::uint32_t got = seen.At(x, y);
        shown += got >> 24 != 0 ? 1 : 0;
        // Alpha has to match everywhere, but the colour only where there is ink, since a fully
        // transparent pixel shows none.
        differ += got >> 24 != want || (want != 0 && (got & 0xFFFFFF) != 0x204060u) ? 1 : 0;
      }
    }
    EXPECT_EQ(differ, 0);
    // Keeps a nearly empty frame from passing. The tone covers 280 x 150 = 42000 pixels, so the
    // bar is low for dots and greys alike.
    EXPECT_GT(shown, 1000);
  }
}

TEST_F(PsdWriter, OnePlainGreyLayerBecomesAGreyFile) {
  engine.Reset(9, 4);
  std::int32_t index = 0;
  CMangaLayer* tone = engine.AddLayer8(&index, false);
  // Ink of 200 is stored as a grey of 255 - 200 = 55, or 0x37, and that is what the other programs
  // report. The project's own 8-bit reader inverts it back to 200.
  tone->GetTile8().SetPixel(3, 2, 200);
  ASSERT_TRUE(zenk::WritePsdFile(test::Wide(path), engine, {}, nullptr, nullptr, nullptr));
  EXPECT_TRUE(zenk::IsPsdGreyscale(test::Wide(path)));
  zenk::CImage8 ink;
  ASSERT_TRUE(zenk::ReadPsdMerged8(test::Wide(path), &ink, nullptr));
  EXPECT_EQ(ink.GetPixel(3, 2), 200);
  EXPECT_EQ(ink.GetPixel(0, 0), 0);
  const test::TDecoded seen = test::DecodeWithMagick(path);
  ASSERT_EQ(seen.width, 9);
  EXPECT_EQ(seen.At(3, 2) & 0xFF, 55u);
  // Mode 1 is greyscale; the colour documents above report mode 3.
  EXPECT_NE(PsdTools(3, 2).find("merged 373737\nsize 9 4 mode 1"), std::string::npos);
}

TEST_F(PsdWriter, RefusesAnOversizedCanvasAndKeepsTheOldFile) {
  // One column more than the 30000 the format allows, with just two rows to keep the page small.
  engine.Reset(30001, 2);
  std::int32_t index = 0;
  engine.AddLayer32(&index, false);
  // Known content in place of an earlier save: the refusal must neither truncate nor replace it.
  test::WriteFile(path, {'o', 'l', 'd'});
  EXPECT_FALSE(zenk::WritePsdFile(test::Wide(path), engine, {}, nullptr, nullptr, nullptr));
  EXPECT_EQ(test::ReadFile(path), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

}  // namespace
