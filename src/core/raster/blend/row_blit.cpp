/*
 * Copies, blends, erases and fills one row of pixels at a time between 32-bit colour, 8-bit
 * coverage and 1-bit ink rows. Several entry points check their arguments, offer the row to a
 * kernel in simd, and run the plain loop in scalar when that kernel returns false; the others go
 * straight to their loop. A loop reads the operation code, opacity and colour from the op passed
 * in and keeps no state between calls, and a code it has no case for leaves the destination as it
 * was. Kept operators preserve the destination alpha, while union operators also work out a new
 * alpha, so their callers deal with a transparent destination first. Offsets count pixels, which
 * for 1-bit rows makes them bit positions that cannot be added to the pointer.
 */
#include "core/raster/blend/row_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/base/bit_ops.h"
#include "core/base/saturate.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/blend/row_blit_scalar.h"
#include "core/raster/blend/row_kernels.h"
#include "core/raster/pixel/luma.h"

namespace zenk {
namespace {

using Operator32 = void (*)(std::uint32_t&, std::uint32_t, std::uint32_t);

// The kept operators by code (7 to 16, inverse excluded); null where the code has none.
Operator32 KeptOperator(std::int32_t op) {
  // Union codes also give null here, and the callers rely on that: they ask this function first
  // and go on to UnionOperator when it has no answer. Inverse falls to null as well, so a row
  // function that supports it needs a case of its own.
  switch (static_cast<BlendOp>(op)) {
    case BlendOp::Add:
      return BlendAdd32;
    case BlendOp::Multiply:
      return BlendMultiply32;
    case BlendOp::Overlay:
      return BlendOverlay32;
    case BlendOp::Screen:
      return BlendScreen32;
    case BlendOp::Lighten:
      return BlendLighten32;
    case BlendOp::Darken:
      return BlendDarken32;
    case BlendOp::Difference:
      return BlendDifference32;
    case BlendOp::Dodge:
      return BlendDodge32;
    case BlendOp::Burn:
      return BlendBurn32;
    default:
      return nullptr;
  }
}

// The union operators by code (29 to 38).
Operator32 UnionOperator(std::int32_t op) {
  switch (static_cast<BlendOp>(op)) {
    case BlendOp::MultiplyAlpha:
      return BlendMultiplyAlpha32;
    case BlendOp::AddAlpha:
      return BlendAddAlpha32;
    case BlendOp::OverlayAlpha:
      return BlendOverlayAlpha32;
    case BlendOp::ScreenAlpha:
      return BlendScreenAlpha32;
    case BlendOp::InverseAlpha:
      return BlendInverseAlpha32;
    case BlendOp::LightenAlpha:
      return BlendLightenAlpha32;
    case BlendOp::DarkenAlpha:
      return BlendDarkenAlpha32;
    case BlendOp::DifferenceAlpha:
      return BlendDifferenceAlpha32;
    case BlendOp::DodgeAlpha:
      return BlendDodgeAlpha32;
    case BlendOp::BurnAlpha:
      return BlendBurnAlpha32;
    default:
      return nullptr;
  }
}

// Runs the same operator over the row so the switch on it happens once, outside the loop.
template <class F>
void ForEachPixel(std::int32_t count, F f) {
  // A count of zero or less runs nothing. The index restarts at 0, so the callers move their
  // pointers by sx and dx beforehand or add the offset inside f.
  for (std::int32_t i = 0; i < count; ++i) f(i);
}

constexpr std::uint32_t WithAlpha(std::uint32_t p, std::uint32_t a) {
  // a has to fit in 8 bits: the shift pushes anything higher out of the word, so 256 would come
  // out as alpha 0.
  return (p & 0x00FFFFFFu) | (a << 24);
}

// The colour c laid over d with weight m / 256, rounding down; d keeps its alpha.
constexpr std::uint32_t MixColor256(std::uint32_t d, std::uint32_t c, std::uint32_t m) {
  // m runs from 0 to 256, since 256 - m is unsigned and would wrap above that. A weight of 255
  // does not quite reach c: 255 over 0 gives 255 * 255 >> 8 = 254, which is why the callers write
  // an opaque colour at full opacity directly instead of mixing it.
  auto mix = [m](std::uint32_t dc, std::uint32_t cc) { return (cc * m + dc * (256 - m)) >> 8; };
  return (d & 0xFF000000u) | (mix(PixelR(d), PixelR(c)) << 16) | (mix(PixelG(d), PixelG(c)) << 8) |
         mix(PixelB(d), PixelB(c));
}

// Lowers the destination alpha by e (255 clears it).
constexpr void EraseAlpha(std::uint32_t& d, std::uint32_t e) {
  if (e == 255) {
    d &= 0x00FFFFFFu;
    return;
  }
  const std::uint32_t a = PixelA(d);
  // The comparison stops the unsigned difference from wrapping: alpha 100 less 30 leaves 70, and
  // alpha 100 less 120 leaves 0. The colour bits stay even when the pixel becomes fully
  // transparent.
  d = WithAlpha(d, a > e ? a - e : 0);
}

}  // namespace

namespace scalar {

void BltRow32To32(const TBltOp32& op, const std::uint32_t* src, std::int32_t sx, std::uint32_t* dst,
                  std::int32_t dx, std::int32_t count) {
  if (src == nullptr || dst == nullptr || count <= 0) return;
  // The offsets are applied once here, so the lambdas below index both rows from 0.
  const std::uint32_t* s = src + sx;
  std::uint32_t* d = dst + dx;
  const std::uint32_t o = op.opacity;
  switch (static_cast<BlendOp>(op.op)) {
    case BlendOp::Copy:
      // memmove lets the two runs overlap, as when a row is shifted within itself. The count is in
      // pixels, hence the factor of 4, and the opacity plays no part in a copy.
      std::memmove(d, s, static_cast<std::size_t>(count) * 4);
      return;
    case BlendOp::And:
      ForEachPixel(count, [&](int i) { d[i] &= s[i]; });
      return;
    case BlendOp::Or:
      ForEachPixel(count, [&](int i) { d[i] |= s[i]; });
      return;
    case BlendOp::NormalSkipKey:
      ForEachPixel(count, [&](int i) {
        // The key is compared with the whole 32-bit pixel, so a pixel of the same colour but
        // another alpha is still painted.
        if (s[i] != op.keyColor) BlendNormal32(d[i], s[i], o);
      });
      return;
    case BlendOp::Normal:
      ForEachPixel(count, [&](int i) { BlendNormal32(d[i], s[i], o); });
      return;
    case BlendOp::Add:
      ForEachPixel(count, [&](int i) {
        // The skip tests the whole pixel, not just its alpha as the kept operators in the default
        // branch do. A pixel with zero alpha and some colour therefore still reaches BlendAdd32.
        if (s[i] != 0) BlendAdd32(d[i], s[i], o);
      });
      return;
    case BlendOp::Inverse:
      ForEachPixel(count, [&](int i) {
        const std::uint32_t sa = PixelA(s[i]);
        if (sa == 0) return;
        const bool full = sa == 255 && o == 255;
        // The + 1 terms make up for dividing by 256 instead of 255. With sa = 255 and o = 128, h
        // is (256 * 128 >> 8) + 1 = 129, and a source channel of 55 gives k = 200 * 129 >> 8 =
        // 100. Outside the full case h stays at 255 or below, so full strength needs the separate
        // branch that uses 255 - sc unscaled.
        const std::uint32_t h = (((sa + 1) * o) >> 8) + 1;
        auto channel = [&](std::uint32_t dc, std::uint32_t sc) {
          const std::uint32_t k = full ? 255 - sc : ((255 - sc) * h) >> 8;
          return InverseChannel(dc, k);
        };
        d[i] = (d[i] & 0xFF000000u) | (channel(PixelR(d[i]), PixelR(s[i])) << 16) |
               (channel(PixelG(d[i]), PixelG(s[i])) << 8) | channel(PixelB(d[i]), PixelB(s[i]));
      });
      return;
    case BlendOp::NormalAlpha:
      ForEachPixel(count, [&](int i) {
        const std::uint32_t sp = s[i];
        const std::uint32_t sa = PixelA(sp);
        if (sa == 0) return;
        const std::uint32_t da = PixelA(d[i]);
        // The order of these cases matters. A transparent destination has no colour worth mixing,
        // so the source replaces it with its alpha scaled by opacity: 200 at opacity 128 becomes
        // 100. An opaque source at full opacity overwrites, an opaque destination stays opaque and
        // needs just a colour mix, and what is left takes the general blend that also computes
        // alpha.
        if (da == 0) {
          d[i] = o != 255 ? WithAlpha(sp, Div255(sa * o)) : sp;
        } else if (sa == 255 && o == 255) {
          d[i] = sp;
        } else if (da == 255) {
          const std::uint32_t a = Div255(sa * o);
          d[i] = 0xFF000000u | (Mix(PixelR(d[i]), PixelR(sp), a) << 16) |
                 (Mix(PixelG(d[i]), PixelG(sp), a) << 8) | Mix(PixelB(d[i]), PixelB(sp), a);
        } else {
          BlendNormalAlpha32(d[i], sp, o);
        }
      });
      return;
    case BlendOp::InverseAlpha:
      ForEachPixel(count, [&](int i) {
        if (PixelA(s[i]) != 0) BlendInverseAlpha32(d[i], s[i], o);
      });
      return;
    case BlendOp::Erase:
      ForEachPixel(count, [&](int i) {
        const std::uint32_t sa = PixelA(s[i]);
        if (sa != 0) EraseAlpha(d[i], Div255(sa * o));
      });
      return;
    case BlendOp::EraseOutside:
      ForEachPixel(count, [&](int i) {
        // The source alpha acts as a stencil that protects: where it is 255 the destination is
        // left alone, and where it is 0 the destination loses alpha by the full opacity.
        const std::uint32_t e = 255 - PixelA(s[i]);
        if (e != 0) EraseAlpha(d[i], Div255(e * o));
      });
      return;
    default:
      // Both lookups happen once per row, before the loop. If neither finds an operator the row is
      // left unchanged.
      if (const Operator32 f = KeptOperator(op.op)) {
        ForEachPixel(count, [&](int i) {
          if (PixelA(s[i]) != 0) f(d[i], s[i], o);
        });
      } else if (const Operator32 f = UnionOperator(op.op)) {
        ForEachPixel(count, [&](int i) {
          const std::uint32_t sa = PixelA(s[i]);
          if (sa == 0) return;
          // Over a transparent pixel there is nothing to combine with, so the union operator is
          // bypassed and the source is stored with its alpha scaled by opacity. Calling f here
          // would bring in the leftover colour bits of an invisible pixel.
          if (PixelA(d[i]) == 0) {
            d[i] = o != 255 ? WithAlpha(s[i], Div255(sa * o)) : s[i];
          } else {
            f(d[i], s[i], o);
          }
        });
      }
      return;
  }
}

void BltRow8To32(const TBltOp32& op, const std::uint8_t* src, std::int32_t sx, std::uint32_t* dst,
                 std::int32_t dx, std::int32_t count) {
  if (src == nullptr || dst == nullptr || count <= 0) return;
  const std::uint8_t* s = src + sx;
  std::uint32_t* d = dst + dx;
  const std::uint32_t o = op.opacity;
  // Colour 0 paints opaque black here, unlike the stretched blitter.
  const std::uint32_t c = op.color == 0 ? 0xFF000000u : op.color;
  // Two ways to scale coverage by opacity, both returning v unchanged at opacity 255. The first
  // divides by 255; the second shifts by 8 with o + 1 as factor, so o = 128 and v = 200 give 129 *
  // 200 >> 8 = 100. They can differ by a step for some inputs, so swapping one for the other
  // changes the pixels painted.
  auto coverage = [o](std::uint32_t v) { return o == 255 ? v : Div255(v * o); };
  auto scaled = [o](std::uint32_t v) { return ((o + 1) * v) >> 8; };
  switch (static_cast<BlendOp>(op.op)) {
    case BlendOp::Palette:
      // The source bytes index the palette unchecked, so it must have an entry for the highest
      // byte value in the row.
      if (op.palette == nullptr) return;
      ForEachPixel(count, [&](int i) { BlendNormal32(d[i], op.palette[s[i]], o); });
      return;
    case BlendOp::Normal:
      ForEachPixel(count, [&](int i) {
        const std::uint32_t v = s[i];
        if (v == 0) return;
        const std::uint32_t vv = coverage(v);
        if (vv == 255) {
          // At full weight the colour bits are written outright and the destination keeps its own
          // alpha.
          d[i] = (d[i] & 0xFF000000u) | (c & 0x00FFFFFFu);
        } else {
          BlendNormal32(d[i], c, vv);
        }
      });
      return;
    case BlendOp::Inverse: {
      // The inverted colour does not depend on the pixel, so it is scaled by opacity once per row:
      // o = 128 and a red of 55 give 128 * 200 / 255 = 100.
      const std::uint32_t kr = o * (255 - PixelR(c)) / 255;
      const std::uint32_t kg = o * (255 - PixelG(c)) / 255;
      const std::uint32_t kb = o * (255 - PixelB(c)) / 255;
      ForEachPixel(count, [&](int i) {
        const std::uint32_t v = s[i];
        if (v == 0) return;
        std::uint32_t r = kr, g = kg, b = kb;
        if (!(v == 255 && o == 255)) {
          const std::uint32_t l = o * v / 255 + 1;
          r = (l * kr) >> 8;
          g = (l * kg) >> 8;
          b = (l * kb) >> 8;
        }
        d[i] = (d[i] & 0xFF000000u) | (InverseChannel(PixelR(d[i]), r) << 16) |
               (InverseChannel(PixelG(d[i]), g) << 8) | InverseChannel(PixelB(d[i]), b);
      });
      return;
    }
    case BlendOp::NormalAlpha:
      ForEachPixel(count, [&](int i) {
        const std::uint32_t v = s[i];
        if (v == 0) return;
        const std::uint32_t m = scaled(v);
        const std::uint32_t da = PixelA(d[i]);
        // On a transparent pixel the coverage becomes the new alpha and the colour is taken whole.
        // Mixing would instead pull in the stale colour bits stored under alpha 0.
        if (da == 0) {
          d[i] = WithAlpha(c, o != 255 ? m : v);
        } else if (PixelA(c) == 255 && o == 255 && v == 255) {
          d[i] = c;
        } else if (da == 255) {
          d[i] = MixColor256(d[i], c, m);
        } else {
          BlendNormalAlpha32(d[i], c, m);
        }
      });
      return;
    case BlendOp::ColorOutsideCoverage:
      ForEachPixel(count, [&](int i) {
        const std::uint32_t v = s[i];
        if (v == 255) return;
        // The weight grows as coverage falls: v = 55 at full opacity gives 200. It reaches 255
        // only for v = 0 with o = 255, and then the pixel takes c whole, alpha included.
        const std::uint32_t w = o * (255 - v) / 255;
        if (w == 255) {
          d[i] = c;
        } else {
          BlendNormal32(d[i], c, w);
        }
      });
      return;
    case BlendOp::Erase:
      ForEachPixel(count, [&](int i) {
        if (s[i] != 0) EraseAlpha(d[i], coverage(s[i]));
      });
      return;
    case BlendOp::EraseOutside:
      ForEachPixel(count, [&](int i) {
        // Coverage 255 protects a pixel completely, and coverage 0 lets it lose alpha by the full
        // opacity.
        const std::uint32_t e = 255 - s[i];
        if (e != 0) EraseAlpha(d[i], Div255(e * o));
      });
      return;
    case BlendOp::TintGrey:
      ForEachPixel(count, [&](int i) {
        const std::uint32_t v = s[i];
        if (v == 0) return;
        // q is at most 127, which keeps the step below inside a byte: x below 128 rises to 254 at
        // most, and x from 128 up falls to 1 at least. No channel can therefore carry into its
        // neighbour when the word is rebuilt. At full coverage and opacity 50 becomes 177 and 200
        // becomes 73.
        const std::uint32_t q = Div255(Div255(o * v) * 127);
        std::uint32_t out = 0;
        // The loop walks the four bytes of the pixel, so alpha is moved the same way as the colour
        // channels: an opaque pixel drops to 128 at full strength.
        for (int shift = 0; shift < 32; shift += 8) {
          const std::uint32_t x = (d[i] >> shift) & 0xFF;
          out |= (x < 128 ? x + q : x - q) << shift;
        }
        d[i] = out;
      });
      return;
    default:
      if (const Operator32 f = KeptOperator(op.op)) {
        ForEachPixel(count, [&](int i) {
          // The paint colour stands in for the source pixel, and the coverage scaled by opacity is
          // passed where the operator takes its opacity.
          if (s[i] != 0) f(d[i], c, coverage(s[i]));
        });
      } else if (const Operator32 f = UnionOperator(op.op)) {
        ForEachPixel(count, [&](int i) {
          const std::uint32_t v = s[i];
          if (v == 0) return;
          const std::uint32_t m = scaled(v);
          // As with 32-bit sources, a transparent destination takes the colour directly, with the
          // coverage as its alpha, and the operator is not called.
          if (PixelA(d[i]) == 0) {
            d[i] = WithAlpha(c, o != 255 ? m : v);
          } else {
            f(d[i], c, m);
          }
        });
      }
      return;
  }
}

void BltRow8To8(const TBltOp8& op, const std::uint8_t* src, std::int32_t sx, std::uint8_t* dst,
                std::int32_t dx, std::int32_t count) {
  if (src == nullptr || dst == nullptr || count <= 0) return;
  const std::uint8_t* s = src + sx;
  std::uint8_t* d = dst + dx;
  const std::uint32_t o = op.opacity;
  switch (static_cast<BlendOp>(op.op)) {
    case BlendOp::Copy:
      std::memmove(d, s, static_cast<std::size_t>(count));
      return;
    case BlendOp::And:
      ForEachPixel(count, [&](int i) { d[i] &= s[i]; });
      return;
    case BlendOp::Or:
      ForEachPixel(count, [&](int i) { d[i] |= s[i]; });
      return;
    case BlendOp::Normal:
      ForEachPixel(count, [&](int i) { BlendNormal8(d[i], s[i], o); });
      return;
    case BlendOp::ValueByCoverage:
      ForEachPixel(count, [&](int i) {
        const std::uint32_t v = s[i];
        if (v == 0) return;
        if (v == 255 && o == 255) {
          d[i] = op.value;
          return;
        }
        const std::uint32_t w = Div255(v * o);
        // A weighted mean of the old byte and op.value, which cannot exceed 255 because the
        // weights add up to 255. With d = 100, value = 200 and w = 51 it is (204 * 100 + 200 * 51)
        // / 255 = 120.
        d[i] = static_cast<std::uint8_t>(Div255((255 - w) * d[i] + op.value * w));
      });
      return;
    case BlendOp::NormalSkipKey:
      ForEachPixel(count, [&](int i) {
        if (s[i] != op.key) BlendNormal8(d[i], s[i], o);
      });
      return;
    case BlendOp::Add:
      ForEachPixel(count, [&](int i) { BlendAdd8(d[i], s[i], o); });
      return;
    case BlendOp::Subtract:
      ForEachPixel(count, [&](int i) { BlendSubtract8(d[i], s[i], o); });
      return;
    case BlendOp::SubtractOutside:
      // The source is inverted first, so coverage 255 subtracts nothing and coverage 0 subtracts
      // the most.
      ForEachPixel(count, [&](int i) { BlendSubtract8(d[i], 255u - s[i], o); });
      return;
    case BlendOp::Lighten8:
      ForEachPixel(count, [&](int i) {
        // The blend runs on a copy and the larger value is kept, so this operation can raise the
        // destination but not lower it.
        std::uint8_t t = d[i];
        BlendNormal8(t, s[i], o);
        d[i] = std::max(d[i], t);
      });
      return;
    default:
      return;
  }
}

void ReduceRow32(const std::uint32_t* top, const std::uint32_t* bottom, std::uint32_t* out,
                 std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    // Each output pixel reads a 2 by 2 block, so both source rows must hold at least 2 * count
    // pixels.
    const std::uint32_t q[4] = {top[2 * i], top[2 * i + 1], bottom[2 * i], bottom[2 * i + 1]};
    const std::uint32_t sum = PixelA(q[0]) + PixelA(q[1]) + PixelA(q[2]) + PixelA(q[3]);
    // Four transparent pixels give a transparent result. This test also guards the divisions by
    // sum below.
    if (sum == 0) {
      out[i] = 0;
      continue;
    }
    std::uint32_t r = 0, g = 0, b = 0;
    for (std::uint32_t v : q) {
      // Colours are weighted by alpha so that the hidden colour of transparent pixels does not
      // bleed in. One opaque pixel with red 255 beside three transparent ones gives sum = 255, red
      // 255 * 255 / 255 = 255 and alpha 255 >> 2 = 63; a plain average would have darkened the
      // red.
      r += PixelR(v) * PixelA(v);
      g += PixelG(v) * PixelA(v);
      b += PixelB(v) * PixelA(v);
    }
    out[i] = MakePixel(sum >> 2, r / sum, g / sum, b / sum);
  }
}

void ReduceRow8(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    // The four bytes are added as int, so the sum cannot overflow, and the shift rounds down: 255
    // with three zeros gives 63.
    out[i] =
        static_cast<std::uint8_t>((top[2 * i] + top[2 * i + 1] + bottom[2 * i] + bottom[2 * i + 1]) >> 2);
  }
}

