// The navigator, the undo window and the snap-guide window on a headless document: what each press
// does to the view, the history and the shared snap guide, and what the windows show for it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/edit/input/bench_doc.h"
#include "core/edit/input/manga_event.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_engine.h"
#include "core/engine/undo/manga_undo.h"
#include "core/lang/text_catalogue.h"
#include "core/vector/manga_vector.h"
#include "core/view/document_preview.h"
#include "core/view/manga_view.h"
#include "platform/qt_text.h"
#include "support/panel_host.h"
#include "ui/panels/align/align_win.h"
#include "ui/panels/navi/navi_win.h"
#include "ui/panels/undo/undo_win.h"
#include "ui/panels/views/navi_view.h"

namespace zenk {
namespace {

// Each test sets up a CTestPanelHost, acts on a panel as a mouse or tool bar would, and reads the
// result back from the view, the engine, the shared guide or what the host recorded. The
// NaviFixture tests call CMangaNaviView directly with fixed picture sizes, so their numbers can be
// worked out; the window tests send Qt events to the real widgets. View, history and tool state
// are often changed directly, and then UpdateStatus, UpdateButtons or SelectPage has to run before
// the window is checked. Thumbnail tests also depend on time: a layer must have been still for
// kThumbnailDelayMs before the thumbnail follows it.
constexpr int kPictureWidth = 200;
constexpr int kPictureHeight = 180;

// The bounding box of the pure red pixels of an image.
QRect RedBounds(const CImage32& image) {
  // A default QRect is null, and uniting a null rectangle with another gives the other one, so the
  // first red pixel sets the box. An image without red returns a box of width and height 0.
  QRect box;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      // The mask drops the alpha byte. Only the exact red counts, so pixels blended with the
      // picture beneath do not widen the box.
      if ((image.GetPixel(x, y) & 0xFFFFFFu) == 0xFF0000u) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// Sets up a navigator picture of 200 x 180 without a window around it. The host is declared first
// because the view reference is taken from it during construction.
struct NaviFixture : ::testing::Test {
  CTestPanelHost host;
  CMangaView& view = *host.ActiveView();
  CMangaNaviView navi;

  // The layout fits the thumbnail that PictureOf measures, so it has to run before a test converts
  // a point.
  void SetUp() override { navi.Layout(&view, kPictureWidth, kPictureHeight, true); }
  CMangaEvent* Input() { return host.ActiveInput(); }
  IViewWindow* Window() { return host.ActiveViewWindow(); }
  /// The picture point that shows document point (x, y), from the fitted thumbnail's size.
  QPoint PictureOf(double x, double y) const {
    // The thumbnail is 128 x 180 for the 500 x 700 document, so the scale is 0.256, with margins
    // of 36 at the left and 0 at the top. Document point (100, 200) gives 36 + 25.6 and 51.2, cut
    // to (61, 51).
    const CImage32& thumb = host.document->GetEngine()->GetNaviImage();
    const double scale = static_cast<double>(thumb.GetWidth()) / host.document->GetEngine()->GetWidth();
    const int ox = (kPictureWidth - thumb.GetWidth()) / 2;
    const int oy = (kPictureHeight - thumb.GetHeight()) / 2;
    return QPoint(static_cast<int>(ox + x * scale), static_cast<int>(oy + y * scale));
  }
};

TEST_F(NaviFixture, TheThumbnailFitsThePictureWithTheDocumentsAspect) {
  const CImage32& thumb = host.document->GetEngine()->GetNaviImage();
  // 500 x 700 into 200 x 180: the height limits, 180 * 5 / 7 = 128.
  EXPECT_EQ(thumb.GetHeight(), kPictureHeight);
  // The exact width is 128.57, and the fraction is cut off, not rounded up.
  EXPECT_EQ(thumb.GetWidth(), 128);
  // Laying out the picture uses up the pending changed rectangle of the merged image. The refresh
  // tests further down read the same rectangle to tell whether a redraw is still due.
  EXPECT_TRUE(host.document->GetEngine()->GetMerged().GetChangedRect().IsEmpty());
}

TEST_F(NaviFixture, VectorLayersShowInTheThumbnailAndTheDocumentPicture) {
  CMangaEngine& engine = *host.document->GetEngine();
  CMangaLayer* layer = engine.AddVectorLayer(nullptr, false);
  ASSERT_NE(layer, nullptr);
  // The offset must not move the objects: they lie in document coordinates.
  layer->SetOffset(40, 40);
  // The rectangle is given as position and size, so the object covers x 100 to 400 and y 200 to
  // 500. The colour has no alpha byte, yet the pixels come out opaque, as 0xFF3060C0.
  CMangaVector& object = *layer->GetVectors().Add();
  object.SetEngine(&engine);
  object.SetRect(100, 200, 300, 300);
  object.SetColor(0x3060C0);
  // The object was added after SetUp had made its thumbnail, so the picture is laid out again to
  // take it in.
  navi.Layout(&view, kPictureWidth, kPictureHeight, true);
  const CImage32& thumb = engine.GetNaviImage();
  const double scale = static_cast<double>(thumb.GetWidth()) / engine.GetWidth();
  // Samples the thumbnail itself, which starts at the document's origin, so the margins of
  // PictureOf do not apply. At 0.256, (250, 350) reads pixel (64, 89).
  auto at = [&](const CImage32& image, double x, double y) {
    return image.GetPixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
  };
  EXPECT_EQ(at(thumb, 250, 350), 0xFF3060C0u);
  // Document point (105, 205) is pixel (26, 52), just inside the object. Had the layer offset of
  // 40 been added, the object would start near pixel 35 and this one would miss it.
  EXPECT_EQ(at(thumb, 105, 205), 0xFF3060C0u) << "the object's corner, not moved by the offset";
  EXPECT_NE(at(thumb, 50, 100), 0xFF3060C0u);

  // The same picture for page images, printing and dialogs, at a size of its own.
  CImage32 page;
  // The target's own size sets the scale: at 256 x 360 the centre pixel (128, 180) is still
  // document point (250, 350), inside the object.
  page.Resize(thumb.GetWidth() * 2, thumb.GetHeight() * 2);
  RenderDocumentImage(engine, page);
  EXPECT_EQ(page.GetPixel(page.GetWidth() / 2, page.GetHeight() / 2), 0xFF3060C0u);
}

TEST_F(NaviFixture, ALeftDragCentresTheViewOnThePointUnderThePointer) {
  const QPoint at = PictureOf(100, 200);
  // The press alone already moves the view, without waiting for a move; a nonzero result reports
  // that it did something. The last argument is the button: 1 here for the left one, 2 in the zoom
  // test for the right one.
  EXPECT_NE(navi.MouseDown(Input(), Window(), at.x(), at.y(), 1), 0u);
  double cx = 0;
  double cy = 0;
  view.GetCenterOnCanvas(cx, cy);
  // This comes to about 7.8 document pixels. The tolerance is needed because PictureOf cuts to
  // whole picture pixels, each of them nearly 4 document pixels wide.
  const double pixel = 2 * 500.0 / 128;  // the picture's grain: two of its pixels in document pixels
  EXPECT_NEAR(cx, 100, pixel);
  EXPECT_NEAR(cy, 200, pixel);
  const QPoint next = PictureOf(300, 600);
  navi.MouseMove(Input(), Window(), next.x(), next.y());
  view.GetCenterOnCanvas(cx, cy);
  EXPECT_NEAR(cx, 300, pixel);
  EXPECT_NEAR(cy, 600, pixel);
  navi.MouseUp(Input(), Window());
  // The point lies near x = 100, so a drag that was still active would pull the centre far away
  // from 300.
  navi.MouseMove(Input(), Window(), at.x(), at.y());  // released: moving changes nothing
  view.GetCenterOnCanvas(cx, cy);
  EXPECT_NEAR(cx, 300, pixel);
}

TEST_F(NaviFixture, ARightDragTenPixelsUpTakesTheZoomFromTwoToOnePointEight) {
  view.GetInfo()->SetZoomClamped(2.0);
  view.ScrollToCenterOn(250, 350);
  // The centre is read after the scroll and not assumed to be (250, 350), because it is the
  // starting point that the zoom has to keep.
  double ax = 0;
  double ay = 0;
  view.GetCenterOnCanvas(ax, ay);
  navi.MouseDown(Input(), Window(), 100, 100, 2);
  EXPECT_DOUBLE_EQ(view.GetInfo()->GetZoom(), 2.0) << "the press itself keeps the zoom";
  // Ten pixels up at a hundredth per pixel multiply the zoom by 0.90, so 2.0 becomes 1.8.
  navi.MouseMove(Input(), Window(), 100, 90);
  EXPECT_NEAR(view.GetInfo()->GetZoom(), 1.8, 1e-12);
  double cx = 0;
  double cy = 0;
  view.GetCenterOnCanvas(cx, cy);
  // The zoom centres the view again on whole document pixels, so the fraction of the old centre is
  // lost. Comparing with the untruncated value could fail by almost one pixel.
  EXPECT_NEAR(cx, std::trunc(ax), 1e-9);
  EXPECT_NEAR(cy, std::trunc(ay), 1e-9);
  // However far the drag goes, the zoom stays within the zoom table.
  const double largest = view.GetInfo()->GetZoomLevel(1000);
  // Both limits come from the zoom table itself, so the checks below hold when its levels change.
  const double smallest = view.GetInfo()->GetZoomLevel(0);
  // Each move is measured from the one before it. Steps of 50 pixels up halve the zoom every time
  // until it stops at the smallest level.
  for (int y = 90; y > -3000; y -= 50) navi.MouseMove(Input(), Window(), 100, y);
  EXPECT_DOUBLE_EQ(view.GetInfo()->GetZoom(), smallest) << "up zooms out";
  // The same press goes on from the lower limit. Each 50 pixels down multiply the zoom by 1.5,
  // which shows that reaching one limit does not block the way back.
  for (int y = -3000; y < 3000; y += 50) navi.MouseMove(Input(), Window(), 100, y);
  EXPECT_DOUBLE_EQ(view.GetInfo()->GetZoom(), largest) << "down zooms in";
  navi.MouseUp(Input(), Window());
}

TEST_F(NaviFixture, TheViewFrameTurnsWithTheView) {
  view.GetInfo()->SetZoomClamped(2.0);
  view.CenterCanvas();
  // Draw has to succeed first, because it returns false without drawing when the document is busy
  // and the display would then tell nothing about this view.
  ASSERT_TRUE(navi.Draw(&view));
  const QRect upright = RedBounds(navi.GetDisplay());
  // Two guards for the comparison below: without any red the box would have width 0, and a square
  // frame would look the same after a quarter turn.
  ASSERT_GT(upright.width(), 10);
  ASSERT_NE(upright.width(), upright.height());
  // The angle is in radians. It is set directly, so the frame follows only with the next Draw.
  view.GetInfo()->SetRotation(std::numbers::pi / 2);
  ASSERT_TRUE(navi.Draw(&view));
  const QRect turned = RedBounds(navi.GetDisplay());
  // A quarter turn swaps the frame's sides (within the width of its lines).
  EXPECT_NEAR(turned.width(), upright.height(), 5);
  EXPECT_NEAR(turned.height(), upright.width(), 5);
  view.GetInfo()->SetRotation(std::numbers::pi / 4);
  ASSERT_TRUE(navi.Draw(&view));
  const QRect diagonal = RedBounds(navi.GetDisplay());
  // Turned by 45 degrees, a frame of w x h has a bounding box (w + h) / √2 wide. That is more than
  // w as soon as h is above about 0.41 w.
  EXPECT_GT(diagonal.width(), upright.width());
}

TEST_F(NaviFixture, ABusyDocumentIsNotDrawn) {
  host.document->GetEngine()->SetBusy(true);
  // A refused draw is reported through the result, so a caller can tell it from a finished one.
  // Clearing the flag is enough to make the next call draw again.
  EXPECT_FALSE(navi.Draw(&view));
  host.document->GetEngine()->SetBusy(false);
  EXPECT_TRUE(navi.Draw(&view));
}

TEST(NaviThumbnail, LargeImagesAreStretchedUnlessHighQualityIsOn) {
  // A source of one black and one white column: area averaging mixes them, a nearest stretch does not.
  CImage32 source(2, 1);
  // Black and white differ in every colour byte, so the low byte alone tells a mixed pixel from an
  // unmixed one in the checks below.
  source.SetPixel(0, 0, 0xFF000000u);
  source.SetPixel(1, 0, 0xFFFFFFFFu);
  CImage32 small(1, 1);
  CMangaNaviView::ResampleThumbnail(small, source, false);
  const std::uint32_t grey = small.GetPixel(0, 0) & 0xFFu;
  // An even mix is about 0x80. The wide range leaves room for rounding and weighting but shuts out
  // both pure source colours.
  EXPECT_GT(grey, 0x40u);
  EXPECT_LT(grey, 0xC0u);
  // The size of the target decides the method, not that of the source: the same two pixels were
  // averaged for the 1 x 1 target.
  CImage32 large(400, 257);  // 102 800 pixels, above the area-average limit
  CMangaNaviView::ResampleThumbnail(large, source, false);
  const std::uint32_t nearest = large.GetPixel(100, 100) & 0xFFu;
  EXPECT_TRUE(nearest == 0 || nearest == 0xFF) << nearest;
  CMangaNaviView::ResampleThumbnail(large, source, true);
  // The border between the two source columns falls between x = 199 and x = 200. A nearest stretch
  // would give black on one side and white on the other, so equal values show that the flag
  // overrides the size limit.
  EXPECT_EQ(large.GetPixel(199, 100) & 0xFFu, large.GetPixel(200, 100) & 0xFFu);
}

// The whole caption of one of the status panels: the tool tip holds it while the panel shows it
// shortened.
QString PanelCaption(TFormNavi& navi, const char* name) {
  // The panel is looked up by its object name, so renaming the widget breaks the tests that use
  // this helper. A missing panel is recorded as a failure and gives an empty text; ASSERT_NE
  // cannot be used here because the function returns a value.
  auto* panel = navi.findChild<QLabel*>(name);
  EXPECT_NE(panel, nullptr) << name;
  if (panel == nullptr) return {};
  return panel->toolTip().isEmpty() ? panel->text() : panel->toolTip();
}

TEST(NaviWindow, WithoutADocumentItIsGreyWithoutToolBarOrTexts) {
  // The argument false gives a host without a document, so the window has no view or history to
  // show.
  CTestPanelHost host(false);
  auto* navi = new TFormNavi(host);
  navi->SetDefaultPlacement();
  // Lets pending layout and paint events run, so that visibility and the display are read in their
  // settled state.
  QApplication::processEvents();
  EXPECT_FALSE(navi->findChild<QToolBar*>("ToolBar")->isVisible());
  EXPECT_TRUE(PanelCaption(*navi, "PanelUndo").isEmpty());
  EXPECT_TRUE(PanelCaption(*navi, "PanelRedo").isEmpty());
  const CImage32& display = navi->View().GetDisplay();
  EXPECT_EQ(display.GetPixel(display.GetWidth() / 2, display.GetHeight() / 2), CMangaNaviView::kBackground);
}

TEST(NaviWindow, ButtonsActOnThePressAndShowWhatTheyCanReset) {
  CTestPanelHost host;
  auto* navi = new TFormNavi(host);
  navi->SetDefaultPlacement();
  QApplication::processEvents();
  auto* zoomDefault = navi->findChild<QToolButton*>("ToolButtonZoomDefault");
  auto* reset = navi->findChild<QToolButton*>("ToolButtonDefault");
  EXPECT_TRUE(navi->findChild<QToolBar*>("ToolBar")->isVisible());
  EXPECT_FALSE(zoomDefault->isEnabled()) << "at 100 %";
  EXPECT_FALSE(reset->isEnabled()) << "neither turned nor mirrored";
  // Zoom and mirroring are changed on the view directly, and UpdateStatus then brings the buttons
  // up to date. This also enables the two reset buttons, which the loop below has to press: a
  // disabled button would not act.
  host.ActiveView()->GetInfo()->SetZoomClamped(2.0);
  host.ActiveView()->GetInfo()->FlipX();
  navi->UpdateStatus();
  EXPECT_TRUE(zoomDefault->isEnabled());
  EXPECT_TRUE(reset->isEnabled());

  // Pairs each button's object name with the command the host must receive. Both are matched as
  // text, so a change of either name has to be made here too.
  const std::pair<const char*, const char*> kButtons[] = {
      {"ToolButtonZoomIn", "ActionViewZoomIn"},        {"ToolButtonZoomOut", "ActionViewZoomOut"},
      {"ToolButtonZoomDefault", "ActionViewConst100"}, {"ToolButtonLeft", "ActionViewLeft"},
      {"ToolButtonRight", "ActionViewRight"},          {"ToolButtonFlip", "ActionViewFlip"},
      {"ToolButtonDefault", "ActionViewFlipInit"},
  };
  for (const auto& [button, action] : kButtons) {
    SCOPED_TRACE(button);
    // Clearing the list lets the comparison see the commands of this button only.
    host.commands.clear();
    auto* widget = navi->findChild<QToolButton*>(button);
    ASSERT_NE(widget, nullptr);
    // Press and release are sent apart: the command must be there after the press, and the release
    // must not add a second one.
    QTest::mousePress(widget, Qt::LeftButton);
    EXPECT_EQ(host.commands, std::vector<std::string>{action}) << "before the release";
    QTest::mouseRelease(widget, Qt::LeftButton);
    EXPECT_EQ(host.commands.size(), 1u);
  }
}

TEST(NaviWindow, StatusNamesTheUndoStepAndShowsTheRenderTime) {
  CTestPanelHost host;
  auto* navi = new TFormNavi(host);
  navi->SetDefaultPlacement();
  CMangaEngine& engine = *host.ActiveEngine();
  // The step goes straight into the history, and the caption appears with the next UpdateStatus.
  // The undo side puts << before the name, the redo side >> .
  host.ActiveUndo()->PushLayer(*engine.GetLayerAt(0), 0, "Brush");
  navi->UpdateStatus();
  EXPECT_EQ(PanelCaption(*navi, "PanelUndo"), QStringLiteral("<< Brush"));
  EXPECT_TRUE(PanelCaption(*navi, "PanelRedo").isEmpty());

  // Times of 0 would give no usable frame rate, since the rate is 1000 divided by the average.
  for (int i = 0; i < TFormNavi::kTimingSamples - 1; ++i) navi->AddTiming(0);
  EXPECT_TRUE(navi->StatusBar().currentMessage().isEmpty()) << "an average of 0 shows nothing";
  // As many samples as the average holds, so no earlier 0 is left in it: the average is 20 ms, and
  // 1000 / 20 gives 50 fps.
  for (int i = 0; i < TFormNavi::kTimingSamples; ++i) navi->AddTiming(20);
  EXPECT_EQ(navi->StatusBar().currentMessage(), QStringLiteral("20 [ms] / 50 [fps] "));
  // Clearing empties the message at once, without a further sample.
  navi->ClearTiming();
  EXPECT_TRUE(navi->StatusBar().currentMessage().isEmpty());
}

TEST(NaviWindow, ALongCaptionIsShortenedToItsPanelAndKeepsTheWindowWidth) {
  CTestPanelHost host;
  auto* navi = new TFormNavi(host);
  navi->SetDefaultPlacement();
  navi->show();
  QApplication::processEvents();
  // The width is taken once the window is shown and laid out, so that the later comparison
  // measures the effect of the caption alone.
  const int width = navi->width();
  const std::string caption = "Layer Property (Opacity, Blend Mode, Colour and Halftone)";
  host.ActiveUndo()->PushLayer(*host.ActiveEngine()->GetLayerAt(0), 0, caption);
  navi->UpdateStatus();
  QApplication::processEvents();
  const QString whole = QStringLiteral("<< ") + QString::fromStdString(caption);
  auto* panel = navi->findChild<QLabel*>("PanelUndo");
  ASSERT_NE(panel, nullptr);
  const QString shown = panel->text();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("<< Layer"))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  // The text is measured in the panel's own font, so the check does not depend on which font the
  // machine has or on where the caption was cut.
  EXPECT_LE(panel->fontMetrics().horizontalAdvance(shown), panel->width());
  // The tool tip has to carry the unshortened caption, including the << prefix; PanelCaption
  // relies on this.
  EXPECT_EQ(panel->toolTip(), whole);
  EXPECT_EQ(navi->width(), width) << "the caption does not widen the window";

  // A wider window shows more of it, all of it once there is room.
  navi->window()->resize(width * 4, navi->window()->height());
  QApplication::processEvents();
  // The navigator sits inside another top-level window, which need not pass on all the new width.
  // The check below is only meaningful once enough of it has arrived.
  ASSERT_GE(navi->width(), width * 3);
  EXPECT_EQ(panel->text().toStdString(), whole.toStdString());
  EXPECT_TRUE(panel->toolTip().isEmpty()) << "nothing is hidden";
}

// The captions share the strip by what they need: at the default width an undo caption is shown whole
// while the redo side is empty, and both are once there is a redo step too.
TEST(NaviWindow, TheUndoCaptionTakesTheRoomTheEmptyRedoSideLeaves) {
  CTestPanelHost host;
  auto* navi = new TFormNavi(host);
  navi->SetDefaultPlacement();
  navi->show();
  QApplication::processEvents();
  CMangaEngine& engine = *host.ActiveEngine();
  host.ActiveUndo()->PushLayer(*engine.GetLayerAt(0), 0, "Brush");
  // Two steps, so that taking back the newest one leaves a caption on both sides.
  host.ActiveUndo()->PushLayer(*engine.GetLayerAt(0), 0, "Layer (to 8bpp)");
  navi->UpdateStatus();
  QApplication::processEvents();
  auto* undo = navi->findChild<QLabel*>("PanelUndo");
  auto* redo = navi->findChild<QLabel*>("PanelRedo");
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(redo, nullptr);
  EXPECT_EQ(undo->text().toStdString(), "<< Layer (to 8bpp)") << "a strip of " << navi->StatusBar().width();
  // The empty redo label is hidden, not just blank, which leaves its share of the strip to the
  // undo caption.
  EXPECT_FALSE(redo->isVisible());
  // Entry 0 is the newest step. Applying it moves "Layer (to 8bpp)" to the redo side and leaves
  // "Brush" as the next undo. The window learns of it from the UpdateStatus that follows.
  host.ActiveUndo()->ApplyEntry(0, engine, nullptr, nullptr);
  navi->UpdateStatus();
  QApplication::processEvents();
  EXPECT_EQ(undo->text().toStdString(), "<< Brush");
  EXPECT_EQ(redo->text().toStdString(), ">> Layer (to 8bpp)");
}

TEST(NaviWindow, ADragOnThePicturePansTheDocumentAndAsksForItsRepaint) {
  CTestPanelHost host;
  auto* navi = new TFormNavi(host);
  navi->SetDefaultPlacement();
  QApplication::processEvents();
  auto* picture = navi->findChild<QWidget*>("PaintBoxNavi");
  ASSERT_NE(picture, nullptr);
  double before = 0;
  double y = 0;
  host.ActiveView()->GetCenterOnCanvas(before, y);
  // A press and release on one spot, without a move between them, is enough to pan.
  QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  double after = 0;
  host.ActiveView()->GetCenterOnCanvas(after, y);
  EXPECT_LT(after, before) << "the top-left corner of the picture lies left of the centre";
  // The host may have collected other update masks as well, so one mask that contains the bit
  // 0x100 is enough.
  EXPECT_TRUE(
      std::any_of(host.masks.begin(), host.masks.end(), [](std::uint32_t m) { return (m & 0x100) != 0; }));
}

// The picture's drags move the document window's view and paint it there at every move: a left drag
// centres the point under the pointer, a right drag zooms by a hundredth per pixel about the centre.
TEST(NaviWindow, DragsOnThePictureMoveAndZoomTheDocumentWindowsView) {
  CTestPanelHost host;
  auto* navi = new TFormNavi(host);
  navi->SetDefaultPlacement();
  QApplication::processEvents();
  auto* picture = navi->findChild<QWidget*>("PaintBoxNavi");
  ASSERT_NE(picture, nullptr);
  CMangaView& view = *host.ActiveView();
  // The bench window counts how often it is painted. The test compares counts taken before and
  // after an action, because the absolute number depends on what was painted earlier.
  const CBenchWindow& window = host.document->GetWindow();
  // Builds the move by hand: no button changes during a move, so that argument is NoButton, while
  // the held one goes into the button state, by which a handler tells a drag from plain hovering.
  auto move = [&](QPoint at, Qt::MouseButton held) {
    QMouseEvent event(QEvent::MouseMove, QPointF(at), picture->mapToGlobal(QPointF(at)), Qt::NoButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(picture, &event);
  };
  double x0 = 0;
  double y0 = 0;
  view.GetCenterOnCanvas(x0, y0);

  const QPoint centre(picture->width() / 2, picture->height() / 2);
  QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, centre);
  // Read after the press, so that a repaint caused by the press is not taken for one caused by the
  // move.
  const std::int64_t pressed = window.GetPresentCount();
  move(centre + QPoint(20, 0), Qt::LeftButton);
  EXPECT_GT(window.GetPresentCount(), pressed) << "the move paints the document window";
  double x1 = 0;
  double y1 = 0;
  view.GetCenterOnCanvas(x1, y1);
  EXPECT_GT(x1, x0 + 20) << "20 picture pixels right is far more than 20 document pixels";
  QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, centre + QPoint(20, 0));

