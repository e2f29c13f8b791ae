#include "core/raster/tile/tile_plane.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "core/raster/blend/row_blit.h"
#include "core/raster/geom/clip.h"

namespace zenk {
namespace {

// Pixel access inside one 128x128 tile, per depth.
std::uint8_t* TileBytes(CImage32* tile) {
  return reinterpret_cast<std::uint8_t*>(tile->GetPixels());
}
std::uint8_t* TileBytes(CImage8* tile) {
  return tile->GetPixels();
}
std::uint8_t* TileBytes(CImage1* tile) {
  return tile->GetData();
}

std::uint32_t TileGet(const CImage32& t, std::int32_t x, std::int32_t y) {
  return t.GetPixels()[x + y * 128];
}
std::uint8_t TileGet(const CImage8& t, std::int32_t x, std::int32_t y) {
  return t.GetPixels()[x + y * 128];
}
std::uint8_t TileGet(const CImage1& t, std::int32_t x, std::int32_t y) {
  return (t.GetData()[y * 16 + (x >> 3)] >> (x & 7)) & 1;
}
void TileSet(CImage32& t, std::int32_t x, std::int32_t y, std::uint32_t v) {
  t.GetPixels()[x + y * 128] = v;
}
void TileSet(CImage8& t, std::int32_t x, std::int32_t y, std::uint8_t v) {
  t.GetPixels()[x + y * 128] = v;
}
void TileSet(CImage1& t, std::int32_t x, std::int32_t y, std::uint8_t v) {
  t.SetPixelUnchecked(x, y, v);
}

bool TileEmpty(const CImage32& t) {
  return t.IsTransparent();
}
bool TileEmpty(const CImage8& t) {
  return t.IsAllZero();
}
bool TileEmpty(const CImage1& t) {
  return t.IsAllZero();
}

void TileFill(CImage32& t, std::uint32_t v) {
  t.Fill(v);
}
void TileFill(CImage8& t, std::uint8_t v) {
  t.Fill(v);
}
void TileFill(CImage1& t, std::uint8_t v) {
  t.Fill(v & 1);
}

// The first and last non-zero pixel among pixels 0 .. w - 1 of a tile row; false when there is none.
template <class Image>
bool RowExtent(const Image& tile, std::int32_t y, std::int32_t w, std::int32_t& first, std::int32_t& last) {
  first = 0;
  while (first < w && TileGet(tile, first, y) == 0) {
    // Whole zero bytes of a bit row go at once.
    if constexpr (std::is_same_v<Image, CImage1>) {
      if ((first & 7) == 0 && tile.GetData()[y * 16 + (first >> 3)] == 0) {
        first += 8;
        continue;
      }
    }
    ++first;
  }
  if (first >= w) return false;
  last = w - 1;
  while (TileGet(tile, last, y) == 0) --last;
  return true;
}

bool ChunkHasData(const std::uint8_t* chunk, std::int32_t bytes) {
  for (std::int32_t i = 0; i < bytes; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, chunk + i, 8);
    if (word != 0) return true;
  }
  return false;
}

// The span fill and row blit of each depth, on raw row buffers.
void FillRowOf(const TFillOp32& f, std::uint8_t* row, std::int32_t x, std::int32_t w) {
  FillRow32(f, reinterpret_cast<std::uint32_t*>(row), x, w);
}
void FillRowOf(const TFillOp8& f, std::uint8_t* row, std::int32_t x, std::int32_t w) {
  FillRow8(f, row, x, w);
}
void FillRowOf(const TFillOp1& f, std::uint8_t* row, std::int32_t x, std::int32_t w) {
  FillRow1(f, row, x, w);
}

template <class Image>
void BltRowOf(const TBltOp32& op, const std::uint8_t* src, std::int32_t sx, std::uint8_t* dst,
              std::int32_t dx, std::int32_t w) {
  BltRow32To32(op, reinterpret_cast<const std::uint32_t*>(src), sx, reinterpret_cast<std::uint32_t*>(dst), dx,
               w);
}
template <class Image>
void BltRowOf(const TBltOp8& op, const std::uint8_t* src, std::int32_t sx, std::uint8_t* dst, std::int32_t dx,
              std::int32_t w) {
  if constexpr (std::is_same_v<Image, CImage1>) {
    BltRow1To1(op, src, sx, dst, dx, w);
  } else {
    BltRow8To8(op, src, sx, dst, dx, w);
  }
}

const std::uint8_t* ImageRowBytes(const CImage32& image, std::int32_t y) {
  return reinterpret_cast<const std::uint8_t*>(image.PixelAt(0, y));
}
const std::uint8_t* ImageRowBytes(const CImage8& image, std::int32_t y) {
  return image.PixelAt(0, y);
}
const std::uint8_t* ImageRowBytes(const CImage1& image, std::int32_t y) {
  return image.GetRow(y);
}

template <class Fill, class Value>
Fill SetRecord(Value value) {
  Fill fill;
  if constexpr (std::is_same_v<Fill, TFillOp32>) {
    fill.color = value;
  } else {
    fill.value = value;
  }
  return fill;
}

}  // namespace

