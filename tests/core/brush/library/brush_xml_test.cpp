#include "core/brush/library/brush_xml.h"

#include <gtest/gtest.h>

#include <chrono>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/base/text_convert.h"
#include "core/brush/manga_brush.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A file of one version holding the given "Brush" elements and no groups.
std::string FileWith(const std::string& brushes, const std::string& version = "<Version ver=\"1\" />") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Root><Brushes>" + brushes +
         "</Brushes><Groups /><Active index=\"0\" />" + version + "</Root>\n";
}

struct TRead {
  bool ok = false;
  std::vector<CBrushInfo> brushes;
  std::vector<CBrushListGroup> groups;
  std::int32_t active = 99;
  TBrushXmlReport report;
};

TRead ReadText(const test::TempDir& dir, const std::string& text) {
  WriteText(dir.File("brush.xml"), text);
  TRead r;
  r.ok = ReadBrushXml(Utf8ToWide(dir.File("brush.xml")), r.brushes, r.groups, r.active, &r.report);
  return r;
}

TEST(BrushXml, WritesTheDocumentInItsShape) {
  test::TempDir dir;
  CBrushInfo pen;
  pen.SetBasics(15.0, true, false, 0.0);
  pen.name = u"ペン";
  std::vector<CBrushListGroup> groups = {{true, u"グループ"}};
  ASSERT_TRUE(WriteBrushXml(Utf8ToWide(dir.File("brush.xml")), {pen}, groups, 0));
  EXPECT_EQ(
      ReadAll(dir.File("brush.xml")),
      "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
      "<Root>\n"
      "    <Brushes>\n"
      "        <Brush type=\"pen\" name=\"ペン\" group=\"-1\" R=\"15\" minR=\"0\" control=\"1\" alpha=\"1\" "
      "pressWidth=\"true\" pressTrans=\"false\" iriNuki=\"false\" />\n"
      "    </Brushes>\n"
      "    <Groups>\n"
      "        <Group name=\"グループ\" expand=\"true\" />\n"
      "    </Groups>\n"
      "    <Active index=\"0\" />\n"
      "    <Version ver=\"1\" />\n"
      "</Root>\n");
}

TEST(BrushXml, EveryKindOfBrushSurvivesAWriteAndARead) {
  test::TempDir dir;
  std::vector<CBrushInfo> brushes(5);
  brushes[0].SetTypeWc();
  brushes[0].name = u"Tom & \"Jerry\" <wet>";
  brushes[0].softEdge = false;
  brushes[0].property.values[1] = 33;
  brushes[0].group = 1;
  brushes[1].SetTypeBitmap();
  brushes[1].materialFile = u"tone_123.png";
  brushes[1].property.values[2] = 70;
  brushes[2].SetTypeErase();
  brushes[2].softEdge = true;
  brushes[3].SetTypePen();
  brushes[3].iriNuki = true;
  brushes[3].SetBasics(8.5, false, true, 0.25);
  brushes[3].size = 40;  // only the stored size is kept
  brushes[3].alpha = 0.125;
  brushes[3].control = 2.5;
  brushes[4].SetTypeScatterWc();
  brushes[4].materialFile = u"葉っぱ_9.frp";
  brushes[4].group = 0;
  std::vector<CBrushListGroup> groups = {{false, u"Ink"}, {true, u""}};
  const auto path = Utf8ToWide(dir.File("brush.xml"));
  ASSERT_TRUE(WriteBrushXml(path, brushes, groups, 3));

  std::vector<CBrushInfo> read = {CBrushInfo()};  // the lists are replaced, not appended to
  std::vector<CBrushListGroup> readGroups = {{true, u"old"}};
  std::int32_t active = -7;
  ASSERT_TRUE(ReadBrushXml(path, read, readGroups, active));
  EXPECT_EQ(active, 3);
  ASSERT_EQ(readGroups.size(), 2u);
  EXPECT_FALSE(readGroups[0].expand);
  EXPECT_EQ(readGroups[0].name, u"Ink");
  EXPECT_TRUE(readGroups[1].expand);
  ASSERT_EQ(read.size(), brushes.size());
  for (std::size_t i = 0; i < brushes.size(); ++i) {
    SCOPED_TRACE(i);
    const CBrushInfo& a = brushes[i];
    const CBrushInfo& b = read[i];
    EXPECT_EQ(b.type, a.type);
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.group, a.group);
    EXPECT_EQ(b.size, a.baseSize);
    EXPECT_EQ(b.baseSize, a.baseSize);
    EXPECT_EQ(b.minR, a.minR);
    EXPECT_EQ(b.alpha, a.alpha);
    EXPECT_EQ(b.control, a.control);
    EXPECT_EQ(b.pressWidth, a.pressWidth);
    EXPECT_EQ(b.pressTrans, a.pressTrans);
    EXPECT_EQ(b.softEdge, a.softEdge);
    EXPECT_EQ(b.iriNuki, a.iriNuki);
    EXPECT_EQ(b.materialFile, a.materialFile);
    EXPECT_EQ(b.property.count, a.property.count);
    EXPECT_EQ(b.property.values, a.property.values);
  }
}

