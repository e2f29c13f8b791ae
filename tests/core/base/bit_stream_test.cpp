/*
 * Exercises the growable bit stream by writing values, rewinding and reading them back, with
 * checks on its capacity and position. Reading and writing share one position, so a test must
 * rewind between the two. GetLength reports the whole bytes before that position, not the amount
 * ever written, and GetBitPosition the bits beyond them.
 */
#include "core/base/bit_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Copies the bytes before the current position, so call it after writing and before any rewind.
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
  // The block needs four steps of 65536 by itself, and these come on top of the one already held:
  // 5 * 65536 = 327680.
  EXPECT_EQ(big.GetCapacity(), 327680);
  ASSERT_TRUE(big.Rewind());
  EXPECT_EQ(big.ReadInt32(), 7);
  std::vector<std::uint8_t> back(block.size());
  ASSERT_TRUE(big.Read(back.data(), static_cast<std::int64_t>(back.size())));
  EXPECT_EQ(back, block);
}

TEST(BitStream, AlignmentPadsWithZerosOrOnes) {
  zenk::CBitStream s(64);
  const std::uint8_t six[6] = {1, 2, 3, 4, 5, 6};
  s.Write(six, 6);
  ASSERT_TRUE(s.AlignWrite4(false));
  EXPECT_EQ(Written(s), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 0, 0}));
  // The position is already a multiple of four, so a second call adds nothing.
  ASSERT_TRUE(s.AlignWrite4(false));
  EXPECT_EQ(s.GetLength(), 8);

  // Three bits, then a 32-bit value straddling five bytes, then padding with ones.
  zenk::CBitStream b(64);
  ASSERT_TRUE(b.WriteBitsValue(0x5, 3));
  ASSERT_TRUE(b.WriteInt32(0x89ABCDEF));
  EXPECT_EQ(b.GetLength(), 4);
  EXPECT_EQ(b.GetBitPosition(), 3);
  ASSERT_TRUE(b.AlignWrite4(true));
  // 3 + 32 bits end at bit 35, so five one bits complete the fifth byte and three bytes of 0xFF
  // then bring the length to 8.
  const std::uint64_t bits = 0x5 | (std::uint64_t{0x89ABCDEF} << 3) | (std::uint64_t{0x1F} << 35);
  std::vector<std::uint8_t> expected;
  for (int i = 0; i < 5; ++i) expected.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  expected.insert(expected.end(), {0xFF, 0xFF, 0xFF});
  EXPECT_EQ(Written(b), expected);

  ASSERT_TRUE(b.Rewind());
  std::uint8_t three = 0;
  ASSERT_TRUE(b.ReadBits(&three, 3));
  EXPECT_EQ(three, 0x5);
  EXPECT_EQ(static_cast<std::uint32_t>(b.ReadInt32()), 0x89ABCDEFu);
  ASSERT_TRUE(b.AlignSkip(4));
  EXPECT_EQ(b.GetLength(), 8);
}

TEST(BitStream, BitsRoundTripAtEveryOffset) {
  std::mt19937 random(3);
  zenk::CBitStream s(16);
  std::vector<std::pair<std::uint32_t, int>> values;
  for (int i = 0; i < 500; ++i) {
    const int n = 1 + static_cast<int>(random() % 32);
    // Shifting a 32-bit value by 32 is undefined in C++, so the full width takes its own mask.
    const std::uint32_t v = static_cast<std::uint32_t>(random()) & (n == 32 ? ~0u : (1u << n) - 1);
    values.emplace_back(v, n);
    ASSERT_TRUE(s.WriteBitsValue(v, n));
  }
  ASSERT_TRUE(s.Rewind());
  for (const auto& [v, n] : values) {
    // Starts at zero because a short read need not fill all four bytes.
    std::uint32_t got = 0;
    ASSERT_TRUE(s.ReadBits(&got, n));
    ASSERT_EQ(got, v);
  }
}

TEST(BitStream, ReadsAreBoundedByTheCapacityAndNeverMoveOnFailure) {
  zenk::CBitStream empty(16);
  std::uint8_t byte = 0;
  EXPECT_EQ(empty.ReadInt32(), 0);
  EXPECT_FALSE(empty.Read(&byte, 1));
  EXPECT_FALSE(empty.ReadBits(&byte, 1));

  zenk::CBitStream s(8);
  s.WriteInt32(0x11223344);
  s.Write("ab", 2);
  ASSERT_EQ(s.GetCapacity(), 8);
  // A skip back past the start stops at 0 and still succeeds.
  ASSERT_TRUE(s.SkipBytes(-100));
  EXPECT_EQ(s.GetLength(), 0);
  ASSERT_TRUE(s.SkipBytes(5));
  EXPECT_EQ(s.ReadInt32(), 0);  // 3 bytes left below the capacity
  // A failed ReadInt32 returns 0, the same as a stored zero, so the unchanged position is what
  // shows the failure.
  EXPECT_EQ(s.GetLength(), 5);
  std::uint8_t four[4];
  EXPECT_FALSE(s.Read(four, 4));
  EXPECT_FALSE(s.Read(four, -1));
  EXPECT_EQ(s.GetLength(), 5);
  // Bytes 5 to 7 can be read although only six were written, since the limit is the capacity of 8.
  EXPECT_TRUE(s.Read(four, 3));

  ASSERT_TRUE(s.Rewind());
  ASSERT_TRUE(s.SkipBytes(4));
  ASSERT_TRUE(s.SkipBytes(-10));
  EXPECT_EQ(s.GetLength(), 0);
  EXPECT_FALSE(s.Reserve(-1));

  s.Clear();
  EXPECT_EQ(s.GetCapacity(), 0);
  EXPECT_EQ(s.GetBuffer(), nullptr);
  EXPECT_EQ(s.ReadInt32(), 0);
}

TEST(BitStream, HostileLengthsFailWithoutTouchingMemory) {
  zenk::CBitStream s(16);
  s.WriteInt32(5);
  s.Rewind();
  std::uint8_t buffer[8] = {};
  // Sizes that a careless bounds check would let through: 2^62 bytes times 8 wraps to 0 in 64
  // bits, and rounding up the largest value overflows.
  for (const std::int64_t n : {std::int64_t{1} << 40, std::int64_t{-1}, std::int64_t{1} << 62,
                               std::numeric_limits<std::int64_t>::max()}) {
    EXPECT_FALSE(s.Read(buffer, n));
    EXPECT_FALSE(s.ReadBits(buffer, n));
  }
  EXPECT_FALSE(s.Reserve(std::numeric_limits<std::int64_t>::max()));
  EXPECT_FALSE(s.SkipBytes(std::numeric_limits<std::int64_t>::max()));
  // Reading the 5 from the start proves that none of the refused calls moved the position or
  // changed the data.
  EXPECT_EQ(s.ReadInt32(), 5);
}

}  // namespace
