#pragma once
// The alpha-weighted sums of a run of colour pixels, the inner loop of the box-filtered reductions
// (layer thumbnails): vector code chosen at run time, the same sums as the plain loop.
#include <cstdint>

namespace zenk {

/// Sums of a run of at most 128 straight-alpha pixels, each weighed by its alpha.
struct TAlphaSums {
  std::uint32_t alpha = 0;
  std::uint32_t red = 0;
  std::uint32_t green = 0;
  std::uint32_t blue = 0;
};

/// The sums of `row[0 .. count - 1]`: alpha, and alpha times each colour channel. `count` is at most
/// 128, so that every sum fits 32 bits.
TAlphaSums SumAlphaWeighted32(const std::uint32_t* row, std::int32_t count);

}  // namespace zenk
