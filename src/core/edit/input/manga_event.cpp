/*
 * Turns pointer, key and pen input into strokes, shapes, selections, view changes and status
 * texts. Pointer entries go straight to the mouse handler, and its button, cursor and press
 * positions are what the queries and guide methods here read back. Key entries record the key
 * first, then derive one key mode from it, which in turn drives temporary hand or rotate, repaints
 * and the status text. Stroke samples arrive either as pen packets or as mouse points, and both
 * paths feed the same brush handler. Polygon-like tools gather points that stay pending until they
 * are committed or dropped. Methods that return a number give a mask of Refresh bits for the
 * caller to act on, and the pointers set by Attach may be null, so methods test them before use.
 */
#include "core/edit/input/manga_event.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base/clock.h"
#include "core/brush/manga_brush.h"
#include "core/edit/brush_shape.h"
#include "core/edit/input/manga_event_brush.h"
#include "core/edit/input/manga_event_display.h"
#include "core/edit/input/manga_event_mouse.h"
#include "core/edit/input/pen_tablet.h"
#include "core/edit/input/readouts.h"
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
#include "core/lang/message_text.h"
#include "core/raster/geom/shape.h"
#include "core/raster/screen/noise.h"
#include "core/view/manga_view.h"
#include "core/view/view_window.h"

