/*
 * Times a fixed list of drawing jobs and returns one line of name, milliseconds and validity for
 * each. The stroke and repaint jobs build their own TBenchSetup, so no document state passes from
 * one job to the next, while the circle job draws straight into an image. Preparation is kept
 * ahead of the first clock reading, and each job then checks for a trace of its work, such as a
 * deeper undo stack, a drawn pixel or a presented window. RunDeveloperBenchmark runs the jobs one
 * after another on the calling thread.
 */
#include "ui/app/dev_bench.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/edit/brush_shape.h"
#include "core/edit/input/bench_doc.h"
#include "core/engine/manga_merged.h"
#include "core/raster/dab/dab.h"
#include "core/raster/geom/shape.h"

namespace zenk {
namespace {

using Clock = std::chrono::steady_clock;

// These sizes and the wave in StrokePoints depend on each other. A 1280 x 800 view centred on
// 1000, 1000 at 100 % shows x 360 to 1640 and y 600 to 1400, and the wave stays within x 400 to
// 1600 and y 700 to 1300.
constexpr std::int32_t kCanvas = 2000;
constexpr std::int32_t kClientWidth = 1280;
constexpr std::int32_t kClientHeight = 800;
constexpr double kBrushSize = 500.0;
constexpr int kRepaints = 10;
constexpr int kCircles = 200;

// The conversion to a double keeps fractions of a millisecond, which a whole-number duration would
// cut off.
double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// A wave across the canvas, the same every run.
std::vector<std::pair<double, double>> StrokePoints() {
  std::vector<std::pair<double, double>> points;
  // Inside the view of every run, so that the replayed pointer never leaves the window.
  for (int i = 0; i <= 60; ++i) points.emplace_back(400.0 + i * 20.0, 1000.0 + 300.0 * std::sin(i * 0.2));
  return points;
}

// A fresh document with the brush set up; the view shows the canvas at 100 % about its middle.
struct TBenchSetup {
  // The member initialiser builds the document before the constructor body runs, so the body can
  // already use its engine, control and view.
  CMangaBenchDoc doc{kCanvas, kCanvas, kClientWidth, kClientHeight};
  explicit TBenchSetup(bool air) {
    doc.GetSystem()->SetMultiThread(true);
    doc.GetEngine()->SetCheckerBG(false);
    CBrushInfo& brush = doc.GetControl()->GetBrush();
    if (air) {
      brush.SetTypeAir();
    } else {
      brush.SetTypePen();
    }
    brush.SetSize(kBrushSize);
    doc.GetControl()->SetForeColor(0xFF000000u);
    doc.GetView()->ScrollToCenterOn(kCanvas / 2.0, kCanvas / 2.0);
    // A first paint here keeps the initial drawing of the view out of the measured time.
    doc.GetView()->Paint(&doc.GetWindow());
  }
};

// Sends the wave as one press, 60 moves and a release at the last point, so the time includes the
// event handling as well as the drawing.
TBenchLine ReplayedStroke(const char* name, bool air) {
  TBenchSetup setup(air);
  CMangaBenchDoc& doc = setup.doc;
  CMangaEvent& event = *doc.GetEvent();
  IViewWindow* window = &doc.GetWindow();
  std::vector<std::pair<double, double>> points;
  for (const auto& [x, y] : StrokePoints()) {
    double cx = 0;
    double cy = 0;
    // The mouse events take window coordinates, so the points are converted before the clock
    // starts.
    doc.CanvasToClient(x, y, cx, cy);
    points.emplace_back(cx, cy);
  }
  const std::int32_t depth = doc.GetUndo()->GetDepth();
  const auto start = Clock::now();
  event.MouseDown(window, 1, points.front().first, points.front().second, 1.0);
  for (std::size_t i = 1; i < points.size(); ++i)
    event.MouseMove(window, 1, points[i].first, points[i].second, 1.0);
  event.MouseUp(window, 1, points.back().first, points.back().second, 1.0);
  // Braced values are evaluated from left to right, so the time is taken before the undo depth is
  // read. A stroke that left no new undo step is reported as failed.
  return {name, Milliseconds(Clock::now() - start), doc.GetUndo()->GetDepth() > depth};
}

// Draws the same wave from canvas coordinates in a single call, without mouse events. Set against
// ReplayedStroke, it shows what the input path adds.
TBenchLine ShapeStroke(const char* name, bool air) {
  TBenchSetup setup(air);
  CMangaBenchDoc& doc = setup.doc;
  CShape shape;
  for (const auto& [x, y] : StrokePoints()) shape.GetPoints().emplace_back(x, y);
  const std::int32_t depth = doc.GetUndo()->GetDepth();
  const auto start = Clock::now();
  EditBrushShape(doc.GetEvent(), &shape, false, true);
  return {name, Milliseconds(Clock::now() - start), doc.GetUndo()->GetDepth() > depth};
}

TBenchLine HardCircles() {
  CImage32 image(kCanvas, kCanvas);
  image.Fill(0);
  TDabParam param;
  param.color = 0xFF000000u;
  param.antiAlias = false;
  const auto start = Clock::now();
  for (int i = 0; i < kCircles; ++i) {
    // The remainders spread the centres over 100 to 1899 in both directions, the same way on each
    // run: i = 50 gives x = 100 + 1850 % 1800 = 150.
    DrawCircleDab32(image, 100.0 + (i * 37) % 1800, 100.0 + (i * 53) % 1800, 100.0, param);
  }
  // The first dab is centred on 100, 100 and the image began as zeros, so a non-zero pixel there
  // proves that drawing took place.
  const bool drew = image.GetPixels()[100 + std::int64_t{100} * kCanvas] != 0;
  return {"circle r100 x200", Milliseconds(Clock::now() - start), drew};
}

// Draws one stroke so that there is something to compose, then times repaints of the unchanged
// document.
TBenchLine Repaints(bool mergedCache) {
  TBenchSetup setup(false);
  CMangaBenchDoc& doc = setup.doc;
  CShape shape;
  for (const auto& [x, y] : StrokePoints()) shape.GetPoints().emplace_back(x, y);
  EditBrushShape(doc.GetEvent(), &shape, false, true);
  CMangaEngineMerged& merged = doc.GetEngine()->GetMerged();
  merged.SetEnabled(mergedCache);
  if (mergedCache) {
    merged.Resize(kCanvas, kCanvas);
    merged.InvalidateAllTiles();
    // The loop body is empty because RenderNext does the work and ends the loop by returning true.
    // Filling the cache before the clock starts leaves only its use to be timed.
    for (std::int32_t percent = 0; !merged.RenderNext(percent);) {
    }
  }
  const auto start = Clock::now();
  for (int i = 0; i < kRepaints; ++i) {
    // Every repaint composes the whole view again; the document itself is unchanged, so a complete
    // cache stays complete and stands in for the layers.
    doc.GetView()->ClearScrollCache();
    doc.GetView()->Paint(&doc.GetWindow());
  }
  // The mean of one repaint, not the total of all ten.
  const double ms = Milliseconds(Clock::now() - start) / kRepaints;
  // With the cache on, the line counts only if the cache is still complete after the last repaint.
  const bool shown = doc.GetWindow().GetPresentCount() > 0 && (!mergedCache || merged.IsComplete());
  merged.SetEnabled(false);
  return {mergedCache ? "view repaint (merged cache)" : "view repaint", ms, shown};
}

}  // namespace

std::vector<TBenchLine> RunDeveloperBenchmark(const std::function<void(const TBenchLine&)>& report) {
  const std::function<TBenchLine()> runs[] = {
      [] { return ReplayedStroke("pen 500 replayed", false); },
      [] { return ReplayedStroke("air 500 replayed", true); },
      [] { return ShapeStroke("pen 500 along points", false); },
      [] { return ShapeStroke("air 500 along points", true); },
      [] { return HardCircles(); },
      [] { return Repaints(false); },
      [] { return Repaints(true); },
  };
  std::vector<TBenchLine> lines;
  for (const auto& run : runs) {
    lines.push_back(run());
    // The reference points into the vector, and a later push_back may move its contents, so the
    // callback must not keep it.
    if (report) report(lines.back());
  }
  return lines;
}

std::string FormatBenchLine(const TBenchLine& line) {
  if (!line.valid) return line.name + ": failed";
  char text[64];
  // Two decimals: 12.346 becomes "12.35 ms".
  std::snprintf(text, sizeof text, "%.2f ms", line.milliseconds);
  return line.name + ": " + text;
}

}  // namespace zenk
