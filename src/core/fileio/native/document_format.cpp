#include "core/fileio/native/document_format.h"

#include <array>

namespace zenk {
namespace {

constexpr std::array<std::string_view, 6> kKindNames = {"bit1", "bit8", "bit32", "vector", "text", "folder"};
constexpr std::array<std::string_view, 12> kModeNames = {"through", "normal",     "multiply", "add",
                                                         "inverse", "overlay",    "screen",   "lighten",
                                                         "darken",  "difference", "dodge",    "burn"};

constexpr std::array<std::string_view, 3> kEdgeNames = {"none", "wcEdge", "wcEdge2"};
constexpr std::array<std::string_view, 4> kHalftoneNames = {"none", "circle", "xline", "yline"};
constexpr std::array<std::string_view, 3> kAANames = {"each", "on", "off"};
constexpr std::array<std::string_view, 3> kMaterialNames = {"image", "rect", "polygon"};
constexpr std::array<std::string_view, 5> kSnapNames = {"para", "radial", "circle", "curve", "vanish"};

template <std::size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, std::int32_t i) {
  return i >= 0 && i < static_cast<std::int32_t>(N) ? names[static_cast<std::size_t>(i)] : names[0];
}

template <std::size_t N>
std::optional<std::int32_t> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<std::int32_t>(i);
  }
  return std::nullopt;
}

}  // namespace

std::string_view LayerKindName(std::int32_t kind) {
  return NameAt(kKindNames, kind);
}

std::optional<std::int32_t> LayerKindFromName(std::string_view name) {
  return IndexOf(kKindNames, name);
}

std::string_view BlendModeName(std::int32_t mode) {
  return NameAt(kModeNames, mode);
}

std::optional<std::int32_t> BlendModeFromName(std::string_view name) {
  return IndexOf(kModeNames, name);
}

std::string_view EdgeEffectName(std::int32_t effect) {
  return NameAt(kEdgeNames, effect);
}
std::optional<std::int32_t> EdgeEffectFromName(std::string_view name) {
  return IndexOf(kEdgeNames, name);
}
std::string_view HalftoneTypeName(std::int32_t type) {
  return NameAt(kHalftoneNames, type);
}
std::optional<std::int32_t> HalftoneTypeFromName(std::string_view name) {
  return IndexOf(kHalftoneNames, name);
}
std::string_view VectorAAName(std::int32_t mode) {
  return NameAt(kAANames, mode);
}
std::optional<std::int32_t> VectorAAFromName(std::string_view name) {
  return IndexOf(kAANames, name);
}

std::string_view SnapTypeName(std::int32_t type) {
  return NameAt(kSnapNames, type);
}
std::optional<std::int32_t> SnapTypeFromName(std::string_view name) {
  return IndexOf(kSnapNames, name);
}

std::string LayerChunkName(std::int32_t index) {
  return "layer" + std::to_string(index);
}

std::string VectorChunkPrefix(std::int32_t layerIndex) {
  return LayerChunkName(layerIndex) + "vector";
}

std::string MaterialChunkName(std::int32_t layerIndex, std::int32_t item) {
  return LayerChunkName(layerIndex) + "material" + std::to_string(item);
}

std::string_view MaterialKindName(std::int32_t kind) {
  return NameAt(kMaterialNames, kind);
}
std::optional<std::int32_t> MaterialKindFromName(std::string_view name) {
  return IndexOf(kMaterialNames, name);
}

}  // namespace zenk
