#include "ui/app/main_form.h"
#include "ui/app/save_failure.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>

#include <algorithm>
#include <new>

#include "core/base/clock.h"
#include "core/base/file_replace.h"
#include "core/base/file_system.h"
#include "core/base/number_text.h"
#include "core/engine/manga_engine.h"
#include "core/engine/refresh_mask.h"
#include "core/fileio/native/manga_auto_save.h"
#include "core/lang/message_text.h"
#include "core/lang/text_catalogue.h"
#include "core/lang/ui_language.h"
#include "core/project/project_output.h"
#include "core/vector/manga_vector.h"
#include "platform/caption_applier.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"
#include "platform/shortcut_actions.h"
#include "platform/single_instance.h"
#include "platform/tablet.h"
#include "platform/tool_window.h"
#include "platform/toolkit_texts.h"
#include "ui/app/auto_save_clock.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/commands/document_edit.h"
#include "ui/app/dialogs/debug_log_win.h"
#include "ui/app/dialogs/progress_win.h"
#include "ui/app/dialogs/psd_option_win.h"
#include "ui/app/dialogs/rasterize_option_win.h"
#include "ui/app/main_menu.h"
#include "ui/app/mdi_child.h"
#include "ui/app/new_canvas_win.h"
#include "ui/app/tool_window_table.h"
#include "ui/app/transform_panels.h"
#include "ui/app/view_bars.h"
#include "ui/brushui/brush_win.h"
#include "ui/lang/shortcut_win.h"
#include "ui/panels/layer/layer_win.h"
#include "ui/panels/tool_options/control_win.h"
#include "ui/panels/toolbar/toolbar_win.h"
#include "ui/project/project_win.h"
#include "ui/vector/object_win.h"
#include "ui/vector/text_win.h"

// The icons and cursors are compiled into this library; a static library must register them itself.
static void InitResources() {
  Q_INIT_RESOURCE(resources);
}

