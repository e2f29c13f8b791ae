/*
 * Turns a screen ruling into 256 one-bit cells, one per grey level, and answers from them whether
 * a pixel is inked. Setup draws the cells, then derives tables that group neighbouring levels
 * whose cells came out equally dark. The pixel test reads both: inside such a group it spreads the
 * patterns of two levels over the page in an 8x8 order, so the average tone still rises with each
 * level. The disc rasteriser draws the dots of large cells.
 */
#include "core/raster/screen/halftone.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/base/parallel.h"
#include "core/base/saturate.h"
#include "core/raster/dab/dab_param.h"
#include "core/raster/geom/clip.h"
#include "core/raster/geom/units.h"

namespace zenk {
namespace {

constexpr std::array<std::int32_t, 64> kBayer8 = {
    0,  32, 8,  40, 2,  34, 10, 42,  //
    48, 16, 56, 24, 50, 18, 58, 26,  //
    12, 44, 4,  36, 14, 46, 6,  38,  //
    60, 28, 52, 20, 62, 30, 54, 22,  //
    3,  35, 11, 43, 1,  33, 9,  41,  //
    51, 19, 59, 27, 49, 17, 57, 25,  //
    15, 47, 7,  39, 13, 45, 5,  37,  //
    63, 31, 55, 23, 61, 29, 53, 21,
};

std::int32_t CountInk(const CImage1& image) {
  std::int32_t count = 0;
  for (std::int32_t y = 0; y < image.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < image.GetWidth(); ++x) count += image.GetPixel(x, y);
  }
  return count;
}

void Invert(CImage1& image) {
  for (std::int32_t y = 0; y < image.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < image.GetWidth(); ++x) image.SetPixel(x, y, image.GetPixel(x, y) ^ 1);
  }
}

CImage1 BlankCell(std::int32_t side) {
  CImage1 cell(side, side);
  cell.Fill(0);
  return cell;
}

}  // namespace

CHalftoneData::CHalftoneData() : order(kBayer8) {}

void CHalftoneData::Free() {
  shapes.clear();
  cells.clear();
}

void CHalftoneData::Allocate() {
  shapes.assign(256, BlankCell(1));
  cells.assign(256, BlankCell(1));
}

void CHalftoneData::Setup(std::int32_t screenType, double lines, int dpi) {
  type = screenType;
  Free();
  Allocate();
  const double period = dpi / lines;
  switch (static_cast<HalftoneType>(type)) {
    case HalftoneType::Dot:
      // Below level 128 dots sit in every second cell of a checkerboard, so diagonal neighbours
      // are side * sqrt(2) apart, and that distance has to match the period. 600 dpi at 60 lines
      // gives period 10 and side 7.
      BuildDotCells(SaturateCast(RoundHalfAway(period / std::sqrt(2.0))));
      break;
    case HalftoneType::RowLine:
      BuildLineCells(SaturateCast(RoundHalfAway(period)), true);
      break;
    case HalftoneType::ColumnLine:
      BuildLineCells(SaturateCast(RoundHalfAway(period)), false);
      break;
    default:
      break;
  }
  cellWidth = cells[0].GetWidth();
  cellHeight = cells[0].GetHeight();
}

void CHalftoneData::BuildLineCells(std::int32_t side, bool rows) {
  side = std::max(side, 2);
  const std::int64_t area = std::int64_t{side} * side;
  for (int level = 0; level < 256; ++level) {
    CImage1& cell = cells[level];
    cell = BlankCell(side);
    if (level == 0) continue;
    std::int64_t set = 0;
    for (std::int64_t k = 0; k < area; ++k) {
      // Whole percentages are compared, and filling stops once the inked share passes the wanted
      // one: with side 10, level 128 wants 50 and ends with 51 pixels.
      if (level != 255 && level * 100 / 256 < set * 100 / area) break;
      const auto major = static_cast<std::int32_t>(k / side);
      const auto minor = static_cast<std::int32_t>(k % side);
      cell.SetPixel(rows ? minor : major, rows ? major : minor, 1);
      ++set;
    }
  }
  BuildTables();
}

void CHalftoneData::BuildDotCells(std::int32_t side) {
  side = std::max(side, 2);
  const bool large = side * side >= 256;
  if (large) {
    BuildLargeDotShapes(side);
  } else {
    BuildSmallDotShapes(side);
  }
  for (int i = 0; i < 256; ++i) {
    // A large upper cell is the negative of the mirrored lower shape: level 200 inverts shape 55,
    // so its hole shrinks through the same discs by which the dot grew.
    if (large && i >= 128) {
      cells[i] = shapes[255 - i];
      Invert(cells[i]);
    } else {
      cells[i] = shapes[i];
    }
  }
  BuildTables();
}

