// Floating content on the canvas of a document window: what the view shows while a transform floats is
// what applying it writes, for each layer depth and each sampler the transform panel offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "core/edit/layer_transform.h"
#include "core/engine/layer_kind.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_system.h"
#include "core/engine/undo/manga_undo.h"
#include "core/raster/pixel/image32.h"
#include "core/view/manga_view.h"
#include "core/view/view_draw.h"
#include "core/view/view_floating.h"
#include "core/view/view_info.h"
#include "support/bench_doc.h"

namespace zenk {
namespace {

struct TCase {
  LayerKind kind;
  double scale;
  std::int32_t filter;
  double zoom = 1.0;
  bool turnedAndMirrored = false;
  bool perspective = false;
};

// Diagonal bands, so that every sampler shows its own edges: three colours on a 32-bit layer, three
// greys on an 8-bit one, ink and paper on a 1-bit one.
void PaintBands(CMangaLayer& layer) {
  constexpr std::uint32_t kColours[] = {0xFFFF0000u, 0xFF00C000u, 0xFF2040FFu};
  constexpr std::uint8_t kGreys[] = {255, 140, 60};
  for (std::int32_t y = 70; y < 110; ++y) {
    for (std::int32_t x = 90; x < 150; ++x) {
      const std::int32_t band = (x / 10 + y / 10) % 3;
      if (layer.Is32bpp()) layer.GetTile32().SetPixel(x, y, kColours[band]);
      if (layer.Is8bpp()) layer.GetTile8().SetPixel(x, y, kGreys[band]);
      if (layer.Is1bpp()) layer.GetTile1().SetPixel(x, y, band != 1 ? 1 : 0);
    }
  }
  layer.RefreshAll();
}

CImage32 Composed(CMangaView& view) {
  view.InvalidateAll();
  view.Paint(nullptr);
  return *view.GetComposedImage();
}

std::int32_t ChannelDistance(std::uint32_t a, std::uint32_t b) {
  std::int32_t d = 0;
  for (int s = 0; s < 32; s += 8) {
    d = std::max(d, std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)));
  }
  return d;
}

class FloatingPreview : public ::testing::TestWithParam<TCase> {};

TEST_P(FloatingPreview, ThePreviewIsWhatApplyWrites) {
  const TCase c = GetParam();
  CMangaBenchDoc doc(240, 180, 240, 180);
  CMangaEngine& engine = *doc.GetEngine();
  engine.NewCanvas(240, 180, c.kind);
  engine.SetCheckerBG(false);
  doc.GetSystem()->SetRulerShow(false);
  doc.GetSystem()->GetGrid().SetVisible(false);
  PaintBands(*engine.GetActiveLayer());
  CMangaView& view = *doc.GetView();
  view.SetEngine(&engine);
  view.SetClientSize(240, 180);
  view.ScrollToCenterOn(120, 90);
  view.GetInfo()->SetZoomClamped(c.zoom);
  if (c.turnedAndMirrored) {
    view.GetInfo()->SetRotation(std::numbers::pi / 5);
    view.GetInfo()->FlipX();
  }
  CMangaViewFloating& floating = *view.GetFloating();
  floating.BeginTransform();
  ASSERT_TRUE(floating.IsActive());
  floating.SetAngle(30 * std::numbers::pi / 180);
  floating.SetScale(c.scale, c.scale);
  if (c.perspective) {
    floating.UpdateCorners();
    floating.SetMode(FloatingMode::Perspective);
    floating.GetCorner(1)->x += 6;
    floating.GetCorner(2)->y += 4;
  }
  view.GetDraw()->SetFilter(c.filter);
  const CImage32 preview = Composed(view);
  EditLayerTransform(doc.GetEvent(), c.filter);
  EXPECT_FALSE(floating.IsActive());
  const CImage32 applied = Composed(view);
  ASSERT_EQ(preview.GetWidth(), applied.GetWidth());
  ASSERT_EQ(preview.GetHeight(), applied.GetHeight());

  // Shown at the layer's own level or larger, the preview samples what applying samples: the pixels
  // agree but for rounding. Shrunk further, both are averaged down from different sizes and only edges
  // may differ; their mean stays close. The perspective preview cuts the quad coarser than applying
  // does, which moves a few samples by a fraction of a texel.
  std::int32_t far = 0;
  std::int64_t sum = 0;
  std::int32_t covered = 0;
  for (std::int32_t y = 0; y < applied.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < applied.GetWidth(); ++x) {
      const std::uint32_t a = preview.GetPixel(x, y);
      const std::uint32_t b = applied.GetPixel(x, y);
      const std::int32_t d = ChannelDistance(a, b);
      far += d > 8;
      if (a != 0xFFFFFFFFu || b != 0xFFFFFFFFu) {
        sum += d;
        ++covered;
      }
    }
  }
  ASSERT_GT(covered, 0) << "the content is on the screen";
  const double mean = static_cast<double>(sum) / covered;
  if (c.zoom < 1) {
    EXPECT_LT(mean, 24.0);
  } else if (c.perspective) {
    EXPECT_LT(mean, 4.0);
  } else {
    EXPECT_EQ(far, 0);
  }
}

