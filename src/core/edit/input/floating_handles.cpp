// The mouse on floating content: the hit test of its handles and its move, rotate and handle drags, in
// each of its three transform modes (affine, perspective corners, mesh grid).
#include <cmath>
#include <numbers>
#include <vector>

#include "core/edit/input/manga_event.h"
#include "core/edit/input/manga_event_mouse.h"
#include "core/raster/geom/line.h"
#include "core/raster/geom/shape.h"
#include "core/view/manga_view.h"
#include "core/view/view_floating.h"

namespace zenk {
namespace {

constexpr double kHandleRadius = 7.0;

/// The affine content's centre in canvas pixels.
CVector2d AffineCentre(const CMangaViewFloating& floating) {
  const NRECT& r = floating.GetRect();
  return CVector2d(r.x + r.w / 2.0 + floating.GetOffsetX(), r.y + r.h / 2.0 + floating.GetOffsetY());
}

/// The canvas point relative to the affine centre, turned back by the content's angle.
CVector2d AffineLocal(const CMangaViewFloating& floating, const CVector2d& canvas) {
  const CVector2d c = AffineCentre(floating);
  CVector2d d(canvas.x - c.x, canvas.y - c.y);
  d.Rotate(-floating.GetAngle());
  return d;
}

/// |v| / half, 0 for a zero half size (a zero-size content has no extent to measure against).
double Ratio(double v, double half) {
  return half > 0 ? std::fabs(v) / half : 0.0;
}

}  // namespace

bool CMangaEvent::IsNearScreenPoint(double x, double y, double px, double py) const {
  double sx = 0;
  double sy = 0;
  GetView()->CanvasToScreen(px, py, sx, sy);
  return std::hypot(sx - x, sy - y) <= kHandleRadius;
}

std::int32_t CMangaEvent::HitTestFloatingHandles(double x, double y, TTransformHandle& hit,
                                                 bool storeHandles) {
  hit.handleDrag = hit.moveDrag = hit.rotateDrag = false;
  transformZone_ = -1;
  if (GetView() == nullptr || !HasFloatingContent()) return -1;
  CMangaViewFloating& floating = *GetView()->GetFloating();
  const CMangaViewFloating& grid = floating;
  CVector2d canvas;
  GetView()->ScreenToCanvas(x, y, canvas.x, canvas.y);
  hit.hitX = static_cast<std::int32_t>(x);
  hit.hitY = static_cast<std::int32_t>(y);
  std::int32_t result = -1;
  const bool ctrl = keys_.IsKeyDown(VirtualKey::Ctrl);
  if (floating.IsAffineMode() && !ctrl) {
    const NRECT& r = floating.GetRect();
    const CVector2d c = AffineCentre(floating);
    CShape handles;
    handles.SetRectWithMidpoints(c.x, c.y, r.w * floating.GetScaleX(), r.h * floating.GetScaleY(),
                                 floating.GetAngle());
    for (std::int32_t i = 0; i < 8; ++i) {
      const CVector2d& p = handles.GetPoints()[static_cast<std::size_t>(i)];
      if (IsNearScreenPoint(x, y, p.x, p.y)) {
        hit.handle = i;
        result = 0;
      }
    }
    if (storeHandles) floating.GetHitOutline() = handles.GetPoints();
    if (result < 0) {
      const CVector2d local = AffineLocal(floating, canvas);
      const bool inside = Ratio(local.x, r.w / 2.0 * floating.GetScaleX()) <= 1.0 &&
                          Ratio(local.y, r.h / 2.0 * floating.GetScaleY()) <= 1.0;
      result = inside ? 1 : 2;
    }
  } else if (floating.IsAffineMode() || floating.IsPerspectiveMode()) {
    hit.handle = -1;
    if (floating.IsAffineMode()) floating.UpdateCorners();
    const auto& corners = floating.GetCorners();
    std::vector<CVector2d> points(corners.begin(), corners.end());
    for (std::int32_t i = 0; i < 4; ++i) {
      const CVector2d& a = corners[static_cast<std::size_t>(i)];
      const CVector2d& b = corners[static_cast<std::size_t>((i + 1) % 4)];
      points.emplace_back((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
    }
    for (std::int32_t i = 0; i < 8; ++i) {
      const CVector2d& p = points[static_cast<std::size_t>(i)];
      if (IsNearScreenPoint(x, y, p.x, p.y)) {
        hit.handle = i;
        result = 0;
      }
    }
    if (storeHandles) floating.GetHitOutline() = points;
    if (result < 0) {
      const std::vector<CVector2d> quad(corners.begin(), corners.end());
      result = PointInConvexPolygon(quad, canvas) ? 1 : 2;
    }
  } else {
    hit.handle = -1;
    const std::int32_t nx = floating.GetMeshPointsX();
    const std::int32_t ny = floating.GetMeshPointsY();
    std::vector<CVector2d> points;
    for (std::int32_t j = 0; j < ny; ++j) {
      for (std::int32_t i = 0; i < nx; ++i) {
        const CVector2d& p = grid.GetMeshPoint(i, j);
        points.push_back(p);
        if (IsNearScreenPoint(x, y, p.x, p.y)) {
          hit.handle = i + nx * j;
          result = 0;
        }
      }
    }
    if (storeHandles) floating.GetHitOutline() = points;
    if (result < 0) {
      result = 2;
      for (std::int32_t j = 0; j + 1 < ny && result == 2; ++j) {
        for (std::int32_t i = 0; i + 1 < nx; ++i) {
          const std::vector<CVector2d> cell{grid.GetMeshPoint(i, j), grid.GetMeshPoint(i + 1, j),
                                            grid.GetMeshPoint(i + 1, j + 1), grid.GetMeshPoint(i, j + 1)};
          if (PointInConvexPolygon(cell, canvas)) {
            result = 1;
            break;
          }
        }
      }
    }
  }
  transformZone_ = result;
  return result;
}

std::uint32_t CMangaEventMouse::DragFloating(IViewWindow* window, double x, double y, double px, double py,
                                             double dx, double dy) {
  CMangaView* view = owner_->GetView();
  if (view == nullptr || !owner_->HasFloatingContent()) return 0;
  CMangaViewFloating& floating = *view->GetFloating();
  TTransformHandle& hit = owner_->GetTransformHandle();
  // The canvas movement: the screen movement taken back through zoom, mirror and rotation.
  CVector2d now;
  CVector2d before;
  view->ScreenToCanvas(x, y, now.x, now.y);
  view->ScreenToCanvas(x - dx, y - dy, before.x, before.y);
  const CVector2d delta(now.x - before.x, now.y - before.y);
  const bool fixedMesh = floating.IsMeshMode() && floating.IsMoveLocked();
  if (hit.moveDrag && !fixedMesh) {
    if (floating.IsAffineMode()) {
      floating.SetOffset(floating.GetOffsetX() + delta.x, floating.GetOffsetY() + delta.y);
    } else {
      floating.TranslateAll(delta.x, delta.y);
    }
  }
  if (hit.rotateDrag && !fixedMesh) {
    CVector2d centre;
    if (floating.IsAffineMode()) {
      centre = AffineCentre(floating);
    } else if (floating.IsPerspectiveMode()) {
      floating.GetCornerCentre(centre.x, centre.y);
    } else {
      floating.GetMeshCentre(centre.x, centre.y);
    }
    // The angle swept about the centre, measured on the canvas, so a mirrored view turns it back.
    CVector2d previous;
    view->ScreenToCanvas(px, py, previous.x, previous.y);
    const double swept = std::atan2(now.y - centre.y, now.x - centre.x) -
                         std::atan2(previous.y - centre.y, previous.x - centre.x);
    if (floating.IsAffineMode()) {
      floating.SetAngle(std::remainder(floating.GetAngle() + swept, 2 * std::numbers::pi));
    } else if (floating.IsPerspectiveMode()) {
      floating.RotateCorners(centre.x, centre.y, swept);
    } else {
      floating.RotateMesh(centre.x, centre.y, swept);
    }
  }
  if (hit.handleDrag && hit.handle >= 0) {
    if (floating.IsAffineMode()) {
      if (floating.IsKeepAspect()) {
        const NRECT& r = floating.GetRect();
        const CVector2d local = AffineLocal(floating, now);
        const double sx = Ratio(local.x, r.w / 2.0);
        const double sy = Ratio(local.y, r.h / 2.0);
        if (hit.handle % 2 == 0) {
          const double mean = (sx + sy) / 2.0;
          floating.SetScale(mean, mean);
        } else if (hit.handle == 3 || hit.handle == 7) {
          floating.SetScale(sx, floating.GetScaleY());
        } else {
          floating.SetScale(floating.GetScaleX(), sy);
        }
      }
    } else if (floating.IsPerspectiveMode()) {
      const auto move = [&](std::int32_t i) {
        CVector2d* corner = floating.GetCorner(i % 4);
        corner->x += delta.x;
        corner->y += delta.y;
      };
      if (hit.handle < 4) {
        move(hit.handle);
      } else if (hit.handle < 8) {
        move(hit.handle - 4);
        move(hit.handle - 3);
      }
    } else {
      const std::int32_t nx = floating.GetMeshPointsX();
      if (nx > 0 && hit.handle < nx * floating.GetMeshPointsY()) {
        CVector2d* point = floating.GetMeshPoint(hit.handle % nx, hit.handle / nx);
        point->x += delta.x;
        point->y += delta.y;
      }
    }
  }
  // The drag repaints with nearest sampling; the release paints the chosen filter again.
  view->PaintFastFilter(window);
  return 0;
}

}  // namespace zenk
