#pragma once
// The engine's messages: 112 short texts by id (layer names, operation captions, status hints,
// blend-mode names) in the three interface languages, and the three argument texts that fill the
// placeholders "%0", "%1" and "%2" of any looked-up text.
#include <cstdint>
#include <string>
#include <string_view>

namespace zenk {

/// The number of engine messages; ids run from 0 to kMessageCount - 1.
inline constexpr std::int32_t kMessageCount = 112;

/// One message in the three interface languages.
struct TMessageRow {
  std::u16string_view ja;
  std::u16string_view en;
  std::u16string_view zh;
};

/// The text of `row` in `language` (1 English, 2 Chinese), the Japanese one where that is empty or the
/// language is any other value.
std::u16string_view MessageTextIn(const TMessageRow& row, std::int32_t language);

/// The text of `id` in the interface language with the arguments filled in. An empty English or
/// Chinese text falls back to the Japanese one; an id outside the catalogue gives "".
std::u16string GetMessageText(std::int32_t id);

/// Stores `text` as argument 0, 1 or 2; another index changes nothing. Arguments persist until the
/// next call for the same index: a look-up never clears them.
void SetMessageArg(std::int32_t index, std::u16string text);

/// Replaces the first "%0" with argument 0, then the first "%1" of the result with argument 1, then the
/// first "%2" with argument 2. Later occurrences of a placeholder stay as they are.
void ApplyMessageArgs(std::u16string& text);

/// The raw table texts of one language; "" for an id outside the catalogue.
std::u16string_view GetMessageTextJA(std::int32_t id);
std::u16string_view GetMessageTextEN(std::int32_t id);
std::u16string_view GetMessageTextZH(std::int32_t id);

}  // namespace zenk
