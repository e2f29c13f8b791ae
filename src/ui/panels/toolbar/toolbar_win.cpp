/*
 * Draws the tool buttons into an off-screen surface, turns clicks into tool changes and tells the
 * other windows about them. The host's tool record holds the current tool, and the toolbar works
 * out the index from it each time it is needed. Clicks and refreshes meet in SelectTool, which
 * writes the record, settles the selection pen's mode, notifies the tool windows and repaints.
 * Icons are rendered ahead for the current ground, so a palette change must render them again
 * before it redraws.
 */
#include "ui/panels/toolbar/toolbar_win.h"

#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/base/parallel.h"
#include "core/edit/input/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/engine/refresh_mask.h"
#include "core/lang/text_catalogue.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/draw/line_draw.h"
#include "core/view/manga_view.h"
#include "platform/image_panel.h"
#include "platform/qt_text.h"
#include "ui/panels/panel_host.h"
#include "ui/panels/tool_windows.h"
#include "ui/panels/toolbar/tool_icons.h"

namespace zenk {
namespace {

constexpr std::uint32_t kFrameColor = 0xff316ac5;
// Rounds up so that a partly filled last row still gets its height.
constexpr std::int32_t kRows = (kToolCount + TFormToolbar::kColumns - 1) / TFormToolbar::kColumns;
// The extra 2 is a one-pixel margin on both sides, matching the 1 that CellOf adds.
constexpr std::int32_t kSurfaceWidth = TFormToolbar::kColumns * TFormToolbar::kCell + 2;
constexpr std::int32_t kSurfaceHeight = kRows * TFormToolbar::kCell + 2;
constexpr std::int32_t kToolImageHeight = 22;

QPoint CellOf(std::int32_t index) {
  return {1 + (index % TFormToolbar::kColumns) * TFormToolbar::kCell,
          1 + (index / TFormToolbar::kColumns) * TFormToolbar::kCell};
}

// The selection frame: four lines with cut corners, their corners softened.
void DrawSelectionFrame(CImage32& image, QPoint cell) {
  const std::int32_t x = cell.x();
  const std::int32_t y = cell.y();
  image.BlendHLine(x + 2, x + 21, y, kFrameColor, 255);
  image.BlendHLine(x + 2, x + 21, y + 23, kFrameColor, 255);
  image.BlendVLine(x, y + 2, y + 21, kFrameColor, 255);
  image.BlendVLine(x + 23, y + 2, y + 21, kFrameColor, 255);
  // The lines stop two pixels short of each corner; three pixels per corner are blended here at
  // half strength, and the outermost one, such as (0, 0), stays untouched.
  constexpr std::int32_t kCorners[][2] = {{1, 0},  {0, 1},  {1, 1},  {22, 0},  {23, 1},  {22, 1},
                                          {1, 23}, {0, 22}, {1, 22}, {22, 23}, {23, 22}, {22, 22}};
  for (const auto& [dx, dy] : kCorners) image.BlendHLine(x + dx, x + dx, y + dy, kFrameColor, 128);
}

}  // namespace

TFormToolbar::TFormToolbar(IPanelHost& host)
    : CToolWindow(host, "TFormToolbar", "ToolWindow", ToolFrame::Fixed), host_(host) {
  setWindowTitle(QStringLiteral("ツール"));
  panel_ = Make<CImagePanel>("PaintBox");
  panel_->setFixedSize(kSurfaceWidth, kSurfaceHeight);
  statusBar_ = StatusBar("StatusBar");
  auto* column = static_cast<QVBoxLayout*>(layout());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  AddWidget(panel_);
  AddWidget(statusBar_);

  CImagePanel::THandlers& handlers = panel_->Handlers();
  handlers.mouseDown = [this](MouseButton button, ShiftState, int x, int y) {
    MouseDown(static_cast<std::int32_t>(button), x, y);
  };
  handlers.mouseMove = [this](ShiftState, int x, int y) { MouseMove(x, y); };
  handlers.mouseEnter = [this] { CheckPointerLeave(); };
  handlers.mouseLeave = [this] { CheckPointerLeave(); };

  // Icons come first because UpdateSize ends in Redraw, which draws them; the status bar must
  // already exist too, since its height goes into the window's.
  FollowSystemColours();
  currentImage_.Resize(kCell, kToolImageHeight);
  currentImage_.Fill(0xffffffff);
  UpdateSize();
}

TFormToolbar::~TFormToolbar() = default;

void TFormToolbar::FollowSystemColours() {
  // The toolbar's ground is the desktop's window colour, and the icons are drawn for it.
  host_.System().SetViewBackColor(palette().color(QPalette::Window).rgb());
  const IconGround ground = IconGroundFor(host_.System().GetViewBackColor());
  // The drawings are independent of each other: they are rendered at once.
  RunWorkers(kToolCount, [&](int i) {
    LoadIconImage(std::string("tools/") + std::string(ToolRows()[i].icon), kToolIconSide, icons_[i], ground);
  });
}

void TFormToolbar::changeEvent(QEvent* event) {
  CToolWindow::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) {
    FollowSystemColours();
    SetToolIcon(GetCurrentToolIndex());
    Redraw();
  }
}

