// Vector kernels of the hot row loops, compiled for every target Highway knows and chosen at run time.
// Every kernel reproduces the plain per-pixel form byte for byte: each branch of the plain form is
// computed for all lanes and the lanes pick theirs, in the plain form's order of tests. Divisions by a
// pixel-dependent divisor run in single precision, which is exact here: every numerator is an integer
// below 2^24 and the correctly rounded quotient cannot cross the next integer (`OverStep` for the
// over-composite).
#include "core/raster/blend/row_kernels.h"

#include "core/raster/blend/row_blit_scalar.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "core/raster/blend/row_kernels.cpp"
#include "hwy/cache_control.h"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace zenk::simd {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET == HWY_SCALAR
// Lanes of one pixel gain nothing: the plain forms run instead.
std::int32_t Row32To32(std::int32_t, std::uint32_t, const std::uint32_t*, std::uint32_t*, std::int32_t) {
  return -1;
}
std::int32_t Row8To32(std::int32_t, std::uint32_t, std::uint32_t, const std::uint8_t*, std::uint32_t*,
                      std::int32_t) {
  return -1;
}
std::int32_t Row8To8Normal(std::uint32_t, const std::uint8_t*, std::uint8_t*, std::int32_t) {
  return 0;
}
std::int32_t Row1To32(std::int32_t, std::uint32_t, std::uint32_t, const std::uint8_t*, std::int32_t,
                      std::uint32_t*, std::int32_t) {
  return -1;
}
std::int32_t Reduce32(const std::uint32_t*, const std::uint32_t*, std::uint32_t*, std::int32_t) {
  return 0;
}
std::int32_t Reduce8(const std::uint8_t*, const std::uint8_t*, std::uint8_t*, std::int32_t) {
  return 0;
}
std::int32_t Flatten32(const std::uint32_t*, std::uint32_t*, std::int32_t) {
  return 0;
}
std::int32_t ScaleBilinear32(const std::uint32_t*, const std::uint32_t*, std::int32_t, std::int64_t,
                             std::int64_t, std::uint32_t, std::uint32_t*, std::int32_t) {
  return 0;
}
#else

using D32 = hn::ScalableTag<std::uint32_t>;
using D16 = hn::Repartition<std::uint16_t, D32>;
using DI32 = hn::Repartition<std::int32_t, D32>;
using DF32 = hn::Repartition<float, D32>;
using V32 = hn::Vec<D32>;
using V16 = hn::Vec<D16>;

// floor(x / 255) in each 32-bit lane (x <= 65789).
HWY_INLINE V32 Div255(V32 x) {
  const D32 d;
  const V32 t = hn::Add(x, hn::Set(d, 1u));
  return hn::ShiftRight<8>(hn::Add(t, hn::ShiftRight<8>(t)));
}

// The same in each 16-bit lane (x <= 65279 so that nothing carries out).
HWY_INLINE V16 Div255x16(V16 x) {
  const D16 d;
  const V16 t = hn::Add(x, hn::Set(d, 1));
  return hn::ShiftRight<8>(hn::Add(t, hn::ShiftRight<8>(t)));
}

// A lane value placed in both 16-bit halves.
HWY_INLINE V16 Pair(V32 v) {
  return hn::BitCast(D16(), hn::Or(v, hn::ShiftLeft<16>(v)));
}

// Each colour channel moved toward the source: Div255(d * (255 - a) + s * a); alpha bits are 0.
HWY_INLINE V32 MixRgb(V32 d, V32 s, V32 a) {
  const D32 du;
  const D16 dh;
  const V32 mask = hn::Set(du, 0x00FF00FFu);
  const V16 wa = Pair(a);
  const V16 wd = Pair(hn::Sub(hn::Set(du, 255u), a));
  const V16 rb = Div255x16(hn::Add(hn::Mul(hn::BitCast(dh, hn::And(d, mask)), wd),
                                   hn::Mul(hn::BitCast(dh, hn::And(s, mask)), wa)));
  const V16 ga = Div255x16(hn::Add(hn::Mul(hn::BitCast(dh, hn::And(hn::ShiftRight<8>(d), mask)), wd),
                                   hn::Mul(hn::BitCast(dh, hn::And(hn::ShiftRight<8>(s), mask)), wa)));
  const V32 g = hn::And(hn::BitCast(du, ga), hn::Set(du, 0xFFu));
  return hn::Or(hn::BitCast(du, rb), hn::ShiftLeft<8>(g));
}

// Div255(d.c * s.c) for each colour channel; alpha bits are 0.
HWY_INLINE V32 MultiplyRgb(V32 d, V32 s) {
  const D32 du;
  const D16 dh;
  const V32 mask = hn::Set(du, 0x00FF00FFu);
  const V16 rb = Div255x16(hn::Mul(hn::BitCast(dh, hn::And(d, mask)), hn::BitCast(dh, hn::And(s, mask))));
  const V32 dg = hn::And(hn::ShiftRight<8>(d), hn::Set(du, 0xFFu));
  const V32 sg = hn::And(hn::ShiftRight<8>(s), hn::Set(du, 0xFFu));
  const V16 g = Div255x16(hn::Mul(hn::BitCast(dh, dg), hn::BitCast(dh, sg)));
  return hn::Or(hn::BitCast(du, rb), hn::ShiftLeft<8>(hn::BitCast(du, g)));
}

HWY_INLINE V32 Channel(V32 p, int shift) {
  const D32 du;
  return hn::And(hn::ShiftRightSame(p, shift), hn::Set(du, 0xFFu));
}

// floor(num / den) for integers below 2^24 with den > 0.
HWY_INLINE V32 Quotient(V32 num, V32 den) {
  const DI32 di;
  const DF32 df;
  const auto q = hn::Div(hn::ConvertTo(df, hn::BitCast(di, num)), hn::ConvertTo(df, hn::BitCast(di, den)));
  return hn::BitCast(D32(), hn::ConvertTo(di, q));
}

struct Weights {
  V32 da, s, as, u, wd;
};

using VF = hn::Vec<DF32>;

HWY_INLINE VF ToFloat(V32 v) {
  return hn::ConvertTo(DF32(), hn::BitCast(DI32(), v));
}

// floor(x / 255) for x <= 65534 in each 32-bit lane: ((x + 1) * 257) >> 16 in the low 16-bit half,
// where the high half is 0.
HWY_INLINE V32 Div255Small(V32 x) {
  const D32 du;
  const V16 t = hn::BitCast(D16(), hn::Add(x, hn::Set(du, 1u)));
  return hn::BitCast(du, hn::MulHigh(t, hn::Set(D16(), 257)));
}

// a * b for lanes whose factors are at most 255: the product fits the low 16-bit half, whose high half
// is 0, so the cheaper 16-bit multiply gives it.
HWY_INLINE V32 MulSmall(V32 a, V32 b) {
  const D16 dh;
  return hn::BitCast(D32(), hn::Mul(hn::BitCast(dh, a), hn::BitCast(dh, b)));
}

// 1.5 * 2^23: every float from 2^23 to 2^24 is a whole number, so the bits of 1.5 * 2^23 + q for a whole
// q within 2^22 of 0 are 0x4B400000 + q, with q mod 256 in the low byte.
constexpr float kRoundingBias = 12582912.0f;

// The constants of the over-composite. GCC builds several of them anew on every pass of the op 28 row
// loop, which costs more than the rest of some steps; made once before that loop, `pin` hides their
// values behind an empty asm so that they stay in registers. Made inside a loop they are left to the
// compiler: pinned there they would be built on every pass.
struct OverConstants {
  V32 one, low, green, rgb, c255, index1, index2;
  V16 c257;
  VF bias, fone;
};

HWY_INLINE OverConstants MakeOverConstants(bool pin) {
  const D32 du;
  const DF32 df;
  const auto Pinned = [pin](auto v) {
#if HWY_COMPILER_GCC && HWY_ARCH_X86
    if (pin) asm("" : "+x"(v.raw));
#endif
    return v;
  };
  OverConstants k;
  k.one = Pinned(hn::Set(du, 1u));
  k.low = Pinned(hn::Set(du, 0xFFu));
  k.green = Pinned(hn::Set(du, 0xFF00u));
  k.rgb = Pinned(hn::Set(du, 0x00FFFFFFu));
  k.c255 = Pinned(hn::Set(du, 255u));
  // A byte shuffle within each 16-byte block moves byte 1 or 2 of every pixel down and clears the rest.
  const V32 lane = hn::ShiftLeft<2>(hn::And(hn::Iota(du, 0), hn::Set(du, 3u)));
  k.index1 = Pinned(hn::Or(lane, hn::Set(du, 0x80808001u)));
  k.index2 = Pinned(hn::Or(lane, hn::Set(du, 0x80808002u)));
  k.c257 = Pinned(hn::Set(D16(), 257));
  k.bias = Pinned(hn::Set(df, kRoundingBias));
  k.fone = Pinned(hn::Set(df, 1.0f));
  return k;
}

// floor(x / 255) for x <= 65534, as `Div255Small`.
HWY_INLINE V32 Div255Small(V32 x, const OverConstants& k) {
  return hn::BitCast(D32(), hn::MulHigh(hn::BitCast(D16(), hn::Add(x, k.one)), k.c257));
}

// The weights S and U of the over-composite in single precision. Without AVX-512 the three quotients of
// a pixel share an estimate of 1 / U (`OverStep`).
struct OverDivisor {
  VF s, u;
#if !(HWY_TARGET <= HWY_AVX3 && HWY_ARCH_X86)
  VF reciprocal;
#endif
};

HWY_INLINE OverDivisor DivisorOf(V32 s, V32 u, const OverConstants& k) {
  OverDivisor div;
  div.s = ToFloat(s);
  div.u = ToFloat(u);
  // U = 0 lanes divide by 1: their numerators are 0, so their steps are too.
  div.u = hn::Max(div.u, k.fone);
#if !(HWY_TARGET <= HWY_AVX3 && HWY_ARCH_X86)
#if HWY_ARCH_X86
  // The hardware estimate lies within 1.5 * 2^-12 of 1 / U, which is close enough (`OverStep`).
  div.reciprocal = hn::ApproximateReciprocal(div.u);
#else
  div.reciprocal = hn::Div(k.fone, div.u);
#endif
#endif
  return div;
}

// Colour channel c (0 blue, 1 green, 2 red) of each pixel in its own lane.
template <int c>
HWY_INLINE V32 ChannelOf(V32 p, const OverConstants& k) {
  if constexpr (c == 0) return hn::And(p, k.low);
  return hn::TableLookupBytesOr0(p, c == 1 ? k.index1 : k.index2);
}

