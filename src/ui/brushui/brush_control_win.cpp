/*
 * Hosts the brush control view in a tool window and connects it with the canvas, the brush window
 * and the size popup. Pointer events on the panel go to the view first; the window then repaints
 * and reports the value in its status bar. SyncWithBrush chooses the brush for the current tool,
 * gives it to the stroke and loads the bars, which must happen before anything reads the stroke's
 * brush. FitHeight follows the number of parameter rows, and FormResize renews the surface the
 * panel shows. valueKind_ remembers which value the status bar reports between events.
 */
#include "ui/brushui/brush_control_win.h"

#include <QImage>
#include <QLayout>
#include <QMainWindow>
#include <QPainter>
#include <QStatusBar>
#include <QSvgRenderer>

#include <charconv>
#include <cstring>

#include "core/base/clock.h"
#include "core/base/config_file.h"
#include "core/base/parallel.h"
#include "core/base/saturate.h"
#include "core/engine/manga_engine.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/tool/tool_state.h"
#include "core/host/wait_cursor.h"
#include "core/lang/text_catalogue.h"
#include "core/raster/geom/units.h"
#include "core/view/manga_view.h"
#include "platform/form_registry.h"
#include "platform/image_panel.h"
#include "platform/image_view.h"
#include "platform/qt_text.h"
#include "ui/brushui/brush_size_win.h"
#include "ui/brushui/brush_win.h"
#include "ui/panels/panel_host.h"
#include "ui/panels/tool_windows.h"

// The drawings are compiled into this library; a static library must register them itself.
static void InitBrushControlResources() {
  // Qt requires this macro to be used outside any namespace, which is why the function stands at
  // global scope.
  Q_INIT_RESOURCE(brush_control);
}

namespace zenk {
namespace {

// The same grey as the view's background, so the transparent parts of a drawing merge with the
// surface it is copied onto.
constexpr std::uint32_t kViewGround = 0xff808080u;
constexpr int kPopupGap = 10;

// Catalogue texts of the window.
constexpr std::int32_t kSizeResetText = 0;
constexpr std::int32_t kClickToResetText = 1;
constexpr std::int32_t kDiameterText = 2;
constexpr std::int32_t kMinWidthText = 3;
constexpr std::int32_t kOpacityText = 4;
constexpr std::int32_t kClickForListText = 5;

struct TDrawing {
  const char* name;
  int width;
  int height;
};
constexpr TDrawing kSizeIcon{"size", 15, 15};
constexpr TDrawing kRateIcon{"rate", 15, 15};
constexpr TDrawing kTransIcon{"trans", 15, 15};
constexpr TDrawing kUncheckedBox{"unchecked", 22, 15};
constexpr TDrawing kCheckedBox{"checked", 22, 15};

// A drawing of the window over the view's ground, as the view copies it.
CImage32 Drawing(const TDrawing& drawing) {
  // LoadImages runs this function on several workers at once. The initialiser of a local static
  // runs exactly once, with the other threads waiting for it, so the resources are registered
  // before any of them opens a drawing.
  static const bool registered = [] {
    InitBrushControlResources();
    return true;
  }();
  (void)registered;
  QImage picture(drawing.width, drawing.height, QImage::Format_ARGB32);
  picture.fill(kViewGround);
  QSvgRenderer renderer(QStringLiteral(":/brush_control/") + QString::fromLatin1(drawing.name) +
                        QStringLiteral(".svg"));
  // A drawing that cannot be read leaves a rectangle of the plain ground colour.
  if (renderer.isValid()) {
    QPainter painter(&picture);
    renderer.render(&painter);
  }
  CImage32 image(drawing.width, drawing.height);
  for (int y = 0; y < drawing.height; ++y) {
    // Copied row by row because QImage determines the start of its own scan lines, while the
    // target rows follow one another at exactly the drawing's width, four bytes a pixel.
    std::memcpy(image.GetPixels() + static_cast<std::ptrdiff_t>(y) * drawing.width, picture.constScanLine(y),
                static_cast<std::size_t>(drawing.width) * 4);
  }
  return image;
}

// std::to_chars ignores the locale, so the decimal separator is a point on any system. It writes
// no terminating null, so the text ends at end.ptr; its ASCII characters widen one by one to
// UTF-16.
std::u16string Fixed(double value, int decimals) {
  char buffer[64];
  const std::to_chars_result end =
      std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::fixed, decimals);
  return std::u16string(buffer, end.ptr);
}

// Rounds before formatting, so that a value ending in exactly one half follows RoundHalfAway and
// not the rounding of std::to_chars.
std::u16string Whole(double value) {
  return Fixed(static_cast<double>(SaturateCast(RoundHalfAway(value))), 0);
}

}  // namespace

