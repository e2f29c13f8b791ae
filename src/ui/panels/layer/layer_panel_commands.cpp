// The layer panel's commands: adding, deleting, importing, duplicating, rasterizing, masks, merges,
// flips and turns, the layer colour, the property strip's toggles, the property and halftone dialogs,
// and the enable tests that the menus and the main window's actions share.
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QMenu>
#include <QSignalBlocker>

#include <numbers>

#include "core/base/clock.h"
#include "core/edit/edit_context.h"
#include "core/edit/edit_frame.h"
#include "core/edit/layer_flip.h"
#include "core/engine/manga_engine.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/undo/manga_undo.h"
#include "core/fileio/native/document_reader.h"
#include "core/host/host.h"
#include "core/host/wait_cursor.h"
#include "core/lang/text_catalogue.h"
#include "core/raster/tile/tile_plane.h"
#include "core/view/manga_view.h"
#include "core/view/view_floating.h"
#include "platform/file_dialogs.h"
#include "platform/form_registry.h"
#include "platform/qt_text.h"
#include "ui/panels/color/color_win.h"
#include "ui/panels/layer/custom_layer_win.h"
#include "ui/panels/layer/layer_command_base.h"
#include "ui/panels/layer/layer_property_edit.h"
#include "ui/panels/layer/layer_win.h"
#include "ui/panels/tool_windows.h"

