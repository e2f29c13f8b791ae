#pragma once
// The records of the concentrated, flow and burst lines: what every line renderer reads, and each
// filter's own fields after it.
#include <cstdint>
#include <utility>

#include "core/base/progress.h"
#include "core/raster/geom/rect.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

struct TLineFilterParam {
  /// Document rectangle used to skip lines that cannot be seen; empty = draw every line.
  NRECT clip;
  /// Plain anti-aliased lines instead of filled polygons, for quick previews.
  bool fast = false;
  // Exactly one target plane is set, by the entry function, with its ink.
  CImageTile32* plane32 = nullptr;
  CImageTile8* plane8 = nullptr;
  CImageTile1* plane1 = nullptr;
  std::uint32_t colour = 0;
  std::uint8_t value = 0;
  std::uint8_t bit = 0;
  /// Selection mask; its painted bounds replace the extent rectangle.
  const CImageTile8* mask = nullptr;
  /// Layer offset, subtracted from every document coordinate.
  std::int32_t offsetX = 0;
  std::int32_t offsetY = 0;
  /// Receives (line index, line count).
  TProgressCallback progress = nullptr;
  bool antialias = true;
  /// Fraction of the radius that a line covers.
  double length = 0.5;
  /// Half-width of a line's base in document pixels.
  double width = 10.0;
  /// Lines per `width` pixels of the circumference.
  double density = 0.5;
  double lengthJitter = 0.1;
  double spacingJitter = 0.2;
  double widthJitter = 0.0;
  /// Waves around the ring; 0 = none.
  std::int32_t waveCount = 0;
  /// Fraction of the radius.
  double waveAmplitude = 0.1;
  /// Fraction of a full turn.
  double wavePhase = 0.0;

  void SetMask(const CImageTile8* selection, std::int32_t layerOffsetX, std::int32_t layerOffsetY) {
    mask = selection;
    offsetX = layerOffsetX;
    offsetY = layerOffsetY;
  }
  void SetClipRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) { clip.Set(x, y, w, h); }
  void SetFast(bool on) { fast = on; }
  void SetProgress(TProgressCallback callback) { progress = std::move(callback); }
  double GetLineWidth(double scale) const { return scale * width; }
};

/// Concentrated lines: aspect -1..1 squeezes the ring horizontally (< 0) or vertically (> 0).
struct TConcentParam : TLineFilterParam {
  double aspect = 0.0;
};

/// Flow lines: one band of parallel lines in the direction `angle` (radians, clockwise on screen).
struct TRyusenParam : TLineFilterParam {
  bool taper = true;
  double angle = 0.0;
};

/// Burst lines on the ellipse inscribed in the extent.
struct TUniParam : TLineFilterParam {
  bool outsideTaper = true;
  bool insideTaper = true;
  /// Where the widest point lies between the outer (0) and the inner (1) end when both ends taper.
  double taperCentre = 0.5;
  double offsetJitter = 0.0;
};

}  // namespace zenk
