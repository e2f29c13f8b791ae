/*
 * Turns the 128-pixel tiles of a plane under a rectangle into one undo stream and plays that
 * stream back into a plane. Packing walks the tiles, picks the shortest form it knows for each and
 * builds everything in a scratch stream, which then replaces the kept one. Unpacking rewinds the
 * kept stream and reads the records in exactly the order they were written. What depends on pixel
 * depth sits in the traits, so one pair of templates serves all three plane types.
 */
#include "core/engine/undo/tile_packer.h"

#include <snappy.h>

#include <cstring>
#include <vector>

namespace zenk {
namespace {

// These values go into the stream as they are, so packing and unpacking must agree on them; 0 and
// 2 are also the numbers of the two `TilePackMode` values.
enum TileCode : std::uint32_t { kRawTile = 0, kSnappyTile = 2, kNoTile = 128, kUniformTile = 255 };

// What differs between the three depths: the tile's bytes and how a uniform tile is read and written.
template <class Plane>
struct TTileTraits;

// 65536 bytes are 128 x 128 pixels of 4 bytes.
template <>
struct TTileTraits<CImageTile32> {
  static constexpr std::size_t kBytes = 65536;
  static constexpr std::size_t kValueBytes = 4;
  static std::uint8_t* Bytes(CImage32& tile) { return reinterpret_cast<std::uint8_t*>(tile.GetPixels()); }
  static const std::uint8_t* Bytes(const CImage32& tile) {
    return reinterpret_cast<const std::uint8_t*>(tile.GetPixels());
  }
  // Compares whole 4-byte pixels with the first one and stops at the first difference. `value` is
  // set only when the result is true.
  static bool Uniform(const std::uint8_t* bytes, std::uint32_t& value) {
    std::uint32_t first;
    std::memcpy(&first, bytes, 4);
    for (std::size_t i = 4; i < kBytes; i += 4) {
      if (std::memcmp(bytes + i, &first, 4) != 0) return false;
    }
    value = first;
    return true;
  }
  static void Fill(std::uint8_t* bytes, std::uint32_t value) {
    for (std::size_t i = 0; i < kBytes; i += 4) std::memcpy(bytes + i, &value, 4);
  }
};

// One byte per pixel: 128 x 128 = 16384.
template <>
struct TTileTraits<CImageTile8> {
  static constexpr std::size_t kBytes = 16384;
  static constexpr std::size_t kValueBytes = 1;
  static std::uint8_t* Bytes(CImage8& tile) { return reinterpret_cast<std::uint8_t*>(tile.GetPixels()); }
  static const std::uint8_t* Bytes(const CImage8& tile) {
    return reinterpret_cast<const std::uint8_t*>(tile.GetPixels());
  }
  static bool Uniform(const std::uint8_t* bytes, std::uint32_t& value) {
    for (std::size_t i = 1; i < kBytes; ++i) {
      if (bytes[i] != bytes[0]) return false;
    }
    value = bytes[0];
    return true;
  }
  static void Fill(std::uint8_t* bytes, std::uint32_t value) {
    std::memset(bytes, static_cast<int>(value & 0xFF), kBytes);
  }
};

// Eight pixels per byte: 128 x 128 / 8 = 2048.
template <>
struct TTileTraits<CImageTile1> {
  static constexpr std::size_t kBytes = 2048;
  static constexpr std::size_t kValueBytes = 1;
  static std::uint8_t* Bytes(CImage1& tile) { return reinterpret_cast<std::uint8_t*>(tile.GetData()); }
  static const std::uint8_t* Bytes(const CImage1& tile) {
    return reinterpret_cast<const std::uint8_t*>(tile.GetData());
  }
  // A 1-bit tile is uniform when every bit is clear or every bit is set; the value is the pixel value.
  static bool Uniform(const std::uint8_t* bytes, std::uint32_t& value) {
    // A tile of repeated 0xF0 bytes has equal bytes but mixed pixels, and `Fill` can only produce
    // 0x00 or 0xFF, so such a tile must not count as uniform.
    if (bytes[0] != 0x00 && bytes[0] != 0xFF) return false;
    for (std::size_t i = 1; i < kBytes; ++i) {
      if (bytes[i] != bytes[0]) return false;
    }
    value = bytes[0] == 0xFF ? 1 : 0;
    return true;
  }
  static void Fill(std::uint8_t* bytes, std::uint32_t value) {
    std::memset(bytes, value != 0 ? 0xFF : 0x00, kBytes);
  }
};

}  // namespace

// Writes the tile count first and then one record per tile, so the loops below must produce
// exactly `tw * th` records.
template <class Plane>
void CTilePacker<Plane>::PackPlane(const Plane& plane, const NRECT* area) {
  using Traits = TTileTraits<Plane>;
  NRECT tiles = area != nullptr ? *area : NRECT(0, 0, plane.GetWidth(), plane.GetHeight());
  // From here on the rectangle counts tile columns and rows instead of pixels.
  tiles.AlignToGrid2(128, 128);
  tiles.Divide(128);
  // Clamping each side keeps the count at 0 for an empty area; two negative sides would otherwise
  // multiply to a positive count with no records behind it.
  const std::int32_t tw = tiles.w > 0 ? tiles.w : 0;
  const std::int32_t th = tiles.h > 0 ? tiles.h : 0;

  CBitStream out(1 << 20);
  out.WriteInt32(static_cast<std::uint32_t>(tw * th));
  // Sized once for snappy's worst case and reused for every tile, since `RawCompress` does not
  // check the room it is given.
  std::vector<char> compressed(snappy::MaxCompressedLength(Traits::kBytes));
  for (std::int32_t ty = tiles.y; ty < tiles.y + th; ++ty) {
    for (std::int32_t tx = tiles.x; tx < tiles.x + tw; ++tx) {
      out.WriteInt32(static_cast<std::uint32_t>(tx));
      out.WriteInt32(static_cast<std::uint32_t>(ty));
      const auto* tile = plane.GetTile(tx, ty);
      // A missing tile still gets a record, so that unpacking frees a tile drawn there later.
      if (tile == nullptr) {
        out.WriteInt32(kNoTile);
        continue;
      }
      const std::uint8_t* bytes = Traits::Bytes(*tile);
      std::uint32_t value = 0;
      // Tested before the mode, so a uniform tile costs 16 bytes even in raw mode: three words of
      // header and one for the value with its padding.
      if (Traits::Uniform(bytes, value)) {
        out.WriteInt32(kUniformTile);
        if (Traits::kValueBytes == 4) {
          out.WriteInt32(value);
        } else {
          const auto b = static_cast<std::uint8_t>(value);
          out.Write(&b, 1);
          out.AlignWrite4(false);
        }
      } else if (mode_ == TilePackMode::Raw) {
        out.WriteInt32(kRawTile);
        out.WriteInt32(static_cast<std::uint32_t>(Traits::kBytes));
        out.Write(bytes, Traits::kBytes);
        out.AlignWrite4(false);
      } else {
        std::size_t length = 0;
        snappy::RawCompress(reinterpret_cast<const char*>(bytes), Traits::kBytes, compressed.data(), &length);
        out.WriteInt32(kSnappyTile);
        out.WriteInt32(static_cast<std::uint32_t>(length));
        out.Write(compressed.data(), static_cast<std::int64_t>(length));
        out.AlignWrite4(false);
      }
    }
  }
  // The kept stream holds a copy of the scratch stream, in its own small growth steps.
  stream_.Clear();
  // Any failure on the way leaves `packed_` false, and unpacking then does nothing instead of
  // replaying a partial stream.
  packed_ = !out.IsFailed() && stream_.Write(out.GetBuffer(), out.GetLength()) && !stream_.IsFailed();
}

// Each early return leaves the tiles handled so far changed and the rest of the plane as it was.
template <class Plane>
void CTilePacker<Plane>::UnpackPlane(Plane& plane) const {
  using Traits = TTileTraits<Plane>;
  if (!packed_ || stream_.GetLength() < 4) return;
  stream_.Rewind();
  const auto count = static_cast<std::uint32_t>(stream_.ReadInt32());
  // Twice the tile's size, because snappy can make a payload longer than its input.
  std::vector<char> buffer(2 * Traits::kBytes);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::int32_t col = stream_.ReadInt32();
    const std::int32_t row = stream_.ReadInt32();
    const auto code = static_cast<std::uint32_t>(stream_.ReadInt32());
    if (code == kNoTile) {
      plane.FreeTile(col, row);
      continue;
    }
    auto* tile = plane.GetTileCreate(col, row);
    if (tile == nullptr) return;
    std::uint8_t* bytes = Traits::Bytes(*tile);
    if (code == kUniformTile) {
      std::uint32_t value = 0;
      if (Traits::kValueBytes == 4) {
        value = static_cast<std::uint32_t>(stream_.ReadInt32());
      } else {
        std::uint8_t b = 0;
        if (!stream_.Read(&b, 1)) return;
        value = b;
        stream_.AlignSkip(4);
      }
      Traits::Fill(bytes, value);
      continue;
    }
    const auto length = static_cast<std::uint32_t>(stream_.ReadInt32());
    if (code == kRawTile) {
      // A raw payload is read straight into the tile, so its length must be exactly one tile.
      if (length != Traits::kBytes || !stream_.Read(bytes, length)) return;
      stream_.AlignSkip(4);
    } else if (code == kSnappyTile) {
      if (length > buffer.size() || !stream_.Read(buffer.data(), length)) return;
      stream_.AlignSkip(4);
      std::size_t expanded = 0;
      // The expanded size is checked before unpacking, because `RawUncompress` writes directly
      // into the tile, which has room for `kBytes` and no more.
      if (!snappy::GetUncompressedLength(buffer.data(), length, &expanded) || expanded != Traits::kBytes ||
          !snappy::RawUncompress(buffer.data(), length, reinterpret_cast<char*>(bytes))) {
        return;
      }
    } else {
      return;
    }
  }
}

template <class Plane>
std::int32_t CTilePacker<Plane>::GetTileCount() const {
  if (!packed_ || stream_.GetLength() < 4) return 0;
  std::uint32_t count = 0;
  // Copies the count out of the buffer instead of reading it through the stream, so the read
  // position stays where it is.
  std::memcpy(&count, stream_.GetBuffer(), 4);
  return static_cast<std::int32_t>(count);
}

// The template bodies live here, so another plane type needs its own traits and a line here,
// besides the `extern` declaration in the header.
template class CTilePacker<CImageTile32>;
template class CTilePacker<CImageTile8>;
template class CTilePacker<CImageTile1>;

}  // namespace zenk
