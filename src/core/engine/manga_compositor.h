#pragma once
// The engine's compositor: turns the layer list into one 32-bit picture, one band (or tile, or row) at a
// time, so that no document-sized image is ever held. It honours visibility, opacity, blend modes,
// layer colours, halftone screens, folders (pass-through and with their own mode), clip groups, masks
// and drafts. The engine's walk uses worker slot 0 of every layer's folder and clip buffers.
#include <cstdint>
#include <functional>

#include "core/base/progress.h"
#include "core/engine/merge_option.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CMangaEngine;

class CMangaEngineRaster {
 public:
  explicit CMangaEngineRaster(CMangaEngine* engine) : engine_(engine) {}

  /// Fills the band with the background colour and draws the document into it. Band pixel (x, y) shows
  /// document pixel (x - dx, y + band * height). `slot` (0..11) selects the folder and clip buffers and
  /// the plane row buffers, so that workers with different slots may compose bands at the same time.
  void Compose(CImage32& band, const TMangaMergeOption& option, std::int32_t bandIndex, std::int32_t dx,
               int slot = 0);
  /// One 128 x 128 tile; any other image size is ignored.
  void ComposeTile(CImage32& image, const TMangaMergeOption& option, std::int32_t column, std::int32_t row);

  /// The whole document into an image of its size, in 256-row bands. False while the engine is busy.
  bool MergeToImage32(CImage32& target, const TMangaMergeOption& option, const TProgressCallback& progress);
  /// The bands that meet rows first .. first + count - 1 into the plane. False while the engine is busy.
  bool MergeToTile32(CImageTile32& target, const TMangaMergeOption& option, std::int32_t firstRow,
                     std::int32_t rowCount, const TProgressCallback& progress);
  /// As MergeToTile32, converting each band to 8-bit ink (alpha x darkness).
  bool MergeToTile8(CImageTile8& target, const TMangaMergeOption& option, std::int32_t firstRow,
                    std::int32_t rowCount, const TProgressCallback& progress);
  /// The whole document into the plane; no busy flag, no progress.
  void ComposeToTile32(CImageTile32& target, const TMangaMergeOption& option);
  /// One layer, or a folder's contents through the folders that enclose it, into a document-sized plane.
  void RenderLayerToTile32(CImageTile32& target, std::int32_t index);
  /// A folder's raster contents, drafts included.
  void RenderFolderRasterToTile32(CImageTile32& target, std::int32_t index);

 private:
  void ComposePageOverlays(CImage32& band, const TMangaMergeOption& option, std::int32_t dx, std::int32_t dy,
                           int slot);
  /// Composes the bands 0 .. count - 1 with `bands.size()` workers at a time, handing each finished band
  /// to `take` in order on the calling thread, which alone writes planes.
  template <class Take>
  void ComposeBands(std::int32_t width, const TMangaMergeOption& option, std::int32_t count,
                    const std::function<bool(std::int32_t)>& wanted, Take take);

  CMangaEngine* engine_;
};

/// White for a colour of luminance 128 or more, else black: the compositor's monochrome option.
std::uint32_t GetMonoColor(std::uint32_t color);

/// Draws a whole plane onto the image at (x, y) with the context's op, opacity and colour; rows without
/// tiles are skipped where the op leaves the destination unchanged.
bool DrawLayerTile32(TBltOp32& op, CImage32& image, std::int32_t x, std::int32_t y,
                     const CImageTile32& plane);
bool DrawLayerTile8(TBltOp32& op, CImage32& image, std::int32_t x, std::int32_t y, const CImageTile8& plane);
bool DrawLayerTile1(TBltOp32& op, CImage32& image, std::int32_t x, std::int32_t y, const CImageTile1& plane);
/// The rectangle (srcX, srcY, w, h) of the plane drawn at (dstX, dstY).
bool DrawLayerTile1Rect(TBltOp32& op, CImage32& image, std::int32_t dstX, std::int32_t dstY,
                        const CImageTile1& plane, std::int32_t srcX, std::int32_t srcY, std::int32_t w,
                        std::int32_t h);
bool DrawLayerTile8Rect(TBltOp32& op, CImage32& image, std::int32_t dstX, std::int32_t dstY,
                        const CImageTile8& plane, std::int32_t srcX, std::int32_t srcY, std::int32_t w,
                        std::int32_t h);

}  // namespace zenk
