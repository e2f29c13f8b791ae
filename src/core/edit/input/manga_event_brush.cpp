/*
 * Collects pointer and pen samples into one brush stroke, draws it piece by piece on the active
 * raster layer or the selection mask, and turns the result into an undo step. The first point
 * admitted by `AddPoint` fixes the layer and mask; further points are snapped to the guide,
 * filtered, drawn and shown. `EndStroke` lets the drawing catch up, applies a late guide or taper
 * and commits, while `AbortStroke` commits what is already there. `FinishStrokeState` then empties
 * the stroke, which marks the next point as a first one. Until the commit has copied its undo
 * pixels, the engine's capture planes must keep the state from before the stroke.
 */
#include "core/edit/input/manga_event_brush.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/base/int_div.h"
#include "core/base/perf_timers.h"
#include "core/base/text_convert.h"
#include "core/edit/edit_frame.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/input/manga_event_mouse.h"
#include "core/edit/input/pen_tablet.h"
#include "core/edit/input/readouts.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_system.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/tool/tool_state.h"
#include "core/engine/undo/manga_undo.h"
#include "core/lang/message_text.h"
#include "core/raster/screen/noise.h"
#include "core/vector/manga_vector.h"
#include "core/vector/scene3d/scene3d.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

// Measured in client pixels from the stroke's first point, so the hand movement needed is the same
// at every zoom. Below it the direction is still too uncertain to choose between guide axes.
constexpr double kGuideSwitchDistance = 15.0;
// A stroke must not start with the press that finished a curve guide.
constexpr std::uint32_t kCurveSettleMs = 300;

// The selection pen can be on in two ways, as a tool or as a mode of the system that leaves
// another tool chosen. The callers therefore test this before they look at the tool's own kind.
bool IsSelectPenActive(const CMangaEvent& event) {
  const TMangaToolState* tool = event.GetToolState();
  const CMangaSystem* system = event.GetSystem();
  return (tool != nullptr && tool->IsSelectPen()) || (system != nullptr && system->IsSelectPenMode());
}

bool SelectPenErases(const CMangaEvent& event) {
  const CMangaSystem* system = event.GetSystem();
  return system != nullptr && system->GetSelectPenErase() == 1;
}

// The box is in the layer's own pixels, with its origin at the layer's corner and not the page's.
// A page box must have the layer offset taken off first.
NRECT ClipToLayer(const NRECT& box, const CMangaLayer& layer) {
  NRECT clipped;
  NRECT::Intersect(clipped, box, NRECT(0, 0, layer.GetWidth(), layer.GetHeight()));
  return clipped;
}

// The counterpart for page-sized planes such as the selection mask, which has no offset.
NRECT ClipToPlane(const NRECT& box, std::int32_t w, std::int32_t h) {
  NRECT clipped;
  NRECT::Intersect(clipped, box, NRECT(0, 0, w, h));
  return clipped;
}

// Widened to 64 bits before multiplying: a box of 60000 by 60000 has 3,600,000,000 pixels, more
// than a 32-bit signed integer holds.
std::int64_t Area(const NRECT& r) {
  return std::int64_t{r.w} * r.h;
}

// During a stroke the capture holds the layer as it was before it, so whole tiles can come back from it.
void RestoreFromCapture(CMangaEngine& engine, CMangaLayer& layer, const NRECT& rect) {
  if (rect.IsEmpty()) return;
  if (layer.Is32bpp()) layer.GetTile32().CopyTilesInRect(engine.GetCapture32(), &rect);
  if (layer.Is8bpp()) layer.GetTile8().CopyTilesInRect(engine.GetCapture8(), &rect);
  if (layer.Is1bpp()) layer.GetTile1().CopyTilesInRect(engine.GetCapture1(), &rect);
}

// An empty box stays empty, so a stroke that drew nothing does not gain an area from its margin,
// and `EndStroke` can still test for it after growing. A box at (10, 10) of 5 by 5 grown by 8
// becomes (2, 2) of 21 by 21; it may reach below zero, so callers clip it afterwards.
void Grow(NRECT& r, std::int32_t by) {
  if (r.IsEmpty()) return;
  r = NRECT(r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by);
}

}  // namespace

// Eraser and stamp have definitions of their own and come first. For the other tools the
// definition held by the stroke wins over the control's current one, so from the first point on a
// running brush stroke keeps the definition it started with. Null means there is no control or no
// brush; a non-null answer thus also proves that the control exists.
CBrushInfo* CMangaEventBrush::CurrentDefinition() const {
  CMangaControl* control = owner_->GetControl();
  const TMangaToolState* tool = owner_->GetToolState();
  if (control == nullptr) return nullptr;
  if (tool != nullptr && tool->IsEraser()) return &control->GetEraserBrush();
  if (tool != nullptr && tool->IsStamp()) return &control->GetStampBrush();
  CBrushInfo* info = control->GetStroke().GetBrushInfo();
  return info != nullptr ? info : control->GetBrushInfo();
}

// The selection pen paints on the mask, so the layer does not matter to it. Tools other than the
// brush pass without a depth test; a brush needs a layer of 1, 8 or 32 bits and a type allowed at
// that depth.
bool CMangaEventBrush::CanPaintActiveLayer() const {
  if (CurrentDefinition() == nullptr) return false;
  if (IsSelectPenActive(*owner_)) return true;
  const TMangaToolState* tool = owner_->GetToolState();
  if (tool == nullptr || !tool->IsBrush()) return true;
  const CMangaLayer* layer = owner_->GetActiveLayer();
  if (layer == nullptr) return false;
  std::int32_t depth = 0;
  if (layer->Is1bpp()) {
    depth = 1;
  } else if (layer->Is8bpp()) {
    depth = 8;
  } else if (layer->Is32bpp()) {
    depth = 32;
  }
  // Depth 0 means that none of the three pixel formats matched, and there is nothing for a brush
  // to paint on.
  return depth != 0 && IsBrushTypeAllowed(CurrentDefinition()->GetType(), depth);
}

// A guide counts only while the control is in its default input mode. `SetupStroke` and `AddPoint`
// both ask here, so smoothing is switched off under the same condition that switches snapping on.
bool CMangaEventBrush::IsGuideActive() const {
  const CMangaEngine* engine = owner_->GetEngine();
  const CMangaControl* control = owner_->GetControl();
  if (engine == nullptr || control == nullptr || engine->GetAlign() == nullptr) return false;
  return engine->GetAlign()->GetMode() != 0 && control->IsInputModeDefault();
}

// Runs for each point, not only the first: pressing one of the blocking keys in mid-stroke holds
// back further points without ending the stroke, and releasing it lets them in again. The catch-up
// points of `EndStroke` pass through here too.
bool CMangaEventBrush::CheckKeys() {
  const CKeySequence& keys = owner_->GetKeySequence();
  const CMangaEngine* engine = owner_->GetEngine();
  if (engine != nullptr && engine->GetAlign() != nullptr &&
      engine->GetAlign()->GetMode() == static_cast<std::int32_t>(SnapMode::Curve)) {
    // Both are taken at the press, for the whole drag: near the curve or not, and whether the curve
    // was finished a moment before (a stroke pressed then takes no point, however long it goes on).
    const CMangaAlign& align = *engine->GetAlign();
    // Refusals on account of the curve guide are silent; only the key test below leaves a notice.
    if (keys.IsKeyDown(VirtualKey::Ctrl) || align.dragImage < 0) return false;
    if (owner_->GetMouseEvent()->GetDownTime() - align.madeTime < kCurveSettleMs) return false;
  }
  // Ctrl is absent from this list because strokes may run with it held; the curve guide above is
  // the case here that refuses it.
  static constexpr VirtualKey kBlocking[] = {VirtualKey::Space, VirtualKey::Alt, VirtualKey::Shift,
                                             VirtualKey::NonConvert, VirtualKey::A};
  std::u16string text;
  // With two of the keys held the notice starts with two bracketed names, in the order of the
  // array and not in the order of pressing.
  for (VirtualKey key : kBlocking) {
    if (keys.IsKeyDown(key)) text += u"[" + GetKeyName(static_cast<std::uint16_t>(key)) + u"]";
  }
  if (text.empty()) return true;
  owner_->SetNotice(text + u" " + GetMessageText(3));
  return false;
}

