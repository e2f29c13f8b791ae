#pragma once
// The command table and the default bindings, as data for `CFrelinShortcut`.
#include <span>
#include <string_view>

#include "core/lang/shortcut_table.h"

namespace zenk::detail {

struct TDefaultBinding {
  std::u16string_view id;
  bool ctrl;
  bool shift;
  bool alt;
  std::u16string_view key;
};

std::span<const TShortcutCommand> CommandTable();
std::span<const TDefaultBinding> DefaultBindings();

}  // namespace zenk::detail
