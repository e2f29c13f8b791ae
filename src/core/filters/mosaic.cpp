/*
 * Pixelates a plane by walking a grid of cells, averaging each from the source and writing that
 * one value to the cell's pixels in the destination. Both pixel depths share one template;
 * overloads of the averaging step supply the depth-specific arithmetic. Every cell is first cut to
 * the plane, and one left without pixels is passed over. A mask acts either on whole cells, before
 * anything is written, or on single pixels during the write, depending on the shape.
 */
#include "core/filters/mosaic.h"

#include <cstdint>

#include "core/base/progress.h"
#include "core/filters/mask_mix.h"

namespace zenk {
namespace {

// A pixel rectangle whose ends x + w and y + h are exclusive; a zero w or h means there is nothing
// to visit.
struct TCell {
  std::int32_t x;
  std::int32_t y;
  std::int32_t w;
  std::int32_t h;
};

// Alpha-weighted mean of the cell's pixels inside the plane; `false` when none lies inside.
bool CellAverage(const CImageTile32& source, const TCell& cell, std::uint32_t& value) {
  std::uint64_t n = 0, alpha = 0, red = 0, green = 0, blue = 0;
  for (std::int32_t y = cell.y; y < cell.y + cell.h; ++y) {
    for (std::int32_t x = cell.x; x < cell.x + cell.w; ++x) {
      ++n;
      const std::uint32_t p = source.GetPixel(x, y);
      const std::uint64_t a = p >> 24;
      // A transparent pixel still counts in n, so it lowers the mean alpha but leaves the colour
      // alone: one pixel of alpha 255 and red 200 beside a transparent one gives alpha 127 and red
      // 200.
      if (a == 0) continue;
      alpha += a;
      red += a * ((p >> 16) & 0xFF);
      green += a * ((p >> 8) & 0xFF);
      blue += a * (p & 0xFF);
    }
  }
  if (n == 0) return false;
  // With no alpha in the whole cell there is no colour to divide out, so the result is plain 0.
  value = alpha == 0 ? 0
                     : static_cast<std::uint32_t>(((alpha / n) << 24) | ((red / alpha) << 16) |
                                                  ((green / alpha) << 8) | (blue / alpha));
  return true;
}

bool CellAverage(const CImageTile8& source, const TCell& cell, std::uint8_t& value) {
  std::uint64_t n = 0, total = 0;
  for (std::int32_t y = cell.y; y < cell.y + cell.h; ++y) {
    for (std::int32_t x = cell.x; x < cell.x + cell.w; ++x) {
      ++n;
      total += source.GetPixel(x, y);
    }
  }
  if (n == 0) return false;
  value = static_cast<std::uint8_t>(total / n);
  return true;
}

// The cell cut to the plane: positions outside it are neither averaged nor written.
TCell ClipCell(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t width,
               std::int32_t height) {
  const std::int32_t x0 = x < 0 ? 0 : x;
  const std::int32_t y0 = y < 0 ? 0 : y;
  const std::int32_t x1 = x + w < width ? x + w : width;
  const std::int32_t y1 = y + h < height ? y + h : height;
  // A cell wholly outside gets size 0, not a negative one. At width 100, a cell at 96 that is 8
  // wide keeps 4 columns.
  return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
}

template <class Plane>
bool FilterMosaic(const TFilterParam& param, const Plane& source, Plane& dest, std::int32_t cw,
                  std::int32_t ch, MosaicShape shape) {
  using Value = typename Plane::Value;
  // A cell size below 1 counts as success and leaves dest untouched; the divisions by cw and ch
  // rely on this check.
  if (cw < 1 || ch < 1) return true;
  const NRECT& r = param.rect;
  const CImageTile8* mask = param.mask;
  // The division truncates toward zero, so for a negative start the first cell may lie after it;
  // the cells passed over are entirely at negative positions, off the plane.
  const std::int32_t firstRow = ch * (r.y / ch);
  const std::int64_t rowEnd = std::int64_t{r.y} + r.h + ch;
  const std::int32_t firstCol = cw * (r.x / cw);
  const std::int64_t colEnd = std::int64_t{r.x} + r.w + cw;
  for (std::int64_t row = firstRow; row < rowEnd; row += ch) {
    for (std::int64_t col = firstCol; col < colEnd; col += cw) {
      const auto cx = static_cast<std::int32_t>(col);
      const auto cy = static_cast<std::int32_t>(row);
      const TCell cell = ClipCell(cx, cy, cw, ch, source.GetWidth(), source.GetHeight());
      Value value{};
      // The grid runs one cell past the rectangle; a cell with no pixel in the plane has nothing to do.
      if (!CellAverage(source, cell, value)) continue;
      if (mask != nullptr && shape == MosaicShape::KeepSquare) {
        std::uint64_t maskSum = 0;
        for (std::int32_t y = cy; y < cy + ch; ++y) {
          for (std::int32_t x = cx; x < cx + cw; ++x) {
            maskSum += mask->GetPixel(x + param.maskOffsetX, y + param.maskOffsetY);
          }
        }
        // The integer mean drops faint coverage: one pixel of 255 in an 8 x 8 cell gives 255 / 64
        // = 3 and the cell is replaced, but in a 16 x 16 cell 255 / 256 = 0 and dest keeps what it
        // held. The sum and the divisor both cover the uncut cell, even at the plane's edge.
        if (maskSum / (std::uint64_t{static_cast<std::uint32_t>(cw)} * static_cast<std::uint32_t>(ch)) == 0) {
          continue;
        }
      }
      for (std::int32_t y = cell.y; y < cell.y + cell.h; ++y) {
        for (std::int32_t x = cell.x; x < cell.x + cell.w; ++x) {
          Value out = value;
          if (mask != nullptr && shape == MosaicShape::PrioritizeSelection) {
            const std::uint32_t m = mask->GetPixel(x + param.maskOffsetX, y + param.maskOffsetY);
            if (m != 255) out = MixByMask(value, source.GetPixel(x, y), m);
          }
          dest.SetPixel(x, y, out);
        }
      }
    }
    ReportProgressRatio(param.progress, static_cast<std::int32_t>(row - firstRow),
                        static_cast<std::int32_t>(rowEnd - firstRow));
  }
  return true;
}

}  // namespace

bool FilterMosaic32(const TFilterParam& param, const CImageTile32& source, CImageTile32& dest,
                    std::int32_t cellWidth, std::int32_t cellHeight, MosaicShape shape) {
  return FilterMosaic(param, source, dest, cellWidth, cellHeight, shape);
}

bool FilterMosaic8(const TFilterParam& param, const CImageTile8& source, CImageTile8& dest,
                   std::int32_t cellWidth, std::int32_t cellHeight, MosaicShape shape) {
  return FilterMosaic(param, source, dest, cellWidth, cellHeight, shape);
}

NRECT MosaicCellBounds(const NRECT& rect, std::int32_t cellWidth, std::int32_t cellHeight) {
  if (cellWidth < 1 || cellHeight < 1 || rect.w <= 0 || rect.h <= 0) return rect;
  const std::int32_t x0 = FloorToMultiple(rect.x, cellWidth);
  const std::int32_t y0 = FloorToMultiple(rect.y, cellHeight);
  // The - 1 takes the last pixel inside, so a rectangle ending on a grid line does not grow: x =
  // 5, w = 11 with cells of 8 has its last pixel at 15 and gives 0..16. The result is not cut to
  // the plane.
  const std::int32_t x1 = FloorToMultiple(rect.x + rect.w - 1, cellWidth) + cellWidth;
  const std::int32_t y1 = FloorToMultiple(rect.y + rect.h - 1, cellHeight) + cellHeight;
  return NRECT(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace zenk
