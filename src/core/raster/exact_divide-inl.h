// Exact integer quotients for the vector kernels of the raster and the filters, included once per
// Highway target.
#if defined(ZENK_RASTER_EXACT_DIVIDE_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef ZENK_RASTER_EXACT_DIVIDE_INL_H_
#undef ZENK_RASTER_EXACT_DIVIDE_INL_H_
#else
#define ZENK_RASTER_EXACT_DIVIDE_INL_H_
#endif

#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace zenk::simd::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// floor(num / den) for 0 <= num < 2^31 and 0 < den with a quotient below 2^22: a float estimate, off by
// at most one, mended with exact integer arithmetic.
template <class DU, class VU>
HWY_INLINE VU DivideExact(DU du, VU num, VU den) {
  const hn::RebindToSigned<DU> di;
  const hn::Rebind<float, DU> df;
  const auto ni = hn::BitCast(di, num);
  const auto dn = hn::BitCast(di, den);
  auto q = hn::ConvertTo(di, hn::Div(hn::ConvertTo(df, ni), hn::ConvertTo(df, dn)));
  const auto r = hn::Sub(ni, hn::Mul(q, dn));
  q = hn::IfThenElse(hn::Lt(r, hn::Zero(di)), hn::Sub(q, hn::Set(di, 1)), q);
  q = hn::IfThenElse(hn::Lt(r, dn), q, hn::Add(q, hn::Set(di, 1)));
  return hn::BitCast(du, q);
}

}  // namespace zenk::simd::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif  // ZENK_RASTER_EXACT_DIVIDE_INL_H_
