// The Select menu. The selection operations join as they land; until then their items stay disabled.
#include "core/edit/select_commands.h"
#include "core/engine/manga_engine.h"
#include "core/engine/refresh_mask.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/commands/document_edit.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"

namespace zenk {
namespace {

constexpr std::int32_t kAnts = 1;
constexpr std::int32_t kTint = 2;

// The selection shows as ants, as a tint, or both; never as nothing.
template <std::int32_t Bit>
void ToggleDisplay(TMainForm& main) {
  const std::int32_t display = main.System().GetSelectDisplay() ^ Bit;
  main.System().SetSelectDisplay(display == 0 ? (kAnts | kTint) ^ Bit : display);
  for (TMDIChild* child : main.Children()) child->RefreshView();
}
template <std::int32_t Bit>
bool IsShown(TMainForm& main) {
  return (main.System().GetSelectDisplay() & Bit) != 0;
}

// The selection from the active layer's pixels, replacing or adding.
template <std::uint8_t Add>
void FromLayer(CEditContext* context) {
  EditSelectPixels(context, context->GetEngine()->GetActiveIndex(), Add, context->GetProgressCallback());
}
void ToRect(CEditContext* context) {
  EditSelectToRect(context, context->GetProgressCallback());
}

constexpr TCommand kCommands[] = {
    {"ActionSelectAll", RunDocumentEdit<EditSelectAll>, HasIdleDocument},
    {"ActionSelectClear", RunDocumentEdit<EditSelectClear>, HasIdleDocument},
    {"ActionSelectInverse", RunDocumentEdit<EditSelectInverse>, HasIdleDocument},
    {"ActionSelectRect", RunDocumentEdit<ToRect>, HasIdleDocument},
    {"SelectConvertItem", RunDocumentEdit<FromLayer<0>>, HasIdleDocument},
    {"SelectConvertAddItem", RunDocumentEdit<FromLayer<1>>, HasIdleDocument},
    {"SelectForeItem", RunDocumentEdit<EditSelectRange>, HasIdleDocument},
    {"SelectAntsItem", ToggleDisplay<kAnts>, nullptr, IsShown<kAnts>},
    {"SelectColorItem", ToggleDisplay<kTint>, nullptr, IsShown<kTint>},
};

}  // namespace

std::span<const TCommand> SelectCommands() {
  return kCommands;
}

}  // namespace zenk
