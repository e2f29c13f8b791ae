/*
 * Lifts the selected pixels of the active layer into floating planes, keeps the move, affine,
 * perspective or mesh geometry applied to them, and puts them back or lays them down elsewhere.
 * Lift fills two planes per depth: the whole rectangle as it was, for RestoreToLayer, and the
 * selected pixels alone, for previews and CommitMove. rect_ is in canvas pixels, and a layer's
 * offset is subtracted wherever its plane is touched. The corners and mesh points are canvas
 * points too, and the two builders at the end turn them into target vertices with texture
 * coordinates. End drops the planes and both state flags.
 */
#include "core/view/view_floating.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/engine/manga_compositor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/geom/shape.h"
#include "core/raster/tile/tile_blit.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

TBltOp32 Op32(BlendOp code) {
  TBltOp32 op;
  op.op = OpCode(code);
  return op;
}

TBltOp8 Op8(BlendOp code, std::uint8_t value = 0) {
  TBltOp8 op;
  op.op = OpCode(code);
  op.value = value;
  return op;
}

// The bounds of the pixels whose alpha is not 0, tile by tile.
NRECT OpaqueBounds(const CImageTile32& plane) {
  NRECT bounds;
  for (std::int32_t row = 0; row < plane.GetTilesY(); ++row) {
    for (std::int32_t col = 0; col < plane.GetTilesX(); ++col) {
      const CImage32* tile = plane.GetTile(col, row);
      if (tile == nullptr) continue;
      const std::int32_t ox = col * CImageTile32::kTileSize;
      const std::int32_t oy = row * CImageTile32::kTileSize;
      // Tiles at the right and bottom edges may reach past the plane, so the scan stops at the
      // plane's size.
      const std::int32_t w = std::min(CImageTile32::kTileSize, plane.GetWidth() - ox);
      const std::int32_t h = std::min(CImageTile32::kTileSize, plane.GetHeight() - oy);
      for (std::int32_t y = 0; y < h; ++y) {
        const std::uint32_t* pixels = tile->RowPtr(0, y, w);
        std::int32_t first = -1;
        std::int32_t last = -1;
        for (std::int32_t x = 0; x < w; ++x) {
          if ((pixels[x] >> 24) == 0) continue;
          if (first < 0) first = x;
          last = x;
        }
        // One span per row, from the first to the last pixel with alpha, is enough: gaps between
        // them cannot change the bounds.
        if (first >= 0) bounds.Union(NRECT(ox + first, oy + y, last - first + 1, 1));
      }
    }
  }
  return bounds;
}

// The result is in the layer's own plane pixels, not canvas pixels. A layer that is none of the
// three depths gives an empty rectangle.
NRECT ContentBounds(const CMangaLayer& layer) {
  if (layer.Is32bpp()) return OpaqueBounds(layer.GetTile32());
  if (layer.Is8bpp()) return layer.GetTile8().GetPaintedBounds();
  if (layer.Is1bpp()) return layer.GetTile1().GetInkBounds();
  return NRECT();
}

// A selection object without tiles counts as no selection, so the lift then takes the layer's
// whole content.
bool HasMask(const CMangaSelect* select) {
  return select != nullptr && select->GetMask().HasAnyTile();
}

// Takes the selected part out of a raster layer's plane: through the mask, or the whole rectangle.
void EraseFromLayer(CMangaLayer& layer, const CImageTile8* mask, const NRECT& layerRect) {
  // The mask lies in canvas pixels, so it is laid on the plane at the negated offset: with a layer
  // offset of 30, mask column 100 erases plane column 70. layerRect is read only when there is no
  // mask.
  const std::int32_t mx = -layer.GetOffsetX();
  const std::int32_t my = -layer.GetOffsetY();
  if (layer.Is32bpp()) {
    if (mask != nullptr) {
      BltToTile32(Op32(BlendOp::Erase), layer.GetTile32(), mx, my, *mask);
    } else {
      layer.GetTile32().FillRect(layerRect.x, layerRect.y, layerRect.w, layerRect.h, 0);
    }
  } else if (layer.Is8bpp()) {
    if (mask != nullptr) {
      BltPlaneEx(Op8(BlendOp::Subtract), layer.GetTile8(), mx, my, *mask);
    } else {
      layer.GetTile8().FillRect(layerRect.x, layerRect.y, layerRect.w, layerRect.h, 0);
    }
  } else if (layer.Is1bpp()) {
    if (mask != nullptr) {
      BltTile8ToTile(Op8(BlendOp::Subtract), layer.GetTile1(), mx, my, *mask);
    } else {
      layer.GetTile1().FillRect(layerRect.x, layerRect.y, layerRect.w, layerRect.h, 0);
    }
  }
}

}  // namespace

