// The filter group of scripts/bench: each line times one of our filters and its reference on the same
// pixels and prints the reference's cost over ours.
#include <vips/vips.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/parallel.h"
#include "core/filters/color_table.h"
#include "core/filters/filter_param.h"
#include "core/filters/gauss.h"
#include "core/filters/motion_blur.h"
#include "core/raster/tile/tile_plane.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Seconds of the fastest of `runs` calls.
double Fastest(int runs, const std::function<void()>& setup, const std::function<void()>& work) {
  // The starting value is far above any real time, so the first run replaces it.
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    // Set-up runs before the clock starts, so a filter that changes its plane in place can be
    // given fresh pixels without the refill counting as its cost.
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
      // Two sines of different direction and period, so band lies between -2 and 2 and the stripes
      // cross at no regular grid.
      const double band = std::sin((x * 0.7 + y) * 0.031) + std::sin((x - y * 0.4) * 0.017);
      // Alpha is full above 0.3, zero from -0.2 down, and a ramp between that meets both ends:
      // (0.3 + 0.2) * 510 = 255, and a band of 0.05 gives 127. Colour is filled in even where
      // alpha is 0.
      const auto a = static_cast<std::uint32_t>(band > 0.3 ? 255 : (band > -0.2 ? (band + 0.2) * 510 : 0));
      const auto r = static_cast<std::uint32_t>((x * 255) / size);
      const auto g = static_cast<std::uint32_t>((y * 255) / size);
      // The sum stays within 1 and 255, so the cast to an unsigned value never sees a negative
      // number.
      const auto b = static_cast<std::uint32_t>(128 + 127 * std::sin(x * 0.01));
      pixels[static_cast<std::size_t>(y) * size + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return pixels;
}

// Writes every pixel, transparent ones included, so a plane that a filter has already changed goes
// back to the same start.
void FillPlane(zenk::CImageTile32& plane, const std::vector<std::uint32_t>& pixels, std::int32_t size) {
  plane.Resize(size, size);
  for (std::int32_t y = 0; y < size; ++y) {
    for (std::int32_t x = 0; x < size; ++x)
      plane.SetPixel(x, y, pixels[static_cast<std::size_t>(y) * size + x]);
  }
}

// One line of the report. `run` sets both costs in one unit, seconds or bytes, since main uses
// only their quotient; `bar` is the lowest quotient that passes.
struct TLine {
  const char* name;
  double bar;
  std::function<void(double& ours, double& reference, std::string& figures)> run;
};

// The offsets and weights of our motion kernel, as the filter merges its half-pixel steps.
std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, std::int32_t>> MotionKernel(double strength,
                                                                                         double angle) {
  // Half a pixel along the angle in 16.16 fixed point: at angle 0 stepX is 32768 and stepY is 0.
  const std::int64_t stepX = static_cast<std::int32_t>(std::cos(angle) * 65536.0 / 2.0);
  const std::int64_t stepY = static_cast<std::int32_t>(std::sin(angle) * 65536.0 / 2.0);
  const std::int64_t n = static_cast<std::int32_t>(2.0 * strength);
  std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, std::int32_t>> taps;
  for (std::int64_t i = -n; i <= n; ++i) {
    // The shift rounds down, not toward zero. At angle 0, steps 0 and 1 both land on offset 0,
    // while -1 and -2 land on -1; strength 32 then gives 65 taps, the last of them, at offset 32,
    // with weight 1 and the others with weight 2.
    const std::pair<std::int32_t, std::int32_t> at{static_cast<std::int32_t>((i * stepX) >> 16),
                                                   static_cast<std::int32_t>((i * stepY) >> 16)};
    // Comparing with the last tap alone is enough: the steps move along a line in one direction,
    // so equal offsets come one after the other.
    if (!taps.empty() && taps.back().first == at) {
      ++taps.back().second;
    } else {
      taps.push_back({at, 1});
    }
  }
  return taps;
}

// Straight alpha to premultiplied, the form in which a convolution averages colour by coverage.
std::vector<std::uint32_t> Premultiplied(const std::vector<std::uint32_t>& pixels) {
  std::vector<std::uint32_t> out(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint32_t p = pixels[i];
    const std::uint32_t a = p >> 24;
    // Adding 127 rounds to the nearest value: 200 at alpha 128 becomes 25727 / 255 = 100. Alpha
    // 255 keeps a colour as it is and alpha 0 makes it 0.
    auto c = [a](std::uint32_t v) { return (v * a + 127) / 255; };
    out[i] = (a << 24) | (c((p >> 16) & 0xFF) << 16) | (c((p >> 8) & 0xFF) << 8) | c(p & 0xFF);
  }
  return out;
}

// Our motion blur against libvips' integer convolution with the same taps and weights, on the same pixels
// premultiplied (its form for a coverage-weighted average), both on every core.
void MotionLine(double& ours, double& reference, std::string& figures) {
  constexpr std::int32_t kSize = 2048;
  constexpr double kStrength = 32.0;  // 2 * 32 half-pixel steps a side: 129 samples a pixel
  const double angle = 0.35;
  const auto pixels = StrokePixels(kSize);
  zenk::CImageTile32 plane;
  zenk::TFilterParam param;
  param.rect = zenk::NRECT(0, 0, kSize, kSize);
  // The plane is refilled before each run, because the filter leaves its result there and the next
  // run would otherwise blur a blurred picture.
  ours = Fastest(
      3, [&] { FillPlane(plane, pixels, kSize); },
      [&] { zenk::FilterMotionBlur32(param, plane, kStrength, angle); });

  const auto taps = MotionKernel(kStrength, angle);
  // The reach is the largest offset on either side. Rounding down makes the two sides differ: here
  // x runs from -31 to 30, so reachX is 31, and reachY is 11.
  std::int32_t reachX = 0;
  std::int32_t reachY = 0;
  std::int32_t total = 0;
  for (const auto& [at, weight] : taps) {
    reachX = std::max(reachX, std::abs(at.first));
    reachY = std::max(reachY, std::abs(at.second));
    total += weight;
  }
  // An odd size with the centre at (reachX, reachY) lets negative offsets become valid mask
  // positions; here the mask is 63 x 23.
  VipsImage* mask = vips_image_new_matrix(2 * reachX + 1, 2 * reachY + 1);
  for (const auto& [at, weight] : taps) {
    *VIPS_MATRIX(mask, at.first + reachX, at.second + reachY) = weight;
  }
  // Dividing by the sum of the weights, 2 * 64 + 1 = 129 here, keeps a flat area at its own value.
  vips_image_set_double(mask, "scale", total);
  vips_image_set_double(mask, "offset", 0);
  const std::vector<std::uint32_t> premultiplied = Premultiplied(pixels);
  // libvips wraps this memory without copying it, so `premultiplied` has to outlive `in`.
  VipsImage* in = vips_image_new_from_memory(premultiplied.data(), premultiplied.size() * 4, kSize, kSize, 4,
                                             VIPS_FORMAT_UCHAR);
  std::vector<std::uint32_t> result(pixels.size());
  reference = Fastest(
      3, [] {},
      [&] {
        VipsImage* out = nullptr;
        if (vips_conv(in, &out, mask, "precision", VIPS_PRECISION_INTEGER, nullptr) != 0) std::abort();
        // The target wraps `result`, so each run delivers its pixels into the same memory.
        VipsImage* target =
            vips_image_new_from_memory(result.data(), result.size() * 4, kSize, kSize, 4, VIPS_FORMAT_UCHAR);
        // vips_conv only sets up the operation; the pixels are computed as the write asks for
        // them. Both calls therefore belong in the timed part.
        if (vips_image_write(out, target) != 0) std::abort();
        g_object_unref(target);
        g_object_unref(out);
      });
  g_object_unref(in);
  g_object_unref(mask);
  const double mpx = kSize * double{kSize} / 1e6;
  char text[160];
  std::snprintf(text, sizeof text, "%7.1f Mpx/s against libvips conv %7.1f Mpx/s, %zu taps, %d threads",
                mpx / ours, mpx / reference, taps.size(), zenk::GetProcessorCount());
  figures = text;
}

// Times one levels setting for all three colour channels. The plane is filled once and set-up is
// empty, so each later run maps the output of the run before it.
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
  // A pixel word 0xAARRGGBB lies in little-endian memory as B, G, R, A, so band 3 is alpha. The
  // three colour bands share one table, which makes their order irrelevant, but the identity has
  // to stay in band 3.
  std::vector<unsigned char> lut(256 * 4);
  for (int i = 0; i < 256; ++i) {
    lut[i * 4 + 0] = table[i];
    lut[i * 4 + 1] = table[i];
    lut[i * 4 + 2] = table[i];
    lut[i * 4 + 3] = static_cast<unsigned char>(i);
  }
  VipsImage* in =
      vips_image_new_from_memory(pixels.data(), pixels.size() * 4, kSize, kSize, 4, VIPS_FORMAT_UCHAR);
  // The table is an image of 256 x 1 pixels with four bands, one pixel for each input value; `lut`
  // must stay alive as long as `map`.
  VipsImage* map = vips_image_new_from_memory(lut.data(), lut.size(), 256, 1, 4, VIPS_FORMAT_UCHAR);
  // Ours changes the plane where it is, so libvips too writes into one buffer that every run reuses.
  std::vector<std::uint32_t> result(pixels.size());
  reference = Fastest(
      5, [] {},
      [&] {
        VipsImage* out = nullptr;
        if (vips_maplut(in, &out, map, nullptr) != 0) std::abort();
        VipsImage* target =
            vips_image_new_from_memory(result.data(), result.size() * 4, kSize, kSize, 4, VIPS_FORMAT_UCHAR);
        if (vips_image_write(out, target) != 0) std::abort();
        g_object_unref(target);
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

// The peak resident bytes since the last reset of the peak.
std::int64_t PeakResidentBytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  long long kib = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    // VmHWM is the kernel's high-water mark of resident memory, given in kB. Other lines fail the
    // match and are passed over; if none matches, or the file does not open, the result is 0.
    if (std::sscanf(line, "VmHWM: %lld kB", &kib) == 1) break;
  }
  std::fclose(status);
  return kib * 1024;
}

// Writing 5 to clear_refs sets the peak back to what is resident now, so the value returned is the
// base from which later growth is measured.
std::int64_t ResetPeakResident() {
  if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", clear);
    // Closing flushes the buffered write; the kernel has to receive it before the peak is read
    // below.
    std::fclose(clear);
  }
  return PeakResidentBytes();
}

