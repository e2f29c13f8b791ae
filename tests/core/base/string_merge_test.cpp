/*
 * Checks a growing byte buffer that keeps a zero byte after its contents. The appended fields go
 * one after another, and the tests compare size, allocated size and raw bytes.
 */
#include "core/base/string_merge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(const zenk::CStringMerge& m) {
  return std::vector<std::uint8_t>(m.GetData(), m.GetData() + m.GetSize());
}

TEST(StringMerge, GrowsByDoublingAndStaysZeroTerminated) {
  zenk::CStringMerge m;
  EXPECT_EQ(m.GetSize(), 0);
  EXPECT_EQ(m.GetAllocatedSize(), 16);
  EXPECT_EQ(m.GetData()[0], 0);

  const std::vector<std::uint8_t> fifteen(15, 0xAA);
  ASSERT_TRUE(m.Append(fifteen.data(), 15));
  // The terminator needs room as well: 15 + 1 fits into 16, but one more byte needs 17 and doubles
  // the block.
  EXPECT_EQ(m.GetAllocatedSize(), 16);
  ASSERT_TRUE(m.AppendByte(0xBB));
  EXPECT_EQ(m.GetAllocatedSize(), 32);
  EXPECT_EQ(m.GetData()[m.GetSize()], 0);

  zenk::CStringMerge hundred;
  const std::vector<std::uint8_t> block(100, 0x11);
  ASSERT_TRUE(hundred.Append(block.data(), 100));
  // 101 bytes are needed, so the size goes 16, 32, 64, 128.
  EXPECT_EQ(hundred.GetAllocatedSize(), 128);
  EXPECT_EQ(hundred.GetData()[100], 0);
  EXPECT_TRUE(hundred.Append(nullptr, 0));
  EXPECT_EQ(hundred.GetSize(), 100);

  hundred.Clear();
  EXPECT_EQ(hundred.GetSize(), 0);
  EXPECT_EQ(hundred.GetAllocatedSize(), 16);
}

TEST(StringMerge, FieldsAndAlignment) {
  zenk::CStringMerge m;
  m.AppendInt32(0x12345678);
  m.AppendInt16(0x1234);
  m.AppendString("8BIM");
  // Integers are stored low byte first, and the string without a terminator or length.
  EXPECT_EQ(Bytes(m), (std::vector<std::uint8_t>{0x78, 0x56, 0x34, 0x12, 0x34, 0x12, '8', 'B', 'I', 'M'}));

  struct Case {
    int used;
    std::uint32_t alignment;
    int after;
  };
  // Alignments of 3 and 8 add nothing, yet the call succeeds.
  const Case cases[] = {{5, 4, 8}, {8, 4, 8}, {7, 2, 8}, {5, 3, 5}, {5, 8, 5}};
  for (const auto& c : cases) {
    zenk::CStringMerge a;
    const std::vector<std::uint8_t> fill(static_cast<std::size_t>(c.used), 0xFF);
    a.Append(fill.data(), static_cast<std::uint32_t>(fill.size()));
    ASSERT_TRUE(a.Align(c.alignment));
    EXPECT_EQ(a.GetSize(), c.after) << c.used << " to " << c.alignment;
    // The fill is 0xFF, so zeros can come only from Align; the last index is the terminator.
    for (int i = c.used; i <= a.GetSize(); ++i) EXPECT_EQ(a.GetData()[i], 0);
  }
}

}  // namespace
