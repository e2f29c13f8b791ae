/*
 * Holds the state of one vector object and changes, moves, scales, turns and measures it. The kind
 * in prop_ decides which store counts: the box, the point list, the stroke points, or a raster
 * plane picked by rasterDepth_. The setters choose the kind and fill its store; those that load
 * pixels then rebuild the reductions and the thumbnail, in that order. For images the box keeps
 * the raster's own pixel size, and the size on the document comes from ImageRatio and the zoom, so
 * code that measures or turns an image has to apply both.
 */
#include "core/vector/manga_vector.h"

#include <algorithm>
#include <cmath>

#include "core/base/saturate.h"

namespace zenk {

namespace {

std::int32_t Trunc(double v) {
  // NaN and infinity become 0 and large values stop at the int32 limits, so no input reaches an
  // undefined conversion; -2.7 gives -2.
  return SaturateCast<std::int32_t>(std::trunc(std::isfinite(v) ? v : 0));
}

}  // namespace

void InitVectorDrawParam(TVectorDrawParam& param) {
  param = TVectorDrawParam();
}

CMangaVector::CMangaVector() {
  scene_.SetObjects(nullptr);
}

CMangaVector::~CMangaVector() = default;

double CMangaVector::DocumentDpi() const {
  const double dpi = canvas_ != nullptr ? canvas_->GetCanvasDpi() : 600.0;
  // Zero, negative, infinite and NaN values fall back to 600 (NaN fails the first test), so
  // callers can multiply and divide by the result.
  return dpi > 0 && std::isfinite(dpi) ? dpi : 600.0;
}

std::int32_t CMangaVector::CanvasWidth() const {
  return canvas_ != nullptr ? canvas_->GetCanvasWidth() : 0;
}
std::int32_t CMangaVector::CanvasHeight() const {
  return canvas_ != nullptr ? canvas_->GetCanvasHeight() : 0;
}

std::int32_t CMangaVector::GetImageWidth() const {
  // Any depth other than 8 or 1 is answered from the 32-bit plane.
  if (rasterDepth_ == 8) return tile8_.GetWidth();
  if (rasterDepth_ == 1) return tile1_.GetWidth();
  return tile32_.GetWidth();
}

std::int32_t CMangaVector::GetImageHeight() const {
  if (rasterDepth_ == 8) return tile8_.GetHeight();
  if (rasterDepth_ == 1) return tile1_.GetHeight();
  return tile32_.GetHeight();
}

double CMangaVector::ImageRatio() const {
  // A 300 dpi image in a 600 dpi document gives 2, so one raster pixel covers two document pixels.
  // An unset resolution counts as 1 to 1.
  return prop_.resolution > 0 ? DocumentDpi() / prop_.resolution : 1.0;
}

void CMangaVector::CopyFrom(const CMangaVector& source, const CVectorCanvas* canvas) {
  // Copying onto itself may change the canvas but must stop there, since the resizes below would
  // wipe the very planes to be copied.
  if (&source == this) {
    canvas_ = canvas;
    return;
  }
  canvas_ = canvas;
  prop_ = source.prop_;
  box_ = source.box_;
  rotation_ = source.rotation_;
  pendingRotation_ = source.pendingRotation_;
  rasterDepth_ = source.rasterDepth_;
  // Planes are cut to one pixel first, so pixels of a former kind or depth are not kept; then just
  // the plane in use is filled.
  tile32_.Resize(1, 1);
  tile8_.Resize(1, 1);
  tile1_.Resize(1, 1);
  if (prop_.kind == VectorKind::Text) balloon_.CopyFrom(source.balloon_);
  if (prop_.kind == VectorKind::Text || prop_.kind == VectorKind::Image) {
    if (rasterDepth_ == 32) tile32_.CopyFrom(source.tile32_);
    if (rasterDepth_ == 8) tile8_.CopyFrom(source.tile8_);
    if (rasterDepth_ == 1) tile1_.CopyFrom(source.tile1_);
    // The reductions are built again from this object's own plane, not taken over, because they
    // are tied to their source by address.
    RebuildMipmaps();
  }
  objects3D_.reset();
  if (prop_.kind == VectorKind::Perspective3D && source.objects3D_ != nullptr) {
    objects3D_ = std::make_unique<CObjects3DList>();
    objects3D_->CopyFrom(*source.objects3D_);
    scene_.CopySettings(source.scene_);
  }
  // Runs for every kind: scene_ is given the list's bare address, and objects3D_ was freed above,
  // so it must receive the new list or null.
  scene_.SetObjects(objects3D_.get());
  points_ = source.points_;
  strokePoints_ = source.strokePoints_;
  thumb_ = source.thumb_;
  thumbMask_ = source.thumbMask_;
}

void CMangaVector::SetRect(double x, double y, double w, double h) {
  prop_.kind = VectorKind::Rect;
  box_ = {Trunc(x), Trunc(y), Trunc(w), Trunc(h)};
}

void CMangaVector::SetEllipse(double x, double y, double w, double h) {
  SetRect(x, y, w, h);
  // Set after SetRect, which makes the kind Rect.
  prop_.kind = VectorKind::Ellipse;
}

void CMangaVector::SetFrameRect(double x, double y, double w, double h, double width) {
  // Works on the doubles before they are truncated into the box.
  NormaliseBox(x, y, w, h);
  prop_.kind = VectorKind::FrameRect;
  box_ = {Trunc(x), Trunc(y), Trunc(w), Trunc(h)};
  prop_.lineWidth = Trunc(width);
}

void CMangaVector::SetPolygon(const std::vector<CVector2d>& points, bool round, double roundRate) {
  prop_.kind = VectorKind::Polygon;
  points_ = points;
  prop_.round = round;
  prop_.roundRate = roundRate;
}

void CMangaVector::SetLine(const std::vector<CVector2d>& points, bool round, double roundRate, double width) {
  prop_.kind = VectorKind::Line;
  points_ = points;
  prop_.round = round;
  prop_.roundRate = roundRate;
  prop_.lineWidth = Trunc(width);
}

void CMangaVector::SetFrame(const std::vector<CVector2d>& points, double width) {
  prop_.kind = VectorKind::Frame;
  points_ = points;
  prop_.lineWidth = Trunc(width);
}

void CMangaVector::SetStroke(const std::vector<CStrokePoint>& points, double width, double minWidthRatio,
                             bool pressure) {
  prop_.kind = VectorKind::Stroke;
  strokePoints_ = points;
  prop_.lineWidth = Trunc(width);
  prop_.minWidthRatio = minWidthRatio;
  prop_.pressure = pressure;
}

void CMangaVector::SetImageTiles32(VectorKind kind, const CImageTile32& plane) {
  // Kind and depth must be in place before RefreshRaster, which uses them to choose the plane and
  // the thumbnail size. The box goes back to the origin, so a position has to be set or restored
  // afterwards. Planes of other depths keep their pixels but are not consulted.
  prop_.kind = kind;
  rasterDepth_ = 32;
  tile32_.CopyFrom(plane);
  box_ = {0, 0, plane.GetWidth(), plane.GetHeight()};
  RefreshRaster();
}

void CMangaVector::SetImageTiles8(VectorKind kind, const CImageTile8& plane) {
  prop_.kind = kind;
  rasterDepth_ = 8;
  tile8_.CopyFrom(plane);
  box_ = {0, 0, plane.GetWidth(), plane.GetHeight()};
  RefreshRaster();
}

void CMangaVector::SetImageTiles1(VectorKind kind, const CImageTile1& plane) {
  prop_.kind = kind;
  rasterDepth_ = 1;
  tile1_.CopyFrom(plane);
  box_ = {0, 0, plane.GetWidth(), plane.GetHeight()};
  RefreshRaster();
}

void CMangaVector::SetImage32(const CImage32& image, VectorKind kind) {
  prop_.kind = kind;
  rasterDepth_ = 32;
  tile32_.AssignImage(image);
  box_ = {0, 0, image.GetWidth(), image.GetHeight()};
  RefreshRaster();
}

void CMangaVector::SetImage8(const CImage8& image, VectorKind kind) {
  prop_.kind = kind;
  rasterDepth_ = 8;
  tile8_.AssignImage(image);
  box_ = {0, 0, image.GetWidth(), image.GetHeight()};
  RefreshRaster();
}

void CMangaVector::SetImage1(const CImage1& image, VectorKind kind) {
  prop_.kind = kind;
  rasterDepth_ = 1;
  tile1_.AssignImage(image);
  box_ = {0, 0, image.GetWidth(), image.GetHeight()};
  RefreshRaster();
}

void CMangaVector::RebuildMipmaps() {
  // Handles the plane in use alone; a depth other than 32, 8 or 1 does nothing. It must run again
  // after each change to the plane's pixels, or the reductions show the old picture.
  if (rasterDepth_ == 32) {
    mip32_.SetSource(&tile32_);
    mip32_.BuildAll();
  } else if (rasterDepth_ == 8) {
    mip8_.SetSource(&tile8_);
    mip8_.BuildAll();
  } else if (rasterDepth_ == 1) {
    mip1_.SetSource(&tile1_);
    mip1_.BuildAll();
  }
}

void CMangaVector::RefreshRaster() {
  RebuildMipmaps();
  // Sizing comes before drawing because it resizes and clears the two images that UpdateThumb then
  // draws into.
  MakeThumbSize();
  UpdateThumb();
}

void CMangaVector::SetText(const std::u16string& name) {
  prop_.kind = VectorKind::Text;
  prop_.name = name;
  // No pixels are made here; RenderText fills the raster and may change the depth to 1.
  rasterDepth_ = 32;
}

void CMangaVector::SetComicGuide(const std::u16string& name) {
  prop_.kind = VectorKind::ComicGuide;
  prop_.name = name;
  RefreshRaster();
}

void CMangaVector::Set3D(const std::u16string& name) {
  prop_.kind = VectorKind::Perspective3D;
  prop_.name = name;
  box_ = {0, 0, 640, 480};
  // The assignment frees any earlier list, so the scene must be pointed at the new one straight
  // after.
  objects3D_ = std::make_unique<CObjects3DList>();
  scene_.SetObjects(objects3D_.get());
}

void CMangaVector::RenderText(const CTextBalloon& balloon) {
  // The object's own balloon may be passed in to render it again, and then no copy is made.
  if (&balloon != &balloon_) balloon_.CopyFrom(balloon);
  // The SetImage calls below reset the box to 0, 0. The origin is saved here and put back at the
  // end, while width and height take the size of the new raster.
  const std::int32_t x = box_.x, y = box_.y;
  // Smooth edges, an outline or a rotation need the 32-bit raster; plain upright text fits in one
  // bit per pixel.
  if (prop_.antialias || balloon_.GetEdgePixel() != 0 || balloon_.GetRotation() != 0) {
    balloon_.SetColor(prop_.color);
    balloon_.SetAntialias(prop_.antialias);
    CImage32 image;
    balloon_.RenderImage32(image, DocumentDpi());
    SetImage32(image, VectorKind::Text);
  } else {
    CImage1 image;
    balloon_.RenderImage1(image, DocumentDpi());
    SetImage1(image, VectorKind::Text);
  }
  box_.x = x;
  box_.y = y;
}

void CMangaVector::SetProp(const TMangaVectorProp& prop) {
  // The kind is kept because it says which geometry the object holds; taking over another one
  // would make the object read a store that was not filled.
  const VectorKind kind = prop_.kind;
  prop_ = prop;
  prop_.kind = kind;
}

bool CMangaVector::SetPosition(std::int32_t x, std::int32_t y) {
  // Shapes made of points have no single origin to set; they are left alone and the caller gets
  // false.
  if (!prop_.IsBoxKind()) return false;
  box_.x = x;
  box_.y = y;
  return true;
}

void CMangaVector::Translate(std::int32_t dx, std::int32_t dy) {
  if (prop_.IsBoxKind()) {
    box_.x += dx;
    box_.y += dy;
  } else if (prop_.IsPolyKind()) {
    for (CVector2d& p : points_) p.Translate(dx, dy);
  } else if (prop_.IsStroke()) {
    for (CStrokePoint& p : strokePoints_) {
      p.x += dx;
      p.y += dy;
    }
  }
}

void CMangaVector::RotatePoints(double angle, double cx, double cy) {
  const double c = std::cos(angle), s = std::sin(angle);
  const auto turn = [&](double& x, double& y) {
    // Both offsets are taken before x is overwritten, as y needs the old x. The angle is in
    // radians; a quarter turn about 0, 0 takes (10, 0) to (0, 10), clockwise on a canvas whose y
    // runs down. Box kinds are not changed.
    const double dx = x - cx, dy = y - cy;
    x = dx * c - dy * s + cx;
    y = dx * s + dy * c + cy;
  };
  if (prop_.IsPolyKind()) {
    for (CVector2d& p : points_) turn(p.x, p.y);
  } else if (prop_.IsStroke()) {
    for (CStrokePoint& p : strokePoints_) turn(p.x, p.y);
  }
}

void CMangaVector::Scale(double sx, double sy, bool aboutMinimum) {
  switch (prop_.kind) {
    case VectorKind::Rect:
    case VectorKind::Ellipse:
    case VectorKind::FrameRect:
    case VectorKind::Perspective3D:
      // Unless the box is scaled in place, its origin moves about the document's 0, 0. Results are
      // cut to whole pixels, so scaling down and back up can lose some: 5 halved is 2, doubled
      // again 4.
      if (!aboutMinimum) box_ = {Trunc(box_.x * sx), Trunc(box_.y * sy), box_.w, box_.h};
      box_.w = Trunc(box_.w * sx);
      box_.h = Trunc(box_.h * sy);
      return;
    case VectorKind::Image:
      if (!aboutMinimum) box_ = {Trunc(box_.x * sx), Trunc(box_.y * sy), box_.w, box_.h};
      // The box holds the raster's pixel size and has to go on matching it, so the scale goes into
      // the zoom.
      prop_.zoomX *= sx;
      prop_.zoomY *= sy;
      return;
    case VectorKind::Text:
      // Text only moves; its size follows from the rendered raster.
      if (!aboutMinimum) box_ = {Trunc(box_.x * sx), Trunc(box_.y * sy), box_.w, box_.h};
      return;
    default:
      break;
  }
  const auto scaleAll = [&](auto& list) {
    if (list.empty()) return;
    double mx = 0, my = 0;
    // The fixed point is the top-left corner of the points' extent, or 0, 0. For x of 10 and 20
    // and sx = 2 that gives 10 and 30 about the minimum, 20 and 40 otherwise.
    if (aboutMinimum) {
      mx = list[0].x;
      my = list[0].y;
      for (const auto& p : list) {
        mx = std::min(mx, p.x);
        my = std::min(my, p.y);
      }
    }
    for (auto& p : list) {
      p.x = (p.x - mx) * sx + mx;
      p.y = (p.y - my) * sy + my;
    }
  };
  if (prop_.IsPolyKind()) {
    scaleAll(points_);
    // A line has one width for both directions, so it takes the mean factor: width 10 at 2 by 1
    // becomes 15.
    if (prop_.kind != VectorKind::Polygon) prop_.lineWidth = Trunc(prop_.lineWidth * (sx + sy) / 2);
  } else if (prop_.IsStroke()) {
    scaleAll(strokePoints_);
    prop_.lineWidth = Trunc(prop_.lineWidth * (sx + sy) / 2);
  }
}

void CMangaVector::Snap(const TPointSnapper& snap) {
  // Calling an empty std::function throws, so having no snapper means no change.
  if (!snap) return;
  if (prop_.IsBoxKind()) {
    double x = box_.x, y = box_.y;
    snap(x, y);
    box_.x = Trunc(x);
    box_.y = Trunc(y);
  } else if (prop_.IsPolyKind()) {
    for (CVector2d& p : points_) snap(p.x, p.y);
  }
}

CVector2d CMangaVector::GetHandlePoint(int i) const {
  double w = box_.w, h = box_.h;
  if (prop_.kind == VectorKind::Image) {
    w *= ImageRatio() * prop_.zoomX;
    h *= ImageRatio() * prop_.zoomY;
  }
  const double x = box_.x, y = box_.y;
  // Handles run clockwise from the top left: even numbers are corners, odd ones edge middles, and
  // i + 4 faces i. For a box at 10, 20 sized 100 by 50, handle 4 is 110, 70. Other numbers give 0,
  // 0. Repeats of an image are not counted here.
  switch (i) {
    case 0:
      return {x, y};
    case 1:
      return {x + w / 2, y};
    case 2:
      return {x + w, y};
    case 3:
      return {x + w, y + h / 2};
    case 4:
      return {x + w, y + h};
    case 5:
      return {x + w / 2, y + h};
    case 6:
      return {x, y + h};
    case 7:
      return {x, y + h / 2};
    default:
      return {0, 0};
  }
}

NRECT CMangaVector::GetHandleRect() const {
  const CVector2d a = GetHandlePoint(0), b = GetHandlePoint(4);
  return {Trunc(a.x), Trunc(a.y), Trunc(b.x - a.x), Trunc(b.y - a.y)};
}

std::vector<CVector2d> CMangaVector::GetHandlesWithMidpoints() const {
  std::vector<CVector2d> out = handlePoints_;
  const std::size_t n = handlePoints_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const CVector2d& a = handlePoints_[i];
    // The modulo joins the last point to the first. Four corners give eight points, with entry 4
    // between corners 0 and 1. With no points the loop is skipped, so n = 0 is not used as a
    // divisor.
    const CVector2d& b = handlePoints_[(i + 1) % n];
    out.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2});
  }
  return out;
}

