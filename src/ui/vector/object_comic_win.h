#pragma once
// The comic guide's property dialog: the guide's name, a template, the safe and finish frames in cm,
// the bleed and the spread offset in mm. It holds the object's properties for its caller while it is
// open; `LoadFrom` fills the fields and `ReadTo` writes them back.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>

#include <cstdint>

#include "core/vector/vector_prop.h"
#include "platform/dialog.h"

namespace zenk {

class TFormObjectComic final : public CDialog {
 public:
  static constexpr int kTemplateCount = 4;

  explicit TFormObjectComic(QWidget* owner);

  /// The name of template 0..3 in the interface language.
  static QString GetTemplateName(std::int32_t index);
  /// Shows the guide's sizes with no template chosen; the caller sets the name.
  void LoadFrom(const TMangaVectorProp& prop);
  /// The sizes, spread flag, bleed and offset, in that order; the first field that is not a number
  /// ends the reading and leaves it and the fields after it as they were.
  void ReadTo(TMangaVectorProp& prop) const;
  /// The offset controls are usable only for a spread.
  void UpdateSpread();

  /// The caller's copy of the object's properties while the dialog is open.
  TMangaVectorProp prop;

  QLabel* LabelName;
  QLineEdit* EditName;
  QLabel* LabelTemplate;
  QComboBox* ComboBoxTemplate;
  QLabel* LabelInner;
  QLabel* LabelInnerWidth;
  QLineEdit* EditInnerWidth;
  QLabel* LabelInnerHeight;
  QLineEdit* EditInnerHeight;
  QLabel* LabelOuter;
  QLabel* LabelOuterWidth;
  QLineEdit* EditOuterWidth;
  QLabel* LabelOuterHeight;
  QLineEdit* EditOuterHeight;
  QLabel* LabelBleed;
  /// The bleed in mm: the edit and its up-down are one spin box.
  QSpinBox* UpDownCut;
  QCheckBox* CheckBoxOpen;
  QLabel* LabelOpenOffset;
  QSpinBox* UpDownOpen;
  QLabel* LabelOpenMm;
  QStatusBar* StatusBar;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormCaptionsApplied() override;

 private:
  void ComboBoxTemplateSelect();
  void FillTemplates();
};

}  // namespace zenk
