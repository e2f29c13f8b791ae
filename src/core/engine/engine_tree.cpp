// The folder tree inside the flat layer list, clip groups, and adding, copying and deleting layers.
#include <algorithm>
#include <limits>
#include <set>

#include "core/engine/layer_names.h"
#include "core/engine/manga_engine.h"

namespace zenk {

// An id of -1 means "no parent", so it is refused before the search. FindInsertFolder depends on
// this when it passes the parent id of a top-level layer straight in. If ids repeat, the lowest
// layer in the list wins.
CMangaLayer* CMangaEngine::FindLayerById(std::int32_t id) const {
  if (id == -1) return nullptr;
  for (std::int32_t i = 0; i < layers_.GetCount(); ++i) {
    if (layers_.GetItem(i)->GetId() == id) return layers_.GetItem(i);
  }
  return nullptr;
}

// Compares pointers, not ids, so it still finds a new layer whose id has not been set yet.
// AddLayerOfKind uses it that way.
std::int32_t CMangaEngine::FindLayerIndex(const CMangaLayer* layer) const {
  for (std::int32_t i = 0; i < layers_.GetCount(); ++i) {
    if (layers_.GetItem(i) == layer) return i;
  }
  return -1;
}

// The result -1 covers two cases: the layer is at the top level, or its parent id matches no
// folder in the list. A caller that must tell them apart checks GetParentId() itself, as
// IsLayerShown does.
std::int32_t CMangaEngine::GetParentIndex(std::int32_t index) const {
  const CMangaLayer* layer = layers_.GetItem(index);
  if (layer == nullptr || layer->GetParentId() == -1) return -1;
  for (std::int32_t i = 0; i < layers_.GetCount(); ++i) {
    if (layers_.GetItem(i)->GetId() == layer->GetParentId() && layers_.GetItem(i)->IsFolder()) return i;
  }
  return -1;
}

// True for members at any depth, but not for the folder itself. When a parent id leads nowhere,
// GetParentIndex gives -1 and the null check on the next step ends the walk with false.
bool CMangaEngine::IsInFolder(std::int32_t index, std::int32_t folderId) const {
  // The walk is bounded by the list length, so a damaged tree cannot loop.
  std::int32_t current = index;
  for (std::int32_t steps = 0; steps <= layers_.GetCount(); ++steps) {
    const CMangaLayer* layer = layers_.GetItem(current);
    if (layer == nullptr || layer->GetParentId() == -1) return false;
    if (layer->GetParentId() == folderId) return true;
    current = GetParentIndex(current);
  }
  return false;
}

// The indices come out in ascending order and include members of nested folders. GetFolderRange
// relies on that order when it takes the first entry as the lowest.
std::vector<std::int32_t> CMangaEngine::GetFolderMembers(std::int32_t index) const {
  std::vector<std::int32_t> members;
  const CMangaLayer* folder = layers_.GetItem(index);
  if (folder == nullptr || !folder->IsFolder()) return members;
  for (std::int32_t i = 0; i < layers_.GetCount(); ++i) {
    if (i != index && IsInFolder(i, folder->GetId())) members.push_back(i);
  }
  return members;
}

// The members lie directly below their folder in the list, so the range runs from the lowest
// member up to the folder itself: a folder at 5 with members 2, 3 and 4 gives 2 to 5. For an empty
// folder or a plain layer the answer is false and both outputs stay untouched.
bool CMangaEngine::GetFolderRange(std::int32_t index, std::int32_t& lowest, std::int32_t& highest) const {
  const std::vector<std::int32_t> members = GetFolderMembers(index);
  if (members.empty()) return false;
  lowest = members.front();
  highest = index;
  return true;
}

namespace {

// Walks from a layer up through its folders, calling `test` on each; true when any answers true.
template <class Test>
bool AnyInChain(const CMangaEngine& engine, std::int32_t index, Test test) {
  // The starting layer is tested too, so a caller interested in the folders alone must start from
  // the parent, as AreParentsOpen does. A broken parent link ends the walk with false.
  std::int32_t current = index;
  for (std::int32_t steps = 0; steps <= engine.GetLayers().GetCount() && current >= 0; ++steps) {
    const CMangaLayer* layer = engine.GetLayerAt(current);
    if (layer == nullptr) return false;
    if (test(*layer)) return true;
    current = engine.GetParentIndex(current);
  }
  return false;
}

}  // namespace

// Not built on AnyInChain, because a broken chain must count as hidden here. If the parent id is
// set but no such folder exists, `current` becomes -1, the lookup gives null and the answer is
// false. The walk must reach a layer with parent id -1 to return true.
bool CMangaEngine::IsLayerShown(std::int32_t index) const {
  std::int32_t current = index;
  for (std::int32_t steps = 0; steps <= layers_.GetCount(); ++steps) {
    const CMangaLayer* layer = layers_.GetItem(current);
    if (layer == nullptr || !layer->IsVisible()) return false;
    if (layer->GetParentId() == -1) return true;
    current = GetParentIndex(current);
  }
  return false;
}

// A lock on any enclosing folder locks the layer as well.
bool CMangaEngine::IsLayerLocked(std::int32_t index) const {
  return AnyInChain(*this, index, [](const CMangaLayer& l) { return l.IsLocked(); });
}

bool CMangaEngine::IsLayerDraft(std::int32_t index) const {
  return AnyInChain(*this, index, [](const CMangaLayer& l) { return l.GetDraft(); });
}

// Starts at the parent, since a closed folder hides its members' rows but not its own.
bool CMangaEngine::AreParentsOpen(std::int32_t index) const {
  const std::int32_t parent = GetParentIndex(index);
  if (parent < 0) return true;
  return !AnyInChain(*this, parent, [](const CMangaLayer& l) { return l.IsFolder() && !l.IsFolderOpen(); });
}

// Opens the whole chain of enclosing folders, because one closed folder anywhere above is enough
// for AreParentsOpen to fail. The layer's own open state is not changed.
void CMangaEngine::OpenParents(std::int32_t index) {
  std::int32_t current = GetParentIndex(index);
  for (std::int32_t steps = 0; steps <= layers_.GetCount() && current >= 0; ++steps) {
    layers_.GetItem(current)->SetFolderOpen(true);
    current = GetParentIndex(current);
  }
}

std::int32_t CMangaEngine::GetDepth(std::int32_t index, bool* isClipping) const {
  // Cleared before the null check, so the caller gets a defined value even when the index holds no
  // layer.
  if (isClipping != nullptr) *isClipping = false;
  const CMangaLayer* layer = layers_.GetItem(index);
  if (layer == nullptr) return 0;
  if (isClipping != nullptr) *isClipping = layer->GetClipping() || layer->GetMasking();
  std::int32_t depth = 0;
  // Counts enclosing folders: a top-level layer has depth 0, and a layer in a folder inside
  // another folder has depth 2.
  std::int32_t current = GetParentIndex(index);
  for (std::int32_t steps = 0; steps <= layers_.GetCount() && current >= 0; ++steps) {
    ++depth;
    current = GetParentIndex(current);
  }
  return depth;
}

// Climbs to the top-level layer that encloses this one and returns its index, which is the index
// itself when the layer has no parent. A null layer or a broken chain gives 0, which is also a
// valid index.
std::int32_t CMangaEngine::GetFrameIndex(std::int32_t index) const {
  std::int32_t current = index;
  for (std::int32_t steps = 0; steps <= layers_.GetCount(); ++steps) {
    const CMangaLayer* layer = layers_.GetItem(current);
    if (layer == nullptr) return 0;
    if (layer->GetParentId() == -1) return current;
    current = GetParentIndex(current);
    if (current < 0) return 0;
  }
  return 0;
}

// Also true when there is no active layer, and for a folder that is empty.
bool CMangaEngine::IsActiveNotFolderWithMembers() const {
  const CMangaLayer* active = GetActiveLayer();
  return active == nullptr || !active->IsFolder() || GetFolderMembers(layers_.GetActiveIndex()).empty();
}

bool CMangaEngine::HasGroupInChain(std::int32_t index, std::int32_t group) const {
  return AnyInChain(*this, index, [group](const CMangaLayer& l) { return l.GetGroup() == group; });
}

// Appends to both vectors without clearing them and keeps them in step, so entry k of `indices` is
// the list index of entry k of `layers`. The rows come out in list order, lowest index first.
void CMangaEngine::ListPanelRows(std::vector<CMangaLayer*>& layers,
                                 std::vector<std::int32_t>& indices) const {
  for (std::int32_t i = 0; i < layers_.GetCount(); ++i) {
    if (!AreParentsOpen(i)) continue;
    layers.push_back(layers_.GetItem(i));
    indices.push_back(i);
  }
}

NRECT CMangaEngine::GetFolderContentBounds() const {
  NRECT bounds;
  const std::int32_t a = layers_.GetActiveIndex();
  for (const std::int32_t i : GetFolderMembers(a)) {
    const CMangaLayer& layer = *layers_.GetItem(i);
    // Hidden and locked members add nothing. Both checks climb the chain, so a member inside a
    // hidden nested folder is skipped as well.
    if (!layer.IsRaster() || !IsLayerShown(i) || IsLayerLocked(i)) continue;
    NRECT painted = layer.Is32bpp()  ? layer.GetTile32().GetOpaqueBounds()
                    : layer.Is8bpp() ? layer.GetTile8().GetPaintedBounds()
                                     : layer.GetTile1().GetInkBounds();
    if (painted.IsEmpty()) continue;
    // Painted bounds are in plane coordinates; adding the layer offset turns them into document
    // coordinates, the one space in which members with different offsets can be united. Content at
    // plane x 10 on a layer with offset -128 lies at document x -118.
    painted.x += layer.GetOffsetX();
    painted.y += layer.GetOffsetY();
    bounds.Union(painted);
  }
  return bounds;
}

bool CMangaEngine::CanRaiseOverlayItem() const {
  const CMangaLayer* layer = GetActiveLayer();
  if (layer == nullptr) return false;
  const auto& items = layer->GetOverlay().GetItems();
  const int active = items.GetActiveIndex();
  // The last item is already on top, so with three items indices 0 and 1 can be raised and 2
  // cannot. The first half of the test rejects a negative index, meaning no active item.
  return active >= 0 && active < items.GetCount() - 1;
}

bool CMangaEngine::CanLowerOverlayItem() const {
  const CMangaLayer* layer = GetActiveLayer();
  return layer != nullptr && layer->GetOverlay().GetItems().GetActiveIndex() > 0;
}

bool CMangaEngine::HasMovableContent() const {
  const std::int32_t a = layers_.GetActiveIndex();
  const CMangaLayer* layer = layers_.GetItem(a);
  // Covers the layer and its enclosing folders. Locks and visibility of a folder's members are
  // handled in GetFolderContentBounds, so a folder whose members are all locked has nothing to
  // move.
  if (layer == nullptr || !IsLayerShown(a) || IsLayerLocked(a)) return false;
  if (layer->Is32bpp()) return layer->GetTile32().HasAnyTile();
  if (layer->Is8bpp()) return layer->GetTile8().HasAnyTile();
  if (layer->Is1bpp()) return layer->GetTile1().HasAnyTile();
  if (layer->IsFolder()) return !GetFolderContentBounds().IsEmpty();
  return false;
}

bool CMangaEngine::HasNonClippingBelow(std::int32_t count) const {
  // `count` may exceed the list length; it is capped, so indices past the end are not read.
  for (std::int32_t i = 0; i < std::min(count, layers_.GetCount()); ++i) {
    if (!layers_.GetItem(i)->GetClipping()) return true;
  }
  return false;
}

std::int32_t CMangaEngine::GetMaxLayerId() const {
  // Starting from 0 makes the first id handed out by GetNextLayerId 1 when the list is empty, and
  // keeps negative ids from being built upon.
  std::int32_t highest = 0;
  for (std::int32_t i = 0; i < layers_.GetCount(); ++i)
    highest = std::max(highest, layers_.GetItem(i)->GetId());
  return highest;
}

std::int32_t CMangaEngine::GetNextLayerId() const {
  const std::int32_t highest = GetMaxLayerId();
  // Checked before adding, because highest + 1 would overflow a 32-bit int at the maximum.
  if (highest < std::numeric_limits<std::int32_t>::max()) return highest + 1;
  // The highest id is taken; at most 1024 ids are in use, so a free one lies below 1025.
  std::set<std::int32_t> used;
  for (std::int32_t i = 0; i < layers_.GetCount(); ++i) used.insert(layers_.GetItem(i)->GetId());
  std::int32_t id = 1;
  while (used.count(id) != 0) ++id;
  return id;
}

// The nearest sibling above decides: this layer is a base when that sibling is not a base of its
// own. Layers with another parent, such as members of a folder lying in between, are skipped. With
// no sibling above there is no group.
bool CMangaEngine::IsClipGroupBase(std::int32_t index) const {
  const CMangaLayer* layer = layers_.GetItem(index);
  if (layer == nullptr || layer->GetClipping() || layer->GetMasking()) return false;
  for (std::int32_t i = index + 1; i < layers_.GetCount(); ++i) {
    const CMangaLayer* above = layers_.GetItem(i);
    if (above->GetParentId() != layer->GetParentId()) continue;
    return !above->IsClipBase();
  }
  return false;
}

// Finds the base whose clip group ends at this layer, or -1. With siblings base 0 and clipping
// layers 1 and 2, index 2 gives 0, while index 1 gives -1 because layer 2 continues the group.
std::int32_t CMangaEngine::GetClipBase(std::int32_t index) const {
  const CMangaLayer* layer = layers_.GetItem(index);
  // A layer that starts a group (a pass-through folder too, even when it is clipping) closes none.
  if (layer == nullptr || layer->IsClipBase()) return -1;
  // The group ends here unless the next layer above with the same parent clips to the same base.
  for (std::int32_t i = index + 1; i < layers_.GetCount(); ++i) {
    const CMangaLayer* above = layers_.GetItem(i);
    if (above->GetParentId() != layer->GetParentId()) continue;
    if (!above->IsClipBase()) return -1;
    // The next sibling starts a group of its own, so this layer is the last of its group and the
    // search for the base can begin.
    break;
  }
  for (std::int32_t i = index - 1; i >= 0; --i) {
    const CMangaLayer* below = layers_.GetItem(i);
    if (below->GetParentId() != layer->GetParentId()) continue;
    if (below->IsClipBase()) return i;
  }
  return -1;
}

std::int32_t CMangaEngine::GetClipBufferIndex(std::int32_t index) const {
  const CMangaLayer* layer = layers_.GetItem(index);
  if (layer == nullptr) return -1;
  // The search begins at the layer itself, so a base returns its own index and a clipping layer
  // returns the nearest base sibling below it. Unlike GetClipBase, it answers for every layer of
  // the group, not just the last.
  for (std::int32_t i = index; i >= 0; --i) {
    const CMangaLayer* below = layers_.GetItem(i);
    if (below->GetParentId() == layer->GetParentId() && below->IsClipBase()) return i;
  }
  return -1;
}

CImage32* CMangaEngine::GetClipBuffer(std::int32_t index, int slot) {
  const std::int32_t base = GetClipBufferIndex(index);
  return base >= 0 ? layers_.GetItem(base)->GetClipBuffer(slot) : nullptr;
}

// Climbs past folders in Through mode until one blends as a group. `visible` and `alpha` are
// in-out: they gather the state of the folders passed, so the caller must set them beforehand. The
// folder returned has not been counted into them. Null means that no enclosing folder blends on
// its own.
CMangaLayer* CMangaEngine::FindBlendingFolder(std::int32_t index, bool& visible, std::int32_t& alpha) const {
  std::int32_t current = GetParentIndex(index);
  for (std::int32_t steps = 0; steps <= layers_.GetCount() && current >= 0; ++steps) {
    CMangaLayer* folder = layers_.GetItem(current);
    if (folder->GetBlendMode() != static_cast<std::int32_t>(BlendMode::Through)) return folder;
    if (!folder->IsVisible()) visible = false;
    // Integer division truncates at each level: starting from 255, two Through folders of alpha
    // 128 give 128 and then 64.
    alpha = alpha * folder->GetAlpha() / 255;
    current = GetParentIndex(current);
  }
  return nullptr;
}

// Marks every layer whatever its kind, so no caller has to work out which groups a change reaches.
void CMangaEngine::MarkGroupBuffersDirty(int slot) {
  for (std::int32_t i = 0; i < layers_.GetCount(); ++i) {
    layers_.GetItem(i)->SetFolderBufferDirty(true, slot);
    layers_.GetItem(i)->SetClipBufferDirty(true, slot);
  }
}

// `atActive` tells AddLayerOfKind to insert at the active index instead of above it. For an open
// folder this pushes the folder up and puts the new layer directly below it, where its members
// belong. Otherwise the result is the active layer's own parent, so the new layer becomes its
// sibling.
const CMangaLayer* CMangaEngine::FindInsertFolder(bool useFolder, bool& atActive) const {
  atActive = false;
  if (!useFolder) return nullptr;
  const CMangaLayer* active = GetActiveLayer();
  if (active == nullptr) {
    atActive = true;
    return nullptr;
  }
  if (active->IsFolder() && active->IsFolderOpen()) {
    atActive = true;
    return active;
  }
  return FindLayerById(active->GetParentId());
}

CMangaLayer* CMangaEngine::AddLayerOfKind(std::int32_t* index, bool useFolder, LayerKind kind) {
  bool atActive = false;
  const CMangaLayer* target = FindInsertFolder(useFolder, atActive);
  if (layers_.GetCount() >= kMaxLayers) return nullptr;
  // A negative active index, meaning no selection, is raised to 0 so that it can serve as an
  // insert position.
  const std::int32_t activeIndex = std::max(layers_.GetActiveIndex(), 0);
  const std::int32_t at = atActive ? activeIndex : activeIndex + 1;
  const std::int32_t targetId = target != nullptr ? target->GetId() : -1;
  CMangaLayer* layer = layers_.Insert(at);
  if (layer == nullptr) return nullptr;
  // Looked up by pointer, so the index is right wherever the list put the layer.
  const std::int32_t placed = FindLayerIndex(layer);
  if (index != nullptr) *index = placed;
  layer->SetEngine(this);
  layer->Resize(GetWidth(), GetHeight());
  layer->SetId(GetNextLayerId());
  layer->SetKind(kind);
  // New folders let their members blend with what lies outside; FindBlendingFolder climbs past a
  // folder in this mode.
  if (kind == LayerKind::Folder) layer->SetBlendMode(static_cast<std::int32_t>(BlendMode::Through));
  layer->ResizeThumbnail();
  layer->ClearThumbnail();
  layer->SetName(NewLayerName(kind == LayerKind::Folder, layer->GetId()));
  layer->UpdateHistogram();
  SetActiveLayer(placed);
  if (targetId != -1) {
    // The parent id has to be set before OpenParents, which follows it to find the folders to
    // open.
    layer->SetParentId(targetId);
    OpenParents(placed);
  }
  return layer;
}

// The return value is the number of layers, not the number of marks cleared.
std::int32_t CMangaEngine::ClearVectorMarks() {
  for (std::int32_t i = 0; i < layers_.GetCount(); ++i) {
    CMangaVectors& objects = layers_.GetItem(i)->GetVectors();
    for (std::int32_t k = 0; k < objects.GetCount(); ++k) objects.GetItem(k)->GetProp().cutMark = false;
  }
  return layers_.GetCount();
}

CMangaLayer* CMangaEngine::AddLayer32(std::int32_t* index, bool useFolder) {
  return AddLayerOfKind(index, useFolder, LayerKind::Bit32);
}

CMangaLayer* CMangaEngine::AddLayer8(std::int32_t* index, bool useFolder) {
  return AddLayerOfKind(index, useFolder, LayerKind::Bit8);
}

CMangaLayer* CMangaEngine::AddLayer1(std::int32_t* index, bool useFolder) {
  return AddLayerOfKind(index, useFolder, LayerKind::Bit1);
}

CMangaLayer* CMangaEngine::AddFolder(std::int32_t* index, bool useFolder) {
  return AddLayerOfKind(index, useFolder, LayerKind::Folder);
}

CMangaLayer* CMangaEngine::AddVectorLayer(std::int32_t* index, bool useFolder) {
  CMangaLayer* layer = AddLayerOfKind(index, useFolder, LayerKind::Vector);
  // Runs when a layer was really added, and fits the vector cache to the navigation image.
  if (layer != nullptr) ResizeVectorCache(GetNaviImage().GetWidth(), GetNaviImage().GetHeight());
  return layer;
}

// The copy lands directly above `index` and still carries the source's id, so two layers share an
// id until the caller assigns a fresh one. Both paths of DuplicateLayer do so at once.
CMangaLayer* CMangaEngine::InsertLayerCopy(std::int32_t index, const CMangaLayer& source) {
  if (layers_.GetCount() >= kMaxLayers) return nullptr;
  CMangaLayer* layer = layers_.Insert(index + 1);
  if (layer == nullptr) return nullptr;
  layer->CopyWithPlanes(source, this);
  return layer;
}

// A single layer, or a folder without members, is copied, renamed and selected, and the copy is
// returned. A folder with members is copied as a block; that path returns null even when the
// copies were made, and leaves `index` and the selection alone.
CMangaLayer* CMangaEngine::DuplicateLayer(std::int32_t* index) {
  const std::int32_t a = layers_.GetActiveIndex();
  CMangaLayer* active = layers_.GetItem(a);
  if (active == nullptr) return nullptr;
  std::int32_t lo = 0;
  std::int32_t hi = 0;
  if (!GetFolderRange(a, lo, hi)) {
    CMangaLayer* copy = InsertLayerCopy(a, *active);
    if (copy == nullptr) return nullptr;
    if (index != nullptr) *index = a + 1;
    copy->SetId(GetNextLayerId());
    copy->SetName(CopyLayerName(active->GetName()));
    copy->UpdateHistogram();
    SetActiveLayer(a + 1);
    return copy;
  }
  // Room for the whole block is checked first, so the list limit cannot stop the copying halfway.
  if (!CanDuplicateLayer()) return nullptr;
  std::vector<const CMangaLayer*> sources;
  for (std::int32_t i = lo; i <= hi; ++i) sources.push_back(layers_.GetItem(i));
  // Copies take id + base, their members' parent ids likewise, so the copied folder holds the copied
  // members. Repeated duplication doubles the highest id each time; when a new id would not fit in 32
  // bits, the copies take the lowest unused ids instead and parents are remapped through the same table.
  const std::int64_t base = GetNextLayerId();
  // With highest id 7, base is 8: a folder with id 5 and its member with id 3 become 13 and 11,
  // and the member's parent id 5 becomes 13. The sum is made in 64 bits, so the test itself cannot
  // overflow.
  bool fits = true;
  for (const CMangaLayer* source : sources) {
    fits = fits && source->GetId() + base <= std::numeric_limits<std::int32_t>::max();
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> remap;
  std::vector<CMangaLayer*> copies;
  for (std::int32_t k = 0; k <= hi - lo; ++k) {
    // InsertLayerCopy adds one to its index, so copy k lands at hi + 1 + k. The block keeps its
    // order, with the copied folder on top.
    CMangaLayer* copy = InsertLayerCopy(hi + k, *sources[k]);
    if (copy == nullptr) break;
    const std::int32_t fresh = fits ? static_cast<std::int32_t>(copy->GetId() + base) : GetNextLayerId();
    remap.emplace_back(copy->GetId(), fresh);
    copy->SetId(fresh);
    copies.push_back(copy);
  }
  // The last copy is left out. In a complete block that is the folder itself, which keeps its
  // parent id and so becomes a sibling of the folder it was copied from.
  for (std::size_t k = 0; k + 1 < copies.size(); ++k) {
    const std::int32_t parent = copies[k]->GetParentId();
    if (parent == -1) continue;
    if (fits) {
      copies[k]->SetParentId(static_cast<std::int32_t>(parent + base));
      continue;
    }
    for (const auto& [from, to] : remap) {
      if (parent == from) {
        copies[k]->SetParentId(to);
        break;
      }
    }
  }
  return nullptr;
}

bool CMangaEngine::CanDuplicateLayer() const {
  const std::int32_t a = layers_.GetActiveIndex();
  const std::vector<std::int32_t> members = GetFolderMembers(a);
  if (members.empty()) return layers_.GetCount() != kMaxLayers;
  // The extra 1 is the folder itself.
  return layers_.GetCount() + static_cast<std::int32_t>(members.size()) + 1 <= kMaxLayers;
}

void CMangaEngine::DeleteLayer(std::int32_t index) {
  if (layers_.GetItem(index) == nullptr) return;
  const std::int32_t m = static_cast<std::int32_t>(GetFolderMembers(index).size());
  // Each deletion moves the layers above down by one, so deleting at the same index removes the
  // whole block. A folder at 5 with three members has m = 3, and index 2 is deleted four times.
  for (std::int32_t k = 0; k <= m; ++k) layers_.Delete(index - m);
  SetActiveLayer(layers_.GetActiveIndex());
}

// At least one layer must remain after the folder and all its members are gone: four layers made
// up of a folder and its three members give 4 - 4 = 0, so the answer is false. A lock counts on
// the layer and its enclosing folders; locks on members are not looked at.
bool CMangaEngine::CanDeleteLayer() const {
  const std::int32_t a = layers_.GetActiveIndex();
  if (a < 0 || a >= layers_.GetCount() || layers_.GetCount() <= 1) return false;
  if (IsLayerLocked(a)) return false;
  const std::int32_t m = static_cast<std::int32_t>(GetFolderMembers(a).size());
  return layers_.GetCount() - (m + 1) >= 1;
}

}  // namespace zenk