CMangaViewFloating::CMangaViewFloating(CMangaView* view) : view_(view), meshPoints_(25) {
  mip32_.SetSource(&pixels32_);
  mip8_.SetSource(&pixels8_);
  mip1_.SetSource(&pixels1_);
}

CMangaViewFloating::~CMangaViewFloating() = default;

// The moving, active and cut flags are not part of this, nor are the corner and mesh points, which
// keep their values until UpdateCorners or InitMesh writes them.
void CMangaViewFloating::ResetTransform() {
  offsetX_ = offsetY_ = 0;
  angle_ = 0;
  scaleX_ = scaleY_ = 1.0;
  mode_ = FloatingMode::Affine;
  moveX_ = moveY_ = 0;
}

void CMangaViewFloating::FreePlanes() {
  for (auto* plane : {&saved32_, &pixels32_}) plane->Resize(0, 0);
  for (auto* plane : {&saved8_, &pixels8_}) plane->Resize(0, 0);
  for (auto* plane : {&saved1_, &pixels1_}) plane->Resize(0, 0);
  mip32_.SetSource(&pixels32_);
  mip8_.SetSource(&pixels8_);
  mip1_.SetSource(&pixels1_);
}

// Finds the bounds in canvas pixels (painted mask, folder content or layer content, in that order
// of choice), copies that rectangle out, trims the copy to the mask and, for a cut, erases the
// source last. The order matters: erasing before both copies exist would lose the pixels. It also
// resets the transform, so a caller that wants another mode has to set it afterwards.
void CMangaViewFloating::Lift(CMangaLayer& layer, CMangaSelect* select, bool cut, bool alignToTwo) {
  FreePlanes();
  childCopies_.clear();
  cut_ = cut;
  ResetTransform();
  CMangaEngine* engine = view_ != nullptr ? view_->GetEngine() : nullptr;
  const CImageTile8* mask = HasMask(select) ? &select->GetMask() : nullptr;

  NRECT bounds;
  if (mask != nullptr) {
    bounds = mask->GetPaintedBounds();
  } else if (layer.IsFolder()) {
    bounds = engine != nullptr ? engine->GetFolderContentBounds() : NRECT();
  } else {
    bounds = ContentBounds(layer);
    // Content bounds come in plane pixels, while the mask's bounds are already canvas pixels; the
    // shift brings both to the same space.
    bounds.x += layer.GetOffsetX();
    bounds.y += layer.GetOffsetY();
  }
  // With nothing to lift the planes stay empty, and the empty rect_ is what RestoreToLayer and
  // CommitMove test before touching a raster layer.
  if (bounds.IsEmpty()) {
    rect_ = NRECT();
    originX_ = originY_ = 0;
    return;
  }
  // Transforms and meshes ask for this, moves do not. It has to happen before rect_ is stored,
  // since the planes, the corners and the way back all use the same rectangle.
  if (alignToTwo) {
    bounds.Inflate(1, 1);
    bounds.AlignToGrid2(2, 2);
  }
  rect_ = bounds;
  NRECT b = bounds;
  b.x -= layer.GetOffsetX();
  b.y -= layer.GetOffsetY();
  originX_ = b.x;
  originY_ = b.y;
  // This equals -rect_.x: with rect_.x 100 and a layer offset of 30, b.x is 70 and maskX is -70 -
  // 30 = -100, so canvas column 100 of the mask falls on column 0 of the floating plane.
  const std::int32_t maskX = -b.x - layer.GetOffsetX();
  const std::int32_t maskY = -b.y - layer.GetOffsetY();

  if (layer.Is32bpp()) {
    pixels32_.Resize(b.w, b.h);
    BlitTile32(Op32(BlendOp::Or), pixels32_, -b.x, -b.y, layer.GetTile32());
    // The snapshot is taken before the mask trims the pixels. It must hold the unselected pixels
    // as well, because RestoreToLayer copies the whole rectangle back over the layer.
    saved32_.CopyFrom(pixels32_);
    if (mask != nullptr) BltToTile32(Op32(BlendOp::EraseOutside), pixels32_, maskX, maskY, *mask);
    mip32_.SetSource(&pixels32_);
    mip32_.BuildLevels();
  } else if (layer.Is8bpp()) {
    pixels8_.Resize(b.w, b.h);
    BltPlaneEx(Op8(BlendOp::Or), pixels8_, -b.x, -b.y, layer.GetTile8());
    saved8_.CopyFrom(pixels8_);
    if (mask != nullptr) BltPlaneEx(Op8(BlendOp::SubtractOutside), pixels8_, maskX, maskY, *mask);
    mip8_.SetSource(&pixels8_);
    mip8_.BuildLevels();
  } else if (layer.Is1bpp()) {
    pixels1_.Resize(b.w, b.h);
    BltTile1ToTile(Op8(BlendOp::Or), pixels1_, -b.x, -b.y, layer.GetTile1());
    saved1_.CopyFrom(pixels1_);
    if (mask != nullptr) BltTile8ToTile(Op8(BlendOp::SubtractOutside), pixels1_, maskX, maskY, *mask);
    mip1_.SetSource(&pixels1_);
    mip1_.BuildAllLevels();
  } else if (layer.IsFolder()) {
    // A folder has no plane of its own to erase, so LiftFolder cuts and refreshes the members
    // itself and the common cut below is passed by.
    LiftFolder(layer, mask, cut, b);
    return;
  } else {
    return;
  }
  if (cut) {
    EraseFromLayer(layer, mask, b);
    layer.RefreshRect(b.x, b.y, b.w, b.h);
  }
}

