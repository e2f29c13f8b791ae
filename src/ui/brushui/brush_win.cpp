/*
 * Runs the window that lists the brushes, previews the selected one and, on a second page, shows
 * the patterns. The list view works on the shared brushes_ vector; presses in the list and
 * selection steps end in SelectCurrentBrush, which hands the chosen brush to the drawing control.
 * FormResize sizes the views and DrawViews paints them, both for the page held in page_. Scripts
 * run on a queue whose answers come back to the window's thread as posted calls, so the list may
 * have changed by the time one arrives.
 */
#include "ui/brushui/brush_win.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>

#include <algorithm>

#include "core/base/background_queue.h"
#include "core/base/config_file.h"
#include "core/base/text_convert.h"
#include "core/brush/library/brush_xml.h"
#include "core/brush/manga_brush.h"
#include "core/brush/pattern/pattern_files.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_system.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/brush_stroke.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/tool/tool_state.h"
#include "core/host/wait_cursor.h"
#include "core/lang/text_catalogue.h"
#include "core/lang/ui_language.h"
#include "core/raster/screen/noise.h"
#include "core/view/manga_view.h"
#include "platform/image_panel.h"
#include "platform/image_view.h"
#include "platform/qt_text.h"
#include "platform/scroll_bar.h"
#include "ui/brushui/brush_list_view.h"
#include "ui/panels/layer/layer_list_view.h"
#include "ui/panels/panel_host.h"
#include "ui/panels/tool_options/control_win.h"
#include "ui/panels/tool_windows.h"

