/*
 * Creates, crops and scales a document and keeps its helper planes in step with the active layer
 * and selection. Size changes go through Resize, which sets the canvas size and the document-sized
 * planes but leaves the layers alone, so the callers then fit layers and masks themselves.
 * NewCanvas, ChangeCanvasSize and ResizeCanvas finish with SetActiveLayer, which refills the
 * capture planes; Resize, Reset and CopyStructure do not, so after them the captures stay out of
 * step until a caller activates a layer. The remaining code sizes the navigator and vector caches
 * and rebuilds what depends on the resolution.
 */
#include "core/engine/manga_engine.h"

#include <algorithm>

#include "core/engine/layer_names.h"
#include "core/raster/tile/tile_blit.h"

namespace zenk {
namespace {

std::int32_t ClampSide(std::int32_t v) {
  return std::clamp(v, 1, CMangaCore::kMaxCanvasSide);
}

// The capture takes the rectangle of the plane; a copy writes zeros where the plane has none, so the
// capture never keeps pixels the plane lost.
template <class Plane>
void CaptureRect(Plane& capture, const Plane& plane, std::int32_t x, std::int32_t y, std::int32_t w,
                 std::int32_t h) {
  // A partial copy is right only when both planes have the same size. With a 100 x 100 capture and
  // a 200 x 100 plane, copying just the rectangle would leave the capture at the old size, so the
  // whole plane is taken instead.
  const bool whole = x == 0 && y == 0 && w == plane.GetWidth() && h == plane.GetHeight();
  if (whole || capture.GetWidth() != plane.GetWidth() || capture.GetHeight() != plane.GetHeight()) {
    capture.CopyFrom(plane);
    return;
  }
  const typename Plane::BltRecord copy;
  capture.BltPlaneRect(copy, x, y, plane, x, y, w, h);
}

}  // namespace

CMangaEngine::CMangaEngine(CMangaAlign* align, CMangaSystem* system) : CMangaCore(align, system) {}

CMangaEngine::~CMangaEngine() = default;

std::int32_t CMangaEngine::GetSnapMode() const {
  return GetAlign() != nullptr ? GetAlign()->GetMode() : 0;
}

// Layers and selections come out as empty shells in the same number and order, for the caller to
// fill; pixels, kinds and ids are not transferred. Resize must follow CopyHeader, because the
// header copy changes the stored size without sizing any plane.
void CMangaEngine::CopyStructure(const CMangaEngine& source) {
  CopyHeader(source);
  Resize(source.GetWidth(), source.GetHeight());
  layers_.Clear();
  for (std::int32_t i = 0; i < source.layers_.GetCount(); ++i) {
    if (CMangaLayer* layer = layers_.Add()) layer->SetEngine(this);
  }
  selects_.Clear();
  for (std::int32_t i = 0; i < source.selects_.GetCount(); ++i) {
    if (CMangaSelect* select = selects_.Add()) select->SetEngine(this);
  }
  // Only the active selection is carried over. The active layer is left to the caller, since
  // SetActiveLayer would capture layers that are still empty.
  selects_.SetActive(source.selects_.GetActiveIndex());
}

// On a full list `index` is left unwritten, so callers must test the returned pointer before using
// it.
CMangaSelect* CMangaEngine::AddSelection(std::int32_t* index) {
  int at = 0;
  CMangaSelect* select = selects_.Add(&at);
  if (select == nullptr) return nullptr;
  select->SetEngine(this);
  if (index != nullptr) *index = at;
  return select;
}

// Work planes 32B and 8C are missing here on purpose of size: they follow the active layer, not
// the canvas, and CaptureActiveLayer sizes them.
void CMangaEngine::Resize(std::int32_t w, std::int32_t h) {
  w = ClampSide(w);
  h = ClampSide(h);
  SetCanvasSize(w, h);
  // Cached rows of the merged picture have the old width and content, so they must not outlive a
  // size change.
  FreeRowBuffers();
  merged_.Resize(w, h);
  GetWorkTile8A().Resize(w, h);
  GetWorkTile8B().Resize(w, h);
  GetWorkTile32A().Resize(w, h);
  GetCapture32().Resize(w, h);
  GetCapture8().Resize(w, h);
  GetCapture1().Resize(w, h);
  GetSelectCapture().Resize(w, h);
  // Integer division gives 0 for sides below 4, so a 3-pixel side is raised to 1.
  NaviSource().Resize(std::max(w / 4, 1), std::max(h / 4, 1));
}

// Leaves the document without a layer and without captures; NewCanvas adds the first layer and
// activates it.
void CMangaEngine::Reset(std::int32_t w, std::int32_t h) {
  Resize(w, h);
  layers_.Clear();
  selects_.Clear();
  if (CMangaSelect* select = AddSelection(nullptr)) {
    select->Resize(GetWidth(), GetHeight());
    select->ResizeThumbnail();
    select->ClearThumbnail();
  }
}

bool CMangaEngine::NewCanvas(std::int32_t w, std::int32_t h, LayerKind kind) {
  Reset(w, h);
  // The result needs no null test for a full list, because Reset has just emptied it.
  CMangaLayer* layer = layers_.Add();
  layer->SetEngine(this);
  layer->Resize(GetWidth(), GetHeight());
  layer->SetKind(kind);
  layer->ResizeThumbnail();
  layer->ClearThumbnail();
  layer->SetName(NewLayerName(false, layer->GetId()));
  layer->UpdateHistogram();
  SetActiveLayer(layers_.GetActiveIndex());
  return true;
}

bool CMangaEngine::NewFromImage32(const CImage32& image) {
  if (image.GetWidth() <= 0 || image.GetHeight() <= 0) return false;
  NewCanvas(image.GetWidth(), image.GetHeight(), LayerKind::Bit32);
  BltImage32(GetActiveLayer()->GetTile32(), 0, 0, image);
  GetActiveLayer()->GetTile32().FreeEmptyTiles();
  // The views and thumbnails read the reduced levels: they are built from the new pixels now.
  GetActiveLayer()->RefreshAll();
  // NewCanvas captured the layer while it was still empty. Activating it again puts the image into
  // the capture plane, so that the first stroke or undo step starts from the real pixels.
  SetActiveLayer(0);
  return true;
}

bool CMangaEngine::NewFromImage8(const CImage8& image) {
  if (image.GetWidth() <= 0 || image.GetHeight() <= 0) return false;
  NewCanvas(image.GetWidth(), image.GetHeight(), LayerKind::Bit8);
  BltImage8(GetActiveLayer()->GetTile8(), 0, 0, image);
  GetActiveLayer()->GetTile8().FreeEmptyTiles();
  // The views and thumbnails read the reduced levels: they are built from the new pixels now.
  GetActiveLayer()->RefreshAll();
  SetActiveLayer(0);
  return true;
}

bool CMangaEngine::NewFromImage1(const CImage1& image) {
  if (image.GetWidth() <= 0 || image.GetHeight() <= 0) return false;
  NewCanvas(image.GetWidth(), image.GetHeight(), LayerKind::Bit1);
  BltImage1(GetActiveLayer()->GetTile1(), 0, 0, image);
  GetActiveLayer()->GetTile1().FreeEmptyTiles();
  // The views and thumbnails read the reduced levels: they are built from the new pixels now.
  GetActiveLayer()->RefreshAll();
  SetActiveLayer(0);
  return true;
}

bool CMangaEngine::NewFromTile32(const CImageTile32& plane) {
  NewCanvas(plane.GetWidth(), plane.GetHeight(), LayerKind::Bit32);
  GetActiveLayer()->GetTile32().CopyFrom(plane);
  GetActiveLayer()->RefreshAll();
  SetActiveLayer(0);
  return true;
}

bool CMangaEngine::NewFromTile8(const CImageTile8& plane) {
  NewCanvas(plane.GetWidth(), plane.GetHeight(), LayerKind::Bit8);
  GetActiveLayer()->GetTile8().CopyFrom(plane);
  GetActiveLayer()->RefreshAll();
  SetActiveLayer(0);
  return true;
}

// Shrinking 1000 x 800 to 600 x 400 with anchor 4 gives column 1 and row 1, so dx = 500 - 300 =
// 200 and dy = 400 - 200 = 200. Growing gives negative offsets: a width of 1200 yields dx = 500 -
// 600 = -100. An anchor outside 0..8 leaves dx and dy as the caller set them.
void CMangaEngine::GetAnchorOffset(std::int32_t w, std::int32_t h, std::int32_t anchor, std::int32_t& dx,
                                   std::int32_t& dy) const {
  if (anchor < 0 || anchor > 8) return;
  const std::int32_t W = GetWidth();
  const std::int32_t H = GetHeight();
  const std::int32_t column = anchor % 3;
  const std::int32_t row = anchor / 3;
  dx = column == 0 ? 0 : column == 1 ? W / 2 - w / 2 : W - w;
  dy = row == 0 ? 0 : row == 1 ? H / 2 - h / 2 : H - h;
}

bool CMangaEngine::ChangeCanvasSizeAnchored(std::int32_t w, std::int32_t h, std::int32_t anchor,
                                            const TProgressCallback& progress) {
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  // Reads the old canvas size, so it has to run before ChangeCanvasSize replaces it.
  GetAnchorOffset(w, h, anchor, dx, dy);
  return ChangeCanvasSize(dx, dy, w, h, progress);
}

bool CMangaEngine::ChangeCanvasSize(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                                    const TProgressCallback& progress) {
  // Clamped on entry, so that layers, masks and the document agree on the size.
  w = ClampSide(w);
  h = ClampSide(h);
  // The compositor's merge calls return false while this is set, so they cannot read a document in
  // which some layers are already cropped and others are not.
  SetBusy(true);
  Resize(w, h);
  const std::int32_t n = layers_.GetCount();
  const std::int32_t s = selects_.GetCount();
  for (std::int32_t i = 0; i < n; ++i) {
    layers_.GetItem(i)->Crop(x, y, w, h);
    // Layers and selections share one scale: with 3 layers and 1 selection the counts run 0, 1, 2
    // and then 3, out of 4.
    ReportProgressCount(progress, i, n + s);
  }
  for (std::int32_t j = 0; j < s; ++j) {
    selects_.GetItem(j)->ChangeCanvas(x, y, w, h);
    ReportProgressCount(progress, n + j, n + s);
  }
  // The captures still describe the layer before the crop; this refills them from the new pixels.
  SetActiveLayer(layers_.GetActiveIndex());
  SetBusy(false);
  return true;
}

bool CMangaEngine::ResizeCanvas(std::int32_t w, std::int32_t h, const TProgressCallback& progress) {
  // Clamped on entry, so that the scale factors and the document agree.
  w = ClampSide(w);
  h = ClampSide(h);
  SetBusy(true);
  // Both factors need the old size and must be taken before Resize overwrites it; afterwards they
  // would always be 1.
  const double sx = double(w) / GetWidth();
  const double sy = double(h) / GetHeight();
  Resize(w, h);
  for (std::int32_t i = 0; i < layers_.GetCount(); ++i) layers_.GetItem(i)->Scale(sx, sy, true, progress);
  for (std::int32_t j = 0; j < selects_.GetCount(); ++j) selects_.GetItem(j)->ResizeScaled(w, h, progress);
  SetActiveLayer(layers_.GetActiveIndex());
  SetBusy(false);
  return true;
}

std::int64_t CMangaEngine::GetMemorySize() const {
  std::int64_t bytes = NaviImage().GetByteSize() + NaviSource().GetByteSize();
  bytes += GetWorkPlaneBytes();
  for (std::int32_t i = 0; i < layers_.GetCount(); ++i) bytes += layers_.GetItem(i)->GetMemorySize();
  for (std::int32_t j = 0; j < selects_.GetCount(); ++j) bytes += selects_.GetItem(j)->GetMemorySize();
  return bytes + merged_.GetMemorySize();
}

void CMangaEngine::MarkModified() {
  SetModified();
  if (CMangaLayer* layer = GetActiveLayer()) layer->MarkChanged();
}

// Also serves as a refresh: calling it with the index that is already active captures the layer
// again. On an empty list the index clamps to 0, no layer is found, and nothing is changed or
// captured.
void CMangaEngine::SetActiveLayer(std::int32_t index) {
  const std::int32_t count = layers_.GetCount();
  index = std::clamp(index, 0, std::max(count - 1, 0));
  CMangaLayer* previous = GetActiveLayer();
  if (layers_.GetItem(index) == nullptr) return;
  layers_.SetActive(index);
  CaptureActiveLayer();
  CaptureSelection();
  ResetDocumentPlanes();
  // The layer being left gets its histogram, and for vector layers its derived images, brought up
  // to date here, once per switch instead of at each edit.
  if (previous != nullptr && previous->IsChanged()) {
    previous->UpdateHistogram();
    if (previous->IsVector()) previous->RefreshAll();
  }
  // The onion skin works in top-level entries, so a layer deep in a folder selects the frame of
  // its outermost folder.
  if (animation_.IsEnabled()) {
    const std::int32_t frame = GetFrameIndex(index);
    animation_.SetCurrentFrame(frame);
    animation_.Update(frame);
  }
}

// An unknown id changes nothing; if two layers carry the same id, the lower one in the list is
// chosen.
void CMangaEngine::SetActiveLayerById(std::int32_t id) {
  for (std::int32_t i = 0; i < layers_.GetCount(); ++i) {
    if (layers_.GetItem(i)->GetId() == id) {
      SetActiveLayer(i);
      return;
    }
  }
}

// All three depths are emptied first, so that after a switch from a 32-bit to an 8-bit layer no
// old 32-bit pixels remain captured.
void CMangaEngine::CaptureActiveLayer() {
  GetCapture32().FreeTiles();
  GetCapture8().FreeTiles();
  GetCapture1().FreeTiles();
  CMangaLayer* layer = GetActiveLayer();
  if (layer == nullptr) return;
  switch (layer->GetKind()) {
    case LayerKind::Bit32:
      GetCapture32().CopyFrom(layer->GetTile32());
      break;
    case LayerKind::Bit8:
      GetCapture8().CopyFrom(layer->GetTile8());
      break;
    case LayerKind::Bit1:
      GetCapture1().CopyFrom(layer->GetTile1());
      break;
    default:
      // Other kinds have nothing to capture; the work planes still take the layer's size.
      break;
  }
  GetWorkTile32B().Resize(layer->GetWidth(), layer->GetHeight());
  GetWorkTile8C().Resize(layer->GetWidth(), layer->GetHeight());
}

// Cheaper than a full capture, but it holds only if the pixels outside the rectangle are unchanged
// since the last capture; anything altered there would stay stale and be restored wrongly by undo.
void CMangaEngine::CaptureActiveRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  CMangaLayer* layer = GetActiveLayer();
  if (layer == nullptr) return;
  switch (layer->GetKind()) {
    case LayerKind::Bit32:
      CaptureRect(GetCapture32(), layer->GetTile32(), x, y, w, h);
      break;
    case LayerKind::Bit8:
      CaptureRect(GetCapture8(), layer->GetTile8(), x, y, w, h);
      break;
    case LayerKind::Bit1:
      CaptureRect(GetCapture1(), layer->GetTile1(), x, y, w, h);
      break;
    default:
      break;
  }
  // The tiles go but the sizes stay, as the layer's size has not changed.
  GetWorkTile32B().FreeTiles();
  GetWorkTile8C().FreeTiles();
}