// The over-composite floor((wd * d.c + S * s.c) / U) with U = S + wd is d.c + floor(S * (s.c - d.c) / U):
// one product and one quotient a channel, whose step lies in -255..255. S * (s.c - d.c) is a whole
// number below 2^24 in magnitude, so exact in single precision, and U is below 2^16: a quotient that is
// not whole lies at least 1 / U > 2^-16 from every integer, more than half an ulp of any float below
// 256, so the correctly rounded quotient has the same floor. Returns the step mod 256 in the low byte of
// each lane; the other bits are not part of it.
template <int c>
HWY_INLINE V32 OverStep(V32 d, V32 s, const OverDivisor& div, const OverConstants& k) {
  const D32 du;
  const VF num = hn::Mul(ToFloat(hn::Sub(ChannelOf<c>(s, k), ChannelOf<c>(d, k))), div.s);
#if HWY_TARGET <= HWY_AVX3 && HWY_ARCH_X86
  // AVX-512 converts with its rounding given in the instruction: the floor in one step.
  const VF q = hn::Div(num, div.u);
  return V32{_mm512_cvt_roundps_epi32(q.raw, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC)};
#else
  // A division a channel would bound the loop here. The quotient lies in -255..255 and num * (1 / U)
  // within 0.1 of it, so adding the bias rounds it to floor(num / U) or one more. Which of the two it is
  // the exact remainder tells: q * U and num are whole numbers below 2^24, so num - q * U is worked out
  // without rounding, and it is negative just when q is one too many. The comparison's all-ones lanes
  // are -1 as integers, which takes that one off the biased bits.
  const VF biased = hn::MulAdd(num, div.reciprocal, k.bias);
  const VF remainder = hn::NegMulAdd(hn::Sub(biased, k.bias), div.u, num);
  const V32 over = hn::BitCast(du, hn::VecFromMask(DF32(), hn::Lt(remainder, hn::Zero(DF32()))));
  return hn::Add(hn::BitCast(du, biased), over);
#endif
}

// The colour of the over-composite of straight-alpha pixels, with the alpha `alpha` (in place). The
// three steps are packed into one pixel and added to d byte by byte: each sum lies in 0..255, so bytes
// wrap as they should and nothing carries.
HWY_INLINE V32 OverPixel(V32 d, V32 s, V32 alpha, const OverDivisor& div, const OverConstants& k) {
  const D32 du;
  const hn::Repartition<std::uint8_t, D32> d8;
  const V32 b = OverStep<0>(d, s, div, k);
  const V32 g = OverStep<1>(d, s, div, k);
  const V32 r = OverStep<2>(d, s, div, k);
  const V32 steps = hn::OrAnd(hn::OrAnd(hn::ShiftLeft<16>(r), hn::ShiftLeft<8>(g), k.green), b, k.low);
  return hn::OrAnd(alpha, hn::BitCast(du, hn::Add(hn::BitCast(d8, d), hn::BitCast(d8, steps))), k.rgb);
}

HWY_INLINE Weights AlphaWeights(V32 d, V32 s, V32 o) {
  const D32 du;
  Weights w;
  w.da = hn::ShiftRight<24>(d);
  // Every factor is at most 255 and U at most 65279, so the 16-bit forms serve.
  w.s = MulSmall(hn::ShiftRight<24>(s), o);
  w.as = Div255Small(w.s);
  w.wd = MulSmall(hn::Sub(hn::Set(du, 255u), w.as), w.da);
  w.u = hn::Add(w.s, w.wd);
  // Lanes with U = 0 are replaced by the caller; keep their division harmless.
  w.u = hn::IfThenElse(hn::Eq(w.u, hn::Zero(du)), hn::Set(du, 1u), w.u);
  return w;
}

// The over-composite of straight-alpha colours, with the union's alpha.
HWY_INLINE V32 NormalAlpha(V32 d, V32 s, const Weights& w) {
  const D32 du;
  const OverConstants k = MakeOverConstants(false);
  return OverPixel(d, s, hn::ShiftLeft<24>(Div255Small(w.u)), DivisorOf(w.s, w.u, k), k);
}

// Mixes a blend result with the over-composite by the destination's opacity; stores the union alpha.
HWY_INLINE V32 ResolveAlpha(V32 r, V32 d, V32 s, const Weights& w) {
  const D32 du;
  const V32 c255 = hn::Set(du, 255u);
  V32 k = hn::ShiftRight<8>(hn::Add(w.u, hn::Set(du, 510u)));
  // k <= 256, so da * k <= 65280 stays within the 16-bit forms.
  k = hn::IfThenElse(hn::Eq(w.da, c255), k, Div255Small(MulSmall(w.da, k)));
  // k may reach 256 over an opaque destination; such lanes keep r, like every lane with k >= 255.
  const auto keep = hn::Eq(hn::Min(k, c255), c255);
  V32 rgb = r;
  if (!hn::AllTrue(du, keep)) {
    // Div255(k * r.c + (255 - k) * over.c), the over-composite moved toward r by k.
    const OverConstants oc = MakeOverConstants(false);
    const V32 over = OverPixel(d, s, hn::Zero(du), DivisorOf(w.s, w.u, oc), oc);
    const V32 mixed = MixRgb(over, r, hn::Min(k, c255));
    rgb = hn::IfThenElse(keep, r, mixed);
  }
  return hn::OrAnd(hn::ShiftLeft<24>(Div255Small(w.u)), rgb, hn::Set(du, 0x00FFFFFFu));
}

// Op 8: multiply, destination alpha kept; a white source changes nothing.
HWY_INLINE V32 Multiply(V32 d, V32 s, V32 o) {
  const D32 du;
  const V32 a = Div255(hn::Mul(hn::ShiftRight<24>(s), o));
  const V32 r = MultiplyRgb(d, s);
  const V32 mixed = hn::IfThenElse(hn::Eq(a, hn::Set(du, 255u)), r, MixRgb(d, r, a));
  const V32 out = hn::Or(hn::And(d, hn::Set(du, 0xFF000000u)), mixed);
  const auto skip =
      hn::Or(hn::Eq(a, hn::Zero(du)), hn::Eq(hn::And(s, hn::Set(du, 0x00FFFFFFu)), hn::Set(du, 0x00FFFFFFu)));
  return hn::IfThenElse(skip, d, out);
}

// The lanes of ops 28 to 38 whose destination is transparent take the source, faded by the opacity.
HWY_INLINE V32 OntoTransparent(V32 s, V32 o, bool fullOpacity) {
  if (fullOpacity) return s;
  const D32 du;
  return hn::Or(hn::And(s, hn::Set(du, 0x00FFFFFFu)),
                hn::ShiftLeft<24>(Div255(hn::Mul(hn::ShiftRight<24>(s), o))));
}

// Op 29: multiply, alpha of the union.
// `BlendMultiplyAlpha32` itself, for lanes whose destination is not transparent.
HWY_INLINE V32 MultiplyUnionBlend(V32 d, V32 s, V32 o) {
  const D32 du;
  const V32 c255 = hn::Set(du, 255u);
  const V32 da = hn::ShiftRight<24>(d);
  const Weights w = AlphaWeights(d, s, o);
  V32 r = MultiplyRgb(d, s);
  r = hn::IfThenElse(hn::Eq(w.as, c255), r, MixRgb(d, r, w.as));
  if (hn::AllTrue(du, hn::Eq(da, c255))) {
    // Over an opaque destination k >= 255: the result stands and the alpha stays 255.
    return hn::Or(r, hn::Set(du, 0xFF000000u));
  }
  return ResolveAlpha(r, d, s, w);
}

// Op 29: multiply, alpha of the union.
HWY_INLINE V32 MultiplyUnion(V32 d, V32 s, V32 o, bool fullOpacity) {
  const D32 du;
  const V32 sa = hn::ShiftRight<24>(s);
  const V32 da = hn::ShiftRight<24>(d);
  V32 out = MultiplyUnionBlend(d, s, o);
  out = hn::IfThenElse(hn::Eq(da, hn::Zero(du)), OntoTransparent(s, o, fullOpacity), out);
  return hn::IfThenElse(hn::Eq(sa, hn::Zero(du)), d, out);
}

// (d.c * (256 - m) + c.c * m) >> 8 for each colour channel, m per lane (0..256); alpha bits are 0.
HWY_INLINE V32 Mix256RgbLanes(V32 d, V32 c, V32 m) {
  const D32 du;
  const D16 dh;
  const V32 mask = hn::Set(du, 0x00FF00FFu);
  const V16 wc = Pair(m);
  const V16 wd = Pair(hn::Sub(hn::Set(du, 256u), m));
  const V16 rb = hn::ShiftRight<8>(hn::Add(hn::Mul(hn::BitCast(dh, hn::And(d, mask)), wd),
                                           hn::Mul(hn::BitCast(dh, hn::And(c, mask)), wc)));
  const V16 ga =
      hn::ShiftRight<8>(hn::Add(hn::Mul(hn::BitCast(dh, hn::And(hn::ShiftRight<8>(d), mask)), wd),
                                hn::Mul(hn::BitCast(dh, hn::And(hn::ShiftRight<8>(c), mask)), wc)));
  const V32 g = hn::And(hn::BitCast(du, ga), hn::Set(du, 0xFFu));
  return hn::Or(hn::BitCast(du, rb), hn::ShiftLeft<8>(g));
}

// The blend results of the other codes, channel by channel in 32-bit lanes (values 0..255).
enum class Mode { Multiply, Overlay, Screen, Lighten, Darken, Difference, Dodge, Burn };

