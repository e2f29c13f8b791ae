/*
 * Keeps a constant table of paper sizes and answers by index: the whole list, one entry's display
 * name or its two size texts. An index is simply the row's place in the table, so inserting or
 * reordering rows changes what an index held by a caller means.
 */
#include "core/project/paper_presets.h"

#include "core/lang/text_catalogue.h"

namespace zenk {
namespace {

// A row with id -1 shows its fixed text, which repeats both sizes, so a changed size must be
// edited in both places. The other rows take their names from the catalogue.
constexpr TPaperPreset kPresets[] = {
    {10, u"", u"25.8", u"36.4"},
    {11, u"", u"21.0", u"29.8"},
    {12, u"", u"51.6", u"36.4"},
    {13, u"", u"42.0", u"29.8"},
    {14, u"", u"10.0", u"14.8"},
    {-1, u"A0 ( 84.1 x 118.9 cm )", u"84.1", u"118.9"},
    {-1, u"A1 ( 59.4 x 84.1 cm )", u"59.4", u"84.1"},
    {-1, u"A2 ( 42.0 x 59.4 cm )", u"42.0", u"59.4"},
    {-1, u"A3 ( 29.7 x 42.0 cm )", u"29.7", u"42.0"},
    {-1, u"A4 ( 21.0 x 29.7 cm )", u"21.0", u"29.7"},
    {-1, u"A5 ( 14.8 x 21.0 cm )", u"14.8", u"21.0"},
    {-1, u"A6 ( 10.5 x 14.8 cm )", u"10.5", u"14.8"},
    {-1, u"A7 ( 7.4 x 10.5 cm )", u"7.4", u"10.5"},
    {-1, u"A8 ( 5.2 x 7.4 cm )", u"5.2", u"7.4"},
    {-1, u"B0 ( 103.0 x 145.6 cm )", u"103.0", u"145.6"},
    {-1, u"B1 ( 72.8 x 103.0 cm )", u"72.8", u"103.0"},
    {-1, u"B2 ( 51.5 x 72.8 cm )", u"51.5", u"72.8"},
    {-1, u"B3 ( 36.4 x 51.5 cm )", u"36.4", u"51.5"},
    {-1, u"B4 ( 25.7 x 36.4 cm )", u"25.7", u"36.4"},
    {-1, u"B5 ( 18.2 x 25.7 cm )", u"18.2", u"25.7"},
    {-1, u"B6 ( 12.8 x 18.2 cm )", u"12.8", u"18.2"},
    {-1, u"B7 ( 9.1 x 12.8 cm )", u"9.1", u"12.8"},
    {-1, u"B8 ( 6.4 x 9.1 cm )", u"6.4", u"9.1"},
};

}  // namespace

std::span<const TPaperPreset> PaperPresets() {
  return kPresets;
}

std::u16string PaperPresetName(std::size_t index) {
  if (index >= std::size(kPresets)) return {};
  const TPaperPreset& preset = kPresets[index];
  // Zero counts as a catalogue id too; only negative ids select the fixed text.
  return preset.catalogueId >= 0 ? UiTextNew(preset.catalogueId) : std::u16string(preset.fixedText);
}

void GetPaperSize(std::int32_t index, std::u16string& width, std::u16string& height) {
  if (index < 0 || index >= static_cast<std::int32_t>(std::size(kPresets))) return;
  width = kPresets[index].width;
  height = kPresets[index].height;
}

}  // namespace zenk
