/*
 * Blends rectangles row by row between tile planes and flat images of 32, 8 and 1 bits per pixel.
 * A typical public function picks the row blitter for its pair of depths, binds it to the
 * operation record with `RowOf` and hands it to the loop template for its direction. Each loop
 * clips first and then works only from the clipped rectangle. Rows going into a plane are read
 * into a row buffer, blended there and written back. Plane-to-image draws look tiles up through
 * `CTileRowWalk` instead. Calls without a worker slot share the plane's own buffer, so they must
 * not overlap in time on one plane.
 */
#include "core/raster/tile/tile_blit.h"

#include "core/raster/blend/row_blit.h"
#include "core/raster/geom/clip.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

namespace zenk {
namespace {

// Plane rows are bytes; a row blitter wants its depth's pixels (and an image row already is).
template <class T, class U>
T* As(U* row) {
  // Only the type changes, not the address: callers pass the start of a row and give the pixel
  // offset separately. The row must be aligned for T, which matters when bytes are read as 32-bit
  // pixels.
  return reinterpret_cast<T*>(row);
}

// One of the depth's row blitters as the `row(from, to, sx, dx, w)` of the loops below.
template <class Op, class From, class To>
auto RowOf(const Op& op,
           void (*blit)(const Op&, const From*, std::int32_t, To*, std::int32_t, std::int32_t)) {
  // The record is held by reference, so it must outlive the returned callable. That holds below
  // because the callable is used up inside the same call expression that receives the record.
  return [&op, blit](auto from, auto to, std::int32_t fx, std::int32_t tx, std::int32_t n) {
    blit(op, As<const From>(from), fx, As<To>(to), tx, n);
  };
}

// The buffer a plane row is read into: the plane's own, or the worker slot's.
template <class Plane>
std::uint8_t* RowBufferOf(const Plane& plane, std::int32_t slot) {
  // Slot -1 stands for no worker. Any other value is passed on as a worker row index, so two
  // workers on one plane need different slots.
  return slot == -1 ? plane.GetRowBuffer() : plane.GetWorkerRow(slot);
}

template <class Src, class Dst>
bool Clip(const Src& src, const Dst& dst, TBlitRect& r) {
  // `r` is trimmed in place against both sizes, so callers must take position and size from `r`
  // afterwards and not from their own parameters.
  return ClipBlitRect({src.GetWidth(), src.GetHeight()}, {dst.GetWidth(), dst.GetHeight()}, r);
}

// Plane to plane: `row(srcRow, dstRow, sx, dx, w)` blends one row.
template <class SrcPlane, class DstPlane, class Row>
bool PlaneToPlane(std::int32_t op, std::int32_t slot, DstPlane& dst, std::int32_t dx, std::int32_t dy,
                  const SrcPlane& src, std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h,
                  Row row) {
  // The record lists the source corner, the size and then the destination corner, whereas the
  // parameters begin with the destination.
  TBlitRect r{sx, sy, w, h, dx, dy};
  if (!Clip(src, dst, r)) return false;
  // Rows without source data may be passed over only if the operation does nothing there. For
  // other operations the row is still read and blended.
  const bool skipEmpty = BltOpNeedsSource(op);
  std::uint8_t* srcBuffer = RowBufferOf(src, slot);
  std::uint8_t* dstBuffer = RowBufferOf(dst, slot);
  // A missing buffer stops the blit but still gives true, because false is kept for a rectangle
  // that clips to nothing.
  if (srcBuffer == nullptr || dstBuffer == nullptr) return true;
  for (std::int32_t i = 0; i < r.h; ++i) {
    const std::int32_t srcY = r.sy + i;
    const std::int32_t dstY = r.dy + i;
    if (skipEmpty && !src.RowHasData(r.sx, srcY, r.w)) continue;
    const std::uint8_t* from = src.ReadRowInto(srcBuffer, r.sx, srcY, r.w);
    // The destination row is read before blending because the blitter combines the source with the
    // pixels already there.
    std::uint8_t* to = dst.ReadRowInto(dstBuffer, r.dx, dstY, r.w);
    if (from == nullptr || to == nullptr) continue;
    // Both rows are indexed by plane column, so the offsets are `r.sx` and `r.dx` and not 0.
    row(from, to, r.sx, r.dx, r.w);
    dst.WriteRowFrom(dstBuffer, r.dx, dstY, r.w);
  }
  return true;
}

// The codes under which a source pixel of zero (clear, no coverage, no ink) leaves the destination as
// it is: the blends, kept and union, and erase.
bool ZeroSourceKeeps(std::int32_t op) {
  // Codes outside these ranges answer false. Op 23 is an example: it erases where the source is 0,
  // so a missing tile has to reach the blitter as zeros and cannot be passed over.
  return (op >= 6 && op <= 16) || op == 22 || (op >= 28 && op <= 38);
}

// The bytes of one tile, per depth.
const std::uint8_t* TileData(const CImage32& tile) {
  // The three overloads give every depth the same byte view, which lets the walker step from row
  // to row by a byte count alone.
  return reinterpret_cast<const std::uint8_t*>(tile.GetPixels());
}
const std::uint8_t* TileData(const CImage8& tile) {
  return tile.GetPixels();
}
const std::uint8_t* TileData(const CImage1& tile) {
  return tile.GetData();
}

// The tiles of a run of columns along one tile row of a plane, looked up once for every pixel row of a
// blit that lies in that tile row: a tile's record is read once per tile row, not once per pixel row.
template <class Plane>
class CTileRowWalk {
 public:
  // `kTile` counts pixels and `kChunk` the bytes of one pixel row of a tile. The two differ
  // wherever a pixel is not one byte, so columns are found with the first and addresses with the
  // second.
  static constexpr std::int32_t kTile = Plane::GetTileSize();
  static constexpr std::int32_t kChunk = Plane::kChunkBytes;

