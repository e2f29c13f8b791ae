#pragma once
// Layer kinds and blend modes. The numbers are stored in documents and undo steps.
#include <cstdint>

namespace zenk {

enum class LayerKind : std::int32_t { Bit1 = 0, Bit8 = 1, Bit32 = 2, Vector = 3, Text = 4, Folder = 5 };

/// The stored number of a kind, as layers and files keep it.
constexpr std::int32_t Kind(LayerKind kind) {
  return static_cast<std::int32_t>(kind);
}

enum class BlendMode : std::int32_t {
  Through = 0,
  Normal = 1,
  Multiply = 2,
  Add = 3,
  Inverse = 4,
  Overlay = 5,
  Screen = 6,
  Lighten = 7,
  Darken = 8,
  Difference = 9,
  Dodge = 10,
  Burn = 11,
};

}  // namespace zenk
