#pragma once
// Puts the decoded channel rows of one layer together into rows of 32-bit pixels, and writes those rows
// into a plane's tiles one band of 128 rows at a time, so that a layer is built by its bands side by
// side and no channel is ever decoded whole. Channel ids are the file's: 0 to 3 colour or ink
// channels, 0xFFFF transparency, 0xFFFE the user mask.
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/raster/tile/tile_plane.h"

namespace zenk {

/// True when none of the `count` bytes is set.
inline bool AllBytesZero(const std::uint8_t* bytes, std::size_t count) {
  std::uint64_t any = 0;
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, 8);
    any |= word;
  }
  for (; i < count; ++i) any |= bytes[i];
  return any == 0;
}

inline constexpr std::uint16_t kPsdTransparencyId = 0xFFFF;
inline constexpr std::uint16_t kPsdUserMaskId = 0xFFFE;

/// How a layer's channels make its pixels, by the number of its channels and the file's colour mode.
enum class ChannelCopy { None, Rgb, Cmyk, GreyAlpha, GreyOpaque };

/// The copies of one decoded channel row into a row of `n` pixels, one for each way a layer's channels
/// make its pixels (see `ChannelCopy`). Ids other than those named leave the pixels as they are.
/// RGB: ids 0, 1, 2 set R, G, B and transparency A; id 3 and the user mask are ignored.
void CopyRgbChannel(std::uint32_t* pixels, const std::uint8_t* channel, std::int32_t n, std::uint16_t id);
/// CMYK: the inks are parked in the pixel bytes for `CmykToRgbPixel` (cyan in A, magenta in G, yellow
/// in B, black in R); transparency goes to the `alpha` row; the user mask is ignored.
void CopyCmykChannel(std::uint32_t* pixels, std::uint8_t* alpha, const std::uint8_t* channel, std::int32_t n,
                     std::uint16_t id);
/// Grey with alpha: id 0 sets R, G and B, transparency A.
void CopyGreyAlphaChannel(std::uint32_t* pixels, const std::uint8_t* channel, std::int32_t n,
                          std::uint16_t id);
/// Grey alone: the one channel sets R, G and B, and A to 255.
void CopyGreyChannelOpaque(std::uint32_t* pixels, const std::uint8_t* channel, std::int32_t n);

/// Converts in place a pixel whose bytes 0..3 hold yellow, magenta, black, cyan (255 = no ink):
/// R = c k 255, G = m k 255, B = y k 255 on values scaled to 0..1, truncated; byte 3 is left.
void CmykToRgbPixel(std::uint8_t* pixel);
/// `CmykToRgbPixel` on each of the `n` pixels of a row of the layer, then the alpha row's value as its
/// alpha: the layer is converted row by row as its bands are made.
void ConvertCmykPlane(std::uint32_t* pixels, const std::uint8_t* alpha, std::int32_t n);

/// The last step of a pixel row: A 255 when `opaque`, lines to alpha (the darkness of the colour
/// times its alpha becomes the alpha, the colour black), and no colour kept in a transparent pixel,
/// so that empty areas make no tiles.
void FinishPixelRow(std::uint32_t* pixels, std::int32_t n, bool opaque, bool linesToAlpha);

/// Writes the rows of one band of tiles of a plane whose band holds no tile yet: rows 0, 1, ... of
/// the band, in order, each `width` pixels from the left edge of tile column `firstCol`. A tile is made
/// only when a row of it comes in with a word other than zero, and it is not filled first: the rows
/// above are cleared when it is made, and the rows below the last one given when the band is closed.
/// For 32-bit and 8-bit planes (the alphas of a layer that is made straight into its grey kind).
template <class Plane>
class TTileBandWriter {
 public:
  using Image = typename Plane::Tile;
  using Value = std::remove_pointer_t<decltype(std::declval<Image&>().PixelAt(0, 0))>;

  TTileBandWriter(Plane& plane, std::int32_t firstCol, std::int32_t tileRow, std::int32_t width);
  ~TTileBandWriter() { Close(); }
  TTileBandWriter(const TTileBandWriter&) = delete;
  TTileBandWriter& operator=(const TTileBandWriter&) = delete;

  /// The next row of the band; false when a tile that it needs could not be had.
  bool Row(const Value* pixels);
  void Close();

 private:
  Plane& plane_;
  std::int32_t firstCol_;
  std::int32_t tileRow_;
  std::int32_t width_;
  std::int32_t rows_ = 0;  // rows given so far
  std::vector<Image*> tiles_;
};

using CTileBandWriter = TTileBandWriter<CImageTile32>;

}  // namespace zenk
