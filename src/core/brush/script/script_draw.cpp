// The drawing of brush scripts. In mode 0 a shape is painted onto the layer in its colour, through a
// work plane when a selection, a transparency lock or erasing needs it; in mode 1 its coverage is raised
// into the stroke's coverage plane, which the segment merge colours like a plain brush. Line-art layers
// always take mode 0. Coordinates are layer pixels.
#include <algorithm>
#include <cmath>

#include "core/base/saturate.h"
#include "core/brush/manga_brush.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/dab/dab.h"
#include "core/raster/draw/polygon_fill.h"
#include "core/raster/pixel/luma.h"
#include "core/raster/tile/tile_blit.h"
#include "core/raster/tile/tile_rect_blit.h"

namespace zenk {

namespace {

// An 8-bit layer stores ink, not brightness, so a dark colour gives a high value.
std::uint8_t Ink(std::uint32_t c) {
  return ColorToInk(c);
}

std::uint8_t Bit(std::uint32_t c) {
  return IsDarkColor(c) ? 1 : 0;
}

// Truncation drops the fractions, so the box is widened by 2 pixels on each side to keep the edge
// pixels inside: a leftmost point at 10.7 becomes 10 and the box starts at 8. The cast saturates
// because converting a double beyond the int range is undefined.
NRECT PointsBox(const std::vector<CVector2d>& points) {
  NRECT box;
  for (const CVector2d& p : points) {
    box.UnionPoint(SaturateCast<std::int32_t>(std::trunc(p.x)), SaturateCast<std::int32_t>(std::trunc(p.y)));
  }
  // An empty box must not gain the margin, or it would become a 4 x 4 area that nothing was drawn
  // in.
  if (box.IsEmpty()) return box;
  return NRECT(box.x - 2, box.y - 2, box.w + 4, box.h + 4);
}

// The shape of a script's dab, the same in both parameter records.
template <class Param>
void SetScriptDabShape(Param& param, std::uint8_t a, bool antiAlias, const TDabSampling& sampling, bool hard,
                       double hardness) {
  param.opacity = a;
  param.antiAlias = antiAlias;
  param.sampling = sampling;
  // The record's flag has the opposite sense to the script's argument.
  param.profile = !hard;
  param.hardness = hardness;
}

// One NaN or infinity rejects the whole list before it is turned into a box. An empty list passes,
// so the callers check the number of points themselves.
bool IsFinite(const std::vector<CVector2d>& points) {
  return std::all_of(points.begin(), points.end(),
                     [](const CVector2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

}  // namespace

// Records what a shape touched, in layer pixels, clipped to the layer of the current depth.
// Without a target, w and h stay 0 and nothing is recorded. On a 100 x 100 layer the box (-5, 90,
// 20, 20) is recorded as (0, 90, 15, 10).
void CMangaBrush::AddScriptRect(const NRECT& box) {
  std::int32_t w = 0;
  std::int32_t h = 0;
  if (depth_ == 32 && p32_.layerPlane != nullptr) {
    w = p32_.layerPlane->GetWidth();
    h = p32_.layerPlane->GetHeight();
  } else if (depth_ == 8 && p8_.layerPlane != nullptr) {
    w = p8_.layerPlane->GetWidth();
    h = p8_.layerPlane->GetHeight();
  } else if (depth_ == 1 && p1_.layerPlane != nullptr) {
    w = p1_.layerPlane->GetWidth();
    h = p1_.layerPlane->GetHeight();
  }
  // A box beyond the layer would reach the merge, the refresh and the undo step.
  NRECT clipped;
  NRECT::Intersect(clipped, box, NRECT(0, 0, w, h));
  if (clipped.IsEmpty()) return;
  if (scriptRect_.IsEmpty()) {
    scriptRect_ = clipped;
  } else {
    scriptRect_.Union(clipped);
  }
  // The cells are marked box by box, while scriptRect_ is one bounding rectangle: two small dabs
  // in opposite corners stretch it over nearly the whole layer but mark just the cells they touch.
  dirtyCells_.MarkRect(clipped);
}

// Picks the target by depth and mode and calls at most one of the three painters, which must all
// draw the same shape. The box has to enclose that shape, since the selection limit and the merge
// work only inside it; pixels outside would be lost. The work planes must be empty on entry, so
// each path that used one frees its tiles at the end. When a path needs a plane that is null,
// nothing is painted. The 1-bit test comes first, so scriptMode_ has no effect at that depth.
template <class Paint32, class Paint8, class Paint1>
void CMangaBrush::PaintScriptShape(const NRECT& box, std::uint32_t color, std::uint8_t a, Paint32&& paint32,
                                   Paint8&& paint8, Paint1&& paint1) {
  if (depth_ == 1 && p1_.layerPlane != nullptr) {
    if (p1_.selectionMask == nullptr && !eraseMode_) {
      paint1(*p1_.layerPlane, Bit(color));
    } else if (scriptPlane1_ != nullptr) {
      // The work plane gets set bits whatever the colour; the merge below decides whether they set
      // or clear the layer's bits. A light colour painted as 0 would leave no shape to merge.
      paint1(*scriptPlane1_, 1);
      if (p1_.selectionMask != nullptr) {
        TBltOp8 limit;
        limit.op = OpCode(BlendOp::SubtractOutside);
        // The selection mask is addressed in layer coordinates plus the offset: with offsetX_ at
        // 30, layer x 12 reads mask x 42.
        BltTile8ToTileRect(limit, *scriptPlane1_, box.x, box.y, *p1_.selectionMask, box.x + offsetX_,
                           box.y + offsetY_, box.w, box.h);
      }
      TBltOp8 op;
      op.op = OpCode(Bit(color) == 1 && !eraseMode_ ? BlendOp::Or : BlendOp::Subtract);
      BltTile1ToTileRect(op, *p1_.layerPlane, box.x, box.y, *scriptPlane1_, box.x, box.y, box.w, box.h);
      scriptPlane1_->FreeTiles();
    }
  } else if (scriptMode_ == 1 && (depth_ == 32 || depth_ == 8)) {
    CImageTile8* coverage = depth_ == 32 ? p32_.coveragePlane : p8_.coveragePlane;
    const CImageTile8* mask = depth_ == 32 ? p32_.selectionMask : p8_.selectionMask;
    if (coverage == nullptr || scriptPlane8_ == nullptr) return;
    // The shape goes in with its opacity but without its colour, which plays no part in this mode.
    paint8(*scriptPlane8_, 255, a);
    if (mask != nullptr) {
      TBltOp8 limit;
      limit.op = OpCode(BlendOp::SubtractOutside);
      BltPlaneRectEx(limit, *scriptPlane8_, box.x, box.y, *mask, box.x + offsetX_, box.y + offsetY_, box.w,
                     box.h);
    }
    TBltOp8 raise;
    // The larger value wins instead of a sum, so overlapping shapes of one stroke do not build up:
    // 100 over 160 stays 160.
    raise.op = OpCode(BlendOp::Lighten8);
    // The coverage plane uses the same offset coordinates as the mask, unlike the layer merges
    // below, which add no offset.
    BltPlaneRectEx(raise, *coverage, box.x + offsetX_, box.y + offsetY_, *scriptPlane8_, box.x, box.y, box.w,
                   box.h);
    scriptPlane8_->FreeTiles();
  } else if (depth_ == 32 && p32_.layerPlane != nullptr) {
    if (p32_.selectionMask == nullptr && !protectAlpha_ && !eraseMode_) {
      paint32(*p32_.layerPlane, color, a);
    } else if (scriptPlane32_ != nullptr) {
      // Colour and opacity are already in the work plane's pixels here, so the merge sets neither.
      paint32(*scriptPlane32_, color, a);
      if (p32_.selectionMask != nullptr) {
        TBltOp32 limit;
        limit.op = OpCode(BlendOp::EraseOutside);
        BltToTile32Rect(limit, *scriptPlane32_, box.x, box.y, *p32_.selectionMask, box.x + offsetX_,
                        box.y + offsetY_, box.w, box.h);
      }
      TBltOp32 op;
      // Erasing takes precedence over the transparency lock; the lock in turn selects the
      // operation that differs from the usual alpha compositing.
      op.op = OpCode(eraseMode_ ? BlendOp::Erase : protectAlpha_ ? BlendOp::Normal : BlendOp::NormalAlpha);
      BlitTile32Rect(op, *p32_.layerPlane, box.x, box.y, *scriptPlane32_, box.x, box.y, box.w, box.h);
      scriptPlane32_->FreeTiles();
    }
  } else if (depth_ == 8 && p8_.layerPlane != nullptr) {
    if (p8_.selectionMask == nullptr && !eraseMode_) {
      paint8(*p8_.layerPlane, Ink(color), a);
    } else if (scriptPlane8_ != nullptr) {
      // The work plane holds bare coverage, and the ink and opacity follow at the merge. White ink
      // is 0, so painting the ink itself would make a white shape look the same as untouched
      // pixels.
      paint8(*scriptPlane8_, 255, 255);
      if (p8_.selectionMask != nullptr) {
        TBltOp8 limit;
        limit.op = OpCode(BlendOp::SubtractOutside);
        BltPlaneRectEx(limit, *scriptPlane8_, box.x, box.y, *p8_.selectionMask, box.x + offsetX_,
                       box.y + offsetY_, box.w, box.h);
      }
      TBltOp8 op;
      op.op = OpCode(eraseMode_ ? BlendOp::Subtract : BlendOp::ValueByCoverage);
      op.value = Ink(color);
      op.opacity = a;
      BltPlaneRectEx(op, *p8_.layerPlane, box.x, box.y, *scriptPlane8_, box.x, box.y, box.w, box.h);
      scriptPlane8_->FreeTiles();
    }
  }
}

void CMangaBrush::FillRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                           std::uint32_t color, std::uint8_t a) {
  // A zero or negative side draws nothing and records nothing.
  if (w <= 0 || h <= 0) return;
  const NRECT box(x, y, w, h);
  PaintScriptShape(
      box, color, a,
      [&](CImageTile32& plane, std::uint32_t c, std::uint8_t o) {
        TFillOp32 fill;
        fill.mode = 2;
        fill.color = c;
        fill.opacity = o;
        plane.FillRectOp(fill, x, y, w, h);
      },
      [&](CImageTile8& plane, std::uint8_t v, std::uint8_t o) {
        TFillOp8 fill;
        fill.mode = 2;
        fill.value = v;
        fill.opacity = o;
        plane.FillRectOp(fill, x, y, w, h);
      },
      [&](CImageTile1& plane, std::uint8_t bit) {
        TFillOp1 fill;
        fill.value = bit;
        plane.FillRectOp(fill, x, y, w, h);
      });
  // The corners are whole pixels, so the box needs no margin. It may reach past the layer; the
  // clipping happens in here.
  AddScriptRect(box);
}

void CMangaBrush::FillPolygon(const std::vector<CVector2d>& polygon, std::uint32_t color, std::uint8_t a) {
  // Fewer than three points enclose no area. The finite check must come before PointsBox, which
  // converts the coordinates to integers.
  if (polygon.size() < 3 || !IsFinite(polygon)) return;
  const NRECT box = PointsBox(polygon);
  PolyFillOption option;
  option.antiAlias = scriptValues_.scriptAntiAlias;
  option.fourRows = scriptValues_.scriptAntiAlias;
  PaintScriptShape(
      box, color, a,
      [&](CImageTile32& plane, std::uint32_t c, std::uint8_t o) {
        FillPolygonNonZeroTile32(plane, polygon, c, o, option);
      },
      [&](CImageTile8& plane, std::uint8_t v, std::uint8_t o) {
        FillPolygonTile8NonZero(plane, polygon, v, o, option);
      },
      [&](CImageTile1& plane, std::uint8_t bit) {
        // A bit cannot be partly opaque, so a fixed 255 takes the place of the script's opacity.
        FillPolygonNonZeroTile1(plane, polygon, bit, 255, option);
      });
  AddScriptRect(box);
}

// Hands the polygons to the filler as one shape. Separate FillPolygon calls would composite a
// half-opaque colour twice wherever two of them overlap. One point that is not finite drops the
// whole set.
void CMangaBrush::FillPolygonSet(const std::vector<std::vector<CVector2d>>& polygons, std::uint32_t color,
                                 std::uint8_t a) {
  std::vector<CVector2d> all;
  for (const auto& polygon : polygons) {
    if (!IsFinite(polygon)) return;
    all.insert(all.end(), polygon.begin(), polygon.end());
  }
  // The joined list serves only this count and the box. The count is over the set, so a polygon
  // with fewer than three points can still reach the filler beside others.
  if (all.size() < 3) return;
  const NRECT box = PointsBox(all);
  PolyFillOption option;
  option.antiAlias = scriptValues_.scriptAntiAlias;
  option.fourRows = scriptValues_.scriptAntiAlias;
  PaintScriptShape(
      box, color, a,
      [&](CImageTile32& plane, std::uint32_t c, std::uint8_t o) {
        FillPolygonSetTile32(plane, polygons, c, o, option);
      },
      [&](CImageTile8& plane, std::uint8_t v, std::uint8_t o) {
        FillPolygonSetTile8(plane, polygons, v, o, option);
      },
      [&](CImageTile1& plane, std::uint8_t bit) { FillPolygonSetTile1(plane, polygons, bit, 255, option); });
  AddScriptRect(box);
}

// Draws a dab straight onto the layer, or, when erasing, onto the work plane, from which takeAway
// removes it from the layer. The dab callback applies the selection itself, so there is no
// limiting step as in PaintScriptShape. Erasing without a work plane does nothing.
template <class Plane, class Dab, class TakeAway>
void CMangaBrush::DabOrErase(Plane& layer, Plane* work, const Dab& dab, const TakeAway& takeAway) {
  if (!eraseMode_) {
    dab(layer);
  } else if (work != nullptr) {
    dab(*work);
    takeAway(layer, *work);
    work->FreeTiles();
  }
}

// Goes its own way instead of through PaintScriptShape, because the dab functions take the
// selection mask directly and a work plane is needed only for erasing at 32 and 8 bits. A position
// or radius that is not finite drops the dab.
void CMangaBrush::DrawCircleDab(double x, double y, double r, std::uint32_t color, std::uint8_t a, bool hard,
                                double hardness) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r)) return;
  // Smaller dabs get a higher sampling number, as their edge is a larger share of them. The limits
  // are exclusive: a radius of 1.9 gives 9, 2 gives 7, 4.9 gives 5 and 5 gives 4.
  const std::int32_t n = r < 2 ? 9 : r < 3 ? 7 : r < 5 ? 5 : 4;
  const TDabSampling sampling{n, 1, 1};
  // One pixel of margin surrounds the circle: x = 10.5 with r = 3 gives a left edge of 6 and a
  // width of 8, so pixels 6 to 13 hold the span from 7.5 to 13.5.
  const NRECT box(
      SaturateCast<std::int32_t>(std::trunc(x - r - 1)), SaturateCast<std::int32_t>(std::trunc(y - r - 1)),
      SaturateCast<std::int32_t>(std::trunc(2 * r + 2)), SaturateCast<std::int32_t>(std::trunc(2 * r + 2)));
  // A bad hardness is replaced rather than dropping the dab, since the place and size are still
  // usable.
  if (!std::isfinite(hardness)) hardness = 1.0;
  if (depth_ == 1 && p1_.layerPlane != nullptr) {
    TDabParam8 param;
    // At this depth erasing is just drawing zeros, so no work plane is involved.
    param.value = eraseMode_ ? 0 : Bit(color);
    param.opacity = 255;
    param.sampling = sampling;
    param.profile = !hard;
    param.hardness = hardness;
    // FillCircle is given no mask, so it serves only circles with a radius above 10 and no
    // selection.
    if (r <= 10 || p1_.selectionMask != nullptr) {
      DrawDabTile1(*p1_.layerPlane, p1_.selectionMask, offsetX_, offsetY_, x, y, r, param);
    } else {
      p1_.layerPlane->FillCircle(x, y, r, param);
    }
  } else if (scriptMode_ == 1 && (depth_ == 32 || depth_ == 8)) {
    CImageTile8* coverage = depth_ == 32 ? p32_.coveragePlane : p8_.coveragePlane;
    const CImageTile8* mask = depth_ == 32 ? p32_.selectionMask : p8_.selectionMask;
    if (coverage != nullptr) {
      TDabParam8 param;
      param.value = 255;
      // Overlapping dabs keep the larger value, the rule PaintScriptShape and SetPixel follow for
      // coverage as well.
      param.keepMax = true;
      SetScriptDabShape(param, a, scriptValues_.scriptAntiAlias, sampling, hard, hardness);
      // Coverage and mask share one coordinate system, so the offset moves the centre and the mask
      // offsets are 0.
      DrawDabTile8(*coverage, mask, 0, 0, x + offsetX_, y + offsetY_, r, param);
    }
  } else if (depth_ == 32 && p32_.layerPlane != nullptr) {
    TDabParam param;
    param.color = color;
    param.over = !protectAlpha_;
    SetScriptDabShape(param, a, scriptValues_.scriptAntiAlias, sampling, hard, hardness);
    DabOrErase(
        *p32_.layerPlane, scriptPlane32_.get(),
        [&](CImageTile32& plane) {
          DrawDabTile32(plane, p32_.selectionMask, offsetX_, offsetY_, x, y, r, param);
        },
        [&](CImageTile32& layer, const CImageTile32& work) {
          TBltOp32 op;
          op.op = OpCode(BlendOp::Erase);
          BlitTile32Rect(op, layer, box.x, box.y, work, box.x, box.y, box.w, box.h);
        });
  } else if (depth_ == 8 && p8_.layerPlane != nullptr) {
    TDabParam8 param;
    param.value = Ink(color);
    SetScriptDabShape(param, a, scriptValues_.scriptAntiAlias, sampling, hard, hardness);
    DabOrErase(
        *p8_.layerPlane, scriptPlane8_.get(),
        [&](CImageTile8& plane) {
          DrawDabTile8(plane, p8_.selectionMask, offsetX_, offsetY_, x, y, r, param);
        },
        [&](CImageTile8& layer, const CImageTile8& work) {
          TBltOp8 op;
          op.op = OpCode(BlendOp::Subtract);
          BltPlaneRectEx(op, layer, box.x, box.y, work, box.x, box.y, box.w, box.h);
        });
  }
  AddScriptRect(box);
}

