/*
 * Turns the points of a stroke into dabs and brings the layer up to date after each segment. A
 * SetTarget call chooses the depth and planes, BeginStroke resets the stroke state, and
 * DrawNewSegment or DrawSegment then walks the path, offers each step to the stamps and hands the
 * changed box to the merge for that depth. Between segments the object remembers the last drawn
 * position, the last path point and whether a first dab is still due. Coverage gathers in work
 * planes over the stroke, so merges first restore the box from the backup and then blend the
 * coverage onto it.
 */
#include "core/brush/manga_brush.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/saturate.h"
#include "core/brush/script/brush_script.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/screen/noise.h"
#include "core/raster/tile/tile_blit.h"
#include "core/raster/tile/tile_rect_blit.h"

namespace zenk {

namespace {

constexpr std::int32_t Code(BrushEngineType t) {
  return static_cast<std::int32_t>(t);
}

// The walk samples every k % of the radius: coarse for small dabs, fine for the large ones and for the
// types whose dabs build up (wc, air), finest for the redraw onto a guide.
double WalkStep(std::int32_t type, double r, double length, bool fineStep) {
  // The result is a fraction of the segment, not a pixel distance. With r = 10 and length = 100, k
  // is 20 and the step is 0.02, or 2 pixels; with r = 40, k is 2 and the step covers 0.8 pixels.
  // The floor of 0.2 keeps tiny radii from slowing the walk further.
  const double rr = std::max(r, 0.2);
  double k = rr < 15 ? 20 : 2;
  if (type == Code(BrushEngineType::Wc) || type == Code(BrushEngineType::Air)) k = 2;
  if (fineStep) k = 1;
  return 0.01 * k * rr / length;
}

// The coarse stride lies along the main direction of movement, where dabs overlap densely anyway.
TBrushSampling SamplingFor(double r, double dx, double dy) {
  // Without a main direction both axes are sampled fully, on an 11 by 11 grid. Otherwise a radius
  // of 125 or more gives 16 positions a side with every fourth visited along the movement, and
  // smaller dabs give 25 with every fifth.
  if (dx == dy) return {11, 1, 1};
  const bool large = 2 * r >= 250;
  const std::int32_t n = large ? 16 : 25;
  const std::int32_t stride = large ? 4 : 5;
  return dx > dy ? TBrushSampling{n, stride, 1} : TBrushSampling{n, 1, stride};
}

}  // namespace

bool IsBrushTypeAllowed(std::int32_t type, std::int32_t depth) {
  if (depth != 1) return true;
  return !(type == Code(BrushEngineType::Wc) || type == Code(BrushEngineType::Blur) ||
           type == Code(BrushEngineType::ScatterWc) || type == Code(BrushEngineType::Finger) ||
           type == Code(BrushEngineType::BitmapWc));
}

void UnionDabRect(TBrushDab& dab, std::int32_t x0, std::int32_t y0, std::int32_t w, std::int32_t h) {
  if (w <= 0 || h <= 0) return;
  const NRECT box(x0, y0, w, h);
  // The first box replaces the empty rect instead of being joined to it, so the position of an
  // empty rect never enters the result.
  if (dab.rect.IsEmpty()) {
    dab.rect = box;
  } else {
    dab.rect.Union(box);
  }
}

void AddDabBoxRadius(TBrushDab& dab, double r) {
  // A dab at x = 100 with r = 10 gives a box from 88 that is 24 wide. The 2 pixels on each side
  // absorb the truncation and soft rims, and the saturating casts keep extreme positions within
  // the integer range.
  UnionDabRect(dab, SaturateCast<std::int32_t>(std::trunc(dab.x - r - 2)),
               SaturateCast<std::int32_t>(std::trunc(dab.y - r - 2)),
               SaturateCast<std::int32_t>(std::trunc(2 * r + 4)),
               SaturateCast<std::int32_t>(std::trunc(2 * r + 4)));
}

void AddDabBox(TBrushDab& dab) {
  AddDabBoxRadius(dab, dab.radius);
}

CMangaBrush::CMangaBrush() = default;

CMangaBrush::~CMangaBrush() {
  // The running mark is persisted, so one left behind would make the script count as still running
  // when the program ended, and it would be kept from running next time.
  EndScriptStroke();
  ReleaseRunMark();
}

void CMangaBrush::SetPatternImages(const CImage32* image32, const CImage8* image8, const CImage1* image1) {
  // Only the pointers are kept, so the images must outlive their use by the pattern merge.
  patternImage32_ = image32;
  patternImage8_ = image8;
  patternImage1_ = image1;
}

void CMangaBrush::SetCanvasInfo(std::int32_t width, std::int32_t height, std::int32_t dpi, double angle) {
  canvasWidth_ = width;
  canvasHeight_ = height;
  canvasDpi_ = dpi;
  canvasAngle_ = angle;
}

void CMangaBrush::ClearTargets() {
  // With depth 0 a walk can still run, but DrawSegment then picks no merge.
  depth_ = 0;
  p32_ = {};
  p8_ = {};
  p1_ = {};
}

void CMangaBrush::SetTarget32(CImageTile32* layer, CImageTile32* backup, CImageTile8* coverage,
                              CImageTile8* inner, CImageTile32* color, const CImageTile8* selection,
                              CImageTile32* blur) {
  // Clearing first leaves just one depth's set of planes filled. The planes are borrowed, and the
  // initialiser below must follow the field order of TPlanes32.
  ClearTargets();
  depth_ = 32;
  p32_ = {layer, backup, coverage, inner, color, selection, blur};
}

void CMangaBrush::SetTarget8(CImageTile8* layer, CImageTile8* backup, CImageTile8* coverage,
                             CImageTile8* inner, const CImageTile8* selection, CImageTile8* blur) {
  ClearTargets();
  depth_ = 8;
  p8_ = {layer, backup, coverage, inner, selection, blur};
}

void CMangaBrush::SetTarget1(CImageTile1* layer, CImageTile1* backup, CImageTile8* coverage,
                             CImageTile8* inner, const CImageTile8* selection) {
  ClearTargets();
  depth_ = 1;
  p1_ = {layer, backup, coverage, inner, selection};
}

void CMangaBrush::BeginStroke() {
  // Dithered dabs threshold against the noise image; fill it before the first stroke needs it.
  if (!IsNoiseImageFilled()) InitNoiseImage();
  firstDab_ = true;
  scriptStopped_ = false;
  // A stroke is one budget; the last stroke's script is no longer running.
  ownBudget_ = {};
  ReleaseRunMark();
  prevRect_.Clear();
  // The lowest integer lets the first segment start at any index, even the negative ones
  // DrawNewSegment can pass, without being taken for a step back.
  lastPoint_ = std::numeric_limits<std::int32_t>::min();
}

bool CMangaBrush::DrawNewSegment(CBrushStroke& stroke, NRECT& box, const TStrokeOptions& options,
                                 bool smooth) {
  const std::int32_t n = stroke.GetCount();
  const bool spline = stroke.IsSpline();
  // A spline needs one more point after the segment than a plain path. With 6 points a spline
  // draws 2 to 3 and a plain path 3 to 4.
  const std::int32_t s = spline ? n - 4 : n - 3;
  // The point smoothed is s + 1, the end of the segment about to be drawn. It has to move before
  // the walk, since the next segment starts from it.
  if (s >= 0 && stroke.IsSmoothWhileDrawing() && smooth) stroke.SmoothPoint(spline ? n - 3 : n - 2);
  if (s < 0 && (type_ == Code(BrushEngineType::Program) || type_ == Code(BrushEngineType::Bitmap) ||
                type_ == Code(BrushEngineType::BitmapWc))) {
    // These types wait until a whole segment exists. Keeping the first-dab flag set makes their
    // first real segment begin as a new stroke, and `box` is left as the caller had it.
    firstDab_ = true;
    return false;
  }
  return DrawSegment(stroke, box, options, s, s + 1);
}

bool CMangaBrush::DrawSegment(CBrushStroke& stroke, NRECT& box, const TStrokeOptions& options,
                              std::int32_t start, std::int32_t end) {
  // Consecutive segments share a point: after 2 to 3 comes 3 to 4, and 3 is not below 3. Drawing 2
  // to 3 again does fall below it and therefore starts afresh.
  if (start < lastPoint_) {
    firstDab_ = true;
    prevRect_.Clear();
  }
  lastPoint_ = end;
  CBrushInfo* info = stroke.GetBrushInfo();
  if (info == nullptr || stroke.GetCount() == 0) return false;
  if (firstDab_) SampleStartColor(stroke, options);

  TBrushDab dab;
  dab.stroke = &stroke;
  dab.options = &options;
  dab.halfWidthMax = info->ScaleByPressure(options.size, 1.0) * 0.5;
  dab.halfWidthMin = info->ScaleByPressure(options.size, 0.0) * 0.5;
  // Opacity comes in as a setting: keep it to 0..1 so that a stray value cannot wrap the byte.
  const double alpha = std::isfinite(info->alpha) ? std::clamp(info->alpha, 0.0, 1.0) : 1.0;

  bool result = false;
  double q = start;
  // q counts in path points: its whole part is the segment and its fraction the place within it.
  // The end itself is not visited, because the next segment begins there.
  while (q < end) {
    auto i = static_cast<std::int32_t>(q);
    const double t = q - i;
    double x = 0, y = 0, p = 0, length = 0;
    stroke.Evaluate(i, t, x, y, p, length);
    // Coinciding points can give a length of zero, and WalkStep divides by it. With the floor, a
    // short segment is left after a few steps at most for ordinary coarse dabs.
    length = std::max(length, 0.1);
    // A pressure curve exponent below zero would make the radius infinite at zero pressure.
    const double pc = std::clamp(info->ApplyPressureCurve(std::clamp(p, 0.0, 1.0)), 0.0, 1.0);
    double r = std::max(info->ScaleByPressure(options.size, pc) * 0.5, 0.1);
    if (!options.antiAlias) r = std::max(r, 0.5);
    // The soft tip is widened after the minimum radii are applied, so a radius of 7.5 becomes 10.5
    // and everything below, including the step width, uses the larger value.
    if (info->HasSoftTip()) r *= 1.4;
    // Full alpha gives 255 and 0.5 gives 127. Pressure then scales this byte, not the original
    // alpha, so the rounding happens twice.
    auto opacity = static_cast<std::int32_t>(alpha * 255 + 0.45);
    if (info->pressTrans) opacity = static_cast<std::int32_t>(opacity * pc + 0.45);

    // Distances are measured from the last dab that was drawn, not from the last step of the walk.
    dab.sampling = SamplingFor(r, std::abs(x - lastDabX_), std::abs(y - lastDabY_));
    dab.distance = std::hypot(x - lastDabX_, y - lastDabY_);
    // Travel in radii: 3 pixels at r = 10 give 0.3. Before the first dab the stored position
    // belongs to an earlier stroke or is still zero, so a fixed 1.0 stands in for it.
    const double d = firstDab_ ? 1.0 : dab.distance / r;
    dab.radius = r;
    dab.x = x;
    dab.y = y;
    dab.opacity = opacity;
    dab.extent = 1.0;
    bool drawn = false;
    RunStamps(dab, i, d, q, drawn);

    if (dab.lineMode) {
      // The 3 pixel margin goes round both ends, counting the end pixel: a line from 10 to 20
      // gives x = 7 and a width of 17.
      const auto x0 = SaturateCast<std::int32_t>(std::trunc(dab.lineX0));
      const auto y0 = SaturateCast<std::int32_t>(std::trunc(dab.lineY0));
      const auto x1 = SaturateCast<std::int32_t>(std::trunc(dab.lineX1));
      const auto y1 = SaturateCast<std::int32_t>(std::trunc(dab.lineY1));
      UnionDabRect(dab, std::min(x0, x1) - 3, std::min(y0, y1) - 3, std::abs(x1 - x0) + 7,
                   std::abs(y1 - y0) + 7);
    } else if (options.showBrushSize && firstDab_) {
      // This has to come before the first-dab flag is cleared below, otherwise the outline would
      // never be covered.
      const double wide = dab.halfWidthMax * dab.extent + 8.0;
      AddDabBoxRadius(dab, wide);
      // In script mode the changed box is built from the script's rect and not from `rect`, so
      // that one needs the same widening.
      if (dab.scriptMode && !dab.scriptRect.IsEmpty()) {
        const auto grow = static_cast<std::int32_t>(wide);
        dab.scriptRect = NRECT(dab.scriptRect.x - grow, dab.scriptRect.y - grow, dab.scriptRect.w + 2 * grow,
                               dab.scriptRect.h + 2 * grow);
      }
    }
    if (drawn) {
      firstDab_ = false;
      result = true;
    }
    // A line covers the whole segment in one stamp, so the walk moves on by a full point; dabs
    // advance by a fraction.
    q += dab.lineMode ? 1.0 : WalkStep(type_, r, length, options.fineStep);
    // Steps on which nothing was drawn leave the position alone, so their travel adds up. With
    // steps of 2 pixels along a straight path at r = 10, d grows 0.2, 0.4, 0.6 until a stamp
    // draws.
    if (drawn) {
      lastDabX_ = x;
      lastDabY_ = y;
    }
  }

  NRECT changed = dab.rect;
  if (dab.scriptMode) {
    changed.Clear();
    if (!dab.scriptRect.IsEmpty()) {
      // The size test includes the 2 pixel margin on each side, so a script rect 252 wide already
      // counts as a large change.
      changed = NRECT(dab.scriptRect.x - 2, dab.scriptRect.y - 2, dab.scriptRect.w + 4, dab.scriptRect.h + 4);
      if (changed.w >= 256 || changed.h >= 256) largeChange_ = true;
    }
  }
  // Nothing is merged here, and `box`, the stroke's bounds and the previous rect keep their old
  // values.
  if (changed.IsEmpty()) return false;
  switch (depth_) {
    case 32:
      Merge32(*info, options, changed);
      break;
    case 8:
      Merge8(*info, options, changed);
      break;
    case 1:
      Merge1(*info, options, changed);
      break;
    default:
      break;
  }
  NRECT& bounds = stroke.GetBounds();
  if (bounds.IsEmpty()) {
    bounds = changed;
  } else {
    bounds.Union(changed);
  }
  prevRect_ = changed;
  // Cleared only after the merge, because MergeScriptCoverage reads the cells to decide which
  // parts to blend.
  dirtyCells_.Clear();
  box = changed;
  // False does not mean that `box` is empty: the widened box of a first dab can be merged and
  // reported although no stamp drew.
  return result;
}

// There is no test of the type here, so each stamp must decide for itself whether the step is its
// own. They share the dab record and the `drawn` flag; d carries the travel for spacing, while
// index and walk give the place on the path.
void CMangaBrush::RunStamps(TBrushDab& dab, std::int32_t index, double d, double walk, bool& drawn) {
  StampDot(dab, index, drawn);
  StampProgram(dab, index, d, walk, drawn);
  StampBitmap(dab, index, d, walk, drawn);
  StampScatter(dab, index, d, walk, drawn);
  StampScatterWc(dab, index, d, walk, drawn);
  StampBitmapWc(dab, index, d, walk, drawn);
  StampPen(dab, d, drawn);
  StampEdge(dab, d, drawn);
  StampAir(dab, d, drawn);
  StampWc(dab, d, drawn);
  StampErase(dab, d, drawn);
  StampCopy(dab, d, drawn);
  StampPattern(dab, d, drawn);
  StampBlur(dab, d, drawn);
  StampFinger(dab, d, drawn);
}

// In mode 0 the script has painted the layer directly, so a merge that restored the backup would
// wipe out its work.
bool CMangaBrush::IsProgramMode1() const {
  return type_ == Code(BrushEngineType::Program) && scriptMode_ == 1;
}

// A script in mode 1 raised coverage wherever it drew: colour it like a pen, or erase through it. When
// its cells lie far apart, only the cells are merged, not the box that spans them.
void CMangaBrush::MergeScriptCoverage(const TStrokeOptions& options, const NRECT& box) {
  NRECT cells;
  dirtyCells_.GetBounds(cells);
  std::vector<NRECT> parts;
  // Two marks 3000 pixels apart would otherwise restore and blend the empty stretch between them
  // as well. Up to 1000 pixels a side the single box is used.
  if (!cells.IsEmpty() && (cells.w > 1000 || cells.h > 1000)) {
    dirtyCells_.GetRects(parts);
  } else {
    parts.push_back(box);
  }
  for (const NRECT& part : parts) {
    RestoreBox(part);
    if (depth_ == 32) {
      std::int32_t op = OpCode(protectAlpha_ ? BlendOp::Normal : BlendOp::NormalAlpha);
      if (eraseMode_) op = OpCode(BlendOp::Erase);
      BlendCoverage32(*p32_.coveragePlane, op, options.foreColor, part);
    } else if (depth_ == 8) {
      BlendCoverage8(*p8_.coveragePlane, OpCode(eraseMode_ ? BlendOp::Subtract : BlendOp::ValueByCoverage),
                     ColorToInk(options.foreColor), part);
    }
  }
}

// Coverage keeps growing over a stroke and is merged again with each segment. Blending half
// coverage twice onto the live layer would give three quarters; starting again from the backup
// keeps it at half. Both planes use layer coordinates, so one box serves both.
void CMangaBrush::RestoreBox(const NRECT& box) {
  TBltOp8 copy8;
  copy8.op = OpCode(BlendOp::Copy);
  switch (depth_) {
    case 32: {
      if (p32_.layerPlane == nullptr || p32_.backupPlane == nullptr) return;
      TBltOp32 copy;
      copy.op = OpCode(BlendOp::Copy);
      BlitTile32Rect(copy, *p32_.layerPlane, box.x, box.y, *p32_.backupPlane, box.x, box.y, box.w, box.h);
      break;
    }
    case 8:
      if (p8_.layerPlane != nullptr && p8_.backupPlane != nullptr) {
        p8_.layerPlane->BltPlaneRect(copy8, box.x, box.y, *p8_.backupPlane, box.x, box.y, box.w, box.h);
      }
      break;
    case 1:
      if (p1_.layerPlane != nullptr && p1_.backupPlane != nullptr) {
        p1_.layerPlane->BltPlaneRect(copy8, box.x, box.y, *p1_.backupPlane, box.x, box.y, box.w, box.h);
      }
      break;
    default:
      break;
  }
}

void CMangaBrush::BlendCoverage32(const CImageTile8& source, std::int32_t op, std::uint32_t color,
                                  const NRECT& box) {
  TBltOp32 blend;
  blend.op = op;
  blend.color = color;
  // The box is in layer coordinates and the work plane is document-sized: with an offset of 100,
  // layer x = 20 reads coverage at 120. The layer plane is not checked here, so callers must have
  // done so.
  BltToTile32Rect(blend, *p32_.layerPlane, box.x, box.y, source, box.x + offsetX_, box.y + offsetY_, box.w,
                  box.h);
}

void CMangaBrush::BlendCoverage8(const CImageTile8& source, std::int32_t op, std::uint8_t value,
                                 const NRECT& box) {
  TBltOp8 blend;
  blend.op = op;
  blend.value = value;
  BltPlaneRectEx(blend, *p8_.layerPlane, box.x, box.y, source, box.x + offsetX_, box.y + offsetY_, box.w,
                 box.h);
}

// Types without a branch, such as the bitmap and scatter brushes or a script in mode 0, are left
// as their stamps painted them and must not be restored here.
void CMangaBrush::Merge32(const CBrushInfo& info, const TStrokeOptions& options, const NRECT& box) {
  if (p32_.layerPlane == nullptr || p32_.coveragePlane == nullptr) return;
  std::int32_t op = OpCode(protectAlpha_ ? BlendOp::Normal : BlendOp::NormalAlpha);
  // Erasing takes precedence over alpha protection.
  if (eraseMode_) op = OpCode(BlendOp::Erase);
  if (IsProgramMode1()) {
    MergeScriptCoverage(options, box);
  } else if (type_ == Code(BrushEngineType::CopyStamp)) {
    MergeCopy32(info, box);
  } else if (type_ == Code(BrushEngineType::Pattern)) {
    MergePattern(info, options, box);
  } else if (type_ == Code(BrushEngineType::Blur)) {
    MergeBlur(info, options, box);
  } else if (type_ == Code(BrushEngineType::Pen) || type_ == Code(BrushEngineType::DotPen)) {
    RestoreBox(box);
    BlendCoverage32(*p32_.coveragePlane, op, options.foreColor, box);
  } else if (type_ == Code(BrushEngineType::Erase)) {
    RestoreBox(box);
    BlendCoverage32(*p32_.coveragePlane, OpCode(BlendOp::Erase), options.foreColor, box);
  } else if (type_ == Code(BrushEngineType::Edge)) {
    RestoreBox(box);
    BlendCoverage32(*p32_.coveragePlane, op, options.foreColor, box);
    // The core is blended after the rim, so the back colour ends up on top of the fore colour
    // where they overlap.
    if (p32_.innerPlane != nullptr) BlendCoverage32(*p32_.innerPlane, op, options.backColor, box);
  } else if ((type_ == Code(BrushEngineType::Air) || type_ == Code(BrushEngineType::Wc)) &&
             p32_.colorPlane != nullptr) {
    // The colour plane carries its own colours, so no fore colour is passed. Without that plane
    // the branch is skipped and the layer is not restored either.
    RestoreBox(box);
    TBltOp32 blend;
    blend.op = op;
    BlitTile32Rect(blend, *p32_.layerPlane, box.x, box.y, *p32_.colorPlane, box.x + offsetX_,
                   box.y + offsetY_, box.w, box.h);
  }
}

void CMangaBrush::Merge8(const CBrushInfo& info, const TStrokeOptions& options, const NRECT& box) {
  if (p8_.layerPlane == nullptr || p8_.coveragePlane == nullptr) return;
  const std::int32_t op = OpCode(eraseMode_ ? BlendOp::Subtract : BlendOp::ValueByCoverage);
  if (IsProgramMode1()) {
    MergeScriptCoverage(options, box);
  } else if (type_ == Code(BrushEngineType::Pattern)) {
    MergePattern(info, options, box);
  } else if (type_ == Code(BrushEngineType::Blur)) {
    MergeBlur(info, options, box);
  } else if (type_ == Code(BrushEngineType::Pen) || type_ == Code(BrushEngineType::DotPen) ||
             type_ == Code(BrushEngineType::Air)) {
    RestoreBox(box);
    BlendCoverage8(*p8_.coveragePlane, op, ColorToInk(options.foreColor), box);
  } else if (type_ == Code(BrushEngineType::Erase)) {
    RestoreBox(box);
    BlendCoverage8(*p8_.coveragePlane, OpCode(BlendOp::Subtract), ColorToInk(options.foreColor), box);
  } else if (type_ == Code(BrushEngineType::Edge)) {
    RestoreBox(box);
    BlendCoverage8(*p8_.coveragePlane, op, ColorToInk(options.foreColor), box);
    if (p8_.innerPlane != nullptr) BlendCoverage8(*p8_.innerPlane, op, ColorToInk(options.backColor), box);
  }
}

// The other 1-bit stamps set and clear the layer's bits as they stamp: only the edge merges, setting
// the bits where its rim covers half or more and clearing them under its core.
void CMangaBrush::Merge1(const CBrushInfo& info, const TStrokeOptions& options, const NRECT& box) {
  // Handled before the plane checks below, which apply to the edge type alone.
  if (type_ == Code(BrushEngineType::Pattern)) {
    MergePattern(info, options, box);
    return;
  }
  if (type_ != Code(BrushEngineType::Edge) || p1_.layerPlane == nullptr || p1_.coveragePlane == nullptr)
    return;
  RestoreBox(box);
  TBltOp8 blend;
  blend.op = OpCode(eraseMode_ ? BlendOp::Subtract : BlendOp::Or);
  BltTile8ToTileRect(blend, *p1_.layerPlane, box.x, box.y, *p1_.coveragePlane, box.x + offsetX_,
                     box.y + offsetY_, box.w, box.h);
  if (p1_.innerPlane == nullptr) return;
  // The core is removed last and in both modes, since the Or above may have just set bits beneath
  // it.
  blend.op = OpCode(BlendOp::Subtract);
  BltTile8ToTileRect(blend, *p1_.layerPlane, box.x, box.y, *p1_.innerPlane, box.x + offsetX_,
                     box.y + offsetY_, box.w, box.h);
}

}  // namespace zenk
