/*
 * Checks the colour picker's arithmetic without a window, in both of its forms: type 0 with a
 * square and a hue bar, type 1 with a square inside a hue ring. The tests set the type, reset,
 * give a size and only then set colours or send mouse positions, since the marker positions are
 * pixels within that size. The colour is read back from the markers, so a colour that was set may
 * return slightly changed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/panels/widgets/color_palette.h"

namespace zenk {
namespace {

TEST(ColorPalette, SlotsStartBlackAndWhite) {
  for (int type : {0, 1}) {
    SCOPED_TRACE(type);
    CColorPalette picker;
    picker.SetType(type);
    picker.Reset();
    picker.SetSize(135, 151);
    EXPECT_EQ(picker.GetColor(), 0xff000000u);
    picker.ToggleSlot();
    EXPECT_EQ(picker.GetColor(), 0xffffffffu);
  }
}

TEST(ColorPalette, SquareLayoutAndRedAtTheTop) {
  CColorPalette picker;
  picker.Reset();
  picker.SetSize(135, 151);
  // The width of 135 divides into a square of 111, a gap of 4 and a bar of 20, which therefore
  // starts at 115.
  EXPECT_EQ(picker.GetGradientRect().w, 111);
  EXPECT_EQ(picker.GetGradientRect().h, 151);
  EXPECT_EQ(picker.GetHueBarRect().x, 115);
  EXPECT_EQ(picker.GetHueBarRect().w, 20);
  picker.SetColor(0xffff0000u);
  EXPECT_EQ(picker.GetHueRow(), 0);
  // Full saturation lies on the square's last column, 111 - 1, and full brightness on its top row.
  EXPECT_EQ(picker.GetMarkerX(), 110);
  EXPECT_EQ(picker.GetMarkerY(), 0);
  EXPECT_EQ(picker.GetColor(), 0xffff0000u);
}

TEST(ColorPalette, FindsColoursItCanShow) {
  for (int type : {0, 1}) {
    for (std::uint32_t colour : {0xff00ff00u, 0xff0000ffu, 0xff808080u, 0xff336699u}) {
      SCOPED_TRACE(::testing::Message() << type << " " << std::hex << colour);
      CColorPalette picker;
      picker.SetType(type);
      picker.Reset();
      picker.SetSize(200, 180);
      picker.SetColor(colour);
      const std::uint32_t got = picker.GetColor();
      for (int shift : {0, 8, 16}) {
        // Markers sit on whole pixels, so each channel may differ by up to 12 from the colour
        // asked for.
        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xff), static_cast<int>((colour >> shift) & 0xff), 12);
      }
    }
  }
  CColorPalette grey;
  grey.SetType(1);
  grey.Reset();
  grey.SetSize(200, 180);
  grey.SetColor(0xff808080u);
  // Grey has no saturation and no hue of its own: the marker goes to the left edge and the angle
  // falls back to 0.
  EXPECT_EQ(grey.GetMarkerX(), 0);
  EXPECT_DOUBLE_EQ(grey.GetAngle(), 0.0);
}

TEST(ColorPalette, DragsInTheSquareAndOnTheBar) {
  CColorPalette picker;
  picker.Reset();
  picker.SetSize(135, 151);
  picker.MouseDown(120, 0);  // the top of the hue bar: red
  EXPECT_TRUE(picker.IsDragging());
  picker.MouseUp();
  picker.MouseDown(500, -20);  // outside: no drag
  EXPECT_FALSE(picker.IsDragging());
  picker.MouseDown(50, 50);
  // A drag that began in the square stays with it even when the pointer leaves. With the hue set
  // to red on the bar, the corner gives pure red.
  picker.MouseMove(400, -10);  // clamped to the top-right corner
  picker.MouseUp();
  EXPECT_EQ(picker.GetColor(), 0xffff0000u);
}

TEST(ColorPalette, AShrunkWheelKeepsItsMarkersInTheSquare) {
  CColorPalette picker;
  picker.SetType(1);
  picker.Reset();
  picker.SetSize(200, 200);
  const NRECT square = picker.GetGradientRect();
  picker.MouseDown(square.x + 2, square.y + 2);
  picker.MouseMove(square.x + square.w + 50, square.y - 50);  // the top-right corner: the pure hue
  picker.MouseUp();
  ASSERT_EQ(picker.GetColor(), 0xffff0000u);
  picker.SetSize(120, 120);
  // The marker must land on the last column of the smaller square, or the colour would lose
  // saturation or fall outside.
  EXPECT_EQ(picker.GetMarkerX(), picker.GetGradientRect().w - 1);
  EXPECT_EQ(picker.GetColor(), 0xffff0000u);
}

TEST(ColorPalette, RingPressBoundsAreExclusive) {
  CColorPalette picker;
  picker.SetType(1);
  picker.Reset();
  picker.SetSize(200, 200);
  const int cx = 100;
  const int ring = 20;  // max(18, 200 / 10)
  // The ring lies between 80 and 100 pixels from the centre. A press 81 pixels out is still
  // refused, as is one 101 pixels out, while 90 pixels out, the middle of the ring, starts a drag.
  picker.MouseDown(cx + (cx - ring + 1), cx);
  EXPECT_FALSE(picker.IsDragging());
  picker.MouseDown(cx + cx + 1, cx);
  EXPECT_FALSE(picker.IsDragging());
  picker.MouseDown(cx + cx - ring / 2, cx);
  EXPECT_TRUE(picker.IsDragging());
  EXPECT_NEAR(picker.GetAngle(), 0.0, 1e-12);
  picker.MouseMove(cx, cx + 90);  // six o'clock
  // acos(0) is a quarter turn. Angles start at three o'clock and grow clockwise, because y grows
  // downwards.
  EXPECT_NEAR(picker.GetAngle(), std::acos(0.0), 1e-12);
}

TEST(ColorPalette, GradientRunsFromHueToBlack) {
  CImage32 image(50, 40);
  BuildSvGradient(0xff00ff00u, image);
  EXPECT_EQ(image.GetPixel(0, 0), 0xffffffffu);
  EXPECT_EQ(image.GetPixel(49, 0), 0xff00ff00u);
  for (int x : {0, 25, 49}) EXPECT_EQ(image.GetPixel(x, 39), 0xff000000u);
  // A point on the positive x axis is red, matching the ring's angle 0.
  EXPECT_EQ(WheelColor(10, 0), 0xffff0000u);
}

}  // namespace
}  // namespace zenk
