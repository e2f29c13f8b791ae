#include "core/brush/library/brush_sizes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/base/text_convert.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

namespace fs = std::filesystem;

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string SizesFile(const std::string& sizes) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Root><Sizes>" + sizes + "</Sizes></Root>\n";
}

TEST(BrushSizes, DefaultsRunFromOneToTwoThousand) {
  const TBrushSizeList sizes = DefaultBrushSizes();
  ASSERT_EQ(sizes.size(), 30u);
  EXPECT_EQ(sizes.front(), 1.0);
  EXPECT_EQ(sizes[10], 12.0);
  EXPECT_EQ(sizes.back(), 2000.0);
}

TEST(BrushSizes, FileWritesSixDigitsAndReadsBackInOrder) {
  test::TempDir dir;
  const std::string path = dir.File("brush_size.xml");
  const TBrushSizeList written = {12.5, 1500.0, 3.0, 3.0, 1.23456789};
  ASSERT_TRUE(WriteBrushSizeXml(Utf8ToWide(path), written));
  const std::string text = ReadText(path);
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u) << "no byte-order mark";
  EXPECT_NE(text.find("<Size value=\"12.5\""), std::string::npos);
  EXPECT_NE(text.find("<Size value=\"1500\""), std::string::npos);
  EXPECT_NE(text.find("<Size value=\"1.23457\""), std::string::npos);

  TBrushSizeList read;
  ASSERT_TRUE(ReadBrushSizeXml(Utf8ToWide(path), read));
  EXPECT_EQ(read, (TBrushSizeList{12.5, 1500.0, 3.0, 3.0, 1.23457}));
}

TEST(BrushSizes, ReaderSkipsWhatIsNotANumberAndClampsTheRest) {
  struct TCase {
    const char* name;
    std::string sizes;
    bool result;
    TBrushSizeList expected;
  };
  const TCase cases[] = {
      {"mixed",
       R"(<Size value="0.5"/><Size value="abc"/><Size value="12.5"/><Size value="3000"/>)",
       true,
       {1.0, 12.5, 2000.0}},
      {"missing value is the smallest", R"(<Size/><Other value="7"/><Size value="7"/>)", true, {1.0, 7.0}},
      {"nan and infinity", R"(<Size value="nan"/><Size value="inf"/>)", true, {2000.0}},
      {"no usable value empties the list", R"(<Size value="x"/>)", false, {}},
  };
  test::TempDir dir;
  const std::string path = dir.File("brush_size.xml");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(path, SizesFile(c.sizes));
    TBrushSizeList list = {42.0};
    EXPECT_EQ(ReadBrushSizeXml(Utf8ToWide(path), list), c.result);
    EXPECT_EQ(list, c.expected);
  }
}

TEST(BrushSizes, AForeignOrMissingFileKeepsTheList) {
  test::TempDir dir;
  const std::string path = dir.File("brush_size.xml");
  TBrushSizeList list = {42.0};
  EXPECT_FALSE(ReadBrushSizeXml(Utf8ToWide(path), list));
  WriteText(path, "<?xml version=\"1.0\" ?><Root><Other/></Root>");
  EXPECT_FALSE(ReadBrushSizeXml(Utf8ToWide(path), list));
  EXPECT_EQ(list, TBrushSizeList{42.0});
  EXPECT_TRUE(fs::exists(path)) << "a well-formed file is left where it is";
}

TEST(BrushSizes, ABrokenFileIsMovedAsideBeforeItCanBeOverwritten) {
  test::TempDir dir;
  const std::string path = dir.File("brush_size.xml");
  const std::string broken = "<Root><Sizes><Size value=\"5\"></Sizes>";
  WriteText(path, broken);
  TBrushSizeList list = DefaultBrushSizes();
  EXPECT_FALSE(ReadBrushSizeXml(Utf8ToWide(path), list));
  EXPECT_EQ(list, DefaultBrushSizes());
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(ReadText(path + ".broken"), broken);
}

