#pragma once
// What undo asks of the view that shows the document: invalidation and repaint. The view implements
// it; undo works without one (tests, tools).
#include <cstdint>

#include "core/base/progress.h"

namespace zenk {

class IUndoView {
 public:
  virtual ~IUndoView() = default;
  /// Drops the whole merged-image cache and the screen tiles.
  virtual void InvalidateAll() = 0;
  /// Drops what overlaps the canvas rectangle.
  virtual void InvalidateRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) = 0;
  virtual void Paint() = 0;
  /// Renders the canvas rectangle now.
  virtual void Render(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) = 0;
  virtual void CenterCanvas() = 0;
  /// Shows the progress window for a long step and returns the callback that moves its bar; without a
  /// window the callback is empty. Every call is matched by one `EndProgress`.
  virtual TProgressCallback BeginProgress() { return {}; }
  virtual void EndProgress() {}
};

}  // namespace zenk
