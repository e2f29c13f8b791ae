#pragma once
// The tool options window "ControlWindow": the options of the current tool, one panel a tool (the
// painting tools add the stroke-shape row above theirs). Its controls are where the options live: a
// timer copies them four times a second into the shared tool state, which the brush engine, the
// mouse tools and the object commands read; a few changes act at once (the handlers). It also shows
// the current tool's icon and name, the stamp tool's previews and the fill tools' opacity bar.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/image_view.h"
#include "platform/unit_edit_pair.h"
#include "ui/panels/panel_host.h"
#include "ui/panels/widgets/multi_track_bar.h"

namespace zenk {

class CBrushInfo;
class CImagePanel;
class CUpDown;

/// `percent` of full opacity as the 0..255 the fill tools take, rounded half away from zero.
std::uint8_t FillOpacityFromPercent(double percent);

class TFormControl final : public CToolWindow {
 public:
  /// How often the options are copied into the tool state.
  static constexpr int kSyncIntervalMs = 250;

  explicit TFormControl(IPanelHost& host);
  ~TFormControl() override;

  /// Copies every option into the tool state, whatever panel is shown.
  void SyncToolState();
  /// Syncs, then enables the controls of the shown panel that the current tool uses.
  void UpdateEnables();
  /// Shows the panel of the current tool and sizes the window to it.
  void ShowToolPanel();
  /// The fill tools' opacity bar and the stamp tool's previews.
  void RedrawPreviews();
  /// Shows the toolbar's image of the current tool (24 x 22) in the window's corner.
  void DrawToolIcon();
  /// Takes the typed fill width into pixels at the active document's dpi (600 without one).
  void ReadFillWidth();
  /// The division spacing controls are enabled while the environment's values are not used.
  void UpdateDivideEnables();
  /// Without a pen that reports pressure the pressure boxes are disabled; their state still counts.
  void SetPressureAvailable(bool available);

  /// The text tool's one option, which it reads here when it makes a text object.
  bool IsTextAntiAliased() const { return CheckBoxTextAA->isChecked(); }

  /// The panel shown for the current tool, below the stroke-shape row of the painting tools.
  QWidget* ShownPanel() const { return shown_; }
  /// The first and second stamp previews as last drawn.
  const CImage32& StampPreview(int index) const { return index == 0 ? preview_ : preview2_; }

  /// Directly below the snap-guide window.
  void SetDefaultPlacement() override;
  /// The panel, its enables and previews follow the new tool.
  void ToolChanged() override;
  void UpdateFromMask(std::uint32_t mask) override;
  void ActiveDocumentChanged() override;

 protected:
  void ReadOwnSettings(const CConfigFile& config) override;
  void WriteOwnSettings(CConfigFile& config) const override;
  /// The captions change what the panels measure: the window is sized again.
  void FormCaptionsApplied() override;

 private:
  /// The client width that holds every tool's panel.
  int WidestPanelWidth() const;
  struct TOptionKey;
  static std::span<const TOptionKey> OptionKeys();

  // Building the panels.
  QWidget* MakePanel(std::string_view name, int designHeight);
  QCheckBox* Check(std::string_view name, bool checked);
  QComboBox* TextCombo(std::string_view name, int firstId, int lastId);
  CUpDown* UpDown(std::string_view name, QLineEdit* buddy, int minimum, int maximum, int position);
  void BuildHeader();
  void BuildPaintPanels();
  void BuildFillPanels();
  void BuildSelectPanels();
  void BuildOtherPanels();
  void ConnectHandlers();
  void HookControls();

  IPanelHost& PanelHost() const { return host_; }
  TMangaToolState& Tool() const;
  CMangaControl& Control() const;
  double DocumentDpi() const;
  QWidget* PanelOfTool() const;
  void SyncStampPattern();
  void DrawOpacityBar();
  void DrawStampPreviews();

