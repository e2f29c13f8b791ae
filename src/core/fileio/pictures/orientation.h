#pragma once
// Where a stored pixel stands in the upright picture, by the orientation tag that TIFF and Exif share:
// 2 mirrored, 3 a half turn, 4 flipped, 5 transposed, 6 stored a quarter turn anticlockwise,
// 7 transversed, 8 stored a quarter turn clockwise; 1 and any other value as stored.
#include <utility>

namespace zenk {

/// `width` and `height` are the stored picture's; from 5 on the upright picture swaps them.
template <class T>
constexpr std::pair<T, T> UprightPosition(int orientation, T width, T height, T x, T y) {
  switch (orientation) {
    case 2:
      return {width - 1 - x, y};
    case 3:
      return {width - 1 - x, height - 1 - y};
    case 4:
      return {x, height - 1 - y};
    case 5:
      return {y, x};
    case 6:
      return {height - 1 - y, x};
    case 7:
      return {height - 1 - y, width - 1 - x};
    case 8:
      return {y, width - 1 - x};
    default:
      return {x, y};
  }
}

}  // namespace zenk
