#pragma once
// Vector forms of the dab's writes: colour row segments of per-pixel strengths, and grey runs of fully
// covered pixels at one strength. Each gives exactly the bytes of the per-pixel writes in dab_pixel.h;
// the scalar forms below are what the tests hold them to.
#include <cstdint>

namespace zenk::dab {

void RunMix8(std::uint8_t* pixels, std::int32_t count, std::uint8_t value, std::uint32_t v);

/// A row segment of varying strengths: pixel i gets strength v[i], or stays as it is where v[i] < 0.
void RowOver32(std::uint32_t* pixels, std::int32_t count, std::uint32_t color, const std::int32_t* v);
void RowKeep32(std::uint32_t* pixels, std::int32_t count, std::uint32_t color, const std::int32_t* v);

void RowOver32Scalar(std::uint32_t* pixels, std::int32_t count, std::uint32_t color, const std::int32_t* v);
void RowKeep32Scalar(std::uint32_t* pixels, std::int32_t count, std::uint32_t color, const std::int32_t* v);
void RunMix8Scalar(std::uint8_t* pixels, std::int32_t count, std::uint8_t value, std::uint32_t v);

}  // namespace zenk::dab
