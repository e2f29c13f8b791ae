// The view's benchmark lines: name, ratio (the second time named over the first, higher is better),
// bar, verdict, figures. `bench_view --png DIR` instead writes views of the page to look at.
#include <QtCore/QThreadPool>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "core/engine/manga_compositor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/view/manga_view.h"
#include "core/view/view_window.h"
#include "support/bench_timing.h"
#include "support/page_fixture.h"
#include "support/qpainter_mode.h"

namespace {

using zenk::CImage32;
using zenk::CMangaEngine;
using zenk::CMangaLayer;
using zenk::CMangaSystem;
using zenk::CMangaView;

constexpr std::int32_t kViewWidth = 1920;
constexpr std::int32_t kViewHeight = 1080;

using zenk::BestSeconds;
using zenk::QPainterModeOf;

// Ratios here run past 10, so the columns are one wider than the other groups'.
void PrintLine(const char* name, double ratio, double bar, const std::string& figures) {
  zenk::PrintBenchLine(name, ratio, bar, figures, 6);
}

QImage ToQImage(const CImage32& image) {
  QImage out(image.GetWidth(), image.GetHeight(), QImage::Format_ARGB32);
  for (std::int32_t y = 0; y < image.GetHeight(); ++y) {
    std::memcpy(out.scanLine(y), image.PixelAt(0, y), 4 * static_cast<std::size_t>(image.GetWidth()));
  }
  return out;
}

// The part (x0, y0, w, h) of one layer, flat and in its colour, as QPainter would be handed it.
QImage FlatLayerPart(CMangaLayer& layer, std::int32_t x0, std::int32_t y0) {
  CImage32 part(kViewWidth, kViewHeight);
  part.Fill(0);
  zenk::TBltOp32 op;
  op.op = 28;
  op.opacity = 255;
  op.color = layer.GetColor();
  const std::int32_t x = layer.GetOffsetX() - x0;
  const std::int32_t y = layer.GetOffsetY() - y0;
  if (layer.IsColorRaster()) zenk::DrawLayerTile32(op, part, x, y, layer.GetTile32());
  if (layer.GetKind() == zenk::LayerKind::Bit8) zenk::DrawLayerTile8(op, part, x, y, layer.GetTile8());
  if (layer.GetKind() == zenk::LayerKind::Bit1) zenk::DrawLayerTile1(op, part, x, y, layer.GetTile1());
  // QPainter's fast format, as a program built on it keeps its layers.
  return ToQImage(part).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// QPainter draws the flat parts with each layer's mode and opacity; folder members collect in a folder
// image, clipping layers draw source-atop into their base's image.
double RepaintWithQPainter(CMangaEngine& engine, std::int32_t x0, std::int32_t y0) {
  const std::int32_t count = engine.GetLayers().GetCount();
  std::vector<QImage> flat(count);
  for (std::int32_t i = 0; i < count; ++i) {
    CMangaLayer& layer = *engine.GetLayerAt(i);
    if (layer.IsRaster() && layer.IsVisible()) flat[i] = FlatLayerPart(layer, x0, y0);
  }
  QImage screen(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
  QImage folder(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
  QImage clip(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
  return BestSeconds(
      [] {},
      [&] {
        screen.fill(0xFFFFFFFFu);
        folder.fill(0);
        // Each image has one painter at a time: the folder's and the clip's are opened for each
        // draw.
        QPainter main(&screen);
        const auto drawOn = [&](QImage& target, const QImage& source, double opacity,
                                QPainter::CompositionMode mode) {
          if (&target == &screen) {
            main.setOpacity(opacity);
            main.setCompositionMode(mode);
            main.drawImage(0, 0, source);
            return;
          }
          QPainter p(&target);
          p.setOpacity(opacity);
          p.setCompositionMode(mode);
          p.drawImage(0, 0, source);
        };
        for (std::int32_t i = 0; i < count; ++i) {
          CMangaLayer& layer = *engine.GetLayerAt(i);
          QImage& target = layer.GetParentId() != -1 ? folder : screen;
          if (layer.IsFolder()) {
            drawOn(screen, folder, layer.GetAlpha() / 255.0, QPainterModeOf(layer.GetBlendMode()));
            continue;
          }
          if (flat[i].isNull()) continue;
          const bool base = i + 1 < count && engine.GetLayerAt(i + 1)->GetClipping();
          if (base) {
            clip.fill(0);
            drawOn(clip, flat[i], 1.0, QPainter::CompositionMode_SourceOver);
            continue;
          }
          if (layer.GetClipping()) {
            drawOn(clip, flat[i], layer.GetAlpha() / 255.0, QPainter::CompositionMode_SourceAtop);
            const bool closes = i + 1 >= count || !engine.GetLayerAt(i + 1)->GetClipping();
            if (closes) drawOn(target, clip, 1.0, QPainter::CompositionMode_SourceOver);
            continue;
          }
          drawOn(target, flat[i], layer.GetAlpha() / 255.0, QPainterModeOf(layer.GetBlendMode()));
        }
      },
      3);
}

class CNoWindow : public zenk::IViewWindow {
 public:
  void PresentRect(const CImage32&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   std::int32_t) override {}
};

struct TPageView {
  CMangaSystem system;
  CMangaEngine engine{nullptr, &system};
  CMangaView view;
  CNoWindow window;

  explicit TPageView(double scale = 1.0) {
    frelin_test::BuildSamplePage(engine, scale);
    system.SetMultiThread(true);
    system.SetFastScroll(true);
    // Uncached: every repaint walks the layers, on the 12 band workers.
    system.SetScrollCache(false);
    view.SetEngine(&engine);
    view.SetClientSize(kViewWidth, kViewHeight);
  }
};

int WritePictures(const char* folder) {
  TPageView page;
  struct Shot {
    const char* name;
    double zoom;
    double degrees;
    bool mirror;
  };
  for (const Shot& shot :
       {Shot{"view-100.png", 1.0, 0, false}, Shot{"view-50-rotated-mirrored.png", 0.5, 30, true},
        Shot{"view-fit.png", 0.125, 0, false}, Shot{"view-fit-rotated-mirrored.png", 0.125, 30, true}}) {
    page.view.GetInfo()->SetZoomClamped(shot.zoom);
    page.view.GetInfo()->SetRotation(shot.degrees * std::numbers::pi / 180);
    if (shot.mirror != page.view.GetInfo()->IsMirroredX()) page.view.GetInfo()->FlipX();
    page.view.InvalidateAll();
    page.view.Paint(&page.window);
    const std::string path = std::string(folder) + "/" + shot.name;
    if (!ToQImage(*page.view.GetScreenImage()).save(QString::fromStdString(path))) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--png") == 0) return WritePictures(argv[2]);
  // QPainter spreads the work on large images over the toolkit's global pool: held to one thread, as
  // the lines say.
  QThreadPool::globalInstance()->setMaxThreadCount(1);
  TPageView page;
  CMangaView& view = page.view;
  const zenk::NRECT visible = view.GetVisibleCanvasRect();

  const auto wholeRepaint = [&] { view.Paint(&page.window); };
  // QPainter draws on one thread: the first line holds ours to one thread too, the second gives ours
  // on its band workers against the same reference.
  const double reference = RepaintWithQPainter(page.engine, visible.x, visible.y);
  page.system.SetMultiThread(false);
  const double oursOne = BestSeconds([&] { view.InvalidateAll(); }, wholeRepaint, 5);
  page.system.SetMultiThread(true);
  PrintLine("repaint-100", reference / oursOne, 1.0,
            std::to_string(static_cast<int>(oursOne * 1000)) + " ms on one thread against QPainter " +
                std::to_string(static_cast<int>(reference * 1000)) + " ms on one");
  const double ours100 = BestSeconds([&] { view.InvalidateAll(); }, wholeRepaint, 5);
  PrintLine("repaint-100-threads", reference / ours100, 4.0,
            std::to_string(static_cast<int>(ours100 * 1000)) + " ms on the band workers against QPainter " +
                std::to_string(static_cast<int>(reference * 1000)) + " ms on one");

  // The zoom of "fit to window": the whole page in the view.
  const auto fitZoom = [](const CMangaEngine& engine) {
    return std::min(static_cast<double>(kViewWidth) / engine.GetWidth(),
                    static_cast<double>(kViewHeight) / engine.GetHeight());
  };
  const auto timeAt = [&](TPageView& at, double zoom) {
    at.view.GetInfo()->SetScroll(0, 0);
    at.view.GetInfo()->SetZoomClamped(zoom);
    return BestSeconds([&] { at.view.InvalidateAll(); }, [&] { at.view.Paint(&at.window); }, 5);
  };
  const auto percent = [](double zoom) { return std::to_string(zoom * 100).substr(0, 4) + " %"; };
  const double pageFit = fitZoom(page.engine);
  const double oursFit = timeAt(page, pageFit);
  PrintLine("repaint-fit", ours100 / oursFit, 0.33,
            std::to_string(static_cast<int>(oursFit * 1000)) + " ms at fit, " + percent(pageFit) +
                ", against " + std::to_string(static_cast<int>(ours100 * 1000)) + " ms at 100 %");
  const double ours33 = timeAt(page, 0.33);
  PrintLine("repaint-33", ours100 / ours33, 1.2,
            std::to_string(static_cast<int>(ours33 * 1000)) + " ms at 33 % against " +
                std::to_string(static_cast<int>(ours100 * 1000)) + " ms at 100 %");

  view.GetInfo()->SetZoomClamped(1.0);
  view.InvalidateAll();
  view.Paint(&page.window);
  const std::int32_t cx = visible.x + visible.w / 2;
  const std::int32_t cy = visible.y + visible.h / 2;
  zenk::TViewPaintOptions options;
  const double oursPart = BestSeconds([&] { view.InvalidateRect(cx, cy, 64, 64); },
                                      [&] { view.Render(&page.window, cx, cy, 64, 64, options); }, 20);
  PrintLine("repaint-part", ours100 / oursPart, 20.0,
            std::to_string(oursPart * 1000).substr(0, 5) + " ms for 64 x 64 against " +
                std::to_string(static_cast<int>(ours100 * 1000)) + " ms whole");

  // The same page drawn at A4 size (4960 wide at 600 dpi), at its fit zoom against 100 %.
  {
    TPageView a4(4960.0 / frelin_test::kPageWidth);
    const double a4At100 = timeAt(a4, 1.0);
    const double a4Fit = fitZoom(a4.engine);
    const double a4AtFit = timeAt(a4, a4Fit);
    PrintLine("repaint-fit-a4", a4At100 / a4AtFit, 1.5,
              std::to_string(static_cast<int>(a4AtFit * 1000)) + " ms at fit, " + percent(a4Fit) +
                  ", against " + std::to_string(static_cast<int>(a4At100 * 1000)) + " ms at 100 %");
  }
  return 0;
}
