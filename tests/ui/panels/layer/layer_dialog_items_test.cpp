/*
 * Wires a bare widget, three menus and a button through WireLayerDialogItems, then triggers the
 * resulting actions and looks at the engine, the undo stack and the dialogs that were asked for.
 * TPanel plays the panel, and CAskedDialogs takes the place of the shell's dialogs through the
 * host's areaDialogs pointer. No menu is really opened, so a test emits aboutToShow itself when it
 * needs refreshed titles.
 */
#include "ui/panels/layer/layer_dialog_items.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QPushButton>

#include <map>
#include <string>

#include "core/engine/manga_engine.h"
#include "core/engine/undo/manga_undo.h"
#include "platform/qt_text.h"
#include "support/panel_host.h"
#include "ui/panels/layer/custom_layer.h"
#include "ui/panels/layer/layer_area_commands.h"

namespace zenk {
namespace {

// Records which dialog a command asked for and cancels it.
class CAskedDialogs final : public ILayerAreaDialogs {
 public:
  // Returning false is the cancel answer. Each call appends a word and a space, so the text shows
  // order and repeats as well as kind.
  bool AskLayerSize(std::int32_t, std::int32_t, std::int32_t, double&, double&) override {
    asked += "size ";
    return false;
  }
  bool AskAmount(std::int32_t title, std::int32_t, std::int32_t&) override {
    asked += "amount" + std::to_string(title) + " ";
    return false;
  }
  bool AskDensity(std::uint32_t, std::u16string&) override {
    asked += "density ";
    return false;
  }
  std::string asked;
};

struct TPanel {
  TPanel() {
    for (const char* name : {"EditStretchItem", "EditExpandItem", "EditContractItem", "EditHomogenItem"}) {
      QAction* item = edit.addAction(QString::fromUtf8(name));
      item->setObjectName(QString::fromUtf8(name));
      items[name] = item;
    }
    TLayerDialogItems wiring;
    wiring.panel = &widget;
    // The lookup captures this, so it holds only while the panel lives, and it gives nullptr for a
    // name outside the four registered ones.
    wiring.findItem = [this](std::string_view name) -> QAction* {
      const auto found = items.find(std::string(name));
      return found == items.end() ? nullptr : found->second;
    };
    wiring.convertMenu = &convert;
    wiring.customMenu = &custom;
    wiring.customButton = &button;
    WireLayerDialogItems(wiring, host, presets);
  }
  QAction* Child(QMenu& menu, const char* name) {
    for (QAction* action : menu.actions()) {
      if (action->objectName() == QString::fromUtf8(name)) return action;
    }
    return nullptr;
  }

  // Members die in reverse order: the button goes before the widget that is its Qt parent, so the
  // widget does not delete it, and the host and presets given to the wiring outlive the menus.
  CTestPanelHost host;
  CCustomLayers presets;
  QWidget widget;
  QMenu edit, convert, custom;
  QPushButton button{&widget};
  std::map<std::string, QAction*> items;
};

TEST(LayerDialogItems, ThePresetSubmenuTitlesItsItemsAndAddsFromThem) {
  TPanel panel;
  ASSERT_EQ(panel.custom.actions().size(), 10);
  ASSERT_NE(panel.Child(panel.custom, "LayerAddCustomCurrentItem"), nullptr);
  // The preset is filled in after the wiring, so its title reaches the item through the
  // aboutToShow refresh. Index 2 is shown as number 3.
  panel.presets[2].name = u"Tone";
  panel.presets[2].type = 1;
  emit panel.custom.aboutToShow();
  QAction* third = panel.Child(panel.custom, "LayerAddCustom2Item");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->text(), QStringLiteral("&3 Tone"));
  EXPECT_TRUE(third->isEnabled());
  EXPECT_FALSE(panel.Child(panel.custom, "LayerAddCustom0Item")->isEnabled());

  const std::int32_t count = panel.host.ActiveEngine()->GetLayers().GetCount();
  third->trigger();
  EXPECT_EQ(panel.host.ActiveEngine()->GetLayers().GetCount(), count + 1);
  EXPECT_EQ(panel.host.ActiveEngine()->GetActiveLayer()->GetName(), u"Tone");
  EXPECT_TRUE(panel.host.ActiveEngine()->GetActiveLayer()->Is8bpp());

  // A second menu hangs under the widget with item names of its own; it adds from the same preset.
  QMenu* popup = panel.widget.findChild<QMenu*>(QStringLiteral("PopupMenuCustom"));
  ASSERT_NE(popup, nullptr);
  panel.Child(*popup, "Custom2Item")->trigger();
  EXPECT_EQ(panel.host.ActiveEngine()->GetLayers().GetCount(), count + 2);
}

TEST(LayerDialogItems, TheSizeItemsOpenTheShellsDialogs) {
  TPanel panel;
  CAskedDialogs dialogs;
  panel.items["EditStretchItem"]->trigger();
  EXPECT_TRUE(dialogs.asked.empty()) << "no dialogs, no command";
  panel.host.areaDialogs = &dialogs;
  for (const char* name : {"EditStretchItem", "EditExpandItem", "EditContractItem", "EditHomogenItem"}) {
    panel.items[name]->trigger();
  }
  // The amount entries carry title numbers 35 and 36, which tell expand from contract. Each dialog
  // was cancelled, so the undo depth stays 0.
  EXPECT_EQ(dialogs.asked, "size amount35 amount36 density ");
  EXPECT_EQ(panel.host.ActiveUndo()->GetDepth(), 0);
}

TEST(LayerDialogItems, TheConvertMenuGetsItsSixItems) {
  TPanel panel;
  // TPanel puts nothing into this menu, so all six items come from the wiring.
  EXPECT_EQ(panel.convert.actions().size(), 6);
  EXPECT_NE(panel.Child(panel.convert, "ConvertBrightItem"), nullptr);
}

}  // namespace
}  // namespace zenk
