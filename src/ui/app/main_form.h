#pragma once
// The main window: the menu bar with every command, the area of document windows, the status bar and
// the three timers. It owns what all documents share (engine settings, tool state, snap guide, key
// bindings, settings stores, recent lists, locks) and routes every command to the active document
// window. Handlers live by menu in commands/; opening is document_open.cpp.
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/xml_helpers.h"
#include "core/engine/layer_kind.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_system.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/tool/tool_state.h"
#include "core/lang/shortcut_table.h"
#include "platform/form_registry.h"
#include "platform/shortcut_dispatcher.h"
#include "ui/app/layer_area_dialogs.h"
#include "ui/app/lock_info.h"
#include "ui/app/main_config.h"
#include "ui/app/mru.h"
#include "ui/panels/panel_host.h"
#include "ui/panels/tool_windows.h"
#include "ui/project/project_host.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace zenk {

class CMangaEngine;
class CTablet;
class CSingleInstanceServer;
class TMDIChild;
struct TCommand;

/// How the program was started.
struct TStartup {
  /// The file named on the command line, made absolute before anything changes the current folder.
  std::u16string path;
  /// The settings folder; empty for the user's own.
  std::u16string settingsFolder;
  /// The millisecond clock of autosave and the pointer times it compares (never 0); the program's
  /// steady clock when empty. Tests hand in their own so that they need not wait.
  std::function<std::uint32_t()> autoSaveClock;
};

class TMainForm final : public QMainWindow, public IPanelHost, public IProjectHost {
 public:
  explicit TMainForm(TStartup startup);
  ~TMainForm() override;

  CMainConfig& Config() { return config_; }
  /// Now, on the autosave clock.
  std::uint32_t AutoSaveTime() const { return startup_.autoSaveClock(); }
  CMangaSystem& System() override { return system_; }
  CMangaControl& GetControl() override { return control_; }
  TMangaToolState& ToolState() override { return toolState_; }
  CMangaAlign& Align() override { return align_; }
  CFrelinShortcut& Shortcuts() { return shortcuts_; }
  CShortcutDispatcher& Dispatcher() { return *dispatcher_; }
  CFormRegistry& Forms() override { return forms_; }
  CToolWindows& ToolWindows() override { return toolWindows_; }
  CLockInfo& Locks() { return locks_; }
  CMRU& RecentFiles() { return recentFiles_; }
  CMRU& RecentFolders() { return recentFolders_; }
  QMdiArea& MdiArea() { return *mdi_; }
  CTablet& Tablet() { return *tablet_; }
  /// The pen was turned over: with "TailMode" 1 the eraser end takes the eraser, the tip gives the
  /// tool back.
  void PenEndChanged();

  // Documents.
  TMDIChild* GetActiveChild() const;
  std::vector<TMDIChild*> Children() const;
  /// A document window with a new canvas; paper kinds 0..3 add that comic guide. Null when the memory
  /// for the canvas cannot be had (the user has been told).
  TMDIChild* NewDocument(std::int32_t width, std::int32_t height, std::int32_t dpi, LayerKind kind,
                         bool background, std::uint32_t color, std::int32_t paper);
  /// Shows `engine` in a new document window.
  TMDIChild* AddDocument(std::unique_ptr<CMangaEngine> engine);
  /// Opens a file by its extension (document_open.cpp). With `remember` it joins the recent lists.
  bool OpenFile(const std::u16string& path, bool remember = true);
  /// A document window shows `path` (a ".frlbin" path counts as its ".frl").
  bool IsDocumentOpen(const std::u16string& path) const;
  /// After a save or open: the recent lists, the lock file.
  void RememberPath(const std::u16string& path);
  /// The open dialog, in `folder` when given.
  void ShowOpenDialog(const std::u16string& folder = {});
  /// Offers the autosaved documents left by a run that did not end (at the first activation).
  void OfferRecovery();

  // Commands.
  /// Runs the command of `action` when it is enabled, then the refresh every command ends with.
  void RunCommand(std::string_view action) override;
  /// Settles a pending transform of the active document before a tool or panel changes what it
  /// works on (`TMDIChild::ConfirmEndTransform`); false when the user cancels.
  bool ConfirmEndTransform() override;
  /// Redraws the document and the tool windows the mask names.
  void UpdateWindows(std::uint32_t mask) override;
  /// Refreshes the enabled and checked states of every command (when a menu opens).
  void UpdateCommandStates() override;
  std::u16string PresetLayerName(int number) override;
  ILayerAreaDialogs* LayerAreaDialogs() override { return &areaDialogs_; }
  void AddDebugLine(std::u16string_view line) override;
  void ShowStatusNotice(std::u16string_view text) override;

  // What the tool windows ask of the main window.
  QMainWindow& MainWindow() override { return *this; }
  int MinToolWindowTop(int y) const override;
  int MainStatusBarHeight() const override;
  void KeyDownToChild(VirtualKey key, ShiftState shift) override;
  void KeyUpToChild(VirtualKey key, ShiftState shift) override;
  void WheelToChild(int delta, ShiftState shift) override;
  std::u16string SettingsPath(std::u16string_view name) const override;
  CMangaEngine* ActiveEngine() override;
  CMangaUndo* ActiveUndo() override;
  CMangaView* ActiveView() override;
  CMangaEvent* ActiveInput() override;
  IViewWindow* ActiveViewWindow() override;
  /// picture_layer.cpp.
  bool AddImageLayer(const std::u16string& path) override;
  void RunEdit(const std::function<std::uint32_t(CEditContext&)>& edit) override;
  void MarkActiveModified() override;

