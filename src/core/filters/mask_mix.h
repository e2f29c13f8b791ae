#pragma once
// How the blurs, the mosaic, the noise and the ARGB transform take a filtered pixel in through a
// partly selected mask value.
#include <cstdint>

namespace zenk {

/// (m * filtered + (255 - m) * source) / 255 for every byte, exact division: m = 0 keeps the source.
std::uint32_t MixByMask(std::uint32_t filtered, std::uint32_t source, std::uint32_t m);
std::uint8_t MixByMask(std::uint8_t filtered, std::uint8_t source, std::uint32_t m);

}  // namespace zenk
