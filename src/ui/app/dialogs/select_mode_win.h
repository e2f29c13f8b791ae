#pragma once
// The selection colour settings: the colour and opacity that tint the unselected area, and those of
// the quick mask of the selection pen. A colour button opens the colour chooser; opacities are track
// bars of 0..255.
#include <QLabel>
#include <QPushButton>

#include <cstdint>

#include "platform/dialog.h"
#include "ui/panels/widgets/track_bar_panel.h"

namespace zenk {

class CMangaSystem;

class TFormSelectMode final : public CDialog {
 public:
  explicit TFormSelectMode(QWidget* owner);

  /// From "SelectColorValue", "SelectColorAlpha", "QuickMaskColor", "QuickMaskAlpha".
  void Setup(const CMangaSystem& system);
  void Apply(CMangaSystem& system) const;

  std::uint32_t SelectColor() const { return selectColor_; }
  std::uint8_t SelectAlpha() const;
  std::uint32_t QuickMaskColor() const { return quickColor_; }
  std::uint8_t QuickMaskAlpha() const;
  void SetColors(std::uint32_t selectColor, std::uint32_t quickMaskColor);

  QLabel* LabelEmphasis;
  QLabel* LabelColor;
  QPushButton* ButtonColor;
  QLabel* LabelTrans;
  CTrackBarPanel* TrackBarTrans;
  QLabel* LabelTransValue;
  QLabel* LabelQuickMask;
  QLabel* LabelQuickColor;
  QPushButton* ButtonQuickColor;
  QLabel* LabelQuickTrans;
  CTrackBarPanel* TrackBarQuickTrans;
  QLabel* LabelQuickTransValue;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 private:
  void ChooseColor(std::uint32_t& color);
  void ShowValues();

  std::uint32_t selectColor_ = 0xFF0000FFu;
  std::uint32_t quickColor_ = 0xFFFF0000u;
};

}  // namespace zenk
