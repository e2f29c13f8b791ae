#pragma once
// The status read-outs of the tools (pointer position, dragged shape, ruler, colour under the pointer,
// move distance, the current tool's hint), the names of keys in notices, and the red and white cross
// through the pointer that marks a script brush's base point. The dispatcher decides where each goes.
#include <cstdint>
#include <string>

namespace zenk {

class CImage32;
class CMangaEvent;

std::u16string MakePositionReadout(const CMangaEvent& event);
std::u16string MakeShapeReadout(const CMangaEvent& event);
std::u16string MakeRulerReadout(const CMangaEvent& event);
std::u16string MakeColorReadout(const CMangaEvent& event);
/// Empty when nothing moves.
std::u16string MakeMoveReadout(const CMangaEvent& event);
std::u16string MakeToolHint(const CMangaEvent& event);

/// The name of a key code in notices; "" for codes above 0xB7 and codes without a name.
std::u16string GetKeyName(std::uint16_t code);

/// A red line across the image through row y and column x, each with a white twin one pixel below or
/// to the right, both at half opacity.
void DrawCrossLinesOn(CImage32& image, std::int32_t x, std::int32_t y);

}  // namespace zenk
