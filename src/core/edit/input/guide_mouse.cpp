// The snap guide under the mouse, whatever the tool: placing a guide (parallel angle, vanishing-point
// lines, radial and circle centres, curve points or a Ctrl ellipse), and the button panel, stretch
// buttons and drags of a placed curve guide. The guide takes the first look at every press, move,
// release and double click.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/base/saturate.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/input/manga_event_brush.h"
#include "core/edit/input/manga_event_mouse.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/refresh_mask.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/geom/shape.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

// The brush's drag images of a curve guide are picked within this many client pixels.
constexpr double kDragImageReach = 100.0;
constexpr std::uint32_t kGuideLine = 0xFFFF0000u;

// Pointer and handle positions come through the view's transform: a degenerate one must not make
// the conversion undefined.
std::int32_t Trunc(double v) {
  return SaturateCast(v);
}

bool IsMode(const CMangaAlign& align, SnapMode mode) {
  return align.GetMode() == static_cast<std::int32_t>(mode);
}

bool IsCurveDragging(const CMangaAlign& align) {
  return align.pointDrag != 0 || align.curveDrag != 0 || align.rotating != 0 || align.stretching[0] != 0 ||
         align.stretching[1] != 0 || align.stretching[2] != 0;
}

/// The turn from direction `from` to direction `to` (radians), the short way round.
double SweptAngle(double from, double to) {
  double turn = to - from;
  if (turn > std::numbers::pi) turn -= 2 * std::numbers::pi;
  if (turn <= -std::numbers::pi) turn += 2 * std::numbers::pi;
  return turn;
}

CVector2d CurveCentre(const CMangaAlign& align) {
  if (align.hasPivot != 0) return {align.pivotX, align.pivotY};
  CShape shape;
  shape.GetPoints() = align.curveBase;
  CVector2d c;
  shape.GetCentroid(c.x, c.y);
  return c;
}

/// The parallel guide's angle with Ctrl: in whole degrees (toward zero), then to a multiple of 15 with
/// the step's upper half from 8 degrees on.
double SnapParallelAngle(double radians) {
  const auto degrees = static_cast<std::int32_t>(radians * 180.0 / std::numbers::pi);
  const std::int32_t snapped = (degrees + 367) / 15 * 15 - 360;
  return snapped * std::numbers::pi / 180.0;
}

}  // namespace

bool CMangaEventMouse::PlaceGuideAtDown(IViewWindow* window, std::int32_t button, std::uint32_t& mask) {
  CMangaEngine* engine = owner_->GetEngine();
  CMangaAlign* align = engine != nullptr ? engine->GetAlign() : nullptr;
  if (align == nullptr || align->incomplete == 0) return false;
  const bool guideKey = owner_->IsOnlyCtrl();
  if (!owner_->IsNoKeyDown() && !guideKey) return false;
  const CVector2d p(curX_, curY_);
  if (IsMode(*align, SnapMode::Curve)) {
    if (guideKey) {
      align->ellipseDrag = 1;
    } else if (button == kButtonLeft) {
      align->curvePoints.push_back(p);
    } else if (button == kButtonRight && !align->curvePoints.empty()) {
      align->curvePoints.pop_back();
    }
  } else if (IsMode(*align, SnapMode::Vanish)) {
    align->vanishCount = std::clamp(align->vanishCount, 0, 3);
    if (button == kButtonLeft) {
      align->vanishPoints[static_cast<std::size_t>(align->vanishCount)] = p;
      if (++align->vanishCount == 4) align->incomplete = 0;
    } else if (button == kButtonRight) {
      align->vanishCount = std::max(0, align->vanishCount - 1);
    }
  } else {
    align->incomplete = 0;
  }
  owner_->GetView()->Paint(window);
  mask = Refresh::SnapGuides;
  return true;
}

