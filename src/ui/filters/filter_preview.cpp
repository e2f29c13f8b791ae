/*
 * Draws layers into the small windows of the filter dialogs and lets the mouse pan them.
 * DrawLayerPreview is the main path: it lays the checker, picks the plane and pass by layer depth,
 * draws the plane as it is or filtered, and closes with the border. The plane drawing blends onto
 * what the image already holds, so the checker has to come first. FirstPreviewCentre picks the
 * point where a window starts, and TPreviewPan then moves the offset and asks its owner to redraw.
 */
#include "ui/filters/filter_preview.h"

#include <algorithm>
#include <cmath>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/raster/draw/line_draw.h"
#include "platform/image_panel.h"

namespace zenk {
namespace {

// Leaves x and y alone when no tile exists, so callers preset them. Tiles are 128 pixels wide and
// high: column 2, row 0 gives (320, 64).
template <class Plane>
void FirstTileCentre(const Plane& plane, std::int32_t& x, std::int32_t& y) {
  for (std::int32_t row = 0; row < plane.GetTilesY(); ++row) {
    for (std::int32_t col = 0; col < plane.GetTilesX(); ++col) {
      if (plane.TileExists(col, row)) {
        x = col * 128 + 64;
        y = row * 128 + 64;
        return;
      }
    }
  }
}

// Walks the image, not the plane, so the cost depends on the window size alone. With ox = 11,
// window column 0 asks for plane column -11; GetPixel therefore has to cope with points outside
// the plane.
template <class Plane, class Ink>
void DrawEach(CImage32& image, const Plane& plane, std::int32_t ox, std::int32_t oy, Ink ink) {
  for (std::int32_t y = 0; y < image.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < image.GetWidth(); ++x) ink(x, y, plane.GetPixel(x - ox, y - oy));
  }
}

}  // namespace

// Works on the three low bytes in turn and ignores the alpha of both colours. The division
// truncates: black over white at alpha 128 gives 255 * 127 / 255 = 127. An alpha above 255 would
// wrap 255 - alpha around.
std::uint32_t BlendPreviewPixel(std::uint32_t back, std::uint32_t colour, std::uint32_t alpha) {
  std::uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t b = (back >> shift) & 0xFF;
    const std::uint32_t c = (colour >> shift) & 0xFF;
    out |= ((c * alpha + b * (255 - alpha)) / 255) << shift;
  }
  return out;
}

void DrawPlanePreview(CImage32& image, const CImageTile32& plane, std::int32_t ox, std::int32_t oy) {
  DrawEach(image, plane, ox, oy, [&](std::int32_t x, std::int32_t y, std::uint32_t p) {
    if ((p >> 24) != 0) image.SetPixel(x, y, BlendPreviewPixel(image.GetPixel(x, y), p, p >> 24));
  });
}

void DrawPlanePreview(CImage32& image, const CImageTile8& plane, std::int32_t ox, std::int32_t oy) {
  DrawEach(image, plane, ox, oy, [&](std::int32_t x, std::int32_t y, std::uint32_t v) {
    if (v != 0) image.SetPixel(x, y, BlendPreviewPixel(image.GetPixel(x, y), kPreviewBlack, v));
  });
}

void DrawPlanePreview(CImage32& image, const CImageTile1& plane, std::int32_t ox, std::int32_t oy) {
  DrawEach(image, plane, ox, oy, [&](std::int32_t x, std::int32_t y, std::uint32_t bit) {
    if (bit != 0) image.SetPixel(x, y, kPreviewBlack);
  });
}

CImage32 MakeBarMarker() {
  constexpr std::uint32_t kTransparentKey = 0xFF0000FFu;
  CImage32 marker;
  marker.Resize(9, 19);
  marker.Fill(kTransparentKey);
  for (std::int32_t y = 0; y < 19; ++y) {
    // The half width grows from 0 to 4 over the first five rows, so they are 1, 3, 5, 7 and 9
    // pixels wide; the rest stay at 9.
    const std::int32_t half = y < 5 ? y : 4;
    for (std::int32_t x = 4 - half; x <= 4 + half; ++x) {
      const bool edge = x == 4 - half || x == 4 + half || y == 18;
      marker.SetPixel(x, y, edge ? 0xFF202020u : 0xFFB0B0B0u);
    }
  }
  return marker;
}