  // The handlers.
  void ComboBoxBrushTypeSelect();
  void ComboBoxStampModeSelect();
  void ComboBoxGradTypeSelect();
  void ComboBoxGradWrapSelect();
  void ComboBoxGradFillSelect();
  void ComboBoxWandTypeSelect();
  void CheckBoxFillRoundClick();
  void CheckBoxSelectRoundClick();
  void ComboBoxFillRoundSelect();
  void UpDownFillRoundMouseDown();
  void ComboBoxSelectRoundSelect();
  void UpDownSelectRoundMouseDown();
  void RoundChosen(QCheckBox* roundBox);
  void ComboBoxFillWidthSelect();
  void EditFillWidthKeyUp();
  void UpDownFillWidthClick(int direction);
  void PaintBoxFillAlphaMouseDown(int x, int y);
  void PaintBoxFillAlphaMouseMove(int x, int y);
  void PaintBoxFillAlphaMouseUp();
  void EditFillAlphaKeyUp();
  void UpDownFillAlphaClick();
  void SetFillOpacityPercent(int percent);
  void RadioButtonVertexClick();
  void RadioButtonVertexAddClick();
  void RadioButtonVertexDeleteClick();
  void RadioButtonVertexPickClick();
  void ObjectModeClick(std::int32_t mode);
  void RadioButtonSelectPenClick();
  void RadioButtonSelectEraseClick();
  void CheckBoxEnvDivClick();

  IPanelHost& host_;
  QTimer timerUpdate_;
  TUnitEditPair fillWidth_;
  CMultiTrackBar fillAlphaBar_;
  CImageViewWin32 toolImage_{24, 22};
  CImageViewWin32 preview_{50, 50};
  CImageViewWin32 preview2_{50, 50};
  QWidget* shown_ = nullptr;
  // The widest panel's width, measured once for the captions in use (0 until then).
  mutable int widest_ = 0;

  // The header; the toolbar names the tool in `LabelTool`.
  CImagePanel* PaintBoxTool = nullptr;
  QLabel* LabelTool = nullptr;

  QWidget* PanelBrushType = nullptr;
  QComboBox* ComboBoxBrushType = nullptr;

  QWidget* PanelBrush = nullptr;
  QLabel* LabelLatency = nullptr;
  QComboBox* ComboBoxBrushBuffer = nullptr;
  QCheckBox* CheckBoxBrushBezier = nullptr;
  QCheckBox* CheckBoxBrushPress = nullptr;
  QCheckBox* CheckBoxBrushAA = nullptr;
  QCheckBox* CheckBoxBrushDither = nullptr;

  QWidget* PanelErase = nullptr;
  QCheckBox* CheckBoxErasePressureSize = nullptr;
  QCheckBox* CheckBoxErasePressureTrans = nullptr;
  QCheckBox* CheckBoxEraseFade = nullptr;
  QCheckBox* CheckBoxEraseDither = nullptr;

  QWidget* PanelDot = nullptr;
  QLineEdit* EditDot = nullptr;
  CUpDown* UpDownDot = nullptr;

  QWidget* PanelStamp = nullptr;
  QLabel* LabelStampMode = nullptr;
  QComboBox* ComboBoxStampMode = nullptr;
  QLabel* LabelStampType = nullptr;
  QComboBox* ComboBoxStampType = nullptr;
  CImagePanel* PaintBoxStamp = nullptr;
  CImagePanel* PaintBoxStamp2 = nullptr;

  QWidget* PanelFill = nullptr;
  QLabel* LabelFillOpacity = nullptr;
  CImagePanel* PaintBoxFillAlpha = nullptr;
  QLineEdit* EditFillAlpha = nullptr;
  CUpDown* UpDownFillAlpha = nullptr;
  QCheckBox* CheckBoxFillAA = nullptr;
  QCheckBox* CheckBoxFillCenter = nullptr;
  QCheckBox* CheckBoxFillOddEven = nullptr;
  QCheckBox* CheckBoxFillAspect = nullptr;
  QCheckBox* CheckBoxFillRound = nullptr;
  QLabel* LabelFillRoundRate = nullptr;
  QComboBox* ComboBoxFillRound = nullptr;
  CUpDown* UpDownFillRound = nullptr;
  QLabel* LabelFillRoundRatePercent = nullptr;
  QLabel* LabelFillWidth = nullptr;
  QLineEdit* EditFillWidth = nullptr;
  CUpDown* UpDownFillWidth = nullptr;
  QComboBox* ComboBoxFillWidth = nullptr;

