#pragma once
// Square maximum and minimum filters on tile planes: grow or shrink the drawn area by a radius R
// (Chebyshev distance; the window is the (2R + 1)-pixel square). 8-bit planes take the maximum or
// minimum of each window, 1-bit planes the union or intersection. Pixels outside the plane count as
// 0, so shrinking also pulls the area away from the plane's edges.
//
// Each pass keeps a running extreme along its rows or columns, so the cost does not depend on the
// radius; the passes skip bands that hold no tile and run their bands on the workers. The result is built in
// new planes and replaces the input only when both passes ran to the end: when the progress callback asks to
// stop, the plane is unchanged and the result is false. A radius below 1 changes nothing.
#include <cstdint>

#include "core/base/progress.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

bool GrowMask1(CImageTile1& plane, std::int32_t radius, const TProgressCallback& progress);
bool GrowMask8(CImageTile8& plane, std::int32_t radius, const TProgressCallback& progress);
bool ShrinkMask1(CImageTile1& plane, std::int32_t radius, const TProgressCallback& progress);
bool ShrinkMask8(CImageTile8& plane, std::int32_t radius, const TProgressCallback& progress);

}  // namespace zenk