namespace zenk {
namespace {

// Only the file dialog is limited to this type; `ImportFile` also takes other paths and adds them
// as image layers.
constexpr std::u16string_view kImportFilter = u"frelin+ (*.frp)|*.frp";
// The refresh bits shared by the commands that can change which layers exist or how they look in
// the panels.
constexpr std::uint32_t kLayerChange = Refresh::LayerPanelLayout | Refresh::DocumentLayout |
                                       Refresh::ObjectPanelLayout | Refresh::NavigatorLayout;

// Gives the last suffix in lower case with its dot: "a.b.FRP" becomes ".frp", and a name without a
// suffix gives an empty string.
std::u16string LowerExtensionOf(const std::u16string& path) {
  const QString suffix = QFileInfo(ToQString(path)).suffix().toLower();
  return suffix.isEmpty() ? std::u16string() : u"." + ToU16(suffix);
}

// Why a document could not be imported, as the open command says it.
std::u16string ImportFailure(const TDocLoadResult& result, const std::u16string& path) {
  // The default also covers the `Damaged` error that `ImportFile` sets when the second read fails.
  switch (result.error) {
    case DocLoadError::MissingXml:
      return UiTextMain(42) + u"\n\n" + path;
    case DocLoadError::MissingBinary:
      return UiTextMain(43) + u"\n\n" + path;
    default:
      return UiTextMain(34) + u"\n\n" + path;
  }
}

}  // namespace

// ---- Enable tests ----

bool TFormLayer::HasIdleDocument() const {
  // The base of the tests below. Once it holds, the engine, the view and the active layer are all
  // non-null, which is why the other tests and the commands dereference them without asking again.
  // The null tests must stay first, since the later terms use both pointers. The undo object is
  // not part of the test.
  const CMangaEngine* engine = host_.ActiveEngine();
  const CMangaView* view = host_.ActiveView();
  return engine != nullptr && view != nullptr && !engine->IsBusy() && !view->GetFloating()->IsActive() &&
         engine->GetActiveLayer() != nullptr;
}

// Adds the lock to the idle test; commands that change or remove the active layer start from here.
bool TFormLayer::CanEdit() const {
  return HasIdleDocument() && !host_.ActiveEngine()->GetActiveLayer()->IsLocked();
}

// The lock of the active layer plays no part: adding leaves that layer as it is.
bool TFormLayer::CanAdd() const {
  return HasIdleDocument() && host_.ActiveEngine()->CanAddLayer();
}

bool TFormLayer::CanDuplicate() const {
  return HasIdleDocument() && host_.ActiveEngine()->CanDuplicateLayer();
}

bool TFormLayer::CanDelete() const {
  // Going through `CanEdit` means a locked layer is refused even when the engine would let it go.
  return CanEdit() && host_.ActiveEngine()->CanDeleteLayer();
}

bool TFormLayer::CanRasterize() const {
  // Rasterizing puts its result in a new layer and keeps the source, so it needs leave to add a
  // layer, not an unlocked source.
  if (!CanAdd()) return false;
  const CMangaLayer& layer = *host_.ActiveEngine()->GetActiveLayer();
  return layer.IsVector() || layer.IsFolder();
}

bool TFormLayer::CanMask() const {
  if (!HasIdleDocument()) return false;
  const CMangaEngine& engine = *host_.ActiveEngine();
  const CMangaLayer& layer = *engine.GetActiveLayer();
  // Layer 0 cannot be turned into a mask, but one that already masks can still be switched off.
  // With index 0 the test fails while `GetMasking()` is false and passes once it is true, provided
  // the layer is not clipped.
  return (engine.GetActiveIndex() != 0 || layer.GetMasking()) && !layer.GetClipping();
}

bool TFormLayer::CanMergeDown() const {
  return CanEdit() && host_.ActiveEngine()->CanMergeDown();
}

bool TFormLayer::CanMergeFolder() const {
  return CanEdit() && host_.ActiveEngine()->CanMergeFolder();
}

void TFormLayer::TitlePresetItems() {
  TitleCustomLayerItems(presetItems_, presets_);
}

void TFormLayer::UpdateLayerMenu() {
  // Everything is switched off and unticked first, so the early return below leaves no item
  // enabled or ticked from the document shown before.
  for (QAction* action : LayerItem->actions()) action->setEnabled(false);
  for (QAction* action : presetItems_) action->setEnabled(false);
  FindItem("LayerMaskItem")->setChecked(false);
  FindItem("LayerMaskInverseItem")->setChecked(false);
  FindItem("LayerAddCustomCurrentItem")->setEnabled(false);
  if (!HasIdleDocument()) return;
  const CMangaEngine& engine = *host_.ActiveEngine();
  const CMangaLayer& layer = *engine.GetActiveLayer();
  for (const char* name : {"LayerAdd1Item", "LayerAdd8Item", "LayerAdd32Item", "LayerAddVectorItem",
                           "LayerAddFolderItem", "LayerAddCustomItem", "LayerAddFileItem"})
    FindItem(name)->setEnabled(engine.CanAddLayer());
  FindItem("LayerAddCustomCurrentItem")->setEnabled(true);
  TitlePresetItems();
  FindItem("LayerCopyItem")->setEnabled(CanDuplicate());
  FindItem("LayerDeleteItem")->setEnabled(CanDelete());
  FindItem("LayerPropertyItem")->setEnabled(!layer.IsLocked());
  FindItem("LayerRasterItem")->setEnabled(CanRasterize());
  const bool mask = CanMask();
  QAction* maskItem = FindItem("LayerMaskItem");
  QAction* inverseItem = FindItem("LayerMaskInverseItem");
  maskItem->setEnabled(mask);
  inverseItem->setEnabled(mask);
  maskItem->setCheckable(true);
  inverseItem->setCheckable(true);
  // Type 0 is the plain mask and 1 the inverse, the same numbers `ToggleMask` takes. When the
  // layer does not mask, both items stay unticked from the reset above.
  if (layer.GetMasking()) {
    maskItem->setChecked(layer.GetMaskingType() == 0);
    inverseItem->setChecked(layer.GetMaskingType() == 1);
  }
}

void TFormLayer::UpdateEditMenu() {
  const auto enable = [this](const char* name, bool on) { FindItem(name)->setEnabled(on); };
  for (const char* name : {"EditMergeItem", "EditMergeFolderItem", "EditRotateItem", "EditRotateMirrorItem",
                           "EditRotateUpsideItem", "EditRotateRightItem", "EditRotateLeftItem",
                           "EditRotate180Item", "EditRotateRadItem", "EditStretchItem", "EditExpandItem",
                           "EditContractItem", "EditHomogenItem", "EditFore2LayerItem", "EditLayer2ForeItem"})
    enable(name, false);
  // The detail view belongs to the list and not to a document, so this item is set before the test
  // that may return.
  QAction* detail = FindItem("EtcDetailViewItem");
  detail->setEnabled(true);
  detail->setChecked(list_->IsDetailView());
  if (!CanEdit()) return;
  const CMangaLayer& layer = *host_.ActiveEngine()->GetActiveLayer();
  const bool raster = layer.IsRaster();
  enable("EditMergeItem", CanMergeDown());
  enable("EditMergeFolderItem", CanMergeFolder());
  enable("EditRotateItem", true);
  // On a vector layer the flips turn the selected objects over.
  enable("EditRotateMirrorItem", raster || layer.IsVector());
  enable("EditRotateUpsideItem", raster || layer.IsVector());
  // A selection object alone does not count: its mask must hold at least one tile.
  const bool selection = host_.ActiveEngine()->GetActiveSelect() != nullptr &&
                         host_.ActiveEngine()->GetActiveSelect()->GetMask().HasAnyTile();
  // The turns act on the whole raster layer, so a selection rules them out; the flips above stay
  // available with one.
  for (const char* name :
       {"EditRotateRightItem", "EditRotateLeftItem", "EditRotate180Item", "EditRotateRadItem"})
    enable(name, !selection && raster);
  // Without the host's area dialogs the four items that need them stay disabled.
  const bool areas = host_.LayerAreaDialogs() != nullptr;
  enable("EditStretchItem", areas && !selection && !layer.IsFolder());
  enable("EditExpandItem", areas && !selection && (layer.Is1bpp() || layer.Is8bpp()));
  enable("EditContractItem", areas && !selection && (layer.Is1bpp() || layer.Is8bpp()));
  enable("EditHomogenItem", areas && layer.Is8bpp());
  enable("EditFore2LayerItem", layer.Is1bpp() || layer.Is8bpp());
  enable("EditLayer2ForeItem", layer.Is1bpp() || layer.Is8bpp());
}

// ---- Adding, deleting, importing ----

void TFormLayer::AddLayer(LayerAddKind kind) {
  // The command tests for itself and does not rely on the menu having been updated just before.
  if (!CanAdd()) return;
  host_.RunEdit([kind](CEditContext& context) {
    EditLayerAdd(&context, kind);
    return kLayerChange;
  });
  host_.UpdateCommandStates();
}

void TFormLayer::AddCustomLayer(int index) {
  if (!CanAdd()) return;
  // The qualifier is needed: inside the class the plain name finds this one-argument member and
  // hides the free function.
  zenk::AddCustomLayer(host_, presets_, index);
}

void TFormLayer::DeleteActiveLayer(bool ask) {
  if (!CanDelete()) return;
  // With `ask` false the layer goes without a question. Otherwise any answer but Ok leaves the
  // document untouched.
  if (ask) {
    const std::u16string text = UiTextLayer(7) + u"\n\n" + host_.ActiveEngine()->GetActiveLayer()->GetName();
    if (AskUser(text, MsgButtons::OkCancel) != MsgResult::Ok) return;
  }
  host_.RunEdit([](CEditContext& context) {
    EditLayerDelete(&context);
    return kLayerChange;
  });
  host_.UpdateCommandStates();
}

// A native document is read twice: first apart from the open document to prove it readable, then
// into the engine as added layers. Any other type goes to the host as an image layer. Only an open
// document is tested for here; `AddLayerFromFile` makes the `CanAdd` test before it calls.
void TFormLayer::ImportFile(const std::u16string& path) {
  CMangaEngine* engine = host_.ActiveEngine();
  CMangaUndo* undo = host_.ActiveUndo();
  // The undo object is tested here because the import records its step directly instead of going
  // through `RunEdit`.
  if (engine == nullptr || undo == nullptr || host_.ActiveView() == nullptr) return;
  if (LowerExtensionOf(path) != u".frp") {
    host_.AddImageLayer(path);
    return;
  }
  TDocLoadResult result;
  {
    // The inner block ends the wait cursor before the failure message can open.
    const CWaitCursor wait = BeginWaitCursor();
    // The file is read whole before the step is recorded, so a refused file leaves the document and
    // its history as they were.
    if (LoadFrpDocument(path, &host_.Align(), &host_.System(), result) != nullptr) {
      undo->PushDocument(*engine, "Import Layers");
      // The file can pass the first read and still fail here, so the error is set by hand;
      // otherwise the test below could take the import for a success.
      if (!LoadFrpDocument(path, *engine, TMangaLoadInfo(true), result)) result.error = DocLoadError::Damaged;
    }
  }
  if (result.error != DocLoadError::None) {
    zenk::Host().messages->ShowMessage(ImportFailure(result, path), MsgIcon::Warning, MsgButtons::Ok);
    return;
  }
  host_.MarkActiveModified();
  host_.UpdateWindows(kLayerChange | Refresh::DocumentRepaint | Refresh::ScrollBars);
  host_.UpdateCommandStates();
}

void TFormLayer::AddLayerFromFile() {
  if (!CanAdd()) return;
  TFileDialogSetup setup;
  setup.filter = kImportFilter;
  const QString path = OpenFileDialog(this, setup);
  // An empty path means that the dialog was cancelled.
  if (!path.isEmpty()) ImportFile(ToU16(path));
}

// ---- Layer operations ----

void TFormLayer::DuplicateLayer() {
  if (!CanDuplicate()) return;
  host_.RunEdit([](CEditContext& context) {
    EditLayerCopy(&context);
    return kLayerChange;
  });
  host_.UpdateCommandStates();
}

// The picture is made in `work` before the new layer exists, so the new layer cannot be part of
// what is rendered. Only after the layer was really added are the undo step, the pixels and the
// refresh dealt with, so a refused add records nothing.
void TFormLayer::RasterizeLayer() {
  if (!CanRasterize()) return;
  CMangaEngine& engine = *host_.ActiveEngine();
  CMangaView& view = *host_.ActiveView();
  CMangaUndo& undo = *host_.ActiveUndo();
  // Taken before the add, while the source is still the active layer.
  const std::int32_t sourceIndex = engine.GetActiveIndex();
  CImageTile32 work;
  std::int32_t index = -1;
  CMangaLayer* added = nullptr;
  {
    const CWaitCursor wait = BeginWaitCursor();
    CMangaLayer& source = *engine.GetActiveLayer();
    if (source.IsVector()) {
      work.Resize(engine.GetWidth(), engine.GetHeight());
      source.RasterizeVectors(work, {});
      added = engine.AddLayer32(&index, true);
    } else {
      work.Resize(engine.GetWidth(), engine.GetHeight());
      engine.GetRaster().RenderLayerToTile32(work, sourceIndex);
      // The new layer gets the folder's own parent, so it stands beside the folder and not inside
      // it. For a folder at parent 5 the result has parent 5 too.
      const std::int32_t parent = source.GetParentId();
      added = engine.AddLayer32(&index, false);
      if (added != nullptr) added->SetParentId(parent);
    }
  }
  if (added == nullptr) return;
  // The step needs the index that `AddLayer32` filled in, so it can only be recorded after the
  // insertion.
  undo.PushLayerInsert(index, "Layer (Rasterize)");
  added->GetTile32().CopyFrom(work);
  RefreshLayer(&view, *added);
  engine.MarkModified();
  host_.MarkActiveModified();
  RelayoutAll(host_);
}

// Choosing the type that is already on switches masking off, while choosing the other type only
// changes the kind. From off, type 1 gives an inverse mask; type 0 then makes it a plain one; type
// 0 again switches masking off.
void TFormLayer::ToggleMask(std::int32_t type) {
  if (!CanMask()) return;
  CMangaEngine& engine = *host_.ActiveEngine();
  CMangaLayer& layer = *engine.GetActiveLayer();
  // The old properties are recorded before the first change, or undo would bring back the new
  // ones.
  host_.ActiveUndo()->PushLayerProp(engine.GetActiveIndex(), layer.GetProp(), "Mask");
  if (layer.GetMasking()) {
    if (layer.GetMaskingType() == type) {
      layer.SetMasking(false);
    } else {
      layer.SetMaskingType(type);
    }
  } else {
    layer.SetMasking(true);
    layer.SetMaskingType(type);
  }
  UpdateControls();
  host_.ActiveView()->InvalidateAll();
  host_.MarkActiveModified();
  host_.UpdateWindows(Refresh::DocumentRepaint | Refresh::NavigatorLayout);
  host_.UpdateCommandStates();
}

void TFormLayer::MergeDown() {
  if (!CanMergeDown()) return;
  host_.RunEdit([](CEditContext& context) {
    EditMergeDown(&context);
    return kLayerChange;
  });
  host_.UpdateCommandStates();
}

void TFormLayer::MergeFolder() {
  if (!CanMergeFolder()) return;
  host_.RunEdit([](CEditContext& context) {
    EditMergeFolder(&context);
    return kLayerChange;
  });
  host_.UpdateCommandStates();
}

void TFormLayer::FlipLayer(bool vertical) {
  if (!CanEdit()) return;
  host_.RunEdit([vertical](CEditContext& context) {
    const CWaitCursor wait = BeginWaitCursor();
    // The refresh bits come from the edit itself, unlike the commands that return `kLayerChange`.
    return vertical ? EditLayerUpsideDown(&context) : EditLayerMirror(&context);
  });
  host_.UpdateCommandStates();
}

// Turns the active raster layer and returns the refresh bits, or 0 when there was nothing to turn.
// It checks the engine, layer kind and undo itself but not the lock, so the caller must do that,
// as `RotateLayerQuarter` does.
std::uint32_t RotateActiveLayer(CEditContext& context, double angle, bool interpolate) {
  CMangaEngine* engine = context.GetEngine();
  CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  if (layer == nullptr || !layer->IsRaster() || context.GetUndo() == nullptr) return 0;
  const std::int32_t index = engine->GetActiveIndex();
  const CEditProgressScope progress(context, false);
  // The layer is recorded before the turn, because `Rotate` works on the layer in place.
  context.GetUndo()->PushLayer(*layer, index, "Layer (Rotate)");
  layer->Rotate(angle, interpolate, progress.Callback());
  RefreshLayerRebuild(context.GetView(), *layer);
  engine->SetActiveLayer(index);
  return kLayerChange;
}

void TFormLayer::RotateLayerQuarter(std::int32_t kind) {
  if (!CanEdit() || !host_.ActiveEngine()->GetActiveLayer()->IsRaster()) return;
  // Positive angles turn counter-clockwise.
  const double angles[] = {-std::numbers::pi / 2, std::numbers::pi / 2, std::numbers::pi};
  // Kind 0 is a quarter turn clockwise, 1 a quarter turn counter-clockwise and 2 a half turn.
  // Values outside that range are clamped, so 5 turns by half and -1 clockwise.
  const double angle = angles[std::clamp(kind, 0, 2)];
  // Right-angle turns carry the pixel grid onto itself, so no interpolation is asked for.
  host_.RunEdit([angle](CEditContext& context) { return RotateActiveLayer(context, angle, false); });
  host_.UpdateCommandStates();
}

// ---- Colours ----

void TFormLayer::ForeToLayerColor(std::int32_t index) {
  CMangaEngine* engine = host_.ActiveEngine();
  if (engine == nullptr) return;
  // A negative index stands for the active layer: -1 with layer 3 active colours layer 3.
  const std::int32_t target = index < 0 ? engine->GetActiveIndex() : index;
  CMangaLayer* layer = engine->GetLayerAt(target);
  if (layer == nullptr) return;
  // `ApplyForeColor` records no undo step, so the old properties are pushed before it is called.
  host_.ActiveUndo()->PushLayerProp(target, layer->GetProp(), "LayerColor");
  ApplyForeColor(*layer);
}

void TFormLayer::ApplyForeColor(CMangaLayer& layer) {
  // The layer colour is stored fully opaque whatever the alpha of the tool colour: 0x00336699
  // becomes 0xff336699.
  layer.SetColor(host_.GetControl().GetForeColor() | 0xff000000u);
  host_.ActiveView()->InvalidateAll();
  host_.MarkActiveModified();
  host_.UpdateWindows(Refresh::LayerList | Refresh::NavigatorLayout | Refresh::DocumentLayout);
  host_.UpdateCommandStates();
}

// Changes only the drawing colour and no layer, so there is no undo step and the document is not
// marked modified.
void TFormLayer::LayerToForeColor(std::int32_t index) {
  CMangaEngine* engine = host_.ActiveEngine();
  if (engine == nullptr) return;
  const CMangaLayer* layer = engine->GetLayerAt(index < 0 ? engine->GetActiveIndex() : index);
  if (layer == nullptr) return;
  host_.GetControl().SetForeColor(layer->GetColor() | 0xff000000u);
  // The picker takes the colour too, or the next relayout of the colour window would pick the old one.
  if (TFormColor* colour = host_.ToolWindows().Find<TFormColor>()) {
    colour->SyncFromControl(false);
  } else {
    host_.UpdateWindows(Refresh::ColorWindow);
  }
}

// ---- The property strip ----

void TFormLayer::ToggleDetailView() {
  list_->SetDetailView(!list_->IsDetailView());
  RedrawList();
}

// The check box holds the value the layer takes. With `fromBox` true the box has already changed
// and is only read. Otherwise the command came from elsewhere and flips the box first: an unticked
// box becomes ticked, and the layer is then protected.
void TFormLayer::ToggleProtectAlpha(bool fromBox) {
  CMangaLayer* layer = ActiveLayerOf(host_);
  if (layer == nullptr) return;
  if (!fromBox) {
    // Signals are blocked so that this flip does not run the box's own handlers and handle one
    // command twice.
    const QSignalBlocker quiet(CheckBoxProtect);
    CheckBoxProtect->setChecked(!CheckBoxProtect->isChecked());
  }
  layer->SetProtectAlpha(CheckBoxProtect->isChecked());
}

void TFormLayer::ToggleLock(bool fromBox) {
  CMangaLayer* layer = ActiveLayerOf(host_);
  if (layer == nullptr) return;
  if (!fromBox) {
    const QSignalBlocker quiet(CheckBoxLock);
    CheckBoxLock->setChecked(!CheckBoxLock->isChecked());
  }
  layer->SetLocked(CheckBoxLock->isChecked());
  // The rows can show a lock icon, so the list is painted again.
  RedrawList();
}

void TFormLayer::ToggleClipping() {
  CMangaEngine* engine = host_.ActiveEngine();
  CMangaLayer* layer = ActiveLayerOf(host_);
  // The engine is used only below this test, since a layer can come only from an open document.
  if (layer == nullptr) return;
  {
    const CWaitCursor wait = BeginWaitCursor();
    host_.ActiveUndo()->PushLayerProp(engine->GetActiveIndex(), layer->GetProp(), "Clipping");
    layer->SetClipping(!layer->GetClipping());
    host_.ActiveView()->InvalidateAll();
  }
  host_.MarkActiveModified();
  host_.UpdateWindows(Refresh::DocumentRepaint | Refresh::NavigatorLayout | Refresh::LayerList);
  host_.UpdateCommandStates();
}

// ---- The property, text and halftone dialogs ----

void TFormLayer::ShowProperty() {
  if (CMangaEngine* engine = host_.ActiveEngine()) EditLayerProperty(engine->GetActiveIndex());
}

void TFormLayer::EditLayerProperty(std::int32_t index) {
  if (host_.ActiveEngine() == nullptr || host_.ActiveView() == nullptr) return;
  // With Ctrl or Alt held nothing opens, as modified clicks have meanings of their own in this
  // panel.
  if (KeyHeld(VirtualKey::Ctrl) || KeyHeld(VirtualKey::Alt)) return;
  // A running preview ends before any dialog opens and before the layer is looked up.
  EndPreview();
  const CMangaLayer* layer = host_.ActiveEngine()->GetLayerAt(index);
  if (layer != nullptr && layer->IsText()) {
    // The editor is an optional callback: without one a text layer opens nothing, and it never
    // falls through to the property dialog.
    if (textLayerEditor_) textLayerEditor_(index);
    UpdateControls();
    RedrawList();
    return;
  }
  // A false result skips the refresh, since the dialog then reports nothing to show.
  if (!EditLayerPropertyDialog(host_, index)) return;
  UpdateControls();
  RedrawList();
}

void TFormLayer::EditLayerHalftone(std::int32_t index) {
  if (host_.ActiveEngine() == nullptr) return;
  EndPreview();
  // The result is not looked at, so the controls and the list are refreshed however the dialog
  // ended.
  EditLayerHalftoneDialog(host_, index);
  UpdateControls();
  RedrawList();
}

}  // namespace zenk
