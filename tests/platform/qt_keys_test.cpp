/*
 * These tests check the translation between toolkit key events and the program's own virtual keys,
 * in both directions. Forward, a Qt key and its modifiers become a VirtualKey, whose text comes
 * from KeyTextOf; backward, QtKeyOf must give a key that translates to the same VirtualKey again.
 * Modifiers matter on the way in, because they tell a shifted digit from a typed symbol and a
 * keypad key from its twin.
 */
#include "platform/qt_keys.h"

#include <gtest/gtest.h>

#include "core/lang/key_text.h"

namespace {

using zenk::VirtualKey;

// What the toolkit reports for a key, and the key text the capture window must take from it.
TEST(QtKeys, ToolkitKeysGiveTheKeyTextsOfTheirKeys) {
  struct TCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    std::u16string_view text;
  };
  const TCase cases[] = {
      {Qt::Key_N, Qt::ControlModifier, u"N"},
      {Qt::Key_7, Qt::NoModifier, u"7"},
      {Qt::Key_F12, Qt::NoModifier, u"F12"},
      {Qt::Key_Backspace, Qt::NoModifier, u"BkSp"},
      {Qt::Key_PageDown, Qt::NoModifier, u"PgDn"},
      {Qt::Key_Insert, Qt::ShiftModifier, u"Ins"},
      // A US layout types the digit row's symbols with Shift; the key is still the digit.
      {Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier, u"1"},
      {Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier, u"3"},
      {Qt::Key_ParenRight, Qt::ShiftModifier, u"0"},
      // Punctuation by the character typed, whatever it took to type it.
      {Qt::Key_Colon, Qt::ShiftModifier, u":"},
      {Qt::Key_Colon, Qt::NoModifier, u":"},
      {Qt::Key_Semicolon, Qt::NoModifier, u";"},
      {Qt::Key_At, Qt::NoModifier, u"@"},
      {Qt::Key_BracketLeft, Qt::NoModifier, u"["},
      {Qt::Key_Backslash, Qt::NoModifier, u"\\"},
      {Qt::Key_yen, Qt::NoModifier, u"\\"},
      // Keys outside the table.
      {Qt::Key_Minus, Qt::ControlModifier, u""},
      {Qt::Key_Space, Qt::NoModifier, u""},
      {Qt::Key_F13, Qt::NoModifier, u""},
      {Qt::Key_Control, Qt::ControlModifier, u""},
      {Qt::Key_4, Qt::KeypadModifier, u""},
      {Qt::Key_Meta, Qt::NoModifier, u""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.qtKey);
    // An empty text does not mean the key was unknown: the keypad 4 has the code Numpad4, as the
    // next test shows, but no text to bind it by.
    EXPECT_EQ(zenk::KeyTextOf(zenk::VirtualKeyFromQt(c.qtKey, c.modifiers)), c.text);
  }
}

TEST(QtKeys, KeypadKeysKeepTheirOwnCodesAndItsArrowsAreArrows) {
  EXPECT_EQ(zenk::VirtualKeyFromQt(Qt::Key_4, Qt::KeypadModifier), VirtualKey::Numpad4);
  EXPECT_EQ(zenk::VirtualKeyFromQt(Qt::Key_Asterisk, Qt::KeypadModifier), VirtualKey::Multiply);
  // The keypad flag alone does not decide the code: it turns 4 into Numpad4, yet Left and Enter
  // keep their ordinary codes.
  EXPECT_EQ(zenk::VirtualKeyFromQt(Qt::Key_Left, Qt::KeypadModifier), VirtualKey::Left);
  EXPECT_EQ(zenk::VirtualKeyFromQt(Qt::Key_Enter, Qt::KeypadModifier), VirtualKey::Enter);
}

TEST(QtKeys, EveryKeyTextGoesBackToTheToolkitKeyItCameFrom) {
  // The walk starts from virtual keys because the other direction is not one to one: Key_Backslash
  // and Key_yen both give the text "\".
  for (int code = 0; code < 256; ++code) {
    const auto key = static_cast<VirtualKey>(code);
    if (zenk::KeyTextOf(key).empty()) continue;
    SCOPED_TRACE(code);
    const int qtKey = zenk::QtKeyOf(key);
    ASSERT_NE(qtKey, 0);
    // No modifiers are passed, so QtKeyOf has to return a key that is recognised without Shift.
    EXPECT_EQ(zenk::VirtualKeyFromQt(qtKey, Qt::NoModifier), key);
  }
}

TEST(QtKeys, ModifiersAndButtonsBecomeOneShiftState) {
  using zenk::ShiftState;
  // Keyboard modifiers and mouse buttons arrive as two separate flag sets and leave as one mask.
  const ShiftState state =
      zenk::ShiftStateFromQt(Qt::ShiftModifier | Qt::ControlModifier, Qt::LeftButton | Qt::MiddleButton);
  EXPECT_EQ(state, ShiftState::Shift | ShiftState::Ctrl | ShiftState::Left | ShiftState::Middle);
  EXPECT_EQ(zenk::MouseButtonFromQt(Qt::RightButton), zenk::MouseButton::Right);
  EXPECT_EQ(static_cast<int>(zenk::MouseButtonFromQt(Qt::MiddleButton)), 4);
  // A button without a counterpart becomes None instead of borrowing another button's value.
  EXPECT_EQ(zenk::MouseButtonFromQt(Qt::BackButton), zenk::MouseButton::None);
}

}  // namespace
