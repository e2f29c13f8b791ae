#pragma once
// The brush engine: renders the strokes of one layer. The stroke capture points it at the layer's
// planes (the live plane, its copy from before the stroke, the document-sized work planes and the
// selection mask) and asks it to draw each new segment of the path. The walk steps along the segment in
// fractions of the dab radius, offers every step to the stamp of the engine type, and merges what the
// stamps drew into the layer over the changed box, from the untouched copy, by the layer's depth.
#include <cstdint>

#include "core/engine/tool/brush_stroke.h"
#include "core/raster/geom/rect.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

/// Engine types: the brush type codes plus those only tools select. Codes are stored with brushes.
enum class BrushEngineType : std::int32_t {
  Pen = 0,
  Erase = 1,
  Wc = 2,
  Air = 3,
  Edge = 4,
  Blur = 5,
  CopyStamp = 6,
  DotPen = 7,
  Pattern = 9,
  Program = 11,
  Bitmap = 12,
  Scatter = 13,
  ScatterWc = 14,
  Finger = 15,
  BitmapWc = 16,
  None = 17,
};

/// What the caller sets before each walk.
struct TStrokeOptions {
  /// Brush diameter in pixels that the pressure scales.
  double size = 1.0;
  std::uint32_t foreColor = 0xFF000000;
  std::uint32_t backColor = 0xFFFFFFFF;
  /// The view draws the brush outline: the first dab's box is widened to cover it.
  bool showBrushSize = false;
  /// Off raises radii below 0.5 to 0.5.
  bool antiAlias = true;
  bool dither = false;
  /// Step by 1 % of the radius whatever the radius and type (the redraw of a stroke put on a guide).
  bool fineStep = false;
};

/// The sub-pixel sampling of a dab: n positions a side, visited with the two strides.
struct TBrushSampling {
  std::int32_t n = 5;
  std::int32_t stepX = 1;
  std::int32_t stepY = 1;
};

/// The record of one walk step, filled by the walk and read (and partly written) by the stamps.
struct TBrushDab {
  /// Union of the boxes drawn in this segment, layer coordinates.
  NRECT rect;
  CBrushStroke* stroke = nullptr;
  const TStrokeOptions* options = nullptr;
  TBrushSampling sampling;
  double radius = 0;
  double halfWidthMax = 0;
  double halfWidthMin = 0;
  double x = 0;
  double y = 0;
  std::int32_t opacity = 255;
  double distance = 0;
  /// Above this radius pen and erase may draw an aliased circle of spans.
  double hardThreshold = 10.0;
  bool lineMode = false;
  double lineX0 = 0;
  double lineY0 = 0;
  double lineX1 = 0;
  double lineY1 = 0;
  double scratchA = 1.0;
  double scratchB = 0.0;
  bool scriptMode = false;
  NRECT scriptRect;
  /// Factor on `halfWidthMax` for the widened box of the first dab.
  double extent = 1.0;
};

/// False for the types that cannot paint a 1-bit layer (wc, blur, scatterwc, finger, bitmapwc).
bool IsBrushTypeAllowed(std::int32_t type, std::int32_t depth);
/// Unions the box of a dab of radius r around the record's position into its `rect`.
void AddDabBoxRadius(TBrushDab& dab, double r);
/// The same with the record's own radius.
void AddDabBox(TBrushDab& dab);
void UnionDabRect(TBrushDab& dab, std::int32_t x0, std::int32_t y0, std::int32_t w, std::int32_t h);
/// An aliased filled circle of spans, by maximum (`max`) or over-painting; false for radii outside
/// (0, 2000] or a circle that misses the plane.
bool HardCircle8(CImageTile8& plane, double x, double y, double r, std::uint8_t value, std::uint8_t opacity,
                 bool max);

/// A line of n x n squares every fifth of a pixel into an 8-bit or 1-bit plane, each pixel plotted with
/// the alpha times its mask value (mask pixel = pixel + (maskDx, maskDy)); false when it misses the plane.
bool DotLine8(CImageTile8& plane, double x0, double y0, double x1, double y1, std::int32_t n,
              std::uint8_t value, std::int32_t alpha, const CImageTile8* mask, std::int32_t maskDx,
              std::int32_t maskDy);
bool DotLine1(CImageTile1& plane, double x0, double y0, double x1, double y1, std::int32_t n,
              std::uint8_t value, std::int32_t alpha, const CImageTile8* mask, std::int32_t maskDx,
              std::int32_t maskDy);

class CMangaBrush {
 public:
  CMangaBrush() = default;
  CMangaBrush(const CMangaBrush&) = delete;
  CMangaBrush& operator=(const CMangaBrush&) = delete;

  void SetType(std::int32_t t) { type_ = t; }
  std::int32_t GetType() const { return type_; }
  std::int32_t GetDepth() const { return depth_; }
  void SetOffset(std::int32_t x, std::int32_t y) {
    offsetX_ = x;
    offsetY_ = y;
  }
  void SetProtectAlpha(bool on) { protectAlpha_ = on; }
  void SetEraseMode(bool on) { eraseMode_ = on; }
  void MarkStartTime(std::uint32_t now) { startTime_ = now; }
  std::uint32_t GetStartTime() const { return startTime_; }
  void SetCanvasInfo(std::int32_t width, std::int32_t height, std::int32_t dpi, double angle);

