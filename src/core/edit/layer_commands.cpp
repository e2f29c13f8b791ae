/*
 * Carries out the layer commands on an engine and records them for undo. Most commands check that
 * there is a document, store the old state with the undo object, and only then let the engine
 * change the layer, because the stored state is read from the live layer. Adding or copying a
 * single layer goes the other way round, since the step needs the index of a layer that must exist
 * first. Pixel runs share ChangePlaneByCopy, depth conversions share ConvertActive, and folder
 * moves go through MoveBlock.
 */
#include "core/edit/layer_commands.h"

#include <algorithm>
#include <functional>
#include <string>

#include "core/edit/edit_context.h"
#include "core/edit/edit_frame.h"
#include "core/edit/mask_grow.h"
#include "core/engine/engine_busy.h"
#include "core/engine/manga_engine.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/undo/manga_undo.h"
#include "core/filters/color_table.h"
#include "core/host/wait_cursor.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

// The common precondition: engine, undo and an active layer must all be present. The view is not
// part of it, so a command that calls the view itself has to test for it.
bool HasDocument(const CEditContext* event) {
  return event != nullptr && event->GetEngine() != nullptr && event->GetUndo() != nullptr &&
         event->GetEngine()->GetActiveLayer() != nullptr;
}

/// Runs `change` on a copy of the plane and, when it finished, records the plane and takes the copy.
template <class Plane>
void ChangePlaneByCopy(CEditContext* event, Plane& plane, const NRECT& undoRect, const std::string& caption,
                       const std::function<bool(Plane&)>& change) {
  // The change runs on the copy, so the plane still holds the old pixels when the undo step is
  // taken from it below.
  Plane copy;
  copy.CopyFrom(plane);
  if (!change(copy)) return;
  CMangaEngine& engine = *event->GetEngine();
  // The choice is made at compile time, so each plane type is compiled only with its own undo
  // call.
  if constexpr (std::is_same_v<Plane, CImageTile8>) {
    event->GetUndo()->PushPixels8(plane, undoRect, engine.GetActiveIndex(), caption);
  } else {
    event->GetUndo()->PushPixels1(plane, undoRect, engine.GetActiveIndex(), caption);
  }
  // Must follow the undo push; before it, the step would store the new pixels.
  plane.CopyFrom(copy);
}

// Covers 1-bit and 8-bit layers. Other kinds pass through without a change or an undo step and are
// only refreshed.
void GrowOrShrinkLayer(CEditContext* event, std::int32_t radius, const TProgressCallback& progress,
                       bool grow) {
  // The busy test comes before the guard is taken, so a second command started while one is
  // running returns at once.
  if (IsEngineBusy() || !HasDocument(event)) return;
  const CEngineBusyGuard busy;
  CMangaLayer& layer = *event->GetEngine()->GetActiveLayer();
  const std::string caption = grow ? "Layer (Extend)" : "Layer (Shrink)";
  if (layer.Is1bpp()) {
    CImageTile1& plane = layer.GetTile1();
    // The plane type is spelled out because a lambda can't be deduced as a std::function argument.
    // The undo area is the whole plane, as ink may appear or vanish anywhere in it.
    ChangePlaneByCopy<CImageTile1>(
        event, plane, NRECT(0, 0, plane.GetWidth(), plane.GetHeight()), caption, [&](CImageTile1& copy) {
          return grow ? GrowMask1(copy, radius, progress) : ShrinkMask1(copy, radius, progress);
        });
  } else if (layer.Is8bpp()) {
    CImageTile8& plane = layer.GetTile8();
    ChangePlaneByCopy<CImageTile8>(
        event, plane, NRECT(0, 0, plane.GetWidth(), plane.GetHeight()), caption, [&](CImageTile8& copy) {
          return grow ? GrowMask8(copy, radius, progress) : ShrinkMask8(copy, radius, progress);
        });
  }
  RefreshLayer(event->GetView(), layer);
}

