#pragma once
// The input dispatcher of one document window: the single way of pointer, pen and key input into the
// document. The window hands it mouse-down, -move, -up, double-click, key-down and key-up, and every
// pen sample once the tablet has read it. It keeps the key sequence and the temporary key mode, turns
// pen samples into stroke points for the stroke capture (`CMangaEventBrush`), forwards pointer events to
// the mouse tools (`CMangaEventMouse`), keeps three status texts and chooses the cursor. Every entry
// returns a refresh mask (`core/engine/refresh_mask.h`) for the main window.
//
// The pen needs both streams: stroke points are refused until the mouse tool drags, so the window feeds
// each tablet event here and then lets the toolkit make the mouse event from it; after `MouseDown` it
// feeds the press sample once more, or a quick tap would draw nothing. Qt's double click replaces the
// second press: the window calls `DoubleClick` and then `MouseDown`.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/edit/edit_context.h"
#include "core/edit/input/anchor_info.h"
#include "core/edit/input/input_codes.h"
#include "core/edit/input/key_sequence.h"
#include "core/edit/input/text_tool_dialogs.h"
#include "core/engine/tool/stroke.h"
#include "core/host/host.h"
#include "core/host/key_codes.h"
#include "core/raster/geom/vector2.h"

namespace zenk {

class CBrushInfo;
class CMangaBrush;
class CMangaControl;
class CMangaEngine;
class CMangaEventBrush;
class CMangaEventDisplay;
class CMangaEventMouse;
class CMangaLayer;
class CMangaSystem;
class CMangaUndo;
class CMangaView;
class IPenTablet;
class IViewWindow;
struct TMangaToolState;

/// The editing operations reach the document through the dispatcher, as their edit context; the keys
/// they ask about are those of the dispatcher's key sequence.
class CMangaEvent : public CEditContext {
 public:
  /// The millisecond clock of stroke points, key events and the stroke's point filter.
  using TClock = std::function<std::uint32_t()>;

  /// `clock` replaces the program's clock (an empty one keeps it).
  explicit CMangaEvent(TClock clock = {});
  ~CMangaEvent() override;
  CMangaEvent(const CMangaEvent&) = delete;
  CMangaEvent& operator=(const CMangaEvent&) = delete;

  /// The document window calls it once its view exists; the tablet may be null.
  void Attach(CMangaView* view, TMangaToolState* toolState, CMangaUndo* undo, CMangaControl* control,
              IPenTablet* tablet);
  /// Resets the mouse tool and ends any stroke (what was painted is committed first, as one undo step
  /// on the layer it was painted on); with `clearKeys` the key sequence and key mode too. The main
  /// window calls it with true whenever another document becomes active.
  std::uint32_t Reset(bool clearKeys);
  /// Clears the key sequence (after every menu command, so keys released in a dialog do not stay down).
  void ResetKeys();

  // Pointer entries: client pixels of the view, buttons 1 left, 2 right, 4 middle. Moves and releases
  // carry the button of the last press.
  std::uint32_t MouseDown(IViewWindow* window, std::int32_t button, double x, double y, double pressure);
  std::uint32_t MouseMove(IViewWindow* window, std::int32_t button, double x, double y, double pressure);
  std::uint32_t MouseUp(IViewWindow* window, std::int32_t button, double x, double y, double pressure);
  std::uint32_t DoubleClick(IViewWindow* window);
  /// A dialog took the rest of the press (the window saw a modal window open since the press): its
  /// release will not come, or comes to no purpose. Ends the press as a reset would, a stroke committed
  /// where it was painted, without acting as a release.
  std::uint32_t EndPressInDialog();

  // Keyboard entries; auto-repeats and releases of keys that were not down are ignored.
  std::uint32_t KeyDown(IViewWindow* window, VirtualKey key);
  std::uint32_t KeyUp(IViewWindow* window, VirtualKey key);

  /// After the tablet took a sample: (x, y) is its position in client pixels. Without a tablet, or with
  /// a tablet that is not open, returns 0 and leaves `handled` alone; else `handled` is set.
  std::uint32_t FilterPenMessage(IViewWindow* window, double x, double y, bool& handled);
  /// Turns the tablet's newest sample at client (x, y) into a stroke point or the stroke's end.
  std::uint32_t HandlePenPacket(IViewWindow* window, double x, double y, bool& ended);

  // For the mouse tool.
  std::uint32_t AddStrokePoint(IViewWindow* window, std::int32_t button, double x, double y, double pressure,
                               bool force);
  /// `point` carries the release position in client pixels.
  std::uint32_t FinishStroke(IViewWindow* window, const TStrokePoint& point);

