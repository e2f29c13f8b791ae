#pragma once
// The Polygon dialog: a star-shaped "gear" polygon by its diameter (pixels, cm or inches), roundness
// (the inner radius in percent of the outer) and number of corners, with a preview in the fore colour.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

#include <cstdint>

#include "platform/dialog.h"
#include "platform/unit_edit_pair.h"

namespace zenk {

class CImage32;
class CPictureBox;

/// What the dialog gives: the outer radius in pixels, the inner radius as a share of it (0.01..1) and
/// the number of corners.
struct TGearParams {
  double radius = 50;
  double roundness = 0.5;
  std::int32_t corners = 5;
};

class TFormObjectAddPolygon final : public CDialog {
 public:
  static constexpr int kPreviewSide = 100;

  explicit TFormObjectAddPolygon(QWidget* owner);

  /// Shows the diameter again at the document's resolution.
  void SetDpi(std::int32_t dpi);
  /// The preview's fill: the fore colour, anti-aliased when the main window's setting is on.
  void SetFill(std::uint32_t color, bool antialias);
  bool GetParams(TGearParams& params) const;
  void DrawPreview();

  QTabWidget* PageControl;
  QWidget* TabSheetGear;
  CPictureBox* PaintBox;
  QLabel* LabelDia;
  QLineEdit* EditR;
  QComboBox* ComboBox;
  QLabel* LabelRound;
  QSlider* TrackBar;
  QLabel* LabelPer;
  QLabel* LabelVertex;
  /// The corner count: the edit and its up-down are one spin box.
  QSpinBox* UpDown;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormShow() override;

 private:
  void TrackBarChange();

  TUnitEditPair diameter_;
  std::int32_t dpi_ = 600;
  std::uint32_t color_ = 0xff000000u;
  bool antialias_ = true;
  std::unique_ptr<CImage32> preview_;
};

}  // namespace zenk
