// The layer panel's commands as the canvas shows them afterwards: what the document window presents at
// full size and reduced, the layer's thumbnail and the hover preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cstdint>

#include "core/engine/layer_overlay.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/view/manga_view.h"
#include "core/view/view_info.h"
#include "platform/image_panel.h"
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

TEST(LayerCanvas, RestingOnARowPreviewsTheLayersPixelsOnTheCanvas) {
  TCanvas t;
  t.Engine().GetActiveLayer()->GetTile32().FillRect(0, 0, 500, 700, kRed);
  std::int32_t index = 0;
  CMangaLayer& grey = *t.Engine().AddLayer8(&index, false);
  grey.GetTile8().FillRect(0, 0, 500, 700, 255);
  for (std::int32_t i = 0; i < 2; ++i) t.Engine().GetLayerAt(i)->RefreshAll();
  t.host.System().SetLayerPreview(true);
  t.panel.ActiveDocumentChanged();
  // The 500 x 700 layers show at their half level (250 x 350), the first to fit in the 640 x 480 view,
  // centred on the canvas: the middle of the view is the middle of the layer.
  struct TCase {
    int row;  // from the top of the list
    std::uint32_t colour;
  };
  for (const TCase c : {TCase{1, kRed}, TCase{0, 0xFF000000u}}) {
    SCOPED_TRACE(c.row);
    QTest::mouseMove(t.panel.PaintBoxList, QPoint(120, c.row * 40 + 20));
    ASSERT_TRUE(t.panel.IsPreviewing());
    const CImage32& front = t.host.document->GetWindow().GetFront();
    EXPECT_EQ(front.GetPixel(320, 240), c.colour);
    EXPECT_EQ(front.GetPixel(320 - 125 + 10, 240 - 175 + 10), c.colour);
    QTest::mouseMove(t.panel.PaintBoxList, QPoint(10, c.row * 40 + 20));
  }
}

TEST(LayerCanvas, MergeDownPaintsTheMaterialImagesWithTheUpperLayersOpacity) {
  TCanvas t;
  std::int32_t index = 0;
  CMangaLayer& upper = *t.Engine().AddLayer32(&index, false);
  CImage32 picture(40, 40);
  picture.Fill(0xFF2080F0u);
  CMangaLayerOverlayProp prop;  // centred on (100, 100)
  prop.x = 100;
  prop.y = 100;
  ASSERT_NE(upper.GetOverlay().AddImage(0, picture, prop, true), nullptr);
  upper.SetAlpha(128);
  t.Engine().SetActiveLayer(index);
  t.panel.ActiveDocumentChanged();
  ASSERT_TRUE(t.panel.CanMergeDown());
  t.panel.MergeDown();
  ASSERT_EQ(t.Engine().GetLayers().GetCount(), 1);
  CMangaLayer& merged = *t.Engine().GetLayerAt(0);
  EXPECT_FALSE(merged.GetOverlay().HasItems()) << "the image is in the pixels now";
  // Half the image's blue over the transparent lower layer: 128 of alpha, the colour as it was.
  const std::uint32_t pixel = merged.GetTile32().GetPixel(100, 100);
  EXPECT_NEAR(static_cast<int>(pixel >> 24), 128, 1);
  EXPECT_EQ(pixel & 0xFFFFFFu, 0x2080F0u);
  EXPECT_EQ(merged.GetTile32().GetPixel(60, 60) >> 24, 0u) << "outside the image nothing was drawn";
}

}  // namespace
}  // namespace zenk
