// The ".frps" project file: its text, reading it back, malformed files and the page links.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/native/document_reader.h"
#include "core/fileio/native/document_writer.h"
#include "core/project/manga_project_view.h"
#include "core/vector/manga_vector.h"
#include "support/page_fixture.h"
#include "support/temp_dir.h"

using zenk::CMangaProjectView;
using zenk::Utf8ToWide;

namespace {

// Binary mode keeps "\n" as one byte on every platform. The temporary stream closes at the end of
// the statement, so the file is complete when the function returns.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Also binary, because the result is compared byte for byte with the expected project text.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A small page document at 350 dpi with one comic guide (18.2 x 25.7 cm) and a 40 x 30 thumbnail.
void WritePageFile(const std::string& path, int guides = 1) {
  zenk::CMangaEngine engine(nullptr, nullptr);
  frelin_test::BuildSamplePage(engine, 0.02);
  // Differs from the 600 dpi of the project that links these pages, so a test can tell which of
  // the two a page reports.
  engine.SetDpi(350);
  zenk::CMangaLayer& layer = *engine.AddVectorLayer(nullptr, false);
  // The number of guides matters to the reader: one guide gives the page a frame, two give it
  // none.
  for (int i = 0; i < guides; ++i) {
    zenk::CMangaVector& guide = *layer.GetVectors().Insert(layer.GetVectors().GetCount());
    guide.SetEngine(&engine);
    guide.SetComicGuide(u"guide");
    guide.GetProp().comic.SetComicGuidePresetB();
    guide.GetProp().comic.spreadOffset = 0.5;
  }
  zenk::CImage32 thumbnail;
  thumbnail.Resize(40, 30);
  zenk::TDocSaveOption option;
  // The option holds a plain pointer, so the thumbnail has to outlive the save call.
  option.thumbnail = &thumbnail;
  // ASSERT_TRUE needs a function returning void and leaves this helper only; the calling test
  // records the failure but runs on.
  ASSERT_TRUE(zenk::SaveFrpDocument(engine, Utf8ToWide(path), option));
}

// Serves both as the expected output of SaveFile and as input for LoadFile. Attribute order,
// indentation and the final newline all count, and the values must stay in step with
// TwoPageProject.
constexpr const char* kTwoPageFile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
    "<Project begin=\"3\" dir=\"1\" nombre=\"false\" width=\"25.8\" height=\"36.4\" unitx=\"1\" unity=\"1\" "
    "dpi=\"350\" type=\"2\" nombreFont=\"明朝\" nombrePos=\"1\" nombreSize=\"10.5\" nombreAdjustX=\"-4\" "
    "nombreAdjustY=\"7\" nombreEdgeEnabled=\"true\" nombreEdgePixel=\"3\">\n"
    "    <Page filename=\"\" spread=\"true\" nombrePos=\"3\" nombreAdjustX=\"1\" nombreAdjustY=\"-2\" "
    "nombreDisabled=\"false\" />\n"
    "    <Page filename=\"\" spread=\"false\" nombrePos=\"-1\" nombreAdjustX=\"0\" nombreAdjustY=\"0\" "
    "nombreDisabled=\"true\" />\n"
    "</Project>\n";

CMangaProjectView TwoPageProject() {
  CMangaProjectView p;
  p.SetBegin(3);
  p.SetDir(1);
  p.SetNombre(false);
  p.SetPaperWidth(25.8);
  p.SetPaperHeight(36.4);
  p.SetUnitX(1);
  p.SetUnitY(1);
  p.SetDpi(350);
  p.SetPaperType(2);
  auto& n = p.GetNombreInfo();
  n.font = u"明朝";
  n.position = 1;
  n.size = 10.5;
  n.adjustX = -4;
  n.adjustY = 7;
  n.edgeEnabled = true;
  n.edgePixel = 3;
  // The pages must exist before GetPage can hand them out. What is not set below, such as the
  // second page's position -1, comes from the page defaults and still appears in the text.
  p.SetPageCount(2);
  p.GetPage(0)->spread = true;
  p.GetPage(0)->nombrePosition = 3;
  p.GetPage(0)->nombreAdjustX = 1;
  p.GetPage(0)->nombreAdjustY = -2;
  p.GetPage(1)->nombreDisabled = true;
  return p;
}

}  // namespace

