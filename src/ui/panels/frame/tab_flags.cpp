/*
 * Maps each tool window's settings section to its Tab flag and keeps the flags in the
 * configuration. Lookup, reading and writing share one row table, whose order is also the index
 * order of the flags.
 */
#include "ui/panels/frame/tab_flags.h"

#include <algorithm>

#include "core/base/config_file.h"

namespace zenk {
namespace {

constexpr std::string_view kSection = "MainWindow";

// A row's position is its index in TTabFlags::on, so reordering rows changes which window on[i]
// stands for; stored settings still match, as they go by key.
constexpr std::array<TTabFlagRow, kTabFlagCount> kRows = {{
    {"TabNavi", "NaviWindow", "CheckBoxNavi"},
    {"TabLayer", "LayerWindow", "CheckBoxLayer"},
    {"TabObject", "ObjectWindow", "CheckBoxObject"},
    {"TabBrush", "BrushWindow", "CheckBoxBrush"},
    {"TabBrushControl", "BrushControlWindow", "CheckBoxBrushControl"},
    {"TabColor", "ColorWindow", "CheckBoxColor"},
    {"TabPalette", "PaletteWindow", "CheckBoxPalette"},
    {"TabToolbar", "ToolWindow", "CheckBoxToolbar"},
    {"TabControl", "ControlWindow", "CheckBoxControl"},
    {"TabAlign", "AlignWindow", "CheckBoxAlign"},
    {"TabUndo", "UndoWindow", "CheckBoxUndo"},
    {"TabProject", "ProjectWindow", "CheckBoxProject"},
}};

}  // namespace

const std::array<TTabFlagRow, kTabFlagCount>& TabFlagRows() {
  return kRows;
}

bool TTabFlags::HidesSection(std::string_view section) const {
  const auto row = std::ranges::find(kRows, section, &TTabFlagRow::section);
  // "LayerWindow" is found at row 1 and returns on[1].
  return row != kRows.end() && on[static_cast<std::size_t>(row - kRows.begin())];
}

void TTabFlags::Read(const CConfigFile& config) {
  for (std::size_t i = 0; i < kTabFlagCount; ++i) {
    // Seeded with the current flag, and stored only when GetBool reports success.
    bool value = on[i];
    if (config.GetBool(kSection, kRows[i].key, value)) on[i] = value;
  }
}

void TTabFlags::Write(CConfigFile& config) const {
  for (std::size_t i = 0; i < kTabFlagCount; ++i) config.SetBool(kSection, kRows[i].key, on[i]);
}

}  // namespace zenk
