// A seeded random run on the real main window: commands from every menu, tool drags on the canvas,
// dialogs accepted and cancelled, documents made, saved, reopened and closed. Nothing may crash or
// hang; what is saved opens equal, and undoing all that the history holds and redoing as many steps
// gives the same document back.
//
// Each run takes a fresh seed and prints it with the number of actions; FRELIN_RANDOM_SEED replays a
// seed, FRELIN_RANDOM_ACTIONS sets the length of the run (300 when unset). A run bounds its own time:
// an action that takes longer than FRELIN_RANDOM_ACTION_SECONDS (60) ends the test with its seed and
// place, and no new action starts once FRELIN_RANDOM_SECONDS (200) have passed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/base/file_replace.h"
#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/engine/undo/manga_undo.h"
#include "core/fileio/native/document_reader.h"
#include "support/page_fixture.h"
#include "support/temp_dir.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/panels/tool_windows.h"
#include "ui/panels/toolbar/toolbar_win.h"

namespace zenk {
namespace {

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoull(text, nullptr, 10);
}

std::uint32_t RunSeed() {
  return static_cast<std::uint32_t>(EnvNumber("FRELIN_RANDOM_SEED", std::random_device()()));
}

/// Ends the process, saying where, when one action of the run takes longer than its limit: a run that
/// hangs in a window nothing answers fails instead of waiting for the suite's timeout.
class CActionWatchdog {
 public:
  CActionWatchdog(std::uint32_t seed, std::chrono::seconds limit) : seed_(seed), limit_(limit) {
    thread_ = std::thread([this] { Watch(); });
  }
  ~CActionWatchdog() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  CActionWatchdog(const CActionWatchdog&) = delete;
  CActionWatchdog& operator=(const CActionWatchdog&) = delete;

  void Begin(std::uint64_t index, std::string what) {
    const std::lock_guard lock(mutex_);
    index_ = index;
    what_ = std::move(what);
    began_ = std::chrono::steady_clock::now();
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    while (!done_) {
      wake_.wait_for(lock, std::chrono::milliseconds(500));
      if (done_ || std::chrono::steady_clock::now() - began_ < limit_) continue;
      std::fprintf(stderr, "random run: seed %u, action %llu (%s) still runs after %lld s\n", seed_,
                   static_cast<unsigned long long>(index_), what_.c_str(),
                   static_cast<long long>(limit_.count()));
      std::fflush(stderr);
      std::_Exit(1);
    }
  }

  const std::uint32_t seed_;
  const std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::uint64_t index_ = 0;
  std::string what_ = "start";
  std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
  std::thread thread_;
};

// Commands that leave the run (quit, the desktop's file browser), measure for minutes, or talk to a
// printer; everything else is fair game.
const std::set<std::string_view> kSkipped = {
    "FileQuitItem",    "HelpFolderItem",   "HelpDevBenchItem", "HelpDevTestItem",
    "HelpDevViewItem", "FilePrintSetItem", "ActionFilePrint",  "HelpDevSCItem",
};

/// Answers every modal window at random: a message box with one of its buttons, any other dialog
/// with OK or Cancel. File and colour dialogs are cancelled: accepted, they would pick whatever the
/// desktop offers. A menu that pops up (the canvas menu of a right click) is closed.
class CRandomModals {
 public:
  explicit CRandomModals(std::mt19937& random) : random_(random) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }
  /// From now on every dialog is accepted and every message box answered yes.
  void SetAgreeable(bool agreeable) { agreeable_ = agreeable; }
  int Answered() const { return answered_; }
  int MenusClosed() const { return menusClosed_; }

 private:
  void Poll() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      ++menusClosed_;
      popup->close();
      return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    ++answered_;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      const QList<QAbstractButton*> buttons = box->buttons();
      if (buttons.isEmpty()) return box->reject();
      if (agreeable_) {
        for (QAbstractButton* button : buttons) {
          const QMessageBox::ButtonRole role = box->buttonRole(button);
          if (role == QMessageBox::YesRole || role == QMessageBox::AcceptRole) return button->click();
        }
      }
      return buttons[std::uniform_int_distribution<int>(0, buttons.size() - 1)(random_)]->click();
    }
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (dialog == nullptr) return;
    if (qobject_cast<QFileDialog*>(dialog) || qobject_cast<QColorDialog*>(dialog)) return dialog->reject();
    if (agreeable_ || random_() % 2 == 0) {
      dialog->accept();
    } else {
      dialog->reject();
    }
  }

  std::mt19937& random_;
  QTimer timer_;
  bool agreeable_ = false;
  int answered_ = 0;
  int menusClosed_ = 0;
};

class RandomRun : public ::testing::Test {
 protected:
  RandomRun() {
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
    main = std::make_unique<TMainForm>(startup);
    main->resize(780, 580);
    main->show();
    for (const std::span<const TCommand> table : AllCommandTables()) {
      for (const TCommand& command : table) {
        if (!kSkipped.contains(command.action)) commands.push_back(&command);
      }
    }
  }
  ~RandomRun() override {
    for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
  }

  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

