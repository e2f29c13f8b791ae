#include "core/filters/gauss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "hwy/targets.h"

namespace zenk {
namespace {

TFilterParam Whole(const CImageTile8& plane) {
  TFilterParam param;
  param.rect = NRECT(0, 0, plane.GetWidth(), plane.GetHeight());
  return param;
}

// The progress the blur reports, each report let through: the listener takes longer than the shared
// throttle's interval.
std::vector<double> ReportedPercents(CImageTile8& plane, double strength) {
  std::vector<double> percents;
  TFilterParam param = Whole(plane);
  param.progress = [&percents](TProgressInfo info) {
    percents.push_back(info.percent);
    std::this_thread::sleep_for(std::chrono::milliseconds(kProgressIntervalMs + 5));
    return 1;
  };
  std::this_thread::sleep_for(std::chrono::milliseconds(kProgressIntervalMs + 5));
  FilterGauss8(param, plane, strength);
  return percents;
}

// Progress goes along the lines of each pass: the kernel's rows fill the first half of the bar and
// its columns the second; each of the box blur's six passes a sixth.
TEST(Gauss, ProgressFollowsTheLinesOfEachPass) {
  CImageTile8 plane;
  ASSERT_TRUE(plane.Resize(1000, 1000));
  plane.FillRect(0, 0, 1000, 1000, 90);
  plane.FillRect(400, 400, 100, 100, 200);
  const std::vector<double> kernel = ReportedPercents(plane, 2.0);
  ASSERT_GT(kernel.size(), 4u);
  EXPECT_DOUBLE_EQ(kernel.front(), 160.0 / 1000 * 50) << "after the first 160 rows";
  EXPECT_TRUE(std::is_sorted(kernel.begin(), kernel.end()));
  EXPECT_NE(std::find(kernel.begin(), kernel.end(), 50 + 160.0 / 1000 * 50), kernel.end());
  EXPECT_EQ(kernel.back(), 100.0);

  CImageTile8 box;
  ASSERT_TRUE(box.Resize(320, 320));
  box.FillRect(0, 0, 320, 320, 90);
  const std::vector<double> six = ReportedPercents(box, 20.0);
  // Two reports a pass (at 160 and 320 lines), then the end.
  ASSERT_EQ(six.size(), 13u);
  EXPECT_DOUBLE_EQ(six[0], 0 + 160.0 / 320 * 100 / 6);
  EXPECT_DOUBLE_EQ(six[2], 16 + 160.0 / 320 * 100 / 6) << "the first column pass";
  EXPECT_DOUBLE_EQ(six[10], 80 + 160.0 / 320 * 100 / 6) << "the last pass";
  EXPECT_EQ(six.back(), 100.0);
}

TEST(Gauss, KernelWeights) {
  EXPECT_EQ(GaussWeights(1.0), (std::vector<std::int32_t>{64, 38, 8, 0}));
  EXPECT_EQ(GaussWeights(0.5), (std::vector<std::int32_t>{64, 8}));
  EXPECT_EQ(GaussWeights(8.93).size(), 27u);
}

TEST(Gauss, GreyKernelAveragesOnlySamplesInsideTheSpan) {
  CImageTile8 plane;
  ASSERT_TRUE(plane.Resize(5, 1));
  plane.FillRect(0, 0, 5, 1, 100);
  plane.SetPixel(2, 0, 200);
  FilterGauss8(Whole(plane), plane, 1.0);
  // Rows then columns; a one-row span leaves the column pass the identity.
  EXPECT_EQ(plane.GetPixel(2, 0), (100 * 38 * 2 + 200 * 64 + 100 * 8 * 2) / (64 + 76 + 16));
  EXPECT_EQ(plane.GetPixel(0, 0), (100 * 64 + 100 * 38 + 200 * 8) / (64 + 38 + 8));
}

TEST(Gauss, EmptyPlanesStayEmptyAndEdgesDoNotFade) {
  CImageTile32 plane;
  ASSERT_TRUE(plane.Resize(300, 300));
  TFilterParam param;
  param.rect = NRECT(0, 0, 300, 300);
  FilterGauss32(param, plane, 20);
  EXPECT_EQ(plane.CountTiles(), 0);
  plane.FillRect(0, 0, 300, 300, 0xFF336699u);
  FilterGauss32(param, plane, 20);
  EXPECT_EQ(plane.GetPixel(0, 0), 0xFF336699u);
  EXPECT_EQ(plane.GetPixel(150, 299), 0xFF336699u);
  FilterGauss32(param, plane, 3);
  EXPECT_EQ(plane.GetPixel(299, 0), 0xFF336699u);
}

TEST(Gauss, BlurReachesIntoMissingTilesOnlyWhereItInks) {
  CImageTile8 plane;
  ASSERT_TRUE(plane.Resize(512, 256));
  plane.FillRect(120, 10, 8, 8, 255);  // against the right edge of tile (0, 0)
  FilterGauss8(Whole(plane), plane, 12);
  EXPECT_TRUE(plane.TileExists(1, 0));
  EXPECT_GT(plane.GetPixel(130, 14), 0);
  EXPECT_FALSE(plane.TileExists(3, 1));
  EXPECT_FALSE(plane.TileExists(3, 0));
}

TEST(Gauss, TransparentSamplesLowerAlphaButKeepColour) {
  CImageTile32 plane;
  ASSERT_TRUE(plane.Resize(40, 40));
  plane.FillRect(10, 10, 20, 20, 0xFF2040C0u);
  TFilterParam param;
  param.rect = NRECT(0, 0, 40, 40);
  FilterGauss32(param, plane, 12);
  const std::uint32_t edge = plane.GetPixel(9, 20);
  EXPECT_GT(edge >> 24, 0u);
  EXPECT_LT(edge >> 24, 255u);
  EXPECT_EQ(edge & 0x00FFFFFFu, 0x2040C0u);
}

TEST(Gauss, ThinBlackLineIsBlurredAtEveryStrength) {
  // A 1-px vertical line: the row pass spreads it thin, the column pass must not leave it sharp.
  for (double strength : {2.0, 12.0, 128.0}) {
    CImageTile32 plane;
    ASSERT_TRUE(plane.Resize(300, 64));
    for (int y = 0; y < 64; ++y) plane.SetPixel(150, y, 0xFF000000u);
    TFilterParam param;
    param.rect = NRECT(0, 0, 300, 64);
    FilterGauss32(param, plane, strength);
    EXPECT_LT(plane.GetPixel(150, 30) >> 24, 255u) << strength;
  }
}

TEST(Gauss, MaskMergesHalfSelectedPixels) {
  CImageTile32 plane;
  CImageTile8 mask;
  ASSERT_TRUE(plane.Resize(64, 64));
  ASSERT_TRUE(mask.Resize(80, 80));
  plane.FillRect(0, 0, 32, 64, 0xFFFF0000u);
  mask.FillRect(0, 0, 80, 80, 128);
  mask.FillRect(10, 10, 4, 4, 0);
  TFilterParam param;
  param.rect = NRECT(0, 0, 64, 64);
  param.mask = &mask;
  param.maskOffsetX = 10;
  param.maskOffsetY = 10;
  CImageTile32 blurred;
  ASSERT_TRUE(blurred.CopyFrom(plane));
  TFilterParam plain = param;
  plain.mask = nullptr;
  FilterGauss32(plain, blurred, 4);
  FilterGauss32(param, plane, 4);
  EXPECT_EQ(plane.GetPixel(2, 2), 0xFFFF0000u);  // mask 0 there: left as it was
  // Over a transparent pixel the blurred colour comes unchanged and about half the alpha.
  const std::uint32_t half = plane.GetPixel(34, 40);
  const std::uint32_t full = blurred.GetPixel(34, 40);
  EXPECT_EQ(half & 0x00FFFFFFu, full & 0x00FFFFFFu);
  EXPECT_NEAR(static_cast<double>(half >> 24), (full >> 24) * 128 / 255.0, 1.0);
}

// The box rounds blur only the parts within reach of an allocated tile; a plane whose every other tile
// is allocated as zeros is blurred as one span, and both must come out the same.
template <class Plane>
void ExpectSparseBlurEqualsDense(typename Plane::Value ink, typename Plane::Value step) {
  std::mt19937 random(5);
  Plane sparse;
  ASSERT_TRUE(sparse.Resize(1400, 1000));
  // Tiles alone, side by side, within and beyond the blur's reach of each other, and a cut one at the edge.
  for (auto [col, row] : {std::pair{1, 1}, {2, 1}, {8, 1}, {5, 6}, {10, 7}, {7, 3}}) {
    for (int y = 0; y < 128; ++y) {
      for (int x = 0; x < 128; ++x) {
        if (random() % 3 == 0)
          sparse.SetPixel(col * 128 + x, row * 128 + y,
                          ink - static_cast<typename Plane::Value>(random() % 64) * step);
      }
    }
  }
  for (const NRECT rect : {NRECT(0, 0, 1400, 1000), NRECT(150, 90, 1100, 800)}) {
    for (const double strength : {12.0, 30.0}) {
      Plane blurred;
      Plane dense;
      ASSERT_TRUE(blurred.CopyFrom(sparse));
      ASSERT_TRUE(dense.CopyFrom(sparse));
      ASSERT_TRUE(dense.CreateTilesIn(0, 0, 1400, 1000));
      TFilterParam param;
      param.rect = rect;
      if constexpr (std::is_same_v<Plane, CImageTile32>) {
        FilterGauss32(param, blurred, strength);
        FilterGauss32(param, dense, strength);
      } else {
        FilterGauss8(param, blurred, strength);
        FilterGauss8(param, dense, strength);
      }
      for (int y = 0; y < 1000; ++y) {
        for (int x = 0; x < 1400; ++x) {
          ASSERT_EQ(blurred.GetPixel(x, y), dense.GetPixel(x, y)) << x << "," << y << " at " << strength;
        }
      }
    }
  }
}

TEST(Gauss, SparseBoxBlurEqualsTheBlurOfTheWholeSpan) {
  ExpectSparseBlurEqualsDense<CImageTile32>(0xFF4080C0u, 0x01010101u);
  ExpectSparseBlurEqualsDense<CImageTile8>(255, 1);
}

// The blur as the filter defines it, one pixel at a time over the span (the record's rectangle cut to
// the plane), on a copy of the plane as plain rows. Kernel: weights trunc(64 e^(-i^2 / 2 sigma^2)) out to
// trunc(3 sigma), samples outside the span left out, a row pass and then a column pass. Box: three rounds
// of a row and a column pass, the window [j - r, j + r] cut to the span. Colour sums are alpha-weighted;
// the mask merges the result with the layer.
template <class Pixel>
class ReferenceBlur {
 public:
  ReferenceBlur(std::vector<Pixel> pixels, int w, int h, const NRECT& rect)
      : pixels_(std::move(pixels)), w_(w), h_(h) {
    x0_ = std::max(rect.x, 0);
    y0_ = std::max(rect.y, 0);
    x1_ = std::min(rect.x + rect.w, w);
    y1_ = std::min(rect.y + rect.h, h);
  }

