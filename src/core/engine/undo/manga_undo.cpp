/*
 * Keeps the undo history as a ring of slots and applies its steps to the document. A pusher stores
 * the state before an edit in undo_[head_]; Undo steps back one slot and has CaptureRedo save the
 * present state in the redo_ slot of the same number, and Redo hands that slot out again.
 * ApplyEntry is the way in for both: it picks the entry, lets Apply write it into the engine and
 * then repaints. The capture has to come before Apply, which overwrites what redo needs. Apply
 * returns the refresh mask that kKindMasks lists for the kind.
 */
#include "core/engine/undo/manga_undo.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "core/engine/manga_animation.h"
#include "core/engine/manga_engine.h"
#include "core/engine/refresh_mask.h"
#include "core/host/wait_cursor.h"
#include "core/raster/tile/tile_blit.h"

namespace zenk {
namespace {

// The refresh mask that applying a step of each kind returns (bits of the main window's mask).
struct TKindMask {
  UndoKind kind;
  std::uint32_t mask;
};
constexpr std::uint32_t kLayerChange =
    Refresh::LayerPanelLayout | Refresh::ObjectPanelLayout | Refresh::NavigatorLayout;
constexpr std::uint32_t kListChange = Refresh::LayerPanelLayout | Refresh::NavigatorLayout;
constexpr std::uint32_t kPixels = Refresh::LayerList | Refresh::NavigatorImage;
constexpr TKindMask kKindMasks[] = {
    {UndoKind::Pixels32, kPixels},
    {UndoKind::Pixels8, kPixels},
    {UndoKind::Pixels1, kPixels},
    {UndoKind::Selection, Refresh::DocumentRepaint},
    {UndoKind::Layer, kLayerChange},
    {UndoKind::LayerInsert, kLayerChange},
    {UndoKind::LayerDelete, kLayerChange},
    {UndoKind::LayerPlace, kListChange},
    {UndoKind::LayerOrder, kListChange},
    {UndoKind::LayerFlip, kLayerChange},
    {UndoKind::LayerProp, kLayerChange},
    {UndoKind::MergeDown, kListChange},
    {UndoKind::Move, kPixels},
    {UndoKind::MoveSelected, kPixels},
    {UndoKind::CopySelected, kPixels},
    {UndoKind::MoveList, kPixels | Refresh::ObjectPanelLayout},
    {UndoKind::LayerLink, Refresh::LayerPanelLayout},
    {UndoKind::Code, Refresh::LayerList | Refresh::NavigatorLayout | Refresh::ObjectPanelLayout},
    {UndoKind::Document, kLayerChange | Refresh::DocumentLayout},
    {UndoKind::DocumentOffset, kListChange | Refresh::DocumentLayout},
    {UndoKind::ValueText, Refresh::DocumentLayout},
    {UndoKind::BackColor, Refresh::DocumentLayout | Refresh::NavigatorLayout},
    {UndoKind::VectorCutPaste,
     Refresh::LayerPanelLayout | Refresh::ObjectPanelLayout | Refresh::NavigatorLayout},
    {UndoKind::VectorEdit,
     Refresh::ObjectRows | Refresh::ObjectPanelLayout | Refresh::NavigatorLayout | Refresh::LayerList},
    {UndoKind::VectorAdd, Refresh::ObjectRows | Refresh::ObjectPanelLayout | Refresh::LayerList},
    {UndoKind::VectorDelete, Refresh::ObjectRows | Refresh::ObjectPanelLayout | Refresh::LayerList},
    {UndoKind::VectorProp,
     Refresh::ObjectRows | Refresh::ObjectPanelLayout | Refresh::NavigatorLayout | Refresh::LayerList},
    {UndoKind::VectorInsert,
     Refresh::ObjectRows | Refresh::ObjectPanelLayout | Refresh::NavigatorLayout | Refresh::LayerList},
    {UndoKind::VectorMove,
     Refresh::ObjectRows | Refresh::ObjectPanelLayout | Refresh::NavigatorLayout | Refresh::LayerList},
    {UndoKind::MaterialDelete, Refresh::LayerList | Refresh::NavigatorLayout},
    {UndoKind::AnchorEdit, Refresh::NavigatorLayout},
    {UndoKind::MaterialEdit, Refresh::LayerList | Refresh::NavigatorLayout},
};

// Searches the table row by row. A kind without a row gives 0, so its step asks for no panel
// refresh; a new kind needs a row as well as its branches in CaptureRedo and Apply.
std::uint32_t MaskOf(std::int32_t kind) {
  for (const auto& row : kKindMasks) {
    if (static_cast<std::int32_t>(row.kind) == kind) return row.mask;
  }
  return 0;
}

// Relies on the three pixel kinds having the codes 0, 1 and 2. ApplyEntry and RefreshOnionSkin
// treat a step outside that range as one that may have changed the whole view.
bool IsPixelKind(std::int32_t kind) {
  return kind >= 0 && kind <= 2;
}

// Canvas rotation codes of the history -> the canvas operation that redoes and the one that undoes.
struct TTurnCode {
  CanvasTurn redo;
  CanvasTurn undo;
};
// The index is the code stored in the entry, so the order of the rows must not change. Code 0
// turns the canvas right on redo and left on undo; the last three undo themselves.
constexpr TTurnCode kTurnCodes[] = {
    {CanvasTurn::Right, CanvasTurn::Left},            // 0 right
    {CanvasTurn::Left, CanvasTurn::Right},            // 1 left
    {CanvasTurn::Half, CanvasTurn::Half},             // 2 180 degrees
    {CanvasTurn::Mirror, CanvasTurn::Mirror},         // 3 mirror
    {CanvasTurn::UpsideDown, CanvasTurn::UpsideDown}  // 4 upside down
};

// The result can be shorter than `indices`, as missing and non-raster layers are skipped. Each
// record therefore carries its own layer index, by which UndoMove finds it.
std::vector<TUndoPlacement> PlacementsOf(const CMangaEngine& engine,
                                         const std::vector<std::int32_t>& indices) {
  std::vector<TUndoPlacement> placements;
  for (const std::int32_t index : indices) {
    const CMangaLayer* layer = engine.GetLayerAt(index);
    if (layer == nullptr || !layer->IsRaster()) continue;
    placements.push_back(
        {index, layer->GetOffsetX(), layer->GetOffsetY(), layer->GetWidth(), layer->GetHeight()});
  }
  return placements;
}

// After an edit of a rectangle of a layer, in plane coordinates: derived data, captures, view, flags.
void RefreshLayerRect(CMangaEngine& engine, IUndoView* view, CMangaLayer& layer, const NRECT& rect) {
  layer.RefreshRect(rect.x, rect.y, rect.w, rect.h);
  // Only the active layer has captures to renew. They are taken after the plane has changed, so
  // that they hold the new pixels.
  if (&layer == engine.GetActiveLayer()) engine.CaptureActiveRect(rect.x, rect.y, rect.w, rect.h);
  if (view != nullptr) {
    // The view works in document coordinates, so the layer's offset is added: x = 64 in a plane
    // with offset -20 is repainted at 44.
    view->InvalidateRect(rect.x + layer.GetOffsetX(), rect.y + layer.GetOffsetY(), rect.w, rect.h);
  }
  engine.MarkModified();
  layer.MarkChanged();
}

// After a whole-layer change: derived data, the active layer's captures, flags.
void RefreshLayer(CMangaEngine& engine, CMangaLayer& layer, bool recapture) {
  layer.RefreshAll();
  if (recapture) engine.CaptureActiveLayer();
  engine.MarkModified();
  layer.MarkChanged();
}

// Replaces the packer with a new one holding the tiles of `rect`. The plane type picks the call at
// compile time, and a type that is neither the 32 nor the 8 bit plane falls to Pack1.
template <class Plane>
NRECT PackPixels(std::unique_ptr<CTilePacker<Plane>>& packer, TilePackMode mode, const Plane& plane,
                 const NRECT& rect) {
  packer = std::make_unique<CTilePacker<Plane>>(mode);
  if constexpr (std::is_same_v<Plane, CImageTile32>) {
    packer->Pack32(plane, &rect);
  } else if constexpr (std::is_same_v<Plane, CImageTile8>) {
    packer->Pack8(plane, &rect);
  } else {
    packer->Pack1(plane, &rect);
  }
  return rect;
}

// Used for moving forward on redo and for moving back the layers that have no stored placement.
// The whole layer is refreshed, as a move touches all of it.
void MoveLayerBy(CMangaEngine& engine, CMangaLayer& layer, std::int32_t dx, std::int32_t dy) {
  layer.FitPlane(dx, dy);
  RefreshLayer(engine, layer, &layer == engine.GetActiveLayer());
}

// Undoes a move by putting every listed plane back where it was; other layers move by (-dx, -dy).
void UndoMove(CMangaEngine& engine, const TUndoData& entry, const std::vector<std::int32_t>& indices,
              std::int32_t dx, std::int32_t dy) {
  for (const std::int32_t index : indices) {
    CMangaLayer* layer = engine.GetLayerAt(index);
    if (layer == nullptr) continue;
    const auto placed = std::find_if(entry.placements.begin(), entry.placements.end(),
                                     [&](const TUndoPlacement& p) { return p.index == index; });
    // The raster check guards against a stored placement being put on a layer without a plane. For
    // a move by (30, -10), a layer without a placement goes back by (-30, 10).
    if (placed != entry.placements.end() && layer->IsRaster()) {
      layer->RestorePlacement(placed->offsetX, placed->offsetY, placed->width, placed->height, -dx, -dy);
      RefreshLayer(engine, *layer, layer == engine.GetActiveLayer());
    } else {
      MoveLayerBy(engine, *layer, -dx, -dy);
    }
  }
}

// The ids go by position, not by layer, so the layers must already stand in the order the list was
// taken in. A list of another length is ignored as a whole.
void SetParentIds(CMangaEngine& engine, const std::vector<std::int32_t>& parents) {
  const std::int32_t count = engine.GetLayers().GetCount();
  if (static_cast<std::int32_t>(parents.size()) != count) return;
  for (std::int32_t i = 0; i < count; ++i) engine.GetLayerAt(i)->SetParentId(parents[i]);
}

// Gives one parent id per position, the form SetParentIds expects.
std::vector<std::int32_t> ParentIdsOf(const CMangaEngine& engine) {
  std::vector<std::int32_t> parents;
  parents.reserve(static_cast<std::size_t>(engine.GetLayers().GetCount()));
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i)
    parents.push_back(engine.GetLayerAt(i)->GetParentId());
  return parents;
}

// Gives one layer id per position, the order that ReorderByIds restores.
std::vector<std::int32_t> IdsOf(const CMangaEngine& engine) {
  std::vector<std::int32_t> ids;
  ids.reserve(static_cast<std::size_t>(engine.GetLayers().GetCount()));
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i)
    ids.push_back(engine.GetLayerAt(i)->GetId());
  return ids;
}