  view.GetInfo()->SetZoomClamped(2.0);
  // The centre is read again because the left drag has moved it and the zoom has just been set.
  view.GetCenterOnCanvas(x1, y1);
  QTest::mousePress(picture, Qt::RightButton, Qt::NoModifier, QPoint(50, 60));
  EXPECT_DOUBLE_EQ(view.GetInfo()->GetZoom(), 2.0);
  move(QPoint(50, 50), Qt::RightButton);
  EXPECT_NEAR(view.GetInfo()->GetZoom(), 1.8, 1e-12);
  // Five pixels down, counted from the last move at y = 50 and not from the press at y = 60: 1.8 *
  // 1.05 = 1.89. Counted from the press it would be 2.0 * 0.95 = 1.9.
  move(QPoint(50, 55), Qt::RightButton);
  EXPECT_NEAR(view.GetInfo()->GetZoom(), 1.8 * 1.05, 1e-12);
  double x2 = 0;
  double y2 = 0;
  view.GetCenterOnCanvas(x2, y2);
  EXPECT_NEAR(x2, std::trunc(x1), 1e-9) << "the zoom keeps the centre's point";
  EXPECT_NEAR(y2, std::trunc(y1), 1e-9);
  // Read before the release, so that the increase can only come from the release itself.
  const std::int64_t moved = window.GetPresentCount();
  QTest::mouseRelease(picture, Qt::RightButton, Qt::NoModifier, QPoint(50, 55));
  EXPECT_GT(window.GetPresentCount(), moved) << "the release repaints the view in full";
}

TEST(NaviWindow, TheThumbnailFollowsALayerOnceItIsStillAndNeverDuringADrag) {
  CTestPanelHost host;
  auto* navi = new TFormNavi(host);
  navi->SetDefaultPlacement();
  QApplication::processEvents();
  CMangaEngine& engine = *host.ActiveEngine();
  // A reference into the merged image, not a copy, so the checks below see when the window uses
  // the rectangle up.
  NRECT& changed = engine.GetMerged().GetChangedRect();
  changed = NRECT(0, 0, 10, 10);
  // Marking the layer restarts its waiting time, which is why the refresh in the next line has to
  // leave the rectangle alone.
  engine.GetActiveLayer()->MarkChanged();
  navi->RefreshThumbnail();
  EXPECT_FALSE(changed.IsEmpty()) << "the layer changed just now";
  auto* picture = navi->findChild<QWidget*>("PaintBoxNavi");
  QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  // The wait runs the event loop, so the window's own refresh gets its chance. The layer has now
  // been still long enough, and the held button is what keeps the thumbnail back.
  QTest::qWait(static_cast<int>(TFormNavi::kThumbnailDelayMs) + 200);
  EXPECT_FALSE(changed.IsEmpty()) << "not while the view is dragged";
  QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  // A short wait is enough here, because the layer's delay already ran out during the drag.
  // RefreshThumbnail is not called: the window has to catch up by itself.
  QTest::qWait(200);
  EXPECT_TRUE(changed.IsEmpty());
}

TEST(NaviWindow, AnEditRecordedWithoutAStrokeRedrawsTheThumbnail) {
  CTestPanelHost host;
  auto* navi = new TFormNavi(host);
  navi->SetDefaultPlacement();
  QApplication::processEvents();
  // Brings the thumbnail up to date first, so that the colour read below is a settled one.
  navi->RefreshThumbnail();
  CMangaEngine& engine = *host.ActiveEngine();
  // The refresh draws into this same image, so the reference shows the new pixels later without
  // being fetched again.
  const CImage32& thumbnail = engine.GetNaviImage();
  const std::uint32_t before = thumbnail.GetPixel(thumbnail.GetWidth() / 2, thumbnail.GetHeight() / 2);
  // A fill, as an edit other than a stroke makes it: the pixels, one step, no changed rectangle.
  CMangaLayer& layer = *engine.GetActiveLayer();
  host.ActiveUndo()->PushLayer(layer, engine.GetActiveIndex(), "Fill");
  // The whole layer gets one colour, so the centre of the thumbnail must show exactly that colour
  // however the picture is scaled down.
  for (std::int32_t y = 0; y < engine.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < engine.GetWidth(); ++x) layer.GetTile32().SetPixel(x, y, 0xFF102030u);
  }
  layer.RefreshAll();
  // Makes sure that no changed rectangle is pending; otherwise the redraw below could be due to
  // the rectangle and not to the recorded step.
  ASSERT_TRUE(engine.GetMerged().GetChangedRect().IsEmpty());
  QTest::qWait(static_cast<int>(TFormNavi::kThumbnailDelayMs) + 200);
  navi->RefreshThumbnail();
  const std::uint32_t after = thumbnail.GetPixel(thumbnail.GetWidth() / 2, thumbnail.GetHeight() / 2);
  EXPECT_NE(after, before);
  EXPECT_EQ(after, 0xFF102030u);
}