namespace zenk {
namespace {

// Paper kinds 0 to 3 are the manga manuscripts: a vector layer above the first one carries their
// comic guide, kinds 2 and 3 as two-page spreads.
void AddComicGuide(CMangaEngine& engine, std::int32_t paper) {
  if (paper < 0 || paper > 3) return;
  const std::int32_t first = engine.GetActiveIndex();
  std::int32_t index = 0;
  CMangaLayer* layer = engine.AddVectorLayer(&index, false);
  if (!layer) return;
  CMangaVector* guide = layer->GetVectors().Insert(layer->GetVectors().GetCount());
  if (!guide) return;
  guide->SetEngine(&engine);
  TMangaVectorProp prop = guide->GetProp();
  if (paper == 1 || paper == 3) {
    prop.comic.SetComicGuidePresetB();
  } else {
    prop.comic.SetComicGuidePresetA();
  }
  prop.comic.spread = paper >= 2;
  guide->SetProp(prop);
  guide->SetComicGuide(UiTextMain(14 + paper));
  engine.SetActiveLayer(first);
}

constexpr int kWatchMs = 50;
constexpr std::int32_t kEraserPaint = 3;
constexpr int kTabletMs = 100;
constexpr int kAntStartMs = 200;

}  // namespace

TMainForm::TMainForm(TStartup startup) : startup_(std::move(startup)) {
  if (!startup_.autoSaveClock) startup_.autoSaveClock = &AutoSaveClock;
  InitResources();
  KeepCaptionIcons();
  setObjectName(QStringLiteral("TMainForm"));
  setWindowTitle(QStringLiteral("frelin+"));
  setWindowIcon(QIcon(QStringLiteral(":/icons/frelin.svg")));
  setAcceptDrops(true);
  const std::u16string folder =
      startup_.settingsFolder.empty() ? CMainConfig::DefaultFolder() : startup_.settingsFolder;
  if (!config_.Open(folder)) {
    MsgBox(nullptr, ToQString(UiTextCanvas(4)) + QStringLiteral("\n\n") + ToQString(folder), MsgIcon::Warning,
           MsgButtons::Ok);
  }
  locks_ = CLockInfo(config_.PathOf(u"lock.xml"));
  tablet_ = std::make_unique<CTablet>();
  LoadSettings();
  ChooseUiLanguage();

  mdi_ = new QMdiArea(this);
  mdi_->setObjectName(QStringLiteral("MdiArea"));
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  connect(mdi_, &QMdiArea::subWindowActivated, this, &TMainForm::ActiveChildChanged);

  auto* bar = new QMenuBar(this);
  bar->setObjectName(QStringLiteral("MainMenu"));
  setMenuBar(bar);
  BuildMenus();

  auto* status = new QStatusBar(this);
  status->setObjectName(QStringLiteral("StatusBar"));
  noticePanel_ = new QLabel(status);
  noticePanel_->setObjectName(QStringLiteral("StatusNotice"));
  hintPanel_ = new QLabel(status);
  hintPanel_->setObjectName(QStringLiteral("StatusHint"));
  status->addWidget(noticePanel_, 1);
  status->addWidget(hintPanel_, 2);
  setStatusBar(status);

  dispatcher_ = new CShortcutDispatcher(this);
  ApplyShortcutsToActions(shortcuts_, *this, *dispatcher_);
  if (QAction* tab = FindMenuAction(*this, "WindowTabItem")) dispatcher_->BindFixed(tab, {VirtualKey::Tab});
  TranslateMainForm();
  // The pen is read with the settings, and again whenever the program comes back to the front.
  tablet_->Reopen(config_.tabletMode, config_.tabletHQ);
  // Without a pen the status bar says so; a pen that was plugged in after the start makes the pressure
  // options usable with its first sample.
  if (!CTablet::IsPressurePenPresent()) noticePanel_->setText(ToQString(UiTextMain(23)));
  tablet_->SetOnFirstStylus([this] {
    control_.tabletInput = true;
    if (TFormControl* options = toolWindows_.Find<TFormControl>()) options->SetPressureAvailable(true);
    if (noticePanel_->text() == ToQString(UiTextMain(23))) noticePanel_->clear();
  });
  tablet_->SetOnPenLost([this] {
    if (TMDIChild* child = GetActiveChild()) child->EndPenStroke();
  });
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    const TMDIChild* child = GetActiveChild();
    if (state == Qt::ApplicationActive && !(child && child->IsPointerDown())) {
      tablet_->Reopen(config_.tabletMode, config_.tabletHQ);
    }
  });

  timerWatch_.setInterval(kWatchMs);
  connect(&timerWatch_, &QTimer::timeout, this, &TMainForm::TimerWatch);
  timerTablet_.setInterval(kTabletMs);
  connect(&timerTablet_, &QTimer::timeout, this, &TMainForm::TimerTablet);
  timerAnt_.setInterval(kAntStartMs);
  connect(&timerAnt_, &QTimer::timeout, this, &TMainForm::TimerAnt);

  if (!config_.windowGeometry.empty()) {
    restoreGeometry(QByteArray::fromBase64(ToQString(config_.windowGeometry).toLatin1()));
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The first start fits the screen, whatever its size.
    const QRect free = screen->availableGeometry();
    resize(QSize(1200, 860).boundedTo(free.size() - QSize(40, 60)));
    move(free.center() - rect().center());
  }
  CreateToolWindows(*this);
  // The text dialog is made at start-up: its settings and the recent fonts are read now.
  forms_.Get<TFormObjectText>(static_cast<IPanelHost&>(*this)).LoadSettings(config_.Config());
  // So is the shortcut editor: it names the commands once for the run, before any backup is taken.
  forms_.Get<TFormShortcut>(shortcuts_);
  RefreshDynamicMenus();
}

TMainForm::~TMainForm() {
  timerWatch_.stop();
  timerTablet_.stop();
  timerAnt_.stop();
  // The toolkit closes the document windows after this object's own parts are gone; what they
  // signal on the way out must not reach it.
  for (TMDIChild* child : Children()) disconnect(child, nullptr, this, nullptr);
  disconnect(mdi_, nullptr, this, nullptr);
}