void CMangaEngine::CaptureSelection() {
  GetSelectCapture().FreeTiles();
  if (const CMangaSelect* select = GetActiveSelect()) GetSelectCapture().CopyFrom(select->GetMask());
}

void CMangaEngine::CaptureSelectionRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  const CMangaSelect* select = GetActiveSelect();
  if (select == nullptr) return;
  CaptureRect(GetSelectCapture(), select->GetMask(), x, y, w, h);
}

void CMangaEngine::ResetDocumentPlanes() {
  GetWorkTile8A().Resize(GetWidth(), GetHeight());
  GetWorkTile8B().Resize(GetWidth(), GetHeight());
  GetWorkTile32A().Resize(GetWidth(), GetHeight());
}

// Picks the smallest power-of-two scale from 1/32 to 1 whose width covers the display. For a
// canvas 8000 wide and a display of 1000, 1000 > 250 starts e at 1/16; 500 is too narrow, so e
// doubles to 1/8, where 1000 suffices. Four doublings from 1/16 end at 1, so the picture is never
// enlarged beyond the document.
void CMangaEngine::ResizeVectorCache(std::int32_t displayWidth, std::int32_t displayHeight) {
  NaviImage().Resize(displayWidth, displayHeight);
  const double W = GetWidth();
  double e = displayWidth > W / 32 ? 1.0 / 16 : 1.0 / 32;
  for (int i = 0; i < 4; ++i) {
    if (displayWidth > W * e) e *= 2;
  }
  NaviSource().Resize(std::max(1, static_cast<std::int32_t>(W * e)),
                      std::max(1, static_cast<std::int32_t>(GetHeight() * e)));
  naviScale_ = e;
  for (std::int32_t i = 0; i < layers_.GetCount(); ++i) {
    CMangaLayer& layer = *layers_.GetItem(i);
    if (!layer.IsVector()) continue;
    // The cache must have the navigator source's size before the objects are rendered into it.
    layer.GetVectorCacheImage().Resize(NaviSource().GetWidth(), NaviSource().GetHeight());
    layer.RenderVectorCache();
  }
}

}  // namespace zenk

namespace zenk {

// Meant to run after the new dpi is stored, since lettering and screens are rebuilt from the
// document's current resolution.
void CMangaEngine::RebuildHalftonesAndText() {
  for (std::int32_t i = 0; i < layers_.GetCount(); ++i) {
    CMangaLayer* layer = layers_.GetItem(i);
    if (layer->IsVector()) {
      // Text objects hold their lettering as a raster at the document's resolution.
      CMangaVectors& objects = layer->GetVectors();
      for (int k = 0; k < objects.GetCount(); ++k) {
        CMangaVector& object = *objects.GetItem(k);
        if (object.GetKind() == VectorKind::Text) object.RenderText(object.GetBalloon());
      }
      // Runs once after all objects of the layer, so that its derived images show the new
      // lettering.
      layer->RefreshAll();
    }
    if (!layer->Is8bpp()) continue;
    // The layer's own type and line value are set again unchanged; the aim is the rebuild at the
    // current dpi, not a new screen.
    layer->SetHalftone(layer->GetHalftoneType(), layer->GetHalftoneLine());
    layer->RebuildHalftone();
  }
}

}  // namespace zenk
