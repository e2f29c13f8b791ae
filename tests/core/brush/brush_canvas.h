#pragma once
// A bare canvas for brush tests: one layer plane of a depth with its copy and the work planes, at an
// optional layer offset, stroked the way the stroke capture feeds the engine.
#include <vector>

#include "core/brush/manga_brush.h"
#include "core/brush/material/stroke_material.h"

namespace frelin_test {

struct TBrushCanvas {
  std::int32_t depth;
  std::int32_t width;
  std::int32_t height;
  zenk::CImageTile32 layer32, backup32, color, blur32;
  zenk::CImageTile8 layer8, backup8, coverage, inner, blur8;
  zenk::CImageTile1 layer1, backup1;
  const zenk::CImageTile8* mask = nullptr;
  zenk::CMangaBrush brush;
  zenk::CBrushInfo info;
  zenk::CBrushStroke stroke;
  zenk::TStrokeOptions options;

  /// The document is as large as the layer; an offset moves the layer within it.
  TBrushCanvas(std::int32_t depth, std::int32_t width, std::int32_t height, std::int32_t offsetX = 0,
               std::int32_t offsetY = 0)
      : depth(depth), width(width), height(height) {
    for (auto* p : {&layer32, &backup32, &color, &blur32}) p->Resize(width, height);
    for (auto* p : {&layer8, &backup8, &coverage, &inner, &blur8}) p->Resize(width, height);
    for (auto* p : {&layer1, &backup1}) p->Resize(width, height);
    stroke.SetBrushInfo(&info);
    stroke.SetSpline(false);
    options.size = 10;
    brush.SetOffset(offsetX, offsetY);
  }

  void Target() {
    if (depth == 32) brush.SetTarget32(&layer32, &backup32, &coverage, &inner, &color, mask, &blur32);
    if (depth == 8) brush.SetTarget8(&layer8, &backup8, &coverage, &inner, mask, &blur8);
    if (depth == 1) brush.SetTarget1(&layer1, &backup1, &coverage, &inner, mask);
  }

  /// The layer as it stands becomes the copy a stroke starts from.
  void Commit() {
    backup32.CopyFrom(layer32);
    backup8.CopyFrom(layer8);
    backup1.CopyFrom(layer1);
    coverage.FreeTiles();
    inner.FreeTiles();
    color.FreeTiles();
    blur32.FreeTiles();
    blur8.FreeTiles();
  }

  /// Pads the first sample, draws after every accepted one and repeats the last so that the walk
  /// reaches it; then the stroke's end (`last` for scripts) and a commit. Returns the changed area.
  zenk::NRECT Stroke(const std::vector<zenk::TStrokePoint>& samples) {
    stroke.Clear();
    stroke.SetAcceptRepeats(false);
    brush.SetType(brush.GetType() == 17 ? info.type : brush.GetType());
    brush.BeginStroke();
    zenk::NRECT all;
    auto grow = [&](const zenk::NRECT& box) {
      if (box.IsEmpty()) return;
      if (all.IsEmpty()) {
        all = box;
      } else {
        all.Union(box);
      }
    };
    auto feed = [&](zenk::TStrokePoint s) {
      if (!stroke.AddPoint(s, 1.0, true, true)) return;
      Target();
      zenk::NRECT box;
      if (brush.DrawNewSegment(stroke, box, options, true)) grow(box);
    };
    for (const zenk::TStrokePoint& s : samples) feed(s);
    if (samples.size() > 1) {
      stroke.SetAcceptRepeats(true);
      for (int i = 0; i < 3; ++i) feed(samples.back());
    }
    if (brush.GetType() == static_cast<std::int32_t>(zenk::BrushEngineType::Program) && !samples.empty()) {
      zenk::NRECT box;
      brush.CallScriptLast(stroke, options, samples.back().x, samples.back().y, samples.back().pressure, box);
      grow(box);
    }
    Commit();
    return all;
  }

  /// Alpha (32), ink (8) or bit x 255 (1) at a pixel.
  std::int32_t Ink(std::int32_t x, std::int32_t y) const {
    if (depth == 32) return static_cast<std::int32_t>(layer32.GetPixel(x, y) >> 24);
    if (depth == 8) return layer8.GetPixel(x, y);
    return layer1.GetPixel(x, y) ? 255 : 0;
  }
  std::int64_t InkSum() const {
    std::int64_t sum = 0;
    for (std::int32_t y = 0; y < height; ++y) {
      for (std::int32_t x = 0; x < width; ++x) sum += Ink(x, y);
    }
    return sum;
  }
};

/// Samples every `step` px from x0 to x1 at height y, the pressure running from p0 to p1.
inline std::vector<zenk::TStrokePoint> StrokeLine(double x0, double y0, double x1, double y1, double step,
                                                  double p0, double p1) {
  std::vector<zenk::TStrokePoint> points;
  const double length = std::hypot(x1 - x0, y1 - y0);
  const int n = std::max(1, static_cast<int>(std::round(length / step)));
  for (int i = 0; i <= n; ++i) {
    zenk::TStrokePoint s;
    s.x = x0 + (x1 - x0) * i / n;
    s.y = y0 + (y1 - y0) * i / n;
    s.pressure = p0 + (p1 - p0) * i / n;
    points.push_back(s);
  }
  return points;
}

}  // namespace frelin_test
