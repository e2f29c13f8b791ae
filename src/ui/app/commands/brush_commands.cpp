// The Brush commands: stepping through the brush window's list. The size steps join with their rows.
#include "ui/app/commands/command_table.h"
#include "ui/app/main_form.h"
#include "ui/brushui/brush_win.h"

namespace zenk {
namespace {

bool HasBrushWindow(TMainForm& main) {
  return main.ToolWindows().Find<TFormBrush>() != nullptr;
}

void SelectPreviousBrush(TMainForm& main) {
  if (TFormBrush* brushes = main.ToolWindows().Find<TFormBrush>()) brushes->SelectPreviousBrush();
}

void SelectNextBrush(TMainForm& main) {
  if (TFormBrush* brushes = main.ToolWindows().Find<TFormBrush>()) brushes->SelectNextBrush();
}

constexpr TCommand kCommands[] = {
    {"ActionBrushPrev", SelectPreviousBrush, HasBrushWindow},
    {"ActionBrushNext", SelectNextBrush, HasBrushWindow},
};

}  // namespace

std::span<const TCommand> BrushCommands() {
  return kCommands;
}

}  // namespace zenk
