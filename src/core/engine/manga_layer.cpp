/*
 * Keeps a layer's pixels or objects in step with what is derived from them: reduced levels,
 * halftone, edge effect, vector cache, thumbnail and histogram. The layer's kind decides which
 * plane holds the content, so most methods switch on GetKind, while vector and folder layers fall
 * back to the stored width_ and height_. After content or size changes, a refresh rebuilds the
 * levels first, then the edge effect and thumbnail. A full refresh is split into begin, numbered
 * jobs and end, so that the jobs can be spread over workers. Vector drawing goes through
 * vectorLock_, and per-slot buffers give workers separate scratch images.
 */
#include "core/engine/manga_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/base/clock.h"
#include "core/base/parallel.h"
#include "core/engine/edge_effect.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/raster/draw/histogram.h"
#include "core/raster/tile/tile_blit.h"

namespace zenk {
namespace {

// Blend mode -> operation code, as (destination-alpha-kept, alpha-union). Any other mode draws normal.
struct TBlendOps {
  std::int32_t alphaKept;
  std::int32_t alphaUnion;
};
// Indexed directly by the blend mode's number, so the row order must follow that numbering. Mode
// 2, for example, gives {8, 29}: GetBlendOpAlpha returns 8 and GetBlendOp returns 29.
constexpr TBlendOps kBlendOps[] = {
    {6, 28},   // through
    {6, 28},   // normal
    {8, 29},   // mul
    {7, 30},   // add
    {11, 33},  // inverse
    {9, 31},   // overlay
    {10, 32},  // screen
    {12, 34},  // light
    {13, 35},  // dark
    {14, 36},  // diff
    {15, 37},  // dodge
    {16, 38},  // burn
};

// Modes outside the table, such as -1 or 12, take row 1. A bad value in the layer's properties
// therefore still draws, and the index never leaves the table.
const TBlendOps& BlendOpsOf(std::int32_t mode) {
  constexpr std::int32_t kCount = static_cast<std::int32_t>(std::size(kBlendOps));
  return mode >= 0 && mode < kCount ? kBlendOps[mode] : kBlendOps[1];
}

// The target becomes a copy of every object, with the same selection and active object.
void CopyVectors(const CMangaVectors& source, CMangaVectors& target, const CVectorCanvas* canvas) {
  target.Clear();
  for (int i = 0; i < source.GetCount(); ++i) {
    CMangaVector* object = target.Insert(i);
    // A failed insert ends the copy early and leaves the target shorter than the source. This is
    // why the code below counts over the target and clamps the active index to its last object.
    if (object == nullptr) break;
    object->CopyFrom(*source.GetItem(i), canvas);
  }
  if (target.GetCount() == 0) return;
  target.SetActive(std::min(source.GetActiveIndex(), target.GetCount() - 1));
  for (int i = 0; i < target.GetCount(); ++i) {
    if (source.IsSelected(i)) target.SetSelected(i, true);
  }
}

// Out-of-range slots share flag 0 here, whereas Slot returns null for a slot that is too high. The
// dirty flags can thus be read and written for a slot that has no buffers.
int SlotIndex(int slot) {
  return slot < 0 || slot >= CMangaLayer::kWorkerSlots ? 0 : slot;
}

}  // namespace

CMangaLayer::CMangaLayer()
    : histogram_(256, 0u), histogramR_(256, 0u), histogramG_(256, 0u), histogramB_(256, 0u) {
  plane32_.Resize(1, 1);
  plane8_.Resize(1, 1);
  plane1_.Resize(1, 1);
  // The mipmaps keep pointers to planes that are members of this object, so those pointers hold
  // only while the layer stays at the same address. Copying goes through Copy and CopyWithPlanes,
  // which leave these links alone.
  mipmap32_.SetSource(&plane32_);
  mipmap8_.SetSource(&plane8_);
  mipmap1_.SetSource(&plane1_);
  effectMipmap_.SetSource(&effectPlane_);
  // The half-size level is made when a view or preview first reads it: a page seen whole or at full
  // size never holds it.
  mipmap32_.SetFirstLevelOnDemand(true);
  mipmap8_.SetFirstLevelOnDemand(true);
  mipmap1_.SetFirstLevelOnDemand(true);
}

CMangaLayer::~CMangaLayer() = default;

// Takes over properties, objects, text and thumbnails but no raster plane; CopyWithPlanes adds
// those. The properties and kind must be assigned first, because the Is... tests below depend on
// what this layer has become, not on what it was.
void CMangaLayer::Copy(const CMangaLayer& source, CMangaEngine* engine) {
  engine_ = engine;
  prop_ = source.prop_;
  kind_ = source.kind_;
  id_ = source.id_;
  group_ = source.group_;
  parentId_ = source.parentId_;
  folderOpen_ = source.folderOpen_;
  objectListScroll_ = source.objectListScroll_;
  width_ = source.width_;
  height_ = source.height_;
  if (Is8bpp()) SetHalftone(source.prop_.halftoneType, source.prop_.halftoneLines, true);
  if (IsVector()) CopyVectors(source.vectors_, vectors_, engine);
  if (IsText()) {
    text_.CopyFrom(source.text_);
    SetTextOffset(source.textOffsetX_, source.textOffsetY_);
  }
  thumbnail32_.CopyFrom(source.thumbnail32_);
  thumbnail8_.CopyFrom(source.thumbnail8_);
}

void CMangaLayer::CopyWithPlanes(const CMangaLayer& source, CMangaEngine* engine) {
  Copy(source, engine);
  switch (GetKind()) {
    case LayerKind::Bit32:
    case LayerKind::Text:
      // The plane and its level chain get the source's size before any content arrives. The levels
      // are then copied rather than rebuilt, which saves a full refresh.
      Resize(source.plane32_.GetWidth(), source.plane32_.GetHeight());
      plane32_.CopyFrom(source.plane32_);
      mipmap32_.CopyLevelsFrom(source.mipmap32_);
      // The edge planes are not copied. They are made again from the plane just filled, so this
      // has to follow the plane copy.
      if (prop_.edgeEffect > 0) UpdateEdgeEffect(nullptr);
      break;
    case LayerKind::Bit8:
      Resize(source.plane8_.GetWidth(), source.plane8_.GetHeight());
      plane8_.CopyFrom(source.plane8_);
      mipmap8_.CopyLevelsFrom(source.mipmap8_);
      ReapplyHalftone();
      RebuildHalftone();
      break;
    case LayerKind::Bit1:
      Resize(source.plane1_.GetWidth(), source.plane1_.GetHeight());
      plane1_.CopyFrom(source.plane1_);
      mipmap1_.CopyLevelsFrom(source.mipmap1_);
      break;
    default:
      break;
  }
  // Copy restored the stored size; Resize above set it to the plane's, which is what it must be.
  width_ = source.width_;
  height_ = source.height_;
  if (source.overlay_.HasItems()) overlay_.CopyFrom(source.overlay_);
  FitOverlayToDocument();
  UpdateHistogram();
}

// A folder in through mode counts as a base even when its clipping or masking is set. Any other
// layer is a base only when both are 0.
bool CMangaLayer::IsClipBase() const {
  if (IsFolder() && prop_.blendMode == static_cast<std::int32_t>(BlendMode::Through)) return true;
  return prop_.clipping == 0 && prop_.masking == 0;
}

// With shift held, the drag is locked to its longer axis: a move of (30, -12) reads as dx 30 and
// dy 0. The stored move is unchanged, so letting go of shift brings the other axis back. When both
// distances are equal, neither is dropped.
double CMangaLayer::GetMoveDx() const {
  if (engine_ != nullptr && engine_->IsShiftDown() && std::fabs(prop_.moveDy) > std::fabs(prop_.moveDx)) {
    return 0.0;
  }
  return prop_.moveDx;
}

double CMangaLayer::GetMoveDy() const {
  if (engine_ != nullptr && engine_->IsShiftDown() && std::fabs(prop_.moveDx) > std::fabs(prop_.moveDy)) {
    return 0.0;
  }
  return prop_.moveDy;
}

// UpdateHistogram clears the flag again but leaves the time as it was.
void CMangaLayer::MarkChanged() {
  changed_ = 1;
  changeTime_ = GetTimeMs();
}

std::int32_t CMangaLayer::GetWidth() const {
  switch (GetKind()) {
    case LayerKind::Bit1:
      return plane1_.GetWidth();
    case LayerKind::Bit8:
      return plane8_.GetWidth();
    case LayerKind::Bit32:
    case LayerKind::Text:
      return plane32_.GetWidth();
    default:
      return width_;
  }
}

std::int32_t CMangaLayer::GetHeight() const {
  switch (GetKind()) {
    case LayerKind::Bit1:
      return plane1_.GetHeight();
    case LayerKind::Bit8:
      return plane8_.GetHeight();
    case LayerKind::Bit32:
    case LayerKind::Text:
      return plane32_.GetHeight();
    default:
      return height_;
  }
}

bool CMangaLayer::IsOffsetTileAligned() const {
  // Offsets must be whole multiples of 128 on both axes: (-256, 128) passes and (64, 0) does not.
  return std::abs(prop_.offsetX) % 128 == 0 && std::abs(prop_.offsetY) % 128 == 0;
}

void CMangaLayer::Resize(std::int32_t w, std::int32_t h) {
  ResizePlanes(w, h);
  // Items lie in document pixels, so their plane is the document's size whatever the layer's is.
  if (engine_ != nullptr) {
    overlay_.Resize(engine_->GetWidth(), engine_->GetHeight());
  } else {
    overlay_.Resize(w, h);
  }
}

// Does nothing when the overlay already has the document's size, which avoids composing its items
// again. After a resize the items must be composed anew, as the plane has to show them at its new
// size.
void CMangaLayer::FitOverlayToDocument() {
  if (engine_ == nullptr) return;
  const CImageTile32& plane = overlay_.GetImage();
  if (plane.GetWidth() == engine_->GetWidth() && plane.GetHeight() == engine_->GetHeight()) return;
  overlay_.Resize(engine_->GetWidth(), engine_->GetHeight());
  overlay_.Compose();
}

// All three planes take the size, whatever the layer's kind. The stored size is set first because
// ResizeEffectPlanes reads it, and the levels are resized after the planes they are built from.
void CMangaLayer::ResizePlanes(std::int32_t w, std::int32_t h) {
  width_ = w;
  height_ = h;
  plane32_.Resize(w, h);
  plane8_.Resize(w, h);
  plane1_.Resize(w, h);
  mipmap32_.ResizeLevels();
  mipmap8_.ResizeLevels();
  mipmap1_.ResizeLevels();
  ResizeEffectPlanes();
}

void CMangaLayer::ResizeEffectPlanes() {
  edgeMask_.Resize(width_, height_);
  edgeScratch_.Resize(width_, height_);
  effectPlane_.Resize(width_, height_);
  effectMipmap_.ResizeLevels();
}

// Records a size and brings the derived data into line with it; the three content planes are not
// resized here. A folder ignores the arguments when it has an engine and takes the document's
// size.
void CMangaLayer::SetSize(std::int32_t w, std::int32_t h) {
  width_ = w;
  height_ = h;
  if (IsFolder() && engine_ != nullptr) {
    width_ = engine_->GetWidth();
    height_ = engine_->GetHeight();
  }
  ResizeEffectPlanes();
  switch (GetKind()) {
    case LayerKind::Bit32:
    case LayerKind::Text:
      mipmap32_.ResizeLevels();
      break;
    case LayerKind::Bit8:
      mipmap8_.ResizeLevels();
      ReapplyHalftone();
      break;
    case LayerKind::Bit1:
      mipmap1_.ResizeLevels();
      break;
    default:
      break;
  }
  ResizeThumbnail();
  RefreshAll();
}

void CMangaLayer::FitToCanvas(std::int32_t w, std::int32_t h) {
  // A plane that already sits at the origin with the wanted size is left alone, which also spares
  // the full refresh.
  if (prop_.offsetX == 0 && prop_.offsetY == 0 && GetWidth() == w && GetHeight() == h) return;
  FitPlane(0, 0);
  RefreshAll();
}

std::int32_t CMangaLayer::GetBlendOp() const {
  return BlendOpsOf(prop_.blendMode).alphaUnion;
}

std::int32_t CMangaLayer::GetBlendOpAlpha() const {
  return BlendOpsOf(prop_.blendMode).alphaKept;
}

// Raster layers answer by their tile count, without looking at pixels. Text and folders can be
// moved whenever they are not locked. A vector layer needs at least one object that is selected,
// visible and passes IsNotComicGuide.
bool CMangaLayer::HasMovableContent() const {
  if (IsLocked()) return false;
  switch (GetKind()) {
    case LayerKind::Bit1:
      return plane1_.CountTiles() > 0;
    case LayerKind::Bit8:
      return plane8_.CountTiles() > 0;
    case LayerKind::Bit32:
      return plane32_.CountTiles() > 0;
    case LayerKind::Text:
    case LayerKind::Folder:
      return true;
    case LayerKind::Vector:
      for (int i = 0; i < vectors_.GetCount(); ++i) {
        const CMangaVector& object = *vectors_.GetItem(i);
        if (vectors_.IsSelected(i) && object.GetProp().visible && object.IsNotComicGuide()) return true;
      }
      return false;
    default:
      return false;
  }
}

// Counts up before returning, and removing objects through this class does not lower the count. A
// number is therefore not handed out again after a deletion.
std::int32_t CMangaLayer::NextVectorNumber() {
  if (!IsVector()) return 0;
  return ++vectorCount_;
}

// New objects go just above the active one, or above the topmost selected one when several are
// selected. With objects 1 and 4 selected the result is 5, whichever of them is active.
std::int32_t CMangaLayer::GetVectorInsertIndex() const {
  if (vectors_.CountSelected() < 2) return vectors_.GetActiveIndex() + 1;
  std::int32_t highest = 0;
  for (int i = 0; i < vectors_.GetCount(); ++i) {
    if (vectors_.IsSelected(i)) highest = i;
  }
  return highest + 1;
}

bool CMangaLayer::HasVisibleVector() const {
  if (!IsVector()) return false;
  for (int i = 0; i < vectors_.GetCount(); ++i) {
    if (vectors_.GetItem(i)->GetProp().visible) return true;
  }
  return false;
}

bool CMangaLayer::HasSelectedPointObject() const {
  if (!IsVector() || IsLocked()) return false;
  for (int i = 0; i < vectors_.GetCount(); ++i) {
    if (vectors_.IsSelected(i) && vectors_.GetItem(i)->GetProp().IsPointKind2()) return true;
  }
  return false;
}

void CMangaLayer::SelectVectors(const std::vector<std::int32_t>& indices) {
  if (!IsVector()) return;
  vectors_.ClearSelection();
  for (const std::int32_t i : indices) {
    // Indices outside the list are skipped, so a stale list from the caller selects only what
    // still exists. The active object is settled last, once the new selection is complete.
    if (i >= 0 && i < vectors_.GetCount()) vectors_.SetSelected(i, true);
  }
  vectors_.FixActive();
}

// Objects are found by address because each deletion shifts the indices after it. The pointers are
// only compared, never followed, so one that is listed twice or is no longer in the layer simply
// matches nothing.
void CMangaLayer::RemoveVectors(const std::vector<const CMangaVector*>& objects) {
  if (!IsVector()) return;
  for (const CMangaVector* object : objects) {
    for (int i = 0; i < vectors_.GetCount(); ++i) {
      if (vectors_.GetItem(i) == object) {
        vectors_.Delete(i);
        break;
      }
    }
  }
}

void CMangaLayer::DeleteSelectedVectors() {
  // The selection is gathered before anything is deleted. Deleting inside this loop would move the
  // next object into the current index, and the loop would then step over it.
  std::vector<const CMangaVector*> selected;
  for (int i = 0; i < vectors_.GetCount(); ++i) {
    if (vectors_.IsSelected(i)) selected.push_back(vectors_.GetItem(i));
  }
  RemoveVectors(selected);
}

// Returns false only for a non-vector layer or a mixed selection, and then leaves kind untouched.
// With nothing selected it returns true and kind keeps the caller's value, so a true result alone
// does not prove that something is selected.
bool CMangaLayer::GetSelectedVectorKind(VectorKind& kind) const {
  if (!IsVector()) return false;
  bool any = false;
  VectorKind common = kind;
  for (int i = 0; i < vectors_.GetCount(); ++i) {
    if (!vectors_.IsSelected(i)) continue;
    const VectorKind k = vectors_.GetItem(i)->GetKind();
    if (any && k != common) return false;
    common = k;
    any = true;
  }
  kind = common;
  return true;
}

// Gives the plain average of the objects' centres: (10, 20) and (30, 40) give (20, 30). Selected
// objects that fail IsPointKind2 are left out of both the sum and the count. A result of 0 means
// that x and y are just zero, not a real centre.
std::int32_t CMangaLayer::GetSelectedVectorCenter(double& x, double& y) const {
  x = 0;
  y = 0;
  if (!IsVector()) return 0;
  std::int32_t count = 0;
  double sx = 0;
  double sy = 0;
  for (int i = 0; i < vectors_.GetCount(); ++i) {
    const CMangaVector& object = *vectors_.GetItem(i);
    if (!vectors_.IsSelected(i) || !object.GetProp().IsPointKind2()) continue;
    const CVector2d c = object.GetCenter();
    sx += c.x;
    sy += c.y;
    ++count;
  }
  if (count > 0) {
    x = sx / count;
    y = sy / count;
  }
  return count;
}

void CMangaLayer::RotateSelectedVectors(double angle, double cx, double cy) {
  if (!IsVector()) return;
  for (int i = 0; i < vectors_.GetCount(); ++i) {
    if (!vectors_.IsSelected(i)) continue;
    CMangaVector& object = *vectors_.GetItem(i);
    object.RotatePoints(angle, cx, cy);
    // The points are turned at once, while the angle is also added to a running total: turns of
    // 0.1 and 0.2 leave 0.3 pending. Unlike ScaleVectors, this does not refresh the layer, so
    // redrawing is up to the caller.
    object.SetPendingRotation(object.GetPendingRotation() + angle);
  }
}

void CMangaLayer::ScaleVectors(double sx, double sy, bool onlySelected, bool keepOrigin) {
  if (!IsVector()) return;
  for (int i = 0; i < vectors_.GetCount(); ++i) {
    if (!onlySelected || vectors_.IsSelected(i)) vectors_.GetItem(i)->Scale(sx, sy, keepOrigin);
  }
  RefreshAll();
}

// Fits the whole document into the image: a 4000-pixel-wide document drawn into 1000 pixels gets
// scaleX 0.25. The image is not cleared here, so a caller that wants only the objects must clear
// it first, as RenderVectorCache does.
void CMangaLayer::RenderVectors(CImage32& image) const {
  if (!IsVector() || engine_ == nullptr || engine_->GetWidth() <= 0 || engine_->GetHeight() <= 0) return;
  TVectorDrawParam param;
  InitVectorDrawParam(param);
  param.scaleX = static_cast<double>(image.GetWidth()) / engine_->GetWidth();
  param.scaleY = static_cast<double>(image.GetHeight()) / engine_->GetHeight();
  param.final = true;
  DrawVectors(image, param);
}

// Draws in strips of 256 rows, so only one strip is held as a flat image, not the whole page. A
// height of 600 gives 600 / 256 = 2 and so strips 0, 1 and 2, starting at rows 0, 256 and 512.
void CMangaLayer::RasterizeVectors(CImageTile32& target, const TProgressCallback& progress) const {
  if (!IsVector() || engine_ == nullptr || engine_->GetWidth() <= 0 || engine_->GetHeight() <= 0) return;
  constexpr std::int32_t kBand = 256;
  const std::int32_t W = engine_->GetWidth();
  const std::int32_t H = engine_->GetHeight();
  const double sx = static_cast<double>(target.GetWidth()) / W;
  const double sy = static_cast<double>(target.GetHeight()) / H;
  CImage32 band;
  band.Resize(W, kBand);
  TBltOp32 orOp;
  orOp.op = 2;
  for (std::int32_t b = 0; b <= H / kBand; ++b) {
    band.Fill(0);
    TVectorDrawParam param;
    InitVectorDrawParam(param);
    // Shifts the drawing up so that the strip's first row lands on row 0 of the buffer. Strip 2
    // uses -512.
    param.originY = -static_cast<double>(kBand) * b;
    param.scaleX = sx;
    param.scaleY = sy;
    param.final = true;
    DrawVectors(band, param);
    BltImage32Rect(orOp, target, 0, kBand * b, band, 0, 0, band.GetWidth(), band.GetHeight());
    ReportProgressCount(progress, b, H / kBand);
  }
  // Strips are put down at full width whether or not they hold ink, so tiles left empty are given
  // back at the end.
  target.FreeEmptyTiles();
}

// The parameters come by value, so setting the layer's own antialiasing does not reach the caller.
// The lock is held for the whole pass and is not recursive: code that already holds vectorLock_
// must not call this.
void CMangaLayer::DrawVectors(CImage32& target, TVectorDrawParam param) const {
  if (!IsVector()) return;
  param.antialiasMode = prop_.vectorAA;
  const std::lock_guard<std::mutex> lock(vectorLock_);
  for (int i = 0; i < vectors_.GetCount(); ++i) {
    CMangaVector& object = *vectors_.GetItem(i);
    if (object.GetProp().visible) object.Render(target, param);
  }
}

bool CMangaLayer::HasVectorInkAt(std::int32_t x, std::int32_t y) const {
  if (!IsVector() || engine_ == nullptr) return false;
  const std::int32_t W = engine_->GetWidth();
  if (x < 0 || x >= W || y < 0 || y >= engine_->GetHeight()) return false;
  // The objects' row y alone, as the canvas shows them.
  CImage32 row;
  if (!row.Resize(W, 1)) return false;
  row.Fill(0);
  TVectorDrawParam param;
  InitVectorDrawParam(param);
  param.originY = -static_cast<double>(y);
  DrawVectors(row, param);
  // The top byte of the pixel is its alpha, so even the faintest antialiased edge counts as ink.
  return (row.GetPixel(x, 0) >> 24) != 0;
}

std::int32_t CMangaLayer::TopVectorAt(std::int32_t x, std::int32_t y) const {
  if (!IsVector() || engine_ == nullptr) return -1;
  const std::int32_t W = engine_->GetWidth();
  if (x < 0 || x >= W || y < 0 || y >= engine_->GetHeight()) return -1;
  CImage32 row;
  if (!row.Resize(W, 1)) return -1;
  TVectorDrawParam param;
  InitVectorDrawParam(param);
  param.originY = -static_cast<double>(y);
  param.antialiasMode = prop_.vectorAA;
  // The lock is taken here and the objects are rendered directly. Going through DrawVectors would
  // lock the same mutex twice on one thread.
  const std::lock_guard<std::mutex> lock(vectorLock_);
  // Each object alone from the top, so that the one in front wins where they overlap.
  for (int i = vectors_.GetCount() - 1; i >= 0; --i) {
    CMangaVector& object = *vectors_.GetItem(i);
    if (!object.GetProp().visible) continue;
    // The row is cleared before each object, otherwise ink from an object in front could be
    // credited to one behind it.
    row.Fill(0);
    object.Render(row, param);
    if ((row.GetPixel(x, 0) >> 24) != 0) return i;
  }
  return -1;
}

void CMangaLayer::RenderVectorCache() {
  if (!IsVector()) return;
  vectorCache_.Fill(0);
  RenderVectors(vectorCache_);
  UpdateThumbnail();
}

void CMangaLayer::RenderTextBalloon(const CTextBalloon& text) {
  if (!IsText()) return;
  const double dpi = engine_ != nullptr ? engine_->GetCanvasDpi() : 600.0;
  CImage32 image;
  text.RenderImage32(image, dpi);
  SetTextImage(text, image);
}

void CMangaLayer::SetTextImage(const CTextBalloon& /*text*/, const CImage32& image) {
  // The block itself is the caller's to keep; the layer takes the picture, its size and derived data.
  width_ = image.GetWidth();
  height_ = image.GetHeight();
  plane32_.AssignImage(image);
  mipmap32_.SetSource(&plane32_);
  mipmap32_.ResizeLevels();
  ResizeEffectPlanes();
  ResizeThumbnail();
  RefreshAll();
}

// Buffers are made on first use, so slots that no one asks for cost nothing. A negative slot means
// slot 0, and a slot at or above kWorkerSlots gives null, which the getters pass on. Creation
// takes no lock, so two threads must not make the first request for the same slot together.
CMangaLayer::SlotBuffers* CMangaLayer::Slot(int slot) {
  if (slot < 0) slot = 0;
  if (slot >= kWorkerSlots) return nullptr;
  if (!slots_[slot]) slots_[slot] = std::make_unique<SlotBuffers>();
  return slots_[slot].get();
}

CImage32* CMangaLayer::GetFolderBuffer(int slot) {
  SlotBuffers* buffers = Slot(slot);
  return buffers != nullptr ? &buffers->folderBuffer : nullptr;
}

CImage32* CMangaLayer::GetClipBuffer(int slot) {
  SlotBuffers* buffers = Slot(slot);
  return buffers != nullptr ? &buffers->clipBuffer : nullptr;
}

NRECT* CMangaLayer::GetClipRect(int slot) {
  SlotBuffers* buffers = Slot(slot);
  return buffers != nullptr ? &buffers->clipRect : nullptr;
}

void CMangaLayer::SetFolderBufferDirty(bool dirty, int slot) {
  folderBufferDirty_[SlotIndex(slot)] = dirty;
}

bool CMangaLayer::IsFolderBufferDirty(int slot) const {
  return folderBufferDirty_[SlotIndex(slot)] != 0;
}

void CMangaLayer::SetClipBufferDirty(bool dirty, int slot) {
  clipBufferDirty_[SlotIndex(slot)] = dirty;
}

std::int64_t CMangaLayer::GetMemorySize() const {
  std::int64_t bytes = plane32_.GetTileBytes() + plane8_.GetTileBytes() + plane1_.GetTileBytes();
  bytes += mipmap32_.GetLevelBytes() + mipmap8_.GetLevelBytes() + mipmap1_.GetLevelBytes();
  bytes += edgeMask_.GetTileBytes() + edgeScratch_.GetTileBytes() + effectPlane_.GetTileBytes() +
           effectMipmap_.GetLevelBytes();
  // Flat images count 4 bytes per pixel. The width is widened to 64 bits before multiplying, so
  // the product of a large image does not overflow.
  bytes += static_cast<std::int64_t>(viewImage_.GetWidth()) * 4 * viewImage_.GetHeight();
  for (int i = 0; i < vectors_.GetCount(); ++i) {
    const CMangaVector& object = *vectors_.GetItem(i);
    bytes += object.GetTile32().GetTileBytes() + object.GetTile8().GetTileBytes() +
             object.GetTile1().GetTileBytes();
    bytes += object.GetMipmap32().GetLevelBytes() + object.GetMipmap8().GetLevelBytes() +
             object.GetMipmap1().GetLevelBytes();
  }
  if (overlay_.HasItems()) bytes += overlay_.GetMemorySize();
  for (const auto& slot : slots_) {
    if (!slot) continue;
    bytes += static_cast<std::int64_t>(slot->folderBuffer.GetWidth()) * 4 * slot->folderBuffer.GetHeight();
    bytes += static_cast<std::int64_t>(slot->clipBuffer.GetWidth()) * 4 * slot->clipBuffer.GetHeight();
  }
  return bytes;
}

// Counts only the content plane and overlay items, not derived data. Each part is rounded down
// separately, so 1500 bytes of tiles and 1500 of items give 1 + 1 = 2. Vector, text and folder
// layers report their items alone.
std::int64_t CMangaLayer::GetDataSizeKB() const {
  const std::int64_t items = overlay_.HasItems() ? overlay_.GetMemorySize() / 1024 : 0;
  switch (GetKind()) {
    case LayerKind::Bit32:
      return plane32_.GetTileBytes() / 1024 + items;
    case LayerKind::Bit8:
      return plane8_.GetTileBytes() / 1024 + items;
    case LayerKind::Bit1:
      return plane1_.GetTileBytes() / 1024 + items;
    default:
      return items;
  }
}

// Every job must be finished before EndRefreshAll, which closes the level build and then derives
// the rest. Code that runs the jobs itself has to keep the same order and use the job count from
// BeginRefreshAll.
void CMangaLayer::RefreshAll() {
  const std::int32_t jobs = BeginRefreshAll();
  RunWorkers(jobs, [&](int job) { RunRefreshJob(job); });
  EndRefreshAll();
}

// The colour chain is built level by level (`BuildLevels`), the grey and line-art chains by quadrants
// (`BuildAll`).
std::int32_t CMangaLayer::BeginRefreshAll() {
  RenderVectorCache();
  switch (GetKind()) {
    case LayerKind::Bit32:
    case LayerKind::Text:
      return mipmap32_.BeginFullBuild(false);
    case LayerKind::Bit8:
      return mipmap8_.BeginFullBuild(true);
    case LayerKind::Bit1:
      return mipmap1_.BeginFullBuild(true);
    default:
      // Vector and folder layers have no level chain to build. With 0 jobs, RunRefreshJob has
      // nothing to do and the work falls to the vector cache and EndRefreshAll.
      return 0;
  }
}

NRECT CMangaLayer::RefreshJobTiles(std::int32_t job) const {
  switch (GetKind()) {
    case LayerKind::Bit8:
      return mipmap8_.FullBuildJobTiles(job);
    case LayerKind::Bit1:
      return mipmap1_.FullBuildJobTiles(job);
    default:
      return mipmap32_.FullBuildJobTiles(job);
  }
}

void CMangaLayer::RunRefreshJob(std::int32_t job) {
  switch (GetKind()) {
    case LayerKind::Bit32:
    case LayerKind::Text:
      mipmap32_.RunFullBuildJob(job);
      break;
    case LayerKind::Bit8:
      mipmap8_.RunFullBuildJob(job);
      break;
    case LayerKind::Bit1:
      mipmap1_.RunFullBuildJob(job);
      break;
    default:
      break;
  }
}

void CMangaLayer::EndRefreshAll() {
  switch (GetKind()) {
    case LayerKind::Bit32:
    case LayerKind::Text:
      mipmap32_.EndFullBuild();
      break;
    case LayerKind::Bit8:
      mipmap8_.EndFullBuild();
      break;
    case LayerKind::Bit1:
      mipmap1_.EndFullBuild();
      break;
    default:
      break;
  }
  UpdateEdgeEffect(nullptr);
  UpdateThumbnail();
  RebuildHalftone();
}

void CMangaLayer::RefreshRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  // Whole tiles, so that every level is rebuilt tile by tile.
  RenderVectorCache();
  NRECT r(x, y, w, h);
  r.AlignToGrid(128);
  switch (GetKind()) {
    case LayerKind::Bit32:
      mipmap32_.BuildPart(r.x, r.y, r.w, r.h);
      break;
    case LayerKind::Bit8:
      mipmap8_.BuildPart(r.x, r.y, r.w, r.h);
      UpdateHalftoneRect(r.x, r.y, r.w, r.h);
      break;
    case LayerKind::Bit1:
      mipmap1_.BuildPart(r.x, r.y, r.w, r.h);
      break;
    default:
      break;
  }
  UpdateEdgeEffect(&r);
  UpdateThumbnailRect(r.x, r.y, r.w, r.h);
}

