/*
 * Runs the 3D scene editor on private copies: BeginEdit or BeginNew fills list_ and scene_, the
 * user works on those, and ApplyTo copies them back into a vector object. Pointer, wheel and key
 * events are forwarded to view_ or listPanel_, which both work on the same list and scene; the
 * handlers then compare the state before and after to decide which panels, status text and caption
 * need refreshing. Layout fits everything to the current widget sizes, Redraw renders the scene
 * again, and PaintAll only puts the pictures on screen. overView_ and statusMode_ carry the
 * pointer's whereabouts and the last drag result over to UpdateStatus and UpdateCursor.
 */
#include "ui/vector/scene3d/object3d_win.h"

#include <QApplication>
#include <QGridLayout>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/base/saturate.h"
#include "core/engine/manga_engine.h"
#include "core/host/host.h"
#include "core/host/wait_cursor.h"
#include "core/lang/text_catalogue.h"
#include "core/vector/manga_vector.h"
#include "core/vector/scene3d/scene3d_editing.h"
#include "core/vector/scene3d/scene3d_pictures.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"
#include "platform/scroll_bar.h"

namespace zenk {
namespace {

constexpr int kClientWidth = 681;
constexpr int kClientHeight = 486;
constexpr int kToolRowHeight = 20;
constexpr int kToolWidth = 24;
constexpr double kDegrees = 180.0 / std::numbers::pi;

QString Text(std::int32_t id) {
  return ToQString(UiTextObject3D(id));
}

QString Truncated(double value) {
  return QString::number(SaturateCast<std::int64_t>(value));
}

// The zoom cursor of the canvas, drawn from the program's own cursor picture.
QCursor DollyCursor() {
  // Built once, on the first call, and reused afterwards. If the drawing cannot be loaded, the
  // system's vertical resize cursor stands in for good.
  static const QCursor cursor = [] {
    QSvgRenderer drawing(QStringLiteral(":/cursors/zoomin.svg"));
    if (!drawing.isValid()) return QCursor(Qt::SizeVerCursor);
    QPixmap pixmap(32, 32);
    // A new pixmap has undefined contents, so it is cleared before the drawing goes on top.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    drawing.render(&painter);
    // The painter has to let go of the pixmap before a cursor is made from it.
    painter.end();
    return QCursor(pixmap, 13, 13);
  }();
  return cursor;
}

}  // namespace

TFormObject3D::TFormObject3D(QWidget* owner)
    : CDialog(owner, "TFormObject3D"), newObjectColor_(DefaultObjectColor) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);
  for (int i = 0; i < 3; ++i) {
    DrawAxisMarker(markers_[static_cast<std::size_t>(i)], i);
    DrawToolPicture(tools_[static_cast<std::size_t>(i)], i);
    scene_.SetMarkerImage(i, &markers_[static_cast<std::size_t>(i)]);
  }
  // The scene and the list panel are given the address of list_ itself. Loading therefore copies
  // into this list in place, and the pointers stay valid for the life of the window.
  scene_.SetObjects(&list_);
  backupScene_.SetObjects(&backupList_);
  view_ = std::make_unique<CScene3DView>(&scene_);

  BuildMenus();
  BuildPages();

  PaintBoxView = Make<CImagePanel>("PaintBoxView");
  PaintBoxView->setFocusPolicy(Qt::ClickFocus);
  PaintBoxView->setMinimumSize(160, 120);
  PaintBoxView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Without tracking, move events would arrive only while a button is held, and cursor and status
  // could not follow a hovering pointer.
  PaintBoxView->setMouseTracking(true);
  auto& view = PaintBoxView->Handlers();
  view.mouseDown = [this](MouseButton b, ShiftState, int x, int y) { ViewMouseDown(b, x, y); };
  view.mouseMove = [this](ShiftState, int x, int y) { ViewMouseMove(x, y); };
  view.mouseUp = [this](MouseButton b, ShiftState, int x, int y) { ViewMouseUp(b, x, y); };
  // Sizes that arrive before the window is shown are ignored; FormShow does the first layout on
  // screen.
  view.resized = [this](int, int) {
    if (isVisible()) Layout();
  };
  view.mouseEnter = [this] { overView_ = true; };

  BuildRightColumn();

  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  body->addWidget(PaintBoxView, 1);
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(PaintBoxTool);
  column->addWidget(PageControl);
  auto* listRow = new QHBoxLayout;
  listRow->setSpacing(0);
  listRow->addWidget(PaintBoxList, 1);
  listRow->addWidget(ScrollBar);
  column->addLayout(listRow, 1);
  column->addWidget(Panel);
  body->addLayout(column);
  layout()->setContentsMargins(0, 0, 0, 0);
  layout()->setSpacing(0);
  AddLayout(body);
  // The member StatusBar hides the inherited function of the same name, so the call has to be
  // qualified.
  StatusBar = TForm<QDialog>::StatusBar("StatusBar");
  AddWidget(StatusBar);
  // The menu's height is added on top, so that the 486 pixels remain for the contents below it.
  resize(kClientWidth, kClientHeight + MainMenu->sizeHint().height());

  Timer = new QTimer(this);
  // Cursor choice depends on held keys, which can change while the pointer rests and no move event
  // comes. Polling 20 times a second picks that up.
  Timer->setInterval(50);
  connect(Timer, &QTimer::timeout, this, [this] {
    if (isVisible()) UpdateCursor();
  });

  // The wheel zooms the view wherever it turns, also over the page's fields and the OK button.
  for (QWidget* control : PageControl->findChildren<QWidget*>()) {
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QSlider*>(control) ||
        qobject_cast<QComboBox*>(control) || qobject_cast<QCheckBox*>(control)) {
      hooks_.Hook(this, control, static_cast<std::uint32_t>(HookMask::Wheel));
    }
  }
  // BitBtnOk comes from BuildRightColumn, so this hook has to follow that call. Its key events are
  // hooked as well as the wheel, unlike those of the page's fields.
  hooks_.Hook(this, BitBtnOk,
              static_cast<std::uint32_t>(HookMask::Wheel) | static_cast<std::uint32_t>(HookMask::KeyDown) |
                  static_cast<std::uint32_t>(HookMask::KeyUp));
  UpdateStatus();
}

