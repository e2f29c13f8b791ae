#include "core/view/parallel_copy.h"

#include <algorithm>

#include "core/base/parallel.h"
#include "core/raster/pixel/image32.h"

namespace zenk {
namespace {

// Bands of at least this many rows; smaller images are done on the calling thread.
constexpr std::int32_t kMinRows = 64;
constexpr std::int32_t kMaxBands = 16;

template <class Job>
void ForRowBands(std::int32_t height, Job job) {
  const std::int32_t bands = std::clamp(height / kMinRows, 1, kMaxBands);
  if (bands == 1) {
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
    if (!destination.Resize(source.GetWidth(), source.GetHeight())) return;
  }
  CopyImageRows(destination, 0, 0, source);
}

void FillRows(CImage32& image, std::uint32_t color) {
  ForRowBands(image.GetHeight(), [&](std::int32_t first, std::int32_t last) {
    image.FillRect(0, first, image.GetWidth(), last - first, color);
  });
}

}  // namespace zenk
