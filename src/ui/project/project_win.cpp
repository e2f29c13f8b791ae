/*
 * Runs the project window: it shows the pages as thumbnails, offers the two menus, and starts page
 * creation, exports and printing. Nearly all of it works on project_, the open project. A typical
 * command changes project_, writes it with SaveProject, brings the numbers in open documents up to
 * date with RefreshPageNumbers, and ends with Redraw, or with Layout when the rows may have
 * changed. Dialogs come from the host's form registry and are shared between calls, so a command
 * sets them up again before showing them. Documents are opened, created and repainted through
 * documents_, which also runs the long jobs under a progress window.
 */
#include "ui/project/project_win.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QUrl>

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/base/config_file.h"
#include "core/base/path_text.h"
#include "core/engine/manga_engine.h"
#include "core/host/wait_cursor.h"
#include "core/lang/text_catalogue.h"
#include "core/project/nombre_place.h"
#include "core/project/page_menu_state.h"
#include "core/project/project_output.h"
#include "platform/file_dialogs.h"
#include "platform/form_registry.h"
#include "platform/image_panel.h"
#include "platform/msg_box.h"
#include "platform/print_document.h"
#include "platform/print_setup.h"
#include "platform/qt_text.h"
#include "platform/scroll_bar.h"
#include "ui/panels/panel_host.h"
#include "ui/project/new_project_win.h"
#include "ui/project/page_add_win.h"
#include "ui/project/print_out_win.h"
#include "ui/project/project_delete_win.h"
#include "ui/project/project_export_win.h"
#include "ui/project/project_host.h"
#include "ui/project/project_insert_win.h"
#include "ui/project/project_web_win.h"

