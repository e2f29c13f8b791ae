#pragma once
// Anti-aliased dabs: one filled circle of a brush stroke into a tile plane or a colour image, with a
// supersampled rim, an optional falloff profile and an optional noise threshold. Dabs of radius 100 px
// or more on tile planes are drawn on the fork-join workers, after every tile under them exists.
// Nothing here marks anything changed: dirty areas, mipmaps and undo are the caller's business.
#include <cstdint>
#include <memory>
#include <type_traits>

#include "core/raster/dab/dab_param.h"
#include "core/raster/geom/rect.h"
#include "core/raster/pixel/pixel_format.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CImage32;

/// The falloff at normalised distance x; a higher hardness flattens the top and steepens the rim.
double DabProfileValue(double x, double hardness);
/// trunc((radius + 5) * 4) entries 0..255; entry i belongs to the squared normalised distance
/// i / trunc(4 radius). The caller owns the table.
std::unique_ptr<std::int32_t[]> MakeDabProfile(double radius, int opacity, double hardness);
/// The number of entries `MakeDabProfile` makes for `radius`.
std::int32_t DabProfileSize(double radius);

/// The row state of the tile-plane rasteriser, one per thread. Geometry is integer, in 1/8 px.
template <class Tag>
struct CFillLineInfo {
  using Param = std::conditional_t<std::is_same_v<Tag, TBpp32>, TDabParam, TDabParam8>;
  using Ink = std::conditional_t<std::is_same_v<Tag, TBpp32>, std::uint32_t, std::uint8_t>;

  std::int32_t centreX = 0;
  std::int32_t centreY = 0;
  std::int32_t rowXOffset = 0;
  std::int32_t rowYOffset = 0;
  std::int32_t maskX = 0;
  std::int32_t maskY = 0;
  std::int64_t sqRadius = 0;
  std::int64_t sqInner = 0;
  std::int32_t samples = 0;
  std::int32_t stepX = 0;
  std::int32_t stepY = 0;
  std::int64_t sampleRadius = 0;
  std::int64_t sqSampleRadius = 0;
  std::int64_t sampleCentreX = 0;
  std::int64_t sampleCentreY = 0;
  bool max = false;
  std::int32_t maxValue = 0;
  bool small = false;
  Ink ink = 0;
  std::unique_ptr<std::int32_t[]> profile;
  std::int32_t tableScale = 0;
  const Param* param = nullptr;
  const NRECT* rect = nullptr;

  void Init(const Param& p, const NRECT& clipped, double cx, double cy, double radius);
  void SetRow(std::int32_t y, std::int32_t maskDx, std::int32_t maskDy);
};

// One row of the clipped dab rectangle; creates the tiles it reaches.
void DrawDabRow32(CImageTile32& plane, const CImageTile8* mask, const CFillLineInfo<TBpp32>& info,
                  std::int32_t y);
void DrawDabRow8(CImageTile8& plane, const CImageTile8* mask, const CFillLineInfo<TBpp8>& info,
                 std::int32_t y);
void DrawDabRow1(CImageTile1& plane, const CImageTile8* mask, const CFillLineInfo<TBpp1>& info,
                 std::int32_t y);

/// False when the radius lies outside (0, 2000] or the dab misses the plane. The mask pixel of target
/// pixel (x, y) is (x + maskDx, y + maskDy); a missing mask tile hides the pixel.
bool DrawDab32(CImageTile32& plane, const CImageTile8* mask, std::int32_t maskDx, std::int32_t maskDy,
               double cx, double cy, double radius, const TDabParam& param);
bool DrawDab8(CImageTile8& plane, const CImageTile8* mask, std::int32_t maskDx, std::int32_t maskDy,
              double cx, double cy, double radius, const TDabParam8& param);
bool DrawDab1(CImageTile1& plane, const CImageTile8* mask, std::int32_t maskDx, std::int32_t maskDy,
              double cx, double cy, double radius, const TDabParam8& param);

// The drivers behind the three entries, callable directly.
bool DrawDabTile32(CImageTile32& plane, const CImageTile8* mask, std::int32_t maskDx, std::int32_t maskDy,
                   double cx, double cy, double radius, const TDabParam& param);
bool DrawDabTile8(CImageTile8& plane, const CImageTile8* mask, std::int32_t maskDx, std::int32_t maskDy,
                  double cx, double cy, double radius, const TDabParam8& param);
bool DrawDabTile1(CImageTile1& plane, const CImageTile8* mask, std::int32_t maskDx, std::int32_t maskDy,
                  double cx, double cy, double radius, const TDabParam8& param);
bool DrawDabTile32Threaded(CImageTile32& plane, const CImageTile8* mask, std::int32_t maskDx,
                           std::int32_t maskDy, double cx, double cy, double radius, const TDabParam& param);
bool DrawDabTile8Threaded(CImageTile8& plane, const CImageTile8* mask, std::int32_t maskDx,
                          std::int32_t maskDy, double cx, double cy, double radius, const TDabParam8& param);
bool DrawDabTile1Threaded(CImageTile1& plane, const CImageTile8* mask, std::int32_t maskDx,
                          std::int32_t maskDy, double cx, double cy, double radius, const TDabParam8& param);

/// A dab into a plain image (no mask), geometry in 1/32 px.
bool DrawCircleDab32(CImage32& image, double cx, double cy, double radius, const TDabParam& param);

/// The dab rectangle: false for a radius outside (0, 2000] or when nothing is left after clipping.
bool DabRect(std::int32_t width, std::int32_t height, double cx, double cy, double radius, NRECT& rect);

}  // namespace zenk
