#include "platform/file_dialogs.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

bool Matches(const QString& qtFilter, const QString& name) {
  // The patterns of a toolkit filter sit in its last brackets, separated by spaces.
  const qsizetype open = qtFilter.lastIndexOf('(');
  const QStringList patterns = qtFilter.mid(open + 1, qtFilter.size() - open - 2).split(' ');
  for (const QString& pattern : patterns) {
    if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)).match(name).hasMatch()) {
      return true;
    }
  }
  return false;
}

TEST(FileFilters, PairsBecomeToolkitFiltersThatIgnoreCase) {
  const QStringList filters =
      zenk::QtFileFilter(
          u"Pictures|*.bmp;*.png;*.jpeg|JPEG (*.jpg)|*.jpg;*.jpeg|frelin project (*.frps)|*.frps")
          .split(";;");
  ASSERT_EQ(filters.size(), 3);
  EXPECT_TRUE(filters[1].startsWith("JPEG (*.jpg) ("));
  struct TCase {
    int filter;
    const char* name;
    bool matches;
  };
  const TCase cases[] = {
      {0, "page.PNG", true}, {0, "page.Bmp", true},  {0, "page.jpg", false}, {1, "scan.JPEG", true},
      {1, "scan.jpg", true}, {2, "book.FRPS", true}, {2, "book.frp", false}, {2, "frps", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Matches(filters[c.filter], c.name), c.matches);
  }
}

TEST(FileFilters, PatternsComeFromAfterTheBarOnly) {
  // The description names "*.jpg" only; the pattern list decides, and it has "*.jpeg" alone.
  const auto pairs = zenk::ParseFileFilter(u"Brush bitmap (*.jpg)| *.jpeg ;|Trailing description");
  ASSERT_EQ(pairs.size(), 1);
  EXPECT_EQ(pairs[0].description, "Brush bitmap (*.jpg)");
  EXPECT_EQ(pairs[0].patterns, QStringList{"*.jpeg"});
  EXPECT_FALSE(Matches(zenk::QtFileFilter(u"Brush bitmap (*.jpg)|*.jpeg"), "a.jpg"));
}

}  // namespace
