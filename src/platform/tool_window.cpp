#include "platform/tool_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMainWindow>

#include "core/base/config_file.h"

namespace zenk {
namespace {

// Closing the dock by its close box is the user closing the window: the remembered flag clears.
class CDockCloseWatch final : public QObject {
 public:
  CDockCloseWatch(QObject* parent, bool& remembered) : QObject(parent), remembered_(remembered) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) remembered_ = false;
    return QObject::eventFilter(watched, event);
  }

 private:
  bool& remembered_;
};

}  // namespace

CToolWindow::CToolWindow(IToolWindowHost& host, std::string_view formName, std::string_view section,
                         ToolFrame frame)
    : TForm<QWidget>(nullptr, formName, Qt::Widget), host_(host), section_(section), frame_(frame) {
  QMainWindow& main = host_.MainWindow();
  dock_ = new QDockWidget(&main);
  dock_->setObjectName(objectName() + QStringLiteral("Dock"));
  dock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  QDockWidget::DockWidgetFeatures features =
      QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable;
  if (frame_ != ToolFrame::Borderless) features |= QDockWidget::DockWidgetClosable;
  dock_->setFeatures(features);
  if (frame_ == ToolFrame::Borderless) dock_->setTitleBarWidget(new QWidget(dock_));
  dock_->installEventFilter(new CDockCloseWatch(dock_, remembered_));
  connect(this, &QWidget::windowTitleChanged, dock_, &QWidget::setWindowTitle);
  main.addDockWidget(Qt::RightDockWidgetArea, dock_);
  dock_->setFloating(true);
  dock_->hide();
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
  return dock_->isVisible();
}

QRect CToolWindow::FrameGeometry() const {
  return dock_->isFloating() ? dock_->frameGeometry() : QRect(dock_->mapToGlobal(QPoint()), dock_->size());
}

void CToolWindow::PlaceFrame(QPoint topLeft, QSize outer) {
  if (outer.isValid()) {
    // The frame's border lies outside the widget's geometry.
    const QSize border = Dock().frameGeometry().size() - dock_->geometry().size();
    dock_->resize(outer - border);
  }
  Dock().move(topLeft);
}

void CToolWindow::SetClientSize(QSize client) {
  setFixedSize(client);
  Dock().adjustSize();
}

void CToolWindow::LoadSettings(const CConfigFile& config) {
  std::int32_t left = 0;
  if (!config.GetInt(section_, "Left", left)) {
    SetDefaultPlacement();
    ReadOwnSettings(config);
    return;
  }
  remembered_ = true;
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
  config.GetBool(section_, "Visible", remembered_);
  ShowFrame(remembered_);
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

void CToolWindow::HookControl(QWidget* control) {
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
