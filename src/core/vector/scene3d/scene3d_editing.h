#pragma once
// What the 3D scene editor does to its working list, apart from any window: the plane templates, the
// number rules of its fields, which commands the active object allows, and the commands that add,
// convert, delete and save objects and cameras.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/vector/scene3d/objects3d_list.h"

namespace zenk {

/// A room size offered for planes: x by z centimetres in long by short cells.
struct TPlaneTemplate {
  std::u16string_view name;
  double x;
  double z;
  std::int32_t divLong;
  std::int32_t divShort;
};
std::span<const TPlaneTemplate> PlaneTemplates();

/// The bounds of the division and step fields.
inline constexpr std::int32_t kMinDivisions = 1;
inline constexpr std::int32_t kMaxDivisions = 1024;

/// A length field: a finite number. False for any other text, and `value` stays.
bool ParseLength(std::string_view text, double& value);
/// A division or step field: a whole number within 1 .. 1024. False for any other text (a larger count
/// would build meshes without bound), and `value` stays.
bool ParseDivisions(std::string_view text, std::int32_t& value);

/// Which commands of the editor's Object and Camera menus the list allows now.
struct TObject3DMenuState {
  bool add = false;
  bool convertAndDelete = false;
  bool ground = false;
  bool duplicate = false;
  bool billboard = false;
  bool billboardChecked = false;
  bool toBox = false;
  bool toPlane = false;
  bool toRoof = false;
  bool modelOnly = false;
  bool property = false;
  bool setDefaultCamera = false;
  bool saveCamera = false;
};
TObject3DMenuState GetObject3DMenuState(const CObjects3DList& list);

/// Adds a box, plane, roof or stairway in `color`, named `prefix` and the kind's next number (Box1,
/// Plane1 ...). Null when the list is full or the kind is another.
CObject3D* AddNamedObject3D(CObjects3DList& list, Object3DKind kind, std::uint32_t color,
                            std::u16string_view prefix);
/// Turns a box, plane or roof into another of these three, keeping its sizes where both have them.
/// False when the active object cannot become `kind`.
bool ConvertObject3D(CObject3D& object, Object3DKind kind);
/// Appends the camera as a camera object named `prefix` and its number; the first camera becomes the
/// default one. Null when the list is full.
CObject3D* SaveCamera3D(CObjects3DList& list, const TCamera3D& camera, std::u16string_view prefix);
/// Deletes the active object; when a camera becomes active the view takes its place.
void DeleteActiveObject3D(CObjects3DList& list, TCamera3D& camera);
/// A fresh scene: the 364 x 273 stage in 4 x 3 cells, named `stageName`, and the default camera.
void ResetScene3D(CObjects3DList& list, TCamera3D& camera, std::u16string_view stageName);

/// The cell size labels of a plane: the long side's cell ("" for a square plane) and the short side's.
std::u16string PlaneLongCellText(const CObject3D& plane);
std::u16string PlaneShortCellText(const CObject3D& plane);

}  // namespace zenk
