/*
 * Splits whole-image copies and fills into bands of rows and hands them to workers, each band
 * writing rows of its own. `ForRowBands` chooses the bands, and the public functions supply the
 * work for one. The two fill-around functions share `FillAround`, where a null source means the
 * rectangle keeps its pixels.
 */
#include "core/view/parallel_copy.h"

#include <algorithm>

#include "core/base/parallel.h"
#include "core/raster/geom/rect.h"
#include "core/raster/pixel/image32.h"

namespace zenk {
namespace {

// Bands of at least this many rows; smaller images are done on the calling thread.
constexpr std::int32_t kMinRows = 64;
constexpr std::int32_t kMaxBands = 16;

// Height alone sets the band count: 1080 rows give 16 bands of 68, the last trimmed to rows 1020
// to 1080. Of `threads` only the value 1 matters here. The jobs use the caller's locals by
// reference, so `RunWorkers` must not return before they finish.
template <class Job>
void ForRowBands(std::int32_t height, Job job, int threads = 0) {
  const std::int32_t bands = std::clamp(height / kMinRows, 1, kMaxBands);
  if (bands == 1 || threads == 1) {
    job(0, height);
    return;
  }
  const std::int32_t rows = (height + bands - 1) / bands;
  RunWorkers(bands, [&](int i) {
    const std::int32_t first = i * rows;
    const std::int32_t last = std::min(height, first + rows);
    if (first < last) job(first, last);
  });
}

}  // namespace

void CopyImageRows(CImage32& destination, std::int32_t dx, std::int32_t dy, const CImage32& source) {
  ForRowBands(source.GetHeight(), [&](std::int32_t first, std::int32_t last) {
    destination.CopyRect(dx, dy + first, source, 0, first, source.GetWidth(), last - first);
  });
}

void AssignRows(CImage32& destination, const CImage32& source) {
  if (destination.GetWidth() != source.GetWidth() || destination.GetHeight() != source.GetHeight()) {
    // A failed resize ends the call with nothing copied and no result to tell the caller.
    if (!destination.Resize(source.GetWidth(), source.GetHeight())) return;
  }
  CopyImageRows(destination, 0, 0, source);
}

void FillRows(CImage32& image, std::uint32_t color) {
  ForRowBands(image.GetHeight(), [&](std::int32_t first, std::int32_t last) {
    image.FillRect(0, first, image.GetWidth(), last - first, color);
  });
}

namespace {

// The colour around the placed rectangle, and with a source its rows inside it.
void FillAround(CImage32& destination, std::uint32_t color, std::int32_t dx, std::int32_t dy, std::int32_t w,
                std::int32_t h, const CImage32* source, int threads) {
  const std::int32_t width = destination.GetWidth();
  NRECT placed;
  NRECT::Intersect(placed, NRECT(dx, dy, w, h), NRECT(0, 0, width, destination.GetHeight()));
  if (placed.w <= 0 || placed.h <= 0) {
    FillRows(destination, color);
    return;
  }
  const std::int32_t top = placed.y;
  const std::int32_t bottom = placed.y + placed.h;
  const std::int32_t right = placed.x + placed.w;
  ForRowBands(
      destination.GetHeight(),
      [&](std::int32_t first, std::int32_t last) {
        // Clamping both edges into the band covers every position of the rectangle. With the
        // rectangle on rows 100 to 200, band 75 to 150 gets `from` 100 and `to` 150; band 225 to
        // 300 gets 225 twice and is all colour.
        const std::int32_t from = std::clamp(top, first, last);
        const std::int32_t to = std::clamp(bottom, first, last);
        destination.FillRect(0, first, width, from - first, color);
        if (from < to) {
          destination.FillRect(0, from, placed.x, to - from, color);
          if (source != nullptr) {
            // Subtracting the offset finds the source pixel: at `dx` -20 the visible part starts
            // at column 0, which is source column 20.
            destination.CopyRect(placed.x, from, *source, placed.x - dx, from - dy, placed.w, to - from);
          }
          destination.FillRect(right, from, width - right, to - from, color);
        }
        destination.FillRect(0, to, width, last - to, color);
      },
      threads);
}

}  // namespace

void FillAroundAndCopyRows(CImage32& destination, std::uint32_t color, std::int32_t dx, std::int32_t dy,
                           const CImage32& source, int threads) {
  FillAround(destination, color, dx, dy, source.GetWidth(), source.GetHeight(), &source, threads);
}

void FillAroundRows(CImage32& destination, std::uint32_t color, std::int32_t dx, std::int32_t dy,
                    std::int32_t width, std::int32_t height, int threads) {
  FillAround(destination, color, dx, dy, width, height, nullptr, threads);
}

}  // namespace zenk
