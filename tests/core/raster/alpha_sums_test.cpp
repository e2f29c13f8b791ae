#include "core/raster/pixel/alpha_sums.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "hwy/targets.h"

namespace zenk {
namespace {

// Every run length up to a tile row, on every target this machine runs: the sums of the run as the
// definition states them, pixel by pixel.
TEST(AlphaSums, EveryTargetSumsEveryRunLength) {
  std::mt19937 rng(3);
  std::vector<std::uint32_t> row(128);
  for (auto& p : row) p = static_cast<std::uint32_t>(rng());
  // Opaque white at the end: the largest sums a run can have.
  for (std::size_t k = 96; k < row.size(); ++k) row[k] = 0xFFFFFFFFu;
  for (std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
    SCOPED_TRACE(hwy::TargetName(target));
    hwy::SetSupportedTargetsForTest(target);
    for (std::int32_t first : {0, 3, 96}) {
      for (std::int32_t n = 0; first + n <= 128; ++n) {
        std::uint64_t alpha = 0, red = 0, green = 0, blue = 0;
        for (std::int32_t k = first; k < first + n; ++k) {
          const std::uint64_t p = row[static_cast<std::size_t>(k)];
          alpha += p >> 24;
          red += (p >> 24) * ((p >> 16) & 255);
          green += (p >> 24) * ((p >> 8) & 255);
          blue += (p >> 24) * (p & 255);
        }
        const TAlphaSums sums = SumAlphaWeighted32(row.data() + first, n);
        ASSERT_EQ(sums.alpha, alpha) << first << " " << n;
        ASSERT_EQ(sums.red, red) << first << " " << n;
        ASSERT_EQ(sums.green, green) << first << " " << n;
        ASSERT_EQ(sums.blue, blue) << first << " " << n;
      }
    }
  }
  hwy::SetSupportedTargetsForTest(0);
}

}  // namespace
}  // namespace zenk
