// The brush control view over the tool state's brush: what it paints and what each press and drag
// writes into the brush.
#include "ui/brushui/brush_control_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/engine/tool/manga_control.h"
#include "core/lang/ui_language.h"
#include "platform/qt_font_host.h"

namespace zenk {
namespace {

// Drives the view directly with pixel coordinates, without a window around it, and reads back
// either painted pixels or the fields of one brush. The fixture gives that brush to the stroke of
// the control and the control to the view, so a press writes into the very object the test
// inspects. Tests that read pixels call Draw first, while presses reach the brush without a Draw
// before them.
constexpr std::uint32_t kGrey = 0xff808080u;
constexpr std::uint32_t kWhite = 0xffffffffu;

struct BrushControlView : ::testing::Test {
  void SetUp() override {
    brush.SetTypePen();
    // The stroke refers to this brush and does not copy it, so a field set later in a test shows
    // in the next Draw.
    control.GetStroke().SetBrushInfo(&brush);
    unchecked.Resize(22, 15);
    // The two box images get different fills so that a single pixel tells which one was painted.
    unchecked.Fill(0xff111111u);
    checked.Resize(22, 15);
    checked.Fill(0xff222222u);
    view.Setup(nullptr, nullptr, nullptr, &unchecked, &checked, &control);
    // The height is the 64 pixels above the parameter rows, ten rows of 16 and one closing pixel,
    // 225 in all.
    view.Resize(212, 64 + 16 * 10 + 1);
  }
  void Press(int x, int y) {
    view.MouseDown(x, y, 1);
    view.MouseUp(x, y);
  }
  // One parameter row with the range and value given.
  void OneParameter(int minimum, int maximum, int value) {
    brush.property.count = 1;
    brush.property.SetRange(0, minimum, maximum, value);
  }
  // The top byte is forced to opaque, so comparisons cover the colour and ignore the stored alpha.
  std::uint32_t Pixel(int x, int y) const { return view.GetSurface().GetPixel(x, y) | 0xff000000u; }

