/*
 * Recolours planes through 256-entry lookup tables. Each adjustment first turns its settings into
 * tables, then hands them to one of two appliers: ApplyColorTable32 with a table each for red,
 * green and blue, or ApplyColorTable8 with one table for the ink value. In both, the mask being
 * absent, aligned or offset decides how a mapped value is written. The tables are finished before
 * the first pixel is touched, so a new adjustment needs only its own table maker.
 */
#include "core/filters/color_table.h"

#include <algorithm>
#include <cmath>

#include "core/base/saturate.h"
#include "core/filters/colour_pass.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/pixel/image32.h"

namespace zenk {
namespace {

// Aligned means that mask and plane share tile positions, so a mask tile can be fetched once per
// plane tile; Offset needs a mask lookup for each pixel.
enum class MaskCase { None, Aligned, Offset };

MaskCase CaseOf(const TFilterParam& param) {
  if (param.mask == nullptr) return MaskCase::None;
  return param.maskOffsetX == 0 && param.maskOffsetY == 0 ? MaskCase::Aligned : MaskCase::Offset;
}

// Visits the tile positions of the rectangle's range, rows outer; `visit(column, row)` answers whether
// it processed the tile, and processed tiles report the share of positions passed so far.
template <class Visit>
void WalkTiles(const TFilterParam& param, Visit&& visit) {
  std::int32_t firstColumn = 0;
  std::int32_t firstRow = 0;
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  RectToTileRange(param.rect, firstColumn, firstRow, columns, rows);
  const double total = static_cast<double>(columns) * rows;
  std::int64_t counter = 0;
  for (std::int32_t row = firstRow; row < firstRow + rows; ++row) {
    for (std::int32_t column = firstColumn; column < firstColumn + columns; ++column) {
      ++counter;
      if (visit(column, row)) ReportProgressPercent(param.progress, counter / total * 100.0);
    }
  }
}

// Alpha passes through unmapped; the tables touch colour only.
std::uint32_t MapColor(std::uint32_t p, const ColorTable& red, const ColorTable& green,
                       const ColorTable& blue) {
  return (p & 0xFF000000u) | (std::uint32_t{red[PixelR(p)]} << 16) | (std::uint32_t{green[PixelG(p)]} << 8) |
         blue[PixelB(p)];
}

}  // namespace

ColorTable MakeLevelTable(const TLevelsParam& levels) {
  ColorTable table{};
  const double low = levels.inputLow;
  const double high = levels.inputHigh;
  const double span = levels.inputHigh - levels.inputLow;
  for (int i = 0; i < 256; ++i) {
    // With low not above high, clamping keeps f within 0 to 1, so pow gets no negative base. For
    // input 50 to 200, gamma 1 and output 0 to 200, entry 125 is 75 / 150 * 200 = 100.
    const double x = std::min(std::max(static_cast<double>(i), low), high);
    // Equal input limits would divide by zero; with a positive gamma the whole table then becomes
    // outputLow.
    const double f = span == 0 ? 0.0 : (x - low) / span;
    // A gamma above 1 lifts the middle: f = 0.25 at gamma 2 gives 0.5.
    const double p = std::pow(f, 1.0 / levels.gamma);
    // An outputHigh below outputLow gives a falling table, which inverts the values.
    const double entry = (levels.outputHigh - levels.outputLow) * p + levels.outputLow;
    table[i] = static_cast<std::uint8_t>(SaturateCast(entry));
  }
  return table;
}

ColorTable MakeCurveTable(const double (&curve)[256]) {
  ColorTable table{};
  // The entry is narrowed to a byte, so the curve has to supply values within 0 to 255.
  for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(SaturateCast(curve[i]));
  return table;
}

// At 150 percent, 100 becomes 150 and 200 stops at 255. Only the upper end is capped, so the
// percentage must not be negative.
ColorTable MakeChannelTable(std::int32_t percent) {
  ColorTable table{};
  for (int i = 0; i < 256; ++i)
    table[i] = static_cast<std::uint8_t>(std::min(SaturateCast(i * percent * 0.01), 255));
  return table;
}

ColorTable MakePosterizeTable(std::int32_t steps) {
  ColorTable table{};
  // At least 2 steps keeps the division by steps - 1 below valid.
  steps = std::clamp(steps, 2, 256);
  const double s1 = 255.0 / steps;
  for (int i = 0; i < 256; ++i) {
    // The level is k * 255 / (steps - 1) in integers: in doubles k * (255 / (steps - 1)) falls just
    // short of 255 for some step counts (26, 104, 122, 201, 208) and the top level would be 254.
    const std::int32_t k = SaturateCast(std::trunc(i / s1));
    // For 4 steps, i = 100 falls in band 1 and becomes 255 / 3 = 85. At i = 255 the band is 4, one
    // past the last, and 340 is cut to 255.
    table[i] = static_cast<std::uint8_t>(std::min(k * 255 / (steps - 1), 255));
  }
  return table;
}

void ApplyColorTable32(const TFilterParam& param, CImageTile32& plane, const ColorTable& red,
                       const ColorTable& green, const ColorTable& blue) {
  WalkColourTiles32(param, plane,
                    [&](std::uint32_t& p, CImage32& tile, std::int32_t x, std::int32_t y, std::uint32_t m,
                        ColourMaskCase maskCase) {
                      if (maskCase == ColourMaskCase::None) {
                        p = MapColor(p, red, green, blue);
                      } else if (maskCase == ColourMaskCase::Aligned) {
                        BlendNormal32(p, MapColor(p, red, green, blue), m);
                      } else if (PixelA(p) != 0) {
                        // Pixels without alpha are passed over here, so their stored RGB is not
                        // run through the tables.
                        PlotNormal32(tile, x, y, MapColor(p, red, green, blue), static_cast<std::uint8_t>(m));
                      }
                    });
}

bool ApplyColorTable8(const TFilterParam& param, CImageTile8& plane, const ColorTable& table) {
  const MaskCase maskCase = CaseOf(param);
  WalkTiles(param, [&](std::int32_t column, std::int32_t row) {
    if (!plane.IsTileInRange(column, row)) return false;
    const CImage8* maskTile = maskCase == MaskCase::Aligned ? param.mask->GetTile(column, row) : nullptr;
    // No mask tile means nothing is selected there, so the plane tile is neither changed nor
    // created.
    if (maskCase == MaskCase::Aligned && maskTile == nullptr) return false;
    // Missing tiles are created because a table may map 0 to ink, as an inverted output range
    // does; those still empty at the end are released again.
    CImage8* tile = plane.GetTileCreate(column, row);
    if (tile == nullptr) return false;
    for (std::int32_t y = 0; y < 128; ++y) {
      for (std::int32_t x = 0; x < 128; ++x) {
        std::uint8_t& v = tile->GetPixels()[y * 128 + x];
        if (maskCase == MaskCase::None) {
          v = table[v];
        } else if (maskCase == MaskCase::Aligned) {
          tile->BlendPixel(x, y, table[v], maskTile->GetPixels()[y * 128 + x]);
        } else {
          const std::int32_t px = column * 128 + x;
          const std::int32_t py = row * 128 + y;
          // The lookup takes plane coordinates, not tile ones, since an offset mask tile can
          // straddle several plane tiles.
          const std::uint8_t m = param.MaskAt(px, py);
          if (m != 0) plane.PlotBlend(px, py, table[v], m);
        }
      }
    }
    return true;
  });
  // This result is also what the 8-bit filters below return; tiles skipped in the walk do not show
  // in it.
  return plane.FreeEmptyTiles();
}

void FilterLevels32(const TFilterParam& param, CImageTile32& plane, const TLevelsParam& red,
                    const TLevelsParam& green, const TLevelsParam& blue) {
  ApplyColorTable32(param, plane, MakeLevelTable(red), MakeLevelTable(green), MakeLevelTable(blue));
}

bool FilterLevels8(const TFilterParam& param, CImageTile8& plane, const TLevelsParam& levels) {
  return ApplyColorTable8(param, plane, MakeLevelTable(levels));
}

// One table serves all three channels, so grey pixels stay grey.
void FilterPosterize32(const TFilterParam& param, CImageTile32& plane, std::int32_t steps) {
  const ColorTable table = MakePosterizeTable(steps);
  ApplyColorTable32(param, plane, table, table, table);
}

bool FilterPosterize8(const TFilterParam& param, CImageTile8& plane, std::int32_t steps) {
  return ApplyColorTable8(param, plane, MakePosterizeTable(steps));
}

void FilterChannel32(const TFilterParam& param, CImageTile32& plane, std::int32_t percentRed,
                     std::int32_t percentGreen, std::int32_t percentBlue) {
  ApplyColorTable32(param, plane, MakeChannelTable(percentRed), MakeChannelTable(percentGreen),
                    MakeChannelTable(percentBlue));
}

void FilterToneCurve32(const TFilterParam& param, CImageTile32& plane, const double (&red)[256],
                       const double (&green)[256], const double (&blue)[256]) {
  // The curves arrive already evaluated at all 256 inputs; no interpolation happens here.
  ApplyColorTable32(param, plane, MakeCurveTable(red), MakeCurveTable(green), MakeCurveTable(blue));
}

bool FilterToneCurve8(const TFilterParam& param, CImageTile8& plane, const double (&curve)[256]) {
  return ApplyColorTable8(param, plane, MakeCurveTable(curve));
}

bool FillNonZero8(const TFilterParam& param, CImageTile8& plane, std::uint8_t value) {
  ColorTable table;
  table.fill(value);
  // Keeps empty pixels empty, so only existing ink takes the value; without this the fill would
  // cover the whole tile range.
  table[0] = 0;
  return ApplyColorTable8(param, plane, table);
}

}  // namespace zenk
