/*
 * Marks a region in a document-sized 8-bit coverage plane, then paints through it. The flood
 * functions differ in how they turn a pixel into a 32-bit key, while FloodRegion does the walking
 * for them. EditFillBucket picks the source, grows and smooths the mask, and hands it to
 * FillShapeToActiveLayer, the first step that changes the layer. A failed flood or a cancelled
 * growth can therefore simply return.
 */
#include "core/edit/bucket_fill.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/edit/edit_context.h"
#include "core/edit/edit_frame.h"
#include "core/edit/mask_grow.h"
#include "core/engine/engine_busy.h"
#include "core/engine/layer_overlay.h"
#include "core/engine/manga_engine.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/undo/manga_undo.h"
#include "core/raster/blend/blend_op.h"

namespace zenk {
namespace {

/// The scanline flood: each seed taken from the queue fills its whole run of matching pixels and
/// queues one seed for every run of matching, unmarked pixels next to it above and below.
template <class KeyAt>
void FloodRegion(std::int32_t width, std::int32_t height, const KeyAt& keyAt, CImageTile8& mark,
                 std::int32_t x, std::int32_t y, std::uint8_t value, const NRECT* bounds) {
  // The scan window is [left, right) by [top, bottom). The far edges of bounds are summed in 64
  // bits so that a large x plus w cannot overflow before the min.
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = width;
  std::int32_t bottom = height;
  if (bounds != nullptr) {
    left = std::max(left, bounds->x);
    top = std::max(top, bounds->y);
    right = std::min<std::int64_t>(right, std::int64_t{bounds->x} + bounds->w);
    bottom = std::min<std::int64_t>(bottom, std::int64_t{bounds->y} + bounds->h);
  }
  // A seed outside bounds just marks nothing, and the callers below still report true, so a true
  // result does not promise a non-empty mark.
  if (x < left || x >= right || y < top || y >= bottom) return;
  const std::uint32_t target = keyAt(x, y);
  std::vector<std::pair<std::int32_t, std::int32_t>> queue{{x, y}};
  for (std::size_t i = 0; i < queue.size(); ++i) {
    // The pair is copied out because emplace_back below can move the vector's storage while the
    // loop runs.
    const auto [seedX, row] = queue[i];
    // mark doubles as the visited set. So value must be non-zero and mark must start empty: a run
    // written as 0 would look unvisited and be queued again, and a stray non-zero pixel would stop
    // the run it seeds.
    if (mark.GetPixel(seedX, row) != 0) continue;
    std::int32_t first = seedX;
    std::int32_t last = seedX;
    while (first - 1 >= left && keyAt(first - 1, row) == target) --first;
    while (last + 1 < right && keyAt(last + 1, row) == target) ++last;
    mark.FillRect(first, row, last - first + 1, 1, value);
    for (const std::int32_t next : {row - 1, row + 1}) {
      if (next < top || next >= bottom) continue;
      // True when the next matching pixel opens a new run. With matches at 4, 5, 8 and 9 of a span
      // 4 to 9, seeds go in at 4 and 8. Testing a run's first pixel is enough, since runs are
      // filled whole: if it is marked, so are the others.
      bool startsRun = true;
      for (std::int32_t at = first; at <= last; ++at) {
        if (keyAt(at, next) != target) {
          startsRun = true;
        } else if (startsRun) {
          if (mark.GetPixel(at, next) == 0) queue.emplace_back(at, next);
          startsRun = false;
        }
      }
    }
  }
}

// Colour bits under zero alpha are dropped: 0x00FFFFFF and 0x00000000 both give 0 and flood
// together, while 0x01000000 keeps its own key.
std::uint32_t Key32(std::uint32_t pixel) {
  return (pixel >> 24) == 0 ? 0 : pixel;
}

template <class Plane>
void CopyAtOffset(const Plane& source, std::int32_t ox, std::int32_t oy, std::int32_t width,
                  std::int32_t height, Plane& target) {
  target.Resize(width, height);
  target.CopyPlane(ox, oy, source);
}

/// Draws a whole 32-bit plane onto another at (x, y), blending normally and uniting alpha.
void BlitTile32Whole(CImageTile32& dest, std::int32_t x, std::int32_t y, const CImageTile32& source) {
  TBltOp32 over;
  over.op = OpCode(BlendOp::NormalAlpha);
  dest.BltPlane(over, x, y, source);
}

/// The region over the active layer's own pixels, in document coordinates. The plane is flooded in
/// place when it lies exactly on the document, else through a document-sized copy at its pixel offset.
bool FloodActiveLayer(const CMangaEngine& engine, const CMangaLayer& layer, CImageTile8& mark, std::int32_t x,
                      std::int32_t y, const NRECT* bounds) {
  const std::int32_t w = engine.GetWidth();
  const std::int32_t h = engine.GetHeight();
  const std::int32_t ox = layer.GetOffsetX();
  const std::int32_t oy = layer.GetOffsetY();
  // Offset and size both have to match: a plane at (0, 0) but smaller than the document would not
  // cover every pixel that mark has.
  const bool aligned = ox == 0 && oy == 0 && layer.GetWidth() == w && layer.GetHeight() == h;
  if (layer.Is32bpp()) {
    // Overlay items force the copy even on an aligned plane, because they are drawn into it and
    // the layer's own tiles must stay as they are.
    const bool withItems = layer.GetOverlay().HasItems();
    if (aligned && !withItems) return FloodFillTile32(layer.GetTile32(), mark, x, y, 255, bounds);
    CImageTile32 copy;
    CopyTilesAtOffset32(layer.GetTile32(), ox, oy, w, h, copy);
    // Panel frames and placed images on the layer bound the region as they are seen.
    if (withItems) BlitTile32Whole(copy, 0, 0, layer.GetOverlay().GetImage());
    return FloodFillTile32(copy, mark, x, y, 255, bounds);
  }
  if (layer.Is8bpp()) {
    if (aligned) return FloodFillTile8(layer.GetTile8(), mark, x, y, 255, bounds);
    CImageTile8 copy;
    CopyTilesAtOffset8(layer.GetTile8(), ox, oy, w, h, copy);
    return FloodFillTile8(copy, mark, x, y, 255, bounds);
  }
  if (layer.Is1bpp()) {
    if (aligned) return FloodFillTile1(layer.GetTile1(), mark, x, y, 255, bounds);
    CImageTile1 copy;
    CopyTilesAtOffset1(layer.GetTile1(), ox, oy, w, h, copy);
    return FloodFillTile1(copy, mark, x, y, 255, bounds);
  }
  return false;
}

bool IsBlack(std::uint32_t pixel) {
  return (pixel & 0x00FFFFFFu) == 0;
}

}  // namespace

void CopyTilesAtOffset32(const CImageTile32& source, std::int32_t ox, std::int32_t oy, std::int32_t width,
                         std::int32_t height, CImageTile32& target) {
  CopyAtOffset(source, ox, oy, width, height, target);
}

void CopyTilesAtOffset8(const CImageTile8& source, std::int32_t ox, std::int32_t oy, std::int32_t width,
                        std::int32_t height, CImageTile8& target) {
  CopyAtOffset(source, ox, oy, width, height, target);
}

void CopyTilesAtOffset1(const CImageTile1& source, std::int32_t ox, std::int32_t oy, std::int32_t width,
                        std::int32_t height, CImageTile1& target) {
  CopyAtOffset(source, ox, oy, width, height, target);
}

bool FloodFillMerged(CMangaEngine& engine, CImageTile8& mark, std::int32_t x, std::int32_t y,
                     std::uint8_t value, bool withSelection, const NRECT* bounds) {
  if (x < 0 || y < 0 || x >= engine.GetWidth() || y >= engine.GetHeight()) return false;
  if (withSelection && engine.GetActiveSelect() == nullptr) return false;
  // The flood moves a row at a time, so the rows are composed ahead in bands, on every core.
  constexpr std::int32_t kSpread = 8;
  // One pointer per document row, filled on first use and kept for the whole flood. The engine's
  // row buffers must last as long, so EditFillBucket frees them after the flood has returned.
  std::vector<const std::uint32_t*> rows(static_cast<std::size_t>(engine.GetHeight()), nullptr);
  const auto rowAt = [&](std::int32_t py) {
    const std::uint32_t*& row = rows[static_cast<std::size_t>(py)];
    if (row == nullptr) {
      engine.PrepareMergedRows(py, kSpread, withSelection);
      row = engine.GetMergedRow(py, withSelection);
    }
    return row;
  };
  if (rowAt(y) == nullptr) return false;
  const auto keyAt = [&](std::int32_t px, std::int32_t py) { return rowAt(py)[px]; };
  FloodRegion(engine.GetWidth(), engine.GetHeight(), keyAt, mark, x, y, value, bounds);
  return true;
}

bool FloodFillTile32(const CImageTile32& source, CImageTile8& mark, std::int32_t x, std::int32_t y,
                     std::uint8_t value, const NRECT* bounds) {
  if (x < 0 || y < 0 || x >= source.GetWidth() || y >= source.GetHeight()) return false;
  const auto keyAt = [&](std::int32_t px, std::int32_t py) { return Key32(source.GetPixel(px, py)); };
  FloodRegion(source.GetWidth(), source.GetHeight(), keyAt, mark, x, y, value, bounds);
  return true;
}

bool FloodFillTile8(const CImageTile8& source, CImageTile8& mark, std::int32_t x, std::int32_t y,
                    std::uint8_t value, const NRECT* bounds) {
  if (x < 0 || y < 0 || x >= source.GetWidth() || y >= source.GetHeight()) return false;
  const auto keyAt = [&](std::int32_t px, std::int32_t py) -> std::uint32_t {
    return source.GetPixel(px, py);
  };
  FloodRegion(source.GetWidth(), source.GetHeight(), keyAt, mark, x, y, value, bounds);
  return true;
}

bool FloodFillTile1(const CImageTile1& source, CImageTile8& mark, std::int32_t x, std::int32_t y,
                    std::uint8_t value, const NRECT* bounds) {
  if (x < 0 || y < 0 || x >= source.GetWidth() || y >= source.GetHeight()) return false;
  const auto keyAt = [&](std::int32_t px, std::int32_t py) -> std::uint32_t {
    return source.GetPixel(px, py) != 0 ? 1 : 0;
  };
  FloodRegion(source.GetWidth(), source.GetHeight(), keyAt, mark, x, y, value, bounds);
  return true;
}

// Dividing by n + 2 keeps the ramp off 0 and 255. With n = 4, Rise gives 42, 85, 127, 170 and Fall
// 213, 170, 128, 85. Bump and Dip run at double slope and turn at n / 2: 84, 170, 171, 85 and 171,
// 85, 84, 170. With n = 1, half is 0, so they use their second formula and give 85 and 170.
std::int32_t RampOpacity(RampKind kind, std::int32_t i, std::int32_t n) {
  const std::int32_t c = n + 2;
  const std::int32_t half = n / 2;
  switch (kind) {
    case RampKind::Rise:
      return (i + 1) * 255 / c;
    case RampKind::Bump:
      return i < half ? ((i + 1) * 255 / c) * 2 : 255 - ((i - half + 1) * 255 / c) * 2;
    case RampKind::Fall:
      return 255 - (i + 1) * 255 / c;
    case RampKind::Dip:
      return i < half ? 255 - ((i + 1) * 255 / c) * 2 : ((i - half + 1) * 255 / c) * 2;
  }
  return 0;
}

// SmoothMaskEdges passes the address of a lambda's by-value parameter, so there the advance of *x
// is dropped and SmoothLine moves its own position.
void DrawRampRow(CImageTile8& ramp, RampKind kind, std::int32_t* x, std::int32_t y, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) ramp.PlotLinePixel(*x + i, y, 255, RampOpacity(kind, i, n));
  *x += n;
}

