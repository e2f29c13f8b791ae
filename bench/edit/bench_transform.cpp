// The layer transform's bicubic turn of a whole 4096 x 4096 plane against libvips's bicubic affine,
// both on every processor.
#include <vips/vips.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench_edit.h"
#include "core/base/parallel.h"
#include "core/raster/geom/random.h"
#include "core/raster/tile/tile_plane.h"
#include "core/raster/transform/tex_raster.h"
#include "support/bench_timing.h"

namespace zenk::bench {
namespace {

constexpr std::int32_t kSide = 4096;
// In radians, about 17 degrees. Sine and cosine are both positive here, which the size computed
// from c + s below relies on.
constexpr double kAngle = 0.3;

// Opaque colour with stroke-like runs, so that neither side meets long uniform stretches.
std::vector<std::uint32_t> StrokePixels() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSide) * kSide);
  RandomSource::Seed(5);
  std::uint32_t colour = 0xFF808080u;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // The colour changes at about one pixel in 17. Runs follow the linear index, so they carry on
    // from the end of one row into the next.
    if (RandomSource::Next() % 17 == 0)
      colour = 0xFF000000u | (RandomSource::Next() * 2654435761u & 0xFFFFFFu);
    pixels[i] = colour;
  }
  return pixels;
}

}  // namespace

void BenchTransform() {
  if (VIPS_INIT("bench_edit") != 0) return;
  const std::vector<std::uint32_t> pixels = StrokePixels();
  CImageTile32 source;
  source.Resize(kSide, kSide);
  for (std::int32_t y = 0; y < kSide; ++y) {
    // The row is filled between ReadRow and WriteRow, which stores it in the plane.
    std::uint8_t* row = source.ReadRow(0, y, kSide);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(pixels.data() + static_cast<std::size_t>(y) * kSide),
                static_cast<std::size_t>(kSide) * 4, row);
    source.WriteRow(0, y, kSide);
  }
  const double c = std::cos(kAngle);
  const double s = std::sin(kAngle);
  // The side of the square that encloses the turned plane: 4096 * (0.9553 + 0.2955) is about
  // 5123.5, rounded up to 5124.
  const auto side = static_cast<std::int32_t>(std::ceil(kSide * (c + s)));
  TTexMapParam param;
  param.filter = 2;
  CImageTile32 destination;
  const double ours =
      BestSeconds([&] { destination.Resize(side, side); },
                  [&] { DrawAffine32(destination, side / 2, side / 2, kAngle, 1, 1, source, param); }, 3);

  // libvips does not copy this memory, so pixels must stay alive and unchanged until the image is
  // released.
  VipsImage* in =
      vips_image_new_from_memory(pixels.data(), pixels.size() * 4, kSide, kSide, 4, VIPS_FORMAT_UCHAR);
  VipsInterpolate* bicubic = vips_interpolate_new("bicubic");
  const double reference = BestSeconds(
      [&] {
        VipsImage* out = nullptr;
        if (vips_affine(in, &out, c, -s, s, c, "interpolate", bicubic, nullptr) != 0) return;
        std::size_t size = 0;
        // vips_affine only prepares the operation; the pixels are computed when the image is
        // written to memory, so this call must stay inside the timed run. The caller owns the
        // returned buffer, about 100 MB, and has to free it each time.
        g_free(vips_image_write_to_memory(out, &size));
        g_object_unref(out);
      },
      5);
  g_object_unref(bicubic);
  g_object_unref(in);
  const double mpx = double{kSide} * kSide / 1e6;
  char figures[160];
  std::snprintf(figures, sizeof figures, "%7.1f Mpx/s against libvips %7.1f Mpx/s, %d threads", mpx / ours,
                mpx / reference, GetProcessorCount());
  // At 0.75 our turn takes a third longer than libvips's, for example 40 ms against 30 ms.
  PrintBenchLine("transform", reference / ours, 0.75, figures);
}

}  // namespace zenk::bench
