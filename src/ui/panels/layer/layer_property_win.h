#pragma once
// The layer property dialog: name, opacity, blend mode, layer colour (1- and 8-bit layers), halftone
// screen (8-bit layers), vector anti-aliasing, the draft flag and the watercolour edge (32-bit layers)
// of one raster, vector or folder layer. Opacity, blend, anti-aliasing, draft, edge and colour go into
// the active layer as the user changes them, so the canvas shows them at once; name and halftone are
// only read back by the opener. The opener (the layer panel) keeps the record from before in
// `SavedProp`, and on OK records it as one undo step, on Cancel puts it back.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedLayout>
#include <QStatusBar>

#include <array>
#include <cstdint>
#include <string>

#include "core/engine/manga_layer_prop.h"
#include "core/raster/pixel/image32.h"
#include "platform/dialog.h"
#include "platform/image_panel.h"
#include "platform/image_view.h"
#include "ui/panels/widgets/color_picker_panel.h"
#include "ui/panels/widgets/step_track_panel.h"
#include "ui/panels/widgets/track_bar_panel.h"

namespace zenk {

class CMangaLayer;
class IPanelHost;

class TFormLayerProperty final : public CDialog {
 public:
  static constexpr int kPresetNames = 14;

  TFormLayerProperty(QWidget* owner, IPanelHost& host);

  /// Loads the controls and the preview from `layer`.
  void SetLayer(const CMangaLayer& layer);
  /// Writes opacity, blend mode, anti-aliasing, draft and edge into `prop`; name, colour and halftone
  /// are left alone.
  void WriteToProp(TMangaLayerProp& prop, bool isFolder) const;
  /// Redraws the swatch, the preview, the picker and the value labels.
  void UpdateView();

  /// The halftone settings the controls give: type 0 unchecked, else 1 dot, 2 row, 3 column lines;
  /// the ruling, false when its text is not a whole number.
  std::int32_t ChosenHalftoneType() const;
  bool ChosenHalftoneLines(std::int32_t& lines) const;

  /// The layer's record as it was before the dialog; written and read only by the opener.
  TMangaLayerProp SavedProp;

  QLabel* LabelName;
  QLineEdit* EditName;
  QPushButton* SpeedButton;
  QMenu* PopupMenu;
  std::array<QAction*, kPresetNames> LayerItem{};
  QLabel* LabelTrans;
  CTrackBarPanel* PaintBoxAlpha;
  QLabel* LabelAlpha;
  QLabel* LabelOp;
  QComboBox* ComboBoxMode;
  QLabel* LabelColor;
  CImagePanel* PaintBox;
  CColorPickerPanel* PaintBoxGrad;
  QLabel* LabelR;
  QLabel* LabelG;
  QLabel* LabelB;
  QLabel* LabelDensity;
  CImagePanel* PaintBoxPreview;
  QLabel* LabelHalftone;
  QCheckBox* CheckBoxHalftone;
  QComboBox* ComboBoxHalftoneLine;
  QLabel* LabelLine;
  QComboBox* ComboBoxHalftoneType;
  QLabel* LabelAA;
  QComboBox* ComboBoxAA;
  QCheckBox* CheckBoxDraft;
  QLabel* LabelEffect;
  QComboBox* ComboBoxEffect;
  CStepTrackPanel* PaintBoxEffect;
  QLabel* LabelEffectValue;
  CTrackBarPanel* PaintBoxEffect2;
  QLabel* LabelEffectValue2;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;
  QStatusBar* StatusBar;

 protected:
  void FormActivate() override;
  void FormCaptionsApplied() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MakeControls();
  void LayOut();
  void Connect();

  CMangaLayer* ActiveLayer() const;
  /// The bars and the picker were let go: the values go into the layer, which a finished edge drag
  /// also rebuilds, and the canvas shows them.
  void ControlReleased(bool edgeBarDragged);
  void ApplyPickerColor();
  void ComboBoxModeSelect();
  void ComboBoxAASelect() { ComboBoxModeSelect(); }
  void ComboBoxEffectSelect();
  void PaintBoxClick();
  void PaintBoxPreviewMouseMove(int x, int y);
  void SpeedButtonClick();
  void RepaintDocument();
  void CheckBoxHalftoneClick();
  void UpdateHalftoneControls();
  void UpdateEffectBars(bool enabled);
  void LoadPreviewSource(const CMangaLayer& layer);
  void DrawSwatch(std::uint32_t color, bool hasColor);
  void DrawPreview();
  void UpdateColourLabels(std::uint32_t color, bool hasColor);
  void UpdateValueLabels(const CMangaLayer& layer);

  IPanelHost& host_;
  QStackedLayout* pickerPages_ = nullptr;
  CImagePanel* noColourPanel_ = nullptr;
  CImageViewWin32 noColourImage_;
  CImageViewWin32 swatch_;
  CImageViewWin32 preview_;
  CImage32 previewSource_;
  std::int32_t previewOriginX_ = 0;
  std::int32_t previewOriginY_ = 0;
  // The caption table refills the anti-aliasing list at the first showing, after the layer was loaded.
  int antiAliasIndex_ = 0;
};

}  // namespace zenk
