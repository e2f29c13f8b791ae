/*
 * Checks how vector objects are picked by a rectangle or a click, and how the frame under a point
 * is found. Picks take client coordinates, so the tests convert canvas positions through the view
 * first. The pick mode decides whether the hits replace, extend or toggle the current selection,
 * and picking leaves no undo step.
 */
#include "core/edit/object_pick.h"

#include <gtest/gtest.h>

#include "core/edit/edit_fixture.h"

namespace zenk {
namespace {

using frelin_test::TEditDocument;

// Four objects on a vector layer, numbered in the order they are added, which the tests use as
// their indices. Frames 2 and 3 overlap on purpose, and nothing is selected at the start.
struct TPickDocument : TEditDocument {
  TPickDocument() : TEditDocument(400, 300, LayerKind::Bit32) {
    std::int32_t index = 0;
    engine.AddVectorLayer(&index, false);
    engine.SetActiveLayer(index);
    view.SetClientSize(400, 300);
    Add()->SetRect(20, 20, 60, 40);             // 0
    Add()->SetEllipse(200, 20, 60, 40);         // 1
    Add()->SetFrameRect(20, 150, 100, 100, 5);  // 2
    Add()->SetFrameRect(60, 180, 100, 100, 5);  // 3
    Active().GetVectors().ClearSelection();
    // Handles are known once the view has drawn the objects with them.
    CImage32 target(400, 300);
    TVectorDrawParam param;
    param.handles = true;
    for (int i = 0; i < Active().GetVectors().GetCount(); ++i)
      Active().GetVectors().GetItem(i)->BuildOutline(target, param);
  }
  CMangaVector* Add() {
    CMangaVectors& list = Active().GetVectors();
    CMangaVector* object = list.Add();
    object->SetEngine(&engine);
    return object;
  }
  /// The client rectangle around a canvas rectangle.
  void ScreenRect(double x, double y, double w, double h, std::int32_t r[4]) const {
    // Both corners are converted and the size is taken from their difference, so it follows the
    // view's scale. An empty canvas rectangle gives the client position of a single point.
    double sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;
    view.CanvasToScreen(x, y, sx0, sy0);
    view.CanvasToScreen(x + w, y + h, sx1, sy1);
    r[0] = static_cast<std::int32_t>(sx0);
    r[1] = static_cast<std::int32_t>(sy0);
    r[2] = static_cast<std::int32_t>(sx1 - sx0);
    r[3] = static_cast<std::int32_t>(sy1 - sy0);
  }
  bool Selected(int i) { return Active().GetVectors().IsSelected(i); }
};

TEST(ObjectPick, ARectangleOverHandlesSelectsAndCtrlToggles) {
  TPickDocument doc;
  std::int32_t r[4];
  doc.ScreenRect(10, 10, 90, 60, r);
  EditSelectObjectsInRect(&doc.event, r[0], r[1], r[2], r[3], PickMode::Replace);
  EXPECT_TRUE(doc.Selected(0));
  EXPECT_FALSE(doc.Selected(1));
  // Shift adds, Ctrl toggles.
  doc.ScreenRect(190, 10, 90, 60, r);
  // The same rectangle given from its far corner with negative sizes, as when dragging up and to
  // the left, must pick the same object.
  EditSelectObjectsInRect(&doc.event, r[0] + r[2], r[1] + r[3], -r[2], -r[3], PickMode::Add);
  EXPECT_TRUE(doc.Selected(0));
  EXPECT_TRUE(doc.Selected(1));
  EditSelectObjectsInRect(&doc.event, r[0], r[1], r[2], r[3], PickMode::Toggle);
  EXPECT_FALSE(doc.Selected(1));
  EXPECT_EQ(doc.undo.GetDepth(), 0);
}

TEST(ObjectPick, AClickSelectsWhatLiesUnderItOrTheNearestHandle) {
  TPickDocument doc;
  std::int32_t r[4];
  // (230, 40) is the centre of the ellipse, which spans 200 to 260 by 20 to 60.
  doc.ScreenRect(230, 40, 0, 0, r);
  EditSelectObjectsInRect(&doc.event, r[0], r[1], 1, 1, PickMode::Replace);
  EXPECT_TRUE(doc.Selected(1));
  EXPECT_EQ(doc.Active().GetVectors().CountSelected(), 1);
  // Nothing under the click: the object with the nearest handle becomes the only one selected.
  doc.ScreenRect(350, 30, 0, 0, r);
  EditSelectObjectsInRect(&doc.event, r[0], r[1], 1, 1, PickMode::Replace);
  EXPECT_TRUE(doc.Selected(1));
  EXPECT_EQ(doc.Active().GetVectors().CountSelected(), 1);
}

TEST(ObjectPick, HiddenObjectsIgnoreAReplacingPick) {
  TPickDocument doc;
  doc.Active().GetVectors().SelectOnly(2);
  for (int i = 0; i < doc.Active().GetVectors().GetCount(); ++i)
    doc.Active().GetVectors().GetItem(i)->SetVisible(false);
  // The rectangle spans the whole client area, but hidden objects give no hit, and a replacing
  // pick without a hit here keeps object 2 selected.
  EditSelectObjectsInRect(&doc.event, 0, 0, 400, 300, PickMode::Replace);
  EXPECT_TRUE(doc.Selected(2));
  EXPECT_EQ(doc.Active().GetVectors().CountSelected(), 1);
}

TEST(ObjectPick, ConvexTestAndFrameLookup) {
  const std::vector<CVector2d> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // The result is 1 inside and -1 outside. Two points enclose no area, which is answered with 0.
  EXPECT_EQ(PointInConvexPolygon(square, 5, 5), 1);
  EXPECT_EQ(PointInConvexPolygon(square, 15, 5), -1);
  EXPECT_EQ(PointInConvexPolygon({{0, 0}, {1, 1}}, 0, 0), 0);
  TPickDocument doc;
  std::int32_t index = 0;
  // Frame 2 spans x 20 to 120 and y 150 to 250, frame 3 x 60 to 160 and y 180 to 280. (80, 200) is
  // inside both, and the lower index wins; (150, 260) is in frame 3 alone.
  EXPECT_TRUE(FindFrameRectAt(&doc.event, 80, 200, &index));
  EXPECT_EQ(index, 2) << "the lower of two overlapping frames";
  EXPECT_TRUE(FindFrameRectAt(&doc.event, 150, 260, &index));
  EXPECT_EQ(index, 3);
  EXPECT_FALSE(FindFrameRectAt(&doc.event, 5, 5, &index));
  // A miss also resets the index to -1, so the 3 from the previous lookup does not linger.
  EXPECT_EQ(index, -1);
}

}  // namespace
}  // namespace zenk
