/*
 * Checks the zlib wrappers and the CRC-32 against zlib itself, on generated data that is the same
 * in each run. Streams are packed by the wrapper, then read by zlib's uncompress and by the
 * wrapper's own inverse; sizes come back through a reference that must be zero after a failure.
 * The CRC test walks lengths, offsets and starting values, then joins uneven pieces.
 */
#include "core/base/zlib_helpers.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/base/crc32.h"

namespace {

std::vector<std::uint8_t> Sample(std::size_t size) {
  std::vector<std::uint8_t> data(size);
  std::uint32_t x = 12345;
  for (auto& b : data) {
    x = x * 1103515245u + 12345u;
    // Takes the top byte, since the low bits of a generator modulo 2^32 repeat after short
    // periods.
    b = static_cast<std::uint8_t>((x >> 24) & 0x0F);  // compressible, not uniform
  }
  return data;
}

TEST(Zlib, RoundTripsInTheZlibFormat) {
  const auto data = Sample(100000);
  std::vector<std::uint8_t> packed(zenk::ZlibCompressBound(data.size()));
  std::size_t packedSize = 0;
  ASSERT_TRUE(zenk::ZlibCompress(data.data(), data.size(), packed.data(), packedSize, packed.size()));
  // Two header bytes and four of Adler-32 make six, so more than six means there is deflate data
  // between them.
  ASSERT_GT(packedSize, 6u);
  EXPECT_EQ(packed[0], 0x78);  // zlib header, not gzip or raw deflate

  // zlib's own one-shot inflate reads our stream, so the format is the standard one.
  std::vector<std::uint8_t> check(data.size());
  uLongf checkSize = static_cast<uLongf>(check.size());
  ASSERT_EQ(uncompress(check.data(), &checkSize, packed.data(), static_cast<uLong>(packedSize)), Z_OK);
  EXPECT_EQ(check, data);

  std::vector<std::uint8_t> out(data.size());
  std::size_t outSize = 0;
  ASSERT_TRUE(zenk::ZlibUncompress(packed.data(), packedSize, out.data(), outSize, out.size()));
  EXPECT_EQ(outSize, data.size());
  EXPECT_EQ(out, data);
}

TEST(Zlib, FailuresReportZeroLength) {
  const auto data = Sample(5000);
  std::vector<std::uint8_t> packed(zenk::ZlibCompressBound(data.size()));
  std::size_t packedSize = 0;
  ASSERT_TRUE(zenk::ZlibCompress(data.data(), data.size(), packed.data(), packedSize, packed.size()));

  std::vector<std::uint8_t> out(data.size());
  // Preset to 99 so that the zero is seen to come from the call.
  std::size_t outSize = 99;
  EXPECT_FALSE(zenk::ZlibUncompress(packed.data(), packedSize, out.data(), outSize, data.size() - 1));
  EXPECT_EQ(outSize, 0u);
  outSize = 99;
  EXPECT_FALSE(zenk::ZlibUncompress(packed.data(), packedSize - 1, out.data(), outSize, out.size()));
  EXPECT_EQ(outSize, 0u);
  // Spoils the stream for good, so it comes after the checks that need it whole.
  packed[packedSize / 2] ^= 0xFF;
  EXPECT_FALSE(zenk::ZlibUncompress(packed.data(), packedSize, out.data(), outSize, out.size()));
  EXPECT_EQ(outSize, 0u);
  EXPECT_FALSE(zenk::ZlibCompress(data.data(), data.size(), packed.data(), packedSize, 10));
  EXPECT_EQ(packedSize, 0u);
}

TEST(Zlib, EmptySourceGivesTheEightByteStream) {
  std::uint8_t packed[16];
  std::size_t packedSize = 0;
  // Two header bytes, a two-byte empty block and a four-byte checksum fill the capacity of 8
  // exactly.
  ASSERT_TRUE(zenk::ZlibCompress(nullptr, 0, packed, packedSize, 8));
  EXPECT_EQ(packedSize, 8u);
  std::uint8_t out[1];
  std::size_t outSize = 99;
  EXPECT_TRUE(zenk::ZlibUncompress(packed, packedSize, out, outSize, 0));
  EXPECT_EQ(outSize, 0u);
}

}  // namespace

namespace {

// The folded CRC against zlib's over thousands of lengths, starting points and previous values, and a
// CRC continued piece by piece against the whole at once.
TEST(Crc32, GivesZlibsValueForEveryLengthAndStart) {
  std::vector<std::uint8_t> data(70000);
  std::uint64_t x = 0x9E3779B97F4A7C15u;
  for (auto& b : data) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    b = static_cast<std::uint8_t>(x);
  }
  std::uint32_t previous = 0;
  for (int i = 0; i < 4000; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    // The first 600 rounds take each length from 0 to 599, later ones up to 65999; with a start of
    // at most 16 the end stays within the 70000 bytes.
    const std::size_t size = i < 600 ? static_cast<std::size_t>(i) : static_cast<std::size_t>(x % 66000);
    const std::size_t start = static_cast<std::size_t>((x >> 20) % 17);
    const auto expected = static_cast<std::uint32_t>(crc32_z(previous, data.data() + start, size));
    ASSERT_EQ(zenk::Crc32Update(previous, data.data() + start, size), expected) << size << " from " << start;
    previous = expected;
  }
  std::uint32_t pieces = 0;
  // Steps run 1, 4, 13, 40 and so on, between 1 and 4099, and min cuts the last piece at the end
  // of the data.
  for (std::size_t at = 0, step = 1; at < data.size(); at += step, step = step * 3 % 4099 + 1)
    pieces = zenk::Crc32Update(pieces, data.data() + at, std::min(step, data.size() - at));
  EXPECT_EQ(pieces, static_cast<std::uint32_t>(crc32_z(0, data.data(), data.size())));
  const std::vector<std::uint8_t> zeros(5000, 0);
  EXPECT_EQ(zenk::Crc32Update(0, zeros.data(), zeros.size()),
            static_cast<std::uint32_t>(crc32_z(0, zeros.data(), zeros.size())));
}

}  // namespace
