// The tool options window: one panel a tool, its options in the tool state, the handlers that act at
// once, its stored keys and its previews.
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <QRegularExpression>

#include <functional>
#include <set>
#include <utility>

#include "core/base/config_file.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/input/manga_event_mouse.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_system.h"
#include "core/lang/caption_table.h"
#include "core/lang/ui_language.h"
#include "platform/caption_applier.h"
#include "platform/image_panel.h"
#include "support/caption_check.h"
#include "ui/panels/align/align_win.h"
#include "ui/panels/tool_options/control_win_fixture.h"
#include "ui/panels/tool_options/stamp_pattern_source.h"
#include "ui/panels/toolbar/toolbar_win.h"

namespace zenk::test {
namespace {

// Drives the tool options window as a user would and compares what it shows with the tool state,
// the host's records and a settings store. Most options are changed on a control and arrive in the
// tool state at the next SyncToolState, which a timer also performs; the opacity, the stroke shape
// and the object modes act at once. The settings tests load or save through a CConfigFile, and the
// restart test carries one into a second host. The preview tests read the two stamp images pixel
// by pixel. Tests that change the interface language put 0 back at their end, because it outlives
// the window.
constexpr std::uint32_t kWhite = 0xffffffffu;
constexpr std::uint32_t kCheckerGrey = 0xffd0d0d0u;

using ControlWindow = ControlWindowTest;

// Without a document the window still has to convert lengths, at 600 dpi, and still has to pass
// modes on to the tool state.
class ControlWindowWithoutDocument : public ControlWindowTest {
 protected:
  ControlWindowWithoutDocument() : ControlWindowTest(false) {}
};

TEST_F(ControlWindow, EachToolOfTheToolbarShowsItsPanelIconAndName) {
  SetUiLanguage(1);
  // The fixture's window was built before the language changed. A new one takes its texts in
  // language 1, which the tool names in kToolPanels are compared with.
  Renew();
  auto* toolbar = new TFormToolbar(*host);
  host->windows.Add(toolbar);
  form->SetShown(true);
  ASSERT_EQ(std::size(kToolPanels), 26u);
  for (std::int32_t index = 0; index < 26; ++index) {
    const TToolPanel& row = kToolPanels[index];
    SCOPED_TRACE(row.tool);
    // The tool is chosen through the toolbar window here and not through Select, so the test also
    // covers the way from a toolbar index to the panel. The table therefore has to keep the
    // toolbar's order.
    toolbar->SelectTool(index, true);
    ASSERT_NE(form->ShownPanel(), nullptr);
    EXPECT_EQ(form->ShownPanel()->objectName().toStdString(), row.panel);
    // Collecting the visible panels in a set and comparing the whole set also catches a panel left
    // over from the previous tool, which a check of ShownPanel alone would miss.
    std::set<std::string> shown;
    for (QWidget* child : form->findChildren<QWidget*>(QRegularExpression("^Panel"))) {
      if (child->isVisibleTo(form)) shown.insert(child->objectName().toStdString());
    }
    std::set<std::string> expected{row.panel};
    if (row.paint) expected.insert("PanelBrushType");
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(form->ShownPanel()->isEnabled());
    // The header and the stroke-shape row come on top of the panel.
    const int least = row.designHeight + 32 + (row.paint ? 28 : 0);
    EXPECT_GE(form->height(), least);
    EXPECT_GE(form->width(), 185);
    EXPECT_EQ(form->findChild<QLabel*>("LabelTool")->text().toStdString(), row.tool);
    // The toolbar's picture of the tool, on white.
    const QImage icon = form->findChild<CImagePanel*>("PaintBoxTool")->grab().toImage();
    bool drawn = false;
    for (int y = 0; y < icon.height(); ++y) {
      // The mask drops the alpha byte, so a pixel counts as drawn when its colour differs from
      // white.
      for (int x = 0; x < icon.width(); ++x) drawn = drawn || (icon.pixel(x, y) & 0xffffffu) != 0xffffffu;
    }
    EXPECT_TRUE(drawn);
  }
  SetUiLanguage(0);
}

TEST_F(ControlWindow, TheViewToolsWithoutOptionsSayThatInEachLanguage) {
  for (const auto& [language, text] : {std::pair{0, u"ツール設定はありません"},
                                       std::pair{1, u"No Tool Settings"}, std::pair{2, u"没有工具设置"}}) {
    // The language has to be set before the window is built, so each round makes its own host and
    // window.
    SetUiLanguage(language);
    CTestPanelHost other;
    auto* window = new TFormControl(other);
    other.windows.Add(window);
    other.ToolState().SelectHand();
    // Tells the window directly to follow the tool record, since this test does not go through
    // ToolChanged.
    window->ShowToolPanel();
    window->SetShown(true);
    EXPECT_EQ(window->findChild<QLabel*>("LabelNoToolOption")->text(), QString::fromUtf16(text));
    EXPECT_EQ(window->windowTitle(), QString::fromUtf16(language == 0   ? u"ツールオプション"
                                                        : language == 1 ? u"Option"
                                                                        : u"工具选项"));
    // The lists are filled from the window's texts in the interface language.
    EXPECT_EQ(window->findChild<QComboBox*>("ComboBoxBrushType")->itemText(6),
              QString::fromUtf16(language == 0   ? u"曲線"
                                 : language == 1 ? u"Curve"
                                                 : u"曲线"));
  }
  SetUiLanguage(0);
}

TEST_F(ControlWindow, EveryToolsPanelShowsItsControlsWholeAtOneWidthInEachLanguage) {
  for (const int language : {0, 1, 2}) {
    SetUiLanguage(language);
    CTestPanelHost other;
    auto* window = new TFormControl(other);
    other.windows.Add(window);
    window->SetShown(true);
    // Measured once before the loop over the tools, so every panel is held to the same width and
    // not merely to that of the tool before it.
    const int width = window->width();
    for (const TToolPanel& row : kToolPanels) {
      SCOPED_TRACE(::testing::Message() << "language " << language << ", " << row.tool);
      (other.ToolState().*row.select)();
      other.windows.ToolChanged();
      // Layout changes after a tool change are delivered as events. Without this the positions and
      // sizes below could still be those of the previous panel.
      QApplication::processEvents();
      // One width for all tools: a tool change never pushes the window under its neighbours.
      EXPECT_EQ(window->width(), width);
      for (QWidget* control : window->findChildren<QWidget*>()) {
        // Hidden panels are skipped, and so are controls other than check boxes, radio buttons and
        // labels, whose size hint follows their text and so changes with the language.
        if (!control->isVisibleTo(window) ||
            !(qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control) ||
              qobject_cast<QLabel*>(control))) {
          continue;
        }
        // Whole inside the window's frame, which is what the screen shows.
        const QRect inFrame(control->mapTo(&window->Dock(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(window->Dock().rect().contains(inFrame)) << control->objectName().toStdString();
        // A control narrower than its size hint would cut off its text even when its rectangle
        // lies inside the frame.
        EXPECT_GE(control->width(), control->sizeHint().width()) << control->objectName().toStdString();
      }
    }
  }
  SetUiLanguage(0);
}

TEST_F(ControlWindow, EveryCaptionRowFindsItsControl) {
  EXPECT_TRUE(frelin_test::MissingCaptionTargets(*form, FindCaptionRows("TFormControl")).isEmpty());
}

TEST_F(ControlWindow, TheFirstCopyOverwritesTheToolStateDefaultsWithTheControls) {
  // No control has been touched yet, so the values below are what the window starts with, written
  // over whatever the tool state held.
  form->SyncToolState();
  const CMangaControl& c = Control();
  EXPECT_EQ(c.fillWidth, 15.0);
  EXPECT_EQ(c.divideY, 4);
  EXPECT_EQ(c.gradFill, 0);
  EXPECT_EQ(c.stampMode, 1);
  EXPECT_EQ(c.stampType, 1);
  // The soft edge belongs to stamp type 1; type 0 switches it off, as the "stamp solid" option
  // below checks.
  EXPECT_TRUE(host->GetControl().GetStampBrush().softEdge);
  EXPECT_FALSE(c.spoitIgnoreColor);
  EXPECT_TRUE(c.spoitIgnoreDraft);
  EXPECT_TRUE(c.fillAA);
  EXPECT_EQ(c.fillOpacity, 255);
  EXPECT_EQ(c.dotSize, 1);
  EXPECT_EQ(c.fillRoundRatio, 1.0);
}

TEST_F(ControlWindow, WithoutAPressurePenThePressureBoxesAreDisabledButStillCount) {
  form->SetPressureAvailable(false);
  for (const char* name : {"CheckBoxBrushPress", "CheckBoxErasePressureSize", "CheckBoxErasePressureTrans"}) {
    EXPECT_FALSE(Find<QCheckBox>(name)->isEnabled()) << name;
  }
  // setChecked also works on a disabled box, while click() would do nothing there. The copy reads
  // the check mark whether or not the box is enabled.
  Find<QCheckBox>("CheckBoxErasePressureTrans")->setChecked(true);
  form->SyncToolState();
  EXPECT_TRUE(Control().GetEraserBrush().pressTrans);
  EXPECT_TRUE(Control().brushPressure);
}

// Each option reaches the tool state at the next copy, not before.
TEST_F(ControlWindow, EveryOptionReachesTheToolStateAtTheNextCopy) {
  // One row of the table: how the user changes the option, and a test of the tool state that has
  // to be false before the change and true after it.
  struct TOption {
    const char* name;
    std::function<void(ControlWindow&)> change;
    std::function<bool(CMangaControl&)> reached;
  };
  // Builds a change that clicks a box. click() does nothing on a disabled button, so Reveal first
  // selects a tool whose panel enables it. The name is captured as a pointer, which is fine for
  // the string literals used here.
  const auto toggle = [](const char* box) {
    return [box](ControlWindow& t) {
      QCheckBox* check = t.Find<QCheckBox>(box);
      t.Reveal(check);
      check->click();
    };
  };
  const auto pick = [](const char* combo, int index) {
    // setCurrentIndex does not emit activated, so what reaches the tool state here comes from the
    // copy and not from a handler for the user's pick.
    return [combo, index](ControlWindow& t) { t.Find<QComboBox>(combo)->setCurrentIndex(index); };
  };
  const auto type = [](const char* edit, const char* text) {
    return [edit, text](ControlWindow& t) { t.Type(t.Find<QLineEdit>(edit), QString::fromLatin1(text)); };
  };
  // Options that start switched on are tested for being off, such as brush AA, so that each row
  // sees a real change. Some rows type a number beyond the range and expect the limit: 9 becomes 3
  // for the dot size, 40 becomes 32 for the bucket and 1200 becomes 1000 for the division. The two
  // division rows first click CheckBoxEnvDiv, since the spacing fields are disabled while it is
  // checked and choosing a tool does not change that.
  const TOption options[] = {
      {"brush AA", toggle("CheckBoxBrushAA"), [](CMangaControl& c) { return !c.brushAA; }},
      {"pressure", toggle("CheckBoxBrushPress"), [](CMangaControl& c) { return !c.brushPressure; }},
      {"dither", toggle("CheckBoxBrushDither"), [](CMangaControl& c) { return c.brushDither; }},
      {"curve", toggle("CheckBoxBrushBezier"), [](CMangaControl& c) { return !c.strokeCurve; }},
      {"stabiliser", pick("ComboBoxBrushBuffer", 7), [](CMangaControl& c) { return c.stabilizer == 7; }},
      {"eraser dither", toggle("CheckBoxEraseDither"), [](CMangaControl& c) { return c.eraseDither; }},
      {"eraser size by pressure", toggle("CheckBoxErasePressureSize"),
       [](CMangaControl& c) { return !c.GetEraserBrush().pressWidth; }},
      {"eraser opacity by pressure", toggle("CheckBoxErasePressureTrans"),
       [](CMangaControl& c) { return c.GetEraserBrush().pressTrans; }},
      {"eraser soft edge", toggle("CheckBoxEraseFade"),
       [](CMangaControl& c) { return c.GetEraserBrush().softEdge; }},
      {"dot size", type("EditDot", "3"), [](CMangaControl& c) { return c.dotSize == 3; }},
      {"dot size above its range", type("EditDot", "9"), [](CMangaControl& c) { return c.dotSize == 3; }},
      {"stamp copy", pick("ComboBoxStampMode", 0), [](CMangaControl& c) { return c.stampMode == 0; }},
      {"stamp solid", pick("ComboBoxStampType", 0),
       [](CMangaControl& c) { return c.stampType == 0 && !c.GetStampBrush().softEdge; }},
      {"stamp dither", pick("ComboBoxStampType", 2), [](CMangaControl& c) { return c.stampType == 2; }},
      {"eyedropper colour", toggle("CheckBoxSpoitIgnore"),
       [](CMangaControl& c) { return c.spoitIgnoreColor; }},
      {"eyedropper drafts", toggle("CheckBoxSpoitDraft"),
       [](CMangaControl& c) { return !c.spoitIgnoreDraft; }},
      {"fill AA", toggle("CheckBoxFillAA"), [](CMangaControl& c) { return !c.fillAA; }},
      {"fill centre", toggle("CheckBoxFillCenter"), [](CMangaControl& c) { return c.fillCenter; }},
      {"fill odd-even", toggle("CheckBoxFillOddEven"), [](CMangaControl& c) { return c.fillOddEven; }},
      {"fill aspect", toggle("CheckBoxFillAspect"), [](CMangaControl& c) { return c.fillAspect; }},
      {"fill round", toggle("CheckBoxFillRound"), [](CMangaControl& c) { return c.fillRound; }},
      {"fill width typed", type("EditFillWidth", "22"), [](CMangaControl& c) { return c.fillWidth == 22; }},
      {"bucket reference", pick("ComboBoxBucketType", 1), [](CMangaControl& c) { return c.bucketType == 1; }},
      {"bucket extend", type("EditBucketExtend", "40"),
       [](CMangaControl& c) { return c.bucketExtend == 32; }},
      {"bucket AA", toggle("CheckBoxBucketAA"), [](CMangaControl& c) { return c.bucketAA; }},
      {"bucket protect", toggle("CheckBoxBucketProtect"), [](CMangaControl& c) { return !c.bucketProtect; }},
      {"gradient type", pick("ComboBoxGradType", 2), [](CMangaControl& c) { return c.gradType == 2; }},
      {"gradient wrap", pick("ComboBoxGradWrap", 1), [](CMangaControl& c) { return c.gradWrap == 1; }},
      {"gradient fill", pick("ComboBoxGradFill", 1), [](CMangaControl& c) { return c.gradFill == 1; }},
      {"select AA", toggle("CheckBoxSelectAA"), [](CMangaControl& c) { return !c.selectAA; }},
      {"select centre", toggle("CheckBoxSelectCenter"), [](CMangaControl& c) { return c.selectCenter; }},
      {"select odd-even", toggle("CheckBoxSelectOddEven"), [](CMangaControl& c) { return c.selectOddEven; }},
      {"select aspect", toggle("CheckBoxSelectAspect"), [](CMangaControl& c) { return c.selectAspect; }},
      {"select round", toggle("CheckBoxSelectRound"), [](CMangaControl& c) { return c.selectRound; }},
      {"wand reference", pick("ComboBoxWandType", 1), [](CMangaControl& c) { return c.wandType == 1; }},
      {"wand extend", type("EditWandExtend", "5"), [](CMangaControl& c) { return c.wandExtend == 5; }},
      {"wand selection", toggle("CheckBoxWandRef"), [](CMangaControl& c) { return !c.wandRef; }},
      {"wand AA", toggle("CheckBoxWandAA"), [](CMangaControl& c) { return c.wandAA; }},
      {"selection pen AA", toggle("CheckBoxSelectPenAA"), [](CMangaControl& c) { return !c.selectPenAA; }},
      {"move picks layer", toggle("CheckBoxMoveActive"), [](CMangaControl& c) { return c.moveActive; }},
      {"divide settings", toggle("CheckBoxEnvDiv"), [](CMangaControl& c) { return !c.divideUseEnv; }},
      {"divide x", [&](ControlWindow& t) { toggle("CheckBoxEnvDiv")(t), type("EditDivWidth", "12")(t); },
       [](CMangaControl& c) { return c.divideX == 12; }},
      {"divide y", [&](ControlWindow& t) { toggle("CheckBoxEnvDiv")(t), type("EditDivHeight", "1200")(t); },
       [](CMangaControl& c) { return c.divideY == 1000; }},
      {"divide unit x", pick("ComboBoxDivWidthUnit", 1), [](CMangaControl& c) { return c.divideUnitX == 1; }},
      {"divide unit y", pick("ComboBoxDivHeightUnit", 1),
       [](CMangaControl& c) { return c.divideUnitY == 1; }},
  };
  for (const TOption& option : options) {
    SCOPED_TRACE(option.name);
    // A window of its own for each option, so that one change cannot hide another.
    Renew();
    // With the pressure boxes disabled, the clicks of the pressure rows would have no effect.
    form->SetPressureAvailable(true);
    // Taken after Renew, which destroys the previous host; a reference from the round before would
    // dangle.
    CMangaControl& control = Control();
    form->SyncToolState();
    // Guards the row itself: if the condition already held after the first copy, the check after
    // the change would prove nothing.
    EXPECT_FALSE(option.reached(control));
    option.change(*this);
    form->SyncToolState();
    EXPECT_TRUE(option.reached(control));
  }
}

TEST_F(ControlWindow, TheTextToolReadsItsOptionFromTheWindow) {
  Select(&TMangaToolState::SelectText);
  // This option is asked from the window itself, so the click shows in the answer without a copy
  // in between.
  EXPECT_FALSE(form->IsTextAntiAliased());
  Find<QCheckBox>("CheckBoxTextAA")->click();
  EXPECT_TRUE(form->IsTextAntiAliased());
}

TEST_F(ControlWindow, TheTimerCopiesTheOptions) {
  Find<QCheckBox>("CheckBoxFillCenter")->setChecked(true);
  // No event loop has run since the box was set, so the timer had no chance to fire and the option
  // cannot have arrived yet.
  EXPECT_FALSE(Control().fillCenter);
  // A busy machine may fire the timer late.
  EXPECT_TRUE(QTest::qWaitFor([this] { return Control().fillCenter != 0; }, 10000));
}

TEST_F(ControlWindow, TheStrokeShapeActsAtOnceAndOnlyWhenTheUserPicksIt) {
  Select(&TMangaToolState::SelectBrush);
  // Changing the index from code emits no activated signal, which is what separates this step from
  // the user's pick through Choose below.
  Find<QComboBox>("ComboBoxBrushType")->setCurrentIndex(4);
  form->SyncToolState();
  EXPECT_EQ(Control().strokeShape, 0) << "the copy never sets the shape";
  Choose("ComboBoxBrushType", 5);
  EXPECT_TRUE(Control().IsEllipseMode());
}

TEST_F(ControlWindow, TheOpacityNumberAndArrowsSetTheBarAndTheOpacity) {
  QLineEdit* number = Find<QLineEdit>("EditFillAlpha");
  // The text arrives key by key, as 1, 15 and 150, and the last one is pulled back to 100 in the
  // field.
  Type(number, "150");
  EXPECT_EQ(number->text(), "100");
  EXPECT_EQ(Control().fillOpacity, 255);
  Type(number, "0");
  EXPECT_EQ(number->text(), "1");
  // 1 % of 255 is 2.55, which rounds to 3.
  EXPECT_EQ(Control().fillOpacity, 3);
  Type(number, "5x");
  // After the first key the opacity is 5 % of 255 = 12.75, rounded to 13. The x makes the text
  // unreadable as a number and leaves that value standing.
  EXPECT_EQ(Control().fillOpacity, 13) << "5, then a text that is no number changes nothing";
  Type(number, "60");
  Arrow("UpDownFillAlpha", false);
  EXPECT_EQ(number->text(), "59");
  EXPECT_EQ(Control().fillOpacity, 150);  // 59 % of 255 = 150.45
  Arrow("UpDownFillAlpha", true);
  Arrow("UpDownFillAlpha", true);
  EXPECT_EQ(number->text(), "61");
  EXPECT_EQ(Control().fillOpacity, 156);  // 155.55
  // The opacity never passes through the timer: a copy leaves it alone.
  form->SyncToolState();
  EXPECT_EQ(Control().fillOpacity, 156);
}

TEST_F(ControlWindow, DraggingTheOpacityBarSetsTheNumberAndTheOpacityOnRelease) {
  // 57.3 % of 255 is 146.115, which rounds down.
  EXPECT_EQ(FillOpacityFromPercent(57.3), 146);
  EXPECT_EQ(FillOpacityFromPercent(50.0), 128) << "127.5 rounds away from zero";
  Select(&TMangaToolState::SelectFillRect);
  form->SetShown(true);
  auto* bar = Find<CImagePanel>("PaintBoxFillAlpha");
  QLineEdit* number = Find<QLineEdit>("EditFillAlpha");
  // The positions below are worked out for this width, so another width stops the test here
  // instead of failing each number in turn.
  ASSERT_EQ(bar->width(), 62);
  // 62 pixels hold 0 to 100: x = 35 is 56.45 %, x = 31 is 50 %.
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 9));
  QTest::mouseMove(bar, QPoint(35, 9));
  // The bar was pressed at 10 and dragged to 35, but the tool state keeps its old opacity until
  // the button is released.
  EXPECT_EQ(Control().fillOpacity, 255) << "nothing changes while dragging";
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(35, 9));
  EXPECT_EQ(number->text(), "56");
  // The opacity comes from the exact position and not from the number shown: 56.45 % of 255 is
  // 143.95, so 144, while the rounded 56 % would give 143.
  EXPECT_EQ(Control().fillOpacity, 144);
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(31, 9));
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(31, 9));
  EXPECT_EQ(number->text(), "50");
  EXPECT_EQ(Control().fillOpacity, 128);
  // At the left end the opacity is 0 while the number stays within its range.
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(0, 9));
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(0, 9));
  EXPECT_EQ(number->text(), "1");
  EXPECT_EQ(Control().fillOpacity, 0);
}

