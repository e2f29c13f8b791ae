#pragma once
// The PSD save options: colour depth, PackBits compression, merged or layered, layer colours forced
// to black or white, halftone and text left out, and (for a project) the range of pages.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

#include <cstdint>

#include "platform/dialog.h"

namespace zenk {

struct TPsdOptions {
  std::int32_t bpp = 32;  // 32 colour, 8 greyscale
  bool packBits = true;
  bool mergeLayers = true;
  bool forceBlackWhite = false;
  bool ignoreHalftone = false;
  bool ignoreText = false;
  std::int32_t firstPage = 1;
  std::int32_t lastPage = 1;
};

class TFormPSDOption final : public CDialog {
 public:
  explicit TFormPSDOption(QWidget* owner);

  /// Enables the page range and its controls (project export), or disables them (one document).
  void EnableRange(bool enabled);
  /// The depth list shows what the document needs (`CMangaEngine::GetRequiredBpp`: 32 or 8).
  void SetDepth(std::int32_t bpp);
  /// Both up-downs span page numbers `first` .. `last`, the first at `first`, the second at `last`.
  void SetRange(std::int32_t first, std::int32_t last);
  /// A project export over page numbers `first` .. `last`: the range on, 8-bit grey chosen, colours
  /// forced to black or white, and the merge shown checked but not offered (every page is flattened).
  /// Compression and text keep their last choice.
  void SetupProjectRun(std::int32_t first, std::int32_t last);
  TPsdOptions Options() const;

  QLabel* LabelDepth;
  QComboBox* ComboBoxBpp;
  QCheckBox* CheckBoxCompress;
  QCheckBox* CheckBoxCombine;
  QCheckBox* CheckBoxColor;
  QCheckBox* CheckBoxHalftone;
  QCheckBox* CheckBoxIgnoreText;
  QGroupBox* GroupBoxRange;
  QSpinBox* UpDownBegin;
  QLabel* LabelKara;
  QSpinBox* UpDownTo;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormCaptionsApplied() override;

 private:
  /// The depth and the text choice are offered while the merge is checked.
  void EnableMergeChoices();
};

}  // namespace zenk
