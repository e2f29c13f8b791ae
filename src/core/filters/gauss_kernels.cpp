// The Gaussian's passes for every instruction set Highway targets, chosen at run time.
#undef HWY_TARGET_INCLUDE
// Highway's foreach_target.h includes the file at this path again for each target, so the path
// must stay that of the file itself. Each round compiles the passes into a namespace of its own,
// and the wrappers at the end pick a set at run time. The kernel passes do whole vectors only and
// return the first index they did not write, while the box passes finish their lines. Colour
// vectors first try a cheap sum that holds for opaque taps and fall back to alpha-weighted sums.
#define HWY_TARGET_INCLUDE "core/filters/gauss_kernels.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

#include "core/filters/gauss_kernels.h"
#include "core/raster/exact_divide-inl.h"

// Functions from here to HWY_AFTER_NAMESPACE are compiled with the current target's instruction
// set enabled; a vector helper moved outside the pair could fail to inline or to compile.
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
  // Each lane is divided, even one without alpha, so the divisor is raised to 1 there; the mask in
  // the return then drops that lane's quotient.
  const VU safe = hn::Max(alpha, hn::Set(du, 1));
  const VU pixel = hn::Or(hn::Or(hn::ShiftLeft<24>(DivideExact(du, alpha, hn::Max(count, hn::Set(du, 1)))),
                                 hn::ShiftLeft<16>(DivideExact(du, r, safe))),
                          hn::Or(hn::ShiftLeft<8>(DivideExact(du, g, safe)), DivideExact(du, b, safe)));
  return hn::IfThenZeroElse(none, pixel);
}

// Rounds down, and gives 0 for lanes whose count is 0, where the divisor is raised to 1 just to
// keep the division defined.
HWY_INLINE VU Grey(DU du, VU sum, VU count) {
  const auto none = hn::Eq(count, hn::Zero(du));
  return hn::IfThenZeroElse(none, DivideExact(du, sum, hn::Max(count, hn::Set(du, 1))));
}

// Writes one byte per 32-bit lane, so eight bytes for a vector of eight lanes, with no need of
// alignment.
HWY_INLINE void StoreGrey(DU du, VU v, std::uint8_t* HWY_RESTRICT out) {
  // Every lane holds a byte's value, so the saturating narrowing of the signed lanes is exact.
  hn::StoreU(hn::DemoteTo(D8(), hn::BitCast(hn::RebindToSigned<DU>(), v)), D8(), out);
  (void)du;
}

// Reads exactly as many bytes as there are 32-bit lanes and widens them with zeros, so a caller
// need only have that many samples left at p.
HWY_INLINE VU LoadGrey(const std::uint8_t* HWY_RESTRICT p) {
  return hn::PromoteTo(DU(), hn::LoadU(D8(), p));
}

// The weighted sums of one vector of colour outputs.
struct Sums {
  // alpha holds the sum of weight * alpha; b, g and r hold weight * alpha * channel, taken from
  // bits 0, 8 and 16 of the pixel. A channel sum can reach 255 * 255 times the weight sum, so it
  // fits 32 bits while the weight sum is at most 66051.
  VU alpha, b, g, r;
  explicit Sums(DU du) : alpha(hn::Zero(du)), b(hn::Zero(du)), g(hn::Zero(du)), r(hn::Zero(du)) {}
  HWY_INLINE void Add(DU du, VU p, VU weight) {
    const VU mask = hn::Set(du, 0xFF);
    // The weighted alpha multiplies the channels below as well, so a pixel with alpha 0 adds
    // nothing to any sum, whatever colour it carries.
    const VU a = hn::Mul(hn::ShiftRight<24>(p), weight);
    alpha = hn::Add(alpha, a);
    b = hn::Add(b, hn::Mul(a, hn::And(p, mask)));
    g = hn::Add(g, hn::Mul(a, hn::And(hn::ShiftRight<8>(p), mask)));
    r = hn::Add(r, hn::Mul(a, hn::And(hn::ShiftRight<16>(p), mask)));
  }
};