TEST_F(ControlWindowWithoutDocument, TheFillWidthShowsInEachUnitAndStepsOnlyInPixels) {
  Select(&TMangaToolState::SelectFillLine);
  QLineEdit* width = Find<QLineEdit>("EditFillWidth");
  EXPECT_EQ(width->text(), "15");
  Choose("ComboBoxFillWidth", 1);
  // 15 / 600 × 2.54 = 0.0635 cm, shown with two decimals.
  EXPECT_EQ(width->text(), "0.06") << "15 px at 600 dpi";
  EXPECT_FALSE(Find<CUpDown>("UpDownFillWidth")->isEnabled());
  // Step is called directly because a click on a disabled arrow would not reach it; the step
  // itself has to leave the width alone too.
  Find<CUpDown>("UpDownFillWidth")->Step(1);
  EXPECT_EQ(width->text(), "0.06") << "the arrows step pixels only";
  Choose("ComboBoxFillWidth", 2);
  // 15 / 600 = 0.025 inch, shown with two decimals.
  EXPECT_EQ(width->text(), "0.03");
  Choose("ComboBoxFillWidth", 0);
  // The width is kept apart from the text shown. Read back from the field, 0.03 inch would come to
  // 18 px and not to 15.
  EXPECT_EQ(width->text(), "15");
  EXPECT_TRUE(Find<CUpDown>("UpDownFillWidth")->isEnabled());
  Arrow("UpDownFillWidth", true);
  EXPECT_EQ(width->text(), "16");
  form->SyncToolState();
  EXPECT_EQ(Control().fillWidth, 16.0);
  Type(width, "1");
  Arrow("UpDownFillWidth", false);
  EXPECT_EQ(width->text(), "1") << "never below one pixel";
  Type(width, "abc");
  form->SyncToolState();
  // The last number typed was 1, so the copy has to leave 1 in place and neither fail nor write 0.
  EXPECT_EQ(Control().fillWidth, 1.0) << "a text that is no number keeps the width";
  for (const bool up : {true, false}) {
    // Typing an empty text leaves just the Delete key, so the field is really empty when the arrow
    // is clicked.
    Type(width, "");
    Arrow("UpDownFillWidth", up);
    EXPECT_EQ(width->text(), "") << "an empty field has no number to step";
  }
  form->SyncToolState();
  EXPECT_EQ(Control().fillWidth, 1.0);
}