TEST(BrushXml, NumbersIgnoreTheProcessLocale) {
  const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
  if (german == nullptr) german = std::setlocale(LC_ALL, "fr_FR.UTF-8");
  if (german == nullptr) GTEST_SKIP() << "no locale with a decimal comma";
  test::TempDir dir;
  CBrushInfo eraser;
  eraser.SetBasics(8.5, true, true, 0.6);
  eraser.alpha = 1.0 / 3.0;
  ASSERT_TRUE(WriteBrushXml(Utf8ToWide(dir.File("brush.xml")), {eraser}, {}, 0));
  const std::string text = ReadAll(dir.File("brush.xml"));
  std::setlocale(LC_ALL, "C");
  EXPECT_NE(text.find("R=\"8.5\" minR=\"0.6\" control=\"1\" alpha=\"0.333333\""), std::string::npos) << text;
}

TEST(BrushXml, MissingAttributesReadAsTheFileFormatSays) {
  test::TempDir dir;
  const TRead r =
      ReadText(dir, FileWith("<Brush type=\"pen\" R=\"15\" minR=\"0\" control=\"1\" alpha=\"1\" />"
                             "<Brush type=\"wc\" R=\"40\" minR=\"0.7\" control=\"1\" alpha=\"1\" />"
                             "<Brush type=\"erase\" R=\"8\" minR=\"0\" control=\"1\" alpha=\"1\" />"
                             "<Brush type=\"Pen\" minR=\"0\" control=\"1\" alpha=\"1\" />"
                             "<Brush type=\"Air\" R=\"3\" minR=\"0\" control=\"1\" alpha=\"1\" />"));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.brushes.size(), 5u);
  EXPECT_FALSE(r.brushes[0].iriNuki);
  EXPECT_FALSE(r.brushes[0].pressWidth);  // a missing flag is false, not the constructor's true
  EXPECT_EQ(r.brushes[0].name, u"");
  EXPECT_EQ(r.brushes[0].group, -1);
  EXPECT_TRUE(r.brushes[1].softEdge);
  EXPECT_FALSE(r.brushes[2].softEdge);
  EXPECT_EQ(r.brushes[2].type, 1);
  EXPECT_EQ(r.brushes[3].type, 0);  // names compare exactly
  EXPECT_EQ(r.brushes[3].size, 0.0);
  EXPECT_EQ(r.brushes[4].type, 0);
}

