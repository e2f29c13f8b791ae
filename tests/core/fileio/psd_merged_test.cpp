/*
 * Checks the readers of the merged picture against files built in memory, one converted by
 * ImageMagick, and cut or altered bytes. A test fills a test::TMergedPsd, the fixture writes its
 * bytes to one path in a temporary folder, and a zenk reader opens that path and returns pixels to
 * compare. The path is reused from case to case, so a case has to write before it reads. Failure
 * is checked as closely as success: a refused full read leaves its target alone, while a preview
 * falls back to a checkerboard.
 */
#include "core/fileio/psd/psd_merged.h"

#include <gtest/gtest.h>

#include "core/fileio/pictures/jpeg_codec.h"
#include "core/fileio/psd_test_file.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct PsdMerged : ::testing::Test {
  test::TempDir dir;
  // Built from dir, which must stay declared first because members are initialised in the order of
  // their declaration.
  std::string path = dir.File("merged.psd");

  void Write(const test::TMergedPsd& psd) { test::WriteFile(path, psd.Build()); }
  std::u16string Path() const { return test::Wide(path); }
};

// Takes the first planes of a 2 x 2 picture, five at most. The first four count up from their own
// tens, so a value tells both its channel and its place: pixel 1 is 11, 21, 31 and 41, or
// 0x290B151F with the fourth plane as alpha. The fifth is flat and must not show in the result.
test::TMergedPsd Rgb(int channels, std::uint16_t compression) {
  test::TMergedPsd psd;
  psd.compression = compression;
  const Bytes planes[5] = {
      {10, 11, 12, 13}, {20, 21, 22, 23}, {30, 31, 32, 33}, {40, 41, 42, 43}, {9, 9, 9, 9}};
  for (int c = 0; c < channels; ++c) psd.channels.push_back(planes[c]);
  return psd;
}

TEST_F(PsdMerged, ReadsRgbWithTheFourthChannelAsAlpha) {
  const struct {
    const char* name;
    int channels;
    std::uint32_t second;  // pixel 1
  } kCases[] = {
      {"three channels are opaque", 3, 0xFF0B151F},
      {"the fourth channel is alpha", 4, 0x290B151F},
      {"a fifth channel is ignored", 5, 0x290B151F},
  };
  for (const auto& c : kCases) {
    // Storage must not change the picture, so both forms are held to the same pixels.
    for (std::uint16_t compression : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + (compression ? ", packed" : ", raw"));
      Write(Rgb(c.channels, compression));
      zenk::CImage32 image;
      ASSERT_TRUE(zenk::ReadPsdMerged32(Path(), image));
      ASSERT_EQ(image.GetWidth(), 2);
      EXPECT_EQ(image.GetPixel(1, 0), c.second);
      // Alpha differs between the cases and is masked away. 0x0D1721 is 13, 23, 33, the last byte
      // of each colour plane, so the second row is checked too.
      EXPECT_EQ(image.GetPixel(1, 1) & 0xFFFFFF, 0x0D1721u);
    }
  }
}