/// Records one whole layer and runs an engine conversion on it.
void ConvertActive(CEditContext* event, const std::string& caption,
                   const std::function<void(CMangaEngine&, CMangaLayer&)>& convert) {
  if (!HasDocument(event)) return;
  const CWaitCursor wait;
  CMangaEngine& engine = *event->GetEngine();
  CMangaLayer& layer = *engine.GetActiveLayer();
  // The layer is recorded whole, not as pixels, because the conversion changes its depth.
  event->GetUndo()->PushLayer(layer, engine.GetActiveIndex(), caption);
  convert(engine, layer);
  engine.MarkModified();
}

}  // namespace

void EditLayerExtend(CEditContext* event, std::int32_t radius, const TProgressCallback& progress) {
  GrowOrShrinkLayer(event, radius, progress, true);
}

void EditLayerShrink(CEditContext* event, std::int32_t radius, const TProgressCallback& progress) {
  GrowOrShrinkLayer(event, radius, progress, false);
}

// Works on 8-bit layers only; for others the plane stays as it is and no step is recorded.
void EditLayerHomogenize(CEditContext* event, std::uint8_t value, const TProgressCallback& progress) {
  if (IsEngineBusy() || !HasDocument(event)) return;
  const CEngineBusyGuard busy;
  CMangaEngine& engine = *event->GetEngine();
  CMangaLayer& layer = *engine.GetActiveLayer();
  if (layer.Is8bpp()) {
    CImageTile8& plane = layer.GetTile8();
    TFilterParam param;
    param.progress = progress;
    param.rect = NRECT(0, 0, plane.GetWidth(), plane.GetHeight());
    NRECT undoRect = param.rect;
    if (const CMangaSelect* select = GetActiveSelection(engine)) {
      // The filter borrows the mask of the live selection, which has to stay in place until the
      // run below ends.
      param.mask = &select->GetMask();
      param.maskOffsetX = layer.GetOffsetX();
      param.maskOffsetY = layer.GetOffsetY();
      undoRect = select->GetMask().GetUsedBounds();
      // Mask bounds are in canvas coordinates while the undo step wants plane coordinates: bounds
      // starting at x 300 on a layer with offset 100 become 200.
      undoRect.x -= layer.GetOffsetX();
      undoRect.y -= layer.GetOffsetY();
    }
    ChangePlaneByCopy<CImageTile8>(event, plane, undoRect, "Layer (Homogenize)", [&](CImageTile8& copy) {
      // The table runs to its end; its answer tells only whether tiles emptied.
      FillNonZero8(param, copy, value);
      return true;
    });
  }
  RefreshLayer(event->GetView(), layer);
}

// Entries are moved one at a time with Move(target, source), and the two directions need different
// indexes because each move shifts the entries in between.
bool MoveBlock(CMangaEngine& engine, std::int32_t index, std::int32_t first, std::int32_t n) {
  CMangaLayers& layers = engine.GetLayers();
  const std::int32_t count = layers.GetCount();
  // The gap may equal the count, which means above the top entry, but first must name an existing
  // entry.
  if (count <= 1 || index == first || index < 0 || index > count || first < 0 || first >= count) return false;
  n = std::clamp(n, 1, count - first);
  // Taking the run out lowers every gap above it by n. With layers A B C D E, first 1, n 2 and gap
  // 5, the run B C lands at index 3.
  if (index >= first) index -= n;
  index = std::clamp(index, 0, count - n);
  if (index < first) {
    // Going down, entries above the one just moved keep their index, so source and target advance
    // together.
    for (std::int32_t k = 0; k < n; ++k) layers.Move(index + k, first + k);
  } else {
    // Going up, the next entry of the run slides into first after each move, so both indexes stay
    // fixed. In the example two calls of Move(4, 1) give A C D E B and then A D E B C.
    for (std::int32_t k = 0; k < n; ++k) layers.Move(index + n - 1, first);
  }
  layers.SetActive(index + n - 1);
  return true;
}