// Puts at each position i the layer whose id is ids[i], moving entries within the list (which keeps
// owning them).
void ReorderByIds(CMangaEngine& engine, const std::vector<std::int32_t>& ids) {
  CMangaLayers& layers = engine.GetLayers();
  const std::int32_t count = layers.GetCount();
  if (static_cast<std::int32_t>(ids.size()) != count) return;
  // Position i takes the first layer not yet placed whose id is ids[i]; an id that is missing leaves the
  // order as it is.
  std::vector<std::int32_t> source(count, -1);
  // Marks the layers already given a position, so that two layers with the same id each land in a
  // position of their own.
  std::vector<bool> placed(count, false);
  for (std::int32_t i = 0; i < count; ++i) {
    for (std::int32_t j = 0; j < count; ++j) {
      if (!placed[j] && layers.GetItem(j)->GetId() == ids[i]) {
        // With ids {7, 3, 9} and the layers now standing as {3, 9, 7}, source becomes {2, 0, 1}.
        source[i] = j;
        placed[j] = true;
        break;
      }
    }
    // No layer has been moved up to here, so giving up leaves the list whole.
    if (source[i] < 0) return;
  }
  const std::int32_t active = layers.GetActiveIndex();
  // The active layer is remembered by its address, which stays the same because the list only
  // passes ownership of the layers around.
  const CMangaLayer* activeLayer = layers.GetItem(active);
  std::vector<std::unique_ptr<CMangaLayer>> held(count);
  // All layers are taken out before the first is put back. Writing straight into the list would
  // overwrite a layer that a later position still needs.
  for (std::int32_t j = 0; j < count; ++j) held[j] = engine.ReplaceLayerAt(j, nullptr);
  for (std::int32_t i = 0; i < count; ++i) engine.ReplaceLayerAt(i, std::move(held[source[i]]));
  const std::int32_t found = engine.FindLayerIndex(activeLayer);
  // The active index follows the layer to its new position; the old index is only the fallback for
  // a layer that is not found.
  layers.SetActive(found >= 0 ? found : active);
}

// Ties the new layer to the engine and returns null when the list did not take it. The list owns
// the layer, and the caller fills it from a snapshot.
CMangaLayer* InsertLayerAt(CMangaEngine& engine, std::int32_t index) {
  CMangaLayer* layer = engine.GetLayers().Insert(index);
  if (layer != nullptr) layer->SetEngine(&engine);
  return layer;
}

void DeleteLayerAt(CMangaEngine& engine, std::int32_t index) {
  CMangaLayers& layers = engine.GetLayers();
  if (!layers.Delete(index)) return;
  // The layer before the deleted one becomes active: deleting 3 chooses 2, and deleting 0 chooses
  // the new 0. An emptied list has nothing to choose.
  if (layers.GetCount() > 0) layers.SetActive(std::max(index - 1, 0));
}

// The layer's plane of its kind inside `rect`, as a plane of the rectangle's size.
void CopyRawPlane(TUndoData& entry, const CMangaLayer& layer, const NRECT& rect) {
  const auto take = [&](auto& raw, const auto& plane) {
    using Plane = std::decay_t<decltype(plane)>;
    raw = std::make_unique<Plane>();
    // The raw plane starts at 0, 0: for a rectangle of 100 x 50 at (40, 60), layer pixel (40, 60)
    // is stored at (0, 0). RestoreRawPlane adds the origin again.
    raw->Resize(rect.w, rect.h);
    const typename Plane::BltRecord copy;
    raw->BltPlaneRect(copy, 0, 0, plane, rect.x, rect.y, rect.w, rect.h);
  };
  switch (layer.GetKind()) {
    case LayerKind::Bit32:
      take(entry.raw32, layer.GetTile32());
      break;
    case LayerKind::Bit8:
      take(entry.raw8, layer.GetTile8());
      break;
    case LayerKind::Bit1:
      take(entry.raw1, layer.GetTile1());
      break;
    // Other kinds leave all three raw planes null, and RestoreRawPlane then writes nothing.
    default:
      break;
  }
}

// Puts a raw plane back at the rectangle's place (op 0 writes its zeros too) and frees what emptied.
void RestoreRawPlane(const TUndoData& entry, CMangaLayer& layer) {
  const auto put = [&](const auto& raw, auto& plane) {
    // CopyRawPlane fills one plane at most, so the calls for the others end here.
    if (!raw) return;
    using Plane = std::decay_t<decltype(plane)>;
    const typename Plane::BltRecord copy;
    plane.BltPlaneRect(copy, entry.rect.x, entry.rect.y, *raw, 0, 0, entry.rect.w, entry.rect.h);
    // The copy can leave tiles that hold nothing but zeros, for example where the undone edit had
    // painted on an empty area.
    plane.FreeEmptyTilesInRect(entry.rect);
  };
  put(entry.raw32, layer.GetTile32());
  put(entry.raw8, layer.GetTile8());
  put(entry.raw1, layer.GetTile1());
}

// The shape kind of the selection decides how much is rebuilt, so it must be set before this call.
// Empty and All rebuild the mask from the kind alone and need no stored tiles; other shapes use
// the mask as the caller restored it.
void RefreshSelection(CMangaEngine& engine, CMangaSelect& select, const NRECT& rect) {
  const std::int32_t shape = select.GetShapeKind();
  if (shape == static_cast<std::int32_t>(SelectShape::Empty)) {
    select.GetMask().FreeTiles();
    select.GetAnts().Clear();
    select.ClearDerived();
    engine.CaptureSelection();
  } else if (shape == static_cast<std::int32_t>(SelectShape::All)) {
    select.GetMask().FillAll(255);
    select.GetAnts().Clear();
    select.GetAnts().Build(select.GetMask());
    select.FillDerived();
    engine.CaptureSelection();
  } else {
    // A rectangle as large as the selection means the whole mask changed. Then only the part in
    // use is rebuilt, which can be far smaller than the document.
    if (rect.EqualsSize(select.GetWidth(), select.GetHeight())) {
      const NRECT used = select.GetMask().GetUsedBounds();
      select.RebuildRect(used.x, used.y, used.w, used.h);
    } else {
      select.RefreshRect(rect.x, rect.y, rect.w, rect.h);
    }
    // The outline runs around the whole mask, so it is built anew even when only a small rectangle
    // changed.
    select.GetAnts().Build(select.GetMask());
    engine.CaptureSelectionRect(rect.x, rect.y, rect.w, rect.h);
  }
  select.MarkChanged();
}

