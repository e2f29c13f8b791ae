/*
 * Converts layers between 1-bit line art, 8-bit grey and 32-bit colour and checks the pixels, the
 * layer colour and the planes left behind. A layer keeps its object through a conversion: the kind
 * changes, the plane of the new kind is filled and the old one is emptied. The later cases bake a
 * halftone into grey values, drop a layer to a smaller depth when that is lossless, and render a
 * layer to an image.
 */
#include <gtest/gtest.h>

#include "core/engine/manga_engine.h"

namespace zenk {
namespace {

TEST(KindConversion, GreyToLineArtByThreshold) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(200, 100, LayerKind::Bit8);
  CMangaLayer& layer = *engine.GetLayerAt(0);
  layer.GetTile8().SetPixel(1, 1, 127);
  layer.GetTile8().SetPixel(2, 1, 128);
  layer.GetTile8().SetPixel(150, 50, 255);
  engine.ConvertTo1bpp(layer);
  EXPECT_TRUE(layer.Is1bpp());
  // Grey values are ink density, so 128 and above become ink and 127 becomes paper.
  EXPECT_EQ(layer.GetTile1().GetPixel(1, 1), 0);
  EXPECT_EQ(layer.GetTile1().GetPixel(2, 1), 1);
  EXPECT_EQ(layer.GetTile1().GetPixel(150, 50), 1);
  EXPECT_EQ(layer.GetTile8().CountTiles(), 0);
  // The layer is the active one, so the engine's 1-bit capture has to follow the conversion.
  EXPECT_EQ(engine.GetCapture1().GetPixel(2, 1), 1);
}

TEST(KindConversion, ColourToLineArtOverWhite) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(64, 64, LayerKind::Bit32);
  CMangaLayer& layer = *engine.GetLayerAt(0);
  // Black at alpha 0x80 over white gives 255 - 128 = 127, dark enough for ink; at 0x7F it gives
  // 128, which counts as paper.
  layer.GetTile32().SetPixel(3, 3, 0x80000000u);
  layer.GetTile32().SetPixel(4, 3, 0x7F000000u);
  engine.ConvertTo1bpp(layer);
  EXPECT_EQ(layer.GetTile1().GetPixel(3, 3), 1);
  EXPECT_EQ(layer.GetTile1().GetPixel(4, 3), 0);
}

TEST(KindConversion, LineArtToGreyWithColourAsDensity) {
  for (const bool density : {true, false}) {
    CMangaEngine engine(nullptr, nullptr);
    engine.NewCanvas(64, 64, LayerKind::Bit1);
    CMangaLayer& layer = *engine.GetLayerAt(0);
    layer.SetColor(0xFF0000FFu);
    layer.GetTile1().SetPixel(5, 6, 1);
    engine.ConvertTo8bpp(layer, density);
    // Blue has luminance 29, so as a density it becomes 255 - 29 = 226 and the layer colour turns
    // black, as the tone now sits in the values. Without density the ink stays at 255 and the
    // layer keeps its blue.
    EXPECT_EQ(layer.GetTile8().GetPixel(5, 6), density ? 226 : 255);
    EXPECT_EQ(layer.GetColor(), density ? 0xFF000000u : 0xFF0000FFu);
  }
}

TEST(KindConversion, ToColourPaintsTheLayerColourAndEmptiesOldTargets) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(300, 200, LayerKind::Bit8);
  CMangaLayer& layer = *engine.GetLayerAt(0);
  layer.SetColor(0xFF00FF00u);
  // A stale 32-bit plane from before a crop must not survive the conversion.
  layer.GetTile32().Resize(500, 500);
  layer.GetTile32().SetPixel(450, 450, 0xFFFFFFFFu);
  layer.GetTile8().SetPixel(10, 10, 255);
  engine.ConvertTo32bpp(layer);
  EXPECT_EQ(layer.GetWidth(), 300);
  EXPECT_EQ(layer.GetTile32().GetPixel(10, 10), 0xFF00FF00u);
  // One tile, the one holding (10, 10), shows that the stale pixel at (450, 450) is gone.
  EXPECT_EQ(layer.GetTile32().CountTiles(), 1);
  // Converting to the kind it has changes nothing and leaves the busy flag alone.
  engine.SetBusy(true);
  engine.ConvertTo32bpp(layer);
  EXPECT_TRUE(engine.IsBusy());
}