namespace zenk {
namespace {

// Shared by the zoom methods that return a mask, so that scroll bars, navigator and brush control
// are refreshed alike whichever way the zoom was changed.
constexpr std::uint32_t kZoomMask = Refresh::ScrollBars | Refresh::NavigatorImage | Refresh::BrushControl;
constexpr std::uint32_t kLayerPickMask =
    Refresh::LayerProperties | Refresh::DocumentLayout | Refresh::ObjectList;
// A Muhenkan press and release closer than this is a tap: it resets the view rotation.
constexpr std::uint32_t kTapMs = 200;

}  // namespace

// The handlers are given this object while it is still being built. Reset runs in the body because
// it calls into the brush and mouse handlers, which must exist by then. View and control are still
// null at that point, and Reset tests for both.
CMangaEvent::CMangaEvent(TClock clock)
    : CEditContext(nullptr, nullptr, nullptr),
      brushEvent_(std::make_unique<CMangaEventBrush>(this)),
      display_(std::make_unique<CMangaEventDisplay>(this)),
      mouseEvent_(std::make_unique<CMangaEventMouse>(this)) {
  SetKeys(&sequenceKeys_);
  // The argument is moved from here, so later lines must take the clock from the member. The key
  // record shares it, which keeps tap lengths on the same time base as stroke points.
  clock_ = std::move(clock);
  keys_.SetClock(clock_);
  Reset(true);
  InitNoiseImage();
}

// Defined here, where the handler headers are included, because unique_ptr needs the complete
// types to delete the three handlers.
CMangaEvent::~CMangaEvent() = default;

// Connects the event object to a document's view and tools. View and control may be null. Nothing
// is reset here, so pending points, keys and drag state carry over from before the call.
void CMangaEvent::Attach(CMangaView* view, TMangaToolState* toolState, CMangaUndo* undo,
                         CMangaControl* control, IPenTablet* tablet) {
  SetView(view);
  toolState_ = toolState;
  // The view draws the tool's aids (snap guides for painting, material handles for the object tool).
  if (view != nullptr) view->SetToolState(toolState);
  SetUndo(undo);
  SetControl(control);
  // The stroke's point filter keeps the same time as the points it filters.
  if (clock_ && control != nullptr) control->GetStroke().SetClock(clock_);
  tablet_ = tablet;
}

bool CMangaEvent::IsDragging() const {
  return mouseEvent_->IsDragging();
}

// Prepares the brush handler's own brush for drawing a shape, starting from a default point.
// Returns null when the setup is refused. The pointer refers to an object the handler keeps, so
// the caller must not delete it.
CMangaBrush* CMangaEvent::SetupShapeBrush(const CBrushInfo& /*info*/) {
  TStrokePoint first;
  if (!brushEvent_->SetupBrush(first)) return nullptr;
  CMangaBrush& brush = brushEvent_->GetBrush();
  // A script reads the base point last placed with Ctrl+click, as its free-hand strokes do.
  const CMangaEngine* engine = GetEngine();
  if (engine != nullptr && engine->GetAlign() != nullptr)
    brush.SetBasePoint(engine->GetAlign()->baseX, engine->GetAlign()->baseY);
  return &brush;
}

// The eraser is tested first, then the stamp, and what remains uses the brush setting. That is
// also the answer when no tool state is attached, while a missing control means no dither.
bool CMangaEvent::UsesShapeDither() const {
  const CMangaControl* control = GetControl();
  if (control == nullptr) return false;
  if (toolState_ != nullptr && toolState_->IsEraser()) return control->eraseDither;
  if (toolState_ != nullptr && toolState_->IsStamp()) return control->stampType == 2;
  return control->brushDither;
}

std::uint32_t CMangaEvent::Now() const {
  return clock_ ? clock_() : GetTimeMs();
}

CMangaSystem* CMangaEvent::GetSystem() const {
  CMangaEngine* engine = GetEngine();
  return engine != nullptr ? engine->GetSystem() : nullptr;
}

CMangaLayer* CMangaEvent::GetActiveLayer() const {
  CMangaEngine* engine = GetEngine();
  return engine != nullptr ? engine->GetActiveLayer() : nullptr;
}

// Ends whatever is in progress and returns what has to be refreshed for it. The order matters: the
// stroke is aborted while its points still exist, and only then are the drag, the stroke and the
// pending shape points cleared. With clearKeys false the held keys and the key mode survive, so a
// modifier that is still down keeps its effect.
std::uint32_t CMangaEvent::Reset(bool clearKeys) {
  // A stroke cut short is committed where it was painted before anything is forgotten.
  std::uint32_t mask = brushEvent_->AbortStroke();
  // A division preview cut short leaves its guides on the canvas until the document repaints.
  if (GetView() != nullptr && GetView()->IsDivisionPreview()) mask |= Refresh::DocumentRepaint;
  mouseEvent_->ResetDrag();
  brushEvent_->ClearStroking();
  if (GetControl() != nullptr) GetControl()->GetStroke().Clear();
  pendingPoints_.clear();
  auxPoints_.clear();
  if (clearKeys) {
    keyMode_ = KeyMode::None;
    keys_.Clear();
  }
  return mask;
}

// Goes through UpdateKeyMode rather than setting the mode directly, because leaving Hand or Rotate
// there also switches off the temporary tool in the mouse handler.
void CMangaEvent::ResetKeys() {
  keys_.Clear();
  UpdateKeyMode(nullptr);
}

void CMangaEvent::PaintView(IViewWindow* window) {
  if (GetView() != nullptr) GetView()->Paint(window);
}

// ---------------------------------------------------------------------------------------------------------
// Pointer entries

std::uint32_t CMangaEvent::MouseDown(IViewWindow* window, std::int32_t button, double x, double y,
                                     double pressure) {
  return mouseEvent_->OnMouseDown(window, button, x, y, pressure);
}

std::uint32_t CMangaEvent::MouseMove(IViewWindow* window, std::int32_t button, double x, double y,
                                     double pressure) {
  return mouseEvent_->OnMouseMove(window, button, x, y, pressure);
}

std::uint32_t CMangaEvent::MouseUp(IViewWindow* window, std::int32_t button, double x, double y,
                                   double pressure) {
  return mouseEvent_->OnMouseUp(window, button, x, y, pressure);
}

std::uint32_t CMangaEvent::DoubleClick(IViewWindow* window) {
  // Set before the handler is called, so the flag is already true while the double click is being
  // handled.
  doubleClicked_ = true;
  return mouseEvent_->OnDoubleClick(window);
}

// A narrower form of Reset: the stroke and the drag end, but pending shape points, held keys and
// the key mode are kept.
std::uint32_t CMangaEvent::EndPressInDialog() {
  const std::uint32_t mask = brushEvent_->AbortStroke();
  mouseEvent_->ResetDrag();
  return mask;
}

// ---------------------------------------------------------------------------------------------------------
// Keys

namespace {

// True while a guide of the given mode is still being placed, which a nonzero incomplete marks. A
// null guide counts as not placing, so callers may use the pointer after a true result.
bool IsPlacing(const CMangaAlign* align, SnapMode mode) {
  return align != nullptr && align->incomplete != 0 && align->GetMode() == static_cast<std::int32_t>(mode);
}

}  // namespace

// Shows a cross at the pointer while Ctrl alone is held with a script brush that uses a base
// point. basePointShown_ remembers that the cross is on screen, so a different key state takes it
// away with one repaint and later calls do nothing.
void CMangaEvent::MarkBasePoint(IViewWindow* window) {
  const CBrushInfo* brush = GetControl() != nullptr ? GetControl()->GetBrushInfo() : nullptr;
  const bool scriptBase = brush != nullptr && brush->GetType() == 11 && brush->useBase;
  if (!scriptBase || toolState_ == nullptr || !toolState_->IsBrush() || GetView() == nullptr) return;
  if (HasFloatingContent()) return;
  if (keyState_.IsOnlyCtrl()) {
    GetView()->SetScriptBrushFlag(true);
    DrawCrossLines(window);
    basePointShown_ = true;
  } else if (basePointShown_) {
    GetView()->SetScriptBrushFlag(true);
    PaintView(window);
    basePointShown_ = false;
  }
}

// The modifier record in the engine is updated even when the key record turns the key down and the
// method returns early. Everything after that relies on the key being recorded already, since the
// key mode and the texts are worked out from the held keys.
std::uint32_t CMangaEvent::KeyDown(IViewWindow* window, VirtualKey key) {
  CMangaEngine* engine = GetEngine();
  if (engine != nullptr) engine->RecordModifierKeys();
  if (!keys_.RecordKeyDown(key)) return 0;
  UpdateKeyMode(window);
  MarkBasePoint(window);
  UpdateStatusTexts();
  // Must follow UpdateStatusTexts: in layer pick mode it replaces the position text just written
  // with the list of layers.
  ShowLayersUnderPointer();
  std::uint32_t mask = 0;
  CMangaAlign* align = engine != nullptr ? engine->GetAlign() : nullptr;
  // Escape drops the points of an unfinished shape and gives up a guide being placed. A brush
  // stroke in progress is not ended here. The repaint takes the dropped preview off the screen.
  if (CMangaKeyState::IsEscHeld() || key == VirtualKey::Escape) {
    pendingPoints_.clear();
    auxPoints_.clear();
    if (align != nullptr && align->incomplete != 0) {
      // Placing is given up: the guide comes back as it was when placing began.
      align->CancelPlacing();
      mask |= Refresh::SnapGuides;
    }
    PaintView(window);
  }
  // The first press of Space makes one full interactive paint before panning. spacePrepared_ stops
  // further key presses from repeating it, until RepaintAfterPan clears the flag when Space is let
  // go.
  if (key == VirtualKey::Space && !spacePrepared_ && GetView() != nullptr) {
    CWaitCursor wait = BeginWaitCursor();
    TViewPaintOptions options;
    options.interactive = true;
    options.fullRedraw = true;
    GetView()->PaintWithOptions(window, options);
    spacePrepared_ = true;
  }
  if (brushEvent_->IsStroking()) keyDuringStroke_ = true;
  const bool dragging = mouseEvent_->IsDragging();
  if (toolState_ != nullptr) {
    const CMangaLayer* layer = GetActiveLayer();
    // Redraws the straight line at once when Shift goes down, without waiting for the pointer to
    // move. Vector layers get no such preview.
    if (toolState_->IsPaintTool() && keyMode_ == KeyMode::StraightLine && layer != nullptr &&
        !layer->IsVector()) {
      display_->DrawLineToPointer(window);
    }
    if (toolState_->IsGradientRulerOrDivide() && dragging) display_->DrawDragLine(window);
    if (IsPlacing(align, SnapMode::Radial)) PaintView(window);
    const bool floating = GetView() != nullptr && HasFloatingContent();
    // What is shown for a move, for floating content or for an anchor drag is repainted on the key
    // itself, since the pointer may be standing still.
    if ((dragging && toolState_->IsMoveMode0()) || floating || anchorInfo_.IsMovingWhole()) PaintView(window);
  }
  return mask;
}

// Undoes what a held key had set up. Several steps here depend on the state from before the
// release, so the key mode is recomputed only near the end.
std::uint32_t CMangaEvent::KeyUp(IViewWindow* window, VirtualKey key) {
  CMangaEngine* engine = GetEngine();
  if (engine != nullptr) engine->RecordModifierKeys();
  const CBrushInfo* brush = GetControl() != nullptr ? GetControl()->GetBrushInfo() : nullptr;
  const bool scriptBase = brush != nullptr && brush->GetType() == 11 && brush->useBase;
  if (GetView() != nullptr) {
    GetView()->SetScriptBrushFlag(scriptBase);
    if (scriptBase && basePointShown_) PaintView(window);
  }
  // Cleared ahead of the early return below, so the cross is forgotten even if the key record does
  // not accept this release.
  basePointShown_ = false;
  if (!keys_.RecordKeyUp(key)) return 0;
  noticeText_.clear();
  // Letting go of Ctrl ends a chain of joined edge strokes, so the two 8-bit work planes kept
  // between them are freed. During a stroke they are left alone, and ReleaseWorkPlanes makes its
  // own test of Ctrl.
  if (toolState_ != nullptr && toolState_->GetEdgeContinue() && !brushEvent_->IsStroking() &&
      !keys_.IsKeyDown(VirtualKey::Ctrl) && engine != nullptr) {
    engine->GetWorkTile8A().FreeTiles();
    engine->GetWorkTile8B().FreeTiles();
    toolState_->SetEdgeContinue(false);
  }
  std::uint32_t mask = 0;
  std::uint32_t elapsed = 0;
  // A release after 199 ms still counts as a tap and resets the rotation to 0, while 200 ms does
  // not. The scroll ranges and positions are then brought up to date, in the same order as in
  // RotateViewStep.
  if (keys_.IsTap(VirtualKey::NonConvert, elapsed) && elapsed < kTapMs && GetView() != nullptr) {
    GetView()->GetViewEvent()->SetRotation(window, 0.0, true);
    GetView()->UpdateScrollRanges();
    GetView()->UpdateScrollPositions();
    mask |= Refresh::NavigatorImage;
  }
  if (spacePrepared_ && !keys_.IsKeyDown(VirtualKey::Space)) RepaintAfterPan(window);
  // keyMode_ still holds the mode from before this release, because UpdateKeyMode runs further
  // down. Moving that call above this line would hide the end of a rotation and leave out its
  // final repaint.
  if (keyMode_ == KeyMode::Rotate) RepaintAfterPan(window);
  CMangaAlign* align = engine != nullptr ? engine->GetAlign() : nullptr;
  if (IsPlacing(align, SnapMode::Radial)) PaintView(window);
  if (IsPlacing(align, SnapMode::Curve) && align->ellipseDrag != 0 && !keys_.IsKeyDown(VirtualKey::Ctrl)) {
    // A curve begun with Ctrl held is dropped when Ctrl is let go before the button.
    align->curvePoints.clear();
    align->ellipseDrag = 0;
    PaintView(window);
  }
  const bool dragging = mouseEvent_->IsDragging();
  const bool floating = GetView() != nullptr && HasFloatingContent();
  if (toolState_ != nullptr &&
      ((dragging && toolState_->IsMoveMode0()) || floating || anchorInfo_.IsMovingWhole())) {
    PaintView(window);
  }
  UpdateKeyMode(window);
  UpdateStatusTexts();
  ShowLayersUnderPointer();
  // A release that the window never saw must not leave a key down.
  if (NoCommandKeyDown()) ResetKeys();
  if (GetView() != nullptr) GetView()->PresentOnly(window);
  // Drawn last, after PresentOnly has put the view's picture in the window. The dragging value was
  // read before the keys were updated.
  if (toolState_ != nullptr && toolState_->IsGradientRulerOrDivide() && dragging)
    display_->DrawDragLine(window);
  return mask;
}

// Derives one mode from the held keys and acts only on a change. In the chain the first match
// wins, with the three-key zoom tested before the shorter combinations. The Alt and Shift tests
// after it can replace that result, and no match gives None.
void CMangaEvent::UpdateKeyMode(IViewWindow* window) {
  KeyMode mode = KeyMode::None;
  if (keyState_.IsSpaceCtrlAlt()) {
    mode = KeyMode::ZoomOut;
  } else if (keyState_.IsSpaceCtrl()) {
    mode = KeyMode::ZoomIn;
  } else if (keyState_.IsOnlyA()) {
    mode = KeyMode::LayerPick;
  } else if (keyState_.IsAltCtrl()) {
    mode = KeyMode::BrushSize;
  } else if (keyState_.IsRotateKeys()) {
    mode = KeyMode::Rotate;
  } else if (keyState_.IsOnlySpace()) {
    mode = KeyMode::Hand;
  }
  if (keyState_.IsOnlyAlt()) {
    mode = toolState_ != nullptr && toolState_->IsStamp() ? KeyMode::StampSource : KeyMode::Eyedropper;
  }
  // Shift means a straight line only while the pointer is inside the view. Without a view it is
  // taken to be inside.
  if (keyState_.IsOnlyShift() && (GetView() == nullptr || GetView()->IsPointerInside()))
    mode = KeyMode::StraightLine;

  // Done before the test for an unchanged mode, so the anchor moves to the present pointer
  // position on each key event while a zoom mode is held.
  if (mode == KeyMode::ZoomIn || mode == KeyMode::ZoomOut) {
    mouseEvent_->SetZoomAnchor(static_cast<std::int32_t>(mouseEvent_->GetClientX()),
                               static_cast<std::int32_t>(mouseEvent_->GetClientY()));
  }
  if (mode == keyMode_) return;
  // The old mode is left before the new one is entered. Going from Hand to Rotate therefore turns
  // the temporary hand off first and the temporary rotate on second. A drag cut short by the
  // change gets a normal paint.
  const bool dragging = mouseEvent_->IsDragging();
  if (keyMode_ == KeyMode::Hand) {
    if (dragging && GetView() != nullptr) {
      CWaitCursor wait = BeginWaitCursor();
      GetView()->Paint(window);
    }
    mouseEvent_->SetTempHand(false);
  } else if (keyMode_ == KeyMode::Rotate) {
    if (dragging && GetView() != nullptr) {
      CWaitCursor wait = BeginWaitCursor();
      GetView()->Paint(window);
    }
    mouseEvent_->SetTempRotate(false);
  }
  if (mode == KeyMode::Hand) mouseEvent_->SetTempHand(true);
  if (mode == KeyMode::Rotate) mouseEvent_->SetTempRotate(true);
  keyMode_ = mode;
}

// Returns 2 for Ctrl alone, 1 for Shift alone and 0 otherwise, which includes both held together.
// CommitPendingShape casts the number to SelectMode, so the values must stay in step with that
// enum.
std::int32_t CMangaEvent::GetShiftCtrlState() const {
  if (keyState_.IsOnlyCtrl()) return 2;
  if (keyState_.IsOnlyShift()) return 1;
  return 0;
}

// ---------------------------------------------------------------------------------------------------------
// Pen and stroke points

bool CMangaEvent::UsesMouseCoordinates() const {
  if (GetControl() == nullptr) return true;
  if (GetControl()->mouseCoordinates) return true;
  const CBrushInfo* brush = GetControl()->GetBrushInfo();
  if (brush == nullptr) return true;
  // A brush wider than 100 at full pressure takes mouse positions: 100.0 still uses the pen, 100.5
  // does not. A blur brush uses the mouse at any width. The answer steers both input paths, since
  // HandlePenPacket drops its packet when it is true and AddStrokePoint accepts its point.
  return brush->GetWidthAt(1.0) > 100.0 || brush->IsBlur();
}

bool CMangaEvent::IsPenActive() const {
  return tablet_ != nullptr && tablet_->IsOpen() && tablet_->IsInProximity();
}

// IsPenActive comes before the two direct calls on the tablet because it also rules out a null
// pointer.
bool CMangaEvent::UsesPenHQPositions() const {
  return GetControl() != nullptr && GetControl()->tabletInput && IsPenActive() && tablet_->GetMode() == 0 &&
         tablet_->IsHighQuality();
}

// Once a tablet is open the message is reported as handled, even if HandlePenPacket then ignores
// the packet. Without one, handled is left as the caller set it.
std::uint32_t CMangaEvent::FilterPenMessage(IViewWindow* window, double x, double y, bool& handled) {
  if (tablet_ == nullptr || !tablet_->IsOpen()) return 0;
  handled = true;
  bool ended = false;
  return HandlePenPacket(window, x, y, ended);
}

// Turns one tablet packet into a stroke point, or into the end of the stroke. The mask is nonzero
// only if finishing the stroke returns one. A caller that needs to know whether the stroke ended
// must look at ended.
std::uint32_t CMangaEvent::HandlePenPacket(IViewWindow* window, double x, double y, bool& ended) {
  ended = false;
  if (UsesMouseCoordinates() || GetControl() == nullptr || tablet_ == nullptr || GetView() == nullptr)
    return 0;
  if (toolState_ != nullptr && toolState_->IsPaintTool() && !GetControl()->IsInputModeDefault()) return 0;
  if (HasFloatingContent()) return 0;
  const double p = tablet_->GetPressure();
  const std::int32_t n = GetStrokePointCount(GetControl()->GetStroke());
  // The first point gets pressure 0, so the stroke starts from nothing. With a tablet pressure of
  // 0.6 the first point has 0 and the next 0.6. With brush pressure switched off both have 1.0.
  double q = n == 0 ? 0.0 : p;
  if (!GetControl()->brushPressure) q = 1.0;
  if (!UsesPenHQPositions()) {
    CVector2<double>& last = mouseEvent_->PenLast();
    CVector2<double>& previous = mouseEvent_->PenPrevious();
    // Small steps are smoothed by averaging with the two positions before, which needs at least
    // two points in the stroke. With previous x 8, last x 10 and a new x of 12, the step of 2 is
    // within 3 and the result is 10. Faster movement, or a zoom of 2 and above, keeps the raw
    // position.
    if (n >= 2 && std::hypot(x - last.x, y - last.y) <= 3.0 && GetView()->GetInfo()->GetZoom() < 2.0) {
      const double mx = (x + last.x + previous.x) / 3.0;
      const double my = (y + last.y + previous.y) / 3.0;
      x = mx;
      y = my;
    }
    // The smoothed position is what gets remembered, so each average builds on earlier ones.
    // previous has to take the old value before last is overwritten.
    previous = last;
    last = CVector2<double>(x, y);
  }
  TStrokePoint point;
  GetView()->ScreenToCanvas(x, y, point.x, point.y);
  point.pressure = q;
  point.azimuth = tablet_->GetAzimuth();
  point.altitude = tablet_->GetAltitude();
  point.twist = tablet_->GetTwist();
  point.time = Now();
  // Tests the raw pressure p and not q, because q is 1.0 whenever brush pressure is off and
  // lifting the pen would go unnoticed. Zero pressure with no points yet is a hovering pen:
  // neither branch runs and nothing is added.
  if (p <= 0.0 && n > 0) {
    ended = true;
    point.x = x;
    point.y = y;
    return FinishStroke(window, point);
  }
  if (p > 0.0) {
    // Keeps the real pressure even for the first point, whose own pressure was set to 0.
    penPressure_ = GetControl()->brushPressure ? p : 1.0;
    brushEvent_->AddPoint(window, point, false);
  }
  return 0;
}

// The mouse side of stroke input, for the left and right buttons only. It adds the point to the
// brush handler and returns 0 in all cases, so refreshing is not driven from here.
std::uint32_t CMangaEvent::AddStrokePoint(IViewWindow* window, std::int32_t button, double x, double y,
                                          double pressure, bool force) {
  if (button != kButtonLeft && button != kButtonRight) return 0;
  // The counterpart of the test in HandlePenPacket. While the pen is active and supplies its own
  // positions, mouse points are refused, or the same movement would enter the stroke twice. force
  // overrides this.
  if (!(UsesMouseCoordinates() || !IsPenActive() || force)) return 0;
  if (GetView() == nullptr) return 0;
  // The caller's pressure holds unless an open tablet has its pen near. Then the tablet's pressure
  // replaces it, or 1.0 if brush pressure is off. A plain mouse pressure is not affected by that
  // setting.
  double q = pressure;
  double a = 0.0;
  if (tablet_ != nullptr && tablet_->IsOpen() && tablet_->IsInProximity()) {
    q = tablet_->GetPressure();
    a = tablet_->GetAltitude();
    if (GetControl() != nullptr && !GetControl()->brushPressure) q = 1.0;
  }
  // The right button is carried in the point as altitude -1.0, so this has to come after the
  // tablet altitude has been read.
  if (button == kButtonRight) a = -1.0;
  TStrokePoint point;
  GetView()->ScreenToCanvas(x, y, point.x, point.y);
  point.pressure = q;
  point.altitude = a;
  point.azimuth = tablet_ != nullptr ? tablet_->GetAzimuth() : 0.0;
  point.twist = tablet_ != nullptr ? tablet_->GetTwist() : 0.0;
  point.time = Now();
  brushEvent_->AddPoint(window, point, false);
  return 0;
}

std::uint32_t CMangaEvent::FinishStroke(IViewWindow* window, const TStrokePoint& point) {
  return brushEvent_->EndStroke(window, point);
}

// ---------------------------------------------------------------------------------------------------------
// Queries

bool CMangaEvent::HasFloatingContent() const {
  return GetView() != nullptr && GetView()->GetFloating()->IsActive();
}

// Refuses the tool while content is floating or the middle button is in use. The right button is
// refused only in a drag with the right-button colour picker enabled.
bool CMangaEvent::CanOperateTool() const {
  if (GetView() != nullptr && HasFloatingContent()) return false;
  const std::int32_t button = mouseEvent_->GetButton();
  if (button == kButtonMiddle) return false;
  const CMangaSystem* system = GetSystem();
  if (button == kButtonRight && mouseEvent_->IsDragging() && system != nullptr && system->GetRightSpoit()) {
    return false;
  }
  return true;
}

bool CMangaEvent::CanEditActiveLayer() const {
  if (!CanOperateTool()) return false;
  const CMangaSystem* system = GetSystem();
  // Select pen mode is accepted before the layer is looked at, so a hidden, locked or even absent
  // active layer does not block it.
  if ((system != nullptr && system->IsSelectPenMode()) ||
      (toolState_ != nullptr && toolState_->IsSelectPen())) {
    return true;
  }
  const CMangaLayer* layer = GetActiveLayer();
  return layer != nullptr && layer->IsVisible() && !layer->IsLocked();
}

bool CMangaEvent::CanFillHere() const {
  const CMangaLayer* layer = GetActiveLayer();
  if (layer == nullptr) return false;
  // Only three fills are refused, rectangle, ellipse and frame rectangle, and only on a vector
  // layer in a rotated or mirrored view. The same tools work on other layers, and other fills work
  // in such a view.
  if (layer->IsVector() && GetView() != nullptr && GetView()->GetInfo()->IsRotatedOrMirrored() &&
      toolState_ != nullptr &&
      (toolState_->IsFillRect() || toolState_->IsFillEllipse() || toolState_->IsFillFrameRect())) {
    return false;
  }
  return true;
}

namespace {

// Text objects and text layers are reached only with the text tool, no key down and nothing floating.
bool TextSearchAllowed(const CMangaEvent& event) {
  const TMangaToolState* tool = event.GetToolState();
  const CMangaView* view = event.GetView();
  if (tool == nullptr || view == nullptr || !tool->IsTextTool()) return false;
  const CKeySequence& keys = event.GetKeySequence();
  if (keys.IsKeyDown(VirtualKey::Space) || keys.IsKeyDown(VirtualKey::NonConvert)) return false;
  return !event.HasFloatingContent();
}

}  // namespace

// Searches layers and their objects from the highest index down, so the later entry wins where
// texts overlap. index is the object's place in its layer and stays untouched on failure. The
// layer is made known only through activate, which makes it the active one, so despite being const
// this method can change the engine.
bool CMangaEvent::FindTextObjectAt(std::int32_t& index, bool activate) const {
  if (!TextSearchAllowed(*this)) return false;
  CMangaEngine* engine = GetEngine();
  if (engine == nullptr) return false;
  const auto px = static_cast<std::int32_t>(mouseEvent_->GetCursorX());
  const auto py = static_cast<std::int32_t>(mouseEvent_->GetCursorY());
  for (std::int32_t i = engine->GetLayers().GetCount() - 1; i >= 0; --i) {
    CMangaLayer* layer = engine->GetLayerAt(i);
    if (layer == nullptr || !layer->IsVector() || !layer->IsVisible() || layer->IsLocked()) continue;
    CMangaVectors& objects = layer->GetVectors();
    for (std::int32_t k = objects.GetCount() - 1; k >= 0; --k) {
      const CMangaVector* object = objects.GetItem(k);
      if (object == nullptr || object->GetKind() != VectorKind::Text || !object->GetProp().visible) continue;
      const NRECT bounds = object->GetPixelBounds();
      if (!bounds.Contains(px, py)) continue;
      if (activate) engine->SetActiveLayer(i);
      index = k;
      return true;
    }
  }
  return false;
}

bool CMangaEvent::FindTextLayerAt(std::int32_t& index) const {
  if (!TextSearchAllowed(*this)) return false;
  CMangaEngine* engine = GetEngine();
  if (engine == nullptr) return false;
  const auto px = static_cast<std::int32_t>(mouseEvent_->GetCursorX());
  const auto py = static_cast<std::int32_t>(mouseEvent_->GetCursorY());
  auto hit = [&](std::int32_t i) {
    const CMangaLayer* layer = engine->GetLayerAt(i);
    if (layer == nullptr || !layer->IsText() || !layer->IsVisible() || layer->IsLocked()) return false;
    return NRECT(layer->GetOffsetX(), layer->GetOffsetY(), layer->GetWidth(), layer->GetHeight())
        .Contains(px, py);
  };
  // The active layer is tried first, so it wins over other text layers at the same spot. The rest
  // are searched from index 0 upwards, the opposite direction to FindTextObjectAt.
  if (hit(engine->GetActiveIndex())) {
    index = engine->GetActiveIndex();
    return true;
  }
  for (std::int32_t i = 0; i < engine->GetLayers().GetCount(); ++i) {
    if (hit(i)) {
      index = i;
      return true;
    }
  }
  return false;
}

// True when the place is free for a new text. On a vector layer the text objects of that layer are
// tested against x and y, while the text layer search below uses the stored cursor position, so
// the two agree when the caller passes the cursor position.
bool CMangaEvent::CanStartTextEdit(double x, double y) const {
  if (toolState_ == nullptr || !toolState_->IsTextTool() || !keys_.IsEmpty()) return false;
  if (GetView() == nullptr || HasFloatingContent()) return false;
  const CMangaLayer* layer = GetActiveLayer();
  if (layer == nullptr || !layer->IsVisible() || layer->IsLocked()) return false;
  if (layer->IsVector()) {
    const CMangaVectors& objects = layer->GetVectors();
    for (std::int32_t k = 0; k < objects.GetCount(); ++k) {
      const CMangaVector* object = objects.GetItem(k);
      if (object != nullptr && object->GetKind() == VectorKind::Text && object->GetProp().visible &&
          object->GetPixelBounds().Contains(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y))) {
        return false;
      }
    }
  }
  std::int32_t index = -1;
  // FindTextLayerAt also returns false when a search is not allowed, which would read here as a
  // free place. The tests for tool, view and floating content above keep that from happening.
  return !FindTextLayerAt(index);
}

