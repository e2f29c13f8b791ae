/*
 * Keeps the small picture, its view frame and the undo and redo captions in step with a view that
 * can also be changed elsewhere. Refresh masks and button presses redraw at once, and a timer
 * compares the engine, the view state and the edit serial with the values last seen. LayoutView
 * records the engine, DrawView the view state and RefreshThumbnail the serial, so those three
 * fields decide what the next tick does. Pointer input on the picture goes through view_, and the
 * mask it returns is handed to the host.
 */
#include "ui/panels/navi/navi_win.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <numeric>

#include "core/base/clock.h"
#include "core/base/perf_timers.h"
#include "core/base/text_convert.h"
#include "core/edit/input/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/undo/manga_undo.h"
#include "core/host/wait_cursor.h"
#include "core/view/manga_view.h"
#include "platform/image_panel.h"
#include "ui/panels/panel_host.h"
#include "ui/panels/widgets/svg_icon.h"

namespace zenk {
namespace {

// The tick runs about 20 times a second for as long as the window exists, so its checks must stay
// cheap when nothing has changed.
constexpr int kWatchIntervalMs = 50;
constexpr QSize kIconSize(16, 16);

// Empty for a missing step or one without a caption, and an empty text makes ShareStrip hide the
// panel. A step "Layer (Rotate)" with the prefix "<< " reads "<< Layer (Rotate)".
QString StepText(const char* prefix, const TUndoData* step) {
  if (step == nullptr || step->caption.empty()) return {};
  return QString::fromUtf8(prefix) + QString::fromStdString(step->caption);
}

}  // namespace

// A status panel that shortens its text with an ellipsis to the width the status bar gives it, and
// shows the whole text as its tool tip then. Its text never widens the window.
class TFormNavi::CStepPanel final : public QLabel {
 public:
  explicit CStepPanel(QWidget* parent) : QLabel(parent) {
    // Ignored takes the text's own width out of the layout's reckoning; the 50 pixel minimum still
    // keeps a shown panel from collapsing.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(50);
  }
  void SetFullText(const QString& text) {
    // UpdateStatus sets the same text on nearly every tick; returning here saves measuring and
    // setting it again.
    if (text == full_) return;
    full_ = text;
    Elide();
  }
  bool HasText() const { return !full_.isEmpty(); }
  /// The width the whole text needs.
  int NeededWidth() const { return fontMetrics().horizontalAdvance(full_) + 2 * margin() + 2 * indent() + 4; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    Elide();
  }
  // A text set while the panel was hidden was shortened to the width it had then.
  void showEvent(QShowEvent* event) override {
    QLabel::showEvent(event);
    Elide();
  }

 private:
  // Cuts from full_ each time, not from the text on show, so a panel that grows wider gets its
  // lost characters back.
  void Elide() {
    const int room = std::max(0, contentsRect().width() - 2 * margin() - 2 * indent());
    const QString shown = fontMetrics().elidedText(full_, Qt::ElideRight, room);
    setText(shown);
    setToolTip(shown != full_ ? full_ : QString());
  }

