#include <algorithm>

#include "core/brush/manga_brush.h"
#include "core/raster/dab/dab.h"

namespace zenk {

namespace {

constexpr double kEdgeSpacing = 0.1;
constexpr double kAirSpacing = 0.15;
// The air brush's dabs are sampled 5 x 5 whatever the walk chose: their soft rim hides the grid.
constexpr std::int32_t kAirSamples = 5;

TDabSampling ToDabSampling(const TBrushSampling& s) {
  return {s.n, s.stepX, s.stepY};
}

}  // namespace

// Edge: an outer circle into the coverage plane and an inner one into the second plane, which the merge
// paints with the fore and back colours: a back-colour core under a fore-colour rim.
void CMangaBrush::StampEdge(TBrushDab& dab, double d, bool& drawn) {
  if (type_ != static_cast<std::int32_t>(BrushEngineType::Edge)) return;
  if (!firstDab_ && d < kEdgeSpacing) return;
  AddDabBox(dab);
  const TStrokeOptions& options = *dab.options;
  const double rim = std::clamp(dab.stroke->GetBrushInfo()->property.values[0], 0, 100) * 0.01;
  TDabParam8 param;
  param.value = 255;
  param.opacity = static_cast<std::uint8_t>(std::clamp(dab.opacity, 0, 255));
  param.keepMax = true;
  param.antiAlias = options.antiAlias;
  param.noise = options.dither;
  param.sampling = ToDabSampling(dab.sampling);
  CImageTile8* outer = depth_ == 32  ? p32_.coveragePlane
                       : depth_ == 8 ? p8_.coveragePlane
                                     : p1_.coveragePlane;
  CImageTile8* inner = depth_ == 32 ? p32_.innerPlane : depth_ == 8 ? p8_.innerPlane : p1_.innerPlane;
  const CImageTile8* mask = depth_ == 32  ? p32_.selectionMask
                            : depth_ == 8 ? p8_.selectionMask
                                          : p1_.selectionMask;
  const double x = dab.x + offsetX_;
  const double y = dab.y + offsetY_;
  if (outer != nullptr) DrawDab8(*outer, mask, 0, 0, x, y, dab.radius, param);
  if (inner != nullptr) DrawDab8(*inner, mask, 0, 0, x, y, dab.radius * (1 - rim), param);
  drawn = true;
}

// Air: a soft dab; colour into the colour plane (32), a union of coverage (8), a dithered dab straight
// into the layer (1).
void CMangaBrush::StampAir(TBrushDab& dab, double d, bool& drawn) {
  if (type_ != static_cast<std::int32_t>(BrushEngineType::Air)) return;
  if (!firstDab_ && d < kAirSpacing) return;
  AddDabBox(dab);
  const TStrokeOptions& options = *dab.options;
  const auto opacity = static_cast<std::uint8_t>(std::clamp(dab.opacity, 0, 255));
  const double x = dab.x + offsetX_;
  const double y = dab.y + offsetY_;
  if (depth_ == 32 && p32_.colorPlane != nullptr) {
    TDabParam param;
    param.color = options.foreColor;
    param.opacity = opacity;
    param.sampling.samples = kAirSamples;
    param.antiAlias = options.antiAlias;
    param.noise = options.dither;
    param.profile = true;
    param.hardness = 1.0;
    DrawDab32(*p32_.colorPlane, p32_.selectionMask, 0, 0, x, y, dab.radius, param);
  } else if (depth_ == 8 && p8_.coveragePlane != nullptr) {
    TDabParam8 param;
    param.value = 255;
    param.opacity = opacity;
    param.sampling.samples = kAirSamples;
    param.antiAlias = options.antiAlias;
    param.noise = options.dither;
    param.profile = true;
    param.unionAccumulate = true;
    DrawDab8(*p8_.coveragePlane, p8_.selectionMask, 0, 0, x, y, dab.radius, param);
  } else if (depth_ == 1 && p1_.layerPlane != nullptr) {
    TDabParam8 param;
    param.value = (!eraseMode_ && IsDarkColor(options.foreColor)) ? 1 : 0;
    param.opacity = opacity;
    param.sampling.samples = kAirSamples;
    param.profile = true;
    param.noise = true;
    DrawDab1(*p1_.layerPlane, p1_.selectionMask, offsetX_, offsetY_, dab.x, dab.y, dab.radius, param);
  }
  drawn = true;
}

}  // namespace zenk
