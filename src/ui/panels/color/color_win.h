#pragma once
// The colour window: the fore and back colours of the tool state and the transparent-colour flag. A
// colour picker (square and hue bar, or wheel) whose two slots follow the fore and back colours, the
// two swatches, the R, G, B values, the density of a grey, and the colour text, whose menu copies the
// colour to the clipboard and sets it from six hexadecimal digits found there.
#include <QLabel>
#include <QMenu>

#include <cstdint>

#include "platform/image_panel.h"
#include "platform/image_view.h"
#include "platform/tool_window.h"
#include "ui/panels/widgets/color_palette.h"

namespace zenk {

class IPanelHost;

class TFormColor final : public CToolWindow {
 public:
  explicit TFormColor(IPanelHost& host);

  void SetDefaultPlacement() override;
  /// Bit ColorWindow redraws; bit ColorBar brings the picker to the fore colour.
  void UpdateFromMask(std::uint32_t mask) override;

  /// Lays the picker out anew for its type; the colours reset.
  void InitPicker();
  /// 0 square and hue bar, 1 wheel: the Color menu's two picker commands.
  std::int32_t PickerType() const { return pickerType_; }
  void SetPickerType(std::int32_t type);

  void Redraw();
  void UpdateLabels();
  /// The colour under the picker's marker becomes the fore colour.
  void ApplyPickerColor();
  /// Nothing while a stroke is being painted; the picker's slot follows.
  void SwapColors();
  /// Black and white, the markers at their start; nothing while a stroke is being painted.
  void ResetColors();
  /// The picker shows the fore colour; with `clearMarks` the palette window forgets its marks first.
  void SyncFromControl(bool clearMarks);
  void SyncFromControlFull() { SyncFromControl(true); }
  /// Tells every window that follows the fore colour (`IColorFollower`) that it changed.
  void TellFollowers(bool clearMarks);
  bool IsStroking() const;

  /// Sets the colour text menu's items from the fore colour and the clipboard, as before it opens.
  void PrepareColorMenu();

  CColorPalette& Picker() { return picker_; }

  CImagePanel* PaintBox = nullptr;   // the colour picker
  CImagePanel* PaintBoxC = nullptr;  // fore and back colour
  CImagePanel* PaintBoxT = nullptr;  // transparent colour
  QLabel* LabelR = nullptr;
  QLabel* LabelG = nullptr;
  QLabel* LabelB = nullptr;
  QLabel* LabelRGB = nullptr;
  QLabel* LabelDensity = nullptr;
  QMenu* PopupMenu = nullptr;
  QAction* CopyItem = nullptr;
  QAction* CopySharpItem = nullptr;
  QAction* SetItem = nullptr;

 protected:
  void ReadOwnSettings(const CConfigFile& config) override;
  void WriteOwnSettings(CConfigFile& config) const override;

 private:
  void BuildControls();
  /// The pointer in form coordinates, from whichever box it is over.
  void FormMouseDown(QPoint at);
  void FormMouseMove(ShiftState shift, QPoint at);
  void FormMouseUp();
  /// A panel's handlers pass its points on in form coordinates.
  void RoutePointer(CImagePanel* panel);
  void PickerResized(int width, int height);
  void LabelRGBMouseUp();
  void CopyItemClick();
  void CopySharpItemClick();
  void SetItemClick();

  IPanelHost& panelHost_;
  CColorPalette picker_;
  CImageViewWin32 swatches_{35, 35};
  CImageViewWin32 transparent_{35, 25};  // the size of PaintBoxT
  std::uint32_t clipboardColor_ = 0;
  std::int32_t pickerType_ = 0;
  QSize pickerSize_;
};

}  // namespace zenk
