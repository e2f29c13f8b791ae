/*
 * Fills polygons row by row, on colour images and on tile planes, with the even-odd or the
 * non-zero rule. Run turns the contours into sides, gathers those near the current 16 rows into a
 * band, intersects the band with one or four sample lines a row and draws the spans between the
 * crossings. A target type hides whether an image or a plane receives them. Translucent non-zero
 * spans on images and the four-line mode first collect coverage in a scratch image, which has to
 * be all zero again before the next row. The touched area is added to option.changed.
 */
#include "core/raster/draw/polygon_fill.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/base/saturate.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/dab/dab_pixel.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"

namespace zenk {
namespace {

// Moves sample lines off whole and half coordinates, where vertices often lie. IntersectRow
// accepts both ends of a side, so a line exactly through a shared vertex would count two
// crossings.
constexpr double kRowOffset = 0.00123456789;
constexpr int kMaxCrossings = 255;
// Has to stay even: Run rebuilds the band at multiples of it, and with skipOddRows an odd multiple
// would be passed over.
constexpr std::int32_t kBandRows = 16;

// The crossings of one sample line, sorted by x; -1 when there are too many.
struct Crossings {
  std::array<double, kMaxCrossings> x;
  std::array<bool, kMaxCrossings> down;
  int count = 0;

  bool Collect(const CPolySides& band, double line) {
    count = 0;
    for (int i = 0; i < band.GetCount(); ++i) {
      double at = 0;
      if (!band.IntersectRow(i, line, at)) continue;
      // The arrays are full, so the line is given up rather than filled from a part of its
      // crossings.
      if (count == kMaxCrossings) return false;
      x[count] = at;
      // Kept beside x and swapped along with it below, since the winding sum needs the direction
      // of each crossing in x order.
      down[count] = band.IsDownward(i);
      ++count;
    }
    // An exchange sort that keeps equal crossings in order.
    for (int pass = 0; pass + 1 < count; ++pass) {
      for (int j = 0; j + 1 < count - pass; ++j) {
        if (x[j] > x[j + 1]) {
          std::swap(x[j], x[j + 1]);
          std::swap(down[j], down[j + 1]);
        }
      }
    }
    return true;
  }

  // Calls span(x1, x2) for the spans of the line: even-odd pairs, or the neighbouring pairs of non-zero
  // winding, whose start is truncated when it continues the previous span.
  template <class Span>
  void ForEachSpan(bool nonZero, Span&& span) const {
    if (!nonZero) {
      // Fills between crossings 0 and 1, 2 and 3 and so on; an odd last crossing has no partner
      // and is left out.
      for (int j = 0; j + 1 < count; j += 2) {
        if (x[j] != x[j + 1]) span(x[j], x[j + 1]);
      }
      return;
    }
    int winding = 0;
    double previousEnd = -999.9;
    for (int j = 0; j + 1 < count; ++j) {
      // Crossings at 2 and 4 downward, then 6 and 8 upward, give windings 1, 2, 1, 0 and the spans
      // 2 to 4, 4 to 6 and 6 to 8.
      winding += down[j] ? 1 : -1;
      if (winding == 0 || x[j] == x[j + 1]) continue;
      double start = x[j];
      // When one span ends at 4.6 the next starts at 4.0, so that it takes in the whole pixel
      // where the two meet.
      if (start == previousEnd) start = std::trunc(start);
      span(start, x[j + 1]);
      previousEnd = x[j + 1];
    }
  }
};

std::int32_t Round(double v) {
  return SaturateCast(v + 0.5);
}
std::int32_t Floor(double v) {
  return SaturateCast(std::floor(v));
}
std::int32_t Ceil(double v) {
  return SaturateCast(std::ceil(v));
}

// How each kind of target takes spans and single pixels.
struct ImageTarget {
  // The targets hold references, so the image or plane has to outlive the fill.
  CImage32& image;
  std::uint32_t color;
  std::uint8_t opacity;
  static constexpr bool kIsImage = true;
  // Images are sampled at the middle of a row, planes at its upper edge.
  static constexpr double kSampleOffset = 0.5;

