/*
 * Puts a page into its uncreated state, giving its thumbnail a size of 1 x 1, not zero.
 */
#include "core/project/manga_page.h"

namespace zenk {

CMangaPage::CMangaPage() {
  thumbnail.Resize(1, 1);
}

void CMangaPage::Clear() {
  fileName.clear();
  thumbnail.Resize(1, 1);
  spread = false;
  nombreDisabled = false;
  nombrePosition = -1;
  ClearNombreAdjust();
  hasComicGuide = false;
  width = 1;
  height = 1;
  dpi = 600;
}

}  // namespace zenk
