#pragma once
// The dialog that gives an uncreated page of the project its page file: a new empty document of a
// chosen paper (by default the project's), a copy of a template, or a document that already lies in
// the project folder. The caller carries the choice out.
#include <string>

#include "platform/dialog.h"
#include "platform/image_view.h"
#include "platform/unit_edit_pair.h"
#include "ui/project/project_host.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTabWidget;

namespace zenk {

class CImagePanel;
class CMangaProjectView;

class TFormPageAdd final : public CDialog {
 public:
  /// The three ways, as the tabs are ordered.
  enum class Way { New = 0, Template = 1, File = 2 };

  explicit TFormPageAdd(QWidget* owner);

  /// Lists the ".frp" files of the page folder and of the template folder (each ending with "/"),
  /// sorted by name.
  void FillLists(const std::u16string& pageFolder, const std::u16string& templateFolder);
  /// The paper controls from the project, which `CheckBoxProject` takes again when checked by mouse.
  void LoadFromProject(const CMangaProjectView& project);
  void UpdateState();
  void DrawPreviews();

  Way ChosenWay() const;
  /// The name typed, without extension.
  std::u16string PageName() const;
  /// Empty when the typed name can make a new page file; else the reason, as the status line shows it.
  std::u16string NameProblem() const;
  /// The new page's document after OK on the New tab.
  IProjectHost::TNewPage NewPage() const;
  /// The chosen template's path; empty when none is chosen.
  std::u16string TemplatePath() const;
  /// The chosen file of the project folder, by name; empty when none is chosen.
  std::u16string ChosenFile() const;

  QTabWidget* PageControl;
  QWidget* TabSheetNew;
  QWidget* TabSheetTemplate;
  QWidget* TabSheetFile;
  QCheckBox* CheckBoxProject;
  QGroupBox* GroupBoxPage;
  QLabel* LabelWidth;
  QLineEdit* EditWidth;
  QComboBox* ComboBoxX;
  QLabel* LabelHeight;
  QLineEdit* EditHeight;
  QComboBox* ComboBoxY;
  QLabel* LabelType;
  QComboBox* ComboBoxType;
  QLabel* LabelReso;
  QComboBox* ComboBoxDpi;
  QLabel* LabelLayer;
  QComboBox* ComboBoxLayer;
  QLabel* LabelTemplate;
  QListWidget* ListBoxTemplate;
  CImagePanel* PaintBoxTemplate;
  QLabel* LabelFrp;
  QListWidget* ListBox;
  CImagePanel* PaintBox;
  QLabel* LabelFilename;
  QLineEdit* EditFilename;
  QLabel* LabelExt;
  QStatusBar* StatusBar;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  /// The paper presets and layer kinds in the interface language.
  void FormCaptionsApplied() override;
  /// A page of its own paper whose width or height makes no page (0, a negative or huge number, or no
  /// number) is refused with the range in its unit; the dialog stays open.
  bool FormOkQuery() override;

 private:
  bool ParseDpi(int& dpi) const;
  void SetPaperType(int type);
  /// Reads the thumbnail of the list's chosen file into that tab's preview.
  void ChooseFile(bool templateList);

  TUnitEditPair pair_;
  bool filePreviewValid_ = false;
  bool templatePreviewValid_ = false;
  std::u16string pageFolder_;
  std::u16string templateFolder_;
  const CMangaProjectView* project_ = nullptr;
  CImageViewWin32 preview_;
  CImage32 filePreview_;
  CImage32 templatePreview_;
  bool mouseOnProjectBox_ = false;
};

}  // namespace zenk
