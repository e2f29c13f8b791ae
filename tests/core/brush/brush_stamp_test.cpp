// The stamps of the brush types at every depth they allow, held to hand-worked values or to the raster
// core's own dabs.
#include <gtest/gtest.h>

#include <cmath>

#include "brush_canvas.h"
#include "core/raster/dab/dab.h"
#include "core/raster/screen/noise.h"

namespace zenk {
namespace {

using frelin_test::StrokeLine;
using frelin_test::TBrushCanvas;

TEST(BrushStamps, FingerOnOneColourLeavesItAlone) {
  for (const std::int32_t depth : {32, 8}) {
    SCOPED_TRACE(depth);
    TBrushCanvas canvas(depth, 120, 60);
    canvas.layer32.FillAll(0xFFE04040u);
    canvas.layer8.FillAll(120);
    canvas.Commit();
    canvas.info.SetTypeFinger();
    canvas.brush.SetType(15);
    canvas.options.size = 12;
    canvas.Stroke(StrokeLine(20, 30, 100, 30, 3, 1, 1));
    for (std::int32_t y = 0; y < 60; ++y) {
      for (std::int32_t x = 0; x < 120; ++x) {
        if (depth == 32) {
          ASSERT_EQ(canvas.layer32.GetPixel(x, y), 0xFFE04040u) << x << "," << y;
        } else {
          ASSERT_EQ(canvas.layer8.GetPixel(x, y), 120) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zenk