TFormObject3D::~TFormObject3D() = default;

void TFormObject3D::BuildRightColumn() {
  PaintBoxTool = Make<CImagePanel>("PaintBoxTool");
  PaintBoxTool->setFixedHeight(kToolRowHeight);
  PaintBoxTool->Handlers().mouseDown = [this](MouseButton, ShiftState, int x, int) { ToolMouseDown(x); };
  PaintBoxTool->Handlers().mouseEnter = [this] { overView_ = false; };
  PaintBoxTool->Handlers().resized = [this](int, int) { PaintToolRow(); };

  PaintBoxList = Make<CImagePanel>("PaintBoxList");
  PaintBoxList->setMouseTracking(true);
  PaintBoxList->setMinimumHeight(3 * CMangaViewList3D::kRowHeight);
  ScrollBar = Make<QScrollBar>("ScrollBar");
  ScrollBar->setOrientation(Qt::Vertical);
  ScrollBar->setEnabled(false);
  listPanel_.SetScrollBar(ScrollBar, 0);
  listPanel_.SetList(&list_, &scene_);
  // Any change of the scroll position, by the user or by code, repaints the list.
  connect(ScrollBar, &QScrollBar::valueChanged, this, [this] { DrawList(); });
  auto& list = PaintBoxList->Handlers();
  list.mouseDown = [this](MouseButton b, ShiftState s, int x, int y) { ListMouseDown(b, s, x, y); };
  list.mouseMove = [this](ShiftState s, int x, int y) {
    listPanel_.MouseMove(x, y, s);
    DrawList();
  };
  list.mouseUp = [this](MouseButton, ShiftState, int, int) {
    const int before = list_.GetActiveIndex();
    // Both values are read before MouseUp, which may end the drag and change the active row. A
    // drag in the list counts as an edit, so that reject() asks before dropping it.
    const bool reordering = listPanel_.IsDragging();
    listPanel_.MouseUp();
    if (reordering) view_->SetModified(true);
    if (list_.GetActiveIndex() != before) UpdatePanels();
    Redraw();
  };
  list.doubleClick = [this] {
    const int index = listPanel_.DoubleClick();
    // A negative index means that the double click hit no object to edit.
    if (index >= 0) EditObjectProperties(index);
  };
  list.resized = [this](int w, int h) {
    listPanel_.Resize(w, h);
    DrawList();
  };
  list.mouseEnter = [this] { overView_ = false; };

  Panel = Make<QWidget>("Panel");
  BitBtnOk = OkButton();
  // Takes away the button's direct link to accept, so that BitBtnOkClick alone handles the click
  // and can clear the modified flag first.
  disconnect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
  OnClick(BitBtnOk, &TFormObject3D::BitBtnOkClick);
  auto* buttons = new QHBoxLayout(Panel);
  buttons->setContentsMargins(6, 6, 6, 6);
  buttons->addStretch(1);
  buttons->addWidget(BitBtnOk);
}

