#include "core/base/text_encoding.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace zenk::textconv {
namespace {

// Bytes are gathered on the stack and appended to the result in chunks; a chunk is closed before a
// unit once it holds this many bytes, and one code point adds at most four.
constexpr std::size_t kChunkClose = 1000;
constexpr std::size_t kChunkSize = 1024;

bool IsHighSurrogate(char16_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

std::size_t EncodeCodePoint(std::uint32_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

}  // namespace

void unicode_to_utf8_engine::translate() {
  std::array<char, kChunkSize> chunk;
  std::size_t used = 0;
  std::size_t pos = 0;
  const std::size_t size = pending_.size();
  while (pos < size) {
    if (used >= kChunkClose) {
      result_.append(chunk.data(), used);
      used = 0;
    }
    const char16_t u = pending_[pos];
    std::uint32_t code = u;
    if (IsHighSurrogate(u)) {
      if (pos + 1 == size) break;  // its partner may come with the next text
      const char16_t v = pending_[pos + 1];
      if (IsLowSurrogate(v)) {
        code = 0x10000 + ((static_cast<std::uint32_t>(u) - 0xD800) << 10) + (v - 0xDC00);
        ++pos;
      }
    }
    ++pos;
    used += EncodeCodePoint(code, chunk.data() + used);
  }
  result_.append(chunk.data(), used);
  pending_.erase(0, pos);
}

std::string TextConvUnicodeToUtf8(std::u16string_view text) {
  unicode_to_utf8_engine engine;
  return engine(text);
}

}  // namespace zenk::textconv
