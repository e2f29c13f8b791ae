#pragma once
// One entry of a document's layer list. One class serves every kind: 1-bit line art, 8-bit grey,
// 32-bit colour, vector, text and folder. A layer owns the planes of all three raster depths (only the
// plane of its kind holds tiles), their mipmap chains, its thumbnails and histograms, and twelve sets
// of folder and clip buffers that the compositors borrow, one set per worker slot.
//
// Pixel (x, y) of a plane shows document pixel (x + offsetX, y + offsetY). After FitPlane both offsets
// are non-positive multiples of 128 and the plane covers the whole document.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/base/progress.h"
#include "core/engine/layer_kind.h"
#include "core/engine/layer_overlay.h"
#include "core/engine/manga_layer_prop.h"
#include "core/raster/geom/rect.h"
#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/screen/halftone.h"
#include "core/raster/tile/mipmap.h"
#include "core/raster/tile/tile_plane.h"
#include "core/vector/manga_vector.h"
#include "core/vector/text/text_balloon.h"

namespace zenk {

class CMangaEngine;

class CMangaLayer {
 public:
  static constexpr int kWorkerSlots = 12;

  CMangaLayer();
  ~CMangaLayer();
  CMangaLayer(const CMangaLayer&) = delete;
  CMangaLayer& operator=(const CMangaLayer&) = delete;

  /// Copies everything but pixels and derived images: properties, kind, ids, stored size, thumbnails.
  void Copy(const CMangaLayer& source, CMangaEngine* engine);
  /// Copy, then the plane of the kind with its mipmap levels, then the histograms.
  void CopyWithPlanes(const CMangaLayer& source, CMangaEngine* engine);

  // Kind.
  std::int32_t GetType() const { return kind_; }
  LayerKind GetKind() const { return static_cast<LayerKind>(kind_); }
  void SetKind(std::int32_t kind) { kind_ = kind; }
  void SetKind(LayerKind kind) { kind_ = static_cast<std::int32_t>(kind); }
  bool Is1bpp() const { return kind_ == Kind(LayerKind::Bit1); }
  bool Is8bpp() const { return kind_ == Kind(LayerKind::Bit8); }
  bool Is32bpp() const { return kind_ == Kind(LayerKind::Bit32); }
  bool IsVector() const { return kind_ == Kind(LayerKind::Vector); }
  bool IsText() const { return kind_ == Kind(LayerKind::Text); }
  bool IsFolder() const { return kind_ == Kind(LayerKind::Folder); }
  bool IsRaster() const { return kind_ >= 0 && kind_ <= 2; }
  bool IsColorRaster() const { return Is32bpp() || IsText(); }
  /// A pass-through folder, or any layer that is neither clipping nor masking, starts a clip group.
  bool IsClipBase() const;

  CMangaEngine* GetEngine() const { return engine_; }
  void SetEngine(CMangaEngine* engine) { engine_ = engine; }

