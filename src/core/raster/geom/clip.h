#pragma once
// Cutting requests down to what lies inside an image or plane. Every copy, fill and draw clips with these
// four, so two routines given the same request touch the same pixels.
#include <cstdint>

#include "core/raster/geom/rect.h"

namespace zenk {

/// Width and height of an image or plane.
struct TImageSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

/// A rectangular blit: source position, size, destination position.
struct TBlitRect {
  std::int32_t sx = 0;
  std::int32_t sy = 0;
  std::int32_t w = 0;
  std::int32_t h = 0;
  std::int32_t dx = 0;
  std::int32_t dy = 0;
};

/// A stretched blit in doubles; `stepX` and `stepY` are outputs (source pixels per destination pixel).
struct TStretchRect {
  double sx = 0.0;
  double sy = 0.0;
  double sw = 0.0;
  double sh = 0.0;
  double dx = 0.0;
  double dy = 0.0;
  double dw = 0.0;
  double dh = 0.0;
  double stepX = 0.0;
  double stepY = 0.0;
};

/// Clips `rect` to [0, width) x [0, height); false when nothing is left.
bool ClipRectToSize(const TImageSize& size, NRECT& rect);
/// Clips a blit against its source and destination sizes; false when nothing is left.
bool ClipBlitRect(const TImageSize& source, const TImageSize& destination, TBlitRect& r);
/// Clips a stretched blit against both sizes and stores its steps; false when nothing is left.
bool ClipScaledBlitRect(const TImageSize& source, const TImageSize& destination, TStretchRect& r);
/// Clips a line along its major axis to `rect`; the minor coordinate may still lie outside.
bool ClipLineToRect(double& x1, double& y1, double& x2, double& y2, const NRECT& rect, bool& swapped,
                    bool& xMajor);

}  // namespace zenk
