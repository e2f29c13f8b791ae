#pragma once
// The undo history of one document: up to 128 steps in two rings, within 64 MiB.
//
// The undo ring holds what each step destroyed; slot s of the redo ring holds, once step s was undone,
// what the undo itself destroyed. A push drops every redoable step; after each push the oldest steps
// are dropped until both rings fit the budget, but the newest step is always kept. Undo is a promise:
// undoing every step gives back the first document, redoing every step the last, pixel for pixel.
// What no step records (a layer's lock and protect alpha) stays as the artist left it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/engine/undo/undo_data.h"
#include "core/engine/undo/undo_view.h"

namespace zenk {

class CMangaEngine;
class CMangaLayer;
class CMangaSelect;

class CMangaUndo {
 public:
  static constexpr std::int32_t kSteps = 128;
  static constexpr std::int64_t kDefaultBudget = 0x4000000;  // 64 MiB

  CMangaUndo();
  ~CMangaUndo();
  CMangaUndo(const CMangaUndo&) = delete;
  CMangaUndo& operator=(const CMangaUndo&) = delete;

  void Clear();
  bool CanUndo() const { return depth_ != 0 && redoOffset_ != -depth_; }
  bool CanRedo() const { return redoOffset_ != 0; }
  const TUndoData* GetUndoTop() const;
  const TUndoData* GetRedoTop() const;

  /// Undo (which 0) or redo (which 1) the next step and apply it to the document; returns the refresh
  /// mask of the applied kind, 0 when there was nothing to do. `view` may be null.
  std::uint32_t ApplyEntry(int which, CMangaEngine& engine, IUndoView* view, std::int32_t* appliedKind);

  void Trim();
  static std::int64_t GetEntrySize(const TUndoData& entry);
  std::int64_t GetMemorySize() const;
  std::int32_t GetChangeCount() const { return changeCount_; }
  void ClearChangeCount() { changeCount_ = 0; }
  std::int32_t GetHead() const { return head_; }
  /// Rises with every push, undo, redo and clear, and never goes back: unlike the head and the change
  /// count it tells an undo followed by a new edit from no change at all (autosave relies on it).
  std::uint64_t GetEditSerial() const { return editSerial_; }
  std::int32_t GetDepth() const { return depth_; }
  std::int32_t GetRedoOffset() const { return redoOffset_; }
  /// The memory the two rings may hold; a test may lower it.
  void SetBudget(std::int64_t bytes) { budget_ = bytes; }
  std::int64_t GetBudget() const { return budget_; }

  /// Starts a push: drops the redoable steps and returns the cleared entry of the head slot, which the
  /// caller fills. Every BeginUndoEntry is matched by one EndUndoEntry (see CUndoEntryGuard).
  TUndoData& BeginUndoEntry(std::int32_t kind, std::string caption);
  /// Ends a push: advances the head, counts the change and trims to the budget.
  void EndUndoEntry();

