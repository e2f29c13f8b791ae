/*
 * Supplies the steps that edits share: checking that the active layer may be changed, filling a
 * shape's coverage into it with an undo step, and refreshing what depends on the changed pixels.
 * Coverage planes and selection masks use document coordinates, while layer planes use their own,
 * shifted by the layer's offset. A fill picks the routine for the layer's depth, and
 * FillShapeFrame then finds the changeable area, records undo, blits and frees emptied tiles. It
 * returns the area in layer coordinates, the form RefreshLayerRect takes. Undo has to be recorded
 * before the pixels change, and the refresh comes after.
 */
#include "core/edit/edit_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/base/number_text.h"
#include "core/edit/edit_context.h"
#include "core/engine/engine_busy.h"
#include "core/engine/manga_engine.h"
#include "core/engine/undo/manga_undo.h"
#include "core/lang/message_text.h"
#include "core/raster/blend/row_blit.h"
#include "core/raster/colour/colour_space.h"
#include "core/raster/geom/clip.h"
#include "core/raster/pixel/luma.h"
#include "core/raster/tile/tile_blit.h"
#include "core/raster/tile/tile_rect_blit.h"
#include "core/view/manga_view.h"

namespace zenk {

// Tests only that an active layer exists. A hidden or locked layer passes here and is turned away
// by GetEditableLayer.
bool IsActiveLayerEditable(const CEditContext* event) {
  const CMangaEngine* engine = event != nullptr ? event->GetEngine() : nullptr;
  return engine != nullptr && engine->GetActiveLayer() != nullptr;
}

// Null means the edit must not start. The order matters: IsActiveLayerEditable proves that the
// engine and its active layer exist, which the unchecked calls further down rely on.
CMangaLayer* GetEditableLayer(const CEditContext* event) {
  if (IsEngineBusy() || event == nullptr) return nullptr;
  if (!IsActiveLayerEditable(event)) return nullptr;
  if (event->GetUndo() == nullptr || event->GetControl() == nullptr) return nullptr;
  CMangaLayer* layer = event->GetEngine()->GetActiveLayer();
  if (!layer->IsVisible() || layer->IsLocked()) return nullptr;
  return layer;
}

// A selection whose mask holds no tiles counts as no selection, so callers treat the whole layer
// as open to the edit instead of clipping everything away.
CMangaSelect* GetActiveSelection(const CMangaEngine& engine) {
  CMangaSelect* select = engine.GetActiveSelect();
  return select != nullptr && select->GetMask().HasAnyTile() ? select : nullptr;
}

// Answers 0 without a view, but the event itself must not be null.
double ViewRotation(const CEditContext* event) {
  return event->GetView() != nullptr ? event->GetView()->GetInfo()->GetRotation() : 0.0;
}

// The three overloads share one signature so that the FillShapeFrame template can record undo for
// a plane of any depth without knowing which it has.
void PushPlanePixels(CMangaUndo& undo, const CImageTile32& plane, const NRECT& rect, std::int32_t index,
                     const std::string& caption) {
  undo.PushPixels32(plane, rect, index, caption);
}

void PushPlanePixels(CMangaUndo& undo, const CImageTile8& plane, const NRECT& rect, std::int32_t index,
                     const std::string& caption) {
  undo.PushPixels8(plane, rect, index, caption);
}

void PushPlanePixels(CMangaUndo& undo, const CImageTile1& plane, const NRECT& rect, std::int32_t index,
                     const std::string& caption) {
  undo.PushPixels1(plane, rect, index, caption);
}

// The area is in document coordinates. For a layer at offset 100 that is 50 wide, an area at x 120
// of width 40 starts at 20 and ends at 60, past 50, so the plane misses part of it. The sums are
// done in 64 bits so that extreme offsets cannot overflow. An empty area never counts as missed.
bool PlaneMissesArea(const CMangaLayer& layer, const NRECT& area) {
  if (area.IsEmpty() || layer.CoversDocument()) return false;
  const std::int64_t x = std::int64_t{area.x} - layer.GetOffsetX();
  const std::int64_t y = std::int64_t{area.y} - layer.GetOffsetY();
  return x < 0 || y < 0 || x + area.w > layer.GetWidth() || y + area.h > layer.GetHeight();
}

// True tells the caller two things: the undo step is already recorded, and layer coordinates
// worked out earlier may be stale.
bool GrowPlaneForEdit(CMangaUndo& undo, CMangaLayer& layer, std::int32_t index, const NRECT& area,
                      const std::string& caption) {
  if (!PlaneMissesArea(layer, area)) return false;
  // The whole layer is pushed, and before FitPlane, because a record of pixels alone could not
  // bring back the plane's earlier size and offset.
  undo.PushLayer(layer, index, caption);
  layer.FitPlane(0, 0);
  return true;
}

// Document-sized so that a coverage pixel and a selection mask pixel share coordinates;
// WalkMaskedRows refuses planes of different sizes.
void MakeCoveragePlane(const CMangaEngine& engine, CImageTile8& coverage) {
  coverage.Resize(engine.GetWidth(), engine.GetHeight());
}

namespace {

// Ink runs opposite to brightness: a colour average of 64 gives 191, and an average of 255 gives
// no ink.
std::int32_t MeanInk(std::uint32_t colour) {
  return 255 - ColorAverage(&colour);
}

bool IsDarkColour(std::uint32_t colour) {
  return ColorLuma(colour) < 128;
}

/// Where a coverage fill lands: the coverage's used bounds (document) and, in layer coordinates, the
/// part that can change (cut to the selection's tiles when there is a selection).
struct TFillArea {
  NRECT bounds;
  NRECT rect;
  const CImageTile8* mask = nullptr;
};

// Example: coverage bounds (50, 40, 20, 10) on a layer at offset (30, 30) give the rect (20, 10,
// 20, 10). Selection bounds (60, 40, 100, 100) become (30, 10, 100, 100) in the layer, which cuts
// the rect to (30, 10, 10, 10). The bounds stay uncut because the blit reads the coverage from
// there and leaves the clipping to the mask. Empty coverage returns an empty rect and a null mask,
// whatever the selection.
TFillArea FillAreaOf(const CImageTile8& coverage, const CMangaEngine& engine, const CMangaLayer& layer) {
  TFillArea area;
  area.bounds = coverage.GetUsedBounds();
  if (area.bounds.IsEmpty()) return area;
  const std::int32_t ox = layer.GetOffsetX();
  const std::int32_t oy = layer.GetOffsetY();
  area.rect = NRECT(area.bounds.x - ox, area.bounds.y - oy, area.bounds.w, area.bounds.h);
  if (const CMangaSelect* select = GetActiveSelection(engine)) {
    area.mask = &select->GetMask();
    NRECT maskBounds = area.mask->GetUsedBounds();
    maskBounds.x -= ox;
    maskBounds.y -= oy;
    NRECT cut;
    NRECT::Intersect(cut, area.rect, maskBounds);
    area.rect = cut;
  }
  return area;
}

/// Walks the rows of a masked blit: source and mask share coordinates, the destination is offset.
template <class Destination, class Row>
bool WalkMaskedRows(bool needsSource, Destination& destination, std::int32_t dx, std::int32_t dy,
                    const CImageTile8& source, std::int32_t sx, std::int32_t sy, std::int32_t w,
                    std::int32_t h, const CImageTile8& mask, Row&& blitRow) {
  // The mask is read at the source's coordinates, so differing sizes are refused before anything
  // is drawn.
  if (mask.GetWidth() != source.GetWidth() || mask.GetHeight() != source.GetHeight()) return false;
  TBlitRect r{sx, sy, w, h, dx, dy};
  // Clipping adjusts r against both planes, so everything below must use r and not the original
  // arguments.
  if (!ClipBlitRect({source.GetWidth(), source.GetHeight()},
                    {destination.GetWidth(), destination.GetHeight()}, r)) {
    return false;
  }
  for (std::int32_t row = 0; row < r.h; ++row) {
    const std::int32_t srcY = r.sy + row;
    // Rows without source data are skipped only when the operation depends on the source; one that
    // does not must still run there. Rows without mask data are skipped for every operation.
    if (needsSource && !source.RowHasData(r.sx, srcY, r.w)) continue;
    if (!mask.RowHasData(r.sx, srcY, r.w)) continue;
    const std::uint8_t* from = source.ReadRowInto(source.GetRowBuffer(), r.sx, srcY, r.w);
    const std::uint8_t* weights = mask.ReadRowInto(mask.GetRowBuffer(), r.sx, srcY, r.w);
    // The destination row is read first because the operation combines with the pixels already
    // there; WriteRowFrom then puts the result back.
    std::uint8_t* to = destination.ReadRowInto(destination.GetRowBuffer(), r.dx, r.dy + row, r.w);
    // An unreadable row is passed over and the walk goes on, so true does not promise that each
    // row was written.
    if (from == nullptr || weights == nullptr || to == nullptr) continue;
    blitRow(from, to, weights, r);
    destination.WriteRowFrom(to, r.dx, r.dy + row, r.w);
  }
  return true;
}

}  // namespace

// The walker hands rows over as bytes whatever the depth, hence the cast to 32-bit pixels. False
// means the planes' sizes differ or clipping left nothing to do.
bool BltTile8ToTile32Masked(const TBltOp32& op, CImageTile32& destination, std::int32_t dx, std::int32_t dy,
                            const CImageTile8& source, std::int32_t sx, std::int32_t sy, std::int32_t w,
                            std::int32_t h, const CImageTile8& mask) {
  return WalkMaskedRows(
      BltOpNeedsSource(op.op), destination, dx, dy, source, sx, sy, w, h, mask,
      [&](const std::uint8_t* from, std::uint8_t* to, const std::uint8_t* weights, const TBlitRect& r) {
        // The row blitter reads the mask at the source position.
        BltRowMasked8To32(op, from, r.sx, reinterpret_cast<std::uint32_t*>(to), r.dx, r.w, weights);
      });
}

bool BltTile8ToTile8Masked(const TBltOp8& op, CImageTile8& destination, std::int32_t dx, std::int32_t dy,
                           const CImageTile8& source, std::int32_t sx, std::int32_t sy, std::int32_t w,
                           std::int32_t h, const CImageTile8& mask) {
  return WalkMaskedRows(
      BltOpNeedsSource(op.op), destination, dx, dy, source, sx, sy, w, h, mask,
      [&](const std::uint8_t* from, std::uint8_t* to, const std::uint8_t* weights, const TBlitRect& r) {
        BltRowMasked8To8(op, from, r.sx, to, r.dx, r.w, weights);
      });
}

bool BltTile8ToTile1Masked(const TBltOp8& op, CImageTile1& destination, std::int32_t dx, std::int32_t dy,
                           const CImageTile8& source, std::int32_t sx, std::int32_t sy, std::int32_t w,
                           std::int32_t h, const CImageTile8& mask) {
  return WalkMaskedRows(
      BltOpNeedsSource(op.op), destination, dx, dy, source, sx, sy, w, h, mask,
      [&](const std::uint8_t* from, std::uint8_t* to, const std::uint8_t* weights, const TBlitRect& r) {
        BltRowMasked8To1(op, from, r.sx, to, r.dx, r.w, weights);
      });
}

bool FillRectCoverage8(CImageTile8& plane, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                       std::uint8_t value, std::uint8_t opacity) {
  TFillOp8 fill;
  fill.mode = 1;
  fill.opacity = opacity;
  fill.value = value;
  return plane.FillRectOp(fill, x, y, w, h);
}

namespace {

/// The frame of a coverage fill at every depth: the area that can change, one undo step of the
/// plane's pixels there, the blit at the coverage's bounds (offset into the layer) and the tiles it
/// emptied freed. `blit(plane, dx, dy, bounds, mask)` gets the selection's mask or null.
template <class PlaneOf, class Blit>
void FillShapeFrame(NRECT* out, const CImageTile8& coverage, CMangaEngine& engine, CMangaUndo& undo,
                    const std::string& caption, PlaneOf&& planeOf, Blit&& blit) {
  // Stays empty without an active layer or when nothing can change. `out` is written on each of
  // these paths, so a caller never reads a stale rect.
  NRECT result;
  if (CMangaLayer* layer = engine.GetActiveLayer()) {
    TFillArea area = FillAreaOf(coverage, engine, *layer);
    // Growth is tried only when the selection leaves something to change; otherwise a fill without
    // effect would still record an undo step. The painted bounds are passed in document
    // coordinates, as PlaneMissesArea expects.
    const bool grown = !area.rect.IsEmpty() && GrowPlaneForEdit(undo, *layer, engine.GetActiveIndex(),
                                                                coverage.GetPaintedBounds(), caption);
    // Growing can move the layer's offset, which would leave the first rect pointing at the wrong
    // pixels.
    if (grown) area = FillAreaOf(coverage, engine, *layer);
    result = area.rect;
    if (!area.rect.IsEmpty()) {
      auto& plane = planeOf(*layer);
      // Must come before the blit, as it saves the old pixels. After growth the whole layer is
      // already recorded, and a second push would split one fill into two undo steps.
      if (!grown) PushPlanePixels(undo, plane, area.rect, engine.GetActiveIndex(), caption);
      const NRECT& b = area.bounds;
      const std::int32_t dx = b.x - layer->GetOffsetX();
      const std::int32_t dy = b.y - layer->GetOffsetY();
      // The blit covers the uncut bounds. With a selection, the mask is what keeps the changes
      // inside the smaller rect recorded for undo.
      blit(plane, dx, dy, b, area.mask);
      plane.FreeEmptyTilesInRect(dx, dy, b.w, b.h);
    }
  }
  if (out != nullptr) *out = result;
}

}  // namespace

void FillShapeToLayer32(NRECT* out, std::uint32_t colour, const CImageTile8& coverage, CMangaEngine& engine,
                        CMangaUndo& undo, const std::string& caption) {
  CMangaLayer* layer = engine.GetActiveLayer();
  TBltOp32 op;
  op.color = colour;
  // Protected alpha selects Normal in place of NormalAlpha. A missing layer is tolerated here
  // because FillShapeFrame then only reports an empty rect.
  op.op = OpCode(layer != nullptr && layer->IsProtectAlpha() ? BlendOp::Normal : BlendOp::NormalAlpha);
  // Colour 0 stands for erasing. It is tested last, so it overrides either of the drawing
  // operations. Black with a non-zero alpha is a different value and still draws.
  if (colour == 0) op.op = OpCode(BlendOp::Erase);
  FillShapeFrame(
      out, coverage, engine, undo, caption, [](CMangaLayer& l) -> CImageTile32& { return l.GetTile32(); },
      [&](CImageTile32& plane, std::int32_t dx, std::int32_t dy, const NRECT& b, const CImageTile8* mask) {
        if (mask != nullptr) {
          BltTile8ToTile32Masked(op, plane, dx, dy, coverage, b.x, b.y, b.w, b.h, *mask);
        } else {
          BltToTile32Rect(op, plane, dx, dy, coverage, b.x, b.y, b.w, b.h);
        }
      });
}

// The plane stores ink, not colour, so the colour is reduced to one value by MeanInk: an average
// of 55 is laid down as 200 where covered. Colour 0 subtracts the coverage's ink instead of
// setting a value.
void FillShapeToLayer8(NRECT* out, std::uint32_t colour, const CImageTile8& coverage, CMangaEngine& engine,
                       CMangaUndo& undo, const std::string& caption) {
  TBltOp8 op;
  op.value = static_cast<std::uint8_t>(MeanInk(colour));
  op.op = OpCode(colour == 0 ? BlendOp::Subtract : BlendOp::ValueByCoverage);
  FillShapeFrame(
      out, coverage, engine, undo, caption, [](CMangaLayer& l) -> CImageTile8& { return l.GetTile8(); },
      [&](CImageTile8& plane, std::int32_t dx, std::int32_t dy, const NRECT& b, const CImageTile8* mask) {
        if (mask != nullptr) {
          BltTile8ToTile8Masked(op, plane, dx, dy, coverage, b.x, b.y, b.w, b.h, *mask);
        } else {
          BltPlaneRectEx(op, plane, dx, dy, coverage, b.x, b.y, b.w, b.h);
        }
      });
}

void FillShapeToLayer1(NRECT* out, std::uint32_t colour, const CImageTile8& coverage, CMangaEngine& engine,
                       CMangaUndo& undo, const std::string& caption) {
  TBltOp8 op;
  // A 1-bit plane can only gain or lose ink: dark colours (luma up to 127) set pixels, lighter
  // ones remove them. Colour 0 is tested separately because its luma alone would class it as dark.
  op.op = OpCode(colour != 0 && IsDarkColour(colour) ? BlendOp::Or : BlendOp::Subtract);
  FillShapeFrame(
      out, coverage, engine, undo, caption, [](CMangaLayer& l) -> CImageTile1& { return l.GetTile1(); },
      [&](CImageTile1& plane, std::int32_t dx, std::int32_t dy, const NRECT& b, const CImageTile8* mask) {
        if (mask != nullptr) {
          BltTile8ToTile1Masked(op, plane, dx, dy, coverage, b.x, b.y, b.w, b.h, *mask);
        } else {
          BltTile8ToTileRect(op, plane, dx, dy, coverage, b.x, b.y, b.w, b.h);
        }
      });
}

// FillShapeToActiveLayer does not choose this variant; a caller that wants the coverage's greys as
// dots has to call it directly. The dots are made in a temporary 1-bit plane of the coverage's
// size, so they can be combined with the selection mask in document coordinates before reaching
// the layer.
void FillShapeToLayer1Halftone(NRECT* out, std::uint32_t colour, const CImageTile8& coverage,
                               std::int32_t lines, std::int32_t dpi, CMangaEngine& engine, CMangaUndo& undo,
                               const std::string& caption) {
  const bool ink = IsDarkColour(colour);
  FillShapeFrame(
      out, coverage, engine, undo, caption, [](CMangaLayer& l) -> CImageTile1& { return l.GetTile1(); },
      [&](CImageTile1& plane, std::int32_t dx, std::int32_t dy, const NRECT& b, const CImageTile8* mask) {
        CHalftoneData screen;
        screen.Setup(1, static_cast<double>(lines), dpi);
        CImageTile1 screened;
        screened.Resize(coverage.GetWidth(), coverage.GetHeight());
        // The last two arguments work out to the layer's offset: with b.x 50 and dx 20 the first
        // is 30.
        ScreenHalftoneRect(screen, screened, coverage, b.x, b.y, b.w, b.h, b.x - dx, b.y - dy);
        if (mask == nullptr) {
          TBltOp1 op;
          op.op = OpCode(ink ? BlendOp::Or : BlendOp::Subtract);
          plane.BltPlaneRect(op, dx, dy, screened, b.x, b.y, b.w, b.h);
          return;
        }
        // With a selection the dots are placed one by one, since a 1-bit pixel cannot take a
        // partial weight: a mask value of 128 lets the dot through, 127 does not. Gaps between
        // dots are not written, so the layer's pixels show there unchanged.
        for (std::int32_t y = b.y; y < b.y + b.h; ++y) {
          if (!screened.RowHasData(b.x, y, b.w) || !mask->RowHasData(b.x, y, b.w)) continue;
          for (std::int32_t x = b.x; x < b.x + b.w; ++x) {
            if (screened.GetPixel(x, y) != 0 && mask->GetPixel(x, y) >= 128) {
              // Converts from document to layer coordinates: x 60 with b.x 50 and dx 20 lands on
              // 30.
              plane.SetPixel(x - b.x + dx, y - b.y + dy, ink ? 1 : 0);
            }
          }
        }
      });
}

// A missing layer, or one of none of these three depths, is left untouched: no undo step is
// recorded and `out` becomes an empty rect.
void FillShapeToActiveLayer(NRECT* out, std::uint32_t colour, const CImageTile8& coverage,
                            CMangaEngine& engine, CMangaUndo& undo, const std::string& caption) {
  const CMangaLayer* layer = engine.GetActiveLayer();
  if (layer != nullptr && layer->Is32bpp())
    return FillShapeToLayer32(out, colour, coverage, engine, undo, caption);
  if (layer != nullptr && layer->Is8bpp())
    return FillShapeToLayer8(out, colour, coverage, engine, undo, caption);
  if (layer != nullptr && layer->Is1bpp())
    return FillShapeToLayer1(out, colour, coverage, engine, undo, caption);
  if (out != nullptr) *out = NRECT();
}

// Takes layer coordinates, as the fills return them. Only the view works in document coordinates,
// so the offset is added for it alone: x 20 on a layer at offset 30 invalidates from 50. The
// engine's capture of the active layer runs for whichever layer is passed, with no switch as in
// RefreshLayerEx.
void RefreshLayerRect(CMangaView* view, CMangaLayer& layer, std::int32_t x, std::int32_t y, std::int32_t w,
                      std::int32_t h) {
  CMangaEngine* engine = layer.GetEngine();
  layer.RefreshRect(x, y, w, h);
  if (engine != nullptr) engine->CaptureActiveRect(x, y, w, h);
  if (view != nullptr) view->InvalidateRect(x + layer.GetOffsetX(), y + layer.GetOffsetY(), w, h);
  if (engine != nullptr) engine->MarkModified();
  layer.MarkChanged();
}

void RefreshLayerNRect(CMangaView* view, CMangaLayer& layer, const NRECT& rect) {
  RefreshLayerRect(view, layer, rect.x, rect.y, rect.w, rect.h);
}

// For changes that may alter the layer's size, so the thumbnail is resized and cleared before
// everything is refreshed. Pass false for `isActive` when the layer is not the active one, so that
// the engine's capture is left alone.
void RefreshLayerEx(CMangaView* view, CMangaLayer& layer, bool isActive) {
  CMangaEngine* engine = layer.GetEngine();
  layer.ResizeThumbnail();
  layer.ClearThumbnail();
  layer.RefreshAll();
  if (isActive && engine != nullptr) engine->CaptureActiveLayer();
  if (view != nullptr) view->InvalidateAll();
  if (engine != nullptr) engine->MarkModified();
  layer.MarkChanged();
}

void RefreshLayer(CMangaView* view, CMangaLayer& layer) {
  RefreshLayerEx(view, layer, true);
}

// Goes through Rebuild in place of the thumbnail and RefreshAll steps, and always recaptures the
// active layer.
void RefreshLayerRebuild(CMangaView* view, CMangaLayer& layer) {
  CMangaEngine* engine = layer.GetEngine();
  layer.Rebuild();
  if (engine != nullptr) engine->CaptureActiveLayer();
  if (view != nullptr) view->InvalidateAll();
  if (engine != nullptr) engine->MarkModified();
  layer.MarkChanged();
}

// Although only a part changed, the whole view is invalidated. Unlike the layer refreshes, none of
// the selection refreshes calls MarkModified, so changing a selection does not by itself mark the
// document as modified here.
void RefreshSelectionRect(CMangaView* view, CMangaSelect& select, std::int32_t x, std::int32_t y,
                          std::int32_t w, std::int32_t h) {
  select.RefreshRect(x, y, w, h);
  if (CMangaEngine* engine = select.GetEngine()) engine->CaptureSelectionRect(x, y, w, h);
  if (view != nullptr) view->InvalidateAll();
  select.MarkChanged();
}

// Differs from RefreshSelectionRect in rebuilding the rect and then recapturing the whole
// selection, not just the part.
void RefreshSelectionRegion(CMangaView* view, CMangaSelect& select, std::int32_t x, std::int32_t y,
                            std::int32_t w, std::int32_t h) {
  select.RebuildRect(x, y, w, h);
  if (CMangaEngine* engine = select.GetEngine()) engine->CaptureSelection();
  if (view != nullptr) view->InvalidateAll();
  select.MarkChanged();
}

// Needs no rect, because the derived data is dropped as a whole; RefreshSelectionAll is its
// counterpart that fills it.
void RefreshSelectionCleared(CMangaView* view, CMangaSelect& select) {
  select.ClearDerived();
  if (CMangaEngine* engine = select.GetEngine()) engine->CaptureSelection();
  if (view != nullptr) view->InvalidateAll();
  select.MarkChanged();
}

void RefreshSelectionAll(CMangaView* view, CMangaSelect& select) {
  select.FillDerived();
  if (CMangaEngine* engine = select.GetEngine()) engine->CaptureSelection();
  if (view != nullptr) view->InvalidateAll();
  select.MarkChanged();
}

namespace {

// Pass a null object when no single object's thumbnail needs updating; the layer's cache is
// rendered either way. The thumbnail's size is set before its picture is drawn.
void RefreshVectorCommon(const CEditContext* event, CMangaLayer& layer, CMangaVector* object) {
  // The view redraws the rasters of vector layers on its next whole paint.
  if (object != nullptr) {
    object->MakeThumbSize();
    object->UpdateThumb();
  }
  layer.MarkChanged();
  layer.RenderVectorCache();
  // With an event, its engine is the one marked; the layer's own engine serves only when there is
  // no event.
  if (CMangaEngine* engine = event != nullptr ? event->GetEngine() : layer.GetEngine())
    engine->MarkModified();
}

}  // namespace

void RefreshVectorLayer(const CEditContext* event, CMangaLayer& layer, CMangaVector* object) {
  RefreshVectorCommon(event, layer, object);
  if (event != nullptr && event->GetView() != nullptr) event->GetView()->InvalidateAll();
}

// The rect goes to the view unshifted, so it must be in document coordinates, unlike the one for
// RefreshLayerRect.
void RefreshVectorLayerRect(const CEditContext* event, CMangaLayer& layer, CMangaVector* object,
                            std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  RefreshVectorCommon(event, layer, object);
  if (event != nullptr && event->GetView() != nullptr) event->GetView()->InvalidateRect(x, y, w, h);
}

// Limits each side to 1 to 32760: 0 becomes 1 and 40000 becomes 32760. A null pointer skips that
// side.
void ClampCanvasSize(std::int32_t* w, std::int32_t* h) {
  constexpr std::int32_t kMaxSide = 32760;
  if (w != nullptr) *w = std::clamp(*w, 1, kMaxSide);
  if (h != nullptr) *h = std::clamp(*h, 1, kMaxSide);
}

// The shorter side takes the longer one's length and keeps its own direction: (30, -12) becomes
// (30, -30). A side of exactly 0 counts as negative, so (30, 0) also becomes (30, -30).
void ConstrainSquare(double* dx, double* dy) {
  if (std::fabs(*dx) > std::fabs(*dy)) {
    *dy = *dy > 0 ? std::fabs(*dx) : -std::fabs(*dx);
  } else {
    *dx = *dx > 0 ? std::fabs(*dy) : -std::fabs(*dy);
  }
}

namespace {

// Keeps the axis with the larger movement and resets the other to its start. From (10, 10) to (40,
// 18) the movements are 30 and 8, so y returns to 10. On a tie x is reset, leaving a vertical
// move.
void LockAxis(std::int32_t startX, std::int32_t startY, std::int32_t* x, std::int32_t* y) {
  if (std::abs(startY - *y) < std::abs(startX - *x)) {
    *y = startY;
  } else {
    *x = startX;
  }
}

}  // namespace

// Here Shift turns the lock on; in LockAxisUnlessShift the lock is the default and Shift releases
// it. Both leave the point untouched when the lock does not apply.
void LockAxisIfShift(bool shiftDown, std::int32_t startX, std::int32_t startY, std::int32_t* x,
                     std::int32_t* y) {
  if (shiftDown) LockAxis(startX, startY, x, y);
}

void LockAxisUnlessShift(bool shiftDown, std::int32_t startX, std::int32_t startY, std::int32_t* x,
                         std::int32_t* y) {
  if (!shiftDown) LockAxis(startX, startY, x, y);
}

// The number comes first: serial 3 with the text "Line" gives "3 Line". The kind's enum value
// doubles as the message number, so the two must stay in step.
std::u16string NextObjectName(CMangaLayer& layer, ObjectNameId kind) {
  const std::int32_t serial = layer.NextVectorNumber();
  return IntToWide(serial) + u" " + GetMessageText(static_cast<std::int32_t>(kind));
}

// Any index is accepted and clamped: with 4 objects, -1 inserts at the front and 9 appends. An
// index equal to the count goes through Add, not Insert. The list holds the new object, and the
// caller gets a pointer to it, or null when the layer is not a vector layer.
CMangaVector* InsertLayerVector(CMangaEngine& engine, CMangaLayer& layer, std::int32_t index) {
  if (!layer.IsVector()) return nullptr;
  CMangaVectors& list = layer.GetVectors();
  const std::int32_t at = std::clamp(index, 0, list.GetCount());
  CMangaVector* object = list.GetCount() == at ? list.Add() : list.Insert(at);
  // The object is tied to its document before the caller sees it, so no caller has to do this
  // itself.
  if (object != nullptr) object->SetEngine(&engine);
  return object;
}

}  // namespace zenk
