/*
 * Keeps the state of scene objects and of the viewing camera, and rebuilds what is derived from
 * it. SetBox, SetPlane, SetRoof and SetStairway store the parameters and the kind, then call
 * RebuildMesh, which picks the generator by the kind. A model's vertices cannot be generated, so
 * SetModel stores the lists themselves and a scale that GetPlacement applies through the matrix.
 * In TCamera3D the eye is derived too, so a change to the target, distance, rx or ry must be
 * followed by UpdateEye.
 */
#include "core/vector/scene3d/object3d.h"

#include <algorithm>
#include <utility>

namespace zenk {

void TCamera3D::Reset() {
  *this = TCamera3D();
  UpdateEye();
}

// The eye lies behind the target, against the view direction: with rx = ry = 0, distance 100 and
// the target at the origin it is at (0, 0, -100). rz does not enter.
void TCamera3D::UpdateEye() {
  CVector3 d(0, 0, 1);
  d.RotateX(rx);
  d.RotateY(ry);
  d.Scale(distance);
  eye = target;
  eye.Sub(d);
}

void TCamera3D::LoadFrom(const CObject3D& camera) {
  const TCameraParams3D& c = camera.GetCameraParams();
  target = {c.ax, c.ay, c.az};
  distance = c.distance;
  rx = c.rx;
  ry = c.ry;
  rz = c.rz;
  angle = c.angle;
  UpdateEye();
}

bool TCamera3D::Equals(const CObject3D& camera) const {
  const TCameraParams3D& c = camera.GetCameraParams();
  // Exact comparison works because LoadFrom and SetCameraFrom copy the numbers unchanged. The eye
  // is left out, as it follows from the rest.
  return distance == c.distance && rx == c.rx && ry == c.ry && rz == c.rz &&
         target == CVector3(c.ax, c.ay, c.az) && angle == c.angle;
}

void TCamera3D::CopyFrom(const TCamera3D& other) {
  *this = other;
  UpdateEye();
}

void CObject3D::SetBox(double x, double y, double z) {
  box_ = {x, y, z};
  kind_ = Object3DKind::Box;
  RebuildMesh();
}

void CObject3D::SetPlane(double x, double z, std::int32_t cellsX, std::int32_t cellsZ) {
  plane_.x = x;
  plane_.z = z;
  // MakePlane divides by both counts, so 0 or less becomes 1.
  plane_.cellsX = std::max(1, cellsX);
  plane_.cellsZ = std::max(1, cellsZ);
  kind_ = Object3DKind::Plane;
  RebuildMesh();
}

void CObject3D::SetRoof(double x, double y, double z, double m) {
  roof_ = {x, y, z, m};
  kind_ = Object3DKind::Roof;
  RebuildMesh();
}

void CObject3D::SetStairway(double x, double y, double z, std::int32_t n) {
  stairway_ = {x, y, z, std::clamp(n, 1, 1024)};
  kind_ = Object3DKind::Stairway;
  RebuildMesh();
}

void CObject3D::SetCameraFrom(const TCamera3D& camera) {
  kind_ = Object3DKind::Camera;
  camera_ = {camera.target.x, camera.target.y, camera.target.z,
             camera.distance, camera.rx,       camera.ry,
             camera.rz,       camera.angle,    false};
  RebuildMesh();
}

void CObject3D::SetModel(const CVertices3D& vertices, const CMesh3D& faces, double x, double y, double z) {
  vertices_.CopyFrom(vertices);
  faces_.CopyFrom(faces);
  faces_.DropFacesOutside(vertices_.GetCount());
  // An empty vertex list leaves the previous extents in place.
  vertices_.GetExtents(model_.minX, model_.maxX, model_.minY, model_.maxY, model_.minZ, model_.maxZ);
  SetModelSize(x, y, z);
}

void CObject3D::SetModelSize(double x, double y, double z) {
  const auto scaleOf = [](double size, double low, double high) {
    const double extent = high - low;
    // Size 30 over an extent of 4 gives 7.5. A flat axis has nothing to stretch and gets 1 instead
    // of a division by zero.
    return extent != 0 ? size / extent : 1.0;
  };
  model_.sizeX = x;
  model_.sizeY = y;
  model_.sizeZ = z;
  model_.scaleX = scaleOf(x, model_.minX, model_.maxX);
  model_.scaleY = scaleOf(y, model_.minY, model_.maxY);
  model_.scaleZ = scaleOf(z, model_.minZ, model_.maxZ);
  kind_ = Object3DKind::Model;
}

void CObject3D::TurnModel90(bool x, bool y, bool z) {
  if (kind_ != Object3DKind::Model) return;
  double sx = model_.sizeX, sy = model_.sizeY, sz = model_.sizeZ;
  // The sizes trade places in the same x, y, z order as the turns in Rotate90: 10, 30, 20 turned
  // about x becomes 10, 20, 30.
  if (x) std::swap(sy, sz);
  if (y) std::swap(sx, sz);
  if (z) std::swap(sx, sy);
  CVertices3D turned;
  turned.CopyFrom(vertices_);
  turned.Rotate90(x, y, z);
  const CMesh3D faces = faces_;
  SetModel(turned, faces, sx, sy, sz);
}

void CObject3D::FlipModelWinding() {
  if (kind_ == Object3DKind::Model) faces_.FlipWinding();
}

void CObject3D::MirrorModel(bool x, bool y, bool z) {
  if (kind_ != Object3DKind::Model) return;
  vertices_.Mirror(x, y, z);
  faces_.FlipWinding();
}

void CObject3D::SetBoundingBox(double minX, double maxX, double minY, double maxY, double minZ, double maxZ) {
  vertices_.MakeBoxExtents(minX, maxX, minY, maxY, minZ, maxZ);
  faces_.MakeBox();
  kind_ = Object3DKind::Box;
}

void CObject3D::RebuildMesh() {
  vertices_.Clear();
  faces_.Clear();
  switch (kind_) {
    case Object3DKind::Box:
      vertices_.MakeBox(box_.x, box_.y, box_.z);
      faces_.MakeBox();
      break;
    case Object3DKind::Plane:
      vertices_.MakePlane(plane_.x, plane_.z, plane_.cellsX, plane_.cellsZ);
      faces_.MakePlane(plane_.cellsX, plane_.cellsZ);
      break;
    case Object3DKind::Roof:
      vertices_.MakeRoof(roof_.x, roof_.y, roof_.z, roof_.m);
      faces_.MakeRoof();
      break;
    case Object3DKind::Stairway:
      vertices_.MakeStairway(stairway_.x, stairway_.y, stairway_.z, stairway_.n);
      faces_.MakeStairway(stairway_.n);
      break;
    // Cameras and models have no generator and end up with empty lists.
    default:
      break;
  }
}

CMatrix4 CObject3D::GetPlacement(double yaw) const {
  // Only models carry a scale, as the generated shapes have their size in the vertices. yaw is
  // used in place of ry.
  if (kind_ == Object3DKind::Model) {
    return MakeModelMatrix(position, rx, yaw, rz, model_.scaleX, model_.scaleY, model_.scaleZ);
  }
  return MakeObjectMatrix(position, rx, yaw, rz);
}

void CObject3D::PlaceOnGround(double h) {
  // A temporary object with the same turn and scale but the default position gives heights
  // relative to the object's own origin.
  CObject3D origin;
  origin.kind_ = kind_;
  origin.model_ = model_;
  origin.rx = rx;
  origin.rz = rz;
  const CMatrix4 m = origin.GetPlacement(ry);
  double lowest = 999999999.9;
  bool any = false;
  for (std::int32_t i = 0; i < faces_.GetCount(); ++i) {
    const CFace3D* f = faces_.GetFace(i);
    for (int k = 0; k < f->count; ++k) {
      const CVertex3D* v = vertices_.GetVertex(f->index[k]);
      if (v == nullptr) continue;
      lowest = std::min(lowest, m.TransformPoint(v->position).y);
      any = true;
    }
  }
  // With the lowest point at -5 and h = 0 the object moves to y = 5. Only vertices used by faces
  // count, and without any the object stays where it is.
  if (any) position.y = h - lowest;
}

void CObject3D::CopyFrom(const CObject3D& other) {
  kind_ = other.kind_;
  camera_ = other.camera_;
  box_ = other.box_;
  plane_ = other.plane_;
  roof_ = other.roof_;
  stairway_ = other.stairway_;
  model_ = other.model_;
  name = other.name;
  position = other.position;
  rx = other.rx;
  ry = other.ry;
  rz = other.rz;
  billboard = other.billboard;
  divlong = other.divlong;
  divshort = other.divshort;
  color_ = other.color_;
  visible = other.visible;
  // Must follow the copied kind and parameters. For a model it empties the lists, so these are
  // copied afterwards, and other must be a different object.
  RebuildMesh();
  if (kind_ == Object3DKind::Model) {
    vertices_.CopyFrom(other.vertices_);
    faces_.CopyFrom(other.faces_);
  }
}

}  // namespace zenk
