#pragma once
// The levels dialog: a histogram of the active layer, a three-handle input bar (low, middle, high) and
// a two-handle output bar whose handles may cross; every handle move previews on the canvas.
#include <cstdint>

#include "core/filters/color_table.h"
#include "core/filters/levels_histogram.h"
#include "platform/image_view.h"
#include "ui/filters/filter_dialog.h"
#include "ui/panels/widgets/multi_track_bar.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zenk {

class CImagePanel;

class TFormFilterLevel final : public CFilterDialog {
 public:
  explicit TFormFilterLevel(QWidget* owner);

  /// The histogram to open on: -1 keeps the current choice, 0 the plain one, 1 the colour ones.
  void SetHistogramChoice(std::int32_t choice);
  double GetGamma() const;
  /// The levels record of the handles.
  TLevelsParam GetLevels() const;
  TFilterPasses Passes() const override;
  CMultiTrackBar& InputBar() { return input_; }
  CMultiTrackBar& OutputBar() { return output_; }
  const TLevelsHistograms& Histograms() const { return histograms_; }

  CImagePanel* PaintBox1;
  CImagePanel* PaintBox2;
  CImagePanel* PaintBox3;
  QLabel* LabelInput;
  QLabel* LabelOutput;
  QLabel* LabelHistogram;
  QLabel* LabelGamma;
  QComboBox* ComboBoxHist;
  QLineEdit* EditLow;
  QLineEdit* EditMid;
  QLineEdit* EditHigh;
  QLineEdit* EditLow2;
  QLineEdit* EditHigh2;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void PrepareRun(const TFilterTarget& target) override;
  void FormShow() override;
  void FormCaptionsApplied() override;

 private:
  void CountHistograms(const TFilterTarget& target);
  void ResetHandles();
  void KeepMiddleCentred();
  void HandlesMoved();
  void ShowReadOuts();
  void DrawAll();

  CMultiTrackBar input_;
  CMultiTrackBar output_;
  CImageViewWin32 histogramImage_;
  CImage32 marker_;
  TLevelsHistograms histograms_;
};

}  // namespace zenk