// Returns the index of the closest vertex of a finished curve guide and its distance in client
// pixels. The starting distance of 100 is also the search limit: a vertex exactly 100 away is not
// found, and the result is then -1 with `distance` left at 100.
std::int32_t CMangaEventBrush::NearestCurveGuidePoint(double& distance) const {
  const CMangaEngine* engine = owner_->GetEngine();
  const CMangaView* view = owner_->GetView();
  distance = 100.0;
  if (engine == nullptr || view == nullptr || engine->GetAlign() == nullptr) return -1;
  const CMangaAlign& align = *engine->GetAlign();
  if (align.GetMode() != static_cast<std::int32_t>(SnapMode::Curve) || align.incomplete != 0) return -1;
  const CMangaEventMouse& mouse = *owner_->GetMouseEvent();
  double sx = 0;
  double sy = 0;
  // The guide's vertices are kept in client pixels, so the cursor is brought to them; measuring on
  // the canvas would make the reach change with the zoom.
  view->CanvasToScreen(mouse.GetCursorX(), mouse.GetCursorY(), sx, sy);
  std::int32_t best = -1;
  for (std::size_t i = 0; i < align.viewPoints.size(); ++i) {
    const double d = std::hypot(align.viewPoints[i].x - sx, align.viewPoints[i].y - sy);
    if (d < distance) {
      distance = d;
      best = static_cast<std::int32_t>(i);
    }
  }
  return best;
}

// `force` waives the drag test and nothing else. A forced point is still refused for the middle
// button, for a tool that does not paint, for the right button while it picks colours, and while
// floating content is shown.
bool CMangaEventBrush::Admit(bool force) const {
  const CMangaEventMouse& mouse = *owner_->GetMouseEvent();
  const TMangaToolState* tool = owner_->GetToolState();
  const CMangaSystem* system = owner_->GetSystem();
  if (!force && !mouse.IsDragging()) return false;
  if (mouse.GetButton() == kButtonMiddle) return false;
  if (!IsSelectPenActive(*owner_) && (tool == nullptr || !tool->IsPaintTool())) return false;
  if (system != nullptr && system->GetRightSpoit() && mouse.GetButton() == kButtonRight) return false;
  if (owner_->HasFloatingContent()) return false;
  return true;
}

// Sets the stroke's point filter and smoothing anew before each point. Mouse input is thinned by a
// minimum distance and interval, while raw pen positions pass unthinned. Repeats are accepted
// because `EndStroke` feeds the last sample several times to make the drawing catch up.
void CMangaEventBrush::SetupStroke(CMangaLayer* /*layer*/, bool rawPen) {
  CMangaControl* control = owner_->GetControl();
  const TMangaToolState* tool = owner_->GetToolState();
  CBrushStroke& stroke = control->GetStroke();
  stroke.SetAcceptRepeats(true);
  stroke.SetMinDistance(rawPen ? 0.0 : 1.0);
  stroke.SetMinInterval(rawPen ? 0 : 25);
  // The dot tool refuses repeats, so resting on one spot does not add the same dot again, and
  // drops the interval so that quick movement loses none to timing.
  if (tool != nullptr && tool->IsDot()) {
    stroke.SetAcceptRepeats(false);
    stroke.SetMinInterval(0);
  }
  // With a guide on, the points are placed by `SnapPoint`; smoothing is set to 0 so that it does
  // not move them off the guide. `EndStroke` reads the same smoothing value when it counts its
  // repeats.
  const bool guide = IsGuideActive();
  stroke.SetSmoothing(guide ? 0 : control->stabilizer);
  stroke.SetSmoothWhileDrawing(!guide);
  stroke.SetSpline(control->strokeCurve);
}

// Chooses the engine type and erase mode from the tool and the first point. `AddPoint` calls it
// for a first point only, so the Z key, the pen's altitude and the transparent colour as they are
// at the start decide for the rest of the stroke. Returns false when a part is null or no branch
// fits the tool.
bool CMangaEventBrush::SetupBrush(const TStrokePoint& first) {
  CMangaControl* control = owner_->GetControl();
  const TMangaToolState* tool = owner_->GetToolState();
  CBrushInfo* info = CurrentDefinition();
  if (control == nullptr || tool == nullptr || info == nullptr) return false;
  // The brushes fill a pattern with their own first tip; only the stamp tool's pattern mode paints the
  // pattern chosen in the tool window.
  brush_.SetPatternImages(nullptr, nullptr, nullptr);
  // Pattern images and erase mode are put back to their plain state first, because `brush_` lives
  // on from stroke to stroke and would otherwise carry over what the last stamp or erasing stroke
  // set.
  brush_.SetPatternFromTip(true);
  brush_.SetEraseMode(false);
  bool applied = false;
  if (IsSelectPenActive(*owner_)) {
    brush_.SetType(info->GetType());
    brush_.SetEraseMode(SelectPenErases(*owner_));
    applied = true;
  } else {
    if (tool->IsEraser()) {
      brush_.SetType(static_cast<std::int32_t>(BrushEngineType::Erase));
      applied = true;
    } else if (tool->IsBrush() || tool->IsPickedObject(nullptr)) {
      // The picked-object tool with no object strokes its line with the current brush.
      brush_.SetType(info->GetType());
      applied = true;
    } else if (tool->IsStamp()) {
      if (control->stampMode == 1) {
        brush_.SetType(static_cast<std::int32_t>(BrushEngineType::Pattern));
        brush_.SetPatternImages(control->stampPattern32, control->stampPattern8, control->stampPattern1);
        brush_.SetPatternFromTip(false);
      } else {
        brush_.SetType(static_cast<std::int32_t>(BrushEngineType::CopyStamp));
      }
      applied = true;
    } else if (tool->IsDot()) {
      brush_.SetType(static_cast<std::int32_t>(BrushEngineType::DotPen));
      // The clamped size is written into the definition itself and stays there after the stroke; a
      // control value of 5 is stored as 3, and 0 as 1.
      info->dotSize = std::clamp(control->dotSize, 1, 3);
      applied = true;
    }
    // Three separate ways to erase with a painting tool: Z held alone, a first sample with
    // negative altitude, or the transparent colour chosen.
    const bool erase = owner_->GetKeyState().IsOnlyZ() || first.altitude < 0.0 || control->transparentColor;
    if (erase) {
      brush_.SetEraseMode(true);
      const std::int32_t type = brush_.GetType();
      // Pen-like types keep their type and erase through the mode flag, so the stroke has the
      // brush's own shape. Stamp, blur and finger are replaced by the plain erase type instead.
      if (tool->IsStamp() || type == static_cast<std::int32_t>(BrushEngineType::Blur) ||
          type == static_cast<std::int32_t>(BrushEngineType::Finger)) {
        brush_.SetType(static_cast<std::int32_t>(BrushEngineType::Erase));
      }
    }
  }
  brushCode_ = brush_.GetType();
  return applied;
}

