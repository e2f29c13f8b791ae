// The Edit menu.
#include "core/edit/canvas_edit.h"
#include "core/edit/clipboard_edit.h"
#include "core/edit/edit_context.h"
#include "core/engine/manga_engine.h"
#include "core/engine/refresh_mask.h"
#include "platform/clipboard_record.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/commands/document_edit.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"

namespace zenk {
namespace {

bool CanUndo(TMainForm& main) {
  const TMDIChild* child = main.GetActiveChild();
  return child && child->CanUndo();
}
bool CanRedo(TMainForm& main) {
  const TMDIChild* child = main.GetActiveChild();
  return child && child->CanRedo();
}
bool CanDeleteDraftLayer(TMainForm& main) {
  return HasIdleDocument(main) && CanDeleteDraft(main.GetActiveChild()->GetEngine());
}

void Undo(TMainForm& main) {
  main.UpdateWindows(main.GetActiveChild()->ApplyUndo(0));
}
void Redo(TMainForm& main) {
  main.UpdateWindows(main.GetActiveChild()->ApplyUndo(1));
}

template <CanvasTurn Turn>
std::uint32_t Rotate(CEditContext* context) {
  return EditRotateCanvas(context, Turn);
}

constexpr TCommand kCommands[] = {
    {"ActionEditUndo", Undo, CanUndo},
    {"ActionEditRedo", Redo, CanRedo},
    {"ActionEditCut", RunDocumentEdit<EditCut>, HasIdleDocument},
    {"ActionEditCopy", RunDocumentEdit<EditCopy>, HasIdleDocument},
    {"EditCopyCombinedItem", RunDocumentEdit<EditCopyMerged>, HasIdleDocument},
    {"ActionEditPaste", RunDocumentEdit<EditPaste>, HasIdleDocument},
    {"ActionEditFill", RunDocumentEdit<EditFillSelectedFore>, HasIdleDocument},
    {"ActionEditClear", RunDocumentEdit<EditClearSelected>, HasIdleDocument},
    {"ActionEditRotateRight", RunDocumentEdit<Rotate<CanvasTurn::Right>>, HasIdleDocument},
    {"ActionEditRotateLeft", RunDocumentEdit<Rotate<CanvasTurn::Left>>, HasIdleDocument},
    {"ActionEditRotateMirror", RunDocumentEdit<Rotate<CanvasTurn::Mirror>>, HasIdleDocument},
    {"ActionEditRotateUpside", RunDocumentEdit<Rotate<CanvasTurn::UpsideDown>>, HasIdleDocument},
    {"ActionEditRotate180", RunDocumentEdit<Rotate<CanvasTurn::Half>>, HasIdleDocument},
    {"ActionEditDeleteDraft", RunDocumentEdit<EditDeleteDraft>, CanDeleteDraftLayer},
};

}  // namespace

std::span<const TCommand> EditCommands() {
  return kCommands;
}

}  // namespace zenk
