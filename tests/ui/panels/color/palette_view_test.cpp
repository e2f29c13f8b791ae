/*
 * Drives the swatch grid directly, with no window around it. A test builds a TGrid, sends it pixel
 * positions as mouse calls, and checks the returned action, the marks, the order of the palette or
 * the pixels of the drawn surface. The view works on the test's own palette object, so swatches
 * moved or deleted through the view show up in that list, while swatches added from outside need a
 * Layout call before the rows are counted again. Most tests use a width of 188, which holds 13
 * cells of 14 pixels.
 */
#include <gtest/gtest.h>

#include "ui/panels/color/palette_view.h"

namespace zenk {
namespace {

// Records how the view ranges its scroll bar.
class CRecordingScroll final : public CMangaPaletteView::IScroll {
 public:
  std::int32_t Position() const override { return position; }
  void Setup(std::int32_t count, std::int32_t itemPixels, std::int32_t visible) override {
    rows = count;
    content = count * itemPixels;
    view = visible;
    ++setups;
  }
  std::int32_t position = 0;
  std::int32_t rows = -1;
  std::int32_t content = 0;
  std::int32_t view = 0;
  int setups = 0;
};

// Each index gets its own opaque colour, for example 0xff000000 for 0 and 0xff04080c for 4. A
// second call with the same count gives an equal list, which the tests use as the untouched order.
TPaletteList Swatches(int count) {
  TPaletteList list;
  for (int i = 0; i < count; ++i)
    list.push_back({0xff000000u | static_cast<std::uint32_t>(i * 0x010203), u"s"});
  return list;
}

constexpr std::int32_t kCell = 14;

struct TGrid {
  TPaletteList palette;
  CRecordingScroll scroll;
  CMangaPaletteView view;

