/*
 * Checks layer presets from stored settings to finished layer: the blend mode numbering, saving
 * and loading, adding a layer from a slot, the store dialog and the menu captions. Tests that need
 * a document build a CTestPanelHost, make a layer active with AddActive, pass its settings through
 * CCustomLayers, then read back the layer, the undo history or the host's counters. A layer holds
 * a blend mode while a preset holds the stored code for it, so one setting appears as 2 on the
 * layer and 1 in the preset.
 */
#include "ui/panels/layer/custom_layer.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "core/base/config_file.h"
#include "core/engine/manga_engine.h"
#include "core/engine/undo/manga_undo.h"
#include "core/lang/ui_language.h"
#include "platform/qt_text.h"
#include "support/panel_host.h"
#include "ui/panels/layer/custom_layer_win.h"

namespace zenk {
namespace {

// Save, Load and the keys written by hand below must share this section, or the values would not
// be found.
constexpr const char* kSection = "LayerWindow";

// Adds a layer of the given kind and makes it active through the index that the engine writes
// back. Kinds without a case, Text among them, end up as 32-bit, so a caller that wants text has
// to change the kind itself.
CMangaLayer& AddActive(CMangaEngine& engine, LayerKind kind) {
  std::int32_t index = 0;
  CMangaLayer* layer = nullptr;
  switch (kind) {
    case LayerKind::Bit1:
      layer = engine.AddLayer1(&index, false);
      break;
    case LayerKind::Bit8:
      layer = engine.AddLayer8(&index, false);
      break;
    case LayerKind::Folder:
      layer = engine.AddFolder(&index, false);
      break;
    case LayerKind::Vector:
      layer = engine.AddVectorLayer(&index, false);
      break;
    default:
      layer = engine.AddLayer32(&index, false);
      break;
  }
  engine.SetActiveLayer(index);
  return *layer;
}

TEST(CustomLayer, TheStoredNumberingOfBlendModesGoesBothWays) {
  // Preset code -> blend mode, as the stored settings hold them ("normal" is code 0, "through" 6).
  const std::pair<std::uint8_t, std::int32_t> kCodes[] = {{0, 1}, {1, 2}, {5, 6}, {6, 0}, {7, 7}, {11, 11}};
  // Codes 0 to 5 sit one below their mode, code 6 is mode 0, and from 7 on both numbers agree. The
  // pairs test the ends of those three runs, in both directions.
  for (const auto& [code, mode] : kCodes) {
    SCOPED_TRACE(code);
    EXPECT_EQ(CustomCodeToBlendMode(code), mode);
    EXPECT_EQ(BlendModeToCustomCode(mode), code);
  }
  // A code past the last one in the table falls back to mode 1, the same mode that code 0 gives.
  EXPECT_EQ(CustomCodeToBlendMode(12), 1);
}

TEST(CustomLayer, APresetInSlotTwoSurvivesARestartAsAmpersandThree) {
  CTestPanelHost host;
  CMangaLayer& layer = AddActive(*host.ActiveEngine(), LayerKind::Bit8);
  layer.SetBlendMode(2);
  layer.SetAlpha(200);
  // Red, green and blue differ (0x10, 0x20, 0x30), so channels swapped on the way to the config or
  // back would show up.
  layer.SetColor(0xFF102030u);
  layer.SetHalftone(2, 50, true);
  CCustomLayers presets;
  presets[2].StoreFrom(layer, u"Tone");

  CConfigFile config;
  presets.Save(config, kSection);
  std::int32_t number = 0;
  std::u16string name;
  EXPECT_TRUE(config.GetString(kSection, "CustomLayerName2", name));
  EXPECT_EQ(name, u"Tone");
  EXPECT_TRUE(config.GetInt(kSection, "CustomLayerColorG2", number));
  EXPECT_EQ(number, 0x20);
  // An undefined slot writes no keys, so both reads report failure.
  EXPECT_FALSE(config.GetString(kSection, "CustomLayerName0", name));
  EXPECT_FALSE(config.GetInt(kSection, "CustomLayerType0", number));

  CCustomLayers restored;
  restored.Load(config, kSection);
  // The caption of a defined slot counts from one after the ampersand, which Qt turns into a
  // shortcut, so slot 2 reads "&3". An undefined slot shows its index from zero.
  EXPECT_EQ(restored.ItemCaption(2), u"&3 Tone");
  EXPECT_EQ(restored.ItemCaption(0), u"Undefined0");
  EXPECT_EQ(restored.ItemCaption(7), u"Undefined7");
  EXPECT_EQ(restored[2].type, 1);
  // Blend mode 2 on the layer is code 1 in the preset.
  EXPECT_EQ(restored[2].mode, 1);
  EXPECT_EQ(restored[2].alpha, 200);
  EXPECT_EQ(restored[2].color, 0xFF102030u);
  EXPECT_EQ(restored[2].halftoneEnabled, 1);
  EXPECT_EQ(restored[2].halftoneLines, 50);
  EXPECT_EQ(restored.FirstUndefined(), 0);
}

TEST(CustomLayer, ReadingKeepsTheLowByteAndMakesEveryColourOpaque) {
  CConfigFile config;
  // Just the low byte survives: type 0x104 loads as 4 and red 0x1FF as 0xFF. Green and blue have
  // no keys and count as 0, which with forced opacity makes 0xFFFF0000.
  config.SetInt(kSection, "CustomLayerType4", 0x104);
  config.SetInt(kSection, "CustomLayerColorR4", 0x1FF);
  config.SetString(kSection, "CustomLayerName4", u"Frame");
  CCustomLayers presets;
  presets.Load(config, kSection);
  EXPECT_EQ(presets[4].type, 4);
  EXPECT_EQ(presets[4].color, 0xFFFF0000u);
  // No line count was written for this slot, so 60 is the value used when the key is absent.
  EXPECT_EQ(presets[4].halftoneLines, 60);
  EXPECT_EQ(presets[0].color, 0xFF000000u);
}

TEST(CustomLayer, AddingFromAPresetGivesTheStoredLayerInOneStep) {
  // One source layer and the layer expected from its preset. The two differ where a preset keeps
  // less than the layer had: halftone type 2 is stored as a mere "enabled" flag and returns as
  // type 1, while its 50 lines survive.
  struct TCase {
    const char* name;
    LayerKind stored;
    std::int32_t blend;
    std::int32_t halftone;
    LayerKind added;
    std::int32_t addedBlend;
    std::int32_t addedHalftone;
  };
  const TCase kCases[] = {
      {"folder in normal mode stays normal", LayerKind::Folder, 1, 0, LayerKind::Folder, 1, 0},
      {"folder in through mode", LayerKind::Folder, 0, 0, LayerKind::Folder, 0, 0},
      {"text becomes 1-bit", LayerKind::Text, 1, 0, LayerKind::Bit1, 1, 0},
      {"row lines come back as dots", LayerKind::Bit8, 2, 2, LayerKind::Bit8, 2, 1},
      {"no screen stays without one", LayerKind::Bit8, 1, 0, LayerKind::Bit8, 1, 0},
      {"vector", LayerKind::Vector, 6, 0, LayerKind::Vector, 6, 0},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CTestPanelHost host;
    CMangaEngine& engine = *host.ActiveEngine();
    CMangaLayer& source = AddActive(engine, c.stored == LayerKind::Text ? LayerKind::Bit32 : c.stored);
    // AddActive would make a 32-bit layer for Text anyway, so the kind is switched afterwards,
    // before the preset is taken.
    if (c.stored == LayerKind::Text) source.SetKind(LayerKind::Text);
    source.SetBlendMode(c.blend);
    source.SetName(u"Source");
    source.SetAlpha(128);
    source.SetDraft(true);
    source.SetColor(0xFF336699u);
    if (c.halftone != 0) source.SetHalftone(c.halftone, 50, true);
    CCustomLayers presets;
    presets[0].StoreFrom(source, u"Preset");
    // Count and undo depth are read once the source is finished, so the differences below belong
    // to AddCustomLayer alone.
    const std::int32_t count = engine.GetLayers().GetCount();
    const std::int32_t depth = host.ActiveUndo()->GetDepth();

    AddCustomLayer(host, presets, 0);

    ASSERT_EQ(engine.GetLayers().GetCount(), count + 1);
    const CMangaLayer& added = *engine.GetActiveLayer();
    EXPECT_EQ(added.GetKind(), c.added);
    EXPECT_EQ(added.GetBlendMode(), c.addedBlend);
    EXPECT_EQ(added.GetName(), u"Preset");
    EXPECT_EQ(added.GetAlpha(), 128);
    EXPECT_TRUE(added.GetDraft());
    if (c.added == LayerKind::Bit1 || c.added == LayerKind::Bit8) {
      EXPECT_EQ(added.GetColor(), 0xFF336699u);
    }
    EXPECT_EQ(added.GetHalftoneType(), c.addedHalftone);
    if (c.addedHalftone != 0) {
      EXPECT_EQ(added.GetHalftoneLine(), 50);
    }
    // Kind, name, opacity, draft flag and colour must all land in a single step, so that one undo
    // removes the whole layer.
    EXPECT_EQ(host.ActiveUndo()->GetDepth(), depth + 1);
    EXPECT_EQ(host.ActiveUndo()->GetUndoTop()->caption, "Layer Add");
    EXPECT_GT(host.modifiedMarks, 0);
  }
}

TEST(CustomLayer, AnUnknownKindOrASlotOutOfRangeAddsNothing) {
  CTestPanelHost host;
  CMangaEngine& engine = *host.ActiveEngine();
  CCustomLayers presets;
  presets[1].name = u"Broken";
  // The name alone makes the slot defined, so it is the type, 9, that matches no layer kind.
  presets[1].type = 9;
  const std::int32_t count = engine.GetLayers().GetCount();
  AddCustomLayer(host, presets, 1);
  // Eight slots run from 0 to 7, so 8 and -1 are the nearest indexes outside on either side.
  AddCustomLayer(host, presets, 8);
  AddCustomLayer(host, presets, -1);
  EXPECT_EQ(engine.GetLayers().GetCount(), count);
  EXPECT_EQ(host.ActiveUndo()->GetDepth(), 0);
  // Three calls give one refresh: the bad slots return before reaching it, the unknown kind after.
  EXPECT_EQ(host.masks.size(), 1u) << "the unknown kind still refreshes";
  EXPECT_EQ(host.modifiedMarks, 0);

  // A host built with false has no document, and the call must return before it refreshes
  // anything.
  CTestPanelHost empty(false);
  AddCustomLayer(empty, presets, 0);
  EXPECT_TRUE(empty.masks.empty());
}

TEST(CustomLayer, TheStoreDialogOffersTheFirstFreeSlotAndSummarisesTheLayer) {
  // The language is global state and the expected texts depend on it, so it is put back at the end
  // for the tests that follow.
  const std::int32_t language = GetUiLanguage();
  SetUiLanguage(1);
  CTestPanelHost host;
  CMangaLayer& layer = AddActive(*host.ActiveEngine(), LayerKind::Bit8);
  layer.SetBlendMode(2);
  layer.SetName(u"Screen tone");
  CCustomLayers presets;
  presets[0].name = u"Ink";

  auto& dialog = host.Forms().Get<TFormCustomLayer>();
  bool seen = false;
  // StoreActiveLayerSettings does not return until its dialog closes, so the checks are queued
  // first and run from the dialog's event loop. The seen flag proves that they ran; without it, a
  // dialog that never opened would skip them unnoticed.
  QTimer::singleShot(0, [&] {
    seen = true;
    EXPECT_EQ(dialog.ComboBox->count(), 8);
    EXPECT_EQ(dialog.ComboBox->currentIndex(), 1);
    EXPECT_EQ(dialog.ComboBox->itemText(0), QStringLiteral("Ink"));
    EXPECT_EQ(dialog.ComboBox->itemText(1), QStringLiteral("Undefined1"));
    EXPECT_EQ(dialog.EditName->text(), QStringLiteral("Screen tone"));
    EXPECT_EQ(dialog.StatusBar->currentMessage(), QStringLiteral("8bpp 100% [Multiply] ..."));
    dialog.EditName->clear();
    // A slot counts as defined by its name, so an empty one must not be accepted.
    EXPECT_FALSE(dialog.BitBtnOk->isEnabled());
    dialog.EditName->setText(QStringLiteral("Tone"));
    EXPECT_TRUE(dialog.BitBtnOk->isEnabled());
    // Moves away from the offered slot 1, to show that the choice at the moment of OK decides
    // where the preset goes.
    dialog.ComboBox->setCurrentIndex(2);
    dialog.BitBtnOk->click();
  });
  StoreActiveLayerSettings(host, presets);
  EXPECT_TRUE(seen);
  EXPECT_EQ(presets.ItemCaption(2), u"&3 Tone");
  EXPECT_EQ(presets[2].mode, 1);
  EXPECT_EQ(host.ActiveUndo()->GetDepth(), 0) << "storing touches no history";

  // Slot 1 is still the first free one, so a store that ignored Cancel would fill it.
  QTimer::singleShot(0, [&] { dialog.BitBtnCancel->click(); });
  StoreActiveLayerSettings(host, presets);
  EXPECT_FALSE(presets[1].IsDefined());
  SetUiLanguage(language);
}

TEST(CustomLayer, MenuItemsAreTitledAndEnabledByTheirPresets) {
  CCustomLayers presets;
  presets[2].name = u"Tone";
  QMenu menu;
  std::vector<QAction*> items;
  // Items are matched to presets by position, hence one action per slot.
  for (int i = 0; i < CCustomLayers::kCount; ++i) items.push_back(menu.addAction(QString()));
  TitleCustomLayerItems(items, presets);
  EXPECT_EQ(items[0]->text(), QStringLiteral("Undefined0"));
  EXPECT_FALSE(items[0]->isEnabled());
  EXPECT_EQ(items[2]->text(), QStringLiteral("&3 Tone"));
  EXPECT_TRUE(items[2]->isEnabled());
}

}  // namespace
}  // namespace zenk
