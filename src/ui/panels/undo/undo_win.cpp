/*
 * Two buttons send the undo and redo commands to the panel host, and `UpdateButtons` alone decides
 * whether they can be pressed. A 50 ms timer, each press, a refresh mask and a change of document
 * all lead to it, and it reads the active document afresh each time, so no button state is stored
 * here. The rest moves the window: `StartDrag` offers the move to the window system first, and the
 * mouse handlers carry it out only when that is refused.
 */
#include "ui/panels/undo/undo_win.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

#include "core/edit/input/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/undo/manga_undo.h"
#include "ui/panels/panel_host.h"
#include "ui/panels/tool_windows.h"
#include "ui/panels/widgets/svg_icon.h"

namespace zenk {
namespace {

constexpr int kWatchIntervalMs = 50;
constexpr int kHandleWidth = 24;

}  // namespace

TFormUndo::TFormUndo(IPanelHost& host)
    : CToolWindow(host, "TFormUndo", "UndoWindow", ToolFrame::Borderless), panelHost_(host) {
  setWindowTitle(QStringLiteral("Undo"));
  // The left margin keeps the layout off the grip: 24 for the grip and twice 24 for the buttons
  // make the client width of 72.
  layout()->setContentsMargins(kHandleWidth, 0, 0, 0);
  layout()->setSpacing(0);
  // The two buttons fill the window to the right of the grip, with nothing between them.
  ToolBar_ = new QWidget(this);
  ToolBar_->setObjectName(QStringLiteral("ToolBar"));
  auto* buttons = new QHBoxLayout(ToolBar_);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(0);
  ToolButtonUndo_ = ToolButton("ToolButtonUndo", "undo", "ActionEditUndo");
  ToolButtonRedo_ = ToolButton("ToolButtonRedo", "redo", "ActionEditRedo");
  buttons->addWidget(ToolButtonUndo_);
  buttons->addWidget(ToolButtonRedo_);
  AddWidget(ToolBar_);
  SetClientSize(QSize(kClientWidth, kButtonSize));

  watch_.setInterval(kWatchIntervalMs);
  QObject::connect(&watch_, &QTimer::timeout, this, [this] { UpdateButtons(); });
  watch_.start();
  UpdateButtons();
}

TFormUndo::~TFormUndo() = default;

// The lambda captures `action` as a view, not as a copy of its characters, so callers must pass
// text that outlives the button; the constructor passes literals. `ToolBar_` must exist before the
// call, since it becomes the parent.
QToolButton* TFormUndo::ToolButton(std::string_view name, std::string_view icon, std::string_view action) {
  auto* button = new QToolButton(ToolBar_);
  button->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  button->setIcon(DrawingIcon(QStringLiteral(":/icons/") + QString::fromUtf8(icon.data(), icon.size()) +
                              QStringLiteral(".svg")));
  button->setFixedSize(kButtonSize, kButtonSize);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setEnabled(false);
  button->setIconSize(QSize(16, 16));
  QObject::connect(button, &QToolButton::pressed, this, [this, action] {
    panelHost_.RunCommand(action);
    UpdateButtons();
  });
  return button;
}

void TFormUndo::SetDefaultPlacement() {
  // Right-aligned below the tool options window, which is made before this one; without it, below
  // the window made last before this one.
  QRect above;
  // Without a "ControlWindow" ahead of this one, `above` ends as the last window before it, or
  // stays invalid if there is none.
  for (CToolWindow* window : panelHost_.ToolWindows().All()) {
    if (window == this) break;
    above = window->FrameGeometry();
    if (window->Section() == "ControlWindow") break;
  }
  if (!above.isValid()) {
    const QRect main = panelHost_.MainWindow().frameGeometry();
    // The zero height puts this window at the computed top itself rather than below something.
    above = QRect(main.right() - kClientWidth, panelHost_.MinToolWindowTop(main.top()), kClientWidth, 0);
  }
  // The frame has no border: its outer width is the client width.
  const int width = kClientWidth;
  PlaceDefault(QPoint(above.left() + above.width() - width, above.top() + above.height()));
}

void TFormUndo::UpdateFromMask(std::uint32_t /*mask*/) {
  UpdateButtons();
}

void TFormUndo::ActiveDocumentChanged() {
  UpdateButtons();
}

void TFormUndo::UpdateButtons() {
  CMangaUndo* undo = panelHost_.ActiveUndo();
  CMangaEngine* engine = panelHost_.ActiveEngine();
  CMangaEvent* input = panelHost_.ActiveInput();
  // The null tests come first because `idle` also guards the dereferences of `undo` below. A
  // missing input does not block the buttons.
  bool idle = undo != nullptr && engine != nullptr && !engine->IsBusy();
  if (idle && input != nullptr) idle = !input->IsDragging() && input->GetPendingPoints().empty();
  ToolButtonUndo_->setEnabled(idle && undo->CanUndo());
  ToolButtonRedo_->setEnabled(idle && undo->CanRedo());
}

void TFormUndo::StartDrag(QPoint global) {
  QDockWidget& dock = Dock();
  if (!dock.isFloating()) return;
  QWindow* handle = dock.windowHandle();
  if (handle != nullptr && handle->startSystemMove()) return;
  // Where the window system offers no move of its own, the window follows the pointer itself.
  dragging_ = true;
  dragFrame_ = dock.pos();
  dragPointer_ = global;
}

void TFormUndo::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    StartDrag(event->globalPosition().toPoint());
    event->accept();
    return;
  }
  CToolWindow::mousePressEvent(event);
}

void TFormUndo::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return CToolWindow::mouseMoveEvent(event);
  // The position is worked out from where the drag began, not from the last event, so skipped
  // moves add no error: frame at 100, pointer from 110 to 130, gives 120.
  Dock().move(dragFrame_ + event->globalPosition().toPoint() - dragPointer_);
}

void TFormUndo::mouseReleaseEvent(QMouseEvent* event) {
  dragging_ = false;
  CToolWindow::mouseReleaseEvent(event);
}

void TFormUndo::paintEvent(QPaintEvent* event) {
  CToolWindow::paintEvent(event);
  // The grip: the strip left of the buttons by which the window is moved.
  QPainter painter(this);
  const QColor dots = palette().color(QPalette::Mid);
  // At a height of 24 this gives dots at x 8, 12, 16 and y 6, 10, 14, 18.
  for (int y = 6; y < height() - 4; y += 4) {
    for (int x = 8; x < kHandleWidth - 6; x += 4) painter.fillRect(x, y, 2, 2, dots);
  }
}

}  // namespace zenk
