// The rulers' labels go through the desktop's glyphs, so these run with the real fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/view/manga_view.h"
#include "platform/qt_font_host.h"

namespace zenk {
namespace {

// A 10 cm wide page at 600 dpi, its origin at the left of an 800-pixel window.
class Rulers : public ::testing::Test {
 protected:
  void SetUp() override {
    glyphs_ = InstallQtGlyphs();
    engine.NewCanvas(2362, 1000, LayerKind::Bit32);
    view.SetEngine(&engine);
    view.SetClientSize(800, 600);
  }
  void Draw(double zoom, std::int32_t originX = 40) {
    view.GetInfo()->SetZoomClamped(zoom);
    view.ScrollToPlacePoint(0, 0, originX, 40);
    view.GetAux()->DrawRulers();
  }
  std::int32_t OriginX() const {
    double x = 0;
    double y = 0;
    view.CanvasToScreen(0, 0, x, y);
    return static_cast<std::int32_t>(std::floor(x));
  }
  // Ink pixels in the label rows of the horizontal ruler between two columns, leaving out the columns of
  // ticks (those reach row 16).
  std::int32_t LabelInk(std::int32_t x0, std::int32_t x1, std::uint32_t back) const {
    const CImage32& ruler = view.GetAux()->GetRulerH();
    std::int32_t n = 0;
    for (std::int32_t x = x0; x < x1; ++x) {
      if (ruler.GetPixel(x, 16) != back) continue;
      for (std::int32_t y = 1; y < 14; ++y) n += ruler.GetPixel(x, y) != back ? 1 : 0;
    }
    return n;
  }

  std::unique_ptr<CQtGlyphs> glyphs_;
  CMangaSystem system;
  CMangaEngine engine{nullptr, &system};
  CMangaView view;
};

TEST_F(Rulers, TicksAreFifteenTenAndFivePixelsAtCentimetresHalvesAndMillimetres) {
  Draw(1);
  const CImage32& ruler = view.GetAux()->GetRulerH();
  const double cm = 600 / 2.54;
  const struct {
    double mm;
    std::int32_t top;
  } ticks[] = {{10, 4}, {5, 9}, {1, 14}, {23, 14}};
  for (const auto& t : ticks) {
    SCOPED_TRACE(t.mm);
    const auto x = static_cast<std::int32_t>(std::floor(t.mm * cm * 0.1 + OriginX()));
    EXPECT_EQ(ruler.GetPixel(x, 19), 0xFF000000u);
    EXPECT_EQ(ruler.GetPixel(x, t.top), 0xFF000000u);
    EXPECT_EQ(ruler.GetPixel(x, t.top - 1), 0xFFFFFFFFu);
  }
  // The border rows run the whole width.
  EXPECT_EQ(ruler.GetPixel(799, 18), 0xFF000000u);
}

TEST_F(Rulers, LabelsNeedTwelvePixelsACentimetre) {
  Draw(1);
  const std::int32_t x = OriginX() + static_cast<std::int32_t>(600 / 2.54);
  EXPECT_GT(LabelInk(x + 2, x + 20, 0xFFFFFFFFu), 0);
  // At 1/32 a centimetre is 7.4 pixels: no labels, and only centimetre ticks.
  Draw(1.0 / 32);
  EXPECT_EQ(LabelInk(1, 800, 0xFFFFFFFFu), 0);
  const CImage32& ruler = view.GetAux()->GetRulerH();
  const double cm = 600 / 2.54 / 32;
  const auto halfCm = static_cast<std::int32_t>(std::floor(0.5 * cm + OriginX()));
  EXPECT_EQ(ruler.GetPixel(halfCm, 15), 0xFFFFFFFFu);
}

// Every digit is one stroke of side-by-side pixels, as tall as a digit: a label drawn in dots that touch
// only at their corners is unreadable at this size.
TEST_F(Rulers, EachDigitLabelIsDrawnInOnePiece) {
  Draw(1);
  const CImage32& ruler = view.GetAux()->GetRulerH();
  constexpr std::int32_t kCellW = 18;
  constexpr std::int32_t kCellH = 14;
  // The labels of 1, 2 and 3 cm lie inside the 800-pixel ruler.
  for (std::int32_t cm = 1; cm <= 3; ++cm) {
    SCOPED_TRACE(cm);
    const auto x0 = static_cast<std::int32_t>(std::floor(cm * 600 / 2.54 + OriginX())) + 2;
    bool ink[kCellH][kCellW] = {};
    std::int32_t top = kCellH;
    std::int32_t bottom = -1;
    for (std::int32_t y = 0; y < kCellH; ++y) {
      for (std::int32_t x = 0; x < kCellW; ++x) {
        ink[y][x] = ruler.GetPixel(x0 + x, y) != 0xFFFFFFFFu;
        if (ink[y][x]) top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    EXPECT_GE(bottom - top + 1, 7);
    std::int32_t pieces = 0;
    for (std::int32_t y = 0; y < kCellH; ++y) {
      for (std::int32_t x = 0; x < kCellW; ++x) {
        if (!ink[y][x]) continue;
        ++pieces;
        std::vector<std::pair<std::int32_t, std::int32_t>> open{{x, y}};
        ink[y][x] = false;
        while (!open.empty()) {
          const auto [px, py] = open.back();
          open.pop_back();
          for (const auto& [dx, dy] :
               {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const std::int32_t nx = px + dx;
            const std::int32_t ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= kCellW || ny >= kCellH || !ink[ny][nx]) continue;
            ink[ny][nx] = false;
            open.emplace_back(nx, ny);
          }
        }
      }
    }
    EXPECT_EQ(pieces, 1);
  }
}

TEST_F(Rulers, AMirroredViewInvertsTheTopRuler) {
  view.GetViewEvent()->FlipHorizontal(nullptr);
  Draw(1, 700);
  const CImage32& top = view.GetAux()->GetRulerH();
  const CImage32& left = view.GetAux()->GetRulerV();
  EXPECT_EQ(top.GetPixel(400, 2), 0xFF000000u);
  EXPECT_EQ(top.GetPixel(400, 19), 0xFFFFFFFFu);
  EXPECT_EQ(left.GetPixel(2, 300), 0xFFFFFFFFu);
  EXPECT_EQ(left.GetPixel(19, 300), 0xFF000000u);
  // The numbers run the other way: the 1 cm tick lies left of the origin.
  double ox = 0;
  double oy = 0;
  view.CanvasToScreen(0, 0, ox, oy);
  const auto x = static_cast<std::int32_t>(std::floor(-600 / 2.54 + ox));
  EXPECT_EQ(top.GetPixel(x, 4), 0xFFFFFFFFu);
}

TEST_F(Rulers, AHideValueLeavesThemBlank) {
  view.GetAux()->SetRulerHide(1);
  Draw(1);
  EXPECT_TRUE(view.GetAux()->GetRulerH().IsUniformColor(0xFFFFFFFFu));
  EXPECT_TRUE(view.GetAux()->GetRulerV().IsUniformColor(0xFFFFFFFFu));
}

}  // namespace
}  // namespace zenk
