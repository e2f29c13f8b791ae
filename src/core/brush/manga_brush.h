#pragma once
// The brush engine: renders the strokes of one layer. The stroke capture points it at the layer's
// planes (the live plane, its copy from before the stroke, the document-sized work planes and the
// selection mask) and asks it to draw each new segment of the path. The walk steps along the segment in
// fractions of the dab radius, offers every step to the stamp of the engine type, and merges what the
// stamps drew into the layer over the changed box, from the untouched copy, by the layer's depth.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/tool/brush_stroke.h"
#include "core/raster/dab/dab_param.h"
#include "core/raster/geom/bezier.h"
#include "core/raster/geom/dirty_rect.h"
#include "core/raster/geom/rect.h"
#include "core/raster/geom/shape.h"
#include "core/raster/geom/vector2.h"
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

class CBrushScript;
class CStrokeMaterial;

/// The tip of a material stamp: the level of its pyramid that matches the wanted scale s, that level's
/// scale, and what is left for the turn-and-scale: level 0 above 0.5, else the first i in 1 .. 6 with
/// 0.5^(i+1) < s, else level 7.
std::int32_t SelectTipLevel(double s, double& levelScale, double& residual);
/// The even box, plus 2, that a w x h tip turned by `angle` and scaled by `residual` needs.
void TipExtent(std::int32_t w, std::int32_t h, double residual, double angle, std::int32_t& outW,
               std::int32_t& outH);
/// The 8-bit tip turned by `angle` and scaled about its point (cx, cy) into the whole of `dest`
/// (inverse mapping in 16.16; bilinear when antiAlias).
void RotateScale8(CImage8& dest, const CImage8& source, double angle, double scale, bool antiAlias,
                  std::int32_t cx, std::int32_t cy);
/// The next tip in turn, or a random one, of the brush's tips with its size factor; none without tips.
CStrokeMaterial* GetTipInTurn(const CBrushInfo& info, double& scale);
CStrokeMaterial* GetTipAtRandom(const CBrushInfo& info, double& scale);
/// The path points at the walk position's fraction of segment `index` and 0.01 further on, taking the
/// next segment when that fraction wraps.
void StrokeDirection(const CStroke& stroke, std::int32_t index, double walk, double& x1, double& y1,
                     double& x2, double& y2);
/// Particles per diameter of travel for a scatter strength slot value (20 gives 0.2, 100 gives 121).
double ParticleCount(std::int32_t v);
/// The copy-stamp dab on 8-bit and 1-bit planes: the pixels of `source`, `srcDx`, `srcDy` away and read
/// with wrap-around, plotted through the dab's coverage.
bool CopyStampDab8(CImageTile8& dest, const CImageTile8& source, const CImageTile8* mask, std::int32_t maskDx,
                   std::int32_t maskDy, double x, double y, double r, const TDabParam8& param,
                   std::int32_t srcDx, std::int32_t srcDy);
bool CopyStampDab1(CImageTile1& dest, const CImageTile1& source, const CImageTile8* mask, std::int32_t maskDx,
                   std::int32_t maskDy, double x, double y, double r, const TDabParam8& param,
                   std::int32_t srcDx, std::int32_t srcDy);
/// The pixel at (x mod width, y mod height); 0 for an empty plane.
std::uint8_t WrapPixel8(const CImageTile8& plane, std::int64_t x, std::int64_t y);
std::uint8_t WrapPixel1(const CImageTile1& plane, std::int64_t x, std::int64_t y);
/// The finger: each pixel of the dab takes the snapshot's pixel from (sx, sy) - trunc(x, y) away, that
/// is from under the previous dab. `keepAlpha` leaves the layer's alpha alone.
bool SmudgeDab32(CImageTile32& layer, const CImageTile8* mask, const CImageTile32& snapshot, std::int32_t sx,
                 std::int32_t sy, std::int32_t maskDx, std::int32_t maskDy, double x, double y, double r,
                 const TDabParam& param, bool keepAlpha);
