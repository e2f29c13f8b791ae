// The vector object dialogs on the offscreen platform: their controls against the caption tables in
// every language, their values in and out, the live preview on the active object, and the move and
// stretch commands through a headless document.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QtTest/QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/undo/manga_undo.h"
#include "support/caption_check.h"
#include "support/panel_host.h"
#include "ui/vector/move_win.h"
#include "ui/vector/object_add_polygon_win.h"
#include "ui/vector/object_add_win.h"
#include "ui/vector/object_comic_win.h"
#include "ui/vector/object_dialog_parts.h"
#include "ui/vector/object_img_win.h"
#include "ui/vector/object_property_win.h"
#include "ui/vector/object_transform_commands.h"
#include "ui/vector/zoom_win.h"

namespace zenk {
namespace {

// Pairs the name under which a form's captions are looked up with a function that builds the form.
// Each is built without a parent or a document, so a dialog added here must be able to stand up on
// its own.
const struct {
  const char* form;
  std::function<std::unique_ptr<CDialog>()> make;
} kDialogs[] = {
    {"TFormObjectAdd", [] { return std::make_unique<TFormObjectAdd>(nullptr); }},
    {"TFormObjectAddPolygon", [] { return std::make_unique<TFormObjectAddPolygon>(nullptr); }},
    {"TFormObjectComic", [] { return std::make_unique<TFormObjectComic>(nullptr); }},
    {"TFormObjectProperty", [] { return std::make_unique<TFormObjectProperty>(nullptr); }},
    {"TFormObjectImg", [] { return std::make_unique<TFormObjectImg>(nullptr); }},
    {"TFormMove", [] { return std::make_unique<TFormMove>(nullptr); }},
    {"TFormZoom", [] { return std::make_unique<TFormZoom>(nullptr); }},
};

TEST(ObjectDialogs, CaptionsFindTheirControlsAndNothingIsClipped) {
  for (const auto& dialog : kDialogs) {
    // The stated return type turns the pointer to a CDialog into one to a QWidget. The lambda
    // holds the loop's entry by reference and is meant for use within this call.
    frelin_test::ExpectCaptionsShownWhole(dialog.form,
                                          [&]() -> std::unique_ptr<QWidget> { return dialog.make(); });
  }
}

/// Types into an edit as the user would, or pastes with the mouse's menu.
void Type(QLineEdit* edit, const QString& text) {
  // With everything selected, the first key replaces the old text. An empty text sends no key at
  // all and so leaves the field as it was.
  edit->selectAll();
  QTest::keyClicks(edit, text);
}
void Paste(QLineEdit* edit, const QString& text) {
  // Replaces what the application's clipboard held. paste() then puts the text over the selection
  // without a key event, so a dialog that listened to keys alone would miss it.
  QApplication::clipboard()->setText(text);
  edit->selectAll();
  edit->paste();
}

// Goes through centimetres first and pixels second: 2.54 cm is one inch, which at 600 dpi makes
// 600 pixels, and switching the unit rewrites the field without changing the result.
TEST(ObjectAdd, UnitsConvertAtTheDocumentsResolutionAndPlacementGatesThePosition) {
  TFormObjectAdd form(nullptr);
  form.SetDpi(600);
  form.ComboBoxW->setCurrentIndex(1);
  Type(form.EditW, QStringLiteral("2.54"));
  EXPECT_EQ(form.ResultW(), 600);
  form.ComboBoxW->setCurrentIndex(0);
  EXPECT_EQ(form.EditW->text(), QStringLiteral("600"));
  // A value pasted with the mouse counts as well as a typed one.
  Paste(form.EditH, QStringLiteral("321"));
  EXPECT_EQ(form.ResultH(), 321);
  Type(form.EditH, QStringLiteral("abc"));
  EXPECT_EQ(form.ResultH(), 321) << "text that is no number keeps the value";

  // The view's centre leaves no position to enter, so both the fields and their units are disabled
  // until the first placement is chosen again.
  form.ComboBoxPos->setCurrentIndex(1);
  EXPECT_EQ(form.Placement(), ObjectPlacement::ViewCenter);
  EXPECT_FALSE(form.EditX->isEnabled());
  EXPECT_FALSE(form.ComboBoxY->isEnabled());
  form.ComboBoxPos->setCurrentIndex(0);
  EXPECT_TRUE(form.EditX->isEnabled());
  EXPECT_TRUE(form.ComboBoxY->isEnabled());
}

TEST(ObjectAddPolygon, ThePreviewIsAStarWithItsFirstPointStraightUp) {
  TFormObjectAddPolygon form(nullptr);
  form.SetFill(0xff0000ffu, false);
  TGearParams params;
  ASSERT_TRUE(form.GetParams(params));
  EXPECT_EQ(params.radius, 50);
  EXPECT_EQ(params.roundness, 0.5);
  EXPECT_EQ(params.corners, 5);
  // What the preview box shows.
  const auto shown = [&form](int x, int y) { return form.PaintBox->pixmap().toImage().pixel(x, y); };
  EXPECT_EQ(shown(50, 8), 0xff0000ffu) << "the spike above the centre";
  EXPECT_EQ(shown(50, 50), 0xff0000ffu);
  // This point lies 42 pixels below the centre, as far as the spike's point lies above it. With
  // five corners an inner point of the star faces straight down, and at a roundness of 0.5 it
  // reaches only about halfway out, so the place stays unfilled.
  EXPECT_NE(shown(50, 92), 0xff0000ffu) << "between the two lower spikes";
  // At 100 % the inner points lie on the outer circle: a regular 10-gon covers that place.
  form.TrackBar->setValue(100);
  EXPECT_EQ(form.LabelPer->text(), QStringLiteral("100%"));
  EXPECT_EQ(shown(50, 92), 0xff0000ffu);
  // The corners outside the up-down's range cannot be entered.
  form.UpDown->setValue(500);
  ASSERT_TRUE(form.GetParams(params));
  EXPECT_EQ(params.corners, 200);
}

TEST(ObjectComic, TemplatesFillTheSizesAndAnOwnSizeClearsTheChoice) {
  TFormObjectComic form(nullptr);
  form.show();
  form.ComboBoxTemplate->setCurrentIndex(3);
  EXPECT_EQ(form.EditInnerWidth->text(), QStringLiteral("15.0"));
  EXPECT_EQ(form.EditInnerHeight->text(), QStringLiteral("22.0"));
  EXPECT_EQ(form.EditOuterWidth->text(), QStringLiteral("18.2"));
  EXPECT_EQ(form.EditOuterHeight->text(), QStringLiteral("25.7"));
  EXPECT_EQ(form.UpDownCut->value(), 3);
  EXPECT_TRUE(form.CheckBoxOpen->isChecked());
  EXPECT_EQ(form.UpDownOpen->value(), 0);
  EXPECT_TRUE(form.UpDownOpen->isEnabled());
  EXPECT_EQ(form.EditName->text(), TFormObjectComic::GetTemplateName(3));
  // Any size typed over a template's makes it an own size, which the box shows as index -1, no
  // entry chosen.
  Type(form.EditOuterWidth, QStringLiteral("19"));
  EXPECT_EQ(form.ComboBoxTemplate->currentIndex(), -1);
  form.hide();

  TMangaVectorProp prop;
  // The property is in centimetres and the control in whole millimetres: 0.25 becomes 2.5 and then
  // 3.
  prop.comic.bleed = 0.25;
  prop.comic.spread = false;
  form.LoadFrom(prop);
  EXPECT_EQ(form.UpDownCut->value(), 3) << "2.5 mm rounds half away from zero";
  EXPECT_EQ(form.EditInnerWidth->text(), QStringLiteral("18.00"));
  // The opening width has a meaning only for a spread, so its control is off when the property
  // says there is none.
  EXPECT_FALSE(form.UpDownOpen->isEnabled());

  // Reading stops at the first field that is no number: the fields before it are written.
  form.EditInnerWidth->setText(QStringLiteral("20.5"));
  form.EditOuterWidth->setText(QStringLiteral("x"));
  form.UpDownCut->setValue(7);
  TMangaVectorProp read;
  // These starting values differ from what the form holds, so a write past the bad field would
  // show. The bleed control stands at 7, yet the 9 must survive.
  read.comic.outerWidth = 1;
  read.comic.bleed = 9;
  form.ReadTo(read);
  EXPECT_EQ(read.comic.innerWidth, 20.5);
  EXPECT_EQ(read.comic.outerWidth, 1);
  EXPECT_EQ(read.comic.bleed, 9);
}

/// A vector layer of the test host's document with one selected object.
struct TObjectHost {
  // The new layer is made active by its index, because layer() and the commands under test go by
  // the active layer.
  TObjectHost() {
    std::int32_t index = 0;
    engine().AddVectorLayer(&index, false);
    engine().SetActiveLayer(index);
  }
  CMangaEngine& engine() { return *host.ActiveEngine(); }
  CMangaLayer& layer() { return *engine().GetActiveLayer(); }
  // The layer's list owns the object and the caller gets a plain pointer. The newest object
  // becomes the active one, so a test that wants an earlier one has to select it again. Tests go
  // on using earlier pointers after further calls.
  CMangaVector* Add() {
    std::int32_t at = 0;
    CMangaVector* object = layer().GetVectors().Add(&at);
    object->SetEngine(&engine());
    layer().GetVectors().SetActive(at);
    return object;
  }
  CTestPanelHost host;
};

// Loads one form with four kinds of object in turn. Each load has to set every control's state
// afresh, since those left by the kind before would otherwise remain.
TEST(ObjectProperty, ControlsFollowTheKindAndChangesShowOnTheObject) {
  TObjectHost doc;
  TFormObjectProperty form(nullptr);
  // The form reaches the active object through the host, so the changes below show on the object
  // without OK being pressed.
  form.SetHost(&doc.host);
  CMangaVector* rect = doc.Add();
  rect->SetRect(10, 10, 50, 40);
  form.LoadFrom(*rect, 600);
  EXPECT_FALSE(form.CheckBoxAA->isEnabled()) << "a plain rectangle";
  form.CheckBoxRound->setChecked(true);
  EXPECT_TRUE(form.CheckBoxAA->isEnabled());
  EXPECT_TRUE(rect->GetProp().round) << "applied at once";
  EXPECT_FALSE(form.EditLineWidth->isEnabled());

  // Adding the ellipse also makes it the active object, so the form's changes from here on go to
  // it and no longer to the rectangle.
  CMangaVector* ellipse = doc.Add();
  ellipse->SetEllipse(100, 10, 50, 40);
  form.LoadFrom(*ellipse, 600);
  EXPECT_TRUE(form.CheckBoxAA->isEnabled());
  EXPECT_FALSE(form.EditLineWidth->isEnabled());
  EXPECT_FALSE(form.CheckBoxRound->isEnabled());
  EXPECT_FALSE(form.ComboBoxFillRound->isEnabled());

  CMangaVector* polygon = doc.Add();
  // The rounding is stored as a fraction and shown in percent, so 0.6 reads as 60.
  polygon->SetPolygon({{10, 100}, {60, 100}, {35, 150}}, true, 0.6);
  form.LoadFrom(*polygon, 600);
  EXPECT_EQ(form.ComboBoxFillRound->currentText(), QStringLiteral("60"));
  // Anti-aliasing follows the rounding here: with straight edges there is nothing for it to
  // smooth, as with the plain rectangle above.
  form.CheckBoxRound->setChecked(false);
  EXPECT_FALSE(form.CheckBoxAA->isEnabled());

  CMangaVector* frame = doc.Add();
  frame->SetFrame({{10, 200}, {60, 200}, {60, 250}, {10, 250}}, 4);
  form.LoadFrom(*frame, 600);
  EXPECT_TRUE(form.EditLineWidth->isEnabled());
  EXPECT_FALSE(form.CheckBoxRound->isEnabled());
  EXPECT_EQ(form.EditLineWidth->text(), QStringLiteral("4"));
  form.ComboBoxWidth->setCurrentIndex(1);
  EXPECT_FALSE(form.UpDownLineWidth->isEnabled());
  form.ComboBoxWidth->setCurrentIndex(0);
  EXPECT_TRUE(form.UpDownLineWidth->isEnabled());
  // Down at 1 stays at 1, and Up then gives 2, which the object takes over at once. Had Down gone
  // to 0, Up would have ended at 1 and the last check would fail.
  Type(form.EditLineWidth, QStringLiteral("1"));
  form.UpDownLineWidth->Down()->click();
  EXPECT_EQ(form.EditLineWidth->text(), QStringLiteral("1")) << "never below 1";
  form.UpDownLineWidth->Up()->click();
  EXPECT_EQ(frame->GetProp().lineWidth, 2);

  // The colour is given without alpha, and the object stores it with the alpha byte 0xff, fully
  // opaque.
  form.ChooseColor(0x123456);
  EXPECT_EQ(frame->GetProp().color, 0xff123456u);
  EXPECT_FALSE(doc.host.masks.empty()) << "the document was asked to redraw";
}

TEST(ObjectDialogs, TheOpacityReadsInPercent) {
  // The shape dialog rounds half away from zero, the image dialog truncates.
  EXPECT_EQ(OpacityPercentText(128, true), QStringLiteral("50%"));
  // 254 of 255 is 99.6 percent, which rounds to 100 and truncates to 99. 128 is 50.2 percent and
  // gives 50 either way, so only the higher value tells the two dialogs apart.
  EXPECT_EQ(OpacityPercentText(254, true), QStringLiteral("100%"));
  EXPECT_EQ(OpacityPercentText(128, false), QStringLiteral("50%"));
  EXPECT_EQ(OpacityPercentText(254, false), QStringLiteral("99%"));
  // Neither form has a host or an object here, so DrawPreview must be able to write its label
  // without them.
  TFormObjectProperty shape(nullptr);
  shape.PaintBoxAlpha->SetValue(254);
  shape.DrawPreview();
  EXPECT_EQ(shape.LabelAlpha->text(), QStringLiteral("100%"));
  TFormObjectImg image(nullptr);
  image.PaintBoxAlpha->SetValue(254);
  image.DrawPreview();
  EXPECT_EQ(image.LabelAlpha->text(), QStringLiteral("99%"));
}

TEST(ObjectImg, ZoomIsPercentOnBothAxesAndABadResolutionKeepsTheOldOne) {
  TFormObjectImg form(nullptr);
  TMangaVectorProp prop;
  prop.resolution = 300;
  form.UpDownZoom->setValue(250);
  form.ComboBoxDpi->setCurrentText(QStringLiteral("150"));
  form.ReadTo(prop);
  EXPECT_EQ(prop.zoomX, 2.5);
  EXPECT_EQ(prop.zoomY, 2.5);
  EXPECT_EQ(prop.resolution, 150);
  // No number, zero, a negative and a fraction are all refused. What stays is the 150 read just
  // before, not the 300 the property began with.
  for (const char* text : {"abc", "0", "-72", "1.5"}) {
    SCOPED_TRACE(text);
    form.ComboBoxDpi->setCurrentText(QString::fromLatin1(text));
    form.ReadTo(prop);
    EXPECT_EQ(prop.resolution, 150);
  }
}

/// Answers the next modal dialog: `fill` sets its fields as the user would, then OK or Cancel.
void AnswerNextDialog(CDialog& form, std::function<void()> fill, bool ok = true) {
  QTimer::singleShot(0, &form, [&form, fill = std::move(fill), ok] {
    fill();
    form.CloseWith(ok ? ModalResult::Ok : ModalResult::Cancel);
  });
}

TEST(ObjectMove, TheDistanceGoesInTheUnitChosenAndUnderHalfAPixelRecordsNothing) {
  TObjectHost doc;
  CMangaVector* rect = doc.Add();
  rect->SetRect(10, 20, 50, 40);
  CMangaVector* other = doc.Add();
  other->SetRect(300, 300, 10, 10);
  // Adding the second rectangle made it the active one; the first is selected again so that the
  // command moves it and leaves the other where it is.
  doc.layer().GetVectors().SetActive(0);
  TFormMove form(nullptr);
  AnswerNextDialog(form, [&] {
    form.ComboBoxX->setCurrentIndex(1);
    Type(form.EditX, QStringLiteral("1"));
    Paste(form.EditY, QStringLiteral("-5"));
  });
  ObjectMoveItemClick(doc.host, form);
  // The left edge goes from 10 to 246, the distance rounded to 236, and the top from 20 to 15, as
  // Y was still in pixels.
  EXPECT_EQ(rect->GetRect(), NRECT(246, 15, 50, 40)) << "1 cm at 600 dpi is 236.2 pixels";
  EXPECT_EQ(other->GetRect(), NRECT(300, 300, 10, 10));
  EXPECT_EQ(doc.host.ActiveUndo()->GetDepth(), 1);
  // The layer's own offset is back at zero, so the move lives in the object alone and is not
  // applied a second time when the layer is drawn.
  EXPECT_EQ(doc.layer().GetMoveDx(), 0.0);

  // The units stay; the values start at 0 again.
  AnswerNextDialog(form, [&] {
    EXPECT_EQ(form.EditX->text(), QStringLiteral("0"));
    EXPECT_EQ(form.ComboBoxX->currentIndex(), 1);
    // The unit goes back to pixels before the typing, because 0.4 cm would be about 94 pixels and
    // a real move.
    form.ComboBoxX->setCurrentIndex(0);
    Type(form.EditX, QStringLiteral("0.4"));
  });
  ObjectMoveItemClick(doc.host, form);
  EXPECT_EQ(rect->GetRect(), NRECT(246, 15, 50, 40));
  EXPECT_EQ(doc.host.ActiveUndo()->GetDepth(), 1);
}

TEST(ObjectStretch, HalfScalesAboutTheOriginOrKeepsTheCornerAndANonNumberDoesNothing) {
  TObjectHost doc;
  CMangaVector* rect = doc.Add();
  rect->SetRect(100, 60, 80, 40);
  TFormZoom form(nullptr);
  AnswerNextDialog(form, [&] {
    EXPECT_TRUE(form.CheckBoxAspect->isChecked());
    Type(form.EditX, QStringLiteral("50"));
    EXPECT_EQ(form.EditY->text(), QStringLiteral("50")) << "kept proportional";
  });
  StretchObjects(doc.host, form, false);
  // Position and size are both halved, since the scaling is about the document's origin: 100, 60
  // goes to 50, 30 and 80 x 40 to 40 x 20.
  EXPECT_EQ(rect->GetRect(), NRECT(50, 30, 40, 20));
  EXPECT_EQ(doc.host.ActiveUndo()->GetDepth(), 1);
  EXPECT_EQ(doc.host.ActiveUndo()->GetUndoTop()->caption, "Transform Vector");

  AnswerNextDialog(form, [&] {
    EXPECT_EQ(form.windowTitle(), QString::fromStdU16String(u"拡大縮小 (位置固定)"));
    // Unlinks the axes first, so that 200 for the width leaves the height at 100. Both fields
    // start from 100 again, not from the 50 of the last run.
    form.CheckBoxAspect->setChecked(false);
    Type(form.EditX, QStringLiteral("200"));
    EXPECT_EQ(form.EditY->text(), QStringLiteral("100"));
  });
  StretchObjects(doc.host, form, true);
  // Only the width doubles, from 40 to 80. Scaled about the origin, the left edge would have gone
  // to 100 instead of staying at 50.
  EXPECT_EQ(rect->GetRect(), NRECT(50, 30, 80, 20));

  const std::int32_t depth = doc.host.ActiveUndo()->GetDepth();
  // The dialog is closed with OK, not Cancel, so it is the unreadable height that stops the
  // command, before the object or the undo list is touched.
  AnswerNextDialog(form, [&] { Type(form.EditY, QStringLiteral("half")); });
  StretchObjects(doc.host, form, false);
  EXPECT_EQ(rect->GetRect(), NRECT(50, 30, 80, 20));
  EXPECT_EQ(doc.host.ActiveUndo()->GetDepth(), depth);
}

}  // namespace
}  // namespace zenk
