// The filter dialogs on the offscreen platform: their controls against the caption tables in every
// language, their values in and out, and the run sequence through a real document.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QtTest/QTest>

#include <cmath>

#include <functional>
#include <memory>
#include <string>

#include "core/edit/edit_context.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_system.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/undo/manga_undo.h"
#include "core/view/manga_view.h"
#include "core/view/view_filter.h"
#include "platform/form_registry.h"
#include "platform/image_panel.h"
#include "support/caption_check.h"
#include "support/page_fixture.h"
#include "ui/filters/filter_argb_win.h"
#include "ui/filters/filter_balance_win.h"
#include "ui/filters/filter_channel_win.h"
#include "ui/filters/filter_concent_win.h"
#include "ui/filters/filter_dialogs.h"
#include "ui/filters/filter_gauss_win.h"
#include "ui/filters/filter_hsv_win.h"
#include "ui/filters/filter_level_win.h"
#include "ui/filters/filter_mosaic_win.h"
#include "ui/filters/filter_motion_win.h"
#include "ui/filters/filter_noise_win.h"
#include "ui/filters/filter_poster_win.h"
#include "ui/filters/filter_radial_win.h"
#include "ui/filters/filter_ryusen_win.h"
#include "ui/filters/filter_tonecurve_win.h"
#include "ui/filters/filter_uni_win.h"
#include "ui/panels/widgets/tone_curve_panel.h"

namespace zenk {
namespace {

const struct {
  const char* form;
  std::function<std::unique_ptr<CFilterDialog>()> make;
} kDialogs[] = {
    {"TFormFilterLevel", [] { return std::make_unique<TFormFilterLevel>(nullptr); }},
    {"TFormFilterGauss", [] { return std::make_unique<TFormFilterGauss>(nullptr); }},
    {"TFormFilterChannel", [] { return std::make_unique<TFormFilterChannel>(nullptr); }},
    {"TFormFilterPoster", [] { return std::make_unique<TFormFilterPoster>(nullptr); }},
    {"TFormFilterHSV", [] { return std::make_unique<TFormFilterHSV>(nullptr); }},
    {"TFormFilterMotion", [] { return std::make_unique<TFormFilterMotion>(nullptr); }},
    {"TFormFilterRadial", [] { return std::make_unique<TFormFilterRadial>(nullptr); }},
    {"TFormFilterBalance", [] { return std::make_unique<TFormFilterBalance>(nullptr); }},
    {"TFormFilterARGB", [] { return std::make_unique<TFormFilterARGB>(nullptr); }},
    {"TFormFilterMosaic", [] { return std::make_unique<TFormFilterMosaic>(nullptr); }},
    {"TFormFilterNoise", [] { return std::make_unique<TFormFilterNoise>(nullptr); }},
    {"TFormFilterConcent", [] { return std::make_unique<TFormFilterConcent>(nullptr); }},
    {"TFormFilterRyusen", [] { return std::make_unique<TFormFilterRyusen>(nullptr); }},
    {"TFormFilterUni", [] { return std::make_unique<TFormFilterUni>(nullptr); }},
    {"TFormFilterTonecurve", [] { return std::make_unique<TFormFilterTonecurve>(nullptr); }},
};

TEST(FilterDialogs, CaptionsFindTheirControlsAndNothingIsClipped) {
  for (const auto& dialog : kDialogs) {
    frelin_test::ExpectCaptionsShownWhole(dialog.form,
                                          [&]() -> std::unique_ptr<QWidget> { return dialog.make(); });
  }
}

// The Filter menu reaches every dialog of the filter table; monochrome, cloud and sand run without one.
TEST(FilterDialogs, EveryFilterWithADialogFindsItsForm) {
  const struct {
    FilterId id;
    const char* form;  // null: the filter runs at once
  } cases[] = {
      {FilterId::Level, "TFormFilterLevel"},
      {FilterId::ToneCurve, "TFormFilterTonecurve"},
      {FilterId::Channel, "TFormFilterChannel"},
      {FilterId::Argb, "TFormFilterARGB"},
      {FilterId::Hsv, "TFormFilterHSV"},
      {FilterId::Balance, "TFormFilterBalance"},
      {FilterId::MonoY, nullptr},
      {FilterId::MonoRgb, nullptr},
      {FilterId::Poster, "TFormFilterPoster"},
      {FilterId::Gauss, "TFormFilterGauss"},
      {FilterId::Motion, "TFormFilterMotion"},
      {FilterId::Radial, "TFormFilterRadial"},
      {FilterId::Mosaic, "TFormFilterMosaic"},
      {FilterId::Noise, "TFormFilterNoise"},
      {FilterId::Concent, "TFormFilterConcent"},
      {FilterId::Ryusen, "TFormFilterRyusen"},
      {FilterId::Uni, "TFormFilterUni"},
      {FilterId::Cloud, nullptr},
      {FilterId::Sand, nullptr},
  };
  CFormRegistry forms(nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.id));
    CFilterDialog* dialog = FilterDialogFor(forms, c.id);
    if (c.form == nullptr) {
      EXPECT_EQ(dialog, nullptr);
      continue;
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), QString::fromLatin1(c.form));
    EXPECT_EQ(FilterDialogFor(forms, c.id), dialog);
  }
}

