#include "core/base/crc32.h"

#include <zlib.h>

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZENK_CRC_FOLD 1
#endif

namespace zenk {
namespace {

std::uint32_t TableCrc(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
  return static_cast<std::uint32_t>(crc32_z(crc, data, size));
}

#ifdef ZENK_CRC_FOLD

// x^e mod P as a bit-reflected 32-bit value shifted left by one: the factor that moves the bit-reflected
// remainder of a 64-bit half e - 32 bits on when carry-less multiplied with it.
constexpr std::uint64_t FoldFactor(int e) {
  std::uint64_t r = 1;
  for (int i = 0; i < e; ++i) {
    r <<= 1;
    if ((r >> 32) != 0) r ^= 0x104C11DB7u;
  }
  std::uint64_t reflected = 0;
  for (int i = 0; i < 32; ++i) reflected |= ((r >> i) & 1) << (31 - i);
  return reflected << 1;
}

// A 16-byte lane moved `bits` on: its first half times x^(bits + 32), its second times x^(bits - 32).
template <int Bits>
__attribute__((target("pclmul,sse2"))) __m128i Fold(__m128i lane, __m128i next) {
  const __m128i factors = _mm_set_epi64x(static_cast<long long>(FoldFactor(Bits - 32)),
                                         static_cast<long long>(FoldFactor(Bits + 32)));
  const __m128i low = _mm_clmulepi64_si128(lane, factors, 0x00);
  const __m128i high = _mm_clmulepi64_si128(lane, factors, 0x11);
  return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

__attribute__((target("pclmul,sse2"))) __m128i Load(const std::uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The bytes, a multiple of 16 and at least 64, folded four lanes at a time and then into one lane whose
// 16 bytes have the CRC of the whole; the state enters in the first four bytes. What remains is zlib's.
__attribute__((target("pclmul,sse2"))) std::uint32_t FoldCrc(std::uint32_t crc, const std::uint8_t* data,
                                                             std::size_t size) {
  __m128i x1 = _mm_xor_si128(Load(data), _mm_cvtsi32_si128(static_cast<int>(~crc)));
  __m128i x2 = Load(data + 16);
  __m128i x3 = Load(data + 32);
  __m128i x4 = Load(data + 48);
  std::size_t at = 64;
  for (; at + 64 <= size; at += 64) {
    x1 = Fold<512>(x1, Load(data + at));
    x2 = Fold<512>(x2, Load(data + at + 16));
    x3 = Fold<512>(x3, Load(data + at + 32));
    x4 = Fold<512>(x4, Load(data + at + 48));
  }
  x1 = Fold<128>(x1, x2);
  x1 = Fold<128>(x1, x3);
  x1 = Fold<128>(x1, x4);
  for (; at + 16 <= size; at += 16) x1 = Fold<128>(x1, Load(data + at));
  std::uint8_t rest[16];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(rest), x1);
  return TableCrc(0xFFFFFFFFu, rest, sizeof rest);
}

bool HasCarrylessMultiply() {
  static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
  return has;
}

#endif

}  // namespace

std::uint32_t Crc32Update(std::uint32_t crc, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
#ifdef ZENK_CRC_FOLD
  if (size >= 256 && HasCarrylessMultiply()) {
    const std::size_t folded = size & ~std::size_t{15};
    crc = FoldCrc(crc, bytes, folded);
    bytes += folded;
    size -= folded;
  }
#endif
  return size == 0 ? crc : TableCrc(crc, bytes, size);
}

}  // namespace zenk
