// The object list and the 3D object list: which object a row shows, and what presses and drags do to
// the list, the history and the document.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "core/engine/manga_engine.h"
#include "core/engine/undo/manga_undo.h"
#include "core/vector/manga_vector.h"
#include "core/vector/scene3d/objects3d_list.h"
#include "core/vector/scene3d/scene3d.h"
#include "core/view/manga_view.h"
#include "platform/qt_font_host.h"
#include "support/bench_doc.h"
#include "ui/panels/views/list3d_view.h"
#include "ui/panels/views/object_view.h"

namespace zenk {
namespace {

// Drives the two lists by calling their mouse methods directly with list or window coordinates,
// then checks the objects, the history and the drawn image. Rows run against the object order: the
// last object is the topmost one and fills row 0. A reorder starts with a press, follows the moves
// and takes effect on release, while the eye column inverts visibility as the pointer passes. A
// test must therefore end each press with MouseUp before it starts the next one.
constexpr ShiftState kNone = ShiftState::None;

// Row r's middle, in list pixels.
constexpr int RowY(int r) {
  // Rows are 40 pixels high and start at 0, so row 2 covers 80 to 119 and its middle is 100.
  return 40 * r + 20;
}

// Holds a vector layer with the objects A, B and C from bottom to top, C selected. The document
// comes first because the references are taken from it.
struct ObjectListFixture : ::testing::Test {
  CMangaBenchDoc doc;
  CMangaEngine& engine = *doc.GetEngine();
  CMangaView& view = *doc.GetView();
  CMangaUndo& undo = *doc.GetUndo();
  CMangaViewObject list;

