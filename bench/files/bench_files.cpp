// The picture-file benchmark lines, one line each: name, ratio (the reference's time over ours, higher
// is better), bar, verdict, figures.
#include <magick/MagickCore.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/engine/manga_engine.h"
#include "core/fileio/pictures/png_writer.h"
#include "core/fileio/psd/psd_layered.h"
#include "core/fileio/psd/psd_writer.h"
#include "support/bench_folder.h"
#include "support/bench_timing.h"
#include "support/one_thread.h"
#include "support/page_fixture.h"

namespace {

// The best time of each side over `runs` rounds, the two taking turns, so that a change in the
// machine's load falls on both.
std::pair<double, double> BestOfTurns(int runs, const std::function<void()>& ours,
                                      const std::function<void()>& reference) {
  double bestOurs = 1e30;
  double bestReference = 1e30;
  for (int i = 0; i < runs; ++i) {
    bestOurs = std::min(bestOurs, zenk::BestSeconds(ours));
    bestReference = std::min(bestReference, zenk::BestSeconds(reference));
  }
  return {bestOurs, bestReference};
}

bool PrintLine(const char* name, double ratio, double bar, const std::string& figures) {
  zenk::PrintBenchLine(name, ratio, bar, figures);
  return ratio >= bar;
}

std::u16string Wide(const std::string& path) {
  return {path.begin(), path.end()};
}

// Bare libpng at the settings of our RGB writer: 8-bit RGB, sBIT, default compression and filters,
// rows from one contiguous block.
bool WritePngWithLibpng(const std::string& path, const std::vector<png_byte>& rgb, png_uint_32 width,
                        png_uint_32 height) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color_8 bits = {};
  bits.red = bits.green = bits.blue = 8;
  png_set_sBIT(png, info, &bits);
  png_write_info(png, info);
  for (png_uint_32 y = 0; y < height; ++y) png_write_row(png, rgb.data() + std::size_t{y} * width * 3);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

// ImageMagick reads the PSD in this process, from memory it may hold whole: the limits are raised so that
// nothing is spilled to a disk cache.
void StartImageMagick(const char* program) {
  setenv("MAGICK_CONFIGURE_PATH", FRELIN_MAGICK_POLICY, 1);
  MagickCoreGenesis(program, MagickFalse);
  constexpr MagickSizeType kLarge = MagickSizeType{1} << 36;
  SetMagickResourceLimit(MemoryResource, kLarge);
  SetMagickResourceLimit(MapResource, kLarge);
  SetMagickResourceLimit(AreaResource, kLarge);
  SetMagickResourceLimit(DiskResource, 0);
  SetMagickResourceLimit(ThreadResource, 1);
}

bool ReadWithImageMagick(const std::string& path) {
  ExceptionInfo* exception = AcquireExceptionInfo();
  ImageInfo* info = AcquireImageInfo();
  CopyMagickString(info->filename, path.c_str(), MagickPathExtent);
  Image* images = ReadImage(info, exception);
  const bool ok = images != nullptr && exception->severity < ErrorException;
  if (!ok && exception->reason != nullptr) std::fprintf(stderr, "ImageMagick: %s\n", exception->reason);
  if (images != nullptr) DestroyImageList(images);
  DestroyImageInfo(info);
  DestroyExceptionInfo(exception);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // `bench_files png` runs the PNG lines alone.
  const bool pngOnly = argc > 1 && std::strcmp(argv[1], "png") == 0;
  StartImageMagick(argv[0]);

  const zenk::CBenchFolder folder("files");
  zenk::CMangaEngine engine(nullptr, nullptr);
  frelin_test::BuildSamplePage(engine);
  const std::int32_t width = engine.GetWidth();
  const std::int32_t height = engine.GetHeight();
  bool ok = true;

  // png-write: the flattened page.
  zenk::CImageTile32 flat;
  flat.Resize(width, height);
  engine.GetRaster().ComposeToTile32(flat, zenk::TMangaMergeOption());
  std::vector<png_byte> rgb(static_cast<std::size_t>(width) * height * 3);
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint8_t* row = flat.ReadRow(0, y, width);
    for (std::int32_t x = 0; x < width; ++x) {
      png_byte* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
      p[0] = row[x * 4 + 2];
      p[1] = row[x * 4 + 1];
      p[2] = row[x * 4];
    }
  }
  const std::string ours = folder.File("ours.png");
  const std::string theirs = folder.File("libpng.png");
  const auto writeOurs = [&] {
    if (!zenk::WritePngRgb32(Wide(ours), flat, nullptr)) std::abort();
  };
  const auto writeLibpng = [&] {
    if (!WritePngWithLibpng(theirs, rgb, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height))) {
      std::abort();
    }
  };
  // libpng writes on one thread: ours does too, and its threaded figure is a line of its own.
  const auto [oursPng, libpng] = BestOfTurns(
      5, [&] { zenk::OnOneThread(writeOurs); }, writeLibpng);
  const auto [oursThreaded, libpngAgain] = BestOfTurns(3, writeOurs, writeLibpng);
  const double libpngBest = std::min(libpng, libpngAgain);
  const double megapixels = static_cast<double>(width) * height / 1e6;
  char figures[160];
  std::snprintf(figures, sizeof figures, "%6.1f Mpx/s against libpng %6.1f Mpx/s, %.1f MB against %.1f MB",
                megapixels / oursPng, megapixels / libpngBest, std::filesystem::file_size(ours) / 1e6,
                std::filesystem::file_size(theirs) / 1e6);
  ok &= PrintLine("png-write", libpngBest / oursPng, 0.9, figures);
  std::snprintf(figures, sizeof figures, "%6.1f Mpx/s on %d threads against libpng %6.1f Mpx/s on one",
                megapixels / oursThreaded, zenk::GetProcessorCount(), megapixels / libpngBest);
  ok &= PrintLine("png-write-threads", libpngBest / oursThreaded, 0.9, figures);
  if (pngOnly) {
    MagickCoreTerminus();
    return ok ? 0 : 1;
  }

  // psd-read: the page as we write it, read by us and by ImageMagick.
  const std::string psd = folder.File("page.psd");
  if (!zenk::WritePsdFile(Wide(psd), engine, {}, nullptr, nullptr, nullptr)) std::abort();
  // One thread each: ImageMagick's limit says one, and ours runs inside a one-job batch.
  bool magickRead = true;
  const auto [oursPsd, imagemagick] = BestOfTurns(
      2,
      [&] {
        zenk::OnOneThread([&] {
          zenk::CMangaEngine read(nullptr, nullptr);
          if (!zenk::ReadPsdLayered(Wide(psd), read, true, false, nullptr)) std::abort();
        });
      },
      [&] { magickRead = magickRead && ReadWithImageMagick(psd); });
  if (!magickRead) {
    std::printf("%-13s  ImageMagick could not read the page\n", "psd-read");
    ok = false;
  } else {
    std::snprintf(figures, sizeof figures, "%6.2f s against ImageMagick %6.2f s (%lld MB, one thread each)",
                  oursPsd, imagemagick, static_cast<long long>(std::filesystem::file_size(psd) >> 20));
    ok &= PrintLine("psd-read", imagemagick / oursPsd, 2.0, figures);
  }
  MagickCoreTerminus();
  return ok ? 0 : 1;
}