template <Mode M>
HWY_INLINE V32 ChannelResult(V32 dc, V32 sc) {
  const D32 du;
  const DI32 di;
  const V32 c255 = hn::Set(du, 255u);
  if constexpr (M == Mode::Multiply) {
    return Div255(hn::Mul(sc, dc));
  } else if constexpr (M == Mode::Overlay) {
    const V32 high =
        hn::Sub(c255, Div255(hn::Mul(hn::Sub(hn::Set(du, 511u), hn::Add(dc, dc)), hn::Sub(c255, sc))));
    const V32 low = Div255(hn::Mul(hn::Add(dc, dc), sc));
    const auto upper = hn::RebindMask(du, hn::Gt(hn::BitCast(di, dc), hn::Set(di, 127)));
    return hn::IfThenElse(upper, high, low);
  } else if constexpr (M == Mode::Screen) {
    return hn::Sub(c255, Div255(hn::Mul(hn::Sub(c255, dc), hn::Sub(c255, sc))));
  } else if constexpr (M == Mode::Lighten) {
    return hn::Max(dc, sc);
  } else if constexpr (M == Mode::Darken) {
    return hn::Min(dc, sc);
  } else if constexpr (M == Mode::Difference) {
    return hn::Sub(hn::Max(dc, sc), hn::Min(dc, sc));
  } else if constexpr (M == Mode::Dodge) {
    return hn::Min(c255, Quotient(hn::ShiftLeft<8>(dc), hn::Sub(hn::Set(du, 256u), sc)));
  } else {
    return hn::Sub(
        c255, hn::Min(c255, Quotient(hn::ShiftLeft<8>(hn::Sub(c255, dc)), hn::Add(sc, hn::Set(du, 1u)))));
  }
}

template <Mode M>
HWY_INLINE V32 BlendRgb(V32 d, V32 s) {
  if constexpr (M == Mode::Multiply) return MultiplyRgb(d, s);
  V32 out = hn::Zero(D32());
  for (int shift = 0; shift < 24; shift += 8) {
    out = hn::Or(out, hn::ShiftLeftSame(ChannelResult<M>(Channel(d, shift), Channel(s, shift)), shift));
  }
  return out;
}

// The kept operators of ops 9 to 16 (`BlendMixResult32` after the result), source alpha 0 skipped.
template <Mode M>
HWY_INLINE V32 KeptBlend(V32 d, V32 s, V32 o) {
  const D32 du;
  const V32 a = Div255(hn::Mul(hn::ShiftRight<24>(s), o));
  const V32 r = BlendRgb<M>(d, s);
  const V32 mixed = hn::IfThenElse(hn::Eq(a, hn::Set(du, 255u)), r, MixRgb(d, r, a));
  return hn::IfThenElse(hn::Eq(a, hn::Zero(du)), d, hn::Or(hn::And(d, hn::Set(du, 0xFF000000u)), mixed));
}

// `BlendAdd32`: each channel gains Div255(s.c * a), capped at 255.
HWY_INLINE V32 AddRgb(V32 d, V32 s, V32 a) {
  const D32 du;
  V32 out = hn::Zero(du);
  for (int shift = 0; shift < 24; shift += 8) {
    const V32 v =
        hn::Min(hn::Set(du, 255u), hn::Add(Channel(d, shift), Div255(hn::Mul(Channel(s, shift), a))));
    out = hn::Or(out, hn::ShiftLeftSame(v, shift));
  }
  return out;
}

HWY_INLINE V32 KeptAdd(V32 d, V32 s, V32 o) {
  const D32 du;
  const V32 a = Div255(hn::Mul(hn::ShiftRight<24>(s), o));
  const V32 out = hn::Or(hn::And(d, hn::Set(du, 0xFF000000u)), AddRgb(d, s, a));
  return hn::IfThenElse(hn::Eq(a, hn::Zero(du)), d, out);
}

// The union operators of ops 29 to 38 but 33, for lanes whose destination is not transparent.
template <Mode M>
HWY_INLINE V32 UnionBlend(V32 d, V32 s, V32 o) {
  const D32 du;
  const V32 c255 = hn::Set(du, 255u);
  const Weights w = AlphaWeights(d, s, o);
  V32 r = BlendRgb<M>(d, s);
  r = hn::IfThenElse(hn::Eq(w.as, c255), r, MixRgb(d, r, w.as));
  if (hn::AllTrue(du, hn::Eq(w.da, c255))) return hn::Or(r, hn::Set(du, 0xFF000000u));
  return ResolveAlpha(r, d, s, w);
}

HWY_INLINE V32 UnionAdd(V32 d, V32 s, V32 o) {
  const D32 du;
  const Weights w = AlphaWeights(d, s, o);
  const V32 r = AddRgb(d, s, w.as);
  if (hn::AllTrue(du, hn::Eq(w.da, hn::Set(du, 255u)))) return hn::Or(r, hn::Set(du, 0xFF000000u));
  return ResolveAlpha(r, d, s, w);
}

// The row blitters' frame around a union operator: clear sources skipped, clear destinations take the
// source faded by the opacity.
template <class Blend>
HWY_INLINE V32 UnionRow(V32 d, V32 s, V32 o, bool fullOpacity, Blend blend) {
  const D32 du;
  const auto clearSource = hn::Eq(hn::ShiftRight<24>(s), hn::Zero(du));
  const auto clearDestination = hn::Eq(hn::ShiftRight<24>(d), hn::Zero(du));
  // Over a destination clear throughout (an empty group buffer) no lane needs the operator.
  if (hn::AllTrue(du, clearDestination))
    return hn::IfThenElse(clearSource, d, OntoTransparent(s, o, fullOpacity));
  V32 out = blend(d, s, o);
  out = hn::IfThenElse(clearDestination, OntoTransparent(s, o, fullOpacity), out);
  return hn::IfThenElse(clearSource, d, out);
}

template <Mode M>
HWY_INLINE std::int32_t RowModes32(std::int32_t code, V32 o, bool full, const std::uint32_t* src,
                                   std::uint32_t* dst, std::int32_t count);

// Every operator run here leaves the destination where the source is clear, so a vector of clear source
// pixels is passed over: layers are mostly clear between their strokes.
template <class Op>
HWY_INLINE std::int32_t RunRow32(const std::uint32_t* src, std::uint32_t* dst, std::int32_t count, Op op) {
  const D32 du;
  const V32 alpha = hn::Set(du, 0xFF000000u);
  const std::int32_t n = static_cast<std::int32_t>(hn::Lanes(du));
  std::int32_t i = 0;
  for (; i + n <= count; i += n) {
    const V32 s = hn::LoadU(du, src + i);
    if (hn::AllTrue(du, hn::Eq(hn::And(s, alpha), hn::Zero(du)))) continue;
    hn::StoreU(op(hn::LoadU(du, dst + i), s), du, dst + i);
  }
  return i;
}

// Asks the caches for the line a kilobyte past `p`, ahead of the op 28 loop. The address is only
// looked at, never read, so it may lie past the row.
HWY_INLINE void PrefetchAhead(const std::uint32_t* p) {
  hwy::Prefetch(reinterpret_cast<const std::uint32_t*>(reinterpret_cast<std::uintptr_t>(p) + 1024));
}

#if HWY_ARCH_X86 && HWY_TARGET <= HWY_SSSE3
// The unsigned-by-signed byte multiply that adds neighbouring products into 16-bit lanes, and the
// saturating narrowing of 16-bit lanes to bytes, both within each 16-byte block.
HWY_INLINE __m128i MulBytePairs(__m128i weights, __m128i values) {
  return _mm_maddubs_epi16(weights, values);
}
HWY_INLINE __m128i NarrowToBytes(__m128i low, __m128i high) {
  return _mm_packus_epi16(low, high);
}
#if HWY_TARGET <= HWY_AVX2
HWY_INLINE __m256i MulBytePairs(__m256i weights, __m256i values) {
  return _mm256_maddubs_epi16(weights, values);
}
HWY_INLINE __m256i NarrowToBytes(__m256i low, __m256i high) {
  return _mm256_packus_epi16(low, high);
}
#endif
#if HWY_TARGET <= HWY_AVX3
HWY_INLINE __m512i MulBytePairs(__m512i weights, __m512i values) {
  return _mm512_maddubs_epi16(weights, values);
}
HWY_INLINE __m512i NarrowToBytes(__m512i low, __m512i high) {
  return _mm512_packus_epi16(low, high);
}
#endif

// The constants of `MixBytes`, made once before a row loop and pinned there like `OverConstants`.
struct MixConstants {
  V32 bias, one, c255;
  V16 offset, c257;
  hn::Vec<hn::Repartition<std::uint8_t, D32> > first, last;
};

HWY_INLINE MixConstants MakeMixConstants() {
  const D32 du;
  const D16 dh;
  const hn::Repartition<std::uint8_t, D32> d8;
  const auto Pinned = [](auto v) {
#if HWY_COMPILER_GCC
    asm("" : "+x"(v.raw));
#endif
    return v;
  };
  // Bytes 0 and 1 of the first two pixels of each block, and of the last two, each four times.
  alignas(16) static constexpr std::uint8_t kFirst[16] = {0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5};
  alignas(16) static constexpr std::uint8_t kLast[16] = {8,  9,  8,  9,  8,  9,  8,  9,
                                                         12, 13, 12, 13, 12, 13, 12, 13};
  MixConstants k;
  k.bias = Pinned(hn::Set(du, 0x80808080u));
  k.one = Pinned(hn::Set(du, 1u));
  k.c255 = Pinned(hn::Set(du, 255u));
  // + 128 * 255 + 1 takes the sums into the unsigned range, where Div255 is (t * 257) >> 16.
  k.offset = Pinned(hn::Set(dh, 32641));
  k.c257 = Pinned(hn::Set(dh, 257));
  k.first = Pinned(hn::LoadDup128(d8, kFirst));
  k.last = Pinned(hn::LoadDup128(d8, kLast));
  return k;
}

// Div255(d.c * (255 - a) + s.c * a) for all four bytes of each pixel, a per lane (0..255). Each byte
// pair (d.c, s.c) sits beside its weights (255 - a, a), and one multiply-add of bytes gives the sum in
// a 16-bit lane: with the channels taken as c - 128, which fit signed bytes, the sum is the wanted one
// less 128 * 255, so it lies within +-32640 and nothing saturates. The weights' two bytes are
// 255 * (a + 1) as one 16-bit value. The alpha byte comes out mixed like the others; callers set it.
HWY_INLINE V32 MixBytes(V32 d, V32 s, V32 a, const MixConstants& k) {
  const hn::Repartition<std::uint8_t, D32> d8;
  const auto dx = hn::BitCast(d8, hn::Xor(d, k.bias));
  const auto sx = hn::BitCast(d8, hn::Xor(s, k.bias));
  const auto pair = hn::BitCast(d8, MulSmall(hn::Add(a, k.one), k.c255));
  const auto wLow = hn::TableLookupBytes(pair, k.first);
  const auto wHigh = hn::TableLookupBytes(pair, k.last);
  const V16 low{MulBytePairs(wLow.raw, hn::InterleaveLower(d8, dx, sx).raw)};
  const V16 high{MulBytePairs(wHigh.raw, hn::InterleaveUpper(d8, dx, sx).raw)};
  const V16 qLow = hn::MulHigh(hn::Add(low, k.offset), k.c257);
  const V16 qHigh = hn::MulHigh(hn::Add(high, k.offset), k.c257);
  return V32{NarrowToBytes(qLow.raw, qHigh.raw)};
}
#else
struct MixConstants {};
HWY_INLINE MixConstants MakeMixConstants() {
  return {};
}
HWY_INLINE V32 MixBytes(V32 d, V32 s, V32 a, const MixConstants&) {
  return MixRgb(d, s, a);
}
#endif

