#pragma once
// Scaling and free rotation of whole tile planes, one routine per depth: the layer's scale and rotate
// commands and the selection's scaling use them.
#include <cstdint>

#include "core/base/progress.h"
#include "core/raster/geom/rect.h"
#include "core/raster/geom/vector2.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

// The whole of `source` maps onto the whole of `destination`; only the destination pixels that the
// source rectangle `bounds` (normally its tile bounds) covers are computed. Quality 0 nearest, 1 area
// average, 3 six samples; line art always takes the nearest bit.
void ScalePlane32(CImageTile32& destination, const CImageTile32& source, const NRECT& bounds,
                  std::int32_t quality, const TProgressCallback& progress);
void ScalePlane8(CImageTile8& destination, const CImageTile8& source, const NRECT& bounds,
                 std::int32_t quality, const TProgressCallback& progress);
void ScalePlane1(CImageTile1& destination, const CImageTile1& source, const NRECT& bounds,
                 const TProgressCallback& progress);

// Fills the destination rectangle with the source turned by `angle` (radians) and scaled by `scale`
// (each axis also by `axes`) about the source point `centre`, which lands on the destination's centre.
// Zero samples write nothing; a zero scale draws nothing.
void RotatePlane32(CImageTile32& destination, const CImageTile32& source, double angle, double scale,
                   bool interpolate, const CVector2<double>& axes, std::int32_t centreX, std::int32_t centreY,
                   const NRECT& rect, const TProgressCallback& progress);
void RotatePlane8(CImageTile8& destination, const CImageTile8& source, double angle, double scale,
                  bool interpolate, const CVector2<double>& axes, std::int32_t centreX, std::int32_t centreY,
                  const NRECT& rect, const TProgressCallback& progress);
void RotatePlane1(CImageTile1& destination, const CImageTile1& source, double angle, double scale,
                  bool interpolate, const CVector2<double>& axes, std::int32_t centreX, std::int32_t centreY,
                  const NRECT& rect, const TProgressCallback& progress);

}  // namespace zenk