void TFormToolbar::UpdateSize() {
  SetClientSize(QSize(kSurfaceWidth, kSurfaceHeight + statusBar_->sizeHint().height()));
  surface_.Resize(kSurfaceWidth, kSurfaceHeight);
  Redraw();
}

void TFormToolbar::SetDefaultPlacement() {
  UpdateSize();
  const QRect outer = FrameGeometry();
  QRect color;
  if (CToolWindow* window = host_.ToolWindows().FindSection("ColorWindow")) {
    color = window->FrameGeometry();
  } else {
    // Where the colour window would stand: left of the navigator, whose top is the highest a tool
    // window takes.
    const QRect main = host_.MainWindow().frameGeometry();
    // With the main window at 0 and 1920 wide the left edge is 1476; a toolbar 60 wide then goes
    // to 1414, two pixels clear of it.
    color = QRect(main.left() + main.width() - 232 - 212, host_.MinToolWindowTop(main.top()), 212, 196);
  }
  PlaceDefault(QPoint(color.left() - outer.width() - 2, color.top()));
}

void TFormToolbar::UpdateFromMask(std::uint32_t mask) {
  if (mask & Refresh::ToolbarAndOptions) Redraw();
  // Selecting again, not just repainting, brings the mode, the icon, the label and the following
  // windows in line with a record changed elsewhere.
  if (mask & Refresh::ToolbarState) ReselectTool();
}

void TFormToolbar::ActiveDocumentChanged() {
  Redraw();
}

std::int32_t TFormToolbar::HitTest(std::int32_t x, std::int32_t y) {
  // Division rounds toward zero, so a small negative coordinate would otherwise land in the first
  // column or row.
  if (x < 0 || y < 0) return -1;
  const std::int32_t column = x / kCell;
  // Without this a point right of the last column would count as a cell of the next row.
  if (column >= kColumns) return -1;
  const std::int32_t index = column + (y / kCell) * kColumns;
  return index < kToolCount ? index : -1;
}

std::int32_t TFormToolbar::GetCurrentToolIndex() const {
  return ToolIndexOf(host_.ToolState());
}

void TFormToolbar::SelectTool(std::int32_t index, bool remember) {
  if (index < 0 || index >= kToolCount) return;
  CMangaSystem& system = host_.System();
  // The old mode is read before it is cleared, so picking the selection pen again compares on with
  // on and FollowSelectPenMode does nothing.
  const bool wasSelectPen = system.IsSelectPenMode();
  system.SetSelectPenMode(false);
  TMangaToolState& tool = host_.ToolState();
  (tool.*ToolRows()[index].select)();
  if (index == kToolSelectPen) system.SetSelectPenMode(true);
  FollowSelectPenMode(wasSelectPen);
  if (CMangaEvent* input = host_.ActiveInput()) input->GetAnchorInfo().Clear();
  SetToolIcon(index);
  // The windows that follow the tool, in the order they are made: snap page, tool options (icon,
  // enables, page, previews), the brush windows.
  host_.ToolWindows().ToolChanged();
  Redraw();
  UpdateToolLabel();
  // Copied once select has filled the record; ReselectToolKeepSaved passes false to leave the
  // earlier copy alone.
  if (remember) savedTool_.CopyFrom(tool);
}

