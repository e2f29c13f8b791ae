#include "ui/app/tool_window_table.h"

#include "ui/app/main_form.h"

namespace zenk {

void CreateToolWindows(TMainForm& main) {
  // Each window is placed against those made before it: navigator, layers, colour, palette, toolbar,
  // snap guide, tool options, undo, objects, brushes, brush control, project.
  [[maybe_unused]] CToolWindows& windows = main.ToolWindows();
}

}  // namespace zenk
