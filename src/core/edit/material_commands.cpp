/*
 * Deletes the active layer's selected material item or moves it one place in the list. Each
 * command checks its target through ActiveLayerWithItems, records undo, marks the document
 * modified and recomposes the overlay; up and down share MoveSelectedBy with steps of 1 and -1.
 */
#include "core/edit/material_commands.h"

#include "core/edit/edit_context.h"
#include "core/engine/layer_overlay.h"
#include "core/engine/manga_engine.h"
#include "core/engine/undo/manga_undo.h"

namespace zenk {
namespace {

// Null means there is nothing to act on, and callers return without recording undo.
CMangaLayer* ActiveLayerWithItems(CEditContext* event) {
  if (event == nullptr || event->GetEngine() == nullptr || event->GetUndo() == nullptr) return nullptr;
  CMangaLayer* layer = event->GetEngine()->GetActiveLayer();
  if (layer == nullptr || !layer->GetOverlay().HasItems()) return nullptr;
  return layer;
}

void MoveSelectedBy(CEditContext* event, int step, const std::string& caption) {
  CMangaLayer* layer = ActiveLayerWithItems(event);
  if (layer == nullptr) return;
  CMangaLayerOverlay& overlay = layer->GetOverlay();
  const int from = overlay.GetItems().GetActiveIndex();
  const int to = from + step;
  // `from` needs its own test: with nothing selected it is -1, and a step of 1 would give a
  // valid-looking 0. With three items, moving up from 2 gives 3 and stops here.
  if (from < 0 || to < 0 || to >= overlay.GetItems().GetCount()) return;
  CMangaEngine& engine = *event->GetEngine();
  overlay.GetItems().Move(to, from);
  event->GetUndo()->PushMaterialEdit(*layer, engine.GetActiveIndex(), from, to, caption);
  engine.MarkModified();
  // The selection follows the item, so repeating the command moves the same one again.
  overlay.SelectItem(to);
  overlay.Compose();
}

}  // namespace

void EditMaterialDelete(CEditContext* event, const std::string& /*caption*/) {
  CMangaLayer* layer = ActiveLayerWithItems(event);
  if (layer == nullptr) return;
  CMangaLayerOverlay& overlay = layer->GetOverlay();
  if (overlay.GetItems().GetActiveIndex() < 0) return;
  CMangaEngine& engine = *event->GetEngine();
  // Pushed while the item is still in the list, before DeleteActive removes it.
  event->GetUndo()->PushMaterialDelete(*layer, engine.GetActiveIndex(), "Delete Material");
  engine.MarkModified();
  overlay.GetItems().DeleteActive();
  overlay.Compose();
}

void EditMaterialUp(CEditContext* event, const std::string& caption) {
  MoveSelectedBy(event, 1, caption);
}

void EditMaterialDown(CEditContext* event, const std::string& caption) {
  MoveSelectedBy(event, -1, caption);
}

}  // namespace zenk
