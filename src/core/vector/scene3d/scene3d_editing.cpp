/*
 * Applies the scene editor's commands to a CObjects3DList and answers what its menus and text
 * fields allow. It keeps no state of its own: the numbers used in names live in the list's
 * counters, and the view camera is passed in by the caller. The commands that add a named object
 * append first and take a number only once an object exists, so a full list leaves the counters
 * alone. The two parsers write their output only on success.
 */
#include "core/vector/scene3d/scene3d_editing.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <cmath>

#include "core/base/number_text.h"

namespace zenk {
namespace {

// Each row has square cells when x is cut by divLong and z by divShort: 364 / 4 and 273 / 3 are
// both 91 cm, 1600 / 16 is 100 cm. A new row should list the longer side first, as these do.
constexpr TPlaneTemplate kPlaneTemplates[] = {
    {u"四畳半", 273, 273, 3, 3}, {u"六畳", 364, 273, 4, 3},       {u"八畳", 364, 364, 4, 4},
    {u"4x4m", 400, 400, 4, 4},   {u"16x16m", 1600, 1600, 16, 16},
};

bool IsCameraOrStage(const CObject3D& o) {
  return o.GetKind() == Object3DKind::Camera || o.IsStage();
}

// Points into the caller's counters so that an increment lasts. Null stands for a kind that is not
// numbered, such as Model.
std::int32_t* CounterOf(TObjectCounters3D& counters, Object3DKind kind) {
  switch (kind) {
    case Object3DKind::Camera:
      return &counters.camera;
    case Object3DKind::Box:
      return &counters.box;
    case Object3DKind::Plane:
      return &counters.plane;
    case Object3DKind::Roof:
      return &counters.roof;
    case Object3DKind::Stairway:
      return &counters.stairway;
    default:
      return nullptr;
  }
}

// Counts up before naming, so a counter at 2 yields the prefix followed by 3. A kind without a
// counter gets the bare prefix.
std::u16string NumberedName(TObjectCounters3D& counters, Object3DKind kind, std::u16string_view prefix) {
  std::int32_t* counter = CounterOf(counters, kind);
  if (counter == nullptr) return std::u16string(prefix);
  *counter += 1;
  return std::u16string(prefix) + IntToWide(*counter);
}

std::u16string CentimetreText(double value) {
  return RealToWideMinDecimals(value, 2) + u" cm";
}

}  // namespace

std::span<const TPlaneTemplate> PlaneTemplates() {
  return kPlaneTemplates;
}

bool ParseLength(std::string_view text, double& value) {
  try {
    const double parsed = StringToDouble(text);
    // A conversion built on lexical_cast can accept words such as inf and nan, so text that parses
    // is not yet a finite length. Zero and negative lengths pass.
    if (!std::isfinite(parsed)) return false;
    value = parsed;
    return true;
  } catch (const boost::bad_lexical_cast&) {
    return false;
  }
}

bool ParseDivisions(std::string_view text, std::int32_t& value) {
  try {
    const std::int32_t parsed = StringToInt(text);
    // Both bounds are allowed: 1 and 1024 pass, 0 and 1025 fail before value is touched.
    if (parsed < kMinDivisions || parsed > kMaxDivisions) return false;
    value = parsed;
    return true;
  } catch (const boost::bad_lexical_cast&) {
    return false;
  }
}

TObject3DMenuState GetObject3DMenuState(const CObjects3DList& list) {
  TObject3DMenuState s;
  const bool full = list.GetCount() >= CObjects3DList::kCapacity;
  s.add = !full;
  s.saveCamera = !full;
  s.setDefaultCamera = list.FindDefaultCamera() >= 0;
  const CObject3D* o = list.GetActive();
  // With nothing active, only the flags that depend on the list as a whole can be true.
  if (o == nullptr) return s;
  const Object3DKind kind = o->GetKind();
  s.property = true;
  s.convertAndDelete = !o->IsStage();
  s.ground = !IsCameraOrStage(*o);
  s.duplicate = !full && !IsCameraOrStage(*o);
  s.billboard = !IsCameraOrStage(*o);
  s.billboardChecked = o->billboard;
  // These three flags list the same pairs of kinds that ConvertObject3D accepts, so change both
  // together. They look at the kind alone; the stage is ruled out by convertAndDelete.
  s.toBox = kind == Object3DKind::Plane || kind == Object3DKind::Roof;
  s.toPlane = kind == Object3DKind::Box || kind == Object3DKind::Roof;
  s.toRoof = kind == Object3DKind::Box || kind == Object3DKind::Plane;
  s.modelOnly = kind == Object3DKind::Model;
  return s;
}

CObject3D* AddNamedObject3D(CObjects3DList& list, Object3DKind kind, std::uint32_t color,
                            std::u16string_view prefix) {
  CObject3D* object = nullptr;
  switch (kind) {
    case Object3DKind::Box:
      object = list.AddBox(color);
      break;
    case Object3DKind::Plane:
      object = list.AddPlane(color);
      break;
    case Object3DKind::Roof:
      object = list.AddRoof(color);
      break;
    case Object3DKind::Stairway:
      object = list.AddStairway(color);
      break;
    default:
      return nullptr;
  }
  // Naming comes after the null test so that a failed add does not use up a number.
  if (object != nullptr) object->name = NumberedName(list.counters, kind, prefix);
  return object;
}

bool ConvertObject3D(CObject3D& object, Object3DKind kind) {
  const Object3DKind from = object.GetKind();
  if (object.IsStage()) return false;
  const TBoxParams3D& box = object.GetBoxParams();
  const TPlaneParams3D& plane = object.GetPlaneParams();
  const TRoofParams3D& roof = object.GetRoofParams();
  if (kind == Object3DKind::Box && from == Object3DKind::Plane) {
    // A plane has no height, so the box gets 1. Heights do not survive a round trip: a 100 x 200 x
    // 50 box becomes a 100 x 50 plane, and from there a 100 x 1 x 50 box.
    object.SetBox(plane.x, 1, plane.z);
  } else if (kind == Object3DKind::Box && from == Object3DKind::Roof) {
    object.SetBox(roof.x, roof.y, roof.z);
  } else if (kind == Object3DKind::Plane && from == Object3DKind::Box) {
    object.SetPlane(box.x, box.z, 1, 1);
  } else if (kind == Object3DKind::Plane && from == Object3DKind::Roof) {
    object.SetPlane(roof.x, roof.z, 1, 1);
  } else if (kind == Object3DKind::Roof && from == Object3DKind::Box) {
    object.SetRoof(box.x, box.y, box.z, 0.5);
  } else if (kind == Object3DKind::Roof && from == Object3DKind::Plane) {
    object.SetRoof(plane.x, 10, plane.z, 0.5);
  } else {
    return false;
  }
  return true;
}

CObject3D* SaveCamera3D(CObjects3DList& list, const TCamera3D& camera, std::u16string_view prefix) {
  CObject3D* object = list.Append();
  if (object == nullptr) return nullptr;
  object->SetCameraFrom(camera);
  object->name = NumberedName(list.counters, Object3DKind::Camera, prefix);
  // The count already includes the object just appended, so 1 means it is the first camera. This
  // relies on SetCameraFrom having run and on the appended object being the active one.
  if (list.CountKind(Object3DKind::Camera) == 1) list.SetDefaultCamera(list.GetActiveIndex());
  return object;
}

void DeleteActiveObject3D(CObjects3DList& list, TCamera3D& camera) {
  list.DeleteActive();
  // Read again after the deletion, because the earlier active object is gone; it may be null.
  const CObject3D* active = list.GetActive();
  if (active != nullptr && active->GetKind() == Object3DKind::Camera) camera.LoadFrom(*active);
}

void ResetScene3D(CObjects3DList& list, TCamera3D& camera, std::u16string_view stageName) {
  list.Clear();
  // The list has just been emptied, so there is room for the stage.
  CObject3D* stage = list.Append();
  stage->SetPlane(364, 273, 1, 1);
  stage->SetColor(DefaultObjectColor);
  stage->divlong = 4;
  stage->divshort = 3;
  stage->PlaceOnGround(0);
  stage->GetPlaneParams().stage = true;
  stage->name = std::u16string(stageName);
  camera.Reset();
}

std::u16string PlaneLongCellText(const CObject3D& plane) {
  const TPlaneParams3D& p = plane.GetPlaneParams();
  if (p.x == p.z) return {};
  // The longer side is found by size, not by axis, so 364 x 273 and 273 x 364 in 4 long cells both
  // give 91. The lower bound of 1 keeps a zero division count from dividing.
  return CentimetreText(std::max(p.x, p.z) / std::max(1, plane.divlong));
}

std::u16string PlaneShortCellText(const CObject3D& plane) {
  const TPlaneParams3D& p = plane.GetPlaneParams();
  return CentimetreText(std::min(p.x, p.z) / std::max(1, plane.divshort));
}

}  // namespace zenk