  void ClearTargets();
  /// The planes of one stroke; the layer and backup in layer coordinates, the rest document-sized.
  void SetTarget32(CImageTile32* layer, CImageTile32* backup, CImageTile8* coverage, CImageTile8* inner,
                   CImageTile32* color, const CImageTile8* selection, CImageTile32* blur);
  void SetTarget8(CImageTile8* layer, CImageTile8* backup, CImageTile8* coverage, CImageTile8* inner,
                  const CImageTile8* selection, CImageTile8* blur);
  void SetTarget1(CImageTile1* layer, CImageTile1* backup, CImageTile8* coverage, CImageTile8* inner,
                  const CImageTile8* selection);

  /// Starts a stroke afresh: the next dab is drawn whatever its spacing and nothing of the last stroke's
  /// boxes carries over. The capture calls it at every stroke start and whenever it empties the work
  /// planes; a stroke's first segment cannot always tell by its index.
  void BeginStroke();
  /// Draws the newest complete segment after a point was added; the changed box goes to `box`.
  bool DrawNewSegment(CBrushStroke& stroke, NRECT& box, const TStrokeOptions& options, bool smooth);
  /// Walks the path from point `start` to `end` (a start below the last end starts a new stroke).
  bool DrawSegment(CBrushStroke& stroke, NRECT& box, const TStrokeOptions& options, std::int32_t start,
                   std::int32_t end);
  /// The same, with every walk position moved onto the path points.
  bool DrawSegmentSnapped(CBrushStroke& stroke, NRECT& box, const TStrokeOptions& options, std::int32_t start,
                          std::int32_t end);

  void Merge32(const CBrushInfo& info, const TStrokeOptions& options, const NRECT& box);
  void Merge8(const CBrushInfo& info, const TStrokeOptions& options, const NRECT& box);
  void Merge1(const CBrushInfo& info, const TStrokeOptions& options, const NRECT& box);

  const NRECT& GetPrevRect() const { return prevRect_; }
  bool IsFirstDab() const { return firstDab_; }

 private:
  void RunStamps(TBrushDab& dab, std::int32_t index, double d, double walk, bool& drawn);
  void StampDot(TBrushDab& dab, std::int32_t index, bool& drawn);
  void StampPen(TBrushDab& dab, double d, bool& drawn);
  void StampErase(TBrushDab& dab, double d, bool& drawn);
  void StampEdge(TBrushDab& dab, double d, bool& drawn);
  void StampAir(TBrushDab& dab, double d, bool& drawn);
  void StampPenOrErase(TBrushDab& dab, bool erase, bool& drawn);
  // Restores the layer from the backup over the box and blends a work plane onto it.
  void RestoreBox(const NRECT& box);
  void BlendCoverage32(const CImageTile8& source, std::int32_t op, std::uint32_t color, const NRECT& box);
  void BlendCoverage8(const CImageTile8& source, std::int32_t op, std::uint8_t value, const NRECT& box);

  struct TPlanes32 {
    CImageTile32* layer = nullptr;
    CImageTile32* backup = nullptr;
    CImageTile8* coverage = nullptr;
    CImageTile8* inner = nullptr;
    CImageTile32* color = nullptr;
    const CImageTile8* selection = nullptr;
    CImageTile32* blur = nullptr;
  };
  struct TPlanes8 {
    CImageTile8* layer = nullptr;
    CImageTile8* backup = nullptr;
    CImageTile8* coverage = nullptr;
    CImageTile8* inner = nullptr;
    const CImageTile8* selection = nullptr;
    CImageTile8* blur = nullptr;
  };
  struct TPlanes1 {
    CImageTile1* layer = nullptr;
    CImageTile1* backup = nullptr;
    CImageTile8* coverage = nullptr;
    CImageTile8* inner = nullptr;
    const CImageTile8* selection = nullptr;
  };

  std::int32_t type_ = static_cast<std::int32_t>(BrushEngineType::None);
  std::int32_t depth_ = 0;
  bool snapToPoints_ = false;
  TPlanes32 p32_;
  TPlanes8 p8_;
  TPlanes1 p1_;
  bool protectAlpha_ = false;
  std::int32_t offsetX_ = 0;
  std::int32_t offsetY_ = 0;
  std::uint32_t startTime_ = 0;
  bool eraseMode_ = false;
  double lastDabX_ = 0;
  double lastDabY_ = 0;
  NRECT prevRect_;
  std::int32_t lastPoint_ = 0;
  bool firstDab_ = true;
  std::int32_t canvasWidth_ = 1;
  std::int32_t canvasHeight_ = 1;
  std::int32_t canvasDpi_ = 600;
  double canvasAngle_ = 0.0;
};

}  // namespace zenk
