#pragma once
// A layer-sized surface of 128x128 tiles that exist only where something was drawn; a missing tile reads
// as zeros. Whole rows travel through a row buffer that gathers one plane row from the tiles and
// scatters it back, creating a tile only for a 128-pixel chunk that became non-zero. Per-pixel writes
// create the tile they hit unless the value is 0.
//
// Threads: while no thread changes the tile table, several may read rows at once, each through its own
// worker slot (0..11), and several may write disjoint rows or tiles whose tiles exist before they start.
// The plane's own row buffer belongs to the owning thread.
#include <cstdint>
#include <type_traits>

#include "core/base/progress.h"

#include "core/raster/blend/blend_op.h"
#include "core/raster/geom/rect.h"
#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/pixel/pixel_format.h"

namespace zenk {

struct TDabParam;
struct TDabParam8;

/// The blend and fill records of each tile depth.
template <class Image>
struct TTileRecords;
template <>
struct TTileRecords<CImage32> {
  using Blt = TBltOp32;
  using Fill = TFillOp32;
};
template <>
struct TTileRecords<CImage8> {
  using Blt = TBltOp8;
  using Fill = TFillOp8;
};
template <>
struct TTileRecords<CImage1> {
  using Blt = TBltOp8;
  using Fill = TFillOp1;
};

// The depths that depth-specific members are constrained to. They stand outside the class so that an
// out-of-line definition can repeat its constraint on every compiler.
template <class Image>
inline constexpr bool kTileIs32 = std::is_same_v<Image, CImage32>;
template <class Image>
inline constexpr bool kTileIs8 = std::is_same_v<Image, CImage8>;
template <class Image>
inline constexpr bool kTileIs1 = std::is_same_v<Image, CImage1>;

/// Sequential per-pixel writer: remembers the tile row it wrote last.
struct TWriteCursor {
  std::uint8_t* row = nullptr;
  std::int32_t column = -99999;
  std::int32_t y = -99999;
};

/// `LevelTag` is the depth of the plane's mipmap levels (8-bit for line art); the plane does not use it.
template <class Image, int TileSize, class PixelTag, class LevelTag>
class CImageTile {
  static_assert(TileSize == 128, "tile positions use shifts by 7");

 public:
  using Tile = Image;
  /// The value of one pixel: 0xAARRGGBB, a byte, or a bit (0 or 1).
  using Value = typename Image::Value;
  using BltRecord = typename TTileRecords<Image>::Blt;
  using FillRecord = typename TTileRecords<Image>::Fill;
  static constexpr std::int32_t kTileSize = TileSize;
  /// Bytes of one tile row, the unit that rows are copied and tested in.
  static constexpr std::int32_t kChunkBytes = static_cast<std::int32_t>(PixelTag::BytesPerPixel * TileSize);
  static constexpr std::int32_t kWorkerSlots = 12;

  /// 0x0 with no table; usable after `Resize`.
  CImageTile() = default;
  ~CImageTile();
  CImageTile(const CImageTile&) = delete;
  CImageTile& operator=(const CImageTile&) = delete;

  std::int32_t GetWidth() const { return width_; }
  std::int32_t GetHeight() const { return height_; }
  std::int32_t GetTilesX() const { return tilesX_; }
  std::int32_t GetTilesY() const { return tilesY_; }
  std::int32_t GetRowBytes() const { return rowBytes_; }
  static constexpr std::int32_t GetBytesPerTile() {
    return static_cast<std::int32_t>(PixelTag::BytesPerPixel * TileSize * TileSize);
  }
  std::int32_t CountTiles() const;
  std::int64_t GetTileBytes() const { return std::int64_t{GetBytesPerTile()} * CountTiles(); }
  bool HasAnyTile() const;

  /// Frees every tile (also at the same size, which keeps table and buffers) and sizes the plane. A
  /// failed or negative resize leaves an empty 0x0 plane and returns false.
  bool Resize(std::int32_t width, std::int32_t height);
  /// Frees tiles, table, buffers and cursors: back to 0x0.
  void Release();

