#pragma once
// Blits between tile planes and images. Each rectangle form clips with `ClipBlitRect` (false when nothing
// is left), walks the rows, reads and writes plane rows through the row buffers, skips source rows
// without tiles when the operation allows it, and uses the worker row buffers of the record's slot when
// it names one (0..11), so that workers can blit disjoint rows of shared planes at once.
// The forms that draw from a plane into an image grow the record's dirty rectangle by the points
// (dx, y) and (dx + w + 1, y) of every row they blit.
#include <cstdint>

#include "core/raster/blend/blend_op.h"
#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_plane.h"
#include "core/raster/tile/tile_rect_blit.h"

namespace zenk {

// Planes into a 32-bit image.
bool BltToImage32Rect(TBltOp32& op, CImage32& dst, std::int32_t dx, std::int32_t dy, const CImageTile32& src,
                      std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h);
bool BltToImage32Rect(TBltOp32& op, CImage32& dst, std::int32_t dx, std::int32_t dy, const CImageTile8& src,
                      std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h);
bool BltToImage32Rect(TBltOp32& op, CImage32& dst, std::int32_t dx, std::int32_t dy, const CImageTile1& src,
                      std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h);
bool BltToImage32(TBltOp32& op, CImage32& dst, std::int32_t dx, std::int32_t dy, const CImageTile32& src);
bool BltToImage32(TBltOp32& op, CImage32& dst, std::int32_t dx, std::int32_t dy, const CImageTile8& src);
bool BltToImage32(TBltOp32& op, CImage32& dst, std::int32_t dx, std::int32_t dy, const CImageTile1& src);
/// The compositors' name of the 32-bit plane's blit into an image; the same operation as `BltToImage32`.
inline bool BltTileToImage32(TBltOp32& op, CImage32& dst, std::int32_t dx, std::int32_t dy,
                             const CImageTile32& src) {
  return BltToImage32(op, dst, dx, dy, src);
}

/// A 32-bit plane laid with op 28 onto an image that is cleared first: the pixels, dirty rectangle and
/// result of `dst.Fill(0)` followed by `BltToImage32`, with each pixel of the image written once. At full
/// opacity a tile's pixels are taken as they are where their alpha is not 0.
bool BltToClearImage32(TBltOp32& op, CImage32& dst, std::int32_t dx, std::int32_t dy,
                       const CImageTile32& src);

/// An 8-bit image into a 32-bit image: no skipping, no worker slot, no dirty rectangle.
bool BltImage8To32Rect(const TBltOp32& op, CImage32& dst, std::int32_t dx, std::int32_t dy,
                       const CImage8& src, std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h);
bool BltImage8To32(const TBltOp32& op, CImage32& dst, std::int32_t dx, std::int32_t dy, const CImage8& src);

// Images into planes of their depth: every row, the planes' own buffers.
bool BltImage32Rect(const TBltOp32& op, CImageTile32& dst, std::int32_t dx, std::int32_t dy,
                    const CImage32& src, std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h);
bool BltImage8Rect(const TBltOp8& op, CImageTile8& dst, std::int32_t dx, std::int32_t dy, const CImage8& src,
                   std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h);
bool BltImage1Rect(const TBltOp8& op, CImageTile1& dst, std::int32_t dx, std::int32_t dy, const CImage1& src,
                   std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h);
/// The whole image, copied (op 0).
bool BltImage32(CImageTile32& dst, std::int32_t dx, std::int32_t dy, const CImage32& src);
bool BltImage8(CImageTile8& dst, std::int32_t dx, std::int32_t dy, const CImage8& src);
bool BltImage1(CImageTile1& dst, std::int32_t dx, std::int32_t dy, const CImage1& src);
/// The whole image under the caller's record.
bool BlitImage32ToTile32(const TBltOp32& op, CImageTile32& dst, std::int32_t dx, std::int32_t dy,
                         const CImage32& src);
bool BlitImage8ToTile8(const TBltOp8& op, CImageTile8& dst, std::int32_t dx, std::int32_t dy,
                       const CImage8& src);
bool BlitImage1ToTile1(const TBltOp8& op, CImageTile1& dst, std::int32_t dx, std::int32_t dy,
                       const CImage1& src);
/// A 32-bit image into an 8-bit plane by the 32-to-8 row blitter (the merge of colour into grey).
bool BlitImage32ToTile8(const TBltOp8& op, CImageTile8& dst, std::int32_t dx, std::int32_t dy,
                        const CImage32& src);

/// Whole images into planes of another depth, by the 8-to-32, 8-to-1 and 32-to-1 row blitters.
bool BlitImage8ToTile32(const TBltOp32& op, CImageTile32& dst, std::int32_t dx, std::int32_t dy,
                        const CImage8& src);
bool BlitImage8ToTile1(const TBltOp8& op, CImageTile1& dst, std::int32_t dx, std::int32_t dy,
                       const CImage8& src);
bool BlitImage32ToTile1(const TBltOp8& op, CImageTile1& dst, std::int32_t dx, std::int32_t dy,
                        const CImage32& src);
/// Limits a whole image by an 8-bit plane (a selection mask) read at (mx, my) + the image position:
/// op 5 reduces each value by 255 - mask, op 23 erases where the mask is 0. Beyond the plane the mask
/// reads 0; for ops that may skip empty sources those rows stay as they are.
bool MaskImage8(const TBltOp8& op, CImage8& dst, const CImageTile8& mask, std::int32_t mx, std::int32_t my);
bool MaskImage32(const TBltOp32& op, CImage32& dst, const CImageTile8& mask, std::int32_t mx,
                 std::int32_t my);

// Plane into plane. The rectangle forms between depths are in tile_rect_blit.h.
bool BlitTile32Rect(const TBltOp32& op, CImageTile32& dst, std::int32_t dx, std::int32_t dy,
                    const CImageTile32& src, std::int32_t sx, std::int32_t sy, std::int32_t w,
                    std::int32_t h);
bool BlitTile32(const TBltOp32& op, CImageTile32& dst, std::int32_t dx, std::int32_t dy,
                const CImageTile32& src);
bool BltToTile32Rect(const TBltOp32& op, CImageTile32& dst, std::int32_t dx, std::int32_t dy,
                     const CImageTile8& src, std::int32_t sx, std::int32_t sy, std::int32_t w,
                     std::int32_t h);
bool BltToTile32Rect(const TBltOp32& op, CImageTile32& dst, std::int32_t dx, std::int32_t dy,
                     const CImageTile1& src, std::int32_t sx, std::int32_t sy, std::int32_t w,
                     std::int32_t h);
bool BltToTile32(const TBltOp32& op, CImageTile32& dst, std::int32_t dx, std::int32_t dy,
                 const CImageTile8& src);
bool BltToTile32(const TBltOp32& op, CImageTile32& dst, std::int32_t dx, std::int32_t dy,
                 const CImageTile1& src);
bool BltPlaneRectEx(const TBltOp8& op, CImageTile8& dst, std::int32_t dx, std::int32_t dy,
                    const CImageTile8& src, std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h);
bool BltPlaneEx(const TBltOp8& op, CImageTile8& dst, std::int32_t dx, std::int32_t dy,
                const CImageTile8& src);
bool BltTile8ToTile(const TBltOp8& op, CImageTile1& dst, std::int32_t dx, std::int32_t dy,
                    const CImageTile8& src);
bool BltTile1ToTile(const TBltOp8& op, CImageTile1& dst, std::int32_t dx, std::int32_t dy,
                    const CImageTile1& src);
bool BltTile32ToTile8(const TBltOp8& op, CImageTile8& dst, std::int32_t dx, std::int32_t dy,
                      const CImageTile32& src);

}  // namespace zenk
