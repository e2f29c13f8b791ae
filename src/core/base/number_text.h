#pragma once
// Numbers, booleans and hexadecimal digits to text and back, the same in every locale: nothing here
// reads the process's locale, so a decimal comma set by the desktop never reaches a file.
#include <cstdint>
#include <string>
#include <string_view>

namespace zenk {

/// Decimal form as "%d" writes it.
std::string IntToText(std::int32_t value);
std::u16string IntToWide(std::int32_t value);

/// At most 6 significant digits without trailing zeros, in exponent form when the decimal exponent is
/// below -4 or at least 6, as "%g" writes it: 0.5 gives "0.5", 1234567.0 gives "1.23457e+06".
std::string RealToText(double value);

/// `value` with the fewest decimals, 0 to `maxDecimals`, that show it; a value a little above an
/// integer prints as that integer ((2.004, 1) gives "2"), one a little below with all decimals
/// ((2.96, 1) gives "3.0").
std::string RealToTextMinDecimals(double value, int maxDecimals);
std::u16string RealToWideMinDecimals(double value, int maxDecimals);

/// The whole text as a decimal integer in range (an optional sign, no blanks); 0 for empty text.
/// Anything else throws `boost::bad_lexical_cast`, which callers catch to keep their previous value.
std::int32_t StringToInt(std::string_view text);
/// `fallback` for empty text, else `StringToInt`.
std::int32_t StringToIntOrDefault(std::string_view text, std::int32_t fallback);

/// The whole text as a number; 0.0 for empty text; else throws `boost::bad_lexical_cast`.
double StringToDouble(std::string_view text);
/// `fallback` for empty text, else `StringToDouble`.
double TextToDouble(std::string_view text, double fallback);

/// "true" or "false".
std::string BoolToText(bool value);
/// True for exactly "true", false for exactly "false", `fallback` for any other text.
bool TextToBool(std::string_view text, bool fallback);
bool TextToBoolRef(std::string_view text);

/// Upper-case hexadecimal digits, zero-padded to at least `minDigits` (at most 32).
std::string UIntToHexText(std::uint32_t value, int minDigits);
/// True when every character is a hexadecimal digit; true for empty text.
bool IsHexText(std::string_view text);
/// Value of hexadecimal digits in wrapping 32-bit arithmetic (only the last 8 digits count).
std::int32_t HexTextToInt(std::string_view text);

}  // namespace zenk
