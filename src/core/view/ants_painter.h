#pragma once
// Draws the marching ants of a selection outline into an image: 4-pixel dashes of two colours along
// each edge on the screen, crawling one pixel a phase step, following the view's zoom, rotation and
// mirroring, and clipped to a client rectangle (the area inside the rulers).
#include <cstdint>

#include "core/engine/manga_ants.h"

namespace zenk {

class CImage32;
class IViewWindow;

class CAntsPainter {
 public:
  void SetView(std::int32_t originX, std::int32_t originY, double angle, double zoom, bool mirrored);
  void SetClip(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  /// Draws every edge of the outline with colours A and B at screen origin (ox, oy).
  void DrawToImage(const CMangaAnts& ants, CImage32& image, std::int32_t phase, std::uint32_t colorA,
                   std::uint32_t colorB, std::int32_t ox, std::int32_t oy) const;
  /// The same pixels set straight on the window, for outlines small enough to draw pixel by pixel.
  void DrawToDC(const CMangaAnts& ants, IViewWindow& window, std::int32_t phase, std::uint32_t colorA,
                std::uint32_t colorB, std::int32_t ox, std::int32_t oy) const;
  /// Whether the dash pattern runs along screen y for vertical edges at this angle.
  static bool IsSteep(double angle);

 private:
  template <class Plot>
  void Walk(const CMangaAnts& ants, std::int32_t phase, std::uint32_t colorA, std::uint32_t colorB,
            std::int32_t ox, std::int32_t oy, Plot&& plot) const;

  std::int32_t clipX_ = 0;
  std::int32_t clipY_ = 0;
  std::int32_t clipW_ = 99999;
  std::int32_t clipH_ = 99999;
  std::int32_t originX_ = 0;
  std::int32_t originY_ = 0;
  double angle_ = 0;
  double zoom_ = 1.0;
  bool mirrored_ = false;
};

}  // namespace zenk
