// Autosave through the main window's own timer, on a clock the test moves: a pass that cannot write is
// reported once and then waits, 30 s after the first failure and twice as long after each further one,
// up to ten minutes; a pass that writes again ends the waiting.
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

#include "core/base/text_convert.h"
#include "core/edit/input/manga_event.h"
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

}  // namespace
}  // namespace zenk