void FillPreviewDisc(CImage32& image, double cx, double cy, double radius, std::uint32_t colour) {
  // The box is one pixel wider than the radius to hold the soft edge, and is clipped to the image,
  // so a disc may lie partly or wholly outside. x1 and y1 are exclusive.
  const auto x0 = std::max<std::int32_t>(0, static_cast<std::int32_t>(std::floor(cx - radius - 1)));
  const auto y0 = std::max<std::int32_t>(0, static_cast<std::int32_t>(std::floor(cy - radius - 1)));
  const auto x1 =
      std::min<std::int32_t>(image.GetWidth(), static_cast<std::int32_t>(std::ceil(cx + radius + 1)));
  const auto y1 =
      std::min<std::int32_t>(image.GetHeight(), static_cast<std::int32_t>(std::ceil(cy + radius + 1)));
  for (std::int32_t y = y0; y < y1; ++y) {
    for (std::int32_t x = x0; x < x1; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      // Coverage falls from 1 to 0 across the pixel around the rim. For radius 4, a pixel centre
      // at distance 3.5 is full, at 4 half (alpha 127) and at 4.5 untouched.
      const double cover = std::clamp(radius - d + 0.5, 0.0, 1.0);
      if (cover > 0.0) {
        image.SetPixel(
            x, y, BlendPreviewPixel(image.GetPixel(x, y), colour, static_cast<std::uint32_t>(cover * 255)));
      }
    }
  }
}

// The handlers keep this pointer, so the pan object must stay at its address for as long as the
// panel can call them. The draw callback is copied into them.
void TPreviewPan::Connect(CImagePanel& panel, const std::function<void(bool filtered)>& draw) {
  CImagePanel::THandlers& handlers = panel.Handlers();
  handlers.mouseDown = [this](MouseButton button, ShiftState, int px, int py) {
    // Pressing another button during a drag ends the panning.
    panning_ = button == MouseButton::Left;
    mouseX_ = px;
    mouseY_ = py;
  };
  handlers.mouseMove = [this, draw](ShiftState, int px, int py) {
    if (panning_) {
      // Adds only the step since the last event, which is why the mouse position is stored after
      // each move. From 40 to 43 the layer shifts by 3.
      x += px - mouseX_;
      y += py - mouseY_;
      draw(false);
    }
    mouseX_ = px;
    mouseY_ = py;
  };
  handlers.mouseUp = [this, draw](MouseButton, ShiftState, int, int) {
    panning_ = false;
    // Runs at the release of any button, and brings the filtered picture back after the plain ones
    // of the drag.
    draw(true);
  };
}

void GetFirstTileCenter(const CMangaLayer& layer, std::int32_t& x, std::int32_t& y) {
  x = 0;
  y = 0;
  if (layer.Is32bpp()) FirstTileCentre(layer.GetTile32(), x, y);
  if (layer.Is8bpp()) FirstTileCentre(layer.GetTile8(), x, y);
}

void FirstPreviewCentre(const CMangaEngine& engine, std::int32_t& x, std::int32_t& y) {
  x = 0;
  y = 0;
  const CMangaLayer* layer = engine.GetActiveLayer();
  if (layer == nullptr) return;
  const CMangaSelect* select = engine.GetActiveSelect();
  if (select != nullptr && select->GetMask().HasAnyTile()) {
    const NRECT bounds = select->GetMask().GetPaintedBounds();
    // The mask bounds are canvas coordinates; taking off the layer's offset makes them layer ones.
    // Bounds from 100 with width 50 and an offset of 20 give 125 - 20 = 105.
    x = bounds.x + bounds.w / 2 - layer->GetOffsetX();
    y = bounds.y + bounds.h / 2 - layer->GetOffsetY();
    return;
  }
  GetFirstTileCenter(*layer, x, y);
}

namespace {

template <class Plane>
void DrawPlaneOrFiltered(CImage32& image, const Plane& plane, std::int32_t ox, std::int32_t oy, bool filtered,
                         const std::function<void(const TFilterParam&, const Plane&, Plane&)>& pass) {
  // Tested before the filtered choice, so a depth without a pass shows the bare checker even
  // during a pan.
  if (!pass) return;
  if (filtered) {
    DrawFilteredPreview<Plane>(image, plane, ox, oy, pass);
  } else {
    DrawPlanePreview(image, plane, ox, oy);
  }
}

}  // namespace

void DrawLayerPreview(CImage32& image, const CMangaLayer* layer, std::int32_t ox, std::int32_t oy,
                      bool filtered, const TPreviewPasses& passes) {
  image.FillCheckerOffset(kPreviewCheckerLight, kPreviewCheckerDark, 5, 0, 0);
  if (layer != nullptr && layer->Is32bpp()) {
    DrawPlaneOrFiltered(image, layer->GetTile32(), ox, oy, filtered, passes.bit32);
  } else if (layer != nullptr && layer->Is8bpp()) {
    DrawPlaneOrFiltered(image, layer->GetTile8(), ox, oy, filtered, passes.bit8);
  } else if (layer != nullptr && layer->Is1bpp()) {
    DrawPlaneOrFiltered(image, layer->GetTile1(), ox, oy, filtered, passes.bit1);
  }
  // Drawn last, so that the layer cannot cover it.
  DrawBorder32(image, kPreviewBlack, 128);
}

}  // namespace zenk
