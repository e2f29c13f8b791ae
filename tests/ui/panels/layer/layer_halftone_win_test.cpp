/*
 * Drives the halftone dialog with simulated key and mouse events and checks that the layer follows
 * at once, then tests DrawHalftoneRamp by itself on a plain image. LoadFrom copies the layer's
 * screen into the controls without writing back; after that, edits go from control to layer.
 * Screen types count from 1 and the combo box from 0, and type 0 in the layer means no screen.
 */
#include "ui/panels/layer/layer_halftone_win.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "core/engine/manga_engine.h"
#include "support/panel_host.h"
#include "ui/panels/layer/halftone_ramp.h"

namespace zenk {
namespace {

struct THalftoneFixture {
  THalftoneFixture() {
    std::int32_t index = 0;
    layer = host.ActiveEngine()->AddLayer8(&index, false);
    host.ActiveEngine()->SetActiveLayer(index);
    layer->SetHalftone(1, 60, true);
    dialog.LoadFrom(*layer);
    dialog.show();
  }
  void TypeLines(const QString& keys) {
    QLineEdit* edit = dialog.ComboBoxHalftoneLine->lineEdit();
    edit->setFocus();
    // Keys go in one at a time and add to the text already there, so each one runs the dialog's
    // edit handling.
    QTest::keyClicks(edit, keys);
  }

  CTestPanelHost host;
  CMangaLayer* layer = nullptr;
  TFormLayerHalftone dialog{&host.main, host};
};

TEST(LayerHalftoneWin, OpensOnTheLayersScreen) {
  THalftoneFixture f;
  f.layer->SetHalftone(3, 45, false);
  f.dialog.LoadFrom(*f.layer);
  EXPECT_TRUE(f.dialog.CheckBoxHalftone->isChecked());
  EXPECT_EQ(f.dialog.ComboBoxHalftoneLine->currentText(), QStringLiteral("45"));
  EXPECT_EQ(f.dialog.ComboBoxHalftoneType->currentIndex(), 2);
  EXPECT_EQ(f.dialog.ComboBoxHalftoneType->count(), 3);
  EXPECT_EQ(f.layer->GetHalftoneType(), 3) << "filling the controls applies nothing";
}

TEST(LayerHalftoneWin, EveryKeyInTheRulingAppliesWhatCanBeRead) {
  THalftoneFixture f;
  f.dialog.ComboBoxHalftoneLine->lineEdit()->clear();
  f.TypeLines(QStringLiteral("4"));
  EXPECT_EQ(f.layer->GetHalftoneLine(), 5) << "rulings below 5 are raised";
  f.TypeLines(QStringLiteral("5"));
  EXPECT_EQ(f.layer->GetHalftoneLine(), 45);
  // The text goes from 45 to 4, which applies 5, and then to empty, which holds no readable number
  // and so leaves the 5 in place.
  QTest::keyClick(f.dialog.ComboBoxHalftoneLine->lineEdit(), Qt::Key_Backspace);
  QTest::keyClick(f.dialog.ComboBoxHalftoneLine->lineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(f.layer->GetHalftoneLine(), 5) << "\"4\" is left after one backspace";
  EXPECT_FALSE(f.dialog.ChosenLines().has_value());
  f.TypeLines(QStringLiteral("x"));
  EXPECT_EQ(f.layer->GetHalftoneLine(), 5) << "letters apply nothing";
}

TEST(LayerHalftoneWin, TheCheckBoxDecidesWhetherTheChosenPatternApplies) {
  THalftoneFixture f;
  QTest::mouseClick(f.dialog.CheckBoxHalftone, Qt::LeftButton);
  EXPECT_EQ(f.layer->GetHalftoneType(), 0);
  EXPECT_FALSE(f.dialog.ComboBoxHalftoneType->isEnabled());
  f.dialog.ComboBoxHalftoneType->setCurrentIndex(2);
  // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the test sends
  // it.
  emit f.dialog.ComboBoxHalftoneType->activated(2);
  EXPECT_EQ(f.layer->GetHalftoneType(), 0) << "Column Line while unchecked";
  QTest::mouseClick(f.dialog.CheckBoxHalftone, Qt::LeftButton);
  EXPECT_EQ(f.layer->GetHalftoneType(), 3);
  EXPECT_TRUE(f.dialog.ComboBoxHalftoneLine->isEnabled());
  // Index -1 plus 1 would be 0, the type for no screen; the dialog has to give 1 instead.
  f.dialog.ComboBoxHalftoneType->setCurrentIndex(-1);
  emit f.dialog.ComboBoxHalftoneType->activated(-1);
  EXPECT_EQ(f.layer->GetHalftoneType(), 1) << "no selection is the dot screen";
}

TEST(LayerHalftoneWin, TheStripIsARampOrTheScreensDots) {
  CTestPanelHost host;
  std::int32_t index = 0;
  CMangaLayer& layer = *host.ActiveEngine()->AddLayer8(&index, false);
  CImage32 strip(220, 69);
  DrawHalftoneRamp(strip, 0, 0, 220, 69, layer);
  EXPECT_EQ(strip.GetPixel(0, 0), 0xFFFFFFFFu);
  EXPECT_LT(strip.GetPixel(219, 68) & 0xFF, 0x08u);
  for (std::int32_t x = 1; x < 220; ++x)
    ASSERT_LE(strip.GetPixel(x, 34) & 0xFF, strip.GetPixel(x - 1, 34) & 0xFF);

  // The image still holds the grey ramp, so the check for pure black or white also shows that the
  // second draw covers the whole strip.
  layer.SetHalftone(1, 20, false);
  DrawHalftoneRamp(strip, 0, 0, 220, 69, layer);
  int black = 0;
  for (std::int32_t y = 0; y < 69; ++y) {
    for (std::int32_t x = 0; x < 220; ++x) {
      const std::uint32_t pixel = strip.GetPixel(x, y);
      ASSERT_TRUE(pixel == 0xFF000000u || pixel == 0xFFFFFFFFu);
      black += pixel == 0xFF000000u;
    }
  }
  // The strip has 15180 pixels and runs from white to black, so about half should be black; the
  // limits are 5060 and 10120.
  EXPECT_GT(black, 220 * 69 / 3);
  EXPECT_LT(black, 220 * 69 * 2 / 3);
}

}  // namespace
}  // namespace zenk
