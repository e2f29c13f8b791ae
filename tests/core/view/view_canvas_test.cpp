// The document window's picture as the user meets it: a document edited through the input dispatcher
// and its commands, painted by the view, read back from what the window was handed.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/edit/input/manga_event.h"
#include "core/engine/layer_overlay.h"
#include "core/engine/manga_align.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_system.h"
#include "core/engine/tool/tool_state.h"
#include "core/vector/manga_vector.h"
#include "core/view/manga_view.h"
#include "core/view/view_info.h"
#include "support/bench_doc.h"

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

bool SameImage(const CImage32& a, const CImage32& b) {
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
  for (std::int32_t y = 0; y < a.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < a.GetWidth(); ++x) {
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    }
  }
  return true;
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

}  // namespace
}  // namespace zenk
