// The dab runs for every instruction set Highway targets, chosen at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "core/raster/dab/dab_kernels.cpp"
#include <algorithm>

#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

#include "core/raster/dab/dab_kernels.h"
#include "core/raster/dab/dab_pixel.h"
#include "core/raster/exact_divide-inl.h"

HWY_BEFORE_NAMESPACE();
namespace zenk::dab::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

template <class D, class V>
HWY_INLINE V Div255V(D d, V x) {
  const V t = hn::Add(x, hn::Set(d, 1));
  return hn::ShiftRight<8>(hn::Add(t, hn::ShiftRight<8>(t)));
}

using simd::HWY_NAMESPACE::DivideExact;

// a * b for 32-bit lanes whose factors are at most 255: the product fits the low 16-bit half, whose
// high half is 0, so the cheaper 16-bit multiply gives it.
template <class DU, class VU>
HWY_INLINE VU MulSmall(DU du, VU a, VU b) {
#if HWY_TARGET == HWY_SCALAR
  (void)du;
  return hn::Mul(a, b);
#else
  const hn::Repartition<std::uint16_t, DU> dh;
  return hn::BitCast(du, hn::Mul(hn::BitCast(dh, a), hn::BitCast(dh, b)));
#endif
}

// Div255V for 32-bit lanes x <= 65534: ((x + 1) * 257) >> 16 in the low 16-bit half, where the high
// half is 0.
template <class DU, class VU>
HWY_INLINE VU Div255Small(DU du, VU x) {
#if HWY_TARGET == HWY_SCALAR
  return Div255V(du, x);
#else
  const hn::Repartition<std::uint16_t, DU> dh;
  return hn::BitCast(du, hn::MulHigh(hn::BitCast(dh, hn::Add(x, hn::Set(du, 1))), hn::Set(dh, 257)));
#endif
}

template <int kShift, class DU, class VU>
HWY_INLINE VU Channel(DU du, VU p) {
  return hn::And(hn::ShiftRight<kShift>(p), hn::Set(du, 0xFF));
}

// The colour channels of d moved toward (sr, sg, sb) by a / 255; d keeps its alpha.
template <class DU, class VU>
HWY_INLINE VU MixKeepAlpha(DU du, VU d, VU a, VU sr, VU sg, VU sb) {
  const VU invA = hn::Sub(hn::Set(du, 255), a);
  const VU nr = Div255V(du, hn::Add(hn::Mul(Channel<16>(du, d), invA), hn::Mul(sr, a)));
  const VU ng = Div255V(du, hn::Add(hn::Mul(Channel<8>(du, d), invA), hn::Mul(sg, a)));
  const VU nb = Div255V(du, hn::Add(hn::Mul(Channel<0>(du, d), invA), hn::Mul(sb, a)));
  return hn::Or(hn::And(d, hn::Set(du, 0xFF000000u)),
                hn::Or(hn::Or(hn::ShiftLeft<16>(nr), hn::ShiftLeft<8>(ng)), nb));
}

void RunMix8Impl(std::uint8_t* HWY_RESTRICT pixels, std::int32_t count, std::uint8_t value, std::uint32_t v) {
  if (v == 255) {
    for (std::int32_t i = 0; i < count; ++i) pixels[i] = value;
    return;
  }
  const hn::ScalableTag<std::uint16_t> d16;
  const hn::Rebind<std::uint8_t, decltype(d16)> d8;
  const hn::RebindToSigned<decltype(d16)> di16;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(d16));
  const auto vInv = hn::Set(d16, static_cast<std::uint16_t>(255 - v));
  const auto vInk = hn::Set(d16, static_cast<std::uint16_t>(value * v));
  std::int32_t i = 0;
  for (; i + lanes <= count; i += lanes) {
    const auto d = hn::PromoteTo(d16, hn::LoadU(d8, pixels + i));
    const auto mixed = Div255V(d16, hn::Add(hn::Mul(d, vInv), vInk));
    hn::StoreU(hn::DemoteTo(d8, hn::BitCast(di16, mixed)), d8, pixels + i);
  }
  for (; i < count; ++i) WriteMix8(pixels[i], value, v, false);
}

