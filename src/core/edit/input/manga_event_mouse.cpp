/*
 * Turns presses, moves, releases and double-clicks over a view into strokes, fills, selections,
 * moves and view changes, and returns the Refresh bits of the panels that must follow. A press
 * stores the down point in client and canvas coordinates, raw and snapped, and sets flags saying
 * what the drag will do; moves update the current point and draw feedback; the release reads both
 * points and commits. dragging_ links the stages: the tools act on a release only while it is set.
 * Key modes are asked from the owner anew at each stage, so a key that changes during a drag can
 * change its course.
 */
#include "core/edit/input/manga_event_mouse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/edit/brush_shape.h"
#include "core/edit/bucket_fill.h"
#include "core/edit/clipboard_edit.h"
#include "core/edit/edit_frame.h"
#include "core/edit/gradation.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/input/manga_event_brush.h"
#include "core/edit/input/manga_event_display.h"
#include "core/edit/object_pick.h"
#include "core/edit/panel_divide.h"
#include "core/edit/select_commands.h"
#include "core/edit/select_shape.h"
#include "core/edit/shape_fill.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_system.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/tool/tool_state.h"
#include "core/host/wait_cursor.h"
#include "core/raster/geom/shape.h"
#include "core/view/manga_view.h"
#include "core/view/view_floating.h"

