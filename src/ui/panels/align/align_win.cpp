/*
 * Shows the snap guides or the shape snaps as a row of icons and turns clicks on them into
 * settings of the host's align object. The current tool decides which of the two pages is up.
 * Clicks, tool changes, document changes and refresh masks all end in UpdateState, which reads the
 * settings back, sets the place button and the title, and redraws both boxes. The panel keeps only
 * the page and the images; the chosen values live in the align object.
 */
#include "ui/panels/align/align_win.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolButton>

#include "core/base/parallel.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_system.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/tool_state.h"
#include "core/lang/message_text.h"
#include "core/lang/text_catalogue.h"
#include "core/view/manga_view.h"
#include "platform/image_panel.h"
#include "platform/qt_text.h"
#include "ui/panels/navi/navi_win.h"
#include "ui/panels/panel_host.h"
#include "ui/panels/tool_windows.h"
#include "ui/panels/widgets/svg_icon.h"

namespace zenk {
namespace {

/// One value of a page: its engine message (-1 for "off") and its icon.
struct TAlignValue {
  std::int32_t message;
  const char* icon;
};

// The position in the table is the snap value itself, with 0 for off; the messages need not be in
// order. Strip cell 2 stands for value 3, which is the row with message 89. Moving a row changes
// what a click sets, and LoadIcons needs a row for each element of guideIcons_.
constexpr TAlignValue kGuideValues[] = {
    {-1, "snap_brush_off"},    {83, "snap_brush_para"},   {84, "snap_brush_xy"},    {89, "snap_brush_vanish"},
    {86, "snap_brush_radial"}, {87, "snap_brush_circle"}, {88, "snap_brush_curve"}, {85, "snap_brush_3d"},
};
constexpr TAlignValue kShapeValues[] = {
    {-1, "snap_shape_off"},
    {90, "snap_shape_grid"},
    {91, "snap_shape_cm"},
    {92, "snap_shape_mm"},
};

// The guides whose centre, angle or points are placed on the canvas.
bool IsPlacedGuide(std::int32_t mode) {
  // Off and other values not named here take the default branch: the place button stays disabled
  // for them and StartPlacing leaves their settings alone.
  switch (static_cast<SnapMode>(mode)) {
    case SnapMode::Parallel:
    case SnapMode::Vanish:
    case SnapMode::Radial:
    case SnapMode::Circle:
    case SnapMode::Curve:
    case SnapMode::Perspective3D:
      return true;
    default:
      return false;
  }
}

// The buttons of the curve guide's editor on the canvas, in the view's order.
constexpr const char* kCurveButtons[] = {"curve_close", "curve_rotate", "curve_updown", "curve_mirror"};

// Draws a drawing of the resources over white into a square cell of `target` at x.
void RenderIcon(CImage32& target, std::int32_t x, const char* name, int size = TFormAlign::kCell) {
  QImage cell(size, size, QImage::Format_ARGB32);
  cell.fill(Qt::white);
  QSvgRenderer drawing(QStringLiteral(":/icons/") + QString::fromLatin1(name) + QStringLiteral(".svg"));
  // A drawing that cannot be loaded leaves a plain white cell. The inner block ends the painter
  // before the pixels are read below.
  if (drawing.isValid()) {
    QPainter painter(&cell);
    drawing.render(&painter, QRectF(0, 0, size, size));
  }
  // Format_ARGB32 keeps each pixel in one 32-bit word, so a scan line can be read as an array of
  // them. Rows are fetched one by one because a line may have padding.
  for (int row = 0; row < cell.height(); ++row) {
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cell.constScanLine(row));
    for (int column = 0; column < cell.width(); ++column) target.SetPixel(x + column, row, pixels[column]);
  }
}

}  // namespace

