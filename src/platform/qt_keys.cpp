/*
 * Translates toolkit key events, modifiers and mouse buttons into the program's codes, and key
 * codes back into toolkit keys. `VirtualKeyFromQt` tries its sources from the most specific to the
 * most general: keypad, code ranges, scan code, US shifted symbols, then the named table. That
 * order decides keys that fit more than one source. The same table, read the other way, serves
 * `QtKeyOf`, so the order of its rows matters too.
 */
#include "platform/qt_keys.h"

#include <QGuiApplication>

#include <array>
#include <utility>

namespace zenk {
namespace {

// One pairing of a toolkit key with a program code. Several toolkit keys may share a code, but a
// second row for the same toolkit key would never be reached, since lookups stop at the first
// match.
struct TKeyRow {
  int qtKey;
  VirtualKey code;
};

// Keys whose code does not follow from a range. Punctuation is matched by the character typed, and
// each character goes to the key that carries it on the Japanese layout, whose key caps the stored
// key texts use.
constexpr std::array kNamedKeys{
    TKeyRow{Qt::Key_Backspace, VirtualKey::Backspace},
    TKeyRow{Qt::Key_Tab, VirtualKey::Tab},
    TKeyRow{Qt::Key_Backtab, VirtualKey::Tab},
    TKeyRow{Qt::Key_Return, VirtualKey::Enter},
    TKeyRow{Qt::Key_Enter, VirtualKey::Enter},
    TKeyRow{Qt::Key_Shift, VirtualKey::Shift},
    TKeyRow{Qt::Key_Control, VirtualKey::Ctrl},
    TKeyRow{Qt::Key_Alt, VirtualKey::Alt},
    TKeyRow{Qt::Key_Pause, VirtualKey::Pause},
    TKeyRow{Qt::Key_CapsLock, VirtualKey::CapsLock},
    TKeyRow{Qt::Key_Escape, VirtualKey::Escape},
    TKeyRow{Qt::Key_Henkan, VirtualKey::Convert},
    TKeyRow{Qt::Key_Muhenkan, VirtualKey::NonConvert},
    TKeyRow{Qt::Key_Space, VirtualKey::Space},
    TKeyRow{Qt::Key_PageUp, VirtualKey::PageUp},
    TKeyRow{Qt::Key_PageDown, VirtualKey::PageDown},
    TKeyRow{Qt::Key_End, VirtualKey::End},
    TKeyRow{Qt::Key_Home, VirtualKey::Home},
    TKeyRow{Qt::Key_Left, VirtualKey::Left},
    TKeyRow{Qt::Key_Up, VirtualKey::Up},
    TKeyRow{Qt::Key_Right, VirtualKey::Right},
    TKeyRow{Qt::Key_Down, VirtualKey::Down},
    TKeyRow{Qt::Key_Print, VirtualKey::PrintScreen},
    TKeyRow{Qt::Key_Insert, VirtualKey::Insert},
    TKeyRow{Qt::Key_Delete, VirtualKey::Delete},
    TKeyRow{Qt::Key_Colon, VirtualKey::Colon},
    TKeyRow{Qt::Key_Semicolon, VirtualKey::Semicolon},
    TKeyRow{Qt::Key_Comma, VirtualKey::Comma},
    TKeyRow{Qt::Key_Minus, VirtualKey::Minus},
    TKeyRow{Qt::Key_Period, VirtualKey::Period},
    TKeyRow{Qt::Key_Slash, VirtualKey::Slash},
    TKeyRow{Qt::Key_At, VirtualKey::At},
    TKeyRow{Qt::Key_BracketLeft, VirtualKey::BracketLeft},
    TKeyRow{Qt::Key_Backslash, VirtualKey::Backslash},
    TKeyRow{Qt::Key_yen, VirtualKey::Backslash},
    TKeyRow{Qt::Key_BracketRight, VirtualKey::BracketRight},
    TKeyRow{Qt::Key_AsciiCircum, VirtualKey::Caret},
    TKeyRow{Qt::Key_Underscore, VirtualKey::Underscore},
};

// With Shift, the digit keys of a US layout type these symbols, "!" for 1 to ")" for 0.
constexpr std::array kUsShiftedDigits{
    std::pair{Qt::Key_Exclam, 1},     std::pair{Qt::Key_At, 2},       std::pair{Qt::Key_NumberSign, 3},
    std::pair{Qt::Key_Dollar, 4},     std::pair{Qt::Key_Percent, 5},  std::pair{Qt::Key_AsciiCircum, 6},
    std::pair{Qt::Key_Ampersand, 7},  std::pair{Qt::Key_Asterisk, 8}, std::pair{Qt::Key_ParenLeft, 9},
    std::pair{Qt::Key_ParenRight, 0},
};

// On X11 and Wayland the scan code is the evdev code plus 8: the digit row runs from 10 ("1") to
// 19 ("0") on every layout.
int DigitOfScanCode(quint32 scanCode) {
  // A scan code of 0, the default of `VirtualKeyFromQt`, ends here as "no digit", so such calls go
  // on to the symbol table.
  if (scanCode < 10 || scanCode > 19) return -1;
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland"))) return -1;
  // Scan code 10 gives 1 and 18 gives 9; the remainder turns 19 into 0 instead of 10.
  return static_cast<int>((scanCode - 9) % 10);
}

// Covers only the keys whose keypad code differs from the main one. `None` sends the caller on to
// the ordinary lookup, which is how keypad Enter still becomes `Enter`.
VirtualKey KeypadKey(int qtKey) {
  // Keypad 7 becomes 0x60 + 7 = 0x67.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<VirtualKey>(0x60 + (qtKey - Qt::Key_0));
  switch (qtKey) {
    case Qt::Key_Asterisk:
      return VirtualKey::Multiply;
    case Qt::Key_Plus:
      return VirtualKey::Add;
    case Qt::Key_Minus:
      return VirtualKey::Subtract;
    case Qt::Key_Period:
    case Qt::Key_Comma:
      return VirtualKey::Decimal;
    case Qt::Key_Slash:
      return VirtualKey::Divide;
    default:
      return VirtualKey::None;
  }
}

}  // namespace

VirtualKey VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode) {
  if (modifiers.testFlag(Qt::KeypadModifier)) {
    // The keypad's arrows, Home, Ins and Enter (Num Lock off) are the same keys as the main ones.
    const VirtualKey keypad = KeypadKey(qtKey);
    if (keypad != VirtualKey::None) return keypad;
  }
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return DigitKey(qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
    return LetterKey(static_cast<char>('A' + (qtKey - Qt::Key_A)));
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return FunctionKey(qtKey - Qt::Key_F1 + 1);
  // Must come before the named table: on a German layout Shift+7 types "/", and scan code 16 gives
  // 7 here, where the table would give `Slash`.
  if (const int digit = DigitOfScanCode(nativeScanCode); digit >= 0) return DigitKey(digit);
  // "@" and "^" are also in the named table, so Shift has to be checked first: with it they mean 2
  // and 6, without it they are keys of their own.
  if (modifiers.testFlag(Qt::ShiftModifier)) {
    for (const auto& [symbol, digit] : kUsShiftedDigits) {
      if (symbol == qtKey) return DigitKey(digit);
    }
  }
  for (const TKeyRow& row : kNamedKeys) {
    if (row.qtKey == qtKey) return row.code;
  }
  return VirtualKey::None;
}

// Searches the named table first, so its punctuation wins over the digit rules. Keypad keys skip
// it, or keypad "-" would become `Minus` instead of `Subtract`. A symbol without a row still goes
// through the US symbols: "!" with Shift gives 1.
VirtualKey TypedKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
  for (const TKeyRow& row : kNamedKeys) {
    if (row.qtKey == qtKey && !modifiers.testFlag(Qt::KeypadModifier)) return row.code;
  }
  return VirtualKeyFromQt(qtKey, modifiers);
}

