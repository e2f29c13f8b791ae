// The output runs of a project: the pages a run takes, the numbered names, and the PSD and web files
// they write, read back from the disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/file_system.h"
#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_system.h"
#include "core/fileio/native/document_writer.h"
#include "core/fileio/pictures/image_import.h"
#include "core/project/manga_project_view.h"
#include "core/project/project_output.h"
#include "core/vector/manga_vector.h"
#include "core/vector/text/font_list.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

// A white 32-bit page with a black block at its top-left quarter and, on a draft layer, a block at
// its bottom-right quarter; with `guide`, a comic guide of 18.2 x 25.7 cm.
void WritePage(const std::u16string& path, std::int32_t w, std::int32_t h, std::int32_t dpi,
               bool guide = false) {
  CMangaEngine engine(nullptr, nullptr);
  ASSERT_TRUE(engine.NewCanvas(w, h, LayerKind::Bit32));
  engine.SetDpi(dpi);
  engine.GetActiveLayer()->GetTile32().FillRect(0, 0, w / 2, h / 2, 0xFF000000u);
  std::int32_t index = 0;
  CMangaLayer* draft = engine.AddLayer32(&index, true);
  ASSERT_NE(draft, nullptr);
  draft->GetTile32().FillRect(w / 2, h / 2, w / 2, h / 2, 0xFF000000u);
  draft->SetDraft(true);
  if (guide) {
    CMangaLayer& layer = *engine.AddVectorLayer(nullptr, false);
    CMangaVector& frame = *layer.GetVectors().Insert(0);
    frame.SetEngine(&engine);
    frame.SetComicGuide(u"guide");
    frame.GetProp().comic.SetComicGuidePresetB();
  }
  TDocSaveOption option;
  ASSERT_TRUE(SaveFrpDocument(engine, path, option));
}

struct TPsdHeader {
  int channels = 0;
  int height = 0;
  int width = 0;
  int mode = 0;
};

TPsdHeader ReadPsdHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char b[26] = {};
  in.read(reinterpret_cast<char*>(b), sizeof b);
  const auto u16 = [&](int at) { return b[at] << 8 | b[at + 1]; };
  const auto u32 = [&](int at) { return u16(at) << 16 | u16(at + 2); };
  return {u16(12), u32(14), u32(18), u16(24)};
}

TEST(ProjectOutput, NamesGetTheirZerosBeforeTheNumberAndItsSign) {
  const struct {
    std::int32_t number;
    const char16_t* name;
  } cases[] = {
      {7, u"0007.psd"}, {123, u"0123.psd"}, {1000, u"1000.psd"}, {12345, u"12345.psd"}, {-5, u"000-5.psd"}};
  for (const auto& c : cases) EXPECT_EQ(PsdExportName(c.number), c.name) << c.number;
  EXPECT_EQ(PngExportName(7), u"0007.png");
  EXPECT_EQ(JpegExportName(12345), u"12345.jpg");
  EXPECT_EQ(ExportFilePath(u"/out/", PngExportName(1)), u"/out/0001.png");
  EXPECT_EQ(ExportFilePath(u"/out", PngExportName(1)), u"/out/0001.png");
}

TEST(ProjectOutput, ASpreadCoversItsPartnerAndEmptyPagesNeedAsking) {
  CMangaProjectView project;
  project.SetPageCount(5);
  for (std::int32_t i : {0, 1, 2, 4}) project.GetPage(i)->fileName = u"page.frp";
  // With page number 1 first, indexes 1 and 2 face each other.
  project.GetPage(1)->spread = true;
  EXPECT_EQ(OutputPageIndexes(project, 1, 5, false), (std::vector<std::int32_t>{0, 1, 4}));
  EXPECT_EQ(OutputPageIndexes(project, 1, 5, true), (std::vector<std::int32_t>{0, 1, 3, 4}));
  EXPECT_EQ(OutputPageIndexes(project, 4, 5, false), (std::vector<std::int32_t>{4}));
  EXPECT_TRUE(OutputPageIndexes(project, 5, 4, true).empty());
}

