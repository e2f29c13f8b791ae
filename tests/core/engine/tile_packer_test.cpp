#include "core/engine/undo/tile_packer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zenk {
namespace {

// Reads the little-endian words of a stream, as a reader of the layout would.
std::vector<std::uint32_t> Words(const std::vector<std::uint8_t>& stream) {
  std::vector<std::uint32_t> words(stream.size() / 4);
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] = stream[4 * i] | stream[4 * i + 1] << 8 | stream[4 * i + 2] << 16 |
               static_cast<std::uint32_t>(stream[4 * i + 3]) << 24;
  }
  return words;
}

TEST(TilePacker, WritesOneRecordPerTileRowByRow) {
  CImageTile32 plane;
  plane.Resize(300, 300);
  plane.SetPixel(5, 5, 0xFF102030u);              // tile (0,0): not uniform
  plane.FillRect(128, 0, 128, 128, 0xFF00FF00u);  // tile (1,0): uniform
  CTilePacker32 packer(TilePackMode::Raw);
  const NRECT area(100, 100, 60, 60);
  packer.Pack32(plane, &area);
  const auto w = Words(packer.GetStream());
  ASSERT_EQ(w[0], 4u);
  // (0,0) raw tile: tx, ty, code 0, length 65536, payload.
  EXPECT_EQ(w[1], 0u);
  EXPECT_EQ(w[2], 0u);
  EXPECT_EQ(w[3], 0u);
  EXPECT_EQ(w[4], 65536u);
  std::size_t at = 5 + 65536 / 4;
  // (1,0) uniform: code 255 and the pixel word.
  EXPECT_EQ(w[at], 1u);
  EXPECT_EQ(w[at + 1], 0u);
  EXPECT_EQ(w[at + 2], 255u);
  EXPECT_EQ(w[at + 3], 0xFF00FF00u);
  at += 4;
  // (0,1) and (1,1): no tile, three words each.
  EXPECT_EQ((std::vector<std::uint32_t>(w.begin() + at, w.end())),
            (std::vector<std::uint32_t>{0, 1, 128, 1, 1, 128}));
}

TEST(TilePacker, UniformOneBitTileOfInkIsValueOne) {
  CImageTile1 plane;
  plane.Resize(128, 128);
  plane.FillAll(1);
  CTilePacker1 packer;
  packer.Pack1(plane);
  const auto& s = packer.GetStream();
  ASSERT_EQ(s.size(), 20u);  // count, tx, ty, code, value byte + 3 padding
  EXPECT_EQ(Words(s)[3], 255u);
  EXPECT_EQ(s[16], 1);
  EXPECT_EQ(s[17] | s[18] | s[19], 0);
}

TEST(TilePacker, EmptyAreaWritesOnlyACountAndChangesNothing) {
  CImageTile8 plane;
  plane.Resize(200, 200);
  plane.SetPixel(3, 3, 9);
  CTilePacker8 packer;
  const NRECT none;
  packer.Pack8(plane, &none);
  EXPECT_EQ(Words(packer.GetStream()), std::vector<std::uint32_t>{0});
  CImageTile8 target;
  target.CopyFrom(plane);
  packer.Unpack8(target);
  EXPECT_EQ(target.GetPixel(3, 3), 9);
}

TEST(TilePacker, RoundTripRestoresExactlyThePackedTiles) {
  CImageTile32 plane;
  plane.Resize(400, 300);
  for (std::int32_t y = 0; y < 300; y += 3) {
    for (std::int32_t x = 0; x < 250; x += 7) plane.SetPixel(x, y, 0x80000000u | (x * 2654435761u >> 8));
  }
  plane.GetTileCreate(2, 2);  // an allocated tile of zeros
  CTilePacker32 packer;
  packer.Pack32(plane);
  // The target differs everywhere: other pixels, a tile the source lacks, a zero tile missing.
  CImageTile32 target;
  target.Resize(400, 300);
  target.FillAll(0x12345678u);
  target.FreeTile(2, 2);
  packer.Unpack32(target);
  for (std::int32_t y = 0; y < 300; ++y) {
    for (std::int32_t x = 0; x < 400; ++x)
      ASSERT_EQ(target.GetPixel(x, y), plane.GetPixel(x, y)) << x << "," << y;
  }
  EXPECT_NE(target.GetTile(2, 2), nullptr);  // a zero tile comes back allocated
  EXPECT_EQ(target.GetTile(3, 0), nullptr);  // a missing tile frees what the target held
}

TEST(TilePacker, UnpackIntoALargerPlaneLeavesTheOtherTiles) {
  CImageTile8 plane;
  plane.Resize(128, 128);
  plane.SetPixel(1, 1, 200);
  CTilePacker8 packer;
  packer.Pack8(plane);
  CImageTile8 grown;
  grown.Resize(512, 512);
  grown.SetPixel(300, 300, 7);
  packer.Unpack8(grown);
  EXPECT_EQ(grown.GetPixel(1, 1), 200);
  EXPECT_EQ(grown.GetPixel(300, 300), 7);
}

TEST(TilePacker, CompressedStreamIsSmallAndCountsItsAllocation) {
  CImageTile8 plane;
  plane.Resize(1024, 1024);
  for (std::int32_t y = 0; y < 1024; ++y) plane.SetPixel(y, y, 255);
  CTilePacker8 packer;
  packer.Pack8(plane);
  EXPECT_LT(packer.GetMemorySize(), 8 * 16384 / 4);  // eight diagonal tiles, well compressed
  EXPECT_GE(packer.GetMemorySize(), static_cast<std::int64_t>(packer.GetStream().size()));
}

TEST(TilePacker, NeverPackedUnpacksNothing) {
  CImageTile1 plane;
  plane.Resize(64, 64);
  plane.SetPixel(1, 2, 1);
  CTilePacker1 packer;
  packer.Unpack1(plane);
  EXPECT_EQ(plane.GetPixel(1, 2), 1);
}

}  // namespace
}  // namespace zenk