TEST_F(ControlWindow, ChoosingARoundingRatioSwitchesRoundingOnAndFreesTheRectanglesAntiAliasing) {
  Select(&TMangaToolState::SelectFillRect);
  auto* aa = Find<QCheckBox>("CheckBoxFillAA");
  auto* round = Find<QCheckBox>("CheckBoxFillRound");
  EXPECT_FALSE(aa->isEnabled()) << "a plain rectangle has no edge to smooth";
  // Choose also emits activated, as a user's pick does. The third item stands for 60 %.
  Choose("ComboBoxFillRound", 2);
  EXPECT_TRUE(round->isChecked());
  EXPECT_TRUE(aa->isEnabled());
  form->SyncToolState();
  EXPECT_DOUBLE_EQ(Control().fillRoundRatio, 0.6);
  // Switching rounding off makes the rectangle plain again, so anti-aliasing is disabled with it.
  // It also gives the arrow below something to switch back on.
  round->click();
  EXPECT_FALSE(aa->isEnabled());
  // The arrows step the ratio by 5 and switch rounding on too.
  Arrow("UpDownFillRound", false);
  EXPECT_TRUE(round->isChecked());
  form->SyncToolState();
  // One step down from the 60 % chosen above: 60 − 5 = 55.
  EXPECT_DOUBLE_EQ(Control().fillRoundRatio, 0.55);

  Select(&TMangaToolState::SelectSelectRect);
  EXPECT_FALSE(Find<QCheckBox>("CheckBoxSelectAA")->isEnabled());
  // The selection panel has its own ratio and boxes, so the same rules are checked a second time
  // there.
  Arrow("UpDownSelectRound", true);
  EXPECT_TRUE(Find<QCheckBox>("CheckBoxSelectRound")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("CheckBoxSelectAA")->isEnabled());
  form->SyncToolState();
  EXPECT_DOUBLE_EQ(Control().selectRoundRatio, 1.0) << "the ratio stays within 0 to 100 %";
}

