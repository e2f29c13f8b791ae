#include "core/view/view_draw.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <type_traits>

#include "core/base/parallel.h"
#include "core/engine/layer_placement.h"
#include "core/engine/manga_compositor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_merged.h"
#include "core/engine/manga_overlay.h"
#include "core/engine/manga_system.h"
#include "core/raster/tile/mipmap.h"
#include "core/raster/tile/tile_blit.h"
#include "core/raster/transform/floating_samplers.h"
#include "core/raster/transform/tex_mappers.h"
#include "core/raster/transform/tex_raster.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

constexpr std::int32_t kOpNormal = 6;
constexpr std::int32_t kOpColorOutsideCoverage = 19;
constexpr std::int32_t kOpNormalUnion = 28;

std::int32_t FloorInt(double v) {
  return static_cast<std::int32_t>(std::floor(v));
}

// Where a plane whose top-left corner lies at canvas (x, y) goes in the target.
void PlaceAt(double x, double y, const NRECT& rect, double scale, std::int32_t rowOffset, std::int32_t& px,
             std::int32_t& py) {
  px = FloorInt((x - rect.x) * scale);
  py = FloorInt((y - rect.y) * scale) + rowOffset;
}

// The planes the active layer is drawn from while a filter preview holds a capture; null otherwise.
struct TLayerPlanes {
  const CImageTile32* plane32 = nullptr;
  const CImageTile8* plane8 = nullptr;
  const CImageTile1* plane1 = nullptr;
};

// The planes a layer drawn as `kind` is drawn from at the mip level; `shown` is the part of the level
// that the target shows (level pixels), the only part of a level waiting to be made that is made.
TLayerPlanes PlanesOf(CMangaLayer& layer, LayerKind kind, std::int32_t level, const CMangaViewFilter* preview,
                      const NRECT& shown) {
  TLayerPlanes planes;
  if (preview != nullptr) {
    planes.plane32 = &preview->GetTile32();
    planes.plane8 = &preview->GetTile8();
    planes.plane1 = &preview->GetTile1();
    return planes;
  }
  if (layer.IsColorRaster()) {
    planes.plane32 = layer.GetMipLevelPart(level, shown);
  } else if (kind == LayerKind::Bit8) {
    planes.plane8 = layer.GetMipmap8().GetLevelPart(level, shown);
  } else if (kind == LayerKind::Bit1) {
    // A halftone 8-bit layer shows the levels of its screen, a 1-bit layer those of its own plane.
    planes.plane8 = layer.GetMipmap().GetLevelPart(level, shown);
  }
  planes.plane1 = &layer.GetTile1();
  return planes;
}

// How a layer is drawn: an 8-bit layer with a halftone shows its screen, except as grey while a filter
// preview holds a capture or content floats.
LayerKind DrawnKind(const CMangaLayer& layer, const CMangaViewFilter& filter, bool floats) {
  const LayerKind kind = layer.GetKind();
  if (kind == LayerKind::Bit8 && layer.GetHalftoneType() != 0 && !filter.IsCaptured() && !floats)
    return LayerKind::Bit1;
  return kind;
}

// The canvas position of a layer's planes as drawn.
void LayerOrigin(CMangaLayer& layer, double& x, double& y) {
  x = layer.GetOffsetX() + std::floor(layer.GetMoveDx() + 0.5);
  y = layer.GetOffsetY() + std::floor(layer.GetMoveDy() + 0.5);
  if (layer.IsText()) {
    x += layer.GetTextOffsetX();
    y += layer.GetTextOffsetY();
  }
}

// The part of a layer's level that a target placing it at (px, py) shows.
NRECT ShownPart(std::int32_t px, std::int32_t py, const CImage32& target) {
  return NRECT(-px, -py, target.GetWidth(), target.GetHeight());
}