// Floats the folder as one merged 32-bit picture, whatever depths its members have. For a cut it
// then copies and erases the raster members one by one.
void CMangaViewFloating::LiftFolder(CMangaLayer& folder, const CImageTile8* mask, bool cut,
                                    const NRECT& layerRect) {
  CMangaEngine* engine = view_ != nullptr ? view_->GetEngine() : nullptr;
  if (engine == nullptr) return;
  const std::int32_t index = engine->FindLayerIndex(&folder);
  CImageTile32 merged;
  engine->GetRaster().RenderFolderRasterToTile32(merged, index);
  pixels32_.Resize(layerRect.w, layerRect.h);
  // The merged picture is in canvas pixels like the mask, so both are placed by rect_ and only the
  // size of layerRect is used.
  BlitTile32(Op32(BlendOp::Or), pixels32_, -rect_.x, -rect_.y, merged);
  if (mask != nullptr) BltToTile32(Op32(BlendOp::EraseOutside), pixels32_, -rect_.x, -rect_.y, *mask);
  mip32_.SetSource(&pixels32_);
  mip32_.BuildLevels();
  // Without a cut the members are unchanged and no copies are kept, which leaves RestoreToLayer
  // nothing to do for the folder.
  if (!cut) return;
  std::int32_t lowest = 0;
  std::int32_t highest = 0;
  if (!engine->GetFolderRange(index, lowest, highest)) return;
  for (std::int32_t i = lowest; i <= highest; ++i) {
    CMangaLayer& member = *engine->GetLayerAt(i);
    if (!member.IsRaster()) continue;
    // The whole plane is kept, not just the rectangle, and the id goes with it so that
    // RestoreToLayer can find the member even if its index has changed. The copy has to be
    // complete before the erase below.
    auto copy = std::make_unique<CMangaLayer>();
    copy->SetKind(member.GetKind());
    copy->SetId(member.GetId());
    if (member.Is32bpp()) copy->GetTile32().CopyFrom(member.GetTile32());
    if (member.Is8bpp()) copy->GetTile8().CopyFrom(member.GetTile8());
    if (member.Is1bpp()) copy->GetTile1().CopyFrom(member.GetTile1());
    childCopies_.push_back(std::move(copy));
    if (mask != nullptr) {
      // The empty rectangle is enough here, as a mask erase does not read it. Without a mask the
      // whole member is emptied by freeing its tiles.
      EraseFromLayer(member, mask, NRECT());
    } else if (member.Is32bpp()) {
      member.GetTile32().FreeTiles();
    } else if (member.Is8bpp()) {
      member.GetTile8().FreeTiles();
    } else {
      member.GetTile1().FreeTiles();
    }
    // The rectangle is in canvas pixels; each member refreshes it in its own plane.
    member.RefreshRect(rect_.x - member.GetOffsetX(), rect_.y - member.GetOffsetY(), rect_.w, rect_.h);
  }
}