void TFormObject3D::BitBtnOkClick() {
  view_->SetModified(false);
  accept();
}

// ---- Loading and writing back

void TFormObject3D::BeginEdit(CMangaVector& object) {
  // An object without a 3D list is edited as an empty scene. The contents are copied, so nothing
  // done here reaches the object before ApplyTo.
  CObjects3DList* objects = object.GetObjects3D();
  if (objects != nullptr) {
    list_.CopyFrom(*objects);
  } else {
    list_.Clear();
  }
  scene_.CopySettings(object.GetScene3D());
  objectRect_ = object.GetRect();
  // Only the proportions matter to the view, so the rectangle is moved to the origin: one of 400
  // by 300 at (50, 80) is passed as (0, 0, 400, 300). The full rectangle stays in objectRect_ for
  // RenderBackground, which needs the position too.
  view_->SetAspectRect(0, 0, objectRect_.w, objectRect_.h);
  view_->SetMode(Scene3DMode::Select);
  // Cleared after loading and setting the mode, so that the state just loaded counts as
  // unmodified.
  view_->SetModified(false);
  UpdatePanels();
  Layout();
}

// Starts from a reset scene and camera instead of an existing object. objectRect_ is used as it
// stands, so it must already hold the target rectangle.
void TFormObject3D::BeginNew() {
  ResetScene3D(list_, scene_.GetCamera(), UiTextObject3D(12));
  view_->SetAspectRect(0, 0, objectRect_.w, objectRect_.h);
  view_->SetMode(Scene3DMode::Select);
  view_->SetModified(false);
  UpdatePanels();
  Layout();
}

void TFormObject3D::ApplyTo(CMangaVector& object) {
  CObjects3DList* objects = object.GetObjects3D();
  // Without a 3D list in the target nothing is written, not even the scene settings.
  if (objects == nullptr) return;
  objects->CopyFrom(list_);
  object.GetScene3D().CopySettings(scene_);
  // Runs on the target's list after the copy, so the editor's own list_ is not affected.
  objects->LeaveCamera();
}

// ---- Showing

void TFormObject3D::FormShow() {
  // On the window's own controls, so that the application's held-key state sees Space first.
  installEventFilter(this);
  for (QWidget* control : findChildren<QWidget*>()) control->installEventFilter(this);
  Timer->start();
  UpdateMenuState();
  Layout();
  view_->Draw(this);
  statusMode_ = StatusMode::Camera;
  UpdateStatus();
  UpdateCaption();
}

void TFormObject3D::FormResize() {
  if (isVisible()) Layout();
}

void TFormObject3D::Present(const CImage32& image) {
  // The QImage only wraps the pixel buffer, four bytes per pixel without row padding. The buffer
  // must therefore outlive shown_ and must not be reallocated while shown_ is in use. RGB32 makes
  // Qt ignore the alpha byte.
  shown_ = QImage(reinterpret_cast<const uchar*>(image.GetPixels()), image.GetWidth(), image.GetHeight(),
                  image.GetWidth() * 4, QImage::Format_RGB32);
  PaintBoxView->SetImage(shown_);
}

