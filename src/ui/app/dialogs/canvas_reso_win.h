#pragma once
// The image-size dialog: a new width and height (in pixels, cm, inch or percent) and resolution for
// Edit > Image Size, or a new size for the active layer in layer mode (the layer panel's Stretch). With
// Constrain Proportions the other side follows the proportions of the size it was opened with.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <cstdint>

#include "platform/dialog.h"
#include "platform/unit_edit_pair.h"

namespace zenk {

class CMangaEngine;

class TFormCanvasReso final : public CDialog {
 public:
  explicit TFormCanvasReso(QWidget* owner);

  /// Shows `width` x `height` at `dpi` (0 or less is 600) with the title of the mode; `preview`, when
  /// given, is drawn beside the fields.
  void Setup(std::int32_t width, std::int32_t height, std::int32_t dpi, bool layerMode,
             CMangaEngine* preview = nullptr);
  /// The size chosen, in whole pixels and at least 1.
  std::int32_t ResultWidth() const;
  std::int32_t ResultHeight() const;
  std::int32_t ResultDpi() const { return EditDpi->value(); }
  bool IsLayerMode() const { return layerMode_; }

  QLabel* LabelWidth;
  QLineEdit* EditWidth;
  QComboBox* ComboBoxWidthUnit;
  QLabel* LabelHeight;
  QLineEdit* EditHeight;
  QComboBox* ComboBoxHeightUnit;
  QLabel* LabelReso;
  QSpinBox* EditDpi;
  QLabel* LabelDpiUnit;
  QCheckBox* CheckBoxAspect;
  QLabel* ImagePreview;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 private:
  void WidthEdited();
  void HeightEdited();
  void DpiChanged();
  void UnitChanged();

  TUnitEditPair pair_;
  bool updating_ = false;
  bool layerMode_ = false;
  double aspectWidth_ = 1.0;
  double aspectHeight_ = 1.0;
};

}  // namespace zenk
