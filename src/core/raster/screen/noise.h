#pragma once
// The 512 x 512 noise image that anti-aliased dabs, brushes and the view read as a tiling threshold
// texture. It is refilled on the interface thread while no worker reads it.
#include <cstdint>

namespace zenk {

class CImage8;

/// Seeds the program's generator with the millisecond clock and fills the image with random bytes.
void InitNoiseImage();
/// Whether the image has been filled (dithered dabs read 0 before).
bool IsNoiseImageFilled();
/// The byte at (x & 511, y & 511), negative coordinates included; 0 before the first `InitNoiseImage`.
std::uint8_t GetNoise(std::int32_t x, std::int32_t y);

}  // namespace zenk