#define ZENK_TILE_TEMPLATE template <class Image, int TileSize, class PixelTag, class LevelTag>
#define ZENK_TILE CImageTile<Image, TileSize, PixelTag, LevelTag>

ZENK_TILE_TEMPLATE
ZENK_TILE::~CImageTile() {
  Release();
}

ZENK_TILE_TEMPLATE
std::int32_t ZENK_TILE::CountTiles() const {
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < tileCount_; ++i) n += table_[i] != nullptr ? 1 : 0;
  return n;
}

ZENK_TILE_TEMPLATE
bool ZENK_TILE::HasAnyTile() const {
  for (std::int32_t i = 0; i < tileCount_; ++i) {
    if (table_[i] != nullptr) return true;
  }
  return false;
}

// The tile table, the row buffers and the write cursors are malloc blocks and the tiles are created
// with nothrow new, so that a plane too large for memory comes back as a failed Resize instead of an
// exception; the plane owns them all and Release frees them.
// NOLINTBEGIN(cppcoreguidelines-owning-memory)
ZENK_TILE_TEMPLATE
void ZENK_TILE::Release() {
  FreeTiles();
  std::free(table_);
  table_ = nullptr;
  std::free(rowBuffer_);
  rowBuffer_ = nullptr;
  FreeWorkerRows();
  std::free(cursors_);
  cursors_ = nullptr;
  cursorCount_ = 0;
  width_ = height_ = 0;
  tilesX_ = tilesY_ = tileCount_ = 0;
  rowBytes_ = 0;
}

ZENK_TILE_TEMPLATE
bool ZENK_TILE::Resize(std::int32_t width, std::int32_t height) {
  FreeTiles();
  if (width == width_ && height == height_ && (table_ != nullptr || tileCount_ == 0) &&
      rowBuffer_ != nullptr) {
    return true;
  }
  // A plane that failed halfway is worse than none: every failure leaves an empty 0x0 plane.
  Release();
  if (width < 0 || height < 0) return false;
  const std::int64_t tilesX = (std::int64_t{width} + 127) / 128;
  const std::int64_t tilesY = (std::int64_t{height} + 127) / 128;
  const std::int64_t count = tilesX * tilesY;
  if (count > std::numeric_limits<std::int32_t>::max()) return false;
  table_ = static_cast<Image**>(
      std::calloc(static_cast<std::size_t>(std::max<std::int64_t>(count, 1)), sizeof(Image*)));
  if (table_ == nullptr) return false;
  width_ = width;
  height_ = height;
  tilesX_ = static_cast<std::int32_t>(tilesX);
  tilesY_ = static_cast<std::int32_t>(tilesY);
  tileCount_ = static_cast<std::int32_t>(count);
  rowBytes_ = static_cast<std::int32_t>(tilesX * TileSize * PixelTag::BytesPerPixel);
  rowBuffer_ = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(std::max(rowBytes_, 8)), 1));
  if (rowBuffer_ == nullptr || !AllocWorkerRows(kWorkerSlots)) {
    Release();
    return false;
  }
  return true;
}

ZENK_TILE_TEMPLATE
bool ZENK_TILE::AllocWorkerRows(std::int32_t count) {
  FreeWorkerRows();
  if (count <= 0) return true;
  workerRows_ =
      static_cast<std::uint8_t**>(std::calloc(static_cast<std::size_t>(count), sizeof(std::uint8_t*)));
  if (workerRows_ == nullptr) return false;
  workerCount_ = count;
  return true;
}

