#pragma once
// The factory brush set: what a first start (or a start without a usable "brush.xml") fills the brush
// list with. Nine brushes of the built-in types, then ten script brushes whose scripts the program
// carries and writes into the script folder, replacing any file of the same name.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/tool/brush_info.h"

namespace zenk {

/// One built-in script: the name of the resource that holds it, the file it is installed as, and the
/// id of its display name in the brush window's text catalogue.
struct TFactoryScript {
  std::string_view resource;
  std::u16string_view file;
  std::int32_t nameId;
};

/// The ten scripts the factory set installs, in list order.
std::span<const TFactoryScript> FactoryScripts();

/// The brush window's text of an id in the interface language.
using TBrushText = std::function<std::u16string(std::int32_t id)>;

/// Appends the nine brushes of the built-in types, named in the interface language.
void AppendFactoryBrushes(std::vector<CBrushInfo>& brushes, const TBrushText& text);

/// Writes the script into `scriptFolder` (which ends in "/") as `file`, replacing what was there, and
/// appends its brush: named `displayName`, its slots, base-point option and size from the script. False,
/// with nothing appended, when the source is empty or the file cannot be written.
bool InstallFactoryScript(std::vector<CBrushInfo>& brushes, const std::u16string& scriptFolder,
                          std::u16string_view file, const std::u16string& displayName,
                          std::string_view source);

}  // namespace zenk