// Builds the drawing options from the current settings, starting from defaults so that nothing is
// left from an earlier call. It runs again for each point, so unlike the type chosen in
// `SetupBrush` a changed colour or dither setting takes effect within the stroke. The control must
// not be null.
void CMangaEventBrush::FillOptions(TStrokeOptions& options) const {
  const CMangaControl* control = owner_->GetControl();
  const TMangaToolState* tool = owner_->GetToolState();
  const CMangaSystem* system = owner_->GetSystem();
  const CBrushInfo* info = CurrentDefinition();
  options = TStrokeOptions();
  options.size = info != nullptr ? info->GetWidthAt(1.0) : 1.0;
  options.foreColor = control->GetForeColor();
  options.backColor = control->GetBackColor();
  options.showBrushSize = system != nullptr && system->GetShowBrushSize();
  options.antiAlias = control->brushAA;
  options.dither = control->brushDither;
  // The selection pen is tested first because it can be active while any tool is chosen; its
  // colours and smoothing must win over those of the tool.
  if (IsSelectPenActive(*owner_)) {
    const bool erase = SelectPenErases(*owner_) || owner_->GetKeyState().IsOnlyZ();
    options.foreColor = erase ? 0xFFFFFFFFu : 0xFF000000u;
    options.antiAlias = control->selectPenAA;
  } else if (tool != nullptr && tool->IsEraser()) {
    options.dither = control->eraseDither;
  } else if (tool != nullptr && tool->IsStamp()) {
    options.dither = control->stampType == 2;
  }
}

// Turns `angle` by half a circle when it points along (dx, dy). The callers pass the vector from
// the moved point back to the press, so the angle ends up facing the point. With the press at
// (100, 100), the point at (70, 100) and angle 0 the vector is (30, 0), the test gives 1, and the
// angle becomes pi. A zero vector leaves it as it is.
void CMangaEventBrush::OrientAngle(double dx, double dy, double& angle) {
  const double length = std::hypot(dx, dy);
  if (length <= 0) return;
  if (std::cos(angle) * dx / length + std::sin(angle) * dy / length > 0) angle += std::numbers::pi;
}

// Puts the point on the line through the press at the guide's angle, or square to it. The point
// keeps its distance from the press and is not projected: with the press at (100, 100), angle 0
// and the point at (130, 140) the distance is 50 and the result is (150, 100), not (130, 100).
void CMangaEventBrush::ConstrainParallel(double& x, double& y) const {
  const CMangaAlign& align = *owner_->GetEngine()->GetAlign();
  const CMangaEventMouse& mouse = *owner_->GetMouseEvent();
  double a = align.angle;
  if (perpendicular_) {
    a -= std::numbers::pi / 2;
    if (a < 0) a += 2 * std::numbers::pi;
  }
  const double downX = mouse.GetDownX();
  const double downY = mouse.GetDownY();
  const double r = std::hypot(x - downX, y - downY);
  OrientAngle(downX - x, downY - y, a);
  x = downX + r * std::cos(a);
  y = downY + r * std::sin(a);
}

// Axis 0 is a horizontal stroke and holds the press's y; axis 1 is vertical and holds its x. The
// other coordinate passes unchanged, so this is a true projection.
void CMangaEventBrush::ConstrainCrisscross(double& x, double& y) const {
  const CMangaEventMouse& mouse = *owner_->GetMouseEvent();
  if (crisscrossAxis_ == 0) {
    y = mouse.GetDownY();
  } else {
    x = mouse.GetDownX();
  }
}

// Uses the target that `ChoosePerspectiveTarget` stored. Slot 0 is 1 only when a direction was
// found; otherwise the point stays free. Slot 4 is the index of a vanishing point, slot 5 that of
// a parallel direction, and slot 4 is asked first.
void CMangaEventBrush::ConstrainPerspective(double& x, double& y) const {
  const CMangaAlign& align = *owner_->GetEngine()->GetAlign();
  const CMangaEventMouse& mouse = *owner_->GetMouseEvent();
  const std::array<std::int32_t, 6>& target = align.perspectiveTarget;
  if (target[0] != 1) return;
  const double downX = mouse.GetDownX();
  const double downY = mouse.GetDownY();
  if (target[4] >= 0) {
    // Onto the ray from the vanishing point through the down point, as far from it as the point.
    const double r = std::hypot(x - perspectivePoint_.x, y - perspectivePoint_.y);
    // With the vanishing point at (0, 0), the press at (100, 0) and the point at (30, 40) the
    // radius is 50 and the angle 0, which gives (50, 0).
    const double a = std::atan2(downY - perspectivePoint_.y, downX - perspectivePoint_.x);
    x = perspectivePoint_.x + r * std::cos(a);
    y = perspectivePoint_.y + r * std::sin(a);
  } else if (target[5] >= 0) {
    double a = perspectiveAngle_;
    const double r = std::hypot(x - downX, y - downY);
    OrientAngle(downX - x, downY - y, a);
    x = downX + r * std::cos(a);
    y = downY + r * std::sin(a);
  }
}

// Picks the guide for a 3D perspective stroke in two steps: first the visible perspective object
// nearest to the middle of the view, then the one of its vanishing points or parallel directions
// that fits the stroke's direction best. `strokeDirection_` must be set before, and `last` is in
// document pixels.
void CMangaEventBrush::ChoosePerspectiveTarget(const CVector2<double>& last) {
  CMangaEngine* engine = owner_->GetEngine();
  CMangaView* view = owner_->GetView();
  std::array<std::int32_t, 6>& target = engine->GetAlign()->perspectiveTarget;
  // All slots go back to -1 first, so that a search without result leaves slot 0 different from 1
  // and the stroke unconstrained.
  target.fill(-1);
  double probeX = 0;
  double probeY = 0;
  if (const CImage32* screen = view->GetScreenImage()) {
    view->ScreenToCanvas(IntDiv(screen->GetWidth(), 2), IntDiv(screen->GetHeight(), 2), probeX, probeY);
  }
  CMangaVector* chosen = nullptr;
  double nearest = 999999.99;
  for (std::int32_t i = 0; i < engine->GetLayers().GetCount(); ++i) {
    CMangaLayer* layer = engine->GetLayerAt(i);
    if (layer == nullptr || !layer->IsVector() || !layer->IsVisible()) continue;
    CMangaVectors& objects = layer->GetVectors();
    for (std::int32_t k = 0; k < objects.GetCount(); ++k) {
      CMangaVector* object = objects.GetItem(k);
      if (!object->GetProp().Is(VectorKind::Perspective3D) || !object->GetProp().visible ||
          object->GetObjects3D() == nullptr) {
        continue;
      }
      const NRECT& box = object->GetRect();
      // An object whose box holds the middle of the view counts as distance 0, others by the
      // distance to their box's centre. As the comparison is strict, the first of several equally
      // near objects in layer order is kept.
      const double distance =
          box.Contains(static_cast<std::int32_t>(std::floor(probeX)),
                       static_cast<std::int32_t>(std::floor(probeY)))
              ? 0.0
              : std::hypot(box.x + IntDiv(box.w, 2) - probeX, box.y + IntDiv(box.h, 2) - probeY);
      if (distance < nearest) {
        nearest = distance;
        chosen = object;
        target[1] = i;
        target[2] = k;
      }
    }
  }
  if (chosen == nullptr) return;
  // The guides as the canvas view last drew the scene, taken back to document pixels.
  const CScene3D& scene = chosen->GetScene3D();
  const CVector2<double>& d = strokeDirection_;
  double best = 0;
  const std::vector<CVector2d>& points = scene.GetVanishingPoints();
  // The fit is the absolute cosine between the stroke and the line to the vanishing point: 1 along
  // it, 0 square to it. The sign is dropped because a stroke may run towards the point or away
  // from it.
  for (std::size_t i = 0; i < points.size(); ++i) {
    const CVector2<double> at(points[i].x, points[i].y);
    const double length = std::hypot(last.x - at.x, last.y - at.y);
    // A stroke that ends exactly on the vanishing point has no direction to it, and the division
    // would fail.
    if (length <= 0) continue;
    const double fit = std::fabs(d.x * (last.x - at.x) / length + d.y * (last.y - at.y) / length);
    if (fit > best) {
      best = fit;
      target[4] = static_cast<std::int32_t>(i);
      perspectivePoint_ = at;
    }
  }
  // `best` is carried over, so a parallel direction has to beat the best vanishing point; on a tie
  // the vanishing point stays. Clearing slot 4 keeps the two choices exclusive.
  const std::vector<double>& angles = scene.GetParallelDirections();
  for (std::size_t i = 0; i < angles.size(); ++i) {
    const double fit = std::fabs(d.x * std::cos(angles[i]) + d.y * std::sin(angles[i]));
    if (fit > best) {
      best = fit;
      target[5] = static_cast<std::int32_t>(i);
      target[4] = -1;
      perspectiveAngle_ = angles[i];
    }
  }
  // A stroke without length has direction (0, 0): every fit is 0, nothing exceeds `best`, and slot
  // 0 stays at -1.
  if (target[4] >= 0 || target[5] >= 0) target[0] = 1;
}

