#pragma once
// What a filter's live preview is computed from: a copy of the part of the active layer the view shows,
// at the mip level of the zoom, in planes of the three depths, with the matching level of the
// selection mask. While a capture is held the view compositor draws these planes for the active layer.
#include <cstdint>

#include "core/raster/geom/rect.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CMangaView;

class CMangaViewFilter {
 public:
  explicit CMangaViewFilter(CMangaView* view) : view_(view) {}

  void Capture();
  /// Frees the planes' tiles; their sizes stay.
  void Release();
  bool IsCaptured() const { return captured_; }
  /// The copied region in level pixels relative to the layer; also chooses the mask level and scale.
  NRECT GetSourceRect();
  /// The same region limited to the selection's allocated tiles.
  NRECT GetSourceRectInSelection() const;
  void GetLayerOffsetAtLevel(std::int32_t& x, std::int32_t& y) const;
  CImageTile32* GetTile32() { return &plane32_; }
  CImageTile8* GetTile8() { return &plane8_; }
  CImageTile1* GetTile1() { return &plane1_; }
  const CImageTile32& GetTile32() const { return plane32_; }
  const CImageTile8& GetTile8() const { return plane8_; }
  const CImageTile1& GetTile1() const { return plane1_; }
  /// The active selection's mask at the level GetSourceRect chose, looked up each time: Undo may
  /// replace the selection between the choice and its use.
  CImageTile8* GetMaskLevel() const;
  double GetScale() const { return scale_; }
  std::int64_t GetMemoryUsage() const;

 private:
  double DisplayScale(std::int32_t& level) const;
  NRECT ToLevel(const NRECT& visible, double levelScale) const;

  CMangaView* view_;
  CImageTile32 plane32_;
  CImageTile8 plane8_;
  CImageTile1 plane1_;
  std::int32_t maskLevel_ = -1;  // none chosen yet
  double scale_ = 1.0;
  bool captured_ = false;
};

}  // namespace zenk
