// The brush window's pattern page: the pattern library's folders and patterns, its menu, and the
// pattern paste. The library's files and the list's pictures are the core's (core/brush/pattern); the
// page lays out, asks and reports.
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include "core/base/config_file.h"
#include "core/base/path_text.h"
#include "core/edit/edit_context.h"
#include "core/edit/gradation.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/refresh_mask.h"
#include "core/host/wait_cursor.h"
#include "core/lang/text_catalogue.h"
#include "core/lang/ui_language.h"
#include "core/view/manga_view.h"
#include "core/view/view_filter.h"
#include "core/view/view_info.h"
#include "platform/caption_applier.h"
#include "platform/file_dialogs.h"
#include "platform/form_registry.h"
#include "platform/image_panel.h"
#include "platform/image_view.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"
#include "platform/scroll_bar.h"
#include "ui/brushui/brush_win.h"
#include "ui/brushui/move_item_win.h"
#include "ui/brushui/name_win.h"
#include "ui/brushui/pattern_name_win.h"
#include "ui/brushui/pattern_paste_win.h"
#include "ui/panels/panel_host.h"

namespace zenk {
namespace {

// Fixed heights of PanelPattern: the folder combo box with the preview strip below it, or the
// combo box alone.
constexpr int kPanelHeightWithPreview = 90;
constexpr int kPanelHeightWithoutPreview = 24;
constexpr char kSection[] = "BrushWindow";

// Texts of the brush window's catalogue.
constexpr int kTextLargePaste = 9;
// A taken name gives the same NameTaken result for move, rename and add, so each operation passes
// its own text number for the message.
constexpr int kTextMoveTaken = 11;
constexpr int kTextRenameTaken = 14;
constexpr int kTextAddTaken = 19;
constexpr int kTextUnsupported = 20;
constexpr int kTextDeletePattern = 21;
constexpr int kTextPatternFormat = 22;
// A pattern file that could not be copied, moved or deleted; the catalogues have no word for it.
constexpr std::u16string_view kFileFailedText[] = {u"ファイルの操作に失敗しました",
                                                   u"The file operation failed.", u"文件操作失败"};

// Picks the text by language number, 0 to 2. A number outside that range, such as -1 or 3, falls
// back to entry 0 instead of reading past the array.
std::u16string FileFailedText() {
  const std::int32_t language = GetUiLanguage();
  return std::u16string(kFileFailedText[language >= 0 && language < 3 ? language : 0]);
}

// The action starts with an empty text; until captions are applied, the object name is all that
// tells it apart.
QAction* MenuItem(QMenu* menu, const char* name) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// Whether a layer takes a pasted pattern: pixels, shown and not locked.
bool CanPasteOn(const CMangaLayer* layer) {
  // The null test comes first, so callers can pass the result of GetActiveLayer() straight in; no
  // layer simply means no paste.
  return layer != nullptr && layer->GetKind() != LayerKind::Vector && layer->GetKind() != LayerKind::Folder &&
         layer->IsVisible() && !layer->IsLocked();
}

}  // namespace

// ---- The page

QWidget* TFormBrush::PatternPage() {
  // Built on first use. LoadPatternForPaste and PastePattern call this only to make sure the
  // widgets and patternView_ exist before they touch them.
  if (patternPage_ == nullptr) BuildPatternPage();
  return patternPage_;
}

// Runs once, in a fixed order: the widgets, the view that draws into them, the signals and
// handlers, and last the library scan, whose results need all of these.
void TFormBrush::BuildPatternPage() {
  patternPage_ = new QWidget(this);
  patternPage_->setObjectName(QStringLiteral("PatternPage"));

  auto* menuBar = new QMenuBar(patternPage_);
  menuBar->setObjectName(QStringLiteral("PatternMenuBar"));
  PatternItem = menuBar->addMenu(QStringLiteral("パターン(&P)"));
  PatternItem->setObjectName(QStringLiteral("PatternItem"));
  PatternAddFileItem = MenuItem(PatternItem, "PatternAddFileItem");
  PatternAddDocumentItem = MenuItem(PatternItem, "PatternAddDocumentItem");
  PatternItem->addSeparator();
  PatternMoveItem = MenuItem(PatternItem, "PatternMoveItem");
  PatternNameItem = MenuItem(PatternItem, "PatternNameItem");
  PatternItem->addSeparator();
  PatternFolderOpenItem = MenuItem(PatternItem, "PatternFolderOpenItem");
  PatternFolderCreateItem = MenuItem(PatternItem, "PatternFolderCreateItem");
  PatternItem->addSeparator();
  PatternDeleteItem = MenuItem(PatternItem, "PatternDeleteItem");
  ViewPatternItem = menuBar->addMenu(QStringLiteral("表示(&H)"));
  ViewPatternItem->setObjectName(QStringLiteral("ViewPatternItem"));
  ViewPatternNormalItem = MenuItem(ViewPatternItem, "ViewPatternNormalItem");
  ViewPatternListItem = MenuItem(ViewPatternItem, "ViewPatternListItem");
  ViewPatternCatalogueItem = MenuItem(ViewPatternItem, "ViewPatternCatalogueItem");
  ViewPatternItem->addSeparator();
  ViewPatternPreviewItem = MenuItem(ViewPatternItem, "ViewPatternPreviewItem");
  // Qt flips a checkable action by itself when it is clicked; ViewPatternItemClick puts the marks
  // right before the menu shows again.
  for (QAction* item :
       {ViewPatternNormalItem, ViewPatternListItem, ViewPatternCatalogueItem, ViewPatternPreviewItem}) {
    item->setCheckable(true);
  }

  PanelPattern = new QWidget(patternPage_);
  PanelPattern->setObjectName(QStringLiteral("PanelPattern"));
  ComboBoxPattern = new QComboBox(PanelPattern);
  ComboBoxPattern->setObjectName(QStringLiteral("ComboBoxPattern"));
  PaintBoxPattern = new CImagePanel(PanelPattern);
  PaintBoxPattern->setObjectName(QStringLiteral("PaintBoxPattern"));
  auto* panelLayout = new QVBoxLayout(PanelPattern);
  panelLayout->setContentsMargins(0, 0, 0, 2);
  panelLayout->setSpacing(2);
  panelLayout->addWidget(ComboBoxPattern);
  panelLayout->addWidget(PaintBoxPattern, 1);

  PaintBoxPatternList = new CImagePanel(patternPage_);
  PaintBoxPatternList->setObjectName(QStringLiteral("PaintBoxPatternList"));
  PaintBoxPatternList->setMinimumSize(60, 60);
  ScrollBarPattern = new QScrollBar(Qt::Vertical, patternPage_);
  ScrollBarPattern->setObjectName(QStringLiteral("ScrollBarPattern"));
  auto* listRow = new QHBoxLayout;
  listRow->setContentsMargins(0, 0, 0, 0);
  listRow->setSpacing(0);
  listRow->addWidget(PaintBoxPatternList, 1);
  listRow->addWidget(ScrollBarPattern);
  auto* page = new QVBoxLayout(patternPage_);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  page->setMenuBar(menuBar);
  page->addWidget(PanelPattern);
  page->addLayout(listRow, 1);

  // The view takes ownership of both images. The raw pointers must be read before the moves empty
  // the unique_ptrs, and they stay valid only as long as patternView_ keeps the images;
  // DrawPatternPage copies from them.
  auto listImage = std::make_unique<CImageViewWin32>();
  auto previewImage = std::make_unique<CImageViewWin32>();
  patternListImage_ = listImage.get();
  patternPreviewImage_ = previewImage.get();
  patternView_ = std::make_unique<CMangaTextureView>(std::move(listImage), std::move(previewImage));
  patternScroll_ = std::make_unique<CListScrollBar>(*ScrollBarPattern);
  // The view is handed the address of the catalogue's own list, not a copy, so the catalogue must
  // keep that list object in place while the view exists.
  patternView_->Init(patternScroll_.get(), kPanelHeightWithPreview, &patternCatalogue_.GetPatterns());
  // ReadPatternSettings may have run before the page existed; the mode it stored is applied here.
  patternView_->SetViewMode(patternViewMode_);

  // Both menus compute their enabled and checked states at aboutToShow, so the states are current
  // each time the menu opens and need no upkeep in between.
  QObject::connect(PatternItem, &QMenu::aboutToShow, this, [this] { PatternItemClick(); });
  QObject::connect(ViewPatternItem, &QMenu::aboutToShow, this, [this] { ViewPatternItemClick(); });
  // The inner lambda takes no arguments, so Qt drops the checked flag of triggered and plain void
  // members can serve as handlers. It copies the handler pointer, because the parameter is gone by
  // the time the signal fires.
  const auto onTrigger = [this](QAction* action, void (TFormBrush::*handler)()) {
    QObject::connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  };
  onTrigger(PatternAddFileItem, &TFormBrush::PatternAddFileItemClick);
  onTrigger(PatternAddDocumentItem, &TFormBrush::PatternAddDocumentItemClick);
  onTrigger(PatternMoveItem, &TFormBrush::PatternMoveItemClick);
  onTrigger(PatternNameItem, &TFormBrush::PatternNameItemClick);
  onTrigger(PatternFolderOpenItem, &TFormBrush::PatternFolderOpenItemClick);
  onTrigger(PatternFolderCreateItem, &TFormBrush::PatternFolderCreateItemClick);
  onTrigger(PatternDeleteItem, &TFormBrush::PatternDeleteItemClick);
  onTrigger(ViewPatternNormalItem, &TFormBrush::ViewPatternNormalItemClick);
  onTrigger(ViewPatternListItem, &TFormBrush::ViewPatternListItemClick);
  onTrigger(ViewPatternCatalogueItem, &TFormBrush::ViewPatternCatalogueItemClick);
  onTrigger(ViewPatternPreviewItem, &TFormBrush::ViewPatternPreviewItemClick);
  // activated fires for a choice by the user, not for setCurrentIndex, so code that sets the index
  // must load the folder itself.
  QObject::connect(ComboBoxPattern, qOverload<int>(&QComboBox::activated), this,
                   [this] { ComboBoxPatternSelect(); });
  // Unlike activated above, valueChanged also fires when code changes the bar's value.
  QObject::connect(ScrollBarPattern, &QScrollBar::valueChanged, this, [this] { ScrollBarYScroll(); });

  auto& list = PaintBoxPatternList->Handlers();
  list.resized = [this](int, int) { PatternPageResize(); };
  list.mouseDown = [this](MouseButton button, ShiftState, int x, int y) {
    // The mouse position is relative to the widget while the view works in list coordinates, so
    // the scroll offset is added: with the top at 200, a click at y 30 is passed as 230. The right
    // button is sent as 2, any other as 1.
    const TTextureViewResult result =
        patternView_->MouseDown(x, y + patternView_->GetTop(), button == MouseButton::Right ? 2 : 1);
    // Stored before the result is handled, because handling it may run the modal paste dialog.
    StorePatternFolderView();
    HandlePatternViewResult(result);
  };
  list.mouseMove = [this](ShiftState, int x, int y) {
    // Moves that stay over the same item leave the index unchanged and cost no redraw.
    const int before = patternView_->GetStatusIndex();
    patternView_->MouseMove(x, y + patternView_->GetTop());
    if (patternView_->GetStatusIndex() != before) DrawPatternPage();
  };
  list.mouseUp = [this](MouseButton, ShiftState, int x, int y) {
    HandlePatternViewResult(patternView_->MouseUp(x, y + patternView_->GetTop()));
  };
  list.mouseLeave = [this] {
    patternView_->SetHover(-1);
    DrawPatternPage();
  };
  // As over the brush list, the wheel zooms the canvas; the scroll bar scrolls the patterns.
  list.mouseWheel = [this](int delta, ShiftState shift, int, int) {
    panelHost_.WheelToChild(delta, shift);
    return true;
  };
  auto& strip = PaintBoxPattern->Handlers();
  strip.resized = [this](int, int) { PatternPageResize(); };
  strip.mouseMove = [this](ShiftState, int, int) { PaintBoxPatternMouseMove(); };
  strip.mouseDown = [this](MouseButton, ShiftState, int, int) { PaintBoxPatternMouseDown(); };

  // A page made after the window first showed still gets its captions.
  if (CaptionsApplied()) ApplyFormCaptions(*patternPage_, FormName());

  // What the window's creation does for the library.
  patternCatalogue_.SetRoot(panelHost_.SettingsPath(u"pattern/"));
  // The order matters: the scan needs the root, and folder 0 is an index into the names the scan
  // finds. Only this first scan passes true for createDefaults; the one after creating a folder
  // passes false.
  ScanPatternFolders(true);
  LoadPatternFolder(0);
  // With no folders the index is -1, which ComboBoxPatternSelect and PatternDeleteItemClick take
  // as a reason to do nothing.
  ComboBoxPattern->setCurrentIndex(ComboBoxPattern->count() > 0 ? 0 : -1);
  ApplyPatternPreviewSetting();
  UpdatePatternCursor();
}

// May run before the page is built; then the values only wait in the members for BuildPatternPage.
// With a page present they take effect at once, the mode first, because ApplyPatternPreviewSetting
// ends with the layout and redraw.
void TFormBrush::ReadPatternSettings(const CConfigFile& config) {
  config.GetBool(kSection, "PatternPreview", patternPreviewShown_);
  config.GetInt(kSection, "PatternViewMode", patternViewMode_);
  if (patternView_) {
    patternView_->SetViewMode(patternViewMode_);
    ApplyPatternPreviewSetting();
  }
}

void TFormBrush::WritePatternSettings(CConfigFile& config) const {
  config.SetBool(kSection, "PatternPreview", patternPreviewShown_);
  // The View menu changes the mode in the view and not in patternViewMode_, so once a view exists
  // it holds the current value. The member is written back only while no page has been built.
  config.SetInt(kSection, "PatternViewMode", patternView_ ? patternView_->GetViewMode() : patternViewMode_);
}

// Sets the canvas callbacks on each request, so whoever gets the dialog through here can rely on
// them. They look up the active view when called, not now, and report a zoom of 0.0 when there is
// none.
TFormTextureProperty& TFormBrush::PasteDialog() {
  auto& dialog = panelHost_.Forms().Get<TFormTextureProperty>();
  dialog.SetCanvas([this](bool quick) { PreviewPatternOnCanvas(quick); },
                   [this] {
                     CMangaView* view = panelHost_.ActiveView();
                     return view != nullptr ? view->GetInfo()->GetZoom() : 0.0;
                   });
  return dialog;
}

// Lays the list and the strip out for the current widget sizes and redraws, so it also serves as
// the general refresh after a change of mode, folder or patterns. With the strip hidden, a height
// of 1 is used instead of the hidden widget's own height.
void TFormBrush::PatternPageResize() {
  if (!patternView_) return;
  const int previewHeight = patternPreviewShown_ ? PaintBoxPattern->height() : 1;
  patternView_->Resize(PaintBoxPatternList->width(), PaintBoxPatternList->height(), PaintBoxPattern->width(),
                       previewHeight);
  DrawPatternPage();
}

// Works in two steps: the view renders into its images, then the images are copied to the widgets.
// The preview image is skipped while the strip is hidden.
void TFormBrush::DrawPatternPage() {
  if (!patternView_) return;
  patternView_->Draw();
  patternListImage_->DrawToWindowAt(*PaintBoxPatternList, 0, 0);
  if (patternPreviewShown_) patternPreviewImage_->DrawToWindowAt(*PaintBoxPattern, 0, 0);
}

void TFormBrush::HandlePatternViewResult(const TTextureViewResult& result) {
  // The preview is rebuilt before the redraw, which would otherwise show the previous pattern.
  // Codes other than the two tested here need no action.
  if (result.code == TextureViewCode::SelectionChanged) {
    patternView_->UpdatePreview();
    DrawPatternPage();
    UpdatePatternCursor();
  } else if (result.code == TextureViewCode::PasteRequested) {
    PastePattern();
  }
}

// ---- Folders

std::u16string TFormBrush::GetPatternFolderPath(int i) const {
  return patternCatalogue_.GetFolderPath(i);
}

// Fills the combo box in the order of the catalogue's names, so a combo index is also a folder
// index; loading, moving and the stored views all rely on this. Refilling loses the user's choice,
// so the caller has to set the index again.
void TFormBrush::ScanPatternFolders(bool createDefaults) {
  patternCatalogue_.ScanFolders(createDefaults);
  Quietly({ComboBoxPattern}, [&] {
    ComboBoxPattern->clear();
    for (const std::u16string& name : patternCatalogue_.GetFolderNames())
      ComboBoxPattern->addItem(ToQString(name));
  });
}

// Selects the first pattern if the folder loads and leaves the selection alone if not. Neither the
// preview nor the window is refreshed here; that is left to the caller.
void TFormBrush::LoadPatternFolder(int i) {
  CWaitCursor wait;
  if (patternCatalogue_.LoadFolder(i)) patternView_->Select(0);
}

bool TFormBrush::LoadPatternImage(CImage32& image, const std::u16string& path) {
  CWaitCursor wait;
  return DecodePatternImage(image, path);
}

// Remembers the selection and scroll position under the current folder for SelectPatternFolder to
// bring back. isHidden() looks at the page's own state, whereas isVisible() would also be false
// when only the window around it is hidden.
void TFormBrush::StorePatternFolderView() {
  // Only the page in front keeps its folder's view, whether the window is shown or hidden by Tab.
  if (patternPage_->isHidden()) return;
  patternCatalogue_.SetFolderView(ComboBoxPattern->currentIndex(),
                                  {patternView_->GetSelected(), patternScroll_->GetPosition()});
}

void TFormBrush::SelectPatternFolder(int i) {
  LoadPatternFolder(i);
  // A copy, so that a scroll bar change further down, which stores the view again, cannot alter
  // the position about to be restored.
  const CPatternCatalogue::TFolderView memory = patternCatalogue_.GetFolderView(i);
  // Folders numbered kRememberedFolders or higher keep the first pattern, as LoadPatternFolder
  // selected it.
  if (i < CPatternCatalogue::kRememberedFolders) patternView_->Select(memory.selected);
  patternView_->UpdatePreview();
  PatternPageResize();
  // The scroll position comes after PatternPageResize, once the new folder's list has been laid
  // out, and only if the bar is in use.
  if (ScrollBarPattern->isEnabled()) SetScrollBarPos(*ScrollBarPattern, memory.scroll);
  UpdatePatternCursor();
}

void TFormBrush::ComboBoxPatternSelect() {
  const int i = ComboBoxPattern->currentIndex();
  if (i == -1) return;
  SelectPatternFolder(i);
}

void TFormBrush::ScrollBarYScroll() {
  DrawPatternPage();
  StorePatternFolderView();
}

// ---- Preview strip and view modes

void TFormBrush::ApplyPatternPreviewSetting() {
  // The combo box stays in view either way; only the strip below it comes and goes. Needs
  // patternView_, so ReadPatternSettings checks for it before calling.
  const int height = patternPreviewShown_ ? kPanelHeightWithPreview : kPanelHeightWithoutPreview;
  PanelPattern->setFixedHeight(height);
  PaintBoxPattern->setVisible(patternPreviewShown_);
  // The view is given the height of the whole panel, combo box included, the same measure that
  // Init received.
  patternView_->SetPreviewHeight(height);
  PatternPageResize();
}

// The cursor follows the same test as PaintBoxPatternMouseDown: a hand where a click would paste,
// the forbidden sign where it would do nothing.
void TFormBrush::UpdatePatternCursor() {
  PaintBoxPattern->setCursor(patternView_->GetSelected() >= 0 ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
}

// Catches up with selection changes that did not refresh the cursor themselves, such as adding a
// pattern.
void TFormBrush::PaintBoxPatternMouseMove() {
  UpdatePatternCursor();
}

void TFormBrush::PaintBoxPatternMouseDown() {
  if (patternView_->GetSelected() >= 0) PastePattern();
}

// Sets the marks from the real state. Without this, clicking the mode already in use would leave
// it unchecked, since Qt toggles the action.
void TFormBrush::ViewPatternItemClick() {
  const int mode = patternView_->GetViewMode();
  ViewPatternNormalItem->setChecked(mode == 0);
  ViewPatternListItem->setChecked(mode == 1);
  ViewPatternCatalogueItem->setChecked(mode == 2);
  ViewPatternPreviewItem->setChecked(patternPreviewShown_);
}

// The mode numbers 0, 1 and 2 are also what WritePatternSettings stores, so they must keep their
// meaning.
void TFormBrush::ViewPatternNormalItemClick() {
  patternView_->SetViewMode(0);
  PatternPageResize();
}

void TFormBrush::ViewPatternListItemClick() {
  patternView_->SetViewMode(1);
  PatternPageResize();
}

void TFormBrush::ViewPatternCatalogueItemClick() {
  patternView_->SetViewMode(2);
  PatternPageResize();
}

void TFormBrush::ViewPatternPreviewItemClick() {
  patternPreviewShown_ = !patternPreviewShown_;
  ApplyPatternPreviewSetting();
}

// ---- The Pattern menu

void TFormBrush::WarnPattern(const std::u16string& text, const std::u16string& fileName) {
  MsgBox(this, text + u"\n\n" + fileName, MsgIcon::Warning, MsgButtons::Ok);
}

void TFormBrush::ReportPatternChange(PatternChange change, const std::u16string& fileName, int takenText) {
  // Done and InvalidName pass through without a message; creating a folder reports an invalid name
  // itself.
  if (change == PatternChange::NameTaken)
    MsgBox(this, UiTextBrush(takenText), MsgIcon::Warning, MsgButtons::Ok);
  if (change == PatternChange::FileFailed) WarnPattern(FileFailedText(), fileName);
}

void TFormBrush::PatternItemClick() {
  // Tests for patterns in the folder, not for a selected one, so the handlers behind these items
  // check the selection again.
  const bool any = patternCatalogue_.GetPatternCount() > 0;
  PatternDeleteItem->setEnabled(any);
  PatternNameItem->setEnabled(any);
  PatternMoveItem->setEnabled(any);
  const CMangaEngine* engine = panelHost_.ActiveEngine();
  // The engine's name doubles as the path PatternAddDocumentItemClick loads from, so a document
  // still called Untitled is ruled out.
  PatternAddDocumentItem->setEnabled(engine != nullptr && engine->GetName() != u"Untitled");
}

// Tells the user about a taken name or a failed file, and returns true only if the pattern is now
// in the library.
bool TFormBrush::AddPatternFile(const CImage32& image, const std::u16string& source) {
  const std::u16string name = ExtractFileNamePart(source);
  const PatternChange change = patternCatalogue_.AddFile(image, source);
  if (change == PatternChange::NameTaken) {
    MsgBox(this, UiTextBrush(kTextAddTaken) + u"\n\n" + name, MsgIcon::Information, MsgButtons::Ok);
  } else if (change == PatternChange::FileFailed) {
    WarnPattern(FileFailedText(), name);
  }
  if (change != PatternChange::Done) return false;
  // Selects the last entry: with 6 patterns after the addition, that is index 5.
  patternView_->Select(patternCatalogue_.GetPatternCount() - 1);
  // The paste dialog's pattern gives up its remembered path after any successful add, rename, move
  // or delete, as the path may no longer match the library.
  PasteDialog().Pattern().ForgetPath();
  return true;
}

void TFormBrush::PatternAddFileItemClick() {
  AddPatternFromFileDialog();
}

void TFormBrush::AddPatternFromFileDialog() {
  // The part before the bar is what the user reads; the part after it decides which files are
  // listed.
  const std::u16string filter =
      UiTextBrush(kTextPatternFormat) + u" (*.bmp;*.png;*.jpg;*.psd)|*.bmp;*.png;*.jpeg;*.jpg;*.psd";
  TFileDialogSetup setup;
  setup.filter = filter;
  const QString chosen = OpenFileDialog(this, setup);
  // A cancelled dialog gives an empty path, for which AddPatternFromPath only refreshes the page.
  AddPatternFromPath(chosen.isEmpty() ? std::u16string() : ToU16(chosen));
}

void TFormBrush::PatternAddDocumentItemClick() {
  const CMangaEngine* engine = panelHost_.ActiveEngine();
  if (engine == nullptr) return;
  AddPatternFromPath(engine->GetName());
}

void TFormBrush::AddPatternFromPath(const std::u16string& path) {
  // The image is decoded before the catalogue is asked to add it, so a file that cannot be read
  // never gets that far. The refresh below runs in all cases.
  if (!path.empty()) {
    CImage32 image;
    if (LoadPatternImage(image, path)) {
      AddPatternFile(image, path);
    } else {
      WarnPattern(UiTextBrush(kTextUnsupported), ExtractFileNamePart(path));
    }
  }
  patternView_->UpdatePreview();
  PatternPageResize();
  StorePatternFolderView();
}

void TFormBrush::PatternNameItemClick() {
  const int i = patternView_->GetSelected();
  // The menu item is enabled by the pattern count alone, so the selection can still be -1 here.
  if (i < 0 || i >= patternCatalogue_.GetPatternCount()) return;
  // A copy, because Rename may change the list entry while the report below still needs the old
  // name.
  const std::u16string name = patternCatalogue_.GetPatterns()[static_cast<std::size_t>(i)].name;
  const std::u16string ext = ExtractExtension(name);
  auto& dialog = panelHost_.Forms().Get<TFormTextureName>();
  // Only the part before the extension is offered for editing: "dots.png" with the extension
  // ".png" gives 8 - 4 = 4 characters, "dots". The callback lets the dialog test a proposed name
  // for this same pattern.
  dialog.Prepare(name.substr(0, name.size() - ext.size()), ext,
                 [this, i](const std::u16string& base) { return patternCatalogue_.CheckRename(i, base); });
  if (dialog.ShowModal() != ModalResult::Ok) return;
  const PatternChange change = patternCatalogue_.Rename(i, dialog.GetName());
  ReportPatternChange(change, name, kTextRenameTaken);
  ShowPatternChange(change);
  UpdatePatternCursor();
}

void TFormBrush::PatternMoveItemClick() {
  auto& dialog = panelHost_.Forms().Get<TFormMoveItem>();
  // Lists the folders in catalogue order, so the dialog's combo index can go straight to
  // MovePattern as the folder index.
  Quietly({dialog.ComboBox}, [&] {
    dialog.ComboBox->clear();
    for (const std::u16string& name : patternCatalogue_.GetFolderNames())
      dialog.ComboBox->addItem(ToQString(name));
    dialog.ComboBox->setCurrentIndex(0);
  });
  // The folder in use has to be known before OK is judged. With folder 0 open, the preset choice 0
  // equals it and OK starts disabled; with folder 2 open, OK starts enabled.
  dialog.SetCurrentIndex(ComboBoxPattern->currentIndex());
  dialog.UpdateOkButton();
  if (dialog.ShowModal() == ModalResult::Ok) MovePattern(dialog.ComboBox->currentIndex());
}

// The name is copied before the move, which may take the entry out of the list, and then used for
// the report.
void TFormBrush::MovePattern(int folder) {
  const int i = patternView_->GetSelected();
  if (i < 0 || i >= patternCatalogue_.GetPatternCount()) return;
  const std::u16string name = patternCatalogue_.GetPatterns()[static_cast<std::size_t>(i)].name;
  const PatternChange change = patternCatalogue_.Move(i, folder);
  ReportPatternChange(change, name, kTextMoveTaken);
  ShowPatternChange(change);
  StorePatternFolderView();
}

// Common ending of rename and move. After a success the old index may belong to another pattern or
// lie past the end, so the selection goes back to the first; after a failure it stays, and the
// page is redrawn anyway.
void TFormBrush::ShowPatternChange(PatternChange change) {
  if (change == PatternChange::Done) {
    patternView_->Select(0);
    PasteDialog().Pattern().ForgetPath();
  }
  patternView_->UpdatePreview();
  PatternPageResize();
}

void TFormBrush::PatternDeleteItemClick() {
  const int i = patternView_->GetSelected();
  if (ComboBoxPattern->currentIndex() < 0 || i < 0 || i >= patternCatalogue_.GetPatternCount()) return;
  const std::u16string name = patternCatalogue_.GetPatterns()[static_cast<std::size_t>(i)].name;
  if (MsgBox(this, UiTextBrush(kTextDeletePattern) + u"\n\n" + name, MsgIcon::Information,
             MsgButtons::OkCancel) != MsgResult::Ok) {
    return;
  }
  const PatternChange change = patternCatalogue_.Delete(i);
  ReportPatternChange(change, name, kTextRenameTaken);
  // Deleting index 2 of 5 leaves 4 patterns and selects 2 again; deleting index 4 of 5 leaves no
  // index 4, so the selection returns to 0.
  if (change == PatternChange::Done) {
    // The pattern that followed takes the deleted one's place.
    patternView_->Select(i < patternCatalogue_.GetPatternCount() ? i : 0);
    PasteDialog().Pattern().ForgetPath();
  }
  patternView_->UpdatePreview();
  PatternPageResize();
  StorePatternFolderView();
}

void TFormBrush::PatternFolderCreateItemClick() {
  auto& dialog = panelHost_.Forms().Get<TFormName>();
  dialog.EditName->setText(QStringLiteral("Folder"));
  if (dialog.ShowModal() != ModalResult::Ok) return;
  const std::u16string name = ToU16(dialog.EditName->text());
  PatternChange change = PatternChange::Done;
  const int k = patternCatalogue_.MakeFolder(name, change);
  if (change == PatternChange::InvalidName) {
    MsgBox(this, UiTextTextureName(0) + u"\n\n" + name, MsgIcon::Warning, MsgButtons::Ok);
  }
  // The rescan rebuilds the combo box, so the index is set again after it. Setting it in code does
  // not fire activated, hence the explicit load.
  ScanPatternFolders(false);
  Quietly({ComboBoxPattern}, [&] { ComboBoxPattern->setCurrentIndex(k); });
  LoadPatternFolder(k);
  patternView_->UpdatePreview();
  PatternPageResize();
}

void TFormBrush::PatternFolderOpenItemClick() {
  const std::u16string folder = GetPatternFolderPath(ComboBoxPattern->currentIndex());
  if (!folder.empty()) QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(folder)));
}

