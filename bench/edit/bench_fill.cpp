// Mask growth at two radii, and the bucket fill against the merge of the page it reads.
#include <cstdio>

#include "bench_edit.h"
#include "core/edit/bucket_fill.h"
#include "core/edit/edit_context.h"
#include "core/edit/mask_grow.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/undo/manga_undo.h"
#include "core/raster/geom/random.h"
#include "core/view/manga_view.h"
#include "support/bench_timing.h"
#include "support/page_fixture.h"

namespace zenk::bench {
namespace {

// A ragged mask over the whole page: short strokes of mixed values, about a third of the area.
void RaggedMask(CImageTile8& mask) {
  mask.Resize(frelin_test::kPageWidth, frelin_test::kPageHeight);
  // The fixed seed gives the same mask in every run of the program, so figures from different runs
  // can be compared.
  RandomSource::Seed(11);
  for (int i = 0; i < 60000; ++i) {
    // The 60 pixels held back keep each rectangle on the page: the widest is 4 + 49 = 53 pixels,
    // the tallest 2 + 11 = 13.
    const std::int32_t x = RandomSource::Next() * (frelin_test::kPageWidth - 60) / RandomSource::kMax;
    const std::int32_t y = RandomSource::Next() * (frelin_test::kPageHeight - 60) / RandomSource::kMax;
    const std::int32_t w = 4 + RandomSource::Next() % 50;
    const std::int32_t h = 2 + RandomSource::Next() % 12;
    // Values run from 64 to 64 + 191 = 255, so the cast never wraps and no rectangle writes zero.
    mask.FillRect(x, y, w, h, static_cast<std::uint8_t>(64 + RandomSource::Next() % 192));
  }
}

// Clears the panel on every layer and draws a closed black border round it on the first 1-bit layer.
void OpenBlankPanel(CMangaEngine& engine, const NRECT& panel) {
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    CMangaLayer& layer = *engine.GetLayerAt(i);
    // The panel is in page coordinates and the planes in the layer's own, so the offset comes off:
    // a panel at 1000 on a layer shifted by 40 starts at 960.
    const NRECT at(panel.x - layer.GetOffsetX(), panel.y - layer.GetOffsetY(), panel.w, panel.h);
    layer.GetTile32().FillRect(at.x, at.y, at.w, at.h, 0);
    layer.GetTile8().FillRect(at.x, at.y, at.w, at.h, 0);
    layer.GetTile1().FillRect(at.x, at.y, at.w, at.h, 0);
    if (layer.IsVector()) {
      // The objects are collected first and removed in one call, so the list does not change while
      // it is indexed. An object that only partly overlaps the panel goes whole.
      std::vector<const CMangaVector*> inside;
      for (std::int32_t k = 0; k < layer.GetVectors().GetCount(); ++k) {
        const CMangaVector* object = layer.GetVectors().GetItem(k);
        NRECT overlap;
        NRECT::Intersect(overlap, object->GetPixelBounds(), panel);
        if (!overlap.IsEmpty()) inside.push_back(object);
      }
      layer.RemoveVectors(inside);
    }
    layer.RefreshAll();
  }
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    CMangaLayer& layer = *engine.GetLayerAt(i);
    if (!layer.Is1bpp()) continue;
    CImageTile1& plane = layer.GetTile1();
    const std::int32_t ox = layer.GetOffsetX();
    const std::int32_t oy = layer.GetOffsetY();
    // The border lies just outside the cleared area. With x = 100 and w = 50 the side bars cover
    // 96 to 99 and 150 to 153, and the top and bottom bars run from 96 to 153, which closes the
    // corners; a gap would let the fill run out into the page.
    plane.FillRect(panel.x - 4 - ox, panel.y - 4 - oy, panel.w + 8, 4, 1);
    plane.FillRect(panel.x - 4 - ox, panel.y + panel.h - oy, panel.w + 8, 4, 1);
    plane.FillRect(panel.x - 4 - ox, panel.y - oy, 4, panel.h, 1);
    plane.FillRect(panel.x + panel.w - ox, panel.y - oy, 4, panel.h, 1);
    layer.RefreshAll();
    break;
  }
}

}  // namespace