// The content of one layer kind at the mip level, drawn with the placement's context.
void DrawLayerContent(TBltOp32& op, CImage32& destination, CMangaLayer& layer, LayerKind kind,
                      std::int32_t level, std::int32_t x, std::int32_t y, int slot,
                      const TLayerPlanes& planes) {
  if (layer.IsColorRaster()) {
    if (planes.plane32 != nullptr) BltTileToImage32(op, destination, x, y, *planes.plane32);
    return;
  }
  if (kind == LayerKind::Bit8) {
    if (planes.plane8 != nullptr) DrawLayerTile8(op, destination, x, y, *planes.plane8);
    return;
  }
  if (kind == LayerKind::Bit1) {
    const bool halftone = layer.GetKind() == LayerKind::Bit8;
    if (level == 0) {
      // A halftone 8-bit layer shows its screen; a 1-bit layer its own plane.
      DrawLayerTile1(op, destination, x, y, halftone ? layer.GetTile1() : *planes.plane1);
    } else if (planes.plane8 != nullptr) {
      DrawLayerTile8(op, destination, x, y, *planes.plane8);
    }
    return;
  }
  if (kind == LayerKind::Folder && !layer.IsFolderBufferDirty(slot)) {
    destination.BltImage(op, 0, 0, *layer.GetFolderBuffer(slot));
  }
}

// Rows of another image as an image of their own: a band that lies wholly inside the target is
// rendered straight into its rows, with nothing to copy afterwards.
class CImageRows final : public CImage32 {
 public:
  CImageRows(CImage32& image, std::int32_t first, std::int32_t rows) : CImage32(ExternalBlock{}) {
    SetBlock(image.PixelAt(0, first), image.GetWidth(), rows);
  }
  ~CImageRows() override { UseInlinePixel(); }
  CImageRows(const CImageRows&) = delete;
  CImageRows& operator=(const CImageRows&) = delete;

  void Free() override { UseInlinePixel(); }
  /// The rows keep their size: only a request for that size succeeds.
  bool Resize(std::int32_t width, std::int32_t height) override { return HasSize(width, height); }
};

}  // namespace

std::int32_t CMangaViewDraw::ChunkRows(std::int32_t width) {
  const std::int32_t rows = kChunkBytes / (4 * std::max<std::int32_t>(width, 1));
  return std::clamp(rows, kMinChunkRows, kMaxChunkRows);
}

void CMangaViewDraw::RenderBands(CImage32& target, const NRECT& rect, std::int32_t level, double scale,
                                 bool skipVector, int threads,
                                 const std::function<void(std::int32_t, std::int32_t)>& finished) {
  // The workers read the corners; they are refreshed here, once, before any starts.
  CMangaViewFloating& floating = *view_->GetFloating();
  if (floating.IsActive() && floating.IsAffineMode()) floating.UpdateCorners();
  const std::int32_t height = target.GetHeight();
  if (height <= 0) return;
  const bool oneThread = threads == 1;
  // Every layer is laid on a few rows at a time, so that those rows and the slot's group buffers stay in
  // the core's own cache while the whole stack passes over them; a band of a large level would not.
  // The workers take the next rows as they finish, one slot each.
  const std::int32_t chunk = ChunkRows(target.GetWidth());
  const std::int32_t chunks = (height + chunk - 1) / chunk;
  const std::int32_t workers = oneThread ? 1 : std::min(kBandCount, chunks);
  std::atomic<std::int32_t> next{0};
  RunWorkers(
      workers,
      [&](int slot) {
        for (std::int32_t k = next.fetch_add(1); k < chunks; k = next.fetch_add(1)) {
          const std::int32_t first = k * chunk;
          const std::int32_t count = std::min(chunk, height - first);
          CImageRows rows(target, first, count);
          RenderRect(rows, true, rect, level, scale, skipVector, slot, -first);
          if (finished) finished(first, count);
        }
      },
      threads);
}

