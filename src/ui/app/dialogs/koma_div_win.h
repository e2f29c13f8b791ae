#pragma once
// The panel division dialog of a frame: how many rows and columns (each at least 1), the gaps between
// the new frames and their unit, with a box that shows the division. Initialize reloads the gaps of
// the settings ("FrameMarginX", "FrameMarginY", "FrameMarginUnit").
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

#include <cstdint>

#include "platform/dialog.h"

namespace zenk {

class CMangaSystem;

/// Draws a page split into the rows and columns with the gaps (in the preview's own scale).
class CKomaDivPreview : public QWidget {
 public:
  explicit CKomaDivPreview(QWidget* parent) : QWidget(parent) {}
  void Show(int rows, int columns, double gapX, double gapY);
  QSize sizeHint() const override { return {110, 150}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int rows_ = 2;
  int columns_ = 1;
  double gapX_ = 2.0;
  double gapY_ = 6.0;
};

class TFormKomaDiv final : public CDialog {
 public:
  TFormKomaDiv(QWidget* owner, const CMangaSystem& system);

  /// Loads the gaps and their unit from the settings.
  void LoadMargins();
  std::int32_t Rows() const { return UpDownRow->value(); }
  std::int32_t Columns() const { return UpDownColumn->value(); }
  std::int32_t MarginX() const { return EditFrameMarginX->value(); }
  std::int32_t MarginY() const { return EditFrameMarginY->value(); }
  /// 0 millimetres, 1 pixels.
  std::int32_t MarginUnit() const { return ComboBoxFrameMarginUnit->currentIndex(); }

  QGroupBox* GroupBoxDiv;
  QLabel* LabelRow;
  QSpinBox* UpDownRow;
  QLabel* LabelColumn;
  QSpinBox* UpDownColumn;
  QGroupBox* GroupBoxInterval;
  QLabel* LabelLeftRight;
  QSpinBox* EditFrameMarginX;
  QLabel* LabelUpDown;
  QSpinBox* EditFrameMarginY;
  QLabel* LabelUnit;
  QComboBox* ComboBoxFrameMarginUnit;
  QPushButton* ButtonInit;
  CKomaDivPreview* PaintBoxPreview;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormShow() override;

 private:
  void ShowPreview();

  const CMangaSystem& system_;
  bool loaded_ = false;
};

}  // namespace zenk
