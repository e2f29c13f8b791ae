#pragma once
// One open document: the header of CMangaCore, the layer list (at most 1024, index 0 at the bottom)
// and the selection list (at most 16; a document always has one from Reset on).
//
// The layer list is a folder tree kept flat: a folder's members lie in one contiguous run directly
// below the folder's own entry and carry its id as parent id (-1 at top level). Every operation that
// changes the list or the canvas ends with SetActiveLayer, so the capture planes always hold the
// active layer's current pixels. Engine operations push no undo step; their callers do.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/engine/manga_align.h"
#include "core/engine/manga_animation.h"
#include "core/engine/manga_compositor.h"
#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_merged.h"
#include "core/engine/manga_overlay.h"
#include "core/engine/manga_select.h"
#include "core/raster/container/class_array.h"
#include "core/vector/vector_canvas.h"

namespace zenk {

using CMangaLayers = class_array<CMangaLayer, 1024>;
using CMangaSelects = class_array<CMangaSelect, 16>;

/// Canvas rotations and flips, as the canvas commands number them.
enum class CanvasTurn : std::int32_t { Right = 0, Left = 1, Mirror = 2, UpsideDown = 3, Half = 4 };

/// Vector objects see the document through CVectorCanvas: its size, dpi and the snap-guide mode.
class CMangaEngine : public CMangaCore, public CVectorCanvas {
 public:
  static constexpr std::int32_t kMaxLayers = 1024;

  CMangaEngine(CMangaAlign* align, CMangaSystem* system);
  ~CMangaEngine() override;

  std::int32_t GetCanvasWidth() const override { return GetWidth(); }
  std::int32_t GetCanvasHeight() const override { return GetHeight(); }
  double GetCanvasDpi() const override { return GetDpi(); }
  std::int32_t GetSnapMode() const override;

  /// The header, the size and as many empty layers and selections as the source has, bound here.
  void CopyStructure(const CMangaEngine& source);

  CMangaLayers& GetLayers() { return layers_; }
  const CMangaLayers& GetLayers() const { return layers_; }
  CMangaSelects& GetSelects() { return selects_; }
  const CMangaSelects& GetSelects() const { return selects_; }
  CMangaLayer* GetLayerAt(std::int32_t index) const { return layers_.GetItem(index); }
  /// Stores the layer in list slot `index` (0 .. count - 1) and hands back the one that was there, which
  /// the caller keeps; the active index is not changed.
  std::unique_ptr<CMangaLayer> ReplaceLayerAt(std::int32_t index, std::unique_ptr<CMangaLayer> layer) {
    return layers_.Replace(index, std::move(layer));
  }
  CMangaLayer* GetActiveLayer() const { return layers_.GetActive(); }
  std::int32_t GetActiveIndex() const { return layers_.GetActiveIndex(); }
  CMangaSelect* GetActiveSelect() const { return selects_.GetActive(); }
  CImage32& GetNaviImage() { return NaviImage(); }
  CImage32& GetNaviSource() { return NaviSource(); }
  double GetNaviScale() const { return naviScale_; }

  bool IsBusy() const { return busy_ != 0; }
  void SetBusy(bool busy) { busy_ = busy ? 1 : 0; }
  void SetLayerListScroll(std::int32_t scroll) { layerListScroll_ = scroll; }
  std::int32_t GetLayerListScroll() const { return layerListScroll_; }

  /// Appends a new empty selection bound here; null when 16 are held.
  CMangaSelect* AddSelection(std::int32_t* index);

