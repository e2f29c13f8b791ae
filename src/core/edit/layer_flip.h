#pragma once
// Mirroring the active layer left to right or turning it upside down, as a whole or inside the active
// selection, and the rectangle and masked flips of tile planes they are built from.
#include <cstdint>

#include "core/base/progress.h"
#include "core/raster/geom/rect.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CEditContext;

/// Flips the active layer; one undo step. Vector layers flip their selected objects. Returns 0x121.
std::uint32_t EditLayerMirror(CEditContext* event);
std::uint32_t EditLayerUpsideDown(CEditContext* event);

/// Flips the pixels of `rect` in place, left to right or top to bottom. The part of the rectangle
/// outside the plane reads as empty and is dropped, so a rectangle reaching past the plane mirrors
/// about its own centre all the same. Zeros written into missing tiles create none.
template <class Plane>
void FlipRect(Plane& plane, const NRECT& rect, bool mirror, const TProgressCallback& progress);

/// Flips only what `mask` (placed at (dx, dy) in plane coordinates) selects inside `rect` shifted by
/// the same amount; the unselected pixels stay where they are.
template <class Plane>
void FlipMasked(Plane& plane, const CImageTile8& mask, const NRECT& rect, std::int32_t dx, std::int32_t dy,
                bool mirror);

inline void MirrorRect32(CImageTile32& p, const NRECT& r, const TProgressCallback& c) {
  FlipRect(p, r, true, c);
}
inline void MirrorRect8(CImageTile8& p, const NRECT& r, const TProgressCallback& c) {
  FlipRect(p, r, true, c);
}
inline void MirrorRect1(CImageTile1& p, const NRECT& r, const TProgressCallback& c) {
  FlipRect(p, r, true, c);
}
inline void UpsideDownRect32(CImageTile32& p, const NRECT& r, const TProgressCallback& c) {
  FlipRect(p, r, false, c);
}
inline void UpsideDownRect8(CImageTile8& p, const NRECT& r, const TProgressCallback& c) {
  FlipRect(p, r, false, c);
}
inline void UpsideDownRect1(CImageTile1& p, const NRECT& r, const TProgressCallback& c) {
  FlipRect(p, r, false, c);
}
inline void MirrorPlane32(CImageTile32& p) {
  p.Mirror({});
}
inline void MirrorPlane8(CImageTile8& p) {
  p.Mirror({});
}
inline void MirrorPlane1(CImageTile1& p) {
  p.Mirror({});
}
inline void UpsideDownPlane32(CImageTile32& p) {
  p.UpsideDown({});
}
inline void UpsideDownPlane8(CImageTile8& p) {
  p.UpsideDown({});
}
inline void UpsideDownPlane1(CImageTile1& p) {
  p.UpsideDown({});
}
inline void FlipMasked32(CImageTile32& p, const CImageTile8& m, const NRECT& r, std::int32_t dx,
                         std::int32_t dy, bool mirror) {
  FlipMasked(p, m, r, dx, dy, mirror);
}
inline void FlipMasked8(CImageTile8& p, const CImageTile8& m, const NRECT& r, std::int32_t dx,
                        std::int32_t dy, bool mirror) {
  FlipMasked(p, m, r, dx, dy, mirror);
}
inline void FlipMasked1(CImageTile1& p, const CImageTile8& m, const NRECT& r, std::int32_t dx,
                        std::int32_t dy, bool mirror) {
  FlipMasked(p, m, r, dx, dy, mirror);
}

}  // namespace zenk
