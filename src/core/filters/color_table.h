#pragma once
// The engine half of the colour filters: 256-entry tables applied to colour or grey planes tile by tile
// with the three selection cases (no mask, a mask on the same grid, a mask at an offset), the table
// makers of levels, tone curve, channel amplifier and posterize, and the homogenize pass.
#include <array>
#include <cstdint>

#include "core/filters/filter_param.h"

namespace zenk {

using ColorTable = std::array<std::uint8_t, 256>;

/// The levels record: input range with a middle, output range, and the gamma derived from the middle.
struct TLevelsParam {
  std::int32_t inputLow = 0;
  std::int32_t inputMiddle = 128;
  std::int32_t inputHigh = 255;
  std::int32_t outputLow = 0;
  std::int32_t outputHigh = 255;
  double gamma = 1.0;
};

ColorTable MakeLevelTable(const TLevelsParam& levels);
/// Entry i = trunc(curve[i]) of a tone curve's 256 outputs.
ColorTable MakeCurveTable(const double (&curve)[256]);
/// Entry i = trunc(i x percent / 100), at most 255.
ColorTable MakeChannelTable(std::int32_t percent);
/// `steps` evenly spaced levels (2 .. 256).
ColorTable MakePosterizeTable(std::int32_t steps);

/// Only existing tiles change; the alpha stays. Inside a selection the mapped colour is blended in.
void ApplyColorTable32(const TFilterParam& param, CImageTile32& plane, const ColorTable& red,
                       const ColorTable& green, const ColorTable& blue);
/// Creates the tiles of the range (a table with entry 0 above 0 fills empty areas) and deletes those
/// left all zero; true when it deleted any.
bool ApplyColorTable8(const TFilterParam& param, CImageTile8& plane, const ColorTable& table);

void FilterLevels32(const TFilterParam& param, CImageTile32& plane, const TLevelsParam& red,
                    const TLevelsParam& green, const TLevelsParam& blue);
bool FilterLevels8(const TFilterParam& param, CImageTile8& plane, const TLevelsParam& levels);
void FilterPosterize32(const TFilterParam& param, CImageTile32& plane, std::int32_t steps);
bool FilterPosterize8(const TFilterParam& param, CImageTile8& plane, std::int32_t steps);
void FilterChannel32(const TFilterParam& param, CImageTile32& plane, std::int32_t percentRed,
                     std::int32_t percentGreen, std::int32_t percentBlue);
void FilterToneCurve32(const TFilterParam& param, CImageTile32& plane, const double (&red)[256],
                       const double (&green)[256], const double (&blue)[256]);
bool FilterToneCurve8(const TFilterParam& param, CImageTile8& plane, const double (&curve)[256]);
/// Every inked pixel becomes `value`; empty pixels stay empty.
bool FillNonZero8(const TFilterParam& param, CImageTile8& plane, std::uint8_t value);

}  // namespace zenk
