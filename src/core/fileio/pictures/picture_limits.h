#pragma once
// The largest picture the readers and writers take. A side beyond it is refused before anything of
// its size is allocated; a document canvas has the same limit.
#include <cstdint>

namespace zenk {

inline constexpr std::int32_t kMaxPictureSide = 32760;

/// Both sides between 1 and `kMaxPictureSide`.
constexpr bool IsPictureSizeSound(std::int64_t width, std::int64_t height) {
  return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

}  // namespace zenk
