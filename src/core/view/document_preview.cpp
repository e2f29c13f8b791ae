/*
 * Composes a document outside the normal paint, reading layers from mip levels instead of
 * resampling each one. RenderScaledDocument is the core: it walks the layers by index, blends each
 * into the destination PlaceLayer chose and closes clip groups on the way. RenderDocumentImage
 * runs it into the engine's navigator source through a temporary view and resamples the result to
 * the wanted size. ShowLayerPreview goes its own way and draws one layer over a copy of the view's
 * screen image. The first two share the engine's vector cache and slot buffers, so the cache must
 * have its size before the layers are composed.
 */
#include "core/view/document_preview.h"

#include <cmath>

#include "core/engine/layer_placement.h"
#include "core/engine/manga_compositor.h"
#include "core/engine/manga_engine.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/geom/rect.h"
#include "core/raster/tile/mipmap.h"
#include "core/raster/tile/tile_blit.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint8_t kBackdropOpacity = 240;
constexpr std::uint8_t kFrameOpacity = 192;
constexpr std::uint8_t kActiveFrameOpacity = 96;
constexpr std::int32_t kOpNormal = 6;
constexpr std::int32_t kLevels = 7;

// Renders here use the slot -1 buffers, which are slot 0's.
constexpr int kSlot = 0;

// Objects lie in document coordinates whatever the layer's offset. The vector cache holds them at the
// navigator scale; at any other size they are drawn afresh.
void DrawScaledVectors(TBltOp32& op, CImage32& destination, const CMangaLayer& layer) {
  if (!layer.HasVisibleVector()) return;
  const CImage32& cache = layer.GetVectorCacheImage();
  // Equal size is the test for equal scale, as both images cover the whole document.
  if (cache.GetWidth() == destination.GetWidth() && cache.GetHeight() == destination.GetHeight()) {
    destination.BltImage(op, 0, 0, cache);
    return;
  }
  CImage32 objects;
  objects.Resize(destination.GetWidth(), destination.GetHeight());
  // Starts transparent, so that what lies between the objects does not cover the destination.
  objects.Fill(0);
  layer.RenderVectors(objects);
  destination.BltImage(op, 0, 0, objects);
}

void DrawScaledContent(TBltOp32& op, CImage32& destination, CMangaLayer& layer, std::int32_t level,
                       std::int32_t x, std::int32_t y) {
  switch (layer.GetKind()) {
    case LayerKind::Bit32:
    case LayerKind::Text:
      if (const CImageTile32* plane = layer.GetMipLevel(level)) BltToImage32(op, destination, x, y, *plane);
      break;
    case LayerKind::Bit8:
      // Halftone layers show their grey plane here.
      if (const CImageTile8* plane = layer.GetMipmap8().GetLevel(level))
        DrawLayerTile8(op, destination, x, y, *plane);
      break;
    case LayerKind::Bit1:
      // Level 0 is the 1-bit plane itself; the reduced levels are 8-bit, because averaging black
      // and white pixels gives greys.
      if (level == 0) {
        DrawLayerTile1(op, destination, x, y, layer.GetTile1());
      } else if (const CImageTile8* plane = layer.GetMipmap().GetLevel(level)) {
        DrawLayerTile8(op, destination, x, y, *plane);
      }
      break;
    case LayerKind::Vector:
      DrawScaledVectors(op, destination, layer);
      break;
    case LayerKind::Folder:
      // RenderScaledDocument marks the buffers dirty before its loop, so one still dirty here has
      // nothing from this pass to show.
      if (!layer.IsFolderBufferDirty(kSlot)) destination.BltImage(op, 0, 0, *layer.GetFolderBuffer(kSlot));
      break;
  }
}

// The layer's material items: their composed plane is document-sized and anchored at the origin.
void DrawScaledMaterials(TBltOp32& op, CImage32& destination, const CMangaLayer& layer, std::int32_t level) {
  if (!layer.GetOverlay().HasItems()) return;
  if (const CImageTile32* plane = layer.GetOverlay().GetMipmap().GetLevel(level))
    BltToImage32(op, destination, 0, 0, *plane);
}