  std::vector<Pixel> Run(double strength, const CImageTile8* mask, int maskX, int maskY) const {
    int r = static_cast<int>(strength);
    if (r <= 0) r = 1;
    std::vector<Pixel> out = pixels_;
    if (r > 8) {
      for (int round = 0; round < 3; ++round)
        out = Pass(Pass(out, true, BoxWeights(r), true), false, BoxWeights(r), true);
    } else {
      const int k = static_cast<int>(3 * strength);
      std::vector<std::uint64_t> weights;
      for (int i = 0; i <= k; ++i) {
        weights.push_back(
            static_cast<std::uint64_t>(64 * std::exp(-double(i) * i / (2 * strength * strength))));
      }
      out = Pass(Pass(out, true, weights, false), false, weights, false);
    }
    if (mask == nullptr) return out;
    for (int y = y0_; y < y1_; ++y) {
      for (int x = x0_; x < x1_; ++x) {
        const std::uint64_t m = mask->GetPixel(x + maskX, y + maskY);
        Pixel& o = out[std::size_t(y) * w_ + x];
        o = Merge(pixels_[std::size_t(y) * w_ + x], o, m);
      }
    }
    return out;
  }

 private:
  static std::vector<std::uint64_t> BoxWeights(int r) { return std::vector<std::uint64_t>(r + 1, 1); }
  static std::uint64_t Fast(std::uint64_t t) { return ((t + 1) + ((t + 1) >> 8)) >> 8; }
  static std::uint64_t Channel(std::uint32_t p, int shift) { return (p >> shift) & 0xFF; }