void DrawRampColumn(CImageTile8& ramp, RampKind kind, std::int32_t x, std::int32_t* y, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) ramp.PlotLinePixel(x, *y + i, 255, RampOpacity(kind, i, n));
  *y += n;
}

namespace {

/// One axis of the edge smoothing. `at(u, v)` reads the mask with u along the scan and v across it; a
/// run of empty pixels beside the region on the neighbouring line `v + side` becomes a ramp.
template <class At, class Draw>
void SmoothLine(const At& at, const Draw& draw, std::int32_t v, std::int32_t begin, std::int32_t end) {
  // Measures the run starting at the empty pixel u and leaves its length in n. The run goes on
  // while the line is partly covered, or empty beside a non-empty neighbour. The returned pixel is
  // the one that stopped it: 255 where the line meets the region, 0 where the neighbour's edge
  // ends.
  auto walk = [&](std::int32_t u, std::int32_t n2, std::int32_t& n) {
    n = 1;
    for (;;) {
      const std::int32_t a = at(u + n, v);
      const std::int32_t b = at(u + n, n2);
      const bool soft = a != 0 && a != 255;
      if ((a == 0 && b == 255) || soft || (a == 0 && b != 0 && b != 255)) {
        ++n;
        continue;
      }
      return a;
    }
  };
  std::int32_t u = begin;
  while (u < end) {
    std::int32_t current = at(u, v);
    if (current != 0) {
      ++u;
      continue;
    }
    bool drew = false;
    for (const std::int32_t side : {1, -1}) {
      const std::int32_t n2 = v + side;
      // The neighbour's edge starts at u, so coverage climbs from the open end. Four empty pixels
      // stopped by a full one get Rise with n = 4; if the neighbour ends first, the run is open at
      // both ends and gets Bump.
      if (current == 0 && at(u - 1, n2) == 0 && at(u, n2) == 255) {
        std::int32_t n = 0;
        const std::int32_t a = walk(u, n2, n);
        draw(a == 255 ? RampKind::Rise : RampKind::Bump, u, v, n);
        u += n;
        current = a;
        drew = true;
      }
      // The neighbour is full before u as well, so the ramp starts high and fades: Fall to an open
      // end, Dip when a full pixel closes the far end. current is tested again because the first
      // case may have moved u onto a full pixel.
      if (current == 0 && at(u - 1, n2) == 255 && at(u, n2) == 255) {
        std::int32_t n = 0;
        const std::int32_t a = walk(u, n2, n);
        draw(a == 255 ? RampKind::Dip : RampKind::Fall, u, v, n);
        u += n;
        current = a;
        drew = true;
      }
    }
    // A ramp moves u on by at least 1; without one this step does, so the scan ends.
    if (!drew) ++u;
  }
}

}  // namespace