  std::int32_t Width() const { return image.GetWidth(); }
  std::int32_t Height() const { return image.GetHeight(); }
  void Span(std::int32_t x1, std::int32_t x2, std::int32_t y) { image.BlendHLine(x1, x2, y, color, opacity); }
  void SpanAA(double x1, double x2, std::int32_t y) { image.BlendHLineAA(x1, x2, y, color, opacity); }
  // The opacity is not applied here, because m already contains it from DrawScratchSpan.
  void Plot(std::int32_t x, std::int32_t y, std::uint32_t m) {
    if (std::uint32_t* p = image.PixelAt(x, y)) dab::WriteOver32(*p, color, m);
  }
};

template <class Plane>
struct PlaneTarget {
  Plane& plane;
  typename Plane::Value ink;
  std::uint8_t opacity;
  static constexpr bool kIsImage = false;
  static constexpr double kSampleOffset = 0.0;

  std::int32_t Width() const { return plane.GetWidth(); }
  std::int32_t Height() const { return plane.GetHeight(); }
  void Span(std::int32_t x1, std::int32_t x2, std::int32_t y) { plane.BlendHLine(x1, x2, y, ink, opacity); }
  void SpanAA(double x1, double x2, std::int32_t y) { plane.BlendHLineAA(x1, x2, y, ink, opacity); }
  void Plot(std::int32_t x, std::int32_t y, std::uint32_t m) {
    // Chosen at compile time, so a plane type needs only the plot method of its own branch.
    if constexpr (std::is_same_v<Plane, CImageTile32>) {
      plane.PlotOver(x, y, ink, static_cast<std::uint8_t>(m));
    } else {
      plane.PlotLinePixel(x, y, ink, static_cast<std::uint8_t>(m));
    }
  }
};

template <class Target>
class PolygonFiller {
 public:
  // Meant for a single Run, since sides_ is filled there and never emptied.
  PolygonFiller(Target& target, PolyFillOption& option, bool nonZero)
      : target_(target), option_(option), nonZero_(nonZero) {}

  bool Run(const std::vector<PolygonPoints>& contours) {
    const std::int32_t height = target_.Height();
    bool any = false;
    double lowest = 0;
    double highest = 0;
    for (const PolygonPoints& contour : contours) {
      // One contour with fewer than three points rejects the whole call before anything is drawn.
      if (contour.size() < 3) return false;
      for (const CVector2d& p : contour) {
        if (!any || p.y < lowest) lowest = p.y;
        if (!any || p.y > highest) highest = p.y;
        any = true;
      }
    }
    if (!any) return false;
    std::int32_t ymin = SaturateCast(lowest);
    std::int32_t ymax = SaturateCast(highest);
    for (const PolygonPoints& contour : contours) {
      for (std::size_t i = 0; i < contour.size(); ++i) {
        const CVector2d& a = contour[i];
        const CVector2d& b = contour[(i + 1) % contour.size()];
        // Sides wholly above or below the target cannot cross its rows. Those to the left or right
        // must stay, as they still count for parity and winding.
        if ((a.y < 0 && b.y < 0) || (a.y > height && b.y > height)) continue;
        // The modulo above closes the contour from its last point to its first. Only addresses are
        // stored, so the contours must stay unchanged until Run ends.
        sides_.AddSide(&a, &b);
      }
    }
    std::int32_t first = 0;
    std::int32_t last = 0;
    if constexpr (Target::kIsImage) {
      ymin = std::max(ymin - 1, 0);
      // The test avoids a signed overflow when the highest point was saturated.
      ymax = ymax == INT32_MAX ? ymax : ymax + 1;
      if (ymin >= height || ymax < 0) return false;
      first = ymin;
      last = std::min(ymax, height - 1);
    } else {
      ymin = std::max(ymin, 0);
      if (ymin >= height || ymax < 0) return false;
      // Planes are walked one row beyond the polygon at both ends, so y can be -1 or equal to the
      // height here.
      first = ymin - 1;
      last = std::min(ymax, height - 1) + 1;
    }
    // Row 0 serves the gathering in OneLine, all four rows serve FourSubRows.
    if (!scratch_.Resize(target_.Width(), 4)) return false;
    scratch_.Fill(0);
    bool bandReady = false;
    for (std::int32_t y = first; y <= last; ++y) {
      if (option_.skipOddRows && (y & 1) != 0) continue;
      // A fill starting at row 5 collects sides for rows 5 to 21, then again at 16, 32 and so on.
      // The last sample of a band lies below its lower limit, even with the row offset.
      if (!bandReady || y % kBandRows == 0) {
        band_.Clear();
        CPolySides::CollectBand(sides_, band_, y, kBandRows);
        // Has to follow CollectBand, because the slopes are computed on the copies in band_ and
        // not in sides_.
        band_.Prepare();
        bandReady = true;
      }
      const bool ok = option_.fourRows ? FourSubRows(y) : OneLine(y);
      if (!ok) return false;
    }
    return true;
  }