TEST_F(PsdMerged, MapsEveryReadableModeToColour) {
  test::TMergedPsd indexed;
  indexed.mode = 2;
  // The palette is three planes of 256 bytes, all reds first, so entry 5 is spread over bytes 5,
  // 261 and 517.
  indexed.palette.assign(768, 0);
  indexed.palette[5] = 0xAA;        // red of entry 5
  indexed.palette[256 + 5] = 0xBB;  // green
  indexed.palette[512 + 5] = 0xCC;  // blue
  indexed.channels = {{5, 0, 0, 5}};
  test::TMergedPsd bitmap;
  bitmap.mode = 0;
  bitmap.depth = 1;
  // Nine pixels take (9 + 7) / 8 = 2 bytes a row, and the ninth sits in the top bit of the second
  // byte. A set bit is black.
  bitmap.width = 9;
  bitmap.channels = {{0x80, 0x80, 0x00, 0x80}};  // pixel 0 of row 0 and pixel 8 of row 1 black
  test::TMergedPsd grey;
  grey.mode = 1;
  grey.channels = {{0, 64, 128, 255}};
  test::TMergedPsd greyAlpha = grey;
  // Pixel 1 gets alpha 0 and must still read as 0x00404040: a transparent pixel keeps its colour.
  greyAlpha.channels.push_back({255, 0, 255, 255});
  const struct {
    const char* name;
    test::TMergedPsd psd;
    int x, y;
    std::uint32_t pixel;
  } kCases[] = {
      {"indexed through its palette", indexed, 0, 0, 0xFFAABBCC},
      {"indexed past its entries is black", indexed, 1, 0, 0xFF000000},
      {"bitmap black", bitmap, 0, 0, 0xFF000000},
      {"bitmap white", bitmap, 1, 0, 0xFFFFFFFF},
      {"bitmap ninth pixel", bitmap, 8, 1, 0xFF000000},
      {"grey", grey, 1, 0, 0xFF404040},
      {"grey with alpha", greyAlpha, 1, 0, 0x00404040},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Write(c.psd);
    zenk::CImage32 image;
    ASSERT_TRUE(zenk::ReadPsdMerged32(Path(), image));
    EXPECT_EQ(image.GetPixel(c.x, c.y), c.pixel);
  }
}

TEST_F(PsdMerged, ProbesDepthAndReadsOneAndEightBitImages) {
  test::TMergedPsd grey;
  grey.mode = 1;
  grey.channels = {{0, 64, 128, 255}};
  Write(grey);
  int bpp = 0;
  EXPECT_TRUE(zenk::ProbePsdFile(Path(), bpp));
  EXPECT_EQ(bpp, 8);
  EXPECT_TRUE(zenk::IsPsdGreyscale(Path()));
  zenk::CImage8 image8;
  ASSERT_TRUE(zenk::ReadPsdMerged8(Path(), &image8, nullptr));
  // The 8-bit image holds ink, the inverse of the stored grey: 0 gives 255, 64 gives 255 - 64 =
  // 191 and 255 gives 0.
  EXPECT_EQ(image8.GetPixel(0, 0), 255);
  EXPECT_EQ(image8.GetPixel(1, 0), 191);
  EXPECT_EQ(image8.GetPixel(1, 1), 0);

  // A second channel is transparency, which the 8-bit image has no room for. The probe now reports
  // 32 bits although the file still counts as greyscale.
  grey.channels.push_back({255, 255, 255, 255});
  Write(grey);
  EXPECT_TRUE(zenk::ProbePsdFile(Path(), bpp));
  EXPECT_EQ(bpp, 32);
  EXPECT_TRUE(zenk::IsPsdGreyscale(Path()));
  EXPECT_FALSE(zenk::ReadPsdMerged8(Path(), &image8, nullptr));

  test::TMergedPsd bitmap;
  bitmap.mode = 0;
  bitmap.depth = 1;
  bitmap.width = 10;
  bitmap.compression = 1;
  // Ten pixels take two bytes a row. 0xC0 sets pixels 0 and 1, and 0x40 sets the second bit of the
  // next byte, pixel 9. Set bits are already ink, so nothing is inverted here.
  bitmap.channels = {{0xC0, 0x40, 0x00, 0x00}};
  Write(bitmap);
  EXPECT_TRUE(zenk::ProbePsdFile(Path(), bpp));
  EXPECT_EQ(bpp, 1);
  EXPECT_FALSE(zenk::IsPsdGreyscale(Path()));
  zenk::CImage1 image1;
  ASSERT_TRUE(zenk::ReadPsdMerged8(Path(), nullptr, &image1));
  EXPECT_EQ(image1.GetPixel(0, 0), 1);
  EXPECT_EQ(image1.GetPixel(1, 0), 1);
  EXPECT_EQ(image1.GetPixel(2, 0), 0);
  EXPECT_EQ(image1.GetPixel(9, 0), 1);
  EXPECT_EQ(image1.GetPixel(0, 1), 0);

  // A colour file is refused even when both targets are offered.
  Write(Rgb(3, 0));
  EXPECT_FALSE(zenk::ReadPsdMerged8(Path(), &image8, &image1));
}

