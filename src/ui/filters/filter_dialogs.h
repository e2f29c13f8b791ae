#pragma once
// The filters' dialogs by filter id, each made once through the form registry.
#include "core/edit/filter_run.h"

namespace zenk {

class CFilterDialog;
class CFormRegistry;

/// The dialog of `id`, made at its first use; null for the filters that run without one.
CFilterDialog* FilterDialogFor(CFormRegistry& forms, FilterId id);

}  // namespace zenk
