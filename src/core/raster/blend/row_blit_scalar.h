#pragma once
// The plain per-pixel forms of the row blitters that have vector kernels. They define the bytes; the
// kernels must give exactly the same, which the tests hold them to.
#include <cstdint>

#include "core/raster/blend/blend_op.h"

namespace zenk::scalar {

void BltRow32To32(const TBltOp32& op, const std::uint32_t* src, std::int32_t sx, std::uint32_t* dst,
                  std::int32_t dx, std::int32_t count);
void BltRow8To32(const TBltOp32& op, const std::uint8_t* src, std::int32_t sx, std::uint32_t* dst,
                 std::int32_t dx, std::int32_t count);
void BltRow1To32(const TBltOp32& op, const std::uint8_t* src, std::int32_t sx, std::uint32_t* dst,
                 std::int32_t dx, std::int32_t count);
void BltRow8To8(const TBltOp8& op, const std::uint8_t* src, std::int32_t sx, std::uint8_t* dst,
                std::int32_t dx, std::int32_t count);

void ReduceRow32(const std::uint32_t* top, const std::uint32_t* bottom, std::uint32_t* out,
                 std::int32_t count);
void ReduceRow8(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, std::int32_t count);

void FlattenRow32(const std::uint32_t* background, std::uint32_t* row, std::int32_t count);

void ScaleRowBilinear32(const std::uint32_t* top, const std::uint32_t* bottom, std::int64_t u,
                        std::int64_t step, std::uint32_t fy, std::uint32_t* out, std::int32_t count);

}  // namespace zenk::scalar