// Activates the first layer found at the point, then the overlay item and the vector object there,
// if it has them. Coordinates are cut toward zero, so -0.4 counts as pixel 0.
std::uint32_t CMangaEvent::SelectLayerAt(double x, double y) {
  CMangaEngine* engine = GetEngine();
  if (engine == nullptr) return 0;
  const auto px = static_cast<std::int32_t>(x);
  const auto py = static_cast<std::int32_t>(y);
  std::vector<std::int32_t> found;
  engine->PickLayersAt(px, py, true, found);
  // The second pass runs only if the first finds nothing. ShowLayersUnderPointer searches in the
  // same two steps, and they must stay alike for its list to match what gets selected here.
  if (found.empty()) engine->PickLayersAt(px, py, false, found);
  if (found.empty()) return 0;
  CWaitCursor wait = BeginWaitCursor();
  engine->SetActiveLayer(found.front());
  CMangaLayer* layer = engine->GetActiveLayer();
  if (layer != nullptr && layer->GetOverlay().HasItems()) {
    std::int32_t item = -1;
    layer->GetOverlay().PickImagePixel(std::trunc(x), std::trunc(y), item);
    if (item >= 0) layer->GetOverlay().SelectItem(item);
  }
  if (layer != nullptr && layer->IsVector()) {
    const std::int32_t object = layer->TopVectorAt(px, py);
    if (object >= 0) layer->GetVectors().SetActive(object);
  }
  return kLayerPickMask;
}

