// The Edit menu.
#include "core/engine/refresh_mask.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"

namespace zenk {
namespace {

bool CanUndo(TMainForm& main) {
  const TMDIChild* child = main.GetActiveChild();
  return child && child->CanUndo();
}
bool CanRedo(TMainForm& main) {
  const TMDIChild* child = main.GetActiveChild();
  return child && child->CanRedo();
}

void Undo(TMainForm& main) {
  main.UpdateWindows(main.GetActiveChild()->ApplyUndo(0));
}
void Redo(TMainForm& main) {
  main.UpdateWindows(main.GetActiveChild()->ApplyUndo(1));
}

constexpr TCommand kCommands[] = {
    {"ActionEditUndo", Undo, CanUndo},
    {"ActionEditRedo", Redo, CanRedo},
};

}  // namespace

std::span<const TCommand> EditCommands() {
  return kCommands;
}

}  // namespace zenk
