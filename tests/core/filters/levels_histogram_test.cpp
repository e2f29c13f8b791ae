/*
 * Checks which pixels the levels histograms count and which mipmap level they are counted from.
 * Totals over all 256 bins catch stray counts that a look at single bins would miss.
 */
#include "core/filters/levels_histogram.h"

#include <gtest/gtest.h>

#include <numeric>

#include "core/filters/plane_fixture.h"

namespace zenk {
namespace {

using test::Argb;
using test::FillRect;

std::uint64_t Total(const HistogramBins& bins) {
  return std::accumulate(bins, bins + 256, std::uint64_t{0});
}

TEST(LevelsHistogram, ColourPlanesCountVisiblePixelsInAllFour) {
  CImageTile32 plane;
  plane.Resize(10, 10);
  plane.SetPixel(1, 1, Argb(255, 0x10, 0x20, 0x30));
  plane.SetPixel(2, 2, Argb(0, 0x10, 0x20, 0x30));
  TLevelsHistograms h;
  h.red[7] = 99;  // counting starts from clear histograms
  CountLevelsHistograms32(plane, nullptr, h);
  EXPECT_EQ(h.plain[0x10] + h.plain[0x20] + h.plain[0x30], 3u);
  // The one visible pixel adds three entries to plain, one per colour channel; the pixel with
  // alpha 0 adds none.
  EXPECT_EQ(Total(h.plain), 3u);
  EXPECT_EQ(h.red[0x10], 1u);
  EXPECT_EQ(h.green[0x20], 1u);
  EXPECT_EQ(h.blue[0x30], 1u);
  EXPECT_EQ(Total(h.red), 1u);
}

TEST(LevelsHistogram, GreyPlanesCountEmptyAreasAndUseAReducedLevel) {
  CImageTile8 plane;
  plane.Resize(1600, 100);
  FillRect(plane, 0, 0, 800, 100, 200);
  TLevelsHistograms h;
  CountLevelsHistograms8(plane, nullptr, h);
  EXPECT_EQ(h.plain[0], 80000u);
  EXPECT_EQ(h.plain[200], 80000u);
  EXPECT_EQ(Total(h.red), 0u);

  // Halved, the plane is 800 wide, more than 768; level 1 (800 x 50) halves to 400 and is counted.
  CMangaMipmap8 mipmap;
  mipmap.SetSource(&plane);
  mipmap.BuildAll();
  // Addresses are compared, so the level itself must come back, not an equal copy.
  EXPECT_EQ(&LevelsHistogramSource(plane, &mipmap), mipmap.GetLevel(1));
  // h still holds the 160000 counts from above, so the totals below also need the call to clear
  // it.
  CountLevelsHistograms8(plane, &mipmap, h);
  EXPECT_EQ(Total(h.plain), 800u * 50u);
  EXPECT_EQ(h.plain[200], 400u * 50u);
}

}  // namespace
}  // namespace zenk