void BenchGrowRadius() {
  CImageTile8 mask;
  RaggedMask(mask);
  CImageTile8 work;
  // GrowMask8 changes the mask in place, so each run starts from a new copy, made in the untimed
  // setup; otherwise later runs would grow an already grown mask.
  const double wide = BestSeconds([&] { work.CopyFrom(mask); }, [&] { GrowMask8(work, 100, {}); }, 3);
  const double narrow = BestSeconds([&] { work.CopyFrom(mask); }, [&] { GrowMask8(work, 5, {}); }, 3);
  char figures[160];
  std::snprintf(figures, sizeof figures, "%7.0f ms at radius 100, %.0f ms at radius 5 (%d x %d)", wide * 1e3,
                narrow * 1e3, frelin_test::kPageWidth, frelin_test::kPageHeight);
  // A ratio of 0.5 means that radius 100 takes twice as long as radius 5, for example 80 ms
  // against 40 ms.
  PrintBenchLine("grow-radius", narrow / wide, 0.5, figures);
}

void BenchBucket() {
  CMangaSystem system;
  CMangaEngine engine(nullptr, &system);
  frelin_test::BuildSamplePage(engine, 1.0);
  const NRECT panel(frelin_test::kPageWidth / 4, frelin_test::kPageHeight / 3, frelin_test::kPageWidth / 2,
                    frelin_test::kPageHeight / 3);
  OpenBlankPanel(engine, panel);
  // The search runs from the highest index down and stops at the first visible, unlocked 8-bit
  // layer, which becomes the fill's target.
  for (std::int32_t i = engine.GetLayers().GetCount() - 1; i >= 0; --i) {
    if (engine.GetLayerAt(i)->Is8bpp() && engine.GetLayerAt(i)->IsVisible() &&
        !engine.GetLayerAt(i)->IsLocked()) {
      engine.SetActiveLayer(i);
      break;
    }
  }
  CMangaView view;
  view.SetEngine(&engine);
  CMangaUndo undo;
  CMangaControl control;
  control.bucketProtect = false;
  control.bucketType = static_cast<std::int32_t>(BucketReference::Merged);
  CEditContext event(&view, &undo, &control);
  const std::int32_t cx = panel.x + panel.w / 2;
  const std::int32_t cy = panel.y + panel.h / 2;
  const double fill = BestSeconds(
      [&] {
        // Takes back the previous run's fill, so that each run meets a blank panel, then empties
        // the history. Before the first run there is nothing to take back, hence the check.
        if (undo.CanUndo()) undo.ApplyEntry(0, engine, nullptr, nullptr);
        undo.Clear();
      },
      [&] { EditFillBucket(&event, cx, cy, 0xFF404040u, 255, 0, {}); }, 3);
  CImageTile32 merged;
  const TMangaMergeOption option;
  const double merge = BestSeconds(
      [&] {
        // There is no separate setup here, so the time covers sizing the plane as well as merging
        // every row of the page.
        merged.Resize(engine.GetWidth(), engine.GetHeight());
        engine.GetRaster().MergeToTile32(merged, option, 0, engine.GetHeight(), {});
      },
      2);
  const double mpx = double(panel.w) * panel.h / 1e6;
  char figures[160];
  std::snprintf(figures, sizeof figures, "%7.0f ms for a %.1f Mpx panel, the page's merge %.0f ms",
                fill * 1e3, mpx, merge * 1e3);
  // The ratio falls below 1.0 as soon as filling the panel takes longer than merging the whole
  // page once.
  PrintBenchLine("bucket", merge / fill, 1.0, figures);
}

}  // namespace zenk::bench
