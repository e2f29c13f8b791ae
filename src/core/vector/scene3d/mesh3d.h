#pragma once
// The vertices and faces of a scene object: the generated meshes of boxes, planes, roofs and stairways,
// and the lists that the model readers fill. Faces index into the owning object's vertex list.
#include <cstdint>
#include <vector>

#include "core/vector/scene3d/vector3.h"

namespace zenk {

struct CVertex3D {
  CVector3 position;
};

struct CFace3D {
  /// 3 or 4; the fourth index is ignored for triangles.
  std::int32_t count = 3;
  std::int32_t index[4] = {0, 0, 0, 0};
};

enum class Axis3D : std::int32_t { None = -1, X = 0, Y = 1, Z = 2 };

class CVertices3D {
 public:
  void AddVertex(const CVector3& position) { vertices_.push_back({position}); }
  void AddModelVertex(double x, double y, double z) { vertices_.push_back({{x, y, z}}); }
  /// Null outside [0, count).
  const CVertex3D* GetVertex(std::int64_t i) const;
  std::int32_t GetCount() const { return static_cast<std::int32_t>(vertices_.size()); }
  void CopyFrom(const CVertices3D& other);
  void Clear();

  /// The extents; the outputs stay untouched for an empty list.
  void GetExtents(double& minX, double& maxX, double& minY, double& maxY, double& minZ, double& maxZ) const;
  void UpdateAxes();
  std::int32_t GetLongestAxis() const { return longest_; }
  std::int32_t GetShortestAxis() const { return shortest_; }
  std::int32_t GetFlatAxis() const { return flat_; }

  /// Mirrors each flagged coordinate within the list's extents.
  void Mirror(bool x, bool y, bool z);
  /// A quarter turn about each flagged axis, in the order x, y, z.
  void Rotate90(bool x, bool y, bool z);

  void MakeBox(double x, double y, double z);
  void MakeBoxExtents(double x0, double x1, double y0, double y1, double z0, double z1);
  void MakePlane(double x, double z, std::int32_t nx, std::int32_t nz);
  void MakeRoof(double x, double y, double z, double m);
  void MakeStairway(double x, double y, double z, std::int32_t n);

 private:
  std::vector<CVertex3D> vertices_;
  std::int32_t longest_ = -1;
  std::int32_t shortest_ = -1;
  std::int32_t flat_ = -1;
};

class CMesh3D {
 public:
  void AddTriangle(std::int32_t a, std::int32_t b, std::int32_t c);
  void AddQuad(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
  /// Null outside [0, count).
  const CFace3D* GetFace(std::int64_t i) const;
  std::int32_t GetCount() const { return static_cast<std::int32_t>(faces_.size()); }
  void CopyFrom(const CMesh3D& other) { faces_ = other.faces_; }
  void Clear() { faces_.clear(); }
  /// Swaps the first and third index of triangles and the second and fourth of quads.
  void FlipWinding();
  /// Drops every face that names a vertex outside [0, vertexCount).
  void DropFacesOutside(std::int32_t vertexCount);

  void MakeBox();
  void MakePlane(std::int32_t nx, std::int32_t nz);
  void MakeRoof();
  void MakeStairway(std::int32_t n);

 private:
  std::vector<CFace3D> faces_;
};

}  // namespace zenk