// Lifts at the exact bounds, without alignment, and marks a move instead of a transform. The move
// distance starts at 0 because Lift resets it.
void CMangaViewFloating::BeginMove(bool cut) {
  CMangaEngine* engine = view_ != nullptr ? view_->GetEngine() : nullptr;
  if (engine == nullptr || engine->GetActiveLayer() == nullptr) return;
  Lift(*engine->GetActiveLayer(), engine->GetActiveSelect(), cut, false);
  moving_ = true;
}

void CMangaViewFloating::BeginTransform() {
  CMangaEngine* engine = view_ != nullptr ? view_->GetEngine() : nullptr;
  if (engine == nullptr || engine->GetActiveLayer() == nullptr) return;
  Lift(*engine->GetActiveLayer(), engine->GetActiveSelect(), true, true);
  active_ = true;
}

void CMangaViewFloating::BeginMesh() {
  CMangaEngine* engine = view_ != nullptr ? view_->GetEngine() : nullptr;
  if (engine == nullptr || engine->GetActiveLayer() == nullptr) return;
  Lift(*engine->GetActiveLayer(), engine->GetActiveSelect(), true, true);
  active_ = true;
  // This must follow Lift, which sets the mode back to Affine. InitMesh in turn needs the new
  // rect_ and the reset offset, angle and scale to lay the points over the lifted rectangle.
  mode_ = FloatingMode::Mesh;
  InitMesh();
}

// Undoes a cut from the copies made by the lift, without ending the floating state. A folder's
// members get back their whole planes, found by id; a raster layer gets back just the saved
// rectangle. Copy is used rather than a blend, so whatever was drawn inside the rectangle since is
// replaced.
void CMangaViewFloating::RestoreToLayer(CMangaLayer& layer) {
  if (layer.IsFolder()) {
    CMangaEngine* engine = view_ != nullptr ? view_->GetEngine() : nullptr;
    if (engine == nullptr) return;
    for (const auto& copy : childCopies_) {
      for (std::int32_t i = 0; i < engine->GetLayers().GetCount(); ++i) {
        CMangaLayer& member = *engine->GetLayerAt(i);
        if (member.GetId() != copy->GetId()) continue;
        if (copy->Is32bpp()) member.GetTile32().CopyFrom(copy->GetTile32());
        if (copy->Is8bpp()) member.GetTile8().CopyFrom(copy->GetTile8());
        if (copy->Is1bpp()) member.GetTile1().CopyFrom(copy->GetTile1());
        member.RefreshAll();
      }
    }
    return;
  }
  if (rect_.IsEmpty()) return;
  // The offset is read now, not taken from the lift, so the rectangle still lands right if the
  // layer's plane has grown: rect_.x 100 goes to column 70 at offset 30 and to column 120 at
  // offset -20.
  const std::int32_t x = rect_.x - layer.GetOffsetX();
  const std::int32_t y = rect_.y - layer.GetOffsetY();
  if (layer.Is32bpp()) {
    BlitTile32(Op32(BlendOp::Copy), layer.GetTile32(), x, y, saved32_);
  } else if (layer.Is8bpp()) {
    BltPlaneEx(Op8(BlendOp::Copy), layer.GetTile8(), x, y, saved8_);
  } else if (layer.Is1bpp()) {
    BltTile1ToTile(Op8(BlendOp::Copy), layer.GetTile1(), x, y, saved1_);
  } else {
    return;
  }
  layer.RefreshRect(x, y, rect_.w, rect_.h);
}

