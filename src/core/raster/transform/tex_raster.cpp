/*
 * Turns textured polygons into destination pixels, and affine draws into four-corner polygons for
 * the same path. Each public entry ends in FillTiles for a tile plane or FillImage for a 32-bit
 * image, and both go through FillByFilter, FillAll and FillRows. FillRows asks RowSpan for the
 * columns and source positions of a row, reads samples with a reader and passes them to a writer,
 * which knows how the destination blends. A sample of 0 means "nothing here" all along this path.
 * FillTiles may run several jobs at once, so each job has its own clip and its own writer, while
 * polygons, source and parameters are shared and only read.
 */
#include "core/raster/transform/tex_raster.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "core/base/parallel.h"
#include "core/base/saturate.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/transform/bicubic_kernels.h"
#include "core/raster/transform/tile_samplers.h"

namespace zenk {
namespace {

// Below this many destination pixels a draw is not worth handing to the workers.
constexpr std::int64_t kParallelPixels = 128 * 256;
// Tile columns a worker takes at a time within a tile row.
constexpr std::int32_t kBlockTiles = 4;

// The rows and columns one job draws.
struct TClip {
  // Both ranges are half-open: rowEnd and columnEnd are the first row and column left alone, so
  // neighbouring jobs can share a boundary value without drawing a pixel twice.
  std::int32_t rowFirst;
  std::int32_t rowEnd;
  std::int32_t columnFirst;
  std::int32_t columnEnd;
};

// One filled row of a polygon: columns first .. last - 1, the source position of the first column and
// its step, all in 16.16.
struct TTexSpan {
  std::int32_t first = 0;
  std::int32_t last = 0;
  // The positions are 64-bit because 16.16 in 32 bits would overflow at source position 32768, and
  // because FillRows multiplies the steps by column counts.
  std::int64_t u = 0;
  std::int64_t v = 0;
  std::int64_t du = 0;
  std::int64_t dv = 0;
};

// Converts a source position or step to 16.16, so 1.5 becomes 98304; values too large for 64 bits
// saturate instead of wrapping.
std::int64_t ToFixed(double value) {
  return SaturateCast<std::int64_t>(value * 65536.0);
}

// Cuts the polygon with the horizontal line through the row's pixel centres and interpolates the
// source position between the two crossings. Only the first two crossings in edge order count, so
// the polygon must be convex along rows; a shape crossed four times would be filled between two of
// them only. False means the row has nothing to draw.
bool RowSpan(const TTexEdges& edges, std::int32_t row, std::int32_t width, std::int32_t filter,
             TTexSpan& span) {
  double x[2] = {0, 0};
  double u[2] = {0, 0};
  double v[2] = {0, 0};
  int hits = 0;
  for (int i = 0; i < edges.GetCount() && hits < 2; ++i) {
    if (edges.IntersectRow(i, row + 0.5, x[hits], u[hits], v[hits])) ++hits;
  }
  // Equal crossings enclose no pixels and would divide by zero in the step below.
  if (hits < 2 || x[0] == x[1]) return false;
  // Edge order depends on the winding and on mirroring, so the crossings are put left to right
  // here; u and v must move with their x.
  if (x[0] > x[1]) {
    std::swap(x[0], x[1]);
    std::swap(u[0], u[1]);
    std::swap(v[0], v[1]);
  }
  // Source distance per destination column: crossings at x 10 and 20 with u 0 and 5 give du 0.5, a
  // source magnified twice.
  const double du = (u[1] - u[0]) / (x[1] - x[0]);
  const double dv = (v[1] - v[0]) / (x[1] - x[0]);
  // A span seen edge-on would read a whole row of the source into one pixel.
  if (std::fabs(du) > 1000 || std::fabs(dv) > 1000) return false;
  double xa = x[0];
  double ua = u[0];
  double va = v[0];
  // When the span starts left of the destination, the source position has to advance by the
  // columns cut off. With xa -3 and du 0.5, ua grows by 1.5; without this the picture would slide
  // along the edge.
  if (xa < 0) {
    ua += -xa * du;
    va += -xa * dv;
    xa = 0;
  }
  // The right end needs no source correction, since positions are stepped from the left.
  const double xb = std::min(x[1], static_cast<double>(width));
  // Moves the source position from the crossing to the centre of the first column. A crossing at
  // 3.2 moves forward by 0.3 steps and one at 3.7 back by 0.2, both reaching 3.5.
  const double f = xa - std::trunc(xa);
  ua += (0.5 - f) * du;
  va += (0.5 - f) * dv;
  // Both ends go through the same conversion, so the x where one cell ends and the next begins
  // yields the same column for both. A span from 3.7 to 6.2 fills columns 3, 4 and 5, and its
  // right neighbour starts at 6.
  span.first = SaturateCast(xa);
  span.last = SaturateCast(xb);
  span.u = ToFixed(ua);
  span.v = ToFixed(va);
  span.du = ToFixed(du);
  span.dv = ToFixed(dv);
  // 0x8000 is half a source pixel in 16.16, so position 10.5 becomes 10.0. The test looks at the
  // filter alone, so 1-bit sources get the shift too.
  if (filter == 1 || filter == 2) {
    // The smoothing filters sample around the pixel's corner, so their taps centre on it.
    span.u -= 0x8000;
    span.v -= 0x8000;
  }
  // Empty for a span lying within one column, such as 3.2 to 3.8, and for one entirely left or
  // right of the destination.
  return span.first < span.last;
}

// Clamps before narrowing, so that a position far outside the source stays far outside instead of
// wrapping round to a valid coordinate.
std::int32_t ToInt(std::int64_t v) {
  return static_cast<std::int32_t>(ClampInt<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// Source readers, one per depth and filter.
template <int Filter>
std::uint32_t Read(const CImageTile32& plane, std::int64_t u, std::int64_t v) {
  std::uint32_t out = 0;
  if constexpr (Filter == 1) {
    // A failed bilinear read gives 0, which the writers skip, leaving the destination pixel as it
    // was.
    if (!SampleBilinear32(plane, u, v, out)) return 0;
  } else if constexpr (Filter == 2) {
    SampleBicubic32(plane, u, v, out, false);
  } else {
    // The shift rounds down for negative positions too: -0.5 is -32768 and gives pixel -1, not
    // pixel 0, so the first column is not repeated to the left of the source.
    out = plane.GetPixel(ToInt(u >> 16), ToInt(v >> 16));
  }
  return out;
}

// The 8-bit reader follows the same rules as the 32-bit one, with a coverage byte as the result.
template <int Filter>
std::uint8_t Read(const CImageTile8& plane, std::int64_t u, std::int64_t v) {
  std::uint8_t out = 0;
  if constexpr (Filter == 1) {
    if (!SampleBilinear8(plane, u, v, out)) return 0;
  } else if constexpr (Filter == 2) {
    SampleBicubic8(plane, u, v, out, false);
  } else {
    out = plane.GetPixel(ToInt(u >> 16), ToInt(v >> 16));
  }
  return out;
}

template <int Filter>
std::uint8_t Read(const CImageTile1& plane, std::int64_t u, std::int64_t v) {
  std::uint8_t out = 0;
  // Filter 1 has no sampler of its own for 1-bit sources: it reads as filter 0 does and differs
  // only by the half-pixel shift made in RowSpan.
  if constexpr (Filter == 2) {
    SampleTile1Cubic(plane, u, v, out, false);
  } else {
    SampleTile1Fixed(plane, u, v, out);
  }
  return out;
}

// Writers. A tile writer remembers the tile it wrote last; it creates tiles only in the rows it is given,
// which is what lets bands of whole tile rows run side by side.
template <class Plane>
class TTileWriter {
 public:
  TTileWriter(Plane& plane, const TTexMapParam& param) : plane_(plane), opacity_(param.opacity) {}

  template <class Value>
  void Put(std::int32_t x, std::int32_t y, Value sample) {
    // This test comes before the tile lookup, so a clear part of the source never creates a tile
    // in the destination.
    if (sample == 0) return;
    // Tiles are 128 pixels a side: x 300 is column 2 of the tile table and pixel 44 inside that
    // tile.
    const std::int32_t col = x >> 7;
    const std::int32_t row = y >> 7;
    // Neighbouring pixels mostly fall in the same tile, so the lookup is done only on crossing
    // into another one. A null result is remembered as well, and is not asked for again until the
    // writer leaves that tile.
    if (col != col_ || row != row_) {
      col_ = col;
      row_ = row;
      tile_ = plane_.GetTileCreate(col, row);
    }
    if (tile_ == nullptr) return;
    // Source and destination have the same depth here, so the destination's depth also tells what
    // the sample means: a colour, a coverage or a bit.
    if constexpr (Plane::kIs32) {
      PlotOver32(*tile_, x & 127, y & 127, sample, opacity_);
    } else if constexpr (Plane::kIs8) {
      tile_->BlendPixel(x & 127, y & 127, 255, sample);
    } else {
      // Any non-zero sample sets the bit; a draw never clears one.
      tile_->SetPixel(x & 127, y & 127, 1);
    }
  }

 private:
  Plane& plane_;
  // Read only when the plane is 32-bit.
  std::uint8_t opacity_;
  // No real tile has index -1, as Put receives clipped, non-negative coordinates, so the first
  // pixel always triggers a lookup.
  std::int32_t col_ = -1;
  std::int32_t row_ = -1;
  typename Plane::Tile* tile_ = nullptr;
};

// Writes into a 32-bit image, where the source's depth, not the destination's, decides how a
// sample is plotted.
template <class SourcePlane>
class TImageWriter {
 public:
  TImageWriter(CImage32& image, const TTexMapParam& param) : image_(image), param_(param) {}

  template <class Value>
  void Put(std::int32_t x, std::int32_t y, Value sample) {
    if (sample == 0) return;
    if constexpr (SourcePlane::kIs32) {
      TexPlotColour32(image_, x, y, sample, param_);
    } else if constexpr (SourcePlane::kIs8) {
      TexPlotAlpha32(image_, x, y, sample, param_);
    } else {
      TexPlotBit32(image_, x, y, sample, param_);
    }
  }

 private:
  CImage32& image_;
  // Held by reference, so the parameters must outlive the writer.
  const TTexMapParam& param_;
};

// The rows a polygon reaches: trunc of its lowest and highest y, clamped to the destination.
bool PolygonRows(const TTexPolygon& polygon, std::int32_t height, std::int32_t& top, std::int32_t& bottom) {
  // An empty destination has to leave here, because the clamps below need height - 1 to be at
  // least 0.
  if (polygon.GetCount() < 3 || height <= 0) return false;
  double lo = polygon.vertices[0].y;
  double hi = lo;
  for (int i = 1; i < polygon.GetCount(); ++i) {
    lo = std::min(lo, polygon.vertices[i].y);
    hi = std::max(hi, polygon.vertices[i].y);
  }
  // A polygon wholly above or below the destination still yields the first or last row; RowSpan
  // then finds no crossing there and drops it. The same goes for a bottom row whose centre lies
  // below the polygon.
  top = std::clamp(SaturateCast(lo), 0, height - 1);
  bottom = std::clamp(SaturateCast(hi), 0, height - 1);
  return true;
}

// The modulo joins the last vertex to the first, so the outline is closed without repeating a
// vertex.
TTexEdges EdgesOf(const TTexPolygon& polygon) {
  TTexEdges edges;
  const int n = polygon.GetCount();
  for (int i = 0; i < n; ++i) edges.Add(polygon.GetData(i), polygon.GetData((i + 1) % n));
  return edges;
}

// Draws the part of one polygon that lies in the clip. `Filter` selects the reader at compile time
// and `filter` selects the half-pixel shift in RowSpan, so the two must carry the same value.
template <int Filter, class SourcePlane, class Writer>
void FillRows(const TTexPolygon& polygon, std::int32_t width, std::int32_t height, const TClip& clip,
              std::int32_t filter, const SourcePlane& source, Writer& writer) {
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  if (!PolygonRows(polygon, height, top, bottom)) return;
  // Polygons outside the job's rows are dropped before their edges are built, which matters when
  // every job walks the whole list of cells.
  top = std::max(top, clip.rowFirst);
  bottom = std::min(bottom, clip.rowEnd - 1);
  if (top > bottom) return;
  const TTexEdges edges = EdgesOf(polygon);
  TTexSpan span;
  for (std::int32_t j = top; j <= bottom; ++j) {
    if (!RowSpan(edges, j, width, filter, span)) continue;
    // The span's start in the clip steps on from the span's own start, so that a row cut into blocks
    // reads exactly the positions it would read whole.
    const std::int32_t first = std::max(span.first, clip.columnFirst);
    const std::int32_t last = std::min(span.last, clip.columnEnd);
    if (first >= last) continue;
    std::int64_t u = span.u + span.du * (first - span.first);
    std::int64_t v = span.v + span.dv * (first - span.first);
    if constexpr (Filter == 2 && std::is_same_v<SourcePlane, CImageTile32>) {
      // Colour bicubic reads run a stretch of the row at a time through the vector sampler.
      std::uint32_t samples[256];
      for (std::int32_t x = first; x < last;) {
        // Limited to the buffer's size: a stretch of 600 columns runs as 256, 256 and 88.
        const std::int32_t n = std::min<std::int32_t>(last - x, 256);
        bicubic::Span32(source, u, v, span.du, span.dv, n, samples);
        for (std::int32_t k = 0; k < n; ++k) writer.Put(x + k, j, samples[k]);
        x += n;
        // The position advances by whole steps in integers, so a new batch starts exactly where
        // pixel-by-pixel stepping would be.
        u += span.du * n;
        v += span.dv * n;
      }
      continue;
    }
    for (std::int32_t x = first; x < last; ++x, u += span.du, v += span.dv) {
      writer.Put(x, j, Read<Filter>(source, u, v));
    }
  }
}

template <int Filter, class SourcePlane, class Writer>
void FillAll(const TTexPolygon* polygons, std::size_t count, std::int32_t width, std::int32_t height,
             const TClip& clip, std::int32_t filter, const SourcePlane& source, Writer& writer) {
  // Polygons are drawn in list order, so where two overlap the later one is applied over the
  // earlier.
  for (std::size_t i = 0; i < count; ++i)
    FillRows<Filter>(polygons[i], width, height, clip, filter, source, writer);
}

// Chooses the filter once per job, so the pixel loops are compiled for a fixed filter and do not
// test it for each sample.
template <class SourcePlane, class Writer>
void FillByFilter(const TTexPolygon* polygons, std::size_t count, std::int32_t width, std::int32_t height,
                  const TClip& clip, const SourcePlane& source, const TTexMapParam& param, Writer& writer) {
  switch (param.filter) {
    case 1:
      FillAll<1>(polygons, count, width, height, clip, 1, source, writer);
      break;
    case 2:
      FillAll<2>(polygons, count, width, height, clip, 2, source, writer);
      break;
    // Any other value draws as nearest, and passing 0 on keeps RowSpan from shifting the position.
    default:
      FillAll<0>(polygons, count, width, height, clip, 0, source, writer);
      break;
  }
}

// Tile-plane destinations: blocks of whole tiles on the workers.
template <class Plane>
void FillTiles(Plane& destination, const Plane& source, const TTexPolygon* polygons, std::size_t count,
               const TTexMapParam& param) {
  const std::int32_t width = destination.GetWidth();
  const std::int32_t height = destination.GetHeight();
  // Starts as an empty range, bottom above top, which also marks that no polygon has been accepted
  // yet.
  std::int32_t top = height;
  std::int32_t bottom = -1;
  double left = 0;
  double right = 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::int32_t t = 0;
    std::int32_t b = 0;
    if (!PolygonRows(polygons[i], height, t, b)) continue;
    // The first accepted polygon seeds the horizontal bounds; the initial zeros would otherwise
    // stretch them to column 0.
    if (bottom < top) {
      left = right = polygons[i].vertices[0].x;
    }
    top = std::min(top, t);
    bottom = std::max(bottom, b);
    for (int k = 0; k < polygons[i].GetCount(); ++k) {
      left = std::min(left, polygons[i].vertices[k].x);
      right = std::max(right, polygons[i].vertices[k].x);
    }
  }
  if (bottom < top) return;
  // Clamped while still a double, since converting an out-of-range double to an integer is
  // undefined.
  const auto x0 = static_cast<std::int32_t>(std::clamp(left, 0.0, static_cast<double>(width)));
  // One is added so that a partly covered last column counts: a right edge at 299.4 gives an end
  // of 300.
  const auto x1 =
      std::min(width, static_cast<std::int32_t>(std::clamp(right, 0.0, static_cast<double>(width))) + 1);
  const auto job = [&](std::int32_t rowFirst, std::int32_t rowEnd, std::int32_t columnFirst,
                       std::int32_t columnEnd) {
    // A writer per job keeps the remembered tile private to the thread using it.
    TTileWriter<Plane> writer(destination, param);
    const TClip clip{rowFirst, rowEnd, columnFirst, columnEnd};
    FillByFilter(polygons, count, width, height, clip, source, param, writer);
  };
  // The size is that of the bounding box, not of the polygons. A box of 180 x 180, 32400 pixels,
  // stays on the calling thread, one of 200 x 200 goes to the workers; the product is 64-bit so
  // that huge planes do not overflow it.
  if (static_cast<std::int64_t>(x1 - x0) * (bottom - top + 1) < kParallelPixels) {
    job(top, bottom + 1, 0, width);
    return;
  }
  // A job creates tiles only in its own tile row and tile columns, so jobs never meet in the tile table;
  // blocks of a few tiles keep every processor busy to the end.
  const std::int32_t firstRow = top >> 7;
  const std::int32_t rows = (bottom >> 7) - firstRow + 1;
  const std::int32_t firstColumn = (x0 >> 7) / kBlockTiles;
  // Counts blocks, not tiles: x from 300 to 1299 touches tile columns 2 to 10, which are blocks 0
  // to 2, so 3 columns of jobs.
  const std::int32_t columns = ((std::max(x1 - 1, x0) >> 7) / kBlockTiles) - firstColumn + 1;
  // Jobs are numbered row by row: with 3 columns, k 7 is the third tile row and the second block.
  // The lambda refers to locals of this function, so the jobs must be finished when RunWorkers
  // returns.
  RunWorkers(rows * columns, [&](int k) {
    const std::int32_t row = firstRow + k / columns;
    const std::int32_t column = firstColumn + k % columns;
    // The outer rows are trimmed to the polygons' bounds and the last block to the width. Each job
    // still walks the polygons in list order, so overlapping pixels come out as they would on one
    // thread.
    job(std::max(top, row << 7), std::min(bottom + 1, (row + 1) << 7), column * kBlockTiles * 128,
        std::min(width, (column + 1) * kBlockTiles * 128));
  });
}

template <class SourcePlane>
void FillImage(CImage32& destination, const SourcePlane& source, const TTexPolygon* polygons,
               std::size_t count, const TTexMapParam& param) {
  TImageWriter<SourcePlane> writer(destination, param);
  // One clip covers the whole image, so a single writer serves the entire draw.
  const TClip clip{0, destination.GetHeight(), 0, destination.GetWidth()};
  FillByFilter(polygons, count, destination.GetWidth(), destination.GetHeight(), clip, source, param, writer);
}

}  // namespace

// A single polygon is passed as a list of one; with fewer than three vertices it draws nothing and
// reports nothing.
void RasterTexPolygon32(CImageTile32& destination, const CImageTile32& source, const TTexPolygon& polygon,
                        const TTexMapParam& param) {
  FillTiles(destination, source, &polygon, 1, param);
}
void RasterTexPolygon8(CImageTile8& destination, const CImageTile8& source, const TTexPolygon& polygon,
                       const TTexMapParam& param) {
  FillTiles(destination, source, &polygon, 1, param);
}
void RasterTexPolygon1(CImageTile1& destination, const CImageTile1& source, const TTexPolygon& polygon,
                       const TTexMapParam& param) {
  FillTiles(destination, source, &polygon, 1, param);
}
bool TexFillPolygon32(CImage32& destination, const CImageTile32& source, const TTexPolygon& polygon,
                      const TTexMapParam& param) {
  // Checked here because FillImage skips such a polygon silently. True means only that the polygon
  // was acceptable: one lying outside the image also returns true.
  if (polygon.GetCount() < 3) return false;
  FillImage(destination, source, &polygon, 1, param);
  return true;
}
bool TexFillPolygon8(CImage32& destination, const CImageTile8& source, const TTexPolygon& polygon,
                     const TTexMapParam& param) {
  if (polygon.GetCount() < 3) return false;
  FillImage(destination, source, &polygon, 1, param);
  return true;
}
bool TexFillPolygon1(CImage32& destination, const CImageTile1& source, const TTexPolygon& polygon,
                     const TTexMapParam& param) {
  if (polygon.GetCount() < 3) return false;
  FillImage(destination, source, &polygon, 1, param);
  return true;
}

// An empty list leaves the destination untouched, and a polygon with too few vertices is skipped
// without stopping the others.
void RasterTexPolygons(CImageTile32& destination, const CImageTile32& source,
                       const std::vector<TTexPolygon>& polygons, const TTexMapParam& param) {
  FillTiles(destination, source, polygons.data(), polygons.size(), param);
}
void RasterTexPolygons(CImageTile8& destination, const CImageTile8& source,
                       const std::vector<TTexPolygon>& polygons, const TTexMapParam& param) {
  FillTiles(destination, source, polygons.data(), polygons.size(), param);
}
void RasterTexPolygons(CImageTile1& destination, const CImageTile1& source,
                       const std::vector<TTexPolygon>& polygons, const TTexMapParam& param) {
  FillTiles(destination, source, polygons.data(), polygons.size(), param);
}
// For image destinations too, short polygons are skipped one by one, with no result to tell the
// caller.
void RasterTexPolygons(CImage32& destination, const CImageTile32& source,
                       const std::vector<TTexPolygon>& polygons, const TTexMapParam& param) {
  FillImage(destination, source, polygons.data(), polygons.size(), param);
}
void RasterTexPolygons(CImage32& destination, const CImageTile8& source,
                       const std::vector<TTexPolygon>& polygons, const TTexMapParam& param) {
  FillImage(destination, source, polygons.data(), polygons.size(), param);
}
void RasterTexPolygons(CImage32& destination, const CImageTile1& source,
                       const std::vector<TTexPolygon>& polygons, const TTexMapParam& param) {
  FillImage(destination, source, polygons.data(), polygons.size(), param);
}

// Corners and texture positions are paired by index, running top-left, top-right, bottom-right,
// bottom-left. For w 4, h 2, scale 1, a quarter turn and centre (10, 10), the corner (-2, -1)
// lands on (11, 8) and keeps the source position (sx, sy).
TTexPolygon AffineQuad(double cx, double cy, double angle, double scaleX, double scaleY, double sx, double sy,
                       double w, double h) {
  const double corners[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  // These are pixel edges, not centres: sx + w lies one past the last column, so an unscaled,
  // unturned draw steps exactly one source pixel per destination column.
  const double texture[4][2] = {{sx, sy}, {sx + w, sy}, {sx + w, sy + h}, {sx, sy + h}};
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  TTexPolygon quad;
  for (int i = 0; i < 4; ++i) {
    // Scaling comes before turning, so it acts along the source's own axes; the other order would
    // skew the rectangle. A negative scale mirrors the picture, and a zero scaleX without a turn
    // leaves no width, so RowSpan rejects every row.
    const double x = corners[i][0] * scaleX;
    const double y = corners[i][1] * scaleY;
    quad.AddVertex(x * c - y * s + cx, x * s + y * c + cy, texture[i][0], texture[i][1]);
  }
  return quad;
}

void DrawAffineRect32(CImageTile32& destination, std::int32_t cx, std::int32_t cy, double angle,
                      double scaleX, double scaleY, const CImageTile32& source, std::int32_t sx,
                      std::int32_t sy, std::int32_t w, std::int32_t h, const TTexMapParam& param) {
  // The rectangle is not checked against the source's size; positions beyond it go to the samplers
  // as they are.
  RasterTexPolygon32(destination, source, AffineQuad(cx, cy, angle, scaleX, scaleY, sx, sy, w, h), param);
}
void DrawAffineRect8(CImageTile8& destination, std::int32_t cx, std::int32_t cy, double angle, double scaleX,
                     double scaleY, const CImageTile8& source, std::int32_t sx, std::int32_t sy,
                     std::int32_t w, std::int32_t h, const TTexMapParam& param) {
  RasterTexPolygon8(destination, source, AffineQuad(cx, cy, angle, scaleX, scaleY, sx, sy, w, h), param);
}
void DrawAffineRect1(CImageTile1& destination, std::int32_t cx, std::int32_t cy, double angle, double scaleX,
                     double scaleY, const CImageTile1& source, std::int32_t sx, std::int32_t sy,
                     std::int32_t w, std::int32_t h, const TTexMapParam& param) {
  RasterTexPolygon1(destination, source, AffineQuad(cx, cy, angle, scaleX, scaleY, sx, sy, w, h), param);
}
void DrawAffine32(CImageTile32& destination, std::int32_t cx, std::int32_t cy, double angle, double scaleX,
                  double scaleY, const CImageTile32& source, const TTexMapParam& param) {
  // The whole source is the rectangle at (0, 0) with the source's own size, so both forms share
  // one path.
  DrawAffineRect32(destination, cx, cy, angle, scaleX, scaleY, source, 0, 0, source.GetWidth(),
                   source.GetHeight(), param);
}
void DrawAffine8(CImageTile8& destination, std::int32_t cx, std::int32_t cy, double angle, double scaleX,
                 double scaleY, const CImageTile8& source, const TTexMapParam& param) {
  DrawAffineRect8(destination, cx, cy, angle, scaleX, scaleY, source, 0, 0, source.GetWidth(),
                  source.GetHeight(), param);
}
void DrawAffine1(CImageTile1& destination, std::int32_t cx, std::int32_t cy, double angle, double scaleX,
                 double scaleY, const CImageTile1& source, const TTexMapParam& param) {
  DrawAffineRect1(destination, cx, cy, angle, scaleX, scaleY, source, 0, 0, source.GetWidth(),
                  source.GetHeight(), param);
}
void TexDrawAffine32(CImage32& destination, double cx, double cy, double angle, double scaleX, double scaleY,
                     const CImageTile32& source, const TTexMapParam& param) {
  // The centre stays a double here, so a preview can sit between pixels, unlike the whole-pixel
  // centres of the tile-plane draws. The result is ignored because a quad always has enough
  // vertices.
  TexFillPolygon32(destination, source,
                   AffineQuad(cx, cy, angle, scaleX, scaleY, 0, 0, source.GetWidth(), source.GetHeight()),
                   param);
}
void TexDrawAffine8(CImage32& destination, double cx, double cy, double angle, double scaleX, double scaleY,
                    const CImageTile8& source, const TTexMapParam& param) {
  TexFillPolygon8(destination, source,
                  AffineQuad(cx, cy, angle, scaleX, scaleY, 0, 0, source.GetWidth(), source.GetHeight()),
                  param);
}
void TexDrawAffine1(CImage32& destination, double cx, double cy, double angle, double scaleX, double scaleY,
                    const CImageTile1& source, const TTexMapParam& param) {
  TexFillPolygon1(destination, source,
                  AffineQuad(cx, cy, angle, scaleX, scaleY, 0, 0, source.GetWidth(), source.GetHeight()),
                  param);
}

}  // namespace zenk
