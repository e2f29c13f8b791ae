// The page list: facing pairs, insert, delete, reorder and the spread flags.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/project/manga_project_view.h"

using zenk::CMangaProjectView;

namespace {

CMangaProjectView Project(int pages, int begin = 1, int dir = 0) {
  CMangaProjectView p;
  p.SetPageCount(pages);
  p.SetBegin(begin);
  p.SetDir(dir);
  return p;
}

// Marks each page by its file name so that moves can be followed.
void Name(CMangaProjectView& p) {
  for (int i = 0; i < p.GetPageCount(); ++i) p.GetPage(i)->fileName = std::u16string(1, char16_t(u'a' + i));
}

std::u16string Names(const CMangaProjectView& p) {
  std::u16string s;
  for (int i = 0; i < p.GetPageCount(); ++i)
    s += p.GetPage(i)->fileName.empty() ? u"_" : p.GetPage(i)->fileName;
  return s;
}

}  // namespace

TEST(PageList, EightPageRightBoundBookPairsLikeABook) {
  const CMangaProjectView p = Project(8);
  // Page 1 alone on the left, then 3|2, 5|4, 7|6, and 8 alone on the right.
  const std::vector<int> rows = {0, 1, 1, 2, 2, 3, 3, 4};
  const std::vector<int> partners = {-1, 2, 1, 4, 3, 6, 5, -1};
  const std::vector<bool> left = {true, false, true, false, true, false, true, false};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p.GetRow(i), rows[i]);
    EXPECT_EQ(p.GetPartner(i), partners[i]);
    EXPECT_EQ(p.IsLeftPage(i), left[i]);
  }
  EXPECT_EQ(p.GetRowCount(), 5);
  EXPECT_EQ(p.GetRow(8), -1);
  EXPECT_EQ(p.GetRow(-1), -1);
  EXPECT_EQ(p.GetPartner(8), -1);
}

TEST(PageList, EvenOrNegativeFirstNumbersAndLeftBinding) {
  const struct {
    int begin, dir, pages, rowCount, partnerOf0;
    bool leftOf0;
  } cases[] = {
      {2, 0, 2, 1, 1, false},                            // pages 2 and 3 share the first row
      {2, 0, 3, 2, 1, false},  {-1, 0, 4, 3, -1, true},  // -1 is odd: alone on the left
      {-2, 1, 2, 1, 1, true},                            // even numbers lie on the left with left binding
      {1, 1, 3, 2, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.begin * 10 + c.dir);
    const CMangaProjectView p = Project(c.pages, c.begin, c.dir);
    EXPECT_EQ(p.GetRowCount(), c.rowCount);
    EXPECT_EQ(p.GetPartner(0), c.partnerOf0);
    EXPECT_EQ(p.IsLeftPage(0), c.leftOf0);
  }
}

TEST(PageList, InsertGoesBeforeTheSelectedPageAndSelectsTheFirstNewOne) {
  CMangaProjectView p = Project(6);
  Name(p);
  p.SetSelectedIndex(4);
  p.InsertPages(3);
  EXPECT_EQ(Names(p), u"abcd___ef");
  EXPECT_EQ(p.GetSelectedIndex(), 4);

  CMangaProjectView one = Project(1);
  one.SetSelectedIndex(0);
  one.InsertPages(999);
  EXPECT_EQ(one.GetPageCount(), 1000);

  CMangaProjectView full = Project(CMangaProjectView::kMaxPageCount);
  full.SetSelectedIndex(0);
  full.InsertPages(5);
  EXPECT_EQ(full.GetPageCount(), CMangaProjectView::kMaxPageCount);
}

TEST(PageList, InsertIntoAProjectWithoutPagesStartsAtTheFront) {
  CMangaProjectView p;
  ASSERT_EQ(p.GetSelectedIndex(), -1);
  p.InsertPages(2);
  EXPECT_EQ(p.GetPageCount(), 2);
  EXPECT_EQ(p.GetSelectedIndex(), 0);
}

