#pragma once
// The textured-polygon rasteriser of the layer transforms and of the view's live transform previews,
// and the affine draw built on it. A polygon of up to four vertices (destination x, y; source u, v) is
// filled row by row at pixel centres, with the source position stepped in 16.16 fixed point and read by
// the parameters' filter (0 nearest, 1 bilinear, 2 bicubic; line art always takes the nearest bit,
// moved half a pixel up and left for filters 1 and 2).
//
// Tile-plane destinations: 32-bit takes the sample over the pixel at the parameters' opacity, 8-bit
// blends ink 255 with the sample as coverage, 1-bit sets the sampled bits. A 32-bit image destination
// (a view band) takes colour samples as they are, 8-bit samples as alpha of the parameters' colour and
// 1-bit samples as that colour, opaque or clear. Large draws into tile planes split into bands of whole
// tile rows on the workers; image destinations are drawn on the calling thread.
#include <cstdint>
#include <vector>

#include "core/raster/draw/tex_quad.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CImage32;

void RasterTexPolygon32(CImageTile32& destination, const CImageTile32& source, const TTexPolygon& polygon,
                        const TTexMapParam& param);
void RasterTexPolygon8(CImageTile8& destination, const CImageTile8& source, const TTexPolygon& polygon,
                       const TTexMapParam& param);
void RasterTexPolygon1(CImageTile1& destination, const CImageTile1& source, const TTexPolygon& polygon,
                       const TTexMapParam& param);
/// False for fewer than 3 vertices.
bool TexFillPolygon32(CImage32& destination, const CImageTile32& source, const TTexPolygon& polygon,
                      const TTexMapParam& param);
bool TexFillPolygon8(CImage32& destination, const CImageTile8& source, const TTexPolygon& polygon,
                     const TTexMapParam& param);
bool TexFillPolygon1(CImage32& destination, const CImageTile1& source, const TTexPolygon& polygon,
                     const TTexMapParam& param);

/// Many polygons in one pass (the cells of a perspective or mesh draw); cells that share an edge meet
/// without a gap or an overlap.
void RasterTexPolygons(CImageTile32& destination, const CImageTile32& source,
                       const std::vector<TTexPolygon>& polygons, const TTexMapParam& param);
void RasterTexPolygons(CImageTile8& destination, const CImageTile8& source,
                       const std::vector<TTexPolygon>& polygons, const TTexMapParam& param);
void RasterTexPolygons(CImageTile1& destination, const CImageTile1& source,
                       const std::vector<TTexPolygon>& polygons, const TTexMapParam& param);
void RasterTexPolygons(CImage32& destination, const CImageTile32& source,
                       const std::vector<TTexPolygon>& polygons, const TTexMapParam& param);
void RasterTexPolygons(CImage32& destination, const CImageTile8& source,
                       const std::vector<TTexPolygon>& polygons, const TTexMapParam& param);
void RasterTexPolygons(CImage32& destination, const CImageTile1& source,
                       const std::vector<TTexPolygon>& polygons, const TTexMapParam& param);

/// The quad of a w x h source rectangle at (sx, sy) scaled, turned by `angle` (radians, +x toward +y)
/// and centred on (cx, cy).
TTexPolygon AffineQuad(double cx, double cy, double angle, double scaleX, double scaleY, double sx, double sy,
                       double w, double h);

// The whole source, or its rectangle (sx, sy, w, h), scaled and turned about its centre, which lands on
// (cx, cy) of the destination.
void DrawAffine32(CImageTile32& destination, std::int32_t cx, std::int32_t cy, double angle, double scaleX,
                  double scaleY, const CImageTile32& source, const TTexMapParam& param);
void DrawAffine8(CImageTile8& destination, std::int32_t cx, std::int32_t cy, double angle, double scaleX,
                 double scaleY, const CImageTile8& source, const TTexMapParam& param);
void DrawAffine1(CImageTile1& destination, std::int32_t cx, std::int32_t cy, double angle, double scaleX,
                 double scaleY, const CImageTile1& source, const TTexMapParam& param);
void DrawAffineRect32(CImageTile32& destination, std::int32_t cx, std::int32_t cy, double angle,
                      double scaleX, double scaleY, const CImageTile32& source, std::int32_t sx,
                      std::int32_t sy, std::int32_t w, std::int32_t h, const TTexMapParam& param);
void DrawAffineRect8(CImageTile8& destination, std::int32_t cx, std::int32_t cy, double angle, double scaleX,
                     double scaleY, const CImageTile8& source, std::int32_t sx, std::int32_t sy,
                     std::int32_t w, std::int32_t h, const TTexMapParam& param);
void DrawAffineRect1(CImageTile1& destination, std::int32_t cx, std::int32_t cy, double angle, double scaleX,
                     double scaleY, const CImageTile1& source, std::int32_t sx, std::int32_t sy,
                     std::int32_t w, std::int32_t h, const TTexMapParam& param);
// The same into a view band; the centre is in the band's pixels.
void TexDrawAffine32(CImage32& destination, double cx, double cy, double angle, double scaleX, double scaleY,
                     const CImageTile32& source, const TTexMapParam& param);
void TexDrawAffine8(CImage32& destination, double cx, double cy, double angle, double scaleX, double scaleY,
                    const CImageTile8& source, const TTexMapParam& param);
void TexDrawAffine1(CImage32& destination, double cx, double cy, double angle, double scaleX, double scaleY,
                    const CImageTile1& source, const TTexMapParam& param);

}  // namespace zenk
