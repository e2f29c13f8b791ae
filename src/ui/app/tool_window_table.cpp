#include "ui/app/tool_window_table.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/dialogs/debug_log_win.h"
#include "ui/app/dialogs/dither_win.h"
#include "ui/app/main_config.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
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
#include "ui/vector/object_win.h"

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
  auto* objects = new TFormObject(main);
  // The vector clipboard may name any open document, and a cut changes its source window too.
  objects->SetOpenDocuments([&main] {
    std::vector<TFormObject::TOpenDocument> open;
    for (TMDIChild* child : main.Children()) {
      open.push_back({{&child->GetEngine(), &child->GetUndo()}, [child] { child->RefreshView(); }});
    }
    return open;
  });
  // The information header of a raster layer opens the levels filter and the binarisation dialog.
  TRasterHeaderDialogs header;
  header.levels = [&main](std::int32_t channel) { RunFilterLevel(main, channel); };
  header.binarise = [&main, objects] {
    CDither& dither = main.System().GetDither();
    TFormDither& dialog = main.Forms().Get<TFormDither>();
    dialog.Setup(dither.GetMode(), dither.GetLines());
    if (dialog.ShowModal() != ModalResult::Ok) return;
    const CMangaEngine* engine = main.ActiveEngine();
    ApplyDitherDialog(dialog, dither, engine != nullptr ? engine->GetDpi() : 600, true);
    objects->RedrawList();
  };
  header.halftone = [layers](std::int32_t index) { layers->EditLayerHalftone(index); };
  objects->SetRasterHeaderDialogs(std::move(header));
  windows.Add(objects);
  auto* brushes = new TFormBrush(main);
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