// ---- vector objects and material items ----

CMangaVectors* VectorsOf(CMangaEngine& engine, std::int32_t index) {
  CMangaLayer* layer = engine.GetLayerAt(index);
  return layer != nullptr && layer->IsVector() ? &layer->GetVectors() : nullptr;
}

// The copy belongs to the entry, so later edits of the object in the document do not reach it.
std::unique_ptr<CMangaVector> CopyOfObject(const CMangaVector& object, const CMangaEngine& engine) {
  auto copy = std::make_unique<CMangaVector>();
  copy->CopyFrom(object, &engine);
  return copy;
}

// The thumbnail is sized first, because the restored object may have other dimensions than the one
// drawn before.
void RedrawThumb(CMangaVector& object) {
  object.MakeThumbSize();
  object.UpdateThumb();
}

void InsertObject(CMangaEngine& engine, std::int32_t index, std::int32_t at, const CMangaVector& source) {
  CMangaVectors* vectors = VectorsOf(engine, index);
  if (vectors == nullptr) return;
  // An index past the end appends: with 3 objects, 5 becomes 3.
  at = std::clamp(at, 0, vectors->GetCount());
  CMangaVector* object = vectors->Insert(at);
  if (object == nullptr) return;
  // The object is copied out of the entry, not moved, as the same entry serves each time the step
  // is applied again.
  object->CopyFrom(source, &engine);
  RedrawThumb(*object);
  vectors->SelectOnly(at);
}

void DeleteObject(CMangaEngine& engine, std::int32_t index, std::int32_t at) {
  CMangaVectors* vectors = VectorsOf(engine, index);
  if (vectors == nullptr) return;
  vectors->Delete(at);
  // As with layers, the object before the deleted one becomes active, or the first when there is
  // none before it.
  if (vectors->GetCount() > 0) vectors->SetActive(std::max(at - 1, 0));
}

void RefreshVectorLayer(CMangaEngine& engine, std::int32_t index) {
  if (CMangaLayer* layer = engine.GetLayerAt(index)) {
    layer->RefreshAll();
    layer->MarkChanged();
  }
}

// The indices are stored with a vector move, so undo and redo shift the same objects whatever is
// selected by then. Hidden objects are left out even when they are selected.
std::vector<std::int32_t> SelectedVisibleObjects(const CMangaLayer& layer) {
  std::vector<std::int32_t> indices;
  const CMangaVectors& vectors = layer.GetVectors();
  for (int i = 0; i < vectors.GetCount(); ++i) {
    if (vectors.IsSelected(i) && vectors.GetItem(i)->GetProp().visible) indices.push_back(i);
  }
  return indices;
}

// The placement of a material item as kinds 71 and 72 keep it.
void StoreItem(TUndoData& entry, const CMangaLayerOverlay& overlay, bool withImage) {
  const std::int32_t active = overlay.GetItems().GetActiveIndex();
  const CMangaLayerOverlayData* item = overlay.GetItems().GetItem(active);
  // The active item is the one stored, and its index tells undo and redo where to find or insert
  // it.
  entry.intB = active;
  if (item == nullptr) {
    // With no active item, intC = -1 marks that there is no kind and no placement in this entry.
    entry.intC = -1;
    return;
  }
  const CMangaLayerOverlayProp& p = item->GetProp();
  entry.intC = static_cast<std::int32_t>(item->GetKind());
  entry.itemValue = static_cast<std::int32_t>(p.color);
  entry.points.clear();
  switch (item->GetKind()) {
    case OverlayKind::Image:
      // The meaning of the five params depends on the kind, and PlaceItem reads them back in this
      // same order. A change here has to be made there too.
      entry.params = {p.x, p.y, p.scaleX, p.scaleY, p.angle};
      // Only a deleted item needs its image stored; for an edit of the placement the item is still
      // in the layer with its pixels.
      if (withImage) {
        entry.raw32 = std::make_unique<CImageTile32>();
        entry.raw32->CopyFrom(item->GetImage());
      }
      break;
    case OverlayKind::FrameRect:
      entry.params = {p.x0, p.y0, p.x1, p.y1, static_cast<double>(p.frameWidth)};
      break;
    case OverlayKind::Polygon:
      // A polygon keeps its frame width in params[0], while a rectangle frame has it in params[4],
      // behind the four coordinates.
      entry.params = {static_cast<double>(p.frameWidth), 0, 0, 0, 0};
      entry.points = p.points;
      break;
  }
}

// Sets the item's placement from the entry by its kind, leaving the rest of its record.
void PlaceItem(const TUndoData& entry, CMangaLayerOverlayProp& p) {
  // The color was stored as a signed number; casting it back gives the same 32 bits.
  p.color = static_cast<std::uint32_t>(entry.itemValue);
  switch (static_cast<OverlayKind>(entry.intC)) {
    case OverlayKind::Image:
      p.x = entry.params[0];
      p.y = entry.params[1];
      p.scaleX = entry.params[2];
      p.scaleY = entry.params[3];
      p.angle = entry.params[4];
      break;
    case OverlayKind::FrameRect:
      p.x0 = entry.params[0];
      p.y0 = entry.params[1];
      p.x1 = entry.params[2];
      p.y1 = entry.params[3];
      // The width went into a double as a whole number of 32 bits, which a double holds exactly,
      // so the cast loses nothing.
      p.frameWidth = static_cast<std::int32_t>(entry.params[4]);
      break;
    case OverlayKind::Polygon:
      p.points = entry.points;
      p.frameWidth = static_cast<std::int32_t>(entry.params[0]);
      break;
  }
}

void RecreateItem(const TUndoData& entry, CMangaLayerOverlay& overlay) {
  // There is no item to keep other values from, so whatever PlaceItem does not set stays at the
  // record's defaults.
  CMangaLayerOverlayProp prop;
  PlaceItem(entry, prop);
  const auto kind = static_cast<OverlayKind>(entry.intC);
  if (kind == OverlayKind::Image) {
    // Without stored pixels the image is 1 x 1 and cleared, so that the item still comes back at
    // its index.
    CImage32 image(entry.raw32 ? entry.raw32->GetWidth() : 1, entry.raw32 ? entry.raw32->GetHeight() : 1);
    image.Fill(0);
    if (entry.raw32) {
      TBltOp32 copy;
      BltToImage32(copy, image, 0, 0, *entry.raw32);
    }
    // The item returns at the index it had, which keeps the order of the others as it was before
    // the deletion.
    overlay.AddImage(entry.intB, image, prop, false);
  } else if (kind == OverlayKind::FrameRect || kind == OverlayKind::Polygon) {
    overlay.AddFrame(entry.intB, prop, kind == OverlayKind::FrameRect, false);
  }
}

// The onion skin tints the frames beside the active one from planes made when the layer was chosen: a
// step that may have changed one of those frames makes them again. True when it did.
bool RefreshOnionSkin(const TUndoData& entry, CMangaEngine& engine) {
  CMangaEngineAnimation& animation = engine.GetAnimation();
  if (!animation.IsEnabled()) return false;
  const std::int32_t frame = engine.GetFrameIndex(engine.GetActiveIndex());
  // A pixel step within the frame being worked on changes no neighbouring frame. Other kinds are
  // not examined and make the planes again.
  if (IsPixelKind(entry.kind) && engine.GetFrameIndex(entry.intA) == frame) return false;
  animation.SetCurrentFrame(frame);
  animation.Update(frame);
  return true;
}

}  // namespace

CMangaUndo::CMangaUndo() = default;

CMangaUndo::~CMangaUndo() {
  Clear();
}

// Empties every slot, not just those within depth_. editSerial_ goes on counting instead of
// returning to 0, so a serial remembered from before does not match by chance.
void CMangaUndo::Clear() {
  for (auto& entry : undo_) entry.Reset();
  for (auto& entry : redo_) entry.Reset();
  depth_ = head_ = redoOffset_ = changeCount_ = 0;
  ++editSerial_;
}

