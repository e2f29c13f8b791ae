/*
 * Draws the stamp tool's small previews pixel by pixel or through the canvas's tile blitter. The
 * drawing functions blend over what the preview already holds, so the checkerboard has to be
 * filled in first on each redraw. A pattern is sampled directly with wrapping, while a layer is
 * copied into a temporary plane of the preview's size, shifted so that the wanted point lands in
 * the middle.
 */
#include "ui/panels/tool_options/stamp_previews.h"

#include <cmath>

#include "core/engine/manga_layer.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/tile/tile_blit.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {
namespace {

constexpr std::uint32_t kCheckerLight = 0xffffffffu;
constexpr std::uint32_t kCheckerDark = 0xffd0d0d0u;
constexpr std::int32_t kCheckerCell = 8;
constexpr std::uint32_t kOpaqueWhite = 0xffffffffu;

// The level must be 0 to 255, or it would spill into the next channel; 0x80 gives 0xff808080.
std::uint32_t OpaqueGrey(std::uint32_t level) {
  return 0xff000000u | (level << 16) | (level << 8) | level;
}

// One preview: the layer's plane copied into a plane of the preview's size at `offset` and drawn on
// the preview, the way the canvas would show it.
template <class Plane>
void DrawPlaneInto(CImage32& preview, const Plane& layerPlane, std::int32_t dx, std::int32_t dy,
                   typename Plane::Value background, std::uint32_t color) {
  Plane window;
  window.Resize(preview.GetWidth(), preview.GetHeight());
  // Filled before the copy, so the parts of the window that the layer does not cover keep the
  // background.
  window.FillAll(background);
  window.CopyPlane(dx, dy, layerPlane);
  TBltOp32 op;
  op.op = OpCode(BlendOp::Normal);
  op.opacity = 255;
  op.color = color;
  BltToImage32(op, preview, 0, 0, window);
}

template <class Plane>
void DrawClonePair(CImage32& first, CImage32& second, const Plane& plane, const TClonePoints& points,
                   typename Plane::Value background, std::uint32_t color) {
  // The offset is where the layer's origin lands: in a 50 pixel preview a source at x 200 gives 25
  // - 200 = -175, which puts layer column 200 at column 25.
  const std::int32_t cx = first.GetWidth() >> 1;
  const std::int32_t cy = first.GetHeight() >> 1;
  DrawPlaneInto(first, plane, cx - points.sourceX, cy - points.sourceY, background, color);
  if (points.anchorPending) return;
  // Truncated toward zero: a pointer at 103.7 with the anchor at 100 gives 3, and one at 96.3
  // gives -3. With the source at 200, the first case centres the second preview on 203.
  const auto dx = static_cast<std::int32_t>(std::trunc(points.pointerX - points.anchorX));
  const auto dy = static_cast<std::int32_t>(std::trunc(points.pointerY - points.anchorY));
  DrawPlaneInto(second, plane, cx - points.sourceX - dx, cy - points.sourceY - dy, background, color);
}

}  // namespace

void FillPreviewChecker(CImage32& preview) {
  preview.FillChecker(kCheckerLight, kCheckerDark, kCheckerCell);
}

void DrawPatternPreview(CImage32& preview, const CImage32* pattern32, const CImage8* pattern8,
                        const CImage1* pattern1) {
  for (std::int32_t y = 0; y < preview.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < preview.GetWidth(); ++x) {
      std::uint32_t color = 0;
      if (pattern32 != nullptr) {
        color = pattern32->GetPixelWrapped(x, y);
      } else if (pattern8 != nullptr) {
        // The value is inverted, so 200 becomes grey 55, or 0xff373737.
        color = OpaqueGrey(255u - pattern8->GetPixelWrapped(x, y));
      } else if (pattern1 != nullptr) {
        color = pattern1->GetPixelWrapped(x, y) != 0 ? 0xff000000u : kOpaqueWhite;
      } else {
        // Without a pattern this leaves at the first pixel, and the preview stays untouched.
        return;
      }
      // Blended rather than stored, so the checkerboard can show through where a colour pattern is
      // transparent.
      BlendNormal32(*preview.PixelAtUnchecked(x, y), color, 255);
    }
  }
}

void DrawClonePreviews(CImage32& first, CImage32& second, const CMangaLayer& layer,
                       const TClonePoints& points) {
  if (layer.Is32bpp()) {
    DrawClonePair(first, second, layer.GetTile32(), points, kOpaqueWhite, 0);
  } else if (layer.Is8bpp()) {
    DrawClonePair(first, second, layer.GetTile8(), points, std::uint8_t{0}, layer.GetColor());
  } else if (layer.Is1bpp()) {
    DrawClonePair(first, second, layer.GetTile1(), points, std::uint8_t{0}, layer.GetColor());
  }
}

}  // namespace zenk
