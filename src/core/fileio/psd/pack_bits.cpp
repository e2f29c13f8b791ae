/*
 * Packs and unpacks byte rows as PackBits packets: a header c from 0 to 127 precedes c + 1 literal
 * bytes, one from -127 to -1 precedes a byte repeated 1 - c times, and -128 stands alone and is
 * skipped. CPackedBand gathers encoded rows and their sizes, CPackedRows loads a channel's rows
 * and finds each by its summed sizes, and ReadRleBlock8 decodes a stream without row sizes through
 * a read-ahead buffer. Rows can be decoded in any order once Read has succeeded.
 */
#include "core/fileio/psd/pack_bits.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zenk {

namespace {

constexpr std::int64_t kMaxPacket = 125;
constexpr std::int64_t kFillRun = 120;
// The most bytes one packet stands for.
constexpr std::int64_t kLongestPacket = 128;

// Puts the first byte in memory into the lowest bits on either byte order, so that counting
// trailing zero bits finds the earliest byte. The copy allows any alignment.
std::uint64_t Load8(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;
}

}  // namespace

// Example: A B B B gives the literal 01 A B, then the run FF B. A literal takes in the first byte
// of an equal pair before the scan meets the repeat, so the run begins with the second. A last
// byte left alone becomes a literal of one.
std::int64_t PackBitsEncodeInto(const std::uint8_t* row, std::int64_t n, std::uint8_t* out) {
  std::uint8_t* p = out;
  std::int64_t i = 0;
  while (i < n) {
    const std::int64_t start = i;
    std::uint8_t v = row[i++];
    const bool run = i < n && row[i] == v;
    std::int64_t j = 1;
    // How far the packet may still grow; the scans go eight bytes at a time, then byte by byte.
    const std::int64_t limit = std::min(n - i, kMaxPacket - j);
    std::int64_t k = 0;
    if (run) {
      // The run goes on while the bytes equal v.
      const std::uint64_t spread = v * 0x0101010101010101ull;
      for (; k + 8 <= limit; k += 8) {
        const std::uint64_t other = Load8(row + i + k) ^ spread;
        if (other != 0) {
          k += std::countr_zero(other) / 8;
          break;
        }
      }
      if (k + 8 > limit) {
        while (k < limit && row[i + k] == v) ++k;
      }
      i += k;
      j += k;
      *p++ = static_cast<std::uint8_t>(1 - j);
      *p++ = v;
    } else {
      // The literal goes on while each byte differs from the one before it.
      bool stopped = false;
      for (; k + 8 <= limit; k += 8) {
        // Compares eight bytes with their left neighbours through a load one byte back; i is at
        // least 1 here, so that load stays inside the row.
        const std::uint64_t same = Load8(row + i + k) ^ Load8(row + i + k - 1);
        // Sets the top bit of each zero byte. A borrow can falsely mark a byte above a real zero,
        // but the lowest mark is exact and only that one is used: bit 31 gives 31 / 8 = 3.
        const std::uint64_t zero = (same - 0x0101010101010101ull) & ~same & 0x8080808080808080ull;
        if (zero != 0) {
          k += std::countr_zero(zero) / 8;
          stopped = true;
          break;
        }
      }
      if (!stopped) {
        while (k < limit && row[i + k] != row[i + k - 1]) ++k;
      }
      i += k;
      j += k;
      *p++ = static_cast<std::uint8_t>(j - 1);
      std::memcpy(p, row + start, static_cast<std::size_t>(j));
      p += j;
    }
  }
  return p - out;
}

namespace {

// For n = 250 this writes two runs of 120 (header -119) and one of 10 (header -9), 6 bytes in all.
// A remainder of 1 gets header 0, which is a valid literal of one byte.
std::int64_t PackBitsFillInto(std::int64_t n, std::uint8_t value, std::uint8_t* out) {
  std::uint8_t* p = out;
  for (std::int64_t k = n / kFillRun; k > 0; --k) {
    *p++ = static_cast<std::uint8_t>(1 - kFillRun);
    *p++ = value;
  }
  if (const std::int64_t r = n % kFillRun; r != 0) {
    *p++ = static_cast<std::uint8_t>(1 - r);
    *p++ = value;
  }
  return p - out;
}

}  // namespace

