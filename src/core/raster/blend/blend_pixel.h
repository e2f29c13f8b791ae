#pragma once
// The per-pixel operators. Documents, undo snapshots and the screen all show their bytes, so every
// rounding here is part of the result: `Div255` where it is written, truncating division where that is
// written, and `>> 8` in the places that use it. Pixels are 0xAARRGGBB with straight alpha.
#include <algorithm>
#include <cstdint>

namespace zenk {

/// floor(x / 255) for 0 <= x <= 65789, without a division.
constexpr std::uint32_t Div255(std::uint32_t x) {
  const std::uint32_t t = x + 1;
  return (t + (t >> 8)) >> 8;
}

/// Moves a channel d toward r by the weight a.
constexpr std::uint32_t Mix(std::uint32_t d, std::uint32_t r, std::uint32_t a) {
  return Div255(d * (255 - a) + r * a);
}

constexpr std::uint32_t PixelA(std::uint32_t p) {
  return p >> 24;
}
constexpr std::uint32_t PixelR(std::uint32_t p) {
  return (p >> 16) & 0xFF;
}
constexpr std::uint32_t PixelG(std::uint32_t p) {
  return (p >> 8) & 0xFF;
}
constexpr std::uint32_t PixelB(std::uint32_t p) {
  return p & 0xFF;
}
constexpr std::uint32_t MakePixel(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

namespace blend_detail {

// Applies `f(destination channel, source channel)` to R, G and B.
template <class F>
constexpr std::uint32_t MapRgb(std::uint32_t d, std::uint32_t s, F f) {
  return (f(PixelR(d), PixelR(s)) << 16) | (f(PixelG(d), PixelG(s)) << 8) | f(PixelB(d), PixelB(s));
}

}  // namespace blend_detail

// ---- Destination alpha kept (ops 6 to 16) ----

/// The last step of ops 8 to 16: mixes the result toward the destination by `a`, keeps d's alpha.
constexpr void BlendMixResult32(std::uint32_t r, std::uint32_t a, std::uint32_t& d) {
  if (a != 255) {
    r = blend_detail::MapRgb(d, r, [a](std::uint32_t dc, std::uint32_t rc) { return Mix(dc, rc, a); });
  }
  d = (d & 0xFF000000u) | (r & 0x00FFFFFFu);
}

constexpr void BlendNormal32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  const std::uint32_t sa = PixelA(s);
  if (o == 0 || sa == 0) return;
  if (sa == 255 && o == 255) {
    d = (d & 0xFF000000u) | (s & 0x00FFFFFFu);
    return;
  }
  const std::uint32_t a = Div255(sa * o);
  d = (d & 0xFF000000u) |
      blend_detail::MapRgb(d, s, [a](std::uint32_t dc, std::uint32_t sc) { return Mix(dc, sc, a); });
}

constexpr void BlendAdd32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  const std::uint32_t a = Div255(PixelA(s) * o);
  if (a == 0) return;
  d = (d & 0xFF000000u) | blend_detail::MapRgb(d, s, [a](std::uint32_t dc, std::uint32_t sc) {
        return std::min<std::uint32_t>(255, dc + Div255(sc * a));
      });
}

constexpr void BlendSubtract32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  const std::uint32_t a = Div255(PixelA(s) * o);
  if (a == 0) return;
  d = (d & 0xFF000000u) | blend_detail::MapRgb(d, s, [a](std::uint32_t dc, std::uint32_t sc) {
        const std::uint32_t v = Div255(sc * a);
        return dc > v ? dc - v : 0u;
      });
}

// The blend results r of each code, per channel.
constexpr std::uint32_t MultiplyChannel(std::uint32_t dc, std::uint32_t sc) {
  return Div255(sc * dc);
}
constexpr std::uint32_t OverlayChannel(std::uint32_t dc, std::uint32_t sc) {
  return dc >= 128 ? 255 - Div255((511 - 2 * dc) * (255 - sc)) : Div255(2 * dc * sc);
}
constexpr std::uint32_t ScreenChannel(std::uint32_t dc, std::uint32_t sc) {
  return 255 - Div255((255 - dc) * (255 - sc));
}
constexpr std::uint32_t LightenChannel(std::uint32_t dc, std::uint32_t sc) {
  return std::max(dc, sc);
}
constexpr std::uint32_t DarkenChannel(std::uint32_t dc, std::uint32_t sc) {
  return std::min(dc, sc);
}
constexpr std::uint32_t DifferenceChannel(std::uint32_t dc, std::uint32_t sc) {
  return dc > sc ? dc - sc : sc - dc;
}
constexpr std::uint32_t DodgeChannel(std::uint32_t dc, std::uint32_t sc) {
  return std::min<std::uint32_t>(255, dc * 256 / (256 - sc));
}
constexpr std::uint32_t BurnChannel(std::uint32_t dc, std::uint32_t sc) {
  return 255 - std::min<std::uint32_t>(255, (255 - dc) * 256 / (sc + 1));
}

