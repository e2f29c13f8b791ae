// The dab lines: DrawDab32 of one radius along a line at opacity 128 against libmypaint's
// mypaint_surface_draw_dab on its fixed tiled surface, the same dabs at the same places. libmypaint draws
// on one thread, so ours does too; the threaded figure is a line of its own.
#include <mypaint-fixed-tiled-surface.h>

#include <vector>

#include "core/raster/dab/dab.h"
#include "raster/bench_line.h"
#include "support/one_thread.h"

namespace bench {
namespace {

constexpr int kRuns = 5;
constexpr int kWidth = 2048;

struct TStroke {
  double radius;
  int height;
  std::vector<std::pair<double, double>> centres;
};

// Dabs a quarter radius apart across the plane, on a slight slope so that rows differ.
TStroke MakeStroke(double radius) {
  TStroke stroke{radius, static_cast<int>(radius * 3 + 64), {}};
  const double spacing = radius * 0.25;
  for (double x = radius + 4; x < kWidth - radius - 4; x += spacing) {
    stroke.centres.emplace_back(x + 0.37, stroke.height * 0.5 + (x - kWidth * 0.5) * 0.01);
  }
  return stroke;
}

TMeasure DabLine(double radius, bool threaded) {
  const TStroke stroke = MakeStroke(radius);
  TMeasure m;
  m.reference = "libmypaint";
  m.pixels = static_cast<double>(stroke.centres.size()) * (2 * radius) * (2 * radius);

  zenk::CImageTile32 plane;
  zenk::TDabParam param;
  param.color = 0xFF203040u;
  param.opacity = 128;
  m.oursSeconds = BestSeconds(
      kRuns,
      [&] {
        // libmypaint's fixed surface holds its memory from the start; so does the plane here, so that
        // both lines time the drawing and neither the allocator.
        plane.Resize(kWidth, stroke.height);
        plane.CreateTilesIn(0, 0, kWidth, stroke.height);
      },
      [&] {
        const auto draw = [&] {
          for (auto [x, y] : stroke.centres) zenk::DrawDab32(plane, nullptr, 0, 0, x, y, radius, param);
        };
        if (threaded) {
          draw();
        } else {
          zenk::OnOneThread(draw);
        }
      });

  MyPaintFixedTiledSurface* surface = nullptr;
  m.referenceSeconds = BestSeconds(
      kRuns,
      [&] {
        if (surface != nullptr) mypaint_surface_unref(mypaint_fixed_tiled_surface_interface(surface));
        surface = mypaint_fixed_tiled_surface_new(kWidth, stroke.height);
      },
      [&] {
        MyPaintSurface* s = mypaint_fixed_tiled_surface_interface(surface);
        mypaint_surface_begin_atomic(s);
        for (auto [x, y] : stroke.centres) {
          mypaint_surface_draw_dab(s, static_cast<float>(x), static_cast<float>(y),
                                   static_cast<float>(radius), 0.125f, 0.1875f, 0.25f, 128.0f / 255.0f, 1.0f,
                                   1.0f, 1.0f, 0.0f, 0.0f, 0.0f);
        }
        MyPaintRectangle roi;
        mypaint_surface_end_atomic(s, &roi);
      });
  mypaint_surface_unref(mypaint_fixed_tiled_surface_interface(surface));
  return m;
}

}  // namespace

TMeasure Dab10() {
  return DabLine(10, false);
}
TMeasure Dab50() {
  return DabLine(50, false);
}
TMeasure Dab250() {
  return DabLine(250, false);
}
TMeasure Dab250Threaded() {
  TMeasure m = DabLine(250, true);
  m.reference = "libmypaint (one thread)";
  return m;
}

}  // namespace bench