TEST(FilterGauss, TrackBarPositionsGiveTheStrengthScale) {
  TFormFilterGauss form(nullptr);
  const struct {
    int position;
    double strength;
    const char* shown;
  } cases[] = {{0, 0.5, "0.5"},      {4, 0.975, "1.0"},   {10, 1.6875, "1.7"},
               {71, 8.93125, "8.9"}, {72, 9.05, "9.1"},   {80, 10.0, "10"},
               {120, 50.0, "50"},    {170, 100.0, "100"}, {200, 300.0, "300"}};
  form.show();
  for (const auto& c : cases) {
    form.TrackBarValue->setValue(c.position);
    EXPECT_NEAR(form.GetStrength(), c.strength, 1e-9) << c.position;
  }
  form.hide();
  // Each run opens at the last previewed position: 4 the first time, whatever was left unpreviewed.
  form.TrackBarValue->setValue(150);
  form.show();
  EXPECT_EQ(form.TrackBarValue->value(), 4);
  EXPECT_EQ(form.LabelPixel->text(), QStringLiteral("1.0"));
  EXPECT_TRUE(form.CheckBoxPreview->isChecked());
  form.hide();
}

// A document with a painted block on a 32-bit layer, and the pieces a filter run needs.
struct TDocument {
  TDocument() {
    engine.NewCanvas(300, 200, LayerKind::Bit32);
    view.SetEngine(&engine);
    engine.GetActiveLayer()->GetTile32().FillRect(100, 60, 40, 40, 0xFF204080u);
  }
  std::string Digest() const { return frelin_test::DocumentDigest(engine); }
  CMangaSystem system;
  CMangaEngine engine{nullptr, &system};
  CMangaView view;
  CMangaUndo undo;
  CMangaControl control;
  CEditContext event{&view, &undo, &control};
};

// Closes the dialog the way the user would, once its modal loop runs.
void AnswerWith(CFilterDialog& dialog, ModalResult result, std::function<void()> before = {}) {
  QTimer::singleShot(0, &dialog, [&dialog, result, before] {
    if (before) before();
    dialog.CloseWith(result);
  });
}

TEST(FilterGauss, CancelChangesNothingAndOkIsOneUndoStep) {
  TDocument doc;
  TFormFilterGauss form(nullptr);
  const std::string before = doc.Digest();
  bool capturedWhileOpen = false;
  AnswerWith(form, ModalResult::Cancel, [&] { capturedWhileOpen = doc.view.GetFilter()->IsCaptured(); });
  EXPECT_FALSE(form.Run({&doc.event, &doc.view, nullptr}));
  EXPECT_TRUE(capturedWhileOpen);
  EXPECT_FALSE(doc.view.GetFilter()->IsCaptured());
  EXPECT_EQ(doc.Digest(), before);
  EXPECT_FALSE(doc.undo.CanUndo());

  AnswerWith(form, ModalResult::Ok, [&] { form.TrackBarValue->setValue(80); });
  EXPECT_TRUE(form.Run({&doc.event, &doc.view, nullptr}));
  EXPECT_NE(doc.Digest(), before);
  EXPECT_EQ(doc.undo.GetDepth(), 1);
  std::int32_t kind = -1;
  doc.undo.ApplyEntry(0, doc.engine, nullptr, &kind);
  EXPECT_EQ(doc.Digest(), before);
}

TEST(FilterMotion, EveryRunOpensHorizontalAtStrengthFourAndTheDialTurnsIt) {
  TDocument doc;
  TFormFilterMotion form(nullptr);
  double angleInDialog = -1;
  std::int32_t offsetX = 0;
  AnswerWith(form, ModalResult::Ok, [&] {
    EXPECT_EQ(form.TrackBarStrength->value(), 4);
    EXPECT_EQ(form.GetAngle(), 0.0);
    // Straight below the dial's centre: a vertical blur.
    QTest::mousePress(form.PaintBoxDir, Qt::LeftButton, {}, QPoint(32, 60));
    QTest::mouseRelease(form.PaintBoxDir, Qt::LeftButton, {}, QPoint(32, 60));
    angleInDialog = form.GetAngle();
    offsetX = form.PreviewOffsetX();
    form.TrackBarStrength->setValue(10);
  });
  const std::string before = doc.Digest();
  EXPECT_TRUE(form.Run({&doc.event, &doc.view, nullptr}));
  EXPECT_DOUBLE_EQ(angleInDialog, std::atan2(1.0, 0.0));
  // The painted block's first tile is (0, 0): its centre (64, 64) is put in the window's middle.
  EXPECT_EQ(offsetX, 75 - 64);
  EXPECT_NE(doc.Digest(), before);
  // Vertical: the block's colour reaches above its top edge, not beyond its left edge.
  const CImageTile32& plane = doc.engine.GetActiveLayer()->GetTile32();
  EXPECT_NE(plane.GetPixel(120, 55) >> 24, 0u);
  EXPECT_EQ(plane.GetPixel(95, 80) >> 24, 0u);

  AnswerWith(form, ModalResult::Cancel, [&] {
    EXPECT_EQ(form.TrackBarStrength->value(), 4);
    EXPECT_EQ(form.GetAngle(), 0.0);
  });
  form.Run({&doc.event, &doc.view, nullptr});
}