void TMainForm::LoadSettings() {
  config_.ReadKeys();
  // The program's defaults where "config.xml" has no key, then the file.
  system_.SetMultiThread(true);
  system_.SetFitZoom(true);
  system_.SetSelectDisplay(3);
  system_.SetRulerShow(true);
  system_.GetGrid().SetVisible(false);
  system_.GetGrid().SetGridZoomEnabled(true);
  system_.LoadSettings(config_.Config());
  system_.SetScrollCache(true);
  system_.SetFastScroll(true);
  control_.mouseCoordinates = config_.mouseCoordinates;
  recentFiles_.Read(config_.Config());
  recentFolders_.Read(config_.Config());
  // Locks of a run that did not end are ours to remove.
  locks_.RemoveListed();
  const std::u16string shortcutPath = config_.PathOf(u"shortcut.xml");
  if (FileExists(shortcutPath)) shortcuts_.ReadXml(shortcutPath);
}

void TMainForm::SaveSettings() {
  // What could not be written is said before the program closes, so that nothing is lost unseen.
  const std::u16string failed = WriteSettings();
  if (!failed.empty()) {
    std::u16string text = UiTextMain(61) + u"\n" + failed;
    const std::u16string cause = SaveFailureCause(CFileReplace::LastError());
    if (!cause.empty()) text += u"\n\n" + cause;
    MsgBox(this, text, MsgIcon::Warning, MsgButtons::Ok);
  }
}

std::u16string TMainForm::WriteSettings() {
  config_.windowGeometry = ToU16(QString::fromLatin1(saveGeometry().toBase64()));
  system_.SaveSettings(config_.Config());
  toolWindows_.SaveSettings(config_.Config());
  if (const TFormObjectText* text = forms_.Find<TFormObjectText>()) text->SaveSettings(config_.Config());
  if (TFormNew* canvas = forms_.Find<TFormNew>()) canvas->SaveSettings();
  std::u16string failed;
  const auto note = [&failed](bool written, const std::u16string& path) {
    if (!written) failed += u"\n" + path;
  };
  if (TFormBrush* brushes = toolWindows_.Find<TFormBrush>()) {
    note(brushes->SaveBrushList(), brushes->GetBrushXmlPath());
    note(brushes->SaveSizeList(), brushes->GetSizeListPath());
  }
  recentFiles_.Write(config_.Config());
  recentFolders_.Write(config_.Config());
  note(config_.Save(), config_.PathOf(u"config.xml"));
  note(shortcuts_.WriteXml(config_.PathOf(u"shortcut.xml")), config_.PathOf(u"shortcut.xml"));
  return failed;
}

void TMainForm::KeepSettings() {
  // A crash costs no brush, palette or setting: what changed is written once the artist pauses, and
  // only what changed, so an idle program writes nothing.
  constexpr qint64 kPauseMilliseconds = 2000;
  if (closing_ || IsBusy() || QApplication::activeModalWidget() != nullptr ||
      QApplication::activePopupWidget() != nullptr) {
    return;
  }
  for (TMDIChild* child : Children()) {
    if (child->IsPointerDown()) return;
  }
  if (settingsClock_.isValid() && settingsClock_.elapsed() < kPauseMilliseconds) return;
  settingsClock_.start();
  std::u16string failed;
  {
    const CXmlWriteMemo::Scope scope(settingsMemo_);
    failed = WriteSettings();
  }
  // Said in the developer's log when it changes; the close says it to the artist.
  if (!failed.empty() && failed != settingsFailed_) AddDebugLine(u"[Settings] Failed to write:" + failed);
  settingsFailed_ = std::move(failed);
}

void TMainForm::ChooseUiLanguage() {
  const auto system = static_cast<UiLanguage>(SystemUiLanguage());
  SetUiLanguage(static_cast<std::int32_t>(UiLanguageForSetting(config_.langIndex, system)));
  InstallToolkitTranslations(GetUiLanguage());
}

void TMainForm::BuildMenus() {
  BuildMainMenu(*this, *menuBar());
}

void TMainForm::TranslateMainForm() {
  ApplyFormCaptions(*this, "TMainForm");
  // Texts that the catalogue gives the menu while the program runs.
  if (QAction* item = FindMenuAction(*this, "WindowTabItem")) item->setText(ToQString(UiTextMain(4)));
  RefreshTransformCaptions(*this);
}