  // Canvas-wide operations.
  /// Clamps the size to 1..32760 and sizes the document planes; layers are not touched.
  void Resize(std::int32_t w, std::int32_t h);
  /// Resize, no layers, one empty selection.
  void Reset(std::int32_t w, std::int32_t h);
  /// Reset and one empty layer of the kind (0 1-bit, 1 8-bit, 2 32-bit), active.
  bool NewCanvas(std::int32_t w, std::int32_t h, LayerKind kind);
  /// A new canvas of the image's size and depth, holding the image in its one layer.
  bool NewFromImage32(const CImage32& image);
  bool NewFromImage8(const CImage8& image);
  bool NewFromImage1(const CImage1& image);
  bool NewFromTile32(const CImageTile32& plane);
  bool NewFromTile8(const CImageTile8& plane);
  /// Where in the old canvas the new canvas's corner lies for an anchor 0..8 (top left .. bottom right).
  void GetAnchorOffset(std::int32_t w, std::int32_t h, std::int32_t anchor, std::int32_t& dx,
                       std::int32_t& dy) const;
  bool ChangeCanvasSizeAnchored(std::int32_t w, std::int32_t h, std::int32_t anchor,
                                const TProgressCallback& progress = {});
  /// The rectangle (x, y, w, h) of the old canvas becomes the new canvas.
  bool ChangeCanvasSize(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                        const TProgressCallback& progress = {});
  /// Scales the whole document to w x h (layers and selections).
  bool ResizeCanvas(std::int32_t w, std::int32_t h, const TProgressCallback& progress = {});
  bool RotateCanvas(CanvasTurn turn, const TProgressCallback& progress = {});
  std::int64_t GetMemorySize() const;

  // The active layer and its captures.
  /// Sets the modified flag and marks the active layer changed.
  void MarkModified();
  /// Clamps the index into the list, captures the layer and the selection, sizes the document planes.
  void SetActiveLayer(std::int32_t index);
  void SetActiveLayerById(std::int32_t id);
  void CaptureActiveLayer();
  void CaptureActiveRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  void CaptureSelection();
  void CaptureSelectionRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  void ResetDocumentPlanes();
  void ResizeVectorCache(std::int32_t displayWidth, std::int32_t displayHeight);

  // The folder tree.
  CMangaLayer* FindLayerById(std::int32_t id) const;
  std::int32_t FindLayerIndex(const CMangaLayer* layer) const;
  std::int32_t GetParentIndex(std::int32_t index) const;
  bool IsInFolder(std::int32_t index, std::int32_t folderId) const;
  /// Ascending indices of every layer at any depth in the folder at `index`.
  std::vector<std::int32_t> GetFolderMembers(std::int32_t index) const;
  /// False unless the layer is a folder with members; lowest member index and the folder's own index.
  bool GetFolderRange(std::int32_t index, std::int32_t& lowest, std::int32_t& highest) const;
  bool IsLayerShown(std::int32_t index) const;
  bool IsLayerLocked(std::int32_t index) const;
  bool IsLayerDraft(std::int32_t index) const;
  bool AreParentsOpen(std::int32_t index) const;
  void OpenParents(std::int32_t index);
  std::int32_t GetDepth(std::int32_t index, bool* isClipping) const;
  /// The index of the layer's top-level ancestor; the onion skin's frame.
  std::int32_t GetFrameIndex(std::int32_t index) const;
  /// True when the active layer is not a folder, or is a folder without members.
  bool IsActiveNotFolderWithMembers() const;
  /// True when the layer or one of its folders has link group `group`.
  bool HasGroupInChain(std::int32_t index, std::int32_t group) const;
  /// True when the layer or one of its folders has link group `group`.
  /// Bottom to top, every layer whose folders above are all open: the rows of the layer panel.
  void ListPanelRows(std::vector<CMangaLayer*>& layers, std::vector<std::int32_t>& indices) const;
  /// For an active folder with members: the union of its shown, unlocked raster members' painted bounds in
  /// document pixels; else the empty rectangle.
  NRECT GetFolderContentBounds() const;
  /// Whether the active layer's active material item can go one up (it is not the last) or one down (it
  /// is not the first).
  bool CanRaiseOverlayItem() const;
  bool CanLowerOverlayItem() const;
  /// Whether the active layer has something the move tool can move.
  bool HasMovableContent() const;
  bool HasNonClippingBelow(std::int32_t count) const;
  /// Highest id (at least 0) + 1; a new id that would not fit in 32 bits takes the lowest unused one.
  std::int32_t GetNextLayerId() const;
  std::int32_t GetMaxLayerId() const;

