// Autosave through the main window's own timer, on a clock the test moves: a pass that cannot write is
// reported once and then waits, 30 s after the first failure and twice as long after each further one,
// up to ten minutes; a pass that writes again ends the waiting. And what an autosave holds comes back
// at the next start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "core/base/text_convert.h"
#include "core/edit/input/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/lang/text_catalogue.h"
#include "core/view/view_info.h"
#include "platform/form_registry.h"
#include "platform/qt_text.h"
#include "support/temp_dir.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/dialogs/debug_log_win.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/modal_answers.h"
#include "ui/app/view_bars.h"

namespace zenk {
namespace {

namespace fs = std::filesystem;

class AutoSaveRetry : public ::testing::Test {
 protected:
  AutoSaveRetry() {
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
    startup.autoSaveClock = [this] { return now; };
    main = std::make_unique<TMainForm>(startup);
    main->Config().autoSave = true;
    main->Config().autoSaveDelay = 1000;
    main->Config().autoSaveIdle = 0;
    main->resize(900, 700);
    main->show();
    main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // The timers start once the window is first active.
    QApplication::processEvents();
    main->RunCommand("HelpDebugViewItem");
  }
  ~AutoSaveRetry() override {
    for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
  }

  void Stroke(TMDIChild& child, int y) {
    CMangaEvent& event = child.GetEvent();
    double x = 0;
    double sy = 0;
    child.GetView().CanvasToScreen(40, y, x, sy);
    event.MouseDown(&child.GetCanvas(), 1, x, sy, 1.0);
    for (int i = 1; i <= 10; ++i) {
      child.GetView().CanvasToScreen(40 + i * 10, y, x, sy);
      event.MouseMove(&child.GetCanvas(), 1, x, sy, 1.0);
    }
    event.MouseUp(&child.GetCanvas(), 1, x, sy, 1.0);
  }
  // Passes begun, as the developer's log shows them.
  int Passes() const {
    const TFormDebugLog* log = main->Forms().Find<TFormDebugLog>();
    return log == nullptr
               ? -1
               : static_cast<int>(log->MemoLog->toPlainText().count(QStringLiteral("[AutoSave] Begin")));
  }
  int Reports() const {
    const QString failed = ToQString(UiTextMain(60));
    int count = 0;
    for (const QString& text : answers.Texts()) count += text.startsWith(failed) ? 1 : 0;
    return count;
  }
  // Lets the timer tick for a while of real time (its interval is 200 ms and more).
  static void Ticks(int ms = 700) { QTest::qWait(ms); }
  // Waits for `ready` to hold, for at most 5 s of real time.
  template <typename TReady>
  static bool WaitFor(TReady ready) {
    QElapsedTimer timer;
    timer.start();
    while (!ready() && timer.elapsed() < 5000) QTest::qWait(20);
    return ready();
  }