  // Queries and commands of the tools and windows.
  CursorCode ChooseCursor() const;
  void UpdateStatusTexts();
  void ShowLayersUnderPointer();
  void ShowShapeReadout();
  void ShowRulerReadout();
  void ShowColorReadout();
  void ShowMoveReadout();
  void UpdateKeyMode(IViewWindow* window);
  void SetNotice(std::u16string text) { noticeText_ = std::move(text); }
  /// 2 with exactly Ctrl, 1 with exactly Shift, else 0: replace, add or subtract for the selections.
  std::int32_t GetShiftCtrlState() const;
  bool IsNoKeyDown() const { return keys_.IsEmpty(); }
  bool IsNoneOrShiftCtrl() const { return keyState_.IsNoneOrShiftCtrl(); }
  bool IsOnlyCtrl() const { return keyState_.IsOnlyCtrl(); }
  /// Whether the view shows floating content (a lifted selection or a transform in progress).
  bool HasFloatingContent() const;
  bool CanOperateTool() const;
  bool CanEditActiveLayer() const;
  bool CanFillHere() const;
  bool CanStartTextEdit(double x, double y) const;
  bool FindTextObjectAt(std::int32_t& index, bool activate) const;
  bool FindTextLayerAt(std::int32_t& index) const;
  std::uint32_t SelectLayerAt(double x, double y);
  std::uint32_t SelectLayerAtDownPoint();
  std::int32_t OverlayItemAtPointer() const;
  std::int32_t SelectionValueAtPointer() const;
  bool IsPointerInSelection() const;
  bool IsPointerInCanvas() const;
  double GetDragDeltaX() const;
  double GetDragDeltaY() const;
  std::uint32_t PickColorAtPointer();
  std::uint32_t CommitPendingShape(IViewWindow* window);
  bool BuildEllipseGuide(bool checkSize);
  std::int32_t FindCurveGuidePoint() const;
  void DrawCrossLines(IViewWindow* window);
  std::uint32_t RotateViewStep(IViewWindow* window, bool down, std::int32_t step);
  std::uint32_t ZoomIn(IViewWindow* window);
  std::uint32_t ZoomOut(IViewWindow* window);
  std::uint32_t ZoomInAtPointer(IViewWindow* window);
  std::uint32_t ZoomOutAtPointer(IViewWindow* window);
  std::uint32_t SetZoom(IViewWindow* window, double zoom);
  void CenterViewOn(IViewWindow* window, double x, double y);
  void ZoomStepAt(IViewWindow* window, double x, double y, double c);
  void ZoomDragAt(IViewWindow* window, double x, double y, double cx, double cy, double f);
  void RepaintAfterPan(IViewWindow* window);
  /// Edge strokes with Ctrl held keep their two 8-bit work planes from one stroke to the next.
  void BeginEdgeStroke(CMangaEngine& engine, const CBrushInfo& brush) override;
  void ReleaseWorkPlanes(CMangaEngine& engine) override;
  bool UsesMouseCoordinates() const;
  bool IsPenActive() const;
  /// The pressure of the last pen packet that touched, after the pressure switch.
  double GetPenPressure() const { return penPressure_; }
  bool UsesPenHQPositions() const;

  /// A drag of the mouse tool is running.
  bool IsDragging() const override;
  /// The document's brush engine, set up for the current tool; null when the tool does not paint.
  CMangaBrush* SetupShapeBrush(const CBrushInfo& info) override;
  bool UsesShapeDither() const override;

