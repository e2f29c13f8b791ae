// The Color menu: the fore and back colours of the tool state. Nothing changes while a stroke is
// being painted.
#include "core/engine/refresh_mask.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"

namespace zenk {
namespace {

bool NotStroking(TMainForm& main) {
  const TMDIChild* child = main.GetActiveChild();
  return !child || !child->IsPointerDown();
}

void ColorsChanged(TMainForm& main) {
  main.UpdateWindows(Refresh::ColorWindow | Refresh::ColorBar);
}

constexpr TCommand kCommands[] = {
    {"ActionColorInit",
     [](TMainForm& main) {
       main.GetControl().ResetColors();
       ColorsChanged(main);
     },
     NotStroking},
    {"ActionColorSwap",
     [](TMainForm& main) {
       main.GetControl().SwapColors();
       ColorsChanged(main);
     },
     NotStroking},
    {"ActionColorForeBg",
     [](TMainForm& main) {
       main.GetControl().transparentColor = false;
       ColorsChanged(main);
     },
     NotStroking, [](TMainForm& main) { return !main.GetControl().transparentColor; }},
    {"ActionColorTrans",
     [](TMainForm& main) {
       main.GetControl().transparentColor = true;
       ColorsChanged(main);
     },
     NotStroking, [](TMainForm& main) { return main.GetControl().transparentColor; }},
    {"ActionColorToggle",
     [](TMainForm& main) {
       main.GetControl().transparentColor = !main.GetControl().transparentColor;
       ColorsChanged(main);
     },
     NotStroking},
};

}  // namespace

std::span<const TCommand> ColorCommands() {
  return kCommands;
}

}  // namespace zenk