// The picture of a layer preview: the first mip level of the layer's own plane that fits strictly inside
// the view, drawn straight onto the view's picture, whose alpha it keeps.
class CFittingLevel {
 public:
  // For a view of 800 x 600 and a plane of 3000 x 2000, levels 0 and 1 (1500 x 1000) are too large
  // and level 2 (750 x 500) is kept. Kinds without a case here, such as text and folders, find
  // nothing.
  CFittingLevel(CMangaLayer& layer, std::int32_t w, std::int32_t h) {
    for (std::int32_t k = 0; k < kLevels; ++k) {
      int found = -1;
      switch (layer.GetKind()) {
        case LayerKind::Bit32:
          found = Take(layer.GetMipmap32().GetLevel(k), w, h, plane32_);
          break;
        case LayerKind::Bit8:
          found = Take(layer.GetMipmap8().GetLevel(k), w, h, plane8_);
          break;
        case LayerKind::Bit1:
          found = k == 0 ? Take(layer.GetMipmap().GetSource(), w, h, plane1_)
                         : Take(layer.GetMipmap().GetLevel(k), w, h, plane8_);
          break;
        default:
          return;
      }
      // Both a kept plane and a missing level end the search; a plane that is too large goes on to
      // the next level.
      if (found != 0) return;
    }
  }
  bool Found() const { return width_ > 0; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  // At most one pointer is set, since the search stops at the first plane kept. The planes still
  // belong to the layer, which must outlive this object.
  void Draw(TBltOp32 op, CImage32& target, std::int32_t x, std::int32_t y) const {
    if (plane32_ != nullptr) BltToImage32(op, target, x, y, *plane32_);
    if (plane8_ != nullptr) BltToImage32(op, target, x, y, *plane8_);
    if (plane1_ != nullptr) BltToImage32(op, target, x, y, *plane1_);
  }

 private:
  // 1 when the plane fits and is kept, 0 when it is too large, -1 for a missing level (the search ends).
  template <class Plane>
  int Take(const Plane* plane, std::int32_t w, std::int32_t h, const Plane*& kept) {
    if (plane == nullptr) return -1;
    // A plane exactly as wide or as high as the view counts as too large.
    if (plane->GetWidth() >= w || plane->GetHeight() >= h) return 0;
    kept = plane;
    width_ = plane->GetWidth();
    height_ = plane->GetHeight();
    return 1;
  }

  const CImageTile32* plane32_ = nullptr;
  const CImageTile8* plane8_ = nullptr;
  const CImageTile1* plane1_ = nullptr;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
};

}  // namespace

void RenderScaledDocument(CMangaView& view, CImage32& image, double scale, std::uint32_t background) {
  CMangaEngine* engine = view.GetEngine();
  if (engine == nullptr) return;
  CMangaViewInfo info(&view);
  info.SetZoomClamped(scale);
  const double z = info.GetZoom();
  double levelScale = 1.0;
  double residual = 1.0;
  // The level is chosen from the requested scale, while offsets below use the clamped zoom.
  const std::int32_t level = SelectMipmapLevel(scale, levelScale, residual);
  // A scale that no level matches exactly leaves out raster layers and materials; vector layers
  // and folder buffers are still drawn.
  const bool exactLevel = level >= 0 && residual == 1.0;

  const bool checker = engine->GetCheckerBG();
  // With the checker background the layers are composed on transparency and the colour goes
  // underneath at the end; otherwise they blend onto the colour directly.
  image.Fill(checker ? 0u : background);
  // Must come before the loop, or group pictures of an earlier render could be taken for current
  // ones.
  engine->MarkGroupBuffersDirty(kSlot);
  const std::int32_t count = engine->GetLayers().GetCount();
  for (std::int32_t i = 0; i < count; ++i) {
    CMangaLayer& layer = *engine->GetLayerAt(i);
    TLayerPlacement place;
    if (!PlaceLayer(*engine, i, kSlot, image, place)) continue;
    // A layer outside the current frame is hidden but not skipped, so that CloseClipGroup below
    // still runs for it.
    if (engine->GetAnimation().IsEnabled() && !engine->GetAnimation().IsInCurrentFrame(i))
      place.visible = false;
    double x = layer.GetOffsetX();
    double y = layer.GetOffsetY();
    if (layer.IsText()) {
      x += layer.GetTextOffsetX();
      y += layer.GetTextOffsetY();
    }
    TBltOp32 op;
    op.workerSlot = kSlot;
    op.op = place.op;
    op.opacity = static_cast<std::uint8_t>(place.alpha);
    op.color = layer.GetColor();
    if (place.visible && place.destination != nullptr) {
      if (layer.IsVector()) {
        // The vector cache is rendered over the whole document at the navigator scale.
        place.destination->BltImage(op, 0, 0, layer.GetVectorCacheImage());
      } else if (exactLevel || layer.IsFolder()) {
        // Floor keeps negative offsets consistent with positive ones: offset -3 at zoom 0.5 is
        // -1.5 and lands on -2, where a plain cast would give -1. A folder drawn without a
        // matching level passes 0, which its case does not use.
        DrawScaledContent(op, *place.destination, layer, level < 0 ? 0 : level,
                          static_cast<std::int32_t>(std::floor(z * x)),
                          static_cast<std::int32_t>(std::floor(z * y)));
      }
      if (exactLevel) DrawScaledMaterials(op, *place.destination, layer, level);
    }
    CloseClipGroup(*engine, i, kSlot, place);
  }
  if (checker) image.FlattenOnColor(background);
}

