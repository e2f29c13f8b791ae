/*
 * Builds a small folder tree on disk and checks what the file and folder listings and the simple
 * file queries report about it. The fixture makes a fresh tree for each of its tests, and the
 * listings are then read by index from zero up to GetCount. Because a folder is read in no fixed
 * order, results are sorted before they are compared.
 */
#include "core/base/file_enum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/base/file_system.h"
#include "core/base/text_convert.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::u16string Wide(const std::string& utf8) {
  return zenk::Utf8ToWide(utf8);
}

std::vector<std::u16string> Sorted(std::vector<std::u16string> list) {
  std::sort(list.begin(), list.end());
  return list;
}

class FileEnumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The closing slash lets the tests form an expected path by plain joining.
    root_ = dir_.Path().generic_string() + "/";
    fs::create_directories(dir_.Path() / "sub" / "deeper");
    fs::create_directory(dir_.Path() / "パターン");
    for (const char* name : {"a.PNG", "b.bmp", "c.txt", "sub/d.png", "sub/deeper/e.bmp", "パターン/f.png"}) {
      std::ofstream(dir_.Path() / name) << "x";
    }
    // A walk that followed this link would find the same files again under "sub/loop/", then under
    // "sub/loop/sub/loop/" and so on.
    fs::create_directory_symlink(dir_.Path(), dir_.Path() / "sub" / "loop");
  }

  test::TempDir dir_;
  std::string root_;
};

TEST_F(FileEnumTest, ListsFilesByLowerCaseExtension) {
  zenk::CFileEnum files;
  files.AddExtension(u".png");
  files.AddExtension(u".BMP");
  ASSERT_TRUE(files.Enumerate(Wide(root_), false));
  std::vector<std::u16string> found;
  for (int i = 0; i < files.GetCount(); ++i) found.push_back(files.GetFile(i));
  // Case is ignored on both sides: ".png" finds "a.PNG" and ".BMP" finds "b.bmp". The reported
  // path keeps the spelling on disk.
  EXPECT_EQ(Sorted(found), (std::vector<std::u16string>{Wide(root_ + "a.PNG"), Wide(root_ + "b.bmp")}));
  EXPECT_EQ(files.GetFile(-1), u"");
  EXPECT_EQ(files.GetFile(files.GetCount()), u"");

  // Recursion enters real sub-folders only; the link back to the root would loop.
  ASSERT_TRUE(files.Enumerate(Wide(dir_.Path().generic_string()), true));
  found.clear();
  for (int i = 0; i < files.GetCount(); ++i) found.push_back(files.GetFile(i));
  // The folder was passed without a closing slash this time, and the paths still come out with
  // exactly one.
  EXPECT_EQ(Sorted(found), Sorted({Wide(root_ + "a.PNG"), Wide(root_ + "b.bmp"), Wide(root_ + "sub/d.png"),
                                   Wide(root_ + "sub/deeper/e.bmp"), Wide(root_ + "パターン/f.png")}));
  for (const auto& path : found) EXPECT_TRUE(zenk::FileExists(path));

  zenk::CFileEnum all;
  ASSERT_TRUE(all.Enumerate(Wide(root_), false));
  // With no extension added every file matches, so "c.txt" joins the two images; folders are not
  // counted.
  EXPECT_EQ(all.GetCount(), 3);
  EXPECT_FALSE(all.Enumerate(Wide(root_ + "missing"), false));
  // A failed call empties the list instead of keeping the three earlier entries.
  EXPECT_EQ(all.GetCount(), 0);
}

TEST_F(FileEnumTest, ListsSubFoldersAsFullPaths) {
  zenk::CFolderEnum folders;
  ASSERT_TRUE(folders.Enumerate(Wide(root_)));
  std::vector<std::u16string> found;
  for (int i = 0; i < folders.GetCount(); ++i) found.push_back(folders.GetFolder(i));
  // Only the first level is listed, without closing slashes, so "deeper" and "loop" are absent.
  EXPECT_EQ(Sorted(found), Sorted({Wide(root_ + "sub"), Wide(root_ + "パターン")}));
  EXPECT_EQ(folders.GetFolder(5), u"");
}

TEST(FileSystem, ExistsAndSize) {
  test::TempDir dir;
  std::ofstream(dir.Path() / "five") << "12345";
  EXPECT_TRUE(zenk::FileExists(Wide(dir.File("five"))));
  EXPECT_TRUE(zenk::FileExists(Wide(dir.Path().string())));
  EXPECT_FALSE(zenk::FileExists(Wide(dir.File("none"))));
  EXPECT_FALSE(zenk::FileExists(u""));
  EXPECT_EQ(zenk::GetPathFileSize(Wide(dir.File("five"))), 5);
  // A missing file also has size 0, so the size alone cannot tell it from an empty one.
  EXPECT_EQ(zenk::GetPathFileSize(Wide(dir.File("none"))), 0);
}

}  // namespace
