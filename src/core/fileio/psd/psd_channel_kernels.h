#pragma once
// The vector forms of the channel row loops, for every instruction set Highway targets, chosen at run
// time. Each does the whole vectors of the row and returns how many pixels it did; the caller does the
// rest one by one, the same way.
#include <cstdint>

namespace zenk::psd {

/// pixels[x] = (pixels[x] & keep) | (channel[x] * 0x01010101 & named) | set.
std::int32_t CopyChannelPixels(std::uint32_t* pixels, const std::uint8_t* channel, std::int32_t n,
                               std::uint32_t keep, std::uint32_t named, std::uint32_t set);
/// Bytes 0, 1, 2, 3 of each of the `n` pixels into `b0`, `b1`, `b2`, `b3`.
std::int32_t SplitPixelBytes(const std::uint8_t* pixels, std::int32_t n, std::uint8_t* b0, std::uint8_t* b1,
                             std::uint8_t* b2, std::uint8_t* b3);
/// The bytes of `b0`, `b1`, `b2`, `b3` as bytes 0, 1, 2, 3 of each of the `n` pixels.
std::int32_t JoinPixelBytes(const std::uint8_t* b0, const std::uint8_t* b1, const std::uint8_t* b2,
                            const std::uint8_t* b3, std::int32_t n, std::uint8_t* pixels);
/// pixels[x] |= set, then 0 where the alpha is 0.
std::int32_t FinishPixels(std::uint32_t* pixels, std::int32_t n, std::uint32_t set);

}  // namespace zenk::psd
