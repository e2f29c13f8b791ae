#pragma once
// The MD5 message digest (RFC 1321) of a whole byte string, for the document's time stamps.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zenk {

class CMD5Hash {
 public:
  /// Digests `length` bytes in one call, starting afresh.
  bool Hash(const void* data, std::int64_t length);
  /// The chaining words A, B, C, D.
  std::array<std::uint32_t, 4> GetState() const { return state_; }
  /// The digest as 32 lower-case hexadecimal digits in the usual byte order.
  std::string GetHexDigest() const;

 private:
  void Transform(const std::uint8_t* block);

  std::array<std::uint32_t, 4> state_{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
  std::array<std::uint32_t, 16> block_{};
};

/// The digest text of the bytes of `text`.
std::string MD5HexOfString(std::string_view text);

}  // namespace zenk
