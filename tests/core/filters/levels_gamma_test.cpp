/*
 * Pins the gamma LevelsGamma derives from the middle handle's place between the other two.
 */
#include "core/filters/levels_gamma.h"

#include <gtest/gtest.h>

namespace zenk {
namespace {

TEST(LevelsGamma, FollowsTheMiddleHandleWithADeadZoneAtTheCentre) {
  // Below the centre gamma is twice the relative position, 2 * 64 / 256 = 0.5; above it, (192 /
  // 256 - 0.5) * 8 + 1 = 3.
  const struct {
    double low, middle, high, gamma;
  } cases[] = {
      {0, 128, 255, 1.0},
      {50, 125, 200, 1.0},
      {0, 64, 255, 0.5},
      {0, 192, 255, 3.0},
      {0, 129, 255, 1.0},
      {0, 127, 255, 1.0},
      {0, 126, 255, 2 * 126 / 256.0},
      {0, 255, 255, (255 / 256.0 - 0.5) * 8 + 1},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(LevelsGamma(c.low, c.middle, c.high), c.gamma)
        << c.low << " " << c.middle << " " << c.high;
  }
}

}  // namespace
}  // namespace zenk
