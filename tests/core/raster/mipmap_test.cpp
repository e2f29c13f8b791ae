#include "core/raster/tile/mipmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <type_traits>

namespace zenk {
namespace {

// Stroke-like content: a few diagonal bands of varying colour and alpha across several tiles.
void PaintStrokes(CImageTile32& plane, std::uint32_t seed) {
  std::mt19937 rng(seed);
  for (int s = 0; s < 6; ++s) {
    const int x0 = static_cast<int>(rng() % plane.GetWidth());
    const int y0 = static_cast<int>(rng() % plane.GetHeight());
    const std::uint32_t colour = rng() | 0x20000000u;
    for (int t = 0; t < 300; ++t) {
      for (int w = 0; w < 9; ++w)
        plane.SetPixel(x0 + t + w, y0 + t / 2, colour ^ static_cast<std::uint32_t>(t));
    }
  }
}

template <class Plane>
void ExpectSamePlanes(const Plane& a, const Plane& b) {
  ASSERT_EQ(a.GetWidth(), b.GetWidth());
  ASSERT_EQ(a.GetHeight(), b.GetHeight());
  for (int y = 0; y < a.GetHeight(); ++y) {
    for (int x = 0; x < a.GetWidth(); ++x) ASSERT_EQ(a.GetPixel(x, y), b.GetPixel(x, y)) << x << "," << y;
  }
}

TEST(Mipmap, LevelSizesAreTruncated) {
  CImageTile32 source;
  ASSERT_TRUE(source.Resize(200, 100));
  CMangaMipmap32 chain;
  chain.SetSource(&source);
  const int want[7][2] = {{100, 50}, {50, 25}, {25, 12}, {12, 6}, {6, 3}, {3, 1}, {1, 1}};
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(chain.GetLevel(k)->GetWidth(), want[k - 1][0]) << k;
    EXPECT_EQ(chain.GetLevel(k)->GetHeight(), want[k - 1][1]) << k;
  }
  EXPECT_EQ(chain.GetLevel(0), &source);
  EXPECT_EQ(chain.GetLevel(8), nullptr);
  CMangaMipmap1 lineArt;
  CImageTile1 bits;
  ASSERT_TRUE(bits.Resize(64, 64));
  lineArt.SetSource(&bits);
  EXPECT_EQ(lineArt.GetLevel(0), nullptr);
}

TEST(Mipmap, OnePixelAmongThreeClear) {
  CImageTile32 source;
  ASSERT_TRUE(source.Resize(256, 256));
  source.SetPixel(0, 0, 0xFFFF0000);
  CMangaMipmap32 chain;
  chain.SetSource(&source);
  chain.BuildAll();
  EXPECT_EQ(chain.GetLevel(1)->GetPixel(0, 0), 0x3FFF0000u);
  EXPECT_EQ(chain.GetLevel(2)->GetPixel(0, 0), 0x0FFF0000u);
}

TEST(Mipmap, LineArtCoverageSteps) {
  CImageTile1 bits;
  ASSERT_TRUE(bits.Resize(256, 256));
  // Blocks at x = 0, 2, 4, 6, 8 with 0..4 ink pixels.
  const int ink[5][4][2] = {
      {}, {{2, 0}}, {{4, 0}, {5, 0}}, {{6, 0}, {7, 0}, {6, 1}}, {{8, 0}, {9, 0}, {8, 1}, {9, 1}}};
  const int count[5] = {0, 1, 2, 3, 4};
  for (int b = 0; b < 5; ++b) {
    for (int i = 0; i < count[b]; ++i) bits.SetPixel(ink[b][i][0], ink[b][i][1], 1);
  }
  CMangaMipmap1 chain;
  chain.SetSource(&bits);
  chain.BuildAll();
  const int want[5] = {0, 64, 128, 192, 255};
  for (int b = 0; b < 5; ++b) EXPECT_EQ(chain.GetLevel(1)->GetPixel(b, 0), want[b]) << b;

  CMangaMipmap1 generic;
  generic.SetSource(&bits);
  generic.BuildAllLevels();
  for (int k = 1; k <= 7; ++k) ExpectSamePlanes(*generic.GetLevel(k), *chain.GetLevel(k));
}

TEST(Mipmap, FullBuildsAgree) {
  // Large enough that the first levels are built by the workers.
  CImageTile32 source;
  ASSERT_TRUE(source.Resize(2000, 1500));
  PaintStrokes(source, 1);
  CMangaMipmap32 byTiles, byLevels;
  byTiles.SetSource(&source);
  byLevels.SetSource(&source);
  byTiles.BuildAll();
  byLevels.BuildLevels();
  for (int k = 1; k <= 7; ++k) ExpectSamePlanes(*byTiles.GetLevel(k), *byLevels.GetLevel(k));
}

TEST(Mipmap, PartialRebuildsAfterAStrokeEqualAFullBuild) {
  for (bool exact : {true, false}) {
    SCOPED_TRACE(exact ? "BuildPart" : "UpdateRect");
    CImageTile32 source;
    ASSERT_TRUE(source.Resize(1000, 800));
    PaintStrokes(source, 2);
    CMangaMipmap32 chain;
    chain.SetSource(&source);
    chain.BuildAll();
    // A thin stroke on a tile edge, narrower than the reduction of the deeper levels.
    const NRECT stroke(256, 100, 1, 500);
    for (int y = stroke.y; y < stroke.y + stroke.h; ++y) source.SetPixel(stroke.x, y, 0xFF0000FF);
    if (exact) {
      ASSERT_TRUE(chain.BuildPart(stroke.x, stroke.y, stroke.w, stroke.h));
    } else {
      chain.UpdateRect(stroke.x, stroke.y, stroke.w, stroke.h);
    }
    CMangaMipmap32 full;
    full.SetSource(&source);
    full.BuildAll();
    for (int k = 1; k <= 7; ++k) {
      SCOPED_TRACE(k);
      ExpectSamePlanes(*chain.GetLevel(k), *full.GetLevel(k));
    }
  }
}

TEST(Mipmap, LevelChoice) {
  struct Case {
    double scale;
    int level;
    double levelScale, residual;
  };
  const Case cases[] = {{1.0, 0, 1.0, 1.0},
                        {0.5, 1, 0.5, 1.0},
                        {0.3, 1, 0.5, 0.6},
                        {0.2, 2, 0.25, 0.8},
                        {0.01, 6, 1.0 / 64, 0.64}};
  for (const auto& c : cases) {
    double levelScale = 0, residual = 0;
    EXPECT_EQ(SelectMipmapLevel(c.scale, levelScale, residual), c.level) << c.scale;
    EXPECT_DOUBLE_EQ(levelScale, c.levelScale);
    EXPECT_NEAR(residual, c.residual, 1e-12);
  }
  double levelScale = 1.0, residual = 1.0;
  EXPECT_EQ(SelectMipmapLevel(1.0 / 128, levelScale, residual), -1);
  EXPECT_EQ(levelScale, 1.0);

  CImageTile8 big;
  ASSERT_TRUE(big.Resize(5000, 5000));
  CMangaMipmap8 chain;
  chain.SetSource(&big);
  EXPECT_EQ(chain.FindLevelForSize(768, 768), 2);
  CImageTile8 small;
  ASSERT_TRUE(small.Resize(1000, 1000));
  chain.SetSource(&small);
  EXPECT_EQ(chain.FindLevelForSize(768, 768), 0);
}

TEST(Mipmap, FreedSourceTileFreesLevelsOnlyOnAFullBuild) {
  CImageTile8 source;
  ASSERT_TRUE(source.Resize(512, 512));
  source.SetPixel(10, 10, 200);
  CMangaMipmap8 chain;
  chain.SetSource(&source);
  chain.BuildAll();
  EXPECT_EQ(chain.GetLevel(1)->CountTiles(), 1);
  source.FreeTile(0, 0);
  chain.UpdateRect(0, 0, 128, 128);
  EXPECT_EQ(chain.GetLevel(1)->CountTiles(), 1);
  EXPECT_EQ(chain.GetLevel(1)->GetPixel(5, 5), 0);
  chain.BuildAll();
  EXPECT_EQ(chain.GetLevel(1)->CountTiles(), 0);
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

template <class Chain, class Plane>
void ExpectPartialEqualsFull(Plane& source, const NRECT& change, std::uint8_t value) {
  Chain chain;
  chain.SetSource(&source);
  chain.BuildAll();
  for (int y = change.y; y < change.y + change.h; ++y) {
    for (int x = change.x; x < change.x + change.w; ++x) source.SetPixel(x, y, value);
  }
  ASSERT_TRUE(chain.BuildPart(change.x, change.y, change.w, change.h));
  Chain full;
  full.SetSource(&source);
  full.BuildAll();
  for (int k = 1; k <= 7; ++k) {
    SCOPED_TRACE(k);
    ExpectSamePlanes(*chain.GetLevel(k), *full.GetLevel(k));
  }
}

TEST(Mipmap, GreyAndLineArtPartialBuildsEqualAFullBuild) {
  CImageTile8 grey;
  ASSERT_TRUE(grey.Resize(700, 500));
  for (int y = 0; y < 500; y += 3) {
    for (int x = (y * 5) % 7; x < 700; x += 11) grey.SetPixel(x, y, static_cast<std::uint8_t>(x ^ y));
  }
  // A small change goes pixel by pixel, a large one tile by tile.
  ExpectPartialEqualsFull<CMangaMipmap8>(grey, NRECT(129, 61, 3, 40), 250);
  ExpectPartialEqualsFull<CMangaMipmap8>(grey, NRECT(100, 90, 300, 200), 0);

  CImageTile1 bits;
  ASSERT_TRUE(bits.Resize(700, 500));
  for (int y = 0; y < 500; ++y) {
    for (int x = (y * 3) % 5; x < 700; x += 4) bits.SetPixel(x, y, 1);
  }
  ExpectPartialEqualsFull<CMangaMipmap1>(bits, NRECT(255, 10, 2, 30), 0);
  ExpectPartialEqualsFull<CMangaMipmap1>(bits, NRECT(0, 0, 400, 300), 1);
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

// The pixels of one 128 x 128 tile of two planes, the parts of it inside the planes.
template <class Plane>
void ExpectSameTile(const Plane& a, const Plane& b, int col, int row) {
  for (int y = row * 128; y < std::min(a.GetHeight(), row * 128 + 128); ++y) {
    for (int x = col * 128; x < std::min(a.GetWidth(), col * 128 + 128); ++x)
      ASSERT_EQ(a.GetPixel(x, y), b.GetPixel(x, y)) << x << "," << y;
  }
}

// A chain that makes its levels on demand against one that keeps them all: through a full build, a
// read of part of the first level, a change rebuilt exactly and one rebuilt by whole tiles while the
// rest waits, the upper levels once they are read, and the full builds after, every level holds the
// same pixels where it is made, and the waiting chain holds the bytes of what it made and no more.
template <class Chain, class Plane, class Paint>
void ExpectOnDemandEqualsKept(Plane& source, bool byLevels, Paint paint) {
  Chain kept, lazy;
  kept.SetSource(&source);
  lazy.SetSource(&source);
  lazy.SetFirstLevelOnDemand(true);
  const auto build = [&](Chain& chain) {
    if (byLevels) {
      if constexpr (std::is_same_v<Chain, CMangaMipmap1>) {
        chain.BuildAllLevels();
      } else {
        chain.BuildLevels();
      }
    } else {
      chain.BuildAll();
    }
  };
  const auto levelsAgree = [&](int from) {
    for (int k = from; k <= 7; ++k) {
      SCOPED_TRACE(k);
      ExpectSamePlanes(*lazy.GetLevel(k), *kept.GetLevel(k));
    }
  };
  const auto firstBytes = [&] { return lazy.GetLevelPart(1, NRECT())->GetTileBytes(); };
  const std::int64_t tileBytes = std::remove_pointer_t<decltype(kept.GetLevel(1))>::GetBytesPerTile();
  build(kept);
  build(lazy);
  ASSERT_TRUE(lazy.IsFirstLevelPending());
  ASSERT_TRUE(lazy.AreUpperLevelsPending());
  EXPECT_EQ(lazy.GetLevelBytes(), kept.GetLevel(2)->GetTileBytes());
  ExpectSamePlanes(*lazy.GetLevel(2), *kept.GetLevel(2));
  // A reader of the first level's top-left corner has its tile made, and only that one.
  const auto* first = lazy.GetLevelPart(1, NRECT(10, 10, 100, 50));
  EXPECT_TRUE(lazy.IsFirstLevelPending());
  EXPECT_LE(firstBytes(), tileBytes);
  ExpectSameTile(*first, *kept.GetLevel(1), 0, 0);
  // A dab across a tile corner, rebuilt exactly; a band over two tiles, rebuilt by whole tiles; the
  // made tile follows both, the waiting ones stay missing.
  paint(250, 120, 12, 20);
  ASSERT_TRUE(kept.BuildPart(250, 120, 12, 20));
  ASSERT_TRUE(lazy.BuildPart(250, 120, 12, 20));
  paint(30, 0, 400, 9);
  kept.UpdateRect(30, 0, 400, 9);
  lazy.UpdateRect(30, 0, 400, 9);
  ASSERT_TRUE(lazy.IsFirstLevelPending());
  ASSERT_TRUE(lazy.AreUpperLevelsPending());
  EXPECT_LE(firstBytes(), tileBytes);
  ExpectSameTile(*lazy.GetLevelPart(1, NRECT(0, 0, 1, 1)), *kept.GetLevel(1), 0, 0);
  ExpectSamePlanes(*lazy.GetLevel(2), *kept.GetLevel(2));
  // The upper levels are made whole from the second when one of them is read.
  levelsAgree(3);
  EXPECT_FALSE(lazy.AreUpperLevelsPending());
  paint(520, 400, 30, 30);
  ASSERT_TRUE(kept.BuildPart(520, 400, 30, 30));
  ASSERT_TRUE(lazy.BuildPart(520, 400, 30, 30));
  levelsAgree(2);
  // What was read since the last full build is made again by the next, the rest waits; a full build
  // after one without a read leaves everything waiting again.
  paint(10, 300, 400, 60);
  build(kept);
  build(lazy);
  EXPECT_TRUE(lazy.IsFirstLevelPending());
  EXPECT_FALSE(lazy.AreUpperLevelsPending());
  EXPECT_LE(firstBytes(), tileBytes);
  ExpectSameTile(*lazy.GetLevelPart(1, NRECT()), *kept.GetLevel(1), 0, 0);
  levelsAgree(2);
  build(lazy);
  build(lazy);
  EXPECT_TRUE(lazy.AreUpperLevelsPending());
  EXPECT_EQ(lazy.GetLevelBytes(), kept.GetLevel(2)->GetTileBytes());
  // A reader of the whole first level has it all.
  ExpectSamePlanes(*lazy.GetLevel(1), *kept.GetLevel(1));
  EXPECT_FALSE(lazy.IsFirstLevelPending());
  levelsAgree(2);
  EXPECT_EQ(lazy.GetLevelBytes(), kept.GetLevelBytes());
}

TEST(Mipmap, FirstLevelOnDemandHoldsTheSamePixels) {
  // Odd sizes, so that reductions reach past the levels' edges.
  CImageTile32 colour;
  ASSERT_TRUE(colour.Resize(701, 523));
  PaintStrokes(colour, 3);
  std::uint32_t ink = 0x80402010u;
  const auto paint32 = [&](int x, int y, int w, int h) { colour.FillRect(x, y, w, h, ink += 0x01030507u); };
  for (bool byLevels : {true, false}) {
    SCOPED_TRACE(byLevels ? "BuildLevels" : "BuildAll");
    ExpectOnDemandEqualsKept<CMangaMipmap32>(colour, byLevels, paint32);
  }
  // 1026 wide: the first level's last column of tiles (pixel 512 on) lies under no level-2 tile.
  ASSERT_TRUE(colour.Resize(1026, 530));
  PaintStrokes(colour, 5);
  colour.FillRect(1000, 0, 26, 530, 0xFF204060u);
  ExpectOnDemandEqualsKept<CMangaMipmap32>(colour, true, paint32);
  CImageTile8 grey;
  ASSERT_TRUE(grey.Resize(701, 523));
  for (int y = 0; y < 523; y += 3) {
    for (int x = (y * 5) % 7; x < 701; x += 11) grey.SetPixel(x, y, static_cast<std::uint8_t>(x ^ y));
  }
  std::uint8_t value = 7;
  ExpectOnDemandEqualsKept<CMangaMipmap8>(
      grey, false, [&](int x, int y, int w, int h) { grey.FillRect(x, y, w, h, value += 31); });
  CImageTile1 bits;
  ASSERT_TRUE(bits.Resize(701, 523));
  for (int y = 0; y < 523; ++y) {
    for (int x = (y * 3) % 5; x < 701; x += 4) bits.SetPixel(x, y, 1);
  }
  std::uint8_t bit = 0;
  ExpectOnDemandEqualsKept<CMangaMipmap1>(
      bits, false, [&](int x, int y, int w, int h) { bits.FillRect(x, y, w, h, bit ^= 1); });
}

}  // namespace
}  // namespace zenk