// Most planes (mip levels, masks, work planes) are never walked row by row on the workers: their rows
// are made when a worker first asks, not with the plane.
ZENK_TILE_TEMPLATE
std::uint8_t* ZENK_TILE::MakeWorkerRow(std::int32_t slot) const {
  workerRows_[slot] =
      static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(std::max(rowBytes_, 8)), 1));
  return workerRows_[slot];
}

ZENK_TILE_TEMPLATE
void ZENK_TILE::FreeWorkerRows() {
  for (std::int32_t i = 0; i < workerCount_; ++i) std::free(workerRows_[i]);
  std::free(workerRows_);
  workerRows_ = nullptr;
  workerCount_ = 0;
}

ZENK_TILE_TEMPLATE
Image* ZENK_TILE::GetTileCreate(std::int32_t col, std::int32_t row) {
  if (!IsTileInRange(col, row)) return nullptr;
  return GetTileCreateUnchecked(col, row);
}

ZENK_TILE_TEMPLATE
Image* ZENK_TILE::GetTileCreateUnchecked(std::int32_t col, std::int32_t row) {
  Image*& entry = table_[col + std::int64_t{row} * tilesX_];
  if (entry != nullptr) return entry;
  Image* tile = CreateTileForOverwrite(col, row);
  if (tile != nullptr) TileFill(*tile, 0);
  return tile;
}

ZENK_TILE_TEMPLATE
Image* ZENK_TILE::CreateTileForOverwrite(std::int32_t col, std::int32_t row) {
  if (!IsTileInRange(col, row)) return nullptr;
  Image*& entry = table_[col + std::int64_t{row} * tilesX_];
  if (entry != nullptr) return entry;
  Image* tile = new (std::nothrow) Image();
  if (tile == nullptr) return nullptr;
  if (!tile->Resize(TileSize, TileSize)) {
    delete tile;
    return nullptr;
  }
  entry = tile;
  return tile;
}

ZENK_TILE_TEMPLATE
void ZENK_TILE::FreeTile(std::int32_t col, std::int32_t row) {
  FreeTileChecked(col, row);
}

ZENK_TILE_TEMPLATE
bool ZENK_TILE::FreeTileChecked(std::int32_t col, std::int32_t row) {
  if (!IsTileInRange(col, row)) return false;
  Image*& entry = table_[col + std::int64_t{row} * tilesX_];
  if (entry == nullptr) return false;
  delete entry;
  entry = nullptr;
  return true;
}

ZENK_TILE_TEMPLATE
void ZENK_TILE::FreeTiles() {
  for (std::int32_t i = 0; i < tileCount_; ++i) {
    delete table_[i];
    table_[i] = nullptr;
  }
}

ZENK_TILE_TEMPLATE
bool ZENK_TILE::FreeEmptyTiles() {
  bool any = false;
  for (std::int32_t i = 0; i < tileCount_; ++i) {
    if (table_[i] != nullptr && TileEmpty(*table_[i])) {
      delete table_[i];
      table_[i] = nullptr;
      any = true;
    }
  }
  return any;
}
// NOLINTEND(cppcoreguidelines-owning-memory)

ZENK_TILE_TEMPLATE
bool ZENK_TILE::FreeEmptyTilesInRect(const NRECT& rect) {
  NRECT cells = rect;
  cells.AlignToGrid(TileSize);
  cells.Divide(TileSize);
  bool any = false;
  const std::int32_t c0 = std::max(cells.x, 0);
  const std::int32_t r0 = std::max(cells.y, 0);
  const std::int32_t c1 = std::min<std::int64_t>(std::int64_t{cells.x} + cells.w, tilesX_ - 1);
  const std::int32_t r1 = std::min<std::int64_t>(std::int64_t{cells.y} + cells.h, tilesY_ - 1);
  for (std::int32_t row = r0; row <= r1; ++row) {
    for (std::int32_t col = c0; col <= c1; ++col) {
      Image* tile = GetTile(col, row);
      if (tile != nullptr && TileEmpty(*tile)) any |= FreeTileChecked(col, row);
    }
  }
  return any;
}

ZENK_TILE_TEMPLATE
bool ZENK_TILE::RowHasAnyTile(std::int32_t y) const {
  if (y < 0 || y >= height_) return false;
  Image* const* row = table_ + std::int64_t{y >> 7} * tilesX_;
  return std::any_of(row, row + tilesX_, [](const Image* t) { return t != nullptr; });
}

