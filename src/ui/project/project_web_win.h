#pragma once
// The web export's options: the box the pages are fitted into (at most 5000 pixels each way, kept
// square on request), cutting to the finished frame, page numbers, the merge's halftone and layer
// colour choices, depth and format (JPEG is always in colour), and the range of pages. The box and
// the square switch are kept in "config.xml".
#include <cstdint>

#include "platform/dialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace zenk {

class CConfigFile;
struct TWebExportOption;

class TFormProjectWeb final : public CDialog {
 public:
  explicit TFormProjectWeb(QWidget* owner);

  /// Prepares a run over page numbers first .. last; `numbers` is whether the project numbers its
  /// pages. True on OK, with the options read.
  bool Ask(std::int32_t first, std::int32_t last, bool numbers, TWebExportOption& option);
  void LoadSettings(const CConfigFile& config);
  void SaveSettings(CConfigFile& config) const;

  QLabel* LabelWidth;
  QComboBox* ComboBoxWidth;
  QLabel* LabelWidth2;
  QLabel* LabelHeight;
  QComboBox* ComboBoxHeight;
  QLabel* LabelHeight2;
  QCheckBox* CheckBoxAspect;
  QCheckBox* CheckBoxCut;
  QCheckBox* CheckBoxNombre;
  QCheckBox* CheckBoxIgnoreHalftone;
  QCheckBox* CheckBoxIgnoreLayercolor;
  QLabel* LabelDepth;
  QComboBox* ComboBoxBpp;
  QLabel* LabelFormat;
  QComboBox* ComboBoxFormat;
  QGroupBox* GroupBoxRange;
  QSpinBox* UpDownBegin;
  QLabel* LabelKara;
  QSpinBox* UpDownTo;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormActivate() override;
  void FormCaptionsApplied() override;
  /// A box size that is not a whole number is refused with its range; the dialog stays open.
  bool FormOkQuery() override;

 private:
  // A side chosen or typed: more than 5000 becomes 5000, and with the square box ticked the other side
  // takes the same text. A side that is not a number changes nothing.
  void WidthChanged();
  void HeightChanged();
  void SideChanged(QComboBox* changed, QComboBox* other);
  void FormatChanged();
};

}  // namespace zenk