  void SetUp() override {
    std::int32_t index = 0;
    engine.AddVectorLayer(&index, false);
    engine.SetActiveLayer(index);
    for (int i = 0; i < 3; ++i) {
      CMangaVector* object = Objects().Add();
      object->SetEngine(&engine);
      object->SetRect(10 + 30 * i, 10, 20, 20);
      object->SetName(std::u16string(1, static_cast<char16_t>(u'A' + i)));
    }
    Objects().SelectOnly(2);
    // Building the layer counts as a change, so the flag is cleared last; IsModified then answers
    // for the test's own actions.
    engine.ClearModified();
    list.Resize(&view, 200, 300);
  }
  // Looks up the active layer on each call, so it is valid only while the vector layer is active.
  CMangaVectors& Objects() { return engine.GetActiveLayer()->GetVectors(); }
  std::u16string Order() {
    std::u16string names;
    for (int i = 0; i < Objects().GetCount(); ++i) names += Objects().GetItem(i)->GetName();
    return names;
  }
  // One digit per object from bottom to top, so the first digit belongs to the lowest row.
  std::u16string Visible() {
    std::u16string flags;
    for (int i = 0; i < Objects().GetCount(); ++i)
      flags += Objects().GetItem(i)->GetProp().visible ? u'1' : u'0';
    return flags;
  }
  // Presses and moves but does not release, so a test can look at the running drag before it calls
  // MouseUp.
  void Drag(int x, int fromY, int toY, ShiftState shift = kNone) {
    list.MouseDown(&view, x, fromY, shift);
    const int step = toY > fromY ? 5 : -5;
    // The product with the signed step makes one condition serve both directions. Steps of 5
    // cannot skip a row of 40, and the move after the loop lands exactly on toY even when the
    // distance is no multiple of 5.
    for (int y = fromY; (toY - y) * step > 0; y += step) list.MouseMove(&view, x, y, shift);
    list.MouseMove(&view, x, toY, shift);
  }
};

TEST_F(ObjectListFixture, RowsShowTheTopmostObjectFirst) {
  EXPECT_EQ(list.GetShownKind(), ObjectListShows::VectorObjects);
  // HitRow works from the last pointer position, so a move has to come first. With 3 objects, y =
  // 5 is row 0 and index 2; y = 45 is row 1 and index 1.
  list.MouseMove(&view, 100, 5, kNone);
  EXPECT_EQ(list.HitRow(3), 2);
  list.MouseMove(&view, 100, 45, kNone);
  EXPECT_EQ(list.HitRow(3), 1);
  list.MouseMove(&view, 100, 125, kNone);
  EXPECT_EQ(list.HitRow(3), -1) << "below the last row";
  QScrollBar bar;
  bar.setRange(0, 100);
  bar.setValue(40);
  list.SetScrollBar(&bar);
  list.MouseMove(&view, 100, 5, kNone);
  // The scroll value is added to the pointer: 5 + 40 = 45 falls into row 1, so the index is 1.
  EXPECT_EQ(list.HitRow(3), 1) << "scrolled by a row";
}

TEST_F(ObjectListFixture, DraggingTheBottomObjectToTheTopIsOneInsertStep) {
  const std::int32_t depth = undo.GetDepth();
  // Grabs A, which is index 0 in row 2, and pulls it from y = 100 to y = 10. The order changes on
  // release, when A goes to the end and BCA results.
  Drag(100, RowY(2), RowY(0) - 10);
  EXPECT_EQ(list.GetDragIndex(), 0);
  const std::uint32_t mask = list.MouseUp(&view, undo);
  EXPECT_EQ(Order(), u"BCA");
  // The moved object stays the active one, so the active index follows it to its new place.
  EXPECT_EQ(Objects().GetActiveIndex(), 2);
  EXPECT_EQ(undo.GetDepth(), depth + 1);
  ASSERT_NE(undo.GetUndoTop(), nullptr);
  EXPECT_EQ(undo.GetUndoTop()->caption, "Vector (Insert)");
  EXPECT_TRUE(engine.IsModified()) << "closing must ask before the new order is lost";
  EXPECT_EQ(mask, 0x9A0u);
  EXPECT_EQ(list.GetDragIndex(), -1);
}

TEST_F(ObjectListFixture, ShortDragsAndDragsOntoTheSameRowMoveNothing) {
  // From y = 60 the pointer goes to 41 and to 79, the outer pixels of row 1, so it does not leave
  // the row.
  for (const auto& [from, to] : {std::pair{RowY(1), RowY(1) - 19}, std::pair{RowY(1), RowY(1) + 19}}) {
    Drag(100, from, to);
    EXPECT_EQ(list.MouseUp(&view, undo), 0u);
  }
  EXPECT_EQ(Order(), u"ABC");
  EXPECT_EQ(undo.GetDepth(), 0);
}

TEST_F(ObjectListFixture, ALockedLayerCannotBeReordered) {
  engine.GetActiveLayer()->GetProp().locked = 1;
  // The same kind of drag reorders an unlocked layer, so the lock is what stops it here.
  Drag(100, RowY(2), RowY(0));
  list.MouseUp(&view, undo);
  EXPECT_EQ(Order(), u"ABC");
  EXPECT_EQ(undo.GetDepth(), 0);
}

TEST_F(ObjectListFixture, PaintingTheEyeColumnInvertsEachRowOnce) {
  Drag(5, RowY(0), RowY(2));
  // A row already inverted during this press is not inverted again, however often the pointer
  // crosses it.
  for (int y = RowY(2); y >= RowY(0); y -= 5) list.MouseMove(&view, 5, y, kNone);  // back, same press
  list.MouseUp(&view, undo);
  EXPECT_EQ(Visible(), u"000");
  EXPECT_TRUE(engine.IsModified());
  // Visibility marks the document as changed but adds no step to the history.
  EXPECT_EQ(undo.GetDepth(), 0);
  // Row 1 is B. Shift leaves it alone and inverts A and C, so 000 becomes 101.
  list.MouseDown(&view, 5, RowY(1), ShiftState::Shift);
  list.MouseUp(&view, undo);
  EXPECT_EQ(Visible(), u"101") << "Shift inverts every other row";
}

TEST_F(ObjectListFixture, CtrlAndShiftExtendTheSelection) {
  // C is selected from SetUp, and Ctrl adds A to it. The pressed object also becomes the active
  // one.
  EXPECT_EQ(list.MouseDown(&view, 100, RowY(2), ShiftState::Ctrl), 0x100u);
  list.MouseUp(&view, undo);
  EXPECT_TRUE(Objects().IsSelected(0));
  EXPECT_TRUE(Objects().IsSelected(2));
  EXPECT_EQ(Objects().GetActiveIndex(), 0);
  list.MouseDown(&view, 100, RowY(2), kNone);  // a plain press with two selected: object 0 alone
  list.MouseUp(&view, undo);
  EXPECT_EQ(Objects().CountSelected(), 1);
  // Shift selects from the active object 0 up to the pressed object 2, so B between them is
  // included.
  list.MouseDown(&view, 100, RowY(0), ShiftState::Shift);
  list.MouseUp(&view, undo);
  EXPECT_EQ(Objects().CountSelected(), 3);
  EXPECT_EQ(Objects().GetActiveIndex(), 2);
}

TEST_F(ObjectListFixture, ADoubleClickNamesTheObjectOrActsAsASecondClickInTheEyeColumn) {
  list.MouseDown(&view, 100, RowY(1), kNone);
  list.MouseUp(&view, undo);
  // The result is the index of the object to be named, or -1 when there is nothing to name, as in
  // the eye column below.
  EXPECT_EQ(list.DoubleClick(&view), 1);
  list.MouseDown(&view, 100, RowY(1), kNone);  // the press that comes with it is eaten
  EXPECT_EQ(list.GetDragIndex(), -1);
  list.MouseUp(&view, undo);
  list.MouseDown(&view, 5, RowY(1), kNone);
  list.MouseUp(&view, undo);
  EXPECT_EQ(Visible(), u"101");
  EXPECT_EQ(list.DoubleClick(&view), -1);
  // The double click and the press that comes with it invert the row once between them: 101
  // becomes 111 and does not fall back.
  list.MouseDown(&view, 5, RowY(1), kNone);
  list.MouseUp(&view, undo);
  EXPECT_EQ(Visible(), u"111") << "the double click was the second of two clicks";
}

TEST_F(ObjectListFixture, RowsNameTheirObjects) {
  const auto glyphs = InstallQtGlyphs();
  Objects().GetItem(1)->SetName(u"");
  list.Draw(&view);
  // Inked pixels in the name area of a row: the name's smoothed letters (object 1 has none).
  auto inkInName = [&](int row) {
    int ink = 0;
    // Covers the lower part of the row, right of x = 72, where only the name may leave dark
    // pixels; the unnamed object must give exactly 0.
    for (int y = 40 * row + 20; y < 40 * row + 36; ++y) {
      for (int x = 72; x < 150; ++x) ink += (list.GetImage().GetPixel(x, y) & 0xFFu) < 0xC0u ? 1 : 0;
    }
    return ink;
  };
  EXPECT_GT(inkInName(0), 10);
  EXPECT_EQ(inkInName(1), 0);
  EXPECT_GT(inkInName(2), 10);
}

TEST(ObjectList, AnEmptyLayersPreviewIsTheCheckerboard) {
  CMangaBenchDoc doc;
  std::int32_t index = 0;
  doc.GetEngine()->AddLayer8(&index, false);
  doc.GetEngine()->SetActiveLayer(index);
  CMangaViewObject list;
  list.Resize(doc.GetView(), 200, 500);
  // The preview starts below two section headings and a gap, and is a square as wide as the list.
  const int top = 2 * CMangaViewObject::kSectionHeight + CMangaViewObject::kPreviewGap;
  int other = 0;
  for (int y = top; y < top + 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const std::uint32_t pixel = list.GetImage().GetPixel(x, y) & 0xFFFFFFu;
      // Pixels in neither of the two checkerboard colours are counted, so a fault gives one
      // failure and not up to 40,000.
      other += pixel != 0xF8F8F8u && pixel != 0xE8E8E8u ? 1 : 0;
    }
  }
  EXPECT_EQ(other, 0);
}

TEST(ObjectList, RasterLayersShowTheirInformationAndOthersNothing) {
  CMangaBenchDoc doc;
  CMangaViewObject list;
  list.Resize(doc.GetView(), 200, 400);
  EXPECT_EQ(list.GetShownKind(), ObjectListShows::LayerInformation);
  list.MouseMove(doc.GetView(), 50, 80, kNone);
  // The expected section depends on the kind of layer the bench document starts with, so it is
  // worked out here and not fixed.
  const int kind = doc.GetEngine()->GetActiveLayer()->GetKind() == LayerKind::Bit32  ? 0
                   : doc.GetEngine()->GetActiveLayer()->GetKind() == LayerKind::Bit8 ? 1
                                                                                     : 2;
  EXPECT_EQ(list.GetHotSection(kind), kind == 2 ? -1 : 1);
  std::int32_t folder = 0;
  doc.GetEngine()->AddFolder(&folder, false);
  doc.GetEngine()->SetActiveLayer(folder);
  list.Draw(doc.GetView());
  EXPECT_EQ(list.GetShownKind(), ObjectListShows::LayerInformation) << "a folder has the page, empty";
  EXPECT_EQ(list.GetImage().GetPixel(100, 100), 0xFF808080u);
  // A null view is a valid argument and stands for having no document: the list then shows nothing
  // but the grey background.
  list.Draw(nullptr);
  EXPECT_EQ(list.GetShownKind(), ObjectListShows::Nothing);
  EXPECT_EQ(list.GetImage().GetPixel(100, 100), 0xFF808080u);
}

// The list is given pointers to the objects and the scene, so it is declared last and destroyed
// first.
struct List3DFixture : ::testing::Test {
  CObjects3DList objects;
  CScene3D scene;
  CMangaViewList3D list;
  // Offsets other than 0 show up any mix of window and list coordinates.
  static constexpr int kTop = 30;
  static constexpr int kLeft = 100;