// Lays the selected pixels down at the moved place, with the distance rounded to whole pixels and
// Shift holding it to one axis. The floating state ends in any case, even without a layer or a
// distance.
void CMangaViewFloating::CommitMove() {
  CMangaEngine* engine = view_ != nullptr ? view_->GetEngine() : nullptr;
  CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  if (layer != nullptr && !rect_.IsEmpty()) {
    const bool axisLock = engine->IsShiftDown();
    // Adding 0.5 and taking the floor rounds halves upward on both sides of zero: 2.5 gives 3 and
    // -2.5 gives -2.
    const auto dx = static_cast<std::int32_t>(std::floor(GetMoveX(axisLock) + 0.5));
    const auto dy = static_cast<std::int32_t>(std::floor(GetMoveY(axisLock) + 0.5));
    // At distance 0 the layer is left as it is; erasing and blending the same pixels back could
    // change partly covered ones.
    if (dx != 0 || dy != 0) {
      // The plane may have grown since the lift: its place is read afresh.
      const std::int32_t fromX = rect_.x - layer->GetOffsetX();
      const std::int32_t fromY = rect_.y - layer->GetOffsetY();
      const std::int32_t px = fromX + dx;
      const std::int32_t py = fromY + dy;
      CMangaSelect* select = engine->GetActiveSelect();
      const CImageTile8* mask = HasMask(select) ? &select->GetMask() : nullptr;
      // The tool has put the snapshot back before this, so a cut takes the pixels out again; without a
      // selection the whole lifted rectangle went.
      if (cut_) EraseFromLayer(*layer, mask, NRECT(fromX, fromY, rect_.w, rect_.h));
      if (layer->Is32bpp()) {
        BlitTile32(Op32(BlendOp::NormalAlpha), layer->GetTile32(), px, py, pixels32_);
      } else if (layer->Is8bpp()) {
        // Grey is laid over by its coverage, as the preview shows it; a bitwise OR would mix values.
        BltPlaneEx(Op8(BlendOp::ValueByCoverage, 255), layer->GetTile8(), px, py, pixels8_);
      } else if (layer->Is1bpp()) {
        // With OR the moved ink is added and ink already at the new place stays.
        BltTile1ToTile(Op8(BlendOp::Or), layer->GetTile1(), px, py, pixels1_);
      }
    }
  }
  End();
}

// Nothing is written to the layer here, so pixels not yet restored or committed are gone
// afterwards. rect_ and the transform values keep their last state until the next lift.
void CMangaViewFloating::End() {
  FreePlanes();
  childCopies_.clear();
  moving_ = false;
  active_ = false;
}

// With the axis lock the smaller of the two distances is dropped: (10, 3) becomes (10, 0). Equal
// distances are both kept, since neither test is strictly greater.
double CMangaViewFloating::GetMoveX(bool axisLock) const {
  return axisLock && std::fabs(moveY_) > std::fabs(moveX_) ? 0.0 : moveX_;
}

double CMangaViewFloating::GetMoveY(bool axisLock) const {
  return axisLock && std::fabs(moveX_) > std::fabs(moveY_) ? 0.0 : moveY_;
}