void TFormToolbar::FollowSelectPenMode(bool wasOn) {
  const bool on = host_.System().IsSelectPenMode();
  CMangaEngine* engine = host_.ActiveEngine();
  if (on == wasOn || engine == nullptr) return;
  // Leaving the mode frees the mask's empty tiles and then rebuilds the ants from that mask;
  // entering it only repaints.
  if (!on) {
    if (CMangaSelect* select = engine->GetActiveSelect()) {
      select->GetMask().FreeEmptyTiles();
      select->GetAnts().Build(select->GetMask());
    }
  }
  if (CMangaView* view = host_.ActiveView()) view->InvalidateAll();
  host_.UpdateWindows(Refresh::DocumentRepaint);
}

void TFormToolbar::ReselectTool() {
  // A record that matches no tool gives index 0, so reselecting turns it into the Brush.
  SelectTool(GetCurrentToolIndex(), true);
}

void TFormToolbar::ReselectToolKeepSaved() {
  SelectTool(GetCurrentToolIndex(), false);
}

void TFormToolbar::SetToolIcon(std::int32_t index) {
  currentImage_.Resize(kCell, kToolImageHeight);
  currentImage_.Fill(0xffffffff);
  // Drawn for a light ground whatever the toolbar's, since it stands on white.
  CImage32 icon;
  LoadIconImage(std::string("tools/") + std::string(ToolRows()[index].icon), kToolIconSide, icon);
  TBltOp32 op;
  op.op = OpCode(BlendOp::Normal);
  currentImage_.BltImage(op, 0, 0, icon);
  DrawRectOutline32(currentImage_, 0, 0, kCell, kToolImageHeight, 0xff000000, 64);
}

void TFormToolbar::Redraw() {
  // Until UpdateSize has given the surface its width there is nothing to draw on, and an earlier
  // call returns here.
  if (surface_.GetWidth() != kSurfaceWidth) return;
  surface_.Fill(host_.System().GetViewBackColor());
  const std::int32_t current = GetCurrentToolIndex();
  TBltOp32 op;
  op.op = OpCode(BlendOp::Normal);
  for (std::int32_t i = 0; i < kToolCount; ++i) {
    // The hovered icon is half transparent over the ground, except the current tool's, which stays
    // at full strength.
    op.opacity = i == hover_ && i != current ? 128 : 255;
    const QPoint cell = CellOf(i);
    surface_.BltImage(op, cell.x(), cell.y(), icons_[i]);
  }
  DrawSelectionFrame(surface_, CellOf(current));
  surface_.DrawToWindowAt(*panel_, 0, 0);
}

std::u16string TFormToolbar::GetToolName(std::int32_t index) {
  return UiTextToolbar(index);
}

void TFormToolbar::UpdateToolLabel() {
  CToolWindow* options = host_.ToolWindows().FindSection("ControlWindow");
  auto* label = options ? options->findChild<QLabel*>(QStringLiteral("LabelTool")) : nullptr;
  if (!label) return;
  // The label index, unlike the framed one, can be -1, which clears the text.
  const std::int32_t index = ToolLabelIndexOf(host_.ToolState());
  label->setText(index < 0 ? QString() : ToQString(GetToolName(index)));
}

QRect TFormToolbar::ListArea() const {
  return panel_->geometry();
}

void TFormToolbar::PointerLeftList() {
  hover_ = -1;
  Redraw();
}

void TFormToolbar::MouseMove(std::int32_t x, std::int32_t y) {
  hover_ = HitTest(x, y);
  Redraw();
}

void TFormToolbar::MouseDown(std::int32_t button, std::int32_t x, std::int32_t y) {
  // Asked before the button is looked at, so a press of any button reaches it; a refusal keeps the
  // current tool.
  if (!host_.ConfirmEndTransform()) return;
  if (button != static_cast<std::int32_t>(MouseButton::Left)) return;
  const std::int32_t index = HitTest(x, y);
  if (index >= 0) SelectTool(index, true);
}

}  // namespace zenk