TEST(NaviWindow, AnEditedObjectOnTheActiveVectorLayerReachesTheThumbnail) {
  CTestPanelHost host;
  CMangaEngine& engine = *host.ActiveEngine();
  std::int32_t index = 0;
  CMangaLayer* layer = engine.AddVectorLayer(&index, false);
  ASSERT_NE(layer, nullptr);
  // The new layer has to be the active one, as it is the case under test; AddVectorLayer only
  // reports its index.
  engine.SetActiveLayer(index);
  CMangaVector& object = *layer->GetVectors().Add();
  object.SetEngine(&engine);
  // The object covers the full 500 x 700 document, so the centre of the thumbnail shows its colour
  // without any blending at an edge.
  object.SetRect(0, 0, 500, 700);
  object.SetColor(0x3060C0);
  auto* navi = new TFormNavi(host);
  navi->SetDefaultPlacement();
  QApplication::processEvents();
  const CImage32& thumbnail = engine.GetNaviImage();
  // Reads the pixel anew at each call, because the image is redrawn between the two checks.
  auto centre = [&] { return thumbnail.GetPixel(thumbnail.GetWidth() / 2, thumbnail.GetHeight() / 2); };
  // The first thumbnail already holds the object, since the window was created after it. A later
  // difference therefore comes from the edit.
  ASSERT_EQ(centre(), 0xFF3060C0u);

  // The object changes colour as an edit changes it: the layer marked, the history told.
  object.SetColor(0xC03020);
  host.ActiveUndo()->PushLayer(*layer, index, "Vector (Property)");
  layer->MarkChanged();
  QTest::qWait(static_cast<int>(TFormNavi::kThumbnailDelayMs) + 200);
  navi->RefreshThumbnail();
  EXPECT_EQ(centre(), 0xFFC03020u);
}

