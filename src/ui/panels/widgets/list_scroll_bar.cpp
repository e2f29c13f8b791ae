/*
 * Forwards a drawn list's scroll requests to the toolkit's bar and stores no position of its own,
 * so the two cannot fall out of step.
 */
#include "ui/panels/widgets/list_scroll_bar.h"

#include "platform/scroll_bar.h"

namespace zenk {

int CListScrollBar::GetPosition() const {
  return bar_.isEnabled() ? bar_.value() : 0;
}

bool CListScrollBar::IsEnabled() const {
  return bar_.isEnabled();
}

void CListScrollBar::Setup(int count, int rowPixels, int visibleHeight) {
  SetupScrollBar(bar_, count, rowPixels, visibleHeight);
}

void CListScrollBar::Clamp() {
  ClampScrollBar(bar_);
}

void CListScrollBar::SetPosition(int position) {
  SetScrollBarPos(bar_, position);
}

}  // namespace zenk
