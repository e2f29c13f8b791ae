/*
 * Runs the colour commands by action name on a real main window and checks that the control's
 * colours, the picker, the label and the menu ticks agree afterwards. The fixture builds a new
 * window for each test, with its settings under the test's own temporary folder. Tests act through
 * RunCommand and read menu ticks through Checked, which refreshes the command states first.
 */
#include <gtest/gtest.h>

#include <QAction>

#include "core/base/text_convert.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/main_menu.h"
#include "ui/panels/color/color_win.h"
#include "ui/panels/color/palette_win.h"

namespace zenk {
namespace {

class ColorCommands : public ::testing::Test {
 protected:
  ColorCommands() {
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
    main = std::make_unique<TMainForm>(startup);
    colour = main->ToolWindows().Find<TFormColor>();
  }
  // A menu item that isn't found counts as unchecked, so a false result alone doesn't show that
  // the item exists.
  bool Checked(std::string_view action) {
    main->UpdateCommandStates();
    const QAction* item = FindMenuAction(*main, action);
    return item && item->isChecked();
  }

  // Declared before the window, so it is destroyed after it and outlives its use as the settings
  // folder.
  test::TempDir dir;
  std::unique_ptr<TMainForm> main;
  TFormColor* colour = nullptr;
};

TEST_F(ColorCommands, SwapAndResetMoveThePickerWithTheColours) {
  ASSERT_NE(colour, nullptr);
  CMangaControl& control = main->GetControl();
  control.SetForeColor(0xffff0000u);
  control.SetBackColor(0xff0000ffu);
  main->RunCommand("ActionColorSwap");
  EXPECT_EQ(control.GetForeColor(), 0xff0000ffu);
  EXPECT_EQ(control.GetBackColor(), 0xffff0000u);
  EXPECT_EQ(colour->Picker().GetActiveSlot(), 1);
  // The picker shows the nearest colour it has; the labels show the colour itself.
  const std::uint32_t shown = colour->Picker().GetColor();
  // Compares blue, green and red in turn, here 255, 0 and 0, each within 4; alpha is left out.
  for (int shift : {0, 8, 16}) {
    EXPECT_NEAR(static_cast<int>((shown >> shift) & 0xff), static_cast<int>((0xff0000ffu >> shift) & 0xff),
                4);
  }
  EXPECT_EQ(colour->LabelRGB->text(), QStringLiteral("#0000FF"));

  main->RunCommand("ActionColorInit");
  EXPECT_EQ(control.GetForeColor(), 0xff000000u);
  EXPECT_EQ(control.GetBackColor(), 0xffffffffu);
  EXPECT_EQ(colour->Picker().GetActiveSlot(), 0);
  EXPECT_EQ(colour->Picker().GetColor(), 0xff000000u);
}

TEST_F(ColorCommands, TransparencyCommandsSetClearAndToggleTheFlag) {
  CMangaControl& control = main->GetControl();
  main->RunCommand("ActionColorTrans");
  EXPECT_TRUE(control.transparentColor);
  EXPECT_TRUE(Checked("ActionColorTrans"));
  EXPECT_FALSE(Checked("ActionColorForeBg"));
  main->RunCommand("ActionColorForeBg");
  EXPECT_FALSE(control.transparentColor);
  // The flag was just cleared, so true here comes from the toggle.
  main->RunCommand("ActionColorToggle");
  EXPECT_TRUE(control.transparentColor);
}

TEST_F(ColorCommands, BarAndWheelSwitchThePickerAndResetTheColours) {
  ASSERT_NE(colour, nullptr);
  EXPECT_TRUE(Checked("ColorBarItem"));
  // Any colour but black will do: the later check for black then shows that switching the picker
  // reset it.
  main->GetControl().SetForeColor(0xff123456u);
  main->RunCommand("ColorWheelItem");
  EXPECT_EQ(colour->PickerType(), 1);
  EXPECT_TRUE(Checked("ColorWheelItem"));
  EXPECT_FALSE(Checked("ColorBarItem"));
  EXPECT_EQ(main->GetControl().GetForeColor(), 0xff000000u);
  main->RunCommand("ColorBarItem");
  EXPECT_EQ(colour->PickerType(), 0);
}

TEST_F(ColorCommands, LockPaletteTogglesTheLock) {
  TFormPalette* palette = main->ToolWindows().Find<TFormPalette>();
  ASSERT_NE(palette, nullptr);
  EXPECT_FALSE(Checked("ColorLockPaletteItem"));
  main->RunCommand("ColorLockPaletteItem");
  EXPECT_TRUE(palette->View().IsLocked());
  EXPECT_TRUE(Checked("ColorLockPaletteItem"));
  // The same command again must unlock, which tells a toggle from a plain set.
  main->RunCommand("ColorLockPaletteItem");
  EXPECT_FALSE(palette->View().IsLocked());
}

}  // namespace
}  // namespace zenk
