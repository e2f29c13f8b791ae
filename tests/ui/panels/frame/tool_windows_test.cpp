/*
 * Tests how the set of tool windows behaves as a group: hiding and restoring with the Tab key, the
 * flags that choose which windows take part, docking kept across a restart, the free area for new
 * documents, and default places that avoid each other. Small window classes with fixed default
 * places stand on a test host, so the expected rectangles can be worked out by hand. Windows are
 * created, added to a CToolWindows and then placed by LoadSettings, ResetPlacement or their own
 * SetDefaultPlacement. The order of adding matters, because a later window makes room for an
 * earlier one.
 */
#include "ui/panels/tool_windows.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/config_file.h"
#include "support/tool_window_host.h"
#include "ui/panels/frame/tab_flags.h"
#include "ui/panels/frame/tab_win.h"

namespace zenk {
namespace {

// A window of fixed size whose only variable is its left edge. A test can switch `takesPart` to
// take it out of the Tab key's reach.
class CPlainWindow final : public CToolWindow {
 public:
  CPlainWindow(CTestToolHost& host, const std::string& section, int x)
      : CToolWindow(host, "TForm" + section, section, ToolFrame::Sizeable), x_(x) {}
  void SetDefaultPlacement() override { PlaceDefault(QPoint(x_, 100), QSize(150, 120)); }
  bool TakesPartInTabKey() const override { return takesPart; }
  bool takesPart = true;

 private:
  int x_;
};

// Every window the Tab key knows, in the order the main window makes them.
const char* const kSections[] = {"NaviWindow",   "LayerWindow", "ColorWindow",        "PaletteWindow",
                                 "ToolWindow",   "AlignWindow", "ControlWindow",      "UndoWindow",
                                 "ObjectWindow", "BrushWindow", "BrushControlWindow", "ProjectWindow"};

// Twelve windows, all shown at the start: the settings loaded are empty, so each gets its default
// place. The host is declared before the windows that refer to it and is therefore destroyed after
// them.
class TabKey : public ::testing::Test {
 protected:
  void SetUp() override {
    host.main.setGeometry(0, 0, 900, 700);
    int x = 0;
    for (const char* section : kSections) {
      // The left edges run from 20 to 240 in steps of 20.
      auto* window = new CPlainWindow(host, section, x += 20);
      byName[section] = window;
      windows.Add(window);
    }
    windows.LoadSettings(config);
  }
  // The names come in the order of kSections, so two results can be compared as whole lists.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const char* section : kSections) {
      if (byName.at(section)->IsFrameShown()) shown.emplace_back(section);
    }
    return shown;
  }

  CTestToolHost host;
  CConfigFile config;
  CToolWindows windows;
  std::map<std::string, CPlainWindow*> byName;
};

TEST_F(TabKey, TwicePutsBackExactlyTheWindowsThatWereOpen) {
  byName["PaletteWindow"]->SetShown(false);
  byName["UndoWindow"]->SetShown(false);
  const std::vector<std::string> before = Shown();
  windows.ToggleHidden();
  EXPECT_TRUE(windows.IsHidden());
  EXPECT_TRUE(Shown().empty());
  windows.ToggleHidden();
  EXPECT_FALSE(windows.IsHidden());
  EXPECT_EQ(Shown(), before);
  // After the round trip what each window remembers must agree with what is on screen, or the next
  // start would restore the wrong set.
  for (const char* section : kSections) {
    EXPECT_EQ(byName[section]->RememberedVisible(), byName[section]->IsFrameShown()) << section;
  }
}

TEST_F(TabKey, WindowsClosedOrOpenedWhileHiddenStaySo) {
  byName["UndoWindow"]->SetShown(false);
  windows.ToggleHidden();
  byName["UndoWindow"]->SetShown(true);  // the Window menu while hidden
  // This window was open before the Tab key hid it. Opening and closing it by hand in between must
  // cancel the pending restore, so it stays closed.
  byName["LayerWindow"]->SetShown(true);
  // Closes through the dock widget as its close button does, not through SetShown, so the path of
  // a user's click is covered.
  byName["LayerWindow"]->Dock().close();  // the user closes it
  windows.ToggleHidden();
  EXPECT_TRUE(byName["UndoWindow"]->IsFrameShown());
  EXPECT_FALSE(byName["LayerWindow"]->IsFrameShown());
}