// The steps of the over-composite floor((wd * d.c + s * c.c) / U) with U = s + wd, which is
// d.c + floor(s * (c.c - d.c) / U): one product and one quotient a channel, in single precision. The
// product is a whole number below 2^24 in magnitude, so exact, U lies in 1..65535 and the quotient in
// -255..255. num * (1 / U), even with the hardware's estimate of 1 / U (within 1.5 * 2^-12), lies within
// 0.1 of the quotient, so the bias of 1.5 * 2^23 rounds it to floor(num / U) or one more; the remainder
// num - q * U, exact too, is negative just when it is one more. The low byte of a step is the step mod 256.
struct OverSteps {
  using DF = hn::ScalableTag<float>;
  using VF = hn::Vec<DF>;
  using DU = hn::RebindToUnsigned<DF>;
  using VU = hn::Vec<DU>;
  VF s, u, reciprocal, bias;

  HWY_INLINE OverSteps(VF sw, VF uw) : s(sw), u(uw), bias(hn::Set(DF(), 12582912.0f)) {
#if HWY_ARCH_X86
    reciprocal = hn::ApproximateReciprocal(u);
#else
    reciprocal = hn::Div(hn::Set(DF(), 1.0f), u);
#endif
  }

  // Channel dc moved by its step toward the colour's channel sc, in the low byte.
  HWY_INLINE VU Of(VU dc, VU sc) const {
    const DF df;
    const hn::RebindToSigned<DF> di;
    const VF num = hn::Mul(hn::ConvertTo(df, hn::Sub(hn::BitCast(di, sc), hn::BitCast(di, dc))), s);
    const VF biased = hn::MulAdd(num, reciprocal, bias);
    const VU moved = hn::Add(hn::BitCast(DU(), biased), dc);
    const VF remainder = hn::NegMulAdd(hn::Sub(biased, bias), u, num);
    return hn::Add(moved, hn::BitCast(DU(), hn::VecFromMask(df, hn::Lt(remainder, hn::Zero(df)))));
  }
};

// Strength per pixel: the over-composite for all four kinds of destination pixel at once. With
// kUniform every pixel takes the strength `uniform` and `strengths` is not read.
template <bool kUniform>
HWY_INLINE void RowOver32Body(std::uint32_t* HWY_RESTRICT pixels, std::int32_t count, std::uint32_t color,
                              const std::int32_t* HWY_RESTRICT strengths, std::int32_t uniform) {
  const hn::ScalableTag<std::uint32_t> du;
  const hn::RebindToSigned<decltype(du)> di;
  const hn::Rebind<float, decltype(du)> df;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(du));
  const std::uint32_t ca = color >> 24;
  const auto vCa = hn::Set(du, ca);
  const auto vColor = hn::Set(du, color);
  const auto vRgb = hn::Set(du, color & 0x00FFFFFFu);
  const auto v255 = hn::Set(du, 255);
  const auto vSr = hn::Set(du, (color >> 16) & 0xFF);
  const auto vSg = hn::Set(du, (color >> 8) & 0xFF);
  const auto vSb = hn::Set(du, color & 0xFF);
  std::int32_t i = 0;
  const auto vUniform = hn::Set(di, uniform);
  for (; i + lanes <= count; i += lanes) {
    const auto vi = kUniform ? vUniform : hn::LoadU(di, strengths + i);
    const auto skip = hn::RebindMask(du, hn::Lt(vi, hn::Zero(di)));
    // Untouched vectors (the widened ends of a row, the corners of a dab) are left as they are.
    if (!kUniform && hn::AllTrue(du, skip)) continue;
    const auto v = hn::BitCast(du, hn::Max(vi, hn::Zero(di)));
    const auto d = hn::LoadU(du, pixels + i);
    const auto da = hn::ShiftRight<24>(d);
    // Strengths and alphas are at most 255, so s <= 65025 and U <= 65279 (below).
    const auto s = MulSmall(du, vCa, v);
    const auto as = Div255Small(du, s);
    const auto clear = hn::Eq(da, hn::Zero(du));
    const auto opaqueLane = hn::Eq(da, v255);
    const auto fullV = hn::Eq(v, v255);
    auto settled = hn::Or(skip, hn::Or(clear, opaqueLane));
    if (ca == 255) settled = hn::Or(settled, fullV);
    // The over-composite of translucent pixels. Inside a stroke that is every lane, as a rule.
    const auto over = [&] {
      const auto u = hn::Add(s, MulSmall(du, hn::Sub(v255, as), da));
      // U = 0 only over clear pixels, which are settled: their lanes come out as NaN and are dropped.
      const OverSteps steps(hn::ConvertTo(df, hn::BitCast(di, s)), hn::ConvertTo(df, hn::BitCast(di, u)));
      const auto vLow = hn::Set(du, 0xFF);
      const auto rgb = hn::Or(hn::Or(hn::ShiftLeft<16>(hn::And(steps.Of(Channel<16>(du, d), vSr), vLow)),
                                     hn::ShiftLeft<8>(hn::And(steps.Of(Channel<8>(du, d), vSg), vLow))),
                              hn::And(steps.Of(Channel<0>(du, d), vSb), vLow));
      return hn::Or(hn::ShiftLeft<24>(Div255Small(du, u)), rgb);
    };
    if (hn::AllFalse(du, settled)) {
      hn::StoreU(over(), du, pixels + i);
      continue;
    }
    // The lanes of the other kinds are settled first, so that little stays live across the
    // over-composite.
    auto result = d;
    if (!hn::AllFalse(du, hn::AndNot(skip, opaqueLane))) {
      result = hn::IfThenElse(opaqueLane, MixKeepAlpha(du, d, as, vSr, vSg, vSb), result);
    }
    if (ca == 255) result = hn::IfThenElse(fullV, vColor, result);
    result =
        hn::IfThenElse(clear, hn::IfThenElse(fullV, vColor, hn::Or(vRgb, hn::ShiftLeft<24>(as))), result);
    result = hn::IfThenElse(skip, d, result);
    if (!hn::AllTrue(du, settled)) result = hn::IfThenElse(settled, result, over());
    hn::StoreU(result, du, pixels + i);
  }
  for (; i < count; ++i) {
    const std::int32_t v = kUniform ? uniform : strengths[i];
    if (v >= 0) WriteOver32(pixels[i], color, static_cast<std::uint32_t>(v));
  }
}