#if HWY_TARGET != HWY_SCALAR
// Decided afresh for each target and undefined again at the end of the target's code. The scalar
// target has a single lane and cannot split a vector into halves, so it goes straight to the
// general sums.
#define ZENK_GAUSS_OPAQUE 1
// Opaque pixels: every alpha is 255, so a = 255 w cancels out of colour sum / alpha sum, and each
// channel, alpha too, is the plain weighted sum over the weight sum. (Where every alpha is 0 the output
// is 0; the same sweep sees that too.) Those sums go in 16-bit lanes, half a
// vector of pixels at a time, and move to 32-bit lanes before a group of taps could pass 65535.
using D16 = hn::Repartition<std::uint16_t, DU>;
using DH = hn::Half<D16>;
using DB = hn::Rebind<std::uint8_t, D16>;
using V16 = hn::Vec<D16>;
// This is 257, and 257 * 255 is exactly 65535: taps whose weights add up to 257 fill a 16-bit lane
// to the brim even when every byte is 255, and one more unit of weight could wrap it.
constexpr std::uint32_t kGroupWeight = 65535 / 255;

// floor(num / den) for num below 2^22 and one den for every lane; `inverse` is 1 / den. The float
// estimate is off by at most one and mended as in DivideExact.
HWY_INLINE VU DivideBy(DU du, VU num, VU den, hn::Vec<hn::Rebind<float, DU>> inverse) {
  const hn::RebindToSigned<DU> di;
  const hn::Rebind<float, DU> df;
  const auto ni = hn::BitCast(di, num);
  const auto dn = hn::BitCast(di, den);
  auto q = hn::ConvertTo(di, hn::Mul(hn::ConvertTo(df, ni), inverse));
  // The remainder shows which way the estimate missed: negative means one too high, the divisor or
  // more means one too low.
  const auto r = hn::Sub(ni, hn::Mul(q, dn));
  q = hn::IfThenElse(hn::Lt(r, hn::Zero(di)), hn::Sub(q, hn::Set(di, 1)), q);
  // Still tests the remainder of the first estimate. A negative one is below the divisor too, so a
  // quotient just lowered is not raised again.
  q = hn::IfThenElse(hn::Lt(r, dn), q, hn::Add(q, hn::Set(di, 1)));
  return hn::BitCast(du, q);
}

// The sums of one vector of 32-bit lanes of opaque outputs, as two halves in 16-bit lanes.
struct OpaqueHalves {
  V16 part0, part1;
  VU low0, high0, low1, high1;
  // Running AND and OR of the tap bytes, started at all ones and at zero so that the first tap
  // sets them. They tell at the end whether each tap was opaque or each was transparent.
  hn::Vec<DB> all, any;
  // Sum of the weights gathered in the 16-bit parts since the last Flush; it must stay within
  // kGroupWeight.
  std::uint32_t weight = 0;
  OpaqueHalves()
      : part0(hn::Zero(D16())),
        part1(hn::Zero(D16())),
        low0(hn::Zero(DU())),
        high0(hn::Zero(DU())),
        low1(hn::Zero(DU())),
        high1(hn::Zero(DU())),
        all(hn::Set(DB(), 0xFF)),
        any(hn::Zero(DB())) {}

