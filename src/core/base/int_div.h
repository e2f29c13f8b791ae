#pragma once
// Pixel layout halves and quarters sizes in whole pixels before the result goes on into floating
// point (a centre on a pixel edge, a half width in device units). IntDiv names that truncation at
// the call, so it reads as meant and not as a lost fraction.
#include <concepts>

namespace zenk {

/// The integer quotient a / b, truncated toward zero exactly as the built-in division.
template <std::integral A, std::integral B>
constexpr auto IntDiv(A a, B b) {
  return a / b;
}

}  // namespace zenk