NRECT CMangaVector::GetPixelBounds() const {
  NRECT r;
  const auto pointBounds = [&](const auto& list) {
    if (list.empty()) return;
    std::int32_t x0 = Trunc(list[0].x), y0 = Trunc(list[0].y), x1 = x0, y1 = y0;
    for (const auto& p : list) {
      x0 = std::min(x0, Trunc(p.x));
      y0 = std::min(y0, Trunc(p.y));
      x1 = std::max(x1, Trunc(p.x));
      y1 = std::max(y1, Trunc(p.y));
    }
    // Both end pixels belong to the bounds, hence the + 1: x from 10 to 14 is 5 wide.
    r = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  };
  switch (prop_.kind) {
    case VectorKind::Rect:
    case VectorKind::Ellipse:
    case VectorKind::FrameRect:
    case VectorKind::Text:
    case VectorKind::Perspective3D:
      r = box_;
      break;
    case VectorKind::Polygon:
    case VectorKind::Frame:
    case VectorKind::Line:
      pointBounds(points_);
      if (prop_.kind == VectorKind::Polygon && prop_.round)
        r = {r.x - r.w / 8, r.y - r.h / 8, r.w + r.w / 8 * 2, r.h + r.h / 8 * 2};
      if (prop_.kind == VectorKind::Line) {
        r = {r.x - prop_.lineWidth, r.y - prop_.lineWidth, r.w + 2 * prop_.lineWidth,
             r.h + 2 * prop_.lineWidth};
      }
      break;
    case VectorKind::Stroke:
      pointBounds(strokePoints_);
      r = {r.x - prop_.lineWidth, r.y - prop_.lineWidth, r.w + 2 * prop_.lineWidth,
           r.h + 2 * prop_.lineWidth};
      break;
    case VectorKind::Image:
      // A repeat count below 1 counts as one copy.
      r = {box_.x, box_.y, Trunc(box_.w * ImageRatio() * prop_.zoomX * std::max(1, prop_.repeatX)),
           Trunc(box_.h * ImageRatio() * prop_.zoomY * std::max(1, prop_.repeatY))};
      break;
    case VectorKind::ComicGuide:
      r = {0, 0, CanvasWidth(), CanvasHeight()};
      break;
    default:
      break;
  }
  // The result is at least one pixel each way, so callers may divide by its size; an object with
  // no extent becomes the pixel at 0, 0.
  if (r.w <= 0 && r.h <= 0) return {0, 0, 1, 1};
  if (r.w <= 0) r.w = 1;
  if (r.h <= 0) r.h = 1;
  return r;
}

