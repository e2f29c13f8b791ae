/*
 * Exercises the pattern library on real folders and picture files inside a temporary directory.
 * The free functions that name, list, move and copy files come first, then the catalogue itself.
 * Many catalogue tests start from a Library, which scans a fresh root and loads its first folder;
 * they then write files behind the catalogue's back and call LoadFolder so that the list picks
 * them up. Folder indices follow the sorted folder names and pattern indices the sorted file names
 * of the loaded folder. Results are checked twice where it matters, in the catalogue's list and on
 * the disk, because the two have to change together.
 */
#include "core/brush/pattern/pattern_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/base/file_system.h"
#include "core/base/path_text.h"
#include "core/base/text_convert.h"
#include "core/brush/pattern/pattern_files.h"
#include "core/brush/pattern/pattern_tile.h"
#include "support/temp_dir.h"

namespace {

using zenk::CImage32;
using zenk::CPatternCatalogue;
using zenk::PatternChange;
namespace fs = std::filesystem;

std::u16string Wide(const std::string& text) {
  return zenk::Utf8ToWide(text);
}

// A picture file the library can list, of the given size and colour.
void WritePicture(const std::string& path, std::int32_t w, std::int32_t h,
                  std::uint32_t colour = 0xFF336699u) {
  // An ASSERT failing in this helper leaves the helper alone; the calling test is marked failed
  // but runs on.
  CImage32 image(w, h);
  image.Fill(colour);
  ASSERT_TRUE(zenk::WritePngImage32(Wide(path), image, nullptr));
}

// EXPECT and not ASSERT, since a fatal assertion can stand only in a function returning void.
// After a failed decode the image is still returned, so callers check its size before reading
// pixels where that matters.
CImage32 ReadPicture(const std::string& path) {
  CImage32 image;
  EXPECT_TRUE(zenk::DecodePatternImage(image, Wide(path))) << path;
  return image;
}

// The order of the members matters: `root` is built from `dir`, so `dir` must be declared before
// it, and the directory is destroyed after the catalogue that works in it. The constructor leaves
// folder 0 loaded, which is where AddFile puts its copy in the tests below.
struct Library {
  test::TempDir dir;
  CPatternCatalogue catalogue;
  std::string root = dir.File("pattern") + "/";
  Library() {
    catalogue.SetRoot(Wide(root));
    catalogue.ScanFolders(true);
    catalogue.LoadFolder(0);
  }
  // Ends in a slash, so that tests append a file name or "thumb/..." directly. The index must be
  // below the folder count, as it is used on the list of names unchecked.
  std::string Folder(int i) const { return root + zenk::WideToUtf8(catalogue.GetFolderNames()[i]) + "/"; }
};

// The last dot becomes an underscore and ".png" is added. Keeping the old extension in the name
// stops dots.bmp and dots.png from sharing one picture, and a name without a dot still gets the
// underscore.
TEST(PatternFiles, NamesTheGeneratedPicturesAfterThePatternFile) {
  const struct {
    std::u16string file;
    std::u16string thumb;
  } cases[] = {{u"dots.bmp", u"dots_bmp.png"},
               {u"dots.png", u"dots_png.png"},
               {u"dots", u"dots_.png"},
               {u"a.b.jpeg", u"a.b_jpeg.png"}};
  for (const auto& c : cases) EXPECT_EQ(zenk::PatternThumbFileName(c.file), c.thumb);
}

// Only the last extension counts, so d.png.txt is left out, as are the gif and the name without an
// extension.
TEST(PatternFiles, ListsPatternExtensionsInAnyCase) {
  test::TempDir dir;
  for (const char* name : {"BIG.PNG", "a.tga", "b.Jpeg", "c.psd", "image.gif", "dots", "d.png.txt"})
    std::ofstream(dir.File(name)) << "x";
  std::vector<std::u16string> listed;
  for (const std::u16string& path : zenk::ListPatternFiles(zenk::Utf8ToWide(dir.File(""))))
    listed.push_back(zenk::ExtractFileNamePart(path));
  // The order ignores case: by character code BIG.PNG would stand before a.tga.
  EXPECT_EQ(listed, (std::vector<std::u16string>{u"a.tga", u"b.Jpeg", u"BIG.PNG", u"c.psd"}));
}

// Empty and dot names, both kinds of slash and a question mark are refused. Leading dots alone are
// no reason: "..dots" is an ordinary name and passes.
TEST(PatternFiles, RefusesFolderNamesThatLeaveTheLibrary) {
  for (const std::u16string name : {u"", u".", u"..", u"../x", u"a/b", u"a\\b", u"a?"}) {
    EXPECT_FALSE(zenk::IsValidPatternFolderName(name)) << zenk::WideToUtf8(name);
  }
  EXPECT_TRUE(zenk::IsValidPatternFolderName(u"Tones"));
  EXPECT_TRUE(zenk::IsValidPatternFolderName(u"..dots"));
}

// A refused move must leave both files as they were, so the contents of b and the presence of a
// are both checked before the move to a free name.
TEST(PatternFiles, MovesNeverReplaceAnExistingFile) {
  test::TempDir dir;
  std::ofstream(dir.File("a")) << "a";
  std::ofstream(dir.File("b")) << "b";
  EXPECT_FALSE(zenk::MoveFileNoReplace(Wide(dir.File("a")), Wide(dir.File("b"))));
  std::ifstream b(dir.File("b"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(b), {}), "b");
  EXPECT_TRUE(fs::exists(dir.File("a")));
  EXPECT_TRUE(zenk::MoveFileNoReplace(Wide(dir.File("a")), Wide(dir.File("c"))));
  EXPECT_FALSE(fs::exists(dir.File("a")));
  // Copies are the other way round: the pattern library's copies replace.
  EXPECT_TRUE(zenk::CopyFileReplacing(Wide(dir.File("c")), Wide(dir.File("b"))));
  std::ifstream b2(dir.File("b"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(b2), {}), "a");
}

// The root holds no folders yet, so the scan makes the four defaults. "--" sorts before the
// letters and is therefore folder 0.
TEST(PatternCatalogue, FirstStartMakesTheDefaultFoldersInNameOrder) {
  Library lib;
  const std::vector<std::u16string> expected = {u"--", u"A", u"B", u"C"};
  EXPECT_EQ(lib.catalogue.GetFolderNames(), expected);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(fs::is_directory(lib.Folder(i) + "thumb"));
    EXPECT_TRUE(fs::is_directory(lib.Folder(i) + "loop"));
  }
  EXPECT_EQ(lib.catalogue.GetPatternCount(), 0);
}