// Uses the place where the button went down, so moving the pointer during the press does not
// change which layer is picked.
std::uint32_t CMangaEvent::SelectLayerAtDownPoint() {
  return SelectLayerAt(mouseEvent_->GetDownX(), mouseEvent_->GetDownY());
}

std::int32_t CMangaEvent::OverlayItemAtPointer() const {
  const CMangaLayer* layer = GetActiveLayer();
  if (layer == nullptr || !layer->GetOverlay().HasItems()) return -1;
  std::int32_t index = -1;
  if (!layer->GetOverlay().HitTest(std::trunc(mouseEvent_->GetCursorX()),
                                   std::trunc(mouseEvent_->GetCursorY()), index)) {
    return -1;
  }
  return index;
}

std::int32_t CMangaEvent::SelectionValueAtPointer() const {
  CMangaEngine* engine = GetEngine();
  const CMangaSelect* select = engine != nullptr ? engine->GetActiveSelect() : nullptr;
  // Without a selection the result is 255, the highest 8-bit value, so the whole canvas counts as
  // selected. IsPointerInSelection answers false in the same case, so the two are not
  // interchangeable.
  if (select == nullptr || !select->GetMask().HasAnyTile()) return 255;
  return select->GetMask().GetPixel(static_cast<std::int32_t>(mouseEvent_->GetCursorX()),
                                    static_cast<std::int32_t>(mouseEvent_->GetCursorY()));
}

