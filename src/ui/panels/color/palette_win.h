#pragma once
// The palette window: six palettes of colour swatches ("--" and "A" to "E", or the user's labels),
// the chosen one shown as a grid. A left press picks the fore colour, a right click the back colour,
// a drag reorders unless the palette is locked, a double click edits a swatch; "+" adds the fore
// colour and "-" deletes the selected swatch. The palettes are read at creation and written to their
// files when the main window closes.
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

#include <array>
#include <cstdint>
#include <memory>

#include "platform/image_panel.h"
#include "platform/image_view.h"
#include "platform/tool_window.h"
#include "ui/panels/color/color_follower.h"
#include "ui/panels/color/palette_file.h"
#include "ui/panels/color/palette_view.h"

namespace zenk {

class IPanelHost;

class TFormPalette final : public CToolWindow, public IColorFollower {
 public:
  explicit TFormPalette(IPanelHost& host);
  ~TFormPalette() override;

  void SetDefaultPlacement() override;

  /// Reads every slot's file. A file that exists but cannot be read is moved aside first, so that
  /// the empty palette left in its place cannot delete it at shut-down.
  void LoadPalettes();
  /// Writes each palette's file, or deletes it for an empty palette. False when a file could not be
  /// written (the old one is then kept).
  bool SavePalettes() const;
  /// The combo box's six items from the "Palette" labels of `labels` ("__", "A" ... "E"); an empty
  /// label shows the slot's own name. The selected item stays.
  void UpdateSlotLabels(const CConfigFile& labels);

  void Redraw();
  void UpdateInfo();
  /// Makes swatch `index` of the shown palette the fore colour and selects it.
  void SelectSwatch(std::int32_t index);
  void DoViewAction(const CMangaPaletteView::TAction& action);
  /// After the fore colour changed elsewhere: selects the first swatch of that colour.
  void FollowForeColor(bool clearMarks) override;
  /// Shows palette `slot` (the combo box's choice).
  void ComboBoxSelect(std::int32_t slot);
  std::int32_t ShownSlot() const { return ComboBox->currentIndex() < 0 ? 0 : ComboBox->currentIndex(); }

  void SpeedButtonAddClick();
  void SpeedButtonDeleteClick();
  /// Edits the hovered swatch in the swatch dialog.
  void EditHovered();

  CMangaPaletteView& View() { return view_; }
  const CMangaPaletteView& View() const { return view_; }
  TPaletteList& Palette(std::int32_t slot) { return palettes_[slot]; }

  QWidget* Panel = nullptr;
  QToolButton* SpeedButtonAdd = nullptr;
  QToolButton* SpeedButtonDelete = nullptr;
  CImagePanel* PaintBox = nullptr;  // the fore colour
  QLabel* LabelName = nullptr;
  QComboBox* ComboBox = nullptr;
  QScrollBar* ScrollBar = nullptr;
  CImagePanel* PaletteList = nullptr;

 protected:
  void ReadOwnSettings(const CConfigFile& config) override;
  void WriteOwnSettings(CConfigFile& config) const override;

 private:
  class CScroll;

  void BuildControls();
  void FormMouseDown(MouseButton button, int x, int y);
  void FormMouseMove(int x, int y);
  void FormMouseUp(int x, int y);
  void FormDblClick();
  void ScrollBarScroll();
  /// The pointer left the grid (or the window): no swatch is hovered.
  void FormMouseLeave() override;
  /// The caption tables give the window a title of their own: the shown title stays the one
  /// `UpdateInfo` chooses.
  void FormCaptionsApplied() override;
  /// Shows `swatch` in the swatch dialog; true when it was closed with OK.
  bool EditInDialog(CMangaPalette& swatch);

  IPanelHost& panelHost_;
  std::array<TPaletteList, kPaletteSlots> palettes_;
  // A slot whose unreadable file could not be moved aside: its file is left alone at shut-down.
  std::array<bool, kPaletteSlots> keepFile_{};
  std::unique_ptr<CScroll> scroll_;
  CMangaPaletteView view_;
  CImageViewWin32 foreImage_{18, 18};
  QImage listImage_;
};

}  // namespace zenk
