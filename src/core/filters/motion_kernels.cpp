// The motion blur's row sums for every instruction set Highway targets, chosen at run time. Every tap
// of a weight group is summed first and the group's sum scaled once; integer sums do not depend on the
// order, so the bytes are those of the plain per-sample form.
#undef HWY_TARGET_INCLUDE
// foreach_target.h includes the file named here once for each further target, so the path has to
// follow the file if it is moved or renamed.
#define HWY_TARGET_INCLUDE "core/filters/motion_kernels.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

#include "core/filters/motion_kernels.h"
#include "core/raster/exact_divide-inl.h"

// Code from here to HWY_AFTER_NAMESPACE is compiled with the current target's instructions
// enabled, so the two macros must stay paired around the kernels.
HWY_BEFORE_NAMESPACE();
namespace zenk::motion::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using simd::HWY_NAMESPACE::DivideExact;

// The planes hold, in order, alpha with the counted flag, then blue, green and red already
// multiplied by alpha. Each pointer stands at the row's first output, and offsets may be negative,
// so the window must extend far enough on every side. Whole vectors are loaded and stored, and out
// must not overlap the planes.
void Row32Impl(const std::uint32_t* const planes[4], const TTapGroup* groups, std::int32_t groupCount,
               std::uint32_t* HWY_RESTRICT out) {
  const hn::ScalableTag<std::uint32_t> du;
  using V = hn::Vec<decltype(du)>;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(du));
  const std::uint32_t* HWY_RESTRICT pa = planes[0];
  const std::uint32_t* HWY_RESTRICT pb = planes[1];
  const std::uint32_t* HWY_RESTRICT pg = planes[2];
  const std::uint32_t* HWY_RESTRICT pr = planes[3];
  const V valueMask = hn::Set(du, kValueMask);
  const V one = hn::Set(du, 1u);
  for (std::int32_t x = 0; x < kRowWidth; x += lanes) {
    V a = hn::Zero(du), b = a, g = a, r = a;
    for (std::int32_t k = 0; k < groupCount; ++k) {
      const TTapGroup& group = groups[k];
      V ga = hn::Zero(du), gb = ga, gg = ga, gr = ga;
      for (std::int32_t t = 0; t < group.count; ++t) {
        const std::int32_t at = group.offsets[t] + x;
        ga = hn::Add(ga, hn::LoadU(du, pa + at));
        gb = hn::Add(gb, hn::LoadU(du, pb + at));
        gg = hn::Add(gg, hn::LoadU(du, pg + at));
        gr = hn::Add(gr, hn::LoadU(du, pr + at));
      }
      // Scaling plane 0 multiplies its count and its alpha sum together, which holds only while
      // neither outgrows its field; PlanWindow refuses tap sets whose total weight would allow
      // that.
      if (group.weight != 1) {
        const V w = hn::Set(du, group.weight);
        ga = hn::Mul(ga, w);
        gb = hn::Mul(gb, w);
        gg = hn::Mul(gg, w);
        gr = hn::Mul(gr, w);
      }
      a = hn::Add(a, ga);
      b = hn::Add(b, gb);
      g = hn::Add(g, gg);
      r = hn::Add(r, gr);
    }
    const V count = hn::ShiftRight<kCountedShift>(a);
    const V alpha = hn::And(a, valueMask);
    // No counted sample, or none with alpha: a transparent pixel.
    const auto none = hn::Eq(alpha, hn::Zero(du));
    // Lanes without alpha divide by 1 here and are zeroed at the store. Two samples of weight 1,
    // alpha 200 with red 50 and alpha 100 with red 200, give alpha 300 / 2 = 150 and red 30000 /
    // 300 = 100.
    const V safe = hn::Max(alpha, one);
    const V pixel = hn::Or(hn::Or(hn::ShiftLeft<24>(DivideExact(du, alpha, hn::Max(count, one))),
                                  hn::ShiftLeft<16>(DivideExact(du, r, safe))),
                           hn::Or(hn::ShiftLeft<8>(DivideExact(du, g, safe)), DivideExact(du, b, safe)));
    hn::StoreU(hn::IfThenZeroElse(none, pixel), du, out + x);
  }
}

// Each output is a value of 0..255 in its own 32-bit lane; the caller narrows it to a byte.
void Row8Impl(const std::uint32_t* HWY_RESTRICT plane, const TTapGroup* groups, std::int32_t groupCount,
              std::uint32_t* HWY_RESTRICT out) {
  const hn::ScalableTag<std::uint32_t> du;
  using V = hn::Vec<decltype(du)>;
  const std::int32_t lanes = static_cast<std::int32_t>(hn::Lanes(du));
  const V valueMask = hn::Set(du, kValueMask);
  const V one = hn::Set(du, 1u);
  for (std::int32_t x = 0; x < kRowWidth; x += lanes) {
    V sum = hn::Zero(du);
    for (std::int32_t k = 0; k < groupCount; ++k) {
      const TTapGroup& group = groups[k];
      V part0 = hn::Zero(du), part1 = part0;
      std::int32_t t = 0;
      for (; t + 1 < group.count; t += 2) {
        part0 = hn::Add(part0, hn::LoadU(du, plane + group.offsets[t] + x));
        part1 = hn::Add(part1, hn::LoadU(du, plane + group.offsets[t + 1] + x));
      }
      // The pair loop leaves one tap over when the count is odd: of 5 taps, the last goes in here.
      if (t < group.count) part0 = hn::Add(part0, hn::LoadU(du, plane + group.offsets[t] + x));
      sum = hn::Add(sum, hn::Mul(hn::Add(part0, part1), hn::Set(du, group.weight)));
    }
    const V count = hn::ShiftRight<kCountedShift>(sum);
    const V total = hn::And(sum, valueMask);
    const auto none = hn::Eq(count, hn::Zero(du));
    // Dividing by the counted weight, not by the total weight of the taps, keeps edges from
    // darkening: if 3 of 5 taps of weight 1 are counted and sum to 300, the result is 100.
    hn::StoreU(hn::IfThenZeroElse(none, DivideExact(du, total, hn::Max(count, one))), du, out + x);
  }
}

}  // namespace zenk::motion::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace zenk::motion {

// The export builds a table of the per-target versions, so it may appear only in the single
// HWY_ONCE pass, after all targets are compiled.
HWY_EXPORT(Row32Impl);
HWY_EXPORT(Row8Impl);

void Row32(const std::uint32_t* const planes[4], const TTapGroup* groups, std::int32_t groupCount,
           std::uint32_t* out) {
  // The dispatch calls the version chosen for the running processor, so the lane count can differ
  // between machines.
  HWY_DYNAMIC_DISPATCH(Row32Impl)(planes, groups, groupCount, out);
}

void Row8(const std::uint32_t* plane, const TTapGroup* groups, std::int32_t groupCount, std::uint32_t* out) {
  HWY_DYNAMIC_DISPATCH(Row8Impl)(plane, groups, groupCount, out);
}

}  // namespace zenk::motion
#endif  // HWY_ONCE