  static Pixel Merge(Pixel layer, Pixel blurred, std::uint64_t m) {
    if (m == 255) return blurred;
    if (m == 0) return layer;
    if constexpr (sizeof(Pixel) == 1) {
      return static_cast<Pixel>(Fast(m * blurred + (255 - m) * layer));
    } else {
      std::uint32_t result = static_cast<std::uint32_t>(Fast(m * (blurred >> 24) + (255 - m) * (layer >> 24)))
                             << 24;
      for (int shift : {0, 8, 16}) {
        const std::uint64_t b = Channel(blurred, shift);
        const std::uint64_t l = Channel(layer, shift);
        const std::uint64_t c = (layer >> 24) == 0 ? b : b == l ? l : Fast(m * b + (255 - m) * l);
        result |= static_cast<std::uint32_t>(c) << shift;
      }
      return result;
    }
  }

  // One pass along rows or columns; `box` counts every position of the window in the span (n), the
  // kernel adds the weights of the samples it uses.
  std::vector<Pixel> Pass(const std::vector<Pixel>& in, bool rows, const std::vector<std::uint64_t>& weights,
                          bool box) const {
    const int k = static_cast<int>(weights.size()) - 1;
    std::vector<Pixel> out = in;
    for (int y = y0_; y < y1_; ++y) {
      for (int x = x0_; x < x1_; ++x) {
        std::uint64_t weight = 0, alpha = 0, total = 0, r = 0, g = 0, b = 0;
        for (int d = -k; d <= k; ++d) {
          const int sx = rows ? x + d : x;
          const int sy = rows ? y : y + d;
          if (sx < x0_ || sx >= x1_ || sy < y0_ || sy >= y1_) continue;
          const Pixel p = in[std::size_t(sy) * w_ + sx];
          const std::uint64_t wt = weights[std::abs(d)];
          weight += wt;
          if constexpr (sizeof(Pixel) == 1) {
            total += p * wt;
          } else {
            const std::uint64_t a = (p >> 24) * wt;
            alpha += a;
            r += a * Channel(p, 16);
            g += a * Channel(p, 8);
            b += a * Channel(p, 0);
          }
        }
        Pixel& o = out[std::size_t(y) * w_ + x];
        if constexpr (sizeof(Pixel) == 1) {
          o = total == 0 || weight == 0 ? 0 : static_cast<Pixel>(total / weight);
        } else {
          (void)box;
          o = alpha == 0 || weight == 0 ? 0
                                        : static_cast<Pixel>((alpha / weight) << 24 | (r / alpha) << 16 |
                                                             (g / alpha) << 8 | b / alpha);
        }
      }
    }
    return out;
  }

