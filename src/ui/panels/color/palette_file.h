#pragma once
// The palette files: each of the palette window's six palettes lives in "palette/<slot>.xml" of the
// settings folder (slots "--", "A" ... "E"), an XML document with the root "Palette" and one "Color"
// element a swatch (attributes r, g, b in decimal and the name in UTF-8; alpha is not stored).
#include <cstdint>
#include <string>
#include <vector>

namespace zenk {

/// One swatch of a palette.
struct CMangaPalette {
  std::uint32_t color = 0xff000000u;  // 0xAARRGGBB
  std::u16string name = u"NONAME";

  bool operator==(const CMangaPalette&) const = default;
};

using TPaletteList = std::vector<CMangaPalette>;

inline constexpr std::int32_t kPaletteSlots = 6;

/// The slot's name as its file and its default label show it: "--", "A" ... "E".
std::u16string PaletteSlotName(std::int32_t slot);
/// The slot's file below the settings folder: "palette/--.xml" ... "palette/E.xml".
std::u16string PaletteFileName(std::int32_t slot);

/// Writes `list` to `path` through the safe replacement. False when it could not be written; the
/// old file is then left as it was.
bool WritePaletteXml(const std::u16string& path, const TPaletteList& list);

/// Reads the palette at `path` into `list`. False (list unchanged) when the file is missing or does
/// not parse; true with the list unchanged when it has no "Palette" element. A "Color" whose r, g or b
/// is not a decimal integer is skipped; each component keeps its low 8 bits and alpha is 255.
bool ReadPaletteXml(const std::u16string& path, TPaletteList& list);

}  // namespace zenk
