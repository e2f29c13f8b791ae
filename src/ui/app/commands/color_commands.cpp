// The Color menu: the fore and back colours of the tool state, the colour window's picker and the
// palette's lock. Nothing changes while a stroke is being painted.
#include "core/engine/refresh_mask.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/panels/color/color_win.h"
#include "ui/panels/color/palette_win.h"

namespace zenk {
namespace {

bool NotStroking(TMainForm& main) {
  const TMDIChild* child = main.GetActiveChild();
  return !child || !child->IsPointerDown();
}

TFormColor* ColorWindow(TMainForm& main) {
  return main.ToolWindows().Find<TFormColor>();
}

// Every colour command ends by bringing the colour and palette windows up to date.
void ColorsChanged(TMainForm& main) {
  if (TFormColor* window = ColorWindow(main)) window->Redraw();
  main.UpdateWindows(Refresh::ColorBar);
}

void ResetColors(TMainForm& main) {
  if (TFormColor* window = ColorWindow(main)) {
    window->ResetColors();
  } else {
    main.GetControl().ResetColors();
  }
  ColorsChanged(main);
}

void SwapColors(TMainForm& main) {
  // The picker's slot follows the colours, so each keeps its own markers.
  if (TFormColor* window = ColorWindow(main)) {
    window->SwapColors();
  } else {
    main.GetControl().SwapColors();
  }
  ColorsChanged(main);
}

template <bool Transparent>
void SetTransparent(TMainForm& main) {
  main.GetControl().transparentColor = Transparent;
  ColorsChanged(main);
}

template <bool Transparent>
bool IsTransparent(TMainForm& main) {
  return main.GetControl().transparentColor == Transparent;
}

// The picker is laid out anew for its type, and the colours start again from black and white.
void UsePicker(TMainForm& main, std::int32_t type) {
  TFormColor* window = ColorWindow(main);
  if (!window) return;
  window->SetPickerType(type);
  ColorsChanged(main);
}

void ActionColorBarExecute(TMainForm& main) {
  UsePicker(main, 0);
}

void ActionColorWheelExecute(TMainForm& main) {
  UsePicker(main, 1);
}

template <std::int32_t Type>
bool IsPicker(TMainForm& main) {
  const TFormColor* window = ColorWindow(main);
  return window && window->PickerType() == Type;
}

void ActionColorLockPaletteExecute(TMainForm& main) {
  TFormPalette* palette = main.ToolWindows().Find<TFormPalette>();
  if (!palette) return;
  palette->View().SetLocked(!palette->View().IsLocked());
  palette->Redraw();
}

bool IsPaletteLocked(TMainForm& main) {
  const TFormPalette* palette = main.ToolWindows().Find<TFormPalette>();
  return palette && palette->View().IsLocked();
}

constexpr TCommand kCommands[] = {
    {"ActionColorInit", ResetColors, NotStroking},
    {"ActionColorSwap", SwapColors, NotStroking},
    {"ActionColorForeBg", SetTransparent<false>, NotStroking, IsTransparent<false>},
    {"ActionColorTrans", SetTransparent<true>, NotStroking, IsTransparent<true>},
    {"ActionColorToggle",
     [](TMainForm& main) {
       main.GetControl().transparentColor = !main.GetControl().transparentColor;
       ColorsChanged(main);
     },
     NotStroking},
    {"ColorBarItem", ActionColorBarExecute, NotStroking, IsPicker<0>},
    {"ColorWheelItem", ActionColorWheelExecute, NotStroking, IsPicker<1>},
    {"ColorLockPaletteItem", ActionColorLockPaletteExecute, nullptr, IsPaletteLocked},
};

}  // namespace

std::span<const TCommand> ColorCommands() {
  return kCommands;
}

}  // namespace zenk
