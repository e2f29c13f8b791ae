/*
 * Stores a tiled plane as a sequence of records, each a 4-byte row number followed by that row's
 * packed pixels, and leaves out blank rows. One set of templates serves the 32-, 8- and 1-bit
 * planes, choosing the packing at compile time. Writer and reader share the row size calculation,
 * so the plane being read must already have the width it was written with.
 */
#include "core/vector/tile_rows.h"

#include <algorithm>

namespace zenk {

namespace {

template <class Plane>
constexpr int kBits = 8;
template <>
constexpr int kBits<CImageTile32> = 32;
template <>
constexpr int kBits<CImageTile1> = 1;

// One-bit rows round up to whole bytes: a width of 10 takes 2 bytes, against 10 at 8 bits and 40
// at 32 bits.
template <class Plane>
std::int64_t RowBytes(const Plane& plane) {
  const std::int64_t w = plane.GetWidth();
  if constexpr (kBits<Plane> == 1) return (w + 7) / 8;
  return w * kBits<Plane> / 8;
}

// A cheap test that spares unpacking a row whose whole tile row was never allocated.
template <class Plane>
bool RowHasTiles(const Plane& plane, std::int32_t y) {
  const std::int32_t row = y / Plane::GetTileSize();
  for (std::int32_t col = 0; col < plane.GetTilesX(); ++col) {
    if (plane.TileExists(col, row)) return true;
  }
  return false;
}

template <class Plane>
void PackRow(const Plane& plane, std::int32_t y, std::vector<std::uint8_t>& row) {
  // The buffer is reused between rows, and the 1-bit case only sets bits, so old ink would carry
  // over without this.
  std::fill(row.begin(), row.end(), 0);
  for (std::int32_t x = 0; x < plane.GetWidth(); ++x) {
    const auto v = plane.GetPixel(x, y);
    if constexpr (kBits<Plane> == 32) {
      for (int b = 0; b < 4; ++b) row[std::size_t{4} * x + b] = static_cast<std::uint8_t>(v >> (8 * b));
    } else if constexpr (kBits<Plane> == 8) {
      row[x] = v;
    } else {
      // The lowest bit is the leftmost pixel: x = 10 sets bit 2 of byte 1.
      if (v != 0) row[x / 8] = static_cast<std::uint8_t>(row[x / 8] | (1u << (x & 7)));
    }
  }
}

template <class Plane>
bool WriteRows(const Plane& plane, CBitStream& stream) {
  std::vector<std::uint8_t> row(static_cast<std::size_t>(RowBytes(plane)));
  for (std::int32_t y = 0; y < plane.GetHeight(); ++y) {
    if (!RowHasTiles(plane, y)) continue;
    PackRow(plane, y, row);
    // Existing tiles can still hold a blank row, which the tile test does not catch.
    if (std::all_of(row.begin(), row.end(), [](std::uint8_t b) { return b == 0; })) continue;
    if (!stream.WriteInt32(static_cast<std::uint32_t>(y)) ||
        !stream.Write(row.data(), static_cast<std::int64_t>(row.size()))) {
      return false;
    }
  }
  return !stream.IsFailed();
}

// Empty data succeeds and leaves the plane untouched. Rows may come in any order, but a bad record
// makes the call fail and frees the plane's tiles, including rows already placed.
template <class Plane>
bool ReadRows(const std::vector<std::uint8_t>& data, Plane& plane) {
  const std::int64_t rowBytes = RowBytes(plane);
  std::vector<bool> seen(static_cast<std::size_t>(std::max(0, plane.GetHeight())), false);
  std::int64_t pos = 0;
  const auto fail = [&] {
    plane.FreeTiles();
    return false;
  };
  while (pos < static_cast<std::int64_t>(data.size())) {
    // A whole record must remain before any of it is read, so a cut-off tail fails here.
    if (static_cast<std::int64_t>(data.size()) - pos < 4 + rowBytes) return fail();
    const std::int32_t y =
        static_cast<std::int32_t>(std::uint32_t{data[pos]} | std::uint32_t{data[pos + 1]} << 8 |
                                  std::uint32_t{data[pos + 2]} << 16 | std::uint32_t{data[pos + 3]} << 24);
    pos += 4;
    // The range test comes first because `y` then indexes `seen`, which rejects a row number that
    // occurs twice.
    if (y < 0 || y >= plane.GetHeight() || seen[y]) return fail();
    seen[y] = true;
    const std::uint8_t* row = data.data() + pos;
    for (std::int32_t x = 0; x < plane.GetWidth(); ++x) {
      if constexpr (kBits<Plane> == 32) {
        const std::uint32_t v = std::uint32_t{row[4 * x]} | std::uint32_t{row[4 * x + 1]} << 8 |
                                std::uint32_t{row[4 * x + 2]} << 16 | std::uint32_t{row[4 * x + 3]} << 24;
        // Zero pixels are skipped, so the plane should start blank; whatever it already held there
        // would stay.
        if (v != 0) plane.SetPixel(x, y, v);
      } else if constexpr (kBits<Plane> == 8) {
        if (row[x] != 0) plane.SetPixel(x, y, row[x]);
      } else {
        if ((row[x / 8] >> (x & 7)) & 1) plane.SetPixel(x, y, 1);
      }
    }
    pos += rowBytes;
  }
  return true;
}

}  // namespace

bool WriteTileRows32(const CImageTile32& plane, CBitStream& stream) {
  return WriteRows(plane, stream);
}
bool WriteTileRows8(const CImageTile8& plane, CBitStream& stream) {
  return WriteRows(plane, stream);
}
bool WriteTileRows1(const CImageTile1& plane, CBitStream& stream) {
  return WriteRows(plane, stream);
}
bool ReadTileRows32(const std::vector<std::uint8_t>& data, CImageTile32& plane) {
  return ReadRows(data, plane);
}
bool ReadTileRows8(const std::vector<std::uint8_t>& data, CImageTile8& plane) {
  return ReadRows(data, plane);
}
bool ReadTileRows1(const std::vector<std::uint8_t>& data, CImageTile1& plane) {
  return ReadRows(data, plane);
}

}  // namespace zenk