bool CMangaEvent::IsPointerInSelection() const {
  CMangaEngine* engine = GetEngine();
  const CMangaSelect* select = engine != nullptr ? engine->GetActiveSelect() : nullptr;
  if (select == nullptr || !select->GetMask().HasAnyTile()) return false;
  return select->GetMask().GetPixel(static_cast<std::int32_t>(mouseEvent_->GetCursorX()),
                                    static_cast<std::int32_t>(mouseEvent_->GetCursorY())) != 0;
}

bool CMangaEvent::IsPointerInCanvas() const {
  const CMangaEngine* engine = GetEngine();
  if (engine == nullptr) return false;
  const double x = mouseEvent_->GetCursorX();
  const double y = mouseEvent_->GetCursorY();
  // Compared as fractions, with the far edges excluded: at a width of 1000, 999.9 is inside and
  // 1000 is not, and -0.4 is outside although it would truncate to 0.
  return x >= 0 && x < engine->GetWidth() && y >= 0 && y < engine->GetHeight();
}

double CMangaEvent::GetDragDeltaX() const {
  return mouseEvent_->IsDragging() ? mouseEvent_->GetCursorX() - mouseEvent_->GetDownX() : 0.0;
}

double CMangaEvent::GetDragDeltaY() const {
  return mouseEvent_->IsDragging() ? mouseEvent_->GetCursorY() - mouseEvent_->GetDownY() : 0.0;
}

