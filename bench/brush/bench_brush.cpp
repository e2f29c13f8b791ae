// The brush's benchmark lines: name, ratio (the second time named over the first, higher is better),
// bar, verdict, figures. A sample is timed from the input dispatcher to the front image of a 1920 x 1080
// view at 100 %, the samples 4 pixels apart; the figures give the median and the 99th percentile. The
// other types' lines also give the mean, since a type that draws every few samples leaves most samples
// with nothing to do, and how many of the layer's pixels the stroke changed.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/base/text_convert.h"
#include "core/brush/manga_brush.h"
#include "core/brush/material/stroke_material.h"
#include "core/edit/input/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_system.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/undo/manga_undo.h"
#include "core/view/manga_view.h"
#include "support/bench_doc.h"
#include "support/bench_timing.h"
#include "support/page_fixture.h"

namespace {

using zenk::CBrushInfo;
using zenk::CMangaBenchDoc;
using Clock = std::chrono::steady_clock;

constexpr std::int32_t kViewWidth = 1920;
constexpr std::int32_t kViewHeight = 1080;
constexpr double kSampleStep = 4.0;
constexpr std::int32_t kSamples = 360;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

struct TSampleTimes {
  double median = 0;
  double p99 = 0;
  double mean = 0;
  bool drew = false;
  std::int64_t changed = 0;
};

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto i =
      static_cast<std::size_t>(std::min<double>(values.size() - 1, std::floor(p * (values.size() - 1))));
  return values[i];
}

// The client points of one stroke: a gentle wave across the middle of the view, 4 pixels a sample.
std::vector<std::pair<double, double>> StrokePoints(std::int32_t count) {
  std::vector<std::pair<double, double>> points;
  for (std::int32_t i = 0; i < count; ++i) {
    const double x = 240.0 + i * kSampleStep * 0.98;
    const double y = kViewHeight / 2.0 + 120.0 * std::sin(i * 0.02) + 0.37;
    points.emplace_back(x, y);
  }
  return points;
}

// The active 32-bit layer's pixels in the page rectangle under the client points, `margin` pixels
// around them, row by row.
struct TLayerArea {
  std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::vector<std::uint32_t> pixels;
};

TLayerArea AreaUnder(CMangaBenchDoc& doc, const std::vector<std::pair<double, double>>& points,
                     double margin) {
  const zenk::CMangaLayer& layer = *doc.GetEngine()->GetActiveLayer();
  double left = 1e18, top = 1e18, right = -1e18, bottom = -1e18;
  for (const auto& [sx, sy] : points) {
    double x = 0;
    double y = 0;
    doc.GetView()->ScreenToCanvas(sx, sy, x, y);
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
  TLayerArea area;
  area.x0 = std::max(0, static_cast<std::int32_t>(left - margin));
  area.y0 = std::max(0, static_cast<std::int32_t>(top - margin));
  area.x1 = std::min(doc.GetEngine()->GetWidth(), static_cast<std::int32_t>(right + margin) + 1);
  area.y1 = std::min(doc.GetEngine()->GetHeight(), static_cast<std::int32_t>(bottom + margin) + 1);
  for (std::int32_t y = area.y0; y < area.y1; ++y)
    for (std::int32_t x = area.x0; x < area.x1; ++x) area.pixels.push_back(layer.GetTile32().GetPixel(x, y));
  return area;
}

std::int64_t ChangedPixels(const TLayerArea& before, const TLayerArea& after) {
  std::int64_t changed = 0;
  for (std::size_t i = 0; i < before.pixels.size() && i < after.pixels.size(); ++i)
    changed += before.pixels[i] != after.pixels[i] ? 1 : 0;
  return changed;
}

// Times every mouse move of one stroke (the press and the release untimed).
TSampleTimes TimeSamples(CMangaBenchDoc& doc) {
  zenk::CMangaEvent& event = *doc.GetEvent();
  zenk::IViewWindow* window = &doc.GetWindow();
  const auto points = StrokePoints(kSamples);
  const std::int32_t depth = doc.GetUndo()->GetDepth();
  const double margin = doc.GetControl()->GetBrush().GetWidthAt(1.0) + 8.0;
  const TLayerArea before = AreaUnder(doc, points, margin);
  event.MouseDown(window, 1, points[0].first, points[0].second, 1.0);
  std::vector<double> times;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const auto start = Clock::now();
    event.MouseMove(window, 1, points[i].first, points[i].second, 1.0);
    times.push_back(Seconds(Clock::now() - start));
  }
  event.MouseUp(window, 1, points.back().first, points.back().second, 1.0);
  TSampleTimes result;
  result.median = Percentile(times, 0.5);
  result.p99 = Percentile(times, 0.99);
  for (const double t : times) result.mean += t / static_cast<double>(times.size());
  result.changed = ChangedPixels(before, AreaUnder(doc, points, margin));
  result.drew = doc.GetUndo()->GetDepth() > depth && result.changed > 0;
  return result;
}

std::string Ms(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds * 1000.0);
  return text;
}

// The shared page in a 1920 x 1080 view at 100 %, painted once, on its first 32-bit layer.
struct TPageDoc {
  TPageDoc() : doc(64, 64, kViewWidth, kViewHeight) {
    frelin_test::BuildSamplePage(*doc.GetEngine());
    doc.GetSystem()->SetMultiThread(true);
    zenk::CMangaEngine& engine = *doc.GetEngine();
    for (std::int32_t i = engine.GetLayers().GetCount() - 1; i >= 0; --i) {
      const zenk::CMangaLayer* layer = engine.GetLayerAt(i);
      if (layer->Is32bpp() && layer->IsVisible() && !layer->IsLocked()) {
        engine.SetActiveLayer(i);
        break;
      }
    }
    doc.GetView()->CenterCanvas();
    doc.GetView()->InvalidateAll();
    doc.GetView()->Paint(&doc.GetWindow());
  }
  CMangaBenchDoc doc;
};