ZENK_TILE_TEMPLATE
bool ZENK_TILE::RowHasData(std::int32_t x, std::int32_t y, std::int32_t w) const {
  if (x == 0 && w == width_) return RowHasAnyTile(y);
  if (y < 0 || y >= height_ || tilesX_ == 0) return false;
  const std::int32_t first = std::max(x / TileSize, 0);
  const std::int32_t last =
      static_cast<std::int32_t>(std::min<std::int64_t>((std::int64_t{x} + w) / TileSize, tilesX_ - 1));
  Image* const* row = table_ + std::int64_t{y >> 7} * tilesX_;
  for (std::int32_t c = first; c <= last; ++c) {
    if (row[c] != nullptr) return true;
  }
  return false;
}

ZENK_TILE_TEMPLATE
typename ZENK_TILE::Value ZENK_TILE::GetPixel(std::int32_t x, std::int32_t y) const {
  const Image* tile = GetTileAtPixel(x, y);
  return tile != nullptr ? TileGet(*tile, x & 127, y & 127) : Value{0};
}

ZENK_TILE_TEMPLATE
void ZENK_TILE::SetPixel(std::int32_t x, std::int32_t y, Value value) {
  if (!InsidePixel(x, y)) return;
  Image* tile = GetTileUnchecked(x >> 7, y >> 7);
  if (tile == nullptr) {
    if (value == 0) return;
    tile = GetTileCreateUnchecked(x >> 7, y >> 7);
    if (tile == nullptr) return;
  }
  TileSet(*tile, x & 127, y & 127, value);
}

// NOLINTBEGIN(cppcoreguidelines-owning-memory): see the tile table above
ZENK_TILE_TEMPLATE
void ZENK_TILE::AllocWriteCursors(std::int32_t count) {
  std::free(cursors_);
  cursors_ = nullptr;
  cursorCount_ = 0;
  if (count <= 0) return;
  cursors_ = static_cast<TWriteCursor*>(std::malloc(sizeof(TWriteCursor) * static_cast<std::size_t>(count)));
  if (cursors_ == nullptr) return;
  cursorCount_ = count;
  std::fill(cursors_, cursors_ + count, TWriteCursor{});
}
// NOLINTEND(cppcoreguidelines-owning-memory)

ZENK_TILE_TEMPLATE
void ZENK_TILE::SetPixelSerial(TWriteCursor& cursor, std::int32_t x, std::int32_t y, Value value) {
  if (!InsidePixel(x, y)) return;
  const std::int32_t col = x >> 7;
  auto store = [&](std::uint8_t* row) {
    if constexpr (std::is_same_v<Image, CImage1>) {
      const std::uint8_t mask = static_cast<std::uint8_t>(1u << (x & 7));
      std::uint8_t& b = row[(x & 127) >> 3];
      b = static_cast<std::uint8_t>((b & ~mask) | ((value & 1) ? mask : 0));
    } else {
      std::memcpy(row + (x & 127) * sizeof(Value), &value, sizeof(Value));
    }
  };
  if (cursor.column == col && cursor.y == y) {
    if (cursor.row == nullptr) {
      if (value == 0) return;
      Image* tile = GetTileCreateUnchecked(col, y >> 7);
      if (tile == nullptr) return;
      cursor.row = TileRow(tile, y & 127);
    }
    store(cursor.row);
    return;
  }
  cursor.column = col;
  cursor.y = y;
  Image* tile = GetTileUnchecked(col, y >> 7);
  if (tile == nullptr && value == 0) {
    cursor.row = nullptr;
    return;
  }
  if (tile == nullptr) tile = GetTileCreateUnchecked(col, y >> 7);
  if (tile == nullptr) {
    cursor.row = nullptr;
    return;
  }
  cursor.row = TileRow(tile, y & 127);
  store(cursor.row);
}

ZENK_TILE_TEMPLATE
std::uint8_t* ZENK_TILE::TileRow(Image* tile, std::int32_t row) {
  return TileBytes(tile) + row * kChunkBytes;
}

ZENK_TILE_TEMPLATE
bool ZENK_TILE::IsTileEmpty(const Image& tile) {
  return TileEmpty(tile);
}

ZENK_TILE_TEMPLATE
void ZENK_TILE::ChunkRange(std::int32_t x, std::int32_t w, std::int32_t& first, std::int32_t& last) const {
  const std::int64_t lo = x / TileSize;
  const std::int64_t hi = (std::int64_t{x} + w) / TileSize;
  first = static_cast<std::int32_t>(std::clamp<std::int64_t>(lo, 0, tilesX_ - 1));
  last = static_cast<std::int32_t>(std::clamp<std::int64_t>(hi, 0, tilesX_ - 1));
}

