#pragma once
// The texture fill: a pattern plane painted into a layer plane, scaled, rotated and shifted, repeated
// or not, sampled to the nearest pixel or bilinearly, limited by the selection mask and converted to
// the destination's depth. Callers pass exactly one destination plane, the one of the layer's kind.
#include <cstdint>

#include "core/base/progress.h"
#include "core/raster/geom/rect.h"
#include "core/raster/tile/tile_plane.h"
#include "core/raster/transform/tile_samplers.h"

namespace zenk {

class CDither;

struct TTextureFillParam {
  /// Multiplies the coverage of every written pixel.
  std::int32_t opacity = 255;
  /// Degrees added to the hue of every sampled colour (colour patterns only).
  double hueShift = 0.0;
  /// Factor applied to the offset (a preview passes its mip level's factor).
  double scale = 1.0;
  std::int32_t maskOffsetX = 0;
  std::int32_t maskOffsetY = 0;
  /// The pattern position, in full-size pattern pixels, that lies at the destination's origin.
  std::int32_t offsetX = 0;
  std::int32_t offsetY = 0;
  double zoom = 1.0;
  double angle = 0.0;
  bool bilinear = false;
  bool wrap = true;
  /// Colour destination: keep its alpha.
  bool protectAlpha = false;
  /// Grey destination: value and coverage become 0 or 255 at 128.
  bool binarise = false;
  TProgressCallback progress;
};

/// The destination set: one of the three planes, the others null.
struct TTextureTarget {
  CImageTile32* plane32 = nullptr;
  CImageTile8* plane8 = nullptr;
  CImageTile1* plane1 = nullptr;
};

void FillTexture32(const TTextureTarget& target, const NRECT& rect, const CImageTile8* mask,
                   const CImageTile32& pattern, double nominalWidth, double nominalHeight,
                   const TTextureFillParam& param, const CDither& dither);
void FillTexture8(const TTextureTarget& target, const NRECT& rect, const CImageTile8* mask,
                  const CImageTile8& pattern, double nominalWidth, double nominalHeight,
                  const TTextureFillParam& param, const CDither& dither);
/// Bilinear sampling is switched off for a 1-bit destination.
void FillTexture1(const TTextureTarget& target, const NRECT& rect, const CImageTile8* mask,
                  const CImageTile1& pattern, double nominalWidth, double nominalHeight,
                  TTextureFillParam& param);

/// A copy of the pattern with the hue shift applied to every colour that has a hue; false (nothing
/// made) for a shift of 0 or a pattern of more than 65535 pixels.
bool MakeHueShiftedPattern(CImageTile32& out, const CImageTile32& pattern, const TTextureFillParam& param);
/// True when the shift must be applied per pixel because the pattern is too big to copy.
bool HasHueShiftedBigPattern(const CImageTile32& pattern, const TTextureFillParam& param);

}  // namespace zenk