// Op 28 over whole colour rows, the blend of every layer onto the composed image. One form serves every
// lane: the plain form's fast paths are the over-composite itself with other weights. A transparent
// destination (wd = 0) takes the source colour at alpha As, an opaque source at full opacity (S = U)
// takes the source, and an opaque destination mixes by As, which is the over-composite's quotient with
// the weights 255 - As and As over 255. U = 0, a clear source over a clear destination, comes out as it
// was: its step is 0 and its alpha 0. Vectors whose destination is opaque throughout need no quotient:
// they take the mix of `MixBytes`, two pixels' bytes to a 16-bit multiply-add.
std::int32_t Row32NormalUnion(std::uint32_t opacity, const std::uint32_t* src, std::uint32_t* dst,
                              std::int32_t count) {
  const D32 du;
  const std::int32_t n = static_cast<std::int32_t>(hn::Lanes(du));
  const V32 o = hn::Set(du, opacity);
  const V32 c255 = hn::Set(du, 255u);
  const V32 alphaMask = hn::Set(du, 0xFF000000u);
  std::int32_t i = 0;
  if (opacity == 0) {
    // Nothing mixes in; a transparent destination still takes the source's colour at alpha 0.
    for (; i + n <= count; i += n) {
      const V32 s = hn::LoadU(du, src + i);
      const V32 d = hn::LoadU(du, dst + i);
      const auto take = hn::AndNot(hn::Eq(hn::And(s, alphaMask), hn::Zero(du)),
                                   hn::Eq(hn::And(d, alphaMask), hn::Zero(du)));
      hn::StoreU(hn::IfThenElse(take, hn::AndNot(alphaMask, s), d), du, dst + i);
    }
    return i;
  }
  const OverConstants k = MakeOverConstants(true);
  const MixConstants mix = MakeMixConstants();
  for (; i + n <= count; i += n) {
    // The loop does enough a pixel that the processor's own prefetch falls behind; ask for the lines a
    // kilobyte ahead. Past the end of the row that is most often the next row of the same image, and a
    // prefetch never faults.
    PrefetchAhead(src + i);
    PrefetchAhead(dst + i);
    const V32 s = hn::LoadU(du, src + i);
    const V32 sAlpha = hn::And(s, alphaMask);
    if (hn::AllTrue(du, hn::Eq(sAlpha, hn::Zero(du)))) continue;
    // Opaque paint at full opacity replaces whatever lies under it, as inside every solid stroke.
    if (opacity == 255 && hn::AllTrue(du, hn::Eq(sAlpha, alphaMask))) {
      hn::StoreU(s, du, dst + i);
      continue;
    }
    const V32 d = hn::LoadU(du, dst + i);
    const V32 da = hn::ShiftRight<24>(d);
    const V32 sw = MulSmall(hn::ShiftRight<24>(s), o);
    const V32 as = Div255Small(sw, k);
    const auto opaqueDest = hn::Eq(da, k.c255);
    if (hn::AllTrue(du, opaqueDest)) {
      hn::StoreU(hn::Or(alphaMask, MixBytes(d, s, as, mix)), du, dst + i);
      continue;
    }
    const V32 keep = hn::Sub(k.c255, as);
    const V32 u = hn::Add(sw, MulSmall(keep, da));
    const V32 alpha = hn::ShiftLeft<24>(Div255Small(u, k));
    OverDivisor div;
    if (hn::AllFalse(du, opaqueDest)) {
      div = DivisorOf(sw, u, k);
    } else {
      div = DivisorOf(hn::IfThenElse(opaqueDest, as, sw), hn::IfThenElse(opaqueDest, k.c255, u), k);
    }
    // U = 0 (a clear source over a clear destination) needs no lane of its own: the step is then 0 and
    // the alpha 0, which is d.
    hn::StoreU(OverPixel(d, s, alpha, div, k), du, dst + i);
  }
  return i;
}

// Op 29 for `RunRow32`. A lambda around it is large enough that GCC calls it for every vector instead of
// inlining it, passing the vectors through memory.
struct MultiplyUnionOp {
  V32 o;
  bool full;
  MixConstants mix = MakeMixConstants();
  HWY_INLINE V32 operator()(V32 d, V32 s) const {
    const D32 du;
    // Over an opaque destination the result stands (k >= 255) and is only faded by As, which the
    // mix of all four bytes does at once; the alpha it mixes is set back to 255. A clear source has
    // As = 0 and comes out as d.
    if (hn::AllTrue(du, hn::Eq(hn::ShiftRight<24>(d), hn::Set(du, 255u)))) {
      const V32 as = Div255Small(MulSmall(hn::ShiftRight<24>(s), o));
      return hn::Or(MixBytes(d, MultiplyRgb(d, s), as, mix), hn::Set(du, 0xFF000000u));
    }
    return MultiplyUnion(d, s, o, full);
  }
};

// Returns how many pixels were done (the rest is left to the plain form), or -1 for an op without one.
std::int32_t Row32To32(std::int32_t code, std::uint32_t opacity, const std::uint32_t* src, std::uint32_t* dst,
                       std::int32_t count) {
  const D32 du;
  const V32 o = hn::Set(du, opacity);
  const bool full = opacity == 255;
  switch (static_cast<BlendOp>(code)) {
    case BlendOp::Normal: {
      if (opacity == 0) return count;
      // Mix(d.c, s.c, a) with a = Div255(s.A * o) is every case of op 6: a clear source has a = 0 and
      // leaves the colour, an opaque one at full opacity has a = 255 and takes the source's.
      const MixConstants mix = MakeMixConstants();
      const V32 rgb = hn::Set(du, 0x00FFFFFFu);
      return RunRow32(src, dst, count, [&](V32 d, V32 s) {
        const V32 a = Div255Small(MulSmall(hn::ShiftRight<24>(s), o));
        return hn::OrAnd(hn::AndNot(rgb, d), MixBytes(d, s, a, mix), rgb);
      });
    }
    case BlendOp::Multiply:
      return RunRow32(src, dst, count, [&](V32 d, V32 s) { return Multiply(d, s, o); });
    case BlendOp::NormalAlpha:
      return Row32NormalUnion(opacity, src, dst, count);
    case BlendOp::MultiplyAlpha:
      return RunRow32(src, dst, count, MultiplyUnionOp{o, full});
    case BlendOp::Add:
      return RunRow32(src, dst, count, [&](V32 d, V32 s) {
        return hn::IfThenElse(hn::Eq(s, hn::Zero(du)), d, KeptAdd(d, s, o));
      });
    case BlendOp::Overlay:
      return RowModes32<Mode::Overlay>(code, o, full, src, dst, count);
    case BlendOp::Screen:
      return RowModes32<Mode::Screen>(code, o, full, src, dst, count);
    case BlendOp::Lighten:
      return RowModes32<Mode::Lighten>(code, o, full, src, dst, count);
    case BlendOp::Darken:
      return RowModes32<Mode::Darken>(code, o, full, src, dst, count);
    case BlendOp::Difference:
      return RowModes32<Mode::Difference>(code, o, full, src, dst, count);
    case BlendOp::Dodge:
      return RowModes32<Mode::Dodge>(code, o, full, src, dst, count);
    case BlendOp::Burn:
      return RowModes32<Mode::Burn>(code, o, full, src, dst, count);
    case BlendOp::AddAlpha:
      return RunRow32(src, dst, count, [&](V32 d, V32 s) { return UnionRow(d, s, o, full, UnionAdd); });
    case BlendOp::OverlayAlpha:
      return RowModes32<Mode::Overlay>(code, o, full, src, dst, count);
    case BlendOp::ScreenAlpha:
      return RowModes32<Mode::Screen>(code, o, full, src, dst, count);
    case BlendOp::LightenAlpha:
      return RowModes32<Mode::Lighten>(code, o, full, src, dst, count);
    case BlendOp::DarkenAlpha:
      return RowModes32<Mode::Darken>(code, o, full, src, dst, count);
    case BlendOp::DifferenceAlpha:
      return RowModes32<Mode::Difference>(code, o, full, src, dst, count);
    case BlendOp::DodgeAlpha:
      return RowModes32<Mode::Dodge>(code, o, full, src, dst, count);
    case BlendOp::BurnAlpha:
      return RowModes32<Mode::Burn>(code, o, full, src, dst, count);
    default:
      return -1;
  }
}

// The bare operator of a kept or union code (7, 9 to 16, 29 to 32, 34 to 38) on one vector, for
// sources of one colour whose weight comes from coverage or ink.
HWY_INLINE V32 ModeBlend(std::int32_t code, V32 d, V32 s, V32 o) {
  switch (static_cast<BlendOp>(code)) {
    case BlendOp::Add:
      return KeptAdd(d, s, o);
    case BlendOp::Overlay:
      return KeptBlend<Mode::Overlay>(d, s, o);
    case BlendOp::Screen:
      return KeptBlend<Mode::Screen>(d, s, o);
    case BlendOp::Lighten:
      return KeptBlend<Mode::Lighten>(d, s, o);
    case BlendOp::Darken:
      return KeptBlend<Mode::Darken>(d, s, o);
    case BlendOp::Difference:
      return KeptBlend<Mode::Difference>(d, s, o);
    case BlendOp::Dodge:
      return KeptBlend<Mode::Dodge>(d, s, o);
    case BlendOp::Burn:
      return KeptBlend<Mode::Burn>(d, s, o);
    case BlendOp::MultiplyAlpha:
      return MultiplyUnionBlend(d, s, o);
    case BlendOp::AddAlpha:
      return UnionAdd(d, s, o);
    case BlendOp::OverlayAlpha:
      return UnionBlend<Mode::Overlay>(d, s, o);
    case BlendOp::ScreenAlpha:
      return UnionBlend<Mode::Screen>(d, s, o);
    case BlendOp::LightenAlpha:
      return UnionBlend<Mode::Lighten>(d, s, o);
    case BlendOp::DarkenAlpha:
      return UnionBlend<Mode::Darken>(d, s, o);
    case BlendOp::DifferenceAlpha:
      return UnionBlend<Mode::Difference>(d, s, o);
    case BlendOp::DodgeAlpha:
      return UnionBlend<Mode::Dodge>(d, s, o);
    default:
      return UnionBlend<Mode::Burn>(d, s, o);
  }
}