TEST_F(ControlWindow, EachToolEnablesTheOptionsItUses) {
  // A row names controls that have to be enabled and others that have to be disabled for one tool.
  // The lists are samples of the panel, so a control missing from both is simply not checked.
  struct TEnables {
    const char* tool;
    TSelectTool select;
    std::vector<const char*> enabled;
    std::vector<const char*> disabled;
  };
  const TEnables cases[] = {
      {"Fill Rect",
       &TMangaToolState::SelectFillRect,
       {"CheckBoxFillRound", "ComboBoxFillRound", "CheckBoxFillAspect", "CheckBoxFillCenter"},
       {"EditFillWidth", "ComboBoxFillWidth", "CheckBoxFillOddEven", "CheckBoxFillAA"}},
      {"Fill Polygon",
       &TMangaToolState::SelectFillPolygon,
       {"CheckBoxFillRound", "CheckBoxFillOddEven", "CheckBoxFillAA"},
       {"CheckBoxFillAspect", "CheckBoxFillCenter", "EditFillWidth"}},
      {"Fill Line",
       &TMangaToolState::SelectFillLine,
       {"EditFillWidth", "LabelFillWidth", "ComboBoxFillWidth", "CheckBoxFillAA"},
       {"CheckBoxFillRound", "CheckBoxFillAspect", "CheckBoxFillOddEven"}},
      {"Fill Frame Rect",
       &TMangaToolState::SelectFillFrameRect,
       {"EditFillWidth", "CheckBoxFillAspect", "CheckBoxFillCenter"},
       {"CheckBoxFillRound", "CheckBoxFillOddEven"}},
      {"Select Ellipse",
       &TMangaToolState::SelectSelectEllipse,
       {"CheckBoxSelectAspect", "CheckBoxSelectCenter", "CheckBoxSelectAA"},
       {"CheckBoxSelectOddEven", "CheckBoxSelectRound"}},
      {"Lasso",
       &TMangaToolState::SelectLasso,
       {"CheckBoxSelectOddEven", "CheckBoxSelectAA"},
       {"CheckBoxSelectAspect", "CheckBoxSelectRound", "UpDownSelectRound"}},
  };
  for (const TEnables& c : cases) {
    SCOPED_TRACE(c.tool);
    Select(c.select);
    // Find<QWidget> matches on the object name alone, which lets fields, boxes, lists and labels
    // share one list.
    for (const char* name : c.enabled) EXPECT_TRUE(Find<QWidget>(name)->isEnabled()) << name;
    for (const char* name : c.disabled) EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
  }
  // The wand's "selection too" only means something against the merged image.
  Select(&TMangaToolState::SelectSelectAuto);
  EXPECT_TRUE(Find<QWidget>("CheckBoxWandRef")->isEnabled());
  // The choice has to update the box at once, without a change of tool or a copy in between.
  Choose("ComboBoxWandType", 1);
  EXPECT_FALSE(Find<QWidget>("CheckBoxWandRef")->isEnabled());
  // A script brush has no dither.
  CBrushInfo script;
  script.SetTypeProgram();
  Control().SetBrushInfo(&script);
  // The tool is selected again after each change of brush, because the panel works out its enabled
  // options when the tool changes.
  Select(&TMangaToolState::SelectBrush);
  EXPECT_FALSE(Find<QWidget>("CheckBoxBrushDither")->isEnabled());
  // Goes back to the pen brush to show that the dither box is enabled again and does not stay off
  // after a script brush.
  Control().SetBrushInfo(&Control().GetBrush());
  Select(&TMangaToolState::SelectBrush);
  EXPECT_TRUE(Find<QWidget>("CheckBoxBrushDither")->isEnabled());
}

