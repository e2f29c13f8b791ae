#pragma once
// The Gaussian blur of a colour or grey plane over the record's rectangle, through its mask: a true
// Gaussian kernel below strength 9, three rounds of box blur of that radius from 9 on. Samples outside
// the clipped span are left out, so the edges do not fade; transparent samples pull the alpha down but
// do not darken the colour. Lines are computed on the fork-join workers: the first pass reads the tiles,
// the last writes them once every line has been read, and the tiles the blur may ink are made before it
// starts (and freed again when left blank), so no worker touches the tile table.
#include <cstdint>
#include <vector>

#include "core/filters/filter_param.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

void FilterGauss32(const TFilterParam& param, CImageTile32& plane, double strength);
void FilterGauss8(const TFilterParam& param, CImageTile8& plane, double strength);
/// The kernel blur alone, with the same contract; also called by the blur brushes.
void GaussBlurTile32(const TFilterParam& param, CImageTile32& plane, double sigma);
void GaussBlurTile8(const TFilterParam& param, CImageTile8& plane, double sigma);

/// The kernel's weights w[0 .. trunc(3 sigma)].
std::vector<std::int32_t> GaussWeights(double sigma);

}  // namespace zenk