TEST(BrushSizes, AFailedWriteSaysSoAndKeepsTheOldFile) {
  test::TempDir dir;
  const fs::path folder = dir.Path() / "locked";
  fs::create_directory(folder);
  const std::string path = (folder / "brush_size.xml").generic_string();
  ASSERT_TRUE(WriteBrushSizeXml(Utf8ToWide(path), {5.0}));
  const std::string before = ReadText(path);
  ::chmod(folder.c_str(), 0500);
  const bool written = WriteBrushSizeXml(Utf8ToWide(path), {6.0, 7.0});
  ::chmod(folder.c_str(), 0700);
  EXPECT_FALSE(WriteBrushSizeXml(Utf8ToWide(dir.File("missing/brush_size.xml")), {5.0}));
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into any folder";
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadText(path), before);
}

TEST(BrushSizes, NearestCandidateTakesTheFirstOnATie) {
  const TBrushSizeList sizes = DefaultBrushSizes();
  EXPECT_EQ(FindNearestSize(sizes, 11.0), 9);  // 10 and 12 are both 1 away
  EXPECT_EQ(FindNearestSize(sizes, 1999.0), 29);
  EXPECT_EQ(FindNearestSize(sizes, 0.2), 0);
  EXPECT_EQ(FindNearestSize({}, 5.0), -1);
  EXPECT_EQ(FindNearestSize({5.0, 3.0, 5.0}, 5.0), 0);
}

TEST(BrushSizes, StepsMoveToTheNeighbouringCandidate) {
  struct TCase {
    double from;
    double larger;
    double smaller;
  };
  // Expected steps over the default list.
  const TCase cases[] = {
      {11.0, 12.0, 10.0}, {12.0, 15.0, 10.0}, {2000.0, 2000.0, 1700.0}, {1.0, 2.0, 1.0},
      {13.0, 15.0, 12.0}, {1.5, 2.0, 1.0},    {0.5, 1.0, 1.0},          {2500.0, 2000.0, 2000.0},
  };
  const TBrushSizeList sizes = DefaultBrushSizes();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.from);
    EXPECT_EQ(LargerBrushSize(sizes, c.from), c.larger);
    EXPECT_EQ(SmallerBrushSize(sizes, c.from), c.smaller);
  }
  EXPECT_FALSE(LargerBrushSize({}, 5.0).has_value());
  EXPECT_FALSE(SmallerBrushSize({}, 5.0).has_value());
}

TEST(BrushSizes, DialogLinesRoundTrip) {
  EXPECT_EQ(BrushSizeLineText(5.0), "5");
  EXPECT_EQ(BrushSizeLineText(2.5), "2.5");
  EXPECT_EQ(BrushSizeLineText(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(ParseBrushSizeLine(" 2.5 "), 2.5);
  EXPECT_EQ(ParseBrushSizeLine("0"), 1.0);
  EXPECT_EQ(ParseBrushSizeLine("5000"), 2000.0);
  EXPECT_FALSE(ParseBrushSizeLine("").has_value());
  EXPECT_FALSE(ParseBrushSizeLine("  ").has_value());
  EXPECT_FALSE(ParseBrushSizeLine("5 px").has_value());
  EXPECT_FALSE(ParseBrushSizeLine("2,5").has_value());
}

TEST(BrushSizes, CellLabels) {
  EXPECT_EQ(BrushSizeCellLabel(2000.0), "2000");
  EXPECT_EQ(BrushSizeCellLabel(2.5), "2.5");
  EXPECT_EQ(BrushSizeCellLabel(12.25), "12.2");
  EXPECT_EQ(BrushSizeCellLabel(150.5), "150");
  EXPECT_EQ(BrushSizeCellLabel(7.0), "7");
}

TEST(BrushSizes, UpDownSteps) {
  struct TCase {
    double from;
    int direction;
    double to;
  };
  const TCase cases[] = {
      {9.5, 1, 10.0},     {10.0, 1, 11.0},   {31.0, 1, 32.0},     {31.0, -1, 28.0},
      {101.0, 1, 105.0},  {101.0, -1, 95.0}, {2000.0, 1, 2000.0}, {1.0, -1, 1.0},
      {250.0, -1, 240.0}, {3.0, -1, 2.5},    {1e12, 1, 2000.0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " by " << c.direction);
    EXPECT_EQ(BrushSizeUpDownStep(c.from, c.direction), c.to);
  }
}

}  // namespace
}  // namespace zenk
