#pragma once
// Mosaic: replaces a plane by rectangular cells of one averaged value, on a grid anchored at the plane
// origin.
#include <cstdint>

#include "core/filters/filter_param.h"
#include "core/raster/geom/rect.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

enum class MosaicShape : std::int32_t {
  /// Every pixel is mixed in by its own mask value.
  PrioritizeSelection = 0,
  /// A cell whose mean mask value is not 0 is replaced whole, also outside the selection.
  KeepSquare = 1,
};

/// Averages `source` cell by cell into `dest` over the cells that meet the record's rectangle.
bool FilterMosaic32(const TFilterParam& param, const CImageTile32& source, CImageTile32& dest,
                    std::int32_t cellWidth, std::int32_t cellHeight, MosaicShape shape);
bool FilterMosaic8(const TFilterParam& param, const CImageTile8& source, CImageTile8& dest,
                   std::int32_t cellWidth, std::int32_t cellHeight, MosaicShape shape);

/// The rectangle that a mosaic of `rect` may rewrite: `rect` grown outward to whole cells. Undo and
/// refresh must cover this, since with `MosaicShape::KeepSquare` whole cells change.
NRECT MosaicCellBounds(const NRECT& rect, std::int32_t cellWidth, std::int32_t cellHeight);

}  // namespace zenk