// ---- Pasting

TStampPattern TFormBrush::LoadPatternForPaste() {
  // Loads the selected pattern into the paste dialog and returns pointers into it, so the result
  // is good only until the dialog's pattern changes. Without a valid selection, whatever the
  // dialog already held is returned.
  PatternPage();
  TFormTextureProperty& dialog = PasteDialog();
  const int i = patternView_->GetSelected();
  if (i >= 0 && i < patternCatalogue_.GetPatternCount()) {
    CWaitCursor wait;
    // The dialog's settings are reset only when Load returns true.
    if (dialog.Pattern().Load(patternCatalogue_.GetPatterns()[static_cast<std::size_t>(i)].path)) {
      dialog.ResetForNewPattern();
    }
  }
  const CPastePattern& pattern = dialog.Pattern();
  TStampPattern stamp;
  // The depth decides which one of the three images is filled in; with any other depth none is
  // set.
  if (pattern.GetDepth() == 32) stamp.image32 = &pattern.GetImage32();
  if (pattern.GetDepth() == 8) stamp.image8 = &pattern.GetImage8();
  if (pattern.GetDepth() == 1) stamp.image1 = &pattern.GetImage1();
  return stamp;
}

// Runs as the dialog's callback while settings change, and once from PastePattern before the
// dialog opens. It draws through the view's filter and leaves the layer's pixels alone.
void TFormBrush::PreviewPatternOnCanvas(bool quick) {
  CMangaView* view = panelHost_.ActiveView();
  CMangaEngine* engine = panelHost_.ActiveEngine();
  if (view == nullptr || engine == nullptr) return;
  TFormTextureProperty& dialog = PasteDialog();
  TPatternPasteSettings settings = dialog.GetSettings();
  const CMangaLayer* layer = engine->GetActiveLayer();
  // Alpha protection belongs to the layer, not to the dialog, so it is added to the settings here
  // and again before the real fill.
  settings.protectAlpha = layer != nullptr && layer->IsProtectAlpha();
  if (!dialog.Pattern().DrawCanvasPreview(*view, settings, quick, dialog.UseSelectionInPreview())) {
    // Nothing to show: the canvas shows the layer as it is.
    view->GetFilter()->Release();
  }
  view->InvalidateAndPaint(panelHost_.ActiveViewWindow());
}

