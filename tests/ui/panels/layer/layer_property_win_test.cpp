/*
 * Opens the layer property dialog on layers of different kinds and checks its controls and labels
 * against the layer. SetLayer fills the controls; opacity, colour, blend mode and edge then go
 * into the layer as they are used, while the halftone waits for the code that opened the dialog.
 * TPropertyFixture makes the layer at once but shows the dialog in Open, so a test can prepare the
 * layer in between. Open can be called again to reload the controls.
 */
#include "ui/panels/layer/layer_property_win.h"

#include <gtest/gtest.h>

#include <QTest>

#include "core/engine/manga_engine.h"
#include "core/lang/message_text.h"
#include "platform/qt_text.h"
#include "support/panel_host.h"

namespace zenk {
namespace {

struct TPropertyFixture {
  explicit TPropertyFixture(LayerKind kind) {
    CMangaEngine& engine = *host.ActiveEngine();
    std::int32_t index = 0;
    // A kind without a branch of its own gets a 32-bit layer.
    layer = kind == LayerKind::Bit1     ? engine.AddLayer1(&index, false)
            : kind == LayerKind::Bit8   ? engine.AddLayer8(&index, false)
            : kind == LayerKind::Folder ? engine.AddFolder(&index, false)
            : kind == LayerKind::Vector ? engine.AddVectorLayer(&index, false)
                                        : engine.AddLayer32(&index, false);
    engine.SetActiveLayer(index);
  }
  void Open() {
    dialog.SetLayer(*layer);
    dialog.show();
    // Lets the shown controls be laid out and painted before a test reads their widths or clicks
    // them.
    QApplication::processEvents();
  }
  // A press, a move and a release across the middle of `widget`.
  static void Drag(QWidget* widget, double from, double to) {
    // The two positions are fractions of the width: on a 200 px bar, 0.9 to 0.5 goes from x 180 to
    // x 100.
    const int y = widget->height() / 2;
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(static_cast<int>(widget->width() * from), y));
    QTest::mouseMove(widget, QPoint(static_cast<int>(widget->width() * to), y));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(static_cast<int>(widget->width() * to), y));
  }

  CTestPanelHost host;
  CMangaLayer* layer = nullptr;
  TFormLayerProperty dialog{&host.main, host};
};

QString Text(const char16_t* text) {
  return ToQString(std::u16string_view(text));
}

TEST(LayerPropertyWin, AGreyLayerColourShowsItsChannelsAndInkDensity) {
  struct TCase {
    LayerKind kind;
    std::uint32_t colour;
    const char16_t* red;
    const char16_t* density;
    bool enabled;
  };
  // Density is the share of ink, cut to whole percent: 128 gives (255 - 128) / 255 = 49.8, shown
  // as 49. 0xFFFF8080 has unequal channels and so no density. A 32-bit layer has no single colour
  // to show, hence the dashes and the disabled labels.
  const TCase kCases[] = {
      {LayerKind::Bit8, 0xFF808080u, u"R : 128", u"[ 49 % ]", true},
      {LayerKind::Bit1, 0xFF000000u, u"R : 0", u"[ 100 % ]", true},
      {LayerKind::Bit1, 0xFFFF8080u, u"R : 255", u"", true},
      {LayerKind::Bit32, 0xFF808080u, u"R : ---", u"", false},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(Text(c.red).toStdString());
    TPropertyFixture f(c.kind);
    f.layer->SetColor(c.colour);
    f.Open();
    EXPECT_EQ(f.dialog.LabelR->text(), Text(c.red));
    EXPECT_EQ(f.dialog.LabelDensity->text(), Text(c.density));
    EXPECT_EQ(f.dialog.LabelColor->isEnabled(), c.enabled);
    EXPECT_EQ(f.dialog.LabelR->isEnabled(), c.enabled);
  }
}

TEST(LayerPropertyWin, TheOpacityReadsInWholePercent) {
  TPropertyFixture f(LayerKind::Bit32);
  // Fractions are dropped, not rounded: 254 of 255 is 99.6 percent and reads 99, so 100 is left to
  // full opacity.
  const std::pair<std::uint8_t, const char16_t*> kValues[] = {
      {128, u"50%"}, {255, u"100%"}, {254, u"99%"}, {0, u"0%"}};
  for (const auto& [alpha, text] : kValues) {
    f.layer->SetAlpha(alpha);
    f.Open();
    EXPECT_EQ(f.dialog.LabelAlpha->text(), Text(text));
  }
}

TEST(LayerPropertyWin, AnOffsetLayerShowsItsOffsetInTheStatusBar) {
  TPropertyFixture f(LayerKind::Bit32);
  f.Open();
  // A new layer has no offset, and the message is then empty.
  EXPECT_TRUE(f.dialog.StatusBar->currentMessage().isEmpty());
  f.layer->SetOffset(10, -4);
  f.Open();
  EXPECT_EQ(f.dialog.StatusBar->currentMessage(), QStringLiteral("ofsx:10 ofsy:-4"));
}

