// The Edit menu.
#include <QClipboard>
#include <QGuiApplication>

#include "core/edit/canvas_edit.h"
#include "core/edit/clipboard_edit.h"
#include "core/edit/edit_context.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/select_shape.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_system.h"
#include "core/engine/merge_option.h"
#include "core/engine/refresh_mask.h"
#include "core/lang/message_text.h"
#include "core/raster/tile/tile_plane.h"
#include "core/view/manga_view.h"
#include "platform/clipboard_record.h"
#include "platform/msg_box.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/commands/document_edit.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/brushui/brush_win.h"
#include "ui/panels/tool_windows.h"
#include "ui/vector/object_win.h"

namespace zenk {
namespace {

// The settled test stands first in these checks because && and the early returns then keep the
// active child from being dereferenced when it fails.
bool CanUndo(TMainForm& main) {
  return HasSettledDocument(main) && main.GetActiveChild()->CanUndo();
}
bool CanRedo(TMainForm& main) {
  return HasSettledDocument(main) && main.GetActiveChild()->CanRedo();
}
bool CanDeleteDraftLayer(TMainForm& main) {
  return HasSettledDocument(main) && CanDeleteDraft(main.GetActiveChild()->GetEngine());
}

bool CanTrim(TMainForm& main) {
  return HasSettledDocument(main) && CanTrimToSelection(&main.GetActiveChild()->GetEvent());
}
bool CanMergeLayers(TMainForm& main) {
  if (!HasSettledDocument(main)) return false;
  const CMangaEngine& engine = main.GetActiveChild()->GetEngine();
  return engine.GetLayers().GetCount() > 1;
}

// The marching ants would read the selection while the document changes under them.
class CAntsOff {
 public:
  // The former state is kept rather than assumed to be on: ants that were already off stay off
  // afterwards. Being a scope object, it restores them on every return path of the edit.
  explicit CAntsOff(CMangaSystem& system) : system_(system), was_(system.IsAntsEnabled()) {
    system_.SetAntsEnabled(false);
  }
  ~CAntsOff() { system_.SetAntsEnabled(was_); }
  CAntsOff(const CAntsOff&) = delete;
  CAntsOff& operator=(const CAntsOff&) = delete;