  // Both ends are inclusive, so columns 2 to 4 take three entries. The entries stay null until the
  // first `Select`, which must come before `RowOf` or `Gather`. The walker keeps raw pointers into
  // the tiles, so the plane must outlive it and its tiles must not be replaced during the walk.
  CTileRowWalk(const Plane& plane, std::int32_t first, std::int32_t last)
      : plane_(plane), first_(first), tiles_(static_cast<std::size_t>(last - first + 1)) {}

  /// Makes pixel row y the current row.
  void Select(std::int32_t y) {
    // The row within the tile is set before the early return, as it changes on every pixel row
    // while the tile pointers do not. With 128-pixel tiles, rows 130 and 131 share tile row 1 and
    // differ only in `row_`, 2 and 3.
    row_ = y % kTile;
    if (y / kTile == tileRow_) return;
    tileRow_ = y / kTile;
    for (std::size_t c = 0; c < tiles_.size(); ++c) {
      const auto* tile = plane_.GetTileUnchecked(first_ + static_cast<std::int32_t>(c), tileRow_);
      tiles_[c] = tile != nullptr ? TileData(*tile) : nullptr;
    }
  }
  /// The current row of the tile in `column`; null where the plane has no tile.
  const std::uint8_t* RowOf(std::int32_t column) const {
    // `column` is a plane column and must lie within the range given to the constructor, as
    // nothing here checks it.
    const std::uint8_t* tile = tiles_[static_cast<std::size_t>(column - first_)];
    return tile != nullptr ? tile + std::ptrdiff_t{row_} * kChunk : nullptr;
  }
  /// The current row's chunks of the columns first .. last gathered into a plane-wide buffer, zeros
  /// for missing tiles: the bytes `ReadRowInto` gives.
  void Gather(std::uint8_t* buffer, std::int32_t first, std::int32_t last) const {
    for (std::int32_t c = first; c <= last; ++c) {
      // Each chunk goes to its place in the whole plane row and not to the start of the buffer, so
      // the caller can go on using the plane's x as its offset. Chunks outside first .. last keep
      // old bytes and must not be read.
      std::uint8_t* to = buffer + std::ptrdiff_t{c} * kChunk;
      if (const std::uint8_t* from = RowOf(c)) {
        std::memcpy(to, from, kChunk);
      } else {
        std::memset(to, 0, kChunk);
      }
    }
  }