// Kept codes (9 to 16) skip a clear source like the union codes do; both run one loop a call.
template <Mode M>
HWY_INLINE std::int32_t RowModes32(std::int32_t code, V32 o, bool full, const std::uint32_t* src,
                                   std::uint32_t* dst, std::int32_t count) {
  const D32 du;
  if (code < OpCode(BlendOp::NormalAlpha)) {
    return RunRow32(src, dst, count, [&](V32 d, V32 s) {
      return hn::IfThenElse(hn::Eq(hn::ShiftRight<24>(s), hn::Zero(du)), d, KeptBlend<M>(d, s, o));
    });
  }
  return RunRow32(src, dst, count, [&](V32 d, V32 s) { return UnionRow(d, s, o, full, UnionBlend<M>); });
}

// Op 28 from coverage: the record's colour over whole rows, weighted by coverage and opacity, the
// alpha of the union. The colour's channels and the constants are made once for the row, as in the
// colour form; a vector over an opaque or clear destination throughout needs no division.
std::int32_t Row8To32NormalUnion(std::uint32_t opacity, std::uint32_t color, const std::uint8_t* src,
                                 std::uint32_t* dst, std::int32_t count) {
  const D32 du;
  const hn::Rebind<std::uint8_t, D32> d8;
  const std::int32_t n = static_cast<std::int32_t>(hn::Lanes(du));
  const OverConstants k = MakeOverConstants(true);
  const V32 c = hn::Set(du, color);
  const V32 ca = hn::Set(du, color >> 24);
  const V32 opacityStep = hn::Set(du, opacity + 1);
  const V32 rgbOnly = hn::Set(du, color & 0x00FFFFFFu);
  const V32 opaqueAlpha = hn::Set(du, 0xFF000000u);
  const bool opaqueColour = (color >> 24) == 255 && opacity == 255;
  const bool opaqueInk = (color >> 24) == 255;
  std::int32_t i = 0;
  for (; i + n <= count; i += n) {
    const V32 v = hn::PromoteTo(du, hn::LoadU(d8, src + i));
    const auto covered = hn::Ne(v, hn::Zero(du));
    if (hn::AllFalse(du, covered)) continue;
    const V32 m = hn::ShiftRight<8>(MulSmall(opacityStep, v));
    const V32 d = hn::LoadU(du, dst + i);
    const V32 da = hn::ShiftRight<24>(d);
    const auto clearDest = hn::Eq(da, hn::Zero(du));
    const auto opaqueDest = hn::Eq(da, k.c255);
    // A transparent pixel takes the colour with the coverage as its alpha, not the colour's own.
    const V32 ontoClear = hn::Or(rgbOnly, hn::ShiftLeft<24>(opacity != 255 ? m : v));
    V32 out = ontoClear;
    if (!hn::AllTrue(du, clearDest)) {
      out = hn::Or(opaqueAlpha, Mix256RgbLanes(d, c, m));
      if (!hn::AllTrue(du, hn::Or(opaqueDest, clearDest))) {
        // An opaque colour weighs 255 m, whose Div255 is m itself.
        const V32 sw = opaqueInk ? hn::Sub(hn::ShiftLeft<8>(m), m) : MulSmall(ca, m);
        const V32 as = opaqueInk ? m : Div255Small(sw, k);
        V32 u = hn::Add(sw, MulSmall(hn::Sub(k.c255, as), da));
        u = hn::IfThenElse(hn::Eq(u, hn::Zero(du)), k.one, u);
        const V32 alpha = hn::ShiftLeft<24>(Div255Small(u, k));
        out = hn::IfThenElse(opaqueDest, out, OverPixel(d, c, alpha, DivisorOf(sw, u, k), k));
      }
      if (opaqueColour) out = hn::IfThenElse(hn::Eq(v, k.c255), c, out);
      out = hn::IfThenElse(clearDest, ontoClear, out);
    }
    hn::StoreU(hn::IfThenElse(covered, out, d), du, dst + i);
  }
  return i;
}

// Coverage sources: every lane paints the record's colour with the coverage as weight. No code changes a
// pixel of zero coverage, so a vector without coverage is passed over: tones are mostly empty.
std::int32_t Row8To32(std::int32_t code, std::uint32_t opacity, std::uint32_t color, const std::uint8_t* src,
                      std::uint32_t* dst, std::int32_t count) {
  const D32 du;
  const hn::Rebind<std::uint8_t, D32> d8;
  const std::int32_t n = static_cast<std::int32_t>(hn::Lanes(du));
  const V32 c = hn::Set(du, color);
  const V32 o = hn::Set(du, opacity);
  const V32 c255 = hn::Set(du, 255u);
  const V32 rgb = hn::Set(du, color & 0x00FFFFFFu);
  std::int32_t i = 0;
  switch (static_cast<BlendOp>(code)) {
    case BlendOp::Normal:
      for (; i + n <= count; i += n) {
        const V32 v = hn::PromoteTo(du, hn::LoadU(d8, src + i));
        if (hn::AllTrue(du, hn::Eq(v, hn::Zero(du)))) continue;
        const V32 vv = opacity == 255 ? v : Div255(hn::Mul(v, o));
        const V32 d = hn::LoadU(du, dst + i);
        const V32 alpha = hn::And(d, hn::Set(du, 0xFF000000u));
        // BlendNormal32 of the colour at weight vv: its alpha enters through Div255(cA * vv).
        const V32 a = Div255(hn::Mul(hn::Set(du, color >> 24), vv));
        // Full coverage lays the colour itself without its alpha; a weight of 0 mixes to d unchanged.
        V32 out = hn::Or(alpha, MixRgb(d, c, a));
        out = hn::IfThenElse(hn::Eq(vv, c255), hn::Or(alpha, rgb), out);
        out = hn::IfThenElse(hn::Eq(v, hn::Zero(du)), d, out);
        hn::StoreU(out, du, dst + i);
      }
      return i;
    case BlendOp::Multiply:
      for (; i + n <= count; i += n) {
        const V32 v = hn::PromoteTo(du, hn::LoadU(d8, src + i));
        if (hn::AllTrue(du, hn::Eq(v, hn::Zero(du)))) continue;
        const V32 vv = opacity == 255 ? v : Div255(hn::Mul(v, o));
        const V32 d = hn::LoadU(du, dst + i);
        // A white colour multiplies to d itself, which is what skipping it gives.
        const V32 a = Div255(hn::Mul(hn::Set(du, color >> 24), vv));
        const V32 r = MultiplyRgb(d, c);
        V32 out =
            hn::Or(hn::And(d, hn::Set(du, 0xFF000000u)), hn::IfThenElse(hn::Eq(a, c255), r, MixRgb(d, r, a)));
        out = hn::IfThenElse(hn::Eq(a, hn::Zero(du)), d, out);
        out = hn::IfThenElse(hn::Eq(v, hn::Zero(du)), d, out);
        hn::StoreU(out, du, dst + i);
      }
      return i;
    case BlendOp::NormalAlpha:
      return Row8To32NormalUnion(opacity, color, src, dst, count);
    case BlendOp::MultiplyAlpha: {
      const V32 rgbOnly = hn::Set(du, color & 0x00FFFFFFu);
      const bool opaqueColour = (color >> 24) == 255 && opacity == 255;
      for (; i + n <= count; i += n) {
        const V32 v = hn::PromoteTo(du, hn::LoadU(d8, src + i));
        if (hn::AllTrue(du, hn::Eq(v, hn::Zero(du)))) continue;
        const V32 m = hn::ShiftRight<8>(hn::Mul(hn::Set(du, opacity + 1), v));
        const V32 d = hn::LoadU(du, dst + i);
        const V32 da = hn::ShiftRight<24>(d);
        const auto clearDest = hn::Eq(da, hn::Zero(du));
        V32 out;
        if (code == OpCode(BlendOp::NormalAlpha)) {
          const auto opaqueDest = hn::Eq(da, c255);
          out = hn::Or(hn::Set(du, 0xFF000000u), Mix256RgbLanes(d, c, m));
          if (!hn::AllTrue(du, hn::Or(opaqueDest, clearDest))) {
            out = hn::IfThenElse(opaqueDest, out, NormalAlpha(d, c, AlphaWeights(d, c, m)));
          }
          if (opaqueColour) out = hn::IfThenElse(hn::Eq(v, c255), c, out);
        } else {
          out = MultiplyUnionBlend(d, c, m);
        }
        // A transparent pixel takes the colour with the coverage as its alpha, not the colour's own.
        const V32 clearAlpha = opacity != 255 ? m : v;
        out = hn::IfThenElse(clearDest, hn::Or(rgbOnly, hn::ShiftLeft<24>(clearAlpha)), out);
        out = hn::IfThenElse(hn::Eq(v, hn::Zero(du)), d, out);
        hn::StoreU(out, du, dst + i);
      }
      return i;
    }
    case BlendOp::Add:
    case BlendOp::Overlay:
    case BlendOp::Screen:
    case BlendOp::Lighten:
    case BlendOp::Darken:
    case BlendOp::Difference:
    case BlendOp::Dodge:
    case BlendOp::Burn:
      for (; i + n <= count; i += n) {
        const V32 v = hn::PromoteTo(du, hn::LoadU(d8, src + i));
        if (hn::AllTrue(du, hn::Eq(v, hn::Zero(du)))) continue;
        const V32 vv = opacity == 255 ? v : Div255(hn::Mul(v, o));
        const V32 d = hn::LoadU(du, dst + i);
        hn::StoreU(hn::IfThenElse(hn::Eq(v, hn::Zero(du)), d, ModeBlend(code, d, c, vv)), du, dst + i);
      }
      return i;
    case BlendOp::AddAlpha:
    case BlendOp::OverlayAlpha:
    case BlendOp::ScreenAlpha:
    case BlendOp::LightenAlpha:
    case BlendOp::DarkenAlpha:
    case BlendOp::DifferenceAlpha:
    case BlendOp::DodgeAlpha:
    case BlendOp::BurnAlpha: {
      const V32 rgbOnly = hn::Set(du, color & 0x00FFFFFFu);
      for (; i + n <= count; i += n) {
        const V32 v = hn::PromoteTo(du, hn::LoadU(d8, src + i));
        if (hn::AllTrue(du, hn::Eq(v, hn::Zero(du)))) continue;
        const V32 m = hn::ShiftRight<8>(hn::Mul(hn::Set(du, opacity + 1), v));
        const V32 d = hn::LoadU(du, dst + i);
        V32 out = ModeBlend(code, d, c, m);
        const V32 clearAlpha = opacity != 255 ? m : v;
        out = hn::IfThenElse(hn::Eq(hn::ShiftRight<24>(d), hn::Zero(du)),
                             hn::Or(rgbOnly, hn::ShiftLeft<24>(clearAlpha)), out);
        hn::StoreU(hn::IfThenElse(hn::Eq(v, hn::Zero(du)), d, out), du, dst + i);
      }
      return i;
    }
    default:
      return -1;
  }
}