std::uint32_t CMangaEvent::PickColorAtPointer() {
  CMangaEngine* engine = GetEngine();
  if (engine == nullptr || GetControl() == nullptr || GetView() == nullptr) return 0;
  if (HasFloatingContent()) return 0;
  const std::uint32_t color =
      engine->PickMergedColor(static_cast<std::int32_t>(mouseEvent_->GetCursorX()),
                              static_cast<std::int32_t>(mouseEvent_->GetCursorY()),
                              GetControl()->spoitIgnoreColor, GetControl()->spoitIgnoreDraft);
  GetControl()->SetForeColor(color);
  return Refresh::ColorBar;
}

// Applies the gathered points with whichever tool is active now. They are dropped even if no tool
// takes them, and the mask is returned then too. With nothing pending there is no repaint and the
// result is 0.
std::uint32_t CMangaEvent::CommitPendingShape(IViewWindow* window) {
  if (pendingPoints_.empty()) return 0;
  CMangaControl* control = GetControl();
  if (toolState_ != nullptr && control != nullptr) {
    CWaitCursor wait = BeginWaitCursor();
    const std::uint32_t colour = control->transparentColor ? 0u : control->GetForeColor();
    CShape shape;
    for (const CVector2<double>& p : pendingPoints_) shape.GetPoints().emplace_back(p.x, p.y);
    if (toolState_->IsFillPolygon()) EditFillPolygon(this, &shape, colour, control->fillOpacity);
    // During a drag the selection is not made, yet the points are still cleared below. Shift or
    // Ctrl is read at this moment, not when the points were placed.
    if ((toolState_->IsSelectPolygon() || toolState_->IsLasso()) && !mouseEvent_->GetDragState()) {
      EditSelectPolygon(this, &shape, static_cast<SelectMode>(GetShiftCtrlState()));
    }
    if (toolState_->IsFillLine()) EditFillLine(this, &shape, colour, control->fillOpacity);
    if (toolState_->IsFillFrame()) EditFillFrame(this, &shape, colour, control->fillOpacity);
    if (toolState_->IsPaintTool()) {
      if (control->IsPolylineMode()) EditBrushShape(this, &shape, false, false);
      if (control->IsPolygonMode()) {
        // Closing the shape first makes the brush draw the side from the last point back to the
        // first, which is what sets this mode apart from the polyline one.
        shape.Close();
        EditBrushShape(this, &shape, false, false);
      }
      if (control->IsCurveMode()) EditBrushShape(this, &shape, false, true);
    }
  }
  // Without this the next call would apply the same shape again.
  pendingPoints_.clear();
  auxPoints_.clear();
  PaintView(window);
  return Refresh::LayerList | Refresh::ObjectList | Refresh::NavigatorImage;
}

