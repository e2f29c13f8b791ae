// The brush control window beside the brush window over the panel test host: the brush it syncs the
// stroke to, its value texts, its size reset and popup, and the size candidates of the brush window.
#include "ui/brushui/brush_control_win.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "core/base/config_file.h"
#include "core/base/text_convert.h"
#include "core/brush/library/brush_sizes.h"
#include "core/brush/library/brush_xml.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/tool/tool_state.h"
#include "core/lang/ui_language.h"
#include "platform/image_panel.h"
#include "platform/qt_text.h"
#include "support/panel_host.h"
#include "ui/brushui/brush_control_view.h"
#include "ui/brushui/brush_size_list_win.h"
#include "ui/brushui/brush_size_win.h"
#include "ui/brushui/brush_win.h"

namespace zenk {
namespace {

// Exercises the brush control window beside the brush window that supplies its brush, on a test
// host. The fixture writes two pens to the settings, has the brush window select one and then
// opens the control window, whose stroke points at that selected brush itself. Presses go as mouse
// events to the paint box, and the outcome is read from the brush, the status text, the popup or
// the window geometry. A test that changes a field or the tool by hand calls SyncWithBrush or
// ToolChanged to bring the window up to date.
class LanguageScope {
 public:
  explicit LanguageScope(UiLanguage language) { SetUiLanguage(static_cast<std::int32_t>(language)); }
  // This sets language 0 and not the one active before, so nested scopes would not restore the
  // outer language.
  ~LanguageScope() { SetUiLanguage(0); }
};

// Size and base size start equal, which counts as unchanged. A test that then sets only the size
// gets the changed state that a press on the preview resets.
CBrushInfo Pen(const char16_t* name, double size) {
  CBrushInfo brush;
  brush.SetTypePen();
  brush.name = name;
  brush.size = brush.baseSize = size;
  return brush;
}

class BrushControlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first pen becomes the selected brush, so the tests start from size 11. The file is
    // written before the brush window exists, so the window finds these brushes.
    const std::vector<CBrushInfo> brushes = {Pen(u"Pen", 11.0), Pen(u"Marker", 20.0)};
    ASSERT_TRUE(WriteBrushXml(host.SettingsPath(u"brush.xml"), brushes, {}, 0));
    brushWindow = new TFormBrush(host);
    host.windows.Add(brushWindow);
    brushWindow->SetDefaultPlacement();
    brushWindow->ResetSizes();
    brushWindow->SelectCurrentBrush();
    // The control window comes after the selection, so its stroke is already bound to the selected
    // brush when a test starts.
    control = new TFormBrushControl(host);
    host.windows.Add(control);
    control->SetDefaultPlacement();
    QApplication::processEvents();
  }
  CBrushInfo& Selected() { return *brushWindow->GetSelectedBrush(); }
  CBrushInfo* Stroke() { return host.GetControl().GetStroke().GetBrushInfo(); }
  // The result can be null until a press has opened the list, so tests check it before their first
  // use.
  TFormBrushSize* Popup() { return host.forms.Find<TFormBrushSize>(); }
  QString Status() const { return control->StatusBar->currentMessage(); }
  void Press(QPoint at) { QTest::mousePress(control->PaintBoxView, Qt::LeftButton, {}, at); }
  void Release(QPoint at) { QTest::mouseRelease(control->PaintBoxView, Qt::LeftButton, {}, at); }

  CTestPanelHost host;
  TFormBrush* brushWindow = nullptr;
  TFormBrushControl* control = nullptr;
};

TEST(BrushControlValueText, ShowsTheValueBeingEdited) {
  LanguageScope english(UiLanguage::English);
  struct TCase {
    double size;
    std::optional<std::int32_t> dpi;
    const char16_t* text;
  };
  // At 600 dpi, 10 pixels are 10 * 25.4 / 600 = 0.42 mm. 99.99 appears as 99.9, so the decimal is
  // cut and not rounded, while 150.5 appears as the whole number 151. Without a dpi the
  // millimetres are left out; a dpi of 0 prints 0.00.
  const TCase cases[] = {
      {10.0, 600, u"Diameter: 10.0 [px]  0.42 [mm]"},
      {99.99, std::nullopt, u"Diameter: 99.9 [px]"},
      {150.5, std::nullopt, u"Diameter: 151 [px]"},
      {10.0, 0, u"Diameter: 10.0 [px]  0.00 [mm]"},
  };
  for (const TCase& c : cases) {
    CBrushInfo brush = Pen(u"Pen", c.size);
    EXPECT_EQ(TFormBrushControl::ValueText(BrushValueKind::Diameter, brush, c.dpi), c.text);
  }
  CBrushInfo brush = Pen(u"Pen", 10.0);
  // Both values are fractions of one and are shown as whole percentages; the dpi passed along
  // plays no part in these texts.
  brush.minR = 0.3;
  brush.alpha = 1.0;
  EXPECT_EQ(TFormBrushControl::ValueText(BrushValueKind::MinWidth, brush, 600), u"Min Width: 30 [%]");
  EXPECT_EQ(TFormBrushControl::ValueText(BrushValueKind::Opacity, brush, 600), u"Opacity: 100 [%]");
}

