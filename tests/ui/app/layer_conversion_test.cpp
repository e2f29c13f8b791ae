// The layer panel's Convert menu in the main window: each conversion asks, keeps the picture as the
// new depth can hold it, and one Undo from the main window gives the layer back as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/base/text_convert.h"
#include "core/engine/manga_compositor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/merge_option.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/undo/manga_undo.h"
#include "core/raster/pixel/image32.h"
#include "platform/desktop_host.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/modal_answers.h"
#include "ui/panels/layer/custom_layer_win.h"
#include "ui/panels/layer/layer_halftone_win.h"
#include "ui/panels/layer/layer_win.h"

namespace zenk {
namespace {

// Drives the layer panel as a user would, then checks the layer's own pixels, the merged picture
// and the undo history. The fixture owns one main window; tests add layers straight through the
// engine, refresh the windows, then run a menu item or dialog whose answers are prepared
// beforehand. StateOf takes snapshots to compare across an undo, while MergedGreys reads what the
// whole document looks like. The size below bounds both, so pixels drawn for a test have to lie
// within it.
constexpr std::int32_t kWidth = 160;
constexpr std::int32_t kHeight = 140;

// A document pixel of the layer's own plane, widened to 32 bits.
std::uint32_t Pixel(const CMangaLayer& layer, std::int32_t x, std::int32_t y) {
  // Planes are addressed from the layer's own corner: with an offset of 10, document column 12 is
  // plane column 2. The text offset isn't applied, so a text layer is read where its raster is
  // stored.
  const std::int32_t px = x - layer.GetOffsetX();
  const std::int32_t py = y - layer.GetOffsetY();
  switch (layer.GetKind()) {
    case LayerKind::Bit1:
      return layer.GetTile1().GetPixel(px, py);
    case LayerKind::Bit8:
      return layer.GetTile8().GetPixel(px, py);
    default:
      return layer.GetTile32().GetPixel(px, py);
  }
}

// What the layer holds: its kind, colour, screen, text place and every document pixel.
struct TLayerState {
  LayerKind kind;
  std::uint32_t color;
  std::int32_t halftoneType;
  std::int32_t halftoneLines;
  // Kept apart from the pixels because Pixel ignores the text offset; a text layer given back at
  // another place would otherwise compare equal.
  std::int32_t textX;
  std::int32_t textY;
  std::vector<std::uint32_t> pixels;
  bool operator==(const TLayerState&) const = default;
};

TLayerState StateOf(const CMangaLayer& layer) {
  // The initialiser is positional and must follow the order of the fields; several share one
  // integer type, so a swap would compile unnoticed.
  TLayerState state{layer.GetKind(),
                    layer.GetColor(),
                    layer.GetHalftoneType(),
                    layer.GetHalftoneLine(),
                    layer.GetTextOffsetX(),
                    layer.GetTextOffsetY(),
                    {}};
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kWidth; ++x) state.pixels.push_back(Pixel(layer, x, y));
  }
  return state;
}

// Compares the four bytes one at a time and lets each be off by one, which leaves room for
// rounding in blends. 0x7F0000FF matches 0x800000FF, but 0x7E0000FF does not.
bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 1)
      return false;
  }
  return true;
}

class LayerConversion : public ::testing::Test {
 protected:
  LayerConversion() {
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
    main = std::make_unique<TMainForm>(startup);
    main->resize(1000, 700);
    Start();
  }
  // The tool windows take their places and settings once the main window is first active.
  void Start() {
    main->show();
    main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QApplication::processEvents();
  }
  // Needs a live window, so a test that resets main must build another before it ends. Children
  // are marked first so that closing them doesn't stop at a question.
  ~LayerConversion() override {
    for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
  }