TEST_F(TabKey, OnlyFlaggedWindowsHideAndAllFlagsOffStillFlipsTheState) {
  TTabFlags& flags = windows.TabFlags();
  flags.on.fill(false);
  windows.ToggleHidden();
  EXPECT_EQ(Shown().size(), std::size(kSections));
  // The hidden state flips even though no window was affected; otherwise the next Tab would hide
  // instead of restore.
  EXPECT_TRUE(windows.IsHidden());
  windows.ToggleHidden();
  EXPECT_FALSE(windows.IsHidden());

  // Only this flag is on, so the layer window alone disappears and the other eleven stay.
  flags.on[1] = true;  // "TabLayer"
  windows.ToggleHidden();
  EXPECT_FALSE(byName["LayerWindow"]->IsFrameShown());
  EXPECT_EQ(Shown().size(), std::size(kSections) - 1);
}

TEST_F(TabKey, TheProjectWindowTakesPartOnlyWithPages) {
  CPlainWindow& project = *byName["ProjectWindow"];
  project.takesPart = false;
  windows.ToggleHidden();
  EXPECT_TRUE(project.IsFrameShown());
  // The window was not hidden by the Tab key but closed during the hidden state, so the second
  // toggle has no claim to show it again.
  project.SetShown(false);
  windows.ToggleHidden();
  EXPECT_FALSE(project.IsFrameShown());
}

TEST(TabFlags, MissingKeysLeaveEveryFlagOnAndTheKeysRoundTrip) {
  CConfigFile config;
  TTabFlags flags;
  flags.Read(config);
  for (bool on : flags.on) EXPECT_TRUE(on);
  // The key names do not always match the section names: TabToolbar, for instance, stands for
  // ToolWindow. Testing each pair separately catches two flags that were swapped.
  const std::pair<const char*, const char*> keys[] = {{"TabNavi", "NaviWindow"},
                                                      {"TabLayer", "LayerWindow"},
                                                      {"TabObject", "ObjectWindow"},
                                                      {"TabBrush", "BrushWindow"},
                                                      {"TabBrushControl", "BrushControlWindow"},
                                                      {"TabColor", "ColorWindow"},
                                                      {"TabPalette", "PaletteWindow"},
                                                      {"TabToolbar", "ToolWindow"},
                                                      {"TabControl", "ControlWindow"},
                                                      {"TabAlign", "AlignWindow"},
                                                      {"TabProject", "ProjectWindow"},
                                                      {"TabUndo", "UndoWindow"}};
  for (const auto& [key, section] : keys) {
    SCOPED_TRACE(key);
    CConfigFile one;
    // Only this key is present; the others are missing and must read as on.
    one.SetBool("MainWindow", key, false);
    TTabFlags read;
    read.Read(one);
    EXPECT_FALSE(read.HidesSection(section));
    TTabFlags written = read;
    CConfigFile out;
    written.Write(out);
    // Starts as true, so the false checked below can only come from the written file.
    bool value = true;
    ASSERT_TRUE(out.GetBool("MainWindow", key, value));
    EXPECT_FALSE(value);
  }
}

TEST(TabSettings, OkCopiesTheBoxesAndCancelKeepsTheFlags) {
  TFormTab dialog(nullptr);
  TTabFlags flags;
  // Queued before Edit, which blocks in the dialog's event loop until the timer changes the box
  // and closes it. The dialog is the timer's context object, so the timer cannot fire after the
  // dialog is gone.
  auto untickLayerThen = [&](bool ok) {
    QTimer::singleShot(0, &dialog, [&dialog, ok] {
      dialog.findChild<QCheckBox*>(QStringLiteral("CheckBoxLayer"))->setChecked(false);
      dialog.CloseWith(ok ? ModalResult::Ok : ModalResult::Cancel);
    });
  };
  // The box is unticked here too, but Cancel must drop the change and leave the caller's flags
  // alone.
  untickLayerThen(false);
  EXPECT_FALSE(dialog.Edit(flags));
  EXPECT_TRUE(flags.HidesSection("LayerWindow"));
  untickLayerThen(true);
  EXPECT_TRUE(dialog.Edit(flags));
  EXPECT_FALSE(flags.HidesSection("LayerWindow"));
  // A box nobody touched keeps its flag, so OK does not clear the rest.
  EXPECT_TRUE(flags.HidesSection("NaviWindow"));
}