 private:
  CMangaSystem& system_;
  bool was_;
};

// Crops the document to the selection's painted bounds, as one document step.
std::uint32_t TrimToSelection(CEditContext* context) {
  // Refusing before PushDocument means that a trim which cannot run adds no step to the history
  // and asks for no extra refresh.
  if (!CanTrimToSelection(context)) return 0;
  CAntsOff ants(*context->GetEngine()->GetSystem());
  context->GetUndo()->PushDocument(*context->GetEngine(), "Trimming");
  const CEditProgressScope progress(*context, false);
  // The crop's own mask is widened by the layout and scroll bar bits, since the canvas may have a
  // new size.
  return EditTrimToSelection(context, progress.Callback()) | Refresh::DocumentLayout | Refresh::ScrollBars;
}

// Flattens every layer into one, at the depth the document needs, as one document step. Drafts, like
// in every flat picture, are left out of the result.
std::uint32_t MergeAllLayers(CEditContext* context) {
  // The picture is flattened into a plane outside the document first; the undo step, the new layer
  // and the deletions follow only once that has worked. Keep fallible work ahead of PushDocument,
  // so that a failure there leaves both layers and history as they were.
  CMangaEngine& engine = *context->GetEngine();
  if (engine.IsBusy() || engine.GetLayers().GetCount() < 2) return 0;
  CAntsOff ants(*engine.GetSystem());
  // A required depth of 8 uses plane8 and an 8-bit layer; any other value uses plane32 and a
  // 32-bit one. The plane not chosen is never sized.
  const bool gray = engine.GetRequiredBpp() == 8;
  TMangaMergeOption option;
  option.backColor = 0;
  CImageTile32 plane32;
  CImageTile8 plane8;
  {
    // The merge runs to its end, so there is nothing to cancel.
    const CEditProgressScope progress(*context, false);
    const bool sized = gray ? plane8.Resize(engine.GetWidth(), engine.GetHeight())
                            : plane32.Resize(engine.GetWidth(), engine.GetHeight());
    if (!sized) return 0;
    const bool merged =
        gray ? engine.GetRaster().MergeToTile8(plane8, option, 0, engine.GetHeight(), progress.Callback())
             : engine.GetRaster().MergeToTile32(plane32, option, 0, engine.GetHeight(), progress.Callback());
    if (!merged) return 0;
  }
  // The result is added while the old layers still exist, so there must be room for one more, even
  // though the document ends with a single layer.
  if (!engine.CanAddLayer()) return 0;
  context->GetUndo()->PushDocument(engine, "Merge Layer");
  // Added above the top, the new layer lies outside every folder's range of members.
  engine.SetActiveLayer(engine.GetLayers().GetCount() - 1);
  std::int32_t index = 0;
  CMangaLayer* layer = gray ? engine.AddLayer8(&index, false) : engine.AddLayer32(&index, false);
  if (layer == nullptr) return 0;
  if (gray) {
    layer->GetTile8().CopyFrom(plane8);
  } else {
    layer->GetTile32().CopyFrom(plane32);
  }
  // Deleting a folder may take its members with it, so the list is searched again each time.
  while (engine.GetLayers().GetCount() > 1) {
    // Index 0 is deleted until the result itself sits there, then index 1. With A, B, C and the
    // result on top, A, B and C go in turn from index 0 and the loop stops at a count of one.
    // Comparing pointers rather than using the index from the add keeps this right when one call
    // removes several layers.
    engine.DeleteLayer(engine.GetLayerAt(0) == layer ? 1 : 0);
  }
  // The survivor is the only layer left, so its index is 0 whatever it was when added.
  engine.SetActiveLayer(0);
  layer->RefreshAll();
  engine.MarkModified();
  if (context->GetView() != nullptr) context->GetView()->InvalidateAll();
  return Refresh::LayerList | Refresh::LayerPanelLayout | Refresh::NavigatorLayout | Refresh::DocumentLayout;
}

// On a vector layer cut, copy, paste and clear act on the objects through the object panel.
constexpr std::int32_t kLayerLockedMessage = 59;

// Null means that the caller should take the picture route: there is no document, no active layer,
// a layer that is not a vector one, or no object panel. A non-null result therefore also proves
// that the active child and its layer exist.
TFormObject* VectorPanel(TMainForm& main) {
  TMDIChild* child = main.GetActiveChild();
  const CMangaLayer* layer = child != nullptr ? child->GetEngine().GetActiveLayer() : nullptr;
  if (layer == nullptr || !layer->IsVector()) return nullptr;
  return main.ToolWindows().Find<TFormObject>();
}

void Cut(TMainForm& main) {
  TFormObject* panel = VectorPanel(main);
  if (panel == nullptr) return RunDocumentEdit<EditCut>(main);
  // The lock is tested here only for the object route; the picture route has already returned
  // through EditCut.
  if (main.GetActiveChild()->GetEngine().GetActiveLayer()->IsLocked()) {
    MsgBox(&main, GetMessageText(kLayerLockedMessage), MsgIcon::Warning, MsgButtons::Ok);
    return;
  }
  panel->CutVectors();
}

void Copy(TMainForm& main) {
  if (TFormObject* panel = VectorPanel(main)) return panel->CopyVectors();
  // A picture copy replaces a pending cut of objects, whose marks then go.
  QGuiApplication::clipboard()->clear();
  // The panel is looked up afresh because VectorPanel gave null above, which on a picture layer
  // says nothing about whether the window exists. The clipboard is cleared before this call and
  // filled by EditCopy after it.
  if (TFormObject* panel = main.ToolWindows().Find<TFormObject>()) panel->MarkCutVectors();
  RunDocumentEdit<EditCopy>(main);
}

void Paste(TMainForm& main) {
  TFormObject* panel = VectorPanel(main);
  // A bitmap on the clipboard wins even on a vector layer; objects are pasted only when there is
  // none.
  if (panel == nullptr || ClipboardHasDib()) return RunDocumentEdit<EditPaste>(main);
  panel->PasteVectors();
}

// Follows the same choice as Paste, so the two must change together. On the picture route the
// command stays enabled whatever the clipboard holds; only the object route asks the panel.
bool CanPaste(TMainForm& main) {
  if (!HasSettledDocument(main)) return false;
  const TFormObject* panel = VectorPanel(main);
  return panel == nullptr || ClipboardHasDib() || panel->CanPasteVectors();
}

void Clear(TMainForm& main) {
  if (TFormObject* panel = VectorPanel(main)) return panel->ObjectDeleteItemClick();
  RunDocumentEdit<EditClearSelected>(main);
}

// Undo and redo share ApplyUndo, with 0 for back and 1 for forward, and pass the mask it returns
// straight to the windows. They bypass RunDocumentEdit, so no serial is compared here.
void Undo(TMainForm& main) {
  main.UpdateWindows(main.GetActiveChild()->ApplyUndo(0));
}
void Redo(TMainForm& main) {
  main.UpdateWindows(main.GetActiveChild()->ApplyUndo(1));
}

// The pattern chosen on the brush window's pattern page, pasted through its dialog.
bool CanFillPattern(TMainForm& main) {
  return HasSettledDocument(main) && main.ToolWindows().Find<TFormBrush>() != nullptr;
}
void FillPattern(TMainForm& main) {
  if (TFormBrush* brushes = main.ToolWindows().Find<TFormBrush>()) brushes->PastePattern();
}

// Making the turn a template argument gives each direction its own function taking just a context,
// the form RunDocumentEdit needs for its Operation parameter.
template <CanvasTurn Turn>
std::uint32_t Rotate(CEditContext* context) {
  return EditRotateCanvas(context, Turn);
}

// Each row pairs an action name with the function to run and the test that enables it. Several
// handlers dereference the active child unchecked, so they rely on that test having passed.
constexpr TCommand kCommands[] = {
    {"ActionEditUndo", Undo, CanUndo},
    {"ActionEditRedo", Redo, CanRedo},
    {"ActionEditCut", Cut, HasSettledDocument},
    {"ActionEditCopy", Copy, HasSettledDocument},
    {"EditCopyCombinedItem", RunDocumentEdit<EditCopyMerged>, HasSettledDocument},
    {"ActionEditPaste", Paste, CanPaste},
    {"ActionEditFill", RunDocumentEdit<EditFillSelectedFore>, HasSettledDocument},
    {"ActionEditFillPat", FillPattern, CanFillPattern},
    {"ActionEditClear", Clear, HasSettledDocument},
    {"ActionEditRotateRight", RunDocumentEdit<Rotate<CanvasTurn::Right>>, HasSettledDocument},
    {"ActionEditRotateLeft", RunDocumentEdit<Rotate<CanvasTurn::Left>>, HasSettledDocument},
    {"ActionEditRotateMirror", RunDocumentEdit<Rotate<CanvasTurn::Mirror>>, HasSettledDocument},
    {"ActionEditRotateUpside", RunDocumentEdit<Rotate<CanvasTurn::UpsideDown>>, HasSettledDocument},
    {"ActionEditRotate180", RunDocumentEdit<Rotate<CanvasTurn::Half>>, HasSettledDocument},
    {"ActionEditCrop", RunDocumentEdit<TrimToSelection>, CanTrim},
    {"ActionEditLayerMerge", RunDocumentEdit<MergeAllLayers>, CanMergeLayers},
    {"ActionEditDeleteDraft", RunDocumentEdit<EditDeleteDraft>, CanDeleteDraftLayer},
};

}  // namespace

// The span points at a constant array with static storage, so it stays valid after the call.
std::span<const TCommand> EditCommands() {
  return kCommands;
}

}  // namespace zenk
