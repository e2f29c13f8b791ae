// The Brush commands. Rows join as their operations land; until then their items stay disabled.
#include "ui/app/commands/command_table.h"
#include "ui/app/main_form.h"
#include "ui/brushui/brush_win.h"

namespace zenk {
namespace {

TFormBrush* BrushWindow(TMainForm& main) {
  return main.ToolWindows().Find<TFormBrush>();
}

bool HasBrushWindow(TMainForm& main) {
  return BrushWindow(main) != nullptr;
}

// A command the brush window carries out on its selected brush.
template <void (TFormBrush::*Command)()>
void OnBrushWindow(TMainForm& main) {
  if (TFormBrush* brushes = BrushWindow(main)) (brushes->*Command)();
}

constexpr TCommand kBrushCommands[] = {
    {"ActionBrushLarge", OnBrushWindow<&TFormBrush::SizeLarger>, HasBrushWindow},
    {"ActionBrushSmall", OnBrushWindow<&TFormBrush::SizeSmaller>, HasBrushWindow},
};

}  // namespace

std::span<const TCommand> BrushCommands() {
  return kBrushCommands;
}

}  // namespace zenk
