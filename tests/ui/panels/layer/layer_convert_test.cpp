/*
 * Checks which layer conversions the menu offers, what they ask, and what they do to the layer and
 * the undo history. Offered and the menu test go through the items that AddLayerConversionItems
 * wires up, while the others call RunLayerConversion directly with scripted answers. After a
 * conversion the tests fetch the active layer again instead of using the reference they had
 * before, so they do not rely on the layer object staying the same.
 */
#include "ui/panels/layer/layer_convert.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <set>
#include <utility>

#include "core/engine/manga_engine.h"
#include "core/engine/undo/manga_undo.h"
#include "support/panel_host.h"
#include "ui/panels/layer/scripted_answers.h"

namespace zenk {
namespace {

using enum LayerConversion;

// Adds a layer and makes it active through the index written back by the engine. Text starts as a
// 32-bit layer and has its kind changed before it is activated.
CMangaLayer& AddActive(CMangaEngine& engine, LayerKind kind) {
  std::int32_t index = 0;
  CMangaLayer* layer = kind == LayerKind::Bit1     ? engine.AddLayer1(&index, false)
                       : kind == LayerKind::Bit8   ? engine.AddLayer8(&index, false)
                       : kind == LayerKind::Vector ? engine.AddVectorLayer(&index, false)
                       : kind == LayerKind::Folder ? engine.AddFolder(&index, false)
                                                   : engine.AddLayer32(&index, false);
  if (kind == LayerKind::Text) layer->SetKind(LayerKind::Text);
  engine.SetActiveLayer(index);
  return *layer;
}

// The conversions the panel's Convert menu enables as it opens, read from its items.
std::set<LayerConversion> Offered(CTestPanelHost& host) {
  // Items are found by object name, not by their visible text, so these names must match the ones
  // that AddLayerConversionItems uses.
  const std::pair<const char*, LayerConversion> kItems[] = {
      {"Convert1bppItem", To1bpp},          {"Convert8bppItem", To8bpp},  {"Convert32bppItem", To32bpp},
      {"ConvertHalftoneItem", FixHalftone}, {"ConvertAlphaItem", Opaque}, {"ConvertBrightItem", Lineart},
  };
  QMenu menu;
  AddLayerConversionItems(menu, host);
  // The items get their enabled state when the menu is about to show. Emitting the signal triggers
  // that without opening a window; without it, the states read below would not reflect the layer.
  emit menu.aboutToShow();
  std::set<LayerConversion> offered;
  for (const auto& [name, conversion] : kItems) {
    QAction* item = nullptr;
    for (QAction* action : menu.actions()) {
      if (action->objectName() == QLatin1String(name)) item = action;
    }
    EXPECT_NE(item, nullptr) << name;
    // EXPECT_NE records a failure but does not stop the function, so the pointer still has to be
    // tested before use.
    if (item != nullptr && item->isEnabled()) offered.insert(conversion);
  }
  return offered;
}

TEST(LayerConvert, TheMenuOffersWhatTheLayerKindTakes) {
  struct TCase {
    const char* name;
    LayerKind kind;
    bool screen;
    bool locked;
    std::set<LayerConversion> offered;
  };
  // The paired rows show what each property changes: a screen adds FixHalftone to the 8-bit set,
  // and a lock empties the 32-bit set of four. Apart from text, which can go to 32-bit alone, the
  // pixel layers are not offered their own depth.
  const TCase kCases[] = {
      {"1-bit", LayerKind::Bit1, false, false, {To8bpp, To32bpp}},
      {"8-bit", LayerKind::Bit8, false, false, {To1bpp, To32bpp}},
      {"8-bit with a screen", LayerKind::Bit8, true, false, {To1bpp, To32bpp, FixHalftone}},
      {"32-bit", LayerKind::Bit32, false, false, {To1bpp, To8bpp, Opaque, Lineart}},
      {"text", LayerKind::Text, false, false, {To32bpp}},
      {"vector", LayerKind::Vector, false, false, {}},
      {"folder", LayerKind::Folder, false, false, {}},
      {"locked 32-bit", LayerKind::Bit32, false, true, {}},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CTestPanelHost host;
    CMangaLayer& layer = AddActive(*host.ActiveEngine(), c.kind);
    if (c.screen) layer.SetHalftone(1, 60, true);
    layer.SetLocked(c.locked);
    EXPECT_EQ(Offered(host), c.offered);
  }
  CTestPanelHost none(false);
  EXPECT_TRUE(Offered(none).empty());
  // An answer is ready, so a question asked without a document would be recorded here.
  CScriptedAnswers answers({MsgResult::Ok});
  RunLayerConversion(none, To32bpp);
  EXPECT_TRUE(answers.questions.empty()) << "no document, no question";
  EXPECT_TRUE(none.masks.empty());
}

TEST(LayerConvert, TheMenuEnablesItsItemsWhenItOpens) {
  CTestPanelHost host;
  AddActive(*host.ActiveEngine(), LayerKind::Bit1);
  QMenu menu;
  // This item exists before the wiring and carries a known object name, so it must be reused. That
  // gives seven actions: this one, the separator and the five other conversions.
  QAction* own = menu.addAction(QStringLiteral("To 8bpp"));
  own->setObjectName(QStringLiteral("Convert8bppItem"));
  menu.addSeparator();
  AddLayerConversionItems(menu, host);
  ASSERT_EQ(menu.actions().size(), 7) << "the menu's own item is wired, not doubled";
  emit menu.aboutToShow();
  for (QAction* action : menu.actions()) {
    // The separator is an action too, but stands for no conversion.
    if (action->isSeparator()) continue;
    // The layer is 1-bit, so the 8-bit and 32-bit items are the two to be enabled.
    const bool expected = action->objectName() == QStringLiteral("Convert8bppItem") ||
                          action->objectName() == QStringLiteral("Convert32bppItem");
    EXPECT_EQ(action->isEnabled(), expected) << action->objectName().toStdString();
  }
}

TEST(LayerConvert, EachConversionAsksNamingTheLayerAndLeavesOneStep) {
  // A conversion with its starting kind, undo caption and resulting kind. Opaque and Lineart
  // rework the pixels and stay 32-bit. FixHalftone needs a screen and has its own test at the end.
  struct TCase {
    LayerConversion conversion;
    LayerKind kind;
    const char* caption;
    LayerKind result;
  };
  const TCase kCases[] = {
      {To1bpp, LayerKind::Bit32, "Layer (to 1bpp)", LayerKind::Bit1},
      {To8bpp, LayerKind::Bit32, "Layer (to 8bpp)", LayerKind::Bit8},
      {To32bpp, LayerKind::Bit8, "Layer (to 32bpp)", LayerKind::Bit32},
      {Opaque, LayerKind::Bit32, "Layer (Opaque)", LayerKind::Bit32},
      {Lineart, LayerKind::Bit32, "Layer (Lineart)", LayerKind::Bit32},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.caption);
    CTestPanelHost host;
    CMangaLayer& layer = AddActive(*host.ActiveEngine(), c.kind);
    layer.SetName(u"Inks");
    {
      // The inner block ends this script before the accepting one is created, so the second run
      // cannot draw on the Cancel.
      CScriptedAnswers cancel({MsgResult::Cancel});
      RunLayerConversion(host, c.conversion);
      ASSERT_EQ(cancel.questions.size(), 1u);
      EXPECT_NE(cancel.questions[0].find(u"Inks"), std::u16string::npos);
      EXPECT_EQ(cancel.buttons[0], MsgButtons::OkCancel);
    }
    // A refused question must leave no trace: no undo step, no modified mark and the old kind.
    EXPECT_EQ(host.ActiveUndo()->GetDepth(), 0);
    EXPECT_EQ(host.modifiedMarks, 0);
    EXPECT_EQ(layer.GetKind(), c.kind);

    CScriptedAnswers ok({MsgResult::Ok});
    RunLayerConversion(host, c.conversion);
    EXPECT_EQ(host.ActiveUndo()->GetDepth(), 1);
    EXPECT_EQ(host.ActiveUndo()->GetUndoTop()->caption, c.caption);
    // Read through the engine again, since the earlier reference is relied on just up to the
    // cancelled run.
    EXPECT_EQ(host.ActiveEngine()->GetActiveLayer()->GetKind(), c.result);
    EXPECT_GT(host.modifiedMarks, 0);
  }
}

TEST(LayerConvert, AColouredLineLayerAsksWhetherItsColourBecomesInk) {
  // The answers are given in the order of the questions: first whether to convert, then, for a
  // colour other than black, whether the colour becomes ink. Black needs no second question, as
  // its luminance of 0 gives 255 - 0 = 255, which is full ink anyway.
  struct TCase {
    const char* name;
    std::uint32_t colour;
    std::deque<MsgResult> answers;
    std::size_t questions;
    std::uint8_t ink;
  };
  // Red's luminance is 76, so as ink it gives 255 - 76.
  const TCase kCases[] = {
      {"black asks once", 0xFF000000u, {MsgResult::Ok}, 1, 255},
      {"red, No keeps full ink", 0xFFFF0000u, {MsgResult::Ok, MsgResult::No}, 2, 255},
      {"red, Yes turns the colour into ink", 0xFFFF0000u, {MsgResult::Ok, MsgResult::Yes}, 2, 179},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CTestPanelHost host;
    CMangaLayer& layer = AddActive(*host.ActiveEngine(), LayerKind::Bit1);
    layer.SetColor(c.colour);
    // A single set pixel is enough, since its value after conversion shows which way the colour
    // was treated.
    layer.GetTile1().SetPixel(10, 10, 1);
    CScriptedAnswers answers(c.answers);
    RunLayerConversion(host, To8bpp);
    EXPECT_EQ(answers.questions.size(), c.questions);
    // The second question is a choice and not a confirmation: No still converts, but keeps full
    // ink.
    if (c.questions == 2) {
      EXPECT_EQ(answers.buttons[1], MsgButtons::YesNo);
    }
    const CMangaLayer& converted = *host.ActiveEngine()->GetActiveLayer();
    ASSERT_TRUE(converted.Is8bpp());
    EXPECT_EQ(converted.GetTile8().GetPixel(10, 10), c.ink);
  }
}

TEST(LayerConvert, FixingTheHalftoneLeavesOnlyInkOrPaperAndUndoBringsTheGreyBack) {
  CTestPanelHost host;
  CMangaEngine& engine = *host.ActiveEngine();
  CMangaLayer& layer = AddActive(engine, LayerKind::Bit8);
  // Builds a ramp from 0 at the left to 252 at x = 63, the same in each row, so the screen has
  // light and dark areas to work on.
  for (std::int32_t y = 0; y < 64; ++y) {
    for (std::int32_t x = 0; x < 64; ++x) layer.GetTile8().SetPixel(x, y, static_cast<std::uint8_t>(x * 4));
  }
  layer.SetHalftone(1, 60, true);
  layer.RefreshAll();

  CScriptedAnswers ok({MsgResult::Ok});
  RunLayerConversion(host, FixHalftone);
  const CMangaLayer& fixed = *engine.GetActiveLayer();
  // The screen is now part of the pixels, so the type drops to 0, or it would be applied a second
  // time. The line count of 60 is kept.
  EXPECT_EQ(fixed.GetHalftoneType(), 0);
  EXPECT_EQ(fixed.GetHalftoneLine(), 60);
  std::set<int> values;
  for (std::int32_t y = 0; y < 64; ++y) {
    for (std::int32_t x = 0; x < 64; ++x) values.insert(fixed.GetTile8().GetPixel(x, y));
  }
  // Both values must occur: a result of all ink or all paper would fail as well as one with grey
  // left in it.
  EXPECT_EQ(values, (std::set<int>{0, 255}));
  EXPECT_EQ(host.ActiveUndo()->GetUndoTop()->caption, "Layer (fix)");

  // Adding the layer and setting its screen recorded no steps, so entry 0 is the conversion
  // itself.
  host.ActiveUndo()->ApplyEntry(0, engine, nullptr, nullptr);
  const CMangaLayer& restored = *engine.GetActiveLayer();
  EXPECT_EQ(restored.GetHalftoneType(), 1);
  // Column 20 of the ramp held 20 * 4 = 80, a grey that the fixed layer could not contain.
  EXPECT_EQ(restored.GetTile8().GetPixel(20, 5), 80);
}

}  // namespace
}  // namespace zenk