// Takes and returns document pixels, without the layer offset. Vanish, radial, circle and curve
// guides act from the first point, since the press alone fixes their line. Parallel, crisscross
// and 3D perspective wait for `guideSwitched_`, because they need the stroke's direction to choose
// an axis.
void CMangaEventBrush::SnapPoint(double& x, double& y) {
  const CMangaAlign& align = *owner_->GetEngine()->GetAlign();
  const CMangaEventMouse& mouse = *owner_->GetMouseEvent();
  // Slides the point onto the ray from the centre through the press while keeping its distance
  // from the centre.
  auto onRay = [&](double cx, double cy) {
    const double r = std::hypot(x - cx, y - cy);
    const double a = std::atan2(mouse.GetDownY() - cy, mouse.GetDownX() - cx);
    x = cx + r * std::cos(a);
    y = cy + r * std::sin(a);
  };
  switch (static_cast<SnapMode>(align.GetMode())) {
    case SnapMode::Parallel:
      if (guideSwitched_) ConstrainParallel(x, y);
      break;
    case SnapMode::Crisscross:
      if (guideSwitched_) ConstrainCrisscross(x, y);
      break;
    case SnapMode::Vanish:
      onRay(align.vanishX, align.vanishY);
      break;
    case SnapMode::Radial:
      onRay(align.centreX, align.centreY);
      break;
    case SnapMode::Circle: {
      // The circle through the press, about the guide's centre.
      const double cx = align.centreX;
      const double cy = align.centreY;
      // The radius is cut to a whole number, so the circle may pass up to a pixel inside the
      // press. A press 50.9 pixels from the centre gives 50, and only the angle of each later
      // point is used.
      const auto radius = static_cast<std::int32_t>(std::hypot(mouse.GetDownX() - cx, mouse.GetDownY() - cy));
      const double a = std::atan2(y - cy, x - cx);
      x = cx + radius * std::cos(a);
      y = cy + radius * std::sin(a);
      break;
    }
    case SnapMode::Curve: {
      // The curve as the view last flattened it, in client pixels; near the last vertex only, and round
      // the seam of a closed curve.
      const CMangaView& view = *owner_->GetView();
      const auto n = static_cast<std::int32_t>(align.viewPoints.size());
      const bool closed = align.curveEllipse != 0;
      double best = 9999800001.0;
      std::int32_t found = -1;
      double fx = x;
      double fy = y;
      for (std::int32_t i = 0; i < n; ++i) {
        // Only vertices within 8 places of the last one compete, which keeps the stroke from
        // jumping to another part of a curve that passes close by. Before the first hit the index
        // is -1 and the whole curve is searched. On a closed curve of 100 vertices with the last
        // hit at 97, vertex 3 is allowed, since 3 + 100 - 97 is 6.
        if (curveIndex_ >= 0 && std::abs(i - curveIndex_) > 8 &&
            (!closed || (std::abs(i - n - curveIndex_) > 8 && std::abs(i + n - curveIndex_) > 8))) {
          continue;
        }
        const CVector2<double>& v = align.viewPoints[static_cast<std::size_t>(i)];
        double px = 0;
        double py = 0;
        view.ScreenToCanvas(v.x, v.y, px, py);
        const double d = (px - x) * (px - x) + (py - y) * (py - y);
        if (d < best) {
          best = d;
          found = i;
          fx = px;
          fy = py;
        }
      }
      // The point lands on a vertex, not between two. If there are no vertices the index falls
      // back to -1 and the point keeps its position.
      curveIndex_ = found;
      x = fx;
      y = fy;
      break;
    }
    case SnapMode::Perspective3D:
      if (guideSwitched_) ConstrainPerspective(x, y);
      break;
    default:
      break;
  }
}

// Hands the brush its destination, the capture from before the stroke and the work planes matching
// the pixel format. Clearing first means that an early return leaves the brush without a target
// instead of with the previous layer's.
void CMangaEventBrush::SetTargets(CMangaEngine& engine, CMangaLayer* layer, const CImageTile8* mask) {
  brush_.ClearTargets();
  if (IsSelectPenActive(*owner_)) {
    CMangaSelect* select = engine.GetActiveSelect();
    if (select == nullptr) return;
    brush_.SetOffset(0, 0);
    brush_.SetProtectAlpha(false);
    // The selection is the destination here, so it is not passed as a mask as well: the pen could
    // otherwise not paint outside what is already selected.
    brush_.SetTarget8(&select->GetMask(), &engine.GetSelectCapture(), &engine.GetWorkTile8A(),
                      &engine.GetWorkTile8B(), nullptr, &engine.GetWorkTile8C());
    return;
  }
  if (layer == nullptr) return;
  brush_.SetOffset(layer->GetOffsetX(), layer->GetOffsetY());
  brush_.SetProtectAlpha(layer->IsProtectAlpha());
  if (layer->Is32bpp()) {
    brush_.SetTarget32(&layer->GetTile32(), &engine.GetCapture32(), &engine.GetWorkTile8A(),
                       &engine.GetWorkTile8B(), &engine.GetWorkTile32A(), mask, &engine.GetWorkTile32B());
  } else if (layer->Is8bpp()) {
    brush_.SetTarget8(&layer->GetTile8(), &engine.GetCapture8(), &engine.GetWorkTile8A(),
                      &engine.GetWorkTile8B(), mask, &engine.GetWorkTile8C());
  } else if (layer->Is1bpp()) {
    brush_.SetTarget1(&layer->GetTile1(), &engine.GetCapture1(), &engine.GetWorkTile8A(),
                      &engine.GetWorkTile8B(), mask);
  }
}

