#pragma once
// The brush design dialog: name, style, size, minimum width, opacity, the pressure curve and the
// pressure, fade and soft-edge options of one brush, with a sample stroke. It works on a copy of the
// brush (the working copy); nothing reaches the real brush until the brush window calls `StoreBrush`
// after OK. The brush window calls, in this order: `SetLibrary`, `LoadBrush`, for a new brush
// `SetDefaultsForType`, `ShowModal`, and on OK `StoreBrush`.
#include <cstdint>
#include <memory>
#include <string>

#include "core/engine/tool/brush_info.h"
#include "platform/dialog.h"
#include "platform/image_view.h"
#include "ui/panels/widgets/multi_track_bar.h"

class QComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace zenk {

class CBackgroundQueue;

class CImagePanel;
class CStrokeMaterialMulti;
class CUpDown;

/// Where the brush window keeps its scripts and tips, and the tip set material brushes paint with.
struct TBrushLibraryPlaces {
  /// Folders end in "/".
  std::u16string scriptFolder;
  std::u16string bitmapFolder;
  CStrokeMaterialMulti* materials = nullptr;
};

/// The three groups of brush types; the style can change only within the group of the brush.
enum class BrushCategory : std::int32_t { Painting = 0, Script = 1, Material = 2 };

class TFormBrushDesign final : public CDialog {
 public:
  explicit TFormBrushDesign(QWidget* owner = nullptr);
  ~TFormBrushDesign() override;

  static BrushCategory CategoryOf(std::int32_t type);
  /// The type of style-list item `index` in `category`; -1 for an index outside the list.
  static std::int32_t TypeOfItem(BrushCategory category, std::int32_t index);
  /// The style-list item of `type` within its category (0 for a code of no item).
  static std::int32_t ItemOfType(std::int32_t type);

  void SetLibrary(const TBrushLibraryPlaces& places) { places_ = places; }
  /// Fills the working copy and every control from `source`.
  void LoadBrush(const CBrushInfo& source);
  /// The options, size and minimum width of a new brush of `type`.
  void SetDefaultsForType(std::int32_t type);
  /// Writes the dialog into `target`. False, with a warning naming the script and `target`
  /// unchanged, when a script from outside the script folder could not be copied into it.
  bool StoreBrush(CBrushInfo& target);
  /// The working copy (the brush window reads its type after OK).
  const CBrushInfo& GetBrushInfo() const { return work_; }
  /// Sets the type of `target` from the style list; a script from outside the script folder is
  /// copied in first, and false (nothing changed) when that failed.
  bool ApplyType(CBrushInfo& target);

  void RenderPreview();
  void PaintAll();

  /// The pressure exponent of a press or drag at `x` on the curve (0 to the curve's width).
  static double ExponentAt(std::int32_t x);

 protected:
  void FormShow() override;
  void FormActivate() override;

 private:
  void FillStyleList(BrushCategory category, std::int32_t type);
  void UpdateOkEnabled();
  void ComboBoxTypeSelect();
  void ComboBoxWidthChange();
  void UpDownSizeClick(int direction);
  void CheckBoxPressSizeClick();
  void CheckBoxPressTransClick();
  void CheckBoxSoftClick();
  void BarDown(CMultiTrackBar& bar, int x, int y);
  void BarMove(CMultiTrackBar& bar, int x, int y);
  void BarUp(CMultiTrackBar& bar);
  void CurveDown(MouseButton button, int x);
  void CurveMove(int x);
  void CurveUp();
  void ShowStatus(const std::u16string& text);
  // A script outside the script folder as a copy inside it: the copy's bare name, or empty when the
  // copy failed (after a warning).
  std::u16string CopyScriptIn(const std::u16string& path);

 public:
  QLabel* LabelName = nullptr;
  QLineEdit* EditName = nullptr;
  QLabel* LabelStyle = nullptr;
  QComboBox* ComboBoxType = nullptr;
  QLabel* LabelSize = nullptr;
  QComboBox* ComboBoxWidth = nullptr;
  CUpDown* UpDownSize = nullptr;
  QLabel* LabelPixle = nullptr;
  QLabel* LabelMin = nullptr;
  CImagePanel* PaintBoxMin = nullptr;
  QLabel* LabelMinValue = nullptr;
  QLabel* LabelAlpha = nullptr;
  CImagePanel* PaintBoxAlpha = nullptr;
  QLabel* LabelAlphaValue = nullptr;
  QLabel* LabelPressure = nullptr;
  CImagePanel* PaintBoxPress = nullptr;
  QCheckBox* CheckBoxPressSize = nullptr;
  QCheckBox* CheckBoxPressTrans = nullptr;
  QCheckBox* CheckBoxIrinuki = nullptr;
  QCheckBox* CheckBoxSoft = nullptr;
  QPushButton* BitBtnOk = nullptr;
  QPushButton* BitBtnCancel = nullptr;
  CImagePanel* PaintBoxPrev = nullptr;
  QStatusBar* StatusBar = nullptr;

  CMultiTrackBar& MinBar() { return minBar_; }
  CMultiTrackBar& AlphaBar() { return alphaBar_; }
  const CImage32& CurveImage() const { return curveImage_; }
  const CImage32& PreviewImage() const { return previewImage_; }

 private:
  CBrushInfo work_;
  CMultiTrackBar minBar_;
  CMultiTrackBar alphaBar_;
  std::uint32_t previewSeed_ = 0;
  CImageViewWin32 curveImage_;
  CImageViewWin32 previewImage_;
  // A script brush's preview is drawn here, away from the interface thread; the latest request wins.
  std::unique_ptr<CBackgroundQueue> scriptQueue_;
  std::uint32_t previewTicket_ = 0;
  bool curveDrag_ = false;
  TBrushLibraryPlaces places_;
  BrushCategory category_ = BrushCategory::Painting;
};

}  // namespace zenk
