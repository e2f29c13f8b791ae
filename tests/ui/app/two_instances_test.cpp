// Two starts of the program on one settings folder, as when the hand-over socket does not connect: the
// second leaves the first one's locks and autosaves alone while the first runs, asks before opening a
// file the first holds, and takes them over only once the first is gone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMessageBox>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "core/base/folder_lock.h"
#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/native/document_writer.h"
#include "core/fileio/native/manga_auto_save.h"
#include "support/temp_dir.h"
#include "support/test_child.h"
#include "ui/app/main_config.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/modal_answers.h"
#include "ui/app/modal_handlers.h"

namespace zenk {
namespace {

using Answers = frelin_test::CModalAnswers;
constexpr char kSettingsVariable[] = "FRELIN_FIRST_SETTINGS";
constexpr char kDocumentVariable[] = "FRELIN_FIRST_DOCUMENT";
constexpr char kReadyVariable[] = "FRELIN_FIRST_READY_FD";

std::unique_ptr<TMainForm> StartOn(const std::string& settings) {
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(settings) + u"/";
  auto main = std::make_unique<TMainForm>(startup);
  main->Config().lockFiles = true;
  return main;
}

void CloseAll(TMainForm& main) {
  for (TMDIChild* child : main.Children()) child->MarkCloseConfirmed();
  main.MdiArea().closeAllSubWindows();
}

// Run only as the child of the test below: the first start, which opens the document, autosaves a new
// one and runs until it is killed.
TEST(TwoInstances, DISABLED_FirstInstanceRunsUntilKilled) {
  const char* settings = std::getenv(kSettingsVariable);
  const char* document = std::getenv(kDocumentVariable);
  const char* ready = std::getenv(kReadyVariable);
  if (settings == nullptr || document == nullptr || ready == nullptr) GTEST_SKIP();
  auto main = StartOn(settings);
  if (!main->OpenFile(Utf8ToWide(document), true)) std::_Exit(3);
  TMDIChild* fresh = main->NewDocument(64, 48, 300, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  if (fresh == nullptr) std::_Exit(4);
  CMangaAutoSave& autoSave = fresh->GetAutoSave();
  autoSave.Begin(7);
  AutoSaveTurn turn = AutoSaveTurn::Working;
  while (turn == AutoSaveTurn::Working) turn = autoSave.Turn(fresh->GetEngine(), 7, {});
  if (turn != AutoSaveTurn::Done) std::_Exit(5);
  const char byte = 1;
  if (::write(std::atoi(ready), &byte, 1) != 1) std::_Exit(2);
  for (;;) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

pid_t StartFirst(const std::string& settings, const std::string& document) {
  frelin_test::CTestChild first("first", "TwoInstances.DISABLED_FirstInstanceRunsUntilKilled",
                                {{kSettingsVariable, settings}, {kDocumentVariable, document}},
                                kReadyVariable);
  return first.WaitReady() ? first.Pid() : -1;
}

int AutosaveFolders(const std::string& settings) {
  return static_cast<int>(QDir(QString::fromStdString(settings + "/autosave"))
                              .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                              .size());
}

TEST(TwoInstances, TheSecondLeavesTheFirstsLocksAndAutosavesUntilItIsGone) {
  test::TempDir dir;
  const std::string settings = dir.File("settings");
  const std::string document = dir.File("page.frp");
  {
    CMangaEngine engine(nullptr, nullptr);
    engine.NewCanvas(40, 30, LayerKind::Bit32);
    ASSERT_TRUE(SaveFrpDocument(engine, Utf8ToWide(document), {}));
  }
  const pid_t first = StartFirst(settings, document);
  ASSERT_GT(first, 0);
  ASSERT_TRUE(std::filesystem::exists(document + ".lock"));
  ASSERT_EQ(AutosaveFolders(settings), 1);
  {
    auto second = StartOn(settings);
    EXPECT_TRUE(std::filesystem::exists(document + ".lock")) << "the first one's lock outlives our start";
    {
      Answers answers({QMessageBox::NoRole});
      second->OfferRecovery();
      EXPECT_TRUE(answers.Texts().isEmpty()) << "a live autosave is not offered";
    }
    EXPECT_EQ(AutosaveFolders(settings), 1);
    {
      // The same user, with the same (empty) name: still asked.
      Answers answers({QMessageBox::RejectRole});
      EXPECT_FALSE(second->OpenFile(Utf8ToWide(document), true));
      EXPECT_EQ(answers.Texts().size(), 1);
    }
    CloseAll(*second);
    second->close();
    EXPECT_TRUE(std::filesystem::exists(document + ".lock")) << "nor does our end remove it";
  }
  ::kill(first, SIGKILL);
  ASSERT_EQ(::waitpid(first, nullptr, 0), first);
  // Gone: its lock goes at the next start, and its autosave is offered.
  auto third = StartOn(settings);
  EXPECT_FALSE(std::filesystem::exists(document + ".lock"));
  {
    Answers answers({QMessageBox::NoRole});
    third->OfferRecovery();
    EXPECT_EQ(answers.Texts().size(), 1);
  }
  EXPECT_EQ(AutosaveFolders(settings), 0);
  CloseAll(*third);
}

// After a crash both starts ask "Recover Auto Saved Image?" about the same folder. One answers Yes
// while the other's question is still open, and the other then answers No: the folder the first has
// taken stays, and is offered again once the first is gone.
TEST(TwoInstances, ANoInOneStartLeavesTheAutosaveThatTheOtherRecovered) {
  test::TempDir dir;
  const std::string settings = dir.File("settings");
  auto first = StartOn(settings);
  auto second = StartOn(settings);
  const std::string crashed = settings + "/autosave/doc_crashed";
  {
    // A run that autosaved and ended without closing: its folder is held by no one.
    CMangaEngine engine(nullptr, nullptr);
    engine.NewCanvas(40, 30, LayerKind::Bit32);
    CMangaAutoSave autoSave(Utf8ToWide(crashed) + u"/", [] { return 0u; });
    autoSave.Begin(3);
    AutoSaveTurn turn = AutoSaveTurn::Working;
    while (turn == AutoSaveTurn::Working) turn = autoSave.Turn(engine, 3, {});
    ASSERT_EQ(turn, AutoSaveTurn::Done);
  }
  ASSERT_TRUE(std::filesystem::exists(crashed + "/autosave.frp"));

  int firstAsked = 0;
  {
    CModalHandlers handlers;
    handlers.Then([&](QWidget& question) {
      {
        Answers yes({QMessageBox::YesRole});
        first->OfferRecovery();
        firstAsked = static_cast<int>(yes.Texts().size());
      }
      auto& box = static_cast<QMessageBox&>(question);
      for (QAbstractButton* button : box.buttons()) {
        if (box.buttonRole(button) == QMessageBox::NoRole) return button->click();
      }
    });
    second->OfferRecovery();
    EXPECT_EQ(handlers.Left(), 0) << "the second asked";
  }
  EXPECT_EQ(firstAsked, 1) << "the first asked too";
  ASSERT_EQ(first->Children().size(), 1u);
  EXPECT_EQ(first->Children()[0]->RecoveredFrom(), Utf8ToWide(crashed) + u"/");
  EXPECT_TRUE(second->Children().empty());
  EXPECT_TRUE(std::filesystem::exists(crashed + "/autosave.frp"))
      << "the second's No removed the first's work";

  // The first ends without closing its window, as a crash would: the next start finds the work.
  first.reset();
  second.reset();
  QApplication::processEvents();
  ASSERT_TRUE(std::filesystem::exists(crashed + "/autosave.frp"));
  EXPECT_FALSE(CFolderLock::IsInUse(Utf8ToWide(crashed) + u"/"));
  auto third = StartOn(settings);
  {
    Answers yes({QMessageBox::YesRole});
    third->OfferRecovery();
    EXPECT_EQ(yes.Texts().size(), 1);
  }
  EXPECT_EQ(third->Children().size(), 1u);
  CloseAll(*third);
}

}  // namespace
}  // namespace zenk
