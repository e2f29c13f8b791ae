/*
 * Cuts a textured quad or a mesh of control points into small quads with their own screen and
 * texture corners, and appends them to the caller's `cells`. A quad is split recursively through
 * vanishing points, or by an even bilinear grid when that is switched off or fails. A mesh is
 * sampled patch by patch along Catmull-Rom curves into a point grid. Quads are read and written
 * with corners in the order top left, top right, bottom right, bottom left.
 */
#include "core/raster/transform/tex_mappers.h"

#include <cmath>

#include "core/raster/geom/catmull_rom.h"
#include "core/raster/geom/units.h"

namespace zenk {
namespace {

// Directions within this many degrees count as the same (or as vertical).
constexpr double AngleToleranceDeg = 0.05;
constexpr double kTwoPi = 6.28318530717958647692;

// Direction from p2 to p1, in degrees from 0 up to but not including 360. The upper check follows
// the addition because a tiny negative angle plus two pi can round to exactly two pi.
double DirectionDegrees(const CLine& line) {
  double a = VectorAngle(line.p1.y - line.p2.y, line.p1.x - line.p2.x);
  if (a < 0) a += kTwoPi;
  if (a >= kTwoPi) a -= kTwoPi;
  return RadToDeg(a);
}

bool Intersect(CLine a, CLine b, CVector2d& out) {
  SnapNearlyVertical(a, b);
  return IntersectLinesStrict(a, b, out);
}

// The guide through the centre toward the vanishing point of two opposite edges, or along their common
// direction when they are parallel.
bool GuideLine(const CVector2d& centre, CLine a, CLine b, CLine& guide) {
  SnapNearlyVertical(a, b);
  if (AreLinesParallel(a, b)) {
    // Adding the two edge vectors averages their directions, so both edges must run the same way;
    // opposite ones would cancel out.
    const CVector2d d = (a.p1 - a.p2) + (b.p1 - b.p2);
    guide = CLine(centre, centre + d);
    return true;
  }
  CVector2d vanishing;
  if (!IntersectLinesStrict(a, b, vanishing)) return false;
  guide = CLine(centre, vanishing);
  return true;
}

CVector2d Mid(const CVector2d& a, const CVector2d& b) {
  return CVector2d((a.x + b.x) * 0.5, (a.y + b.y) * 0.5);
}

TTexPolygon Quad(const TTexVertex& a, const TTexVertex& b, const TTexVertex& c, const TTexVertex& d) {
  TTexPolygon quad;
  for (const TTexVertex* v : {&a, &b, &c, &d}) quad.AddVertex(v->x, v->y, v->u, v->v);
  return quad;
}

}  // namespace

void ResizePointGrid(TPointGrid& grid, std::int32_t count) {
  const std::size_t n = static_cast<std::size_t>(std::max(count, 0)) + 1;
  grid.resize(n);
  for (auto& row : grid) row.resize(n);
}

// Returns 1 when all turns go the same way, -1 when they are mixed and 0 when no turn is found or
// there are fewer than three points. The sign of each cross product sets bit 1 or 2, so 3 means
// both were seen. For (0,0), (1,0), (1,1), (0,1) every z is 1, giving 1.
int ConvexityTest(const std::vector<CVector2d>& points) {
  const std::size_t n = points.size();
  if (n < 3) return 0;
  int turns = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const CVector2d& p = points[i];
    const CVector2d& a = points[(i + 1) % n];
    const CVector2d& b = points[(i + 2) % n];
    const double z = (a.x - p.x) * (b.y - a.y) - (a.y - p.y) * (b.x - a.x);
    if (z < 0) turns |= 1;
    if (z > 0) turns |= 2;
    if (turns == 3) return -1;
  }
  return turns != 0 ? 1 : 0;
}

bool IsNearlyVertical(const CLine& line) {
  const double degrees = DirectionDegrees(line);
  return std::fabs(degrees - 90.0) < AngleToleranceDeg || std::fabs(degrees - 270.0) < AngleToleranceDeg;
}

