#pragma once
// The frame every editing operation follows, and the helpers they share.
//
// An edit is a free function that takes the document's edit context first. It refuses quietly (no
// message, no undo step, no refresh) while the engine is busy or when the active layer is hidden,
// locked or of a kind it does not handle; otherwise it pushes exactly one undo step under a fixed
// English caption, changes the document and refreshes what it touched. Shapes are rasterised into an
// 8-bit coverage plane of document size (value = fill opacity, anti-aliased edges), which the fills
// below blend into the active layer by its depth, through the active selection.
#include <cstdint>
#include <string>

#include "core/raster/geom/rect.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CEditContext;
class CMangaEngine;
class CMangaLayer;
class CMangaSelect;
class CMangaUndo;
class CMangaVector;
class CMangaView;

// The frame.
/// The editable-layer hook: true for every layer today; each edit returns when it answers false.
bool IsActiveLayerEditable(const CEditContext* event);
/// The opening tests of every edit: the active layer when the engine is not busy, the hook agrees and the
/// layer is visible and unlocked; else null. Also null without a view, document, undo or tool state.
CMangaLayer* GetEditableLayer(const CEditContext* event);
/// The rotation of the event's view in radians; 0 without a view.
double ViewRotation(const CEditContext* event);
/// One undo step of the pixels of `rect` of a plane of any depth.
void PushPlanePixels(CMangaUndo& undo, const CImageTile32& plane, const NRECT& rect, std::int32_t index,
                     const std::string& caption);
void PushPlanePixels(CMangaUndo& undo, const CImageTile8& plane, const NRECT& rect, std::int32_t index,
                     const std::string& caption);
void PushPlanePixels(CMangaUndo& undo, const CImageTile1& plane, const NRECT& rect, std::int32_t index,
                     const std::string& caption);
/// True when a raster layer's plane leaves part of `area` (document coordinates) uncovered.
bool PlaneMissesArea(const CMangaLayer& layer, const NRECT& area);
/// For an edit that writes into `area` (document coordinates, inside the page): when the layer's plane
/// does not reach over all of it, the whole layer, geometry included, becomes the edit's undo step and
/// the plane grows to cover the page, so that nothing written there is lost. True then: the caller
/// records no step of its own and reads the layer's offset afresh.
bool GrowPlaneForEdit(CMangaUndo& undo, CMangaLayer& layer, std::int32_t index, const NRECT& area,
                      const std::string& caption);
/// The active selection when its mask holds a tile, else null.
CMangaSelect* GetActiveSelection(const CMangaEngine& engine);
/// An empty coverage plane of the document's size.
void MakeCoveragePlane(const CMangaEngine& engine, CImageTile8& coverage);

// Coverage into the active layer. Each pushes one pixel step of the changed rectangle (none when it
// is empty) and returns that rectangle, in layer coordinates. Colour 0 erases; a selection limits
// and scales what changes.
void FillShapeToLayer32(NRECT* out, std::uint32_t colour, const CImageTile8& coverage, CMangaEngine& engine,
                        CMangaUndo& undo, const std::string& caption);
/// Ink = 255 - (R + G + B) / 3 of the colour.
void FillShapeToLayer8(NRECT* out, std::uint32_t colour, const CImageTile8& coverage, CMangaEngine& engine,
                       CMangaUndo& undo, const std::string& caption);
/// Ink where the colour's luminance is below 128, else clears; a pixel changes where coverage >= 128.
void FillShapeToLayer1(NRECT* out, std::uint32_t colour, const CImageTile8& coverage, CMangaEngine& engine,
                       CMangaUndo& undo, const std::string& caption);
/// The 1-bit fill through a round-dot screen of `lines` at `dpi`, aligned to the layer's offset.
void FillShapeToLayer1Halftone(NRECT* out, std::uint32_t colour, const CImageTile8& coverage,
                               std::int32_t lines, std::int32_t dpi, CMangaEngine& engine, CMangaUndo& undo,
                               const std::string& caption);
/// The fill of the active layer's depth; nothing (empty rectangle) for other kinds.
void FillShapeToActiveLayer(NRECT* out, std::uint32_t colour, const CImageTile8& coverage,
                            CMangaEngine& engine, CMangaUndo& undo, const std::string& caption);