CVector2d CMangaVector::GetCenter() const {
  const NRECT r = GetPixelBounds();
  const std::int32_t cx = r.x + r.w / 2;  // the centre pixel, rounded down
  const std::int32_t cy = r.y + r.h / 2;
  return {static_cast<double>(cx), static_cast<double>(cy)};
}

// turn: 1 right, -1 left, 2 half; mirror and upside-down flip within the old canvas.
void CMangaVector::TransformBox(int turn, bool mirror, bool upsideDown) {
  // These must be the sizes before the turn, so the canvas may change its own size only after its
  // objects were transformed.
  const double W = CanvasWidth(), H = CanvasHeight();
  const auto mapPoint = [&](double& x, double& y) {
    if (turn == 1) {
      // With H = 100 a right turn takes (10, 20) to (80, 10); the new x is held back until y has
      // read the old one.
      const double nx = H - y;
      y = x;
      x = nx;
    } else if (turn == -1) {
      const double ny = W - x;
      x = y;
      y = ny;
    } else {
      if (mirror) x = W - x;
      if (upsideDown) y = H - y;
    }
  };
  for (CVector2d& p : points_) mapPoint(p.x, p.y);
  for (CStrokePoint& p : strokePoints_) mapPoint(p.x, p.y);
  if (!prop_.IsBoxKind()) return;
  // The flips need the size on the document, which for an image differs from the box's raster
  // pixels.
  double ew = box_.w, eh = box_.h;
  if (prop_.kind == VectorKind::Image) {
    ew = box_.w * ImageRatio() * prop_.zoomX;
    eh = box_.h * ImageRatio() * prop_.zoomY;
  }
  const NRECT b = box_;
  if (turn == 1) {
    // In a right turn the old bottom edge becomes the new left edge. With H = 100, the box 10, 20,
    // 30, 40 (x, y, w, h) becomes 40, 10, 40, 30: x is 100 - (40 + 20), and the sides swap.
    box_ = {Trunc(H - (eh + b.y)), b.x, b.h, b.w};
  } else if (turn == -1) {
    box_ = {b.y, Trunc(W - (ew + b.x)), b.h, b.w};
  } else {
    if (mirror) box_.x = Trunc(W - (ew + b.x));
    if (upsideDown) box_.y = Trunc(H - (eh + b.y));
  }
  // An image's pixels are turned along with its box; the other box kinds just have their box
  // moved.
  if (prop_.kind == VectorKind::Image && (turn != 0 || mirror || upsideDown)) {
    const auto apply = [&](auto& plane) {
      if (turn == 1) plane.RotateCW(nullptr);
      if (turn == -1) plane.RotateCCW(nullptr);
      if (mirror) plane.Mirror(nullptr);
      if (upsideDown) plane.UpsideDown(nullptr);
    };
    if (rasterDepth_ == 32) apply(tile32_);
    if (rasterDepth_ == 8) apply(tile8_);
    if (rasterDepth_ == 1) apply(tile1_);
    RebuildMipmaps();
    box_.w = turn != 0 ? b.h : b.w;
    box_.h = turn != 0 ? b.w : b.h;
  }
  MakeThumbSize();
  UpdateThumb();
}

