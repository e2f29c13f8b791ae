// The snap guides of a view (parallel, crisscross, vanishing point, radial, circle) in the pipeline's
// image space, and the curve guide with its editor in client pixels.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/engine/manga_align.h"
#include "core/engine/manga_engine.h"
#include "core/engine/tool/tool_state.h"
#include "core/raster/dab/dab.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/geom/catmull_rom.h"
#include "core/raster/geom/clip.h"
#include "core/raster/geom/line.h"
#include "core/view/manga_view.h"
#include "core/view/view_aux.h"

namespace zenk {
namespace {

// Draws the guides of the current snap mode over a view's image, each line as a red-over-white
// double line clipped to the target rectangle. DrawSnapGuides works in image pixels and covers the
// straight, radial and circle modes; DrawCurveGuide works in client pixels and draws only for the
// curve mode. Both take their state from the engine's align object. Drawing also writes back to
// it: the vanishing point, the flattened curve and the rectangles of the curve editor are
// refreshed here, so those values are as old as the last draw.
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr std::uint8_t kPlacing = 196;
constexpr std::int32_t kCrissPitch = 100;
constexpr std::int32_t kParallelSpacing = 50;

// Rounds toward zero, so 3.7 gives 3 and -3.7 gives -3. The value must fit a 32-bit integer.
std::int32_t Trunc(double v) {
  return static_cast<std::int32_t>(std::trunc(v));
}

CVector2d Rotated(double x, double y, double a) {
  CVector2d v(x, y);
  v.Rotate(a);
  return v;
}

// A red-over-white double line clipped to `rect` first.
void ClippedDouble(CImage32& image, const NRECT& rect, double x1, double y1, double x2, double y2,
                   std::uint8_t alpha) {
  bool swapped = false;
  bool xMajor = false;
  // The endpoints are by-value parameters, so clipping moves them here without touching the
  // caller's. The two flags are outputs of the clipper that this drawing has no use for.
  if (!ClipLineToRect(x1, y1, x2, y2, rect, swapped, xMajor)) return;
  CMangaViewAux::DrawDoubleLine(image, x1, y1, x2, y2, CMangaViewAux::kRed, CMangaViewAux::kWhite, alpha);
}

// Takes no rectangle, so unlike the guide lines a cross is not cut to the redraw area. `half` is
// the arm length: 30 spans 60 pixels.
void Cross(CImage32& image, const CVector2d& c, double half, std::uint8_t alpha) {
  CMangaViewAux::DrawDoubleLine(image, c.x - half, c.y, c.x + half, c.y, CMangaViewAux::kRed,
                                CMangaViewAux::kWhite, alpha);
  CMangaViewAux::DrawDoubleLine(image, c.x, c.y - half, c.x, c.y + half, CMangaViewAux::kRed,
                                CMangaViewAux::kWhite, alpha);
}

void Marker(CImage32& image, const CVector2d& p, std::uint8_t alpha) {
  const auto x = Trunc(p.x);
  const auto y = Trunc(p.y);
  // White covers -3 to +3 and red then covers -2 to +2, which leaves a white rim one pixel wide.
  // The order matters: white last would blend over the red.
  image.BlendFillRect(x - 3, y - 3, 7, 7, CMangaViewAux::kWhite, alpha);
  image.BlendFillRect(x - 2, y - 2, 5, 5, CMangaViewAux::kRed, alpha);
}

double Angle(const CVector2d& v) {
  return std::atan2(v.y, v.x);
}

}  // namespace

void CMangaViewAux::DrawSnapGuides(CImage32& image, const NRECT& rect, bool suppress) const {
  const CMangaEngine* engine = view_->GetEngine();
  const TMangaToolState* tool = view_->GetToolState();
  if (suppress || engine == nullptr || engine->GetAlign() == nullptr || tool == nullptr) return;
  if (!tool->IsPaintOrSelectPen()) return;
  CMangaAlign& align = *engine->GetAlign();
  const bool placing = align.incomplete != 0;
  const double z = view_->GetInfo()->GetZoom();
  const double docW = engine->GetWidth();
  const double docH = engine->GetHeight();

  // Only -1 in both coordinates means that no marker is set; a marker with a single -1 is still
  // drawn.
  if (view_->GetSnapMarker() && !(align.markers[0] == -1 && align.markers[1] == -1)) {
    const CVector2d m = ToImage(align.markers[0], align.markers[1]);
    Cross(image, m, 30, 128);
    Marker(image, m, 128);
  }

  switch (static_cast<SnapMode>(align.mode)) {
    case SnapMode::Crisscross: {
      // The remainder ties the grid to the image offset, so it moves along when the view scrolls.
      // It takes the sign of the offset: 250 gives -50 and -30 gives 30. With a positive shift the
      // line one pitch earlier can be visible, which is why the loops start at -1.
      const std::int32_t dx = -(view_->GetImageOffsetX() % kCrissPitch);
      const std::int32_t dy = -(view_->GetImageOffsetY() % kCrissPitch);
      const std::int32_t w = image.GetWidth();
      const std::int32_t h = image.GetHeight();
      for (std::int32_t j = -1; j <= h / kCrissPitch + 1; ++j) {
        const double y = kCrissPitch * j + dy;
        ClippedDouble(image, rect, dx, y, w + kCrissPitch + dx, y, 64);
      }
      for (std::int32_t i = -1; i <= w / kCrissPitch + 1; ++i) {
        const double x = kCrissPitch * i + dx;
        ClippedDouble(image, rect, x, dy, x, h + kCrissPitch + dy, 64);
      }
      break;
    }
    case SnapMode::Parallel: {
      double cx = 0;
      double cy = 0;
      view_->GetCenterOnCanvas(cx, cy);
      const CVector2d c = ToImage(cx, cy);
      // Half a guide line, as a vector. It is twice the document's width plus height at the
      // current zoom, and each line runs this far both ways from the view's centre before
      // clipping.
      const CVector2d d = Rotated(Trunc(z * 2 * (docW + docH)), 0, align.angle);
      const std::uint8_t alpha = placing ? kPlacing : 64;
      const CImage32& screen = *view_->GetScreenImage();
      // Flatter lines are stacked vertically and steeper ones side by side; stepping along the
      // lines' own direction would lay them over each other. The spacing is measured along that
      // axis, so lines at 45 degrees are about 35 pixels apart, not 50.
      if (std::fabs(d.y) < std::fabs(d.x)) {
        const std::int32_t ny = screen.GetHeight() / kParallelSpacing;
        // A screen 620 pixels high gives ny = 12, so 24 lines with offsets from -600 to 550.
        for (std::int32_t n = -ny; n < ny; ++n) {
          const double o = kParallelSpacing * n;
          ClippedDouble(image, rect, c.x + d.x, c.y + d.y + o, c.x - d.x, c.y - d.y + o, alpha);
        }
      } else {
        const std::int32_t nx = screen.GetWidth() / kParallelSpacing;
        for (std::int32_t n = -nx; n < nx; ++n) {
          const double o = kParallelSpacing * n;
          ClippedDouble(image, rect, c.x + d.x + o, c.y + d.y, c.x - d.x + o, c.y - d.y, alpha);
        }
      }
      if (placing) {
        const CVector2d a = ToImage(align.anchorX, align.anchorY);
        image.BlendFillRect(Trunc(a.x) - 3, Trunc(a.y) - 3, 6, 6, kRed, kPlacing);
      }
      break;
    }
    case SnapMode::Radial: {
      const CVector2d c = ToImage(align.centreX, align.centreY);
      const double length = Trunc(z * 2 * (docW + docH));
      const std::uint8_t alpha = placing ? kPlacing : 96;
      // 32 rays, 11.25 degrees apart. They start 25 pixels from the centre, which keeps the middle
      // clear for the small cross.
      for (int n = 0; n < 32; ++n) {
        const double a = n / 32.0 * kTwoPi;
        const CVector2d p = Rotated(25, 0, a);
        const CVector2d q = Rotated(length, 0, a);
        ClippedDouble(image, rect, c.x + p.x, c.y + p.y, c.x + q.x, c.y + q.y, alpha);
      }
      Cross(image, c, 5, alpha);
      break;
    }
    case SnapMode::Vanish: {
      double mx = 0;
      double my = 0;
      // The pointer is in screen pixels and ToImage takes canvas ones, so it goes through the
      // canvas first.
      view_->ScreenToCanvas(view_->GetViewEvent()->GetPointerX(), view_->GetViewEvent()->GetPointerY(), mx,
                            my);
      const CVector2d m = ToImage(mx, my);
      const std::int32_t n = align.vanishCount;
      std::array<CVector2d, 4> p{};
      // All four slots are converted, but the code below uses only those that the count says are
      // set.
      for (int i = 0; i < 4; ++i) p[i] = ToImage(align.vanishPoints[i].x, align.vanishPoints[i].y);
      if (n < 4) {
        // With 0 or 2 points the next one starts a new line, so a cross marks the pointer. With 1
        // or 3 a line is open, and it is drawn from the pointer to its first point.
        if (placing && (n == 0 || n == 2)) Cross(image, m, 30, kPlacing);
        if (n == 1 || n == 3) ClippedDouble(image, rect, m.x, m.y, p[n - 1].x, p[n - 1].y, kPlacing);
        if (n > 1) ClippedDouble(image, rect, p[0].x, p[0].y, p[1].x, p[1].y, kPlacing);
        break;
      }
      // The crossing is kept in document pixels, where the tools read it. Parallel lines have none, and
      // the loose test would report x = 0 for parallel sloped lines.
      CVector2d x;
      const CLine first(align.vanishPoints[0], align.vanishPoints[1]);
      const CLine second(align.vanishPoints[2], align.vanishPoints[3]);
      if (!IntersectLinesStrict(first, second, x)) {
        // Without a crossing the points are dropped and nothing is drawn, so drawing can itself
        // change the guide's state.
        align.ResetPoints();
        break;
      }
      // The stored crossing is cut to whole pixels, while the fan below is drawn from the exact
      // one.
      align.vanishX = Trunc(x.x);
      align.vanishY = Trunc(x.y);
      const CVector2d X = ToImage(x.x, x.y);
      // The mean of the vectors from the crossing to a line's two points, which is the vector to
      // their midpoint. With the crossing at (0, 0) and points (100, 20) and (200, 40) it is (150,
      // 30).
      const CVector2d d1((p[0].x - X.x + p[1].x - X.x) / 2, (p[0].y - X.y + p[1].y - X.y) / 2);
      const CVector2d d2((p[2].x - X.x + p[3].x - X.x) / 2, (p[2].y - X.y + p[3].y - X.y) / 2);
      const CVector2d mean((d1.x + d2.x) / 2, (d1.y + d2.y) / 2);
      const double delta = Angle(d1) - Angle(mean);
      // Nine rays fan out around the mean direction in steps of half of delta. If the first line
      // lies 10 degrees from the mean, they stand at -20, -15 and so on up to 20. j = 2 falls on
      // the first line and j = -2 is its mirror image, so these two are drawn stronger.
      for (int j = -4; j <= 4; ++j) {
        CVector2d v = mean;
        v.Rotate(j * delta / 2);
        ClippedDouble(image, rect, X.x, X.y, X.x + v.x * 10, X.y + v.y * 10, j == -2 || j == 2 ? 128 : 64);
      }
      break;
    }
    case SnapMode::Circle: {
      const CVector2d c = ToImage(align.centreX, align.centreY);
      const double total = 2 * (docW + docH);
      const double step = docW + docH < 1000 ? 30 : 100;
      const std::uint8_t alpha = placing ? kPlacing : 128;
      // A 400 x 500 document has total 1800 and step 30, so 60 rings; at 600 x 800 the step is 100
      // and there are 28. Radii are in document pixels until multiplied by the zoom.
      const auto rings = static_cast<std::int32_t>(total / step);
      for (std::int32_t r = 0; r < rings; ++r) {
        const double radius = z * step * r;
        std::int32_t ticks = 48;
        double half = 7;
        // 48 ticks of 14 pixels with gaps of 2 need a circumference of 768. Smaller rings, with a
        // radius under about 122, get 8-pixel ticks one every 10 pixels: radius 30 gives 18.
        if (kTwoPi * radius < ticks * (2 * 7 + 2)) {
          half = 4;
          ticks = std::max(Trunc(kTwoPi * radius / 10), 4);
        }
        for (std::int32_t t = 0; t < ticks; ++t) {
          // Ring 0 has radius 0 and so 4 ticks, all through the centre. Only t = 0 and t = 1 are
          // kept, which are at right angles and form a cross.
          if (r == 0 && t != 0 && t != ticks / 4) continue;
          const double a = static_cast<double>(t) / ticks * kTwoPi;
          const CVector2d p = Rotated(radius, 0, a);
          // Turned a quarter from the radius, so the tick lies along the ring and the ticks read
          // as a dashed circle.
          const CVector2d d = Rotated(0, half, a);
          ClippedDouble(image, rect, c.x + p.x + d.x, c.y + p.y + d.y, c.x + p.x - d.x, c.y + p.y - d.y,
                        alpha);
        }
      }
      break;
    }
    default:
      break;
  }
}

void CMangaViewAux::DrawCurveGuide(CImage32& image, const NRECT& rect, bool suppress) const {
  const CMangaEngine* engine = view_->GetEngine();
  if (suppress || engine == nullptr || engine->GetAlign() == nullptr) return;
  CMangaAlign& align = *engine->GetAlign();
  if (static_cast<SnapMode>(align.mode) != SnapMode::Curve) return;
  const bool placing = align.incomplete != 0;
  const CVector2d m(view_->GetViewEvent()->GetPointerX(), view_->GetViewEvent()->GetPointerY());
  if (placing && align.curvePoints.size() < 2) Cross(image, m, 30, kPlacing);

  std::vector<CVector2d> points;
  NRECT bounds;
  for (const CVector2d& p : align.curvePoints) {
    const CVector2d s = ToScreen(p.x, p.y);
    // Neighbours that land on exactly the same screen position are kept once, so the stored points
    // give the curve no span of zero length.
    if (!points.empty() && points.back().x == s.x && points.back().y == s.y) continue;
    points.push_back(s);
    bounds.UnionPoint(Trunc(s.x), Trunc(s.y));
  }
  // While placing, the pointer serves as a provisional last point unless Ctrl is held. It is not
  // added to the stored points.
  if (placing && !engine->IsCtrlDown()) points.push_back(m);
  for (const CVector2d& p : points) {
    image.BlendFillRect(Trunc(p.x) - 3, Trunc(p.y) - 3, 6, 6, kWhite, kPlacing);
    image.BlendFillRect(Trunc(p.x) - 2, Trunc(p.y) - 2, 4, 4, kRed, kPlacing);
  }
  // Counts the stored points, not the drawn ones: one stored point plus the pointer shows two
  // squares but no curve yet.
  if (align.curvePoints.size() > 1) {
    std::vector<CVector2d> flat;
    FlattenCatmullRom(points, flat);
    // The curve can swing outside its points, and the frame must enclose that too.
    for (const CVector2d& p : flat) bounds.UnionPoint(Trunc(p.x), Trunc(p.y));
    for (std::size_t i = 1; i < flat.size(); ++i) {
      ClippedDouble(image, rect, flat[i - 1].x, flat[i - 1].y, flat[i].x, flat[i].y,
                    placing ? kPlacing : 128);
    }
    align.viewPoints = flat;
  }

  if (!placing && !bounds.IsEmpty()) {
    NRECT box = bounds;
    box.Inflate(15, 15);
    // Keeps room for the four title buttons. A box 100 wide grows by 25 on each side; an odd
    // shortfall loses a pixel to the division.
    if (box.w < 150) box.Inflate((150 - box.w) / 2, 0);
    DrawRectFrame32(image, box.x, box.y, box.w, box.h, kRed, kPlacing);
    DrawRectFrame32(image, box.x + 1, box.y + 1, box.w - 2, box.h - 2, kWhite, kPlacing);
    const NRECT title(box.x, box.y - 24, box.w, 24);
    image.BlendFillRect(title.x, title.y, title.w, title.h, kRed, kPlacing);
    align.viewRect = title;
    for (int b = 0; b < 4; ++b) {
      // Three buttons stand at the left, 22 pixels apart, and the fourth at the right end. A title
      // at x = 100, 150 wide, puts them at 102, 124, 146 and 228.
      const std::int32_t x = b < 3 ? title.x + 2 + 22 * b : title.x + title.w - 22;
      const NRECT button(x, title.y + 2, 20, 20);
      image.CopyRect(button.x, button.y, curveButtons_[b], 0, 0, button.w, button.h);
      align.buttonRects[b] = button;
    }
    const std::int32_t right = box.x + box.w;
    const std::int32_t bottom = box.y + box.h;
    // The handles lie just outside the frame: middle of the right edge, middle of the bottom edge,
    // and the corner. The 8 is half a handle and centres it on its edge.
    const NRECT handles[3] = {NRECT(right, box.y + box.h / 2 - 8, 16, 16),
                              NRECT(box.x + box.w / 2 - 8, bottom, 16, 16), NRECT(right, bottom, 16, 16)};
    for (int k = 0; k < 3; ++k) {
      TDabParam disc;
      disc.color = kRed;
      DrawCircleDab32(image, handles[k].x + 8, handles[k].y + 8, 8, disc);
      disc.color = kWhite;
      DrawCircleDab32(image, handles[k].x + 8, handles[k].y + 8, 6, disc);
      align.handleRects[k] = handles[k];
    }
  }

  if (align.rotating != 0 || (align.rotatingPivot != 0 && align.hasPivot != 0)) {
    CVector2d centre(align.pivotX, align.pivotY);
    // Reached without a pivot only while rotating; the centroid of the base curve then stands in
    // for it.
    if (align.hasPivot == 0) {
      CShape reference;
      reference.GetPoints() = align.curveBase;
      reference.GetCentroid(centre.x, centre.y);
    }
    Cross(image, ToScreen(centre.x, centre.y), 30, kPlacing);
  }
}

}  // namespace zenk
