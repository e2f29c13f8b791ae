#pragma once
// Scan-line fill of closed polygons given as vertex lists in document pixels (pixel (x, y) covers
// [x, x + 1) x [y, y + 1)): into a colour image with the even-odd or the non-zero rule, and into the
// three kinds of tile plane with the even-odd rule. Spans can have fractional ends and rows can be
// sampled on four sub-rows; the option record collects the changed area.
#include <cstdint>
#include <vector>

#include "core/raster/geom/rect.h"
#include "core/raster/geom/vector2.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CImage32;

struct PolyFillOption {
  bool antiAlias = false;
  bool fourRows = false;
  bool skipOddRows = false;
  /// Only grown by a fill; one record may collect the area of several fills.
  NRECT changed;

  void Init() { *this = PolyFillOption(); }
};

/// An edge list pointing into the caller's vertex vectors, which must stay put while it is used.
class CPolySides {
 public:
  struct TPolySide {
    const CVector2d* start = nullptr;
    const CVector2d* end = nullptr;
    double inverseSlope = 0;
    bool xMajor = false;
    bool downward = false;
  };

  void Clear() { sides.clear(); }
  int GetCount() const { return static_cast<int>(sides.size()); }
  bool AddSide(const CVector2d* start, const CVector2d* end);
  void Prepare();
  /// Appends to `destination` every side of `source` whose y range meets [y, y + h].
  static void CollectBand(const CPolySides& source, CPolySides& destination, double y, double h);
  /// Where side i crosses the line y, moved down by a small offset so that vertices on the line count once.
  bool IntersectRow(int i, double y, double& x) const;
  bool IsDownward(int i) const { return sides[i].downward; }
  bool IsXMajor(int i) const { return sides[i].xMajor; }

 private:
  std::vector<TPolySide> sides;
};

using PolygonPoints = std::vector<CVector2d>;

bool FillPolygon32(CImage32& image, const PolygonPoints& points, std::uint32_t color, std::uint8_t opacity,
                   PolyFillOption& option);
/// All contours together with the even-odd rule; one contour of fewer than 3 vertices refuses the fill.
bool FillPolygons32(CImage32& image, const std::vector<PolygonPoints>& contours, std::uint32_t color,
                    std::uint8_t opacity, PolyFillOption& option);
bool FillPolygonNonZero32(CImage32& image, const PolygonPoints& points, std::uint32_t color,
                          std::uint8_t opacity, PolyFillOption& option);
/// Tile planes sample a row at its top edge. More than 255 crossings on one line stop the fill (false).
bool FillPolygonTile32(CImageTile32& plane, const PolygonPoints& points, std::uint32_t color,
                       std::uint8_t opacity, PolyFillOption& option);
bool FillPolygonTile8(CImageTile8& plane, const PolygonPoints& points, std::uint8_t value,
                      std::uint8_t opacity, PolyFillOption& option);
/// The non-zero winding rule, as the even-odd plane fill otherwise.
bool FillPolygonTile8NonZero(CImageTile8& plane, const PolygonPoints& points, std::uint8_t value,
                             std::uint8_t opacity, PolyFillOption& option);
bool FillPolygonTile1(CImageTile1& plane, const PolygonPoints& points, std::uint8_t value,
                      std::uint8_t opacity, PolyFillOption& option);
/// The non-zero winding rule on colour and line-art planes: a polygon that crosses itself stays solid.
bool FillPolygonNonZeroTile32(CImageTile32& plane, const PolygonPoints& points, std::uint32_t color,
                              std::uint8_t opacity, PolyFillOption& option);
bool FillPolygonNonZeroTile1(CImageTile1& plane, const PolygonPoints& points, std::uint8_t value,
                             std::uint8_t opacity, PolyFillOption& option);
/// Every contour of the set together with the even-odd rule (inner contours make holes); contours of
/// fewer than three points are left out. Also the frame items of the layer overlays.
bool FillPolygonSetTile32(CImageTile32& plane, const std::vector<PolygonPoints>& contours,
                          std::uint32_t color, std::uint8_t opacity, PolyFillOption& option);
bool FillPolygonSetTile8(CImageTile8& plane, const std::vector<PolygonPoints>& contours, std::uint8_t value,
                         std::uint8_t opacity, PolyFillOption& option);
bool FillPolygonSetTile1(CImageTile1& plane, const std::vector<PolygonPoints>& contours, std::uint8_t value,
                         std::uint8_t opacity, PolyFillOption& option);

}  // namespace zenk
