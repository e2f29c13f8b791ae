#pragma once
// The binarisation style of the engine settings: a halftone screen at a ruling and resolution, a 50%
// threshold, or one of three 4x4 ordered-dither matrices. Fills of 1-bit layers ask it per pixel.
#include <cstdint>
#include <vector>

#include "core/raster/screen/halftone.h"

namespace zenk {

enum class DitherMode : std::int32_t {
  Halftone = 0,
  Threshold = 1,
  Ordered = 2,
  RowRamp = 3,
  ColumnRamp = 4
};

class CDither {
 public:
  CDither();

  std::int32_t GetMode() const { return mode; }
  std::int32_t GetLines() const { return lines; }
  std::int32_t GetResolution() const { return resolution; }
  /// Stored only; the screen is rebuilt by the next `SetMode(0)`.
  void SetScreen(std::int32_t screenLines, std::int32_t dpi);
  void SetMode(std::int32_t newMode);
  void SetMatrixSize(std::int32_t n);
  /// Threshold of matrix cell (x, y); nothing outside the matrix.
  void SetMatrixCell(std::int32_t x, std::int32_t y, std::int32_t value);
  /// Whether pixel (x, y), both >= 0, is inked at `level` (0 blank .. 255 ink).
  bool IsDot(std::int32_t x, std::int32_t y, std::int32_t level) const;
  const CHalftoneData& GetHalftone() const { return halftone; }

 private:
  std::int32_t matrixSize = 0;
  std::int32_t mode = 0;
  std::vector<std::int32_t> matrix;
  CHalftoneData halftone;
  std::int32_t lines = 60;
  std::int32_t resolution = 600;
};

}  // namespace zenk
