#include "ui/vector/object_win.h"

#include "ui/panels/panel_host.h"

namespace zenk {

TFormObject::TFormObject(IPanelHost& host)
    : CToolWindow(host, "TFormObject", "ObjectWindow", ToolFrame::Sizeable), panelHost_(host) {}

TFormObject::~TFormObject() = default;

void TFormObject::SetDefaultPlacement() {}

}  // namespace zenk
