#include "core/raster/pixel/alpha_sums.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "hwy/targets.h"

namespace zenk {
namespace {

// Every run length up to a tile row, over one row or many of a tile, on every target this machine runs:
// the sums of the runs as the definition states them, pixel by pixel.
TEST(AlphaSums, EveryTargetSumsEveryRunLength) {
  std::mt19937 rng(3);
  std::vector<std::uint32_t> tile(128 * 128);
  for (auto& p : tile) p = static_cast<std::uint32_t>(rng());
  // Opaque white at the end of the tile: the largest sums a block can have.
  std::fill(tile.begin() + 96 * 128, tile.end(), 0xFFFFFFFFu);
  for (int y = 0; y < 96; ++y)
    std::fill(tile.begin() + y * 128 + 96, tile.begin() + y * 128 + 128, 0xFFFFFFFFu);
  for (std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
    SCOPED_TRACE(hwy::TargetName(target));
    hwy::SetSupportedTargetsForTest(target);
    for (const auto& [top, rows] : {std::pair{0, 1}, std::pair{5, 3}, std::pair{0, 128}}) {
      for (std::int32_t first : {0, 3, 96}) {
        for (std::int32_t n = 0; first + n <= 128; ++n) {
          std::uint64_t alpha = 0, red = 0, green = 0, blue = 0;
          for (std::int32_t y = top; y < top + rows; ++y) {
            for (std::int32_t k = first; k < first + n; ++k) {
              const std::uint64_t p = tile[static_cast<std::size_t>(y * 128 + k)];
              alpha += p >> 24;
              red += (p >> 24) * ((p >> 16) & 255);
              green += (p >> 24) * ((p >> 8) & 255);
              blue += (p >> 24) * (p & 255);
            }
          }
          const TAlphaSums sums = SumAlphaWeighted32(tile.data() + top * 128 + first, n, rows, 128);
          SCOPED_TRACE(std::to_string(rows) + " rows of " + std::to_string(n) + " from " +
                       std::to_string(first));
          ASSERT_EQ(sums.alpha, alpha);
          ASSERT_EQ(sums.red, red);
          ASSERT_EQ(sums.green, green);
          ASSERT_EQ(sums.blue, blue);
        }
      }
    }
  }
  hwy::SetSupportedTargetsForTest(0);
}

}  // namespace
}  // namespace zenk
