/*
 * Checks a list of page sizes that keeps the newest first, and its XML file. Add moves an equal
 * size to the front instead of repeating it and cuts the list to thirty-two, while ReadXml keeps
 * file order and applies no such limit.
 */
#include "ui/app/manga_styles.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/base/text_convert.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

TMangaStyle Cm(double width, double height, std::int32_t dpi = 600) {
  return {width, height, 1, 1, dpi};
}

TEST(MangaStyles, AnEqualSizeMovesUpWithItsNewValuesAndTheOldestDropsAtThirtyTwo) {
  CMangaStyles styles;
  EXPECT_TRUE(styles.Add(Cm(25.80, 36.4)));
  EXPECT_TRUE(styles.Add(Cm(21.0, 29.7)));
  // Within 0.01: the same size, now first and with the value typed last.
  EXPECT_FALSE(styles.Add(Cm(25.805, 36.4)));
  ASSERT_EQ(styles.Items().size(), 2u);
  // 25.805 is 0.005 from 25.80, so the entry at index 1 moved to the front and took the new width.
  EXPECT_DOUBLE_EQ(styles.Items()[0].width, 25.805);
  // Another dpi or unit is another size.
  EXPECT_TRUE(styles.Add(Cm(25.805, 36.4, 300)));
  // Only the width unit differs from the earlier 600 dpi entry.
  EXPECT_TRUE(styles.Add({25.805, 36.4, 0, 1, 600}));
  EXPECT_EQ(styles.Items().size(), 4u);

  CMangaStyles full;
  // Widths run from 100 to 132, one more than fits, so 100 is dropped and 101 becomes the last.
  for (int i = 0; i < 33; ++i) full.Add({100.0 + i, 100.0, 0, 0, 600});
  ASSERT_EQ(full.Items().size(), 32u);
  EXPECT_DOUBLE_EQ(full.Items().front().width, 132.0);
  EXPECT_DOUBLE_EQ(full.Items().back().width, 101.0) << "the first size added is the one that went";
}

TEST(MangaStyles, TheFileKeepsOrderUnitsAndDpiAndReadsEveryEntry) {
  test::TempDir dir;
  const std::u16string path = Utf8ToWide(dir.File("style.xml"));
  CMangaStyles styles;
  styles.Add({2000, 1500, 0, 0, 350});
  styles.Add({25.8, 36.4, 1, 1, 600});
  styles.Add({8.5, 11, 2, 2, 300});
  ASSERT_TRUE(styles.WriteXml(path));
  CMangaStyles read;
  ASSERT_TRUE(read.ReadXml(path));
  ASSERT_EQ(read.Items().size(), 3u);
  // Comparing by index catches a reader that adds entries one by one at the front and so reverses
  // them.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(read.Items()[i].Equals(styles.Items()[i])) << i;
  }

  // Forty entries, one with a unit in capitals (not a unit name), one without attributes.
  {
    // The block closes the stream, so the whole text is written before ReadXml opens the file.
    std::ofstream file(dir.File("many.xml"));
    file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Styles>\n";
    file << "<Style width=\"10\" height=\"20\" widthUnit=\"CM\" heightUnit=\"inch\" dpi=\"72\"/>\n<Style/>\n";
    for (int i = 0; i < 38; ++i) file << "<Style width=\"" << 300 + i << "\" height=\"300\" dpi=\"600\"/>\n";
    file << "</Styles>\n";
  }
  CMangaStyles many;
  ASSERT_TRUE(many.ReadXml(Utf8ToWide(dir.File("many.xml"))));
  ASSERT_EQ(many.Items().size(), 40u);
  // The unknown unit name falls back to 0, and the bare entry below gets width 512 and 600 dpi.
  EXPECT_EQ(many.Items()[0].widthUnit, 0);
  EXPECT_EQ(many.Items()[0].heightUnit, 2);
  EXPECT_DOUBLE_EQ(many.Items()[1].width, 512.0);
  EXPECT_EQ(many.Items()[1].dpi, 600);
  // The limit applies at this Add: 41 entries are cut to 32.
  many.Add({1, 1, 0, 0, 600});
  EXPECT_EQ(many.Items().size(), 32u);

  // A file of another kind changes nothing.
  {
    std::ofstream file(dir.File("other.xml"));
    // The root is not Styles; a reader that cleared the list before checking it would lose the 32
    // entries.
    file << "<Config/>";
  }
  EXPECT_FALSE(many.ReadXml(Utf8ToWide(dir.File("other.xml"))));
  EXPECT_EQ(many.Items().size(), 32u);
}

}  // namespace
}  // namespace zenk
