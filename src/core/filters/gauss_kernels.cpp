// The Gaussian's passes for every instruction set Highway targets, chosen at run time.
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

using DU = hn::ScalableTag<std::uint32_t>;
using VU = hn::Vec<DU>;
// The grey bytes of one vector of 32-bit lanes.
using D8 = hn::Rebind<std::uint8_t, DU>;

// 0 where no alpha was gathered; else the colour sums over the alpha sum, the alpha sum over `count`.
HWY_INLINE VU Colour(DU du, VU alpha, VU b, VU g, VU r, VU count) {
  const auto none = hn::Eq(alpha, hn::Zero(du));
  const VU safe = hn::Max(alpha, hn::Set(du, 1));
  const VU pixel = hn::Or(hn::Or(hn::ShiftLeft<24>(DivideExact(du, alpha, hn::Max(count, hn::Set(du, 1)))),
                                 hn::ShiftLeft<16>(DivideExact(du, r, safe))),
                          hn::Or(hn::ShiftLeft<8>(DivideExact(du, g, safe)), DivideExact(du, b, safe)));
  return hn::IfThenZeroElse(none, pixel);
}

HWY_INLINE VU Grey(DU du, VU sum, VU count) {
  const auto none = hn::Eq(count, hn::Zero(du));
  return hn::IfThenZeroElse(none, DivideExact(du, sum, hn::Max(count, hn::Set(du, 1))));
}

HWY_INLINE void StoreGrey(DU du, VU v, std::uint8_t* HWY_RESTRICT out) {
  // Every lane holds a byte's value, so the saturating narrowing of the signed lanes is exact.
  hn::StoreU(hn::DemoteTo(D8(), hn::BitCast(hn::RebindToSigned<DU>(), v)), D8(), out);
  (void)du;
}

HWY_INLINE VU LoadGrey(const std::uint8_t* HWY_RESTRICT p) {
  return hn::PromoteTo(DU(), hn::LoadU(D8(), p));
}

// The weighted sums of one vector of colour outputs.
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
};

std::int32_t KernelRow32Impl(const std::uint32_t* HWY_RESTRICT line, std::uint32_t* HWY_RESTRICT out,
                             std::int32_t w, const std::int32_t* weights, std::int32_t radius) {
  const DU du;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(du));
  std::uint32_t total = weights[0];
  for (std::int32_t d = 1; d <= radius; ++d) total += 2 * static_cast<std::uint32_t>(weights[d]);
  const VU weightSum = hn::Set(du, total);
  std::int32_t j = radius;
  for (; j + lanes + radius <= w; j += lanes) {
    Sums sums(du);
    sums.Add(du, hn::LoadU(du, line + j), hn::Set(du, static_cast<std::uint32_t>(weights[0])));
    for (std::int32_t d = 1; d <= radius; ++d) {
      const VU weight = hn::Set(du, static_cast<std::uint32_t>(weights[d]));
      sums.Add(du, hn::LoadU(du, line + j - d), weight);
      sums.Add(du, hn::LoadU(du, line + j + d), weight);
    }
    hn::StoreU(Colour(du, sums.alpha, sums.b, sums.g, sums.r, weightSum), du, out + j);
  }
  return j;
}

std::int32_t KernelRow8Impl(const std::uint8_t* HWY_RESTRICT line, std::uint8_t* HWY_RESTRICT out,
                            std::int32_t w, const std::int32_t* weights, std::int32_t radius) {
  const DU du;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(du));
  std::uint32_t total = weights[0];
  for (std::int32_t d = 1; d <= radius; ++d) total += 2 * static_cast<std::uint32_t>(weights[d]);
  const VU weightSum = hn::Set(du, total);
  std::int32_t j = radius;
  for (; j + lanes + radius <= w; j += lanes) {
    VU sum = hn::Mul(LoadGrey(line + j), hn::Set(du, static_cast<std::uint32_t>(weights[0])));
    for (std::int32_t d = 1; d <= radius; ++d) {
      const VU weight = hn::Set(du, static_cast<std::uint32_t>(weights[d]));
      sum = hn::Add(sum, hn::Mul(hn::Add(LoadGrey(line + j - d), LoadGrey(line + j + d)), weight));
    }
    StoreGrey(du, Grey(du, sum, weightSum), out + j);
  }
  return j;
}

