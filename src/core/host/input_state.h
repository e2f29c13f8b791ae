#pragma once
// The state that comes with a key or pointer event: held modifiers and mouse buttons. The input
// dispatcher, the windows and the shortcut table all read it in this one form.
#include <cstdint>

namespace zenk {

/// Mouse buttons by the codes the input dispatcher and the panels take: 1 left, 2 right, 4 middle.
enum class MouseButton : std::uint8_t { None = 0, Left = 1, Right = 2, Middle = 4 };

/// Held modifiers and buttons of one event, as a set of flags.
enum class ShiftState : std::uint16_t {
  None = 0,
  Shift = 0x01,
  Alt = 0x02,
  Ctrl = 0x04,
  Left = 0x08,
  Right = 0x10,
  Middle = 0x20,
  Double = 0x40,
};

constexpr ShiftState operator|(ShiftState a, ShiftState b) {
  return static_cast<ShiftState>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr ShiftState operator&(ShiftState a, ShiftState b) {
  return static_cast<ShiftState>(static_cast<std::uint16_t>(a) & static_cast<std::uint16_t>(b));
}
constexpr ShiftState& operator|=(ShiftState& a, ShiftState b) {
  return a = a | b;
}
/// True when every flag of `flags` is in `state`.
constexpr bool Has(ShiftState state, ShiftState flags) {
  return (state & flags) == flags;
}

}  // namespace zenk