void CMangaViewDraw::MakeShownLevels(const NRECT& rect, std::int32_t level, double scale, std::int32_t width,
                                     std::int32_t height) {
  CMangaEngine* engine = view_->GetEngine();
  // Level 0 is the planes themselves; the merged-image cache stands for every layer.
  if (engine == nullptr || level <= 0 || width <= 0 || height <= 0 || engine->GetMerged().IsComplete())
    return;
  const CMangaViewFilter& filter = *view_->GetFilter();
  const CMangaViewFloating& floating = *view_->GetFloating();
  const bool floats = floating.IsMoving() || floating.IsActive();
  for (std::int32_t i = 0; i < engine->GetLayers().GetCount(); ++i) {
    CMangaLayer& layer = *engine->GetLayerAt(i);
    if (!layer.IsVisible() || !(layer.IsRaster() || layer.IsText())) continue;
    // The active layer under a filter preview is drawn from the preview's planes.
    if (filter.IsCaptured() && i == engine->GetActiveIndex()) continue;
    double x = 0;
    double y = 0;
    LayerOrigin(layer, x, y);
    std::int32_t px = 0;
    std::int32_t py = 0;
    PlaceAt(x, y, rect, scale, 0, px, py);
    PlanesOf(layer, DrawnKind(layer, filter, floats), level, nullptr, NRECT(-px, -py, width, height));
  }
}

void CMangaViewDraw::BandWorker(const TBandJob& job) {
  if (job.skip || job.image == nullptr || job.view == nullptr) return;
  const std::int32_t rowOffset = job.noRowOffset ? 0 : -job.index * job.image->GetHeight();
  job.view->GetDraw()->RenderRect(*job.image, true, job.rect, job.level, job.scale, job.skipVector, job.index,
                                  rowOffset);
}

void CMangaViewDraw::DrawEngineOverlays(CImage32& target, const NRECT& rect, std::int32_t level,
                                        double scale) {
  CMangaEngine* engine = view_->GetEngine();
  if (engine == nullptr) return;
  CMangaEngineOverlay& overlay = engine->GetOverlay();
  for (std::int32_t k = 0; k < overlay.GetCount(); ++k) {
    COverlayImage& image = *overlay.GetAt(k);
    const CImageTile32* plane = image.GetMipmap().GetLevel(level);
    if (plane == nullptr) continue;
    std::int32_t px = 0;
    std::int32_t py = 0;
    PlaceAt(image.GetX(), image.GetY(), rect, scale, 0, px, py);
    TBltOp32 op;
    MakeSlotContext(op, -1);
    op.op = kOpNormalUnion;
    BltToImage32(op, target, px, py, *plane);
  }
}

void CMangaViewDraw::MakeSlotContext(TBltOp32& context, int slot) {
  context = TBltOp32();
  context.workerSlot = slot;
}

void CMangaViewDraw::RenderRect(CImage32& target, bool drawFloating, const NRECT& rect, std::int32_t level,
                                double scale, bool skipVector, int slot, std::int32_t rowOffset) {
  CMangaEngine* engine = view_->GetEngine();
  if (engine == nullptr) return;
  const bool checker = engine->GetCheckerBG();
  CMangaEngineMerged& merged = engine->GetMerged();
  const CImageTile32* cached = merged.IsComplete() ? merged.GetMipmap().GetLevel(level) : nullptr;
  // Under the checker the layers start from clear pixels, which the walk lays down itself.
  const bool clearInWalk = checker && cached == nullptr;
  if (!clearInWalk) target.Fill(checker ? 0u : engine->GetBackgroundArgb());
  if (cached != nullptr) {
    // The merged-image cache holds the whole picture: one blit stands for the layer walk.
    std::int32_t x = 0;
    std::int32_t y = 0;
    PlaceAt(0, 0, rect, scale, rowOffset, x, y);
    TBltOp32 op;
    MakeSlotContext(op, slot < 0 ? 0 : slot);
    op.op = kOpNormalUnion;
    BltToImage32(op, target, x, y, *cached);
  } else {
    Compose(target, drawFloating, rect, level, scale, skipVector, slot, rowOffset, clearInWalk);
  }
  if (checker) {
    // The squares stay fixed to the canvas origin; the phase truncates, as the scroll does.
    const auto phaseX = static_cast<std::int32_t>(-rect.x * scale);
    const auto phaseY = static_cast<std::int32_t>(-rect.y * scale + rowOffset);
    target.FlattenOnChecker(kCheckerLight, kCheckerDark, 16, phaseX, phaseY);
  }
  const CMangaViewFloating& floating = *view_->GetFloating();
  if (!floating.IsMoving() && !floating.IsActive())
    DrawSelection(target, rect, level, scale, slot, rowOffset);
}

