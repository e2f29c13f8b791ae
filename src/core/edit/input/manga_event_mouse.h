#pragma once
// The mouse tools of one document: every tool that is not a painting brush (the shape fills, the
// selections, the bucket, the gradation, divide, text, move and object tools, the view tools) and the
// painting tools' side modes (brush-size drag, stamp source, Shift straight lines). Painting itself is
// the stroke capture's: this handler forwards the first and the last point of a stroke there. One
// handler lives in each input dispatcher, which forwards the window's pointer events to it; each entry
// returns a refresh mask, and a drag ends in one editing operation that pushes one undo step.
#include <cstdint>

#include "core/engine/tool/stroke.h"
#include "core/raster/geom/vector2.h"

namespace zenk {

class CMangaEvent;
class CMangaLayer;
class IViewWindow;
enum class SelectMode : std::int32_t;

/// The rectangle of a shape drag in canvas pixels, and its screen-aligned size (client pixels / zoom).
struct TDragRect {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
  double w2 = 0;
  double h2 = 0;
};

/// How a view drag moves the view.
enum class ViewDragMode : std::int32_t { None = 0, Scroll = 1, Rotate = 2 };

class CMangaEventMouse {
 public:
  explicit CMangaEventMouse(CMangaEvent* owner) : owner_(owner) {}

  /// (x, y) are client pixels of the view; pressure is 1.0 from the window.
  std::uint32_t OnMouseDown(IViewWindow* window, std::int32_t button, double x, double y, double pressure);
  /// `button` is that of the last press, whether or not a button is held.
  std::uint32_t OnMouseMove(IViewWindow* window, std::int32_t button, double x, double y, double pressure);
  std::uint32_t OnMouseUp(IViewWindow* window, std::int32_t button, double x, double y, double pressure);
  std::uint32_t OnDoubleClick(IViewWindow* window);

  /// The dispatcher's reset: no button, no drag, no outline drag, no double click, no stamp source.
  void ResetDrag();

  ViewDragMode GetViewDragMode() const;
  bool IsIdle() const {
    return !moveLayerPending_ && !moveSelectionPending_ && !rotateLayerPending_ && !selectMoveDrag_;
  }
  bool IsMovingContent() const;

  bool IsDragging() const { return dragging_; }
  bool IsButtonDown() const { return buttonDown_; }
  std::int32_t GetButton() const { return button_; }
  bool GetDragState() const { return selectMoveDrag_; }
  bool IsSelectionMovePending() const { return moveSelectionPending_; }
  bool IsPendingAtDown() const { return pendingAtDown_; }
  std::uint32_t GetDownTime() const { return downTime_; }

  // Positions: canvas pixels unless named screen or client.
  double GetCursorX() const { return curX_; }
  double GetCursorY() const { return curY_; }
  double GetClientX() const { return curScreenX_; }
  double GetClientY() const { return curScreenY_; }
  double GetDownX() const { return downX_; }
  double GetDownY() const { return downY_; }
  double GetDownScreenX() const { return downScreenX_; }
  double GetDownScreenY() const { return downScreenY_; }
  double GetWorkX() const { return snapX_; }
  double GetWorkY() const { return snapY_; }
  double GetScreenX() const { return snapScreenX_; }
  double GetScreenY() const { return snapScreenY_; }
  double GetDragStartX() const { return snapDownX_; }
  double GetDragStartY() const { return snapDownY_; }
  double GetDragStartScreenX() const { return snapDownScreenX_; }
  double GetDragStartScreenY() const { return snapDownScreenY_; }
  /// Where the stroke capture last put a stroke point (canvas pixels).
  double GetStrokeX() const { return strokeX_; }
  double GetStrokeY() const { return strokeY_; }
  void SetStrokePosition(double x, double y) {
    strokeX_ = x;
    strokeY_ = y;
    strokePositionSet_ = true;
  }
  /// The pen positions kept for smoothing pen samples that are not at tablet resolution.
  CVector2<double>& PenLast() { return penLast_; }
  CVector2<double>& PenPrevious() { return penPrevious_; }
  double GetPrevClickX() const { return prevClickX_; }
  double GetPrevClickY() const { return prevClickY_; }

