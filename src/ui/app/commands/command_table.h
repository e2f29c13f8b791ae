#pragma once
// The main window's commands, one table a menu. A row names the action it drives: a command's
// action ("ActionFileNew", as the key binding table names it) or, for a menu item without a command
// id, the item itself ("FilePrintSetItem"). The main window finds the row of each menu item by that
// name; an item whose row is missing stays disabled, so nothing on the menu pretends to work.
//
// A handler runs with the main window; it reads what it needs, calls the core through the active
// document window and hands the refresh mask to `TMainForm::UpdateWindows`. `enabled` is asked when a
// menu opens and again before the handler runs, since shortcuts fire without a menu; null means always.
// A row for a submenu has no handler: its `enabled` greys out the whole submenu.
// `checked` makes the item a check item and tells its state. `inMenu`, when given, narrows the menu
// item's state further while the action and its key keep `enabled` (the filters' layer kinds).
#include <cstdint>
#include <span>
#include <string_view>

namespace zenk {

class TMainForm;

struct TCommand {
  std::string_view action;
  void (*run)(TMainForm& main);
  bool (*enabled)(TMainForm& main) = nullptr;
  bool (*checked)(TMainForm& main) = nullptr;
  bool (*inMenu)(TMainForm& main) = nullptr;
};

std::span<const TCommand> FileCommands();
std::span<const TCommand> EditCommands();
std::span<const TCommand> SelectCommands();
std::span<const TCommand> FilterCommands();
/// The levels filter opened on a histogram (0 plain, 1 RGB, -1 as last shown), outside the Filter menu.
void RunFilterLevel(TMainForm& main, std::int32_t choice);
std::span<const TCommand> ViewCommands();
std::span<const TCommand> SnapCommands();
std::span<const TCommand> ColorCommands();
std::span<const TCommand> ToolCommands();
std::span<const TCommand> WindowCommands();
std::span<const TCommand> HelpCommands();
/// The commands that open the shell's dialogs (image and canvas size, settings, version ...).
std::span<const TCommand> DialogCommands();
/// Commands with no main-menu item, reached by their keys alone.
std::span<const TCommand> LayerCommands();
std::span<const TCommand> BrushCommands();

/// Every table above, in menu order.
std::span<const std::span<const TCommand>> AllCommandTables();

/// The row that drives `action`, or null.
const TCommand* FindCommand(std::string_view action);

/// The Select menu's transform items read "Apply Transform" while theirs is pending.
void RefreshTransformCaptions(TMainForm& main);
/// The Snap menu lists the guides the active document keeps, by their names.
void RefreshSnapItems(TMainForm& main);

// Enable rules shared by the tables.
/// An active document window whose document is not busy.
bool HasIdleDocument(TMainForm& main);
/// An idle document whose layer holds all its pixels: no transform is pending, which has lifted some
/// of them out.
bool HasSettledDocument(TMainForm& main);

}  // namespace zenk