  static HWY_INLINE hn::Vec<DB> Bytes(const std::uint32_t* p) {
    return hn::LoadU(DB(), reinterpret_cast<const std::uint8_t*>(p));
  }
  // Widens with zeros, since the 16-bit sums are unsigned and may exceed 32767, then starts a new
  // group.
  HWY_INLINE void Flush() {
    const DH dh;
    low0 = hn::Add(low0, hn::PromoteTo(DU(), hn::LowerHalf(dh, part0)));
    high0 = hn::Add(high0, hn::PromoteTo(DU(), hn::UpperHalf(dh, part0)));
    low1 = hn::Add(low1, hn::PromoteTo(DU(), hn::LowerHalf(dh, part1)));
    high1 = hn::Add(high1, hn::PromoteTo(DU(), hn::UpperHalf(dh, part1)));
    part0 = hn::Zero(D16());
    part1 = hn::Zero(D16());
    weight = 0;
  }
  // Makes room before the caller adds, so it must run ahead of the additions it pays for. With
  // pairs of weight 100 the first brings the group to 200; the second would bring it to 400, so
  // the first is flushed. A flush cannot help a single step that is too heavy: a lone weight may
  // be at most 257, a paired one at most 128.
  HWY_INLINE V16 Make(std::uint32_t w, std::uint32_t times) {
    if (weight + times * w > kGroupWeight) Flush();
    weight += times * w;
    return hn::Set(D16(), static_cast<std::uint16_t>(w));
  }
  // The pixels at p, times w.
  HWY_INLINE void Add(const std::uint32_t* p, std::uint32_t w) {
    // Each pixel is four bytes, so this is the number of pixels in one half of the output vector.
    const std::int32_t half = static_cast<std::int32_t>(hn::Lanes(DB()) / 4);
    const auto a = Bytes(p);
    const auto b = Bytes(p + half);
    all = hn::And(all, hn::And(a, b));
    any = hn::Or(any, hn::Or(a, b));
    const V16 weight16 = Make(w, 1);
    part0 = hn::Add(part0, hn::Mul(hn::PromoteTo(D16(), a), weight16));
    part1 = hn::Add(part1, hn::Mul(hn::PromoteTo(D16(), b), weight16));
  }
  // The pixels at p and at q, both times w.
  HWY_INLINE void AddPair(const std::uint32_t* p, const std::uint32_t* q, std::uint32_t w) {
    const std::int32_t half = static_cast<std::int32_t>(hn::Lanes(DB()) / 4);
    const auto a0 = Bytes(p);
    const auto b0 = Bytes(q);
    const auto a1 = Bytes(p + half);
    const auto b1 = Bytes(q + half);
    all = hn::And(all, hn::And(hn::And(a0, b0), hn::And(a1, b1)));
    any = hn::Or(any, hn::Or(hn::Or(a0, b0), hn::Or(a1, b1)));
    const V16 weight16 = Make(w, 2);
    // The two bytes are added before the multiplication, which saves one multiply per pair. Their
    // sum is at most 510, and 510 * 128 = 65280 still fits the lane.
    part0 = hn::Add(part0, hn::Mul(hn::Add(hn::PromoteTo(D16(), a0), hn::PromoteTo(D16(), b0)), weight16));
    part1 = hn::Add(part1, hn::Mul(hn::Add(hn::PromoteTo(D16(), a1), hn::PromoteTo(D16(), b1)), weight16));
  }
  // A byte of the AND is 0xFF only if that byte was 0xFF in each tap, so testing the alpha bytes
  // covers all taps of all the pixels at once.
  HWY_INLINE bool Opaque() const {
    const hn::Repartition<std::uint32_t, DB> d32;
    const auto alpha = hn::Set(d32, 0xFF000000u);
    return hn::AllTrue(d32, hn::Eq(hn::And(hn::BitCast(d32, all), alpha), alpha));
  }
  // An alpha byte of the OR is 0 only if it was 0 in each tap; colour bytes left in transparent
  // pixels are masked away.
  HWY_INLINE bool Transparent() const {
    const hn::Repartition<std::uint32_t, DB> d32;
    return hn::AllTrue(d32, hn::Eq(hn::And(hn::BitCast(d32, any), hn::Set(d32, 0xFF000000u)), hn::Zero(d32)));
  }
  // Narrows the quotients from 32 to 16 to 8 bits. The narrowing loses nothing so long as den is
  // the sum of the weights added, because a weighted mean of bytes cannot exceed 255.
  static HWY_INLINE void StoreHalf(VU low, VU high, VU den, hn::Vec<hn::Rebind<float, DU>> inverse,
                                   std::uint32_t* out) {
    const DU du;
    const DH dh;
    const hn::RebindToSigned<DU> di;
    const hn::RebindToSigned<D16> di16;
    const auto lo = hn::DemoteTo(dh, hn::BitCast(di, DivideBy(du, low, den, inverse)));
    const auto hi = hn::DemoteTo(dh, hn::BitCast(di, DivideBy(du, high, den, inverse)));
    const auto bytes = hn::DemoteTo(DB(), hn::BitCast(di16, hn::Combine(D16(), hi, lo)));
    hn::StoreU(bytes, DB(), reinterpret_cast<std::uint8_t*>(out));
  }
  // False, with nothing written, when a tap was not opaque.
  HWY_INLINE bool Store(std::uint32_t* out, VU den, hn::Vec<hn::Rebind<float, DU>> inverse) {
    if (Transparent()) {
      hn::StoreU(hn::Zero(DU()), DU(), out);
      return true;
    }
    if (!Opaque()) return false;
    // The last group is still in the 16-bit parts, and the division reads only the 32-bit sums.
    Flush();
    StoreHalf(low0, high0, den, inverse, out);
    StoreHalf(low1, high1, den, inverse, out + hn::Lanes(DB()) / 4);
    return true;
  }
};

