// The paint's row-split fills and copies give the bytes of the plain image operations.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/raster/pixel/image32.h"
#include "core/view/parallel_copy.h"

namespace zenk {
namespace {

CImage32 Numbered(std::int32_t w, std::int32_t h) {
  CImage32 image(w, h);
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) image.SetPixel(x, y, 0xFF000000u | (y << 12) | x);
  }
  return image;
}

TEST(ParallelCopy, GreyAroundThePlacedImageAsFillThenCopy) {
  // Tall enough to be split over several workers (threads 0) or walked on one; the placements cover every way
  // of meeting the edges.
  const CImage32 source = Numbered(150, 400);
  struct Placement {
    std::int32_t x, y;
  };
  for (const int threads : {0, 1}) {
    for (const Placement& at :
         {Placement{30, 200}, Placement{-20, -100}, Placement{200, 500}, Placement{-10, 0}, Placement{300, 0},
          Placement{0, 900}, Placement{-50, -50}}) {
      SCOPED_TRACE(::testing::Message() << at.x << ", " << at.y << " on " << threads << " threads");
      CImage32 expected(240, 700);
      expected.Fill(0x11223344u);
      expected.Fill(0xFF707070u);
      expected.CopyImage(at.x, at.y, source);
      CImage32 got(240, 700);
      got.Fill(0x11223344u);
      FillAroundAndCopyRows(got, 0xFF707070u, at.x, at.y, source, threads);
      for (std::int32_t y = 0; y < 700; ++y) {
        for (std::int32_t x = 0; x < 240; ++x)
          ASSERT_EQ(got.GetPixel(x, y), expected.GetPixel(x, y)) << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace zenk
