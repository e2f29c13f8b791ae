// The Brush commands: stepping through the brush window's list and its size candidates.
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

// A command the brush window carries out on its list.
template <void (TFormBrush::*Command)()>
void OnBrushWindow(TMainForm& main) {
  if (TFormBrush* brushes = BrushWindow(main)) (brushes->*Command)();
}

constexpr TCommand kBrushCommands[] = {
    {"ActionBrushPrev", OnBrushWindow<&TFormBrush::SelectPreviousBrush>, HasBrushWindow},
    {"ActionBrushNext", OnBrushWindow<&TFormBrush::SelectNextBrush>, HasBrushWindow},
    {"ActionBrushLarge", OnBrushWindow<&TFormBrush::SizeLarger>, HasBrushWindow},
    {"ActionBrushSmall", OnBrushWindow<&TFormBrush::SizeSmaller>, HasBrushWindow},
};

}  // namespace

std::span<const TCommand> BrushCommands() {
  return kBrushCommands;
}

}  // namespace zenk
