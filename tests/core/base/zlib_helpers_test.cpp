#include "core/base/zlib_helpers.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint8_t> Sample(std::size_t size) {
  std::vector<std::uint8_t> data(size);
  std::uint32_t x = 12345;
  for (auto& b : data) {
    x = x * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>((x >> 24) & 0x0F);  // compressible, not uniform
  }
  return data;
}

TEST(Zlib, RoundTripsInTheZlibFormat) {
  const auto data = Sample(100000);
  std::vector<std::uint8_t> packed(zenk::ZlibCompressBound(data.size()));
  std::size_t packedSize = 0;
  ASSERT_TRUE(zenk::ZlibCompress(data.data(), data.size(), packed.data(), packedSize, packed.size()));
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
  std::size_t outSize = 99;
  EXPECT_FALSE(zenk::ZlibUncompress(packed.data(), packedSize, out.data(), outSize, data.size() - 1));
  EXPECT_EQ(outSize, 0u);
  outSize = 99;
  EXPECT_FALSE(zenk::ZlibUncompress(packed.data(), packedSize - 1, out.data(), outSize, out.size()));
  EXPECT_EQ(outSize, 0u);
  packed[packedSize / 2] ^= 0xFF;
  EXPECT_FALSE(zenk::ZlibUncompress(packed.data(), packedSize, out.data(), outSize, out.size()));
  EXPECT_EQ(outSize, 0u);
  EXPECT_FALSE(zenk::ZlibCompress(data.data(), data.size(), packed.data(), packedSize, 10));
  EXPECT_EQ(packedSize, 0u);
}

TEST(Zlib, EmptySourceGivesTheEightByteStream) {
  std::uint8_t packed[16];
  std::size_t packedSize = 0;
  ASSERT_TRUE(zenk::ZlibCompress(nullptr, 0, packed, packedSize, 8));
  EXPECT_EQ(packedSize, 8u);
  std::uint8_t out[1];
  std::size_t outSize = 99;
  EXPECT_TRUE(zenk::ZlibUncompress(packed, packedSize, out, outSize, 0));
  EXPECT_EQ(outSize, 0u);
}

}  // namespace