TEST_F(PsdMerged, RefusesWhatItCannotDecodeAndKeepsTheTarget) {
  auto wrongSignature = Rgb(3, 0).Build();
  wrongSignature[0] = 'X';
  auto cut = Rgb(3, 0).Build();
  cut.resize(cut.size() - 1);
  test::TMergedPsd version2 = Rgb(3, 0), deep = Rgb(3, 0), zip = Rgb(3, 0), cmyk = Rgb(4, 0),
                   bigPalette = Rgb(3, 0);
  version2.version = 2;
  deep.depth = 16;
  // Build copies the planes unchanged for this number, so the reader has to refuse on the number
  // alone.
  zip.compression = 2;
  cmyk.mode = 4;
  bigPalette.mode = 2;
  bigPalette.palette.assign(769, 0);
  const struct {
    const char* name;
    Bytes file;
  } kCases[] = {
      {"wrong signature", wrongSignature},
      {"version 2", version2.Build()},
      {"16 bits a channel", deep.Build()},
      {"zip compression", zip.Build()},
      {"CMYK", cmyk.Build()},
      {"palette over 768 bytes", bigPalette.Build()},
      {"raw data cut short", cut},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(path, c.file);
    // The target starts with a size and colour that none of the files holds, which exposes a
    // reader that resizes or clears it before decoding has succeeded.
    zenk::CImage32 image(3, 3);
    image.Fill(0x12345678);
    EXPECT_FALSE(zenk::ReadPsdMerged32(Path(), image));
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_EQ(image.GetPixel(2, 2), 0x12345678u);
  }
}

TEST_F(PsdMerged, DamagedPackedDataKeepsTheChannelsReadSoFar) {
  Bytes file = Rgb(3, 1).Build();
  file.resize(file.size() - 3);  // the blue channel loses its last packets
  test::WriteFile(path, file);
  zenk::CImage32 image;
  ASSERT_TRUE(zenk::ReadPsdMerged32(Path(), image));
  // Planes are stored one after another, so the cut at the end leaves red 10 and green 20 whole.
  // Blue and alpha are masked out.
  EXPECT_EQ(image.GetPixel(0, 0) & 0xFFFF00, 0x0A1400u);
}