  // Properties: plain reads and writes, no refresh.
  TMangaLayerProp& GetProp() { return prop_; }
  const TMangaLayerProp& GetProp() const { return prop_; }
  void SetProp(const TMangaLayerProp& prop) { prop_ = prop; }
  std::int32_t GetBlendMode() const { return prop_.blendMode; }
  void SetBlendMode(std::int32_t mode) { prop_.blendMode = mode; }
  bool IsVisible() const { return prop_.visible != 0; }
  void SetVisible(bool visible) { prop_.visible = visible ? 1 : 0; }
  std::uint8_t GetAlpha() const { return prop_.alpha; }
  void SetAlpha(std::uint8_t alpha) { prop_.alpha = alpha; }
  std::uint32_t GetColor() const { return prop_.color; }
  void SetColor(std::uint32_t color) { prop_.color = color; }
  bool GetDraft() const { return prop_.draft != 0; }
  void SetDraft(bool draft) { prop_.draft = draft ? 1 : 0; }
  bool IsLocked() const { return prop_.locked != 0; }
  void SetLocked(bool locked) { prop_.locked = locked ? 1 : 0; }
  bool GetClipping() const { return prop_.clipping != 0; }
  void SetClipping(bool clipping) { prop_.clipping = clipping ? 1 : 0; }
  bool IsProtectAlpha() const { return prop_.protectAlpha != 0; }
  void SetProtectAlpha(bool protect) { prop_.protectAlpha = protect ? 1 : 0; }
  std::int32_t GetOffsetX() const { return prop_.offsetX; }
  std::int32_t GetOffsetY() const { return prop_.offsetY; }
  void SetOffset(std::int32_t x, std::int32_t y) {
    prop_.offsetX = x;
    prop_.offsetY = y;
  }
  /// The pending move of the move tool; while Shift was held at the last input event the smaller axis
  /// reads as 0, which keeps a Shift-drag on one axis.
  double GetMoveDx() const;
  double GetMoveDy() const;
  void SetMoveDelta(double dx, double dy) {
    prop_.moveDx = dx;
    prop_.moveDy = dy;
  }
  void AddMoveDelta(double dx, double dy) {
    prop_.moveDx += dx;
    prop_.moveDy += dy;
  }
  bool GetMasking() const { return prop_.masking != 0; }
  void SetMasking(bool masking) { prop_.masking = masking ? 1 : 0; }
  std::int32_t GetMaskingType() const { return prop_.maskingType; }
  void SetMaskingType(std::int32_t type) { prop_.maskingType = type; }
  std::int32_t GetEdgeEffect() const { return prop_.edgeEffect; }
  bool HasEdgeEffect() const { return prop_.edgeEffect == 1 || prop_.edgeEffect == 2; }
  void SetEdgeEffect(std::int32_t effect) { prop_.edgeEffect = effect; }
  /// 1..10, as the property dialog's bar and the document reader give it.
  std::int32_t GetEdgeWidth() const { return prop_.edgeWidth; }
  std::int32_t GetEdgeAlpha() const { return prop_.edgeAlpha; }
  void SetEdgeAlpha(std::int32_t alpha) { prop_.edgeAlpha = alpha; }
  std::int32_t GetHalftoneType() const { return prop_.halftoneType; }
  std::int32_t GetHalftoneLine() const { return prop_.halftoneLines; }
  /// An 8-bit layer's screen settings (ruling at least 5), built at the document's dpi; with `allocate`
  /// the screened plane is sized to the grey plane and emptied until the next screening.
  void SetHalftone(std::int32_t type, std::int32_t lines, bool allocate = false);
  void ReapplyHalftone();
  /// Screens the whole grey plane anew into the 1-bit plane.
  void RebuildHalftone();
  void UpdateHalftoneRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  CHalftoneData& GetHalftoneData() { return halftone_; }
  const CHalftoneData& GetHalftoneData() const { return halftone_; }
  std::int32_t GetVectorAA() const { return prop_.vectorAA; }
  void SetVectorAA(std::int32_t mode) { prop_.vectorAA = mode; }
  const std::u16string& GetName() const { return prop_.name; }
  void SetName(std::u16string name) { prop_.name = std::move(name); }

  std::int32_t GetId() const { return id_; }
  void SetId(std::int32_t id) { id_ = id; }
  std::int32_t GetGroup() const { return group_; }
  void SetGroup(std::int32_t group) { group_ = group; }
  std::int32_t GetParentId() const { return parentId_; }
  void SetParentId(std::int32_t id) { parentId_ = id; }
  bool IsFolderOpen() const { return folderOpen_ != 0; }
  void SetFolderOpen(bool open) { folderOpen_ = open ? 1 : 0; }
  std::int32_t GetTextOffsetX() const { return textOffsetX_; }
  std::int32_t GetTextOffsetY() const { return textOffsetY_; }
  void SetTextOffset(std::int32_t x, std::int32_t y) {
    textOffsetX_ = x;
    textOffsetY_ = y;
  }
  std::int32_t GetVectorCount() const { return vectorCount_; }
  void SetVectorCount(std::int32_t count) { vectorCount_ = count; }
  /// Hands out the next running number for a new object of a vector layer (0 for other kinds).
  std::int32_t NextVectorNumber();