namespace zenk {
namespace {

// After an export or a print: the pages that could not be read and were left out, by their files, in
// the same words for every kind of output. Nothing is said when every page was read.
void TellUnreadablePages(QWidget* owner, const std::vector<std::u16string>& unreadable) {
  // An empty list means that there is nothing to tell, so callers can pass the result of a run
  // without testing it.
  if (unreadable.empty()) return;
  std::u16string text = UiTextMain(34) + u"\n";
  for (const std::u16string& path : unreadable) text += u"\n" + path;
  MsgBox(owner, text, MsgIcon::Warning, MsgButtons::Ok);
}

// The sizes accepted from the settings. They are the same five as in kViewMenu and have to stay in
// step with it: a size offered only there would be saved, then ignored at the next start.
constexpr std::int32_t kThumbSizes[] = {70, 110, 150, 200, 256};
constexpr const char* kSection = "ProjectWindow";

// The two menus, a row an item; "" is a separator.
constexpr std::string_view kManageMenu[] = {"ManagePropertyItem", "", "ManageExportItem",
                                            "ManageNombreItem",   "", "ManageViewItem",
                                            "ManageFolderItem",   "", "ManageCloseItem"};
constexpr std::string_view kExportMenu[] = {"ManageExportPSDItem", "ManageExportWebItem",
                                            "ManageExportPrintItem", "", "ManageExportEmptyItem"};
// The size in a row is both what the item sets and what UpdateManageItems compares to place the
// tick.
constexpr struct {
  std::string_view item;
  std::int32_t size;
} kViewMenu[] = {{"ManageViewLarge3Item", 256},
                 {"ManageViewLarge2Item", 200},
                 {"ManageViewLargeItem", 150},
                 {"ManageViewMiddleItem", 110},
                 {"ManageViewSmallItem", 70}};
// PageNombreAdjustItem has to stay in this list, because BuildMenus hangs a submenu on the action
// made for it.
constexpr std::string_view kPageMenu[] = {
    "PageCreateItem", "PageSpreadItem", "PageNombreAdjustItem", "", "PageInsertItem", "PageRemoveItem", "",
    "PageClearItem"};
// Positions 0 to 3 are stored in the page as they stand. -1 is never stored; SetPageNombrePosition
// replaces it with the project's own position.
constexpr struct {
  std::string_view item;
  std::int32_t position;
} kNombreMenu[] = {{"PageNombreDefaultItem", -1},
                   {"PageNombreCenterItem", 0},
                   {"PageNombreOutsideItem", 1},
                   {"PageNombreInsideItem", 2},
                   {"PageNombreHideItem", 3}};

}  // namespace

TFormProject::TFormProject(IPanelHost& host, IProjectHost& documents)
    : CToolWindow(host, "TFormProject", kSection, ToolFrame::Sizeable), host_(host), documents_(documents) {
  setWindowTitle(QStringLiteral("プロジェクト"));
  setAttribute(Qt::WA_InputMethodEnabled, false);
  fonts_.Enumerate(true);
  BuildMenus();
  PaintBox = Make<CImagePanel>("PaintBox");
  // Without tracking, moves would arrive only while a button is held, and project_ could not
  // follow the pointer.
  PaintBox->setMouseTracking(true);
  PaintBox->setMinimumSize(80, 80);
  ScrollBarY = Make<QScrollBar>("ScrollBarY");
  ScrollBarY->setOrientation(Qt::Vertical);
  ScrollBarY->setEnabled(false);
  AddLayout(Row({PaintBox, ScrollBarY}));
  layout()->setContentsMargins(0, 0, 0, 0);
  layout()->setSpacing(0);
  connect(ScrollBarY, &QScrollBar::valueChanged, this, [this] { Redraw(); });

  CImagePanel::THandlers& mouse = PaintBox->Handlers();
  mouse.mouseDown = [this](MouseButton, ShiftState, int x, int y) {
    project_.MouseDown(x, y);
    Redraw();
  };
  mouse.mouseMove = [this](ShiftState, int x, int y) {
    project_.MouseMove(x, y);
    Redraw();
  };
  // The project is saved only when MouseUp returns true; otherwise releasing the button just
  // redraws.
  mouse.mouseUp = [this](MouseButton, ShiftState, int, int) {
    if (project_.MouseUp()) {
      SaveProject();
      RefreshPageNumbers();
    }
    Redraw();
  };
  // A double click with Shift, Ctrl or Alt held is ignored. With no page hovered, hovered is
  // negative and nothing is opened.
  mouse.doubleClick = [this] {
    const ShiftState held = ShiftStateFromQt(QGuiApplication::queryKeyboardModifiers());
    if ((held & (ShiftState::Shift | ShiftState::Ctrl | ShiftState::Alt)) != ShiftState::None) return;
    project_.DoubleClick();
    if (project_.hovered >= 0) OpenPage(project_.hovered);
    project_.DoubleClick();
  };
  mouse.resized = [this](int, int) { Layout(); };
  // Reports a point outside the panel, so that the project does not go on working with the last
  // position inside it.
  mouse.mouseLeave = [this] {
    project_.MouseMove(-1, -1);
    Redraw();
  };
}

// Adds one item and records it in items_ under its name, which is how the rest of the window
// reaches it. Names therefore have to be unique. An empty name adds a separator and returns null,
// so a caller that uses the result directly must pass a real name.
QAction* TFormProject::AddItem(QMenu* menu, std::string_view name) {
  if (name.empty()) {
    menu->addSeparator();
    return nullptr;
  }
  QAction* action = menu->addAction(Utf8ToQString(name));
  action->setObjectName(Utf8ToQString(name));
  items_.emplace(std::string(name), action);
  return action;
}

// Gives null for an unknown name. The callers here use the result without a test, so the names in
// the tables and those in the code must match exactly.
QAction* TFormProject::FindItem(std::string_view name) const {
  const auto found = items_.find(name);
  return found != items_.end() ? found->second : nullptr;
}

// Builds the menus from the tables and connects the items. The order counts: a submenu is attached
// to an action that the parent's table has already added, and handlers are connected by name after
// all items exist.
void TFormProject::BuildMenus() {
  MainMenu = Make<QMenuBar>("MainMenu");
  MainMenu->setNativeMenuBar(false);
  layout()->setMenuBar(MainMenu);
  // Without a parent the menu goes into the menu bar. With one, it is attached to the existing
  // action of the same name, whose place in the parent is already fixed by the table.
  const auto submenu = [this](QMenu* parent, std::string_view name) {
    QMenu* menu = parent == nullptr ? MainMenu->addMenu(Utf8ToQString(name)) : new QMenu(this);
    menu->setObjectName(Utf8ToQString(name));
    if (parent == nullptr) {
      menu->menuAction()->setObjectName(Utf8ToQString(name));
    } else {
      FindItem(name)->setMenu(menu);
    }
    return menu;
  };
  ManageItem = submenu(nullptr, "ManageItem");
  for (const std::string_view name : kManageMenu) AddItem(ManageItem, name);
  QMenu* exports = submenu(ManageItem, "ManageExportItem");
  for (const std::string_view name : kExportMenu) AddItem(exports, name);
  // This item has no handler. Its tick is itself the setting: exports and printing read it when
  // they start, and WriteOwnSettings stores it.
  FindItem("ManageExportEmptyItem")->setCheckable(true);
  QMenu* view = submenu(ManageItem, "ManageViewItem");
  for (const auto& row : kViewMenu) {
    QAction* item = AddItem(view, row.item);
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, size = row.size] { SetThumbSize(size); });
  }
  PageItem = submenu(nullptr, "PageItem");
  for (const std::string_view name : kPageMenu) AddItem(PageItem, name);
  FindItem("PageSpreadItem")->setCheckable(true);
  QMenu* nombre = submenu(PageItem, "PageNombreAdjustItem");
  for (const auto& row : kNombreMenu) {
    QAction* item = AddItem(nombre, row.item);
    item->setCheckable(true);
    connect(item, &QAction::triggered, this,
            [this, position = row.position] { SetPageNombrePosition(position); });
  }
  AddItem(nombre, "");
  AddItem(nombre, "PageNombrePageAdjustItem");
  AddItem(nombre, "");
  AddItem(nombre, "PageNombreDisableItem")->setCheckable(true);

  // Connects an item to a handler without arguments. Qt flips the tick of a checkable item on a
  // click, but handlers such as ToggleSpread change the page's own flag, and UpdatePageItems sets
  // the tick from the project when the menu next opens.
  const auto on = [this](std::string_view name, void (TFormProject::*handler)()) {
    connect(FindItem(name), &QAction::triggered, this, handler);
  };
  on("ManagePropertyItem", &TFormProject::ShowProperties);
  on("ManageExportPSDItem", &TFormProject::ExportPsd);
  on("ManageExportWebItem", &TFormProject::ExportWeb);
  on("ManageFolderItem", &TFormProject::OpenFolder);
  on("ManageCloseItem", &TFormProject::CloseProject);
  on("PageSpreadItem", &TFormProject::ToggleSpread);
  on("PageNombreDisableItem", &TFormProject::TogglePageNombre);
  on("PageInsertItem", &TFormProject::InsertPages);
  on("PageRemoveItem", &TFormProject::RemovePages);
  on("PageClearItem", &TFormProject::ClearPage);
  on("ManageNombreItem", &TFormProject::EditNombreSettings);
  connect(FindItem("PageCreateItem"), &QAction::triggered, this, [this] {
    if (project_.GetSelectedPage() != nullptr) OpenPage(project_.GetSelectedIndex());
  });
  on("ManageExportPrintItem", &TFormProject::PrintProject);
  on("PageNombrePageAdjustItem", &TFormProject::AdjustPageNombre);
  connect(ManageItem, &QMenu::aboutToShow, this, &TFormProject::UpdateManageItems);
  connect(PageItem, &QMenu::aboutToShow, this, &TFormProject::UpdatePageItems);
}