// Brings the changed box from the painted plane to the screen. For a layer the box is in layer
// pixels and gets the offset added near the end; for the selection pen it is already in page
// pixels. The order runs from source to screen: layer, halftone, merged image, then view.
void CMangaEventBrush::RefreshSegment(IViewWindow* window, CMangaEngine& engine, CMangaLayer* layer,
                                      NRECT box) {
  CMangaView* view = owner_->GetView();
  const double zoom = view->GetInfo()->GetZoom();
  TViewPaintOptions options;
  if (IsSelectPenActive(*owner_)) {
    CMangaSelect* select = engine.GetActiveSelect();
    box = ClipToPlane(box, engine.GetWidth(), engine.GetHeight());
    if (select != nullptr && zoom < 1.0) select->RefreshRect(box.x, box.y, box.w, box.h);
    if (Area(box) != 0) {
      StartPerfTimer(GetPerfTimers(), 2);
      view->InvalidateRect(box.x, box.y, box.w, box.h);
      view->Render(window, box.x, box.y, box.w, box.h, options);
      StopPerfTimer(GetPerfTimers(), 2);
    }
    return;
  }
  // An edge effect changes pixels around the ink as well, so the box is widened by the edge's
  // width before it is clipped.
  if (layer->Is32bpp() && !box.IsEmpty() && layer->HasEdgeEffect()) Grow(box, layer->GetEdgeWidth());
  box = ClipToLayer(box, *layer);
  StartPerfTimer(GetPerfTimers(), 1);
  layer->RefreshRectFast(box.x, box.y, box.w, box.h);
  StopPerfTimer(GetPerfTimers(), 1);
  // For a halftone layer seen below full size the box is widened to a grid of 128 pixels. That can
  // carry it past the layer's border, hence the second clip.
  if (layer->Is8bpp() && zoom < 1.0 && layer->GetHalftoneType() != 0) {
    box.AlignToGrid(128);
    box = ClipToLayer(box, *layer);
  }
  if (Area(box) == 0) return;
  if (layer->Is8bpp() && layer->GetHalftoneType() != 0) {
    StartPerfTimer(GetPerfTimers(), 3);
    layer->UpdateHalftoneRect(box.x, box.y, box.w, box.h);
    StopPerfTimer(GetPerfTimers(), 3);
  }
  const std::int32_t x = box.x + layer->GetOffsetX();
  const std::int32_t y = box.y + layer->GetOffsetY();
  engine.GetMerged().InvalidateRect(x, y, box.w, box.h);
  StartPerfTimer(GetPerfTimers(), 2);
  view->InvalidateRect(x, y, box.w, box.h);
  view->Render(window, x, y, box.w, box.h, options);
  StopPerfTimer(GetPerfTimers(), 2);
}

// Takes a point in document pixels; refused points are dropped without a message to the caller.
// `point` is passed by value because it is moved into layer pixels and snapped here.
void CMangaEventBrush::AddPoint(IViewWindow* window, TStrokePoint point, bool force) {
  if (!Admit(force) || !CheckKeys() || !owner_->CanEditActiveLayer()) return;
  CBrushInfo* info = CurrentDefinition();
  if (info == nullptr || !CanPaintActiveLayer()) return;
  if (info->GetType() == 11 && info->useBase && owner_->GetKeySequence().IsKeyDown(VirtualKey::Ctrl)) return;
  CMangaEngine* engine = owner_->GetEngine();
  CMangaView* view = owner_->GetView();
  // The control needs no null test: `CurrentDefinition` returned a definition, which it does only
  // when there is a control.
  CMangaControl* control = owner_->GetControl();
  const TMangaToolState* tool = owner_->GetToolState();
  if (engine == nullptr || view == nullptr) return;
  CBrushStroke& stroke = control->GetStroke();
  CMangaLayer* layer = engine->GetActiveLayer();
  const bool selectPen = IsSelectPenActive(*owner_);
  const bool starting = stroke.GetCount() == 0;

  if (starting) {
    stroking_ = true;
    guideSwitched_ = false;
    curveIndex_ = -1;
    // The layer is remembered here because the active one may change before the stroke ends;
    // `EndStroke`, `AbortStroke` and `Commit` work on this pointer.
    strokeLayer_ = layer;
    strokeOnSelection_ = selectPen;
    // A plane that leaves part of the page uncovered grows over it before the first dab, so that ink
    // put down off it is kept; the stroke's step then holds the whole layer as it was.
    strokeGrewPlane_ = !selectPen && layer != nullptr && layer->IsRaster() && owner_->GetUndo() != nullptr &&
                       GrowPlaneForEdit(*owner_->GetUndo(), *layer, engine->GetActiveIndex(),
                                        NRECT(0, 0, engine->GetWidth(), engine->GetHeight()), "Brush");
    // The stroke's definition is replaced by that of the tool, which for eraser and stamp differs
    // from the brush's. `FinishStrokeState` puts the saved one back.
    savedInfo_ = stroke.GetBrushInfo();
    stroke.SetBrushInfo(info);
    owner_->BeginEdgeStroke(*engine, *info);
    brush_.MarkStartTime(owner_->Now());
    strokeBudget_ = {};
    brush_.BeginStroke();
    // The selection cannot change during a stroke, and asking a large mask whether it holds a tile walks
    // its whole tile table: once a stroke is enough.
    const CMangaSelect* select = engine->GetActiveSelect();
    // A selection without any tile gives a null mask, the same as no selection at all.
    strokeMask_ = select != nullptr && select->GetMask().HasAnyTile() ? &select->GetMask() : nullptr;
  }
  // With taper on, the first and second points (count 0 and 1) get pressure 0, so that the line
  // starts from nothing.
  if (stroke.GetCount() <= 1 && control->taperRequested != 0 && control->taperMode != 0) point.pressure = 0.0;
  // The mouse tool is told the position in document pixels, so this has to come before the layer
  // offset is taken off.
  owner_->GetMouseEvent()->SetStrokePosition(point.x, point.y);
  const std::int32_t offsetX = selectPen || layer == nullptr ? 0 : layer->GetOffsetX();
  const std::int32_t offsetY = selectPen || layer == nullptr ? 0 : layer->GetOffsetY();
  point.x -= offsetX;
  point.y -= offsetY;

  const std::int32_t mode = engine->GetAlign() != nullptr ? engine->GetAlign()->GetMode() : 0;
  const bool switchable = mode == static_cast<std::int32_t>(SnapMode::Parallel) ||
                          mode == static_cast<std::int32_t>(SnapMode::Crisscross) ||
                          mode == static_cast<std::int32_t>(SnapMode::Perspective3D);
  // At least three points must be stored before the axis is chosen. The distance counts on screen:
  // 8 canvas pixels at 200% make 16 and switch the guide, while at 100% they do not. Up to then
  // the line is drawn freehand, and `ApplyGuide` replaces it.
  if (stroke.GetCount() > 2 && !guideSwitched_ && IsGuideActive() && switchable) {
    const TStrokePoint first = stroke.GetPoint(0);
    double ax = 0;
    double ay = 0;
    double bx = 0;
    double by = 0;
    view->CanvasToScreen(first.x + offsetX, first.y + offsetY, ax, ay);
    view->CanvasToScreen(point.x + offsetX, point.y + offsetY, bx, by);
    if (std::hypot(bx - ax, by - ay) >= kGuideSwitchDistance) {
      ApplyGuide(window);
      guideSwitched_ = true;
    }
  }
  const CImageTile8* mask = strokeMask_;
  const double zoom = view->GetInfo()->GetZoom();
  SetupStroke(layer, owner_->UsesPenHQPositions());
  // Guides lie in document pixels, so the offset is added for the snapping and removed again.
  if (IsGuideActive()) {
    double x = point.x + offsetX;
    double y = point.y + offsetY;
    SnapPoint(x, y);
    point.x = x - offsetX;
    point.y = y - offsetY;
  }
  TStrokeOptions options;
  FillOptions(options);
  if (starting) SetupBrush(point);
  const bool dot = tool != nullptr && tool->IsDot();
  // Dots are forced past the stroke's filter.
  if (dot) force = true;
  if (const CMangaAlign* align = engine->GetAlign()) brush_.SetBasePoint(align->baseX, align->baseY);
  brush_.SetCanvasInfo(engine->GetWidth(), engine->GetHeight(), engine->GetDpi(),
                       view->GetInfo()->GetRotation());
  // The stroke may turn the point down, and then there is no new segment to draw.
  if (!stroke.AddPoint(point, zoom, force, dot)) return;

  // On a layer that is not raster the points are still collected, but nothing is drawn.
  if (!selectPen && (layer == nullptr || !layer->IsRaster())) return;
  SetTargets(*engine, layer, mask);
  NRECT box;
  StartPerfTimer(GetPerfTimers(), 0);
  brush_.DrawNewSegment(stroke, box, options, true);
  StopPerfTimer(GetPerfTimers(), 0);
  if (box.IsEmpty()) return;
  RefreshSegment(window, *engine, layer, box);
}

