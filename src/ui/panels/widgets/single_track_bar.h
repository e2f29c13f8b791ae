#pragma once
// A slider of one value shown as a filled bar, whose position follows a piecewise-linear value curve:
// the brush-size bar. Keys above 1.0 lie beyond the right edge and are reached by dragging past it.
// Not a window; the owner forwards its mouse events in its own client coordinates.
#include <cstdint>

#include "core/raster/colour/linear_mapper.h"
#include "core/raster/geom/rect.h"
#include "core/raster/pixel/image32.h"
#include "platform/image_view.h"

namespace zenk {

class CSingleTrackBar {
 public:
  CSingleTrackBar();

  void SetRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  /// Appends a point of the value curve: a bar position (in bar widths) and its value.
  void AddPoint(double key, double value) { curve_.AddPoint(key, value); }
  void SetMinimum(double minimum) { minimum_ = minimum; }
  /// Stores v, raised to the minimum, and places the bar; no redraw.
  void SetValue(double v);
  double GetValue() const { return value_; }

  void MouseDown(std::int32_t x, std::int32_t y);
  /// While dragging the value follows the pointer along the curve; the minimum is not applied here.
  void MouseMove(std::int32_t x, std::int32_t y);
  void MouseUp() { dragging_ = false; }
  bool IsDragging() const { return dragging_; }

  void Draw();
  void PaintTo(CImage32& target);
  CImageViewWin32& GetImage() { return view_; }
  CImage32& GetBackImage() { return background_; }
  const NRECT& GetRect() const { return rect_; }

 private:
  CImageViewWin32 view_;
  CImage32 background_;
  bool dragging_ = false;
  CLinearMapper curve_;
  double minimum_ = 999999.0;
  double value_ = 0.0;
  double position_ = 0.0;
  NRECT rect_{0, 0, 100, 10};
};

}  // namespace zenk
