#pragma once
// Channel rewrites of a 32-bit plane from each pixel's own channels: the ARGB transform, where each
// output channel picks one of twelve sources, and monochrome by luminance or by the RGB average.
#include <cstdint>

#include "core/filters/filter_param.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

/// The sources an output channel can take, by their index in the choice lists.
enum class ArgbSource : std::int32_t {
  A = 0,
  R = 1,
  G = 2,
  B = 3,
  InverseA = 4,
  InverseR = 5,
  InverseG = 6,
  InverseB = 7,
  Zero = 8,
  Full = 9,
  Grey = 10,
  InverseGrey = 11,
};

struct TArgbChoice {
  ArgbSource a = ArgbSource::A;
  ArgbSource r = ArgbSource::R;
  ArgbSource g = ArgbSource::G;
  ArgbSource b = ArgbSource::B;

  bool IsIdentity() const {
    return a == ArgbSource::A && r == ArgbSource::R && g == ArgbSource::G && b == ArgbSource::B;
  }
};

/// The list texts, identical in every language, by source index.
extern const char* const kArgbSourceTexts[12];

std::uint32_t ArgbPixel(std::uint32_t pixel, const TArgbChoice& choice);

/// Visits every tile of the record's range; a missing tile too unless the alpha comes from A or 0, so an
/// empty area can become visible. With a mask only selected pixels change, every byte mixed by the mask
/// value; without one the whole range is rewritten.
void FilterArgb32(const TFilterParam& param, CImageTile32& plane, const TArgbChoice& choice);

/// R = G = B = (19595 R + 38469 G + 7471 B) / 65535, or (R + G + B) / 3; pixels with alpha only.
void FilterMonoLuma32(const TFilterParam& param, CImageTile32& plane);
void FilterMonoAverage32(const TFilterParam& param, CImageTile32& plane);

}  // namespace zenk