TEST(LayerPropertyWin, AFoldersBlendListStartsWithThroughAndOthersWithNormal) {
  for (const bool folder : {true, false}) {
    SCOPED_TRACE(folder);
    TPropertyFixture f(folder ? LayerKind::Folder : LayerKind::Bit32);
    f.layer->SetBlendMode(2);
    f.Open();
    // Through is blend mode 0 and is offered to folders alone, so a folder's combo index equals
    // the mode. The list of other layers starts at mode 1: mode 2 sits at index 1, and choosing
    // index 0 writes mode 1.
    EXPECT_EQ(f.dialog.ComboBoxMode->count(), folder ? 12 : 11);
    EXPECT_EQ(f.dialog.ComboBoxMode->itemText(0), ToQString(GetMessageText(folder ? 98 : 99)));
    EXPECT_EQ(f.dialog.ComboBoxMode->currentIndex(), folder ? 2 : 1);
    f.dialog.ComboBoxMode->setCurrentIndex(0);
    emit f.dialog.ComboBoxMode->activated(0);
    EXPECT_EQ(f.layer->GetBlendMode(), folder ? 0 : 1) << "written live";
  }
}

TEST(LayerPropertyWin, DraggingTheOpacityBarLeavesTheLayerColourAlone) {
  TPropertyFixture f(LayerKind::Bit1);
  f.layer->SetColor(0xFF123456u);
  f.Open();
  // The drag ends at half the width, about 127 of 255. The limits 60 and 200 are wide because the
  // exact value depends on the bar's geometry.
  TPropertyFixture::Drag(f.dialog.PaintBoxAlpha, 0.9, 0.5);
  EXPECT_EQ(f.layer->GetColor(), 0xFF123456u);
  EXPECT_LT(f.layer->GetAlpha(), 200) << "the opacity goes in at the release";
  EXPECT_GT(f.layer->GetAlpha(), 60);
  EXPECT_FALSE(f.host.masks.empty()) << "the canvas shows it";

  TPropertyFixture::Drag(f.dialog.PaintBoxGrad, 0.3, 0.6);
  EXPECT_NE(f.layer->GetColor(), 0xFF123456u) << "a drag of the picker sets the colour";
  EXPECT_EQ(f.layer->GetColor() >> 24, 0xFFu);
}

TEST(LayerPropertyWin, TheEdgeEffectEnablesItsBarsAndShowsTheirValues) {
  TPropertyFixture f(LayerKind::Bit32);
  // The width is stored while the effect is off, when the labels show a dash; switching the effect
  // on brings out the stored 4.
  f.layer->GetProp().edgeWidth = 4;
  f.Open();
  EXPECT_FALSE(f.dialog.PaintBoxEffect->isEnabled());
  EXPECT_EQ(f.dialog.LabelEffectValue->text(), QStringLiteral("-"));
  EXPECT_EQ(f.dialog.LabelEffectValue2->text(), QStringLiteral("-"));
  f.dialog.ComboBoxEffect->setCurrentIndex(1);
  emit f.dialog.ComboBoxEffect->activated(1);
  EXPECT_EQ(f.layer->GetEdgeEffect(), 1);
  EXPECT_TRUE(f.dialog.PaintBoxEffect->isEnabled());
  EXPECT_TRUE(f.dialog.PaintBoxEffect2->isEnabled());
  EXPECT_EQ(f.dialog.LabelEffectValue->text(), QStringLiteral("4 px"));
  EXPECT_EQ(f.dialog.LabelEffectValue2->text(), QStringLiteral("100 %"));

  TPropertyFixture grey(LayerKind::Bit8);
  grey.Open();
  EXPECT_FALSE(grey.dialog.ComboBoxEffect->isEnabled());
  EXPECT_FALSE(grey.dialog.ComboBoxAA->isEnabled());
}

