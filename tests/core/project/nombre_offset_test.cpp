// Where a page number lands relative to the centre of its page's frame.
#include <gtest/gtest.h>

#include "core/engine/manga_engine.h"
#include "core/project/manga_project_view.h"
#include "core/project/nombre_place.h"
#include "core/vector/text/font_list.h"

using zenk::CMangaProjectView;
using zenk::ComputeNombreOffset;

namespace {

// A 600 dpi page whose frame is 20 x 30 cm: W = 4724.41 px, H = 7086.61 px.
zenk::CMangaPage FramedPage() {
  zenk::CMangaPage page;
  page.hasComicGuide = true;
  page.comic.outerWidth = 20.0;
  page.comic.outerHeight = 30.0;
  return page;
}

}  // namespace

TEST(NombreOffset, EachPositionOnLeftAndRightPages) {
  // Right binding from page 1: index 0 is a left page, index 1 a right one. The number image is
  // 101 x 40, so w / 2 = 50; H / 2 - h = 3503.3.
  const struct {
    int position, index, x, y;
  } cases[] = {
      {0, 0, -50, 3503},   {0, 1, -50, 3503},
      {1, 0, -2362, 3503},                     // outside of a left page: the frame's left edge
      {1, 1, 2261, 3503},                      // W / 2 - w on a right page
      {2, 0, 2261, 3503},                      // inside of a left page: towards the binding on the right
      {2, 1, -2362, 3503}, {3, 0, 2261, -50},  // hidden: halfway up, by half the width
      {3, 1, -2362, -50},
  };
  CMangaProjectView project;
  project.SetPageCount(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position * 10 + c.index);
    zenk::CMangaPage page = FramedPage();
    page.nombrePosition = c.position;
    const zenk::TNombreOffset o = ComputeNombreOffset(project, page, c.index, 600, 101, 40);
    EXPECT_EQ(o.x, c.x);
    EXPECT_EQ(o.y, c.y);
  }
}

TEST(NombreOffset, TenMillimetresMoveTheNumber236PixelsAt600Dpi) {
  CMangaProjectView project;
  project.SetPageCount(2);
  project.GetNombreInfo().position = 1;
  project.GetNombreInfo().adjustX = 4;  // with the page's 6: 1.0 cm = 236.22 px towards the binding
  zenk::CMangaPage page = FramedPage();
  page.nombreAdjustX = 6;
  page.nombreAdjustY = 10;
  // Left page: from -2362.20 to -2125.98; right page: from 2261.20 to 2024.98; 10 mm up from 3503.31.
  EXPECT_EQ(ComputeNombreOffset(project, page, 0, 600, 101, 40).x, -2125);
  EXPECT_EQ(ComputeNombreOffset(project, page, 1, 600, 101, 40).x, 2024);
  EXPECT_EQ(ComputeNombreOffset(project, page, 1, 600, 101, 40).y, 3267);
  // A hidden number ignores both adjustments.
  page.nombrePosition = 3;
  EXPECT_EQ(ComputeNombreOffset(project, page, 0, 600, 101, 40).x, 2261);
  EXPECT_EQ(ComputeNombreOffset(project, page, 0, 600, 101, 40).y, -50);
}

TEST(NombreOffset, NumbersAreClearedOnPagesWithoutAFrameAndOtherDocumentsAreLeftAlone) {
  zenk::CFontList fonts;
  CMangaProjectView project;
  project.SetProjectPath(u"/book/book.frps");
  project.SetPageCount(2);
  project.GetPage(0)->fileName = u"0001.frp";
  zenk::CMangaEngine engine(nullptr, nullptr);
  zenk::CImage32 mark;
  mark.Resize(2, 2);
  engine.GetOverlay().AddImage(mark);

  engine.SetName(u"/book/other.frp");
  EXPECT_FALSE(zenk::RefreshPageNumbers(project, fonts, engine));
  EXPECT_EQ(engine.GetOverlay().GetCount(), 1);

  engine.SetName(u"/book/0001.frp");
  EXPECT_TRUE(zenk::RefreshPageNumbers(project, fonts, engine));
  EXPECT_EQ(engine.GetOverlay().GetCount(), 0);

  engine.GetOverlay().AddImage(mark);
  project.SetNombre(false);
  project.GetPage(0)->hasComicGuide = true;
  EXPECT_TRUE(zenk::RefreshPageNumbers(project, fonts, engine));
  EXPECT_EQ(engine.GetOverlay().GetCount(), 0);
}
