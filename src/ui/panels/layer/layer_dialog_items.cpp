/*
 * Turns menu items and one button into calls of the layer commands. WireLayerDialogItems treats
 * each group on its own and skips one whose widget or lookup is null. The handlers hold the host
 * and the presets by reference and ask for the active layer, the engine or the dialogs only when
 * they run, so the host must outlive the connections too. Both preset menus are built by
 * AddPresetItems and get fresh titles each time they open.
 */
#include "ui/panels/layer/layer_dialog_items.h"

#include <QAbstractButton>
#include <QAction>
#include <QCursor>
#include <QMenu>

#include <array>
#include <memory>
#include <string>

#include "core/base/number_text.h"
#include "platform/qt_text.h"
#include "ui/panels/layer/custom_layer.h"
#include "ui/panels/layer/custom_layer_win.h"
#include "ui/panels/layer/layer_area_commands.h"
#include "ui/panels/layer/layer_command_base.h"
#include "ui/panels/layer/layer_convert.h"
#include "ui/panels/panel_host.h"

namespace zenk {
namespace {

using TAreaCommand = void (*)(IPanelHost&, ILayerAreaDialogs&);

struct TAreaItem {
  std::string_view item;
  TAreaCommand command;
};

constexpr TAreaItem kAreaItems[] = {
    {"EditStretchItem", EditStretchLayer},
    {"EditExpandItem", EditExpandLayer},
    {"EditContractItem", EditContractLayer},
    {"EditHomogenItem", EditHomogenizeLayer},
};

using TPresetItems = std::array<QAction*, CCustomLayers::kCount>;

// Eight items named `prefix` + i + "Item", each adding a layer from its preset.
TPresetItems AddPresetItems(QMenu& menu, const char* prefix, IPanelHost& host, const CCustomLayers& presets) {
  TPresetItems items{};
  for (int i = 0; i < CCustomLayers::kCount; ++i) {
    QAction* item = menu.addAction(ToQString(presets.ItemCaption(i)));
    item->setObjectName(Utf8ToQString(prefix + IntToText(i) + "Item"));
    // The index is captured by value because the loop variable is gone when the item fires. For
    // the prefix "Custom" and i = 3 the item is named "Custom3Item" and adds preset 3.
    QObject::connect(item, &QAction::triggered, &menu,
                     [&host, &presets, i] { AddCustomLayer(host, presets, i); });
    items[static_cast<std::size_t>(i)] = item;
  }
  return items;
}

}  // namespace

void WireLayerDialogItems(const TLayerDialogItems& items, IPanelHost& host, CCustomLayers& presets) {
  if (items.convertMenu) AddLayerConversionItems(*items.convertMenu, host);

  if (items.customMenu) {
    QMenu& menu = *items.customMenu;
    const TPresetItems added = AddPresetItems(menu, "LayerAddCustom", host, presets);
    menu.addSeparator();
    QAction* store = menu.addAction(QString());
    store->setObjectName(QStringLiteral("LayerAddCustomCurrentItem"));
    QObject::connect(store, &QAction::triggered, &menu,
                     [&host, &presets] { StoreActiveLayerSettings(host, presets); });
    // The array of items is copied into the handler, as the local one ends with this block.
    // Retitling at each opening shows presets stored since the last one.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [added, store, &host, &presets] {
      TitleCustomLayerItems(added, presets);
      store->setEnabled(ActiveLayerOf(host) != nullptr);
    });
  }

  if (items.customButton && items.panel) {
    auto* popup = new QMenu(items.panel);
    popup->setObjectName(QStringLiteral("PopupMenuCustom"));
    const TPresetItems added = AddPresetItems(*popup, "Custom", host, presets);
    QObject::connect(items.customButton, &QAbstractButton::clicked, popup, [popup, added, &host, &presets] {
      // Checked at the click, since the document and the floating state change after wiring; the
      // popup then stays closed.
      if (!host.ActiveEngine() || IsFloatingActive(host)) return;
      TitleCustomLayerItems(added, presets);
      popup->popup(QCursor::pos());
    });
  }

  if (items.findItem) {
    for (const TAreaItem& row : kAreaItems) {
      QAction* item = items.findItem(row.item);
      if (!item) continue;
      // The handler needs only the function pointer, so it does not capture the table row.
      const TAreaCommand command = row.command;
      QObject::connect(item, &QAction::triggered, item, [&host, command] {
        if (ILayerAreaDialogs* dialogs = host.LayerAreaDialogs()) command(host, *dialogs);
      });
    }
  }
}

}  // namespace zenk
