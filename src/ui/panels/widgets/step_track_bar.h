#pragma once
// A row of whole-number steps, each a cell that turns blue up to the value: the layer property
// dialog's line-weight bar. Not a window; the owner forwards its mouse events.
#include <cstdint>

#include "core/raster/geom/rect.h"
#include "platform/image_view.h"

namespace zenk {

class CStepTrackBar {
 public:
  CStepTrackBar();

  void SetRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  /// Stores the three as they are, without clamping.
  void SetRange(std::int32_t minimum, std::int32_t maximum, std::int32_t value);
  /// Stores v within [minimum, maximum].
  void SetValue(std::int32_t v);
  std::int32_t GetValue() const { return static_cast<std::int32_t>(value_); }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsDragging() const { return dragging_; }

  void MouseDown(std::int32_t x, std::int32_t y);
  void MouseMove(std::int32_t x);
  void MouseUp() { dragging_ = false; }

  void Draw();
  CImageViewWin32& GetImage() { return view_; }
  const NRECT& GetRect() const { return rect_; }

 private:
  std::int32_t StepCount() const;
  std::int32_t CellWidth() const;

  CImageViewWin32 view_;
  NRECT rect_{0, 0, 100, 10};
  bool enabled_ = true;
  bool dragging_ = false;
  double position_ = 0.0;
  double value_ = 0.0;
  double minimum_ = 0.0;
  double maximum_ = 0.0;
};

}  // namespace zenk
