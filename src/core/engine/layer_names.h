#pragma once
// The names the engine gives new layers: "Layer" or "Folder" in the interface language, followed by
// the layer's id + 1.
#include <cstdint>
#include <string>

namespace zenk {

std::u16string NewLayerName(bool folder, std::int32_t id);
/// "Copy of <name>", unless the name already says it is a copy.
std::u16string CopyLayerName(const std::u16string& name);

}  // namespace zenk
