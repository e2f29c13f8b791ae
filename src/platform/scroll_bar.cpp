#include "platform/scroll_bar.h"

#include <algorithm>
#include <climits>

namespace zenk {

void SetupScrollBar(QScrollBar& bar, int count, int itemPixels, int visibleHeight) {
  const qint64 content = static_cast<qint64>(std::max(count, 0)) * std::max(itemPixels, 0);
  if (content <= visibleHeight) {
    bar.setValue(0);
    bar.setEnabled(false);
    return;
  }
  // The page is one pixel taller than the view, as the lists have always scrolled; the toolkit's
  // maximum is the position where the last page begins.
  const int page = std::max(visibleHeight + 1, 1);
  bar.setRange(0, static_cast<int>(std::clamp<qint64>(content - page, 0, INT_MAX)));
  bar.setSingleStep(std::max(itemPixels / 3, 1));
  bar.setPageStep(page);
  bar.setEnabled(true);
}

void ClampScrollBar(QScrollBar& bar) {
  if (bar.isEnabled()) bar.setValue(std::clamp(bar.value(), bar.minimum(), bar.maximum()));
}

void SetScrollBarPos(QScrollBar& bar, int position) {
  if (bar.isEnabled()) bar.setValue(std::clamp(position, bar.minimum(), bar.maximum()));
}

}  // namespace zenk