  QWidget* PanelBucket = nullptr;
  QLabel* LabelRefBucket = nullptr;
  QComboBox* ComboBoxBucketType = nullptr;
  QLabel* LabelBucketExpand = nullptr;
  QLineEdit* EditBucketExtend = nullptr;
  CUpDown* UpDownBucketExtend = nullptr;
  QCheckBox* CheckBoxBucketAA = nullptr;
  QCheckBox* CheckBoxBucketProtect = nullptr;

  QWidget* PanelGrad = nullptr;
  QLabel* LabelGradType = nullptr;
  QComboBox* ComboBoxGradType = nullptr;
  QLabel* LabelGradWrap = nullptr;
  QComboBox* ComboBoxGradWrap = nullptr;
  QLabel* LabelGradFill = nullptr;
  QComboBox* ComboBoxGradFill = nullptr;

  QWidget* PanelSelect = nullptr;
  QCheckBox* CheckBoxSelectAA = nullptr;
  QCheckBox* CheckBoxSelectCenter = nullptr;
  QCheckBox* CheckBoxSelectOddEven = nullptr;
  QCheckBox* CheckBoxSelectAspect = nullptr;
  QCheckBox* CheckBoxSelectRound = nullptr;
  QLabel* LabelSelectRoundRatio = nullptr;
  QComboBox* ComboBoxSelectRound = nullptr;
  CUpDown* UpDownSelectRound = nullptr;

  QWidget* PanelWand = nullptr;
  QLabel* LabelRefWand = nullptr;
  QComboBox* ComboBoxWandType = nullptr;
  QLabel* LabelWandExpand = nullptr;
  QLineEdit* EditWandExtend = nullptr;
  CUpDown* UpDownWandExtend = nullptr;
  QCheckBox* CheckBoxWandAA = nullptr;
  QCheckBox* CheckBoxWandRef = nullptr;

  QWidget* PanelSelectPen = nullptr;
  QRadioButton* RadioButtonSelectPen = nullptr;
  QRadioButton* RadioButtonSelectErase = nullptr;
  QCheckBox* CheckBoxSelectPenAA = nullptr;

  QWidget* PanelPath = nullptr;
  QRadioButton* RadioButtonVertex = nullptr;
  QRadioButton* RadioButtonVertexAdd = nullptr;
  QRadioButton* RadioButtonVertexDelete = nullptr;
  QRadioButton* RadioButtonVertexPick = nullptr;

  QWidget* PanelSpoit = nullptr;
  QCheckBox* CheckBoxSpoitIgnore = nullptr;
  QCheckBox* CheckBoxSpoitDraft = nullptr;

  QWidget* PanelMove = nullptr;
  QCheckBox* CheckBoxMoveActive = nullptr;

  QWidget* PanelDiv = nullptr;
  QCheckBox* CheckBoxEnvDiv = nullptr;
  QLabel* LabelDivWidth = nullptr;
  QLineEdit* EditDivWidth = nullptr;
  CUpDown* UpDownDivWidth = nullptr;
  QComboBox* ComboBoxDivWidthUnit = nullptr;
  QLabel* LabelDivHeight = nullptr;
  QLineEdit* EditDivHeight = nullptr;
  CUpDown* UpDownDivHeight = nullptr;
  QComboBox* ComboBoxDivHeightUnit = nullptr;

  QWidget* PanelText = nullptr;
  QCheckBox* CheckBoxTextAA = nullptr;

  QWidget* PanelNone = nullptr;
  QLabel* LabelNoToolOption = nullptr;

  std::vector<QWidget*> panels_;
};

}  // namespace zenk