  void NewDocument() {
    static constexpr LayerKind kKinds[] = {LayerKind::Bit1, LayerKind::Bit8, LayerKind::Bit32};
    static constexpr std::int32_t kDpis[] = {72, 150, 350, 600};
    main->NewDocument(40 + Pick(360), 40 + Pick(300), kDpis[Pick(4)], kKinds[Pick(3)], Pick(2) == 0,
                      0xFFFFFFFFu, -1);
  }

  void RunCommand() {
    const TCommand& command = *commands[Pick(static_cast<int>(commands.size()))];
    if (command.enabled != nullptr && !command.enabled(*main)) return;
    log.push_back(std::string(command.action));
    main->RunCommand(command.action);
  }

  // A press, a few moves and a release somewhere on the active canvas, with the current tool or a
  // new one, now and then with Shift or Ctrl held.
  void Drag() {
    TMDIChild* child = main->GetActiveChild();
    auto* toolbar = main->ToolWindows().Find<TFormToolbar>();
    if (child == nullptr || toolbar == nullptr) return;
    if (Pick(3) == 0) toolbar->SelectTool(Pick(26), true);
    log.push_back("drag with tool " + std::to_string(toolbar->GetCurrentToolIndex()));
    QWidget& canvas = child->GetCanvas();
    const int w = std::max(canvas.width(), 1);
    const int h = std::max(canvas.height(), 1);
    const Qt::MouseButton button = Pick(8) == 0 ? Qt::RightButton : Qt::LeftButton;
    static constexpr Qt::KeyboardModifiers kModifiers[] = {Qt::NoModifier, Qt::NoModifier, Qt::NoModifier,
                                                           Qt::ShiftModifier, Qt::ControlModifier};
    const Qt::KeyboardModifiers modifiers = kModifiers[Pick(5)];
    QPointF at(Pick(w), Pick(h));
    auto send = [&](QEvent::Type type, Qt::MouseButton changed, Qt::MouseButtons held) {
      QMouseEvent event(type, at, canvas.mapToGlobal(at), changed, held, modifiers);
      QApplication::sendEvent(&canvas, &event);
    };
    send(QEvent::MouseButtonPress, button, button);
    for (int i = Pick(6); i >= 0; --i) {
      at = QPointF(Pick(w), Pick(h));
      send(QEvent::MouseMove, Qt::NoButton, button);
    }
    send(QEvent::MouseButtonRelease, button, Qt::NoButton);
    // A shape entered point by point ends with a double click now and then.
    if (Pick(4) == 0) send(QEvent::MouseButtonDblClick, button, button);
  }

  // The active document saved as ".frp" and opened again gives the same document.
  void SaveAndReopen() {
    TMDIChild* child = main->GetActiveChild();
    if (child == nullptr || child->GetEngine().IsBusy()) return;
    const std::u16string path = Utf8ToWide(dir.File("run" + std::to_string(saves++) + ".frp"));
    log.push_back("save");
    ASSERT_TRUE(child->SaveToFile(path)) << "error " << CFileReplace::LastError() << "; " << Trail();
    TDocLoadResult result;
    auto reopened = LoadFrpDocument(path, nullptr, nullptr, result);
    ASSERT_NE(reopened, nullptr) << Trail();
    // The name is the file's path, which the window gives a document it opens; the file holds none.
    reopened->SetName(child->GetEngine().GetName());
    EXPECT_EQ(frelin_test::StoredDocumentDifference(*reopened, child->GetEngine()), "") << Trail();
  }

  // One step back and forward again gives the same document: every change was recorded in one step.
  void UndoRedoOnce() {
    TMDIChild* child = main->GetActiveChild();
    if (child == nullptr || !child->GetUndo().CanUndo() || child->GetEngine().IsBusy()) return;
    const frelin_test::TDocumentParts now = HistoryParts(child->GetEngine());
    main->RunCommand("ActionEditUndo");
    main->RunCommand("ActionEditRedo");
    EXPECT_EQ(frelin_test::FirstDifference(HistoryParts(child->GetEngine()), now), "") << Trail();
  }

  /// Everything of the active document that undo and redo keep.
  static frelin_test::TDocumentParts HistoryParts(const CMangaEngine& engine) {
    frelin_test::TDocumentParts parts = frelin_test::DocumentPartDigests(engine, false);
    std::erase_if(parts, [](const auto& part) { return part.first == frelin_test::kSelectionShapes; });
    return parts;
  }

  void CloseDocument() {
    TMDIChild* child = main->GetActiveChild();
    if (child == nullptr) return;
    log.push_back("close");
    child->MarkCloseConfirmed();
    main->MdiArea().activeSubWindow()->close();
  }

