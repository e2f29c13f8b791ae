#pragma once
// The tile stream of undo: the 128-pixel tiles of a plane under a rectangle, each stored as "no tile",
// one uniform value, or its pixel bytes (raw or snappy-compressed). Streams live in memory only.
//
// Layout, little-endian 32-bit words, every item aligned to 4 bytes: tile count; then per tile, rows
// top to bottom and columns left to right: tx, ty, code (128 none, 255 uniform, 0 raw, 2 snappy), and
// for 255 the value (4 bytes for 32-bit, 1 for 8- and 1-bit, then padding), for 0 and 2 the payload
// length, the payload and padding.
#include <concepts>
#include <cstdint>
#include <vector>

#include "core/base/bit_stream.h"
#include "core/raster/geom/rect.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

enum class TilePackMode : std::int32_t { Raw = 0, Snappy = 2 };

template <class Plane>
class CTilePacker {
 public:
  explicit CTilePacker(TilePackMode mode = TilePackMode::Snappy) : mode_(mode) {}

  // The bodies test the depth again because some compilers instantiate constrained members with the
  // class.
  /// Writes the tiles under `area` (the whole plane when `area` is null); an empty area writes a count
  /// of 0. Packing again replaces the stream.
  void Pack32(const CImageTile32& plane,
              const NRECT* area = nullptr) requires std::same_as<Plane, CImageTile32> {
    if constexpr (std::same_as<Plane, CImageTile32>) PackPlane(plane, area);
  }
  void Pack8(const CImageTile8& plane,
             const NRECT* area = nullptr) requires std::same_as<Plane, CImageTile8> {
    if constexpr (std::same_as<Plane, CImageTile8>) PackPlane(plane, area);
  }
  void Pack1(const CImageTile1& plane,
             const NRECT* area = nullptr) requires std::same_as<Plane, CImageTile1> {
    if constexpr (std::same_as<Plane, CImageTile1>) PackPlane(plane, area);
  }
  /// Replays the stream into `plane`: named tiles are restored or freed, others are left as they are.
  /// Stops at the first tile that cannot be created. Nothing when never packed.
  void Unpack32(CImageTile32& plane) const requires std::same_as<Plane, CImageTile32> {
    if constexpr (std::same_as<Plane, CImageTile32>) UnpackPlane(plane);
  }
  void Unpack8(CImageTile8& plane) const requires std::same_as<Plane, CImageTile8> {
    if constexpr (std::same_as<Plane, CImageTile8>) UnpackPlane(plane);
  }
  void Unpack1(CImageTile1& plane) const requires std::same_as<Plane, CImageTile1> {
    if constexpr (std::same_as<Plane, CImageTile1>) UnpackPlane(plane);
  }

  bool IsPacked() const { return packed_; }
  /// The bytes the stream holds allocated; the undo budget counts this.
  std::int64_t GetMemorySize() const { return stream_.GetCapacity(); }
  /// The number of tile records in the stream.
  std::int32_t GetTileCount() const;
  /// The bytes written, for inspection.
  std::vector<std::uint8_t> GetStream() const {
    const std::uint8_t* data = stream_.GetBuffer();
    return data != nullptr ? std::vector<std::uint8_t>(data, data + stream_.GetLength())
                           : std::vector<std::uint8_t>();
  }

 private:
  void PackPlane(const Plane& plane, const NRECT* area);
  void UnpackPlane(Plane& plane) const;

  TilePackMode mode_;
  bool packed_ = false;
  // Grows in steps of 1 KiB, so that what it holds allocated stays close to what it holds; unpacking
  // rewinds it and reads it back.
  mutable CBitStream stream_{1024};
};

using CTilePacker32 = CTilePacker<CImageTile32>;
using CTilePacker8 = CTilePacker<CImageTile8>;
using CTilePacker1 = CTilePacker<CImageTile1>;

extern template class CTilePacker<CImageTile32>;
extern template class CTilePacker<CImageTile8>;
extern template class CTilePacker<CImageTile1>;

}  // namespace zenk
