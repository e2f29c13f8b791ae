/*
 * Runs the window where the fore and back colours are chosen. The colours and the transparent flag
 * live in the panel host's CMangaControl; the picker, swatches and labels are views that Redraw
 * rebuilds from it. During a drag the picker follows the pointer, ApplyPickerColor writes its
 * colour to the control, and on release FormMouseUp tells the following windows. Changes made
 * elsewhere come the other way, through UpdateFromMask and SyncFromControl. BuildControls has to
 * run before InitPicker and ResetColors, which read the picker's box and write the labels.
 */
#include "ui/panels/color/color_win.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMouseEvent>

#include "core/base/config_file.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/input/manga_event_brush.h"
#include "core/engine/manga_system.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/manga_control.h"
#include "platform/clipboard_text.h"
#include "platform/qt_text.h"
#include "ui/panels/color/color_follower.h"
#include "ui/panels/color/color_swatches.h"
#include "ui/panels/color/color_text.h"
#include "ui/panels/panel_host.h"
#include "ui/panels/tool_windows.h"

namespace zenk {
namespace {

constexpr std::int32_t kSwatchSize = 35;
constexpr std::int32_t kSwatchSquare = 25;
constexpr std::int32_t kTransparentHeight = 25;
constexpr QSize kDefaultSize(212, 196);
constexpr QSize kNavigatorSize(230, 200);
constexpr const char* kSection = "ColorWindow";

// The colour text opens its menu when the button comes up over it.
class CMenuLabel final : public QLabel {
 public:
  CMenuLabel(QWidget* parent, std::function<void()> released)
      : QLabel(parent), released_(std::move(released)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLabel::mouseReleaseEvent(event);
    // The label still gets the release when the pointer has been dragged off it; the test lets the
    // user back out that way.
    if (rect().contains(event->position().toPoint())) released_();
  }

