#pragma once
// The caption tables: for each window designed in Japanese, its fixed captions control by control,
// with the Japanese design text beside the English and Chinese ones. A window finds its table by its form
// name ("TFormLayer") and each row's control by the control's objectName; the windows' own layer applies a
// table once, before the window is first shown.
#include <cstdint>
#include <span>
#include <string_view>

namespace zenk {

/// What a row sets on its control.
enum class CaptionProperty : std::uint8_t {
  Caption,     // the text of a label, button, check box, group box, tab or menu item; a window's title
  Hint,        // the tooltip
  SimpleText,  // the one text of a status bar
  Items,       // one item of a drop-down list: the list is cleared and refilled by its rows in order,
               // then its first item is selected
  Columns,     // one column of a report list: the columns are removed and re-added by its rows in order
};

/// The component name of a row that sets the window's own title.
inline constexpr std::string_view kWindowTitle = "";

/// One caption: the control by its objectName, the property, and the text in the three languages.
/// The Japanese text is the design text, which a Japanese run shows; it is empty where the design
/// leaves the caption empty.
struct TCaptionRow {
  std::string_view component;
  CaptionProperty property;
  std::u16string_view ja;
  std::u16string_view en;
  std::u16string_view zh;
};

/// One window's table.
struct TCaptionTable {
  std::string_view form;
  std::span<const TCaptionRow> rows;
};

/// The rows of the form `form` in table order; empty when no table names the form.
std::span<const TCaptionRow> FindCaptionRows(std::string_view form);

/// The text of `row` in `language` (0 Japanese, 1 English, 2 Chinese; anything else Japanese).
std::u16string_view CaptionText(const TCaptionRow& row, std::int32_t language);

/// Every table: the main window, the dialogs in the order they are translated, then the tool windows.
std::span<const TCaptionTable> AllCaptionTables();

}  // namespace zenk