  bool IsTileInRange(std::int32_t col, std::int32_t row) const {
    return static_cast<std::uint32_t>(col) < static_cast<std::uint32_t>(tilesX_) &&
           static_cast<std::uint32_t>(row) < static_cast<std::uint32_t>(tilesY_);
  }
  bool TileExists(std::int32_t col, std::int32_t row) const { return GetTile(col, row) != nullptr; }
  Image* GetTile(std::int32_t col, std::int32_t row) const {
    return IsTileInRange(col, row) ? table_[col + std::int64_t{row} * tilesX_] : nullptr;
  }
  Image* GetTileUnchecked(std::int32_t col, std::int32_t row) const {
    return table_[col + std::int64_t{row} * tilesX_];
  }
  Image* GetTileAtPixel(std::int32_t x, std::int32_t y) const {
    return InsidePixel(x, y) ? GetTileUnchecked(x >> 7, y >> 7) : nullptr;
  }
  /// The tile, created (all zero) when missing; null out of range or when it cannot be had.
  Image* GetTileCreate(std::int32_t col, std::int32_t row);
  /// The tile creation of the 8-bit and the line-art plane.
  Image* GetTileOrCreate(std::int32_t col, std::int32_t row) requires(!kTileIs32<Image>) {
    return GetTileCreate(col, row);
  }
  Image* GetTileCreateUnchecked(std::int32_t col, std::int32_t row);
  /// A missing tile created without clearing its pixels, for a caller that writes every byte of it before
  /// anything reads it; an existing tile as it is. Several threads may create distinct tiles at once.
  /// Null out of range or when it cannot be had.
  Image* CreateTileForOverwrite(std::int32_t col, std::int32_t row);
  void FreeTile(std::int32_t col, std::int32_t row);
  bool FreeTileChecked(std::int32_t col, std::int32_t row);
  void FreeTiles();
  /// Deletes the tiles whose pixels are all zero (32-bit: all alpha zero). True when any went.
  bool FreeEmptyTiles();
  /// The same for the tiles the rectangle reaches, aligned outward to whole tiles plus one more column
  /// and row.
  bool FreeEmptyTilesInRect(const NRECT& rect);
  bool FreeEmptyTilesInRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    return FreeEmptyTilesInRect(NRECT(x, y, w, h));
  }
  bool RowHasAnyTile(std::int32_t y) const;
  /// Whether a tile lies under the span x .. x + w of row y.
  bool RowHasData(std::int32_t x, std::int32_t y, std::int32_t w) const;

  /// 0 outside or in a missing tile.
  Value GetPixel(std::int32_t x, std::int32_t y) const;
  /// Nothing outside; a 0 into a missing tile creates nothing. 1-bit planes store value & 1.
  void SetPixel(std::int32_t x, std::int32_t y, Value value);
  void AllocWriteCursors(std::int32_t count);
  TWriteCursor* GetWriteCursor(std::int32_t i) { return i >= 0 && i < cursorCount_ ? &cursors_[i] : nullptr; }
  /// Per-pixel write that keeps the last tile row in `cursor`, for long runs along a row.
  void SetPixelSerial(TWriteCursor& cursor, std::int32_t x, std::int32_t y, Value value);

  // Row protocol: read a row, change pixels x .. x + w - 1 of the buffer, write the same span back.
  std::uint8_t* GetRowBuffer() const { return rowBuffer_; }
  /// The row buffer of worker slot 0 .. kWorkerSlots - 1, made at its first use (each slot is one
  /// worker's, so two threads never make one slot's); null for another slot or when it cannot be had.
  std::uint8_t* GetWorkerRow(std::int32_t slot) const {
    if (slot < 0 || slot >= workerCount_) return nullptr;
    std::uint8_t* row = workerRows_[slot];
    return row != nullptr ? row : MakeWorkerRow(slot);
  }
  /// Fills the chunks of row y that the span reaches (zeros for missing tiles) and returns the buffer;
  /// null for a null buffer, a row outside, or a span wholly left of 0.
  std::uint8_t* ReadRowInto(std::uint8_t* buffer, std::int32_t x, std::int32_t y, std::int32_t w) const;
  std::uint8_t* ReadRow(std::int32_t x, std::int32_t y, std::int32_t w) {
    return ReadRowInto(rowBuffer_, x, y, w);
  }
  /// Stores the same chunks back; a zero chunk over a missing tile creates nothing. True when any chunk
  /// was stored.
  bool WriteRowFrom(const std::uint8_t* buffer, std::int32_t x, std::int32_t y, std::int32_t w);
  bool WriteRow(std::int32_t x, std::int32_t y, std::int32_t w) { return WriteRowFrom(rowBuffer_, x, y, w); }
  /// Room for `count` worker rows, each made when first asked for.
  bool AllocWorkerRows(std::int32_t count);
  void FreeWorkerRows();

