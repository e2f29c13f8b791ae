/*
 * Edits the page-number settings of a project, and in a second small dialog the offset of a single
 * page. The controls are loaded from the project in one go; after that each user change goes
 * through ApplyLive, which stores the controls and then calls the caller's callback. Text that
 * does not parse or is out of range is left out of the live store and refused only on OK. The
 * preview renders a fixed digit sample with the chosen face and edge into a buffer that is copied
 * to the panel. The page dialog writes straight through two borrowed pointers.
 */
#include "ui/project/project_export_win.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QSpinBox>

#include <cmath>
#include <exception>
#include <optional>

#include "core/base/number_text.h"
#include "core/lang/text_catalogue.h"
#include "core/project/manga_project_view.h"
#include "core/raster/blend/blend_op.h"
#include "core/vector/text/font_list.h"
#include "core/vector/text/text_balloon.h"
#include "platform/field_check.h"
#include "platform/image_panel.h"
#include "platform/qt_text.h"
#include "ui/project/project_fields.h"

namespace zenk {
namespace {

// Opaque mid grey, against which the white edge of the sample can be seen.
constexpr std::uint32_t kPreviewBackground = 0xFF808080u;
constexpr std::int32_t kPreviewDpi = 600;
// The sample has its own size, independent of the size field: 6 points at 600 dpi are nominally 6
// / 72 * 600 = 50 pixels, more than the panel's first height of 40, so DrawPreview has to be able
// to enlarge it.
constexpr double kPreviewPoints = 6.0;
constexpr TRange kAdjustRange{-1000, 1000};
// A number of a size that still renders at 600 dpi in a moment, and a white edge that the text block
// draws; the size keeps its fraction (10.5 pt), the edge is whole pixels.
constexpr double kMinPoints = 1.0;
constexpr double kMaxPoints = 200.0;
constexpr std::int32_t kMinEdge = 1;
constexpr std::int32_t kMaxEdge = 64;

}  // namespace

TFormProjectExport::TFormProjectExport(QWidget* owner) : CDialog(owner, "TFormProjectExport") {
  setWindowTitle(QStringLiteral("ノンブル設定 (プロジェクト)"));
  ComboBoxFont = ComboBox("ComboBoxFont");
  ComboBoxFont->setMinimumContentsLength(18);
  ComboBoxFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  ComboBoxAlign = ComboBox("ComboBoxAlign");
  ComboBoxPt = EditableCombo(ComboBox("ComboBoxPt"), {"8", "10", "12", "14", "18", "22"}, "10");
  CheckBoxEdge = CheckBox("CheckBoxEdge", QStringLiteral("白ふち"));
  ComboBoxEdge = EditableCombo(ComboBox("ComboBoxEdge"), {"1", "2", "3", "4", "5", "6", "7", "8"}, "3");
  // Room for a size with its fraction ("10.5") and for the widest edge.
  for (QComboBox* field : {ComboBoxPt, ComboBoxEdge}) {
    field->setMinimumContentsLength(5);
    field->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  }
  EditInsideMm = SpinBox("EditInsideMm", kAdjustRange);
  EditUpperMm = SpinBox("EditUpperMm", kAdjustRange);
  PaintBox = Make<CImagePanel>("PaintBox");
  PaintBox->setFixedSize(260, 40);

  auto* grid = new QFormLayout;
  grid->addRow(LabelFont = Label("LabelFont", QStringLiteral("フォント")), ComboBoxFont);
  grid->addRow(PaintBox);
  grid->addRow(LabelLocation = Label("LabelLocation", QStringLiteral("配置")), ComboBoxAlign);
  grid->addRow(LabelSize = Label("LabelSize", QStringLiteral("フォントサイズ")),
               Row({ComboBoxPt, LabelPt = Label("LabelPt", QStringLiteral("pts")), kStretch}));
  grid->addRow(CheckBoxEdge);
  grid->addRow(LabelEdge = Label("LabelEdge", QStringLiteral("ふち幅")),
               Row({ComboBoxEdge, LabelPx = Label("LabelPx", QStringLiteral("px")), kStretch}));
  grid->addRow(Row(
      {EditInsideMm, LabelInside = Label("LabelInside", QStringLiteral("mm 内側に調整して配置")), kStretch}));
  grid->addRow(Row(
      {EditUpperMm, LabelUpper = Label("LabelUpper", QStringLiteral("mm 上側に調整して配置")), kStretch}));
  AddWidget(Grouped(GroupBoxNom = GroupBox("GroupBoxNom", QStringLiteral("ノンブル設定")), grid));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  preview_.Resize(PaintBox->width(), PaintBox->height());
  // This fills the empty place list. Its index was -1 before and is put back as -1, so the first
  // entry has to be selected afterwards.
  FormCaptionsApplied();
  ComboBoxAlign->setCurrentIndex(0);

  const auto previewAndApply = [this] {
    DrawPreview();
    ApplyLive();
  };
  // QComboBox::activated, QLineEdit::textEdited and QCheckBox::clicked come from the user only, so
  // setting these controls from code does not write to the project.
  connect(ComboBoxFont, &QComboBox::activated, this, previewAndApply);
  connect(ComboBoxEdge, &QComboBox::activated, this, previewAndApply);
  connect(ComboBoxEdge->lineEdit(), &QLineEdit::textEdited, this, previewAndApply);
  connect(CheckBoxEdge, &QCheckBox::clicked, this, [this] {
    DrawPreview();
    UpdateControls();
    ApplyLive();
  });
  connect(ComboBoxAlign, &QComboBox::activated, this, [this] {
    UpdateControls();
    ApplyLive();
  });
  // The size is stored without a redraw, since the sample is drawn at its own fixed size.
  connect(ComboBoxPt, &QComboBox::activated, this, [this] { ApplyLive(); });
  connect(ComboBoxPt->lineEdit(), &QLineEdit::textEdited, this, [this] { ApplyLive(); });
  for (QSpinBox* spin : {EditInsideMm, EditUpperMm}) {
    // Unlike the signals above, valueChanged also fires on setValue; LoadFromProject therefore
    // sets these boxes inside Quietly.
    connect(spin, &QSpinBox::valueChanged, this, [this] { ApplyLive(); });
  }
  // DrawPreview may itself enlarge the panel and so come back here; the second pass finds the
  // panel large enough and does not resize it again.
  PaintBox->Handlers().resized = [this](int, int) { DrawPreview(); };
}

void TFormProjectExport::FormCaptionsApplied() {
  // Clearing the list loses the selection, so the index is remembered and put back once the
  // entries have their new texts.
  const int chosen = ComboBoxAlign->currentIndex();
  Quietly({ComboBoxAlign}, [&] {
    ComboBoxAlign->clear();
    // The row number is the stored position: LoadFromProject and StoreToProject exchange the index
    // with info.position directly, so the order of these entries must not change.
    for (std::int32_t id = 0; id <= 3; ++id) ComboBoxAlign->addItem(ToQString(UiTextProjectExport(id)));
    ComboBoxAlign->setCurrentIndex(chosen);
  });
}

// Keeps the pointers without owning them, so both objects must stay alive until they are replaced
// or set to null. The controls are not touched; LoadFromProject brings them up to date.
void TFormProjectExport::SetProject(CMangaProjectView* project, const CFontList* fonts,
                                    std::function<void()> changed) {
  project_ = project;
  fonts_ = fonts;
  changed_ = std::move(changed);
}

void TFormProjectExport::FillFonts() {
  // The flag is set only once there is a font list, so a call made too early leaves the filling to
  // a later one.
  if (fontsFilled_ || fonts_ == nullptr) return;
  fontsFilled_ = true;
  Quietly({ComboBoxFont}, [&] {
    for (std::int32_t i = 0; i < fonts_->GetCount(); ++i)
      ComboBoxFont->addItem(ToQString(fonts_->GetName(i)));
    if (ComboBoxFont->count() > 0) ComboBoxFont->setCurrentIndex(0);
  });
  DrawPreview();
}

void TFormProjectExport::LoadFromProject() {
  if (project_ == nullptr) return;
  const CMangaNombreInfo& info = project_->GetNombreInfo();
  // The faces must be in the list before the project's face is looked up in it.
  FillFonts();
  Quietly({ComboBoxFont, ComboBoxAlign, ComboBoxPt, CheckBoxEdge, ComboBoxEdge, EditInsideMm, EditUpperMm},
          [&] {
            std::int32_t face = 0;
            // A face that is not found leaves the selection as it is. The row is looked up by
            // name, not by the index that FindFont hands back.
            if (fonts_ != nullptr && fonts_->FindFont(info.font, face)) {
              ComboBoxFont->setCurrentIndex(ComboBoxFont->findText(ToQString(info.font)));
            }
            // A stored position outside 0 to 3, such as 7, is shown as the first entry.
            ComboBoxAlign->setCurrentIndex(info.position >= 0 && info.position <= 3 ? info.position : 0);
            // The size with its fraction, so that OK keeps 10.5 pt as it is.
            ComboBoxPt->setEditText(QString::fromStdString(RealToText(info.size)));
            CheckBoxEdge->setChecked(info.edgeEnabled);
            ComboBoxEdge->setEditText(QString::number(info.edgePixel));
            EditInsideMm->setValue(info.adjustX);
            EditUpperMm->setValue(info.adjustY);
          });
  // Setting the check box and the list from code does not emit the signals that update the enabled
  // state and the preview, so both are refreshed here.
  UpdateControls();
  DrawPreview();
}

void TFormProjectExport::StoreToProject() const {
  if (project_ == nullptr) return;
  CMangaNombreInfo& info = project_->GetNombreInfo();
  // With no face selected, as in an empty list, the project keeps its own.
  if (ComboBoxFont->currentIndex() >= 0) info.font = ToU16(ComboBoxFont->currentText());
  // No selection is index -1 and is stored as 0.
  info.position = std::max(0, ComboBoxAlign->currentIndex());
  info.adjustX = EditInsideMm->value();
  info.adjustY = EditUpperMm->value();
  info.edgeEnabled = CheckBoxEdge->isChecked();
  const std::optional<double> size = Size();
  // "12" with the edge "2.5" stores 12 and keeps the old width; an empty size field keeps both old
  // values. This lets the user clear the field while typing without disturbing the project.
  if (!size) return;
  info.size = *size;
  // The width is stored even with the edge switched off, as long as it is valid.
  if (const std::optional<std::int32_t> edge = EdgeWidth()) info.edgePixel = *edge;
}

// Empty when the text is no finite number or lies outside the limits, which themselves count as
// valid: 200 passes, 200.5 does not.
std::optional<double> TFormProjectExport::Size() const {
  double size = 0.0;
  if (!ParseRealField(ComboBoxPt->currentText(), size) || size < kMinPoints || size > kMaxPoints) return {};
  return size;
}

std::optional<std::int32_t> TFormProjectExport::EdgeWidth() const {
  // A whole number only: "2.5" is no width, and never becomes 2.
  std::int32_t edge = 0;
  // Both limits are valid: 64 passes, 65 does not.
  if (!ParseIntField(ComboBoxEdge->currentText(), edge) || edge < kMinEdge || edge > kMaxEdge) return {};
  return edge;
}

bool TFormProjectExport::FormOkQuery() {
  // The size is checked first and each failure returns at once, so the user gets one message at a
  // time.
  if (!Size()) {
    RefuseField(this, ComboBoxPt, LabelSize->text(), QString::number(kMinPoints),
                QString::number(kMaxPoints) + QStringLiteral(" pts"));
    return false;
  }
  // The width only counts with the edge on; switched off, its field is greyed out and not read.
  if (CheckBoxEdge->isChecked() && !EdgeWidth()) {
    RefuseField(this, ComboBoxEdge, LabelEdge->text(), QString::number(kMinEdge),
                QString::number(kMaxEdge) + QStringLiteral(" px"));
    return false;
  }
  return true;
}

void TFormProjectExport::ApplyLive() {
  if (project_ == nullptr) return;
  // Storing comes before the callback, so that whatever it repaints reads the new settings.
  StoreToProject();
  if (changed_) changed_();
}

void TFormProjectExport::UpdateControls() {
  const bool edge = CheckBoxEdge->isChecked();
  for (QWidget* control : std::initializer_list<QWidget*>{LabelEdge, ComboBoxEdge, LabelPx}) {
    control->setEnabled(edge);
  }
  // A hidden number has no place to adjust, so its offsets are greyed out; their values stay in
  // the boxes and are still stored.
  const bool adjustable = ComboBoxAlign->currentIndex() != static_cast<int>(NombrePosition::Hidden);
  for (QWidget* control :
       std::initializer_list<QWidget*>{EditInsideMm, LabelInside, EditUpperMm, LabelUpper}) {
    control->setEnabled(adjustable);
  }
}

// Renders the sample, enlarges the panel and the buffer where needed, then paints background,
// sample and panel in that order. It reads the controls and not the project, so it also works with
// no project set.
void TFormProjectExport::DrawPreview() {
  const std::u16string face = ToU16(ComboBoxFont->currentText());
  CTextBalloon text;
  text.SetFont(face, fonts_ != nullptr ? fonts_->GetCharset(face) : 0);
  text.SetUnit(static_cast<std::int32_t>(TextUnit::Point));
  text.SetSize(kPreviewPoints);
  text.SetAntialias(false);
  text.ClearLines();
  text.AddLine(u"0123456789");
  // A width that OK would refuse shows no edge.
  if (const std::optional<std::int32_t> edge = EdgeWidth(); edge && CheckBoxEdge->isChecked()) {
    text.SetEdgePixel(*edge);
    text.SetEdgeColor(0xFFFFFFFFu);
  }
  CImage32 rendered;
  text.RenderImage32(rendered, kPreviewDpi);
  // The sample is shown whole: the panel grows to hold it, whatever the face and the edge.
  const QSize room(std::max(PaintBox->width(), rendered.GetWidth()),
                   std::max(PaintBox->height(), rendered.GetHeight()));
  // The room is at least the panel's present size, so the panel grows and never shrinks: a 330 x
  // 52 sample turns 260 x 40 into 330 x 52, and a smaller one later leaves it so.
  if (room != PaintBox->size()) PaintBox->setFixedSize(room);
  // The buffer must match the panel, or the copy would not cover it; it is reallocated only when
  // the size differs.
  if (preview_.GetWidth() != room.width() || preview_.GetHeight() != room.height()) {
    preview_.Resize(std::max(1, room.width()), std::max(1, room.height()));
  }
  preview_.Fill(kPreviewBackground);
  // A face that renders to nothing leaves the plain background.
  if (rendered.GetWidth() > 0 && rendered.GetHeight() > 0) {
    TBltOp32 op;
    op.op = OpCode(BlendOp::NormalAlpha);
    preview_.BltImage(op, 0, 0, rendered);
  }
  preview_.DrawToWindowAt(*PaintBox, 0, 0);
}

// The faces may not have been filled yet if the dialog is shown without LoadFromProject; otherwise
// FillFonts returns at once.
void TFormProjectExport::FormShow() {
  FillFonts();
  DrawPreview();
}

TFormNombreAdjust::TFormNombreAdjust(QWidget* owner) : CDialog(owner, "TFormNombreAdjust") {
  setWindowTitle(QStringLiteral("ノンブル位置の調整 (ページ補正)"));
  EditInsideMm = SpinBox("EditInsideMm", kAdjustRange);
  EditUpperMm = SpinBox("EditUpperMm", kAdjustRange);
  AddLayout(Row(
      {EditInsideMm, LabelInside = Label("LabelInside", QStringLiteral("mm 内側に調整して配置")), kStretch}));
  AddLayout(Row(
      {EditUpperMm, LabelUpper = Label("LabelUpper", QStringLiteral("mm 上側に調整して配置")), kStretch}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  for (QSpinBox* spin : {EditInsideMm, EditUpperMm}) {
    connect(spin, &QSpinBox::valueChanged, this, [this] {
      // Without a page the boxes change nothing. SetPage relies on this while it loads new values.
      if (adjustX_ == nullptr || adjustY_ == nullptr) return;
      *adjustX_ = EditInsideMm->value();
      *adjustY_ = EditUpperMm->value();
      if (changed_) changed_();
    });
  }
}

// Points the dialog at another page's two offsets. Both pointers are borrowed and must stay valid
// until the next call; null detaches the dialog and shows 0.
void TFormNombreAdjust::SetPage(std::int32_t* adjustX, std::int32_t* adjustY, std::function<void()> changed) {
  // The pointers are cleared first because setValue fires valueChanged. Going from a page with 5
  // to one with 2 would otherwise write the 2 into the old page.
  adjustX_ = nullptr;
  adjustY_ = nullptr;
  EditInsideMm->setValue(adjustX != nullptr ? *adjustX : 0);
  EditUpperMm->setValue(adjustY != nullptr ? *adjustY : 0);
  // Set only after both boxes hold the new values; earlier, loading the first box would write the
  // second box's old number into the new page.
  adjustX_ = adjustX;
  adjustY_ = adjustY;
  changed_ = std::move(changed);
}

}  // namespace zenk