std::uint32_t CMangaBrush::GetPixel(std::int32_t x, std::int32_t y) const {
  if (depth_ == 32 && p32_.layerPlane != nullptr) return p32_.layerPlane->GetPixel(x, y);
  if (depth_ == 8 && p8_.layerPlane != nullptr) {
    // Stored ink is turned back into an opaque grey: ink 200 reads as 55 in each channel.
    const std::uint32_t v = 255 - p8_.layerPlane->GetPixel(x, y);
    return MakePixel(255, v, v, v);
  }
  if (depth_ == 1 && p1_.layerPlane != nullptr)
    return p1_.layerPlane->GetPixel(x, y) != 0 ? 0xFF000000u : 0xFFFFFFFFu;
  // Checks and queries run without a target.
  return 0;
}

std::int32_t CMangaBrush::GetPixelAlpha(std::int32_t x, std::int32_t y) const {
  if (depth_ == 32 && p32_.layerPlane != nullptr)
    return static_cast<std::int32_t>(PixelA(p32_.layerPlane->GetPixel(x, y)));
  // Ink doubles as alpha here and at 1 bit, so an empty pixel gives 0 although GetPixel reports it
  // as opaque white.
  if (depth_ == 8 && p8_.layerPlane != nullptr) return p8_.layerPlane->GetPixel(x, y);
  if (depth_ == 1 && p1_.layerPlane != nullptr) return p1_.layerPlane->GetPixel(x, y) != 0 ? 255 : 0;
  return 0;
}