// The lighter variant: it updates the levels and the edge effect for the exact rectangle, without
// aligning it to tiles. The vector cache and thumbnail are not touched, so they need RefreshRect
// or RefreshAll afterwards.
void CMangaLayer::RefreshRectFast(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  switch (GetKind()) {
    case LayerKind::Bit32:
      mipmap32_.UpdateRect(x, y, w, h);
      break;
    case LayerKind::Bit8:
      mipmap8_.UpdateRect(x, y, w, h);
      break;
    case LayerKind::Bit1:
      mipmap1_.BuildPart(x, y, w, h);
      break;
    default:
      break;
  }
  const NRECT r(x, y, w, h);
  UpdateEdgeEffect(&r);
}

// A null rect rebuilds the effect for the whole layer; otherwise only the surroundings of the rect
// are redone. With the effect off, the call just releases what an earlier effect left behind.
void CMangaLayer::UpdateEdgeEffect(const NRECT* rect) {
  if (prop_.edgeEffect == 0) {
    // Asking the planes whether they hold a tile walks their whole tile tables, on every refresh of a
    // stroke: the flag tells without that.
    if (edgePlanesHeld_) {
      edgeMask_.FreeTiles();
      edgeScratch_.FreeTiles();
      effectPlane_.FreeTiles();
      effectMipmap_.FreeLevelTiles();
      edgePlanesHeld_ = false;
    }
    return;
  }
  if (!Is32bpp()) return;
  // When the layer's plane has changed size, the old effect planes no longer line up with it. They
  // are resized and the rectangle is dropped, which forces a full rebuild.
  if (effectPlane_.GetWidth() != plane32_.GetWidth() || effectPlane_.GetHeight() != plane32_.GetHeight()) {
    width_ = plane32_.GetWidth();
    height_ = plane32_.GetHeight();
    ResizeEffectPlanes();
    rect = nullptr;
  }
  edgePlanesHeld_ = true;
  constexpr std::int32_t kThreshold = 16;
  const std::int32_t style = prop_.edgeEffect == 2 ? 1 : 0;
  // The mask already marks an edge one step wide, so only the rest is widened: width 1 needs no
  // widening and width 3 widens by 2.
  const std::int32_t spread = prop_.edgeWidth - 1;
  if (rect == nullptr) {
    edgeMask_.FreeTiles();
    BuildEdgeMask(plane32_, edgeMask_, nullptr, kThreshold);
    if (spread > 0) WidenEdgeMask(edgeMask_, spread, true, nullptr);
    effectPlane_.CopyFrom(plane32_);
    ApplyEdgeMask(edgeMask_, effectPlane_, style, prop_.edgeAlpha, nullptr);
    effectMipmap_.SetSource(&effectPlane_);
    effectMipmap_.ResizeLevels();
    effectMipmap_.BuildLevels();
    return;
  }
  // An edit changes the edge up to the edge width beyond it, and that changed edge is itself spread from
  // edges up to the width beyond: write the rectangle grown once, from a mask built over it grown twice.
  NRECT written = *rect;
  written.Inflate(prop_.edgeWidth + 1, prop_.edgeWidth + 1);
  NRECT built = *rect;
  built.Inflate(2 * (prop_.edgeWidth + 1), 2 * (prop_.edgeWidth + 1));
  edgeScratch_.FreeTiles();
  BuildEdgeMask(plane32_, edgeScratch_, &built, kThreshold);
  if (spread > 0) WidenEdgeMask(edgeScratch_, spread, true, &built);
  const TBltOp8 copy8;
  edgeMask_.BltPlaneRect(copy8, written.x, written.y, edgeScratch_, written.x, written.y, written.w,
                         written.h);
  const TBltOp32 copy32;
  // The layer's own pixels are put back before the edge is applied. Without this, edge pixels from
  // the previous pass would remain where the edge has since moved away.
  effectPlane_.BltPlaneRect(copy32, written.x, written.y, plane32_, written.x, written.y, written.w,
                            written.h);
  ApplyEdgeMask(edgeMask_, effectPlane_, style, prop_.edgeAlpha, &written);
  effectMipmap_.UpdateRect(written.x, written.y, written.w, written.h);
}

