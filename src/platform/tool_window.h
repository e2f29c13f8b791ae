#pragma once
// The frame of every tool window (layers, navigator, colour, palette, toolbar, tool options, undo,
// snap guide, objects, brushes, projects): a form carried by a dock of the main window that floats
// above it at first and can be dragged to its sides. The frame keeps the window's section of
// "config.xml" (Left, Top, Width, Height, Visible, then the window's own keys), its remembered
// visibility, and hands the wheel and the keys to the active document through its host.
#include <QDockWidget>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/host/input_state.h"
#include "core/host/key_codes.h"
#include "platform/form.h"
#include "platform/hook_message.h"

class QMainWindow;

namespace zenk {

class CConfigFile;

/// The border a tool window has while it floats.
enum class ToolFrame {
  Sizeable,    // a sizeable tool window; its section also stores Width and Height
  Fixed,       // fixed size (toolbar, brush control)
  Borderless,  // no caption; moved by dragging its body (undo window)
};

/// What the frame asks of the main window.
class IToolWindowHost {
 public:
  virtual ~IToolWindowHost() = default;
  virtual QMainWindow& MainWindow() = 0;
  /// The highest top a tool window may take: max(y, main top + caption, menu and border + 8).
  virtual int MinToolWindowTop(int y) const = 0;
  /// The height of the main window's status bar.
  virtual int MainStatusBarHeight() const = 0;
  /// A key typed in a tool window acts on the document as if typed in its canvas window.
  virtual void KeyDownToChild(VirtualKey key, ShiftState shift) = 0;
  virtual void KeyUpToChild(VirtualKey key, ShiftState shift) = 0;
  /// The wheel over a tool window zooms the active canvas one step; nothing without one.
  virtual void WheelToChild(int delta, ShiftState shift) = 0;
};

/// Puts the application's style behind one that makes the tool windows' caption icons once for the
/// run. Tool windows do it when they are made; the main window does it before it makes its controls.
void KeepCaptionIcons();

class CToolWindow : public TForm<QWidget> {
 public:
  ~CToolWindow() override;

  /// The dock that carries the window; owned by the main window.
  QDockWidget& Dock();
  /// The window's section of "config.xml".
  const std::string& Section() const { return section_; }
  ToolFrame Frame() const { return frame_; }

  /// What "Visible" stores: set by the default placement and the Window-menu toggle, cleared when the
  /// user closes the window.
  bool RememberedVisible() const { return remembered_; }
  /// The Window-menu toggle: shows or hides the window and remembers it.
  void SetShown(bool shown);
  /// Shows or hides the window without touching the remembered flag (the Tab key).
  void ShowFrame(bool shown);
  bool IsFrameShown() const;

  /// Reads the section: without "Left" the default placement (frame keys ignored), else each frame key
  /// present; then the window's own keys.
  void LoadSettings(const CConfigFile& config);
  /// Writes the frame keys and the window's own keys (at shut-down).
  void SaveSettings(CConfigFile& config) const;

  /// Sizes and places the window next to the main window, remembers it as shown and shows it.
  virtual void SetDefaultPlacement() = 0;
  /// Redraws what the bits of a refresh mask name (`Refresh`, core/engine/refresh_mask.h).
  virtual void UpdateFromMask(std::uint32_t /*mask*/) {}
  /// Another document became active, or the last one closed.
  virtual void ActiveDocumentChanged() {}