// redoOffset_ is 0 or negative and counts the undone steps. With head_ = 5 and redoOffset_ = -2,
// the next step to undo is in slot 2 and the next to redo in slot 3.
const TUndoData* CMangaUndo::GetUndoTop() const {
  return CanUndo() ? &undo_[Wrap(head_ + redoOffset_ - 1)] : nullptr;
}

const TUndoData* CMangaUndo::GetRedoTop() const {
  return CanRedo() ? &redo_[Wrap(head_ + redoOffset_)] : nullptr;
}

// Opens the slot at head_ for a pusher to fill. The counters for the new step move only in
// EndUndoEntry, so the two calls belong together.
TUndoData& CMangaUndo::BeginUndoEntry(std::int32_t kind, std::string caption) {
  if (redoOffset_ != 0) {
    // A new edit ends the chance to redo. With head_ = 5, depth_ = 5 and two steps undone, head_
    // and depth_ both become 3, and the new step is written over the first undone one in slot 3.
    head_ = Wrap(head_ + redoOffset_);
    depth_ += redoOffset_;
    redoOffset_ = 0;
  }
  // Both halves of the slot are emptied. In a full ring this slot holds the oldest step, which is
  // dropped here.
  undo_[head_].Reset();
  redo_[head_].Reset();
  TUndoData& entry = undo_[head_];
  entry.kind = kind;
  entry.caption = std::move(caption);
  return entry;
}

void CMangaUndo::EndUndoEntry() {
  // In a full ring the depth stays at kSteps while head_ moves on, as the new step took the place
  // of the oldest.
  depth_ = std::min(depth_ + 1, kSteps);
  head_ = Wrap(head_ + 1);
  Trim();
  ++changeCount_;
  // editSerial_ only counts up, while changeCount_ goes down again on undo. An undo can therefore
  // bring changeCount_ back to an earlier value but never editSerial_.
  ++editSerial_;
}

// Counts the pixel data, raw or packed, and the layer and document snapshots. Captions, index
// lists and points are left out of the sum.
std::int64_t CMangaUndo::GetEntrySize(const TUndoData& entry) {
  std::int64_t bytes = 0;
  if (entry.raw32) bytes += entry.raw32->GetTileBytes();
  if (entry.raw8) bytes += entry.raw8->GetTileBytes();
  if (entry.rawMask) bytes += entry.rawMask->GetTileBytes();
  if (entry.raw1) bytes += entry.raw1->GetTileBytes();
  if (entry.packer32) bytes += entry.packer32->GetMemorySize();
  if (entry.packer8) bytes += entry.packer8->GetMemorySize();
  if (entry.packer1) bytes += entry.packer1->GetMemorySize();
  if (entry.document) bytes += entry.document->GetMemorySize();
  if (entry.layerA) bytes += entry.layerA->GetMemorySize();
  if (entry.layerB) bytes += entry.layerB->GetMemorySize();
  if (entry.vector)
    bytes += entry.vector->GetTile32().GetTileBytes() + entry.vector->GetTile8().GetTileBytes() +
             entry.vector->GetTile1().GetTileBytes();
  return bytes;
}

// Adds up every slot of the ring, whereas Trim looks only at the steps within depth_.
std::int64_t CMangaUndo::GetMemorySize() const {
  std::int64_t bytes = 0;
  for (const auto& entry : undo_) bytes += GetEntrySize(entry);
  for (const auto& entry : redo_) bytes += GetEntrySize(entry);
  return bytes;
}

// Walks from the newest step to the oldest and adds up the undo and redo data of each. The step at
// which the sum passes the budget is dropped together with all older ones.
void CMangaUndo::Trim() {
  if (depth_ == 0) return;
  std::int64_t sum = 0;
  for (std::int32_t i = 0; i < depth_; ++i) {
    const std::int32_t slot = Wrap(head_ - 1 - i);
    sum += GetEntrySize(undo_[slot]) + GetEntrySize(redo_[slot]);
    if (sum > budget_) {
      // The newest step stays even when it alone is over the budget. If the sum passes it at i =
      // 6, the six newest steps, 0 to 5, are kept.
      depth_ = std::max(i, 1);
      // Counting up from head_ around the ring reaches just the slots outside the kept steps,
      // since those lie directly before head_.
      for (std::int32_t k = 0; k < kSteps - depth_; ++k) {
        undo_[Wrap(head_ + k)].Reset();
        redo_[Wrap(head_ + k)].Reset();
      }
      // Undone steps beyond the kept depth cannot be redone any more.
      redoOffset_ = std::max(redoOffset_, -depth_);
      return;
    }
  }
}

// ---- pushers ----

void CMangaUndo::PushPixels32(const CImageTile32& plane, const NRECT& rect, std::int32_t index,
                              std::string caption) {
  // An empty rectangle adds no step, and the steps that could be redone stay. `plane` must hold
  // the pixels as they were before the edit, because undo writes them into the layer.
  if (rect.IsEmpty()) return;
  CUndoEntryGuard guard(*this, UndoKind::Pixels32, std::move(caption));
  guard.Entry().rect = rect;
  guard.Entry().intA = index;
  PackPixels(guard.Entry().packer32, mode_, plane, rect);
}

void CMangaUndo::PushPixels8(const CImageTile8& plane, const NRECT& rect, std::int32_t index,
                             std::string caption) {
  if (rect.IsEmpty()) return;
  CUndoEntryGuard guard(*this, UndoKind::Pixels8, std::move(caption));
  guard.Entry().rect = rect;
  guard.Entry().intA = index;
  PackPixels(guard.Entry().packer8, mode_, plane, rect);
}

void CMangaUndo::PushPixels1(const CImageTile1& plane, const NRECT& rect, std::int32_t index,
                             std::string caption) {
  if (rect.IsEmpty()) return;
  CUndoEntryGuard guard(*this, UndoKind::Pixels1, std::move(caption));
  guard.Entry().rect = rect;
  guard.Entry().intA = index;
  PackPixels(guard.Entry().packer1, mode_, plane, rect);
}

void CMangaUndo::PushSelection(const CImageTile8& mask, const NRECT& rect, std::int32_t selectIndex,
                               std::int32_t shapeKind, std::string caption) {
  // Unlike the pixel pushers, this one makes a step for an empty rectangle too: the change may lie
  // in the shape kind alone.
  CUndoEntryGuard guard(*this, UndoKind::Selection, std::move(caption));
  TUndoData& entry = guard.Entry();
  entry.rect = rect;
  entry.intA = selectIndex;
  entry.shapeKind = shapeKind;
  PackPixels(entry.packer8, mode_, mask, rect);
}

void CMangaUndo::PushLayer(const CMangaLayer& layer, std::int32_t index, std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::Layer, std::move(caption));
  guard.Entry().intA = index;
  guard.Entry().layerA = std::make_unique<CMangaLayerPacked>();
  // The whole layer is packed, so this must run before the edit. Apply puts it back with
  // UnpackOnto, and the layer keeps its present lock and protect alpha.
  guard.Entry().layerA->Pack(layer, layer.GetEngine());
}

void CMangaUndo::PushLayerInsert(std::int32_t index, std::string caption) {
  // Undoing an insert only deletes the layer, so the index is enough. What redo needs is packed by
  // CaptureRedo at the moment of the undo, with the edits the layer has by then.
  CUndoEntryGuard guard(*this, UndoKind::LayerInsert, std::move(caption));
  guard.Entry().intA = index;
}

void CMangaUndo::PushLayerDelete(const CMangaLayer& layer, std::int32_t index, std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::LayerDelete, std::move(caption));
  guard.Entry().intA = index;
  guard.Entry().layerA = std::make_unique<CMangaLayerPacked>();
  // The layer has to be packed before it leaves the list, as undo rebuilds it from this snapshot
  // alone.
  guard.Entry().layerA->Pack(layer, layer.GetEngine());
}

void CMangaUndo::PushLayerPlace(const CMangaEngine& engine, std::int32_t newIndex, std::int32_t oldIndex,
                                std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::LayerPlace, std::move(caption));
  guard.Entry().intA = newIndex;
  guard.Entry().intB = oldIndex;
  // The parents are listed by position in the old order, so this must be called before the layer
  // moves. Apply moves it back first and then sets the parents.
  guard.Entry().listA = ParentIdsOf(engine);
}

void CMangaUndo::PushLayerOrder(const CMangaEngine& engine, std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::LayerOrder, std::move(caption));
  // Ids and parents must come from the same moment, since the parents are given by position in the
  // order the ids describe.
  guard.Entry().listB = IdsOf(engine);
  guard.Entry().listA = ParentIdsOf(engine);
}