void TFormProject::SetDefaultPlacement() {
  PlaceDefault(QPoint(0, Host().MinToolWindowTop(Host().MainWindow().frameGeometry().top())),
               QSize(230, 360));
  // Hidden until a project is opened.
  ShowFrame(false);
}

// A stored thumbnail size that is not in kThumbSizes is ignored, so an edited settings file cannot
// bring in a size that the menu does not offer. The web export's dialog is fetched here to receive
// its part of the settings. The window is left hidden whatever was read.
void TFormProject::ReadOwnSettings(const CConfigFile& config) {
  std::int32_t size = 0;
  if (config.GetInt(kSection, "ProjectThumbSize", size) &&
      std::find(std::begin(kThumbSizes), std::end(kThumbSizes), size) != std::end(kThumbSizes)) {
    project_.SetThumbnailSize(size);
  }
  bool empty = false;
  if (config.GetBool(kSection, "ProjectEmpty", empty)) FindItem("ManageExportEmptyItem")->setChecked(empty);
  host_.Forms().Get<TFormProjectWeb>().LoadSettings(config);
  ShowFrame(false);
}

void TFormProject::WriteOwnSettings(CConfigFile& config) const {
  config.SetInt(kSection, "ProjectThumbSize", project_.GetThumbnailSize());
  config.SetBool(kSection, "ProjectEmpty", FindItem("ManageExportEmptyItem")->isChecked());
  // Find may give null, and then the web export's settings are left as they are in the config.
  if (const auto* web = host_.Forms().Find<TFormProjectWeb>()) web->SaveSettings(config);
}

void TFormProject::FormResize() {
  Layout();
}

// The sign of delta decides the direction and its size is not used. At a thumbnail size of 150 the
// step is 150 / 4 = 37 pixels, and a negative delta moves down the list. Returning true marks the
// wheel as handled.
bool TFormProject::FormMouseWheel(int delta, ShiftState, QPoint) {
  // The wheel scrolls the pages, a quarter of a row a notch.
  const int step = project_.GetThumbnailSize() / 4;
  SetScrollBarPos(*ScrollBarY, ScrollBarY->value() + (delta < 0 ? step : -step));
  Redraw();
  return true;
}

