#pragma once
// The canvas-size dialog: a new canvas width and height and where the old canvas sits in it (nine
// anchors, top left to bottom right), with a box that shows the old canvas inside the new one.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <array>
#include <cstdint>

#include "platform/dialog.h"
#include "platform/unit_edit_pair.h"

namespace zenk {

/// Draws the old canvas (grey) inside the new one (white) at the anchor, both fitted into the box.
class CCanvasSizePreview : public QWidget {
 public:
  explicit CCanvasSizePreview(QWidget* parent) : QWidget(parent) {}
  void Show(double oldWidth, double oldHeight, double newWidth, double newHeight, int anchor);
  QSize sizeHint() const override { return {150, 150}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double oldWidth_ = 1.0;
  double oldHeight_ = 1.0;
  double newWidth_ = 1.0;
  double newHeight_ = 1.0;
  int anchor_ = 4;
};

class TFormCanvasSize final : public CDialog {
 public:
  explicit TFormCanvasSize(QWidget* owner);

  /// Shows the document's `width` x `height` at `dpi`; the anchor stays as chosen last time.
  void Setup(std::int32_t width, std::int32_t height, std::int32_t dpi);
  std::int32_t ResultWidth() const;
  std::int32_t ResultHeight() const;
  /// 0 top left .. 8 bottom right, row by row.
  std::int32_t Anchor() const { return anchor_; }
  void SetAnchor(std::int32_t anchor);

  QLabel* LabelWidth;
  QLineEdit* EditWidth;
  QComboBox* ComboBoxWidthUnit;
  QLabel* LabelHeight;
  QLineEdit* EditHeight;
  QComboBox* ComboBoxHeightUnit;
  QCheckBox* CheckBoxAspect;
  QLabel* LabelDatums;
  std::array<QToolButton*, 9> ButtonAnchor{};
  CCanvasSizePreview* PaintBoxPreview;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 private:
  void WidthEdited();
  void HeightEdited();
  void UnitChanged();
  void ShowPreview();

  TUnitEditPair pair_;
  QButtonGroup* anchors_;
  bool updating_ = false;
  std::int32_t anchor_ = 4;
  double oldWidth_ = 1.0;
  double oldHeight_ = 1.0;
  std::int32_t dpi_ = 600;
};

}  // namespace zenk
