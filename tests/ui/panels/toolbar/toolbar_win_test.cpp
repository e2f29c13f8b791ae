/*
 * Chooses tools with QTest clicks or SelectTool and reads the outcome back from the host's tool
 * state, the toolbar's saved tool and its drawn surface. The toolbar index ties this together: it
 * is a row of kTools, a cell of the two-column grid and the argument of SelectTool, so tables and
 * bare indexes must keep one order. The later tests load the icon drawings and judge their size,
 * coverage and brightness pixel by pixel.
 */
#include "ui/panels/toolbar/toolbar_win.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "core/edit/input/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/refresh_mask.h"
#include "platform/image_panel.h"
#include "support/panel_host.h"
#include "ui/panels/tool_options/control_win.h"
#include "ui/panels/toolbar/tool_icons.h"

namespace zenk {
namespace {

// The tools by toolbar index as the design lists them: kind, and the sub-kind of that kind (-1: the
// kind has none).
struct TExpectedTool {
  const char* name;
  std::int32_t kind;
  std::int32_t sub;
};
// Neither number follows the index: Eraser at 1 has sub-kind 3, and Bucket at 12 has kind 1
// between kinds 4 and 9. A row put in the middle shifts the indexes 10, 16, 19, 21 and 24 that
// tests below pass as plain numbers.
constexpr TExpectedTool kTools[] = {
    {"Brush", 0, 0},
    {"Eraser", 0, 3},
    {"Dot", 0, 1},
    {"Stamp", 0, 2},
    {"Fill Rect", 1, 0},
    {"Fill Ellipse", 1, 1},
    {"Fill Polygon", 1, 2},
    {"Fill Line", 1, 3},
    {"Fill Frame", 1, 5},
    {"Fill Frame Rect", 1, 6},
    {"Object", 3, -1},
    {"Divide Frame", 4, -1},
    {"Bucket", 1, 4},
    {"Gradient", 9, -1},
    {"Text", 8, -1},
    {"Move", 6, 0},
    {"Select Rect", 5, 0},
    {"Select Ellipse", 5, 1},
    {"Select Polygon", 5, 2},
    {"Lasso", 5, 3},
    {"Select Auto", 5, 4},
    {"Select Pen", 5, 5},
    {"Eyedropper", 7, 2},
    {"Ruler", 7, 5},
    {"Hand", 7, 0},
    {"Hand (Rotation)", 7, 1},
};

// Each kind handled here keeps its sub-kind in a field of its own, so the kind must be looked at
// first. The -1 matches the mark used in kTools.
std::int32_t SubKindOf(const TMangaToolState& tool) {
  switch (tool.kind) {
    case 0:
      return tool.paint;
    case 1:
      return tool.fill;
    case 5:
      return tool.select;
    case 6:
      return tool.move;
    case 7:
      return tool.view;
    default:
      return -1;
  }
}

QPoint CellCentre(int index) {
  return {1 + (index % 2) * 24 + 12, 1 + (index / 2) * 24 + 12};
}

class Toolbar : public ::testing::Test {
 protected:
  // Declared before the toolbar, which takes it by reference: members are destroyed in reverse
  // order, so the host outlives the toolbar.
  CTestPanelHost host;
  TFormToolbar toolbar{host};
};

TEST_F(Toolbar, EachButtonSetsItsToolAndFindsItAgain) {
  host.windows.Add(&toolbar);
  // Counting down leaves index 0 to the end, the one GetCurrentToolIndex also reports for a record
  // it does not know. The 25 is the last row of kTools.
  for (int index = 25; index >= 0; --index) {
    SCOPED_TRACE(kTools[index].name);
    QTest::mouseClick(&toolbar.Panel(), Qt::LeftButton, {}, CellCentre(index));
    const TMangaToolState& tool = host.ToolState();
    EXPECT_EQ(tool.kind, kTools[index].kind);
    if (kTools[index].sub >= 0) {
      EXPECT_EQ(SubKindOf(tool), kTools[index].sub);
    }
    EXPECT_EQ(toolbar.GetCurrentToolIndex(), index);
    EXPECT_EQ(host.System().IsSelectPenMode(), index == 21);
    EXPECT_EQ(toolbar.SavedTool().kind, tool.kind);
  }
}

TEST_F(Toolbar, OnlyTheLeftButtonOverACellSelects) {
  toolbar.SelectTool(24, true);
  QTest::mouseClick(&toolbar.Panel(), Qt::RightButton, {}, CellCentre(0));
  EXPECT_EQ(toolbar.GetCurrentToolIndex(), 24);
  // Below the last row, right of the two columns, and x 0 which is column 0 though icons start at 1.
  const std::pair<QPoint, int> hits[] = {
      {{0, 5}, 0}, {{47, 5}, 1}, {{48, 5}, -1}, {{5, 13 * 24}, -1}, {{30, 12 * 24 + 23}, 25}, {{-1, 5}, -1}};
  // Point (30, 311) is row 12, column 1, thus 12 * 2 + 1 = 25. In C++ -1 / 24 is 0, so x -1 misses
  // column 0 only if its sign is checked.
  for (const auto& [point, index] : hits) EXPECT_EQ(TFormToolbar::HitTest(point.x(), point.y()), index);
}

TEST_F(Toolbar, RecordsThatNameNoToolHighlightTheBrushAndLeaveTheLabelEmpty) {
  // Written to directly, since SelectTool takes an index and could not produce a pair absent from
  // kTools, such as kind 7 with view 3.
  TMangaToolState& tool = host.ToolState();
  tool.kind = 7;
  tool.view = 3;
  EXPECT_EQ(toolbar.GetCurrentToolIndex(), 0);
  EXPECT_EQ(ToolLabelIndexOf(tool), -1);
  tool.view = 5;
  EXPECT_EQ(ToolLabelIndexOf(tool), 23);
  tool.kind = 10;
  EXPECT_EQ(toolbar.GetCurrentToolIndex(), 0);
}

TEST_F(Toolbar, TheObjectToolKeepsTheObjectModeChosenBefore) {
  // The Object row has no sub-kind, so choosing it sets the kind and has to leave this field at 2.
  host.ToolState().object = 2;
  toolbar.SelectTool(10, true);
  EXPECT_TRUE(host.ToolState().IsObjectMode2());
}

TEST_F(Toolbar, RememberOffKeepsTheSavedToolForThePensTip) {
  toolbar.SelectTool(16, true);
  // With false the host's tool becomes the eraser while the saved one stays Select Rect,
  // remembered from index 16.
  toolbar.SelectTool(1, false);
  EXPECT_TRUE(toolbar.SavedTool().IsSelectRect());
  EXPECT_TRUE(host.ToolState().IsEraser());
  toolbar.SelectTool(99, true);
  toolbar.SelectTool(-1, true);
  EXPECT_TRUE(host.ToolState().IsEraser());
}

TEST_F(Toolbar, LeavingTheSelectionPenTidiesTheSelectionAndRepaintsOnce) {
  CMangaEngine& engine = *host.ActiveEngine();
  CMangaSelect* select = engine.GetActiveSelect();
  ASSERT_NE(select, nullptr);
  // A tile touched but left empty, as a pen stroke that was erased again leaves it.
  select->GetMask().SetPixel(200, 200, 255);
  select->GetMask().SetPixel(200, 200, 0);
  // Without an empty tile here the final count of 0 would prove nothing.
  ASSERT_GT(select->GetMask().CountTiles(), 0);

  toolbar.SelectTool(21, true);
  toolbar.SelectTool(21, true);
  // Counts over all masks the host has recorded, so the number grows through the test; masks
  // without a DocumentRepaint bit are left out.
  const auto repaints = [&] {
    return std::count_if(host.masks.begin(), host.masks.end(),
                         [](std::uint32_t mask) { return (mask & Refresh::DocumentRepaint) != 0; });
  };
  EXPECT_EQ(repaints(), 1);
  EXPECT_GT(select->GetMask().CountTiles(), 0);
  toolbar.SelectTool(0, true);
  // Leaving the pen adds the second repaint and drops the empty tile, which entering had kept.
  EXPECT_EQ(repaints(), 2);
  EXPECT_EQ(select->GetMask().CountTiles(), 0);
}

TEST_F(Toolbar, ChoosingAToolEndsAnAnchorEdit) {
  CAnchorInfo& anchor = host.ActiveInput()->GetAnchorInfo();
  anchor.anchorDrag = true;
  toolbar.SelectTool(10, true);
  EXPECT_FALSE(anchor.IsDragging());
}

TEST_F(Toolbar, TheHoveredIconIsFadedUnlessItIsTheCurrentTool) {
  toolbar.SetShown(true);
  toolbar.SelectTool(0, true);
  // A pixel inside icon 3 that its drawing covers fully.
  const CImage32 plain = [&] {
    // A pixel copy taken before the pointer moves, because hovering redraws the surface and the
    // plain picture would be gone.
    CImage32 copy;
    copy.Resize(toolbar.Surface().GetWidth(), toolbar.Surface().GetHeight());
    copy.CopyImage(0, 0, toolbar.Surface());
    return copy;
  }();
  QTest::mouseMove(&toolbar.Panel(), CellCentre(3));
  EXPECT_EQ(toolbar.HoverIndex(), 3);
  int faded = 0;
  for (int y = 25; y < 49; ++y) {
    for (int x = 25; x < 49; ++x) faded += toolbar.Surface().GetPixel(x, y) != plain.GetPixel(x, y);
  }
  EXPECT_GT(faded, 20);
  QTest::mouseMove(&toolbar.Panel(), CellCentre(0));
  for (int y = 1; y < 25; ++y) {
    for (int x = 1; x < 25; ++x) ASSERT_EQ(toolbar.Surface().GetPixel(x, y), plain.GetPixel(x, y));
  }
}

TEST_F(Toolbar, TheCurrentToolIsFramedAndItsImageShownOnWhite) {
  toolbar.SelectTool(5, true);
  // Index 5 is column 1, row 2, so the cell starts at (25, 49). The points probed lie on its top
  // and right edges, away from the corners.
  const QPoint cell(1 + 24, 1 + 2 * 24);
  EXPECT_EQ(toolbar.Surface().GetPixel(cell.x() + 10, cell.y()), 0xff316ac5u);
  EXPECT_EQ(toolbar.Surface().GetPixel(cell.x() + 23, cell.y() + 10), 0xff316ac5u);
  const CImage32& image = toolbar.CurrentToolImage();
  EXPECT_EQ(image.GetWidth(), 24);
  EXPECT_EQ(image.GetHeight(), 22);
  // Or-ing in a full alpha changes nothing only if the alpha is already 255, so this asks for an
  // opaque pixel whatever its colour.
  EXPECT_EQ(image.GetPixel(12, 1) | 0xff000000u, image.GetPixel(12, 1));
}

TEST_F(Toolbar, TheResetPutsItTwoPixelsLeftOfTheColourWindowTopsAligned) {
  struct CColorStandIn final : CToolWindow {
    explicit CColorStandIn(CTestPanelHost& host)
        : CToolWindow(static_cast<IPanelHost&>(host), "TFormColor", "ColorWindow", ToolFrame::Sizeable) {}
    void SetDefaultPlacement() override { PlaceDefault(QPoint(500, 120), QSize(212, 196)); }
  };
  host.main.setGeometry(0, 0, 1000, 700);
  auto* color = new CColorStandIn(host);
  host.windows.Add(color);
  host.windows.Add(&toolbar);
  host.windows.ResetPlacement();
  const QSize size = toolbar.FrameGeometry().size();
  host.windows.ResetPlacement();
  const QRect frame = toolbar.FrameGeometry();
  // QRect::right() is the last pixel inside, hence the + 1; the 2 is the gap. With the colour
  // frame starting at 500, right() is 497 and pixels 498 and 499 stay free.
  EXPECT_EQ(frame.right() + 1 + 2, color->FrameGeometry().left());
  EXPECT_EQ(frame.top(), color->FrameGeometry().top());
  EXPECT_EQ(frame.size(), size);
  EXPECT_EQ(toolbar.Panel().size(), QSize(50, 13 * 24 + 2));
}

TEST_F(Toolbar, TheToolOptionsWindowShowsThePanelAndTheNameOfEachTool) {
  // The options page of each tool by toolbar index, as the design lists them.
  const char* const panels[] = {
      "PanelBrush",     "PanelErase", "PanelDot",    "PanelStamp",  "PanelFill",   "PanelFill",   "PanelFill",
      "PanelFill",      "PanelFill",  "PanelFill",   "PanelPath",   "PanelDiv",    "PanelBucket", "PanelGrad",
      "PanelText",      "PanelMove",  "PanelSelect", "PanelSelect", "PanelSelect", "PanelSelect", "PanelWand",
      "PanelSelectPen", "PanelSpoit", "PanelNone",   "PanelNone",   "PanelNone"};
  auto* options = new TFormControl(host);
  host.windows.Add(options);
  options->Dock();
  // Only the toolbar is called here; the options window follows through the host they share. Both
  // panels and kTools need kToolCount entries for this loop.
  for (int index = 0; index < kToolCount; ++index) {
    SCOPED_TRACE(kTools[index].name);
    toolbar.SelectTool(index, true);
    ASSERT_NE(options->ShownPanel(), nullptr);
    EXPECT_EQ(options->ShownPanel()->objectName().toStdString(), panels[index]);
  }
  toolbar.SelectTool(19, true);
  EXPECT_EQ(options->findChild<QLabel*>(QStringLiteral("LabelTool"))->text(), QStringLiteral("投げなわ選択"));
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

// The share of an icon's pixels that its drawing covers.
double Coverage(const CImage32& image) {
  int covered = 0;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) covered += (image.GetPixel(x, y) >> 24) > 128;
  }
  return double(covered) / (image.GetWidth() * image.GetHeight());
}

TEST(ToolIcons, EveryDrawingNamedByTheTablesIsThereAtItsSize) {
  std::vector<std::pair<std::string, int>> icons;
  for (const TToolRow& row : ToolRows()) icons.emplace_back("tools/" + std::string(row.icon), kToolIconSide);
  for (std::string_view name : kCurveIcons) icons.emplace_back(name, kCurveIconSide);
  for (std::string_view name : kMaterialIcons) icons.emplace_back(name, kMaterialIconSide);
  for (const auto& [name, side] : icons) {
    SCOPED_TRACE(name);
    CImage32 image;
    ASSERT_TRUE(LoadIconImage(name, side, image));
    EXPECT_EQ(image.GetWidth(), side);
    // Something drawn, and not a filled square.
    EXPECT_GT(Coverage(image), 0.03);
    // For a side of 24 the two limits allow 18 to 518 of the 576 pixels.
    EXPECT_LT(Coverage(image), 0.9);
  }
  CImage32 missing;
  EXPECT_FALSE(LoadIconImage("tools/none", 24, missing));
  EXPECT_EQ(missing.GetWidth(), 24);
  EXPECT_EQ(missing.GetPixel(12, 12), 0u);
}

TEST(ToolIcons, OnADarkGroundTheInkTurnsLight) {
  EXPECT_EQ(IconGroundFor(0xff2b2b2b), IconGround::Dark);
  EXPECT_EQ(IconGroundFor(0xfff0f0f0), IconGround::Light);
  // The channels average 134, above the middle of 255, yet the ground is dark: a plain average
  // held against half would give Light.
  EXPECT_EQ(IconGroundFor(0xff3b82d6), IconGround::Dark);
  CImage32 light, dark;
  ASSERT_TRUE(LoadIconImage("tools/select_rect", 24, light, IconGround::Light));
  ASSERT_TRUE(LoadIconImage("tools/select_rect", 24, dark, IconGround::Dark));
  // The dashes of the selection frame: dark on the light ground, light on the dark one.
  const auto luma = [](std::uint32_t pixel) {
    // A plain sum of the channels, from 0 to 765, so 200 and 500 below mean about 67 and 167 per
    // channel.
    return ((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff);
  };
  int darker = 0, lighter = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      if ((light.GetPixel(x, y) >> 24) < 250 || (dark.GetPixel(x, y) >> 24) < 250) continue;
      darker += luma(light.GetPixel(x, y)) < 200;
      lighter += luma(dark.GetPixel(x, y)) > 500;
    }
  }
  EXPECT_GT(darker, 10);
  EXPECT_GT(lighter, 10);
}

}  // namespace
}  // namespace zenk
