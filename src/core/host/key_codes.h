#pragma once
// The program's own key codes. Documents, "shortcut.xml" and the input dispatcher speak of keys by these
// numbers, so they keep the values of the keyboard codes the program has always used; the window layer
// turns the toolkit's keys into them. Punctuation codes name physical keys, and the characters on them
// follow the keyboard layout.
#include <cstdint>

namespace zenk {

enum class VirtualKey : std::uint16_t {
  None = 0x00,
  Backspace = 0x08,
  Tab = 0x09,
  Enter = 0x0D,
  Shift = 0x10,
  Ctrl = 0x11,
  Alt = 0x12,
  Pause = 0x13,
  CapsLock = 0x14,
  Escape = 0x1B,
  Convert = 0x1C,
  NonConvert = 0x1D,
  Space = 0x20,
  PageUp = 0x21,
  PageDown = 0x22,
  End = 0x23,
  Home = 0x24,
  Left = 0x25,
  Up = 0x26,
  Right = 0x27,
  Down = 0x28,
  PrintScreen = 0x2C,
  Insert = 0x2D,
  Delete = 0x2E,
  Digit0 = 0x30,
  Digit1 = 0x31,
  Digit2 = 0x32,
  Digit3 = 0x33,
  Digit4 = 0x34,
  Digit5 = 0x35,
  Digit6 = 0x36,
  Digit7 = 0x37,
  Digit8 = 0x38,
  Digit9 = 0x39,
  A = 0x41,
  B = 0x42,
  C = 0x43,
  D = 0x44,
  E = 0x45,
  F = 0x46,
  G = 0x47,
  H = 0x48,
  I = 0x49,
  J = 0x4A,
  K = 0x4B,
  L = 0x4C,
  M = 0x4D,
  N = 0x4E,
  O = 0x4F,
  P = 0x50,
  Q = 0x51,
  R = 0x52,
  S = 0x53,
  T = 0x54,
  U = 0x55,
  V = 0x56,
  W = 0x57,
  X = 0x58,
  Y = 0x59,
  Z = 0x5A,
  Numpad0 = 0x60,
  Numpad1 = 0x61,
  Numpad2 = 0x62,
  Numpad3 = 0x63,
  Numpad4 = 0x64,
  Numpad5 = 0x65,
  Numpad6 = 0x66,
  Numpad7 = 0x67,
  Numpad8 = 0x68,
  Numpad9 = 0x69,
  Multiply = 0x6A,
  Add = 0x6B,
  Subtract = 0x6D,
  Decimal = 0x6E,
  Divide = 0x6F,
  F1 = 0x70,
  F2 = 0x71,
  F3 = 0x72,
  F4 = 0x73,
  F5 = 0x74,
  F6 = 0x75,
  F7 = 0x76,
  F8 = 0x77,
  F9 = 0x78,
  F10 = 0x79,
  F11 = 0x7A,
  F12 = 0x7B,
  F13 = 0x7C,
  F14 = 0x7D,
  F15 = 0x7E,
  F16 = 0x7F,
  F17 = 0x80,
  F18 = 0x81,
  F19 = 0x82,
  F20 = 0x83,
  F21 = 0x84,
  F22 = 0x85,
  F23 = 0x86,
  F24 = 0x87,
  Colon = 0xBA,         // ":" key of the Japanese layout (";" on the US one)
  Semicolon = 0xBB,     // ";" key of the Japanese layout ("=" on the US one)
  Comma = 0xBC,         // ","
  Minus = 0xBD,         // "-"
  Period = 0xBE,        // "."
  Slash = 0xBF,         // "/"
  At = 0xC0,            // "@" key of the Japanese layout ("`" on the US one)
  BracketLeft = 0xDB,   // "["
  Backslash = 0xDC,     // "\\" (the yen key of the Japanese layout)
  BracketRight = 0xDD,  // "]"
  Caret = 0xDE,         // "^" key of the Japanese layout ("'" on the US one)
  Underscore = 0xE2,    // "\\ _" key beside the right Shift
};

/// The key of digit `n` (0 to 9) on the main keyboard.
constexpr VirtualKey DigitKey(int n) {
  return static_cast<VirtualKey>(0x30 + n);
}
/// The key of capital letter `c` ('A' to 'Z').
constexpr VirtualKey LetterKey(char c) {
  return static_cast<VirtualKey>(c);
}
/// Function key F`n` (1 to 24).
constexpr VirtualKey FunctionKey(int n) {
  return static_cast<VirtualKey>(0x70 + n - 1);
}

constexpr bool IsDigitKey(VirtualKey key) {
  return key >= VirtualKey::Digit0 && key <= VirtualKey::Digit9;
}
constexpr bool IsLetterKey(VirtualKey key) {
  return key >= VirtualKey::A && key <= VirtualKey::Z;
}
constexpr bool IsFunctionKey(VirtualKey key) {
  return key >= VirtualKey::F1 && key <= VirtualKey::F24;
}

}  // namespace zenk
