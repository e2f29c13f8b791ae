// The object panel on the offscreen platform: its captions, the menu state, the object commands
// with their undo steps, the vector file, and the vector clipboard between documents.
#include "ui/vector/object_win.h"
#include "support/caption_check.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QtTest/QTest>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/text_convert.h"
#include "core/edit/edit_frame.h"
#include "core/edit/shape_fill.h"
#include "core/engine/engine_busy.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_system.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/undo/manga_undo.h"
#include "core/engine/undo/undo_data.h"
#include "core/lang/caption_table.h"
#include "core/lang/language_scope.h"
#include "core/lang/text_catalogue.h"
#include "platform/caption_applier.h"
#include "platform/clipboard_record.h"
#include "platform/form_registry.h"
#include "support/panel_host.h"
#include "ui/app/modal_answers.h"
#include "ui/panels/views/object_view.h"
#include "ui/vector/object_add_win.h"
#include "ui/vector/object_img_win.h"
#include "ui/vector/scene3d/object3d_win.h"

namespace zenk {
namespace {

using frelin_test::CModalAnswers;

using test::LanguageScope;

// A panel over a document whose active layer is a vector layer.
struct TPanel {
  // The vector layer is made active before the panel exists, so the panel's first reading of the
  // document already meets a vector layer. AddVectorLayer reports the new layer's position through
  // index.
  TPanel() {
    std::int32_t index = 0;
    engine().AddVectorLayer(&index, false);
    engine().SetActiveLayer(index);
    panel = std::make_unique<TFormObject>(host);
  }
  // Fetched anew from the host on each call and dereferenced unchecked, so the host must have a
  // document open.
  CMangaEngine& engine() { return *host.ActiveEngine(); }
  // Follows the active layer at the time of the call: after SetActiveLayer(0), both layer() and
  // list() speak of another layer than before.
  CMangaLayer& layer() { return *engine().GetActiveLayer(); }
  CMangaVectors& list() { return layer().GetVectors(); }
  // Appends at the end of the list, which is the top of the drawing order, and leaves the new
  // object active. The step goes straight to the layer and not through a panel command. The
  // returned pointer is borrowed; the list keeps the object.
  CMangaVector* Add(VectorKind kind, const std::u16string& name = u"") {
    CMangaVector* object = InsertLayerVector(engine(), layer(), list().GetCount());
    switch (kind) {
      case VectorKind::Frame:
        // Corners from (10, 10) to (110, 60), so the frame is axis-aligned, 100 wide and 50 high.
        // The conversion test relies on those numbers.
        object->SetFrame({{10, 10}, {110, 10}, {110, 60}, {10, 60}}, 4);
        break;
      case VectorKind::Text:
        object->SetText(u"text");
        break;
      case VectorKind::ComicGuide:
        object->SetComicGuide(u"guide");
        break;
      default:
        // Covers x 20 to 60 and y 30 to 80. Kinds without a case of their own also end up here, so
        // asking for an Image gives a plain rectangle.
        object->SetRect(20, 30, 40, 50);
        break;
    }
    // Without a name the object keeps whatever name it got on insertion.
    if (!name.empty()) object->SetName(name);
    return object;
  }
  // Runs the handlers of both menus before reading the item, so the answer reflects the present
  // document and not the last time a menu was opened. The item found is used unchecked, so the
  // name must be one the panel has.
  bool Enabled(std::string_view item) {
    panel->ObjectItemClick();
    panel->SelectItemClick();
    return panel->FindItem(item)->isEnabled();
  }
  // An empty undo list gives an empty string, so a comparison with an expected caption fails
  // cleanly and does not follow a null pointer.
  std::string TopCaption() {
    const TUndoData* top = host.ActiveUndo()->GetUndoTop();
    return top != nullptr ? top->caption : "";
  }
  std::vector<std::u16string> Names() {
    std::vector<std::u16string> names;
    for (int i = 0; i < list().GetCount(); ++i) names.push_back(list().GetItem(i)->GetName());
    return names;
  }