ZENK_TILE_TEMPLATE
std::uint8_t* ZENK_TILE::ReadRowInto(std::uint8_t* buffer, std::int32_t x, std::int32_t y,
                                     std::int32_t w) const {
  if (buffer == nullptr || tilesX_ == 0) return nullptr;
  if (x < 0) {
    w += x;
    x = 0;
    if (w <= 0) return nullptr;
  }
  if (std::int64_t{x} + w >= width_) w = width_ - x;
  if (y < 0 || y >= height_) return nullptr;
  std::int32_t first = 0, last = 0;
  ChunkRange(x, w, first, last);
  Image* const* row = table_ + std::int64_t{y >> 7} * tilesX_;
  for (std::int32_t c = first; c <= last; ++c) {
    std::uint8_t* to = buffer + std::int64_t{c} * kChunkBytes;
    if (row[c] != nullptr) {
      std::memcpy(to, TileRow(row[c], y & 127), kChunkBytes);
    } else {
      std::memset(to, 0, kChunkBytes);
    }
  }
  return buffer;
}

ZENK_TILE_TEMPLATE
bool ZENK_TILE::WriteRowFrom(const std::uint8_t* buffer, std::int32_t x, std::int32_t y, std::int32_t w) {
  if (buffer == nullptr || tilesX_ == 0 || y < 0 || y >= height_) return false;
  if (x < 0) {
    w += x;
    x = 0;
    if (w <= 0) return false;
  }
  if (std::int64_t{x} + w >= width_) w = width_ - x;
  std::int32_t first = 0, last = 0;
  ChunkRange(x, w, first, last);
  bool stored = false;
  for (std::int32_t c = first; c <= last; ++c) {
    const std::uint8_t* from = buffer + std::int64_t{c} * kChunkBytes;
    Image* tile = GetTileUnchecked(c, y >> 7);
    if (tile == nullptr) {
      if (!ChunkHasData(from, kChunkBytes)) continue;
      tile = GetTileCreateUnchecked(c, y >> 7);
      if (tile == nullptr) continue;
    }
    std::memcpy(TileRow(tile, y & 127), from, kChunkBytes);
    stored = true;
  }
  return stored;
}

// NOLINTBEGIN(cppcoreguidelines-owning-memory): see the tile table above
ZENK_TILE_TEMPLATE
bool ZENK_TILE::CopyFrom(const CImageTile& source) {
  if (&source == this) return true;
  if (!Resize(source.GetWidth(), source.GetHeight())) return false;
  for (std::int32_t i = 0; i < tileCount_; ++i) {
    const Image* from = source.table_[i];
    if (from == nullptr) continue;
    // The copy overwrites the whole tile, so it is not cleared first.
    Image* to = new (std::nothrow) Image();
    if (to == nullptr) continue;
    if (!to->Resize(TileSize, TileSize)) {
      delete to;
      continue;
    }
    std::memcpy(TileBytes(to), TileBytes(const_cast<Image*>(from)), GetBytesPerTile());
    table_[i] = to;
  }
  return true;
}
// NOLINTEND(cppcoreguidelines-owning-memory)

ZENK_TILE_TEMPLATE
bool ZENK_TILE::AssignImage(const Image& image) {
  if (!Resize(image.GetWidth(), image.GetHeight())) return false;
  BltRecord op;
  op.op = OpCode(BlendOp::Or);
  for (std::int32_t y = 0; y < height_; ++y) {
    std::uint8_t* row = ReadRow(0, y, width_);
    BltRowOf<Image>(op, ImageRowBytes(image, y), 0, row, 0, width_);
    WriteRow(0, y, width_);
  }
  return true;
}

ZENK_TILE_TEMPLATE
void ZENK_TILE::FillAll(Value value) {
  for (std::int32_t i = 0; i < tileCount_; ++i) {
    Image* tile = GetTileCreateUnchecked(i % tilesX_, i / tilesX_);
    if (tile != nullptr) TileFill(*tile, value);
  }
}

ZENK_TILE_TEMPLATE
bool ZENK_TILE::FillRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, Value value) {
  return FillRectOp(SetRecord<FillRecord>(value), x, y, w, h);
}

