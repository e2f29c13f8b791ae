#pragma once
// The property dialog of shapes, frames, lines and strokes: name, opacity, colour, anti-aliasing,
// line width (pixels, cm or inches) and rounding. Changes show at once on the active object of the
// active document; the caller keeps the object's properties from before the dialog to restore them
// on Cancel and records the undo step on OK.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <cstdint>

#include "core/raster/pixel/image32.h"
#include "core/vector/vector_prop.h"
#include "platform/dialog.h"
#include "platform/unit_edit_pair.h"

namespace zenk {

class COpacityBar;
class CMangaVector;
class CPictureBox;
class CStepButtons;
class IPanelHost;

class TFormObjectProperty final : public CDialog {
 public:
  explicit TFormObjectProperty(QWidget* owner);

  /// The main window whose active object previews the values; null previews nothing.
  void SetHost(IPanelHost* host) { host_ = host; }
  /// Fills the controls from the object; `dpi` is its document's resolution.
  void LoadFrom(const CMangaVector& object, std::int32_t dpi);
  void ReadTo(TMangaVectorProp& target) const;
  /// The dialog's values on the active object of the active document, redrawn.
  void ApplyLive();
  void DrawPreview();

  std::uint32_t GetColor() const { return color_; }
  /// As the colour chooser's OK would: the swatch shows it and the object takes it.
  void ChooseColor(std::uint32_t rgb);

  /// The caller's copy of the object's properties while the dialog is open.
  TMangaVectorProp prop;

  QLabel* LabelName;
  QLineEdit* EditName;
  QLabel* LabelOpaque;
  COpacityBar* PaintBoxAlpha;
  QLabel* LabelAlpha;
  QLabel* LabelColor;
  CPictureBox* PaintBox;
  QCheckBox* CheckBoxAA;
  QGroupBox* GroupBox;
  QLabel* LabelLineWidth;
  QLineEdit* EditLineWidth;
  QComboBox* ComboBoxWidth;
  CStepButtons* UpDownLineWidth;
  QCheckBox* CheckBoxRound;
  QLabel* LabelFillRoundRate;
  QComboBox* ComboBoxFillRound;
  CStepButtons* UpDownFillRound;
  QLabel* LabelFillRoundRatePercent;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormActivate() override;

 private:
  void PaintBoxMouseDown();
  void CheckBoxAAClick();
  void CheckBoxRoundClick();
  void EditLineWidthKeyUp();
  void ComboBoxWidthSelect();
  void UpDownLineWidthClick(int step);
  void FillRoundChanged();
  void UpDownFillRoundClick(int step);
  std::int32_t RoundPosition() const;

  IPanelHost* host_ = nullptr;
  TUnitEditPair width_;
  std::int32_t dpi_ = 600;
  std::uint32_t color_ = 0xffffffffu;
  VectorKind kind_ = VectorKind::None;
  CImage32 swatch_;
  bool loading_ = false;
};

}  // namespace zenk
