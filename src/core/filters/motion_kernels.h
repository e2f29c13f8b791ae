#pragma once
// Vector rows of the motion blur, for every instruction set Highway targets. They sum prepared samples
// of a window around one output tile; motion_blur.cpp prepares the window and holds the plain form.
#include <cstdint>

namespace zenk::motion {

/// Outputs of one kernel row.
inline constexpr std::int32_t kRowWidth = 128;

/// The sample offsets (within the window) that share one weight.
struct TTapGroup {
  const std::int32_t* offsets;
  std::int32_t count;
  std::uint32_t weight;
};

/// In the prepared window a counted sample carries this flag beside its own value, so that one sum
/// gathers both the value and the number of samples counted.
inline constexpr std::uint32_t kCountedShift = 20;
inline constexpr std::uint32_t kValueMask = (1u << kCountedShift) - 1;

/// kRowWidth 32-bit results from four planes (alpha with the counted flag, alpha * blue, alpha * green,
/// alpha * red), each pointing at the window position of the row's first output.
void Row32(const std::uint32_t* const planes[4], const TTapGroup* groups, std::int32_t groupCount,
           std::uint32_t* out);
/// kRowWidth 8-bit results (one per 32-bit lane of `out`) from one plane (value with the counted flag).
void Row8(const std::uint32_t* plane, const TTapGroup* groups, std::int32_t groupCount, std::uint32_t* out);

}  // namespace zenk::motion
