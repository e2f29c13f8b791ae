// A double-click of the object tool on the canvas opens the properties of the object the click picked:
// the dialog shows its values on that object, Cancel gives it back, and nothing else is touched.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "core/base/text_convert.h"
#include "core/edit/edit_frame.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/undo/manga_undo.h"
#include "core/engine/undo/undo_data.h"
#include "core/vector/manga_vector.h"
#include "core/view/manga_view.h"
#include "platform/image_panel.h"
#include "support/temp_dir.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/dialogs/dither_win.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"
#include "ui/filters/filter_level_win.h"
#include "ui/panels/layer/layer_halftone_win.h"
#include "ui/panels/layer/layer_win.h"
#include "ui/panels/tool_windows.h"
#include "ui/vector/object_property_win.h"
#include "ui/vector/object_win.h"
#include "ui/vector/text_win.h"

namespace zenk {
namespace {

// Sets up a shown main window with a 2000 x 2000 document, a vector layer as the active layer and
// the object tool chosen, so that a test only has to add objects and double-click them.
class ObjectPropertiesOnCanvas : public ::testing::Test {
 protected:
  ObjectPropertiesOnCanvas() : main_(Startup()) {
    main_.resize(780, 580);
    main_.show();
    child_ = main_.NewDocument(2000, 2000, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
    main_.RunCommand("ActionLayerAddVector");
    main_.RunCommand("ActionToolObject");
    // Lets the pending show and layout events run before a test converts canvas points to screen
    // points.
    QApplication::processEvents();
  }
  ~ObjectPropertiesOnCanvas() override {
    // Confirmed before the subwindows close, so that the changed document does not hold up the end
    // of the test with a question.
    child_->MarkCloseConfirmed();
    main_.MdiArea().closeAllSubWindows();
  }
  // Called while main_ is being initialised, so it may use only members declared before main_.
  // dir_ is one of them and must stay above it.
  TStartup Startup() {
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir_.File("settings")) + u"/";
    return startup;
  }
  CMangaLayer& Layer() { return *child_->GetEngine().GetActiveLayer(); }
  // Inserts at the end of the list, which places the new object above the earlier ones. The tests
  // keep the returned reference across a second Add, so they rely on objects staying where they
  // are.
  CMangaVector& Add() {
    CMangaEngine& engine = child_->GetEngine();
    return *InsertLayerVector(engine, Layer(), Layer().GetVectors().GetCount());
  }
  // A double-click at canvas point (x, y), as the pointer gives it; `modal` runs in the dialog it opens.
  void DoubleClick(double x, double y, const std::function<void(QWidget&)>& modal) {
    bool ran = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      // The timer keeps firing while the dialog is open, and ran keeps the handler from being
      // entered twice.
      if (dialog == nullptr || ran) return;
      // A face this desktop lacks is asked about first; the edit goes on.
      if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        for (QAbstractButton* button : box->buttons()) {
          if (box->buttonRole(button) == QMessageBox::AcceptRole) button->click();
        }
        // ran is still false here, so a later tick goes on to find the properties dialog itself.
        return;
      }
      // Set before the call, because a handler may run events itself: the text test waits inside
      // its handler, and the timer fires again during that wait.
      ran = true;
      modal(*dialog);
    });
    timer.start(10);
    QWidget& canvas = child_->GetCanvas();
    double sx = 0;
    double sy = 0;
    child_->GetView().CanvasToScreen(x, y, sx, sy);
    const QPointF at(sx, sy);
    // Sends the event straight to the canvas and returns when it has been handled, including a
    // dialog opened on the way. The held buttons are those after the event, so a release passes
    // NoButton.
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
      QMouseEvent event(type, at, canvas.mapToGlobal(at), button, held, Qt::NoModifier);
      QApplication::sendEvent(&canvas, &event);
    };
    // The order Qt gives for a double-click: press, release, then MouseButtonDblClick in place of
    // the second press, and a last release. The move before it brings the pointer to the point
    // first.
    send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    // A failed ASSERT leaves only this function; the calling test goes on with its own checks.
    ASSERT_TRUE(ran) << "no dialog opened";
  }

  test::TempDir dir_;
  TMainForm main_;
  TMDIChild* child_ = nullptr;
};