void CMangaVector::CanvasRotateRight() {
  TransformBox(1, false, false);
}
void CMangaVector::CanvasRotateLeft() {
  TransformBox(-1, false, false);
}
void CMangaVector::CanvasMirror() {
  TransformBox(0, true, false);
}
void CMangaVector::CanvasUpsideDown() {
  TransformBox(0, false, true);
}
// A half turn equals a mirror plus an upside-down flip, so it uses those two flags with turn 0.
void CMangaVector::CanvasRotate180() {
  TransformBox(0, true, true);
}

std::int32_t CMangaVector::GetThumbBpp() const {
  const bool raster = prop_.kind == VectorKind::Image || prop_.kind == VectorKind::Text;
  // One-bit rasters share the 8-bit form, since their reduced pixels need grey levels.
  return raster && (rasterDepth_ == 8 || rasterDepth_ == 1) ? 8 : 32;
}

void CMangaVector::MakeThumbSize() {
  double w = 0, h = 0;
  if (prop_.kind == VectorKind::ComicGuide) {
    w = prop_.comic.spread ? 40 : 28;
    h = prop_.comic.spread ? 28 : 40;
  } else {
    const bool raster = prop_.kind == VectorKind::Image || prop_.kind == VectorKind::Text;
    const NRECT r = raster ? NRECT(0, 0, std::max(1, box_.w), std::max(1, box_.h)) : GetPixelBounds();
    // The smaller factor fits both sides into 40 pixels and keeps the shape: 200 x 100 gives 40 x
    // 20, and 10 x 10 is enlarged to 40 x 40. A long thin 4000 x 10 would come to a height of 0,
    // so each side is held to at least 1.
    const double f = std::min(kThumbSize / static_cast<double>(r.w), kThumbSize / static_cast<double>(r.h));
    w = std::max(1.0, std::trunc(r.w * f));
    h = std::max(1.0, std::trunc(r.h * f));
  }
  thumb_.Resize(static_cast<std::int32_t>(w), static_cast<std::int32_t>(h));
  // Starts as opaque white with an empty mask, so nothing of the former thumbnail remains.
  thumb_.Fill(0xffffffff);
  thumbMask_.Resize(static_cast<std::int32_t>(w), static_cast<std::int32_t>(h));
  thumbMask_.Fill(0);
}

}  // namespace zenk