// Passing the scan code is what lets the digit row be recognised whatever symbol the layout typed.
VirtualKey VirtualKeyFromEvent(const QKeyEvent& event) {
  return VirtualKeyFromQt(event.key(), event.modifiers(), event.nativeScanCode());
}

int QtKeyOf(VirtualKey key) {
  const int code = static_cast<int>(key);
  // The ranges are undone by offset: 0x42 is one past 0x41 and gives `Key_B`, 0x73 gives F4.
  if (IsDigitKey(key)) return Qt::Key_0 + (code - 0x30);
  if (IsLetterKey(key)) return Qt::Key_A + (code - 0x41);
  if (IsFunctionKey(key)) return Qt::Key_F1 + (code - 0x70);
  // The first row with the code wins, so `Tab` comes back as `Key_Tab` and not `Key_Backtab`,
  // `Enter` as `Key_Return`, and `Backslash` as `Key_Backslash` rather than the yen key.
  // Reordering these rows changes the result.
  for (const TKeyRow& row : kNamedKeys) {
    if (row.code == key) return row.qtKey;
  }
  return 0;
}

// Modifiers and buttons without a line here, such as Meta or the side buttons, are dropped.
ShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  ShiftState state = ShiftState::None;
  if (modifiers.testFlag(Qt::ShiftModifier)) state |= ShiftState::Shift;
  if (modifiers.testFlag(Qt::AltModifier)) state |= ShiftState::Alt;
  if (modifiers.testFlag(Qt::ControlModifier)) state |= ShiftState::Ctrl;
  if (buttons.testFlag(Qt::LeftButton)) state |= ShiftState::Left;
  if (buttons.testFlag(Qt::RightButton)) state |= ShiftState::Right;
  if (buttons.testFlag(Qt::MiddleButton)) state |= ShiftState::Middle;
  return state;
}

MouseButton MouseButtonFromQt(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return MouseButton::None;
  }
}

}  // namespace zenk
