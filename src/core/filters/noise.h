#pragma once
// Noise: random variation on a 32-bit (colour or grey), 8-bit (grey) or 1-bit (pixel flips) plane. Every
// run restarts the program's generator from the stored seed, so all previews of one dialog opening and
// its apply draw the same sequence.
#include <cstdint>

#include "core/filters/filter_param.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

enum class NoiseMode : std::int32_t { Rgb = 0, Grey = 1 };

/// Stores the seed that every noise run starts from.
void SetNoiseSeed(std::uint32_t seed);

/// Writes the noisy `source` into `dest` over the record's rectangle cut to the plane. Transparent
/// 32-bit pixels draw nothing and stay; 8-bit noise covers empty areas too; a 1-bit pixel flips with
/// the chance min(strength, 128) / 256.
void NoiseTiles32(const TFilterParam& param, const CImageTile32& source, CImageTile32& dest, double strength,
                  NoiseMode mode);
void NoiseTiles8(const TFilterParam& param, const CImageTile8& source, CImageTile8& dest, double strength);
void NoiseTiles1(const TFilterParam& param, const CImageTile1& source, CImageTile1& dest, double strength);

/// The same in place, through a copy of the plane.
bool FilterNoise32(const TFilterParam& param, CImageTile32& plane, double strength, NoiseMode mode);
bool FilterNoise8(const TFilterParam& param, CImageTile8& plane, double strength);
bool FilterNoise1(const TFilterParam& param, CImageTile1& plane, double strength);

}  // namespace zenk