// Returns the place after the bytes in use without counting the new ones: the caller adds to size_
// what it really wrote. The pointer holds only until the next call, which may move the buffer.
std::uint8_t* CPackedBand::Room(std::int64_t n) {
  const auto need = size_ + static_cast<std::size_t>(n);
  if (need > capacity_) {
    // Doubling, and what is added is not cleared: the packets are written straight over it.
    const std::size_t capacity = std::max(need, 2 * capacity_);
    auto grown = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    if (size_ > 0) std::memcpy(grown.get(), bytes_.get(), size_);
    bytes_ = std::move(grown);
    capacity_ = capacity;
  }
  return bytes_.get() + size_;
}

void CPackedBand::AddRow(const std::uint8_t* row, std::int64_t n) {
  const std::int64_t written = n > 0 ? PackBitsEncodeInto(row, n, Room(PackBitsBound(n))) : 0;
  size_ += static_cast<std::size_t>(written);
  counts_.push_back(static_cast<std::uint16_t>(written));
}

void CPackedBand::AddFill(std::int64_t n, std::uint8_t value) {
  const std::int64_t written = n > 0 ? PackBitsFillInto(n, value, Room(2 * (n / kFillRun + 1))) : 0;
  size_ += static_cast<std::size_t>(written);
  counts_.push_back(static_cast<std::uint16_t>(written));
}

void CPackedBand::Reserve(std::int64_t bytes, std::int32_t rows) {
  Room(bytes);
  counts_.reserve(static_cast<std::size_t>(rows));
}

bool PackBitsFill(std::int64_t n, std::uint8_t value, std::vector<std::uint8_t>& out) {
  for (std::int64_t k = n / kFillRun; k > 0; --k) {
    out.push_back(static_cast<std::uint8_t>(1 - kFillRun));
    out.push_back(value);
  }
  if (const std::int64_t r = n % kFillRun; r != 0) {
    out.push_back(static_cast<std::uint8_t>(1 - r));
    out.push_back(value);
  }
  return true;
}

bool DecodePackBitsRow(const std::uint8_t* packed, std::int64_t packedSize, std::uint8_t* row,
                       std::int64_t width) {
  std::int64_t pos = 0;
  std::int64_t x = 0;
  bool fits = true;
  // While the longest packet's worth of row lies ahead, and of data for a literal, each packet moves a
  // fixed 128 bytes, which the compiler does in a few vector moves; what lies past the packet's own
  // bytes is written over by the packets after it, or cleared at the end.
  while (x + kLongestPacket <= width && pos + 2 <= packedSize) {
    const auto c = static_cast<std::int8_t>(packed[pos]);
    if (c >= 0) {
      // Leaves pos on the header, so that the careful loop below takes this packet again from its
      // start.
      if (pos + 1 + kLongestPacket > packedSize) break;
      std::memcpy(row + x, packed + pos + 1, kLongestPacket);
      x += c + 1;
      pos += c + 2;
    } else if (c != -128) {
      std::memset(row + x, packed[pos + 1], kLongestPacket);
      x += 1 - c;
      pos += 2;
    } else {
      pos += 1;
    }
  }
  while (pos < packedSize) {
    const auto c = static_cast<std::int8_t>(packed[pos++]);
    if (c >= 0) {
      const std::int64_t count = c + 1;
      if (pos + count > packedSize) return false;
      const std::int64_t take = std::min(count, width - x);
      if (take > 0) std::memcpy(row + x, packed + pos, static_cast<std::size_t>(take));
      if (take < count) fits = false;
      x += std::max<std::int64_t>(take, 0);
      pos += count;
    } else if (c != -128) {
      const std::int64_t count = 1 - c;
      if (pos + 1 > packedSize) return false;
      const std::int64_t take = std::min(count, width - x);
      if (take > 0) std::memset(row + x, packed[pos], static_cast<std::size_t>(take));
      if (take < count) fits = false;
      x += std::max<std::int64_t>(take, 0);
      pos += 1;
    }
  }
  // Also wipes what the fixed 128-byte moves spilled past x. A row that ends short is filled with
  // 0 and does not by itself turn the result false.
  if (x < width) std::memset(row + x, 0, static_cast<std::size_t>(width - x));
  return fits;
}

bool CPackedRows::Read(CPsdInput& in, const std::vector<std::uint16_t>& rowCounts, int channel,
                       std::int32_t height) {
  // Running sums: counts 5 and 3 give offsets 0, 5, 8, and the extra last entry is the total size.
  offsets_.assign(static_cast<std::size_t>(std::max(height, 0)) + 1, 0);
  for (std::int32_t r = 0; r < height; ++r) {
    const std::int64_t index = r + std::int64_t{channel} * height;
    if (index < 0 || index >= static_cast<std::int64_t>(rowCounts.size())) return false;
    offsets_[r + 1] = offsets_[r] + rowCounts[static_cast<std::size_t>(index)];
  }
  const std::int64_t size = offsets_.back();
  if (size > in.Remaining()) return false;
  if (size > capacity_) {
    bytes_ = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(size));
    capacity_ = size;
  }
  return in.Bytes(bytes_.get(), size);
}