  // Clip groups.
  /// Neither clipping nor masking, and the next layer above with the same parent does not start a group.
  bool IsClipGroupBase(std::int32_t index) const;
  /// The index of the base whose clip group ends at `index`, or -1.
  std::int32_t GetClipBase(std::int32_t index) const;
  void MarkGroupBuffersDirty(int slot);
  /// The index of the nearest layer at or below `index`, with the same parent, that starts a clip group
  /// (whose clip buffer the layer draws into); -1 when there is none.
  std::int32_t GetClipBufferIndex(std::int32_t index) const;
  /// The clip buffer of worker slot `slot` that layer `index` draws into; null when no layer at or below
  /// it in its folder starts a clip group. The group's close blends the band-sized buffer whole.
  CImage32* GetClipBuffer(std::int32_t index, int slot);
  /// Walks up from the layer through pass-through folders, folding their visibility and opacity into
  /// `visible` and `alpha`; returns the first folder with its own blend mode, or null.
  CMangaLayer* FindBlendingFolder(std::int32_t index, bool& visible, std::int32_t& alpha) const;

  /// The document's saved snap guides.
  std::vector<CSnapData>& GetSnaps() { return snaps_; }
  const std::vector<CSnapData>& GetSnaps() const { return snaps_; }
  /// The helpers: onion skin, merged-image cache, compositor and page overlays.
  CMangaEngineAnimation& GetAnimation() { return animation_; }
  CMangaEngineMerged& GetMerged() { return merged_; }
  CMangaEngineRaster& GetRaster() { return raster_; }
  CMangaEngineOverlay& GetOverlay() { return overlay_; }
  const CMangaEngineAnimation& GetAnimation() const { return animation_; }
  const CMangaEngineOverlay& GetOverlay() const { return overlay_; }

  // Adding, copying and deleting layers.
  bool CanAddLayer() const { return layers_.GetCount() < kMaxLayers; }
  CMangaLayer* AddLayer32(std::int32_t* index, bool useFolder);
  CMangaLayer* AddLayer8(std::int32_t* index, bool useFolder);
  CMangaLayer* AddLayer1(std::int32_t* index, bool useFolder);
  CMangaLayer* AddFolder(std::int32_t* index, bool useFolder);
  /// A vector layer of the canvas size with no objects.
  CMangaLayer* AddVectorLayer(std::int32_t* index, bool useFolder);
  /// Inserts at index + 1 an exact copy of the source (ids, pixels and properties); null when full.
  CMangaLayer* InsertLayerCopy(std::int32_t index, const CMangaLayer& source);
  CMangaLayer* DuplicateLayer(std::int32_t* index);
  bool CanDuplicateLayer() const;
  /// Deletes the layer, or a folder with all its members.
  void DeleteLayer(std::int32_t index);
  bool CanDeleteLayer() const;
  /// Whether the active layer can merge onto the layer below it (kinds, parents, locks, blend modes).
  bool CanMergeDown() const;
  /// Draws layer `index` onto the layer below with its blend mode and opacity, then deletes it.
  void MergeDown(std::int32_t index);
  bool CanMergeFolder() const;
  /// Replaces the active folder and its members by one 32-bit layer of what it shows.
  void MergeFolder();
  /// Clears the cut mark of every object of every vector layer; returns the layer count.
  std::int32_t ClearVectorMarks();
  bool CanLink(std::int32_t index) const;
  /// Links or unlinks layer `index` with the active layer; groups of one are dissolved.
  void ToggleLink(std::int32_t index);

