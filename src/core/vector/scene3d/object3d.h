#pragma once
// One reference object of a 3D perspective scene (a camera, box, plane, roof, stairway or imported
// model) and the camera record that scenes and camera objects share. Lengths are centimetres, angles
// radians, the field of view degrees.
#include <cstdint>
#include <string>

#include "core/vector/scene3d/matrix4.h"
#include "core/vector/scene3d/mesh3d.h"

namespace zenk {

enum class Object3DKind : std::int32_t {
  None = 0,
  Camera = 1,
  Box = 2,
  Plane = 3,
  Roof = 4,
  Stairway = 5,
  Model = 7
};

inline constexpr std::uint32_t DefaultObjectColor = 0xff40ff40;
inline constexpr std::uint32_t DefaultStageColor = 0xffd0d0d0;

class CObject3D;

struct TCamera3D {
  CVector3 eye;
  double ry = 0;
  double rx = -3.14159265358979323846 / 6;
  double rz = 0;
  double angle = 90;
  CVector3 target;
  double distance = 600;

  TCamera3D() { UpdateEye(); }
  void Reset();
  /// The eye looks at the target from `distance` along (0, 0, 1) turned by rx, then ry.
  void UpdateEye();
  void LoadFrom(const CObject3D& camera);
  bool Equals(const CObject3D& camera) const;
  void CopyFrom(const TCamera3D& other);
};

struct TCameraParams3D {
  double ax = 0, ay = 0, az = 0, distance = 600, rx = 0, ry = 0, rz = 0, angle = 90;
  bool defaultCamera = false;
};
struct TBoxParams3D {
  double x = 0, y = 0, z = 0;
};
struct TPlaneParams3D {
  double x = 0, z = 0;
  std::int32_t cellsX = 1, cellsZ = 1;
  bool stage = false;
};
struct TRoofParams3D {
  double x = 0, y = 0, z = 0, m = 0.5;
};
struct TStairwayParams3D {
  double x = 0, y = 0, z = 0;
  std::int32_t n = 1;
};
struct TModelParams3D {
  double minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
  double sizeX = 0, sizeY = 0, sizeZ = 0;
  double scaleX = 1, scaleY = 1, scaleZ = 1;
};

class CObject3D {
 public:
  void SetBox(double x, double y, double z);
  void SetPlane(double x, double z, std::int32_t cellsX, std::int32_t cellsZ);
  void SetRoof(double x, double y, double z, double m);
  void SetStairway(double x, double y, double z, std::int32_t n);
  void SetCameraFrom(const TCamera3D& camera);
  /// Copies the lists (faces naming a missing vertex are dropped), stores the extents and sizes the model.
  void SetModel(const CVertices3D& vertices, const CMesh3D& faces, double x, double y, double z);
  /// Scale per axis = size / extent; an axis without extent keeps scale 1.
  void SetModelSize(double x, double y, double z);
  /// Turns a model's vertices a quarter about each flagged axis and swaps the sizes of the turned axes,
  /// so that the model keeps its shape.
  void TurnModel90(bool x, bool y, bool z);
  /// Turns every face of a model the other way (its normals point inwards then outwards).
  void FlipModelWinding();
  /// Mirrors a model within its extents on each flagged axis, keeping its faces facing out.
  void MirrorModel(bool x, bool y, bool z);
  void SetBoundingBox(double minX, double maxX, double minY, double maxY, double minZ, double maxZ);
  void RebuildMesh();
  /// Sets py so that the lowest used vertex of the placed object lies at height h; an object without
  /// faces keeps its height.
  void PlaceOnGround(double h);
  void Move(double dx, double dz) {
    position.x += dx;
    position.z += dz;
  }
  void MoveUp(double dy) { position.y += dy; }
  void CopyFrom(const CObject3D& other);

  bool IsStage() const { return kind_ == Object3DKind::Plane && plane_.stage; }
  bool IsMovable() const { return !IsStage() && kind_ != Object3DKind::Camera; }
  /// Placement without the camera: the object's position, rotations and, for a model, scale.
  CMatrix4 GetPlacement(double yaw) const;

  Object3DKind GetKind() const { return kind_; }
  std::uint32_t GetColor() const { return color_; }
  void SetColor(std::uint32_t color) { color_ = color | 0xff000000u; }
  bool GetVisible() const { return visible; }
  TCameraParams3D& GetCameraParams() { return camera_; }
  const TCameraParams3D& GetCameraParams() const { return camera_; }
  const TBoxParams3D& GetBoxParams() const { return box_; }
  TPlaneParams3D& GetPlaneParams() { return plane_; }
  const TPlaneParams3D& GetPlaneParams() const { return plane_; }
  const TRoofParams3D& GetRoofParams() const { return roof_; }
  const TStairwayParams3D& GetStairwayParams() const { return stairway_; }
  const TModelParams3D& GetModelParams() const { return model_; }
  const CVertices3D& GetVertices() const { return vertices_; }
  const CMesh3D& GetMesh() const { return faces_; }

  std::u16string name;
  bool visible = true;
  CVector3 position;
  double ry = 0;
  double rx = 0;
  double rz = 0;
  bool billboard = false;
  std::int32_t divlong = 1;
  std::int32_t divshort = 1;

 private:
  Object3DKind kind_ = Object3DKind::None;
  TCameraParams3D camera_;
  TBoxParams3D box_;
  TPlaneParams3D plane_;
  TRoofParams3D roof_;
  TStairwayParams3D stairway_;
  TModelParams3D model_;
  std::uint32_t color_ = 0xffff0000;
  CVertices3D vertices_;
  CMesh3D faces_;
};

}  // namespace zenk