NRECT CMangaViewFloating::GetMovedRect(const CMangaLayer& layer, bool axisLock) const {
  NRECT r = rect_;
  r.x -= layer.GetOffsetX();
  r.y -= layer.GetOffsetY();
  const auto mx = static_cast<std::int32_t>(GetMoveX(axisLock));
  const auto my = static_cast<std::int32_t>(GetMoveY(axisLock));
  // A cut changes both the place left and the place reached, so the rectangle grows on both sides
  // by the distance and covers them whichever way the move goes. A copy leaves the source alone,
  // so there the rectangle just shifts.
  if (cut_) {
    r.Inflate(std::abs(mx), std::abs(my));
  } else {
    r.x += mx;
    r.y += my;
  }
  // The casts above drop fractions while CommitMove rounds, so 7.9 counts as 7 here and as 8
  // there; the extra border covers the difference.
  r.Inflate(2, 2);
  return r;
}

// At most one turn is added, so angles from -2π up to 4π end in 0 to below 2π. The second test
// also catches a tiny negative angle whose sum rounds to exactly 2π and makes it 0.
void CMangaViewFloating::SetAngle(double angle) {
  if (angle < 0) angle += kTwoPi;
  if (angle >= kTwoPi) angle -= kTwoPi;
  angle_ = angle;
}

// Works the corners out from rect_, offset, scale and angle, overwriting corners that were moved
// by hand. For rect_.x 10, width 100, scaleX_ 2, offset 5 and no rotation, the centre is 65 and
// the sides lie at -35 and 165.
void CMangaViewFloating::UpdateCorners() {
  const std::int32_t hw = rect_.w / 2;
  const std::int32_t hh = rect_.h / 2;
  // The order is top left, top right, bottom right, bottom left. InitMesh and BuildPerspectiveQuad
  // rely on it.
  const CVector2d base[4] = {
      {-hw * 1.0, -hh * 1.0}, {hw * 1.0, -hh * 1.0}, {hw * 1.0, hh * 1.0}, {-hw * 1.0, hh * 1.0}};
  const double cx = hw + rect_.x + offsetX_;
  const double cy = hh + rect_.y + offsetY_;
  for (int i = 0; i < 4; ++i) {
    // Scaling comes before the rotation so that it acts along the content's own axes; the other
    // way round a turned rectangle would be skewed.
    CVector2d p(base[i].x * scaleX_, base[i].y * scaleY_);
    p.Rotate(angle_);
    corners_[i] = CVector2d(p.x + cx, p.y + cy);
  }
}

void CMangaViewFloating::GetOutline(std::vector<CVector2d>& points) const {
  // The offset is rounded to whole pixels here, so 3.6 shifts the outline by 4, while
  // UpdateCorners uses the exact value.
  const double cx = rect_.x + rect_.w * 0.5 + std::floor(offsetX_ + 0.5);
  const double cy = rect_.y + rect_.h * 0.5 + std::floor(offsetY_ + 0.5);
  CShape shape;
  shape.SetRectWithMidpoints(cx, cy, rect_.w * scaleX_, rect_.h * scaleY_, angle_);
  points = shape.GetPoints();
}

// Perspective and mesh modes count as transformed even when no point has moved. The exact
// comparisons hold after ResetTransform, which sets these very values.
bool CMangaViewFloating::IsTransformed() const {
  return !(IsAffineMode() && offsetX_ == 0 && offsetY_ == 0 && angle_ == 0 && scaleX_ == 1 && scaleY_ == 1);
}

// Turns the stored corners only; angle_ does not follow, and a later UpdateCorners would discard
// the turn.
void CMangaViewFloating::RotateCorners(double cx, double cy, double a) {
  for (CVector2d& p : corners_) {
    CVector2d d(p.x - cx, p.y - cy);
    d.Rotate(a);
    p = CVector2d(d.x + cx, d.y + cy);
  }
}

void CMangaViewFloating::GetCornerCentre(double& x, double& y) const {
  x = y = 0;
  for (const CVector2d& p : corners_) {
    x += p.x;
    y += p.y;
  }
  x /= 4;
  y /= 4;
}

