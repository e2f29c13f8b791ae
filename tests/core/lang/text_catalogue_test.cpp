/*
 * Checks the texts of the interface areas, each reached through its own accessor that takes an id
 * and answers in the current language. One hand-written list states which ids every area defines,
 * and the accessors are tested against it for both missing and surplus ids. The rows behind them
 * are then checked directly for completeness and unique ids. The remaining tests pin exact
 * wording, texts shared between areas, and which accessors fill placeholders from the shared
 * message arguments.
 */
#include "core/lang/text_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string_view>
#include <vector>

#include "core/lang/language_scope.h"
#include "core/lang/message_text.h"

namespace {

using test::LanguageScope;

// The ids that each area defines, as ranges.
struct AreaIds {
  std::string_view name;
  std::function<std::u16string(std::int32_t)> lookup;
  // Both ends of a range are included, so {0, 0} stands for the single id 0. Gaps between ranges
  // are ids that must give an empty text.
  std::vector<std::pair<int, int>> ranges;
};

const std::vector<AreaIds>& Areas() {
  // The list is built on the first call and reused afterwards, so the returned reference stays
  // valid for the whole run.
  static const std::vector<AreaIds> areas = {
      {"UiTextMain", zenk::UiTextMain, {{4, 6}, {12, 48}, {50, 63}}},
      {"UiTextCanvas", zenk::UiTextCanvas, {{0, 6}, {10, 40}}},
      {"UiTextLayer", zenk::UiTextLayer, {{0, 7}}},
      {"UiTextControl", zenk::UiTextControl, {{0, 14}, {20, 26}}},
      {"UiTextToolbar", zenk::UiTextToolbar, {{0, 25}}},
      {"UiTextPalette", zenk::UiTextPalette, {{0, 0}}},
      {"UiTextAlign", zenk::UiTextAlign, {{0, 0}}},
      {"UiTextObject", zenk::UiTextObject, {{0, 5}}},
      {"UiTextObject3D", zenk::UiTextObject3D, {{0, 17}, {20, 22}}},
      {"UiTextObjectComic", zenk::UiTextObjectComic, {{0, 3}}},
      {"UiTextBrush", zenk::UiTextBrush, {{0, 24}, {30, 40}}},
      {"UiTextBrushControl", zenk::UiTextBrushControl, {{0, 5}}},
      {"UiTextBrushDesign", zenk::UiTextBrushDesign, {{0, 14}}},
      {"UiTextProject", zenk::UiTextProject, {{0, 4}}},
      {"UiTextEnv", zenk::UiTextEnv, {{0, 8}}},
      {"UiTextFilterBalance", zenk::UiTextFilterBalance, {{0, 2}}},
      {"UiTextFilterLevel", zenk::UiTextFilterLevel, {{0, 2}}},
      {"UiTextFilterMosaic", zenk::UiTextFilterMosaic, {{0, 1}}},
      {"UiTextPrintOut", zenk::UiTextPrintOut, {{0, 2}}},
      {"UiTextNew", zenk::UiTextNew, {{0, 6}, {10, 14}}},
      {"UiTextNewProject", zenk::UiTextNewProject, {{0, 7}}},
      {"UiTextObjectText", zenk::UiTextObjectText, {{0, 2}}},
      {"UiTextDither", zenk::UiTextDither, {{0, 4}}},
      {"UiTextLayerHalftone", zenk::UiTextLayerHalftone, {{0, 2}}},
      {"UiTextLayerProperty", zenk::UiTextLayerProperty, {{0, 5}}},
      {"UiTextRasterizeOption", zenk::UiTextRasterizeOption, {{0, 1}}},
      {"UiTextProjectDelete", zenk::UiTextProjectDelete, {{0, 2}}},
      {"UiTextProjectExport", zenk::UiTextProjectExport, {{0, 3}}},
      {"UiTextProjectWeb", zenk::UiTextProjectWeb, {{0, 1}}},
      {"UiTextPSDOption", zenk::UiTextPSDOption, {{0, 1}}},
      {"UiTextSelectBorder", zenk::UiTextSelectBorder, {{0, 2}}},
      {"UiTextShortcut", zenk::UiTextShortcut, {{0, 0}}},
      {"UiTextShortcutCategory", zenk::UiTextShortcutCategory, {{0, 9}}},
      {"UiTextShortcutInput", zenk::UiTextShortcutInput, {{0, 0}}},
      {"UiTextTextureName", zenk::UiTextTextureName, {{0, 1}}},
  };
  return areas;
}

bool Defines(const AreaIds& area, int id) {
  return std::ranges::any_of(area.ranges, [id](auto r) { return id >= r.first && id <= r.second; });
}

TEST(TextCatalogue, EveryAreaAnswersExactlyItsIdsInEveryLanguage) {
  ASSERT_EQ(Areas().size(), 35u);
  for (const int language : {test::kJapanese, test::kEnglish, test::kChinese}) {
    // The accessors take no language parameter, so the interface language has to be set around the
    // lookups.
    LanguageScope scope(language);
    for (const auto& area : Areas()) {
      // Starting below zero also covers negative ids, which no area defines.
      for (int id = -2; id <= 60; ++id) {
        SCOPED_TRACE(testing::Message() << area.name << " " << id << " language " << language);
        // This compares two truth values, so it fails both when a defined id has no text and when
        // an undefined id has one. In UiTextMain, for example, 6 must give a text and 7 must not.
        EXPECT_EQ(area.lookup(id).empty(), !Defines(area, id));
      }
      // An id far beyond the ranges must be answered with an empty text as well.
      EXPECT_EQ(area.lookup(1 << 30), u"");
    }
  }
}

TEST(TextCatalogue, EveryRowHoldsThreeTextsAndEachIdOnce) {
  std::set<std::string_view> names;
  for (const auto& area : zenk::AllTextAreas()) {
    names.insert(area.name);
    // The set is new for each area because ids need to be unique only within their own area; many
    // areas start at 0.
    std::set<int> ids;
    for (const auto& row : area.rows) {
      SCOPED_TRACE(testing::Message() << area.name << " " << row.id);
      EXPECT_TRUE(ids.insert(row.id).second);
      EXPECT_FALSE(row.ja.empty());
      EXPECT_FALSE(row.en.empty());
      EXPECT_FALSE(row.zh.empty());
      // English texts must stay within ASCII, which catches a Japanese or Chinese text placed in
      // the wrong column.
      EXPECT_TRUE(std::ranges::all_of(row.en, [](char16_t c) { return c < 0x80; }));
    }
  }
  // Names are collected in a set, so this counts distinct areas. It has to agree with the size of
  // the list above, and a new area changes both numbers.
  EXPECT_EQ(names.size(), 35u);
}

TEST(TextCatalogue, TextsAreQuotedExactly) {
  struct Case {
    std::function<std::u16string(std::int32_t)> lookup;
    int id;
    int language;
    std::u16string_view expected;
  };
  // The comparison is exact, including leading and trailing spaces, line breaks and spelling. Some
  // Japanese and Chinese entries hold English words, and those are expected as they stand.
  const Case cases[] = {
      {zenk::UiTextMain, 6, test::kEnglish, u"The file is locked by other user. \n Continue?"},
      {zenk::UiTextMain, 47, test::kEnglish,
       u"In order to update the language setting, the program will be closed.  Please restart the "
       u"program after closing."},
      {zenk::UiTextMain, 33, test::kEnglish, u"It is alreay opened. Proceed?"},
      {zenk::UiTextMain, 46, test::kChinese, u"未能保存文件\n\n(可尝试用另存为)"},
      {zenk::UiTextCanvas, 6, test::kJapanese, u" (反転)"},
      {zenk::UiTextObject3D, 4, test::kChinese, u"旋转: "},
      {zenk::UiTextObject3D, 12, test::kJapanese, u"Stage"},
      {zenk::UiTextBrush, 24, test::kChinese, u"Image size is too large"},
      {zenk::UiTextBrush, 15, test::kEnglish, u"Brush Scrpt (*.bs)|*.bs"},
      {zenk::UiTextBrush, 16, test::kEnglish,
       u"Brush Image (*.bmp;*.png;*.jpg;*.frp)|*.bmp;*.png;*.jpg;*.jpeg;*.frp"},
      {zenk::UiTextToolbar, 25, test::kChinese, u"抓手(旋转)"},
      {zenk::UiTextNew, 14, test::kEnglish, u"Japanese Letter"},
      {zenk::UiTextShortcutInput, 0, test::kEnglish, u"Key is duplicated."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " language " << c.language);
    LanguageScope scope(c.language);
    EXPECT_EQ(c.lookup(c.id), c.expected);
  }
}

TEST(TextCatalogue, LayerPropertySharesTheHalftoneKinds) {
  for (const int language : {test::kJapanese, test::kEnglish, test::kChinese}) {
    LanguageScope scope(language);
    // Ids 0 to 2 must give the same text in both areas, so changing a halftone kind in only one of
    // them fails here.
    for (int id = 0; id <= 2; ++id) EXPECT_EQ(zenk::UiTextLayerProperty(id), zenk::UiTextLayerHalftone(id));
  }
  LanguageScope english(test::kEnglish);
  EXPECT_EQ(zenk::UiTextLayerProperty(1), u"Row Line");
  // From id 3 on, the layer property area has texts of its own.
  EXPECT_EQ(zenk::UiTextLayerProperty(3), u"Disabled");
}

TEST(TextCatalogue, PageDeleteFillsThePageNumbersButTheLayerPanelLeavesThem) {
  LanguageScope english(test::kEnglish);
  zenk::SetMessageArg(0, u"3");
  zenk::SetMessageArg(1, u"7");
  // This text uses both arguments: "3" goes into the first placeholder and "7" into the second.
  EXPECT_EQ(zenk::UiTextProjectDelete(1), u"Delete Pages (From p.3 to p.7)");
  zenk::SetMessageArg(0, u"12");
  // Argument 1 still holds "7" here, but this text has no place for it and shows only the new
  // argument 0.
  EXPECT_EQ(zenk::UiTextProjectDelete(0), u"Delete Page (Only p.12)");
  // The layer panel's accessor fills the layer name itself.
  EXPECT_EQ(zenk::UiTextLayer(0), u"Convert %0 to 1bpp layer?");
  // There is no fixture to clean up in this test, so the arguments are emptied by hand to keep
  // them out of later tests in the same process.
  zenk::SetMessageArg(0, u"");
  zenk::SetMessageArg(1, u"");
}

}  // namespace