// With folders already present no default is added, hence the check that "--" is missing. Beta
// falls between alpha and zeta because case is ignored. The root is given without a closing slash
// here, unlike in Library.
TEST(PatternCatalogue, ScansFoldersIgnoringCaseAndGivesThemTheirSubFolders) {
  test::TempDir dir;
  for (const char* name : {"zeta", "Beta", "alpha"}) fs::create_directories(dir.File("pattern/") + name);
  CPatternCatalogue catalogue;
  catalogue.SetRoot(Wide(dir.File("pattern")));
  catalogue.ScanFolders(true);
  const std::vector<std::u16string> expected = {u"alpha", u"Beta", u"zeta"};
  EXPECT_EQ(catalogue.GetFolderNames(), expected);
  EXPECT_TRUE(fs::is_directory(dir.File("pattern/Beta/thumb")));
  EXPECT_FALSE(fs::exists(dir.File("pattern/--")));
}

TEST(PatternCatalogue, ListingMakesMissingPicturesAndSkipsOtherFiles) {
  Library lib;
  WritePicture(lib.Folder(0) + "wide.png", 200, 100);
  WritePicture(lib.Folder(0) + "small.png", 10, 10);
  std::ofstream(lib.Folder(0) + "broken.tga") << "not a picture";
  std::ofstream(lib.Folder(0) + "image.gif") << "GIF89a";
  std::ofstream(lib.Folder(0) + "dots") << "x";
  // The constructor loaded this folder while it was empty, so it has to be loaded again to see the
  // files. Three of the five are listed: the gif and the name without an extension are skipped.
  ASSERT_TRUE(lib.catalogue.LoadFolder(0));
  const auto& patterns = lib.catalogue.GetPatterns();
  ASSERT_EQ(patterns.size(), 3u);
  EXPECT_EQ(patterns[0].name, u"broken.tga");
  EXPECT_EQ(patterns[1].name, u"small.png");
  EXPECT_EQ(patterns[2].name, u"wide.png");
  // An undecodable pattern is listed without pictures.
  EXPECT_FALSE(fs::exists(lib.Folder(0) + "thumb/broken_tga.png"));
  // The list still holds a thumbnail image for it, one pixel wide.
  EXPECT_EQ(patterns[0].thumbnail.GetWidth(), 1);

  // 200 x 100 fits as 50 x 25 at y = 13, framed; the rows above stay transparent.
  const CImage32 thumb = ReadPicture(lib.Folder(0) + "thumb/wide_png.png");
  ASSERT_EQ(thumb.GetWidth(), 50);
  ASSERT_EQ(thumb.GetHeight(), 50);
  // The scale is 50 / 200, so 100 rows become 25 and cover rows 13 to 37. The checks sit on both
  // sides of each edge and look at the alpha byte alone, since the frame may change the colour
  // there.
  EXPECT_EQ(thumb.GetPixel(25, 12) >> 24, 0u);
  EXPECT_NE(thumb.GetPixel(25, 13) >> 24, 0u);
  EXPECT_NE(thumb.GetPixel(25, 37) >> 24, 0u);
  EXPECT_EQ(thumb.GetPixel(25, 38) >> 24, 0u);
  // 10 x 10 is enlarged to the whole square, and repeats 25.6 times across the strip.
  const CImage32 smallThumb = ReadPicture(lib.Folder(0) + "thumb/small_png.png");
  EXPECT_EQ(smallThumb.GetPixel(25, 25), 0xFF336699u);
  const CImage32 loop = ReadPicture(lib.Folder(0) + "loop/small_png.png");
  ASSERT_EQ(loop.GetWidth(), 256);
  ASSERT_EQ(loop.GetHeight(), 128);
  // 256 / 10 leaves 6 columns after 25 whole copies and 128 / 10 leaves 8 rows after 12. The last
  // pixel lies in both remainders, so it shows that the strip is filled to its corner with cut
  // copies.
  EXPECT_EQ(loop.GetPixel(255, 127), 0xFF336699u);
  EXPECT_EQ(patterns[1].smallThumbnail.GetWidth(), 25);
  EXPECT_EQ(patterns[1].smallTile.GetHeight(), 25);
}

