#pragma once
// The page-number settings of a project: face, place, size, white edge and the adjustment towards the
// binding and upwards, with a preview of the face. Every change is taken into the project at once and
// shown on the open pages; the caller keeps a copy to restore on Cancel.
#include <cstdint>
#include <functional>
#include <optional>

#include "core/project/manga_nombre_info.h"
#include "platform/dialog.h"
#include "platform/image_view.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace zenk {

class CFontList;
class CImagePanel;
class CMangaProjectView;

class TFormProjectExport final : public CDialog {
 public:
  explicit TFormProjectExport(QWidget* owner);

  /// The project whose settings the controls change live, the installed faces and what shows a
  /// change on the open pages. Null detaches the dialog.
  void SetProject(CMangaProjectView* project, const CFontList* fonts, std::function<void()> changed);
  /// The controls from the project's settings.
  void LoadFromProject();
  /// The controls into the project's settings, in the order face, position, adjustments, edge switch,
  /// size, edge width; a size that is no number of points (1 to 200) leaves it and the edge width
  /// unchanged, an edge that is no whole number of pixels (1 to 64) leaves the edge width.
  void StoreToProject() const;
  /// Fills the face list once with the installed faces and selects the first.
  void FillFonts();
  void DrawPreview();
  void UpdateControls();

  QGroupBox* GroupBoxNom;
  QLabel* LabelFont;
  QComboBox* ComboBoxFont;
  QLabel* LabelLocation;
  QComboBox* ComboBoxAlign;
  QLabel* LabelSize;
  QComboBox* ComboBoxPt;
  QLabel* LabelPt;
  QCheckBox* CheckBoxEdge;
  QLabel* LabelEdge;
  QComboBox* ComboBoxEdge;
  QLabel* LabelPx;
  QSpinBox* EditInsideMm;
  QLabel* LabelInside;
  QSpinBox* EditUpperMm;
  QLabel* LabelUpper;
  CImagePanel* PaintBox;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormShow() override;
  void FormCaptionsApplied() override;
  /// A size or, with the edge on, an edge width that cannot be stored as typed is refused with its
  /// range; the dialog stays open.
  bool FormOkQuery() override;

 private:
  void ApplyLive();
  std::optional<double> Size() const;
  std::optional<std::int32_t> EdgeWidth() const;

  CMangaProjectView* project_ = nullptr;
  const CFontList* fonts_ = nullptr;
  std::function<void()> changed_;
  CImageViewWin32 preview_;
  bool fontsFilled_ = false;
};

/// The page's own adjustment of its number, in millimetres towards the binding and upwards, taken into
/// the page live; the caller restores the page on Cancel.
class TFormNombreAdjust final : public CDialog {
 public:
  explicit TFormNombreAdjust(QWidget* owner);

  void SetPage(std::int32_t* adjustX, std::int32_t* adjustY, std::function<void()> changed);

  QSpinBox* EditInsideMm;
  QLabel* LabelInside;
  QSpinBox* EditUpperMm;
  QLabel* LabelUpper;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 private:
  std::int32_t* adjustX_ = nullptr;
  std::int32_t* adjustY_ = nullptr;
  std::function<void()> changed_;
};

}  // namespace zenk
