#pragma once
// Vector kernels of the hottest row loops, chosen at run time for the processor. Each returns false
// when it has no kernel for the operation, and the caller then runs the plain form.
#include <cstdint>

#include "core/raster/blend/blend_op.h"

namespace zenk::simd {

bool BltRow32To32(const TBltOp32& op, const std::uint32_t* src, std::uint32_t* dst, std::int32_t count);
bool BltRow8To32(const TBltOp32& op, const std::uint8_t* src, std::uint32_t* dst, std::int32_t count);
/// `src` is the whole bit row and `sx` the first pixel, since pixels do not start on bytes.
bool BltRow1To32(const TBltOp32& op, const std::uint8_t* src, std::int32_t sx, std::uint32_t* dst,
                 std::int32_t count);
bool BltRow8To8(const TBltOp8& op, const std::uint8_t* src, std::uint8_t* dst, std::int32_t count);

bool ReduceRow32(const std::uint32_t* top, const std::uint32_t* bottom, std::uint32_t* out,
                 std::int32_t count);
bool ReduceRow8(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, std::int32_t count);
bool FlattenRow32(const std::uint32_t* background, std::uint32_t* row, std::int32_t count);
bool ScaleRowBilinear32(const std::uint32_t* top, const std::uint32_t* bottom, std::int32_t width,
                        std::int64_t u, std::int64_t step, std::uint32_t fy, std::uint32_t* out,
                        std::int32_t count);

}  // namespace zenk::simd
