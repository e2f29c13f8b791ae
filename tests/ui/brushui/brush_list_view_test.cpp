/*
 * Drives a brush list view directly, with hand-made mouse calls and a fake scroll bar in place of
 * a real widget. The fixture shares its brush vector and bar with the view, so a test fills the
 * vector, calls Layout to size the view, and then presses, drags or paints. Results are read back
 * from the view, from the painted image and from the vector itself, which a drop reorders. Rows
 * are addressed by their place on screen, which differs from the brush index once groups exist.
 */
#include "ui/brushui/brush_list_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine/tool/brush_info.h"
#include "ui/panels/layer/layer_list_view.h"

namespace zenk {
namespace {

// Row height in pixels that the tests expect of the view; three rows make a content height of 60.
constexpr int kRow = 20;

class CFakeScrollBar final : public IListScrollBar {
 public:
  int GetPosition() const override { return position; }
  bool IsEnabled() const override { return enabled; }
  void Setup(int count, int rowPixels, int visibleHeight) override {
    rows = count;
    // The comparison is strict: five rows of 20 in 100 pixels fit exactly and leave the bar
    // disabled.
    enabled = count * rowPixels > visibleHeight;
    if (!enabled) position = 0;
  }
  void Clamp() override {}
  // Stores the value unchecked, and Clamp does nothing, so a test has to pass an offset that makes
  // sense for its rows.
  void SetPosition(int p) override { position = p; }

  int position = 0;
  int rows = 0;
  bool enabled = false;
};

// A group of -1 means the brush belongs to none and is listed after the groups.
CBrushInfo Brush(const char16_t* name, int group = -1, int type = 0) {
  CBrushInfo b;
  b.name = name;
  b.group = group;
  b.type = type;
  return b;
}

class BrushList : public ::testing::Test {
 protected:
  BrushList() {
    view.SetPreviewEnabled(false);
    // The view is handed the addresses of the fixture's own bar and vector, so tests can refill
    // `brushes` later without another Init.
    view.Init(&bar, 0, &brushes);
  }
  // Sizing also ranges the scroll bar for the rows, so this is called after the brushes and groups
  // are filled in.
  void Layout(int height = 400) { view.Resize(160, height, 100, 40); }
  // Middle of a row in unscrolled view coordinates: row 2 gives 2 * 20 + 10 = 50.
  static int RowY(int row) { return row * kRow + kRow / 2; }
  void AddGroups(std::initializer_list<const char16_t*> names) {
    for (const char16_t* name : names) view.GetGroups().push_back({true, name});
  }
  std::vector<std::u16string> Names() const {
    std::vector<std::u16string> names;
    for (const CBrushInfo& b : brushes) names.push_back(b.name);
    return names;
  }
  // Presses, moves `travel` pixels down to turn the press into a drag, then goes to the target
  // row. The release is left to the caller, which checks its result.
  void Drag(int fromRow, int toRow, int travel) {
    view.MouseDown(5, RowY(fromRow), 1);
    view.MouseMove(5, RowY(fromRow) + travel, 1);
    view.MouseMove(5, RowY(toRow), 1);
  }