TEST(FilterRadial, TheThumbnailPlacesTheCentreAndTheCentrePixelKeepsItsColour) {
  TDocument doc;
  // A horizontal ramp, so that a blur along any radius but the centre's own changes pixels.
  for (std::int32_t x = 0; x < 300; ++x) {
    const auto grey = static_cast<std::uint32_t>(x * 255 / 299);
    doc.engine.GetActiveLayer()->GetTile32().FillRect(x, 0, 1, 200, 0xFF000000u | grey * 0x010101u);
  }
  TFormFilterRadial form(nullptr);
  std::int32_t defaultX = -1;
  std::int32_t defaultY = -1;
  AnswerWith(form, ModalResult::Ok, [&] {
    defaultX = form.CentreX();
    defaultY = form.CentreY();
    // A 300 x 200 layer fits the window as 150 x 100, 25 pixels down: its corner is (0, 0).
    QTest::mousePress(form.PaintBox, Qt::LeftButton, {}, QPoint(0, 25));
    QTest::mouseRelease(form.PaintBox, Qt::LeftButton, {}, QPoint(0, 25));
    EXPECT_EQ(form.CentreX(), 0);
    EXPECT_EQ(form.CentreY(), 0);
    QTest::mousePress(form.PaintBox, Qt::LeftButton, {}, QPoint(50, 75));
    QTest::mouseRelease(form.PaintBox, Qt::LeftButton, {}, QPoint(50, 75));
    form.TrackBarStrength->setValue(64);
  });
  const std::uint32_t centreBefore = doc.engine.GetActiveLayer()->GetTile32().GetPixel(100, 100);
  const std::string before = doc.Digest();
  EXPECT_TRUE(form.Run({&doc.event, &doc.view, nullptr}));
  EXPECT_EQ(defaultX, 150);
  EXPECT_EQ(defaultY, 100);
  EXPECT_EQ(form.CentreX(), 100);
  EXPECT_EQ(form.CentreY(), 100);
  const CImageTile32& plane = doc.engine.GetActiveLayer()->GetTile32();
  EXPECT_EQ(plane.GetPixel(100, 100), centreBefore);
  EXPECT_NE(plane.GetPixel(280, 100), 0xFF000000u | (280 * 255 / 299) * 0x010101u);
  EXPECT_NE(doc.Digest(), before);
  EXPECT_EQ(doc.undo.GetDepth(), 1);
}

TEST(FilterMosaic, SyncedSizesAndKeepSquareCellsUndoneWholeOutsideTheSelection) {
  TDocument doc;
  CImageTile32& plane = doc.engine.GetActiveLayer()->GetTile32();
  for (std::int32_t x = 0; x < 300; x += 2) plane.FillRect(x, 0, 1, 200, 0xFFFFFFFFu);
  // 256 selected pixels in the second tile column reach a mean of 1 over a 255 x 255 cell: with "Keep
  // the Square" the whole cell from (0, 0) becomes one colour, in the first tile column too, which the
  // selection does not touch.
  doc.engine.GetActiveSelect()->GetMask().FillRect(130, 130, 16, 16, 255);
  TFormFilterMosaic form(nullptr);
  bool shapeEnabled = false;
  AnswerWith(form, ModalResult::Ok, [&] {
    shapeEnabled = form.ComboBoxType->isEnabled();
    form.EditX->setValue(255);
    EXPECT_EQ(form.EditY->value(), 255);
    form.ComboBoxType->setCurrentIndex(1);
  });
  const std::string before = doc.Digest();
  EXPECT_TRUE(form.Run({&doc.event, &doc.view, nullptr}));
  EXPECT_TRUE(shapeEnabled);
  EXPECT_EQ(plane.GetPixel(0, 0), plane.GetPixel(254, 199));
  EXPECT_EQ(plane.GetPixel(10, 10), plane.GetPixel(11, 10));
  EXPECT_EQ(plane.GetPixel(256, 100), 0xFFFFFFFFu);
  // The undo step holds the whole cell.
  std::int32_t kind = -1;
  doc.undo.ApplyEntry(0, doc.engine, nullptr, &kind);
  EXPECT_EQ(doc.Digest(), before);
}

// A cell size typed outside the field's range (0 in 2 to 255) is not the number OK would use: OK says
// so and the dialog stays open. Corrected, OK applies the number shown.
TEST(FilterMosaic, OkTakesOnlyTheCellSizeTheFieldShows) {
  TDocument doc;
  CImageTile32& plane = doc.engine.GetActiveLayer()->GetTile32();
  for (std::int32_t x = 0; x < 300; ++x)
    plane.FillRect(x, 0, 1, 200, 0xFF000000u | (x * 255 / 299) * 0x010101u);
  TFormFilterMosaic form(nullptr);
  QStringList told;
  QTimer boxes;
  QObject::connect(&boxes, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      told << box->text();
      box->accept();
    }
  });
  boxes.start(10);
  bool openAfterOk = false;
  QTimer::singleShot(0, &form, [&] {
    form.EditX->setValue(7);
    form.EditX->setFocus();
    form.EditX->selectAll();
    QTest::keyClicks(form.EditX, QStringLiteral("0"));
    ASSERT_EQ(form.EditX->text(), QStringLiteral("0"));
    form.BitBtnOk->click();
    openAfterOk = form.isVisible();
    form.EditX->selectAll();
    QTest::keyClicks(form.EditX, QStringLiteral("4"));
    form.BitBtnOk->click();
  });
  EXPECT_TRUE(form.Run({&doc.event, &doc.view, nullptr}));
  EXPECT_TRUE(openAfterOk);
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains(QStringLiteral("2")) && told[0].contains(QStringLiteral("255")))
      << told[0].toStdString();
  EXPECT_EQ(form.EditX->value(), 4);
  // Cells of 4 x 4 (synced) on the gradient: columns 0 to 3 take one colour, column 4 the next.
  EXPECT_EQ(plane.GetPixel(0, 0), plane.GetPixel(3, 3));
  EXPECT_NE(plane.GetPixel(3, 0), plane.GetPixel(4, 0));
  EXPECT_EQ(doc.undo.GetDepth(), 1);
}

