// The object panel's commands on the real main window, as the user reaches them: the comic guide from
// its menu item and dialog, the move and stretch dialogs, and objects copied and pasted through the
// Edit menu between two documents.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <functional>

#include "core/base/text_convert.h"
#include "core/edit/edit_frame.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/undo/manga_undo.h"
#include "core/engine/undo/undo_data.h"
#include "core/raster/pixel/image32.h"
#include "core/vector/manga_vector.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/panels/tool_windows.h"
#include "ui/vector/move_win.h"
#include "ui/vector/object_comic_win.h"
#include "ui/vector/object_dialog_parts.h"
#include "ui/vector/object_img_win.h"
#include "ui/vector/object_win.h"
#include "ui/vector/zoom_win.h"

namespace zenk {
namespace {

// Drives the object panel's commands and the Edit menu on a shown main window, then checks the
// document's vector list and the top of its undo stack. The constructor gives a test one document
// whose new vector layer is active, and tests fill that layer through the engine. Run() triggers a
// menu item while a timer answers the modal dialog, so the lambda handed to it runs before the
// trigger returns. Objects are fetched from the list again after an undo, because a reference
// taken earlier may no longer be the listed object.
class VectorCommands : public ::testing::Test {
 protected:
  VectorCommands() : main_(Startup()) {
    main_.resize(900, 640);
    main_.show();
    child_ = NewDocument();
  }
  // The children are marked before closeAllSubWindows(), since closing is the moment at which the
  // mark counts. The cast skips a subwindow that holds some other widget.
  ~VectorCommands() override {
    for (QMdiSubWindow* window : main_.MdiArea().subWindowList()) {
      if (auto* child = dynamic_cast<TMDIChild*>(window->widget())) child->MarkCloseConfirmed();
    }
    main_.MdiArea().closeAllSubWindows();
  }
  TStartup Startup() {
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir_.File("settings")) + u"/";
    return startup;
  }
  // The layer command carries no document argument and works on the active window, so it relies on
  // the new child having become active. Pending events are handled before the child is handed out.
  TMDIChild* NewDocument() {
    TMDIChild* child = main_.NewDocument(2000, 2000, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
    main_.RunCommand("ActionLayerAddVector");
    QApplication::processEvents();
    return child;
  }
  TFormObject& Panel() { return *main_.ToolWindows().Find<TFormObject>(); }
  CMangaLayer& Layer(TMDIChild* child) { return *child->GetEngine().GetActiveLayer(); }
  CMangaVectors& List(TMDIChild* child) { return Layer(child).GetVectors(); }
  // Inserting at GetCount() appends, so objects keep the order of the calls and their indexes can
  // be predicted.
  CMangaVector& AddRect(TMDIChild* child, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    CMangaVector& object = *InsertLayerVector(child->GetEngine(), Layer(child), List(child).GetCount());
    object.SetRect(x, y, w, h);
    return object;
  }
  // An empty undo stack gives an empty caption, so a comparison fails with a readable message
  // instead of following a null pointer.
  std::string TopCaption(TMDIChild* child) {
    const TUndoData* top = child->GetUndo().GetUndoTop();
    return top != nullptr ? top->caption : "";
  }
  // Runs the panel's menu item `item`; `modal` answers the dialog it opens.
  void Run(std::string_view item, const std::function<void(QWidget&)>& modal) {
    // The timer has to run before trigger(): the dialog spins its own event loop inside that call,
    // and the lines after it wait until the dialog closes.
    bool ran = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      // The timer keeps firing every 10 ms, also while the callback handles events. The flag is
      // set before the callback starts, so a dialog is answered once.
      if (dialog == nullptr || ran) return;
      ran = true;
      modal(*dialog);
    });
    timer.start(10);
    // The click comes before the lookup so that the enabled state read below belongs to the
    // present document and selection.
    Panel().ObjectItemClick();
    QAction* action = Panel().FindItem(item);
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_TRUE(action->isEnabled()) << item;
    action->trigger();
    ASSERT_TRUE(ran) << item << " opened no dialog";
  }
  // Key events make the line edit emit textEdited, which setText() does not. Selecting all first
  // makes the first key replace the old text.
  static void Type(QLineEdit& edit, const QString& text) {
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, text);
  }

  // Members are built in this order, and Startup() reads dir_ to initialise main_, so dir_ must
  // stay first. It is also destroyed last, after the window.
  test::TempDir dir_;
  TMainForm main_;
  TMDIChild* child_ = nullptr;
};