// Fits the panel and the scroll bar to the window and the project, then draws. It is needed
// instead of Redraw after a change in page count, thumbnail size or window size, because the
// scroll range comes from the row count and the row height.
void TFormProject::Layout() {
  const int width = std::max(1, PaintBox->width());
  const int height = std::max(1, PaintBox->height());
  panel_.Resize(width, height);
  SetupScrollBar(*ScrollBarY, project_.GetRowCount(), project_.GetThumbnailSize(), height);
  // When pages were removed or the window grew, the old position may lie past the new end.
  ClampScrollBar(*ScrollBarY);
  Redraw();
}

// Paints the project into panel_ at the scroll position and copies the result to the window. The
// size is compared first, since a redraw can arrive before Layout has seen a resize.
void TFormProject::Redraw() {
  if (panel_.GetWidth() != PaintBox->width() || panel_.GetHeight() != PaintBox->height()) {
    panel_.Resize(std::max(1, PaintBox->width()), std::max(1, PaintBox->height()));
  }
  project_.Paint(panel_, ScrollBarY->value());
  panel_.DrawToWindowAt(*PaintBox, 0, 0);
}

void TFormProject::ShowProject() {
  SetShown(true);
  Layout();
}

bool TFormProject::OpenProject(const std::u16string& path) {
  CWaitCursor wait;
  // The file is read into a copy: a failed read or a Cancel leaves the open project as it was, and
  // whatever the file does not say keeps its present value.
  CMangaProjectView next = project_;
  // Two outcomes are kept apart: LoadFile returning false ends the opening, while success with
  // missing set asks the user whether to go on.
  bool missing = false;
  if (!next.LoadFile(path, missing)) {
    wait.End();
    MsgBox(&Host().MainWindow(), UiTextMain(34) + u"\n\n" + path, MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
  if (missing) {
    wait.End();
    if (MsgBox(&Host().MainWindow(), UiTextMain(12) + u"\n\n" + UiTextMain(13), MsgIcon::Warning,
               MsgButtons::OkCancel) != MsgResult::Ok) {
      return false;
    }
  }
  // Reached only after the load has succeeded and the question, if there was one, was answered
  // with OK.
  project_ = std::move(next);
  ShowProject();
  return true;
}

// Does nothing while the project has no path. A failed write is shown to the user but not
// returned, so callers carry on and the change stays in memory.
void TFormProject::SaveProject() {
  if (!project_.GetProjectPath().empty() && !project_.SaveFile()) {
    MsgBox(this, UiTextMain(46) + u"\n\n" + project_.GetProjectPath(), MsgIcon::Warning, MsgButtons::Ok);
  }
}

// Rereads the pages whose file is the one at path. The loop does not stop at the first match, so a
// file used by two pages is refreshed on both.
void TFormProject::RefreshSavedPage(const std::u16string& path) {
  bool refreshed = false;
  for (std::int32_t i = 0; i < project_.GetPageCount(); ++i) {
    if (!project_.GetPage(i)->IsCreated() || project_.GetPagePath(i) != path) continue;
    bool missing = false;
    project_.RefreshPage(i, missing);
    refreshed = true;
  }
  if (refreshed) Redraw();
}

// A page without a file leads to CreatePage. For one that has a file, a document already open is
// brought forward instead of being opened again. The page number is placed only in a newly opened
// document, and only when the project has numbering on.
void TFormProject::OpenPage(std::int32_t index) {
  CMangaPage* page = project_.GetPage(index);
  if (page == nullptr) return;
  if (!page->IsCreated()) {
    CreatePage(index);
    return;
  }
  const std::u16string path = project_.GetPagePath(index);
  if (documents_.FocusDocument(path)) return;
  CMangaEngine* engine = documents_.OpenPageDocument(path);
  if (engine != nullptr && project_.GetNombre()) {
    PlaceNombre(project_, *page, fonts_, *engine, index);
    documents_.RepaintDocument(*engine);
  }
}

void TFormProject::RefreshPageNumbers() {
  for (const IProjectHost::TOpenDocument& document : documents_.OpenDocuments()) {
    // The zenk:: prefix is needed: inside the class the plain name finds this method, which hides
    // the free function. Only documents for which that function returns true are repainted.
    if (document.engine != nullptr && zenk::RefreshPageNumbers(project_, fonts_, *document.engine)) {
      documents_.RepaintDocument(*document.engine);
    }
  }
}

// Runs just before the menu opens, so ticks and enabled states are worked out at that moment and
// not after every change.
void TFormProject::UpdateManageItems() {
  for (const auto& row : kViewMenu) FindItem(row.item)->setChecked(row.size == project_.GetThumbnailSize());
  const bool pages = project_.GetPageCount() > 0;
  for (const char* item : {"ManagePropertyItem", "ManageExportPSDItem", "ManageExportWebItem",
                           "ManageExportPrintItem", "ManageFolderItem"}) {
    FindItem(item)->setEnabled(pages);
  }
  FindItem("ManageNombreItem")->setEnabled(project_.GetNombre());
  // An output run works on the project's pages: the project stays open until it ends.
  FindItem("ManageCloseItem")->setEnabled(!documents_.IsProgressShown());
}

void TFormProject::UpdatePageItems() {
  const TPageMenuState state = GetPageMenuState(project_);
  // The pairs hold references into state, which therefore has to outlive this table.
  const std::pair<std::string_view, const TMenuItemState&> items[] = {
      {"PageCreateItem", state.create},
      {"PageSpreadItem", state.spread},
      {"PageNombreAdjustItem", state.nombreAdjust},
      {"PageNombreDefaultItem", state.nombreDefault},
      {"PageNombreCenterItem", state.nombreCentre},
      {"PageNombreOutsideItem", state.nombreOutside},
      {"PageNombreInsideItem", state.nombreInside},
      {"PageNombreHideItem", state.nombreHide},
      {"PageNombrePageAdjustItem", state.nombrePageAdjust},
      {"PageNombreDisableItem", state.nombreDisable},
      {"PageInsertItem", state.insert},
      {"PageRemoveItem", state.remove},
      {"PageClearItem", state.clear},
  };
  for (const auto& [name, item] : items) {
    QAction* action = FindItem(name);
    action->setEnabled(item.enabled);
    if (action->isCheckable()) action->setChecked(item.checked);
  }
}

// Layout comes last because the row height, and with it the scroll range, has changed.
void TFormProject::SetThumbSize(std::int32_t size) {
  CWaitCursor wait;
  project_.SetThumbnailSize(size);
  project_.RebuildThumbnails();
  Layout();
}

// Asks for the folder, then about overwriting, then for the options; a refusal at any step ends
// the export before the run starts. Pages that could not be read are gathered during the run and
// named once it is over.
void TFormProject::ExportPsd() {
  const std::u16string folder = ToU16(BrowseForFolder(this));
  if (folder.empty()) return;
  if (AnyExportFileExists(project_, folder, {PsdExportName}) &&
      MsgBox(this, UiTextProject(0), MsgIcon::Warning, MsgButtons::OkCancel) != MsgResult::Ok) {
    return;
  }
  TPsdExportOption option;
  const std::int32_t first = project_.GetBegin();
  // The range is in page numbers, not indexes: a project that begins at 3 and has 10 pages gives 3
  // to 12.
  const std::int32_t last = first + project_.GetPageCount() - 1;
  if (!documents_.AskPsdExportOptions(option, first, last)) return;
  option.includeEmpty = FindItem("ManageExportEmptyItem")->isChecked();
  std::vector<std::u16string> unreadable;
  documents_.RunWithProgress([&](const TProgressCallback& progress) {
    ExportProjectPsd(project_, fonts_, host_.System(), folder, option, progress, &unreadable);
  });
  TellUnreadablePages(this, unreadable);
}

void TFormProject::ExportWeb() {
  const std::u16string folder = ToU16(BrowseForFolder(this));
  if (folder.empty()) return;
  // Both kinds of file name are checked, because the format is not chosen until the options dialog
  // that follows.
  if (AnyExportFileExists(project_, folder, {PngExportName, JpegExportName}) &&
      MsgBox(this, UiTextProject(1), MsgIcon::Warning, MsgButtons::OkCancel) != MsgResult::Ok) {
    return;
  }
  TWebExportOption option;
  const std::int32_t first = project_.GetBegin();
  const std::int32_t last = first + project_.GetPageCount() - 1;
  if (!host_.Forms().Get<TFormProjectWeb>().Ask(first, last, project_.GetNombre(), option)) return;
  option.includeEmpty = FindItem("ManageExportEmptyItem")->isChecked();
  std::vector<std::u16string> unreadable;
  documents_.RunWithProgress([&](const TProgressCallback& progress) {
    ExportProjectWeb(project_, fonts_, host_.System(), folder, option, progress, &unreadable);
  });
  TellUnreadablePages(this, unreadable);
}

void TFormProject::OpenFolder() {
  CWaitCursor wait;
  QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(project_.GetProjectFolder())));
}

