#include "core/base/bit_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

std::vector<std::uint8_t> Written(const zenk::CBitStream& s) {
  return std::vector<std::uint8_t>(s.GetBuffer(), s.GetBuffer() + s.GetLength());
}

TEST(BitStream, GrowsByItsStepAndStoresLittleEndian) {
  zenk::CBitStream s(4096);
  ASSERT_TRUE(s.WriteInt32(1));
  EXPECT_EQ(s.GetCapacity(), 4096);
  EXPECT_EQ(Written(s), (std::vector<std::uint8_t>{1, 0, 0, 0}));
  EXPECT_TRUE(s.Write(nullptr, 0));
  EXPECT_EQ(s.GetLength(), 4);

  zenk::CBitStream big(65536);
  ASSERT_TRUE(big.WriteInt32(7));
  EXPECT_EQ(big.GetCapacity(), 65536);
  const std::vector<std::uint8_t> block(200000, 0xAB);
  ASSERT_TRUE(big.Write(block.data(), static_cast<std::int64_t>(block.size())));
  EXPECT_EQ(big.GetCapacity(), 327680);
  const std::vector<std::uint8_t> written = Written(big);
  ASSERT_EQ(written.size(), 4 + block.size());
  EXPECT_EQ(std::vector<std::uint8_t>(written.begin(), written.begin() + 4),
            (std::vector<std::uint8_t>{7, 0, 0, 0}));
  EXPECT_EQ(std::vector<std::uint8_t>(written.begin() + 4, written.end()), block);
}

// Bits land from bit 0 of each byte on, whatever the offset they start at, and a whole value written
// at a bit position straddles its bytes.
TEST(BitStream, BitsPackFromBitZeroAtEveryOffset) {
  zenk::CBitStream b(64);
  const std::uint8_t three = 0x5;
  ASSERT_TRUE(b.WriteBits(&three, 3));
  ASSERT_TRUE(b.WriteInt32(0x89ABCDEF));
  EXPECT_EQ(b.GetLength(), 4);
  EXPECT_EQ(b.GetBitPosition(), 3);
  const std::uint64_t bits = 0x5 | (std::uint64_t{0x89ABCDEF} << 3);
  for (int i = 0; i < 5; ++i) {
    const std::uint8_t mask = i < 4 ? 0xFF : 0x07;
    EXPECT_EQ(b.GetBuffer()[i] & mask, static_cast<std::uint8_t>(bits >> (8 * i)) & mask) << i;
  }

  std::mt19937 random(3);
  zenk::CBitStream s(16);
  std::vector<bool> reference;
  for (int i = 0; i < 500; ++i) {
    const int n = 1 + static_cast<int>(random() % 32);
    const std::uint32_t v = static_cast<std::uint32_t>(random()) & (n == 32 ? ~0u : (1u << n) - 1);
    for (int k = 0; k < n; ++k) reference.push_back(((v >> k) & 1) != 0);
    ASSERT_TRUE(s.WriteBits(&v, n));
  }
  for (std::size_t i = 0; i < reference.size(); ++i) {
    ASSERT_EQ(((s.GetBuffer()[i / 8] >> (i % 8)) & 1) != 0, reference[i]) << i;
  }
}

TEST(BitStream, HostileLengthsFailWithoutTouchingMemory) {
  zenk::CBitStream s(16);
  s.WriteInt32(5);
  std::uint8_t buffer[8] = {};
  // Lengths the position arithmetic cannot take are refused outright; the data stays.
  EXPECT_FALSE(s.Reserve(std::numeric_limits<std::int64_t>::max()));
  EXPECT_FALSE(s.Reserve(-1));
  EXPECT_FALSE(s.WriteBits(buffer, std::int64_t{-1}));
  EXPECT_EQ(s.GetLength(), 4);
  EXPECT_FALSE(s.IsFailed());

  s.Clear();
  EXPECT_EQ(s.GetCapacity(), 0);
  EXPECT_EQ(s.GetBuffer(), nullptr);
}

}  // namespace