// Masked blits of 8-bit coverage (source and mask in the same, document, coordinates) onto a plane.
// False, with nothing changed, when the mask's size differs from the source's or nothing is left
// after clipping. The coverage is source * opacity / 255 * mask / 255.
/// Ops 28 (normal, alpha union), 6 (normal, alpha kept), 22 (erase).
bool BltTile8ToTile32Masked(const TBltOp32& op, CImageTile32& destination, std::int32_t dx, std::int32_t dy,
                            const CImageTile8& source, std::int32_t sx, std::int32_t sy, std::int32_t w,
                            std::int32_t h, const CImageTile8& mask);
/// Ops 17 and 6 (blend the value by coverage), 4 (lower the ink by coverage).
bool BltTile8ToTile8Masked(const TBltOp8& op, CImageTile8& destination, std::int32_t dx, std::int32_t dy,
                           const CImageTile8& source, std::int32_t sx, std::int32_t sy, std::int32_t w,
                           std::int32_t h, const CImageTile8& mask);
/// Ops 2 (set) and 4 (clear) where both source and mask are at least 128.
bool BltTile8ToTile1Masked(const TBltOp8& op, CImageTile1& destination, std::int32_t dx, std::int32_t dy,
                           const CImageTile8& source, std::int32_t sx, std::int32_t sy, std::int32_t w,
                           std::int32_t h, const CImageTile8& mask);
/// Fills an integer rectangle of a coverage plane with `value` at `opacity`.
bool FillRectCoverage8(CImageTile8& plane, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                       std::uint8_t value, std::uint8_t opacity);

// Refresh after an edit. The view may be null (then only the document is brought up to date).
/// After a pixel edit of a rectangle in layer coordinates.
void RefreshLayerRect(CMangaView* view, CMangaLayer& layer, std::int32_t x, std::int32_t y, std::int32_t w,
                      std::int32_t h);
void RefreshLayerNRect(CMangaView* view, CMangaLayer& layer, const NRECT& rect);
/// After a whole-layer edit or a move; `isActive` refreshes the engine's copy of the active layer.
void RefreshLayerEx(CMangaView* view, CMangaLayer& layer, bool isActive);
void RefreshLayer(CMangaView* view, CMangaLayer& layer);
/// After a change of a layer's kind, size or planes.
void RefreshLayerRebuild(CMangaView* view, CMangaLayer& layer);
/// After selection edits: the mask changed inside the rectangle, everywhere in it (derived data
/// dropped first), was cleared, or became everything.
void RefreshSelectionRect(CMangaView* view, CMangaSelect& select, std::int32_t x, std::int32_t y,
                          std::int32_t w, std::int32_t h);
void RefreshSelectionRegion(CMangaView* view, CMangaSelect& select, std::int32_t x, std::int32_t y,
                            std::int32_t w, std::int32_t h);
void RefreshSelectionCleared(CMangaView* view, CMangaSelect& select);
void RefreshSelectionAll(CMangaView* view, CMangaSelect& select);
/// After a change of a vector layer's objects; `object` (may be null) gets a new thumbnail. The
/// rectangle form repaints only that document rectangle.
void RefreshVectorLayer(const CEditContext* event, CMangaLayer& layer, CMangaVector* object);
void RefreshVectorLayerRect(const CEditContext* event, CMangaLayer& layer, CMangaVector* object,
                            std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);

// Geometry of the mouse tools.
/// Each size <= 0 becomes 1 and each size > 32760 becomes 32760.
void ClampCanvasSize(std::int32_t* w, std::int32_t* h);
/// Makes the drag vector square: the shorter component takes the longer's length, keeping its sign
/// (a zero component counts as negative).
void ConstrainSquare(double* dx, double* dy);
/// While `shiftDown`: the end point keeps to the start's row (when the drag is wider than high) or
/// column (otherwise, also for equal distances).
void LockAxisIfShift(bool shiftDown, std::int32_t startX, std::int32_t startY, std::int32_t* x,
                     std::int32_t* y);
/// The same lock while Shift is up.
void LockAxisUnlessShift(bool shiftDown, std::int32_t startX, std::int32_t startY, std::int32_t* x,
                         std::int32_t* y);

// Vector objects added by the shape edits.
/// Engine message ids of the object kinds in the names of new objects.
enum class ObjectNameId : std::int32_t { Rect = 11, Ellipse = 13, Polygon = 14, Line = 15, Frame = 19 };
/// "<serial> <kind>": the layer's next object number and the kind in the interface language.
std::u16string NextObjectName(CMangaLayer& layer, ObjectNameId kind);
/// Inserts a new object just above the selected one and makes it the only selected; null for a
/// non-vector layer or a full list.
CMangaVector* InsertLayerVector(CMangaEngine& engine, CMangaLayer& layer, std::int32_t index);

}  // namespace zenk