  // The bar and the vector are declared before the view that points at them, so they are destroyed
  // after it.
  CFakeScrollBar bar;
  std::vector<CBrushInfo> brushes;
  CMangaBrushListView view;
};

TEST_F(BrushList, WithoutGroupsEveryBrushIsARowAndTheEndsHaveNoNeighbour) {
  brushes = {Brush(u"a"), Brush(u"b"), Brush(u"c")};
  Layout();
  EXPECT_EQ(view.GetRowCount(), 3);
  EXPECT_EQ(view.GetContentHeight(), 60);
  EXPECT_EQ(view.GetNextBrush(), 0) << "without a selection next starts at the top";
  EXPECT_EQ(view.GetPrevBrush(), -1);
  view.Select(0);
  EXPECT_EQ(view.GetPrevBrush(), -1);
  EXPECT_EQ(view.GetNextBrush(), 1);
  view.Select(2);
  EXPECT_EQ(view.GetNextBrush(), -1);
  EXPECT_EQ(view.GetPrevBrush(), 1);
  bool header = true;
  EXPECT_EQ(view.HitTest(RowY(2), header), 2);
  EXPECT_FALSE(header);
  // Row 3 would start at y 60, just past the third and last row, and hits nothing.
  EXPECT_EQ(view.HitTest(RowY(3), header), -1);
  view.Select(7);
  EXPECT_EQ(view.GetSelected(), -1) << "an index outside the list clears the selection";
  brushes.resize(1);
  view.Select(0);
  EXPECT_EQ(view.GetNextBrush(), -1) << "one brush has no neighbours";
}

TEST_F(BrushList, GroupsListTheirBrushesUnderTheirHeaderAndClosedGroupsStillStep) {
  // Brush list order: x (none), g1 (B), a1 (A), a2 (A), y (none).
  AddGroups({u"A", u"B", u"Empty"});
  brushes = {Brush(u"x"), Brush(u"g1", 1), Brush(u"a1", 0), Brush(u"a2", 0), Brush(u"y")};
  Layout();
  // Rows: A, a1, a2, B, g1, Empty, x, y.
  const struct {
    int row;
    // A group index on header rows, a brush index on the others.
    int index;
    bool header;
  } expected[] = {{0, 0, true},  {1, 2, false}, {2, 3, false}, {3, 1, true},
                  {4, 1, false}, {5, 2, true},  {6, 0, false}, {7, 4, false}};
  for (const auto& e : expected) {
    bool header = false;
    EXPECT_EQ(view.HitTest(RowY(e.row), header), e.index) << "row " << e.row;
    EXPECT_EQ(header, e.header) << "row " << e.row;
  }
  EXPECT_EQ(CMangaBrushListView::GroupText(view.GetGroups()[0], 2), u"A [2]");
  // A count of 0 gives the bare name without brackets.
  EXPECT_EQ(CMangaBrushListView::GroupText(view.GetGroups()[2], 0), u"Empty");
  EXPECT_EQ(view.BrushesInGroup(0), (std::vector<std::int32_t>{2, 3}));

  // Closing A hides its rows; stepping still walks through them in display order.
  view.MouseDown(5, RowY(0), 1);
  view.MouseUp(5, RowY(0), 1);
  EXPECT_FALSE(view.GetGroups()[0].expand);
  EXPECT_EQ(view.GetRowCount(), 6);
  view.Select(0);
  // The walk goes upwards from x: g1 (1), then a2 (3) and a1 (2), although the closed group A has
  // no rows for the last two.
  std::vector<int> walked{0};
  for (int next = view.GetPrevBrush(); next != -1; next = view.GetPrevBrush()) {
    walked.push_back(next);
    view.Select(next);
  }
  EXPECT_EQ(walked, (std::vector<int>{0, 1, 3, 2}));

  // The empty group does not open or close.
  bool header = false;
  // With A closed the rows are A, B, g1, Empty, x, y.
  const int emptyRow = 3;
  ASSERT_EQ(view.HitTest(RowY(emptyRow), header), 2);
  // Closed by hand first, so a press that toggled the group would show up as open.
  view.GetGroups()[2].expand = false;
  view.MouseDown(5, RowY(emptyRow), 1);
  EXPECT_FALSE(view.GetGroups()[2].expand);
}

TEST_F(BrushList, APressSelectsWithTheLeftButtonOnlyAndTheDoubleClickPressIsSkipped) {
  brushes = {Brush(u"a"), Brush(u"b"), Brush(u"c")};
  Layout();
  TBrushListResult r = view.MouseDown(5, RowY(1), 2);
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(view.GetSelected(), -1);
  // A right press leaves the selection alone but still starts a pending drag, which the release
  // below ends.
  EXPECT_TRUE(view.IsDragPending());
  view.MouseUp(5, RowY(1), 2);
  r = view.MouseDown(5, RowY(1), 1);
  EXPECT_TRUE(r.changed);
  EXPECT_EQ(r.index, 1);
  view.MouseUp(5, RowY(1), 1);
  EXPECT_FALSE(view.MouseDown(5, RowY(1), 1).changed) << "the selected row again changes nothing";
  view.MouseUp(5, RowY(1), 1);
  view.SkipNextPress();
  EXPECT_FALSE(view.MouseDown(5, RowY(2), 1).changed);
  EXPECT_EQ(view.GetSelected(), 1);
  EXPECT_FALSE(view.IsDragPending());
  // The skip is used up by one press, so the next one selects again.
  EXPECT_TRUE(view.MouseDown(5, RowY(2), 1).changed);
}

TEST_F(BrushList, DraggingMovesTheBrushIntoTheTargetsPlaceAndGroup) {
  AddGroups({u"G"});
  brushes = {Brush(u"0"), Brush(u"1"), Brush(u"2"), Brush(u"3", 0)};
  Layout();
  // Rows: G, 3, 0, 1, 2. Brush 0 (row 2) goes onto brush 3 (row 1).
  Drag(2, 1, 30);
  const TBrushListResult r = view.MouseUp(5, RowY(1), 1);
  EXPECT_TRUE(r.changed);
  // The result holds the index after the move: brush 0 is taken out, 1 to 3 move up one, and it
  // lands at the target's old index 3.
  EXPECT_EQ(r.index, 3);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"1", u"2", u"3", u"0"}));
  EXPECT_EQ(brushes[3].group, 0) << "the dragged brush takes the group of the brush it was dropped on";
  EXPECT_EQ(view.GetSelected(), 3);
  EXPECT_FALSE(view.IsDragPending());
  EXPECT_EQ(view.GetDragSource(), -1);

  // And back down: brush 3 onto brush 0 shifts the ones between towards the source.
  brushes = {Brush(u"0"), Brush(u"1"), Brush(u"2"), Brush(u"3")};
  view.GetGroups().clear();
  Layout();
  Drag(3, 0, 30);
  EXPECT_TRUE(view.MouseUp(5, RowY(0), 1).changed);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"3", u"0", u"1", u"2"}));
}