// The view owns the surface through the unique_ptr; surface_ is a second, non-owning pointer to
// the same object, kept because the window needs its QImage. It must not be deleted here.
TFormBrushControl::TFormBrushControl(IPanelHost& host)
    : CToolWindow(host, "TFormBrushControl", "BrushControlWindow", ToolFrame::Fixed),
      panelHost_(host),
      surface_(new CImageViewWin32),
      view_(std::unique_ptr<CImage32>(surface_)) {
  setWindowTitle(QStringLiteral("ブラシコントロール"));
  layout()->setContentsMargins(0, 0, 0, 0);
  layout()->setSpacing(0);
  QFont small = font();
  small.setPixelSize(12);
  setFont(small);

  PaintBoxView = new CImagePanel(this);
  PaintBoxView->setObjectName(QStringLiteral("PaintBoxView"));
  // Without tracking, Qt reports moves only while a button is held, and the hover frame and the
  // hints over the preview would not appear.
  PaintBoxView->setMouseTracking(true);
  PaintBoxView->setAttribute(Qt::WA_InputMethodEnabled, false);
  CImagePanel::THandlers& handlers = PaintBoxView->Handlers();
  handlers.mouseDown = [this](MouseButton button, ShiftState, int x, int y) { ViewMouseDown(button, x, y); };
  handlers.mouseMove = [this](ShiftState, int x, int y) { ViewMouseMove(x, y); };
  handlers.mouseUp = [this](MouseButton, ShiftState, int, int) { ViewMouseUp(); };
  handlers.mouseWheel = [this](int delta, ShiftState shift, int, int) {
    panelHost_.WheelToChild(delta, shift);
    return true;
  };
  handlers.mouseEnter = [this] { PointerCrossed(); };
  handlers.mouseLeave = [this] { PointerCrossed(); };
  AddWidget(PaintBoxView);
  StatusBar = CToolWindow::StatusBar("StatusBar");
  AddWidget(StatusBar);

  // The order matters: the view borrows pointers to these image members, and it can reach a brush
  // only once Setup has given it the control, which SyncWithBrush and its FitHeight rely on.
  LoadImages();
  view_.Setup(&ImageBrushSize, &ImageBrushRate, &ImageBrushTrans, &ImageBrushUnchecked, &ImageBrushChecked,
              &panelHost_.GetControl());
  SyncWithBrush();
}

TFormBrushControl::~TFormBrushControl() = default;

void TFormBrushControl::LoadImages() {
  const std::pair<CImage32*, const TDrawing*> drawings[] = {{&ImageBrushSize, &kSizeIcon},
                                                            {&ImageBrushRate, &kRateIcon},
                                                            {&ImageBrushTrans, &kTransIcon},
                                                            {&ImageBrushUnchecked, &kUncheckedBox},
                                                            {&ImageBrushChecked, &kCheckedBox}};
  // Each drawing fills an image of its own: they are rendered at once.
  RunWorkers(static_cast<int>(std::size(drawings)),
             [&](int i) { *drawings[i].first = Drawing(*drawings[i].second); });
}

TFormBrushSize& TFormBrushControl::SizePopup() {
  return panelHost_.Forms().Get<TFormBrushSize>();
}

// May be null, so each caller has a path without the brush window.
TFormBrush* TFormBrushControl::BrushWindow() const {
  return panelHost_.ToolWindows().Find<TFormBrush>();
}

CBrushInfo* TFormBrushControl::StrokeBrush() const {
  return panelHost_.GetControl().GetStroke().GetBrushInfo();
}

// The height has to be settled first, because DefaultPlace subtracts it from the brush window's
// top. The resulting frame is remembered so that FitHeight can tell whether the window has been
// moved since.
void TFormBrushControl::PlaceAboveBrushWindow() {
  FitHeight();
  PlaceDefault(DefaultPlace());
  defaultFrame_ = FrameGeometry();
}