TEST(BrushXml, VersionZeroMaterialBrushesMoveToTheCurrentSlots) {
  test::TempDir dir;
  const std::string bitmap =
      "<Brush type=\"bitmap\" file=\"a.png\" R=\"20\" minR=\"0\" control=\"1\" alpha=\"1\" "
      "option0=\"5\" option1=\"1\" option2=\"0\" option3=\"1\" option4=\"1\" option5=\"0\" />";
  const TRead old = ReadText(dir, FileWith(bitmap, ""));
  ASSERT_TRUE(old.ok);
  const std::array<std::int32_t, 7> upgraded = {5, 1, 50, 0, 1, 1, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(old.brushes[0].property.values[i], upgraded[i]) << i;
  EXPECT_EQ(old.brushes[0].materialFile, u"a.png");

  const TRead current = ReadText(dir, FileWith(bitmap));
  const std::array<std::int32_t, 7> kept = {5, 1, 0, 1, 1, 0, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(current.brushes[0].property.values[i], kept[i]) << i;

  // A huge old value cannot overflow the percentage; it ends at the slot's maximum.
  const TRead huge =
      ReadText(dir, FileWith("<Brush type=\"bitmap\" R=\"20\" minR=\"0\" control=\"1\" alpha=\"1\" "
                             "option2=\"2000000000\" />",
                             "<Version ver=\"0\" />"));
  EXPECT_EQ(huge.brushes[0].property.values[3], huge.brushes[0].property.maxs[3]);
}

TEST(BrushXml, ABadNumberEndsThatBrushsNumbersOnly) {
  test::TempDir dir;
  const TRead r =
      ReadText(dir, FileWith("<Brush type=\"pen\" name=\"a\" R=\"12\" minR=\"half\" control=\"3\" "
                             "alpha=\"0.5\" pressWidth=\"true\" />"
                             "<Brush type=\"pen\" name=\"b\" R=\"nan\" alpha=\"0.5\" />"));
  EXPECT_FALSE(r.ok);  // no brush was read completely: the caller adds the factory set
  ASSERT_EQ(r.brushes.size(), 2u);
  EXPECT_EQ(r.brushes[0].name, u"a");
  EXPECT_EQ(r.brushes[0].size, 12.0);
  EXPECT_TRUE(r.brushes[0].pressWidth);
  EXPECT_EQ(r.brushes[0].control, 1.0);  // after the failure: the constructor's
  EXPECT_EQ(r.brushes[0].alpha, 1.0);
  EXPECT_EQ(r.brushes[1].size, 10.0);
  EXPECT_FALSE(r.report.damaged);
}

TEST(BrushXml, GroupsAndTheActiveIndexAreChecked) {
  test::TempDir dir;
  const std::string brushes =
      "<Brush type=\"pen\" group=\"1\" R=\"1\" minR=\"0\" control=\"1\" alpha=\"1\" />"
      "<Brush type=\"pen\" group=\"2\" R=\"1\" minR=\"0\" control=\"1\" alpha=\"1\" />"
      "<Brush type=\"pen\" group=\"-3\" R=\"1\" minR=\"0\" control=\"1\" alpha=\"1\" />";
  const auto file = [&](const std::string& index) {
    return "<Root><Brushes>" + brushes +
           "</Brushes><Groups><Group name=\"x\" /><Group name=\"y\" /></Groups>" + "<Active index=\"" +
           index + "\" /></Root>";
  };
  const TRead r = ReadText(dir, file("2"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.brushes[0].group, 1);
  EXPECT_EQ(r.brushes[1].group, -1);  // names no group: listed among the ungrouped
  EXPECT_EQ(r.brushes[2].group, -1);
  EXPECT_FALSE(r.groups[0].expand);
  EXPECT_EQ(r.active, 2);
  EXPECT_EQ(ReadText(dir, file("abc")).active, 0);
  EXPECT_EQ(ReadText(dir, file("")).active, -1);
}

TEST(BrushXml, UnusableFilesGiveFalseAndDamagedOnesAreMovedAside) {
  struct TCase {
    const char* name;
    const char* text;
    bool damaged;
  };
  const TCase kCases[] = {
      {"not XML", "<Root><Brushes>", true},
      {"another root", "<Config><Brushes><Brush type=\"pen\" R=\"1\" /></Brushes></Config>", true},
      {"no brushes", "<Root><Brushes></Brushes><Active index=\"0\" /></Root>", false},
      {"no list", "<Root><Groups /></Root>", false},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const TRead r = ReadText(dir, c.text);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.report.damaged, c.damaged);
    EXPECT_EQ(std::filesystem::exists(dir.File("brush.xml")), !c.damaged);
    if (c.damaged) {
      EXPECT_EQ(r.report.movedTo, Utf8ToWide(dir.File("brush.xml.broken")));
      EXPECT_EQ(ReadAll(dir.File("brush.xml.broken")), c.text);
    }
  }
  test::TempDir dir;
  std::vector<CBrushInfo> brushes;
  std::vector<CBrushListGroup> groups;
  std::int32_t active = 5;
  TBrushXmlReport report;
  EXPECT_FALSE(ReadBrushXml(Utf8ToWide(dir.File("brush.xml")), brushes, groups, active, &report));
  EXPECT_EQ(active, 0);
  EXPECT_FALSE(report.damaged);
}

TEST(BrushXml, AFailedWriteSaysSoAndKeepsTheOldFile) {
  test::TempDir dir;
  CBrushInfo pen;
  WriteText(dir.File("blocker"), "a file where a folder should be");
  EXPECT_FALSE(WriteBrushXml(Utf8ToWide(dir.File("blocker/brush.xml")), {pen}, {}, 0));

  // A folder in the target's place cannot be replaced either; it stays as it was.
  std::filesystem::create_directory(dir.File("brush.xml"));
  EXPECT_FALSE(WriteBrushXml(Utf8ToWide(dir.File("brush.xml")), {pen}, {}, 0));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("brush.xml")));
}

