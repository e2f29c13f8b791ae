#include "core/project/page_menu_state.h"

namespace zenk {

TPageMenuState GetPageMenuState(const CMangaProjectView& project) {
  TPageMenuState s;
  s.insert.enabled = true;
  const std::int32_t index = project.GetSelectedIndex();
  const CMangaPage* page = project.GetPage(index);
  if (page == nullptr) return s;
  const bool numbers = project.GetNombre();
  const std::int32_t own = page->nombrePosition;
  const std::int32_t shared = project.GetNombreInfo().position;
  const std::int32_t effective = own == static_cast<std::int32_t>(NombrePosition::Project) ? shared : own;

  s.nombreAdjust.enabled = numbers && !page->nombreDisabled && page->IsCreated() && page->hasComicGuide;
  s.nombreDisable.enabled = numbers && page->hasComicGuide;
  s.nombreDisable.checked = page->nombreDisabled;
  const bool atDefault = own == static_cast<std::int32_t>(NombrePosition::Project) || own == shared;
  s.nombreDefault = {!atDefault, atDefault};
  TMenuItemState* const positions[] = {&s.nombreCentre, &s.nombreOutside, &s.nombreInside, &s.nombreHide};
  for (std::int32_t k = 0; k < 4; ++k) *positions[k] = {shared != k, own == k};
  s.nombrePageAdjust.enabled = effective != static_cast<std::int32_t>(NombrePosition::Hidden);

  s.create.enabled = !page->IsCreated();
  s.clear.enabled = page->IsCreated();
  s.spread.checked = page->spread;
  s.remove.enabled = project.GetPageCount() > 1;
  // A page under its partner's spread can be neither created nor flagged; a flagged page can always
  // give its flag back, even when a renumbering put another flagged page beside it.
  if (project.IsCovered(index)) {
    s.spread.enabled = false;
    s.create.enabled = false;
  } else {
    s.spread.enabled = !project.HasNoPartner(index);
  }
  return s;
}

}  // namespace zenk
