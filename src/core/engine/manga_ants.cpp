/*
 * Turns a selection mask into a list of pixel edges where zero meets non-zero. Build compares each
 * pixel with its left and upper neighbours tile by tile, then adds the canvas border in a second
 * pass. An edge therefore belongs to the pixel on its right or below it. The segments come in scan
 * order and are not joined into contours.
 */
#include "core/engine/manga_ants.h"

namespace zenk {
namespace {

// One value throughout a 128 x 128 tile (the parts past the plane's edge included).
bool IsUniformTile(const CImage8& tile, std::uint8_t& value) {
  const std::uint8_t* p = tile.GetPixels();
  for (std::int32_t i = 1; i < 128 * 128; ++i) {
    if (p[i] != p[0]) return false;
  }
  value = p[0];
  return true;
}

}  // namespace

template <class Plane>
void CAnts<Plane>::Build(const Plane& mask) {
  segments_.clear();
  // The size is stored before the early return, so an empty mask still reports its dimensions.
  maskWidth_ = mask.GetWidth();
  maskHeight_ = mask.GetHeight();
  const NRECT bounds = mask.GetUsedBounds();
  if (bounds.IsEmpty()) return;
  const auto inside = [&](std::int32_t x, std::int32_t y) { return mask.GetPixel(x, y) != 0; };

  const std::int32_t tx0 = bounds.x / 128;
  const std::int32_t ty0 = bounds.y / 128;
  // The extra tile catches the closing edges: for x = 100 and w = 156 the right edge lies at 256,
  // in tile 2, and 0 + 156 / 128 + 1 reaches it.
  for (std::int32_t ty = ty0; ty <= ty0 + bounds.h / 128 + 1; ++ty) {
    for (std::int32_t tx = tx0; tx <= tx0 + bounds.w / 128 + 1; ++tx) {
      const auto* t = mask.GetTile(tx, ty);
      const auto* l = mask.GetTile(tx - 1, ty);
      const auto* u = mask.GetTile(tx, ty - 1);
      if (t == nullptr && l == nullptr && u == nullptr) continue;
      if (t != nullptr && l != nullptr && u != nullptr) {
        std::uint8_t vt = 0, vl = 0, vu = 0;
        // Only zero against non-zero matters, so uniform tiles of 255, 128 and 255 hold no edge
        // between them and are skipped.
        if (IsUniformTile(*t, vt) && IsUniformTile(*l, vl) && IsUniformTile(*u, vu) &&
            ((vt == 0 && vl == 0 && vu == 0) || (vt != 0 && vl != 0 && vu != 0))) {
          continue;
        }
      }
      const std::int32_t ox = tx * 128;
      const std::int32_t oy = ty * 128;
      if (t != nullptr) {
        const std::uint8_t* p = t->GetPixels();
        // Starting at 1 keeps the left and upper neighbours inside this tile's pixel array.
        for (std::int32_t i = 1; i < 128; ++i) {
          for (std::int32_t j = 1; j < 128; ++j) {
            const bool v = p[i * 128 + j] != 0;
            if ((p[i * 128 + j - 1] != 0) != v) AddSegment(ox + j, oy + i, true);
            if ((p[(i - 1) * 128 + j] != 0) != v) AddSegment(ox + j, oy + i, false);
          }
        }
      }
      // The left column and top row meet the neighbouring tiles; read them through the plane.
      for (std::int32_t i = 0; i < 128; ++i) {
        const bool v = inside(ox, oy + i);
        if (inside(ox - 1, oy + i) != v) AddSegment(ox, oy + i, true);
        if (inside(ox, oy + i - 1) != v) AddSegment(ox, oy + i, false);
      }
      // Column 0 of the top row was handled by the loop above.
      for (std::int32_t j = 1; j < 128; ++j) {
        const bool v = inside(ox + j, oy);
        if (inside(ox + j - 1, oy) != v) AddSegment(ox + j, oy, true);
        if (inside(ox + j, oy - 1) != v) AddSegment(ox + j, oy, false);
      }
    }
  }
  // Right and bottom borders are stored as the left or top edge of a pixel just outside the mask,
  // hence x = maskWidth_ and y = maskHeight_.
  for (std::int32_t x = 0; x < maskWidth_; ++x) {
    if (inside(x, 0)) AddSegment(x, 0, false);
    if (inside(x, maskHeight_ - 1)) AddSegment(x, maskHeight_, false);
  }
  for (std::int32_t y = 0; y < maskHeight_; ++y) {
    if (inside(0, y)) AddSegment(0, y, true);
    if (inside(maskWidth_ - 1, y)) AddSegment(maskWidth_, y, true);
  }
}

// The definition of Build lives in this source file, so another plane type needs its own
// instantiation here.
template class CAnts<CImageTile8>;

}  // namespace zenk
