/*
 * Decides per pixel whether a grey level becomes ink, using a halftone screen, a fixed cut or a
 * small threshold matrix. Setting a mode prepares what the per-pixel test then reads: the screen
 * for one mode, a 4x4 matrix for three others. An unknown mode number builds nothing and is
 * answered from whatever matrix is in place.
 */
#include "core/raster/screen/dither.h"

#include <algorithm>

namespace zenk {
namespace {

constexpr std::int32_t kBayer4[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

}  // namespace

CDither::CDither() {
  SetMode(0);
}

void CDither::SetScreen(std::int32_t screenLines, std::int32_t dpi) {
  lines = screenLines;
  resolution = dpi;
}

void CDither::SetMode(std::int32_t newMode) {
  mode = newMode;
  switch (static_cast<DitherMode>(mode)) {
    case DitherMode::Halftone:
      halftone.Setup(static_cast<std::int32_t>(HalftoneType::Dot), lines, resolution);
      break;
    case DitherMode::Threshold:
      break;
    case DitherMode::Ordered:
      SetMatrixSize(4);
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) SetMatrixCell(x, y, kBayer4[x + 4 * y]);
      }
      break;
    case DitherMode::RowRamp:
      SetMatrixSize(4);
      for (int y = 0; y < 4; ++y) {
        // Rows ink from the top: at level 64 the first row, scaled to 0, 16, 32 and 48, is solid
        // and the second is still blank.
        for (int x = 0; x < 4; ++x) SetMatrixCell(x, y, 4 * y + x);
      }
      break;
    case DitherMode::ColumnRamp:
      SetMatrixSize(4);
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) SetMatrixCell(x, y, 4 * x + y);
      }
      break;
  }
}

void CDither::SetMatrixSize(std::int32_t n) {
  matrixSize = std::max(n, 0);
  matrix.assign(static_cast<std::size_t>(matrixSize) * matrixSize, 0);
}

void CDither::SetMatrixCell(std::int32_t x, std::int32_t y, std::int32_t value) {
  if (x < 0 || x >= matrixSize || y < 0 || y >= matrixSize) return;
  matrix[x + static_cast<std::size_t>(y) * matrixSize] = value;
}

bool CDither::IsDot(std::int32_t x, std::int32_t y, std::int32_t level) const {
  if (mode == static_cast<std::int32_t>(DitherMode::Halftone)) return halftone.IsDot(x, y, level);
  if (mode == static_cast<std::int32_t>(DitherMode::Threshold)) return level >= 128;
  const std::int32_t n = matrixSize;
  if (n <= 0) return false;
  const std::int32_t m = matrix[x % n + n * (y % n)];
  // In a 4x4 matrix the cell value 8 scales to 128, so it stays blank at level 128 and inks from
  // 129.
  return std::min(m * n * n, 255) < level;
}

}  // namespace zenk