TEST(DockedArrangement, ADockedWindowStaysDockedAfterARestart) {
  CConfigFile config;
  {
    // Host and windows of the first session end with this block, and only `config` passes on to
    // the second.
    CTestToolHost host;
    CToolWindows windows;
    auto* layer = new CPlainWindow(host, "LayerWindow", 10);
    windows.Add(layer);
    windows.LoadSettings(config);
    // Docks the window on the left side; the default is floating, so a lost setting would show
    // after the reload.
    host.main.addDockWidget(Qt::LeftDockWidgetArea, &layer->Dock());
    layer->Dock().setFloating(false);
    windows.SaveSettings(config);
  }
  CTestToolHost host;
  CToolWindows windows;
  auto* layer = new CPlainWindow(host, "LayerWindow", 10);
  windows.Add(layer);
  // The stored arrangement must bring back the docking area and the visibility, not just the
  // non-floating state.
  windows.LoadSettings(config);
  EXPECT_FALSE(layer->IsFloating());
  EXPECT_EQ(host.main.dockWidgetArea(&layer->Dock()), Qt::LeftDockWidgetArea);
  EXPECT_TRUE(layer->IsFrameShown());
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

TEST(NewDocuments, TakeThePartNoFloatingWindowCovers) {
  CTestToolHost host;
  host.main.setGeometry(0, 0, 900, 700);
  CToolWindows windows;
  auto* window = new CPlainWindow(host, "ToolWindow", 600);
  windows.Add(window);
  window->SetDefaultPlacement();
  const QRect area(0, 50, 800, 500);
  // The window covers x from 600 to 749. Left of it 600 columns are free and right of it only 50,
  // so with at least 320 required the left part is taken at full height.
  EXPECT_EQ(windows.UncoveredPart(area, 320), QRect(0, 50, 600, 500));
  // Too narrow a part, or a hidden window: the whole area.
  EXPECT_EQ(windows.UncoveredPart(area, 700), area);
  // A hidden window covers nothing, so the full area comes back.
  window->SetShown(false);
  EXPECT_EQ(windows.UncoveredPart(area, 320), area);
}

TEST(NewDocuments, KeepClearOfAWindowOnTheLeftToo) {
  CTestToolHost host;
  host.main.setGeometry(0, 0, 900, 700);
  CToolWindows windows;
  auto* right = new CPlainWindow(host, "ToolWindow", 600);
  auto* left = new CPlainWindow(host, "ProjectWindow", 0);
  windows.Add(right);
  windows.Add(left);
  right->SetDefaultPlacement();
  left->SetDefaultPlacement();
  const QRect area(0, 50, 800, 500);
  // QRect::right() is the last column inside the frame, so one more is the first free column.
  const int leftEdge = left->FrameGeometry().right() + 1;
  ASSERT_GT(leftEdge, 0);
  // Keeps at least 300 columns between the two windows, enough for the 200 asked for below.
  ASSERT_LT(leftEdge, 300);
  // Built from two corner points, both inside the rectangle, so x ends at 599, just before the
  // right window.
  EXPECT_EQ(windows.UncoveredPart(area, 200), QRect(QPoint(leftEdge, 50), QPoint(599, 549)));
  // No room between the two: the whole area.
  EXPECT_EQ(windows.UncoveredPart(area, 600 - leftEdge + 1), area);
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

// Like CPlainWindow, but with a freely chosen default rectangle, so tests can build overlaps on
// purpose.
class CPlacedWindow final : public CToolWindow {
 public:
  CPlacedWindow(CTestToolHost& host, const std::string& section, QRect place)
      : CToolWindow(host, "TForm" + section, section, ToolFrame::Sizeable), place_(place) {}
  void SetDefaultPlacement() override { PlaceDefault(place_.topLeft(), place_.size()); }

 private:
  QRect place_;
};

TEST(SmallScreens, ADefaultPlaceOverAnEarlierWindowMovesAsLittleAsNeeded) {
  CTestToolHost host;
  CToolWindows windows;
  auto* first = new CPlacedWindow(host, "NaviWindow", QRect(100, 100, 150, 120));
  auto* second = new CPlacedWindow(host, "AlignWindow", QRect(100, 200, 150, 120));
  windows.Add(first);
  windows.Add(second);
  windows.ResetPlacement();
  EXPECT_EQ(first->FrameGeometry(), QRect(100, 100, 150, 120));
  // The first window ends at y = 219 and the second wanted to start at 200. Moving it down by 20
  // is the shortest way out; sideways would take 150.
  EXPECT_EQ(second->FrameGeometry(), QRect(100, 220, 150, 120));
}

// Placed right-aligned below another window, as the undo window is below the tool options.
class CFollowingWindow final : public CToolWindow {
 public:
  CFollowingWindow(CTestToolHost& host, const CToolWindow& above)
      : CToolWindow(host, "TFormUndoWindow", "UndoWindow", ToolFrame::Sizeable), above_(above) {}
  // Reads the other window's frame at the moment of the call, so it gives a useful place only once
  // that window has been placed. Calling it again after that window has moved makes this one
  // follow.
  void SetDefaultPlacement() override {
    const QRect frame = above_.FrameGeometry();
    PlaceDefault(QPoint(frame.right() + 1 - 70, frame.bottom() + 1), QSize(70, 30));
  }

 private:
  const CToolWindow& above_;
};

TEST(SmallScreens, AWindowPlacedBelowAnotherFollowsItWhenItMovesToMakeRoom) {
  CTestToolHost host;
  CToolWindows windows;
  // The navigator above the options and the layers below them, as on a small screen.
  auto* navi = new CPlacedWindow(host, "NaviWindow", QRect(300, 0, 150, 100));
  auto* layers = new CPlacedWindow(host, "LayerWindow", QRect(300, 250, 150, 200));
  // Its rows 100 to 279 overlap the layers' rows from 250 on. Being added after the layers, it is
  // the one that has to move.
  auto* options = new CPlacedWindow(host, "ControlWindow", QRect(300, 100, 150, 180));
  auto* undo = new CFollowingWindow(host, *options);
  windows.Add(navi);
  windows.Add(layers);
  windows.Add(options);
  windows.Add(undo);
  windows.ResetPlacement();
  // The options make room for the layers beside them; the undo window goes with them.
  const QRect moved = options->FrameGeometry();
  ASSERT_NE(moved, QRect(300, 100, 150, 180));
  EXPECT_FALSE(moved.intersects(layers->FrameGeometry()));
  // The undo place is worked out from the final frame of the options; the 70 keeps the two right
  // edges aligned.
  EXPECT_EQ(undo->FrameGeometry(), QRect(moved.right() + 1 - 70, moved.bottom() + 1, 70, 30));
  EXPECT_FALSE(undo->FrameGeometry().intersects(layers->FrameGeometry()));
}

TEST(SmallScreens, WithoutRoomToMoveASizeableWindowGivesUpItsTop) {
  // Taken from the actual screen, so the lack of room does not depend on the display the test runs
  // on.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  CTestToolHost host;
  CToolWindows windows;
  // Fills the full width and leaves only the bottom 100 rows free.
  auto* first = new CPlacedWindow(host, "NaviWindow",
                                  QRect(screen.topLeft(), QSize(screen.width(), screen.height() - 100)));
  auto* second = new CPlacedWindow(host, "LayerWindow",
                                   QRect(screen.left(), screen.bottom() - 149, screen.width(), 150));
  windows.Add(first);
  windows.Add(second);
  windows.ResetPlacement();
  // It wanted 150 rows at the bottom and 50 of them are covered. Moving cannot help, so the top
  // edge comes down by 50 while the bottom edge stays.
  EXPECT_EQ(second->FrameGeometry(), QRect(screen.left(), screen.bottom() - 99, screen.width(), 100));
}

TEST(SmallScreens, StoredPlacesStayAndDefaultPlacesMakeRoomForThem) {
  CTestToolHost host;
  CConfigFile config;
  // A stored place that overlaps the navigator's default by 20 rows, as in the test with two
  // default places above.
  config.SetInt("AlignWindow", "Left", 100);
  config.SetInt("AlignWindow", "Top", 200);
  config.SetInt("AlignWindow", "Width", 150);
  config.SetInt("AlignWindow", "Height", 120);
  CToolWindows windows;
  auto* first = new CPlacedWindow(host, "NaviWindow", QRect(100, 100, 150, 120));
  // This default is not used, since the section has a stored place.
  auto* second = new CPlacedWindow(host, "AlignWindow", QRect(400, 400, 150, 120));
  windows.Add(first);
  windows.Add(second);
  windows.LoadSettings(config);
  EXPECT_EQ(second->FrameGeometry(), QRect(100, 200, 150, 120));
  // Here the window added first has to give way, because a stored place is never moved. Its left
  // edge stays at 100, so it moves only up or down.
  EXPECT_FALSE(first->FrameGeometry().intersects(second->FrameGeometry()));
  EXPECT_EQ(first->FrameGeometry().left(), 100);
}

}  // namespace
}  // namespace zenk