// Moves the stored points themselves onto the guide, so the freehand positions are gone
// afterwards. The axis or target must be chosen before, and the last branch relies on `ApplyGuide`
// being used for parallel, crisscross and 3D perspective only.
void CMangaEventBrush::Reproject() {
  CMangaControl* control = owner_->GetControl();
  const CMangaEngine* engine = owner_->GetEngine();
  CBrushStroke& stroke = control->GetStroke();
  const CMangaLayer* layer = engine->GetActiveLayer();
  const bool selectPen = IsSelectPenActive(*owner_);
  const double ox = selectPen || layer == nullptr ? 0 : layer->GetOffsetX();
  const double oy = selectPen || layer == nullptr ? 0 : layer->GetOffsetY();
  const std::int32_t mode = engine->GetAlign()->GetMode();
  for (std::int32_t i = 0; i < stroke.GetCount(); ++i) {
    TStrokePoint& p = stroke.PointAt(i);
    double x = p.x + ox;
    double y = p.y + oy;
    if (mode == static_cast<std::int32_t>(SnapMode::Parallel)) {
      ConstrainParallel(x, y);
    } else if (mode == static_cast<std::int32_t>(SnapMode::Crisscross)) {
      ConstrainCrisscross(x, y);
    } else {
      ConstrainPerspective(x, y);
    }
    p.x = x - ox;
    p.y = y - oy;
  }
}

// Settles the guide's axis from the stroke so far, moves the stored points onto it, takes the
// freehand ink off again and draws the line anew where the brush type allows it. Called when the
// stroke has gone far enough, or from `EndStroke` for one that never did.
void CMangaEventBrush::ApplyGuide(IViewWindow* window) {
  CMangaControl* control = owner_->GetControl();
  CMangaEngine* engine = owner_->GetEngine();
  CMangaView* view = owner_->GetView();
  CBrushStroke& stroke = control->GetStroke();
  if (engine == nullptr || view == nullptr || stroke.GetCount() == 0) return;
  // Copied before the points move: it covers the freehand ink that has to be removed, with a
  // margin of 8 pixels.
  NRECT area = stroke.GetBounds();
  Grow(area, 8);
  const std::int32_t mode = engine->GetAlign()->GetMode();
  const TStrokePoint first = stroke.GetPoint(0);
  const TStrokePoint last = stroke.GetPoint(stroke.GetCount() - 1);
  double dx = last.x - first.x;
  double dy = last.y - first.y;
  const double length = std::hypot(dx, dy);
  // A stroke whose ends coincide keeps direction (0, 0) and is not divided by zero.
  if (length > 0) {
    dx /= length;
    dy /= length;
  }
  strokeDirection_ = CVector2<double>(dx, dy);
  if (mode == static_cast<std::int32_t>(SnapMode::Perspective3D)) {
    const CMangaLayer* layer = engine->GetActiveLayer();
    const bool selectPen = IsSelectPenActive(*owner_);
    const double ox = selectPen || layer == nullptr ? 0 : layer->GetOffsetX();
    const double oy = selectPen || layer == nullptr ? 0 : layer->GetOffsetY();
    ChoosePerspectiveTarget(CVector2<double>(last.x + ox, last.y + oy));
  } else if (mode == static_cast<std::int32_t>(SnapMode::Crisscross)) {
    // An exact diagonal counts as vertical because the comparison includes equality.
    crisscrossAxis_ = std::fabs(dy) >= std::fabs(dx) ? 1 : 0;
  } else if (mode == static_cast<std::int32_t>(SnapMode::Parallel)) {
    const double a = engine->GetAlign()->angle;
    // The value is the cosine between stroke and guide, and 0.5 is 60 degrees. A stroke 45 degrees
    // off gives about 0.71 and follows the guide; one 70 degrees off gives about 0.34 and runs
    // square to it.
    perpendicular_ = std::fabs(dx * std::cos(a) + dy * std::sin(a)) < 0.5;
  }
  Reproject();

  CBrushInfo* info = CurrentDefinition();
  if (info == nullptr) return;
  TStrokeOptions options;
  FillOptions(options);
  options.fineStep = true;
  // The work planes still hold coverage of the freehand line, and the brush remembers how far it
  // has drawn. Both are reset before the points are drawn from index 0.
  engine->FreeWorkPlanes();
  brush_.BeginStroke();
  const std::int32_t type = brush_.GetType();
  const bool redraw = type == static_cast<std::int32_t>(BrushEngineType::Pen) ||
                      type == static_cast<std::int32_t>(BrushEngineType::Edge) ||
                      type == static_cast<std::int32_t>(BrushEngineType::Erase);
  CMangaLayer* layer = engine->GetActiveLayer();
  const bool selectPen = IsSelectPenActive(*owner_);
  NRECT restored;
  if (selectPen) {
    CMangaSelect* select = engine->GetActiveSelect();
    restored = ClipToPlane(area, engine->GetWidth(), engine->GetHeight());
    if (select != nullptr && !restored.IsEmpty()) {
      select->GetMask().CopyTilesInRect(engine->GetSelectCapture(), &restored);
    }
  } else if (layer != nullptr && layer->IsRaster()) {
    restored = ClipToLayer(area, *layer);
    RestoreFromCapture(*engine, *layer, restored);
  } else {
    // Without pixels to restore only the points have been moved.
    return;
  }
  // The freehand ink is gone and its pixels match the capture again, so its bounds no longer
  // belong to the area that will be committed.
  stroke.GetBounds().Clear();
  NRECT box;
  if (redraw) {
    SetTargets(*engine, layer, strokeMask_);
    brush_.DrawSegment(stroke, box, options, 0, stroke.GetCount());
  }
  // The old line's area joins the new one's, or the freehand ink would stay visible on screen
  // although the layer no longer has it.
  box.Union(restored);
  if (box.IsEmpty()) return;
  RefreshSegment(window, *engine, layer, box);
}

