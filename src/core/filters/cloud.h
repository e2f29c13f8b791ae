#pragma once
// Cloud and sand: a multi-scale random texture from the back colour to the fore colour. Cloud halves the
// weight from one octave to the next; sand weighs fine detail as much as coarse.
#include <cstdint>

#include "core/filters/filter_param.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

struct TCloudParam {
  /// Seed of the program's generator; the command takes the millisecond clock.
  std::int32_t seed = 0;
  /// 0: faded bilinear sampling of the noise grids, the only kind there is.
  std::int32_t interpolation = 0;
  /// Weight ratio from one octave to the next.
  float persistence = 0.5f;
  std::int32_t octaveLimit = 6;

  void SetCloud() {
    persistence = 0.5f;
    octaveLimit = 6;
  }
  void SetSand() {
    persistence = 1.0f;
    octaveLimit = 8;
  }
};

/// Areas from this many pixels on are large enough that the command asks before it runs.
inline constexpr std::int64_t kLargeCloudArea = 2048 * 2048;
inline bool IsLargeCloudArea(std::int32_t width, std::int32_t height) {
  return std::int64_t{width} * height >= kLargeCloudArea;
}

/// 512 from a size of 512, 256 from 256, else 128.
std::int32_t CloudBaseCell(std::int32_t size);
/// (1 - cos(pi t)) / 2 in single precision: 0 at 0, 1 at 1, flat at both ends.
float CosineFade(float t);
/// Entry i = trunc(255 * CosineFade(i / 255) + 0.5).
void MakeFadeTable(std::int32_t table[256]);
/// Bilinear sample of the grid at (u, v) in 16.16, the taps at the four cells up and left of the
/// position, the fractions eased through `fade` when given; with `wrap` the grid repeats.
bool SampleNoiseFaded(const CImage8& grid, std::int32_t u, std::int32_t v, std::uint8_t& out,
                      const std::int32_t* fade, bool wrap);

/// Fills the record's rectangle (blended by the mask value when there is a mask). False, with nothing
/// drawn, when the working buffer cannot be had.
bool DrawCloud32(const TFilterParam& param, CImageTile32& plane, std::uint32_t fore, std::uint32_t back,
                 const TCloudParam& cloud);
bool DrawCloud8(const TFilterParam& param, CImageTile8& plane, std::uint8_t fore, std::uint8_t back,
                const TCloudParam& cloud);

}  // namespace zenk