// Estimates one overall scale for a free quad as its mean diagonal over the diagonal of rect_. A
// 300 x 400 rectangle has diagonal 500, so quad diagonals of 900 and 1100 give 1000 / 500 = 2. An
// empty rectangle or a collapsed quad gives 1.
double CMangaViewFloating::PerspectiveScale() const {
  // The casts come before the multiplication, as the square of a side above 46340 does not fit in
  // 32 bits.
  const double base = std::sqrt(double(rect_.w) * rect_.w + double(rect_.h) * rect_.h);
  const auto length = [](const CVector2d& a, const CVector2d& b) { return std::hypot(a.x - b.x, a.y - b.y); };
  const double d = (length(corners_[0], corners_[2]) + length(corners_[1], corners_[3])) * 0.5;
  return base == 0 || d == 0 ? 1.0 : d / base;
}

// Lays the mesh evenly over the current affine corners: first the four edges, then the inner
// points between the left and right edges. With 5 points across and corners at 0 and 100, nx is 4
// and the points stand 25 apart.
void CMangaViewFloating::InitMesh() {
  UpdateCorners();
  const std::int32_t nx = meshX_ - 1;
  const std::int32_t ny = meshY_ - 1;
  if (nx < 1 || ny < 1) return;
  const CVector2d& c0 = corners_[0];
  const CVector2d& c1 = corners_[1];
  const CVector2d& c2 = corners_[2];
  const CVector2d& c3 = corners_[3];
  const CVector2d t((c1.x - c0.x) / nx, (c1.y - c0.y) / nx);
  const CVector2d b((c2.x - c3.x) / nx, (c2.y - c3.y) / nx);
  const CVector2d l((c3.x - c0.x) / ny, (c3.y - c0.y) / ny);
  const CVector2d r((c2.x - c1.x) / ny, (c2.y - c1.y) / ny);
  // Points are stored row by row, the same index that GetMeshPoint uses, so meshPoints_ must
  // already hold meshX_ * meshY_ entries.
  const auto at = [&](std::int32_t i, std::int32_t j) -> CVector2d& { return meshPoints_[i + meshX_ * j]; };
  for (std::int32_t i = 0; i <= nx; ++i) {
    at(i, 0) = CVector2d(c0.x + i * t.x, c0.y + i * t.y);
    at(i, ny) = CVector2d(c3.x + i * b.x, c3.y + i * b.y);
  }
  for (std::int32_t j = 0; j <= ny; ++j) {
    at(0, j) = CVector2d(c0.x + j * l.x, c0.y + j * l.y);
    at(nx, j) = CVector2d(c1.x + j * r.x, c1.y + j * r.y);
  }
  // Stepping nx times by a divided length may miss the far corner by a rounding error, so the
  // corners are set to their exact values before the inner points are worked out from the edges.
  at(0, 0) = c0;
  at(nx, 0) = c1;
  at(0, ny) = c3;
  at(nx, ny) = c2;
  for (std::int32_t j = 1; j < ny; ++j) {
    const CVector2d left = at(0, j);
    const CVector2d right = at(nx, j);
    for (std::int32_t i = 1; i < nx; ++i) {
      at(i, j) = CVector2d(left.x + i * (right.x - left.x) / nx, left.y + i * (right.y - left.y) / nx);
    }
  }
}

// A side needs two points, so smaller sizes are refused and the present mesh stays. Otherwise the
// points are laid out anew and earlier edits are lost; the array has to be resized before InitMesh
// writes into it.
void CMangaViewFloating::SetMeshSize(std::int32_t nx, std::int32_t ny) {
  if (nx < 2 || ny < 2) return;
  meshX_ = nx;
  meshY_ = ny;
  meshPoints_.assign(static_cast<std::size_t>(nx) * ny, CVector2d());
  mode_ = FloatingMode::Mesh;
  InitMesh();
}

// Takes the column first, then the row. Indices outside the mesh give the nearest edge point
// instead of failing. The pointer is no longer valid once SetMeshSize reassigns the points.
CVector2d* CMangaViewFloating::GetMeshPoint(std::int32_t i, std::int32_t j) {
  i = std::clamp(i, 0, meshX_ - 1);
  j = std::clamp(j, 0, meshY_ - 1);
  return &meshPoints_[i + meshX_ * j];
}