// Both loads see the same file name, but the second finds the pictures generated by the first and
// keeps them. The tile therefore stays black after the file has turned white.
TEST(PatternCatalogue, KeepsAnExistingThumbnailEvenWhenThePatternChanged) {
  Library lib;
  WritePicture(lib.Folder(0) + "p.png", 10, 10, 0xFF000000u);
  lib.catalogue.LoadFolder(0);
  WritePicture(lib.Folder(0) + "p.png", 10, 10, 0xFFFFFFFFu);
  lib.catalogue.LoadFolder(0);
  EXPECT_EQ(lib.catalogue.GetPatterns()[0].tile.GetPixel(0, 0), 0xFF000000u);
}

TEST(PatternCatalogue, AddsACopyWithItsPicturesAndRefusesATakenName) {
  Library lib;
  test::TempDir outside;
  // The helper writes PNG data, and the rename then gives the file its .bmp name. AddFile is
  // handed the decoded picture separately.
  WritePicture(outside.File("dots.bmp.png"), 4, 4);
  fs::rename(outside.File("dots.bmp.png"), outside.File("dots.bmp"));
  CImage32 decoded(4, 4);
  decoded.Fill(0xFF112233u);
  EXPECT_EQ(lib.catalogue.AddFile(decoded, Wide(outside.File("dots.bmp"))), PatternChange::Done);
  EXPECT_TRUE(fs::exists(lib.Folder(0) + "dots.bmp"));
  EXPECT_EQ(ReadPicture(lib.Folder(0) + "thumb/dots_bmp.png").GetWidth(), 50);
  const CImage32 loop = ReadPicture(lib.Folder(0) + "loop/dots_bmp.png");
  EXPECT_EQ(loop.GetWidth(), 256);
  EXPECT_EQ(loop.GetHeight(), 128);
  ASSERT_EQ(lib.catalogue.GetPatternCount(), 1);
  // The new pattern is in the list at once, without another LoadFolder.
  EXPECT_EQ(lib.catalogue.GetPatterns()[0].path, Wide(lib.Folder(0) + "dots.bmp"));

  EXPECT_EQ(lib.catalogue.AddFile(decoded, Wide(outside.File("dots.bmp"))), PatternChange::NameTaken);
  EXPECT_EQ(lib.catalogue.GetPatternCount(), 1);
  // A source that cannot be copied adds nothing.
  EXPECT_EQ(lib.catalogue.AddFile(decoded, Wide(outside.File("gone.png"))), PatternChange::FileFailed);
  EXPECT_EQ(lib.catalogue.GetPatternCount(), 1);
}

