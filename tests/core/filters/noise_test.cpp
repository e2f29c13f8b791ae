/*
 * Checks the noise filters for grey, colour and line-art planes, mostly through ranges and counts
 * rather than exact values. SetNoiseSeed fixes the sequence before a filter runs, so a test calls
 * it first to be repeatable; only the first test compares with RandomSource's own numbers. For
 * grey and colour the amount added is Next() % a - h, where a is the strength and h half of it
 * rounded down, and several expectations follow from that range.
 */
#include "core/filters/noise.h"

#include <gtest/gtest.h>

#include <set>

#include "core/filters/plane_fixture.h"
#include "core/raster/geom/random.h"

namespace zenk {
namespace {

using test::Argb;
using test::FillRect;
using test::WholePlane;

TEST(Noise, DrawsInPixelOrderFromTheStoredSeed) {
  SetNoiseSeed(1234);
  CImageTile32 colour;
  colour.Resize(2, 1);
  colour.SetPixel(0, 0, Argb(255, 100, 100, 100));
  colour.SetPixel(1, 0, Argb(255, 100, 100, 100));
  FilterNoise32(WholePlane(colour), colour, 64.0, NoiseMode::Rgb);

  // The generator's own sequence, drawn R, G, B for each pixel: a = 64, h = 32.
  RandomSource::Seed(1234);
  for (std::int32_t x = 0; x < 2; ++x) {
    // Separate statements fix the order of the draws; inside one argument list it would be
    // unspecified. Values stay within 68..131, so no clamping is involved.
    const int r = 100 + RandomSource::Next() % 64 - 32;
    const int g = 100 + RandomSource::Next() % 64 - 32;
    const int b = 100 + RandomSource::Next() % 64 - 32;
    EXPECT_EQ(colour.GetPixel(x, 0), Argb(255, r, g, b)) << x;
  }
}

TEST(Noise, StrengthOneLeavesGreyAndColourAlone) {
  SetNoiseSeed(7);
  CImageTile8 grey;
  grey.Resize(64, 64);
  FillRect(grey, 0, 0, 64, 64, 90);
  // a = 1 and h = 0 give Next() % 1 - 0 = 0 for every pixel.
  FilterNoise8(WholePlane(grey), grey, 1.0);
  CImageTile32 colour;
  colour.Resize(64, 64);
  FillRect(colour, 0, 0, 64, 64, Argb(255, 1, 2, 3));
  FilterNoise32(WholePlane(colour), colour, 1.0, NoiseMode::Grey);
  for (std::int32_t i = 0; i < 64; ++i) {
    EXPECT_EQ(grey.GetPixel(i, i), 90);
    EXPECT_EQ(colour.GetPixel(i, 63 - i), Argb(255, 1, 2, 3));
  }
}

TEST(Noise, StrengthTwoOnlyDarkens) {
  SetNoiseSeed(99);
  CImageTile8 grey;
  grey.Resize(64, 64);
  FillRect(grey, 0, 0, 64, 64, 100);
  FilterNoise8(WholePlane(grey), grey, 2.0);
  std::set<int> seen;
  for (std::int32_t y = 0; y < 64; ++y) {
    for (std::int32_t x = 0; x < 64; ++x) seen.insert(grey.GetPixel(x, y));
  }
  // a = 2 and h = 1 leave only -1 and 0 to add.
  EXPECT_EQ(seen, (std::set<int>{99, 100}));
}

TEST(Noise, EmptyGreyPlanesFillWhileEmptyColourPlanesStayEmpty) {
  SetNoiseSeed(5);
  CImageTile8 grey;
  grey.Resize(300, 200);
  FilterNoise8(WholePlane(grey), grey, 10.0);
  std::set<int> seen;
  for (std::int32_t y = 0; y < 200; y += 3) {
    for (std::int32_t x = 0; x < 300; x += 3) seen.insert(grey.GetPixel(x, y));
  }
  // -5 .. 4, the negative ones clamped to 0.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));

  CImageTile32 colour;
  colour.Resize(300, 200);
  colour.SetPixel(10, 10, Argb(0, 50, 50, 50));
  FilterNoise32(WholePlane(colour), colour, 200.0, NoiseMode::Rgb);
  // Alpha 0 shields a pixel from the noise, and the empty tiles are not allocated for it.
  EXPECT_EQ(colour.GetPixel(10, 10), Argb(0, 50, 50, 50));
  EXPECT_EQ(colour.CountTiles(), 1);
}

TEST(Noise, TheSameSeedRepeatsAndANewSeedChanges) {
  // Each run reseeds and starts from a fresh plane, so the seed is the only thing that differs.
  auto run = [](std::uint32_t seed) {
    SetNoiseSeed(seed);
    CImageTile8 grey;
    grey.Resize(32, 32);
    FillRect(grey, 0, 0, 32, 32, 128);
    FilterNoise8(WholePlane(grey), grey, 100.0);
    std::vector<int> values;
    for (std::int32_t i = 0; i < 32 * 32; ++i) values.push_back(grey.GetPixel(i % 32, i / 32));
    return values;
  };
  EXPECT_EQ(run(42), run(42));
  EXPECT_NE(run(42), run(43));
}

TEST(Noise, FullStrengthFlipsAboutHalfOfALineArtPlane) {
  SetNoiseSeed(2024);
  CImageTile1 bits;
  bits.Resize(256, 256);
  FilterNoise1(WholePlane(bits), bits, 512.0);
  std::int32_t set = 0;
  for (std::int32_t y = 0; y < 256; ++y) {
    for (std::int32_t x = 0; x < 256; ++x) set += bits.GetPixel(x, y);
  }
  // Half of 65536 pixels is 32768. For independent even flips the standard deviation is 128, so
  // 1000 leaves wide room.
  EXPECT_NEAR(set, 32768, 1000);
}

TEST(Noise, LineArtChangesOnlyWhereTheMaskReachesHalf) {
  SetNoiseSeed(11);
  CImageTile1 bits;
  bits.Resize(128, 128);
  CImageTile8 mask;
  mask.Resize(128, 128);
  FillRect(mask, 0, 0, 64, 128, 128);
  FillRect(mask, 64, 0, 64, 128, 127);
  TFilterParam param = WholePlane(bits);
  param.mask = &mask;
  FilterNoise1(param, bits, 128.0);
  std::int32_t left = 0, right = 0;
  for (std::int32_t y = 0; y < 128; ++y) {
    for (std::int32_t x = 0; x < 128; ++x) (x < 64 ? left : right) += bits.GetPixel(x, y);
  }
  // The left half has 8192 pixels under mask 128, just at the threshold; 127 on the right must
  // block them all.
  EXPECT_GT(left, 1000);
  EXPECT_EQ(right, 0);
}

}  // namespace
}  // namespace zenk
