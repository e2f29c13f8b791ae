/*
 * Compiles the four row loops once for each instruction set and lets plain functions call the one
 * that suits the running processor. foreach_target.h includes this source again for each target,
 * which is why the macro must name this very path, while the block under HWY_ONCE is compiled a
 * single time and holds the dispatch tables. The loops share no state, use unaligned loads and
 * stores, and stop before a vector would pass `n`, so a row shorter than one vector returns 0 and
 * is left wholly to the caller.
 */
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "core/fileio/psd/psd_channel_kernels.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

#include "core/fileio/psd/psd_channel_kernels.h"

HWY_BEFORE_NAMESPACE();
namespace zenk::psd::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D32 = hn::ScalableTag<std::uint32_t>;
using V32 = hn::Vec<D32>;

std::int32_t CopyChannelPixelsImpl(std::uint32_t* pixels, const std::uint8_t* channel, std::int32_t n,
                                   std::uint32_t keep, std::uint32_t named, std::uint32_t set) {
  const D32 du;
  // One byte lane for each 32-bit lane of `du`, so a load takes exactly one channel byte for each
  // pixel of the vector.
  const hn::Rebind<std::uint8_t, D32> d8;
  const auto lanes = static_cast<std::int32_t>(hn::Lanes(du));
  const V32 keepBytes = hn::Set(du, keep);
  const V32 namedBytes = hn::Set(du, named);
  const V32 setBytes = hn::Set(du, set);
  const V32 spread = hn::Set(du, 0x01010101u);
  std::int32_t x = 0;
  for (; x + lanes <= n; x += lanes) {
    // The multiply copies the byte into all four bytes of its word, 0x7F becoming 0x7F7F7F7F. With
    // keep 0xFF00FFFF, named 0x00FF0000 and set 0, pixel 0x11223344 becomes 0x117F3344.
    const V32 value = hn::Mul(hn::PromoteTo(du, hn::LoadU(d8, channel + x)), spread);
    const V32 words = hn::And(hn::LoadU(du, pixels + x), keepBytes);
    hn::StoreU(hn::Or(hn::Or(words, hn::And(value, namedBytes)), setBytes), du, pixels + x);
  }
  return x;
}

std::int32_t SplitPixelBytesImpl(const std::uint8_t* pixels, std::int32_t n, std::uint8_t* b0,
                                 std::uint8_t* b1, std::uint8_t* b2, std::uint8_t* b3) {
  const hn::ScalableTag<std::uint8_t> d8;
  const auto lanes = static_cast<std::int32_t>(hn::Lanes(d8));
  std::int32_t x = 0;
  for (; x + lanes <= n; x += lanes) {
    hn::Vec<decltype(d8)> v0, v1, v2, v3;
    // `x` counts pixels and the pointer counts bytes, so the offset is widened to 64 bits before
    // it is multiplied.
    hn::LoadInterleaved4(d8, pixels + std::int64_t{x} * 4, v0, v1, v2, v3);
    hn::StoreU(v0, d8, b0 + x);
    hn::StoreU(v1, d8, b1 + x);
    hn::StoreU(v2, d8, b2 + x);
    hn::StoreU(v3, d8, b3 + x);
  }
  return x;
}

std::int32_t JoinPixelBytesImpl(const std::uint8_t* b0, const std::uint8_t* b1, const std::uint8_t* b2,
                                const std::uint8_t* b3, std::int32_t n, std::uint8_t* pixels) {
  const hn::ScalableTag<std::uint8_t> d8;
  const auto lanes = static_cast<std::int32_t>(hn::Lanes(d8));
  std::int32_t x = 0;
  for (; x + lanes <= n; x += lanes) {
    hn::StoreInterleaved4(hn::LoadU(d8, b0 + x), hn::LoadU(d8, b1 + x), hn::LoadU(d8, b2 + x),
                          hn::LoadU(d8, b3 + x), d8, pixels + std::int64_t{x} * 4);
  }
  return x;
}

std::int32_t FinishPixelsImpl(std::uint32_t* pixels, std::int32_t n, std::uint32_t set) {
  const D32 du;
  const auto lanes = static_cast<std::int32_t>(hn::Lanes(du));
  const V32 setBytes = hn::Set(du, set);
  std::int32_t x = 0;
  for (; x + lanes <= n; x += lanes) {
    const V32 words = hn::Or(hn::LoadU(du, pixels + x), setBytes);
    // `set` is already in the word when its top byte is tested, so a set of 0xFF000000 keeps every
    // pixel: 0x00123456 becomes 0xFF123456, while with a set of 0 it becomes 0.
    const auto clear = hn::Eq(hn::ShiftRight<24>(words), hn::Zero(du));
    hn::StoreU(hn::IfThenZeroElse(clear, words), du, pixels + x);
  }
  return x;
}

}  // namespace zenk::psd::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace zenk::psd {

HWY_EXPORT(CopyChannelPixelsImpl);
HWY_EXPORT(SplitPixelBytesImpl);
HWY_EXPORT(FinishPixelsImpl);
HWY_EXPORT(JoinPixelBytesImpl);

std::int32_t CopyChannelPixels(std::uint32_t* pixels, const std::uint8_t* channel, std::int32_t n,
                               std::uint32_t keep, std::uint32_t named, std::uint32_t set) {
  return HWY_DYNAMIC_DISPATCH(CopyChannelPixelsImpl)(pixels, channel, n, keep, named, set);
}

std::int32_t SplitPixelBytes(const std::uint8_t* pixels, std::int32_t n, std::uint8_t* b0, std::uint8_t* b1,
                             std::uint8_t* b2, std::uint8_t* b3) {
  return HWY_DYNAMIC_DISPATCH(SplitPixelBytesImpl)(pixels, n, b0, b1, b2, b3);
}

std::int32_t JoinPixelBytes(const std::uint8_t* b0, const std::uint8_t* b1, const std::uint8_t* b2,
                            const std::uint8_t* b3, std::int32_t n, std::uint8_t* pixels) {
  return HWY_DYNAMIC_DISPATCH(JoinPixelBytesImpl)(b0, b1, b2, b3, n, pixels);
}

std::int32_t FinishPixels(std::uint32_t* pixels, std::int32_t n, std::uint32_t set) {
  return HWY_DYNAMIC_DISPATCH(FinishPixelsImpl)(pixels, n, set);
}

}  // namespace zenk::psd
#endif  // HWY_ONCE