TEST_F(BrushControlWindow, TheStrokeTakesTheBrushOfTheTool) {
  // Addresses are compared, not contents: edits have to reach the brush that the brush window
  // holds, and a copy with equal values would not do.
  EXPECT_EQ(Stroke(), &Selected());
  host.ToolState().SelectEraser();
  control->ToolChanged();
  EXPECT_EQ(Stroke(), &host.GetControl().GetEraserBrush());
  host.ToolState().SelectStamp();
  control->ToolChanged();
  EXPECT_EQ(Stroke(), &host.GetControl().GetStampBrush());
  host.ToolState().SelectBrush();
  control->ToolChanged();
  EXPECT_EQ(Stroke(), &Selected());
}

TEST_F(BrushControlWindow, TheHeightMakesRoomForEachParameter) {
  // The height of the status bar depends on font and style, so it is measured and not written as a
  // number.
  const int bar = control->StatusBar->sizeHint().height();
  CBrushInfo& brush = Selected();
  brush.property.count = 3;
  for (int i = 0; i < 3; ++i) brush.property.SetRange(i, 0, 20, 5);
  control->SyncWithBrush();
  // Three rows of 16 and one closing pixel make 49. Without rows the closing pixel goes too, which
  // leaves exactly 64 below.
  EXPECT_EQ(control->PaintBoxView->height(), 64 + 49);
  EXPECT_EQ(control->height(), 64 + 49 + bar);
  brush.property.count = 0;
  control->SyncWithBrush();
  EXPECT_EQ(control->height(), 64 + bar);
}

TEST_F(BrushControlWindow, TheGradientAndTheBucketShowNoneOfTheBrushsOwnParameters) {
  // A script brush's two parameters, as "Interval" and "Num" are.
  const int bar = control->StatusBar->sizeHint().height();
  CBrushInfo& brush = Selected();
  brush.property.count = 2;
  for (int i = 0; i < 2; ++i) brush.property.SetRange(i, 0, 20, 5);
  control->SyncWithBrush();
  ASSERT_EQ(control->height(), 64 + 33 + bar);
  // Calls the given selection method on the tool state, tells the window and lets pending events
  // run, so that the new height is in effect when it is read.
  const auto select = [&](void (TMangaToolState::*tool)()) {
    (host.ToolState().*tool)();
    control->ToolChanged();
    QApplication::processEvents();
  };
  for (const auto tool : {&TMangaToolState::SelectGradient, &TMangaToolState::SelectBucket}) {
    select(tool);
    EXPECT_EQ(control->height(), 64 + bar) << "no parameter rows";
    // A press where a row stood changes nothing.
    Press(QPoint(CMangaBrushControlView::kControlX + 40, 64 + 8));
    Release(QPoint(CMangaBrushControlView::kControlX + 40, 64 + 8));
    EXPECT_EQ(brush.property.values[0], 5);
    // Going back to the brush within the loop makes the bucket start with its rows shown, as the
    // gradient did.
    select(&TMangaToolState::SelectBrush);
    EXPECT_EQ(control->height(), 64 + 33 + bar) << "the brush tool shows them again";
  }
}

TEST_F(BrushControlWindow, AFirstStartStandsRightAboveTheBrushWindow) {
  brushWindow->PlaceFrame(QPoint(300, 400));
  // The move has to be processed before the placement, which reads where the brush window stands.
  QApplication::processEvents();
  control->SetDefaultPlacement();
  QApplication::processEvents();
  const QRect brushes = brushWindow->FrameGeometry();
  const QRect own = control->FrameGeometry();
  EXPECT_EQ(own.left(), brushes.left());
  // The bottom of a QRect is its last row inside, so a window touching the other from above ends
  // one less than the other's top.
  EXPECT_LE(own.bottom(), brushes.top());
  EXPECT_TRUE(control->RememberedVisible());
}