TMDIChild* TMainForm::GetActiveChild() const {
  QMdiSubWindow* window = mdi_->activeSubWindow();
  if (!window) window = mdi_->currentSubWindow();
  return window ? dynamic_cast<TMDIChild*>(window->widget()) : nullptr;
}

std::vector<TMDIChild*> TMainForm::Children() const {
  std::vector<TMDIChild*> children;
  for (QMdiSubWindow* window : mdi_->subWindowList()) {
    if (auto* child = dynamic_cast<TMDIChild*>(window->widget())) children.push_back(child);
  }
  return children;
}

TMDIChild* TMainForm::AddDocument(std::unique_ptr<CMangaEngine> engine) {
  auto* child = new TMDIChild(*this, std::move(engine));
  QMdiSubWindow* window = mdi_->addSubWindow(child);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowIcon(windowIcon());
  child->setWindowIcon(windowIcon());
  if (config_.canvasFix && config_.canvasWidth > 0 && config_.canvasHeight > 0) {
    window->setGeometry(config_.canvasX, config_.canvasY, config_.canvasWidth, config_.canvasHeight);
  } else {
    // Three quarters of the area, in the part that no floating tool window covers.
    const QRect area(mdi_->viewport()->mapToGlobal(QPoint()), mdi_->viewport()->size());
    const QRect free = toolWindows_.UncoveredPart(area, 320);
    window->move(mdi_->viewport()->mapFromGlobal(free.topLeft()));
    window->resize(std::max(320, std::min(free.width(), area.width() * 3 / 4)),
                   std::max(240, std::min(free.height(), area.height() * 3 / 4)));
  }
  connect(child, &QObject::destroyed, this,
          [this] { QTimer::singleShot(0, this, [this] { RefreshDynamicMenus(); }); });
  // The Window menu lists the documents by their captions, which change with the zoom and the
  // modified mark.
  connect(child, &QWidget::windowTitleChanged, this, [this] { RefreshDynamicMenus(); });
  window->show();
  child->GetCanvas().setFocus();
  // The canvas has its size once the window is laid out; fitting comes after that.
  window->layout()->activate();
  child->LayoutView();
  if (system_.GetFitZoom()) child->ZoomToFit(true);
  RefreshDynamicMenus();
  return child;
}

TMDIChild* TMainForm::NewDocument(std::int32_t width, std::int32_t height, std::int32_t dpi, LayerKind kind,
                                  bool background, std::uint32_t color, std::int32_t paper) {
  auto engine = std::make_unique<CMangaEngine>(&align_, &system_);
  width = std::clamp(width, 1, CMangaCore::kMaxCanvasSide);
  height = std::clamp(height, 1, CMangaCore::kMaxCanvasSide);
  if (!engine->NewCanvas(width, height, kind) || engine->GetWidth() != width) {
    MsgBox(this, UiTextCanvas(0), MsgIcon::Warning, MsgButtons::Ok);
    return nullptr;
  }
  engine->SetDpi(dpi);
  if (background) {
    auto& bytes = engine->GetBackgroundColor();
    bytes = {static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 8),
             static_cast<std::uint8_t>(color >> 16), 255};
    engine->SetCheckerBG(false);
  }
  AddComicGuide(*engine, paper);
  engine->SetName(u"Untitled");
  TMDIChild* child = AddDocument(std::move(engine));
  child->GetEngine().ClearModified();
  child->UpdateCaption();
  return child;
}

bool TMainForm::IsDocumentOpen(const std::u16string& path) const {
  std::u16string wanted = path;
  if (wanted.size() > 3 &&
      QString(ToQString(wanted)).endsWith(QStringLiteral(".frlbin"), Qt::CaseInsensitive)) {
    wanted.resize(wanted.size() - 3);
  }
  for (TMDIChild* child : Children()) {
    if (!child->GetPath().empty() && child->GetPath() == wanted) return true;
  }
  return false;
}

void TMainForm::RememberPath(const std::u16string& path) {
  // A saved page shows its new thumbnail in the project window.
  if (auto* project = toolWindows_.Find<TFormProject>()) project->RefreshSavedPage(path);
  recentFiles_.Add(path);
  recentFolders_.Add(ToU16(QFileInfo(ToQString(path)).absolutePath()));
  if (config_.lockFiles) locks_.Lock(path, config_.lockUser);
  RefreshDynamicMenus();
}