TEST_F(ControlWindow, TheDivisionSpacingIsEditableOnlyWithoutTheEnvironmentsValues) {
  Select(&TMangaToolState::SelectDivideFrame);
  EXPECT_FALSE(Find<QWidget>("EditDivWidth")->isEnabled());
  EXPECT_FALSE(Find<QWidget>("ComboBoxDivHeightUnit")->isEnabled());
  // The box starts checked, so this click unchecks it and hands the spacing to the fields.
  Find<QCheckBox>("CheckBoxEnvDiv")->click();
  for (const char* name : {"LabelDivWidth", "EditDivWidth", "UpDownDivWidth", "ComboBoxDivWidthUnit",
                           "LabelDivHeight", "EditDivHeight", "UpDownDivHeight", "ComboBoxDivHeightUnit"}) {
    EXPECT_TRUE(Find<QWidget>(name)->isEnabled()) << name;
  }
}

TEST_F(ControlWindowWithoutDocument, TheObjectAndSelectionPenModesActAtOnce) {
  Select(&TMangaToolState::SelectObject);
  // Mode 0 is tried last, after mode 3, so its button has to bring the tool state back and cannot
  // pass just because nothing changed.
  const std::pair<const char*, std::int32_t> modes[] = {{"RadioButtonVertexAdd", 1},
                                                        {"RadioButtonVertexDelete", 2},
                                                        {"RadioButtonVertexPick", 3},
                                                        {"RadioButtonVertex", 0}};
  for (const auto& [radio, mode] : modes) {
    Find<QRadioButton>(radio)->click();
    // Read straight after the click with no copy in between: the mode does not wait for the timer.
    EXPECT_EQ(host->ToolState().object, mode) << radio;
  }
  Select(&TMangaToolState::SelectSelectPen);
  Find<QRadioButton>("RadioButtonSelectErase")->click();
  EXPECT_EQ(host->System().GetSelectPenErase(), 1);
  Find<QRadioButton>("RadioButtonSelectPen")->click();
  EXPECT_EQ(host->System().GetSelectPenErase(), 0);
}

