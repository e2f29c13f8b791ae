/*
 * Compares growing and shrinking of 8-bit and 1-bit masks with a slow reference, then pins down
 * tile borders, plane edges, cancelling and empty planes. The functions change the plane in place
 * and return false when the progress callback stops them, so the expected pixels are computed or
 * copied before the call. BruteForce and Pixels return values in the same row order and scale,
 * which lets whole planes be compared as vectors.
 */
#include "core/edit/mask_grow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "core/raster/geom/random.h"

namespace zenk {
namespace {

// The windowed extreme taken pixel by pixel, pixels outside counting as 0. A square window is a row
// window of a column window, which keeps the reference quick at large radii.
template <class Plane>
std::vector<std::uint8_t> BruteForce(const Plane& plane, std::int32_t r, bool grow) {
  const std::int32_t w = plane.GetWidth();
  const std::int32_t h = plane.GetHeight();
  // Reading 0 outside the plane makes shrinking eat inward from the plane's edges, while it adds
  // nothing when growing.
  auto at = [&](const std::vector<std::uint8_t>& v, std::int32_t x, std::int32_t y) -> std::int32_t {
    return x >= 0 && y >= 0 && x < w && y < h ? v[static_cast<std::size_t>(y) * w + x] : 0;
  };
  std::vector<std::uint8_t> in(static_cast<std::size_t>(w) * h);
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      std::int32_t v = plane.GetPixel(x, y);
      // Set bits are read as 255, so both depths go through the same maximum and minimum.
      if constexpr (std::is_same_v<Plane, CImageTile1>) v = v != 0 ? 255 : 0;
      in[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(v);
    }
  }
  auto pass = [&](const std::vector<std::uint8_t>& from, bool across) {
    std::vector<std::uint8_t> out(from.size());
    for (std::int32_t y = 0; y < h; ++y) {
      for (std::int32_t x = 0; x < w; ++x) {
        // The start value is the neutral one: 0 cannot win a maximum, and 255 cannot win a
        // minimum.
        std::int32_t m = grow ? 0 : 255;
        for (std::int32_t i = -r; i <= r; ++i) {
          const std::int32_t v = across ? at(from, x + i, y) : at(from, x, y + i);
          m = grow ? std::max(m, v) : std::min(m, v);
        }
        out[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(m);
      }
    }
    return out;
  };
  // The column pass works on the result of the row pass. At radius 130 this takes 2 * 261 = 522
  // reads a pixel, where a direct square window would take 261 * 261 = 68121.
  return pass(pass(in, true), false);
}

template <class Plane>
std::vector<std::uint8_t> Pixels(const Plane& plane) {
  std::vector<std::uint8_t> out;
  for (std::int32_t y = 0; y < plane.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < plane.GetWidth(); ++x) {
      std::int32_t v = plane.GetPixel(x, y);
      if constexpr (std::is_same_v<Plane, CImageTile1>) v = v != 0 ? 255 : 0;
      out.push_back(static_cast<std::uint8_t>(v));
    }
  }
  return out;
}

TEST(MaskGrow, MatchesTheWindowedExtremeAtBothDepths) {
  // A ragged plane with a narrow last tile column and row, so that edges and partial tiles count.
  struct Case {
    std::int32_t radius;
    bool grow;
  };
  // Radius 130 reaches further than a 128-pixel tile, so ink must cross a whole neighbouring tile.
  // Shrinking by 9 needs ink at least 19 pixels across to leave anything, so a lone 15 x 12 bit
  // blob vanishes and just overlapping ones can survive.
  const Case cases[] = {{1, true}, {3, true}, {40, true}, {130, true}, {1, false}, {2, false}, {9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius << (c.grow ? " grow" : " shrink"));
    CImageTile8 grey;
    CImageTile1 bits;
    grey.Resize(300, 170);
    bits.Resize(300, 170);
    // The fixed seed gives each case the same blobs, so a failure can be repeated.
    RandomSource::Seed(7);
    for (int blob = 0; blob < 30; ++blob) {
      // Blobs may run over the edge: x can be 289, and 15 bits from there end at 303 in a plane
      // 300 wide. The setup relies on the parts outside being ignored.
      const std::int32_t x = RandomSource::Next() % 290;
      const std::int32_t y = RandomSource::Next() % 160;
      const auto v = static_cast<std::uint8_t>(1 + RandomSource::Next() % 255);
      grey.FillRect(x, y, 1 + RandomSource::Next() % 40, 1 + RandomSource::Next() % 30, v);
      for (std::int32_t j = y; j < y + 12; ++j)
        for (std::int32_t i = x; i < x + 15; ++i) bits.SetPixel(i, j, 1);
    }
    const auto expected8 = BruteForce(grey, c.radius, c.grow);
    const auto expected1 = BruteForce(bits, c.radius, c.grow);
    ASSERT_TRUE(c.grow ? GrowMask8(grey, c.radius, {}) : ShrinkMask8(grey, c.radius, {}));
    ASSERT_TRUE(c.grow ? GrowMask1(bits, c.radius, {}) : ShrinkMask1(bits, c.radius, {}));
    EXPECT_EQ(Pixels(grey), expected8);
    EXPECT_EQ(Pixels(bits), expected1);
  }
}

TEST(MaskGrow, GrowsAFullTileAndAPointAsSquares) {
  CImageTile8 plane;
  plane.Resize(512, 512);
  plane.FillRect(128, 128, 128, 128, 255);
  ASSERT_TRUE(GrowMask8(plane, 5, {}));
  // The tile fills x and y 128 to 255. Five pixels on each side give a start of 123 and a size of
  // 128 + 10 = 138.
  EXPECT_EQ(plane.GetPaintedBounds(), NRECT(123, 123, 138, 138));

  CImageTile1 bits;
  bits.Resize(64, 64);
  bits.SetPixel(1, 1, 1);
  ASSERT_TRUE(GrowMask1(bits, 3, {}));
  // Radius 3 around (1, 1) would cover -2 to 4. The plane cuts that to 0 to 4, which is 5 pixels
  // each way.
  EXPECT_EQ(bits.GetPaintedBounds(), NRECT(0, 0, 5, 5));
}

TEST(MaskGrow, ShrinksAwayFromThePlaneEdgesBesideANarrowLastTile) {
  CImageTile8 plane;
  // At 130 pixels the last tile column is two pixels wide. Pixel 128 keeps both its neighbours and
  // stays, while 129 touches the outside and goes.
  plane.Resize(130, 40);
  plane.FillAll(255);
  ASSERT_TRUE(ShrinkMask8(plane, 1, {}));
  EXPECT_EQ(plane.GetPaintedBounds(), NRECT(1, 1, 128, 38));
  EXPECT_EQ(plane.GetPixel(128, 20), 255);
  EXPECT_EQ(plane.GetPixel(129, 20), 0);
}

TEST(MaskGrow, ACancelledRunLeavesThePlaneAsItWas) {
  for (const int stopAt : {1, 2}) {
    SCOPED_TRACE(stopAt);
    CImageTile8 plane;
    plane.Resize(300, 200);
    plane.FillRect(50, 60, 70, 80, 200);
    const auto before = Pixels(plane);
    int calls = 0;
    // Reports pass at most every 100 ms, so the callback waits that long before it answers. The
    // second pass reports from 50 % on.
    const auto wait = [] { std::this_thread::sleep_for(std::chrono::milliseconds(110)); };
    const TProgressCallback stop = [&](TProgressInfo info) {
      ++calls;
      wait();
      // Returning 0 stops the run and 1 lets it go on. The first case stops at the first report,
      // the second once the second pass has begun, when the first pass is already done.
      return (stopAt == 1 || info.percent >= 50.0) ? 0 : 1;
    };
    // Waiting before the call as well keeps the first report from being held back by the throttle.
    wait();
    EXPECT_FALSE(GrowMask8(plane, 4, stop));
    EXPECT_GT(calls, 0);
    EXPECT_EQ(Pixels(plane), before);
  }
}

TEST(MaskGrow, AnEmptyPlaneStaysEmpty) {
  CImageTile8 plane;
  plane.Resize(300, 300);
  EXPECT_TRUE(GrowMask8(plane, 10, {}));
  EXPECT_TRUE(ShrinkMask8(plane, 10, {}));
  // Empty here means that no tile exists, not that tiles hold zeros, so neither call may create
  // storage for blank areas.
  EXPECT_FALSE(plane.HasAnyTile());
}

}  // namespace
}  // namespace zenk
