#pragma once
// A slider with one or more handles on a real-valued range, drawn by the program into its own image:
// the opacity sliders, the levels and colour-balance handles, the brush and pattern dialogs. It is no
// window: the owner gives it a rectangle in its own client coordinates, forwards its mouse events in
// those coordinates, reads the values back and asks it to draw (`CTrackBarPanel` does all of that for
// a dialog).
#include <cstdint>
#include <vector>

#include "core/raster/geom/rect.h"
#include "core/raster/pixel/image32.h"
#include "platform/image_view.h"

namespace zenk {

class CImagePanel;

class CMultiTrackBar {
 public:
  CMultiTrackBar();

  /// Stores the rectangle and gives the view and the background its size; the background turns white.
  void SetRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  /// Nothing when minimum equals maximum; else stores the three and makes the minimum the lower limit.
  void SetRange(double minimum, double maximum, double upperLimit);
  void SetLowerLimit(double lowerLimit) { lowerLimit_ = lowerLimit; }
  /// Appends a handle at v, held within the limits.
  void AddValue(double v);
  /// The value of handle i; 0.0 for an index out of range.
  double GetValue(std::int32_t i) const;
  /// Stores v for handle i, kept off its neighbours by the minimum gap (with keep order on) and within
  /// the limits, which win over the gap. Nothing for an index out of range.
  void SetValue(std::int32_t i, double v);
  /// Stores v within the limits only.
  void SetValueUnordered(std::int32_t i, double v);
  /// Moves handle i halfway between its neighbours, when it has both.
  void CenterValue(std::int32_t i);
  void SetKeepOrder(bool keepOrder) { keepOrder_ = keepOrder; }
  /// A disabled bar ignores the mouse and draws grey.
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }
  /// The next handle without an image draws with a copy of `image` at `row`; pixels of 0xff0000ff are
  /// transparent.
  void AddHandleImage(const CImage32& image, std::int32_t row);
  std::int32_t GetHandleCount() const { return static_cast<std::int32_t>(values_.size()); }

  /// A press inside the rectangle picks the nearest handle and moves it to the pointer.
  void MouseDown(std::int32_t x, std::int32_t y);
  /// While dragging, moves the active handle, wherever the pointer is.
  void MouseMove(std::int32_t x, std::int32_t y);
  void MouseUp() { dragging_ = false; }
  bool IsDragging() const { return dragging_; }
  /// The handle picked by the last press, -1 before any.
  std::int32_t GetActiveHandle() const { return activeHandle_; }

  /// Redraws the view from the background.
  void Draw();
  /// Draws, then shows the view in `window` at the rectangle's corner.
  void Paint(CImagePanel& window);
  /// Draws, then copies the view into `target` at the rectangle's corner.
  void PaintTo(CImage32& target);
  CImageViewWin32& GetImage() { return view_; }
  /// The image every redraw starts from; owners may paint a gradient or a histogram into it.
  CImage32& GetBackImage() { return background_; }
  const NRECT& GetRect() const { return rect_; }

 private:
  double PositionOf(double value) const;
  double ValueAt(double offset) const;
  double Limited(double v) const;
  std::int32_t NearestHandle(double value) const;
  void DrawHandle(std::int32_t i);

  CImageViewWin32 view_;
  CImage32 background_;
  bool enabled_ = true;
  NRECT rect_{0, 0, 100, 10};
  double minimum_ = 0.0;
  double maximum_ = 100.0;
  double upperLimit_ = 100.0;
  double lowerLimit_ = 0.0;
  std::vector<double> values_;
  std::vector<CImage32> handleImages_;
  std::vector<std::int32_t> handleRows_;
  bool dragging_ = false;
  std::int32_t activeHandle_ = -1;
  bool keepOrder_ = true;
  double minimumGap_ = 1.0;
};

}  // namespace zenk
