#include "ui/app/tool_window_table.h"

#include "ui/app/dialogs/debug_log_win.h"
#include "ui/app/main_config.h"
#include "ui/app/main_form.h"
#include "ui/brushui/brush_control_win.h"
#include "ui/brushui/brush_win.h"
#include "ui/panels/align/align_win.h"
#include "ui/panels/color/color_win.h"
#include "ui/panels/color/palette_win.h"
#include "ui/panels/layer/layer_win.h"
#include "ui/panels/navi/navi_win.h"
#include "ui/panels/tool_options/control_win.h"
#include "ui/panels/toolbar/toolbar_win.h"
#include "ui/panels/undo/undo_win.h"
#include "ui/project/project_win.h"
#include "ui/vector/object_commands.h"

namespace zenk {

void CreateToolWindows(TMainForm& main) {
  // Each window is placed against those made before it: navigator, layers, colour, palette, toolbar,
  // snap guide, tool options, undo, objects, brushes, brush control, project.
  CToolWindows& windows = main.ToolWindows();
  auto* navi = new TFormNavi(main);
  navi->SetHighQuality(main.Config().naviHQ != 0);
  navi->SetPerfLog([&main](const std::u16string& line) {
    if (TFormDebugLog* log = main.Forms().Find<TFormDebugLog>(); log && log->isVisible()) log->AddLine(line);
  });
  windows.Add(navi);
  auto* layers = new TFormLayer(main);
  layers->SetTextLayerEditor([&main](std::int32_t index) { EditTextLayerCommand(main, &main, index); });
  windows.Add(layers);
  windows.Add(new TFormColor(main));
  auto* palette = new TFormPalette(main);
  palette->UpdateSlotLabels(main.Config().Labels());
  windows.Add(palette);
  auto* toolbar = new TFormToolbar(main);
  windows.Add(toolbar);
  windows.Add(new TFormAlign(main));
  windows.Add(new TFormControl(main));
  windows.Add(new TFormUndo(main));
  auto* brushes = new TFormBrush(main);
  brushes->ResetSizes();
  windows.Add(brushes);
  windows.Add(new TFormBrushControl(main));
  windows.Add(new TFormProject(main, main));
  // Start-up ends by painting with the selected brush and with the Brush tool, once every window
  // that follows them is made.
  brushes->SelectCurrentBrush();
  brushes->UpdateStatus();
  toolbar->SelectTool(0, true);
}

}  // namespace zenk