// Choosing the edge and then its width, by a click on the bar or a drag along it, redraws the layer's
// edge at that width.
TEST(LayerPropertyWin, TheEdgeWidthChosenOnItsBarRebuildsTheEdge) {
  TPropertyFixture f(LayerKind::Bit32);
  f.layer->GetTile32().FillRect(40, 40, 60, 60, 0xFF3070D0u);
  f.layer->RefreshAll();
  f.Open();
  f.dialog.ComboBoxEffect->setCurrentIndex(1);
  emit f.dialog.ComboBoxEffect->activated(1);
  // The bar is drawn enabled before the user can press it; it takes its state as it is drawn.
  f.dialog.PaintBoxEffect->repaint();
  // Compares the edge planes in a window of 80 by 80 px that begins 10 px outside the filled
  // block's corner at 40, 40, so that the edge is covered and not just the block.
  const auto same = [](const CMangaLayer& a, const CMangaLayer& b) {
    for (int y = 30; y < 110; ++y) {
      for (int x = 30; x < 110; ++x) {
        if (a.GetEdgeEffectPlane().GetPixel(x, y) != b.GetEdgeEffectPlane().GetPixel(x, y)) return false;
      }
    }
    return true;
  };
  // The yardstick is a new layer with the same block, given its width directly and rebuilt by
  // RefreshAll. It joins the same engine and stays there, so indices can shift, and the shown
  // layer is found by its pointer before it is made active again.
  const auto reference = [&](std::int32_t width) {
    CMangaEngine& engine = *f.host.ActiveEngine();
    CMangaLayer& made = *engine.AddLayer32(nullptr, false);
    made.GetTile32().FillRect(40, 40, 60, 60, 0xFF3070D0u);
    made.SetEdgeEffect(1);
    made.GetProp().edgeWidth = width;
    made.RefreshAll();
    // The dialog goes on working on the layer it shows.
    for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
      if (engine.GetLayerAt(i) == f.layer) engine.SetActiveLayer(i);
    }
    return &made;
  };
  ASSERT_TRUE(same(*f.layer, *reference(f.layer->GetEdgeWidth())));
  QWidget* bar = f.dialog.PaintBoxEffect;
  const QPoint near(bar->width() * 9 / 10, bar->height() / 2);
  QTest::mouseClick(bar, Qt::LeftButton, {}, near);
  const std::int32_t clicked = f.layer->GetEdgeWidth();
  EXPECT_GT(clicked, 3);
  EXPECT_TRUE(same(*f.layer, *reference(clicked))) << "after a click";
  // The click gave a width above 3, so a comparison with 3 must fail; this shows that the
  // comparison can tell widths apart.
  EXPECT_FALSE(same(*f.layer, *reference(3)));
  TPropertyFixture::Drag(bar, 0.9, 0.05);
  EXPECT_EQ(f.layer->GetEdgeWidth(), 1);
  EXPECT_TRUE(same(*f.layer, *reference(1))) << "after a drag";
}

TEST(LayerPropertyWin, TheHalftoneControlsFollowTheLayerAndTheCheckBox) {
  TPropertyFixture f(LayerKind::Bit8);
  f.layer->SetHalftone(2, 45, true);
  f.Open();
  EXPECT_TRUE(f.dialog.CheckBoxHalftone->isChecked());
  EXPECT_EQ(f.dialog.ComboBoxHalftoneType->currentIndex(), 1);
  // Index 1 plus 1 is type 2. Once the box is unchecked the choice reads 0, whatever the combo box
  // holds.
  EXPECT_EQ(f.dialog.ChosenHalftoneType(), 2);
  std::int32_t lines = 0;
  ASSERT_TRUE(f.dialog.ChosenHalftoneLines(lines));
  EXPECT_EQ(lines, 45);
  QTest::mouseClick(f.dialog.CheckBoxHalftone, Qt::LeftButton);
  EXPECT_FALSE(f.dialog.ComboBoxHalftoneLine->isEnabled());
  EXPECT_EQ(f.dialog.ChosenHalftoneType(), 0);
  EXPECT_EQ(f.layer->GetHalftoneType(), 2) << "the halftone is the opener's to apply";

  TPropertyFixture colour(LayerKind::Bit32);
  colour.Open();
  EXPECT_FALSE(colour.dialog.CheckBoxHalftone->isEnabled());
  EXPECT_FALSE(colour.dialog.CheckBoxHalftone->isChecked());
  EXPECT_FALSE(colour.dialog.LabelLine->isEnabled());
}

TEST(LayerPropertyWin, WritingTheControlsLeavesNameColourAndHalftone) {
  TPropertyFixture f(LayerKind::Vector);
  f.layer->SetVectorAA(2);
  f.layer->SetName(u"Frames");
  f.Open();
  EXPECT_EQ(f.dialog.ComboBoxAA->currentIndex(), 2);
  f.dialog.EditName->setText(QStringLiteral("Other"));
  f.dialog.CheckBoxDraft->setChecked(true);
  // Works on a copy of the properties. The copy gets a green of its own and the name control a
  // different text, so a write to either field would show, while the draft mark is expected to
  // come through.
  TMangaLayerProp prop = f.layer->GetProp();
  prop.color = 0xFF00FF00u;
  f.dialog.WriteToProp(prop, false);
  EXPECT_EQ(prop.name, u"Frames");
  EXPECT_EQ(prop.color, 0xFF00FF00u);
  EXPECT_EQ(prop.vectorAA, 2);
  EXPECT_EQ(prop.draft, 1);
}

}  // namespace
}  // namespace zenk
