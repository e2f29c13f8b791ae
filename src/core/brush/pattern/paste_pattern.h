#pragma once
// The pattern that a paste or the stamp tool uses: the chosen pattern file at its own depth (1, 8 or
// 32 bits), repeated into a tile plane of at least 128 pixels a side, with a wrapping mipmap chain so
// that a fill samples a level near the size it draws at. Also what a paste hands to the texture fill,
// and the live preview of it on the canvas.
#include <cstdint>
#include <string>

#include "core/filters/texture_fill.h"
#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/mipmap.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CMangaEngine;
class CMangaView;

/// 1 for a 1-bit BMP or a one-channel bitmap PSD (read into `image1`), 8 for a grey-palette 8-bit
/// BMP or a one-channel greyscale PSD (read into `image8`), 32 for everything else and every failed
/// read.
std::int32_t DetectPatternDepth(const std::u16string& path, CImage1& image1, CImage8& image8);

/// What the paste dialog sets.
struct TPatternPasteSettings {
  std::int32_t opacity = 255;
  /// Degrees; colour patterns only.
  double hueShift = 0.0;
  /// The pattern's scale on the layer (1.0 = its own size).
  double zoom = 1.0;
  /// Degrees.
  std::int32_t angle = 0;
  /// In pattern pixels.
  double offsetX = 0.0;
  double offsetY = 0.0;
  bool protectAlpha = false;
};

/// Exactly one plane is set: the one of the pattern's depth.
struct TPatternLevel {
  const CImageTile32* plane32 = nullptr;
  const CImageTile8* plane8 = nullptr;
  const CImageTile1* plane1 = nullptr;
};

/// The area a paste fills: the selection's painted bounds, else the active layer. Pastes of at least
/// 2048 x 2048 pixels ask first.
inline constexpr std::int64_t kLargePasteArea = std::int64_t{2048} * 2048;
void GetPasteArea(const CMangaEngine& engine, std::int32_t& width, std::int32_t& height);

class CPastePattern {
 public:
  /// A 32 x 32 black and white checkerboard of 16-pixel squares, at 32 bits.
  CPastePattern();
  CPastePattern(const CPastePattern&) = delete;
  CPastePattern& operator=(const CPastePattern&) = delete;

  /// Loads the pattern file unless it is the one loaded (then false). A file that cannot be decoded
  /// leaves no pattern (depth 0): nothing can be pasted until another one loads.
  bool Load(const std::u16string& path);
  /// The next `Load` reads its file again, even of the same path.
  void ForgetPath() { loadedPath_.clear(); }
  const std::u16string& GetLoadedPath() const { return loadedPath_; }

  /// 1, 8 or 32; 0 when the last file could not be decoded.
  std::int32_t GetDepth() const { return depth_; }
  bool IsUsable() const { return depth_ != 0; }
  std::int32_t GetWidth() const;
  std::int32_t GetHeight() const;
  const CImage32& GetImage32() const { return image32_; }
  const CImage8& GetImage8() const { return image8_; }
  const CImage1& GetImage1() const { return image1_; }
  /// "256 * 128 pixel (32bpp)"; empty without a pattern.
  std::u16string StatusText() const;

  /// The pattern box's picture: a checkerboard with the pattern repeated over it, or for a pattern at
  /// least four times the box's size on both axes its second reduction.
  void DrawBoxPreview(CImage32& box) const;

  /// The fill parameters and pattern level of a paste: a level near the zoom (the rest of the zoom
  /// left to the sampler), the offset taken to that level. 1-bit patterns are pasted at full size.
  TPatternLevel MakePasteFill(const TPatternPasteSettings& settings, TTextureFillParam& param) const;

  /// Draws the fill into the view's preview planes over what the active layer shows now; `quick`
  /// samples without interpolation. False when nothing was drawn (no layer, a kind without pixels, a
  /// zoom too small for every level, no pattern).
  bool DrawCanvasPreview(CMangaView& view, const TPatternPasteSettings& settings, bool quick,
                         bool limitToSelection) const;

  // The tile planes of each depth (for tests and the stamp's source).
  const CImageTile32& GetPlane32() const { return plane32_; }
  const CImageTile8& GetPlane8() const { return plane8_; }
  const CImageTile1& GetPlane1() const { return plane1_; }

 private:
  void ClearPattern1();
  void ClearPattern8();
  void ClearPattern32();
  void PreparePatternPlane(std::int32_t depth);

  std::int32_t depth_ = 32;
  CImage32 image32_;
  CImage8 image8_;
  CImage1 image1_;
  std::u16string loadedPath_;
  CImageTile32 plane32_;
  CMangaMipmapLoop32 mipmap32_;
  CImageTile8 plane8_;
  CMangaMipmapLoop8 mipmap8_;
  CImageTile1 plane1_;
  CMangaMipmap1 mipmap1_;
};

/// Times a pattern of `size` pixels is repeated along each side to fill its plane: 1 from 128 on both
/// sides, else 4, 8 below 64 on both, 16 below 32 on both.
std::int32_t PatternRepeatCount(std::int32_t width, std::int32_t height);

}  // namespace zenk
