// The engine's benchmark lines, one line each: name, ratio (the reference's cost over ours, higher is
// better), bar, verdict, figures.
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/manga_engine.h"
#include "core/engine/undo/manga_undo.h"
#include "support/bench_timing.h"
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

// Resident memory of the process in bytes.
std::int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t pages = 0;
  std::int64_t resident = 0;
  statm >> pages >> resident;
  return resident * 4096;
}

// The reference: every layer flat in a Format_ARGB32 image, drawn band by band by QPainter with the
// layer's mode and opacity; folders collect their members in a band image, clipping layers draw
// source-atop into their base's band image.
double FlattenWithQPainter(CMangaEngine& engine) {
  const std::int32_t w = engine.GetWidth();
  const std::int32_t h = engine.GetHeight();
  std::vector<std::unique_ptr<QImage>> flat(engine.GetLayers().GetCount());
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    CMangaLayer& layer = *engine.GetLayerAt(i);
    if (!layer.IsRaster()) continue;
    CImageTile32 plane;
    engine.GetRaster().RenderLayerToTile32(plane, i);
    auto image = std::make_unique<QImage>(w, h, QImage::Format_ARGB32);
    image->fill(0);
    for (std::int32_t y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(image->scanLine(y));
      for (std::int32_t x = 0; x < w; x += 128) {
        const auto* tile = plane.GetTile(x >> 7, y >> 7);
        if (tile == nullptr) continue;
        const std::int32_t n = std::min(128, w - x);
        for (std::int32_t k = 0; k < n; ++k) row[x + k] = tile->GetPixel(k, y & 127);
      }
    }
    // 8- and 1-bit layers were rendered black; give them their colour.
    if (!layer.Is32bpp()) {
      QImage tinted(w, h, QImage::Format_ARGB32);
      tinted.fill(QColor::fromRgba(layer.GetColor()));
      QPainter p(&tinted);
      p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
      p.drawImage(0, 0, *image);
      p.end();
      *image = std::move(tinted);
    }
    flat[i] = std::move(image);
  }
  QImage band(w, 256, QImage::Format_ARGB32);
  QImage folder(w, 256, QImage::Format_ARGB32);
  QImage clip(w, 256, QImage::Format_ARGB32);
  return BestSeconds([&] {
    for (std::int32_t top = 0; top < h; top += 256) {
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
        const bool base = i + 1 < engine.GetLayers().GetCount() && engine.GetLayerAt(i + 1)->GetClipping();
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
  });
}

void BenchFlatten() {
  CMangaEngine engine(nullptr, nullptr);
  frelin_test::BuildSamplePage(engine, 1.0);
  CImageTile32 merged;
  const zenk::TMangaMergeOption option;
  const double ours = BestSeconds(
      [&] {
        merged.Resize(engine.GetWidth(), engine.GetHeight());
        engine.GetRaster().MergeToTile32(merged, option, 0, engine.GetHeight(), {});
      },
      2);
  const double reference = FlattenWithQPainter(engine);
  const double mpx = double(engine.GetWidth()) * engine.GetHeight() / 1e6;
  char figures[160];
  std::snprintf(figures, sizeof figures, "%7.0f Mpx/s against QPainter %.0f Mpx/s (20 layers)", mpx / ours,
                mpx / reference);
  PrintBenchLine("flatten", reference / ours, 3.0, figures);
}

void BenchMemoryEmpty() {
  const std::int64_t before = ResidentBytes();
  auto engine = std::make_unique<CMangaEngine>(nullptr, nullptr);
  engine->NewCanvas(frelin_test::kPageWidth, frelin_test::kPageHeight, zenk::LayerKind::Bit32);
  for (int i = 1; i < 20; ++i) engine->AddLayer32(nullptr, false);
  const std::int64_t growth = std::max<std::int64_t>(ResidentBytes() - before, 1);
  const double flat = 20.0 * frelin_test::kPageWidth * frelin_test::kPageHeight * 4;
  char figures[160];
  std::snprintf(figures, sizeof figures, "%7.1f MiB for 20 empty layers against %.0f MiB flat",
                growth / 1048576.0, flat / 1048576.0);
  PrintBenchLine("memory-empty", flat / growth, 50.0, figures);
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

int main() {
  BenchMemoryEmpty();
  BenchUndoScale();
  BenchFlatten();
  return 0;
}
