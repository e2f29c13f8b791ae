#pragma once
// What the project window's Page menu offers for the selected page: which items are enabled and
// checked. Without a selected page only Insert is offered.
#include "core/project/manga_project_view.h"

namespace zenk {

struct TMenuItemState {
  bool enabled = false;
  bool checked = false;
};

struct TPageMenuState {
  TMenuItemState create, spread, nombreAdjust, nombreDefault, nombreCentre, nombreOutside, nombreInside,
      nombreHide, nombrePageAdjust, nombreDisable, insert, remove, clear;
};

TPageMenuState GetPageMenuState(const CMangaProjectView& project);

}  // namespace zenk
