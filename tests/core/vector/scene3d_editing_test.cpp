/*
 * Drives the scene editing functions the way menus and input fields would: on a CObjects3DList,
 * whose active object decides what is allowed, and a separate TCamera3D that holds the current
 * view. The list tests begin with ResetScene3D, which puts a stage at index 0, so objects added
 * later start at 1. Adding an object or saving a camera makes it active, and the menu state is a
 * snapshot to fetch again after each change.
 */
#include <gtest/gtest.h>

#include "core/vector/scene3d/scene3d_editing.h"

namespace zenk {
namespace {

TEST(Scene3DEditing, SixMatTemplateGives91CentimetreCells) {
  const TPlaneTemplate& six = PlaneTemplates()[1];
  EXPECT_EQ(six.name, std::u16string_view(u"六畳"));
  CObject3D plane;
  plane.SetPlane(six.x, six.z, 1, 1);
  plane.divlong = six.divLong;
  plane.divshort = six.divShort;
  EXPECT_EQ(plane.GetPlaneParams().x, 364);
  EXPECT_EQ(plane.GetPlaneParams().z, 273);
  // 364 / 4 and 273 / 3 both give 91.
  EXPECT_EQ(PlaneLongCellText(plane), u"91 cm");
  EXPECT_EQ(PlaneShortCellText(plane), u"91 cm");
}

TEST(Scene3DEditing, CellLabelsOfOblongAndSquarePlanes) {
  CObject3D plane;
  plane.SetPlane(100, 300, 1, 1);
  plane.divlong = 4;
  plane.divshort = 3;
  // Divisions go by length, not by axis: here z is the longer side, so 300 / 4 = 75 and 100 / 3 =
  // 33.33. A square has no longer side, and its long label is empty.
  EXPECT_EQ(PlaneLongCellText(plane), u"75 cm");
  EXPECT_EQ(PlaneShortCellText(plane), u"33.33 cm");
  plane.SetPlane(200, 200, 1, 1);
  EXPECT_EQ(PlaneLongCellText(plane), u"");
}

TEST(Scene3DEditing, DivisionFieldsTakeOnlyWholeNumbersUpTo1024) {
  const struct {
    const char* text;
    bool parses;
    std::int32_t value;
  } cases[] = {{"1", true, 1},     {"1024", true, 1024},      {"0", false, 7},
               {"1025", false, 7}, {"-3", false, 7},          {"2.5", false, 7},
               {"abc", false, 7},  {"99999999999", false, 7}, {"", false, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts from 7 in each case to show that a refused text leaves the caller's value as it was.
    std::int32_t value = 7;
    EXPECT_EQ(ParseDivisions(c.text, value), c.parses);
    EXPECT_EQ(value, c.value);
  }
  double length = 5;
  EXPECT_TRUE(ParseLength("12.5", length));
  EXPECT_EQ(length, 12.5);
  EXPECT_FALSE(ParseLength("inf", length));
  // Has the form of a number but is too large for a double, so it is refused like inf.
  EXPECT_FALSE(ParseLength("1e999", length));
  EXPECT_FALSE(ParseLength("x", length));
}

TEST(Scene3DEditing, MenuStateFollowsTheActiveObject) {
  CObjects3DList list;
  TCamera3D camera;
  ResetScene3D(list, camera, u"Stage");
  TObject3DMenuState s = GetObject3DMenuState(list);
  EXPECT_TRUE(s.add);
  // The stage is active after a reset, and it can be neither converted, deleted nor duplicated.
  EXPECT_FALSE(s.convertAndDelete);
  EXPECT_FALSE(s.ground);
  EXPECT_FALSE(s.duplicate);
  EXPECT_FALSE(s.setDefaultCamera);

  AddNamedObject3D(list, Object3DKind::Box, DefaultObjectColor, u"Box");
  s = GetObject3DMenuState(list);
  EXPECT_TRUE(s.convertAndDelete && s.ground && s.duplicate && s.billboard);
  EXPECT_TRUE(s.toPlane && s.toRoof);
  // An object cannot be converted to the kind it already has.
  EXPECT_FALSE(s.toBox || s.modelOnly);

  SaveCamera3D(list, camera, u"Camera");
  s = GetObject3DMenuState(list);
  EXPECT_TRUE(s.convertAndDelete);
  EXPECT_FALSE(s.ground || s.duplicate || s.billboard);
  EXPECT_TRUE(s.setDefaultCamera);

  while (list.GetCount() < CObjects3DList::kCapacity) list.Append();
  s = GetObject3DMenuState(list);
  // At capacity both ways of adding are switched off, and the add function itself refuses with
  // null, so callers must check its result.
  EXPECT_FALSE(s.add || s.saveCamera);
  EXPECT_EQ(AddNamedObject3D(list, Object3DKind::Box, DefaultObjectColor, u"Box"), nullptr);
}

TEST(Scene3DEditing, NewObjectsAndCamerasAreNumberedByKind) {
  CObjects3DList list;
  TCamera3D camera;
  ResetScene3D(list, camera, u"Stage");
  EXPECT_EQ(list.GetItem(0)->name, u"Stage");
  EXPECT_TRUE(list.GetItem(0)->IsStage());
  EXPECT_EQ(list.GetItem(0)->divlong, 4);
  EXPECT_EQ(list.GetItem(0)->divshort, 3);
  EXPECT_EQ(AddNamedObject3D(list, Object3DKind::Box, 0xff112233, u"Box")->name, u"Box1");
  // Numbers run separately for each kind: the first roof is Roof1 although two boxes exist.
  EXPECT_EQ(AddNamedObject3D(list, Object3DKind::Box, 0xff112233, u"Box")->name, u"Box2");
  EXPECT_EQ(AddNamedObject3D(list, Object3DKind::Roof, 0xff112233, u"Roof")->name, u"Roof1");
  EXPECT_EQ(list.GetActive()->GetColor(), 0xff112233u);
  CObject3D* first = SaveCamera3D(list, camera, u"Camera");
  EXPECT_EQ(first->name, u"Camera1");
  EXPECT_TRUE(first->GetCameraParams().defaultCamera);
  // Only the first camera saved becomes the default.
  EXPECT_FALSE(SaveCamera3D(list, camera, u"Camera")->GetCameraParams().defaultCamera);
}

TEST(Scene3DEditing, DeletingTheDefaultCameraHandsOnTheFlagAndTheView) {
  CObjects3DList list;
  TCamera3D camera;
  ResetScene3D(list, camera, u"Stage");
  camera.distance = 300;
  SaveCamera3D(list, camera, u"Camera");
  camera.distance = 900;
  SaveCamera3D(list, camera, u"Camera");
  // Index 1 is the first saved camera, which carries the default flag. Once it is deleted, the
  // second one moves down to index 1 and must be both default and active.
  list.GetArray().SelectOnly(1);
  DeleteActiveObject3D(list, camera);
  ASSERT_EQ(list.GetCount(), 2);
  const CObject3D* left = list.GetItem(1);
  EXPECT_TRUE(left->GetCameraParams().defaultCamera);
  EXPECT_EQ(list.GetActive(), left);
  EXPECT_EQ(camera.distance, 900);
}

TEST(Scene3DEditing, ConversionsKeepTheSizesBothKindsHave) {
  CObject3D o;
  o.SetPlane(120, 80, 1, 1);
  ASSERT_TRUE(ConvertObject3D(o, Object3DKind::Roof));
  EXPECT_EQ(o.GetRoofParams().x, 120);
  // A plane has no height, so the roof gets 10 of its own. The box then takes over that 10, as
  // both kinds have a height.
  EXPECT_EQ(o.GetRoofParams().y, 10);
  EXPECT_EQ(o.GetRoofParams().z, 80);
  EXPECT_EQ(o.GetRoofParams().m, 0.5);
  ASSERT_TRUE(ConvertObject3D(o, Object3DKind::Box));
  EXPECT_EQ(o.GetBoxParams().y, 10);
  ASSERT_TRUE(ConvertObject3D(o, Object3DKind::Plane));
  EXPECT_EQ(o.GetPlaneParams().x, 120);
  EXPECT_EQ(o.GetPlaneParams().z, 80);
  ASSERT_TRUE(ConvertObject3D(o, Object3DKind::Box));
  // Passing through a plane lost the height, and a box made from a plane starts at 1, not at the
  // roof's 10.
  EXPECT_EQ(o.GetBoxParams().y, 1);
  EXPECT_FALSE(ConvertObject3D(o, Object3DKind::Box));
  EXPECT_FALSE(ConvertObject3D(o, Object3DKind::Stairway));
}

}  // namespace
}  // namespace zenk
