#pragma once
// The property record of a layer. Undo keeps copies of it on its own for property steps.
#include <cstdint>
#include <string>

namespace zenk {

struct TMangaLayerProp {
  std::int32_t blendMode = 1;
  std::uint8_t visible = 1;
  std::uint8_t alpha = 255;
  std::uint32_t color = 0xFF000000u;
  std::uint8_t draft = 0;
  std::uint8_t locked = 0;
  std::uint8_t clipping = 0;
  std::uint8_t protectAlpha = 0;
  std::int32_t offsetX = 0;
  std::int32_t offsetY = 0;
  double moveDx = 0.0;
  double moveDy = 0.0;
  std::uint8_t masking = 0;
  std::int32_t maskingType = 0;
  std::int32_t edgeEffect = 0;
  std::int32_t edgeWidth = 3;
  std::int32_t edgeAlpha = 255;
  std::int32_t halftoneType = 0;
  std::int32_t halftoneLines = 60;
  std::int32_t vectorAA = 0;
  std::u16string name;

  bool operator==(const TMangaLayerProp&) const = default;
};

/// The lock and protect-alpha flags of a layer, which the artist sets without an undo step. A step
/// that puts back a stored copy of a layer that is still there leaves them as they are.
struct TLayerFlags {
  std::uint8_t locked = 0;
  std::uint8_t protectAlpha = 0;

  static TLayerFlags Of(const TMangaLayerProp& prop) { return {prop.locked, prop.protectAlpha}; }
  void ApplyTo(TMangaLayerProp& prop) const {
    prop.locked = locked;
    prop.protectAlpha = protectAlpha;
  }
};

}  // namespace zenk
