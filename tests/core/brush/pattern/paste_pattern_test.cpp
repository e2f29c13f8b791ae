#include "core/brush/pattern/paste_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

#include "core/base/text_convert.h"
#include "core/brush/pattern/pattern_tile.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_system.h"
#include "core/host/host.h"
#include "core/host/picture_decoder.h"
#include "core/view/manga_view.h"
#include "core/view/view_filter.h"
#include "core/view/view_info.h"
#include "support/temp_dir.h"

namespace {

using zenk::CPastePattern;

std::u16string Wide(const std::string& text) {
  return zenk::Utf8ToWide(text);
}

// Low byte first, as BMP stores its numbers; Put32 builds on this by writing the low half first.
void Put16(std::vector<unsigned char>& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<unsigned char>& b, unsigned v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// An uncompressed bottom-up BMP with a 40-byte header; rows are padded to 4 bytes.
void WriteBmp(const std::string& path, int w, int h, int bpp, const std::vector<unsigned>& palette,
              unsigned char value) {
  // Rounds the row up to whole 32-bit words: 20 pixels at 1 bit give (20 + 31) / 32 = 1 word, 4
  // bytes; 30 pixels at 8 bits give 271 / 32 = 8 words, 32 bytes.
  const int rowBytes = ((w * bpp + 31) / 32) * 4;
  // Pixels start after both headers and the palette: 54 + 2 * 4 = 62 for a two-colour file, 54 +
  // 256 * 4 = 1078 for a 256-colour one.
  const unsigned offset = 14 + 40 + static_cast<unsigned>(palette.size()) * 4;
  std::vector<unsigned char> b{'B', 'M'};
  Put32(b, offset + rowBytes * h);
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, w);
  Put32(b, h);
  Put16(b, 1);
  Put16(b, bpp);
  Put32(b, 0);
  Put32(b, rowBytes * h);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, static_cast<unsigned>(palette.size()));
  Put32(b, 0);
  for (unsigned c : palette) Put32(b, c);
  // Every byte is the same, padding included. At 8 bits the value is a palette index; at 1 bit it
  // is eight pixels, so 0xAA alternates them.
  for (int i = 0; i < rowBytes * h; ++i) b.push_back(value);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
}

// Multiplying by 0x010101 repeats i in all three channels, so entry 0x40 is 0x404040.
std::vector<unsigned> GreyPalette() {
  std::vector<unsigned> p;
  for (unsigned i = 0; i < 256; ++i) p.push_back(i * 0x010101u);
  return p;
}

TEST(PastePattern, DetectsTheDepthOfBmpFiles) {
  test::TempDir dir;
  WriteBmp(dir.File("mono.bmp"), 16, 8, 1, {0x000000u, 0xFFFFFFu}, 0xAA);
  WriteBmp(dir.File("grey.bmp"), 16, 8, 8, GreyPalette(), 0x40);
  std::vector<unsigned> coloured = GreyPalette();
  // One coloured entry is enough to make the file count as colour, even though no pixel uses it:
  // they are all index 0x40.
  coloured[7] = 0xFF0000u;
  WriteBmp(dir.File("colour.bmp"), 16, 8, 8, coloured, 0x40);
  zenk::CImage1 image1;
  zenk::CImage8 image8;
  EXPECT_EQ(zenk::DetectPatternDepth(Wide(dir.File("mono.bmp")), image1, image8), 1);
  EXPECT_EQ(image1.GetWidth(), 16);
  EXPECT_EQ(zenk::DetectPatternDepth(Wide(dir.File("grey.bmp")), image1, image8), 8);
  EXPECT_EQ(image8.GetHeight(), 8);
  EXPECT_EQ(zenk::DetectPatternDepth(Wide(dir.File("colour.bmp")), image1, image8), 32);
  // A file that is not there is also reported as 32, so the result alone does not prove that a
  // picture exists.
  EXPECT_EQ(zenk::DetectPatternDepth(Wide(dir.File("missing.psd")), image1, image8), 32);
}