TEST(PageList, DeleteRemovesFromTheSelectionButKeepsOnePage) {
  const struct {
    int pages, selected, count;
    const char16_t* left;
    int selectedAfter;
  } cases[] = {
      {8, 5, 5, u"abcde", 4},                      // pages 6 to 8 go, the last one is selected
      {3, 1, 5, u"a", 0},     {3, 0, 9, u"c", 0},  // the last remaining page stays
      {4, 1, 2, u"ad", 1},    {1, 0, 1, u"a", 0},
      {3, -1, 1, u"abc", -1},  // nothing selected: nothing removed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pages * 100 + c.selected * 10 + c.count);
    CMangaProjectView p = Project(c.pages);
    Name(p);
    p.SetSelectedIndex(c.selected);
    p.DeletePages(c.count);
    EXPECT_EQ(Names(p), c.left);
    EXPECT_EQ(p.GetSelectedIndex(), c.selectedAfter);
  }
}

TEST(PageList, MoveTakesTheTargetIndexAfterRemovalAndSelectsIt) {
  CMangaProjectView p = Project(5);
  Name(p);
  EXPECT_TRUE(p.MovePage(0, 3));
  EXPECT_EQ(Names(p), u"bcdae");
  EXPECT_EQ(p.GetSelectedIndex(), 3);
  EXPECT_TRUE(p.MovePage(4, 0));
  EXPECT_EQ(Names(p), u"ebcda");
  EXPECT_FALSE(p.MovePage(5, 0));
  EXPECT_FALSE(p.MovePage(0, 5));
  EXPECT_EQ(Names(p), u"ebcda");
}

TEST(PageList, ReorderKeepsOneSpreadFlagPerPairAndNoneOnALonePage) {
  CMangaProjectView p = Project(5);
  Name(p);
  p.GetPage(1)->spread = true;  // row 1
  p.GetPage(2)->spread = true;  // row 1 too
  p.GetPage(0)->spread = true;  // page 1 has no partner
  p.FixSpreads();
  EXPECT_FALSE(p.GetPage(0)->spread);
  EXPECT_TRUE(p.GetPage(1)->spread);
  EXPECT_FALSE(p.GetPage(2)->spread);
}

TEST(PageList, APageIsCoveredOnlyWhenItsPartnerAloneIsFlagged) {
  CMangaProjectView p = Project(4);
  p.GetPage(1)->spread = true;
  EXPECT_TRUE(p.IsCovered(2));
  EXPECT_FALSE(p.IsCovered(1));
  EXPECT_TRUE(p.IsSpread(1));
  EXPECT_TRUE(p.IsSpread(2));
  EXPECT_FALSE(p.IsSpread(3));
  // A new first number can put two flagged pages in one row: neither is then covered.
  p.GetPage(3)->spread = true;
  p.SetBegin(2);  // rows now 0|1 and 2|3
  p.GetPage(0)->spread = true;
  EXPECT_FALSE(p.IsCovered(0));
  EXPECT_FALSE(p.IsCovered(1));
  EXPECT_TRUE(p.IsCovered(2));
}

TEST(PageList, PaperPixelsFollowTheUnitAndStayInTheCanvasRange) {
  const struct {
    double width;
    int unit, dpi, pixels;
  } cases[] = {
      // The nearest whole pixels: 25.8 cm at 600 dpi is 6094.48 px, A4's 21.0 x 29.7 cm 4960.63 x 7015.75.
      {25.8, 1, 600, 6094}, {21.0, 1, 600, 4961}, {29.7, 1, 600, 7016}, {1500.7, 0, 600, 1501},
      {36.4, 1, 600, 8598}, {2.0, 2, 350, 700},   {0.0, 0, 600, 1},     {-5.0, 1, 600, 1},
      {1e9, 1, 600, 32760}, {2.0, 2, 0, 1200},  // a dpi of 0 reads as 600
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pixels);
    CMangaProjectView p;
    p.SetPaperWidth(c.width);
    p.SetPaperHeight(c.width);
    p.SetUnitX(c.unit);
    p.SetUnitY(c.unit);
    p.SetDpi(c.dpi);
    EXPECT_EQ(p.GetPaperWidthPixels(), c.pixels);
    EXPECT_EQ(p.GetPaperHeightPixels(), c.pixels);
  }
}

