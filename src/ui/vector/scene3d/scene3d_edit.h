#pragma once
// The object panel's way into the 3D scene editor for an existing 3D perspective object.
#include <cstdint>

namespace zenk {

class IPanelHost;

/// Opens the scene editor on the 3D perspective object `objectIndex` of the active vector layer, with
/// the document under it for "Overlay Canvas". OK writes the edited scene back as one undo step
/// "Vector(3D)"; Cancel leaves the object as it was. False, with nothing shown, for another kind of
/// object or a locked or hidden layer; false also on Cancel.
bool EditObject3DScene(IPanelHost& host, std::int32_t objectIndex);

}  // namespace zenk