void TFormObject3D::RenderBackground() {
  if (document_ == nullptr || objectRect_.w <= 0 || objectRect_.h <= 0) return;
  auto wait = BeginWaitCursor();
  // The document part under the object is rendered at the size the scene takes up inside the
  // panel, not at the panel's own size. The aspect rectangle must be set by then, which is why
  // BeginEdit and BeginNew set it before they call Layout.
  const NRECT fitted = view_->GetFittedRect(PaintBoxView->width(), PaintBoxView->height());
  background_.Resize(fitted.w, fitted.h);
  document_->RenderMergedPreview(objectRect_.x, objectRect_.y, objectRect_.w, objectRect_.h, fitted.w,
                                 fitted.h, background_);
}

void TFormObject3D::Layout() {
  // The background's size depends on the panel, so it is rendered anew on each layout, and before
  // the view is resized. With the overlay unchecked the view's background is left as it is.
  if (SceneOverlayItem->isChecked()) {
    RenderBackground();
    view_->SetBackground(document_ != nullptr ? &background_ : nullptr);
  }
  view_->Resize(this, PaintBoxView->width(), PaintBoxView->height());
  listPanel_.Resize(PaintBoxList->width(), PaintBoxList->height());
  PaintAll();
}

void TFormObject3D::Redraw() {
  // Skipped while hidden, since FormShow lays out and draws the scene anyway.
  if (!isVisible()) return;
  view_->Draw(this);
  PaintAll();
}

void TFormObject3D::PaintAll() {
  view_->Present(this);
  DrawList();
  PaintToolRow();
}

void TFormObject3D::DrawList() {
  listPanel_.Draw();
  PaintBoxList->SetImage(listPanel_.GetImage().GetQImage());
}

void TFormObject3D::PaintToolRow() {
  // The width can be 0 before the first layout; the picture is kept at least one pixel wide.
  const int width = std::max(1, PaintBoxTool->width());
  toolRow_.Resize(width, kToolRowHeight);
  toolRow_.FillChecker(0xffffffff, 0xffe8e8e8, 8);
  TBltOp32 over;
  over.op = OpCode(BlendOp::NormalAlpha);
  // The index is at once the picture, the cell and the value of Scene3DMode, here and in
  // ToolMouseDown, so the order of that enum must match the pictures. The cells start at 0, 24 and
  // 48; those of the two inactive tools are darkened by about a quarter (64 of 255).
  for (int i = 0; i < 3; ++i) {
    toolRow_.BltImage(over, i * kToolWidth, 0, tools_[static_cast<std::size_t>(i)]);
    if (i != static_cast<int>(view_->GetMode())) {
      toolRow_.BlendFillRect(i * kToolWidth, 0, kToolWidth, kToolRowHeight, 0xff000000, 64);
    }
  }
  PaintBoxTool->SetImage(toolRow_.GetQImage());
}

// ---- Pointer and keys

void TFormObject3D::ViewMouseDown(MouseButton button, int x, int y) {
  pressedButton_ = static_cast<std::int32_t>(button);
  overView_ = true;
  // A press in the view can select another object. The panels are refreshed only if the active
  // index really changed.
  const int before = list_.GetActiveIndex();
  view_->MouseDown(this, x, y, pressedButton_);
  if (list_.GetActiveIndex() != before) {
    UpdatePanels();
    DrawList();
  }
  UpdateCaption();
}

void TFormObject3D::ViewMouseMove(int x, int y) {
  overView_ = true;
  UpdateCursor();
  const Scene3DMove result = view_->MouseMove(this, x, y);
  // The result of the move picks the kind of status text: angles after a rotation, a refusal text
  // if the object may not be changed, camera data otherwise. It must be stored before
  // UpdateStatus, which reads it.
  statusMode_ = result == Scene3DMove::Rotated   ? StatusMode::Angles
                : result == Scene3DMove::Refused ? StatusMode::Refused
                                                 : StatusMode::Camera;
  UpdateStatus();
}

void TFormObject3D::ViewMouseUp(MouseButton, int, int) {
  view_->MouseUp();
  // The drag that ends here may have moved the camera, so its button is brought up to date once,
  // on release.
  UpdateCameraButton();
  if (view_->GetMode() == Scene3DMode::Rotate) {
    statusMode_ = StatusMode::Angles;
    UpdateStatus();
  }
}