 private:
  const Plane& plane_;
  std::int32_t first_;
  // No pixel row inside the plane gives tile row -1, so the first `Select` is sure to load the
  // pointers.
  std::int32_t tileRow_ = -1;
  std::int32_t row_ = 0;
  std::vector<const std::uint8_t*> tiles_;
};

// Plane into a 32-bit image, growing the record's dirty rectangle.
template <class SrcPlane, class Row>
bool PlaneToImage(TBltOp32& op, CImage32& dst, std::int32_t dx, std::int32_t dy, const SrcPlane& src,
                  std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h, Row row) {
  TBlitRect r{sx, sy, w, h, dx, dy};
  if (!Clip(src, dst, r)) return false;
  const bool skipEmpty = BltOpNeedsSource(op.op);
  // Blending tile by tile needs all three conditions: 32-bit pixels, an operation that allows
  // skipping, and one that leaves the destination alone under a zero source. Otherwise missing
  // tiles must be seen as zeros, which is what `Gather` supplies.
  const bool byTile = std::is_same_v<SrcPlane, CImageTile32> && skipEmpty && ZeroSourceKeeps(op.op);
  std::uint8_t* buffer = RowBufferOf(src, op.workerSlot);
  // A plane without columns must leave here, because `lastColumn` would be -1 and `std::clamp`
  // needs its lower bound not to exceed its upper one.
  if (buffer == nullptr || src.GetTilesX() == 0) return true;
  constexpr std::int32_t kTile = SrcPlane::GetTileSize();
  // The chunks a row read of the span reaches, as the plane's own row read takes them.
  const std::int32_t lastColumn = src.GetTilesX() - 1;
  const std::int32_t first = std::clamp(r.sx / kTile, 0, lastColumn);
  // The sum is made in 64 bits so that it cannot overflow. With 128-pixel tiles, a span from 100
  // of width 200 gives columns 0 to 2. A span from 0 of width 256 also gives 2, one column past
  // its last pixel, and the clamp keeps that within the plane.
  const std::int32_t last =
      static_cast<std::int32_t>(std::clamp<std::int64_t>((std::int64_t{r.sx} + r.w) / kTile, 0, lastColumn));
  CTileRowWalk<SrcPlane> tiles(src, first, last);
  for (std::int32_t i = 0; i < r.h; ++i) {
    const std::int32_t srcY = r.sy + i;
    const std::int32_t dstY = r.dy + i;
    if (skipEmpty && !src.RowHasData(r.sx, srcY, r.w)) continue;
    std::uint32_t* to = dst.PixelAt(0, dstY);
    if (to == nullptr) continue;
    // The row has to be selected before either branch, as both `RowOf` and `Gather` read the
    // walker's current row.
    tiles.Select(srcY);
    if (byTile) {
      // The op leaves pixels over missing tiles alone, so each tile's row is blended where it lies:
      // nothing is copied, and the parts without tiles cost nothing.
      const std::int32_t end = r.sx + r.w;
      for (std::int32_t x = r.sx; x < end;) {
        const std::int32_t column = x / kTile;
        // Each run stops at the tile's edge or at the end of the span. With 128-pixel tiles, 100
        // to 300 splits into runs of 28, 128 and 44 pixels.
        const std::int32_t next = std::min(end, (column + 1) * kTile);
        if (const std::uint8_t* from = tiles.RowOf(column)) {
          // The source offset is counted from the tile's left edge and the destination offset from
          // the clipped start. For the run at 128 in a span from 100 they are 0 and `r.dx` + 28.
          row(from, to, x - column * kTile, r.dx + (x - r.sx), next - x);
        }
        x = next;
      }
    } else {
      tiles.Gather(buffer, first, last);
      row(buffer, to, r.sx, r.dx, r.w);
    }
    // Rows skipped above never get here, so they do not grow the rectangle. With `r.dx` 10 and
    // `r.w` 20 the points lie at x 10 and 31.
    op.dirty.UnionPoint(r.dx, dstY);
    op.dirty.UnionPoint(r.dx + r.w + 1, dstY);
  }
  return true;
}

// Op 28 at full opacity onto clear pixels: the source where its alpha is not 0, clear elsewhere. The
// optimiser of the release build lays out in vectors only loops of a fixed count over rows it knows
// apart, so a run goes in blocks of eight such pixels; a tile row is one plane row and the image's another.
template <std::int32_t Count>
void TakeInked(const std::uint32_t* __restrict from, std::uint32_t* __restrict to) {
  // The test is on alpha alone and the pixel is taken or cleared as a whole: 0x00FF0000 becomes 0,
  // while 0x01FF0000 is kept unchanged. The two rows must not overlap, as `__restrict` promises
  // the compiler.
  for (std::int32_t i = 0; i < Count; ++i) to[i] = (from[i] >> 24) != 0 ? from[i] : 0u;
}
void TakeInked(const std::uint32_t* from, std::uint32_t* to, std::int32_t count) {
  std::int32_t i = 0;
  // A count of 20 takes blocks at 0 and 8, and the loop below finishes pixels 16 to 19 singly.
  for (; i + 8 <= count; i += 8) TakeInked<8>(from + i, to + i);
  for (; i < count; ++i) to[i] = (from[i] >> 24) != 0 ? from[i] : 0u;
}

// Image into a plane of its depth: every row, through the plane's own buffer.
template <class Image, class DstPlane, class Row>
bool ImageToPlane(DstPlane& dst, std::int32_t dx, std::int32_t dy, const Image& src, std::int32_t sx,
                  std::int32_t sy, std::int32_t w, std::int32_t h, Row row) {
  TBlitRect r{sx, sy, w, h, dx, dy};
  if (!Clip(src, dst, r)) return false;
  for (std::int32_t i = 0; i < r.h; ++i) {
    // `ReadRow` brings in the current pixels, the blitter changes them in place, and `WriteRow`
    // stores the same span. No row is skipped for being empty, so an operation that acts on a zero
    // source takes effect here.
    std::uint8_t* to = dst.ReadRow(r.dx, r.dy + i, r.w);
    const auto* from = src.RowPtr(0, r.sy + i, r.w);
    if (to == nullptr || from == nullptr) continue;
    row(from, to, r.sx, r.dx, r.w);
    dst.WriteRow(r.dx, r.dy + i, r.w);
  }
  return true;
}

// An 8-bit plane, read at (mx, my) + the image position, onto the whole of an image of any depth, every
// row of it: parts of the image beyond the plane read zeros, so an op that changes pixels where the
// source is empty reaches them too.
template <class Image, class Row>
bool PlaneToImageOf(std::int32_t op, Image& dst, const CImageTile8& src, std::int32_t mx, std::int32_t my,
                    Row row) {
  const std::int32_t w = dst.GetWidth();
  std::vector<std::uint8_t> line(static_cast<std::size_t>(w));
  std::uint8_t* buffer = src.GetRowBuffer();
  // first .. last, end excluded, are the image columns that the plane covers. For an image 80 wide
  // and a plane 100 wide, `mx` = -10 gives 10 to 80, and `mx` = 50 gives 0 to 50, which leaves
  // columns 50 to 79 at zero. The 64-bit sums keep extreme offsets from overflowing.
  const std::int64_t first = std::max<std::int64_t>(0, -std::int64_t{mx});
  const std::int64_t last = std::min<std::int64_t>(w, std::int64_t{src.GetWidth()} - mx);
  const bool skipEmpty = BltOpNeedsSource(op);
  for (std::int32_t y = 0; y < dst.GetHeight(); ++y) {
    const std::int64_t sy = std::int64_t{my} + y;
    // `inside` also guards the casts and reads below: they happen only when the plane has this
    // row, the column range is not empty and there is a buffer.
    const bool inside = sy >= 0 && sy < src.GetHeight() && first < last && buffer != nullptr;
    if (skipEmpty &&
        (!inside || !src.RowHasData(static_cast<std::int32_t>(mx + first), static_cast<std::int32_t>(sy),
                                    static_cast<std::int32_t>(last - first)))) {
      continue;
    }
    // The line is reused for every row, so it has to be cleared or the last row's values would
    // show where this one has none.
    std::fill(line.begin(), line.end(), 0);
    if (inside) {
      const auto x0 = static_cast<std::int32_t>(mx + first);
      const auto n = static_cast<std::int32_t>(last - first);
      if (src.ReadRowInto(buffer, x0, static_cast<std::int32_t>(sy), n) != nullptr) {
        // The buffer is indexed by plane column and the line by image column, hence the different
        // offsets on the two sides.
        std::copy(buffer + x0, buffer + x0 + n, line.begin() + first);
      }
    }
    auto* to = dst.RowPtr(0, y, w);
    if (to == nullptr) continue;
    row(line.data(), to, 0, 0, w);
  }
  return true;
}

}  // namespace

bool BltToImage32Rect(TBltOp32& op, CImage32& dst, std::int32_t dx, std::int32_t dy, const CImageTile32& src,
                      std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h) {
  // The same record is read by the row blitter through its reference and grown in `dirty` by the
  // loop, so one record must not serve two such calls at once.
  return PlaneToImage(op, dst, dx, dy, src, sx, sy, w, h, RowOf(op, BltRow32To32));
}

bool BltToImage32Rect(TBltOp32& op, CImage32& dst, std::int32_t dx, std::int32_t dy, const CImageTile8& src,
                      std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h) {
  // The plane is not 32-bit, so every row is gathered first, with zeros for missing tiles.
  return PlaneToImage(op, dst, dx, dy, src, sx, sy, w, h, RowOf(op, BltRow8To32));
}

bool BltToImage32Rect(TBltOp32& op, CImage32& dst, std::int32_t dx, std::int32_t dy, const CImageTile1& src,
                      std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h) {
  return PlaneToImage(op, dst, dx, dy, src, sx, sy, w, h, RowOf(op, BltRow1To32));
}

bool BltToImage32(TBltOp32& op, CImage32& dst, std::int32_t dx, std::int32_t dy, const CImageTile32& src) {
  return BltToImage32Rect(op, dst, dx, dy, src, 0, 0, src.GetWidth(), src.GetHeight());
}
bool BltToImage32(TBltOp32& op, CImage32& dst, std::int32_t dx, std::int32_t dy, const CImageTile8& src) {
  return BltToImage32Rect(op, dst, dx, dy, src, 0, 0, src.GetWidth(), src.GetHeight());
}
bool BltToImage32(TBltOp32& op, CImage32& dst, std::int32_t dx, std::int32_t dy, const CImageTile1& src) {
  return BltToImage32Rect(op, dst, dx, dy, src, 0, 0, src.GetWidth(), src.GetHeight());
}

// The direct path builds each image row from a cleared left part, the tile runs and a cleared
// right part. It must keep matching the fallback, which clears the image and then blends.
bool BltToClearImage32(TBltOp32& op, CImage32& dst, std::int32_t dx, std::int32_t dy,
                       const CImageTile32& src) {
  constexpr std::int32_t kOpNormalUnion = 28;
  TBlitRect r{0, 0, src.GetWidth(), src.GetHeight(), dx, dy};
  // The order matters: `Clip` changes `r`, and the later code uses `r` only if the whole chain
  // holds. Opacity must be 255, because below that a pixel could not simply be copied.
  const bool direct = op.op == kOpNormalUnion && op.opacity == 255 && BltOpNeedsSource(op.op) &&
                      Clip(src, dst, r) && RowBufferOf(src, op.workerSlot) != nullptr && src.GetTilesX() > 0;
  if (!direct) {
    // A rectangle that clips to nothing also comes here, so the image is cleared even when the
    // result is false.
    dst.Fill(0);
    return BltToImage32(op, dst, dx, dy, src);
  }
  constexpr std::int32_t kTile = CImageTile32::GetTileSize();
  const std::int32_t width = dst.GetWidth();
  const std::int32_t lastColumn = src.GetTilesX() - 1;
  const std::int32_t first = std::clamp(r.sx / kTile, 0, lastColumn);
  const std::int32_t last =
      static_cast<std::int32_t>(std::clamp<std::int64_t>((std::int64_t{r.sx} + r.w) / kTile, 0, lastColumn));
  CTileRowWalk<CImageTile32> tiles(src, first, last);
  for (std::int32_t y = 0; y < dst.GetHeight(); ++y) {
    std::uint32_t* to = dst.PixelAt(0, y);
    const std::int32_t srcY = r.sy + (y - r.dy);
    // The range tests come first so that `RowHasData` is asked only about source rows within the
    // clipped rectangle. Rows that fail are cleared and add nothing to the dirty rectangle.
    if (y < r.dy || y >= r.dy + r.h || !src.RowHasData(r.sx, srcY, r.w)) {
      std::fill(to, to + width, 0u);
      continue;
    }
    // These two fills and the runs below cover the row exactly once, which relies on clipping
    // having kept `r.dx` and `r.dx + r.w` within the image.
    std::fill(to, to + r.dx, 0u);
    std::fill(to + r.dx + r.w, to + width, 0u);
    tiles.Select(srcY);
    const std::int32_t end = r.sx + r.w;
    for (std::int32_t x = r.sx; x < end;) {
      const std::int32_t column = x / kTile;
      const std::int32_t next = std::min(end, (column + 1) * kTile);
      std::uint32_t* out = to + r.dx + (x - r.sx);
      if (const std::uint8_t* row = tiles.RowOf(column)) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(row) + (x - column * kTile);
        // A run across a whole tile uses the form with a fixed count. Shorter runs, at the ends of
        // the span, go through the counted form.
        if (next - x == kTile) {
          TakeInked<kTile>(from, out);
        } else {
          TakeInked(from, out, next - x);
        }
      } else {
        // The image was not cleared beforehand on this path, so a missing tile has to be written
        // as zeros.
        std::fill(out, out + (next - x), 0u);
      }
      x = next;
    }
    op.dirty.UnionPoint(r.dx, y);
    op.dirty.UnionPoint(r.dx + r.w + 1, y);
  }
  return true;
}

