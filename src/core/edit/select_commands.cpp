#include "core/edit/select_commands.h"

#include <algorithm>
#include <functional>
#include <string>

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

constexpr std::int32_t kTile = 128;

std::int32_t Kind(SelectShape shape) {
  return static_cast<std::int32_t>(shape);
}

/// The selection a command changes, with what it needs; null pieces refuse the command.
struct TSelectTarget {
  CMangaEngine* engine = nullptr;
  CMangaSelect* select = nullptr;
  CMangaUndo* undo = nullptr;
  std::int32_t index = -1;
};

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

void Record(const TSelectTarget& target, const std::string& caption) {
  const CImageTile8& mask = target.select->GetMask();
  target.undo->PushSelection(mask, NRECT(0, 0, mask.GetWidth(), mask.GetHeight()), target.index,
                             target.select->GetShapeKind(), caption);
}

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
  const CEngineBusyGuard busy;
  CImageTile8& mask = target.select->GetMask();
  CImageTile8 copy;
  copy.CopyFrom(mask);
  if (!change(copy)) return;
  Record(target, caption);
  mask.CopyFrom(copy);
  FinishFreeForm(event, *target.select, mask.GetUsedBounds());
}

template <class Plane>
bool AnyTileIn(const Plane& plane, const NRECT& rect) {
  const std::int32_t x0 = std::max(rect.x, 0) / kTile;
  const std::int32_t y0 = std::max(rect.y, 0) / kTile;
  const std::int32_t x1 =
      std::min<std::int64_t>(std::int64_t{rect.x} + rect.w - 1, plane.GetWidth() - 1) / kTile;
  const std::int32_t y1 =
      std::min<std::int64_t>(std::int64_t{rect.y} + rect.h - 1, plane.GetHeight() - 1) / kTile;
  if (rect.x + rect.w <= 0 || rect.y + rect.h <= 0) return false;
  for (std::int32_t row = y0; row <= y1; ++row) {
    for (std::int32_t col = x0; col <= x1; ++col) {
      if (plane.TileExists(col, row)) return true;
    }
  }
  return false;
}

/// Writes the source's values into the mask tile by tile: `valueAt` gives the value at a document
/// pixel, or -1 where the mask is to stay as it is.
template <class Plane, class ValueAt>
void TakePixels(CImageTile8& mask, const Plane& source, std::int32_t ox, std::int32_t oy, bool add,
                const ValueAt& valueAt) {
  for (std::int32_t row = 0; row < mask.GetTilesY(); ++row) {
    for (std::int32_t col = 0; col < mask.GetTilesX(); ++col) {
      const NRECT tile(col * kTile, row * kTile, kTile, kTile);
      if (!AnyTileIn(source, NRECT(tile.x - ox, tile.y - oy, kTile, kTile))) continue;
      const std::int32_t right = std::min(tile.x + kTile, mask.GetWidth());
      const std::int32_t bottom = std::min(tile.y + kTile, mask.GetHeight());
      for (std::int32_t y = tile.y; y < bottom; ++y) {
        for (std::int32_t x = tile.x; x < right; ++x) {
          const std::int32_t v = valueAt(x - ox, y - oy);
          if (v < 0) continue;
          const std::int32_t old = add ? mask.GetPixel(x, y) : 0;
          const auto next = static_cast<std::uint8_t>(std::max(old, v));
          if (next != old) mask.SetPixel(x, y, next);
        }
      }
    }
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
  mask.CreateTilesIn(0, 0, w, h);
  for (std::int32_t y = 0; y < h; ++y) {
    std::uint8_t* row = mask.ReadRow(0, y, w);
    if (row == nullptr) continue;
    for (std::int32_t x = 0; x < w; ++x) row[x] = static_cast<std::uint8_t>(255 - row[x]);
    mask.WriteRow(0, y, w);
  }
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

void EditSelectGauss(CEditContext* event, std::int32_t radius, const TProgressCallback& progress) {
  ChangeByCopy(event, "Select (Gauss)", [&](CImageTile8& copy) {
    bool stopped = false;
    TFilterParam param;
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
  if (layer == nullptr || layer->IsVector()) return;
  const CEngineBusyGuard busy;
  Record(target, "Select Pixels");
  CImageTile8& mask = target.select->GetMask();
  NRECT changed = mask.GetUsedBounds();
  const bool adding = add != 0;
  if (!adding) mask.FreeTiles();
  // The layer's own pixel offset, whatever the canvas rotations and scales left it at.
  const std::int32_t ox = layer->GetOffsetX();
  const std::int32_t oy = layer->GetOffsetY();
  if (layer->Is32bpp()) {
    const CImageTile32& plane = layer->GetTile32();
    TakePixels(mask, plane, ox, oy, adding, [&](std::int32_t x, std::int32_t y) {
      return static_cast<std::int32_t>(plane.GetPixel(x, y) >> 24);
    });
  } else if (layer->Is8bpp()) {
    const CImageTile8& plane = layer->GetTile8();
    TakePixels(mask, plane, ox, oy, adding, [&](std::int32_t x, std::int32_t y) {
      return static_cast<std::int32_t>(plane.GetPixel(x, y));
    });
  } else if (layer->Is1bpp()) {
    const CImageTile1& plane = layer->GetTile1();
    TakePixels(mask, plane, ox, oy, adding, [&](std::int32_t x, std::int32_t y) {
      if (plane.GetPixel(x, y) != 0) return 255;
      return adding ? -1 : 0;
    });
  } else if (layer->IsFolder()) {
    CImageTile32 rendered;
    rendered.Resize(target.engine->GetWidth(), target.engine->GetHeight());
    target.engine->GetRaster().RenderLayerToTile32(rendered, index);
    TakePixels(mask, rendered, 0, 0, adding, [&](std::int32_t x, std::int32_t y) {
      return static_cast<std::int32_t>(rendered.GetPixel(x, y) >> 24);
    });
  }
  changed.Union(mask.GetUsedBounds());
  FinishFreeForm(event, *target.select, changed);
}

void EditSelectRange(CEditContext* event) {
  const TSelectTarget target = FindTarget(event);
  if (target.select == nullptr || event->GetControl() == nullptr) return;
  const CEngineBusyGuard busy;
  Record(target, "Select (Range)");
  const std::uint32_t fore = event->GetControl()->GetForeColor() | 0xFF000000u;
  CMangaEngine& engine = *target.engine;
  CImageTile8& mask = target.select->GetMask();
  mask.FreeTiles();
  for (std::int32_t y = 0; y < engine.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < engine.GetWidth(); ++x) {
      if (engine.GetMergedTilePixel(x, y) == fore) mask.SetPixel(x, y, 255);
    }
  }
  target.select->SetShapeKind(Kind(SelectShape::FreeForm));
  target.select->RefreshAll();
  target.select->GetAnts().Build(mask);
  engine.FreeRowBuffers();
}

}  // namespace zenk