// Makes the painted area permanent: pushes the undo step, then brings capture, layer caches,
// thumbnail and view up to date. `area` is in layer pixels, or page pixels for the selection pen.
// It works on the layer remembered at the start, which need not be the active one now.
std::uint32_t CMangaEventBrush::Commit(IViewWindow* window, bool taper, NRECT area) {
  CMangaEngine* engine = owner_->GetEngine();
  CMangaView* view = owner_->GetView();
  CMangaUndo* undo = owner_->GetUndo();
  CMangaControl* control = owner_->GetControl();
  const bool selectPen = strokeOnSelection_;
  CMangaLayer* layer = strokeLayer_;
  std::string caption = "Brush";
  if (selectPen) caption = SelectPenErases(*owner_) ? "SelectErase" : "SelectPen";
  if (selectPen) {
    CMangaSelect* select = engine->GetActiveSelect();
    area = ClipToPlane(area, engine->GetWidth(), engine->GetHeight());
    if (select == nullptr || area.IsEmpty()) return 0;
    // The undo step must be taken before `CaptureSelectionRect`: that call overwrites the capture,
    // the one record of the selection as it was before the stroke.
    if (undo != nullptr) {
      undo->PushSelection(engine->GetSelectCapture(), area, engine->GetSelects().GetActiveIndex(), 2,
                          caption);
    }
    engine->CaptureSelectionRect(area.x, area.y, area.w, area.h);
    select->RefreshRect(area.x, area.y, area.w, area.h);
    select->SetShapeKind(2);
    view->InvalidateRect(area.x, area.y, area.w, area.h);
    return 0;
  }
  if (layer == nullptr || !layer->IsRaster()) return 0;
  // The taper needs the whole length of the stroke, so it can be done only now. Pressures are
  // ramped and the points smoothed, the ink is taken back to the capture, and the stroke is drawn
  // again in one go.
  if (taper) {
    CBrushStroke& stroke = control->GetStroke();
    stroke.RampPressure();
    stroke.SetSpline(true);
    stroke.SmoothAll();
    // Coverage left from the live drawing would mix with the thinner line, so the work planes are
    // emptied before the redraw.
    engine->GetWorkTile8A().FreeTiles();
    engine->GetWorkTile8B().FreeTiles();
    engine->GetWorkTile32A().FreeTiles();
    const NRECT restore = ClipToLayer(area, *layer);
    RestoreFromCapture(*engine, *layer, restore);
    SetTargets(*engine, layer, strokeMask_);
    TStrokeOptions options;
    FillOptions(options);
    brush_.BeginStroke();
    NRECT box;
    brush_.DrawSegment(stroke, box, options, 0, stroke.GetCount());
    // Smoothing may move points outside the old bounds; the undo step has to cover both the old
    // and the new line.
    area.Union(box);
  }
  area = ClipToLayer(area, *layer);
  if (area.IsEmpty()) return 0;
  // Looked up by pointer, so the step names the layer's present position even if another layer is
  // active.
  const std::int32_t index = engine->FindLayerIndex(layer);
  // When the plane grew at the start, the step pushed then already holds the whole layer, and a
  // second one would split one stroke into two undos.
  if (undo != nullptr && !strokeGrewPlane_) {
    if (layer->Is32bpp()) undo->PushPixels32(engine->GetCapture32(), area, index, caption);
    if (layer->Is8bpp()) undo->PushPixels8(engine->GetCapture8(), area, index, caption);
    if (layer->Is1bpp()) undo->PushPixels1(engine->GetCapture1(), area, index, caption);
  }
  layer->RefreshRect(area.x, area.y, area.w, area.h);
  // Prepares the capture for the next stroke, after the undo copy was taken from it. It follows
  // the active layer, so a layer that was left in mid-stroke does not write into it.
  if (engine->GetActiveLayer() == layer) engine->CaptureActiveRect(area.x, area.y, area.w, area.h);
  layer->RefreshThumbnailRect(area.x, area.y, area.w, area.h);
  const std::int32_t x = area.x + layer->GetOffsetX();
  const std::int32_t y = area.y + layer->GetOffsetY();
  engine->GetMerged().InvalidateRect(x, y, area.w, area.h);
  view->InvalidateRect(x, y, area.w, area.h);
  // Without taper the stroke is already on screen from its segments. This also lets `AbortStroke`
  // pass a null window, as it asks for no taper.
  if (taper) {
    TViewPaintOptions options;
    view->Render(window, x, y, area.w, area.h, options);
  }
  return 0;
}

// A pen's first sample carries no pressure, so a tap of the pen, all its samples on one spot, would
// leave nothing: the dot is drawn again at the pressure the pen gave.
void CMangaEventBrush::DrawPenTap(IViewWindow* window, double pressure) {
  CMangaControl* control = owner_->GetControl();
  CMangaEngine* engine = owner_->GetEngine();
  CBrushStroke& stroke = control->GetStroke();
  CMangaLayer* layer = strokeLayer_;
  if (!strokeOnSelection_ && (layer == nullptr || !layer->IsRaster())) return;
  // The points keep their place and only take the new pressure; `BeginStroke` then makes the brush
  // treat them as not yet drawn.
  for (std::int32_t i = 0; i < stroke.GetCount(); ++i) stroke.PointAt(i).pressure = pressure;
  TStrokeOptions options;
  FillOptions(options);
  SetTargets(*engine, layer, strokeMask_);
  brush_.BeginStroke();
  NRECT box;
  brush_.DrawSegment(stroke, box, options, 0, stroke.GetCount());
  if (!box.IsEmpty()) RefreshSegment(window, *engine, layer, box);
}