  TGrid(int count, int width, int height = 100) : palette(Swatches(count)) {
    view.Init(&scroll, 0, &palette);
    view.Resize(width, height);
  }
  // The centre of cell `index`.
  std::pair<int, int> At(int index) const {
    // With five swatches in one row, index 3 gives x = 3 * 14 + 7 = 49 and y = 7. The scroll
    // position is subtracted because the view takes positions relative to its visible part.
    const int columns = view.GetColumns();
    return {index % columns * kCell + kCell / 2, index / columns * kCell + kCell / 2 - scroll.position};
  }
};

TEST(PaletteView, NoCellTouchesTheRightEdge) {
  struct TCase {
    int width;
    int columns;
  };
  // A cell may not end exactly on the right edge, so the count follows (width - 1) / 14. Width 182
  // is exactly 13 cells and yields 12, and 196 yields 13, while one more pixel, 197, makes room
  // for 14.
  for (const auto& [width, columns] :
       {TCase{188, 13}, TCase{182, 12}, TCase{196, 13}, TCase{197, 14}, TCase{20, 1}}) {
    SCOPED_TRACE(width);
    TGrid grid(40, width);
    EXPECT_EQ(grid.view.GetColumns(), columns);
    // A partly filled last row counts as a row: 40 swatches in 13 columns give 52 / 13 = 4.
    EXPECT_EQ(grid.view.GetRows(), (40 + columns - 1) / columns);
  }
  // Fewer swatches than fit in a row limit the columns to their number, so 3 rather than 13.
  TGrid few(3, 188);
  EXPECT_EQ(few.view.GetColumns(), 3);
  EXPECT_EQ(few.view.GetRows(), 1);
}

TEST(PaletteView, HitTestFindsCellsAndNothingBeside) {
  TGrid grid(20, 188);  // 13 + 7
  EXPECT_EQ(grid.view.HitTest(0, 0), 0);
  EXPECT_EQ(grid.view.HitTest(13, 13), 0);
  EXPECT_EQ(grid.view.HitTest(14, 0), 1);
  EXPECT_EQ(grid.view.HitTest(5, 14), 13);
  // x = 183 is still inside the 188 pixels of the view, but in the strip the 13 columns leave
  // over.
  EXPECT_EQ(grid.view.HitTest(13 * kCell + 1, 0), -1);  // past the last column
  EXPECT_EQ(grid.view.HitTest(7 * kCell + 1, 15), -1);  // past the last swatch
  EXPECT_EQ(grid.view.HitTest(5, 2 * kCell + 1), -1);   // below the last row
  EXPECT_EQ(grid.view.HitTest(-3, 5), -1);
  // Scrolled by one cell height, the top of the view shows the second row, which starts with
  // swatch 13.
  grid.scroll.position = 14;
  EXPECT_EQ(grid.view.HitTest(5, 0), 13);
}

TEST(PaletteView, RowsGainedOrLostReRangeTheScrollBar) {
  // Thirteen swatches fill the single row exactly, so the next one must open a second row.
  TGrid grid(13, 188, 20);
  EXPECT_EQ(grid.scroll.rows, 1);
  grid.palette.push_back({0xffffffffu, u"new"});
  grid.view.Layout();
  EXPECT_EQ(grid.scroll.rows, 2);
  EXPECT_EQ(grid.scroll.content, 2 * kCell);
  EXPECT_EQ(grid.scroll.view, 20);
  const int setups = grid.scroll.setups;
  // A layout that finds the same rows must leave the scroll bar alone, hence the comparison of the
  // call count.
  grid.view.Layout();  // nothing changed
  EXPECT_EQ(grid.scroll.setups, setups);
  // Index 13 is the only swatch of the second row. Deleting it has to range the scroll bar again
  // without a Layout call from here, and must leave no selection pointing past the end.
  grid.view.SetSelected(13);
  grid.view.DeleteSelected();
  EXPECT_EQ(grid.scroll.rows, 1);
  EXPECT_EQ(grid.view.GetSelected(), -1);
}

TEST(PaletteView, LeftPressPicksAndDragReorders) {
  TGrid grid(5, 188);
  // Copied before the drag, because the reorder changes what palette[0] holds.
  const std::uint32_t moved = grid.palette[0].color;
  auto [x0, y0] = grid.At(0);
  auto [x3, y3] = grid.At(3);
  CMangaPaletteView::TAction action = grid.view.MouseDown(x0, y0, CMangaPaletteView::kLeft);
  EXPECT_EQ(action.kind, CMangaPaletteView::TAction::PickFore);
  EXPECT_EQ(action.index, 0);
  grid.view.MouseMove(x3, y3, CMangaPaletteView::kLeft);
  action = grid.view.MouseUp(x3, y3, CMangaPaletteView::kLeft);
  EXPECT_EQ(action.kind, CMangaPaletteView::TAction::PickFore);
  // The release reports the cell the swatch landed on, not the one it was taken from.
  EXPECT_EQ(action.index, 3);
  EXPECT_EQ(grid.palette[3].color, moved);
  EXPECT_EQ(grid.palette[0].color, Swatches(5)[1].color);  // the others shift toward the gap
  EXPECT_FALSE(grid.view.IsPressed());
}

TEST(PaletteView, RightClickPicksTheBackColourAndRightDragReorders) {
  TGrid grid(5, 188);
  auto [x1, y1] = grid.At(1);
  auto [x4, y4] = grid.At(4);
  // A right press cannot yet tell a click from a drag, so it reports nothing and the release
  // decides. On the same cell it picks the back colour, whose index comes in `second` rather than
  // `index`.
  EXPECT_EQ(grid.view.MouseDown(x1, y1, CMangaPaletteView::kRight).kind, CMangaPaletteView::TAction::None);
  CMangaPaletteView::TAction action = grid.view.MouseUp(x1, y1, CMangaPaletteView::kRight);
  EXPECT_EQ(action.kind, CMangaPaletteView::TAction::PickBack);
  EXPECT_EQ(action.second, 1);
  EXPECT_EQ(grid.palette, Swatches(5));

  // No move is sent between press and release: the release position alone is enough to reorder.
  grid.view.MouseDown(x1, y1, CMangaPaletteView::kRight);
  action = grid.view.MouseUp(x4, y4, CMangaPaletteView::kRight);
  EXPECT_EQ(action.kind, CMangaPaletteView::TAction::PickFore);
  EXPECT_EQ(action.index, 4);
  EXPECT_EQ(grid.palette[4].color, Swatches(5)[1].color);
}

TEST(PaletteView, ALockedPaletteKeepsItsOrderAndShowsNoLandingMark) {
  TGrid grid(5, 188);
  grid.view.SetLocked(true);
  auto [x0, y0] = grid.At(0);
  auto [x2, y2] = grid.At(2);
  // The lock stops only the reordering, so the press still picks. The release on another cell then
  // has nothing to report.
  EXPECT_EQ(grid.view.MouseDown(x0, y0, CMangaPaletteView::kLeft).kind, CMangaPaletteView::TAction::PickFore);
  grid.view.MouseMove(x2, y2, CMangaPaletteView::kLeft);
  grid.view.Draw();
  // Unlocked, the same drag would pale the grid and draw the blue landing frame.
  EXPECT_NE(grid.view.GetSurface().GetPixel(2 * kCell, 0), 0xff0000ffu);
  // This pixel is five in from the corner of cell 1, away from any frame, so it shows the plain
  // swatch colour unless the grid was paled.
  EXPECT_EQ(grid.view.GetSurface().GetPixel(kCell + 5, 5), grid.palette[1].color);
  EXPECT_EQ(grid.view.MouseUp(x2, y2, CMangaPaletteView::kLeft).kind, CMangaPaletteView::TAction::None);
  EXPECT_EQ(grid.palette, Swatches(5));
}

TEST(PaletteView, DragShowsWhereTheSwatchLands) {
  TGrid grid(5, 188);
  auto [x0, y0] = grid.At(0);
  auto [x2, y2] = grid.At(2);
  grid.view.MouseDown(x0, y0, CMangaPaletteView::kLeft);
  grid.view.MouseMove(x2, y2, CMangaPaletteView::kLeft);
  grid.view.Draw();
  const CImage32& surface = grid.view.GetSurface();
  EXPECT_EQ(surface.GetPixel(2 * kCell, 0), 0xff0000ffu);                // blue frame
  EXPECT_EQ(surface.GetPixel(2 * kCell + 5, 5), grid.palette[0].color);  // the pressed swatch
  EXPECT_NE(surface.GetPixel(kCell + 5, 5), grid.palette[1].color);      // the rest paled
}

TEST(PaletteView, APressAfterADoubleClickSelectsNothing) {
  TGrid grid(5, 188);
  auto [x, y] = grid.At(2);
  // The request covers one press only: the first is swallowed without becoming a pending press,
  // and the second picks as usual.
  grid.view.SkipNextPress();
  EXPECT_EQ(grid.view.MouseDown(x, y, CMangaPaletteView::kLeft).kind, CMangaPaletteView::TAction::None);
  EXPECT_FALSE(grid.view.IsPressed());
  EXPECT_EQ(grid.view.MouseDown(x, y, CMangaPaletteView::kLeft).index, 2);
}

TEST(PaletteView, MarksTakeOnlyValidSwatches) {
  TGrid grid(5, 188);
  // Two swatches share the colour, and the first of them, index 3, must win.
  grid.palette[3].color = 0xff00ff00u;
  grid.palette[4].color = 0xff00ff00u;
  grid.view.SelectColor(0xff00ff00u);
  EXPECT_EQ(grid.view.GetSelected(), 3);
  grid.view.SelectColor(0x0000ff00u);  // alpha differs: no match, no change
  EXPECT_EQ(grid.view.GetSelected(), 3);
  // With five swatches 9 is out of range, and the call leaves the earlier selection instead of
  // clearing it. SetHover treats 7 the same way but accepts -1 as "no swatch".
  grid.view.SetSelected(9);
  EXPECT_EQ(grid.view.GetSelected(), 3);
  grid.view.SetHover(2);
  grid.view.SetHover(7);
  EXPECT_EQ(grid.view.GetHover(), 2);
  grid.view.SetHover(-1);
  EXPECT_EQ(grid.view.GetHover(), -1);
  ASSERT_TRUE(grid.view.HasSelection());
  // The pointer leads to the element in the caller's own list, not to a copy.
  EXPECT_EQ(grid.view.GetSelectedSwatch(), &grid.palette[3]);
  grid.view.ClearMarks();
  EXPECT_FALSE(grid.view.HasSelection());
}

}  // namespace
}  // namespace zenk
