#include "ui/brushui/brush_win.h"

#include "ui/panels/panel_host.h"

namespace zenk {

TFormBrush::TFormBrush(IPanelHost& host)
    : CToolWindow(host, "TFormBrush", "BrushWindow", ToolFrame::Sizeable), panelHost_(host) {}

TFormBrush::~TFormBrush() = default;

void TFormBrush::SetDefaultPlacement() {}

}  // namespace zenk