  // Picks the item from the panel's Convert menu as it opens, answering its questions in turn.
  QStringList Convert(const char* item, std::deque<QMessageBox::ButtonRole> answers) {
    TFormLayer& panel = *main->ToolWindows().Find<TFormLayer>();
    // The menu isn't popped up here, so its signal is sent by hand to let the panel bring the
    // items up to date.
    emit panel.ConvertItem->aboutToShow();
    QAction* action = nullptr;
    for (QAction* entry : panel.ConvertItem->actions()) {
      if (entry->objectName() == QLatin1String(item)) action = entry;
    }
    EXPECT_NE(action, nullptr) << item;
    if (action == nullptr) return {};
    EXPECT_TRUE(action->isEnabled()) << item;
    // Must exist before the trigger, because the message boxes run inside that call. An answer
    // left over means that an expected question did not come.
    frelin_test::CModalAnswers modal(std::move(answers));
    action->trigger();
    QApplication::processEvents();
    EXPECT_EQ(modal.Unanswered(), 0) << item;
    return modal.Texts();
  }

  // The program's own message boxes, as the user meets them.
  std::unique_ptr<CDesktopHost> desktop = InstallDesktopHost();
  // Sits between the host and the window: members are destroyed in reverse order, so the window is
  // gone before its settings folder and the host.
  test::TempDir dir;
  std::unique_ptr<TMainForm> main;
};

using Role = QMessageBox::ButtonRole;