void RowOver32Impl(std::uint32_t* HWY_RESTRICT pixels, std::int32_t count, std::uint32_t color,
                   const std::int32_t* HWY_RESTRICT strengths) {
  RowOver32Body<false>(pixels, count, color, strengths, 0);
}

void RowOverUniform32Impl(std::uint32_t* HWY_RESTRICT pixels, std::int32_t count, std::uint32_t color,
                          std::int32_t v) {
  RowOver32Body<true>(pixels, count, color, nullptr, v);
}

void RowKeep32Impl(std::uint32_t* HWY_RESTRICT pixels, std::int32_t count, std::uint32_t color,
                   const std::int32_t* HWY_RESTRICT strengths) {
  const hn::ScalableTag<std::uint32_t> du;
  const hn::RebindToSigned<decltype(du)> di;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(du));
  const auto vCa = hn::Set(du, color >> 24);
  const auto vSr = hn::Set(du, (color >> 16) & 0xFF);
  const auto vSg = hn::Set(du, (color >> 8) & 0xFF);
  const auto vSb = hn::Set(du, color & 0xFF);
  std::int32_t i = 0;
  for (; i + lanes <= count; i += lanes) {
    const auto vi = hn::LoadU(di, strengths + i);
    const auto skip = hn::RebindMask(du, hn::Lt(vi, hn::Zero(di)));
    if (hn::AllTrue(du, skip)) continue;
    const auto v = hn::BitCast(du, hn::Max(vi, hn::Zero(di)));
    const auto d = hn::LoadU(du, pixels + i);
    const auto result = MixKeepAlpha(du, d, Div255V(du, hn::Mul(vCa, v)), vSr, vSg, vSb);
    hn::StoreU(hn::IfThenElse(skip, d, result), du, pixels + i);
  }
  for (; i < count; ++i) {
    if (strengths[i] >= 0) WriteKeep32(pixels[i], color, static_cast<std::uint32_t>(strengths[i]));
  }
}

