/*
 * Takes a snapshot of a document, or of a run of its layers, and puts it back. PackRange first
 * makes a structure copy of the engine and then packs one CMangaLayerPacked per position, bound to
 * that copy; Pack does this for all layers and adds the mask of the active selection. Unpack needs
 * both the structure and the selection, so a snapshot made by PackRange alone goes back through
 * UnpackRange, which leaves the layer list as it is.
 */
#include "core/engine/undo/engine_packed.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/engine/manga_engine.h"

namespace zenk {

CMangaEnginePacked::CMangaEnginePacked() = default;

CMangaEnginePacked::~CMangaEnginePacked() = default;

void CMangaEnginePacked::Clear() {
  layers_.clear();
  selection_.reset();
  structure_.reset();
  count_ = 0;
}

void CMangaEnginePacked::PackRange(const CMangaEngine& engine, std::int32_t first, std::int32_t last) {
  Clear();
  structure_ = std::make_unique<CMangaEngine>(engine.GetAlign(), engine.GetSystem());
  structure_->CopyStructure(engine);
  activeIndex_ = engine.GetLayers().GetActiveIndex();
  // Both ends are included. For a document with no layers Pack passes last = -1, so the loop does
  // not run and count_ becomes 0.
  for (std::int32_t i = first; i <= last; ++i) {
    auto snapshot = std::make_unique<CMangaLayerPacked>();
    // A missing layer still gets an empty snapshot, so that layers_[i] keeps standing for layer
    // first + i; unpacking an empty one does nothing.
    if (const CMangaLayer* layer = engine.GetLayerAt(i)) snapshot->Pack(*layer, structure_.get());
    layers_.push_back(std::move(snapshot));
  }
  count_ = static_cast<std::int32_t>(layers_.size());
}

void CMangaEnginePacked::Pack(const CMangaEngine& engine) {
  PackRange(engine, 0, engine.GetLayers().GetCount() - 1);
  selection_ = std::make_unique<CTilePacker8>(mode_);
  if (const CMangaSelect* select = engine.GetActiveSelect()) {
    const NRECT bounds = select->GetMask().GetUsedBounds();
    selection_->Pack8(select->GetMask(), &bounds);
    selectionWidth_ = select->GetWidth();
    selectionHeight_ = select->GetHeight();
    selectionShape_ = select->GetShapeKind();
  } else {
    // With no active selection an empty mask is packed all the same, because Unpack refuses a
    // snapshot whose selection_ is null.
    const NRECT none;
    selection_->Pack8(CImageTile8(), &none);
    selectionWidth_ = engine.GetWidth();
    selectionHeight_ = engine.GetHeight();
    selectionShape_ = 0;
  }
}

void CMangaEnginePacked::Unpack(CMangaEngine& engine) const {
  if (!structure_ || !selection_) return;
  const std::u16string name = engine.GetName();
  const std::int64_t createTime = engine.GetCreateTime();
  const std::int32_t revision = engine.GetRevision();
  // The layers that are still there keep their lock and protect alpha, found by id: the step may
  // bring back layers that were removed, which come with the flags they had.
  std::vector<std::pair<std::int32_t, TLayerFlags>> flags;
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    const CMangaLayer* layer = engine.GetLayerAt(i);
    flags.emplace_back(layer->GetId(), TLayerFlags::Of(layer->GetProp()));
  }
  engine.CopyStructure(*structure_);
  engine.SetName(name);
  engine.SetCreateTime(createTime);
  engine.SetRevision(revision);
  for (std::int32_t i = 0; i < count_; ++i) {
    CMangaLayer* layer = engine.GetLayerAt(i);
    if (layer == nullptr) continue;
    // Unpack brings the packed flags along, since position i may have held another layer until
    // now; the flags gathered above then go back by id.
    layers_[i]->Unpack(*layer, &engine);
    const auto kept = std::find_if(flags.begin(), flags.end(),
                                   [&](const auto& entry) { return entry.first == layer->GetId(); });
    if (kept != flags.end()) kept->second.ApplyTo(layer->GetProp());
  }
  if (CMangaSelect* select = engine.GetActiveSelect()) {
    // The mask takes the packed size before its tiles are unpacked, and the thumbnail, derived
    // data and outline are built from the restored mask.
    select->Resize(selectionWidth_, selectionHeight_);
    selection_->Unpack8(select->GetMask());
    select->ResizeThumbnail();
    select->RefreshAll();
    select->GetAnts().Build(select->GetMask());
    select->SetShapeKind(selectionShape_);
  }
  engine.GetLayers().SetActive(activeIndex_);
  engine.SetActiveLayer(activeIndex_);
}

void CMangaEnginePacked::UnpackRange(CMangaEngine& engine, std::int32_t first) const {
  if (!structure_) return;
  for (std::int32_t i = 0; i < count_; ++i) {
    // With first = 4, snapshot 2 goes to layer 6.
    if (CMangaLayer* layer = engine.GetLayerAt(first + i)) layers_[i]->UnpackOnto(*layer, &engine);
  }
}

std::int64_t CMangaEnginePacked::GetMemorySize() const {
  if (!structure_ || layers_.empty()) return 0;
  std::int64_t bytes = structure_->GetMemorySize();
  if (selection_) bytes += selection_->GetMemorySize();
  for (const auto& layer : layers_) bytes += layer->GetMemorySize();
  return bytes;
}

}  // namespace zenk
