/*
 * Pins the storage rules of the tiled planes at 32, 8 and 1 bits per pixel: when a write creates a
 * tile, when a tile is given up, and what bounds and sizes are reported. Most tests drive a small
 * plane through single pixel, row, fill or cursor writes and then count its tiles, since a wrong
 * pixel and a needless tile are separate failures. Tiles are 128 pixels square, and a missing one
 * reads as zeros.
 */
#include "core/raster/tile/tile_plane.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zenk {
namespace {

TEST(TilePlane, GeometryOfAllThreeDepths) {
  CImageTile32 p32;
  CImageTile8 p8;
  CImageTile1 p1;
  ASSERT_TRUE(p32.Resize(300, 200));
  ASSERT_TRUE(p8.Resize(300, 200));
  ASSERT_TRUE(p1.Resize(300, 200));
  EXPECT_EQ(p32.GetTilesX(), 3);
  EXPECT_EQ(p32.GetTilesY(), 2);
  // Rows are padded to whole tiles: 3 x 128 = 384 pixels, hence 1536, 384 or 48 bytes by depth,
  // not 300 pixels' worth.
  EXPECT_EQ(p32.GetRowBytes(), 1536);
  EXPECT_EQ(p8.GetRowBytes(), 384);
  EXPECT_EQ(p1.GetRowBytes(), 48);
  EXPECT_EQ(CImageTile32::GetBytesPerTile(), 65536);
  EXPECT_EQ(CImageTile8::GetBytesPerTile(), 16384);
  EXPECT_EQ(CImageTile1::GetBytesPerTile(), 2048);
}

TEST(TilePlane, WritesCreateTilesOnlyForNonZeroValues) {
  CImageTile8 plane;
  ASSERT_TRUE(plane.Resize(300, 200));
  plane.SetPixel(10, 10, 0);
  EXPECT_EQ(plane.CountTiles(), 0);
  // A write outside the plane is ignored, even with a non-zero value.
  plane.SetPixel(-1, 0, 5);
  EXPECT_EQ(plane.CountTiles(), 0);
  plane.SetPixel(10, 10, 5);
  EXPECT_TRUE(plane.TileExists(0, 0));
  EXPECT_EQ(plane.GetPixel(10, 10), 5);

  std::uint8_t* row = plane.ReadRow(128, 3, 100);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(plane.WriteRow(128, 3, 100));  // zeros over a missing tile store nothing
  EXPECT_EQ(plane.CountTiles(), 1);
  // The row buffer is indexed by plane column, not from the start of the range: 150 lies within
  // 128 to 227 and belongs to tile (1, 0).
  row[150] = 9;
  EXPECT_TRUE(plane.WriteRow(128, 3, 100));
  EXPECT_TRUE(plane.TileExists(1, 0));

  CImageTile1 bits;
  ASSERT_TRUE(bits.Resize(100, 100));
  bits.SetPixel(3, 3, 2);  // creates the tile, stores bit 0
  EXPECT_EQ(bits.CountTiles(), 1);
  EXPECT_EQ(bits.GetPixel(3, 3), 0);
}

TEST(TilePlane, BoundsOfTilesAndPaintedPixels) {
  CImageTile8 plane;
  ASSERT_TRUE(plane.Resize(400, 300));
  EXPECT_TRUE(plane.GetUsedBounds().IsEmpty());
  plane.GetTileCreate(1, 0);
  // Used bounds go by tiles, painted or not, and come out one column and one row larger than the
  // 128 x 128 tile.
  EXPECT_EQ(plane.GetUsedBounds(), NRECT(128, 0, 129, 129));
  EXPECT_TRUE(plane.GetPaintedBounds().IsEmpty());
  plane.SetPixel(130, 5, 1);
  EXPECT_EQ(plane.GetPaintedBounds(), NRECT(130, 5, 1, 1));

  CImageTile32 colour;
  ASSERT_TRUE(colour.Resize(200, 200));
  colour.FillRect(0, 0, 128, 128, 0x00FF0000);  // transparent red counts as painted, not as content
  EXPECT_EQ(colour.GetPaintedBounds(), NRECT(0, 0, 128, 128));
  // Freeing goes by content, so the colour stored under zero alpha is lost with its tile.
  EXPECT_TRUE(colour.FreeEmptyTiles());
  EXPECT_EQ(colour.CountTiles(), 0);
}

TEST(TilePlane, HugeNearlyEmptyPlaneCostsOneTile) {
  CImageTile32 plane;
  // That makes 256 x 256 tiles of 65536 bytes, 4 GiB if all were held.
  ASSERT_TRUE(plane.Resize(32760, 32760));
  plane.SetPixel(30000, 31000, 0xFF0000FF);
  EXPECT_EQ(plane.CountTiles(), 1);
  EXPECT_EQ(plane.GetPaintedBounds(), NRECT(30000, 31000, 1, 1));
  // Writing zero clears the pixel; giving up the tile is left to FreeEmptyTiles.
  plane.SetPixel(30000, 31000, 0);
  EXPECT_TRUE(plane.FreeEmptyTiles());
  EXPECT_EQ(plane.CountTiles(), 0);
}

TEST(TilePlane, ResizeToTheSameSizeEmptiesAndFailedResizeLeavesNothing) {
  CImageTile8 plane;
  ASSERT_TRUE(plane.Resize(300, 300));
  // Unlike SetPixel, a fill with zero does create tiles, here all 3 x 3.
  plane.FillAll(0);
  EXPECT_EQ(plane.CountTiles(), 9);
  EXPECT_TRUE(plane.FreeEmptyTiles());
  plane.SetPixel(1, 1, 1);
  EXPECT_TRUE(plane.Resize(300, 300));
  EXPECT_EQ(plane.CountTiles(), 0);

  EXPECT_FALSE(plane.Resize(-5, 10));
  EXPECT_EQ(plane.GetWidth(), 0);
  EXPECT_EQ(plane.GetHeight(), 0);
  EXPECT_FALSE(plane.Resize(-5, 10));  // a retry does not mistake the broken plane for "same size"
  plane.SetPixel(0, 0, 1);
  // A plane of size 0 x 0 has no row to hand out, so callers must check for null.
  EXPECT_EQ(plane.ReadRow(0, 0, 10), nullptr);
  EXPECT_TRUE(plane.Resize(10, 10));
}

TEST(TilePlane, CopyFromKeepsExactlyTheSourceTiles) {
  CImageTile32 a;
  ASSERT_TRUE(a.Resize(400, 300));
  a.SetPixel(5, 5, 0xFF112233);
  // 300 / 128 = 2 and 200 / 128 = 1, so this pixel sits in tile (2, 1).
  a.SetPixel(300, 200, 0x80445566);
  CImageTile32 b;
  ASSERT_TRUE(b.CopyFrom(a));
  EXPECT_EQ(b.CountTiles(), 2);
  EXPECT_TRUE(b.TileExists(0, 0));
  EXPECT_TRUE(b.TileExists(2, 1));
  EXPECT_EQ(b.GetPixel(300, 200), 0x80445566u);
}

TEST(TilePlane, FreeEmptyTilesInRectVisitsOneMoreColumnAndRow) {
  CImageTile8 plane;
  ASSERT_TRUE(plane.Resize(512, 512));
  plane.FillAll(0);
  // The far edge, 128 / 128 = 1, is itself visited, so tiles 0 and 1 go in both directions: four
  // of the sixteen.
  EXPECT_TRUE(plane.FreeEmptyTilesInRect(0, 0, 128, 128));
  EXPECT_EQ(plane.CountTiles(), 16 - 4);
  plane.FillAll(0);
  EXPECT_TRUE(plane.FreeEmptyTilesInRect(NRECT()));  // an empty rectangle still visits tile (0, 0)
  EXPECT_FALSE(plane.TileExists(0, 0));
  EXPECT_TRUE(plane.TileExists(2, 0));
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

TEST(TilePlane, SerialWritesFollowTheCreationRule) {
  CImageTile8 plane;
  ASSERT_TRUE(plane.Resize(400, 10));
  // Cursors must be allocated before one is fetched; slot 0 is the only one here.
  plane.AllocWriteCursors(1);
  TWriteCursor* cursor = plane.GetWriteCursor(0);
  ASSERT_NE(cursor, nullptr);
  for (int x = 0; x < 200; ++x) plane.SetPixelSerial(*cursor, x, 3, 0);
  EXPECT_EQ(plane.CountTiles(), 0);
  // The run crosses column 128 with the same cursor, so it must move on from tile 0 to tile 1.
  for (int x = 120; x < 140; ++x) plane.SetPixelSerial(*cursor, x, 3, static_cast<std::uint8_t>(x));
  EXPECT_EQ(plane.CountTiles(), 2);
  EXPECT_EQ(plane.GetPixel(139, 3), 139);
  plane.SetPixelSerial(*cursor, -1, 3, 5);
  // Column 400 is past the plane but inside the span of tile column 3 (384 to 511), so the limit
  // is the plane's width, not the tile's.
  plane.SetPixelSerial(*cursor, 400, 3, 5);
  EXPECT_EQ(plane.CountTiles(), 2);

  CImageTile1 bits;
  ASSERT_TRUE(bits.Resize(200, 10));
  bits.AllocWriteCursors(1);
  for (int x = 0; x < 200; x += 3) bits.SetPixelSerial(*bits.GetWriteCursor(0), x, 9, 1);
  EXPECT_EQ(bits.GetPixel(198, 9), 1);
  // Columns 198 and 199 share a byte, so this shows that the write left the neighbouring bit
  // alone.
  EXPECT_EQ(bits.GetPixel(199, 9), 0);
}

TEST(TilePlane, AssignImageAndBlitBetweenPlanes) {
  CImage1 art(300, 5);
  art.Fill(0);
  art.SetPixel(299, 4, 1);
  CImageTile1 plane;
  // The plane was never resized; assigning the image is enough to make it usable.
  ASSERT_TRUE(plane.AssignImage(art));
  EXPECT_EQ(plane.CountTiles(), 1);
  EXPECT_EQ(plane.GetPixel(299, 4), 1);

  CImageTile1 copy;
  ASSERT_TRUE(copy.Resize(300, 300));
  // The target is sized first. Row 4 lands on row 104, still in the top row of tiles, and the
  // source's gaps create nothing.
  ASSERT_TRUE(copy.CopyPlane(0, 100, plane));
  EXPECT_EQ(copy.GetPixel(299, 104), 1);
  EXPECT_EQ(copy.CountTiles(), 1);
}

}  // namespace
}  // namespace zenk
