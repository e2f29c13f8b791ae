/*
 * Checks how paths are split into folder, name and extension, and which names are accepted for
 * files. Only '/' separates folders, and a path equals its folder part followed by its name part.
 */
#include "core/base/path_text.h"

#include <gtest/gtest.h>

namespace {

TEST(PathText, SplitsPathsOnTheSlash) {
  struct Case {
    std::u16string path, folder, name, extension, replaced;
  };
  // The dot in "/a.b/c" belongs to the folder, so there is no extension and replacing changes
  // nothing. With two dots only the last part is replaced.
  const Case cases[] = {
      {u"/a/b.png", u"/a/", u"b.png", u".png", u"/a/b.frl"},
      {u"/a.b/c", u"/a.b/", u"c", u"", u"/a.b/c"},
      {u"/a/", u"/a/", u"", u"", u"/a/"},
      {u"b.tar.gz", u"", u"b.tar.gz", u".gz", u"b.tar.frl"},
      {u"a\\b.png", u"", u"a\\b.png", u".png", u"a\\b.frl"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
    EXPECT_EQ(zenk::ExtractFolderPart(c.path), c.folder);
    EXPECT_EQ(zenk::ExtractFileNamePart(c.path), c.name);
    EXPECT_EQ(zenk::ExtractExtension(c.path), c.extension);
    EXPECT_EQ(zenk::ReplaceExtension(c.path, u".frl"), c.replaced);
  }
}

TEST(PathText, ValidFileNamesAndLowerCase) {
  EXPECT_FALSE(zenk::IsValidFileName(u""));
  EXPECT_TRUE(zenk::IsValidFileName(u"a.txt"));
  EXPECT_TRUE(zenk::IsValidFileName(u"a\"b"));
  for (const char16_t* bad : {u"a/b", u"a\\b", u"a:b", u"a*b", u"a?b", u"a<b", u"a>b", u"a|b"}) {
    EXPECT_FALSE(zenk::IsValidFileName(bad));
  }
  std::u16string text = u"Image.PNG 画像Ａ";
  zenk::LowerCaseWide(text);
  // The full-width letter has a lower-case form too, but stays as it is.
  EXPECT_EQ(text, u"image.png 画像Ａ");
}

}  // namespace
