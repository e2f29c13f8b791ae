#pragma once
// The commands on the active layer's selected material item (pasted image or panel frame): delete it, or
// move it one place up or down the item list. Each records one undo step and recomposes the items.
#include <string>

namespace zenk {

class CEditContext;

/// Always recorded as "Delete Material"; the caption the caller gives is not used.
void EditMaterialDelete(CEditContext* event, const std::string& caption);
/// One place toward the top of the list, unless it is the last item.
void EditMaterialUp(CEditContext* event, const std::string& caption);
/// One place toward the bottom of the list, unless it is the first item.
void EditMaterialDown(CEditContext* event, const std::string& caption);

}  // namespace zenk