  test::TempDir dir;
  std::uint32_t now = 1000;
  frelin_test::CModalAnswers answers{std::deque<QMessageBox::ButtonRole>{}};
  std::unique_ptr<TMainForm> main;
};

TEST_F(AutoSaveRetry, AFailedAutosaveIsReportedOnceAndRetriedLessAndLessOftenUntilOneWrites) {
  ASSERT_EQ(Passes(), 0) << "the developer's log is shown";
  // Where the autosave folders belong stands a file: no document folder can be made under it.
  const fs::path root = dir.File("settings/autosave");
  fs::remove_all(root);
  std::ofstream(root) << "in the way";

  TMDIChild* child = main->NewDocument(200, 120, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  child->SetZoomTo(1.0);
  QApplication::processEvents();
  Stroke(*child, 60);
  Ticks();
  EXPECT_EQ(Passes(), 0) << "not due before the delay";

  now += 1000;
  ASSERT_TRUE(WaitFor([&] { return Reports() == 1; })) << "the failure is reported";
  EXPECT_EQ(Passes(), 1);
  EXPECT_TRUE(answers.Texts().back().contains(ToQString(Utf8ToWide(root.generic_string()))))
      << "the report names the file: " << answers.Texts().back().toStdString();
  EXPECT_TRUE(answers.Texts().back().contains(QStringLiteral("/autosave.frp")));
  EXPECT_FALSE(answers.Texts().back().contains(QStringLiteral("//"))) << answers.Texts().back().toStdString();

  // Each wait, in seconds, after the failures so far: nothing is encoded a second before it ends, and
  // the next pass runs once it has.
  const std::uint32_t waits[] = {30, 60, 120, 240, 480, 600, 600};
  int passes = 1;
  for (const std::uint32_t wait : waits) {
    const std::uint32_t failedAt = now;
    now = failedAt + wait * 1000 - 1000;
    Ticks();
    EXPECT_EQ(Passes(), passes) << "a pass ran " << wait - 1 << " s after a failure";
    now = failedAt + wait * 1000;
    ASSERT_TRUE(WaitFor([&] { return Passes() == passes + 1; })) << "no pass after " << wait << " s";
    ++passes;
  }
  EXPECT_EQ(Reports(), 1) << "a run of failures is reported once";

  // The folder can be made again: the next pass writes, and the document is clean.
  fs::remove(root);
  const std::uint32_t failedAt = now;
  now = failedAt + 600 * 1000;
  ASSERT_TRUE(WaitFor([&] { return Passes() == passes + 1; }));
  ++passes;
  fs::path written;
  for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
    if (fs::exists(entry.path() / "autosave.frp")) written = entry.path();
  }
  ASSERT_FALSE(written.empty()) << "the pass wrote the autosave";
  now += 5000;
  Ticks();
  EXPECT_EQ(Passes(), passes) << "nothing to write while nothing changed";

  // The count started again: the next failure is reported anew and waits 30 s, not ten minutes.
  fs::remove_all(written);
  std::ofstream(written) << "in the way";
  Stroke(*child, 90);
  Ticks(300);
  now += 1000;
  ASSERT_TRUE(WaitFor([&] { return Reports() == 2; }));
  EXPECT_EQ(Passes(), passes + 1);
  const std::uint32_t secondFailure = now;
  now = secondFailure + 29000;
  Ticks();
  EXPECT_EQ(Passes(), passes + 1);
  now = secondFailure + 30000;
  EXPECT_TRUE(WaitFor([&] { return Passes() == passes + 2; }));
  fs::remove(written);
}

// The autosave waits a minute from the first change and five seconds from the last release of the pen.
// What a run that ended without closing leaves is offered at the next start, opens as the work it
// holds, unsaved and untitled, and goes once that work is saved.
TEST(AutoSaveRecovery, WrittenWhenDueRecoveredAtTheNextStartAndGoneOnceSaved) {
  test::TempDir dir;
  std::uint32_t now = 1000;
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  startup.autoSaveClock = [&now] { return now; };
  auto main = std::make_unique<TMainForm>(startup);
  ASSERT_TRUE(main->Config().autoSave) << "on unless switched off";
  main->resize(900, 700);
  main->show();
  main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  QApplication::processEvents();
  TMDIChild* child = main->NewDocument(200, 120, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  child->SetZoomTo(1.0);
  QApplication::processEvents();
  // Through the canvas, as the mouse draws.
  const auto stroke = [&](int y) {
    const auto at = [&](double x) {
      double sx = 0;
      double sy = 0;
      child->GetView().CanvasToScreen(x, y, sx, sy);
      return QPoint(static_cast<int>(sx), static_cast<int>(sy));
    };
    QWidget* canvas = &child->GetCanvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, at(40));
    for (int i = 1; i <= 10; ++i) QTest::mouseMove(canvas, at(40 + i * 10));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(140));
  };
  const fs::path root = dir.File("settings/autosave");
  const auto written = [&] {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(root, ec)) {
      if (fs::exists(entry.path() / "autosave.frp")) return entry.path();
    }
    return fs::path();
  };
  const auto pixels = [](TMDIChild& c) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 200; ++x) out.push_back(c.GetEngine().GetLayerAt(0)->GetTile32().GetPixel(x, y));
    }
    return out;
  };

  stroke(40);
  QTest::qWait(700);
  now = 1000 + 58000;
  stroke(80);
  QTest::qWait(700);
  now = 1000 + 60000;
  QTest::qWait(700);
  EXPECT_TRUE(written().empty()) << "a minute after the first change, but the pen left only 2 s ago";
  now = 1000 + 58000 + 5000;
  QElapsedTimer waited;
  waited.start();
  while (written().empty() && waited.elapsed() < 5000) QTest::qWait(20);
  const fs::path folder = written();
  ASSERT_FALSE(folder.empty()) << "due five seconds after the release";
  const std::vector<std::uint32_t> work = pixels(*child);
  ASSERT_NE(work, std::vector<std::uint32_t>(work.size(), 0u)) << "both strokes are on the page";

  // A run that ends without closing its window leaves the folder behind; our own run would remove it.
  const fs::path left = root / "left_behind";
  fs::create_directories(left);
  fs::copy_file(folder / "autosave.frp", left / "autosave.frp");
  child->MarkCloseConfirmed();
  main->MdiArea().closeAllSubWindows();
  EXPECT_FALSE(fs::exists(folder)) << "a document closed on purpose leaves no autosave";
  main.reset();

  auto next = std::make_unique<TMainForm>(startup);
  {
    frelin_test::CModalAnswers answers({QMessageBox::YesRole});
    next->OfferRecovery();
    ASSERT_EQ(answers.Texts().size(), 1);
  }
  ASSERT_EQ(next->Children().size(), 1u);
  TMDIChild* recovered = next->Children()[0];
  EXPECT_EQ(pixels(*recovered), work) << "the work as it was autosaved";
  EXPECT_TRUE(recovered->GetPath().empty());
  EXPECT_TRUE(recovered->IsModified());
  EXPECT_TRUE(fs::exists(left / "autosave.frp")) << "kept until the work is saved";
  ASSERT_TRUE(recovered->SaveToFile(Utf8ToWide(dir.File("kept.frp"))));
  EXPECT_FALSE(fs::exists(left)) << "saved work needs no autosave";
  recovered->MarkCloseConfirmed();
  next->MdiArea().closeAllSubWindows();
}

}  // namespace
}  // namespace zenk
