// The Window menu.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/engine/refresh_mask.h"
#include "core/lang/text_catalogue.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/panels/frame/tab_win.h"

namespace zenk {
namespace {

// The tool windows the menu shows and hides, by their sections.
constexpr std::string_view kToggledWindows[] = {
    "NaviWindow",         "LayerWindow", "ObjectWindow",  "BrushWindow",
    "BrushControlWindow", "ColorWindow", "PaletteWindow", "UndoWindow",
};

// Row is an index into kToggledWindows. As a template argument it makes each instance a plain
// function taking only the form, which is what a row of kCommands stores.
template <int Row>
CToolWindow* ToggledWindow(TMainForm& main) {
  // The window is looked up by section on each call and no pointer is kept, so callers must test
  // for null.
  return main.ToolWindows().FindSection(kToggledWindows[Row]);
}
// The toggle remembers what it leaves, so that the next start and the Tab key keep it.
template <int Row>
void ToggleWindow(TMainForm& main) {
  // With no such window the command does nothing.
  if (CToolWindow* window = ToggledWindow<Row>(main)) window->SetShown(!window->IsFrameShown());
}
// Tells a missing window apart from a hidden one, which IsWindowShown alone cannot do, as it is
// false for both.
template <int Row>
bool HasWindow(TMainForm& main) {
  return ToggledWindow<Row>(main) != nullptr;
}
template <int Row>
bool IsWindowShown(TMainForm& main) {
  const CToolWindow* window = ToggledWindow<Row>(main);
  // The null test must come first, since it guards the call after it.
  return window && window->IsFrameShown();
}

// Hides or brings back the tool windows as a group through one call, then puts the main window on
// top with the focus and asks for a full repaint.
void ToggleToolWindows(TMainForm& main) {
  main.ToolWindows().ToggleHidden();
  main.raise();
  main.activateWindow();
  main.UpdateWindows(Refresh::DocumentRepaint);
}

void EditTabSettings(TMainForm& main) {
  main.Forms().Get<TFormTab>().Edit(main.ToolWindows().TabFlags());
}

// Every tool window back to its default place, shown.
void ResetWindowPlacement(TMainForm& main) {
  // Anything but Yes, closing the box included, leaves the placement as it is.
  if (MsgBox(&main, ToQString(UiTextMain(29)), MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
    return;
  main.ToolWindows().ResetPlacement();
}

template <int Index>
void ActivateChild(TMainForm& main) {
  const std::vector<TMDIChild*> children = main.Children();
  // The list is fetched anew and its size checked, so an item whose window is gone does nothing:
  // with two children, index 2 fails 2 < 2.
  if (Index < static_cast<int>(children.size()))
    main.MdiArea().setActiveSubWindow(children[Index]->SubWindow());
}
template <int Index>
bool IsActiveChild(TMainForm& main) {
  const std::vector<TMDIChild*> children = main.Children();
  // The range test short-circuits, so children[Index] is read only when it exists.
  return Index < static_cast<int>(children.size()) && children[Index] == main.GetActiveChild();
}

// New document windows take the place and size of the active one as it is now.
void ToggleCanvasFix(TMainForm& main) {
  CMainConfig& config = main.Config();
  config.canvasFix = !config.canvasFix;
  // Switching the option off keeps the stored rectangle. Switching it on with no active child sets
  // the flag alone and leaves the earlier numbers.
  if (config.canvasFix) {
    if (TMDIChild* child = main.GetActiveChild()) {
      const QRect place = child->SubWindow()->geometry();
      config.canvasX = place.x();
      config.canvasY = place.y();
      config.canvasWidth = place.width();
      config.canvasHeight = place.height();
    }
  }
}

// The template numbers must follow the order of kToggledWindows: 3 is BrushWindow, so it belongs
// to WindowBrushItem. Reordering one list without the other makes items act on the wrong window.
// The child items cover indexes 0 to 4.
constexpr TCommand kCommands[] = {
    {"WindowNaviItem", ToggleWindow<0>, HasWindow<0>, IsWindowShown<0>},
    {"WindowLayerItem", ToggleWindow<1>, HasWindow<1>, IsWindowShown<1>},
    {"WindowObjectItem", ToggleWindow<2>, HasWindow<2>, IsWindowShown<2>},
    {"WindowBrushItem", ToggleWindow<3>, HasWindow<3>, IsWindowShown<3>},
    {"WindowBrushControlItem", ToggleWindow<4>, HasWindow<4>, IsWindowShown<4>},
    {"WindowColorItem", ToggleWindow<5>, HasWindow<5>, IsWindowShown<5>},
    {"WindowPaletteItem", ToggleWindow<6>, HasWindow<6>, IsWindowShown<6>},
    {"WindowUndoItem", ToggleWindow<7>, HasWindow<7>, IsWindowShown<7>},
    {"WindowTabItem", ToggleToolWindows},
    {"WindowTabSettingItem", EditTabSettings},
    {"WindowInitItem", ResetWindowPlacement},
    {"WindowCanvasFixItem", ToggleCanvasFix, nullptr,
     [](TMainForm& main) { return main.Config().canvasFix; }},
    {"MDIChildItem0", ActivateChild<0>, nullptr, IsActiveChild<0>},
    {"MDIChildItem1", ActivateChild<1>, nullptr, IsActiveChild<1>},
    {"MDIChildItem2", ActivateChild<2>, nullptr, IsActiveChild<2>},
    {"MDIChildItem3", ActivateChild<3>, nullptr, IsActiveChild<3>},
    {"MDIChildItem4", ActivateChild<4>, nullptr, IsActiveChild<4>},
};

}  // namespace

// The span refers to the static table, so it stays valid for the whole run of the program.
std::span<const TCommand> WindowCommands() {
  return kCommands;
}

}  // namespace zenk