// The save has to come before ClearPages; the other way round, the emptied page list would be
// written over the project file.
void TFormProject::CloseProject() {
  SaveProject();
  project_.ClearPages();
  SetShown(false);
}

// FixSpreads runs on the changed flag before the save, so the file and the open documents get the
// corrected list.
void TFormProject::ToggleSpread() {
  CMangaPage* page = project_.GetSelectedPage();
  if (page == nullptr) return;
  page->spread = !page->spread;
  project_.FixSpreads();
  SaveProject();
  RefreshPageNumbers();
  Redraw();
}

// With the project's position at 2, choosing the default stores 2 in the page. The page holds a
// copy of the number and not a mark that it follows the project.
void TFormProject::SetPageNombrePosition(std::int32_t position) {
  CMangaPage* page = project_.GetSelectedPage();
  if (page == nullptr) return;
  // "Default" takes the project's present place; every choice starts the page's adjustment afresh.
  page->nombrePosition = position < 0 ? project_.GetNombreInfo().position : position;
  page->nombreAdjustX = 0;
  page->nombreAdjustY = 0;
  SaveProject();
  RefreshPageNumbers();
  Redraw();
}

void TFormProject::TogglePageNombre() {
  CMangaPage* page = project_.GetSelectedPage();
  if (page == nullptr) return;
  page->nombreDisabled = !page->nombreDisabled;
  SaveProject();
  RefreshPageNumbers();
  Redraw();
}