TEST_F(BrushControlWindow, APressOnAChangedPreviewResetsTheSizeAndOpensTheList) {
  // The base size stays 11, and that is the value the press goes back to.
  Selected().size = 30.0;
  control->SyncWithBrush();
  Press(QPoint(30, 30));
  EXPECT_EQ(Selected().size, 11.0);
  EXPECT_EQ(Status(), QStringLiteral("サイズをリセットしました"));
  ASSERT_NE(Popup(), nullptr);
  EXPECT_TRUE(Popup()->isVisible());
  // The reset message outlasts a move over the preview for a moment.
  QTest::mouseMove(control->PaintBoxView, QPoint(31, 31));
  EXPECT_EQ(Status(), QStringLiteral("サイズをリセットしました"));
  // The button comes up off the list, so the list closes without a pick and the reset size stands.
  Release(QPoint(31, 31));
  EXPECT_FALSE(Popup()->isVisible());
  EXPECT_EQ(Selected().size, 11.0);
}

TEST_F(BrushControlWindow, PressDragReleaseOverTheListPicksASize) {
  Press(QPoint(30, 30));
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Selected().size, 11.0) << "an unchanged size only opens the list";
  // Cell 12 of the defaults is 20: third column of the third row.
  Popup()->HoverAt(2 * TFormBrushSize::kCellWidth + 5, 2 * TFormBrushSize::kCellHeight + 5);
  // Row 2 and column 2, counted from zero with five cells to a row, give 2 * 5 + 2 = 12.
  ASSERT_EQ(Popup()->GetHovered(), 12);
  // The release point lies on the preview; the size comes from the cell hovered last.
  Release(QPoint(30, 30));
  EXPECT_EQ(Selected().size, 20.0);
  EXPECT_EQ(Selected().baseSize, 11.0) << "the stored size stays";
  EXPECT_FALSE(Popup()->isVisible());
}

TEST_F(BrushControlWindow, APressOnAParameterCaptionOpensNoList) {
  // Only y differs from the presses that open the list: 70 lies below the 64 pixels of the
  // preview.
  Press(QPoint(30, 70));
  Release(QPoint(30, 70));
  EXPECT_TRUE(Popup() == nullptr || !Popup()->isVisible());
}

TEST_F(BrushControlWindow, ThePopupGoesBelowAWindowAtTheLeftEdge) {
  // At x 5 there is no room on the left for a popup of 200 pixels and its gap of 10, so it has to
  // go below.
  control->PlaceFrame(QPoint(5, 300));
  QApplication::processEvents();
  Press(QPoint(30, 30));
  ASSERT_NE(Popup(), nullptr);
  const QRect frame = control->FrameGeometry();
  EXPECT_EQ(Popup()->pos(), QPoint(frame.left(), frame.bottom() + 1 + 10));
  Release(QPoint(30, 30));
  // With the frame at 600 the popup fits on the left, at 600 - 200 - 10 = 390.
  control->PlaceFrame(QPoint(600, 300));
  QApplication::processEvents();
  Press(QPoint(30, 30));
  EXPECT_EQ(Popup()->pos(),
            QPoint(control->FrameGeometry().left() - 200 - 10, control->FrameGeometry().top()));
  Release(QPoint(30, 30));
}

TEST_F(BrushControlWindow, TheSizeStepsMoveAlongTheCandidates) {
  // The starting size 11 is not a candidate itself. It lies between 10 and 12, so the first step
  // goes to the next larger candidate.
  brushWindow->SizeLarger();
  EXPECT_EQ(Selected().size, 12.0);
  brushWindow->SizeLarger();
  EXPECT_EQ(Selected().size, 15.0);
  // Two steps down from 15 pass 12 and reach 10; the 11 from the start is no stop on the way.
  brushWindow->SizeSmaller();
  brushWindow->SizeSmaller();
  EXPECT_EQ(Selected().size, 10.0);
  EXPECT_EQ(Selected().baseSize, 11.0);
}

TEST_F(BrushControlWindow, TheCandidatesComeFromTheirFileAndGoBack) {
  // The unnamed stream is closed at the end of this statement, so the file is complete before
  // ResetSizes reads it.
  std::ofstream(WideToUtf8(brushWindow->GetSizeListPath()))
      << R"(<?xml version="1.0" encoding="UTF-8" ?><Root><Sizes><Size value="4"/><Size value="8"/></Sizes></Root>)";
  brushWindow->ResetSizes();
  EXPECT_EQ(brushWindow->GetSizeList(), (std::vector<double>{4.0, 8.0}));
  // 11 is above both candidates, so there is no larger one, and the step lands on the last
  // candidate, 8.
  brushWindow->SizeLarger();
  EXPECT_EQ(Selected().size, 8.0);

  std::ofstream(WideToUtf8(brushWindow->GetSizeListPath())) << "<Root><Sizes>";
  brushWindow->ResetSizes();
  EXPECT_EQ(brushWindow->GetSizeList(), DefaultBrushSizes()) << "a damaged file brings the defaults";
  ASSERT_TRUE(brushWindow->SaveSizeList());
  std::vector<double> read;
  ASSERT_TRUE(ReadBrushSizeXml(brushWindow->GetSizeListPath(), read));
  EXPECT_EQ(read, DefaultBrushSizes());
  // By now a file with .broken added to the name stands beside the newly saved list.
  EXPECT_TRUE(std::filesystem::exists(WideToUtf8(brushWindow->GetSizeListPath()) + ".broken"));
}