TEST(KindConversion, FixingTheHalftoneBakesTheScreenIntoTheValues) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(200, 100, LayerKind::Bit8);
  CMangaLayer& layer = *engine.GetLayerAt(0);
  layer.SetHalftone(1, 60, true);
  layer.GetTile8().FillRect(0, 0, 200, 100, 100);
  // The screened dots are read from the layer's 1-bit plane, which has to be refreshed after the
  // fill. They are copied before FixHalftone, so the comparison does not depend on what that call
  // leaves in the plane.
  layer.RefreshAll();
  CImageTile1 screened;
  screened.CopyFrom(layer.GetTile1());
  engine.FixHalftone();
  EXPECT_EQ(layer.GetHalftoneType(), 0);
  // The baked values are the dots the screen showed.
  for (std::int32_t y = 0; y < 100; ++y) {
    for (std::int32_t x = 0; x < 200; ++x) {
      ASSERT_EQ(layer.GetTile8().GetPixel(x, y), screened.GetPixel(x, y) ? 255 : 0) << x << "," << y;
    }
  }
  EXPECT_TRUE(layer.ReduceBitDepth());  // only 0 and 255 are left
}

TEST(KindConversion, ReduceBitDepthOnlyWhenNothingIsLost) {
  struct TCase {
    const char* name;
    std::uint32_t a, b;  // two pixels of a 32-bit layer
    bool reduces;
    LayerKind kind;
  };
  // One opaque colour fits 1 bit, with the colour moved to the layer. One colour at several alphas
  // needs 8 bits, with the alpha as the value. Two colours cannot share one layer colour, so the
  // layer stays as it is.
  const TCase cases[] = {
      {"opaque red", 0xFFFF0000u, 0xFFFF0000u, true, LayerKind::Bit1},
      {"red of two alphas", 0x80FF0000u, 0xFFFF0000u, true, LayerKind::Bit8},
      {"two opaque colours", 0xFFFF0000u, 0xFF00FF00u, false, LayerKind::Bit32},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMangaEngine engine(nullptr, nullptr);
    engine.NewCanvas(200, 200, LayerKind::Bit32);
    CMangaLayer& layer = *engine.GetLayerAt(0);
    layer.GetTile32().SetPixel(10, 10, c.a);
    layer.GetTile32().SetPixel(150, 150, c.b);
    EXPECT_EQ(layer.ReduceBitDepth(), c.reduces);
    EXPECT_EQ(layer.GetKind(), c.kind);
    if (!c.reduces) continue;
    // The layer colour is opaque even where the first pixel had alpha 0x80; that alpha lives on as
    // the grey value.
    EXPECT_EQ(layer.GetColor(), 0xFFFF0000u);
    EXPECT_EQ(layer.GetTile32().CountTiles(), 0);
    if (c.kind == LayerKind::Bit8) {
      EXPECT_EQ(layer.GetTile8().GetPixel(10, 10), 0x80);
    } else {
      EXPECT_EQ(layer.GetTile1().GetPixel(150, 150), 1);
    }
  }
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(64, 64, LayerKind::Bit8);
  engine.GetLayerAt(0)->GetTile8().SetPixel(1, 1, 128);
  // 128 is neither empty nor full, so 1 bit could not hold it.
  EXPECT_FALSE(engine.GetLayerAt(0)->ReduceBitDepth());
}

TEST(KindConversion, RenderToImageDrawsGreyInBlack) {
  CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(64, 64, LayerKind::Bit8);
  CMangaLayer& layer = *engine.GetLayerAt(0);
  layer.SetColor(0xFFFF0000u);
  CImage32 image;
  // An empty layer has nothing to render and reports false.
  EXPECT_FALSE(layer.RenderToImage(image));
  layer.GetTile8().FillRect(10, 20, 5, 4, 255);
  ASSERT_TRUE(layer.RenderToImage(image));
  // The image is cropped to the drawn area, so its (0, 0) is layer pixel (10, 20). It is black
  // although the layer colour is red.
  EXPECT_EQ(image.GetWidth(), 5);
  EXPECT_EQ(image.GetHeight(), 4);
  EXPECT_EQ(image.GetPixel(0, 0), 0xFF000000u);
}

}  // namespace
}  // namespace zenk
