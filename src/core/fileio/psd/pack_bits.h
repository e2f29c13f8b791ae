#pragma once
// PackBits run-length coding of channel data. Packets hold at most 125 bytes and fills use runs of
// 120, the form this program has always written. Decoders never write past the row or block they
// fill: a packet that would run past it is cut there and the data counts as damaged.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/fileio/psd/psd_format.h"
#include "core/raster/pixel/image8.h"

namespace zenk {

/// The most bytes the packed form of `n` bytes takes.
constexpr std::int64_t PackBitsBound(std::int64_t n) {
  return 2 * n + 2;
}
/// Writes the packed form of the `n` (at least 1) bytes at `row` to `out`, which has room for
/// `PackBitsBound(n)`; the bytes written.
std::int64_t PackBitsEncodeInto(const std::uint8_t* row, std::int64_t n, std::uint8_t* out);
/// Appends the packed form of `n` copies of `value`. Always true.
bool PackBitsFill(std::int64_t n, std::uint8_t value, std::vector<std::uint8_t>& out);

/// The packed rows of one channel in a band of rows, one after another, with each row's byte count, as
/// a writer gathers them on a worker.
class CPackedBand {
 public:
  /// Packs the next row, `n` bytes at `row`.
  void AddRow(const std::uint8_t* row, std::int64_t n);
  /// The next row: `n` copies of `value`, packed as `PackBitsFill` packs them.
  void AddFill(std::int64_t n, std::uint8_t value);
  /// Room for `bytes` packed bytes and `rows` rows, made at once.
  void Reserve(std::int64_t bytes, std::int32_t rows);
  const std::uint8_t* GetBytes() const { return bytes_.get(); }
  std::int64_t GetSize() const { return static_cast<std::int64_t>(size_); }
  const std::vector<std::uint16_t>& GetCounts() const { return counts_; }

 private:
  std::uint8_t* Room(std::int64_t n);

  std::unique_ptr<std::uint8_t[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::vector<std::uint16_t> counts_;
};

/// Decodes one packed row held in memory into `row` (`width` bytes; what the data does not reach is
/// set to 0). True when the packets end exactly at the end of `packed` without running past the row.
bool DecodePackBitsRow(const std::uint8_t* packed, std::int64_t packedSize, std::uint8_t* row,
                       std::int64_t width);

/// One channel's packed rows as the file holds them, kept in memory so that any worker can decode any
/// row: row r is the bytes offsets[r] .. offsets[r + 1] - 1. Reused from channel to channel, its bytes
/// grow without being cleared.
class CPackedRows {
 public:
  /// Reads `height` rows; row r takes rowCounts[r + channel * height] bytes. False when a count is
  /// missing or the file ends first.
  bool Read(CPsdInput& in, const std::vector<std::uint16_t>& rowCounts, int channel, std::int32_t height);
  /// Decodes row r into the `width` bytes at `row`; false when its packets do not end exactly on its
  /// count (see `DecodePackBitsRow`) or r is not a row read.
  bool DecodeRow(std::int32_t r, std::uint8_t* row, std::int64_t width) const;
  std::int32_t GetHeight() const { return static_cast<std::int32_t>(offsets_.size()) - 1; }
  /// Gives the bytes back when they take more than `keep`.
  void Trim(std::int64_t keep);

 private:
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::int64_t capacity_ = 0;
  std::vector<std::int64_t> offsets_;
};

/// Decodes one stream of packets into the first `n` bytes of the image's block, as a flat array. True
/// when exactly n bytes were produced; a cut or damaged stream leaves what was decoded and gives false.
bool ReadRleBlock8(CPsdInput& in, CImage8& image, std::int64_t n);

}  // namespace zenk
