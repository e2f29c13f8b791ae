#pragma once
// The perspective and mesh texture mappers: a source plane drawn through a four-corner quad or a grid
// of control points by cutting the destination into small quads for the textured-polygon rasteriser.
// The layer transform and the view's live preview both draw through these, so the preview shows what
// applying gives. `Draw` exists for every destination and source pair of the rasteriser.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/raster/geom/line.h"
#include "core/raster/geom/vector2.h"
#include "core/raster/transform/tex_raster.h"

namespace zenk {

/// One vertex of a texture-mapping grid: destination position and source position.
struct TTexMapVertex {
  double x = 0;
  double y = 0;
  double u = 0;
  double v = 0;
};

/// Rows of vertices, row-major; at least 2 x 2 to draw anything.
using TTexMapMesh = std::vector<std::vector<TTexMapVertex>>;
using TPointGrid = std::vector<std::vector<CVector2d>>;

/// Makes the grid (count + 1) x (count + 1).
void ResizePointGrid(TPointGrid& grid, std::int32_t count);

/// 1 convex, -1 concave or mixed turns, 0 for fewer than 3 points or only straight turns. Winding order
/// does not matter; a star with turns of one sign counts as convex.
int ConvexityTest(const std::vector<CVector2d>& points);

/// Within 0.05 degrees of vertical, by the direction from the first point to the second.
bool IsNearlyVertical(const CLine& line);
/// Makes each nearly vertical line exactly vertical by moving its first point's x to its second's.
void SnapNearlyVertical(CLine& a, CLine& b);
/// Same direction within 0.05 degrees; opposite directions are not parallel.
bool AreLinesParallel(const CLine& a, const CLine& b);

/// The bilinear grid: n x n cells interpolated between the quad's corners. Exact for parallelograms.
class TGridMapper {
 public:
  void SetSubdivision(std::int32_t n) { count_ = n > 0 ? n : count_; }
  std::int32_t GetSubdivision() const { return count_; }
  /// The point at (a / n, b / n) of the quad (top-left, top-right, bottom-right, bottom-left).
  TTexVertex GridPoint(const TTexPolygon& quad, std::int32_t a, std::int32_t b) const;
  void BuildCells(const TTexPolygon& quad, std::vector<TTexPolygon>& cells) const;

 private:
  std::int32_t count_ = 10;
};

/// Perspective-correct subdivision: 2^depth cells a side whose corners follow the quad's vanishing
/// points. Fails on a destination quad that is not convex or whose construction meets parallel lines.
class TProjectiveMapper {
 public:
  static constexpr std::int32_t kMaxDepth = 10;
  /// Accepts 1 .. kMaxDepth; other values leave the depth as it was.
  void SetDepth(std::int32_t depth);
  std::int32_t GetDepth() const { return depth_; }
  static bool IsConvexQuad(const TTexPolygon& quad);
  /// The projective centre and edge midpoints of the quad p00 (top-left), p10, p01, p11 (bottom-right).
  static bool ProjectiveMidpoints(const CVector2d& p00, const CVector2d& p10, const CVector2d& p01,
                                  const CVector2d& p11, CVector2d& centre, CVector2d& top, CVector2d& bottom,
                                  CVector2d& left, CVector2d& right);
  /// Fills the centre and the four edge midpoints of the cell of `half` around (row, column) of the two
  /// (side x side) grids from its corners: projectively on screen, as plain means in the texture.
  static bool SubdivideCell(std::vector<CVector2d>& screen, std::vector<CVector2d>& texture,
                            std::int32_t side, std::int32_t row, std::int32_t column, std::int32_t half);
  bool BuildCells(const TTexPolygon& quad, std::vector<TTexPolygon>& cells) const;

 private:
  std::int32_t depth_ = 6;
};

class TPerspectiveMapper {
 public:
  void SetCorrect(bool flag) { correct_ = flag; }
  bool IsCorrect() const { return correct_; }
  void SetDepth(std::int32_t depth) { projective_.SetDepth(depth); }
  TGridMapper& GetGrid() { return grid_; }
  /// Raises the grid to one cell per 64 source pixels of the longer side when that is more than 10.
  template <class Plane>
  void FitSubdivision(const Plane& source) {
    const std::int32_t n = std::max(source.GetWidth() / 64, source.GetHeight() / 64);
    if (n > 10) grid_.SetSubdivision(n);
  }
  /// The cells the draw fills: the projective subdivision when correction is on and it succeeds,
  /// the bilinear grid otherwise.
  void BuildCells(const TTexPolygon& quad, std::vector<TTexPolygon>& cells) const;

  template <class Destination, class Plane>
  void Draw(Destination& destination, const Plane& source, const TTexPolygon& quad,
            const TTexMapParam& param) const {
    std::vector<TTexPolygon> cells;
    BuildCells(quad, cells);
    RasterTexPolygons(destination, source, cells, param);
  }

 private:
  TGridMapper grid_;
  TProjectiveMapper projective_;
  bool correct_ = true;
};

/// The mesh: each cell a bicubic Catmull-Rom patch through the control points, cut into n x n quads;
/// the source is linear inside a cell.
class TMeshMapper {
 public:
  void SetSubdivision(std::int32_t n) { count_ = n > 0 ? n : count_; }
  std::int32_t GetSubdivision() const { return count_; }
  /// Control point (column, row), clamped into the mesh; outside it extrapolated linearly from the edge,
  /// on both axes, so that a turned mesh keeps straight edges straight.
  static CVector2d ControlPoint(const TTexMapMesh& mesh, std::int32_t column, std::int32_t row);
  /// The (n + 1) x (n + 1) destination points of cell (row p, column q).
  void PatchPoints(const TTexMapMesh& mesh, std::int32_t p, std::int32_t q, TPointGrid& grid) const;
  void BuildCells(const TTexMapMesh& mesh, std::vector<TTexPolygon>& cells) const;

  template <class Destination, class Plane>
  void Draw(Destination& destination, const Plane& source, const TTexMapMesh& mesh,
            const TTexMapParam& param) const {
    std::vector<TTexPolygon> cells;
    BuildCells(mesh, cells);
    RasterTexPolygons(destination, source, cells, param);
  }

 private:
  std::int32_t count_ = 8;
};

}  // namespace zenk
