/*
 * Checks the bit helpers against fixed values and against a plain model that works one bit at a
 * time. The random tests change a run in a copy of known bytes, then compare every bit of the
 * buffer, so both a wrong result inside the run and a stray write outside it fail. Bits count from
 * the lowest bit of byte 0 upwards.
 */
#include "core/base/bit_ops.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using zenk::BitOp;

// The model for one bit: d is the old destination bit, s the incoming one. The random tests take
// their expected values from it, so it must not call the helpers under test.
bool Apply(bool d, bool s, BitOp op) {
  switch (op) {
    case BitOp::Copy:
      return s;
    case BitOp::And:
      return d && s;
    case BitOp::Or:
      return d || s;
    case BitOp::AndNot:
      return d && !s;
    case BitOp::Xor:
      return d != s;
  }
  return d;
}

// The random tests pick from this list with a literal 5, so a new operation needs a case in Apply,
// an entry here and a larger divisor there.
constexpr BitOp kOps[] = {BitOp::Copy, BitOp::And, BitOp::Or, BitOp::AndNot, BitOp::Xor};

TEST(BitOps, TableSingleBitsAndReversal) {
  const std::int32_t* table = zenk::GetBitMaskTable();
  EXPECT_EQ(table[3], 8);
  EXPECT_EQ(table[8 + 7], 127);
  EXPECT_EQ(table[16 + 1], 254);
  EXPECT_EQ(table[24 + 7], 255);
  EXPECT_EQ(table[32 + 255], 8);
  EXPECT_EQ(table[288 + 15], 4);
  EXPECT_EQ(table[304 + 3], 2);
  for (int v = 0; v < 256; ++v) EXPECT_EQ(table[32 + v], __builtin_popcount(static_cast<unsigned>(v)));

  const std::uint8_t byte = 0x01;
  EXPECT_TRUE(zenk::GetBit(&byte, 0));
  EXPECT_FALSE(zenk::GetBit(&byte, 7));
  std::uint8_t row[2] = {};
  // Bit 9 is bit 1 of the second byte, hence 0x02.
  zenk::SetBit(row, 9, true);
  EXPECT_EQ(row[1], 0x02);
  zenk::SetBit(row, 9, false);
  EXPECT_EQ(row[1], 0x00);

  std::uint8_t a = 0x01, b = 0xB4;
  // The argument is changed in place and also returned, which is why both are checked. 0xB4 is
  // 10110100, and backwards 00101101, or 0x2D.
  EXPECT_EQ(zenk::ReverseBitOrder(a), 0x80);
  EXPECT_EQ(a, 0x80);
  EXPECT_EQ(zenk::ReverseBitOrder(b), 0x2D);
}

TEST(BitOps, FillBitRunTouchesOnlyItsRun) {
  std::uint8_t zero[2] = {};
  // The run covers bits 3 to 12: the top five bits of byte 0 and the low five of byte 1.
  zenk::FillBitRun(zero, 3, 10, true, BitOp::Copy);
  EXPECT_EQ(zero[0], 0xF8);
  EXPECT_EQ(zero[1], 0x1F);

  std::mt19937 random(7);
  for (int trial = 0; trial < 2000; ++trial) {
    std::array<std::uint8_t, 8> row{};
    for (auto& b : row) b = static_cast<std::uint8_t>(random());
    const auto before = row;
    const int first = static_cast<int>(random() % 40);
    // The count runs from -1 to 63 - first, so the run stays inside the 64 bits, and the counts -1
    // and 0 must change nothing.
    const int count = static_cast<int>(random() % (64 - first + 1)) - 1;
    const bool value = random() & 1;
    const BitOp op = kOps[random() % 5];
    zenk::FillBitRun(row.data(), first, count, value, op);
    for (int k = 0; k < 64; ++k) {
      const bool old = zenk::GetBit(before.data(), k);
      const bool want = (k >= first && k < first + count) ? Apply(old, value, op) : old;
      ASSERT_EQ(zenk::GetBit(row.data(), k), want) << "first " << first << " count " << count << " bit " << k;
    }
  }
}

TEST(BitOps, CopyBitRunCombinesEveryBitAndNoOther) {
  std::mt19937 random(11);
  for (int trial = 0; trial < 4000; ++trial) {
    std::array<std::uint8_t, 10> source{}, dest{};
    for (auto& b : source) b = static_cast<std::uint8_t>(random());
    for (auto& b : dest) b = static_cast<std::uint8_t>(random());
    const auto before = dest;
    // Start at most 19 plus count at most 59 ends within the 80 bits of either array. The two
    // starts are drawn separately, so source and destination are mostly out of step within their
    // bytes.
    const int sourceFirst = static_cast<int>(random() % 20);
    const int destFirst = static_cast<int>(random() % 20);
    const int count = static_cast<int>(random() % 60);
    const BitOp op = kOps[random() % 5];
    zenk::CopyBitRun(source.data(), sourceFirst, count, dest.data(), destFirst, op);
    for (int k = 0; k < 80; ++k) {
      const bool old = zenk::GetBit(before.data(), k);
      const int i = k - destFirst;
      const bool want =
          (i >= 0 && i < count) ? Apply(old, zenk::GetBit(source.data(), sourceFirst + i), op) : old;
      ASSERT_EQ(zenk::GetBit(dest.data(), k), want)
          << "from " << sourceFirst << " to " << destFirst << " count " << count << " bit " << k;
    }
  }
}

}  // namespace
