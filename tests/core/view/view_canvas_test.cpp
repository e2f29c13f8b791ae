// The document window's picture as the user meets it: a document edited through the input dispatcher
// and its commands, painted by the view, read back from what the window was handed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/edit/input/manga_event.h"
#include "core/engine/layer_overlay.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_merged.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_system.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/brush_info.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/tool/tool_state.h"
#include "core/vector/manga_vector.h"
#include "core/vector/scene3d/objects3d_list.h"
#include "core/vector/scene3d/scene3d.h"
#include "core/view/manga_view.h"
#include "core/view/view_draw.h"
#include "core/view/view_info.h"
#include "support/bench_doc.h"
#include "support/same_image.h"

namespace zenk {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000;

class ViewCanvas : public ::testing::Test {
 protected:
  ViewCanvas() : doc(400, 300, 400, 300) {}
  CMangaEngine& Engine() { return *doc.GetEngine(); }
  CMangaView& View() { return *doc.GetView(); }
  CMangaSystem& System() { return *doc.GetSystem(); }
  // What the window shows at canvas point (x, y) after a whole paint.
  std::uint32_t Shown(double x, double y) {
    View().InvalidateAll();
    View().Paint(&doc.GetWindow());
    return FrontAt(x, y);
  }
  std::uint32_t FrontAt(double x, double y) {
    double cx = 0;
    double cy = 0;
    doc.CanvasToClient(x, y, cx, cy);
    return doc.GetWindow().GetFront().GetPixel(static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy));
  }

  CMangaBenchDoc doc;
};

TEST_F(ViewCanvas, TheScrollCacheSwitchedOnForAnOpenWindowStillShowsTheCanvasOnEveryThreadSetting) {
  CMangaLayer& layer = *Engine().GetActiveLayer();
  layer.GetTile32().FillRect(100, 100, 60, 40, kRed);
  layer.RefreshAll();
  // The settings switch the cache on for a window already sized: it has no slots until it is resized.
  System().SetScrollCache(true);
  for (const bool threads : {true, false}) {
    SCOPED_TRACE(threads);
    System().SetMultiThread(threads);
    EXPECT_EQ(Shown(130, 120), kRed);
    EXPECT_NE(Shown(50, 50), kRed);
  }
}

