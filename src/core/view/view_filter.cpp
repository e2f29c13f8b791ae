/*
 * Copies the shown part of the active layer, at the mip level the zoom selects, into a plane of
 * matching depth for a filter's preview. Capture takes its region from GetSourceRect, which also
 * stores the mask level and scale that GetMaskLevel and GetScale answer with. The const queries
 * work the level out afresh from the current zoom and leave that stored choice alone.
 */
#include "core/view/view_filter.h"

#include "core/engine/manga_engine.h"
#include "core/raster/tile/mipmap.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

constexpr std::int32_t kOpOr = 2;
// Canvas pixels captured beyond the visible area at the right and bottom, and level pixels on every side.
constexpr std::int32_t kCanvasMargin = 128;
constexpr std::int32_t kLevelMargin = 32;

template <class Plane>
void CopyRegion(Plane& to, const Plane& from, const NRECT& r) {
  to.Resize(from.GetWidth(), from.GetHeight());
  // The OR below gives a plain copy only over empty tiles; pixels of an earlier capture would
  // otherwise mix in. The plane keeps the source's full size, so copied pixels stay at their
  // source coordinates.
  to.FreeTiles();
  typename Plane::BltRecord op;
  op.op = kOpOr;
  to.BltPlaneRect(op, r.x, r.y, from, r.x, r.y, r.w, r.h);
}

}  // namespace

double CMangaViewFilter::DisplayScale(std::int32_t& level) const {
  double levelScale = 1.0;
  double residual = 1.0;
  level = SelectMipmapLevel(view_->GetInfo()->GetZoom(), levelScale, residual);
  if (level < 0) level = 0;
  return levelScale;
}

// Goes from canvas pixels to the layer's own level pixels: at scale 0.5 with a layer offset of 20,
// x 100 becomes 40 and width 800 becomes (800 + 128) * 0.5 = 464. Without a layer the offset
// counts as 0.
NRECT CMangaViewFilter::ToLevel(const NRECT& v, double levelScale) const {
  const CMangaLayer* layer = view_->GetEngine()->GetActiveLayer();
  const std::int32_t ox = layer != nullptr ? layer->GetOffsetX() : 0;
  const std::int32_t oy = layer != nullptr ? layer->GetOffsetY() : 0;
  return NRECT(static_cast<std::int32_t>((v.x - ox) * levelScale),
               static_cast<std::int32_t>((v.y - oy) * levelScale),
               static_cast<std::int32_t>((v.w + kCanvasMargin) * levelScale),
               static_cast<std::int32_t>((v.h + kCanvasMargin) * levelScale));
}

NRECT CMangaViewFilter::GetSourceRect() {
  std::int32_t level = 0;
  const double levelScale = DisplayScale(level);
  maskLevel_ = level;
  scale_ = levelScale;
  return ToLevel(view_->GetVisibleCanvasRect(), levelScale);
}

NRECT CMangaViewFilter::GetSourceRectInSelection() const {
  std::int32_t level = 0;
  const double levelScale = DisplayScale(level);
  NRECT v = view_->GetVisibleCanvasRect();
  const CMangaSelect* select = view_->GetEngine()->GetActiveSelect();
  // A selection without tiles does not limit the region. ToLevel adds its margin after the
  // limiting.
  if (select != nullptr && select->GetMask().HasAnyTile()) {
    NRECT limited;
    NRECT::Intersect(limited, v, select->GetMask().GetUsedBounds());
    v = limited;
  }
  return ToLevel(v, levelScale);
}

void CMangaViewFilter::GetLayerOffsetAtLevel(std::int32_t& x, std::int32_t& y) const {
  std::int32_t level = 0;
  const double levelScale = DisplayScale(level);
  const CMangaLayer* layer = view_->GetEngine()->GetActiveLayer();
  x = layer != nullptr ? static_cast<std::int32_t>(layer->GetOffsetX() * levelScale) : 0;
  y = layer != nullptr ? static_cast<std::int32_t>(layer->GetOffsetY() * levelScale) : 0;
}

void CMangaViewFilter::Capture() {
  captured_ = true;
  CMangaLayer* layer = view_->GetEngine()->GetActiveLayer();
  if (layer == nullptr) return;
  NRECT r = GetSourceRect();
  // This margin is in level pixels, so the zoom does not shrink it: x 40 and width 464 become 8
  // and 528.
  r = NRECT(r.x - kLevelMargin, r.y - kLevelMargin, r.w + 2 * kLevelMargin, r.h + 2 * kLevelMargin);
  std::int32_t level = 0;
  DisplayScale(level);
  switch (layer->GetKind()) {
    case LayerKind::Bit32:
      if (const CImageTile32* src = layer->GetMipmap32().GetLevel(level)) CopyRegion(plane32_, *src, r);
      break;
    case LayerKind::Bit8:
      if (const CImageTile8* src = layer->GetMipmap8().GetLevel(level)) CopyRegion(plane8_, *src, r);
      break;
    case LayerKind::Bit1:
      // The coarser levels of a 1-bit layer are 8-bit planes, so there the copy goes to plane8_
      // and plane1_ is not touched.
      if (level == 0) {
        CopyRegion(plane1_, layer->GetTile1(), r);
      } else if (const CImageTile8* src = layer->GetMipmap().GetLevel(level)) {
        CopyRegion(plane8_, *src, r);
      }
      break;
    default:
      break;
  }
}

void CMangaViewFilter::Release() {
  captured_ = false;
  plane32_.FreeTiles();
  plane8_.FreeTiles();
  plane1_.FreeTiles();
}

CImageTile8* CMangaViewFilter::GetMaskLevel() const {
  CMangaSelect* select = view_->GetEngine() != nullptr ? view_->GetEngine()->GetActiveSelect() : nullptr;
  return select != nullptr && maskLevel_ >= 0 ? select->GetMipmap().GetLevel(maskLevel_) : nullptr;
}

std::int64_t CMangaViewFilter::GetMemoryUsage() const {
  std::int64_t bytes = plane32_.GetTileBytes() + plane8_.GetTileBytes() + plane1_.GetTileBytes();
  // The mask level belongs to the selection, not to the capture, but is counted with it.
  if (const CImageTile8* mask = GetMaskLevel()) bytes += mask->GetTileBytes();
  return bytes;
}

}  // namespace zenk