TEST_F(VectorCommands, TheComicGuideComesFromItsDialogAndItsPropertiesAreOneStep) {
  Run("ObjectAddComicItem", [](QWidget& modal) {
    auto& dialog = dynamic_cast<TFormObjectComic&>(modal);
    dialog.ComboBoxTemplate->setCurrentIndex(3);
    dialog.BitBtnOk->click();
  });
  ASSERT_EQ(List(child_).GetCount(), 1);
  CMangaVector& guide = *List(child_).GetItem(0);
  EXPECT_EQ(guide.GetKind(), VectorKind::ComicGuide);
  EXPECT_EQ(guide.GetName(), u"Doujin Manga (2-Page Spread)");
  EXPECT_DOUBLE_EQ(guide.GetProp().comic.outerWidth, 18.2);
  EXPECT_TRUE(guide.GetProp().comic.spread);
  Panel().ObjectItemClick();
  EXPECT_FALSE(Panel().FindItem("ObjectAddComicItem")->isEnabled()) << "one guide to a document";

  List(child_).SetActive(0);
  // Taken after the guide was added, so the difference counts only what the property dialog does.
  const std::uint64_t steps = child_->GetUndo().GetEditSerial();
  Run("ObjectPropertyItem", [](QWidget& modal) {
    auto& dialog = dynamic_cast<TFormObjectComic&>(modal);
    EXPECT_EQ(dialog.EditOuterWidth->text(), QStringLiteral("18.20"));
    // A typed width takes the guide away from its template, and the template box drops to -1, no
    // selection.
    Type(*dialog.EditInnerWidth, QStringLiteral("14.5"));
    EXPECT_EQ(dialog.ComboBoxTemplate->currentIndex(), -1);
    dialog.EditName->setText(QStringLiteral("mine"));
    dialog.BitBtnOk->click();
  });
  EXPECT_DOUBLE_EQ(guide.GetProp().comic.innerWidth, 14.5);
  EXPECT_EQ(guide.GetName(), u"mine");
  // The width and the name changed together, yet they make a single step.
  EXPECT_EQ(child_->GetUndo().GetEditSerial(), steps + 1);
  EXPECT_EQ(TopCaption(child_), "Comic Template");
  main_.RunCommand("ActionEditUndo");
  EXPECT_DOUBLE_EQ(List(child_).GetItem(0)->GetProp().comic.innerWidth, 15.0);
}

// The image dialog shows its opacity on the picture while it is open; OK keeps what it set and is one
// step, and undoing it gives back the properties from before the dialog, not the ones it showed.
TEST_F(VectorCommands, ImagePropertiesShowWhileOpenAndUndoGivesBackTheOldOnes) {
  CMangaVector& picture = *InsertLayerVector(child_->GetEngine(), Layer(child_), 0);
  CImage32 pixels(40, 30);
  pixels.Fill(0xff336699u);
  picture.SetImage32(pixels, VectorKind::Image);
  picture.SetPosition(100, 100);
  List(child_).SetActive(0);
  const std::uint64_t steps = child_->GetUndo().GetEditSerial();
  // -1 lies outside the range checked below, so the test fails if the callback does not store a
  // value.
  std::int32_t shownAlpha = -1;
  Run("ObjectPropertyItem", [&](QWidget& modal) {
    auto& dialog = dynamic_cast<TFormObjectImg&>(modal);
    EXPECT_EQ(dialog.StatusBar->currentMessage(), QStringLiteral("40 * 30 (32bpp)"));
    QWidget* bar = dialog.PaintBoxAlpha;
    // A third of the way along gives an opacity strictly between 0 and 255; the exact value
    // depends on the bar's width.
    const QPoint third(bar->width() / 3, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, third);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, third);
    // Read before OK is clicked, which proves the picture already changed while the dialog was
    // open.
    shownAlpha = picture.GetProp().alpha;
    // The field is in percent: 200 becomes a factor of 2.
    dialog.UpDownZoom->setValue(200);
    dialog.EditName->setText(QStringLiteral("photo"));
    dialog.BitBtnOk->click();
  });
  EXPECT_GT(shownAlpha, 0);
  EXPECT_LT(shownAlpha, 255) << "the picture showed the opacity while the dialog was open";
  EXPECT_EQ(picture.GetProp().alpha, shownAlpha);
  EXPECT_EQ(picture.GetProp().zoomX, 2);
  EXPECT_EQ(picture.GetName(), u"photo");
  ASSERT_EQ(child_->GetUndo().GetEditSerial(), steps + 1);
  EXPECT_EQ(TopCaption(child_), "Vector Property");
  main_.RunCommand("ActionEditUndo");
  const CMangaVector& back = *List(child_).GetItem(0);
  EXPECT_EQ(back.GetProp().alpha, 255);
  EXPECT_EQ(back.GetProp().zoomX, 1);
  EXPECT_NE(back.GetName(), u"photo");
}