bool SmudgeDab8(CImageTile8& layer, const CImageTile8* mask, const CImageTile8& snapshot, std::int32_t sx,
                std::int32_t sy, std::int32_t maskDx, std::int32_t maskDy, double x, double y, double r,
                const TDabParam8& param);
/// The 17 x 17 points of a square of `side` centred on (cx, cy), row by row.
void SampleGrid17(std::vector<CVector2d>& points, double cx, double cy, double side);
/// The alpha-weighted mean colour under the points, alpha the plain mean; 0 when nothing is opaque.
std::uint32_t AverageColor32(const CImageTile32& plane, const std::vector<CVector2d>& points);
std::uint8_t AverageGray8(const CImageTile8& plane, const std::vector<CVector2d>& points);

/// The brush-script host's process-wide settings: the folder bare script names are found in and the
/// interface language scripts are told.
void SetScriptFolder(const std::u16string& folder);
std::u16string GetScriptFolder();
/// The file that keeps, from one run to the next, the scripts stopped by a limit and the scripts
/// running now (one a line, the cause, a tab and the path); read here. A script stopped in an earlier
/// run or this one, or one that was running when the program ended without closing it, is not run
/// (no stroke, query or preview) until the artist chooses its brush again, which `ResumeScript`
/// records.
void SetScriptStopList(const std::u16string& path);
/// Why a script is kept from running: not at all, its time, its memory.
enum class ScriptStop : std::int32_t { None = 0, Time = 1, Memory = 2 };
ScriptStop ScriptSuspension(const std::u16string& scriptFile);
bool IsScriptSuspended(const std::u16string& scriptFile);
void ResumeScript(const std::u16string& scriptFile);
/// The catalogue's words for a script kept from running, in the interface language.
std::string ScriptStopText(ScriptStop cause);
void SetScriptLanguage(const std::string& language);
std::string GetScriptLanguage();
/// The limits of one call into a script: its running time and the memory of its state. Generous by
/// default (seconds, hundreds of MiB); tests lower them.
struct TScriptLimits {
  std::uint32_t callMs = 5000;
  std::size_t memoryBytes = std::size_t{512} << 20;
  std::size_t maxShapePoints = 1000000;
};
/// The limits every script state is made with; the program keeps the defaults.
TScriptLimits& ScriptLimits();
/// The time that one start (a brush's queries and preview) or one stroke has spent in its scripts,
/// over all the states it made: the time limit bounds them together.
struct TScriptBudget {
  std::chrono::nanoseconds spent{};
};
/// Fills a program brush's slots, flags and (with resetDefaults) size from its script; returns the
/// script's last error text, empty when none. The script's time is spent from `budget` when one is
/// given. Any thread may ask.
std::string LoadScriptInfo(CBrushInfo& info, bool resetDefaults, TScriptBudget* budget = nullptr);

class CMangaBrush {
 public:
  CMangaBrush();
  ~CMangaBrush();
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
  /// The pattern tool's pattern, any of them null; read by the pattern merge unless the pattern comes
  /// from the brush's own tip.
  void SetPatternImages(const CImage32* image32, const CImage8* image8, const CImage1* image1);
  /// True (the default) for the brush tools and the selection pen: the pattern brush fills with its
  /// first tip. False for the pattern tool, which fills with the pattern images.
  void SetPatternFromTip(bool on) { patternFromTip_ = on; }
  /// The brush preview: patterns come from the tip and scripts see `bs_preview` true.
  void SetScriptPreview(bool on) { preview_ = on; }
  bool IsScriptPreview() const { return preview_; }
  /// The base point scripts read with `bs_base`, document coordinates; (-1, -1) for none.
  void SetBasePoint(double x, double y) { basePoint.Set(x, y); }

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

