#include "platform/tool_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "core/base/config_file.h"

namespace zenk {
namespace {

// Closing the dock by its close box is the user closing the window: the remembered flag clears.
// Once shown, the dock's frame is known, and a size asked for before is made the outer size.
class CDockWatch final : public QObject {
 public:
  CDockWatch(QObject* parent, std::function<void()> closed, std::function<void()> shown)
      : QObject(parent), closed_(std::move(closed)), shown_(std::move(shown)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool handled = QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Close) closed_();
    if (event->type() == QEvent::Show) shown_();
    return handled;
  }

 private:
  std::function<void()> closed_;
  std::function<void()> shown_;
};

// The application's style, with the caption buttons' icons made once for the run: the toolkit asks for
// them whenever a tool window lays out or paints its caption, and would draw them afresh each time.
class CCaptionIconStyle final : public QProxyStyle {
 public:
  explicit CCaptionIconStyle(QStyle* base) : QProxyStyle(base) {}

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
    if (icon != SP_TitleBarNormalButton && icon != SP_TitleBarCloseButton && icon != SP_DockWidgetCloseButton)
      return QProxyStyle::standardIcon(icon, option, widget);
    QIcon& made = icons_[icon];
    if (made.isNull()) made = QProxyStyle::standardIcon(icon, option, widget);
    return made;
  }

 private:
  mutable std::map<StandardPixmap, QIcon> icons_;
};

// The caption of a narrow fixed window (the toolbar is 50 pixels wide): its title in a small font and a
// close box, where the dock's own caption would leave room for two letters. Dragging it moves the dock.
class CCompactCaption final : public QWidget {
 public:
  explicit CCompactCaption(QDockWidget* dock) : QWidget(dock) {
    setObjectName(QStringLiteral("CompactCaption"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(3, 1, 1, 1);
    row->setSpacing(1);
    auto* title = new QLabel(dock->windowTitle(), this);
    title->setObjectName(QStringLiteral("CaptionTitle"));
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 0.8);
    title->setFont(font);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("CaptionClose"));
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setIconSize(QSize(9, 9));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus);
    row->addWidget(title, 1);
    row->addWidget(close);
    connect(dock, &QWidget::windowTitleChanged, title, &QLabel::setText);
    connect(close, &QToolButton::clicked, dock, &QWidget::close);
    // A window without a close box (the snap window) shows none here either.
    const auto followFeatures = [close](QDockWidget::DockWidgetFeatures features) {
      close->setVisible(features.testFlag(QDockWidget::DockWidgetClosable));
    };
    followFeatures(dock->features());
    connect(dock, &QDockWidget::featuresChanged, close, followFeatures);
  }
};

// The dock side of a window that would float at `frame` over the main window.
Qt::DockWidgetArea SideFor(const QRect& frame, const QMainWindow& main) {
  return frame.center().x() < main.frameGeometry().center().x() ? Qt::LeftDockWidgetArea
                                                                : Qt::RightDockWidgetArea;
}

}  // namespace

void KeepCaptionIcons() {
  if (dynamic_cast<CCaptionIconStyle*>(QApplication::style()) != nullptr) return;
  if (QStyle* base = QStyleFactory::create(QApplication::style()->name())) {
    QApplication::setStyle(new CCaptionIconStyle(base));
  }
}

std::optional<bool> CToolWindow::canPlaceFloating_;

bool CToolWindow::CanPlaceFloating() {
  if (!canPlaceFloating_) {
    canPlaceFloating_ = !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
  }
  return *canPlaceFloating_;
}

