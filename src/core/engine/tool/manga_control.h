#pragma once
// The tool state: the current brush and stroke, the brush, eraser and stamp definitions, the colours,
// and the options of every tool as the tool options window sets them. One lives with the main window;
// every document's input dispatcher points to it.
#include <cstdint>

#include "core/engine/tool/brush_info.h"
#include "core/engine/tool/brush_stroke.h"

namespace zenk {

class CImage32;
class CImage8;
class CImage1;

/// The input form of the painting tools.
enum class ShapeMode : std::int32_t {
  Freehand = 0,
  Line = 1,
  Polyline = 2,
  Polygon = 3,
  Rectangle = 4,
  Ellipse = 5,
  Curve = 6
};

class CMangaControl {
 public:
  CMangaControl();
  CMangaControl(const CMangaControl&) = delete;
  CMangaControl& operator=(const CMangaControl&) = delete;

  CBrushInfo* GetBrushInfo() const { return current_; }
  void SetBrushInfo(CBrushInfo* brush) { current_ = brush; }
  CBrushStroke& GetStroke() { return stroke_; }
  CBrushInfo& GetBrush() { return pen_; }
  CBrushInfo& GetEraserBrush() { return eraser_; }
  CBrushInfo& GetStampBrush() { return stamp_; }

  /// Colours always read opaque.
  std::uint32_t GetForeColor() const { return foreColor_ | 0xFF000000u; }
  std::uint32_t GetBackColor() const { return backColor_ | 0xFF000000u; }
  void SetForeColor(std::uint32_t color) { foreColor_ = color | 0xFF000000u; }
  void SetBackColor(std::uint32_t color) { backColor_ = color | 0xFF000000u; }
  void SwapColors() { std::swap(foreColor_, backColor_); }
  void ResetColors() {
    foreColor_ = 0xFF000000u;
    backColor_ = 0xFFFFFFFFu;
  }
  /// 255 - the average of R, G and B: the ink for 8-bit layers.
  std::uint8_t GetForeDensity() const { return ColorToInk(foreColor_); }
  std::uint8_t GetBackDensity() const { return ColorToInk(backColor_); }
  /// 1 when the fore density is 128 or more.
  std::uint8_t GetForeBit() const { return GetForeDensity() >= 128 ? 1 : 0; }

  bool IsInputModeDefault() const { return strokeShape == 0; }
  bool IsLineMode() const { return strokeShape == 1; }
  bool IsPolylineMode() const { return strokeShape == 2; }
  bool IsPolygonMode() const { return strokeShape == 3; }
  bool IsRectangleMode() const { return strokeShape == 4; }
  bool IsEllipseMode() const { return strokeShape == 5; }
  bool IsCurveMode() const { return strokeShape == 6; }

  // The tool options, written by the tool options window in one pass.
  bool transparentColor = false;
  bool brushAA = true;
  bool brushPressure = true;
  bool brushDither = false;
  bool eraseDither = false;
  bool tabletInput = false;
  std::int32_t strokeShape = 0;
  bool strokeCurve = true;
  std::int32_t taperRequested = 0;
  std::int32_t taperMode = 0;
  std::int32_t stabilizer = 0;
  bool mouseCoordinates = false;
  std::int32_t dotSize = 1;
  std::int32_t stampMode = 0;
  std::int32_t stampType = 0;
  const CImage32* stampPattern32 = nullptr;
  const CImage8* stampPattern8 = nullptr;
  const CImage1* stampPattern1 = nullptr;
  bool spoitIgnoreColor = true;
  bool spoitIgnoreDraft = false;
  bool fillAA = false;
  bool fillCenter = false;
  double fillWidth = 10.0;
  std::uint8_t fillOpacity = 255;
  bool fillOddEven = false;
  bool fillAspect = false;
  bool fillRound = false;
  double fillRoundRatio = 1.0;
  bool bucketAA = false;
  std::int32_t bucketType = 0;
  std::int32_t bucketExtend = 0;
  bool bucketProtect = true;
  std::int32_t gradType = 0;
  std::int32_t gradWrap = 0;
  std::int32_t gradFill = 1;
  bool selectAA = true;
  bool selectCenter = false;
  std::int32_t wandType = 0;
  std::int32_t wandExtend = 0;
  bool wandRef = true;
  bool wandAA = false;
  bool selectOddEven = false;
  bool selectAspect = false;
  bool selectRound = false;
  double selectRoundRatio = 1.0;
  bool selectPenAA = true;
  bool moveActive = false;
  bool divideUseEnv = true;
  std::int32_t divideX = 4;
  std::int32_t divideY = 8;
  std::int32_t divideUnitX = 0;
  std::int32_t divideUnitY = 0;

 private:
  CBrushInfo pen_;
  CBrushInfo eraser_;
  CBrushInfo stamp_;
  CBrushInfo* current_ = &pen_;
  CBrushStroke stroke_;
  std::uint32_t foreColor_ = 0xFF000000u;
  std::uint32_t backColor_ = 0xFFFFFFFFu;
};

}  // namespace zenk
