/*
 * Checks the conversion from double to integer, which drops the fraction and clamps what does not
 * fit.
 */
#include "core/base/saturate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace zenk {
namespace {

TEST(SaturateCast, TruncatesTowardZeroAndSaturatesOutOfRange) {
  struct Case {
    double in;
    std::int32_t out;
  };
  // A plain cast of the last four values would be undefined behaviour in C++. NaN lies on neither
  // side of the range and becomes 0.
  const Case cases[] = {{1.9, 1},
                        {-1.9, -1},
                        {0.0, 0},
                        {3e9, std::numeric_limits<std::int32_t>::max()},
                        {-3e9, std::numeric_limits<std::int32_t>::min()},
                        {std::numeric_limits<double>::infinity(), std::numeric_limits<std::int32_t>::max()},
                        {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) EXPECT_EQ(SaturateCast(c.in), c.out) << c.in;
  // The limits follow the target type, which is a 32-bit integer when none is named.
  EXPECT_EQ(SaturateCast<std::uint8_t>(300.0), 255);
  EXPECT_EQ(SaturateCast<std::uint8_t>(-5.0), 0);
}

}  // namespace
}  // namespace zenk
