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
constexpr std::size_t kTileHeaderSize = 12;

template <class Plane>
constexpr std::uint32_t BitsOf() {
  return static_cast<std::uint32_t>(Plane::GetBytesPerTile() * 8 / (Plane::kTileSize * Plane::kTileSize));
}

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

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t Get32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

template <class Plane>
void EncodeTiles(const Plane& plane, std::vector<std::uint8_t>& out) {
  std::vector<std::pair<std::int32_t, std::int32_t>> tiles;
  for (std::int32_t row = 0; row < plane.GetTilesY(); ++row) {
    for (std::int32_t col = 0; col < plane.GetTilesX(); ++col) {
      if (plane.TileExists(col, row)) tiles.emplace_back(col, row);
    }
  }
  std::vector<std::string> blocks(tiles.size());
  const int count = static_cast<int>(tiles.size());
  const int bands = std::max(1, std::min(count, GetProcessorCount() * 4));
  // Each band compresses into one scratch block of the largest size, left uncleared, and keeps only the
  // bytes that came out.
  const std::size_t tileBytes = Plane::GetBytesPerTile();
  RunWorkers(bands, [&](int band) {
    const auto scratch = std::make_unique_for_overwrite<char[]>(snappy::MaxCompressedLength(tileBytes));
    for (int i = band; i < count; i += bands) {
      const auto* tile = plane.GetTile(tiles[i].first, tiles[i].second);
      std::size_t length = 0;
      snappy::RawCompress(reinterpret_cast<const char*>(TileBytes(*tile)), tileBytes, scratch.get(), &length);
      blocks[i].assign(scratch.get(), length);
    }
  });
  std::size_t total = kHeaderSize;
  for (const auto& block : blocks) total += kTileHeaderSize + block.size();
  out.reserve(out.size() + total);
  out.insert(out.end(), kMagic, kMagic + 4);
  Put32(out, BitsOf<Plane>());
  Put32(out, static_cast<std::uint32_t>(plane.GetWidth()));
  Put32(out, static_cast<std::uint32_t>(plane.GetHeight()));
  Put32(out, static_cast<std::uint32_t>(count));
  for (int i = 0; i < count; ++i) {
    Put32(out, static_cast<std::uint32_t>(tiles[i].first));
    Put32(out, static_cast<std::uint32_t>(tiles[i].second));
    Put32(out, static_cast<std::uint32_t>(blocks[i].size()));
    out.insert(out.end(), blocks[i].begin(), blocks[i].end());
  }
}

template <class Plane>
bool DecodeTiles(const std::vector<std::uint8_t>& chunk, Plane& plane) {
  CTileChunkReader<Plane> reader;
  if (!reader.Open(chunk.data(), chunk.size(), plane)) return false;
  // Each entry names its own tile (checked when opened), so the workers create the tiles: uncleared,
  // since the block fills every byte, and a failure frees the whole plane before anyone reads it.
  const int n = reader.GetTileCount();
  const int bands = std::max(1, std::min(n, GetProcessorCount() * 4));
  std::vector<std::uint8_t> failed(static_cast<std::size_t>(bands), 0);
  RunWorkers(bands, [&](int band) {
    for (int i = band; i < n; i += bands) {
      if (!reader.DecodeTile(plane, i)) failed[band] = 1;
    }
  });
  return std::none_of(failed.begin(), failed.end(), [](std::uint8_t f) { return f != 0; });
}

template <class Plane>
bool DecodeOrEmpty(const std::vector<std::uint8_t>& chunk, Plane& plane) {
  if (DecodeTiles(chunk, plane)) return true;
  plane.FreeTiles();
  return false;
}

}  // namespace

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
  if (count > static_cast<std::uint64_t>(slots) || count > (size - kHeaderSize) / kTileHeaderSize)
    return false;

  // Every entry is checked before a tile is made, so a damaged chunk never half-fills the plane.
  std::vector<TEntry> entries;
  entries.reserve(count);
  std::vector<std::int32_t> seen(static_cast<std::size_t>(slots), -1);
  std::size_t pos = kHeaderSize;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (size - pos < kTileHeaderSize) return false;
    const auto col = static_cast<std::int32_t>(Get32(data + pos));
    const auto row = static_cast<std::int32_t>(Get32(data + pos + 4));
    const std::size_t blockSize = Get32(data + pos + 8);
    pos += kTileHeaderSize;
    if (!plane.IsTileInRange(col, row) || blockSize > size - pos) return false;
    auto& mark = seen[static_cast<std::size_t>(col + std::int64_t{row} * plane.GetTilesX())];
    if (mark >= 0) return false;
    mark = static_cast<std::int32_t>(i);
    std::size_t raw = 0;
    const char* block = reinterpret_cast<const char*>(data + pos);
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

template <class Plane>
std::int32_t CTileChunkReader<Plane>::FindTile(std::int32_t col, std::int32_t row) const {
  if (col < 0 || row < 0 || col >= columns_) return -1;
  const auto slot = static_cast<std::size_t>(col + std::int64_t{row} * columns_);
  return slot < slots_.size() ? slots_[slot] : -1;
}

template <class Plane>
bool CTileChunkReader<Plane>::DecodeTile(Plane& plane, std::int32_t index) const {
  const TEntry& e = entries_[static_cast<std::size_t>(index)];
  auto* tile = plane.CreateTileForOverwrite(e.col, e.row);
  return tile != nullptr && snappy::RawUncompress(reinterpret_cast<const char*>(data_ + e.offset), e.size,
                                                  reinterpret_cast<char*>(TileBytes(*tile)));
}

template class CTileChunkReader<CImageTile32>;
template class CTileChunkReader<CImageTile8>;
template class CTileChunkReader<CImageTile1>;

void EncodeTileChunk(const CImageTile32& plane, std::vector<std::uint8_t>& out) {
  EncodeTiles(plane, out);
}
void EncodeTileChunk(const CImageTile8& plane, std::vector<std::uint8_t>& out) {
  EncodeTiles(plane, out);
}
void EncodeTileChunk(const CImageTile1& plane, std::vector<std::uint8_t>& out) {
  EncodeTiles(plane, out);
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