#if HWY_TARGET == HWY_AVX2
// On AVX2 two taps go through one multiply-add of bytes: their pixels interleaved, byte by byte, times
// their two weights, which gives w1 c1 + w2 c2 in a 16-bit lane (at most 2 * 64 * 255, so it never
// saturates). The lanes hold pixels 0, 1, 4, 5 and 2, 3, 6, 7; the packing at the end puts them back.
struct OpaqueBytePairs {
  // Unsigned 16-bit sums of the current group: low16 for pixels 0, 1, 4, 5 and high16 for 2, 3, 6,
  // 7, because the AVX2 unpack instructions work inside each 128-bit half.
  __m256i low16, high16;
  // The 32-bit sums, each named after the two pixels it holds, one in each 128-bit half.
  __m256i p04, p15, p26, p37;
  __m256i all, any;
  std::uint32_t weight = 0;

  HWY_ATTR OpaqueBytePairs() {
    low16 = high16 = p04 = p15 = p26 = p37 = any = _mm256_setzero_si256();
    all = _mm256_set1_epi8(-1);
  }

  static HWY_INLINE __m256i Load(const std::uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }
  HWY_INLINE void Flush() {
    const __m256i zero = _mm256_setzero_si256();
    p04 = _mm256_add_epi32(p04, _mm256_unpacklo_epi16(low16, zero));
    p15 = _mm256_add_epi32(p15, _mm256_unpackhi_epi16(low16, zero));
    p26 = _mm256_add_epi32(p26, _mm256_unpacklo_epi16(high16, zero));
    p37 = _mm256_add_epi32(p37, _mm256_unpackhi_epi16(high16, zero));
    low16 = zero;
    high16 = zero;
    weight = 0;
  }
  // Adds wa * a + wb * b for eight pixels. The multiply-add reads the weights as signed bytes and
  // saturates at 32767, so each weight must stay below 128 and the two together at most 128, as
  // 128 * 255 = 32640.
  HWY_INLINE void Take(__m256i a, __m256i b, std::uint32_t wa, std::uint32_t wb) {
    all = _mm256_and_si256(all, _mm256_and_si256(a, b));
    any = _mm256_or_si256(any, _mm256_or_si256(a, b));
    // The stored sums are added with wrapping and later widened as unsigned, so the full 65535 is
    // usable, and the group limit is the same 257 as for the 16-bit halves.
    if (weight + wa + wb > kGroupWeight) Flush();
    weight += wa + wb;
    // Interleaving puts the byte of a first and that of b second, so wa goes in the low byte of
    // each 16-bit weight and wb in the high one. With weights 3 and 5, bytes 100 and 200 give 300
    // + 1000 = 1300.
    const __m256i weights = _mm256_set1_epi16(static_cast<short>(wa | (wb << 8)));
    low16 = _mm256_add_epi16(low16, _mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, b), weights));
    high16 = _mm256_add_epi16(high16, _mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, b), weights));
  }
  HWY_INLINE void Add(const std::uint32_t* p, std::uint32_t w) {
    const __m256i a = Load(p);
    // A single tap is paired with itself at weight 0: the second product vanishes, the group
    // weight grows by w alone, and the AND and OR masks are unaffected by the repeat.
    Take(a, a, w, 0);
  }
  HWY_INLINE void AddPair(const std::uint32_t* p, const std::uint32_t* q, std::uint32_t w) {
    Take(Load(p), Load(q), w, w);
  }
  HWY_INLINE void AddTwo(const std::uint32_t* p, std::uint32_t wp, const std::uint32_t* q, std::uint32_t wq) {
    Take(Load(p), Load(q), wp, wq);
  }
  HWY_INLINE bool Store(std::uint32_t* out, VU den, hn::Vec<hn::Rebind<float, DU>> inverse) {
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i zero = _mm256_setzero_si256();
    // The comparison sets all bytes of a matching pixel, so a mask of -1, all 32 bits, means that
    // all eight pixels passed.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(any, alpha), zero)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), zero);
      return true;
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(all, alpha), alpha)) != -1) return false;
    Flush();
    const DU du;
    auto divide = [&](__m256i v) { return DivideBy(du, VU{v}, den, inverse).raw; };
    // Packing also works inside each 128-bit half: first becomes 0, 1 | 4, 5 and second 2, 3 | 6,
    // 7, so the final pack gives 0 to 7 in order with no permutation across the halves.
    const __m256i first = _mm256_packus_epi32(divide(p04), divide(p15));
    const __m256i second = _mm256_packus_epi32(divide(p26), divide(p37));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_packus_epi16(first, second));
    return true;
  }
};
using OpaqueSums = OpaqueBytePairs;
#else
// Gives the other vector targets the same calls as the AVX2 type; two different weights are simply
// added as two single taps.
struct OpaqueSums : OpaqueHalves {
  HWY_INLINE void AddTwo(const std::uint32_t* p, std::uint32_t wp, const std::uint32_t* q, std::uint32_t wq) {
    Add(p, wp);
    Add(q, wq);
  }
};
#endif
#else
#define ZENK_GAUSS_OPAQUE 0
#endif

