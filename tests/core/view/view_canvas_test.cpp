// The document window's picture as the user meets it: a document edited through the input dispatcher
// and its commands, painted by the view, read back from what the window was handed.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_system.h"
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

}  // namespace
}  // namespace zenk