TEST_F(ViewCanvas, AWholePaintTakesTheScrollCacheOnlyWhileNoVectorObjectIsShown) {
  std::int32_t index = 0;
  CMangaLayer& vectors = *Engine().AddVectorLayer(&index, false);
  CMangaVector* object = vectors.GetVectors().Insert(0);
  ASSERT_NE(object, nullptr);
  object->SetEngine(&Engine());
  object->SetRect(200, 100, 80, 60);
  object->SetColor(kRed);
  vectors.RefreshAll();
  System().SetScrollCache(true);
  System().SetMultiThread(false);
  View().SetClientSize(View().GetClientWidth(), View().GetClientHeight());
  const auto tilesUsed = [&] {
    std::int32_t used = 0;
    std::int32_t capacity = 0;
    View().GetScrollCache()->GetMemoryUsage(used, capacity);
    return used;
  };
  struct TCase {
    const char* name;
    bool objectShown;
    bool layerShown;
    bool cached;
  };
  const TCase cases[] = {
      {"an object in view", true, true, false},
      {"its object hidden", false, true, true},
      {"its layer hidden", true, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    object->SetVisible(c.objectShown);
    vectors.SetVisible(c.layerShown);
    EXPECT_EQ(Shown(240, 130) == kRed, c.objectShown && c.layerShown);
    EXPECT_EQ(tilesUsed() > 0, c.cached);
  }
}

TEST_F(ViewCanvas, AClipGroupClosesOverTheAreaItsBaseDrewOnly) {
  CMangaLayer& base = *Engine().GetActiveLayer();
  base.GetTile32().FillRect(100, 100, 40, 30, kRed);
  base.RefreshAll();
  std::int32_t index = 0;
  CMangaLayer& clipped = *Engine().AddLayer32(&index, false);
  clipped.GetTile32().FillRect(0, 0, 400, 300, 0xFF0000FFu);
  clipped.SetClipping(true);
  clipped.RefreshAll();
  ASSERT_TRUE(base.IsClipBase());
  System().SetMultiThread(false);
  EXPECT_EQ(Shown(120, 115), 0xFF0000FFu) << "the clipping layer shows over its base";
  EXPECT_NE(Shown(50, 50), 0xFF0000FFu) << "and nowhere else";
  // Composed in one piece, the used rectangle holds the block and not the page. (A paint on one thread
  // composes in bands through the same buffers, so slot 0 is left with its last band's.)
  const NRECT page(0, 0, Engine().GetWidth(), Engine().GetHeight());
  CImage32 whole(page.w, page.h);
  View().GetDraw()->RenderRect(whole, true, page, 0, 1.0, false, -1, 0);
  const NRECT used = *base.GetClipRect(0);
  NRECT block;
  NRECT::Intersect(block, used, NRECT(100, 100, 40, 30));
  EXPECT_EQ(block.w, 40);
  EXPECT_EQ(block.h, 30);
  EXPECT_LT(used.h, 300);
}

TEST_F(ViewCanvas, TheGridGivesWayToASnapGuideWhenTheSettingSaysSo) {
  CMangaAlign& align = *doc.GetAlign();
  const auto picture = [&](bool grid, bool skip, std::int32_t mode) {
    System().GetGrid().SetVisible(grid);
    System().SetSkipGrid(skip);
    align.SetMode(mode);
    Shown(0, 0);
    return doc.GetWindow().GetFront();
  };
  const CImage32 bare = picture(false, false, 0);
  EXPECT_FALSE(SameImage(picture(true, true, 0), bare)) << "without a guide the grid shows";
  const CImage32 guided = picture(false, false, 2);
  EXPECT_TRUE(SameImage(picture(true, true, 2), guided)) << "a guide with the setting hides the grid";
  EXPECT_FALSE(SameImage(picture(true, false, 2), guided)) << "without the setting the grid stays";
}

TEST_F(ViewCanvas, AClickWithTheLayerPickKeyPicksAnObjectsLayerAndAMaterialImagesLayer) {
  std::int32_t vectorIndex = 0;
  CMangaLayer& vectors = *Engine().AddVectorLayer(&vectorIndex, false);
  CMangaVector* object = vectors.GetVectors().Insert(0);
  ASSERT_NE(object, nullptr);
  object->SetEngine(&Engine());
  object->SetRect(200, 100, 80, 60);
  vectors.RefreshAll();
  std::int32_t imageIndex = 0;
  CMangaLayer& material = *Engine().AddLayer32(&imageIndex, false);
  CImage32 picture(40, 40);
  picture.Fill(0xFF2080F0u);
  CMangaLayerOverlayProp prop;  // centred on (80, 200)
  prop.x = 80;
  prop.y = 200;
  ASSERT_NE(material.GetOverlay().AddImage(0, picture, prop, true), nullptr);
  Engine().SetActiveLayer(0);

  CMangaEvent& event = *doc.GetEvent();
  doc.GetTool().SelectBrush();
  const auto pickAt = [&](double x, double y) {
    Engine().SetActiveLayer(0);
    double cx = 0;
    double cy = 0;
    doc.CanvasToClient(x, y, cx, cy);
    event.KeyDown(&doc.GetWindow(), VirtualKey::A);
    event.MouseDown(&doc.GetWindow(), 1, cx, cy, 1.0);
    event.MouseUp(&doc.GetWindow(), 1, cx, cy, 1.0);
    event.KeyUp(&doc.GetWindow(), VirtualKey::A);
    return Engine().GetActiveIndex();
  };
  EXPECT_EQ(pickAt(240, 130), vectorIndex) << "inside the rectangle";
  EXPECT_EQ(pickAt(85, 205), imageIndex) << "on the image";
  EXPECT_EQ(pickAt(350, 30), 0) << "on bare paper nothing is picked";
}

TEST_F(ViewCanvas, ARectangleDraggedWithTheSelectToolShowsInTheSelectionsThumbnailAndMemory) {
  CMangaEvent& event = *doc.GetEvent();
  doc.GetTool().SelectSelectRect();
  // The left half of the 400 x 300 canvas.
  double x0 = 0;
  double y0 = 0;
  double x1 = 0;
  double y1 = 0;
  doc.CanvasToClient(0, 0, x0, y0);
  doc.CanvasToClient(200, 300, x1, y1);
  event.MouseDown(&doc.GetWindow(), 1, x0, y0, 1.0);
  event.MouseMove(&doc.GetWindow(), 1, (x0 + x1) / 2, (y0 + y1) / 2, 1.0);
  event.MouseMove(&doc.GetWindow(), 1, x1, y1, 1.0);
  event.MouseUp(&doc.GetWindow(), 1, x1, y1, 1.0);
  CMangaSelect& select = *Engine().GetActiveSelect();
  ASSERT_EQ(select.GetMask().GetPixel(100, 150), 255);
  ASSERT_EQ(select.GetMask().GetPixel(300, 150), 0);
  // 50 x 37 keeps the canvas's aspect within 50 x 50.
  const CImage8& thumbnail = select.GetThumbnail();
  ASSERT_EQ(thumbnail.GetWidth(), 50);
  EXPECT_EQ(thumbnail.GetHeight(), 37);
  EXPECT_EQ(thumbnail.GetPixel(12, 18), 255);
  EXPECT_EQ(thumbnail.GetPixel(37, 18), 0);
  // The reduced levels count with the mask.
  EXPECT_EQ(select.GetMemorySize(), select.GetMask().GetTileBytes() + select.GetMipmap().GetLevelBytes());
  EXPECT_GT(select.GetMipmap().GetLevelBytes(), 0);
}

// With the merged-image cache on and complete, as the benchmark window leaves it, the view draws the
// cache instead of walking the layers; an invalidation sends it back to the layers.
TEST_F(ViewCanvas, ACompleteMergedCacheStandsInForTheLayers) {
  CMangaLayer& layer = *Engine().GetActiveLayer();
  layer.GetTile32().FillRect(100, 100, 60, 40, kRed);
  layer.RefreshAll();
  CMangaEngineMerged& merged = Engine().GetMerged();
  merged.SetEnabled(true);
  for (std::int32_t percent = 0; !merged.RenderNext(percent);) {
  }
  ASSERT_TRUE(merged.IsComplete());
  layer.GetTile32().FillRect(100, 100, 60, 40, 0xFF0000FFu);
  layer.RefreshAll();
  View().ClearScrollCache();
  View().Paint(&doc.GetWindow());
  EXPECT_EQ(FrontAt(130, 120), kRed) << "the cache's picture";
  EXPECT_EQ(Shown(130, 120), 0xFF0000FFu) << "invalidated, the layers again";
  merged.SetEnabled(false);
}

TEST_F(ViewCanvas, SelectedObjectsFollowTheMoveToolWhileItDrags) {
  std::int32_t index = 0;
  CMangaLayer& vectors = *Engine().AddVectorLayer(&index, false);
  CMangaVector* object = vectors.GetVectors().Insert(0);
  ASSERT_NE(object, nullptr);
  object->SetEngine(&Engine());
  object->SetRect(100, 100, 40, 40);
  vectors.GetVectors().SetSelected(0, true);
  vectors.RefreshAll();
  Engine().SetActiveLayer(index);
  ASSERT_EQ(Shown(120, 120), 0xFF000000u);
  CMangaEvent& event = *doc.GetEvent();
  doc.GetTool().SelectMove();
  double x0 = 0;
  double y0 = 0;
  double x1 = 0;
  double y1 = 0;
  doc.CanvasToClient(120, 120, x0, y0);
  doc.CanvasToClient(220, 120, x1, y1);
  event.MouseDown(&doc.GetWindow(), 1, x0, y0, 1.0);
  event.MouseMove(&doc.GetWindow(), 1, (x0 + x1) / 2, y0, 1.0);
  event.MouseMove(&doc.GetWindow(), 1, x1, y1, 1.0);
  // Before the release the rectangle shows 100 pixels to the right, and not where it was.
  EXPECT_EQ(Shown(220, 120), 0xFF000000u);
  EXPECT_NE(Shown(120, 120), 0xFF000000u);
  event.MouseUp(&doc.GetWindow(), 1, x1, y1, 1.0);
  EXPECT_EQ(Shown(220, 120), 0xFF000000u) << "and stays there once moved";
}

// Red over the grey checker: the guide lines (blend value 128) and the gap band (48) of the division
// preview; the checker alone is grey.
bool IsRedTinted(std::uint32_t c) {
  const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  return r - g > 30 && std::abs(g - b) <= 2;
}

// While the divide tool drags over a vector layer, the active frame shows its panel guides and the
// band of the gap a cut leaves, from the environment's gap settings; the release takes them away.
TEST(ViewDivisionPreview, TheDivideToolShowsTheFramesGapsWhileItDrags) {
  struct TCase {
    const char* name;
    bool toolGaps;      // the divide tool's own values in place of the environment's
    std::int32_t unit;  // environment: 0 millimetres, 1 pixels; the tool: 0 pixels, 1 millimetres
    std::int32_t marginY;
    std::int32_t expectedGap;  // rows of the band above the frame's inner edge
  };
  // Pixels: the value itself. Millimetres at 600 dpi: trunc(0.6 cm x 600 / 2.54) + 1 = 141 + 1. The
  // environment then holds 20 pixels, which the tool's own values must override.
  const TCase cases[] = {{"pixels", false, 1, 20, 20},
                         {"millimetres", false, 0, 6, 142},
                         {"the tool's pixels", true, 0, 30, 30},
                         {"the tool's millimetres", true, 1, 6, 142}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMangaBenchDoc doc(600, 600, 600, 600);
    CMangaEngine& engine = *doc.GetEngine();
    engine.SetDpi(600);
    doc.GetSystem()->SetFrameMarginUnit(c.toolGaps ? 1 : c.unit);
    doc.GetSystem()->SetFrameMarginX(c.toolGaps ? 20 : c.marginY);
    doc.GetSystem()->SetFrameMarginY(c.toolGaps ? 20 : c.marginY);
    CMangaControl& control = *doc.GetControl();
    control.divideUseEnv = !c.toolGaps;
    control.divideX = control.divideY = c.marginY;
    control.divideUnitX = control.divideUnitY = c.unit;
    std::int32_t index = 0;
    CMangaLayer& layer = *engine.AddVectorLayer(&index, false);
    CMangaVector* frame = layer.GetVectors().Insert(0);
    ASSERT_NE(frame, nullptr);
    frame->SetEngine(&engine);
    frame->SetFrameRect(150, 250, 300, 200, 4);
    layer.RefreshAll();
    engine.SetActiveLayer(index);
    doc.GetTool().SelectDivideFrame();
    CBenchWindow& window = doc.GetWindow();
    CMangaView& view = *doc.GetView();
    view.Paint(&window);
    const auto front = [&](std::int32_t x, std::int32_t y) {
      double cx = 0, cy = 0;
      doc.CanvasToClient(x, y, cx, cy);
      return window.GetFront().GetPixel(static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy));
    };
    ASSERT_FALSE(IsRedTinted(front(300, 200)));

    // The line is dragged left of the frame, so that the release cuts nothing.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    doc.CanvasToClient(60, 40, x0, y0);
    doc.CanvasToClient(60, 560, x1, y1);
    CMangaEvent& event = *doc.GetEvent();
    event.MouseDown(&window, 1, x0, y0, 1.0);
    event.MouseMove(&window, 1, x1, (y0 + y1) / 2, 1.0);
    event.MouseMove(&window, 1, x1, y1, 1.0);
    // The guide lines cross the whole canvas along the inner edges; the first pair of red rows in
    // column 2, left of the band, ends on the inner top edge.
    std::int32_t innerTop = -1;
    for (std::int32_t y = 1; y < 600 && innerTop < 0; ++y) {
      if (IsRedTinted(front(2, y - 1)) && IsRedTinted(front(2, y))) innerTop = y;
    }
    ASSERT_GE(innerTop, 250);
    ASSERT_LE(innerTop, 256);
    EXPECT_TRUE(IsRedTinted(front(300, innerTop - c.expectedGap))) << "the band starts a gap above the edge";
    EXPECT_FALSE(IsRedTinted(front(300, innerTop - c.expectedGap - 1)));
    EXPECT_FALSE(IsRedTinted(front(300, 60)));

    event.MouseUp(&window, 1, x1, y1, 1.0);
    EXPECT_EQ(layer.GetVectors().GetCount(), 1);
    EXPECT_FALSE(IsRedTinted(front(2, innerTop)));
    EXPECT_FALSE(IsRedTinted(front(300, innerTop - c.expectedGap)));

    // A drag cut short asks for the repaint that takes the guides away.
    event.MouseDown(&window, 1, x0, y0, 1.0);
    EXPECT_TRUE(view.IsDivisionPreview());
    EXPECT_NE(event.Reset(false) & Refresh::DocumentRepaint, 0u);
    EXPECT_FALSE(view.IsDivisionPreview());
  }
}

