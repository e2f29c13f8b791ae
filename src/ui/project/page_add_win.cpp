/*
 * Runs the dialog that offers three ways of giving a page its file and hands the answer to the
 * caller. The lists and paper fields are filled first; showing the dialog then clears old picks
 * and previews. Name edits, tab changes and list picks end in UpdateState, which decides what is
 * enabled and what the status line says. A pick also loads a thumbnail and raises that tab's flag,
 * which UpdateState and DrawPreviews both read. After OK the caller asks ChosenWay, then reads the
 * matching result; nothing here creates or copies a file.
 */
#include "ui/project/page_add_win.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include <algorithm>
#include <string_view>

#include "core/base/path_text.h"
#include "core/fileio/native/document_reader.h"
#include "core/host/wait_cursor.h"
#include "core/lang/text_catalogue.h"
#include "core/lang/ui_language.h"
#include "core/project/manga_project_view.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/geom/rect.h"
#include "core/raster/geom/units.h"
#include "platform/image_panel.h"
#include "platform/qt_text.h"
#include "ui/project/paper_check.h"
#include "ui/project/project_fields.h"

namespace zenk {
namespace {

constexpr int kPreviewSize = 180;
constexpr std::uint32_t kChecker = 0xFFE0E0E0u;

// The paper types are the first four presets of the paper table: the manuscripts single and spread.
constexpr int kPaperTypes = 4;

// A pixel size truncated and bounded to what a canvas can have.
// The status line's words, by interface language (Japanese, English, Chinese): a name that is no file
// name, a name whose page file exists, and what the File page takes.
enum class PageAddText { InvalidName = 0, NameExists = 1, SameFolderOnly = 2 };
// Rows follow the values of PageAddText and columns the language number, so a new reason needs its
// enum value and its row in the same place.
constexpr std::u16string_view kStatusTexts[][3] = {
    {u"無効なファイル名です", u"Invalid file name", u"无效的文件名"},
    {u"ファイル名が重複しています", u"The file name exists", u"存在重名文件"},
    {u"プロジェクトと同一フォルダのファイルのみ、追加できます",
     u"Only files in the project's folder can be added", u"只能添加与项目位于同一文件夹的文件"},
};

// A language number outside 0 to 2 falls back to column 0, the Japanese text, instead of reading
// past the row.
std::u16string StatusText(PageAddText text) {
  const std::int32_t language = GetUiLanguage();
  return std::u16string(kStatusTexts[static_cast<int>(text)][language >= 0 && language < 3 ? language : 0]);
}

// The negated comparison also catches a NaN, which fails every ordered comparison and which a
// clamp would not bound. So 0.4, -5 and NaN all give a side of 1, and the upper end stops at
// 32760.
std::int32_t CanvasSide(double pixels) {
  if (!(pixels >= 1.0)) return 1;
  return std::clamp(PaperPixels(pixels), 1, 32760);
}

// The empty folder is turned away first because QDir takes an empty path as the current directory
// and would list whatever lies there. The extension is compared in lower case, so "A.FRP" is
// listed too, while the name keeps its own spelling for building the path later.
QStringList FrpFiles(const std::u16string& folder) {
  if (folder.empty()) return {};
  QStringList names;
  for (const QString& name : QDir(ToQString(folder)).entryList(QDir::Files, QDir::Name)) {
    if (name.toLower().endsWith(QStringLiteral(".frp"))) names.append(name);
  }
  return names;
}

}  // namespace

// Builds the controls first and connects the signals last, so that adding tabs or setting first
// values does not run handlers that need controls not yet made.
TFormPageAdd::TFormPageAdd(QWidget* owner) : CDialog(owner, "TFormPageAdd") {
  setWindowTitle(QStringLiteral("ページの作成"));
  PageControl = Tabs("PageControl");

  CheckBoxProject = CheckBox("CheckBoxProject", QStringLiteral("プロジェクト設定を使用"));
  CheckBoxProject->setChecked(true);
  // The filter sees the mouse or key release before the box handles it and emits clicked, so the
  // flag is already set when the clicked handler reads it.
  CheckBoxProject->installEventFilter(this);
  EditWidth = Edit("EditWidth");
  EditHeight = Edit("EditHeight");
  ComboBoxX = ComboBox("ComboBoxX", {QStringLiteral("pixel"), QStringLiteral("cm"), QStringLiteral("inch")});
  ComboBoxY = ComboBox("ComboBoxY", {QStringLiteral("pixel"), QStringLiteral("cm"), QStringLiteral("inch")});
  ComboBoxType =
      ComboBox("ComboBoxType",
               {QStringLiteral("投稿漫画 ( 25.8 x 36.4 cm )"), QStringLiteral("同人漫画 ( 21.0 x 29.8 cm )"),
                QStringLiteral("投稿漫画・見開き"), QStringLiteral("同人漫画・見開き")});
  ComboBoxDpi =
      EditableCombo(ComboBox("ComboBoxDpi"), {"1200", "720", "600", "350", "300", "150", "96"}, "600");
  ComboBoxLayer =
      ComboBox("ComboBoxLayer", {QStringLiteral("1bpp (モノクロ)"), QStringLiteral("8bpp (グレースケール)"),
                                 QStringLiteral("32bpp (カラー)"), QStringLiteral("Vector")});
  for (QWidget* w : std::initializer_list<QWidget*>{EditWidth, EditHeight, ComboBoxDpi}) {
    w->setAttribute(Qt::WA_InputMethodEnabled, false);
  }
  auto* paper = new QFormLayout;
  paper->addRow(LabelWidth = Label("LabelWidth", QStringLiteral("幅")), Row({EditWidth, ComboBoxX}));
  paper->addRow(LabelHeight = Label("LabelHeight", QStringLiteral("高さ")), Row({EditHeight, ComboBoxY}));
  paper->addRow(LabelType = Label("LabelType", QStringLiteral("定型")), ComboBoxType);
  paper->addRow(LabelReso = Label("LabelReso", QStringLiteral("解像度")), ComboBoxDpi);
  paper->addRow(LabelLayer = Label("LabelLayer", QStringLiteral("レイヤー")), ComboBoxLayer);
  GroupBoxPage = Grouped(GroupBox("GroupBoxPage", QStringLiteral("用紙設定")), paper);
  TabSheetNew = Page(PageControl, "TabSheetNew", Column({CheckBoxProject, GroupBoxPage, kStretch}),
                     QStringLiteral("新規作成"));

  ListBoxTemplate = CDialog::ListBox("ListBoxTemplate");
  PaintBoxTemplate = Make<CImagePanel>("PaintBoxTemplate");
  PaintBoxTemplate->setFixedSize(kPreviewSize, kPreviewSize);
  LabelTemplate = Label("LabelTemplate", QStringLiteral("テンプレート一覧"));
  TabSheetTemplate =
      Page(PageControl, "TabSheetTemplate", Row({Column({LabelTemplate, ListBoxTemplate}), PaintBoxTemplate}),
           QStringLiteral("テンプレートから新規作成"));
  ListBox = CDialog::ListBox("ListBox");
  PaintBox = Make<CImagePanel>("PaintBox");
  PaintBox->setFixedSize(kPreviewSize, kPreviewSize);
  LabelFrp = Label("LabelFrp", QStringLiteral("*.frp形式ファイル一覧"));
  TabSheetFile = Page(PageControl, "TabSheetFile", Row({Column({LabelFrp, ListBox}), PaintBox}),
                      QStringLiteral("ファイルから作成"));
  AddWidget(PageControl);

  EditFilename = Edit("EditFilename");
  AddLayout(Row({LabelFilename = Label("LabelFilename", QStringLiteral("ファイル名")), EditFilename,
                 LabelExt = Label("LabelExt", QStringLiteral(".frp"))}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  AddWidget(StatusBar = CDialog::StatusBar("StatusBar"));
  // One drawing buffer serves both preview panels, which is why they share its size and why a tab
  // change has to redraw.
  preview_.Resize(kPreviewSize, kPreviewSize);
  preview_.Fill(0xFFFFFFFFu);

  pair_.Bind(EditWidth, ComboBoxX, EditHeight, ComboBoxY);
  ConnectPaperEntry(this, pair_, EditWidth, ComboBoxX, EditHeight, ComboBoxY, ComboBoxDpi, ComboBoxType,
                    [] {});
  // A resolution picked from the list is passed on to the size fields and takes the paper type
  // back to no choice (-1). NewPage then reports -1 as the paper type until a preset is picked.
  connect(ComboBoxDpi, &QComboBox::activated, this, [this] {
    int dpi = 0;
    if (ParseDpi(dpi)) pair_.Refresh(dpi);
    ComboBoxType->setCurrentIndex(-1);
  });
  connect(ComboBoxType, &QComboBox::activated, this, [this](int type) {
    if (isVisible()) SetPaperType(type);
  });
  connect(CheckBoxProject, &QCheckBox::clicked, this, [this] {
    // The flag is read and cleared at once, so one mouse click counts for one toggle.
    const bool mouse = mouseOnProjectBox_;
    mouseOnProjectBox_ = false;
    // Checking the box by mouse takes the project's paper again; by keyboard it keeps the edits.
    if (mouse && CheckBoxProject->isChecked() && project_ != nullptr) LoadFromProject(*project_);
    UpdateState();
  });
  // Every change of the name is checked, whether typed, pasted or dropped.
  connect(EditFilename, &QLineEdit::textChanged, this, [this] { UpdateState(); });
  // OK depends on different conditions in each tab, and the shared buffer may still hold the other
  // tab's picture, so both are brought up to date.
  connect(PageControl, &QTabWidget::currentChanged, this, [this] {
    UpdateState();
    DrawPreviews();
  });
  // Both signals are needed: a click on the row that is already current changes no row, and moving
  // by keyboard clicks nothing. A click on another row may load the thumbnail twice, with the same
  // result.
  connect(ListBox, &QListWidget::itemClicked, this, [this] { ChooseFile(false); });
  connect(ListBoxTemplate, &QListWidget::itemClicked, this, [this] { ChooseFile(true); });
  connect(ListBox, &QListWidget::currentRowChanged, this, [this] { ChooseFile(false); });
  connect(ListBoxTemplate, &QListWidget::currentRowChanged, this, [this] { ChooseFile(true); });
}

bool TFormPageAdd::ParseDpi(int& dpi) const {
  return ParseDpiField(ComboBoxDpi, dpi);
}

// Types outside the four presets, among them the -1 of an empty choice, change nothing. The preset
// is shown at the resolution now in the field, with 600 as the starting value.
void TFormPageAdd::SetPaperType(int type) {
  if (type < 0 || type >= kPaperTypes) return;
  int dpi = 600;
  ParseDpi(dpi);
  ShowPaperPreset(pair_, EditWidth, EditHeight, type, dpi);
  ComboBoxType->setCurrentIndex(type);
}

// Keeps both folders as given, because paths are later made by putting folder and file name
// together without adding a separator. The preview flags are not touched here; FormShow resets
// them.
void TFormPageAdd::FillLists(const std::u16string& pageFolder, const std::u16string& templateFolder) {
  CWaitCursor wait;
  pageFolder_ = pageFolder;
  templateFolder_ = templateFolder;
  Quietly({ListBox, ListBoxTemplate}, [&] {
    ListBox->clear();
    ListBox->addItems(FrpFiles(pageFolder));
    ListBoxTemplate->clear();
    ListBoxTemplate->addItems(FrpFiles(templateFolder));
  });
}

// Keeps a pointer to the project, not a copy: the project must live as long as CheckBoxProject can
// be clicked, since that handler loads from it again. A resolution of 0 or less is replaced by 600
// for the size conversion.
void TFormPageAdd::LoadFromProject(const CMangaProjectView& project) {
  project_ = &project;
  ComboBoxDpi->setEditText(QString::number(project.GetDpi()));
  ComboBoxType->setCurrentIndex(project.GetPaperType());
  ComboBoxLayer->setCurrentIndex(project.GetLayerKind());
  pair_.SetSize(static_cast<SizeUnit>(project.GetUnitX()), static_cast<SizeUnit>(project.GetUnitY()),
                project.GetPaperWidth(), project.GetPaperHeight(),
                project.GetDpi() > 0 ? project.GetDpi() : 600);
}

void TFormPageAdd::FormCaptionsApplied() {
  // The same texts as the new-canvas presets and the New Project dialog's layer kinds.
  const auto fill = [](QComboBox* combo, std::int32_t first, std::int32_t last, auto text) {
    // Texts are replaced in place, so the item numbers that NewPage hands out stay the same in
    // every language, and the choice is put back, even when it is -1. Text 6 of the layer kinds,
    // for example, goes to item 2 (6 - 4).
    const int chosen = combo->currentIndex();
    Quietly({combo}, [&] {
      for (std::int32_t id = first; id <= last; ++id) combo->setItemText(id - first, ToQString(text(id)));
      combo->setCurrentIndex(chosen);
    });
  };
  fill(ComboBoxType, 10, 13, UiTextNew);
  fill(ComboBoxLayer, 4, 7, UiTextNewProject);
}

// Starts each showing without a chosen file, so the template and file tabs keep OK disabled until
// a thumbnail has been read. Checking the box from code emits no clicked signal, so the paper
// fields are not reloaded here; they show what LoadFromProject or the user last left in them.
void TFormPageAdd::FormShow() {
  Quietly({ListBox, ListBoxTemplate}, [&] {
    ListBox->setCurrentRow(-1);
    ListBoxTemplate->setCurrentRow(-1);
    ListBox->clearSelection();
    ListBoxTemplate->clearSelection();
  });
  filePreviewValid_ = false;
  templatePreviewValid_ = false;
  CheckBoxProject->setChecked(true);
  UpdateState();
  DrawPreviews();
}

bool TFormPageAdd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CheckBoxProject && event->type() == QEvent::MouseButtonRelease) mouseOnProjectBox_ = true;
  // A mouse release that ended outside the box sets the flag without a click to use it up;
  // clearing it here keeps the next toggle by keyboard from passing for a mouse click.
  if (watched == CheckBoxProject && event->type() == QEvent::KeyRelease) mouseOnProjectBox_ = false;
  return CDialog::eventFilter(watched, event);
}

// The clamp turns the -1 of a tab control without a current page into New.
TFormPageAdd::Way TFormPageAdd::ChosenWay() const {
  return static_cast<Way>(std::clamp(PageControl->currentIndex(), 0, 2));
}

std::u16string TFormPageAdd::PageName() const {
  return ToU16(EditFilename->text());
}

// Tests the form of the name before touching the disk, then looks for the file it would become:
// "page1" is looked up as "page1.frp" in the page folder. UpdateState shows the returned text as
// it is and takes an empty one as permission for OK.
std::u16string TFormPageAdd::NameProblem() const {
  const std::u16string name = PageName();
  if (name.empty() || !IsValidFileName(name) || name == u"." || name == u"..") {
    return StatusText(PageAddText::InvalidName);
  }
  if (QFileInfo::exists(ToQString(pageFolder_ + name + u".frp"))) return StatusText(PageAddText::NameExists);
  return {};
}

// Works everything out afresh from the controls and the two preview flags, so it may be called at
// any time and in any order.
void TFormPageAdd::UpdateState() {
  const bool own = !CheckBoxProject->isChecked();
  for (QWidget* control : std::initializer_list<QWidget*>{
           LabelWidth, EditWidth, ComboBoxX, LabelHeight, EditHeight, ComboBoxY, LabelType, ComboBoxType,
           LabelReso, ComboBoxDpi, LabelLayer, ComboBoxLayer, GroupBoxPage}) {
    control->setEnabled(own);
  }
  const bool file = ChosenWay() == Way::File;
  for (QWidget* control : std::initializer_list<QWidget*>{EditFilename, LabelFilename, LabelExt}) {
    control->setEnabled(!file);
  }
  // A file that already exists brings its own name, so the typed one is neither checked nor
  // allowed to block OK.
  if (file) {
    StatusBar->showMessage(ToQString(StatusText(PageAddText::SameFolderOnly)));
    BitBtnOk->setEnabled(filePreviewValid_);
    return;
  }
  const std::u16string problem = NameProblem();
  StatusBar->showMessage(ToQString(problem));
  // A new page needs just a usable name; a template needs the name and a thumbnail read as well.
  BitBtnOk->setEnabled(problem.empty() && (ChosenWay() == Way::New || templatePreviewValid_));
}

// Scales the thumbnail once, when it is picked, and keeps the result, so later redraws need no
// file access. UpdateState runs at the end whether or not the thumbnail could be read.
void TFormPageAdd::ChooseFile(bool templateList) {
  QListWidget* list = templateList ? ListBoxTemplate : ListBox;
  if (list->currentItem() == nullptr) return;
  const std::u16string path =
      (templateList ? templateFolder_ : pageFolder_) + ToU16(list->currentItem()->text());
  if (QFileInfo::exists(ToQString(path))) {
    CImage32 thumbnail;
    if (LoadFrpThumbnail(path, thumbnail) && thumbnail.GetWidth() > 0 && thumbnail.GetHeight() > 0) {
      NRECT fit;
      FitRectToAspect(preview_.GetWidth(), preview_.GetHeight(), thumbnail.GetWidth(), thumbnail.GetHeight(),
                      fit);
      CImage32& target = templateList ? templatePreview_ : filePreview_;
      // A very flat or narrow thumbnail could shrink to nothing: 1000 x 2 fitted into 180 x 180 is
      // 0.36 pixels high. One pixel is the least either side gets.
      target.Resize(std::max(1, fit.w), std::max(1, fit.h));
      CImage32::ResampleFromAll(target, thumbnail, 1, {});
      (templateList ? templatePreviewValid_ : filePreviewValid_) = true;
      DrawPreviews();
    }
  }
  UpdateState();
}

// The New tab has no panel and is left alone. Elsewhere the checker is drawn first, which also
// wipes the other tab's picture from the shared buffer, and the kept image goes over it in the
// middle: one 127 wide starts at 90 - 63 = 27.
void TFormPageAdd::DrawPreviews() {
  const Way way = ChosenWay();
  if (way == Way::New) return;
  const bool templ = way == Way::Template;
  preview_.FillChecker(0xFFFFFFFFu, kChecker, 8);
  const CImage32& image = templ ? templatePreview_ : filePreview_;
  if ((templ ? templatePreviewValid_ : filePreviewValid_) && image.GetWidth() > 0) {
    TBltOp32 op;
    op.op = OpCode(BlendOp::Normal);
    preview_.BltImage(op, preview_.GetWidth() / 2 - image.GetWidth() / 2,
                      preview_.GetHeight() / 2 - image.GetHeight() / 2, image);
  }
  preview_.DrawToWindowAt(templ ? *PaintBoxTemplate : *PaintBox, 0, 0);
}

// Checks the sides just when the user's own paper will be used; the project's paper and the other
// two ways pass at once. A unit list without a choice counts as pixel.
bool TFormPageAdd::FormOkQuery() {
  if (ChosenWay() != Way::New || CheckBoxProject->isChecked()) return true;
  int dpi = 600;
  ParseDpi(dpi);
  const auto unit = [](const QComboBox* list) {
    return static_cast<SizeUnit>(std::clamp(list->currentIndex(), 0, 2));
  };
  return CheckPaperSides(this,
                         {EditWidth, unit(ComboBoxX), LabelWidth, EditHeight, unit(ComboBoxY), LabelHeight,
                          ComboBoxDpi, LabelReso},
                         dpi);
}

// Takes the sides in pixels from the size pair, not from the text of the fields. A layer choice
// outside 0 to 3 becomes 0, while the paper type is passed on as it is, with -1 for no preset.
IProjectHost::TNewPage TFormPageAdd::NewPage() const {
  IProjectHost::TNewPage page;
  // Whole pixels as every paper size has them: A4 is the same page here as from the new canvas.
  page.width = CanvasSide(pair_.Width());
  page.height = CanvasSide(pair_.Height());
  int dpi = 600;
  page.dpi = ParseDpi(dpi) ? dpi : 600;
  const int layer = ComboBoxLayer->currentIndex();
  page.layerKind = layer >= 0 && layer <= 3 ? layer : 0;
  page.paperType = ComboBoxType->currentIndex();
  return page;
}

std::u16string TFormPageAdd::TemplatePath() const {
  if (ListBoxTemplate->currentItem() == nullptr) return {};
  return templateFolder_ + ToU16(ListBoxTemplate->currentItem()->text());
}

// Gives the bare name, unlike TemplatePath, because these files lie in the page folder the caller
// passed in.
std::u16string TFormPageAdd::ChosenFile() const {
  if (ListBox->currentItem() == nullptr) return {};
  return ToU16(ListBox->currentItem()->text());
}

}  // namespace zenk
