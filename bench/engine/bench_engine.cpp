// The engine's benchmark lines, one line each: name, ratio (the reference's cost over ours, higher is
// better), bar, verdict, figures.
#include <QtCore/QThreadPool>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/parallel.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/engine/undo/manga_undo.h"
#include "core/view/manga_view.h"
#include "core/view/view_window.h"
#include "support/bench_timing.h"
#include "support/one_thread.h"
#include "support/page_fixture.h"
#include "support/qpainter_mode.h"

namespace {

using zenk::BestSeconds;
using zenk::CImage32;
using zenk::CImageTile32;
using zenk::CMangaEngine;
using zenk::CMangaLayer;
using zenk::PrintBenchLine;
using zenk::QPainterModeOf;

// The reference: every layer flat in a Format_ARGB32_Premultiplied image (QPainter's fast format, the
// conversion untimed), drawn band by band by QPainter with the layer's mode and opacity into a page
// image that is made fresh for each run, as ours merges into a fresh plane; folders collect their members
// in a band image, clipping layers draw source-atop into their base's band image.
double FlattenWithQPainter(CMangaEngine& engine) {
  const std::int32_t w = engine.GetWidth();
  const std::int32_t h = engine.GetHeight();
  std::vector<std::unique_ptr<QImage>> flat(engine.GetLayers().GetCount());
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    CMangaLayer& layer = *engine.GetLayerAt(i);
    if (!layer.IsRaster()) continue;
    CImageTile32 plane;
    engine.GetRaster().RenderLayerToTile32(plane, i);
    auto image = std::make_unique<QImage>(w, h, QImage::Format_ARGB32_Premultiplied);
    image->fill(0);
    for (std::int32_t y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(image->scanLine(y));
      for (std::int32_t x = 0; x < w; x += 128) {
        const auto* tile = plane.GetTile(x >> 7, y >> 7);
        if (tile == nullptr) continue;
        const std::int32_t n = std::min(128, w - x);
        for (std::int32_t k = 0; k < n; ++k) row[x + k] = qPremultiply(tile->GetPixel(k, y & 127));
      }
    }
    // 8- and 1-bit layers were rendered black; give them their colour.
    if (!layer.Is32bpp()) {
      QImage tinted(w, h, QImage::Format_ARGB32_Premultiplied);
      tinted.fill(QColor::fromRgba(layer.GetColor()));
      QPainter p(&tinted);
      p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
      p.drawImage(0, 0, *image);
      p.end();
      *image = std::move(tinted);
    }
    flat[i] = std::move(image);
  }
  QImage folder(w, 256, QImage::Format_ARGB32_Premultiplied);
  QImage clip(w, 256, QImage::Format_ARGB32_Premultiplied);
  std::unique_ptr<QImage> page;
  const auto freshPage = [&] {
    page.reset();
    page = std::make_unique<QImage>(w, h, QImage::Format_ARGB32_Premultiplied);
  };
  return BestSeconds(
      freshPage,
      [&] {
        for (std::int32_t top = 0; top < h; top += 256) {
          // The band is the page's own rows.
          QImage band(page->scanLine(top), w, std::min(256, h - top), page->bytesPerLine(),
                      QImage::Format_ARGB32_Premultiplied);
          band.fill(0xFFFFFFFFu);
          folder.fill(0);
          QPainter main(&band);
          for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
            CMangaLayer& layer = *engine.GetLayerAt(i);
            const bool inFolder = layer.GetParentId() != -1;
            QImage& target = inFolder ? folder : band;
            if (layer.IsFolder()) {
              main.setOpacity(layer.GetAlpha() / 255.0);
              main.setCompositionMode(QPainterModeOf(layer.GetBlendMode()));
              main.drawImage(0, 0, folder);
              continue;
            }
            if (!flat[i]) continue;
            const bool base =
                i + 1 < engine.GetLayers().GetCount() && engine.GetLayerAt(i + 1)->GetClipping();
            if (base) {
              clip.fill(0);
              QPainter c(&clip);
              c.drawImage(0, 0, *flat[i], 0, top, w, 256);
              continue;
            }
            if (layer.GetClipping()) {
              QPainter c(&clip);
              c.setCompositionMode(QPainter::CompositionMode_SourceAtop);
              c.setOpacity(layer.GetAlpha() / 255.0);
              c.drawImage(0, 0, *flat[i], 0, top, w, 256);
              const bool last =
                  i + 1 >= engine.GetLayers().GetCount() || !engine.GetLayerAt(i + 1)->GetClipping();
              if (last) {
                c.end();
                main.setOpacity(1.0);
                main.setCompositionMode(QPainter::CompositionMode_SourceOver);
                main.drawImage(0, 0, clip);
              }
              continue;
            }
            if (inFolder) {
              QPainter f(&folder);
              f.setCompositionMode(QPainterModeOf(layer.GetBlendMode()));
              f.setOpacity(layer.GetAlpha() / 255.0);
              f.drawImage(0, 0, *flat[i], 0, top, w, 256);
              continue;
            }
            main.setCompositionMode(QPainterModeOf(layer.GetBlendMode()));
            main.setOpacity(layer.GetAlpha() / 255.0);
            main.drawImage(0, 0, *flat[i], 0, top, w, 256);
            (void)target;
          }
        }
      },
      3);
}