  // Vector objects (kind 3) and the text block (kind 4). Other kinds keep both empty.
  CMangaVectors& GetVectors() { return vectors_; }
  const CMangaVectors& GetVectors() const { return vectors_; }
  /// The material items, composed in document pixels.
  CMangaLayerOverlay& GetOverlay() { return overlay_; }
  const CMangaLayerOverlay& GetOverlay() const { return overlay_; }
  CTextBalloon& GetTextBalloon() { return text_; }
  const CTextBalloon& GetTextBalloon() const { return text_; }
  /// With fewer than two selected objects the active index + 1, else the highest selected index + 1.
  std::int32_t GetVectorInsertIndex() const;
  /// A vector layer with at least one visible object.
  bool HasVisibleVector() const;
  /// An unlocked vector layer with a selected rectangle, ellipse, polygon or frame.
  bool HasSelectedPointObject() const;
  /// Selects exactly the listed objects.
  void SelectVectors(const std::vector<std::int32_t>& indices);
  /// Deletes each listed object of this layer (pointers that are not its objects are ignored).
  void RemoveVectors(const std::vector<const CMangaVector*>& objects);
  void DeleteSelectedVectors();
  /// True with the common kind of the selected objects (kind untouched when none is selected); false
  /// for mixed kinds or another layer kind.
  bool GetSelectedVectorKind(VectorKind& kind) const;
  /// The mean centre of the selected point objects, and their count (0 leaves both at 0).
  std::int32_t GetSelectedVectorCenter(double& x, double& y) const;
  /// Turns the selected objects about (cx, cy) and adds the angle to their own rotation.
  void RotateSelectedVectors(double angle, double cx, double cy);
  void ScaleVectors(double sx, double sy, bool onlySelected, bool keepOrigin);
  /// Every visible object into the image, scaled from the document to the image's size, anti-aliased.
  /// The image is not cleared first.
  void RenderVectors(CImage32& image) const;
  /// The layer into a 32-bit plane, scaled from the document to the plane's size, in bands of 256 rows.
  void RasterizeVectors(CImageTile32& target, const TProgressCallback& progress) const;
  /// Draws every visible object in list order with the layer's anti-aliasing mode. Objects keep drawing
  /// caches, so workers that compose different bands take turns on one layer.
  void DrawVectors(CImage32& target, TVectorDrawParam param) const;
  /// True when the visible objects put ink with alpha above 0 on document pixel (x, y).
  bool HasVectorInkAt(std::int32_t x, std::int32_t y) const;
  /// The index of the topmost visible object with ink on document pixel (x, y), -1 when none.
  std::int32_t TopVectorAt(std::int32_t x, std::int32_t y) const;
  /// Lays out the text block at the document's dpi and makes the result the whole 32-bit plane, then
  /// rebuilds its chain and thumbnails. Nothing for other kinds.
  void RenderTextBalloon(const CTextBalloon& text);
  /// Makes the rendered text the whole 32-bit plane and rebuilds what derives from it.
  void SetTextImage(const CTextBalloon& text, const CImage32& image);
  /// A vector layer drawn at the engine's navigator scale; its size is set by the engine.
  CImage32& GetVectorCacheImage() { return vectorCache_; }
  const CImage32& GetVectorCacheImage() const { return vectorCache_; }
  /// Redraws the cache of a vector layer and its 32-bit thumbnail from it. Nothing for other kinds.
  void RenderVectorCache();
  void ClearVectorCache() { vectorCache_.Fill(0); }
  /// A vector layer drawn at the view's zoom: the view fills and draws it, the layer only owns it.
  CImage32& GetViewImage() { return viewImage_; }
  const CImage32& GetViewImage() const { return viewImage_; }

