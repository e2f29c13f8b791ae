/*
 * Edits the pitch of the manga grid in pixels or centimetres, together with its zoom. Setup fills
 * both pages and opens the one for the grid's unit; Apply writes back the page on show. The
 * selected tab is therefore part of the result, not just a view.
 */
#include "ui/app/dialogs/grid_set_win.h"

#include <cmath>

namespace zenk {
namespace {

constexpr int kDefaultPixelPitch = 100;
constexpr double kDefaultCmPitch = 1.0;

}  // namespace

// The arrows move by 0.1, while two decimals allow a typed pitch such as 1.25.
QDoubleSpinBox* TFormGridSet::CmBox(std::string_view name) {
  QDoubleSpinBox* box = Make<QDoubleSpinBox>(name);
  box->setRange(0.1, 100.0);
  box->setDecimals(2);
  box->setSingleStep(0.1);
  box->setSuffix(QStringLiteral(" cm"));
  return box;
}

TFormGridSet::TFormGridSet(QWidget* owner) : CDialog(owner, "TFormGridSet") {
  PageControl = Tabs("PageControl");
  EditWidth = SpinBox("EditWidth", {5, 1000});
  EditHeight = SpinBox("EditHeight", {5, 1000});
  for (QSpinBox* box : {EditWidth, EditHeight}) box->setSuffix(QStringLiteral(" px"));
  auto* pixel = new QFormLayout;
  pixel->addRow(LabelWidth = Label("LabelWidth"), EditWidth);
  pixel->addRow(LabelHeight = Label("LabelHeight"), EditHeight);
  pixel->addRow(Row({kStretch, ButtonResetPixel = Button("ButtonResetPixel")}));
  TabSheetPixel = Page(PageControl, "TabSheetPixel", pixel, QStringLiteral("pixel"));

  EditWidth2 = CmBox("EditWidth2");
  EditHeight2 = CmBox("EditHeight2");
  auto* cm = new QFormLayout;
  cm->addRow(LabelWidth2 = Label("LabelWidth2"), EditWidth2);
  cm->addRow(LabelHeight2 = Label("LabelHeight2"), EditHeight2);
  cm->addRow(Row({kStretch, ButtonResetCm = Button("ButtonResetCm")}));
  TabSheetCm = Page(PageControl, "TabSheetCm", cm, QStringLiteral("cm"));

  AddWidget(PageControl);
  EditZoom = SpinBox("EditZoom", {1, 64});
  AddRow(LabelZoom = Label("LabelZoom"), EditZoom);
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});

  // Each reset touches the two fields of its own page; the grid itself changes at Apply.
  OnClick(ButtonResetPixel, [this] {
    EditWidth->setValue(kDefaultPixelPitch);
    EditHeight->setValue(kDefaultPixelPitch);
  });
  OnClick(ButtonResetCm, [this] {
    EditWidth2->setValue(kDefaultCmPitch);
    EditHeight2->setValue(kDefaultCmPitch);
  });
  Setup(TMangaGridSetting());
}

void TFormGridSet::Setup(const TMangaGridSetting& grid) {
  EditWidth->setValue(grid.GetPixelX());
  EditHeight->setValue(grid.GetPixelY());
  EditWidth2->setValue(grid.GetCmX());
  EditHeight2->setValue(grid.GetCmY());
  EditZoom->setValue(grid.GetGridZoom());
  // Unit 0 opens the pixel page and any other value the centimetre page.
  PageControl->setCurrentWidget(grid.GetUnit() == 0 ? TabSheetPixel : TabSheetCm);
}

// Edits on the page that is not shown are dropped: after typing 50 px and switching to the
// centimetre tab, SetCmPitch alone is called. The zoom is written in either case.
void TFormGridSet::Apply(TMangaGridSetting& grid) const {
  if (PageControl->currentWidget() == TabSheetPixel) {
    grid.SetPixelPitch(EditWidth->value(), EditHeight->value());
  } else {
    grid.SetCmPitch(EditWidth2->value(), EditHeight2->value());
  }
  grid.SetGridZoom(EditZoom->value());
}

}  // namespace zenk
