/*
 * Checks the table of window texts in English, Chinese and Japanese for its order, completeness
 * and exact wording. The tests read it in two ways: they walk AllCaptionTables to hold general
 * rules over the rows, or look up one window with FindCaptionRows, often through the helper Row.
 * Several rows may belong to one component when they fill a list, so row order carries meaning.
 * Most expectations are literal, so a change to the table usually needs a matching change here.
 */
#include "core/lang/caption_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/lang/language_scope.h"

namespace {

using zenk::CaptionProperty;
using zenk::TCaptionRow;

// Finds the first row of a component in one window's table, or null if there is none. For a list
// that is just its first entry. The pointer outlives the local `rows`, so FindCaptionRows has to
// hand out a view of lasting storage.
const TCaptionRow* Row(std::string_view form, std::string_view component) {
  const auto rows = zenk::FindCaptionRows(form);
  const auto found = std::ranges::find(rows, component, &TCaptionRow::component);
  return found != rows.end() ? &*found : nullptr;
}

// The main window, then the dialogs in the order in which they are translated, then the tool windows.
const std::vector<std::string_view> kForms = {
    "TMainForm",
    "TFormBgColor",
    "TFormBrushDesign",
    "TFormBrushSizeList",
    "TFormCustomLayer",
    "TFormCanvasReso",
    "TFormCanvasSize",
    "TFormDither",
    "TFormEnv",
    "TFormExport",
    "TFormGridSet",
    "TFormHomo",
    "TFormKomaDiv",
    "TFormLayerHalftone",
    "TFormLayerProperty",
    "TFormMove",
    "TFormMoveItem",
    "TFormName",
    "TFormNew",
    "TFormNewProject",
    "TFormObject3D",
    "TFormObject3DProperty",
    "TFormObjectAdd",
    "TFormObjectAddPolygon",
    "TFormObjectComic",
    "TFormObjectImg",
    "TFormObjectProperty",
    "TFormObjectText",
    "TFormPageAdd",
    "TFormPaletteProp",
    "TFormPrintOut",
    "TFormProgress",
    "TFormProjectDelete",
    "TFormProjectExport",
    "TFormProjectInsert",
    "TFormProjectWeb",
    "TFormPSDOption",
    "TFormRasterizeOption",
    "TFormRot",
    "TFormSelectBorder",
    "TFormSelectExtend",
    "TFormSelectMode",
    "TFormShortcut",
    "TFormShortcutInput",
    "TFormTab",
    "TFormTextureName",
    "TFormTextureProperty",
    "TFormZoom",
    "TFormFilterARGB",
    "TFormFilterBalance",
    "TFormFilterChannel",
    "TFormFilterConcent",
    "TFormFilterGauss",
    "TFormFilterHSV",
    "TFormFilterLevel",
    "TFormFilterMosaic",
    "TFormFilterMotion",
    "TFormFilterNoise",
    "TFormFilterPoster",
    "TFormFilterRadial",
    "TFormFilterRyusen",
    "TFormFilterTonecurve",
    "TFormFilterUni",
    "TFormColor",
    "TFormPalette",
    "TFormToolbar",
    "TFormBrushControl",
    "TFormNavi",
    "TFormControl",
    "TFormBrush",
    "TFormLayer",
    "TFormObject",
    "TFormProject",
};

TEST(CaptionTable, HoldsEveryWindowInTranslationOrder) {
  std::vector<std::string_view> forms;
  for (const auto& table : zenk::AllCaptionTables()) forms.push_back(table.form);
  // The vectors are compared element by element, so a window added, dropped or moved in the table
  // has to be changed at the same position in kForms.
  EXPECT_EQ(forms, kForms);
}

TEST(CaptionTable, EveryRowHasItsTexts) {
  for (const auto& table : zenk::AllCaptionTables()) {
    // Starts afresh for each window, since the same component name may occur in several.
    std::set<std::string_view> captioned;
    for (const auto& row : table.rows) {
      SCOPED_TRACE(testing::Message() << table.form << "." << row.component);
      EXPECT_FALSE(row.en.empty());
      EXPECT_FALSE(row.zh.empty());
      // The text object dialog is the one design with an empty title.
      const bool emptyDesign = table.form == "TFormObjectText" && row.component == zenk::kWindowTitle;
      // Works both ways: the one exempt title must be empty in Japanese, and any other Japanese
      // text must not be.
      EXPECT_EQ(row.ja.empty(), emptyDesign);
      EXPECT_TRUE(std::ranges::all_of(row.en, [](char16_t c) { return c < 0x80; }));
      // A list is refilled by several rows; any other control is set once.
      if (row.property != CaptionProperty::Items && row.property != CaptionProperty::Columns) {
        // insert reports false for a name already present, so a second row for the same control
        // fails even if its property differs.
        EXPECT_TRUE(captioned.insert(row.component).second);
      }
    }
  }
}

TEST(CaptionTable, ChineseRepeatsTheEnglishOnlyWhereTheDesignDoes) {
  // Units, "RGB", and the project window's page-number items, which are English in Chinese runs.
  const std::set<std::string> expected = {
      "TMainForm.SnapShapeCmItem",          "TMainForm.SnapShapeMmItem",
      "TFormFilterNoise.ComboBox",          "TFormProject.PageNombreAdjustItem",
      "TFormProject.PageNombreDefaultItem", "TFormProject.PageNombreCenterItem",
      "TFormProject.PageNombreOutsideItem", "TFormProject.PageNombreInsideItem",
      "TFormProject.PageNombreHideItem",    "TFormProject.PageNombrePageAdjustItem",
      "TFormProject.PageNombreDisableItem", "TFormProject.PageInsertItem",
      "TFormProject.PageRemoveItem",        "TFormProject.PageClearItem",
  };
  std::set<std::string> english;
  for (const auto& table : zenk::AllCaptionTables()) {
    for (const auto& row : table.rows) {
      // Keys are form and component, so list rows of one component that match collapse into a
      // single entry.
      if (row.zh == row.en) english.insert(std::string(table.form) + "." + std::string(row.component));
    }
  }
  // Equality catches both directions: a new row left in English, and a listed one that has since
  // been translated.
  EXPECT_EQ(english, expected);
}

TEST(CaptionTable, TablesHaveTheirRowCounts) {
  const std::pair<std::string_view, std::size_t> counts[] = {
      {"TMainForm", 184},   {"TFormControl", 52},     {"TFormLayer", 54},    {"TFormBrush", 33},
      {"TFormObject", 32},  {"TFormProject", 31},     {"TFormObject3D", 47}, {"TFormEnv", 36},
      {"TFormShortcut", 6}, {"TFormSelectBorder", 1},
  };
  for (const auto& [form, count] : counts) {
    SCOPED_TRACE(form);
    // These are rows, not controls: each list entry counts on its own.
    EXPECT_EQ(zenk::FindCaptionRows(form).size(), count);
  }
  // An unknown or empty window name yields no rows rather than an error.
  EXPECT_TRUE(zenk::FindCaptionRows("TFormNombreAdjust").empty());
  EXPECT_TRUE(zenk::FindCaptionRows("").empty());
}

TEST(CaptionTable, TextsAreQuotedExactly) {
  struct Case {
    std::string_view form;
    std::string_view component;
    int language;
    std::u16string_view expected;
  };
  const Case cases[] = {
      {"TMainForm", "FileItem", test::kEnglish, u"&File"},
      {"TMainForm", "FileNewItem", test::kChinese, u"新建(&N)..."},
      {"TMainForm", "FileSaveItem", test::kJapanese, u"保存(&S)"},
      {"TMainForm", "FileTabletInitItem", test::kChinese, u"初始化数位板(&I) "},
      {"TMainForm", "SnapShapeCmItem", test::kChinese, u"cm"},
      {"TFormPalette", zenk::kWindowTitle, test::kEnglish, u"Palatte"},
      {"TFormBrush", "BrushSmallItem", test::kEnglish, u"Samll Size"},
      {"TFormEnv", "LabelLeftRight", test::kEnglish, u"Left/Right"},
      {"TFormEnv", "CheckBoxSkipGrid", test::kEnglish, u"Hide Grid while using  Brush Snap"},
      {"TFormFilterBalance", "LabelMazenda", test::kEnglish, u"Mazenda"},
      {"TFormControl", "LabelDivWidth", test::kEnglish, u"Kerning"},
      {"TFormProject", "PageNombreAdjustItem", test::kChinese, u"&Nombre Adjustment"},
      {"TFormProgress", "BitBtnCancel", test::kChinese, u"中断"},
      {"TFormTextureProperty", "BitBtnOk", test::kChinese, u"粘贴"},
      {"TFormObjectText", zenk::kWindowTitle, test::kChinese, u"文本对象"},
      {"TFormNavi", "ToolButtonZoomIn", test::kJapanese, u"表示の拡大"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.form << "." << c.component);
    const auto* row = Row(c.form, c.component);
    // Stops the whole test, not just this case, because the next line dereferences the row.
    ASSERT_NE(row, nullptr);
    // The comparison is exact down to spacing: the trailing space of FileTabletInitItem and the
    // double space of CheckBoxSkipGrid are part of the text.
    EXPECT_EQ(zenk::CaptionText(*row, c.language), c.expected);
  }
}

TEST(CaptionTable, CommandCaptionsNameTheirOwnCommandInChinese) {
  // The row is dereferenced without a null check, so both components must exist in their tables.
  EXPECT_EQ(Row("TMainForm", "EditPasteItem")->zh, u"粘贴(&V)...");
  EXPECT_EQ(Row("TFormBrush", "DeleteGroupItem")->zh, u"删除组(&D)");
}

TEST(CaptionTable, ListsAreRefilledInTableOrder) {
  std::vector<std::u16string_view> items;
  for (const auto& row : zenk::FindCaptionRows("TFormLayerProperty")) {
    // Only rows of this component are collected, in table order, which becomes the order of the
    // entries in the list.
    if (row.component == "ComboBoxAA") {
      EXPECT_EQ(row.property, CaptionProperty::Items);
      items.push_back(row.en);
    }
  }
  EXPECT_EQ(items, (std::vector<std::u16string_view>{u"Each", u"On", u"Off"}));

  std::vector<std::u16string_view> columns;
  for (const auto& row : zenk::FindCaptionRows("TFormShortcut")) {
    if (row.property == CaptionProperty::Columns) columns.push_back(row.zh);
  }
  EXPECT_EQ(columns, (std::vector<std::u16string_view>{u"动作", u"快捷键"}));
  EXPECT_EQ(Row("TFormDither", "StatusBar")->property, CaptionProperty::SimpleText);
  EXPECT_EQ(Row("TFormLayer", "SpeedButtonRemove")->property, CaptionProperty::Hint);
}

TEST(CaptionTable, AntiAliasingCaptionsFollowTheLanguage) {
  // Counting the matches keeps the loop from passing with none found; a box whose Japanese text
  // changed would also show up as a count below 7.
  int boxes = 0;
  for (const auto& row : zenk::FindCaptionRows("TFormControl")) {
    if (row.ja == u"アンチエイリアシング") {
      ++boxes;
      EXPECT_EQ(row.en, u"Anti-aliasing");
      EXPECT_EQ(row.zh, u"消除锯齿");
    }
  }
  EXPECT_EQ(boxes, 7);
}

}  // namespace