TEST_F(ObjectPropertiesOnCanvas, TheShapeDialogEditsAndRestoresTheObjectItWasOpenedFor) {
  CMangaVector& rect = Add();
  rect.SetRect(800, 800, 400, 400);
  rect.SetColor(0x000000);
  // A diagonal line above it, whose bounds hold the whole rectangle but whose stroke passes aside.
  CMangaVector& line = Add();
  line.SetLine({{600, 600}, {1400, 1400}}, false, 1.0, 3);
  line.SetColor(0x0000ff);
  const std::uint64_t steps = child_->GetUndo().GetEditSerial();

  std::uint32_t previewed = 0;
  // The point lies inside the rectangle, which spans 800 to 1200 both ways, and inside the line's
  // bounds of 600 to 1400. The line itself runs where x equals y, 300 / sqrt(2) = 212 pixels away,
  // so picking by bounds alone would take the wrong object.
  DoubleClick(1150, 850, [&](QWidget& modal) {
    auto& dialog = dynamic_cast<TFormObjectProperty&>(modal);
    dialog.ChooseColor(0x00ff00);
    // Read while the dialog is open, since Cancel takes the colour back. The stored colour carries
    // a full alpha byte, so 0x00ff00 is read as 0xff00ff00.
    previewed = rect.GetProp().color;
    dialog.BitBtnCancel->click();
  });
  EXPECT_EQ(previewed, 0xff00ff00u) << "the rectangle under the pointer shows the colour meanwhile";
  EXPECT_EQ(rect.GetProp().color, 0xff000000u) << "Cancel gives the rectangle back";
  EXPECT_EQ(line.GetProp().color, 0xff0000ffu);
  EXPECT_EQ(child_->GetUndo().GetEditSerial(), steps) << "Cancel records no step";

  DoubleClick(1150, 850, [&](QWidget& modal) {
    auto& dialog = dynamic_cast<TFormObjectProperty&>(modal);
    dialog.ChooseColor(0x00ff00);
    dialog.BitBtnOk->click();
  });
  EXPECT_EQ(rect.GetProp().color, 0xff00ff00u);
  EXPECT_EQ(line.GetProp().color, 0xff0000ffu);
  // Exactly one step for the whole dialog. It is an ASSERT so that the undo top is read only when
  // a step was recorded.
  ASSERT_EQ(child_->GetUndo().GetEditSerial(), steps + 1);
  EXPECT_EQ(child_->GetUndo().GetUndoTop()->caption, "Vector Property");
}

TEST_F(ObjectPropertiesOnCanvas, AHiddenTextAboveAVisibleOneIsNeitherPickedNorChanged) {
  CMangaVector& shown = Add();
  shown.SetText(u"shown");
  shown.RenderText(shown.GetBalloon());
  shown.SetPosition(900, 900);
  // Placed at the same point as the visible text and added later, so it lies on top at index 1
  // while the visible one is index 0.
  CMangaVector& hidden = Add();
  hidden.SetText(u"hidden");
  hidden.RenderText(hidden.GetBalloon());
  hidden.SetPosition(900, 900);
  hidden.SetVisible(false);
  // Both texts and the hidden one's bounds are noted before the dialog opens, to be compared after
  // it has been rejected.
  const std::u16string hiddenText = hidden.GetBalloon().GetLine(0);
  const std::u16string shownText = shown.GetBalloon().GetLine(0);
  const NRECT box = shown.GetHandleRect();
  // An empty box would have no inside to click, so the test stops here rather than miss the text.
  ASSERT_GT(box.w, 0);
  const NRECT hiddenBounds = hidden.GetPixelBounds();

  QString title;
  DoubleClick(box.x + box.w / 2.0, box.y + box.h / 2.0, [&](QWidget& modal) {
    auto& dialog = dynamic_cast<TFormObjectText&>(modal);
    title = dialog.windowTitle();
    dialog.Memo->setFocus();
    dialog.Memo->selectAll();
    QTest::keyClicks(dialog.Memo, QStringLiteral("typed"));
    // The preview comes with a delay. Waiting twice that long lets it run before the dialog is
    // rejected, so a preview drawn into the wrong object would show in the checks below.
    QTest::qWait(2 * static_cast<int>(TFormObjectText::kPreviewDelay));
    dialog.reject();
  });
  EXPECT_EQ(title, QStringLiteral("Edit Text Object"));
  EXPECT_EQ(Layer().GetVectors().GetActiveIndex(), 0) << "the visible text is the one picked";
  EXPECT_EQ(hidden.GetBalloon().GetLine(0), hiddenText);
  EXPECT_EQ(hidden.GetPixelBounds(), hiddenBounds) << "the preview never drew into the hidden text";
  EXPECT_EQ(shown.GetBalloon().GetLine(0), shownText);
}