void CMangaViewDraw::Compose(CImage32& target, bool drawFloating, const NRECT& rect, std::int32_t level,
                             double scale, bool skipVector, int slot, std::int32_t rowOffset,
                             bool clearTarget) {
  CMangaEngine& engine = *view_->GetEngine();
  const int bufferSlot = slot < 0 ? 0 : slot;
  engine.MarkGroupBuffersDirty(bufferSlot);
  const CMangaViewFilter& filter = *view_->GetFilter();
  const CMangaViewFloating& floating = *view_->GetFloating();
  const bool floats = floating.IsMoving() || floating.IsActive();
  const std::int32_t active = engine.GetActiveIndex();
  const std::int32_t count = engine.GetLayers().GetCount();
  CMangaEngineAnimation& onion = engine.GetAnimation();
  if (clearTarget && onion.IsEnabled()) {
    target.Fill(0);
    clearTarget = false;
  }
  if (onion.IsEnabled()) {
    // The frames before and after the current one, tinted, under every layer.
    std::int32_t ox = 0;
    std::int32_t oy = 0;
    PlaceAt(0, 0, rect, scale, rowOffset, ox, oy);
    TBltOp32 tint;
    MakeSlotContext(tint, bufferSlot);
    tint.op = kOpNormalUnion;
    tint.opacity = CMangaEngineAnimation::GetOpacity();
    tint.color = CMangaEngineAnimation::GetPrevColor();
    if (const CImageTile8* frame = onion.GetPrevMipmap().GetLevel(level))
      DrawLayerTile8(tint, target, ox, oy, *frame);
    tint.color = CMangaEngineAnimation::GetNextColor();
    if (const CImageTile8* frame = onion.GetNextMipmap().GetLevel(level))
      DrawLayerTile8(tint, target, ox, oy, *frame);
  }
  for (std::int32_t i = 0; i < count; ++i) {
    CMangaLayer& layer = *engine.GetLayerAt(i);
    TLayerPlacement place;
    if (!PlaceLayer(engine, i, bufferSlot, target, place, false)) continue;
    // With the onion skin on, only the current frame is shown as it is.
    if (onion.IsEnabled() && !onion.IsInCurrentFrame(i)) place.visible = false;

    double x = 0;
    double y = 0;
    LayerOrigin(layer, x, y);
    std::int32_t px = 0;
    std::int32_t py = 0;
    PlaceAt(x, y, rect, scale, rowOffset, px, py);
    const NRECT shown = ShownPart(px, py, target);

    // While a filter preview holds a capture the active layer is drawn from it, and tones as grey; so
    // they are while content floats.
    const CMangaViewFilter* preview = filter.IsCaptured() && i == active ? &filter : nullptr;
    const LayerKind kind = DrawnKind(layer, filter, floats);
    // A mask being moved or transformed shows its pixels as paint.
    if (i == active && floats && place.kind == LayerPlacementKind::Mask && layer.GetMaskingType() == 1) {
      place.op = kOpNormalUnion;
    }

    TBltOp32 op;
    MakeSlotContext(op, bufferSlot);
    op.op = place.op;
    op.opacity = static_cast<std::uint8_t>(place.alpha);
    op.color = layer.GetColor();
    // Vector layers are drawn from their view raster, which cache tiles never hold.
    const bool drawable = !(layer.IsVector() && skipVector);
    // A group base grows its used rectangle by what its plane blits touched; an image blitted whole
    // (a view raster, a folder buffer, a floating preview) makes it the whole buffer.
    bool wholeImage = false;
    // A colour plane is laid onto a buffer that is due to be cleared (a group base's clip buffer, or the
    // target before anything is drawn on it) as the buffer is cleared, each pixel written once; any other
    // layer finds the buffer cleared.
    const bool colourPlane = place.visible && drawable && !layer.IsVector() && layer.IsColorRaster() &&
                             (clearTarget || place.kind == LayerPlacementKind::GroupBase);
    const CImageTile32* plane = colourPlane ? PlanesOf(layer, kind, level, preview, shown).plane32 : nullptr;
    const bool plainPlane = plane != nullptr;
    bool laidOntoClear = false;
    if (place.kind == LayerPlacementKind::GroupBase) {
      if (plainPlane) {
        FitGroupBuffer(*place.destination, target);
        BltToClearImage32(op, *place.destination, px, py, *plane);
        laidOntoClear = true;
      } else {
        ClearGroupBuffer(*place.destination, target);
      }
    }
    if (clearTarget) {
      if (place.kind == LayerPlacementKind::Plain && place.destination == &target && plainPlane) {
        BltToClearImage32(op, target, px, py, *plane);
        laidOntoClear = true;
      } else {
        target.Fill(0);
      }
      clearTarget = false;
    }
    const bool content = place.visible && drawable && place.destination != nullptr && !laidOntoClear;
    if (content && layer.IsVector()) {
      if (const CImage32* raster = view_->GetVectorRaster(layer)) {
        std::int32_t rx = 0;
        std::int32_t ry = 0;
        PlaceAt(view_->GetRasterOriginX(), view_->GetRasterOriginY(), rect, scale, rowOffset, rx, ry);
        place.destination->BltImage(op, rx, ry, *raster);
        wholeImage = true;
      }
    } else if (content) {
      DrawLayerContent(op, *place.destination, layer, kind, level, px, py, bufferSlot,
                       PlanesOf(layer, kind, level, preview, shown));
      wholeImage = kind == LayerKind::Folder;
    }
    if (i == active && drawFloating && floating.IsMoving()) {
      DrawMovePreview(op, place, layer, target, rect, level, scale, rowOffset);
      wholeImage = true;
    }
    if (i == active && drawFloating && floating.IsActive()) {
      DrawTransformPreview(op, place, layer, target, rect, level, scale, slot, rowOffset);
      wholeImage = true;
    }
    if (place.visible && place.destination != nullptr && layer.GetOverlay().HasItems()) {
      if (const CImageTile32* plane = layer.GetOverlay().GetMipmap().GetLevel(level)) {
        std::int32_t ox = 0;
        std::int32_t oy = 0;
        PlaceAt(0, 0, rect, scale, rowOffset, ox, oy);
        BltTileToImage32(op, *place.destination, ox, oy, *plane);
      }
    }
    if (place.kind == LayerPlacementKind::GroupBase) {
      NRECT& used = *layer.GetClipRect(bufferSlot);
      if (wholeImage) {
        used = NRECT(0, 0, place.destination->GetWidth(), place.destination->GetHeight());
      } else {
        used.Union(op.dirty);
      }
    }
    CloseClipGroup(engine, i, bufferSlot, place, true);
  }
  if (clearTarget) target.Fill(0);
}

