#pragma once
// The brush outline of the software cursor: a one-pixel circle without doubled pixels (which matters
// for the half-transparent second cursor), white inside black, or a small disc for tiny brushes.
#include <cstdint>

namespace zenk {

class CImage32;

/// A one-pixel outline of integer radius `radius` about (cx + 0.5, cy + 0.5).
void DrawCircleOutline(CImage32& image, std::int32_t cx, std::int32_t cy, std::int32_t radius,
                       std::uint32_t color, std::uint8_t opacity);
/// The cursor circle of radius `radius` centred at (cx, cy).
void DrawCursorCircle(CImage32& image, std::int32_t cx, std::int32_t cy, double radius);

}  // namespace zenk
