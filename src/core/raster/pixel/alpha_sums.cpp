/*
 * Sums alpha and alpha-weighted colour over a block of pixels in two stages. The vector kernel,
 * built by Highway for several instruction sets, takes as many pixels of each row as fill whole
 * vectors and returns that count. SumAlphaWeighted32 picks a kernel at run time and adds the
 * remaining columns one at a time. Both stages must use the same formula, because where they split
 * depends on the vector width.
 */
#include "core/raster/pixel/alpha_sums.h"

#undef HWY_TARGET_INCLUDE
// foreach_target.h includes this path again for each target, so it has to follow the file if that
// moves.
#define HWY_TARGET_INCLUDE "core/raster/pixel/alpha_sums.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace zenk::simd {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The sums over the whole vectors of each run; returns how many pixels of a run they took.
std::int32_t SumAlphaWeighted(const std::uint32_t* first, std::int32_t count, std::int32_t rows,
                              std::int32_t stride, std::uint32_t* sums) {
  const hn::ScalableTag<std::uint32_t> d;
  const std::int32_t n = static_cast<std::int32_t>(hn::Lanes(d));
  const auto byte = hn::Set(d, 0xFFu);
  auto alpha = hn::Zero(d);
  auto red = hn::Zero(d);
  auto green = hn::Zero(d);
  auto blue = hn::Zero(d);
  // With 8 lanes a run of 13 gives 8 here and leaves 5; a run shorter than a vector gives 0.
  const std::int32_t whole = count - count % n;
  for (std::int32_t r = 0; r < rows; ++r) {
    const std::uint32_t* row = first + static_cast<std::int64_t>(r) * stride;
    for (std::int32_t i = 0; i < whole; i += n) {
      const auto p = hn::LoadU(d, row + i);
      const auto a = hn::ShiftRight<24>(p);
      alpha = hn::Add(alpha, a);
      red = hn::Add(red, hn::Mul(a, hn::And(hn::ShiftRight<16>(p), byte)));
      green = hn::Add(green, hn::Mul(a, hn::And(hn::ShiftRight<8>(p), byte)));
      blue = hn::Add(blue, hn::Mul(a, hn::And(p, byte)));
    }
  }
  // At the limit of 128 x 128 pixels a colour sum is at most 16384 * 255 * 255 = 1065369600, which
  // fits 32 bits.
  sums[0] = hn::GetLane(hn::SumOfLanes(d, alpha));
  sums[1] = hn::GetLane(hn::SumOfLanes(d, red));
  sums[2] = hn::GetLane(hn::SumOfLanes(d, green));
  sums[3] = hn::GetLane(hn::SumOfLanes(d, blue));
  return whole;
}

}  // namespace HWY_NAMESPACE
}  // namespace zenk::simd
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace zenk {
namespace simd {
namespace {
HWY_EXPORT(SumAlphaWeighted);
}  // namespace
}  // namespace simd

TAlphaSums SumAlphaWeighted32(const std::uint32_t* row, std::int32_t count, std::int32_t rows,
                              std::int32_t stride) {
  std::uint32_t sums[4] = {};
  const std::int32_t done = HWY_DYNAMIC_DISPATCH(simd::SumAlphaWeighted)(row, count, rows, stride, sums);
  TAlphaSums out{sums[0], sums[1], sums[2], sums[3]};
  for (std::int32_t r = 0; r < rows; ++r) {
    const std::uint32_t* run = row + static_cast<std::int64_t>(r) * stride;
    // The columns the kernel left over are the same in each run, so each starts at `done`.
    for (std::int32_t k = done; k < count; ++k) {
      const std::uint32_t p = run[k];
      const std::uint32_t a = p >> 24;
      out.alpha += a;
      out.red += a * ((p >> 16) & 0xFF);
      out.green += a * ((p >> 8) & 0xFF);
      out.blue += a * (p & 0xFF);
    }
  }
  return out;
}
}  // namespace zenk
#endif  // HWY_ONCE