const CVector2d& CMangaViewFloating::GetMeshPoint(std::int32_t i, std::int32_t j) const {
  i = std::clamp(i, 0, meshX_ - 1);
  j = std::clamp(j, 0, meshY_ - 1);
  return meshPoints_[i + meshX_ * j];
}

void CMangaViewFloating::TranslateMesh(double dx, double dy) {
  for (CVector2d& p : meshPoints_) p = CVector2d(p.x + dx, p.y + dy);
}

// Turns just the mesh points about (cx, cy); the corners and angle_ stay.
void CMangaViewFloating::RotateMesh(double cx, double cy, double a) {
  for (CVector2d& p : meshPoints_) {
    CVector2d d(p.x - cx, p.y - cy);
    d.Rotate(a);
    p = CVector2d(d.x + cx, d.y + cy);
  }
}

// The plain mean of the points, so a region where they crowd together pulls the centre towards it.
// An empty mesh gives (0, 0).
void CMangaViewFloating::GetMeshCentre(double& x, double& y) const {
  x = y = 0;
  if (meshPoints_.empty()) return;
  for (const CVector2d& p : meshPoints_) {
    x += p.x;
    y += p.y;
  }
  x /= static_cast<double>(meshPoints_.size());
  y /= static_cast<double>(meshPoints_.size());
}

// Moves corners and mesh together so that the two shapes stay in step. offsetX_ and offsetY_ do
// not change, so a later UpdateCorners or InitMesh would lose the shift.
void CMangaViewFloating::TranslateAll(double dx, double dy) {
  for (CVector2d& p : corners_) p = CVector2d(p.x + dx, p.y + dy);
  TranslateMesh(dx, dy);
}

namespace {

// Where a canvas point of the floating content lies in the render target: a band's rows are shifted.
CVector2d OnTarget(const CVector2d& p, double scale, const NRECT& rect, std::int32_t rowOffset) {
  CVector2d at;
  CMangaView::CanvasToImage(p.x, p.y, scale, rect, at.x, at.y);
  // The row offset is in target rows, so it is added after the scaling: canvas y 300 with rect.y
  // 100, scale 0.5 and offset -64 lies at 100 - 64 = 36.
  at.y += rowOffset;
  return at;
}

}  // namespace

// Pairs the four corners with the corners of a w x h source picture. The u and v tables follow the
// order of UpdateCorners; another order would mirror or twist the picture.
void BuildPerspectiveQuad(TTexPolygon& polygon, const CMangaViewFloating& floating, double w, double h,
                          double scale, const NRECT& rect, std::int32_t rowOffset) {
  polygon = TTexPolygon();
  const double u[4] = {0, w, w, 0};
  const double v[4] = {0, 0, h, h};
  for (int i = 0; i < 4; ++i) {
    const CVector2d p = OnTarget(floating.GetCorners()[i], scale, rect, rowOffset);
    polygon.AddVertex(p.x, p.y, u[i], v[i]);
  }
}

// Fills the grid as grid[row][column], with texture coordinates spread evenly however the points
// have been dragged: with 5 columns and w 200, column 1 reads from u = 50.
void BuildMeshGrid(TTexMapMesh& grid, const CMangaViewFloating& floating, double w, double h, double scale,
                   const NRECT& rect, std::int32_t rowOffset) {
  const std::int32_t rows = floating.GetMeshPointsY();
  const std::int32_t columns = floating.GetMeshPointsX();
  grid.assign(static_cast<std::size_t>(rows), std::vector<TTexMapVertex>(static_cast<std::size_t>(columns)));
  // With a single row or column the divisions below would be by 0; the grid then keeps its default
  // vertices.
  if (rows < 2 || columns < 2) return;
  for (std::int32_t i = 0; i < rows; ++i) {
    for (std::int32_t j = 0; j < columns; ++j) {
      // The indices swap here, because GetMeshPoint takes the column first while the grid is
      // addressed by row.
      const CVector2d p = OnTarget(floating.GetMeshPoint(j, i), scale, rect, rowOffset);
      grid[i][j] = {p.x, p.y, j * w / (columns - 1), i * h / (rows - 1)};
    }
  }
}

}  // namespace zenk
