/*
 * Translates between key codes and key texts in both directions from one set of constant tables.
 * Digits, letters and function keys are found by their distance from the first key of their range,
 * the others by a linear search of the named keys. The two directions are not exact mirrors,
 * because "-" can be read but is never produced. There is no mutable state, so calls may come in
 * any order.
 */
#include "core/lang/key_text.h"

#include <algorithm>

namespace zenk {
namespace {

struct TKeyText {
  VirtualKey key;
  // Views a string literal, so the text returned to callers never expires.
  std::u16string_view text;
};

// The named and punctuation keys. Digits, capitals and F1 to F12 follow from their codes.
constexpr TKeyText kNamedKeys[] = {
    {VirtualKey::Backspace, u"BkSp"}, {VirtualKey::PageUp, u"PgUp"},   {VirtualKey::PageDown, u"PgDn"},
    {VirtualKey::End, u"End"},        {VirtualKey::Home, u"Home"},     {VirtualKey::Left, u"Left"},
    {VirtualKey::Up, u"Up"},          {VirtualKey::Right, u"Right"},   {VirtualKey::Down, u"Down"},
    {VirtualKey::Insert, u"Ins"},     {VirtualKey::Delete, u"Del"},    {VirtualKey::Colon, u":"},
    {VirtualKey::Semicolon, u";"},    {VirtualKey::Comma, u","},       {VirtualKey::Period, u"."},
    {VirtualKey::At, u"@"},           {VirtualKey::BracketLeft, u"["}, {VirtualKey::Backslash, u"\\"},
    {VirtualKey::BracketRight, u"]"},
};

// The texts of the single-character and function keys, by code.
constexpr std::u16string_view kDigits[] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"};
constexpr std::u16string_view kLetters[] = {u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"I",
                                            u"J", u"K", u"L", u"M", u"N", u"O", u"P", u"Q", u"R",
                                            u"S", u"T", u"U", u"V", u"W", u"X", u"Y", u"Z"};
constexpr std::u16string_view kFunctionKeys[] = {u"F1", u"F2", u"F3", u"F4",  u"F5",  u"F6",
                                                 u"F7", u"F8", u"F9", u"F10", u"F11", u"F12"};

// Only the default binding of Zoom Out uses it; the key capture window cannot produce it.
constexpr TKeyText kMinus = {VirtualKey::Minus, u"-"};

}  // namespace

std::u16string_view KeyTextOf(VirtualKey key) {
  const auto code = static_cast<int>(key);
  // The offset is the index: Digit3 lies 3 after Digit0 and gives kDigits[3], "3". This needs
  // consecutive codes, as do the two ranges below.
  if (IsDigitKey(key)) return kDigits[code - static_cast<int>(VirtualKey::Digit0)];
  if (IsLetterKey(key)) return kLetters[code - static_cast<int>(VirtualKey::A)];
  if (key >= VirtualKey::F1 && key <= VirtualKey::F12) {
    return kFunctionKeys[code - static_cast<int>(VirtualKey::F1)];
  }
  const auto found = std::ranges::find(kNamedKeys, key, &TKeyText::key);
  // An empty view means the key has no text. Minus ends here too, because kMinus is kept out of
  // kNamedKeys.
  return found != std::end(kNamedKeys) ? found->text : std::u16string_view{};
}

std::optional<VirtualKey> KeyCodeOf(std::u16string_view text) {
  // Comparisons take the whole text and respect case, so "f1" and "a" name no key.
  for (int n = 0; n < 10; ++n) {
    if (text == kDigits[n]) return DigitKey(n);
  }
  for (int n = 0; n < 26; ++n) {
    if (text == kLetters[n]) return LetterKey(static_cast<char>('A' + n));
  }
  for (int n = 0; n < 12; ++n) {
    // FunctionKey counts from 1 and the array from 0: "F10" is found at n = 9 and gives
    // FunctionKey(10).
    if (text == kFunctionKeys[n]) return FunctionKey(n + 1);
  }
  const auto found = std::ranges::find(kNamedKeys, text, &TKeyText::text);
  if (found != std::end(kNamedKeys)) return found->key;
  if (text == kMinus.text) return kMinus.key;
  // Reached by the empty text as well, since no table entry is empty.
  return std::nullopt;
}

}  // namespace zenk