TEST_F(ControlWindow, AnObjectModeRebuildsTheDocumentsStatus) {
  Select(&TMangaToolState::SelectObject);
  // Clears what choosing the tool may have recorded, so that the single entry expected below
  // belongs to the click.
  host->masks.clear();
  Find<QRadioButton>("RadioButtonVertexAdd")->click();
  EXPECT_TRUE(host->ToolState().IsObjectMode1());
  EXPECT_EQ(host->masks.size(), 1u) << "the document window's caption follows";
}

TEST_F(ControlWindow, KeysAndTheWheelOnTheOptionsGoToTheCanvas) {
  form->SetShown(true);
  // The key goes to a check box that has no use for the letter, and the host has to receive it as
  // a canvas key.
  QTest::keyClick(Find<QCheckBox>("CheckBoxBrushAA"), Qt::Key_B);
  ASSERT_FALSE(host->keysDown.empty());
  EXPECT_EQ(host->keysDown.back(), VirtualKey::B);
  // A number field keeps what is typed into it.
  QLineEdit* gap = Find<QLineEdit>("EditDivWidth");
  Select(&TMangaToolState::SelectDivideFrame);
  // The field is disabled until the division stops using the environment's values, and a disabled
  // field would not take the digit.
  Find<QCheckBox>("CheckBoxEnvDiv")->click();
  const std::size_t before = host->keysDown.size();
  QTest::keyClicks(gap, "7");
  EXPECT_EQ(host->keysDown.size(), before);
  // keyClicks selects nothing first, so the 7 is added behind the 4 already in the field.
  EXPECT_EQ(gap->text(), "47");
}

// ---- Settings ----

class ControlWindowSettings : public ControlWindowTest {
 protected:
  void Load(TFormControl& window) { window.LoadSettings(config); }
  CConfigFile config;
};

TEST_F(ControlWindowSettings, WithoutLeftTheWindowSitsBelowTheSnapWindowAndShows) {
  // Top and Visible are stored but Left is not. Left alone decides whether a place was saved, so
  // both other values have to be ignored.
  config.SetInt("ControlWindow", "Top", 5);
  config.SetBool("ControlWindow", "Visible", false);
  // A main window within the screen, since a default place that leaves it moves back onto it.
  host->main.setGeometry(20, 30, 700, 500);
  Load(*form);
  EXPECT_TRUE(form->RememberedVisible());
  EXPECT_TRUE(form->IsFrameShown());
  const QRect main = host->main.frameGeometry();
  const QRect frame = form->FrameGeometry();
  // The height the frame adds around the client area. It is added once more below, for the snap
  // window's own frame above this window.
  const int border = frame.height() - form->height();
  // The navigator is 200 high at the top right; the snap window's client is 29 high below it.
  EXPECT_EQ(frame.left(), main.left() + main.width() - 232);
  // No snap window exists in this test, so the place comes from the default heights; the next test
  // has a real one and follows its actual frame.
  EXPECT_EQ(frame.top(), host->MinToolWindowTop(main.top()) + 200 + 29 + border);
}

TEST_F(ControlWindowSettings, TheDefaultPlaceIsDirectlyBelowTheSnapWindow) {
  host->main.setGeometry(20, 30, 700, 500);
  auto* align = new TFormAlign(*host);
  host->windows.Add(align);
  // Put at a place of its own, away from the default one, so a match below shows that the window
  // followed the snap window itself.
  align->PlaceFrame(QPoint(300, 120));
  align->SetShown(true);
  form->SetDefaultPlacement();
  const QRect snap = align->FrameGeometry();
  // Uses top + height because QRect::bottom() is top + height − 1, which would put the frames one
  // pixel over each other.
  EXPECT_EQ(form->FrameGeometry().topLeft(), QPoint(snap.left(), snap.top() + snap.height()));
  EXPECT_TRUE(form->IsFrameShown());
}

TEST_F(ControlWindowSettings, LeftWithoutVisibleShowsTheWindowWhereItWas) {
  // Left is stored and Visible is not: the saved place is used, and a missing Visible counts as
  // shown.
  config.SetInt("ControlWindow", "Left", 300);
  config.SetInt("ControlWindow", "Top", 260);
  Load(*form);
  EXPECT_TRUE(form->IsFrameShown());
  EXPECT_EQ(form->FrameGeometry().topLeft(), QPoint(300, 260));
}