// With the brush window's top at 500 and the limit at 60, a window 200 high stands at 300,
// directly above it. At 460 high it would start at 40, over the limit, so it goes to the left of
// the brush window at 60. Without a brush window it stands just inside the main window's left
// edge.
QPoint TFormBrushControl::DefaultPlace() const {
  const QRect main = panelHost_.MainWindow().frameGeometry();
  const int top = panelHost_.MinToolWindowTop(main.top());
  const TFormBrush* brushes = BrushWindow();
  if (brushes == nullptr) return {main.left() + 2, top};
  const QRect below = brushes->FrameGeometry();
  const QSize size = FrameGeometry().size();
  if (below.top() - size.height() >= top) return {below.left(), below.top() - size.height()};
  // The rows of a brush with many parameters (a bitmap brush has seven) make the window too high to
  // stand above the brush window under the main window's menu: it stands beside it, on the side of
  // the canvas, so that neither window hides the other.
  return {below.left() - size.width(), top};
}

void TFormBrushControl::UpdateFromMask(std::uint32_t mask) {
  if ((mask & Refresh::BrushControl) == 0) return;
  SyncWithBrush();
  UpdateView();
  ShowValueText(BrushValueKind::Diameter);
}

// Another document changes the zoom of the preview and the resolution behind the millimetres but
// not the brush, so the bars need no new values.
void TFormBrushControl::ActiveDocumentChanged() {
  UpdateView();
  ShowValueText(BrushValueKind::Diameter);
}

void TFormBrushControl::ToolChanged() {
  SyncWithBrush();
  UpdateView();
  RefreshValueText();
}

// Eraser and stamp have brushes of their own; other tools use the control's current one. The
// choice is stored in the stroke, from which both the view and StrokeBrush read it, so it comes
// before the bars and the height are updated.
void TFormBrushControl::SyncWithBrush() {
  CMangaControl& control = panelHost_.GetControl();
  const TMangaToolState& tool = panelHost_.ToolState();
  CBrushInfo* brush = control.GetBrushInfo();
  if (tool.IsEraser()) {
    brush = &control.GetEraserBrush();
  } else if (tool.IsStamp()) {
    brush = &control.GetStampBrush();
  }
  control.GetStroke().SetBrushInfo(brush);
  // The gradient and the bucket never paint with the brush: its own parameters would say otherwise.
  view_.ShowParameters(!tool.IsGradientTool() && !tool.IsBucket());
  if (brush == nullptr) return;
  // The size bar gets its minimum before its value, so the value is set under the limit that
  // applies to it.
  view_.GetSizeBar().SetMinimum(CBrushInfo::kSizeMin);
  view_.GetSizeBar().SetValue(brush->size);
  view_.GetBar2().SetLowerLimit(0.0);
  view_.GetBar2().SetValue(0, brush->minR);
  view_.GetBar3().SetValue(0, brush->alpha);
  // Runs last because the number of rows depends on both the brush and ShowParameters above.
  FitHeight();
}

// Whether the window stands at its default place is judged before the resizing, since the new
// height would make its frame differ from the remembered one.
void TFormBrushControl::FitHeight() {
  // A window that still stands at its default place keeps standing clear of the brush window as its
  // rows come and go; one the artist moved stays where it was put.
  const bool atDefault =
      PlacedByDefault() && IsFloating() && IsFrameShown() && FrameGeometry() == defaultFrame_;
  const CBrushInfo* brush = StrokeBrush();
  const int count = brush ? view_.ShownParameterCount(*brush) : 0;
  int viewHeight = CMangaBrushControlView::kRowTop;
  // Seven rows give 64 + 16 * 7 + 1 = 177 pixels; the extra one leaves a line of ground below the
  // last row. With no rows the view ends with the preview, at 64.
  if (count > 0) viewHeight += CMangaBrushControlView::kRowHeight * count + 1;
  PaintBoxView->setFixedSize(kClientWidth, viewHeight);
  SetClientSize(QSize(kClientWidth, viewHeight + StatusBar->sizeHint().height()));
  if (!atDefault) return;
  PlaceFrame(DefaultPlace());
  FitOnScreen();
  // Read back from the window because FitOnScreen may have shifted it; remembering the requested
  // place instead would make the next comparison take it for a window the user moved.
  defaultFrame_ = FrameGeometry();
}

// The panel is handed the surface's image again after the view has resized it, and the repaint
// follows because the resized surface has to be drawn anew.
void TFormBrushControl::FormResize() {
  view_.Resize(PaintBoxView->width(), PaintBoxView->height());
  PaintBoxView->SetImage(surface_->GetQImage());
  UpdateView();
}

