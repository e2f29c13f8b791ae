#include "core/base/text_convert.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "core/base/text_encoding.h"

namespace zenk {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

std::atomic<AnsiCodePage> g_ansiCodePage{AnsiCodePage::Japanese};

const char* IconvName(AnsiCodePage page) {
  switch (page) {
    case AnsiCodePage::SimplifiedChinese:
      return "GBK";
    case AnsiCodePage::Western:
      return "CP1252";
    case AnsiCodePage::Japanese:
      break;
  }
  return "CP932";
}

// Decodes one code point at `pos`. Returns the number of bytes consumed (at least 1) and sets `code`
// to the code point, or to -1 for an ill-formed part; the part ends at the first byte that cannot
// continue the sequence, so that byte is read again as the start of the next one.
std::size_t DecodeOne(std::string_view s, std::size_t pos, std::int32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t b0 = byte(pos);
  code = -1;
  if (b0 < 0x80) {
    code = b0;
    return 1;
  }
  std::size_t length = 0;
  std::uint8_t lo = 0x80;
  std::uint8_t hi = 0xBF;
  std::int32_t value = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    value = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    value = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
    if (b0 == 0xED) hi = 0x9F;  // no encoded surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    value = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return 1;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (pos + i >= s.size()) return i;
    const std::uint8_t b = byte(pos + i);
    if (b < lo || b > hi) return i;
    lo = 0x80;
    hi = 0xBF;
    value = (value << 6) | (b & 0x3F);
  }
  code = value;
  return length;
}

void AppendCodePoint(std::u16string& out, std::int32_t code) {
  if (code < 0) {
    out.push_back(kReplacement);
  } else if (code < 0x10000) {
    out.push_back(static_cast<char16_t>(code));
  } else {
    const std::uint32_t c = static_cast<std::uint32_t>(code) - 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

// An iconv descriptor that is closed at the end of scope.
class CIconv {
 public:
  CIconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~CIconv() {
    if (IsOpen()) iconv_close(cd_);
  }
  CIconv(const CIconv&) = delete;
  CIconv& operator=(const CIconv&) = delete;

  // iconv_open reports failure with the handle value -1.
  bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }  // NOLINT(performance-no-int-to-ptr)

  // Converts as much as possible; returns false and leaves `in` at the offending input on a sequence
  // that cannot be converted.
  bool Convert(const char*& in, std::size_t& inLeft, std::string& out) {
    char buffer[256];
    while (inLeft > 0) {
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      char* inPtr = const_cast<char*>(in);
      const std::size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      in = inPtr;
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
  }

  void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

 private:
  iconv_t cd_;
};

}  // namespace

std::string WideToUtf8(std::u16string_view text) {
  return textconv::TextConvUnicodeToUtf8(text);
}

std::u16string Utf8ToWide(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::int32_t code = 0;
    pos += DecodeOne(text, pos, code);
    AppendCodePoint(out, code);
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::int32_t code = 0;
    pos += DecodeOne(text, pos, code);
    if (code < 0) return false;
  }
  return true;
}

void SetAnsiCodePage(AnsiCodePage page) {
  g_ansiCodePage.store(page, std::memory_order_relaxed);
}

AnsiCodePage GetAnsiCodePage() {
  return g_ansiCodePage.load(std::memory_order_relaxed);
}

std::u16string AnsiToWide(std::string_view text) {
  if (text.empty()) return {};
  if (IsValidUtf8(text)) return Utf8ToWide(text);
  CIconv conv("UTF-8", IconvName(GetAnsiCodePage()));
  if (!conv.IsOpen()) return Utf8ToWide(text);
  std::string utf8;
  const char* in = text.data();
  std::size_t left = text.size();
  while (!conv.Convert(in, left, utf8)) {
    // A byte the code page cannot decode: mark it and go on with the next one.
    utf8 += "\xEF\xBF\xBD";
    ++in;
    --left;
    conv.Reset();
  }
  return Utf8ToWide(utf8);
}

std::string WideToAnsi(std::u16string_view text) {
  if (text.empty()) return {};
  const std::string utf8 = WideToUtf8(text);
  CIconv conv(IconvName(GetAnsiCodePage()), "UTF-8");
  std::string out;
  if (!conv.IsOpen()) {
    for (const char c : utf8) out.push_back(static_cast<std::uint8_t>(c) < 0x80 ? c : '?');
    return out;
  }
  const char* in = utf8.data();
  std::size_t left = utf8.size();
  while (!conv.Convert(in, left, out)) {
    // A character the code page lacks (or a byte that is not UTF-8): one "?" in its place.
    std::int32_t code = 0;
    const std::size_t skip = DecodeOne(std::string_view(in, left), 0, code);
    out.push_back('?');
    in += skip;
    left -= skip;
    conv.Reset();
  }
  return out;
}

std::string Utf8ToAnsi(std::string_view text) {
  return WideToAnsi(Utf8ToWide(text));
}

}  // namespace zenk
