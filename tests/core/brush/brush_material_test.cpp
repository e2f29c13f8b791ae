// Brush tips: their pyramids, masks, relative sizes and the order they are handed out in; and the
// level and particle arithmetic of the material stamps.
#include <gtest/gtest.h>

#include "core/brush/manga_brush.h"
#include "core/brush/material/stroke_material.h"

namespace zenk {
namespace {

CImage32 Solid(std::int32_t w, std::int32_t h, std::uint32_t colour) {
  CImage32 image(w, h);
  image.Fill(colour);
  return image;
}

TEST(StrokeMaterial, PyramidHalvesWholeBlocksOnly) {
  // 5 x 3: level 1 is 2 x 1 from the blocks at (0, 0) and (2, 0); the fifth column and third row are
  // left out.
  CImage32 image(5, 3);
  const std::uint32_t columns[5] = {0xFF000000u, 0xFF0000FFu, 0xFF000010u, 0xFF000030u, 0xFFFFFFFFu};
  for (std::int32_t y = 0; y < 3; ++y) {
    for (std::int32_t x = 0; x < 5; ++x) image.SetPixel(x, y, columns[x]);
  }
  CStrokeMaterial tip;
  tip.SetImage(image);
  const CImage32* level1 = tip.GetColorMips().GetLevel(1);
  ASSERT_NE(level1, nullptr);
  EXPECT_EQ(level1->GetWidth(), 2);
  EXPECT_EQ(level1->GetHeight(), 1);
  EXPECT_EQ(level1->GetPixel(0, 0), 0xFF00007Fu);  // (0 + 255) * 2 / 4 with equal alphas
  // (0x10 + 0x30) * 2 / 4 = 0x20, from columns 2 and 3.
  EXPECT_EQ(level1->GetPixel(1, 0), 0xFF000020u);
  // Halving 2 x 1 again would leave no rows, so a side stops at one pixel and the pyramid still
  // runs to level 7.
  for (std::int32_t k = 2; k <= 7; ++k) {
    EXPECT_EQ(tip.GetColorMips().GetLevel(k)->GetWidth(), 1);
    EXPECT_EQ(tip.GetMaskMips().GetLevel(k)->GetHeight(), 1);
  }
  EXPECT_EQ(tip.GetColorMips().GetLevel(8), nullptr);
}

TEST(StrokeMaterial, MaskIsInkOverWhiteAndTranslucencyIsNoted) {
  CImage32 image(3, 1);
  image.SetPixel(0, 0, 0xFFFFFFFFu);
  image.SetPixel(1, 0, 0xFF000000u);
  image.SetPixel(2, 0, 0x00000000u);
  CStrokeMaterial tip;
  tip.SetImage(image);
  // Opaque white is no ink and opaque black full ink; the clear pixel is black too, but its zero
  // alpha lets the white through.
  EXPECT_EQ(tip.GetMaskImage().GetPixel(0, 0), 0);
  EXPECT_EQ(tip.GetMaskImage().GetPixel(1, 0), 255);
  EXPECT_EQ(tip.GetMaskImage().GetPixel(2, 0), 0);
  EXPECT_TRUE(tip.HasTranslucency());
  // The flag is worked out anew for a new image, and an alpha of 0xFE is enough to raise it.
  tip.SetImage(Solid(2, 2, 0xFF808080u));
  EXPECT_FALSE(tip.HasTranslucency());
  tip.SetImage(Solid(2, 2, 0xFE808080u));
  EXPECT_TRUE(tip.HasTranslucency());
}

TEST(StrokeMaterial, TipsKeepRelativeSizesAndComeInTurn) {
  CStrokeMaterialMulti tips;
  tips.SetTip(0, Solid(100, 20, 0xFF000000u));
  tips.SetTip(2, Solid(10, 50, 0xFF000000u));
  EXPECT_EQ(tips.Count(), 2);
  // The 0.5 agrees with the longer sides, 50 against 100. Slot 1 is still empty and answers 1.0.
  EXPECT_DOUBLE_EQ(tips.GetRelativeSize(0), 1.0);
  EXPECT_DOUBLE_EQ(tips.GetRelativeSize(2), 0.5);
  EXPECT_DOUBLE_EQ(tips.GetRelativeSize(1), 1.0);
  double scale = 0;
  // An empty slot and an index past the end both fall back to the first tip.
  EXPECT_EQ(&tips.GetAt(1, scale), &tips.GetFirst());
  EXPECT_EQ(&tips.GetAt(99, scale), &tips.GetFirst());
  tips.SetTip(1, Solid(100, 100, 0xFF000000u));
  CStrokeMaterial* order[4];
  // Tips are compared by address. GetInTurn starts at slot 0, unmoved by the GetAt calls before
  // it, and wraps round after the third.
  for (auto& tip : order) tip = &tips.GetInTurn(scale);
  EXPECT_EQ(order[0], &tips.GetAt(0, scale));
  EXPECT_EQ(order[1], &tips.GetAt(1, scale));
  EXPECT_EQ(order[2], &tips.GetAt(2, scale));
  EXPECT_EQ(order[3], order[0]);
  tips.ClearTips();
  EXPECT_EQ(tips.Count(), 1);
}

TEST(MaterialStamps, LevelAndParticleArithmetic) {
  double levelScale = 0;
  double residual = 0;
  // A 1000 px tip drawn at 100.
  EXPECT_EQ(SelectTipLevel(0.1, levelScale, residual), 3);
  // Level 3 is the smallest one not below the wanted scale: 1/8 >= 0.1 > 1/16, and the rest is 0.1
  // / 0.125 = 0.8.
  EXPECT_DOUBLE_EQ(levelScale, 0.125);
  EXPECT_DOUBLE_EQ(residual, 0.8);
  // 1/2 would be too small for 0.6, so the full image is used; 0.001 lies below 1/128 and gets the
  // last level.
  EXPECT_EQ(SelectTipLevel(0.6, levelScale, residual), 0);
  EXPECT_EQ(SelectTipLevel(0.001, levelScale, residual), 7);
  const struct {
    std::int32_t v;
    double count;
  } kParticles[] = {{20, 0.2}, {80, 20.8}, {100, 121}};
  for (const auto& c : kParticles) EXPECT_NEAR(ParticleCount(c.v), c.count, 1e-9) << c.v;
  std::int32_t w = 0;
  std::int32_t h = 0;
  TipExtent(10, 7, 1.0, 0.0, w, h);
  EXPECT_EQ(w, 12);  // 10 is even: + 2
  EXPECT_EQ(h, 10);  // 7 made even, + 2
}

}  // namespace
}  // namespace zenk
