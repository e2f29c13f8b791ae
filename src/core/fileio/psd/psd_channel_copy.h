#pragma once
// Moves the decoded channels of one layer into the layer reader's 32-bit work plane. Channel ids are
// the file's: 0 to 3 colour or ink channels, 0xFFFF transparency, 0xFFFE the user mask. Each operation
// walks the rows of the channel image, which has the plane's size; a channel of another size is not
// copied. Rows go through the plane's row buffers, in bands of whole tile rows when the plane has
// worker rows.
#include <cstdint>

#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

inline constexpr std::uint16_t kPsdTransparencyId = 0xFFFF;
inline constexpr std::uint16_t kPsdUserMaskId = 0xFFFE;

/// Ids 0, 1, 2 set R, G, B; transparency sets A; id 3 is ignored and the user mask returns at once.
void CopyRgbChannel(CImageTile32& plane, const CImage8& channel, std::uint16_t id);
/// Parks the inks in the pixel bytes for `CmykToRgbPixel`: cyan in A, magenta in G, yellow in B, black
/// in R; transparency goes to `alphaPlane`; the user mask is ignored.
void CopyCmykChannel(CImageTile32& plane, CImageTile8& alphaPlane, const CImage8& channel, std::uint16_t id);
/// Id 0 sets R, G and B; transparency sets A; other ids are ignored.
void CopyGreyAlphaChannel(CImageTile32& plane, const CImage8& channel, std::uint16_t id);
/// The channel as R, G and B, with A 255.
void CopyGreyChannelOpaque(CImageTile32& plane, const CImage8& channel);

/// Converts in place a pixel whose bytes 0..3 hold yellow, magenta, black, cyan (255 = no ink):
/// R = c k 255, G = m k 255, B = y k 255 on values scaled to 0..1, truncated; byte 3 is left.
void CmykToRgbPixel(std::uint8_t* pixel);
/// `CmykToRgbPixel` on every pixel of the plane, then the alpha plane's value as its alpha.
void ConvertCmykPlane(CImageTile32& plane, CImageTile8& alphaPlane);

}  // namespace zenk