// Op 6 on bytes: d = floor((s * o + (255 - o) * d) / 255), all lanes at one opacity.
std::int32_t Row8To8Normal(std::uint32_t opacity, const std::uint8_t* src, std::uint8_t* dst,
                           std::int32_t count) {
  const hn::ScalableTag<std::uint16_t> d16;
  const hn::Rebind<std::uint8_t, decltype(d16)> d8;
  const std::int32_t n = static_cast<std::int32_t>(hn::Lanes(d16));
  const auto o = hn::Set(d16, static_cast<std::uint16_t>(opacity));
  const auto io = hn::Set(d16, static_cast<std::uint16_t>(255 - opacity));
  std::int32_t i = 0;
  for (; i + n <= count; i += n) {
    const auto s = hn::PromoteTo(d16, hn::LoadU(d8, src + i));
    const auto d = hn::PromoteTo(d16, hn::LoadU(d8, dst + i));
    const auto t = hn::Add(hn::Add(hn::Mul(s, o), hn::Mul(d, io)), hn::Set(d16, 1));
    const auto q = hn::ShiftRight<8>(hn::Add(t, hn::ShiftRight<8>(t)));
    hn::StoreU(hn::DemoteTo(d8, hn::BitCast(hn::RebindToSigned<decltype(d16)>(), q)), d8, dst + i);
  }
  return i;
}

// The ink bits of `n` pixels from bit `x` of a 1-bit row, one lane each (0 or 1). Reads only the bytes
// that hold those bits.
HWY_INLINE V32 InkLanes(const std::uint8_t* row, std::int64_t x, std::int32_t n) {
  const D32 du;
  const std::int64_t first = x >> 3;
  const std::int64_t bytes = ((x + n - 1) >> 3) - first + 1;
  // A byte at a time: a copy of a varying length would be a library call for every vector.
  std::uint64_t word = 0;
  for (std::int64_t k = 0; k < bytes; ++k) word |= std::uint64_t{row[first + k]} << (8 * k);
  word >>= (x & 7);
  // Lanes of 16 or fewer pixels: the low 32 bits hold them all.
  const V32 bits = hn::Set(du, static_cast<std::uint32_t>(word));
  return hn::And(hn::Shr(bits, hn::Iota(du, 0)), hn::Set(du, 1u));
}

// (d.c * (256 - m) + c.c * m) >> 8 for each colour channel; alpha bits are 0.
HWY_INLINE V32 Mix256Rgb(V32 d, V32 c, std::uint32_t m) {
  const D32 du;
  const D16 dh;
  const V32 mask = hn::Set(du, 0x00FF00FFu);
  const V16 wc = hn::Set(dh, static_cast<std::uint16_t>(m));
  const V16 wd = hn::Set(dh, static_cast<std::uint16_t>(256 - m));
  const V16 rb = hn::ShiftRight<8>(hn::Add(hn::Mul(hn::BitCast(dh, hn::And(d, mask)), wd),
                                           hn::Mul(hn::BitCast(dh, hn::And(c, mask)), wc)));
  const V16 ga =
      hn::ShiftRight<8>(hn::Add(hn::Mul(hn::BitCast(dh, hn::And(hn::ShiftRight<8>(d), mask)), wd),
                                hn::Mul(hn::BitCast(dh, hn::And(hn::ShiftRight<8>(c), mask)), wc)));
  const V32 g = hn::And(hn::BitCast(du, ga), hn::Set(du, 0xFFu));
  return hn::Or(hn::BitCast(du, rb), hn::ShiftLeft<8>(g));
}

// Ink sources paint the record's colour where the bit is set, and nothing elsewhere: a vector without
// ink is passed over.
std::int32_t Row1To32(std::int32_t code, std::uint32_t opacity, std::uint32_t color, const std::uint8_t* src,
                      std::int32_t sx, std::uint32_t* dst, std::int32_t count) {
  const D32 du;
  const std::int32_t n = static_cast<std::int32_t>(hn::Lanes(du));
  if (n > 32) return -1;
  const V32 c = hn::Set(du, color);
  const V32 o = hn::Set(du, opacity);
  const V32 zero = hn::Zero(du);
  const V32 alphaMask = hn::Set(du, 0xFF000000u);
  const std::uint32_t ca = color >> 24;
  const bool full = ca == 255 && opacity == 255;
  const std::uint32_t m = (ca * (opacity + 1)) >> 8;
  std::int32_t i = 0;
  switch (static_cast<BlendOp>(code)) {
    case BlendOp::Normal: {
      const V32 painted = full ? hn::Set(du, color & 0x00FFFFFFu) : zero;
      for (; i + n <= count; i += n) {
        const auto ink = hn::Eq(InkLanes(src, std::int64_t{sx} + i, n), hn::Set(du, 1u));
        if (hn::AllFalse(du, ink)) continue;
        const V32 d = hn::LoadU(du, dst + i + 0);
        const V32 rgb = full ? painted : Mix256Rgb(d, c, m);
        const V32 out = hn::Or(hn::And(d, alphaMask), rgb);
        const auto apply = hn::And(ink, hn::Not(hn::Eq(hn::And(d, alphaMask), zero)));
        hn::StoreU(hn::IfThenElse(apply, out, d), du, dst + i);
      }
      return i;
    }
    case BlendOp::Multiply: {
      const std::uint32_t a = (ca * opacity + 1 + ((ca * opacity + 1) >> 8)) >> 8;
      if ((color & 0x00FFFFFFu) == 0x00FFFFFFu || a == 0) return count;
      const V32 va = hn::Set(du, a);
      for (; i + n <= count; i += n) {
        const auto ink = hn::Eq(InkLanes(src, std::int64_t{sx} + i, n), hn::Set(du, 1u));
        if (hn::AllFalse(du, ink)) continue;
        const V32 d = hn::LoadU(du, dst + i);
        const V32 r = MultiplyRgb(d, c);
        const V32 rgb = a == 255 ? r : MixRgb(d, r, va);
        hn::StoreU(hn::IfThenElse(ink, hn::Or(hn::And(d, alphaMask), rgb), d), du, dst + i);
      }
      return i;
    }
    case BlendOp::NormalAlpha: {
      const V32 ontoClear = opacity != 255 ? hn::Set(du, (color & 0x00FFFFFFu) | (m << 24)) : c;
      for (; i + n <= count; i += n) {
        const auto ink = hn::Eq(InkLanes(src, std::int64_t{sx} + i, n), hn::Set(du, 1u));
        if (hn::AllFalse(du, ink)) continue;
        const V32 d = hn::LoadU(du, dst + i);
        const V32 da = hn::ShiftRight<24>(d);
        V32 out;
        if (full) {
          out = c;
        } else {
          out = hn::Or(alphaMask, Mix256Rgb(d, c, m));
          const auto opaqueDest = hn::Eq(da, hn::Set(du, 255u));
          const auto clearDest = hn::Eq(da, zero);
          if (!hn::AllTrue(du, hn::Or(opaqueDest, clearDest))) {
            out = hn::IfThenElse(opaqueDest, out, NormalAlpha(d, c, AlphaWeights(d, c, o)));
          }
          out = hn::IfThenElse(clearDest, ontoClear, out);
        }
        hn::StoreU(hn::IfThenElse(ink, out, d), du, dst + i);
      }
      return i;
    }
    case BlendOp::Add:
    case BlendOp::Overlay:
    case BlendOp::Screen:
    case BlendOp::Lighten:
    case BlendOp::Darken:
    case BlendOp::Difference:
    case BlendOp::Dodge:
    case BlendOp::Burn:
    case BlendOp::AddAlpha:
    case BlendOp::OverlayAlpha:
    case BlendOp::ScreenAlpha:
    case BlendOp::LightenAlpha:
    case BlendOp::DarkenAlpha:
    case BlendOp::DifferenceAlpha:
    case BlendOp::DodgeAlpha:
    case BlendOp::BurnAlpha:
    case BlendOp::MultiplyAlpha: {
      // Ink lays the operator of the code at the record's opacity, transparent pixels included.
      const V32 zeroWeight = hn::Set(du, ca * opacity == 0 ? 1u : 0u);
      for (; i + n <= count; i += n) {
        const auto ink = hn::Eq(InkLanes(src, std::int64_t{sx} + i, n), hn::Set(du, 1u));
        if (hn::AllFalse(du, ink)) continue;
        const V32 d = hn::LoadU(du, dst + i);
        const V32 out = ModeBlend(code, d, c, o);
        // With no source weight over a transparent pixel the union operators leave it alone.
        const auto untouched =
            hn::And(hn::Eq(zeroWeight, hn::Set(du, 1u)), hn::Eq(hn::ShiftRight<24>(d), zero));
        hn::StoreU(hn::IfThenElse(hn::AndNot(untouched, ink), out, d), du, dst + i);
      }
      return i;
    }
    default:
      return -1;
  }
}

// The channel and alpha sums of the 2x2 blocks of one vector of top-row pixels and the one below it:
// `bg` holds the alpha-weighted blue and green sums of each block in turn, `ra` the weighted red sum and
// the alpha sum. Byte shuffles within each 128-bit block (two blocks of two pixels side by side) set
// each channel pair beside its alpha pair in 16-bit lanes, and one pairwise multiply-add a row makes
// c0 * a0 + c1 * a1 in a 32-bit lane; every value is at most 255, so nothing overflows.
struct ReduceSums {
  V32 bg;
  V32 ra;
};