CToolWindow::CToolWindow(IToolWindowHost& host, std::string_view formName, std::string_view section,
                         ToolFrame frame)
    : TForm<QWidget>(nullptr, formName, Qt::Widget), host_(host), section_(section), frame_(frame) {
  KeepCaptionIcons();
  QMainWindow& main = host_.MainWindow();
  dock_ = new QDockWidget(&main);
  dock_->setObjectName(objectName() + QStringLiteral("Dock"));
  dock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  QDockWidget::DockWidgetFeatures features =
      QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable;
  if (frame_ != ToolFrame::Borderless) features |= QDockWidget::DockWidgetClosable;
  dock_->setFeatures(features);
  if (frame_ == ToolFrame::Borderless) dock_->setTitleBarWidget(new QWidget(dock_));
  if (frame_ == ToolFrame::Fixed) dock_->setTitleBarWidget(new CCompactCaption(dock_));
  dock_->installEventFilter(new CDockWatch(
      dock_, [this] { remembered_ = false; }, [this] { ApplyWantedFrame(); }));
  // A tool window never takes the keyboard from the canvas by being shown.
  dock_->setAttribute(Qt::WA_ShowWithoutActivating);
  connect(this, &QWidget::windowTitleChanged, dock_, &QWidget::setWindowTitle);
  // The tool windows are placed against the main window's frame, which is known once the main window
  // has its window on the display. Each dock is hidden before it floats: a floating dock made visible
  // would get its own window there now, where a hidden one gets it when it is first shown.
  main.winId();
  dock_->hide();
  main.addDockWidget(Qt::RightDockWidgetArea, dock_);
  dock_->setFloating(CanPlaceFloating());
  // Hover marks follow the pointer without a button held; the windows take no text.
  setMouseTracking(true);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  // The dock owns the window from the start, so that a window never shown goes with the main window
  // too; it shows the window once it is asked to (`Dock`).
  setParent(dock_);
}

CToolWindow::~CToolWindow() = default;

QDockWidget& CToolWindow::Dock() {
  // The dock shows what it carries: it takes the window only once the window's controls are made.
  if (dock_->widget() != this) dock_->setWidget(this);
  return *dock_;
}

void CToolWindow::SetShown(bool shown) {
  remembered_ = shown;
  ShowFrame(shown);
}

void CToolWindow::ShowFrame(bool shown) {
  Dock().setVisible(shown);
  if (shown) dock_->raise();
}

bool CToolWindow::IsFrameShown() const {
  return !dock_->isHidden();
}

QRect CToolWindow::FrameGeometry() const {
  if (wantedFrame_.isValid()) return wantedFrame_;
  return dock_->isFloating() ? dock_->frameGeometry() : QRect(dock_->mapToGlobal(QPoint()), dock_->size());
}

bool CToolWindow::IsFloating() const {
  return dock_->isFloating();
}

void CToolWindow::PlaceFrame(QPoint topLeft, QSize outer) {
  if (!CanPlaceFloating()) {
    DockAt(QRect(topLeft, outer.isValid() ? outer : FrameGeometry().size()));
    return;
  }
  if (!dock_->isFloating()) dock_->setFloating(true);
  wantedFrame_ = QRect(topLeft, outer);
  ApplyWantedFrame();
}

void CToolWindow::ApplyWantedFrame() {
  if (wantedFrame_.isNull() || !dock_->isFloating()) return;
  if (wantedFrame_.isValid()) {
    // The frame's border lies outside the widget's geometry.
    const QSize border = Dock().frameGeometry().size() - dock_->geometry().size();
    dock_->resize(wantedFrame_.size() - border);
  }
  Dock().move(wantedFrame_.topLeft());
  // Until the window is on the screen its frame is a guess: the outer size is made again then.
  if (dock_->isVisible()) wantedFrame_ = QRect();
}

void CToolWindow::DockAt(const QRect& frame) {
  QMainWindow& main = host_.MainWindow();
  const Qt::DockWidgetArea side = SideFor(frame, main);
  if (dock_->isFloating() || main.dockWidgetArea(dock_) != side) {
    main.addDockWidget(side, &Dock());
    dock_->setFloating(false);
  }
  main.resizeDocks({dock_}, {frame.width()}, Qt::Horizontal);
}

void CToolWindow::PlaceDefault(QPoint topLeft, QSize outer) {
  PlaceFrame(topLeft, outer);
  FitOnScreen();
  SetShown(true);
  placedByDefault_ = true;
}

void CToolWindow::ApplyDefaultPlacement() {
  SetDefaultPlacement();
  FitOnScreen();
  placedByDefault_ = true;
}