// `point` carries the release in client pixels and possibly a pressure. A second call after a
// finished stroke returns 0, because `stroking_` is cleared.
std::uint32_t CMangaEventBrush::EndStroke(IViewWindow* window, TStrokePoint point) {
  if (!stroking_) return 0;
  const bool selectPen = strokeOnSelection_;
  const TMangaToolState* tool = owner_->GetToolState();
  if (!selectPen && (tool == nullptr || !tool->IsPaintTool())) return 0;
  CMangaEngine* engine = owner_->GetEngine();
  CMangaView* view = owner_->GetView();
  CMangaControl* control = owner_->GetControl();
  if (engine == nullptr || view == nullptr || control == nullptr) return 0;
  CBrushStroke& stroke = control->GetStroke();
  CMangaLayer* layer = strokeLayer_;
  std::uint32_t mask = 0;
  // The pointer is only compared with the document's layers here, before anything is read through
  // it.
  if (layer != nullptr && engine->FindLayerIndex(layer) < 0) {
    // The layer is gone from the document: nothing is left to commit.
    FinishStrokeState();
    return 0;
  }
  // A layer hidden or locked in mid-stroke still gets its undo step for what was painted on it.
  if (!selectPen && (layer == nullptr || !layer->IsVisible() || layer->IsLocked())) return AbortStroke();
  const bool paintable = true;
  CBrushInfo* info = stroke.GetBrushInfo();
  if (info != nullptr && paintable && stroke.GetCount() > 0) {
    // A pen or edge brush tapers on request unless the tool continues an edge; other types also
    // need a taper mode. The selection pen takes no taper.
    bool taper =
        control->taperRequested != 0 && tool != nullptr && tool->IsBrush() && !tool->GetEdgeContinue();
    if (!info->IsPenOrEdge()) taper = control->taperRequested != 0 && control->taperMode != 0;
    if (selectPen) taper = false;
    const bool commit = selectPen || (layer != nullptr && !layer->IsVector());
    const std::int32_t offsetX = selectPen || layer == nullptr ? 0 : layer->GetOffsetX();
    const std::int32_t offsetY = selectPen || layer == nullptr ? 0 : layer->GetOffsetY();
    double rx = 0;
    double ry = 0;
    view->ScreenToCanvas(point.x, point.y, rx, ry);
    rx -= offsetX;
    ry -= offsetY;
    const TStrokePoint first = stroke.GetPoint(0);
    // A tap never left its first point; a closed shape that ends on its start is no tap.
    const TStrokePoint lastRaw = stroke.GetLastRawPoint();
    const bool tap = rx == first.x && ry == first.y && lastRaw.x == first.x && lastRaw.y == first.y &&
                     std::ranges::all_of(stroke.GetPoints(), [&](const TStrokePoint& q) {
                       return q.x == first.x && q.y == first.y;
                     });
    // The drawing runs two points behind the samples, and the smoothing N more: the last sample is
    // repeated so that every stroke, however short, reaches it, at the pressure the pen gave there.
    const bool pen = owner_->IsPenActive();
    double p = 1.0;
    // Pressure is chosen in three steps: 1 for the mouse, else the last sample's, else the last
    // one the pen gave while touching. A release pressure strictly between 0 and 1 overrides them.
    // With a last sample of 0, a stored pen pressure of 0.4 and a release of 1.0 the result is
    // 0.4.
    if (pen) p = lastRaw.pressure > 0.0 ? lastRaw.pressure : owner_->GetPenPressure();
    if (point.pressure > 0.0 && point.pressure < 1.0) p = point.pressure;
    if (!tap) {
      TStrokePoint catchUp = lastRaw;
      // The raw point is in layer pixels, while `AddPoint` expects document pixels and subtracts
      // the offset itself.
      catchUp.x += offsetX;
      catchUp.y += offsetY;
      catchUp.pressure = p;
      // Smoothing of 5 gives 8 repeats; under a guide, where smoothing is 0, there are 3.
      const std::int32_t repeats = 3 + stroke.GetSmoothing();
      for (std::int32_t i = 0; i < repeats; ++i) AddPoint(window, catchUp, true);
    } else if (pen) {
      DrawPenTap(window, p);
    }
    const std::int32_t mode = engine->GetAlign() != nullptr ? engine->GetAlign()->GetMode() : 0;
    // A stroke shorter than the switching distance has not been put on its guide yet, so this
    // happens now, before the bounds are read for the commit.
    if (!guideSwitched_ && IsGuideActive() &&
        (mode == static_cast<std::int32_t>(SnapMode::Parallel) ||
         mode == static_cast<std::int32_t>(SnapMode::Crisscross) ||
         mode == static_cast<std::int32_t>(SnapMode::Perspective3D))) {
      ApplyGuide(window);
      guideSwitched_ = true;
    }
    NRECT area = stroke.GetBounds();
    if ((selectPen || (tool != nullptr && tool->IsBrush())) &&
        info->GetType() == static_cast<std::int32_t>(BrushEngineType::Program)) {
      // A script's last call may draw past the stroke: its box joins the refresh and the undo step.
      const TStrokePoint last = stroke.GetLastRawPoint();
      TStrokeOptions options;
      FillOptions(options);
      NRECT scriptBox;
      brush_.CallScriptLast(stroke, options, last.x, last.y, last.pressure, scriptBox);
      brush_.EndScriptStroke();
      // The script's box is joined before the margin is added, so the undo step covers it too.
      if (!scriptBox.IsEmpty()) {
        area.Union(scriptBox);
        RefreshSegment(window, *engine, layer, scriptBox);
      }
      // A script stopped by its time or memory says so where the artist looks, and the brush window
      // shows it on its preview.
      if (brush_.WasScriptStopped()) {
        owner_->SetNotice(Utf8ToWide(brush_.GetScriptError()));
        mask |= Refresh::BrushWindow;
      }
    }
    Grow(area, 8);
    // A stroke that drew nothing leaves the page as it was: no step, no change.
    const bool drew = !area.IsEmpty();
    if (commit && drew) mask |= Commit(window, taper, area);
    if (commit) {
      // Goes through the dispatcher and not straight to the engine, because edge strokes with Ctrl
      // held keep planes for the next stroke.
      owner_->ReleaseWorkPlanes(*engine);
      if (drew) {
        engine->MarkModified();
        if (layer != nullptr) layer->MarkChanged();
      }
      const bool ditherBrush = tool != nullptr && tool->IsBrush() &&
                               (control->brushDither || (layer != nullptr && layer->Is1bpp() &&
                                                         (info->GetType() == 2 || info->GetType() == 3)));
      // The noise image is set up again after strokes that may dither, at the end and not between
      // segments, which draw from it in turn.
      if (ditherBrush || (tool != nullptr && tool->IsStamp() && control->stampType == 2) ||
          (tool != nullptr && tool->IsEraser() && control->eraseDither)) {
        InitNoiseImage();
      }
    }
  }
  // A vector layer takes no ink: its object panel is brought up to date instead.
  if (layer != nullptr && layer->IsVector() && !selectPen)
    mask |= Refresh::ObjectPanelLayout | Refresh::ObjectRows;
  // Must come last: the commit above still reads the stroke's points, layer, mask and flags.
  FinishStrokeState();
  return mask;
}

// Ends a stroke without catch-up points, taper or guide. It does not take the ink back: what was
// painted is committed as it stands.
std::uint32_t CMangaEventBrush::AbortStroke() {
  if (!stroking_) return 0;
  CMangaEngine* engine = owner_->GetEngine();
  CMangaControl* control = owner_->GetControl();
  if (engine == nullptr || control == nullptr) {
    FinishStrokeState();
    return 0;
  }
  // The layer may have been hidden, locked or left since the stroke began: what was painted on it still
  // gets its undo step there.
  CBrushStroke& stroke = control->GetStroke();
  NRECT area = stroke.GetBounds();
  Grow(area, 8);
  std::uint32_t mask = 0;
  // A layer no longer in the document is recognised by comparing pointers and is not touched. A
  // selection stroke is committed regardless, since its target is the mask.
  const bool onLayer = strokeLayer_ != nullptr && engine->FindLayerIndex(strokeLayer_) >= 0;
  if (!area.IsEmpty() && (strokeOnSelection_ || onLayer)) {
    mask |= Commit(nullptr, false, area);
    owner_->ReleaseWorkPlanes(*engine);
    engine->SetModified();
    if (onLayer) strokeLayer_->MarkChanged();
  }
  FinishStrokeState();
  return mask;
}

// Clearing the points brings the count to 0, the sign by which `AddPoint` recognises a new stroke.
// The borrowed pointers to layer and mask are dropped here, so that none outlives the stroke.
void CMangaEventBrush::FinishStrokeState() {
  CMangaControl* control = owner_->GetControl();
  if (control != nullptr) {
    control->GetStroke().Clear();
    // Null means that the stroke held no definition of its own before, and then the current one is
    // left in place.
    if (savedInfo_ != nullptr) control->GetStroke().SetBrushInfo(savedInfo_);
  }
  savedInfo_ = nullptr;
  stroking_ = false;
  brush_.BeginStroke();
  curveIndex_ = -1;
  strokeLayer_ = nullptr;
  strokeMask_ = nullptr;
  strokeOnSelection_ = false;
  strokeGrewPlane_ = false;
}

}  // namespace zenk
