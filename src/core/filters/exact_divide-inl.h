// Exact integer quotients for the vector kernels of the filters, included once per Highway target.
#if defined(ZENK_FILTERS_EXACT_DIVIDE_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef ZENK_FILTERS_EXACT_DIVIDE_INL_H_
#undef ZENK_FILTERS_EXACT_DIVIDE_INL_H_
#else
#define ZENK_FILTERS_EXACT_DIVIDE_INL_H_
#endif

#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace zenk::filters::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// floor(num / den) for num < 2^31 and 0 < den: a float estimate, mended with exact integer arithmetic.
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

}  // namespace zenk::filters::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif  // ZENK_FILTERS_EXACT_DIVIDE_INL_H_