bool BltImage8To32Rect(const TBltOp32& op, CImage32& dst, std::int32_t dx, std::int32_t dy,
                       const CImage8& src, std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h) {
  TBlitRect r{sx, sy, w, h, dx, dy};
  if (!Clip(src, dst, r)) return false;
  for (std::int32_t i = 0; i < r.h; ++i) {
    // Both pointers are taken at column 0 because the blitter adds the offsets itself. Taking them
    // at `r.sx` and `r.dx` would count the offsets twice.
    BltRow8To32(op, src.PixelAt(0, r.sy + i), r.sx, dst.PixelAt(0, r.dy + i), r.dx, r.w);
  }
  return true;
}

bool BltImage8To32(const TBltOp32& op, CImage32& dst, std::int32_t dx, std::int32_t dy, const CImage8& src) {
  return BltImage8To32Rect(op, dst, dx, dy, src, 0, 0, src.GetWidth(), src.GetHeight());
}

bool BltImage32Rect(const TBltOp32& op, CImageTile32& dst, std::int32_t dx, std::int32_t dy,
                    const CImage32& src, std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h) {
  return ImageToPlane(dst, dx, dy, src, sx, sy, w, h, RowOf(op, BltRow32To32));
}

bool BltImage8Rect(const TBltOp8& op, CImageTile8& dst, std::int32_t dx, std::int32_t dy, const CImage8& src,
                   std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h) {
  return ImageToPlane(dst, dx, dy, src, sx, sy, w, h, RowOf(op, BltRow8To8));
}