TFormAlign::TFormAlign(IPanelHost& host)
    : CToolWindow(host, "TFormAlign", "AlignWindow", ToolFrame::Fixed),
      panelHost_(host),
      align_(host.Align()) {
  // The main window's Tab key hides and restores the window; it has no close box of its own.
  Dock().setFeatures(Dock().features() & ~QDockWidget::DockWidgetClosable);
  if (auto* close = Dock().findChild<QToolButton*>(QStringLiteral("CaptionClose"))) close->hide();
  layout()->setContentsMargins(4, 4, 3, 3);
  layout()->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  PaintBoxBrushOff_ = new CImagePanel(this);
  PaintBoxBrushOff_->setObjectName(QStringLiteral("PaintBoxBrushOff"));
  PaintBoxBrushOff_->setFixedSize(kCell, kCell);
  PaintBoxBrushOff_->Handlers().mouseDown = [this](MouseButton, ShiftState, int, int) {
    PaintBoxBrushOffMouseDown();
  };
  PaintBoxBrush_ = new CImagePanel(this);
  PaintBoxBrush_->setObjectName(QStringLiteral("PaintBoxBrush"));
  PaintBoxBrush_->setFixedSize(kCell * kGuideCells, kCell);
  // Only x is passed on, as the strip is a single row of cells.
  PaintBoxBrush_->Handlers().mouseDown = [this](MouseButton, ShiftState, int x, int) {
    PaintBoxBrushMouseDown(x);
  };
  SpeedButtonBrush_ = new QToolButton(this);
  SpeedButtonBrush_->setObjectName(QStringLiteral("SpeedButtonBrush"));
  SpeedButtonBrush_->setFixedSize(23, 22);
  SpeedButtonBrush_->setIcon(DrawingIcon(QStringLiteral(":/icons/snap_place.svg")));
  SpeedButtonBrush_->setToolTip(QStringLiteral("スナップの中心・角度を設定します"));
  SpeedButtonBrush_->setFocusPolicy(Qt::NoFocus);
  QObject::connect(SpeedButtonBrush_, &QToolButton::clicked, this, [this] { StartPlacing(); });
  row->addWidget(PaintBoxBrushOff_);
  row->addWidget(PaintBoxBrush_);
  row->addWidget(SpeedButtonBrush_);
  row->addStretch(1);
  AddLayout(row);
  SetClientSize(QSize(184, 29));
  // The icons must be loaded before the two calls that follow: one hands the curve buttons to the
  // view, the other draws the boxes from the icons.
  LoadIcons();
  GiveCurveButtons();
  UpdateState();
}

TFormAlign::~TFormAlign() = default;

void TFormAlign::LoadIcons() {
  struct TDrawing {
    CImage32* target;
    const char* name;
    int size;
  };
  // The list is complete before the workers start and is only read by them; each entry points to a
  // different image, so no two workers write to the same one.
  std::vector<TDrawing> drawings;
  for (std::size_t i = 0; i < guideIcons_.size(); ++i)
    drawings.push_back({&guideIcons_[i], kGuideValues[i].icon, kCell});
  for (std::size_t i = 0; i < shapeIcons_.size(); ++i)
    drawings.push_back({&shapeIcons_[i], kShapeValues[i].icon, kCell});
  for (std::size_t i = 0; i < curveButtons_.size(); ++i) {
    drawings.push_back({&curveButtons_[i], kCurveButtons[i], kCurveButton});
  }
  // Each drawing fills an image of its own: they are rendered at once.
  RunWorkers(static_cast<int>(drawings.size()), [&](int i) {
    const TDrawing& drawing = drawings[static_cast<std::size_t>(i)];
    drawing.target->Resize(drawing.size, drawing.size);
    RenderIcon(*drawing.target, 0, drawing.name, drawing.size);
  });
}

// The buttons go to the view that is active now, so ActiveDocumentChanged calls this again for the
// next one. With no view nothing is lost: the images stay in curveButtons_ until a document is
// opened.
void TFormAlign::GiveCurveButtons() {
  CMangaView* view = panelHost_.ActiveView();
  if (view == nullptr) return;
  for (std::size_t i = 0; i < curveButtons_.size(); ++i) {
    view->GetAux()->SetCurveButton(static_cast<std::int32_t>(i), curveButtons_[i]);
  }
}

