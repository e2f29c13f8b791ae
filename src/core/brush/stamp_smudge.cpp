/*
 * Implements the blur and finger brushes. A blur dab only adds to the coverage plane, and the
 * merge then mixes a blurred copy of the backup into the layer by that coverage. A finger dab has
 * no merge step: it copies the area round the previous dab and writes those pixels, displaced,
 * straight into the layer. Neither brush paints at 1 bit. The finger code shares one templated
 * loop between the depths, with the per-pixel strength computed apart from the mixing.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/base/saturate.h"
#include "core/brush/dab_coverage.h"
#include "core/brush/manga_brush.h"
#include "core/filters/gauss.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/dab/dab.h"
#include "core/raster/screen/noise.h"
#include "core/raster/tile/tile_blit.h"

namespace zenk {

namespace {

constexpr double kBlurSpacing = 0.2;
// Much finer than the blur step, since each finger dab picks up what the one before it left
// behind.
constexpr double kFingerSpacing = 0.05;
constexpr std::int32_t kSoftSamples = 3;
// A full-strength finger still leaves a trace of what it passes over.
constexpr std::int32_t kFingerOpacityMax = 250;

// A box copied between planes of one size.
void CopyTile32Rect(CImageTile32& dest, const NRECT& box, const CImageTile32& source) {
  BlitTile32Rect(TBltOp32(), dest, box.x, box.y, source, box.x, box.y, box.w, box.h);
}

void CopyTile8Rect(CImageTile8& dest, const NRECT& box, const CImageTile8& source) {
  dest.BltPlaneRect(TBltOp8(), box.x, box.y, source, box.x, box.y, box.w, box.h);
}

// Adds m pixels on every side: a 1 by 1 box at (10, 10) grown by 5 starts at (5, 5) and is 11 by
// 11.
NRECT Grown(const NRECT& r, std::int32_t m) {
  return NRECT(r.x - m, r.y - m, r.w + 2 * m, r.h + 2 * m);
}

// The geometry of a finger dab in 1/8 px: the strength of pixel (i, j), 0 to skip it. 64-bit, so that
// radii up to the rasterisers' 2000 square safely.
struct SmudgeGeometry {
  // Centre and radius in pixels, as the rim coverage wants them; the integers below hold the same
  // geometry in eighths.
  double x, y, r;
  // r2 and inner2 are squared. inner2 belongs to a circle 2 px inside the rim, where a pixel is
  // taken as wholly covered without testing its corners.
  std::int64_t r2, cx8, cy8, inner2;
  bool small;
  std::int32_t tableScale;
  // Borrowed from the table that Smudge owns; null for a dab without falloff.
  const std::int32_t* profile;

  // A negative maskValue means there is no selection, while 0 means the pixel is outside it.
  template <class Param>
  std::int32_t Strength(std::int32_t i, std::int32_t j, const Param& param, std::int32_t maskValue) const {
    const std::int64_t ex = 8 * std::int64_t{i} - cx8;
    const std::int64_t ey = 8 * std::int64_t{j} - cy8;
    std::int32_t corners = 1;
    // Corners is 4 inside, 0 outside and between them on the rim. Small dabs keep the initial 1,
    // so each of their pixels goes through the rim coverage.
    if (profile == nullptr && !small) {
      corners = ex * ex + ey * ey < inner2 ? 4 : DabCornersInside(ex, ey, 8, r2);
      if (corners == 0) return 0;
    }
    std::int32_t v = param.opacity;
    // The table was built with the opacity, so its value replaces v and is not multiplied by it.
    // Larger profiled dabs already fade out and skip the rim step by claiming 4 corners.
    if (profile != nullptr) {
      v = DabProfileStrength(profile, tableScale, cx8, cy8, r2, 8, i, j);
      if (v == 0) return 0;
      corners = small ? 1 : 4;
    }
    if (maskValue >= 0) {
      if (maskValue == 0) return 0;
      // The + 1 keeps full strength intact: 255 under a mask of 255 stays 255, and 250 under 128
      // becomes 125.
      v = (v + 1) * maskValue >> 8;
    }
    if (corners != 4) v = v * DabRimCoverage(i, j, x, y, r, param) / 255;
    return v;
  }
};

// Calls write(i, j, s, v) for each pixel with some strength, s being the snapshot pixel displaced
// by the drag and v the strength. The snapshot must be separate from the layer, or pixels already
// smudged in this pass would be picked up again. The result is false if the radius is out of range
// or nothing overlaps.
template <class Plane, class Param, class Write>
bool Smudge(Plane& layer, const CImageTile8* mask, const Plane& snapshot, std::int32_t sx, std::int32_t sy,
            std::int32_t maskDx, std::int32_t maskDy, double x, double y, double r, const Param& param,
            Write write) {
  if (!(r > 0 && r <= 2000)) return false;
  NRECT box(SaturateCast<std::int32_t>(std::trunc(x - r)), SaturateCast<std::int32_t>(std::trunc(y - r)),
            SaturateCast<std::int32_t>(std::trunc(2 * r + 2)),
            SaturateCast<std::int32_t>(std::trunc(2 * r + 2)));
  NRECT clipped;
  NRECT::Intersect(clipped, box, NRECT(0, 0, layer.GetWidth(), layer.GetHeight()));
  if (clipped.IsEmpty() || snapshot.GetWidth() <= 0 || snapshot.GetHeight() <= 0) return false;
  // Has to outlive geometry, which keeps just the raw pointer.
  std::unique_ptr<std::int32_t[]> table;
  if (param.profile) table = MakeDabProfile(r, param.opacity, param.hardness);
  const auto r8 = static_cast<std::int64_t>(std::trunc(8 * r));
  const std::int64_t inner = r > 2 ? static_cast<std::int64_t>(std::trunc(8 * (r - 2))) : 0;
  const SmudgeGeometry geometry{x,
                                y,
                                r,
                                r8 * r8,
                                static_cast<std::int64_t>(std::trunc(8 * x)),
                                static_cast<std::int64_t>(std::trunc(8 * y)),
                                inner * inner,
                                r <= 3,
                                static_cast<std::int32_t>(std::trunc(4 * r)),
                                table.get()};
  // Whole-pixel shift from this dab back to the source: sx = 40 and x = 43.7 give -3, so pixel 50
  // reads pixel 47.
  const std::int32_t dx = sx - static_cast<std::int32_t>(std::trunc(x));
  const std::int32_t dy = sy - static_cast<std::int32_t>(std::trunc(y));
  for (std::int32_t j = clipped.y; j < clipped.y + clipped.h; ++j) {
    if (mask != nullptr && !mask->RowHasData(clipped.x + maskDx, j + maskDy, clipped.w)) continue;
    for (std::int32_t i = clipped.x; i < clipped.x + clipped.w; ++i) {
      // Uses -1 for no mask, because 0 already means fully blocked.
      const std::int32_t m = mask != nullptr ? mask->GetPixel(i + maskDx, j + maskDy) : -1;
      const std::int32_t v = geometry.Strength(i, j, param, m);
      if (v <= 0) continue;
      // A source beyond the plane repeats the edge pixel, so dragging inwards from the border does
      // not pull in emptiness.
      const auto s = snapshot.GetPixel(std::clamp(i + dx, 0, snapshot.GetWidth() - 1),
                                       std::clamp(j + dy, 0, snapshot.GetHeight() - 1));
      write(i, j, s, v);
    }
  }
  return true;
}

}  // namespace

// Mixes colours weighted by alpha, so that clear pixels do not tint the result. With keepAlpha
// only the colour moves and the layer's alpha stays.
bool SmudgeDab32(CImageTile32& layer, const CImageTile8* mask, const CImageTile32& snapshot, std::int32_t sx,
                 std::int32_t sy, std::int32_t maskDx, std::int32_t maskDy, double x, double y, double r,
                 const TDabParam& param, bool keepAlpha) {
  return Smudge(
      layer, mask, snapshot, sx, sy, maskDx, maskDy, x, y, r, param,
      [&](std::int32_t i, std::int32_t j, std::uint32_t s, std::int32_t v) {
        std::uint32_t* p = layer.PixelPtrCreate(i, j);
        if (p == nullptr) return;
        const std::uint32_t d = *p;
        if (keepAlpha) {
          std::uint32_t out = d;
          // The blend may change alpha as well, so the old alpha is put back afterwards.
          BlendNormal32(out, s, static_cast<std::uint32_t>(v));
          *p = (out & 0x00FFFFFFu) | (d & 0xFF000000u);
          return;
        }
        const std::uint32_t as = PixelA(s);
        const std::uint32_t ad = PixelA(d);
        const std::uint32_t ws = as * static_cast<std::uint32_t>(v);
        const std::uint32_t big = 255 * ad;
        // Adding 1 and then the high byte is an exact division by 255, rounded down; sa is thus
        // the source alpha scaled by v, and da equals ad.
        const std::uint32_t sa = (ws + 1 + ((ws + 1) >> 8)) >> 8;
        const std::uint32_t da = (big + 1 + ((big + 1) >> 8)) >> 8;
        const std::uint32_t wd = (255 - sa) * da;
        // This equals ws + wd, the sum of both weights. Opaque pixels with v = 128 give ws =
        // 32640, wd = 32385 and total = 65025, so channels 100 and 200 mix to 150. Over a clear
        // destination wd is 0 and the source colour is taken whole.
        const std::int64_t total = std::int64_t{ws} + big - std::int64_t{sa} * da;
        // Zero only when both pixels contribute nothing; leaving here also avoids dividing by
        // zero.
        if (total <= 0) return;
        auto channel = [&](std::uint32_t dc, std::uint32_t sc) -> std::uint32_t {
          if (dc == sc) return dc;
          return static_cast<std::uint32_t>((std::int64_t{dc} * wd + std::int64_t{sc} * ws) / total);
        };
        // Alpha is a plain mix, so dragging in a clear area erases: as = 0, ad = 200 and v = 250
        // leave 3.
        const std::uint32_t t = (255 - static_cast<std::uint32_t>(v)) * ad + as * v + 1;
        *p = MakePixel(std::min<std::uint32_t>((t + (t >> 8)) >> 8, 255), channel(PixelR(d), PixelR(s)),
                       channel(PixelG(d), PixelG(s)), channel(PixelB(d), PixelB(s)));
      });
}

// The 8-bit counterpart has a single value per pixel and needs no alpha weighting.
bool SmudgeDab8(CImageTile8& layer, const CImageTile8* mask, const CImageTile8& snapshot, std::int32_t sx,
                std::int32_t sy, std::int32_t maskDx, std::int32_t maskDy, double x, double y, double r,
                const TDabParam8& param) {
  return Smudge(layer, mask, snapshot, sx, sy, maskDx, maskDy, x, y, r, param,
                [&](std::int32_t i, std::int32_t j, std::uint8_t s, std::int32_t v) {
                  if (param.noise) {
                    // With noise the strength becomes a chance: a pixel is either left alone or
                    // takes the source value in full.
                    if (v < GetNoise(i, j)) return;
                    v = 255;
                  }
                  std::uint8_t* p = layer.PixelPtrCreate(i, j);
                  if (p == nullptr) return;
                  // Rounded-down division by 255: s = 200 over 100 with v = 128 gives 150.
                  const std::uint32_t t = std::uint32_t{s} * v + std::uint32_t{*p} * (255 - v) + 1;
                  *p = static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
                });
}

void CMangaBrush::StampBlur(TBrushDab& dab, double d, bool& drawn) {
  if (type_ != static_cast<std::int32_t>(BrushEngineType::Blur)) return;
  if (!firstDab_ && d < kBlurSpacing) return;
  AddDabBox(dab);
  // One-bit layers have no coverage to blur with, so they leave here with drawn untouched.
  CImageTile8* coverage = depth_ == 32 ? p32_.coveragePlane : depth_ == 8 ? p8_.coveragePlane : nullptr;
  if (coverage == nullptr) return;
  const CImageTile8* mask = depth_ == 32 ? p32_.selectionMask : p8_.selectionMask;
  TDabParam8 param;
  param.value = 255;
  param.opacity = static_cast<std::uint8_t>(std::clamp(dab.opacity, 0, 255));
  param.sampling.samples = kSoftSamples;
  param.antiAlias = dab.options->antiAlias;
  param.profile = true;
  DrawDabTile8(*coverage, mask, 0, 0, dab.x + offsetX_, dab.y + offsetY_, dab.radius, param);
  drawn = true;
}

// Blurs only the parts of the box the previous segment did not blur already, keeping the blurred layer in
// the blur plane for the rest of the stroke, and mixes it in by the coverage.
void CMangaBrush::GetMergeParams(const CBrushInfo& info, const TStrokeOptions& options, double& sigma,
                                 std::int32_t& margin) {
  // Uses the size at pressure 1.0 and not that of a dab, so sigma stays the same through the
  // stroke and blurred parts from different merges fit together. The amount moves sigma from h /
  // 32 to h / 6: with h = 48 that is 1.5 at 0, 4.75 at 50 and 8 at 100.
  const double h = info.ScaleByPressure(options.size, 1.0) * 0.5;
  const double amount = std::clamp(info.property.values[0], 0, 100);
  sigma = h / 32 + (h / 6 - h / 32) * amount * 0.01;
  // Three sigma take in nearly all of the Gaussian's weight; a sigma of 4.75 gives a margin of 16.
  margin = SaturateCast<std::int32_t>(std::trunc(3 * sigma + 2));
}

// The result is built from the backup, the blur plane and the coverage, not from the layer's
// current pixels, so merging a spot again does not blur it twice.
void CMangaBrush::MergeBlur(const CBrushInfo& info, const TStrokeOptions& options, const NRECT& box) {
  double sigma = 0;
  std::int32_t margin = 0;
  GetMergeParams(info, options, sigma, margin);
  std::vector<NRECT> parts;
  if (!NRECT::Subtract(box, prevRect_, parts)) return;
  // Written once for both depths; the caller passes the planes and the matching Gauss function.
  auto blurParts = [&](auto& layer, auto& backup, auto& blur, auto gauss) {
    using Plane = std::remove_reference_t<decltype(layer)>;
    for (const NRECT& part : parts) {
      if (part.w <= 0 || part.h <= 0) continue;
      Plane temporary;
      if (!temporary.Resize(layer.GetWidth(), layer.GetHeight())) continue;
      // The blur needs real neighbours past the edge of the part, otherwise seams would show
      // between parts. Only the inner part is copied back.
      const NRECT grown = Grown(part, margin);
      typename Plane::BltRecord copy;
      temporary.BltPlaneRect(copy, grown.x, grown.y, backup, grown.x, grown.y, grown.w, grown.h);
      TFilterParam param;
      param.rect = grown;
      gauss(param, temporary, sigma);
      // The temporary is in layer coordinates and the blur plane in document coordinates, hence
      // the offsets on the target side.
      blur.BltPlaneRect(copy, part.x + offsetX_, part.y + offsetY_, temporary, part.x, part.y, part.w,
                        part.h);
    }
  };
  NRECT clipped;
  if (depth_ == 32 && p32_.blurPlane != nullptr && p32_.backupPlane != nullptr) {
    blurParts(*p32_.layerPlane, *p32_.backupPlane, *p32_.blurPlane, GaussBlurTile32);
    NRECT::Intersect(clipped, box, NRECT(0, 0, p32_.layerPlane->GetWidth(), p32_.layerPlane->GetHeight()));
    for (std::int32_t y = clipped.y; y < clipped.y + clipped.h; ++y) {
      for (std::int32_t x = clipped.x; x < clipped.x + clipped.w; ++x) {
        const std::uint32_t c = p32_.coveragePlane->GetPixel(x + offsetX_, y + offsetY_);
        const std::uint32_t b = p32_.backupPlane->GetPixel(x, y);
        const std::uint32_t g = p32_.blurPlane->GetPixel(x + offsetX_, y + offsetY_);
        // Exact at both ends: coverage 0 returns u and 255 returns v.
        auto mix = [c](std::uint32_t u, std::uint32_t v) {
          const std::uint32_t t = u * (255 - c) + v * c + 1;
          return (t + (t >> 8)) >> 8;
        };
        std::uint32_t out = g;
        // A clear backup pixel has no meaningful colour, so the blurred colour is used unmixed;
        // mixing would bring a stray tint into the soft edge.
        if (PixelA(b) != 0) {
          out = MakePixel(0, mix(PixelR(b), PixelR(g)), mix(PixelG(b), PixelG(g)), mix(PixelB(b), PixelB(g)));
        }
        const std::uint32_t alpha = protectAlpha_ ? PixelA(b) : mix(PixelA(b), PixelA(g));
        const std::uint32_t pixel = (out & 0x00FFFFFFu) | (alpha << 24);
        // Writes only pixels that change.
        if (pixel != p32_.layerPlane->GetPixel(x, y)) p32_.layerPlane->SetPixel(x, y, pixel);
      }
    }
  } else if (depth_ == 8 && p8_.blurPlane != nullptr && p8_.backupPlane != nullptr) {
    blurParts(*p8_.layerPlane, *p8_.backupPlane, *p8_.blurPlane, GaussBlurTile8);
    NRECT::Intersect(clipped, box, NRECT(0, 0, p8_.layerPlane->GetWidth(), p8_.layerPlane->GetHeight()));
    for (std::int32_t y = clipped.y; y < clipped.y + clipped.h; ++y) {
      for (std::int32_t x = clipped.x; x < clipped.x + clipped.w; ++x) {
        const std::uint32_t c = p8_.coveragePlane->GetPixel(x + offsetX_, y + offsetY_);
        // The same rounded mix as at 32 bits, on the single value.
        const std::uint32_t t = std::uint32_t{p8_.backupPlane->GetPixel(x, y)} * (255 - c) +
                                std::uint32_t{p8_.blurPlane->GetPixel(x + offsetX_, y + offsetY_)} * c + 1;
        const auto value = static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
        if (value != p8_.layerPlane->GetPixel(x, y)) p8_.layerPlane->SetPixel(x, y, value);
      }
    }
  }
}

// Finger: drags the pixels under the previous dab to this one, from a snapshot of just that area.
void CMangaBrush::StampFinger(TBrushDab& dab, double d, bool& drawn) {
  if (type_ != static_cast<std::int32_t>(BrushEngineType::Finger)) return;
  if (!firstDab_ && d < kFingerSpacing) return;
  AddDabBox(dab);
  // The source is the previous dab's centre, cut to whole pixels as the drag is in whole pixels.
  const auto sx = SaturateCast<std::int32_t>(std::trunc(lastDabX_));
  const auto sy = SaturateCast<std::int32_t>(std::trunc(lastDabY_));
  // Reaches twice the radius to each side, so the copy takes in more than the dab itself reads: a
  // radius of 10 copies 41 by 41 pixels.
  const auto grow = SaturateCast<std::int32_t>(std::trunc(2 * dab.radius));
  const NRECT around = Grown(NRECT(sx, sy, 1, 1), grow);
  const auto opacity = static_cast<std::uint8_t>(std::clamp(dab.opacity, 0, kFingerOpacityMax));
  // The same soft dab at either depth.
  const auto shape = [&](auto& param) {
    param.opacity = opacity;
    param.sampling.samples = kSoftSamples;
    param.antiAlias = dab.options->antiAlias;
    param.profile = true;
  };
  if (depth_ == 32 && p32_.layerPlane != nullptr) {
    TDabParam param;
    shape(param);
    CImageTile32 snapshot;
    // As large as the layer so that both share coordinates, though only the box around the source
    // is filled.
    snapshot.Resize(p32_.layerPlane->GetWidth(), p32_.layerPlane->GetHeight());
    CopyTile32Rect(snapshot, around, *p32_.layerPlane);
    // Runs after the copy, so it reads the layer as the earlier dabs left it, which is what
    // carries colour along the stroke. The dab stays at layer position and the offsets apply to
    // the mask alone.
    SmudgeDab32(*p32_.layerPlane, p32_.selectionMask, snapshot, sx, sy, offsetX_, offsetY_, dab.x, dab.y,
                dab.radius, param, protectAlpha_);
    drawn = true;
  } else if (depth_ == 8 && p8_.layerPlane != nullptr) {
    TDabParam8 param;
    shape(param);
    CImageTile8 snapshot;
    snapshot.Resize(p8_.layerPlane->GetWidth(), p8_.layerPlane->GetHeight());
    CopyTile8Rect(snapshot, around, *p8_.layerPlane);
    SmudgeDab8(*p8_.layerPlane, p8_.selectionMask, snapshot, sx, sy, offsetX_, offsetY_, dab.x, dab.y,
               dab.radius, param);
    drawn = true;
  }
}

}  // namespace zenk