 private:
  std::function<void()> released_;
};

// Shows the wait cursor for the length of a scope. Qt stacks override cursors, so each set needs
// exactly one restore; a copy would restore twice, hence no copying.
class CWaitCursor {
 public:
  CWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};

}  // namespace

TFormColor::TFormColor(IPanelHost& host)
    : CToolWindow(host, "TFormColor", kSection, ToolFrame::Sizeable), panelHost_(host) {
  setWindowTitle(QStringLiteral("カラー"));
  // Keys typed here go to the canvas: no input method composes them.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  BuildControls();
  InitPicker();
  ResetColors();
  // The dock takes the finished window; the main window owns both from here.
  Dock();
}

void TFormColor::BuildControls() {
  PaintBoxC = Make<CImagePanel>("PaintBoxC");
  PaintBoxC->setFixedSize(kSwatchSize, kSwatchSize);
  PaintBoxT = Make<CImagePanel>("PaintBoxT");
  PaintBoxT->setFixedSize(kSwatchSize, kTransparentHeight);
  PaintBox = Make<CImagePanel>("PaintBox");
  PaintBox->setMinimumSize(48, 48);
  // A starting size for InitPicker, which reads PaintBox->size() while the window is still being
  // built.
  PaintBox->resize(135, 151);
  PaintBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  LabelR = Label("LabelR", QStringLiteral("R : 255"));
  LabelG = Label("LabelG", QStringLiteral("G : 255"));
  LabelB = Label("LabelB", QStringLiteral("B : 255"));
  LabelRGB = new CMenuLabel(this, [this] { LabelRGBMouseUp(); });
  LabelRGB->setObjectName(QStringLiteral("LabelRGB"));
  LabelRGB->setText(QStringLiteral("#FFFFFF"));
  LabelRGB->setCursor(Qt::PointingHandCursor);
  LabelDensity = Label("LabelDensity", QStringLiteral("[ 100 % ]"));
  // The texts change length; the column keeps the width of the longest.
  const QFontMetrics metrics(LabelRGB->font());
  const int column = std::max({kSwatchSize, metrics.horizontalAdvance(QStringLiteral("[ 100 % ]")),
                               metrics.horizontalAdvance(QStringLiteral("#WWWWWW")),
                               metrics.horizontalAdvance(QStringLiteral("R : 255"))});
  for (QLabel* label : {LabelR, LabelG, LabelB, LabelRGB, LabelDensity}) label->setMinimumWidth(column);

  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
  CopyItem = PopupMenu->addAction(QStringLiteral("Copy"));
  CopyItem->setObjectName(QStringLiteral("CopyItem"));
  CopySharpItem = PopupMenu->addAction(QStringLiteral("Copy #"));
  CopySharpItem->setObjectName(QStringLiteral("CopySharpItem"));
  PopupMenu->addSeparator();
  SetItem = PopupMenu->addAction(QStringLiteral("Set"));
  SetItem->setObjectName(QStringLiteral("SetItem"));
  connect(CopyItem, &QAction::triggered, this, [this] { CopyItemClick(); });
  connect(CopySharpItem, &QAction::triggered, this, [this] { CopySharpItemClick(); });
  connect(SetItem, &QAction::triggered, this, [this] { SetItemClick(); });

  QVBoxLayout* left = Column({PaintBoxC, TSpace{3}, PaintBoxT, TSpace{4}, LabelR, LabelG, LabelB, TSpace{2},
                              LabelRGB, LabelDensity, kStretch});
  left->setSpacing(0);
  QHBoxLayout* body = Row({left, TSpace{8}, PaintBox});
  body->setSpacing(0);
  AddLayout(body);
  layout()->setContentsMargins(6, 4, 5, 4);

  for (CImagePanel* panel : {PaintBoxC, PaintBoxT, PaintBox}) RoutePointer(panel);
  // Only the picker needs this handler, as the other two boxes have a fixed size.
  PaintBox->Handlers().resized = [this](int w, int h) { PickerResized(w, h); };
}

void TFormColor::SetDefaultPlacement() {
  // Beside the navigator, which is placed first; without it, where the navigator would stand.
  QRect navigator;
  for (CToolWindow* window : panelHost_.ToolWindows().All()) {
    if (window->Section() == "NaviWindow") navigator = window->FrameGeometry();
  }
  // A default QRect is null, so this means that no navigator was found. With a main window at left
  // 0 and 1000 wide, the assumed navigator starts at 1000 - 230 - 2 = 768 and this window at 768 -
  // 212 = 556.
  if (navigator.isNull()) {
    const QRect main = Host().MainWindow().frameGeometry();
    navigator = QRect(
        QPoint(main.left() + main.width() - kNavigatorSize.width() - 2, Host().MinToolWindowTop(main.top())),
        kNavigatorSize);
  }
  PlaceFrame(QPoint(navigator.left() - kDefaultSize.width(), navigator.top()), kDefaultSize);
  SetShown(true);
}

void TFormColor::UpdateFromMask(std::uint32_t mask) {
  // ColorBar is tested first because its full sync ends up in Redraw as well; with both bits set
  // one pass is enough.
  if (mask & Refresh::ColorBar) {
    SyncFromControlFull();
  } else if (mask & Refresh::ColorWindow) {
    Redraw();
  }
}

void TFormColor::ReadOwnSettings(const CConfigFile& config) {
  std::int32_t left = 0;
  std::int32_t type = 0;
  // Both keys must be present, though the value of "Left" is not used. Otherwise the current type
  // and colours stay as they are.
  if (!config.GetInt(kSection, "Left", left) || !config.GetInt(kSection, "Type", type)) return;
  SetPickerType(type);
}

void TFormColor::WriteOwnSettings(CConfigFile& config) const {
  config.SetInt(kSection, "Type", pickerType_);
}

void TFormColor::SetPickerType(std::int32_t type) {
  picker_.SetType(type);
  // Read back from the picker, so the member, and with it the saved setting, holds the type the
  // picker reports rather than the one requested.
  pickerType_ = picker_.GetType();
  InitPicker();
  ResetColors();
}

void TFormColor::InitPicker() {
  picker_.SetType(pickerType_);
  picker_.Reset();
  // Remembered so that PickerResized can tell a new size from a repeated one.
  pickerSize_ = PaintBox->size();
  picker_.SetSize(pickerSize_.width(), pickerSize_.height());
}

// Without an active input or a brush event nothing is being painted, so the colours may change;
// the constructor's ResetColors relies on these null checks when there is no input yet.
bool TFormColor::IsStroking() const {
  CMangaEvent* input = panelHost_.ActiveInput();
  return input && input->GetBrushEvent() && input->GetBrushEvent()->IsStroking();
}

// Rebuilds the three pictures and the labels from the control's present state. Code that changes a
// colour or the transparent flag must do so before calling this.
void TFormColor::Redraw() {
  const std::uint32_t background = panelHost_.System().GetViewBackColor();
  const CMangaControl& control = panelHost_.GetControl();
  picker_.Draw(background);
  PaintBox->SetImage(picker_.GetView().GetQImage());
  // The two blocks leave a 10 x 10 corner free at the top right and the bottom left, where this
  // background shows.
  swatches_.Fill(background);
  DrawColorSwatches(swatches_, control.GetForeColor(), control.GetBackColor(), kSwatchSize, kSwatchSquare,
                    !control.transparentColor);
  PaintBoxC->SetImage(swatches_.GetQImage());
  transparent_.Fill(background);
  DrawTransparentSwatch(transparent_, 2, control.transparentColor);
  PaintBoxT->SetImage(transparent_.GetQImage());
  UpdateLabels();
}

// For 0xffff8000 the labels read 255, 128, 0 and "#FF8000", while the density goes blank because
// the colour is not a grey.
void TFormColor::UpdateLabels() {
  const std::uint32_t fore = panelHost_.GetControl().GetForeColor();
  LabelR->setText(QStringLiteral("R : %1").arg((fore >> 16) & 0xff));
  LabelG->setText(QStringLiteral("G : %1").arg((fore >> 8) & 0xff));
  LabelB->setText(QStringLiteral("B : %1").arg(fore & 0xff));
  LabelDensity->setText(ToQString(DensityText(fore)));
  LabelRGB->setText(QStringLiteral("#") + ToQString(ColorToHexText(fore)));
}

void TFormColor::ApplyPickerColor() {
  panelHost_.GetControl().SetForeColor(picker_.GetColor());
}

void TFormColor::SwapColors() {
  if (IsStroking()) return;
  panelHost_.GetControl().SwapColors();
  // The picker keeps two slots of its own, so it has to switch together with the control.
  picker_.ToggleSlot();
  Redraw();
}

// Sets the control, the markers and the labels but not the pictures, which change at the next
// Redraw. SetPickerType calls this too, so loading a saved type also resets the colours.
void TFormColor::ResetColors() {
  if (IsStroking()) return;
  CMangaControl& control = panelHost_.GetControl();
  control.SetForeColor(0xff000000u);
  control.SetBackColor(0xffffffffu);
  picker_.ResetMarkers();
  UpdateLabels();
}

// Carries the colour from the control to the picker, the reverse of ApplyPickerColor. The picker
// must have it before Redraw draws the marker.
void TFormColor::SyncFromControl(bool clearMarks) {
  const CWaitCursor wait;
  picker_.SetColor(panelHost_.GetControl().GetForeColor());
  Redraw();
  TellFollowers(clearMarks);
  panelHost_.UpdateWindows(Refresh::ToolOptions);
}

void TFormColor::TellFollowers(bool clearMarks) {
  for (CToolWindow* window : panelHost_.ToolWindows().All()) {
    // The interface is unrelated to CToolWindow, so a cast at run time finds the windows that
    // implement it; the others give null and are passed over.
    if (auto* follower = dynamic_cast<IColorFollower*>(window)) follower->FollowForeColor(clearMarks);
  }
}

// All three boxes share the Form methods. Mapping to form coordinates lets FormMouseDown compare
// the point with each box's geometry, whichever box reported it.
void TFormColor::RoutePointer(CImagePanel* panel) {
  CImagePanel::THandlers& handlers = panel->Handlers();
  handlers.mouseDown = [this, panel](MouseButton, ShiftState, int x, int y) {
    FormMouseDown(panel->mapTo(this, QPoint(x, y)));
  };
  handlers.mouseMove = [this, panel](ShiftState shift, int x, int y) {
    FormMouseMove(shift, panel->mapTo(this, QPoint(x, y)));
  };
  handlers.mouseUp = [this](MouseButton, ShiftState, int, int) { FormMouseUp(); };
}

void TFormColor::FormMouseDown(QPoint at) {
  CMangaControl& control = panelHost_.GetControl();
  if (PaintBoxC->geometry().contains(at)) {
    // The first press only ends the transparent colour; the next swaps.
    if (control.transparentColor) {
      control.transparentColor = false;
      Redraw();
    } else {
      SwapColors();
    }
    return;
  }
  if (PaintBoxT->geometry().contains(at)) {
    control.transparentColor = true;
    Redraw();
    return;
  }
  const QPoint inPicker = at - PaintBox->pos();
  picker_.MouseDown(inPicker.x(), inPicker.y());
  // Passed on as a move with the left button held, so that a press without any movement already
  // picks the colour, whichever button was used.
  FormMouseMove(ShiftState::Left, at);
}

void TFormColor::FormMouseMove(ShiftState shift, QPoint at) {
  const bool held =
      Has(shift, ShiftState::Left) || Has(shift, ShiftState::Right) || Has(shift, ShiftState::Middle);
  if (!held) return;
  const QPoint inPicker = at - PaintBox->pos();
  picker_.MouseMove(inPicker.x(), inPicker.y());
  // Only a drag in the picker changes the colour; a press beside it leaves the colour alone.
  if (picker_.IsDragging()) ApplyPickerColor();
  Redraw();
}

// Runs after a press on any of the three boxes, so the followers are also told after a swap or a
// change of the transparent flag.
void TFormColor::FormMouseUp() {
  picker_.MouseUp();
  Redraw();
  panelHost_.UpdateWindows(Refresh::ToolOptions);
  UpdateLabels();
  TellFollowers(true);
}

void TFormColor::PickerResized(int width, int height) {
  // The toolkit repeats sizes (at showing, while docking); only a new size lays the picker out.
  const QSize size(width, height);
  if (size == pickerSize_) return;
  pickerSize_ = size;
  picker_.SetSize(width, height);
  if (Dock().isFloating()) {
    // The fore colour becomes what lies under the marker in the new layout.
    ApplyPickerColor();
  } else {
    // Docked, the main window resizes the panel for its own reasons: the colour stays.
    picker_.SetColor(panelHost_.GetControl().GetForeColor());
  }
  Redraw();
}

void TFormColor::PrepareColorMenu() {
  std::u16string pasted;
  if (IsClipboardTextAvailable()) {
    if (const std::optional<TPastedColor> color = ParseColorText(ToU16(GetClipboardText()))) {
      // Kept for SetItemClick, which thus sets the colour the menu displayed even if the clipboard
      // changes while it is open. Without a valid text the old value remains, but the item is
      // disabled.
      clipboardColor_ = color->rgb;
      pasted = color->text;
    }
  }
  const QString hex = ToQString(ColorToHexText(panelHost_.GetControl().GetForeColor()));
  CopyItem->setText(QStringLiteral("Copy (") + hex + QStringLiteral(")"));
  CopySharpItem->setText(QStringLiteral("Copy (#") + hex + QStringLiteral(")"));
  SetItem->setEnabled(!pasted.empty());
  SetItem->setText(pasted.empty() ? QStringLiteral("Set")
                                  : QStringLiteral("Set (") + ToQString(pasted) + ")");
}

void TFormColor::LabelRGBMouseUp() {
  PrepareColorMenu();
  // popup() returns at once; the choice arrives later through the triggered connections.
  PopupMenu->popup(QCursor::pos());
}

void TFormColor::CopyItemClick() {
  SetClipboardText(ToQString(ColorToHexText(panelHost_.GetControl().GetForeColor())));
}

void TFormColor::CopySharpItemClick() {
  SetClipboardText(QStringLiteral("#") + ToQString(ColorToHexText(panelHost_.GetControl().GetForeColor())));
}

void TFormColor::SetItemClick() {
  // The parsed colour has zero alpha, so it is made opaque here. The ColorBar refresh is the one
  // UpdateFromMask answers with a full sync of the picker.
  panelHost_.GetControl().SetForeColor(0xff000000u | clipboardColor_);
  panelHost_.UpdateWindows(Refresh::ColorBar);
}

}  // namespace zenk
