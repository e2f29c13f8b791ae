#pragma once
// The alpha-weighted sums of a run of colour pixels, the inner loop of the box-filtered reductions
// (layer thumbnails): vector code chosen at run time, the same sums as the plain loop.
#include <cstdint>

namespace zenk {

/// Sums of at most 128 x 128 straight-alpha pixels, each weighed by its alpha.
struct TAlphaSums {
  std::uint32_t alpha = 0;
  std::uint32_t red = 0;
  std::uint32_t green = 0;
  std::uint32_t blue = 0;
};

/// The sums of `row[0 .. count - 1]` and of the `rows - 1` runs below it, `stride` pixels apart: alpha,
/// and alpha times each colour channel. `count` and `rows` are at most 128 (a tile), so that every sum
/// fits 32 bits.
TAlphaSums SumAlphaWeighted32(const std::uint32_t* row, std::int32_t count, std::int32_t rows = 1,
                              std::int32_t stride = 0);

}  // namespace zenk