void PenSample(TPageDoc& page) {
  CMangaBenchDoc& doc = page.doc;
  CBrushInfo& pen = doc.GetControl()->GetBrush();
  pen.SetTypePen();
  pen.SetSize(15.0);
  const TSampleTimes sample = TimeSamples(doc);
  const double repaint = zenk::BestSeconds(
      [&] {
        doc.GetView()->InvalidateAll();
        doc.GetView()->ClearScrollCache();
      },
      [&] { doc.GetView()->Paint(&doc.GetWindow()); }, 5);
  zenk::PrintBenchLine("pen-sample", repaint / sample.median, 10.0,
                       "sample median " + Ms(sample.median) + " ms, p99 " + Ms(sample.p99) +
                           " ms against a whole repaint " + Ms(repaint) + " ms",
                       6);
}

double StrokeSeconds(std::int32_t side) {
  CMangaBenchDoc doc(side, side, kViewWidth, kViewHeight);
  doc.GetSystem()->SetMultiThread(true);
  doc.GetControl()->GetBrush().SetTypePen();
  doc.GetControl()->GetBrush().SetSize(15.0);
  doc.GetView()->CenterCanvas();
  doc.GetView()->Paint(&doc.GetWindow());
  zenk::CMangaEvent& event = *doc.GetEvent();
  zenk::IViewWindow* window = &doc.GetWindow();
  // The stroke stays inside the smaller canvas, in the middle of the view.
  std::vector<std::pair<double, double>> points;
  for (std::int32_t i = 0; i < 200; ++i) {
    points.emplace_back(kViewWidth / 2.0 - 400 + i * kSampleStep,
                        kViewHeight / 2.0 + 100.0 * std::sin(i * 0.03));
  }
  double best = 1e9;
  for (int run = 0; run < 9; ++run) {
    const auto start = Clock::now();
    event.MouseDown(window, 1, points[0].first, points[0].second, 1.0);
    for (std::size_t i = 1; i < points.size(); ++i)
      event.MouseMove(window, 1, points[i].first, points[i].second, 1.0);
    event.MouseUp(window, 1, points.back().first, points.back().second, 1.0);
    best = std::min(best, Seconds(Clock::now() - start));
  }
  return best;
}

void PenScale() {
  const double large = StrokeSeconds(16000);
  const double small = StrokeSeconds(1000);
  zenk::PrintBenchLine(
      "pen-scale", small / large, 0.67,
      "stroke " + Ms(large) + " ms on 16000 x 16000 against " + Ms(small) + " ms on 1000 x 1000", 6);
}

// A round black tip of 40 pixels for the types that stamp pictures.
zenk::CImage32 RoundTip() {
  constexpr std::int32_t kSide = 40;
  zenk::CImage32 tip(kSide, kSide);
  tip.Fill(0xFFFFFFFFu);
  for (std::int32_t y = 0; y < kSide; ++y) {
    for (std::int32_t x = 0; x < kSide; ++x) {
      const double dx = x - (kSide - 1) / 2.0;
      const double dy = y - (kSide - 1) / 2.0;
      if (dx * dx + dy * dy <= kSide * kSide / 4.0) tip.SetPixel(x, y, 0xFF000000u);
    }
  }
  return tip;
}

void OtherBrushes(TPageDoc& page) {
  zenk::CStrokeMaterialMulti tips;
  tips.SetTip(0, RoundTip());
  struct TRow {
    const char* name;
    std::function<void(CBrushInfo&)> type;
    double size;
  };
  const TRow rows[] = {
      {"air-100", [](CBrushInfo& b) { b.SetTypeAir(); }, 100},
      {"watercolour-100", [](CBrushInfo& b) { b.SetTypeWc(); }, 100},
      {"blur-100", [](CBrushInfo& b) { b.SetTypeBlur(); }, 100},
      {"finger-100", [](CBrushInfo& b) { b.SetTypeFinger(); }, 100},
      {"scatter-100",
       [&tips](CBrushInfo& b) {
         b.SetTypeScatter();
         b.SetMaterial(&tips);
       },
       100},
      // The marker, a built-in script that stamps a flat nib along the stroke, run from its file.
      {"script-100",
       [](CBrushInfo& b) {
         b.SetTypeProgram();
         b.scriptFile = zenk::Utf8ToWide(FRELIN_BRUSH_SCRIPTS "/marker.bs");
         if (const std::string error = zenk::LoadScriptInfo(b, true); !error.empty())
           std::fprintf(stderr, "script-100: %s\n", error.c_str());
       },
       100},
      {"pen-500", [](CBrushInfo& b) { b.SetTypePen(); }, 500},
  };
  for (const TRow& row : rows) {
    CBrushInfo& brush = page.doc.GetControl()->GetBrush();
    row.type(brush);
    brush.SetSize(row.size);
    const TSampleTimes sample = TimeSamples(page.doc);
    std::printf("%-16s  sample mean %s ms, median %s ms, p99 %s ms, %lld pixels changed%s\n", row.name,
                Ms(sample.mean).c_str(), Ms(sample.median).c_str(), Ms(sample.p99).c_str(),
                static_cast<long long>(sample.changed), sample.drew ? "" : " (nothing was drawn)");
    std::fflush(stdout);
  }
  page.doc.GetControl()->GetBrush().SetMaterial(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  // `bench_brush scale` runs the canvas-size line alone, for profiling.
  if (argc > 1 && std::string(argv[1]) == "scale") {
    PenScale();
    return 0;
  }
  TPageDoc page;
  PenSample(page);
  PenScale();
  OtherBrushes(page);
  return 0;
}
