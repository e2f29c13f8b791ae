#pragma once
// Gradient fill of a rectangle of a colour image: linear or radial, clamped, repeated or reflected,
// two colours or one colour fading out, optionally through an 8-bit mask and only onto painted pixels.
#include <cstdint>

#include "core/base/progress.h"

namespace zenk {

class CImage32;
class CImage8;
struct NRECT;

enum class GradientShape : std::int32_t { Linear = 0, Radial = 1, RadialReversed = 2 };
enum class GradientRepeat : std::int32_t { Clamp = 0, Repeat = 1, Reflect = 2 };
enum class GradientColors : std::int32_t { TwoColors = 0, FadeOut = 1 };

/// Positions run 0..255 from (x0, y0) to (x1, y1). False when the points coincide or the progress
/// callback asked to stop (the rows drawn so far stay); an unknown shape or colour mode draws nothing.
bool DrawGradient32(CImage32& image, const CImage8* mask, const NRECT& rect, std::int32_t x0, std::int32_t y0,
                    std::uint32_t color1, std::int32_t x1, std::int32_t y1, std::uint32_t color2,
                    std::int32_t maskDx, std::int32_t maskDy, std::int32_t shape, std::int32_t repeat,
                    std::int32_t colorMode, bool onlyPainted, const TProgressCallback& progress);
bool DrawGradient32Simple(CImage32& image, const NRECT& rect, std::int32_t x0, std::int32_t y0,
                          std::uint32_t color1, std::int32_t x1, std::int32_t y1, std::uint32_t color2,
                          std::int32_t shape, std::int32_t repeat, std::int32_t colorMode);

}  // namespace zenk
