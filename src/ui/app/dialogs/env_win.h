#pragma once
// The environment settings, on five tabs: saving (thumbnails, text files, backups, autosave), the
// palette group names, the layer name suggestions, and two pages of other settings. OK refuses a
// thumbnail or backup folder name that could not be a folder of its own.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>

#include <array>
#include <cstdint>
#include <string>

#include "platform/dialog.h"

namespace zenk {

/// What the dialog edits; the shell reads it from and writes it to its settings.
struct TEnvSettings {
  static constexpr int kPaletteLabels = 6;
  static constexpr int kLayerNames = 14;

  bool thumbnail = false;
  bool thumbnailFolder = false;
  std::u16string thumbnailFolderName = u"thumbnail";
  std::int32_t thumbnailWidth = 256;
  std::int32_t thumbnailHeight = 256;
  bool textFile = false;
  bool autoBackup = false;
  std::u16string backupFolder = u"backup";
  bool autoSave = true;
  std::array<std::u16string, kPaletteLabels> paletteLabels{};
  std::array<std::u16string, kLayerNames> layerNames{};
  std::int32_t frameMarginX = 2;
  std::int32_t frameMarginY = 6;
  std::int32_t frameMarginUnit = 0;  // 0 mm, 1 pixels
  bool skipGrid = false;
  bool naviHQ = true;
  bool fullPath = false;
  bool lockFiles = false;
  std::u16string lockUser;
  std::int32_t tailMode = 1;  // 0 eraser with the current brush, 1 switch to the eraser tool
  std::int32_t viewRotDeg = 30;
  std::int32_t dragZoomType = 1;  // 0 constant, 1 smooth
  std::int32_t dragZoomDir = 0;   // 0 up and down, 1 left and right
  bool rightSpoit = false;
};

/// A name the thumbnail and backup folders may have: a valid file name other than "." and "..".
bool IsUsableFolderName(std::u16string_view name);

class TFormEnv final : public CDialog {
 public:
  explicit TFormEnv(QWidget* owner);

  void Setup(const TEnvSettings& settings);
  TEnvSettings Settings() const;

  QTabWidget* PageControl;
  QWidget* TabSheetSave;
  QWidget* TabSheetGroup;
  QWidget* TabSheetLayer;
  QWidget* TabSheetOther;
  QWidget* TabSheetOther2;
  // Save
  QGroupBox* GroupBoxThumb;
  QCheckBox* CheckBoxThumb;
  QCheckBox* CheckBoxThumbFolder;
  QLabel* LabelFolder;
  QLineEdit* EditFolder;
  QLabel* LabelThumbHint;
  QLabel* LabelLong;
  QSpinBox* EditThumbWidth;
  QSpinBox* EditThumbHeight;
  QGroupBox* GroupBoxText;
  QCheckBox* CheckBoxText;
  QGroupBox* GroupBoxBackup;
  QCheckBox* CheckBoxBackup;
  QLabel* LabelFolderBackup;
  QLineEdit* EditFolderBackup;
  QGroupBox* GroupBoxAutoSave;
  QCheckBox* CheckBoxAutoSave;
  // Group name
  QLabel* LabelPalette;
  std::array<QLineEdit*, TEnvSettings::kPaletteLabels> EditPaletteLabel{};
  QPushButton* ButtonLabelInit;
  // Layer
  QGroupBox* GroupBoxLayer;
  std::array<QLineEdit*, TEnvSettings::kLayerNames> EditLayerName{};
  // Other
  QLabel* LabelFrame;
  QLabel* LabelLeftRight;
  QSpinBox* EditFrameMarginX;
  QLabel* LabelUpDown;
  QSpinBox* EditFrameMarginY;
  QLabel* LabelUnit;
  QComboBox* ComboBoxFrameMarginUnit;
  QCheckBox* CheckBoxSkipGrid;
  QCheckBox* CheckBoxNavi;
  QCheckBox* CheckBoxFullPath;
  QCheckBox* CheckBoxLock;
  QLabel* LabelLockUser;
  QLineEdit* EditLockUser;
  // Other 2
  QLabel* LabelTail;
  QComboBox* ComboBoxTail;
  QLabel* LabelRotDeg;
  QSpinBox* EditRotDeg;
  QLabel* LabelDeg;
  QLabel* LabelDragZoom;
  QComboBox* ComboBoxDragZoomType;
  QComboBox* ComboBoxDragZoomDir;
  QCheckBox* CheckBoxRightSpoit;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormCaptionsApplied() override;

 private:
  QWidget* BuildSavePage();
  QWidget* BuildGroupPage();
  QWidget* BuildLayerPage();
  QWidget* BuildOtherPage();
  QWidget* BuildOther2Page();
  void OkClick();
  void UpdateStates();
};

}  // namespace zenk