void TMainForm::RunCommand(std::string_view action) {
  if (IsBusy()) return;
  const TCommand* command = FindCommand(action);
  if (!command || !command->run || (command->enabled && !command->enabled(*this))) return;
  try {
    command->run(*this);
  } catch (const std::bad_alloc&) {
    // The document stays as the command found it or as its undo step left it, and can be saved.
    MsgBox(this, QStringLiteral("Not enough memory"), MsgIcon::Warning, MsgButtons::Ok);
  }
  // Keys held while a menu or dialog had them would otherwise stay down in the dispatcher.
  if (TMDIChild* child = GetActiveChild()) child->ResetKeys();
  UpdateCommandStates();
}

void TMainForm::AddDebugLine(std::u16string_view line) {
  if (TFormDebugLog* log = forms_.Find<TFormDebugLog>()) log->AddLine(line);
}

std::u16string TMainForm::PresetLayerName(int number) {
  std::u16string name = IPanelHost::PresetLayerName(number);
  config_.Config().GetString(kMainSection, "LayerName" + IntToText(number), name);
  return name;
}

void TMainForm::UpdateCommandStates() {
  for (const TMenuRow& row : MainMenuRows()) {
    if (row.kind == MenuRowKind::Menu) {
      // A submenu with a row of its own (the Language menu) is enabled by it as a whole.
      const TCommand* command = FindCommand(row.item);
      QAction* menu = command && command->enabled ? FindMenuAction(*this, row.item) : nullptr;
      if (menu) menu->setEnabled(command->enabled(*this));
      continue;
    }
    if (row.kind == MenuRowKind::Separator) continue;
    const TCommand* command = FindCommand(CommandKeyOf(row));
    const bool enabled = command && (!command->enabled || command->enabled(*this));
    const bool checked = command && command->checked && command->checked(*this);
    QAction* target = FindMenuAction(*this, CommandKeyOf(row));
    if (!target) continue;
    target->setEnabled(enabled);
    if (target->isCheckable()) target->setChecked(checked);
    // Items of their own command are their own target; items of an action follow it by the link.
    if (!row.action.empty()) {
      if (QAction* item = FindMenuAction(*this, row.item)) {
        item->setEnabled(enabled && (!command->inMenu || command->inMenu(*this)));
        if (item->isCheckable()) item->setChecked(checked);
      }
    }
  }
  for (const TShortcutCommand& shortcut : ShortcutCommands()) {
    QAction* action = FindMenuAction(*this, shortcut.action);
    if (!action) continue;
    const TCommand* command = FindCommand(shortcut.action);
    action->setEnabled(command && (!command->enabled || command->enabled(*this)));
  }
  RefreshTransformCaptions(*this);
  RefreshSnapItems(*this);
}

bool TMainForm::ConfirmEndTransform() {
  TMDIChild* child = GetActiveChild();
  return !child || child->ConfirmEndTransform();
}

void TMainForm::UpdateWindows(std::uint32_t mask) {
  toolWindows_.UpdateFromMask(mask);
  TMDIChild* child = GetActiveChild();
  if (!child) return;
  if (mask & Refresh::DocumentLayout) {
    child->LayoutView();
  } else if (mask & Refresh::DocumentRepaint) {
    child->RepaintView();
  }
  if (mask & Refresh::ScrollBars) child->GetView().UpdateScrollRanges();
  child->TransformPanels().UpdateState();
  child->UpdateCaption();
}

void TMainForm::SetStatusTexts(const QString& notice, const QString& hint) {
  noticePanel_->setText(notice);
  hintPanel_->setText(hint);
}

void TMainForm::ShowStatusNotice(std::u16string_view text) {
  ShowNotice(ToQString(text));
}

void TMainForm::ShowNotice(const QString& text) {
  noticePanel_->setText(text);
}

void TMainForm::WarnUnguarded() {
  MsgBox(this, UiTextMain(62), MsgIcon::Warning, MsgButtons::Ok);
}