void CMangaUndo::PushLayerFlip(const CMangaLayer& layer, std::int32_t index, const CMangaSelect& select,
                               std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::LayerFlip, std::move(caption));
  TUndoData& entry = guard.Entry();
  entry.intA = index;
  entry.layerA = std::make_unique<CMangaLayerPacked>();
  entry.layerA->Pack(layer, layer.GetEngine());
  // The mask is packed over its full size next to the layer, and Apply restores the two together.
  PackPixels(entry.packer8, mode_, select.GetMask(), NRECT(0, 0, select.GetWidth(), select.GetHeight()));
}

void CMangaUndo::PushLayerProp(std::int32_t index, const TMangaLayerProp& prop, std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::LayerProp, std::move(caption));
  guard.Entry().intA = index;
  guard.Entry().layerProp = prop;
}

void CMangaUndo::PushMoveSelected(const CMangaLayer& layer, std::int32_t index, const CMangaSelect& select,
                                  const NRECT& rect, std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::MoveSelected, std::move(caption));
  TUndoData& entry = guard.Entry();
  entry.intA = index;
  entry.rect = rect;
  entry.shapeKind = select.GetShapeKind();
  // Only `rect` of the layer is stored, so it has to cover both the place the pixels leave and the
  // place they go to. The mask is copied whole.
  CopyRawPlane(entry, layer, rect);
  entry.rawMask = std::make_unique<CImageTile8>();
  entry.rawMask->CopyFrom(select.GetMask());
}

void CMangaUndo::PushCopySelected(const CMangaLayer& layer, std::int32_t index, const NRECT& rect,
                                  std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::CopySelected, std::move(caption));
  guard.Entry().intA = index;
  guard.Entry().rect = rect;
  // No mask is stored here; Apply finds rawMask null and leaves the selection alone.
  CopyRawPlane(guard.Entry(), layer, rect);
}

void CMangaUndo::PushMergeDown(const CMangaLayer& upper, std::int32_t upperIndex, const CMangaLayer& lower,
                               std::int32_t lowerIndex, std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::MergeDown, std::move(caption));
  TUndoData& entry = guard.Entry();
  entry.intA = upperIndex;
  entry.intB = lowerIndex;
  entry.layerA = std::make_unique<CMangaLayerPacked>();
  // Both layers are packed before the merge, as it removes the upper one and changes the pixels of
  // the lower.
  entry.layerA->Pack(upper, upper.GetEngine());
  entry.layerB = std::make_unique<CMangaLayerPacked>();
  entry.layerB->Pack(lower, lower.GetEngine());
}

void CMangaUndo::PushMove(const CMangaEngine& engine, std::int32_t index, std::int32_t dx, std::int32_t dy,
                          std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::Move, std::move(caption));
  TUndoData& entry = guard.Entry();
  entry.intA = index;
  entry.intB = dx;
  entry.intC = dy;
  // The placement must be read before the move. For a layer that is not raster the list is empty,
  // and undo uses the distance instead.
  entry.placements = PlacementsOf(engine, {index});
}

void CMangaUndo::PushMoveList(const CMangaEngine& engine, const std::vector<std::int32_t>& indices,
                              std::int32_t dx, std::int32_t dy, std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::MoveList, std::move(caption));
  TUndoData& entry = guard.Entry();
  // The layers are stored by index, so undo relies on the list standing in the same order as when
  // the step was made.
  entry.listA = indices;
  entry.intB = dx;
  entry.intC = dy;
  entry.placements = PlacementsOf(engine, indices);
}

void CMangaUndo::PushLayerLink(const CMangaEngine& engine, std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::LayerLink, std::move(caption));
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    // One group per position; Apply writes them back in the same order.
    guard.Entry().listA.push_back(engine.GetLayerAt(i)->GetGroup());
  }
}

void CMangaUndo::PushCode(std::int32_t kind, std::int32_t code, std::string caption) {
  // No document data is kept, because a canvas turn is undone by the opposite turn. Apply reads
  // the code for the kind Code.
  CUndoEntryGuard guard(*this, static_cast<UndoKind>(kind), std::move(caption));
  guard.Entry().code = code;
}

void CMangaUndo::PushDocument(const CMangaEngine& engine, std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::Document, std::move(caption));
  guard.Entry().document = std::make_unique<CMangaEnginePacked>();
  guard.Entry().document->Pack(engine);
}

void CMangaUndo::PushDocumentOffset(const CMangaEngine& engine, std::int32_t first, std::int32_t last,
                                    std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::DocumentOffset, std::move(caption));
  guard.Entry().intA = first;
  guard.Entry().intB = last;
  guard.Entry().document = std::make_unique<CMangaEnginePacked>();
  // Both ends belong to the range. The first index is kept in intA, as UnpackRange needs it to
  // find the layers again.
  guard.Entry().document->PackRange(engine, first, last);
}

void CMangaUndo::PushValueText(std::int32_t oldDpi, std::int32_t newDpi, std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::ValueText, std::move(caption));
  // Apply sets the value in intA whichever way it goes, so CaptureRedo puts the new value there:
  // from 300 to 600, undo holds 300 in intA and redo 600.
  guard.Entry().intA = oldDpi;
  guard.Entry().intB = newDpi;
}

void CMangaUndo::PushBackColor(const CMangaEngine& engine, std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::BackColor, std::move(caption));
  const auto& bg = engine.GetBackgroundColor();
  guard.Entry().intA = engine.GetCheckerBG() ? 1 : 0;
  // Stored as bg[2], bg[1], bg[0] in intB, intC, intD; CaptureRedo and Apply use the same order,
  // and the three must change together.
  guard.Entry().intB = bg[2];
  guard.Entry().intC = bg[1];
  guard.Entry().intD = bg[0];
}

void CMangaUndo::PushVectorCutPaste(const CMangaLayer& layerA, const CMangaLayer& layerB, std::int32_t indexA,
                                    std::int32_t indexB, std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::VectorCutPaste, std::move(caption));
  TUndoData& entry = guard.Entry();
  entry.intA = indexA;
  entry.intB = indexB;
  // Objects leave one layer and enter another, so both are packed before either changes.
  entry.layerA = std::make_unique<CMangaLayerPacked>();
  entry.layerA->Pack(layerA, layerA.GetEngine());
  entry.layerB = std::make_unique<CMangaLayerPacked>();
  entry.layerB->Pack(layerB, layerB.GetEngine());
}

void CMangaUndo::PushVectorEdit(const CMangaVector& object, std::int32_t index, std::int32_t objectIndex,
                                std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::VectorEdit, std::move(caption));
  guard.Entry().intA = index;
  guard.Entry().intB = objectIndex;
  guard.Entry().vector = std::make_unique<CMangaVector>();
  // A full copy of the object before the edit; Apply ties it to the engine when it copies it back.
  guard.Entry().vector->CopyFrom(object, nullptr);
}

void CMangaUndo::PushVectorAdd(std::int32_t index, std::int32_t objectIndex, std::string caption) {
  // As with a layer insert, the object is stored only on undo, when CaptureRedo copies it before
  // it is deleted.
  CUndoEntryGuard guard(*this, UndoKind::VectorAdd, std::move(caption));
  guard.Entry().intA = index;
  guard.Entry().intB = objectIndex;
}

void CMangaUndo::PushVectorDelete(const CMangaVector& object, std::int32_t index, std::int32_t objectIndex,
                                  std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::VectorDelete, std::move(caption));
  guard.Entry().intA = index;
  guard.Entry().intB = objectIndex;
  // The object is copied before it is deleted, and undo inserts it again at objectIndex.
  guard.Entry().vector = std::make_unique<CMangaVector>();
  guard.Entry().vector->CopyFrom(object, nullptr);
}

void CMangaUndo::PushVectorProp(const TMangaVectorProp& prop, std::int32_t index, std::int32_t objectIndex,
                                std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::VectorProp, std::move(caption));
  // Only the properties are stored; an edit that changes the object's pixels needs PushVectorEdit.
  guard.Entry().vectorProp = prop;
  guard.Entry().intA = index;
  guard.Entry().intB = objectIndex;
}

void CMangaUndo::PushVectorInsert(std::int32_t index, std::int32_t newIndex, std::int32_t oldIndex,
                                  std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::VectorInsert, std::move(caption));
  guard.Entry().intA = index;
  guard.Entry().intB = newIndex;
  guard.Entry().intC = oldIndex;
}

