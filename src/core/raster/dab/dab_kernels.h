#pragma once
// Vector forms of the dab's inner runs: a run of fully covered pixels at one strength v. Each gives
// exactly the bytes of the per-pixel writes in dab_pixel.h; the scalar forms below are what the tests
// hold them to.
#include <cstdint>

namespace zenk::dab {

void RunOver32(std::uint32_t* pixels, std::int32_t count, std::uint32_t color, std::uint32_t v);
void RunKeep32(std::uint32_t* pixels, std::int32_t count, std::uint32_t color, std::uint32_t v);
void RunMix8(std::uint8_t* pixels, std::int32_t count, std::uint8_t value, std::uint32_t v);

void RunOver32Scalar(std::uint32_t* pixels, std::int32_t count, std::uint32_t color, std::uint32_t v);
void RunKeep32Scalar(std::uint32_t* pixels, std::int32_t count, std::uint32_t color, std::uint32_t v);
void RunMix8Scalar(std::uint8_t* pixels, std::int32_t count, std::uint8_t value, std::uint32_t v);

}  // namespace zenk::dab
