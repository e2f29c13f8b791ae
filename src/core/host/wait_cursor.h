#pragma once
// The wait cursor as a scope guard: the hourglass shows from `BeginWaitCursor` until the guard ends,
// and the cursor that was there before comes back, also when guards nest or the scope is left early.
#include "core/host/cursor_kind.h"

namespace zenk {

class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor() { End(); }
  CWaitCursor(CWaitCursor&& other) noexcept : previous_(other.previous_), active_(other.active_) {
    other.active_ = false;
  }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  CWaitCursor& operator=(CWaitCursor&&) = delete;

  /// Restores the previous cursor now; the guard then does nothing more.
  void End();
  /// The cursor that shows again when the guard ends.
  CursorKind Previous() const { return previous_; }

 private:
  CursorKind previous_;
  bool active_ = true;
};

/// Shows the hourglass until the returned guard ends.
[[nodiscard]] inline CWaitCursor BeginWaitCursor() {
  return CWaitCursor();
}

}  // namespace zenk
