// The comic guide's drawing: blue frames of the basic, finished and bleed sizes on screen, black crop
// and centre marks in every output.
#include <cmath>

#include "core/raster/draw/line_draw.h"
#include "core/vector/manga_vector.h"
#include "core/vector/thick_lines.h"

namespace zenk {

namespace {

constexpr std::uint32_t kFrameBlue = 0xff0040ff;
constexpr std::uint8_t kFrameValue = 0x60;
constexpr std::uint32_t kMarkBlack = 0xff000000;
constexpr double kInch = 0.39370078740157477;

// Cuts towards zero, so 3.7 gives 3 and -3.7 gives -3. Positions stay in doubles until each draw
// call, which keeps rounding from adding up.
double T(double v) {
  return std::trunc(v);
}

}  // namespace

void CMangaVector::DrawComicGuide(CImage32& target, const TVectorDrawParam& p) const {
  const TMangaComicTemplate& g = prop_.comic;
  const double dpi = DocumentDpi();
  // Centimetres to document pixels: 2 cm at 600 dpi is about 472.4.
  const auto cm = [dpi](double v) { return v * dpi * kInch; };
  const double sx = p.scaleX, sy = p.scaleY;
  // These four lengths take sx in both directions, so the upright and level arms of a mark are
  // equally long.
  const double L = cm(2.0) * sx, B = cm(g.bleed) * sx, O = cm(g.spreadOffset) * sx, C = cm(1.0) * sx;
  const double cx = CanvasWidth() * sx * 0.5 + p.originX, cy = CanvasHeight() * sy * 0.5 + p.originY;
  const double hw = cm(g.outerWidth) * 0.5 * sx, hh = cm(g.outerHeight) * 0.5 * sy,
               OW = cm(g.outerWidth) * sx;

  std::vector<double> pages;
  if (g.spread) {
    // O lies on both sides of the middle, so the pages stand 2 * O apart. With OW = 1000 and O =
    // 50 the centres are cx - 550 and cx + 550. The left page comes first, which front() and
    // back() rely on below.
    pages = {cx - OW / 2 - O, cx + OW / 2 + O};
  } else {
    pages = {cx};
  }

  if (!p.final) {
    const double frames[3][2] = {{cm(g.innerWidth) * sx, cm(g.innerHeight) * sy},
                                 {cm(g.outerWidth) * sx, cm(g.outerHeight) * sy},
                                 {cm(g.outerWidth + 2 * g.bleed) * sx, cm(g.outerHeight + 2 * g.bleed) * sy}};
    for (double px : pages) {
      for (const auto& f : frames) {
        const auto x = static_cast<std::int32_t>(T(px - f[0] / 2)),
                   y = static_cast<std::int32_t>(T(cy - f[1] / 2));
        const auto w = static_cast<std::int32_t>(T(f[0])), h = static_cast<std::int32_t>(T(f[1]));
        DrawRectFrame32(target, x, y, w, h, kFrameBlue, kFrameValue);
        // A second frame one pixel further out on every side makes the line two pixels thick.
        DrawRectFrame32(target, x - 1, y - 1, w + 2, h + 2, kFrameBlue, kFrameValue);
      }
      DrawLineH2(target, T(px - C), T(cy), T(px + C), T(cy), kFrameBlue, kFrameValue);
      DrawLineV2(target, T(px), T(cy - C), T(px), T(cy + C), kFrameBlue, kFrameValue);
    }
  }

  const double left = pages.front() - hw - B, right = pages.back() + hw + B;
  const double top = cy - hh - B, bottom = cy + hh + B;
  // The corner of the bleed area, then the direction pointing away from the page in x and y.
  const double corners[4][4] = {
      {left, top, -1, -1}, {right, top, 1, -1}, {left, bottom, -1, 1}, {right, bottom, 1, 1}};
  for (const auto& c : corners) {
    const double X = c[0], Y = c[1], dx = c[2], dy = c[3];
    DrawLineV3(target, T(X), T(Y), T(X), T(Y + dy * L), kMarkBlack, 255);
    DrawLineH3(target, T(X), T(Y), T(X + dx * L), T(Y), kMarkBlack, 255);
    // Stepping back by B reaches the finished edge: at the left corner dx is -1, so X = 100 and B
    // = 30 put this line at 130. The pair of marks thus shows both bleed and finished size.
    DrawLineV3(target, T(X - dx * B), T(Y), T(X - dx * B), T(Y + dy * L), kMarkBlack, 255);
    DrawLineH3(target, T(X), T(Y - dy * B), T(X + dx * L), T(Y - dy * B), kMarkBlack, 255);
  }

  const double hw2 = hw + B, hh2 = hh + B;
  // Centre marks start L outside the bleed edge and end on it, so they stay off the page area.
  for (double px : pages) {
    DrawLineV3(target, T(px), T(cy - hh2 - L), T(px), T(cy - hh2), kMarkBlack, 255);
    DrawLineV3(target, T(px), T(cy + hh2 + L), T(px), T(cy + hh2), kMarkBlack, 255);
  }
  // Side marks go on the outer edges alone; a spread gets none between its pages.
  DrawLineH3(target, T(pages.front() - hw2 - L), T(cy), T(pages.front() - hw2), T(cy), kMarkBlack, 255);
  DrawLineH3(target, T(pages.back() + hw2 + L), T(cy), T(pages.back() + hw2), T(cy), kMarkBlack, 255);
}

}  // namespace zenk