TEST(PatternCatalogue, RenameMovesThePictureAndBothGeneratedFiles) {
  Library lib;
  WritePicture(lib.Folder(0) + "dots.png", 8, 8);
  WritePicture(lib.Folder(0) + "taken.png", 8, 8);
  lib.catalogue.LoadFolder(0);
  ASSERT_EQ(lib.catalogue.GetPatterns()[0].name, u"dots.png");

  // New names are given without an extension, and the pattern's own stays. That makes "dots" its
  // present name, which counts as taken like any other.
  EXPECT_EQ(lib.catalogue.CheckRename(0, u"dots"), PatternChange::NameTaken);
  EXPECT_EQ(lib.catalogue.CheckRename(0, u"taken"), PatternChange::NameTaken);
  EXPECT_EQ(lib.catalogue.CheckRename(0, u""), PatternChange::InvalidName);
  EXPECT_EQ(lib.catalogue.CheckRename(0, u"what?"), PatternChange::InvalidName);
  EXPECT_EQ(lib.catalogue.CheckRename(0, u"../up"), PatternChange::InvalidName);
  // Rename makes the check itself, so a caller that skipped CheckRename cannot overwrite
  // taken.png.
  EXPECT_EQ(lib.catalogue.Rename(0, u"taken"), PatternChange::NameTaken);

  EXPECT_EQ(lib.catalogue.Rename(0, u"stripes"), PatternChange::Done);
  EXPECT_TRUE(fs::exists(lib.Folder(0) + "stripes.png"));
  EXPECT_FALSE(fs::exists(lib.Folder(0) + "dots.png"));
  EXPECT_TRUE(fs::exists(lib.Folder(0) + "thumb/stripes_png.png"));
  EXPECT_TRUE(fs::exists(lib.Folder(0) + "loop/stripes_png.png"));
  EXPECT_FALSE(fs::exists(lib.Folder(0) + "thumb/dots_png.png"));
  EXPECT_FALSE(fs::exists(lib.Folder(0) + "loop/dots_png.png"));
  EXPECT_EQ(lib.catalogue.GetPatterns()[0].name, u"stripes.png");
}

// The two files of the same name differ in colour, so that the refused move can be shown to have
// left the destination's own picture in place.
TEST(PatternCatalogue, MoveRefusesATakenNameAndLeavesTheDestinationToMakeItsPictures) {
  Library lib;
  WritePicture(lib.Folder(0) + "dots.png", 8, 8, 0xFF000000u);
  WritePicture(lib.Folder(1) + "dots.png", 8, 8, 0xFFFFFFFFu);
  lib.catalogue.LoadFolder(0);
  EXPECT_EQ(lib.catalogue.Move(0, 1), PatternChange::NameTaken);
  EXPECT_TRUE(fs::exists(lib.Folder(0) + "dots.png"));
  EXPECT_EQ(ReadPicture(lib.Folder(1) + "dots.png").GetPixel(0, 0), 0xFFFFFFFFu);

  EXPECT_EQ(lib.catalogue.Move(0, 2), PatternChange::Done);
  EXPECT_TRUE(fs::exists(lib.Folder(2) + "dots.png"));
  EXPECT_FALSE(fs::exists(lib.Folder(0) + "dots.png"));
  EXPECT_FALSE(fs::exists(lib.Folder(0) + "thumb/dots_png.png"));
  EXPECT_EQ(lib.catalogue.GetPatternCount(), 0);
  // The move emptied the list, so index 0 no longer names a pattern. That gives Nothing, which is
  // a different answer from a file operation that failed.
  EXPECT_EQ(lib.catalogue.Move(0, 2), PatternChange::Nothing);
}