// Makes a nearly vertical line exactly vertical by giving p1 the x of p2. A rise of 1000 with a
// run of 0.5 is about 0.03 degrees off and is snapped.
void SnapNearlyVertical(CLine& a, CLine& b) {
  if (IsNearlyVertical(a)) a.p1.x = a.p2.x;
  if (IsNearlyVertical(b)) b.p1.x = b.p2.x;
}

// Compares directions, not just slopes: the same line with its ends swapped differs by 180 degrees
// and does not count as parallel, so callers pass both edges in the same sense.
bool AreLinesParallel(const CLine& a, const CLine& b) {
  return std::fabs(DirectionDegrees(a) - DirectionDegrees(b)) < AngleToleranceDeg;
}

// Bilinear mix of the four corners, for position and texture alike: `a` runs along the top edge,
// `b` down the side. With count_ 4, a 1 and b 2, the corners weigh 0.375, 0.125, 0.125 and 0.375.
TTexVertex TGridMapper::GridPoint(const TTexPolygon& quad, std::int32_t a, std::int32_t b) const {
  const double t = static_cast<double>(a) / count_;
  const double s = static_cast<double>(b) / count_;
  const TTexVertex* p = quad.vertices;
  const auto mix = [&](double TTexVertex::*field) {
    const double top = (1 - t) * p[0].*field + t * p[1].*field;
    const double bottom = (1 - t) * p[3].*field + t * p[2].*field;
    return (1 - s) * top + s * bottom;
  };
  return {mix(&TTexVertex::x), mix(&TTexVertex::y), mix(&TTexVertex::u), mix(&TTexVertex::v)};
}

void TGridMapper::BuildCells(const TTexPolygon& quad, std::vector<TTexPolygon>& cells) const {
  if (quad.GetCount() < 4) return;
  cells.reserve(cells.size() + static_cast<std::size_t>(count_) * count_);
  for (std::int32_t i = 0; i < count_; ++i) {
    for (std::int32_t j = 0; j < count_; ++j) {
      // Neighbouring cells compute a shared corner from the same arguments, so their edges meet
      // exactly.
      cells.push_back(Quad(GridPoint(quad, j, i), GridPoint(quad, j + 1, i), GridPoint(quad, j + 1, i + 1),
                           GridPoint(quad, j, i + 1)));
    }
  }
}

void TProjectiveMapper::SetDepth(std::int32_t depth) {
  if (depth >= 1 && depth <= kMaxDepth) depth_ = depth;
}

bool TProjectiveMapper::IsConvexQuad(const TTexPolygon& quad) {
  std::vector<CVector2d> points;
  points.reserve(static_cast<std::size_t>(quad.GetCount()));
  for (int i = 0; i < quad.GetCount(); ++i) points.emplace_back(quad.vertices[i].x, quad.vertices[i].y);
  return ConvexityTest(points) == 1;
}

// Finds where the centre and edge midpoints of a square land in perspective. The diagonals cross
// at the centre; a guide through it toward the vanishing point of two opposite edges cuts the
// other two at their midpoints. For top (1,0)-(3,0) and bottom (0,4)-(4,4) the centre is (2,
// 1.33), not (2, 2). On failure some outputs may already be set.
bool TProjectiveMapper::ProjectiveMidpoints(const CVector2d& p00, const CVector2d& p10, const CVector2d& p01,
                                            const CVector2d& p11, CVector2d& centre, CVector2d& top,
                                            CVector2d& bottom, CVector2d& left, CVector2d& right) {
  if (!Intersect(CLine(p00, p11), CLine(p10, p01), centre)) return false;
  const CLine leftEdge(p00, p01);
  const CLine rightEdge(p10, p11);
  const CLine topEdge(p00, p10);
  const CLine bottomEdge(p01, p11);
  CLine guide;
  if (!GuideLine(centre, leftEdge, rightEdge, guide)) return false;
  if (!Intersect(guide, topEdge, top) || !Intersect(guide, bottomEdge, bottom)) return false;
  if (!GuideLine(centre, topEdge, bottomEdge, guide)) return false;
  return Intersect(guide, leftEdge, left) && Intersect(guide, rightEdge, right);
}