TEST(PastePattern, LoadsAtTheFilesDepthOnceAndSaysItsSize) {
  test::TempDir dir;
  WriteBmp(dir.File("grey.bmp"), 32, 32, 8, GreyPalette(), 0x40);
  WriteBmp(dir.File("mono.bmp"), 20, 20, 1, {0x000000u, 0xFFFFFFu}, 0xAA);
  zenk::CImage32 colour(256, 128);
  colour.Fill(0xFF00FF00u);
  ASSERT_TRUE(zenk::WritePngImage32(Wide(dir.File("colour.png")), colour, nullptr));

  CPastePattern pattern;
  EXPECT_EQ(pattern.GetDepth(), 32);
  EXPECT_TRUE(pattern.Load(Wide(dir.File("grey.bmp"))));
  EXPECT_EQ(pattern.StatusText(), u"32 * 32 pixel (8bpp)");
  // False here means that this path is already loaded, not that loading failed. ForgetPath drops
  // the remembered path, so the same file is read again.
  EXPECT_FALSE(pattern.Load(Wide(dir.File("grey.bmp"))));
  pattern.ForgetPath();
  EXPECT_TRUE(pattern.Load(Wide(dir.File("grey.bmp"))));

  EXPECT_TRUE(pattern.Load(Wide(dir.File("colour.png"))));
  EXPECT_EQ(pattern.StatusText(), u"256 * 128 pixel (32bpp)");
  EXPECT_EQ(pattern.GetPlane32().GetWidth(), 256);

  EXPECT_TRUE(pattern.Load(Wide(dir.File("mono.bmp"))));
  EXPECT_EQ(pattern.GetDepth(), 1);
  // A 20 x 20 pattern is laid 16 x 16 times into its plane.
  EXPECT_EQ(pattern.GetPlane1().GetWidth(), 320);
  EXPECT_EQ(pattern.GetPlane1().GetHeight(), 320);
}