TEST_F(PsdMerged, PreviewsTheThumbnailOrACheckerboard) {
  test::TMergedPsd psd = Rgb(3, 0);
  Write(psd);
  zenk::CImage32 image;
  int width = 0, height = 0;
  // Without a thumbnail the result is false, yet the document size is reported and the image
  // becomes a checkerboard with cells of 8 pixels.
  EXPECT_FALSE(zenk::LoadPsdPreview(Path(), image, width, height, zenk::DecodeJpegFromMemory));
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(image.GetWidth(), 128);
  EXPECT_EQ(image.GetPixel(0, 0), 0xFFF0F0F0u);
  EXPECT_EQ(image.GetPixel(8, 0), 0xFFD0D0D0u);
  EXPECT_EQ(image.GetPixel(8, 8), 0xFFF0F0F0u);

  // A raw thumbnail of 2 x 1 pixels in rows of 8 bytes.
  psd.resources = {test::ThumbnailResource(0, 2, 1, 8, {1, 2, 3, 4, 5, 6, 0, 0})};
  Write(psd);
  // Raw pixels need no JPEG decoder, so none is passed. The last two bytes of the row are padding.
  ASSERT_TRUE(zenk::LoadPsdPreview(Path(), image, width, height, nullptr));
  EXPECT_EQ(image.GetWidth(), 2);
  EXPECT_EQ(image.GetPixel(0, 0), 0xFF010203u);
  EXPECT_EQ(image.GetPixel(1, 0), 0xFF040506u);

  // Sizes that run past the resource are refused.
  psd.resources = {test::ThumbnailResource(0, 3, 1, 9, {1, 2, 3, 4, 5, 6})};
  Write(psd);
  EXPECT_FALSE(zenk::LoadPsdPreview(Path(), image, width, height, nullptr));
  EXPECT_EQ(image.GetWidth(), 128);

  zenk::CImage32 thumbnail(16, 8);
  thumbnail.Fill(0xFF3080C0);
  std::uint8_t* jpeg = nullptr;
  std::int64_t size = 0;
  ASSERT_TRUE(zenk::EncodeJpegToMemory(thumbnail, 90, jpeg, size));
  // The encoder's buffer belongs to the caller and is released with free, so its bytes are copied
  // first.
  Bytes data(jpeg, jpeg + size);
  std::free(jpeg);
  psd.resources = {test::ThumbnailResource(1, 16, 8, 48, data)};
  psd.depth = 16;  // a file we cannot decode still shows its thumbnail
  Write(psd);
  EXPECT_FALSE(zenk::LoadPsdPreview(Path(), image, width, height, nullptr));
  ASSERT_TRUE(zenk::LoadPsdPreview(Path(), image, width, height, zenk::DecodeJpegFromMemory));
  EXPECT_EQ(image.GetWidth(), 16);
  const std::uint32_t p = image.GetPixel(5, 5);
  // JPEG is lossy, hence the tolerance. Red and blue are far apart, so swapped channels would
  // still fail.
  EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0x30, 3);
  EXPECT_NEAR(static_cast<int>(p & 0xFF), 0xC0, 3);
}

TEST_F(PsdMerged, ReadsTheMergedImageOtherProgramsWrite) {
  const std::string source = dir.File("source.png");
  ASSERT_TRUE(test::Convert("-size 37x19 gradient:'rgb(250,10,40)'-'rgb(5,200,90)' -rotate 90 -depth 8 '" +
                            source + "'"));
  ASSERT_TRUE(test::Convert("'" + source + "' -compress RLE '" + path + "'"));
  const test::TDecoded expected = test::DecodeWithMagick(source);
  // A failed decode would leave the loops below with nothing to compare.
  ASSERT_GT(expected.width, 0);
  zenk::CImage32 image;
  ASSERT_TRUE(zenk::ReadPsdMerged32(Path(), image));
  ASSERT_EQ(image.GetWidth(), expected.width);
  ASSERT_EQ(image.GetHeight(), expected.height);
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x)
      ASSERT_EQ(image.GetPixel(x, y), expected.At(x, y)) << x << "," << y;
  }
}

// Only the full read decides the result; a preview may fail without counting. Both use one image,
// so the full read also meets a target that the preview has filled.
bool ReadMergedAndPreview(const std::string& path) {
  zenk::CImage32 image;
  int w = 0, h = 0;
  zenk::LoadPsdPreview(test::Wide(path), image, w, h, zenk::DecodeJpegFromMemory);
  return zenk::ReadPsdMerged32(test::Wide(path), image);
}

TEST_F(PsdMerged, SurvivesCutAndMutatedFiles) {
  test::TMergedPsd psd = Rgb(4, 1);
  psd.width = 40;
  psd.height = 3;
  // Build cuts width x height bytes out of each channel, so the new size needs 40 x 3 = 120 bytes
  // in each.
  for (auto& channel : psd.channels) channel.assign(120, 7);
  psd.resources = {test::ThumbnailResource(0, 2, 1, 8, {1, 2, 3, 4, 5, 6, 0, 0})};
  const int accepted = test::ReadMutations(path, psd.Build(), ReadMergedAndPreview);
  // Otherwise a reader that refuses everything would pass.
  EXPECT_GT(accepted, 0);
}

}  // namespace
