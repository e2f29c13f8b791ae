// The object panel's properties and add-text commands; the work is done by the object commands.
#include "ui/vector/object_commands.h"
#include "ui/vector/object_win.h"

namespace zenk {

void TFormObject::EditProperties(std::int32_t index, std::int32_t headerY) {
  EditObjectPropertiesCommand(panelHost_, this, index, headerY, headerDialogs_);
}

void TFormObject::AddTextObject(std::int32_t x, std::int32_t y) {
  AddTextObjectCommand(panelHost_, this, x, y);
}

}  // namespace zenk