TEST(PastePattern, AnUndecodablePatternLeavesNothingToPaste) {
  test::TempDir dir;
  std::ofstream(dir.File("dots.tga")) << "TRUEVISION";
  CPastePattern pattern;
  // Load still returns true for a file it cannot decode; IsUsable is what tells whether there is
  // anything to paste.
  ASSERT_TRUE(pattern.Load(Wide(dir.File("dots.tga"))));
  EXPECT_FALSE(pattern.IsUsable());
  EXPECT_TRUE(pattern.StatusText().empty());
  zenk::TTextureFillParam param;
  const zenk::TPatternLevel level = pattern.MakePasteFill({}, param);
  EXPECT_EQ(level.plane32, nullptr);
  EXPECT_EQ(level.plane8, nullptr);
  EXPECT_EQ(level.plane1, nullptr);
  // The pattern box shows only its checkerboard.
  zenk::CImage32 box(40, 40);
  // With no pattern to draw over it, the checkerboard shows white at x 0 and light grey at x 4.
  pattern.DrawBoxPreview(box);
  EXPECT_EQ(box.GetPixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(box.GetPixel(4, 0), 0xFFE8E8E8u);
}

TEST(PastePattern, RepeatsSmallPatternsIntoPlanesOfWholeRepeats) {
  const struct {
    // One short side is enough for more repeats, as 100 x 500 gets 4, but 16 are given only to 20
    // x 20, where both sides are small: 40 x 20 and 20 x 40 get 8.
    int w, h, n;
  } cases[] = {{128, 128, 1}, {100, 500, 4}, {63, 63, 8},  {40, 20, 8},
               {20, 20, 16},  {20, 40, 8},   {127, 300, 4}};
  for (const auto& c : cases) EXPECT_EQ(zenk::PatternRepeatCount(c.w, c.h), c.n) << c.w << "x" << c.h;
}

TEST(PastePattern, APasteTakesTheMipmapLevelOfItsZoom) {
  CPastePattern pattern;  // the 32-bit starting pattern
  zenk::TPatternPasteSettings settings;
  settings.offsetX = 40.7;
  settings.offsetY = -21.0;
  zenk::TTextureFillParam param;

  settings.zoom = 1.0;
  zenk::TPatternLevel level = pattern.MakePasteFill(settings, param);
  // The level points at the pattern's own plane rather than a copy, so the pattern must outlive
  // it.
  EXPECT_EQ(level.plane32, &pattern.GetPlane32());
  EXPECT_DOUBLE_EQ(param.zoom, 1.0);
  EXPECT_EQ(param.offsetX, 40);
  EXPECT_FALSE(param.bilinear);

  settings.angle = 90;
  pattern.MakePasteFill(settings, param);
  // Turning alone switches on smoothing, even at zoom 1. The angle goes in as degrees and comes
  // out as radians.
  EXPECT_TRUE(param.bilinear);
  EXPECT_NEAR(param.angle, 3.14159265 / 2, 1e-6);

  settings.angle = 0;
  settings.zoom = 0.3;
  level = pattern.MakePasteFill(settings, param);
  ASSERT_NE(level.plane32, nullptr);
  // Zoom 0.3 uses the half-size level and leaves 0.3 * 2 = 0.6 still to scale. Offsets are halved
  // with it and lose their fraction towards zero: 40.7 becomes 20 and -21 becomes -10.
  EXPECT_EQ(level.plane32->GetWidth(), pattern.GetPlane32().GetWidth() / 2);
  EXPECT_DOUBLE_EQ(param.zoom, 0.6);
  EXPECT_EQ(param.offsetX, 20);
  EXPECT_EQ(param.offsetY, -10);
  EXPECT_TRUE(param.bilinear);
}

TEST(PastePattern, AsksBeforePastingOverLargeAreas) {
  const struct {
    int w, h;
    bool large;
  } cases[] = {{2048, 2048, true}, {2048, 2047, false}, {4096, 1024, true}};
  // The limit goes by area, not by side: 2048 x 2048 and 4096 x 1024 are both 4194304 pixels and
  // count as large, while one row fewer, 4192256, does not.
  for (const auto& c : cases) {
    zenk::CMangaEngine engine(nullptr, nullptr);
    engine.NewCanvas(c.w, c.h, zenk::LayerKind::Bit8);
    std::int32_t w = 0;
    std::int32_t h = 0;
    zenk::GetPasteArea(engine, w, h);
    // Widened before multiplying, so the product is formed in 64 bits.
    EXPECT_EQ(std::int64_t{w} * h >= zenk::kLargePasteArea, c.large) << c.w << "x" << c.h;
  }
  // With a selection only its bounds count.
  zenk::CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(4000, 4000, zenk::LayerKind::Bit8);
  ASSERT_NE(engine.GetActiveSelect(), nullptr);
  // The last two numbers before the value are a width and a height, not a far corner, hence the
  // 300 x 200 expected below.
  engine.GetActiveSelect()->GetMask().FillRect(100, 100, 300, 200, 255);
  std::int32_t w = 0;
  std::int32_t h = 0;
  zenk::GetPasteArea(engine, w, h);
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 200);
}

// Records the cursors the preview asks for.
class CRecordingCursor final : public zenk::CHostCursor {
 public:
  // Hands back the cursor it replaces, so that a caller can restore it afterwards. Only requests
  // for the wait cursor are counted.
  zenk::CursorKind SetCursor(zenk::CursorKind cursor) override {
    const zenk::CursorKind previous = current;
    current = cursor;
    if (cursor == zenk::CursorKind::Wait) ++waits;
    return previous;
  }
  zenk::CursorKind current = zenk::CursorKind::Default;
  int waits = 0;
};