void BenchFlatten() {
  CMangaEngine engine(nullptr, nullptr);
  frelin_test::BuildSamplePage(engine, 1.0);
  CImageTile32 merged;
  const zenk::TMangaMergeOption option;
  // A fresh plane for each run, made outside the timed region, as the reference's band images are.
  const auto merge = [&] { engine.GetRaster().MergeToTile32(merged, option, 0, engine.GetHeight(), {}); };
  const auto fresh = [&] {
    merged.Resize(1, 1);
    merged.Resize(engine.GetWidth(), engine.GetHeight());
  };
  const double ours = BestSeconds(
      fresh, [&] { zenk::OnOneThread(merge); }, 3);
  const double reference = FlattenWithQPainter(engine);
  const double threaded = BestSeconds(fresh, merge, 3);
  const double mpx = double(engine.GetWidth()) * engine.GetHeight() / 1e6;
  char figures[160];
  std::snprintf(figures, sizeof figures,
                "%7.0f Mpx/s on one thread against QPainter %.0f Mpx/s on one (20 layers)", mpx / ours,
                mpx / reference);
  PrintBenchLine("flatten", reference / ours, 2.0, figures);
  std::snprintf(figures, sizeof figures, "%7.0f Mpx/s on %d threads against QPainter %.0f Mpx/s on one",
                mpx / threaded, zenk::GetProcessorCount(), mpx / reference);
  PrintBenchLine("flatten-threads", reference / threaded, 3.0, figures);
}

// A fully painted A4 page at 600 dpi in one 32-bit layer: every tile holds varied, stroke-like pixels.
void PaintWholeLayer(CMangaLayer& layer) {
  CImageTile32& plane = layer.GetTile32();
  std::uint32_t state = 0x9E3779B9u;
  for (std::int32_t row = 0; row < plane.GetTilesY(); ++row) {
    for (std::int32_t col = 0; col < plane.GetTilesX(); ++col) {
      CImage32* tile = plane.GetTileCreate(col, row);
      std::uint32_t* p = tile->GetPixels();
      for (std::int32_t i = 0; i < 128 * 128; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Runs of one colour with a soft alpha, as strokes leave them.
        if ((i & 15) == 0)
          p[i] = state | 0x40000000u;
        else
          p[i] = p[i - 1] + 0x00010101u;
      }
    }
  }
}

class CNoWindow : public zenk::IViewWindow {
 public:
  void PresentRect(const CImage32&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   std::int32_t) override {}
};

