// The Page menu's enabling and check marks.
#include <gtest/gtest.h>

#include "core/project/page_menu_state.h"

using zenk::CMangaProjectView;
using zenk::GetPageMenuState;

// A new project holds no pages and its selection is -1, so the entries that act on a selected page
// have nothing to work on. Insert stays because InsertPages accepts a missing selection and starts
// at the front.
TEST(PageMenuState, WithoutASelectedPageOnlyInsertIsOffered) {
  CMangaProjectView p;
  const zenk::TPageMenuState s = GetPageMenuState(p);
  EXPECT_TRUE(s.insert.enabled);
  EXPECT_FALSE(s.create.enabled);
  EXPECT_FALSE(s.remove.enabled);
  EXPECT_FALSE(s.spread.enabled);
  EXPECT_FALSE(s.nombreDisable.enabled);
  EXPECT_FALSE(s.nombrePageAdjust.enabled);
}

TEST(PageMenuState, CoveredPagesCannotBeCreatedOrFlaggedButFlaggedOnesCanBeUnflagged) {
  CMangaProjectView p;
  p.SetPageCount(4);
  p.GetPage(1)->spread = true;
  p.SetSelectedIndex(2);  // covered by page 2's spread
  zenk::TPageMenuState s = GetPageMenuState(p);
  // Page index 2 has no file, so only its partner's flag can be what turns Create off.
  EXPECT_FALSE(s.create.enabled);
  EXPECT_FALSE(s.spread.enabled);
  p.SetSelectedIndex(1);
  s = GetPageMenuState(p);
  EXPECT_TRUE(s.spread.enabled);
  EXPECT_TRUE(s.spread.checked);
  EXPECT_TRUE(s.create.enabled);
  // Renumbered so that two flagged pages share a row: both keep Spread enabled.
  p.GetPage(0)->spread = true;
  // The rows change from 1|2 to 0|1 and 2|3 while the flags stay on 0 and 1. Coverage needs the
  // partner alone to be flagged, so neither page counts as covered.
  p.SetBegin(2);
  for (int i : {0, 1}) {
    p.SetSelectedIndex(i);
    EXPECT_TRUE(GetPageMenuState(p).spread.enabled);
  }
  p.SetSelectedIndex(3);  // row 2|3 holds no flag: Spread is offered
  EXPECT_TRUE(GetPageMenuState(p).spread.enabled);
  // A single page has no partner to span, and DeletePages keeps the last page, so both entries go
  // off.
  p.SetPageCount(1);
  p.SetSelectedIndex(0);
  s = GetPageMenuState(p);
  EXPECT_FALSE(s.spread.enabled);
  EXPECT_FALSE(s.remove.enabled);
}

TEST(PageMenuState, NumberItemsFollowThePageAndTheProjectPositions) {
  CMangaProjectView p;
  p.SetPageCount(2);
  p.SetSelectedIndex(0);
  p.GetNombreInfo().position = 1;
  zenk::CMangaPage& page = *p.GetPage(0);
  page.fileName = u"0001.frp";
  // Set by hand because no page file is loaded here; LoadFile would fill it from the page's own
  // guide.
  page.hasComicGuide = true;

  // The page's own position is still -1, which means it follows the project. Default therefore
  // carries the check mark and is disabled at the same time.
  zenk::TPageMenuState s = GetPageMenuState(p);
  EXPECT_TRUE(s.nombreDefault.checked);
  EXPECT_FALSE(s.nombreDefault.enabled);
  EXPECT_FALSE(s.nombreOutside.enabled);  // the project's own position
  EXPECT_TRUE(s.nombreCentre.enabled);
  EXPECT_TRUE(s.nombreAdjust.enabled);
  // Clear and Create are opposites that hang on the page having a file name.
  EXPECT_TRUE(s.clear.enabled);
  EXPECT_FALSE(s.create.enabled);

  // With a position of its own the page no longer follows the project, so the mark moves to Hide
  // and Default opens as the way back.
  page.nombrePosition = 3;
  s = GetPageMenuState(p);
  EXPECT_TRUE(s.nombreHide.checked);
  EXPECT_FALSE(s.nombreCentre.checked);
  EXPECT_TRUE(s.nombreDefault.enabled);
  EXPECT_FALSE(s.nombrePageAdjust.enabled);  // a hidden number takes no adjustment

  page.hasComicGuide = false;
  s = GetPageMenuState(p);
  EXPECT_FALSE(s.nombreAdjust.enabled);
  EXPECT_FALSE(s.nombreDisable.enabled);

  // The frame is put back first, so the project's number switch is the sole reason for the
  // disabled items below.
  page.hasComicGuide = true;
  p.SetNombre(false);
  s = GetPageMenuState(p);
  EXPECT_FALSE(s.nombreAdjust.enabled);
  EXPECT_FALSE(s.nombreDisable.enabled);
}
