/*
 * Edits a TEnvSettings on five tabs. The constructor builds the pages, fills the catalogue lists
 * and loads the defaults; after that Setup copies a struct into the controls and Settings reads
 * one back, so the controls hold the state between the two calls. UpdateStates greys out fields
 * whose check box is off without erasing them. OkClick checks the folder names in use and closes
 * the dialog with Ok when they pass.
 */
#include "ui/app/dialogs/env_win.h"

#include <QGridLayout>

#include <string>

#include "core/base/path_text.h"
#include "core/lang/text_catalogue.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"
#include "ui/app/dialogs/size_units.h"

namespace zenk {
namespace {

// The array length is tied to kPaletteLabels, and BuildGroupPage indexes it by palette slot, using
// each entry as both row label and placeholder.
constexpr std::array<const char*, TEnvSettings::kPaletteLabels> kPaletteSlots = {"--", "A", "B",
                                                                                 "C",  "D", "E"};

// Refills a list in the order of `ids`, so an entry's position is the stored setting: with {3, 4},
// text 3 stands for value 0 and text 4 for value 1. The selected index survives the refill; an
// empty list reports -1, which becomes 0. Signals are blocked meanwhile, so clearing and
// reselecting do not look like a change by the user.
void FillFromCatalogue(QComboBox& list, std::initializer_list<std::int32_t> ids) {
  const int chosen = std::max(0, list.currentIndex());
  const QSignalBlocker blocker(&list);
  list.clear();
  for (std::int32_t id : ids) list.addItem(ToQString(UiTextEnv(id)));
  list.setCurrentIndex(chosen);
}

}  // namespace

// "." and ".." mean the current and the parent folder, so neither would give the files a folder of
// their own.
bool IsUsableFolderName(std::u16string_view name) {
  return IsValidFileName(name) && name != u"." && name != u"..";
}

TFormEnv::TFormEnv(QWidget* owner) : CDialog(owner, "TFormEnv") {
  PageControl = Tabs("PageControl");
  TabSheetSave = BuildSavePage();
  TabSheetGroup = BuildGroupPage();
  TabSheetLayer = BuildLayerPage();
  TabSheetOther = BuildOtherPage();
  TabSheetOther2 = BuildOther2Page();
  AddWidget(PageControl);
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  // OK checks the folder names before the dialog may close.
  BitBtnOk->disconnect(this);
  // Connected after the disconnect above, which therefore cannot remove this handler.
  OnClick(BitBtnOk, &TFormEnv::OkClick);
  for (QCheckBox* box : {CheckBoxThumb, CheckBoxThumbFolder, CheckBoxBackup, CheckBoxLock}) {
    OnChange(box, &TFormEnv::UpdateStates);
  }
  // All pages must exist by now, since UpdateStates touches controls on several of them. The lists
  // must also be filled before Setup, which could not select an entry in an empty one.
  FormCaptionsApplied();
  Setup(TEnvSettings());
}

QWidget* TFormEnv::BuildSavePage() {
  CheckBoxThumb = CheckBox("CheckBoxThumb");
  CheckBoxThumbFolder = CheckBox("CheckBoxThumbFolder");
  EditFolder = Edit("EditFolder");
  LabelThumbHint = Label("LabelThumbHint");
  // Greyed permanently to read as a note; UpdateStates changes its text but not its enabled state.
  LabelThumbHint->setEnabled(false);
  // A spin box clamps what it is given: a stored width of 5000 shows as 4096, and Settings then
  // returns 4096.
  EditThumbWidth = SpinBox("EditThumbWidth", {16, 4096});
  EditThumbHeight = SpinBox("EditThumbHeight", {16, 4096});
  auto* thumb = new QFormLayout;
  thumb->addRow(CheckBoxThumb);
  thumb->addRow(CheckBoxThumbFolder);
  thumb->addRow(LabelFolder = Label("LabelFolder"), EditFolder);
  thumb->addRow(LabelThumbHint);
  thumb->addRow(LabelLong = Label("LabelLong"),
                Row({EditThumbWidth, Label("LabelTimes", QStringLiteral("x")), EditThumbHeight, kStretch}));
  GroupBoxThumb = Grouped(GroupBox("GroupBoxThumb"), thumb);

  GroupBoxText = Grouped(GroupBox("GroupBoxText"), Column({CheckBoxText = CheckBox("CheckBoxText")}));

  auto* backup = new QFormLayout;
  backup->addRow(CheckBoxBackup = CheckBox("CheckBoxBackup"));
  backup->addRow(LabelFolderBackup = Label("LabelFolderBackup"), EditFolderBackup = Edit("EditFolderBackup"));
  GroupBoxBackup = Grouped(GroupBox("GroupBoxBackup"), backup);

  GroupBoxAutoSave =
      Grouped(GroupBox("GroupBoxAutoSave"), Column({CheckBoxAutoSave = CheckBox("CheckBoxAutoSave")}));
  return Page(PageControl, "TabSheetSave",
              Column({GroupBoxThumb, GroupBoxText, GroupBoxBackup, GroupBoxAutoSave, kStretch}));
}

QWidget* TFormEnv::BuildGroupPage() {
  auto* grid = new QFormLayout;
  grid->addRow(LabelPalette = Label("LabelPalette"));
  // Object names count from 0 here, while the layer page counts from 1.
  for (std::size_t i = 0; i < EditPaletteLabel.size(); ++i) {
    EditPaletteLabel[i] = Edit("EditPaletteLabel" + std::to_string(i));
    EditPaletteLabel[i]->setPlaceholderText(QString::fromLatin1(kPaletteSlots[i]));
    grid->addRow(Label("LabelSlot" + std::to_string(i), QString::fromLatin1(kPaletteSlots[i])),
                 EditPaletteLabel[i]);
  }
  grid->addRow(Row({kStretch, ButtonLabelInit = Button("ButtonLabelInit")}));
  // Empties the fields, which brings the placeholders back into view. No settings struct changes
  // until Settings is read.
  OnClick(ButtonLabelInit, [this] {
    for (QLineEdit* edit : EditPaletteLabel) edit->clear();
  });
  auto* page = new QVBoxLayout;
  page->addLayout(grid);
  page->addStretch(1);
  return Page(PageControl, "TabSheetGroup", page);
}

QWidget* TFormEnv::BuildLayerPage() {
  auto* grid = new QGridLayout;
  for (std::size_t i = 0; i < EditLayerName.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    EditLayerName[i] = Edit("EditLayerName" + number);
    // Two columns of seven, each name with its number.
    const int column = static_cast<int>(i / 7) * 2;
    // For i = 9 the column is 9 / 7 * 2 = 2 and the row 9 % 7 = 2, so the label "10" sits in
    // column 2 and its edit in column 3.
    const int row = static_cast<int>(i % 7);
    grid->addWidget(Label("LabelLayerName" + number, QString::fromStdString(number)), row, column);
    grid->addWidget(EditLayerName[i], row, column + 1);
  }
  GroupBoxLayer = Grouped(GroupBox("GroupBoxLayer"), grid);
  return Page(PageControl, "TabSheetLayer", Column({GroupBoxLayer, kStretch}));
}

QWidget* TFormEnv::BuildOtherPage() {
  EditFrameMarginX = SpinBox("EditFrameMarginX", {0, 1000});
  EditFrameMarginY = SpinBox("EditFrameMarginY", {0, 1000});
  ComboBoxFrameMarginUnit = ComboBox("ComboBoxFrameMarginUnit");
  FillMarginUnits(*ComboBoxFrameMarginUnit);
  auto* frame = new QFormLayout;
  frame->addRow(LabelFrame = Label("LabelFrame"));
  frame->addRow(LabelLeftRight = Label("LabelLeftRight"), EditFrameMarginX);
  frame->addRow(LabelUpDown = Label("LabelUpDown"), EditFrameMarginY);
  frame->addRow(LabelUnit = Label("LabelUnit"), ComboBoxFrameMarginUnit);
  frame->addRow(CheckBoxSkipGrid = CheckBox("CheckBoxSkipGrid"));
  frame->addRow(CheckBoxNavi = CheckBox("CheckBoxNavi"));
  frame->addRow(CheckBoxFullPath = CheckBox("CheckBoxFullPath"));
  frame->addRow(CheckBoxLock = CheckBox("CheckBoxLock"));
  frame->addRow(LabelLockUser = Label("LabelLockUser"), EditLockUser = Edit("EditLockUser"));
  auto* page = new QVBoxLayout;
  page->addLayout(frame);
  page->addStretch(1);
  return Page(PageControl, "TabSheetOther", page);
}

QWidget* TFormEnv::BuildOther2Page() {
  // The lower bound of 1 keeps Settings from returning a rotation step of zero.
  EditRotDeg = SpinBox("EditRotDeg", {1, 180});
  auto* other = new QFormLayout;
  other->addRow(LabelTail = Label("LabelTail"), ComboBoxTail = ComboBox("ComboBoxTail"));
  other->addRow(LabelRotDeg = Label("LabelRotDeg"),
                Row({EditRotDeg, LabelDeg = Label("LabelDeg"), kStretch}));
  other->addRow(LabelDragZoom = Label("LabelDragZoom"),
                Row({ComboBoxDragZoomType = ComboBox("ComboBoxDragZoomType"),
                     ComboBoxDragZoomDir = ComboBox("ComboBoxDragZoomDir")}));
  other->addRow(CheckBoxRightSpoit = CheckBox("CheckBoxRightSpoit"));
  auto* page = new QVBoxLayout;
  page->addLayout(other);
  page->addStretch(1);
  return Page(PageControl, "TabSheetOther2", page);
}

// The list entries and the thumbnail hint are catalogue texts, so they are fetched again here.
// UpdateStates comes along because it is what sets the hint.
void TFormEnv::FormCaptionsApplied() {
  FillFromCatalogue(*ComboBoxTail, {3, 4});
  FillFromCatalogue(*ComboBoxDragZoomType, {5, 6});
  FillFromCatalogue(*ComboBoxDragZoomDir, {7, 8});
  UpdateStates();
}

// Copies every field into its control. The two-entry lists get a clamped index, since an index
// outside the list would leave nothing selected: a stored unit of 7 selects entry 1. A new field
// needs a line here and one in Settings, or it comes back at its default.
void TFormEnv::Setup(const TEnvSettings& settings) {
  CheckBoxThumb->setChecked(settings.thumbnail);
  CheckBoxThumbFolder->setChecked(settings.thumbnailFolder);
  EditFolder->setText(ToQString(settings.thumbnailFolderName));
  EditThumbWidth->setValue(settings.thumbnailWidth);
  EditThumbHeight->setValue(settings.thumbnailHeight);
  CheckBoxText->setChecked(settings.textFile);
  CheckBoxBackup->setChecked(settings.autoBackup);
  EditFolderBackup->setText(ToQString(settings.backupFolder));
  CheckBoxAutoSave->setChecked(settings.autoSave);
  for (std::size_t i = 0; i < EditPaletteLabel.size(); ++i) {
    EditPaletteLabel[i]->setText(ToQString(settings.paletteLabels[i]));
  }
  for (std::size_t i = 0; i < EditLayerName.size(); ++i)
    EditLayerName[i]->setText(ToQString(settings.layerNames[i]));
  EditFrameMarginX->setValue(settings.frameMarginX);
  EditFrameMarginY->setValue(settings.frameMarginY);
  ComboBoxFrameMarginUnit->setCurrentIndex(std::clamp(settings.frameMarginUnit, 0, 1));
  CheckBoxSkipGrid->setChecked(settings.skipGrid);
  CheckBoxNavi->setChecked(settings.naviHQ);
  CheckBoxFullPath->setChecked(settings.fullPath);
  CheckBoxLock->setChecked(settings.lockFiles);
  EditLockUser->setText(ToQString(settings.lockUser));
  ComboBoxTail->setCurrentIndex(std::clamp(settings.tailMode, 0, 1));
  EditRotDeg->setValue(settings.viewRotDeg);
  ComboBoxDragZoomType->setCurrentIndex(std::clamp(settings.dragZoomType, 0, 1));
  ComboBoxDragZoomDir->setCurrentIndex(std::clamp(settings.dragZoomDir, 0, 1));
  CheckBoxRightSpoit->setChecked(settings.rightSpoit);
  // setChecked emits no toggle when the state is already the same, so the enabled states are
  // brought up to date explicitly.
  UpdateStates();
}

// Reads the controls whether they are enabled or not, so values behind a switched-off check box
// are returned too.
TEnvSettings TFormEnv::Settings() const {
  TEnvSettings settings;
  settings.thumbnail = CheckBoxThumb->isChecked();
  settings.thumbnailFolder = CheckBoxThumbFolder->isChecked();
  // Folder names lose surrounding blanks, so " thumbs " is returned as "thumbs" and checked in
  // that form. Palette labels, layer names and the lock user are returned as typed.
  settings.thumbnailFolderName = ToU16(EditFolder->text().trimmed());
  settings.thumbnailWidth = EditThumbWidth->value();
  settings.thumbnailHeight = EditThumbHeight->value();
  settings.textFile = CheckBoxText->isChecked();
  settings.autoBackup = CheckBoxBackup->isChecked();
  settings.backupFolder = ToU16(EditFolderBackup->text().trimmed());
  settings.autoSave = CheckBoxAutoSave->isChecked();
  for (std::size_t i = 0; i < EditPaletteLabel.size(); ++i) {
    settings.paletteLabels[i] = ToU16(EditPaletteLabel[i]->text());
  }
  for (std::size_t i = 0; i < EditLayerName.size(); ++i)
    settings.layerNames[i] = ToU16(EditLayerName[i]->text());
  settings.frameMarginX = EditFrameMarginX->value();
  settings.frameMarginY = EditFrameMarginY->value();
  settings.frameMarginUnit = ComboBoxFrameMarginUnit->currentIndex();
  settings.skipGrid = CheckBoxSkipGrid->isChecked();
  settings.naviHQ = CheckBoxNavi->isChecked();
  settings.fullPath = CheckBoxFullPath->isChecked();
  settings.lockFiles = CheckBoxLock->isChecked();
  settings.lockUser = ToU16(EditLockUser->text());
  settings.tailMode = ComboBoxTail->currentIndex();
  settings.viewRotDeg = EditRotDeg->value();
  settings.dragZoomType = ComboBoxDragZoomType->currentIndex();
  settings.dragZoomDir = ComboBoxDragZoomDir->currentIndex();
  settings.rightSpoit = CheckBoxRightSpoit->isChecked();
  return settings;
}

// Works out every dependent state afresh from the check boxes, so it can be called at any time
// once the pages are built, and repeating it does no harm.
void TFormEnv::UpdateStates() {
  const bool thumb = CheckBoxThumb->isChecked();
  const bool folder = CheckBoxThumbFolder->isChecked();
  // Disabling the box leaves its tick alone, so switching thumbnails off and on again restores the
  // folder choice. The folder name needs both ticks.
  CheckBoxThumbFolder->setEnabled(thumb);
  LabelFolder->setEnabled(thumb && folder);
  EditFolder->setEnabled(thumb && folder);
  LabelLong->setEnabled(thumb);
  EditThumbWidth->setEnabled(thumb);
  EditThumbHeight->setEnabled(thumb);
  // The hint follows the folder tick alone, even while thumbnails are off.
  LabelThumbHint->setText(ToQString(UiTextEnv(folder ? 1 : 2)));
  LabelFolderBackup->setEnabled(CheckBoxBackup->isChecked());
  EditFolderBackup->setEnabled(CheckBoxBackup->isChecked());
  LabelLockUser->setEnabled(CheckBoxLock->isChecked());
  EditLockUser->setEnabled(CheckBoxLock->isChecked());
}

// Stops at the first bad name and leaves the dialog open; with both names bad, the thumbnail
// folder is reported first and the backup folder at the next OK.
void TFormEnv::OkClick() {
  // Kept in a local for the whole check, because each TFolder holds a reference to a string inside
  // it.
  const TEnvSettings settings = Settings();
  // A name is checked where it is used; a folder that is switched off keeps what was typed.
  struct TFolder {
    bool used;
    const std::u16string& name;
    QLineEdit* edit;
  };
  for (const TFolder& folder :
       {TFolder{settings.thumbnail && settings.thumbnailFolder, settings.thumbnailFolderName, EditFolder},
        TFolder{settings.autoBackup, settings.backupFolder, EditFolderBackup}}) {
    // With thumbnails on but their folder off, a name of ".." passes over this check, as `used` is
    // false.
    if (!folder.used || IsUsableFolderName(folder.name)) continue;
    // OK can be pressed from any tab, so the page with the faulty field is brought forward before
    // the message and the focus change.
    PageControl->setCurrentWidget(TabSheetSave);
    MsgBox(this, UiTextEnv(0), MsgIcon::Warning, MsgButtons::Ok);
    folder.edit->setFocus();
    folder.edit->selectAll();
    return;
  }
  // Reached when each folder name in use has passed.
  CloseWith(ModalResult::Ok);
}

}  // namespace zenk
