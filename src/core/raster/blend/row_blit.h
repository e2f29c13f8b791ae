#pragma once
// Row blitters and span fills: one run of source pixels combined with one run of destination pixels
// under an operation code. Each call tests the code once and runs one tight loop; a code a blitter does
// not handle leaves the destination alone, and a null row does nothing. The caller keeps both runs
// inside their rows. 1-bit rows hold pixel x in bit (x & 7) of byte x >> 3.
#include <cstdint>

#include "core/raster/blend/blend_op.h"

namespace zenk {

void BltRow32To32(const TBltOp32& op, const std::uint32_t* src, std::int32_t sx, std::uint32_t* dst,
                  std::int32_t dx, std::int32_t count);
void BltRow8To32(const TBltOp32& op, const std::uint8_t* src, std::int32_t sx, std::uint32_t* dst,
                 std::int32_t dx, std::int32_t count);
void BltRowMasked8To32(const TBltOp32& op, const std::uint8_t* src, std::int32_t sx, std::uint32_t* dst,
                       std::int32_t dx, std::int32_t count, const std::uint8_t* mask);
void BltRow1To32(const TBltOp32& op, const std::uint8_t* src, std::int32_t sx, std::uint32_t* dst,
                 std::int32_t dx, std::int32_t count);
void BltRow32To8(const TBltOp8& op, const std::uint32_t* src, std::int32_t sx, std::uint8_t* dst,
                 std::int32_t dx, std::int32_t count);
void BltRow8To8(const TBltOp8& op, const std::uint8_t* src, std::int32_t sx, std::uint8_t* dst,
                std::int32_t dx, std::int32_t count);
void BltRowMasked8To8(const TBltOp8& op, const std::uint8_t* src, std::int32_t sx, std::uint8_t* dst,
                      std::int32_t dx, std::int32_t count, const std::uint8_t* mask);
void BltRow1To8(const TBltOp8& op, const std::uint8_t* src, std::int32_t sx, std::uint8_t* dst,
                std::int32_t dx, std::int32_t count);
void BltRow32To1(const TBltOp8& op, const std::uint32_t* src, std::int32_t sx, std::uint8_t* dst,
                 std::int32_t dx, std::int32_t count);
void BltRow8To1(const TBltOp8& op, const std::uint8_t* src, std::int32_t sx, std::uint8_t* dst,
                std::int32_t dx, std::int32_t count);
void BltRowMasked8To1(const TBltOp8& op, const std::uint8_t* src, std::int32_t sx, std::uint8_t* dst,
                      std::int32_t dx, std::int32_t count, const std::uint8_t* mask);
void BltRow1To1(const TBltOp8& op, const std::uint8_t* src, std::int32_t sx, std::uint8_t* dst,
                std::int32_t dx, std::int32_t count);

// Stretched blitter: destination pixel dx + i reads source pixel (position + i * step) >> 16, both 16.16
// fixed point (64 bits, so long rows at small steps cannot overflow); no filtering.
void BltRowScaled32To32(const TBltOp32& op, const std::uint32_t* src, std::uint32_t* dst, std::int32_t dx,
                        std::int32_t count, std::int64_t position, std::int32_t sourceWidth,
                        std::int64_t step);

void FillRow32(const TFillOp32& fill, std::uint32_t* row, std::int32_t x, std::int32_t count);
void FillRow8(const TFillOp8& fill, std::uint8_t* row, std::int32_t x, std::int32_t count);
void FillRow1(const TFillOp1& fill, std::uint8_t* row, std::int32_t x, std::int32_t count);
/// Sets the bits from x0 to x1 to the record's bit, clipped to the row.
void FillRowSpan1(const TFillOp1& fill, std::uint8_t* row, std::int32_t width, double x0, double x1);
/// A run from x0 to x1 with partial coverage at both ends, clipped to [0, width).
void FillRowAA32(const TFillOp32& fill, std::uint32_t* row, std::int32_t width, double x0, double x1);
void FillRowAA8(const TFillOp8& fill, std::uint8_t* row, std::int32_t width, double x0, double x1);

/// Halves two rows into one: out[i] is the reduction of top[2i], top[2i + 1], bottom[2i], bottom[2i + 1]
/// (alpha-weighted for colour, the truncated mean for bytes).
void ReduceRow32(const std::uint32_t* top, const std::uint32_t* bottom, std::uint32_t* out,
                 std::int32_t count);
void ReduceRow8(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, std::int32_t count);

/// Makes each pixel of the row opaque over the background pixel beside it: each channel
/// (c * a + b * (255 - a) + 1) reduced by t -> (t + (t >> 8)) >> 8; alpha 0 takes the background.
void FlattenRow32(const std::uint32_t* background, std::uint32_t* row, std::int32_t count);

/// The smooth sample of the rotate/scale blit between four neighbours, at the fractions fx and fy
/// (0..255) of the way to the right and down: four equal pixels give that pixel; otherwise each colour
/// channel is (sum of weight * channel + 510) >> 8 with weights adding up to 255, and alpha is 255.
inline std::uint32_t SampleBilinear32(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01,
                                      std::uint32_t p11, std::uint32_t fx, std::uint32_t fy) {
  if (p00 == p10 && p00 == p01 && p00 == p11) return p00;
  const std::uint32_t w00 = ((256 - fx) * (255 - fy)) >> 8;
  const std::uint32_t w10 = ((fx + 1) * (255 - fy)) >> 8;
  const std::uint32_t w01 = ((256 - fx) * fy) >> 8;
  const std::uint32_t w11 = 255 - w00 - w10 - w01;
  auto channel = [&](int shift) {
    const std::uint32_t sum = w00 * ((p00 >> shift) & 255) + w10 * ((p10 >> shift) & 255) +
                              w01 * ((p01 >> shift) & 255) + w11 * ((p11 >> shift) & 255);
    return ((sum + 510) >> 8) & 255;
  };
  return 0xFF000000u | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

/// One row of the smooth rotate/scale blit when it neither turns nor mirrors: out[i] samples the rows
/// `top` and `bottom` (width pixels each, bottom the next row) at the 16.16 position u + i * step, with
/// fy the row's vertical weight. Every sample and its right neighbour lie inside the rows.
void ScaleRowBilinear32(const std::uint32_t* top, const std::uint32_t* bottom, std::int32_t width,
                        std::int64_t u, std::int64_t step, std::uint32_t fy, std::uint32_t* out,
                        std::int32_t count);

}  // namespace zenk