void CMangaViewDraw::DrawMovePreview(TBltOp32& op, const TLayerPlacement& place, CMangaLayer& layer,
                                     CImage32& target, const NRECT& rect, std::int32_t level, double scale,
                                     std::int32_t rowOffset) {
  const CMangaViewFloating& floating = *view_->GetFloating();
  const CMangaEngine& engine = *view_->GetEngine();
  const bool axisLock = engine.IsShiftDown();
  const auto px = static_cast<std::int32_t>(
      (std::floor(floating.GetMoveX(axisLock) + 0.5) + (floating.GetRect().x - rect.x)) * scale);
  const auto py =
      static_cast<std::int32_t>(
          (std::floor(floating.GetMoveY(axisLock) + 0.5) + (floating.GetRect().y - rect.y)) * scale) +
      rowOffset;
  const auto draw = [&](TBltOp32& context, CImage32& destination) {
    if (layer.Is32bpp()) {
      if (const CImageTile32* plane = floating.GetMip32().GetLevel(level))
        BltToImage32(context, destination, px, py, *plane);
    } else if (layer.Is8bpp()) {
      if (const CImageTile8* plane = floating.GetMip8().GetLevel(level))
        BltToImage32(context, destination, px, py, *plane);
    } else if (layer.Is1bpp()) {
      if (level == 0) {
        BltToImage32(context, destination, px, py, floating.GetPixels1());
      } else if (const CImageTile8* plane = floating.GetMipmap1().GetLevel(level)) {
        BltToImage32(context, destination, px, py, *plane);
      }
    }
  };
  if (!layer.IsRaster()) return;
  if (place.kind == LayerPlacementKind::Plain) {
    if (place.destination != nullptr) draw(op, *place.destination);
    return;
  }
  CImage32& work = FloatingWork(op.workerSlot, target);
  TBltOp32 paint = op;
  paint.op = kOpNormalUnion;
  paint.opacity = 255;
  draw(paint, work);
  if (place.destination != nullptr) place.destination->BltImage(op, 0, 0, work);
}

