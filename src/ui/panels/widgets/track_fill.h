#pragma once
// The blue fill of the one-handle slider and of the size bar: a gradient from the left edge to column
// `x`, which itself is drawn in the strong blue.
#include <cstdint>

namespace zenk {

class CImage32;

/// Fills columns 0..x of every row; nothing when x < 0. Columns past the image are skipped.
void DrawTrackFill(CImage32& image, std::int32_t x);

}  // namespace zenk
