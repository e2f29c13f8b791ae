#pragma once
// The paper presets of the new canvas and page dialogs: manga manuscripts, postcard, A0 to A8 and B0
// to B8, with their sizes in centimetres as the texts the size edits show.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zenk {

struct TPaperPreset {
  std::int32_t catalogueId;  // the item's text in the New catalogue, or -1 for a fixed text
  std::u16string_view fixedText;
  std::u16string_view width;
  std::u16string_view height;
};

std::span<const TPaperPreset> PaperPresets();
/// The list item of preset `index` in the interface language.
std::u16string PaperPresetName(std::size_t index);
/// The preset's width and height texts; other indexes leave both as they were.
void GetPaperSize(std::int32_t index, std::u16string& width, std::u16string& height);

}  // namespace zenk
