// The text tool through the real main and document windows: a click on a vector layer opens the text
// dialog on a new text object, and OK leaves the object where it was clicked, in view.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDialog>
#include <QMdiArea>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "core/base/text_convert.h"
#include "core/edit/edit_frame.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/undo/manga_undo.h"
#include "core/vector/manga_vector.h"
#include "modal_answers.h"
#include "support/temp_dir.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"
#include "ui/panels/tool_options/control_win.h"
#include "ui/panels/tool_windows.h"
#include "ui/panels/toolbar/toolbar_win.h"
#include "ui/vector/text_win.h"

namespace zenk {
namespace {

// A new 1200 x 1200 page with a vector layer that holds "Hello" at 40 points at (600, 600), upright or
// in a column; null when it could not be made.
TMDIChild* PageWithHello(TMainForm& main, bool column) {
  TMDIChild* child = main.NewDocument(1200, 1200, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  if (child == nullptr) return nullptr;
  main.RunCommand("ActionLayerAddVector");
  CMangaEngine& engine = child->GetEngine();
  CMangaLayer& layer = *engine.GetActiveLayer();
  CMangaVector* object = InsertLayerVector(engine, layer, layer.GetVectorInsertIndex());
  if (object == nullptr) return nullptr;
  object->SetEngine(&engine);
  object->SetText(u"Hello");
  object->GetBalloon().AddLine(u"Hello");
  object->GetBalloon().SetColumn(column);
  object->GetBalloon().SetSize(40);
  object->RenderText(object->GetBalloon());
  object->SetPosition(600, 600);
  return child;
}

// A face this desktop lacks is asked about before the text dialog opens: the artist keeps it. Whether
// such a question was up.
bool KeepAMissingFace() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr) return false;
  for (QAbstractButton* button : box->buttons()) {
    if (box->buttonRole(button) == QMessageBox::AcceptRole) {
      button->click();
      break;
    }
  }
  return true;
}

TEST(TextTool, AClickOnAVectorLayerAddsATextObjectThroughTheDialogAndKeepsTheView) {
  test::TempDir dir;
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  TMainForm main(startup);
  main.resize(780, 580);
  main.show();
  TMDIChild* child = main.NewDocument(2000, 2000, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  main.RunCommand("ActionLayerAddVector");
  ASSERT_TRUE(child->GetEngine().GetActiveLayer()->IsVector());
  main.RunCommand("ActionToolText");
  // The tool options ask for smooth lettering: the dialog starts with it ticked.
  TFormControl* options = main.ToolWindows().Find<TFormControl>();
  ASSERT_NE(options, nullptr);
  auto* textAA = options->findChild<QCheckBox*>(QStringLiteral("CheckBoxTextAA"));
  ASSERT_NE(textAA, nullptr);
  if (!textAA->isChecked()) textAA->click();
  ASSERT_TRUE(options->IsTextAntiAliased());
  QApplication::processEvents();

  QString shown;
  bool smooth = false;
  QTimer timer;
  // Typed, then left until the preview has shown it on the page, then OK.
  QObject::connect(&timer, &QTimer::timeout, [&shown, &smooth, child] {
    auto* dialog = dynamic_cast<TFormObjectText*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !shown.isEmpty()) return;
    shown = dialog->objectName();
    smooth = dialog->CheckBoxAA->isChecked();
    // The pointer lies beyond the page's window while the dialog is open: no drag scrolls the page.
    QCursor::setPos(child->GetCanvas().mapToGlobal(QPoint(-40, -40)));
    child->AutoScrollDrag();
    dialog->Memo->setFocus();
    QTest::keyClicks(dialog->Memo, QStringLiteral("Two"));
    QTest::keyClick(dialog->Memo, Qt::Key_Return);
    QTest::keyClicks(dialog->Memo, QStringLiteral("lines"));
    QTest::qWait(2 * static_cast<int>(TFormObjectText::kPreviewDelay));
    dialog->accept();
  });
  timer.start(10);
  QWidget& canvas = child->GetCanvas();
  double sx = 0;
  double sy = 0;
  child->GetView().CanvasToScreen(1000, 1000, sx, sy);
  const QPointF at(canvas.width() / 2.0, canvas.height() / 2.0);
  QMouseEvent move(QEvent::MouseMove, at, canvas.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&canvas, &move);
  QMouseEvent press(QEvent::MouseButtonPress, at, canvas.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&canvas, &press);
  ASSERT_EQ(shown, QStringLiteral("TFormObjectText"));
  EXPECT_FALSE(child->IsPointerDown()) << "the dialog took the release; no drag goes on";
  const CMangaVectors& objects = child->GetEngine().GetActiveLayer()->GetVectors();
  ASSERT_EQ(objects.GetCount(), 1);
  EXPECT_EQ(objects.GetItem(0)->GetBalloon().GetLineCount(), 2);
  EXPECT_TRUE(smooth) << "the dialog takes the tool options' lettering setting";
  EXPECT_TRUE(objects.GetItem(0)->GetProp().antialias);
  EXPECT_EQ(objects.GetItem(0)->GetImageBpp(), 32) << "smooth lettering is drawn in colour";
  // The pointer moves on over the canvas, the button released in the dialog.
  for (int i = 1; i <= 3; ++i) {
    const QPointF to = at + QPointF(10.0 * i, 5.0 * i);
    QMouseEvent on(QEvent::MouseMove, to, canvas.mapToGlobal(to), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &on);
  }
  double tx = 0;
  double ty = 0;
  child->GetView().CanvasToScreen(1000, 1000, tx, ty);
  EXPECT_EQ(std::make_pair(tx, ty), std::make_pair(sx, sy)) << "the view stays where it was";
  child->MarkCloseConfirmed();
  main.MdiArea().closeAllSubWindows();
}

// A text object on a saved page, opened with a double-click and cancelled after two previews (Column
// unticked and ticked again): the page is as it was saved, with no mark in the title, no step in the
// history and no question on closing.
TEST(TextTool, CancelAfterPreviewsLeavesASavedPageUnmodified) {
  test::TempDir dir;
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  TMainForm main(startup);
  main.resize(780, 580);
  main.show();
  const std::u16string path = Utf8ToWide(dir.File("page.frp"));
  {
    TMDIChild* child = PageWithHello(main, true);
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(child->SaveToFile(path));
    child->MarkCloseConfirmed();
    main.MdiArea().closeAllSubWindows();
    QApplication::processEvents();
  }
  ASSERT_TRUE(main.OpenFile(path));
  TMDIChild* child = main.GetActiveChild();
  ASSERT_NE(child, nullptr);
  ASSERT_FALSE(child->IsModified());
  CMangaLayer* layer = child->GetEngine().GetActiveLayer();
  ASSERT_TRUE(layer != nullptr && layer->IsVector());
  ASSERT_EQ(layer->GetVectors().GetCount(), 1);
  const CMangaVector& object = *layer->GetVectors().GetItem(0);
  const NRECT box = object.GetPixelBounds();
  ASSERT_TRUE(object.GetBalloon().GetColumn());
  main.RunCommand("ActionToolText");
  QApplication::processEvents();

  int previews = 0;
  int others = 0;
  QString shown;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (KeepAMissingFace()) return;
    auto* dialog = dynamic_cast<TFormObjectText*>(QApplication::activeModalWidget());
    // Nothing of the double-click may open a second dialog after Cancel; one that opens is counted and
    // given up, so that the run ends.
    if (dialog != nullptr && !shown.isEmpty()) {
      ++others;
      return dialog->BitBtnCancel->click();
    }
    // The dialog's own timer enables OK, and with it the previews, once it has looked at the text.
    if (dialog == nullptr || !dialog->BitBtnOk->isEnabled()) return;
    shown = dialog->objectName();
    const auto shownOnPage = [&] {
      const CMangaVector& edited = *child->GetEngine().GetActiveLayer()->GetVectors().GetItem(0);
      return edited.GetBalloon().GetColumn() == dialog->CheckBoxColumn->isChecked();
    };
    for (int i = 0; i < 2; ++i) {
      dialog->CheckBoxColumn->click();
      if (shownOnPage()) ++previews;
    }
    dialog->BitBtnCancel->click();
  });
  timer.start(10);
  double sx = 0;
  double sy = 0;
  child->GetView().CanvasToScreen(box.x + box.w / 2.0, box.y + box.h / 2.0, sx, sy);
  // The pointer comes over the text first, as a hand brings it there.
  QWidget& canvas = child->GetCanvas();
  const QPointF over(sx, sy);
  QMouseEvent move(QEvent::MouseMove, over, canvas.mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&canvas, &move);
  // A double-click as the desktop delivers it: press, release, double-click, release.
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, over, canvas.mapToGlobal(over), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &event);
  }
  QApplication::processEvents();
  timer.stop();
  ASSERT_EQ(shown, QStringLiteral("TFormObjectText"));
  EXPECT_EQ(previews, 2) << "each click on Column showed on the page";
  EXPECT_EQ(others, 0) << "no other dialog opened";
  EXPECT_FALSE(child->IsModified());
  EXPECT_FALSE(child->windowTitle().contains(QLatin1Char('*'))) << child->windowTitle().toStdString();
  EXPECT_EQ(child->GetUndo().GetDepth(), 0);
  EXPECT_TRUE(layer->GetVectors().GetItem(0)->GetBalloon().GetColumn());
  frelin_test::CModalAnswers answers({});
  main.MdiArea().closeAllSubWindows();
  QApplication::processEvents();
  EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join(u'|').toStdString();
  EXPECT_TRUE(main.Children().empty());
}

