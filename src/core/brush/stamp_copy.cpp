/*
 * Copies pixels from a shifted place through a round dab. On 8-bit and 1-bit layers StampCopy runs
 * CopyStampDab with the layer as both source and target, so the result is there at once. On 32-bit
 * layers it only draws coverage, and MergeCopy32 later paints the backup plane's shifted pixels
 * through it. The coverage plane lies offsetX_, offsetY_ away from the layer, and both steps have
 * to apply that shift alike.
 */
#include <algorithm>
#include <cmath>

#include "core/brush/dab_coverage.h"
#include "core/brush/manga_brush.h"
#include "core/raster/dab/dab.h"
#include "core/raster/screen/noise.h"

namespace zenk {

namespace {

constexpr double kCopySpacing = 0.15;
constexpr std::int32_t kCopySamples = 4;

// Brings v into 0 to size - 1 for negative values too, since the C++ remainder takes the sign of
// v: -3 with size 10 gives -3, then 7. The size must be positive, which both callers check first.
std::int64_t WrapCoordinate(std::int64_t v, std::int32_t size) {
  const std::int64_t m = v % size;
  return m < 0 ? m + size : m;
}

// The coverage of pixel (i, j) of a copy-stamp dab, 0 to skip it; `base` is the value the plot is
// weighted by once more. Geometry in 1/32 px, 64-bit throughout: a dab of radius 2000 squares past
// 32 bits.
struct CopyDabGeometry {
  double x, y, r;
  std::int64_t cx32, cy32, r2;
  bool small;
  std::int32_t tableScale;
  const std::int32_t* profile;

