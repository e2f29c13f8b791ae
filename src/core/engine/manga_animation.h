#pragma once
// The onion skin: every top-level entry of the layer list (a layer, or a folder with all it holds) is one
// frame. While it is on, only the frame of the active layer is drawn, and the frames before and after it
// are kept as 8-bit ink planes that the view tints behind it.
#include <cstdint>
#include <vector>

#include "core/raster/tile/mipmap.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CMangaEngine;

class CMangaEngineAnimation {
 public:
  explicit CMangaEngineAnimation(CMangaEngine* engine);

  bool IsEnabled() const { return enabled_ != 0; }
  void SetEnabled(bool enabled) { enabled_ = enabled ? 1 : 0; }
  /// The number of top-level entries below the index; -1 for an index past the list.
  std::int32_t GetFrameOfLayer(std::int32_t index) const;
  /// The index of frame f's top-level entry; -1 when there is none.
  std::int32_t GetLayerOfFrame(std::int32_t frame) const;
  void SetCurrentFrame(std::int32_t index) { current_ = GetFrameOfLayer(index); }
  std::int32_t GetCurrentFrame() const { return current_; }
  bool IsInCurrentFrame(std::int32_t index) const { return GetFrameOfLayer(index) == current_; }
  /// Rebuilds the planes of the frames before and after the one holding the index.
  void Update(std::int32_t index);
  std::vector<std::int32_t> GetFrameList() const;

  CImageTile8& GetPrevPlane() { return prev_; }
  CImageTile8& GetNextPlane() { return next_; }
  CMangaMipmap8& GetPrevMipmap() { return prevMipmap_; }
  CMangaMipmap8& GetNextMipmap() { return nextMipmap_; }
  static constexpr std::uint32_t GetPrevColor() { return 0xFFFF0000u; }
  static constexpr std::uint32_t GetNextColor() { return 0xFF00FF00u; }
  static constexpr std::uint8_t GetOpacity() { return 64; }

 private:
  void BuildFrame(std::int32_t frame, CImageTile8& plane, CMangaMipmap8& mipmap);
  /// The layer (a folder with its contents) as ink of an 8-bit plane, with the mipmap rebuilt.
  void RenderFrame(std::int32_t layer, CImageTile8& plane, CMangaMipmap8& mipmap);
  /// An empty frame: the plane's tiles freed and the mipmap rebuilt.
  void ClearFrame(CImageTile8& plane, CMangaMipmap8& mipmap);

  CMangaEngine* engine_;
  std::uint8_t enabled_ = 0;
  std::int32_t current_ = 0;
  CImageTile8 prev_;
  CImageTile8 next_;
  CMangaMipmap8 prevMipmap_;
  CMangaMipmap8 nextMipmap_;
};

}  // namespace zenk