TEST(FilterNoise, OneOpeningDrawsOneSequenceAndGreyIsForColourLayersOnly) {
  TDocument doc;
  doc.engine.GetActiveLayer()->GetTile32().FillRect(0, 0, 300, 200, 0xFF808080u);
  TFormFilterNoise form(nullptr);
  bool modeEnabled = false;
  QImage first;
  QImage again;
  AnswerWith(form, ModalResult::Cancel, [&] {
    modeEnabled = form.ComboBox->isEnabled();
    form.DrawDialogPreview(true);
    first = form.PreviewImage().GetQImage().copy();
    form.DrawDialogPreview(true);
    again = form.PreviewImage().GetQImage().copy();
  });
  form.Run({&doc.event, &doc.view, nullptr});
  EXPECT_TRUE(modeEnabled);
  EXPECT_EQ(first, again);
  // Noise of strength 32 on mid grey: some pixels move.
  EXPECT_NE(first.pixel(75, 75), first.pixel(76, 75));

  doc.engine.NewCanvas(64, 64, LayerKind::Bit8);
  doc.view.SetEngine(&doc.engine);
  AnswerWith(form, ModalResult::Ok, [&] { modeEnabled = form.ComboBox->isEnabled(); });
  EXPECT_TRUE(form.Run({&doc.event, &doc.view, nullptr}));
  EXPECT_FALSE(modeEnabled);
  // An empty 8-bit layer takes noise everywhere in its rectangle.
  std::int32_t marked = 0;
  for (std::int32_t x = 0; x < 64; ++x)
    marked += doc.engine.GetActiveLayer()->GetTile8().GetPixel(x, 10) != 0;
  EXPECT_GT(marked, 0);
}

// The preview window opens on the centre of the first allocated tile of a colour or grey layer; a line
// art layer has no such centre and opens on its origin.
TEST(FilterNoise, ThePreviewOpensOnTheFirstTileOfAGreyLayerAndOnTheOriginOfLineArt) {
  const struct {
    LayerKind kind;
    bool inkAtCentre;
  } kCases[] = {{LayerKind::Bit8, true}, {LayerKind::Bit1, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    TDocument doc;
    doc.engine.NewCanvas(400, 400, c.kind);
    doc.view.SetEngine(&doc.engine);
    CMangaLayer& layer = *doc.engine.GetActiveLayer();
    // One 4x4 block at (64, 64), the centre of tile (0, 0).
    for (std::int32_t y = 64; y < 68; ++y) {
      for (std::int32_t x = 64; x < 68; ++x) {
        if (c.kind == LayerKind::Bit8) layer.GetTile8().SetPixel(x, y, 255);
        if (c.kind == LayerKind::Bit1) layer.GetTile1().SetPixel(x, y, 1);
      }
    }
    TFormFilterNoise form(nullptr);
    QImage shown;
    AnswerWith(form, ModalResult::Cancel, [&] {
      form.DrawDialogPreview(false);
      shown = form.PreviewImage().GetQImage().copy();
    });
    form.Run({&doc.event, &doc.view, nullptr});
    const auto dark = [&](int x, int y) { return qGray(shown.pixel(x, y)) < 64; };
    EXPECT_EQ(dark(76, 76), c.inkAtCentre);
    // At the origin the block lies 64 pixels right and down of the window's centre.
    EXPECT_EQ(dark(75 + 65, 75 + 65), !c.inkAtCentre);
  }
}

TEST(FilterBalance, OneBarAtATimeUnlessCombinedAndRedPushesMidGrey) {
  TDocument doc;
  doc.engine.GetActiveLayer()->GetTile32().FillRect(0, 0, 300, 200, 0xFF808080u);
  TFormFilterBalance form(nullptr);
  AnswerWith(form, ModalResult::Ok, [&] {
    form.Bar(0).SetValue(0, 255);
    form.Bar(2).SetValue(0, -40);
    // Dragging the second bar alone puts the others back to 0.
    QTest::mousePress(form.PaintBox2, Qt::LeftButton, {}, QPoint(100, 10));
    QTest::mouseMove(form.PaintBox2, QPoint(120, 10));
    QTest::mouseRelease(form.PaintBox2, Qt::LeftButton, {}, QPoint(120, 10));
    EXPECT_EQ(form.Bar(0).GetValue(0), 0.0);
    EXPECT_EQ(form.Bar(2).GetValue(0), 0.0);
    EXPECT_GT(form.Bar(1).GetValue(0), 0.0);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("0"));
    form.Bar(1).SetValue(0, 0);
    form.Bar(0).SetValue(0, 255);
  });
  EXPECT_TRUE(form.Run({&doc.event, &doc.view, nullptr}));
  EXPECT_EQ(doc.engine.GetActiveLayer()->GetTile32().GetPixel(10, 10), 0xFF9F6060u);  // (159, 96, 96)
  // Every run starts from 0 and Mix.
  AnswerWith(form, ModalResult::Cancel, [&] {
    EXPECT_EQ(form.Bar(0).GetValue(0), 0.0);
    EXPECT_EQ(form.ComboBoxType->currentIndex(), 0);
  });
  form.Run({&doc.event, &doc.view, nullptr});
}

