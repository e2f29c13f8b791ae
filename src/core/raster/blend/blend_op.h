#pragma once
// Operation codes and the parameter records that carry an operation into the row blitters and span
// fills. The codes keep their numbers: layers, documents and the undo history store them.
#include <cstdint>

#include "core/raster/geom/rect.h"

namespace zenk {

/// What happens to a destination pixel when a source pixel, coverage value or ink bit arrives. "Kept"
/// codes leave the destination alpha alone; "union" codes give it the alpha of source over destination.
enum class BlendOp : std::int32_t {
  Copy = 0,
  And = 1,
  Or = 2,
  Invert = 3,
  Subtract = 4,
  SubtractOutside = 5,
  Normal = 6,
  Add = 7,
  Multiply = 8,
  Overlay = 9,
  Screen = 10,
  Inverse = 11,
  Lighten = 12,
  Darken = 13,
  Difference = 14,
  Dodge = 15,
  Burn = 16,
  ValueByCoverage = 17,
  Unused18 = 18,
  ColorOutsideCoverage = 19,
  InvertedLuminance = 20,
  Alpha = 21,
  Erase = 22,
  EraseOutside = 23,
  TintGrey = 24,
  NormalSkipKey = 25,
  Palette = 26,
  Lighten8 = 27,
  NormalAlpha = 28,
  MultiplyAlpha = 29,
  AddAlpha = 30,
  OverlayAlpha = 31,
  ScreenAlpha = 32,
  InverseAlpha = 33,
  LightenAlpha = 34,
  DarkenAlpha = 35,
  DifferenceAlpha = 36,
  DodgeAlpha = 37,
  BurnAlpha = 38,
};

constexpr std::int32_t OpCode(BlendOp op) {
  return static_cast<std::int32_t>(op);
}

/// False for the codes that change the destination where the source is empty (copy, subtract outside,
/// colour outside coverage, erase outside): blits must visit every row for them.
constexpr bool BltOpNeedsSource(std::int32_t op) {
  return !(op == OpCode(BlendOp::Copy) || op == OpCode(BlendOp::SubtractOutside) ||
           op == OpCode(BlendOp::ColorOutsideCoverage) || op == OpCode(BlendOp::EraseOutside));
}

/// Blits into 32-bit pixels.
struct TBltOp32 {
  std::int32_t op = 0;
  std::uint8_t opacity = 255;
  /// Op 25: source pixels equal to it are skipped.
  std::uint32_t keyColor = 0;
  /// The colour that 8-bit coverage and 1-bit ink sources paint.
  std::uint32_t color = 0;
  /// -1: planes use their own row buffers; 0..11: the worker row buffers of that slot.
  std::int32_t workerSlot = -1;
  /// Grown by the blits from planes into images to take in every row they write.
  NRECT dirty;
  /// Op 26: the colour of each 8-bit source value; not owned.
  const std::uint32_t* palette = nullptr;

  TBltOp32() = default;
  /// Back to the defaults; the dirty rectangle stays.
  void Init() {
    op = 0;
    opacity = 255;
    keyColor = 0;
    color = 0;
    workerSlot = -1;
    palette = nullptr;
  }
};

/// Blits into 8-bit and 1-bit pixels.
struct TBltOp8 {
  std::int32_t op = 0;
  std::uint8_t opacity = 255;
  /// Op 25: source values equal to it are skipped.
  std::uint8_t key = 0;
  /// Op 17 and the masked blit: the grey value painted.
  std::uint8_t value = 0;
  std::int32_t workerSlot = -1;
  NRECT dirty;
};

/// The record of 1-bit blits: a `TBltOp8` with the same defaults.
struct TBltOp1 : TBltOp8 {
  TBltOp1() = default;
};

/// Span fill into 32-bit pixels. Modes: 0 set, 1 blend keeping destination alpha, 2 over.
struct TFillOp32 {
  std::int32_t mode = 0;
  std::uint8_t opacity = 255;
  std::uint32_t color = 0;

  void Init() { *this = TFillOp32(); }
};

/// Span fill into 8-bit pixels. Modes: 0 set, 1 and 2 blend, 6 raise to the value.
struct TFillOp8 {
  std::int32_t mode = 0;
  std::uint8_t opacity = 255;
  std::uint8_t value = 0;
};

/// Span fill into 1-bit pixels. Modes: 0 and 2 set to the bit, 3 AND, 4 OR, 5 XOR.
struct TFillOp1 {
  std::int32_t mode = 0;
  std::uint8_t opacity = 255;
  std::uint8_t value = 0;
};

}  // namespace zenk
