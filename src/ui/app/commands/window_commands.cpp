// The Window menu.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "ui/app/commands/command_table.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"

namespace zenk {
namespace {

template <int Index>
void ActivateChild(TMainForm& main) {
  const std::vector<TMDIChild*> children = main.Children();
  if (Index < static_cast<int>(children.size()))
    main.MdiArea().setActiveSubWindow(children[Index]->SubWindow());
}
template <int Index>
bool IsActiveChild(TMainForm& main) {
  const std::vector<TMDIChild*> children = main.Children();
  return Index < static_cast<int>(children.size()) && children[Index] == main.GetActiveChild();
}

// New document windows take the place and size of the active one as it is now.
void ToggleCanvasFix(TMainForm& main) {
  CMainConfig& config = main.Config();
  config.canvasFix = !config.canvasFix;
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

constexpr TCommand kCommands[] = {
    {"WindowCanvasFixItem", ToggleCanvasFix, nullptr,
     [](TMainForm& main) { return main.Config().canvasFix; }},
    {"MDIChildItem0", ActivateChild<0>, nullptr, IsActiveChild<0>},
    {"MDIChildItem1", ActivateChild<1>, nullptr, IsActiveChild<1>},
    {"MDIChildItem2", ActivateChild<2>, nullptr, IsActiveChild<2>},
    {"MDIChildItem3", ActivateChild<3>, nullptr, IsActiveChild<3>},
    {"MDIChildItem4", ActivateChild<4>, nullptr, IsActiveChild<4>},
};

}  // namespace

std::span<const TCommand> WindowCommands() {
  return kCommands;
}

}  // namespace zenk
