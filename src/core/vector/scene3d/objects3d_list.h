#pragma once
// The objects of one 3D scene (at most 1024), the active one and the selection, and the counters that
// number the names of new cameras, boxes, planes, roofs and stairways.
#include <cstdint>

#include "core/raster/container/class_array.h"
#include "core/vector/scene3d/object3d.h"

namespace zenk {

struct TObjectCounters3D {
  std::int32_t camera = 0;
  std::int32_t box = 0;
  std::int32_t plane = 0;
  std::int32_t roof = 0;
  std::int32_t stairway = 0;
};

class CObjects3DList {
 public:
  static constexpr int kCapacity = 1024;

  /// A new object at the end, active and the only one selected; null when the list is full.
  CObject3D* Append();
  CObject3D* InsertAt(int i);
  /// A copy of the active object right after it.
  CObject3D* Duplicate();
  CObject3D* AddBox(std::uint32_t color);
  CObject3D* AddPlane(std::uint32_t color);
  CObject3D* AddRoof(std::uint32_t color);
  CObject3D* AddStairway(std::uint32_t color);
  /// Removes the active object; when it was the default camera the first camera left takes the flag.
  void DeleteActive();
  void Clear();
  void ResetCounters() { counters = {}; }
  void CopyFrom(const CObjects3DList& other);

  int CountKind(Object3DKind kind) const;
  int FindStage() const;
  int FindDefaultCamera() const;
  void SetDefaultCamera(int i);
  /// When the active object is a camera, makes the first object active instead.
  void LeaveCamera();

  CObject3D* GetActive() const { return objects_.GetActive(); }
  int GetActiveIndex() const { return objects_.GetActiveIndex(); }
  int GetCount() const { return objects_.GetCount(); }
  CObject3D* GetItem(int i) const { return objects_.GetItem(i); }
  class_array_sel<CObject3D, kCapacity>& GetArray() { return objects_; }
  const class_array_sel<CObject3D, kCapacity>& GetArray() const { return objects_; }

  TObjectCounters3D counters;

 private:
  class_array_sel<CObject3D, kCapacity> objects_;
};

}  // namespace zenk