TEST(ProjectFile, WritesEveryAttributeInOrder) {
  test::TempDir dir;
  CMangaProjectView p = TwoPageProject();
  p.SetProjectPath(Utf8ToWide(dir.File("book.frps")));
  ASSERT_TRUE(p.SaveFile());
  EXPECT_EQ(ReadText(dir.File("book.frps")), kTwoPageFile);
}

TEST(ProjectFile, ReadsBackWhatItWrote) {
  test::TempDir dir;
  WriteText(dir.File("book.frps"), kTwoPageFile);
  CMangaProjectView p;
  // Starts at the opposite of the expected value, so the check proves that LoadFile writes it.
  bool missing = true;
  ASSERT_TRUE(p.LoadFile(Utf8ToWide(dir.File("book.frps")), missing));
  EXPECT_FALSE(missing);
  // SaveFile takes no path of its own; changing the project path sends the copy to a second file
  // and leaves the source untouched.
  p.SetProjectPath(Utf8ToWide(dir.File("copy.frps")));
  ASSERT_TRUE(p.SaveFile());
  EXPECT_EQ(ReadText(dir.File("copy.frps")), kTwoPageFile);
  EXPECT_EQ(p.GetSelectedIndex(), 0);
}

TEST(ProjectFile, KeepsThePathAbsoluteAndNormalised) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.Path() / "sub");
  CMangaProjectView p;
  p.SetProjectPath(Utf8ToWide(dir.File("sub/../book.frps")));
  EXPECT_EQ(p.GetProjectPath(), Utf8ToWide(dir.File("book.frps")));
  p.SetPageCount(1);
  p.GetPage(0)->fileName = u"0001.frp";
  EXPECT_EQ(p.GetPagePath(0), Utf8ToWide(dir.File("0001.frp")));
  // The search normalises its argument too, so a detour through "sub" still finds the page. The
  // comparison is case-sensitive, as the next check shows.
  EXPECT_EQ(p.FindPageByPath(Utf8ToWide(dir.File("sub/../0001.frp"))), 0);
  EXPECT_EQ(p.FindPageByPath(Utf8ToWide(dir.File("0001.FRP"))), -1);
}