TEST_F(LayerConversion, EachConversionKeepsThePictureAndOneUndoGivesTheLayerBack) {
  struct TProbe {
    std::int32_t x, y;
    std::uint32_t expected;
  };
  struct TCase {
    const char* name;
    const char* item;
    LayerKind kind;
    std::uint32_t color;
    std::function<void(CMangaLayer&)> draw;
    // Buttons to press, one for each question in the order asked. The blue line art cases have a
    // second, which decides between density and full ink.
    std::deque<Role> answers;
    LayerKind result;
    std::uint32_t resultColor;
    std::vector<TProbe> probes;
  };
  const auto put = [](std::vector<TProbe> pixels) {
    // The list is captured by copy, since the parameter is gone by the time a case draws. For
    // 1-bit and 8-bit planes the value is cut to a byte.
    return [pixels](CMangaLayer& layer) {
      for (const TProbe& p : pixels) {
        if (layer.Is1bpp()) layer.GetTile1().SetPixel(p.x, p.y, static_cast<std::uint8_t>(p.expected));
        if (layer.Is8bpp()) layer.GetTile8().SetPixel(p.x, p.y, static_cast<std::uint8_t>(p.expected));
        if (layer.IsColorRaster()) layer.GetTile32().SetPixel(p.x, p.y, p.expected);
      }
    };
  };
  // The expected values follow from 8-bit arithmetic. Black at coverage 128 over white gives 255 -
  // 128 = 127, below the threshold and so ink; coverage 127 gives 128 and stays paper. Blue has a
  // luma of about 0.114 x 255 = 29, hence a density of 255 - 29 = 226. Half-covered black
  // flattened onto white is 0x7F in each colour channel. Probes on undrawn neighbours make sure
  // they stay empty, or turn white when flattened.
  const std::vector<TCase> kCases = {
      {"8-bit without a screen keeps 128 and up",
       "Convert1bppItem",
       LayerKind::Bit8,
       0xFF000000u,
       put({{10, 10, 127}, {11, 10, 128}, {140, 130, 255}}),
       {Role::AcceptRole},
       LayerKind::Bit1,
       0xFF000000u,
       {{10, 10, 0}, {11, 10, 1}, {140, 130, 1}}},
      {"32-bit over white below 128 is ink",
       "Convert1bppItem",
       LayerKind::Bit32,
       0xFF000000u,
       put({{20, 20, 0x80000000u}, {21, 20, 0x7F000000u}, {22, 20, 0xFFFFFFFFu}}),
       {Role::AcceptRole},
       LayerKind::Bit1,
       0xFF000000u,
       {{20, 20, 1}, {21, 20, 0}, {22, 20, 0}}},
      {"blue line art, its colour as density",
       "Convert8bppItem",
       LayerKind::Bit1,
       0xFF0000FFu,
       put({{30, 5, 1}}),
       {Role::AcceptRole, Role::YesRole},
       LayerKind::Bit8,
       0xFF000000u,
       {{30, 5, 226}, {31, 5, 0}}},
      {"blue line art at full ink",
       "Convert8bppItem",
       LayerKind::Bit1,
       0xFF0000FFu,
       put({{30, 5, 1}}),
       {Role::AcceptRole, Role::NoRole},
       LayerKind::Bit8,
       0xFF0000FFu,
       {{30, 5, 255}, {31, 5, 0}}},
      {"32-bit darkness by coverage",
       "Convert8bppItem",
       LayerKind::Bit32,
       0xFF000000u,
       put({{40, 40, 0xFF000000u}, {41, 40, 0x80000000u}, {42, 40, 0xFFFFFFFFu}}),
       {Role::AcceptRole},
       LayerKind::Bit8,
       0xFF000000u,
       {{40, 40, 255}, {41, 40, 128}, {42, 40, 0}}},
      {"1-bit in its colour",
       "Convert32bppItem",
       LayerKind::Bit1,
       0xFF0000FFu,
       put({{50, 60, 1}}),
       {Role::AcceptRole},
       LayerKind::Bit32,
       0xFF0000FFu,
       {{50, 60, 0xFF0000FFu}, {51, 60, 0}}},
      {"8-bit as the colour's coverage",
       "Convert32bppItem",
       LayerKind::Bit8,
       0xFFFF0000u,
       put({{60, 60, 255}, {61, 60, 128}}),
       {Role::AcceptRole},
       LayerKind::Bit32,
       0xFFFF0000u,
       {{60, 60, 0xFFFF0000u}, {61, 60, 0x80FF0000u}, {62, 60, 0}}},
      {"text raster stays where it stood",
       "Convert32bppItem",
       LayerKind::Text,
       0xFF000000u,
       [](CMangaLayer& layer) {
         // Raster pixel 2,3 shown at offset 30,20 stands at 32,23 on the page, so the converted
         // layer must hold it there and leave 2,3 empty.
         layer.GetTile32().SetPixel(2, 3, 0xFF112233u);
         layer.SetTextOffset(30, 20);
       },
       {Role::AcceptRole},
       LayerKind::Bit32,
       0xFF000000u,
       {{32, 23, 0xFF112233u}, {2, 3, 0}}},
      {"transparency flattened onto white",
       "ConvertAlphaItem",
       LayerKind::Bit32,
       0xFF000000u,
       put({{70, 70, 0x80000000u}}),
       {Role::AcceptRole},
       LayerKind::Bit32,
       0xFF000000u,
       {{70, 70, 0xFF7F7F7Fu}, {71, 70, 0xFFFFFFFFu}}},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    TMDIChild* child = main->NewDocument(kWidth, kHeight, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
    ASSERT_NE(child, nullptr);
    CMangaEngine& engine = child->GetEngine();
    std::int32_t index = 0;
    CMangaLayer* layer = c.kind == LayerKind::Bit1   ? engine.AddLayer1(&index, false)
                         : c.kind == LayerKind::Bit8 ? engine.AddLayer8(&index, false)
                                                     : engine.AddLayer32(&index, false);
    ASSERT_NE(layer, nullptr);
    if (c.kind == LayerKind::Text) layer->SetKind(LayerKind::Text);
    layer->SetName(u"Inks");
    layer->SetColor(c.color);
    c.draw(*layer);
    layer->RefreshAll();
    engine.SetActiveLayer(index);
    main->UpdateWindows(0xFFFFFFFFu);
    QApplication::processEvents();
    // Taken after the refresh, so anything the windows change on the layer is already in the
    // snapshot and isn't put down to the conversion.
    const TLayerState before = StateOf(*layer);
    const std::int32_t depth = child->GetUndo().GetDepth();

    const QStringList texts = Convert(c.item, c.answers);
    ASSERT_EQ(texts.size(), static_cast<qsizetype>(c.answers.size()));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Inks"))) << texts[0].toStdString();
    const CMangaLayer& converted = *engine.GetActiveLayer();
    EXPECT_EQ(converted.GetKind(), c.result);
    EXPECT_EQ(converted.GetColor(), c.resultColor);
    for (const TProbe& p : c.probes) {
      EXPECT_TRUE(Near(Pixel(converted, p.x, p.y), p.expected))
          << p.x << "," << p.y << " " << std::hex << Pixel(converted, p.x, p.y) << " not " << p.expected;
    }
    // Exactly one step, even where two questions were asked, since the single undo below must
    // bring back kind, colour and pixels together.
    EXPECT_EQ(child->GetUndo().GetDepth(), depth + 1);
    EXPECT_TRUE(engine.IsModified());

    main->RunCommand("ActionEditUndo");
    QApplication::processEvents();
    EXPECT_TRUE(StateOf(*engine.GetActiveLayer()) == before) << "undo gives the layer back whole";
    child->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
    QApplication::processEvents();
  }
}

TEST_F(LayerConversion, LineArtTakesTheForeColourAndTheHalftoneIsFixedByItsScreen) {
  TMDIChild* child = main->NewDocument(kWidth, kHeight, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  CMangaEngine& engine = child->GetEngine();
  std::int32_t index = 0;
  CMangaLayer& colour = *engine.AddLayer32(&index, false);
  colour.GetTile32().SetPixel(5, 5, 0xFF000000u);
  colour.GetTile32().SetPixel(6, 5, 0xFF808080u);
  colour.GetTile32().SetPixel(7, 5, 0xFFFFFFFFu);
  colour.RefreshAll();
  engine.SetActiveLayer(index);
  main->GetControl().SetForeColor(0x0000FFu);
  main->UpdateWindows(0xFFFFFFFFu);
  ASSERT_EQ(main->GetControl().GetForeColor(), 0xFF0000FFu) << "a refresh keeps the fore colour";
  Convert("ConvertBrightItem", {Role::AcceptRole});
  const CMangaLayer& lines = *engine.GetActiveLayer();
  EXPECT_TRUE(Near(Pixel(lines, 5, 5), 0xFF0000FFu)) << std::hex << Pixel(lines, 5, 5);
  // Darkness becomes coverage and the fore colour gives the hue: grey 0x80 leaves 255 - 128 = 127,
  // or 0x7F, black gives full coverage and white none.
  EXPECT_TRUE(Near(Pixel(lines, 6, 5), 0x7F0000FFu)) << std::hex << Pixel(lines, 6, 5);
  EXPECT_EQ(Pixel(lines, 7, 5) >> 24, 0u) << "white paper vanishes";
  EXPECT_EQ(child->GetUndo().GetUndoTop()->caption, "Layer (Lineart)");

  CMangaLayer& grey = *engine.AddLayer8(&index, false);
  for (std::int32_t y = 0; y < 64; ++y) {
    for (std::int32_t x = 0; x < 64; ++x) grey.GetTile8().SetPixel(x, y, 128);
  }
  grey.SetHalftone(2, 20, true);
  grey.RefreshAll();
  engine.SetActiveLayer(index);
  main->UpdateWindows(0xFFFFFFFFu);
  Convert("ConvertHalftoneItem", {Role::AcceptRole});
  const CMangaLayer& fixed = *engine.GetActiveLayer();
  // The screen is now in the pixels, so the type drops to 0 and they aren't screened a second
  // time; the line count stays.
  EXPECT_EQ(fixed.GetHalftoneType(), 0);
  EXPECT_EQ(fixed.GetHalftoneLine(), 20);
  // Half grey through row lines: only ink and paper, both in good measure.
  int ink = 0;
  for (std::int32_t y = 0; y < 64; ++y) {
    for (std::int32_t x = 0; x < 64; ++x) {
      const std::uint32_t v = Pixel(fixed, x, y);
      ASSERT_TRUE(v == 0 || v == 255) << x << "," << y << " " << v;
      ink += v == 255;
    }
  }
  // Between 1024 and 3072 of the 4096 pixels must be ink, which rules out a plane left full or
  // empty.
  EXPECT_GT(ink, 64 * 64 / 4);
  EXPECT_LT(ink, 64 * 64 * 3 / 4);
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(engine.GetActiveLayer()->GetHalftoneType(), 2);
  EXPECT_EQ(Pixel(*engine.GetActiveLayer(), 30, 30), 128u);
}

// The document as it exports and prints at full size, rows 0..63 over columns 0..63, as grey levels.
std::vector<std::vector<std::uint8_t>> MergedGreys(CMangaEngine& engine) {
  CImage32 image(kWidth, kHeight);
  EXPECT_TRUE(engine.GetRaster().MergeToImage32(image, TMangaMergeOption{}, {}));
  std::vector<std::vector<std::uint8_t>> rows;
  for (std::int32_t y = 0; y < 64; ++y) {
    std::vector<std::uint8_t> greys;
    // The low byte is blue, which stands for all three channels as long as the merged layers are
    // grey.
    for (std::int32_t x = 0; x < 64; ++x)
      greys.push_back(static_cast<std::uint8_t>(image.GetPixel(x, y) & 0xFF));
    rows.push_back(greys);
  }
  return rows;
}

TEST_F(LayerConversion, TheHalftoneDialogsChoiceIsWhatTheDocumentShowsAndCancelPutsTheGreyBack) {
  TMDIChild* child = main->NewDocument(kWidth, kHeight, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  CMangaEngine& engine = child->GetEngine();
  std::int32_t index = 0;
  CMangaLayer& grey = *engine.AddLayer8(&index, false);
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kWidth; ++x) grey.GetTile8().SetPixel(x, y, 128);
  }
  grey.RefreshAll();
  engine.SetActiveLayer(index);
  main->UpdateWindows(0xFFFFFFFFu);
  const auto plain = MergedGreys(engine);
  EXPECT_NEAR(plain[10][10], 127, 1);

  TFormLayer& panel = *main->ToolWindows().Find<TFormLayer>();
  // This has to be the very dialog the panel opens, since the timer works its controls through
  // this reference.
  TFormLayerHalftone& dialog = main->Forms().Get<TFormLayerHalftone>(*main);
  for (const bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "OK" : "Cancel");
    // Queued before the dialog opens, because EditLayerHalftone holds the test until the dialog is
    // closed and the dialog's event loop is what fires the timer.
    QTimer::singleShot(0, &dialog, [&dialog, accept] {
      // A click toggles the box, so both rounds rely on it opening clear. Cancel goes first, and
      // OK then starts from a layer without a screen.
      dialog.CheckBoxHalftone->click();
      dialog.ComboBoxHalftoneType->setCurrentIndex(1);
      // Qt sends activated only for a user's choice, not for setCurrentIndex, so it is sent by
      // hand. Entry 1 of the list becomes halftone type 2 on the layer.
      emit dialog.ComboBoxHalftoneType->activated(1);
      dialog.ComboBoxHalftoneLine->lineEdit()->clear();
      QTest::keyClicks(dialog.ComboBoxHalftoneLine->lineEdit(), QStringLiteral("20"));
      dialog.CloseWith(accept ? ModalResult::Ok : ModalResult::Cancel);
    });
    panel.EditLayerHalftone(index);
    QApplication::processEvents();
    if (!accept) {
      EXPECT_EQ(engine.GetActiveLayer()->GetHalftoneType(), 0);
      EXPECT_EQ(MergedGreys(engine), plain);
    }
  }
  EXPECT_EQ(engine.GetActiveLayer()->GetHalftoneType(), 2);
  EXPECT_EQ(engine.GetActiveLayer()->GetHalftoneLine(), 20);
  EXPECT_EQ(child->GetUndo().GetUndoTop()->caption, "Layer Property (Halftone)");
  // The picture holds only ink and paper, and it is the screen that fixing the halftone bakes in.
  const auto screened = MergedGreys(engine);
  int ink = 0;
  for (const auto& row : screened) {
    for (const std::uint8_t v : row) {
      ASSERT_TRUE(v == 0 || v == 255) << int(v);
      // In the merged picture ink is dark and counted at 0, whereas the layer's own plane holds it
      // as 255.
      ink += v == 0;
    }
  }
  EXPECT_GT(ink, 64 * 64 / 4);
  EXPECT_LT(ink, 64 * 64 * 3 / 4);
  Convert("ConvertHalftoneItem", {Role::AcceptRole});
  EXPECT_EQ(MergedGreys(engine), screened);
  // The first undo takes back the fixed halftone, the second the dialog's change.
  main->RunCommand("ActionEditUndo");
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(engine.GetActiveLayer()->GetHalftoneType(), 0);
  EXPECT_EQ(MergedGreys(engine), plain);
}

