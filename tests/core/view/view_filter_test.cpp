#include "core/view/view_filter.h"

#include <gtest/gtest.h>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

class ViewFilter : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.NewCanvas(4000, 3000, LayerKind::Bit32);
    engine.SetCheckerBG(false);
    view.SetEngine(&engine);
  }
  // Scrolls so that the visible canvas rectangle starts at (x, y).
  void ShowFrom(double zoom, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    view.GetInfo()->SetZoomClamped(zoom);
    view.SetClientSize(static_cast<std::int32_t>(w * zoom), static_cast<std::int32_t>(h * zoom));
    view.ScrollToCenterOn(x + w * 0.5, y + h * 0.5);
  }
  CMangaSystem system;
  CMangaEngine engine{nullptr, &system};
  CMangaView view;
};

TEST_F(ViewFilter, SourceRectIsTheVisiblePartAtTheDisplayLevel) {
  ShowFrom(0.25, 1000, 400, 2000, 1600);
  ASSERT_EQ(view.GetVisibleCanvasRect(), NRECT(1000, 400, 2000, 1600));
  EXPECT_EQ(view.GetFilter()->GetSourceRect(), NRECT(250, 100, 532, 432));
  EXPECT_DOUBLE_EQ(view.GetFilter()->GetScale(), 0.25);
  engine.GetActiveLayer()->SetOffset(100, 50);
  ShowFrom(1, 1000, 400, 800, 600);
  EXPECT_EQ(view.GetFilter()->GetSourceRect(), NRECT(900, 350, 928, 728));
}

TEST_F(ViewFilter, CaptureCopiesTheWidenedPartAndTheViewShowsIt) {
  CMangaLayer& layer = *engine.GetActiveLayer();
  layer.GetTile32().FillRect(0, 0, 4000, 3000, 0xFF00FF00u);
  layer.RefreshAll();
  ShowFrom(0.25, 1000, 400, 2000, 1600);
  CMangaViewFilter& filter = *view.GetFilter();
  filter.Capture();
  ASSERT_TRUE(filter.IsCaptured());
  // (218, 68, 596, 496) at level 2 is copied, nothing else.
  EXPECT_EQ(filter.GetTile32()->GetPixel(218, 68), 0xFF00FF00u);
  EXPECT_EQ(filter.GetTile32()->GetPixel(813, 563), 0xFF00FF00u);
  EXPECT_EQ(filter.GetTile32()->GetPixel(100, 20), 0u);

  // A filter writes into the planes; the view draws them for the active layer.
  filter.GetTile32()->FillRect(218, 68, 596, 496, 0xFFFF0000u);
  view.InvalidateAll();
  view.Paint(nullptr);
  double sx = 0;
  double sy = 0;
  view.CanvasToScreen(2000, 1200, sx, sy);
  EXPECT_EQ(view.GetScreenImage()->GetPixel(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy)),
            0xFFFF0000u);
  filter.Release();
  EXPECT_FALSE(filter.IsCaptured());
  EXPECT_FALSE(filter.GetTile32()->HasAnyTile());
  view.Paint(nullptr);
  EXPECT_EQ(view.GetScreenImage()->GetPixel(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy)),
            0xFF00FF00u);
}

TEST_F(ViewFilter, OneBitLayersUseThePlaneAtFullSizeAndCoverageBelow) {
  CMangaEngine mono(nullptr, &system);
  mono.NewCanvas(1000, 800, LayerKind::Bit1);
  mono.GetActiveLayer()->GetTile1().FillRect(0, 0, 1000, 800, 1);
  mono.GetActiveLayer()->RefreshAll();
  view.SetEngine(&mono);
  view.SetClientSize(400, 300);
  view.GetFilter()->Capture();
  EXPECT_TRUE(view.GetFilter()->GetTile1()->HasAnyTile());
  EXPECT_FALSE(view.GetFilter()->GetTile8()->HasAnyTile());
  view.GetFilter()->Release();
  view.GetInfo()->SetZoomClamped(0.4);
  view.GetFilter()->Capture();
  EXPECT_FALSE(view.GetFilter()->GetTile1()->HasAnyTile());
  EXPECT_EQ(view.GetFilter()->GetTile8()->GetWidth(), 500);
  EXPECT_TRUE(view.GetFilter()->GetTile8()->HasAnyTile());
}

// Undo rebuilds the selections: the preview's mask is the selection there is now, never the one that
// was active when the region was chosen.
TEST_F(ViewFilter, TheMaskLevelFollowsTheSelectionThroughUndo) {
  std::int32_t at = 0;
  CMangaSelect* first = engine.AddSelection(&at);
  ASSERT_NE(first, nullptr);
  first->Resize(4000, 3000);
  first->GetMask().FillRect(0, 0, 512, 512, 255);
  first->RefreshAll();
  engine.GetSelects().SetActive(at);
  ShowFrom(0.25, 1000, 400, 2000, 1600);
  CMangaViewFilter& filter = *view.GetFilter();
  filter.GetSourceRect();
  ASSERT_EQ(filter.GetMaskLevel(), first->GetMipmap().GetLevel(2));
  const std::int64_t withMask = filter.GetMemoryUsage();
  EXPECT_GT(withMask, 0);

  // What Undo does: the structure of the state before replaces the engine's, and the selection that
  // was active is freed. The memory figure reads only what is there now.
  CMangaEngine before(nullptr, &system);
  before.NewCanvas(4000, 3000, LayerKind::Bit32);
  engine.CopyStructure(before);
  CMangaSelect* now = engine.GetActiveSelect();
  EXPECT_EQ(filter.GetMaskLevel(), now != nullptr ? now->GetMipmap().GetLevel(2) : nullptr);
  EXPECT_LT(filter.GetMemoryUsage(), withMask);

  CMangaSelect* second = engine.AddSelection(&at);
  ASSERT_NE(second, nullptr);
  second->Resize(4000, 3000);
  engine.GetSelects().SetActive(at);
  EXPECT_EQ(filter.GetMaskLevel(), second->GetMipmap().GetLevel(2));
}

}  // namespace
}  // namespace zenk