// Fills one 128 x 128 tile from the top left corner of `pixels`, which must be 512 pixels wide.
// Every tile painted from the same pixels has the same content.
void PaintTile(zenk::CImageTile32& plane, std::int32_t col, std::int32_t row,
               const std::vector<std::uint32_t>& pixels) {
  std::uint32_t* p = plane.GetTileCreate(col, row)->GetPixels();
  for (std::int32_t y = 0; y < 128; ++y) {
    for (std::int32_t x = 0; x < 128; ++x) p[y * 128 + x] = pixels[static_cast<std::size_t>(y) * 512 + x];
  }
}

// Gaussian 20 with the whole layer selected, on a 6000 x 8600 layer that holds four painted tiles far
// apart: the memory it adds (the bar: at most 64 MiB), and its time against the four tiles alone, each
// blurred on a plane of its own just large enough for the blur's reach.
void GaussSparseLine(double& ours, double& reference, std::string& figures) {
  constexpr std::int32_t kWidth = 6000;
  constexpr std::int32_t kHeight = 8600;
  constexpr double kStrength = 20.0;
  // Column and row in tiles of 128 pixels. The layer has 47 columns and 68 rows, so all four are
  // inside it.
  const std::pair<std::int32_t, std::int32_t> kTiles[] = {{4, 5}, {40, 6}, {6, 60}, {38, 58}};
  const auto pixels = StrokePixels(512);
  zenk::CImageTile32 plane;
  const auto paint = [&] {
    plane.Resize(kWidth, kHeight);
    for (auto [col, row] : kTiles) PaintTile(plane, col, row, pixels);
  };
  zenk::TFilterParam param;
  param.rect = zenk::NRECT(0, 0, kWidth, kHeight);
  paint();
  // The order matters: the painted tiles must already be resident when the peak is reset, so that
  // they count in the base and not as memory the blur added. The measured blur also comes before
  // the timed ones.
  const std::int64_t before = ResetPeakResident();
  zenk::FilterGauss32(param, plane, kStrength);
  // The floor of 4096 bytes keeps the cost above zero, since main divides by it.
  const std::int64_t added = std::max<std::int64_t>(PeakResidentBytes() - before, 4096);
  const double seconds = Fastest(3, paint, [&] { zenk::FilterGauss32(param, plane, kStrength); });

  zenk::CImageTile32 alone[4];
  zenk::TFilterParam small;
  // Three tiles a side, with the painted one in the middle and 128 pixels of room around it.
  small.rect = zenk::NRECT(0, 0, 384, 384);
  const double apart = Fastest(
      3,
      [&] {
        for (auto& a : alone) {
          a.Resize(384, 384);
          PaintTile(a, 1, 1, pixels);
        }
      },
      [&] {
        for (auto& a : alone) zenk::FilterGauss32(small, a, kStrength);
      });
  constexpr double kAllowed = 64.0 * 1048576.0;
  // The costs here are bytes: 16 MiB added gives a ratio of 4. The times appear in the figures
  // only and do not affect the verdict.
  ours = added;
  reference = kAllowed;
  char text[160];
  std::snprintf(text, sizeof text,
                "%7.1f MiB added, at most 64; %.1f ms against %.1f ms for the four tiles alone",
                added / 1048576.0, seconds * 1e3, apart * 1e3);
  figures = text;
}

// Lines run in this order. The memory line comes first, as pages that an earlier line freed but
// the allocator kept could be reused by the blur and hide what it adds.
const TLine kLines[] = {
    {"gauss-sparse", 1.0, GaussSparseLine},
    {"levels", 1.0, LevelsLine},
    {"motion", 2.0, MotionLine},
};

}  // namespace

// Exits with 2 if libvips does not start, 1 if a line that ran falls short of its bar, and 0
// otherwise. An argument selects the line of exactly that name.
int main(int argc, char** argv) {
  if (VIPS_INIT(argv[0]) != 0) return 2;
  int status = 0;
  for (const TLine& line : kLines) {
    if (argc > 1 && std::string(argv[1]) != line.name) continue;
    double ours = 0, reference = 0;
    std::string figures;
    line.run(ours, reference, figures);
    const double ratio = reference / ours;
    // The unrounded ratio is compared, so 0.996 against a bar of 1.0 is short although it prints
    // as 1.00.
    const bool ok = ratio >= line.bar;
    if (!ok) status = 1;
    std::printf("%-17s %5.2f  bar %4.2f  %-5s %s\n", line.name, ratio, line.bar, ok ? "ok" : "short",
                figures.c_str());
  }
  vips_shutdown();
  return status;
}