  bool IsTempHand() const { return tempHand_; }
  bool IsTempRotate() const { return tempRotate_; }
  void SetTempHand(bool on) { tempHand_ = on; }
  void SetTempRotate(bool on) { tempRotate_ = on; }
  bool IsBrushSizeDrag() const { return brushSizeDrag_; }
  bool IsZoomStepped() const { return zoomStepped_; }
  std::int32_t GetZoomRefX() const { return zoomRefX_; }
  std::int32_t GetZoomRefY() const { return zoomRefY_; }
  void SetZoomAnchor(std::int32_t x, std::int32_t y) {
    zoomRefX_ = x;
    zoomRefY_ = y;
  }

  bool IsStampSourceSet() const { return stampSourceSet_; }
  std::int32_t GetStampSourceX() const { return stampSourceX_; }
  std::int32_t GetStampSourceY() const { return stampSourceY_; }
  std::int32_t GetStampAnchorX() const { return stampTargetX_; }
  std::int32_t GetStampAnchorY() const { return stampTargetY_; }
  bool IsStampAnchorPending() const { return stampAwaitTarget_; }

  /// One step of a floating-content drag: (x, y) and (px, py) are the current and previous view-client
  /// pointer, (dx, dy) their difference.
  std::uint32_t DragFloating(IViewWindow* window, double x, double y, double px, double py, double dx,
                             double dy);

  /// Whether a curve guide point was dragged in this press (it takes the place of the press's tool).
  bool IsCurvePointDragged() const { return curvePointDragged_; }

  /// The object tool's drag of the held anchor, to the snapped pointer.
  std::uint32_t DragAnchor(IViewWindow* window);

 private:
  /// The pointer's movement since the last move event, in canvas pixels through the view's zoom,
  /// mirror and rotation.
  CVector2d CanvasMoveDelta() const;
  void UpdateDownCoordinates(double x, double y);
  void UpdateCoordinates(double x, double y);
  bool CanEditLayer() const;
  bool CanEditSelection() const;
  bool AtMostShiftCtrl() const;
  void SmoothPointer(double& x, double& y);
  std::uint32_t StartViewDrag(IViewWindow* window);
  std::uint32_t MoveView(IViewWindow* window);
  std::uint32_t DragZoom(IViewWindow* window);
  std::uint32_t EndViewDrag(IViewWindow* window);
  std::uint32_t ZoomAtRelease(IViewWindow* window);
  std::uint32_t DrawBands(IViewWindow* window);
  std::uint32_t DragBrushSize();
  std::uint32_t DragMove(IViewWindow* window, double dxClient, double dyClient);
  std::uint32_t EndMouseUp(IViewWindow* window, std::uint32_t mask, double x, double y);
  /// The drag rectangle of the fills and selections; `unconstrained` is the variant of the brush's
  /// rectangle and ellipse stroke modes (unsnapped, sizes made positive, no aspect or centre).
  TDragRect DragRectangle(bool unconstrained) const;
  /// The selection edits' mode from the held keys.
  SelectMode SelectionMode() const;
  /// Text hits at a press: a text layer's box, then a text object, each made active and moved by the
  /// drag; a plain click beside them adds a text object (the second press of a double-click adds none).
  std::uint32_t TextToolAtDown(std::int32_t button, bool secondPress);
  /// A double-click on a text object or text layer opens its text dialog.
  std::uint32_t TextToolAtDoubleClick();
  std::uint32_t StartMove(IViewWindow* window);
  std::uint32_t FinishToolAtRelease(IViewWindow* window);
  std::uint32_t StrokeShapeAtRelease(IViewWindow* window);