void CMangaBrush::SetPixel(std::int32_t x, std::int32_t y, std::uint8_t red, std::uint8_t green,
                           std::uint8_t blue, std::int32_t a) {
  a = std::clamp(a, 0, 255);
  const std::uint32_t c = MakePixel(255, red, green, blue);
  auto masked = [&](const CImageTile8* mask) {
    // The selection scales the opacity, rounding down: a = 200 under a mask value of 128 gives
    // 25600 / 255 = 100. The clamp above keeps the result within a byte for the casts below.
    return mask == nullptr ? a : mask->GetPixel(x + offsetX_, y + offsetY_) * a / 255;
  };
  if (depth_ == 1 && p1_.layerPlane != nullptr) {
    // A bit cannot be partly selected, so the mask acts as a threshold: 127 blocks the pixel and
    // 128 lets it through. The opacity is not consulted.
    if (p1_.selectionMask == nullptr || p1_.selectionMask->GetPixel(x + offsetX_, y + offsetY_) >= 128) {
      p1_.layerPlane->SetPixel(x, y, ColorLuma(c) < 128 && !eraseMode_ ? 1 : 0);
    }
  } else if (scriptMode_ == 1 && (depth_ == 32 || depth_ == 8)) {
    CImageTile8* coverage = depth_ == 32 ? p32_.coveragePlane : p8_.coveragePlane;
    const std::int32_t v = masked(depth_ == 32 ? p32_.selectionMask : p8_.selectionMask);
    // Coverage is only ever raised, so setting a pixel again with a lower value changes nothing.
    if (coverage != nullptr && v > 0 && coverage->GetPixel(x + offsetX_, y + offsetY_) < v) {
      coverage->SetPixel(x + offsetX_, y + offsetY_, static_cast<std::uint8_t>(v));
    }
  } else if (depth_ == 32 && p32_.layerPlane != nullptr) {
    const std::int32_t v = masked(p32_.selectionMask);
    if (v > 0) {
      if (eraseMode_) {
        // Erasing ignores the strength of v: anything above 0 clears the pixel completely.
        p32_.layerPlane->SetPixel(x, y, 0);
      } else if (protectAlpha_) {
        // The same split as in PaintScriptShape: one operation under the transparency lock,
        // another without it.
        p32_.layerPlane->PlotNormal(x, y, c, static_cast<std::uint8_t>(v));
      } else {
        p32_.layerPlane->PlotOver(x, y, c, static_cast<std::uint8_t>(v));
      }
    }
  } else if (depth_ == 8 && p8_.layerPlane != nullptr) {
    const std::int32_t v = masked(p8_.selectionMask);
    if (v > 0) {
      if (eraseMode_) {
        p8_.layerPlane->SetPixel(x, y, 0);
      } else {
        // Ink is the inverse of brightness: a luma of 55 is plotted as 200, which GetPixel reads
        // back as 55 when v is full.
        p8_.layerPlane->PlotBlend(x, y, static_cast<std::uint8_t>(255 - ColorLuma(c)), v);
      }
    }
  }
  AddScriptPoint(x, y);
}

}  // namespace zenk
