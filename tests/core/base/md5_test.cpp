/*
 * Compares the MD5 code with known digests and then checks the salted time digest made and
 * verified by MakeTimeHash and CheckTimeHash. The salt is shared by the whole process, so the test
 * that changes it has to put the default back.
 */
#include "core/base/md5.h"

#include <gtest/gtest.h>

#include <string>

#include "core/base/time_hash.h"

namespace {

TEST(MD5, MatchesThePublishedVectors) {
  // The test suite of RFC 1321, appendix A.5.
  const std::pair<std::string, const char*> vectors[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, digest] : vectors) EXPECT_EQ(zenk::MD5HexOfString(text), digest) << text;
}

// Padding adds one marker byte and an eight-byte length. With 55 bytes that makes 55 + 1 + 8 = 64,
// exactly one block; 56 bytes already need a second block, and 64 bytes are followed by a block of
// padding alone.
TEST(MD5, PaddingAtTheBlockEdges) {
  // Digests of runs of 'a' around the 56- and 64-byte edges, from an independent implementation.
  const std::pair<std::size_t, const char*> lengths[] = {
      {55, "ef1772b6dff9a122358552954ad0df65"}, {56, "3b0c8ac703f828b04c6c197006d17218"},
      {63, "b06521f39153d618550606be297466d5"}, {64, "014842d480b571495a4a0363793f7367"},
      {65, "c743a45e0d2e6a95cb859adae0248435"},
  };
  for (const auto& [length, digest] : lengths) {
    EXPECT_EQ(zenk::MD5HexOfString(std::string(length, 'a')), digest) << length;
  }
  zenk::CMD5Hash hash;
  ASSERT_TRUE(hash.Hash("abc", 3));
  // The state holds little-endian words: the digest starts with the bytes 90 01 50 98, which read
  // as 0x98500190.
  EXPECT_EQ(hash.GetState()[0], 0x98500190u);
}

TEST(TimeHash, DigestOfTheTimeAndTheSalt) {
  EXPECT_EQ(zenk::MakeTimeHash("1700000000"), "cd4979eb551370ce6e95cb8f26489840");
  const std::string digest = zenk::MakeTimeHash("1700000000");
  EXPECT_TRUE(zenk::CheckTimeHash("1700000000", digest));
  std::string upper = digest;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The digest is compared as exact text, so upper-case hexadecimal digits do not match.
  EXPECT_FALSE(zenk::CheckTimeHash("1700000000", upper));
  EXPECT_FALSE(zenk::CheckTimeHash("1700000001", digest));
  EXPECT_FALSE(zenk::CheckTimeHash("1700000000", ""));

  zenk::SetTimeHashSalt("other_salt");
  EXPECT_FALSE(zenk::CheckTimeHash("1700000000", digest));
  // Without this the default digest would stay refused for any code that runs later in the
  // process.
  zenk::SetTimeHashSalt(zenk::DefaultTimeHashSalt());
  EXPECT_TRUE(zenk::CheckTimeHash("1700000000", digest));
}

}  // namespace