  // Kind conversions of a raster layer (a text layer also converts to 32-bit); the old depth's planes
  // are freed, so the caller pushes the layer's undo step first.
  void ConvertTo1bpp(CMangaLayer& layer, const TProgressCallback& progress = {});
  void ConvertTo8bpp(CMangaLayer& layer, bool colorAsDensity, const TProgressCallback& progress = {});
  void ConvertTo32bpp(CMangaLayer& layer, const TProgressCallback& progress = {});
  /// The active 32-bit layer's transparent parts of allocated tiles become opaque white.
  void FlattenTransparency(const TProgressCallback& progress = {});
  /// Bakes the active 8-bit layer's halftone screen into its values (0 or 255) and switches it off.
  void FixHalftone(const TProgressCallback& progress = {});
  /// The active 32-bit layer becomes line art of one colour (luminance to alpha).
  void ConvertToLineArt(std::uint32_t color, const TProgressCallback& progress = {});

  // The merged picture as tools read it.
  /// The per-pixel operator of a blend mode; "through" leaves the destination.
  static std::uint32_t BlendPixelByMode(std::int32_t mode, std::uint32_t destination, std::uint32_t source,
                                        std::uint8_t opacity);
  /// The opaque colour at (x, y) from a walk over the layers' pixels (no compositor).
  std::uint32_t GetMergedColorAt(std::int32_t x, std::int32_t y) const;
  void RenderMergedPreview(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t tw,
                           std::int32_t th, CImage32& target) const;
  /// The eyedropper's colour through the compositor.
  std::uint32_t PickMergedColor(std::int32_t x, std::int32_t y, bool forceBlack, bool skipDrafts);
  std::uint32_t GetMergedPixel(std::int32_t x, std::int32_t y);
  /// Row y of the merged picture from the row cache (64 rows composed at a time); null outside.
  const std::uint32_t* GetMergedRow(std::int32_t y, bool markSelection);
  /// Fills the row cache around row y at once: the missing 64-row bands nearest to it, up to `spread`
  /// bands away, one a worker. Nothing when row y is cached already.
  void PrepareMergedRows(std::int32_t y, std::int32_t spread, bool markSelection);
  /// Empties the row cache and the merged tile cache; the operations that read them call it at their end.
  void FreeRowBuffers();
  /// The layers with ink at (x, y), topmost first.
  bool PickLayersAt(std::int32_t x, std::int32_t y, bool skipDrafts, std::vector<std::int32_t>& out) const;
  /// For a clipping layer the nearest base below (found set), none below (-1, found clear); else -1, found.
  std::int32_t GetClipBaseIndex(std::int32_t index, bool& found) const;
  /// 32 when a shown layer needs colour, else 8.
  std::int32_t GetRequiredBpp() const;
  /// The objects whose own visible flag is set, in the vector layers whose own visible flag is set.
  std::int32_t CountVisibleVectors() const;

  /// Re-screens every 8-bit layer and re-renders every text object (after a dpi change).
  void RebuildHalftonesAndText();

 private:
  /// The folder a new layer goes into and whether it takes the active index (the top of an open active
  /// folder, or an empty list) instead of the place above the active layer; null at top level.
  const CMangaLayer* FindInsertFolder(bool useFolder, bool& atActive) const;
  CMangaLayer* AddLayerOfKind(std::int32_t* index, bool useFolder, LayerKind kind);
  void SetUpNewLayer(CMangaLayer& layer, LayerKind kind);
  /// Band `band` of the merged picture (64 rows) into the row cache, tinted where the active
  /// selection is with `markSelection`.
  void StoreMergedBand(CImage32& rows, std::int32_t band, bool markSelection);

  std::uint8_t busy_ = 0;
  std::int32_t layerListScroll_ = 0;
  CMangaLayers layers_;
  CMangaSelects selects_;
  double naviScale_ = 0.25;
  CMangaEngineAnimation animation_{this};
  CMangaEngineMerged merged_{this};
  CMangaEngineRaster raster_{this};
  CMangaEngineOverlay overlay_{this};
  std::vector<CSnapData> snaps_;
  std::vector<std::vector<std::uint32_t>> rowCache_;
};

}  // namespace zenk
