#pragma once
// The brush control window: the brush the current tool paints with, shown and edited through the
// brush control view, with the value being edited in the status bar. A press on the preview resets a
// changed size and opens the size popup; the release over a cell of the popup takes that size. Its
// synchronisation is where the stroke gets the brush of the tool: pen, eraser or stamp.
#include <cstdint>
#include <optional>
#include <string>

#include "core/raster/pixel/image32.h"
#include "platform/tool_window.h"
#include "ui/brushui/brush_control_view.h"

class QStatusBar;

namespace zenk {

class CBrushInfo;
class CImagePanel;
class CImageViewWin32;
class IPanelHost;
class TFormBrush;
class TFormBrushSize;

/// Which value the status bar shows.
enum class BrushValueKind : std::int32_t { Diameter = 0, MinWidth = 1, Opacity = 2 };

class TFormBrushControl final : public CToolWindow {
 public:
  static constexpr int kClientWidth = 212;
  /// A reset size keeps its message this long against the hover texts.
  static constexpr std::uint32_t kResetMessageMs = 500;

  explicit TFormBrushControl(IPanelHost& host);
  ~TFormBrushControl() override;

  void SetDefaultPlacement() override { PlaceAboveBrushWindow(); }
  bool StandsAgainstNeighbour() const override { return true; }
  void UpdateFromMask(std::uint32_t mask) override;
  void ActiveDocumentChanged() override;
  void ToolChanged() override;

  /// Right above the brush window, left-aligned with it, and shown; beside it when the brush's rows
  /// make the window too high to stand above it.
  void PlaceAboveBrushWindow();
  /// The stroke takes the brush of the current tool, and the bars show it.
  void SyncWithBrush();
  /// Redraws the view at the active canvas's zoom; while a bar is dragged its value is shown.
  void UpdateView();
  void ShowValueText(BrushValueKind kind);
  /// Shows the last kind of value again.
  void RefreshValueText();
  /// Room for the preview and one row a parameter of the stroke's brush.
  void FitHeight();

  /// The status text of `kind` for `brush`. With a canvas, its document's `dpi` adds the millimetres
  /// of the diameter (0 for a resolution of 0).
  static std::u16string ValueText(BrushValueKind kind, const CBrushInfo& brush,
                                  std::optional<std::int32_t> dpi);

  CMangaBrushControlView& View() { return view_; }
  CImagePanel* PaintBoxView = nullptr;
  QStatusBar* StatusBar = nullptr;
  TFormBrushSize& SizePopup();

 protected:
  void WriteOwnSettings(CConfigFile& config) const override;
  void FormResize() override;
  void FormMouseEnter() override;
  void FormMouseLeave() override;
  QRect ListArea() const override;
  void PointerLeftList() override;

 private:
  void LoadImages();
  void ViewMouseDown(MouseButton button, int x, int y);
  void ViewMouseMove(int x, int y);
  void ViewMouseUp();
  void ShowSizePopup();
  void PointerCrossed();
  CBrushInfo* StrokeBrush() const;
  TFormBrush* BrushWindow() const;
  /// Right above the brush window when the window fits there, else beside it.
  QPoint DefaultPlace() const;
  void SetStatusText(const std::u16string& text);

  IPanelHost& panelHost_;
  std::int32_t buttonCode_ = 1;
  // The bars' icons and the boxes of on/off parameters, which the view borrows.
  CImage32 ImageBrushSize;
  CImage32 ImageBrushRate;
  CImage32 ImageBrushTrans;
  CImage32 ImageBrushUnchecked;
  CImage32 ImageBrushChecked;
  CImageViewWin32* surface_ = nullptr;
  CMangaBrushControlView view_;
  BrushValueKind valueKind_ = BrushValueKind::Diameter;
  std::uint32_t resetTime_ = 0;
  // Where the default placement last put the frame.
  QRect defaultFrame_;
};

}  // namespace zenk
