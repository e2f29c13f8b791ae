#include "core/raster/blend/row_kernels.h"

#include <atomic>

namespace zenk::simd {
namespace {

std::atomic<bool> gEnabled{true};

}  // namespace

void SetKernelsEnabled(bool enabled) {
  gEnabled.store(enabled);
}
bool KernelsEnabled() {
  return gEnabled.load(std::memory_order_relaxed);
}

bool BltRow32To32(const TBltOp32&, const std::uint32_t*, std::uint32_t*, std::int32_t) {
  return false;
}
bool BltRow8To32(const TBltOp32&, const std::uint8_t*, std::uint32_t*, std::int32_t) {
  return false;
}
bool BltRow8To8(const TBltOp8&, const std::uint8_t*, std::uint8_t*, std::int32_t) {
  return false;
}

}  // namespace zenk::simd