  /// Becomes an exact copy of `source`: same size, same tiles.
  bool CopyFrom(const CImageTile& source);
  /// Becomes equal to the image, with tiles only where a chunk holds a non-zero word.
  bool AssignImage(const Image& image);
  /// Creates every tile and fills it with the value (0 too).
  void FillAll(Value value);
  bool FillRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, Value value);
  bool FillRectOp(const FillRecord& fill, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  /// Blits a rectangle of another plane of this depth, through both planes' own row buffers.
  bool BltPlaneRect(const BltRecord& op, std::int32_t dx, std::int32_t dy, const CImageTile& source,
                    std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h);
  bool BltPlane(const BltRecord& op, std::int32_t dx, std::int32_t dy, const CImageTile& source);
  bool CopyPlane(std::int32_t dx, std::int32_t dy, const CImageTile& source);

  /// The union of the existing tiles, reaching one pixel past the last tile (129 wide for one tile).
  NRECT GetUsedBounds() const;
  /// The bounds of the pixels that are not 0 (32-bit: the whole value, so colour bits of transparent
  /// pixels count).
  NRECT GetPaintedBounds() const;
  /// The same bounds under each depth's own name: the 32-bit plane's opaque bounds (any non-zero value),
  /// the line-art plane's ink bounds and its tile bounds.
  NRECT GetOpaqueBounds() const requires kTileIs32<Image> { return GetPaintedBounds(); }
  NRECT GetInkBounds() const requires kTileIs1<Image> { return GetPaintedBounds(); }
  NRECT GetTileBounds() const requires kTileIs1<Image> { return GetUsedBounds(); }

  // ---- Drawing, transforms and resampling; defined beside their algorithms (draw/, dab/, transform/) ----
  static constexpr bool kIs32 = std::is_same_v<Image, CImage32>;
  static constexpr bool kIs8 = std::is_same_v<Image, CImage8>;
  static constexpr bool kIs1 = std::is_same_v<Image, CImage1>;
  using DabRecord = std::conditional_t<kIs32, TDabParam, TDabParam8>;
  static constexpr std::int32_t GetTileSize() { return TileSize; }

  /// Address of pixel (x, y), creating its tile; null outside or when the tile cannot be had.
  Value* PixelPtrCreate(std::int32_t x, std::int32_t y) requires(!kTileIs1<Image>);
  /// Address of the byte holding pixel (x, y), creating its tile.
  std::uint8_t* BytePtrCreate(std::int32_t x, std::int32_t y) requires kTileIs1<Image>;
  /// Address of pixel (x, y) only when its tile exists.
  const Value* PixelPtr(std::int32_t x, std::int32_t y) const requires(!kTileIs1<Image>);
  /// Creates every missing tile under the rectangle; false when one cannot be had.
  bool CreateTilesIn(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);

  /// The span x1 .. x2 (inclusive, either order) of row y, composited (32-bit), blended (8-bit) or set.
  bool BlendHLine(std::int32_t x1, std::int32_t x2, std::int32_t y, Value ink, std::uint8_t opacity);
  /// The span raised to at least value x opacity / 255.
  bool MaxHLine(std::int32_t x1, std::int32_t x2, std::int32_t y, Value value,
                std::uint8_t opacity) requires kTileIs8<Image>;
  /// A span with real ends; 1-bit planes take whole bits.
  bool BlendHLineAA(double x1, double x2, std::int32_t y, Value ink, std::uint8_t opacity);
  /// A hard-edged circle drawn as spans.
  bool FillCircle(double cx, double cy, double radius, const DabRecord& param);

  // Per-pixel plots: nothing outside, and a zero ink into a missing tile creates nothing.
  void PlotOver(std::int32_t x, std::int32_t y, Value color, std::uint8_t opacity) requires kTileIs32<Image>;
  /// The normal blend that keeps the pixel's alpha.
  void PlotNormal(std::int32_t x, std::int32_t y, Value color,
                  std::uint8_t opacity) requires kTileIs32<Image>;
  void PlotBlend(std::int32_t x, std::int32_t y, Value value, std::int32_t alpha) requires kTileIs8<Image>;
  /// 8-bit: the normal blend; 1-bit: set to the value from alpha 128 on.
  void PlotLinePixel(std::int32_t x, std::int32_t y, Value value,
                     std::int32_t alpha) requires(!kTileIs32<Image>);
  bool DrawLineRampAA(double x0, double y0, std::int32_t alpha0, double x1, double y1, std::int32_t alpha1,
                      Value value) requires kTileIs8<Image>;
  bool DrawLineAA(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, Value value,
                  std::int32_t alpha) requires kTileIs8<Image>;
  bool DrawLine(double x0, double y0, double x1, double y1, Value value,
                std::uint8_t alpha) requires kTileIs1<Image>;

  // Lossless turns and flips; unallocated areas stay unallocated.
  void RotateCW(TProgressCallback progress);
  void RotateCCW(TProgressCallback progress);
  void Rotate180(TProgressCallback progress);
  void Mirror(TProgressCallback progress);
  void UpsideDown(TProgressCallback progress);
  /// Makes the tiles of the rectangle (aligned outward to whole tiles) exact copies of `source`'s,
  /// freeing those that `source` lacks; nothing for planes of another size or an empty rectangle.
  void CopyTilesInRect(const CImageTile& source, const NRECT* rect);

  /// Redraws the whole `source` onto this whole plane: 0 nearest, 1 area average, 3 six samples.
  bool ResampleFrom(const CImageTile& source, std::int32_t kind,
                    const TProgressCallback& progress) requires(!kTileIs1<Image>);
  bool ResampleRectFrom(const CImageTile& source, std::int32_t x, std::int32_t y, std::int32_t w,
                        std::int32_t h, std::int32_t kind,
                        const TProgressCallback& progress) requires(!kTileIs1<Image>);

 private:
  bool InsidePixel(std::int32_t x, std::int32_t y) const {
    return static_cast<std::uint32_t>(x) < static_cast<std::uint32_t>(width_) &&
           static_cast<std::uint32_t>(y) < static_cast<std::uint32_t>(height_);
  }
  static std::uint8_t* TileRow(Image* tile, std::int32_t row);
  static bool IsTileEmpty(const Image& tile);
  void ChunkRange(std::int32_t x, std::int32_t w, std::int32_t& first, std::int32_t& last) const;

  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::uint8_t* rowBuffer_ = nullptr;
  std::uint8_t* MakeWorkerRow(std::int32_t slot) const;

  std::uint8_t** workerRows_ = nullptr;
  std::int32_t workerCount_ = 0;
  Image** table_ = nullptr;
  std::int32_t tilesX_ = 0;
  std::int32_t tilesY_ = 0;
  std::int32_t tileCount_ = 0;
  std::int32_t rowBytes_ = 0;
  TWriteCursor* cursors_ = nullptr;
  std::int32_t cursorCount_ = 0;
};

using CImageTile32 = CImageTile<CImage32, 128, TBpp32, TBpp32>;
using CImageTile8 = CImageTile<CImage8, 128, TBpp8, TBpp8>;
using CImageTile1 = CImageTile<CImage1, 128, TBpp1, TBpp8>;

extern template class CImageTile<CImage32, 128, TBpp32, TBpp32>;
extern template class CImageTile<CImage8, 128, TBpp8, TBpp8>;
extern template class CImageTile<CImage1, 128, TBpp1, TBpp8>;

}  // namespace zenk
