#pragma once
// A halftone screen: for every grey level 0..255 (ink amounts, 255 = full ink) a precomputed 1-bit
// cell, a round dot on a 45-degree lattice or row or column lines, and the test whether a pixel is
// inked. Setup runs on the interface thread; `IsDot` only reads and may run on many workers at once.
#include <array>
#include <cstdint>
#include <vector>

#include "core/raster/pixel/image1.h"

namespace zenk {

struct TDabParam8;

enum class HalftoneType : std::int32_t { None = 0, Dot = 1, RowLine = 2, ColumnLine = 3 };

class CHalftoneData {
 public:
  CHalftoneData();

  /// Drops every shape and cell.
  void Free();
  /// 256 empty shapes and 256 empty cells.
  void Allocate();
  /// Builds the screen of `type` for a ruling of `lines` per inch at `dpi`.
  void Setup(std::int32_t type, double lines, int dpi);
  /// Whether pixel (x, y) is inked at `level`; level 0 never, 255 always.
  bool IsDot(std::int32_t x, std::int32_t y, std::int32_t level) const;

  std::int32_t GetType() const { return type; }
  std::int32_t GetCellWidth() const { return cellWidth; }
  std::int32_t GetCellHeight() const { return cellHeight; }
  /// The screen repeats after this many pixels: two cells for round dots, one for the line types.
  std::int32_t GetPeriodX() const { return type == 1 ? 2 * cellWidth : cellWidth; }
  std::int32_t GetPeriodY() const { return type == 1 ? 2 * cellHeight : cellHeight; }
  std::int32_t GetLowerLevel(int level) const { return lowerLevel[level & 255]; }
  std::int32_t GetUpperLevel(int level) const { return upperLevel[level & 255]; }
  std::int32_t GetMix(int level) const { return mix[level & 255]; }

 private:
  void BuildLineCells(std::int32_t side, bool rows);
  void BuildDotCells(std::int32_t side);
  void BuildSmallDotShapes(std::int32_t side);
  void BuildLargeDotShapes(std::int32_t side);
  void BuildTables();
  bool CellPixel(int level, std::int32_t px, std::int32_t py) const;

  std::array<std::int32_t, 64> order;
  std::array<std::int32_t, 256> lowerLevel{};
  std::array<std::int32_t, 256> upperLevel{};
  std::array<std::int32_t, 256> mix{};
  std::vector<CImage1> shapes;
  std::vector<CImage1> cells;
  std::int32_t cellWidth = 1;
  std::int32_t cellHeight = 1;
  std::int32_t type = 0;
};

/// A filled disc into a 1-bit image with the dab rasteriser's rim sampling; only the value and the
/// sampling of `param` are read. A radius outside (0, 2000] draws nothing.
void DrawDisc1(CImage1& image, double cx, double cy, double r, const TDabParam8& param);

}  // namespace zenk
