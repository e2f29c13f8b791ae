#pragma once
// Small pixel operations the filter code lends to others: the square maximum filter that widens text
// coverage into an outline, and the alpha-edge strength that marks the anti-aliased rims of shapes.
#include <array>
#include <cstdint>

#include "core/base/progress.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CImage8;

using EdgeTable = std::array<std::int32_t, 256>;

/// Every pixel becomes the maximum over the (2 radius + 1)^2 square around it (0 outside).
void DilateImage8(CImage8& image, std::int32_t radius, const TProgressCallback& progress);
/// The table entry of how sharply the alpha changes at (x, y); 0 on transparent or flat pixels.
std::int32_t AlphaEdgeAt(const CImageTile32& plane, std::int32_t x, std::int32_t y, const EdgeTable& table);
/// The same inside one 128 x 128 tile, for pixels off its border.
std::int32_t AlphaEdgeInTile(const CImage32& tile, std::int32_t x, std::int32_t y, const EdgeTable& table);

}  // namespace zenk
