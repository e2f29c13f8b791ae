/*
 * Recomputes pixels of a 32-bit plane from their own channels in two ways. FilterArgb32 walks the
 * tile range itself, because it may have to write where no tile exists yet, and gets each new
 * value from ArgbPixel. The two monochrome filters only supply a grey formula to FilterMono, which
 * runs it over the shared colour walk and keeps alpha. Both ways mix old and new by the mask value
 * where a pixel is partly selected.
 */
#include "core/filters/argb_mono.h"

#include <cstdint>

#include "core/base/progress.h"
#include "core/filters/colour_pass.h"
#include "core/filters/mask_mix.h"
#include "core/raster/pixel/luma.h"

namespace zenk {
namespace {

std::uint32_t SourceValue(ArgbSource source, std::uint32_t a, std::uint32_t r, std::uint32_t g,
                          std::uint32_t b) {
  switch (source) {
    case ArgbSource::A:
      return a;
    case ArgbSource::R:
      return r;
    case ArgbSource::G:
      return g;
    case ArgbSource::B:
      return b;
    case ArgbSource::InverseA:
      return 255 - a;
    case ArgbSource::InverseR:
      return 255 - r;
    case ArgbSource::InverseG:
      return 255 - g;
    case ArgbSource::InverseB:
      return 255 - b;
    case ArgbSource::Zero:
      return 0;
    case ArgbSource::Full:
      return 255;
    case ArgbSource::Grey:
      // The sum is at most 765, so the truncated third fits a byte: (10, 20, 31) gives 61 / 3 =
      // 20.
      return (r + g + b) / 3;
    case ArgbSource::InverseGrey:
      return 255 - (r + g + b) / 3;
  }
  return 0;
}

// `grey` must return 0 to 255, as its result is shifted into the three colour bytes without
// masking.
template <class Grey>
void FilterMono(const TFilterParam& param, CImageTile32& plane, const Grey& grey) {
  WalkColourTiles32(
      param, plane,
      [&](std::uint32_t& pixel, CImage32&, std::int32_t, std::int32_t, std::uint32_t m, ColourMaskCase) {
        if ((pixel >> 24) == 0) return;
        const std::uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        const std::uint32_t y = grey(r, g, b);
        // With c = 200, y = 100 and m = 128 this is (127 * 200 + 128 * 100) / 255 = 149.
        auto mix = [&](std::uint32_t c) { return m == 255 ? y : ((255 - m) * c + m * y) / 255; };
        pixel = (pixel & 0xFF000000u) | (mix(r) << 16) | (mix(g) << 8) | mix(b);
      });
}

}  // namespace

const char* const kArgbSourceTexts[12] = {
    "A",       "R",       "G", "B",   "255 - A",         "255 - R",
    "255 - G", "255 - B", "0", "255", "(R + G + B) / 3", "255 - (R + G + B) / 3",
};

// The channels are unpacked before any is replaced, so swaps work: r = B with b = R turns
// 0xFF102030 into 0xFF302010.
std::uint32_t ArgbPixel(std::uint32_t pixel, const TArgbChoice& choice) {
  const std::uint32_t a = pixel >> 24, r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  return (SourceValue(choice.a, a, r, g, b) << 24) | (SourceValue(choice.r, a, r, g, b) << 16) |
         (SourceValue(choice.g, a, r, g, b) << 8) | SourceValue(choice.b, a, r, g, b);
}

void FilterArgb32(const TFilterParam& param, CImageTile32& plane, const TArgbChoice& choice) {
  // With these two sources alpha 0 stays 0, so a missing tile has nothing to gain; InverseA, for
  // one, would make it 255.
  const bool emptyStaysEmpty = choice.a == ArgbSource::A || choice.a == ArgbSource::Zero;
  const CImageTile8* mask = param.mask;
  std::int32_t col0 = 0, row0 = 0, cols = 0, rows = 0;
  RectToTileRange(param.rect, col0, row0, cols, rows);
  const double total = static_cast<double>(cols) * rows;
  std::int32_t counter = 0;
  for (std::int32_t row = row0; row < row0 + rows; ++row) {
    for (std::int32_t col = col0; col < col0 + cols; ++col) {
      // Counts skipped positions too, so progress follows the place in the range.
      ++counter;
      if (!plane.IsTileInRange(col, row)) continue;
      if (plane.GetTile(col, row) == nullptr && emptyStaysEmpty) continue;
      ReportProgressPercent(param.progress, counter / total * 100.0);
      for (std::int32_t y = row * 128; y < row * 128 + 128; ++y) {
        for (std::int32_t x = col * 128; x < col * 128 + 128; ++x) {
          const std::uint32_t p = plane.GetPixel(x, y);
          std::uint32_t out = ArgbPixel(p, choice);
          // The undo step covers only the selection's bounds, so the pass changes only what is selected.
          if (mask != nullptr) {
            const std::uint32_t m = mask->GetPixel(x + param.maskOffsetX, y + param.maskOffsetY);
            if (m == 0) continue;
            if (m != 255) out = MixByMask(out, p, m);
          }
          // Unchanged values are not written, which spares SetPixel calls where the choice alters
          // nothing.
          if (out != p) plane.SetPixel(x, y, out);
        }
      }
    }
  }
}

void FilterMonoLuma32(const TFilterParam& param, CImageTile32& plane) {
  FilterMono(param, plane, [](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    // Blue goes first, the reverse of the lambda's arguments.
    const std::uint8_t bgr[3] = {static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g),
                                 static_cast<std::uint8_t>(r)};
    return ColorLumaBytes(bgr);
  });
}

void FilterMonoAverage32(const TFilterParam& param, CImageTile32& plane) {
  FilterMono(param, plane, [](std::uint32_t r, std::uint32_t g, std::uint32_t b) { return (r + g + b) / 3; });
}

}  // namespace zenk
