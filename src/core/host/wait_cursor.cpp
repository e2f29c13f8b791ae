/*
 * Swaps in the wait cursor on construction and puts the remembered one back once.
 */
#include "core/host/wait_cursor.h"

#include "core/host/host.h"

namespace zenk {

CWaitCursor::CWaitCursor() : previous_(Host().cursor->SetCursor(CursorKind::Wait)) {}

void CWaitCursor::End() {
  if (!active_) return;
  active_ = false;
  Host().cursor->SetCursor(previous_);
}

}  // namespace zenk