// A 3D scene of one turned box, its 640 x 480 frame at (80, 60), on a vector layer of its own.
CMangaVector* AddBoxScene(CMangaEngine& engine) {
  std::int32_t vectorIndex = 0;
  CMangaLayer& layer = *engine.AddVectorLayer(&vectorIndex, false);
  CMangaVector* scene = layer.GetVectors().Insert(0);
  if (scene == nullptr) return nullptr;
  scene->SetEngine(&engine);
  scene->Set3D(u"scene");
  CObject3D* box = scene->GetObjects3D()->AddBox(0xff0000ff);
  if (box == nullptr) return nullptr;
  box->ry = 0.6;
  box->rx = 0.3;
  scene->SetPosition(80, 60);
  layer.RefreshAll();
  return scene;
}

// The scene's vanishing points in document pixels, from the scene drawn once at the document's own
// scale over its frame.
std::vector<CVector2d> ReferenceVanishingPoints(CMangaVector& scene) {
  std::vector<CVector2d> reference;
  CScene3D& s = scene.GetScene3D();
  CImage32 picture(640, 480), shadow(640, 480);
  s.SetCollectGuides(true);
  s.Render(picture, shadow, NRECT(0, 0, 640, 480));
  for (const CVector2d& p : s.GetVanishingPoints()) reference.emplace_back(p.x + 80, p.y + 60);
  return reference;
}

