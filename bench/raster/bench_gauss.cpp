// The Gaussian lines: FilterGauss32 of one strength over a full 4096 x 4096 plane against libvips's
// gaussblur of that sigma (minimum amplitude 0.011), on the same pixels, each into an output it reuses:
// both on every core, and in a second line both on one thread.
#include <vips/vips.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/filters/gauss.h"
#include "raster/bench_line.h"
#include "support/one_thread.h"

namespace bench {
namespace {

constexpr int kSide = 4096;
constexpr int kRuns = 3;
/// The most that a channel of ours may differ from libvips's.
constexpr int kTolerance = 5;

// Opaque pixels: there the straight-alpha blur of ours and libvips's blur of each band alone compute the
// same picture.
std::vector<std::uint32_t> MakePixels() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSide) * kSide);
  TNoise noise(20);
  for (auto& p : pixels) p = noise.Next() | 0xFF000000u;
  return pixels;
}

TMeasure GaussLine(double strength, bool oneThread) {
  static const std::vector<std::uint32_t> pixels = MakePixels();
  TMeasure m;
  m.reference = oneThread ? "libvips (one thread)" : "libvips";
  m.pixels = static_cast<double>(kSide) * kSide;

  zenk::CImage32 image(kSide, kSide);
  std::memcpy(image.GetPixels(), pixels.data(), pixels.size() * 4);
  zenk::CImageTile32 source;
  source.Resize(kSide, kSide);
  source.AssignImage(image);
  zenk::CImageTile32 plane;
  zenk::TFilterParam param;
  param.rect = zenk::NRECT(0, 0, kSide, kSide);
  m.oursSeconds = BestSeconds(
      kRuns, [&] { plane.CopyFrom(source); },
      [&] {
        if (oneThread) {
          zenk::OnOneThread([&] { zenk::FilterGauss32(param, plane, strength); });
        } else {
          zenk::FilterGauss32(param, plane, strength);
        }
      });

  // libvips writes into one output buffer that every run reuses, as ours blurs into the tiles it has.
  std::vector<std::uint32_t> output(pixels.size(), 0);
  const int threads = vips_concurrency_get();
  if (oneThread) vips_concurrency_set(1);
  VipsImage* in =
      vips_image_new_from_memory(pixels.data(), pixels.size() * 4, kSide, kSide, 4, VIPS_FORMAT_UCHAR);
  m.referenceSeconds = BestSeconds(
      kRuns, [] {},
      [&] {
        VipsImage* blurred = nullptr;
        VipsImage* target =
            vips_image_new_from_memory(output.data(), output.size() * 4, kSide, kSide, 4, VIPS_FORMAT_UCHAR);
        if (vips_gaussblur(in, &blurred, strength, "min_ampl", 0.011, nullptr) != 0 ||
            vips_image_write(blurred, target) != 0) {
          std::fprintf(stderr, "libvips: %s\n", vips_error_buffer());
          std::abort();
        }
        g_object_unref(blurred);
        g_object_unref(target);
      });
  g_object_unref(in);
  vips_concurrency_set(threads);

  // The two blurs differ in rounding and, within the kernel's reach of the border (3 sigma at this
  // amplitude), in how they extend the picture: inside that margin they agree within a few levels.
  const int margin = static_cast<int>(std::ceil(3 * strength)) + 1;
  int largest = 0;
  double sum = 0.0;
  for (int y = margin; y < kSide - margin; ++y) {
    const std::uint8_t* ours = plane.ReadRow(0, y, kSide);
    const auto* theirs =
        reinterpret_cast<const std::uint8_t*>(output.data() + static_cast<std::size_t>(y) * kSide);
    for (int i = 4 * margin; i < (kSide - margin) * 4; ++i) {
      const int d = std::abs(int{ours[i]} - int{theirs[i]});
      largest = std::max(largest, d);
      sum += d;
    }
  }
  const double inner = 4.0 * (kSide - 2 * margin) * (kSide - 2 * margin);
  char note[96];
  std::snprintf(note, sizeof note, ", outputs within %d levels %d px in (mean %.2f, tolerance %d)", largest,
                margin, sum / inner, kTolerance);
  m.note = note;
  m.withinTolerance = largest <= kTolerance;
  return m;
}

}  // namespace

void InitGaussReference(const char* program) {
  VIPS_INIT(program);
  vips_cache_set_max(0);
}

TMeasure Gauss3() {
  return GaussLine(3, false);
}
TMeasure Gauss20() {
  return GaussLine(20, false);
}
TMeasure Gauss3OneThread() {
  return GaussLine(3, true);
}
TMeasure Gauss20OneThread() {
  return GaussLine(20, true);
}

}  // namespace bench
