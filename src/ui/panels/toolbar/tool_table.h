#pragma once
// The 26 tools in toolbar order. A tool's index is its place on the toolbar, the id of its name in
// the toolbar's text catalogue, the main window's tool command and the shortcut editor's tool entry.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/engine/tool/tool_state.h"

namespace zenk {

inline constexpr std::int32_t kToolCount = 26;
inline constexpr std::int32_t kToolSelectPen = 21;

struct TToolRow {
  /// The icon's drawing in resources/icons/tools, without its extension.
  std::string_view icon;
  /// The main window's command that selects the tool.
  std::string_view action;
  /// The tool options window's page for the tool.
  std::string_view panel;
  /// Sets the tool record; kinds keep their own sub-kinds.
  void (TMangaToolState::*select)();
};

/// The rows by index.
const std::array<TToolRow, kToolCount>& ToolRows();

/// The index of the tool that `tool` records: the first match from the Hand (Rotation) down to the
/// Eraser; the Brush and everything that matches none (view sub-kinds 3 and 4, a picked object) give 0.
std::int32_t ToolIndexOf(const TMangaToolState& tool);

/// The index whose name labels `tool`, or -1 when the record names no tool (the label stays empty).
std::int32_t ToolLabelIndexOf(const TMangaToolState& tool);

}  // namespace zenk
