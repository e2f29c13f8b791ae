/*
 * Replaces the picture by cells whose size comes from two spin boxes. SizeChanged records the time
 * of an edit and copies the size to the other box when they are synchronised; TimerTick previews
 * once the edits have settled. The same passes serve preview and apply, with the cell size
 * multiplied by the scale they are given. lastWidth_ and lastHeight_ hold the size most recently
 * previewed.
 */
#include "ui/filters/filter_mosaic_win.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_select.h"
#include "core/filters/mosaic.h"
#include "core/lang/text_catalogue.h"
#include "core/view/manga_view.h"
#include "platform/qt_text.h"

namespace zenk {
namespace {

constexpr TRange kCellRange{2, 255};

// In a preview the cells shrink with the view's level, never below a pixel.
std::int32_t ScaledCell(std::int32_t cell, double scale) {
  // The product is cut to an integer: a cell of 10 at scale 0.25 becomes 2, while a cell of 2
  // would become 0 and is raised to 1.
  return std::max<std::int32_t>(1, static_cast<std::int32_t>(cell * scale));
}

}  // namespace

TFormFilterMosaic::TFormFilterMosaic(QWidget* owner)
    : CFilterDialog(owner, "TFormFilterMosaic", FilterId::Mosaic) {
  setWindowTitle(QStringLiteral("モザイク"));
  EditX = SpinBox("EditX", kCellRange);
  EditY = SpinBox("EditY", kCellRange);
  for (QSpinBox* edit : {EditX, EditY}) {
    edit->setValue(kCellRange.min);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
  }
  AddRow(LabelWidth = Label("LabelWidth", QStringLiteral("幅")),
         Row({EditX, Label3 = Label("Label3", "pixel")}));
  AddRow(LabelHeight = Label("LabelHeight", QStringLiteral("高さ")),
         Row({EditY, Label4 = Label("Label4", "pixel")}));
  AddRow(CheckBoxSync = CheckBox("CheckBoxSync", QStringLiteral("幅と高さを一致")));
  CheckBoxSync->setChecked(true);
  ComboBoxType = ComboBox("ComboBoxType", {GetShapeText(0), GetShapeText(1)});
  ComboBoxType->setCurrentIndex(static_cast<int>(MosaicShape::KeepSquare));
  AddRow(LabelShape = Label("LabelShape", QStringLiteral("形状")), ComboBoxType);
  AddRow(CheckBoxPreview = CheckBox("CheckBoxPreview", QStringLiteral("プレビュー")));
  CheckBoxPreview->setChecked(true);
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  // Connected after the initial values are set, so construction does not count as a change.
  OnChange(EditX, [this] { SizeChanged(EditX, EditY); });
  OnChange(EditY, [this] { SizeChanged(EditY, EditX); });
}

QString TFormFilterMosaic::GetShapeText(int index) {
  return ToQString(UiTextFilterMosaic(index));
}

TFilterPasses TFormFilterMosaic::Passes() const {
  const std::int32_t width = EditX->value();
  const std::int32_t height = EditY->value();
  // The clamp turns the combo box's -1 for no selection into 0, so the cast always yields one of
  // the two listed shapes.
  const auto shape = static_cast<MosaicShape>(std::clamp(ComboBoxType->currentIndex(), 0, 1));
  TFilterPasses passes;
  passes.bit32 = [=](const TFilterParam& param, CImageTile32& plane, double scale) {
    CImageTile32 source;
    // The filter reads from a copy, because writing a cell into the plane it averages would
    // disturb pixels still to be read.
    source.CopyFrom(plane);
    FilterMosaic32(param, source, plane, ScaledCell(width, scale), ScaledCell(height, scale), shape);
  };
  passes.bit8 = [=](const TFilterParam& param, CImageTile8& plane, double scale) {
    CImageTile8 source;
    source.CopyFrom(plane);
    FilterMosaic8(param, source, plane, ScaledCell(width, scale), ScaledCell(height, scale), shape);
  };
  // Cells that reach past the selection are rewritten whole, so the undo step covers them whole.
  passes.changedRect = [=](const NRECT& rect) { return MosaicCellBounds(rect, width, height); };
  return passes;
}

void TFormFilterMosaic::PrepareRun(const TFilterTarget& target) {
  const CMangaEngine* engine = target.view != nullptr ? target.view->GetEngine() : nullptr;
  const CMangaSelect* select = engine != nullptr ? engine->GetActiveSelect() : nullptr;
  // A selection object may exist with an empty mask, so it counts only when its mask has a tile.
  // Without one the shape controls are disabled but keep their value.
  const bool selected = select != nullptr && select->GetMask().HasAnyTile();
  LabelShape->setEnabled(selected);
  ComboBoxType->setEnabled(selected);
}

void TFormFilterMosaic::FormShow() {
  // Remembering the opening size keeps the timer from repeating the preview made here.
  lastWidth_ = EditX->value();
  lastHeight_ = EditY->value();
  Preview();
}

void TFormFilterMosaic::TimerTick() {
  if (!CheckBoxPreview->isChecked() || !ChangeSettled()) return;
  // Changing a size and putting it back before it settles costs no preview.
  if (EditX->value() == lastWidth_ && EditY->value() == lastHeight_) return;
  lastWidth_ = EditX->value();
  lastHeight_ = EditY->value();
  Preview();
}

void TFormFilterMosaic::SizeChanged(QSpinBox* changed, QSpinBox* other) {
  MarkChanged();
  // Setting the other box quietly stops the two handlers from calling each other. The time of the
  // change is already marked above, so the debounce still covers both boxes.
  if (CheckBoxSync->isChecked()) Quietly({other}, [&] { other->setValue(changed->value()); });
}

}  // namespace zenk
