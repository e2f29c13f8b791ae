#pragma once
// The four histograms of the levels dialog, counted on a reduced mipmap level of the layer when one is
// small enough, so that opening the dialog on a large layer stays quick.
#include "core/raster/draw/histogram.h"
#include "core/raster/tile/mipmap.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

struct TLevelsHistograms {
  /// Red, green and blue of every visible pixel in one histogram (three counts a pixel), or the grey value.
  HistogramBins plain = {};
  HistogramBins red = {};
  HistogramBins green = {};
  HistogramBins blue = {};

  void Clear();
};

/// The plane to count: the first level whose halved size fits 768 x 768, else the plane itself.
const CImageTile32& LevelsHistogramSource(const CImageTile32& plane, const CMangaMipmap32* mipmap);
const CImageTile8& LevelsHistogramSource(const CImageTile8& plane, const CMangaMipmap8* mipmap);

/// Clears the histograms and counts the layer: a colour plane into all four (transparent pixels left
/// out), a grey plane into the plain one only (empty areas as 0).
void CountLevelsHistograms32(const CImageTile32& plane, const CMangaMipmap32* mipmap, TLevelsHistograms& out);
void CountLevelsHistograms8(const CImageTile8& plane, const CMangaMipmap8* mipmap, TLevelsHistograms& out);

}  // namespace zenk
