#pragma once
// The cubic convolution helpers of the layer transforms (kernel a = -0.75), in single precision.
#include <cstdint>

namespace zenk {

float CubicWeight(float x);
/// The four samples a .. d weighted at t, held within their smallest and largest value.
std::uint8_t CubicInterpolate4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, float t);

}  // namespace zenk