bool BltImage1Rect(const TBltOp8& op, CImageTile1& dst, std::int32_t dx, std::int32_t dy, const CImage1& src,
                   std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h) {
  return ImageToPlane(dst, dx, dy, src, sx, sy, w, h, RowOf(op, BltRow1To1));
}

bool BltImage32(CImageTile32& dst, std::int32_t dx, std::int32_t dy, const CImage32& src) {
  // The temporary record lives until the whole call has returned, which covers the reference held
  // by the row callable.
  return BlitImage32ToTile32(TBltOp32(), dst, dx, dy, src);
}
bool BltImage8(CImageTile8& dst, std::int32_t dx, std::int32_t dy, const CImage8& src) {
  return BlitImage8ToTile8(TBltOp8(), dst, dx, dy, src);
}
bool BltImage1(CImageTile1& dst, std::int32_t dx, std::int32_t dy, const CImage1& src) {
  return BlitImage1ToTile1(TBltOp1(), dst, dx, dy, src);
}

bool BlitImage32ToTile32(const TBltOp32& op, CImageTile32& dst, std::int32_t dx, std::int32_t dy,
                         const CImage32& src) {
  return BltImage32Rect(op, dst, dx, dy, src, 0, 0, src.GetWidth(), src.GetHeight());
}
bool BlitImage8ToTile8(const TBltOp8& op, CImageTile8& dst, std::int32_t dx, std::int32_t dy,
                       const CImage8& src) {
  return BltImage8Rect(op, dst, dx, dy, src, 0, 0, src.GetWidth(), src.GetHeight());
}
bool BlitImage1ToTile1(const TBltOp8& op, CImageTile1& dst, std::int32_t dx, std::int32_t dy,
                       const CImage1& src) {
  return BltImage1Rect(op, dst, dx, dy, src, 0, 0, src.GetWidth(), src.GetHeight());
}

