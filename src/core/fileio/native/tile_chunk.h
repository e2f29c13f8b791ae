#pragma once
// The pixel chunk of a raster layer: the plane's tiles, each compressed on its own with snappy, so that
// a tile that was never drawn costs nothing and a reader can check every tile before it creates one.
//
// Layout, integers little-endian: "TILE", uint32 bits per pixel (1, 8 or 32), int32 plane width, int32
// plane height, int32 tile count; then per tile int32 column, int32 row, uint32 compressed size and the
// snappy block of the tile's 128 rows, top first, each row the tile's bytes as they lie in memory
// (32-bit pixels as little-endian 0xAARRGGBB, 1-bit pixels with x in bit x & 7 of byte x / 8).
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/packer.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

/// Writes the chunk of the plane's tiles, compressed in parallel. Empty tiles (transparent, or all
/// zero) are freed and left out. False when the writer failed.
bool WriteTileChunk(CImageTile32& plane, CChunkWriter& writer);
bool WriteTileChunk(CImageTile8& plane, CChunkWriter& writer);
bool WriteTileChunk(CImageTile1& plane, CChunkWriter& writer);

/// Fills `plane`, which the caller sized to the layer's plane size, from a chunk. False (plane emptied)
/// for a chunk of another depth or size, a tile outside the plane or given twice, a block that does
/// not decompress to one whole tile, or bytes left over.
bool DecodeTileChunk(const std::vector<std::uint8_t>& chunk, CImageTile32& plane);
bool DecodeTileChunk(const std::vector<std::uint8_t>& chunk, CImageTile8& plane);
bool DecodeTileChunk(const std::vector<std::uint8_t>& chunk, CImageTile1& plane);

/// A chunk checked whole against a plane, whose tiles are then decoded one by one, for a reader that
/// decodes many planes side by side on the workers. The chunk's bytes must outlive the reader.
template <class Plane>
class CTileChunkReader {
 public:
  /// The checks of `DecodeTileChunk`, all but the blocks' contents; false for a chunk it refuses.
  bool Open(const std::uint8_t* data, std::size_t size, const Plane& plane);
  std::int32_t GetTileCount() const { return static_cast<std::int32_t>(entries_.size()); }
  /// The index of the chunk's tile (col, row), or -1 when the chunk has none there.
  std::int32_t FindTile(std::int32_t col, std::int32_t row) const;
  /// Decodes tile `index` into its tile of `plane`, created without clearing; false for a block that
  /// does not decompress or a tile that cannot be had. Distinct tiles may be decoded at once.
  bool DecodeTile(Plane& plane, std::int32_t index) const;

 private:
  struct TEntry {
    std::int32_t col;
    std::int32_t row;
    std::size_t offset;
    std::size_t size;
  };
  const std::uint8_t* data_ = nullptr;
  std::int32_t columns_ = 0;
  std::vector<TEntry> entries_;
  std::vector<std::int32_t> slots_;  // the entry of each tile slot, -1 for none
};

extern template class CTileChunkReader<CImageTile32>;
extern template class CTileChunkReader<CImageTile8>;
extern template class CTileChunkReader<CImageTile1>;

}  // namespace zenk