void TFormProject::InsertPages() {
  TFormProjectInsert& dialog = host_.Forms().Get<TFormProjectInsert>();
  if (!dialog.Ask()) return;
  project_.InsertPages(dialog.Count());
  SaveProject();
  RefreshPageNumbers();
  // Layout and not Redraw: more pages can mean more rows.
  Layout();
}

void TFormProject::RemovePages() {
  TFormProjectDelete& dialog = host_.Forms().Get<TFormProjectDelete>();
  if (!dialog.Ask(project_)) return;
  project_.DeletePages(dialog.Count());
  SaveProject();
  RefreshPageNumbers();
  Layout();
}

// Needs a selected page that has a file. The question shows the file name, so it has to be asked
// before Clear.
void TFormProject::ClearPage() {
  CMangaPage* page = project_.GetSelectedPage();
  if (page == nullptr || !page->IsCreated()) return;
  if (MsgBox(this, UiTextProject(4) + u"\n\n" + page->fileName, MsgIcon::Information, MsgButtons::OkCancel) !=
      MsgResult::Ok) {
    return;
  }
  page->Clear();
  SaveProject();
  Redraw();
}

}  // namespace zenk

namespace zenk {

// Asks for the page settings, then for the file, and checks the folder before project_ is touched,
// so a Cancel or a refusal leaves the open project as it was.
bool TFormProject::CreateProject() {
  TFormNewProject& dialog = host_.Forms().Get<TFormNewProject>();
  dialog.setWindowTitle(ToQString(UiTextMain(35)));
  dialog.EnablePageCount(true);
  dialog.ResetPaper();
  if (dialog.ShowModal() != ModalResult::Ok) return false;
  TFileDialogSetup setup;
  setup.title = ToQString(UiTextMain(35));
  setup.filter = u"frelin project (*.frps)|*.frps";
  setup.defaultExtension = QStringLiteral("frps");
  std::u16string path = ToU16(SaveFileDialog(&Host().MainWindow(), setup));
  if (path.empty()) return false;
  // A typed "book" becomes "book.frps".
  if (!path.ends_with(u".frps")) path += u".frps";
  // A folder holds one project at most.
  const QDir folder(ToQString(ExtractFolderPart(path)));
  // The test covers the chosen file itself, so an existing project cannot be replaced by picking
  // its name in the save dialog. Case is ignored: "A.FRPS" counts too.
  for (const QString& name : folder.entryList(QDir::Files)) {
    if (name.toLower().endsWith(QStringLiteral(".frps"))) {
      MsgBox(&Host().MainWindow(), UiTextMain(36), MsgIcon::Warning, MsgButtons::Ok);
      return false;
    }
  }
  dialog.StoreToProject(true, project_);
  project_.ResetNombre();
  // The path must be set before the save. With no path SaveProject writes nothing, and with a
  // project already open it would write the new one over the old file.
  project_.SetProjectPath(path);
  SaveProject();
  ShowProject();
  return true;
}

// Uses the same dialog as CreateProject, so the title and the state of the page count are set on
// each call. The page count is locked here.
void TFormProject::ShowProperties() {
  TFormNewProject& dialog = host_.Forms().Get<TFormNewProject>();
  dialog.setWindowTitle(ToQString(UiTextProject(3)));
  dialog.EnablePageCount(false);
  dialog.LoadFromProject(project_);
  if (dialog.ShowModal() != ModalResult::Ok) return;
  dialog.StoreToProject(false, project_);
  SaveProject();
  Layout();
  RefreshPageNumbers();
}

// The dialog gets project_ itself and a callback that renews the numbers in open documents while
// it is shown. A copy of the settings is therefore taken first and put back if the dialog ends
// without OK.
void TFormProject::EditNombreSettings() {
  const CMangaNombreInfo kept = project_.GetNombreInfo();
  TFormProjectExport& dialog = host_.Forms().Get<TFormProjectExport>();
  dialog.SetProject(&project_, &fonts_, [this] { RefreshPageNumbers(); });
  dialog.LoadFromProject();
  const ModalResult result = dialog.ShowModal();
  if (result == ModalResult::Ok) {
    dialog.StoreToProject();
    SaveProject();
  } else {
    project_.GetNombreInfo() = kept;
  }
  // The dialog lives on after this call, so the pointers and the callback are taken back. The
  // refresh that follows brings open documents to the final state, including the restored one
  // after Cancel.
  dialog.SetProject(nullptr, nullptr, {});
  RefreshPageNumbers();
}

void TFormProject::AdjustPageNombre() {
  CMangaPage* page = project_.GetSelectedPage();
  if (page == nullptr) return;
  const CMangaPage kept = *page;
  TFormNombreAdjust& dialog = host_.Forms().Get<TFormNombreAdjust>();
  // The dialog gets pointers straight into the page, so the page list must not change while it is
  // open.
  dialog.SetPage(&page->nombreAdjustX, &page->nombreAdjustY, [this] { RefreshPageNumbers(); });
  const ModalResult result = dialog.ShowModal();
  // The values are read before SetPage detaches the dialog from the page.
  const std::int32_t adjustX = dialog.EditInsideMm->value();
  const std::int32_t adjustY = dialog.EditUpperMm->value();
  dialog.SetPage(nullptr, nullptr, {});
  if (result == ModalResult::Ok) {
    page->nombreAdjustX = adjustX;
    page->nombreAdjustY = adjustY;
    SaveProject();
  } else {
    *page = kept;
  }
  RefreshPageNumbers();
}

// Returns 0 when no page has a file, the same as when the first page has one. PrintProject allows
// for this by testing whether the page could be loaded.
std::int32_t TFormProject::GetFirstCreatedPage() const {
  for (std::int32_t i = 0; i < project_.GetPageCount(); ++i) {
    if (project_.GetPage(i)->IsCreated()) return i;
  }
  return 0;
}

// The steps are the printer check, the run's options, a preview with the paper settings, and then
// the run itself. Leaving at any step before the last prints nothing.
void TFormProject::PrintProject() {
  if (project_.GetPageCount() <= 0) return;
  QPrinter& printer = ProgramPrinter();
  // Validity is asked only for a native printer; output to a file does not depend on an installed
  // one.
  if (printer.outputFormat() == QPrinter::NativeFormat && !printer.isValid()) {
    MsgBox(this, UiTextProject(2), MsgIcon::Warning, MsgButtons::Ok);
    return;
  }
  TPrintRunOption option;
  if (!documents_.AskPrintOptions(option)) return;
  option.includeEmpty = FindItem("ManageExportEmptyItem")->isChecked();
  TFormPrintOut& dialog = host_.Forms().Get<TFormPrintOut>();
  {
    // The preview shows the first page that has a file, without its numbers.
    CMangaEngine preview(nullptr, &host_.System());
    documents_.RunWithProgress([&](const TProgressCallback&) {
      // If no page could be loaded, the preview still gets the project's resolution.
      if (!LoadPageForOutput(preview, project_, GetFirstCreatedPage())) preview.SetDpi(project_.GetDpi());
    });
    // The preview engine is destroyed at the end of this block, before the dialog is shown.
    if (!dialog.Setup(preview, &printer)) return;
  }
  // The copy count is locked only for this showing. The dialog is shared, so it is unlocked again
  // straight after, whether or not OK was chosen.
  dialog.EnableCopies(false);
  const bool ok = dialog.ShowModal() == ModalResult::Ok;
  dialog.EnableCopies(true);
  if (!ok || !CheckPrinterReady(printer, this)) return;
  // Sets the printer back to one copy, whatever count it was left with before.
  printer.setCopyCount(1);
  PrintPages(printer, option, dialog.Metrics(), dialog.Position());
}

// Prints the chosen pages and returns the count given by PrintProjectPages. The callbacks use
// local variables by reference, so RunWithProgress has to finish the run before it returns.
std::int32_t TFormProject::PrintPages(QPaintDevice& device, const TPrintRunOption& option,
                                      const TPrinterMetrics& metrics, PrintPosition position) {
  // The run walks the page list under the progress window: no input reaches the windows meanwhile.
  std::vector<std::u16string> unreadable;
  // A printer that writes a file would start the file again with every job: there the pages go into
  // one job, a sheet each, so that the file holds the whole book.
  auto* printer = dynamic_cast<QPrinter*>(&device);
  // True only for a printer with an output file name. Another kind of paint device gives a null
  // pointer here and takes the page-by-page way.
  const bool toFile = printer != nullptr && !printer->outputFileName().isEmpty();
  std::int32_t printed = 0;
  documents_.RunWithProgress([&](const TProgressCallback& progress) {
    // Declared outside the page callback, so that one painter, and with it one job, spans all the
    // sheets.
    QPainter book;
    printed = PrintProjectPages(
        project_, fonts_, host_.System(), option,
        [&](CMangaEngine& page) {
          if (!toFile) return PrintDocument(device, page, metrics, position);
          // The first page opens the job and later ones ask for a new sheet before painting. Three
          // pages give one begin and two newPage calls, so no blank sheet is left at either end.
          if (!book.isActive()) {
            if (!book.begin(printer)) {
              TellPrintNotStarted(*printer, this);
              return false;
            }
          } else if (!printer->newPage()) {
            return false;
          }
          return PaintDocument(book, page, metrics, position);
        },
        progress, &unreadable);
    // Ending the painter completes the file. It is inactive when pages went out one by one, or
    // when no job was started.
    if (book.isActive()) book.end();
  });
  TellUnreadablePages(this, unreadable);
  return printed;
}

// Gives an empty page its document in one of three ways: an existing file from the project folder,
// a new document, or a copy made from a template. The page entry is changed only after the chosen
// way has succeeded, so a Cancel or a failure leaves it empty.
void TFormProject::CreatePage(std::int32_t index) {
  CMangaPage* page = project_.GetPage(index);
  // A page covered by its partner's spread has no document of its own.
  if (page == nullptr || page->IsCreated() || project_.IsCovered(index)) return;
  project_.SetSelectedIndex(index);
  TFormPageAdd& dialog = host_.Forms().Get<TFormPageAdd>();
  const std::u16string folder = project_.GetProjectFolder();
  dialog.FillLists(folder, documents_.TemplateFolder());
  dialog.LoadFromProject(project_);
  // The page number's file name, offered without its extension.
  std::u16string proposed = CMangaProjectView::PageFileName(project_.GetPageNumber(index));
  if (proposed.ends_with(u".frp")) proposed.resize(proposed.size() - 4);
  dialog.EditFilename->setText(ToQString(proposed));
  if (dialog.ShowModal() != ModalResult::Ok) return;
  CMangaEngine* engine = nullptr;
  std::u16string fileName;
  // No document is opened for an existing file, so engine stays null and no number is placed now;
  // OpenPage places it when the page is opened.
  if (dialog.ChosenWay() == TFormPageAdd::Way::File) {
    fileName = dialog.ChosenFile();
    // Only a document that lies in the project folder itself.
    if (fileName.empty() || fileName.find(u'/') != std::u16string::npos) return;
  } else {
    // The name is checked again: a file may have appeared since it was typed.
    const std::u16string problem = dialog.NameProblem();
    if (!problem.empty()) {
      MsgBox(this, problem, MsgIcon::Warning, MsgButtons::Ok);
      return;
    }
    fileName = dialog.PageName() + u".frp";
    // The two parts are joined without a separator, so the folder text has to end with one.
    const std::u16string path = folder + fileName;
    if (dialog.ChosenWay() == TFormPageAdd::Way::New) {
      engine = documents_.CreatePageDocument(dialog.NewPage(), path);
    } else {
      const std::u16string templatePath = dialog.TemplatePath();
      if (templatePath.empty()) return;
      engine = documents_.CreatePageFromTemplate(templatePath, path);
    }
    // The document could not be made, so the page keeps no file name.
    if (engine == nullptr) return;
  }
  // The page is looked up again by its index, since the earlier pointer dates from before the
  // dialog and the creation of the document.
  page = project_.GetPage(index);
  page->fileName = fileName;
  bool missing = false;
  // Needs the new file name in place. The refreshed page is then saved with the project.
  project_.RefreshPage(index, missing);
  SaveProject();
  if (engine != nullptr && project_.GetNombre()) {
    PlaceNombre(project_, *page, fonts_, *engine, index);
    documents_.RepaintDocument(*engine);
  }
  Redraw();
}

}  // namespace zenk