void TMainForm::HandOver(const QString& path) {
  pendingHandOvers_.push_back(path);
  if (!IsBusy()) RunPendingHandOvers();
}

void TMainForm::RunPendingHandOvers() {
  if (IsBusy() || QApplication::activeModalWidget()) {
    if (!pendingHandOvers_.isEmpty()) QTimer::singleShot(200, this, [this] { RunPendingHandOvers(); });
    return;
  }
  const QStringList paths = std::exchange(pendingHandOvers_, {});
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  for (const QString& path : paths) {
    if (!path.isEmpty()) OpenFile(ToU16(path), true);
  }
}

bool TMainForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && firstActivation_) {
    firstActivation_ = false;
    QTimer::singleShot(0, this, [this] { FirstActivation(); });
  }
  return QMainWindow::event(event);
}

void TMainForm::FirstActivation() {
  // The windows are placed against the main window, whose frame is known once it is on the screen.
  toolWindows_.LoadSettings(config_.Config());
  OfferPlacementReset();
  timerWatch_.start();
  timerTablet_.start();
  timerAnt_.start();
  if (!startup_.path.empty() && FileExists(startup_.path)) OpenFile(startup_.path, true);
  OfferRecovery();
}

void TMainForm::OfferPlacementReset() {
  // A stored place on a display that is gone: the main window and its tool windows can come back.
  if (QGuiApplication::screenAt(frameGeometry().center()) != nullptr) return;
  if (MsgBox(this, ToQString(GetMessageText(1)), MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
    return;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  setGeometry(QRect(screen.topLeft() + QPoint(20, 40), size().boundedTo(screen.size() - QSize(40, 80))));
  toolWindows_.ResetPlacement();
}

bool TMainForm::CloseAllDocuments() {
  // Every question first: a Cancel anywhere keeps all documents open.
  for (TMDIChild* child : Children()) {
    if (!child->ConfirmClose()) return false;
  }
  for (TMDIChild* child : Children()) {
    child->MarkCloseConfirmed();
    if (QMdiSubWindow* window = child->SubWindow()) window->close();
  }
  return true;
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (IsBusy() || !CloseAllDocuments()) {
    event->ignore();
    return;
  }
  closing_ = true;
  timerWatch_.stop();
  timerTablet_.stop();
  timerAnt_.stop();
  SaveSettings();
  for (CToolWindow* window : toolWindows_.All()) window->ShowFrame(false);
  locks_.RemoveListed();
  event->accept();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  event->acceptProposedAction();
  for (const QUrl& url : urls) {
    if (url.isLocalFile()) OpenFile(ToU16(QDir::cleanPath(url.toLocalFile())), true);
  }
}

void TMainForm::PenEndChanged() {
  if (config_.tailMode != 1 || !tablet_) return;
  TMDIChild* child = GetActiveChild();
  if (child && child->IsPointerDown()) return;
  const bool eraser = tablet_->GetAltitude() < 0;
  if (eraser == penWasEraser_) return;
  penWasEraser_ = eraser;
  if (eraser) {
    if (toolState_.IsSelectPen() || hasSavedTool_) return;
    savedTool_.CopyFrom(toolState_);
    hasSavedTool_ = true;
    toolState_.kind = static_cast<std::int32_t>(ToolKind::Paint);
    toolState_.paint = kEraserPaint;
  } else if (hasSavedTool_) {
    toolState_.CopyFrom(savedTool_);
    hasSavedTool_ = false;
  }
  // The windows that follow the tool follow it here too; the eraser end keeps the tip's tool saved.
  if (TFormToolbar* toolbar = toolWindows_.Find<TFormToolbar>()) {
    eraser ? toolbar->ReselectToolKeepSaved() : toolbar->ReselectTool();
  }
  UpdateCommandStates();
}

void TMainForm::ActiveChildChanged(QMdiSubWindow*) {
  UpdateCommandStates();
}

void TMainForm::TimerWatch() {
  TMDIChild* child = GetActiveChild();
  // The active layer's histograms follow its pixels once a change has settled.
  if (child != nullptr && !IsBusy()) {
    if (TFormObject* objects = toolWindows_.Find<TFormObject>();
        objects != nullptr && objects->RefreshSettledHistogram(GetTimeMs())) {
      toolWindows_.UpdateFromMask(Refresh::LayerList);
    }
  }
  // The last document closed counts as a change too, so that the windows let go of it.
  if (child == lastActive_ && (child != nullptr || !watchedDocument_)) return;
  // Another document became active: whatever the last one was doing with keys ends here.
  if (lastActive_) lastActive_->ResetInput();
  lastActive_ = child;
  watchedDocument_ = child != nullptr;
  toolWindows_.ActiveDocumentChanged();
  UpdateCommandStates();
}

void TMainForm::TimerTablet() {
  if (IsBusy()) return;
  if (TMDIChild* child = GetActiveChild()) child->AutoScrollDrag();
}

void TMainForm::TimerAnt() {
  if (IsBusy()) return;
  QElapsedTimer clock;
  clock.start();
  // The layer panel's preview stands on the canvas until the pointer leaves the name; the ants go on
  // crawling over it.
  const TFormLayer* layers = toolWindows_.Find<TFormLayer>();
  if (TMDIChild* child = GetActiveChild()) child->DrawAnts(layers != nullptr && layers->IsPreviewing());
  const qint64 spent = clock.elapsed();
  timerAnt_.setInterval(spent <= 100 ? 200 : spent <= 200 ? 500 : spent <= 300 ? 1000 : 1500);
  RunAutoSave();
  KeepSettings();
}

}  // namespace zenk

namespace zenk {

int TMainForm::MinToolWindowTop(int y) const {
  // Below the caption, the menu bar and the border, with a little room.
  return std::max(y, geometry().top() + menuBar()->height() + 8);
}

int TMainForm::MainStatusBarHeight() const {
  return statusBar()->height();
}

void TMainForm::KeyDownToChild(VirtualKey key, ShiftState /*shift*/) {
  if (TMDIChild* child = GetActiveChild(); child && !IsBusy()) child->ForwardKey(key, true);
}

void TMainForm::KeyUpToChild(VirtualKey key, ShiftState /*shift*/) {
  if (TMDIChild* child = GetActiveChild(); child && !IsBusy()) child->ForwardKey(key, false);
}

void TMainForm::WheelToChild(int delta, ShiftState /*shift*/) {
  TMDIChild* child = GetActiveChild();
  if (!child || IsBusy() || delta == 0) return;
  // As over the canvas: towards the user zooms in.
  delta < 0 ? child->ZoomInStep() : child->ZoomOutStep();
}

std::u16string TMainForm::SettingsPath(std::u16string_view name) const {
  return config_.PathOf(name);
}

CMangaEngine* TMainForm::ActiveEngine() {
  TMDIChild* child = GetActiveChild();
  return child ? &child->GetEngine() : nullptr;
}

CMangaUndo* TMainForm::ActiveUndo() {
  TMDIChild* child = GetActiveChild();
  return child ? &child->GetUndo() : nullptr;
}

CMangaView* TMainForm::ActiveView() {
  TMDIChild* child = GetActiveChild();
  return child ? &child->GetView() : nullptr;
}

CMangaEvent* TMainForm::ActiveInput() {
  TMDIChild* child = GetActiveChild();
  return child ? &child->GetEvent() : nullptr;
}

IViewWindow* TMainForm::ActiveViewWindow() {
  TMDIChild* child = GetActiveChild();
  return child ? &child->GetCanvas() : nullptr;
}

void TMainForm::RunEdit(const std::function<std::uint32_t(CEditContext&)>& edit) {
  if (!GetActiveChild() || IsBusy()) return;
  const std::uint64_t before = ActiveEditSerial(*this);
  std::uint32_t mask = 0;
  {
    CBusyScope busy(*this);
    CDocumentEdit context(*this);
    mask = edit(context);
  }
  FinishDocumentEdit(*this, before, mask);
}

void TMainForm::MarkActiveModified() {
  if (TMDIChild* child = GetActiveChild()) child->SetModified();
}

}  // namespace zenk

namespace zenk {

CMangaEngine* TMainForm::OpenPageDocument(const std::u16string& path) {
  if (!OpenFile(path, false)) return nullptr;
  TMDIChild* child = GetActiveChild();
  return child != nullptr && child->GetPath() == path ? &child->GetEngine() : nullptr;
}

bool TMainForm::FocusDocument(const std::u16string& path) {
  for (TMDIChild* child : Children()) {
    if (child->GetPath() != path) continue;
    mdi_->setActiveSubWindow(child->SubWindow());
    return true;
  }
  return false;
}

std::vector<IProjectHost::TOpenDocument> TMainForm::OpenDocuments() {
  std::vector<TOpenDocument> documents;
  for (TMDIChild* child : Children()) documents.push_back({child->GetPath(), &child->GetEngine()});
  return documents;
}

void TMainForm::RepaintDocument(const CMangaEngine& engine) {
  for (TMDIChild* child : Children()) {
    if (&child->GetEngine() != &engine) continue;
    child->LayoutView();
    child->RepaintView();
  }
}

bool TMainForm::AskPsdExportOptions(TPsdExportOption& option, std::int32_t first, std::int32_t last) {
  TFormPSDOption& form = forms_.Get<TFormPSDOption>();
  // A document's own save offers the merge again, as it was.
  const bool merged = form.CheckBoxCombine->isChecked();
  form.SetupProjectRun(first, last);
  const bool ok = form.ShowModal() == ModalResult::Ok;
  const TPsdOptions chosen = form.Options();
  form.CheckBoxCombine->setChecked(merged);
  form.CheckBoxCombine->setEnabled(true);
  if (!ok) return false;
  option.gray = chosen.bpp == 8;
  option.compress = chosen.packBits;
  option.monoColors = chosen.forceBlackWhite;
  option.halftoneAsGray = chosen.ignoreHalftone;
  option.skipText = chosen.ignoreText;
  option.from = chosen.firstPage;
  option.to = chosen.lastPage;
  return true;
}

void TMainForm::RunWithProgress(const std::function<void(const TProgressCallback&)>& work) {
  const CBusyScope busy(*this);
  CProgressRun run(forms_.Get<TFormProgress>(), false);
  work(run.Callback());
}

bool TMainForm::IsProgressShown() const {
  const TFormProgress* progress = forms_.Find<TFormProgress>();
  return progress != nullptr && progress->isVisible();
}

bool TMainForm::AskPrintOptions(TPrintRunOption& option) {
  TFormRasterizeOption& form = forms_.Get<TFormRasterizeOption>();
  TRasterizeOptions shown = form.Options();
  shown.bpp = 8;
  form.Setup(shown);
  form.ComboBoxBpp->setEnabled(false);
  form.CheckBoxHalftone->setEnabled(true);
  const bool ok = form.ShowModal() == ModalResult::Ok;
  form.ComboBoxBpp->setEnabled(true);
  if (!ok) return false;
  const TRasterizeOptions chosen = form.Options();
  option.monoColors = chosen.forceBlackWhite;
  option.halftoneAsGray = chosen.ignoreHalftone;
  return true;
}

std::u16string TMainForm::TemplateFolder() const {
  return config_.PathOf(u"template/");
}

CMangaEngine* TMainForm::CreatePageDocument(const TNewPage& page, const std::u16string& path) {
  const LayerKind kind =
      page.layerKind >= 0 && page.layerKind <= 3 ? static_cast<LayerKind>(page.layerKind) : LayerKind::Bit1;
  // The page keeps the engine's own background: the colour is not applied.
  TMDIChild* child = NewDocument(page.width, page.height, page.dpi > 0 ? page.dpi : 600, kind, false,
                                 0xFFFFFFFFu, page.paperType);
  if (child == nullptr) return nullptr;
  mdi_->setActiveSubWindow(child->SubWindow());
  if (!child->SaveToFile(path)) return nullptr;
  child->UpdateCaption();
  return &child->GetEngine();
}

CMangaEngine* TMainForm::CreatePageFromTemplate(const std::u16string& templatePath,
                                                const std::u16string& path) {
  if (!OpenFile(templatePath, false)) return nullptr;
  TMDIChild* child = GetActiveChild();
  if (child == nullptr || !child->SaveToFile(path)) return nullptr;
  child->UpdateCaption();
  return &child->GetEngine();
}

}  // namespace zenk
