/*
 * Renders small scenes into a 320 x 240 image and a separate shadow image, then judges the result
 * mainly by counting pixels of an exact colour. SceneFixture ties the object list to the scene and
 * refills both images before each render, so a count reflects the last render alone. Other tests
 * ask the scene directly for picks, projected points and the perspective guides that a render
 * collects. After a test changes a camera's angles or distance it calls UpdateEye, so that the eye
 * matches them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/raster/blend/blend_pixel.h"
#include "core/raster/pixel/image32.h"
#include "core/vector/scene3d/scene3d.h"

namespace zenk {
namespace {

constexpr std::uint32_t kWhite = 0xffffffff;
// Differs from the black in which shadows are drawn, so pixels that no shadow touched can be told
// apart.
constexpr std::uint32_t kShadowKey = 0xffff0000;

// The scene works on the list through a pointer. The list is declared first and so is destroyed
// after the scene; copying a fixture would leave the copy's scene on the old list.
struct SceneFixture {
  CObjects3DList list;
  CScene3D scene;
  CImage32 image{320, 240};
  CImage32 shadow{320, 240};
  NRECT rect{0, 0, 320, 240};

  SceneFixture() { scene.SetObjects(&list); }
  void Render() {
    image.Fill(kWhite);
    shadow.Fill(kShadowKey);
    scene.Render(image, shadow, rect);
  }
  int CountColor(const CImage32& img, std::uint32_t color) const {
    int n = 0;
    for (int y = 0; y < img.GetHeight(); ++y) {
      for (int x = 0; x < img.GetWidth(); ++x) n += img.GetPixel(x, y) == color ? 1 : 0;
    }
    return n;
  }
};

// With the camera level, the horizon falls at half the height, 240 / 2 = 120, and is two rows
// thick. The shadow image must keep its fill in all 320 * 240 pixels.
TEST(Scene3DRender, EmptySceneDrawsOnlyTheHorizon) {
  SceneFixture f;
  f.scene.GetCamera().rx = 0;  // level camera: the horizon runs through the view centre
  f.scene.GetCamera().UpdateEye();
  f.Render();
  int changedRows = 0;
  for (int y = 0; y < f.image.GetHeight(); ++y) {
    bool changed = false;
    for (int x = 0; x < f.image.GetWidth(); ++x) changed = changed || f.image.GetPixel(x, y) != kWhite;
    if (changed) {
      ++changedRows;
      EXPECT_TRUE(y == 120 || y == 121) << y;
    }
  }
  EXPECT_EQ(changedRows, 2);
  EXPECT_EQ(f.CountColor(f.shadow, kShadowKey), 320 * 240);
}

TEST(Scene3DRender, BoxDrawsItsColourAndCastsAShadow) {
  SceneFixture f;
  f.list.AddBox(0xff0000ff);
  f.Render();
  EXPECT_GT(f.CountColor(f.image, 0xff0000ff), 200);
  EXPECT_GT(f.CountColor(f.shadow, 0xff000000), 200);
  // Switching shadows off must leave the shadow image at its fill, which Render() has just
  // renewed.
  f.scene.SetShadowing(false);
  f.Render();
  EXPECT_EQ(f.CountColor(f.shadow, 0xff000000), 0);
}

TEST(Scene3DRender, HiddenObjectsAreNotDrawnOrPicked) {
  SceneFixture f;
  f.list.AddBox(0xff0000ff)->visible = false;
  f.Render();
  EXPECT_EQ(f.CountColor(f.image, 0xff0000ff), 0);
  EXPECT_EQ(f.scene.Pick(f.rect, 160, 120), -1);
}

// The box reaches from -50000 to 50000 in height with the eye near its middle, so part of it lies
// behind the camera. Those parts have to be cut off before the division by depth.
TEST(Scene3DRender, CameraInsideABoxClipsAtTheNearPlane) {
  SceneFixture f;
  CObject3D* box = f.list.AddBox(0xff0000ff);
  box->SetBox(100000, 100000, 100000);
  box->PlaceOnGround(-50000);
  f.scene.GetCamera().distance = 1;
  f.scene.GetCamera().UpdateEye();
  f.Render();  // must neither hang on lines a billion pixels long nor write outside the image
  EXPECT_GT(f.CountColor(f.image, 0xff0000ff), 0);
}

// List indices are 0 for the stage, 1 for the green box, 2 for the moved blue box and 3 for the
// camera object. Pick returns such an index, or -1 when there is nothing to return.
TEST(Scene3DRender, PickFindsTheNearestFaceThenTheStage) {
  SceneFixture f;
  EXPECT_EQ(f.scene.Pick(f.rect, 160, 120), -1);
  CObject3D* stage = f.list.AddPlane(DefaultStageColor);
  stage->GetPlaneParams().stage = true;
  f.list.AddBox(0xff00ff00);
  CObject3D* front = f.list.AddBox(0xff0000ff);
  front->Move(0, -200);
  f.list.Append()->SetCameraFrom(f.scene.GetCamera());
  // Project maps into the view rectangle, so it has to be set first. Vectors are rows: the object
  // matrix comes first in the product, then the view matrix.
  f.scene.SetViewRect(f.rect);
  const CVector2d centre =
      f.scene.Project((f.scene.GetObjectMatrix(*front) * f.scene.GetViewMatrix()).TransformPoint({0, 50, 0}));
  EXPECT_EQ(f.scene.Pick(f.rect, centre.x, centre.y), 2);
  EXPECT_EQ(f.scene.Pick(f.rect, 2, 2), 0);
}

// Seen head-on by a level camera, the box's width and height edges are parallel to the picture and
// meet nowhere, so they count as parallel directions. Tilting the camera and turning the box makes
// them converge.
TEST(Scene3DRender, FrontalBoxGivesParallelsAndATurnedBoxVanishingPoints) {
  SceneFixture f;
  f.scene.GetCamera().rx = 0;
  f.scene.GetCamera().UpdateEye();
  f.list.AddBox(0xff0000ff);
  f.Render();
  const std::size_t frontalParallels = f.scene.GetParallelDirections().size();
  EXPECT_GE(frontalParallels, 4u);

  f.scene.GetCamera().rx = -0.5;
  f.scene.GetCamera().UpdateEye();
  f.list.GetActive()->ry = 0.6;
  f.Render();
  EXPECT_GE(f.scene.GetVanishingPoints().size(), 6u);
  EXPECT_LT(f.scene.GetParallelDirections().size(), frontalParallels);
  // With collecting off, a render must leave the earlier guides alone, neither clearing nor adding
  // to them. The result is copied first because the next render could change it.
  f.scene.SetCollectGuides(false);
  f.list.GetActive()->ry = 0.9;
  const auto before = f.scene.GetVanishingPoints();
  f.Render();
  EXPECT_EQ(f.scene.GetVanishingPoints().size(), before.size());
}

// Without culling the back faces add pixels of their own, so the box's count must drop. A plane
// has no inside to hide and must keep the same count.
TEST(Scene3DRender, CullingHidesBackFacesOfBoxesOnly) {
  SceneFixture f;
  f.list.AddBox(0xff0000ff);
  f.Render();
  const int all = f.CountColor(f.image, 0xff0000ff);
  f.scene.SetCulling(true);
  f.Render();
  EXPECT_LT(f.CountColor(f.image, 0xff0000ff), all);

  SceneFixture p;
  p.list.AddPlane(0xff0000ff);
  p.Render();
  const int plane = p.CountColor(p.image, 0xff0000ff);
  p.scene.SetCulling(true);
  p.Render();
  EXPECT_EQ(p.CountColor(p.image, 0xff0000ff), plane);
}

TEST(Scene3DRender, HighlightPalesEveryObjectButTheActiveOne) {
  SceneFixture f;
  f.list.AddBox(0xff0000ff)->Move(-150, 0);
  f.list.AddBox(0xff0000ff)->Move(150, 0);
  f.scene.SetHighlightActive(true);
  f.Render();
  std::uint32_t pale = 0xff0000ff;
  // The expected colour comes from the blend function itself, so rounding agrees exactly: white at
  // 196 over blue lifts red and green from 0 to about 196.
  BlendNormal32(pale, 0xffffffff, 196);
  EXPECT_GT(f.CountColor(f.image, pale), 100);
  EXPECT_GT(f.CountColor(f.image, 0xff0000ff), 100);
}

// Two points enclose no area and give 0. The sign follows the order of the points, so the same
// square listed the other way round gives 1.
TEST(Scene3DRender, WindingOfScreenPoints) {
  EXPECT_EQ(ScreenWinding({{0, 0}, {10, 0}}), 0);
  // Clockwise on a y-down screen: front face.
  EXPECT_EQ(ScreenWinding({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), -1);
  EXPECT_EQ(ScreenWinding({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), 1);
}

// Depth 0 cannot be divided by, so the centre of the rectangle stands in: 10 + 200 / 2 = 110 and
// 20 + 100 / 2 = 70.
TEST(Scene3DRender, PointOnTheCameraPlaneProjectsToTheCentre) {
  CScene3D scene;
  scene.SetViewRect({10, 20, 200, 100});
  const CVector2d p = scene.Project({50, 50, 0});
  EXPECT_DOUBLE_EQ(p.x, 110);
  EXPECT_DOUBLE_EQ(p.y, 70);
}

}  // namespace
}  // namespace zenk