// A stroke with the 3D guide on a raster layer follows a vanishing point of the scene as the view last
// drew it, whatever the zoom and scroll: the view takes the guides back to document pixels.
TEST(ViewPerspectiveGuide, AStrokeFollowsTheScenesVanishingPointAtAnyZoom) {
  CMangaBenchDoc doc(800, 600, 400, 300);
  CMangaEngine& engine = *doc.GetEngine();
  CMangaVector* scene = AddBoxScene(engine);
  ASSERT_NE(scene, nullptr);
  std::int32_t inkIndex = 0;
  CMangaLayer& ink = *engine.AddLayer8(&inkIndex, false);
  engine.SetActiveLayer(inkIndex);
  const std::vector<CVector2d> reference = ReferenceVanishingPoints(*scene);
  ASSERT_FALSE(reference.empty());

  CMangaView& view = *doc.GetView();
  CBenchWindow& window = doc.GetWindow();
  for (const double zoom : {0.5, 0.25}) {
    SCOPED_TRACE(zoom);
    view.GetInfo()->SetZoomClamped(zoom);
    view.GetInfo()->SetScroll(37, -21);
    view.InvalidateAll();
    view.Paint(&window);
    const std::vector<CVector2d>& points = scene->GetScene3D().GetVanishingPoints();
    ASSERT_EQ(points.size(), reference.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      // One raster pixel at the level scale is 1 / L document pixels.
      EXPECT_NEAR(points[i].x, reference[i].x, 2 / zoom + std::fabs(reference[i].x) * 0.01) << i;
      EXPECT_NEAR(points[i].y, reference[i].y, 2 / zoom + std::fabs(reference[i].y) * 0.01) << i;
    }
  }

  // A shaky stroke headed for the first vanishing point lands on the line from it through the press.
  view.GetInfo()->SetZoomClamped(0.5);
  view.InvalidateAll();
  view.Paint(&window);
  doc.GetAlign()->SetMode(static_cast<std::int32_t>(SnapMode::Perspective3D));
  doc.GetTool().SelectBrush();
  doc.GetControl()->GetBrush().SetSize(5.0);
  const CVector2d down(300, 400);
  const double length = std::hypot(reference[0].x - down.x, reference[0].y - down.y);
  const CVector2d along((reference[0].x - down.x) / length, (reference[0].y - down.y) / length);
  CMangaEvent& event = *doc.GetEvent();
  for (int k = 0; k <= 30; ++k) {
    const double shake = k < 3 || k == 30 ? 0.0 : 20 * std::sin(k * 0.7);
    double cx = 0, cy = 0;
    doc.CanvasToClient(down.x + along.x * k * 6 - along.y * shake, down.y + along.y * k * 6 + along.x * shake,
                       cx, cy);
    if (k == 0) {
      event.MouseDown(&window, 1, cx, cy, 1.0);
    } else if (k == 30) {
      event.MouseUp(&window, 1, cx, cy, 1.0);
    } else {
      event.MouseMove(&window, 1, cx, cy, 1.0);
    }
  }
  double nearest = 1e9;
  std::int64_t inked = 0;
  for (const CVector2d& vp : reference) {
    const double dx = vp.x - down.x, dy = vp.y - down.y, d = std::hypot(dx, dy);
    double farthest = 0;
    inked = 0;
    for (std::int32_t y = 0; y < 600; ++y) {
      for (std::int32_t x = 0; x < 800; ++x) {
        if (ink.GetTile8().GetPixel(x, y) == 0) continue;
        ++inked;
        farthest = std::max(farthest, std::fabs((x + 0.5 - down.x) * dy - (y + 0.5 - down.y) * dx) / d);
      }
    }
    nearest = std::min(nearest, farthest);
  }
  EXPECT_GT(inked, 50);
  EXPECT_LT(nearest, 6.0) << "the shake of 20 pixels is gone";
}

