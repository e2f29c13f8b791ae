#pragma once
// "brush.xml": the user's brush list with its groups, the selected brush and a format version, read
// once at start-up and written once at shut-down. Numbers are written and read without the process's
// locale; names and file names are UTF-8.
#include <cstdint>
#include <string>
#include <vector>

#include "core/brush/library/brush_list_group.h"
#include "core/engine/tool/brush_info.h"

namespace zenk {

/// What a read found wrong with the file itself.
struct TBrushXmlReport {
  /// The file exists but could not be read, parsed, or held no "Root".
  bool damaged = false;
  /// Where a damaged file was moved, so that the next write cannot destroy it; empty when it could not
  /// be moved (the caller must then leave the file alone).
  std::u16string movedTo;
};

/// Fills `brushes`, `groups` and `active` from the file. `active` becomes 0 first; each list is cleared
/// when its element is present and then appended to. A brush whose numbers fail to convert keeps the
/// fields read before the failure and is still listed. A group index that names no group becomes -1.
/// True when at least one brush was read completely; a missing, unreadable or ill-formed file gives
/// false, and a damaged one is first moved aside (see `report`).
bool ReadBrushXml(const std::u16string& path, std::vector<CBrushInfo>& brushes,
                  std::vector<CBrushListGroup>& groups, std::int32_t& active,
                  TBrushXmlReport* report = nullptr);

/// Writes the whole file through the safe replacement. False when it could not be written; the old
/// file then stays as it was.
bool WriteBrushXml(const std::u16string& path, const std::vector<CBrushInfo>& brushes,
                   const std::vector<CBrushListGroup>& groups, std::int32_t active);

/// The type's name in the file: "pen" for any code without one of its own.
const char* BrushTypeName(std::int32_t type);

}  // namespace zenk
