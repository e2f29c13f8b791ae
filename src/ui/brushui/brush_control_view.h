#pragma once
// The model and painter of the brush control window: the brush the current tool paints with, shown
// as a 64 x 64 tip preview at the canvas zoom, three bars (diameter, minimum width, opacity) and one
// row a brush parameter (a slider, an on/off box or step boxes). Every change goes straight into
// that brush; the window redraws and refreshes the others.
//
// It knows no toolkit: it paints into a surface the window shows and takes the window's pointer in
// client coordinates. It never owns the brush: each call reaches it through the tool state's stroke,
// so it always edits whatever brush the tool paints with (pen, eraser or stamp).
#include <array>
#include <cstdint>
#include <memory>

#include "core/raster/pixel/image32.h"
#include "core/vector/text/text_render.h"
#include "ui/panels/widgets/multi_track_bar.h"
#include "ui/panels/widgets/single_track_bar.h"

namespace zenk {

class CBrushInfo;
class CMangaControl;

/// How a brush parameter is edited, from its range.
enum class BrushParamControl : std::int32_t { Switch = 0, Slider = 1, Steps = 2 };

class CMangaBrushControlView {
 public:
  static constexpr std::int32_t kPreviewSize = 64;
  static constexpr std::int32_t kRowTop = 64;
  static constexpr std::int32_t kRowHeight = 16;
  static constexpr std::int32_t kControlX = 83;

  /// `surface` is the image the view paints into (the window passes one the toolkit shows without a
  /// copy); null makes a plain image.
  explicit CMangaBrushControlView(std::unique_ptr<CImage32> surface = nullptr);
  ~CMangaBrushControlView();
  CMangaBrushControlView(const CMangaBrushControlView&) = delete;
  CMangaBrushControlView& operator=(const CMangaBrushControlView&) = delete;

  /// The icons of the three bars and the two box images are borrowed; the bars take the brush's values.
  void Setup(const CImage32* sizeIcon, const CImage32* rateIcon, const CImage32* transIcon,
             const CImage32* unchecked, const CImage32* checked, CMangaControl* control);
  void Resize(std::int32_t width, std::int32_t height);
  /// Repaints everything; `zoom` is the active canvas's (1 without one).
  void Draw(double zoom);

  /// Buttons 1 left, 2 right, 4 middle; the button plays no part.
  void MouseDown(std::int32_t x, std::int32_t y, std::int32_t button);
  void MouseMove(std::int32_t x, std::int32_t y, std::int32_t button);
  void MouseUp(std::int32_t x, std::int32_t y);
  bool IsMouseDown() const { return mouseDown_; }

  CSingleTrackBar& GetSizeBar() { return sizeBar_; }
  CMultiTrackBar& GetBar2() { return rateBar_; }
  CMultiTrackBar& GetBar3() { return transBar_; }
  std::int32_t GetWidth() const { return surface_->GetWidth(); }
  std::int32_t GetHeight() const { return surface_->GetHeight(); }
  const CImage32& GetSurface() const { return *surface_; }
  const CImage32& GetPreview() const { return preview_; }

  /// The brush being edited: the stroke's; null when there is none.
  CBrushInfo* Brush() const;
  /// Whether the brush's own parameter rows are shown: not for a tool that never paints with it.
  void ShowParameters(bool shown) { parametersShown_ = shown; }
  /// The parameter rows shown of `brush`.
  std::int32_t ShownParameterCount(const CBrushInfo& brush) const;
  static BrushParamControl ControlOf(std::int32_t minimum, std::int32_t maximum);
  /// The hit rectangle of parameter row `i`'s control.
  NRECT ControlRect(const CBrushInfo& brush, std::int32_t i) const;

 private:
  void TranslateParameterNames(CBrushInfo& brush) const;
  void DrawPreview(const CBrushInfo& brush, double zoom);
  void DrawParameterRow(const CBrushInfo& brush, std::int32_t i);

  std::unique_ptr<CImage32> surface_;
  bool parametersShown_ = true;
  CImage32 preview_;
  CImage32 caption_;
  CSingleTrackBar sizeBar_;
  CMultiTrackBar rateBar_;
  CMultiTrackBar transBar_;
  std::array<const CImage32*, 3> icons_{};
  const CImage32* unchecked_ = nullptr;
  const CImage32* checked_ = nullptr;
  CMangaControl* control_ = nullptr;
  CTextRender font_;
  bool mouseDown_ = false;
  std::int32_t pointerX_ = -1;
  std::int32_t pointerY_ = -1;
  std::int32_t dragParam_ = 0;
  bool paramDrag_ = false;
};

}  // namespace zenk