  // Pushers: each records one step of its kind under the caption. Call them before changing the
  // document, except where the argument is the state before the edit (the capture planes).
  void PushPixels32(const CImageTile32& plane, const NRECT& rect, std::int32_t index, std::string caption);
  void PushPixels8(const CImageTile8& plane, const NRECT& rect, std::int32_t index, std::string caption);
  void PushPixels1(const CImageTile1& plane, const NRECT& rect, std::int32_t index, std::string caption);
  void PushSelection(const CImageTile8& mask, const NRECT& rect, std::int32_t selectIndex,
                     std::int32_t shapeKind, std::string caption);
  void PushLayer(const CMangaLayer& layer, std::int32_t index, std::string caption);
  void PushLayerInsert(std::int32_t index, std::string caption);
  void PushLayerDelete(const CMangaLayer& layer, std::int32_t index, std::string caption);
  void PushLayerPlace(const CMangaEngine& engine, std::int32_t newIndex, std::int32_t oldIndex,
                      std::string caption);
  void PushLayerOrder(const CMangaEngine& engine, std::string caption);
  void PushLayerFlip(const CMangaLayer& layer, std::int32_t index, const CMangaSelect& select,
                     std::string caption);
  void PushLayerProp(std::int32_t index, const TMangaLayerProp& prop, std::string caption);
  /// Before moving selected pixels: the layer's plane inside `rect` and the whole first selection.
  void PushMoveSelected(const CMangaLayer& layer, std::int32_t index, const CMangaSelect& select,
                        const NRECT& rect, std::string caption);
  /// Before pasting a copy of selected pixels: the layer's plane inside `rect`.
  void PushCopySelected(const CMangaLayer& layer, std::int32_t index, const NRECT& rect, std::string caption);
  /// Before merging layer `upperIndex` onto `lowerIndex`.
  void PushMergeDown(const CMangaLayer& upper, std::int32_t upperIndex, const CMangaLayer& lower,
                     std::int32_t lowerIndex, std::string caption);
  /// Before moving layer `index` by (dx, dy).
  void PushMove(const CMangaEngine& engine, std::int32_t index, std::int32_t dx, std::int32_t dy,
                std::string caption);
  /// Before moving every listed layer by (dx, dy).
  void PushMoveList(const CMangaEngine& engine, const std::vector<std::int32_t>& indices, std::int32_t dx,
                    std::int32_t dy, std::string caption);
  void PushLayerLink(const CMangaEngine& engine, std::string caption);
  /// A canvas rotation: 0 right, 1 left, 2 180 degrees, 3 mirror, 4 upside down.
  void PushCode(std::int32_t kind, std::int32_t code, std::string caption);
  void PushDocument(const CMangaEngine& engine, std::string caption);
  void PushDocumentOffset(const CMangaEngine& engine, std::int32_t first, std::int32_t last,
                          std::string caption);
  void PushValueText(std::int32_t oldDpi, std::int32_t newDpi, std::string caption);
  void PushBackColor(const CMangaEngine& engine, std::string caption);
  /// Before objects travel between vector layers `indexA` and `indexB`: both layers.
  void PushVectorCutPaste(const CMangaLayer& layerA, const CMangaLayer& layerB, std::int32_t indexA,
                          std::int32_t indexB, std::string caption);
  void PushVectorEdit(const CMangaVector& object, std::int32_t index, std::int32_t objectIndex,
                      std::string caption);
  /// After object `objectIndex` was added to layer `index`.
  void PushVectorAdd(std::int32_t index, std::int32_t objectIndex, std::string caption);
  void PushVectorDelete(const CMangaVector& object, std::int32_t index, std::int32_t objectIndex,
                        std::string caption);
  void PushVectorProp(const TMangaVectorProp& prop, std::int32_t index, std::int32_t objectIndex,
                      std::string caption);
  /// After an object moved in the list from `oldIndex` to `newIndex`.
  void PushVectorInsert(std::int32_t index, std::int32_t newIndex, std::int32_t oldIndex,
                        std::string caption);
  /// After the selected visible objects moved by (dx, dy), which undo takes back in whole pixels.
  void PushVectorMove(const CMangaLayer& layer, std::int32_t index, double dx, double dy,
                      std::string caption);
  /// Before the active material item of layer `index` is deleted: the whole item.
  void PushMaterialDelete(const CMangaLayer& layer, std::int32_t index, std::string caption);
  /// Before the active material item is moved, stretched or turned: its placement.
  void PushAnchorEdit(const CMangaLayer& layer, std::int32_t index, std::string caption);
  /// After a material item moved in the list from `oldIndex` to `newIndex`.
  void PushMaterialEdit(const CMangaLayer& layer, std::int32_t index, std::int32_t oldIndex,
                        std::int32_t newIndex, std::string caption);

 private:
  static std::int32_t Wrap(std::int32_t slot) { return ((slot % kSteps) + kSteps) % kSteps; }
  TUndoData* Undo(CMangaEngine& engine);
  TUndoData* Redo();
  void CaptureRedo(const TUndoData& undo, TUndoData& redo, CMangaEngine& engine);
  std::uint32_t Apply(const TUndoData& entry, bool isUndo, CMangaEngine& engine, IUndoView* view);

  TilePackMode mode_ = TilePackMode::Snappy;
  std::int64_t budget_ = kDefaultBudget;
  std::array<TUndoData, kSteps> undo_;
  std::array<TUndoData, kSteps> redo_;
  std::int32_t depth_ = 0;
  std::int32_t head_ = 0;
  std::int32_t redoOffset_ = 0;
  std::int32_t changeCount_ = 0;
  std::uint64_t editSerial_ = 0;
};

/// One push: begins the entry on construction and ends it on destruction, however the filling ends.
class CUndoEntryGuard {
 public:
  CUndoEntryGuard(CMangaUndo& undo, UndoKind kind, std::string caption)
      : undo_(undo), entry_(undo.BeginUndoEntry(static_cast<std::int32_t>(kind), std::move(caption))) {}
  ~CUndoEntryGuard() { undo_.EndUndoEntry(); }
  CUndoEntryGuard(const CUndoEntryGuard&) = delete;
  CUndoEntryGuard& operator=(const CUndoEntryGuard&) = delete;
  TUndoData& Entry() { return entry_; }

 private:
  CMangaUndo& undo_;
  TUndoData& entry_;
};

}  // namespace zenk