// Line art has no filter to choose: the transform panel sets nearest bits for a 1-bit layer.
INSTANTIATE_TEST_SUITE_P(
    Samplers, FloatingPreview,
    ::testing::Values(TCase{LayerKind::Bit32, 0.4, 0}, TCase{LayerKind::Bit32, 0.4, 1},
                      TCase{LayerKind::Bit32, 0.4, 2}, TCase{LayerKind::Bit32, 3, 0},
                      TCase{LayerKind::Bit32, 3, 1}, TCase{LayerKind::Bit32, 3, 2},
                      TCase{LayerKind::Bit32, 1, 1}, TCase{LayerKind::Bit32, 1, 2},
                      TCase{LayerKind::Bit32, 0.4, 1, 2.0, true}, TCase{LayerKind::Bit32, 3, 2, 2.0, true},
                      TCase{LayerKind::Bit32, 0.4, 1, 0.5, true}, TCase{LayerKind::Bit32, 3, 0, 0.5},
                      TCase{LayerKind::Bit32, 0.4, 2, 1.0, false, true}, TCase{LayerKind::Bit8, 0.4, 1},
                      TCase{LayerKind::Bit8, 0.4, 2}, TCase{LayerKind::Bit8, 3, 2},
                      TCase{LayerKind::Bit8, 0.4, 1, 0.5}, TCase{LayerKind::Bit8, 0.4, 2, 1.0, false, true},
                      TCase{LayerKind::Bit1, 0.4, 0}, TCase{LayerKind::Bit1, 3, 0},
                      TCase{LayerKind::Bit1, 3, 0, 2.0, true}, TCase{LayerKind::Bit1, 1.5, 0, 0.5}));

struct TMoveCase {
  LayerKind kind;
  double zoom;
  double dx;
  double dy;
};

class FloatingMovePreview : public ::testing::TestWithParam<TMoveCase> {};

// A selection dragged with the move tool shows its pixels where the release lays them down.
TEST_P(FloatingMovePreview, TheDraggedPixelsShowWhereTheReleaseLaysThem) {
  const TMoveCase c = GetParam();
  CMangaBenchDoc doc(240, 180, 240, 180);
  CMangaEngine& engine = *doc.GetEngine();
  engine.NewCanvas(240, 180, c.kind);
  engine.SetCheckerBG(false);
  doc.GetSystem()->SetRulerShow(false);
  doc.GetSystem()->GetGrid().SetVisible(false);
  PaintBands(*engine.GetActiveLayer());
  CMangaView& view = *doc.GetView();
  view.SetEngine(&engine);
  view.SetClientSize(240, 180);
  view.GetInfo()->SetZoomClamped(c.zoom);
  view.ScrollToCenterOn(120, 90);
  CMangaSelect& select = *engine.GetActiveSelect();
  select.GetMask().FillRect(100, 76, 40, 28, 255);
  select.RefreshAll();
  // The selection's tint would differ between the two pictures: it moves with the pixels afterwards.
  doc.GetSystem()->SetSelectDisplay(0);
  doc.GetTool().SelectMove();
  CCanvasPointer pointer(doc);
  pointer.Down(120, 90);
  pointer.Move(120 + c.dx / 2, 90 + c.dy / 2);
  pointer.Move(120 + c.dx, 90 + c.dy);
  ASSERT_TRUE(view.GetFloating()->IsMoving());
  const CImage32 preview = Composed(view);
  pointer.Up(120 + c.dx, 90 + c.dy);
  ASSERT_FALSE(view.GetFloating()->IsMoving());
  ASSERT_EQ(doc.GetUndo()->GetDepth(), 1);
  const CImage32 applied = Composed(view);
  ASSERT_EQ(preview.GetWidth(), applied.GetWidth());
  std::int32_t far = 0;
  std::int32_t covered = 0;
  for (std::int32_t y = 0; y < applied.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < applied.GetWidth(); ++x) {
      const std::uint32_t a = preview.GetPixel(x, y);
      const std::uint32_t b = applied.GetPixel(x, y);
      far += ChannelDistance(a, b) > 8;
      covered += a != 0xFFFFFFFFu || b != 0xFFFFFFFFu;
    }
  }
  ASSERT_GT(covered, 0);
  // A move by whole pixels of the shown level lays the pixels down on that level's own grid: the reduced
  // level rebuilt from the result is the one the preview drew from. (Where the moved pixels land on
  // other ink, a shrunk preview lays one reduced level over the other, which the result only nears.)
  EXPECT_EQ(far, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EachDepth, FloatingMovePreview,
    ::testing::Values(TMoveCase{LayerKind::Bit32, 1, 17, 9}, TMoveCase{LayerKind::Bit32, 2, -13, 6},
                      TMoveCase{LayerKind::Bit32, 0.5, 16, 8}, TMoveCase{LayerKind::Bit32, 0.5, -18, 6},
                      TMoveCase{LayerKind::Bit32, 0.25, 24, 12}, TMoveCase{LayerKind::Bit8, 1, 17, 9},
                      TMoveCase{LayerKind::Bit8, 0.5, 16, 8}, TMoveCase{LayerKind::Bit8, 0.5, -18, 6},
                      TMoveCase{LayerKind::Bit1, 1, 17, 9}, TMoveCase{LayerKind::Bit1, 0.5, 16, 8},
                      TMoveCase{LayerKind::Bit1, 0.25, 60, 40}));

}  // namespace
}  // namespace zenk
