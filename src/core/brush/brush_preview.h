#pragma once
// The sample stroke of a brush for the brush windows: an S across a small image, pressure rising from
// nothing to full and falling again, painted by a brush engine of its own as on a colour layer and shown
// over a light checkerboard.
#include <cstdint>
#include <string>

namespace zenk {

class CBrushInfo;
class CImage32;
struct TScriptBudget;

/// Paints the preview of `info` (none: the bare checkerboard) into the whole image. The seed makes the
/// random parts of a brush the same each time; `clampSize` keeps the size to 1.3 x the height and a
/// non-zero `amplitude` replaces the quarter height of the S. Returns a brush script's error text. A
/// script spends its time from `budget` when one is given. Any thread may draw a preview.
std::string RenderBrushPreview(CBrushInfo* info, CImage32& image, std::uint32_t seed, bool clampSize,
                               std::int32_t amplitude, TScriptBudget* budget = nullptr);

}  // namespace zenk