 private:
  // False only when a tile plane's line held too many crossings.
  bool OneLine(std::int32_t y) {
    // Too many crossings skip the row on an image but end the fill on a plane.
    if (!line_.Collect(band_, y + Target::kSampleOffset)) return Target::kIsImage;
    if (line_.count == 0 || line_.count % 2 != 0) return true;
    const std::int32_t width = target_.Width();
    // Neighbouring non-zero spans can share a pixel, which would be blended twice at partial
    // opacity. Their coverage is gathered first and each pixel is then blended once.
    const bool gather = Target::kIsImage && nonZero_ && target_.opacity < 255;
    std::int32_t lo = INT32_MAX;
    std::int32_t hi = INT32_MIN;
    line_.ForEachSpan(nonZero_, [&](double x1, double x2) {
      if constexpr (!Target::kIsImage) {
        if (x2 < 0 || x1 >= width) return;
        x1 = std::max(x1, 0.0);
        x2 = std::min(x2, static_cast<double>(width));
      }
      if (gather) {
        DrawScratchSpan(x1, x2, 0);
        lo = std::min({lo, SaturateCast(x1), SaturateCast(x2)});
        hi = std::max({hi, SaturateCast(x1), SaturateCast(x2)});
      } else if (option_.antiAlias) {
        target_.SpanAA(x1, x2, y);
      } else {
        DrawRounded(x1, x2, [&](std::int32_t a, std::int32_t b) { target_.Span(a, b, y); });
      }
      // Floor and ceiling take in partly covered pixels: a span from 2.3 to 6.1 adds 2 and 7.
      option_.changed.UnionPoint(Floor(std::max(x1, 0.0)), y);
      option_.changed.UnionPoint(Ceil(std::min(x2, static_cast<double>(width))), y);
    });
    // lo stays above hi when no span was drawn. The clamps matter because coverage is indexed
    // without a bounds check.
    if (gather && lo <= hi) {
      lo = std::clamp(lo, 0, width - 1);
      hi = std::clamp(hi, 0, width - 1);
      std::uint8_t* coverage = scratch_.PixelAt(0, 0);
      for (std::int32_t x = lo; x <= hi; ++x) {
        if (coverage[x] == 0) continue;
        if constexpr (Target::kIsImage) {
          if (std::uint32_t* p = target_.image.PixelAt(x, y))
            BlendNormalAlpha32(*p, target_.color, coverage[x]);
        }
        // Cleared while reading, so the next row starts from zero.
        coverage[x] = 0;
      }
    }
    return true;
  }

  bool FourSubRows(std::int32_t y) {
    for (int k = 0; k < 4; ++k) {
      // The four lines lie at y + 0.125, 0.375, 0.625 and 0.875. All are collected before any is
      // drawn, so an early return leaves the scratch rows zero.
      if (!subRows_[k].Collect(band_, y + (k + 0.5) * 0.25)) return Target::kIsImage;
      if (Target::kIsImage && subRows_[k].count % 2 != 0) return true;
    }
    const std::int32_t width = target_.Width();
    bool any = false;
    double lo = 0;
    double hi = 0;
    for (int k = 0; k < 4; ++k) {
      subRows_[k].ForEachSpan(nonZero_, [&](double x1, double x2) {
        DrawScratchSpan(x1, x2, k);
        const double a = Target::kIsImage ? std::trunc(x1) : x1;
        const double b = Target::kIsImage ? std::trunc(x2) : x2;
        lo = any ? std::min(lo, a) : a;
        hi = any ? std::max(hi, b) : b;
        any = true;
        if (Target::kIsImage && nonZero_) {
          option_.changed.UnionPoint(Floor(x1), y);
          option_.changed.UnionPoint(Ceil(x2), y);
        }
      });
    }
    if (!any) return true;
    // Keeps the unchecked indexing of the scratch rows below within 0 to width - 1.
    lo = std::clamp(lo, 0.0, static_cast<double>(width - 1));
    hi = std::clamp(hi, 0.0, static_cast<double>(width - 1));
    std::uint8_t* rows[4];
    for (int k = 0; k < 4; ++k) rows[k] = scratch_.PixelAt(0, k);
    for (std::int32_t x = SaturateCast(lo); x <= SaturateCast(hi); ++x) {
      // The mean of the four lines is the coverage: at opacity 255 with two lines covered, 510 >>
      // 2 gives 127.
      const std::uint32_t m = (rows[0][x] + rows[1][x] + rows[2][x] + rows[3][x]) >> 2;
      rows[0][x] = rows[1][x] = rows[2][x] = rows[3][x] = 0;
      target_.Plot(x, y, m);
    }
    if constexpr (Target::kIsImage) {
      option_.changed.UnionPoint(SaturateCast(lo), y);
      option_.changed.UnionPoint(SaturateCast(hi), y);
    } else {
      option_.changed.UnionPoint(Floor(lo), y);
      option_.changed.UnionPoint(Ceil(hi), y);
    }
    return true;
  }

