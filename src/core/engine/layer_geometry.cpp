// Moving, re-fitting and cropping a layer's plane.
#include <cstdlib>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

namespace zenk {
namespace {

// The new offset and plane length on one axis for content at document position `pos` of length `len`
// on a document side of `side`: the offset is a non-positive multiple of 128 and the plane covers both
// the document and the content.
struct TAxisFit {
  std::int32_t offset;
  std::int32_t length;
  std::int32_t contentAt;  // where the content starts in the new plane
};

TAxisFit FitAxis(std::int64_t pos, std::int64_t len, std::int64_t side) {
  const std::int64_t posPart = pos > 0 ? pos : 0;
  std::int64_t neg = pos < 0 ? pos : 0;
  std::int64_t pad = 0;
  if ((-neg) % 128 != 0) {
    pad = 128 - (-neg) % 128;
    neg -= pad;
  }
  std::int64_t length = side;
  if (pos < 0) length = side - pos + pad;
  if (pos + len + pad >= side) length = std::llabs(pos) + len + pad;
  if (length < side - neg) length = side - neg;
  return {static_cast<std::int32_t>(neg), static_cast<std::int32_t>(length),
          static_cast<std::int32_t>(posPart + pad)};
}

template <class Plane>
void FitPlaneOf(CMangaLayer& layer, Plane& plane, std::int32_t dx, std::int32_t dy, std::int32_t docW,
                std::int32_t docH) {
  const NRECT content = plane.GetPaintedBounds();
  if (content.IsEmpty()) {
    layer.ResizePlanes(docW, docH);
    layer.SetOffset(0, 0);
    return;
  }
  Plane saved;
  saved.Resize(content.w, content.h);
  saved.CopyPlane(-content.x, -content.y, plane);
  const std::int64_t x = std::int64_t{content.x} + layer.GetOffsetX() + dx;
  const std::int64_t y = std::int64_t{content.y} + layer.GetOffsetY() + dy;
  const TAxisFit fx = FitAxis(x, content.w, docW);
  const TAxisFit fy = FitAxis(y, content.h, docH);
  layer.ResizePlanes(fx.length, fy.length);
  plane.CopyPlane(fx.contentAt, fy.contentAt, saved);
  plane.FreeEmptyTiles();
  layer.SetOffset(fx.offset, fy.offset);
  layer.RefreshAll();
}

template <class Plane>
void CropPlaneOf(CMangaLayer& layer, Plane& plane, std::int32_t x, std::int32_t y, std::int32_t w,
                 std::int32_t h) {
  Plane saved;
  saved.CopyFrom(plane);
  layer.ResizePlanes(w, h);
  plane.CopyPlane(layer.GetOffsetX() - x, layer.GetOffsetY() - y, saved);
  plane.FreeEmptyTiles();
  layer.SetOffset(0, 0);
}

template <class Plane>
void PlacePlaneOf(CMangaLayer& layer, Plane& plane, std::int32_t offsetX, std::int32_t offsetY,
                  std::int32_t w, std::int32_t h, std::int32_t dx, std::int32_t dy) {
  // Content at document q lies at plane q - offset now; moved by (dx, dy) onto a plane at the given
  // offset it lies at q + d - given offset, a shift of offset - given offset + d.
  Plane saved;
  saved.CopyFrom(plane);
  const std::int32_t shiftX = layer.GetOffsetX() - offsetX + dx;
  const std::int32_t shiftY = layer.GetOffsetY() - offsetY + dy;
  layer.ResizePlanes(w, h);
  plane.CopyPlane(shiftX, shiftY, saved);
  plane.FreeEmptyTiles();
  layer.SetOffset(offsetX, offsetY);
}

}  // namespace

void CMangaLayer::FitPlane(std::int32_t dx, std::int32_t dy) {
  if (IsText()) {
    SetTextOffset(textOffsetX_ + dx, textOffsetY_ + dy);
    return;
  }
  if (!IsRaster() || engine_ == nullptr) return;
  const std::int32_t docW = engine_->GetWidth();
  const std::int32_t docH = engine_->GetHeight();
  switch (GetKind()) {
    case LayerKind::Bit32:
      FitPlaneOf(*this, plane32_, dx, dy, docW, docH);
      break;
    case LayerKind::Bit8:
      FitPlaneOf(*this, plane8_, dx, dy, docW, docH);
      break;
    default:
      FitPlaneOf(*this, plane1_, dx, dy, docW, docH);
      break;
  }
}

void CMangaLayer::Crop(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  switch (GetKind()) {
    case LayerKind::Bit32:
      CropPlaneOf(*this, plane32_, x, y, w, h);
      break;
    case LayerKind::Bit8:
      CropPlaneOf(*this, plane8_, x, y, w, h);
      break;
    case LayerKind::Bit1:
      CropPlaneOf(*this, plane1_, x, y, w, h);
      break;
    case LayerKind::Text:
      SetTextOffset(textOffsetX_ - x, textOffsetY_ - y);
      break;
    default:
      break;
  }
  SetSize(w, h);
}

void CMangaLayer::RestorePlacement(std::int32_t offsetX, std::int32_t offsetY, std::int32_t w, std::int32_t h,
                                   std::int32_t dx, std::int32_t dy) {
  switch (GetKind()) {
    case LayerKind::Bit32:
      PlacePlaneOf(*this, plane32_, offsetX, offsetY, w, h, dx, dy);
      break;
    case LayerKind::Bit8:
      PlacePlaneOf(*this, plane8_, offsetX, offsetY, w, h, dx, dy);
      break;
    case LayerKind::Bit1:
      PlacePlaneOf(*this, plane1_, offsetX, offsetY, w, h, dx, dy);
      break;
    default:
      FitPlane(dx, dy);
      return;
  }
  RefreshAll();
}

}  // namespace zenk