// Writes only outputs whose whole window lies in the line, and returns the first index after them.
// With w 20, radius 3 and eight lanes it writes 3 to 10 and returns 11, leaving 0 to 2 and 11 to
// 19 unwritten. A line too short for one vector returns radius, which may exceed w. The output
// must not overlap the line, as later windows read samples to their left again.
std::int32_t KernelRow32Impl(const std::uint32_t* HWY_RESTRICT line, std::uint32_t* HWY_RESTRICT out,
                             std::int32_t w, const std::int32_t* weights, std::int32_t radius) {
  const DU du;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(du));
  // The centre counts once and each other weight twice, once per side: weights 4, 3, 1 give 4 + 6
  // + 2 = 12. One divisor serves all outputs because no window here is cut off.
  std::uint32_t total = weights[0];
  for (std::int32_t d = 1; d <= radius; ++d) total += 2 * static_cast<std::uint32_t>(weights[d]);
  const VU weightSum = hn::Set(du, total);
  [[maybe_unused]] const auto inverse = hn::Set(hn::Rebind<float, DU>(), 1.0f / static_cast<float>(total));
  std::int32_t j = radius;
  for (; j + lanes + radius <= w; j += lanes) {
#if ZENK_GAUSS_OPAQUE
    OpaqueSums opaque;
    opaque.Add(line + j, static_cast<std::uint32_t>(weights[0]));
    for (std::int32_t d = 1; d <= radius; ++d) {
      opaque.AddPair(line + j - d, line + j + d, static_cast<std::uint32_t>(weights[d]));
    }
    if (opaque.Store(out + j, weightSum, inverse)) continue;
#endif
    // The general path starts over from the same taps, since the opaque sums carry no alpha
    // weighting and Store has written nothing.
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

// Covers the same range and returns the same kind of index as the colour row pass, but needs only
// one sum per output, since grey samples have no alpha to weigh them.
std::int32_t KernelRow8Impl(const std::uint8_t* HWY_RESTRICT line, std::uint8_t* HWY_RESTRICT out,
                            std::int32_t w, const std::int32_t* weights, std::int32_t radius) {
  const DU du;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(du));
  std::uint32_t total = weights[0];
  for (std::int32_t d = 1; d <= radius; ++d) total += 2 * static_cast<std::uint32_t>(weights[d]);
  const VU weightSum = hn::Set(du, total);
  [[maybe_unused]] const auto inverse = hn::Set(hn::Rebind<float, DU>(), 1.0f / static_cast<float>(total));
  std::int32_t j = radius;
  for (; j + lanes + radius <= w; j += lanes) {
    VU sum = hn::Mul(LoadGrey(line + j), hn::Set(du, static_cast<std::uint32_t>(weights[0])));
    for (std::int32_t d = 1; d <= radius; ++d) {
      const VU weight = hn::Set(du, static_cast<std::uint32_t>(weights[d]));
      // The samples at equal distance share a weight, so they are added first and multiplied once.
      sum = hn::Add(sum, hn::Mul(hn::Add(LoadGrey(line + j - d), LoadGrey(line + j + d)), weight));
    }
    StoreGrey(du, Grey(du, sum, weightSum), out + j);
  }
  return j;
}