// Two vectors of outputs at a time, so that each tap's weight and the loop over the rows serve both.
std::int32_t KernelColumns32Impl(const std::uint32_t* const* rows, const std::uint32_t* tapWeights,
                                 std::int32_t taps, std::uint32_t weightSum, std::uint32_t* HWY_RESTRICT out,
                                 std::int32_t count) {
  const DU du;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(du));
  const VU sum = hn::Set(du, weightSum);
  std::int32_t i = 0;
  for (; i + 2 * lanes <= count; i += 2 * lanes) {
    Sums first(du);
    Sums second(du);
    for (std::int32_t t = 0; t < taps; ++t) {
      const VU weight = hn::Set(du, tapWeights[t]);
      first.Add(du, hn::LoadU(du, rows[t] + i), weight);
      second.Add(du, hn::LoadU(du, rows[t] + i + lanes), weight);
    }
    hn::StoreU(Colour(du, first.alpha, first.b, first.g, first.r, sum), du, out + i);
    hn::StoreU(Colour(du, second.alpha, second.b, second.g, second.r, sum), du, out + i + lanes);
  }
  for (; i + lanes <= count; i += lanes) {
    Sums sums(du);
    for (std::int32_t t = 0; t < taps; ++t) sums.Add(du, hn::LoadU(du, rows[t] + i), hn::Set(du, tapWeights[t]));
    hn::StoreU(Colour(du, sums.alpha, sums.b, sums.g, sums.r, sum), du, out + i);
  }
  return i;
}

std::int32_t KernelColumns8Impl(const std::uint8_t* const* rows, const std::uint32_t* tapWeights,
                                std::int32_t taps, std::uint32_t weightSum, std::uint8_t* HWY_RESTRICT out,
                                std::int32_t count) {
  const DU du;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(du));
  const VU sum = hn::Set(du, weightSum);
  std::int32_t i = 0;
  for (; i + 2 * lanes <= count; i += 2 * lanes) {
    VU first = hn::Zero(du);
    VU second = hn::Zero(du);
    for (std::int32_t t = 0; t < taps; ++t) {
      const VU weight = hn::Set(du, tapWeights[t]);
      first = hn::Add(first, hn::Mul(LoadGrey(rows[t] + i), weight));
      second = hn::Add(second, hn::Mul(LoadGrey(rows[t] + i + lanes), weight));
    }
    StoreGrey(du, Grey(du, first, sum), out + i);
    StoreGrey(du, Grey(du, second, sum), out + i + lanes);
  }
  for (; i + lanes <= count; i += lanes) {
    VU total = hn::Zero(du);
    for (std::int32_t t = 0; t < taps; ++t) total = hn::Add(total, hn::Mul(LoadGrey(rows[t] + i), hn::Set(du, tapWeights[t])));
    StoreGrey(du, Grey(du, total, sum), out + i);
  }
  return i;
}