void CMangaUndo::PushVectorMove(const CMangaLayer& layer, std::int32_t index, double dx, double dy,
                                std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::VectorMove, std::move(caption));
  guard.Entry().intA = index;
  guard.Entry().params = {dx, dy, 0, 0, 0};
  // The list is taken from the selection at this moment, so the selection must still be the one
  // the move works on.
  guard.Entry().listA = SelectedVisibleObjects(layer);
}

void CMangaUndo::PushMaterialDelete(const CMangaLayer& layer, std::int32_t index, std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::MaterialDelete, std::move(caption));
  guard.Entry().intA = index;
  // The item is the overlay's active one, so this runs while the item to be deleted is still
  // active.
  StoreItem(guard.Entry(), layer.GetOverlay(), true);
}

void CMangaUndo::PushAnchorEdit(const CMangaLayer& layer, std::int32_t index, std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::AnchorEdit, std::move(caption));
  guard.Entry().intA = index;
  StoreItem(guard.Entry(), layer.GetOverlay(), false);
}

void CMangaUndo::PushMaterialEdit(const CMangaLayer& /*layer*/, std::int32_t index, std::int32_t oldIndex,
                                  std::int32_t newIndex, std::string caption) {
  CUndoEntryGuard guard(*this, UndoKind::MaterialEdit, std::move(caption));
  // Only the two positions are stored, as the step changes the order of the items and not their
  // content.
  guard.Entry().intA = index;
  guard.Entry().intB = oldIndex;
  guard.Entry().intC = newIndex;
}

// ---- undo and redo ----

TUndoData* CMangaUndo::Undo(CMangaEngine& engine) {
  if (!CanUndo()) return nullptr;
  --redoOffset_;
  --changeCount_;
  ++editSerial_;
  // The offset has already been lowered, so the slot is that of the step being undone: with head_
  // = 5 and nothing undone yet, it is slot 4.
  const std::int32_t slot = Wrap(head_ + redoOffset_);
  TUndoData& redo = redo_[slot];
  // A step can be undone again after a redo. The old redo data goes first, or a plane of the last
  // round could remain in it.
  redo.Reset();
  redo.kind = undo_[slot].kind;
  redo.caption = undo_[slot].caption;
  // The engine still shows the state after the step here, and that is what redo must bring back.
  // The caller applies the returned entry only afterwards.
  CaptureRedo(undo_[slot], redo, engine);
  return &undo_[slot];
}

TUndoData* CMangaUndo::Redo() {
  if (!CanRedo()) return nullptr;
  // The slot is read before the offset goes up, which makes it the same one that the last Undo
  // filled.
  const std::int32_t slot = Wrap(head_ + redoOffset_);
  ++redoOffset_;
  ++changeCount_;
  ++editSerial_;
  return &redo_[slot];
}

// Copies the fields that hold for both directions and then takes from the engine what the kind
// changes. Kinds that reach the default branch, such as MergeDown, VectorInsert and VectorMove,
// are redone from the copied fields alone.
void CMangaUndo::CaptureRedo(const TUndoData& undo, TUndoData& redo, CMangaEngine& engine) {
  redo.rect = undo.rect;
  redo.intA = undo.intA;
  redo.intB = undo.intB;
  redo.intC = undo.intC;
  redo.intD = undo.intD;
  redo.params = undo.params;
  redo.listA = undo.listA;
  redo.code = undo.code;
  // intA is a layer index for many kinds but not for all: ValueText keeps a DPI there. The
  // branches of those kinds do not use `layer`.
  CMangaLayer* layer = engine.GetLayerAt(undo.intA);
  switch (undo.GetKind()) {
    case UndoKind::Pixels32:
      // Takes the same rectangle as the undo entry, so both halves of the step cover the same
      // pixels.
      if (layer != nullptr) PackPixels(redo.packer32, mode_, layer->GetTile32(), undo.rect);
      break;
    case UndoKind::Pixels8:
      if (layer != nullptr) PackPixels(redo.packer8, mode_, layer->GetTile8(), undo.rect);
      break;
    case UndoKind::Pixels1:
      if (layer != nullptr) PackPixels(redo.packer1, mode_, layer->GetTile1(), undo.rect);
      break;
    case UndoKind::Selection:
      if (CMangaSelect* select = engine.GetSelects().GetItem(undo.intA)) {
        // The shape is told from the mask: with tiles it is a free form, without tiles empty. A
        // fully selected document thus comes back on redo from its stored mask, not through the
        // All case.
        redo.shapeKind = select->GetMask().CountTiles() > 0 ? static_cast<std::int32_t>(SelectShape::FreeForm)
                                                            : static_cast<std::int32_t>(SelectShape::Empty);
        PackPixels(redo.packer8, mode_, select->GetMask(), undo.rect);
      }
      break;
    case UndoKind::Layer:
    case UndoKind::LayerInsert:
      if (layer != nullptr) {
        redo.layerA = std::make_unique<CMangaLayerPacked>();
        // For an insert this is the only copy of the layer, since the undo about to be applied
        // deletes it.
        redo.layerA->Pack(*layer, &engine);
      }
      break;
    case UndoKind::LayerFlip:
      if (layer != nullptr) {
        redo.layerA = std::make_unique<CMangaLayerPacked>();
        redo.layerA->Pack(*layer, &engine);
      }
      if (const CMangaSelect* select = engine.GetActiveSelect()) {
        PackPixels(redo.packer8, mode_, select->GetMask(),
                   NRECT(0, 0, select->GetWidth(), select->GetHeight()));
      }
      break;
    case UndoKind::LayerPlace:
      // Replaces the copied list of old parents with the present ones, which are valid for the
      // order after the move.
      redo.listA = ParentIdsOf(engine);
      break;
    case UndoKind::LayerOrder:
      redo.listB = IdsOf(engine);
      redo.listA = ParentIdsOf(engine);
      break;
    case UndoKind::LayerProp:
      if (layer != nullptr) redo.layerProp = layer->GetProp();
      break;
    case UndoKind::MoveSelected:
      if (const CMangaSelect* select = engine.GetSelects().GetItem(0)) {
        redo.shapeKind = select->GetMask().CountTiles() > 0 ? static_cast<std::int32_t>(SelectShape::FreeForm)
                                                            : static_cast<std::int32_t>(SelectShape::Empty);
        redo.rawMask = std::make_unique<CImageTile8>();
        redo.rawMask->CopyFrom(select->GetMask());
      }
      if (layer != nullptr) CopyRawPlane(redo, *layer, undo.rect);
      break;
    case UndoKind::CopySelected:
      if (layer != nullptr) CopyRawPlane(redo, *layer, undo.rect);
      break;
    case UndoKind::Move:
      redo.placements = PlacementsOf(engine, {undo.intA});
      break;
    case UndoKind::MoveList:
      redo.placements = PlacementsOf(engine, undo.listA);
      break;
    case UndoKind::LayerLink:
      // The old groups were copied in above; without clearing them the present ones would be added
      // behind, and Apply would set the old groups again.
      redo.listA.clear();
      for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
        redo.listA.push_back(engine.GetLayerAt(i)->GetGroup());
      }
      break;
    case UndoKind::Document:
      redo.document = std::make_unique<CMangaEnginePacked>();
      redo.document->Pack(engine);
      break;
    case UndoKind::DocumentOffset:
      redo.document = std::make_unique<CMangaEnginePacked>();
      redo.document->PackRange(engine, undo.intA, undo.intB);
      break;
    case UndoKind::ValueText:
      // Apply uses only intA, so for redo the new value moves there.
      redo.intA = undo.intB;
      break;
    case UndoKind::VectorCutPaste:
      if (layer != nullptr) {
        redo.layerA = std::make_unique<CMangaLayerPacked>();
        redo.layerA->Pack(*layer, &engine);
      }
      if (const CMangaLayer* other = engine.GetLayerAt(undo.intB)) {
        redo.layerB = std::make_unique<CMangaLayerPacked>();
        redo.layerB->Pack(*other, &engine);
      }
      break;
    case UndoKind::VectorEdit:
    case UndoKind::VectorAdd:
      if (CMangaVectors* vectors = VectorsOf(engine, undo.intA)) {
        if (const CMangaVector* object = vectors->GetItem(undo.intB))
          redo.vector = CopyOfObject(*object, engine);
      }
      break;
    case UndoKind::VectorDelete:
      if (undo.vector) redo.vector = CopyOfObject(*undo.vector, engine);
      break;
    case UndoKind::VectorProp:
      if (CMangaVectors* vectors = VectorsOf(engine, undo.intA)) {
        if (const CMangaVector* object = vectors->GetItem(undo.intB)) redo.vectorProp = object->GetProp();
      }
      break;
    case UndoKind::MaterialDelete:
      // Redo deletes the item by its index; the placement and image are carried over from the undo
      // entry, not read from the layer.
      redo.itemValue = undo.itemValue;
      redo.points = undo.points;
      if (undo.raw32) {
        redo.raw32 = std::make_unique<CImageTile32>();
        redo.raw32->CopyFrom(*undo.raw32);
      }
      break;
    case UndoKind::AnchorEdit:
      if (layer != nullptr) {
        // The placement of the item the step changed, as it is now.
        CMangaLayerOverlay& overlay = layer->GetOverlay();
        // StoreItem reads the active item, so the item of the step has to be chosen first; another
        // may have become active since.
        overlay.SelectItem(undo.intB);
        StoreItem(redo, overlay, false);
      }
      break;
    case UndoKind::BackColor: {
      const auto& bg = engine.GetBackgroundColor();
      redo.intA = engine.GetCheckerBG() ? 1 : 0;
      redo.intB = bg[2];
      redo.intC = bg[1];
      redo.intD = bg[0];
      break;
    }
    default:
      break;
  }
}

