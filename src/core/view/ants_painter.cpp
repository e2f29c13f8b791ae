/*
 * Turns the edge segments of a selection mask into two-coloured dashed pixels, on an image or in a
 * window. SetView and SetClip store the state that both draw calls read, so they must run before
 * drawing. Walk does the geometry once for both targets: it scales, rotates, mirrors and offsets
 * each segment's start, drops it if that point is outside the clip, then hands pixels to a plot
 * callback.
 */
#include "core/view/ants_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/base/saturate.h"
#include "core/raster/pixel/image32.h"
#include "core/view/view_window.h"

namespace zenk {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Corrects by one turn at most, so the result lies in [0, 2π) only for inputs from -2π up to 4π.
double NormalAngle(double a) {
  if (a < 0) a += kTwoPi;
  if (a >= kTwoPi) a -= kTwoPi;
  return a;
}

std::int32_t Trunc(double v) {
  return SaturateCast<std::int32_t>(std::trunc(v));
}

}  // namespace

void CAntsPainter::SetView(std::int32_t originX, std::int32_t originY, double angle, double zoom,
                           bool mirrored) {
  originX_ = originX;
  originY_ = originY;
  angle_ = angle;
  zoom_ = zoom;
  mirrored_ = mirrored;
}

// The rectangle is in target coordinates, after origin and offset are added; its right and bottom
// edges are exclusive.
void CAntsPainter::SetClip(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  clipX_ = x;
  clipY_ = y;
  clipW_ = w;
  clipH_ = h;
}

bool CAntsPainter::IsSteep(double angle) {
  // Degrees are truncated before the comparison, so 135.9 still counts as steep while 44.9 does
  // not.
  const std::int32_t deg = Trunc(NormalAngle(angle) * 180 / std::numbers::pi) % 360;
  return (deg >= 45 && deg <= 135) || (deg >= 225 && deg <= 315);
}

void CAntsPainter::DrawToImage(const CMangaAnts& ants, CImage32& image, std::int32_t phase,
                               std::uint32_t colorA, std::uint32_t colorB, std::int32_t ox,
                               std::int32_t oy) const {
  Walk(ants, phase, colorA, colorB, ox, oy,
       [&](std::int32_t x, std::int32_t y, std::uint32_t color) { image.SetPixel(x, y, color); });
}

void CAntsPainter::DrawToDC(const CMangaAnts& ants, IViewWindow& window, std::int32_t phase,
                            std::uint32_t colorA, std::uint32_t colorB, std::int32_t ox,
                            std::int32_t oy) const {
  std::vector<TWindowPixel> pixels;
  pixels.reserve(ants.GetSegments().size() * static_cast<std::size_t>(std::max(1.0, std::ceil(zoom_))));
  Walk(ants, phase, colorA, colorB, ox, oy, [&](std::int32_t x, std::int32_t y, std::uint32_t color) {
    pixels.push_back({x, y, color});
  });
  // One call passes the whole batch, even when clipping left it empty.
  window.DrawPixels(pixels);
}

template <class Plot>
void CAntsPainter::Walk(const CMangaAnts& ants, std::int32_t phase, std::uint32_t colorA,
                        std::uint32_t colorB, std::int32_t ox, std::int32_t oy, Plot&& plot) const {
  // Rounding up keeps neighbouring edges joined: at zoom 2.5 they start at 0, 2 and 5, and three
  // pixels each cover the wider step.
  const std::int32_t len = Trunc(std::ceil(zoom_));
  // 16.16 positions need 64 bits from 32768 canvas pixels on.
  const auto zf = static_cast<std::int64_t>(zoom_ * 65536);
  const double angle = NormalAngle(angle_);
  const bool steep = IsSteep(angle);
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const auto dash = [&](std::int32_t px, std::int32_t py, bool alongY) {
    const std::int32_t along = alongY ? py : px;
    // Bit 2 flips every four pixels: with phase 0, positions 0 to 3 get colorA and 4 to 7 colorB.
    // Raising phase by one moves the pattern one pixel towards lower coordinates.
    plot(px, py, ((phase + along) & 4) != 0 ? colorB : colorA);
  };
  for (const TAntsData& edge : ants.GetSegments()) {
    std::int32_t u = 0;
    std::int32_t v = 0;
    if (angle == 0 && zoom_ <= 1) {
      u = static_cast<std::int32_t>((edge.x * zf) >> 16);
      v = static_cast<std::int32_t>((edge.y * zf) >> 16);
    } else if (angle == 0) {
      u = Trunc(edge.x * zoom_);
      v = Trunc(edge.y * zoom_);
    } else {
      const double x = edge.x * zoom_;
      const double y = edge.y * zoom_;
      u = Trunc(x * c - y * s);
      v = Trunc(x * s + y * c);
    }
    const std::int32_t X = ox + (mirrored_ ? -u : u) + originX_;
    const std::int32_t Y = v + originY_ + oy;
    // Only the start is tested, so a run that begins inside may plot past the clip.
    if (X < clipX_ || X >= clipX_ + clipW_ || Y < clipY_ || Y >= clipY_ + clipH_) continue;
    const bool vertical = edge.vertical != 0;
    // Border edges are drawn one pixel inside the mask.
    const std::int32_t e =
        vertical ? (edge.x == ants.GetMaskWidth() ? -1 : 0) : (edge.y == ants.GetMaskHeight() ? -1 : 0);
    // A vertical edge's dashes follow screen y unless the view is turned steeply, and the other way round.
    const bool alongY = vertical != steep;
    // Below full size an edge is a single pixel, and its inward shift stays on a screen axis even
    // in a rotated view.
    if (zoom_ < 1) {
      if (vertical) {
        dash(X + e, Y, alongY);
      } else {
        dash(X, Y + e, alongY);
      }
      continue;
    }
    for (std::int32_t i = 0; i < len; ++i) {
      const double qx0 = vertical ? e : i;
      const double qy0 = vertical ? i : e;
      if (angle == 0) {
        if (vertical) {
          dash(X + e, Y + i, alongY);
        } else {
          dash(mirrored_ ? X - i : X + i, Y + e, alongY);
        }
        continue;
      }
      // The step along the edge is rotated about its start and mirrored afterwards, the same order
      // used for the start itself.
      double qx = qx0 * c - qy0 * s;
      const double qy = qx0 * s + qy0 * c;
      if (mirrored_) qx = -qx;
      dash(X + Trunc(qx), Y + Trunc(qy), alongY);
    }
  }
}

}  // namespace zenk