std::uint32_t EditLayerInsert(CMangaView* view, CMangaUndo* undo, std::int32_t target, std::int32_t source,
                              std::int32_t parentId) {
  constexpr std::uint32_t kRefresh =
      Refresh::LayerPanelLayout | Refresh::DocumentRepaint | Refresh::NavigatorLayout;
  CMangaEngine* engine = view != nullptr ? view->GetEngine() : nullptr;
  if (engine == nullptr || undo == nullptr) return kRefresh;
  CMangaLayers& layers = engine->GetLayers();
  CMangaLayer* moved = layers.GetItem(source);
  if (moved == nullptr || target < 0 || target > layers.GetCount()) return kRefresh;
  const CWaitCursor wait;
  if (!moved->IsFolder()) {
    // Turns the gap into the final index: layer 2 dropped into gap 5 ends at 4, while gaps 2 and 3
    // both leave it at 2.
    if (target > source) --target;
    // A layer dropped into the folder right above it keeps its place and only changes its folder.
    if (target == source && (parentId == -1 || parentId == moved->GetParentId())) return kRefresh;
    undo->PushLayerPlace(*engine, target, source, "Layer (Insert)");
    layers.Move(target, source);
    layers.SetActive(target);
    // Looked up after the move, so this is the new neighbour. With nothing below, the parent
    // becomes -1.
    const CMangaLayer* below = layers.GetItem(target - 1);
    moved->SetParentId(parentId != -1 ? parentId : below != nullptr ? below->GetParentId() : -1);
    view->InvalidateAll();
    engine->SetActiveLayer(layers.GetActiveIndex());
    return kRefresh;
  }
  const CMangaLayer* below = layers.GetItem(target - 1);
  // A folder can't be dropped among its own direct members, as it would become its own parent.
  if (below != nullptr && below->GetParentId() == moved->GetId()) return kRefresh;
  // Members lie directly below their folder. A folder at index 5 with 3 members is therefore a run
  // of 4 starting at 2, with the folder as the top entry that MoveBlock makes active.
  const std::int32_t members = static_cast<std::int32_t>(engine->GetFolderMembers(source).size());
  // Read before the move, while the gap index still fits the stack. In the gap right above the
  // folder, the layer below is the folder itself, so it keeps its parent.
  const std::int32_t belowParent = below != nullptr ? below->GetParentId() : -1;
  undo->PushLayerOrder(*engine, "Layer (Inserts)");
  MoveBlock(*engine, target, source - members, members + 1);
  moved->SetParentId(parentId != -1 ? parentId : belowParent);
  engine->SetActiveLayer(layers.GetActiveIndex());
  return kRefresh;
}

void EditLayerCopy(CEditContext* event) {
  if (!HasDocument(event)) return;
  CMangaEngine& engine = *event->GetEngine();
  if (!engine.CanDuplicateLayer()) return;
  const CWaitCursor wait;
  std::int32_t index = engine.GetActiveIndex();
  // A single layer is recorded as an insertion after it exists, under the index that
  // DuplicateLayer hands back. A folder with members adds several entries, so the whole document
  // is stored beforehand.
  if (engine.IsActiveNotFolderWithMembers()) {
    if (engine.DuplicateLayer(&index) != nullptr) {
      event->GetUndo()->PushLayerInsert(index, "Layer (Copy)");
      engine.SetActiveLayer(index);
    }
  } else {
    event->GetUndo()->PushDocument(engine, "Folder (Copy)");
    engine.DuplicateLayer(&index);
  }
  engine.MarkModified();
}

void EditLayerDelete(CEditContext* event) {
  if (!HasDocument(event)) return;
  CMangaEngine& engine = *event->GetEngine();
  if (!engine.CanDeleteLayer()) return;
  const CWaitCursor wait;
  const std::int32_t index = engine.GetActiveIndex();
  const CMangaLayer& layer = *engine.GetActiveLayer();
  if (layer.IsFolder()) {
    event->GetUndo()->PushDocument(engine, "Layer (Deletes)");
  } else {
    // Recorded before the deletion, as the reference to the layer must not be used after it.
    event->GetUndo()->PushLayerDelete(layer, index, "Layer (Delete)");
  }
  engine.DeleteLayer(index);
}