// On a grey layer the object panel shows the layer's information: a double-click on its second row
// (the screen) opens the layer panel's halftone dialog for the active layer.
// An object whose centre lies outside the view comes to the view's centre before its dialog opens; one
// already in view leaves the view where it is.
TEST_F(ObjectPropertiesOnCanvas, PropertiesBringAnObjectOutOfViewToTheViewsCentre) {
  CMangaVector& near = Add();
  near.SetRect(100, 100, 50, 50);
  CMangaVector& far = Add();
  far.SetRect(1700, 1600, 100, 200);
  // At this zoom the window shows only part of the 2000 pixel canvas, so the two rectangles, some
  // 1600 pixels apart each way, are not in view together.
  main_.RunCommand("ViewZoom100Item");
  CMangaView& view = child_->GetView();
  view.ScrollToCenterOn(125, 125);
  QApplication::processEvents();
  TFormObject* panel = main_.ToolWindows().Find<TFormObject>();
  ASSERT_NE(panel, nullptr);
  // Maps the middle of the screen image back to canvas coordinates, which gives a measure of the
  // scroll position that can be compared before and after.
  const auto centreOfView = [&] {
    const CImage32& screen = *view.GetScreenImage();
    double x = 0;
    double y = 0;
    view.ScreenToCanvas(screen.GetWidth() / 2.0, screen.GetHeight() / 2.0, x, y);
    return std::pair{x, y};
  };
  const auto openAndCancel = [&](std::int32_t index) {
    bool opened = false;
    // Queued before EditProperties, which does not return until its dialog is closed; the shot
    // fires in that dialog's event loop and cancels it.
    QTimer::singleShot(0, [&] {
      if (auto* dialog = dynamic_cast<TFormObjectProperty*>(QApplication::activeModalWidget())) {
        opened = true;
        dialog->BitBtnCancel->click();
      }
    });
    Layer().GetVectors().SetActive(index);
    panel->EditProperties(index);
    EXPECT_TRUE(opened);
  };

  const auto before = centreOfView();
  double sx = 0;
  double sy = 0;
  view.CanvasToScreen(125, 125, sx, sy);
  ASSERT_GE(sx, 0);
  openAndCancel(0);
  // Compared without tolerance: a view that was not scrolled gives exactly the same numbers again.
  EXPECT_EQ(centreOfView(), before) << "the near rectangle is in view already";

  view.CanvasToScreen(1750, 1700, sx, sy);
  ASSERT_GT(sx, view.GetScreenImage()->GetWidth()) << "the far rectangle starts out of view";
  openAndCancel(1);
  const auto [cx, cy] = centreOfView();
  // The centre of the far rectangle: 1700 + 100 / 2 = 1750 across and 1600 + 200 / 2 = 1700 down,
  // within two pixels.
  EXPECT_NEAR(cx, 1750, 2);
  EXPECT_NEAR(cy, 1700, 2);
}

TEST(ObjectPanelLayerInformation, TheScreenRowOfAGreyLayerOpensTheHalftoneDialog) {
  test::TempDir dir;
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  TMainForm main(startup);
  main.resize(1000, 700);
  main.show();
  TMDIChild* child = main.NewDocument(600, 600, 600, LayerKind::Bit8, false, 0xFFFFFFFFu, -1);
  QApplication::processEvents();
  CMangaLayer& layer = *child->GetEngine().GetActiveLayer();
  ASSERT_TRUE(layer.Is8bpp());
  // The screen is off at the start, so the non-zero type checked at the end can come only from the
  // dialog.
  ASSERT_EQ(layer.GetHalftoneType(), 0);
  // The widget is looked up by object name and then cast; a missing widget or one of another type
  // gives null, which the ASSERT catches.
  auto* panel = dynamic_cast<TFormObject*>(main.findChild<QWidget*>(QStringLiteral("TFormObject")));
  ASSERT_NE(panel, nullptr);
  auto* list = dynamic_cast<CImagePanel*>(panel->findChild<QWidget*>(QStringLiteral("PaintBoxList")));
  ASSERT_NE(list, nullptr);
  panel->Dock().show();
  QApplication::processEvents();

  bool opened = false;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* dialog = dynamic_cast<TFormLayerHalftone*>(QApplication::activeModalWidget());
    if (dialog == nullptr || opened) return;
    opened = true;
    // A click toggles the box, so it is clicked only when it is not yet checked.
    if (!dialog->CheckBoxHalftone->isChecked()) dialog->CheckBoxHalftone->click();
    dialog->ComboBoxHalftoneLine->setEditText(QStringLiteral("50"));
    dialog->BitBtnOk->click();
  });
  timer.start(10);
  const std::uint64_t steps = child->GetUndo().GetEditSerial();
  // A height of 100 falls on the second row of the header; the next test uses 30 for the first row
  // and 170 for the third.
  const QPointF at(40, 100);
  const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, list->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(list, &event);
  };
  send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
  send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
  send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
  ASSERT_TRUE(opened) << "no halftone dialog opened";
  EXPECT_NE(layer.GetHalftoneType(), 0);
  EXPECT_EQ(layer.GetHalftoneLine(), 50);
  ASSERT_EQ(child->GetUndo().GetEditSerial(), steps + 1);
  EXPECT_EQ(child->GetUndo().GetUndoTop()->caption, "Layer Property (Halftone)");
  child->MarkCloseConfirmed();
  main.MdiArea().closeAllSubWindows();
}