TEST(UndoWindow, ButtonsFollowTheHistoryAndActOnThePress) {
  // A second host without a document covers the empty case: UpdateButtons must cope with a missing
  // history and disable both buttons.
  CTestPanelHost none(false);
  auto* empty = new TFormUndo(none);
  empty->UpdateButtons();
  EXPECT_FALSE(empty->UndoButton().isEnabled());
  EXPECT_FALSE(empty->RedoButton().isEnabled());

  CTestPanelHost host;
  auto* undo = new TFormUndo(host);
  undo->SetDefaultPlacement();
  EXPECT_EQ(undo->size(), QSize(TFormUndo::kClientWidth, TFormUndo::kButtonSize));
  host.ActiveUndo()->PushLayer(*host.ActiveEngine()->GetLayerAt(0), 0, "Brush");
  undo->UpdateButtons();
  EXPECT_TRUE(undo->UndoButton().isEnabled());
  EXPECT_FALSE(undo->RedoButton().isEnabled());
  QTest::mousePress(&undo->UndoButton(), Qt::LeftButton);
  // The command is compared before the release is sent, so it must come from the press.
  EXPECT_EQ(host.commands, std::vector<std::string>{"ActionEditUndo"});
  QTest::mouseRelease(&undo->UndoButton(), Qt::LeftButton);
  // A shape entered point by point holds the history until it is finished.
  host.ActiveInput()->GetPendingPoints().push_back({10, 10});
  // The pending point was added to the input directly, so the buttons have to be updated again to
  // take it into account.
  undo->UpdateButtons();
  EXPECT_FALSE(undo->UndoButton().isEnabled());
}