  void Merge32(const CBrushInfo& info, const TStrokeOptions& options, const NRECT& box);
  void Merge8(const CBrushInfo& info, const TStrokeOptions& options, const NRECT& box);
  void Merge1(const CBrushInfo& info, const TStrokeOptions& options, const NRECT& box);

  const NRECT& GetPrevRect() const { return prevRect_; }
  bool IsFirstDab() const { return firstDab_; }

  // ---- The script host ----
  /// A fresh script state for the stroke's brush: its libraries, the brush-script functions, the script
  /// run once; and the work planes of the script drawing.
  void BeginScriptStroke(CBrushStroke& stroke);
  void EndScriptStroke();
  bool IsScriptReady() const { return scriptReady_; }
  /// The text of the last script error, empty after a begin.
  const std::string& GetScriptError() const { return scriptError_; }
  /// The last script stroke or query was stopped for its time or memory.
  bool WasScriptStopped() const { return scriptStopped_; }
  /// Spends the time of the scripts from `budget` (null: the brush's own, renewed at every stroke).
  void ShareScriptBudget(TScriptBudget* budget) { budget_ = budget != nullptr ? budget : &ownBudget_; }
  TScriptBudget& GetScriptBudget() { return *budget_; }
  /// Runs `main` (0, 0, 1) once without a target; false with the error stored when it fails.
  bool CheckScript(CBrushStroke& stroke);
  /// Slot i's caption and range from the script's `param<i+1>`, the range kept to 0 .. 100.
  bool GetScriptParam(CBrushStroke& stroke, std::int32_t slot, std::u16string& caption, std::int32_t& min,
                      std::int32_t& max, std::int32_t& init);
  bool GetScriptUseBase(CBrushStroke& stroke, bool& flag);
  void GetScriptDefaultSize(CBrushStroke& stroke, double& size, double& minR);
  /// The stroke end of a program brush: `last` (x, y, p) with the stroke's colours and widths. What it
  /// draws is merged like a segment; `box` receives the changed box (empty when nothing changed), which
  /// the stroke's bounds take in. True when something changed.
  bool CallScriptLast(CBrushStroke& stroke, const TStrokeOptions& options, double x, double y, double p,
                      NRECT& box);
  /// Script drawing mode: 0 paints the layer, 1 raises the coverage that the merge colours.
  void SetScriptMode(std::int32_t mode) {
    if (mode == 0 || mode == 1) scriptMode_ = mode;
  }
  std::int32_t GetScriptMode() const { return scriptMode_; }

  /// What the brush-script functions read: the stroke state of the current dab.
  struct TScriptValues {
    std::array<std::int32_t, 10> scriptParams{};
    double scriptWidth = 1.0;
    double scriptWidthMax = 1.0;
    double scriptWidthMin = 0.5;
    double scriptOpacity = 1.0;
    std::uint32_t scriptFore = 0xFF000000;
    std::uint32_t scriptBack = 0xFFFFFFFF;
    bool scriptAntiAlias = true;
    std::int32_t scriptOffsetX = 0;
    std::int32_t scriptOffsetY = 0;
    CVector2d direction{1, 0};
    CVector2d normal{0, 1};
  };
  const TScriptValues& GetScriptValues() const { return scriptValues_; }
  std::int32_t GetCanvasWidth() const { return canvasWidth_; }
  std::int32_t GetCanvasHeight() const { return canvasHeight_; }
  std::int32_t GetCanvasDpi() const { return canvasDpi_; }
  double GetCanvasAngle() const { return canvasAngle_; }
  const CVector2d& GetBasePoint() const { return basePoint; }
  CShape& GetScriptPolygon() { return scriptPolygon_; }
  CBezierPath& GetScriptPath() { return scriptPath_; }
  CBrushScript* GetScript() { return script_.get(); }

