#pragma once
// Straight lines two or three pixels thick, made of one-pixel lines: the panel guides and the comic
// guide's marks.
#include <cstdint>

namespace zenk {

class CImage32;

/// At y and y - 1.
void DrawLineH2(CImage32& image, double x1, double y1, double x2, double y2, std::uint32_t color,
                std::uint8_t value);
/// At y + 1, y and y - 1.
void DrawLineH3(CImage32& image, double x1, double y1, double x2, double y2, std::uint32_t color,
                std::uint8_t value);
/// At x and x - 1.
void DrawLineV2(CImage32& image, double x1, double y1, double x2, double y2, std::uint32_t color,
                std::uint8_t value);
/// At x + 1, x and x - 1.
void DrawLineV3(CImage32& image, double x1, double y1, double x2, double y2, std::uint32_t color,
                std::uint8_t value);

}  // namespace zenk