void TFormObject3D::ToolMouseDown(int x) {
  // Cells are 24 pixels wide: x = 50 gives tool 2, while x = 72 gives 3 and is ignored as lying
  // right of the last tool.
  const int tool = x / kToolWidth;
  if (tool < 0 || tool > 2) return;
  auto wait = BeginWaitCursor();
  SetMode(static_cast<Scene3DMode>(tool));
  UpdateCaption();
}

void TFormObject3D::SetMode(Scene3DMode mode) {
  view_->SetMode(mode);
  // The mode's number also serves as the id of its hint text. The caption is not touched here;
  // both callers run UpdateCaption afterwards.
  StatusBar->showMessage(Text(static_cast<std::int32_t>(mode)));
  Redraw();
}

void TFormObject3D::ListMouseDown(MouseButton button, ShiftState shift, int x, int y) {
  overView_ = false;
  const int before = list_.GetActiveIndex();
  // The panel changes the list in place, so the visibility flags are saved before it sees the
  // click. If the third object gets hidden, shown[2] is still true while its flag is now false,
  // and the scene is marked as changed.
  std::vector<bool> shown;
  shown.reserve(static_cast<std::size_t>(list_.GetCount()));
  for (int i = 0; i < list_.GetCount(); ++i) shown.push_back(list_.GetItem(i)->visible);
  listPanel_.MouseDown(x, y, static_cast<std::int32_t>(button), shift);
  // Showing or hiding an object in the eye column is an edit of the scene like any other.
  for (int i = 0; i < list_.GetCount() && i < static_cast<int>(shown.size()); ++i) {
    if (list_.GetItem(i)->visible != shown[static_cast<std::size_t>(i)]) Changed();
  }
  auto wait = BeginWaitCursor();
  if (list_.GetActiveIndex() != before) UpdatePanels();
  Redraw();
  UpdateCaption();
}

bool TFormObject3D::FormKeyDown(VirtualKey key, ShiftState /*shift*/) {
  // The view is offered every key first, also those not listed below. handled decides only about
  // the repaint and the return value.
  view_->KeyDown(this, key);
  bool handled = key == VirtualKey::PageUp || key == VirtualKey::PageDown || key == VirtualKey::Add ||
                 key == VirtualKey::Subtract || key == VirtualKey::Semicolon || key == VirtualKey::Minus ||
                 key == VirtualKey::Left || key == VirtualKey::Right || key == VirtualKey::Up ||
                 key == VirtualKey::Down;
  const struct {
    VirtualKey main;
    VirtualKey pad;
    Scene3DMode mode;
  } modeKeys[] = {{VirtualKey::Digit1, VirtualKey::Numpad1, Scene3DMode::Select},
                  {VirtualKey::Digit2, VirtualKey::Numpad2, Scene3DMode::Move},
                  {VirtualKey::Digit3, VirtualKey::Numpad3, Scene3DMode::Rotate}};
  for (const auto& row : modeKeys) {
    if (key == row.main || key == row.pad) {
      SetMode(row.mode);
      UpdateCaption();
      handled = true;
    }
  }
  if (handled) PaintAll();
  UpdateCursor();
  UpdateStatus();
  return handled;
}

void TFormObject3D::keyPressEvent(QKeyEvent* event) {
  // The key that carries "+" beside the digits comes from the toolkit as the character it types.
  const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
  // "=" is accepted too, because on many layouts "+" is its shifted form and the user may leave
  // out Shift. A plus from the keypad goes on to the base class instead.
  if (!keypad && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal)) {
    FormKeyDown(VirtualKey::Semicolon, ShiftStateFromQt(event->modifiers()));
    return;
  }
  CDialog::keyPressEvent(event);
}

bool TFormObject3D::FormMouseWheel(int delta, ShiftState /*shift*/, QPoint /*position*/) {
  if (delta == 0) return false;
  // Only the sign counts: one event is one zoom step, however large its delta.
  delta < 0 ? view_->WheelDown(this) : view_->WheelUp(this);
  UpdateStatus();
  UpdateCameraButton();
  return true;
}

