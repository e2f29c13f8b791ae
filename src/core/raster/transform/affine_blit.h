#pragma once
// The affine blit of a colour image (scale and rotation about a source point, alpha-weighted bilinear
// or nearest sampling) used by text balloons and image-tip stamps, and its bilinear sampler.
#include <cstdint>

#include "core/raster/geom/vector2.h"

namespace zenk {

class CImage32;

/// Stores in `out` the alpha-weighted bilinear sample at (x, y) in 16.16; 0 and result 0 well outside.
int SampleBilinearImage32(const CImage32& image, std::int32_t x, std::int32_t y, std::uint32_t* out);

/// Nearest sampling leaves pixels whose sample lies outside the source as they were; bilinear sampling
/// writes 0 there.
void BltImage32Affine(CImage32& destination, const CImage32& source, double angle, double scale,
                      std::uint8_t quality, const CVector2d* mirror, std::int32_t cx, std::int32_t cy);
void BltImage32AffineRect(CImage32& destination, const CImage32& source, double angle, double scale,
                          std::uint8_t quality, const CVector2d* mirror, std::int32_t x, std::int32_t y,
                          std::int32_t w, std::int32_t h, std::int32_t cx, std::int32_t cy);

}  // namespace zenk