  // Declared before the panel because the panel is built on it: members are destroyed in reverse
  // order, so the panel goes first and never outlives its host.
  CTestPanelHost host;
  std::unique_ptr<TFormObject> panel;
};

TEST(ObjectPanel, CaptionsFindTheirItemsAndTheTitleNamesWhatIsShown) {
  const auto rows = FindCaptionRows("TFormObject");
  ASSERT_FALSE(rows.empty());
  for (int language : {0, 1, 2}) {
    SCOPED_TRACE(language);
    const LanguageScope scope(language);
    // Built inside the language scope, and anew for each language, so that construction itself
    // runs under the language being checked.
    TPanel doc;
    EXPECT_TRUE(frelin_test::MissingCaptionTargets(*doc.panel, rows).isEmpty());
    doc.panel->UpdateCaption();
    // Three titles are told apart in this test: text 2 for a vector layer, text 1 for another
    // layer, text 0 for no document.
    EXPECT_EQ(doc.panel->windowTitle().toStdU16String(), UiTextObject(2));
    EXPECT_TRUE(doc.panel->ObjectItem->menuAction()->isEnabled());
    // Layer 0 is the raster layer the bench document starts with. The switch is made on the
    // engine, so the panel is told to update by hand afterwards.
    doc.engine().SetActiveLayer(0);
    doc.panel->UpdateCaption();
    EXPECT_EQ(doc.panel->windowTitle().toStdU16String(), UiTextObject(1));
    EXPECT_FALSE(doc.panel->SelectItem->menuAction()->isEnabled());
  }
  // A host without a document. UpdateCaption is not called here, so the title and the disabled
  // menu must come from the constructor alone.
  CTestPanelHost none(false);
  TFormObject panel(none);
  EXPECT_EQ(panel.windowTitle().toStdU16String(), UiTextObject(0));
  EXPECT_FALSE(panel.ObjectItem->menuAction()->isEnabled());
}

TEST(ObjectPanel, MenuStateFollowsTheLayerAndTheSelection) {
  struct TCase {
    // Printed through SCOPED_TRACE when an expectation of the case fails.
    const char* name;
    std::function<void(TPanel&)> setup;
    // Just the items that matter to the case; those left out are not checked.
    std::vector<std::pair<const char*, bool>> expected;
  };
  const std::vector<TCase> cases = {
      {"empty layer",
       [](TPanel&) {},
       {{"ObjectAddItem", true},
        {"ObjectImportItem", true},
        {"ObjectDeleteItem", false},
        {"ObjectExportItem", false},
        {"ObjectCopyItem", false},
        {"SelectAllItem", false}}},
      {"locked layer",
       [](TPanel& d) {
         // The rectangle goes in before the lock, so the layer is not empty and the disabled items
         // can be put down to the lock. Export stays on because it changes nothing in the layer.
         d.Add(VectorKind::Rect);
         d.layer().SetLocked(true);
       },
       {{"ObjectAddItem", false},
        {"ObjectDeleteItem", false},
        {"ObjectImportItem", false},
        {"ObjectExportItem", true},
        {"ObjectTransformItem", false},
        {"ObjectPropertyItem", false}}},
      {"one axis frame",
       [](TPanel& d) { d.Add(VectorKind::Frame); },
       {{"ObjectCopyItem", true},
        {"ObjectConvertPolygonItem", true},
        {"ObjectConvertFrameRectItem", true},
        {"ObjectConvertFrameItem", false},
        {"ObjectConvertImageItem", false},
        {"ObjectImportItem", false}}},
      {"two texts",
       [](TPanel& d) {
         // Two selected objects of one kind share a property dialog, but Copy wants a single
         // object, and Select All has nothing left to add.
         d.Add(VectorKind::Text);
         d.Add(VectorKind::Text);
         d.list().SelectAll();
       },
       {{"ObjectPropertyItem", true}, {"ObjectCopyItem", false}, {"SelectAllItem", false}}},
      {"mixed kinds",
       [](TPanel& d) {
         // Differs from the case above only in the kind of the second object, which is enough to
         // turn the properties off while Delete still works.
         d.Add(VectorKind::Text);
         d.Add(VectorKind::Rect);
         d.list().SelectAll();
       },
       {{"ObjectPropertyItem", false}, {"ObjectDeleteItem", true}}},
      {"a comic guide",
       [](TPanel& d) {
         // The guide is added last and is therefore the active object: it can be neither stretched
         // nor moved, and no further guide can be added beside it.
         d.Add(VectorKind::Rect);
         d.Add(VectorKind::ComicGuide);
       },
       {{"ObjectAddComicItem", false},
        {"ObjectStretchItem", false},
        {"ObjectMoveItem", false},
        {"SelectInverseItem", true}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own document, so a lock or a selection left by one cannot reach the next.
    TPanel doc;
    c.setup(doc);
    for (const auto& [item, on] : c.expected) EXPECT_EQ(doc.Enabled(item), on) << item;
  }
}

TEST(ObjectPanel, DeleteTakesOneOrManyAndRefusesALockedLayer) {
  TPanel doc;
  for (const char16_t* name : {u"a", u"b", u"c", u"d"}) doc.Add(VectorKind::Rect, name);
  // Index 1 is "b", a middle object, so a deletion that took the first or the last would show in
  // the names.
  doc.list().SetActive(1);
  doc.panel->ObjectDeleteItemClick();
  EXPECT_EQ(doc.TopCaption(), "Vector (Delete)");
  EXPECT_EQ(doc.Names(), (std::vector<std::u16string>{u"a", u"c", u"d"}));
  // The list is now a, c, d, so indexes 0 and 2 mean "a" and "d". Deleting by ascending index
  // without allowing for the shift would miss "d", since it moves from 2 to 1 once "a" is gone.
  doc.layer().SelectVectors({0, 2});
  doc.panel->ObjectDeleteItemClick();
  EXPECT_EQ(doc.TopCaption(), "Vector (Deletes)");
  EXPECT_EQ(doc.Names(), (std::vector<std::u16string>{u"c"}));

  doc.layer().SetLocked(true);
  // Taken after the lock is set, so only the refused deletion could alter it. The handler is
  // called directly, past the disabled menu item, which shows that the handler itself refuses.
  const std::int32_t depth = doc.host.ActiveUndo()->GetDepth();
  doc.panel->ObjectDeleteItemClick();
  EXPECT_EQ(doc.Names(), (std::vector<std::u16string>{u"c"}));
  EXPECT_EQ(doc.host.ActiveUndo()->GetDepth(), depth);
}

TEST(ObjectPanel, DuplicateCopiesTheActiveObjectRightAfterIt) {
  TPanel doc;
  doc.Add(VectorKind::Rect, u"a");
  doc.Add(VectorKind::Frame, u"b");
  doc.Add(VectorKind::Rect, u"c");
  // The middle object is chosen so that "right after it" differs from "at the end": the copy takes
  // index 2 and "c" moves on to 3.
  doc.list().SetActive(1);
  doc.panel->ObjectCopyItemClick();
  EXPECT_EQ(doc.Names(), (std::vector<std::u16string>{u"a", u"b", u"b", u"c"}));
  EXPECT_EQ(doc.list().GetItem(2)->GetKind(), VectorKind::Frame);
  // The copy has its original's points, with no offset, so it lies exactly over it.
  EXPECT_EQ(doc.list().GetItem(2)->GetPoints(), doc.list().GetItem(1)->GetPoints());
  // The copy becomes the active object, ready to be moved off its original.
  EXPECT_EQ(doc.list().GetActiveIndex(), 2);
  EXPECT_EQ(doc.TopCaption(), "Vector (Copy)");
}

TEST(ObjectPanel, ConversionsAndSelectionCommands) {
  TPanel doc;
  doc.Add(VectorKind::Rect, u"r");
  // The pointer is read again after each conversion: a conversion changes the object in place and
  // keeps its slot in the list.
  CMangaVector* frame = doc.Add(VectorKind::Frame, u"f");
  doc.panel->ObjectConvertFrameRectItemClick();
  EXPECT_EQ(frame->GetKind(), VectorKind::FrameRect);
  // From the corners (10, 10) and (110, 60): the width is 110 - 10 = 100 and the height 60 - 10 =
  // 50.
  EXPECT_EQ(frame->GetRect(), NRECT(10, 10, 100, 50));
  EXPECT_EQ(doc.TopCaption(), "Vector Convert");
  doc.panel->ObjectConvertFrameItemClick();
  EXPECT_EQ(frame->GetKind(), VectorKind::Frame);
  doc.panel->ObjectConvertPolygonItemClick();
  EXPECT_EQ(frame->GetKind(), VectorKind::Polygon);
  ASSERT_TRUE(doc.host.ActiveUndo()->CanUndo());

  // The object added last, index 1, was the selected one. Inverting leaves index 0 alone selected,
  // and the active index has to follow, as the old active object is no longer in the selection.
  doc.panel->SelectInverseItemClick();
  EXPECT_TRUE(doc.list().IsSelected(0));
  EXPECT_FALSE(doc.list().IsSelected(1));
  EXPECT_EQ(doc.list().GetActiveIndex(), 0);
  doc.panel->SelectAllItemClick();
  EXPECT_EQ(doc.list().CountSelected(), 2);
}

TEST(ObjectPanel, TheObjectUnderAPointIsTheTopmostVisibleOne) {
  TPanel doc;
  doc.Add(VectorKind::Rect, u"low");   // 20, 30, 40 x 50
  doc.Add(VectorKind::Rect, u"high");  // the same box, drawn above
  // The lower object is widened to 200 x 200, so it surrounds the upper one and the two can be
  // told apart by the point chosen.
  doc.list().GetItem(0)->SetRect(0, 0, 200, 200);
  // The point lies in both boxes; index 1 is drawn later and so wins.
  EXPECT_EQ(doc.panel->ObjectAt(25, 35), 1);
  // Outside the upper box, which ends at x 60 and y 80, but still inside the lower one.
  EXPECT_EQ(doc.panel->ObjectAt(150, 150), 0);
  EXPECT_EQ(doc.panel->ObjectAt(300, 300), -1);
  // A hidden object is passed over, and the search goes on to the one beneath it.
  doc.list().GetItem(1)->SetVisible(false);
  EXPECT_EQ(doc.panel->ObjectAt(25, 35), 0);
  doc.engine().SetActiveLayer(0);
  EXPECT_EQ(doc.panel->ObjectAt(25, 35), -1) << "a raster layer has no objects";
}

TEST(ObjectPanel, AxisRectanglesInEitherWinding) {
  struct TCase {
    // The far-corner case starts at (11, 7), so the origin cannot simply be the first point: it is
    // the smallest x and y, and the size is 11 - 1 = 10 by 7 - 2 = 5.
    const char* name;
    std::vector<CVector2d> points;
    bool axis;
    double x, y, w, h;
  };
  const std::vector<TCase> cases = {
      {"clockwise", {{1, 2}, {11, 2}, {11, 7}, {1, 7}}, true, 1, 2, 10, 5},
      {"counter-clockwise", {{1, 2}, {1, 7}, {11, 7}, {11, 2}}, true, 1, 2, 10, 5},
      {"from the far corner", {{11, 7}, {1, 7}, {1, 2}, {11, 2}}, true, 1, 2, 10, 5},
      {"slanted", {{1, 2}, {11, 3}, {11, 7}, {1, 7}}, false, 0, 0, 0, 0},
      {"three points", {{1, 2}, {11, 2}, {11, 7}}, false, 0, 0, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    double x = 0, y = 0, w = 0, h = 0;
    // Fatal on a mismatch, since the four outputs mean nothing unless the points were taken for a
    // rectangle.
    ASSERT_EQ(IsAxisRectangle(c.points, x, y, w, h), c.axis);
    if (!c.axis) continue;
    // Compared exactly: the corners are small whole numbers, which doubles hold and subtract
    // without rounding.
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
}

TEST(ObjectPanel, AddRectangleThroughTheDialogAtTheCanvasCentre) {
  TPanel doc;
  // The registry hands out the form that the panel's command will show, so the fields filled here
  // are the ones the command reads.
  TFormObjectAdd& form = doc.host.Forms().Get<TFormObjectAdd>();
  // Queued before the command, because the command blocks in the dialog's own event loop; the zero
  // timer fires inside that loop. Queued afterwards, it would never get to close the dialog.
  QTimer::singleShot(0, &form, [&form] {
    form.ComboBoxPos->setCurrentIndex(static_cast<int>(ObjectPlacement::CanvasCenter));
    form.EditW->setText(QStringLiteral("101"));
    // setText does not emit textEdited, which Qt keeps for the user's own editing, so the signal
    // is sent by hand to make the form take the value as typed.
    form.EditW->textEdited(form.EditW->text());
    form.EditH->setText(QStringLiteral("60"));
    form.EditH->textEdited(form.EditH->text());
    form.CloseWith(ModalResult::Ok);
  });
  doc.panel->ObjectAddRectItemClick();
  ASSERT_EQ(doc.list().GetCount(), 1);
  const CMangaVector& rect = *doc.list().GetItem(0);
  EXPECT_EQ(rect.GetKind(), VectorKind::Rect);
  // The bench canvas is 500 x 700: 250 - 50 and 350 - 30.
  EXPECT_EQ(rect.GetRect(), NRECT(200, 320, 101, 60));
  EXPECT_EQ(doc.TopCaption(), "Add (Rect)");
}

TEST(ObjectPanel, A3DPerspectiveIsAddedOnlyOnOk) {
  TPanel doc;
  TFormObject3D& editor = doc.host.Forms().Get<TFormObject3D>();
  // Cancel must leave neither an object nor an undo step; the same command is then repeated with
  // Ok to show the difference.
  QTimer::singleShot(0, &editor, [&editor] { editor.CloseWith(ModalResult::Cancel); });
  doc.panel->ObjectAdd3DItemClick();
  EXPECT_EQ(doc.list().GetCount(), 0);
  EXPECT_FALSE(doc.host.ActiveUndo()->CanUndo());

  QTimer::singleShot(0, &editor, [&editor] { editor.CloseWith(ModalResult::Ok); });
  doc.panel->ObjectAdd3DItemClick();
  ASSERT_EQ(doc.list().GetCount(), 1);
  const CMangaVector& object = *doc.list().GetItem(0);
  EXPECT_EQ(object.GetKind(), VectorKind::Perspective3D);
  // The size a new 3D object starts with, wherever it is placed.
  EXPECT_EQ(object.GetRect().w, 640);
  EXPECT_EQ(object.GetRect().h, 480);
  EXPECT_EQ(doc.TopCaption(), "Vector (3D)");

  // A hidden layer is still edited; only a lock refuses.
  doc.layer().SetVisible(false);
  // Stays false unless the editor is really on screen when the timer runs, so a command that
  // refuses without a word is noticed.
  bool shown = false;
  QTimer::singleShot(0, &editor, [&editor, &shown] {
    shown = editor.isVisible();
    editor.CloseWith(ModalResult::Cancel);
  });
  doc.panel->ObjectPropertyItemClick();
  EXPECT_TRUE(shown) << "the 3D editor opens on a hidden layer";
}

TEST(ObjectPanel, TheImageDialogShowsTheRasterSizeAndDepthNotTheBox) {
  // A stored image object may carry a box that is not its raster's size; the dialog reads the raster.
  TPanel doc;
  CMangaVector* object = InsertLayerVector(doc.engine(), doc.layer(), 0);
  CImageTile8 raster;
  // 30 x 20 against a box of 60 x 45: a status text built from the box would read differently.
  raster.Resize(30, 20);
  object->SetImageTiles8(VectorKind::Image, raster);
  object->SetBox(NRECT(5, 5, 60, 45));
  TFormObjectImg& dialog = doc.host.Forms().Get<TFormObjectImg>();
  QString status;
  QTimer::singleShot(0, &dialog, [&dialog, &status] {
    // Read while the dialog is open and checked after it has closed, so a failed expectation
    // cannot leave the dialog waiting.
    status = dialog.StatusBar->currentMessage();
    dialog.CloseWith(ModalResult::Cancel);
  });
  doc.panel->ObjectPropertyItemClick();
  EXPECT_EQ(status, QStringLiteral("30 * 20 (8bpp)"));
}

TEST(ObjectPanel, ExportThenImportGivesTheObjectsBackAndABadFileChangesNothing) {
  TPanel doc;
  doc.Add(VectorKind::Rect, u"one");
  doc.Add(VectorKind::Frame, u"two");
  const std::string file = doc.host.settings.File("objects.rvl");
  ASSERT_TRUE(doc.panel->WriteVectorFile(Utf8ToWide(file)));

  TPanel other;
  ASSERT_TRUE(other.panel->ImportVectorFile(Utf8ToWide(file)));
  EXPECT_EQ(other.Names(), (std::vector<std::u16string>{u"one", u"two"}));
  // Index 1 is the frame; its corner points must survive the trip through the file as well as its
  // name and place.
  EXPECT_EQ(other.list().GetItem(1)->GetPoints(), doc.list().GetItem(1)->GetPoints());
  EXPECT_EQ(other.TopCaption(), "Vector (Import)");

  const std::string bad = doc.host.settings.File("bad.rvl");
  // Well-formed XML with the wrong root element, so the refusal comes from the content and not
  // from the XML parser. The temporary stream closes at the end of the statement, which puts the
  // text on disk before the import.
  std::ofstream(bad) << "<?xml version=\"1.0\"?><NotVL/>";
  // The good import has already left one step, so the depth is compared with this value and not
  // with zero.
  const std::int32_t depth = other.host.ActiveUndo()->GetDepth();
  // Two answers for the two message boxes to come, one from the refused import and one from the
  // refused export.
  CModalAnswers answers({QMessageBox::AcceptRole, QMessageBox::AcceptRole});
  EXPECT_FALSE(other.panel->ImportVectorFile(Utf8ToWide(bad)));
  // Fatal, since the next lines index into the list of texts.
  ASSERT_EQ(answers.Texts().size(), 1);
  EXPECT_TRUE(answers.Texts()[0].startsWith(QString::fromStdU16String(UiTextObject(5))));
  EXPECT_TRUE(answers.Texts()[0].endsWith(QString::fromStdString(bad)));
  EXPECT_EQ(other.Names(), (std::vector<std::u16string>{u"one", u"two"}));
  EXPECT_EQ(other.host.ActiveUndo()->GetDepth(), depth);

  // Below a plain file no folder can be made.
  EXPECT_FALSE(doc.panel->WriteVectorFile(Utf8ToWide(bad + "/x.rvl")));
  ASSERT_EQ(answers.Texts().size(), 2);
  EXPECT_TRUE(answers.Texts()[1].startsWith(QString::fromStdU16String(UiTextMain(46))));
}

TEST(ObjectPanel, TheRulingPopupOpensOnAOneBitLayerInHalftoneMode) {
  TPanel doc;
  // A popup and a mouse click both need a panel that is on screen.
  doc.panel->show();
  CDither& dither = doc.host.System().GetDither();
  const auto rightClick = [&doc] {
    // Returns whether the right click opened the popup, and hides it again so that each call
    // starts with a closed one.
    QTest::mouseClick(doc.panel->PaintBoxList, Qt::RightButton, {}, QPoint(30, 10));
    QApplication::processEvents();
    const bool shown = doc.panel->PopupMenu->isVisible();
    doc.panel->PopupMenu->hide();
    return shown;
  };
  EXPECT_FALSE(rightClick()) << "a vector layer";
  std::int32_t index = 0;
  doc.engine().AddLayer1(&index, true);
  doc.engine().SetActiveLayer(index);
  // A ruling of 60 has an item of its own, so that item alone of the two looked at is checked.
  dither.SetScreen(60, 600);
  dither.SetMode(0);
  EXPECT_TRUE(rightClick());
  EXPECT_TRUE(doc.panel->FindItem("L60Item")->isChecked());
  EXPECT_FALSE(doc.panel->FindItem("L80Item")->isChecked());
  // 65 lies between two items. The popup still opens, but no ruling is marked, not even the
  // nearest.
  dither.SetScreen(65, 600);
  EXPECT_TRUE(rightClick());
  for (const char* item :
       {"L80Item", "L70Item", "L60Item", "L50Item", "L40Item", "L30Item", "L20Item", "L10Item"}) {
    EXPECT_FALSE(doc.panel->FindItem(item)->isChecked()) << item;
  }
  dither.SetMode(1);
  EXPECT_FALSE(rightClick()) << "not in halftone mode";
}

TEST(ObjectPanel, HalftoneRulingSetsTheApplicationScreen) {
  TPanel doc;
  // One call sets both the ruling and the mode: picking a ruling also switches to halftone, mode
  // 0. The setting belongs to the system and not to the document.
  doc.panel->SetHalftoneLines(40);
  EXPECT_EQ(doc.host.System().GetDither().GetLines(), 40);
  EXPECT_EQ(doc.host.System().GetDither().GetMode(), 0);
}

TEST(ObjectPanel, TheRasterHeaderCountsTheHistogramOnceAChangeHasSettled) {
  CTestPanelHost host;
  TFormObject panel(host);
  panel.SetShown(true);
  QApplication::processEvents();
  CMangaLayer& layer = *host.ActiveEngine()->GetActiveLayer();
  ASSERT_TRUE(layer.Is32bpp());
  // The header's histogram section: the top rows of the list.
  const auto header = [&panel] {
    // Takes the list's image afresh at each call and cuts out a copy, so the picture kept in
    // unsettled does not change when the panel repaints.
    const QImage& list = panel.ListView().GetImage().GetQImage();
    return list.copy(0, 0, list.width(), CMangaViewObject::kSectionHeight);
  };
  host.RunEdit([](CEditContext& context) -> std::uint32_t {
    // Filling 20 x 30 pixels gives the 600 counted below. The returned mask tells the host what to
    // refresh after the edit.
    EditFillRect(&context, 10, 10, 20, 30, 0, 0, 0xff204060u, 255);
    return Refresh::DocumentRepaint | Refresh::LayerList;
  });
  ASSERT_TRUE(layer.IsChanged());
  const QImage unsettled = header();
  // The time is handed to RefreshSettledHistogram as an argument, so the test steps through the
  // waiting period without sleeping. Exactly 1000 after the change is still too early; 1001 is
  // enough.
  const std::uint32_t changed = layer.GetChangeTime();
  EXPECT_FALSE(panel.RefreshSettledHistogram(changed + 1000)) << "the change is not yet a second old";
  EXPECT_EQ(layer.GetHistogram()[0x20], 0u);
  EXPECT_TRUE(panel.RefreshSettledHistogram(changed + 1001));
  // 600 opaque pixels of 0x204060: one count each in the bins of their red, green and blue.
  for (const std::uint32_t bin : {0x20u, 0x40u, 0x60u}) EXPECT_EQ(layer.GetHistogram()[bin], 600u) << bin;
  // Channel 0 is red and channel 2 is blue: 0x204060 has 0x20 in its red byte and 0x60 in its blue
  // one.
  EXPECT_EQ(layer.GetHistogramRGB(0)[0x20], 600u);
  EXPECT_EQ(layer.GetHistogramRGB(2)[0x60], 600u);
  // Counting clears the change mark, which is why the later call has nothing to do, however late
  // it comes.
  EXPECT_FALSE(layer.IsChanged());
  EXPECT_NE(header(), unsettled) << "the bars are drawn";
  EXPECT_FALSE(panel.RefreshSettledHistogram(changed + 5000)) << "counted once";
  {
    // Lives to the end of the block. The layer is marked as changed and the time given is well
    // past the second, so the running operation is the one reason left to refuse.
    const CEngineBusyGuard busy;
    layer.MarkChanged();
    EXPECT_FALSE(panel.RefreshSettledHistogram(layer.GetChangeTime() + 2000)) << "an operation runs";
  }
}

TEST(ObjectPanel, ADocumentSmallEnoughIsPreviewedFromTheLayersOwnPlane) {
  for (const bool eightBit : {false, true}) {
    SCOPED_TRACE(eightBit ? "8-bit" : "32-bit");
    CTestPanelHost host;
    // The document is replaced before the engine is fetched; a reference taken earlier would
    // belong to the document just destroyed.
    host.document = std::make_unique<CMangaBenchDoc>(120, 160);
    CMangaEngine& engine = *host.ActiveEngine();
    if (eightBit) {
      std::int32_t index = 0;
      engine.AddLayer8(&index, false);
      engine.SetActiveLayer(index);
    }
    CMangaLayer& layer = *engine.GetActiveLayer();
    // The left half inked.
    for (std::int32_t y = 0; y < 160; ++y) {
      for (std::int32_t x = 0; x < 60; ++x) {
        if (eightBit) {
          // Full ink in an 8-bit layer and opaque black in a 32-bit one must look the same in the
          // preview, so both rounds share the expectations below.
          layer.GetTile8().SetPixel(x, y, 255);
        } else {
          layer.GetTile32().SetPixel(x, y, 0xFF000000u);
        }
      }
    }
    TFormObject panel(host);
    panel.SetShown(true);
    panel.Dock().resize(200, 600);
    QApplication::processEvents();
    const CImage32& list = panel.ListView().GetImage();
    const std::int32_t w = list.GetWidth();
    ASSERT_GE(w, 60) << "the panel is at least half as wide as the page, so the page itself fits";
    // The preview begins under two section headings and a gap.
    const std::int32_t top = 2 * CMangaViewObject::kSectionHeight + CMangaViewObject::kPreviewGap;
    // The page's height scaled to the list's width, then halved. With w = 180 the preview is 160 *
    // 180 / 120 = 240 high, so its middle is 120 rows below top.
    const std::int32_t middle = top + 160 * w / 120 / 2;
    ASSERT_LT(middle, list.GetHeight());
    // A quarter of the way across falls in the inked half, three quarters in the blank one,
    // whatever the width turns out to be.
    EXPECT_EQ(list.GetPixel(w / 4, middle), 0xFF000000u) << "the inked half";
    const std::uint32_t blank = list.GetPixel(w * 3 / 4, middle);
    EXPECT_TRUE(blank == 0xFFF8F8F8u || blank == 0xFFE8E8E8u) << std::hex << blank;
  }
}

// Two documents open in one run, the second the active one.
struct TTwoDocuments {
  TTwoDocuments() {
    // The list is built at each call from the hosts as they are then. The callback holds this, so
    // the structure must stay where it was made.
    panel.SetOpenDocuments([this] {
      std::vector<TFormObject::TOpenDocument> open;
      // The source's refresh callback only counts; the target's entry has none.
      open.push_back({{source.host.ActiveEngine(), source.host.ActiveUndo()}, [this] { ++sourceRefreshes; }});
      open.push_back({{target.host.ActiveEngine(), target.host.ActiveUndo()}, {}});
      return open;
    });
  }
  TPanel source;
  TPanel target;
  // Bound to the target's panel, so target has to be declared, and therefore built, before it.
  TFormObject& panel = *target.panel;
  int sourceRefreshes = 0;
};

TEST(ObjectPanelClipboard, ACopyPastesUntilTheSourceChanges) {
  TTwoDocuments docs;
  docs.source.Add(VectorKind::Rect, u"a");
  docs.source.Add(VectorKind::Rect, u"b");
  docs.source.list().SelectAll();
  // The panel of the source window copies; the record names the document, not the window.
  TFormObject sourcePanel(docs.source.host);
  // Both objects are selected, so one record covers the two of them.
  sourcePanel.CopyVectorsToClipboard(VectorClipKind::Copy);
  EXPECT_TRUE(docs.panel.CanPasteVectors());
  // The pasting panel reaches the source through its list of open documents, as the two panels
  // share nothing but the clipboard.
  docs.panel.PasteVectors();
  EXPECT_EQ(docs.target.list().GetActiveIndex(), 0) << "the first pasted object is the active one";
  docs.panel.PasteVectors();
  EXPECT_EQ(docs.target.Names(), (std::vector<std::u16string>{u"a", u"b", u"a", u"b"}));
  EXPECT_EQ(docs.target.list().GetActiveIndex(), 2);
  // Only the second pair is selected; the first pasted pair has lost its selection.
  EXPECT_EQ(docs.target.list().CountSelected(), 2);
  EXPECT_EQ(docs.target.TopCaption(), "Paste Vector");

  // Any addition to the source makes the record stale, even though "a" and "b" are still there
  // unchanged. The paste then adds nothing and the count stays at 4.
  docs.source.Add(VectorKind::Rect, u"c");
  docs.panel.PasteVectors();
  EXPECT_EQ(docs.target.list().GetCount(), 4);
  EXPECT_FALSE(docs.panel.CanPasteVectors()) << "a record that no longer matches is cleared";
}

TEST(ObjectPanelClipboard, ACutPastesOnceAndLeavesAStepInEachDocument) {
  TTwoDocuments docs;
  docs.source.Add(VectorKind::Rect, u"a");
  docs.source.Add(VectorKind::Rect, u"b");
  docs.source.list().SetActive(0);
  TFormObject sourcePanel(docs.source.host);
  // Names the source alone and gives no refresh callback, so sourceRefreshes counts just the call
  // made by the pasting panel.
  sourcePanel.SetOpenDocuments([&docs] {
    return std::vector<TFormObject::TOpenDocument>{
        {{docs.source.host.ActiveEngine(), docs.source.host.ActiveUndo()}, {}}};
  });
  sourcePanel.CopyVectorsToClipboard(VectorClipKind::Cut);
  // A cut only marks the object. It stays in the source until a paste takes it, so a cut that is
  // never pasted loses nothing.
  EXPECT_TRUE(docs.source.list().GetItem(0)->GetProp().cutMark);
  docs.panel.PasteVectors();
  EXPECT_EQ(docs.target.Names(), (std::vector<std::u16string>{u"a"}));
  EXPECT_EQ(docs.source.Names(), (std::vector<std::u16string>{u"b"}));
  // The move is two undo steps, one in each document, so each side can be undone by itself.
  EXPECT_EQ(docs.target.TopCaption(), "Paste Vector");
  EXPECT_EQ(docs.source.TopCaption(), "Cut Vector");
  EXPECT_EQ(docs.sourceRefreshes, 1);
  // The object has already been moved, so the second paste adds nothing and the target keeps one.
  docs.panel.PasteVectors();
  EXPECT_EQ(docs.target.list().GetCount(), 1);
  EXPECT_FALSE(docs.panel.CanPasteVectors());
}

TEST(ObjectPanelClipboard, OnlyAVectorRecordIsEverCleared) {
  QClipboard* clipboard = QApplication::clipboard();
  // Put there before the panel is made, so that a constructor clearing the clipboard would be
  // caught.
  clipboard->setText(QStringLiteral("the user's words"));
  TPanel doc;  // making the panel, as at start-up, leaves the clipboard alone
  EXPECT_EQ(clipboard->text(), QStringLiteral("the user's words"));
  doc.panel->PasteVectors();  // no record: a failed paste
  EXPECT_EQ(clipboard->text(), QStringLiteral("the user's words"));

  ClipboardHeader image;
  image.kind = static_cast<std::int32_t>(ClipboardKind::Image);
  // A record in the program's own format but of another kind: clearing has to look at the kind,
  // not just at whether a private record exists.
  ClipboardPutPrivate(image, {}, false);
  TFormObject::ClearVectorClipboard();
  ClipboardHeader read;
  std::vector<std::uint8_t> payload;
  // Fatal, because the header read back is meaningful only if a record was found.
  ASSERT_TRUE(ClipboardGetPrivate(read, payload));
  EXPECT_EQ(read.kind, static_cast<std::int32_t>(ClipboardKind::Image));

  // A foreign block under the record's type is never taken for one.
  auto* foreign = new QMimeData;
  foreign->setData(QStringLiteral("application/x-frelin-record"), QByteArray("JUNKJUNKJUNKJUNK", 16));
  // The clipboard takes ownership of the data, so foreign is not deleted here.
  clipboard->setMimeData(foreign);
  EXPECT_FALSE(doc.panel->CanPasteVectors());
}

}  // namespace
}  // namespace zenk