bool BlitImage32ToTile8(const TBltOp8& op, CImageTile8& dst, std::int32_t dx, std::int32_t dy,
                        const CImage32& src) {
  return ImageToPlane(dst, dx, dy, src, 0, 0, src.GetWidth(), src.GetHeight(), RowOf(op, BltRow32To8));
}

bool BlitImage8ToTile32(const TBltOp32& op, CImageTile32& dst, std::int32_t dx, std::int32_t dy,
                        const CImage8& src) {
  return ImageToPlane(dst, dx, dy, src, 0, 0, src.GetWidth(), src.GetHeight(), RowOf(op, BltRow8To32));
}
bool BlitImage8ToTile1(const TBltOp8& op, CImageTile1& dst, std::int32_t dx, std::int32_t dy,
                       const CImage8& src) {
  return ImageToPlane(dst, dx, dy, src, 0, 0, src.GetWidth(), src.GetHeight(), RowOf(op, BltRow8To1));
}
bool BlitImage32ToTile1(const TBltOp8& op, CImageTile1& dst, std::int32_t dx, std::int32_t dy,
                        const CImage32& src) {
  return ImageToPlane(dst, dx, dy, src, 0, 0, src.GetWidth(), src.GetHeight(), RowOf(op, BltRow32To1));
}
bool MaskImage8(const TBltOp8& op, CImage8& dst, const CImageTile8& mask, std::int32_t mx, std::int32_t my) {
  // The mask is the source and the image the destination. There is no clipping step, so the result
  // is true even when the two do not meet.
  return PlaneToImageOf(op.op, dst, mask, mx, my, RowOf(op, BltRow8To8));
}
bool MaskImage32(const TBltOp32& op, CImage32& dst, const CImageTile8& mask, std::int32_t mx,
                 std::int32_t my) {
  return PlaneToImageOf(op.op, dst, mask, mx, my, RowOf(op, BltRow8To32));
}

