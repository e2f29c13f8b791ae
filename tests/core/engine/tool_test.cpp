/*
 * Checks the plain data behind the drawing tools: brush definitions with their property slots, the
 * paint a brush carries, the colours and brushes of CMangaControl, and the selected tool in
 * TMangaToolState. The objects are built directly, without an engine or a canvas. A brush type
 * decides how many property slots count and what they start with, and the Upgrade methods rewrite
 * slots stored in the version-0 layout into the present one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/engine/tool/brush_info.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/tool/tool_state.h"

namespace zenk {
namespace {

TEST(BrushInfo, NewDefinitionIsAPlainPen) {
  const CBrushInfo brush;
  EXPECT_EQ(brush.GetType(), 0);
  EXPECT_EQ(brush.name, u"NONAME");
  EXPECT_EQ(brush.size, 10.0);
  EXPECT_EQ(brush.alpha, 1.0);
  EXPECT_EQ(brush.minR, 0.0);
  EXPECT_EQ(brush.control, 1.0);
  EXPECT_TRUE(brush.pressWidth);
  EXPECT_FALSE(brush.pressTrans);
  EXPECT_EQ(brush.group, -1);
  EXPECT_EQ(brush.property.count, 0);
}

TEST(BrushInfo, TypeSettersBuildLayoutsOnceAndIgnoreEngineCodes) {
  CBrushInfo brush;
  brush.SetTypeScatter();
  EXPECT_EQ(brush.property.count, 9);
  const std::array<std::int32_t, 9> expected = {20, 30, 20, 1, 50, 100, 1, 40, 0};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(brush.property.values[i], expected[i]) << i;
  EXPECT_TRUE(brush.pressTrans);
  EXPECT_EQ(brush.property.links[7], 6);
  // 77 differs from the default 20, so a rebuilt layout would show.
  brush.property.values[0] = 77;
  brush.SetTypeScatter();  // same type: the user's values stay
  EXPECT_EQ(brush.property.values[0], 77);
  // These codes are refused and the brush keeps 13, the type that SetTypeScatter gave it.
  for (const std::int32_t code : {6, 10, 17, -1}) {
    brush.SetType(code);
    EXPECT_EQ(brush.GetType(), 13) << code;
  }
  // An accepted change of type does rebuild the slots: 25 replaces the 77 left in slot 0.
  brush.SetType(4);
  EXPECT_EQ(brush.property.count, 1);
  EXPECT_EQ(brush.property.values[0], 25);
}

TEST(BrushInfo, SizeAndPressure) {
  CBrushInfo brush;
  // Sizes are held to 1 to 2000, and SetSize leaves baseSize at its 10.
  brush.SetSize(0.5);
  EXPECT_EQ(brush.size, 1.0);
  brush.SetSize(5000);
  EXPECT_EQ(brush.size, 2000.0);
  EXPECT_EQ(brush.baseSize, 10.0);
  EXPECT_EQ(brush.ApplyPressureCurve(-0.1), 0.0);
  // The control value is the exponent of the curve: 0.5 to the power of 2 is 0.25. Pressure below
  // 0 counts as 0.
  brush.control = 2.0;
  EXPECT_EQ(brush.ApplyPressureCurve(0.5), 0.25);
  brush.size = 20;
  brush.minR = 0.25;
  // Without pressure the width is size times minR, 20 * 0.25 = 5; full pressure gives the full
  // size.
  EXPECT_EQ(brush.GetWidthAt(0), 5.0);
  EXPECT_EQ(brush.GetWidthAt(1), 20.0);
}

TEST(BrushInfo, VersionZeroValuesAndClamps) {
  CBrushInfo brush;
  brush.SetTypeBitmap();
  // Version 0 has six values. The upgrade inserts 50 at slot 2 and scales the old third value by
  // 100, so 1 becomes 100 and the rest move up one slot.
  const std::int32_t old[] = {40, 1, 1, 1, 0, 0};
  for (int i = 0; i < 6; ++i) brush.property.values[i] = old[i];
  brush.property.UpgradeBitmapV0();
  const std::int32_t expected[] = {40, 1, 50, 100, 1, 0, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(brush.property.values[i], expected[i]) << i;
  brush.property.values[1] = 150;  // 0..1 slot
  brush.property.values[0] = 0;    // 5..100 slot
  brush.property.ClampValues();
  EXPECT_EQ(brush.property.values[1], 1);
  EXPECT_EQ(brush.property.values[0], 5);
}

TEST(BrushInfo, VersionZeroLayoutsOfEveryMaterialType) {
  // The four version-0 layouts; old values 11..19 show which slot each new one takes, and slot 9 is left.
  struct Case {
    void (CBrushProperty::*upgrade)();
    std::vector<std::int32_t> expected;
  };
  const Case cases[] = {
      {&CBrushProperty::UpgradeBitmapV0, {11, 12, 50, 1300, 14, 15, 16}},
      {&CBrushProperty::UpgradeScatterV0, {11, 12, 13, 0, 50, 1400, 15, 16, 17}},
      {&CBrushProperty::UpgradeScatterWcV0, {11, 12, 13, 0, 50, 1400, 15, 16}},
      {&CBrushProperty::UpgradeBitmapWcV0, {11, 12, 50, 1300, 14, 15}},
  };
  for (const Case& c : cases) {
    CBrushProperty property;
    // Distinct values make each move traceable: in the bitmap layout 13 turns into 1300 at slot 3,
    // and 14 moves to slot 4.
    for (int i = 0; i < CBrushProperty::kSlots; ++i) property.values[i] = 11 + i;
    (property.*c.upgrade)();
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(property.values[i], c.expected[i]) << i;
    // Slot 9 began as 11 + 9 = 20 and lies beyond the longest layout, so an upgrade that shifts
    // too far would change it.
    EXPECT_EQ(property.values[9], 20);
  }
}

TEST(BrushInfo, PaintLoadMixesOnlyWithVisibleSamples) {
  TPaintLoad load;
  load.Load(0xFF804020u, 0xFFFFFFFFu, 1.0);
  EXPECT_EQ(load.GetColor(), 0xFF804020u);
  load.Mix(0, 0, 0, 0, 1.0, 0.0);  // transparent samples leave the channels
  EXPECT_EQ(load.GetColor(), 0xFF804020u);
  // Half black halves each colour channel: 0x80, 0x40, 0x20 become 0x40, 0x20, 0x10.
  load.Mix(0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0.5, 0.0);
  EXPECT_EQ(load.GetColor(), 0xFF402010u);
}

TEST(ToolControl, ColoursAndDensities) {
  CMangaControl control;
  control.SetForeColor(0x00123456u);
  EXPECT_EQ(control.GetForeColor(), 0xFF123456u);
  // Density is 255 minus the grey level, so 128 gives 127. The bit turns to 1 between densities
  // 127 and 128.
  control.SetForeColor(0xFF808080u);
  EXPECT_EQ(control.GetForeDensity(), 127);
  EXPECT_EQ(control.GetForeBit(), 0);
  control.SetForeColor(0xFF7F7F7Fu);
  EXPECT_EQ(control.GetForeDensity(), 128);
  EXPECT_EQ(control.GetForeBit(), 1);
  control.SwapColors();
  EXPECT_EQ(control.GetForeColor(), 0xFFFFFFFFu);
  control.ResetColors();
  EXPECT_EQ(control.GetBackColor(), 0xFFFFFFFFu);
  EXPECT_EQ(control.GetEraserBrush().GetType(), 1);
  EXPECT_EQ(control.GetStampBrush().GetType(), 9);
  EXPECT_EQ(control.GetStampBrush().size, 30.0);
  // The stroke points at the control's own brush, so it must not outlive the control.
  EXPECT_EQ(control.GetStroke().GetBrushInfo(), &control.GetBrush());
}

TEST(ToolState, KindsKeepTheirSubKinds) {
  TMangaToolState tool;
  tool.SelectHand();
  EXPECT_TRUE(tool.IsHand());
  tool.SelectFillEllipse();
  EXPECT_FALSE(tool.IsHand());
  EXPECT_EQ(tool.view, 0);
  // These kinds have no sub-kind of their own, so SetSubKind must leave all six fields at 0.
  for (const std::int32_t kind : {4, 8, 9, 10}) {
    TMangaToolState other;
    other.kind = kind;
    other.SetSubKind(3);
    EXPECT_EQ(other.paint + other.fill + other.select + other.object + other.move + other.view, 0) << kind;
  }
  TMangaToolState copy;
  // CopyFrom takes over the chosen tool but leaves this flag as the target had it.
  copy.SetEdgeContinue(true);
  copy.CopyFrom(tool);
  EXPECT_TRUE(copy.GetEdgeContinue());
  EXPECT_TRUE(copy.IsFillEllipse());
  CMangaControl control;
  control.strokeShape = 3;
  tool.SelectBrush();
  EXPECT_TRUE(tool.UsesClickVertices(control));
  tool.SelectSelectPen();
  EXPECT_FALSE(tool.IsShapeSnapTool());
  EXPECT_TRUE(tool.IsPaintOrSelectPen());
}

}  // namespace
}  // namespace zenk