// The corner test, the inner radius and the rim samples of a whole vector of pixels at once.
void DecideColourRowImpl(const TRowDecision& row, std::int32_t* HWY_RESTRICT strengths) {
  const hn::ScalableTag<std::int32_t> di;
  const hn::Rebind<float, decltype(di)> df;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(di));
  const auto y2 = hn::Set(di, row.rowY * row.rowY);
  const auto y8 = hn::Set(di, (row.rowY + 8) * (row.rowY + 8));
  const auto r2 = hn::Set(di, row.sqRadius);
  const auto inner2 = hn::Set(di, row.sqInner);
  const auto one = hn::Set(di, 1);
  const auto opacity = hn::Set(di, row.opacity);
  const auto skipValue = hn::Set(di, -1);
  // Every call of a dab's rows comes here, and a division would cost more than an untouched vector.
  const std::int32_t columns = row.samples <= 0 ? 0
                               : row.stepX == 1 ? row.samples
                                                : (row.samples + row.stepX - 1) / row.stepX;
  const float total = static_cast<float>(columns * row.lines);
  const bool reach = row.lineReach != nullptr && row.stepX == 1;
  const auto iota = hn::Iota(di, 0);
  // The lower edge of the pixel row when it lies farther from the centre than the upper one.
  const std::int32_t farY2 = std::max(row.rowY * row.rowY, (row.rowY + 8) * (row.rowY + 8));
  // No corner of the row lies nearer the centre than this, and no corner at or beyond `outside` is
  // inside the disc or its inner radius.
  const std::int32_t nearY2 = std::min(row.rowY * row.rowY, (row.rowY + 8) * (row.rowY + 8));
  const std::int32_t outside = std::max(row.sqRadius, row.sqInner);
  // Within a large dab most segments lie inside it from end to end: then so does every vector of
  // theirs, for the disc is convex.
  const std::int32_t xEnd = row.firstX + 8 * row.count;
  if (row.firstX * row.firstX + farY2 < row.sqRadius && xEnd * xEnd + farY2 < row.sqRadius) {
    std::int32_t i = 0;
    const std::int32_t room = std::max(row.count, row.capacity);
    for (; i < row.count && i + lanes <= room; i += lanes) hn::StoreU(opacity, di, strengths + i);
    for (; i < row.count; ++i) strengths[i] = row.opacity;
    return;
  }
  for (std::int32_t i = 0; i < row.count; i += lanes) {
    const std::int32_t left = row.count - i;
    const std::int32_t width = std::min(left, lanes);
    // The disc is convex: when the outer corners of the vector's pixels lie inside, every corner of
    // every pixel does, and all of them are fully covered.
    const std::int32_t xa = row.firstX + 8 * i;
    const std::int32_t xb = xa + 8 * width;
    const bool whole = i + lanes <= std::max(row.count, row.capacity);
    if (xa * xa + farY2 < row.sqRadius && xb * xb + farY2 < row.sqRadius) {
      if (whole) {
        hn::StoreU(opacity, di, strengths + i);
      } else {
        for (std::int32_t k = 0; k < width; ++k) strengths[i + k] = row.opacity;
      }
      continue;
    }
    // Nor is anything worked out when even the point of the vector's pixels nearest the centre lies
    // outside: every one of them is skipped.
    const std::int32_t nearX2 = xa <= 0 && xb >= 0 ? 0 : std::min(xa * xa, xb * xb);
    if (nearX2 + nearY2 >= outside) {
      if (whole) {
        hn::StoreU(skipValue, di, strengths + i);
      } else {
        for (std::int32_t k = 0; k < width; ++k) strengths[i + k] = -1;
      }
      continue;
    }
    const auto index = hn::Add(iota, hn::Set(di, i));
    const auto X = hn::Add(hn::Set(di, row.firstX), hn::ShiftLeft<3>(index));
    const auto a = hn::Mul(X, X);
    const auto X8 = hn::Add(X, hn::Set(di, 8));
    const auto b = hn::Mul(X8, X8);
    const auto inner = hn::Lt(hn::Add(a, y2), inner2);
    auto corners = hn::IfThenElseZero(hn::Lt(hn::Add(a, y2), r2), one);
    corners = hn::Add(corners, hn::IfThenElseZero(hn::Lt(hn::Add(b, y2), r2), one));
    corners = hn::Add(corners, hn::IfThenElseZero(hn::Lt(hn::Add(a, y8), r2), one));
    corners = hn::Add(corners, hn::IfThenElseZero(hn::Lt(hn::Add(b, y8), r2), one));
    const auto full = hn::Or(inner, hn::Eq(corners, hn::Set(di, 4)));
    const auto skip = hn::AndNot(inner, hn::Eq(corners, hn::Zero(di)));

    // Rim pixels: count the samples inside, sample column by sample column (not needed when the whole
    // vector lies inside the rim or outside the dab).
    const auto px = hn::Add(hn::Set(di, row.firstSampleX), hn::Mul(index, hn::Set(di, row.samples)));
    auto inside = hn::Zero(di);
    const bool rim = !hn::AllTrue(di, hn::Or(full, skip));
    if (rim && reach) {
      // The pixel's sample columns are px .. px + n - 1; on line k those within the reach w are inside.
      const auto last = hn::Add(px, hn::Set(di, row.samples - 1));
      for (std::int32_t k = 0; k < row.lines; ++k) {
        const auto w = hn::Set(di, row.lineReach[k]);
        const auto span = hn::Sub(hn::Min(last, w), hn::Max(px, hn::Neg(w)));
        inside = hn::Add(inside, hn::Max(hn::Add(span, one), hn::Zero(di)));
      }
    }
    for (std::int32_t sx = 0; rim && !reach && sx < row.samples; sx += row.stepX) {
      const auto dx = hn::Add(px, hn::Set(di, sx));
      const auto dx2 = hn::Mul(dx, dx);
      // A sample is inside when dx^2 stays below the room its line leaves; a true mask lane is -1.
      for (std::int32_t k = 0; k < row.lines; ++k) {
        inside = hn::Sub(inside, hn::VecFromMask(di, hn::Lt(dx2, hn::Set(di, row.lineRoom[k]))));
      }
    }
    auto coverage =
        hn::ConvertTo(di, hn::Div(hn::ConvertTo(df, hn::Mul(inside, hn::Set(di, 255))), hn::Set(df, total)));
    auto rimSkip = hn::Lt(coverage, hn::Set(di, 128));
    if (row.antiAlias) {
      rimSkip = hn::Eq(coverage, hn::Set(di, -2));  // never: coverage is at least 0
    } else {
      coverage = hn::Set(di, 255);
    }
    const auto weighted = hn::Mul(coverage, opacity);
    const auto t = hn::Add(weighted, one);
    const auto partial = hn::ShiftRight<8>(hn::Add(t, hn::ShiftRight<8>(t)));
    auto result = hn::IfThenElse(full, opacity, hn::IfThenElse(rimSkip, skipValue, partial));
    result = hn::IfThenElse(skip, skipValue, result);
    if (whole) {
      hn::StoreU(result, di, strengths + i);
    } else {
      HWY_ALIGN std::int32_t tail[hn::MaxLanes(di)];
      hn::Store(result, di, tail);
      for (std::int32_t k = 0; k < left; ++k) strengths[i + k] = tail[k];
    }
  }
}

}  // namespace zenk::dab::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace zenk::dab {