bool BlitTile32Rect(const TBltOp32& op, CImageTile32& dst, std::int32_t dx, std::int32_t dy,
                    const CImageTile32& src, std::int32_t sx, std::int32_t sy, std::int32_t w,
                    std::int32_t h) {
  // The slot picks the buffers of both planes, so a worker needs its slot free in the source as
  // well as in the destination.
  return PlaneToPlane(op.op, op.workerSlot, dst, dx, dy, src, sx, sy, w, h, RowOf(op, BltRow32To32));
}
bool BlitTile32(const TBltOp32& op, CImageTile32& dst, std::int32_t dx, std::int32_t dy,
                const CImageTile32& src) {
  return BlitTile32Rect(op, dst, dx, dy, src, 0, 0, src.GetWidth(), src.GetHeight());
}

bool BltToTile32Rect(const TBltOp32& op, CImageTile32& dst, std::int32_t dx, std::int32_t dy,
                     const CImageTile8& src, std::int32_t sx, std::int32_t sy, std::int32_t w,
                     std::int32_t h) {
  return PlaneToPlane(op.op, op.workerSlot, dst, dx, dy, src, sx, sy, w, h, RowOf(op, BltRow8To32));
}
bool BltToTile32Rect(const TBltOp32& op, CImageTile32& dst, std::int32_t dx, std::int32_t dy,
                     const CImageTile1& src, std::int32_t sx, std::int32_t sy, std::int32_t w,
                     std::int32_t h) {
  return PlaneToPlane(op.op, op.workerSlot, dst, dx, dy, src, sx, sy, w, h, RowOf(op, BltRow1To32));
}
bool BltToTile32(const TBltOp32& op, CImageTile32& dst, std::int32_t dx, std::int32_t dy,
                 const CImageTile8& src) {
  return BltToTile32Rect(op, dst, dx, dy, src, 0, 0, src.GetWidth(), src.GetHeight());
}
bool BltToTile32(const TBltOp32& op, CImageTile32& dst, std::int32_t dx, std::int32_t dy,
                 const CImageTile1& src) {
  return BltToTile32Rect(op, dst, dx, dy, src, 0, 0, src.GetWidth(), src.GetHeight());
}