  std::int32_t GetObjectListScroll() const { return objectListScroll_; }
  void SetObjectListScroll(std::int32_t scroll) { objectListScroll_ = scroll; }

  /// Change tracking: the watch timer recomputes histograms once a change is a second old.
  bool IsChanged() const { return changed_ != 0; }
  std::uint32_t GetChangeTime() const { return changeTime_; }
  void MarkChanged();

  // Planes and chains.
  CImageTile32& GetTile32() { return plane32_; }
  CImageTile8& GetTile8() { return plane8_; }
  CImageTile1& GetTile1() { return plane1_; }
  const CImageTile32& GetTile32() const { return plane32_; }
  const CImageTile8& GetTile8() const { return plane8_; }
  const CImageTile1& GetTile1() const { return plane1_; }
  CMangaMipmap32& GetMipmap32() { return mipmap32_; }
  CMangaMipmap8& GetMipmap8() { return mipmap8_; }
  CMangaMipmap1& GetMipmap() { return mipmap1_; }
  /// Level k of the chain the compositors draw: the effect plane's when the layer has an edge effect.
  const CImageTile32* GetMipLevel(int level) const {
    return prop_.edgeEffect != 0 ? effectMipmap_.GetLevel(level) : mipmap32_.GetLevel(level);
  }
  /// The same for a reader of the level's pixels under `part` (level pixels) only, which are made
  /// where they wait to be.
  const CImageTile32* GetMipLevelPart(int level, const NRECT& part) const {
    return prop_.edgeEffect != 0 ? effectMipmap_.GetLevelPart(level, part)
                                 : mipmap32_.GetLevelPart(level, part);
  }
  CImageTile8& GetEdgeMaskPlane() { return edgeMask_; }
  CImageTile8& GetEdgeScratchPlane() { return edgeScratch_; }
  CImageTile32& GetEdgeEffectPlane() { return effectPlane_; }
  const CImageTile32& GetEdgeEffectPlane() const { return effectPlane_; }
  CMangaMipmap32& GetEffectMipmap() { return effectMipmap_; }
  /// Rebuilds the watercolour edge over the whole layer, or over a rectangle of the plane.
  void UpdateEdgeEffect(const NRECT* rect);
  void ResizeEffectPlanes();
  CImage32& GetThumbnail32() { return thumbnail32_; }
  CImage8& GetThumbnail8() { return thumbnail8_; }
  const std::vector<std::uint32_t>& GetHistogram() const { return histogram_; }
  /// Channel histograms of a 32-bit layer: 0 red, 1 green, 2 blue.
  const std::vector<std::uint32_t>& GetHistogramRGB(int channel) const {
    return channel == 0 ? histogramR_ : channel == 1 ? histogramG_ : histogramB_;
  }

  /// Kind 0: size of the 1-bit plane; 1: 8-bit; 2 and 4: 32-bit; vector and folder: the stored size.
  std::int32_t GetWidth() const;
  std::int32_t GetHeight() const;
  bool IsOffsetTileAligned() const;

  /// Sizes every plane and chain to w x h (all tiles freed). Called when a layer is created or loaded.
  void Resize(std::int32_t w, std::int32_t h);
  void ResizePlanes(std::int32_t w, std::int32_t h);
  /// Gives the overlay's plane the document's size (recomposing) when it has another.
  void FitOverlayToDocument();
  /// Called after a transform replaced the plane's pixels: stores the size (a folder stores the
  /// document's), resizes the chain of the kind, the thumbnails, and refreshes everything.
  void SetSize(std::int32_t w, std::int32_t h);
  void SwapSize() { std::swap(width_, height_); }
  /// FitPlane(0, 0) and a refresh unless the plane already is the canvas at offset (0, 0).
  void FitToCanvas(std::int32_t w, std::int32_t h);

  /// The alpha-union blend family (ops 28..38), for drawing onto a target that may be transparent.
  std::int32_t GetBlendOp() const;
  /// The destination-alpha-kept family (ops 6..16), for clipping layers.
  std::int32_t GetBlendOpAlpha() const;

