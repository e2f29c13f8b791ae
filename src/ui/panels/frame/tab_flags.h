#pragma once
// Which tool windows the Tab key hides: one flag a window, on by default, kept under "MainWindow".
#include <array>
#include <cstddef>
#include <string_view>

namespace zenk {

class CConfigFile;

struct TTabFlagRow {
  /// The key under "MainWindow".
  std::string_view key;
  /// The section of the window the flag hides.
  std::string_view section;
  /// The check box of the settings dialog.
  std::string_view checkBox;
};

inline constexpr std::size_t kTabFlagCount = 12;

/// The rows in the order the Tab key hides the windows; the project window comes last.
const std::array<TTabFlagRow, kTabFlagCount>& TabFlagRows();

struct TTabFlags {
  /// By the rows' order.
  std::array<bool, kTabFlagCount> on{true, true, true, true, true, true, true, true, true, true, true, true};

  /// The flag of the window of `section`; windows without a row are never hidden.
  bool HidesSection(std::string_view section) const;
  /// Missing keys leave their flags as they are.
  void Read(const CConfigFile& config);
  void Write(CConfigFile& config) const;
};

}  // namespace zenk