// The rows of a raster layer's information header, double-clicked: on a colour layer the first two
// open the levels filter on the plain and the colour histograms, on a grey layer the first opens the
// levels filter, and on a line-art layer the first opens the binarisation dialog, whose choice becomes
// the application's screen; any other row opens nothing.
TEST(ObjectPanelLayerInformation, EachHeaderRowOpensItsDialog) {
  test::TempDir dir;
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  TMainForm main(startup);
  main.resize(1000, 700);
  main.show();
  auto* panel = dynamic_cast<TFormObject*>(main.findChild<QWidget*>(QStringLiteral("TFormObject")));
  ASSERT_NE(panel, nullptr);
  auto* list = dynamic_cast<CImagePanel*>(panel->findChild<QWidget*>(QStringLiteral("PaintBoxList")));
  ASSERT_NE(list, nullptr);
  panel->Dock().show();
  struct Case {
    LayerKind kind;
    int y;
    const char* dialog;  // the dialog that opens, or none
    int histogram;       // the levels filter's histogram choice
  };
  // The grey layer's row at 100 is not listed, since the test above covers it. A null dialog name
  // means that the double-click must open nothing.
  const Case cases[] = {
      {LayerKind::Bit32, 30, "levels", 0},      {LayerKind::Bit32, 100, "levels", 1},
      {LayerKind::Bit32, 170, nullptr, 0},      {LayerKind::Bit8, 30, "levels", 0},
      {LayerKind::Bit1, 30, "binarisation", 0}, {LayerKind::Bit1, 100, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Kind(c.kind) << " at " << c.y);
    TMDIChild* child = main.NewDocument(300, 300, 350, c.kind, false, 0xFFFFFFFFu, -1);
    QApplication::processEvents();
    std::string opened;
    int histogram = -1;
    int ruling = -1;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || !opened.empty()) return;
      // Set before the type is known, so an unexpected dialog fails the comparison below, and it
      // also keeps later ticks from handling a second window.
      opened = "another";
      if (auto* levels = dynamic_cast<TFormFilterLevel*>(modal)) {
        opened = "levels";
        histogram = levels->ComboBoxHist->currentIndex();
        levels->BitBtnCancel->click();
      } else if (auto* dither = dynamic_cast<TFormDither*>(modal)) {
        opened = "binarisation";
        dither->ComboBoxStyle->setCurrentIndex(0);
        // Takes the last ruling in the list and reads its value from the item's data, so the later
        // check holds whatever rulings the list offers.
        dither->ComboBoxLine->setCurrentIndex(dither->ComboBoxLine->count() - 1);
        ruling = dither->ComboBoxLine->currentData().toInt();
        dither->BitBtnOk->click();
      } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
      }
    });
    timer.start(10);
    const QPointF at(40, c.y);
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
      QMouseEvent event(type, at, list->mapToGlobal(at), button, held, Qt::NoModifier);
      QApplication::sendEvent(list, &event);
    };
    send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    // Gives the 10 ms timer several more ticks, so that for a row that should open nothing a
    // dialog coming up late would still be noticed and closed.
    QTest::qWait(50);
    timer.stop();
    // The null name is turned into an empty string first, because comparing a std::string with a
    // null pointer is undefined.
    EXPECT_EQ(opened, c.dialog != nullptr ? c.dialog : "");
    if (opened == "levels") {
      EXPECT_EQ(histogram, c.histogram);
    }
    if (opened == "binarisation") {
      const CDither& dither = main.System().GetDither();
      // Mode 0 matches the style index chosen in the dialog, and 350 is the resolution this
      // document was made with, not a value entered in the dialog.
      EXPECT_EQ(dither.GetMode(), 0);
      EXPECT_EQ(dither.GetLines(), ruling);
      EXPECT_EQ(dither.GetResolution(), 350) << "the screen is laid at the document's resolution";
    }
    // Closed within the loop, so that the next case starts with only its own document open.
    child->MarkCloseConfirmed();
    main.MdiArea().closeAllSubWindows();
    QApplication::processEvents();
  }
}

}  // namespace
}  // namespace zenk
