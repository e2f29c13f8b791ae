/*
 * Checks the reduced pictures of a document: the scaled render, the opaque document image and the
 * layer preview shown over a view. Scaled renders are compared pixel by pixel with rows composed
 * by the engine's raster, so the export path is the reference. Layer previews are read from the
 * view's backing image, while a counting window records whether anything was presented. The
 * VectorPage fixture adds a page with a frame item and a vector object for the cases that depend
 * on drawn objects.
 */
#include "core/view/document_preview.h"

#include <gtest/gtest.h>

#include "core/engine/layer_overlay.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/vector/manga_vector.h"
#include "core/view/manga_view.h"
#include "core/view/view_window.h"
#include "support/page_fixture.h"

namespace zenk {
namespace {

// Ignores the pixels and counts the calls; tests inspect the backing image instead. An unchanged
// count shows that a preview call did nothing.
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
  // One row high and reused for each y, so the reference needs no second full-size image.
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
  // Colours the left half and leaves the rest empty. With the checkerboard switched on, the empty
  // half must still come out white.
  engine.GetLayerAt(0)->GetTile32().FillRect(0, 0, 1500, 1000, 0xFF0000FFu);
  engine.GetLayerAt(0)->RefreshAll();
  // A tiny marked image stands in for the navigator's, so any resize or repaint by the render
  // would show.
  engine.GetNaviImage().Resize(3, 3);
  engine.GetNaviImage().Fill(0xFF123456u);
  CImage32 image(100, 33);
  RenderDocumentImage(engine, image);
  // 100 of 3000 pixels: the document is composed at 1/16 (187 pixels) and reduced.
  EXPECT_DOUBLE_EQ(engine.GetNaviScale(), 1.0 / 16);
  EXPECT_EQ(engine.GetNaviSource().GetWidth(), 187);
  // One image pixel covers 30 of the document: column 10 falls near x 300, inside the blue, and
  // column 90 near x 2700, beyond its edge at 1500.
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
  // A known grey under the preview, so a pixel that keeps it was not drawn on.
  view.GetScreenImage()->Fill(0xFF808080u);
  CCountingWindow window;
  // 400 x 300 does not fit in 300 x 200; level 1 (200 x 150) does, centred at (50, 25).
  for (std::int32_t layer : {0, 1}) {
    SCOPED_TRACE(layer);
    ShowLayerPreview(&window, view, layer);
    const CImage32& backing = *view.GetBackingImage();
    EXPECT_EQ(backing.GetPixel(49, 25), 0xFF808080u);
    EXPECT_NE(backing.GetPixel(50, 25), 0xFF808080u);
    // One pixel inside the left edge at mid height, 25 + 150 / 2 = 100. Red must exceed blue by
    // more than 40 for the active layer and not for the other.
    const std::uint32_t inset = backing.GetPixel(51, 100);
    const bool red = ((inset >> 16) & 0xFF) > (inset & 0xFF) + 40;
    EXPECT_EQ(red, layer == engine.GetActiveIndex());
  }
  EXPECT_EQ(window.presents, 2);
  // There is no layer 7, so nothing is presented and the count stays at 2.
  ShowLayerPreview(&window, view, 7);
  EXPECT_EQ(window.presents, 2);
}

// A page of panel frames drawn as objects and as a material frame item: the navigator, the thumbnail and
// the printed page all come from this render, so both must show as the export has them.
class VectorPage : public ::testing::Test {
 protected:
  VectorPage() {
    engine.NewCanvas(320, 200, LayerKind::Bit32);
    engine.SetCheckerBG(false);
    CMangaLayerOverlayProp frame;
    frame.x0 = 20;
    frame.y0 = 20;
    frame.x1 = 120;
    frame.y1 = 100;
    engine.GetLayerAt(0)->GetOverlay().AddFrame(-1, frame, true, true);
    vector = engine.AddVectorLayer(&vectorIndex, false);
    CMangaVector* object = vector->GetVectors().Insert(0);
    object->SetEngine(&engine);
    object->SetRect(160, 40, 120, 90);
    object->SetColor(0x3060C0);
  }
  // Declared before the engine, which takes its address: members are built in this order and
  // destroyed in reverse, so the system outlives the engine.
  CMangaSystem system;
  CMangaEngine engine{nullptr, &system};
  std::int32_t vectorIndex = 0;
  CMangaLayer* vector = nullptr;
};

TEST_F(VectorPage, ScaledDocumentShowsObjectsAndMaterialItemsAsExported) {
  // Sizing the cache to the full page brings the navigator scale to 1.0, which allows an exact
  // comparison with the export.
  engine.ResizeVectorCache(engine.GetWidth(), engine.GetHeight());
  ASSERT_DOUBLE_EQ(engine.GetNaviScale(), 1.0);
  CMangaView view;
  view.SetEngine(&engine);
  CImage32 scaled(engine.GetWidth(), engine.GetHeight());
  RenderScaledDocument(view, scaled, engine.GetNaviScale(), engine.GetBackgroundArgb());
  TMangaMergeOption option;
  option.backColor = engine.GetBackgroundArgb();
  CImage32 row(engine.GetWidth(), 1);
  std::int32_t inked = 0;
  for (std::int32_t y = 0; y < engine.GetHeight(); ++y) {
    engine.GetRaster().Compose(row, option, y, 0);
    for (std::int32_t x = 0; x < engine.GetWidth(); ++x) {
      ASSERT_EQ(scaled.GetPixel(x, y), row.GetPixel(x, 0)) << x << ", " << y;
      // Counts pixels that differ from the background, so two equally blank pictures cannot pass.
      inked += row.GetPixel(x, 0) != engine.GetBackgroundArgb();
    }
  }
  EXPECT_GT(inked, 1000) << "the frame item and the object are drawn";
}

TEST_F(VectorPage, AVectorLayerPreviewShowsItsObjectsAtSevenTenthsOfTheView) {
  CMangaView view;
  view.SetEngine(&engine);
  view.SetClientSize(400, 300);
  view.GetScreenImage()->Fill(0xFF808080u);
  CCountingWindow window;
  ShowLayerPreview(&window, view, vectorIndex);
  EXPECT_EQ(window.presents, 1);
  // 280 x 210 fitted to 320 x 200 gives 280 x 175, centred at (60, 63); the object (160, 40, 120, 90)
  // lands at 0.875 of its size.
  const CImage32& backing = *view.GetBackingImage();
  EXPECT_EQ(backing.GetPixel(59, 150), 0xFF808080u);
  EXPECT_NE(backing.GetPixel(61, 150), 0xFF808080u);
  // At 0.875 the object spans x 140 to 245 and y 35 to 113.75 within the preview. (190, 70) is
  // inside it and (100, 70) lies to its left. The colour was set without alpha and shows opaque.
  EXPECT_EQ(backing.GetPixel(60 + 190, 63 + 70), 0xFF3060C0u);
  EXPECT_NE(backing.GetPixel(60 + 100, 63 + 70), 0xFF3060C0u);
}

}  // namespace
}  // namespace zenk
