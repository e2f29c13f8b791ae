#pragma once
// The outline of a selection mask as one-pixel edge segments, which the view draws as marching ants.
#include <cstdint>
#include <vector>

#include "core/raster/tile/tile_plane.h"

namespace zenk {

/// One pixel edge: the left edge of pixel (x, y) when vertical, else its top edge. x may equal the mask
/// width and y the mask height for the right and bottom borders.
struct TAntsData {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint8_t vertical = 0;

  bool operator==(const TAntsData&) const = default;
};

template <class Plane>
class CAnts {
 public:
  void Clear() { segments_.clear(); }
  void AddSegment(std::int32_t x, std::int32_t y, bool vertical) {
    segments_.push_back(TAntsData{x, y, static_cast<std::uint8_t>(vertical ? 1 : 0)});
  }
  /// Every edge between a pixel of value 0 and a non-zero neighbour, plus the canvas-border edges of
  /// non-zero pixels. A border edge found by both passes is listed twice, as the view expects.
  void Build(const Plane& mask);
  /// The border of the rectangle (x, y, w, h) of a mask of the given size.
  void BuildRect(std::int32_t maskWidth, std::int32_t maskHeight, std::int32_t x, std::int32_t y,
                 std::int32_t w, std::int32_t h) {
    segments_.clear();
    maskWidth_ = maskWidth;
    maskHeight_ = maskHeight;
    for (std::int32_t i = x; i < x + w; ++i) {
      AddSegment(i, y, false);
      AddSegment(i, y + h, false);
    }
    for (std::int32_t j = y; j < y + h; ++j) {
      AddSegment(x, j, true);
      AddSegment(x + w, j, true);
    }
  }
  /// The border of the whole mask.
  void BuildPlaneRect(const Plane& mask) {
    BuildRect(mask.GetWidth(), mask.GetHeight(), 0, 0, mask.GetWidth(), mask.GetHeight());
  }

  const std::vector<TAntsData>& GetSegments() const { return segments_; }
  std::int32_t GetMaskWidth() const { return maskWidth_; }
  std::int32_t GetMaskHeight() const { return maskHeight_; }

 private:
  std::vector<TAntsData> segments_;
  std::int32_t maskWidth_ = 0;
  std::int32_t maskHeight_ = 0;
};

using CMangaAnts = CAnts<CImageTile8>;

}  // namespace zenk