bool SmoothMaskEdges(CImageTile8& mask, const NRECT& rect) {
  // Ramps collect in a plane of their own so that both passes read the mask as it was. Drawn in
  // place, the row ramps would count as partly covered pixels in the column pass.
  CImageTile8 ramp;
  ramp.Resize(mask.GetWidth(), mask.GetHeight());
  const auto across = [&](std::int32_t u, std::int32_t v) -> std::int32_t { return mask.GetPixel(u, v); };
  const auto down = [&](std::int32_t u, std::int32_t v) -> std::int32_t { return mask.GetPixel(v, u); };
  for (std::int32_t y = rect.y; y < rect.y + rect.h; ++y) {
    SmoothLine(
        across,
        [&](RampKind kind, std::int32_t u, std::int32_t v, std::int32_t n) {
          DrawRampRow(ramp, kind, &u, v, n);
        },
        y, rect.x, rect.x + rect.w);
  }
  for (std::int32_t x = rect.x; x < rect.x + rect.w; ++x) {
    SmoothLine(
        down,
        [&](RampKind kind, std::int32_t u, std::int32_t v, std::int32_t n) {
          DrawRampColumn(ramp, kind, v, &u, n);
        },
        x, rect.y, rect.y + rect.h);
  }
  // Or leaves full pixels at 255 and takes the ramp's value where the mask is 0.
  TBltOp8 orOp;
  orOp.op = OpCode(BlendOp::Or);
  mask.BltPlane(orOp, 0, 0, ramp);
  return true;
}

