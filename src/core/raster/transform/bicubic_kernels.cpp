// The bicubic row sampler for every instruction set Highway targets, chosen at run time. A vector holds
// the blue, green, red and alpha of one tap, so each lane adds its terms in the order a channel of the
// plain form adds them; the sums are single precision as there, and no multiply is fused with its add.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "core/raster/transform/bicubic_kernels.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

#include <array>
#include <cstring>

#include "core/raster/transform/bicubic_kernels.h"
#include "core/raster/transform/cubic_kernel.h"
#include "core/raster/transform/tile_samplers.h"

HWY_BEFORE_NAMESPACE();
namespace zenk::bicubic::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET == HWY_SCALAR
// Without four lanes the plain form runs.
void Span32Impl(const CImageTile32& plane, std::int64_t u, std::int64_t v, std::int64_t du, std::int64_t dv,
                std::int32_t count, std::uint32_t* HWY_RESTRICT out, const std::array<float, 4>*) {
  for (std::int32_t i = 0; i < count; ++i, u += du, v += dv) SampleBicubic32(plane, u, v, out[i], false);
}
#else

using DF = hn::Full128<float>;
using DI = hn::Full128<std::int32_t>;
using DB = hn::Full32<std::uint8_t>;
using VF = hn::Vec<DF>;
using VI = hn::Vec<DI>;

// The four channels of the tap at `p`, as integers.
HWY_INLINE VI Tap(const std::uint8_t* p) {
  return hn::PromoteTo(DI(), hn::LoadU(DB(), p));
}

// 0.45 plus the four taps weighted, summed in the plain form's order and truncated, then held within
// the taps' range.
HWY_INLINE VI Interpolate(VI t0, VI t1, VI t2, VI t3, const std::array<float, 4>& w) {
  const DF df;
  VF sum = hn::Set(df, 0.45f);
  sum = hn::Add(sum, hn::Mul(hn::Set(df, w[0]), hn::ConvertTo(df, t0)));
  sum = hn::Add(sum, hn::Mul(hn::Set(df, w[1]), hn::ConvertTo(df, t1)));
  sum = hn::Add(sum, hn::Mul(hn::Set(df, w[2]), hn::ConvertTo(df, t2)));
  sum = hn::Add(sum, hn::Mul(hn::Set(df, w[3]), hn::ConvertTo(df, t3)));
  const VI lo = hn::Min(hn::Min(t0, t1), hn::Min(t2, t3));
  const VI hi = hn::Max(hn::Max(t0, t1), hn::Max(t2, t3));
  return hn::Min(hn::Max(hn::ConvertTo(DI(), sum), lo), hi);
}

void Span32Impl(const CImageTile32& plane, std::int64_t u, std::int64_t v, std::int64_t du, std::int64_t dv,
                std::int32_t count, std::uint32_t* HWY_RESTRICT out, const std::array<float, 4>* weights) {
  const std::int64_t width = plane.GetWidth();
  const std::int64_t height = plane.GetHeight();
  for (std::int32_t i = 0; i < count; ++i, u += du, v += dv) {
    const std::int64_t x0 = (u >> 16) - 1;
    const std::int64_t y0 = (v >> 16) - 1;
    const bool inTile =
        x0 >= 0 && y0 >= 0 && (x0 & 127) <= 124 && (y0 & 127) <= 124 && x0 + 3 < width && y0 + 3 < height;
    if (!inTile) {
      SampleBicubic32(plane, u, v, out[i], false);
      continue;
    }
    const auto* tile =
        plane.GetTileUnchecked(static_cast<std::int32_t>(x0 >> 7), static_cast<std::int32_t>(y0 >> 7));
    if (tile == nullptr) {
      out[i] = 0;
      continue;
    }
    const std::uint32_t* p = tile->GetPixels() + (x0 & 127) + (y0 & 127) * 128;
    std::uint64_t alpha = ~std::uint64_t{0};
    for (int r = 0; r < 4; ++r) {
      std::uint64_t pair[2];
      std::memcpy(pair, p + r * 128, sizeof pair);
      alpha &= pair[0] & pair[1];
    }
    if ((alpha & 0xFF000000FF000000ull) != 0xFF000000FF000000ull) {
      // Some tap lets the ground through: the premultiplied form.
      SampleBicubic32(plane, u, v, out[i], false);
      continue;
    }
    // Opaque taps: every row mixes its channels directly and keeps alpha 255, as do the four rows.
    const std::array<float, 4>& wx = weights[(u >> 8) & 0xFF];
    VI rows[4];
    for (int r = 0; r < 4; ++r) {
      const auto* q = reinterpret_cast<const std::uint8_t*>(p + r * 128);
      rows[r] = Interpolate(Tap(q), Tap(q + 4), Tap(q + 8), Tap(q + 12), wx);
    }
    const VI result = Interpolate(rows[0], rows[1], rows[2], rows[3], weights[(v >> 8) & 0xFF]);
    std::uint8_t bytes[4];
    hn::StoreU(hn::DemoteTo(DB(), result), DB(), bytes);
    std::memcpy(&out[i], bytes, 4);
    out[i] |= 0xFF000000u;
  }
}

#endif  // HWY_TARGET == HWY_SCALAR

}  // namespace zenk::bicubic::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace zenk::bicubic {

HWY_EXPORT(Span32Impl);

void Span32(const CImageTile32& plane, std::int64_t u, std::int64_t v, std::int64_t du, std::int64_t dv,
            std::int32_t count, std::uint32_t* out) {
  // The weights of each of the 256 fractions a 16.16 position can give, as the plain sampler has them.
  static const auto table = [] {
    std::array<std::array<float, 4>, 256> weights{};
    for (int i = 0; i < 256; ++i)
      weights[static_cast<std::size_t>(i)] = CubicWeights(static_cast<float>(i) / 255.0f);
    return weights;
  }();
  HWY_DYNAMIC_DISPATCH(Span32Impl)(plane, u, v, du, dv, count, out, table.data());
}

}  // namespace zenk::bicubic
#endif  // HWY_ONCE
