#pragma once
// The colour picker: a saturation/value square for one hue beside a hue bar (type 0), or a hue ring
// with the square inside (type 1). It keeps two colour slots, each with its own markers, so the fore
// and back colours keep their places when the owner switches between them. Not a window: it draws
// into its own image, which the owner shows at a placeholder's place, and takes mouse events in
// picker coordinates (`CColorPickerPanel` does that for a dialog).
#include <array>
#include <cstdint>
#include <optional>

#include "core/raster/geom/rect.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"
#include "platform/image_view.h"

namespace zenk {

class CColorPalette {
 public:
  CColorPalette() = default;

  /// 0 square and hue bar, 1 wheel (clamped); takes effect at the next `SetSize`.
  void SetType(std::int32_t type);
  std::int32_t GetType() const { return type_; }
  /// Lays the picker out for a w x h area.
  void SetSize(std::int32_t w, std::int32_t h);
  void Reset();
  /// Slot 0 black, slot 1 white, both at hue 0; slot 0 active.
  void ResetMarkers();
  void ToggleSlot();
  std::int32_t GetActiveSlot() const { return activeSlot_; }

  /// The colour under the active slot's marker, opaque.
  std::uint32_t GetColor() const;
  /// Places the active slot's hue and marker at the pixel nearest to `color`.
  void SetColor(std::uint32_t color);

  /// Composes the view on `background`.
  void Draw(std::uint32_t background);
  CImageViewWin32& GetView() { return view_; }

  void MouseDown(std::int32_t x, std::int32_t y);
  void MouseMove(std::int32_t x, std::int32_t y);
  void MouseUp() { gradientDragging_ = hueDragging_ = false; }
  bool IsDragging() const { return gradientDragging_ || hueDragging_; }

  const NRECT& GetGradientRect() const { return gradientRect_; }
  const NRECT& GetHueBarRect() const { return hueBarRect_; }
  std::int32_t GetHueRow() const { return slots_[activeSlot_].hueRow; }
  std::int32_t GetMarkerX() const { return slots_[activeSlot_].markerX; }
  std::int32_t GetMarkerY() const { return slots_[activeSlot_].markerY; }
  double GetAngle() const { return slots_[activeSlot_].angle; }

 private:
  struct TSlot {
    std::int32_t hueRow = 0;
    std::int32_t markerX = 0;
    std::int32_t markerY = 0;
    double angle = 0.0;
  };

  void LayoutSquare(std::int32_t w, std::int32_t h, std::int32_t gw);
  void LayoutWheel(std::int32_t w, std::int32_t h);
  std::int32_t RingWidth() const;
  std::int32_t CentreX() const { return ringMask_.GetWidth() / 2; }
  std::int32_t CentreY() const { return ringMask_.GetHeight() / 2; }
  std::uint32_t PureHueOfAngle(double angle) const;
  void Redraw(bool full);
  /// The marker of the best match of `color` in the gradient of `hue`, and its distance.
  std::uint32_t FindInGradient(std::uint32_t hue, std::uint32_t color, std::int32_t& x, std::int32_t& y);

  std::int32_t activeSlot_ = 0;
  std::int32_t type_ = 0;
  CImageViewWin32 view_;
  CImage32 hueBar_;
  CImage32 gradient_;
  // The hue `gradient_` was last built for; none after a new size.
  std::optional<std::uint32_t> gradientHue_;
  CImage32 hueBarMarked_;
  CImage32 gradientMarked_;
  CImage8 ringMask_;
  CImage32 wheel_;
  bool colorPlaced_ = false;
  NRECT hueBarRect_;
  NRECT gradientRect_;
  std::array<TSlot, 2> slots_{};
  bool gradientDragging_ = false;
  bool hueDragging_ = false;
};

/// Fills `image` with the saturation/value square of the hue colour `hue`: the hue at full value top
/// right, white top left, black along the bottom.
void BuildSvGradient(std::uint32_t hue, CImage32& image);
/// The wheel colour of an offset from the centre; hue runs clockwise from red at three o'clock.
std::uint32_t WheelColor(double dx, double dy);

}  // namespace zenk