  QString full_;
};

TFormNavi::TFormNavi(IPanelHost& host)
    : CToolWindow(host, "TFormNavi", "NaviWindow", ToolFrame::Sizeable), panelHost_(host) {
  setWindowTitle(QStringLiteral("ナビゲータ"));
  layout()->setContentsMargins(0, 0, 0, 0);
  layout()->setSpacing(0);
  setCursor(Qt::PointingHandCursor);

  ToolBar_ = new QToolBar(this);
  ToolBar_->setObjectName(QStringLiteral("ToolBar"));
  ToolBar_->setIconSize(kIconSize);
  ToolBar_->setMovable(false);
  // ToolButton appends to the tool bar, so the order of these calls is the order on screen.
  ToolButtonZoomIn_ = ToolButton("ToolButtonZoomIn", "navi_zoom_in", &TFormNavi::ToolButtonZoomInMouseDown);
  ToolButtonZoomOut_ =
      ToolButton("ToolButtonZoomOut", "navi_zoom_out", &TFormNavi::ToolButtonZoomOutMouseDown);
  ToolButtonZoomDefault_ =
      ToolButton("ToolButtonZoomDefault", "navi_zoom_100", &TFormNavi::ToolButtonZoomDefaultMouseDown);
  ToolBar_->addSeparator();
  ToolButtonLeft_ = ToolButton("ToolButtonLeft", "navi_rotate_left", &TFormNavi::ToolButtonLeftMouseDown);
  ToolButtonRight_ = ToolButton("ToolButtonRight", "navi_rotate_right", &TFormNavi::ToolButtonRightMouseDown);
  ToolButtonFlip_ = ToolButton("ToolButtonFlip", "navi_flip", &TFormNavi::ToolButtonFlipMouseDown);
  ToolButtonDefault_ = ToolButton("ToolButtonDefault", "navi_reset", &TFormNavi::ToolButtonDefaultMouseDown);
  // Starts hidden; UpdateToolbar shows it once there is an active view.
  ToolBar_->hide();
  AddWidget(ToolBar_);

  PaintBoxNavi_ = new CImagePanel(this);
  PaintBoxNavi_->setObjectName(QStringLiteral("PaintBoxNavi"));
  // With tracking on, moves arrive without a pressed button too, so PictureMove also runs while
  // the pointer only hovers.
  PaintBoxNavi_->setMouseTracking(true);
  PaintBoxNavi_->setMinimumSize(32, 32);
  PaintBoxNavi_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  CImagePanel::THandlers& handlers = PaintBoxNavi_->Handlers();
  handlers.mouseDown = [this](MouseButton button, ShiftState, int x, int y) { PictureDown(button, x, y); };
  handlers.mouseMove = [this](ShiftState shift, int x, int y) { PictureMove(shift, x, y); };
  handlers.mouseUp = [this](MouseButton, ShiftState, int, int) { PictureUp(); };
  handlers.doubleClick = [this] { ToolButtonDefaultMouseDown(); };
  handlers.mouseWheel = [this](int delta, ShiftState shift, int, int) {
    panelHost_.WheelToChild(delta, shift);
    return true;
  };
  // Tied to the box and not to the window, because showing or hiding the tool bar can change the
  // box's height while the window keeps its size.
  handlers.resized = [this](int, int) { LayoutView(); };
  AddWidget(PaintBoxNavi_);

  StatusBar_ = new QStatusBar(this);
  StatusBar_->setObjectName(QStringLiteral("StatusBar"));
  StatusBar_->setSizeGripEnabled(false);
  // The two captions share the strip by what each needs, so that a long undo caption is not cut while
  // the redo side stands empty.
  auto* steps = new QWidget(StatusBar_);
  stepRow_ = new QHBoxLayout(steps);
  stepRow_->setContentsMargins(0, 0, 0, 0);
  // The reference lets the loop fill panels_ itself. Index 0 is undo and 1 is redo, here and in
  // UpdateStatus, and ShareStrip uses the same index for the layout's stretch.
  for (CStepPanel*& panel : panels_) {
    panel = new CStepPanel(steps);
    stepRow_->addWidget(panel, 1);
  }
  StatusBar_->addWidget(steps, 1);
  panels_[0]->setObjectName(QStringLiteral("PanelUndo"));
  panels_[1]->setObjectName(QStringLiteral("PanelRedo"));
  AddWidget(StatusBar_);

  watch_.setInterval(kWatchIntervalMs);
  QObject::connect(&watch_, &QTimer::timeout, this, [this] {
    // A document window's engine is replaced once its file has been read: lay out for the new one.
    if (panelHost_.ActiveEngine() != shownEngine_) ActiveDocumentChanged();
    // Runs before the frame check: when it redraws, DrawView stores the new view state and the
    // next line has nothing left to do.
    RefreshThumbnail();
    if (ViewState() != framedView_) DrawView();
    // A message here is the render time of a drag, and QStatusBar hides the captions behind it, so
    // they wait until ClearTiming has removed it.
    if (StatusBar_->currentMessage().isEmpty()) UpdateStatus();
  });
  watch_.start();
}

TFormNavi::~TFormNavi() = default;

QToolButton* TFormNavi::ToolButton(std::string_view name, std::string_view icon,
                                   void (TFormNavi::*handler)()) {
  auto* button = new QToolButton(ToolBar_);
  // A string_view need not end in a zero byte, so the length is passed along.
  button->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  button->setIcon(DrawingIcon(QStringLiteral(":/icons/") + QString::fromUtf8(icon.data(), icon.size()) +
                              QStringLiteral(".svg")));
  button->setAutoRaise(true);
  // A press leaves the keyboard focus where it was.
  button->setFocusPolicy(Qt::NoFocus);
  // The buttons act on the press, so a held view drag elsewhere is never interrupted by a click.
  QObject::connect(button, &QToolButton::pressed, this, [this, handler] { (this->*handler)(); });
  ToolBar_->addWidget(button);
  return button;
}

void TFormNavi::SetDefaultPlacement() {
  const QRect main = panelHost_.MainWindow().frameGeometry();
  const QSize size(230, 200);
  // The top right corner of the main window, 2 pixels in: with left 0 and width 1600, x is 1600 -
  // 230 - 2 = 1368. left() + width() is used because QRect::right() is one less than the true
  // edge.
  PlaceDefault(QPoint(main.left() + main.width() - size.width() - 2, panelHost_.MinToolWindowTop(main.top())),
               size);
}

void TFormNavi::UpdateFromMask(std::uint32_t mask) {
  // The layout bit wins because LayoutView draws as well. The captions are brought up to date for
  // any mask, even one without a navigator bit.
  if (mask & Refresh::NavigatorLayout) {
    LayoutView();
  } else if (mask & Refresh::NavigatorImage) {
    DrawView();
  }
  UpdateStatus();
}

void TFormNavi::ActiveDocumentChanged() {
  UpdateToolbar();
  LayoutView();
}

void TFormNavi::FormShow() {
  UpdateToolbar();
  // DrawView does nothing while the window is hidden, so the picture is laid out and drawn afresh
  // on showing.
  LayoutView();
}

void TFormNavi::FormResize() {
  ShareStrip();
}

void TFormNavi::LayoutView() {
  // Stored first so that the tick stops seeing a new engine. The pointer is only compared, never
  // followed, so it may outlast its engine.
  shownEngine_ = panelHost_.ActiveEngine();
  view_.Layout(panelHost_.ActiveView(), PaintBoxNavi_->width(), PaintBoxNavi_->height(), highQuality_);
  DrawView();
  UpdateStatus();
}

// The values are compared exactly, which works because they are read and not recomputed: an
// unchanged view gives equal numbers. The factor 1.0 makes the sizes doubles, since a braced list
// accepts no integer variable in their place.
std::array<double, 8> TFormNavi::ViewState() const {
  const CMangaView* view = panelHost_.ActiveView();
  if (view == nullptr) return {};
  const CMangaViewInfo& info = *view->GetInfo();
  return {info.GetZoom(),
          info.GetRotation(),
          info.GetScrollX(),
          info.GetScrollY(),
          info.GetMirror().x,
          info.GetMirror().y,
          1.0 * view->GetClientWidth(),
          1.0 * view->GetClientHeight()};
}

void TFormNavi::DrawView() {
  if (!isVisible()) return;
  // Recorded before drawing, so a Draw that returns false is not repeated on each tick for the
  // same view state.
  framedView_ = ViewState();
  if (view_.Draw(panelHost_.ActiveView())) PaintBoxNavi_->SetImage(view_.GetDisplay().GetQImage());
}

void TFormNavi::RefreshThumbnail() {
  CMangaView* view = panelHost_.ActiveView();
  CMangaEngine* engine = panelHost_.ActiveEngine();
  CMangaEvent* input = panelHost_.ActiveInput();
  // No refresh during a drag, here or on the canvas, nor while the engine is busy; a later tick
  // tries again.
  if (view == nullptr || engine == nullptr || engine->IsBusy() || view_.IsDragging()) return;
  if (input != nullptr && input->IsDragging()) return;
  const CMangaUndo* undo = panelHost_.ActiveUndo();
  const std::uint64_t serial = undo != nullptr ? undo->GetEditSerial() : 0;
  if (serial != thumbnailSerial_) {
    // An edit that marked no area still has to count, so a new serial marks the whole canvas as
    // changed. If the delay below then returns, the serial still differs and the next tick marks
    // it again.
    engine->GetMerged().GetChangedRect().Union(NRECT(0, 0, engine->GetWidth(), engine->GetHeight()));
  }
  if (engine->GetMerged().GetChangedRect().IsEmpty()) return;
  const CMangaLayer* layer = engine->GetActiveLayer();
  // Counts from the active layer's last change: after 400 ms or exactly 1000 ms it still waits, at
  // 1001 ms it goes on. Continued drawing therefore keeps putting the thumbnail off. Without an
  // active layer there is no wait.
  if (layer != nullptr && ElapsedMs(layer->GetChangeTime(), GetTimeMs()) <= kThumbnailDelayMs) return;
  // A vector layer's cache is rendered first, so that the thumbnail is made from its present
  // strokes. The wait cursor object lives to the end of this block.
  if (layer != nullptr && layer->IsVector()) {
    CWaitCursor wait = BeginWaitCursor();
    CMangaLayer& active = *engine->GetActiveLayer();
    active.RenderVectorCache();
    active.RefreshAll();
  }
  if (view_.RefreshThumbnail(*view, highQuality_)) {
    // Stored only on success, so a refresh that failed is tried again at the next tick.
    thumbnailSerial_ = serial;
    DrawView();
  }
}

void TFormNavi::UpdateStatus() {
  CMangaView* view = panelHost_.ActiveView();
  CMangaUndo* undo = panelHost_.ActiveUndo();
  // The buttons keep their states here; only the captions are emptied.
  if (view == nullptr || undo == nullptr) {
    panels_[0]->SetFullText({});
    panels_[1]->SetFullText({});
    ShareStrip();
    return;
  }
  // An exact comparison: only a zoom of precisely 1.0 disables the button.
  ToolButtonZoomDefault_->setEnabled(view->GetInfo()->GetZoom() != 1.0);
  ToolButtonDefault_->setEnabled(view->GetInfo()->IsRotatedOrMirrored());
  const QString undoText = StepText("<< ", undo->CanUndo() ? undo->GetUndoTop() : nullptr);
  const QString redoText = StepText(">> ", undo->CanRedo() ? undo->GetRedoTop() : nullptr);
  panels_[0]->SetFullText(undoText);
  panels_[1]->SetFullText(redoText);
  ShareStrip();
}

void TFormNavi::ShareStrip() {
  for (int i = 0; i < 2; ++i) {
    CStepPanel* panel = panels_[static_cast<std::size_t>(i)];
    panel->setVisible(panel->HasText());
    // Needed widths of 120 and 40 share the strip 3 to 1. A hidden panel gets no room whatever its
    // stretch, so the other takes it all.
    stepRow_->setStretch(i, std::max(1, panel->NeededWidth()));
  }
}

void TFormNavi::UpdateToolbar() {
  ToolBar_->setVisible(panelHost_.ActiveView() != nullptr);
  UpdateStatus();
}

void TFormNavi::AddTiming(std::int32_t ms) {
  if (panelHost_.ActiveView() == nullptr) return;
  // The samples form a ring, with the newest overwriting the oldest.
  timingIndex_ = (timingIndex_ + 1) % kTimingSamples;
  timings_[timingIndex_] = ms;
  const std::int32_t average = std::accumulate(timings_.begin(), timings_.end(), 0) / kTimingSamples;
  // Integer division gives 0 when the eight samples add up to less than 8 ms, and the frame rate
  // below divides by this value. Eight samples of 16 ms add up to 128 and read "16 [ms] / 62 [fps]
  // ".
  if (average == 0) return;
  StatusBar_->showMessage(QString::number(average) + QStringLiteral(" [ms] / ") +
                          QString::number(1000 / average) + QStringLiteral(" [fps] "));
}

void TFormNavi::ClearTiming() {
  StatusBar_->clearMessage();
}

void TFormNavi::LogPerfTimers() {
  if (perfLog_) {
    auto slot = [](int i) { return QString::number(GetPerfTimer(i)); };
    const QString first = QStringLiteral("res tmp ") + slot(4) + QStringLiteral(", res show ") + slot(5) +
                          QStringLiteral(", vector ") + slot(6) + QStringLiteral(" , draw show ") + slot(7);
    const QString second = QStringLiteral("show tmp ") + slot(8) + QStringLiteral(", tmp dest ") + slot(9) +
                           QStringLiteral(", post ") + slot(10);
    perfLog_(first.toStdU16String());
    perfLog_(second.toStdU16String());
    perfLog_(std::u16string());
  }
  // Outside the test, so the slots are cleared whether or not a log is connected.
  ResetViewPerfTimers();
}

void TFormNavi::ApplyMask(std::uint32_t mask) {
  if (mask != 0) panelHost_.UpdateWindows(mask);
}

void TFormNavi::PictureDown(MouseButton button, int x, int y) {
  // Moves and the release keep coming when the pointer leaves the box; PictureUp has to give the
  // mouse back.
  PaintBoxNavi_->grabMouse();
  ApplyMask(view_.MouseDown(panelHost_.ActiveInput(), panelHost_.ActiveViewWindow(), x, y,
                            static_cast<std::int32_t>(button)));
  PaintBoxNavi_->SetImage(view_.GetDisplay().GetQImage());
}

void TFormNavi::PictureMove(ShiftState shift, int x, int y) {
  // Taken before the view moves and read again after the other windows were told, so one sample
  // covers both.
  const std::uint32_t start = GetTimeMs();
  const std::uint32_t mask = view_.MouseMove(panelHost_.ActiveInput(), panelHost_.ActiveViewWindow(), x, y);
  if (mask == 0) return;
  ApplyMask(mask);
  PaintBoxNavi_->SetImage(view_.GetDisplay().GetQImage());
  // Only left drags are timed; a right drag zooms and adds no sample.
  if (Has(shift, ShiftState::Left)) AddTiming(static_cast<std::int32_t>(ElapsedMs(start, GetTimeMs())));
}

void TFormNavi::PictureUp() {
  PaintBoxNavi_->releaseMouse();
  // Read before MouseUp, because that call ends the drag whose button is asked for.
  const bool zoomed = view_.GetButton() == static_cast<std::int32_t>(MouseButton::Right);
  std::uint32_t mask = view_.MouseUp(panelHost_.ActiveInput(), panelHost_.ActiveViewWindow());
  // Brush sizes are shown at the canvas zoom.
  if (zoomed && mask != 0) mask |= Refresh::BrushWindow | Refresh::BrushControl;
  ApplyMask(mask);
  // The message goes first, which brings the captions back into sight before they are updated.
  ClearTiming();
  UpdateStatus();
  LogPerfTimers();
}

// Like the other button handlers, runs the main window's action by name and then draws at once
// instead of waiting for the tick.
void TFormNavi::ToolButtonZoomInMouseDown() {
  panelHost_.RunCommand("ActionViewZoomIn");
  DrawView();
  UpdateStatus();
}

void TFormNavi::ToolButtonZoomOutMouseDown() {
  panelHost_.RunCommand("ActionViewZoomOut");
  DrawView();
  UpdateStatus();
}

void TFormNavi::ToolButtonZoomDefaultMouseDown() {
  panelHost_.RunCommand("ActionViewConst100");
  DrawView();
  // After the command has set the zoom to 1.0, this disables the button that was just pressed.
  UpdateStatus();
}

void TFormNavi::ToolButtonLeftMouseDown() {
  panelHost_.RunCommand("ActionViewLeft");
  DrawView();
  UpdateStatus();
}

void TFormNavi::ToolButtonRightMouseDown() {
  panelHost_.RunCommand("ActionViewRight");
  DrawView();
  UpdateStatus();
}

void TFormNavi::ToolButtonFlipMouseDown() {
  panelHost_.RunCommand("ActionViewFlip");
  DrawView();
  UpdateStatus();
}

void TFormNavi::ToolButtonDefaultMouseDown() {
  // A double click on the picture also ends up here, and the picture stays in place without a
  // document, when the tool bar is hidden.
  if (panelHost_.ActiveView() == nullptr) return;
  panelHost_.RunCommand("ActionViewFlipInit");
  DrawView();
  UpdateStatus();
}

}  // namespace zenk
