/*
 * Tests the colour window against a host that records the refresh masks sent to it. The fore and
 * back colours live in the control that the host hands out; the picker, the labels and the menu
 * captions follow them. Colour flows both ways: a press in the picker sets the control's colour,
 * while a refresh mask or an explicit sync brings the picker to it. Further tests cover swapping
 * during a stroke, resizing while floating or docked, stored settings and the default place.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

#include <algorithm>

#include "core/base/config_file.h"
#include "core/edit/input/manga_event_brush.h"
#include "core/engine/manga_engine.h"
#include "core/engine/refresh_mask.h"
#include "support/panel_host.h"
#include "ui/panels/color/color_win.h"
#include "ui/panels/layer/layer_win.h"

namespace zenk {
namespace {

class ColorWindow : public ::testing::Test {
 protected:
  // The events are processed before a test begins, so that the placement has taken effect and the
  // picker's rectangles match the real size of the window.
  ColorWindow() : window(new TFormColor(host)) {
    host.windows.Add(window);
    window->SetDefaultPlacement();
    QApplication::processEvents();
  }

  CMangaControl& Control() { return host.GetControl(); }
  // True if at least one recorded mask has the bit. Masks pile up in the host, so a test clears
  // them before the action it wants to check.
  bool MaskSent(std::uint32_t bit) const {
    return std::any_of(host.masks.begin(), host.masks.end(),
                       [bit](std::uint32_t m) { return (m & bit) != 0; });
  }
  // A press and release in the picker at (x, y) of its own surface.
  void ClickPicker(QPoint at) {
    QTest::mousePress(window->PaintBox, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(window->PaintBox, Qt::LeftButton, Qt::NoModifier, at);
  }

  // Declared before `window`, because the constructor builds the window from it.
  CTestPanelHost host;
  TFormColor* window;
};

// Six hex digits are accepted alone or after one leading character, and "x1a2b3c" shows that this
// need not be "#". The caption adds "#" and keeps the letter case of the clipboard, so "#1a2B3c"
// stays mixed. Five digits, a non-hex letter, eight characters and empty text are refused.
TEST_F(ColorWindow, ClipboardTextOfSixHexDigitsSetsTheForeColour) {
  struct TCase {
    const char* text;
    const char* setCaption;  // null: disabled "Set"
    std::uint32_t color;
  };
  for (const auto& [text, setCaption, color] :
       {TCase{"#1a2B3c", "Set (#1a2B3c)", 0xff1a2b3cu}, TCase{"x1a2b3c", "Set (#1a2b3c)", 0xff1a2b3cu},
        TCase{"FF8000", "Set (#FF8000)", 0xffff8000u}, TCase{"12345", nullptr, 0},
        TCase{"#12345G", nullptr, 0}, TCase{"#1a2b3c4", nullptr, 0}, TCase{"", nullptr, 0}}) {
    SCOPED_TRACE(text);
    // Black again for each case, so the Copy captions are the same and a colour set by the case
    // before cannot pass for this one.
    Control().SetForeColor(0xff000000u);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
    // The captions come from the clipboard and the fore colour at this moment, so both are set
    // before the call.
    window->PrepareColorMenu();
    EXPECT_EQ(window->CopyItem->text(), QStringLiteral("Copy (000000)"));
    EXPECT_EQ(window->CopySharpItem->text(), QStringLiteral("Copy (#000000)"));
    if (!setCaption) {
      EXPECT_FALSE(window->SetItem->isEnabled());
      EXPECT_EQ(window->SetItem->text(), QStringLiteral("Set"));
      continue;
    }
    ASSERT_TRUE(window->SetItem->isEnabled());
    EXPECT_EQ(window->SetItem->text(), QString::fromUtf8(setCaption));
    // Drops what was recorded so far; the mask found below must come from the menu item.
    host.masks.clear();
    window->SetItem->trigger();
    EXPECT_EQ(Control().GetForeColor(), color);
    EXPECT_TRUE(MaskSent(Refresh::ColorBar));
  }
}

// The alpha byte is left out of the text: 0xffff8000 is copied as "FF8000", and the second item
// puts "#" before it.
TEST_F(ColorWindow, CopyPutsTheColourTextOnTheClipboard) {
  Control().SetForeColor(0xffff8000u);
  window->PrepareColorMenu();
  window->CopyItem->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("FF8000"));
  window->CopySharpItem->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("#FF8000"));
}

// The density appears for greys alone and is empty for 0xff102030. It counts from white, 0 %, to
// black, 100 %, and is rounded down: for 128 it is 127 / 255 = 49.8 %, shown as 49.
TEST_F(ColorWindow, LabelsShowTheForeColour) {
  struct TCase {
    std::uint32_t color;
    const char* r;
    const char* hex;
    const char* density;
  };
  for (const auto& [color, r, hex, density] :
       {TCase{0xff808080u, "R : 128", "#808080", "[ 49 % ]"}, TCase{0xff102030u, "R : 16", "#102030", ""},
        TCase{0xff000000u, "R : 0", "#000000", "[ 100 % ]"},
        TCase{0xffffffffu, "R : 255", "#FFFFFF", "[ 0 % ]"}}) {
    SCOPED_TRACE(hex);
    Control().SetForeColor(color);
    // Called directly, so the labels are checked without a refresh mask.
    window->UpdateLabels();
    EXPECT_EQ(window->LabelR->text(), QString::fromUtf8(r));
    EXPECT_EQ(window->LabelRGB->text(), QString::fromUtf8(hex));
    EXPECT_EQ(window->LabelDensity->text(), QString::fromUtf8(density));
  }
  Control().SetForeColor(0xff102030u);
  window->UpdateLabels();
  EXPECT_EQ(window->LabelG->text(), QStringLiteral("G : 32"));
  EXPECT_EQ(window->LabelB->text(), QStringLiteral("B : 48"));
}

TEST_F(ColorWindow, ThePressOnTheSwatchesClearsTransparencyBeforeItSwaps) {
  Control().SetForeColor(0xff112233u);
  Control().SetBackColor(0xffaabbccu);
  Control().transparentColor = true;
  // With transparency on, the first press just turns it off and both colours stay. It takes the
  // second press to swap them, and the picker's active slot changes along with them.
  QTest::mouseClick(window->PaintBoxC, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_FALSE(Control().transparentColor);
  EXPECT_EQ(Control().GetForeColor(), 0xff112233u);
  const std::int32_t slot = window->Picker().GetActiveSlot();
  QTest::mouseClick(window->PaintBoxC, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(Control().GetForeColor(), 0xffaabbccu);
  EXPECT_EQ(Control().GetBackColor(), 0xff112233u);
  EXPECT_NE(window->Picker().GetActiveSlot(), slot);
  // The other swatch box does the reverse and turns transparency on.
  QTest::mouseClick(window->PaintBoxT, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_TRUE(Control().transparentColor);
}

TEST_F(ColorWindow, NothingSwapsOrResetsWhileAStrokeIsPainted) {
  CMangaEvent& input = *host.ActiveInput();
  double cx = 0;
  double cy = 0;
  // The input takes client coordinates, so the canvas point is converted into `cx` and `cy` first.
  host.document->CanvasToClient(250, 350, cx, cy);  // the middle of the canvas, inside the view
  input.MouseDown(&host.document->GetWindow(), 1, cx, cy, 1.0);
  for (int i = 1; i < 10; ++i) input.MouseMove(&host.document->GetWindow(), 1, cx + i * 5, cy, 1.0);
  // Without a running stroke the two calls below would change the colours, so this has to hold
  // before they are tried.
  ASSERT_TRUE(window->IsStroking());
  // Setting colours on the control still works during a stroke; it is the window's swap and reset
  // that do nothing.
  Control().SetForeColor(0xff112233u);
  Control().SetBackColor(0xffaabbccu);
  window->SwapColors();
  window->ResetColors();
  EXPECT_EQ(Control().GetForeColor(), 0xff112233u);
  EXPECT_EQ(Control().GetBackColor(), 0xffaabbccu);
  // Ends the stroke at the last move, 9 * 5 = 45 to the right of its start. The same swap then
  // works.
  input.MouseUp(&host.document->GetWindow(), 1, cx + 45, cy, 1.0);
  window->SwapColors();
  EXPECT_EQ(Control().GetForeColor(), 0xffaabbccu);
}

TEST_F(ColorWindow, DraggingInThePickerSetsTheForeColourAtOnce) {
  const NRECT gradient = window->Picker().GetGradientRect();
  // Leaves room for the press, two pixels inside the square, to lie apart from the corner the drag
  // ends in.
  ASSERT_GT(gradient.w, 10);
  // The top-right corner of the square: the hue at full value, red for the first hue row.
  const QPoint corner(gradient.x + gradient.w - 1, gradient.y);
  QTest::mousePress(window->PaintBox, Qt::LeftButton, Qt::NoModifier, QPoint(gradient.x + 2, gradient.y + 2));
  // Built by hand so that it names the left button as held. A move has no button of its own, hence
  // `NoButton` before it.
  QMouseEvent move(QEvent::MouseMove, QPointF(corner), QPointF(window->PaintBox->mapToGlobal(corner)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window->PaintBox, &move);
  // Checked before the release: the colour changes during the drag, not at its end.
  EXPECT_EQ(Control().GetForeColor(), 0xffff0000u);
  host.masks.clear();
  QTest::mouseRelease(window->PaintBox, Qt::LeftButton, Qt::NoModifier, corner);
  EXPECT_EQ(window->LabelRGB->text(), QStringLiteral("#FF0000"));
  EXPECT_TRUE(MaskSent(Refresh::ToolOptions));
}

// Any button drags in the picker; the hue bar sets the hue of the square.
TEST_F(ColorWindow, ARightDragPicksAndAPressOnTheBarChangesTheHue) {
  const NRECT gradient = window->Picker().GetGradientRect();
  const QPoint corner(gradient.x + gradient.w - 1, gradient.y);
  QTest::mousePress(window->PaintBox, Qt::RightButton, Qt::NoModifier,
                    QPoint(gradient.x + 2, gradient.y + 2));
  QMouseEvent move(QEvent::MouseMove, QPointF(corner), QPointF(window->PaintBox->mapToGlobal(corner)),
                   Qt::NoButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(window->PaintBox, &move);
  EXPECT_EQ(Control().GetForeColor(), 0xffff0000u);
  QTest::mouseRelease(window->PaintBox, Qt::RightButton, Qt::NoModifier, corner);

  const NRECT bar = window->Picker().GetHueBarRect();
  // The marker still stands in the corner with the pure hue, so a new hue changes the fore colour
  // without another press in the square.
  ClickPicker(QPoint(bar.x + 5, bar.h / 3));  // a third of the way down: blue
  const std::uint32_t picked = Control().GetForeColor();
  // Compares blue with red instead of naming an exact colour, because the hue of a pixel depends
  // on the height of the bar.
  EXPECT_GT(picked & 0xffu, (picked >> 16) & 0xffu);
  // `mid(1)` cuts off the "#", and the rest read as hex must equal the colour without its alpha
  // byte.
  EXPECT_EQ(window->LabelRGB->text().mid(1).toUInt(nullptr, 16), picked & 0xffffffu);
}

TEST_F(ColorWindow, APressBesideTheSquareAndBarLeavesTheColour) {
  Control().SetForeColor(0xff336699u);
  window->SyncFromControlFull();
  // Read back after the sync, so the test measures what the press does and not what the sync may
  // have done.
  const std::uint32_t shown = Control().GetForeColor();
  const NRECT gradient = window->Picker().GetGradientRect();
  // The square covers x up to `gradient.x + gradient.w - 1`, so this point lies past its right
  // edge.
  ClickPicker(QPoint(gradient.x + gradient.w + 2, 5));  // the gap between square and bar
  EXPECT_EQ(Control().GetForeColor(), shown);
}

TEST_F(ColorWindow, TheColourBarMaskBringsThePickerToTheForeColour) {
  Control().SetForeColor(0xffff0000u);
  // The path a colour change from elsewhere takes: the mask alone makes the window fetch the fore
  // colour and move its picker.
  window->UpdateFromMask(Refresh::ColorBar);
  EXPECT_EQ(window->Picker().GetColor(), 0xffff0000u);
  EXPECT_EQ(window->LabelRGB->text(), QStringLiteral("#FF0000"));
}

TEST_F(ColorWindow, ResizingRePicksWhenFloatingAndKeepsTheColourWhenDocked) {
  const NRECT gradient = window->Picker().GetGradientRect();
  // A colour in the middle of the square: its pixel moves with the layout.
  ClickPicker(QPoint(gradient.x + gradient.w / 2, gradient.y + gradient.h / 3));
  const std::uint32_t picked = Control().GetForeColor();
  // Black covers many pixels of such a square and could survive a move of the marker unnoticed.
  ASSERT_NE(picked, 0xff000000u);
  window->PaintBox->resize(window->PaintBox->size());  // the same size again: nothing
  EXPECT_EQ(Control().GetForeColor(), picked);

  ASSERT_TRUE(window->Dock().isFloating());
  window->Dock().resize(window->Dock().width() + 60, window->Dock().height() + 40);
  QApplication::processEvents();
  const std::uint32_t floating = Control().GetForeColor();
  // While floating, the fore colour is picked again from the new layout and may differ from
  // `picked`. What must hold is that the control and the picker agree.
  EXPECT_EQ(floating, window->Picker().GetColor());

  window->Dock().setFloating(false);
  QApplication::processEvents();
  // The main window is resized as well, so that the docked window really gets a new size. This
  // time the colour must stay as it was.
  host.main.resize(host.main.width() + 50, host.main.height() + 50);
  window->Dock().resize(window->Dock().width() - 30, window->Dock().height() - 20);
  QApplication::processEvents();
  EXPECT_EQ(Control().GetForeColor(), floating);
}

TEST_F(ColorWindow, ALayerColourTakenAsForeColourMovesThePickerAndSurvivesAResize) {
  auto* layers = new TFormLayer(host);
  host.windows.Add(layers);
  CMangaEngine& engine = *host.ActiveEngine();
  std::int32_t index = 0;
  // `AddLayer8` writes the position of the new layer into `index`, which is then used to make that
  // layer active.
  engine.AddLayer8(&index, false)->SetColor(0xffff0000u);
  engine.SetActiveLayer(index);
  // Black at this point, so the red below can come only from the menu item.
  ASSERT_EQ(Control().GetForeColor(), 0xff000000u);
  // `popup` returns at once, where `exec` would wait for a choice, so the test can trigger the
  // item itself.
  layers->EditItem->popup(QPoint(0, 0));
  layers->FindItem("EditLayer2ForeItem")->trigger();
  layers->EditItem->hide();
  EXPECT_EQ(Control().GetForeColor(), 0xffff0000u);
  EXPECT_EQ(window->Picker().GetColor(), 0xffff0000u);
  EXPECT_EQ(window->LabelRGB->text(), QStringLiteral("#FF0000"));

  ASSERT_TRUE(window->Dock().isFloating());
  // Narrower, the marker at the square's top-right corner stays there: still the pure hue.
  const QSize before = window->PaintBox->size();
  window->Dock().resize(window->Dock().width() - 30, window->Dock().height() - 20);
  QApplication::processEvents();
  // Makes sure the resize reached the picker; at an unchanged size the last check would prove
  // nothing.
  ASSERT_NE(window->PaintBox->size(), before);
  EXPECT_EQ(Control().GetForeColor(), 0xffff0000u) << "the picker's marker stands on the layer's colour";
}

// A switch resets the control's two colours as well as the picker. Type 5 is refused and the
// current type stays.
TEST_F(ColorWindow, SwitchingPickersResetsToBlackAndWhite) {
  Control().SetForeColor(0xff123456u);
  window->SetPickerType(1);
  EXPECT_EQ(window->PickerType(), 1);
  EXPECT_EQ(Control().GetForeColor(), 0xff000000u);
  EXPECT_EQ(Control().GetBackColor(), 0xffffffffu);
  EXPECT_EQ(window->Picker().GetColor(), 0xff000000u);
  window->SetPickerType(5);
  EXPECT_EQ(window->PickerType(), 1);
}

TEST_F(ColorWindow, StoresThePickerTypeAndReadsItOnlyWithAPlace) {
  window->SetPickerType(1);
  CConfigFile config;
  window->SaveSettings(config);
  // Starts at a value that is no picker type, so it shows whether the read filled it.
  std::int32_t type = -1;
  ASSERT_TRUE(config.GetInt("ColorWindow", "Type", type));
  EXPECT_EQ(type, 1);
  // Asks just whether a width was stored; the variable is reused and its value does not matter.
  EXPECT_TRUE(config.GetInt("ColorWindow", "Width", type));

  // Moved away from the stored type, so that 1 can come back only from the settings.
  window->SetPickerType(0);
  window->LoadSettings(config);
  EXPECT_EQ(window->PickerType(), 1);

  // A type without a place is ignored: the file says 0, yet the picker keeps 1.
  CConfigFile typeOnly;
  typeOnly.SetInt("ColorWindow", "Type", 0);
  window->LoadSettings(typeOnly);
  EXPECT_EQ(window->PickerType(), 1);
}

// A navigator standing where the test puts it.
class CNavigatorStandIn final : public CToolWindow {
 public:
  explicit CNavigatorStandIn(IToolWindowHost& host)
      : CToolWindow(host, "TFormNavi", "NaviWindow", ToolFrame::Sizeable) {
    Dock();
  }
  void SetDefaultPlacement() override {
    PlaceFrame(QPoint(900, 150), QSize(230, 200));
    SetShown(true);
  }
};

TEST_F(ColorWindow, DefaultPlaceIsLeftOfTheNavigator) {
  // With no navigator present the window has its default size and is both shown and remembered as
  // visible.
  EXPECT_EQ(window->FrameGeometry().size(), QSize(212, 196));
  EXPECT_TRUE(window->RememberedVisible());
  EXPECT_TRUE(window->IsFrameShown());

  auto* navigator = new CNavigatorStandIn(static_cast<IPanelHost&>(host));
  host.windows.Add(navigator);
  // The navigator is placed first, since the colour window takes its position from it. The right
  // edge of the colour window meets the navigator's left edge, 900 - 212 = 688, and both have
  // their top at 150.
  navigator->SetDefaultPlacement();
  window->SetDefaultPlacement();
  QApplication::processEvents();
  EXPECT_EQ(window->FrameGeometry(), QRect(900 - 212, 150, 212, 196));
}

}  // namespace
}  // namespace zenk