// Merges the active layer into the one directly below. If either is missing, nothing is recorded.
// Both layers are stored, since the merge affects the two of them.
void EditMergeDown(CEditContext* event) {
  if (!HasDocument(event)) return;
  CMangaEngine& engine = *event->GetEngine();
  const std::int32_t a = engine.GetActiveIndex();
  const CMangaLayer* upper = engine.GetLayerAt(a);
  const CMangaLayer* lower = engine.GetLayerAt(a - 1);
  if (upper == nullptr || lower == nullptr) return;
  const CWaitCursor wait;
  event->GetUndo()->PushMergeDown(*upper, a, *lower, a - 1, "Merge Down");
  engine.MergeDown(a);
  if (event->GetView() != nullptr) event->GetView()->InvalidateAll();
}

void EditMergeFolder(CEditContext* event) {
  if (!HasDocument(event)) return;
  const CWaitCursor wait;
  event->GetUndo()->PushDocument(*event->GetEngine(), "Merge Folder");
  event->GetEngine()->MergeFolder();
}

void EditLayerTo1bpp(CEditContext* event) {
  ConvertActive(event, "Layer (to 1bpp)",
                [](CMangaEngine& engine, CMangaLayer& layer) { engine.ConvertTo1bpp(layer); });
}

void EditLayerTo8bpp(CEditContext* event, std::uint8_t colourAsDensity) {
  // Capturing the parameter by reference is fine here because ConvertActive calls the lambda
  // before it returns.
  ConvertActive(event, "Layer (to 8bpp)", [&](CMangaEngine& engine, CMangaLayer& layer) {
    engine.ConvertTo8bpp(layer, colourAsDensity != 0);
  });
}

void EditLayerTo32bpp(CEditContext* event) {
  ConvertActive(event, "Layer (to 32bpp)",
                [](CMangaEngine& engine, CMangaLayer& layer) { engine.ConvertTo32bpp(layer); });
}

// Does not ask for an active layer as HasDocument does, so a layer can also be added when none is
// active.
void EditLayerAdd(CEditContext* event, LayerAddKind kind) {
  if (event == nullptr || event->GetEngine() == nullptr || event->GetUndo() == nullptr) return;
  CMangaEngine& engine = *event->GetEngine();
  // Read before the new layer shifts the stack. If layer 3 clips and layer 2 is active, a layer
  // added between them has to clip too, or it would split the clip group.
  const CMangaLayer* above = engine.GetLayerAt(engine.GetActiveIndex() + 1);
  const bool joinsClipGroup = above != nullptr && above->GetClipping();
  std::int32_t index = 0;
  CMangaLayer* layer = nullptr;
  const char* caption = "";
  switch (kind) {
    case LayerAddKind::Folder:
      layer = engine.AddFolder(&index, true);
      caption = "Layer Add (Folder)";
      break;
    case LayerAddKind::Bit1:
      layer = engine.AddLayer1(&index, true);
      caption = "Layer Add (1bpp)";
      break;
    case LayerAddKind::Bit8:
      layer = engine.AddLayer8(&index, true);
      caption = "Layer Add (8bpp)";
      break;
    case LayerAddKind::Bit32:
      layer = engine.AddLayer32(&index, true);
      caption = "Layer Add (32bpp)";
      break;
    case LayerAddKind::Vector:
      layer = engine.AddVectorLayer(&index, true);
      caption = "Layer Add (Vector)";
      break;
  }
  // Reached with null when the engine added nothing or the selector matched no case; no undo step
  // is left behind.
  if (layer == nullptr) return;
  if (joinsClipGroup) layer->SetClipping(true);
  const CWaitCursor wait;
  event->GetUndo()->PushLayerInsert(engine.GetActiveIndex(), caption);
  engine.SetActiveLayer(engine.GetActiveIndex());
  engine.MarkModified();
}

}  // namespace zenk
