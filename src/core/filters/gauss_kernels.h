#pragma once
// Vector forms of the Gaussian's passes, for every instruction set Highway targets. Each gives exactly
// the bytes of the per-pixel arithmetic in gauss.cpp; the kernel passes leave the pixels they cannot do
// in whole vectors to it, the box passes do every pixel they are given.
#include <cstdint>

namespace zenk::gauss {

/// The kernel along one line of `w` pixels held contiguously: writes the outputs from `radius` on whose
/// taps all lie inside the line, in whole vectors, and returns the first output it did not write.
std::int32_t KernelRow32(const std::uint32_t* line, std::uint32_t* out, std::int32_t w,
                         const std::int32_t* weights, std::int32_t radius);
std::int32_t KernelRow8(const std::uint8_t* line, std::uint8_t* out, std::int32_t w,
                        const std::int32_t* weights, std::int32_t radius);

/// The kernel across lines: output i of [0, count) from the taps rows[t][i] of weight tapWeights[t],
/// whose weights add up to `weightSum`, in whole vectors. Returns the first output not written.
std::int32_t KernelColumns32(const std::uint32_t* const* rows, const std::uint32_t* tapWeights,
                             std::int32_t taps, std::uint32_t weightSum, std::uint32_t* out,
                             std::int32_t count);
std::int32_t KernelColumns8(const std::uint8_t* const* rows, const std::uint32_t* tapWeights,
                            std::int32_t taps, std::uint32_t weightSum, std::uint8_t* out,
                            std::int32_t count);

/// Window sums of a box: alpha and the alpha-weighted blue, green and red, or the grey values.
struct TBoxSums32 {
  std::uint32_t* alpha;
  std::uint32_t* b;
  std::uint32_t* g;
  std::uint32_t* r;
};

/// Adds (or, with `remove`, takes away) the pixels of `row` to the running sums of `count` columns.
void BoxAdd32(const std::uint32_t* row, const TBoxSums32& sums, std::int32_t count, bool remove);
void BoxAdd8(const std::uint8_t* row, std::uint32_t* sums, std::int32_t count, bool remove);

/// Output i of [0, count) from the window sums at[i] - below[i] (wrapping) over `counts[i]` samples, or
/// over `n` samples each when `counts` is null; `below` may be null for none.
void BoxOut32(const TBoxSums32& at, const TBoxSums32* below, const std::uint32_t* counts, std::uint32_t n,
              std::uint32_t* out, std::int32_t count);
void BoxOut8(const std::uint32_t* at, const std::uint32_t* below, const std::uint32_t* counts,
             std::uint32_t n, std::uint8_t* out, std::int32_t count);

/// Output i of [0, count) from the running sums over `n` samples each, then the sums moved on a line:
/// the pixels of `add` added, those of `remove` taken away (either may be null).
void BoxStep32(const TBoxSums32& sums, const std::uint32_t* add, const std::uint32_t* remove, std::uint32_t n,
               std::uint32_t* out, std::int32_t count);
void BoxStep8(std::uint32_t* sums, const std::uint8_t* add, const std::uint8_t* remove, std::uint32_t n,
              std::uint8_t* out, std::int32_t count);

}  // namespace zenk::gauss