TEST(FilterArgb, SwappingRedAndBlueAndResetOnlyAwayFromTheIdentity) {
  TDocument doc;
  TFormFilterARGB form(nullptr);
  AnswerWith(form, ModalResult::Ok, [&] {
    EXPECT_FALSE(form.ButtonReset->isEnabled());
    form.ComboBoxR->setCurrentIndex(3);
    EXPECT_TRUE(form.ButtonReset->isEnabled());
    form.ComboBoxB->setCurrentIndex(1);
  });
  EXPECT_TRUE(form.Run({&doc.event, &doc.view, nullptr}));
  EXPECT_EQ(doc.engine.GetActiveLayer()->GetTile32().GetPixel(110, 70), 0xFF804020u);
  AnswerWith(form, ModalResult::Cancel, [&] { EXPECT_EQ(form.ComboBoxR->currentIndex(), 1); });
  form.Run({&doc.event, &doc.view, nullptr});
}

TEST(FilterTonecurve, DraggingTheMasterMovesEveryColourAndAGreyLayerHasNoChannelList) {
  TDocument doc;
  doc.engine.GetActiveLayer()->GetTile32().FillRect(0, 0, 300, 200, 0xFF808080u);
  TFormFilterTonecurve form(nullptr);
  bool channels = false;
  AnswerWith(form, ModalResult::Ok, [&] {
    channels = form.ComboBoxCh->isEnabled();
    // The master's middle (128, 128) up to (128, 200); the surface's y runs down from 255.
    QTest::mousePress(form.PaintBoxView, Qt::LeftButton, {}, QPoint(128, 127));
    QTest::mouseMove(form.PaintBoxView, QPoint(128, 55));
    QTest::mouseRelease(form.PaintBoxView, Qt::LeftButton, {}, QPoint(128, 55));
    EXPECT_EQ(form.PaintBoxView->Curve().GetChannel(1).GetTable()[128], 200.0);
  });
  EXPECT_TRUE(form.Run({&doc.event, &doc.view, nullptr}));
  EXPECT_TRUE(channels);
  EXPECT_EQ(doc.engine.GetActiveLayer()->GetTile32().GetPixel(10, 10), 0xFFC8C8C8u);

  doc.engine.NewCanvas(64, 64, LayerKind::Bit8);
  doc.view.SetEngine(&doc.engine);
  AnswerWith(form, ModalResult::Cancel, [&] {
    channels = form.ComboBoxCh->isEnabled();
    // Every run starts straight.
    EXPECT_EQ(form.PaintBoxView->Curve().GetChannel(0).GetTable()[128], 128.0);
  });
  form.Run({&doc.event, &doc.view, nullptr});
  EXPECT_FALSE(channels);
}

// An 8-bit page for the line filters, whose ink is the fore colour's density (black: 255).
struct TLineDocument : TDocument {
  TLineDocument() {
    engine.NewCanvas(300, 200, LayerKind::Bit8);
    view.SetEngine(&engine);
  }
  std::uint8_t At(std::int32_t x, std::int32_t y) const {
    return engine.GetActiveLayer()->GetTile8().GetPixel(x, y);
  }
};

TEST(FilterConcent, LinesReachTheCornersAndSpareTheCentreAsOneUndoStep) {
  TLineDocument doc;
  TFormFilterConcent form(nullptr);
  double centreX = -1;
  AnswerWith(form, ModalResult::Ok, [&] {
    centreX = form.CentreX();
    form.TrackBarDensity->setValue(100);
  });
  const std::string before = doc.Digest();
  EXPECT_TRUE(form.Run({&doc.event, &doc.view, nullptr}));
  EXPECT_EQ(centreX, 150.0);
  // Length 0.5 of the radius (the half-diagonal, 180 px): the middle stays white, the rim is inked.
  EXPECT_EQ(doc.At(150, 100), 0);
  std::int32_t inked = 0;
  for (std::int32_t x = 0; x < 300; ++x) inked += doc.At(x, 0) != 0;
  EXPECT_GT(inked, 30);
  EXPECT_EQ(doc.undo.GetDepth(), 1);
  std::int32_t kind = -1;
  doc.undo.ApplyEntry(0, doc.engine, nullptr, &kind);
  EXPECT_EQ(doc.Digest(), before);
}

