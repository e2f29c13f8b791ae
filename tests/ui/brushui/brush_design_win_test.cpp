// The brush design dialog: what it loads from a brush, what OK stores into one, and the copies of
// scripts it makes.
#include "ui/brushui/brush_design_win.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/base/text_convert.h"
#include "core/brush/manga_brush.h"
#include "core/host/host.h"
#include "platform/image_panel.h"
#include "platform/qt_text.h"
#include "support/temp_dir.h"
#include "ui/panels/tool_options/up_down.h"

namespace zenk {
namespace {

namespace fs = std::filesystem;

// Loads brushes into the design dialog, works its widgets as a user would and checks what comes
// out. LoadBrush fills the widgets and the brush that GetBrushInfo returns, edits change that
// brush, and StoreBrush writes the result into a target the test has prepared. StoreBrush returns
// false and leaves the target alone when a script cannot be copied in. Script and bitmap folders
// lie in a temporary folder, and tests that press on a paint box or need a drawn sample show the
// dialog first.
struct BrushDesign : ::testing::Test {
  void SetUp() override {
    fs::create_directory(dir.Path() / "brush_script");
    fs::create_directory(dir.Path() / "brush_bitmap");
    dialog.SetLibrary(
        {Utf8ToWide(dir.File("brush_script/")), Utf8ToWide(dir.File("brush_bitmap/")), nullptr});
  }
  // The values differ from one another and from the ends of their ranges, so a mix-up or a missed
  // load shows in the checks.
  static CBrushInfo Pen(std::u16string name = u"Pen") {
    CBrushInfo brush;
    brush.SetTypePen();
    brush.name = std::move(name);
    brush.size = brush.baseSize = 12.0;
    brush.minR = 0.25;
    brush.alpha = 0.5;
    return brush;
  }
  // Qt emits textEdited only for typing, not for a text set by code, so the signal is sent by hand
  // to run what typing would run.
  void SetSizeText(const char* text) {
    dialog.ComboBoxWidth->setEditText(QString::fromLatin1(text));
    emit dialog.ComboBoxWidth->lineEdit()->textEdited(dialog.ComboBoxWidth->currentText());
  }
  // The folder is declared before the dialog, so it is still there when the dialog is destroyed.
  test::TempDir dir;
  TFormBrushDesign dialog;
};

// Keeps the texts of the warnings instead of showing them.
class CWarnings final : public CHostMessages {
 public:
  // The object is the message host for as long as it lives. The other hosts are passed as null,
  // and the destructor clears all five, so two of these must not overlap.
  CWarnings() { InstallHost(nullptr, nullptr, nullptr, this, nullptr); }
  ~CWarnings() override { InstallHost(nullptr, nullptr, nullptr, nullptr, nullptr); }
  // The warning is answered with Ok at once, so no test waits for a click.
  MsgResult ShowMessage(std::u16string_view text, MsgIcon, MsgButtons) override {
    texts.emplace_back(text);
    return MsgResult::Ok;
  }
  std::vector<std::u16string> texts;
};

TEST_F(BrushDesign, OkFollowsTheNameOnLoadAndOnEveryChange) {
  dialog.LoadBrush(Pen());
  EXPECT_TRUE(dialog.BitBtnOk->isEnabled());
  dialog.EditName->clear();
  EXPECT_FALSE(dialog.BitBtnOk->isEnabled());
  dialog.EditName->insert(QStringLiteral("x"));
  EXPECT_TRUE(dialog.BitBtnOk->isEnabled());
  dialog.EditName->clear();
  // The next use starts from its own brush, not from the last state of the button.
  dialog.LoadBrush(Pen(u"Marker"));
  EXPECT_TRUE(dialog.BitBtnOk->isEnabled());
  // Loading a brush without a name disables the button just as clearing the field does, with no
  // edit needed.
  dialog.LoadBrush(Pen(u""));
  EXPECT_FALSE(dialog.BitBtnOk->isEnabled());
}

TEST_F(BrushDesign, LoadShowsTheBrushAndItsOptions) {
  CBrushInfo brush = Pen();
  brush.iriNuki = true;
  brush.size = 12.5;
  dialog.LoadBrush(brush);
  EXPECT_EQ(dialog.EditName->text(), QStringLiteral("Pen"));
  EXPECT_EQ(dialog.ComboBoxWidth->currentText(), QStringLiteral("12.5"));
  EXPECT_EQ(dialog.ComboBoxType->count(), 7);
  EXPECT_EQ(dialog.ComboBoxType->currentIndex(), 0);
  EXPECT_EQ(dialog.LabelMinValue->text(), QStringLiteral("25%"));
  EXPECT_EQ(dialog.LabelAlphaValue->text(), QStringLiteral("50%"));
  EXPECT_TRUE(dialog.CheckBoxIrinuki->isEnabled());
  EXPECT_TRUE(dialog.CheckBoxIrinuki->isChecked());
  EXPECT_FALSE(dialog.CheckBoxSoft->isEnabled());

  CBrushInfo scatter;
  scatter.SetTypeScatter();
  dialog.LoadBrush(scatter);
  // The offered types depend on the loaded brush: five for this one against seven for the pen.
  EXPECT_EQ(dialog.ComboBoxType->count(), 5);
  EXPECT_EQ(dialog.ComboBoxType->currentIndex(), 2);
  EXPECT_FALSE(dialog.CheckBoxIrinuki->isEnabled());
}

TEST_F(BrushDesign, StoreWritesTheDialogAndKeepsTheSizeOfAText) {
  struct TCase {
    const char* text;
    double size;
  };
  // A text that is no number keeps the loaded 12, 0 is raised to 1, 5000 is cut to 2000 and 33.5
  // passes with its fraction.
  const TCase cases[] = {{"abc", 12.0}, {"0", 1.0}, {"5000", 2000.0}, {"33.5", 33.5}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    dialog.LoadBrush(Pen());
    dialog.EditName->setText(QStringLiteral("Renamed"));
    dialog.CheckBoxPressSize->setChecked(false);
    SetSizeText(c.text);
    CBrushInfo target = Pen();
    // The target starts with the opposite setting, so the false checked below can only come from
    // the dialog.
    target.pressWidth = true;
    ASSERT_TRUE(dialog.StoreBrush(target));
    EXPECT_EQ(target.name, u"Renamed");
    EXPECT_FALSE(target.pressWidth);
    EXPECT_EQ(target.size, c.size);
    // Both sizes are written, so the stored brush does not count as resized.
    EXPECT_EQ(target.baseSize, c.size);
    EXPECT_DOUBLE_EQ(target.minR, 0.25);
    EXPECT_DOUBLE_EQ(target.alpha, 0.5);
  }
}

TEST_F(BrushDesign, ANewBrushTakesTheDefaultsOfItsStyle) {
  dialog.LoadBrush(Pen());
  dialog.SetDefaultsForType(0);
  // Setting the index by code does not emit activated, which Qt keeps for a choice by the user, so
  // the next line sends it.
  dialog.ComboBoxType->setCurrentIndex(3);
  emit dialog.ComboBoxType->activated(3);
  EXPECT_EQ(dialog.GetBrushInfo().type, 3);
  EXPECT_EQ(dialog.ComboBoxWidth->currentText(), QStringLiteral("50"));
  EXPECT_EQ(dialog.LabelMinValue->text(), QStringLiteral("70%"));
  EXPECT_TRUE(dialog.CheckBoxPressTrans->isChecked());
  CBrushInfo target;
  // The target gets its type first; the size, the minimum width and the pressure setting then come
  // from the dialog.
  target.SetType(dialog.GetBrushInfo().type);
  ASSERT_TRUE(dialog.StoreBrush(target));
  EXPECT_EQ(target.type, 3);
  EXPECT_EQ(target.size, 50.0);
  EXPECT_DOUBLE_EQ(target.minR, 0.7);
  EXPECT_TRUE(target.pressTrans);
}

TEST_F(BrushDesign, TheArrowsStepTheSize) {
  dialog.LoadBrush(Pen());
  SetSizeText("31");
  dialog.UpDownSize->Step(1);
  EXPECT_EQ(dialog.ComboBoxWidth->currentText(), QStringLiteral("32"));
  EXPECT_EQ(dialog.GetBrushInfo().size, 32.0);
  // A step from a fraction lands on the whole number 10 and not on 10.5.
  SetSizeText("9.5");
  dialog.UpDownSize->Step(1);
  EXPECT_EQ(dialog.ComboBoxWidth->currentText(), QStringLiteral("10"));
  // A text without a number gives the step nothing to start from and is left as it stands.
  SetSizeText("abc");
  dialog.UpDownSize->Step(1);
  EXPECT_EQ(dialog.ComboBoxWidth->currentText(), QStringLiteral("abc"));
}

TEST_F(BrushDesign, ThePressureCurveFollowsThePressAcrossIt) {
  // The left end gives 0.01 and not 0, and x 40 gives the neutral 1. The value at 79 fits a rise
  // of 3 over 40 pixels: 1 + 39 * 3 / 40 = 3.925.
  EXPECT_DOUBLE_EQ(TFormBrushDesign::ExponentAt(0), 0.01);
  EXPECT_DOUBLE_EQ(TFormBrushDesign::ExponentAt(40), 1.0);
  EXPECT_DOUBLE_EQ(TFormBrushDesign::ExponentAt(79), 3.925);
  dialog.LoadBrush(Pen());
  dialog.show();
  QTest::mousePress(dialog.PaintBoxPress, Qt::LeftButton, {}, QPoint(79, 40));
  QTest::mouseRelease(dialog.PaintBoxPress, Qt::LeftButton, {}, QPoint(79, 40));
  EXPECT_DOUBLE_EQ(dialog.GetBrushInfo().control, 3.925);
  // The right button puts back 1, the value of x 40, although the click is at x 10.
  QTest::mouseClick(dialog.PaintBoxPress, Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_DOUBLE_EQ(dialog.GetBrushInfo().control, 1.0);
  dialog.hide();
}

TEST_F(BrushDesign, TheMinimumWidthBarStoresOnRelease) {
  dialog.LoadBrush(Pen());
  dialog.show();
  QTest::mousePress(dialog.PaintBoxMin, Qt::LeftButton, {}, QPoint(99, 8));
  QTest::mouseRelease(dialog.PaintBoxMin, Qt::LeftButton, {}, QPoint(99, 8));
  // The loaded pen has 0.25, so a value above 0.9 has to come from the press near the right end.
  EXPECT_GT(dialog.GetBrushInfo().minR, 0.9);
  dialog.hide();
}

TEST_F(BrushDesign, AScriptFromElsewhereIsCopiedInUnderATimedName) {
  const fs::path outside = dir.Path() / "elsewhere";
  fs::create_directory(outside);
  std::ofstream(outside / "wave.bs") << "-- a script\n";
  CBrushInfo brush;
  brush.SetTypeProgram();
  brush.name = u"Wave";
  // The full path places the script outside the library folder, which is what makes the dialog
  // copy it.
  brush.scriptFile = Utf8ToWide((outside / "wave.bs").generic_string());
  dialog.LoadBrush(brush);
  CBrushInfo target;
  target.SetTypeProgram();
  ASSERT_TRUE(dialog.StoreBrush(target));
  const std::string name = WideToUtf8(target.scriptFile);
  // The time goes between the stem and the ending, so wave.bs becomes wave_, the time and .bs. The
  // brush keeps only this bare name, without a folder.
  EXPECT_EQ(name.rfind("wave_", 0), 0u) << name;
  EXPECT_EQ(name.substr(name.size() - 3), ".bs");
  EXPECT_EQ(name.find('/'), std::string::npos);
  EXPECT_TRUE(fs::exists(dir.Path() / "brush_script" / name));

  // The same script stored again in the same second replaces that copy.
  EXPECT_TRUE(dialog.StoreBrush(target));
}

TEST_F(BrushDesign, AScriptThatCannotBeCopiedWarnsAndChangesNothing) {
  const fs::path outside = dir.Path() / "elsewhere";
  fs::create_directory(outside);
  std::ofstream(outside / "wave.bs") << "-- a script\n";
  // The script itself can be read; the copy fails because the library folder does not exist.
  dialog.SetLibrary({Utf8ToWide(dir.File("no_such_folder/")), {}, nullptr});
  CBrushInfo brush;
  brush.SetTypeProgram();
  brush.name = u"Wave";
  brush.scriptFile = Utf8ToWide((outside / "wave.bs").generic_string());
  dialog.LoadBrush(brush);
  CBrushInfo target;
  target.SetTypeProgram();
  target.name = u"Old";
  // The host is installed after LoadBrush, so the one warning counted below comes from StoreBrush.
  CWarnings warnings;
  EXPECT_FALSE(dialog.StoreBrush(target));
  ASSERT_EQ(warnings.texts.size(), 1u);
  EXPECT_NE(warnings.texts[0].find(u"wave.bs"), std::u16string::npos);
  // The target keeps even its old name, so the failed copy stops the store before a field is
  // written.
  EXPECT_EQ(target.name, u"Old");
  EXPECT_TRUE(target.scriptFile.empty());
}

TEST_F(BrushDesign, AMissingTipIsNamedAndForgotten) {
  CBrushInfo brush;
  brush.SetTypeBitmap();
  brush.materialFile = u"gone.png";
  dialog.LoadBrush(brush);
  // The name is dropped from the dialog's brush only; the brush passed in keeps it, and the status
  // bar tells the user which file was not found.
  EXPECT_TRUE(dialog.GetBrushInfo().materialFile.empty());
  EXPECT_TRUE(dialog.StatusBar->currentMessage().contains(QStringLiteral("gone.png")));

  // One letter is no valid image, yet the name is kept: loading asks only that the file exists.
  std::ofstream(dir.Path() / "brush_bitmap" / "here.png") << "x";
  brush.materialFile = u"here.png";
  dialog.LoadBrush(brush);
  EXPECT_EQ(dialog.GetBrushInfo().materialFile, u"here.png");
}

// The sample stroke under the dialog is drawn when it opens and follows what the user sets: a larger
// size typed in inks more of it, the pressure box changes it, and the erase type shows a grey sample
// rubbed through to the checkerboard.
TEST_F(BrushDesign, TheSampleStrokeFollowsTheSizeAndTheType) {
  CBrushInfo pen = Pen();
  pen.size = pen.baseSize = 4.0;
  // A minimum width of 0 lets pressure thin the stroke fully, so switching the pressure box later
  // makes a visible difference. Full opacity gives pure black pixels to count.
  pen.minR = 0;
  pen.alpha = 1.0;
  dialog.LoadBrush(pen);
  dialog.show();
  // This is a reference to the dialog's own image, so each later count sees the sample as last
  // drawn.
  const CImage32& preview = dialog.PreviewImage();
  const auto count = [&preview](std::uint32_t colour) {
    int n = 0;
    // The outermost pixel on each side is left out of the count.
    for (int y = 1; y < preview.GetHeight() - 1; ++y) {
      for (int x = 1; x < preview.GetWidth() - 1; ++x) n += preview.GetPixel(x, y) == colour ? 1 : 0;
    }
    return n;
  };
  const int thin = count(0xFF000000u);
  EXPECT_GT(thin, 0) << "drawn when the dialog opens";
  const QImage shown = dialog.PaintBoxPrev->grab().toImage();
  int shownInk = 0;
  for (int y = 0; y < shown.height(); ++y) {
    // The grabbed picture may not match the image pixel for pixel, so near-black counts as ink and
    // half the amount is enough.
    for (int x = 0; x < shown.width(); ++x) shownInk += qGray(shown.pixel(x, y)) < 40 ? 1 : 0;
  }
  EXPECT_GT(shownInk, thin / 2) << "and shown";

  SetSizeText("16");
  const int thick = count(0xFF000000u);
  EXPECT_GT(thick, thin * 2);
  dialog.CheckBoxPressSize->click();
  EXPECT_NE(count(0xFF000000u), thick) << "the pressure box changes the sample";

  int erase = -1;
  // The position of the erase type is not assumed: each type is chosen in turn until the dialog
  // reports it. The loop stops there, so the counts below see the erase sample.
  for (int i = 0; i < dialog.ComboBoxType->count() && erase < 0; ++i) {
    dialog.ComboBoxType->setCurrentIndex(i);
    emit dialog.ComboBoxType->activated(i);
    if (dialog.GetBrushInfo().GetType() == static_cast<std::int32_t>(BrushType::Erase)) erase = i;
  }
  ASSERT_GE(erase, 0);
  EXPECT_GT(count(0xFFB0B0B0u), 0) << "the grey sample layer";
  EXPECT_GT(count(0xFFE8E8E8u), 0) << "the checkerboard where it is rubbed out";
  EXPECT_EQ(count(0xFF000000u), 0);
}

// A script brush's preview is drawn on a thread of its own: the dialog shows at once with a script that
// never ends, and says so in its status bar once the script is stopped.
TEST_F(BrushDesign, AScriptPreviewNeverHoldsTheDialog) {
  // The limits are shared beyond this dialog, so they are saved here and put back at the end.
  const TScriptLimits saved = ScriptLimits();
  // The script may run for 300 ms, which is longer than the 200 ms allowed for showing the dialog.
  // Drawing the sample before show returns would therefore fail the time check.
  ScriptLimits().callMs = 300;
  std::ofstream(dir.Path() / "brush_script" / "endless.bs")
      << "function main(x, y, p) while true do end end\n";
  CBrushInfo brush;
  brush.SetTypeProgram();
  brush.name = u"Endless";
  brush.scriptFile = Utf8ToWide(dir.File("brush_script/endless.bs"));
  dialog.LoadBrush(brush);
  const auto start = std::chrono::steady_clock::now();
  dialog.show();
  QApplication::processEvents();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  const QString said = Utf8ToQString(ScriptStopText(ScriptStop::Time));
  // This waits at most 300 times 10 ms, about three seconds, and qWait keeps events running so
  // that the message can arrive. Only the start is compared, since more text may follow.
  for (int i = 0; i < 300 && !dialog.StatusBar->currentMessage().startsWith(said); ++i) QTest::qWait(10);
  EXPECT_TRUE(dialog.StatusBar->currentMessage().startsWith(said))
      << dialog.StatusBar->currentMessage().toStdString();
  dialog.hide();
  // The script was stopped for exceeding its time, so it is released again along with the limits,
  // and later tests start as this one did.
  ResumeScript(brush.scriptFile);
  ScriptLimits() = saved;
}

}  // namespace
}  // namespace zenk
