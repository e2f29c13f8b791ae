// The page panel's painting: where each page lands, the covered page of a spread, the row backgrounds
// and the hit test on what was painted.
#include <gtest/gtest.h>

#include "core/project/manga_project_view.h"
#include "core/raster/pixel/image32.h"

namespace zenk {
namespace {

constexpr std::uint32_t kPanelBack = 0xFF808080u;
constexpr std::uint32_t kRowBack = 0xFFE0E0E0u;

CMangaProjectView Book(int pages) {
  CMangaProjectView p;
  p.SetPageCount(pages);
  p.SetPaperWidth(100);
  p.SetPaperHeight(200);
  return p;
}

TEST(ProjectPanel, RightBindingPutsPageOneAloneOnTheLeftThenThreeLeftOfTwo) {
  CMangaProjectView p = Book(4);
  CImage32 panel(300, 500);
  p.Paint(panel, 0);
  // Thumbnail size 70: box 64, a paper of 1:2 gives 32 x 64 placeholders centred in each row.
  const NRECT one = p.GetPage(0)->thumbnailRect;
  const NRECT two = p.GetPage(1)->thumbnailRect;
  const NRECT three = p.GetPage(2)->thumbnailRect;
  EXPECT_EQ(one.w, 32);
  EXPECT_EQ(one.h, 64);
  EXPECT_EQ(one.x, 150 - 32 - 3);
  EXPECT_EQ(one.y, 35 - 32);
  EXPECT_EQ(two.x, 154);
  EXPECT_EQ(two.y, 70 + 3);
  EXPECT_EQ(three.x, 150 - 32 - 3);
  EXPECT_EQ(three.y, two.y);
  EXPECT_EQ(panel.GetPixel(5, 10), kRowBack);
  EXPECT_EQ(panel.GetPixel(5, 400), kPanelBack);
  EXPECT_EQ(p.HitTest(two.x + 5, two.y + 5), 1);
  EXPECT_EQ(p.HitTest(5, 10), -1);

  // Left binding mirrors the pairs: odd numbers right of the centre.
  p.SetDir(1);
  p.Paint(panel, 0);
  EXPECT_EQ(p.GetPage(0)->thumbnailRect.x, 154);
}

TEST(ProjectPanel, ACoveredPageIsCrossedOutAndRowsOffThePanelPlaceNothing) {
  CMangaProjectView p = Book(6);
  p.GetPage(1)->fileName = u"0002.frp";
  p.GetPage(1)->spread = true;
  CImage32 panel(300, 100);
  p.Paint(panel, 0);
  const NRECT three = p.GetPage(2)->thumbnailRect;
  // A red cross from corner to corner over the darkened placeholder.
  const std::uint32_t corner = panel.GetPixel(three.x + 2, three.y + 2);
  EXPECT_GT((corner >> 16) & 0xFF, 0xC0u);
  EXPECT_LT((corner >> 8) & 0xFF, 0x40u);
  // Rows 2 and 3 lie below the 100-pixel panel.
  EXPECT_EQ(p.GetPage(4)->thumbnailRect.w, 0);
  p.Paint(panel, 140);
  EXPECT_GT(p.GetPage(4)->thumbnailRect.w, 0);
  EXPECT_EQ(p.GetPage(0)->thumbnailRect.w, 0);
}

}  // namespace
}  // namespace zenk
