#pragma once
// Connects the layer panel's items that lead to the dialogs and commands of this folder: the Convert
// menu, the custom presets (submenu, store item and the button's popup), and the size and area items
// of the Edit menu. The panel keeps its menus and its presets; this only wires them.
#include <functional>
#include <string_view>

class QAbstractButton;
class QAction;
class QMenu;
class QWidget;

namespace zenk {

class CCustomLayers;
class IPanelHost;

struct TLayerDialogItems {
  QWidget* panel = nullptr;
  /// The panel's item of an objectName, or null.
  std::function<QAction*(std::string_view name)> findItem;
  QMenu* convertMenu = nullptr;
  /// The Layer menu's "追加・カスタム" submenu: it gets the eight presets and the store item.
  QMenu* customMenu = nullptr;
  /// `SpeedButtonAddCustom`: it opens the presets' popup at the pointer.
  QAbstractButton* customButton = nullptr;
};

/// Wires the items; `presets` must outlive the panel's menus.
void WireLayerDialogItems(const TLayerDialogItems& items, IPanelHost& host, CCustomLayers& presets);

}  // namespace zenk