// The box passes do every pixel: the tails of a line go through the same sums one lane at a time.
void BoxAdd32Impl(const std::uint32_t* HWY_RESTRICT row, const TBoxSums32& sums, std::int32_t count,
                  bool remove) {
  const DU du;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(du));
  const VU mask = hn::Set(du, 0xFF);
  std::int32_t i = 0;
  auto step = [&](auto d, std::int32_t at) {
    const auto p = hn::LoadU(d, row + at);
    const auto m = hn::Set(d, 0xFF);
    const auto a = hn::ShiftRight<24>(p);
    const auto b = hn::Mul(a, hn::And(p, m));
    const auto g = hn::Mul(a, hn::And(hn::ShiftRight<8>(p), m));
    const auto r = hn::Mul(a, hn::And(hn::ShiftRight<16>(p), m));
    if (remove) {
      hn::StoreU(hn::Sub(hn::LoadU(d, sums.alpha + at), a), d, sums.alpha + at);
      hn::StoreU(hn::Sub(hn::LoadU(d, sums.b + at), b), d, sums.b + at);
      hn::StoreU(hn::Sub(hn::LoadU(d, sums.g + at), g), d, sums.g + at);
      hn::StoreU(hn::Sub(hn::LoadU(d, sums.r + at), r), d, sums.r + at);
    } else {
      hn::StoreU(hn::Add(hn::LoadU(d, sums.alpha + at), a), d, sums.alpha + at);
      hn::StoreU(hn::Add(hn::LoadU(d, sums.b + at), b), d, sums.b + at);
      hn::StoreU(hn::Add(hn::LoadU(d, sums.g + at), g), d, sums.g + at);
      hn::StoreU(hn::Add(hn::LoadU(d, sums.r + at), r), d, sums.r + at);
    }
  };
  (void)mask;
  for (; i + lanes <= count; i += lanes) step(du, i);
  const hn::CappedTag<std::uint32_t, 1> one;
  for (; i < count; ++i) step(one, i);
}

void BoxAdd8Impl(const std::uint8_t* HWY_RESTRICT row, std::uint32_t* HWY_RESTRICT sums, std::int32_t count,
                 bool remove) {
  const DU du;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(du));
  std::int32_t i = 0;
  for (; i + lanes <= count; i += lanes) {
    const VU v = LoadGrey(row + i);
    const VU s = hn::LoadU(du, sums + i);
    hn::StoreU(remove ? hn::Sub(s, v) : hn::Add(s, v), du, sums + i);
  }
  for (; i < count; ++i) sums[i] = remove ? sums[i] - row[i] : sums[i] + row[i];
}

void BoxOut32Impl(const TBoxSums32& at, const TBoxSums32* below, const std::uint32_t* counts,
                  std::uint32_t n, std::uint32_t* HWY_RESTRICT out, std::int32_t count) {
  const DU du;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(du));
  auto step = [&](auto d, std::int32_t i) {
    auto alpha = hn::LoadU(d, at.alpha + i);
    auto b = hn::LoadU(d, at.b + i);
    auto g = hn::LoadU(d, at.g + i);
    auto r = hn::LoadU(d, at.r + i);
    if (below != nullptr) {
      alpha = hn::Sub(alpha, hn::LoadU(d, below->alpha + i));
      b = hn::Sub(b, hn::LoadU(d, below->b + i));
      g = hn::Sub(g, hn::LoadU(d, below->g + i));
      r = hn::Sub(r, hn::LoadU(d, below->r + i));
    }
    const auto samples = counts != nullptr ? hn::LoadU(d, counts + i) : hn::Set(d, n);
    const auto none = hn::Or(hn::Eq(alpha, hn::Zero(d)), hn::Eq(samples, hn::Zero(d)));
    const auto safe = hn::Max(alpha, hn::Set(d, 1));
    const auto pixel =
        hn::Or(hn::Or(hn::ShiftLeft<24>(DivideExact(d, alpha, hn::Max(samples, hn::Set(d, 1)))),
                      hn::ShiftLeft<16>(DivideExact(d, r, safe))),
               hn::Or(hn::ShiftLeft<8>(DivideExact(d, g, safe)), DivideExact(d, b, safe)));
    hn::StoreU(hn::IfThenZeroElse(none, pixel), d, out + i);
  };
  std::int32_t i = 0;
  for (; i + lanes <= count; i += lanes) step(du, i);
  const hn::CappedTag<std::uint32_t, 1> one;
  for (; i < count; ++i) step(one, i);
}