void FlattenRow32(const std::uint32_t* background, std::uint32_t* row, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    const std::uint32_t p = row[i];
    const std::uint32_t a = PixelA(p);
    // Opaque pixels hide the background and stay as they are, without the background being read.
    if (a == 255) continue;
    const std::uint32_t b = background[i];
    if (a == 0) {
      // A fully transparent pixel takes the background pixel whole, including its alpha, whereas a
      // mixed pixel below is set to alpha 255.
      row[i] = b;
      continue;
    }
    auto channel = [a](std::uint32_t c, std::uint32_t under) {
      // The added 1 and the folded high byte give an exact division by 255, rounded down, without
      // dividing. For c = 200, a = 128 and under = 100, t is 38301, and (38301 + 149) >> 8 = 150.
      const std::uint32_t t = c * a + under * (255 - a) + 1;
      return (t + (t >> 8)) >> 8;
    };
    row[i] = MakePixel(255, channel(PixelR(p), PixelR(b)), channel(PixelG(p), PixelG(b)),
                       channel(PixelB(p), PixelB(b)));
  }
}

void ScaleRowBilinear32(const std::uint32_t* top, const std::uint32_t* bottom, std::int64_t u,
                        std::int64_t step, std::uint32_t fy, std::uint32_t* out, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i, u += step) {
    // u is a 16.16 fixed-point position: the high part selects the pixel and the top 8 bits of the
    // fraction are the horizontal weight. u = 0x18000 means pixel 1 with weight 128. The pixel at
    // ix + 1 is read even when that weight is 0, and u must not be negative, so the caller has to
    // keep the whole run inside both rows.
    const auto ix = static_cast<std::size_t>(u >> 16);
    out[i] = SampleBilinear32(top[ix], top[ix + 1], bottom[ix], bottom[ix + 1],
                              static_cast<std::uint32_t>((u >> 8) & 255), fy);
  }
}

}  // namespace scalar

