#include "platform/hook_message.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>

#include <vector>

#include "platform/tool_window.h"
#include "support/tool_window_host.h"

namespace {

using zenk::VirtualKey;

class CSteeredWindow final : public zenk::CToolWindow {
 public:
  explicit CSteeredWindow(zenk::IToolWindowHost& host)
      : CToolWindow(host, "TFormSteered", "SteeredWindow", zenk::ToolFrame::Sizeable) {
    AddWidget(ComboBoxType = ComboBox("ComboBoxType", {"a", "b", "c"}));
  }
  QComboBox* ComboBoxType;
  std::vector<VirtualKey> keys;
  std::vector<int> wheel;
  void SetDefaultPlacement() override {}

 protected:
  bool FormKeyDown(VirtualKey key, zenk::ShiftState) override {
    keys.push_back(key);
    return true;
  }
  bool FormMouseWheel(int delta, zenk::ShiftState, QPoint) override {
    wheel.push_back(delta);
    return true;
  }
};

TEST(HookMessage, AHookedControlsKeysAndWheelGoToItsForm) {
  zenk::CTestToolHost host;
  CSteeredWindow window(host);
  window.SetShown(true);
  zenk::CHookMessage hook;
  hook.Hook(&window, window.ComboBoxType, 1 | 2);
  QTest::keyClick(window.ComboBoxType, Qt::Key_Down);
  QWheelEvent turn(QPointF(5, 5), window.ComboBoxType->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(window.ComboBoxType, &turn);
  EXPECT_EQ(window.ComboBoxType->currentIndex(), 0);  // the list did not move
  EXPECT_EQ(window.keys, (std::vector<VirtualKey>{VirtualKey::Down}));
  EXPECT_EQ(window.wheel, (std::vector<int>{-120}));

  hook.Hook(&window, window.ComboBoxType, 0);
  QTest::keyClick(window.ComboBoxType, Qt::Key_Down);
  EXPECT_EQ(window.ComboBoxType->currentIndex(), 1);
}

}  // namespace