  // Whole pixels round(x1) .. round(x2) - 1, or round(x1) alone when that is empty.
  template <class Draw>
  static void DrawRounded(double x1, double x2, Draw&& draw) {
    // A span from 2.4 to 5.6 draws pixels 2 to 5. One from 3.1 to 3.3 still draws pixel 3, so thin
    // shapes do not vanish.
    const std::int32_t a = Round(x1);
    const std::int32_t b = std::max(Round(x2) - 1, a);
    draw(a, b);
  }

  // Writes the opacity itself as the value at full strength, so a scratch pixel holds opacity
  // times coverage.
  void DrawScratchSpan(double x1, double x2, std::int32_t row) {
    const std::uint8_t value = target_.opacity;
    if (option_.antiAlias) {
      scratch_.BlendHLineAA(x1, x2, row, value, 255);
    } else {
      DrawRounded(x1, x2,
                  [&](std::int32_t a, std::int32_t b) { scratch_.BlendHLine(a, b, row, value, 255); });
    }
  }

  Target& target_;
  PolyFillOption& option_;
  bool nonZero_;
  CPolySides sides_;
  CPolySides band_;
  CImage8 scratch_;
  Crossings line_;
  std::array<Crossings, 4> subRows_;
};

// The target is taken by value and lives here as long as the filler that refers to it.
template <class Target>
bool Fill(Target target, const std::vector<PolygonPoints>& contours, PolyFillOption& option, bool nonZero) {
  PolygonFiller<Target> filler(target, option, nonZero);
  return filler.Run(contours);
}

}  // namespace

bool CPolySides::AddSide(const CVector2d* start, const CVector2d* end) {
  // Slope and direction are placeholders until Prepare has run.
  sides.push_back({start, end, 0, false, false});
  return true;
}

void CPolySides::Prepare() {
  for (TPolySide& side : sides) {
    const double dx = side.end->x - side.start->x;
    const double dy = side.end->y - side.start->y;
    side.xMajor = std::fabs(dx) > std::fabs(dy);
    // The change of x for each row: a side from (2, 0) to (6, 8) gives 0.5. Horizontal sides get
    // 0, which is never used because IntersectRow rejects them.
    side.inverseSlope = dy == 0 ? 0 : dx / dy;
    side.downward = side.end->y > side.start->y;
  }
}

void CPolySides::CollectBand(const CPolySides& source, CPolySides& destination, double y, double h) {
  for (const TPolySide& side : source.sides) {
    const double sy = side.start->y;
    const double ey = side.end->y;
    // Tests for overlap with y to y + h in either direction of the side: for 16 to 32, a side from
    // 40 up to 10 passes the first half. Sides are appended, so the destination has to be cleared
    // before.
    if ((y <= sy && ey <= y + h) || (y <= ey && sy <= y + h)) destination.sides.push_back(side);
  }
}

bool CPolySides::IntersectRow(int i, double y, double& x) const {
  const TPolySide& side = sides[i];
  const double sy = side.start->y;
  const double ey = side.end->y;
  // A horizontal side has no single crossing; its neighbours supply the ends of the span.
  if (sy == ey) return false;
  // Being volatile, the sum is stored as a double, so the range test and the x below use the same
  // value even where arithmetic runs in wider registers.
  const volatile double moved = y + kRowOffset;
  const double e = moved;
  if (!((sy >= e && e >= ey) || (sy <= e && e <= ey))) return false;
  const CVector2d& upper = sy < ey ? *side.start : *side.end;
  // Measured from the end with the smaller y: the side from (2, 0) to (6, 8) at y = 4 gives about
  // 4.0006.
  x = side.inverseSlope * (e - upper.y) + upper.x;
  return true;
}

bool FillPolygon32(CImage32& image, const PolygonPoints& points, std::uint32_t color, std::uint8_t opacity,
                   PolyFillOption& option) {
  // The braces build a temporary vector with a copy of the points, which lives until Fill returns,
  // as the stored side addresses require.
  return Fill(ImageTarget{image, color, opacity}, {points}, option, false);
}

bool FillPolygons32(CImage32& image, const std::vector<PolygonPoints>& contours, std::uint32_t color,
                    std::uint8_t opacity, PolyFillOption& option) {
  // All contours share one even-odd count, so a contour inside another cuts a hole.
  return Fill(ImageTarget{image, color, opacity}, contours, option, false);
}

bool FillPolygonNonZero32(CImage32& image, const PolygonPoints& points, std::uint32_t color,
                          std::uint8_t opacity, PolyFillOption& option) {
  // Areas the outline covers twice in the same direction stay filled, where even-odd would leave
  // them open.
  return Fill(ImageTarget{image, color, opacity}, {points}, option, true);
}

bool FillPolygonTile32(CImageTile32& plane, const PolygonPoints& points, std::uint32_t color,
                       std::uint8_t opacity, PolyFillOption& option) {
  return Fill(PlaneTarget<CImageTile32>{plane, color, opacity}, {points}, option, false);
}

bool FillPolygonTile8(CImageTile8& plane, const PolygonPoints& points, std::uint8_t value,
                      std::uint8_t opacity, PolyFillOption& option) {
  return Fill(PlaneTarget<CImageTile8>{plane, value, opacity}, {points}, option, false);
}

bool FillPolygonTile8NonZero(CImageTile8& plane, const PolygonPoints& points, std::uint8_t value,
                             std::uint8_t opacity, PolyFillOption& option) {
  return Fill(PlaneTarget<CImageTile8>{plane, value, opacity}, {points}, option, true);
}

bool FillPolygonTile1(CImageTile1& plane, const PolygonPoints& points, std::uint8_t value,
                      std::uint8_t opacity, PolyFillOption& option) {
  return Fill(PlaneTarget<CImageTile1>{plane, value, opacity}, {points}, option, false);
}

bool FillPolygonNonZeroTile32(CImageTile32& plane, const PolygonPoints& points, std::uint32_t color,
                              std::uint8_t opacity, PolyFillOption& option) {
  return Fill(PlaneTarget<CImageTile32>{plane, color, opacity}, {points}, option, true);
}

bool FillPolygonNonZeroTile1(CImageTile1& plane, const PolygonPoints& points, std::uint8_t value,
                             std::uint8_t opacity, PolyFillOption& option) {
  return Fill(PlaneTarget<CImageTile1>{plane, value, opacity}, {points}, option, true);
}

namespace {

// A set keeps every contour that can enclose something; degenerate ones (a lone move) add nothing.
std::vector<PolygonPoints> FillableContours(const std::vector<PolygonPoints>& contours) {
  std::vector<PolygonPoints> kept;
  for (const PolygonPoints& contour : contours) {
    if (contour.size() >= 3) kept.push_back(contour);
  }
  return kept;
}

}  // namespace

bool FillPolygonSetTile32(CImageTile32& plane, const std::vector<PolygonPoints>& contours,
                          std::uint32_t color, std::uint8_t opacity, PolyFillOption& option) {
  // Filtering first keeps a short contour from rejecting the whole set. If none remains, Run finds
  // no point and returns false.
  return Fill(PlaneTarget<CImageTile32>{plane, color, opacity}, FillableContours(contours), option, false);
}

bool FillPolygonSetTile8(CImageTile8& plane, const std::vector<PolygonPoints>& contours, std::uint8_t value,
                         std::uint8_t opacity, PolyFillOption& option) {
  return Fill(PlaneTarget<CImageTile8>{plane, value, opacity}, FillableContours(contours), option, false);
}

bool FillPolygonSetTile1(CImageTile1& plane, const std::vector<PolygonPoints>& contours, std::uint8_t value,
                         std::uint8_t opacity, PolyFillOption& option) {
  return Fill(PlaneTarget<CImageTile1>{plane, value, opacity}, FillableContours(contours), option, false);
}

}  // namespace zenk