  void SetUp() override {
    CObject3D& camera = *objects.Append();
    // The appended object has to be made a camera before its camera parameters are set. It has
    // index 0, the box 1 and the plane 2, so the rows from the top are plane, box, camera.
    camera.SetCameraFrom(TCamera3D());
    camera.GetCameraParams().angle = 45;
    camera.name = u"cam";
    objects.AddBox(0xff00ff00)->SetBox(100, 50.5, 20);
    objects.AddPlane(0xff0000ff);
    list.SetScrollBar(nullptr, kTop);
    list.SetLeft(kLeft);
    list.SetList(&objects, &scene);
    list.Resize(200, 300);
  }
  // Window coordinates of row r.
  static int X(int x) { return kLeft + x; }
  static int Y(int r) { return kTop + RowY(r); }
};

TEST_F(List3DFixture, CaptionsShowKindsAndSizes) {
  // Sizes drop needless decimals: 100 stays whole while 50.5 keeps its fraction.
  EXPECT_EQ(CMangaViewList3D::RowCaption(*objects.GetItem(1)), u"Box [100 x 50.5 x 20 cm]");
  EXPECT_EQ(CMangaViewList3D::RowCaption(*objects.GetItem(0)).substr(0, 13),
            std::u16string(u"Camera [45 de"));
}

TEST_F(List3DFixture, CamerasStayShownFromTheEyeColumn) {
  list.MouseDown(X(5), Y(2), 1, kNone);  // the camera is the bottom row
  list.MouseUp();
  EXPECT_TRUE(objects.GetItem(0)->GetVisible());
  // The plane is pressed, so it keeps its state and the box is hidden; the camera would be
  // inverted too but is left out.
  list.MouseDown(X(5), Y(0), 1, ShiftState::Ctrl);  // Ctrl on the plane: every other object but cameras
  list.MouseUp();
  EXPECT_TRUE(objects.GetItem(0)->GetVisible());
  EXPECT_FALSE(objects.GetItem(1)->GetVisible());
  EXPECT_TRUE(objects.GetItem(2)->GetVisible());
  list.MouseDown(X(5), Y(0), 1, kNone);
  list.MouseUp();
  EXPECT_FALSE(objects.GetItem(2)->GetVisible());
}

TEST_F(List3DFixture, PressingACameraMakesItTheScenesCamera) {
  // Set to another angle than the camera object's 45, so the check below can pass only if the
  // press copies it over.
  scene.GetCamera().angle = 90;
  list.MouseMove(X(50), Y(2), kNone);
  list.MouseDown(X(50), Y(2), 1, kNone);
  list.MouseUp();
  EXPECT_EQ(objects.GetActiveIndex(), 0);
  EXPECT_DOUBLE_EQ(scene.GetCamera().angle, 45);
}

TEST_F(List3DFixture, ShortDragsKeepTheOrderAndLongOnesMoveTheRow) {
  list.MouseDown(X(50), Y(0), 1, kNone);
  // 19 pixels below the middle is still within the row.
  list.MouseMove(X(50), Y(0) + 19, kNone);
  list.MouseUp();
  EXPECT_EQ(objects.GetItem(2)->GetKind(), Object3DKind::Plane);
  list.MouseDown(X(50), Y(0), 1, kNone);
  // This ends in row 2, so the plane goes to index 0 and pushes the camera to 1 and the box to 2.
  list.MouseMove(X(50), Y(2) + 10, kNone);
  list.MouseUp();
  EXPECT_EQ(objects.GetItem(0)->GetKind(), Object3DKind::Plane);
  EXPECT_EQ(objects.GetItem(1)->GetKind(), Object3DKind::Camera);
}

}  // namespace
}  // namespace zenk