  std::vector<Pixel> pixels_;
  int w_, h_, x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
};

// Random pixels of every kind, with one tile left missing and one allocated but all zero; `mixed` 1 in
// `mixedShare` of them, the others opaque (or, for grey, any value).
template <class Plane>
void FillRandom(Plane& plane, std::mt19937& random, std::uint32_t mixedShare, std::uint32_t inkShare) {
  using Pixel = typename Plane::Value;
  for (int y = 0; y < plane.GetHeight(); ++y) {
    for (int x = 0; x < plane.GetWidth(); ++x) {
      if ((x >> 7) == 1 && (y >> 7) == 0) continue;
      if (random() % inkShare != 0) continue;
      const std::uint32_t pick = random() % mixedShare == 0 ? random() % 4 : 1;
      const std::uint32_t p = random();
      if constexpr (sizeof(Pixel) == 1) {
        plane.SetPixel(x, y, static_cast<Pixel>(pick == 0 ? 0 : pick == 1 ? 255 : p));
      } else {
        plane.SetPixel(x, y,
                       pick == 0   ? 0
                       : pick == 1 ? (p | 0xFF000000u)
                       : pick == 2 ? (p & 0x01FFFFFFu)
                                   : p);
      }
    }
  }
  if (plane.GetWidth() > 128 && plane.GetHeight() > 128) {
    plane.GetTileCreate(0, 1);
    plane.FillRect(0, 128, 128, std::min(128, plane.GetHeight() - 128), Pixel{0});
  }
}

template <class Plane>
void ExpectDefinedBytes() {
  using Pixel = typename Plane::Value;
  struct Case {
    int w, h;
    NRECT rect;
    double strength;
    bool masked;
    std::uint32_t mixedShare = 1;
    std::uint32_t inkShare = 1;
  };
  // Kernel strengths from the smallest to just below the box's, box radii across tile borders; spans
  // cut by the plane and spans inside it; with and without a mask.
  const Case cases[] = {
      {301, 157, NRECT(0, 0, 301, 157), 3.0, false},
      {37, 130, NRECT(0, 0, 37, 130), 0.5, false},
      {64, 64, NRECT(0, 0, 64, 64), 8.93, false},
      {5, 3, NRECT(0, 0, 5, 3), 2.0, false},
      {290, 140, NRECT(-7, 20, 250, 300), 1.0, true},
      {290, 140, NRECT(0, 0, 290, 140), 9.05, false},
      {300, 150, NRECT(13, 5, 270, 141), 20.0, false},
      {150, 40, NRECT(0, 0, 150, 40), 12.0, true},
      {9, 300, NRECT(0, 0, 9, 300), 30.0, false},
      // Mostly opaque: runs of opaque taps with a few others among them.
      {260, 140, NRECT(0, 0, 260, 140), 3.0, false, 300},
      {200, 150, NRECT(0, 3, 190, 140), 8.93, true, 500},
      {140, 130, NRECT(0, 0, 140, 130), 1.0, false, 50},
      // Mostly clear: a little ink, opaque or not, in wide transparent stretches.
      {260, 140, NRECT(0, 0, 260, 140), 3.0, false, 4, 40},
      {200, 150, NRECT(5, 0, 190, 150), 6.0, true, 1, 90},
  };
  std::mt19937 random(11);
  for (const Case& c : cases) {
    Plane plane;
    ASSERT_TRUE(plane.Resize(c.w, c.h));
    FillRandom(plane, random, c.mixedShare, c.inkShare);
    CImageTile8 mask;
    ASSERT_TRUE(mask.Resize(c.w + 10, c.h + 10));
    for (int y = 0; y < c.h + 10; ++y) {
      for (int x = 0; x < c.w + 10; ++x)
        mask.SetPixel(x, y, static_cast<std::uint8_t>((x * 37 + y * 11) % 5 * 255 / 4));
    }
    std::vector<Pixel> pixels;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) pixels.push_back(plane.GetPixel(x, y));
    }
    const std::vector<Pixel> expected =
        ReferenceBlur<Pixel>(pixels, c.w, c.h, c.rect).Run(c.strength, c.masked ? &mask : nullptr, 3, 4);
    TFilterParam param;
    param.rect = c.rect;
    if (c.masked) {
      param.mask = &mask;
      param.maskOffsetX = 3;
      param.maskOffsetY = 4;
    }
    if constexpr (sizeof(Pixel) == 1) {
      FilterGauss8(param, plane, c.strength);
    } else {
      FilterGauss32(param, plane, c.strength);
    }
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        ASSERT_EQ(plane.GetPixel(x, y), expected[std::size_t(y) * c.w + x])
            << x << "," << y << " at " << c.strength << " on " << c.w << " x " << c.h;
      }
    }
  }
}

// Once for every instruction set this machine supports, so each compiled pass is held to the
// definition, not only the one the dispatcher picks here.
TEST(Gauss, ColourAndGreyGiveTheDefinedBytes) {
  for (std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
    SCOPED_TRACE(hwy::TargetName(target));
    hwy::SetSupportedTargetsForTest(target);
    ExpectDefinedBytes<CImageTile32>();
    ExpectDefinedBytes<CImageTile8>();
  }
  hwy::SetSupportedTargetsForTest(0);
}

}  // namespace
}  // namespace zenk
