/*
 * Builds the flow lines dialog and turns its controls into a TRyusenParam, which DrawLines hands
 * to the renderer for whichever plane the base class supplies. The bars, seed, timer and apply
 * step come from CLineFilterDialog; the angle, taper, antialias and halftone controls are added
 * here. The text of the angle box is the one store of the direction: dragging the arrow writes it,
 * GetAngle parses it, and both arrow and lines are drawn from the result. PrepareRun has to see
 * the layer before HalftoneLines can report screening, because it sets the flag that permits it.
 */
#include "ui/filters/filter_ryusen_win.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/base/int_div.h"
#include "core/base/number_text.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/filters/ryusen_lines.h"
#include "core/lang/ui_language.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/geom/units.h"
#include "core/view/manga_view.h"
#include "platform/image_panel.h"
#include "platform/qt_text.h"
#include "ui/filters/filter_preview.h"

namespace zenk {
namespace {

// Both picture_ and PaintBox take this size, so a pointer position in the panel is also a pixel
// position in the picture.
constexpr std::int32_t kPictureWidth = 200;
constexpr std::int32_t kPictureHeight = 293;
// Returned by HalftoneLines while screening is on; a value above zero there switches Apply to the
// halftone fill.
constexpr std::int32_t kHalftoneLines = 70;

// The presets' reset columns: "デフォルト設定" and "万線設定" (a line screen).
struct TPreset {
  TLineTrackValues tracks;
  // Goes into the editable angle box as text and is parsed back by GetAngle, so it has to be a
  // whole number.
  const char* angle;
  bool taper;
};
// The index matches the entries of ComboBoxType. Reset turns every index but 1 into 0, so a third
// preset needs a change there too.
constexpr TPreset kPresets[] = {{{75, 33, 25, 20, 20, 0}, "90", true}, {{100, 25, 25, 0, 0, 0}, "0", false}};

constexpr const char* kAngles[] = {"-180", "-135", "-90", "-45", "0", "45", "90", "135", "180"};

// What the status bar says when the halftone box is switched, by interface language.
const char16_t* HalftoneNote(bool on) {
  static constexpr const char16_t* kOn[] = {
      u"ハーフトーン処理で線の抜きを滑らかに出します (600dpi 以上推奨)",
      u"Halftoning renders the tapers smoothly (600 dpi or more recommended)",
      u"网点处理使线条出锋更平滑 (建议 600dpi 以上)"};
  static constexpr const char16_t* kOff[] = {u"ハーフトーン処理OFF", u"Halftoning off", u"网点处理关闭"};
  // The language number indexes three texts, so it is held to 0..2: a 5 reads the last text
  // instead of running past the arrays.
  const int language = std::clamp(GetUiLanguage(), 0, 2);
  return on ? kOn[language] : kOff[language];
}

}  // namespace

TFormFilterRyusen::TFormFilterRyusen(QWidget* owner)
    : CLineFilterDialog(owner, "TFormFilterRyusen", FilterId::Ryusen, "Filter (Line)") {
  setWindowTitle(QStringLiteral("流線"));
  picture_.Resize(kPictureWidth, kPictureHeight);
  PaintBox = Make<CImagePanel>("PaintBox");
  PaintBox->setFixedSize(kPictureWidth, kPictureHeight);
  PaintBox->setCursor(Qt::PointingHandCursor);

  auto* controls = new QFormLayout;
  ComboBoxType = ComboBox("ComboBoxType", {QStringLiteral("デフォルト設定"), QStringLiteral("万線設定")});
  hooks_.Hook(this, ComboBoxType, 7);
  controls->addRow(ComboBoxType);
  AddLineTracks(*controls);
  ComboBoxRad = ComboBox("ComboBoxRad");
  // The line edit exists only while the box is editable, so this precedes the completer and input
  // method settings. With no completer, a typed 1 is not extended to one of the listed angles.
  ComboBoxRad->setEditable(true);
  ComboBoxRad->setCompleter(nullptr);
  for (const char* angle : kAngles) ComboBoxRad->addItem(QString::fromLatin1(angle));
  ComboBoxRad->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
  LabelDeg = Label("LabelDeg", QStringLiteral("度"));
  controls->addRow(LabelAngle = Label("LabelAngle", QStringLiteral("角度")),
                   Row({ComboBoxRad, LabelDeg, kStretch}));
  CheckBoxNuki = CheckBox("CheckBoxNuki", QStringLiteral("抜き"));
  CheckBoxAADraw = CheckBox("CheckBoxAADraw", QStringLiteral("アンチエイリアス"));
  CheckBoxHalftone = CheckBox("CheckBoxHalftone", QStringLiteral("ハーフトーン"));
  CheckBoxAADraw->setChecked(true);
  controls->addRow(Row({CheckBoxNuki, CheckBoxAADraw, CheckBoxHalftone, kStretch}));
  ButtonReset = Button("ButtonReset", QStringLiteral("リセット"));
  ButtonRnd = Button("ButtonRnd", QStringLiteral("乱数初期化"));
  controls->addRow(Row({kStretch, ButtonReset, ButtonRnd}));
  AddLayout(Row({Column({PaintBox, kStretch}), controls}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  AddWidget(StatusBar = CDialog::StatusBar("StatusBar"));

  OnClick(CheckBoxNuki, [this] {
    TakeSnapshot();
    UpdatePreview(false);
  });
  OnClick(CheckBoxAADraw, [this] {
    TakeSnapshot();
    UpdatePreview(false);
  });
  // No preview is started, since UpdatePreview does not consult HalftoneLines; the choice takes
  // effect in Apply.
  OnClick(CheckBoxHalftone,
          [this] { StatusBar->showMessage(ToQString(HalftoneNote(CheckBoxHalftone->isChecked()))); });
  QObject::connect(ComboBoxRad, &QComboBox::activated, this, [this] { AngleChanged(); });
  // textEdited fires for typing but not for text set by code, so PointArrow and SetResetValues can
  // write the box without running AngleChanged.
  QObject::connect(ComboBoxRad->lineEdit(), &QLineEdit::textEdited, this, [this] { AngleChanged(); });
  QObject::connect(ComboBoxType, &QComboBox::activated, this, [this] { Reset(); });
  OnClick(ButtonReset, &TFormFilterRyusen::Reset);
  OnClick(ButtonRnd, &TFormFilterRyusen::NewSeed);
  CImagePanel::THandlers& handlers = PaintBox->Handlers();
  // A left press sets the angle at once and starts a drag; a press of another button clears the
  // flag.
  handlers.mouseDown = [this](MouseButton button, ShiftState, int x, int y) {
    pointing_ = button == MouseButton::Left;
    if (pointing_) PointArrow(x, y);
  };
  handlers.mouseMove = [this](ShiftState, int x, int y) {
    if (pointing_) PointArrow(x, y);
  };
  // SnapshotValues holds just the bars, so a drag of the arrow is no difference to IsChanged; the
  // release is therefore reported separately.
  handlers.mouseUp = [this](MouseButton, ShiftState, int, int) {
    pointing_ = false;
    MarkReleased();
  };

  SetResetValues(0);
  UpdateLabels();
}

// Parses the box on each call, with blanks around the number trimmed. Typing calls this at every
// edit, so an entry that is no number yet gives direction 0 instead of stopping the preview. "45"
// gives about 0.785.
double TFormFilterRyusen::GetAngle() const {
  try {
    return DegToRad(StringToInt(ComboBoxRad->currentText().trimmed().toStdString()));
  } catch (const std::exception&) {
    return 0.0;
  }
}

TRyusenParam TFormFilterRyusen::ReadParam() const {
  TRyusenParam record;
  ReadLineTracks(record);
  record.angle = GetAngle();
  record.taper = CheckBoxNuki->isChecked();
  record.antialias = CheckBoxAADraw->isChecked();
  return record;
}

void TFormFilterRyusen::DrawLines(const TLineTarget& target) {
  TRyusenParam record = ReadParam();
  // Comes after ReadParam because it may turn antialias on over the check box's value; in the
  // other order the box would overwrite it.
  target.ApplyTo(record);
  if (target.plane32 != nullptr) {
    DrawRyusenLines32(record, *target.plane32, target.extent, target.scale, target.colour);
  } else if (target.plane8 != nullptr) {
    DrawRyusenLines8(record, *target.plane8, target.extent, target.scale, target.value);
  } else if (target.plane1 != nullptr) {
    DrawRyusenLines1(record, *target.plane1, target.extent, target.scale, target.bit);
  }
}

std::vector<int> TFormFilterRyusen::SnapshotValues() const {
  return LineTrackPositions();
}

// Zero means no screening. The box may still be checked from a run on a 1-bit layer while it is
// disabled for another depth, so the flag from PrepareRun is tested as well.
std::int32_t TFormFilterRyusen::HalftoneLines() const {
  return halftoneAllowed_ && CheckBoxHalftone->isChecked() ? kHalftoneLines : 0;
}

void TFormFilterRyusen::SetResetValues(int index) {
  const TPreset& preset = kPresets[index];
  // Each bar reports its change to TrackChanged, which returns at once while this flag is up; the
  // callers refresh afterwards.
  resetting_ = true;
  SetLineTracks(preset.tracks);
  ComboBoxRad->setEditText(QString::fromLatin1(preset.angle));
  CheckBoxNuki->setChecked(preset.taper);
  resetting_ = false;
}

void TFormFilterRyusen::Reset() {
  SetResetValues(ComboBoxType->currentIndex() == 1 ? 1 : 0);
  UpdatePreview(false);
  PaintArrow();
  TakeSnapshot();
}

// Antialiasing and halftoning exclude each other: the first is offered off 1-bit layers, the
// second on them. With no engine or active layer the dialog acts as for a layer that is not 1-bit.
void TFormFilterRyusen::PrepareRun(const TFilterTarget& target) {
  const CMangaEngine* engine = target.view->GetEngine();
  const CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  const bool oneBit = layer != nullptr && layer->Is1bpp();
  CheckBoxAADraw->setEnabled(!oneBit);
  CheckBoxHalftone->setEnabled(oneBit);
  halftoneAllowed_ = oneBit;
}

void TFormFilterRyusen::FormShow() {
  PaintArrow();
  CLineFilterDialog::FormShow();
}

void TFormFilterRyusen::SnapshotTaken() {
  // The halftone note stays only until the next change of the lines.
  StatusBar->clearMessage();
}

void TFormFilterRyusen::AngleChanged() {
  TakeSnapshot();
  UpdatePreview(false);
  PaintArrow();
}

// Takes the direction from the panel's centre to the pointer. Since y grows downwards, positive
// angles turn clockwise on screen: a pointer straight below the centre means 90.
void TFormFilterRyusen::PointArrow(int x, int y) {
  const double angle =
      RadToDeg(VectorAngle(y - IntDiv(PaintBox->height(), 2), x - IntDiv(PaintBox->width(), 2)));
  // The cast drops the fraction towards zero, so 44.9 becomes 44. The text must be written before
  // the next two calls, which read the angle back from it.
  ComboBoxRad->setEditText(QString::number(static_cast<std::int32_t>(angle)));
  PaintArrow();
  UpdatePreview(true);
}

void TFormFilterRyusen::PaintArrow() {
  // Repainting the checkers wipes the previous arrow; the picture is built anew on each call.
  picture_.FillCheckerOffset(kPreviewCheckerLight, kPreviewCheckerDark, 5, 0, 0);
  const double angle = GetAngle();
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double cx = IntDiv(picture_.GetWidth(), 2);
  const double cy = IntDiv(picture_.GetHeight(), 2);
  // The arrow at angle 0, relative to the centre: the tip 50 pixels to the right, the two tail
  // corners 50 to the left and 5 either side of the axis.
  const double corners[3][2] = {{50, 0}, {-50, 5}, {-50, -5}};
  std::int32_t px[3];
  std::int32_t py[3];
  for (int i = 0; i < 3; ++i) {
    // A plain rotation. At 90 degrees the cosine is about 0 and the sine 1, so the tip (50, 0)
    // lands 50 pixels below the centre.
    px[i] = static_cast<std::int32_t>(cx + corners[i][0] * c - corners[i][1] * s);
    py[i] = static_cast<std::int32_t>(cy + corners[i][0] * s + corners[i][1] * c);
  }
  // A white outline under a red one, one pixel right and down, legible on the checkers.
  for (int i = 0; i < 3; ++i) {
    // The modulo closes the outline, joining corner 2 back to corner 0.
    const int j = (i + 1) % 3;
    DrawLineAA32i(picture_, px[i], py[i], px[j], py[j], 0xFFFFFFFFu, 255);
  }
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    DrawLineAA32i(picture_, px[i] + 1, py[i] + 1, px[j] + 1, py[j] + 1, 0xFFFF0000u, 255);
  }
  picture_.DrawToWindowAt(*PaintBox, 0, 0);
}

}  // namespace zenk
