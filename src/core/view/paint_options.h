#pragma once
// The options of one paint of a view, built on the caller's stack.
#include "core/raster/geom/rect.h"

namespace zenk {

struct TViewPaintOptions {
  /// A paint during a pan or a transform drag: may reuse the fast-scroll image, always uses the
  /// screen-tile cache, skips the vector rasters and never smooths an odd rotation.
  bool interactive = false;
  /// A paint while the rotation is dragged: no fast-scroll reuse, no smoothing.
  bool quickRotate = false;
  /// Re-render the fast-scroll image even for a short pan.
  bool fullRedraw = false;
  /// Draw vector layers and allow smoothing; off during a drag zoom.
  bool fullQuality = true;
  bool curveGuide = true;
  /// Copy the result to the window.
  bool present = true;
  /// Output: the client rectangle this paint changed.
  NRECT updatedRect;
};

}  // namespace zenk
