#pragma once
// Key texts, the names under which bindings store their key ("N", "F1", "BkSp", "PgDn", "@"), against
// the program's key codes. This table is the only way between the two: a binding's text is never
// handed to a general key-sequence parser, which would not know "BkSp" and would split at ",".
#include <optional>
#include <string_view>

#include "core/host/key_codes.h"

namespace zenk {

/// The key text of `key` as the key capture window takes it: digits, capitals, F1 to F12, the named
/// keys and the punctuation ":" ";" "," "." "@" "[" "\" "]". Any other key gives "".
std::u16string_view KeyTextOf(VirtualKey key);

/// The key that a stored key text names: every text `KeyTextOf` gives, and "-", which only the
/// default bindings use. An unknown text gives nothing.
std::optional<VirtualKey> KeyCodeOf(std::u16string_view text);

}  // namespace zenk