TEST_F(ControlWindowSettings, StoredNumbersOutsideTheirRangesAreKeptWithinThem) {
  // Numbers and list indexes are treated differently. A number moves to the nearest limit: 5
  // becomes 3, 40 becomes 32, 0 becomes 1 and an eraser opacity of 3.0 becomes 1.0. An index has
  // no nearest meaning, so 7, −1 and 21 are dropped and the lists keep their defaults 0, 1 and 0.
  config.SetInt("ControlWindow", "Left", 0);
  config.SetInt("ControlWindow", "BrushDot", 5);
  config.SetInt("ControlWindow", "FillBucketExtend", 40);
  config.SetInt("ControlWindow", "DivideValueX", 0);
  // A list index outside the list leaves the list's default.
  config.SetInt("ControlWindow", "GradType", 7);
  config.SetInt("ControlWindow", "BrushStamp", -1);
  config.SetInt("ControlWindow", "BrushBuffer", 21);
  config.SetReal("ControlWindow", "EraserAlpha", 3.0);
  Load(*form);
  // Loading fills the controls; the copy then carries them to the tool state, where they are
  // checked.
  form->SyncToolState();
  const CMangaControl& c = Control();
  EXPECT_EQ(c.dotSize, 3);
  EXPECT_EQ(c.bucketExtend, 32);
  EXPECT_EQ(c.divideX, 1);
  EXPECT_EQ(c.gradType, 0);
  EXPECT_EQ(c.stampType, 1);
  EXPECT_EQ(c.stabilizer, 0);
  EXPECT_EQ(host->GetControl().GetEraserBrush().alpha, 1.0);
}

TEST_F(ControlWindowSettings, TheOptionsAndTheEraserSurviveARestart) {
  Find<QCheckBox>("CheckBoxBrushAA")->setChecked(false);
  Find<QCheckBox>("CheckBoxMoveActive")->setChecked(true);
  Find<QCheckBox>("CheckBoxTextAA")->setChecked(true);
  Find<QComboBox>("ComboBoxGradWrap")->setCurrentIndex(2);
  Find<QComboBox>("ComboBoxStampMode")->setCurrentIndex(0);
  Find<QComboBox>("ComboBoxDivHeightUnit")->setCurrentIndex(1);
  Type(Find<QLineEdit>("EditWandExtend"), "9");
  Type(Find<QLineEdit>("EditDot"), "2");
  // A width typed in cm that comes to 16.5 px is stored as whole pixels.
  Choose("ComboBoxFillWidth", 1);
  Type(Find<QLineEdit>("EditFillWidth"), QString::number(16.5 * 2.54 / 600.0, 'f', 6));
  // Not stored: the stroke shape, the opacity, the rounding.
  Choose("ComboBoxBrushType", 3);
  Type(Find<QLineEdit>("EditFillAlpha"), "40");
  Find<QCheckBox>("CheckBoxFillRound")->setChecked(true);
  CBrushInfo& eraser = Control().GetEraserBrush();
  // The eraser's size, smallest ratio and opacity are set on the brush itself and not through a
  // control, so saving has to read them from there.
  eraser.SetSize(42.5);
  eraser.SetMinR(0.25);
  eraser.alpha = 0.5;
  form->SetShown(true);
  form->SaveSettings(config);

  // A second host with its own tool state stands in for the restarted program. The first one still
  // exists, so what arrives here has come through config.
  CTestPanelHost next;
  auto* restarted = new TFormControl(next);
  next.windows.Add(restarted);
  restarted->LoadSettings(config);
  restarted->SyncToolState();
  const CMangaControl& c = next.GetControl();
  EXPECT_FALSE(c.brushAA);
  EXPECT_TRUE(c.moveActive);
  EXPECT_EQ(c.gradWrap, 2);
  EXPECT_EQ(c.stampMode, 0);
  EXPECT_EQ(c.divideUnitY, 1);
  EXPECT_EQ(c.wandExtend, 9);
  EXPECT_EQ(c.dotSize, 2);
  EXPECT_EQ(c.fillWidth, 16.0);
  // The unit is not stored, so the width comes back in pixels whatever unit it was typed in.
  EXPECT_EQ(restarted->findChild<QLineEdit*>("EditFillWidth")->text(), "16");
  EXPECT_EQ(restarted->findChild<QComboBox*>("ComboBoxFillWidth")->currentIndex(), 0);
  // Shape 3, 40 % opacity and rounding were all set before saving. The new window has to start
  // from its defaults for them.
  EXPECT_EQ(c.strokeShape, 0);
  EXPECT_EQ(c.fillOpacity, 255);
  EXPECT_FALSE(c.fillRound);
  bool textAA = false;
  // GetBool returns whether the key was found and puts the value into textAA, so both have to be
  // true.
  EXPECT_TRUE(config.GetBool("ControlWindow", "TextAA", textAA) && textAA);
  CBrushInfo& restored = next.GetControl().GetEraserBrush();
  EXPECT_EQ(restored.size, 42.5);
  // Restoring has to set both sizes; with only one of them set, the brush would hold two different
  // values.
  EXPECT_EQ(restored.baseSize, 42.5);
  EXPECT_EQ(restored.minR, 0.25);
  EXPECT_EQ(restored.alpha, 0.5);
  // The pen brush does not pass through this section.
  double penSize = 0;
  // False means that the key was not written at all, so loading this section cannot change the pen
  // brush.
  EXPECT_FALSE(config.GetReal("ControlWindow", "BrushR", penSize));
}

// ---- Previews ----

// A window of the main window that offers the pattern of its pattern page.
class CPatternWindow final : public CToolWindow, public IStampPatternSource {
 public:
  explicit CPatternWindow(IToolWindowHost& host)
      : CToolWindow(host, "TFormBrush", "BrushWindow", ToolFrame::Sizeable) {
    pattern.Resize(20, 10);
    for (int y = 0; y < 10; ++y) {
      // The values run from 0 to 199, fit in a byte and differ for every pixel, since y stays
      // below 10. A pattern that is shifted, mirrored or swapped in the preview therefore shows
      // up.
      for (int x = 0; x < 20; ++x) *pattern.PixelAt(x, y) = static_cast<std::uint8_t>(x * 10 + y);
    }
  }
  void SetDefaultPlacement() override {}
  TStampPattern LoadPatternForPaste() override {
    ++loads;
    // Hands out a pointer to the window's own image, so the pattern is valid as long as this
    // window lives. Only the 8-bit image is set, which is why the test expects no 32-bit pattern.
    return {.image8 = &pattern};
  }
  CImage8 pattern;
  int loads = 0;
};