HWY_EXPORT(RunMix8Impl);
HWY_EXPORT(RowOver32Impl);
HWY_EXPORT(RowOverUniform32Impl);
HWY_EXPORT(DecideColourRowImpl);

void DecideColourRow(const TRowDecision& row, std::int32_t* strengths) {
  HWY_DYNAMIC_DISPATCH(DecideColourRowImpl)(row, strengths);
}
HWY_EXPORT(RowKeep32Impl);

void RowOver32(std::uint32_t* pixels, std::int32_t count, std::uint32_t color, const std::int32_t* v) {
  HWY_DYNAMIC_DISPATCH(RowOver32Impl)(pixels, count, color, v);
}
void RowOverUniform32(std::uint32_t* pixels, std::int32_t count, std::uint32_t color, std::int32_t v) {
  HWY_DYNAMIC_DISPATCH(RowOverUniform32Impl)(pixels, count, color, v);
}
void RowKeep32(std::uint32_t* pixels, std::int32_t count, std::uint32_t color, const std::int32_t* v) {
  HWY_DYNAMIC_DISPATCH(RowKeep32Impl)(pixels, count, color, v);
}

void RunMix8(std::uint8_t* pixels, std::int32_t count, std::uint8_t value, std::uint32_t v) {
  HWY_DYNAMIC_DISPATCH(RunMix8Impl)(pixels, count, value, v);
}

}  // namespace zenk::dab
#endif  // HWY_ONCE
