/*
 * Counts the levels histograms of a colour or grey plane, on a reduced mipmap level where one can
 * be used. Both counting functions clear the bins, choose the source through the same template and
 * pass it to the raster histogram helpers. Counts from a reduced level add up to fewer pixels than
 * the full plane holds.
 */
#include "core/filters/levels_histogram.h"

#include <algorithm>

namespace zenk {
namespace {

constexpr std::int32_t kHistogramHalfSize = 768;

template <class Plane, class Mipmap>
const Plane& SourceOf(const Plane& plane, const Mipmap* mipmap) {
  // Compared by address: a mipmap built from another plane would yield counts of the wrong image.
  if (mipmap == nullptr || mipmap->GetSource() != &plane) return plane;
  const std::int32_t level = mipmap->FindLevelForSize(kHistogramHalfSize, kHistogramHalfSize);
  if (level <= 0) return plane;
  const Plane* reduced = mipmap->GetLevel(level);
  return reduced != nullptr ? *reduced : plane;
}

}  // namespace

void TLevelsHistograms::Clear() {
  std::fill(std::begin(plain), std::end(plain), 0u);
  std::fill(std::begin(red), std::end(red), 0u);
  std::fill(std::begin(green), std::end(green), 0u);
  std::fill(std::begin(blue), std::end(blue), 0u);
}

const CImageTile32& LevelsHistogramSource(const CImageTile32& plane, const CMangaMipmap32* mipmap) {
  return SourceOf(plane, mipmap);
}

const CImageTile8& LevelsHistogramSource(const CImageTile8& plane, const CMangaMipmap8* mipmap) {
  return SourceOf(plane, mipmap);
}

void CountLevelsHistograms32(const CImageTile32& plane, const CMangaMipmap32* mipmap,
                             TLevelsHistograms& out) {
  out.Clear();
  const CImageTile32& source = LevelsHistogramSource(plane, mipmap);
  HistogramTile32Sum(out.plain, source);
  HistogramTile32RGB(out.red, out.green, out.blue, source);
}

void CountLevelsHistograms8(const CImageTile8& plane, const CMangaMipmap8* mipmap, TLevelsHistograms& out) {
  // Only the plain bins are counted here, so this clear is what leaves red, green and blue at
  // zero.
  out.Clear();
  HistogramTile8(out.plain, LevelsHistogramSource(plane, mipmap));
}

}  // namespace zenk