void TFormAlign::SetDefaultPlacement() {
  QRect above;
  if (auto* navigator = panelHost_.ToolWindows().Find<TFormNavi>()) above = navigator->FrameGeometry();
  if (!above.isValid()) {
    const QRect main = panelHost_.MainWindow().frameGeometry();
    above = QRect(main.right() - 232, panelHost_.MinToolWindowTop(main.top()), 230, 0);
  }
  PlaceDefault(QPoint(above.left(), above.top() + above.height()));
}

void TFormAlign::UpdateFromMask(std::uint32_t mask) {
  if (mask & Refresh::SnapGuides) UpdateState();
}

void TFormAlign::ToolChanged() {
  SelectPage();
}

void TFormAlign::ActiveDocumentChanged() {
  GiveCurveButtons();
  UpdateState();
}

QString TFormAlign::ValueText(AlignPage page, std::int32_t value) {
  const std::span<const TAlignValue> values = page == AlignPage::Guides
                                                  ? std::span<const TAlignValue>(kGuideValues)
                                                  : std::span<const TAlignValue>(kShapeValues);
  // Zero and values outside the table read "off", so the message number -1 is never looked up. On
  // the guide page value 2 gives message 84, on the shape page message 91.
  if (value <= 0 || value >= static_cast<std::int32_t>(values.size())) return QStringLiteral("off");
  return ToQString(GetMessageText(values[static_cast<std::size_t>(value)].message));
}

// This does more than refresh the display: it can clear the incomplete mark and start a placement
// in the align object. The guide part runs on both pages, since the mode stays set while shape
// snaps are shown.
void TFormAlign::UpdateState() {
  const std::int32_t mode = align_.GetMode();
  bool enable = IsPlacedGuide(mode);
  // A guide that is not placed on the canvas cannot be half placed, so a mark left by the previous
  // guide is dropped.
  if (!enable) align_.incomplete = 0;
  enable = enable && panelHost_.ActiveView() != nullptr && align_.incomplete == 0;
  // A curve needs two points and a vanishing point four before it can snap: until then it is placed.
  const bool curveUnplaced =
      mode == static_cast<std::int32_t>(SnapMode::Curve) && align_.curvePoints.size() < 2;
  const bool vanishUnplaced = mode == static_cast<std::int32_t>(SnapMode::Vanish) && align_.vanishCount < 4;
  // A curve with one point or a vanishing guide with three starts placing here, and the button is
  // disabled because placing is already under way.
  if (curveUnplaced || vanishUnplaced) {
    align_.BeginPlacing();
    enable = false;
  }
  SpeedButtonBrush_->setEnabled(enable);
  const std::int32_t value = page_ == AlignPage::Guides ? mode : align_.GetShapeSnap();
  setWindowTitle(ToQString(UiTextAlign(0)) + QLatin1Char(' ') + ValueText(page_, value));
  DrawBoxes();
}

// Works in place on the one cell at x, so the caller must copy a fresh icon there first; dimming
// the same pixels again would darken them at every redraw.
void TFormAlign::DimIcon(CImage32& image, std::int32_t x) {
  image.BlendFillRect(x, 0, kCell, kCell, 0xFFFFFFFFu, 64);
  image.BlendFillRect(x, 0, kCell, kCell, 0xFF000000u, 64);
}

void TFormAlign::DrawBoxes() {
  const bool guides = page_ == AlignPage::Guides;
  const std::int32_t value = guides ? align_.GetMode() : align_.GetShapeSnap();
  // The guide page draws over the full width of the strip. The shape page has fewer cells, and
  // without this fill the guide icons would stay visible beyond them.
  if (!guides) strip_.Fill(panelHost_.System().GetViewBackColor());
  offBox_.CopyImage(0, 0, guides ? guideIcons_[0] : shapeIcons_[0]);
  if (value != 0) DimIcon(offBox_, 0);
  const std::int32_t cells = guides ? kGuideCells : kShapeCells;
  for (std::int32_t cell = 0; cell < cells; ++cell) {
    const CImage32& icon =
        guides ? static_cast<const CImage32&>(guideIcons_[static_cast<std::size_t>(cell) + 1])
               : static_cast<const CImage32&>(shapeIcons_[static_cast<std::size_t>(cell) + 1]);
    strip_.CopyImage(cell * kCell, 0, icon);
    // The chosen cell alone keeps its full colours: with value 3, cell 2 stays bright while the
    // others and the off box are dimmed. With value 0 the off box is the bright one.
    if (value != cell + 1) DimIcon(strip_, cell * kCell);
  }
  PaintBoxBrushOff_->SetImage(offBox_.GetQImage());
  PaintBoxBrush_->SetImage(strip_.GetQImage());
}

