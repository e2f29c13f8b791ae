#pragma once
// What the filter dialogs share: for a preview window of their own, the layer drawn into the window
// image, the filtered window, the soft discs of markers and dials and where the window first looks;
// and the handle picture of their track bars.
#include <cstdint>
#include <functional>

#include "core/filters/filter_param.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CImagePanel;
class CMangaEngine;
class CMangaLayer;

inline constexpr std::uint32_t kPreviewCheckerLight = 0xFFFFFFFFu;
inline constexpr std::uint32_t kPreviewCheckerDark = 0xFFE8E8E8u;
inline constexpr std::uint32_t kPreviewBlack = 0xFF000000u;

/// `colour` over `back` at `alpha` (0..255), exact division; the result is opaque.
std::uint32_t BlendPreviewPixel(std::uint32_t back, std::uint32_t colour, std::uint32_t alpha);

/// Pixel (x, y) of `image` shows plane pixel (x - ox, y - oy) over what the image holds: colour planes
/// with their alpha, 8-bit planes as black ink of their value, 1-bit planes in black.
void DrawPlanePreview(CImage32& image, const CImageTile32& plane, std::int32_t ox, std::int32_t oy);
void DrawPlanePreview(CImage32& image, const CImageTile8& plane, std::int32_t ox, std::int32_t oy);
void DrawPlanePreview(CImage32& image, const CImageTile1& plane, std::int32_t ox, std::int32_t oy);

/// The image's size of `layer` seen from (ox, oy), run through `filter` (source, destination, with a
/// parameter of the whole window) and drawn over `image`.
template <class Plane>
void DrawFilteredPreview(CImage32& image, const Plane& layer, std::int32_t ox, std::int32_t oy,
                         const std::function<void(const TFilterParam&, const Plane&, Plane&)>& filter) {
  Plane window;
  Plane filtered;
  window.Resize(image.GetWidth(), image.GetHeight());
  filtered.Resize(image.GetWidth(), image.GetHeight());
  window.CopyPlane(ox, oy, layer);
  TFilterParam param;
  param.rect = NRECT(0, 0, image.GetWidth(), image.GetHeight());
  filter(param, window, filtered);
  DrawPlanePreview(image, filtered, 0, 0);
}

/// A dialog's filter by plane depth for its own preview window; a depth left empty shows nothing.
struct TPreviewPasses {
  std::function<void(const TFilterParam&, const CImageTile32&, CImageTile32&)> bit32;
  std::function<void(const TFilterParam&, const CImageTile8&, CImageTile8&)> bit8;
  std::function<void(const TFilterParam&, const CImageTile1&, CImageTile1&)> bit1;
};

/// A preview window: the checker, `layer` (which may be null) with its origin at (ox, oy) as it is or,
/// when `filtered`, through the pass of its depth, and a half-dark border.
void DrawLayerPreview(CImage32& image, const CMangaLayer* layer, std::int32_t ox, std::int32_t oy,
                      bool filtered, const TPreviewPasses& passes);

/// The 9 x 19 handle of the dialogs' track bars: a dark wedge over a grey stem, on the colour the bar
/// leaves transparent.
CImage32 MakeBarMarker();

/// A disc with a one-pixel soft edge.
void FillPreviewDisc(CImage32& image, double cx, double cy, double radius, std::uint32_t colour);

/// A preview window that the left button drags across the layer: the layer's origin lies at (x, y) in
/// the window. `Connect` gives the panel's pointer to it; `draw(false)` runs while it moves (the layer
/// as it is), `draw(true)` at the release (filtered).
struct TPreviewPan {
  std::int32_t x = 10;
  std::int32_t y = 10;
  void Connect(CImagePanel& panel, const std::function<void(bool filtered)>& draw);

 private:
  std::int32_t mouseX_ = 0;
  std::int32_t mouseY_ = 0;
  bool panning_ = false;
};

/// The centre of the first allocated tile, in row order, of a 32- or 8-bit layer's plane; (0, 0) when
/// it has none and for the other kinds.
void GetFirstTileCenter(const CMangaLayer& layer, std::int32_t& x, std::int32_t& y);
/// The layer point a preview window first shows at its centre: the middle of the selection's painted
/// bounds in layer coordinates, else `GetFirstTileCenter`.
void FirstPreviewCentre(const CMangaEngine& engine, std::int32_t& x, std::int32_t& y);

}  // namespace zenk