// A layer set off inside the page leaves the page's left and top off its plane. The filter families that
// put ink where there was none (lines drawn to the rim, noise, a blur spreading over the plane's edge)
// keep what they put there, at every depth they take, and undo gives back the layer's place and size.
TEST(FilterDialogs, WhatAFilterPutsOffAnOffsetPlaneIsKept) {
  const struct {
    const char* name;
    LayerKind kind;
    std::function<std::unique_ptr<CFilterDialog>()> make;
  } cases[] = {
      {"concentrated lines on grey", LayerKind::Bit8,
       [] { return std::make_unique<TFormFilterConcent>(nullptr); }},
      {"concentrated lines on line art", LayerKind::Bit1,
       [] { return std::make_unique<TFormFilterConcent>(nullptr); }},
      {"concentrated lines on colour", LayerKind::Bit32,
       [] { return std::make_unique<TFormFilterConcent>(nullptr); }},
      {"noise on grey", LayerKind::Bit8, [] { return std::make_unique<TFormFilterNoise>(nullptr); }},
      {"blur on colour", LayerKind::Bit32, [] { return std::make_unique<TFormFilterGauss>(nullptr); }},
      {"blur on grey", LayerKind::Bit8, [] { return std::make_unique<TFormFilterGauss>(nullptr); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TDocument doc;
    doc.engine.NewCanvas(300, 200, c.kind);
    doc.view.SetEngine(&doc.engine);
    CMangaLayer& layer = *doc.engine.GetActiveLayer();
    layer.SetOffset(40, 30);
    // A block on the plane's left edge, document (40..59, 60..99).
    if (layer.Is1bpp()) layer.GetTile1().FillRect(0, 30, 20, 40, 1);
    if (layer.Is8bpp()) layer.GetTile8().FillRect(0, 30, 20, 40, 255);
    if (layer.Is32bpp()) layer.GetTile32().FillRect(0, 30, 20, 40, 0xFF000000u);
    doc.engine.SetActiveLayer(0);
    const std::string before = doc.Digest();
    const std::unique_ptr<CFilterDialog> form = c.make();
    AnswerWith(*form, ModalResult::Ok, [&] {
      if (auto* gauss = dynamic_cast<TFormFilterGauss*>(form.get())) gauss->TrackBarValue->setValue(80);
      if (auto* lines = dynamic_cast<TFormFilterConcent*>(form.get())) lines->TrackBarDensity->setValue(100);
    });
    ASSERT_TRUE(form->Run({&doc.event, &doc.view, nullptr}));
    std::int32_t inked = 0;
    for (std::int32_t y = 0; y < 200; ++y) {
      for (std::int32_t x = 0; x < (y < 30 ? 300 : 40); ++x) {
        const std::int32_t lx = x - layer.GetOffsetX();
        const std::int32_t ly = y - layer.GetOffsetY();
        if (lx < 0 || ly < 0) continue;
        if (layer.Is1bpp()) inked += layer.GetTile1().GetPixel(lx, ly) != 0;
        if (layer.Is8bpp()) inked += layer.GetTile8().GetPixel(lx, ly) != 0;
        if (layer.Is32bpp()) inked += (layer.GetTile32().GetPixel(lx, ly) >> 24) != 0;
      }
    }
    EXPECT_GT(inked, 0) << "off the old plane";
    EXPECT_EQ(doc.undo.GetDepth(), 1);
    std::int32_t kind = -1;
    doc.undo.ApplyEntry(0, doc.engine, nullptr, &kind);
    EXPECT_EQ(doc.Digest(), before);
    EXPECT_EQ(layer.GetOffsetX(), 40);
    EXPECT_EQ(layer.GetOffsetY(), 30);
  }
}

TEST(FilterConcent, OneSeedDrawsTheSameLinesUntilANewOneIsDrawn) {
  TFormFilterConcent form(nullptr);
  const auto runOnce = [&form] {
    TLineDocument doc;
    AnswerWith(form, ModalResult::Ok);
    form.Run({&doc.event, &doc.view, nullptr});
    return doc.Digest();
  };
  const std::string first = runOnce();
  EXPECT_EQ(runOnce(), first);
  TLineDocument doc;
  // The thumbnail of a 300 x 200 page is 200 x 133, 80 pixels down in the picture: its corner is (0, 0).
  AnswerWith(form, ModalResult::Cancel, [&] {
    QTest::mousePress(form.PaintBox, Qt::LeftButton, {}, QPoint(0, 80));
    QTest::mouseRelease(form.PaintBox, Qt::LeftButton, {}, QPoint(0, 80));
    EXPECT_EQ(form.CentreX(), 0.0);
    EXPECT_EQ(form.CentreY(), 0.0);
    const std::uint32_t seed = form.Seed();
    form.Reset();
    EXPECT_EQ(form.Seed(), seed);
    EXPECT_EQ(form.CentreX(), 0.0);
  });
  form.Run({&doc.event, &doc.view, nullptr});
  EXPECT_FALSE(doc.undo.CanUndo());
  QTest::qWait(2);
  form.NewSeed();
  EXPECT_NE(runOnce(), first);
}

TEST(FilterRyusen, TheLineScreenPresetDrawsHorizontalBarsAndABadAngleIsZero) {
  TLineDocument doc;
  TFormFilterRyusen form(nullptr);
  AnswerWith(form, ModalResult::Ok, [&] {
    form.ComboBoxType->setCurrentIndex(1);
    form.Reset();
    EXPECT_EQ(form.TrackBarLen->value(), 100);
    EXPECT_FALSE(form.CheckBoxNuki->isChecked());
    EXPECT_EQ(form.GetAngle(), 0.0);
  });
  EXPECT_TRUE(form.Run({&doc.event, &doc.view, nullptr}));
  // Bars of 12.5 px every 25 px run the whole width: each row is inked across or not at all.
  std::int32_t inkedRows = 0;
  for (std::int32_t y = 0; y < 200; ++y) {
    if (doc.At(5, y) == 255) {
      ++inkedRows;
      EXPECT_EQ(doc.At(295, y), 255) << y;
    }
  }
  EXPECT_GT(inkedRows, 60);
  EXPECT_LT(inkedRows, 140);
  form.ComboBoxRad->setEditText(QStringLiteral("abc"));
  EXPECT_EQ(form.GetAngle(), 0.0);
  form.ComboBoxRad->setEditText(QStringLiteral("90"));
  EXPECT_NEAR(form.GetAngle(), 1.5707963, 1e-6);
}

// On line art the halftone box explains itself in the status bar until the lines next change.
TEST(FilterRyusen, TheHalftoneNoteLastsUntilTheNextChange) {
  TDocument doc;
  doc.engine.NewCanvas(300, 200, LayerKind::Bit1);
  doc.view.SetEngine(&doc.engine);
  TFormFilterRyusen form(nullptr);
  QString shown;
  QString afterAngle;
  QString afterTaper;
  AnswerWith(form, ModalResult::Cancel, [&] {
    EXPECT_TRUE(form.CheckBoxHalftone->isEnabled());
    form.CheckBoxHalftone->click();
    shown = form.StatusBar->currentMessage();
    QTest::keyClicks(form.ComboBoxRad->lineEdit(), QStringLiteral("5"));
    afterAngle = form.StatusBar->currentMessage();
    form.CheckBoxHalftone->click();
    form.CheckBoxNuki->click();
    afterTaper = form.StatusBar->currentMessage();
  });
  form.Run({&doc.event, &doc.view, nullptr});
  EXPECT_FALSE(shown.isEmpty());
  EXPECT_TRUE(afterAngle.isEmpty());
  EXPECT_TRUE(afterTaper.isEmpty());
}

TEST(FilterUni, StrokesSpanTheOuterHalfOfTheEllipseAndTheTaperCentreNeedsBothTapers) {
  TLineDocument doc;
  TFormFilterUni form(nullptr);
  AnswerWith(form, ModalResult::Ok, [&] {
    form.TrackBarDensity->setValue(100);
    form.CheckBoxInside->click();
    EXPECT_FALSE(form.TrackBarCenter->isEnabled());
    form.CheckBoxInside->click();
    EXPECT_TRUE(form.TrackBarCenter->isEnabled());
  });
  EXPECT_TRUE(form.Run({&doc.event, &doc.view, nullptr}));
  EXPECT_EQ(doc.At(150, 100), 0);
  // Along the middle row, ink lies only in the outer half of the 150 px radius.
  for (std::int32_t x = 80; x < 220; ++x) EXPECT_EQ(doc.At(x, 100), 0) << x;
  std::int32_t inked = 0;
  for (std::int32_t x = 0; x < 300; ++x) inked += doc.At(x, 100) != 0;
  EXPECT_GT(inked, 0);
}

// Runs the levels dialog on an 8-bit layer holding `input` at one pixel, with the handles set by
// `handles` while the dialog shows; the pixel's value after OK.
std::int32_t LevelsOf(std::uint8_t input, const std::function<void(TFormFilterLevel&)>& handles) {
  TDocument doc;
  doc.engine.NewCanvas(64, 64, LayerKind::Bit8);
  doc.view.SetEngine(&doc.engine);
  doc.engine.GetActiveLayer()->GetTile8().FillRect(0, 0, 64, 64, 1);
  doc.engine.GetActiveLayer()->GetTile8().SetPixel(10, 10, input);
  TFormFilterLevel form(nullptr);
  AnswerWith(form, ModalResult::Ok, [&] { handles(form); });
  EXPECT_TRUE(form.Run({&doc.event, &doc.view, nullptr}));
  EXPECT_TRUE(doc.undo.CanUndo());
  return doc.engine.GetActiveLayer()->GetTile8().GetPixel(10, 10);
}

TEST(FilterLevel, HandlesMapTheTones) {
  const struct {
    const char* name;
    std::uint8_t in;
    std::int32_t out;
    std::function<void(TFormFilterLevel&)> handles;
  } cases[] = {
      {"identity", 77, 77, [](TFormFilterLevel&) {}},
      {"range 50..200", 125, 127,
       [](TFormFilterLevel& f) {
         f.InputBar().SetValue(0, 50);
         f.InputBar().SetValue(2, 200);
         f.InputBar().CenterValue(1);
       }},
      {"below the range", 40, 0, [](TFormFilterLevel& f) { f.InputBar().SetValue(0, 50); }},
      {"middle at 64", 128, 64, [](TFormFilterLevel& f) { f.InputBar().SetValue(1, 64); }},
      {"crossed outputs", 0, 255,
       [](TFormFilterLevel& f) {
         f.OutputBar().SetValueUnordered(0, 255);
         f.OutputBar().SetValueUnordered(1, 0);
       }},
  };
  for (const auto& c : cases) EXPECT_EQ(LevelsOf(c.in, c.handles), c.out) << c.name;
}

TEST(FilterLevel, DraggingLowRecentresTheMiddleAndTheReadOutsFollow) {
  TDocument doc;
  TFormFilterLevel form(nullptr);
  QString gammaText;
  AnswerWith(form, ModalResult::Cancel, [&] {
    gammaText = form.LabelGamma->text();
    QTest::mousePress(form.PaintBox1, Qt::LeftButton, {}, QPoint(60, 10));
    QTest::mouseMove(form.PaintBox1, QPoint(80, 10));
    QTest::mouseRelease(form.PaintBox1, Qt::LeftButton, {}, QPoint(80, 10));
  });
  form.Run({&doc.event, &doc.view, nullptr});
  EXPECT_EQ(gammaText, QStringLiteral("ガンマ: 1.00"));
  const double low = form.InputBar().GetValue(0);
  EXPECT_GT(low, 40.0);
  EXPECT_DOUBLE_EQ(form.InputBar().GetValue(1), (low + form.InputBar().GetValue(2)) / 2);
  EXPECT_EQ(form.EditLow->text(), QString::number(static_cast<int>(low)));
  EXPECT_DOUBLE_EQ(form.GetGamma(), 1.0);
  // The painted 40 x 40 block of 0x204080 shows in the colour histograms.
  EXPECT_EQ(form.Histograms().red[0x20], 1600u);
  // The next run starts from the neutral handles again.
  AnswerWith(form, ModalResult::Cancel);
  form.Run({&doc.event, &doc.view, nullptr});
  EXPECT_EQ(form.InputBar().GetValue(0), 0.0);
}

TEST(FilterPoster, FourLevelsGiveFourValuesAndTheCountIsKeptBetweenRuns) {
  TDocument doc;
  CImageTile32& plane = doc.engine.GetActiveLayer()->GetTile32();
  const std::uint32_t inputs[] = {0xFF000000u | 63u << 16 | 64u << 8 | 200u,
                                  0xFF000000u | 127u << 16 | 128u << 8 | 255u};
  plane.SetPixel(0, 0, inputs[0]);
  plane.SetPixel(1, 0, inputs[1]);
  TFormFilterPoster form(nullptr);
  AnswerWith(form, ModalResult::Ok, [&] { form.EditStep->setValue(4); });
  EXPECT_TRUE(form.Run({&doc.event, &doc.view, nullptr}));
  EXPECT_EQ(plane.GetPixel(0, 0), 0xFF000000u | 0u << 16 | 85u << 8 | 255u);
  EXPECT_EQ(plane.GetPixel(1, 0), 0xFF000000u | 85u << 16 | 170u << 8 | 255u);
  int kept = 0;
  AnswerWith(form, ModalResult::Cancel, [&] { kept = form.EditStep->value(); });
  form.Run({&doc.event, &doc.view, nullptr});
  EXPECT_EQ(kept, 4);
}

TEST(FilterChannel, EveryRunStartsNeutralAndRedAtThreeHundredSaturates) {
  TDocument doc;
  CImageTile32& plane = doc.engine.GetActiveLayer()->GetTile32();
  plane.SetPixel(0, 0, 0x80000000u | 84u << 16 | 50u << 8 | 9u);
  plane.SetPixel(1, 0, 0xFF000000u | 85u << 16);
  TFormFilterChannel form(nullptr);
  form.TrackBarG->setValue(20);
  QString label;
  AnswerWith(form, ModalResult::Ok, [&] {
    EXPECT_EQ(form.TrackBarG->value(), 100);
    form.TrackBarR->setValue(300);
    label = form.LabelR->text();
  });
  EXPECT_TRUE(form.Run({&doc.event, &doc.view, nullptr}));
  EXPECT_EQ(label, QStringLiteral("300 %"));
  EXPECT_EQ(plane.GetPixel(0, 0), 0x80000000u | 252u << 16 | 50u << 8 | 9u);
  EXPECT_EQ(plane.GetPixel(1, 0), 0xFF000000u | 255u << 16);
  // The reset button puts its bar back.
  AnswerWith(form, ModalResult::Cancel, [&] {
    form.TrackBarB->setValue(10);
    form.ButtonB->click();
    EXPECT_EQ(form.TrackBarB->value(), 100);
  });
  form.Run({&doc.event, &doc.view, nullptr});
}

TEST(FilterHsv, HueOneEightyTurnsRedToCyanAndEveryRunStartsNeutral) {
  TDocument doc;
  CImageTile32& plane = doc.engine.GetActiveLayer()->GetTile32();
  plane.SetPixel(0, 0, 0xFFFF0000u);
  TFormFilterHSV form(nullptr);
  form.TrackBarS->setValue(150);
  QString hueLabel;
  AnswerWith(form, ModalResult::Ok, [&] {
    EXPECT_EQ(form.TrackBarS->value(), 100);
    form.TrackBarH->setValue(180);
    hueLabel = form.Label1->text();
  });
  EXPECT_TRUE(form.Run({&doc.event, &doc.view, nullptr}));
  EXPECT_EQ(hueLabel, QStringLiteral("180"));
  EXPECT_EQ(plane.GetPixel(0, 0), 0xFF00FFFFu);
}

}  // namespace
}  // namespace zenk