TEST(PageList, ThumbnailBoxIsNinetyTwoPercentOfTheRow) {
  const int sizes[][2] = {{70, 64}, {110, 101}, {150, 138}, {200, 184}, {256, 235}};
  for (const auto& [size, box] : sizes) {
    CMangaProjectView p;
    p.SetThumbnailSize(size);
    EXPECT_EQ(p.GetThumbnailBox(), box);
  }
}

TEST(PageList, PageNamesWithAFolderOrAnotherExtensionAreRefused) {
  const struct {
    const char16_t* name;
    bool ok;
  } cases[] = {{u"0001.frp", true},   {u"表紙.FRP", true}, {u"../0001.frp", false}, {u"a\\b.frp", false},
               {u"0001.frps", false}, {u"0001.bs", false}, {u".frp", false},        {u"0001", false}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(CMangaProjectView::IsAcceptablePageName(c.name), c.ok);
  }
}

TEST(PageList, NewPageNamesHaveFourDigitsAndSpreadLabelsShowTheLeftNumberFirst) {
  const std::pair<int, const char16_t*> names[] = {{1, u"0001.frp"},    {3, u"0003.frp"},
                                                   {42, u"0042.frp"},   {999, u"0999.frp"},
                                                   {1000, u"1000.frp"}, {12345, u"12345.frp"}};
  for (const auto& [number, name] : names) EXPECT_EQ(CMangaProjectView::PageFileName(number), name);

  CMangaProjectView p = Project(8);
  p.GetPage(1)->spread = true;
  EXPECT_EQ(p.GetPageLabel(1), u"3/2");  // page 3 lies on the left under right binding
  EXPECT_EQ(p.GetPageLabel(2), u"3");
  p.SetDir(1);
  EXPECT_EQ(p.GetPageLabel(1), u"2/3");
  p.GetPage(0)->spread = true;  // no partner: its own number only
  EXPECT_EQ(p.GetPageLabel(0), u"1");
}

TEST(PageList, DraggingOntoAnotherPageMovesItAndADoubleClickArmsNoDrag) {
  CMangaProjectView p = Project(4);
  Name(p);
  // What a paint leaves: each page's rectangle by its index.
  const auto paint = [&p] {
    for (int i = 0; i < 4; ++i) p.GetPage(i)->thumbnailRect = {10, 100 * i, 50, 80};
  };
  paint();
  p.MouseMove(20, 10);
  EXPECT_EQ(p.hovered, 0);
  p.MouseDown(20, 10);
  EXPECT_EQ(p.GetSelectedIndex(), 0);
  p.MouseMove(20, 50);  // still over the source: no drag yet
  EXPECT_FALSE(p.dragging);
  p.MouseMove(20, 210);
  EXPECT_TRUE(p.dragging);
  EXPECT_TRUE(p.MouseUp());
  EXPECT_EQ(Names(p), u"bcad");
  EXPECT_EQ(p.GetSelectedIndex(), 2);
  EXPECT_EQ(p.dragSource, -1);
  paint();

  // Press, release, double click, release, then a movement over another page: nothing moves.
  p.MouseMove(20, 10);
  p.MouseDown(20, 10);
  EXPECT_FALSE(p.MouseUp());
  p.DoubleClick();
  EXPECT_FALSE(p.MouseUp());
  p.MouseMove(20, 310);
  EXPECT_FALSE(p.dragging);
  EXPECT_FALSE(p.MouseUp());
  EXPECT_EQ(Names(p), u"bcad");

  // Dropping off every page moves nothing.
  p.MouseMove(20, 10);
  p.MouseDown(20, 10);
  p.MouseMove(200, 10);
  EXPECT_TRUE(p.dragging);
  EXPECT_FALSE(p.MouseUp());
  EXPECT_EQ(Names(p), u"bcad");
  EXPECT_EQ(p.HitTest(60, 10), -1);  // the right edge is outside
  EXPECT_EQ(p.HitTest(59, 79), 0);
}
