#include <gtest/gtest.h>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/blend/row_blit.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

// A blank white page; the grid is the only thing drawn over it.
class ViewGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.NewCanvas(400, 300, LayerKind::Bit8);
    engine.SetCheckerBG(false);
    system.SetRulerShow(false);
    view.SetEngine(&engine);
    view.SetClientSize(200, 160);
  }
  std::uint32_t ScreenAt(double x, double y) {
    double sx = 0;
    double sy = 0;
    view.CanvasToScreen(x, y, sx, sy);
    return view.GetScreenImage()->GetPixel(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy));
  }
  CMangaSystem system;
  CMangaEngine engine{nullptr, &system};
  CMangaView view;
};

TEST_F(ViewGrid, PixelGridAtHighZoomMarksEveryCanvasPixel) {
  system.GetGrid().SetVisible(false);
  system.GetGrid().SetGridZoom(8);
  view.GetInfo()->SetZoomClamped(6);
  view.ScrollToCenterOn(200, 150);
  view.Paint(nullptr);
  // The line of pixel boundary i lies on the first screen column of canvas pixel i: blended black at
  // alpha 32, 64 on every 8th boundary and 112 on every 64th, over white.
  const auto blackOver = [](int alpha) {
    const std::uint32_t c = 255 - (255 * alpha + 127) / 255;
    return 0xFF000000u | c << 16 | c << 8 | c;
  };
  struct Case {
    double x;
    int alpha;
  };
  for (const Case& c : {Case{199, 32}, Case{200, 64}, Case{192, 112}}) {
    SCOPED_TRACE(c.x);
    const std::uint32_t pixel = ScreenAt(c.x + 0.01, 150.5);
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), static_cast<int>(blackOver(c.alpha) & 0xFF), 2);
  }
  EXPECT_EQ(ScreenAt(199.5, 150.5), 0xFFFFFFFFu);
}

TEST_F(ViewGrid, CrossingLinesBlendInTheOrderTheyAreDrawn) {
  // The columns go down before the rows go across: where the white companion of a column meets a black
  // row the black lies on top, where a black column meets a white row the white does. A column blends
  // as one pixel of a vertical line, a row as a span of a blended fill.
  system.GetGrid().SetVisible(false);
  system.GetGrid().SetGridZoom(8);
  // At zoom 8 the screen shows the grid image pixel for pixel.
  view.GetInfo()->SetZoomClamped(8);
  view.ScrollToCenterOn(200, 150);
  view.Paint(nullptr);
  const auto down = [](std::uint32_t d, std::uint32_t s, std::uint32_t alpha) {
    BlendNormal32(d, s, alpha);
    return d;
  };
  const auto across = [](std::uint32_t d, std::uint32_t s, std::uint8_t alpha) {
    TFillOp32 fill;
    fill.mode = 2;
    fill.color = s;
    fill.opacity = alpha;
    FillRow32(fill, &d, 0, 1);
    return d;
  };
  constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
  constexpr std::uint32_t kBlack = 0xFF000000u;
  // The second screen column or row of a canvas pixel.
  const double second = 1.0 / 8 + 0.01;
  // Boundary 200 is an 8th one (alpha 64), boundary 150 a plain one (32).
  EXPECT_EQ(ScreenAt(200.01, 150.01), across(down(kWhite, kBlack, 64), kBlack, 32));
  EXPECT_EQ(ScreenAt(200 + second, 150.01), across(down(kWhite, kWhite, 64), kBlack, 32));
  EXPECT_EQ(ScreenAt(200.01, 150 + second), across(down(kWhite, kBlack, 64), kWhite, 32));
  EXPECT_NE(ScreenAt(200 + second, 150.01), down(across(kWhite, kBlack, 32), kWhite, 64));
}

TEST_F(ViewGrid, GridZoomBelowOneMarksEveryLineStrongest) {
  system.GetGrid().SetVisible(false);
  view.GetInfo()->SetZoomClamped(6);
  view.ScrollToCenterOn(200, 150);
  for (std::int32_t gridZoom : {0, -3, 1}) {
    SCOPED_TRACE(gridZoom);
    system.GetGrid().SetGridZoom(gridZoom);
    view.Paint(nullptr);
    double sx = 0;
    double sy = 0;
    view.CanvasToScreen(199.01, 150.5, sx, sy);
    const std::uint32_t pixel =
        view.GetScreenImage()->GetPixel(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy));
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 255 - 112, 2);
  }
}

TEST_F(ViewGrid, PixelGridNeedsTheZoomAndTheSwitch) {
  system.GetGrid().SetVisible(false);
  for (auto [zoom, enabled] : {std::pair{4.0, true}, std::pair{6.0, false}}) {
    system.GetGrid().SetGridZoomEnabled(enabled);
    view.GetInfo()->SetZoomClamped(zoom);
    view.ScrollToCenterOn(200, 150);
    view.Paint(nullptr);
    EXPECT_TRUE(view.GetScreenImage()->IsUniformColor(0xFFFFFFFFu)) << zoom;
  }
}

TEST_F(ViewGrid, PixelPitchGridIsBlueWithStrongerTenthLines) {
  system.GetGrid().SetPixelPitch(10, 10);
  view.GetInfo()->SetZoomClamped(1);
  view.Paint(nullptr);
  const std::uint32_t line = ScreenAt(150.5, 160.5);
  const std::uint32_t tenth = ScreenAt(100.5, 160.5);
  EXPECT_EQ(line & 0xFF, 0xFFu);
  EXPECT_LT((line >> 16) & 0xFF, 0xFFu);
  EXPECT_LT((tenth >> 16) & 0xFF, (line >> 16) & 0xFF);
  EXPECT_EQ(ScreenAt(155.5, 165.5), 0xFFFFFFFFu);
}

TEST_F(ViewGrid, CentimetreGridGainsMillimetresWhenACentimetreIsLarge) {
  engine.SetDpi(600);
  system.GetGrid().SetCmPitch(1, 1);
  // 1 cm is 236 px at 600 dpi: millimetre lines from zoom 0.5 (118 px/cm) on.
  const double mm = 600 / 25.4;
  view.GetInfo()->SetZoomClamped(1);
  view.ScrollToCenterOn(3 * mm, 150);
  view.Paint(nullptr);
  EXPECT_NE(ScreenAt(3 * mm + 0.5, 100.5), 0xFFFFFFFFu);
  system.GetGrid().SetCmPitch(0.5, 0.5);
  view.Paint(nullptr);
  EXPECT_EQ(ScreenAt(3 * mm + 0.5, 100.5), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace zenk