#if ZENK_GAUSS_OPAQUE
// Opaque outputs from the taps, paired where two taps have one weight; false when a tap was not opaque.
HWY_INLINE bool OpaqueColumns(const std::uint32_t* const* rows, const std::uint32_t* tapWeights,
                              std::int32_t taps, VU weightSum, hn::Vec<hn::Rebind<float, DU>> inverse,
                              std::uint32_t* out, std::int32_t i) {
  // The taps are taken from both ends inward. Weights 3, 4, 3 make one equal pair and a middle
  // tap; a one-sided set such as 4, 3, 1 pairs 4 with 1 through AddTwo.
  OpaqueSums sums;
  std::int32_t t = 0;
  std::int32_t u = taps - 1;
  for (; t < u; ++t, --u) {
    if (tapWeights[t] == tapWeights[u]) {
      sums.AddPair(rows[t] + i, rows[u] + i, tapWeights[t]);
    } else {
      sums.AddTwo(rows[t] + i, tapWeights[t], rows[u] + i, tapWeights[u]);
    }
  }
  // Only an odd number of taps leaves a middle one; with an even number the indices have crossed
  // and it must not be added.
  if (t == u) sums.Add(rows[t] + i, tapWeights[t]);
  return sums.Store(out + i, weightSum, inverse);
}
#endif

// Each output is the weighted mean of the samples at one index across the rows. weightSum must be
// the sum of tapWeights, and every row must hold count pixels. With count 30 and eight lanes it
// writes 0 to 23 and returns 24, leaving the rest to the caller.
std::int32_t KernelColumns32Impl(const std::uint32_t* const* rows, const std::uint32_t* tapWeights,
                                 std::int32_t taps, std::uint32_t weightSum, std::uint32_t* HWY_RESTRICT out,
                                 std::int32_t count) {
  const DU du;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(du));
  const VU sum = hn::Set(du, weightSum);
  [[maybe_unused]] const auto inverse =
      hn::Set(hn::Rebind<float, DU>(), 1.0f / static_cast<float>(weightSum));
  std::int32_t i = 0;
  for (; i + lanes <= count; i += lanes) {
#if ZENK_GAUSS_OPAQUE
    if (OpaqueColumns(rows, tapWeights, taps, sum, inverse, out, i)) continue;
#endif
    Sums sums(du);
    for (std::int32_t t = 0; t < taps; ++t)
      sums.Add(du, hn::LoadU(du, rows[t] + i), hn::Set(du, tapWeights[t]));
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
  // Two vectors a round let each broadcast weight serve twice. The loop after it picks up the one
  // whole vector that may remain: with count 30 and eight lanes, 0 to 15 go here, 16 to 23 there,
  // and 24 is returned.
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
    for (std::int32_t t = 0; t < taps; ++t)
      total = hn::Add(total, hn::Mul(LoadGrey(rows[t] + i), hn::Set(du, tapWeights[t])));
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
  // Generic over the vector tag, so the whole vectors and the one-lane tail share one body and
  // cannot come apart.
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
  // A tag capped at one lane loads and stores a single element, so the tail never touches memory
  // past count.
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
  // Same update in plain integers for the samples that do not fill a vector.
  for (; i < count; ++i) sums[i] = remove ? sums[i] - row[i] : sums[i] + row[i];
}

