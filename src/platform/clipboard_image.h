#pragma once
// Pictures on the clipboard. A layer goes out as a picture of its depth (colour, 8-bit grey with ink
// dark, or two colours) marked with the program's own record, so that a paste can tell its own
// pictures from others'; a picture comes back as a 1-, 8- or 32-bit image by its depth.
#include <cstdint>

#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

/// Empties the clipboard and puts the plane on it as a picture with the image record (kind
/// `ClipboardKind::Image`, no payload). False when the picture cannot be made.
bool CopyTile32ToClipboard(const CImageTile32& plane);
bool CopyTile8ToClipboard(const CImageTile8& plane);
bool CopyTile1ToClipboard(const CImageTile1& plane);

/// A picture read from the clipboard: `bits` is 1, 8 or 32 and says which image holds it.
struct TClipboardImage {
  int bits = 0;
  CImage1 image1;
  CImage8 image8;
  CImage32 image32;
};

/// Reads the clipboard's picture: two-colour pictures as 1-bit (dark is ink), grey and palette
/// pictures of 8 bits as 8-bit (dark is ink), anything else as 32-bit (opaque unless it has alpha).
/// False when the clipboard holds no picture or its image cannot be had.
bool ReadClipboardImage(TClipboardImage& out);

/// True when the clipboard's picture was put there by this program (the image record is present).
bool IsOwnClipboardImage();

}  // namespace zenk
