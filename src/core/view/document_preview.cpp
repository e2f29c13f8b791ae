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
  if (cache.GetWidth() == destination.GetWidth() && cache.GetHeight() == destination.GetHeight()) {
    destination.BltImage(op, 0, 0, cache);
    return;
  }
  CImage32 objects;
  objects.Resize(destination.GetWidth(), destination.GetHeight());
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
      if (!layer.IsFolderBufferDirty(kSlot)) destination.BltImage(op, 0, 0, *layer.GetFolderBuffer(kSlot));
      break;
  }
}

// Draws the plane into the picture when it fits strictly inside w x h.
template <class Plane>
int DrawIfFits(const Plane* plane, std::int32_t w, std::int32_t h, CImage32& picture) {
  if (plane == nullptr) return -1;
  if (plane->GetWidth() >= w || plane->GetHeight() >= h) return 0;
  picture.Resize(plane->GetWidth(), plane->GetHeight());
  picture.Fill(0);
  TBltOp32 op;
  op.op = kOpNormal;
  op.color = kBlack;
  BltToImage32(op, picture, 0, 0, *plane);
  return 1;
}

// The first mip level of the layer's own plane that fits inside w x h; false when none does or a level
// is missing.
bool FittingLevel(CMangaLayer& layer, std::int32_t w, std::int32_t h, CImage32& picture) {
  for (std::int32_t k = 0; k < kLevels; ++k) {
    int found = -1;
    switch (layer.GetKind()) {
      case LayerKind::Bit32:
        found = DrawIfFits(layer.GetMipmap32().GetLevel(k), w, h, picture);
        break;
      case LayerKind::Bit8:
        found = DrawIfFits(layer.GetMipmap8().GetLevel(k), w, h, picture);
        break;
      case LayerKind::Bit1:
        found = k == 0 ? DrawIfFits(layer.GetMipmap().GetSource(), w, h, picture)
                       : DrawIfFits(layer.GetMipmap().GetLevel(k), w, h, picture);
        break;
      default:
        return false;
    }
    if (found != 0) return found > 0;
  }
  return false;
}

}  // namespace

void RenderScaledDocument(CMangaView& view, CImage32& image, double scale, std::uint32_t background) {
  CMangaEngine* engine = view.GetEngine();
  if (engine == nullptr) return;
  CMangaViewInfo info(&view);
  info.SetZoomClamped(scale);
  const double z = info.GetZoom();
  double levelScale = 1.0;
  double residual = 1.0;
  const std::int32_t level = SelectMipmapLevel(scale, levelScale, residual);
  const bool exactLevel = level >= 0 && residual == 1.0;

  const bool checker = engine->GetCheckerBG();
  image.Fill(checker ? 0u : background);
  engine->MarkGroupBuffersDirty(kSlot);
  const std::int32_t count = engine->GetLayers().GetCount();
  for (std::int32_t i = 0; i < count; ++i) {
    CMangaLayer& layer = *engine->GetLayerAt(i);
    TLayerPlacement place;
    if (!PlaceLayer(*engine, i, kSlot, image, place)) continue;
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
    const bool drawable = exactLevel || layer.IsFolder();
    if (place.visible && drawable && place.destination != nullptr) {
      DrawScaledContent(op, *place.destination, layer, level < 0 ? 0 : level,
                        static_cast<std::int32_t>(std::floor(z * x)),
                        static_cast<std::int32_t>(std::floor(z * y)));
    }
    CloseClipGroup(*engine, i, kSlot, place);
  }
  if (checker) image.FlattenOnColor(background);
}

void RenderDocumentImage(CMangaEngine& engine, CImage32& image) {
  CMangaView view;
  view.SetEngine(&engine);
  const CImage32 savedNavigator(engine.GetNaviImage());
  const std::uint32_t background = engine.GetCheckerBG() ? kWhite : engine.GetBackgroundArgb();
  engine.ResizeVectorCache(image.GetWidth(), image.GetHeight());
  RenderScaledDocument(view, engine.GetNaviSource(), engine.GetNaviScale(), background);
  CImage32::ResampleFromAll(image, engine.GetNaviSource(), 1, {});
  engine.GetNaviImage().CopyFrom(savedNavigator);
}

void ShowLayerPreview(IViewWindow* window, CMangaView& view, std::int32_t index) {
  CImage32& backing = *view.GetBackingImage();
  backing.CopyFrom(*view.GetScreenImage());
  CMangaEngine* engine = view.GetEngine();
  if (engine == nullptr) return;
  CMangaLayer* layer = engine->GetLayerAt(index);
  if (layer == nullptr) return;
  const std::int32_t W = backing.GetWidth();
  const std::int32_t H = backing.GetHeight();
  CImage32 picture;
  if (FittingLevel(*layer, W, H, picture)) {
    const std::int32_t w = picture.GetWidth();
    const std::int32_t h = picture.GetHeight();
    const std::int32_t x = W / 2 - w / 2;
    const std::int32_t y = H / 2 - h / 2;
    backing.BlendFillRect(x, y, w, h, kWhite, kBackdropOpacity);
    TBltOp32 op;
    op.op = kOpNormal;
    op.color = kBlack;
    backing.BltImage(op, x, y, picture);
    DrawRectOutline32(backing, x, y, w, h, kBlack, kFrameOpacity);
    if (index == engine->GetActiveIndex()) {
      DrawRectOutline32(backing, x + 1, y + 1, w - 2, h - 2, kRed, kActiveFrameOpacity);
      DrawRectOutline32(backing, x + 2, y + 2, w - 4, h - 4, kRed, kActiveFrameOpacity);
    }
  }
  view.PresentImage(window, backing);
}

}  // namespace zenk