void BltRow32To32(const TBltOp32& op, const std::uint32_t* src, std::int32_t sx, std::uint32_t* dst,
                  std::int32_t dx, std::int32_t count) {
  if (src == nullptr || dst == nullptr || count <= 0) return;
  // True means the kernel has painted the whole row. After false the scalar loop starts again from
  // the first pixel, so a kernel must decline before it writes anything; otherwise part of the row
  // would be blended twice.
  if (simd::BltRow32To32(op, src + sx, dst + dx, count)) return;
  scalar::BltRow32To32(op, src, sx, dst, dx, count);
}

void BltRow8To32(const TBltOp32& op, const std::uint8_t* src, std::int32_t sx, std::uint32_t* dst,
                 std::int32_t dx, std::int32_t count) {
  if (src == nullptr || dst == nullptr || count <= 0) return;
  if (simd::BltRow8To32(op, src + sx, dst + dx, count)) return;
  scalar::BltRow8To32(op, src, sx, dst, dx, count);
}

void BltRow8To8(const TBltOp8& op, const std::uint8_t* src, std::int32_t sx, std::uint8_t* dst,
                std::int32_t dx, std::int32_t count) {
  if (src == nullptr || dst == nullptr || count <= 0) return;
  if (simd::BltRow8To8(op, src + sx, dst + dx, count)) return;
  scalar::BltRow8To8(op, src, sx, dst, dx, count);
}