namespace {

// One source plane at the drawn level through the sampler family of its depth.
// `reduction` is how much smaller than the drawn level the source plane is (1 at that level).
template <class Plane>
void MapFloating(CImage32& work, const Plane& source, const CMangaViewFloating& floating, double cx,
                 double cy, double scale, const NRECT& rect, std::int32_t rowOffset,
                 const TTexMapParam& param, double reduction = 1.0) {
  const double w = source.GetWidth();
  const double h = source.GetHeight();
  if (floating.IsAffineMode()) {
    const double sx = floating.GetScaleX() / reduction;
    const double sy = floating.GetScaleY() / reduction;
    if constexpr (std::is_same_v<Plane, CImageTile32>) {
      TexDrawAffine32(work, cx, cy, floating.GetAngle(), sx, sy, source, param);
    } else if constexpr (std::is_same_v<Plane, CImageTile8>) {
      TexDrawAffine8(work, cx, cy, floating.GetAngle(), sx, sy, source, param);
    } else {
      TexDrawAffine1(work, cx, cy, floating.GetAngle(), sx, sy, source, param);
    }
  } else if (floating.IsPerspectiveMode()) {
    TTexPolygon quad;
    BuildPerspectiveQuad(quad, floating, w, h, scale, rect, rowOffset);
    CPerspectiveMapper<Plane> mapper;
    mapper.SetDepth(3);
    mapper.SetAdaptive(floating.IsPerspectiveCorrection() ? 1 : 0);
    mapper.Draw(work, source, quad, param);
  } else {
    TTexMapMesh grid;
    BuildMeshGrid(grid, floating, w, h, scale, rect, rowOffset);
    CMeshMapper<Plane> mapper;
    mapper.Draw(work, source, grid, param);
  }
}

// The level of the floating pixels to draw from: the one the applied transform reads at the size the
// content takes on the screen, so that a shrunk preview shows the pixels that applying writes. The
// reduction from the view's own level comes back in `reduction`.
template <class Mipmap>
auto* FloatingLevel(const Mipmap& mipmap, const CMangaViewFloating& floating, std::int32_t level,
                    double scale, double& reduction) {
  reduction = 1.0;
  double own = 1.0;
  if (floating.IsAffineMode()) own = (floating.GetScaleX() + floating.GetScaleY()) / 2;
  if (floating.IsPerspectiveMode()) own = floating.PerspectiveScale();
  double levelScale = 1.0;
  double residual = 1.0;
  const std::int32_t chosen = SelectMipmapLevel(scale * own, levelScale, residual);
  if (chosen > level) {
    if (auto* plane = mipmap.GetLevel(chosen)) {
      reduction = levelScale / scale;
      return plane;
    }
  }
  return mipmap.GetLevel(level);
}

}  // namespace