// Accepts only the two checker colours, so a single pixel of a drawn image is enough to fail. The
// top left square has to be white, which fixes where the checker begins.
bool IsChecker(const CImage32& image) {
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      const std::uint32_t p = image.GetPixel(x, y);
      if (p != kWhite && p != kCheckerGrey) return false;
    }
  }
  return image.GetPixel(0, 0) == kWhite;
}

TEST_F(ControlWindow, PatternModeShowsThePatternRepeatedAndBringsUpTheBrushWindow) {
  auto* brushes = new CPatternWindow(static_cast<IPanelHost&>(*host));
  host->windows.Add(brushes);
  // Makes sure the window is hidden beforehand, so that its appearance below is the work of the
  // mode being picked.
  ASSERT_FALSE(brushes->IsFrameShown());
  Select(&TMangaToolState::SelectStamp);
  Choose("ComboBoxStampMode", 1);
  EXPECT_TRUE(brushes->IsFrameShown());
  EXPECT_TRUE(brushes->RememberedVisible());
  form->SyncToolState();
  EXPECT_GE(brushes->loads, 1);
  // The tool state has to point at the window's own image and not at a copy of it.
  EXPECT_EQ(Control().stampPattern8, &brushes->pattern);
  EXPECT_EQ(Control().stampPattern32, nullptr);
  const CImage32& preview = form->StampPreview(0);
  ASSERT_EQ(preview.GetWidth(), 50);
  // The points include repeats beyond the 20 by 10 pattern: (27, 13) falls on the same pattern
  // pixel as (7, 3), with v = 73 and grey 182, and (49, 49) falls on (9, 9), with v = 99 and grey
  // 156.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{7, 3}, std::pair{27, 13}, std::pair{49, 49}}) {
    const std::uint32_t v = static_cast<std::uint32_t>((x % 20) * 10 + (y % 10));
    // A pattern value is an amount of ink, so it is inverted for the screen: 0 shows as white.
    const std::uint32_t grey = 255 - v;
    EXPECT_EQ(preview.GetPixel(x, y), 0xff000000u | grey << 16 | grey << 8 | grey) << x << "," << y;
  }
  // Pattern mode has no source to follow, so the second preview stays empty.
  EXPECT_TRUE(IsChecker(form->StampPreview(1)));
}

TEST_F(ControlWindow, CopyModeShowsTheSourceAndThenWhereThePointerCopiesFrom) {
  Select(&TMangaToolState::SelectStamp);
  Find<QComboBox>("ComboBoxStampMode")->setCurrentIndex(0);
  form->SyncToolState();
  form->RedrawPreviews();
  EXPECT_TRUE(IsChecker(form->StampPreview(0))) << "no source yet";
  EXPECT_TRUE(IsChecker(form->StampPreview(1)));

  CMangaBenchDoc& doc = *host->document;
  CMangaLayer& layer = *doc.GetEngine()->GetActiveLayer();
  // The red square covers x 5 to 14 and y 295 to 304. The source chosen below, pixel (10, 300),
  // lies within it, and its edges are used to check the previews to the pixel.
  layer.GetTile32().FillRect(5, 295, 10, 10, 0xffff0000u);
  CMangaEvent& input = *doc.GetEvent();
  const auto press = [&](double x, double y) {
    double cx = 0;
    double cy = 0;
    doc.CanvasToClient(x, y, cx, cy);
    return input.MouseDown(&doc.GetWindow(), 1, cx, cy, 1.0);
  };
  const auto isChecker = [](std::uint32_t p) { return p == kWhite || p == kCheckerGrey; };
  // Alt has to be down before the press, since it turns the press into choosing the source instead
  // of starting a stroke.
  input.KeyDown(&doc.GetWindow(), VirtualKey::Alt);
  // The result of the press goes to the host, and that alone has to redraw the preview;
  // RedrawPreviews is not called here.
  host->UpdateWindows(press(10.5, 300.5));
  input.KeyUp(&doc.GetWindow(), VirtualKey::Alt);
  ASSERT_TRUE(input.GetMouseEvent()->IsStampSourceSet());
  const CImage32& first = form->StampPreview(0);
  // The preview is 50 wide and shows the source at (25, 25), so column p shows layer x = p − 15
  // and row q shows y = q + 275. Point (20, 20) is then (5, 295), the corner of the red square,
  // (40, 25) is the empty pixel (25, 300), and column 5 falls at x = −10, outside the layer.
  EXPECT_EQ(first.GetPixel(25, 25), 0xffff0000u) << "the source at the centre";
  EXPECT_EQ(first.GetPixel(20, 20), 0xffff0000u);
  EXPECT_TRUE(isChecker(first.GetPixel(40, 25))) << "the layer's empty pixels show as empty";
  EXPECT_EQ(first.GetPixel(5, 40), kWhite) << "beyond the layer's left edge";
  EXPECT_EQ(first.GetPixel(5, 41), kWhite);
  EXPECT_TRUE(IsChecker(form->StampPreview(1))) << "before the first stroke";

  // The first stroke begins at (200, 400); with the pointer 10 px right of it the copy comes from
  // 10 px right of the source.
  press(200.5, 400.5);
  double cx = 0;
  double cy = 0;
  doc.CanvasToClient(210.5, 400.5, cx, cy);
  input.MouseMove(&doc.GetWindow(), 1, cx, cy, 1.0);
  input.MouseUp(&doc.GetWindow(), 1, cx, cy, 1.0);
  // The results of the move and the release were not passed to the host, so the preview has to be
  // redrawn by hand.
  form->RedrawPreviews();
  const CImage32& second = form->StampPreview(1);
  EXPECT_TRUE(isChecker(second.GetPixel(25, 25)));
  // With the pointer at x 210 the centre shows layer x = 20, so column p shows x = p − 5. The red
  // square from 5 to 14 then fills columns 10 to 19, and columns 9 and 20 are the first empty ones
  // on either side.
  EXPECT_EQ(second.GetPixel(10, 25), 0xffff0000u);
  EXPECT_EQ(second.GetPixel(19, 25), 0xffff0000u);
  EXPECT_TRUE(isChecker(second.GetPixel(9, 25)));
  EXPECT_TRUE(isChecker(second.GetPixel(20, 25)));
}

}  // namespace
}  // namespace zenk::test
