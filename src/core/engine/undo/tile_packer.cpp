#include "core/engine/undo/tile_packer.h"

#include <snappy.h>

#include <cstring>

namespace zenk {
namespace {

enum TileCode : std::uint32_t { kRawTile = 0, kSnappyTile = 2, kNoTile = 128, kUniformTile = 255 };

// What differs between the three depths: the tile's bytes and how a uniform tile is read and written.
template <class Plane>
struct TTileTraits;

template <>
struct TTileTraits<CImageTile32> {
  static constexpr std::size_t kBytes = 65536;
  static constexpr std::size_t kValueBytes = 4;
  static std::uint8_t* Bytes(CImage32& tile) { return reinterpret_cast<std::uint8_t*>(tile.GetPixels()); }
  static const std::uint8_t* Bytes(const CImage32& tile) {
    return reinterpret_cast<const std::uint8_t*>(tile.GetPixels());
  }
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

class CStreamWriter {
 public:
  explicit CStreamWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void Word(std::uint32_t v) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                               static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    out_.insert(out_.end(), b, b + 4);
  }
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out_.insert(out_.end(), p, p + n);
  }
  void Pad() {
    while (out_.size() % 4 != 0) out_.push_back(0);
  }

 private:
  std::vector<std::uint8_t>& out_;
};

class CStreamReader {
 public:
  explicit CStreamReader(const std::vector<std::uint8_t>& in) : in_(in) {}
  bool Word(std::uint32_t& v) {
    if (in_.size() - pos_ < 4) return false;
    v = static_cast<std::uint32_t>(in_[pos_]) | static_cast<std::uint32_t>(in_[pos_ + 1]) << 8 |
        static_cast<std::uint32_t>(in_[pos_ + 2]) << 16 | static_cast<std::uint32_t>(in_[pos_ + 3]) << 24;
    pos_ += 4;
    return true;
  }
  const std::uint8_t* Take(std::size_t n) {
    if (in_.size() - pos_ < n) return nullptr;
    const std::uint8_t* p = in_.data() + pos_;
    pos_ += n;
    return p;
  }
  void Skip() {
    while (pos_ % 4 != 0 && pos_ < in_.size()) ++pos_;
  }

 private:
  const std::vector<std::uint8_t>& in_;
  std::size_t pos_ = 0;
};

}  // namespace

template <class Plane>
void CTilePacker<Plane>::PackPlane(const Plane& plane, const NRECT* area) {
  using Traits = TTileTraits<Plane>;
  NRECT tiles = area != nullptr ? *area : NRECT(0, 0, plane.GetWidth(), plane.GetHeight());
  tiles.AlignToGrid2(128, 128);
  tiles.Divide(128);
  const std::int32_t tw = tiles.w > 0 ? tiles.w : 0;
  const std::int32_t th = tiles.h > 0 ? tiles.h : 0;

  std::vector<std::uint8_t> scratch;
  scratch.reserve(1 << 20);
  CStreamWriter out(scratch);
  out.Word(static_cast<std::uint32_t>(tw * th));
  std::vector<char> compressed(snappy::MaxCompressedLength(Traits::kBytes));
  for (std::int32_t ty = tiles.y; ty < tiles.y + th; ++ty) {
    for (std::int32_t tx = tiles.x; tx < tiles.x + tw; ++tx) {
      out.Word(static_cast<std::uint32_t>(tx));
      out.Word(static_cast<std::uint32_t>(ty));
      const auto* tile = plane.GetTile(tx, ty);
      if (tile == nullptr) {
        out.Word(kNoTile);
        continue;
      }
      const std::uint8_t* bytes = Traits::Bytes(*tile);
      std::uint32_t value = 0;
      if (Traits::Uniform(bytes, value)) {
        out.Word(kUniformTile);
        if (Traits::kValueBytes == 4) {
          out.Word(value);
        } else {
          const std::uint8_t b = static_cast<std::uint8_t>(value);
          out.Bytes(&b, 1);
          out.Pad();
        }
      } else if (mode_ == TilePackMode::Raw) {
        out.Word(kRawTile);
        out.Word(static_cast<std::uint32_t>(Traits::kBytes));
        out.Bytes(bytes, Traits::kBytes);
        out.Pad();
      } else {
        std::size_t length = 0;
        snappy::RawCompress(reinterpret_cast<const char*>(bytes), Traits::kBytes, compressed.data(), &length);
        out.Word(kSnappyTile);
        out.Word(static_cast<std::uint32_t>(length));
        out.Bytes(compressed.data(), length);
        out.Pad();
      }
    }
  }
  // The kept stream is sized to what it holds: the undo budget counts its allocation.
  stream_.clear();
  stream_.shrink_to_fit();
  stream_.reserve(scratch.size());
  stream_.assign(scratch.begin(), scratch.end());
  packed_ = true;
}

template <class Plane>
void CTilePacker<Plane>::UnpackPlane(Plane& plane) const {
  using Traits = TTileTraits<Plane>;
  if (!packed_) return;
  CStreamReader in(stream_);
  std::uint32_t count = 0;
  if (!in.Word(count)) return;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t tx = 0, ty = 0, code = 0;
    if (!in.Word(tx) || !in.Word(ty) || !in.Word(code)) return;
    const auto col = static_cast<std::int32_t>(tx);
    const auto row = static_cast<std::int32_t>(ty);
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
        if (!in.Word(value)) return;
      } else {
        const std::uint8_t* b = in.Take(1);
        if (b == nullptr) return;
        value = *b;
        in.Skip();
      }
      Traits::Fill(bytes, value);
      continue;
    }
    std::uint32_t length = 0;
    if (!in.Word(length)) return;
    const std::uint8_t* payload = in.Take(length);
    if (payload == nullptr) return;
    in.Skip();
    if (code == kRawTile) {
      if (length != Traits::kBytes) return;
      std::memcpy(bytes, payload, Traits::kBytes);
    } else if (code == kSnappyTile) {
      std::size_t expanded = 0;
      const auto* src = reinterpret_cast<const char*>(payload);
      if (!snappy::GetUncompressedLength(src, length, &expanded) || expanded != Traits::kBytes ||
          !snappy::RawUncompress(src, length, reinterpret_cast<char*>(bytes))) {
        return;
      }
    } else {
      return;
    }
  }
}

template <class Plane>
std::int32_t CTilePacker<Plane>::GetTileCount() const {
  if (!packed_ || stream_.size() < 4) return 0;
  CStreamReader in(stream_);
  std::uint32_t count = 0;
  in.Word(count);
  return static_cast<std::int32_t>(count);
}

template class CTilePacker<CImageTile32>;
template class CTilePacker<CImageTile8>;
template class CTilePacker<CImageTile1>;

}  // namespace zenk