// 0 where the window holds no alpha (or no sample); else alpha over the samples, colour over alpha.
template <class D, class V = hn::Vec<D>>
HWY_INLINE V BoxColour(D d, V alpha, V b, V g, V r, V samples) {
  // Unlike the kernel's Colour, the divisor can differ from lane to lane and be 0 in some of them,
  // so both conditions blank the pixel.
  const auto none = hn::Or(hn::Eq(alpha, hn::Zero(d)), hn::Eq(samples, hn::Zero(d)));
  const auto safe = hn::Max(alpha, hn::Set(d, 1));
  const auto pixel = hn::Or(hn::Or(hn::ShiftLeft<24>(DivideExact(d, alpha, hn::Max(samples, hn::Set(d, 1)))),
                                   hn::ShiftLeft<16>(DivideExact(d, r, safe))),
                            hn::Or(hn::ShiftLeft<8>(DivideExact(d, g, safe)), DivideExact(d, b, safe)));
  return hn::IfThenZeroElse(none, pixel);
}

// Takes a window as the difference of two running sums, or at alone when below is null. Lane
// subtraction wraps, so the difference is right even if the running sums have passed 2^32,
// provided the window's own sum fits 32 bits.
void BoxOut32Impl(const TBoxSums32& at, const TBoxSums32* below, const std::uint32_t* counts, std::uint32_t n,
                  std::uint32_t* HWY_RESTRICT out, std::int32_t count) {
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
    // Per-output counts, when given, take the place of n; they allow windows of different lengths
    // within one line.
    const auto samples = counts != nullptr ? hn::LoadU(d, counts + i) : hn::Set(d, n);
    hn::StoreU(BoxColour(d, alpha, b, g, r, samples), d, out + i);
  };
  std::int32_t i = 0;
  for (; i + lanes <= count; i += lanes) step(du, i);
  const hn::CappedTag<std::uint32_t, 1> one;
  for (; i < count; ++i) step(one, i);
}

// One output row of a column pass from the running sums, then the sums moved on a row in the same sweep:
// the pixels of `add` in, those of `remove` out (either may be null).
void BoxStep32Impl(const TBoxSums32& sums, const std::uint32_t* HWY_RESTRICT add,
                   const std::uint32_t* HWY_RESTRICT remove, std::uint32_t n, std::uint32_t* HWY_RESTRICT out,
                   std::int32_t count) {
  const DU du;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(du));
  auto step = [&](auto d, std::int32_t i) {
    auto alpha = hn::LoadU(d, sums.alpha + i);
    auto b = hn::LoadU(d, sums.b + i);
    auto g = hn::LoadU(d, sums.g + i);
    auto r = hn::LoadU(d, sums.r + i);
    // The output comes from the sums before they move, so on entry they must already hold the full
    // window of this row, and n must be its number of rows.
    hn::StoreU(BoxColour(d, alpha, b, g, r, hn::Set(d, n)), d, out + i);
    const auto m = hn::Set(d, 0xFF);
    // Works on the loaded copies, so a step that both adds and removes still loads and stores each
    // sum once.
    auto move = [&](const std::uint32_t* row, bool in) {
      const auto p = hn::LoadU(d, row + i);
      const auto a = hn::ShiftRight<24>(p);
      const auto pb = hn::Mul(a, hn::And(p, m));
      const auto pg = hn::Mul(a, hn::And(hn::ShiftRight<8>(p), m));
      const auto pr = hn::Mul(a, hn::And(hn::ShiftRight<16>(p), m));
      alpha = in ? hn::Add(alpha, a) : hn::Sub(alpha, a);
      b = in ? hn::Add(b, pb) : hn::Sub(b, pb);
      g = in ? hn::Add(g, pg) : hn::Sub(g, pg);
      r = in ? hn::Add(r, pr) : hn::Sub(r, pr);
    };
    if (add != nullptr) move(add, true);
    if (remove != nullptr) move(remove, false);
    hn::StoreU(alpha, d, sums.alpha + i);
    hn::StoreU(b, d, sums.b + i);
    hn::StoreU(g, d, sums.g + i);
    hn::StoreU(r, d, sums.r + i);
  };
  std::int32_t i = 0;
  for (; i + lanes <= count; i += lanes) step(du, i);
  const hn::CappedTag<std::uint32_t, 1> one;
  for (; i < count; ++i) step(one, i);
}

