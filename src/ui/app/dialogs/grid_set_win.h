#pragma once
// The grid settings: a pixel page (pitch 5..1000 px) and a centimetre page (0.1..100 cm), each with
// its own Reset, and the zoom from which the pixel grid is emphasised. OK sets the pitch of the page
// shown, which becomes the grid's unit.
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>

#include "core/engine/manga_system.h"
#include "platform/dialog.h"

namespace zenk {

class TFormGridSet final : public CDialog {
 public:
  explicit TFormGridSet(QWidget* owner);

  /// Shows the grid's pitches and zoom, on the page of its unit.
  void Setup(const TMangaGridSetting& grid);
  /// Gives the grid the shown page's pitch (and so its unit) and the zoom.
  void Apply(TMangaGridSetting& grid) const;

  QTabWidget* PageControl;
  QWidget* TabSheetPixel;
  QWidget* TabSheetCm;
  QLabel* LabelWidth;
  QSpinBox* EditWidth;
  QLabel* LabelHeight;
  QSpinBox* EditHeight;
  QPushButton* ButtonResetPixel;
  QLabel* LabelWidth2;
  QDoubleSpinBox* EditWidth2;
  QLabel* LabelHeight2;
  QDoubleSpinBox* EditHeight2;
  QPushButton* ButtonResetCm;
  QLabel* LabelZoom;
  QSpinBox* EditZoom;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 private:
  QDoubleSpinBox* CmBox(std::string_view name);
};

}  // namespace zenk
