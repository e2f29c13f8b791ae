/*
 * Tests the palette window through its buttons, combo box, scroll bar and mouse events, together
 * with the colour window and the control object that holds the fore and back colours. The fixture
 * builds both windows on a test host whose settings folder also receives the palette files. Clicks
 * on the grid pass through the window to its view, and the resulting colour is read back from the
 * control. Palettes are read from their files when a window is constructed and written by
 * SaveSettings, so a test that needs a fresh read creates another window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/base/config_file.h"
#include "core/base/text_convert.h"
#include "core/lang/ui_language.h"
#include "support/panel_host.h"
#include "ui/panels/color/color_win.h"
#include "ui/panels/color/palette_prop_win.h"
#include "ui/panels/color/palette_win.h"

namespace zenk {
namespace {

namespace fs = std::filesystem;

// Builds a colour window and a palette window for each test. The colour window is placed first
// because the palette window's default place is derived from it.
class PaletteWindow : public ::testing::Test {
 protected:
  PaletteWindow() { Make(); }

  void Make() {
    colour = new TFormColor(host);
    host.windows.Add(colour);
    colour->SetDefaultPlacement();
    palette = new TFormPalette(host);
    host.windows.Add(palette);
    palette->SetDefaultPlacement();
    // A known size replaces the default one, so the grid has room for the few cells the tests
    // click on.
    palette->Dock().resize(230, 120);
    QApplication::processEvents();
  }
  fs::path PaletteFile(const char* name) const { return host.settings.Path() / "palette" / name; }
  CMangaControl& Control() { return host.GetControl(); }

  /// Runs `action`, answering the swatch dialog with `answer` and OK (or Cancel without an answer).
  bool Answering(const std::function<void(TFormPaletteProp&)>& answer, const std::function<void()>& action) {
    bool shown = false;
    // The action blocks in the dialog's own event loop, so the answer has to be queued beforehand;
    // the timer then fires inside that loop.
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<TFormPaletteProp*>(QApplication::activeModalWidget());
      // Without a swatch dialog on top nothing is answered and the function returns false, which
      // the callers' ASSERT_TRUE reports.
      if (!dialog) return;
      shown = true;
      if (answer) {
        answer(*dialog);
        dialog->CloseWith(ModalResult::Ok);
      } else {
        dialog->CloseWith(ModalResult::Cancel);
      }
    });
    action();
    // If the action opened no dialog, the timer is still pending. It must run here, while the
    // local variables it refers to still exist.
    QApplication::processEvents();
    return shown;
  }
  // Gives the centre for an unscrolled grid; a test that scrolls has to subtract the scroll value
  // itself.
  QPoint CellCentre(int index) const {
    const int c = CMangaPaletteView::GetCellSize();
    const int columns = palette->View().GetColumns();
    return {index % columns * c + c / 2, index / columns * c + c / 2};
  }
  // Appends to the shown slot behind the window's back, so the layout and the redraw have to be
  // requested here.
  void Fill(int count) {
    TPaletteList& list = palette->Palette(palette->ShownSlot());
    for (int i = 0; i < count; ++i)
      list.push_back({0xff000000u | static_cast<std::uint32_t>(0x030507 * (i + 1)), u"n"});
    palette->View().Layout();
    palette->Redraw();
  }

  CTestPanelHost host;
  TFormColor* colour = nullptr;
  TFormPalette* palette = nullptr;
};

TEST_F(PaletteWindow, ASwatchAddedToCSurvivesInItsFile) {
  // Slot 3 is the one stored as C.xml; slots 1 and 2 belong to A.xml and B.xml.
  palette->ComboBoxSelect(3);
  // The dialog starts from the fore colour: red 0x20 is the 32 expected below. Entering 200, which
  // is 0xc8, for blue turns 0xff204060 into 0xff2040c8.
  Control().SetForeColor(0xff204060u);
  ASSERT_TRUE(Answering(
      [](TFormPaletteProp& dialog) {
        EXPECT_EQ(dialog.EditName->text(), QStringLiteral("NONAME"));
        EXPECT_EQ(dialog.EditR->text(), QStringLiteral("32"));
        dialog.EditName->setText(QStringLiteral("Sky"));
        dialog.EditB->setText(QStringLiteral("200"));
      },
      [&] { palette->SpeedButtonAdd->click(); }));
  ASSERT_EQ(palette->Palette(3).size(), 1u);
  EXPECT_EQ(palette->Palette(3)[0], (CMangaPalette{0xff2040c8u, u"Sky"}));
  EXPECT_EQ(Control().GetForeColor(), 0xff2040c8u);  // the new swatch is the fore colour
  EXPECT_EQ(palette->LabelName->text(), QStringLiteral("Sky"));
  EXPECT_TRUE(palette->SpeedButtonDelete->isEnabled());

  CConfigFile config;
  // Saving settings also writes the palette files, but only for slots that hold swatches, so A.xml
  // does not appear.
  palette->SaveSettings(config);
  ASSERT_TRUE(fs::exists(PaletteFile("C.xml")));
  EXPECT_FALSE(fs::exists(PaletteFile("A.xml")));

  // A second window reads the files in its constructor, which shows that the swatch survived
  // outside the first window's memory.
  auto* again = new TFormPalette(host);
  EXPECT_EQ(again->Palette(3), palette->Palette(3));

  palette->View().SetSelected(0);
  palette->SpeedButtonDelete->click();
  EXPECT_TRUE(palette->Palette(3).empty());
  EXPECT_FALSE(palette->SpeedButtonDelete->isEnabled());
  // Saving a slot that has become empty removes its file; otherwise the deleted swatch would come
  // back with the next window.
  palette->SaveSettings(config);
  EXPECT_FALSE(fs::exists(PaletteFile("C.xml")));
}

TEST_F(PaletteWindow, CancelAddsNothingAndAFailedComponentKeepsTheRest) {
  Control().SetForeColor(0xff102030u);
  // No answer function means the dialog is cancelled.
  ASSERT_TRUE(Answering(nullptr, [&] { palette->SpeedButtonAddClick(); }));
  EXPECT_TRUE(palette->Palette(0).empty());
  ASSERT_TRUE(Answering(
      [](TFormPaletteProp& dialog) {
        dialog.EditR->setText(QStringLiteral("300"));  // the low 8 bits: 44
        dialog.EditG->setText(QStringLiteral("green"));
        dialog.EditB->setText(QStringLiteral("0"));
      },
      [&] { palette->SpeedButtonAddClick(); }));
  ASSERT_EQ(palette->Palette(0).size(), 1u);
  // The components are taken in the order red, green, blue, up to the first that is no number. Red
  // becomes 0x2c, while green and blue stay 0x20 and 0x30 from the fore colour, although the blue
  // field held a valid 0.
  EXPECT_EQ(palette->Palette(0)[0].color, 0xff2c2030u);
  // An emptied field is no number: it is not read as 0, and the rest keep the fore colour too.
  ASSERT_TRUE(Answering(
      [](TFormPaletteProp& dialog) {
        dialog.EditR->setText(QStringLiteral("12"));
        dialog.EditG->clear();
        dialog.EditB->setText(QStringLiteral("0"));
      },
      [&] { palette->SpeedButtonAddClick(); }));
  ASSERT_EQ(palette->Palette(0).size(), 2u);
  // The swatch added before is now the fore colour, 0xff2c2030. Only its red is replaced, by 12 =
  // 0x0c.
  EXPECT_EQ(palette->Palette(0)[1].color, 0xff0c2030u);
}

TEST_F(PaletteWindow, AnUnreadableFileIsMovedAsideAndNeverDeleted) {
  fs::create_directories(host.settings.Path() / "palette");
  // The text breaks off inside an attribute, so it cannot be parsed. The temporary stream closes
  // at the end of the statement.
  std::ofstream(PaletteFile("A.xml")) << "<Palette><Color r=";
  {
    // The enclosing block closes this stream, so the text is on disk before the window below reads
    // it.
    std::ofstream good(PaletteFile("B.xml"));
    good << "<?xml version=\"1.0\"?><Palette><Color r=\"1\" g=\"2\" b=\"3\" name=\"x\"/></Palette>";
  }
  // The fixture's window was built before these files existed, so only a new one reads them.
  auto* reread = new TFormPalette(host);
  EXPECT_TRUE(reread->Palette(1).empty());
  EXPECT_EQ(reread->Palette(2).size(), 1u);
  EXPECT_FALSE(fs::exists(PaletteFile("A.xml")));
  EXPECT_TRUE(fs::exists(PaletteFile("A.xml.broken")));
  CConfigFile config;
  // Slot 1 is empty after the failed read. Saving it must leave the set-aside file where it is,
  // since that holds the only copy of the user's data.
  reread->SaveSettings(config);
  EXPECT_TRUE(fs::exists(PaletteFile("A.xml.broken")));
  EXPECT_TRUE(fs::exists(PaletteFile("B.xml")));
}

TEST_F(PaletteWindow, LeftPressPicksTheForeAndRightClickTheBackColour) {
  Fill(5);
  // A reference to the live list, which stays valid to compare against because nothing here
  // reorders it.
  const TPaletteList& list = palette->Palette(0);
  QTest::mousePress(palette->PaletteList, Qt::LeftButton, Qt::NoModifier, CellCentre(2));
  // Checked before the release is sent: the press alone sets the fore colour.
  EXPECT_EQ(Control().GetForeColor(), list[2].color);
  QTest::mouseRelease(palette->PaletteList, Qt::LeftButton, Qt::NoModifier, CellCentre(2));
  EXPECT_EQ(palette->View().GetSelected(), 2);
  // The colour window follows: its picker shows the swatch.
  EXPECT_EQ(colour->LabelRGB->text().mid(1).toUInt(nullptr, 16), list[2].color & 0xffffffu);

  QTest::mousePress(palette->PaletteList, Qt::RightButton, Qt::NoModifier, CellCentre(4));
  QTest::mouseRelease(palette->PaletteList, Qt::RightButton, Qt::NoModifier, CellCentre(4));
  EXPECT_EQ(Control().GetBackColor(), list[4].color);
  // Picking a back colour must not disturb the fore colour chosen before.
  EXPECT_EQ(Control().GetForeColor(), list[2].color);
}

// Press, drag and release on the window's own grid, as the pointer does it.
TEST_F(PaletteWindow, DraggingOnTheGridReordersUnlessLocked) {
  Fill(5);
  // A copy, unlike a reference, keeps the original order to compare with after the drags.
  const TPaletteList before = palette->Palette(0);
  const auto drag = [&](Qt::MouseButton button, int from, int to) {
    QTest::mousePress(palette->PaletteList, button, Qt::NoModifier, CellCentre(from));
    // QTest::mouseMove takes no button argument, so the move is built by hand. The button that
    // caused the event is none, while the set of held buttons names the one being dragged with.
    QMouseEvent move(QEvent::MouseMove, QPointF(CellCentre(to)),
                     QPointF(palette->PaletteList->mapToGlobal(CellCentre(to))), Qt::NoButton, button,
                     Qt::NoModifier);
    QApplication::sendEvent(palette->PaletteList, &move);
    QTest::mouseRelease(palette->PaletteList, button, Qt::NoModifier, CellCentre(to));
  };
  palette->View().SetLocked(true);
  drag(Qt::LeftButton, 0, 3);
  EXPECT_EQ(palette->Palette(0), before);
  EXPECT_EQ(Control().GetForeColor(), before[0].color);  // the press still picks

  palette->View().SetLocked(false);
  // Moving 0 to 3 turns the order 0 1 2 3 4 into 1 2 3 0 4. The last swatch keeps its place, so
  // the right drag further down can still take before[4] from cell 4.
  drag(Qt::LeftButton, 0, 3);
  EXPECT_EQ(palette->Palette(0)[3], before[0]);
  EXPECT_EQ(palette->Palette(0)[0], before[1]);
  EXPECT_EQ(palette->View().GetSelected(), 3);
  EXPECT_EQ(Control().GetForeColor(), before[0].color);
  drag(Qt::RightButton, 4, 1);  // a right drag reorders too and picks the fore colour
  EXPECT_EQ(palette->Palette(0)[1], before[4]);
  EXPECT_EQ(Control().GetForeColor(), before[4].color);

  // Leaving the grid has to clear the hover mark, as no further move event would do it.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(palette->PaletteList, &leave);
  EXPECT_EQ(palette->View().GetHover(), -1);
}

TEST_F(PaletteWindow, RowsGainedByAddingCanBeScrolledTo) {
  // Rounded down, so only rows that fit completely are counted.
  const int visibleRows = palette->PaletteList->height() / CMangaPaletteView::GetCellSize();
  ASSERT_GT(visibleRows, 0);
  ASSERT_EQ(palette->View().GetSurface().GetHeight(), palette->PaletteList->height());
  EXPECT_FALSE(palette->ScrollBar->isEnabled());
  Fill(30 * (visibleRows + 3));  // more rows than the grid shows, at any width up to 30 cells
  EXPECT_TRUE(palette->ScrollBar->isEnabled());
  EXPECT_GT(palette->ScrollBar->maximum(), 0);
  palette->ScrollBar->setValue(palette->ScrollBar->maximum());
  // The last swatch now lies within the grid and answers the pointer.
  const std::int32_t last = palette->View().Count() - 1;
  const int c = CMangaPaletteView::GetCellSize();
  // The scroll bar counts pixels, not rows, so its value is subtracted directly from the swatch's
  // position in the whole grid.
  const int y = last / palette->View().GetColumns() * c + c / 2 - palette->ScrollBar->value();
  ASSERT_LT(y, palette->PaletteList->height());
  EXPECT_EQ(palette->View().HitTest(CellCentre(last).x(), y), last);

  // Changing the slot must range the scroll bar anew, or it would keep the extent of the long
  // palette.
  palette->ComboBoxSelect(1);  // an empty palette: nothing to scroll
  EXPECT_FALSE(palette->ScrollBar->isEnabled());
}

TEST_F(PaletteWindow, DoubleClickEditsTheHoveredSwatchAndThePressAfterSelectsNothing) {
  Fill(3);
  QTest::mouseMove(palette->PaletteList, CellCentre(1));
  // The double click edits the hovered swatch, so the hover is set on the view directly and does
  // not depend on the simulated pointer move being delivered.
  palette->View().MouseMove(CellCentre(1).x(), CellCentre(1).y(), 1);
  ASSERT_EQ(palette->View().GetHover(), 1);
  ASSERT_TRUE(Answering(
      [](TFormPaletteProp& dialog) { dialog.EditName->setText(QStringLiteral("Ink")); },
      [&] { QTest::mouseDClick(palette->PaletteList, Qt::LeftButton, Qt::NoModifier, CellCentre(1)); }));
  EXPECT_EQ(palette->Palette(0)[1].name, u"Ink");
  // The mouse events around the double click must not leave a press pending, or the next pointer
  // move could start a drag.
  EXPECT_FALSE(palette->View().IsPressed());
}

TEST_F(PaletteWindow, SlotLabelsReplaceTheNamesUnlessEmpty) {
  // Another slot than the first is chosen, so that the last check can tell whether the relabelling
  // kept it.
  palette->ComboBoxSelect(2);
  CConfigFile labels;
  labels.SetString("Palette", "A", u"Skin");
  // An empty label counts as none and slot 2 keeps its name B. Slot 0 shows "--" and is not given
  // a label here.
  labels.SetString("Palette", "B", u"");
  palette->UpdateSlotLabels(labels);
  EXPECT_EQ(palette->ComboBox->itemText(0), QStringLiteral("--"));
  EXPECT_EQ(palette->ComboBox->itemText(1), QStringLiteral("Skin"));
  EXPECT_EQ(palette->ComboBox->itemText(2), QStringLiteral("B"));
  EXPECT_EQ(palette->ComboBox->currentIndex(), 2);
}

TEST_F(PaletteWindow, TheLockIsStoredAndReadOnlyWithAPlace) {
  palette->View().SetLocked(true);
  CConfigFile config;
  palette->SaveSettings(config);
  bool locked = false;
  // The return value tells whether the key was stored at all, apart from the value it holds.
  ASSERT_TRUE(config.GetBool("PaletteWindow", "Locked", locked));
  EXPECT_TRUE(locked);
  palette->View().SetLocked(false);
  palette->LoadSettings(config);
  EXPECT_TRUE(palette->View().IsLocked());
  // This file has the lock but no window place, so its `false` must be ignored and the lock from
  // the previous load stays on.
  CConfigFile lockOnly;
  lockOnly.SetBool("PaletteWindow", "Locked", false);
  palette->LoadSettings(lockOnly);
  EXPECT_TRUE(palette->View().IsLocked());
}

TEST_F(PaletteWindow, DefaultPlaceTakesTheColourWindowsWidth) {
  // Undoes the size set by the fixture, so that the default place itself is measured.
  palette->SetDefaultPlacement();
  EXPECT_EQ(palette->FrameGeometry().width(), colour->FrameGeometry().width());
  EXPECT_EQ(palette->FrameGeometry().height(), 100);
  const QRect colourFrame = colour->FrameGeometry();
  // Below the colour window on a tall screen, beside it (left) on a low one.
  if (QGuiApplication::primaryScreen()->virtualGeometry().height() >= 1000) {
    // Top plus height is the first row below the colour window; QRect::bottom() would be one less.
    EXPECT_EQ(palette->FrameGeometry().topLeft(),
              QPoint(colourFrame.left(), colourFrame.top() + colourFrame.height()));
  } else {
    // Both windows have the same width, so this places the palette's right edge against the colour
    // window's left edge.
    EXPECT_EQ(palette->FrameGeometry().left(), colourFrame.left() - colourFrame.width());
  }
}

TEST_F(PaletteWindow, TheCaptionNamesTheHoveredSwatch) {
  Fill(2);
  palette->Palette(0)[1].name = u"Hover me";
  palette->View().MouseMove(CellCentre(1).x(), CellCentre(1).y(), 1);
  // The title changes only when UpdateInfo runs, so each change of the hover is followed by a
  // call.
  palette->UpdateInfo();
  EXPECT_EQ(palette->windowTitle(), QStringLiteral("Hover me"));
  palette->View().SetHover(-1);
  palette->UpdateInfo();
  EXPECT_EQ(palette->windowTitle(), QStringLiteral("パレット"));
}

// The captions applied when the window is first shown leave the title that names the hovered swatch or
// the window, in the interface language.
TEST_F(PaletteWindow, TheFirstShowingKeepsTheWindowsTitle) {
  // The language applies to everything created afterwards, not just this window. It is set back at
  // the end because other tests expect the Japanese title.
  SetUiLanguage(1);
  auto* fresh = new TFormPalette(host);
  host.windows.Add(fresh);
  fresh->SetShown(true);
  QApplication::processEvents();
  EXPECT_TRUE(fresh->CaptionsApplied());
  EXPECT_EQ(fresh->windowTitle(), QStringLiteral("Palette"));
  SetUiLanguage(0);
}

}  // namespace
}  // namespace zenk