  // Members are destroyed in reverse order: the view goes first, before the images and the control
  // it holds pointers to, and the glyphs go last.
  std::unique_ptr<CQtGlyphs> glyphs = InstallQtGlyphs();
  CMangaControl control;
  CBrushInfo brush;
  CImage32 unchecked;
  CImage32 checked;
  CMangaBrushControlView view;
};

TEST_F(BrushControlView, ABrushWithoutParametersLeavesTheRowsEmpty) {
  brush.property.count = 0;
  view.Draw(1.0);
  for (int y = 64; y < view.GetHeight(); ++y) {
    for (int x = 0; x < view.GetWidth(); ++x) ASSERT_EQ(Pixel(x, y), kGrey) << x << "," << y;
  }
}

TEST_F(BrushControlView, ThePreviewShowsTheDiameterAtTheCanvasZoom) {
  brush.size = brush.baseSize = 40.0;
  view.Draw(1.0);
  // The disc is centred at 32,32. Size 40 has a radius of 20 at zoom 1, so 17 to the right is
  // inside and 23 outside; at zoom 2 the radius is 40 and 23 is inside.
  EXPECT_EQ(view.GetPreview().GetPixel(32 + 17, 32) | 0xff000000u, kGrey) << "inside the radius of 20";
  EXPECT_EQ(view.GetPreview().GetPixel(32 + 23, 32) | 0xff000000u, kWhite) << "outside it";
  view.Draw(2.0);
  EXPECT_EQ(view.GetPreview().GetPixel(32 + 23, 32) | 0xff000000u, kGrey) << "twice as large at zoom 2";
  // Only the size changes while the base size stays 40, which also brings up the mark looked for
  // below.
  brush.size = 129.0;
  view.Draw(1.0);
  EXPECT_EQ(view.GetPreview().GetPixel(2, 2) | 0xff000000u, kGrey) << "a radius above 64 fills the preview";
  bool marked = false;
  // The disc covers this corner in plain grey, so a pixel of another colour here belongs to the
  // mark.
  for (int y = 2; y < 16; ++y) {
    for (int x = 3; x < 12; ++x) marked |= (view.GetPreview().GetPixel(x, y) | 0xff000000u) != kGrey;
  }
  EXPECT_TRUE(marked) << "a changed size is marked";
}

TEST_F(BrushControlView, HalfOpacityDrawsTheDiscHalfway) {
  brush.size = brush.baseSize = 40.0;
  brush.alpha = 0.5;
  view.Draw(1.0);
  // Grey 0x80 over white at 127/255.
  const int expected = 255 + (0x80 - 255) * 127 / 255;
  const int red = static_cast<int>((view.GetPreview().GetPixel(32, 32) >> 16) & 0xffu);
  // The integer arithmetic gives 255 - 63 = 192, and one step either way is accepted for rounding
  // in the blend.
  EXPECT_LE(std::abs(red - expected), 1) << red;
}

TEST_F(BrushControlView, ParameterRangesChooseTheirControl) {
  struct TCase {
    int minimum;
    int maximum;
    BrushParamControl control;
  };
  // The span of the range decides: 10 still gives steps and 11 is the first slider. The inverted
  // range 5 to 2 has a span of minus 3 and lands with the steps.
  const TCase cases[] = {{0, 1, BrushParamControl::Switch},  {0, 10, BrushParamControl::Steps},
                         {0, 11, BrushParamControl::Slider}, {5, 100, BrushParamControl::Slider},
                         {1, 5, BrushParamControl::Steps},   {5, 2, BrushParamControl::Steps}};
  for (const TCase& c : cases) {
    EXPECT_EQ(CMangaBrushControlView::ControlOf(c.minimum, c.maximum), c.control)
        << c.minimum << ".." << c.maximum;
  }
}

TEST_F(BrushControlView, StepBoxesFillUpToTheValueAndAPressPicksABox) {
  // A range of 1 to 5 has four boxes, one for each step above the minimum, 10 pixels apart from x
  // 83. The value 3 is two steps up, so two boxes are filled.
  OneParameter(1, 5, 3);
  view.Draw(1.0);
  const int y = 64 + 1 + 6;
  EXPECT_NE(Pixel(83 + 3, y), kWhite);
  EXPECT_NE(Pixel(93 + 3, y), kWhite);
  EXPECT_EQ(Pixel(103 + 3, y), kWhite);
  EXPECT_EQ(Pixel(113 + 3, y), kWhite);
  EXPECT_EQ(Pixel(123 + 3, y), kGrey) << "four boxes only";

  // The value leaves 3 first, so the press has something to change. x 105 lies in the box at 103,
  // index 2, and the minimum 1 plus 2 gives 3.
  brush.property.values[0] = 1;
  Press(105, y);
  EXPECT_EQ(brush.property.values[0], 3);
  Press(175, y);
  EXPECT_EQ(brush.property.values[0], 5) << "right of the boxes the clamp holds the maximum";
}

TEST_F(BrushControlView, ASliderDragIsHeldWithinItsRange) {
  OneParameter(5, 100, 50);
  view.MouseDown(120, 70, 1);
  EXPECT_EQ(brush.property.values[0], 37);
  // The pointer is far below the row here and above it in the next move, so during a drag only x
  // counts.
  view.MouseMove(20, 300, 1);
  EXPECT_EQ(brush.property.values[0], 5);
  view.MouseMove(400, 0, 1);
  EXPECT_EQ(brush.property.values[0], 100);
  view.MouseUp(400, 0);
  // This x gave 37 on the press, so the unchanged 100 shows that the value no longer follows the
  // pointer.
  view.MouseMove(120, 70, 0);
  EXPECT_EQ(brush.property.values[0], 100) << "the release ends the drag";
}

TEST_F(BrushControlView, AnInvertedRangeAlwaysStoresItsMaximum) {
  OneParameter(5, 2, 3);
  // The first box stands for the minimum 5, but the maximum is applied last and 2 is stored.
  view.MouseDown(90, 70, 1);
  EXPECT_EQ(brush.property.values[0], 2);
  view.MouseUp(90, 70);
}

TEST_F(BrushControlView, ASwitchTogglesOnAPressOnItsBox) {
  OneParameter(0, 1, 0);
  Press(90, 70);
  EXPECT_EQ(brush.property.values[0], 1);
  view.Draw(1.0);
  EXPECT_EQ(Pixel(90, 70), 0xff222222u);
  Press(90, 70);
  EXPECT_EQ(brush.property.values[0], 0);
  // The value is 0 before this press, so a toggle would show as 1.
  Press(140, 70);
  EXPECT_EQ(brush.property.values[0], 0) << "beside the box";
}

TEST_F(BrushControlView, TheSizeBarReachesTwoThousandPastItsEnd) {
  view.MouseDown(83 + 60, 10, 1);
  // The scale is not linear: 60 pixels along the bar give about 25, while 240 pixels give the full
  // 2000.
  EXPECT_NEAR(brush.size, 25.0, 1.0);
  view.MouseMove(83 + 240, 10, 1);
  EXPECT_EQ(brush.size, 2000.0);
  view.MouseMove(0, 10, 1);
  EXPECT_EQ(brush.size, 1.0) << "the move clamps";
  view.MouseUp(0, 10);
  // The y of the press picks the bar. On the opacity bar the same 60 pixels mean one half.
  view.MouseDown(83 + 60, 44 + 7, 1);
  EXPECT_NEAR(brush.alpha, 0.5, 0.02);
  view.MouseUp(0, 0);
}

TEST_F(BrushControlView, EnglishNamesTheParametersOfAScatterBrush) {
  brush.SetTypeScatter();
  SetUiLanguage(static_cast<std::int32_t>(UiLanguage::English));
  // Draw writes the names into the brush in the language set at that moment. They stay after the
  // language changes back, so the checks can follow the reset.
  view.Draw(1.0);
  SetUiLanguage(static_cast<std::int32_t>(UiLanguage::Japanese));
  EXPECT_EQ(brush.property.names[0], u"Strength");
  EXPECT_EQ(brush.property.names[8], u"Hue Jitter");
  SetUiLanguage(static_cast<std::int32_t>(UiLanguage::Chinese));
  // A second Draw replaces the English names already stored, so a name once filled in is not kept
  // for good.
  view.Draw(1.0);
  SetUiLanguage(static_cast<std::int32_t>(UiLanguage::Japanese));
  EXPECT_EQ(brush.property.names[0], u"散布强度");
}

}  // namespace
}  // namespace zenk
