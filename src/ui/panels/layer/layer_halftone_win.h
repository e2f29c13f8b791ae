#pragma once
// The halftone dialog of an 8-bit layer: screen on or off, its ruling and its pattern, over a strip
// that shows the screen. Every change goes straight into the active layer's screen settings so that
// the strip and the canvas show it; the opener keeps the settings from before and either records the
// final ones as one undo step or puts the old ones back.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <cstdint>
#include <optional>

#include "platform/dialog.h"
#include "platform/image_panel.h"
#include "platform/image_view.h"

namespace zenk {

class CMangaLayer;
class IPanelHost;

class TFormLayerHalftone final : public CDialog {
 public:
  TFormLayerHalftone(QWidget* owner, IPanelHost& host);

  /// Fills the controls from `layer` without applying anything.
  void LoadFrom(const CMangaLayer& layer);
  /// The screen type the controls give: 0 unchecked, else 1 dot, 2 row lines, 3 column lines.
  std::int32_t ChosenType() const;
  /// The ruling typed, or nothing when the text is not a whole number.
  std::optional<std::int32_t> ChosenLines() const;
  /// Writes the controls into the active layer's screen (for display only) and redraws the strip.
  void ApplyToLayer();
  /// Redraws the strip from the active layer.
  void DrawPreview();

  CImagePanel* PaintBox;
  QLabel* LabelHalftone;
  QCheckBox* CheckBoxHalftone;
  QComboBox* ComboBoxHalftoneLine;
  QLabel* LabelLine;
  QComboBox* ComboBoxHalftoneType;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormActivate() override;
  void FormShow() override;

 private:
  void ComboBoxHalftoneLineSelect();
  void ComboBoxHalftoneLineKeyUp();
  void ComboBoxHalftoneTypeSelect();
  void CheckBoxHalftoneClick();
  void UpdateEnabled();

  IPanelHost& host_;
  CImageViewWin32 preview_;
};

}  // namespace zenk
