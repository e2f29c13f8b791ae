#pragma once
// What a view asks of the window that shows it: copy a block of one of its images to the window. The
// shell's document window keeps one front image, copies into it here and schedules the update.
#include <cstdint>
#include <vector>

namespace zenk {

class CImage32;

/// One pixel set straight on the window, 0xAARRGGBB.
struct TWindowPixel {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint32_t color = 0;
};

class IViewWindow {
 public:
  virtual ~IViewWindow() = default;
  /// Copies the w x h block at (sx, sy) of `image` to (x, y) of the window.
  virtual void PresentRect(const CImage32& image, std::int32_t x, std::int32_t y, std::int32_t sx,
                           std::int32_t sy, std::int32_t w, std::int32_t h) = 0;
  /// Sets single pixels over what the window shows, outside every image of the view: the next present
  /// covers them again. Pixels outside the window are dropped.
  virtual void DrawPixels(const std::vector<TWindowPixel>& pixels) { static_cast<void>(pixels); }
};

}  // namespace zenk