// On a busy desktop, the main window's timer ticks after Cancel and before the double-click that opened
// the text dialog is done, with the pointer where the hand left it, beyond the canvas; the double-click's
// release comes after. The page stays where it is, nothing of the double-click opens a dialog of its
// own, and a single click beside the text afterwards adds one as ever.
TEST(TextTool, NothingOfADoubleClickActsAfterItsDialogIsCancelled) {
  test::TempDir dir;
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  TMainForm main(startup);
  main.resize(780, 580);
  main.show();
  TMDIChild* child = PageWithHello(main, false);
  ASSERT_NE(child, nullptr);
  CMangaLayer& layer = *child->GetEngine().GetActiveLayer();
  const NRECT box = layer.GetVectors().GetItem(0)->GetPixelBounds();
  main.RunCommand("ActionToolText");
  QApplication::processEvents();
  const std::int32_t depth = child->GetUndo().GetDepth();

  QWidget& canvas = child->GetCanvas();
  QStringList titles;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (KeepAMissingFace()) return;
    auto* dialog = dynamic_cast<TFormObjectText*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    titles << dialog->windowTitle();
    dialog->BitBtnCancel->click();
    if (titles.size() > 1) return;
    QCursor::setPos(canvas.mapToGlobal(QPoint(-40, -40)));
    for (int tick = 0; tick < 3; ++tick) child->AutoScrollDrag();
  });
  timer.start(10);
  double sx = 0;
  double sy = 0;
  child->GetView().CanvasToScreen(box.x + box.w / 2.0, box.y + box.h / 2.0, sx, sy);
  const QPointF over = QPointF(sx, sy) / canvas.devicePixelRatioF();
  const auto send = [&](QEvent::Type type, QPointF at) {
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    QMouseEvent event(type, at, canvas.mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &event);
  };
  send(QEvent::MouseMove, over);
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    send(type, over);
  }
  QApplication::processEvents();
  ASSERT_EQ(titles.size(), 1) << titles.join(u'|').toStdString();
  double tx = 0;
  double ty = 0;
  child->GetView().CanvasToScreen(box.x + box.w / 2.0, box.y + box.h / 2.0, tx, ty);
  EXPECT_EQ(std::make_pair(tx, ty), std::make_pair(sx, sy)) << "the page did not scroll";
  EXPECT_FALSE(child->IsPointerDown());
  EXPECT_EQ(layer.GetVectors().GetCount(), 1);
  EXPECT_EQ(child->GetUndo().GetDepth(), depth);

  const QPointF beside = over + QPointF(0, canvas.height() / 4.0);
  send(QEvent::MouseMove, beside);
  send(QEvent::MouseButtonPress, beside);
  send(QEvent::MouseButtonRelease, beside);
  timer.stop();
  ASSERT_EQ(titles.size(), 2);
  EXPECT_EQ(titles[1], QStringLiteral("Add Text Object")) << "a single click adds a text";
  child->MarkCloseConfirmed();
  main.MdiArea().closeAllSubWindows();
}

}  // namespace
}  // namespace zenk