bool TProjectiveMapper::SubdivideCell(std::vector<CVector2d>& screen, std::vector<CVector2d>& texture,
                                      std::int32_t side, std::int32_t row, std::int32_t column,
                                      std::int32_t half) {
  const auto at = [side](std::int32_t r, std::int32_t c) { return static_cast<std::size_t>(r) * side + c; };
  const std::size_t tl = at(row - half, column - half);
  const std::size_t tr = at(row - half, column + half);
  const std::size_t bl = at(row + half, column - half);
  const std::size_t br = at(row + half, column + half);
  const std::size_t mc = at(row, column);
  const std::size_t mt = at(row - half, column);
  const std::size_t mb = at(row + half, column);
  const std::size_t ml = at(row, column - half);
  const std::size_t mr = at(row, column + half);
  if (!ProjectiveMidpoints(screen[tl], screen[tr], screen[bl], screen[br], screen[mc], screen[mt], screen[mb],
                           screen[ml], screen[mr])) {
    return false;
  }
  texture[mt] = Mid(texture[tl], texture[tr]);
  texture[mb] = Mid(texture[bl], texture[br]);
  texture[ml] = Mid(texture[tl], texture[bl]);
  texture[mr] = Mid(texture[tr], texture[br]);
  texture[mc].Set((texture[tl].x + texture[tr].x) * 0.5, (texture[tl].y + texture[bl].y) * 0.5);
  return true;
}

bool TProjectiveMapper::BuildCells(const TTexPolygon& quad, std::vector<TTexPolygon>& cells) const {
  if (quad.GetCount() < 4 || !IsConvexQuad(quad)) return false;
  const std::int32_t m = 1 << depth_;
  const std::int32_t side = m + 1;
  std::vector<CVector2d> screen(static_cast<std::size_t>(side) * side);
  std::vector<CVector2d> texture(screen.size());
  const auto at = [side](std::int32_t row, std::int32_t col) {
    return static_cast<std::size_t>(row) * side + col;
  };
  const std::size_t corner[4] = {at(0, 0), at(0, m), at(m, m), at(m, 0)};
  for (int i = 0; i < 4; ++i) {
    screen[corner[i]].Set(quad.vertices[i].x, quad.vertices[i].y);
    texture[corner[i]].Set(quad.vertices[i].u, quad.vertices[i].v);
  }
  for (std::int32_t level = 0; level < depth_; ++level) {
    // Each level halves the cells and takes its corners from the level before, so the order
    // matters. At depth 2, m is 4: level 0 has its centre at 2 with e 2, level 1 has centres at 1
    // and 3 with e 1.
    const std::int32_t e = m >> (level + 1);
    const std::int32_t n = 1 << level;
    for (std::int32_t r = 0; r < n; ++r) {
      for (std::int32_t c = 0; c < n; ++c) {
        if (!SubdivideCell(screen, texture, side, e + 2 * e * r, e + 2 * e * c, e)) return false;
      }
    }
  }
  const auto vertex = [&](std::int32_t row, std::int32_t col) {
    const std::size_t i = at(row, col);
    return TTexVertex{screen[i].x, screen[i].y, texture[i].x, texture[i].y};
  };
  // Cells are appended only after every split has succeeded, so a failure leaves `cells` as it
  // was.
  cells.reserve(cells.size() + static_cast<std::size_t>(m) * m);
  for (std::int32_t k = 0; k < m; ++k) {
    for (std::int32_t i = 0; i < m; ++i) {
      cells.push_back(Quad(vertex(k, i), vertex(k, i + 1), vertex(k + 1, i + 1), vertex(k + 1, i)));
    }
  }
  return true;
}

// Trimming back to the old size ensures that nothing from a failed projective attempt stays beside
// the grid cells.
void TPerspectiveMapper::BuildCells(const TTexPolygon& quad, std::vector<TTexPolygon>& cells) const {
  const std::size_t before = cells.size();
  if (correct_ && projective_.BuildCells(quad, cells)) return;
  cells.resize(before);
  grid_.BuildCells(quad, cells);
}

