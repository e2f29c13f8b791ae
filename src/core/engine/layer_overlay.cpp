/*
 * Keeps a stack of images and frames and paints it, lowest index first, into one 32-bit plane.
 * Cropping or scaling changes the items' properties, and Compose() then redraws the plane from
 * nothing and rebuilds its mipmap. Calls that take a compose flag can put this off, so that a run
 * of changes ends in a single Compose(). Geometry queries and hit tests work from the items
 * themselves and do not depend on the composed plane. RenderPreviewLevel() is the shortcut that
 * redraws a single level.
 */
#include "core/engine/layer_overlay.h"

#include <algorithm>
#include <cmath>

#include "core/raster/blend/blend_op.h"
#include "core/raster/draw/polygon_fill.h"
#include "core/raster/draw/tex_quad.h"
#include "core/raster/geom/line.h"
#include "core/raster/geom/shape.h"
#include "core/raster/geom/units.h"
#include "core/raster/tile/tile_blit.h"
#include "core/raster/transform/tex_raster.h"

namespace zenk {
namespace {

constexpr std::int32_t kMaxSide = 32760;

// Maps a point given relative to the image centre into the document: scale, then turn, then move.
// GetPixelAt() undoes these steps in reverse, so the two must change together.
CVector2d Placed(const CMangaLayerOverlayProp& p, double u, double v) {
  CVector2d d(u * p.scaleX, v * p.scaleY);
  d.Rotate(p.angle);
  return CVector2d(d.x + p.x, d.y + p.y);
}

// A polygon without points gives an empty list, which GetCentroid(), GetBottomPoint() and
// DrawFrameItem() test for.
std::vector<CVector2d> Vertices(const CMangaLayerOverlayData& item) {
  if (item.IsPolygon()) return item.GetProp().points;
  CVector2d corners[4];
  item.GetCorners(corners);
  return {corners[0], corners[1], corners[2], corners[3]};
}

// Keeps a scaled side within the plane limits: 0.3 rounds to 0 and becomes 1, while 40000 becomes
// 32760.
std::int32_t ClampSide(double v) {
  return static_cast<std::int32_t>(std::clamp(RoundHalfAway(v), 1.0, double(kMaxSide)));
}

}  // namespace

// Picks the smallest level that is still no smaller than the wanted size, so that the rest of the
// scaling shrinks instead of enlarging. For 0.3, k = 1 passes because 0.3 > 0.25; levelScale is
// 0.5, which leaves 0.3 / 0.5 = 0.6 to apply. Exactly 0.5 also goes to level 1.
std::int32_t SelectOverlayLevel(double scale, double& levelScale) {
  if (scale > 0.5) {
    levelScale = 1.0;
    return 0;
  }
  for (std::int32_t k = 1; k <= 6; ++k) {
    if (scale > std::ldexp(1.0, -(k + 1))) {
      levelScale = std::ldexp(1.0, -k);
      return k;
    }
  }
  levelScale = std::ldexp(1.0, -7);
  return 7;
}

void CMangaLayerOverlayData::GetCorners(CVector2d corners[4]) const {
  if (IsImage()) {
    const double hw = image_.GetWidth() / 2.0;
    const double hh = image_.GetHeight() / 2.0;
    corners[0] = Placed(prop_, -hw, -hh);
    corners[1] = Placed(prop_, hw, -hh);
    corners[2] = Placed(prop_, hw, hh);
    corners[3] = Placed(prop_, -hw, hh);
  } else if (IsFrameRect()) {
    corners[0] = CVector2d(prop_.x0, prop_.y0);
    corners[1] = CVector2d(prop_.x1, prop_.y0);
    corners[2] = CVector2d(prop_.x1, prop_.y1);
    corners[3] = CVector2d(prop_.x0, prop_.y1);
  } else {
    for (int i = 0; i < 4; ++i) corners[i] = CVector2d(0, 0);
  }
}

// Even entries are the corners in GetCorners() order, odd ones the middles of the edges between
// them.
std::vector<CVector2d> CMangaLayerOverlayData::GetOutline() const {
  if (IsImage()) {
    const double hw = image_.GetWidth() / 2.0;
    const double hh = image_.GetHeight() / 2.0;
    return {Placed(prop_, -hw, -hh), Placed(prop_, 0, -hh), Placed(prop_, hw, -hh), Placed(prop_, hw, 0),
            Placed(prop_, hw, hh),   Placed(prop_, 0, hh),  Placed(prop_, -hw, hh), Placed(prop_, -hw, 0)};
  }
  if (IsFrameRect()) {
    const double mx = (prop_.x0 + prop_.x1) / 2;
    const double my = (prop_.y0 + prop_.y1) / 2;
    return {{prop_.x0, prop_.y0}, {mx, prop_.y0}, {prop_.x1, prop_.y0}, {prop_.x1, my},
            {prop_.x1, prop_.y1}, {mx, prop_.y1}, {prop_.x0, prop_.y1}, {prop_.x0, my}};
  }
  return {};
}

// Averages the vertices, which for an uneven polygon is not the centre of its area.
CVector2d CMangaLayerOverlayData::GetCentroid() const {
  const std::vector<CVector2d> points = Vertices(*this);
  if (points.empty()) return CVector2d(0, 0);
  double x = 0;
  double y = 0;
  for (const CVector2d& p : points) {
    x += p.x;
    y += p.y;
  }
  return CVector2d(x / points.size(), y / points.size());
}

CVector2d CMangaLayerOverlayData::GetBottomPoint() const {
  const std::vector<CVector2d> points = Vertices(*this);
  if (points.empty()) return CVector2d(0, 0);
  CVector2d bottom = points[0];
  for (const CVector2d& p : points) {
    if (p.y > bottom.y) bottom = p;
  }
  return bottom;
}

bool CMangaLayerOverlayData::Contains(double x, double y) const {
  return PointInConvexPolygon(Vertices(*this), CVector2d(x, y));
}

std::uint32_t CMangaLayerOverlayData::GetPixelAt(double x, double y) const {
  if (prop_.scaleX == 0 || prop_.scaleY == 0) return 0;
  // Undo the rotation first, then the scale: the other order is wrong once the scales differ.
  CVector2d d(x - prop_.x, y - prop_.y);
  d.Rotate(-prop_.angle);
  // For an unturned item 100 pixels wide at x = 200 with scaleX 2, document x = 220 gives 20 / 2 +
  // 50, which is column 60.
  const auto u = static_cast<std::int32_t>(d.x / prop_.scaleX) + image_.GetWidth() / 2;
  const auto v = static_cast<std::int32_t>(d.y / prop_.scaleY) + image_.GetHeight() / 2;
  return image_.GetPixel(u, v);
}

// Finds the scales that put the image's edges level with the point, measured from the item's
// centre along the document axes; the angle is not used. For a 100-pixel-wide image centred at x =
// 50, a point at x = 150 gives 100 / 50 = 2. An image side of 0 gives 0 instead of a division by
// zero.
void CMangaLayerOverlayData::GetScaleToPoint(double x, double y, double& sx, double& sy) const {
  const double hw = image_.GetWidth() / 2.0;
  const double hh = image_.GetHeight() / 2.0;
  sx = hw != 0 ? std::fabs((x - prop_.x) / hw) : 0;
  sy = hh != 0 ? std::fabs((y - prop_.y) / hh) : 0;
}

void CMangaLayerOverlayData::SetRect(double x0, double y0, double x1, double y1, std::int32_t frameWidth) {
  prop_.x0 = x0;
  prop_.y0 = y0;
  prop_.x1 = x1;
  prop_.y1 = y1;
  prop_.frameWidth = frameWidth;
}

void CMangaLayerOverlayData::SetPolygon(const std::vector<CVector2d>& points, std::int32_t frameWidth) {
  prop_.SetPolygon(points, frameWidth);
}

void CMangaLayerOverlayData::RoundFrame() {
  if (IsFrameRect()) {
    if (prop_.x0 > prop_.x1) std::swap(prop_.x0, prop_.x1);
    if (prop_.y0 > prop_.y1) std::swap(prop_.y0, prop_.y1);
    for (double* v : {&prop_.x0, &prop_.y0, &prop_.x1, &prop_.y1}) *v = RoundHalfAway(*v);
  } else if (IsPolygon()) {
    for (CVector2d& p : prop_.points) p = CVector2d(RoundHalfAway(p.x), RoundHalfAway(p.y));
  }
}

bool CMangaLayerOverlay::HasFrames() const {
  for (int i = 0; i < items_.GetCount(); ++i) {
    if (!items_.GetItem(i)->IsImage()) return true;
  }
  return false;
}

CMangaLayerOverlayData* CMangaLayerOverlay::AddImage(std::int32_t index, const CImage32& image,
                                                     const CMangaLayerOverlayProp& prop, bool compose) {
  int at = index;
  CMangaLayerOverlayData* item = index < 0 ? items_.Add(&at) : items_.Insert(index);
  if (item == nullptr) return nullptr;
  // An index past the end counts as the last place: 9 in a list that now holds 4 items selects
  // item 3.
  if (index >= 0) at = std::min(index, items_.GetCount() - 1);
  items_.SelectOnly(at);
  item->GetImage().AssignImage(image);
  item->GetMipmap().SetSource(&item->GetImage());
  // The levels are made from the pixels just assigned, so this has to come after AssignImage();
  // DrawImageItem() reads them for reduced items.
  item->GetMipmap().BuildLevels();
  item->GetProp() = prop;
  if (compose) Compose();
  return item;
}

CMangaLayerOverlayData* CMangaLayerOverlay::AddImageFromPlane(const CImageTile32& plane,
                                                              const CMangaLayerOverlayProp& prop,
                                                              bool compose) {
  CImage32 image(plane.GetWidth(), plane.GetHeight());
  // The flat copy starts fully transparent, so pixels that the blit does not write stay 0.
  image.Fill(0);
  TBltOp32 copy;
  BltToImage32(copy, image, 0, 0, plane);
  return AddImage(-1, image, prop, compose);
}

CMangaLayerOverlayData* CMangaLayerOverlay::AddFrame(std::int32_t index, const CMangaLayerOverlayProp& prop,
                                                     bool rectangle, bool compose) {
  int at = index;
  CMangaLayerOverlayData* item = index < 0 ? items_.Add(&at) : items_.Insert(index);
  if (item == nullptr) return nullptr;
  if (index >= 0) at = std::min(index, items_.GetCount() - 1);
  items_.SelectOnly(at);
  item->GetProp() = prop;
  // Compose() chooses the drawing routine by kind, so the kind has to be set before it runs.
  item->SetKind(rectangle ? OverlayKind::FrameRect : OverlayKind::Polygon);
  if (compose) Compose();
  return item;
}

void CMangaLayerOverlay::SelectItem(std::int32_t index) {
  // An index out of range leaves the selection as it was.
  if (index < 0 || index >= items_.GetCount()) return;
  items_.SelectOnly(index);
}

bool CMangaLayerOverlay::HitTest(double x, double y, std::int32_t& index) const {
  // Later items are painted over earlier ones, so the search runs from the end.
  for (int i = items_.GetCount() - 1; i >= 0; --i) {
    if (items_.GetItem(i)->Contains(x, y)) {
      index = i;
      return true;
    }
  }
  index = -1;
  return false;
}

// Looks through transparent pixels to the image below and ignores frames. On a miss the returned
// pixel has alpha 0 but may still carry colour bits, so test index for -1 instead of comparing the
// pixel with 0.
std::uint32_t CMangaLayerOverlay::PickImagePixel(double x, double y, std::int32_t& index) const {
  std::uint32_t pixel = 0;
  for (int i = items_.GetCount() - 1; i >= 0; --i) {
    const CMangaLayerOverlayData& item = *items_.GetItem(i);
    if (!item.IsImage()) continue;
    pixel = item.GetPixelAt(x, y);
    if ((pixel >> 24) != 0) {
      index = i;
      return pixel;
    }
  }
  index = -1;
  return pixel;
}

void CMangaLayerOverlay::CopyFrom(const CMangaLayerOverlay& other) {
  // Clear() below would otherwise wipe the very items to be copied.
  if (&other == this) return;
  Clear();
  for (int i = 0; i < other.items_.GetCount(); ++i) {
    const CMangaLayerOverlayData& item = *other.items_.GetItem(i);
    if (item.IsImage()) {
      // Composing is held back until the plane has its new size. Each add selects its own item, so
      // the last one copied ends up selected, whatever the source had selected.
      AddImageFromPlane(item.GetImage(), item.GetProp(), false);
    } else {
      AddFrame(-1, item.GetProp(), item.IsFrameRect(), false);
    }
  }
  Resize(other.image_.GetWidth(), other.image_.GetHeight());
  Compose();
}

void CMangaLayerOverlay::Resize(std::int32_t w, std::int32_t h) {
  image_.Resize(w, h);
  mipmap_.SetSource(&image_);
}

// The offsets are added to the items: cutting 30 pixels off the left takes dx = -30. Placement and
// frame coordinates are both moved whatever the kind, as each kind is drawn from just its own set.
void CMangaLayerOverlay::Crop(double dx, double dy, std::int32_t w, std::int32_t h) {
  for (int i = 0; i < items_.GetCount(); ++i) {
    CMangaLayerOverlayProp& p = items_.GetItem(i)->GetProp();
    p.x += dx;
    p.y += dy;
    p.x0 += dx;
    p.x1 += dx;
    p.y0 += dy;
    p.y1 += dy;
    for (CVector2d& v : p.points) v = CVector2d(v.x + dx, v.y + dy);
  }
  Resize(w, h);
  Compose();
}

// Changes the placement and geometry alone. Item images keep their pixels and are resampled from
// them in Compose(), so repeated scaling does not wear them down; frameWidth keeps its value.
void CMangaLayerOverlay::Scale(double sx, double sy) {
  for (int i = 0; i < items_.GetCount(); ++i) {
    CMangaLayerOverlayProp& p = items_.GetItem(i)->GetProp();
    p.scaleX *= sx;
    p.scaleY *= sy;
    p.x *= sx;
    p.y *= sy;
    p.x0 *= sx;
    p.x1 *= sx;
    p.y0 *= sy;
    p.y1 *= sy;
    for (CVector2d& v : p.points) v = CVector2d(v.x * sx, v.y * sy);
  }
  Resize(ClampSide(image_.GetWidth() * sx), ClampSide(image_.GetHeight() * sy));
  Compose();
}

void CMangaLayerOverlay::DrawImageItem(const CMangaLayerOverlayData& item) {
  const CMangaLayerOverlayProp& p = item.GetProp();
  const auto px = static_cast<std::int32_t>(std::floor(p.x));
  const auto py = static_cast<std::int32_t>(std::floor(p.y));
  const CImageTile32& plane = item.GetImage();
  // An unscaled, unturned item is blended pixel for pixel, without the filtered resampling used
  // below.
  if (item.IsIdentityTransform()) {
    TBltOp32 op;
    op.op = OpCode(BlendOp::NormalAlpha);
    BlitTile32(op, image_, px - plane.GetWidth() / 2, py - plane.GetHeight() / 2, plane);
    return;
  }
  double levelScale = 1.0;
  const std::int32_t level = SelectOverlayLevel((p.scaleX + p.scaleY) / 2, levelScale);
  const CImageTile32* source = item.GetMipmap().GetLevel(level);
  if (source == nullptr) return;
  TTexMapParam param;
  InitTexMapParam(param);
  param.filter = 1;
  // The chosen level is already reduced by levelScale, so only the rest of the scale is applied
  // here.
  DrawAffine32(image_, px, py, p.angle, p.scaleX / levelScale, p.scaleY / levelScale, *source, param);
}

void CMangaLayerOverlay::DrawFrameItem(const CMangaLayerOverlayData& item) {
  const CMangaLayerOverlayProp& p = item.GetProp();
  const std::vector<CVector2d> outline = Vertices(item);
  // Fewer than three vertices enclose no area to outline.
  if (outline.size() < 3) return;
  CShape2 band;
  band.SetFrame(outline, p.frameWidth, true);
  PolyFillOption option;
  option.Init();
  FillPolygonSetTile32(image_, band.GetPolygons(), p.color, 255, option);
}

void CMangaLayerOverlay::Compose() {
  // Items are blended onto what the plane holds, so the old tiles must go first, or a moved item
  // would stay visible at its former place.
  image_.FreeTiles();
  for (int i = 0; i < items_.GetCount(); ++i) {
    const CMangaLayerOverlayData& item = *items_.GetItem(i);
    if (item.IsImage()) {
      DrawImageItem(item);
    } else {
      DrawFrameItem(item);
    }
  }
  mipmap_.BuildLevels();
}

// Frames are absent from the level drawn here until Compose() rebuilds it, so a drag has to end
// with that call to show them again.
void CMangaLayerOverlay::RenderPreviewLevel(double scale) {
  double levelScale = 1.0;
  const std::int32_t level = SelectOverlayLevel(scale, levelScale);
  CImageTile32* target = mipmap_.GetLevel(level);
  if (target == nullptr) return;
  target->FreeTiles();
  for (int i = 0; i < items_.GetCount(); ++i) {
    const CMangaLayerOverlayData& item = *items_.GetItem(i);
    if (!item.IsImage()) continue;
    const CMangaLayerOverlayProp& p = item.GetProp();
    TTexMapParam param;
    InitTexMapParam(param);
    param.filter = 1;
    // Position and scale both shrink with the level: at a view scale of 0.3, levelScale is 0.5 and
    // an item at x = 400 lands at 200. The source is the item's full-size image, so its scale is
    // multiplied here and not divided as in DrawImageItem().
    DrawAffine32(*target, static_cast<std::int32_t>(p.x * levelScale),
                 static_cast<std::int32_t>(p.y * levelScale), p.angle, levelScale * p.scaleX,
                 levelScale * p.scaleY, item.GetImage(), param);
  }
  if (level < CMangaMipmap32::kLevels) mipmap_.BuildLevel(level);
}

// Alters the item pixels in place and refreshes the items' mipmaps. The composed plane is not
// redrawn, so it shows the change after the next Compose().
void CMangaLayerOverlay::ToGrey() {
  constexpr std::int32_t kGreyOp = 6;
  for (int i = 0; i < items_.GetCount(); ++i) {
    CMangaLayerOverlayData& item = *items_.GetItem(i);
    CImageTile32& plane = item.GetImage();
    for (std::int32_t row = 0; row < plane.GetTilesY(); ++row) {
      for (std::int32_t col = 0; col < plane.GetTilesX(); ++col) {
        if (CImage32* tile = plane.GetTile(col, row)) tile->ApplyPixelOp(kGreyOp, 0);
      }
    }
    item.GetMipmap().BuildLevels();
  }
}

// Sums the items alone; the composed plane and its mipmap are not counted.
std::int64_t CMangaLayerOverlay::GetMemorySize() const {
  std::int64_t bytes = 0;
  for (int i = 0; i < items_.GetCount(); ++i) bytes += items_.GetItem(i)->GetMemorySize();
  return bytes;
}

}  // namespace zenk