// The grey form of the same step. With rows 10, 20, 30 in the window the sum is 60 and n is 3, so
// 20 is written; adding 40 and removing 10 leaves 90, which gives 30 for the next row.
void BoxStep8Impl(std::uint32_t* HWY_RESTRICT sums, const std::uint8_t* HWY_RESTRICT add,
                  const std::uint8_t* HWY_RESTRICT remove, std::uint32_t n, std::uint8_t* HWY_RESTRICT out,
                  std::int32_t count) {
  const DU du;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(du));
  const VU samples = hn::Set(du, n);
  std::int32_t i = 0;
  for (; i + lanes <= count; i += lanes) {
    VU sum = hn::LoadU(du, sums + i);
    StoreGrey(du, Grey(du, sum, samples), out + i);
    if (add != nullptr) sum = hn::Add(sum, LoadGrey(add + i));
    if (remove != nullptr) sum = hn::Sub(sum, LoadGrey(remove + i));
    hn::StoreU(sum, du, sums + i);
  }
  for (; i < count; ++i) {
    // Mirrors Grey, with 0 for an empty window. The cast would cut off a quotient above 255, which
    // cannot arise while n is the number of rows in the sums.
    out[i] = n == 0 ? 0 : static_cast<std::uint8_t>(sums[i] / n);
    if (add != nullptr) sums[i] += add[i];
    if (remove != nullptr) sums[i] -= remove[i];
  }
}

// The grey form of the window difference: running sums 900 and 300 over 4 samples give 600 / 4 =
// 150.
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
    // Unsigned arithmetic wraps just as the vector lanes do, so tail and vectors agree.
    const std::uint32_t sum = at[i] - (below != nullptr ? below[i] : 0);
    const std::uint32_t samples = counts != nullptr ? counts[i] : n;
    out[i] = samples == 0 ? 0 : static_cast<std::uint8_t>(sum / samples);
  }
}

#undef ZENK_GAUSS_OPAQUE

}  // namespace zenk::gauss::HWY_NAMESPACE
// Closes the region opened by HWY_BEFORE_NAMESPACE; the code below is compiled once, for the
// baseline target.
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace zenk::gauss {

// Each export builds a table with one entry per compiled target, which HWY_DYNAMIC_DISPATCH
// indexes by what the running CPU supports. A new pass needs its line here before a wrapper can
// call it.
HWY_EXPORT(KernelRow32Impl);
HWY_EXPORT(KernelRow8Impl);
HWY_EXPORT(KernelColumns32Impl);
HWY_EXPORT(KernelColumns8Impl);
HWY_EXPORT(BoxAdd32Impl);
HWY_EXPORT(BoxAdd8Impl);
HWY_EXPORT(BoxOut32Impl);
HWY_EXPORT(BoxOut8Impl);
HWY_EXPORT(BoxStep32Impl);
HWY_EXPORT(BoxStep8Impl);

// How far the pass gets depends on the vector width of the chosen target, so a caller must go on
// from the returned index and not assume a fixed one.
std::int32_t KernelRow32(const std::uint32_t* line, std::uint32_t* out, std::int32_t w,
                         const std::int32_t* weights, std::int32_t radius) {
  return HWY_DYNAMIC_DISPATCH(KernelRow32Impl)(line, out, w, weights, radius);
}
std::int32_t KernelRow8(const std::uint8_t* line, std::uint8_t* out, std::int32_t w,
                        const std::int32_t* weights, std::int32_t radius) {
  return HWY_DYNAMIC_DISPATCH(KernelRow8Impl)(line, out, w, weights, radius);
}
// Starts at index 0, unlike the row passes, so only the end of the line is left to the caller.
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
// Returns nothing, as the box passes handle all count pixels themselves on every target.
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

// Changes the sums as well as writing out, so calls must follow the rows in order, each handing
// its moved sums to the next.
void BoxStep32(const TBoxSums32& sums, const std::uint32_t* add, const std::uint32_t* remove, std::uint32_t n,
               std::uint32_t* out, std::int32_t count) {
  HWY_DYNAMIC_DISPATCH(BoxStep32Impl)(sums, add, remove, n, out, count);
}
void BoxStep8(std::uint32_t* sums, const std::uint8_t* add, const std::uint8_t* remove, std::uint32_t n,
              std::uint8_t* out, std::int32_t count) {
  HWY_DYNAMIC_DISPATCH(BoxStep8Impl)(sums, add, remove, n, out, count);
}

}  // namespace zenk::gauss
#endif  // HWY_ONCE