// The guide needs the scene's guides where the user draws, which is often away from the scene's frame:
// a view that opens on another part of the page has them all the same.
TEST(ViewPerspectiveGuide, TheScenesGuidesAreThereWhenItsFrameLiesOutOfView) {
  CMangaBenchDoc doc(2000, 1500, 400, 300);
  CMangaEngine& engine = *doc.GetEngine();
  CMangaVector* scene = AddBoxScene(engine);
  ASSERT_NE(scene, nullptr);
  const std::vector<CVector2d> reference = ReferenceVanishingPoints(*scene);
  ASSERT_FALSE(reference.empty());
  CMangaView& view = *doc.GetView();
  // At 200 % the view shows about 200 x 150 document pixels around (1700, 1300), far from the frame.
  view.GetInfo()->SetZoomClamped(2.0);
  view.ScrollToCenterOn(1700, 1300);
  view.InvalidateAll();
  view.Paint(&doc.GetWindow());
  const std::vector<CVector2d>& points = scene->GetScene3D().GetVanishingPoints();
  ASSERT_EQ(points.size(), reference.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].x, reference[i].x, 1.0 + std::fabs(reference[i].x) * 0.01) << i;
    EXPECT_NEAR(points[i].y, reference[i].y, 1.0 + std::fabs(reference[i].y) * 0.01) << i;
  }
}

}  // namespace
}  // namespace zenk
