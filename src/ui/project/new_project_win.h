#pragma once
// The settings of a project: page count (New Project only), first page number, binding, page numbers
// and the paper of its pages. The dialog checks nothing and stores nothing; its caller takes its
// values into the project after OK. It keeps what it last showed between uses.
#include "platform/dialog.h"
#include "platform/unit_edit_pair.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace zenk {

class CMangaProjectView;

class TFormNewProject final : public CDialog {
 public:
  explicit TFormNewProject(QWidget* owner);

  /// The default paper: 25.8 x 36.4 cm, paper type 0; the other fields keep what they showed.
  void ResetPaper();
  /// The fields from the open project (for its Properties).
  void LoadFromProject(const CMangaProjectView& project);
  /// The fields into the project, each as far as its text parses; the page count only with
  /// `setPageCount` (New Project).
  void StoreToProject(bool setPageCount, CMangaProjectView& project) const;
  /// New Project asks for the page count; Properties shows it and cannot change it.
  void EnablePageCount(bool enabled);
  void UpdateStatus();

  QGroupBox* GroupBoxProject;
  QLabel* LabelPageNum;
  QComboBox* ComboBoxPageNum;
  QLabel* LabelPageBegin;
  QComboBox* ComboBoxPageBegin;
  QComboBox* ComboBoxFeed;
  QCheckBox* CheckBoxNombre;
  QGroupBox* GroupBoxPage;
  QLabel* LabelWidth;
  QLineEdit* EditWidth;
  QComboBox* ComboBoxX;
  QLabel* LabelHeight;
  QLineEdit* EditHeight;
  QComboBox* ComboBoxY;
  QLabel* LabelReso;
  QComboBox* ComboBoxDpi;
  QLabel* LabelType;
  QComboBox* ComboBoxType;
  QLabel* LabelLayer;
  QComboBox* ComboBoxLayer;
  QStatusBar* StatusBar;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormCaptionsApplied() override;
  /// A page count (New Project only), first page number, size or resolution that is no number the
  /// project can take is refused with its range; the dialog stays open and nothing is stored.
  bool FormOkQuery() override;

 private:
  /// The resolution's text as a number; false when it is none.
  bool ParseDpi(int& dpi) const;
  void SetPaperType(int type);

  TUnitEditPair pair_;
};

}  // namespace zenk