// `which` is 0 for undo, and any other value means redo. When nothing was applied the result is 0
// and appliedKind stays -1.
std::uint32_t CMangaUndo::ApplyEntry(int which, CMangaEngine& engine, IUndoView* view,
                                     std::int32_t* appliedKind) {
  if (appliedKind != nullptr) *appliedKind = -1;
  if (!CanUndo() && !CanRedo()) return 0;
  const CWaitCursor waitCursor;
  const bool isUndo = which == 0;
  const TUndoData* entry = isUndo ? Undo(engine) : Redo();
  // The work planes may hold parts of an unfinished operation on the old pixels, so they are
  // emptied before the document changes.
  engine.GetWorkTile8A().FreeTiles();
  engine.GetWorkTile8B().FreeTiles();
  engine.GetWorkTile32A().FreeTiles();
  // Reached when only the other direction has steps left, for example an undo when everything is
  // already undone.
  if (entry == nullptr) return 0;
  if (appliedKind != nullptr) *appliedKind = entry->kind;
  const std::uint32_t mask = Apply(*entry, isUndo, engine, view);
  // A vector Cut waits for its Paste on the objects as they were: after a step they may be others.
  engine.ClearVectorMarks();
  // Every applied step leaves the document different from what was saved.
  engine.SetModified();
  const bool tinted = RefreshOnionSkin(*entry, engine);
  // Pixel steps have already refreshed their own rectangle in Apply. The whole view is drawn for
  // other kinds, and for a pixel step only when the onion skin was made again.
  if ((tinted || !IsPixelKind(entry->kind)) && view != nullptr) {
    view->InvalidateAll();
    view->Paint();
  }
  return mask;
}

