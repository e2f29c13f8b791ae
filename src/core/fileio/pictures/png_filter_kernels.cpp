/*
 * Runs the PNG row filters on whole vectors of bytes, either to score all five filters in one pass
 * or to write the output of one. Highway's foreach_target.h includes this source again for each
 * instruction set, so the kernels are compiled into one namespace per target, while the part under
 * HWY_ONCE is compiled once and picks a kernel at run time. Both kernels load the same neighbours,
 * a to the left, b above and c above left, and share the byte-wise predictors. They keep no state
 * between calls.
 */
#undef HWY_TARGET_INCLUDE
// This has to be the path of this very file, since foreach_target.h includes whatever it names.
#define HWY_TARGET_INCLUDE "core/fileio/pictures/png_filter_kernels.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

#include "core/fileio/pictures/png_filter_kernels.h"

// Functions that use vector operations must stand between this and HWY_AFTER_NAMESPACE, which
// enable the target's instructions for them.
HWY_BEFORE_NAMESPACE();
namespace zenk::png::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D8 = hn::ScalableTag<std::uint8_t>;
using V8 = hn::Vec<D8>;

// One of the two saturated differences is 0, so Or yields the other: 3 and 10 give 0 | 7 = 7.
V8 AbsDiff8(V8 a, V8 b) {
  return hn::Or(hn::SaturatedSub(a, b), hn::SaturatedSub(b, a));
}

// floor((a + b) / 2) without widening.
V8 Average8(V8 a, V8 b) {
  const D8 d;
  // AverageRound rounds up, so 1 is taken off where the sum is odd, which is where the lowest bits
  // differ: 3 and 6 give 5 - 1 = 4.
  return hn::Sub(hn::AverageRound(a, b), hn::And(hn::Xor(a, b), hn::Set(d, 1)));
}

// The Paeth predictor in bytes: pa = |b - c| and pb = |a - c| fit, and pc = |(b - c) + (a - c)| is
// pa + pb where the two differences have one sign, else |pa - pb|. Only its order against pa and pb
// matters, so the sum may saturate.
V8 Paeth8(V8 a, V8 b, V8 c) {
  const V8 pa = AbsDiff8(b, c);
  const V8 pb = AbsDiff8(a, c);
  const auto bUp = hn::Eq(hn::SaturatedSub(c, b), hn::Zero(D8()));  // b >= c
  const auto aUp = hn::Eq(hn::SaturatedSub(c, a), hn::Zero(D8()));  // a >= c
  const auto same = hn::Not(hn::Xor(bUp, aUp));
  // With a = 10, b = 20, c = 15 the signs differ and pa = pb = 5, so pc = 0 and c is chosen.
  const V8 pc = hn::IfThenElse(same, hn::SaturatedAdd(pa, pb), AbsDiff8(pa, pb));
  // Min(p, q) == p stands for p <= q on unsigned bytes. Ties must go to a, then b, then c, as PNG
  // decoders resolve them.
  const auto takeA = hn::And(hn::Eq(hn::Min(pa, pb), pa), hn::Eq(hn::Min(pa, pc), pa));
  const auto takeB = hn::Eq(hn::Min(pb, pc), pb);
  return hn::IfThenElse(takeA, a, hn::IfThenElse(takeB, b, c));
}

// min(v, 256 - v) of each byte, summed eight at a time.
hn::Vec<hn::Repartition<std::uint64_t, D8>> Magnitudes(V8 v) {
  // The subtraction wraps, so 250 becomes 6 and counts 6. The sums land in 64-bit lanes, where a
  // long row cannot overflow them.
  return hn::SumsOf8(hn::Min(v, hn::Sub(hn::Zero(D8()), v)));
}

std::size_t AddFilterSumsImpl(const std::uint8_t* row, const std::uint8_t* above, std::size_t from,
                              std::size_t n, int bpp, std::uint64_t* sums) {
  const D8 d;
  const hn::Repartition<std::uint64_t, D8> d64;
  const std::size_t lanes = hn::Lanes(d);
  auto none = hn::Zero(d64), sub = hn::Zero(d64), up = hn::Zero(d64), average = hn::Zero(d64),
       paeth = hn::Zero(d64);
  std::size_t i = from;
  // The loads at i - bpp stay inside the rows because `from` is at least bpp. With less than one
  // vector left, nothing is done and `from` comes back.
  for (; i + lanes <= n; i += lanes) {
    const V8 x = hn::LoadU(d, row + i);
    const V8 a = hn::LoadU(d, row + i - bpp);
    const V8 b = hn::LoadU(d, above + i);
    const V8 c = hn::LoadU(d, above + i - bpp);
    none = hn::Add(none, Magnitudes(x));
    sub = hn::Add(sub, Magnitudes(hn::Sub(x, a)));
    up = hn::Add(up, Magnitudes(hn::Sub(x, b)));
    average = hn::Add(average, Magnitudes(hn::Sub(x, Average8(a, b))));
    paeth = hn::Add(paeth, Magnitudes(hn::Sub(x, Paeth8(a, b, c))));
  }
  // Adds to the caller's totals instead of setting them, so the caller can add the bytes done one
  // by one to the same array.
  sums[0] += hn::GetLane(hn::SumOfLanes(d64, none));
  sums[1] += hn::GetLane(hn::SumOfLanes(d64, sub));
  sums[2] += hn::GetLane(hn::SumOfLanes(d64, up));
  sums[3] += hn::GetLane(hn::SumOfLanes(d64, average));
  sums[4] += hn::GetLane(hn::SumOfLanes(d64, paeth));
  return i;
}

std::size_t FilterBytesImpl(int type, const std::uint8_t* row, const std::uint8_t* above, std::size_t from,
                            std::size_t n, int bpp, std::uint8_t* out) {
  const D8 d;
  const std::size_t lanes = hn::Lanes(d);
  std::size_t i = from;
  for (; i + lanes <= n; i += lanes) {
    const V8 x = hn::LoadU(d, row + i);
    const V8 a = hn::LoadU(d, row + i - bpp);
    const V8 b = hn::LoadU(d, above + i);
    // Type 1 keeps this default. Neighbours come from the raw row and not from `out`, so the bytes
    // of one vector do not depend on each other.
    V8 predicted = a;
    if (type == 2) predicted = b;
    if (type == 3) predicted = Average8(a, b);
    if (type == 4) predicted = Paeth8(a, b, hn::LoadU(d, above + i - bpp));
    hn::StoreU(hn::Sub(x, predicted), d, out + i);
  }
  return i;
}

}  // namespace zenk::png::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace zenk::png {

// Builds the table of per-target versions that HWY_DYNAMIC_DISPATCH looks up below; it must come
// before that use and exist once.
HWY_EXPORT(AddFilterSumsImpl);
HWY_EXPORT(FilterBytesImpl);

std::size_t AddFilterSums(const std::uint8_t* row, const std::uint8_t* above, std::size_t from, std::size_t n,
                          int bpp, std::uint64_t (&sums)[5]) {
  return HWY_DYNAMIC_DISPATCH(AddFilterSumsImpl)(row, above, from, n, bpp, sums);
}

std::size_t FilterBytes(int type, const std::uint8_t* row, const std::uint8_t* above, std::size_t from,
                        std::size_t n, int bpp, std::uint8_t* out) {
  return HWY_DYNAMIC_DISPATCH(FilterBytesImpl)(type, row, above, from, n, bpp, out);
}

}  // namespace zenk::png
#endif  // HWY_ONCE