HWY_INLINE ReduceSums SumBlocks(V32 top, V32 bottom) {
  const D32 du;
  const DI32 di;
  const hn::Repartition<std::uint8_t, D32> d8;
  const hn::Repartition<std::int16_t, D32> d16;
  constexpr std::uint8_t z = 0x80;
  alignas(16) static constexpr std::uint8_t kBlueGreen[16] = {0, z, 4,  z, 1, z, 5,  z,
                                                              8, z, 12, z, 9, z, 13, z};
  alignas(16) static constexpr std::uint8_t kRedAlpha[16] = {2,  z, 6,  z, 3,  z, 7,  z,
                                                             10, z, 14, z, 11, z, 15, z};
  alignas(16) static constexpr std::uint8_t kWeights[16] = {3,  z, 7,  z, 3,  z, 7,  z,
                                                            11, z, 15, z, 11, z, 15, z};
  alignas(16) static constexpr std::uint8_t kRedWeights[16] = {3,  z, 7,  z, z, z, z, z,
                                                               11, z, 15, z, z, z, z, z};
  // The alpha sum weighs each alpha by 1.
  alignas(16) static constexpr std::uint8_t kOnes[16] = {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0};
  const auto blueGreen = hn::LoadDup128(d8, kBlueGreen);
  const auto redAlpha = hn::LoadDup128(d8, kRedAlpha);
  const auto weights = hn::LoadDup128(d8, kWeights);
  const auto redWeights = hn::LoadDup128(d8, kRedWeights);
  const auto ones = hn::LoadDup128(d8, kOnes);
  const auto sums = [&](V32 row, V32& bg, V32& ra) {
    const auto bytes = hn::BitCast(d8, row);
    const auto w = hn::BitCast(d16, hn::TableLookupBytesOr0(bytes, weights));
    const auto wr = hn::BitCast(d16, hn::Or(hn::TableLookupBytesOr0(bytes, redWeights), ones));
    auto odd = hn::Zero(di);
    const auto pb = hn::ReorderWidenMulAccumulate(
        di, hn::BitCast(d16, hn::TableLookupBytesOr0(bytes, blueGreen)), w, hn::Zero(di), odd);
    bg = hn::BitCast(du, hn::RearrangeToOddPlusEven(pb, odd));
    odd = hn::Zero(di);
    const auto pr = hn::ReorderWidenMulAccumulate(
        di, hn::BitCast(d16, hn::TableLookupBytesOr0(bytes, redAlpha)), wr, hn::Zero(di), odd);
    ra = hn::BitCast(du, hn::RearrangeToOddPlusEven(pr, odd));
  };
  ReduceSums t, b;
  sums(top, t.bg, t.ra);
  sums(bottom, b.bg, b.ra);
  return {hn::Add(t.bg, b.bg), hn::Add(t.ra, b.ra)};
}

// The truncation of floats in 0 .. 2^31 to integers. The general conversion also mends the lanes that
// overflow, which costs these kernels a fifth of their time; on x86 the bare instruction does.
HWY_INLINE hn::Vec<DI32> TruncateSmall(hn::Vec<DF32> v) {
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
  return hn::Vec<DI32>{_mm512_cvttps_epi32(v.raw)};
#elif HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX2
  return hn::Vec<DI32>{_mm256_cvttps_epi32(v.raw)};
#elif HWY_ARCH_X86
  return hn::Vec<DI32>{_mm_cvttps_epi32(v.raw)};
#else
  return hn::ConvertTo(DI32(), v);
#endif
}

// floor(num / den) for a channel sum num <= 255 * den and 0 < den <= 1020, from the correctly rounded
// reciprocal r of den: num * r lies within 255 * 2^-24 of num / den and the fused (or twice rounded)
// multiply-add adds at most 2 * 255 * 2^-24 more, under 2^-15 in all. A whole quotient plus 2^-11 then
// truncates to itself, while one that is not whole lies at least 1 / 1020 > 2^-11 + 2^-15 below the next
// integer: truncating num * r + 2^-11 is exact.
HWY_INLINE V32 QuotientByReciprocal(V32 num, hn::Vec<DF32> reciprocal) {
  const DI32 di;
  const DF32 df;
  const auto q = hn::MulAdd(hn::ConvertTo(df, hn::BitCast(di, num)), reciprocal, hn::Set(df, 1.0f / 2048));
  return hn::BitCast(D32(), TruncateSmall(q));
}

// The sums of the blocks of the lower and the upper vector side by side: 64-bit lane j holds block j of
// the lower vector in its low half and block j of the upper one in its high half.
HWY_INLINE V32 PairLow(V32 lower, V32 upper) {
  const hn::Repartition<std::uint64_t, D32> d64;
  const D32 du;
  return hn::OddEven(hn::BitCast(du, hn::ShiftLeft<32>(hn::BitCast(d64, upper))), lower);
}
HWY_INLINE V32 PairHigh(V32 lower, V32 upper) {
  const hn::Repartition<std::uint64_t, D32> d64;
  const D32 du;
  return hn::OddEven(upper, hn::BitCast(du, hn::ShiftRight<32>(hn::BitCast(d64, lower))));
}

// Halving two colour rows: alpha-weighted channel means (exact quotients), alpha the sum / 4. The sums
// of a vector of blocks are laid one block to a lane, so that one reciprocal of the alpha sum serves
// the three channels; the lanes then hold the blocks of the two halves in turn, which one lane
// permutation puts in order.
std::int32_t Reduce32(const std::uint32_t* top, const std::uint32_t* bottom, std::uint32_t* out,
                      std::int32_t count) {
  const D32 du;
  const DI32 di;
  const DF32 df;
  const std::int32_t n = static_cast<std::int32_t>(hn::Lanes(du));
  // Lane k of the result takes lane 2k of the interleaved blocks, lane n/2 + k lane 2k + 1.
  const V32 iota = hn::Iota(du, 0);
  const V32 half = hn::Set(du, static_cast<std::uint32_t>(n / 2));
  const V32 index =
      hn::IfThenElse(hn::Lt(iota, half), hn::Add(iota, iota),
                     hn::Add(hn::Sub(hn::Add(iota, iota), hn::Add(half, half)), hn::Set(du, 1u)));
  const auto order = hn::IndicesFromVec(du, index);
  const V32 low = hn::Set(du, 0x00FF00FFu);
  const V32 one = hn::Set(du, 1u);
  const V32 opaque = hn::Set(du, 255u);
  std::int32_t i = 0;
  for (; i + n <= count; i += n) {
    // The rows of a tile lie one after another: the lines four kilobytes on are those of rows to come.
    hwy::Prefetch(top + 2 * i + 1024);
    hwy::Prefetch(bottom + 2 * i + 1024);
    const V32 t0 = hn::LoadU(du, top + 2 * i);
    const V32 t1 = hn::LoadU(du, top + 2 * i + n);
    const V32 b0 = hn::LoadU(du, bottom + 2 * i);
    const V32 b1 = hn::LoadU(du, bottom + 2 * i + n);
    // Clear blocks reduce to 0 whatever their colour; a plane is mostly clear between its strokes.
    const V32 alphas = hn::ShiftRight<24>(hn::Or(hn::Or(t0, t1), hn::Or(b0, b1)));
    if (hn::AllTrue(du, hn::Eq(alphas, hn::Zero(du)))) {
      hn::StoreU(hn::Zero(du), du, out + i);
      continue;
    }
    // Four opaque pixels weigh their channels alike: each mean is the channel sum / 4, and so is alpha.
    const V32 common = hn::ShiftRight<24>(hn::And(hn::And(t0, t1), hn::And(b0, b1)));
    if (hn::AllTrue(du, hn::Eq(common, opaque))) {
      // Blue and red, green and alpha in 16-bit halves; the four sums stay below 1021.
      const auto sums = [&](V32 tLow, V32 bLow) {
        const V32 s = hn::Add(tLow, bLow);
        const hn::Repartition<std::uint64_t, D32> d64;
        return hn::Add(s, hn::BitCast(du, hn::ShiftRight<32>(hn::BitCast(d64, s))));
      };
      const V32 even0 = sums(hn::And(t0, low), hn::And(b0, low));
      const V32 even1 = sums(hn::And(t1, low), hn::And(b1, low));
      const V32 odd0 = sums(hn::And(hn::ShiftRight<8>(t0), low), hn::And(hn::ShiftRight<8>(b0), low));
      const V32 odd1 = sums(hn::And(hn::ShiftRight<8>(t1), low), hn::And(hn::ShiftRight<8>(b1), low));
      const V32 even = hn::And(hn::ShiftRight<2>(PairLow(even0, even1)), low);
      const V32 odd = hn::And(hn::ShiftRight<2>(PairLow(odd0, odd1)), low);
      hn::StoreU(hn::TableLookupLanes(hn::Or(even, hn::ShiftLeft<8>(odd)), order), du, out + i);
      continue;
    }
    const ReduceSums lower = SumBlocks(t0, b0);
    const ReduceSums upper = SumBlocks(t1, b1);
    const V32 blue = PairLow(lower.bg, upper.bg);
    const V32 green = PairHigh(lower.bg, upper.bg);
    const V32 red = PairLow(lower.ra, upper.ra);
    const V32 alphaSum = PairHigh(lower.ra, upper.ra);
    // A clear block has channel sums of 0: over a divisor of 1 it comes out 0 as well.
    const auto reciprocal =
        hn::Div(hn::Set(df, 1.0f), hn::ConvertTo(df, hn::BitCast(di, hn::Max(alphaSum, one))));
    const V32 pixels = hn::Or(hn::Or(QuotientByReciprocal(blue, reciprocal),
                                     hn::ShiftLeft<8>(QuotientByReciprocal(green, reciprocal))),
                              hn::Or(hn::ShiftLeft<16>(QuotientByReciprocal(red, reciprocal)),
                                     hn::ShiftLeft<24>(hn::ShiftRight<2>(alphaSum))));
    hn::StoreU(hn::TableLookupLanes(pixels, order), du, out + i);
  }
  return i;
}

std::int32_t Reduce8(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out,
                     std::int32_t count) {
  const hn::ScalableTag<std::uint16_t> d16;
  const hn::Repartition<std::uint8_t, decltype(d16)> d8;
  const hn::Rebind<std::uint8_t, decltype(d16)> dHalf;
  const std::int32_t n = static_cast<std::int32_t>(hn::Lanes(d16));
  const auto low = hn::Set(d16, 0x00FF);
  std::int32_t i = 0;
  for (; i + n <= count; i += n) {
    // Each 16-bit lane holds the pair (2i, 2i + 1); add its two bytes, then the two rows.
    const auto t = hn::BitCast(d16, hn::LoadU(d8, top + 2 * i));
    const auto b = hn::BitCast(d16, hn::LoadU(d8, bottom + 2 * i));
    const auto sum = hn::Add(hn::Add(hn::And(t, low), hn::ShiftRight<8>(t)),
                             hn::Add(hn::And(b, low), hn::ShiftRight<8>(b)));
    hn::StoreU(hn::DemoteTo(dHalf, hn::BitCast(hn::RebindToSigned<decltype(d16)>(), hn::ShiftRight<2>(sum))),
               dHalf, out + i);
  }
  return i;
}

