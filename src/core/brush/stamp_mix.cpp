/*
 * Paints with a colour load that picks up what lies under the brush. SampleStartColor fills
 * info.paintLoad from the layer at the start of a stroke, then each dab runs MixPaintLoad before
 * it reads the load's colour or grey. StampWc lays round dabs, while StampBitmapWc and
 * StampScatterWc lay tip images through PrepareTip. The load lives in the brush info and carries
 * over from dab to dab, so the order of dabs affects the colour. Only 32-bit and 8-bit layers are
 * mixed or painted.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base/saturate.h"
#include "core/brush/manga_brush.h"
#include "core/brush/material/stroke_material.h"
#include "core/brush/script/brush_script.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/dab/dab.h"
#include "core/raster/geom/random.h"
#include "core/raster/tile/tile_blit.h"

namespace zenk {

namespace {

constexpr double kWcSpacing = 0.15;
constexpr double kScatterWcSpacing = 0.02;
constexpr double kTurnedExtent = 1.42;
constexpr double kMixHardness = 2.5;
constexpr std::int32_t kMixSamples = 5;

std::int32_t Slot(const CBrushInfo& info, std::int32_t i) {
  return info.property.values[static_cast<std::size_t>(i)];
}

// The slot of "混ざりやすさ" of each colour-mixing type; "色補充" follows it.
std::int32_t MixSlot(std::int32_t type) {
  // The slots must agree with those the stamps read: 6 and 7 in StampScatterWc, 4 and 5 in
  // StampBitmapWc, and the default 0 and 1 in StampWc.
  switch (static_cast<BrushType>(type)) {
    case BrushType::ScatterWc:
      return 6;
    case BrushType::BitmapWc:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

// Appends 17 x 17 = 289 points row by row, with both edges included. A side of 16 puts them one
// pixel apart, from 8 before the centre to 8 after it. Points already in the vector stay.
void SampleGrid17(std::vector<CVector2d>& points, double cx, double cy, double side) {
  for (std::int32_t i = 0; i <= 16; ++i) {
    for (std::int32_t j = 0; j <= 16; ++j) {
      points.emplace_back(cx - side / 2 + j * side / 16, cy - side / 2 + i * side / 16);
    }
  }
}

// Colours are weighted by alpha, so clear pixels thin the result without darkening it: one opaque
// red and one clear pixel give alpha 127 and red 255.
std::uint32_t AverageColor32(const CImageTile32& plane, const std::vector<CVector2d>& points) {
  std::uint64_t a = 0, r = 0, g = 0, b = 0;
  for (const CVector2d& p : points) {
    const std::uint32_t px = plane.GetPixel(SaturateCast<std::int32_t>(std::trunc(p.x)),
                                            SaturateCast<std::int32_t>(std::trunc(p.y)));
    const std::uint32_t alpha = PixelA(px);
    a += alpha;
    r += PixelR(px) * alpha;
    g += PixelG(px) * alpha;
    b += PixelB(px) * alpha;
  }
  // Points that are all clear have no colour to average, and the division by a would fail.
  if (a == 0 || points.empty()) return 0;
  return MakePixel(static_cast<std::uint32_t>(a / points.size()), static_cast<std::uint32_t>(r / a),
                   static_cast<std::uint32_t>(g / a), static_cast<std::uint32_t>(b / a));
}

std::uint8_t AverageGray8(const CImageTile8& plane, const std::vector<CVector2d>& points) {
  if (points.empty()) return 0;
  std::uint64_t sum = 0;
  for (const CVector2d& p : points) {
    sum += plane.GetPixel(SaturateCast<std::int32_t>(std::trunc(p.x)),
                          SaturateCast<std::int32_t>(std::trunc(p.y)));
  }
  return static_cast<std::uint8_t>(sum / points.size());
}

void CMangaBrush::SampleStartColor(CBrushStroke& stroke, const TStrokeOptions& options) {
  // Without a first point there is nothing to sample, and the load and last dab position stay as
  // they are.
  if (stroke.GetCount() == 0) return;
  const TStrokePoint p0 = stroke.GetPoint(0);
  CBrushInfo& info = *stroke.GetBrushInfo();
  if (info.MixesColor()) {
    // The share falls as the refill slot rises: a slot of 30 gives 0.7.
    const double keep = 1.0 - Slot(info, MixSlot(info.type) + 1) * 0.01;
    // Taken at full pressure, so the sampled area does not depend on how lightly the stroke
    // begins. The grid covers a square of half that width.
    const double w = info.ScaleByPressure(options.size, 1.0);
    std::vector<CVector2d> grid;
    SampleGrid17(grid, p0.x, p0.y, w * 0.5);
    if (depth_ == 32 && p32_.layerPlane != nullptr) {
      info.paintLoad.Load(AverageColor32(*p32_.layerPlane, grid), options.foreColor, keep);
    } else if (depth_ == 8 && p8_.layerPlane != nullptr) {
      // The grey travels in bits 16 to 23, the same place MixPaintLoad uses, so 128 becomes
      // 0x800000.
      info.paintLoad.LoadGray(std::uint32_t{AverageGray8(*p8_.layerPlane, grid)} << 16, options.foreColor,
                              keep);
    }
  }
  if (type_ == static_cast<std::int32_t>(BrushEngineType::Program)) CountScriptStroke();
  lastDabX_ = p0.x;
  lastDabY_ = p0.y;
}

// Samples the four corners of a square around (x, y), clockwise from the top left, with o as half
// its side. The callers pass 0.8 of the radius, which puts the corners about 1.13 radii from the
// centre, just outside the circle. Without a layer plane for the depth the load stays unchanged.
void CMangaBrush::MixPaintLoad(CBrushInfo& info, double x, double y, double o, double ease, double refill) {
  const std::int32_t xs[4] = {
      SaturateCast<std::int32_t>(std::trunc(x - o)), SaturateCast<std::int32_t>(std::trunc(x + o)),
      SaturateCast<std::int32_t>(std::trunc(x + o)), SaturateCast<std::int32_t>(std::trunc(x - o))};
  const std::int32_t ys[4] = {
      SaturateCast<std::int32_t>(std::trunc(y - o)), SaturateCast<std::int32_t>(std::trunc(y - o)),
      SaturateCast<std::int32_t>(std::trunc(y + o)), SaturateCast<std::int32_t>(std::trunc(y + o))};
  std::uint32_t s[4] = {};
  // The sample is the layer with the stroke's colour plane blended over it; that plane is shifted
  // by the offsets, so its lookup is too.
  if (depth_ == 32 && p32_.layerPlane != nullptr) {
    for (int k = 0; k < 4; ++k) {
      s[k] = p32_.layerPlane->GetPixel(xs[k], ys[k]);
      // The paint sees the stroke painted so far.
      if (p32_.colorPlane != nullptr)
        BlendNormalAlpha32(s[k], p32_.colorPlane->GetPixel(xs[k] + offsetX_, ys[k] + offsetY_), 255);
    }
    info.paintLoad.Mix(s[0], s[1], s[2], s[3], ease, refill);
  } else if (depth_ == 8 && p8_.layerPlane != nullptr) {
    for (int k = 0; k < 4; ++k) s[k] = std::uint32_t{p8_.layerPlane->GetPixel(xs[k], ys[k])} << 16;
    info.paintLoad.MixGray(s[0], s[1], s[2], s[3], ease, refill);
  }
}

// Watercolour: each dab mixes the colours under it into the paint load and lays the load down.
void CMangaBrush::StampWc(TBrushDab& dab, double d, bool& drawn) {
  if (type_ != static_cast<std::int32_t>(BrushEngineType::Wc)) return;
  if (!firstDab_ && d < kWcSpacing) return;
  AddDabBox(dab);
  CBrushInfo& info = *dab.stroke->GetBrushInfo();
  const TStrokeOptions& options = *dab.options;
  // A full slot of 100 gives an ease of 0.2 and a refill of 0.15 per dab; a slot of 50 gives half
  // of each.
  const double ease = Slot(info, 0) * 0.01 * 0.2;
  const double refill = Slot(info, 1) * 0.01 * 0.15;
  const auto opacity = static_cast<std::uint8_t>(std::clamp(dab.opacity, 0, 255));
  // The same dab at either depth.
  const auto shape = [&](auto& param) {
    param.opacity = opacity;
    param.sampling.samples = kMixSamples;
    param.antiAlias = options.antiAlias;
    param.noise = options.dither;
    param.profile = info.softEdge;
    param.hardness = kMixHardness;
  };
  // The 32-bit dab goes to the stroke's colour plane in shifted coordinates, the 8-bit one
  // straight to the layer with the mask lookup shifted. In both, mixing has to come before the
  // load is read, or the dab would use the colour of the one before.
  if (depth_ == 32 && p32_.colorPlane != nullptr) {
    MixPaintLoad(info, dab.x, dab.y, 0.8 * dab.radius, ease, refill);
    TDabParam param;
    param.color = info.paintLoad.GetColor();
    shape(param);
    DrawDab32(*p32_.colorPlane, p32_.selectionMask, 0, 0, dab.x + offsetX_, dab.y + offsetY_, dab.radius,
              param);
    drawn = true;
  } else if (depth_ == 8 && p8_.layerPlane != nullptr) {
    MixPaintLoad(info, dab.x, dab.y, 0.8 * dab.radius, ease, refill);
    TDabParam8 param;
    // The eraser lays 0, yet the load was still mixed above and goes on changing.
    param.value = eraseMode_ ? 0 : info.paintLoad.GetGray();
    shape(param);
    DrawDab8(*p8_.layerPlane, p8_.selectionMask, offsetX_, offsetY_, dab.x, dab.y, dab.radius, param);
    drawn = true;
  }
}

// Bitmap watercolour: the tip in turn, always as a mask, in the colour of the paint load.
void CMangaBrush::StampBitmapWc(TBrushDab& dab, std::int32_t index, double d, double walk, bool& drawn) {
  if (type_ != static_cast<std::int32_t>(BrushEngineType::BitmapWc)) return;
  CBrushInfo& info = *dab.stroke->GetBrushInfo();
  if (!firstDab_ && d < Slot(info, 0) * 0.01 * 2) return;
  double scale = 1.0;
  CStrokeMaterial* found = GetTipInTurn(info, scale);
  if (found == nullptr) return;
  CStrokeMaterial& tip = *found;
  const double ease = Slot(info, 4) * 0.01 * 0.2;
  const double refill = Slot(info, 5) * 0.01 * 0.15;
  const double angle = TipAngle(dab, index, walk, 1);
  // Mixed before the depth and tip checks, so the load keeps following the path even where no tip
  // is laid.
  MixPaintLoad(info, dab.x, dab.y, 0.8 * dab.radius, ease, refill);
  if ((depth_ == 32 || depth_ == 8) &&
      PrepareTip(tip, scale, 2 * dab.radius, angle, true, dab.options->antiAlias)) {
    BlitTip(dab, tip, dab.x, dab.y, true, info.paintLoad.GetColor(), info.paintLoad.GetGray());
  }
  if (angle != 0) dab.extent = kTurnedExtent;
  drawn = true;
}

// Scatter watercolour: scattered tips, each in the paint load mixed at the dab.
void CMangaBrush::StampScatterWc(TBrushDab& dab, std::int32_t index, double d, double walk, bool& drawn) {
  if (type_ != static_cast<std::int32_t>(BrushEngineType::ScatterWc)) return;
  if (!firstDab_ && d < kScatterWcSpacing) return;
  CBrushInfo& info = *dab.stroke->GetBrushInfo();
  const double ease = Slot(info, 6) * 0.01 * 0.2;
  const double refill = Slot(info, 7) * 0.01 * 0.15;
  // The same carried-over budget as in StampScatter: the whole part is thrown now and the fraction
  // waits.
  if (dab.radius > 0)
    info.particleAccumulator += dab.distance / (2 * dab.radius) * ParticleCount(Slot(info, 0));
  if (!std::isfinite(info.particleAccumulator)) info.particleAccumulator = 0;
  double size = 2 * dab.radius * Slot(info, 1) * 0.01;
  if (Slot(info, 2) > 0) size *= 1 - RandomUnit() * Slot(info, 2) * 0.01;
  const auto n = static_cast<std::int64_t>(std::trunc(info.particleAccumulator));
  const TStrokeOptions& options = *dab.options;
  const CImageTile8* mask = depth_ == 32 ? p32_.selectionMask : p8_.selectionMask;
  for (std::int64_t k = 0; k < n; ++k) {
    // Other depths lay nothing, but the budget is still spent below, so it does not grow without
    // end.
    if (depth_ != 32 && depth_ != 8) continue;
    double scale = 1.0;
    CStrokeMaterial* found = GetTipAtRandom(info, scale);
    if (found == nullptr) continue;
    CStrokeMaterial& tip = *found;
    const double angle = TipAngle(dab, index, walk, 3);
    if (!PrepareTip(tip, scale, size, angle, true, options.antiAlias)) continue;
    // Mixes at the dab's centre and not where the particle lands, once for each prepared tip. A
    // dab with many particles therefore moves the load further than one with few.
    MixPaintLoad(info, dab.x, dab.y, 0.8 * dab.radius, ease, refill);
    CVector2d offset(RandomUnit() * dab.radius, 0);
    offset.Rotate(RandomUnit() * 2 * std::numbers::pi);
    if (depth_ == 32 && p32_.layerPlane != nullptr) {
      // The tip coloured by the load first, then limited and laid as colour.
      const CImage8& work8 = tip.GetMaskWork();
      // The tip's colour work image serves as scratch space here; PrepareTip in mask mode filled
      // only the mask one.
      CImage32& work32 = tip.GetColorWork();
      if (!work32.Resize(work8.GetWidth(), work8.GetHeight())) continue;
      work32.Clear();
      TBltOp32 paint;
      paint.op = OpCode(BlendOp::NormalAlpha);
      paint.color = info.paintLoad.GetColor();
      BltImage8To32(paint, work32, 0, 0, work8);
      const auto x0 = SaturateCast<std::int32_t>(std::trunc(dab.x + offset.x - work32.GetWidth() * 0.5));
      const auto y0 = SaturateCast<std::int32_t>(std::trunc(dab.y + offset.y - work32.GetHeight() * 0.5));
      UnionDabRect(dab, x0, y0, work32.GetWidth(), work32.GetHeight());
      if (mask != nullptr) {
        TBltOp32 limit;
        limit.op = OpCode(BlendOp::EraseOutside);
        MaskImage32(limit, work32, *mask, x0 + offsetX_, y0 + offsetY_);
      }
      TBltOp32 op;
      op.op = OpCode(eraseMode_ ? BlendOp::Erase : protectAlpha_ ? BlendOp::Normal : BlendOp::NormalAlpha);
      // The dab's opacity is applied only in this last blend, not while the tip is being coloured,
      // so it does not count twice.
      op.opacity = static_cast<std::uint8_t>(std::clamp(dab.opacity, 0, 255));
      BlitImage32ToTile32(op, *p32_.layerPlane, x0, y0, work32);
    } else if (depth_ == 8) {
      // BlitTip does the placing, masking and opacity itself. The colour can be 0 because the
      // 8-bit branch reads only the ink.
      BlitTip(dab, tip, dab.x + offset.x, dab.y + offset.y, true, 0, info.paintLoad.GetGray());
    }
    drawn = true;
  }
  info.particleAccumulator -= static_cast<double>(n);
}

}  // namespace zenk
