#pragma once
// "Fill (Bucket)": fills the region around a clicked pixel on the active raster layer. The region is
// the 4-connected set of pixels whose key equals the clicked one's, exactly (no tolerance), over the
// merged document or the active layer's own pixels, inside the selection's painted bounds; it may be
// grown by a radius and given ramps at its staircase edges, then goes through the coverage fill with
// one undo step. The flood routines and the edge smoothing also serve the magic wand.
#include <cstdint>

#include "core/base/progress.h"
#include "core/raster/geom/rect.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CEditContext;
class CMangaEngine;

/// Bucket references, as the tool options number them.
enum class BucketReference : std::int32_t { Merged = 0, ActiveLayer = 1 };

/// Fills at document pixel (x, y) with `colour` (0 erases). The opacity is not used. `extend` grows
/// the region first. With protect lines on and Ctrl up, a click on black merged ink does nothing.
void EditFillBucket(CEditContext* event, std::int32_t x, std::int32_t y, std::uint32_t colour,
                    std::uint8_t opacity, std::int32_t extend, const TProgressCallback& progress);

// Floods write `value` into `mark` (of the source's size) over the region of (x, y), within `bounds`
// when given. False when the seed lies outside the source.
/// Over the merged document's rows; with `withSelection` the rows carry the selection's tint, and
/// without a selection nothing can be flooded.
bool FloodFillMerged(CMangaEngine& engine, CImageTile8& mark, std::int32_t x, std::int32_t y,
                     std::uint8_t value, bool withSelection, const NRECT* bounds);
/// Every pixel with alpha 0 counts as the same transparent key.
bool FloodFillTile32(const CImageTile32& source, CImageTile8& mark, std::int32_t x, std::int32_t y,
                     std::uint8_t value, const NRECT* bounds);
bool FloodFillTile8(const CImageTile8& source, CImageTile8& mark, std::int32_t x, std::int32_t y,
                    std::uint8_t value, const NRECT* bounds);
bool FloodFillTile1(const CImageTile1& source, CImageTile8& mark, std::int32_t x, std::int32_t y,
                    std::uint8_t value, const NRECT* bounds);

/// Ramp kinds of the edge smoothing.
enum class RampKind : std::int32_t { Rise = 0, Bump = 1, Fall = 2, Dip = 3 };
/// Adds ramps below 255 in the empty pixels along the staircase edges of a 0/255 mask, inside `rect`.
bool SmoothMaskEdges(CImageTile8& mask, const NRECT& rect);
/// Blends 255 at the ramp's opacities into n pixels from (*x, y) rightwards, and advances *x by n.
void DrawRampRow(CImageTile8& ramp, RampKind kind, std::int32_t* x, std::int32_t y, std::int32_t n);
/// The same down the column from (x, *y).
void DrawRampColumn(CImageTile8& ramp, RampKind kind, std::int32_t x, std::int32_t* y, std::int32_t n);
/// The opacity of pixel i of an n-pixel ramp.
std::int32_t RampOpacity(RampKind kind, std::int32_t i, std::int32_t n);

/// Copies `source` into `target` (cleared, of the document's size) with its pixel (0, 0) at (ox, oy).
void CopyTilesAtOffset32(const CImageTile32& source, std::int32_t ox, std::int32_t oy, std::int32_t width,
                         std::int32_t height, CImageTile32& target);
void CopyTilesAtOffset8(const CImageTile8& source, std::int32_t ox, std::int32_t oy, std::int32_t width,
                        std::int32_t height, CImageTile8& target);
void CopyTilesAtOffset1(const CImageTile1& source, std::int32_t ox, std::int32_t oy, std::int32_t width,
                        std::int32_t height, CImageTile1& target);

}  // namespace zenk