// The dot grows one pixel at a time from the centre (levels 0..127) and, for the odd cells, from the
// corners inward (128..255); among equal distances the first pixel in reading order comes first.
void CHalftoneData::BuildSmallDotShapes(std::int32_t side) {
  const std::int32_t area = side * side;
  std::vector<double> distance(area);
  for (std::int32_t i = 0; i < area; ++i) {
    const double dx = (i % side) + 0.5 - side / 2.0;
    const std::int32_t row = i / side;
    const double dy = row + 0.5 - side / 2.0;
    distance[i] = dx * dx + dy * dy;
  }
  std::vector<std::int32_t> nearFirst(area);
  std::iota(nearFirst.begin(), nearFirst.end(), 0);
  std::vector<std::int32_t> farFirst = nearFirst;
  std::stable_sort(nearFirst.begin(), nearFirst.end(),
                   [&](std::int32_t a, std::int32_t b) { return distance[a] < distance[b]; });
  std::stable_sort(farFirst.begin(), farFirst.end(),
                   [&](std::int32_t a, std::int32_t b) { return distance[a] > distance[b]; });
  for (int half = 0; half < 2; ++half) {
    const std::vector<std::int32_t>& sequence = half == 0 ? nearFirst : farFirst;
    for (int j = 0; j < 128; ++j) {
      CImage1& shape = shapes[half * 128 + j];
      shape = BlankCell(side);
      // With side 7, level 64 inks 49 * 64 / 128 = 24 pixels. Rounding down lets neighbouring
      // levels share a count, which the mix table evens out.
      const std::int32_t inked = area * j / 128;
      for (std::int32_t k = 0; k < inked; ++k) shape.SetPixel(sequence[k] % side, sequence[k] / side, 1);
    }
  }
}

// Discs of 1024 growing radii; each of the 128 lower shapes is the first disc whose coverage comes
// nearest to its level.
void CHalftoneData::BuildLargeDotShapes(std::int32_t side) {
  constexpr int kDiscs = 1024;
  TDabParam8 param;
  param.value = 1;
  param.sampling = {20, 1, 1};
  const double cx = side * 0.5 + 0.25;
  const double cy = side * 0.5 + 0.16666666666666666;
  // Disc 0 has radius 0 and stays blank; disc 1023 reaches 10 percent past the half diagonal, far
  // enough to take in every corner although the centre is shifted.
  auto radiusOf = [&](int i) { return side * std::sqrt(2.0) * (i / 1023.0) * 0.5 * 1.1; };
  const double area = static_cast<double>(side) * side;
  std::vector<double> coverage(kDiscs);
  // Each disc is measured on its own image, so the discs may be drawn on all processors.
  RunWorkers(kDiscs, [&](int i) {
    CImage1 disc = BlankCell(side);
    DrawDisc1(disc, cx, cy, radiusOf(i), param);
    coverage[i] = CountInk(disc) / area;
  });
  for (int j = 0; j < 128; ++j) {
    const double target = j / 127.0;
    int best = 0;
    for (int i = 1; i < kDiscs; ++i) {
      if (std::fabs(coverage[i] - target) < std::fabs(coverage[best] - target)) best = i;
    }
    CImage1& shape = shapes[j];
    shape = BlankCell(side);
    DrawDisc1(shape, cx, cy, radiusOf(best), param);
  }
}

// Needs finished cells. Neighbouring levels with equal ink form a run: lowerLevel is its first
// level, upperLevel the first of the next run, capped at 255, and mix the position within the run
// in 64ths. With side 7, levels 0 to 2 are blank and level 3 has one pixel, so level 1 gets lower
// 0, upper 3 and mix 64 / 3 = 21. A mix of -1 marks a run of one.
void CHalftoneData::BuildTables() {
  std::array<std::int32_t, 256> count{};
  for (int i = 0; i < 256; ++i) count[i] = CountInk(cells[i]);
  std::int32_t runStart = 0;
  for (int i = 0; i < 256; ++i) {
    if (count[i] != count[runStart]) runStart = i;
    lowerLevel[i] = runStart;
  }
  upperLevel.fill(0);
  // Level 255 starts no run here and may keep upperLevel 0; its run length below is then negative
  // and its mix becomes -1.
  for (int j = 0; j < 255;) {
    int k = j;
    while (k < 256 && count[k] == count[j]) ++k;
    for (int level = j; level < k; ++level) upperLevel[level] = std::min(k, 255);
    j = k;
  }
  for (int i = 0; i < 256; ++i) {
    const std::int32_t run = upperLevel[i] - lowerLevel[i];
    mix[i] = run > 1 ? (i - lowerLevel[i]) * 64 / run : -1;
  }
}

bool CHalftoneData::CellPixel(int level, std::int32_t px, std::int32_t py) const {
  return cells[level].GetPixel(px, py) != 0;
}

