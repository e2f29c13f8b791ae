#pragma once
// The two 50 x 50 previews of the stamp tool. In pattern mode the first shows the pattern from its
// top-left corner, repeated where it is smaller; in copy mode the first shows the layer around the
// source point and the second what the pointer would take now, the source moved with the stroke.
#include <cstdint>

#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"

namespace zenk {

class CMangaLayer;

/// The white and light-grey checkerboard behind every preview.
void FillPreviewChecker(CImage32& preview);

/// Draws the pattern (the one non-null image) over the checkerboard: a colour pattern as it is, an
/// 8-bit value v as the grey 255 - v, a set bit as black and a clear one as white.
void DrawPatternPreview(CImage32& preview, const CImage32* pattern32, const CImage8* pattern8,
                        const CImage1* pattern1);

/// Where a clone stroke takes its pixels from, in document pixels.
struct TClonePoints {
  std::int32_t sourceX = 0;
  std::int32_t sourceY = 0;
  /// Where the first stroke after choosing the source began.
  std::int32_t anchorX = 0;
  std::int32_t anchorY = 0;
  /// True until that first stroke: the second preview has nothing to show yet.
  bool anchorPending = true;
  double pointerX = 0.0;
  double pointerY = 0.0;
};

/// Draws the copy-mode previews of `layer` centred on the source point (first) and on the point the
/// pointer now copies from (second), over white (colour layers) or in the layer's colour (grey and
/// line-art layers). Other kinds of layer leave both as they are.
void DrawClonePreviews(CImage32& first, CImage32& second, const CMangaLayer& layer,
                       const TClonePoints& points);

}  // namespace zenk
