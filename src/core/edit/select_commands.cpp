/*
 * Replaces or transforms the engine's active selection mask as a whole and records the old mask
 * for undo. A command gets its mask, engine and undo object from FindTarget, passes the untouched
 * mask and its kind to Record, then writes the new values. The outline is built after the last
 * write, because it is derived from the mask or from the rectangle just filled. Commands that can
 * be cancelled go through ChangeByCopy, while the pixel and colour commands write the mask row by
 * row.
 */
#include "core/edit/select_commands.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/base/parallel.h"
#include "core/edit/edit_context.h"
#include "core/edit/edit_frame.h"
#include "core/edit/mask_grow.h"
#include "core/engine/engine_busy.h"
#include "core/engine/manga_engine.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/undo/manga_undo.h"
#include "core/filters/gauss.h"

namespace zenk {
namespace {

// Tile width in pixels, used to size the mask row buffers in whole tiles: three tile columns give
// 384 bytes, even if the mask is only 300 wide.
constexpr std::int32_t kTile = 128;

std::int32_t Kind(SelectShape shape) {
  return static_cast<std::int32_t>(shape);
}

/// The selection a command changes, with what it needs; null pieces refuse the command.
struct TSelectTarget {
  CMangaEngine* engine = nullptr;
  CMangaSelect* select = nullptr;
  CMangaUndo* undo = nullptr;
  // Which of the engine's selections is active; it goes into the undo record along with the mask.
  std::int32_t index = -1;
};

// Each refusal returns with select still null, so callers test that one field, which also catches
// a null from GetActiveSelect. It refuses while the engine is busy, so callers create their own
// busy guard only after this call.
TSelectTarget FindTarget(const CEditContext* event) {
  TSelectTarget target;
  if (IsEngineBusy() || event == nullptr || event->GetEngine() == nullptr || event->GetUndo() == nullptr) {
    return target;
  }
  target.engine = event->GetEngine();
  target.select = target.engine->GetActiveSelect();
  target.undo = event->GetUndo();
  target.index = target.engine->GetSelects().GetActiveIndex();
  return target;
}

// Must run before the mask or the shape kind changes, since it passes on both as they are at the
// moment of the call.
void Record(const TSelectTarget& target, const std::string& caption) {
  const CImageTile8& mask = target.select->GetMask();
  target.undo->PushSelection(mask, NRECT(0, 0, mask.GetWidth(), mask.GetHeight()), target.index,
                             target.select->GetShapeKind(), caption);
}

// Call it after the last write to the mask, because Build reads the finished values. The caller
// chooses the rectangle to refresh.
void FinishFreeForm(CEditContext* event, CMangaSelect& select, const NRECT& changed) {
  select.GetAnts().Build(select.GetMask());
  select.SetShapeKind(Kind(SelectShape::FreeForm));
  RefreshSelectionRect(event->GetView(), select, changed.x, changed.y, changed.w, changed.h);
}

/// Extend, shrink and blur: the change runs on a copy, which becomes the mask only when it finished.
void ChangeByCopy(CEditContext* event, const std::string& caption,
                  const std::function<bool(CImageTile8& copy)>& change) {
  const TSelectTarget target = FindTarget(event);
  if (target.select == nullptr) return;
  // Held to the end of the function, so the engine also counts as busy during the progress calls
  // made by the change.
  const CEngineBusyGuard busy;
  CImageTile8& mask = target.select->GetMask();
  CImageTile8 copy;
  copy.CopyFrom(mask);
  // Leaving here drops the copy before Record has run, so a cancelled change touches neither the
  // undo list nor the mask.
  if (!change(copy)) return;
  Record(target, caption);
  mask.CopyFrom(copy);
  FinishFreeForm(event, *target.select, mask.GetUsedBounds());
}

/// The selection value of each pixel of a source row: alpha, grey value or set bit.
std::uint8_t SourceValue(const CImageTile32&, const std::uint8_t* row, std::int32_t x) {
  std::uint32_t pixel = 0;
  // Copies four bytes because a byte buffer promises no alignment for a 32-bit read. Alpha is the
  // top byte: 0x80FF0000 gives 128.
  std::memcpy(&pixel, row + std::int64_t{x} * 4, 4);
  return static_cast<std::uint8_t>(pixel >> 24);
}
std::uint8_t SourceValue(const CImageTile8&, const std::uint8_t* row, std::int32_t x) {
  return row[x];
}
std::uint8_t SourceValue(const CImageTile1&, const std::uint8_t* row, std::int32_t x) {
  // Bits are counted from the lowest one: x = 10 reads bit 2 of byte 1.
  return ((row[x >> 3] >> (x & 7)) & 1) != 0 ? 255 : 0;
}

/// Writes the source's values into the mask, row by row, with the source's pixel (0, 0) at document
/// pixel (ox, oy): replacing, or keeping the larger value. An unset bit writes 0, which a larger
/// mask value outlives.
template <class Plane>
void TakePixels(CImageTile8& mask, const Plane& source, std::int32_t ox, std::int32_t oy, bool add) {
  const std::int32_t width = mask.GetWidth();
  // The columns both planes share. A source 50 wide at ox = -20 over a mask 100 wide gives 0 to
  // 30, and x = 0 then reads source column 20.
  const std::int32_t first = std::max(0, ox);
  // Added in 64 bits, so a large offset plus the width can't overflow before it is limited to the
  // mask.
  const std::int32_t last = std::min<std::int64_t>(width, std::int64_t{ox} + source.GetWidth());
  if (first >= last) return;
  std::vector<std::uint8_t> from(static_cast<std::size_t>(source.GetTilesX()) * Plane::kChunkBytes);
  std::vector<std::uint8_t> to(static_cast<std::size_t>(mask.GetTilesX()) * kTile);
  // Starting at max(0, oy) keeps sy from going negative: with oy = -5 the first row is y = 0 and
  // sy = 5.
  for (std::int32_t y = std::max(0, oy); y < mask.GetHeight(); ++y) {
    const std::int32_t sy = y - oy;
    if (sy >= source.GetHeight()) break;
    // A source row without tiles adds nothing. When replacing, the caller has already emptied the
    // mask, so skipping the row leaves it at 0.
    if (!source.RowHasAnyTile(sy)) continue;
    if (source.ReadRowInto(from.data(), 0, sy, source.GetWidth()) == nullptr) continue;
    // The buffer is refilled for every row, or values of the row above would take part in the
    // maximum. The full width is read because the full width is written back, including columns
    // beside the source.
    if (add) {
      if (mask.ReadRowInto(to.data(), 0, y, width) == nullptr) continue;
    } else {
      std::fill(to.begin(), to.end(), 0);
    }
    for (std::int32_t x = first; x < last; ++x) {
      // With 200 in the mask and 90 in the source, adding keeps 200; when replacing, the buffer
      // holds 0 and the result is 90.
      to[x] = std::max(to[x], SourceValue(source, from.data(), x - ox));
    }
    mask.WriteRowFrom(to.data(), 0, y, width);
  }
}

}  // namespace

void EditSelectClear(CEditContext* event) {
  const TSelectTarget target = FindTarget(event);
  if (target.select == nullptr) return;
  Record(target, "Select (Clear)");
  target.select->Clear();
  target.select->SetShapeKind(Kind(SelectShape::Empty));
  RefreshSelectionCleared(event->GetView(), *target.select);
}

void EditSelectAll(CEditContext* event) {
  const TSelectTarget target = FindTarget(event);
  if (target.select == nullptr) return;
  Record(target, "Select (All)");
  CImageTile8& mask = target.select->GetMask();
  mask.FillAll(255);
  // The filled plane is a plain rectangle, so its outline doesn't need Build.
  target.select->GetAnts().BuildPlaneRect(mask);
  target.select->SetShapeKind(Kind(SelectShape::All));
  RefreshSelectionAll(event->GetView(), *target.select);
}

void EditSelectInverse(CEditContext* event) {
  const TSelectTarget target = FindTarget(event);
  if (target.select == nullptr) return;
  Record(target, "Select (Inverse)");
  CImageTile8& mask = target.select->GetMask();
  const std::int32_t w = mask.GetWidth();
  const std::int32_t h = mask.GetHeight();
  // Has to come before the loop: a row that ReadRow returns as null is skipped, and an area
  // without tiles must turn from 0 to 255.
  mask.CreateTilesIn(0, 0, w, h);
  for (std::int32_t y = 0; y < h; ++y) {
    std::uint8_t* row = mask.ReadRow(0, y, w);
    if (row == nullptr) continue;
    // Partly selected pixels are mirrored, so 64 becomes 191, and a second inverse restores the
    // old values.
    for (std::int32_t x = 0; x < w; ++x) row[x] = static_cast<std::uint8_t>(255 - row[x]);
    // Takes no buffer: it stores the row that ReadRow handed out and the loop changed in place.
    mask.WriteRow(0, y, w);
  }
  // No value equals its own inverse, so every pixel changed and the whole mask is refreshed.
  FinishFreeForm(event, *target.select, NRECT(0, 0, w, h));
}

void EditSelectExtend(CEditContext* event, std::int32_t radius, const TProgressCallback& progress) {
  ChangeByCopy(event, "Select (Extend)",
               [&](CImageTile8& copy) { return GrowMask8(copy, radius, progress); });
}

void EditSelectShrink(CEditContext* event, std::int32_t radius, const TProgressCallback& progress) {
  ChangeByCopy(event, "Select (Shrink)",
               [&](CImageTile8& copy) { return ShrinkMask8(copy, radius, progress); });
}

// The blur's outcome is taken from the progress answers: the wrapper notes an answer of 0 in
// `stopped`, and ChangeByCopy then discards the copy.
void EditSelectGauss(CEditContext* event, std::int32_t radius, const TProgressCallback& progress) {
  ChangeByCopy(event, "Select (Gauss)", [&](CImageTile8& copy) {
    bool stopped = false;
    TFilterParam param;
    // An empty std::function throws when called, so it is wrapped only when there is something to
    // call.
    if (progress) {
      param.progress = [&](TProgressInfo info) {
        const int answer = progress(info);
        if (answer == 0) stopped = true;
        return answer;
      };
    }
    param.rect = NRECT(0, 0, copy.GetWidth(), copy.GetHeight());
    GaussBlurTile8(param, copy, static_cast<double>(radius));
    return !stopped;
  });
}

void EditSelectToRect(CEditContext* event, const TProgressCallback& progress) {
  static_cast<void>(progress);
  const TSelectTarget target = FindTarget(event);
  if (target.select == nullptr) return;
  const CEngineBusyGuard busy;
  Record(target, "Select (to Rect)");
  CImageTile8& mask = target.select->GetMask();
  // Read before FreeTiles, which drops the pixels it is measured from. Selected pixels at (10, 10)
  // and (40, 20) give a box of 31 x 11.
  const NRECT rect = mask.GetPaintedBounds();
  mask.FreeTiles();
  FillRectCoverage8(mask, rect.x, rect.y, rect.w, rect.h, 255, 255);
  target.select->GetAnts().BuildRect(mask.GetWidth(), mask.GetHeight(), rect.x, rect.y, rect.w, rect.h);
  target.select->SetShapeKind(Kind(SelectShape::Rectangle));
  RefreshSelectionRect(event->GetView(), *target.select, rect.x, rect.y, rect.w, rect.h);
}

void EditSelectPixels(CEditContext* event, std::int32_t index, std::uint8_t add,
                      const TProgressCallback& progress) {
  static_cast<void>(progress);
  const TSelectTarget target = FindTarget(event);
  if (target.select == nullptr) return;
  const CMangaLayer* layer = target.engine->GetLayerAt(index);
  // Refused before Record, so a vector layer or a missing one leaves no undo step.
  if (layer == nullptr || layer->IsVector()) return;
  const CEngineBusyGuard busy;
  Record(target, "Select Pixels");
  CImageTile8& mask = target.select->GetMask();
  // The old bounds, taken before the tiles are freed, so that the refresh also covers places where
  // the selection disappears.
  NRECT changed = mask.GetUsedBounds();
  const bool adding = add != 0;
  if (!adding) mask.FreeTiles();
  // The layer's own pixel offset, whatever the canvas rotations and scales left it at.
  const std::int32_t ox = layer->GetOffsetX();
  const std::int32_t oy = layer->GetOffsetY();
  if (layer->Is32bpp()) {
    TakePixels(mask, layer->GetTile32(), ox, oy, adding);
  } else if (layer->Is8bpp()) {
    TakePixels(mask, layer->GetTile8(), ox, oy, adding);
  } else if (layer->Is1bpp()) {
    TakePixels(mask, layer->GetTile1(), ox, oy, adding);
  } else if (layer->IsFolder()) {
    // A folder is rendered into a canvas-sized plane already in document pixels, hence the offset
    // of 0 below.
    CImageTile32 rendered;
    rendered.Resize(target.engine->GetWidth(), target.engine->GetHeight());
    target.engine->GetRaster().RenderLayerToTile32(rendered, index);
    TakePixels(mask, rendered, 0, 0, adding);
  }
  changed.Union(mask.GetUsedBounds());
  FinishFreeForm(event, *target.select, changed);
}

void EditSelectRange(CEditContext* event) {
  const TSelectTarget target = FindTarget(event);
  // Only this command needs the control, for its fore colour, so the test is here and not in
  // FindTarget.
  if (target.select == nullptr || event->GetControl() == nullptr) return;
  const CEngineBusyGuard busy;
  Record(target, "Select (Range)");
  // Alpha is forced to 255, so a half-transparent pixel of the same colour doesn't match:
  // 0x00FF8000 is searched as 0xFFFF8000.
  const std::uint32_t fore = event->GetControl()->GetForeColor() | 0xFF000000u;
  CMangaEngine& engine = *target.engine;
  CImageTile8& mask = target.select->GetMask();
  mask.FreeTiles();
  // The merged picture with no background and halftones as grey, composed in bands on the workers and
  // dropped band by band, so the memory stays that of a few bands, never a canvas-sized cache.
  constexpr std::int32_t kBandRows = 64;
  const std::int32_t width = engine.GetWidth();
  const std::int32_t height = engine.GetHeight();
  // Rounded up: 1000 rows make 16 bands, the last holding 40 real rows.
  const std::int32_t bands = (height + kBandRows - 1) / kBandRows;
  // The worker number is passed on to Compose, so there may be no more workers than kWorkerSlots.
  const int workers = std::clamp(GetProcessorCount(), 1, CMangaLayer::kWorkerSlots);
  std::vector<CImage32> images(static_cast<std::size_t>(workers));
  TMangaMergeOption option;
  option.halftoneAsGray = 1;
  option.backColor = 0;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(mask.GetTilesX()) * kTile);
  // One batch of bands per round: 10 bands on 4 workers run as 4, 4 and 2.
  for (std::int32_t first = 0; first < bands; first += workers) {
    const std::int32_t count = std::min(workers, bands - first);
    // Each worker writes only its own image. The mask is filled afterwards by the calling thread,
    // so it needs no lock.
    RunWorkers(count, [&](int j) {
      images[j].Resize(width, kBandRows);
      engine.GetRaster().Compose(images[j], option, first + j, 0, j);
    });
    for (std::int32_t j = 0; j < count; ++j) {
      for (std::int32_t r = 0; r < kBandRows; ++r) {
        const std::int32_t y = (first + j) * kBandRows + r;
        if (y >= height) break;
        const std::uint32_t* pixels = images[j].PixelAt(0, r);
        bool any = false;
        for (std::int32_t x = 0; x < width; ++x) {
          row[x] = pixels[x] == fore ? 255 : 0;
          any = any || row[x] != 0;
        }
        // The mask was emptied above, so a row without a match already reads as unselected and
        // needs no write.
        if (any) mask.WriteRowFrom(row.data(), 0, y, width);
      }
    }
  }
  target.select->SetShapeKind(Kind(SelectShape::FreeForm));
  target.select->RefreshAll();
  target.select->GetAnts().Build(mask);
  engine.FreeRowBuffers();
}

}  // namespace zenk
