#pragma once
// A selection: an 8-bit mask the size of the canvas (0 outside, 255 inside, between for feathered
// edges) with what is derived from it: a mipmap for the view, a thumbnail and the outline.
#include <cstdint>

#include "core/base/progress.h"
#include "core/engine/manga_ants.h"
#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/mipmap.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CMangaEngine;

/// What operations may assume about a mask; the mask is authoritative only for FreeForm.
enum class SelectShape : std::int32_t { Empty = 0, Rectangle = 1, FreeForm = 2, All = 3 };

class CMangaSelect {
 public:
  CMangaSelect();
  ~CMangaSelect();
  CMangaSelect(const CMangaSelect&) = delete;
  CMangaSelect& operator=(const CMangaSelect&) = delete;

  void SetEngine(CMangaEngine* engine) { engine_ = engine; }
  CMangaEngine* GetEngine() const { return engine_; }

  CImageTile8& GetMask() { return mask_; }
  const CImageTile8& GetMask() const { return mask_; }
  CMangaMipmap8& GetMipmap() { return mipmap_; }
  CImage8& GetThumbnail() { return thumbnail_; }
  CMangaAnts& GetAnts() { return ants_; }
  const CMangaAnts& GetAnts() const { return ants_; }

  std::int32_t GetShapeKind() const { return shapeKind_; }
  void SetShapeKind(std::int32_t kind) { shapeKind_ = kind; }
  bool IsNotFreeForm() const { return shapeKind_ != static_cast<std::int32_t>(SelectShape::FreeForm); }
  std::int32_t GetWidth() const { return mask_.GetWidth(); }
  std::int32_t GetHeight() const { return mask_.GetHeight(); }

  /// Sizes the mask to w x h (empty) with its mipmap levels.
  void Resize(std::int32_t w, std::int32_t h);
  /// Frees every mask tile and level tile, clears the outline; shape kind 0.
  void Clear();
  /// The image-size change: the mask is scaled to w x h.
  void ResizeScaled(std::int32_t w, std::int32_t h, const TProgressCallback& progress);
  /// The canvas-size change: the mask becomes w x h and keeps its pixels shifted by (-x, -y).
  void ChangeCanvas(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);

  void ResizeThumbnail();
  void ClearThumbnail();
  /// Resamples the rectangle of the mask (the whole mask for null) into its part of the thumbnail.
  void RenderThumbnail(const NRECT* rect);
  void RefreshAll();
  void RefreshRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  /// As RefreshRect, but first drops the derived data everywhere (the mask changed outside too).
  void RebuildRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  void ClearDerived();
  void FillDerived();

  void MarkChanged();
  bool IsChanged() const { return changed_ != 0; }
  void SetChanged(bool changed) { changed_ = changed ? 1 : 0; }
  std::uint32_t GetChangeTick() const { return changeTime_; }

  std::int64_t GetMemorySize() const;

 private:
  CMangaEngine* engine_ = nullptr;
  CImageTile8 mask_;
  CMangaMipmap8 mipmap_;
  CImage8 thumbnail_;
  CMangaAnts ants_;
  std::int32_t shapeKind_ = 0;
  std::uint8_t changed_ = 0;
  std::uint32_t changeTime_ = 0;
};

}  // namespace zenk
