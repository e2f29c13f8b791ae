/*
 * Checks the table of commands and their key bindings in memory: its order and categories, the
 * defaults, the search for duplicates, edits by id, backup and restore, and the command names in
 * each language. A table is constructed with the default bindings but with ids in place of names,
 * and SetCommandNames fills in names and categories for the language set at that moment. Most
 * tests compare bindings through their text form, such as "Ctrl+Shift+N", or count the bound
 * commands.
 */
#include "core/lang/shortcut_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/lang/language_scope.h"
#include "support/shortcut_text.h"

namespace {

using test::LanguageScope;
using zenk::CFrelinShortcut;
using zenk::CShortcutPattern;

// The id stays empty because the callers use only the modifiers and the key.
CShortcutPattern Binding(bool ctrl, bool shift, bool alt, std::u16string key) {
  return CShortcutPattern(u"", ctrl, shift, alt, std::move(key));
}

int BoundCount(const CFrelinShortcut& table) {
  int bound = 0;
  for (std::size_t i = 0; i < table.Count(); ++i) bound += table.At(i).IsBound() ? 1 : 0;
  return bound;
}

TEST(ShortcutTable, ListsTheCommandsByCategory) {
  const CFrelinShortcut table;
  ASSERT_EQ(table.Count(), 139u);
  EXPECT_EQ(table.At(0).id, u"FileNew");
  EXPECT_EQ(table.At(138).id, u"BrushSizeSmall");
  // Until SetCommandNames runs, the name is just the id and the category is empty.
  EXPECT_EQ(table.At(0).name, u"FileNew");
  EXPECT_EQ(table.At(0).category, u"");

  // The sizes add up to 139, the size of the table.
  const std::pair<std::u16string_view, std::size_t> sizes[] = {
      {u"File", 11}, {u"Edit", 18}, {u"Select", 10}, {u"Filter", 20}, {u"View", 14},
      {u"Snap", 14}, {u"Color", 5}, {u"Tool", 26},   {u"Layer", 17},  {u"Brush", 4},
  };
  std::set<std::u16string> ids;
  for (const auto& [prefix, size] : sizes) {
    std::vector<CShortcutPattern> commands;
    table.CollectCategory(prefix, commands);
    EXPECT_EQ(commands.size(), size);
    for (const auto& c : commands) ids.insert(c.id);
  }
  // With sizes that total 139, finding 139 distinct ids proves that each command falls under
  // exactly one prefix. FilterLast, for example, is not taken for a File command.
  EXPECT_EQ(ids.size(), 139u);

  std::vector<CShortcutPattern> none;
  // An empty prefix selects nothing, although every id could be said to start with it.
  table.CollectCategory(u"", none);
  EXPECT_TRUE(none.empty());
}

TEST(ShortcutTable, StartsWithTheDefaultBindings) {
  const CFrelinShortcut table;
  EXPECT_EQ(BoundCount(table), 74);
  // LayerAdd3 and LayerAdd32 show that ids are matched in full. An unbound command and an unknown
  // id both give an empty text.
  const std::pair<std::u16string_view, std::u16string_view> texts[] = {
      {u"FileNew", u"Ctrl+N"},
      {u"FileNewClip", u"Ctrl+Shift+N"},
      {u"EditResize", u"Ctrl+Alt+C"},
      {u"EditFill", u"Ins"},
      {u"EditFillPat", u"Shift+Ins"},
      {u"ViewZoomOut", u"Ctrl+-"},
      {u"ViewZoomIn", u"Ctrl+;"},
      {u"SnapGrid", u"F1"},
      {u"LayerAdd3", u""},
      {u"LayerAdd32", u"Ctrl+Shift+3"},
      {u"BrushSizeLarge", u"@"},
      {u"BrushSizeSmall", u":"},
      {u"FileNewProject", u""},
      {u"NoSuchCommand", u""},
  };
  for (const auto& [id, text] : texts) {
    // Narrowing each UTF-16 unit to a char is enough here because these ids are plain ASCII.
    SCOPED_TRACE(std::string(id.begin(), id.end()));
    EXPECT_EQ(BindingTextOf(table, id), text);
  }

  // No two defaults share a binding.
  for (std::size_t i = 0; i < table.Count(); ++i) {
    if (!table.At(i).IsBound()) continue;
    CShortcutPattern owner;
    // The search returns the first match, so a command that finds itself has no earlier one with
    // the same binding. Run over all bound commands, this would expose any shared pair at its
    // later member.
    ASSERT_TRUE(table.FindDuplicate(table.At(i), owner));
    EXPECT_EQ(owner.id, table.At(i).id);
  }
}

TEST(ShortcutTable, BindingTextJoinsModifiersAndKey) {
  EXPECT_EQ(zenk::BindingText(Binding(true, true, true, u"Del")), u"Ctrl+Shift+Alt+Del");
  EXPECT_EQ(zenk::BindingText(Binding(false, false, true, u"F5")), u"Alt+F5");
  // The plus sign belongs to the modifier, so it stays even when no key follows.
  EXPECT_EQ(zenk::BindingText(Binding(true, false, false, u"")), u"Ctrl+");
  EXPECT_EQ(zenk::BindingText(Binding(false, false, false, u"")), u"");
}

TEST(ShortcutTable, FindsTheFirstCommandWithABinding) {
  const CFrelinShortcut table;
  CShortcutPattern found(u"Untouched");
  // On success the output pattern is overwritten with the command that owns the binding.
  EXPECT_TRUE(table.FindDuplicate(Binding(true, false, false, u"N"), found));
  EXPECT_EQ(found.id, u"FileNew");
  EXPECT_TRUE(found.ctrl);
  // Modifiers must match exactly: Ctrl+N and Ctrl+Shift+N belong to different commands.
  EXPECT_TRUE(table.FindDuplicate(Binding(true, true, false, u"N"), found));
  EXPECT_EQ(found.id, u"FileNewClip");

  CShortcutPattern kept(u"Untouched");
  // Key texts are compared with case, so "n" does not match the "N" of FileNew. When nothing is
  // found, the output pattern keeps its old content.
  EXPECT_FALSE(table.FindDuplicate(Binding(true, false, false, u"n"), kept));
  EXPECT_FALSE(table.FindDuplicate(Binding(true, false, false, u"M"), kept));
  EXPECT_EQ(kept.id, u"Untouched");
}

TEST(ShortcutTable, BindingsChangeByIdOnly) {
  CFrelinShortcut table;
  table.ApplyBinding(CShortcutPattern(u"FileNewProject", true, false, true, u"P"));
  EXPECT_EQ(BindingTextOf(table, u"FileNewProject"), u"Ctrl+Alt+P");
  table.ApplyBinding(CShortcutPattern(u"Nothing", true, false, false, u"Q"));
  // The 74 defaults plus FileNewProject make 75; the unknown id neither changes a command nor adds
  // one.
  EXPECT_EQ(BoundCount(table), 75);

  table.ClearBinding(u"FileNew");
  EXPECT_EQ(BindingTextOf(table, u"FileNew"), u"");
  table.ClearAll();
  EXPECT_EQ(BoundCount(table), 0);
  // Defaults replace the current state rather than adding to it, so the binding given to
  // FileNewProject above is gone afterwards.
  table.SetDefaults();
  EXPECT_EQ(BoundCount(table), 74);
  EXPECT_EQ(BindingTextOf(table, u"FileNewProject"), u"");
}

TEST(ShortcutTable, BackupUndoesEverythingDoneSinceItWasTaken) {
  CFrelinShortcut table;
  // This edit comes before the backup and makes the saved state differ from the defaults. A
  // restore that merely reset the table would give 74 bindings instead of 75 and lose F9.
  table.ApplyBinding(CShortcutPattern(u"FileNewProject", false, false, false, u"F9"));
  table.TakeBackup();
  table.ClearAll();
  table.SetDefaults();
  table.ApplyBinding(CShortcutPattern(u"ToolBrush", false, false, false, u"Q"));
  // One restore undoes all three changes, and ToolBrush gets its "B" back.
  table.RestoreBackup();
  EXPECT_EQ(BindingTextOf(table, u"FileNewProject"), u"F9");
  EXPECT_EQ(BindingTextOf(table, u"ToolBrush"), u"B");
  EXPECT_EQ(BoundCount(table), 75);
}

TEST(ShortcutTable, PatternOperationsKeepTheNames) {
  CShortcutPattern pattern(u"FileOpen", true, false, false, u"O");
  pattern.category = u"File";
  pattern.name = u"Open";
  CShortcutPattern other(u"Other", false, true, true, u"X");
  EXPECT_FALSE(pattern.SameBinding(other));
  // Only the modifiers and the key are taken over; id, name and category still describe the
  // original command. Clear follows the same rule.
  pattern.CopyBinding(other);
  EXPECT_TRUE(pattern.SameBinding(other));
  EXPECT_EQ(pattern.id, u"FileOpen");
  EXPECT_EQ(pattern.name, u"Open");
  pattern.Clear();
  EXPECT_EQ(zenk::BindingText(pattern), u"");
  EXPECT_EQ(pattern.category, u"File");
}

TEST(ShortcutTable, NamesCommandsInTheInterfaceLanguage) {
  struct Case {
    int language;
    std::size_t index;
    std::u16string_view name;
    std::u16string_view category;
  };
  const Case cases[] = {
      {test::kEnglish, 0, u"New", u"File"},
      {test::kJapanese, 0, u"新規作成", u"ファイル"},
      {test::kChinese, 0, u"新建", u"文件"},
      {test::kEnglish, 138, u"Samll Size", u"Brush"},
      {test::kEnglish, 117, u"Hand (Rotation)", u"Tool"},
      {test::kChinese, 92, u"画笔", u"工具"},
      {test::kJapanese, 9, u"印刷", u"ファイル"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << " language " << c.language);
    LanguageScope scope(c.language);
    CFrelinShortcut table;
    // Names are filled in for the current language, so this call has to come after the scope has
    // set it.
    zenk::SetCommandNames(table);
    EXPECT_EQ(table.At(c.index).name, c.name);
    EXPECT_EQ(table.At(c.index).category, c.category);
  }
  // A language outside the three names in English.
  EXPECT_EQ(zenk::ShortcutCommandName(u"FileNew", 7), u"New");
  EXPECT_EQ(zenk::ShortcutCommandName(u"Nothing", 1), u"");
}

TEST(ShortcutTable, EveryCommandHasItsActionAndThreeNames) {
  const std::pair<std::u16string_view, std::string_view> actions[] = {
      {u"FileNew", "ActionFileNew"},          {u"FileNewClip", "ActionFileClipboard"},
      {u"SnapFour", "ActionSnapBrushVanish"}, {u"ViewZoomAdjust", "ActionViewFit"},
      {u"LayerProperty", "ActionLayerProp"},  {u"BrushSizeSmall", "ActionBrushSmall"},
      {u"LayerAdd1", "ActionLayerAdd1"},      {u"FilterLast", "ActionFilterRetry"},
  };
  for (const auto& [id, action] : actions) EXPECT_EQ(zenk::ShortcutActionName(id), action);
  EXPECT_EQ(zenk::ShortcutActionName(u"Nothing"), "");

  std::set<std::string_view> distinct;
  for (const auto& command : zenk::ShortcutCommands()) {
    SCOPED_TRACE(std::string(command.action));
    // The insert reports false for a value already present, so two commands sharing one action
    // would fail here.
    EXPECT_TRUE(distinct.insert(command.action).second);
    // A category of -1 means that the id belongs to none, as with the unknown id at the end of
    // this test.
    EXPECT_GE(zenk::ShortcutCategoryOf(command.id), 0);
    for (const int language : {test::kJapanese, test::kEnglish, test::kChinese}) {
      EXPECT_FALSE(zenk::ShortcutCommandName(command.id, language).empty());
    }
  }
  EXPECT_EQ(zenk::ShortcutCategoryOf(u"FilterLast"), 3);

  // Only "Off", "cm" and "mm" read the same in all three languages.
  std::set<std::u16string> same;
  for (const auto& command : zenk::ShortcutCommands()) {
    const auto en = zenk::ShortcutCommandName(command.id, test::kEnglish);
    // A name is collected as soon as either the Chinese or the Japanese text equals the English
    // one. An untranslated name would therefore appear in the set and break the comparison below.
    if (zenk::ShortcutCommandName(command.id, test::kChinese) == en ||
        zenk::ShortcutCommandName(command.id, test::kJapanese) == en) {
      same.insert(en);
    }
  }
  EXPECT_EQ(same, (std::set<std::u16string>{u"Off", u"cm", u"mm"}));
  EXPECT_EQ(zenk::ShortcutCategoryOf(u"Unknown"), -1);
}

}  // namespace
