#pragma once
// The new canvas dialog: size with units, resolution, the first layer's kind and the background, or
// a template document to start from; the sizes used before (most recent first) and the paper presets.
// It remembers its settings in the section "NewWindow" and the saved sizes in "style.xml". OK takes a
// page of 1..32760 pixels a side at 1..9600 dpi and refuses anything else with the field's range; the
// preview reads a resolution of 0 or less as 600, so it is never asked for something impossible.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include <optional>

#include "core/engine/layer_kind.h"
#include "platform/dialog.h"
#include "platform/unit_edit_pair.h"
#include "ui/app/manga_styles.h"

namespace zenk {

class CConfigFile;

/// What the main window creates after OK on the size page.
struct TNewCanvas {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t dpi = 600;
  LayerKind kind = LayerKind::Bit32;
  bool background = false;
  std::uint32_t color = 0xFFFFFFFFu;
  std::int32_t paper = -1;
};

class TFormNew final : public CDialog {
 public:
  static constexpr int kPreviewWidth = 121;
  static constexpr int kPreviewHeight = 153;

  /// `config` holds "NewWindow"; `settingsFolder` ends with "/" and holds "style.xml" and "template".
  TFormNew(QWidget* owner, CConfigFile& config, std::u16string settingsFolder);

  /// Before each showing: the style list rebuilt, no preset, the delete button off.
  void Prepare();
  bool IsSizePage() const { return PageControl->currentIndex() == 0; }
  /// The new canvas of the size page; nothing when a size or the dpi does not read as a number.
  std::optional<TNewCanvas> ReadCanvas() const;
  /// Adds the size of the edits to the saved sizes (after OK on the size page).
  void RememberSize();
  /// The selected template's path, or "" when none is selected or its file is gone.
  std::u16string GetTemplatePath() const;
  /// Writes "NewWindow" and "style.xml".
  void SaveSettings();

  void FillStyleList();
  void SelectPreset(int index);
  void DeleteSelectedStyle();
  CMangaStyles& Styles() { return styles_; }
  const TUnitEditPair& Size() const { return size_; }
  /// The dpi text as a whole number, nothing when it is not one; 0 or less reads as 600.
  std::optional<std::int32_t> Dpi() const;
  const QImage& PreviewImage() const { return preview_; }

  QTabWidget* PageControl;
  QWidget* TabSheetSize;
  QWidget* TabSheetTemplate;
  QLineEdit* EditWidth;
  QComboBox* ComboBoxX;
  QLineEdit* EditHeight;
  QComboBox* ComboBoxY;
  QComboBox* ComboBoxType;
  QComboBox* ComboBoxDpi;
  QComboBox* ComboBoxLayer;
  QComboBox* ComboBoxAlpha;
  QPushButton* PaintBoxColor;
  QLabel* PaintBoxPreview;
  QListWidget* ListBoxStyle;
  QPushButton* ButtonDelete;
  QLabel* PaintBoxPreview2;
  QListWidget* ListBoxTemplate;
  QPushButton* ButtonTemplate;
  QStatusBar* StatusBar;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormShow() override;
  /// A size left refused (by Cancel or the close box) goes back to the last one that made a page.
  void FormHide() override;
  void FormActivate() override;
  void FormCaptionsApplied() override;
  /// A size or resolution that cannot make a page is refused with its range; the dialog stays open.
  bool FormOkQuery() override;

 private:
  void FillLists();
  void LoadSettings();
  void SizeEdited(bool width);
  void UnitChosen(bool width);
  void DpiChanged();
  void StyleClicked();
  void ChooseColor();
  void ListTemplates();
  void TemplateClicked();
  void PageChanged();
  void FocusWidth();
  bool HasTemplateSelection() const;
  void DrawPreviews();
  void UpdateStatus();
  void UpdateOkButton();
  void KeepValidSize();
  void RestoreValidSize();

  CConfigFile& config_;
  std::u16string folder_;
  TUnitEditPair size_;
  CMangaStyles styles_;
  std::uint32_t color_ = 0xFFFFFFFFu;
  QImage preview_;
  QImage templateThumbnail_;
  std::int32_t templateWidth_ = 1;
  std::int32_t templateHeight_ = 1;
  double validWidth_ = 2000.0;
  double validHeight_ = 2000.0;
};

}  // namespace zenk
