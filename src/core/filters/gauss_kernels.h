#pragma once
// Vector forms of the Gaussian kernel passes over colour pixels, for every instruction set Highway
// targets. They give exactly the bytes of the scalar passes in gauss.cpp, which do the columns the
// vectors leave.
#include <cstdint>

#include "core/filters/filter_param.h"

namespace zenk::gauss {

/// Output rows [firstRow, endRow) of the horizontal pass, in whole vectors of the columns whose kernel
/// lies wholly inside the span; [from, to) tells which columns it did (none when from = to).
void KernelRows32(const std::uint32_t* in, std::uint32_t* out, std::int32_t w, std::int32_t firstRow,
                  std::int32_t endRow, const std::int32_t* weights, std::int32_t radius, std::int32_t& from,
                  std::int32_t& to);
/// Output row j of the vertical pass for the whole vectors of columns from `first` below `end`; the taps
/// lo .. hi lie inside the span and `weightSum` is their weight. Returns the first column not done.
std::int32_t KernelColumns32(const std::uint32_t* in, std::uint32_t* out, std::int32_t w, std::int32_t j,
                             std::int32_t first, std::int32_t end, const std::int32_t* weights,
                             std::int32_t lo, std::int32_t hi, std::uint32_t weightSum);

}  // namespace zenk::gauss