TEST_F(LayerConversion, APresetStoredFromTheLayerMenuAddsItsLayerAfterARestart) {
  TMDIChild* child = main->NewDocument(kWidth, kHeight, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  CMangaEngine& engine = child->GetEngine();
  std::int32_t index = 0;
  CMangaLayer& tone = *engine.AddLayer8(&index, false);
  tone.SetName(u"Screen");
  tone.SetBlendMode(2);
  tone.SetAlpha(200);
  tone.SetColor(0xFF102030u);
  tone.SetHalftone(2, 50, true);
  engine.SetActiveLayer(index);
  main->UpdateWindows(0xFFFFFFFFu);
  {
    TFormLayer& panel = *main->ToolWindows().Find<TFormLayer>();
    TFormCustomLayer& dialog = main->Forms().Get<TFormCustomLayer>();
    QString status;
    int offered = -1;
    // Runs while the trigger below is held in the dialog, so both locals are filled before they
    // are checked. Starting offered at -1 keeps a dialog that didn't open from passing for slot 0.
    QTimer::singleShot(0, &dialog, [&] {
      offered = dialog.ComboBox->currentIndex();
      status = dialog.StatusBar->currentMessage();
      // Slot 2 is taken instead of the offered one, so the restart must bring back the place as
      // well as the contents.
      dialog.ComboBox->setCurrentIndex(2);
      dialog.EditName->setText(QStringLiteral("Tone"));
      dialog.CloseWith(ModalResult::Ok);
    });
    emit panel.LayerItem->aboutToShow();
    panel.FindItem("LayerAddCustomCurrentItem")->trigger();
    EXPECT_EQ(offered, 0) << "the first free slot";
    EXPECT_TRUE(status.startsWith(QStringLiteral("8bpp "))) << status.toStdString();
    EXPECT_EQ(child->GetUndo().GetDepth(), 0) << "storing leaves the document alone";
  }
  child->MarkCloseConfirmed();
  EXPECT_TRUE(main->close());
  // The old window must be gone before the next one reads the same settings folder. From here
  // child, engine and tone refer to destroyed objects, so the rest works through next.
  main.reset();

  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  main = std::make_unique<TMainForm>(startup);
  Start();
  TMDIChild* next = main->NewDocument(kWidth, kHeight, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(next, nullptr);
  main->UpdateWindows(0xFFFFFFFFu);
  TFormLayer& panel = *main->ToolWindows().Find<TFormLayer>();
  emit panel.PopupMenuCustom->aboutToShow();
  panel.SpeedButtonAddCustom->click();
  QApplication::processEvents();
  panel.PopupMenuCustom->hide();
  QAction* item = panel.FindItem("Custom2Item");
  ASSERT_NE(item, nullptr);
  // Slots count from 0 but are shown from 1, so slot 2 reads 3; the ampersand marks the key that
  // picks it.
  EXPECT_EQ(item->text(), QStringLiteral("&3 Tone"));
  EXPECT_TRUE(item->isEnabled());
  EXPECT_FALSE(panel.FindItem("Custom0Item")->isEnabled());
  const std::int32_t count = next->GetEngine().GetLayers().GetCount();
  item->trigger();
  ASSERT_EQ(next->GetEngine().GetLayers().GetCount(), count + 1);
  const CMangaLayer& added = *next->GetEngine().GetActiveLayer();
  EXPECT_TRUE(added.Is8bpp());
  // The name is the one typed in the dialog, not the source layer's own, which was Screen.
  EXPECT_EQ(added.GetName(), u"Tone");
  EXPECT_EQ(added.GetBlendMode(), 2);
  EXPECT_EQ(added.GetAlpha(), 200);
  EXPECT_EQ(added.GetColor(), 0xFF102030u);
  EXPECT_EQ(added.GetHalftoneType(), 1) << "the screen comes back as dots";
  EXPECT_EQ(added.GetHalftoneLine(), 50);
  EXPECT_EQ(next->GetUndo().GetUndoTop()->caption, "Layer Add");
}

}  // namespace
}  // namespace zenk
