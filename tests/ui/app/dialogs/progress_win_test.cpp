/*
 * Runs the progress window against a fake millisecond clock, so delays and time estimates are
 * tested without waiting. A CProgressRun opens a run on the shared form and ends it when its scope
 * closes, while Report plays the working loop: it passes a percentage to the callback and gets 1
 * to go on or 0 to stop. Time moves only where a test adds to g_now, and the form notices it at
 * the next report.
 */
#include "ui/app/dialogs/progress_win.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zenk {
namespace {

std::uint32_t g_now = 0;
std::uint32_t FakeClock() {
  return g_now;
}

class Progress : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is a global that earlier tests have moved, so it is reset before each run starts.
    g_now = 10000;
    form.SetClock(&FakeClock);
  }
  int Report(double percent) {
    return form.GetProgressCallback()(TProgressInfo{ProgressKind::Percent, percent});
  }

  TFormProgress form{nullptr};
};

TEST_F(Progress, WithoutCancelItShowsAtOnceAndNeverStops) {
  {
    CProgressRun run(form, false);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.BitBtnCancel->isEnabled());
    // Clicking a disabled button does nothing, so the next report still returns 1.
    form.BitBtnCancel->click();
    EXPECT_EQ(Report(40), 1);
    EXPECT_EQ(form.LabelStatus->text(), QStringLiteral("40 %"));
  }
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.IsRunning());
}

TEST_F(Progress, WithCancelItWaitsASecondThenCancelStopsTheLoop) {
  CProgressRun run(form, true);
  EXPECT_FALSE(form.isVisible());
  g_now += 999;
  EXPECT_EQ(Report(10), 1);
  EXPECT_FALSE(form.isVisible());
  // Exactly 1000 ms have passed now, and this report brings up the window.
  g_now += 1;
  EXPECT_EQ(Report(20), 1);
  EXPECT_TRUE(form.isVisible());
  g_now += 4000;  // 5 s for the first quarter: 15 s to go
  Report(25);
  EXPECT_TRUE(form.LabelTime->text().contains(QStringLiteral("15")));
  QTest::mouseClick(form.BitBtnCancel, Qt::LeftButton);
  EXPECT_EQ(Report(30), 0);
  EXPECT_TRUE(run.Cancelled());
}

TEST_F(Progress, CountsShowAsCounts) {
  CProgressRun run(form, false);
  form.GetProgressCallback()(TProgressInfo{ProgressKind::Count, 0, 3, 12});
  EXPECT_EQ(form.LabelStatus->text(), QStringLiteral("3 / 12"));
  EXPECT_EQ(form.ProgressBar->value(), 25);
}

TEST_F(Progress, InputAndTimersOfOtherWindowsWaitForTheEnd) {
  QWidget other;
  auto* button = new QPushButton(QStringLiteral("x"), &other);
  other.show();
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  {
    CProgressRun run(form, true);
    timer.start(0);
    QTest::mouseClick(button, Qt::LeftButton);
    // The clock stands still here, so the window is still hidden, yet other windows are already
    // held back.
    for (int i = 0; i < 5; ++i) Report(i * 10);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ticks, 0);
    g_now += 2000;
    Report(60);
    QTest::mouseClick(form.BitBtnCancel, Qt::LeftButton);  // the progress window still takes input
    EXPECT_TRUE(run.Cancelled());
  }
  // The count is 1 after this click, so the one made during the run was not added.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  QTest::qWait(20);
  EXPECT_GT(ticks, 0);
}

TEST_F(Progress, NestedRunsShareTheOuterWindow) {
  CProgressRun outer(form, false);
  {
    // The inner run asks for Cancel but gets the outer run's window as it is, and its end must not
    // hide it.
    CProgressRun inner(form, true);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.BitBtnCancel->isEnabled());
  }
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.IsRunning());
}

TEST_F(Progress, CloseBoxCancelsButTheWindowStaysUntilTheEnd) {
  CProgressRun run(form, true);
  g_now += 1500;
  Report(1);
  // close() returns false because the window refuses to go, but the request counts as Cancel and
  // the next report returns 0.
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(Report(2), 0);
}

}  // namespace
}  // namespace zenk