// Loads the pattern, previews it, asks for the settings and, after OK, fills the layer as one
// edit. Whether the user confirms or cancels, the last block takes the preview off the canvas.
void TFormBrush::PastePattern() {
  PatternPage();
  if (patternCatalogue_.GetPatternCount() == 0 || patternView_->GetSelected() < 0) return;
  LoadPatternForPaste();
  TFormTextureProperty& dialog = PasteDialog();
  CPastePattern& pattern = dialog.Pattern();
  CMangaEngine* engine = panelHost_.ActiveEngine();
  {
    // This block ends before ShowModal, so the wait cursor does not stay on over the dialog.
    CWaitCursor wait;
    PreviewPatternOnCanvas(false);
    // An undecodable pattern leaves nothing to paste.
    const CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
    dialog.BitBtnOk->setEnabled(engine != nullptr && pattern.IsUsable() && CanPasteOn(layer));
    // Hue applies only to a colour pattern, that is one of 32 bits.
    dialog.LabelHue->setEnabled(pattern.GetDepth() == 32);
    const std::u16string& path = pattern.GetLoadedPath();
    dialog.StatusBar->showMessage(
        pattern.IsUsable() ? ToQString(pattern.StatusText())
                           : ToQString(UiTextBrush(kTextUnsupported) + u"  " + ExtractFileNamePart(path)));
    dialog.UpdateLabels();
  }
  // Tested again because OK may be the answer even though the engine or a usable pattern was
  // absent when the button was set.
  if (dialog.ShowModal() == ModalResult::Ok && engine != nullptr && pattern.IsUsable()) {
    std::int32_t w = 0;
    std::int32_t h = 0;
    GetPasteArea(*engine, w, h);
    bool go = true;
    // One side is widened before multiplying, since 50000 * 50000 = 2500000000 does not fit in 32
    // bits.
    if (std::int64_t{w} * h >= kLargePasteArea) {
      const std::u16string text =
          UiTextBrush(kTextLargePaste) + u"\n\n" + IntToWide(w) + u" * " + IntToWide(h) + u" pixel";
      go = MsgBox(this, text, MsgIcon::Information, MsgButtons::OkCancel) == MsgResult::Ok;
    }
    if (go) {
      // Read again after the dialog closes, so the fill uses the settings the user confirmed.
      TPatternPasteSettings settings = dialog.GetSettings();
      const CMangaLayer* layer = engine->GetActiveLayer();
      settings.protectAlpha = layer != nullptr && layer->IsProtectAlpha();
      // The canvas shows the layer again before the fill changes it.
      if (CMangaView* view = panelHost_.ActiveView()) view->GetFilter()->Release();
      panelHost_.RunEdit([&](CEditContext& context) -> std::uint32_t {
        TTextureFillParam param;
        // MakePasteFill writes into param, so the progress callback is set after it and cannot be
        // overwritten.
        const TPatternLevel level = pattern.MakePasteFill(settings, param);
        CEditProgressScope progress(context, false);
        param.progress = progress.Callback();
        EditFillTexture(&context, level.plane32, level.plane8, level.plane1, &param);
        return Refresh::DocumentRepaint | Refresh::DocumentLayout | Refresh::NavigatorLayout |
               Refresh::NavigatorImage;
      });
    }
  }
  // Reached after cancel, after a refused large paste and after the fill alike; the view is
  // fetched anew and may be null.
  if (CMangaView* view = panelHost_.ActiveView()) {
    view->GetFilter()->Release();
    view->InvalidateAll();
    panelHost_.UpdateWindows(Refresh::DocumentRepaint);
  }
  patternView_->UpdatePreview();
  DrawPatternPage();
}

}  // namespace zenk