  /// The outer frame on the screen: what Left, Top, Width and Height store.
  QRect FrameGeometry() const;
  /// Moves the outer frame's corner to `topLeft` (screen coordinates); a valid `outer` also sizes it.
  void PlaceFrame(QPoint topLeft, QSize outer = {});
  /// Sets the client size (without caption and border), as the fixed windows are specified.
  void SetClientSize(QSize client);
  /// A default place: the frame at `topLeft` with the outer size `outer` (the current size when
  /// invalid), moved and shrunk as little as needed to lie whole on the main window's screen; then
  /// remembered as shown and shown.
  void PlaceDefault(QPoint topLeft, QSize outer = {});
  /// True while the dock floats; false when it is docked at a side of the main window.
  bool IsFloating() const;
  /// The default placement as the frame runs it (settings without "Left", the window-position reset):
  /// `SetDefaultPlacement`, then the frame kept whole on the screen.
  void ApplyDefaultPlacement();
  /// Moves the floating frame inwards, and a sizeable one also shrinks, as little as needed to lie
  /// whole on the main window's screen.
  void FitOnScreen();
  /// True when the window took its default place at its last placement, not a stored one.
  bool PlacedByDefault() const { return placedByDefault_; }
  /// True for a window whose default place is against another tool window (the brush control right
  /// above the brush window): when default places are settled it takes that place again against the
  /// settled neighbour instead of making room for the windows before it.
  virtual bool StandsAgainstNeighbour() const { return false; }

  /// The current tool changed (the toolbar's one way to change it): windows that follow the tool
  /// update themselves.
  virtual void ToolChanged() {}
  /// Whether the Tab key hides and restores the window now (the project window only with pages).
  virtual bool TakesPartInTabKey() const { return true; }
  /// Whether the window stays hidden at start whatever its stored flag says (the project window,
  /// until a project is opened). The flag is kept.
  virtual bool HiddenAtStart() const { return false; }

  /// Whether the desktop lets windows be placed where the program puts them. Where it does not
  /// (Wayland), a placed window docks at the side of the main window it would float over.
  static bool CanPlaceFloating();

 protected:
  CToolWindow(IToolWindowHost& host, std::string_view formName, std::string_view section, ToolFrame frame);

  IToolWindowHost& Host() const { return host_; }
  /// The window's own keys of its section, after the frame keys.
  virtual void ReadOwnSettings(const CConfigFile& /*config*/) {}
  virtual void WriteOwnSettings(CConfigFile& /*config*/) const {}
  /// Combo and check boxes would swallow the wheel and the keys: they go to the form's handlers.
  void HookControl(QWidget* control);

  /// The list area that the pointer-leave check watches, in form coordinates; empty for none.
  virtual QRect ListArea() const { return {}; }
  /// The pointer left the list area: the view's hover row is cleared and the list redrawn.
  virtual void PointerLeftList() {}
  /// The pointer-leave check, run when the pointer enters or leaves the window: when the pointer has
  /// gone from inside the list area to outside it, `PointerLeftList`. Windows that override the
  /// enter and leave handlers call it themselves.
  void CheckPointerLeave();
  /// Whether the pointer was inside the list area at the last check.
  bool PointerInList() const { return pointerInList_; }
  void FormMouseEnter() override { CheckPointerLeave(); }
  void FormMouseLeave() override { CheckPointerLeave(); }

  void mousePressEvent(QMouseEvent* event) override;
  bool FormMouseWheel(int delta, ShiftState shift, QPoint position) override;
  bool FormKeyDown(VirtualKey key, ShiftState shift) override;
  bool FormKeyUp(VirtualKey key, ShiftState shift) override;

 private:
  friend struct CToolWindowTestPeer;

  // Whether windows can be placed, asked of the desktop once.
  static std::optional<bool> canPlaceFloating_;

  // Docks the window at the side of the main window that `frame` would float over.
  void DockAt(const QRect& frame);
  // Gives the floating frame the place and outer size last asked for.
  void ApplyWantedFrame();

  IToolWindowHost& host_;
  std::string section_;
  ToolFrame frame_;
  QDockWidget* dock_ = nullptr;
  CHookMessage hooks_;
  bool remembered_ = false;
  bool pointerInList_ = false;
  bool placedByDefault_ = false;
  // The outer frame asked for while the window was not yet on the screen (null when none); a
  // fixed-size window asks only for a place, which leaves the size invalid.
  QRect wantedFrame_;
};

}  // namespace zenk