TEST_F(BrushControlWindow, TheSizeListDialogEditsTheCandidates) {
  // The menu handler blocks while its modal dialog is open, so the answer is queued first. The
  // timer then fires inside the dialog's own event loop, fills in the text and closes it.
  const auto answer = [this](const QString& text, bool ok) {
    QTimer::singleShot(0, [text, ok] {
      auto* dialog = dynamic_cast<TFormBrushSizeList*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->Memo->setPlainText(text);
      dialog->CloseWith(ok ? ModalResult::Ok : ModalResult::Cancel);
    });
    brushWindow->BrushSizeListItemClick();
  };
  answer(QStringLiteral("5\n2.5\n5\n\nabc"), true);
  // The empty line and the word are dropped, while the order and the repeated 5 are kept.
  EXPECT_EQ(brushWindow->GetSizeList(), (std::vector<double>{5.0, 2.5, 5.0}));
  answer(QStringLiteral("7"), false);
  EXPECT_EQ(brushWindow->GetSizeList(), (std::vector<double>{5.0, 2.5, 5.0}));
  TFormBrushSizeList& dialog = host.forms.Get<TFormBrushSizeList>();
  dialog.SetSizes(brushWindow->GetSizeList());
  EXPECT_EQ(dialog.Memo->toPlainText(), QStringLiteral("5\n2.5\n5"));
  // Accepting an empty text brings the defaults back; it does not leave an empty list.
  answer(QString(), true);
  EXPECT_EQ(brushWindow->GetSizeList(), DefaultBrushSizes());
}

TEST(BrushSizePopup, RowsOfFiveUpToTen) {
  TFormBrushSize popup;
  const std::vector<double> defaults = DefaultBrushSizes();
  popup.FitToSizes(defaults);
  // Cells are 40 by 50 pixels: five columns make the width of 200, and 300 is six rows.
  EXPECT_EQ(popup.size(), QSize(200, 300));
  const std::vector<double> three = {1.0, 2.5, 150.5};
  popup.FitToSizes(three);
  EXPECT_EQ(popup.size(), QSize(200, 50));
  // Sixty sizes need twelve rows, or 600 pixels, but the height stops at ten rows.
  const std::vector<double> many(60, 5.0);
  popup.FitToSizes(many);
  EXPECT_EQ(popup.size(), QSize(200, 500));
  // Below the popup, within its columns, the later candidates still count.
  EXPECT_EQ(TFormBrushSize::CellAt(45, 520), 51);
  // The cell above comes from row 520 / 50 = 10 and column 45 / 40 = 1, hence 10 * 5 + 1 = 51.
  // Left of the first column or right of the fifth there is no cell.
  EXPECT_EQ(TFormBrushSize::CellAt(205, 10), -1);
  EXPECT_EQ(TFormBrushSize::CellAt(-1, 10), -1);
}

TEST(BrushSizePopup, TheHoveredCellIsTinted) {
  TFormBrushSize popup;
  const std::vector<double> sizes = {2000.0, 4.0};
  popup.FitToSizes(sizes);
  EXPECT_EQ(popup.Image().GetPixel(35, 5) | 0xff000000u, 0xffffffffu);
  // The first cell is centred at 20,20. Size 2000 would cover it whole, but the radius is capped,
  // so the point 17 below the centre stays white.
  EXPECT_EQ(popup.Image().GetPixel(20, 20) | 0xff000000u, 0xff202020u) << "the disc's centre";
  EXPECT_EQ(popup.Image().GetPixel(20, 37) | 0xff000000u, 0xffffffffu) << "a radius of at most 15";
  popup.HoverAt(50, 10);
  EXPECT_EQ(popup.GetHovered(), 1);
  // x 75 is in the second cell, which spans 40 to 79, near its corner and clear of the small disc.
  EXPECT_EQ(popup.Image().GetPixel(75, 5) | 0xff000000u, 0xffc8e3f3u);
}

}  // namespace
}  // namespace zenk
