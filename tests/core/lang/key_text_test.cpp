/*
 * Checks the lookup between virtual key codes and the short key texts that bindings store, in both
 * directions.
 */
#include "core/lang/key_text.h"

#include <gtest/gtest.h>

namespace {

using zenk::VirtualKey;

TEST(KeyText, NamesTheKeysThatBindingsStore) {
  const std::pair<int, std::u16string_view> cases[] = {
      {0x08, u"BkSp"}, {0x21, u"PgUp"}, {0x22, u"PgDn"},  {0x23, u"End"},  {0x24, u"Home"},
      {0x25, u"Left"}, {0x26, u"Up"},   {0x27, u"Right"}, {0x28, u"Down"}, {0x2D, u"Ins"},
      {0x2E, u"Del"},  {0xBA, u":"},    {0xBB, u";"},     {0xBC, u","},    {0xBE, u"."},
      {0xC0, u"@"},    {0xDB, u"["},    {0xDC, u"\\"},    {0xDD, u"]"},    {0x30, u"0"},
      {0x39, u"9"},    {0x41, u"A"},    {0x5A, u"Z"},     {0x70, u"F1"},   {0x7B, u"F12"},
  };
  // Each pair is checked both ways, so a text must lead back to the very code that produced it.
  for (const auto& [code, text] : cases) {
    SCOPED_TRACE(code);
    const auto key = static_cast<VirtualKey>(code);
    EXPECT_EQ(zenk::KeyTextOf(key), text);
    EXPECT_EQ(zenk::KeyCodeOf(text), key);
  }
}

TEST(KeyText, KeysOutsideTheTableGiveNoText) {
  // 0x7C directly follows F12 at 0x7B, so the function keys with a text end there.
  for (const int code :
       {0x00, 0x09, 0x0D, 0x10, 0x11, 0x12, 0x1B, 0x20, 0x60, 0x69, 0x7C, 0xBD, 0xDE, 0xE2}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(zenk::KeyTextOf(static_cast<VirtualKey>(code)), u"");
  }
}

TEST(KeyText, OnlyKnownTextsNameAKey) {
  EXPECT_EQ(zenk::KeyCodeOf(u"-"), VirtualKey::Minus);
  // Near misses count as unknown: "n" fails although "N" is a key, and "PgDown" fails because the
  // text is "PgDn".
  for (const std::u16string_view text : {u"", u"n", u"F13", u"Backspace", u"Ctrl+N", u"PgDown", u" "}) {
    EXPECT_FALSE(zenk::KeyCodeOf(text).has_value());
  }
}

}  // namespace
