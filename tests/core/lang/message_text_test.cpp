/*
 * Checks how a message id becomes text. The interface language picks one of a row's three texts,
 * Japanese stands in for an empty translation or an unknown language, and the stored arguments
 * then replace the placeholders. Language and arguments are both state shared by the whole
 * process, so LanguageScope restores the one and the fixture clears the other.
 */
#include "core/lang/message_text.h"

#include <gtest/gtest.h>

#include "core/lang/language_scope.h"

namespace {

using test::LanguageScope;

class MessageText : public ::testing::Test {
 protected:
  // Arguments outlive the test that sets them, so all three slots are emptied here. Without this,
  // a "Sky" left in slot 0 would show up in later tests.
  void TearDown() override {
    for (int i = 0; i < 3; ++i) zenk::SetMessageArg(i, u"");
  }
};

TEST_F(MessageText, EveryIdHasItsThreeTexts) {
  for (int id = 0; id < zenk::kMessageCount; ++id) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(zenk::GetMessageTextJA(id).empty());
    EXPECT_FALSE(zenk::GetMessageTextEN(id).empty());
    EXPECT_FALSE(zenk::GetMessageTextZH(id).empty());
  }
  EXPECT_EQ(zenk::kMessageCount, 112);
}

TEST_F(MessageText, FollowsTheLanguageAndTakesJapaneseForAnUnknownOne) {
  struct Case {
    int language;
    std::u16string layer;
  };
  const Case cases[] = {{0, u"レイヤー"}, {1, u"Layer"}, {2, u"图层"}, {3, u"レイヤー"}, {-5, u"レイヤー"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    LanguageScope language(c.language);
    EXPECT_EQ(zenk::GetMessageText(28), c.layer);
  }
}

TEST_F(MessageText, AnEmptyTranslationFallsBackToJapanese) {
  const zenk::TMessageRow row = {u"日本語", u"", u"中文"};
  EXPECT_EQ(zenk::MessageTextIn(row, test::kEnglish), u"日本語");
  EXPECT_EQ(zenk::MessageTextIn(row, test::kChinese), u"中文");
  const zenk::TMessageRow untranslated = {u"日本語", u"English", u""};
  EXPECT_EQ(zenk::MessageTextIn(untranslated, test::kChinese), u"日本語");
  EXPECT_EQ(zenk::MessageTextIn(untranslated, test::kEnglish), u"English");
  EXPECT_EQ(zenk::MessageTextIn(untranslated, 3), u"日本語");
}

TEST_F(MessageText, KeepsTrailingAndDoubleSpaces) {
  LanguageScope english(test::kEnglish);
  EXPECT_EQ(zenk::GetMessageText(34), u"Draw Selection Outline ");
  EXPECT_EQ(zenk::GetMessageText(79), u"Click to ZoomIn, ");
  EXPECT_NE(zenk::GetMessageText(56).find(u"key.  Partial"), std::u16string::npos);
}

TEST_F(MessageText, UnknownIdsGiveEmptyText) {
  LanguageScope english(test::kEnglish);
  zenk::SetMessageArg(0, u"Sky");
  EXPECT_EQ(zenk::GetMessageText(112), u"");
  EXPECT_EQ(zenk::GetMessageText(-1), u"");
  EXPECT_EQ(zenk::GetMessageTextJA(112), u"");
}

TEST_F(MessageText, ArgumentsFillTheFirstPlaceholderAndPersist) {
  LanguageScope english(test::kEnglish);
  zenk::SetMessageArg(0, u"Sky");
  EXPECT_EQ(zenk::GetMessageText(4), u"Copy of Sky");
  // Reading message 4 did not use the argument up; the same "Sky" fills message 96.
  EXPECT_EQ(zenk::GetMessageText(96), u"Remaining Sky seconds");

  // Only slots 0 to 2 exist. Other indexes are ignored and leave the stored arguments as they
  // were.
  zenk::SetMessageArg(3, u"ignored");
  zenk::SetMessageArg(-1, u"ignored");
  EXPECT_EQ(zenk::GetMessageText(4), u"Copy of Sky");
}

TEST_F(MessageText, ApplyReplacesEachPlaceholderOnceInOrder) {
  zenk::SetMessageArg(0, u"<%1>");
  zenk::SetMessageArg(1, u"B");
  zenk::SetMessageArg(2, u"C");
  std::u16string text = u"%0 %0 %1 %2 %2";
  // The steps give "<%1> %0 %1 %2 %2", then "<B> %0 %1 %2 %2", then "<B> %0 %1 C %2".
  zenk::ApplyMessageArgs(text);
  // Argument 0 brings in a "%1", which is the first one the second step finds.
  EXPECT_EQ(text, u"<B> %0 %1 C %2");
}

TEST_F(MessageText, AnArgumentNeverSetIsEmpty) {
  LanguageScope japanese(test::kJapanese);
  // The placeholder is removed even when its argument is empty, so only the suffix remains.
  EXPECT_EQ(zenk::GetMessageText(4), u"のコピー");
}

}  // namespace
