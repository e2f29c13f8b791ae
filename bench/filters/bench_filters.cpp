// The filter group of scripts/bench: each line times one of our filters and its reference on the same
// pixels and prints the reference's cost over ours.
#include <magick/MagickCore.h>
#include <vips/vips.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/base/parallel.h"
#include "core/filters/color_table.h"
#include "core/filters/filter_param.h"
#include "core/filters/motion_blur.h"
#include "core/raster/tile/tile_plane.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Seconds of the fastest of `runs` calls.
double Fastest(int runs, const std::function<void()>& setup, const std::function<void()>& work) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    setup();
    const auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

/// Stroke-like content: overlapping soft diagonal bands in several colours over the whole area.
std::vector<std::uint32_t> StrokePixels(std::int32_t size) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
  for (std::int32_t y = 0; y < size; ++y) {
    for (std::int32_t x = 0; x < size; ++x) {
      const double band = std::sin((x * 0.7 + y) * 0.031) + std::sin((x - y * 0.4) * 0.017);
      const auto a = static_cast<std::uint32_t>(band > 0.3 ? 255 : (band > -0.2 ? (band + 0.2) * 510 : 0));
      const auto r = static_cast<std::uint32_t>((x * 255) / size);
      const auto g = static_cast<std::uint32_t>((y * 255) / size);
      const auto b = static_cast<std::uint32_t>(128 + 127 * std::sin(x * 0.01));
      pixels[static_cast<std::size_t>(y) * size + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return pixels;
}

void FillPlane(zenk::CImageTile32& plane, const std::vector<std::uint32_t>& pixels, std::int32_t size) {
  plane.Resize(size, size);
  for (std::int32_t y = 0; y < size; ++y) {
    for (std::int32_t x = 0; x < size; ++x)
      plane.SetPixel(x, y, pixels[static_cast<std::size_t>(y) * size + x]);
  }
}

struct TLine {
  const char* name;
  double bar;
  std::function<void(double& ours, double& reference, std::string& figures)> run;
};

void MotionLine(double& ours, double& reference, std::string& figures) {
  constexpr std::int32_t kSize = 2048;
  constexpr double kStrength = 32.0;  // 2 * 32 half-pixel steps a side: 129 samples a pixel
  const double angle = 0.35;
  const auto pixels = StrokePixels(kSize);
  zenk::CImageTile32 plane;
  zenk::TFilterParam param;
  param.rect = zenk::NRECT(0, 0, kSize, kSize);
  ours = Fastest(
      3, [&] { FillPlane(plane, pixels, kSize); },
      [&] { zenk::FilterMotionBlur32(param, plane, kStrength, angle); });

  ExceptionInfo* exception = AcquireExceptionInfo();
  Image* image = ConstituteImage(kSize, kSize, "BGRA", CharPixel, pixels.data(), exception);
  Image* blurred = nullptr;
  // ImageMagick takes seconds a run here, so it runs once.
  reference = Fastest(
      1,
      [&] {
        if (blurred != nullptr) blurred = DestroyImage(blurred);
      },
      [&] { blurred = MotionBlurImage(image, 64.0, 32.0, angle * 180.0 / M_PI, exception); });
  if (blurred != nullptr) DestroyImage(blurred);
  DestroyImage(image);
  DestroyExceptionInfo(exception);
  const double mpx = kSize * double{kSize} / 1e6;
  char text[160];
  std::snprintf(text, sizeof text, "%7.1f Mpx/s against ImageMagick %7.1f Mpx/s, %d threads", mpx / ours,
                mpx / reference, zenk::GetProcessorCount());
  figures = text;
}

void LevelsLine(double& ours, double& reference, std::string& figures) {
  constexpr std::int32_t kSize = 4096;
  const auto pixels = StrokePixels(kSize);
  zenk::CImageTile32 plane;
  FillPlane(plane, pixels, kSize);
  zenk::TFilterParam param;
  param.rect = zenk::NRECT(0, 0, kSize, kSize);
  zenk::TLevelsParam levels;
  levels.inputLow = 30;
  levels.inputMiddle = 110;
  levels.inputHigh = 220;
  levels.outputLow = 10;
  levels.outputHigh = 240;
  levels.gamma = 0.8;
  ours = Fastest(
      5, [] {}, [&] { zenk::FilterLevels32(param, plane, levels, levels, levels); });

  // The same table for R, G and B and the identity for alpha, as one four-band table.
  const zenk::ColorTable table = zenk::MakeLevelTable(levels);
  std::vector<unsigned char> lut(256 * 4);
  for (int i = 0; i < 256; ++i) {
    lut[i * 4 + 0] = table[i];
    lut[i * 4 + 1] = table[i];
    lut[i * 4 + 2] = table[i];
    lut[i * 4 + 3] = static_cast<unsigned char>(i);
  }
  VipsImage* in =
      vips_image_new_from_memory(pixels.data(), pixels.size() * 4, kSize, kSize, 4, VIPS_FORMAT_UCHAR);
  VipsImage* map = vips_image_new_from_memory(lut.data(), lut.size(), 256, 1, 4, VIPS_FORMAT_UCHAR);
  reference = Fastest(
      5, [] {},
      [&] {
        VipsImage* out = nullptr;
        if (vips_maplut(in, &out, map, nullptr) != 0) return;
        std::size_t size = 0;
        void* result = vips_image_write_to_memory(out, &size);
        g_free(result);
        g_object_unref(out);
      });
  g_object_unref(map);
  g_object_unref(in);
  const double mpx = kSize * double{kSize} / 1e6;
  char text[160];
  std::snprintf(text, sizeof text, "%7.1f Mpx/s against libvips %7.1f Mpx/s, %d threads", mpx / ours,
                mpx / reference, zenk::GetProcessorCount());
  figures = text;
}

const TLine kLines[] = {
    {"levels", 1.0, LevelsLine},
    {"motion", 2.0, MotionLine},
};

}  // namespace

int main(int argc, char** argv) {
  MagickCoreGenesis(argv[0], MagickFalse);
  if (VIPS_INIT(argv[0]) != 0) return 2;
  int status = 0;
  for (const TLine& line : kLines) {
    if (argc > 1 && std::string(argv[1]) != line.name) continue;
    double ours = 0, reference = 0;
    std::string figures;
    line.run(ours, reference, figures);
    const double ratio = reference / ours;
    const bool ok = ratio >= line.bar;
    if (!ok) status = 1;
    std::printf("%-8s %5.2f  bar %4.2f  %-5s %s\n", line.name, ratio, line.bar, ok ? "ok" : "short",
                figures.c_str());
  }
  vips_shutdown();
  MagickCoreTerminus();
  return status;
}
