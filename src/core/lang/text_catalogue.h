#pragma once
// The text catalogues: for each window or family of windows, the texts it builds while it runs
// (questions, list items, filters of file dialogs, tool and preset names), by a small integer id, in
// the interface language. An id that an area does not define gives "" in every language: there is no
// fallback, and every defined id has a text in each of the three languages.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zenk {

/// One text of a catalogue in the three interface languages. "\n" in a text is a line break.
struct TTextRow {
  std::int32_t id;
  std::u16string_view ja;
  std::u16string_view en;
  std::u16string_view zh;
};

/// One catalogue by the name of its lookup, for the checks that walk all of them.
struct TTextArea {
  std::string_view name;
  std::span<const TTextRow> rows;
};

/// Every catalogue, in the order of the lookups below.
std::span<const TTextArea> AllTextAreas();

/// The text of a row in `language` (0 Japanese, 1 English, 2 Chinese; anything else Japanese).
std::u16string_view TextIn(const TTextRow& row, std::int32_t language);

/// The text of `id` in `rows` in the interface language, "" when `rows` has no such id.
std::u16string LookupText(std::span<const TTextRow> rows, std::int32_t id);

// One lookup per area, each in the interface language. The ones that fill "%0" and "%1" say so.
std::u16string UiTextMain(std::int32_t id);
std::u16string UiTextCanvas(std::int32_t id);
std::u16string UiTextLayer(std::int32_t id);  // holds "%0"; the layer panel's accessor fills it
std::u16string UiTextControl(std::int32_t id);
std::u16string UiTextToolbar(std::int32_t id);
std::u16string UiTextPalette(std::int32_t id);
std::u16string UiTextAlign(std::int32_t id);
std::u16string UiTextObject(std::int32_t id);
std::u16string UiTextObject3D(std::int32_t id);
std::u16string UiTextObjectComic(std::int32_t id);
std::u16string UiTextBrush(std::int32_t id);
std::u16string UiTextBrushControl(std::int32_t id);
std::u16string UiTextBrushDesign(std::int32_t id);
std::u16string UiTextProject(std::int32_t id);
std::u16string UiTextEnv(std::int32_t id);
std::u16string UiTextFilterBalance(std::int32_t id);
std::u16string UiTextFilterLevel(std::int32_t id);
std::u16string UiTextFilterMosaic(std::int32_t id);
std::u16string UiTextPrintOut(std::int32_t id);
std::u16string UiTextNew(std::int32_t id);
std::u16string UiTextNewProject(std::int32_t id);
std::u16string UiTextObjectText(std::int32_t id);
std::u16string UiTextDither(std::int32_t id);
std::u16string UiTextLayerHalftone(std::int32_t id);
/// Ids 0 to 2 are those of `UiTextLayerHalftone`; 3 to 5 are its own.
std::u16string UiTextLayerProperty(std::int32_t id);
std::u16string UiTextRasterizeOption(std::int32_t id);
/// Fills "%0" and "%1" (page numbers stored with `SetMessageArg`) before it returns.
std::u16string UiTextProjectDelete(std::int32_t id);
std::u16string UiTextProjectExport(std::int32_t id);
std::u16string UiTextProjectWeb(std::int32_t id);
std::u16string UiTextPSDOption(std::int32_t id);
std::u16string UiTextSelectBorder(std::int32_t id);
std::u16string UiTextShortcut(std::int32_t id);
std::u16string UiTextShortcutCategory(std::int32_t id);
std::u16string UiTextShortcutInput(std::int32_t id);
std::u16string UiTextTextureName(std::int32_t id);

}  // namespace zenk
