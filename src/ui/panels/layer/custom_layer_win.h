#pragma once
// The small dialog in which the active layer's settings are stored as one of the eight presets: the
// slot to store into, the preset's name, and a summary of what will be kept.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include <span>

#include "platform/dialog.h"

class QAction;

namespace zenk {

class CCustomLayers;
class CMangaLayer;
class IPanelHost;

class TFormCustomLayer final : public CDialog {
 public:
  explicit TFormCustomLayer(QWidget* owner);

  /// Fills the slot list from `presets` (the first undefined slot selected), the name and the summary
  /// from `layer`.
  void Prepare(const CCustomLayers& presets, const CMangaLayer& layer);

  QLabel* LabelUpdate;
  QComboBox* ComboBox;
  QLabel* LabelName;
  QLineEdit* EditName;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;
  QStatusBar* StatusBar;

 protected:
  void FormActivate() override;
};

/// The summary of a layer's settings: "8bpp 100% [Multiply] ...".
std::u16string CustomLayerSummary(const CMangaLayer& layer);

/// Asks for a slot and a name and stores the active layer's settings there. Touches neither the
/// document nor its history; nothing without a document or on Cancel.
void StoreActiveLayerSettings(IPanelHost& host, CCustomLayers& presets);

/// Titles and enables the eight menu items of the presets ("&3 Tone" enabled, "Undefined2" disabled).
void TitleCustomLayerItems(std::span<QAction* const> items, const CCustomLayers& presets);

}  // namespace zenk