ZENK_TILE_TEMPLATE
bool ZENK_TILE::FillRectOp(const FillRecord& fill, std::int32_t x, std::int32_t y, std::int32_t w,
                           std::int32_t h) {
  NRECT r(x, y, w, h);
  if (!ClipRectToSize({width_, height_}, r)) return false;
  for (std::int32_t row = r.y; row < r.y + r.h; ++row) {
    FillRowOf(fill, ReadRow(r.x, row, r.w), r.x, r.w);
    WriteRow(r.x, row, r.w);
  }
  return true;
}

ZENK_TILE_TEMPLATE
bool ZENK_TILE::BltPlaneRect(const BltRecord& op, std::int32_t dx, std::int32_t dy, const CImageTile& source,
                             std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h) {
  TBlitRect r{sx, sy, w, h, dx, dy};
  if (!ClipBlitRect({source.GetWidth(), source.GetHeight()}, {width_, height_}, r)) return false;
  const bool skipEmpty = BltOpNeedsSource(op.op);
  for (std::int32_t row = 0; row < r.h; ++row) {
    const std::int32_t srcY = r.sy + row;
    if (skipEmpty && !source.RowHasData(r.sx, srcY, r.w)) continue;
    const std::uint8_t* from = source.ReadRowInto(source.rowBuffer_, r.sx, srcY, r.w);
    std::uint8_t* to = ReadRow(r.dx, r.dy + row, r.w);
    if (from == nullptr || to == nullptr) continue;
    BltRowOf<Image>(op, from, r.sx, to, r.dx, r.w);
    WriteRow(r.dx, r.dy + row, r.w);
  }
  return true;
}

ZENK_TILE_TEMPLATE
bool ZENK_TILE::BltPlane(const BltRecord& op, std::int32_t dx, std::int32_t dy, const CImageTile& source) {
  return BltPlaneRect(op, dx, dy, source, 0, 0, source.GetWidth(), source.GetHeight());
}

ZENK_TILE_TEMPLATE
bool ZENK_TILE::CopyPlane(std::int32_t dx, std::int32_t dy, const CImageTile& source) {
  return BltPlane(BltRecord(), dx, dy, source);
}

ZENK_TILE_TEMPLATE
NRECT ZENK_TILE::GetUsedBounds() const {
  NRECT bounds;
  for (std::int32_t i = 0; i < tileCount_; ++i) {
    if (table_[i] == nullptr) continue;
    const std::int32_t x = (i % tilesX_) * TileSize;
    const std::int32_t y = (i / tilesX_) * TileSize;
    bounds.UnionPoint(x, y);
    bounds.UnionPoint(x + TileSize, y + TileSize);
  }
  return bounds;
}

ZENK_TILE_TEMPLATE
NRECT ZENK_TILE::GetPaintedBounds() const {
  // Tile by tile, so an almost empty large plane costs only its tiles; pixels past the plane's edge
  // in the last column and row of tiles are never counted.
  std::int64_t left = std::numeric_limits<std::int32_t>::max(), top = left, right = -1, bottom = -1;
  for (std::int32_t i = 0; i < tileCount_; ++i) {
    const Image* tile = table_[i];
    if (tile == nullptr) continue;
    const std::int32_t ox = (i % tilesX_) * TileSize;
    const std::int32_t oy = (i / tilesX_) * TileSize;
    const std::int32_t w = std::min(TileSize, width_ - ox);
    const std::int32_t h = std::min(TileSize, height_ - oy);
    for (std::int32_t y = 0; y < h; ++y) {
      std::int32_t first = 0, last = 0;
      if (!RowExtent(*tile, y, w, first, last)) continue;
      left = std::min<std::int64_t>(left, ox + first);
      right = std::max<std::int64_t>(right, ox + last);
      top = std::min<std::int64_t>(top, oy + y);
      bottom = std::max<std::int64_t>(bottom, oy + y);
    }
  }
  if (right < 0) return NRECT();
  return NRECT(static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
               static_cast<std::int32_t>(right - left + 1), static_cast<std::int32_t>(bottom - top + 1));
}

#undef ZENK_TILE
#undef ZENK_TILE_TEMPLATE

template class CImageTile<CImage32, 128, TBpp32, TBpp32>;
template class CImageTile<CImage8, 128, TBpp8, TBpp8>;
template class CImageTile<CImage1, 128, TBpp1, TBpp8>;

}  // namespace zenk
