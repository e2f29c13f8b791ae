#pragma once
// The cubic convolution helpers of the layer transforms and their previews (kernel a = -0.75): the
// kernel, and the interpolation of four grey values or four colours at a fraction t. The results never
// overshoot the four inputs.
#include <array>
#include <cstdint>

namespace zenk {

float CubicWeight(float x);
/// The four weights k(t + 1), k(t), k(1 - t), k(2 - t) of samples before, at, after and two after t.
std::array<float, 4> CubicWeights(float t);

/// The four samples a .. d weighted at t, held within their smallest and largest value.
std::uint8_t CubicInterpolate4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, float t);
std::uint8_t CubicInterpolate4(const std::uint8_t (&v)[4], const std::array<float, 4>& weights);

/// Four 0xAARRGGBB colours weighted at t: opaque inputs mix their channels directly, others mix with
/// premultiplied alpha so that a transparent neighbour does not darken an edge. Every channel, alpha
/// included, stays within that channel's range over the four inputs.
std::uint32_t CubicInterp32(std::uint32_t c0, std::uint32_t c1, std::uint32_t c2, std::uint32_t c3, float t);
std::uint32_t CubicInterp32(const std::uint32_t (&c)[4], const std::array<float, 4>& weights);

}  // namespace zenk