// Each pixel made opaque over the background beside it: the colour mixed by its alpha, which is
// MixRgb with the background as the destination.
std::int32_t Flatten32(const std::uint32_t* background, std::uint32_t* row, std::int32_t count) {
  const D32 du;
  const std::int32_t n = static_cast<std::int32_t>(hn::Lanes(du));
  const V32 c255 = hn::Set(du, 255u);
  const V32 alphaMask = hn::Set(du, 0xFF000000u);
  std::int32_t i = 0;
  for (; i + n <= count; i += n) {
    const V32 p = hn::LoadU(du, row + i);
    const V32 a = hn::ShiftRight<24>(p);
    const auto opaque = hn::Eq(a, c255);
    if (hn::AllTrue(du, opaque)) continue;
    const V32 b = hn::LoadU(du, background + i);
    V32 out = hn::Or(alphaMask, MixRgb(b, p, a));
    out = hn::IfThenElse(hn::Eq(a, hn::Zero(du)), b, out);
    hn::StoreU(hn::IfThenElse(opaque, p, out), du, row + i);
  }
  return i;
}

// The smooth sampling of a row that is only scaled, by a step of one to two source pixels. The n samples
// of a vector then lie within 2n source pixels from the first one's, so two vectors of each source row
// hold all four neighbours of every sample, which lane lookups pick out. The channel sums stay below
// 65536 (the four weights add up to 255), so they go two channels to a 32-bit lane.
std::int32_t ScaleBilinear32(const std::uint32_t* top, const std::uint32_t* bottom, std::int32_t width,
                             std::int64_t u, std::int64_t step, std::uint32_t fy, std::uint32_t* out,
                             std::int32_t count) {
  const D32 du;
  const DI32 di;
  const D16 dh;
  const std::int32_t n = static_cast<std::int32_t>(hn::Lanes(du));
  // Positions within the row must fit 32-bit lanes.
  if (step < 65536 || step >= 131072 || u < 0 || (std::int64_t{width} + 2) * 65536 > 0x7FFFFFFF) return 0;
  const auto offsets = hn::Mul(hn::Iota(di, 0), hn::Set(di, static_cast<std::int32_t>(step)));
  const V32 wy0 = hn::Set(du, 255 - fy);
  const V32 wy1 = hn::Set(du, fy);
  const V32 c255 = hn::Set(du, 255u);
  const V32 c256 = hn::Set(du, 256u);
  const V32 lanes = hn::Set(du, static_cast<std::uint32_t>(n));
  const V32 laneMask = hn::Set(du, static_cast<std::uint32_t>(n - 1));
  const V32 pairMask = hn::Set(du, 0x00FF00FFu);
  const V16 round = hn::Set(dh, 510);
  std::int32_t i = 0;
  for (; i + n <= count; i += n) {
    const std::int64_t at = u + std::int64_t{i} * step;
    const auto first = static_cast<std::int32_t>(at >> 16);
    if (first + 2 * n > width) break;
    const V32 pos = hn::BitCast(du, hn::Add(hn::Set(di, static_cast<std::int32_t>(at)), offsets));
    const V32 rel = hn::Sub(hn::ShiftRight<16>(pos), hn::Set(du, static_cast<std::uint32_t>(first)));
    const V32 next = hn::Add(rel, hn::Set(du, 1u));
    const auto pick = [&](const std::uint32_t* row, V32 index) {
      const auto low = hn::IndicesFromVec(du, hn::BitCast(di, hn::And(index, laneMask)));
      const V32 a = hn::TableLookupLanes(hn::LoadU(du, row + first), low);
      const V32 b = hn::TableLookupLanes(hn::LoadU(du, row + first + n), low);
      return hn::IfThenElse(hn::Lt(index, lanes), a, b);
    };
    const V32 p00 = pick(top, rel);
    const V32 p10 = pick(top, next);
    const V32 p01 = pick(bottom, rel);
    const V32 p11 = pick(bottom, next);
    const V32 fx = hn::And(hn::ShiftRight<8>(pos), c255);
    const V32 left = hn::Sub(c256, fx);
    const V32 right = hn::Add(fx, hn::Set(du, 1u));
    const V32 w00 = hn::ShiftRight<8>(MulSmall(left, wy0));
    const V32 w10 = hn::ShiftRight<8>(MulSmall(right, wy0));
    const V32 w01 = hn::ShiftRight<8>(MulSmall(left, wy1));
    const V32 w11 = hn::Sub(hn::Sub(hn::Sub(c255, w00), w10), w01);
    const auto sum = [&](V32 q00, V32 q10, V32 q01, V32 q11) {
      const V16 total = hn::Add(
          hn::Add(hn::Mul(Pair(w00), hn::BitCast(dh, q00)), hn::Mul(Pair(w10), hn::BitCast(dh, q10))),
          hn::Add(hn::Mul(Pair(w01), hn::BitCast(dh, q01)), hn::Mul(Pair(w11), hn::BitCast(dh, q11))));
      return hn::BitCast(du, hn::ShiftRight<8>(hn::Add(total, round)));
    };
    const V32 rb =
        sum(hn::And(p00, pairMask), hn::And(p10, pairMask), hn::And(p01, pairMask), hn::And(p11, pairMask));
    const V32 ga = sum(hn::And(hn::ShiftRight<8>(p00), pairMask), hn::And(hn::ShiftRight<8>(p10), pairMask),
                       hn::And(hn::ShiftRight<8>(p01), pairMask), hn::And(hn::ShiftRight<8>(p11), pairMask));
    V32 result = hn::Or(hn::Set(du, 0xFF000000u), hn::Or(rb, hn::ShiftLeft<8>(hn::And(ga, c255))));
    const auto same = hn::And(hn::And(hn::Eq(p00, p10), hn::Eq(p00, p01)), hn::Eq(p00, p11));
    result = hn::IfThenElse(same, p00, result);
    hn::StoreU(result, du, out + i);
  }
  return i;
}

#endif  // HWY_TARGET == HWY_SCALAR

}  // namespace HWY_NAMESPACE
}  // namespace zenk::simd
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace zenk::simd {
namespace {

HWY_EXPORT(Row32To32);
HWY_EXPORT(Row8To32);
HWY_EXPORT(Row8To8Normal);
HWY_EXPORT(Row1To32);
HWY_EXPORT(Reduce32);
HWY_EXPORT(Reduce8);
HWY_EXPORT(Flatten32);
HWY_EXPORT(ScaleBilinear32);

}  // namespace

bool BltRow32To32(const TBltOp32& op, const std::uint32_t* src, std::uint32_t* dst, std::int32_t count) {
  const std::int32_t done = HWY_DYNAMIC_DISPATCH(Row32To32)(op.op, op.opacity, src, dst, count);
  if (done < 0) return false;
  if (done < count) scalar::BltRow32To32(op, src, done, dst, done, count - done);
  return true;
}

bool BltRow8To32(const TBltOp32& op, const std::uint8_t* src, std::uint32_t* dst, std::int32_t count) {
  const std::uint32_t color = op.color == 0 ? 0xFF000000u : op.color;
  const std::int32_t done = HWY_DYNAMIC_DISPATCH(Row8To32)(op.op, op.opacity, color, src, dst, count);
  if (done < 0) return false;
  if (done < count) scalar::BltRow8To32(op, src, done, dst, done, count - done);
  return true;
}

bool BltRow8To8(const TBltOp8& op, const std::uint8_t* src, std::uint8_t* dst, std::int32_t count) {
  if (op.op != OpCode(BlendOp::Normal)) return false;
  // Opacity 0 leaves the destination, 255 copies: the plain form handles both at once.
  if (op.opacity == 0 || op.opacity == 255) return false;
  const std::int32_t done = HWY_DYNAMIC_DISPATCH(Row8To8Normal)(op.opacity, src, dst, count);
  if (done < count) scalar::BltRow8To8(op, src, done, dst, done, count - done);
  return true;
}

bool BltRow1To32(const TBltOp32& op, const std::uint8_t* src, std::int32_t sx, std::uint32_t* dst,
                 std::int32_t count) {
  const std::int32_t done = HWY_DYNAMIC_DISPATCH(Row1To32)(op.op, op.opacity, op.color, src, sx, dst, count);
  if (done < 0) return false;
  if (done < count) scalar::BltRow1To32(op, src, sx + done, dst, done, count - done);
  return true;
}

bool ReduceRow32(const std::uint32_t* top, const std::uint32_t* bottom, std::uint32_t* out,
                 std::int32_t count) {
  const std::int32_t done = HWY_DYNAMIC_DISPATCH(Reduce32)(top, bottom, out, count);
  if (done < count) scalar::ReduceRow32(top + 2 * done, bottom + 2 * done, out + done, count - done);
  return true;
}

bool ReduceRow8(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, std::int32_t count) {
  const std::int32_t done = HWY_DYNAMIC_DISPATCH(Reduce8)(top, bottom, out, count);
  if (done < count) scalar::ReduceRow8(top + 2 * done, bottom + 2 * done, out + done, count - done);
  return true;
}

bool FlattenRow32(const std::uint32_t* background, std::uint32_t* row, std::int32_t count) {
  const std::int32_t done = HWY_DYNAMIC_DISPATCH(Flatten32)(background, row, count);
  if (done < count) scalar::FlattenRow32(background + done, row + done, count - done);
  return true;
}

bool ScaleRowBilinear32(const std::uint32_t* top, const std::uint32_t* bottom, std::int32_t width,
                        std::int64_t u, std::int64_t step, std::uint32_t fy, std::uint32_t* out,
                        std::int32_t count) {
  const std::int32_t done =
      HWY_DYNAMIC_DISPATCH(ScaleBilinear32)(top, bottom, width, u, step, fy, out, count);
  if (done < count)
    scalar::ScaleRowBilinear32(top, bottom, u + done * step, step, fy, out + done, count - done);
  return true;
}

}  // namespace zenk::simd
#endif  // HWY_ONCE
