#pragma once
// The parameter records of one dab: a filled circle with an anti-aliased rim, optionally shaped by the
// falloff profile and thresholded by the noise image. Plain values filled by the caller for each dab.
#include <cstdint>

namespace zenk {

/// The supersampling grid of rim pixels: sub-positions k / n for k = 0, step, 2 step ... below n on each
/// axis. Callers keep all three at least 1.
struct TDabSampling {
  std::int32_t samples = 5;
  std::int32_t stepX = 1;
  std::int32_t stepY = 1;
};

/// A dab into a colour target.
struct TDabParam {
  std::uint32_t color = 0;
  std::uint8_t opacity = 255;
  /// Off: a rim pixel is drawn fully from coverage 128/255 on and not at all below.
  bool antiAlias = true;
  TDabSampling sampling;
  /// True composites over the target and raises its alpha; false changes only the colour channels.
  bool over = true;
  bool profile = false;
  double hardness = 1.0;
  /// Every pixel fully on or off, decided by the noise image.
  bool noise = false;
};

/// A dab into an 8-bit or 1-bit target. On 1-bit planes bit 0 of the value draws (1) or erases (0).
struct TDabParam8 {
  std::uint8_t value = 0;
  std::uint8_t opacity = 255;
  /// 8-bit only: the pixel becomes the larger of itself and value x opacity / 255.
  bool keepMax = false;
  /// 8-bit only; 1-bit planes always threshold at 128.
  bool antiAlias = true;
  TDabSampling sampling;
  /// 8-bit only: accumulate as a union (d + s - d s) instead of mixing by the opacity.
  bool unionAccumulate = false;
  bool profile = false;
  double hardness = 1.0;
  bool noise = false;

  void Init() { *this = TDabParam8(); }
};

namespace CircleOption {
inline void SetColor(TDabParam& param, std::uint32_t color, std::uint8_t opacity) {
  param.color = color;
  param.opacity = opacity;
}
}  // namespace CircleOption

}  // namespace zenk
