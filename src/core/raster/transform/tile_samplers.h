#pragma once
// Samplers of tile planes at 16.16 source positions (u, v), shared by the texture mappers, the layer
// transform, the texture fill and the view's live previews. Bilinear and bicubic samples weigh colours
// by their alpha; pixels outside the plane and in missing tiles read as 0. With wrap on, positions wrap
// around the plane's width and height.
#include <cstdint>

#include "core/raster/tile/tile_plane.h"

namespace zenk {

// Bilinear, 2 x 2 taps; the plain ones fail (out untouched) well outside the plane.
bool SampleBilinear32(const CImageTile32& plane, std::int64_t u, std::int64_t v, std::uint32_t& out);
bool SampleBilinearWrap32(const CImageTile32& plane, std::int64_t u, std::int64_t v, std::uint32_t& out);
bool SampleBilinear8(const CImageTile8& plane, std::int64_t u, std::int64_t v, std::uint8_t& out);
bool SampleBilinearWrap8(const CImageTile8& plane, std::int64_t u, std::int64_t v, std::uint8_t& out);
/// A coverage 0..255 of the set taps.
bool SampleBilinear1(const CImageTile1& plane, std::int64_t u, std::int64_t v, std::uint8_t& out);
bool SampleBilinearWrap1(const CImageTile1& plane, std::int64_t u, std::int64_t v, std::uint8_t& out);

/// Bicubic, 4 x 4 taps around (u >> 16, v >> 16) with the fractions of bits 8..15; never overshoots.
void SampleBicubic32(const CImageTile32& plane, std::int64_t u, std::int64_t v, std::uint32_t& out,
                     bool wrap);
void SampleBicubic8(const CImageTile8& plane, std::int64_t u, std::int64_t v, std::uint8_t& out, bool wrap);

/// The bit at (u >> 16, v >> 16), as 0 or 1.
void SampleTile1Fixed(const CImageTile1& plane, std::int64_t u, std::int64_t v, std::uint8_t& out);
/// Line art is never interpolated: the same bit when wrap is off; with wrap on nothing is written.
void SampleTile1Cubic(const CImageTile1& plane, std::int64_t u, std::int64_t v, std::uint8_t& out, bool wrap);

}  // namespace zenk
