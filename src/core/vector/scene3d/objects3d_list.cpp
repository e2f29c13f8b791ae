/*
 * Creates, copies, deletes and looks up the objects of one scene on top of an array that also
 * tracks the active index. New objects come in through Append or InsertAt, which make them active,
 * and the shape helpers then add geometry, colour and a place on the ground. The default camera is
 * kept as a flag on the camera objects, so it is searched for and handed on when its holder goes.
 */
#include "core/vector/scene3d/objects3d_list.h"

namespace zenk {

CObject3D* CObjects3DList::Append() {
  int index = 0;
  CObject3D* object = objects_.Add(&index);
  if (object != nullptr) objects_.SetActive(index);
  return object;
}

CObject3D* CObjects3DList::InsertAt(int i) {
  // An index outside 0 to the count means the end: with 3 objects, both -1 and 7 insert at 3.
  if (i < 0 || i > objects_.GetCount()) i = objects_.GetCount();
  CObject3D* object = objects_.Insert(i);
  if (object != nullptr) objects_.SetActive(i);
  return object;
}

CObject3D* CObjects3DList::Duplicate() {
  const int source = objects_.GetActiveIndex();
  if (source < 0) return nullptr;
  CObject3D* copy = InsertAt(source + 1);
  if (copy != nullptr) copy->CopyFrom(*objects_.GetItem(source));
  return copy;
}

namespace {

template <class Setup>
CObject3D* AddShape(CObjects3DList& list, std::uint32_t color, Setup setup) {
  CObject3D* object = list.Append();
  if (object == nullptr) return nullptr;
  setup(*object);
  object->SetColor(color);
  // Needs the mesh from setup, because the height is worked out from the lowest vertex in use.
  object->PlaceOnGround(0);
  return object;
}

}  // namespace

CObject3D* CObjects3DList::AddBox(std::uint32_t color) {
  return AddShape(*this, color, [](CObject3D& o) { o.SetBox(100, 100, 100); });
}

CObject3D* CObjects3DList::AddPlane(std::uint32_t color) {
  return AddShape(*this, color, [](CObject3D& o) { o.SetPlane(200, 200, 1, 1); });
}

CObject3D* CObjects3DList::AddRoof(std::uint32_t color) {
  return AddShape(*this, color, [](CObject3D& o) { o.SetRoof(100, 20, 30, 0.5); });
}

CObject3D* CObjects3DList::AddStairway(std::uint32_t color) {
  return AddShape(*this, color, [](CObject3D& o) { o.SetStairway(100, 20, 20, 5); });
}

void CObjects3DList::DeleteActive() {
  const int active = objects_.GetActiveIndex();
  if (active < 0) return;
  // Read before the deletion, because afterwards the flag is gone with its object.
  const int defaultCamera = FindDefaultCamera();
  objects_.DeleteActive();
  if (active == defaultCamera) {
    for (int i = 0; i < objects_.GetCount(); ++i) {
      if (objects_.GetItem(i)->GetKind() == Object3DKind::Camera) {
        SetDefaultCamera(i);
        break;
      }
    }
  }
}

void CObjects3DList::Clear() {
  while (objects_.GetCount() > 0) objects_.Delete(objects_.GetCount() - 1);
  ResetCounters();
}

void CObjects3DList::CopyFrom(const CObjects3DList& other) {
  // Clear would empty the source if both were the same list.
  if (&other == this) return;
  Clear();
  counters = other.counters;
  for (int i = 0; i < other.GetCount(); ++i) {
    CObject3D* object = Append();
    if (object == nullptr) break;
    object->CopyFrom(*other.GetItem(i));
  }
  // Each Append made its copy active, so the source's choice is restored last.
  if (other.GetActiveIndex() >= 0) objects_.SetActive(other.GetActiveIndex());
}

int CObjects3DList::CountKind(Object3DKind kind) const {
  int n = 0;
  for (int i = 0; i < objects_.GetCount(); ++i) n += objects_.GetItem(i)->GetKind() == kind ? 1 : 0;
  return n;
}

int CObjects3DList::FindStage() const {
  for (int i = 0; i < objects_.GetCount(); ++i) {
    if (objects_.GetItem(i)->IsStage()) return i;
  }
  return -1;
}

int CObjects3DList::FindDefaultCamera() const {
  for (int i = 0; i < objects_.GetCount(); ++i) {
    const CObject3D* o = objects_.GetItem(i);
    if (o->GetKind() == Object3DKind::Camera && o->GetCameraParams().defaultCamera) return i;
  }
  return -1;
}

// Sets and clears in one pass, so at most one camera holds the flag. An index that is not a camera
// clears it everywhere.
void CObjects3DList::SetDefaultCamera(int i) {
  for (int k = 0; k < objects_.GetCount(); ++k) {
    CObject3D* o = objects_.GetItem(k);
    if (o->GetKind() == Object3DKind::Camera) o->GetCameraParams().defaultCamera = (k == i);
  }
}

void CObjects3DList::LeaveCamera() {
  const CObject3D* active = GetActive();
  if (active != nullptr && active->GetKind() == Object3DKind::Camera) objects_.SetActive(0);
}

}  // namespace zenk