bool BltPlaneRectEx(const TBltOp8& op, CImageTile8& dst, std::int32_t dx, std::int32_t dy,
                    const CImageTile8& src, std::int32_t sx, std::int32_t sy, std::int32_t w,
                    std::int32_t h) {
  return PlaneToPlane(op.op, op.workerSlot, dst, dx, dy, src, sx, sy, w, h, RowOf(op, BltRow8To8));
}
bool BltPlaneEx(const TBltOp8& op, CImageTile8& dst, std::int32_t dx, std::int32_t dy,
                const CImageTile8& src) {
  return BltPlaneRectEx(op, dst, dx, dy, src, 0, 0, src.GetWidth(), src.GetHeight());
}

bool BltTile8ToTile(const TBltOp8& op, CImageTile1& dst, std::int32_t dx, std::int32_t dy,
                    const CImageTile8& src) {
  // This form and the two after it only fill in the full source rectangle and pass on the result
  // of the rectangle form.
  return BltTile8ToTileRect(op, dst, dx, dy, src, 0, 0, src.GetWidth(), src.GetHeight());
}

bool BltTile1ToTile(const TBltOp8& op, CImageTile1& dst, std::int32_t dx, std::int32_t dy,
                    const CImageTile1& src) {
  return BltTile1ToTileRect(op, dst, dx, dy, src, 0, 0, src.GetWidth(), src.GetHeight());
}

bool BltTile32ToTile8(const TBltOp8& op, CImageTile8& dst, std::int32_t dx, std::int32_t dy,
                      const CImageTile32& src) {
  return BltTile32ToTile8Rect(op, dst, dx, dy, src, 0, 0, src.GetWidth(), src.GetHeight());
}

}  // namespace zenk