void ReduceRow32(const std::uint32_t* top, const std::uint32_t* bottom, std::uint32_t* out,
                 std::int32_t count) {
  // A count of zero or less returns before the kernel is reached. The pointers are not tested for
  // null here, unlike in the blits above, so the caller must pass valid rows.
  if (count <= 0 || simd::ReduceRow32(top, bottom, out, count)) return;
  scalar::ReduceRow32(top, bottom, out, count);
}

void ReduceRow8(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, std::int32_t count) {
  if (count <= 0 || simd::ReduceRow8(top, bottom, out, count)) return;
  scalar::ReduceRow8(top, bottom, out, count);
}

void FlattenRow32(const std::uint32_t* background, std::uint32_t* row, std::int32_t count) {
  if (count <= 0 || simd::FlattenRow32(background, row, count)) return;
  scalar::FlattenRow32(background, row, count);
}

void ScaleRowBilinear32(const std::uint32_t* top, const std::uint32_t* bottom, std::int32_t width,
                        std::int64_t u, std::int64_t step, std::uint32_t fy, std::uint32_t* out,
                        std::int32_t count) {
  // The row width goes to the kernel alone. The scalar loop has no bound to check against and
  // relies on u, step and count staying within the rows.
  if (count <= 0 || simd::ScaleRowBilinear32(top, bottom, width, u, step, fy, out, count)) return;
  scalar::ScaleRowBilinear32(top, bottom, u, step, fy, out, count);
}