void CMangaLayer::ClearDerived() {
  ClearVectorCache();
  if (prop_.edgeEffect > 0) {
    edgeMask_.FreeTiles();
    edgeScratch_.FreeTiles();
    effectPlane_.FreeTiles();
    effectMipmap_.FreeLevelTiles();
  }
  switch (GetKind()) {
    case LayerKind::Bit32:
      mipmap32_.FreeLevelTiles();
      break;
    case LayerKind::Bit8:
      mipmap8_.FreeLevelTiles();
      break;
    case LayerKind::Bit1:
      mipmap1_.FreeLevels();
      break;
    default:
      break;
  }
  ClearThumbnail();
}

// The thumbnail gets its new size between clearing and refreshing, because the refresh draws into
// it.
void CMangaLayer::Rebuild() {
  ClearDerived();
  ResizeThumbnail();
  RefreshAll();
}

void CMangaLayer::UpdateHistogram() {
  changed_ = 0;
  HistogramBins all{};
  HistogramBins rgb[3] = {};
  // Large layers are counted on a reduced level no larger than 1536 x 1536.
  if (Is32bpp()) {
    const std::int32_t level = mipmap32_.FindLevelForSize(768, 768);
    const CImageTile32* source = level != -1 ? mipmap32_.GetLevel(level) : &plane32_;
    // The plane itself is counted when no level fits or the chosen level is not there. Kinds that
    // are neither colour nor grey skip both branches and end with empty bins, and a grey layer
    // leaves the three colour histograms at zero.
    if (source == nullptr) source = &plane32_;
    HistogramTile32Sum(all, *source);
    HistogramTile32RGB(rgb[0], rgb[1], rgb[2], *source);
  } else if (Is8bpp()) {
    const std::int32_t level = mipmap8_.FindLevelForSize(768, 768);
    const CImageTile8* source = level != -1 ? mipmap8_.GetLevel(level) : &plane8_;
    if (source == nullptr) source = &plane8_;
    HistogramTile8(all, *source);
  }
  histogram_.assign(std::begin(all), std::end(all));
  histogramR_.assign(std::begin(rgb[0]), std::end(rgb[0]));
  histogramG_.assign(std::begin(rgb[1]), std::end(rgb[1]));
  histogramB_.assign(std::begin(rgb[2]), std::end(rgb[2]));
}

// Keeps the layer's proportions within a square of kThumb. With 36, a 1000 x 2000 layer gives 18 x
// 36 and a 4000 x 1000 layer gives 36 x 9. A very narrow 10 x 1000 layer would come to 0.36, so
// the short side is held at 1 or more. A height of 0 is treated as square to avoid the division.
void CMangaLayer::ResizeThumbnail() {
  const std::int32_t w = GetWidth();
  const std::int32_t h = GetHeight();
  const std::int32_t kThumb =
      engine_ != nullptr && engine_->GetSystem() != nullptr ? engine_->GetSystem()->GetThumbnailSize() : 36;
  const double f = h == 0 ? 1.0 : static_cast<double>(w) / h;
  std::int32_t tw = kThumb;
  std::int32_t th = kThumb;
  if (w < h) {
    tw = std::max(1, static_cast<std::int32_t>(kThumb * f));
  } else {
    th = std::max(1, static_cast<std::int32_t>(kThumb / f));
  }
  thumbnail32_.Resize(tw, th);
  thumbnail8_.Resize(tw, th);
}

void CMangaLayer::ClearThumbnail() {
  thumbnail32_.Fill(0);
  thumbnail8_.Fill(0);
}

}  // namespace zenk
