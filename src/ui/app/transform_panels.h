#pragma once
// The document window's two bars for floating content: the transform panel (turn, scale and move, or
// four free corners) and the mesh panel. One of them shows while the view's floating content is
// active; Apply renders the transform into the layer as one undo step, Cancel puts the lifted pixels
// back as they were.
#include <QWidget>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace zenk {

class TMDIChild;
class TMainForm;

class CTransformPanels final : public QWidget {
 public:
  CTransformPanels(TMainForm& main, TMDIChild& child);

  /// Shows the panel of the floating content's mode, or none, and refreshes Apply and the filter.
  void UpdateState();
  /// Renders the pending transform into the layer with the shown panel's filter; false when nothing
  /// was pending.
  bool Apply();
  /// Drops the pending transform and gives the layer its pixels back.
  void Cancel();
  /// Turns the pending transform by `degrees` as the user sees it (a mirrored view turns the other way).
  void Rotate(double degrees);

  QWidget* PanelTransform;
  QLabel* LabelTransform;
  QCheckBox* CheckBoxPersp;
  QLabel* LabelFilter;
  QComboBox* ComboBoxFilter;
  QPushButton* ButtonRotLeft;
  QPushButton* ButtonRotRight;
  QPushButton* ButtonApply;
  QPushButton* ButtonCancel;

  QWidget* PanelMesh;
  QLabel* LabelMeshX;
  QComboBox* ComboBoxMeshX;
  QLabel* LabelMeshY;
  QComboBox* ComboBoxMeshY;
  QCheckBox* CheckBoxMoveLock;
  QLabel* LabelFilter2;
  QComboBox* ComboBoxFilter2;
  QPushButton* ButtonApply2;
  QPushButton* ButtonCancel2;

 private:
  void BuildTransformPanel();
  void BuildMeshPanel();
  void FilterChosen(QComboBox* box, std::int32_t& setting);
  void MeshSizeChosen();
  /// The filter of the shown panel; 1 (bilinear) when neither shows.
  std::int32_t ChosenFilter() const;
  void Changed(std::uint32_t mask);

  TMainForm& main_;
  TMDIChild& child_;
  bool shownActive_ = false;
};

}  // namespace zenk