bool CHalftoneData::IsDot(std::int32_t x, std::int32_t y, std::int32_t level) const {
  if (level <= 0) return false;
  if (level >= 255) return true;
  if (cells.size() != 256) return false;
  const std::int32_t cx = x / cellWidth;
  const std::int32_t cy = y / cellHeight;
  const std::int32_t px = x % cellWidth;
  const std::int32_t py = y % cellHeight;
  const std::int32_t m = mix[level];
  if (type == static_cast<std::int32_t>(HalftoneType::Dot)) {
    const bool odd = ((cx + cy) & 1) != 0;
    // Even cells carry the growing dot up to level 127 and are solid from 128, when the odd ones
    // begin to close from their corners.
    if (odd && level < 128) return false;
    if (!odd && level >= 128) return true;
    if (m <= 0) return CellPixel(level, px, py);
    // Maps the diagonal lattice onto the 8x8 order: one cell right and down moves 2 columns and -1
    // row, one right and up 1 column and -2 rows. The masks also wrap negative rows.
    const std::int32_t u = cx + (cx + cy) / 2;
    const std::int32_t t = order[((cy - u) & 7) * 8 + (u & 7)];
    const std::int32_t upper = upperLevel[level];
    // Cell 128 belongs to the odd cells and is almost blank, and cell 255 of a small screen lacks
    // at least a pixel, so the chosen cells are made solid instead.
    if (upper == 128 || upper == 255) return t <= m || CellPixel(lowerLevel[level], px, py);
    // Ranks run from 0 to 63, so a mix of 21 gives 22 of 64 cells the upper pattern.
    return CellPixel(t <= m ? upper : lowerLevel[level], px, py);
  }
  if (m <= 0) return CellPixel(level, px, py);
  const std::int32_t t = order[(cy & 7) * 8 + (cx & 7)];
  return CellPixel(t <= m ? upperLevel[level] : lowerLevel[level], px, py);
}

void DrawDisc1(CImage1& image, double cx, double cy, double r, const TDabParam8& param) {
  // The negated form also refuses a NaN radius.
  if (!(r > 0 && r <= 2000)) return;
  const std::int32_t side = SaturateCast(2 * r + 2);
  NRECT box(SaturateCast(cx - r), SaturateCast(cy - r), side, side);
  if (!ClipRectToSize({image.GetWidth(), image.GetHeight()}, box)) return;
  const std::int64_t r8 = SaturateCast(8 * r);
  const std::int64_t inner8 = r > 2 ? SaturateCast(8 * (r - 2)) : 0;
  const std::int64_t inner = inner8 * inner8;
  const std::int64_t c8x = SaturateCast(8 * cx);
  const std::int64_t c8y = SaturateCast(8 * cy);
  const std::int64_t m = param.sampling.samples;
  const std::int64_t rm = SaturateCast(m * r);
  const std::int64_t cmx = SaturateCast(m * cx);
  const std::int64_t cmy = SaturateCast(m * cy);
  const std::uint8_t bit = param.value & 1;
  auto inside = [](std::int64_t dx, std::int64_t dy, std::int64_t radius) {
    return dx * dx + dy * dy < radius * radius;
  };
  for (std::int32_t y = box.y; y < box.y + box.h; ++y) {
    for (std::int32_t x = box.x; x < box.x + box.w; ++x) {
      const std::int64_t dx = 8 * std::int64_t{x} - c8x;
      const std::int64_t dy = 8 * std::int64_t{y} - c8y;
      if (r > 3) {
        // In eighths of a pixel: when the top-left corner lies within r - 2, the far corner, at
        // most sqrt(2) further out, is inside too and no sampling is needed.
        if (dx * dx + dy * dy < inner) {
          image.SetPixel(x, y, bit);
          continue;
        }
        // Applied only above radius 3, because a tiny disc inside one pixel touches no corner and
        // would vanish.
        if (!inside(dx, dy, r8) && !inside(dx + 8, dy, r8) && !inside(dx, dy + 8, r8) &&
            !inside(dx + 8, dy + 8, r8)) {
          continue;
        }
      }
      std::int64_t total = 0;
      std::int64_t hits = 0;
      for (std::int64_t j = 0; j < m; j += param.sampling.stepY) {
        for (std::int64_t i = 0; i < m; i += param.sampling.stepX) {
          ++total;
          if (inside(m * x + i - cmx, m * y + j - cmy, rm)) ++hits;
        }
      }
      // Of 4 samples, 2 hits give 127 and leave the pixel as it was; 3 give 191 and write it.
      if (total > 0 && hits * 255 / total >= 128) image.SetPixel(x, y, bit);
    }
  }
}

}  // namespace zenk
