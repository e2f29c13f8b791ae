// The comic guide of a view: bleed, page, inner frame, spine and centre crosses of the document's
// manuscript record, with the crop marks of printing, centred on the canvas centre and turned with the
// view.
#include <algorithm>
#include <cmath>

#include "core/engine/manga_engine.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/geom/units.h"
#include "core/view/manga_view.h"
#include "core/view/view_aux.h"

namespace zenk {
namespace {

// Shared by the frames and crosses, which let the picture show through; the crop marks pass 255
// instead.
constexpr std::uint8_t kGuideAlpha = 196;

// Screen measures for one paint: cx and cy are the canvas centre in client pixels, from which the
// frames and marks are laid out before they are turned.
struct TGuideGeometry {
  double zoom = 1;
  std::int32_t dpi = 600;
  double cx = 0;
  double cy = 0;
  // Centimetres on the screen at the view's zoom.
  double Px(double cm) const { return CmToPixels(cm, dpi) * zoom; }
};

// Reads the engine without a null check, so a caller must make sure the view has one. A dpi of
// zero or less falls back to 600, which keeps the frames from collapsing to nothing.
TGuideGeometry GeometryOf(const CMangaView& view) {
  TGuideGeometry g;
  const CMangaEngine& engine = *view.GetEngine();
  g.zoom = view.GetInfo()->GetZoom();
  g.dpi = engine.GetDpi() > 0 ? engine.GetDpi() : 600;
  view.CanvasToScreen(engine.GetWidth() / 2.0, engine.GetHeight() / 2.0, g.cx, g.cy);
  return g;
}

}  // namespace

// Callers pass ends laid out as if the view were upright; the turn happens only here, so turning
// them beforehand would apply it twice.
void CMangaViewAux::DrawGuideSegment(CImage32& image, double x1, double y1, double x2, double y2,
                                     std::uint32_t color, std::uint8_t alpha, bool thick) const {
  const CMangaEngine& engine = *view_->GetEngine();
  double cx = 0;
  double cy = 0;
  view_->CanvasToScreen(engine.GetWidth() / 2.0, engine.GetHeight() / 2.0, cx, cy);
  // Mirroring reverses the sense of a turn, hence the opposite sign.
  const double theta =
      view_->GetInfo()->IsMirroredX() ? view_->GetInfo()->GetRotation() : -view_->GetInfo()->GetRotation();
  const auto turn = [&](double& x, double& y) {
    CVector2d v(x - cx, y - cy);
    v.Rotate(theta);
    // Takes the largest whole number strictly below the value: 10.3 gives 10, but 10.0 gives 9.
    x = std::ceil(v.x + cx) - 1;
    y = std::ceil(v.y + cy) - 1;
  };
  turn(x1, y1);
  turn(x2, y2);
  DrawLine32(image, x1, y1, x2, y2, color, alpha);
  if (!thick) return;
  // Compared after the turn, so the second line is offset across the direction seen on screen:
  // down for a flat line, right for a steep or exactly diagonal one.
  if (std::fabs(x1 - x2) > std::fabs(y1 - y2)) {
    DrawLine32(image, x1, y1 + 1, x2, y2 + 1, color, alpha);
  } else {
    DrawLine32(image, x1 + 1, y1, x2 + 1, y2, color, alpha);
  }
}

// The centre is in client pixels but the size in centimetres. Neighbouring sides share corner
// values, so they round alike and meet at any angle.
void CMangaViewAux::DrawGuideRect(CImage32& image, double cx, double cy, double widthCm,
                                  double heightCm) const {
  const TGuideGeometry g = GeometryOf(*view_);
  const double hw = g.Px(widthCm) / 2;
  const double hh = g.Px(heightCm) / 2;
  const double l = cx - hw;
  const double r = cx + hw;
  const double t = cy - hh;
  const double b = cy + hh;
  DrawGuideSegment(image, l, t, r, t, kGuideColor, kGuideAlpha, false);
  DrawGuideSegment(image, r, t, r, b, kGuideColor, kGuideAlpha, false);
  DrawGuideSegment(image, r, b, l, b, kGuideColor, kGuideAlpha, false);
  DrawGuideSegment(image, l, b, l, t, kGuideColor, kGuideAlpha, false);
}

void CMangaViewAux::DrawComicGuide(CImage32& image) const {
  const CMangaEngine* engine = view_->GetEngine();
  if (engine == nullptr) return;
  const TMangaComicGuide& guide = engine->GetComicGuide();
  const TGuideGeometry g = GeometryOf(*view_);
  const double b = guide.bleed;
  // Half a centimetre at the view's zoom is the length of each arm: about 59 pixels at 600 dpi and
  // zoom 0.5.
  const double s = 0.5 * g.zoom * g.dpi / 2.54;
  const auto cross = [&](double x, double y) {
    DrawGuideSegment(image, x, y - s, x, y + s, kGuideColor, kGuideAlpha, false);
    DrawGuideSegment(image, x - s, y, x + s, y, kGuideColor, kGuideAlpha, false);
  };
  const bool inner = guide.innerWidth > 0 && guide.innerHeight > 0;
  if (guide.spread == 0) {
    DrawGuideRect(image, g.cx, g.cy, guide.outerWidth + 2 * b, guide.outerHeight + 2 * b);
    DrawGuideRect(image, g.cx, g.cy, guide.outerWidth, guide.outerHeight);
    if (inner) DrawGuideRect(image, g.cx, g.cy, guide.innerWidth, guide.innerHeight);
    cross(g.cx, g.cy);
  } else {
    if (guide.spineWidth > 0) {
      DrawGuideRect(image, g.cx, g.cy, guide.spineWidth, guide.outerHeight);
      if (guide.spineWidth > g.zoom) cross(g.cx, g.cy);
    }
    // Page centres lie half a page plus half a spine from the middle: with pages 18 wide and a
    // spine of 2, 10 cm to either side, so each page's inner edge meets the spine.
    const double left = g.cx - g.Px((guide.outerWidth + guide.spineWidth) / 2);
    const double right = left + g.Px(guide.outerWidth + guide.spineWidth);
    // The bleed lies on the outer side of each page only.
    const double halfBleed = g.Px(b) / 2;
    // Widening by one bleed and shifting by half of it leaves the inner edge in place: for width
    // 18 and bleed 0.3, the edges go from -9 and 9 to -9 and 9.3 on the right page.
    const auto page = [&](double x, double bleedShift) {
      DrawGuideRect(image, x + bleedShift, g.cy, guide.outerWidth + b, guide.outerHeight + 2 * b);
      DrawGuideRect(image, x, g.cy, guide.outerWidth, guide.outerHeight);
      if (inner) DrawGuideRect(image, x, g.cy, guide.innerWidth, guide.innerHeight);
      cross(x, g.cy);
    };
    page(left, -halfBleed);
    page(right, halfBleed);
  }
  DrawCropMarks(image);
}

void CMangaViewAux::DrawCropMarks(CImage32& image) const {
  const CMangaEngine* engine = view_->GetEngine();
  if (engine == nullptr) return;
  const TMangaComicGuide& guide = engine->GetComicGuide();
  const TGuideGeometry g = GeometryOf(*view_);
  const double b = guide.bleed;
  // Marks are 2 cm long, but at most 5% of the canvas width plus height, so a small canvas is not
  // swamped: 1000 x 1400 at 600 dpi and zoom 1 gives 120 pixels, not about 472.
  const double L = std::min(g.Px(2), 0.05 * (engine->GetWidth() + engine->GetHeight()) * g.zoom);
  const double B = g.Px(b);
  // Half the size of the page with its bleed, so marks start at the bleed edge and run outward.
  const double e = g.Px(guide.outerWidth + 2 * b) / 2;
  const double f = g.Px(guide.outerHeight + 2 * b) / 2;
  const auto mark = [&](double x1, double y1, double x2, double y2) {
    DrawGuideSegment(image, x1, y1, x2, y2, kBlack, 255, true);
  };
  // sx, sy: -1 for a left or top corner, +1 for a right or bottom one; the marks point away from the page.
  const auto corner = [&](double X, double Y, int sx, int sy) {
    mark(X, Y, X, Y + sy * L);
    mark(X - sx * B, Y, X - sx * B, Y + sy * L);
    mark(X, Y, X + sx * L, Y);
    mark(X, Y - sy * B, X + sx * L, Y - sy * B);
  };
  const auto topAndBottom = [&](double x) {
    mark(x, g.cy - f, x, g.cy - f - L);
    mark(x, g.cy + f, x, g.cy + f + L);
  };
  if (guide.spread == 0) {
    for (int sx : {-1, 1}) {
      for (int sy : {-1, 1}) corner(g.cx + sx * e, g.cy + sy * f, sx, sy);
    }
    topAndBottom(g.cx);
    mark(g.cx - e, g.cy, g.cx - e - L, g.cy);
    mark(g.cx + e, g.cy, g.cx + e + L, g.cy);
    return;
  }
  topAndBottom(g.cx);
  if (guide.spineWidth > 0) {
    // Half a spine either side of the middle is where the pages' inner edges lie.
    const double half = g.Px(guide.spineWidth / 2);
    topAndBottom(g.cx - half);
    topAndBottom(g.cx + half);
  }
  // Must match the page centres used by DrawComicGuide, or the marks would part from the frames.
  const double left = g.cx - g.Px((guide.outerWidth + guide.spineWidth) / 2);
  const double right = left + g.Px(guide.outerWidth + guide.spineWidth);
  // Only the outer corners get corner marks; the inner edges are marked by the middle and spine
  // lines above.
  for (int sy : {-1, 1}) {
    corner(left - e, g.cy + sy * f, -1, sy);
    corner(right + e, g.cy + sy * f, 1, sy);
  }
  topAndBottom(left);
  topAndBottom(right);
  mark(left - e, g.cy, left - e - L, g.cy);
  mark(right + e, g.cy, right + e + L, g.cy);
}

}  // namespace zenk