  bool HasMovableContent() const;

  // Per-slot buffers: a negative slot is slot 0, a slot of 12 or more has none.
  CImage32* GetFolderBuffer(int slot);
  CImage32* GetClipBuffer(int slot);
  /// The part of the slot's clip buffer that the group's base drew into in this pass.
  NRECT* GetClipRect(int slot);
  // A slot outside 0..11 is taken as slot 0.
  void SetFolderBufferDirty(bool dirty, int slot);
  bool IsFolderBufferDirty(int slot) const;
  void SetClipBufferDirty(bool dirty, int slot);

  /// Bytes held by pixels: planes, chains and per-slot buffers.
  std::int64_t GetMemorySize() const;
  /// For the layer panel: the tile bytes of the plane of the kind, in KiB.
  std::int64_t GetDataSizeKB() const;

  // Geometry.
  /// Moves the raster content by (dx, dy) and re-fits the plane around the document and the content.
  void FitPlane(std::int32_t dx, std::int32_t dy);
  /// True when the raster plane reaches over every document pixel (always for other kinds). A plane
  /// read from a file or set off by hand may not; edits that write anywhere on the page grow it first.
  bool CoversDocument() const;
  /// Scales the layer by (sx, sy): exact sizes the plane to the scaled size (the document's scale), else
  /// the plane keeps at least its size and holds the scaled content (the layer panel's resize).
  void Scale(double sx, double sy, bool exact, const TProgressCallback& progress);
  /// Cuts or extends the layer to the document rectangle (x, y, w, h) of the old canvas.
  void Crop(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  /// Gives the plane back the size and offset it had before a move by (-dx, -dy), keeping the content:
  /// undoing a move this way leaves every older step's plane coordinates valid.
  void RestorePlacement(std::int32_t offsetX, std::int32_t offsetY, std::int32_t w, std::int32_t h,
                        std::int32_t dx, std::int32_t dy);
  /// Turns the layer by `angle` radians about its plane's centre (bilinear with `interpolate`, except for
  /// exact quarter and half turns), then re-fits the plane.
  void Rotate(double angle, bool interpolate, const TProgressCallback& progress);
  /// Makes a 32-bit layer 1-bit (one opaque colour) or 8-bit (one colour, any alpha), or an 8-bit layer
  /// 1-bit (only 0 and 255), when nothing is lost; false and unchanged otherwise.
  bool ReduceBitDepth();
  /// The same reduction for a 32-bit layer whose pixels are read straight into its 8-bit plane: that
  /// plane holds the alphas and the 32-bit plane nothing; every visible pixel had the RGB `colour`
  /// (0 when none was visible), and `opaque` tells that every alpha is 0 or 255. The layer becomes
  /// what `ReduceBitDepth` makes of those pixels: 1-bit when opaque, else 8-bit, of that colour. The
  /// refresh of its derived images is left to the caller.
  void ReduceFromAlphas(std::uint32_t colour, bool opaque);
  /// The layer's content bounds drawn into the image (8- and 1-bit in black); false for an empty layer.
  bool RenderToImage(CImage32& image) const;

  // Derived data.
  void RefreshAll();
  /// `RefreshAll` in stages, for a reader that makes many layers' levels side by side as their pixels
  /// arrive: `BeginRefreshAll` returns the number of jobs; job i reads only the plane's tiles
  /// `RefreshJobTiles(i)` and may run on any thread once those are final; `EndRefreshAll` makes the rest.
  std::int32_t BeginRefreshAll();
  NRECT RefreshJobTiles(std::int32_t job) const;
  void RunRefreshJob(std::int32_t job);
  void EndRefreshAll();
  void RefreshRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  /// During a stroke: the mipmaps and the edge effect only, over the rectangle as it is.
  void RefreshRectFast(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  /// At the end of a stroke: the thumbnails over the rectangle as it is.
  void RefreshThumbnailRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    UpdateThumbnailRect(x, y, w, h);
  }
  void ClearDerived();
  /// Frees the derived planes (levels, edge-effect planes, vector cache, thumbnails) and makes them
  /// anew from the layer's plane: after a change of the layer's planes as a whole.
  void Rebuild();
  /// Recomputes the histograms of the plane of the kind and clears the changed flag.
  void UpdateHistogram();
  /// Sizes both thumbnails to the layer's aspect within the thumbnail size of the settings (36 by default).
  void ResizeThumbnail();
  void ClearThumbnail();
  /// The whole layer, or a rectangle of it, into its own thumbnails or into given images.
  void UpdateThumbnail();
  void UpdateThumbnailRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  void RenderThumbnail(CImage32& image32, CImage8& image8) const;
  void RenderThumbnailRect(CImage32& image32, CImage8& image8, std::int32_t x, std::int32_t y, std::int32_t w,
                           std::int32_t h) const;

 private:
  struct SlotBuffers {
    CImage32 folderBuffer;
    CImage32 clipBuffer;
    NRECT clipRect;
  };
  SlotBuffers* Slot(int slot);

  CMangaEngine* engine_ = nullptr;
  std::int32_t kind_ = 2;
  TMangaLayerProp prop_;
  std::int32_t id_ = 0;
  std::int32_t group_ = -1;
  std::int32_t parentId_ = -1;
  std::uint8_t folderOpen_ = 1;
  std::array<std::uint8_t, kWorkerSlots> folderBufferDirty_{};
  std::array<std::uint8_t, kWorkerSlots> clipBufferDirty_{};
  CImage32 thumbnail32_;
  CImage8 thumbnail8_;
  CImageTile32 plane32_;
  CImageTile8 plane8_;
  CImageTile1 plane1_;
  std::int32_t textOffsetX_ = 0;
  std::int32_t textOffsetY_ = 0;
  std::int32_t vectorCount_ = 0;
  CHalftoneData halftone_;
  std::int32_t width_ = 1;
  std::int32_t height_ = 1;
  std::vector<std::uint32_t> histogram_;
  std::vector<std::uint32_t> histogramR_;
  std::vector<std::uint32_t> histogramG_;
  std::vector<std::uint32_t> histogramB_;
  std::uint8_t changed_ = 0;
  std::uint32_t changeTime_ = 0;
  CMangaMipmap32 mipmap32_;
  CMangaMipmap8 mipmap8_;
  CMangaMipmap1 mipmap1_;
  CImageTile8 edgeMask_;
  CImageTile8 edgeScratch_;
  CImageTile32 effectPlane_;
  // The edge planes may hold tiles (the edge effect was drawn since they were last freed).
  bool edgePlanesHeld_ = false;
  CMangaMipmap32 effectMipmap_;
  // The twelve slot sets are made on first use: most layers are never a folder or a clip base.
  std::array<std::unique_ptr<SlotBuffers>, kWorkerSlots> slots_;
  std::int32_t objectListScroll_ = 0;
  // Declared after the planes so that objects, which may point into the document, go first.
  CMangaVectors vectors_;
  CTextBalloon text_;
  CMangaLayerOverlay overlay_;
  CImage32 vectorCache_;
  CImage32 viewImage_;
  mutable std::mutex vectorLock_;
};

/// The phase of a screen for a layer offset, so that dots stay aligned to the document when a plane
/// origin moves by whole tiles.
void GetHalftonePhase(const CHalftoneData& screen, std::int32_t offsetX, std::int32_t offsetY,
                      std::int32_t& px, std::int32_t& py);
/// Screens the tiles of the rectangle that hold grey pixels, on the fork-join helper; the others lose
/// their 1-bit tile.
void ScreenHalftoneRect(const CHalftoneData& screen, CImageTile1& bits, const CImageTile8& grey,
                        std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t offsetX,
                        std::int32_t offsetY);

}  // namespace zenk