void TFormAlign::SelectPage() {
  const TMangaToolState& tool = panelHost_.ToolState();
  // Tools of neither kind keep the page that was up. The shape test comes first, so it wins if a
  // tool meets both.
  AlignPage page = page_;
  if (tool.IsShapeSnapTool()) {
    page = AlignPage::ShapeSnap;
  } else if (tool.IsPaintOrSelectPen()) {
    page = AlignPage::Guides;
  }
  if (page != page_) {
    page_ = page;
    SpeedButtonBrush_->setVisible(page_ == AlignPage::Guides);
  }
  // Runs even when the page is unchanged, so that a tool change also brings the button, title and
  // boxes up to date.
  UpdateState();
}

void TFormAlign::ChangeAndRefresh() {
  // Choosing a value drops a placement that was under way. This has to come before UpdateState,
  // which would otherwise keep the place button disabled.
  align_.incomplete = 0;
  UpdateState();
  // The canvas shows the guide, and the Snap menu checks the new value.
  panelHost_.UpdateWindows(Refresh::DocumentRepaint);
  panelHost_.UpdateCommandStates();
}

void TFormAlign::PaintBoxBrushOffMouseDown() {
  // Only the setting of the visible page is switched off; the other page keeps its value.
  if (page_ == AlignPage::Guides) {
    align_.SetMode(static_cast<std::int32_t>(SnapMode::Off));
  } else {
    align_.SetShapeSnap(static_cast<std::int32_t>(ShapeSnap::Off));
  }
  ChangeAndRefresh();
}

void TFormAlign::PaintBoxBrushMouseDown(int x) {
  // Division rounds towards zero, so without this test an x of -1 would count as cell 0 and choose
  // the first icon.
  if (x < 0) return;
  const std::int32_t cell = x / kCell;
  if (page_ == AlignPage::Guides) {
    if (cell >= kGuideCells) return;
    align_.SetMode(cell + 1);
  } else {
    // The strip keeps its width on this page, so clicks on the empty part to the right of the last
    // shape icon arrive here and are ignored.
    if (cell >= kShapeCells) return;
    align_.SetShapeSnap(cell + 1);
  }
  ChangeAndRefresh();
}

void TFormAlign::StartPlacing() {
  CMangaView* view = panelHost_.ActiveView();
  if (view == nullptr) return;
  const std::int32_t mode = align_.GetMode();
  if (mode == static_cast<std::int32_t>(SnapMode::Parallel)) {
    // The parallel guide turns about the point at the middle of the window; its angle is placed next.
    double x = 0;
    double y = 0;
    view->GetCenterOnCanvas(x, y);
    align_.BeginPlacing();
    // The cast cuts off the fraction: a middle at 350.7 becomes 350. Only the anchor is replaced
    // in this branch; the points and the curve's settings stay as they are.
    align_.anchorX = static_cast<std::int32_t>(x);
    align_.anchorY = static_cast<std::int32_t>(y);
  } else if (IsPlacedGuide(mode)) {
    // A guide placed anew starts from nothing: no ellipse, no fixed length, no pivot of the last one.
    // Esc brings the last one back.
    align_.BeginPlacing();
    // These fields are cleared only after BeginPlacing, which therefore still finds the last guide
    // whole.
    align_.curveEllipse = 0;
    align_.ellipseMade = 0;
    align_.fixedLength = 0;
    align_.hasPivot = 0;
    align_.ResetPoints();
    align_.curvePoints.clear();
  }
  UpdateState();
  panelHost_.UpdateWindows(Refresh::DocumentRepaint);
  // The click was made in this panel; activating the main window sends the following key presses
  // there.
  panelHost_.MainWindow().activateWindow();
}

}  // namespace zenk
