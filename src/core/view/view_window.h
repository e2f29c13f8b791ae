#pragma once
// What a view asks of the window that shows it: copy a block of one of its images to the window. The
// shell's document window keeps one front image, copies into it here and schedules the update.
#include <cstdint>

namespace zenk {

class CImage32;

class IViewWindow {
 public:
  virtual ~IViewWindow() = default;
  /// Copies the w x h block at (sx, sy) of `image` to (x, y) of the window.
  virtual void PresentRect(const CImage32& image, std::int32_t x, std::int32_t y, std::int32_t sx,
                           std::int32_t sy, std::int32_t w, std::int32_t h) = 0;
};

}  // namespace zenk
