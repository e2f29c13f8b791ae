#include "ui/app/tool_window_table.h"

#include "ui/app/main_form.h"
#include "ui/panels/tool_options/control_win.h"
#include "ui/panels/toolbar/toolbar_win.h"

namespace zenk {

void CreateToolWindows(TMainForm& main) {
  // Each window is placed against those made before it: navigator, layers, colour, palette, toolbar,
  // snap guide, tool options, undo, objects, brushes, brush control, project.
  CToolWindows& windows = main.ToolWindows();
  auto* toolbar = new TFormToolbar(main);
  windows.Add(toolbar);
  windows.Add(new TFormControl(main));
  // Start-up ends with the Brush, once every window that follows the tool is made.
  toolbar->SelectTool(0, true);
}

}  // namespace zenk
