/*
 * Collects the settings for drawing concentrated lines, with a centre the user places on a small
 * picture of the document, and draws into the plane it is given. PrepareRun makes the thumbnail,
 * its scale and the starting centre. A left press or drag on the picture converts the pointer to
 * canvas pixels, repaints the picture and updates the preview. The centre is kept outside the
 * parameter record and goes to the drawing functions as separate arguments.
 */
#include "ui/filters/filter_concent_win.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>

#include "core/edit/edit_context.h"
#include "core/edit/edit_frame.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/filters/concent_lines.h"
#include "core/view/document_preview.h"
#include "core/view/manga_view.h"
#include "platform/image_panel.h"
#include "ui/filters/filter_preview.h"

namespace zenk {
namespace {

constexpr std::int32_t kPictureWidth = 200;
constexpr std::int32_t kPictureHeight = 293;

// The reset column: the six bars, the waves and the aspect.
constexpr TLineTrackValues kReset{50, 33, 25, 20, 20, 0};
constexpr int kResetWaveNum = 0;
constexpr int kResetWavePower = 10;
constexpr int kResetWavePhase = 0;
constexpr int kResetAspect = 0;

}  // namespace

TFormFilterConcent::TFormFilterConcent(QWidget* owner)
    : CLineFilterDialog(owner, "TFormFilterConcent", FilterId::Concent, "Filter (Line)") {
  setWindowTitle(QStringLiteral("集中線"));
  picture_.Resize(kPictureWidth, kPictureHeight);
  PaintBox = Make<CImagePanel>("PaintBox");
  PaintBox->setFixedSize(kPictureWidth, kPictureHeight);
  PaintBox->setCursor(Qt::PointingHandCursor);

  auto* controls = new QFormLayout;
  controls->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
  AddLineTracks(*controls);
  AddWaveRows(*controls);
  TrackBarAspect = AddTrackRow(*controls, LabelAspect, "LabelAspect", QStringLiteral("縦横比"),
                               "TrackBarAspect", {-100, 100}, LabelAspectValue, "LabelAspectValue");
  CheckBoxAADraw = CheckBox("CheckBoxAADraw", QStringLiteral("アンチエイリアス"));
  CheckBoxAADraw->setChecked(true);
  ButtonReset = Button("ButtonReset", QStringLiteral("リセット"));
  ButtonRnd = Button("ButtonRnd", QStringLiteral("乱数初期化"));
  controls->addRow(Row({CheckBoxAADraw, kStretch, ButtonReset, ButtonRnd}));
  AddLayout(Row({Column({PaintBox, kStretch}), controls}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  AddWidget(StatusBar = CDialog::StatusBar("StatusBar"));

  OnClick(CheckBoxAADraw, [this] { UpdatePreview(false); });
  OnClick(ButtonRnd, &TFormFilterConcent::NewSeed);
  OnClick(ButtonReset, &TFormFilterConcent::Reset);
  CImagePanel::THandlers& handlers = PaintBox->Handlers();
  handlers.mouseDown = [this](MouseButton button, ShiftState, int x, int y) {
    // A press of another button clears the flag, so it also ends a placing in progress.
    placing_ = button == MouseButton::Left;
    if (placing_) PlaceCentre(x, y);
  };
  handlers.mouseMove = [this](ShiftState, int x, int y) {
    if (placing_) PlaceCentre(x, y);
  };
  handlers.mouseUp = [this](MouseButton, ShiftState, int, int) {
    placing_ = false;
    MarkReleased();
  };
  // Not Reset, which would also update the preview and take a snapshot. The labels are therefore
  // filled by a separate call.
  SetResetValues();
  UpdateLabels();
}

TConcentParam TFormFilterConcent::ReadParam() const {
  TConcentParam record;
  ReadLineTracks(record);
  ReadWaves(record);
  // The slider's -100 to 100 becomes -1.0 to 1.0; 35 gives 0.35.
  record.aspect = TrackBarAspect->value() * 0.01;
  record.antialias = CheckBoxAADraw->isChecked();
  return record;
}

void TFormFilterConcent::DrawLines(const TLineTarget& target) {
  TConcentParam record = ReadParam();
  // Comes after the controls are read, so that they cannot overwrite what the target puts into the
  // record.
  target.ApplyTo(record);
  // At most one plane is drawn, tried in the order 32, 8 and 1 bit, each with its own kind of ink:
  // a colour, a value or a bit. With no plane nothing happens.
  if (target.plane32 != nullptr) {
    DrawConcentLines32(record, *target.plane32, target.extent, target.scale, centreX_, centreY_,
                       target.colour);
  } else if (target.plane8 != nullptr) {
    DrawConcentLines8(record, *target.plane8, target.extent, target.scale, centreX_, centreY_, target.value);
  } else if (target.plane1 != nullptr) {
    DrawConcentLines1(record, *target.plane1, target.extent, target.scale, centreX_, centreY_, target.bit);
  }
}

// The aspect slider belongs to this dialog, so its position is added after those the base
// collects.
std::vector<int> TFormFilterConcent::SnapshotValues() const {
  std::vector<int> positions = LineTrackPositions();
  positions.push_back(TrackBarAspect->value());
  return positions;
}

void TFormFilterConcent::UpdateLabels() {
  CLineFilterDialog::UpdateLabels();
  LabelAspectValue->setText(QString::number(TrackBarAspect->value()));
}

void TFormFilterConcent::SetResetValues() {
  // Marks the slider changes below as one reset; callers refresh the labels or the preview once it
  // is over.
  resetting_ = true;
  SetLineTracks(kReset);
  SetWaves(kResetWaveNum, kResetWavePower, kResetWavePhase);
  TrackBarAspect->setValue(kResetAspect);
  resetting_ = false;
}

void TFormFilterConcent::Reset() {
  SetResetValues();
  UpdatePreview(false);
  // Taken last, so that the snapshot holds the reset positions and not the earlier ones.
  TakeSnapshot();
}

void TFormFilterConcent::PrepareRun(const TFilterTarget& target) {
  CMangaEngine* engine = target.view->GetEngine();
  // Thumbnail, scale and centre then keep their former values.
  if (engine == nullptr) return;
  NRECT fit;
  FitRectToAspect(kPictureWidth, kPictureHeight, engine->GetWidth(), engine->GetHeight(), fit);
  // Sized before rendering, because the document is drawn into this image; the scale is taken from
  // its real width too.
  thumbnail_.Resize(fit.w, fit.h);
  // The image is at least one pixel wide even for a canvas too narrow to fit: the scale never is 0.
  thumbScale_ =
      engine->GetWidth() > 0 ? static_cast<double>(thumbnail_.GetWidth()) / engine->GetWidth() : 1.0;
  RenderDocumentImage(*engine, thumbnail_);
  const CMangaLayer* layer = engine->GetActiveLayer();
  // Only disables the box and leaves its tick as it was. Having no active layer leaves it enabled.
  CheckBoxAADraw->setEnabled(layer == nullptr || !layer->Is1bpp());
  LineCentre(*engine, centreX_, centreY_);
}

void TFormFilterConcent::FormShow() {
  // PrepareRun paints nothing, so the picture with its centre mark first appears here.
  PaintPreview();
  CLineFilterDialog::FormShow();
}

void TFormFilterConcent::PlaceCentre(int x, int y) {
  // Unclamped: the centre may lie outside the page.
  centreX_ = (x - thumbX_) / thumbScale_;
  // The reverse of PaintPreview's mapping, using the offsets it stored. With a 200 by 200
  // thumbnail of a 1000 by 1000 canvas the scale is 0.2 and the offsets are 0 and 46, so a click
  // at (100, 146) gives the centre (500, 500).
  centreY_ = (y - thumbY_) / thumbScale_;
  PaintPreview();
  UpdatePreview(true);
}

void TFormFilterConcent::PaintPreview() {
  picture_.FillCheckerOffset(kPreviewCheckerLight, kPreviewCheckerDark, 5, 0, 0);
  // Centres the thumbnail and stores the offset, which PlaceCentre needs for the next click.
  thumbX_ = picture_.GetWidth() / 2 - thumbnail_.GetWidth() / 2;
  thumbY_ = picture_.GetHeight() / 2 - thumbnail_.GetHeight() / 2;
  picture_.CopyImage(thumbX_, thumbY_, thumbnail_);
  const auto px = static_cast<std::int32_t>(thumbX_ + centreX_ * thumbScale_);
  const auto py = static_cast<std::int32_t>(thumbY_ + centreY_ * thumbScale_);
  // Drawn after the thumbnail so that it stays on top. The white 4 by 4 square leaves a red edge
  // one pixel wide: for px = 100 red covers columns 97 to 102 and white 98 to 101.
  picture_.BlendFillRect(px - 3, py - 3, 6, 6, 0xFFFF0000u, 255);
  picture_.BlendFillRect(px - 2, py - 2, 4, 4, 0xFFFFFFFFu, 255);
  picture_.DrawToWindowAt(*PaintBox, 0, 0);
}

}  // namespace zenk
