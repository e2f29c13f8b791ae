#pragma once
// The main menu as data: one row a menu item, in menu order, with the menu it sits in and the command
// action it drives. The items take their captions from the main window's caption table by their
// names; the actions take their keys from the key binding table.
#include <span>
#include <string_view>

class QAction;
class QMenu;
class QMenuBar;

namespace zenk {

class TMainForm;

enum class MenuRowKind : std::uint8_t { Item, Check, Menu, Separator };

struct TMenuRow {
  std::string_view parent;  // the menu's name; "" for the menu bar
  std::string_view item;    // the item's objectName, which its caption row names
  std::string_view action;  // the command action it drives; "" when the item is its own command
  MenuRowKind kind = MenuRowKind::Item;
  std::string_view text = {};  // the caption of items that no caption table names
};

std::span<const TMenuRow> MainMenuRows();

/// The name a handler is found by: the row's action, or the item's own name.
inline std::string_view CommandKeyOf(const TMenuRow& row) {
  return row.action.empty() ? row.item : row.action;
}

/// Builds the menu bar of `main` from the rows, the command actions (also those without an item) and
/// the links between them: an item mirrors its action's enabled and checked state and shown key, and
/// both run the command through `TMainForm::RunCommand`.
void BuildMainMenu(TMainForm& main, QMenuBar& bar);

/// The menu item, command action or sub-menu of that objectName under `main`.
QAction* FindMenuAction(TMainForm& main, std::string_view name);
QMenu* FindMenu(TMainForm& main, std::string_view name);

}  // namespace zenk
