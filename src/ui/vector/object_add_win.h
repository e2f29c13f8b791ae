#pragma once
// The Add Object dialog: position and size of a new rectangle, ellipse or frame rectangle, each in
// pixels, cm or inches at the document's resolution, and whether the object goes where given or is
// centred on the view or the canvas. The caller names the kind on the tab and reads the result.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <cstdint>

#include "platform/dialog.h"
#include "platform/unit_edit_pair.h"

namespace zenk {

/// Where the new object goes: at the given position, or centred on the view or on the canvas.
enum class ObjectPlacement : std::int32_t { Designation = 0, ViewCenter = 1, CanvasCenter = 2 };

class TFormObjectAdd final : public CDialog {
 public:
  explicit TFormObjectAdd(QWidget* owner);

  /// Shows both pairs again at `dpi` and keeps it; the caller passes the document's before showing.
  void SetDpi(std::int32_t dpi);
  /// The tab names the kind being added.
  void SetKindCaption(const QString& caption);
  /// The position edits are usable only for a given position.
  void UpdatePositionMode();

  // After OK, in pixels (truncated).
  std::int32_t ResultX() const { return TruncatePixels(position_.Width()); }
  std::int32_t ResultY() const { return TruncatePixels(position_.Height()); }
  std::int32_t ResultW() const { return TruncatePixels(size_.Width()); }
  std::int32_t ResultH() const { return TruncatePixels(size_.Height()); }
  ObjectPlacement Placement() const { return static_cast<ObjectPlacement>(ComboBoxPos->currentIndex()); }

  QTabWidget* PageControl;
  QWidget* TabSheet;
  QLabel* LabelPos;
  QComboBox* ComboBoxPos;
  QLabel* LabelX;
  QLineEdit* EditX;
  QComboBox* ComboBoxX;
  QLabel* LabelY;
  QLineEdit* EditY;
  QComboBox* ComboBoxY;
  QLabel* LabelSize;
  QLabel* LabelW;
  QLineEdit* EditW;
  QComboBox* ComboBoxW;
  QLabel* LabelH;
  QLineEdit* EditH;
  QComboBox* ComboBoxH;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormActivate() override;
  void FormCaptionsApplied() override;

 private:
  QString kindCaption_;
  TUnitEditPair position_;
  TUnitEditPair size_;
  std::int32_t dpi_ = 600;
};

}  // namespace zenk