// A change of the whole layer as the artist sees it, the page shown at 33 % (mip level 1) in a view of
// 1920 x 1080 that has painted it once: RefreshAll, then the repaint that makes the level it needs and
// draws it. Against one memcpy of the layer's bytes on one thread; ours on one thread, then on the
// program's workers.
void BenchRefreshLayer() {
  constexpr std::int32_t kA4Width = 4960;
  constexpr std::int32_t kA4Height = 7016;
  zenk::CMangaSystem system;
  CMangaEngine engine(nullptr, &system);
  engine.NewCanvas(kA4Width, kA4Height, zenk::LayerKind::Bit32);
  CMangaLayer& layer = *engine.GetActiveLayer();
  PaintWholeLayer(layer);
  layer.RefreshAll();
  zenk::CMangaView view;
  CNoWindow window;
  view.SetEngine(&engine);
  view.SetClientSize(1920, 1080);
  view.GetInfo()->SetZoomClamped(0.33);
  view.InvalidateAll();
  view.Paint(&window);
  const auto change = [&] {
    layer.RefreshAll();
    view.InvalidateAll();
    view.Paint(&window);
  };
  const std::int64_t bytes = layer.GetTile32().GetTileBytes();
  std::vector<std::uint8_t> from(static_cast<std::size_t>(bytes), 1);
  std::vector<std::uint8_t> to(static_cast<std::size_t>(bytes), 2);
  double oursOne = 1e30;
  double oursThreaded = 1e30;
  double reference = 1e30;
  // They take turns, so that a change of the machine's load falls on all.
  for (int round = 0; round < 5; ++round) {
    system.SetMultiThread(false);
    oursOne = std::min(oursOne, BestSeconds([&] { zenk::OnOneThread(change); }));
    system.SetMultiThread(true);
    oursThreaded = std::min(oursThreaded, BestSeconds(change));
    reference = std::min(reference, BestSeconds([&] { std::memcpy(to.data(), from.data(), from.size()); }));
  }
  char figures[200];
  std::snprintf(figures, sizeof figures,
                "%7.1f ms for RefreshAll and a repaint at 33 %% of %.0f MiB on one thread against one memcpy "
                "%.1f ms",
                oursOne * 1e3, bytes / 1048576.0, reference * 1e3);
  PrintBenchLine("refresh-layer", reference / oursOne, 0.5, figures);
  std::snprintf(figures, sizeof figures, "%7.1f ms on %d threads against one memcpy %.1f ms on one",
                oursThreaded * 1e3, zenk::GetProcessorCount(), reference * 1e3);
  PrintBenchLine("refresh-layer-threads", reference / oursThreaded, 1.0, figures);
}

double UndoCycle(std::int32_t side) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(side, side, zenk::LayerKind::Bit32);
  zenk::CMangaUndo undo;
  CMangaLayer& layer = *engine.GetActiveLayer();
  std::uint32_t color = 0xFF102030u;
  return BestSeconds(
      [&] {
        for (int k = 0; k < 20; ++k) {
          const zenk::NRECT rect(300, 300, 256, 256);
          undo.PushPixels32(engine.GetCapture32(), rect, 0, "Brush");
          layer.GetTile32().FillRect(300, 300, 256, 256, color += 0x010101u);
          layer.RefreshRect(300, 300, 256, 256);
          engine.CaptureActiveRect(300, 300, 256, 256);
          undo.ApplyEntry(0, engine, nullptr, nullptr);
          undo.ApplyEntry(1, engine, nullptr, nullptr);
        }
      },
      3);
}

void BenchUndoScale() {
  const double small = UndoCycle(1000);
  const double large = UndoCycle(16000);
  char figures[160];
  std::snprintf(figures, sizeof figures, "%7.2f ms a cycle on 16000^2 against %.2f ms on 1000^2",
                large / 20 * 1e3, small / 20 * 1e3);
  PrintBenchLine("undo-scale", small / large, 0.5, figures);
}

}  // namespace

int main(int argc, char** argv) {
  // QPainter spreads large images over the toolkit's global pool: held to one thread, as the lines say.
  QThreadPool::globalInstance()->setMaxThreadCount(1);
  // `bench_engine LINE` runs one line.
  const std::string only = argc > 1 ? argv[1] : "";
  if (only.empty() || only == "refresh-layer") BenchRefreshLayer();
  if (only.empty() || only == "undo-scale") BenchUndoScale();
  if (only.empty() || only == "flatten") BenchFlatten();
  return 0;
}
