// The layer panel's commands as the canvas shows them afterwards: what the document window presents at
// full size and reduced, the layer's thumbnail and the hover preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cstdint>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/view/manga_view.h"
#include "core/view/view_info.h"
#include "support/panel_host.h"
#include "ui/panels/layer/layer_win.h"

namespace zenk {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000;

struct TCanvas {
  TCanvas() : panel(host) {
    host.windows.Add(&panel);
    panel.SetClock([this] { return now; });
    panel.Dock().show();
    panel.Dock().resize(260, 400);
    panel.show();
    QApplication::processEvents();
    panel.ActiveDocumentChanged();
  }
  CMangaEngine& Engine() { return *host.ActiveEngine(); }
  CMangaView& View() { return *host.ActiveView(); }
  // The colour the document window shows at canvas point (x, y), scrolled to the middle, after a whole
  // paint at `zoom`.
  std::uint32_t Shown(double zoom, double x, double y) {
    View().GetInfo()->SetZoomClamped(zoom);
    View().ScrollToCenterOn(x, y);
    View().InvalidateAll();
    View().Paint(&host.document->GetWindow());
    double cx = 0;
    double cy = 0;
    host.document->CanvasToClient(x, y, cx, cy);
    return host.document->GetWindow().GetFront().GetPixel(static_cast<std::int32_t>(cx),
                                                          static_cast<std::int32_t>(cy));
  }

  CTestPanelHost host;
  std::uint32_t now = 100000;
  TFormLayer panel;
};

TEST(LayerCanvas, ARotatedLayerShowsTurnedAtEveryZoomAndInItsThumbnail) {
  TCanvas t;
  CMangaLayer& layer = *t.Engine().GetActiveLayer();
  ASSERT_TRUE(layer.Is32bpp());
  // A red block in the top left quarter of the 500 x 700 page, refreshed as a stroke would be.
  layer.GetTile32().FillRect(40, 40, 100, 50, kRed);
  layer.RefreshAll();
  t.panel.RotateLayerQuarter(2);
  // Turned by half: the block's centre (90, 65) goes to (410, 635).
  for (const double zoom : {1.0, 0.5, 0.25}) {
    SCOPED_TRACE(zoom);
    EXPECT_EQ(t.Shown(zoom, 410, 635), kRed);
    EXPECT_NE(t.Shown(zoom, 90, 65), kRed);
  }
  // The thumbnail shows the block at its bottom right.
  const CImage32& thumbnail = layer.GetThumbnail32();
  ASSERT_GT(thumbnail.GetWidth(), 4);
  const std::uint32_t corner =
      thumbnail.GetPixel(thumbnail.GetWidth() * 410 / 500, thumbnail.GetHeight() * 635 / 700);
  EXPECT_EQ(corner & 0xFFFFFF, kRed & 0xFFFFFF);
  EXPECT_NE(corner >> 24, 0u);
}

}  // namespace
}  // namespace zenk
