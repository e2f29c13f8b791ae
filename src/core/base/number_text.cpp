/*
 * Turns numbers and flags into text and back without regard to the locale, through `to_chars` and
 * `from_chars`. Decimal parsing ends in `ParseWhole`, which throws `boost::bad_lexical_cast` on
 * malformed text; the public functions handle empty text before that, with zero or the caller's
 * fallback. The flag and hexadecimal readers do not throw. The wide variants widen the narrow
 * result.
 */
#include "core/base/number_text.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <charconv>
#include <cmath>
#include <system_error>
#include <typeinfo>

#include "core/base/saturate.h"

namespace zenk {
namespace {

template <class... Args>
std::string ToChars(double value, Args... format) {
  char buffer[400];  // a fixed form of the largest double needs 309 digits
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
  // A result too long for the buffer, such as a huge value with many decimals, comes back empty
  // rather than cut short.
  if (result.ec != std::errc()) return {};
  return std::string(buffer, result.ptr);
}

// Copies each char to one UTF-16 unit, which is right only for ASCII; the number texts passed here
// are.
std::u16string Widen(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

// x minus x truncated toward zero through a 32-bit integer.
double FractionalPart(double x) {
  return x - static_cast<double>(SaturateCast<std::int32_t>(x));
}

// The whole text as a number, read by `from_chars`, which knows no locale (a stream-based reader
// follows the global C++ locale and would stop at the point of "0.5" under a decimal comma). An
// optional leading "+" is accepted as a stream reader accepts it.
template <class Number>
Number ParseWhole(std::string_view text) {
  // `from_chars` rejects a leading "+", so "+5" loses it here. "+-5" keeps it and fails, instead
  // of being read as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  Number value{};
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // Text left over after the number, as in "12px", fails just like a value out of range.
  if (result.ec != std::errc() || result.ptr != end) {
    throw boost::bad_lexical_cast(typeid(std::string), typeid(Number));
  }
  return value;
}

}  // namespace

std::string IntToText(std::int32_t value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::u16string IntToWide(std::int32_t value) {
  return Widen(IntToText(value));
}

std::string RealToText(double value) {
  // Six significant digits, not six decimals: 1234567 gives "1.23457e+06".
  return ToChars(value, std::chars_format::general, 6);
}

std::string RealToTextMinDecimals(double value, int maxDecimals) {
  const double f = std::fabs(FractionalPart(value));
  double threshold = 1.0;
  // The threshold ends near 10^-(maxDecimals + 1): with 2 decimals it is 0.001, so 3.0004 is
  // written as "3".
  for (int i = 0; i <= maxDecimals; ++i) threshold *= 0.1;
  if (f < threshold) return IntToText(SaturateCast<std::int32_t>(value));
  double scale = 10.0;
  for (int d = 1; d < maxDecimals; ++d) {
    const double scaled = value * scale;
    // Stops at the first count of decimals that leaves no fraction: 2.5 with at most 3 gives 25 at
    // d = 1, hence "2.5".
    if (FractionalPart(scaled) == 0.0) return ToChars(value, std::chars_format::fixed, d);
    scale *= 10.0;
  }
  return ToChars(value, std::chars_format::fixed, maxDecimals < 0 ? 0 : maxDecimals);
}

std::u16string RealToWideMinDecimals(double value, int maxDecimals) {
  return Widen(RealToTextMinDecimals(value, maxDecimals));
}

std::int32_t StringToInt(std::string_view text) {
  if (text.empty()) return 0;
  return ParseWhole<std::int32_t>(text);
}

// The fallback covers empty text only; malformed text still throws.
std::int32_t StringToIntOrDefault(std::string_view text, std::int32_t fallback) {
  return text.empty() ? fallback : StringToInt(text);
}

double StringToDouble(std::string_view text) {
  if (text.empty()) return 0.0;
  return ParseWhole<double>(text);
}

double TextToDouble(std::string_view text, double fallback) {
  return text.empty() ? fallback : StringToDouble(text);
}

std::string BoolToText(bool value) {
  return value ? "true" : "false";
}

// The match is exact, so "True" and "1" give the fallback.
bool TextToBool(std::string_view text, bool fallback) {
  if (text == "true") return true;
  if (text == "false") return false;
  return fallback;
}

bool TextToBoolRef(std::string_view text) {
  return TextToBool(text, false);
}

std::string UIntToHexText(std::uint32_t value, int minDigits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const int wanted = minDigits > 32 ? 32 : minDigits;
  std::string reversed;
  // Digits come out lowest first, and zero still yields one. 0x1A with 4 digits builds "A100",
  // which is reversed to "001A".
  do {
    reversed.push_back(kDigits[value & 15]);
    value >>= 4;
  } while (value != 0);
  while (static_cast<int>(reversed.size()) < wanted) reversed.push_back('0');
  return std::string(reversed.rbegin(), reversed.rend());
}

// Empty text passes, as it holds no other character.
bool IsHexText(std::string_view text) {
  for (const char c : text) {
    const bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!digit) return false;
  }
  return true;
}

std::int32_t HexTextToInt(std::string_view text) {
  std::uint32_t result = 0;
  for (const char c : text) {
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9') digit = static_cast<std::uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f') digit = static_cast<std::uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') digit = static_cast<std::uint32_t>(c - 'A' + 10);
    // Any other character counts as digit 0. Unsigned arithmetic wraps, so only the last eight
    // digits matter, and "FFFFFFFF" becomes -1.
    result = result * 16 + digit;
  }
  return static_cast<std::int32_t>(result);
}

}  // namespace zenk