void BltRowMasked8To32(const TBltOp32& op, const std::uint8_t* src, std::int32_t sx, std::uint32_t* dst,
                       std::int32_t dx, std::int32_t count, const std::uint8_t* mask) {
  if (src == nullptr || dst == nullptr || mask == nullptr || count <= 0) return;
  const std::uint8_t* s = src + sx;
  // The mask is indexed with the source offset, so mask and source must share one coordinate
  // system; dx does not move the mask.
  const std::uint8_t* w = mask + sx;
  std::uint32_t* d = dst + dx;
  const std::uint32_t o = op.opacity;
  const std::uint32_t c = op.color;
  // Three operations work through a mask, and the others leave the row untouched. The default
  // branch of the switch below can therefore count on Erase.
  if (op.op != OpCode(BlendOp::Normal) && op.op != OpCode(BlendOp::NormalAlpha) &&
      op.op != OpCode(BlendOp::Erase))
    return;
  ForEachPixel(count, [&](int i) {
    const std::uint32_t v = s[i];
    const std::uint32_t m = w[i];
    if (v == 0 || m == 0) return;
    // Opacity and mask scale the coverage in turn, each rounding down: v = 200 at opacity 128
    // gives 100, and a mask of 128 then gives 50. The result is 255 only if coverage, opacity and
    // mask are all 255.
    std::uint32_t e = v;
    if (o != 255) e = v * o / 255;
    if (m != 255) e = m * e / 255;
    switch (static_cast<BlendOp>(op.op)) {
      case BlendOp::Normal:
        if (e == 255) {
          d[i] = (d[i] & 0xFF000000u) | (c & 0x00FFFFFFu);
        } else {
          // The alpha of the colour joins the weight here, so e = 100 with a colour alpha of 128
          // mixes at 12800 / 255 = 50. The destination alpha is kept.
          const std::uint32_t g = e * PixelA(c) / 255;
          auto mix = [g](std::uint32_t dc, std::uint32_t cc) { return (dc * (255 - g) + g * cc) / 255; };
          d[i] = (d[i] & 0xFF000000u) | (mix(PixelR(d[i]), PixelR(c)) << 16) |
                 (mix(PixelG(d[i]), PixelG(c)) << 8) | mix(PixelB(d[i]), PixelB(c));
        }
        break;
      case BlendOp::NormalAlpha:
        if (PixelA(c) == 255 && e == 255) {
          d[i] = c;
        } else if (PixelA(d[i]) == 0) {
          d[i] = e != 255 ? WithAlpha(c, PixelA(c) * e / 255) : c;
        } else if (PixelA(d[i]) == 255) {
          BlendNormal32(d[i], c, e);
        } else {
          BlendNormalAlpha32(d[i], c, e);
        }
        break;
      default: {
        const std::uint32_t a = PixelA(d[i]);
        d[i] = WithAlpha(d[i], a > e ? a - e : 0);
        break;
      }
    }
  });
}

void BltRow1To32(const TBltOp32& op, const std::uint8_t* src, std::int32_t sx, std::uint32_t* dst,
                 std::int32_t dx, std::int32_t count) {
  if (src == nullptr || dst == nullptr || count <= 0) return;
  // sx counts bits, so it is handed on separately from src; dst has whole pixels and can be moved
  // by dx at once.
  if (simd::BltRow1To32(op, src, sx, dst + dx, count)) return;
  scalar::BltRow1To32(op, src, sx, dst, dx, count);
}

namespace scalar {

void BltRow1To32(const TBltOp32& op, const std::uint8_t* src, std::int32_t sx, std::uint32_t* dst,
                 std::int32_t dx, std::int32_t count) {
  if (src == nullptr || dst == nullptr || count <= 0) return;
  std::uint32_t* d = dst + dx;
  const std::uint32_t o = op.opacity;
  const std::uint32_t c = op.color;
  // The sum is widened to 64 bits so that a large bit offset plus i cannot overflow.
  auto ink = [&](int i) { return GetBit(src, std::int64_t{sx} + i); };
  switch (static_cast<BlendOp>(op.op)) {
    case BlendOp::Copy:
      // Copy writes every pixel of the run, opaque black for ink and opaque white for the rest,
      // and ignores op.color.
      ForEachPixel(count, [&](int i) { d[i] = ink(i) ? 0xFF000000u : 0xFFFFFFFFu; });
      return;
    case BlendOp::Or:
      ForEachPixel(count, [&](int i) {
        if (ink(i)) d[i] = 0xFF000000u;
      });
      return;
    case BlendOp::Invert:
      ForEachPixel(count, [&](int i) {
        if (!ink(i)) return;
        if (o == 255) {
          d[i] = ~d[i];
        } else {
          BlendNormal32(d[i], ~d[i], o);
        }
      });
      return;
    case BlendOp::Normal: {
      // The full case is kept apart because m cannot go above 255, and MixColor256 needs 256 to
      // reproduce the colour exactly.
      const bool full = PixelA(c) == 255 && o == 255;
      const std::uint32_t m = (PixelA(c) * (o + 1)) >> 8;
      ForEachPixel(count, [&](int i) {
        // Transparent pixels are passed over: this operation keeps the destination alpha, so
        // colour placed there would stay invisible.
        if (!ink(i) || PixelA(d[i]) == 0) return;
        if (full) {
          d[i] = (d[i] & 0xFF000000u) | (c & 0x00FFFFFFu);
          return;
        }
        d[i] = MixColor256(d[i], c, m);
      });
      return;
    }
    case BlendOp::Inverse: {
      const std::uint32_t kr = o * (255 - PixelR(c)) / 255;
      const std::uint32_t kg = o * (255 - PixelG(c)) / 255;
      const std::uint32_t kb = o * (255 - PixelB(c)) / 255;
      ForEachPixel(count, [&](int i) {
        if (!ink(i)) return;
        d[i] = (d[i] & 0xFF000000u) | (InverseChannel(PixelR(d[i]), kr) << 16) |
               (InverseChannel(PixelG(d[i]), kg) << 8) | InverseChannel(PixelB(d[i]), kb);
      });
      return;
    }
    case BlendOp::NormalAlpha: {
      const std::uint32_t m = (PixelA(c) * (o + 1)) >> 8;
      ForEachPixel(count, [&](int i) {
        if (!ink(i)) return;
        const std::uint32_t da = PixelA(d[i]);
        if (da == 0) {
          d[i] = o != 255 ? WithAlpha(c, m) : c;
        } else if (PixelA(c) == 255 && o == 255) {
          d[i] = c;
        } else if (da == 255) {
          d[i] = MixColor256(d[i], c, m);
        } else {
          // m already holds the alpha of c, as MixColor256 needs because it ignores that alpha.
          // This call receives c whole, so it gets the bare opacity; passing m would count the
          // alpha twice.
          BlendNormalAlpha32(d[i], c, o);
        }
      });
      return;
    }
    case BlendOp::Erase:
      ForEachPixel(count, [&](int i) {
        if (ink(i)) EraseAlpha(d[i], o);
      });
      return;
    case BlendOp::EraseOutside:
      ForEachPixel(count, [&](int i) {
        if (!ink(i)) EraseAlpha(d[i], o);
      });
      return;
    default: {
      // Ink takes the plain operator of the kept and the union codes alike.
      Operator32 f = KeptOperator(op.op);
      // The two code ranges do not overlap, so the order of the lookups does not affect which
      // operator is found.
      if (f == nullptr) f = UnionOperator(op.op);
      if (f == nullptr) return;
      ForEachPixel(count, [&](int i) {
        if (ink(i)) f(d[i], c, o);
      });
      return;
    }
  }
}

}  // namespace scalar

