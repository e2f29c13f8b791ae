#pragma once
// The ARGB transform dialog: for each output channel one of twelve sources; every choice previews on
// the canvas. Every run starts from the identity, and Reset is enabled only away from it.
#include "core/filters/argb_mono.h"
#include "ui/filters/filter_dialog.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace zenk {

class TFormFilterARGB final : public CFilterDialog {
 public:
  explicit TFormFilterARGB(QWidget* owner);

  TArgbChoice GetChoice() const;
  TFilterPasses Passes() const override;
  /// The identity choices, then the reset button's state.
  void Reset();

  QLabel* LabelA;
  QComboBox* ComboBoxA;
  QLabel* LabelR;
  QComboBox* ComboBoxR;
  QLabel* LabelG;
  QComboBox* ComboBoxG;
  QLabel* LabelB;
  QComboBox* ComboBoxB;
  QPushButton* ButtonReset;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void PrepareRun(const TFilterTarget& target) override;

 private:
  void FillChoices(QComboBox* combo);
  void UpdateResetButton();
  void ChoiceChanged();
};

}  // namespace zenk
