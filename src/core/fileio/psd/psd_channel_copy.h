#pragma once
// Moves one decoded layer channel into the 32-bit work plane of the layer reader. Channel ids are the
// file's: 0 to 3 colour channels, 0xFFFF transparency, 0xFFFE the user mask. Each operation walks the
// rows of the channel image, which has the plane's size; a channel of another size is not copied.
#include <cstdint>

#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

inline constexpr std::uint16_t kPsdTransparencyId = 0xFFFF;
inline constexpr std::uint16_t kPsdUserMaskId = 0xFFFE;

/// Ids 0, 1, 2 set R, G, B; transparency sets A; other ids are ignored.
void CopyRgbChannel(CImageTile32& plane, const CImage8& channel, std::uint16_t id);
/// Parks the inks in the pixel bytes for `CmykToRgbPixel`: cyan in A, magenta in G, yellow in B, black
/// in R; transparency goes to `alphaPlane`.
void CopyCmykChannel(CImageTile32& plane, CImageTile8& alphaPlane, const CImage8& channel, std::uint16_t id);
/// Id 0 sets R, G and B; transparency sets A.
void CopyGreyAlphaChannel(CImageTile32& plane, const CImage8& channel, std::uint16_t id);
/// The grey channel as opaque R, G, B.
void CopyGreyChannelOpaque(CImageTile32& plane, const CImage8& channel);

/// Converts in place a pixel whose bytes 0..3 hold yellow, magenta, black, cyan (255 = no ink):
/// R = c k 255, G = m k 255, B = y k 255 on values scaled to 0..1, truncated; byte 3 is left.
void CmykToRgbPixel(std::uint8_t* pixel);
/// `CmykToRgbPixel` on every pixel of the plane, with the alpha plane's value as the new alpha.
void ConvertCmykPlane(CImageTile32& plane, CImageTile8& alphaPlane);

}  // namespace zenk