TEST(BrushXml, UnknownTypesAreWrittenAsPens) {
  test::TempDir dir;
  CBrushInfo dot;
  dot.type = 7;
  const auto path = Utf8ToWide(dir.File("brush.xml"));
  ASSERT_TRUE(WriteBrushXml(path, {dot}, {}, 0));
  EXPECT_NE(ReadAll(dir.File("brush.xml")).find("type=\"pen\""), std::string::npos);
  std::vector<CBrushInfo> read;
  std::vector<CBrushListGroup> groups;
  std::int32_t active = 0;
  ASSERT_TRUE(ReadBrushXml(path, read, groups, active));
  EXPECT_EQ(read[0].type, 0);
}

// Reading the list runs no script (a script that never returns does not hold the start up); the slots
// come from the script when the brush is chosen.
TEST(BrushXml, ScriptBrushesTakeTheirSlotsFromTheScriptWhenChosen) {
  test::TempDir dir;
  WriteText(dir.File("twist.bs"),
            "function param1() return 'twist', 0, 100, 30 end\n"
            "function param2() return 'round', 0, 1, 1 end\n"
            "function main(x, y, p) end\n");
  WriteText(dir.File("stuck.bs"), "while true do end\n");
  SetScriptFolder(Utf8ToWide(dir.File("")));
  const auto start = std::chrono::steady_clock::now();
  TRead r = ReadText(dir, FileWith("<Brush type=\"program\" file=\"twist.bs\" R=\"20\" minR=\"0\" "
                                   "control=\"1\" alpha=\"1\" option0=\"250\" option1=\"0\" />"
                                   "<Brush type=\"program\" file=\"gone.bs\" R=\"20\" minR=\"0\" "
                                   "control=\"1\" alpha=\"1\" option0=\"5\" />"
                                   "<Brush type=\"program\" file=\"stuck.bs\" R=\"20\" minR=\"0\" "
                                   "control=\"1\" alpha=\"1\" option0=\"5\" />"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.brushes.size(), 3u);
  EXPECT_EQ(r.brushes[0].scriptFile, u"twist.bs");
  // Until then the brush holds the slots that were stored, so that writing the list keeps them.
  EXPECT_EQ(r.brushes[0].property.count, 2);
  LoadScriptInfo(r.brushes[0], false);
  LoadScriptInfo(r.brushes[1], false);
  SetScriptFolder(u"");
  EXPECT_EQ(r.brushes[0].property.count, 2);
  EXPECT_EQ(r.brushes[0].property.names[0], u"twist");
  EXPECT_EQ(r.brushes[0].property.values[0], 100);  // clamped into the script's range
  EXPECT_EQ(r.brushes[0].property.values[1], 0);
  EXPECT_EQ(r.brushes[1].property.count, 0);
}

}  // namespace
}  // namespace zenk
