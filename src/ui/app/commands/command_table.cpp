/*
 * Joins the menus' separate command tables into one list that can be searched by action name, and
 * gives the tables two shared rules for when a document can be worked on.
 */
#include "ui/app/commands/command_table.h"

#include <array>

#include "core/engine/manga_engine.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"

namespace zenk {

std::span<const std::span<const TCommand>> AllCommandTables() {
  // Static, because the returned span points into this array after the call has ended.
  static const std::array<std::span<const TCommand>, 13> tables = {
      FileCommands(),  EditCommands(),  SelectCommands(), FilterCommands(), ViewCommands(),
      SnapCommands(),  ColorCommands(), ToolCommands(),   WindowCommands(), HelpCommands(),
      LayerCommands(), BrushCommands(), DialogCommands(),
  };
  return tables;
}

const TCommand* FindCommand(std::string_view action) {
  for (const std::span<const TCommand> table : AllCommandTables()) {
    for (const TCommand& command : table) {
      // Tables are searched in order, so the first of two equal names wins.
      if (command.action == action) return &command;
    }
  }
  return nullptr;
}

bool HasIdleDocument(TMainForm& main) {
  const TMDIChild* child = main.GetActiveChild();
  return child && !child->IsBusy();
}

bool HasSettledDocument(TMainForm& main) {
  TMDIChild* child = main.GetActiveChild();
  return child && !child->IsBusy() && !child->HasPendingTransform();
}

}  // namespace zenk