TEST(ProjectFile, MalformedValuesStopTheLaterOnesOnly) {
  const struct {
    const char* name;
    const char* text;
    void (*check)(const CMangaProjectView&);
  } cases[] = {
      {"only begin", "<Project begin=\"2\"><Page/><Page/></Project>",
       [](const CMangaProjectView& p) {
         EXPECT_EQ(p.GetBegin(), 2);
         // Number 2 is even, so pages 2 and 3 share the first row; an odd first number would leave
         // index 0 alone.
         EXPECT_EQ(p.GetPartner(0), 1);
         EXPECT_EQ(p.GetDpi(), 350);  // the open project's value stays
         EXPECT_EQ(p.GetNombreInfo().font, u"明朝");
       }},
      {"bad size",
       "<Project nombrePos=\"2\" nombreSize=\"big\" nombreAdjustX=\"9\" "
       "nombreEdgePixel=\"9\"><Page/></Project>",
       [](const CMangaProjectView& p) {
         // Attributes are read in a fixed order and reading stops at the first malformed one. The
         // position comes before the size and is taken; the size "big" fails, so 10.5, -4 and 3
         // stay from the open project although the 9s are valid numbers. The pages are still read.
         EXPECT_EQ(p.GetNombreInfo().position, 2);
         EXPECT_EQ(p.GetNombreInfo().size, 10.5);
         EXPECT_EQ(p.GetNombreInfo().adjustX, -4);
         EXPECT_EQ(p.GetNombreInfo().edgePixel, 3);
         EXPECT_EQ(p.GetPageCount(), 1);
       }},
      {"dpi as a real", "<Project dpi=\"299.9\"/>",
       [](const CMangaProjectView& p) { EXPECT_EQ(p.GetDpi(), 299); }},
      {"dpi zero", "<Project dpi=\"0\"/>", [](const CMangaProjectView& p) { EXPECT_EQ(p.GetDpi(), 600); }},
      {"page values",
       "<Project><Page spread=\"yes\" nombrePos=\"2\"/><Page spread=\"\" nombrePos=\"x\" "
       "nombreAdjustX=\"5\"/>"
       "<Page spread=\"true\" nombreDisabled=\"true\"/></Project>",
       [](const CMangaProjectView& p) {
         ASSERT_EQ(p.GetPageCount(), 3);
         // "yes" counts as false rather than as malformed, so the position after it is still read.
         EXPECT_FALSE(p.GetPage(0)->spread);
         EXPECT_EQ(p.GetPage(0)->nombrePosition, 2);
         // "x" is malformed: the position keeps its default -1 and the valid adjustment 5 behind
         // it is skipped. The stop ends with this page, since the third one is read in full.
         EXPECT_EQ(p.GetPage(1)->nombrePosition, -1);
         EXPECT_EQ(p.GetPage(1)->nombreAdjustX, 0);
         EXPECT_TRUE(p.GetPage(2)->spread);
         EXPECT_TRUE(p.GetPage(2)->nombreDisabled);
       }},
      {"no pages", "<Project begin=\"5\"/>",
       [](const CMangaProjectView& p) {
         EXPECT_TRUE(p.IsEmpty());
         EXPECT_EQ(p.GetSelectedIndex(), -1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    WriteText(dir.File("open.frps"), kTwoPageFile);
    WriteText(dir.File("next.frps"), c.text);
    CMangaProjectView p;
    bool missing = false;
    // The first load supplies the values that the second file may leave standing; without it the
    // checks would see the defaults of a new project.
    ASSERT_TRUE(p.LoadFile(Utf8ToWide(dir.File("open.frps")), missing));
    ASSERT_TRUE(p.LoadFile(Utf8ToWide(dir.File("next.frps")), missing));
    c.check(p);
  }
}

TEST(ProjectFile, AFileThatFailsLeavesTheOpenProjectWhole) {
  std::string deep = "<Project>";
  // Nesting this deep has to end in a plain failure of LoadFile, not in exhausted recursion.
  for (int i = 0; i < 5000; ++i) deep += "<a>";
  const struct {
    const char* name;
    std::string text;
    bool exists;
  } cases[] = {
      {"missing", "", false},
      {"not xml", "<Project begin=\"2\"><Page>", true},
      {"no project element", "<Book begin=\"2\"><Page/></Book>", true},
      {"not utf-8", "<Project nombreFont=\"\xff\xfe\"/>", true},
      {"empty", "", true},
      {"too deep", deep, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    WriteText(dir.File("open.frps"), kTwoPageFile);
    if (c.exists) WriteText(dir.File("bad.frps"), c.text);
    CMangaProjectView p;
    bool missing = false;
    ASSERT_TRUE(p.LoadFile(Utf8ToWide(dir.File("open.frps")), missing));
    // LoadFile must clear this flag even when it fails: it reports dropped page links, not an
    // unreadable project file.
    missing = true;
    EXPECT_FALSE(p.LoadFile(Utf8ToWide(dir.File("bad.frps")), missing));
    EXPECT_FALSE(missing);
    EXPECT_EQ(p.GetPageCount(), 2);
    EXPECT_EQ(p.GetProjectPath(), Utf8ToWide(dir.File("open.frps")));
    // Closing now writes the good project back, not an empty one.
    ASSERT_TRUE(p.SaveFile());
    EXPECT_EQ(ReadText(dir.File("open.frps")), kTwoPageFile);
  }
}

TEST(ProjectFile, PageLinksReadTheirFilesAndUnsafeOrMissingOnesAreDropped) {
  test::TempDir dir;
  // The file in this folder is a good page, so its link can only be refused for naming a folder.
  std::filesystem::create_directory(dir.Path() / "inner");
  WritePageFile(dir.File("0001.frp"));
  WritePageFile(dir.File("inner/0002.frp"));
  // Valid page data under the project extension: the name alone decides here, not the content.
  WritePageFile(dir.File("0003.frps"));
  WritePageFile(dir.File("0004.frp"), 2);
  WritePageFile(dir.File("Upper.frp"));
  WriteText(dir.File("book.frps"),
            "<Project dpi=\"600\"><Page filename=\"0001.frp\"/><Page filename=\"inner/0002.frp\"/>"
            "<Page filename=\"0003.frps\"/><Page filename=\"0004.frp\"/><Page filename=\"upper.frp\"/>"
            "<Page filename=\"..\\0001.frp\"/><Page filename=\"gone.frp\"/><Page/></Project>");
  CMangaProjectView p;
  bool missing = false;
  ASSERT_TRUE(p.LoadFile(Utf8ToWide(dir.File("book.frps")), missing));
  EXPECT_TRUE(missing);
  // A dropped link keeps its page in the list, so the later pages do not move up and the facing
  // pairs stay as they were.
  ASSERT_EQ(p.GetPageCount(), 8);
  const std::u16string linked[] = {u"0001.frp", u"", u"", u"0004.frp", u"", u"", u"", u""};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p.GetPage(i)->fileName, linked[i]);
  }
  const zenk::CMangaPage& first = *p.GetPage(0);
  EXPECT_TRUE(first.hasComicGuide);
  // The page's own resolution, not the project's 600.
  EXPECT_EQ(first.dpi, 350);
  EXPECT_EQ(first.comic.outerWidth, 18.2);
  EXPECT_EQ(first.comic.outerHeight, 25.7);
  EXPECT_EQ(first.comic.spreadOffset, 0.5);
  EXPECT_GT(first.width, 1);
  // 40 x 30 fitted into the 64-pixel box of the 70-pixel rows.
  EXPECT_EQ(first.thumbnail.GetWidth(), 64);
  // The scale is 64 / 40 = 1.6, so the height is 30 * 1.6 = 48. Small thumbnails are enlarged to
  // fill the box.
  EXPECT_EQ(first.thumbnail.GetHeight(), 48);
  EXPECT_FALSE(p.GetPage(3)->hasComicGuide);  // two guides: no place for a number

  p.SetThumbnailSize(256);
  p.RebuildThumbnails();
  // 92 percent of 256 is 235.52, cut to 235; the wider side of the 4:3 picture fills the box.
  EXPECT_EQ(p.GetPage(0)->thumbnail.GetWidth(), 235);
}

TEST(ProjectFile, AWriteThatFailsSaysSo) {
  test::TempDir dir;
  CMangaProjectView p = TwoPageProject();
  // The folder is not created beforehand, and SaveFile has to report that rather than create it.
  p.SetProjectPath(Utf8ToWide(dir.File("no-such-folder/book.frps")));
  EXPECT_FALSE(p.SaveFile());
  p.SetProjectPath(u"");
  EXPECT_FALSE(p.SaveFile());
}

TEST(ProjectFile, OpeningAHundredPagesReadsNoLayerPixels) {
  test::TempDir dir;
  WritePageFile(dir.File("page.frp"));
  // Wreck everything after the first kilobyte of the chunk container, where the thumbnail lies (it is
  // written first): the document itself no longer opens, but its summary and thumbnail do.
  std::vector<char> bytes;
  {
    std::ifstream in(dir.File("page.frp"), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::uint64_t xmlSize = 0;
  // The XML size is a little-endian 64-bit number at offset 16. The cast to unsigned char stops
  // bytes above 0x7F from being sign-extended into the higher ones. For example, the bytes 10 02
  // followed by zeros (hex) give 0x0210 = 528.
  for (int i = 0; i < 8; ++i) xmlSize |= std::uint64_t(static_cast<unsigned char>(bytes[16 + i])) << (8 * i);
  // The container follows a 32-byte header and the XML. An XML size of 528 would put the first
  // wrecked byte at 32 + 528 + 1024 = 1584.
  const std::size_t wreckFrom = 32 + static_cast<std::size_t>(xmlSize) + 1024;
  // Makes sure that more than 4096 bytes really get wrecked; on a smaller file the test would
  // prove little.
  ASSERT_GT(bytes.size(), wreckFrom + 4096);
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(wreckFrom), bytes.end(), '\x5a');
  std::string project = "<Project>";
  for (int i = 0; i < 100; ++i) {
    const std::string name = "p" + std::to_string(i) + ".frp";
    std::ofstream(dir.File(name), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    project += "<Page filename=\"" + name + "\"/>";
  }
  WriteText(dir.File("book.frps"), project + "</Project>");
  zenk::TDocLoadResult result;
  // Shows that the damage is real: a full load of one copy fails. The project load that succeeds
  // below therefore cannot have depended on the wrecked part.
  ASSERT_EQ(zenk::LoadFrpDocument(Utf8ToWide(dir.File("p0.frp")), nullptr, nullptr, result), nullptr);

  CMangaProjectView p;
  bool missing = true;
  ASSERT_TRUE(p.LoadFile(Utf8ToWide(dir.File("book.frps")), missing));
  EXPECT_FALSE(missing);
  ASSERT_EQ(p.GetPageCount(), 100);
  for (int i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    // The guide comes from the summary and the thumbnail from the start of the container, both of
    // which lie before the damage.
    EXPECT_TRUE(p.GetPage(i)->hasComicGuide);
    EXPECT_EQ(p.GetPage(i)->thumbnail.GetWidth(), 64);
  }
}
