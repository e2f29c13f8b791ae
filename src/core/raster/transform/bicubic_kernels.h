#pragma once
// The bicubic sampler of a row of positions, in vectors for every instruction set Highway targets. It
// gives exactly the samples of `SampleBicubic32` without wrap: a block of opaque taps inside one tile is
// worked out lane by lane in the plain form's order of sums, any other position by the plain form.
#include <cstdint>

#include "core/raster/tile/tile_plane.h"

namespace zenk::bicubic {

/// The samples at (u + i * du, v + i * dv) for i = 0 .. count - 1 (16.16) into out[i].
void Span32(const CImageTile32& plane, std::int64_t u, std::int64_t v, std::int64_t du, std::int64_t dv,
            std::int32_t count, std::uint32_t* out);

}  // namespace zenk::bicubic
