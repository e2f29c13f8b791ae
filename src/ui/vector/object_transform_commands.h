#pragma once
// The object panel's Move... and Stretch... commands on the selected objects of the active vector
// layer, each through its dialog and as one undo step.
namespace zenk {

class IPanelHost;
class TFormMove;
class TFormZoom;

/// Asks for a distance and moves the selected visible objects by it in whole pixels ("Move Vector";
/// every object of a layer in a group, "Move Layers"). Under half a pixel both ways records nothing.
void ObjectMoveItemClick(IPanelHost& host, TFormMove& form);
/// Asks for percentages and scales the selected objects by them ("Transform Vector"): about the canvas
/// origin, or with `fixedPosition` about each object's top-left corner. A field that is not a number
/// changes nothing.
void StretchObjects(IPanelHost& host, TFormZoom& form, bool fixedPosition);
/// The menus Stretch... and Stretch/PositionFixed...
inline void ObjectStretchItemClick(IPanelHost& host, TFormZoom& form) {
  StretchObjects(host, form, false);
}
inline void ObjectStretchFixedItemClick(IPanelHost& host, TFormZoom& form) {
  StretchObjects(host, form, true);
}

}  // namespace zenk
