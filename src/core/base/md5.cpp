/*
 * Computes the digest of a byte string in one call. `Hash` resets the chaining words, passes the
 * full 64-byte blocks to `Transform` straight from the caller's memory, then builds the padded end
 * in a local buffer and passes that too. `Transform` mixes one block into `state_`, and
 * `GetHexDigest` formats whatever `state_` holds, so it must follow the `Hash` call whose result
 * is wanted.
 */
#include "core/base/md5.h"

#include <boost/format.hpp>
#include <cstring>

namespace zenk {
namespace {

// Per-round shift amounts and the sine-derived constants of the algorithm.
constexpr std::uint32_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                      5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                      4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                      6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// `n` must lie in 1 to 31: with 0 the right shift would be by 32, which is undefined for a 32-bit
// value. The shift table stays within 4 to 23.
constexpr std::uint32_t RotateLeft(std::uint32_t x, std::uint32_t n) {
  return (x << n) | (x >> (32 - n));
}

// The digest lists each word's low byte first while "%08x" prints the high byte first, so
// 0x67452301 becomes 0x01234567 before printing.
constexpr std::uint32_t ByteSwap(std::uint32_t x) {
  return (x >> 24) | ((x >> 8) & 0xFF00u) | ((x << 8) & 0xFF0000u) | (x << 24);
}

}  // namespace

void CMD5Hash::Transform(const std::uint8_t* block) {
  for (int i = 0; i < 16; ++i) {
    const std::uint8_t* p = block + i * 4;
    // Assembling the word from single bytes gives the same value on any machine byte order and
    // needs no alignment of `block`.
    block_[i] = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  }
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  for (int i = 0; i < 64; ++i) {
    std::uint32_t f = 0;
    int g = 0;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      // The factors 5, 3 and 7 are odd, so each group of 16 rounds uses every message word once,
      // in a different order; this group starts with words 1, 6, 11, 0.
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    const std::uint32_t rotated = RotateLeft(a + f + kSine[i] + block_[g], kShift[i]);
    a = d;
    d = c;
    c = b;
    b = b + rotated;
  }
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

bool CMD5Hash::Hash(const void* data, std::int64_t length) {
  state_ = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // A negative length counts as empty, and `data` is then never read.
  const std::uint64_t total = length > 0 ? static_cast<std::uint64_t>(length) : 0;
  std::uint64_t done = 0;
  for (; total - done >= 64; done += 64) Transform(bytes + done);

  // The tail, the 0x80 marker, zeros up to 56 mod 64 and the bit length fill one or two blocks.
  std::uint8_t tail[128] = {};
  const std::size_t rest = static_cast<std::size_t>(total - done);
  if (rest > 0) std::memcpy(tail, bytes + done, rest);
  tail[rest] = 0x80;
  // The marker and the length take 9 bytes: a rest of 55 just fills one block (55 + 1 + 8), while
  // 56 needs a second.
  const std::size_t tailSize = rest < 56 ? 64 : 128;
  const std::uint64_t bits = total * 8;
  // The length goes in low byte first, in the last 8 bytes of the final block.
  for (int i = 0; i < 8; ++i) tail[tailSize - 8 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  Transform(tail);
  if (tailSize == 128) Transform(tail + 64);
  return true;
}

std::string CMD5Hash::GetHexDigest() const {
  return (boost::format("%08x%08x%08x%08x") % ByteSwap(state_[0]) % ByteSwap(state_[1]) %
          ByteSwap(state_[2]) % ByteSwap(state_[3]))
      .str();
}

std::string MD5HexOfString(std::string_view text) {
  CMD5Hash hash;
  hash.Hash(text.data(), static_cast<std::int64_t>(text.size()));
  return hash.GetHexDigest();
}

}  // namespace zenk