// The desktop's codecs, for colour pictures: every file is a blue square of 300 pixels.
class CSquareDecoder final : public zenk::CHostPictureDecoder {
 public:
  zenk::PictureDecodeResult Decode(const std::u16string& path, std::string_view, std::int32_t,
                                   const Allocate& allocate) override {
    static_cast<void>(path);
    const std::int32_t side = 300;
    // The pixels go into memory obtained from the caller's allocator, which may refuse with null.
    // The path is ignored, so the picture is the same for any file.
    std::uint32_t* pixels = allocate(side, side);
    if (pixels == nullptr) return zenk::PictureDecodeResult::NoMemory;
    std::fill(pixels, pixels + std::int64_t{side} * side, 0xFF2040C0u);
    return zenk::PictureDecodeResult::Decoded;
  }
};

// A big colour pattern is hue-shifted pixel by pixel, so its preview shows the wait cursor; without a
// hue shift it does not.
TEST(PastePattern, AHueShiftedBigPatternPreviewsUnderTheWaitCursor) {
  test::TempDir dir;
  std::vector<unsigned> coloured = GreyPalette();
  // Colours the one entry that the pixels use, so that the file is detected as 32-bit.
  coloured[0x40] = 0x2040C0u;
  WriteBmp(dir.File("big.bmp"), 30, 30, 8, coloured, 0x40);
  zenk::CMangaSystem system;
  zenk::CMangaEngine engine(nullptr, &system);
  engine.NewCanvas(800, 600, zenk::LayerKind::Bit32);
  zenk::CMangaView view;
  view.SetEngine(&engine);
  view.SetClientSize(400, 300);
  view.ScrollToCenterOn(400, 300);
  CRecordingCursor cursor;
  zenk::InstallHost(nullptr, nullptr, &cursor, nullptr, nullptr);
  CSquareDecoder decoder;
  zenk::InstallHostPictureDecoder(&decoder);
  // The same file twice with only the hue changed, so a difference in the cursor can come from
  // nothing else.
  const struct {
    const char* file;
    double hue;
    bool waits;
  } cases[] = {{"big.bmp", 40, true}, {"big.bmp", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // A new pattern for each case: loading the same path again into one object would return false
    // and fail the assertion.
    CPastePattern pattern;
    ASSERT_TRUE(pattern.Load(Wide(dir.File(c.file))));
    ASSERT_EQ(pattern.GetDepth(), 32);
    zenk::TPatternPasteSettings settings;
    settings.hueShift = c.hue;
    // The recorder is shared by both cases, so its count starts again for each.
    cursor.waits = 0;
    ASSERT_TRUE(pattern.DrawCanvasPreview(view, settings, true, false));
    EXPECT_EQ(cursor.waits > 0, c.waits) << c.hue;
    // However the preview ran, the cursor must be back to what it was.
    EXPECT_EQ(cursor.current, zenk::CursorKind::Default);
  }
  // The installed pointers refer to locals of this test, so they are cleared before those are
  // destroyed.
  zenk::InstallHost(nullptr, nullptr, nullptr, nullptr, nullptr);
  zenk::InstallHostPictureDecoder(nullptr);
}

TEST(PastePattern, PreviewsA1BitPatternThroughTheLevelTheCanvasShows) {
  test::TempDir dir;
  // Zero bits pick palette entry 0, black, which the loaded plane holds as 1.
  WriteBmp(dir.File("mono.bmp"), 16, 16, 1, {0x000000u, 0xFFFFFFu}, 0x00);  // all ink
  CPastePattern pattern;
  ASSERT_TRUE(pattern.Load(Wide(dir.File("mono.bmp"))));
  ASSERT_EQ(pattern.GetDepth(), 1);
  zenk::CMangaSystem system;
  zenk::CMangaEngine engine(nullptr, &system);
  engine.NewCanvas(800, 600, zenk::LayerKind::Bit1);
  zenk::CMangaView view;
  view.SetEngine(&engine);
  const struct {
    double zoom;
    bool grey;
  } cases[] = {{1.0, false}, {0.5, true}, {0.25, true}};
  for (const auto& c : cases) {
    view.GetInfo()->SetZoomClamped(c.zoom);
    // The window shrinks with the zoom so that it keeps showing 400 x 300 canvas pixels: at 0.25
    // it is 100 x 75.
    view.SetClientSize(static_cast<std::int32_t>(400 * c.zoom), static_cast<std::int32_t>(300 * c.zoom));
    view.ScrollToCenterOn(400, 300);
    ASSERT_TRUE(pattern.DrawCanvasPreview(view, {}, true, false)) << c.zoom;
    const zenk::CMangaViewFilter& filter = *view.GetFilter();
    const zenk::NRECT rect = view.GetFilter()->GetSourceRect();
    // Samples the middle of the part of the filter's tile that is on show, away from its edges.
    const int x = rect.x + rect.w / 2;
    const int y = rect.y + rect.h / 2;
    // At full size the preview lands in the 1-bit tile, where ink is 1; reduced, it lands in the
    // 8-bit tile, where solid ink is 255.
    if (c.grey) {
      EXPECT_EQ(filter.GetTile8().GetPixel(x, y), 255) << c.zoom;
    } else {
      EXPECT_EQ(filter.GetTile1().GetPixel(x, y), 1) << c.zoom;
    }
  }
  // A zoom below every level draws nothing.
  view.GetInfo()->SetZoomClamped(1.0 / 256);
  // The zoom is clamped, so it may stop above the value asked for; the check applies only if it
  // really got this low.
  if (view.GetInfo()->GetZoom() <= 1.0 / 128) {
    EXPECT_FALSE(pattern.DrawCanvasPreview(view, {}, true, false));
  }
}

TEST(PatternTile, RepeatsEachDepthFromTheOrigin) {
  zenk::CImage32 source(3, 2);
  source.Fill(0xFF0000FFu);
  source.SetPixel(1, 1, 0xFFFF0000u);
  // 8 x 5 is not a whole number of 3 x 2 repeats, so the last column and row of tiles are cut off.
  zenk::CImage32 out(8, 5);
  out.Fill(0xFFFFFFFFu);
  zenk::TileImage32(out, source);
  // Target pixels map back by remainder: (4, 3) and (7, 3) both give (1, 1), the marked pixel,
  // while (5, 3) gives (2, 1), plain background.
  EXPECT_EQ(out.GetPixel(4, 3), 0xFFFF0000u);
  EXPECT_EQ(out.GetPixel(7, 3), 0xFFFF0000u);
  EXPECT_EQ(out.GetPixel(5, 3), 0xFF0000FFu);

  zenk::CImage8 grey(2, 2);
  grey.Fill(0);
  grey.SetPixel(1, 0, 255);
  // Refilled with white so that nothing from the previous depth can satisfy the checks.
  out.Fill(0xFFFFFFFFu);
  zenk::TileImage8(out, grey);
  // Grey values are ink: (3, 2) maps to (1, 0), where 255 comes out black, and (2, 2) maps to (0,
  // 0), where 0 stays white.
  EXPECT_EQ(out.GetPixel(3, 2), 0xFF000000u);
  EXPECT_EQ(out.GetPixel(2, 2), 0xFFFFFFFFu);

  zenk::CImage1 bits(2, 1);
  bits.Fill(0);
  bits.SetPixel(0, 0, 1);
  out.Fill(0xFFFFFFFFu);
  zenk::TileImage1(out, bits);
  // The source is one row high, so row 4 reads row 0; column 6 falls on the set bit and column 7
  // on the clear one.
  EXPECT_EQ(out.GetPixel(6, 4), 0xFF000000u);
  EXPECT_EQ(out.GetPixel(7, 4), 0xFFFFFFFFu);
}

}  // namespace
