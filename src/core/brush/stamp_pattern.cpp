/*
 * Lays a repeating pattern into a layer through the shape of a stroke. Each accepted dab only
 * widens the stroke's coverage plane; the merge step then walks a box of the layer, restores it,
 * and composes the pattern pixel by pixel with the coverage as strength. Stamping therefore has to
 * come before merging. The colour depth of the layer selects the set of planes in use, and both
 * steps shift by the same offsets, because coverage is kept at document position while the layer
 * has its own origin.
 */
#include <algorithm>
#include <cmath>

#include "core/brush/manga_brush.h"
#include "core/brush/material/stroke_material.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/dab/dab.h"
#include "core/raster/pixel/image1.h"

namespace zenk {

namespace {

// A dab whose d is below this is dropped, unless it is the first of the stroke.
constexpr double kPatternSpacing = 0.15;

// (R + G + B) / 3 of a pixel composed over opaque white.
std::uint32_t MeanOverWhite(std::uint32_t p) {
  // A fully transparent pixel comes out as 255 here, so it counts as paper and not as black ink.
  std::uint32_t onWhite = 0xFFFFFFFFu;
  BlendNormalAlpha32(onWhite, p, 255);
  return (PixelR(onWhite) + PixelG(onWhite) + PixelB(onWhite)) / 3;
}

// Ignores alpha, so callers have to deal with transparent pixels themselves.
std::uint32_t Mean(std::uint32_t p) {
  return (PixelR(p) + PixelG(p) + PixelB(p)) / 3;
}

// One reader for the 1, 8 and 32-bit images. The coordinates are layer coordinates and not
// relative to a dab, so separate dabs and strokes continue the same tiling.
template <class Image>
auto Wrapped(const Image& image, std::int32_t x, std::int32_t y) {
  return image.GetPixelWrapped(x, y);
}

}  // namespace

void CMangaBrush::StampPattern(TBrushDab& dab, double d, bool& drawn) {
  if (type_ != static_cast<std::int32_t>(BrushEngineType::Pattern)) return;
  if (!firstDab_ && d < kPatternSpacing) return;
  AddDabBox(dab);
  const TStrokeOptions& options = *dab.options;
  TDabParam8 param;
  param.value = 255;
  param.opacity = static_cast<std::uint8_t>(std::clamp(dab.opacity, 0, 255));
  param.keepMax = true;
  param.antiAlias = options.antiAlias;
  param.noise = options.dither;
  param.sampling = {dab.sampling.n, dab.sampling.stepX, dab.sampling.stepY};
  param.profile = dab.stroke->GetBrushInfo()->softEdge;
  CImageTile8* coverage = depth_ == 32  ? p32_.coveragePlane
                          : depth_ == 8 ? p8_.coveragePlane
                                        : p1_.coveragePlane;
  const CImageTile8* mask = depth_ == 32  ? p32_.selectionMask
                            : depth_ == 8 ? p8_.selectionMask
                                          : p1_.selectionMask;
  // The dab is moved to document position here, and MergePattern adds the same offsets when it
  // reads the coverage back.
  if (coverage != nullptr)
    DrawDab8(*coverage, mask, 0, 0, dab.x + offsetX_, dab.y + offsetY_, dab.radius, param);
  drawn = true;
}

// Fills the coverage with the pattern, read with wrap-around at the layer position: the brush's first tip
// for the brush tools, the preview and the selection pen, else the pattern tool's images.
void CMangaBrush::MergePattern(const CBrushInfo& info, const TStrokeOptions& options, const NRECT& box) {
  // Borrowed from the brush's material and not owned; null means the pattern tool's images are
  // used.
  const CStrokeMaterial* tip = nullptr;
  const bool fromTip = patternFromTip_ || preview_;
  if (fromTip) {
    if (info.material == nullptr) return;
    tip = &info.material->GetFirst();
  } else if (patternImage32_ == nullptr && patternImage8_ == nullptr && patternImage1_ == nullptr) {
    return;
  }
  CImageTile8* coverage = depth_ == 32  ? p32_.coveragePlane
                          : depth_ == 8 ? p8_.coveragePlane
                                        : p1_.coveragePlane;
  if (coverage == nullptr) return;
  // The merge starts from restored pixels, so a box that is merged again while the stroke grows
  // does not get the pattern composed on top of itself.
  RestoreBox(box);
  const std::int32_t width = depth_ == 32  ? p32_.layerPlane->GetWidth()
                             : depth_ == 8 ? p8_.layerPlane->GetWidth()
                                           : p1_.layerPlane->GetWidth();
  const std::int32_t height = depth_ == 32  ? p32_.layerPlane->GetHeight()
                              : depth_ == 8 ? p8_.layerPlane->GetHeight()
                                            : p1_.layerPlane->GetHeight();
  NRECT clipped;
  NRECT::Intersect(clipped, box, NRECT(0, 0, width, height));
  // Matters at 32 bits only: the pattern then supplies just the alpha and the foreground colour is
  // painted.
  const bool foreground = info.property.values[0] == 1;

  for (std::int32_t y = clipped.y; y < clipped.y + clipped.h; ++y) {
    // Skips a whole row the stroke has not touched before looking at single pixels.
    if (!coverage->RowHasData(clipped.x + offsetX_, y + offsetY_, clipped.w)) continue;
    for (std::int32_t x = clipped.x; x < clipped.x + clipped.w; ++x) {
      std::int32_t c = coverage->GetPixel(x + offsetX_, y + offsetY_);
      if (c == 0) continue;
      if (depth_ == 32) {
        // Images without colour replace only the alpha of k, so without the foreground option they
        // paint in black.
        std::uint32_t k = foreground ? options.foreColor : 0xFF000000u;
        if (tip != nullptr) {
          k = foreground ? (k & 0x00FFFFFFu) | (std::uint32_t{Wrapped(tip->GetMaskImage(), x, y)} << 24)
                         : Wrapped(tip->GetColorImage(), x, y);
        } else {
          if (patternImage32_ != nullptr) {
            const std::uint32_t p = Wrapped(*patternImage32_, x, y);
            // Darkness becomes alpha: a mean of 55 gives 200, and white or clear pixels give 0.
            k = foreground ? (k & 0x00FFFFFFu) | ((255 - MeanOverWhite(p)) << 24) : p;
          }
          if (patternImage8_ != nullptr)
            k = (k & 0x00FFFFFFu) | (std::uint32_t{Wrapped(*patternImage8_, x, y)} << 24);
          if (patternImage1_ != nullptr)
            k = (k & 0x00FFFFFFu) | (Wrapped(*patternImage1_, x, y) ? 0xFF000000u : 0);
        }
        if (!eraseMode_) {
          if (protectAlpha_) {
            p32_.layerPlane->PlotNormal(x, y, k, static_cast<std::uint8_t>(c));
          } else {
            p32_.layerPlane->PlotOver(x, y, k, static_cast<std::uint8_t>(c));
          }
        } else {
          // Erasing lowers alpha by pattern alpha times coverage. With 200 and 128, e is 100, so a
          // pixel of alpha 150 drops to 50. The values are unsigned, hence the comparison before
          // subtracting, which would otherwise wrap round.
          const std::uint32_t e = PixelA(k) * c / 255;
          const std::uint32_t pixel = p32_.layerPlane->GetPixel(x, y);
          if (e > 0 && pixel != 0) {
            const std::uint32_t alpha = PixelA(pixel) > e ? PixelA(pixel) - e : 0;
            p32_.layerPlane->SetPixel(x, y, (pixel & 0x00FFFFFFu) | (alpha << 24));
          }
        }
      } else if (depth_ == 8) {
        std::int32_t v = 0;
        bool skip = false;
        if (tip != nullptr) {
          if (tip->HasTranslucency()) {
            const std::uint32_t p = Wrapped(tip->GetColorImage(), x, y);
            // The plane holds ink, so dark colours give high values, while the tip's alpha weakens
            // the coverage. A mean of 55 at alpha 128 under full coverage gives v = 200 and c =
            // 128.
            v = 255 - static_cast<std::int32_t>(Mean(p));
            if (PixelA(p) < 255) c = c * static_cast<std::int32_t>(PixelA(p)) / 255;
          } else {
            v = Wrapped(tip->GetMaskImage(), x, y);
          }
        } else {
          if (patternImage32_ != nullptr) {
            const std::uint32_t p = Wrapped(*patternImage32_, x, y);
            // A clear pattern pixel leaves the layer alone instead of painting the value 0 over
            // it.
            if (PixelA(p) == 0) {
              skip = true;
            } else if (PixelA(p) == 255) {
              v = 255 - static_cast<std::int32_t>(Mean(p));
            } else {
              v = 255 - static_cast<std::int32_t>(MeanOverWhite(p));
              c = c * static_cast<std::int32_t>(PixelA(p)) / 255;
            }
          }
          if (patternImage8_ != nullptr) v = Wrapped(*patternImage8_, x, y);
          if (patternImage1_ != nullptr) v = Wrapped(*patternImage1_, x, y) ? 255 : 0;
        }
        // Scaling by alpha can round a faint coverage down to nothing, as 1 * 128 / 255 does.
        if (skip || c == 0) continue;
        if (!eraseMode_) {
          p8_.layerPlane->PlotBlend(x, y, static_cast<std::uint8_t>(v), c);
        } else {
          // Subtracts ink and stops at 0: v = 200 with c = 128 takes away 100, so a value of 60
          // becomes 0.
          const std::int32_t e = v * c / 255;
          const std::int32_t value = p8_.layerPlane->GetPixel(x, y);
          if (e > 0) p8_.layerPlane->SetPixel(x, y, static_cast<std::uint8_t>(std::max(0, value - e)));
        }
      } else {
        std::uint8_t b = 0;
        if (tip != nullptr) {
          if (tip->HasTranslucency()) {
            const std::uint32_t p = Wrapped(tip->GetColorImage(), x, y);
            // There is no partial alpha at one bit, so pattern pixels less than half opaque leave
            // the layer as it is.
            if (PixelA(p) < 128) continue;
            b = Mean(p) < 128 ? 1 : 0;
          } else {
            b = Wrapped(tip->GetMaskImage(), x, y) >= 128 ? 1 : 0;
          }
        } else if (patternImage32_ != nullptr) {
          const std::uint32_t p = Wrapped(*patternImage32_, x, y);
          if (PixelA(p) < 128) continue;
          b = Mean(p) < 128 ? 1 : 0;
        } else if (patternImage8_ != nullptr) {
          b = Wrapped(*patternImage8_, x, y) >= 128 ? 1 : 0;
        } else {
          // One of the three images is known to exist from the check at the top, so this last case
          // needs no null test.
          b = Wrapped(*patternImage1_, x, y) ? 1 : 0;
        }
        // Drawing writes b wherever there is coverage, so light parts of the pattern clear pixels.
        // Erasing clears only under dark parts with at least half coverage.
        if (!eraseMode_) {
          p1_.layerPlane->SetPixel(x, y, b);
        } else if (b == 1 && c >= 128) {
          p1_.layerPlane->SetPixel(x, y, 0);
        }
      }
    }
  }
}

}  // namespace zenk