// Replaces the curve guide with an ellipse fitted to the box from the press point to the cursor.
// From (100, 100) to (140, 120) the centre is (120, 110) and the radii are 20 and 10. The old
// points go first, so a drag refused as too small leaves the guide empty.
bool CMangaEvent::BuildEllipseGuide(bool checkSize) {
  CMangaEngine* engine = GetEngine();
  CMangaAlign* align = engine != nullptr ? engine->GetAlign() : nullptr;
  if (align == nullptr) return false;
  align->curvePoints.clear();
  const double cx = (mouseEvent_->GetDownX() + mouseEvent_->GetCursorX()) / 2.0;
  const double cy = (mouseEvent_->GetDownY() + mouseEvent_->GetCursorY()) / 2.0;
  const double rx = mouseEvent_->GetCursorX() - cx;
  const double ry = mouseEvent_->GetCursorY() - cy;
  // The product of the radii is tested, so 3 by 3 gives 9 and is refused while 4 by 3 passes. A
  // long but flat drag is refused as well, since one radius is 0.
  if (checkSize && std::fabs(rx) * std::fabs(ry) <= 9.0) return false;
  // Gives 33 points for 32 steps, so the last falls back on the first and closes the curve. With
  // the example above, i = 0 gives (120, 120) and i = 8 gives (140, 110).
  for (int i = 0; i <= 32; ++i) {
    const double t = 2.0 * std::numbers::pi * i / 32.0;
    align->curvePoints.emplace_back(cx + std::sin(t) * rx, cy + std::cos(t) * ry);
  }
  return true;
}

// Returns the index of the guide point nearest to the pointer, or -1. It needs a finished curve
// guide that is not an ellipse, and Ctrl held.
std::int32_t CMangaEvent::FindCurveGuidePoint() const {
  CMangaEngine* engine = GetEngine();
  const CMangaAlign* align = engine != nullptr ? engine->GetAlign() : nullptr;
  if (align == nullptr || GetView() == nullptr || align->mode != static_cast<std::int32_t>(SnapMode::Curve))
    return -1;
  if (align->incomplete != 0 || align->curveEllipse != 0 || !keys_.IsKeyDown(VirtualKey::Ctrl)) return -1;
  double sx = 0;
  double sy = 0;
  // Distances are measured on the screen, so the reach stays the same at any zoom. A point must be
  // closer than 8, and on a tie the lower index is kept.
  GetView()->CanvasToScreen(mouseEvent_->GetCursorX(), mouseEvent_->GetCursorY(), sx, sy);
  std::int32_t best = -1;
  double bestDistance = 8.0;
  for (std::size_t i = 0; i < align->curvePoints.size(); ++i) {
    double px = 0;
    double py = 0;
    GetView()->CanvasToScreen(align->curvePoints[i].x, align->curvePoints[i].y, px, py);
    const double d = std::hypot(px - sx, py - sy);
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<std::int32_t>(i);
    }
  }
  return best;
}

void CMangaEvent::DrawCrossLines(IViewWindow* window) {
  if (GetView() == nullptr) return;
  // The cross is drawn on a copy, so the view's own images stay unmarked and an ordinary paint
  // removes it. If the composed image has another width than the screen image, the latter is
  // copied, because the cross is placed in window coordinates.
  CImage32 image;
  image.Assign(*GetView()->GetComposedImage());
  if (image.GetWidth() != GetView()->GetScreenImage()->GetWidth()) image.Assign(*GetView()->GetScreenImage());
  const auto cx = static_cast<std::int32_t>(mouseEvent_->GetClientX());
  const auto cy = static_cast<std::int32_t>(mouseEvent_->GetClientY());
  DrawCrossLinesOn(image, cx, cy);
  GetView()->PresentImage(window, image);
}

std::uint32_t CMangaEvent::RotateViewStep(IViewWindow* window, bool down, std::int32_t step) {
  if (GetView() == nullptr) return 0;
  // Keeps the remainder below from dividing by zero, and turns a negative step into 1.
  step = std::max(step, 1);
  CWaitCursor wait = BeginWaitCursor();
  const double degrees = GetView()->GetInfo()->GetRotation() * 180.0 / std::numbers::pi;
  const auto d = static_cast<std::int32_t>(std::round(degrees));
  // The remainder is brought into 0 to step - 1 for negative angles too, so rotation lands on
  // multiples of step. With step 15, an angle of 20 gives c = 5 and goes to 15 or 30. An angle of
  // -20 gives c = 10 and goes to -30 or -15. From an exact multiple such as 30 it moves a whole
  // step, to 15 or 45.
  const std::int32_t c = ((d % step) + step) % step;
  // Mirroring reverses the direction in which a rotation appears, so the step is reversed to match
  // what the user sees.
  if (GetView()->GetInfo()->IsMirroredX()) down = !down;
  const std::int32_t angle = down ? (c != 0 ? d - c : d - step) : d + step - c;
  GetView()->GetViewEvent()->SetRotation(window, angle * std::numbers::pi / 180.0, true);
  GetView()->UpdateScrollRanges();
  GetView()->UpdateScrollPositions();
  return Refresh::NavigatorImage;
}

std::uint32_t CMangaEvent::ZoomIn(IViewWindow* window) {
  if (GetView() == nullptr) return 0;
  GetView()->GetViewEvent()->ZoomIn(window);
  return kZoomMask;
}

std::uint32_t CMangaEvent::ZoomOut(IViewWindow* window) {
  if (GetView() == nullptr) return 0;
  GetView()->GetViewEvent()->ZoomOut(window);
  return kZoomMask;
}

std::uint32_t CMangaEvent::ZoomInAtPointer(IViewWindow* window) {
  if (GetView() == nullptr) return 0;
  GetView()->GetViewEvent()->ZoomInAt(window, static_cast<std::int32_t>(mouseEvent_->GetClientX()),
                                      static_cast<std::int32_t>(mouseEvent_->GetClientY()));
  return kZoomMask;
}