TEST(ProjectOutput, PsdFilesAreNamedByPageNumberGreyByDefaultAndSkipMissingPages) {
  test::TempDir dir;
  const std::u16string folder = Utf8ToWide(dir.File(""));
  CMangaProjectView project;
  project.SetProjectPath(folder + u"book.frps");
  project.SetBegin(998);
  project.SetNombre(false);
  project.SetPageCount(3);
  WritePage(folder + u"a.frp", 120, 160, 350);
  WritePage(folder + u"c.frp", 120, 160, 350);
  project.GetPage(0)->fileName = u"a.frp";
  project.GetPage(2)->fileName = u"c.frp";
  CFontList fonts;
  CMangaSystem system;
  std::filesystem::create_directory(dir.File("out"));
  const std::u16string out = Utf8ToWide(dir.File("out"));
  TPsdExportOption option;
  option.from = 998;
  option.to = 1000;
  EXPECT_EQ(ExportProjectPsd(project, fonts, system, out, option, {}), 2);
  EXPECT_TRUE(FileExists(out + u"/0998.psd"));
  EXPECT_FALSE(FileExists(out + u"/0999.psd"));
  const TPsdHeader grey = ReadPsdHeader(dir.File("out/1000.psd"));
  EXPECT_EQ(grey.width, 120);
  EXPECT_EQ(grey.height, 160);
  EXPECT_EQ(grey.mode, 1);  // greyscale
  EXPECT_TRUE(AnyExportFileExists(project, out, {PsdExportName}));
  EXPECT_FALSE(AnyExportFileExists(project, out, {PngExportName, JpegExportName}));

  // The uncreated page is written as blank paper at the project's own resolution and size.
  project.SetDpi(350);
  project.SetUnitX(0);
  project.SetUnitY(0);
  project.SetPaperWidth(200);
  project.SetPaperHeight(100);
  option.includeEmpty = true;
  option.gray = false;
  EXPECT_EQ(ExportProjectPsd(project, fonts, system, out, option, {}), 3);
  const TPsdHeader blank = ReadPsdHeader(dir.File("out/0999.psd"));
  EXPECT_EQ(blank.width, 200);
  EXPECT_EQ(blank.height, 100);
  EXPECT_EQ(blank.mode, 3);  // colour
}

TEST(ProjectOutput, WebPagesFitTheBoxAreCutToTheirGuideAndLeaveDraftsOut) {
  test::TempDir dir;
  const std::u16string folder = Utf8ToWide(dir.File(""));
  CMangaProjectView project;
  project.SetProjectPath(folder + u"book.frps");
  project.SetNombre(false);
  project.SetPageCount(2);
  WritePage(folder + u"small.frp", 300, 400, 600);
  // 18.2 x 25.7 cm at 10 dpi is 71 x 101 pixels, taken from the middle of a 200 x 200 page.
  WritePage(folder + u"guide.frp", 200, 200, 10, true);
  project.GetPage(0)->fileName = u"small.frp";
  project.GetPage(1)->fileName = u"guide.frp";
  project.GetPage(1)->hasComicGuide = true;
  project.GetPage(1)->comic.SetComicGuidePresetB();
  CFontList fonts;
  CMangaSystem system;
  TWebExportOption option;
  option.from = 1;
  option.to = 2;
  option.boxWidth = 512;
  option.boxHeight = 512;
  EXPECT_EQ(ExportProjectWeb(project, fonts, system, folder, option, {}), 2);
  CImage32 image;
  int dpi = 0;
  ASSERT_TRUE(LoadImageFile(image, folder + u"0001.png", u".png", dpi));
  EXPECT_EQ(image.GetWidth(), 384);
  EXPECT_EQ(image.GetHeight(), 512);
  // The page prints at its own size: 300 pixels at 600 dpi scaled to 384 are 768 dpi.
  EXPECT_EQ(dpi, 768);
  // Top-left quarter black, the draft's bottom-right quarter white.
  EXPECT_EQ(image.GetPixel(50, 50) & 0xFFFFFFu, 0u);
  EXPECT_EQ(image.GetPixel(330, 450) & 0xFFFFFFu, 0xFFFFFFu);
  // The 71 x 101 frame, taken from the page's middle, fills the box's height: its top-left lies in the
  // page's black quarter, its bottom-right in the draft's quarter, which stays white.
  ASSERT_TRUE(LoadImageFile(image, folder + u"0002.png", u".png", dpi));
  EXPECT_EQ(image.GetHeight(), 512);
  EXPECT_NEAR(image.GetWidth(), 512.0 * 71 / 101, 1.0);
  EXPECT_NEAR(dpi, 10.0 * 512 / 101, 1.0);
  EXPECT_EQ(image.GetPixel(5, 5) & 0xFFFFFFu, 0u);
  EXPECT_EQ(image.GetPixel(image.GetWidth() - 5, 507) & 0xFFFFFFu, 0xFFFFFFu);

  option.png = false;
  option.cut = false;
  option.boxWidth = 9000;
  EXPECT_EQ(ExportProjectWeb(project, fonts, system, folder, option, {}), 2);
  ASSERT_TRUE(LoadImageFile(image, folder + u"0001.jpg", u".jpg", dpi));
  EXPECT_EQ(image.GetHeight(), 512);
}

}  // namespace
}  // namespace zenk