// The file is removed behind the catalogue's back, so each of the three changes fails on the disk.
// The entry must survive all of them, as the list is changed after the file and not before.
TEST(PatternCatalogue, AFailedFileChangeLeavesTheListAsItWas) {
  Library lib;
  WritePicture(lib.Folder(0) + "a.png", 8, 8);
  WritePicture(lib.Folder(0) + "b.png", 8, 8);
  lib.catalogue.LoadFolder(0);
  fs::remove(lib.Folder(0) + "a.png");
  EXPECT_EQ(lib.catalogue.Delete(0), PatternChange::FileFailed);
  EXPECT_EQ(lib.catalogue.Move(0, 1), PatternChange::FileFailed);
  EXPECT_EQ(lib.catalogue.Rename(0, u"c"), PatternChange::FileFailed);
  ASSERT_EQ(lib.catalogue.GetPatternCount(), 2);
  EXPECT_EQ(lib.catalogue.GetPatterns()[0].name, u"a.png");

  // Index 1 still means b.png, which holds because the failures above removed nothing from the
  // list.
  EXPECT_EQ(lib.catalogue.Delete(1), PatternChange::Done);
  EXPECT_FALSE(fs::exists(lib.Folder(0) + "b.png"));
  EXPECT_FALSE(fs::exists(lib.Folder(0) + "thumb/b_png.png"));
  EXPECT_FALSE(fs::exists(lib.Folder(0) + "loop/b_png.png"));
  EXPECT_EQ(lib.catalogue.GetPatternCount(), 1);
}

TEST(PatternCatalogue, NewFolderNamesAreCheckedBeforeAnythingIsMade) {
  Library lib;
  PatternChange result = PatternChange::Done;
  for (const std::u16string name : {u"../x", u"..", u".", u"", u"a/b"}) {
    // The 0 returned on refusal is also the index of the first folder, so `result` is what tells
    // the two apart.
    EXPECT_EQ(lib.catalogue.MakeFolder(name, result), 0);
    EXPECT_EQ(result, PatternChange::InvalidName);
  }
  // The place where "../x" would have landed, one level above the root.
  EXPECT_FALSE(fs::exists(lib.dir.File("x")));
  EXPECT_EQ(lib.catalogue.GetFolderCount(), 4);

  // "Screens" sorts after "C", so the new folder gets index 4.
  EXPECT_EQ(lib.catalogue.MakeFolder(u"Screens", result), 4);
  EXPECT_EQ(result, PatternChange::Done);
  EXPECT_TRUE(fs::is_directory(lib.root + "Screens/thumb"));
  // An existing name only switches to it.
  EXPECT_EQ(lib.catalogue.MakeFolder(u"B", result), 2);
  EXPECT_EQ(lib.catalogue.GetFolderCount(), 5);
}

// Index 64 is the 65th folder: its view is dropped without an error and reads back as zero, as
// does that of a folder never set. No root is needed, since views are kept by index.
TEST(PatternCatalogue, RemembersTheViewOfTheFirst64Folders) {
  CPatternCatalogue catalogue;
  catalogue.SetFolderView(0, {3, 120});
  catalogue.SetFolderView(64, {5, 50});
  EXPECT_EQ(catalogue.GetFolderView(0).selected, 3);
  EXPECT_EQ(catalogue.GetFolderView(0).scroll, 120);
  EXPECT_EQ(catalogue.GetFolderView(64).selected, 0);
  EXPECT_EQ(catalogue.GetFolderView(3).scroll, 0);
}

// A folder that is known but gone from the disk loads as an empty one and gives true. An index
// past the last folder gives false.
TEST(PatternCatalogue, AFolderThatVanishedListsNothing) {
  Library lib;
  WritePicture(lib.Folder(3) + "a.png", 8, 8);
  fs::remove_all(lib.Folder(3));
  EXPECT_TRUE(lib.catalogue.LoadFolder(3));
  EXPECT_EQ(lib.catalogue.GetPatternCount(), 0);
  EXPECT_FALSE(lib.catalogue.LoadFolder(4));
}

}  // namespace