bool CMangaEventMouse::GuideHandlesAtDown(IViewWindow* window, std::uint32_t& mask) {
  CMangaEngine* engine = owner_->GetEngine();
  CMangaAlign* align = engine != nullptr ? engine->GetAlign() : nullptr;
  CMangaView* view = owner_->GetView();
  if (align == nullptr || !IsMode(*align, SnapMode::Curve) || align->incomplete != 0 ||
      owner_->GetKeySequence().IsKeyDown(VirtualKey::Space)) {
    return false;
  }
  if (owner_->GetKeySequence().IsKeyDown(VirtualKey::Ctrl)) {
    align->heldPoint = owner_->FindCurveGuidePoint();
    align->pointDrag = align->heldPoint >= 0 ? 1 : 0;
  }
  double distance = 0;
  const std::int32_t image = owner_->GetBrushEvent()->NearestCurveGuidePoint(distance);
  align->dragImage = image >= 0 && distance < kDragImageReach ? image : -1;

  const auto x = Trunc(downScreenX_);
  const auto y = Trunc(downScreenY_);
  auto done = [&](std::uint32_t m) {
    view->RedrawCurveGuide(window);
    mask = m;
    return true;
  };
  if (!align->viewRect.IsEmpty() && align->viewRect.Contains(x, y)) {
    if (align->buttonRects[0].Contains(x, y)) {
      align->SetMode(static_cast<std::int32_t>(SnapMode::Off));
      view->Paint(window);
      mask = Refresh::SnapGuides;
      return true;
    }
    if (align->buttonRects[1].Contains(x, y)) {
      align->FlipCurveY();
      return done(Refresh::DocumentRepaint);
    }
    if (align->buttonRects[2].Contains(x, y)) {
      align->FlipCurveX();
      return done(Refresh::DocumentRepaint);
    }
    align->curveBase = align->curvePoints;
    if (align->buttonRects[3].Contains(x, y)) {
      align->rotating = 1;
      align->rotateAngle = 0;
    } else if (x > align->buttonRects[2].x + align->buttonRects[2].w) {
      align->curveDrag = 1;
    }
    return done(0);
  }
  for (std::size_t k = 0; k < align->stretching.size(); ++k) {
    if (!align->handleRects[k].Contains(x, y)) continue;
    align->curveBase = align->curvePoints;
    align->stretching[k] = 1;
    return done(0);
  }
  return false;
}

bool CMangaEventMouse::DragGuide(IViewWindow* window) {
  CMangaEngine* engine = owner_->GetEngine();
  CMangaAlign* align = engine != nullptr ? engine->GetAlign() : nullptr;
  CMangaView* view = owner_->GetView();
  if (align == nullptr || view == nullptr) return false;
  const bool guideKey = owner_->IsOnlyCtrl();
  if (align->incomplete != 0 && (owner_->IsNoKeyDown() || guideKey)) {
    switch (static_cast<SnapMode>(align->GetMode())) {
      case SnapMode::Parallel: {
        double angle = std::atan2(curY_ - align->anchorY, curX_ - align->anchorX);
        if (angle > std::numbers::pi / 2) angle -= std::numbers::pi;
        if (angle <= -std::numbers::pi / 2) angle += std::numbers::pi;
        if (guideKey) angle = SnapParallelAngle(angle);
        align->angle = angle;
        view->Paint(window);
        double ax = 0;
        double ay = 0;
        view->CanvasToScreen(align->anchorX, align->anchorY, ax, ay);
        CImage32 screen;
        screen.Assign(*view->GetScreenImage());
        DrawLine32(screen, Trunc(ax), Trunc(ay), Trunc(curScreenX_), Trunc(curScreenY_), kGuideLine, 255);
        view->PresentImage(window, screen);
        return true;
      }
      case SnapMode::Radial:
      case SnapMode::Circle:
        align->centreX = Trunc(curX_);
        align->centreY = Trunc(curY_);
        break;
      case SnapMode::Curve:
        if (buttonDown_ && guideKey && align->ellipseDrag != 0) owner_->BuildEllipseGuide(false);
        break;
      case SnapMode::Perspective3D:
        PickSceneObject();
        break;
      default:
        break;
    }
    view->Paint(window);
    return true;
  }
  if (!IsCurveDragging(*align)) return false;
  if (align->pointDrag != 0 || align->curveDrag != 0) {
    const CVector2d delta = CanvasMoveDelta();
    const double dx = delta.x;
    const double dy = delta.y;
    if (align->pointDrag != 0) {
      if (align->heldPoint >= 0 && align->heldPoint < static_cast<std::int32_t>(align->curvePoints.size())) {
        align->curvePoints[static_cast<std::size_t>(align->heldPoint)].Translate(dx, dy);
        curvePointDragged_ = true;
      }
    } else {
      for (CVector2d& p : align->curvePoints) p.Translate(dx, dy);
    }
  } else {
    const CVector2d c = CurveCentre(*align);
    const double now = std::hypot(curX_ - c.x, curY_ - c.y);
    const double atDown = std::hypot(downX_ - c.x, downY_ - c.y);
    double ratio = atDown > 0 ? now / atDown : 1.0;
    std::vector<CVector2d> points = align->curveBase;
    if (align->rotating != 0) {
      double prevX = 0;
      double prevY = 0;
      view->ScreenToCanvas(lastMoveX_, lastMoveY_, prevX, prevY);
      align->rotateAngle +=
          SweptAngle(std::atan2(prevY - c.y, prevX - c.x), std::atan2(curY_ - c.y, curX_ - c.x));
      if (owner_->GetKeySequence().IsKeyDown(VirtualKey::Ctrl) || align->fixedLength != 0) ratio = 1.0;
      for (CVector2d& p : points) {
        CVector2d d = p - c;
        d.Rotate(align->rotateAngle);
        p = c + d * ratio;
      }
    } else {
      const bool xs = align->stretching[0] != 0 || align->stretching[2] != 0;
      const bool ys = align->stretching[1] != 0 || align->stretching[2] != 0;
      for (CVector2d& p : points) {
        if (xs) p.x = c.x + (p.x - c.x) * ratio;
        if (ys) p.y = c.y + (p.y - c.y) * ratio;
      }
    }
    align->curvePoints = std::move(points);
  }
  view->RedrawCurveGuide(window);
  return true;
}

