#pragma once
// The catalogue families, each defined in its own file, for `AllTextAreas`.
#include <span>

#include "core/lang/text_catalogue.h"

namespace zenk::detail {

std::span<const TTextArea> MainWindowTextAreas();
std::span<const TTextArea> PanelTextAreas();
std::span<const TTextArea> DialogTextAreas();

}  // namespace zenk::detail
