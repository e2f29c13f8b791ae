/*
 * Checks the conversions between UTF-16, UTF-8 and a selectable legacy code page against tables of
 * exact bytes. The UTF-8 conversions depend on their input alone, while the code page is
 * process-wide state: the last test switches it between conversions and leaves it on Japanese when
 * it ends.
 */
#include "core/base/text_convert.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes ints because byte values above 0x7F would be a narrowing error in a braced list of signed
// char; push_back also keeps zero bytes, at which a C string would end.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (const int v : values) s.push_back(static_cast<char>(v));
  return s;
}

TEST(WideToUtf8, EncodesEveryRangeAndKeepsUnpairedSurrogates) {
  struct Case {
    std::u16string in;
    std::string out;
  };
  // A pair is 0x10000 plus ten bits from each half: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
  // U+1F600. An unpaired half becomes three bytes of its own, but a high half in last place
  // becomes '?'.
  const Case cases[] = {
      {u"", ""},
      {u"\u0041", Bytes({0x41})},
      {u"\u007F", Bytes({0x7F})},
      {u"\u0080", Bytes({0xC2, 0x80})},
      {u"\u00E9", Bytes({0xC3, 0xA9})},
      {u"\u07FF", Bytes({0xDF, 0xBF})},
      {u"\u0800", Bytes({0xE0, 0xA0, 0x80})},
      {u"\u3042", Bytes({0xE3, 0x81, 0x82})},
      {u"\uFFFF", Bytes({0xEF, 0xBF, 0xBF})},
      {{0xD83D, 0xDE00}, Bytes({0xF0, 0x9F, 0x98, 0x80})},
      {{0xDBFF, 0xDFFF}, Bytes({0xF4, 0x8F, 0xBF, 0xBF})},
      {{0xDC00}, Bytes({0xED, 0xB0, 0x80})},
      {{0xD800, 0x41}, Bytes({0xED, 0xA0, 0x80, 0x41})},
      {{0xDBFF, 0xDBFF, 0xDC00}, Bytes({0xED, 0xAF, 0xBF, 0xF4, 0x8F, 0xB0, 0x80})},
      {{0x41, 0xD800}, "A?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.out));
    EXPECT_EQ(zenk::WideToUtf8(c.in), c.out);
  }
}

TEST(WideToUtf8, ChunkBoundariesLeaveNoTrace) {
  // 400 three-byte letters cross the encoder's 1000-byte chunk; so does a pair split at the edge.
  std::string expected;
  for (int i = 0; i < 400; ++i) expected += Bytes({0xE3, 0x81, 0x82});
  EXPECT_EQ(zenk::WideToUtf8(std::u16string(400, u'\u3042')), expected);

  // The pair takes units 999 and 1000, and its four bytes would start at byte 999 of a 1000-byte
  // chunk.
  std::u16string mixed(999, u'a');
  mixed += {0xD83D, 0xDE00, u'b'};
  EXPECT_EQ(zenk::WideToUtf8(mixed), std::string(999, 'a') + Bytes({0xF0, 0x9F, 0x98, 0x80}) + "b");
}

TEST(Utf8ToWide, RoundTripsWellFormedText) {
  const std::u16string text = u"レイヤー 1 \U0001F3A8 é";
  EXPECT_EQ(zenk::Utf8ToWide(zenk::WideToUtf8(text)), text);
  EXPECT_TRUE(zenk::IsValidUtf8(zenk::WideToUtf8(text)));
}

// A cut-off sequence counts as one part, so E3 81 gives one U+FFFD; a byte that cannot follow its
// lead starts a new part, so ED A0 80 gives three.
TEST(Utf8ToWide, ReplacesEachIllFormedPart) {
  struct Case {
    const char* name;
    std::string in;
    std::u16string out;
  };
  const Case cases[] = {
      {"stray continuation", Bytes({0x41, 0x80, 0x42}), u"A\uFFFDB"},
      {"truncated at end", Bytes({0x41, 0xE3, 0x81}), u"A\uFFFD"},
      {"truncated before ASCII", Bytes({0xE3, 0x81, 0x41}), u"\uFFFDA"},
      {"overlong", Bytes({0xC0, 0xAF}), u"\uFFFD\uFFFD"},
      {"encoded surrogate", Bytes({0xED, 0xA0, 0x80}), u"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", Bytes({0xF4, 0x90, 0x80, 0x80}), u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"invalid lead", Bytes({0xFF}), u"\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zenk::Utf8ToWide(c.in), c.out);
    EXPECT_FALSE(zenk::IsValidUtf8(c.in));
  }
}

TEST(AnsiText, DecodesLegacyCodePagesAndKeepsUtf8) {
  zenk::SetAnsiCodePage(zenk::AnsiCodePage::Japanese);
  EXPECT_EQ(zenk::AnsiToWide(""), u"");
  EXPECT_EQ(zenk::AnsiToWide(Bytes({0x93, 0xFA, 0x96, 0x7B})), u"日本");  // CP932
  EXPECT_EQ(zenk::AnsiToWide("\xE6\x97\xA5"), u"日");                     // valid UTF-8 stays UTF-8
  EXPECT_EQ(zenk::WideToAnsi(u"日本a"), Bytes({0x93, 0xFA, 0x96, 0x7B, 0x61}));
  EXPECT_EQ(zenk::WideToAnsi(u"a\u00E9\U0001F600"), "a??");  // é and the emoji are not in CP932

  zenk::SetAnsiCodePage(zenk::AnsiCodePage::Western);
  // E9 at the end is a cut-off UTF-8 sequence, so the bytes are read by the code page.
  EXPECT_EQ(zenk::AnsiToWide(Bytes({0x43, 0x61, 0x66, 0xE9})), u"Café");
  EXPECT_EQ(zenk::Utf8ToAnsi("Café"), Bytes({0x43, 0x61, 0x66, 0xE9}));

  zenk::SetAnsiCodePage(zenk::AnsiCodePage::SimplifiedChinese);
  EXPECT_EQ(zenk::AnsiToWide(Bytes({0xD6, 0xD0, 0xCE, 0xC4})), u"中文");  // GBK
  zenk::SetAnsiCodePage(zenk::AnsiCodePage::Japanese);
}

}  // namespace
