#pragma once
// Comic panel division: cutting frames into smaller frames with a gutter between the pieces. A Frame
// Rect under the pointer splits in two through the pointer, a frame splits into a grid of rows and
// columns, and every frame a dragged line crosses completely is cut along it. Each command that changes
// something records one undo step of the whole layer; one that cannot (no frame, pieces too small,
// no room in the object list, a locked or hidden layer) changes nothing and records nothing.
#include <cstdint>

namespace zenk {

class CEditContext;

/// Splits the Frame Rect at (x, y) by a horizontal (row) or vertical (column) cut through the point,
/// with the environment's gaps or the Divide tool's.
std::uint32_t EditDivFrame(CEditContext* event, std::int32_t x, std::int32_t y, bool horizontal);

/// Grid division: a vector layer's Frame Rect at (x, y) with the given gaps (unit 0 millimetres,
/// 1 pixels), or the active material frame of another layer with the Divide tool's gaps.
std::uint32_t EditDivFrameByKind(CEditContext* event, std::int32_t x, std::int32_t y, std::int32_t rows,
                                 std::int32_t columns, std::int32_t gapX, std::int32_t gapY,
                                 std::int32_t unit);
std::uint32_t EditDivFrameVector(CEditContext* event, std::int32_t x, std::int32_t y, std::int32_t rows,
                                 std::int32_t columns, std::int32_t gapX, std::int32_t gapY,
                                 std::int32_t unit);
std::uint32_t EditDivFrameMaterial(CEditContext* event, std::int32_t rows, std::int32_t columns);

/// Cuts every frame that the segment crosses twice; `noGap` makes the pieces meet at the cut.
std::uint32_t EditDivideByLine(CEditContext* event, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                               std::int32_t y2, bool noGap);
std::uint32_t EditDivideVectorByLine(CEditContext* event, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                     std::int32_t y2, bool noGap);
std::uint32_t EditDivideMaterialByLine(CEditContext* event, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                       std::int32_t y2);

}  // namespace zenk
