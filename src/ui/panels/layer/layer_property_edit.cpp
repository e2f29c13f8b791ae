/*
 * Runs the two modal layer dialogs as commands. Both first make the requested layer active,
 * because the property form works on whichever layer is active, and take a snapshot of its
 * properties before the dialog opens. After the dialog closes the layer is looked up again. OK
 * pushes the snapshot as an undo step and applies the choice, while cancelling restores earlier
 * values.
 */
#include "ui/panels/layer/layer_property_edit.h"

#include <optional>

#include "core/base/clock.h"
#include "core/base/number_text.h"
#include "core/engine/manga_engine.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/undo/manga_undo.h"
#include "core/host/wait_cursor.h"
#include "core/view/manga_view.h"
#include "platform/form_registry.h"
#include "platform/qt_text.h"
#include "ui/panels/layer/layer_halftone_win.h"
#include "ui/panels/layer/layer_property_win.h"
#include "ui/panels/panel_host.h"

namespace zenk {
namespace {

CMangaLayer* LayerToEdit(IPanelHost& host, std::int32_t index) {
  CMangaEngine* engine = host.ActiveEngine();
  // Later code uses ActiveEngine() and ActiveUndo() unchecked, so a non-null result from here is
  // the precondition for MarkEdited and for pushing undo.
  if (!engine || !host.ActiveUndo() || !engine->GetLayerAt(index)) return nullptr;
  if (engine->GetActiveIndex() != index) engine->SetActiveLayer(index);
  return engine->GetActiveLayer();
}

void MarkEdited(IPanelHost& host) {
  host.ActiveEngine()->MarkModified();
  host.MarkActiveModified();
  host.UpdateWindows(Refresh::LayerList | Refresh::DocumentLayout | Refresh::ObjectPanelLayout |
                     Refresh::NavigatorLayout);
  host.UpdateCommandStates();
}

// A new screen is built only when the settings differ from the ones the layer had; the time it took
// goes to the developer log.
bool ApplyHalftone(IPanelHost& host, CMangaLayer& layer, std::int32_t type, std::int32_t lines,
                   std::int32_t oldType, std::int32_t oldLines) {
  // False means that nothing was rebuilt; EditLayerHalftoneDialog relies on this to decide whether
  // the old screen must be put back.
  if (type == oldType && lines == oldLines) return false;
  const std::uint32_t start = GetTimeMs();
  layer.SetHalftone(type, lines, true);
  layer.RebuildHalftone();
  host.AddDebugLine(IntToWide(static_cast<std::int32_t>(GetTimeMs() - start)) + u" [ms]");
  return true;
}

void RepaintDocument(IPanelHost& host) {
  if (CMangaView* view = host.ActiveView()) view->InvalidateAll();
  host.UpdateWindows(Refresh::DocumentLayout);
}

}  // namespace

bool EditLayerPropertyDialog(IPanelHost& host, std::int32_t index) {
  CMangaLayer* layer = LayerToEdit(host, index);
  if (!layer || layer->IsText()) return false;
  auto& dialog = host.Forms().Get<TFormLayerProperty>(host);
  dialog.SetLayer(*layer);
  const std::int32_t oldType = layer->GetHalftoneType();
  const std::int32_t oldLines = layer->GetHalftoneLine();
  // Taken before ShowModal, since the dialog's handlers write into the layer's properties while it
  // is open.
  dialog.SavedProp = layer->GetProp();
  const bool accepted = dialog.ShowModal() == ModalResult::Ok;
  // The dialog may have been left with another document active; the layer is the one it opened on.
  layer = LayerToEdit(host, index);
  if (!layer) return true;
  const CWaitCursor wait;
  if (!accepted) {
    layer->SetProp(dialog.SavedProp);
    layer->RefreshAll();
    RepaintDocument(host);
    return true;
  }
  // The layer already carries the live edits here, so the undo step must use the snapshot and not
  // GetProp().
  host.ActiveUndo()->PushLayerProp(index, dialog.SavedProp, "Layer Property");
  layer->SetName(ToU16(dialog.EditName->text()));
  dialog.WriteToProp(layer->GetProp(), layer->IsFolder());
  std::int32_t lines = 0;
  // When the ruling text yields no number, the halftone stays as it was while the other properties
  // are still applied.
  if (layer->Is8bpp() && dialog.ChosenHalftoneLines(lines)) {
    ApplyHalftone(host, *layer, dialog.ChosenHalftoneType(), lines, oldType, oldLines);
  }
  if (CMangaView* view = host.ActiveView()) view->InvalidateAll();
  MarkEdited(host);
  return true;
}

void EditLayerHalftoneDialog(IPanelHost& host, std::int32_t index) {
  CMangaLayer* layer = LayerToEdit(host, index);
  if (!layer) return;
  auto& dialog = host.Forms().Get<TFormLayerHalftone>(host);
  // This is the same slot the property command uses, so a run of either command overwrites the
  // other's snapshot.
  auto& saved = host.Forms().Get<TFormLayerProperty>(host).SavedProp;
  dialog.LoadFrom(*layer);
  saved = layer->GetProp();
  const std::int32_t oldType = layer->GetHalftoneType();
  const std::int32_t oldLines = layer->GetHalftoneLine();
  const bool accepted = dialog.ShowModal() == ModalResult::Ok;
  layer = LayerToEdit(host, index);
  if (!layer) return;
  const CWaitCursor wait;
  bool applied = false;
  if (accepted) {
    host.ActiveUndo()->PushLayerProp(index, saved, "Layer Property (Halftone)");
    if (const std::optional<std::int32_t> lines = dialog.ChosenLines()) {
      applied = ApplyHalftone(host, *layer, dialog.ChosenType(), *lines, oldType, oldLines);
    }
    MarkEdited(host);
  }
  // Reached on cancel, but also after OK when the ruling was unusable or the settings equal the
  // old ones.
  if (!applied) {
    layer->SetHalftone(oldType, oldLines, false);
    host.UpdateWindows(Refresh::ObjectPanelLayout);
  }
  RepaintDocument(host);
}

}  // namespace zenk