  // The object tool (anchors, the selected objects' move, material items).
  std::uint32_t ObjectToolAtDown(IViewWindow* window);
  std::uint32_t AnchorsAtDown(IViewWindow* window);
  std::uint32_t MaterialsAtDown(IViewWindow* window);
  std::uint32_t ObjectToolAtMove(IViewWindow* window);
  std::uint32_t DragTransform(IViewWindow* window);
  std::uint32_t DragObjects(IViewWindow* window);
  std::uint32_t DragMaterial(IViewWindow* window);
  void RepaintObjects(IViewWindow* window, CMangaLayer& layer);
  std::uint32_t CommitObjectTool(IViewWindow* window);

  // The snap guide: its placement and the handles and drags of a placed curve guide. Each answers
  // whether it took the event.
  bool PlaceGuideAtDown(IViewWindow* window, std::int32_t button, std::uint32_t& mask);
  bool GuideHandlesAtDown(IViewWindow* window, std::uint32_t& mask);
  bool DragGuide(IViewWindow* window);
  std::uint32_t EndGuideDrags(IViewWindow* window);
  std::uint32_t EndGuidePlacement(IViewWindow* window);
  /// With the 3D perspective guide: the scene object under the pointer becomes its scene's active one.
  void PickSceneObject();

  bool moveLayerPending_ = false;
  bool rotateLayerPending_ = false;
  bool moveSelectionPending_ = false;
  bool doubleClicked_ = false;
  double smoothX_ = 0;
  double smoothY_ = 0;
  double prevSmoothX_ = 0;
  double prevSmoothY_ = 0;
  CMangaEvent* owner_;
  bool buttonDown_ = false;
  bool dragging_ = false;
  std::int32_t button_ = 1;
  bool pendingAtDown_ = false;
  std::uint32_t downTime_ = 0;
  std::uint32_t rotateResetTime_ = 0;
  bool rotateResetDone_ = false;
  bool zoomStepped_ = false;
  double prevClickX_ = 0;
  double prevClickY_ = 0;
  bool prevClickSet_ = false;
  double rotateCentreX_ = 0;
  double rotateCentreY_ = 0;
  bool materialMoveActive_ = false;
  bool materialRotateActive_ = false;
  std::int32_t zoomRefX_ = 0;
  std::int32_t zoomRefY_ = 0;
  double curScreenX_ = 0;
  double curScreenY_ = 0;
  double curX_ = 0;
  double curY_ = 0;
  double downScreenX_ = 0;
  double downScreenY_ = 0;
  double downX_ = 0;
  double downY_ = 0;
  double snapScreenX_ = 0;
  double snapScreenY_ = 0;
  double snapX_ = 0;
  double snapY_ = 0;
  double snapDownScreenX_ = 0;
  double snapDownScreenY_ = 0;
  double snapDownX_ = 0;
  double snapDownY_ = 0;
  bool brushSizeDrag_ = false;
  bool brushSizeChanged_ = false;
  std::int32_t brushSizeRefX_ = 0;
  bool selectMoveDrag_ = false;
  bool tempHand_ = false;
  bool tempRotate_ = false;
  bool stampSourceSet_ = false;
  std::int32_t stampSourceX_ = 0;
  std::int32_t stampSourceY_ = 0;
  std::int32_t stampTargetX_ = 0;
  std::int32_t stampTargetY_ = 0;
  bool stampAwaitTarget_ = false;
  bool curvePointDragged_ = false;
  // The press began a stroke of the brush's line, rectangle or ellipse mode: no key gesture (view
  // drag, zoom, size drag, eyedropper, straight line) had taken it.
  bool shapeStrokeBegun_ = false;
  double strokeX_ = 0;
  double strokeY_ = 0;
  bool strokePositionSet_ = false;
  CVector2<double> penLast_;
  CVector2<double> penPrevious_;
  // After an anchor drag or an object move the release tests the hover again.
  bool hoverAfterUp_ = false;
  // The previous pointer of a move or view drag, client pixels.
  double lastMoveX_ = 0;
  double lastMoveY_ = 0;
};

}  // namespace zenk