void BltRow32To8(const TBltOp8& op, const std::uint32_t* src, std::int32_t sx, std::uint8_t* dst,
                 std::int32_t dx, std::int32_t count) {
  if (src == nullptr || dst == nullptr || count <= 0) return;
  const std::uint32_t* s = src + sx;
  std::uint8_t* d = dst + dx;
  const std::uint32_t o = op.opacity;
  switch (static_cast<BlendOp>(op.op)) {
    case BlendOp::Copy:
    case BlendOp::InvertedLuminance:
      ForEachPixel(count, [&](int i) {
        // Dark and opaque means much ink: opaque black gives 255, while white or a transparent
        // pixel gives 0. Black at alpha 128 gives 128. The opacity is not used here.
        d[i] = static_cast<std::uint8_t>(PixelA(s[i]) * (255 - ColorLuma(s[i])) / 255);
      });
      return;
    case BlendOp::Normal:
    case BlendOp::NormalAlpha:
      // The darkness of the pixel is the value painted, and its alpha joins the opacity as the
      // weight, so a transparent source pixel has weight 0.
      ForEachPixel(count,
                   [&](int i) { BlendNormal8(d[i], 255 - ColorLuma(s[i]), Div255(o * PixelA(s[i]))); });
      return;
    case BlendOp::Subtract:
      ForEachPixel(count,
                   [&](int i) { BlendSubtract8(d[i], 255 - ColorLuma(s[i]), Div255(o * PixelA(s[i]))); });
      return;
    case BlendOp::Alpha:
      ForEachPixel(count, [&](int i) { d[i] = static_cast<std::uint8_t>(PixelA(s[i])); });
      return;
    default:
      return;
  }
}

void BltRowMasked8To8(const TBltOp8& op, const std::uint8_t* src, std::int32_t sx, std::uint8_t* dst,
                      std::int32_t dx, std::int32_t count, const std::uint8_t* mask) {
  if (src == nullptr || dst == nullptr || mask == nullptr || count <= 0) return;
  if (op.op != OpCode(BlendOp::Normal) && op.op != OpCode(BlendOp::ValueByCoverage) &&
      op.op != OpCode(BlendOp::Subtract))
    return;
  const std::uint8_t* s = src + sx;
  const std::uint8_t* w = mask + sx;
  std::uint8_t* d = dst + dx;
  const std::uint32_t o = op.opacity;
  ForEachPixel(count, [&](int i) {
    const std::uint32_t v = s[i];
    const std::uint32_t m = w[i];
    // Zero coverage or a zero mask leaves the pixel alone in all three operations, so nothing
    // outside the selection changes.
    if (v == 0 || m == 0) return;
    std::uint32_t h = v;
    if (o != 255) h = v * o / 255;
    if (m != 255) h = h * m / 255;
    if (op.op == OpCode(BlendOp::Subtract)) {
      // Erasing inside a selection lowers the ink by the masked coverage.
      d[i] = static_cast<std::uint8_t>(d[i] > h ? d[i] - h : 0);
    } else if (v == 255 && h == 255) {
      d[i] = op.value;
    } else {
      // A weighted mean that rounds down: h = 51, value = 200 and d = 100 give (10200 + 20400) /
      // 255 = 120.
      d[i] = static_cast<std::uint8_t>((h * op.value + (255 - h) * d[i]) / 255);
    }
  });
}

void BltRow1To8(const TBltOp8& op, const std::uint8_t* src, std::int32_t sx, std::uint8_t* dst,
                std::int32_t dx, std::int32_t count) {
  if (src == nullptr || dst == nullptr || count <= 0) return;
  std::uint8_t* d = dst + dx;
  if (op.op == OpCode(BlendOp::Copy)) {
    // Copy writes both states, 255 for ink and 0 for blank, while Or below touches just the pixels
    // that have ink.
    ForEachPixel(count, [&](int i) { d[i] = GetBit(src, std::int64_t{sx} + i) ? 255 : 0; });
  } else if (op.op == OpCode(BlendOp::Or)) {
    ForEachPixel(count, [&](int i) {
      if (GetBit(src, std::int64_t{sx} + i)) d[i] = 255;
    });
  }
}

void BltRow32To1(const TBltOp8& op, const std::uint32_t* src, std::int32_t sx, std::uint8_t* dst,
                 std::int32_t dx, std::int32_t count) {
  if (src == nullptr || dst == nullptr || count <= 0) return;
  if (op.op != OpCode(BlendOp::Normal) && op.op != OpCode(BlendOp::Subtract)) return;
  const std::uint32_t* s = src + sx;
  ForEachPixel(count, [&](int i) {
    // Source pixels less than half opaque do not touch the bit, whatever their colour.
    if (PixelA(s[i]) < 128) return;
    // A set bit stands for a dark pixel, judged by the plain mean of the three channels: 200, 100
    // and 50 average 116 and count as dark.
    const bool dark = (PixelR(s[i]) + PixelG(s[i]) + PixelB(s[i])) / 3 < 128;
    // Normal writes the bit for light pixels too and so can clear existing ink. Subtract clears
    // bits under dark pixels and leaves those under light ones.
    if (op.op == OpCode(BlendOp::Normal)) {
      SetBit(dst, std::int64_t{dx} + i, dark);
    } else if (dark) {
      SetBit(dst, std::int64_t{dx} + i, false);
    }
  });
}