bool CPackedRows::DecodeRow(std::int32_t r, std::uint8_t* row, std::int64_t width) const {
  if (r < 0 || r >= GetHeight()) return false;
  const std::int64_t at = offsets_[static_cast<std::size_t>(r)];
  return DecodePackBitsRow(bytes_.get() + at, offsets_[static_cast<std::size_t>(r) + 1] - at, row, width);
}

// The offsets remain when the bytes are freed, so rows may be decoded again only after another
// Read.
void CPackedRows::Trim(std::int64_t keep) {
  if (capacity_ <= keep) return;
  bytes_.reset();
  capacity_ = 0;
}

namespace {

// Reads ahead in large pieces and gives the unused rest back at the end, so that a stream decoder
// need not ask the file for every byte.
class CReadAhead {
 public:
  explicit CReadAhead(CPsdInput& in) : in_(in), buffer_(1 << 16) {}
  // Moves the input back to just after the last byte used: with 1000 bytes loaded and 300 taken,
  // by 700.
  ~CReadAhead() {
    const std::int64_t unused = end_ - pos_;
    if (unused > 0 && !in_.Failed()) in_.SeekTo(in_.Position() - unused);
  }
  CReadAhead(const CReadAhead&) = delete;
  CReadAhead& operator=(const CReadAhead&) = delete;

  /// At least `n` (at most 129) bytes ready, unless the file ends first.
  bool Ensure(std::int64_t n) {
    if (end_ - pos_ >= n) return true;
    // The unread rest moves to the front and the free space behind it is filled. As n is far below
    // the 65536-byte buffer, there is room for it.
    std::memmove(buffer_.data(), buffer_.data() + pos_, static_cast<std::size_t>(end_ - pos_));
    end_ -= pos_;
    pos_ = 0;
    const std::int64_t room = static_cast<std::int64_t>(buffer_.size()) - end_;
    const std::int64_t take = std::min(room, in_.Remaining());
    if (take > 0 && in_.Bytes(buffer_.data() + end_, take)) end_ += take;
    return end_ - pos_ >= n;
  }
  std::uint8_t Next() { return buffer_[static_cast<std::size_t>(pos_++)]; }
  // The pointer is good only until the next Ensure, which may move the buffer's contents. Next and
  // Take check nothing and rely on an Ensure before them.
  const std::uint8_t* Take(std::int64_t n) {
    const std::uint8_t* p = buffer_.data() + pos_;
    pos_ += n;
    return p;
  }

 private:
  CPsdInput& in_;
  std::vector<std::uint8_t> buffer_;
  std::int64_t pos_ = 0;
  std::int64_t end_ = 0;
};

}  // namespace

// A packet that would pass n is cut there and gives false. Decoding stops once n bytes exist, and
// what was read ahead goes back to the input.
bool ReadRleBlock8(CPsdInput& in, CImage8& image, std::int64_t n) {
  std::uint8_t* block = image.GetPixels();
  const std::int64_t capacity = std::int64_t{image.GetWidth()} * image.GetHeight();
  if (block == nullptr || n < 0 || n > capacity) return false;
  CReadAhead source(in);
  std::int64_t produced = 0;
  while (produced < n) {
    if (!source.Ensure(1)) return false;
    const auto c = static_cast<std::int8_t>(source.Next());
    if (c >= 0) {
      const std::int64_t count = c + 1;
      if (!source.Ensure(count)) return false;
      const std::uint8_t* data = source.Take(count);
      const std::int64_t take = std::min(count, n - produced);
      std::memcpy(block + produced, data, static_cast<std::size_t>(take));
      produced += take;
      if (take < count) return false;
    } else if (c != -128) {
      const std::int64_t count = 1 - c;
      if (!source.Ensure(1)) return false;
      const std::uint8_t value = source.Next();
      const std::int64_t take = std::min(count, n - produced);
      std::memset(block + produced, value, static_cast<std::size_t>(take));
      produced += take;
      if (take < count) return false;
    }
  }
  return true;
}

}  // namespace zenk