TEST_F(VectorCommands, MoveInCentimetresAndStretchKeepingProportions) {
  CMangaVector& rect = AddRect(child_, 400, 600, 200, 100);
  List(child_).SetActive(0);
  Run("ObjectMoveItem", [](QWidget& modal) {
    auto& dialog = dynamic_cast<TFormMove&>(modal);
    // Entry 1 is centimetres: 1 / 2.54 * 600 = 236.2, rounded to 236, and 400 + 236 = 636.
    dialog.ComboBoxX->setCurrentIndex(1);
    Type(*dialog.EditX, QStringLiteral("1"));
    dialog.BitBtnOk->click();
  });
  EXPECT_EQ(rect.GetPixelBounds().x, 636) << "1 cm at 600 dpi is 236 pixels";
  EXPECT_EQ(rect.GetPixelBounds().y, 600);
  EXPECT_EQ(TopCaption(child_), "Move Vector");

  Run("ObjectStretchItem", [](QWidget& modal) {
    auto& dialog = dynamic_cast<TFormZoom&>(modal);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Stretch"));
    Type(*dialog.EditX, QStringLiteral("50"));
    EXPECT_EQ(dialog.EditY->text(), QStringLiteral("50"));
    dialog.BitBtnOk->click();
  });
  // The stretch scales about the page origin, so the position halves too: 636 to 318 and 600 to
  // 300, while 200 by 100 becomes 100 by 50. One pixel is allowed for rounding.
  const NRECT box = List(child_).GetItem(0)->GetPixelBounds();
  EXPECT_NEAR(box.x, 318, 1);
  EXPECT_NEAR(box.y, 300, 1);
  EXPECT_NEAR(box.w, 100, 1);
  EXPECT_NEAR(box.h, 50, 1);
  EXPECT_EQ(TopCaption(child_), "Transform Vector");
}

TEST_F(VectorCommands, EditCopyAndPasteCarryObjectsToAnotherDocument) {
  TMDIChild* source = child_;
  AddRect(source, 10, 10, 50, 50).SetName(u"a");
  AddRect(source, 100, 10, 50, 50).SetName(u"b");
  List(source).SelectAll();
  main_.RunCommand("ActionEditCopy");
  TMDIChild* target = NewDocument();
  ASSERT_EQ(main_.GetActiveChild(), target);
  // Pasting twice gives a, b, a, b, so a copy can be pasted repeatedly and index 3 is a b.
  main_.RunCommand("ActionEditPaste");
  main_.RunCommand("ActionEditPaste");
  ASSERT_EQ(List(target).GetCount(), 4);
  EXPECT_EQ(List(target).GetItem(3)->GetName(), u"b");
  EXPECT_EQ(TopCaption(target), "Paste Vector");

  // A cut within one layer moves the objects to its end as one step.
  AddRect(target, 300, 300, 20, 20).SetName(u"c");
  List(target).SelectOnly(0);
  main_.RunCommand("ActionEditCut");
  main_.RunCommand("ActionEditPaste");
  // Before the cut the order is a, b, a, b, c. The first a goes to the end, giving b, a, b, c, a:
  // still five, with c moved down from 4 to 3.
  ASSERT_EQ(List(target).GetCount(), 5);
  EXPECT_EQ(List(target).GetItem(4)->GetName(), u"a");
  EXPECT_EQ(List(target).GetItem(3)->GetName(), u"c");
  EXPECT_EQ(TopCaption(target), "Cut/Paste Vector");
  main_.RunCommand("ActionEditPaste");
  EXPECT_EQ(List(target).GetCount(), 5) << "a cut pastes once";
}

}  // namespace
}  // namespace zenk
