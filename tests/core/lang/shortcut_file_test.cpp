/*
 * Checks that the shortcut table survives the trip to an XML file and back, and what happens when
 * either direction fails. The tests write files by hand or through WriteXml, load them with
 * ReadXml, and compare binding texts, the number of bound commands or the raw file text. A
 * successful read replaces the whole set of bindings, while a failed read or write changes
 * nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "core/base/text_convert.h"
#include "core/lang/shortcut_table.h"
#include "support/shortcut_text.h"
#include "support/temp_dir.h"

namespace {

using zenk::CFrelinShortcut;

class ShortcutFile : public ::testing::Test {
 protected:
  // WriteXml and ReadXml take UTF-16 paths, so the UTF-8 path from the temporary directory is
  // converted here.
  std::u16string Path(const std::string& name = "shortcut.xml") const {
    return zenk::Utf8ToWide(dir_.File(name));
  }

  void WriteText(const std::string& text, const std::string& name = "shortcut.xml") const {
    // Binary mode keeps line ends and control bytes exactly as given. The temporary stream closes
    // at the end of the statement, so the file is complete before a test reads it.
    std::ofstream(dir_.File(name), std::ios::binary) << text;
  }

  std::string ReadText(const std::string& name = "shortcut.xml") const {
    std::ifstream in(dir_.File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  int BoundCount(const CFrelinShortcut& table) const {
    int bound = 0;
    for (std::size_t i = 0; i < table.Count(); ++i) bound += table.At(i).IsBound() ? 1 : 0;
    return bound;
  }

  // GoogleTest builds a new fixture for each test, so each one works with its own TempDir object.
  test::TempDir dir_;
};

TEST_F(ShortcutFile, DefaultsWriteOneActionPerBoundCommandInTableOrder) {
  const CFrelinShortcut table;
  ASSERT_TRUE(table.WriteXml(Path()));
  const std::string text = ReadText();

  // Searching backwards from position 0 can only match at the very start, which makes this a
  // prefix check.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>", 0), 0u) << text.substr(0, 60);
  std::size_t actions = 0;
  for (auto at = text.find("<Action "); at != std::string::npos; at = text.find("<Action ", at + 1)) {
    ++actions;
  }
  EXPECT_EQ(actions, 74u);
  const auto first = text.find("<Action ");
  // The added 2 takes in the closing "/>" itself.
  EXPECT_EQ(text.substr(first, text.find("/>", first) + 2 - first),
            "<Action id=\"FileNew\" key=\"N\" ctrl=\"true\" shift=\"false\" alt=\"false\" />");
  // This command has no default binding, and unbound commands are not written.
  EXPECT_EQ(text.find("FileNewProject"), std::string::npos);
  EXPECT_LT(text.find("\"FileSave\""), text.find("\"BrushSizeSmall\""));
}

TEST_F(ShortcutFile, ReadingWhatWasWrittenGivesTheSameDocument) {
  CFrelinShortcut table;
  table.ApplyBinding(zenk::CShortcutPattern(u"FileNewProject", true, true, true, u"\\"));
  table.ApplyBinding(zenk::CShortcutPattern(u"EditUndo", false, false, false, u"Unknown"));
  ASSERT_TRUE(table.WriteXml(Path()));
  const std::string written = ReadText();

  CFrelinShortcut again;
  // Emptying the table first means that the bindings checked below can only have come from the
  // file.
  again.ClearAll();
  ASSERT_TRUE(again.ReadXml(Path()));
  EXPECT_EQ(BindingTextOf(again, u"FileNewProject"), u"Ctrl+Shift+Alt+\\");
  // A key text no key stands for is kept and written back.
  EXPECT_EQ(BindingTextOf(again, u"EditUndo"), u"Unknown");
  ASSERT_TRUE(again.WriteXml(Path("again.xml")));
  EXPECT_EQ(ReadText("again.xml"), written);
}

TEST_F(ShortcutFile, AWellFormedFileReplacesEveryBinding) {
  WriteText(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
      "<Shortcut>\n"
      "  <Action id=\"FileOpen\" key=\"O\" ctrl=\"True\" shift=\"1\" alt=\"yes\" />\n"
      "  <Action id=\"NotACommand\" key=\"Q\" ctrl=\"true\" />\n"
      "  <Action id=\"EditUndo\" key=\"Z\" ctrl=\"true\" />\n"
      "  <Action id=\"EditUndo\" key=\"U\" alt=\"true\" />\n"
      "  <Action id=\"FileSave\" ctrl=\"true\" />\n"
      "  <Other id=\"FileClose\" key=\"W\" />\n"
      "  <Action id=\"ToolBrush\" key=\"B\" />\n"
      "  <Action id=\"ToolEraser\" key=\"B\" />\n"
      "</Shortcut>\n");
  CFrelinShortcut table;
  ASSERT_TRUE(table.ReadXml(Path()));
  // The values "True", "1" and "yes" do not switch a modifier on, unlike "true" in the entries
  // below.
  EXPECT_EQ(BindingTextOf(table, u"FileOpen"), u"O");
  // The later entry for the same id wins as a whole: Ctrl from the first one is dropped, not
  // merged with Alt.
  EXPECT_EQ(BindingTextOf(table, u"EditUndo"), u"Alt+U");
  // An entry without a key leaves its command unbound, even with a modifier set.
  EXPECT_EQ(BindingTextOf(table, u"FileSave"), u"");
  EXPECT_EQ(BindingTextOf(table, u"FileClose"), u"");
  EXPECT_EQ(BindingTextOf(table, u"FileNew"), u"");
  // Duplicates are not checked.
  EXPECT_EQ(BindingTextOf(table, u"ToolEraser"), u"B");
  // FileOpen, EditUndo, ToolBrush and ToolEraser remain; the unknown id and the element that is
  // not an Action add nothing.
  EXPECT_EQ(BoundCount(table), 4);
}

TEST_F(ShortcutFile, AnEmptyRootUnbindsEverything) {
  WriteText("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><Shortcut/>");
  CFrelinShortcut table;
  ASSERT_TRUE(table.ReadXml(Path()));
  EXPECT_EQ(BoundCount(table), 0);
}

TEST_F(ShortcutFile, AnythingElseLeavesTheBindingsAlone) {
  // The binary case passes its length, 3 control bytes plus 11 characters, because the text would
  // otherwise end at the leading zero byte.
  const std::pair<const char*, std::string> cases[] = {
      {"not well-formed", "<Shortcut><Action id=\"FileNew\" key=\"Q\"></Shortcut>"},
      {"another root", "<Keys><Action id=\"FileNew\" key=\"Q\" /></Keys>"},
      {"empty file", ""},
      {"binary", std::string("\0\1\2<Shortcut/>", 14)},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    WriteText(text);
    // A new table starts with the 74 default bindings, so any change made by a failed read shows
    // in the count.
    CFrelinShortcut table;
    EXPECT_FALSE(table.ReadXml(Path()));
    EXPECT_EQ(BoundCount(table), 74);
    EXPECT_EQ(BindingTextOf(table, u"FileNew"), u"Ctrl+N");
  }

  CFrelinShortcut table;
  EXPECT_FALSE(table.ReadXml(Path("missing.xml")));
  std::filesystem::create_directory(dir_.Path() / "folder.xml");
  EXPECT_FALSE(table.ReadXml(Path("folder.xml")));
  EXPECT_EQ(BoundCount(table), 74);
}

TEST_F(ShortcutFile, AFailedWriteKeepsTheOldFile) {
  WriteText("<Shortcut/>");
  const CFrelinShortcut table;
  EXPECT_FALSE(table.WriteXml(Path("no-such-folder/shortcut.xml")));
  std::filesystem::create_directory(dir_.Path() / "taken.xml");
  // A directory already holds this name, so the write must fail and leave the directory in place.
  EXPECT_FALSE(table.WriteXml(Path("taken.xml")));
  EXPECT_TRUE(std::filesystem::is_directory(dir_.Path() / "taken.xml"));
  EXPECT_EQ(ReadText(), "<Shortcut/>");
}

}  // namespace
