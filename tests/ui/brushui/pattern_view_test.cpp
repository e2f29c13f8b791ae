/*
 * Tests the pattern list view for layout, hit testing, selection, scrolling and painting, without
 * a real window or scroll bar. A small fixture builds a list of identical-looking patterns,
 * connects the view to a fake scroll bar and draws once, so a test starts from a laid-out view.
 * The view works on the fixture's own vector and bar, and tests change those directly to see how
 * it reacts. Pointer coordinates include the panel height above the list, while pixels read from
 * the list image do not.
 */
#include "ui/brushui/pattern_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/panels/layer/layer_list_view.h"

namespace zenk {
namespace {

class CFakeScrollBar final : public IListScrollBar {
 public:
  // A disabled bar reports 0 even if SetPosition stored something else, so content that fits is
  // never treated as scrolled.
  int GetPosition() const override { return enabled ? position : 0; }
  bool IsEnabled() const override { return enabled; }
  void Setup(int count, int rowPixels, int visibleHeight) override {
    maximum = count * rowPixels;
    enabled = maximum > visibleHeight;
    if (!enabled) position = 0;
    page = visibleHeight;
  }
  // The outer max matters when the content is shorter than the page: maximum - page is then
  // negative and the result must still be 0.
  void Clamp() override { position = std::max(0, std::min(position, maximum - page)); }
  void SetPosition(int p) override { position = p; }
  int position = 0;
  int maximum = 0;
  int page = 0;
  bool enabled = false;
};

std::vector<CTextureInfo> Patterns(int n) {
  std::vector<CTextureInfo> patterns(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    CTextureInfo& p = patterns[static_cast<std::size_t>(i)];
    // Letters repeat after 26 patterns, so names are not unique in longer lists.
    p.name = u"p" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u".png";
    p.thumbnail.Resize(50, 50);
    p.thumbnail.Fill(0xFF204080u);
    p.tile.Resize(256, 128);
    p.tile.Fill(0xFF00FF00u);
    p.MakeSmallImages();
  }
  return patterns;
}

// The view is handed the addresses of its sibling members, so a copied or moved fixture would
// leave it pointing at the old ones. Being declared last, it is also destroyed before the list and
// the bar.
struct View {
  static constexpr int kTop = 90;
  explicit View(int n, int width = 200, int height = 300) : patterns(Patterns(n)) {
    view.Init(&bar, kTop, &patterns);
    view.Resize(width, height, 180, 60);
    view.Draw();
  }
  std::vector<CTextureInfo> patterns;
  CFakeScrollBar bar;
  CMangaTextureView view;
};

// Columns come out as (width - 1) / cell, at least 1, with cells of 50 in mode 0 and 25 in mode 2:
// width 100 gives 99 / 50 = 1, width 101 gives 2.
TEST(PatternView, GridColumnsLeaveTheLastCellShortOfTheEdge) {
  const struct {
    int mode, width, columns;
  } cases[] = {{0, 99, 1},  {0, 100, 1}, {0, 101, 2}, {0, 150, 2},
               {0, 151, 3}, {2, 49, 1},  {2, 50, 1},  {2, 76, 3}};
  for (const auto& c : cases) {
    View v(10, c.width);
    v.view.SetViewMode(c.mode);
    v.view.Draw();
    EXPECT_EQ(v.view.GetColumns(), c.columns) << "mode " << c.mode << " width " << c.width;
  }
  // Width 400 has room for 7 columns, but the count stops at the number of patterns.
  View few(2, 400);
  EXPECT_EQ(few.view.GetColumns(), 2);
  EXPECT_EQ(few.view.GetRows(), 1);
}

// The index is row * columns + column: (110, 60) below the panel is row 1, column 2, so 5. With 7
// patterns, row 2, column 1 would be 7 and gives -1. Mode 1 has one pattern per 25-pixel row and
// accepts an x beyond the width.
TEST(PatternView, HitTestsEachModeBelowThePanel) {
  View v(7, 160);  // 3 columns of 50
  const struct {
    int mode, x, y, index;
  } cases[] = {
      {0, 10, View::kTop + 10, 0},     {0, 110, View::kTop + 60, 5},  {0, 60, View::kTop + 110, -1},
      {0, 10, View::kTop + 110, 6},    {0, 155, View::kTop + 10, -1}, {1, 300, View::kTop + 30, 1},
      {1, 0, View::kTop + 7 * 25, -1}, {2, 30, View::kTop + 5, 1},    {2, 5, View::kTop + 30, 6},
  };
  for (const auto& c : cases) {
    v.view.SetViewMode(c.mode);
    v.view.Draw();
    EXPECT_EQ(v.view.HitTest(c.x, c.y), c.index) << "mode " << c.mode << " at " << c.x << "," << c.y;
  }
  View empty(0);
  EXPECT_EQ(empty.view.HitTest(10, View::kTop + 10), -1);
}

TEST(PatternView, APressSelectsAndASecondPressAsksForAPaste) {
  View v(4);
  TTextureViewResult r = v.view.MouseDown(60, View::kTop + 10, 1);
  EXPECT_EQ(r.code, TextureViewCode::SelectionChanged);
  EXPECT_EQ(r.index, 1);
  EXPECT_EQ(v.view.GetSelected(), 1);
  r = v.view.MouseDown(60, View::kTop + 10, 1);
  EXPECT_EQ(r.code, TextureViewCode::PasteRequested);
  EXPECT_EQ(v.view.GetSelected(), 1);
  r = v.view.MouseDown(10, View::kTop + 10, 2);
  EXPECT_EQ(r.code, TextureViewCode::Nothing);
  EXPECT_EQ(v.view.GetSelected(), 1);
  // Row 5 of the 3-column grid would be index 15, past the 4 patterns.
  EXPECT_EQ(v.view.MouseDown(10, View::kTop + 290, 1).code, TextureViewCode::Nothing);
}

TEST(PatternView, SelectionAndHoverStayWithinTheList) {
  View v(3);
  v.view.MouseMove(10, View::kTop + 10);
  EXPECT_EQ(v.view.GetStatusIndex(), 0);
  v.view.Select(2);
  // Selecting also clears the hover set by the mouse move.
  EXPECT_EQ(v.view.GetStatusIndex(), -1);
  v.view.Select(3);
  EXPECT_EQ(v.view.GetSelected(), -1);
  v.view.SetHover(5);
  EXPECT_EQ(v.view.GetStatusIndex(), -1);
  v.view.SetHover(1);
  EXPECT_EQ(v.view.GetStatusIndex(), 1);
  v.view.SetViewMode(3);
  EXPECT_EQ(v.view.GetViewMode(), 0);
  // The last pattern deleted while selected: the preview drops the selection.
  v.view.Select(2);
  v.patterns.pop_back();
  v.view.UpdatePreview();
  EXPECT_EQ(v.view.GetSelected(), -1);
}

TEST(PatternView, RangesTheScrollBarByTheContentOfEachMode) {
  View v(40, 160, 300);  // 3 columns: 14 rows of 50
  EXPECT_EQ(v.bar.maximum, 14 * 50);
  EXPECT_TRUE(v.bar.enabled);
  v.view.SetViewMode(1);
  v.view.UpdateScrollBar();
  EXPECT_EQ(v.bar.maximum, 40 * 25);
  v.view.SetViewMode(2);
  v.view.UpdateScrollBar();
  // 40 patterns in 6 columns need 7 rows, the last one partly filled; 175 pixels fit, so the bar
  // turns off.
  EXPECT_EQ(v.bar.maximum, 7 * 25);  // 6 columns of 25
  EXPECT_FALSE(v.bar.enabled);
  // Scrolled, a press lands on the row under the pointer.
  v.view.SetViewMode(1);
  // Needed before scrolling: mode 2 left the bar disabled, and it would go on reporting position
  // 0.
  v.view.UpdateScrollBar();
  v.bar.SetPosition(250);
  // (250 + 5) / 25 = 10.
  EXPECT_EQ(v.view.HitTest(5, View::kTop + 5), 10);
}

TEST(PatternView, PaintsTheSelectionAndThePreview) {
  View v(3, 200, 100);
  const CImage32& list = v.view.GetListImage();
  EXPECT_EQ(list.GetPixel(25, 25), 0xFF204080u);
  v.view.Select(1);
  v.view.Draw();
  EXPECT_NE(v.view.GetListImage().GetPixel(50, 25), 0xFF204080u);  // the red frame
  // Bits 16 to 23 hold red, which is only 0x20 in the thumbnail itself.
  EXPECT_GT((v.view.GetListImage().GetPixel(50, 25) >> 16) & 0xFF, 0xC0u);
  // Without a selection the preview is the checkerboard; with one the tile strip repeats over it.
  v.view.Select(-1);
  v.view.UpdatePreview();
  EXPECT_EQ(v.view.GetPreviewImage().GetPixel(10, 10), 0xFFFFFFFFu);
  v.view.Select(0);
  v.view.UpdatePreview();
  EXPECT_EQ(v.view.GetPreviewImage().GetPixel(10, 10), 0xFF00FF00u);
  // The list mode shows the rows; the selected row is tinted.
  v.view.SetViewMode(1);
  v.view.Draw();
  // Pattern 0 is still selected; y 10 falls in its 25-pixel row and y 35 in the next.
  const std::uint32_t selectedRow = v.view.GetListImage().GetPixel(150, 10);
  const std::uint32_t otherRow = v.view.GetListImage().GetPixel(150, 35);
  EXPECT_EQ(otherRow, 0xFFFFFFFFu);
  EXPECT_NE(selectedRow, otherRow);
}

}  // namespace
}  // namespace zenk