// Positions outside the mesh are extrapolated by mirroring the neighbour through the border point:
// x 10 and 30 at the left border give -10 for column -1. Border patches thus get four control
// points too. A row with a single point returns that point, since the clamp makes both indices
// equal.
CVector2d TMeshMapper::ControlPoint(const TTexMapMesh& mesh, std::int32_t column, std::int32_t row) {
  if (mesh.empty() || mesh[0].empty()) return {};
  const std::int32_t rows = static_cast<std::int32_t>(mesh.size());
  const auto point = [&](std::int32_t c, std::int32_t r) {
    const auto& line = mesh[static_cast<std::size_t>(r)];
    const std::int32_t last = static_cast<std::int32_t>(line.size()) - 1;
    const auto get = [&](std::int32_t i) {
      const TTexMapVertex& v = line[static_cast<std::size_t>(std::clamp(i, 0, last))];
      return CVector2d(v.x, v.y);
    };
    if (c < 0) return get(0) + (get(0) - get(1));
    if (c > last) return get(last) + (get(last) - get(last - 1));
    return get(c);
  };
  const std::int32_t last = rows - 1;
  const auto clampedRow = [&](std::int32_t r) { return point(column, std::clamp(r, 0, last)); };
  if (row < 0) return clampedRow(0) + (clampedRow(0) - clampedRow(1));
  if (row > last) return clampedRow(last) + (clampedRow(last) - clampedRow(last - 1));
  return clampedRow(row);
}

// Fills grid[i][k], with i running down the patch and k across. For each k the four control rows
// are evaluated across once, then a curve through those results yields the whole column. The patch
// lies between controls 1 and 2; the outer ones shape its slope at the borders.
void TMeshMapper::PatchPoints(const TTexMapMesh& mesh, std::int32_t p, std::int32_t q,
                              TPointGrid& grid) const {
  ResizePointGrid(grid, count_);
  CVector2d control[4][4];
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) control[r][c] = ControlPoint(mesh, q - 1 + c, p - 1 + r);
  }
  for (std::int32_t k = 0; k <= count_; ++k) {
    const double t = static_cast<double>(k) / count_;
    CVector2d across[4];
    for (int r = 0; r < 4; ++r)
      CatmullRomPoint(across[r], control[r][0], control[r][1], control[r][2], control[r][3], t);
    for (std::int32_t i = 0; i <= count_; ++i) {
      CatmullRomPoint(grid[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)], across[0], across[1],
                      across[2], across[3], static_cast<double>(i) / count_);
    }
  }
}

void TMeshMapper::BuildCells(const TTexMapMesh& mesh, std::vector<TTexPolygon>& cells) const {
  const std::int32_t rows = static_cast<std::int32_t>(mesh.size());
  if (rows < 2) return;
  const std::int32_t columns = static_cast<std::int32_t>(mesh[0].size());
  for (const auto& line : mesh) {
    if (static_cast<std::int32_t>(line.size()) != columns) return;
  }
  if (columns < 2) return;
  TPointGrid grid;
  const std::int32_t n = count_;
  cells.reserve(cells.size() + static_cast<std::size_t>(rows - 1) * (columns - 1) * n * n);
  for (std::int32_t p = 0; p + 1 < rows; ++p) {
    for (std::int32_t q = 0; q + 1 < columns; ++q) {
      PatchPoints(mesh, p, q, grid);
      const TTexMapVertex& origin = mesh[p][q];
      // Only positions follow the curves; texture steps stay linear. With u going from 0 to 64 and
      // n 4, du is 16 and b 3 gives 48.
      const double du = (mesh[p][q + 1].u - origin.u) / n;
      const double dv = (mesh[p + 1][q].v - origin.v) / n;
      for (std::int32_t i = 0; i < n; ++i) {
        for (std::int32_t j = 0; j < n; ++j) {
          const auto vertex = [&](std::int32_t a, std::int32_t b) {
            const CVector2d& d = grid[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
            return TTexVertex{d.x, d.y, origin.u + b * du, origin.v + a * dv};
          };
          cells.push_back(Quad(vertex(i, j), vertex(i, j + 1), vertex(i + 1, j + 1), vertex(i + 1, j)));
        }
      }
    }
  }
}

}  // namespace zenk
