/*
 * Writes small pictures through the BMP, TIFF, PNG and JPEG writers and checks the files with the
 * project's own readers, with ImageMagick, tiffinfo and pngcheck, and with libpng as the reference
 * for row filtering. The Paint helpers fill tiles whose expected pixels can be worked out by hand,
 * and OnWhite gives the value a pixel takes once laid on paper. Files go to a TempDir, and the
 * external tools are run as programs, so they have to be installed. The failure test runs its
 * writers in forked children under a file size limit, and the parent judges them by exit code and
 * by what is left on disk.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <tuple>

#include "core/fileio/picture_tools.h"
#include "core/fileio/pictures/bmp_reader.h"
#include "core/fileio/pictures/bmp_writer.h"
#include "core/fileio/pictures/jpeg_codec.h"
#include "core/fileio/pictures/png_writer.h"
#include "core/fileio/pictures/tiff_reader.h"
#include "core/fileio/pictures/tiff_writer.h"
#include "support/temp_dir.h"
#include "zlib.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 33 x 5 colour plane: opaque colours, a half-transparent red pixel and untouched (transparent) ones.
void PaintColour(zenk::CImageTile32& plane) {
  // At 24 bits a pixel, 33 pixels take 99 bytes, one short of a multiple of four, so the BMP rows
  // made from this tile need padding.
  plane.Resize(33, 5);
  for (int y = 0; y < 5; ++y) {
    // The factors keep each channel within its byte: x * 12 ends at 228 and y * 50 at 200, so
    // nothing carries into the neighbouring channel.
    for (int x = 0; x < 20; ++x) plane.SetPixel(x, y, 0xFF000000u | (x * 12u << 16) | (y * 50u << 8) | 77u);
  }
  plane.SetPixel(25, 2, 0x80FF0000u);
}

// Ink that crosses byte boundaries at width 33.
void PaintInk(zenk::CImageTile1& plane) {
  // A row of 33 one-bit pixels fills four bytes and one bit of a fifth. The x == 32 condition
  // below sets that lone bit in each row, so a writer that dropped the last partial byte would be
  // caught.
  plane.Resize(33, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 33; ++x) {
      if ((x * 7 + y * 3) % 5 < 2 || x == 32) plane.SetPixel(x, y, 1);
    }
  }
}

// Only row 1 gets ink, rising from 0 to 248 in steps of 31; rows 0 and 2 stay without ink and must
// come out as white paper.
void PaintGrey(zenk::CImageTile8& plane) {
  plane.Resize(9, 3);
  for (int x = 0; x < 9; ++x) plane.SetPixel(x, 1, static_cast<std::uint8_t>(x * 31));
}

// Blends each colour channel with white by the pixel's alpha, rounding to nearest through the
// added 127, and returns an opaque pixel. For 0x80FF0000 the alpha is 128: red stays 255, while
// green and blue become (0 * 128 + 255 * 127 + 127) / 255 = 127, giving 0xFFFF7F7F. A fully
// transparent pixel becomes white.
std::uint32_t OnWhite(std::uint32_t pixel) {
  const std::uint32_t a = pixel >> 24;
  std::uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t c = (pixel >> shift) & 0xFF;
    out |= ((c * a + 255 * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

// GoogleTest builds a new fixture object for each test, so each test starts with its own directory
// and may reuse file names such as a.bmp.
struct PictureExport : ::testing::Test {
  test::TempDir dir;
};

// Each case pairs a writer with the function that turns a tile pixel into the one a foreign
// decoder should report. The RGB form of PNG has no alpha and is not blended: the half-transparent
// red is expected as full red 0xFFFF0000, not as the pink that OnWhite gives.
TEST_F(PictureExport, ColourIsCompositedOnWhiteInBmpAndTiffAndKeptInPng) {
  zenk::CImageTile32 plane;
  PaintColour(plane);
  const struct {
    const char* name;
    std::function<bool(const std::u16string&)> write;
    std::function<std::uint32_t(std::uint32_t)> expect;
  } kCases[] = {
      {"bmp", [&](auto& p) { return zenk::WriteBmp24(plane, p, 350, nullptr); }, OnWhite},
      {"tif", [&](auto& p) { return zenk::WriteTiff24(plane, 350, p, nullptr); }, OnWhite},
      {"png", [&](auto& p) { return zenk::WritePngRgba32(p, plane, nullptr); },
       [](std::uint32_t v) { return v; }},
      {"png", [&](auto& p) { return zenk::WritePngRgb32(p, plane, nullptr); },
       [](std::uint32_t v) { return v | 0xFF000000u; }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Both PNG cases use the same file name, so the second also shows that a writer replaces an
    // existing file. Each file is decoded before the next case overwrites it.
    const std::string path = dir.File(std::string("out.") + c.name);
    ASSERT_TRUE(c.write(test::Wide(path)));
    const test::TDecoded decoded = test::DecodeWithMagick(path);
    ASSERT_EQ(decoded.width, 33);
    ASSERT_EQ(decoded.height, 5);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 33; ++x) {
        const std::uint32_t want = c.expect(plane.GetPixel(x, y));
        const std::uint32_t got = decoded.At(x, y);
        // Compositing may round either way by one.
        for (int shift = 0; shift < 32; shift += 8) {
          ASSERT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), 1)
              << x << "," << y;
        }
      }
    }
  }
}

// Reads the files by means that share no code with the writers: tiffinfo for TIFF, pngcheck for
// PNG, and raw header bytes for BMP.
TEST_F(PictureExport, OtherProgramsAcceptTheFilesAndTheirResolution) {
  zenk::CImageTile32 colour;
  PaintColour(colour);
  zenk::CImageTile1 ink;
  PaintInk(ink);
  const std::string tiff = dir.File("a.tif"), bmp = dir.File("a.bmp"), png = dir.File("a.png");
  ASSERT_TRUE(zenk::WriteTiff1(ink, 350, test::Wide(tiff), nullptr));
  ASSERT_TRUE(zenk::WriteBmp1(ink, test::Wide(bmp), 350, nullptr));
  ASSERT_TRUE(zenk::WritePngRgba32(test::Wide(png), colour, nullptr, 350));
  int status = 0;
  // Warnings of libtiff go to the error stream, so 2>&1 is needed for the search for "Warning"
  // below to see them.
  const std::string info = test::Run("tiffinfo '" + tiff + "' 2>&1", &status);
  EXPECT_EQ(status, 0) << info;
  // The directory is in ascending tag order: libtiff warns of anything else.
  EXPECT_EQ(info.find("Warning"), std::string::npos) << info;
  EXPECT_NE(info.find("Resolution: 350, 350 pixels/inch"), std::string::npos) << info;
  EXPECT_NE(info.find("Image Width: 33 Image Length: 4"), std::string::npos) << info;
  const std::string check = test::Run("pngcheck -v '" + png + "' 2>&1", &status);
  EXPECT_EQ(status, 0) << check;
  // PNG stores whole pixels per metre: 350 / 0.0254 is 13779.5, which has to be rounded up to
  // 13780 for pngcheck to report 350 dpi again.
  EXPECT_NE(check.find("13780x13780 pixels/meter (350 dpi)"), std::string::npos) << check;
  const Bytes file = test::ReadFile(bmp);
  // The pixels start at byte 62: 14 bytes of file header, 40 of info header and two palette
  // entries of 4 bytes. The size is asserted first because the next check indexes into the header.
  ASSERT_GE(file.size(), 62u);
  // Bytes 38 and 39 are the low half of the little-endian horizontal resolution; 13780 is 0x35D4,
  // so they hold 0xD4 and 0x35.
  EXPECT_EQ(file[38] | file[39] << 8, 13780);  // pixels per metre at 350 dpi
  EXPECT_EQ(file.size(), 62u + 4 * 8);         // rows of 5 bytes padded to 8
}

// Tall enough for many blocks of rows compressed apart and several groups of them: every filter and
// every join of the stream must decode to the pixels written.
TEST_F(PictureExport, ATallPngDecodesElsewhereToEveryPixelWritten) {
  // A row is 37 * 4 = 148 bytes plus its filter byte, so the whole stream is 6000 * 149 = 894,000
  // bytes before compression.
  constexpr std::int32_t kWidth = 37, kHeight = 6000;
  zenk::CImageTile32 colour;
  colour.Resize(kWidth, kHeight);
  // A fixed seed and a plain linear congruential step give the same picture in each run, so a
  // failure can be repeated.
  std::uint32_t state = 12345;
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kWidth; ++x) {
      state = state * 1103515245u + 12345u;
      // Smooth areas, noise and hard edges, so that each filter wins somewhere.
      const std::uint32_t smooth = static_cast<std::uint32_t>(x * 5 + y) & 0xFF;
      // The pattern repeats every 300 rows: 100 rows of grey ramp, 100 of noise, then 100 that are
      // black left of x = 18 and white from there on.
      const std::uint32_t v = y % 300 < 100   ? smooth * 0x010101u
                              : y % 300 < 200 ? state >> 8
                                              : (x < 18 ? 0 : 0xFFFFFF);
      // The top six bits of the state add 0 to 63, so alpha runs from 0x40 to 0x7F. It changes
      // from pixel to pixel even where the colour is smooth, and it is never zero, so no pixel's
      // colour is hidden by full transparency.
      colour.SetPixel(x, y, (0x40u + (state >> 26)) << 24 | (v & 0xFFFFFFu));
    }
  }
  const std::string png = dir.File("tall.png");
  ASSERT_TRUE(zenk::WritePngRgba32(test::Wide(png), colour, nullptr));
  int status = 0;
  const std::string check = test::Run("pngcheck '" + png + "' 2>&1", &status);
  EXPECT_EQ(status, 0) << check;
  const test::TDecoded seen = test::DecodeWithMagick(png);
  ASSERT_EQ(seen.width, kWidth);
  ASSERT_EQ(seen.height, kHeight);
  // Unlike the compositing test this one allows no tolerance, since PNG is lossless. Differences
  // are counted so that a broken join gives one number instead of a message for each pixel.
  std::int64_t differ = 0;
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kWidth; ++x) differ += seen.At(x, y) != colour.GetPixel(x, y) ? 1 : 0;
  }
  EXPECT_EQ(differ, 0);
}

// The image data of a PNG file inflated: each row's filter type byte, then its filtered bytes.
Bytes InflatedImageData(const std::string& path) {
  // Walks the chunks after the 8-byte signature. A chunk is a 4-byte big-endian length, a 4-byte
  // type, the data and a 4-byte checksum, hence the step of 12 + length. The IDAT chunks together
  // form one zlib stream that may be split at any byte, so they are joined before inflating.
  const Bytes file = test::ReadFile(path);
  Bytes stream;
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const std::size_t length =
        std::size_t{file[at]} << 24 | file[at + 1] << 16 | file[at + 2] << 8 | file[at + 3];
    if (std::equal(file.begin() + at + 4, file.begin() + at + 8, "IDAT"))
      stream.insert(stream.end(), file.begin() + at + 8, file.begin() + at + 8 + length);
    at += 12 + length;
  }
  Bytes out(std::size_t{1} << 24);
  // uncompress takes the room available in size and leaves the number of bytes produced there,
  // which is why the buffer is cut to size afterwards. The 16 MiB are ample here: the largest
  // picture inflated is 96 * (203 * 4 + 1) = 78,048 bytes.
  uLongf size = out.size();
  EXPECT_EQ(uncompress(out.data(), &size, stream.data(), stream.size()), Z_OK) << path;
  out.resize(size);
  return out;
}

// libpng at its defaults: every filter tried on every row, the one of least sum of magnitudes kept.
void WriteWithLibpng(const std::string& path, const Bytes& samples, int width, int height, int colourType,
                     int channels) {
  // The samples are packed rows with no padding and no filter bytes, in the order R, G, B, A or a
  // single grey. The function returns void because ASSERT_NE can only be used in such functions.
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, samples.data() + std::size_t(y) * width * channels);
  // This flushes the last compressed data and writes the end chunk, so it has to come before the
  // structures are destroyed and the file is closed.
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

// Rows wide enough for whole vectors and a tail, of smooth ramps, noise, hard edges and flat runs, so
// that each filter is the best somewhere: our filtered rows must be those of libpng, byte for byte.
TEST_F(PictureExport, PngRowsAreFilteredAsLibpngFiltersThem) {
  // Rows are 203, 609 or 812 bytes long for grey, RGB and RGBA. None of these is a multiple of 8,
  // so there is a tail for the common vector sizes.
  constexpr int kWidth = 203, kHeight = 96;
  zenk::CImageTile32 colour;
  colour.Resize(kWidth, kHeight);
  zenk::CImageTile8 grey;
  grey.Resize(kWidth, kHeight);
  std::uint32_t state = 99;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      state = state * 1103515245u + 12345u;
      // Six bands of 16 rows: a ramp, noise, stripes 7 pixels wide, a product pattern, a short
      // period with slight noise, and rows that are constant along x.
      const int band = y / 16;
      const std::uint32_t v = band == 0   ? static_cast<std::uint32_t>(x * 3 + y * 5) * 0x010203u
                              : band == 1 ? state >> 8
                              : band == 2 ? (x / 7 % 2 ? 0xFFFFFFu : 0)
                              : band == 3 ? static_cast<std::uint32_t>(x * y) * 0x030201u
                              : band == 4 ? (x + y) % 9 * 0x1C1C1Cu + (state >> 29)
                                          : static_cast<std::uint32_t>(y * 4) * 0x010101u;
      // Outside the noise band alpha is constant, from 255 in band 0 down to 155 in band 5. The
      // mask on v is needed because the multiplications overflow 24 bits and would otherwise spill
      // into alpha.
      colour.SetPixel(x, y, (band == 1 ? state >> 24 : 0xFFu - band * 20) << 24 | (v & 0xFFFFFFu));
      grey.SetPixel(x, y, static_cast<std::uint8_t>(v >> 8));
    }
  }
  const struct {
    const char* name;
    std::function<bool(const std::u16string&)> write;
    int colourType;
    int channels;
  } kCases[] = {
      {"rgb", [&](auto& p) { return zenk::WritePngRgb32(p, colour, nullptr); }, PNG_COLOR_TYPE_RGB, 3},
      {"rgba", [&](auto& p) { return zenk::WritePngRgba32(p, colour, nullptr); }, PNG_COLOR_TYPE_RGBA, 4},
      {"grey", [&](auto& p) { return zenk::WritePngGray8(p, grey, nullptr); }, PNG_COLOR_TYPE_GRAY, 1},
  };
  // Collected over all three cases: a single colour type need not use each filter, but together
  // they must.
  std::set<std::uint8_t> filters;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string ours = dir.File(std::string("ours-") + c.name + ".png");
    const std::string theirs = dir.File(std::string("libpng-") + c.name + ".png");
    ASSERT_TRUE(c.write(test::Wide(ours)));
    // The samples libpng gets are those a reader finds in our file.
    const test::TDecoded decoded = test::DecodeWithMagick(ours);
    ASSERT_EQ(decoded.width, kWidth);
    Bytes samples;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Grey samples come from the decoded file because the PNG holds the inverse of the ink in
        // the tile. Colour samples are taken straight from the tile, and for RGB the alpha is left
        // out.
        const std::uint32_t pixel = c.channels == 1 ? decoded.At(x, y) : colour.GetPixel(x, y);
        if (c.channels == 1) {
          samples.push_back(static_cast<std::uint8_t>(pixel));
          continue;
        }
        samples.push_back(static_cast<std::uint8_t>(pixel >> 16));
        samples.push_back(static_cast<std::uint8_t>(pixel >> 8));
        samples.push_back(static_cast<std::uint8_t>(pixel));
        if (c.channels == 4) samples.push_back(static_cast<std::uint8_t>(pixel >> 24));
      }
    }
    WriteWithLibpng(theirs, samples, kWidth, kHeight, c.colourType, c.channels);
    const Bytes expected = InflatedImageData(theirs);
    const Bytes got = InflatedImageData(ours);
    // One filter byte precedes each row, so RGB for example gives 96 * (609 + 1) = 58,560 bytes.
    // Equal sizes are asserted before the row loop because it uses one offset for both buffers.
    ASSERT_EQ(expected.size(), std::size_t(kHeight) * (kWidth * c.channels + 1));
    ASSERT_EQ(got.size(), expected.size());
    for (int y = 0; y < kHeight; ++y) {
      const auto row = expected.begin() + std::ptrdiff_t(y) * (kWidth * c.channels + 1);
      filters.insert(*row);
      // The compared span starts at the filter byte, so both the choice of filter and the filtered
      // bytes must agree. The compressed streams themselves may differ.
      ASSERT_TRUE(std::equal(row, row + kWidth * c.channels + 1, got.begin() + (row - expected.begin())))
          << "row " << y << ": filter " << int(got[row - expected.begin()]) << " against " << int(*row);
    }
  }
  // PNG defines five filter types: None, Sub, Up, Average and Paeth.
  EXPECT_EQ(filters.size(), 5u) << "not every filter was chosen somewhere";
}

// Each pixel is checked through the BMP reader, the TIFF reader and a foreign decoder. The last
// one settles the polarity, which our own writer and reader could both have reversed without a
// round trip showing it.
TEST_F(PictureExport, InkReturnsBitForBitThroughBmpAndTiff) {
  zenk::CImageTile1 ink;
  PaintInk(ink);
  const std::string bmp = dir.File("ink.bmp"), tiff = dir.File("ink.tif");
  ASSERT_TRUE(zenk::WriteBmp1(ink, test::Wide(bmp), 350, nullptr));
  ASSERT_TRUE(zenk::WriteTiff1(ink, 350, test::Wide(tiff), nullptr));
  zenk::CImage1 fromBmp, fromTiff;
  int dpi = 0, bpp = 0;
  ASSERT_TRUE(zenk::ReadBmpToImage1(fromBmp, test::Wide(bmp), dpi, nullptr));
  // The file stores 13780 pixels per metre, which is 350.01 dpi, so the reader must return to the
  // whole number.
  EXPECT_EQ(dpi, 350);
  // The three leading pointers are the colour, grey and one-bit destinations; a one-bit file needs
  // the third.
  ASSERT_TRUE(zenk::ReadTiffFile(nullptr, nullptr, &fromTiff, dpi, bpp, test::Wide(tiff), nullptr));
  EXPECT_EQ(dpi, 350);
  EXPECT_EQ(bpp, 1);
  const test::TDecoded seen = test::DecodeWithMagick(bmp);
  ASSERT_EQ(seen.width, 33);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 33; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      const int bit = ink.GetPixel(x, y);
      ASSERT_EQ(fromBmp.GetPixel(x, y), bit);
      ASSERT_EQ(fromTiff.GetPixel(x, y), bit);
      ASSERT_EQ(seen.At(x, y), bit ? 0xFF000000u : 0xFFFFFFFFu);  // ink is black on paper
    }
  }
}

TEST_F(PictureExport, GreyInkIsInvertedInBmpAndPngAndStoredAsIsInTiff) {
  zenk::CImageTile8 grey;
  PaintGrey(grey);
  zenk::CImageTile1 ink;
  PaintInk(ink);
  const std::string bmp = dir.File("g.bmp"), png = dir.File("g.png"), tiff = dir.File("g.tif"),
                    png1 = dir.File("i.png");
  ASSERT_TRUE(zenk::WriteBmp8(grey, test::Wide(bmp), 72, nullptr));
  ASSERT_TRUE(zenk::WritePngGray8(test::Wide(png), grey, nullptr));
  ASSERT_TRUE(zenk::WriteTiff8(grey, 72, test::Wide(tiff), nullptr));
  ASSERT_TRUE(zenk::WritePngGray1(test::Wide(png1), ink, nullptr));
  for (const auto& path : {bmp, png, tiff}) {
    SCOPED_TRACE(path);
    const test::TDecoded seen = test::DecodeWithMagick(path);
    ASSERT_EQ(seen.width, 9);
    for (int x = 0; x < 9; ++x) {
      // Foreign decoders see light, not ink: at x = 5 the ink is 155 and the grey must be 100.
      // This holds for TIFF too, because its WhiteIsZero tag makes the reader do the inversion.
      EXPECT_EQ(seen.At(x, 1) & 0xFF, 255u - x * 31) << x;
      EXPECT_EQ(seen.At(x, 0) & 0xFF, 255u);
    }
  }
  // The raw TIFF strip holds the ink itself (WhiteIsZero).
  const Bytes file = test::ReadFile(tiff);
  // The strip begins at byte 162 and holds 9 * 3 = 27 bytes without row padding. Row 1 starts 9
  // bytes in, and its third pixel is 2 * 31 = 62.
  ASSERT_EQ(file.size(), 162u + 27);
  EXPECT_EQ(file[162 + 9 + 2], 62);
  EXPECT_EQ(file[162], 0);
  int dpi = 0, bpp = 0;
  zenk::CImage8 back;
  ASSERT_TRUE(zenk::ReadBmpToImage8(back, test::Wide(bmp), dpi, nullptr));
  EXPECT_EQ(back.GetPixel(5, 1), 155);
  ASSERT_TRUE(zenk::ReadTiffFile(nullptr, &back, nullptr, dpi, bpp, test::Wide(tiff), nullptr));
  EXPECT_EQ(back.GetPixel(5, 1), 155);
  const test::TDecoded seen = test::DecodeWithMagick(png1);
  ASSERT_EQ(seen.width, 33);
  EXPECT_EQ(seen.At(32, 0), 0xFF000000u);
}

TEST_F(PictureExport, JpegIsOpaqueAndReadableByOthers) {
  zenk::CImage32 image(40, 24);
  for (int y = 0; y < 24; ++y) {
    // Both halves have the same colour and differ only in alpha. Blended on white, the left half's
    // red would be about 239 instead of 192, well outside the tolerance of 12 below, so the test
    // also proves that alpha is dropped and not composited.
    for (int x = 0; x < 40; ++x) image.SetPixel(x, y, (x < 20 ? 0x40u : 0xFFu) << 24 | 0x00C08040u);
  }
  const std::string path = dir.File("a.jpg");
  ASSERT_TRUE(zenk::SaveJpegFile(&image, test::Wide(path), 80));
  zenk::CImage32 back;
  ASSERT_TRUE(zenk::LoadJpegFile(back, test::Wide(path)));
  ASSERT_EQ(back.GetWidth(), 40);
  const test::TDecoded seen = test::DecodeWithMagick(path);
  ASSERT_EQ(seen.width, 40);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 40; ++x) {
      ASSERT_EQ(back.GetPixel(x, y) >> 24, 0xFFu);
      ASSERT_NEAR(static_cast<int>((back.GetPixel(x, y) >> 16) & 0xFF), 0xC0, 12);
      // Compared with another decoder's view of the same file, so the loss from compression
      // cancels out and a tolerance of 2 is enough.
      ASSERT_NEAR(static_cast<int>(back.GetPixel(x, y) & 0xFF), static_cast<int>(seen.At(x, y) & 0xFF), 2);
    }
  }
  EXPECT_FALSE(zenk::SaveJpegFile(nullptr, test::Wide(path), 80));
  // A JPEG stream starts with FF D8; these bytes do not, so decoding must fail.
  const Bytes garbage(100, 0x55);
  EXPECT_FALSE(zenk::DecodeJpegFromMemory(back, garbage.data(), 100));
}

// A header may claim any size up to the side limit; a Huffman-coded file too short to hold one bit for
// every 32 x 32 pixels cannot be that picture, and is refused before gigabytes are allocated for it.
TEST(JpegSize, AFileTooShortForTheSizeItClaimsIsRefused) {
  zenk::CImage32 image;
  image.Resize(16, 16);
  std::uint8_t* data = nullptr;
  std::int64_t size = 0;
  ASSERT_TRUE(zenk::EncodeJpegToMemory(image, 80, data, size));
  Bytes bytes(data, data + size);
  // The encoder hands over a buffer that the caller releases with free. The bytes are copied
  // first, since the loop below patches the header in place.
  std::free(data);
  zenk::CImage32 back;
  ASSERT_TRUE(zenk::DecodeJpegFromMemory(back, bytes.data(), size));
  // SOF0: marker, length (2), precision (1), height (2), width (2).
  std::size_t sof = 0;
  while (sof + 9 < bytes.size() && !(bytes[sof] == 0xFF && bytes[sof + 1] == 0xC0)) ++sof;
  // The marker must have been found with its size fields inside the data, because the loop writes
  // up to sof + 8.
  ASSERT_LT(sof + 9, bytes.size());
  // At one bit for every 32 x 32 pixels, 512 x 512 needs 256 bits, or 32 bytes, so the file still
  // opens although it was encoded from 16 x 16 pixels. 29778 x 20051 needs about 73,000 bytes and
  // would take 2.4 GB at four bytes a pixel.
  for (const auto& [w, h, opens] : {std::tuple{512, 512, true}, std::tuple{29778, 20051, false}}) {
    bytes[sof + 5] = static_cast<std::uint8_t>(h >> 8);
    bytes[sof + 6] = static_cast<std::uint8_t>(h & 0xFF);
    bytes[sof + 7] = static_cast<std::uint8_t>(w >> 8);
    bytes[sof + 8] = static_cast<std::uint8_t>(w & 0xFF);
    // The memory and the file entry points must give the same verdict, so both are tried with the
    // same bytes.
    EXPECT_EQ(zenk::DecodeJpegFromMemory(back, bytes.data(), size), opens) << w << " x " << h;
    test::TempDir dir;
    const std::string path = dir.File("claims.jpg");
    test::WriteFile(path, bytes);
    EXPECT_EQ(zenk::LoadJpegFile(back, test::Wide(path)), opens) << w << " x " << h;
  }
}

// Runs `write` in a child process whose files may not grow past `limit` bytes, as on a full disk.
bool WriteWithFileLimit(const std::function<bool()>& write, rlim_t limit) {
  // The limit is set in a child because it holds for a whole process; the test itself must still
  // write files of normal size.
  const pid_t child = ::fork();
  if (child == 0) {
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Once ignored, the
    // write fails with an error that the picture writer has to notice and report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit cap = {limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &cap);
    ::_exit(write() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Exit code 1 stands for true, the reverse of the shell's habit. _exit is used in the child so
  // that it does not run the exit handlers or flush the stream buffers it inherited from the test
  // program.
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

// For each writer: under a limit of 100 bytes it must return false, leave the old content and
// leave no second file; without the limit it must succeed and replace the content.
TEST_F(PictureExport, AFailedWriteGivesFalseAndLeavesTheOldFile) {
  zenk::CImageTile32 colour;
  colour.Resize(300, 300);
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 300; ++x)
      colour.SetPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(x * 7919 + y * 104729));
  }
  zenk::CImageTile8 grey;
  grey.Resize(300, 300);
  for (int y = 0; y < 300; ++y) grey.SetPixel(y, y, 200);
  zenk::CImageTile1 ink;
  ink.Resize(3000, 300);
  for (int y = 0; y < 300; ++y) ink.SetPixel(y * 9, y, 1);
  zenk::CImage32 picture(300, 300);
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 300; ++x)
      picture.SetPixel(x, y, 0xFF000000u | (static_cast<std::uint32_t>(x * y) * 40503u));
  }
  const std::string path = dir.File("old");
  const std::u16string wide = test::Wide(path);
  const struct {
    const char* name;
    std::function<bool()> write;
  } kCases[] = {
      {"bmp 24", [&] { return zenk::WriteBmp24(colour, wide, 72, nullptr); }},
      {"bmp 8", [&] { return zenk::WriteBmp8(grey, wide, 72, nullptr); }},
      {"bmp 1", [&] { return zenk::WriteBmp1(ink, wide, 72, nullptr); }},
      {"tiff 24", [&] { return zenk::WriteTiff24(colour, 72, wide, nullptr); }},
      {"tiff 8", [&] { return zenk::WriteTiff8(grey, 72, wide, nullptr); }},
      {"tiff 1", [&] { return zenk::WriteTiff1(ink, 72, wide, nullptr); }},
      {"png rgba", [&] { return zenk::WritePngRgba32(wide, colour, nullptr); }},
      {"png rgb", [&] { return zenk::WritePngRgb32(wide, colour, nullptr); }},
      {"png grey", [&] { return zenk::WritePngGray8(wide, grey, nullptr); }},
      {"png ink", [&] { return zenk::WritePngGray1(wide, ink, nullptr); }},
      {"jpeg", [&] { return zenk::SaveJpegFile(&picture, wide, 90); }},
  };
  const Bytes old = {'o', 'l', 'd'};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Restored for each case, since the successful write at the end of the previous one replaced
    // it.
    test::WriteFile(path, old);
    EXPECT_FALSE(WriteWithFileLimit(c.write, 100));
    EXPECT_EQ(test::ReadFile(path), old);
    // The directory may hold just the file named old; a writer that builds its output under
    // another name has to remove it on failure.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
        << "a temporary file stayed";
    EXPECT_TRUE(WriteWithFileLimit(c.write, RLIM_INFINITY));
    EXPECT_NE(test::ReadFile(path), old);
  }
  // A missing folder must be reported as a failure too.
  EXPECT_FALSE(zenk::WriteBmp24(colour, test::Wide(dir.File("no/such/folder.bmp")), 72, nullptr));
}

}  // namespace