TEST_F(BrushList, APressBecomesADragAfterMoreThanTheThresholdOfVerticalTravel) {
  // From y 10, both 13 and 14 pixels of travel end in row 1, so the hovered brush is the same and
  // only the threshold decides.
  for (const auto& [travel, moves] : {std::pair{13, false}, std::pair{14, true}}) {
    SCOPED_TRACE(travel);
    brushes = {Brush(u"0"), Brush(u"1"), Brush(u"2")};
    view.Select(-1);
    Layout();
    view.MouseDown(5, RowY(0), 1);
    view.MouseMove(5, RowY(0) + travel, 1);
    ASSERT_EQ(view.GetHoverBrush(), 1);
    EXPECT_EQ(view.MouseUp(5, RowY(0) + travel, 1).changed, moves);
    EXPECT_EQ(Names(), moves ? (std::vector<std::u16string>{u"1", u"0", u"2"})
                             : (std::vector<std::u16string>{u"0", u"1", u"2"}));
  }
}

TEST_F(BrushList, DroppingOnAGroupHeaderPutsTheBrushInItAndOpensIt) {
  AddGroups({u"G"});
  view.GetGroups()[0].expand = false;
  brushes = {Brush(u"0"), Brush(u"1")};
  Layout();
  // The closed group takes just its header row, so row 2 is brush 1.
  Drag(2, 0, 30);
  EXPECT_TRUE(view.IsGroupHeaderHit());
  const TBrushListResult r = view.MouseUp(5, RowY(0), 1);
  // `changed` stays false because the order is the same; the new group shows only in the brush
  // itself.
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"0", u"1"})) << "the brush keeps its index";
  EXPECT_EQ(brushes[1].group, 0);
  EXPECT_TRUE(view.GetGroups()[0].expand);
}