void CMangaViewDraw::DrawTransformPreview(TBltOp32& op, const TLayerPlacement& place, CMangaLayer& layer,
                                          CImage32& target, const NRECT& rect, std::int32_t level,
                                          double scale, int slot, std::int32_t rowOffset) {
  CMangaViewFloating& floating = *view_->GetFloating();
  const NRECT& r = floating.GetRect();
  const double cx = std::trunc((r.x + r.w * 0.5 + std::floor(floating.GetOffsetX() + 0.5) - rect.x) * scale);
  const double cy =
      std::trunc((r.y + r.h * 0.5 + std::floor(floating.GetOffsetY() + 0.5) - rect.y) * scale) + rowOffset;
  TTexMapParam param;
  InitTexMapParam(param);
  param.color = layer.GetColor();
  param.opacity = 255;
  param.filter = filter_;
  CImage32& work = FloatingWork(op.workerSlot, target);
  bool drawn = true;
  if (layer.Is32bpp() || layer.IsFolder()) {
    double reduction = 1.0;
    if (const CImageTile32* plane = FloatingLevel(floating.GetMip32(), floating, level, scale, reduction)) {
      MapFloating(work, *plane, floating, cx, cy, scale, rect, rowOffset, param, reduction);
    }
  } else if (layer.Is8bpp()) {
    double reduction = 1.0;
    if (const CImageTile8* plane = FloatingLevel(floating.GetMip8(), floating, level, scale, reduction)) {
      MapFloating(work, *plane, floating, cx, cy, scale, rect, rowOffset, param, reduction);
    }
  } else if (layer.Is1bpp()) {
    if (level == 0) {
      MapFloating(work, floating.GetPixels1(), floating, cx, cy, scale, rect, rowOffset, param);
    } else if (const CImageTile8* plane = floating.GetMipmap1().GetLevel(level)) {
      MapFloating(work, *plane, floating, cx, cy, scale, rect, rowOffset, param);
    }
  } else {
    drawn = false;
  }
  if (floating.IsAffineMode() && slot < 0) floating.UpdateCorners();
  if (drawn && place.destination != nullptr) place.destination->BltImage(op, 0, 0, work);
}

CImage32& CMangaViewDraw::FloatingWork(int slot, const CImage32& like) {
  CImage32& work = floatingWork_[slot < 0 ? 0 : slot];
  if (work.GetWidth() != like.GetWidth() || work.GetHeight() != like.GetHeight()) {
    work.Resize(like.GetWidth(), like.GetHeight());
  }
  work.Fill(0);
  return work;
}

void CMangaViewDraw::DrawSelection(CImage32& target, const NRECT& rect, std::int32_t level, double scale,
                                   int slot, std::int32_t rowOffset) {
  CMangaEngine& engine = *view_->GetEngine();
  const CMangaSystem* system = engine.GetSystem();
  CMangaSelect* select = engine.GetActiveSelect();
  if (system == nullptr || select == nullptr) return;
  const bool pen = system->IsSelectPenMode();
  const bool tint = (system->GetSelectDisplay() & 2) != 0 && !pen;
  // Whether the mask holds a tile is the dearer question (it walks the tile table): ask it last.
  if (!(tint || pen) || !select->GetMask().HasAnyTile()) return;
  const CImageTile8* plane = select->GetMipmap().GetLevel(level);
  if (plane == nullptr) return;
  TBltOp32 op;
  MakeSlotContext(op, slot < 0 ? 0 : slot);
  if (tint) {
    op.op = kOpColorOutsideCoverage;
    op.color = system->GetSelectColorValue();
    op.opacity = system->GetSelectColorAlpha();
  } else {
    op.op = kOpNormal;
    op.color = system->GetQuickMaskColor();
    op.opacity = system->GetQuickMaskAlpha();
  }
  std::int32_t px = 0;
  std::int32_t py = 0;
  PlaceAt(0, 0, rect, scale, rowOffset, px, py);
  DrawLayerTile8(op, target, px, py, *plane);
}

}  // namespace zenk