std::uint32_t CMangaEvent::ZoomOutAtPointer(IViewWindow* window) {
  if (GetView() == nullptr) return 0;
  GetView()->GetViewEvent()->ZoomOutAt(window, static_cast<std::int32_t>(mouseEvent_->GetClientX()),
                                       static_cast<std::int32_t>(mouseEvent_->GetClientY()));
  return kZoomMask;
}

std::uint32_t CMangaEvent::SetZoom(IViewWindow* window, double zoom) {
  if (GetView() == nullptr) return 0;
  GetView()->GetViewEvent()->SetZoom(window, zoom);
  return kZoomMask;
}

void CMangaEvent::CenterViewOn(IViewWindow* window, double x, double y) {
  if (GetView() == nullptr) return;
  GetView()->GetViewEvent()->CenterOnAndPaint(window, x, y);
}

void CMangaEvent::ZoomStepAt(IViewWindow* window, double x, double y, double c) {
  if (GetView() == nullptr) return;
  // c is a percentage of the present zoom: at zoom 2.0, 10 gives 1.8 and -10 gives 2.2. The zoom
  // is set before centring, because CenterViewOn does the painting. No mask is returned here.
  GetView()->GetInfo()->SetZoomClamped((1.0 - c * 0.01) * GetView()->GetInfo()->GetZoom());
  CenterViewOn(window, x, y);
}

void CMangaEvent::ZoomDragAt(IViewWindow* window, double x, double y, double cx, double cy, double f) {
  if (GetView() == nullptr) return;
  // The factor applies to the present zoom, so calls build on each other: f = 25 multiplies by
  // 0.8, and a second such call brings it to 0.64 of the start. The paint that follows is a draft.
  GetView()->GetInfo()->SetZoomClamped((1.0 - f * 0.008) * GetView()->GetInfo()->GetZoom());
  GetView()->GetViewEvent()->ScrollToPlaceAndPaintDraft(window, x, y, static_cast<std::int32_t>(cx),
                                                        static_cast<std::int32_t>(cy));
}

// Finishes a pan or rotation with a normal paint. Below zoom 1 the scroll is first aligned to
// whole pixels, which must precede the paint to show. The Space flag is cleared even without a
// view, so the next press prepares again.
void CMangaEvent::RepaintAfterPan(IViewWindow* window) {
  if (GetView() != nullptr) {
    CWaitCursor wait = BeginWaitCursor();
    if (GetView()->GetInfo()->GetZoom() < 1.0) GetView()->GetInfo()->SnapScrollToPixels();
    GetView()->Paint(window);
    GetView()->ForgetScrollPosition();
  }
  spacePrepared_ = false;
}

// Decides whether this stroke joins the one before. Planes kept from an earlier stroke are freed
// if Ctrl is no longer held, so the old flag has to be read before it is cleared. It is set again
// only for an opaque brush of type 4 with Ctrl down.
void CMangaEvent::BeginEdgeStroke(CMangaEngine& engine, const CBrushInfo& brush) {
  if (toolState_ == nullptr) return;
  const bool ctrl = keys_.IsKeyDown(VirtualKey::Ctrl);
  if (toolState_->GetEdgeContinue() && !ctrl) {
    engine.GetWorkTile8A().FreeTiles();
    engine.GetWorkTile8B().FreeTiles();
  }
  toolState_->SetEdgeContinue(false);
  if (brush.GetType() == 4 && brush.IsOpaque()) toolState_->SetEdgeContinue(ctrl);
}

void CMangaEvent::ReleaseWorkPlanes(CMangaEngine& engine) {
  const bool ctrl = keys_.IsKeyDown(VirtualKey::Ctrl);
  // The two 8-bit planes survive only if the stroke was marked to continue and Ctrl is still held.
  // The next stroke can then add to them, and letting go of Ctrl frees them in KeyUp. The 32-bit
  // plane is freed in either case.
  if (toolState_ == nullptr || !toolState_->GetEdgeContinue() || !ctrl) {
    engine.GetWorkTile8A().FreeTiles();
    engine.GetWorkTile8B().FreeTiles();
    if (toolState_ != nullptr) toolState_->SetEdgeContinue(false);
  }
  engine.GetWorkTile32A().FreeTiles();
}

// ---------------------------------------------------------------------------------------------------------
// Status texts

void CMangaEvent::UpdateStatusTexts() {
  // The texts stay as they are during a stroke and are not rebuilt for keys pressed in the middle
  // of it.
  if (brushEvent_->IsStroking()) return;
  statusText_ = MakePositionReadout(*this);
  hintText_ = MakeToolHint(*this);
}

// Lists the layers under the pointer in the status text, in layer pick mode only. The first one is
// starred and is the layer SelectLayerAt would activate there. Layers named Ink and Base give "[ *
// Ink] [Base] " after the message, and no layer gives "[ ]".
void CMangaEvent::ShowLayersUnderPointer() {
  if (keyMode_ != KeyMode::LayerPick) return;
  CMangaEngine* engine = GetEngine();
  if (engine == nullptr) return;
  const auto px = static_cast<std::int32_t>(mouseEvent_->GetCursorX());
  const auto py = static_cast<std::int32_t>(mouseEvent_->GetCursorY());
  std::vector<std::int32_t> found;
  engine->PickLayersAt(px, py, true, found);
  if (found.empty()) engine->PickLayersAt(px, py, false, found);
  std::u16string text = GetMessageText(52) + u" ";
  if (found.empty()) {
    text += u"[ ]";
  } else {
    bool first = true;
    for (std::int32_t index : found) {
      const CMangaLayer* layer = engine->GetLayerAt(index);
      if (layer == nullptr) continue;
      text += u"[";
      if (first) text += u" * ";
      text += layer->GetName();
      text += u"] ";
      first = false;
    }
  }
  statusText_ = std::move(text);
}

void CMangaEvent::ShowShapeReadout() {
  statusText_ = MakeShapeReadout(*this);
}

void CMangaEvent::ShowRulerReadout() {
  statusText_ = MakeRulerReadout(*this);
}

void CMangaEvent::ShowColorReadout() {
  statusText_ = MakeColorReadout(*this);
}

void CMangaEvent::ShowMoveReadout() {
  std::u16string text = MakeMoveReadout(*this);
  // An empty result leaves the previous status text standing, unlike the other readouts, which
  // replace it whatever they get.
  if (!text.empty()) statusText_ = std::move(text);
}

}  // namespace zenk
