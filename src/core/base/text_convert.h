#pragma once
// Conversions between the program's kinds of text: wide text (UTF-16) for names, paths and messages,
// UTF-8 for everything in XML and settings files, and the legacy code page that older PSD files use
// for layer names.
#include <string>
#include <string_view>

namespace zenk {

/// UTF-8 form of wide text, byte for byte as the program's encoder writes it (unpaired surrogates as
/// three-byte sequences, a trailing unpaired high surrogate as "?").
std::string WideToUtf8(std::u16string_view text);

/// Decodes UTF-8. Malformed sequences, the encoded surrogates among them, become U+FFFD, one for each
/// maximal ill-formed part, as a standard decoder gives them.
std::u16string Utf8ToWide(std::string_view text);

/// True when `text` is well-formed UTF-8 (no encoded surrogates, no overlong forms).
bool IsValidUtf8(std::string_view text);

/// The legacy code page of files written by other programs; follows the interface language.
enum class AnsiCodePage { Japanese, SimplifiedChinese, Western };

/// Chooses the legacy code page (CP932, GBK or CP1252). Japanese until set.
void SetAnsiCodePage(AnsiCodePage page);
AnsiCodePage GetAnsiCodePage();

/// Legacy text to wide text: valid UTF-8 is taken as UTF-8, anything else is decoded in the legacy code
/// page; undecodable bytes become U+FFFD.
std::u16string AnsiToWide(std::string_view text);

/// Wide text in the legacy code page; characters that the code page lacks become "?".
std::string WideToAnsi(std::u16string_view text);

/// UTF-8 text in the legacy code page, as `WideToAnsi` of its decoded form.
std::string Utf8ToAnsi(std::string_view text);

/// A copy of `text`, for passing names by value.
inline std::u16string CopyWideString(std::u16string_view text) {
  return std::u16string(text);
}

}  // namespace zenk
