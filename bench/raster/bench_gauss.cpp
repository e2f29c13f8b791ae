// The Gaussian lines: FilterGauss32 of one strength over a full 4096 x 4096 plane against libvips's
// gaussblur of that sigma (minimum amplitude 0.011), both on all cores, on the same pixels.
#include <vips/vips.h>

#include <cstring>
#include <vector>

#include "core/filters/gauss.h"
#include "raster/bench_line.h"

namespace bench {
namespace {

constexpr int kSide = 4096;
constexpr int kRuns = 3;

std::vector<std::uint32_t> MakePixels() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSide) * kSide);
  TNoise noise(20);
  for (auto& p : pixels) p = noise.Next() | 0x80000000u;
  return pixels;
}

TMeasure GaussLine(double strength) {
  static const std::vector<std::uint32_t> pixels = MakePixels();
  TMeasure m;
  m.reference = "libvips";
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
      kRuns, [&] { plane.CopyFrom(source); }, [&] { zenk::FilterGauss32(param, plane, strength); });

  VipsImage* in =
      vips_image_new_from_memory(pixels.data(), pixels.size() * 4, kSide, kSide, 4, VIPS_FORMAT_UCHAR);
  m.referenceSeconds = BestSeconds(
      kRuns, [] {},
      [&] {
        VipsImage* out = nullptr;
        if (vips_gaussblur(in, &out, strength, "min_ampl", 0.011, nullptr) != 0) return;
        std::size_t size = 0;
        void* result = vips_image_write_to_memory(out, &size);
        g_free(result);
        g_object_unref(out);
      });
  g_object_unref(in);
  return m;
}

}  // namespace

void InitGaussReference(const char* program) {
  VIPS_INIT(program);
  vips_cache_set_max(0);
}

TMeasure Gauss3() {
  return GaussLine(3);
}
TMeasure Gauss20() {
  return GaussLine(20);
}

}  // namespace bench