void BltRow8To1(const TBltOp8& op, const std::uint8_t* src, std::int32_t sx, std::uint8_t* dst,
                std::int32_t dx, std::int32_t count) {
  if (src == nullptr || dst == nullptr || count <= 0) return;
  const std::uint8_t* s = src + sx;
  switch (static_cast<BlendOp>(op.op)) {
    case BlendOp::Or:
      ForEachPixel(count, [&](int i) {
        // Coverage becomes a yes or no at 128, since a bit cannot hold partial ink. Pixels below
        // the threshold keep their old bit.
        if (s[i] >= 128) SetBit(dst, std::int64_t{dx} + i, true);
      });
      return;
    case BlendOp::Subtract:
      ForEachPixel(count, [&](int i) {
        if (s[i] >= 128) SetBit(dst, std::int64_t{dx} + i, false);
      });
      return;
    case BlendOp::SubtractOutside:
      ForEachPixel(count, [&](int i) {
        if (s[i] < 128) SetBit(dst, std::int64_t{dx} + i, false);
      });
      return;
    default:
      return;
  }
}

void BltRowMasked8To1(const TBltOp8& op, const std::uint8_t* src, std::int32_t sx, std::uint8_t* dst,
                      std::int32_t dx, std::int32_t count, const std::uint8_t* mask) {
  if (src == nullptr || dst == nullptr || mask == nullptr || count <= 0) return;
  if (op.op != OpCode(BlendOp::Or) && op.op != OpCode(BlendOp::Subtract)) return;
  const std::uint8_t* s = src + sx;
  const std::uint8_t* m = mask + sx;
  ForEachPixel(count, [&](int i) {
    // Source and mask must both reach 128. One condition serves both operations, and the last
    // argument decides whether the bit is set (Or) or cleared (Subtract).
    if (s[i] >= 128 && m[i] >= 128) SetBit(dst, std::int64_t{dx} + i, op.op == OpCode(BlendOp::Or));
  });
}

void BltRow1To1(const TBltOp8& op, const std::uint8_t* src, std::int32_t sx, std::uint8_t* dst,
                std::int32_t dx, std::int32_t count) {
  // By code: copy, and, or, invert (XOR where the source has ink), subtract (clear where it has ink).
  static constexpr BitOp kModes[] = {BitOp::Copy, BitOp::And, BitOp::Or, BitOp::Xor, BitOp::AndNot};
  // The code indexes kModes directly, so this check keeps the access inside the table. It relies
  // on the codes from Copy to Subtract being consecutive from 0, in the order of the table.
  if (op.op < OpCode(BlendOp::Copy) || op.op > OpCode(BlendOp::Subtract)) return;
  if (src == nullptr || dst == nullptr) return;
  CopyBitRun(src, sx, count, dst, dx, kModes[op.op]);
}

namespace {

std::uint32_t ScaledIndex(std::int64_t position, std::int64_t step, std::int32_t i,
                          std::int32_t sourceWidth) {
  // The position is 16.16 fixed point and the product is 64-bit, so a long row does not overflow
  // it. Starting at 0x8000 with a step of 0x18000, indices 0, 1 and 2 read source pixels 0, 2 and
  // 3.
  std::int64_t x = (position + i * step) >> 16;
  // The clip computes in doubles; never read past the row it allowed.
  if (sourceWidth > 0 && x >= sourceWidth) x = sourceWidth - 1;
  // Positions before the row repeat its first pixel. The clamp to the last pixel above applies
  // just when sourceWidth is positive; with zero or less there is no upper bound.
  return static_cast<std::uint32_t>(x < 0 ? 0 : x);
}

}  // namespace

void BltRowScaled32To32(const TBltOp32& op, const std::uint32_t* src, std::uint32_t* dst, std::int32_t dx,
                        std::int32_t count, std::int64_t position, std::int32_t sourceWidth,
                        std::int64_t step) {
  if (src == nullptr || dst == nullptr || count <= 0) return;
  std::uint32_t* d = dst + dx;
  const std::uint32_t o = op.opacity;
  // Nearest-pixel sampling: each destination pixel picks one source pixel, with no filtering.
  // position is measured from src itself, so there is no separate source offset.
  auto at = [&](int i) { return src[ScaledIndex(position, step, i, sourceWidth)]; };
  switch (static_cast<BlendOp>(op.op)) {
    case BlendOp::Copy:
      ForEachPixel(count, [&](int i) { d[i] = at(i); });
      return;
    case BlendOp::Normal:
      ForEachPixel(count, [&](int i) { BlendNormal32(d[i], at(i), o); });
      return;
    case BlendOp::NormalAlpha:
      ForEachPixel(count, [&](int i) {
        const std::uint32_t s = at(i);
        const std::uint32_t sa = PixelA(s);
        if (sa == 0) return;
        const std::uint32_t da = PixelA(d[i]);
        if (da == 0) {
          // The alpha is scaled by a shift with o + 1 as factor: 200 at opacity 128 gives 200 *
          // 129 >> 8 = 100.
          d[i] = o != 255 ? WithAlpha(s, (sa * (o + 1)) >> 8) : s;
        } else if (sa == 255 && o == 255) {
          d[i] = s;
        } else if (da == 255) {
          BlendNormal32(d[i], s, o);
        } else {
          BlendNormalAlpha32(d[i], s, o);
        }
      });
      return;
    default:
      return;
  }
}

void FillRow32(const TFillOp32& fill, std::uint32_t* row, std::int32_t x, std::int32_t count) {
  if (row == nullptr || count <= 0) return;
  std::uint32_t* d = row + x;
  const std::uint32_t o = fill.opacity;
  const std::uint32_t c = fill.color;
  switch (fill.mode) {
    case 0:
      // Mode 0 stores the colour as it is, alpha included, and ignores the opacity. Mode 1 blends
      // without looking at the destination alpha, and mode 2 chooses by it.
      std::fill(d, d + count, c);
      return;
    case 1:
      ForEachPixel(count, [&](int i) { BlendNormal32(d[i], c, o); });
      return;
    case 2:
      ForEachPixel(count, [&](int i) {
        const std::uint32_t da = PixelA(d[i]);
        if (PixelA(c) == 255 && o == 255) {
          d[i] = c;
        } else if (da == 0) {
          d[i] = o != 255 ? WithAlpha(c, o * PixelA(c) / 255) : c;
        } else if (da == 255) {
          BlendNormal32(d[i], c, o);
        } else {
          BlendNormalAlpha32(d[i], c, o);
        }
      });
      return;
    default:
      return;
  }
}