  // What the project window asks of the main window.
  bool AskPrintOptions(TPrintRunOption& option) override;
  std::u16string TemplateFolder() const override;
  CMangaEngine* CreatePageDocument(const TNewPage& page, const std::u16string& path) override;
  CMangaEngine* CreatePageFromTemplate(const std::u16string& templatePath,
                                       const std::u16string& path) override;
  CMangaEngine* OpenPageDocument(const std::u16string& path) override;
  bool FocusDocument(const std::u16string& path) override;
  std::vector<TOpenDocument> OpenDocuments() override;
  void RepaintDocument(const CMangaEngine& engine) override;
  bool AskPsdExportOptions(TPsdExportOption& option, std::int32_t first, std::int32_t last) override;
  void RunWithProgress(const std::function<void(const TProgressCallback&)>& work) override;
  bool IsProgressShown() const override;
  /// The filter the repeat entry runs again (a `FilterId`; 0 until a filter action ran).
  std::int32_t& LastFilter() { return lastFilter_; }
  /// True while a long operation runs: input, timers and hand-overs wait.
  bool IsBusy() const { return busyDepth_ > 0; }
  /// Scope of a long operation (progress shown, events pumped).
  class CBusyScope {
   public:
    explicit CBusyScope(TMainForm& main) : main_(main) { ++main_.busyDepth_; }
    ~CBusyScope() {
      --main_.busyDepth_;
      main_.RunPendingHandOvers();
    }
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

   private:
    TMainForm& main_;
  };

  /// A file handed over by a second start; opened once nothing long runs.
  void HandOver(const QString& path);
  /// Says that no single-instance socket could be made, so a second start would not find this one.
  void WarnUnguarded();
  /// Sets the first bar panel (notices) and the second (hints).
  void SetStatusTexts(const QString& notice, const QString& hint);

  /// Rebuilds the recent-file, recent-folder, save-folder and window-list items.
  void RefreshDynamicMenus();
  /// Shows `text` on the main status bar for a while.
  void ShowNotice(const QString& text);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenus();
  void TranslateMainForm();
  void ChooseUiLanguage();
  void LoadSettings();
  void SaveSettings();
  /// Gathers the windows' settings and writes every settings file; the paths not written, a line each.
  std::u16string WriteSettings();
  /// Writes the settings files that changed, once the artist pauses.
  void KeepSettings();
  void FirstActivation();
  void OfferPlacementReset();
  void RunPendingHandOvers();
  void TimerWatch();
  void TimerTablet();
  void TimerAnt();
  void RunAutoSave();
  bool OwnsAutoSaveFolder(const std::u16string& folder) const;
  // A vector file as a document of its own; null when the file does not read.
  std::unique_ptr<CMangaEngine> LoadVectorFileDocument(const std::u16string& path);
  bool CloseAllDocuments();
  void ActiveChildChanged(QMdiSubWindow* window);

  CMainConfig config_;
  CMangaSystem system_;
  CMangaControl control_;
  TMangaToolState toolState_;
  // The tool the pen's tip had while its eraser end is in use.
  TMangaToolState savedTool_;
  bool hasSavedTool_ = false;
  CMangaAlign align_;
  CFrelinShortcut shortcuts_;
  CMRU recentFiles_{"RecentFiles", 16};
  CMRU recentFolders_{"RecentFolders", 8};
  CLockInfo locks_{std::u16string()};
  CFormRegistry forms_{this};
  CShellAreaDialogs areaDialogs_{forms_};
  CToolWindows toolWindows_;
  QMdiArea* mdi_ = nullptr;
  CShortcutDispatcher* dispatcher_ = nullptr;
  std::unique_ptr<CTablet> tablet_;
  bool penWasEraser_ = false;
  QLabel* noticePanel_ = nullptr;
  QLabel* hintPanel_ = nullptr;
  QMenu* recentFileMenu_ = nullptr;
  QMenu* recentFolderMenu_ = nullptr;
  QMenu* saveFolderMenu_ = nullptr;
  QMenu* windowMenu_ = nullptr;
  QTimer timerWatch_;
  QTimer timerTablet_;
  QTimer timerAnt_;
  QElapsedTimer settingsClock_;
  CXmlWriteMemo settingsMemo_;
  std::u16string settingsFailed_;
  TStartup startup_;
  QPointer<TMDIChild> lastActive_;
  // Whether the watch last saw a document: a closed one leaves `lastActive_` null, as no document does.
  bool watchedDocument_ = false;
  QStringList pendingHandOvers_;
  int busyDepth_ = 0;
  std::int32_t lastFilter_ = 0;
  bool firstActivation_ = true;
  bool recoveryOffered_ = false;
  bool closing_ = false;
};

}  // namespace zenk