TEST_F(BrushList, RowTextsFollowTheBrush) {
  const std::pair<double, std::u16string> sizes[] = {
      {12.5, u"12.5"}, {12.0, u"12"}, {150.7, u"150"}, {1.0, u"1"}};
  for (const auto& [size, text] : sizes) EXPECT_EQ(CMangaBrushListView::SizeText(size), text) << size;
  CBrushInfo script = Brush(u"Hatch", -1, 11);
  script.scriptFile = u"hatch.bs";
  CBrushInfo tip = Brush(u"Leaf", -1, 12);
  tip.materialFile = u"leaf.png";
  CBrushInfo pen = Brush(u"Pen");
  // The type decides whether a file is shown, so a pen with a script name still shows only its own
  // name.
  pen.scriptFile = u"unused.bs";
  EXPECT_EQ(CMangaBrushListView::NameText(script), u"Hatch [hatch.bs]");
  EXPECT_EQ(CMangaBrushListView::NameText(tip), u"Leaf [leaf.png]");
  EXPECT_EQ(CMangaBrushListView::NameText(pen), u"Pen");
  EXPECT_EQ(CMangaBrushListView::TypeColor(11), 0xffff3a3au);
  EXPECT_EQ(CMangaBrushListView::TypeColor(7), 0xffffffffu);
}

TEST_F(BrushList, PaintsRowsSwatchesAndTheCheckerBelowAndOnlyWhatIsShown) {
  AddGroups({u"G"});
  brushes = {Brush(u"p", 0, 0), Brush(u"w", -1, 2)};
  Layout(100);
  view.Select(1);
  view.Paint(false);
  const CImage32& image = view.GetListImage();
  EXPECT_EQ(image.GetPixel(150, RowY(0)), 0xffdbdbdbu) << "header";
  // A brush inside a group has its swatch shifted right by one row height.
  EXPECT_EQ(image.GetPixel(kRow + 10, RowY(1)), 0xff303030u) << "pen swatch, indented";
  EXPECT_EQ(image.GetPixel(10, RowY(2)), 0xff83e6ffu) << "watercolour swatch";
  const std::uint32_t selected = image.GetPixel(150, RowY(2));
  EXPECT_NE(selected, 0xffffffffu) << "the selected row is tinted";
  EXPECT_EQ(image.GetPixel(150, RowY(1)), 0xffffffffu);
  // Three rows end at y 60, so y 90 lies on the checker; either of its two colours is accepted.
  const std::uint32_t below = image.GetPixel(150, 90);
  EXPECT_TRUE(below == 0xffffffffu || below == 0xffe8e8e8u);
  view.Paint(true);
  EXPECT_NE(view.GetListImage().GetPixel(10, RowY(2)), 0xff83e6ffu) << "dimmed";

  // Scrolled by a row, the header is gone and the first brush row is at the top.
  bar.position = kRow;
  view.Paint(false);
  EXPECT_EQ(image.GetPixel(kRow + 10, RowY(0)), 0xff303030u);
  bool header = true;
  // The scroll offset is added to y: 10 + 20 = 30 falls in row 1, which is brush 0.
  EXPECT_EQ(view.HitTest(RowY(0), header), 0);
}

TEST_F(BrushList, TheScrollBarIsRangedForTheRows) {
  brushes.assign(30, Brush(u"b"));
  Layout(100);
  EXPECT_EQ(bar.rows, 30);
  EXPECT_TRUE(bar.enabled);
  brushes.resize(3);
  // Resizing the vector does not reach the bar by itself; 3 * 20 = 60 pixels now fit.
  view.UpdateScrollBar();
  EXPECT_FALSE(bar.enabled);
}

}  // namespace
}  // namespace zenk
