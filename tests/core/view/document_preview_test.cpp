#include "core/view/document_preview.h"

#include <gtest/gtest.h>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/view/manga_view.h"
#include "core/view/view_window.h"
#include "support/page_fixture.h"

namespace zenk {
namespace {

class CCountingWindow : public IViewWindow {
 public:
  void PresentRect(const CImage32&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   std::int32_t) override {
    ++presents;
  }
  int presents = 0;
};

TEST(DocumentPreview, ScaledDocumentAtFullSizeIsTheExportWithGreyTones) {
  CMangaSystem system;
  CMangaEngine engine(nullptr, &system);
  frelin_test::BuildSamplePage(engine, 0.06);
  engine.SetCheckerBG(false);
  CMangaView view;
  view.SetEngine(&engine);
  CImage32 scaled(engine.GetWidth(), engine.GetHeight());
  RenderScaledDocument(view, scaled, 1.0, engine.GetBackgroundArgb());
  TMangaMergeOption option;
  option.backColor = engine.GetBackgroundArgb();
  option.halftoneAsGray = 1;
  option.drawDraft = 1;
  CImage32 row(engine.GetWidth(), 1);
  for (std::int32_t y = 0; y < engine.GetHeight(); y += 7) {
    engine.GetRaster().Compose(row, option, y, 0);
    for (std::int32_t x = 0; x < engine.GetWidth(); ++x) {
      ASSERT_EQ(scaled.GetPixel(x, y), row.GetPixel(x, 0)) << x << ", " << y;
    }
  }
}

TEST(DocumentPreview, DocumentImageIsOpaqueOnWhiteAndLeavesTheNavigatorImage) {
  CMangaSystem system;
  CMangaEngine engine(nullptr, &system);
  engine.NewCanvas(3000, 1000, LayerKind::Bit32);
  engine.SetCheckerBG(true);
  engine.GetLayerAt(0)->GetTile32().FillRect(0, 0, 1500, 1000, 0xFF0000FFu);
  engine.GetLayerAt(0)->RefreshAll();
  engine.GetNaviImage().Resize(3, 3);
  engine.GetNaviImage().Fill(0xFF123456u);
  CImage32 image(100, 33);
  RenderDocumentImage(engine, image);
  // 100 of 3000 pixels: the document is composed at 1/16 (187 pixels) and reduced.
  EXPECT_DOUBLE_EQ(engine.GetNaviScale(), 1.0 / 16);
  EXPECT_EQ(engine.GetNaviSource().GetWidth(), 187);
  EXPECT_EQ(image.GetPixel(10, 10), 0xFF0000FFu);
  EXPECT_EQ(image.GetPixel(90, 10), 0xFFFFFFFFu);
  EXPECT_EQ(engine.GetNaviImage().GetWidth(), 3);
  EXPECT_EQ(engine.GetNaviImage().GetPixel(1, 1), 0xFF123456u);
}

TEST(DocumentPreview, HoveredLayerIsFramedRedWhenActive) {
  CMangaSystem system;
  CMangaEngine engine(nullptr, &system);
  engine.NewCanvas(400, 300, LayerKind::Bit32);
  std::int32_t index = 0;
  engine.AddLayer8(&index, false);
  for (std::int32_t i = 0; i < 2; ++i) engine.GetLayerAt(i)->RefreshAll();
  CMangaView view;
  view.SetEngine(&engine);
  view.SetClientSize(300, 200);
  view.GetScreenImage()->Fill(0xFF808080u);
  CCountingWindow window;
  // 400 x 300 does not fit in 300 x 200; level 1 (200 x 150) does, centred at (50, 25).
  for (std::int32_t layer : {0, 1}) {
    SCOPED_TRACE(layer);
    ShowLayerPreview(&window, view, layer);
    const CImage32& backing = *view.GetBackingImage();
    EXPECT_EQ(backing.GetPixel(49, 25), 0xFF808080u);
    EXPECT_NE(backing.GetPixel(50, 25), 0xFF808080u);
    const std::uint32_t inset = backing.GetPixel(51, 100);
    const bool red = ((inset >> 16) & 0xFF) > (inset & 0xFF) + 40;
    EXPECT_EQ(red, layer == engine.GetActiveIndex());
  }
  EXPECT_EQ(window.presents, 2);
  ShowLayerPreview(&window, view, 7);
  EXPECT_EQ(window.presents, 2);
}

}  // namespace
}  // namespace zenk