void TFormBrushControl::UpdateView() {
  // A bar being dragged takes over the status text. ShowValueText also stores its kind, so the
  // same value is still reported after the release.
  if (view_.GetSizeBar().IsDragging()) ShowValueText(BrushValueKind::Diameter);
  if (view_.GetBar2().IsDragging()) ShowValueText(BrushValueKind::MinWidth);
  if (view_.GetBar3().IsDragging()) ShowValueText(BrushValueKind::Opacity);
  const CMangaView* canvas = panelHost_.ActiveView();
  view_.Draw(canvas ? canvas->GetInfo()->GetZoom() : 1.0);
  PaintBoxView->update();
}

std::u16string TFormBrushControl::ValueText(BrushValueKind kind, const CBrushInfo& brush,
                                            std::optional<std::int32_t> dpi) {
  switch (kind) {
    case BrushValueKind::Diameter: {
      // The size is cut, not rounded, to tenths: 12.37 shows as 12.3. From 100 on the decimals go,
      // and 150.75 is cut to 150.7 and shown as 151.
      const double s = std::trunc(brush.size * 10.0) * 0.1;
      std::u16string text =
          UiTextBrushControl(kDiameterText) + u": " + (s < 100.0 ? Fixed(s, 1) : Whole(s)) + u" [px]";
      // Ten times the pixels in centimetres is the same number as the pixels in millimetres: 30 px
      // at 300 dpi are passed as 300 and give 2.54.
      if (dpi) text += u"  " + Fixed(PixelsToCm(s * 10.0, *dpi), 2) + u" [mm]";
      return text;
    }
    case BrushValueKind::MinWidth:
      return UiTextBrushControl(kMinWidthText) + u": " + Whole(brush.minR * 100.0) + u" [%]";
    case BrushValueKind::Opacity:
      return UiTextBrushControl(kOpacityText) + u": " + Whole(brush.alpha * 100.0) + u" [%]";
  }
  return {};
}

void TFormBrushControl::SetStatusText(const std::u16string& text) {
  const QString shown = ToQString(text);
  // An empty text leaves the last message standing, and an unchanged one is not set again, as
  // pointer moves ask for the same text repeatedly.
  if (!shown.isEmpty() && shown != StatusBar->currentMessage()) StatusBar->showMessage(shown);
}

void TFormBrushControl::ShowValueText(BrushValueKind kind) {
  // Stored before the brush is tested, so the kind asked for is kept even when there is nothing to
  // show yet.
  valueKind_ = kind;
  const CBrushInfo* brush = StrokeBrush();
  if (brush == nullptr) return;
  // The millimetres need a canvas, whose document gives the resolution.
  std::optional<std::int32_t> dpi;
  if (const CMangaEngine* engine = panelHost_.ActiveEngine()) dpi = engine->GetDpi();
  SetStatusText(ValueText(kind, *brush, dpi));
}

void TFormBrushControl::RefreshValueText() {
  ShowValueText(valueKind_);
}

void TFormBrushControl::ViewMouseDown(MouseButton button, int x, int y) {
  // Kept for the moves that follow, because the panel's move handler is given no button.
  buttonCode_ = static_cast<std::int32_t>(button);
  view_.MouseDown(x, y, buttonCode_);
  const bool inPreview = x < CMangaBrushControlView::kPreviewSize && y < CMangaBrushControlView::kPreviewSize;
  CBrushInfo* brush = StrokeBrush();
  // A press on the preview undoes a changed size. The bar is set along with the brush, since it
  // holds a value of its own and would otherwise show the old size.
  if (inPreview && brush != nullptr && brush->size != brush->baseSize) {
    const CWaitCursor wait = BeginWaitCursor();
    brush->size = brush->baseSize;
    view_.GetSizeBar().SetValue(brush->size);
    SetStatusText(UiTextBrushControl(kSizeResetText));
    // Starts the period in which ViewMouseMove leaves the reset message alone; the slightest
    // movement over the preview would replace it otherwise.
    resetTime_ = GetTimeMs();
    if (TFormBrush* brushes = BrushWindow()) brushes->FormResize();
  }
  UpdateView();
  if (inPreview) ShowSizePopup();
}

