/*
 * Keeps overlays packed at the front of a fixed array, each owning its pixels, its mipmap and a
 * position. Pointers handed out by Add and AddImage stay owned by the container and are valid
 * until Clear or its destruction.
 */
#pragma once
// Page overlays: up to eight images (the project's page numbers) drawn over the composited document.
#include <array>
#include <cstdint>
#include <memory>

#include "core/raster/pixel/image32.h"
#include "core/raster/tile/mipmap.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CMangaEngine;

class COverlayImage {
 public:
  COverlayImage() { mipmap_.SetSource(&plane_); }
  // The mipmap is handed the address of this object's own plane, so a copied object could read
  // another's pixels.
  COverlayImage(const COverlayImage&) = delete;
  COverlayImage& operator=(const COverlayImage&) = delete;

  void SetImage(const CImage32& image);
  void SetPosition(std::int32_t x, std::int32_t y) {
    x_ = x;
    y_ = y;
  }
  std::int32_t GetX() const { return x_; }
  std::int32_t GetY() const { return y_; }
  const CImageTile32& GetTile() const { return plane_; }
  CMangaMipmap32& GetMipmap() { return mipmap_; }

 private:
  CImageTile32 plane_;
  CMangaMipmap32 mipmap_;
  std::int32_t x_ = 0;
  std::int32_t y_ = 0;
};

class CMangaEngineOverlay {
 public:
  static constexpr std::int32_t kMaxImages = 8;

  explicit CMangaEngineOverlay(CMangaEngine* engine) : engine_(engine) {}

  /// Null when eight are held.
  COverlayImage* Add();
  COverlayImage* AddImage(const CImage32& image);
  COverlayImage* GetAt(std::int32_t i) const { return i >= 0 && i < count_ ? images_[i].get() : nullptr; }
  std::int32_t GetCount() const { return count_; }
  void Clear();

 private:
  [[maybe_unused]] CMangaEngine* engine_;
  // Slots below count_ are filled and the rest are null.
  std::array<std::unique_ptr<COverlayImage>, kMaxImages> images_;
  std::int32_t count_ = 0;
};

}  // namespace zenk
