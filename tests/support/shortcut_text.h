// The binding text of a command in a shortcut table, for tests that check what a table holds.
#pragma once

#include <string>
#include <string_view>

#include "core/lang/shortcut_table.h"

namespace zenk {

/// The binding text of the first command with `id` in `table`; "" for an unknown id.
inline std::u16string BindingTextOf(const CFrelinShortcut& table, std::u16string_view id) {
  for (std::size_t i = 0; i < table.Count(); ++i) {
    if (table.At(i).id == id) return BindingText(table.At(i));
  }
  return {};
}

}  // namespace zenk
