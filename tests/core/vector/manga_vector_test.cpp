/*
 * Exercises vector objects: their properties, bounds and handles, snapping, copying, and rendering
 * into a CImage32. Objects that need the page get a CTestCanvas, made from width, height and
 * resolution, through SetEngine; the others work without one. Render tests fill the target with a
 * plain colour, draw with a TVectorDrawParam that carries scale, origin and the final flag, and
 * then count or probe pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/raster/pixel/image32.h"
#include "core/vector/manga_vector.h"
#include "vector_test_canvas.h"

namespace zenk {
namespace {

// Matches all 32 bits, so a pixel of the right colour but another alpha, or a smoothed edge pixel,
// is not counted.
int CountColour(const CImage32& image, std::uint32_t colour) {
  int n = 0;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) n += image.GetPixel(x, y) == colour ? 1 : 0;
  }
  return n;
}

// Other tests lean on these values: the twice-wound polygon is expected in opaque black without
// setting a colour, and the stretched image keeps its pixel size because its 600 matches the
// canvas resolution.
TEST(MangaVector, FreshObjectHasTheDefaults) {
  CMangaVector v;
  const TMangaVectorProp& p = v.GetProp();
  EXPECT_EQ(p.kind, VectorKind::None);
  EXPECT_TRUE(p.visible);
  EXPECT_EQ(p.color, 0xff000000u);
  EXPECT_EQ(p.alpha, 255);
  EXPECT_FALSE(p.antialias);
  EXPECT_EQ(p.lineWidth, 1);
  EXPECT_EQ(p.resolution, 600);
  EXPECT_EQ(p.comic.innerWidth, 18.0);
  EXPECT_EQ(p.comic.outerHeight, 31.0);
}

TEST(MangaVector, KindGroups) {
  struct Case {
    VectorKind kind;
    bool point, box, poly, lineWidth, frameable;
  };
  // No kind is both a point and a box kind, but the other groups cut across: Stroke has points
  // without being a polygon, and Rect has no line width while FrameRect does.
  const Case cases[] = {
      {VectorKind::Rect, false, true, false, false, true},
      {VectorKind::Polygon, true, false, true, false, false},
      {VectorKind::Frame, true, false, true, true, false},
      {VectorKind::FrameRect, false, true, false, true, true},
      {VectorKind::Image, false, true, false, false, false},
      {VectorKind::Stroke, true, false, false, true, false},
      {VectorKind::Perspective3D, false, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    TMangaVectorProp p;
    p.kind = c.kind;
    EXPECT_EQ(p.IsPointKind(), c.point);
    EXPECT_EQ(p.IsBoxKind(), c.box);
    EXPECT_EQ(p.IsPolyKind(), c.poly);
    EXPECT_EQ(p.HasLineWidth(), c.lineWidth);
    EXPECT_EQ(p.IsFrameable(), c.frameable);
  }
}

TEST(MangaVector, GeometryOfSettersAndBounds) {
  CTestCanvas canvas(1000, 800, 600);
  CMangaVector frame;
  // A negative width runs to the left: 100 - 30 = 70 becomes the left edge and the width turns
  // positive. Line width 3.7 is cut to 3.
  frame.SetFrameRect(100, 10, -30, 20, 3.7);
  EXPECT_EQ(frame.GetRect().x, 70);
  EXPECT_EQ(frame.GetRect().w, 30);
  EXPECT_EQ(frame.GetProp().lineWidth, 3);

  CMangaVector poly;
  poly.SetPolygon({{10, 10}, {20, 10}, {20, 20}}, false, 1);
  NRECT b = poly.GetPixelBounds();
  // Both end columns count, so 10 to 20 is 11 pixels wide. Rounding then adds one pixel on each
  // side: from 9, width 13.
  EXPECT_EQ(b.x, 10);
  EXPECT_EQ(b.w, 11);
  poly.GetProp().round = true;
  b = poly.GetPixelBounds();
  EXPECT_EQ(b.x, 9);
  EXPECT_EQ(b.w, 13);

  CMangaVector image;
  // The canvas is only pointed to, so it is declared before the object that uses it and outlives
  // it.
  image.SetEngine(&canvas);
  image.SetImage32(CImage32(100, 50), VectorKind::Image);
  image.GetProp().resolution = 300;
  image.GetProp().zoomX = image.GetProp().zoomY = 1.5;
  image.GetProp().repeatX = 2;
  // A 300 dpi image on a 600 dpi canvas doubles, and zoom 1.5 makes 100x50 into 300x150. Two
  // copies side by side give width 600.
  b = image.GetPixelBounds();
  EXPECT_EQ(b.w, 600);
  EXPECT_EQ(b.h, 150);
  // This handle sits at the corner of the first copy, (300, 150), not at the end of the repeated
  // strip.
  EXPECT_DOUBLE_EQ(image.GetHandlePoint(4).x, 300);
  EXPECT_DOUBLE_EQ(image.GetHandlePoint(4).y, 150);
}

TEST(MangaVector, CanvasRightTurnMovesTheBox) {
  CTestCanvas canvas(1000, 800, 600);
  CMangaVector rect;
  rect.SetEngine(&canvas);
  rect.SetRect(100, 50, 200, 100);
  rect.CanvasRotateRight();
  const NRECT r = rect.GetRect();
  // On the 800-high canvas the old bottom edge, 50 + 100, becomes the left edge: 800 - 150 = 650.
  // The old x becomes y, and the sides swap.
  EXPECT_EQ(r.x, 650);
  EXPECT_EQ(r.y, 100);
  EXPECT_EQ(r.w, 100);
  EXPECT_EQ(r.h, 200);
}

TEST(MangaVector, SnapMovesBoxesAndPointsButNotStrokes) {
  const TPointSnapper toTens = [](double& x, double& y) {
    x = std::round(x / 10) * 10;
    y = std::round(y / 10) * 10;
  };
  CMangaVector rect, poly, stroke;
  rect.SetRect(12, 27, 5, 5);
  poly.SetPolygon({{3, 4}, {18, 21}}, false, 1);
  stroke.SetStroke({{3, 4, 1}}, 2, 0, true);
  // One snapper serves all three kinds. 12 goes to 10, 27 to 30 and 18 to 20, while the stroke
  // keeps its 3, which would otherwise become 0.
  for (CMangaVector* v : {&rect, &poly, &stroke}) v->Snap(toTens);
  EXPECT_EQ(rect.GetRect().x, 10);
  EXPECT_EQ(rect.GetRect().y, 30);
  EXPECT_DOUBLE_EQ(poly.GetPoints()[1].x, 20);
  EXPECT_DOUBLE_EQ(stroke.GetStrokePoints()[0].x, 3);
}

TEST(MangaVector, ComicGuideThumbnailFollowsTheSpread) {
  CMangaVector guide;
  guide.SetComicGuide(u"guide");
  EXPECT_EQ(guide.GetThumbImage().GetWidth(), 28);
  EXPECT_EQ(guide.GetThumbImage().GetHeight(), 40);
  guide.GetProp().comic.spread = true;
  // The property was changed directly through GetProp, so the thumbnail is brought up to date by
  // this call; a spread swaps its sides.
  guide.MakeThumbSize();
  EXPECT_EQ(guide.GetThumbImage().GetWidth(), 40);
  EXPECT_EQ(guide.GetThumbImage().GetHeight(), 28);
}

TEST(MangaVector, CopiedSceneHasItsOwnObjects) {
  CMangaVector a;
  a.Set3D(u"scene");
  a.GetObjects3D()->AddBox(DefaultObjectColor);
  CMangaVector b;
  b.CopyFrom(a, nullptr);
  ASSERT_NE(b.GetObjects3D(), nullptr);
  EXPECT_NE(b.GetObjects3D(), a.GetObjects3D());
  // Adding to the copy alone shows that the lists are separate: the copy holds the box it was
  // given plus this one, the source still one.
  b.GetObjects3D()->AddBox(DefaultObjectColor);
  EXPECT_EQ(a.GetObjects3D()->GetCount(), 1);
  EXPECT_EQ(b.GetObjects3D()->GetCount(), 2);
}

TEST(VectorRender, OpaqueRectangleReplacesAndTranslucentBlends) {
  CImage32 target(40, 40);
  // White with alpha 0: the opaque rectangle must bring its own alpha along with its colour.
  target.Fill(0x00ffffff);
  CMangaVector rect;
  rect.SetRect(5, 5, 10, 10);
  rect.GetProp().color = 0xff0000ff;
  TVectorDrawParam p;
  rect.Render(target, p);
  EXPECT_EQ(target.GetPixel(6, 6), 0xff0000ffu);
  EXPECT_EQ(CountColour(target, 0xff0000ff), 100);
  // Object alpha works on top of the colour, whose own alpha is still 255.
  rect.GetProp().alpha = 128;
  target.Fill(0xffffffff);
  rect.Render(target, p);
  const std::uint32_t mixed = target.GetPixel(6, 6);
  EXPECT_NE(mixed, 0xff0000ffu);
  EXPECT_NE(mixed, 0xffffffffu);
}

TEST(VectorRender, FillRulesOfATwiceWoundPolygon) {
  std::vector<CVector2d> twice;
  for (int turn = 0; turn < 2; ++turn) {
    for (const auto& q : {CVector2d(5, 5), CVector2d(35, 5), CVector2d(35, 35), CVector2d(5, 35)})
      twice.push_back(q);
  }
  CMangaVector poly;
  poly.SetPolygon(twice, false, 1);
  CImage32 target(40, 40);
  for (const bool evenOdd : {false, true}) {
    poly.GetProp().evenOdd = evenOdd;
    target.Fill(0xffffffff);
    poly.Render(target, TVectorDrawParam());
    // The outline goes twice round the centre, a winding of 2. The non-zero rule fills it with
    // black; even-odd sees an even count and leaves it white.
    EXPECT_EQ(target.GetPixel(20, 20) == 0xff000000u, !evenOdd);
  }
}

TEST(VectorRender, StretchedImageStaysInsideItsBounds) {
  CTestCanvas canvas(200, 200, 600);
  CImage32 pixels(10, 10);
  pixels.Fill(0xff00ff00);
  CMangaVector image;
  image.SetEngine(&canvas);
  image.SetImage32(pixels, VectorKind::Image);
  image.GetProp().zoomX = 2.0;
  image.GetProp().repeatX = 3;
  image.GetProp().repeatY = 2;
  CImage32 target(100, 100);
  target.Fill(0xffffffff);
  image.Render(target, TVectorDrawParam());
  // Zoom 2 widens each copy to 20x10, and 3 by 2 copies cover 60x20. The probes below take the
  // last pixel inside, (59, 19), and the first row outside, 20.
  EXPECT_EQ(CountColour(target, 0xff00ff00), 60 * 20);
  EXPECT_EQ(target.GetPixel(59, 19), 0xff00ff00u);
  EXPECT_EQ(target.GetPixel(10, 20), 0xffffffffu);
  EXPECT_EQ(image.GetOutline().size(), 9u);
  EXPECT_DOUBLE_EQ(image.GetOutline()[4].x, 20);
}

TEST(VectorRender, FinalOutputDropsGuidesAndScenes) {
  CTestCanvas canvas(6094, 8598, 600);
  CMangaVector guide;
  guide.SetEngine(&canvas);
  guide.SetComicGuide(u"Pro Manga");
  CImage32 target(600, 860);
  TVectorDrawParam p;
  p.scaleX = p.scaleY = 0.1;
  target.Fill(0xffffffff);
  guide.Render(target, p);
  const int marks = CountColour(target, 0xff000000);
  EXPECT_GT(marks, 100);
  // Counts pixels with more blue than red, so lines blended with white are found as well as pure
  // ones.
  int blue = 0;
  for (int y = 0; y < target.GetHeight(); ++y) {
    for (int x = 0; x < target.GetWidth(); ++x)
      blue += (target.GetPixel(x, y) & 0xff) > (target.GetPixel(x, y) >> 16 & 0xff) ? 1 : 0;
  }
  EXPECT_GT(blue, 100);
  p.final = true;
  target.Fill(0xffffffff);
  guide.Render(target, p);
  EXPECT_EQ(CountColour(target, 0xff000000), marks);
  // Black and white together must make up the whole target, so no blue or mixed pixel is left,
  // while the black marks stay the same in number.
  EXPECT_EQ(CountColour(target, 0xffffffff) + marks, 600 * 860);

  CMangaVector scene;
  scene.SetEngine(&canvas);
  scene.Set3D(u"scene");
  scene.GetObjects3D()->AddBox(0xff0000ff);
  target.Fill(0xff808080);
  // A scene left out of final output still returns true, with the target unchanged. The result
  // thus does not tell whether something was drawn; false comes further down, when the box misses
  // the target.
  EXPECT_TRUE(scene.Render(target, p));
  EXPECT_EQ(CountColour(target, 0xff808080), 600 * 860);
  p.final = false;
  EXPECT_TRUE(scene.Render(target, p));
  EXPECT_GT(CountColour(target, 0xff0000ff), 100);
  p.originX = 10000;  // the box misses the target
  EXPECT_FALSE(scene.Render(target, p));
}

TEST(VectorRender, ProMangaInnerFrameAt600Dpi) {
  // Drawn at scale 1 into a window over the frame's top-left corner: the inner frame starts where
  // the canvas centre minus half of 4251 falls.
  CTestCanvas canvas(6094, 8598, 600);
  CMangaVector guide;
  guide.SetEngine(&canvas);
  guide.SetComicGuide(u"Pro Manga");
  // Gives left = 921 (from 921.015) and top = 1110 (from 1110.025). The origins of -911 and -1100
  // then bring this corner to (10, 10) in the window.
  const int left = static_cast<int>(6094 * 0.5 - 4251.97 / 2),
            top = static_cast<int>(8598 * 0.5 - 6377.95 / 2);
  CImage32 target(20, 20);
  target.Fill(0xffffffff);
  TVectorDrawParam p;
  p.originX = -(left - 10);
  p.originY = -(top - 10);
  guide.Render(target, p);
  // Probes lie on the left side and the top side, then two pixels outside and five pixels inside
  // the corner, so the frame must be a thin line and not a filled area.
  EXPECT_NE(target.GetPixel(10, 15), 0xffffffffu);
  EXPECT_NE(target.GetPixel(15, 10), 0xffffffffu);
  EXPECT_EQ(target.GetPixel(8, 15), 0xffffffffu);
  EXPECT_EQ(target.GetPixel(15, 15), 0xffffffffu);
}

TEST(VectorRender, FrameRectangleIsNeverSmoothed) {
  CMangaVector frame;
  frame.SetFrameRect(4.0, 4.0, 20, 20, 0.4);
  frame.GetProp().antialias = true;
  CImage32 target(30, 30);
  target.Fill(0xffffffff);
  frame.Render(target, TVectorDrawParam());
  int grey = 0, black = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      const std::uint32_t c = target.GetPixel(x, y);
      black += c == 0xff000000u ? 1 : 0;
      grey += c != 0xff000000u && c != 0xffffffffu ? 1 : 0;
    }
  }
  EXPECT_EQ(grey, 0);
  // A one-pixel border round a 20x20 square has 4 * 19 = 76 pixels, so a line width of 0.4 must
  // still draw solid black.
  EXPECT_GE(black, 4 * 19);
}

TEST(VectorRender, StrokeOutlineFollowsPressure) {
  CMangaVector stroke;
  stroke.SetStroke({{10, 20, 1}, {50, 20, 0}, {90, 20, 1}}, 10, 0, true);
  CImage32 target(100, 40);
  target.Fill(0xffffffff);
  stroke.Render(target, TVectorDrawParam());
  // Counts anything not pure white, so smoothed edges add to the thickness. The target is captured
  // by reference, so the same lambda serves after the second render.
  const auto column = [&](int x) {
    int n = 0;
    for (int y = 0; y < 40; ++y) n += target.GetPixel(x, y) != 0xffffffffu ? 1 : 0;
    return n;
  };
  EXPECT_GT(column(15), column(50) + 4);
  stroke.GetProp().pressure = false;
  target.Fill(0xffffffff);
  stroke.Render(target, TVectorDrawParam());
  EXPECT_NEAR(column(50), column(20), 1);
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

TEST(VectorRender, ReducedRastersComeFromTheirMipmaps) {
  // A one-pixel checkerboard at half size: nearest sampling would give pure black or white, the
  // reduction gives grey, for colour and for 1-bit rasters alike.
  CTestCanvas canvas(200, 200, 600);
  CImage32 colour(64, 64);
  CImage1 bits(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      colour.SetPixel(x, y, (x + y) % 2 != 0 ? 0xff000000u : 0xffffffffu);
      bits.SetPixel(x, y, (x + y) % 2);
    }
  }
  for (const bool oneBit : {false, true}) {
    SCOPED_TRACE(oneBit);
    CMangaVector image;
    image.SetEngine(&canvas);
    if (oneBit) {
      image.SetImage1(bits, VectorKind::Image);
    } else {
      image.SetImage32(colour, VectorKind::Image);
    }
    CImage32 target(40, 40);
    target.Fill(0xffffffff);
    TVectorDrawParam p;
    p.scaleX = p.scaleY = 0.5;
    image.Render(target, p);
    // Each 2x2 block has two black and two white pixels, so its average is near 127. The wide
    // bounds leave room for rounding but exclude pure black and white.
    const std::uint32_t g = target.GetPixel(10, 10) & 0xff;
    EXPECT_GT(g, 60u);
    EXPECT_LT(g, 200u);
    EXPECT_EQ(target.GetPixel(33, 10), 0xffffffffu);  // past the 32-pixel-wide copy
  }
}

}  // namespace
}  // namespace zenk
