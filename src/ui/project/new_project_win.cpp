/*
 * Builds the new-project dialog and moves its fields to and from a project. The constructor
 * creates the widgets, binds the size fields to pair_, fills the lists and only then connects the
 * signals. Presets and dpi changes act on pair_, whose size UpdateStatus shows in the status bar.
 * FormOkQuery holds the range checks; StoreToProject asks only that a text parses, so the query
 * has to pass before storing.
 */
#include "ui/project/new_project_win.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>
#include <cmath>

#include "core/lang/text_catalogue.h"
#include "core/project/manga_project_view.h"
#include "platform/field_check.h"
#include "platform/qt_text.h"
#include "ui/project/paper_check.h"
#include "ui/project/project_fields.h"

namespace zenk {
namespace {

// The paper types are the first presets of the paper table: the two single manuscript pages.
constexpr int kPaperTypes = 2;
// Page numbers as the page files are named, with four digits (a number below 0 has its sign).
constexpr std::int32_t kPageNumberLimit = 9999;

// True when `list` holds a whole number from `min` to `max`; else refuses it by `label` over `dialog`.
bool WholeNumberFits(QWidget* dialog, QComboBox* list, const QLabel* label, std::int32_t min,
                     std::int32_t max) {
  std::int32_t value = 0;
  const QString text = list->currentText().trimmed();
  // An empty text is refused without being parsed, and both limits are allowed values: with a
  // maximum of 9999, 9999 passes and 10000 does not.
  if (!text.isEmpty() && ParseIntField(text, value) && value >= min && value <= max) return true;
  RefuseField(dialog, list, label->text(), QString::number(min), QString::number(max));
  return false;
}

}  // namespace

TFormNewProject::TFormNewProject(QWidget* owner) : CDialog(owner, "TFormNewProject") {
  ComboBoxPageNum = EditableCombo(ComboBox("ComboBoxPageNum"), {"15", "19", "31"}, "8");
  ComboBoxPageBegin = EditableCombo(ComboBox("ComboBoxPageBegin"), {"1", "2", "3", "4", "5"}, "1");
  ComboBoxFeed = ComboBox("ComboBoxFeed");
  CheckBoxNombre = CheckBox("CheckBoxNombre", QStringLiteral("ノンブル出力"));
  auto* project = new QFormLayout;
  project->addRow(LabelPageNum = Label("LabelPageNum", QStringLiteral("ページ数")), ComboBoxPageNum);
  project->addRow(LabelPageBegin = Label("LabelPageBegin", QStringLiteral("開始ページ")), ComboBoxPageBegin);
  project->addRow(ComboBoxFeed);
  project->addRow(CheckBoxNombre);
  AddWidget(
      Grouped(GroupBoxProject = GroupBox("GroupBoxProject", QStringLiteral("プロジェクト設定")), project));

  EditWidth = Edit("EditWidth");
  EditHeight = Edit("EditHeight");
  // With input methods off, typed digits go straight into the size fields and not through a
  // composition step.
  for (QLineEdit* edit : {EditWidth, EditHeight}) edit->setAttribute(Qt::WA_InputMethodEnabled, false);
  ComboBoxX = ComboBox("ComboBoxX", {QStringLiteral("pixel"), QStringLiteral("cm"), QStringLiteral("inch")});
  ComboBoxY = ComboBox("ComboBoxY", {QStringLiteral("pixel"), QStringLiteral("cm"), QStringLiteral("inch")});
  ComboBoxDpi =
      EditableCombo(ComboBox("ComboBoxDpi"), {"1200", "720", "600", "350", "300", "150", "96"}, "600");
  ComboBoxType = ComboBox("ComboBoxType");
  ComboBoxLayer = ComboBox("ComboBoxLayer");
  auto* paper = new QFormLayout;
  paper->addRow(LabelWidth = Label("LabelWidth", QStringLiteral("幅")), Row({EditWidth, ComboBoxX}));
  paper->addRow(LabelHeight = Label("LabelHeight", QStringLiteral("高さ")), Row({EditHeight, ComboBoxY}));
  paper->addRow(LabelReso = Label("LabelReso", QStringLiteral("解像度")), ComboBoxDpi);
  paper->addRow(LabelType = Label("LabelType", QStringLiteral("定型")), ComboBoxType);
  paper->addRow(LabelLayer = Label("LabelLayer", QStringLiteral("レイヤー")), ComboBoxLayer);
  AddWidget(Grouped(GroupBoxPage = GroupBox("GroupBoxPage", QStringLiteral("用紙設定")), paper));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  AddWidget(StatusBar = CDialog::StatusBar("StatusBar"));

  pair_.Bind(EditWidth, ComboBoxX, EditHeight, ComboBoxY);
  // Puts the entries into the feed, type and layer lists, which were created without items; an
  // index can be chosen only once they exist.
  FormCaptionsApplied();
  // The fill restores the index a list had before, which is -1 for one that was empty, so the
  // first entries are chosen here.
  ComboBoxType->setCurrentIndex(0);
  ComboBoxLayer->setCurrentIndex(0);
  ComboBoxFeed->setCurrentIndex(0);

  // Connected after the fields have their first values, so that setting those runs none of these
  // handlers.
  ConnectPaperEntry(this, pair_, EditWidth, ComboBoxX, EditHeight, ComboBoxY, ComboBoxDpi, ComboBoxType,
                    [this] { UpdateStatus(); });
  const auto dpiChanged = [this] {
    int dpi = 0;
    // A dpi text that cannot be read, such as one half typed, leaves the size, the status and the
    // chosen type alone.
    if (!ParseDpi(dpi)) return;
    pair_.ChangeDpi(dpi);
    UpdateStatus();
    // After a dpi change the paper no longer counts as a preset. Setting the index from code does
    // not emit activated, so no preset is applied in return.
    ComboBoxType->setCurrentIndex(-1);
  };
  connect(ComboBoxDpi, &QComboBox::activated, this, dpiChanged);
  // textEdited reports typing only; the setEditText in LoadFromProject therefore does not rescale
  // the sizes it is loading.
  connect(ComboBoxDpi->lineEdit(), &QLineEdit::textEdited, this, dpiChanged);
  connect(ComboBoxType, &QComboBox::activated, this, [this](int type) {
    if (isVisible()) SetPaperType(type);
  });
}

void TFormNewProject::FormCaptionsApplied() {
  const auto fill = [](QComboBox* combo, std::int32_t first, std::int32_t last) {
    // clear() drops the selection, so the index is kept and put back; applying the captions again
    // does not change what was chosen.
    const int chosen = combo->currentIndex();
    Quietly({combo}, [&] {
      combo->clear();
      for (std::int32_t id = first; id <= last; ++id) combo->addItem(ToQString(UiTextNewProject(id)));
      combo->setCurrentIndex(chosen);
    });
  };
  // The text ids run on from list to list, and an entry's index is its id less the list's first:
  // id 6 is layer entry 2. The project stores these indexes, so the order of the texts matters to
  // saved values.
  fill(ComboBoxFeed, 0, 1);
  fill(ComboBoxType, 2, 3);
  fill(ComboBoxLayer, 4, 7);
}

bool TFormNewProject::ParseDpi(int& dpi) const {
  return ParseDpiField(ComboBoxDpi, dpi);
}

void TFormNewProject::SetPaperType(int type) {
  // Index -1, which stands for no preset, ends here, as does an index of 2 or more.
  if (type < 0 || type >= kPaperTypes) return;
  int dpi = 600;
  ParseDpi(dpi);
  ShowPaperPreset(pair_, EditWidth, EditHeight, type, dpi);
  ComboBoxType->setCurrentIndex(type);
  UpdateStatus();
}

void TFormNewProject::ResetPaper() {
  SetPaperType(0);
}

// FormOkQuery reads this enabled state, so disabling the list also takes the page count out of the
// check.
void TFormNewProject::EnablePageCount(bool enabled) {
  LabelPageNum->setEnabled(enabled);
  ComboBoxPageNum->setEnabled(enabled);
}

void TFormNewProject::LoadFromProject(const CMangaProjectView& project) {
  ComboBoxFeed->setCurrentIndex(project.GetDir());
  CheckBoxNombre->setChecked(project.GetNombre());
  ComboBoxDpi->setEditText(QString::number(project.GetDpi()));
  // Choosing the type from code emits no activated signal, so the preset does not replace the
  // project's own paper size set below.
  ComboBoxType->setCurrentIndex(project.GetPaperType());
  ComboBoxLayer->setCurrentIndex(project.GetLayerKind());
  pair_.SetSize(static_cast<SizeUnit>(project.GetUnitX()), static_cast<SizeUnit>(project.GetUnitY()),
                project.GetPaperWidth(), project.GetPaperHeight(), project.GetDpi());
  ComboBoxPageNum->setEditText(QString::number(project.GetPageCount()));
  ComboBoxPageBegin->setEditText(QString::number(project.GetBegin()));
  UpdateStatus();
}

void TFormNewProject::StoreToProject(bool setPageCount, CMangaProjectView& project) const {
  std::int32_t value = 0;
  if (setPageCount) {
    if (ParseIntField(ComboBoxPageNum->currentText(), value)) {
      project.SetPageCount(value);
      // When the count is to be set, the start page is read only after the count has parsed;
      // otherwise it is read by itself.
      if (ParseIntField(ComboBoxPageBegin->currentText(), value)) project.SetBegin(value);
    } else {
      // A count that is no number keeps the count, but a new project links none of the old pages.
      project.SetPageCount(project.GetPageCount());
    }
  } else if (ParseIntField(ComboBoxPageBegin->currentText(), value)) {
    project.SetBegin(value);
  }
  // Any index but 1, including -1 for no choice, is stored as 0.
  project.SetDir(ComboBoxFeed->currentIndex() == 1 ? 1 : 0);
  project.SetNombre(CheckBoxNombre->isChecked());
  double real = 0.0;
  // The paper numbers are read as a chain: one that does not parse leaves itself and those after
  // it at the project's earlier values. With width 210 and height "x", the width is stored, while
  // height and dpi stay.
  if (ParseRealField(EditWidth->text(), real)) {
    project.SetPaperWidth(real);
    if (ParseRealField(EditHeight->text(), real)) {
      project.SetPaperHeight(real);
      if (ParseIntField(ComboBoxDpi->currentText(), value)) project.SetDpi(value);
    }
  }
  project.SetUnitX(ComboBoxX->currentIndex());
  project.SetUnitY(ComboBoxY->currentIndex());
  // This may be -1, the index a dpi change leaves behind for paper that follows no preset.
  project.SetPaperType(ComboBoxType->currentIndex());
  project.SetLayerKind(ComboBoxLayer->currentIndex());
}

// The checks stop at the first field refused, so one attempt to confirm refuses one field at most
// from the page numbers before the paper is looked at.
bool TFormNewProject::FormOkQuery() {
  // A project of no pages is one the artist can fill with Insert.
  if (ComboBoxPageNum->isEnabled() &&
      !WholeNumberFits(this, ComboBoxPageNum, LabelPageNum, 0, CMangaProjectView::kMaxPageCount)) {
    return false;
  }
  if (!WholeNumberFits(this, ComboBoxPageBegin, LabelPageBegin, -kPageNumberLimit, kPageNumberLimit))
    return false;
  // In the units the project stores with the numbers.
  const auto unit = [](const QComboBox* list) {
    // A list with no choice has index -1, which the clamp turns into the first unit, so the cast
    // gets only 0 to 2.
    return static_cast<SizeUnit>(std::clamp(list->currentIndex(), 0, 2));
  };
  return CheckPaperFields(this, {EditWidth, unit(ComboBoxX), LabelWidth, EditHeight, unit(ComboBoxY),
                                 LabelHeight, ComboBoxDpi, LabelReso});
}

void TFormNewProject::UpdateStatus() {
  // A size given in cm or inch is seldom a whole number of pixels: 21 cm at 600 dpi is about
  // 4960.63, shown as 4961. Only the shown text is rounded.
  const auto round = [](double v) { return static_cast<long long>(std::llround(v)); };
  StatusBar->showMessage(QString::number(round(pair_.Width())) + QStringLiteral(" * ") +
                         QString::number(round(pair_.Height())) + QStringLiteral(" pixel"));
}

}  // namespace zenk
