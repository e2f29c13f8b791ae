/*
 * Builds the controls and keeps the paste settings in step between the mouse strips, the arrows,
 * the typed fields and the canvas. Density and hue live in their track bars, while zoom, angle and
 * offset are plain fields; GetSettings gathers both kinds into one record. A handler changes its
 * value, repaints its bar and then asks for the canvas preview, quick while the mouse button is
 * held and full on release, on typing or from the arrows. SetCanvas supplies the two callbacks,
 * and with neither set the dialog still works on its own.
 */
#include "ui/brushui/pattern_paste_win.h"

#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "core/host/wait_cursor.h"
#include "core/lang/message_text.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/draw/polygon_fill.h"
#include "core/raster/geom/units.h"
#include "core/raster/geom/vector2.h"
#include "platform/image_panel.h"
#include "platform/qt_text.h"
#include "ui/panels/tool_options/up_down.h"

namespace zenk {
namespace {

constexpr int kBoxWidth = 300;
constexpr int kBoxHeight = 290;
constexpr int kZoomStripWidth = 180;
constexpr int kZoomStripHeight = 18;
constexpr int kAngleStripHeight = 21;
constexpr int kBarWidth = 100;
constexpr int kBarHeight = 21;
constexpr std::uint32_t kBlack = 0xFF000000u;

// A number typed into a field, or nothing.
bool WholeNumber(const QString& text, int& value) {
  // Empty text, a lone minus sign, a fraction or a number too large for int all fail, and then the
  // caller's value stays untouched. Handlers use this to ignore a half-typed field.
  bool ok = false;
  const int parsed = text.trimmed().toInt(&ok);
  if (ok) value = parsed;
  return ok;
}

// The hue bar shows the hues it shifts through, pale so that its handle stands out.
void PaintHueRamp(CImage32& image) {
  for (std::int32_t x = 0; x < image.GetWidth(); ++x) {
    // The hues are spread so that the first column gets 0 and the last 359: in a bar 100 wide, x =
    // 50 gives 50 * 359 / 99 = 181. The max keeps a bar one pixel wide from dividing by zero.
    const QColor hue = QColor::fromHsv(x * 359 / std::max(1, image.GetWidth() - 1), 90, 255);
    const std::uint32_t colour = 0xFF000000u | (static_cast<std::uint32_t>(hue.red()) << 16) |
                                 (static_cast<std::uint32_t>(hue.green()) << 8) |
                                 static_cast<std::uint32_t>(hue.blue());
    image.FillRect(x, 0, 1, image.GetHeight(), colour);
  }
}

// The owner widget deletes the panel as its Qt parent. The size is fixed because the strip
// pictures are made once at the same size and not resized later.
CImagePanel* Strip(QWidget* owner, const char* name, int width, int height) {
  auto* panel = new CImagePanel(owner);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFixedSize(width, height);
  return panel;
}

}  // namespace

TFormTextureProperty::TFormTextureProperty(QWidget* owner) : CDialog(owner, "TFormTextureProperty") {
  setWindowTitle(QStringLiteral("パターン貼り付け"));
  PaintBox = new CImagePanel(this);
  PaintBox->setObjectName(QStringLiteral("PaintBox"));
  PaintBox->setMinimumSize(kBoxWidth, kBoxHeight);
  // The box keeps its width and takes up spare height, so only its height follows the dialog; the
  // resized handler below redraws it.
  PaintBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

  GroupBox = CDialog::GroupBox("GroupBox", QStringLiteral("設定"));
  LabelZoom = Label("LabelZoom", QStringLiteral("倍率"));
  ComboBoxZoom = Make<QComboBox>("ComboBoxZoom");
  ComboBoxZoom->setEditable(true);
  // Qt's default completer would fill in a typed number from the list, turning a typed 2 into 25
  // before the handler reads it.
  ComboBoxZoom->setCompleter(nullptr);
  ComboBoxZoom->addItems({"25", "50", "75", "100", "200", "300", "400"});
  ComboBoxZoom->setCurrentText(QStringLiteral("100"));
  LabelBai = Label("LabelBai", QStringLiteral("%"));
  PaintBoxZoom = Strip(this, "PaintBoxZoom", kZoomStripWidth, kZoomStripHeight);
  LabelAngle = Label("LabelAngle", QStringLiteral("角度"));
  PaintBoxDeg = Strip(this, "PaintBoxDeg", kZoomStripWidth, kAngleStripHeight);
  EditDeg = Edit("EditDeg", QStringLiteral("0"));
  EditDeg->setMaximumWidth(50);
  UpDownDeg = Make<CUpDown>("UpDownDeg");
  UpDownDeg->SetRange(-180, 180);
  UpDownDeg->SetBuddy(EditDeg);
  UpDownDeg->SetPosition(0);
  LabelDeg = Label("LabelDeg");
  ButtonResetRad = Button("ButtonResetRad", QStringLiteral("角度のリセット"));
  LabelDensity = Label("LabelDensity", QStringLiteral("濃度"));
  PaintBoxFillAlpha = Strip(this, "PaintBoxFillAlpha", kBarWidth, kBarHeight);
  EditFillAlpha = Edit("EditFillAlpha", QStringLiteral("100"));
  EditFillAlpha->setMaximumWidth(50);
  UpDownFillAlpha = Make<CUpDown>("UpDownFillAlpha");
  UpDownFillAlpha->SetRange(1, 100);
  UpDownFillAlpha->SetBuddy(EditFillAlpha);
  UpDownFillAlpha->SetPosition(100);
  Label2 = Label("Label2", QStringLiteral("%"));
  LabelHue = Label("LabelHue", QStringLiteral("色相"));
  PaintBoxColor = Strip(this, "PaintBoxColor", kBarWidth, kBarHeight);
  LabelColor = Label("LabelColor");
  LabelX = Label("LabelX");
  LabelY = Label("LabelY");
  ButtonReset = Button("ButtonReset", QStringLiteral("全てリセット"));
  CheckBoxSelect = CDialog::CheckBox("CheckBoxSelect", QStringLiteral("選択範囲を適用してプレビュー"));
  CheckBoxSelect->setChecked(true);
  BitBtnOk = OkButton();
  BitBtnOk->setText(QStringLiteral("貼り付け"));
  BitBtnCancel = CancelButton();
  StatusBar = CDialog::StatusBar("StatusBar");

  auto* grid = new QGridLayout;
  // The increment stands on the last item placed in a grid row, so a label and the control beside
  // it share one row number. A new item has to keep to this or two rows will overlap.
  int row = 0;
  grid->addWidget(LabelZoom, row, 0);
  grid->addLayout(Row({ComboBoxZoom, LabelBai, TSpace{kStretch}}), row++, 1);
  grid->addWidget(PaintBoxZoom, row++, 1);
  grid->addWidget(LabelAngle, row, 0);
  grid->addWidget(PaintBoxDeg, row++, 1);
  grid->addLayout(Row({EditDeg, UpDownDeg, LabelDeg, TSpace{kStretch}, ButtonResetRad}), row++, 1);
  grid->addWidget(LabelDensity, row, 0);
  grid->addLayout(Row({PaintBoxFillAlpha, EditFillAlpha, UpDownFillAlpha, Label2, TSpace{kStretch}}), row++,
                  1);
  grid->addWidget(LabelHue, row, 0);
  grid->addLayout(Row({PaintBoxColor, LabelColor, TSpace{kStretch}}), row++, 1);
  grid->addLayout(Row({LabelX, TSpace{12}, LabelY, TSpace{kStretch}, ButtonReset}), row++, 0, 1, 2);
  // By now row is one past the last used row; that empty row takes the spare height and holds the
  // settings together at the top.
  grid->setRowStretch(row, 1);
  Grouped(GroupBox, grid);

  auto* side =
      Column({GroupBox, CheckBoxSelect, TSpace{kStretch}, Row({TSpace{kStretch}, BitBtnOk, BitBtnCancel})});
  AddLayout(Row({PaintBox, side}));
  AddWidget(StatusBar);

  densityBar_.SetRect(0, 0, kBarWidth, kBarHeight);
  densityBar_.SetRange(0, 100, 100);
  densityBar_.AddValue(100);
  hueBar_.SetRect(0, 0, kBarWidth, kBarHeight);
  hueBar_.SetRange(0, 360, 360);
  hueBar_.AddValue(0);
  PaintHueRamp(hueBar_.GetBackImage());
  zoomStrip_.Resize(kZoomStripWidth, kZoomStripHeight);
  angleStrip_.Resize(kZoomStripWidth, kAngleStripHeight);
  boxImage_.Resize(kBoxWidth, kBoxHeight);
  patternPreview_.Resize(kBoxWidth, kBoxHeight);
  pattern_.DrawBoxPreview(patternPreview_);

  // The panels report plain mouse events and the dialog decides what they mean. The track bars
  // take both coordinates, while the angle and zoom strips need just x.
  auto& box = PaintBox->Handlers();
  box.mouseDown = [this](MouseButton, ShiftState, int x, int y) { PaintBoxMouseDown(x, y); };
  box.mouseMove = [this](ShiftState, int x, int y) { PaintBoxMouseMove(x, y); };
  box.mouseUp = [this](MouseButton, ShiftState, int, int) { PaintBoxMouseUp(); };
  box.resized = [this](int, int) { FormResize(); };
  auto& density = PaintBoxFillAlpha->Handlers();
  density.mouseDown = [this](MouseButton, ShiftState, int x, int y) { PaintBoxFillAlphaMouseDown(x, y); };
  density.mouseMove = [this](ShiftState, int x, int y) { PaintBoxFillAlphaMouseMove(x, y); };
  density.mouseUp = [this](MouseButton, ShiftState, int, int) { PaintBoxFillAlphaMouseUp(); };
  auto& hue = PaintBoxColor->Handlers();
  hue.mouseDown = [this](MouseButton, ShiftState, int x, int y) { PaintBoxColorMouseDown(x, y); };
  hue.mouseMove = [this](ShiftState, int x, int y) { PaintBoxColorMouseMove(x, y); };
  hue.mouseUp = [this](MouseButton, ShiftState, int, int) { PaintBoxColorMouseUp(); };
  auto& deg = PaintBoxDeg->Handlers();
  deg.mouseDown = [this](MouseButton, ShiftState, int x, int) { PaintBoxDegMouseDown(x); };
  deg.mouseMove = [this](ShiftState, int x, int) { PaintBoxDegMouseMove(x); };
  deg.mouseUp = [this](MouseButton, ShiftState, int, int) { PaintBoxDegMouseUp(); };
  auto& zoom = PaintBoxZoom->Handlers();
  zoom.mouseDown = [this](MouseButton, ShiftState, int x, int) { PaintBoxZoomMouseDown(x); };
  zoom.mouseMove = [this](ShiftState, int x, int) { PaintBoxZoomMouseMove(x); };
  zoom.mouseUp = [this](MouseButton, ShiftState, int, int) { PaintBoxZoomMouseUp(); };

  // Arrow clicks and typed text have separate handlers because typed text may not be a number yet.
  UpDownFillAlpha->OnClick([this](int) { UpDownFillAlphaClick(); });
  UpDownDeg->OnClick([this](int) { UpDownDegClick(); });
  // Typed values count on every change by the user, pasted ones too.
  QObject::connect(EditFillAlpha, &QLineEdit::textEdited, this, [this] { EditFillAlphaKeyUp(); });
  QObject::connect(EditDeg, &QLineEdit::textEdited, this, [this] { EditDegKeyUp(); });
  QObject::connect(ComboBoxZoom, &QComboBox::activated, this, [this] { ComboBoxZoomSelect(); });
  QObject::connect(ComboBoxZoom->lineEdit(), &QLineEdit::textEdited, this, [this] { ComboBoxZoomKeyUp(); });
  OnClick(ButtonResetRad, &TFormTextureProperty::ButtonResetRadClick);
  OnClick(ButtonReset, &TFormTextureProperty::ButtonResetClick);
  OnClick(CheckBoxSelect, &TFormTextureProperty::CheckBoxSelectClick);
  UpdateLabels();
}

TFormTextureProperty::~TFormTextureProperty() = default;

void TFormTextureProperty::SetCanvas(std::function<void(bool quick)> preview,
                                     std::function<double()> viewZoom) {
  // Either callback may be empty. Both are tested before use, and a missing view zoom counts as 0,
  // the same as having no document.
  canvasPreview_ = std::move(preview);
  viewZoom_ = std::move(viewZoom);
}

double TFormTextureProperty::GetZoom() const {
  // A typed percent is stored as it is, so the limits are applied here: 2 gives 0.05 and 20000
  // gives 100.
  return std::clamp(zoomPercent_ * 0.01, 0.05, 100.0);
}

std::int32_t TFormTextureProperty::GetOpacity() const {
  return static_cast<std::int32_t>(RoundHalfAway(densityBar_.GetValue(0) * 255 * 0.01));
}

TPatternPasteSettings TFormTextureProperty::GetSettings() const {
  TPatternPasteSettings settings;
  // Opacity and zoom go through their getters, so the receiver gets the byte and the limited
  // factor, not the raw percents.
  settings.opacity = GetOpacity();
  settings.hueShift = hueBar_.GetValue(0);
  settings.zoom = GetZoom();
  settings.angle = angle_;
  settings.offsetX = offsetX_;
  settings.offsetY = offsetY_;
  return settings;
}

// The strip has two linear scales that meet in the middle: the left half covers 0 to 100 percent
// and the right half 100 to 400. With half = 90, x = 45 gives 50 and x = 135 gives 45 / 90 * 300 +
// 100 = 250. A drag may run past either end, so the result is held within 5 to 400. A strip too
// narrow to have a half gives 100.
std::int32_t TFormTextureProperty::ZoomFromBarX(std::int32_t x, std::int32_t half) {
  if (half < 1) return 100;
  const std::int32_t percent =
      x < half ? static_cast<std::int32_t>(static_cast<double>(x) / half * 100)
               : static_cast<std::int32_t>(static_cast<double>(x - half) / half * 300) + 100;
  return std::clamp(percent, 5, 400);
}

// The inverse of ZoomFromBarX, apart from rounding, with the same split at 100: for half = 90, 250
// percent gives 90 + 150 / 300 * 90 = 135. A change to one scale must be made in both methods.
std::int32_t TFormTextureProperty::ZoomToBarX(std::int32_t percent, std::int32_t half) {
  if (percent >= 100) return half + static_cast<std::int32_t>((percent - 100) / 300.0 * half);
  return static_cast<std::int32_t>(percent / 100.0 * half);
}

// The middle of the strip is 0 degrees and its ends are -180 and 180. With half = 90, x = 135
// gives 90 and x = 0 gives -180; a pointer dragged past an end stays at that end's angle.
std::int32_t TFormTextureProperty::AngleFromBarX(std::int32_t x, std::int32_t half) {
  if (half < 1) return 0;
  return std::clamp(static_cast<std::int32_t>(static_cast<double>(x - half) / half * 180), -180, 180);
}

std::int32_t TFormTextureProperty::AngleToBarX(std::int32_t angle, std::int32_t half) {
  // For half = 90, an angle of 90 lands on 90 + 45 = 135, the x that AngleFromBarX turns back into
  // 90.
  return half + static_cast<std::int32_t>(angle / 180.0 * half);
}

std::int32_t TFormTextureProperty::StripHalf(const CImagePanel& strip) const {
  return strip.width() / 2;
}

// Angle and offset carry over from the previous pattern, and the canvas preview is not called
// here. Use ButtonResetClick as the model for a reset of everything.
void TFormTextureProperty::ResetForNewPattern() {
  // The cached picture has to be redrawn here, because DrawPatternBox renews it on a change of
  // size and would otherwise go on showing the old pattern.
  pattern_.DrawBoxPreview(patternPreview_);
  densityBar_.SetValue(0, 100);
  UpDownFillAlpha->SetPosition(100);
  hueBar_.SetValue(0, 0);
  ComboBoxZoom->setCurrentText(QStringLiteral("100"));
  zoomPercent_ = 100;
  StatusBar->showMessage(ToQString(pattern_.StatusText()));
  DrawAll();
}

void TFormTextureProperty::UpdateLabels() {
  // The labels show the offset with its sign turned, so they grow the way the pattern is dragged:
  // an offset of -30.7 reads as 30, with the fraction cut off.
  LabelX->setText(QStringLiteral("X : %1").arg(static_cast<std::int32_t>(-offsetX_)));
  LabelY->setText(QStringLiteral("Y : %1").arg(static_cast<std::int32_t>(-offsetY_)));
  LabelColor->setText(QString::number(static_cast<std::int32_t>(hueBar_.GetValue(0))));
  LabelDeg->setText(ToQString(GetMessageText(27)));
}

void TFormTextureProperty::UpdateCanvasPreview(bool quick) {
  if (canvasPreview_) canvasPreview_(quick);
}

void TFormTextureProperty::DrawPatternBox() {
  // A panel without a size yet still gets a picture of at least one pixel each way.
  const int w = std::max(1, PaintBox->width());
  const int h = std::max(1, PaintBox->height());
  // The box grows with the dialog; its pattern picture follows.
  if (patternPreview_.GetWidth() != w || patternPreview_.GetHeight() != h) {
    patternPreview_.Resize(w, h);
    pattern_.DrawBoxPreview(patternPreview_);
  }
  boxImage_.Resize(w, h);
  boxImage_.Fill(0xFFFFFFFFu);
  boxImage_.CopyImage(0, 0, patternPreview_);
  // The frame goes on after the pattern picture, which would otherwise cover it.
  DrawRectOutline32(boxImage_, 0, 0, boxImage_.GetWidth(), boxImage_.GetHeight(), kBlack, 196);
  boxImage_.DrawToWindowAt(*PaintBox, 0, 0);
}

void TFormTextureProperty::DrawMarkerBar(CImageViewWin32& image, std::int32_t x, CImagePanel& panel) {
  image.Fill(0xFFFFFFFFu);
  // The marker is a small triangle with its tip at the top, one pixel right of x: for x = 90 the
  // corners are (91, 0), (94, 10) and (88, 10). The strip is wiped first, so no earlier marker
  // remains, and the border is drawn over the marker where they meet.
  const PolygonPoints triangle = {CVector2d(x + 1, 0), CVector2d(x + 4, 10), CVector2d(x - 2, 10)};
  PolyFillOption option;
  option.antiAlias = true;
  option.fourRows = true;
  FillPolygon32(image, triangle, kBlack, 255, option);
  DrawBorder32(image, 0xFF606060u, 255);
  image.DrawToWindowAt(panel, 0, 0);
}

void TFormTextureProperty::DrawBars() {
  densityBar_.Paint(*PaintBoxFillAlpha);
  hueBar_.Paint(*PaintBoxColor);
  DrawMarkerBar(zoomStrip_, ZoomToBarX(zoomPercent_, StripHalf(*PaintBoxZoom)), *PaintBoxZoom);
  DrawMarkerBar(angleStrip_, AngleToBarX(angle_, StripHalf(*PaintBoxDeg)), *PaintBoxDeg);
}

void TFormTextureProperty::DrawAll() {
  DrawPatternBox();
  DrawBars();
}

void TFormTextureProperty::FormShow() {
  // A view zoom of 0 means there is no document to paste on, which the cursor shows. It is read
  // again at each showing, since the document may have changed in between.
  const bool canvas = viewZoom_ && viewZoom_() > 0;
  PaintBox->setCursor(canvas ? Qt::SizeAllCursor : Qt::ForbiddenCursor);
  UpdateLabels();
  DrawAll();
  // The focus is set from the event loop, after the current showing has finished.
  QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TFormTextureProperty::FormActivate() {
  if (BitBtnOk->isEnabled()) BitBtnOk->setFocus();
}

void TFormTextureProperty::FormResize() {
  // A box without width has nothing to draw. The strips have a fixed size, so a resize does not
  // concern them.
  if (PaintBox->width() > 0) DrawPatternBox();
}

// ---- The pattern box: dragging moves the pattern under the pointer, at any zoom and angle.

void TFormTextureProperty::PaintBoxMouseDown(std::int32_t x, std::int32_t y) {
  // The press just records where the drag starts; the offset changes with the moves that follow.
  dragX_ = x;
  dragY_ = y;
  dragging_ = true;
}

void TFormTextureProperty::PaintBoxMouseMove(std::int32_t x, std::int32_t y) {
  if (!dragging_) return;
  // The pointer's step is in screen pixels, while the offset is kept in the pattern's own axes and
  // scale. The step is therefore turned back by the paste angle, then divided by the view zoom and
  // by the paste zoom. At angle 0, with the view at 2 and the paste at 200 percent, a drag of 40
  // pixels becomes 40 / 2 / 2 = 10. Without a view zoom the turned step is used as it is, which
  // also avoids a division by zero.
  CVector2d v(x - dragX_, y - dragY_);
  v.Rotate(-DegToRad(angle_));
  const double viewZoom = viewZoom_ ? viewZoom_() : 0.0;
  if (viewZoom > 0) {
    v.x /= viewZoom;
    v.y /= viewZoom;
    v.x /= GetZoom();
    v.y /= GetZoom();
  }
  // The offset runs against the drag, so a pull to the right lowers offsetX_.
  offsetX_ -= v.x;
  offsetY_ -= v.y;
  // The start point moves along with the pointer, so that each event adds its own step and not the
  // whole drag again.
  dragX_ = x;
  dragY_ = y;
  UpdateCanvasPreview(true);
  UpdateLabels();
}

void TFormTextureProperty::PaintBoxMouseUp() {
  // A release without a press in the box must not start a full preview.
  if (!dragging_) return;
  dragging_ = false;
  CWaitCursor wait;
  UpdateCanvasPreview(false);
  UpdateLabels();
}

// ---- Density

void TFormTextureProperty::PaintBoxFillAlphaMouseDown(std::int32_t x, std::int32_t y) {
  densityBar_.MouseDown(x, y);
  densityBar_.Paint(*PaintBoxFillAlpha);
  UpdateCanvasPreview(true);
}

void TFormTextureProperty::PaintBoxFillAlphaMouseMove(std::int32_t x, std::int32_t y) {
  // The bar gets every move, dragged or not, and is then asked whether a drag is on; plain
  // hovering ends there without a repaint.
  densityBar_.MouseMove(x, y);
  if (!densityBar_.IsDragging()) return;
  densityBar_.Paint(*PaintBoxFillAlpha);
  UpdateCanvasPreview(true);
}

void TFormTextureProperty::PaintBoxFillAlphaMouseUp() {
  CWaitCursor wait;
  densityBar_.MouseUp();
  densityBar_.Paint(*PaintBoxFillAlpha);
  UpdateCanvasPreview(false);
  // The arrows take the density at the end of the drag; until then they keep their earlier value.
  UpDownFillAlpha->SetPosition(static_cast<int>(densityBar_.GetValue(0)));
}

void TFormTextureProperty::UpDownFillAlphaClick() {
  CWaitCursor wait;
  // Here the arrows lead and the bar follows, the reverse of a drag on the bar.
  densityBar_.SetValue(0, UpDownFillAlpha->Position());
  densityBar_.Paint(*PaintBoxFillAlpha);
  UpdateCanvasPreview(false);
}

void TFormTextureProperty::EditFillAlphaKeyUp() {
  int v = 0;
  if (!WholeNumber(EditFillAlpha->text(), v)) return;
  CWaitCursor wait;
  // The arrows keep their own range; the bar takes the typed value within its own.
  UpDownFillAlpha->ReadBuddy();
  // A typed 0 shows the difference: the arrows start at 1, while the bar's range starts at 0. That
  // is why v is passed on and not the arrows' position.
  densityBar_.SetValue(0, v);
  densityBar_.Paint(*PaintBoxFillAlpha);
  UpdateCanvasPreview(false);
}

// ---- Hue: only colour patterns change with it.

void TFormTextureProperty::PaintBoxColorMouseDown(std::int32_t x, std::int32_t y) {
  hueBar_.MouseDown(x, y);
  hueBar_.Paint(*PaintBoxColor);
  // For a pattern of another depth the bar and its label still follow the mouse, but the canvas is
  // left alone because its picture would not change.
  if (pattern_.GetDepth() == 32) UpdateCanvasPreview(true);
  UpdateLabels();
}

void TFormTextureProperty::PaintBoxColorMouseMove(std::int32_t x, std::int32_t y) {
  hueBar_.MouseMove(x, y);
  if (!hueBar_.IsDragging()) return;
  hueBar_.Paint(*PaintBoxColor);
  if (pattern_.GetDepth() == 32) UpdateCanvasPreview(true);
  UpdateLabels();
}

void TFormTextureProperty::PaintBoxColorMouseUp() {
  CWaitCursor wait;
  hueBar_.MouseUp();
  hueBar_.Paint(*PaintBoxColor);
  if (pattern_.GetDepth() == 32) UpdateCanvasPreview(false);
  UpdateLabels();
}

// ---- Angle

void TFormTextureProperty::SetAngle(std::int32_t angle) {
  // Stores the angle and moves its marker, nothing more. Callers bring the arrows, the labels and
  // the canvas in line themselves, and pass an angle within -180 to 180.
  angle_ = angle;
  DrawMarkerBar(angleStrip_, AngleToBarX(angle_, StripHalf(*PaintBoxDeg)), *PaintBoxDeg);
}

void TFormTextureProperty::PaintBoxDegMouseDown(std::int32_t x) {
  // The flag separates a drag from hovering in the move handler. The arrows are not set by the
  // press; the first move or the release does that.
  angleDragging_ = true;
  SetAngle(AngleFromBarX(x, StripHalf(*PaintBoxDeg)));
  UpdateCanvasPreview(true);
  UpdateLabels();
}

void TFormTextureProperty::PaintBoxDegMouseMove(std::int32_t x) {
  if (!angleDragging_) return;
  SetAngle(AngleFromBarX(x, StripHalf(*PaintBoxDeg)));
  UpdateCanvasPreview(true);
  UpdateLabels();
  UpDownDeg->SetPosition(angle_);
}

void TFormTextureProperty::PaintBoxDegMouseUp() {
  if (!angleDragging_) return;
  CWaitCursor wait;
  // The flag is cleared before the full preview, so the drag is already over when the canvas is
  // drawn.
  angleDragging_ = false;
  DrawBars();
  UpdateCanvasPreview(false);
  UpDownDeg->SetPosition(angle_);
}

void TFormTextureProperty::UpDownDegClick() {
  CWaitCursor wait;
  SetAngle(UpDownDeg->Position());
  UpdateCanvasPreview(false);
}

void TFormTextureProperty::EditDegKeyUp() {
  int v = 0;
  if (!WholeNumber(EditDeg->text(), v)) return;
  CWaitCursor wait;
  // The arrows must read the field first, because the angle is taken from their position. The
  // parsed number serves just to skip text that is not a number yet.
  UpDownDeg->ReadBuddy();
  SetAngle(UpDownDeg->Position());
  UpdateCanvasPreview(false);
}

void TFormTextureProperty::ButtonResetRadClick() {
  CWaitCursor wait;
  // SetAngle does not touch the arrows, so they are put back to 0 separately.
  SetAngle(0);
  UpDownDeg->SetPosition(0);
  UpdateCanvasPreview(false);
  UpdateLabels();
}

// ---- Zoom

void TFormTextureProperty::SetZoomPercent(std::int32_t percent) {
  // Takes any percent, also a typed one beyond the strip's 5 to 400; GetZoom applies the limits
  // when the factor is needed.
  zoomPercent_ = percent;
  DrawMarkerBar(zoomStrip_, ZoomToBarX(zoomPercent_, StripHalf(*PaintBoxZoom)), *PaintBoxZoom);
}

void TFormTextureProperty::ComboBoxZoomSelect() {
  int v = 0;
  // Runs for a chosen entry and for each typed character, so typing 150 passes through 1 and 15 on
  // the way. Cleared text keeps the last zoom.
  if (!WholeNumber(ComboBoxZoom->currentText(), v)) return;
  SetZoomPercent(v);
  UpdateCanvasPreview(false);
}

void TFormTextureProperty::ComboBoxZoomKeyUp() {
  ComboBoxZoomSelect();
}

void TFormTextureProperty::PaintBoxZoomMouseDown(std::int32_t x) {
  zoomDragging_ = true;
  SetZoomPercent(ZoomFromBarX(x, StripHalf(*PaintBoxZoom)));
  UpdateCanvasPreview(true);
  // Text set from code raises neither textEdited nor activated, so this does not come back through
  // ComboBoxZoomSelect.
  ComboBoxZoom->setCurrentText(QString::number(zoomPercent_));
}

void TFormTextureProperty::PaintBoxZoomMouseMove(std::int32_t x) {
  if (!zoomDragging_) return;
  // A move during a drag is handled as a new press at the new place.
  PaintBoxZoomMouseDown(x);
}

void TFormTextureProperty::PaintBoxZoomMouseUp() {
  if (!zoomDragging_) return;
  zoomDragging_ = false;
  SetZoomPercent(zoomPercent_);
  UpdateCanvasPreview(false);
  ComboBoxZoom->setCurrentText(QString::number(zoomPercent_));
}

void TFormTextureProperty::CheckBoxSelectClick() {
  // The box's state is not stored here; UseSelectionInPreview reads it when asked, so a fresh
  // preview is enough.
  UpdateCanvasPreview(true);
}

// Puts back all settings, the offset and angle included, which ResetForNewPattern leaves as they
// are. All values are set before the single full preview, so the canvas never shows a half-reset
// state.
void TFormTextureProperty::ButtonResetClick() {
  CWaitCursor wait;
  densityBar_.SetValue(0, 100);
  UpDownFillAlpha->SetPosition(100);
  hueBar_.SetValue(0, 0);
  ComboBoxZoom->setCurrentText(QStringLiteral("100"));
  offsetX_ = 0;
  offsetY_ = 0;
  SetZoomPercent(100);
  SetAngle(0);
  UpDownDeg->SetPosition(0);
  // SetZoomPercent and SetAngle draw just their own strips; this call also repaints the density
  // and hue bars.
  DrawBars();
  UpdateCanvasPreview(false);
  UpdateLabels();
}

}  // namespace zenk