void CMangaEventMouse::PickSceneObject() {
  CMangaEngine* engine = owner_->GetEngine();
  for (std::int32_t i = engine->GetLayers().GetCount() - 1; i >= 0; --i) {
    CMangaLayer* layer = engine->GetLayerAt(i);
    if (layer == nullptr || !layer->IsVector() || !layer->IsVisible()) continue;
    CMangaVectors& objects = layer->GetVectors();
    for (std::int32_t k = objects.GetCount() - 1; k >= 0; --k) {
      CMangaVector& object = *objects.GetItem(k);
      CObjects3DList* scene = object.GetObjects3D();
      const NRECT& box = object.GetRect();
      if (!object.GetProp().Is(VectorKind::Perspective3D) || !object.GetProp().visible || scene == nullptr ||
          !box.Contains(Trunc(curX_), Trunc(curY_))) {
        continue;
      }
      const int picked = object.GetScene3D().Pick(NRECT(0, 0, box.w, box.h), curX_ - box.x, curY_ - box.y);
      if (picked >= 0) {
        scene->GetArray().SetActive(picked);
        layer->RenderVectorCache();
        owner_->GetView()->InvalidateAll();
        return;
      }
    }
  }
}

std::uint32_t CMangaEventMouse::EndGuideDrags(IViewWindow* window) {
  CMangaEngine* engine = owner_->GetEngine();
  CMangaAlign* align = engine != nullptr ? engine->GetAlign() : nullptr;
  if (align == nullptr) return 0;
  const bool ellipse = align->ellipseDrag != 0;
  if (!IsCurveDragging(*align) && !ellipse) return 0;
  // While a guide is placed the base keeps the curve from before, for Esc and a failed placing.
  if (align->incomplete == 0) align->curveBase = align->curvePoints;
  align->rotateAngle = 0;
  align->pointDrag = align->curveDrag = align->rotating = 0;
  align->stretching.fill(0);
  align->heldPoint = -1;
  align->ellipseDrag = 0;
  if (ellipse && align->incomplete != 0 && IsMode(*align, SnapMode::Curve) && owner_->IsOnlyCtrl() &&
      owner_->BuildEllipseGuide(true)) {
    // Too small an ellipse leaves the guide waiting for its points.
    align->incomplete = 0;
    align->curveBase = align->curvePoints;
    align->madeTime = owner_->Now();
    align->curveEllipse = 1;
    align->ellipseMade = 1;
  }
  owner_->GetView()->Paint(window);
  return Refresh::SnapGuides;
}

std::uint32_t CMangaEventMouse::EndGuidePlacement(IViewWindow* window) {
  CMangaEngine* engine = owner_->GetEngine();
  CMangaAlign* align = engine != nullptr ? engine->GetAlign() : nullptr;
  if (align == nullptr || align->incomplete == 0 || !IsMode(*align, SnapMode::Curve) ||
      !owner_->IsNoKeyDown())
    return 0;
  if (align->curvePoints.size() < 3) {
    // Too few points for a curve: the guide from before comes back whole, closed or not.
    align->CancelPlacing();
  } else {
    align->incomplete = 0;
    align->curveBase = align->curvePoints;
    align->madeTime = owner_->Now();
    align->curveEllipse = 0;
    align->ellipseMade = 0;
  }
  owner_->GetView()->Paint(window);
  return Refresh::SnapGuides;
}

}  // namespace zenk