  // Runs `actions` random actions from `runSeed`; returns how many `modals` closed menus.
  int Run(std::uint32_t runSeed, std::uint64_t actions) {
    seed = runSeed;
    random.seed(seed);
    std::printf("random run: seed %u, %llu actions\n", seed, static_cast<unsigned long long>(actions));
    std::fflush(stdout);
    CRandomModals modals(random);
    CActionWatchdog watchdog(seed, std::chrono::seconds(EnvNumber("FRELIN_RANDOM_ACTION_SECONDS", 60)));
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(EnvNumber("FRELIN_RANDOM_SECONDS", 200));
    // FRELIN_RANDOM_CHECK_EACH=1 saves and compares, and undoes and redoes one step, after every action,
    // to find the one that breaks.
    const bool checkEach = EnvNumber("FRELIN_RANDOM_CHECK_EACH", 0) != 0;
    NewDocument();
    std::uint64_t done = 0;
    for (; done < actions && std::chrono::steady_clock::now() < deadline; ++done) {
      watchdog.Begin(done, log.empty() ? std::string() : log.back());
      const int roll = Pick(100);
      if (main->Children().empty() || (roll < 4 && main->Children().size() < 3)) {
        NewDocument();
      } else if (roll < 45) {
        RunCommand();
      } else if (roll < 90) {
        Drag();
      } else if (roll < 97) {
        SaveAndReopen();
      } else {
        CloseDocument();
      }
      QApplication::processEvents();
      if (HasFatalFailure()) return modals.MenusClosed();
      if (checkEach) {
        SaveAndReopen();
        UndoRedoOnce();
      }
    }
    std::printf("random run: seed %u, %llu of %llu actions done, %d menus closed\n", seed,
                static_cast<unsigned long long>(done), static_cast<unsigned long long>(actions),
                modals.MenusClosed());
    std::fflush(stdout);
    watchdog.Begin(done, "the final undo and redo");
    CheckHistories(modals);
    return modals.MenusClosed();
  }

  // Whatever is pending ends, every question is answered yes, and each document goes back through
  // its whole history and forward again.
  void CheckHistories(CRandomModals& modals) {
    modals.SetAgreeable(true);
    for (TMDIChild* child : main->Children()) {
      main->MdiArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->parentWidget()));
      QApplication::processEvents();
      ASSERT_TRUE(main->ConfirmEndTransform()) << Trail();
      CMangaUndo& undo = child->GetUndo();
      const frelin_test::TDocumentParts now = HistoryParts(child->GetEngine());
      int steps = 0;
      while (undo.CanUndo() && steps < 10000) {
        main->RunCommand("ActionEditUndo");
        ++steps;
      }
      for (int i = 0; i < steps; ++i) main->RunCommand("ActionEditRedo");
      EXPECT_FALSE(undo.CanRedo()) << Trail();
      EXPECT_EQ(frelin_test::FirstDifference(HistoryParts(child->GetEngine()), now), "")
          << steps << " steps; " << Trail();
      SaveAndReopen();
    }
  }

  std::string Trail() const {
    std::string text =
        "seed " + std::to_string(seed) + ", action " + std::to_string(log.size()) + "; last actions:";
    for (std::size_t i = log.size() > 12 ? log.size() - 12 : 0; i < log.size(); ++i) text += " " + log[i];
    return text;
  }

  test::TempDir dir;
  std::uint32_t seed = 0;
  std::mt19937 random;
  std::unique_ptr<TMainForm> main;
  std::vector<const TCommand*> commands;
  std::vector<std::string> log;
  int saves = 0;
};

TEST_F(RandomRun, CommandsDragsAndDialogsLeaveWholeDocumentsThatUndoRedoAndSaveEqual) {
  Run(RunSeed(), EnvNumber("FRELIN_RANDOM_ACTIONS", 300));
}

// What once hung the run of seed 13579: a right-button drag released within the click slop opens the
// canvas menu, which nothing answered. The run closes it and goes on.
TEST_F(RandomRun, TheCanvasMenuOfARightClickIsClosedAndTheRunGoesOn) {
  {
    CRandomModals modals(random);
    CActionWatchdog watchdog(seed, std::chrono::seconds(60));
    NewDocument();
    TMDIChild* child = main->GetActiveChild();
    ASSERT_NE(child, nullptr);
    QWidget& canvas = child->GetCanvas();
    const QPointF at(canvas.width() / 2, canvas.height() / 2);
    for (const QPointF& release : {at, at + QPointF(1, 1)}) {
      QMouseEvent press(QEvent::MouseButtonPress, at, canvas.mapToGlobal(at), Qt::RightButton,
                        Qt::RightButton, Qt::NoModifier);
      QApplication::sendEvent(&canvas, &press);
      QMouseEvent up(QEvent::MouseButtonRelease, release, canvas.mapToGlobal(release), Qt::RightButton,
                     Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(&canvas, &up);
      QApplication::processEvents();
    }
    EXPECT_EQ(modals.MenusClosed(), 2);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  }
  // And a run goes on from there.
  Run(13579, 200);
}

}  // namespace
}  // namespace zenk