  // The corner count picks the path: 0 skips the pixel, 4 takes the strength as it is, and
  // anything else weighs it by the rim coverage.
  std::int32_t Coverage(std::int32_t i, std::int32_t j, const TDabParam8& param, std::int32_t& base) const {
    std::int32_t corners = 1;
    // A dab of radius 3 or less skips the corner test and keeps a count of 1, so its pixels go
    // through DabRimCoverage.
    if (!small) {
      corners = DabCornersInside(32 * std::int64_t{i} - cx32, 32 * std::int64_t{j} - cy32, 32, r2);
      if (corners == 0) return 0;
    }
    std::int32_t v = param.opacity;
    if (profile != nullptr) {
      v = DabProfileStrength(profile, tableScale, cx32, cy32, r2, 32, i, j);
      if (v == 0) return 0;
      // The profile already carries the falloff to the rim, so a larger dab counts as fully inside
      // and is not weighed by the rim again.
      corners = small ? 1 : 4;
    }
    // Noise makes the strength all or nothing: below the pixel's threshold it is dropped,
    // otherwise it becomes 255.
    if (param.noise) {
      if (v < GetNoise(i, j)) return 0;
      v = 255;
    }
    // Stored before the rim weight. With v = 200 and a rim coverage of 128 the method returns 100
    // while base stays 200, and the plot then gets 100 * 200 / 255 = 78.
    base = v;
    if (corners == 4) return v;
    return DabRimCoverage(i, j, x, y, r, param) * v / 255;
  }
};

template <class Plane, class Wrap>
bool CopyStampDab(Plane& dest, const Plane& source, const CImageTile8* mask, std::int32_t maskDx,
                  std::int32_t maskDy, double x, double y, double r, const TDabParam8& param,
                  std::int32_t srcDx, std::int32_t srcDy, Wrap wrap) {
  // Written as a negation so that a NaN radius is turned away as well.
  if (!(r > 0 && r <= 2000)) return false;
  // The two extra pixels make up for truncating the corner: x = 10.7 and r = 3.2 give columns 7 to
  // 14, and the dab ends at 13.9.
  NRECT box(static_cast<std::int32_t>(std::trunc(x - r)), static_cast<std::int32_t>(std::trunc(y - r)),
            static_cast<std::int32_t>(std::trunc(2 * r + 2)),
            static_cast<std::int32_t>(std::trunc(2 * r + 2)));
  NRECT clipped;
  NRECT::Intersect(clipped, box, NRECT(0, 0, dest.GetWidth(), dest.GetHeight()));
  if (clipped.IsEmpty()) return false;
  // Must outlive geometry, which keeps only the raw pointer. It stays null without a profile, and
  // Coverage tests for that.
  std::unique_ptr<std::int32_t[]> table;
  if (param.profile) table = MakeDabProfile(r, param.opacity, param.hardness);
  const auto r32 = static_cast<std::int64_t>(std::trunc(32 * r));
  const CopyDabGeometry geometry{x,
                                 y,
                                 r,
                                 static_cast<std::int64_t>(std::trunc(32 * x)),
                                 static_cast<std::int64_t>(std::trunc(32 * y)),
                                 r32 * r32,
                                 r <= 3,
                                 static_cast<std::int32_t>(std::trunc(4 * r)),
                                 table.get()};
  // Rows run downwards and pixels to the right. As source and dest can be one plane, an offset up
  // or to the left may read pixels this same dab has already written, so the scan order shows in
  // the result.
  for (std::int32_t j = clipped.y; j < clipped.y + clipped.h; ++j) {
    for (std::int32_t i = clipped.x; i < clipped.x + clipped.w; ++i) {
      std::int32_t base = 0;
      std::int32_t coverage = geometry.Coverage(i, j, param, base);
      if (coverage == 0) continue;
      if (mask != nullptr) coverage = coverage * mask->GetPixel(i + maskDx, j + maskDy) / 255;
      if (coverage == 0) continue;
      // The base value weighs the plot a second time, as the stamp always has.
      dest.PlotLinePixel(i, j, wrap(source, std::int64_t{i} + srcDx, std::int64_t{j} + srcDy),
                         coverage * base / 255);
    }
  }
  return true;
}

}  // namespace

// An empty plane gives 0, which also keeps a zero size away from the remainder in WrapCoordinate.
std::uint8_t WrapPixel8(const CImageTile8& plane, std::int64_t x, std::int64_t y) {
  if (plane.GetWidth() <= 0 || plane.GetHeight() <= 0) return 0;
  return plane.GetPixel(static_cast<std::int32_t>(WrapCoordinate(x, plane.GetWidth())),
                        static_cast<std::int32_t>(WrapCoordinate(y, plane.GetHeight())));
}

std::uint8_t WrapPixel1(const CImageTile1& plane, std::int64_t x, std::int64_t y) {
  if (plane.GetWidth() <= 0 || plane.GetHeight() <= 0) return 0;
  return plane.GetPixel(static_cast<std::int32_t>(WrapCoordinate(x, plane.GetWidth())),
                        static_cast<std::int32_t>(WrapCoordinate(y, plane.GetHeight())));
}

bool CopyStampDab8(CImageTile8& dest, const CImageTile8& source, const CImageTile8* mask, std::int32_t maskDx,
                   std::int32_t maskDy, double x, double y, double r, const TDabParam8& param,
                   std::int32_t srcDx, std::int32_t srcDy) {
  return CopyStampDab(dest, source, mask, maskDx, maskDy, x, y, r, param, srcDx, srcDy, WrapPixel8);
}

bool CopyStampDab1(CImageTile1& dest, const CImageTile1& source, const CImageTile8* mask, std::int32_t maskDx,
                   std::int32_t maskDy, double x, double y, double r, const TDabParam8& param,
                   std::int32_t srcDx, std::int32_t srcDy) {
  return CopyStampDab(dest, source, mask, maskDx, maskDy, x, y, r, param, srcDx, srcDy, WrapPixel1);
}

// The copy stamp: on colour layers a coverage dab that the merge fills from the layer's copy, on grey
// and line-art layers the layer's own pixels copied through the dab at once.
void CMangaBrush::StampCopy(TBrushDab& dab, double d, bool& drawn) {
  if (type_ != static_cast<std::int32_t>(BrushEngineType::CopyStamp)) return;
  // The first dab of a stroke is laid whatever the distance; later ones wait until d reaches the
  // spacing.
  if (!firstDab_ && d < kCopySpacing) return;
  AddDabBox(dab);
  const TStrokeOptions& options = *dab.options;
  const CBrushInfo& info = *dab.stroke->GetBrushInfo();
  TDabParam8 param;
  param.value = 255;
  param.opacity = static_cast<std::uint8_t>(std::clamp(dab.opacity, 0, 255));
  param.antiAlias = options.antiAlias;
  param.noise = options.dither;
  param.profile = info.softEdge;
  // Coverage plane and selection mask share coordinates here, so the dab centre is shifted and the
  // mask is not. The branches below draw in layer coordinates and shift the mask lookup instead.
  if (depth_ == 32 && p32_.coveragePlane != nullptr) {
    param.sampling = {dab.sampling.n, dab.sampling.stepX, dab.sampling.stepY};
    DrawDabTile8(*p32_.coveragePlane, p32_.selectionMask, 0, 0, dab.x + offsetX_, dab.y + offsetY_,
                 dab.radius, param);
  } else if (depth_ == 8 && p8_.layerPlane != nullptr) {
    param.sampling.samples = kCopySamples;
    CopyStampDab8(*p8_.layerPlane, *p8_.layerPlane, p8_.selectionMask, offsetX_, offsetY_, dab.x, dab.y,
                  dab.radius, param, info.cloneOffsetX, info.cloneOffsetY);
  } else if (depth_ == 1 && p1_.layerPlane != nullptr) {
    param.sampling.samples = kCopySamples;
    CopyStampDab1(*p1_.layerPlane, *p1_.layerPlane, p1_.selectionMask, offsetX_, offsetY_, dab.x, dab.y,
                  dab.radius, param, info.cloneOffsetX, info.cloneOffsetY);
  }
  drawn = true;
}

void CMangaBrush::MergeCopy32(const CBrushInfo& info, const NRECT& box) {
  if (p32_.backupPlane == nullptr) return;
  // The coverage holds what the stroke has laid so far, so the box goes back to its earlier state
  // before the merge. Otherwise merging the same box twice would stack the paint.
  RestoreBox(box);
  NRECT clipped;
  NRECT::Intersect(clipped, box, NRECT(0, 0, p32_.layerPlane->GetWidth(), p32_.layerPlane->GetHeight()));
  for (std::int32_t y = clipped.y; y < clipped.y + clipped.h; ++y) {
    if (!p32_.coveragePlane->RowHasData(clipped.x + offsetX_, y + offsetY_, clipped.w)) continue;
    for (std::int32_t x = clipped.x; x < clipped.x + clipped.w; ++x) {
      const std::uint8_t c = p32_.coveragePlane->GetPixel(x + offsetX_, y + offsetY_);
      if (c == 0) continue;
      // Reads the backup and not the layer, so the copy does not pick up its own paint. Unlike on
      // grey layers, the shifted coordinates are passed on without wrapping.
      p32_.layerPlane->PlotOver(x, y,
                                p32_.backupPlane->GetPixel(x + info.cloneOffsetX, y + info.cloneOffsetY), c);
    }
  }
}

}  // namespace zenk