bool TFormObject3D::eventFilter(QObject* watched, QEvent* event) {
  // While the editor is up, Space only serves the camera drag: it presses no button and types into
  // no field. The held-key state has seen it by now: it listens to the whole application.
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // The window test limits this to controls of the editor itself. A field in a dialog opened
    // from here belongs to another window and still accepts spaces.
    if (key->key() == Qt::Key_Space && widget != nullptr && widget->window() == this && isVisible()) {
      return true;
    }
  }
  // The filter sits on the window's own controls for Space alone; the form's key preview is off
  // here, and its filter would hand every key of those controls to FormKeyDown a second time.
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): skipping the form's filter is meant
  return QDialog::eventFilter(watched, event);
}

void TFormObject3D::reject() {
  // Escape and the title bar's close button end up here as well. Any answer other than Yes keeps
  // the editor open with its changes; an unmodified or hidden window closes without a question.
  if (isVisible() && view_->IsModified() &&
      MsgBox(this, UiTextObject3D(22), MsgIcon::Information, MsgButtons::YesNo) != MsgResult::Yes) {
    return;
  }
  QDialog::reject();
}

void TFormObject3D::FormHide() {
  // Counterpart to the start in FormShow; a hidden editor does not poll for the cursor.
  Timer->stop();
}

// ---- Status, caption and cursor

void TFormObject3D::UpdateStatus() {
  const CObject3D* o = list_.GetActive();
  // Leaves the last message standing when nothing is active or the pointer is over the list or the
  // tool row.
  if (o == nullptr || !overView_) return;
  const bool alt = Host().keys->IsKeyDown(VirtualKey::Alt);
  // Holding Alt shows the camera data in any mode. In Move or Rotate mode without Alt, the Camera
  // status matches no branch, so the hint written by SetMode stays visible.
  if (alt || (statusMode_ == StatusMode::Camera && view_->GetMode() == Scene3DMode::Select)) {
    const TCamera3D& camera = scene_.GetCamera();
    StatusBar->showMessage(Text(10) + Truncated(camera.distance) + QStringLiteral(" cm / ") + Text(11) +
                           Truncated(camera.ry * kDegrees) + QStringLiteral(" deg "));
  } else if (statusMode_ == StatusMode::Angles) {
    StatusBar->showMessage(Text(4) + Truncated(o->ry * kDegrees) + QStringLiteral(" deg / ") + Text(5) +
                           Truncated(o->rx * kDegrees) + QStringLiteral(" deg / ") + Text(6) +
                           Truncated(o->rz * kDegrees) + QStringLiteral(" deg ") + Text(7));
  } else if (statusMode_ == StatusMode::Refused) {
    // A stage has its own refusal text, apart from the one for other objects.
    StatusBar->showMessage(Text(o->IsStage() ? 9 : 8));
  }
}

void TFormObject3D::UpdateCaption() {
  // Move has a caption of its own; the other modes share one.
  setWindowTitle(Text(view_->GetMode() == Scene3DMode::Move ? 21 : 20));
}

void TFormObject3D::UpdateCursor() {
  if (!overView_) {
    PaintBoxView->unsetCursor();
    return;
  }
  const CObject3D* o = list_.GetActive();
  const Scene3DMode mode = view_->GetMode();
  // Held camera keys win over the active tool, and if both key tests hold, the zoom cursor comes
  // first.
  if (CScene3DView::IsDollyKeys()) {
    PaintBoxView->setCursor(DollyCursor());
  } else if (CScene3DView::IsOrbitKeys()) {
    PaintBoxView->setCursor(Qt::PointingHandCursor);
  } else if (mode != Scene3DMode::Select && o != nullptr) {
    if (o->IsMovable()) {
      PaintBoxView->setCursor(mode == Scene3DMode::Move ? Qt::SizeAllCursor : Qt::ArrowCursor);
    } else {
      // An object that cannot be moved shows the forbidden cursor in Move and Rotate mode alike,
      // except while Alt is held.
      PaintBoxView->setCursor(Host().keys->IsKeyDown(VirtualKey::Alt) ? Qt::ArrowCursor
                                                                      : Qt::ForbiddenCursor);
    }
  } else {
    PaintBoxView->setCursor(Qt::ArrowCursor);
  }
}

}  // namespace zenk