TEST(UndoWindow, PressingTheBodyMovesTheWindowAndAButtonDoesNot) {
  CTestPanelHost host;
  auto* undo = new TFormUndo(host);
  undo->SetDefaultPlacement();
  QApplication::processEvents();
  // The dock around the panel is what moves, so its position is compared and not that of the panel
  // inside it.
  const QPoint start = undo->Dock().pos();
  QTest::mousePress(&undo->UndoButton(), Qt::LeftButton);
  QTest::mouseRelease(&undo->UndoButton(), Qt::LeftButton);
  EXPECT_EQ(undo->Dock().pos(), start);
  QTest::mousePress(undo, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  // The global position is worked out while the window is still in its old place. From (5, 5) to
  // (25, 15) the pointer travels 20 right and 10 down, which is the shift expected below.
  QMouseEvent move(QEvent::MouseMove, QPointF(25, 15), undo->mapToGlobal(QPointF(25, 15)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(undo, &move);
  QTest::mouseRelease(undo, Qt::LeftButton, Qt::NoModifier, QPoint(25, 15));
  EXPECT_EQ(undo->Dock().pos(), start + QPoint(20, 10));
}

// The guide is a reference to the one the host shares, so a test can change it directly as well as
// through the window. The host must be declared before the two members that use it.
struct AlignFixture : ::testing::Test {
  CTestPanelHost host;
  TFormAlign* align = new TFormAlign(host);
  CMangaAlign& guide = host.Align();
  // Takes the word from the text catalogue, so the expected titles follow the wording of the
  // interface.
  QString Prefix() const { return ToQString(UiTextAlign(0)) + QLatin1Char(' '); }
};

TEST_F(AlignFixture, PlacedGuidesEnableTheButtonOnceTheyAreComplete) {
  struct TCase {
    int cell;  // strip cell, mode = cell + 1
    bool enabled;
    bool placing;
  };
  // The button is enabled when the guide can be placed and nothing is missing. Kinds that need
  // points are at once in the placing state without them, which disables the button; crisscross
  // has neither state.
  const TCase kCases[] = {
      {0, true, false},   // parallel
      {1, false, false},  // crisscross: nothing to place
      {2, false, true},   // vanishing point without its four points
      {3, true, false},   // radial
      {5, false, true},   // curve without points
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.cell);
    // Three pixels into the cell, so the position has to be divided down to a cell number: cell 2
    // selects mode 3.
    align->PaintBoxBrushMouseDown(c.cell * TFormAlign::kCell + 3);
    EXPECT_EQ(guide.GetMode(), c.cell + 1);
    EXPECT_EQ(align->PlaceButton().isEnabled(), c.enabled);
    EXPECT_EQ(guide.incomplete != 0, c.placing);
  }
  guide.curvePoints = {{10, 10}, {50, 80}};
  // Choosing the curve again makes the window look at its points anew. Two are enough to count as
  // complete, and the exact left edge already belongs to the cell.
  align->PaintBoxBrushMouseDown(5 * TFormAlign::kCell);
  EXPECT_TRUE(align->PlaceButton().isEnabled());
  align->PaintBoxBrushOffMouseDown();
  EXPECT_EQ(guide.GetMode(), 0);
  EXPECT_FALSE(align->PlaceButton().isEnabled());
}

TEST_F(AlignFixture, ParallelPlacementStartsAtTheViewCentre) {
  align->PaintBoxBrushMouseDown(0);
  host.ActiveView()->ScrollToCenterOn(120, 300);
  // Takes the anchor from the view's centre at this moment, so the scroll has to come first.
  align->StartPlacing();
  EXPECT_EQ(guide.anchorX, 120) << "the point the parallel lines turn about";
  EXPECT_EQ(guide.anchorY, 300);
  EXPECT_NE(guide.incomplete, 0);
  EXPECT_FALSE(align->PlaceButton().isEnabled()) << "while the angle is placed";
}

TEST_F(AlignFixture, TheCaptionAndPageFollowTheTool) {
  align->PaintBoxBrushMouseDown(0);
  EXPECT_EQ(align->windowTitle(), Prefix() + TFormAlign::ValueText(AlignPage::Guides, 1));
  // Keeps the title check above from passing on the text for no guide.
  EXPECT_NE(TFormAlign::ValueText(AlignPage::Guides, 1), QStringLiteral("off"));
  host.ToolState().kind = 1;  // a fill tool
  host.ToolState().fill = 0;
  align->SelectPage();
  EXPECT_EQ(align->Page(), AlignPage::ShapeSnap);
  // Visibility is asked relative to the panel, because the panel itself has not been shown and
  // isVisible would be false either way.
  EXPECT_FALSE(align->PlaceButton().isVisibleTo(align));
  EXPECT_EQ(align->windowTitle(), Prefix() + QStringLiteral("off"));
  // On this page the same strip sets the shape snap and not the guide mode: cell 1 gives snap 2,
  // while the mode stays at 1.
  align->PaintBoxBrushMouseDown(TFormAlign::kCell + 1);
  EXPECT_EQ(guide.GetShapeSnap(), 2);
  EXPECT_EQ(guide.GetMode(), 1) << "the guide is kept for the painting tools";
  for (int cell = 3; cell < TFormAlign::kGuideCells; ++cell)
    align->PaintBoxBrushMouseDown(cell * TFormAlign::kCell);
  EXPECT_EQ(guide.GetShapeSnap(), 2) << "cells past the three snaps change nothing";
  host.ToolState().kind = 7;  // the view tools keep the page
  align->SelectPage();
  EXPECT_EQ(align->Page(), AlignPage::ShapeSnap);
  host.ToolState().kind = 0;
  align->SelectPage();
  EXPECT_EQ(align->Page(), AlignPage::Guides);
  EXPECT_TRUE(align->PlaceButton().isVisibleTo(align));
}

TEST_F(AlignFixture, TheCurrentCellIsShownUndimmed) {
  align->PaintBoxBrushMouseDown(2 * TFormAlign::kCell);
  const CImage32& strip = align->StripImage();
  // The icons are drawn over white: a dimmed cell's corner is darker than white.
  EXPECT_EQ(strip.GetPixel(2 * TFormAlign::kCell, 0) & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_NE(strip.GetPixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_NE(align->OffBoxImage().GetPixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(AlignFixture, TheCurveEditorOnTheCanvasShowsItsButtons) {
  guide.SetMode(static_cast<std::int32_t>(SnapMode::Curve));
  guide.curvePoints = {{100, 200}, {250, 300}, {400, 250}};
  // The guide is filled in without the strip, so it must be marked complete by hand; a curve in
  // the placing state would be another case.
  guide.incomplete = 0;
  align->ActiveDocumentChanged();
  CImage32 screen(640, 480);
  // A black screen makes sure that the white counted below was drawn by the guide.
  screen.Fill(0xFF000000u);
  host.ActiveView()->GetAux()->DrawCurveGuide(screen, NRECT(0, 0, 640, 480), false);
  // The rectangles are read after the drawing call and are in screen pixels, so they can index the
  // image directly.
  for (const NRECT& button : guide.buttonRects) {
    ASSERT_EQ(button.w, TFormAlign::kCurveButton);
    int white = 0;
    int ink = 0;
    for (int y = button.y; y < button.y + button.h; ++y) {
      for (int x = button.x; x < button.x + button.w; ++x) {
        const std::uint32_t pixel = screen.GetPixel(x, y) & 0xFFFFFFu;
        white += pixel == 0xFFFFFFu ? 1 : 0;
        ink += (pixel & 0xFFu) < 0x80u && ((pixel >> 16) & 0xFFu) < 0x80u ? 1 : 0;
      }
    }
    EXPECT_GT(white, 100) << "the button's face";
    EXPECT_GT(ink, 5) << "its drawing";
  }
}

TEST(AlignWindow, HasNoCloseBox) {
  CTestPanelHost host;
  auto* align = new TFormAlign(host);
  align->SetDefaultPlacement();
  QApplication::processEvents();
  EXPECT_FALSE(align->Dock().features() & QDockWidget::DockWidgetClosable);
  // The caption button may be absent or just hidden; both pass, as the loop then has nothing to
  // object to.
  for (const QToolButton* button : align->Dock().findChildren<QToolButton*>(QStringLiteral("CaptionClose"))) {
    EXPECT_FALSE(button->isVisible());
  }
  EXPECT_TRUE(align->RememberedVisible());
}

TEST(AlignWindow, WithoutADocumentTheButtonIsDisabled) {
  CTestPanelHost host(false);
  auto* align = new TFormAlign(host);
  align->PaintBoxBrushMouseDown(0);
  // The guide belongs to the host and not to a document, so a mode can be chosen with no document
  // open. Placing needs a view, so StartPlacing has to leave the guide untouched.
  EXPECT_EQ(host.Align().GetMode(), 1);
  EXPECT_FALSE(align->PlaceButton().isEnabled());
  align->StartPlacing();
  EXPECT_EQ(host.Align().incomplete, 0);
}

}  // namespace
}  // namespace zenk