void BoxOut8Impl(const std::uint32_t* at, const std::uint32_t* below, const std::uint32_t* counts,
                 std::uint32_t n, std::uint8_t* HWY_RESTRICT out, std::int32_t count) {
  const DU du;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(du));
  std::int32_t i = 0;
  for (; i + lanes <= count; i += lanes) {
    VU sum = hn::LoadU(du, at + i);
    if (below != nullptr) sum = hn::Sub(sum, hn::LoadU(du, below + i));
    const VU samples = counts != nullptr ? hn::LoadU(du, counts + i) : hn::Set(du, n);
    StoreGrey(du, Grey(du, sum, samples), out + i);
  }
  for (; i < count; ++i) {
    const std::uint32_t sum = at[i] - (below != nullptr ? below[i] : 0);
    const std::uint32_t samples = counts != nullptr ? counts[i] : n;
    out[i] = samples == 0 ? 0 : static_cast<std::uint8_t>(sum / samples);
  }
}

}  // namespace zenk::gauss::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace zenk::gauss {

HWY_EXPORT(KernelRow32Impl);
HWY_EXPORT(KernelRow8Impl);
HWY_EXPORT(KernelColumns32Impl);
HWY_EXPORT(KernelColumns8Impl);
HWY_EXPORT(BoxAdd32Impl);
HWY_EXPORT(BoxAdd8Impl);
HWY_EXPORT(BoxOut32Impl);
HWY_EXPORT(BoxOut8Impl);

std::int32_t KernelRow32(const std::uint32_t* line, std::uint32_t* out, std::int32_t w,
                         const std::int32_t* weights, std::int32_t radius) {
  return HWY_DYNAMIC_DISPATCH(KernelRow32Impl)(line, out, w, weights, radius);
}
std::int32_t KernelRow8(const std::uint8_t* line, std::uint8_t* out, std::int32_t w,
                        const std::int32_t* weights, std::int32_t radius) {
  return HWY_DYNAMIC_DISPATCH(KernelRow8Impl)(line, out, w, weights, radius);
}
std::int32_t KernelColumns32(const std::uint32_t* const* rows, const std::uint32_t* tapWeights,
                             std::int32_t taps, std::uint32_t weightSum, std::uint32_t* out,
                             std::int32_t count) {
  return HWY_DYNAMIC_DISPATCH(KernelColumns32Impl)(rows, tapWeights, taps, weightSum, out, count);
}
std::int32_t KernelColumns8(const std::uint8_t* const* rows, const std::uint32_t* tapWeights,
                            std::int32_t taps, std::uint32_t weightSum, std::uint8_t* out,
                            std::int32_t count) {
  return HWY_DYNAMIC_DISPATCH(KernelColumns8Impl)(rows, tapWeights, taps, weightSum, out, count);
}
void BoxAdd32(const std::uint32_t* row, const TBoxSums32& sums, std::int32_t count, bool remove) {
  HWY_DYNAMIC_DISPATCH(BoxAdd32Impl)(row, sums, count, remove);
}
void BoxAdd8(const std::uint8_t* row, std::uint32_t* sums, std::int32_t count, bool remove) {
  HWY_DYNAMIC_DISPATCH(BoxAdd8Impl)(row, sums, count, remove);
}
void BoxOut32(const TBoxSums32& at, const TBoxSums32* below, const std::uint32_t* counts, std::uint32_t n,
              std::uint32_t* out, std::int32_t count) {
  HWY_DYNAMIC_DISPATCH(BoxOut32Impl)(at, below, counts, n, out, count);
}
void BoxOut8(const std::uint32_t* at, const std::uint32_t* below, const std::uint32_t* counts,
             std::uint32_t n, std::uint8_t* out, std::int32_t count) {
  HWY_DYNAMIC_DISPATCH(BoxOut8Impl)(at, below, counts, n, out, count);
}

}  // namespace zenk::gauss
#endif  // HWY_ONCE
