/*
 * Packs a tile plane into one chunk of separately compressed tiles and unpacks it again, with one
 * set of templates serving the 32-, 8- and 1-bit planes. Writing lists the existing tiles,
 * compresses them batch by batch on the workers and hands the results to the writer in order, so
 * the chunk's bytes do not depend on thread timing. Reading has two steps that must keep their
 * order: Open walks the whole chunk and notes where each block lies, then DecodeTile inflates
 * single entries, from several threads if wanted. The reader holds a pointer into the chunk, not a
 * copy.
 */
#include "core/fileio/native/tile_chunk.h"

#include <snappy.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "core/base/parallel.h"

namespace zenk {
namespace {

constexpr char kMagic[4] = {'T', 'I', 'L', 'E'};
constexpr std::size_t kHeaderSize = 20;
// The block follows its entry header directly, with no padding between entries.
constexpr std::size_t kTileHeaderSize = 12;

// Worked out from the tile's size, so the depth written and the depth checked cannot drift apart:
// a 128 by 128 tile of 65536 bytes gives 32, one of 2048 bytes gives 1.
template <class Plane>
constexpr std::uint32_t BitsOf() {
  return static_cast<std::uint32_t>(Plane::GetBytesPerTile() * 8 / (Plane::kTileSize * Plane::kTileSize));
}

// These overloads give the templates one byte view of three image types whose accessors differ.
std::uint8_t* TileBytes(CImage32& tile) {
  return reinterpret_cast<std::uint8_t*>(tile.GetPixels());
}
const std::uint8_t* TileBytes(const CImage32& tile) {
  return reinterpret_cast<const std::uint8_t*>(tile.GetPixels());
}
std::uint8_t* TileBytes(CImage8& tile) {
  return tile.GetPixels();
}
const std::uint8_t* TileBytes(const CImage8& tile) {
  return tile.GetPixels();
}
std::uint8_t* TileBytes(CImage1& tile) {
  return tile.GetData();
}
const std::uint8_t* TileBytes(const CImage1& tile) {
  return tile.GetData();
}

std::uint32_t Get32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

// Whether every 64-bit word of the tile's bytes, masked, is zero: 512 bytes at a time into four
// accumulators of two words each, the blocks in order so that a painted tile is told early.
bool IsClear(const std::uint8_t* bytes, std::size_t size, std::uint64_t mask) {
  using TWords = std::uint64_t __attribute__((vector_size(16)));
  constexpr std::size_t kBlock = 512;
  for (std::size_t at = 0; at + kBlock <= size; at += kBlock) {
    TWords any[4] = {};
    for (std::size_t k = 0; k < kBlock; k += 64) {
      for (int lane = 0; lane < 4; ++lane) {
        TWords words;
        // The copy loads 16 bytes without asking anything of the pointer's alignment.
        std::memcpy(&words, bytes + at + k + 16 * static_cast<std::size_t>(lane), 16);
        any[lane] |= words;
      }
    }
    const TWords all = (any[0] | any[1]) | (any[2] | any[3]);
    // Masking once after the ORs gives the same answer as masking each word, since a bit survives
    // in the sum exactly when some word had it.
    if (((all[0] | all[1]) & mask) != 0) return false;
  }
  return true;
}

// A tile the planes would free as empty: all alpha zero, or all bytes zero.
template <class Plane>
bool IsEmpty(const typename Plane::Tile& tile) {
  // IsClear stops at the last whole 512-byte block, so a tile of another size would have a tail
  // that nobody looks at.
  static_assert(Plane::GetBytesPerTile() % 512 == 0);
  // A 64-bit word holds two 0xAARRGGBB pixels, and the mask keeps their alpha bytes. A pixel of
  // 0x00FFFFFF therefore counts as empty, while at 8 and 1 bit any set bit keeps the tile.
  constexpr std::uint64_t kMask = BitsOf<Plane>() == 32 ? 0xFF000000FF000000u : ~std::uint64_t{0};
  return IsClear(TileBytes(tile), Plane::GetBytesPerTile(), kMask);
}

// Shifts put the lowest byte first whatever the host's byte order: 0x01020304 is stored as 04 03
// 02 01.
void Set32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

template <class Plane>
bool WriteTiles(Plane& plane, CChunkWriter& writer) {
  std::vector<std::pair<std::int32_t, std::int32_t>> tiles;
  for (std::int32_t row = 0; row < plane.GetTilesY(); ++row) {
    for (std::int32_t col = 0; col < plane.GetTilesX(); ++col) {
      if (plane.TileExists(col, row)) tiles.emplace_back(col, row);
    }
  }
  const int count = static_cast<int>(tiles.size());
  std::uint8_t header[kHeaderSize];
  std::memcpy(header, kMagic, 4);
  Set32(header + 4, BitsOf<Plane>());
  Set32(header + 8, static_cast<std::uint32_t>(plane.GetWidth()));
  Set32(header + 12, static_cast<std::uint32_t>(plane.GetHeight()));
  // This count is provisional: which tiles are empty is known only after the batches have run, and
  // the end of the function then corrects it.
  Set32(header + 16, static_cast<std::uint32_t>(count));
  if (!writer.Write(header, kHeaderSize)) return false;
  // A header alone is a whole chunk; Open finds no entries and ends exactly at the chunk's size.
  if (count == 0) return true;
  // The tiles go in batches: the workers compress a batch, each tile into a slot of its own beside its
  // entry header, and then look whether the tile is empty while it is in their cache; the calling
  // thread writes the batch in order and frees the empty tiles, which are left out. A slot is never
  // cleared: only the bytes that came out are read.
  const std::size_t tileBytes = Plane::GetBytesPerTile();
  // RawCompress does not check the room it writes to, so a slot must hold snappy's worst case
  // besides the entry header. Rounding up to a multiple of 64 keeps neighbouring workers mostly
  // off each other's cache lines.
  const std::size_t slot = (kTileHeaderSize + snappy::MaxCompressedLength(tileBytes) + 63) & ~std::size_t{63};
  const int bands = std::max(1, std::min(count, GetProcessorCount()));
  // The batch bounds the scratch memory whatever the plane's size: 1000 tiles on 4 processors need
  // 32 slots.
  const int batch = std::min(count, bands * 8);
  const auto scratch = std::make_unique_for_overwrite<std::uint8_t[]>(slot * static_cast<std::size_t>(batch));
  // The bytes of each slot's entry, 0 for an empty tile.
  std::vector<std::size_t> lengths(static_cast<std::size_t>(batch));
  int written = 0;
  for (int first = 0; first < count; first += batch) {
    const int n = std::min(batch, count - first);
    RunWorkers(std::min(bands, n), [&](int band) {
      // Bands interleave, so no two workers touch the same slot or length and no lock is needed.
      // With 4 bands, band 1 takes tiles 1, 5, 9 and so on.
      for (int i = band; i < n; i += bands) {
        const auto [col, row] = tiles[static_cast<std::size_t>(first + i)];
        const auto* tile = static_cast<const Plane&>(plane).GetTile(col, row);
        std::uint8_t* out = scratch.get() + slot * static_cast<std::size_t>(i);
        std::size_t length = 0;
        snappy::RawCompress(reinterpret_cast<const char*>(TileBytes(*tile)), tileBytes,
                            reinterpret_cast<char*>(out + kTileHeaderSize), &length);
        Set32(out, static_cast<std::uint32_t>(col));
        Set32(out + 4, static_cast<std::uint32_t>(row));
        Set32(out + 8, static_cast<std::uint32_t>(length));
        // Zero can stand for an empty tile because a real entry has at least its 12 header bytes.
        lengths[static_cast<std::size_t>(i)] = IsEmpty<Plane>(*tile) ? 0 : kTileHeaderSize + length;
      }
    });
    for (int i = 0; i < n; ++i) {
      const std::size_t length = lengths[static_cast<std::size_t>(i)];
      if (length == 0) {
        const auto [col, row] = tiles[static_cast<std::size_t>(first + i)];
        plane.FreeTile(col, row);
        continue;
      }
      // A failure here leaves the chunk partly written, and the empty tiles met so far are already
      // gone from the plane.
      if (!writer.Write(scratch.get() + slot * static_cast<std::size_t>(i), length)) return false;
      ++written;
    }
  }
  if (written == count) return true;
  std::uint8_t counted[4];
  Set32(counted, static_cast<std::uint32_t>(written));
  // The count lies at offset 16, and the writer is given both the old bytes and the new. Of 10
  // tiles listed with 3 empty, the 10 gives way to 7.
  return writer.Rewrite(16, header + 16, counted, 4);
}

template <class Plane>
bool DecodeTiles(const std::vector<std::uint8_t>& chunk, Plane& plane) {
  CTileChunkReader<Plane> reader;
  if (!reader.Open(chunk.data(), chunk.size(), plane)) return false;
  // Each entry names its own tile (checked when opened), so the workers create the tiles: uncleared,
  // since the block fills every byte, and a failure frees the whole plane before anyone reads it.
  const int n = reader.GetTileCount();
  const int bands = std::max(1, std::min(n, GetProcessorCount() * 4));
  // Bytes and not vector<bool>, whose packed bits would make neighbouring bands write to the same
  // memory at once.
  std::vector<std::uint8_t> failed(static_cast<std::size_t>(bands), 0);
  RunWorkers(bands, [&](int band) {
    for (int i = band; i < n; i += bands) {
      if (!reader.DecodeTile(plane, i)) failed[band] = 1;
    }
  });
  return std::none_of(failed.begin(), failed.end(), [](std::uint8_t f) { return f != 0; });
}

// The plane is emptied even when Open refuses the chunk before making a tile, so tiles it held
// earlier are lost too.
template <class Plane>
bool DecodeOrEmpty(const std::vector<std::uint8_t>& chunk, Plane& plane) {
  if (DecodeTiles(chunk, plane)) return true;
  plane.FreeTiles();
  return false;
}

}  // namespace

// The reader's lists are reset first and filled last, so after a refusal it has no tiles and
// FindTile gives -1.
template <class Plane>
bool CTileChunkReader<Plane>::Open(const std::uint8_t* data, std::size_t size, const Plane& plane) {
  data_ = data;
  entries_.clear();
  slots_.clear();
  columns_ = plane.GetTilesX();
  if (data == nullptr || size < kHeaderSize || std::memcmp(data, kMagic, 4) != 0) return false;
  if (Get32(data + 4) != BitsOf<Plane>()) return false;
  if (static_cast<std::int32_t>(Get32(data + 8)) != plane.GetWidth() ||
      static_cast<std::int32_t>(Get32(data + 12)) != plane.GetHeight()) {
    return false;
  }
  const std::uint32_t count = Get32(data + 16);
  const std::int64_t slots = std::int64_t{plane.GetTilesX()} * plane.GetTilesY();
  // Both limits come before memory is reserved by the count: no more tiles than the plane has
  // slots, and no more than the bytes could hold. A 44-byte chunk has room for (44 - 20) / 12 = 2
  // entries.
  if (count > static_cast<std::uint64_t>(slots) || count > (size - kHeaderSize) / kTileHeaderSize)
    return false;

  // Every entry is checked before a tile is made, so a damaged chunk never half-fills the plane.
  std::vector<TEntry> entries;
  entries.reserve(count);
  std::vector<std::int32_t> seen(static_cast<std::size_t>(slots), -1);
  std::size_t pos = kHeaderSize;
  for (std::uint32_t i = 0; i < count; ++i) {
    // Since pos never passes size, this subtraction cannot wrap; comparing the block size with
    // what remains likewise avoids an overflowing sum.
    if (size - pos < kTileHeaderSize) return false;
    const auto col = static_cast<std::int32_t>(Get32(data + pos));
    const auto row = static_cast<std::int32_t>(Get32(data + pos + 4));
    const std::size_t blockSize = Get32(data + pos + 8);
    pos += kTileHeaderSize;
    if (!plane.IsTileInRange(col, row) || blockSize > size - pos) return false;
    // Slots run row by row: column 2 of row 3 in a plane 5 tiles wide is slot 17. The range check
    // above must come first.
    auto& mark = seen[static_cast<std::size_t>(col + std::int64_t{row} * plane.GetTilesX())];
    if (mark >= 0) return false;
    mark = static_cast<std::int32_t>(i);
    std::size_t raw = 0;
    const char* block = reinterpret_cast<const char*>(data + pos);
    // This reads just the length stored at the block's start. It ensures that DecodeTile cannot
    // write past the tile, while damage further inside the block shows up only there.
    if (!snappy::GetUncompressedLength(block, blockSize, &raw) ||
        raw != static_cast<std::size_t>(Plane::GetBytesPerTile())) {
      return false;
    }
    entries.push_back({col, row, pos, blockSize});
    pos += blockSize;
  }
  if (pos != size) return false;
  entries_ = std::move(entries);
  slots_ = std::move(seen);
  return true;
}

// The column needs its own check, as a column one past the edge would land on the first tile of
// the next row. A row too large falls beyond the list instead.
template <class Plane>
std::int32_t CTileChunkReader<Plane>::FindTile(std::int32_t col, std::int32_t row) const {
  if (col < 0 || row < 0 || col >= columns_) return -1;
  const auto slot = static_cast<std::size_t>(col + std::int64_t{row} * columns_);
  return slot < slots_.size() ? slots_[slot] : -1;
}

// The index is not checked and must lie below GetTileCount, and the plane must have the size Open
// was given. After a failure the tile may hold uncleared memory, so the caller must drop it.
template <class Plane>
bool CTileChunkReader<Plane>::DecodeTile(Plane& plane, std::int32_t index) const {
  const TEntry& e = entries_[static_cast<std::size_t>(index)];
  auto* tile = plane.CreateTileForOverwrite(e.col, e.row);
  return tile != nullptr && snappy::RawUncompress(reinterpret_cast<const char*>(data_ + e.offset), e.size,
                                                  reinterpret_cast<char*>(TileBytes(*tile)));
}

// The header declares these three instantiations extern, so they have to be made here, where the
// member bodies are; another plane type needs a line in both places.
template class CTileChunkReader<CImageTile32>;
template class CTileChunkReader<CImageTile8>;
template class CTileChunkReader<CImageTile1>;

bool WriteTileChunk(CImageTile32& plane, CChunkWriter& writer) {
  return WriteTiles(plane, writer);
}
bool WriteTileChunk(CImageTile8& plane, CChunkWriter& writer) {
  return WriteTiles(plane, writer);
}
bool WriteTileChunk(CImageTile1& plane, CChunkWriter& writer) {
  return WriteTiles(plane, writer);
}

bool DecodeTileChunk(const std::vector<std::uint8_t>& chunk, CImageTile32& plane) {
  return DecodeOrEmpty(chunk, plane);
}
bool DecodeTileChunk(const std::vector<std::uint8_t>& chunk, CImageTile8& plane) {
  return DecodeOrEmpty(chunk, plane);
}
bool DecodeTileChunk(const std::vector<std::uint8_t>& chunk, CImageTile1& plane) {
  return DecodeOrEmpty(chunk, plane);
}

}  // namespace zenk
