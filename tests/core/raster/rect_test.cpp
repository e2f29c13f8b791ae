/*
 * Pins down the integer geometry the raster code rests on: rectangle set operations, the grid of
 * dirty cells, clipping of copies, unit conversions and the random sequence. Expected values are
 * mostly worked by hand, but rectangle subtraction is checked pixel by pixel through
 * ExpectExactCover, first on named layouts and then over a sweep of placements. Rectangles are
 * half-open, so x + w and y + h lie just outside, and many of the edge cases turn on that.
 */
#include "core/raster/geom/rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/raster/geom/clip.h"
#include "core/raster/geom/dirty_rect.h"
#include "core/raster/geom/random.h"
#include "core/raster/geom/units.h"

namespace zenk {
namespace {

// Every pixel of `a` outside `b` must be covered by exactly one piece, and no piece may reach into `b`.
void ExpectExactCover(const NRECT& a, const NRECT& b, const std::vector<NRECT>& pieces) {
  for (int y = a.y; y < a.y + a.h; ++y) {
    for (int x = a.x; x < a.x + a.w; ++x) {
      int covered = 0;
      // The size test comes first so that an empty piece counts as covering nothing.
      for (const NRECT& p : pieces) covered += (p.w > 0 && p.h > 0 && p.Contains(x, y)) ? 1 : 0;
      const int want = b.Contains(x, y) ? 0 : 1;
      ASSERT_EQ(covered, want) << "pixel " << x << "," << y;
    }
  }
}

TEST(NRECT, IntersectUnionAndAlignFollowTheirEdgeRules) {
  NRECT out;
  // These two only touch at x = 10, which belongs to the second alone, so nothing is shared.
  NRECT::Intersect(out, {0, 0, 10, 10}, {10, 0, 5, 5});
  EXPECT_TRUE(out.IsEmpty());
  NRECT::Intersect(out, {0, 0, 10, 10}, {5, 5, 10, 10});
  EXPECT_EQ(out, NRECT(5, 5, 5, 5));

  NRECT u;
  u.Union({3, 4, 1, 1});
  // An empty rectangle adds nothing to a union, so the result is not stretched to the origin.
  EXPECT_EQ(u, NRECT(3, 4, 1, 1));
  NRECT p(0, 0, 2, 2);
  p.UnionPoint(3, 4);
  // The point counts as a whole pixel: reaching x = 3 and y = 4 takes a width of 4 and a height of
  // 5.
  EXPECT_EQ(p, NRECT(0, 0, 4, 5));

  NRECT g(130, -5, 10, 10);
  g.AlignToGrid(128);
  // Edges move outwards, also below zero: x 130 to 140 becomes 128 to 256, and y -5 to 5 becomes
  // -128 to 128.
  EXPECT_EQ(g, NRECT(128, -128, 128, 256));
  NRECT e;
  e.AlignToGrid(128);
  EXPECT_TRUE(e.IsEmpty());
}

TEST(NRECT, SubtractCoversExactlyWhatLiesOutside) {
  struct Case {
    const char* name;
    NRECT a, b;
  };
  const Case cases[] = {
      {"top-left corner inside", {0, 0, 10, 10}, {5, 5, 10, 10}},
      {"band across", {0, 0, 10, 10}, {-5, 3, 20, 4}},
      {"column across", {0, 0, 10, 10}, {3, -5, 4, 20}},
      {"bottom corners inside", {0, 0, 10, 10}, {2, 6, 5, 10}},
      {"right corners inside", {0, 0, 10, 10}, {6, 2, 10, 5}},
      {"apart", {0, 0, 10, 10}, {20, 20, 5, 5}},
      {"left overhang", {0, 0, 10, 10}, {-5, -5, 8, 30}},
      {"touching the right edge", {3, 5, 4, 5}, {7, 4, 8, 2}},
      {"touching the bottom edge", {0, 0, 10, 10}, {2, 10, 4, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<NRECT> pieces;
    EXPECT_TRUE(NRECT::Subtract(c.a, c.b, pieces));
    ExpectExactCover(c.a, c.b, pieces);
  }
  // A rectangle B that covers A, or lies inside it, hands back A whole: callers then redo all of A.
  const NRECT a(2, 2, 4, 4);
  for (const NRECT& b : {NRECT(0, 0, 10, 10), NRECT(3, 3, 2, 2)}) {
    std::vector<NRECT> pieces;
    EXPECT_TRUE(NRECT::Subtract(a, b, pieces));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0], a);
  }
  std::vector<NRECT> none;
  // Equal rectangles leave nothing and return false, unlike a larger B, which hands back A.
  EXPECT_FALSE(NRECT::Subtract({1, 2, 3, 4}, {1, 2, 3, 4}, none));
  EXPECT_TRUE(none.empty());
}

TEST(NRECT, SubtractIsExactForEveryPlacement) {
  // Every placement of B on a small grid, but for B inside A or covering it (A then comes back whole).
  const NRECT a(2, 3, 5, 4);
  for (int bx = -2; bx <= 9; ++bx) {
    for (int by = -2; by <= 9; ++by) {
      for (int bw = 1; bw <= 9; bw += 2) {
        for (int bh = 1; bh <= 9; bh += 2) {
          const NRECT b(bx, by, bw, bh);
          // The far corner x + w, y + h must be in A too, so a B flush with A's right or bottom
          // edge is not counted as inside and stays in the exact check.
          const bool inside = a.Contains(b.x, b.y) && a.Contains(b.x + b.w, b.y) &&
                              a.Contains(b.x, b.y + b.h) && a.Contains(b.x + b.w, b.y + b.h);
          const bool covered = a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
          if (inside || covered) continue;
          SCOPED_TRACE(::testing::Message() << "B " << bx << "," << by << "," << bw << "," << bh);
          std::vector<NRECT> pieces;
          ASSERT_TRUE(NRECT::Subtract(a, b, pieces));
          ExpectExactCover(a, b, pieces);
        }
      }
    }
  }
}

TEST(DirtyRect, MarksTheCellsARectangleMeets) {
  CDirtyRect grid;
  grid.Resize(1000, 1000, 128);
  grid.Mark(100, 100, 60, 60);
  NRECT bounds;
  grid.GetBounds(bounds);
  // The span 100 to 160 straddles the cell border at 128 both ways, so two by two cells are
  // marked, and GetRects gives them unmerged.
  EXPECT_EQ(bounds, NRECT(0, 0, 256, 256));
  std::vector<NRECT> rects;
  grid.GetRects(rects);
  EXPECT_EQ(rects.size(), 4u);
  grid.Mark(-1000, 0, 100000, 50);  // clipped to the grid, no overrun
  grid.GetBounds(bounds);
  // Eight cells of 128 are needed for 1000 pixels, so bounds may pass the grid's size; the height
  // of 256 remains from the first mark.
  EXPECT_EQ(bounds, NRECT(0, 0, 1024, 256));  // the whole first row of eight cells
  grid.Clear();
  grid.GetBounds(bounds);
  EXPECT_TRUE(bounds.IsEmpty());
}

TEST(Clip, BlitAndRectClipFollowTheirRules) {
  TBlitRect r{0, 0, 10, 10, -3, 0};
  ASSERT_TRUE(ClipBlitRect({100, 100}, {100, 100}, r));
  // Three columns fall off the destination's left, so the copy starts three columns into the
  // source and narrows to 7.
  EXPECT_EQ(r.sx, 3);
  EXPECT_EQ(r.w, 7);
  TBlitRect left{-20, 0, 10, 10, 0, 0};
  EXPECT_FALSE(ClipBlitRect({100, 100}, {100, 100}, left));

  NRECT a(-5, -5, 10, 10);
  ASSERT_TRUE(ClipRectToSize({100, 100}, a));
  EXPECT_EQ(a, NRECT(0, 0, 5, 5));
  NRECT b(100, 0, 5, 5);
  EXPECT_FALSE(ClipRectToSize({100, 100}, b));

  TStretchRect s{0, 0, 10, 10, -4, 0, 20, 20};
  ASSERT_TRUE(ClipScaledBlitRect({10, 10}, {100, 100}, s));
  // At twice the size, cutting 4 destination pixels skips 2 source pixels: 16 and 8 remain, and
  // the step stays 10 / 20.
  EXPECT_DOUBLE_EQ(s.dx, 0);
  EXPECT_DOUBLE_EQ(s.dw, 16);
  EXPECT_DOUBLE_EQ(s.sx, 2);
  EXPECT_DOUBLE_EQ(s.sw, 8);
  EXPECT_DOUBLE_EQ(s.stepX, 0.5);
}

TEST(Units, RoundingWrappingAndConversions) {
  EXPECT_EQ(RoundHalfAway(2.5), 3.0);
  EXPECT_EQ(RoundHalfAway(-2.5), -3.0);
  EXPECT_EQ(RoundHalfAway(-2.4), -2.0);
  // 3780 * 0.0254 is 96.01, and 96 / 0.0254 is 3779.5, which rounds up.
  EXPECT_EQ(PpmToDpi(3780), 96);
  EXPECT_EQ(DpiToPpm(96), 3780);
  // The plain % operator would give -1 here, which is no valid index.
  EXPECT_EQ(WrapIndex(-1, 5), 4);
  EXPECT_EQ(WrapIndex(-5, 5), 0);
  EXPECT_EQ(WrapIndex(7, 5), 2);
  EXPECT_EQ(VectorAngle(0, 0), 0.0);
  // The angle is a quarter turn for (1, 0), and the zero vector above gives 0 instead of failing.
  EXPECT_DOUBLE_EQ(VectorAngle(1, 0), 1.5707963267948966);
  NRECT fit;
  FitRectToAspect(256, 256, 1000, 500, fit);
  EXPECT_EQ(fit, NRECT(0, 0, 256, 128));
  DRECT box;
  box.AddPoint(5, 5);
  box.AddPoint(2, 9);
  EXPECT_EQ(box.x, 2);
  // Unlike UnionPoint, the box measures between points, so x from 2 to 5 is 3 wide with no extra
  // pixel.
  EXPECT_EQ(box.w, 3);
  EXPECT_EQ(box.h, 4);
}

TEST(Random, SequenceOfTheClassicGeneratorPerThread) {
  // state = state * 22695477 + 1, value = bits 16..30; seeding discards one value.
  std::uint32_t state = 12345;
  // This step stands for the value that seeding discards; without it the expected list would be
  // one place off.
  state = state * 22695477u + 1u;
  std::vector<int> expected;
  for (int i = 0; i < 5; ++i) {
    state = state * 22695477u + 1u;
    expected.push_back(static_cast<int>((state >> 16) & 0x7FFF));
  }
  RandomSource::Seed(12345);
  for (int want : expected) EXPECT_EQ(RandomSource::Next(), want);
}

}  // namespace
}  // namespace zenk