// The popup goes to the left of the window when there is room: a frame at 400 and a popup 150 wide
// give 240. At 0 or less it goes below instead. QRect::bottom() is the last row inside the frame,
// hence the added 1 before the gap.
void TFormBrushControl::ShowSizePopup() {
  const TFormBrush* brushes = BrushWindow();
  if (brushes == nullptr) return;
  TFormBrushSize& popup = SizePopup();
  popup.FitToSizes(brushes->GetSizeList());
  const QRect frame = FrameGeometry();
  const int left = frame.left() - popup.width() - kPopupGap;
  popup.move(left > 0 ? QPoint(left, frame.top()) : QPoint(frame.left(), frame.bottom() + 1 + kPopupGap));
  popup.show();
}

void TFormBrushControl::ViewMouseMove(int x, int y) {
  view_.MouseMove(x, y, buttonCode_);
  UpdateView();
  CMangaView* canvas = panelHost_.ActiveView();
  if (view_.GetSizeBar().IsDragging() && canvas != nullptr) {
    canvas->ShowBrushSizePreview(panelHost_.ActiveViewWindow(),
                                 std::min(view_.GetSizeBar().GetValue(), 2000.0));
  }
  // Away from the preview the status bar reports the last value kind; over it, the text tells what
  // a click will do.
  if (x >= CMangaBrushControlView::kPreviewSize || y >= CMangaBrushControlView::kPreviewSize) {
    RefreshValueText();
    return;
  }
  if (GetTimeMs() - resetTime_ <= kResetMessageMs) return;
  const TFormBrush* brushes = BrushWindow();
  const CBrushInfo* selected = brushes ? const_cast<TFormBrush*>(brushes)->GetSelectedBrush() : nullptr;
  if (selected == nullptr) return;
  SetStatusText(
      UiTextBrushControl(selected->size != selected->baseSize ? kClickToResetText : kClickForListText));
}

// The drag is tested before view_.MouseUp ends it, since a size drag has shown its preview on the
// canvas, which then has to be presented again.
void TFormBrushControl::ViewMouseUp() {
  CMangaView* canvas = panelHost_.ActiveView();
  if (view_.GetSizeBar().IsDragging() && canvas != nullptr)
    canvas->PresentOnly(panelHost_.ActiveViewWindow());
  view_.MouseUp(0, 0);
  UpdateView();
  TFormBrush* brushes = BrushWindow();
  if (brushes != nullptr) {
    const CWaitCursor wait = BeginWaitCursor();
    brushes->FormResize();
  }
  TFormBrushSize* popup = panelHost_.Forms().Find<TFormBrushSize>();
  if (popup == nullptr || brushes == nullptr) return;
  const TBrushSizeList& sizes = brushes->GetSizeList();
  // The press on the preview opened the popup, so releasing over one of its entries picks that
  // size in the same gesture. An index below 0 or past the list picks nothing, and the popup is
  // hidden in either case.
  const std::int32_t hovered = popup->GetHovered();
  CBrushInfo* selected = brushes->GetSelectedBrush();
  if (popup->isVisible() && hovered >= 0 && hovered < static_cast<std::int32_t>(sizes.size()) &&
      selected != nullptr) {
    selected->size = sizes[static_cast<std::size_t>(hovered)];
    view_.GetSizeBar().SetValue(selected->size);
    brushes->DrawViews();
    UpdateView();
  }
  if (popup->isVisible()) popup->hide();
}

void TFormBrushControl::PointerCrossed() {
  // With the button held the crossing is ignored, so a bar can be dragged beyond the window's edge
  // without losing the pointer position.
  if (view_.IsMouseDown()) return;
  CheckPointerLeave();
}

void TFormBrushControl::FormMouseEnter() {
  PointerCrossed();
}

void TFormBrushControl::FormMouseLeave() {
  PointerCrossed();
}

QRect TFormBrushControl::ListArea() const {
  return PaintBoxView->geometry();
}

void TFormBrushControl::PointerLeftList() {
  // The position -1, -1 lies outside the preview, so the repaint removes the hover frame, and the
  // refreshed text replaces a hint left from hovering.
  view_.MouseMove(-1, -1, 0);
  UpdateView();
  RefreshValueText();
}

void TFormBrushControl::WriteOwnSettings(CConfigFile& config) const {
  config.SetInt(Section(), "ClientWidth", PaintBoxView->width());
  // Panel and status bar are added together, the same sum that FitHeight uses for the client
  // height.
  config.SetInt(Section(), "ClientHeight", PaintBoxView->height() + StatusBar->height());
}

}  // namespace zenk