void RenderDocumentImage(CMangaEngine& engine, CImage32& image) {
  CMangaView view;
  view.SetEngine(&engine);
  // Copied before the steps below and put back last, so the navigator panel's picture survives the
  // render.
  const CImage32 savedNavigator(engine.GetNaviImage());
  const std::uint32_t background = engine.GetCheckerBG() ? kWhite : engine.GetBackgroundArgb();
  // Has to precede the composing, which draws the vector cache unscaled at the origin and reads
  // the navigator scale.
  engine.ResizeVectorCache(image.GetWidth(), image.GetHeight());
  RenderScaledDocument(view, engine.GetNaviSource(), engine.GetNaviScale(), background);
  CImage32::ResampleFromAll(image, engine.GetNaviSource(), 1, {});
  engine.GetNaviImage().CopyFrom(savedNavigator);
}

void ShowLayerPreview(IViewWindow* window, CMangaView& view, std::int32_t index) {
  CImage32& backing = *view.GetBackingImage();
  // Done before the checks, so an early return leaves the backing image equal to the screen image,
  // though nothing is presented.
  backing.CopyFrom(*view.GetScreenImage());
  CMangaEngine* engine = view.GetEngine();
  if (engine == nullptr) return;
  CMangaLayer* layer = engine->GetLayerAt(index);
  if (layer == nullptr) return;
  const std::int32_t W = backing.GetWidth();
  const std::int32_t H = backing.GetHeight();
  TBltOp32 op;
  op.op = kOpNormal;
  op.color = kBlack;
  CImage32 picture;
  std::int32_t w = 0;
  std::int32_t h = 0;
  // Captures w and h by reference: both must be set before the call. For the active layer a 40 x
  // 30 box gets red outlines of 38 x 28 and 36 x 26 inside the black one.
  const auto frame = [&](std::int32_t x, std::int32_t y) {
    DrawRectOutline32(backing, x, y, w, h, kBlack, kFrameOpacity);
    if (index == engine->GetActiveIndex()) {
      DrawRectOutline32(backing, x + 1, y + 1, w - 2, h - 2, kRed, kActiveFrameOpacity);
      DrawRectOutline32(backing, x + 2, y + 2, w - 4, h - 4, kRed, kActiveFrameOpacity);
    }
  };
  if (layer->IsVector()) {
    // Objects have no plane of their own: they are rendered at 0.7 of the view, with the document's
    // aspect.
    NRECT fit;
    FitRectToAspect(static_cast<std::int32_t>(W * 0.7), static_cast<std::int32_t>(H * 0.7),
                    engine->GetWidth(), engine->GetHeight(), fit);
    // An empty fit or a failed resize skips the drawing but not the presenting at the end.
    if (fit.w > 0 && fit.h > 0 && picture.Resize(fit.w, fit.h)) {
      picture.Fill(0);
      layer->RenderVectors(picture);
      w = fit.w;
      h = fit.h;
      const std::int32_t x = W / 2 - w / 2;
      const std::int32_t y = H / 2 - h / 2;
      // A nearly opaque white sheet keeps the view from showing through the transparent parts of
      // the layer.
      backing.BlendFillRect(x, y, w, h, kWhite, kBackdropOpacity);
      backing.BltImage(op, x, y, picture);
      frame(x, y);
    }
  } else if (const CFittingLevel level(*layer, W, H); level.Found()) {
    w = level.Width();
    h = level.Height();
    const std::int32_t x = W / 2 - w / 2;
    const std::int32_t y = H / 2 - h / 2;
    backing.BlendFillRect(x, y, w, h, kWhite, kBackdropOpacity);
    level.Draw(op, backing, x, y);
    frame(x, y);
  }
  // Also reached when the layer has no picture to show; the plain screen image then replaces an
  // earlier preview.
  view.PresentImage(window, backing);
}

}  // namespace zenk