void FillRow8(const TFillOp8& fill, std::uint8_t* row, std::int32_t x, std::int32_t count) {
  if (row == nullptr || count <= 0) return;
  std::uint8_t* d = row + x;
  const std::uint32_t o = fill.opacity;
  const std::uint32_t v = fill.value;
  switch (fill.mode) {
    case 0:
      std::memset(d, fill.value, static_cast<std::size_t>(count));
      return;
    case 6: {
      // Mode 6 raises pixels to a lower limit. With v = 200 and o = 128 the limit is 100, so a
      // pixel of 40 becomes 100 and one of 150 stays.
      const std::uint8_t floor = static_cast<std::uint8_t>(o == 255 ? v : Div255(v * o));
      ForEachPixel(count, [&](int i) { d[i] = std::max(d[i], floor); });
      return;
    }
    case 1:
    case 2:
      // Modes 1 and 2 act alike here because an 8-bit pixel has no separate alpha to treat
      // differently. Full opacity makes the blend a plain fill, so memset does it.
      if (o == 255) {
        std::memset(d, fill.value, static_cast<std::size_t>(count));
        return;
      }
      ForEachPixel(count, [&](int i) { d[i] = static_cast<std::uint8_t>(Div255(v * o + (255 - o) * d[i])); });
      return;
    default:
      return;
  }
}

void FillRow1(const TFillOp1& fill, std::uint8_t* row, std::int32_t x, std::int32_t count) {
  if (row == nullptr) return;
  // Just the lowest bit of the value counts, so 2 fills with 0 and 3 with 1.
  const bool bit = (fill.value & 1) != 0;
  switch (fill.mode) {
    case 0:
    case 2:
      FillBitRun(row, x, count, bit, BitOp::Copy);
      return;
    case 3:
      FillBitRun(row, x, count, bit, BitOp::And);
      return;
    case 4:
      FillBitRun(row, x, count, bit, BitOp::Or);
      return;
    case 5:
      FillBitRun(row, x, count, bit, BitOp::Xor);
      return;
    default:
      return;
  }
}

void FillRowSpan1(const TFillOp1& fill, std::uint8_t* row, std::int32_t width, double x0, double x1) {
  if (row == nullptr) return;
  if (x1 < x0) std::swap(x0, x1);
  std::int64_t first = SaturateCast<std::int64_t>(x0);
  // Both ends belong to the span, hence the + 1: from 2 to 5 it covers four pixels.
  std::int64_t count = SaturateCast<std::int64_t>(x1 - x0 + 1.0);
  // The run is clipped to the row: the fill of a shape's last span must not reach past its buffer.
  if (first < 0) {
    // Cutting the left end must shorten the run by the same amount, or its right end would move.
    // From -3 to 4, first is -3 and count is 8; the cut leaves 5 pixels, 0 to 4.
    count += first;
    first = 0;
  }
  if (first + count > width) count = width - first;
  if (count <= 0) return;
  // The span is written with Copy whatever fill.mode says.
  FillBitRun(row, first, count, (fill.value & 1) != 0, BitOp::Copy);
}

namespace {

// The anti-aliased run of both depths: `lay(pixel, weight, single)` paints one pixel.
template <class Lay>
void FillRowAA(std::int32_t width, double x0, double x1, std::uint32_t o, Lay lay) {
  if (!(x0 <= x1)) std::swap(x0, x1);
  // The comparisons are written negated so that a NaN end fails them and returns here, before it
  // can be turned into an index.
  if (!(x1 >= 0.0) || !(x0 < width)) return;
  // The ends are clamped to the row first, so a run entering from outside has no partial border pixel.
  x0 = std::max(x0, 0.0);
  x1 = std::min(x1, static_cast<double>(width));
  const std::int32_t first = SaturateCast(x0);
  const std::int32_t last = SaturateCast(x1);
  const std::int32_t i0 = first;
  // When the run ends exactly at the row's right edge, last equals width, one past the final
  // pixel. i1 stops before it, and since i == last then never holds in the loop, the final pixel
  // keeps full weight.
  const std::int32_t i1 = std::min(last, width - 1);
  if (i0 == i1) {
    // When both ends fall in one pixel, its weight is the length of the run: 2.25 to 2.75 covers
    // half of it, about 127 at full opacity. Separate head and tail weights would paint that pixel
    // wrongly.
    const std::uint32_t t = static_cast<std::uint32_t>(SaturateCast((x1 - x0) * 255.0));
    lay(i0, t * o / 255, true);
    return;
  }
  // The head pixel is covered from x0 to its right edge and the tail pixel from its left edge to
  // x1. For 1.25 to 3.5 at full opacity, pixel 1 gets about 192, pixel 2 gets 255 and pixel 3
  // about 127.
  const std::uint32_t headWeight =
      (255 - static_cast<std::uint32_t>(SaturateCast((x0 - first) * 255.0))) * o / 255;
  const std::uint32_t tailWeight = static_cast<std::uint32_t>(SaturateCast((x1 - last) * 255.0)) * o / 255;
  for (std::int32_t i = i0; i <= i1; ++i) {
    std::uint32_t weight = o;
    if (i == first) weight = headWeight;
    if (i == last) weight = tailWeight;
    lay(i, weight, false);
  }
}

}  // namespace

void FillRowAA32(const TFillOp32& fill, std::uint32_t* row, std::int32_t width, double x0, double x1) {
  if (row == nullptr) return;
  const std::uint32_t c = fill.color;
  FillRowAA(width, x0, x1, fill.opacity, [&](std::int32_t i, std::uint32_t weight, bool single) {
    // Opaque pixels in a longer run stay opaque and need just a colour mix. A run inside one pixel
    // takes the alpha operator even over an opaque destination.
    if (!single && PixelA(row[i]) == 255) {
      BlendNormal32(row[i], c, weight);
    } else {
      BlendNormalAlpha32(row[i], c, weight);
    }
  });
}

void FillRowAA8(const TFillOp8& fill, std::uint8_t* row, std::int32_t width, double x0, double x1) {
  if (row == nullptr) return;
  const std::uint32_t v = fill.value;
  FillRowAA(width, x0, x1, fill.opacity, [&](std::int32_t i, std::uint32_t weight, bool single) {
    if (single) {
      // A run within one pixel goes through BlendNormal8, while longer runs use the rounded-down
      // mean below, so the two paths need not agree to the last step.
      BlendNormal8(row[i], v, weight);
    } else if (weight == 255) {
      row[i] = static_cast<std::uint8_t>(v);
    } else {
      row[i] = static_cast<std::uint8_t>(((255 - weight) * row[i] + weight * v) / 255);
    }
  });
}

}  // namespace zenk