  // ---- Script drawing, layer coordinates, by the drawing mode and the target's depth ----
  void FillRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t color,
                std::uint8_t a);
  void DrawCircleDab(double x, double y, double r, std::uint32_t color, std::uint8_t a, bool hard,
                     double hardness);
  /// The layer's pixel without the mask: 8-bit values read as grey, bits as black or white; outside
  /// the plane, in an empty tile or without a target an empty pixel (0 on 32 bits, white otherwise).
  std::uint32_t GetPixel(std::int32_t x, std::int32_t y) const;
  std::int32_t GetPixelAlpha(std::int32_t x, std::int32_t y) const;
  void SetPixel(std::int32_t x, std::int32_t y, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                std::int32_t a);
  /// One polygon by the non-zero rule.
  void FillPolygon(const std::vector<CVector2d>& polygon, std::uint32_t color, std::uint8_t a);
  /// Several polygons together by the even-odd rule: inner ones make holes.
  void FillPolygonSet(const std::vector<std::vector<CVector2d>>& polygons, std::uint32_t color,
                      std::uint8_t a);
  /// Takes a box the script painted into the dab's changed box and cells, clipped to the layer.
  void AddScriptRect(const NRECT& box);
  void AddScriptPoint(std::int32_t x, std::int32_t y) { AddScriptRect(NRECT(x, y, 1, 1)); }
  const NRECT& GetScriptRect() const { return scriptRect_; }
  bool HasLargeChange() const { return largeChange_; }

 private:
  void RunStamps(TBrushDab& dab, std::int32_t index, double d, double walk, bool& drawn);
  void StampProgram(TBrushDab& dab, std::int32_t index, double d, double walk, bool& drawn);
  void StampBitmap(TBrushDab& dab, std::int32_t index, double d, double walk, bool& drawn);
  void StampScatter(TBrushDab& dab, std::int32_t index, double d, double walk, bool& drawn);
  void StampScatterWc(TBrushDab& dab, std::int32_t index, double d, double walk, bool& drawn);
  void StampBitmapWc(TBrushDab& dab, std::int32_t index, double d, double walk, bool& drawn);
  void StampWc(TBrushDab& dab, double d, bool& drawn);
  void StampCopy(TBrushDab& dab, double d, bool& drawn);
  void StampPattern(TBrushDab& dab, double d, bool& drawn);
  void StampBlur(TBrushDab& dab, double d, bool& drawn);
  void StampFinger(TBrushDab& dab, double d, bool& drawn);
  /// The paint load of a colour-mixing stroke from the layer under its first point.
  void SampleStartColor(CBrushStroke& stroke, const TStrokeOptions& options);
  // The shared steps of the material stamps: the tip into its work image and onto the layer.
  /// The tip turned and scaled into its work image (the 8-bit one in mask mode); false when nothing
  /// can be drawn.
  bool PrepareTip(CStrokeMaterial& tip, double tipScale, double size, double angle, bool maskMode,
                  bool antiAlias);
  /// The prepared work image centred on (cx, cy), limited by the selection, onto the layer: in mask mode
  /// `color` (32 bits) or `ink` (8 bits) through it, otherwise its own colours.
  void BlitTip(TBrushDab& dab, CStrokeMaterial& tip, double cx, double cy, bool maskMode, std::uint32_t color,
               std::uint8_t ink);
  /// The direction angle of the stroke at the walk position, turned by the three rotation slots from
  /// `along` on.
  double TipAngle(const TBrushDab& dab, std::int32_t index, double walk, std::int32_t along) const;
  /// The fore colour moved toward the back colour and round the hue by the two jitter slots.
  std::uint32_t JitterColor(std::uint32_t fore, std::uint32_t back, std::int32_t jitter,
                            std::int32_t hueJitter) const;
  // Four samples of the layer (with the stroke painted so far) around (x, y), into the paint load.
  void MixPaintLoad(CBrushInfo& info, double x, double y, double o, double ease, double refill);
  void MergeCopy32(const CBrushInfo& info, const NRECT& box);
  void MergePattern(const CBrushInfo& info, const TStrokeOptions& options, const NRECT& box);
  void MergeBlur(const CBrushInfo& info, const TStrokeOptions& options, const NRECT& box);
  /// The blur merge's Gaussian radius and the margin of layer it reads around each part it blurs.
  static void GetMergeParams(const CBrushInfo& info, const TStrokeOptions& options, double& sigma,
                             std::int32_t& margin);
  void MergeScriptCoverage(const TStrokeOptions& options, const NRECT& box);
  bool IsProgramMode1() const;
  // Script drawing: the shape painted by `paint(plane kind)` through the rules of the mode and depth.
  template <class Paint32, class Paint8, class Paint1>
  void PaintScriptShape(const NRECT& box, std::uint32_t color, std::uint8_t a, Paint32&& paint32,
                        Paint8&& paint8, Paint1&& paint1);
  /// A script dab: `dab(plane)` straight onto the layer, or when erasing into the work plane, which
  /// `takeAway(layer, work)` then removes from the layer.
  template <class Plane, class Dab, class TakeAway>
  void DabOrErase(Plane& layer, Plane* work, const Dab& dab, const TakeAway& takeAway);
  void MakeScriptPlanes();
  /// Takes back the running mark of the script this brush ran.
  void ReleaseRunMark();
  /// Notes a failed call: its text, and the end of the script when it was stopped.
  void ScriptFailed(const std::string& error, bool keepText);
  void PublishScriptStroke(const TStrokeOptions& options);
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
    CImageTile32* layerPlane = nullptr;
    CImageTile32* backupPlane = nullptr;
    CImageTile8* coveragePlane = nullptr;
    CImageTile8* innerPlane = nullptr;
    CImageTile32* colorPlane = nullptr;
    const CImageTile8* selectionMask = nullptr;
    CImageTile32* blurPlane = nullptr;
  };
  struct TPlanes8 {
    CImageTile8* layerPlane = nullptr;
    CImageTile8* backupPlane = nullptr;
    CImageTile8* coveragePlane = nullptr;
    CImageTile8* innerPlane = nullptr;
    const CImageTile8* selectionMask = nullptr;
    CImageTile8* blurPlane = nullptr;
  };
  struct TPlanes1 {
    CImageTile1* layerPlane = nullptr;
    CImageTile1* backupPlane = nullptr;
    CImageTile8* coveragePlane = nullptr;
    CImageTile8* innerPlane = nullptr;
    const CImageTile8* selectionMask = nullptr;
  };

  std::int32_t type_ = static_cast<std::int32_t>(BrushEngineType::None);
  std::int32_t depth_ = 0;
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
  const CImage32* patternImage32_ = nullptr;
  const CImage8* patternImage8_ = nullptr;
  const CImage1* patternImage1_ = nullptr;
  bool patternFromTip_ = true;
  bool preview_ = false;
  CVector2d basePoint{-1, -1};

  std::unique_ptr<CBrushScript> script_;
  std::u16string scriptFile_;  // the script of the current script stroke
  bool scriptReady_ = false;
  std::string scriptError_;
  /// The last script stroke or query ran out of time or memory.
  bool scriptStopped_ = false;
  TScriptBudget ownBudget_;
  TScriptBudget* budget_ = &ownBudget_;
  // The script this brush marked as running (persisted), until the stroke or the brush ends.
  std::u16string runMark_;
  std::unique_ptr<CImageTile32> scriptPlane32_;
  std::unique_ptr<CImageTile8> scriptPlane8_;
  std::unique_ptr<CImageTile1> scriptPlane1_;
  NRECT scriptRect_;
  CDirtyRect dirtyCells_;
  bool largeChange_ = false;
  std::int32_t scriptMode_ = 0;
  TScriptValues scriptValues_;
  CShape scriptPolygon_;
  CBezierPath scriptPath_;
};

}  // namespace zenk