namespace zenk {
namespace {

// Shared by the zoom during a drag and the zoom at a release, so both refresh the same panels.
constexpr std::uint32_t kZoomMask = Refresh::ScrollBars | Refresh::NavigatorImage | Refresh::BrushControl;
// A rotate drag right after a double-click reset would undo the reset at once.
constexpr std::uint32_t kRotateResetQuietMs = 500;
// Drag zoom in steps: the first step needs this many client pixels, each further one half of it.
constexpr double kZoomStepFirst = 60.0;
constexpr double kZoomStepNext = 30.0;
// Continuous zoom: the drag must pass 15 client pixels before it starts, so a slightly shaky click
// still counts as a click for ZoomAtRelease. After that, more than 1 pixel since the last step is
// enough.
constexpr double kZoomSmoothFirst = 15.0;
constexpr double kZoomSmoothNext = 1.0;

// Cuts toward zero: 2.7 gives 2 and -2.7 gives -2. The value must fit 32 bits, since the cast is
// undefined beyond that.
std::int32_t Trunc(double v) {
  return static_cast<std::int32_t>(v);
}

}  // namespace

// Drops the gesture without committing anything. The pending move flags, the zoom and the brush
// size drag are not touched here; the release ends those.
void CMangaEventMouse::ResetDrag() {
  owner_->GetAnchorInfo().Clear();
  if (CMangaView* view = owner_->GetView()) view->SetDivisionPreview(false, -1);
  buttonDown_ = false;
  dragging_ = false;
  selectMoveDrag_ = false;
  doubleClicked_ = false;
  stampSourceSet_ = false;
  shapeStrokeBegun_ = false;
  button_ = kButtonLeft;
}

// Covers a whole-layer move and a whole move by the anchors. A move of floating selected pixels,
// marked by moveSelectionPending_, does not count.
bool CMangaEventMouse::IsMovingContent() const {
  return moveLayerPending_ || owner_->GetAnchorInfo().IsMovingWhole();
}

// Decides what a drag does to the view, in order of precedence. Ctrl or a gesture that is not idle
// rules out both kinds. The temporary hand and rotate modes come next and work even over floating
// content, while the hand tools themselves stand back for it. Shift turns the hand tool from
// scrolling to rotating.
ViewDragMode CMangaEventMouse::GetViewDragMode() const {
  const CKeySequence& keys = owner_->GetKeySequence();
  if (!IsIdle() || keys.IsKeyDown(VirtualKey::Ctrl)) return ViewDragMode::None;
  const KeyMode mode = owner_->GetKeyMode();
  if (tempHand_ && mode == KeyMode::Hand && dragging_) return ViewDragMode::Scroll;
  if (tempRotate_ && mode == KeyMode::Rotate && dragging_) return ViewDragMode::Rotate;
  const TMangaToolState* tool = owner_->GetToolState();
  if (tool == nullptr || !dragging_ || owner_->HasFloatingContent()) return ViewDragMode::None;
  if (tool->IsHand()) return keys.IsKeyDown(VirtualKey::Shift) ? ViewDragMode::Rotate : ViewDragMode::Scroll;
  if (tool->IsHandRotation()) return ViewDragMode::Rotate;
  return ViewDragMode::None;
}

// A gate shared by many tool actions. Shift and Ctrl pass because they vary an action, such as the
// selection mode or the pick mode, instead of replacing it.
bool CMangaEventMouse::AtMostShiftCtrl() const {
  return owner_->GetKeyState().IsNoneOrShiftCtrl();
}

// Asks about the press and the floating content, not about the layer. The right button is refused
// while the settings give it to colour picking, which OnMouseUp then does. It reads button_, so it
// answers for the current press only once OnMouseDown has stored that.
bool CMangaEventMouse::CanEditSelection() const {
  return !owner_->HasFloatingContent() && button_ != kButtonMiddle &&
         !(button_ == kButtonRight && owner_->GetSystem() != nullptr && owner_->GetSystem()->GetRightSpoit());
}

// Adds the layer's conditions to CanEditSelection: there must be an active layer that is visible
// and unlocked. The select pen passes without them.
bool CMangaEventMouse::CanEditLayer() const {
  if (!CanEditSelection()) return false;
  const TMangaToolState* tool = owner_->GetToolState();
  if (tool != nullptr && tool->IsSelectPen()) return true;
  const CMangaLayer* layer = owner_->GetActiveLayer();
  return layer != nullptr && layer->IsVisible() && !layer->IsLocked();
}

// Sets the down point and the current point to the same values, so a drag starts with zero length.
// Needs a view. Without an engine, alignment or system the snapped point is simply the raw one.
void CMangaEventMouse::UpdateDownCoordinates(double x, double y) {
  const CMangaView* view = owner_->GetView();
  const CMangaEngine* engine = owner_->GetEngine();
  downScreenX_ = curScreenX_ = x;
  downScreenY_ = curScreenY_ = y;
  view->ScreenToCanvas(x, y, downX_, downY_);
  curX_ = downX_;
  curY_ = downY_;
  snapDownX_ = downX_;
  snapDownY_ = downY_;
  if (engine != nullptr && engine->GetAlign() != nullptr && engine->GetSystem() != nullptr) {
    engine->GetAlign()->SnapPoint(engine->GetSystem()->GetGrid(), engine->GetDpi(), downX_, downY_,
                                  snapDownX_, snapDownY_);
  }
  // The snapped point goes back to client coordinates as well, because DragRectangle measures the
  // drag on the screen and not only on the canvas.
  view->CanvasToScreen(snapDownX_, snapDownY_, snapDownScreenX_, snapDownScreenY_);
  // The snapped current point starts on the snapped down point; a release without any move then
  // yields an empty box, which the fill tools skip.
  snapX_ = snapDownX_;
  snapY_ = snapDownY_;
  snapScreenX_ = snapDownScreenX_;
  snapScreenY_ = snapDownScreenY_;
}

// Moves the current point only; the down point stays as the other end of the drag. It overwrites
// curScreenX_ and curScreenY_, so a caller that needs the last step must save them first, as
// OnMouseMove does.
void CMangaEventMouse::UpdateCoordinates(double x, double y) {
  CMangaView* view = owner_->GetView();
  const CMangaEngine* engine = owner_->GetEngine();
  curScreenX_ = x;
  curScreenY_ = y;
  view->ScreenToCanvas(x, y, curX_, curY_);
  snapX_ = curX_;
  snapY_ = curY_;
  if (engine != nullptr && engine->GetAlign() != nullptr && engine->GetSystem() != nullptr) {
    engine->GetAlign()->SnapPoint(engine->GetSystem()->GetGrid(), engine->GetDpi(), curX_, curY_, snapX_,
                                  snapY_);
  }
  view->CanvasToScreen(snapX_, snapY_, snapScreenX_, snapScreenY_);
  view->GetViewEvent()->SetPointerPos(Trunc(x), Trunc(y));
}

// Mouse positions are whole pixels; when they come close together at low zoom a short running mean keeps
// a slow hand from drawing a staircase.
void CMangaEventMouse::SmoothPointer(double& x, double& y) {
  const CMangaView* view = owner_->GetView();
  CMangaControl* control = owner_->GetControl();
  // The number of points already in the stroke limits the mean, so positions from before the
  // stroke do not pull its start.
  const std::int32_t count = control != nullptr ? GetStrokePointCount(control->GetStroke()) : 0;
  const double distance = std::hypot(x - smoothX_, y - smoothY_);
  // Only steps of up to 3 client pixels below zoom 2 are smoothed, so fast strokes keep their
  // corners. With both earlier x values at 10 and a new x of 13, mouse coordinates give (13 + 10)
  // / 2 = 11.5 and the longer mean gives (13 + 10 + 10) / 3 = 11.
  if (distance <= 3.0 && view->GetInfo()->GetZoom() < 2.0) {
    if (owner_->UsesMouseCoordinates() && count > 0) {
      x = (x + smoothX_) / 2.0;
      y = (y + smoothY_) / 2.0;
    } else if (count > 1) {
      x = (x + smoothX_ + prevSmoothX_) / 3.0;
      y = (y + smoothY_ + prevSmoothY_) / 3.0;
    }
  }
  // The history takes the smoothed position, not the raw one, so each mean builds on the one
  // before. It advances even when nothing was smoothed, which keeps the next distance test
  // current.
  prevSmoothX_ = smoothX_;
  prevSmoothY_ = smoothY_;
  smoothX_ = x;
  smoothY_ = y;
}

// Offers the press to the guides first and then to the tools in a fixed order. Many blocks can run
// for one press, each testing the tool and the key mode itself, and their Refresh bits are
// gathered in mask. The early returns leave before dragging_ is set for this press.
std::uint32_t CMangaEventMouse::OnMouseDown(IViewWindow* window, std::int32_t button, double x, double y,
                                            double pressure) {
  // A dialog of the last gesture that no move came after to end it: this press begins another gesture
  // (the second press of a double-click still belongs to its first).
  if (!doubleClicked_) owner_->SetTextDialogShown(false);
  buttonDown_ = true;
  shapeStrokeBegun_ = false;
  // Noted before this press can change the list. A right press may remove the last vertex below,
  // and the release must still know that it was meant for the polygon and not for picking a
  // colour.
  pendingAtDown_ = !owner_->GetPendingPoints().empty();
  CMangaView* view = owner_->GetView();
  const TMangaToolState* tool = owner_->GetToolState();
  CMangaControl* control = owner_->GetControl();
  if (view == nullptr || tool == nullptr || control == nullptr) return 0;
  // The right and bottom limits are exclusive: in a client area 800 wide, x = 799 is inside and x
  // = 800 is not.
  if (x < 0 || x >= view->GetClientWidth() || y < 0 || y >= view->GetClientHeight()) return 0;
  UpdateDownCoordinates(x, y);
  // The smoothing history restarts at the press, so the first means of a stroke are not drawn
  // toward the end of the last one.
  smoothX_ = prevSmoothX_ = x;
  smoothY_ = prevSmoothY_ = y;
  PenLast() = CVector2<double>(x, y);
  PenPrevious() = CVector2<double>(x, y);
  const CBrushInfo* brush = control->GetBrushInfo();
  const bool scriptBase = brush != nullptr && brush->GetType() == 11 && brush->useBase && tool->IsBrush();
  // Set on every press that gets this far, so a press with another brush or tool takes the flag
  // off again.
  view->SetScriptBrushFlag(scriptBase);
  CMangaAlign* align = owner_->GetEngine() != nullptr ? owner_->GetEngine()->GetAlign() : nullptr;
  if (scriptBase && owner_->GetKeyState().IsOnlyCtrl() && !owner_->HasFloatingContent() && align != nullptr) {
    // Ctrl+click with such a brush only places its base point.
    align->baseX = curX_;
    align->baseY = curY_;
    view->Paint(window);
  }
  if (!owner_->HasFloatingContent()) owner_->UpdateStatusTexts();
  // The second press of a double-click: it finishes what the double-click did and starts nothing new.
  const bool secondPress = doubleClicked_;
  if (doubleClicked_) {
    doubleClicked_ = false;
    buttonDown_ = false;
    dragging_ = false;
    // OnDoubleClick has already committed the shape, and going on would make this press the first
    // vertex of a new one. Other tools do go on; secondPress then tells the text tool not to open
    // a dialog.
    if ((tool->UsesClickVertices(*control) || tool->UsesCurveInput(*control)) && AtMostShiftCtrl()) return 0;
  }
  std::uint32_t guideMask = 0;
  // A press taken by a guide ends here with dragging_ not set by it, so no tool acts on it. The
  // handles are tried only when the placement declined the press.
  if (PlaceGuideAtDown(window, button, guideMask) || GuideHandlesAtDown(window, guideMask)) return guideMask;

  std::uint32_t mask = 0;
  // These fields must be set before the steps below: GetViewDragMode needs dragging_, and
  // CanEditSelection and CanEditLayer judge the press by button_.
  dragging_ = true;
  button_ = button;
  downTime_ = owner_->Now();
  if (align != nullptr) {
    // The distance from the alignment centre to the press, cut to whole canvas pixels. A press 3
    // right of the centre and 4 below it gives 5.
    align->downDistance = Trunc(std::hypot(downX_ - align->centreX, downY_ - align->centreY));
  }
  curvePointDragged_ = false;
  mask |= StartViewDrag(window);
  const CMangaLayer* active = owner_->GetActiveLayer();
  if (tool->IsDivideFrameTool() && CanEditLayer() && active != nullptr && active->IsVector()) {
    // The frame shows where the cut's gaps will fall while the line is dragged, with the gaps the cut
    // takes: the tool's own (its units: 0 pixels, 1 millimetres) unless it uses the environment's.
    CMangaView::TDivisionGap gap;
    if (const CMangaControl* control = owner_->GetControl(); control != nullptr && !control->divideUseEnv) {
      gap.own = true;
      gap.x = control->divideX;
      gap.y = control->divideY;
      gap.millimetresX = control->divideUnitX == 1;
      gap.millimetresY = control->divideUnitY == 1;
    }
    view->SetDivisionGap(gap);
    view->SetDivisionPreview(true, -1);
    view->Paint(window);
  }

  // A pen brush that fades in and out tapers both ends of the stroke; any other press clears that.
  const CBrushInfo* painting = owner_->GetBrushEvent()->CurrentDefinition();
  const bool fades = tool->IsBrush() && painting != nullptr &&
                     painting->GetType() == static_cast<std::int32_t>(BrushType::Pen) && painting->iriNuki;
  control->taperRequested = fades ? 1 : 0;
  control->taperMode = fades ? 1 : 0;
  const bool selectPen = tool->IsSelectPen();
  // The select pen strokes free-hand whatever input mode the control is set to, while the paint
  // tools do so only in the default mode.
  if ((tool->IsPaintTool() || selectPen) && (control->IsInputModeDefault() || selectPen)) {
    mask |= owner_->AddStrokePoint(window, button, x, y, pressure, false);
  }
  const KeyMode mode = owner_->GetKeyMode();
  // The shape modes stroke at the release, and only a press that a free-hand stroke would take too.
  shapeStrokeBegun_ = mode == KeyMode::None;
  // Movement is measured from brushSizeRefX_, which follows the pointer. brushSizeChanged_ lets
  // the release tell a real drag from a plain click, which puts the size back to the brush's base
  // size.
  if (mode == KeyMode::BrushSize && tool->IsPaintTool() && !tool->IsDot()) {
    brushSizeDrag_ = true;
    brushSizeChanged_ = false;
    brushSizeRefX_ = Trunc(x);
    owner_->UpdateStatusTexts();
  }
  if (mode == KeyMode::LayerPick && CanEditSelection()) mask |= owner_->SelectLayerAtDownPoint();
  if (tool->IsStamp() && CanEditLayer()) {
    // The stamp takes two presses: one in the source mode marks where to copy from, and the next
    // one without keys marks the target. Later presses keep the offset until a new source is
    // chosen.
    if (mode == KeyMode::StampSource) {
      stampSourceX_ = Trunc(downX_);
      stampSourceY_ = Trunc(downY_);
      stampSourceSet_ = true;
      stampAwaitTarget_ = true;
      mask |= Refresh::ToolbarAndOptions;
    } else if (owner_->IsNoKeyDown() && stampAwaitTarget_) {
      stampTargetX_ = Trunc(downX_);
      stampTargetY_ = Trunc(downY_);
      stampAwaitTarget_ = false;
      // The brush held by the stroke is preferred, and the tool's own brush is used when the
      // stroke has none.
      CBrushInfo* info = control->GetStroke().GetBrushInfo();
      if (info == nullptr) info = control->GetBrushInfo();
      if (info != nullptr) {
        // The offset runs from the target to the source: with a source x of 120 and a target x of
        // 200 it is -80, so the source lies 80 pixels to the left.
        info->cloneOffsetX = stampSourceX_ - stampTargetX_;
        info->cloneOffsetY = stampSourceY_ - stampTargetY_;
      }
    }
  }
  const CMangaEngine* engine = owner_->GetEngine();
  // An alignment guide still marked incomplete holds back the straight segment below.
  const bool placingGuide =
      engine != nullptr && engine->GetAlign() != nullptr && engine->GetAlign()->incomplete != 0;
  if (mode == KeyMode::StraightLine && tool->IsPaintTool() && CanEditLayer() && !placingGuide) {
    // A straight segment from where the last stroke ended (or the last Shift click) to this click.
    if (strokePositionSet_) {
      CWaitCursor wait = BeginWaitCursor();
      CShape shape;
      shape.GetPoints() = {CVector2d(strokeX_, strokeY_), CVector2d(downX_, downY_)};
      EditBrushShape(owner_, &shape, false, true);
      view->Paint(window);
    }
    // This runs also when no earlier position was known: such a click draws nothing but becomes
    // the start of the next segment. Clicks at A, B and C then draw AB and BC.
    prevClickX_ = downX_;
    prevClickY_ = downY_;
    SetStrokePosition(downX_, downY_);
  }
  // DragZoom measures from this point and moves it along with each step, whereas the zoom itself
  // stays centred on the press.
  zoomRefX_ = Trunc(x);
  zoomRefY_ = Trunc(y);
  // The eyedropper tool picks only with no key held; the key mode picks with other tools too,
  // apart from the stamp. Both need the left button here, since picking with the right button
  // waits for the release.
  const bool eyedropper =
      (tool->IsEyedropper() && owner_->IsNoKeyDown()) || (mode == KeyMode::Eyedropper && !tool->IsStamp());
  if (eyedropper && button == kButtonLeft && owner_->IsPointerInCanvas())
    mask |= owner_->PickColorAtPointer();

  mask |= ObjectToolAtDown(window);
  mask |= TextToolAtDown(button, secondPress);
  if (owner_->HasFloatingContent()) {
    // The hit result selects at most one kind of drag: 0 a handle, 1 a move, 2 a rotation. Any
    // other result turns all three off.
    TTransformHandle& hit = owner_->GetTransformHandle();
    const std::int32_t result = owner_->HitTestFloatingHandles(x, y, hit, true);
    hit.handleDrag = result == 0;
    hit.moveDrag = result == 1;
    hit.rotateDrag = result == 2;
    CMangaViewFloating* floating = view->GetFloating();
    // Ctrl on a handle changes an affine box to perspective, and it stays so after Ctrl is let go.
    // UpdateCorners runs while the box is still affine, before the mode changes.
    if (result == 0 && owner_->GetKeySequence().IsKeyDown(VirtualKey::Ctrl) && floating->IsAffineMode()) {
      // The corner now drags on its own.
      floating->UpdateCorners();
      floating->SetMode(FloatingMode::Perspective);
      view->Paint(window);
    }
  }
  mask |= StartMove(window);
  // Only readies an outline drag; the release decides, and for a rectangle or ellipse tool a press
  // that never moved still selects. With vertices already pending the press belongs to the
  // polygon, even inside the selection.
  if (tool->IsSelectTool() && owner_->IsNoKeyDown() && button == kButtonLeft && CanEditSelection() &&
      !tool->IsSelectPen() && owner_->IsPointerInSelection() && owner_->GetPendingPoints().empty()) {
    selectMoveDrag_ = true;
  }
  const bool clickVertices = tool->UsesClickVertices(*control) || tool->UsesCurveInput(*control);
  // Selection tools work without an editable layer, so a hidden or locked layer does not stop a
  // polygon selection.
  const bool editable = tool->IsSelectTool() ? CanEditSelection() : CanEditLayer();
  // Shift with a paint tool asks for the straight segment above, so it must not add a vertex as
  // well.
  const bool shiftOnPaint = tool->IsPaintTool() && owner_->GetKeySequence().IsKeyDown(VirtualKey::Shift);
  if (clickVertices && editable && !shiftOnPaint && AtMostShiftCtrl()) {
    std::vector<CVector2<double>>& points = owner_->GetPendingPoints();
    if (button == kButtonLeft) {
      // Vertices sit on whole canvas pixels: adding 0.5 and cutting turns 12.4 into 12 and 12.6
      // into 13.
      const CVector2<double> p(std::trunc(snapDownX_ + 0.5), std::trunc(snapDownY_ + 0.5));
      // A second click on the same pixel adds nothing, so a double-click leaves no doubled vertex
      // at the end of the shape.
      const bool repeat = !points.empty() && points.back().x == p.x && points.back().y == p.y;
      const bool keyOnFill = tool->IsFillTool() && !owner_->IsNoKeyDown();
      // A press inside the selection drags its outline; it starts no polygon.
      const bool outlineDrag = selectMoveDrag_ && points.empty();
      if (!repeat && !keyOnFill && !outlineDrag) points.push_back(p);
    } else if (button == kButtonRight && !points.empty()) {
      // The right button takes back the last vertex together with its auxiliary point, which keeps
      // the two lists in step. Once the last vertex is gone DrawBands has nothing to draw, so the
      // old outline must be erased by a paint here.
      points.pop_back();
      if (!owner_->GetAuxPoints().empty()) owner_->GetAuxPoints().pop_back();
      if (points.empty()) view->Paint(window);
    }
    // Handles the press as a move too, so the outline shows the changed vertices at once instead
    // of waiting for the pointer to stir.
    mask |= OnMouseMove(window, button, x, y, pressure);
  }
  return mask;
}

// Paints the view once in its interactive form when a scroll or rotate drag begins. The prepared
// flag keeps a later press from repeating that until it is cleared, as DragZoom does after a zoom.
std::uint32_t CMangaEventMouse::StartViewDrag(IViewWindow* window) {
  CMangaView* view = owner_->GetView();
  if (GetViewDragMode() == ViewDragMode::None || owner_->HasFloatingContent() || owner_->IsSpacePrepared()) {
    return 0;
  }
  TViewPaintOptions options;
  options.interactive = true;
  view->PaintWithOptions(window, options);
  owner_->SetSpacePrepared(true);
  return 0;
}

// Applies the step since the last move event, not the whole distance from the press. It relies on
// OnMouseMove having stored lastMoveX_ and lastMoveY_ just before.
std::uint32_t CMangaEventMouse::MoveView(IViewWindow* window) {
  CMangaView* view = owner_->GetView();
  const ViewDragMode mode = GetViewDragMode();
  const double dx = curScreenX_ - lastMoveX_;
  const double dy = curScreenY_ - lastMoveY_;
  if (mode == ViewDragMode::Scroll) {
    if (dx == 0 && dy == 0) return 0;
    view->GetInfo()->PanByScreenDelta(dx, dy);
    TViewPaintOptions options;
    // Floating content is painted in full during a pan, because the interactive form is used only
    // without it.
    options.interactive = !owner_->HasFloatingContent();
    view->PaintWithOptions(window, options);
    view->UpdateScrollRanges();
    view->UpdateScrollPositions();
    return Refresh::NavigatorImage;
  }
  if (mode == ViewDragMode::Rotate) {
    if (rotateResetDone_ && owner_->Now() - rotateResetTime_ < kRotateResetQuietMs) return 0;
    const double cx = view->GetClientWidth() / 2.0;
    const double cy = view->GetClientHeight() / 2.0;
    const double before = std::atan2(lastMoveY_ - cy, lastMoveX_ - cx);
    const double after = std::atan2(curScreenY_ - cy, curScreenX_ - cx);
    // The angle swept around the middle of the client area. With the centre at (400, 300), going
    // from (500, 300) to (400, 400) turns from 0 to pi / 2. Crossing the line to the left of the
    // centre shifts the difference by a whole circle, which is the same direction.
    double turn = after - before;
    // In a mirrored view the canvas turns the other way on the screen, so the sign flips to keep
    // the picture following the hand.
    if (view->GetInfo()->IsMirroredX()) turn = -turn;
    if (turn == 0) return 0;
    view->GetViewEvent()->RotateBy(window, -turn);
    return Refresh::NavigatorImage;
  }
  return 0;
}

// Works on the distance since the last step, as the reference point moves to the pointer each
// time. With steps and a slow drag down, the first zoom comes at 61 pixels, past the 60, and the
// next at 92, more than 30 further on.
std::uint32_t CMangaEventMouse::DragZoom(IViewWindow* window) {
  const KeyMode mode = owner_->GetKeyMode();
  if ((mode != KeyMode::ZoomIn && mode != KeyMode::ZoomOut) || !dragging_) return 0;
  const CMangaSystem* system = owner_->GetSystem();
  CMangaView* view = owner_->GetView();
  const bool horizontal = system != nullptr && system->GetDragZoomDir() == 1;
  // Dragging down (or right) zooms in, unless the settings turn it round.
  double d = horizontal ? curScreenX_ - zoomRefX_ : curScreenY_ - zoomRefY_;
  if (system != nullptr && system->IsDragZoomReversed()) d = -d;
  const bool continuous = system != nullptr && system->GetDragZoomType() == 1;
  bool stepped = false;
  if (!continuous) {
    const double threshold = zoomStepped_ ? kZoomStepNext : kZoomStepFirst;
    if (d < -threshold) {
      // The zoom is centred on the press and not on the moving pointer, so one spot stays the
      // centre for the whole drag.
      view->GetViewEvent()->ZoomOutAt(window, Trunc(downScreenX_), Trunc(downScreenY_));
      stepped = true;
    } else if (d > threshold) {
      view->GetViewEvent()->ZoomInAt(window, Trunc(downScreenX_), Trunc(downScreenY_));
      stepped = true;
    }
  } else {
    const double threshold = zoomStepped_ ? kZoomSmoothNext : kZoomSmoothFirst;
    if (std::fabs(d) > threshold) {
      // Continuous zoom hands on the distance itself, with its sign turned, so its size can steer
      // the zoom; the stepped kind uses only the direction.
      owner_->ZoomDragAt(window, downX_, downY_, downScreenX_, downScreenY_, -d);
      stepped = true;
    }
  }
  if (!stepped) return 0;
  view->ForgetScrollPosition();
  // The picture prepared for panning belongs to the old zoom, so the next view drag has to prepare
  // it again.
  owner_->SetSpacePrepared(false);
  zoomRefX_ = Trunc(curScreenX_);
  zoomRefY_ = Trunc(curScreenY_);
  // Has two uses: it lowers the threshold for the rest of the drag, and it tells ZoomAtRelease
  // that this was no click.
  zoomStepped_ = true;
  return kZoomMask;
}

// Changes the size by a quarter of the horizontal movement, divided by the zoom so that the
// outline grows alike on the screen at any zoom. At zoom 2, 8 pixels to the right add 8 * 0.25 / 2
// = 1; for a brush larger than 100 they add 2.
std::uint32_t CMangaEventMouse::DragBrushSize() {
  CBrushInfo* brush = owner_->GetBrushEvent()->CurrentDefinition();
  if (!brushSizeDrag_ || brush == nullptr) return 0;
  const double movement = curScreenX_ - brushSizeRefX_;
  if (movement == 0) return 0;
  brushSizeChanged_ = true;
  const double zoom = owner_->GetView()->GetInfo()->GetZoom();
  double change = movement * 0.25 / zoom;
  if (brush->size > 100) change *= 2;
  brush->SetSize(brush->size + change);
  brushSizeRefX_ = Trunc(curScreenX_);
  return Refresh::BrushControl;
}

// Draws the outline that fits the tool and shows its readout; it changes no document content and
// always returns 0. The conditions follow those of the release, so the outline announces what the
// release will do.
std::uint32_t CMangaEventMouse::DrawBands(IViewWindow* window) {
  const TMangaToolState* tool = owner_->GetToolState();
  const CMangaControl* control = owner_->GetControl();
  CMangaEventDisplay* display = owner_->GetDisplay();
  const bool spaceHeld = owner_->GetKeySequence().IsKeyDown(VirtualKey::Space);
  // Changing the brush size, turning the view or holding Space suppresses the outlines, but the
  // size readout of a dragged box is still updated.
  const bool draw = !brushSizeDrag_ && !tempRotate_ && !spaceHeld;
  // Fill tools show their box for the right button as well, since that fills with the background
  // colour at the release.
  const bool held = dragging_ && (button_ == kButtonLeft || tool->IsFillTool());
  if (CanEditSelection() && held && AtMostShiftCtrl()) {
    const CMangaLayer* active = owner_->GetActiveLayer();
    // The object tool draws a selecting box only when the drag has caught no anchor and has not
    // already changed something. A rotated or mirrored view is left out, as it is in
    // FinishToolAtRelease, which selects by client coordinates.
    const bool objectBand = tool->IsObjectTool() && !owner_->GetAnchorInfo().IsDragging() &&
                            !owner_->GetAnchorInfo().undoPushed && active != nullptr && active->IsVector() &&
                            !owner_->GetView()->GetInfo()->IsRotatedOrMirrored();
    if (tool->IsFillRect() || tool->IsFillFrameRect() || tool->IsSelectRect() || objectBand) {
      if (draw) display->DrawDragRect(window);
      owner_->ShowShapeReadout();
    } else if (tool->IsFillEllipse() || tool->IsSelectEllipse()) {
      if (draw) display->DrawDragEllipse(window);
      owner_->ShowShapeReadout();
    }
  }
  if (!CanEditLayer() || !draw) return 0;
  const CMangaLayer* layer = owner_->GetActiveLayer();
  const bool raster = layer != nullptr && layer->IsRaster();
  if (tool->IsDivideFrameTool() && held && AtMostShiftCtrl()) display->DrawDragLine(window);
  if (tool->IsPickedObject(nullptr) && dragging_) display->DrawDragLine(window);
  if (tool->IsPaintTool() && raster) {
    // This line follows the pointer with no button held, because it previews the segment that the
    // next press will draw. The three shapes after it need a drag.
    if (owner_->GetKeyMode() == KeyMode::StraightLine) display->DrawLineToPointer(window);
    if (dragging_ && control->IsLineMode()) display->DrawDragLine(window);
    if (dragging_ && control->IsRectangleMode()) display->DrawDragRect(window);
    if (dragging_ && control->IsEllipseMode()) display->DrawDragEllipse(window);
  }
  if (tool->UsesClickVertices(*control) && !owner_->GetPendingPoints().empty()) {
    // The outline is drawn closed only for a paint tool in polygon mode; the other vertex tools
    // show an open path.
    display->DrawPendingPolyline(window, tool->IsPaintTool() && control->IsPolygonMode());
  }
  if (tool->UsesCurveInput(*control) && !owner_->GetPendingPoints().empty())
    display->DrawPendingCurve(window);
  return 0;
}

// Runs for hovering as well as dragging, so each block tests dragging_ itself where it matters. A
// guide drag or a running stroke takes the whole move and returns early; otherwise the tools, the
// view and the outlines each get their turn.
std::uint32_t CMangaEventMouse::OnMouseMove(IViewWindow* window, std::int32_t button, double x, double y,
                                            double pressure) {
  CMangaView* view = owner_->GetView();
  const TMangaToolState* tool = owner_->GetToolState();
  CMangaControl* control = owner_->GetControl();
  if (view == nullptr || tool == nullptr || control == nullptr) return 0;
  // Saved before UpdateCoordinates overwrites the current point; MoveView, DragMove and
  // DragFloating all work from this difference.
  lastMoveX_ = curScreenX_;
  lastMoveY_ = curScreenY_;
  UpdateCoordinates(x, y);
  CVector2<double>& velocity = owner_->GetBrushEvent()->GetPointerVelocity();
  // A fading sum of the steps. With a steady 10 pixels per move it goes 7, 11.9, 15.33 and on
  // toward about 23.3, and it dies away over a few moves once the pointer rests.
  velocity.x = (velocity.x + curScreenX_ - lastMoveX_) * 0.7;
  velocity.y = (velocity.y + curScreenY_ - lastMoveY_) * 0.7;
  std::uint32_t mask = 0;
  if (owner_->IsTextDialogShown()) {
    // The dialog took the release of the press that opened it.
    owner_->SetTextDialogShown(false);
    owner_->GetAnchorInfo().moveObjects = false;
    dragging_ = false;
    return mask;
  }
  owner_->UpdateStatusTexts();
  if (DragGuide(window)) return mask;

  const bool selectPen = tool->IsSelectPen();
  if ((tool->IsPaintTool() || selectPen) && CanEditLayer()) {
    double px = x;
    double py = y;
    // Only the copy given to the stroke is smoothed. The current point and the rest of this method
    // keep the position as it came.
    if (!owner_->UsesPenHQPositions()) SmoothPointer(px, py);
    if (control->IsInputModeDefault() || selectPen) {
      mask |= owner_->AddStrokePoint(window, button, px, py, pressure, false);
    }
    // While a stroke runs, nothing below may draw a cursor or an outline over it.
    if (owner_->GetBrushEvent()->IsStroking()) return mask;
  }
  const CMangaSystem* system = owner_->GetSystem();
  if ((system != nullptr && system->GetShowBrushSize()) || brushSizeDrag_) {
    // The outline is the size the tool paints with: the eraser's and the stamp's own brushes.
    const CBrushInfo* brush = owner_->GetBrushEvent()->CurrentDefinition();
    const bool brushTool = tool->IsBrush() || tool->IsEraser() || tool->IsStamp() || selectPen;
    const bool shown = brush != nullptr && !owner_->GetKeyState().IsOnlySpace() &&
                       ((brushTool && !dragging_) || brushSizeDrag_);
    if (shown) {
      // The cursor is sized in client pixels: a brush width of 20 at zoom 1.5 gives 30.
      view->SetCursorSize(Trunc(view->GetInfo()->GetZoom() * brush->GetWidthAt(1.0)));
      // The stamp also marks where it copies from, once its source has a target.
      const bool marker = tool->IsStamp() && !stampAwaitTarget_ && control->stampMode != 1;
      const CBrushInfo& stamp = control->GetStampBrush();
      view->DrawSoftwareCursor(window, true, marker, marker ? stamp.cloneOffsetX : 0,
                               marker ? stamp.cloneOffsetY : 0);
    } else {
      view->SetCursorSize(0);
    }
    if (tool->IsStamp()) mask |= Refresh::ToolbarAndOptions;
  }
  // Until a handle is held, moves only test what lies under the pointer; then each step is applied
  // to the floating content. Space is left out because it is used for panning the view.
  if (owner_->HasFloatingContent() && !owner_->GetKeySequence().IsKeyDown(VirtualKey::Space)) {
    TTransformHandle& hit = owner_->GetTransformHandle();
    if (!hit.IsActive()) {
      owner_->HitTestFloatingHandles(x, y, hit, false);
    } else if (dragging_) {
      mask |= DragFloating(window, x, y, lastMoveX_, lastMoveY_, x - lastMoveX_, y - lastMoveY_);
    }
    owner_->ShowMoveReadout();
  }
  mask |= ObjectToolAtMove(window);
  mask |= MoveView(window);
  if (tool->IsMoveTool() && dragging_)
    mask |= DragMove(window, curScreenX_ - lastMoveX_, curScreenY_ - lastMoveY_);
  mask |= DragBrushSize();
  mask |= DragZoom(window);
  mask |= DrawBands(window);
  // A lasso press inside the selection drags its outline and traces no path.
  if (tool->IsLasso() && CanEditSelection() && dragging_ && AtMostShiftCtrl() && !selectMoveDrag_) {
    // Only the left button extends the path, and its points keep their fractions, unlike the
    // vertices set by clicks.
    if (button_ == kButtonLeft) owner_->GetPendingPoints().emplace_back(snapX_, snapY_);
    owner_->GetDisplay()->DrawPendingPolyline(window, false);
  }
  const CMangaLayer* layer = owner_->GetActiveLayer();
  if (dragging_ && AtMostShiftCtrl() &&
      (tool->IsRuler() || (tool->IsGradientTool() && layer != nullptr && !layer->IsVector()))) {
    owner_->GetDisplay()->DrawDragLine(window);
    owner_->ShowRulerReadout();
  }
  if (tool->IsEyedropper() || (owner_->GetKeyMode() == KeyMode::Eyedropper && !tool->IsStamp())) {
    owner_->ShowColorReadout();
  }
  return mask;
}

// Must run while dragging_ is still set, since GetViewDragMode reports no drag without it;
// OnMouseUp therefore calls it before EndMouseUp.
std::uint32_t CMangaEventMouse::EndViewDrag(IViewWindow* window) {
  std::uint32_t mask = 0;
  if (GetViewDragMode() != ViewDragMode::None) {
    // With a key still held the view is not repainted, so another pan can follow directly.
    if (owner_->IsNoKeyDown()) owner_->RepaintAfterPan(window);
    mask |= Refresh::NavigatorImage;
  }
  // A key pressed during a stroke may have left the view drawn for a mode that is over.
  if (owner_->IsKeyDuringStroke()) owner_->RepaintAfterPan(window);
  return mask;
}

// Handles zooming by a plain click. A zoom key mode acts only if the drag did not zoom already,
// which zoomStepped_ tells until EndMouseUp clears it. The view tools zoom on a left click without
// keys.
std::uint32_t CMangaEventMouse::ZoomAtRelease(IViewWindow* window) {
  const KeyMode mode = owner_->GetKeyMode();
  const TMangaToolState* tool = owner_->GetToolState();
  CMangaView* view = owner_->GetView();
  std::uint32_t mask = 0;
  if ((mode == KeyMode::ZoomOut || mode == KeyMode::ZoomIn) && !zoomStepped_) {
    if (mode == KeyMode::ZoomOut) {
      owner_->ZoomOutAtPointer(window);
    } else {
      owner_->ZoomInAtPointer(window);
    }
    view->ForgetScrollPosition();
    mask |= kZoomMask;
  }
  if (button_ == kButtonLeft && owner_->IsNoKeyDown() && !owner_->HasFloatingContent()) {
    if (tool->IsViewMode3() || tool->IsViewMode4()) {
      if (tool->IsViewMode3()) {
        owner_->ZoomIn(window);
      } else {
        owner_->ZoomOut(window);
      }
      view->ForgetScrollPosition();
      mask |= kZoomMask;
    }
  }
  return mask;
}

// Ends the guide drags, then the stroke, the tool's action, the view drag and the click actions,
// and leaves the clearing of the gesture to EndMouseUp. The tools commit at the point of the last
// press or move; x and y of the release serve only the hover test at the very end.
std::uint32_t CMangaEventMouse::OnMouseUp(IViewWindow* window, std::int32_t button, double x, double y,
                                          double pressure) {
  buttonDown_ = false;
  CMangaView* view = owner_->GetView();
  const TMangaToolState* tool = owner_->GetToolState();
  CMangaControl* control = owner_->GetControl();
  std::uint32_t mask = view != nullptr ? EndGuideDrags(window) : 0;
  // Without a drag, as after a press that a guide took or a dialog ended, there is nothing to
  // commit and the owner resets its state.
  if (!dragging_ || view == nullptr || tool == nullptr || control == nullptr)
    return mask | owner_->Reset(false);
  CMangaEventBrush* brush = owner_->GetBrushEvent();
  const bool selectPen = tool->IsSelectPen();
  if ((tool->IsPaintTool() || selectPen) && brush->IsStroking()) {
    // A stroke the pen did not end (its release never came) ends with the mouse.
    TStrokePoint point;
    point.x = curScreenX_;
    point.y = curScreenY_;
    point.pressure = pressure;
    // The altitude of a mouse point carries the button: -1 for the right one, 0 for any other.
    point.altitude = button == kButtonRight ? -1.0 : 0.0;
    point.time = owner_->Now();
    mask |= owner_->FinishStroke(window, point);
  }
  mask |= FinishToolAtRelease(window);
  mask |= CommitObjectTool(window);
  // A lasso is complete at the release, whereas the tools that set vertices by clicks wait for the
  // double-click.
  if (tool->IsLasso() && CanEditSelection()) mask |= owner_->CommitPendingShape(window);
  if (tool->UsesClickVertices(*control) || tool->UsesCurveInput(*control)) {
    if (CanEditLayer() && button_ == kButtonLeft && AtMostShiftCtrl()) {
      // Each left press stores its vertex on the way down and this auxiliary point on the way up,
      // so a drag between the two gives a second position for the same vertex.
      owner_->GetAuxPoints().emplace_back(std::trunc(snapX_ + 0.5), std::trunc(snapY_ + 0.5));
    }
  }
  if (tool->IsRuler() && dragging_) view->Paint(window);
  mask |= EndViewDrag(window);
  if (brushSizeDrag_) {
    CBrushInfo* info = brush->CurrentDefinition();
    // The button went down and up without a change of size, which counts as a request for the
    // brush's base size.
    if (!brushSizeChanged_ && info != nullptr) info->SetSize(info->baseSize);
    brushSizeDrag_ = false;
    view->Paint(window);
    mask |= Refresh::BrushControl | Refresh::BrushWindow;
  }
  mask |= ZoomAtRelease(window);
  const CMangaSystem* system = owner_->GetSystem();
  // The right button picks a colour only if it had no other task: no vertices were pending at the
  // press or are now, and no stroke is running.
  if (system != nullptr && system->GetRightSpoit() && button_ == kButtonRight &&
      owner_->GetPendingPoints().empty() && !pendingAtDown_ && !brush->IsStroking()) {
    mask |= owner_->PickColorAtPointer();
  }
  // Has to come before EndMouseUp, which clears zoomStepped_.
  if (system != nullptr && system->GetDragZoomType() == 1 && zoomStepped_) view->Paint(window);
  return EndMouseUp(window, mask, x, y);
}

// Clears what the gesture left behind, in an order that matters: the transform handle is checked
// before it is reset, and dragging_ is read before it is cleared.
std::uint32_t CMangaEventMouse::EndMouseUp(IViewWindow* window, std::uint32_t mask, double x, double y) {
  CMangaView* view = owner_->GetView();
  if (dragging_ && owner_->GetTransformHandle().IsActive() && owner_->HasFloatingContent() &&
      view != nullptr) {
    view->InvalidateAndPaint(window);
  }
  owner_->GetAnchorInfo().Clear();
  // The hover test fills the same anchor info that was just cleared, so it has to come after the
  // clearing.
  if (hoverAfterUp_) owner_->HitTestAnchors(x, y, owner_->GetAnchorInfo());
  hoverAfterUp_ = false;
  owner_->GetTransformHandle().Reset();
  if (NoCommandKeyDown()) owner_->ResetKeys();
  dragging_ = false;
  // The left button is the resting value. A middle button left here would make CanEditSelection
  // refuse while the pointer merely hovers.
  button_ = kButtonLeft;
  owner_->SetKeyDuringStroke(false);
  zoomStepped_ = false;
  return mask;
}

// Acts before the second press reaches OnMouseDown, which reads doubleClicked_ and takes it off
// again. The flag is set ahead of the null checks, so that press is recognised even if nothing
// could be done here.
std::uint32_t CMangaEventMouse::OnDoubleClick(IViewWindow* window) {
  doubleClicked_ = true;
  const TMangaToolState* tool = owner_->GetToolState();
  const CMangaControl* control = owner_->GetControl();
  CMangaView* view = owner_->GetView();
  if (tool == nullptr || control == nullptr || view == nullptr) return 0;
  std::uint32_t mask = 0;
  if ((tool->UsesClickVertices(*control) || tool->UsesCurveInput(*control)) && AtMostShiftCtrl()) {
    mask |= owner_->CommitPendingShape(window);
  }
  mask |= EndGuidePlacement(window);
  mask |= TextToolAtDoubleClick();
  // A double-click with the lasso clears the selection and drops the path points gathered by the
  // first click.
  if (tool->IsLasso() && AtMostShiftCtrl() && !owner_->HasFloatingContent()) {
    owner_->GetPendingPoints().clear();
    owner_->GetAuxPoints().clear();
    EditSelectClear(owner_);
    view->Paint(window);
  }
  // The same three ways that lead to a rotate drag also reset the rotation: the rotation tool, the
  // temporary rotate mode, and the hand tool with Shift.
  const bool resetRotation = tool->IsHandRotation() || tempRotate_ ||
                             (tool->IsHand() && owner_->GetKeySequence().IsKeyDown(VirtualKey::Shift));
  if (resetRotation) {
    CWaitCursor wait = BeginWaitCursor();
    view->GetViewEvent()->SetRotation(window, 0.0, true);
    view->UpdateScrollRanges();
    view->UpdateScrollPositions();
    rotateResetTime_ = owner_->Now();
    rotateResetDone_ = true;
    mask |= Refresh::NavigatorImage;
  }
  return mask;
}

// The number of the Shift and Ctrl state is used directly as the enum value, so the values of
// SelectMode must stay matched to it.
SelectMode CMangaEventMouse::SelectionMode() const {
  return static_cast<SelectMode>(owner_->GetShiftCtrlState());
}

// Gives the dragged box in two measures: x, y, w and h on the canvas, and w2 and h2 as the size
// seen on the screen. With unconstrained set it ignores snapping and the square and centre
// options, and returns a box with no negative size. Otherwise w and h may be negative for an
// upright view.
TDragRect CMangaEventMouse::DragRectangle(bool unconstrained) const {
  const CMangaView* view = owner_->GetView();
  const TMangaToolState* tool = owner_->GetToolState();
  const CMangaControl* control = owner_->GetControl();
  const double zoom = view->GetInfo()->GetZoom();
  TDragRect r;
  const double ax = unconstrained ? downX_ : snapDownX_;
  const double ay = unconstrained ? downY_ : snapDownY_;
  const double bx = unconstrained ? curX_ : snapX_;
  const double by = unconstrained ? curY_ : snapY_;
  double sdx = (unconstrained ? curScreenX_ - downScreenX_ : snapScreenX_ - snapDownScreenX_);
  double sdy = (unconstrained ? curScreenY_ - downScreenY_ : snapScreenY_ - snapDownScreenY_);
  r.x = ax;
  r.y = ay;
  r.w = bx - ax;
  r.h = by - ay;
  const bool aspect = !unconstrained && (tool->IsFillTool() ? control->fillAspect : control->selectAspect);
  const bool centre = !unconstrained && (tool->IsFillTool() ? control->fillCenter : control->selectCenter);
  if (aspect) {
    // Both measures are made square, so the box and its screen size still agree afterwards.
    ConstrainSquare(&r.w, &r.h);
    ConstrainSquare(&sdx, &sdy);
  }
  // Dividing by the zoom gives canvas pixels whatever the rotation: 100 client pixels at zoom 2
  // are 50.
  r.w2 = std::fabs(sdx) / zoom;
  r.h2 = std::fabs(sdy) / zoom;
  if (view->GetInfo()->IsRotatedOrMirrored()) {
    // The box follows the screen: its centre is the middle of the two client points, back on the canvas.
    double cx = 0;
    double cy = 0;
    const double sx0 = unconstrained ? downScreenX_ : snapDownScreenX_;
    const double sy0 = unconstrained ? downScreenY_ : snapDownScreenY_;
    view->ScreenToCanvas(sx0 + sdx / 2.0, sy0 + sdy / 2.0, cx, cy);
    r.x = cx - r.w2 / 2.0;
    r.y = cy - r.h2 / 2.0;
    r.w = r.w2;
    r.h = r.h2;
  }
  // The press becomes the centre and the size doubles: a press at x = 100 dragged 30 wide gives x
  // = 70 and a width of 60. This replaces the position found above for a rotated view.
  if (centre) {
    r.w2 *= 2;
    r.h2 *= 2;
    r.x = ax - r.w2 / 2.0;
    r.y = ay - r.h2 / 2.0;
    r.w = r.w2;
    r.h = r.h2;
  }
  // Dragging left from 100 to 60 gives x = 100 and w = -40, which becomes x = 60 and w = 40.
  if (unconstrained) {
    if (r.w < 0) {
      r.x += r.w;
      r.w = -r.w;
    }
    if (r.h < 0) {
      r.y += r.h;
      r.h = -r.h;
    }
  }
  return r;
}

// Picks the text under the press for moving, or else offers to create one. moveObjects records
// that something was hit and so rules out the dialog for a new text.
std::uint32_t CMangaEventMouse::TextToolAtDown(std::int32_t button, bool secondPress) {
  const TMangaToolState* tool = owner_->GetToolState();
  CMangaEngine* engine = owner_->GetEngine();
  if (!tool->IsTextTool() || engine == nullptr) return 0;
  std::uint32_t mask = 0;
  CAnchorInfo& anchor = owner_->GetAnchorInfo();
  std::int32_t index = -1;
  if (owner_->FindTextLayerAt(index)) {
    engine->SetActiveLayer(index);
    anchor.moveObjects = true;
    mask |= Refresh::LayerList | Refresh::ObjectList | Refresh::DocumentRepaint;
  }
  // Searched after the hit layer was made active, because the index found is applied to the active
  // layer's objects.
  if (owner_->FindTextObjectAt(index, true)) {
    engine->GetActiveLayer()->GetVectors().SetActive(index);
    anchor.moveObjects = true;
    mask |= Refresh::ObjectPanelLayout | Refresh::DocumentRepaint | Refresh::LayerPanelLayout;
  }
  if (anchor.moveObjects || button != kButtonLeft || secondPress) return mask;
  // A click beside every text starts a new one.
  ITextToolDialogs* dialogs = owner_->GetTextDialogs();
  // When the dialog has opened, the drag is given up here, since the dialog takes the release. The
  // shown flag stays set until the next move or press clears it.
  if (dialogs != nullptr && owner_->CanStartTextEdit(downX_, downY_) &&
      dialogs->AddTextObject(Trunc(downX_), Trunc(downY_))) {
    owner_->SetTextDialogShown(true);
    dragging_ = false;
  }
  return mask;
}

// Looks for a text object first and for a text layer only when there is none, the reverse of the
// order at a press.
std::uint32_t CMangaEventMouse::TextToolAtDoubleClick() {
  const TMangaToolState* tool = owner_->GetToolState();
  ITextToolDialogs* dialogs = owner_->GetTextDialogs();
  if (!tool->IsTextTool() || dialogs == nullptr || owner_->GetEngine() == nullptr) return 0;
  std::int32_t index = -1;
  bool shown = false;
  if (owner_->FindTextObjectAt(index, true)) {
    owner_->GetActiveLayer()->GetVectors().SetActive(index);
    shown = dialogs->EditTextObject(index);
  } else if (owner_->FindTextLayerAt(index)) {
    shown = dialogs->EditTextLayer(index);
  }
  if (!shown) return 0;
  owner_->SetTextDialogShown(true);
  // The first press of the double-click may have readied a move of this text; that is called off
  // so the text does not follow the pointer once the dialog closes.
  owner_->GetAnchorInfo().moveObjects = false;
  dragging_ = false;
  return Refresh::LayerList | Refresh::ObjectList | Refresh::DocumentRepaint;
}

// Chooses what the drag will carry and sets one of three pending flags: floating selected pixels,
// the whole layer, or a rotation. DragMove acts on the flag and FinishToolAtRelease commits it.
std::uint32_t CMangaEventMouse::StartMove(IViewWindow* window) {
  const TMangaToolState* tool = owner_->GetToolState();
  CMangaLayer* layer = owner_->GetActiveLayer();
  CMangaView* view = owner_->GetView();
  if (!tool->IsMoveTool() || layer == nullptr || !AtMostShiftCtrl()) return 0;
  std::uint32_t mask = 0;
  // With this option the press first selects the layer under it, so the layer must be fetched
  // again before it is tested and moved.
  if (owner_->GetControl()->moveActive && CanEditSelection()) {
    mask |= owner_->SelectLayerAtDownPoint();
    layer = owner_->GetActiveLayer();
  }
  if (layer == nullptr || !CanEditLayer()) return mask;
  // The centre is fixed at the press, so the whole drag and the edit recorded at the release turn
  // about one point.
  if (layer->IsVector()) layer->GetSelectedVectorCenter(rotateCentreX_, rotateCentreY_);
  if (tool->IsMoveMode0()) {
    // Selected pixels are lifted only from a layer that is not a vector one; a vector layer, or a
    // press outside the selection, moves the layer as a whole.
    if (owner_->IsPointerInSelection() && !layer->IsVector()) {
      CWaitCursor wait = BeginWaitCursor();
      // Ctrl copies: the pixels stay where they are.
      view->GetFloating()->BeginMove(!owner_->GetKeySequence().IsKeyDown(VirtualKey::Ctrl));
      moveSelectionPending_ = true;
      view->InvalidateAll();
      view->Paint(window);
    } else {
      moveLayerPending_ = true;
    }
  } else if (tool->IsMoveMode1()) {
    rotateLayerPending_ = true;
  }
  owner_->UpdateStatusTexts();
  return mask;
}

// Converts both client points and subtracts, so zoom, rotation and mirroring are all accounted for
// while the scroll offset cancels out.
CVector2d CMangaEventMouse::CanvasMoveDelta() const {
  const CMangaView* view = owner_->GetView();
  double x0 = 0;
  double y0 = 0;
  double x1 = 0;
  double y1 = 0;
  view->ScreenToCanvas(lastMoveX_, lastMoveY_, x0, y0);
  view->ScreenToCanvas(curScreenX_, curScreenY_, x1, y1);
  return {x1 - x0, y1 - y0};
}

// Shows the move while it lasts by adding each step to the pending offset; the release makes the
// edit. A rotation uses the horizontal travel alone, at 0.01 per client pixel, so 50 pixels to the
// right add 0.5.
std::uint32_t CMangaEventMouse::DragMove(IViewWindow* window, double dxClient, double dyClient) {
  CMangaView* view = owner_->GetView();
  CMangaEngine* engine = owner_->GetEngine();
  CMangaLayer* layer = owner_->GetActiveLayer();
  if (layer == nullptr || (dxClient == 0 && dyClient == 0)) return 0;
  const CVector2d delta = CanvasMoveDelta();
  const double dx = delta.x;
  const double dy = delta.y;
  if (moveLayerPending_) {
    // Folders carry the move; a folder moves what lies in it, a layer itself; either takes its link
    // group along (the same group, or a member of a folder of that group).
    const std::int32_t group = layer->GetGroup();
    for (std::int32_t i = 0; i < engine->GetLayers().GetCount(); ++i) {
      CMangaLayer* other = engine->GetLayerAt(i);
      // A group of -1 means that the layer is linked to nothing, so the chain is not searched.
      const bool grouped = group != -1 && engine->HasGroupInChain(i, group);
      bool moves = other->IsFolder() || grouped;
      if (!moves) moves = layer->IsFolder() ? engine->IsInFolder(i, layer->GetId()) : other == layer;
      if (moves) other->AddMoveDelta(dx, dy);
    }
  } else if (moveSelectionPending_) {
    view->GetFloating()->AddMove(dx, dy);
  } else if (rotateLayerPending_ && layer->IsVector()) {
    // Turns the selected objects and adds the angle to their pending rotation, which the release records.
    layer->RotateSelectedVectors(dxClient * 0.01, rotateCentreX_, rotateCentreY_);
  } else {
    return 0;
  }
  view->InvalidateAll();
  view->Paint(window);
  owner_->UpdateStatusTexts();
  owner_->ShowMoveReadout();
  return 0;
}

std::uint32_t CMangaEventMouse::StrokeShapeAtRelease(IViewWindow* window) {
  const TMangaToolState* tool = owner_->GetToolState();
  const CMangaControl* control = owner_->GetControl();
  CMangaView* view = owner_->GetView();
  // A picked-object tool with no object strokes a line, whatever the stroke mode.
  const bool noObject = tool->IsPickedObject(nullptr);
  const bool lineLike = control->IsLineMode() || noObject;
  if (!(tool->IsPaintTool() || noObject) ||
      !(lineLike || control->IsRectangleMode() || control->IsEllipseMode())) {
    return 0;
  }
  // A press that never moved draws nothing, and neither does one that began in a key mode, even if
  // the key was let go before the release.
  if (!shapeStrokeBegun_ || !CanEditLayer() || (curX_ == downX_ && curY_ == downY_)) return 0;
  shapeStrokeBegun_ = false;
  CWaitCursor wait = BeginWaitCursor();
  CShape shape;
  bool curve = true;
  if (lineLike) {
    shape.GetPoints() = {CVector2d(downX_, downY_), CVector2d(curX_, curY_)};
  } else {
    TDragRect r = DragRectangle(true);
    if (tool->IsDot()) {
      // Dots sit on pixel centres, and the far corner keeps inside the dragged box by one dot.
      auto centred = [](double v) { return std::round(v) + 0.5; };
      // With r.x = 10.3, a width of 20 and dots of 3, x0 is 10.5 and x1 is 30.5 - 3 = 27.5, so the
      // box is 17 wide.
      const double x0 = centred(r.x);
      const double y0 = centred(r.y);
      double x1 = centred(r.x + r.w);
      double y1 = centred(r.y + r.h);
      // A box that is flat in one direction keeps its corners, as taking off a dot would make its
      // size negative.
      if (r.w > 0 && r.h > 0) {
        x1 -= control->dotSize;
        y1 -= control->dotSize;
      }
      r = TDragRect{x0, y0, x1 - x0, y1 - y0, r.w2, r.h2};
    }
    // The box is the one dragged on the screen: turned with the view, as the fill tools turn theirs.
    const double angle = view->GetInfo()->GetRotation();
    if (control->IsRectangleMode()) {
      // The shape is built around the middle of the box, the point that DragRectangle keeps in
      // place when the view is rotated.
      shape.SetRectRotated(r.x + r.w / 2.0, r.y + r.h / 2.0, r.w, r.h, angle);
      shape.Close();
    } else {
      shape.SetEllipseRotated(r.x + r.w / 2.0, r.y + r.h / 2.0, r.w, r.h, angle);
      shape.Close();
    }
    curve = false;
  }
  EditBrushShape(owner_, &shape, false, curve);
  view->Paint(window);
  return Refresh::LayerList | Refresh::NavigatorImage;
}

// Commits the drag for the current tool. The blocks run one after another and test the tool
// themselves; selectMoveDrag_ passes between them, so their order counts.
std::uint32_t CMangaEventMouse::FinishToolAtRelease(IViewWindow* window) {
  const TMangaToolState* tool = owner_->GetToolState();
  const CMangaControl* control = owner_->GetControl();
  CMangaView* view = owner_->GetView();
  CMangaEngine* engine = owner_->GetEngine();
  const CMangaLayer* layer = owner_->GetActiveLayer();
  if (engine == nullptr) return 0;
  std::uint32_t mask = 0;
  const std::uint32_t drawColour =
      button_ == kButtonRight ? control->GetBackColor() : control->GetForeColor();
  // The transparent setting overrides the colour of either button with 0.
  const std::uint32_t colour = control->transparentColor ? 0u : drawColour;
  const bool rotated = view->GetInfo()->IsRotatedOrMirrored();
  const bool shiftHeld = owner_->GetKeySequence().IsKeyDown(VirtualKey::Shift);
  const bool ctrlHeld = owner_->GetKeySequence().IsKeyDown(VirtualKey::Ctrl);
  // Selection tools answer to the left button only, while the fill tools take both because the
  // button chooses the colour.
  const bool buttonOk = !tool->IsSelectTool() || button_ == kButtonLeft;

  if ((tool->IsFillRect() || tool->IsFillFrameRect() || tool->IsFillEllipse()) && buttonOk &&
      !curvePointDragged_ && AtMostShiftCtrl() && owner_->CanFillHere() && CanEditLayer()) {
    CWaitCursor wait = BeginWaitCursor();
    const TDragRect r = DragRectangle(false);
    // A plain click has no size in either measure and fills nothing.
    if (r.w * r.h != 0 || r.w2 * r.h2 != 0) {
      if (tool->IsFillRect())
        EditFillRect(owner_, r.x, r.y, r.w, r.h, r.w2, r.h2, colour, control->fillOpacity);
      if (tool->IsFillFrameRect()) {
        EditFillRectFrame(owner_, r.x, r.y, r.w, r.h, r.w2, r.h2, colour, control->fillOpacity);
      }
      if (tool->IsFillEllipse())
        EditFillEllipse(owner_, r.x, r.y, r.w, r.h, r.w2, r.h2, colour, control->fillOpacity);
      // The window still shows the drag's band: paint the filled shape over it.
      view->Paint(window);
      mask |= Refresh::LayerList | Refresh::ObjectPanelLayout;
      // The view draws the objects of vector layers afresh only when it paints the whole window.
      if (layer != nullptr && layer->IsVector()) mask |= Refresh::DocumentRepaint;
    }
  }
  if ((tool->IsSelectRect() || tool->IsSelectEllipse()) && buttonOk && !curvePointDragged_ &&
      AtMostShiftCtrl() && CanEditSelection()) {
    CWaitCursor wait = BeginWaitCursor();
    // A press inside the selection readies an outline drag; one that never moved still selects.
    const bool still = Trunc(curScreenX_ - downScreenX_) == 0 && Trunc(curScreenY_ - downScreenY_) == 0;
    if (!selectMoveDrag_ || still) {
      const TDragRect r = DragRectangle(false);
      const SelectMode mode = SelectionMode();
      if (tool->IsSelectRect()) {
        EditSelectRect(owner_, r.x, r.y, r.w, r.h, r.w2, r.h2, mode);
      } else {
        EditSelectEllipse(owner_, r.x, r.y, r.w, r.h, r.w2, r.h2, mode);
      }
      // Cleared so that the outline move further down does not also run for this release.
      selectMoveDrag_ = false;
      view->Paint(window);
    } else {
      // A real outline drag selects nothing here; the move itself follows below.
      view->PresentOnly(window);
    }
  }
  if (tool->IsSelectAuto() && CanEditSelection() && button_ == kButtonLeft && AtMostShiftCtrl() &&
      !selectMoveDrag_) {
    EditSelectAuto(owner_, Trunc(downX_), Trunc(downY_), SelectionMode(), control->wandExtend,
                   owner_->GetProgressCallback());
    view->Paint(window);
    mask |= Refresh::DocumentLayout | Refresh::NavigatorLayout;
  }
  if (tool->IsSelectTool() && selectMoveDrag_ && CanEditSelection()) {
    // Rounds to the nearest whole pixel on both sides of zero: 1.6 gives 2, -1.6 gives -2 and -1.4
    // gives -1. Trunc then only converts the type.
    const std::int32_t dx = Trunc(std::floor(curX_ - downX_ + 0.5));
    const std::int32_t dy = Trunc(std::floor(curY_ - downY_ + 0.5));
    if (dx != 0 || dy != 0) EditSelectMove(owner_, dx, dy);
    view->Paint(window);
  }
  const CAnchorInfo& anchor = owner_->GetAnchorInfo();
  if (tool->IsObjectTool() && !rotated && button_ == kButtonLeft && AtMostShiftCtrl() && layer != nullptr &&
      layer->IsVector() && CanEditSelection() && !anchor.IsDragging() && !anchor.undoPushed) {
    const std::int32_t state = owner_->GetShiftCtrlState();
    // Shift and Ctrl choose how the boxed objects join the selection: state 1 adds, 2 toggles, and
    // any other state replaces.
    const PickMode pick = state == 1 ? PickMode::Add : state == 2 ? PickMode::Toggle : PickMode::Replace;
    EditSelectObjectsInRect(owner_, Trunc(downScreenX_), Trunc(downScreenY_),
                            Trunc(curScreenX_ - downScreenX_), Trunc(curScreenY_ - downScreenY_), pick);
    mask |= Refresh::ObjectPanelLayout;
  }
  // Remembered before it is switched off: if no cut is made, the preview must still be painted
  // away.
  const bool divisionPreviewShown = view->IsDivisionPreview();
  view->SetDivisionPreview(false, -1);
  if (tool->IsDivideFrameTool() && !curvePointDragged_ && CanEditLayer()) {
    CWaitCursor wait = BeginWaitCursor();
    const std::int32_t x0 = Trunc(downX_);
    const std::int32_t y0 = Trunc(downY_);
    std::int32_t x1 = Trunc(curX_);
    std::int32_t y1 = Trunc(curY_);
    // Only the end point is adjusted and the start stays on the press. Shift works the other way
    // round from the gradient below: it frees the cut but holds the gradient to an axis.
    LockAxisUnlessShift(shiftHeld, x0, y0, &x1, &y1);
    EditDivideByLine(owner_, x0, y0, x1, y1, ctrlHeld);
    view->Paint(window);
    mask |= Refresh::LayerList | Refresh::ObjectPanelLayout | Refresh::NavigatorLayout;
  } else if (divisionPreviewShown) {
    view->Paint(window);
  }
  mask |= StrokeShapeAtRelease(window);
  if (tool->IsGradientTool()) {
    if (CanEditLayer() && dragging_ && AtMostShiftCtrl()) {
      // The drag counts as finished from here on, so the later release steps that ask dragging_
      // skip their work.
      dragging_ = false;
      std::int32_t x1 = Trunc(snapX_);
      std::int32_t y1 = Trunc(snapY_);
      LockAxisIfShift(shiftHeld, Trunc(snapDownX_), Trunc(snapDownY_), &x1, &y1);
      EditGradation(owner_, Trunc(snapDownX_), Trunc(snapDownY_), x1, y1, owner_->GetProgressCallback());
    }
    mask |=
        Refresh::LayerList | Refresh::NavigatorImage | Refresh::ObjectPanelLayout | Refresh::DocumentLayout;
  }
  if (tool->IsBucket() && CanEditLayer() && button_ == kButtonLeft && AtMostShiftCtrl()) {
    const std::uint32_t fore = control->transparentColor ? 0u : control->GetForeColor();
    // The fill starts at the press, not at the release, and uses the foreground colour alone since
    // only the left button gets here.
    EditFillBucket(owner_, Trunc(downX_), Trunc(downY_), fore, 255, control->bucketExtend,
                   owner_->GetProgressCallback());
    view->Paint(window);
    mask |= Refresh::LayerList | Refresh::ObjectList | Refresh::NavigatorLayout;
  }
  if (tool->IsSelectTool() && selectMoveDrag_) selectMoveDrag_ = false;
  // Each pending flag from StartMove has its own edit, and all three are cleared so the next press
  // begins without them. The paint follows the edits, so the window shows the committed result.
  if (tool->IsMoveTool()) {
    CWaitCursor wait = BeginWaitCursor();
    if (moveLayerPending_) mask |= EditMoveAndReset(owner_, true);
    if (moveSelectionPending_) mask |= EditMoveSelected(owner_);
    if (rotateLayerPending_) mask |= EditRotateLayer(owner_, rotateCentreX_, rotateCentreY_);
    moveLayerPending_ = false;
    moveSelectionPending_ = false;
    rotateLayerPending_ = false;
    view->InvalidateAll();
    view->Paint(window);
  }
  return mask;
}

}  // namespace zenk
