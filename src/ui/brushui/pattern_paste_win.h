#pragma once
// The pattern paste dialog: how the selected pattern is pasted over the active layer (zoom, angle,
// density, hue shift and its offset, dragged in the pattern box), with the paste shown on the canvas
// as the settings change. It holds the loaded pattern for the paste and for the stamp tool; it is
// made once and keeps its settings and pattern for the run.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include <cstdint>
#include <functional>

#include "core/brush/pattern/paste_pattern.h"
#include "platform/dialog.h"
#include "platform/image_view.h"
#include "ui/panels/widgets/multi_track_bar.h"

namespace zenk {

class CImagePanel;
class CUpDown;

class TFormTextureProperty final : public CDialog {
 public:
  explicit TFormTextureProperty(QWidget* owner);
  ~TFormTextureProperty() override;

  /// What the dialog asks of the window that runs the paste: the canvas preview (quick or full; the
  /// window does nothing without a document) and the active view's zoom (0 without a document).
  void SetCanvas(std::function<void(bool quick)> preview, std::function<double()> viewZoom);

  CPastePattern& Pattern() { return pattern_; }
  /// Takes in a newly loaded pattern: redraws the pattern box and resets density, hue and zoom.
  void ResetForNewPattern();
  /// The settings as the paste and the canvas preview take them.
  TPatternPasteSettings GetSettings() const;
  /// The zoom percent as a factor, within 0.05 .. 100.
  double GetZoom() const;
  /// The density as a coverage byte: 100 % 255, 50 % 128, 1 % 3.
  std::int32_t GetOpacity() const;
  bool UseSelectionInPreview() const { return CheckBoxSelect->isChecked(); }
  void UpdateLabels();
  void UpdateCanvasPreview(bool quick);
  void DrawAll();

  // The strips' mappings; `half` is half the strip's width.
  static std::int32_t ZoomFromBarX(std::int32_t x, std::int32_t half);
  static std::int32_t ZoomToBarX(std::int32_t percent, std::int32_t half);
  static std::int32_t AngleFromBarX(std::int32_t x, std::int32_t half);
  static std::int32_t AngleToBarX(std::int32_t angle, std::int32_t half);

  CImagePanel* PaintBox = nullptr;
  QStatusBar* StatusBar = nullptr;
  QGroupBox* GroupBox = nullptr;
  QLabel* LabelZoom = nullptr;
  QComboBox* ComboBoxZoom = nullptr;
  QLabel* LabelBai = nullptr;
  CImagePanel* PaintBoxZoom = nullptr;
  QLabel* LabelAngle = nullptr;
  CImagePanel* PaintBoxDeg = nullptr;
  QLineEdit* EditDeg = nullptr;
  CUpDown* UpDownDeg = nullptr;
  QLabel* LabelDeg = nullptr;
  QPushButton* ButtonResetRad = nullptr;
  QLabel* LabelDensity = nullptr;
  CImagePanel* PaintBoxFillAlpha = nullptr;
  QLineEdit* EditFillAlpha = nullptr;
  CUpDown* UpDownFillAlpha = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* LabelHue = nullptr;
  CImagePanel* PaintBoxColor = nullptr;
  QLabel* LabelColor = nullptr;
  QLabel* LabelX = nullptr;
  QLabel* LabelY = nullptr;
  QPushButton* ButtonReset = nullptr;
  QPushButton* BitBtnOk = nullptr;
  QPushButton* BitBtnCancel = nullptr;
  QCheckBox* CheckBoxSelect = nullptr;

  // Handlers, named by their controls.
  void PaintBoxMouseDown(std::int32_t x, std::int32_t y);
  void PaintBoxMouseMove(std::int32_t x, std::int32_t y);
  void PaintBoxMouseUp();
  void PaintBoxFillAlphaMouseDown(std::int32_t x, std::int32_t y);
  void PaintBoxFillAlphaMouseMove(std::int32_t x, std::int32_t y);
  void PaintBoxFillAlphaMouseUp();
  void UpDownFillAlphaClick();
  void EditFillAlphaKeyUp();
  void PaintBoxColorMouseDown(std::int32_t x, std::int32_t y);
  void PaintBoxColorMouseMove(std::int32_t x, std::int32_t y);
  void PaintBoxColorMouseUp();
  void PaintBoxDegMouseDown(std::int32_t x);
  void PaintBoxDegMouseMove(std::int32_t x);
  void PaintBoxDegMouseUp();
  void UpDownDegClick();
  void EditDegKeyUp();
  void ButtonResetRadClick();
  void ComboBoxZoomSelect();
  void ComboBoxZoomKeyUp();
  void PaintBoxZoomMouseDown(std::int32_t x);
  void PaintBoxZoomMouseMove(std::int32_t x);
  void PaintBoxZoomMouseUp();
  void CheckBoxSelectClick();
  void ButtonResetClick();

 protected:
  void FormShow() override;
  void FormActivate() override;
  void FormResize() override;

 private:
  void DrawPatternBox();
  void DrawBars();
  void DrawMarkerBar(CImageViewWin32& image, std::int32_t x, CImagePanel& panel);
  std::int32_t StripHalf(const CImagePanel& strip) const;
  void SetAngle(std::int32_t angle);
  void SetZoomPercent(std::int32_t percent);

  CPastePattern pattern_;
  CImageViewWin32 boxImage_;
  CImageViewWin32 patternPreview_;
  double offsetX_ = 0.0;
  double offsetY_ = 0.0;
  std::int32_t dragX_ = 0;
  std::int32_t dragY_ = 0;
  bool dragging_ = false;
  CImageViewWin32 zoomStrip_;
  bool zoomDragging_ = false;
  std::int32_t zoomPercent_ = 100;
  CImageViewWin32 angleStrip_;
  bool angleDragging_ = false;
  std::int32_t angle_ = 0;
  CMultiTrackBar densityBar_;
  CMultiTrackBar hueBar_;
  std::function<void(bool)> canvasPreview_;
  std::function<double()> viewZoom_;
};

}  // namespace zenk
