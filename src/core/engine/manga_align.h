#pragma once
// Snap guides: the one guide state the snap-guide window owns and every document reads (parallel,
// crisscross, vanishing point, radial, circle, curve, 3D perspective), the saved form a document keeps in
// its snap list, and the rounding of points to the grid or a ruler step.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/raster/geom/rect.h"
#include "core/raster/geom/vector2.h"

namespace zenk {

struct TMangaGridSetting;

enum class ShapeSnap : std::int32_t { Off = 0, Grid = 1, RulerCm = 2, RulerMm = 3 };
enum class SnapMode : std::int32_t {
  Off = 0,
  Parallel = 1,
  Crisscross = 2,
  Vanish = 3,
  Radial = 4,
  Circle = 5,
  Curve = 6,
  Perspective3D = 7,
};

/// One saved guide. Types: 0 parallel, 1 radial, 2 circle, 3 curve, 4 vanishing point.
struct CSnapData {
  std::u16string name;
  std::int32_t type = 0;
  double rad = 0.0;
  std::vector<CVector2<double>> points;
  std::uint8_t ellipse = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::array<CVector2<double>, 4> vanish{};
  std::int32_t vanishCount = 0;
};

class CMangaAlign {
 public:
  void ResetPoints() {
    vanishCount = 0;
    vanishX = 0;
    vanishY = 0;
  }
  void ResetMarkers() { markers.fill(-1.0); }
  /// Starts placing the current guide (`incomplete`), keeping a copy of the guide as it stands unless
  /// placing is under way already; the caller then clears what the new guide must not inherit.
  void BeginPlacing();
  /// Gives placing up: the guide's points, its closed flag and its shape come back from the copy.
  void CancelPlacing();
  std::int32_t GetShapeSnap() const { return shapeSnap; }
  void SetShapeSnap(std::int32_t v) { shapeSnap = v; }
  std::int32_t GetMode() const { return mode; }
  void SetMode(std::int32_t v) { mode = v; }
  /// Mirror the curve guide inside its own extent.
  void FlipCurveX();
  void FlipCurveY();
  /// Saves the current guide into `record`; modes that are not saved leave it as it is.
  void CopyToSnapData(CSnapData& record) const;
  /// Makes a saved guide the current one.
  void CopyFromSnapData(const CSnapData& record);
  /// The point rounded by the shape snap; the outputs start as the rounded point.
  void SnapPoint(const TMangaGridSetting& grid, std::int32_t dpi, double x, double y, double& outX,
                 double& outY) const;

  std::int32_t shapeSnap = 0;
  std::int32_t mode = 0;
  std::int32_t centreX = 10;
  std::int32_t centreY = 10;
  std::array<CVector2<double>, 4> vanishPoints{};
  std::int32_t vanishCount = 0;
  std::int32_t vanishX = 0;
  std::int32_t vanishY = 0;
  std::int32_t crossVertical = 0;
  std::int32_t parallelCross = 0;
  double angle = 0.7853981633974483;
  std::int32_t anchorX = 0;
  std::int32_t anchorY = 0;
  std::vector<CVector2<double>> curvePoints;
  std::vector<CVector2<double>> curveBase;
  std::uint8_t curveEllipse = 0;
  std::uint8_t fixedLength = 0;
  std::uint8_t hasPivot = 0;
  double pivotX = 0.0;
  double pivotY = 0.0;
  std::uint8_t incomplete = 0;
  // The mouse's editing of the curve guide: the point Ctrl holds (-1 none) and whether it is dragged,
  // a drag of the whole curve, the turn a rotate-and-scale drag has swept (`rotating` marks the drag),
  // the horizontal, vertical and uniform stretches, and the Ctrl ellipse drag of a curve being placed.
  std::int32_t heldPoint = -1;
  std::uint8_t pointDrag = 0;
  std::uint8_t curveDrag = 0;
  double rotateAngle = 0.0;
  std::array<std::uint8_t, 3> stretching{};
  std::uint8_t ellipseDrag = 0;
  /// With `curveEllipse`, the second mark of a curve made by the ellipse drag, and when it was made.
  std::uint8_t ellipseMade = 0;
  std::uint32_t madeTime = 0;
  /// The curve point nearest the last press, within the reach of the brush's drag images; -1 none.
  std::int32_t dragImage = -1;
  /// The distance (whole pixels) from the guide centre to the last press on the canvas.
  std::int32_t downDistance = 0;
  // What the view keeps of the curve guide at each paint (client pixels), for the tools' hit tests:
  // the flattened curve, the editor's title bar, its four buttons and its three resize handles.
  std::vector<CVector2<double>> viewPoints;
  NRECT viewRect;
  std::array<NRECT, 4> buttonRects{};
  std::array<NRECT, 3> handleRects{};
  /// The curve guide is being turned; with the pivot variant about the user-set centre.
  std::uint8_t rotating = 0;
  std::uint8_t rotatingPivot = 0;
  /// markers[0], markers[1]: the snap marker the view shows, in document pixels; (-1, -1) for none.
  std::array<double, 4> markers{-1.0, -1.0, -1.0, -1.0};
  std::array<std::int32_t, 6> perspectiveTarget{-1, -1, -1, -1, -1, -1};
  /// A script brush's base point in document pixels, placed by Ctrl+click; (-1, -1) while unset.
  double baseX = -1.0;
  double baseY = -1.0;

 private:
  // What placing anew may change, as it was when placing began.
  struct TPlacedGuide {
    std::int32_t anchorX = 0;
    std::int32_t anchorY = 0;
    double angle = 0.0;
    std::array<CVector2<double>, 4> vanishPoints{};
    std::int32_t vanishCount = 0;
    std::int32_t vanishX = 0;
    std::int32_t vanishY = 0;
    std::vector<CVector2<double>> curvePoints;
    std::uint8_t curveEllipse = 0;
    std::uint8_t ellipseMade = 0;
    std::uint8_t fixedLength = 0;
    std::uint8_t hasPivot = 0;
    double pivotX = 0.0;
    double pivotY = 0.0;
  };
  TPlacedGuide placed_;
  bool placedKept_ = false;
};

/// `value` rounded to a multiple of `step` in whole pixels, in thousandths: exactly half a step rounds down,
/// negatives end on the multiple nearer to zero. A step below a thousandth of a pixel rounds to pixels.
double RoundToStep(double value, double step);

}  // namespace zenk
