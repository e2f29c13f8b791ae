/*
 * Generates the vertex and face lists of the simple shapes and edits lists that came from
 * elsewhere. A shape is whole only when the matching Make methods of CVertices3D and CMesh3D run
 * with the same cell or step counts, because the faces name vertices by the order in which they
 * were added. The vertex generators and CopyFrom refresh the axis values through UpdateAxes, while
 * adding single vertices leaves them as they were.
 */
#include "core/vector/scene3d/mesh3d.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zenk {

const CVertex3D* CVertices3D::GetVertex(std::int64_t i) const {
  return i >= 0 && i < static_cast<std::int64_t>(vertices_.size()) ? &vertices_[i] : nullptr;
}

void CVertices3D::CopyFrom(const CVertices3D& other) {
  vertices_ = other.vertices_;
  UpdateAxes();
}

void CVertices3D::Clear() {
  vertices_.clear();
  longest_ = shortest_ = flat_ = -1;
}

void CVertices3D::GetExtents(double& minX, double& maxX, double& minY, double& maxY, double& minZ,
                             double& maxZ) const {
  if (vertices_.empty()) return;
  minX = maxX = vertices_[0].position.x;
  minY = maxY = vertices_[0].position.y;
  minZ = maxZ = vertices_[0].position.z;
  for (const CVertex3D& v : vertices_) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
    minZ = std::min(minZ, v.position.z);
    maxZ = std::max(maxZ, v.position.z);
  }
}

void CVertices3D::UpdateAxes() {
  longest_ = shortest_ = flat_ = -1;
  if (vertices_.empty()) return;
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
  GetExtents(x0, x1, y0, y1, z0, z1);
  const double e[3] = {std::fabs(x1 - x0), std::fabs(y1 - y0), std::fabs(z1 - z0)};
  // Strict comparisons leave a tie at -1: extents 4, 2, 2 give longest 0 and no shortest axis.
  for (int a = 0; a < 3; ++a) {
    const double p = e[(a + 1) % 3];
    const double q = e[(a + 2) % 3];
    if (e[a] > p && e[a] > q) longest_ = a;
    if (e[a] < p && e[a] < q) shortest_ = a;
  }
  // The last zero extent wins: 0, 5, 0 gives 2.
  for (int a = 0; a < 3; ++a) {
    if (e[a] == 0) flat_ = a;
  }
}

void CVertices3D::Mirror(bool x, bool y, bool z) {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
  // The extents are taken before any vertex moves. With x from 2 to 5, a vertex at 3 goes to 5 -
  // (3 - 2) = 4.
  GetExtents(x0, x1, y0, y1, z0, z1);
  for (CVertex3D& v : vertices_) {
    if (x) v.position.x = x1 - (v.position.x - x0);
    if (y) v.position.y = y1 - (v.position.y - y0);
    if (z) v.position.z = z1 - (v.position.z - z0);
  }
}

// Each turn works on the result of the one before: with all three flags (1, 2, 3) becomes (1, -3,
// 2), then (-2, -3, 1), then (3, -2, 1). The axis values are not refreshed here.
void CVertices3D::Rotate90(bool x, bool y, bool z) {
  for (CVertex3D& v : vertices_) {
    CVector3& p = v.position;
    if (x) p = {p.x, -p.z, p.y};
    if (y) p = {-p.z, p.y, p.x};
    if (z) p = {-p.y, p.x, p.z};
  }
}

void CVertices3D::MakeBox(double x, double y, double z) {
  const double hx = x / 2;
  const double hz = z / 2;
  MakeBoxExtents(-hx, hx, 0, y, -hz, hz);
}

void CVertices3D::MakeBoxExtents(double x0, double x1, double y0, double y1, double z0, double z1) {
  // The top corners come first and each bottom corner follows four places after the one above it;
  // CMesh3D::MakeBox relies on this order.
  vertices_.clear();
  AddModelVertex(x0, y1, z1);
  AddModelVertex(x1, y1, z1);
  AddModelVertex(x1, y1, z0);
  AddModelVertex(x0, y1, z0);
  AddModelVertex(x0, y0, z1);
  AddModelVertex(x1, y0, z1);
  AddModelVertex(x1, y0, z0);
  AddModelVertex(x0, y0, z0);
  UpdateAxes();
}

// nx and nz must be at least 1 because they divide. Vertices run row by row along x, nx + 1 to a
// row: x = 10 with nx = 2 gives -5, 0 and 5.
void CVertices3D::MakePlane(double x, double z, std::int32_t nx, std::int32_t nz) {
  vertices_.clear();
  for (std::int32_t i = 0; i <= nz; ++i) {
    for (std::int32_t j = 0; j <= nx; ++j) AddModelVertex((x / nx) * j - x / 2, 0, (z / nz) * i - z / 2);
  }
  UpdateAxes();
}

