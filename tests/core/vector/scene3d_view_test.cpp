/*
 * Drives CScene3DView as a window would, with mouse, wheel and key calls, and checks the objects,
 * the camera, the modified flag and the painted pixels. Keys held during a drag come from a host
 * object that the fixture installs, so a test presses Space or Ctrl by filling a set. A drag is a
 * MouseDown, a MouseMove whose result tells what happened to the object, and a MouseUp. The mode
 * set beforehand decides whether a drag or an arrow key acts on an object. The last test covers
 * the small tool and axis pictures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "core/host/host.h"
#include "core/vector/scene3d/scene3d.h"
#include "core/vector/scene3d/scene3d_pictures.h"
#include "core/vector/scene3d/scene3d_view.h"

namespace zenk {
namespace {

constexpr double kPi = std::numbers::pi;

// Replaces the real keyboard: a key counts as down for as long as it is in the set.
class CHeldKeys final : public CHostKeys {
 public:
  bool IsKeyDown(VirtualKey key) const override { return held.count(key) != 0; }
  std::set<VirtualKey> held;
};

// Counts how often the view hands over a finished image, which shows whether a call repainted.
class CCountingWindow final : public IScene3DWindow {
 public:
  void Present(const CImage32& image) override {
    ++presents;
    lastWidth = image.GetWidth();
  }
  int presents = 0;
  int lastWidth = 0;
};

// A stage and a box in front of the default camera, the box active, in a 400 x 300 view whose scene
// has the 4:3 aspect of the default 3D object.
struct ViewFixture {
  CHeldKeys keys;
  CObjects3DList list;
  CScene3D scene;
  CScene3DView view{&scene};
  CCountingWindow window;

  ViewFixture() {
    // Installed before the view gets any input, since the view learns of held keys through the
    // host.
    InstallHost(&keys, nullptr, nullptr, nullptr, nullptr);
    scene.SetObjects(&list);
    CObject3D* stage = list.Append();
    stage->SetPlane(364, 273, 1, 1);
    stage->GetPlaneParams().stage = true;
    list.AddBox(DefaultObjectColor);
    // 364 : 273 is 4 : 3, as is 400 : 300, so the scene fills the view and no checkerboard borders
    // shift the mouse coordinates. With a null window there is nothing to present to.
    view.Resize(nullptr, 400, 300);
  }
  // The keys object is a member and dies with the fixture, so the host must let go of it first.
  ~ViewFixture() { InstallHost(nullptr, nullptr, nullptr, nullptr, nullptr); }
  CObject3D& Box() { return *list.GetItem(1); }
  // Only one move is sent, so the whole distance from start to end arrives in a single step. The
  // button is 1 for left and 2 for right.
  void Drag(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t button,
            Scene3DMove expected) {
    view.MouseDown(&window, x0, y0, button);
    EXPECT_EQ(view.MouseMove(&window, x1, y1), expected);
    view.MouseUp();
  }
};

// A bound belongs to the larger step: 9.9 zooms by 1, but 10 by 2. The sign does not matter, so
// -29 steps like 29. The three tables change at different distances, hence rows such as 300, where
// only the move step grows.
TEST(Scene3DView, StepTablesChangeAtTheirBounds) {
  struct Case {
    double distance, zoom, pan, move;
  };
  const Case cases[] = {
      {0, 1, 0.1, 0.25},  {9.9, 1, 0.1, 0.25}, {10, 2, 0.25, 0.25}, {-29, 2, 0.25, 0.25}, {30, 5, 0.5, 0.25},
      {100, 10, 1, 0.25}, {300, 10, 1, 1},     {400, 15, 1, 1},     {500, 15, 2, 1},      {600, 20, 2, 1},
      {800, 40, 2, 1},    {1000, 40, 5, 2},    {2000, 100, 5, 2},   {3000, 100, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(CScene3DView::ZoomStep(c.distance), c.zoom);
    EXPECT_EQ(CScene3DView::PanStep(c.distance), c.pan);
    EXPECT_EQ(CScene3DView::MoveStep(c.distance), c.move);
  }
}

// Neither Resize nor Draw may present or paint while the list has no objects. The image is copied
// beforehand, and every seventh pixel in each direction is compared.
TEST(Scene3DView, EmptyListPaintsAndPresentsNothing) {
  CObjects3DList list;
  CScene3D scene;
  scene.SetObjects(&list);
  CScene3DView view(&scene);
  CCountingWindow window;
  view.Resize(&window, 50, 40);
  const CImage32 before = view.GetWindowImage();
  view.Draw(&window);
  EXPECT_EQ(window.presents, 0);
  for (std::int32_t y = 0; y < 40; y += 7) {
    for (std::int32_t x = 0; x < 50; x += 7)
      EXPECT_EQ(view.GetWindowImage().GetPixel(x, y), before.GetPixel(x, y));
  }
}

// An aspect of 200 : 100 in a view 400 wide gives a scene 200 high, which leaves (300 - 200) / 2 =
// 50 rows above it.
TEST(Scene3DView, CentresTheSceneOfTheObjectsAspectOnACheckerboard) {
  ViewFixture f;
  f.view.SetAspectRect(0, 0, 200, 100);
  f.view.Resize(&f.window, 400, 300);
  EXPECT_EQ(f.window.presents, 1);
  EXPECT_EQ(f.view.GetSceneImage().GetWidth(), 400);
  EXPECT_EQ(f.view.GetSceneImage().GetHeight(), 200);
  EXPECT_EQ(f.view.GetSceneTop(), 50);
  const CImage32& w = f.view.GetWindowImage();
  // 4-pixel squares above the scene, the dark one first.
  EXPECT_EQ(w.GetPixel(0, 0), 0xffd0d0d0u);
  EXPECT_EQ(w.GetPixel(4, 0), 0xffe8e8e8u);
  // One square to the right and one down brings the first shade back.
  EXPECT_EQ(w.GetPixel(4, 4), 0xffd0d0d0u);
  // The scene's outline is black at half opacity over the white scene.
  EXPECT_EQ(w.GetPixel(200, 50), 0xff7f7f7fu);
  EXPECT_EQ(w.GetPixel(2, 52), 0xffffffffu);
}

// The bar spans a whole turn at two degrees a pixel with zero at its middle, so 45 pixels to the
// right make -90 degrees.
TEST(Scene3DView, YawBarTurnsTheObjectOppositeToTheDragAndMarksAtTheAngle) {
  ViewFixture f;
  f.view.SetMode(Scene3DMode::Rotate);
  const NRECT bar = f.view.GetBarRect(Scene3DBar::Yaw);
  EXPECT_EQ(bar.x, 400 - 210);
  const std::int32_t centre = bar.x + 90;
  f.Drag(centre, 20, centre + 45, 20, 1, Scene3DMove::Rotated);
  EXPECT_NEAR(f.Box().ry, -kPi / 2, 1e-12);  // two degrees a pixel
  EXPECT_TRUE(f.view.IsModified());
  f.view.Draw(nullptr);
  // -90 degrees is drawn 45 pixels right of the centre: the marker moves left for a negative angle.
  EXPECT_EQ(f.view.GetWindowImage().GetPixel(centre + 45, 20), 0xffff0000u);
  EXPECT_NE(f.view.GetWindowImage().GetPixel(centre - 45, 20), 0xffff0000u);
  // Ends far outside the bar: the angle must stop at -180 degrees and not wrap round.
  f.Drag(centre, 20, bar.x + bar.w + 500, 20, 1, Scene3DMove::Rotated);
  EXPECT_NEAR(f.Box().ry, -kPi, 1e-12);  // clamped to half a turn
}

// On a billboard the yaw drag reports Refused and leaves the angle at 0. The other bars work: 45
// pixels down give +90 degrees of pitch, and 15 pixels left give -30 degrees of roll.
TEST(Scene3DView, BillboardRefusesYawButTakesPitchAndRoll) {
  ViewFixture f;
  f.view.SetMode(Scene3DMode::Rotate);
  f.Box().billboard = true;
  const NRECT yaw = f.view.GetBarRect(Scene3DBar::Yaw);
  f.Drag(yaw.x + 90, 20, yaw.x + 120, 20, 1, Scene3DMove::Refused);
  EXPECT_EQ(f.Box().ry, 0);
  const NRECT pitch = f.view.GetBarRect(Scene3DBar::Pitch);
  f.Drag(pitch.x + 5, pitch.y + 90, pitch.x + 5, pitch.y + 135, 1, Scene3DMove::Rotated);
  EXPECT_NEAR(f.Box().rx, kPi / 2, 1e-12);
  const NRECT roll = f.view.GetBarRect(Scene3DBar::Roll);
  EXPECT_EQ(roll.y, 300 - 30);
  f.Drag(roll.x + 90, roll.y + 5, roll.x + 75, roll.y + 5, 1, Scene3DMove::Rotated);
  EXPECT_NEAR(f.Box().rz, -kPi / 6, 1e-12);
  // The darkened yaw bar: white at opacity 64 black.
  f.view.Draw(nullptr);
  // 255 - 64 = 191, which is 0xbf.
  EXPECT_EQ(f.view.GetWindowImage().GetPixel(yaw.x + 10, yaw.y + 15), 0xffbfbfbfu);
}

// Only the angle of the clicked bar goes to 0; the yaw set next to it must survive.
TEST(Scene3DView, RightClickOnABarResetsItsAngle) {
  ViewFixture f;
  f.view.SetMode(Scene3DMode::Rotate);
  f.Box().rx = 0.5;
  f.Box().ry = 0.7;
  const NRECT pitch = f.view.GetBarRect(Scene3DBar::Pitch);
  f.view.MouseDown(nullptr, pitch.x + 3, pitch.y + 3, 2);
  f.view.MouseUp();
  EXPECT_EQ(f.Box().rx, 0);
  EXPECT_EQ(f.Box().ry, 0.7);
}

// At distance 600 the move step is 1, so ten pixels move the box by 10. The left button moves it
// sideways, and the right button lifts it as the mouse goes up the screen.
TEST(Scene3DView, MoveModeMovesObjectsButNotTheStageOrACamera) {
  ViewFixture f;
  f.view.SetMode(Scene3DMode::Move);
  const CVector3 start = f.Box().position;
  f.Drag(100, 100, 110, 100, 1, Scene3DMove::Moved);  // camera ry 0: screen x is world x, 1 cm a pixel
  EXPECT_NEAR(f.Box().position.x, start.x + 10, 1e-12);
  f.Drag(100, 100, 100, 90, 2, Scene3DMove::Moved);
  EXPECT_NEAR(f.Box().position.y, start.y + 10, 1e-12);

  // The stage has to be made active, because the drag acts on the active object. It reports
  // Refused, whereas a camera object reports None; neither moves.
  f.list.GetArray().SelectOnly(0);
  const CVector3 stage = f.list.GetItem(0)->position;
  f.Drag(100, 100, 150, 120, 1, Scene3DMove::Refused);
  EXPECT_EQ(f.list.GetItem(0)->position, stage);

  CObject3D* camera = f.list.Append();
  camera->SetCameraFrom(f.scene.GetCamera());
  // The appended camera object is now the active one, so no selection is needed before the drag.
  f.Drag(100, 100, 150, 120, 1, Scene3DMove::None);
  EXPECT_EQ(camera->position, CVector3());
}

// The step near zero is 1, so the distance runs 1, 0, -1: the camera may pass its target instead
// of sticking at zero.
TEST(Scene3DView, ZoomGoesThroughZeroInStepsOfOne) {
  ViewFixture f;
  f.scene.GetCamera().distance = 1;
  f.view.WheelDown(nullptr);
  EXPECT_EQ(f.scene.GetCamera().distance, 0);
  f.view.WheelDown(nullptr);
  EXPECT_EQ(f.scene.GetCamera().distance, -1);
  EXPECT_TRUE(f.view.IsModified());
}

// Each key zooms by one step, which is 20 at distance 600. The letter A is the counterexample and
// must change nothing.
TEST(Scene3DView, PlusAndMinusKeysOfBothKindsZoom) {
  ViewFixture f;
  const struct {
    VirtualKey key;
    double change;
  } cases[] = {{VirtualKey::PageUp, -20},  {VirtualKey::Add, -20},     {static_cast<VirtualKey>(187), -20},
               {VirtualKey::PageDown, 20}, {VirtualKey::Subtract, 20}, {static_cast<VirtualKey>(189), 20},
               {VirtualKey::A, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    // Reset for each key, because the step depends on the distance: from 580 the next step would
    // be smaller.
    f.scene.GetCamera().distance = 600;
    f.view.KeyDown(nullptr, c.key);
    EXPECT_EQ(f.scene.GetCamera().distance, 600 + c.change);
  }
}

// A press lands on a multiple of 15 degrees even when the angle starts between two. From -7, Up
// goes to 15, but Down goes only to 0, and the next Down to -15. Likewise Left takes 31.6 to 30,
// and Right then gives 45.
TEST(Scene3DView, ArrowKeysTurnInFifteenDegreeStepsInRotateMode) {
  ViewFixture f;
  const auto deg = [](double r) { return r * 180 / kPi; };
  f.Box().rx = -7 * kPi / 180;
  f.view.KeyDown(nullptr, VirtualKey::Up);  // not in rotate mode
  EXPECT_NEAR(deg(f.Box().rx), -7, 1e-9);
  f.view.SetMode(Scene3DMode::Rotate);
  f.view.KeyDown(nullptr, VirtualKey::Up);
  EXPECT_NEAR(deg(f.Box().rx), 15, 1e-9);
  f.Box().rx = -7 * kPi / 180;
  f.view.KeyDown(nullptr, VirtualKey::Down);
  EXPECT_NEAR(deg(f.Box().rx), 0, 1e-9);
  f.view.KeyDown(nullptr, VirtualKey::Down);
  EXPECT_NEAR(deg(f.Box().rx), -15, 1e-9);
  f.Box().ry = 31.6 * kPi / 180;
  f.view.KeyDown(nullptr, VirtualKey::Left);
  EXPECT_NEAR(deg(f.Box().ry), 30, 1e-9);
  f.view.KeyDown(nullptr, VirtualKey::Right);
  EXPECT_NEAR(deg(f.Box().ry), 45, 1e-9);
}

// Where no object is hit, the click falls back to the stage, which becomes both active and
// selected. Choosing an object is not an edit, so the modified flag stays clear.
TEST(Scene3DView, ClickOnEmptySpaceSelectsTheStage) {
  ViewFixture f;
  ASSERT_EQ(f.list.GetActiveIndex(), 1);
  f.scene.GetCamera().rx = 0.3;  // looking up: the top left corner shows only sky
  f.view.MouseDown(nullptr, 1, 1, 1);
  f.view.MouseUp();
  EXPECT_EQ(f.list.GetActiveIndex(), 0);
  EXPECT_TRUE(f.list.GetArray().IsSelected(0));
  EXPECT_FALSE(f.view.IsModified());
}

// The camera turns 0.01 radians a pixel: 20 pixels right take 0.2 from ry, and 10 up add 0.1 to
// rx. The drag returns None because no object changed, yet the scene still counts as modified.
TEST(Scene3DView, SpaceDragTurnsAndPansTheCamera) {
  ViewFixture f;
  f.keys.held = {VirtualKey::Space};
  const TCamera3D before = f.scene.GetCamera();
  f.Drag(100, 100, 120, 90, 1, Scene3DMove::None);
  EXPECT_NEAR(f.scene.GetCamera().ry, before.ry - 0.2, 1e-12);
  EXPECT_NEAR(f.scene.GetCamera().rx, before.rx + 0.1, 1e-12);
  EXPECT_TRUE(f.view.IsModified());
  // With Ctrl held as well, ten pixels down shorten the distance by 10.
  f.keys.held = {VirtualKey::Space, VirtualKey::Ctrl};
  f.Drag(100, 100, 100, 110, 1, Scene3DMove::None);
  EXPECT_EQ(f.scene.GetCamera().distance, 600 - 10);
}

// Tool pictures have a fixed size and a transparent corner. For the axis markers only a minimum
// width is required, and the pixel at (1, 1) must not be opaque blue.
TEST(Scene3DPictures, ToolPicturesAndMarkersHaveTheirSizesAndGrounds) {
  for (int tool = 0; tool < 3; ++tool) {
    CImage32 image;
    DrawToolPicture(image, tool);
    EXPECT_EQ(image.GetWidth(), 24);
    EXPECT_EQ(image.GetHeight(), 20);
    EXPECT_EQ(image.GetPixel(0, 0), 0u);
  }
  for (int axis = 0; axis < 3; ++axis) {
    CImage32 image;
    DrawAxisMarker(image, axis);
    EXPECT_GT(image.GetWidth(), 4);
    EXPECT_NE(image.GetPixel(1, 1), 0xff0000ffu);
  }
}

}  // namespace
}  // namespace zenk