// Writes one entry into the engine. Many kinds do the same both ways, as the undo and redo entries
// hold the state to restore; those that store a distance, a position or a code use isUndo to pick
// the direction.
std::uint32_t CMangaUndo::Apply(const TUndoData& entry, bool isUndo, CMangaEngine& engine, IUndoView* view) {
  CMangaLayer* layer = engine.GetLayerAt(entry.intA);
  switch (entry.GetKind()) {
    case UndoKind::Pixels32:
    case UndoKind::Pixels8:
    case UndoKind::Pixels1: {
      if (layer == nullptr) break;
      // A pusher fills just one of the three packers, so one of these lines does the work.
      if (entry.packer32) entry.packer32->Unpack32(layer->GetTile32());
      if (entry.packer8) entry.packer8->Unpack8(layer->GetTile8());
      if (entry.packer1) entry.packer1->Unpack1(layer->GetTile1());
      NRECT r = entry.rect;
      r.AlignToGrid(128);
      RefreshLayerRect(engine, view, *layer, r);
      if (view != nullptr) view->Render(r.x + layer->GetOffsetX(), r.y + layer->GetOffsetY(), r.w, r.h);
      break;
    }
    case UndoKind::Selection: {
      CMangaSelect* select = engine.GetSelects().GetItem(entry.intA);
      if (select == nullptr) break;
      // The kind is set first because RefreshSelection reads it from the selection to choose its
      // way.
      select->SetShapeKind(entry.shapeKind);
      if (entry.shapeKind != static_cast<std::int32_t>(SelectShape::Empty) &&
          entry.shapeKind != static_cast<std::int32_t>(SelectShape::All) && entry.packer8) {
        entry.packer8->Unpack8(select->GetMask());
      }
      RefreshSelection(engine, *select, entry.rect);
      break;
    }
    case UndoKind::Layer:
      if (layer != nullptr && entry.layerA) {
        // The layer is still in the document, so it keeps its present flags; a layer inserted
        // again below takes the packed ones.
        entry.layerA->UnpackOnto(*layer, &engine);
        layer->UpdateHistogram();
      }
      // Choosing the active layer again renews what the engine keeps for it, which would otherwise
      // still show the pixels from before the step.
      engine.SetActiveLayer(engine.GetActiveIndex());
      break;
    case UndoKind::LayerInsert:
    case UndoKind::LayerDelete: {
      // True for an insert undone and for a delete redone; in the other two cases the layer is put
      // back.
      const bool removes = (entry.GetKind() == UndoKind::LayerInsert) == isUndo;
      if (removes) {
        DeleteLayerAt(engine, entry.intA);
      } else if (entry.layerA) {
        if (CMangaLayer* inserted = InsertLayerAt(engine, entry.intA))
          entry.layerA->Unpack(*inserted, &engine);
      }
      engine.SetActiveLayer(engine.GetLayers().GetActiveIndex());
      break;
    }
    case UndoKind::LayerPlace:
      if (isUndo) {
        // For a layer moved from 2 to 5, undo calls Move(2, 5) and redo Move(5, 2).
        engine.GetLayers().Move(entry.intB, entry.intA);
      } else {
        engine.GetLayers().Move(entry.intA, entry.intB);
      }
      SetParentIds(engine, entry.listA);
      engine.SetActiveLayer(engine.GetActiveIndex());
      break;
    case UndoKind::LayerOrder:
      // The order comes first, as the parents in listA belong to positions in the restored order.
      ReorderByIds(engine, entry.listB);
      SetParentIds(engine, entry.listA);
      engine.SetActiveLayer(engine.GetActiveIndex());
      break;
    case UndoKind::LayerFlip:
      if (layer != nullptr && entry.layerA) {
        entry.layerA->UnpackOnto(*layer, &engine);
        layer->UpdateHistogram();
      }
      if (CMangaSelect* select = engine.GetActiveSelect(); select != nullptr && entry.packer8) {
        entry.packer8->Unpack8(select->GetMask());
        select->GetAnts().Build(select->GetMask());
        select->RefreshAll();
      }
      engine.SetActiveLayer(engine.GetActiveIndex());
      break;
    case UndoKind::LayerProp:
      if (layer != nullptr) {
        // The lock and protect alpha are not part of the step: they stay as the artist left them.
        const TLayerFlags flags = TLayerFlags::Of(layer->GetProp());
        layer->SetProp(entry.layerProp);
        flags.ApplyTo(layer->GetProp());
        // The halftone depends on the properties, so it is applied again before the derived data
        // is rebuilt.
        layer->ReapplyHalftone();
        layer->RefreshAll();
      }
      break;
    case UndoKind::MoveSelected:
    case UndoKind::CopySelected: {
      if (layer == nullptr) break;
      // The pixels go back before the refresh below; for a CopySelected step this is all there is
      // to restore.
      RestoreRawPlane(entry, *layer);
      if (CMangaSelect* select = engine.GetSelects().GetItem(0); select != nullptr && entry.rawMask) {
        select->GetMask().CopyFrom(*entry.rawMask);
        select->SetShapeKind(entry.shapeKind);
        const NRECT used = select->GetMask().GetUsedBounds();
        select->RebuildRect(used.x, used.y, used.w, used.h);
        select->GetAnts().Build(select->GetMask());
        // The capture must hold the restored mask, or the next selection edit brings the old one back.
        engine.CaptureSelection();
      }
      NRECT r = entry.rect;
      r.AlignToGrid(128);
      RefreshLayerRect(engine, view, *layer, r);
      break;
    }
    case UndoKind::MergeDown:
      if (isUndo) {
        // The redo entry merges again from the restored pair, so the undo entry keeps both snapshots.
        if (CMangaLayer* lower = engine.GetLayerAt(entry.intB); lower != nullptr && entry.layerB) {
          entry.layerB->UnpackOnto(*lower, &engine);
        }
        // The upper layer is inserted after the lower one is restored, so intB is still looked up
        // in the shorter, merged list. The new layer has no flags of its own and takes the packed
        // ones.
        if (CMangaLayer* upper = InsertLayerAt(engine, entry.intA); upper != nullptr && entry.layerA) {
          entry.layerA->Unpack(*upper, &engine);
        }
        engine.SetActiveLayer(entry.intA);
      } else {
        // The redo entry holds no pixels, only the index; the merge is computed again from the two
        // layers that undo restored.
        engine.MergeDown(entry.intA);
      }
      break;
    case UndoKind::Move:
      if (layer == nullptr) break;
      if (isUndo) {
        UndoMove(engine, entry, {entry.intA}, entry.intB, entry.intC);
      } else {
        MoveLayerBy(engine, *layer, entry.intB, entry.intC);
      }
      break;
    case UndoKind::MoveList:
      if (isUndo) {
        UndoMove(engine, entry, entry.listA, entry.intB, entry.intC);
      } else {
        for (const std::int32_t index : entry.listA) {
          if (CMangaLayer* moved = engine.GetLayerAt(index))
            MoveLayerBy(engine, *moved, entry.intB, entry.intC);
        }
      }
      break;
    case UndoKind::LayerLink: {
      // Lists of unequal length are matched from the start, and layers beyond the shorter one keep
      // their group.
      const std::int32_t n = std::min<std::int32_t>(engine.GetLayers().GetCount(), entry.listA.size());
      for (std::int32_t i = 0; i < n; ++i) engine.GetLayerAt(i)->SetGroup(entry.listA[i]);
      break;
    }
    case UndoKind::Code:
      // A code outside the table turns nothing.
      if (entry.code >= 0 && entry.code < static_cast<std::int32_t>(std::size(kTurnCodes))) {
        const TTurnCode& turn = kTurnCodes[entry.code];
        // Without a view the turn runs with an empty callback and shows no progress.
        const TProgressCallback progress = view != nullptr ? view->BeginProgress() : TProgressCallback();
        engine.RotateCanvas(isUndo ? turn.undo : turn.redo, progress);
        if (view != nullptr) view->EndProgress();
      }
      break;
    case UndoKind::Document: {
      // The size is read before unpacking, since the step may change it; only then is the canvas
      // centered again.
      const std::int32_t w = engine.GetWidth();
      const std::int32_t h = engine.GetHeight();
      if (entry.document) entry.document->Unpack(engine);
      engine.MarkModified();
      if (view != nullptr && (w != engine.GetWidth() || h != engine.GetHeight())) view->CenterCanvas();
      break;
    }
    case UndoKind::DocumentOffset:
      if (entry.document) entry.document->UnpackRange(engine, entry.intA);
      // The captures must hold the restored pixels, or the next stroke would bring the old ones back.
      engine.SetActiveLayer(engine.GetActiveIndex());
      break;
    case UndoKind::ValueText:
      engine.SetDpi(entry.intA);
      // Halftones and text depend on the DPI, so they are built again from the value just set.
      engine.RebuildHalftonesAndText();
      break;
    case UndoKind::VectorCutPaste:
      if (layer != nullptr && entry.layerA) {
        entry.layerA->UnpackOnto(*layer, &engine);
        layer->UpdateHistogram();
      }
      if (CMangaLayer* other = engine.GetLayerAt(entry.intB); other != nullptr && entry.layerB) {
        entry.layerB->UnpackOnto(*other, &engine);
        other->UpdateHistogram();
      }
      engine.SetActiveLayer(engine.GetActiveIndex());
      break;
    case UndoKind::VectorEdit:
      if (CMangaVectors* vectors = VectorsOf(engine, entry.intA); vectors != nullptr && entry.vector) {
        if (CMangaVector* object = vectors->GetItem(entry.intB)) {
          object->CopyFrom(*entry.vector, &engine);
          RedrawThumb(*object);
        }
        // `layer` cannot be null here: VectorsOf found a vector layer under the same intA.
        layer->RefreshAll();
      }
      break;
    case UndoKind::VectorAdd:
    case UndoKind::VectorDelete: {
      // The same rule as for layers: an add undone and a delete redone remove the object, the
      // other two insert it.
      const bool removes = (entry.GetKind() == UndoKind::VectorAdd) == isUndo;
      if (removes) {
        DeleteObject(engine, entry.intA, entry.intB);
      } else if (entry.vector) {
        InsertObject(engine, entry.intA, entry.intB, *entry.vector);
      }
      RefreshVectorLayer(engine, entry.intA);
      break;
    }
    case UndoKind::VectorProp:
      if (CMangaVectors* vectors = VectorsOf(engine, entry.intA)) {
        if (CMangaVector* object = vectors->GetItem(entry.intB)) {
          object->SetProp(entry.vectorProp);
          RedrawThumb(*object);
        }
        layer->RefreshAll();
      }
      break;
    case UndoKind::VectorInsert:
      if (CMangaVectors* vectors = VectorsOf(engine, entry.intA)) {
        // For an object moved from 1 to 4, intB is 4 and intC is 1. Undo takes it from 4 to 1 and
        // redo from 1 to 4.
        const std::int32_t from = isUndo ? entry.intB : entry.intC;
        const std::int32_t to = isUndo ? entry.intC : entry.intB;
        vectors->Move(to, from);
        vectors->SetActive(to);
        RefreshVectorLayer(engine, entry.intA);
      }
      break;
    case UndoKind::VectorMove:
      if (CMangaVectors* vectors = VectorsOf(engine, entry.intA)) {
        const double sign = isUndo ? -1.0 : 1.0;
        for (const std::int32_t i : entry.listA) {
          CMangaVector* object = vectors->GetItem(i);
          if (object == nullptr) continue;
          // The distance is cut to a whole number before the sign is applied, so both ways are
          // equally long: 2.7 moves by 2 on redo and by -2 on undo.
          object->Translate(static_cast<std::int32_t>(sign * std::trunc(entry.params[0])),
                            static_cast<std::int32_t>(sign * std::trunc(entry.params[1])));
          RedrawThumb(*object);
        }
        // The moved objects are selected again, as they were when the step was made.
        layer->SelectVectors(entry.listA);
        layer->RefreshAll();
      }
      break;
    case UndoKind::MaterialDelete:
      if (layer == nullptr) break;
      if (isUndo) {
        RecreateItem(entry, layer->GetOverlay());
      } else {
        layer->GetOverlay().GetItems().Delete(entry.intB);
      }
      // The item list has changed, so the overlay's composed picture is made anew.
      layer->GetOverlay().Compose();
      break;
    case UndoKind::AnchorEdit:
      if (layer == nullptr) break;
      if (CMangaLayerOverlayData* item = layer->GetOverlay().GetItems().GetItem(entry.intB)) {
        layer->GetOverlay().SelectItem(entry.intB);
        // Only the placement and color come from the entry; the item keeps its image, which an
        // AnchorEdit entry does not hold.
        PlaceItem(entry, item->GetProp());
        layer->GetOverlay().Compose();
      }
      break;
    case UndoKind::MaterialEdit:
      if (layer == nullptr) break;
      if (isUndo) {
        // For an item moved from 0 to 3, undo calls Move(0, 3) and selects 0, and redo calls
        // Move(3, 0) and selects 3. The selection follows the item.
        layer->GetOverlay().GetItems().Move(entry.intB, entry.intC);
        layer->GetOverlay().SelectItem(entry.intB);
      } else {
        layer->GetOverlay().GetItems().Move(entry.intC, entry.intB);
        layer->GetOverlay().SelectItem(entry.intC);
      }
      layer->GetOverlay().Compose();
      break;
    case UndoKind::BackColor: {
      // Taken by reference, so the writes below change the engine's own color.
      auto& bg = engine.GetBackgroundColor();
      engine.SetCheckerBG(entry.intA == 1);
      bg[2] = static_cast<std::uint8_t>(entry.intB);
      bg[1] = static_cast<std::uint8_t>(entry.intC);
      bg[0] = static_cast<std::uint8_t>(entry.intD);
      break;
    }
    default:
      // An unknown kind changes nothing and asks for no panel refresh, though ApplyEntry still
      // marks the document as modified.
      return 0;
  }
  return MaskOf(entry.kind);
}

}  // namespace zenk