namespace blend_detail {

template <std::uint32_t (*Channel)(std::uint32_t, std::uint32_t)>
constexpr void KeptOperator(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  const std::uint32_t a = Div255(PixelA(s) * o);
  if (a == 0) return;
  BlendMixResult32(MapRgb(d, s, Channel), a, d);
}

}  // namespace blend_detail

constexpr void BlendMultiply32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  if ((s & 0x00FFFFFFu) == 0x00FFFFFFu) return;
  blend_detail::KeptOperator<MultiplyChannel>(d, s, o);
}
constexpr void BlendOverlay32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  blend_detail::KeptOperator<OverlayChannel>(d, s, o);
}
constexpr void BlendScreen32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  blend_detail::KeptOperator<ScreenChannel>(d, s, o);
}
constexpr void BlendLighten32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  blend_detail::KeptOperator<LightenChannel>(d, s, o);
}
constexpr void BlendDarken32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  blend_detail::KeptOperator<DarkenChannel>(d, s, o);
}
constexpr void BlendDifference32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  blend_detail::KeptOperator<DifferenceChannel>(d, s, o);
}
constexpr void BlendDodge32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  blend_detail::KeptOperator<DodgeChannel>(d, s, o);
}
constexpr void BlendBurn32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  blend_detail::KeptOperator<BurnChannel>(d, s, o);
}

/// One channel of the inverse step: a strength k of 255 inverts the channel, 0 leaves it.
constexpr std::uint32_t InverseChannel(std::uint32_t dc, std::uint32_t k) {
  const std::int32_t d = static_cast<std::int32_t>(dc);
  return static_cast<std::uint32_t>(d + (255 - 2 * d) * static_cast<std::int32_t>(k) / 255);
}

// ---- Alpha union (ops 28 to 38) ----

struct TBlendWeights {
  std::uint32_t Da;  // destination alpha
  std::uint32_t S;   // source alpha times opacity, 0..65025
  std::uint32_t As;  // Div255(S)
  std::uint32_t U;   // 255 times the alpha of the union, 0..65279
};

constexpr TBlendWeights BlendAlphaWeights(std::uint32_t d, std::uint32_t s, std::uint32_t o) {
  TBlendWeights w{};
  w.Da = PixelA(d);
  w.S = PixelA(s) * o;
  w.As = Div255(w.S);
  w.U = w.S + 255 * w.Da - w.Da * w.As;
  return w;
}

/// Fades a blend result toward the destination by the source alpha.
constexpr std::uint32_t BlendMixAlpha32(std::uint32_t r, std::uint32_t d, std::uint32_t as) {
  return blend_detail::MapRgb(d, r, [as](std::uint32_t dc, std::uint32_t rc) { return Mix(dc, rc, as); });
}

/// The result counts in full where the destination was opaque and gives way to the plain over-composite
/// where it was transparent; stores the pixel with the union's alpha.
constexpr void BlendResolveAlpha32(const TBlendWeights& w, std::uint32_t r, std::uint32_t& d,
                                   std::uint32_t s) {
  std::uint32_t k = (w.U + 510) >> 8;
  if (w.Da != 255) k = Div255(w.Da * k);
  if (k < 255) {
    const std::uint32_t wd = (255 - w.As) * w.Da;
    auto resolve = [&](std::uint32_t rc, std::uint32_t dc, std::uint32_t sc) {
      const std::uint32_t over = (w.S * sc + wd * dc) / w.U;
      return Div255(k * rc + (255 - k) * over);
    };
    r = (resolve(PixelR(r), PixelR(d), PixelR(s)) << 16) | (resolve(PixelG(r), PixelG(d), PixelG(s)) << 8) |
        resolve(PixelB(r), PixelB(d), PixelB(s));
  }
  d = (Div255(w.U) << 24) | (r & 0x00FFFFFFu);
}

/// Over-composite of straight-alpha colours.
constexpr void BlendNormalAlpha32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  const TBlendWeights w = BlendAlphaWeights(d, s, o);
  if (w.U == 0) return;
  const std::uint32_t wd = (255 - w.As) * w.Da;
  d = (Div255(w.U) << 24) | blend_detail::MapRgb(d, s, [&](std::uint32_t dc, std::uint32_t sc) {
        return dc == sc ? dc : (wd * dc + w.S * sc) / w.U;
      });
}