namespace zenk {

namespace {

constexpr std::string_view kSection = "BrushWindow";
constexpr int kWindowWidth = 212;
constexpr int kWindowHeight = 220;
constexpr int kBrushPanelHeight = 70;
constexpr int kAutoScrollMs = 50;
constexpr int kCaptionBrush = 17;
constexpr int kCaptionPattern = 18;

QAction* NamedItem(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

QMenu* NamedMenu(QMenuBar* bar, const char* name, const QString& caption) {
  QMenu* menu = bar->addMenu(caption);
  menu->setObjectName(QString::fromLatin1(name));
  menu->menuAction()->setObjectName(QString::fromLatin1(name));
  return menu;
}

}  // namespace

// The order matters: the scroll bar has to exist before scrollState_ wraps it, the script queue
// and folder are in place before LoadBrushList selects a brush, and RoutePatternPointer needs the
// list panel of the pattern page. Handlers set in BuildControls may fire before listView_ is made;
// FormResize and DrawViews return early then.
TFormBrush::TFormBrush(IPanelHost& host)
    : CToolWindow(host, "TFormBrush", kSection, ToolFrame::Sizeable), panelHost_(host) {
  setWindowTitle(QStringLiteral("ブラシ"));
  setAcceptDrops(true);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  BuildControls();
  BuildMenus();

  scrollState_ = std::make_unique<CListScrollBar>(*ScrollBarY);
  auto list = std::make_unique<CImageViewWin32>();
  auto preview = std::make_unique<CImageViewWin32>();
  // The list view takes over both images below; these raw pointers only borrow them for ShowList
  // and DrawViews and must not be used after listView_ is gone.
  listSurface_ = list.get();
  previewSurface_ = preview.get();
  listView_ = std::make_unique<CMangaBrushListView>(std::move(list), std::move(preview));
  // The list panel starts where the list does, so pointer positions need no offset.
  listView_->Init(scrollState_.get(), 0, &brushes_);
  // The noise image is filled here, before a preview on the script thread could look for it.
  if (!IsNoiseImageFilled()) InitNoiseImage();
  // The queue hands back its tasks through a queued call on this window, so they run in the
  // window's thread from its event loop, never inside the worker's call. Qt drops such calls when
  // the window is destroyed.
  scriptQueue_ = std::make_unique<CBackgroundQueue>([this](CBackgroundQueue::Task task) {
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
  });
  listView_->SetScriptQueue(scriptQueue_.get(), [this] {
    DrawViews();
    UpdatePreviewCursor();
    NoticeScriptError(listView_->GetPreviewError());
  });

  ResetSizes();
  // A folder that cannot be made is not reported: copies into it fail later, each with its warning.
  CreateFolderIfMissing(GetScriptFolder());
  CreateFolderIfMissing(GetBitmapFolder());
  SetScriptFolder(GetScriptFolder());
  SetScriptStopList(panelHost_.SettingsPath(u"brush_script_stopped.txt"));
  // Japanese is the default; interface languages 1 and 2 replace it with English and Chinese.
  SetScriptLanguage("ja");
  if (GetUiLanguage() == 1) SetScriptLanguage("en");
  if (GetUiLanguage() == 2) SetScriptLanguage("zh");
  LoadBrushList();
  // The pattern page makes the library's folders and lists folder 0 as it is built.
  Pages->addWidget(PatternPage());
  RoutePatternPointer();
  Dock();
}

TFormBrush::~TFormBrush() = default;

void TFormBrush::BuildControls() {
  setMinimumSize(120, 100);
  Pages = Make<QStackedWidget>("Pages");
  AddWidget(Pages);
  if (QLayout* root = layout()) {
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
  }
  PageBrush = new QWidget(Pages);
  PageBrush->setObjectName(QStringLiteral("PageBrush"));
  auto* page = new QVBoxLayout(PageBrush);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  Pages->addWidget(PageBrush);

  PanelBrush = new QWidget(PageBrush);
  PanelBrush->setObjectName(QStringLiteral("PanelBrush"));
  PanelBrush->setFixedHeight(kBrushPanelHeight);
  PaintBoxBrush = new CImagePanel(PanelBrush);
  PaintBoxBrush->setObjectName(QStringLiteral("PaintBoxBrush"));
  PaintBoxBrush->setMouseTracking(true);
  auto* brushLayout = new QVBoxLayout(PanelBrush);
  brushLayout->setContentsMargins(2, 2, 2, 4);
  brushLayout->addWidget(PaintBoxBrush);
  page->addWidget(PanelBrush);

  PaintBoxList = new CImagePanel(PageBrush);
  PaintBoxList->setObjectName(QStringLiteral("PaintBoxList"));
  PaintBoxList->setMinimumSize(60, CMangaBrushListView::GetRowHeight());
  PaintBoxList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  PaintBoxList->setMouseTracking(true);
  ScrollBarY = new QScrollBar(Qt::Vertical, PageBrush);
  ScrollBarY->setObjectName(QStringLiteral("ScrollBarY"));
  ScrollBarY->setEnabled(false);
  HookControl(ScrollBarY);
  auto* listRow = new QHBoxLayout;
  listRow->setSpacing(0);
  listRow->addWidget(PaintBoxList);
  listRow->addWidget(ScrollBarY);
  page->addLayout(listRow);

  CImagePanel::THandlers& list = PaintBoxList->Handlers();
  list.mouseDown = [this](MouseButton b, ShiftState, int x, int y) {
    ListMouseDown(static_cast<int>(b), x, y);
  };
  list.mouseMove = [this](ShiftState, int x, int y) { ListMouseMove(x, y); };
  list.mouseUp = [this](MouseButton b, ShiftState, int x, int y) { ListMouseUp(static_cast<int>(b), x, y); };
  list.doubleClick = [this] { ListDoubleClick(); };
  list.mouseWheel = [this](int delta, ShiftState shift, int, int) {
    panelHost_.WheelToChild(delta, shift);
    return true;
  };
  list.resized = [this](int, int) { ViewsResized(); };
  list.mouseLeave = [this] { CheckPointerLeave(); };
  list.mouseEnter = [this] { CheckPointerLeave(); };

  CImagePanel::THandlers& preview = PaintBoxBrush->Handlers();
  preview.mouseDown = [this](MouseButton, ShiftState, int, int) { PreviewMouseDown(); };
  preview.mouseMove = [this](ShiftState, int, int) { UpdatePreviewCursor(); };
  preview.resized = [this](int, int) { ViewsResized(); };

  connect(ScrollBarY, &QScrollBar::valueChanged, this, [this] { DrawViews(); });
  // The timer runs all the time; AutoScrollDrag itself checks whether a drag is going on, so no
  // press or release has to start or stop it.
  auto* autoScroll = new QTimer(this);
  autoScroll->setObjectName(QStringLiteral("TimerAutoScroll"));
  autoScroll->setInterval(kAutoScrollMs);
  connect(autoScroll, &QTimer::timeout, this, [this] { AutoScrollDrag(); });
  autoScroll->start();
}

void TFormBrush::BuildMenus() {
  MainMenuBrush = new QMenuBar(PageBrush);
  MainMenuBrush->setObjectName(QStringLiteral("MainMenuBrush"));
  // The bar sits in the layout of the brush page, so it disappears with that page while the
  // patterns are shown. Keeping it non-native leaves it in this window on systems with one shared
  // menu bar.
  MainMenuBrush->setNativeMenuBar(false);
  PageBrush->layout()->setMenuBar(MainMenuBrush);

  BrushItem = NamedMenu(MainMenuBrush, "BrushItem", QStringLiteral("ブラシ(&B)"));
  BrushAddItem = NamedItem(BrushItem, "BrushAddItem", QStringLiteral("追加(&A)..."));
  BrushAddBtiampItem = NamedItem(BrushItem, "BrushAddBtiampItem", QStringLiteral("素材ブラシの追加(&B)..."));
  BrushAddScriptItem =
      NamedItem(BrushItem, "BrushAddScriptItem", QStringLiteral("ブラシスクリプトの追加(&S)..."));
  BrushItem->addSeparator();
  BrushAddGroupItem = NamedItem(BrushItem, "BrushAddGroupItem", QStringLiteral("グループの追加(&G)..."));
  BrushItem->addSeparator();
  BrushCopyItem = NamedItem(BrushItem, "BrushCopyItem", QStringLiteral("複製(&C)"));
  BrushDeleteItem = NamedItem(BrushItem, "BrushDeleteItem", QStringLiteral("削除(&D)..."));
  BrushItem->addSeparator();
  BrushPrevItem = NamedItem(BrushItem, "BrushPrevItem", QStringLiteral("前のブラシを選択"));
  BrushNextItem = NamedItem(BrushItem, "BrushNextItem", QStringLiteral("次のブラシを選択"));
  BrushItem->addSeparator();
  BrushLargeItem = NamedItem(BrushItem, "BrushLargeItem", QStringLiteral("直径を大きくする"));
  BrushSmallItem = NamedItem(BrushItem, "BrushSmallItem", QStringLiteral("直径を小さくする"));
  BrushSizeListItem = NamedItem(BrushItem, "BrushSizeListItem", QStringLiteral("直径候補の編集(&L)..."));
  BrushItem->addSeparator();
  BrushPropertyItem = NamedItem(BrushItem, "BrushPropertyItem", QStringLiteral("プロパティ(&P)..."));

  ViewBrushItem = NamedMenu(MainMenuBrush, "ViewBrushItem", QStringLiteral("表示(&V)"));
  ViewBrushPreviewItem =
      NamedItem(ViewBrushItem, "ViewBrushPreviewItem", QStringLiteral("プレビュー表示(&P)"));
  ViewBrushPreviewItem->setCheckable(true);

  PopupMenuBrush = new QMenu(this);
  PopupMenuBrush->setObjectName(QStringLiteral("PopupMenuBrush"));
  RenameGroupItem = NamedItem(PopupMenuBrush, "RenameGroupItem", QStringLiteral("グループ名の変更(&R)..."));
  DeleteGroupItem = NamedItem(PopupMenuBrush, "DeleteGroupItem", QStringLiteral("グループの削除(&D)"));
  PopupMenuBrush->addSeparator();
  UpperGroupItem = NamedItem(PopupMenuBrush, "UpperGroupItem", QStringLiteral("グループを上に移動(&U)"));
  LowerGroupItem = NamedItem(PopupMenuBrush, "LowerGroupItem", QStringLiteral("グループを下に移動(&L)"));

  connect(BrushItem, &QMenu::aboutToShow, this, [this] { BrushItemClick(); });
  // The check mark is taken from brushPreview_ whenever the menu opens, so code that changes the
  // setting, such as ReadOwnSettings, need not touch the item.
  connect(ViewBrushItem, &QMenu::aboutToShow, this,
          [this] { ViewBrushPreviewItem->setChecked(brushPreview_); });
  connect(BrushAddItem, &QAction::triggered, this, [this] { AddBrushWithDialog(CBrushInfo()); });
  connect(BrushPropertyItem, &QAction::triggered, this, [this] { EditCurrentBrush(); });
  connect(BrushAddBtiampItem, &QAction::triggered, this, [this] { AddBitmapBrushFromDialog(); });
  connect(BrushAddScriptItem, &QAction::triggered, this, [this] { AddScriptBrushFromDialog(); });
  connect(BrushAddGroupItem, &QAction::triggered, this, [this] { AddGroup(); });
  connect(BrushCopyItem, &QAction::triggered, this, [this] { CopyCurrentBrush(); });
  connect(BrushDeleteItem, &QAction::triggered, this, [this] { DeleteCurrentBrush(); });
  // The steps are the main window's commands, so that their keys and these items do the same.
  connect(BrushPrevItem, &QAction::triggered, this, [this] { panelHost_.RunCommand("ActionBrushPrev"); });
  connect(BrushNextItem, &QAction::triggered, this, [this] { panelHost_.RunCommand("ActionBrushNext"); });
  connect(BrushLargeItem, &QAction::triggered, this, [this] { panelHost_.RunCommand("ActionBrushLarge"); });
  connect(BrushSmallItem, &QAction::triggered, this, [this] { panelHost_.RunCommand("ActionBrushSmall"); });
  connect(ViewBrushPreviewItem, &QAction::triggered, this, [this] {
    brushPreview_ = !brushPreview_;
    ApplyBrushPreviewSetting();
  });
  connect(RenameGroupItem, &QAction::triggered, this, [this] { RenameGroup(); });
  connect(DeleteGroupItem, &QAction::triggered, this, [this] { DeleteGroup(); });
  // A negative popupGroup_ means there is no group to move. For group 3, moving up calls
  // MoveGroup(2, +1, -1) and moving down calls MoveGroup(4, -1, +1).
  connect(UpperGroupItem, &QAction::triggered, this, [this] {
    if (popupGroup_ >= 0) MoveGroup(popupGroup_ - 1, +1, -1);
  });
  connect(LowerGroupItem, &QAction::triggered, this, [this] {
    if (popupGroup_ >= 0) MoveGroup(popupGroup_ + 1, -1, +1);
  });
}

// ---- Files and start-up ----

std::u16string TFormBrush::GetText(int id) {
  return UiTextBrush(id);
}

std::u16string TFormBrush::GetBrushXmlPath() const {
  return panelHost_.SettingsPath(u"brush.xml");
}

std::u16string TFormBrush::GetScriptFolder() const {
  return panelHost_.SettingsPath(u"brush_script/");
}

// The slash at the end is needed: SelectCurrentBrush appends the tip's file name directly.
std::u16string TFormBrush::GetBitmapFolder() const {
  return panelHost_.SettingsPath(u"brush_bitmap/");
}

void TFormBrush::LoadBrushList() {
  std::int32_t active = 0;
  // A damaged file is moved aside by the reader, so the factory set written at shut-down cannot
  // destroy what the user may still recover from it. Brushes whose numbers all failed are still the
  // artist's: they stay, with their groups, and the factory set follows them.
  if (!ReadBrushXml(GetBrushXmlPath(), brushes_, listView_->GetGroups(), active)) CreateFactoryBrushes();
  const std::int32_t count = static_cast<std::int32_t>(brushes_.size());
  // The stored index may not fit the list that was read: with 12 brushes, 15 becomes 11 and -3
  // becomes 0. An empty list gives -1, no selection.
  if (active >= count) active = count - 1;
  if (active < 0) active = count > 0 ? 0 : -1;
  listView_->Select(active);
  // Every listed brush is given the address of the window's one material_, so a brush must not use
  // it once the window is gone.
  for (CBrushInfo& brush : brushes_) brush.SetMaterial(&material_);
}

bool TFormBrush::SaveBrushList() {
  if (brushes_.empty()) {
    // The next start builds the factory set again.
    RemoveFile(GetBrushXmlPath());
    return true;
  }
  return WriteBrushXml(GetBrushXmlPath(), brushes_, listView_->GetGroups(), listView_->GetSelected());
}

// ---- Placement and settings ----

void TFormBrush::SetDefaultPlacement() {
  // Directly above the object window; while there is none, beside the tool options window.
  QRect anchor;
  for (CToolWindow* window : panelHost_.ToolWindows().All()) {
    if (window->FormName() == "TFormObject") anchor = window->FrameGeometry();
  }
  QPoint topLeft;
  if (anchor.isValid()) {
    // An object window at (800, 500) puts this window at (800, 280), 220 higher, before
    // MinToolWindowTop looks at the 280. Beside tool options whose left edge is 800 it would start
    // at 800 - 212 = 588.
    topLeft = QPoint(anchor.left(), anchor.top() - kWindowHeight);
  } else if (CToolWindow* control = panelHost_.ToolWindows().FindSection("ControlWindow")) {
    const QRect place = control->FrameGeometry();
    topLeft = QPoint(place.left() - kWindowWidth, place.top());
  } else {
    const QRect main = panelHost_.MainWindow().frameGeometry();
    topLeft = QPoint(main.right() - 2 * kWindowWidth, main.top() + 40);
  }
  PlaceDefault(QPoint(topLeft.x(), panelHost_.MinToolWindowTop(topLeft.y())),
               QSize(kWindowWidth, kWindowHeight));
}

void TFormBrush::ReadOwnSettings(const CConfigFile& config) {
  std::int32_t left = 0;
  // Without a stored Left nothing else is read either, and the pattern and preview settings stay
  // as they were.
  if (!config.GetInt(kSection, "Left", left)) return;
  ReadPatternSettings(config);
  bool flag = true;
  if (config.GetBool(kSection, "BrushPreview", flag)) {
    brushPreview_ = flag;
    ApplyBrushPreviewSetting();
  }
}

void TFormBrush::WriteOwnSettings(CConfigFile& config) const {
  config.SetBool(kSection, "BrushPreview", brushPreview_);
  WritePatternSettings(config);
}

// ---- Refresh ----

void TFormBrush::UpdateFromMask(std::uint32_t mask) {
  // Both bits may be set in one mask: the resize and the repaint come first, then the page check,
  // which can switch the page and resize once more.
  if (mask & Refresh::BrushWindow) {
    const CWaitCursor wait = BeginWaitCursor();
    FormResize();
    DrawViews();
  }
  if (mask & Refresh::ToolbarState) SyncPageWithTool();
}

void TFormBrush::ActiveDocumentChanged() {
  DrawViews();
}

void TFormBrush::ToolChanged() {
  SyncPageWithTool();
}

// Brings the panel and the list view in line with brushPreview_; code that sets the flag has to
// call this afterwards.
void TFormBrush::ApplyBrushPreviewSetting() {
  PanelBrush->setVisible(brushPreview_);
  listView_->SetPreviewEnabled(brushPreview_);
  // A sample stroke still drawn at its size stands: the setting changes what shows, not the stroke.
  ViewsResized();
}

// Only the painting depends on this: ListMouseDown does not ask, so a dimmed list still takes
// presses.
bool TFormBrush::IsListDimmed() const {
  const TMangaToolState& tool = panelHost_.ToolState();
  return tool.IsDot() || tool.IsEraser() || tool.IsStamp();
}

// Fits the views of the current page to their panels. On the brush page the sample stroke is
// rendered again, except during a mere resize with a stroke already drawn: dragging the window's
// edge keeps it, while choosing a brush that uses a tip picture renders it anew. pageSwitching_
// blocks the call while Pages and page_ may disagree.
void TFormBrush::FormResize() {
  if (!listView_ || pageSwitching_) return;
  if (page_ == kBrushPage) {
    listView_->Resize(PaintBoxList->width(), PaintBoxList->height(), PaintBoxBrush->width(),
                      PaintBoxBrush->height());
    if (brushPreview_ && !(resizingOnly_ && listView_->IsPreviewDrawn())) {
      // A hidden window draws its sample stroke when it is next shown, at the size it shows.
      if (isVisible()) {
        listView_->RenderPreview();
      } else {
        listView_->ForgetPreview();
      }
    }
    DrawViews();
    listView_->UpdateScrollBar();
  } else {
    PatternPageResize();
    UpdateStatus();
  }
}

// Catches up on the stroke that FormResize left out while the window was hidden. A stroke that is
// drawn or still pending is left alone, so showing the window does not ask for it twice.
void TFormBrush::FormShow() {
  if (brushPreview_ && page_ == kBrushPage && !listView_->IsPreviewDrawn() && !listView_->IsPreviewPending())
    FormResize();
}

// The flag covers the base class call, in which size changes can reach FormResize, and tells it
// that a drawn sample stroke may stay.
void TFormBrush::resizeEvent(QResizeEvent* event) {
  resizingOnly_ = true;
  CToolWindow::resizeEvent(event);
  resizingOnly_ = false;
}

void TFormBrush::ViewsResized() {
  resizingOnly_ = true;
  FormResize();
  resizingOnly_ = false;
}

void TFormBrush::ShowList() {
  PaintBoxList->SetImage(listSurface_->GetQImage());
}

// Paints the page in page_ and hands the finished images to the panels. A panel may have changed
// its size since the last FormResize, so the list image is compared with it and resized before
// Paint.
void TFormBrush::DrawViews() {
  if (!listView_ || pageSwitching_) return;
  if (page_ == kBrushPage) {
    if (listSurface_->GetWidth() != PaintBoxList->width() ||
        listSurface_->GetHeight() != PaintBoxList->height())
      listView_->Resize(PaintBoxList->width(), PaintBoxList->height(), PaintBoxBrush->width(),
                        PaintBoxBrush->height());
    listView_->Paint(IsListDimmed());
    ShowList();
    if (brushPreview_) PaintBoxBrush->SetImage(previewSurface_->GetQImage());
  } else {
    DrawPatternPage();
  }
  UpdateStatus();
}

// ---- Pages ----

void TFormBrush::SyncPageWithTool() {
  const TMangaToolState& tool = panelHost_.ToolState();
  const bool selectPen = panelHost_.System().IsSelectPenMode();
  // The order of the tests decides: with the selection pen on, even a selection tool gets the
  // brush page. A tool that passes neither test changes nothing, so the page shown last stays.
  if ((tool.IsSelectTool() || tool.IsStamp()) && !selectPen) {
    SetPage(kPatternPage);
  } else if (tool.IsPaintTool() || selectPen) {
    SetPage(kBrushPage);
  }
}

void TFormBrush::SetPage(int page) {
  if (page != page_) {
    // Changing the page can resize widgets, and their handlers land in FormResize and DrawViews
    // while page_ still names the old page; the flag makes both return until the switch is done.
    pageSwitching_ = true;
    if (page_ == kBrushPage && page == kPatternPage) savedBrushScroll_ = ScrollBarY->value();
    Pages->setCurrentWidget(page == kBrushPage ? PageBrush : PatternPage());
    if (page == kBrushPage) PanelBrush->setVisible(brushPreview_);
    pageSwitching_ = false;
    page_ = page;
    if (page == kBrushPage) {
      // The bar is ranged for the brush rows again before the position comes back.
      listView_->Resize(PaintBoxList->width(), PaintBoxList->height(), PaintBoxBrush->width(),
                        PaintBoxBrush->height());
      SetScrollBarPos(*ScrollBarY, savedBrushScroll_);
    }
    ResetCaption();
  }
  // This runs even when the page stays the same, so a change to a painting tool also renders the
  // sample stroke again while the window and its preview are shown.
  FormResize();
}

// ---- Caption ----

void TFormBrush::ResetCaption() {
  setWindowTitle(ToQString(GetText(page_ == kBrushPage ? kCaptionBrush : kCaptionPattern)));
}

void TFormBrush::UpdateStatus() {
  if (page_ == kBrushPage) {
    const std::int32_t selected = listView_->GetSelected();
    const std::int32_t count = static_cast<std::int32_t>(brushes_.size());
    // The caption is left as it is while a brush is hovered; it goes back to the window's own
    // title only when the pointer is over none and the selection fits the list.
    if (count > 0 && selected >= -1 && selected < count && listView_->GetHoverBrush() == -1) ResetCaption();
    return;
  }
  // The list mode shows the names itself; the other modes name the hovered pattern in the caption.
  const int hover = PatternView().GetStatusIndex();
  const auto& patterns = PatternCatalogue().GetPatterns();
  if (hover < 0 || hover >= static_cast<int>(patterns.size())) {
    ResetCaption();
  } else if (PatternView().GetViewMode() != static_cast<int>(TextureViewMode::List)) {
    setWindowTitle(ToQString(patterns[static_cast<std::size_t>(hover)].name));
  }
}

void TFormBrush::RoutePatternPointer() {
  // The pattern page handles its own list; the window adds what it does for either page: a pending
  // transform is settled before a press, and the caption follows the pointer.
  CImagePanel::THandlers& list = PaintBoxPatternList->Handlers();
  // The init capture copies the page's handler before the assignment replaces it; calling
  // list.mouseDown from inside would call this lambda again without end. A second run of this
  // method would wrap the wrapped handlers and ask ConfirmEndTransform twice a press.
  list.mouseDown = [this, inner = list.mouseDown](MouseButton button, ShiftState shift, int x, int y) {
    if (!panelHost_.ConfirmEndTransform()) return;
    // Right is stored as 2 and every other button as 1, so a middle press counts as a left one;
    // ListMouseDown does the same.
    mouseButton_ = button == MouseButton::Right ? 2 : 1;
    const CWaitCursor wait = BeginWaitCursor();
    if (inner) inner(button, shift, x, y);
    UpdateStatus();
  };
  list.mouseMove = [this, inner = list.mouseMove](ShiftState shift, int x, int y) {
    if (inner) inner(shift, x, y);
    UpdateStatus();
  };
  list.mouseLeave = [this, inner = list.mouseLeave] {
    if (inner) inner();
    ResetCaption();
  };
}

// ---- The painting brush ----

CBrushInfo* TFormBrush::GetSelectedBrush() {
  // The pointer leads into brushes_, so it is good only until the list grows, shrinks or is
  // reordered; null stands for no selection.
  const std::int32_t selected = listView_->GetSelected();
  if (selected < 0 || selected >= static_cast<std::int32_t>(brushes_.size())) return nullptr;
  return &brushes_[static_cast<std::size_t>(selected)];
}

// Makes the selected list brush the one the control paints with, then brings the stroke, the view
// and the option windows into line. With no selection the control falls back to its own brush. The
// control is given an address inside brushes_, so after a change that can move the elements this
// has to run again before the next stroke.
void TFormBrush::SelectCurrentBrush() {
  CMangaControl& control = panelHost_.GetControl();
  if (CBrushInfo* brush = GetSelectedBrush()) {
    control.SetBrushInfo(brush);
    if (brush->UsesMaterial()) {
      // The tip file is read again only when it changed, so size steps stay quick.
      LoadBrushMaterial(GetBitmapFolder() + brush->materialFile);
      brush->SetMaterial(&material_);
      // The sample stroke has to be rendered again with the tip now in place.
      FormResize();
    }
    RefreshScriptInfo(*brush);
  } else {
    control.SetBrushInfo(&control.GetBrush());
  }
  // A stroke that paints with a list brush follows it to its new place; the eraser and the stamp
  // keep their own.
  CBrushStroke& stroke = control.GetStroke();
  if (stroke.GetBrushInfo() != &control.GetEraserBrush() && stroke.GetBrushInfo() != &control.GetStampBrush())
    stroke.SetBrushInfo(control.GetBrushInfo());
  panelHost_.Align().ResetMarkers();
  std::uint32_t mask = Refresh::BrushControl;
  if (CMangaView* view = panelHost_.ActiveView()) {
    view->SetScriptBrushFlag(false);
    mask |= Refresh::DocumentRepaint;
  }
  panelHost_.UpdateWindows(mask);
  if (TFormControl* options = panelHost_.ToolWindows().Find<TFormControl>()) options->UpdateEnables();
}

void TFormBrush::RefreshScriptInfo(CBrushInfo& brush) {
  // Reading a script's parameters runs the script; a brush whose script was read stays as it is until
  // it is edited or another brush is chosen.
  if (brush.type != static_cast<std::int32_t>(BrushType::Program)) {
    scriptInfoOf_ = {};
    return;
  }
  // The address in the key is only compared, never followed. The file name is there for a brush
  // whose script was changed in place. The key is stored before the job is posted, so further
  // calls while the script runs do not post it again.
  const TScriptInfoKey key{&brush, brush.scriptFile};
  if (key.brush == scriptInfoOf_.brush && key.file == scriptInfoOf_.file) return;
  scriptInfoOf_ = key;
  // The queries run on the script thread, on a copy, with the time of the selection's preview.
  struct TJob {
    CBrushInfo info;
    std::string error;
    std::shared_ptr<TScriptBudget> budget;
  };
  // Both lambdas hold the job, so it lives until the later of them is gone. The first works on the
  // copied brush alone; the second runs afterwards and is the one that touches the window.
  auto job = std::make_shared<TJob>();
  job->info = brush;
  job->budget = listView_->GetSelectionBudget();
  // The answer carries an index, not a pointer, because brushes_ may have moved its elements by
  // the time it arrives; ApplyScriptInfo then checks the index and the script file.
  const auto index = static_cast<std::size_t>(&brush - brushes_.data());
  scriptQueue_->Post(
      "info", [job] { job->error = LoadScriptInfo(job->info, false, job->budget.get()); },
      [this, job, index] { ApplyScriptInfo(index, job->info, job->error); });
}

// An answer that finds no brush at its index, or one of another type or script file, is dropped.
// The new limits go in before ClampValues so that the stored values are held to them: an 80 kept
// from before has to come down when the script now allows 50.
void TFormBrush::ApplyScriptInfo(std::size_t index, const CBrushInfo& answered, const std::string& error) {
  if (index >= brushes_.size()) return;
  CBrushInfo& brush = brushes_[index];
  if (brush.type != static_cast<std::int32_t>(BrushType::Program) || brush.scriptFile != answered.scriptFile)
    return;
  // The values stay the artist's: only what the script says of its slots is taken.
  brush.property.names = answered.property.names;
  brush.property.mins = answered.property.mins;
  brush.property.maxs = answered.property.maxs;
  brush.property.count = answered.property.count;
  brush.property.ClampValues();
  brush.useBase = answered.useBase;
  panelHost_.UpdateWindows(Refresh::BrushControl);
  if (TFormControl* options = panelHost_.ToolWindows().Find<TFormControl>()) options->UpdateEnables();
  NoticeScriptError(error);
}

// An empty error clears the tooltip of an earlier one but shows no notice, so a script that works
// again removes its old message silently.
void TFormBrush::NoticeScriptError(const std::string& error) {
  PaintBoxBrush->setToolTip(Utf8ToQString(error));
  if (!error.empty()) panelHost_.ShowStatusNotice(Utf8ToWide(error));
}

void TFormBrush::SelectNextBrush() {
  SelectListedBrush(listView_->GetNextBrush());
}

void TFormBrush::SelectPreviousBrush() {
  SelectListedBrush(listView_->GetPrevBrush());
}

// The script is resumed before Select, which may need it for the preview, and the key is cleared
// so that RefreshScriptInfo asks the script again even if the same brush is chosen. An index of -1
// does nothing, and the present selection stays.
void TFormBrush::SelectListedBrush(std::int32_t index) {
  if (index == -1) return;
  // The artist chose it: a script stopped by a limit may run again.
  if (index >= 0 && index < static_cast<std::int32_t>(brushes_.size())) {
    ResumeScript(brushes_[static_cast<std::size_t>(index)].scriptFile);
  }
  listView_->Select(index);
  scriptInfoOf_ = {};
  SelectCurrentBrush();
  DrawViews();
}

// ---- Pointer ----

QRect TFormBrush::ListArea() const {
  if (page_ != kBrushPage) return {};
  return QRect(PaintBoxList->mapTo(this, QPoint(0, 0)), PaintBoxList->size());
}

void TFormBrush::PointerLeftList() {
  listView_->SetHoverBrush(-1);
  listView_->SetHoverIndex(-1);
  ResetCaption();
  DrawViews();
}

// A press is dropped when the host does not confirm the end of a transform. mouseButton_ keeps the
// button for what follows: ListMouseMove is told of none, and ListMouseUp passes the stored one to
// the list view.
void TFormBrush::ListMouseDown(int button, int x, int y) {
  if (!panelHost_.ConfirmEndTransform()) return;
  mouseButton_ = button == static_cast<int>(MouseButton::Right) ? 2 : 1;
  if (page_ == kBrushPage) {
    const CWaitCursor wait = BeginWaitCursor();
    const TBrushListResult result = listView_->MouseDown(x, y, mouseButton_);
    HandleBrushViewResult(result.changed, result.index);
  }
  DrawViews();
}

void TFormBrush::ListMouseMove(int x, int y) {
  if (page_ == kBrushPage) listView_->MouseMove(x, y, mouseButton_);
  DrawViews();
  UpdateStatus();
  CheckPointerLeave();
}

void TFormBrush::ListMouseUp(int button, int x, int y) {
  if (page_ == kBrushPage) {
    const TBrushListResult result = listView_->MouseUp(x, y, mouseButton_);
    HandleBrushViewResult(result.changed, result.index);
    // The list view got the button stored at the press, but the menu goes by the button released.
    // popup returns at once, so DrawViews below runs while the menu is open.
    if (button == static_cast<int>(MouseButton::Right)) {
      PrepareGroupPopup();
      PopupMenuBrush->popup(PaintBoxList->mapToGlobal(QPoint(x, y)));
    }
  }
  DrawViews();
}

void TFormBrush::ListDoubleClick() {
  if (page_ != kBrushPage) return;
  listView_->SkipNextPress();
  if (listView_->GetHoverBrush() != -1) EditCurrentBrush();
}

// The list view has set its own selection by now, so the brush is read from there and the index
// goes unused. A suspended script is resumed and its row selected once more, since the first
// selection came while it was still stopped.
void TFormBrush::HandleBrushViewResult(bool changed, int /*index*/) {
  if (!changed) return;
  const CWaitCursor wait = BeginWaitCursor();
  // The artist chose it: a script stopped by a limit may run again, its preview too.
  if (const CBrushInfo* brush = GetSelectedBrush();
      brush != nullptr && IsScriptSuspended(brush->scriptFile)) {
    ResumeScript(brush->scriptFile);
    listView_->Select(listView_->GetSelected());
  }
  scriptInfoOf_ = {};
  SelectCurrentBrush();
  DrawViews();
  UpdateStatus();
}

void TFormBrush::PreviewMouseDown() {
  if (GetSelectedBrush() != nullptr) EditCurrentBrush();
}

// Called on pointer moves over the preview and from the list view's script callback, so the busy
// cursor can go away while the pointer rests.
void TFormBrush::UpdatePreviewCursor() {
  // While a script's preview or queries are on their way, the preview says it is busy.
  if (scriptQueue_->IsBusy()) {
    PaintBoxBrush->setCursor(Qt::BusyCursor);
  } else {
    PaintBoxBrush->setCursor(GetSelectedBrush() != nullptr ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
  }
}

// Scrolls one row a tick while a dragged row is held above or below the list, at most 20 rows a
// second with the 50 ms timer. The pointer is read from the screen because a resting pointer sends
// no move events. Between the two edges nothing is scrolled or repainted.
void TFormBrush::AutoScrollDrag() {
  if (!isVisible() || !ScrollBarY->isEnabled() || page_ != kBrushPage || !listView_->IsDragPending() ||
      listView_->GetDragSource() == -1) {
    return;
  }
  const QPoint pointer = PaintBoxList->mapFromGlobal(QCursor::pos());
  const int step = listView_->GetRowHeight();
  if (pointer.y() < 0) {
    SetScrollBarPos(*ScrollBarY, ScrollBarY->value() - step);
  } else if (pointer.y() > listView_->GetHeight()) {
    SetScrollBarPos(*ScrollBarY, ScrollBarY->value() + step);
  } else {
    return;
  }
  DrawViews();
}

// Any list of URLs is let in; whether the files are local is settled at the drop.
void TFormBrush::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TFormBrush::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  event->acceptProposedAction();
  // The first URL decides for both pages: when it is not a local file, the whole drop is ignored.
  // The pattern page therefore has at least one path below.
  if (urls.isEmpty() || !urls.front().isLocalFile()) return;
  // The brush page takes the first file: a script, or else a tip picture.
  if (page_ == kBrushPage) {
    const QString path = urls.front().toLocalFile();
    if (path.endsWith(QStringLiteral(".bs"), Qt::CaseInsensitive)) {
      AddScriptFile(ToU16(path));
    } else {
      AddBitmapFile(ToU16(path));
    }
    return;
  }
  // The pattern page takes every file that decodes as a picture.
  std::vector<std::u16string> paths;
  for (const QUrl& url : urls)
    if (url.isLocalFile()) paths.push_back(ToU16(url.toLocalFile()));
  // addAll refers to the local paths, so it has to be finished before this method returns. A file
  // that does not decode is still counted: three files report 1, 2 and 3 of 3 whatever they hold.
  const auto addAll = [this, &paths](const TProgressCallback& progress) {
    const auto count = static_cast<std::int32_t>(paths.size());
    for (std::int32_t i = 0; i < count; ++i) {
      CImage32 image;
      if (LoadPatternImage(image, paths[i])) AddPatternFile(image, paths[i]);
      ReportProgressCount(progress, i + 1, count);
    }
  };
  // Several files are counted off in the progress window; one is quick enough for the wait cursor.
  if (paths.size() > 1) {
    panelHost_.RunWithProgress(addAll);
  } else {
    const CWaitCursor wait = BeginWaitCursor();
    addAll({});
  }
  // The preview and the layout are brought up to date once, after the last file, not once for
  // each.
  PatternView().UpdatePreview();
  PatternPageResize();
}

}  // namespace zenk