void CToolWindow::FitOnScreen() {
  if (!dock_->isFloating()) return;
  const QMainWindow& main = host_.MainWindow();
  const QScreen* screen = main.screen() ? main.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QRect now = FrameGeometry();
  QRect frame = now;
  // A sizeable window higher or wider than the screen gives up what it must; then the frame moves
  // inwards as little as it can.
  if (frame_ == ToolFrame::Sizeable) {
    frame.setWidth(std::min(frame.width(), area.width()));
    frame.setHeight(std::min(frame.height(), area.height()));
  }
  frame.moveLeft(
      std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
  frame.moveTop(
      std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
  if (frame == now) return;
  // A size still waiting for the window to be shown is kept with the new place.
  const bool sized = frame_ == ToolFrame::Sizeable || wantedFrame_.isValid();
  PlaceFrame(frame.topLeft(), sized ? frame.size() : QSize());
}

void CToolWindow::CheckPointerLeave() {
  const QRect list = ListArea();
  const bool inside = !list.isEmpty() && list.contains(mapFromGlobal(QCursor::pos()));
  if (pointerInList_ && !inside) PointerLeftList();
  pointerInList_ = inside;
}

void CToolWindow::SetClientSize(QSize client) {
  setFixedSize(client);
  Dock().adjustSize();
}

void CToolWindow::LoadSettings(const CConfigFile& config) {
  std::int32_t left = 0;
  if (!config.GetInt(section_, "Left", left)) {
    ApplyDefaultPlacement();
    ReadOwnSettings(config);
    return;
  }
  remembered_ = true;
  placedByDefault_ = false;
  // A window that the stored arrangement docked keeps its place at the side.
  if (dock_->isFloating()) {
    const QRect now = FrameGeometry();
    std::int32_t top = now.top();
    std::int32_t width = now.width();
    std::int32_t height = now.height();
    config.GetInt(section_, "Top", top);
    if (frame_ == ToolFrame::Sizeable) {
      config.GetInt(section_, "Width", width);
      config.GetInt(section_, "Height", height);
      PlaceFrame(QPoint(left, top), QSize(width, height));
    } else {
      PlaceFrame(QPoint(left, top));
    }
  }
  config.GetBool(section_, "Visible", remembered_);
  // A window that start-up would only show to hide again is not shown at all.
  ShowFrame(remembered_ && !HiddenAtStart());
  ReadOwnSettings(config);
}

void CToolWindow::SaveSettings(CConfigFile& config) const {
  const QRect frame = FrameGeometry();
  config.SetInt(section_, "Left", frame.left());
  config.SetInt(section_, "Top", frame.top());
  if (frame_ == ToolFrame::Sizeable) {
    config.SetInt(section_, "Width", frame.width());
    config.SetInt(section_, "Height", frame.height());
  }
  config.SetBool(section_, "Visible", remembered_);
  WriteOwnSettings(config);
}

void CToolWindow::mousePressEvent(QMouseEvent* event) {
  // A window without a caption is moved by dragging its body.
  if (frame_ == ToolFrame::Borderless && event->button() == Qt::LeftButton && dock_->isFloating()) {
    if (QWindow* window = dock_->windowHandle()) {
      window->startSystemMove();
      event->accept();
      return;
    }
  }
  TForm<QWidget>::mousePressEvent(event);
}

void CToolWindow::HookControl(QWidget* control) {
  if (qobject_cast<QComboBox*>(control)) control->setAttribute(Qt::WA_InputMethodEnabled, false);
  hooks_.Hook(this, control,
              static_cast<std::uint32_t>(HookMask::Wheel) | static_cast<std::uint32_t>(HookMask::KeyDown) |
                  static_cast<std::uint32_t>(HookMask::KeyUp));
}

bool CToolWindow::FormMouseWheel(int delta, ShiftState shift, QPoint /*position*/) {
  host_.WheelToChild(delta, shift);
  return true;
}

bool CToolWindow::FormKeyDown(VirtualKey key, ShiftState shift) {
  host_.KeyDownToChild(key, shift);
  return true;
}

bool CToolWindow::FormKeyUp(VirtualKey key, ShiftState shift) {
  host_.KeyUpToChild(key, shift);
  return true;
}

}  // namespace zenk
