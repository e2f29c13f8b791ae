#include "platform/form_registry.h"

namespace zenk {

// Forms without an owner have no one else to delete them.
CFormRegistry::~CFormRegistry() {
  for (auto& [type, form] : forms_) {
    if (form && !form->parent()) delete form.data();
  }
}

}  // namespace zenk