void EditFillBucket(CEditContext* event, std::int32_t x, std::int32_t y, std::uint32_t colour,
                    std::uint8_t opacity, std::int32_t extend, const TProgressCallback& progress) {
  static_cast<void>(opacity);
  if (event == nullptr || event->GetEngine() == nullptr || event->GetControl() == nullptr) return;
  CMangaEngine& engine = *event->GetEngine();
  const CMangaControl& control = *event->GetControl();
  if (x < 0 || y < 0 || x >= engine.GetWidth() || y >= engine.GetHeight()) return;
  // The test reads the merged document, not the active layer, so black ink on another layer blocks
  // the click too.
  if (control.bucketProtect && !event->IsCtrlDown() && IsBlack(engine.GetMergedPixel(x, y))) return;
  if (IsEngineBusy()) return;
  CEngineBusyGuard busy;
  CMangaLayer* layer = engine.GetActiveLayer();
  CMangaUndo* undo = event->GetUndo();
  if (layer == nullptr || undo == nullptr || !layer->IsVisible() || layer->IsLocked()) return;
  const std::string caption = "Fill (Bucket)";
  NRECT bounds;
  const NRECT* limit = nullptr;
  // The clicked pixel must itself be selected. The flood is held to the selection's bounding
  // rectangle, not its outline; without a selection limit stays null and the whole document is
  // open.
  if (const CMangaSelect* select = GetActiveSelection(engine)) {
    if (select->GetMask().GetPixel(x, y) == 0) return;
    bounds = select->GetMask().GetPaintedBounds();
    limit = &bounds;
  }
  CEditProgressScope window(*event, true);
  if (layer->IsVector()) return;
  CImageTile8 coverage;
  MakeCoveragePlane(engine, coverage);
  bool filled = false;
  if (control.bucketType == static_cast<std::int32_t>(BucketReference::Merged)) {
    filled = FloodFillMerged(engine, coverage, x, y, 255, false, limit);
  } else {
    filled = FloodActiveLayer(engine, *layer, coverage, x, y, limit);
  }
  engine.FreeRowBuffers();
  if (filled && extend != 0) filled = GrowMask8(coverage, extend, progress);
  // Cancelling ends here, before the layer is touched. A growth that was cancelled has cleared
  // filled and returns on the next line with nothing recorded.
  window.DisableProgressCancel();
  if (!filled) return;
  if (control.bucketAA) SmoothMaskEdges(coverage, coverage.GetUsedBounds());
  NRECT changed;
  FillShapeToActiveLayer(&changed, colour, coverage, engine, *undo, caption);
  RefreshLayerNRect(event->GetView(), *layer, changed);
}

}  // namespace zenk