  CMangaSystem* GetSystem() const;
  CMangaLayer* GetActiveLayer() const;
  TMangaToolState* GetToolState() const { return toolState_; }
  IPenTablet* GetTablet() const { return tablet_; }
  CMangaEventBrush* GetBrushEvent() const { return brushEvent_.get(); }
  CMangaEventDisplay* GetDisplay() const { return display_.get(); }
  CMangaEventMouse* GetMouseEvent() const { return mouseEvent_.get(); }
  KeyMode GetKeyMode() const { return keyMode_; }
  CKeySequence& GetKeySequence() { return keys_; }
  const CKeySequence& GetKeySequence() const { return keys_; }
  const CMangaKeyState& GetKeyState() const { return keyState_; }
  CAnchorInfo& GetAnchorInfo() { return anchorInfo_; }
  const CAnchorInfo& GetAnchorInfo() const { return anchorInfo_; }
  TTransformHandle& GetTransformHandle() { return transformHandle_; }
  /// Hit-tests the floating content's handles at view-client (x, y) into `hit`: 0 a handle, 1 inside
  /// (a move), 2 outside (a rotation), -1 without floating content. `storeHandles` also refreshes the
  /// content's handle points.
  std::int32_t HitTestFloatingHandles(double x, double y, TTransformHandle& hit, bool storeHandles);
  /// The object tool's hover test at view-client (x, y) on the active vector layer: fills the anchor,
  /// edge and body hits of `info` (its drags stay) and answers whether anything was hit.
  bool HitTestAnchors(double x, double y, CAnchorInfo& info) const;
  /// The handle of the active material item of a raster layer at view-client (x, y), or -1.
  std::int32_t HitTestMaterialHandle(double x, double y) const;
  /// What the last button of the material strip opens: the window's menu of material commands, at
  /// view-client (x, y). Returns its refresh mask.
  using TMaterialMenu = std::function<std::uint32_t(std::int32_t x, std::int32_t y)>;
  void SetMaterialMenu(TMaterialMenu menu) { materialMenu_ = std::move(menu); }
  std::uint32_t RunMaterialMenu(std::int32_t x, std::int32_t y) {
    return materialMenu_ ? materialMenu_(x, y) : 0;
  }
  /// Whether view-client (x, y) lies within the handle radius of the canvas point (px, py).
  bool IsNearScreenPoint(double x, double y, double px, double py) const;
  /// Where the pointer last was against the floating content: -1 nowhere usable, 0 on a handle, 1 inside
  /// (a drag moves it), 2 outside near it (a drag turns it).
  std::int32_t GetTransformZone() const { return transformZone_; }
  std::vector<CVector2<double>>& GetPendingPoints() { return pendingPoints_; }
  const std::vector<CVector2<double>>& GetPendingPoints() const { return pendingPoints_; }
  std::vector<CVector2<double>>& GetAuxPoints() { return auxPoints_; }
  double GetHandleHitRadius() const { return handleHitRadius_; }
  const std::u16string& GetStatusText() const { return statusText_; }
  const std::u16string& GetNoticeText() const { return noticeText_; }
  const std::u16string& GetHintText() const { return hintText_; }
  bool IsSpacePrepared() const { return spacePrepared_; }
  void SetSpacePrepared(bool on) { spacePrepared_ = on; }
  bool IsBasePointShown() const { return basePointShown_; }
  bool IsDoubleClicked() const { return doubleClicked_; }
  void SetDoubleClicked() { doubleClicked_ = true; }
  void ClearDoubleClicked() { doubleClicked_ = false; }
  bool IsKeyDuringStroke() const { return keyDuringStroke_; }
  /// The text dialogs of the text tool; null (the default) opens none.
  void SetTextDialogs(ITextToolDialogs* dialogs) { textDialogs_ = dialogs; }
  ITextToolDialogs* GetTextDialogs() const { return textDialogs_; }
  /// Set when a press or double-click opened a text dialog: the press it interrupted is over.
  bool IsTextDialogShown() const { return textDialogShown_; }
  void SetTextDialogShown(bool shown) { textDialogShown_ = shown; }
  void SetKeyDuringStroke(bool on) { keyDuringStroke_ = on; }

  std::uint32_t Now() const;

 private:
  void PaintView(IViewWindow* window);
  void MarkBasePoint(IViewWindow* window);

  // The held keys as the editing operations ask for them: the dispatcher's own record.
  class CSequenceKeys final : public CHostKeys {
   public:
    explicit CSequenceKeys(const CKeySequence* keys) : keys_(keys) {}
    bool IsKeyDown(VirtualKey key) const override { return keys_->IsKeyDown(key); }

   private:
    const CKeySequence* keys_;
  };

  TMangaToolState* toolState_ = nullptr;
  IPenTablet* tablet_ = nullptr;
  std::unique_ptr<CMangaEventBrush> brushEvent_;
  std::unique_ptr<CMangaEventDisplay> display_;
  std::unique_ptr<CMangaEventMouse> mouseEvent_;
  std::u16string statusText_;
  std::u16string noticeText_;
  std::u16string hintText_;
  CKeySequence keys_;
  CMangaKeyState keyState_{&keys_};
  CSequenceKeys sequenceKeys_{&keys_};
  KeyMode keyMode_ = KeyMode::None;
  bool keyDuringStroke_ = false;
  double penPressure_ = 1.0;
  bool basePointShown_ = false;
  bool spacePrepared_ = false;
  bool doubleClicked_ = false;
  bool textDialogShown_ = false;
  ITextToolDialogs* textDialogs_ = nullptr;
  CAnchorInfo anchorInfo_;
  TTransformHandle transformHandle_;
  std::int32_t transformZone_ = -1;
  double handleHitRadius_ = 7.0;
  std::vector<CVector2<double>> pendingPoints_;
  std::vector<CVector2<double>> auxPoints_;
  TClock clock_;
  TMaterialMenu materialMenu_;
};

/// A stroke's number of input points.
inline std::int32_t GetStrokePointCount(const CStroke& stroke) {
  return stroke.GetCount();
}

}  // namespace zenk
