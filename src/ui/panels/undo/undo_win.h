#pragma once
// The undo window: a small borderless window with the Undo and Redo buttons of the active document.
// It is moved by dragging its body; the buttons act on the press.
#include <QPoint>
#include <QTimer>

#include "platform/tool_window.h"

class QToolButton;

namespace zenk {

class IPanelHost;

class TFormUndo final : public CToolWindow {
 public:
  static constexpr int kClientWidth = 72;
  static constexpr int kButtonSize = 24;

  explicit TFormUndo(IPanelHost& host);
  ~TFormUndo() override;

  void SetDefaultPlacement() override;
  void UpdateFromMask(std::uint32_t mask) override;
  void ActiveDocumentChanged() override;

  /// Each button is enabled while its step exists and the document is idle: no busy engine, no drag
  /// of a mouse tool and no shape half entered point by point.
  void UpdateButtons();

  QToolButton& UndoButton() const { return *ToolButtonUndo_; }
  QToolButton& RedoButton() const { return *ToolButtonRedo_; }
  /// A press on the body (not on a button) at `global` begins moving the window.
  void StartDrag(QPoint global);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QToolButton* ToolButton(std::string_view name, std::string_view icon, std::string_view action);

  IPanelHost& panelHost_;
  QWidget* ToolBar_ = nullptr;
  QToolButton* ToolButtonUndo_ = nullptr;
  QToolButton* ToolButtonRedo_ = nullptr;
  QTimer watch_;
  // Where a move that the window system could not take over began: the frame's corner and the pointer.
  QPoint dragFrame_;
  QPoint dragPointer_;
  bool dragging_ = false;
};

}  // namespace zenk
