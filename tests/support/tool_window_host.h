#pragma once
// A main window for tool-window tests: it records what the frame hands on (keys, wheel turns) and
// places windows as the program's main window would.
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include <algorithm>
#include <vector>

#include "platform/tool_window.h"

namespace zenk {

// Lets a test pretend that the desktop can, or cannot, place windows.
struct CToolWindowTestPeer {
  static void SetCanPlaceFloating(bool can) { CToolWindow::canPlaceFloating_ = can; }
};

class CTestToolHost : public IToolWindowHost {
 public:
  CTestToolHost() {
    main.setMenuBar(new QMenuBar(&main));
    main.setStatusBar(new QStatusBar(&main));
  }
  QMainWindow& MainWindow() override { return main; }
  int MinToolWindowTop(int y) const override { return std::max(y, main.geometry().top() + 8); }
  int MainStatusBarHeight() const override { return main.statusBar()->height(); }
  void KeyDownToChild(VirtualKey key, ShiftState) override { keysDown.push_back(key); }
  void KeyUpToChild(VirtualKey key, ShiftState) override { keysUp.push_back(key); }
  void WheelToChild(int delta, ShiftState) override { wheel.push_back(delta); }

  QMainWindow main;
  std::vector<VirtualKey> keysDown;
  std::vector<VirtualKey> keysUp;
  std::vector<int> wheel;
};

}  // namespace zenk
