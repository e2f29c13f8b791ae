#pragma once
// The watercolour edge of a 32-bit layer: an edge mask from the alpha, widened with falling weights, and
// the effect plane coloured through it (more saturated and darker near the rims of painted areas).
#include <cstdint>

#include "core/raster/geom/rect.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

/// Writes every strength above `threshold` into the mask (which must be clear there). Without a
/// rectangle every allocated tile is visited.
void BuildEdgeMask(const CImageTile32& source, CImageTile8& mask, const NRECT* rect, std::int32_t threshold);
/// Spreads the mask by n pixels along both axes; false (unchanged) for n > 10.
bool WidenEdgeMask(CImageTile8& mask, std::int32_t n, bool weighted, const NRECT* rect);
/// One mask tile whose top-left pixel is (originX, originY) of the plane: colours the effect plane under
/// its non-zero values that lie in columns left .. right - 1 and rows top .. bottom - 1.
void ApplyEdgeMaskTile(const CImage8& tile, CImageTile32& effect, std::int32_t originX, std::int32_t originY,
                       std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                       std::int32_t kind, std::int32_t strength);
/// Saturates and darkens the effect plane under the mask (kind 0 gently, kind 1 more).
void ApplyEdgeMask(const CImageTile8& mask, CImageTile32& effect, std::int32_t kind, std::int32_t strength,
                   const NRECT* rect);

}  // namespace zenk