void CVertices3D::MakeRoof(double x, double y, double z, double m) {
  const double hx = x / 2;
  const double hz = z / 2;
  // m moves the ridge across the depth: 0 puts it above the +z edge, 0.5 in the middle, 1 above
  // the -z edge.
  const double r = (0.5 - m) * z;
  vertices_.clear();
  AddModelVertex(-hx, y, r);
  AddModelVertex(hx, y, r);
  AddModelVertex(-hx, 0, -hz);
  AddModelVertex(hx, 0, -hz);
  AddModelVertex(-hx, 0, hz);
  AddModelVertex(hx, 0, hz);
  UpdateAxes();
}

// y and z are the rise and depth of one step, so n = 3 with y = 15 climbs to 45. Steps share no
// vertices: each adds four for the riser and four for the tread.
void CVertices3D::MakeStairway(double x, double y, double z, std::int32_t n) {
  const double hx = x / 2;
  vertices_.clear();
  for (std::int32_t i = 0; i < n; ++i) {
    const double y0 = y * i;
    const double y1 = y * (i + 1);
    const double z0 = z * i;
    const double z1 = z * (i + 1);
    AddModelVertex(-hx, y1, z0);
    AddModelVertex(hx, y1, z0);
    AddModelVertex(hx, y0, z0);
    AddModelVertex(-hx, y0, z0);
    AddModelVertex(-hx, y1, z1);
    AddModelVertex(hx, y1, z1);
    AddModelVertex(hx, y1, z0);
    AddModelVertex(-hx, y1, z0);
  }
  UpdateAxes();
}

void CMesh3D::AddTriangle(std::int32_t a, std::int32_t b, std::int32_t c) {
  faces_.push_back({3, {a, b, c, 0}});
}

void CMesh3D::AddQuad(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  faces_.push_back({4, {a, b, c, d}});
}

const CFace3D* CMesh3D::GetFace(std::int64_t i) const {
  return i >= 0 && i < static_cast<std::int64_t>(faces_.size()) ? &faces_[i] : nullptr;
}

// Both swaps reverse the order around the face: a quad 0, 1, 2, 3 becomes 0, 3, 2, 1. A second
// call restores it.
void CMesh3D::FlipWinding() {
  for (CFace3D& f : faces_) {
    if (f.count == 3) {
      std::swap(f.index[0], f.index[2]);
    } else {
      std::swap(f.index[1], f.index[3]);
    }
  }
}

void CMesh3D::DropFacesOutside(std::int32_t vertexCount) {
  std::erase_if(faces_, [vertexCount](const CFace3D& f) {
    // Checked first so that the loop below stays within the four indices.
    if (f.count != 3 && f.count != 4) return true;
    for (int k = 0; k < f.count; ++k) {
      if (f.index[k] < 0 || f.index[k] >= vertexCount) return true;
    }
    return false;
  });
}

void CMesh3D::MakeBox() {
  faces_.clear();
  AddQuad(0, 1, 2, 3);
  AddQuad(1, 5, 6, 2);
  AddQuad(3, 2, 6, 7);
  AddQuad(3, 7, 4, 0);
  AddQuad(1, 0, 4, 5);
  AddQuad(4, 7, 6, 5);
}

void CMesh3D::MakePlane(std::int32_t nx, std::int32_t nz) {
  faces_.clear();
  for (std::int32_t i = 0; i < nz; ++i) {
    for (std::int32_t j = 0; j < nx; ++j) {
      // With nx = 2, the first cell of the second row has a = 3 and the quad 3, 4, 7, 6.
      const std::int32_t a = j + (nx + 1) * i;
      AddQuad(a, a + 1, a + nx + 2, a + nx + 1);
    }
  }
}

void CMesh3D::MakeRoof() {
  faces_.clear();
  AddQuad(0, 1, 3, 2);
  AddQuad(2, 3, 5, 4);
  AddQuad(1, 0, 4, 5);
  AddTriangle(0, 2, 4);
  AddTriangle(1, 5, 3);
}

void CMesh3D::MakeStairway(std::int32_t n) {
  faces_.clear();
  for (std::int32_t i = 0; i < n; ++i) {
    // Must match the eight vertices per step that CVertices3D::MakeStairway adds.
    const std::int32_t b = 8 * i;
    AddQuad(b, b + 1, b + 2, b + 3);
    AddQuad(b + 4, b + 5, b + 6, b + 7);
  }
}

}  // namespace zenk
