// The Gaussian kernel passes for every instruction set Highway targets, chosen at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "core/filters/gauss_kernels.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

#include "core/filters/gauss_kernels.h"
#include "core/raster/exact_divide-inl.h"

HWY_BEFORE_NAMESPACE();
namespace zenk::gauss::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using simd::HWY_NAMESPACE::DivideExact;

// The weighted sums of one vector of output pixels.
template <class DU, class VU = hn::Vec<DU>>
struct Sums {
  VU alpha, b, g, r;
  explicit Sums(DU du) : alpha(hn::Zero(du)), b(hn::Zero(du)), g(hn::Zero(du)), r(hn::Zero(du)) {}
  HWY_INLINE void Add(DU du, VU p, VU weight) {
    const VU mask = hn::Set(du, 0xFF);
    const VU a = hn::Mul(hn::ShiftRight<24>(p), weight);
    alpha = hn::Add(alpha, a);
    b = hn::Add(b, hn::Mul(a, hn::And(p, mask)));
    g = hn::Add(g, hn::Mul(a, hn::And(hn::ShiftRight<8>(p), mask)));
    r = hn::Add(r, hn::Mul(a, hn::And(hn::ShiftRight<16>(p), mask)));
  }
  // 0 where no alpha was gathered; else the colour over the alpha sum, the alpha over the weight.
  HWY_INLINE VU Result(DU du, VU weightSum) const {
    const auto none = hn::Eq(alpha, hn::Zero(du));
    const VU safe = hn::Max(alpha, hn::Set(du, 1));
    const VU pixel = hn::Or(hn::Or(hn::ShiftLeft<24>(DivideExact(du, alpha, weightSum)),
                                   hn::ShiftLeft<16>(DivideExact(du, r, safe))),
                            hn::Or(hn::ShiftLeft<8>(DivideExact(du, g, safe)), DivideExact(du, b, safe)));
    return hn::IfThenZeroElse(none, pixel);
  }
};

void KernelRows32Impl(const std::uint32_t* HWY_RESTRICT in, std::uint32_t* HWY_RESTRICT out, std::int32_t w,
                      std::int32_t firstRow, std::int32_t endRow, const std::int32_t* weights,
                      std::int32_t radius, std::int32_t& from, std::int32_t& to) {
  const hn::ScalableTag<std::uint32_t> du;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(du));
  // Outputs radius .. w - 1 - radius see the whole kernel inside the span.
  from = radius;
  const std::int32_t last = w - radius;  // exclusive
  std::int32_t blocks = last > from ? (last - from) / lanes : 0;
  to = from + blocks * lanes;
  if (blocks == 0) {
    to = from = 0;
    return;
  }
  std::uint32_t total = 0;
  for (std::int32_t d = -radius; d <= radius; ++d)
    total += static_cast<std::uint32_t>(weights[d < 0 ? -d : d]);
  const auto weightSum = hn::Set(du, total);
  for (std::int32_t y = firstRow; y < endRow; ++y) {
    const std::uint32_t* row = in + static_cast<std::int64_t>(y) * w;
    std::uint32_t* dst = out + static_cast<std::int64_t>(y) * w;
    for (std::int32_t j = from; j < to; j += lanes) {
      Sums<decltype(du)> sums(du);
      for (std::int32_t d = -radius; d <= radius; ++d) {
        sums.Add(du, hn::LoadU(du, row + j + d),
                 hn::Set(du, static_cast<std::uint32_t>(weights[d < 0 ? -d : d])));
      }
      hn::StoreU(sums.Result(du, weightSum), du, dst + j);
    }
  }
}

std::int32_t KernelColumns32Impl(const std::uint32_t* HWY_RESTRICT in, std::uint32_t* HWY_RESTRICT out,
                                 std::int32_t w, std::int32_t j, std::int32_t first, std::int32_t end,
                                 const std::int32_t* weights, std::int32_t lo, std::int32_t hi,
                                 std::uint32_t weightSum) {
  const hn::ScalableTag<std::uint32_t> du;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(du));
  const auto sum = hn::Set(du, weightSum);
  std::uint32_t* dst = out + static_cast<std::int64_t>(j) * w;
  std::int32_t i = first;
  for (; i + lanes <= end; i += lanes) {
    Sums<decltype(du)> sums(du);
    for (std::int32_t s = lo; s <= hi; ++s) {
      const std::int32_t d = s - j;
      sums.Add(du, hn::LoadU(du, in + static_cast<std::int64_t>(s) * w + i),
               hn::Set(du, static_cast<std::uint32_t>(weights[d < 0 ? -d : d])));
    }
    hn::StoreU(sums.Result(du, sum), du, dst + i);
  }
  return i;
}

}  // namespace zenk::gauss::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace zenk::gauss {

HWY_EXPORT(KernelRows32Impl);
HWY_EXPORT(KernelColumns32Impl);

void KernelRows32(const std::uint32_t* in, std::uint32_t* out, std::int32_t w, std::int32_t firstRow,
                  std::int32_t endRow, const std::int32_t* weights, std::int32_t radius, std::int32_t& from,
                  std::int32_t& to) {
  HWY_DYNAMIC_DISPATCH(KernelRows32Impl)(in, out, w, firstRow, endRow, weights, radius, from, to);
}

std::int32_t KernelColumns32(const std::uint32_t* in, std::uint32_t* out, std::int32_t w, std::int32_t j,
                             std::int32_t first, std::int32_t end, const std::int32_t* weights,
                             std::int32_t lo, std::int32_t hi, std::uint32_t weightSum) {
  return HWY_DYNAMIC_DISPATCH(KernelColumns32Impl)(in, out, w, j, first, end, weights, lo, hi, weightSum);
}

}  // namespace zenk::gauss
#endif  // HWY_ONCE