namespace blend_detail {

template <std::uint32_t (*Channel)(std::uint32_t, std::uint32_t)>
constexpr void UnionOperator(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  const TBlendWeights w = BlendAlphaWeights(d, s, o);
  if (w.U == 0) return;
  std::uint32_t r = MapRgb(d, s, Channel);
  if (w.As < 255) r = BlendMixAlpha32(r, d, w.As);
  BlendResolveAlpha32(w, r, d, s);
}

}  // namespace blend_detail

constexpr void BlendMultiplyAlpha32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  blend_detail::UnionOperator<MultiplyChannel>(d, s, o);
}
constexpr void BlendOverlayAlpha32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  blend_detail::UnionOperator<OverlayChannel>(d, s, o);
}
constexpr void BlendScreenAlpha32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  blend_detail::UnionOperator<ScreenChannel>(d, s, o);
}
constexpr void BlendLightenAlpha32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  blend_detail::UnionOperator<LightenChannel>(d, s, o);
}
constexpr void BlendDarkenAlpha32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  blend_detail::UnionOperator<DarkenChannel>(d, s, o);
}
constexpr void BlendDifferenceAlpha32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  blend_detail::UnionOperator<DifferenceChannel>(d, s, o);
}
constexpr void BlendDodgeAlpha32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  blend_detail::UnionOperator<DodgeChannel>(d, s, o);
}
constexpr void BlendBurnAlpha32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  blend_detail::UnionOperator<BurnChannel>(d, s, o);
}

constexpr void BlendAddAlpha32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  const TBlendWeights w = BlendAlphaWeights(d, s, o);
  if (w.U == 0) return;
  const std::uint32_t as = w.As;
  const std::uint32_t r = blend_detail::MapRgb(d, s, [as](std::uint32_t dc, std::uint32_t sc) {
    return std::min<std::uint32_t>(255, dc + Div255(sc * as));
  });
  BlendResolveAlpha32(w, r, d, s);
}

/// Inverts an opaque destination by the darkness of the source; a transparent one receives the source.
constexpr void BlendInverseAlpha32(std::uint32_t& d, std::uint32_t s, std::uint32_t o) {
  const std::uint32_t S = PixelA(s) * o;
  const std::uint32_t D = 255 * PixelA(d);
  const std::uint32_t U = D + S - (S / 255) * (D / 255);
  if (U == 0) return;
  const std::uint32_t W = (D / 255) * ((65025 - S) / 255);
  const std::uint32_t A = U / 255;
  const std::uint32_t F = A * PixelA(d) / 255;
  auto channel = [&](std::uint32_t dc, std::uint32_t sc) {
    const std::uint32_t over = (dc * W + sc * S) / U;
    const std::uint32_t k = (S / 255) * (255 - sc) / 255;
    const std::uint32_t inv = InverseChannel(dc, k);
    return (inv * F + (255 - F) * over) / 255;
  };
  d = (A << 24) | blend_detail::MapRgb(d, s, channel);
}

// ---- 8-bit ----

constexpr void BlendNormal8(std::uint8_t& d, std::uint32_t s, std::uint32_t alpha) {
  if (alpha == 0) return;
  if (alpha == 255) {
    d = static_cast<std::uint8_t>(s);
    return;
  }
  d = static_cast<std::uint8_t>((s * alpha + (255 - alpha) * d) / 255);
}

constexpr void BlendAdd8(std::uint8_t& d, std::uint32_t s, std::uint32_t alpha) {
  d = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, d + alpha * s / 255));
}

constexpr void BlendSubtract8(std::uint8_t& d, std::uint32_t s, std::uint32_t alpha) {
  const std::uint32_t v = alpha * s / 255;
  d = static_cast<std::uint8_t>(d > v ? d - v : 0);
}

// ---- 2x2 reductions of the mipmaps ----

/// Alpha-weighted mean of a 2x2 block (`pitch` in pixels); transparent colour never bleeds in.
constexpr std::uint32_t Average2x2Alpha32(const std::uint32_t* p, std::int64_t pitch) {
  const std::uint32_t q[4] = {p[0], p[1], p[pitch], p[pitch + 1]};
  const std::uint32_t sum = PixelA(q[0]) + PixelA(q[1]) + PixelA(q[2]) + PixelA(q[3]);
  if (sum == 0) return 0;
  std::uint32_t r = 0, g = 0, b = 0;
  for (std::uint32_t v : q) {
    const std::uint32_t a = PixelA(v);
    r += PixelR(v) * a;
    g += PixelG(v) * a;
    b += PixelB(v) * a;
  }
  return MakePixel(sum >> 2, r / sum, g / sum, b / sum);
}

constexpr std::uint8_t Average2x2_8(const std::uint8_t* p, std::int64_t pitch) {
  return static_cast<std::uint8_t>((p[0] + p[1] + p[pitch] + p[pitch + 1]) >> 2);
}

}  // namespace zenk
