// The Layer commands: the main window's actions that run the layer panel's commands, with the tests
// of the panel's menu items, since a key reaches them without a menu.
#include <numbers>

#include "core/engine/manga_engine.h"
#include "platform/form_registry.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/dialogs/rot_win.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/panels/layer/layer_win.h"

namespace zenk {
namespace {

// Binds layer action names to functions the command table can call. Most rows pair PanelRuns,
// which performs an operation of the layer panel, with PanelAllows, which tests it; both look the
// panel up again through Panel on each call, so with no panel the test is false and the run does
// nothing. Rotation differs: it asks for the angle in a dialog and then changes the layer through
// main.RunEdit.
TFormLayer* Panel(TMainForm& main) {
  return main.ToolWindows().Find<TFormLayer>();
}

// Test is fixed at compile time, so each instantiation is a plain function of main. It must point
// to a const method, as the panel is held as const.
template <auto Test>
bool PanelAllows(TMainForm& main) {
  const TFormLayer* panel = Panel(main);
  return panel != nullptr && (panel->*Test)();
}

// PanelRuns<&TFormLayer::AddLayer, LayerAddKind::Bit8> becomes a function that calls
// AddLayer(LayerAddKind::Bit8). Default arguments do not apply through a member pointer, so a row
// has to spell out each argument.
template <auto Run, auto... Args>
void PanelRuns(TMainForm& main) {
  if (TFormLayer* panel = Panel(main)) (panel->*Run)(Args...);
}

bool CanRotateLayer(TMainForm& main) {
  const TFormLayer* panel = Panel(main);
  // Keep CanEdit ahead of the layer test: the engine and its active layer are dereferenced only
  // once it has returned true.
  return panel != nullptr && panel->CanEdit() && main.ActiveEngine()->GetActiveLayer()->IsRaster();
}

// The layer panel's "Rotate...": the angle from the rotation dialog, with a preview of the layer.
void RotateLayerByAngle(TMainForm& main) {
  TMDIChild* child = main.GetActiveChild();
  const CMangaLayer* layer = child != nullptr ? child->GetEngine().GetActiveLayer() : nullptr;
  if (layer == nullptr || !layer->IsRaster()) return;
  CImage32 picture;
  // If rendering fails, the dialog still gets a picture, of one pixel.
  if (!layer->RenderToImage(picture)) picture.Resize(1, 1);
  TFormRot& dialog = main.Forms().Get<TFormRot>();
  dialog.Setup(picture);
  // Cancel and an angle of zero both leave here, before an edit is started.
  if (dialog.ShowModal() != ModalResult::Ok || dialog.SignedAngle() == 0.0) return;
  // The dialog gives degrees and the edit takes radians: 90 becomes about 1.571.
  const double angle = dialog.SignedAngle() * std::numbers::pi / 180.0;
  const bool filtering = dialog.Filtering();
  main.RunEdit(
      [angle, filtering](CEditContext& context) { return RotateActiveLayer(context, angle, filtering); });
}

constexpr TCommand kCommands[] = {
    {"ActionLayerAdd1", PanelRuns<&TFormLayer::AddLayer, LayerAddKind::Bit1>,
     PanelAllows<&TFormLayer::CanAdd>},
    {"ActionLayerAdd8", PanelRuns<&TFormLayer::AddLayer, LayerAddKind::Bit8>,
     PanelAllows<&TFormLayer::CanAdd>},
    {"ActionLayerAdd32", PanelRuns<&TFormLayer::AddLayer, LayerAddKind::Bit32>,
     PanelAllows<&TFormLayer::CanAdd>},
    {"ActionLayerAddVector", PanelRuns<&TFormLayer::AddLayer, LayerAddKind::Vector>,
     PanelAllows<&TFormLayer::CanAdd>},
    {"ActionLayerAddFolder", PanelRuns<&TFormLayer::AddLayer, LayerAddKind::Folder>,
     PanelAllows<&TFormLayer::CanAdd>},
    {"ActionLayerDup", PanelRuns<&TFormLayer::DuplicateLayer>, PanelAllows<&TFormLayer::CanDuplicate>},
    {"ActionLayerRaster", PanelRuns<&TFormLayer::RasterizeLayer>, PanelAllows<&TFormLayer::CanRasterize>},
    {"ActionLayerMask", PanelRuns<&TFormLayer::ToggleMask, 0>, PanelAllows<&TFormLayer::CanMask>},
    {"ActionLayerMaskInv", PanelRuns<&TFormLayer::ToggleMask, 1>, PanelAllows<&TFormLayer::CanMask>},
    {"ActionLayerMergeDown", PanelRuns<&TFormLayer::MergeDown>, PanelAllows<&TFormLayer::CanMergeDown>},
    {"ActionLayerMergeFolder", PanelRuns<&TFormLayer::MergeFolder>, PanelAllows<&TFormLayer::CanMergeFolder>},
    {"ActionLayerFore2Layer", PanelRuns<&TFormLayer::ForeToLayerColor, -1>,
     PanelAllows<&TFormLayer::HasDocument>},
    {"ActionLayerLayer2Fore", PanelRuns<&TFormLayer::LayerToForeColor, -1>,
     PanelAllows<&TFormLayer::HasDocument>},
    {"ActionLayerProtectAlpha", PanelRuns<&TFormLayer::ToggleProtectAlpha, false>,
     PanelAllows<&TFormLayer::HasDocument>},
    {"ActionLayerClipping", PanelRuns<&TFormLayer::ToggleClipping>, PanelAllows<&TFormLayer::HasDocument>},
    {"ActionLayerLock", PanelRuns<&TFormLayer::ToggleLock, false>, PanelAllows<&TFormLayer::HasDocument>},
    {"ActionLayerProp", PanelRuns<&TFormLayer::ShowProperty>, PanelAllows<&TFormLayer::HasDocument>},
    {"EditRotateRadItem", RotateLayerByAngle, CanRotateLayer},
};

}  // namespace

std::span<const TCommand> LayerCommands() {
  return kCommands;
}

}  // namespace zenk
