// The screened 1-bit copy of an 8-bit layer that prints as a halftone.
#include <algorithm>
#include <vector>

#include "core/base/parallel.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

namespace zenk {
namespace {

constexpr int kBatch = 12;

// Turns a negative layer offset into the equivalent shift within one screen period, which keeps
// that shift from being negative. With offset -130 and period 50, m is 30 and the result is 20,
// since -130 + 3 * 50 = 20. Offsets of 0 or more and a period of 0 or less give 0.
std::int32_t PhaseOf(std::int32_t offset, std::int32_t period) {
  if (offset >= 0 || period <= 0) return 0;
  // Widened before the negation because the lowest 32-bit value has no positive counterpart.
  const std::int32_t m = static_cast<std::int32_t>((-std::int64_t{offset}) % period);
  return m != 0 ? period - m : 0;
}

void ScreenHalftoneTile(const CHalftoneData& screen, CImageTile1& bits, const CImageTile8& grey,
                        std::int32_t column, std::int32_t row, std::int32_t px, std::int32_t py) {
  CImage1* d = bits.GetTile(column, row);
  const CImage8* s = grey.GetTile(column, row);
  if (d == nullptr || s == nullptr) return;
  for (std::int32_t i = 0; i < 128; ++i) {
    for (std::int32_t j = 0; j < 128; ++j) {
      const std::uint8_t level = s->GetPixel(j, i);
      // Plane-wide coordinates, not tile-local ones, go to the screen, so the dot pattern runs on
      // unbroken over tile borders: pixel 5 of column 2 is sampled at x = 261 + px.
      d->SetPixel(j, i, screen.IsDot(column * 128 + px + j, row * 128 + i + py, level) ? 1 : 0);
    }
  }
}

// What one screening worker is given: the shared screen, both planes and its own tile.
struct THalftoneWorker {
  const CHalftoneData* screen;
  CImageTile1* bits;
  const CImageTile8* grey;
  std::int32_t column;
  std::int32_t row;
  std::int32_t offsetX;
  std::int32_t offsetY;
};

// The body of one worker: screens its tile at the phase of the layer offset; ends with 0.
int ScreenHalftoneThread(const THalftoneWorker& worker) {
  std::int32_t px = 0;
  std::int32_t py = 0;
  GetHalftonePhase(*worker.screen, worker.offsetX, worker.offsetY, px, py);
  ScreenHalftoneTile(*worker.screen, *worker.bits, *worker.grey, worker.column, worker.row, px, py);
  return 0;
}

}  // namespace

void GetHalftonePhase(const CHalftoneData& screen, std::int32_t offsetX, std::int32_t offsetY,
                      std::int32_t& px, std::int32_t& py) {
  px = PhaseOf(offsetX, screen.GetPeriodX());
  py = PhaseOf(offsetY, screen.GetPeriodY());
}

void ScreenHalftoneRect(const CHalftoneData& screen, CImageTile1& bits, const CImageTile8& grey,
                        std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t offsetX,
                        std::int32_t offsetY) {
  NRECT r(x, y, w, h);
  NRECT clipped;
  NRECT::Intersect(clipped, r, NRECT(0, 0, bits.GetWidth(), bits.GetHeight()));
  if (clipped.IsEmpty()) return;
  // Tiles are screened whole, so pixels of a touched tile that lie outside the given rectangle are
  // redone too.
  clipped.AlignToGrid2(128, 128);
  // Workers never create tiles: the work list's 1-bit tiles exist before they start.
  std::vector<std::pair<std::int32_t, std::int32_t>> work;
  for (std::int32_t row = clipped.y / 128; row < (clipped.y + clipped.h) / 128; ++row) {
    for (std::int32_t column = clipped.x / 128; column < (clipped.x + clipped.w) / 128; ++column) {
      if (grey.TileExists(column, row)) {
        work.emplace_back(column, row);
        bits.GetTileOrCreate(column, row);
      } else {
        // No grey tile means no dots, so a 1-bit tile left from earlier content has to go.
        bits.FreeTile(column, row);
      }
    }
  }
  // A list of 30 tiles runs as batches of 12, 12 and 6. The lambda holds locals by reference, so
  // it depends on RunWorkers returning after its workers are done.
  for (std::size_t first = 0; first < work.size(); first += kBatch) {
    const int count = static_cast<int>(std::min<std::size_t>(kBatch, work.size() - first));
    RunWorkers(
        count,
        [&](int k) {
          const auto [column, row] = work[first + k];
          ScreenHalftoneThread({&screen, &bits, &grey, column, row, offsetX, offsetY});
        },
        count);
  }
}

// Stores the settings and prepares the screen but draws no dots: UpdateHalftoneRect() or
// RebuildHalftone() has to follow before the 1-bit plane shows the new screen. Type 0 releases the
// screen and leaves the 1-bit plane as it is.
void CMangaLayer::SetHalftone(std::int32_t type, std::int32_t lines, bool allocate) {
  if (!Is8bpp()) return;
  prop_.halftoneType = type;
  prop_.halftoneLines = std::max(lines, 5);
  if (type == 0) {
    halftone_.Free();
    return;
  }
  halftone_.Allocate();
  halftone_.Setup(type, prop_.halftoneLines, engine_ != nullptr ? engine_->GetDpi() : 600);
  if (allocate) {
    plane1_.Resize(plane8_.GetWidth(), plane8_.GetHeight());
    mipmap1_.ResizeLevels();
  }
}

void CMangaLayer::ReapplyHalftone() {
  SetHalftone(prop_.halftoneType, prop_.halftoneLines, true);
}

void CMangaLayer::RebuildHalftone() {
  if (!Is8bpp()) return;
  // Freed before the bounds and the type are checked, so an emptied layer or type 0 ends up with
  // no dots.
  plane1_.FreeTiles();
  mipmap1_.FreeLevels();
  const NRECT bounds = plane8_.GetUsedBounds();
  if (!bounds.IsEmpty()) UpdateHalftoneRect(bounds.x, bounds.y, bounds.w, bounds.h);
}

void CMangaLayer::UpdateHalftoneRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  if (!Is8bpp() || prop_.halftoneType == 0) return;
  if (plane1_.GetWidth() != plane8_.GetWidth() || plane1_.GetHeight() != plane8_.GetHeight()) {
    plane1_.Resize(plane8_.GetWidth(), plane8_.GetHeight());
    mipmap1_.ResizeLevels();
  }
  ScreenHalftoneRect(halftone_, plane1_, plane8_, x, y, w, h, prop_.offsetX, prop_.offsetY);
  // The reduced levels are derived from the 1-bit plane, so they are rebuilt after the screening.
  mipmap1_.BuildPart(x, y, w, h);
}

}  // namespace zenk
