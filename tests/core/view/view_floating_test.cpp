/*
 * Checks the pixels taken off a layer while they are moved or transformed. BeginMove,
 * BeginTransform or BeginMesh takes up the selected pixels; the distance, angle, corners or mesh
 * then shape the preview that the view composes. RestoreToLayer puts the layer back as it was, and
 * after it either CommitMove writes the move or End drops it. Tests on the fixture run once for
 * each layer kind, while the others set up what they need for exact numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_system.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

// A 64 x 48 document with one layer of the kind under test, shown whole at 100 %.
class Floating : public ::testing::TestWithParam<LayerKind> {
 protected:
  void SetUp() override { Make(GetParam()); }
  // Checkerboard, rulers and grid are off so that the composed image holds only background and
  // layer; the tests compare its pixels with the plain background colour.
  void Make(LayerKind kind) {
    engine.NewCanvas(64, 48, kind);
    engine.SetCheckerBG(false);
    system.SetRulerShow(false);
    system.GetGrid().SetVisible(false);
    view.SetEngine(&engine);
    view.SetClientSize(64, 48);
    view.ScrollToCenterOn(32, 24);
  }
  CMangaLayer& Layer() { return *engine.GetActiveLayer(); }
  CImageTile8& Mask() { return engine.GetActiveSelect()->GetMask(); }
  void Select(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    Mask().FillRect(x, y, w, h, 255);
  }
  // One ink pixel in the layer's own kind, at canvas (x, y).
  void Ink(std::int32_t x, std::int32_t y) {
    // The plane is addressed from its own corner: with an offset of -128, canvas x 20 is plane x
    // 148.
    x -= Layer().GetOffsetX();
    y -= Layer().GetOffsetY();
    switch (Layer().GetKind()) {
      case LayerKind::Bit32:
        Layer().GetTile32().SetPixel(x, y, 0xFFFF0000u);
        break;
      case LayerKind::Bit8:
        Layer().GetTile8().SetPixel(x, y, 255);
        break;
      default:
        Layer().GetTile1().SetPixel(x, y, 1);
        break;
    }
    Layer().RefreshAll();
  }
  bool HasInk(std::int32_t x, std::int32_t y) {
    x -= Layer().GetOffsetX();
    y -= Layer().GetOffsetY();
    switch (Layer().GetKind()) {
      case LayerKind::Bit32:
        // Ink in colour is judged by alpha alone; a pixel with colour but alpha 0 counts as empty.
        return (Layer().GetTile32().GetPixel(x, y) >> 24) != 0;
      case LayerKind::Bit8:
        return Layer().GetTile8().GetPixel(x, y) != 0;
      default:
        return Layer().GetTile1().GetPixel(x, y) != 0;
    }
  }
  // Invalidating first makes Paint compose the whole view again, whatever was edited since the
  // last one. The image is returned as a copy, so a later paint leaves an earlier result intact
  // for comparison.
  CImage32 Composed() {
    view.InvalidateAll();
    view.Paint(nullptr);
    return *view.GetComposedImage();
  }
  // The composed image shows canvas pixel (x, y) at (x - origin).
  std::uint32_t ComposedAt(const CImage32& image, std::int32_t x, std::int32_t y) {
    const NRECT visible = view.GetVisibleCanvasRect();
    return image.GetPixel(x - visible.x, y - visible.y);
  }

  CMangaSystem system;
  CMangaEngine engine{nullptr, &system};
  CMangaView view;
};

TEST_P(Floating, ATransformLiftsTheSelectionWidenedToEvenBounds) {
  Select(5, 5, 10, 6);
  view.GetFloating()->BeginTransform();
  const CMangaViewFloating& f = *view.GetFloating();
  EXPECT_TRUE(f.IsActive());
  // 5 to 15 across and 5 to 11 down become 4 to 16 and 4 to 12: low edges go down to an even
  // number, high ones up.
  EXPECT_EQ(f.GetRect(), NRECT(4, 4, 12, 8));
  view.GetFloating()->UpdateCorners();
  // Clockwise from the top left; right and bottom are the outer edges, 4 + 12 and 4 + 8, not the
  // last pixels.
  const CVector2d expected[4] = {{4, 4}, {16, 4}, {16, 12}, {4, 12}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(f.GetCorners()[i].x, expected[i].x) << i;
    EXPECT_EQ(f.GetCorners()[i].y, expected[i].y) << i;
  }
}

TEST_P(Floating, CancellingRestoresTheLiftedRectangleBitForBit) {
  // Ink inside the selection and, inside the widened rectangle, outside it.
  Select(5, 5, 10, 6);
  Ink(6, 6);
  Ink(4, 4);
  Ink(40, 30);
  view.GetFloating()->BeginTransform();
  EXPECT_FALSE(HasInk(6, 6));
  // (4, 4) lies in the widened rectangle but not in the selection, so it stays in the layer: the
  // mask, not the rectangle, decides what is lifted.
  EXPECT_TRUE(HasInk(4, 4));
  view.GetFloating()->RestoreToLayer(Layer());
  view.GetFloating()->End();
  EXPECT_TRUE(HasInk(6, 6));
  EXPECT_TRUE(HasInk(4, 4));
  EXPECT_TRUE(HasInk(40, 30));
  EXPECT_FALSE(view.GetFloating()->IsActive());
}

TEST_P(Floating, ACutMoveLaysThePixelsDownAtTheRoundedDistance) {
  Select(0, 0, 10, 10);
  Ink(3, 4);
  CMangaViewFloating& f = *view.GetFloating();
  f.BeginMove(true);
  EXPECT_FALSE(HasInk(3, 4));
  // 19.6 rounds to 20 and 2.4 to 2, so the pixel at (3, 4) lands on (23, 6).
  f.AddMove(19.6, 2.4);
  // The tool puts the layer back first, so that its undo step records the layer before the lift.
  f.RestoreToLayer(Layer());
  f.CommitMove();
  // RestoreToLayer had brought this pixel back; CommitMove cuts it again because the move began as
  // a cut.
  EXPECT_FALSE(HasInk(3, 4));
  EXPECT_TRUE(HasInk(23, 6));
  EXPECT_FALSE(f.IsMoving());
}

TEST_P(Floating, AMovedLayerIsLiftedAndLaidDownInCanvasPixels) {
  // Content pushed past the left edge gives the plane an offset of -128.
  Ink(33, 14);
  Ink(60, 14);
  // Shifts the content 40 to the left: 60 goes to 20, inside the later selection, and 33 to -7,
  // off the canvas, where neither lift nor commit may touch it.
  Layer().FitPlane(-40, 0);
  ASSERT_EQ(Layer().GetOffsetX(), -128);
  ASSERT_TRUE(HasInk(20, 14));
  Select(10, 10, 20, 10);
  CMangaViewFloating& f = *view.GetFloating();
  f.BeginMove(true);
  EXPECT_EQ(f.GetRect(), NRECT(10, 10, 20, 10));
  EXPECT_FALSE(HasInk(20, 14));
  EXPECT_TRUE(HasInk(-7, 14));
  f.AddMove(30, 20);
  f.RestoreToLayer(Layer());
  f.CommitMove();
  EXPECT_FALSE(HasInk(20, 14));
  EXPECT_TRUE(HasInk(50, 34));
  EXPECT_TRUE(HasInk(-7, 14));
}

TEST_P(Floating, AMoveThatRoundsToNothingWritesNothingButEnds) {
  Select(0, 0, 10, 10);
  Ink(3, 4);
  CMangaViewFloating& f = *view.GetFloating();
  f.BeginMove(false);
  f.AddMove(0.4, 0.4);
  f.RestoreToLayer(Layer());
  f.CommitMove();
  EXPECT_TRUE(HasInk(3, 4));
  EXPECT_FALSE(HasInk(4, 4));
  EXPECT_FALSE(f.IsMoving());
  // The commit frees the lifted pixels even when it writes nothing. Which of the three planes held
  // them depends on the layer's kind, so all are checked.
  EXPECT_FALSE(f.GetPixels32().HasAnyTile() || f.GetPixels8().HasAnyTile() || f.GetPixels1().HasAnyTile());
}

TEST_P(Floating, TheMovePreviewShowsThePixelsAtTheirNewPlace) {
  Select(0, 0, 10, 10);
  Ink(3, 4);
  // The colour of the inked pixel before the lift. It has to differ from the background, checked
  // last, or the two comparisons on the moved image would prove nothing.
  const std::uint32_t paper = ComposedAt(Composed(), 3, 4);
  CMangaViewFloating& f = *view.GetFloating();
  f.BeginMove(true);
  f.AddMove(20, 10);
  const CImage32 moved = Composed();
  EXPECT_EQ(ComposedAt(moved, 3, 4), engine.GetBackgroundArgb());
  EXPECT_NE(ComposedAt(moved, 23, 14), engine.GetBackgroundArgb());
  EXPECT_NE(paper, engine.GetBackgroundArgb());
}

TEST_P(Floating, AnUntransformedPreviewShowsTheLayerAsItWas) {
  Select(5, 5, 10, 6);
  Ink(6, 6);
  Ink(14, 10);
  const CImage32 before = Composed();
  view.GetFloating()->BeginTransform();
  const CImage32 during = Composed();
  ASSERT_EQ(before.GetWidth(), during.GetWidth());
  for (std::int32_t y = 0; y < before.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < before.GetWidth(); ++x) {
      ASSERT_EQ(during.GetPixel(x, y), before.GetPixel(x, y)) << x << ", " << y;
    }
  }
}

TEST_P(Floating, AQuarterTurnPreviewTurnsAboutTheLiftedCentre) {
  // Rectangle (4, 4, 12, 8), centre (10, 8): the centre of pixel (6, 5) lies at (-3.5, -2.5) from it,
  // a quarter turn puts it at (2.5, -3.5), the centre of pixel (12, 4).
  Select(5, 5, 10, 6);
  Ink(6, 5);
  CMangaViewFloating& f = *view.GetFloating();
  f.BeginTransform();
  f.SetAngle(std::numbers::pi / 2);
  const CImage32 turned = Composed();
  const std::uint32_t paper = engine.GetBackgroundArgb();
  EXPECT_NE(ComposedAt(turned, 12, 4), paper);
  EXPECT_EQ(ComposedAt(turned, 6, 5), paper);
  std::int32_t inked = 0;
  for (std::int32_t y = 0; y < turned.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < turned.GetWidth(); ++x) inked += turned.GetPixel(x, y) != paper ? 1 : 0;
  }
  EXPECT_EQ(inked, 1);
}

TEST_P(Floating, APerspectivePreviewOnTheLiftedCornersShowsTheLayerAndABowTieFallsBackToTheGrid) {
  Select(5, 5, 10, 6);
  // Ink in every second column makes a preview that is off by a single pixel show up.
  for (std::int32_t y = 5; y < 11; ++y) {
    for (std::int32_t x = 5; x < 15; x += 2) Ink(x, y);
  }
  const CImage32 before = Composed();
  CMangaViewFloating& f = *view.GetFloating();
  f.BeginTransform();
  // The perspective preview is drawn on the corners, so they are set from the lifted rectangle
  // before the mode changes.
  f.UpdateCorners();
  f.SetMode(FloatingMode::Perspective);
  const CImage32 upright = Composed();
  for (std::int32_t y = 0; y < before.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < before.GetWidth(); ++x) {
      ASSERT_EQ(upright.GetPixel(x, y), before.GetPixel(x, y)) << x << ", " << y;
    }
  }
  // Crossing the right-hand corners makes a quad that is not convex: with perspective correction on,
  // the preview is drawn by the bilinear grid, exactly as with correction off.
  std::swap(*f.GetCorner(1), *f.GetCorner(2));
  // The corners now run (4, 4), (16, 12), (16, 4), (4, 12), so two sides cross.
  f.SetPerspectiveCorrection(true);
  const CImage32 corrected = Composed();
  f.SetPerspectiveCorrection(false);
  const CImage32 grid = Composed();
  const std::uint32_t paper = engine.GetBackgroundArgb();
  std::int32_t inked = 0;
  for (std::int32_t y = 0; y < grid.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < grid.GetWidth(); ++x) {
      ASSERT_EQ(corrected.GetPixel(x, y), grid.GetPixel(x, y)) << x << ", " << y;
      inked += grid.GetPixel(x, y) != paper ? 1 : 0;
    }
  }
  // Two blank previews would also be equal; this rules that out.
  EXPECT_GT(inked, 0);
}

// The string from the lambda ends each test's name, so it has to be unique for each kind and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EachDepth, Floating,
                         ::testing::Values(LayerKind::Bit32, LayerKind::Bit8, LayerKind::Bit1),
                         [](const auto& info) {
                           return info.param == LayerKind::Bit32  ? std::string("Bit32")
                                  : info.param == LayerKind::Bit8 ? std::string("Bit8")
                                                                  : std::string("Bit1");
                         });

TEST(FloatingMove, GreyIsLaidOverByItsCoverageNotMixedBitwise) {
  CMangaSystem system;
  CMangaEngine engine(nullptr, &system);
  engine.NewCanvas(40, 10, LayerKind::Bit8);
  CMangaView view;
  view.SetEngine(&engine);
  CImageTile8& plane = engine.GetActiveLayer()->GetTile8();
  // Columns 0 to 9 are moved by 20 and land half on 127 and half on 128, read below at columns 22
  // and 27.
  plane.FillRect(0, 0, 10, 10, 128);
  plane.FillRect(20, 0, 5, 10, 127);
  plane.FillRect(25, 0, 5, 10, 128);
  engine.GetActiveSelect()->GetMask().FillRect(0, 0, 10, 10, 255);
  CMangaViewFloating& f = *view.GetFloating();
  f.BeginMove(true);
  f.AddMove(20, 0);
  f.RestoreToLayer(*engine.GetActiveLayer());
  f.CommitMove();
  // 128 over 127: 127 + (255 - 127) x 128 / 255 = 191.25; over 128: 191.75. A bitwise OR gives 255 and 128.
  EXPECT_NEAR(plane.GetPixel(22, 5), 191, 1);
  EXPECT_NEAR(plane.GetPixel(27, 5), 192, 1);
  EXPECT_EQ(plane.GetPixel(5, 5), 0);
}

TEST(FloatingMove, HalfTransparentColourIsBlendedOverTheLayer) {
  CMangaSystem system;
  CMangaEngine engine(nullptr, &system);
  engine.NewCanvas(40, 10, LayerKind::Bit32);
  CMangaView view;
  view.SetEngine(&engine);
  CImageTile32& plane = engine.GetActiveLayer()->GetTile32();
  plane.FillRect(0, 0, 10, 10, 0x80FF0000u);
  plane.FillRect(20, 0, 10, 10, 0xFFFFFFFFu);
  engine.GetActiveSelect()->GetMask().FillRect(0, 0, 10, 10, 255);
  CMangaViewFloating& f = *view.GetFloating();
  f.BeginMove(true);
  f.AddMove(20, 0);
  f.RestoreToLayer(*engine.GetActiveLayer());
  f.CommitMove();
  // Red at 128/255 over white: green and blue 255 x 127 / 255 = 127.
  const std::uint32_t p = plane.GetPixel(25, 5);
  // Alpha adds up to 128 + 255 x 127 / 255 = 255, so the white layer stays opaque; red is 255 in
  // both.
  EXPECT_EQ(p >> 24, 0xFFu);
  EXPECT_EQ((p >> 16) & 0xFF, 0xFFu);
  EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 127, 1);
  EXPECT_NEAR(static_cast<int>(p & 0xFF), 127, 1);
  EXPECT_EQ(plane.GetPixel(5, 5) >> 24, 0u);
}

TEST(FloatingMove, AxisLockKeepsTheLargerAxis) {
  CMangaViewFloating f(nullptr);
  struct Case {
    double dx, dy, x, y;
  };
  for (const Case& c : {Case{3, -7, 0, -7}, Case{5, 5, 5, 5}, Case{-9, 2, -9, 0}}) {
    // AddMove adds to the distance, so taking off the unlocked distance brings it back to 0 for
    // the next case.
    f.AddMove(-f.GetMoveX(false), -f.GetMoveY(false));
    f.AddMove(c.dx, c.dy);
    EXPECT_EQ(f.GetMoveX(true), c.x);
    EXPECT_EQ(f.GetMoveY(true), c.y);
    // The lock affects only what is read: (3, -7) reads as (0, -7) when locked, but the 3 is kept.
    // A tie such as (5, 5) keeps both axes.
    EXPECT_EQ(f.GetMoveX(false), c.dx);
  }
}

TEST(FloatingMove, ACutMoveChangesTheHoleAndTheNewPlace) {
  CMangaSystem system;
  CMangaEngine engine(nullptr, &system);
  engine.NewCanvas(100, 60, LayerKind::Bit8);
  CMangaView view;
  view.SetEngine(&engine);
  engine.GetActiveLayer()->GetTile8().FillRect(30, 20, 10, 10, 200);
  CMangaViewFloating& f = *view.GetFloating();
  f.BeginMove(true);
  // Nothing is selected, so the layer's whole content is taken, here just the filled block.
  ASSERT_EQ(f.GetRect(), NRECT(30, 20, 10, 10));
  f.AddMove(20, 0);
  EXPECT_EQ(f.GetMovedRect(*engine.GetActiveLayer(), false), NRECT(8, 18, 54, 14));
  f.RestoreToLayer(*engine.GetActiveLayer());
  f.End();
  f.BeginMove(false);
  f.AddMove(20, 0);
  // The distance started again from 0, so the block goes from x 30 to 50, not to 70; a margin of 2
  // on each side gives 48 and a size of 14.
  EXPECT_EQ(f.GetMovedRect(*engine.GetActiveLayer(), false), NRECT(48, 18, 14, 14));
}

TEST(FloatingTransform, MeshStartsAsAnEvenGridOverTheQuad) {
  CMangaSystem system;
  CMangaEngine engine(nullptr, &system);
  engine.NewCanvas(100, 60, LayerKind::Bit32);
  CMangaView view;
  view.SetEngine(&engine);
  engine.GetActiveSelect()->GetMask().FillRect(11, 11, 38, 18, 255);
  CMangaViewFloating& f = *view.GetFloating();
  f.BeginMesh();
  ASSERT_EQ(f.GetRect(), NRECT(10, 10, 40, 20));
  EXPECT_TRUE(f.IsMeshMode());
  // 5 x 5 points: every 10 pixels across and 5 down.
  EXPECT_EQ(f.GetMeshPoint(2, 3)->x, 30);
  EXPECT_EQ(f.GetMeshPoint(2, 3)->y, 25);
  // A new size lays an even grid again; with 2 x 2 points only the quad's corners are left.
  f.SetMeshSize(2, 2);
  EXPECT_EQ(f.GetMeshPoint(0, 0)->x, 10);
  EXPECT_EQ(f.GetMeshPoint(1, 1)->x, 50);
  EXPECT_EQ(f.GetMeshPoint(1, 1)->y, 30);
  // Out-of-range indices are clamped into the grid.
  EXPECT_EQ(f.GetMeshPoint(7, -2)->x, f.GetMeshPoint(1, 0)->x);
  EXPECT_EQ(f.GetMeshPoint(7, -2)->y, f.GetMeshPoint(1, 0)->y);
}

TEST(FloatingTransform, AngleStaysInOneTurnAndIdentityIsNotATransform) {
  CMangaViewFloating f(nullptr);
  EXPECT_FALSE(f.IsTransformed());
  // One full turn is added to -pi / 2 and, below, one is taken off 2 pi + 0.25.
  f.SetAngle(-std::numbers::pi / 2);
  EXPECT_NEAR(f.GetAngle(), 1.5 * std::numbers::pi, 1e-12);
  f.SetAngle(2 * std::numbers::pi + 0.25);
  EXPECT_NEAR(f.GetAngle(), 0.25, 1e-12);
  EXPECT_TRUE(f.IsTransformed());
}

TEST(FloatingFolder, CancellingAFolderTransformRestoresEveryMember) {
  CMangaSystem system;
  CMangaEngine engine(nullptr, &system);
  engine.NewCanvas(64, 48, LayerKind::Bit32);
  CMangaLayer* colour = engine.GetActiveLayer();
  colour->GetTile32().FillRect(4, 4, 8, 8, 0xFF00FF00u);
  CMangaLayer* grey = engine.AddLayer8(nullptr, false);
  grey->GetTile8().FillRect(10, 10, 6, 6, 90);
  CMangaLayer* folder = engine.AddFolder(nullptr, false);
  colour->SetParentId(folder->GetId());
  grey->SetParentId(folder->GetId());
  // With a folder active, BeginTransform lifts its members, so the parent ids and the active layer
  // are set before it is called.
  engine.SetActiveLayer(engine.FindLayerIndex(folder));
  CMangaView view;
  view.SetEngine(&engine);
  CMangaViewFloating& f = *view.GetFloating();
  f.BeginTransform();
  // A copy is kept of each member, because the lifted 32-bit pixels alone could not be split into
  // a colour and a grey layer again.
  ASSERT_EQ(f.GetChildCopyCount(), 2);
  EXPECT_FALSE(colour->GetTile32().HasAnyTile());
  EXPECT_TRUE(f.GetPixels32().HasAnyTile());
  f.RestoreToLayer(*folder);
  f.End();
  EXPECT_EQ(colour->GetTile32().GetPixel(5, 5), 0xFF00FF00u);
  EXPECT_EQ(grey->GetTile8().GetPixel(12, 12), 90);
}

}  // namespace
}  // namespace zenk
