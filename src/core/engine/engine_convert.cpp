// Converting a raster layer between the 1-bit, 8-bit and 32-bit kinds, and the 32-bit pixel passes.
#include <algorithm>

#include "core/engine/manga_engine.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/pixel/luma.h"

namespace zenk {
namespace {

// Calls visit(x, y, value) for every pixel of the allocated tiles of `plane`, inside the plane.
template <class Plane, class Visit>
void ForEachAllocatedPixel(const Plane& plane, const TProgressCallback& progress, Visit visit) {
  for (std::int32_t ty = 0; ty < plane.GetTilesY(); ++ty) {
    // Reported before each tile row is read, so with four rows the ratios are 0/4 to 3/4 and the
    // end itself is not reported.
    ReportProgressRatio(progress, ty, plane.GetTilesY());
    for (std::int32_t tx = 0; tx < plane.GetTilesX(); ++tx) {
      // Visitors see no pixel of a missing tile, so blank areas of the source cause no writes to
      // the target.
      if (plane.GetTile(tx, ty) == nullptr) continue;
      const std::int32_t x1 = std::min(plane.GetWidth(), tx * 128 + 128);
      const std::int32_t y1 = std::min(plane.GetHeight(), ty * 128 + 128);
      for (std::int32_t y = ty * 128; y < y1; ++y) {
        for (std::int32_t x = tx * 128; x < x1; ++x) visit(x, y, plane.GetPixel(x, y));
      }
    }
  }
}

// The luminance of a 32-bit pixel composited over white.
std::uint32_t LumaOverWhite(std::uint32_t pixel) {
  const std::uint32_t a = pixel >> 24;
  const auto over = [a](std::uint32_t c) {
    // The added 1 and the two shifts divide by 255 without a division. Black at alpha 128 gives
    // 127 in each channel, black at alpha 127 gives 128, which puts the two on either side of the
    // 1-bit limit.
    const std::uint32_t t = c * a + 255 * (255 - a) + 1;
    return (t + (t >> 8)) >> 8;
  };
  return ColorLuma(over((pixel >> 16) & 0xFF) << 16 | over((pixel >> 8) & 0xFF) << 8 | over(pixel & 0xFF));
}

// Starts a conversion to 1 or 8 bits: the layer takes the new kind and its material items turn grey.
// Returns the old kind.
LayerKind BeginGreyConversion(CMangaLayer& layer, LayerKind to) {
  // Read before SetKind overwrites it: the callers choose the source plane by the old kind, as the
  // layer itself already reports the new one.
  const LayerKind from = layer.GetKind();
  layer.SetKind(to);
  layer.GetOverlay().ToGrey();
  layer.GetOverlay().Compose();
  return from;
}

// Ends every conversion: captures, chains of the new kind, derived data.
void FinishConversion(CMangaEngine& engine, CMangaLayer& layer) {
  // Runs after the callers have sized the target and freed the source, so the level chains are
  // fitted to the planes the layer ends up with before RefreshAll works on them.
  layer.GetMipmap32().ResizeLevels();
  layer.GetMipmap8().ResizeLevels();
  layer.GetMipmap().ResizeLevels();
  layer.RefreshAll();
  engine.CaptureActiveLayer();
}

}  // namespace

void CMangaEngine::ConvertTo1bpp(CMangaLayer& layer, const TProgressCallback& progress) {
  // Returns before the busy flag is touched, so a layer already of this kind is left wholly alone.
  if (layer.Is1bpp()) return;
  SetBusy(true);
  const LayerKind from = BeginGreyConversion(layer, LayerKind::Bit1);
  CImageTile1& bits = layer.GetTile1();
  if (from == LayerKind::Bit8) {
    // The target is sized to the source first, which empties it of any older screen.
    bits.Resize(layer.GetTile8().GetWidth(), layer.GetTile8().GetHeight());
    const bool screened = layer.GetHalftoneType() != 0;
    const CHalftoneData& screen = layer.GetHalftoneData();
    ForEachAllocatedPixel(layer.GetTile8(), progress, [&](std::int32_t x, std::int32_t y, std::uint8_t v) {
      // With a screen, the halftone decides dot by dot; without one, 127 stays blank and 128
      // becomes ink. Zero is ruled out first, so an empty pixel gives no dot whatever the screen
      // says.
      if (v > 0 && (screened ? screen.IsDot(x, y, v) : v >= 128)) bits.SetPixel(x, y, 1);
    });
    // The source can go only now, since the walk above reads it; its reduced levels go with it.
    layer.GetTile8().FreeTiles();
    layer.GetMipmap8().FreeLevelTiles();
  } else if (from == LayerKind::Bit32) {
    bits.Resize(layer.GetTile32().GetWidth(), layer.GetTile32().GetHeight());
    ForEachAllocatedPixel(layer.GetTile32(), progress, [&](std::int32_t x, std::int32_t y, std::uint32_t p) {
      if ((p >> 24) != 0 && LumaOverWhite(p) < 128) bits.SetPixel(x, y, 1);
    });
    layer.GetTile32().FreeTiles();
    layer.GetMipmap32().FreeLevelTiles();
  }
  FinishConversion(*this, layer);
  SetBusy(false);
}

void CMangaEngine::ConvertTo8bpp(CMangaLayer& layer, bool colorAsDensity, const TProgressCallback& progress) {
  if (layer.Is8bpp()) return;
  SetBusy(true);
  const LayerKind from = BeginGreyConversion(layer, LayerKind::Bit8);
  CImageTile8& grey = layer.GetTile8();
  if (from == LayerKind::Bit1) {
    grey.Resize(layer.GetTile1().GetWidth(), layer.GetTile1().GetHeight());
    // With colorAsDensity, the lightness of the layer colour becomes the grey value, darker
    // colours giving higher density. Otherwise ink is a full 255 and the layer keeps its colour.
    const auto ink = static_cast<std::uint8_t>(colorAsDensity ? 255 - ColorLuma(layer.GetColor()) : 255);
    ForEachAllocatedPixel(layer.GetTile1(), progress, [&](std::int32_t x, std::int32_t y, std::uint8_t bit) {
      if (bit != 0) grey.SetPixel(x, y, ink);
    });
    // Must follow the computation of ink, which reads the old colour. The density now holds the
    // lightness, so keeping the colour as well would lighten the layer twice.
    if (colorAsDensity) layer.SetColor(0xFF000000u);
    layer.GetTile1().FreeTiles();
    layer.GetMipmap().FreeLevels();
  } else if (from == LayerKind::Bit32) {
    grey.Resize(layer.GetTile32().GetWidth(), layer.GetTile32().GetHeight());
    ForEachAllocatedPixel(layer.GetTile32(), progress, [&](std::int32_t x, std::int32_t y, std::uint32_t p) {
      // Density comes from the colour and the pixel's alpha is passed separately as the blend
      // strength. Pixels of zero density or zero alpha are skipped.
      const std::uint32_t d = 255 - ColorLuma(p);
      if ((p >> 24) != 0 && d > 0)
        grey.PlotBlend(x, y, static_cast<std::uint8_t>(d), static_cast<std::int32_t>(p >> 24));
    });
    layer.GetTile32().FreeTiles();
    layer.GetMipmap32().FreeLevelTiles();
  }
  FinishConversion(*this, layer);
  SetBusy(false);
}

void CMangaEngine::ConvertTo32bpp(CMangaLayer& layer, const TProgressCallback& progress) {
  if (layer.Is32bpp()) return;
  SetBusy(true);
  const LayerKind from = layer.GetKind();
  layer.SetKind(LayerKind::Bit32);
  CImageTile32& colour = layer.GetTile32();
  // Alpha is forced to opaque because coverage comes from the source: a set bit paints the colour
  // in full, an 8-bit value is passed along as its opacity.
  const std::uint32_t c = layer.GetColor() | 0xFF000000u;
  if (from == LayerKind::Bit1) {
    colour.Resize(layer.GetTile1().GetWidth(), layer.GetTile1().GetHeight());
    ForEachAllocatedPixel(layer.GetTile1(), progress, [&](std::int32_t x, std::int32_t y, std::uint8_t bit) {
      if (bit != 0) colour.SetPixel(x, y, c);
    });
    layer.GetTile1().FreeTiles();
    layer.GetMipmap().FreeLevels();
  } else if (from == LayerKind::Bit8) {
    colour.Resize(layer.GetTile8().GetWidth(), layer.GetTile8().GetHeight());
    ForEachAllocatedPixel(layer.GetTile8(), progress, [&](std::int32_t x, std::int32_t y, std::uint8_t v) {
      if (v > 0) colour.PlotOver(x, y, c, v);
    });
    layer.GetTile8().FreeTiles();
    layer.GetMipmap8().FreeLevelTiles();
  } else if (from == LayerKind::Text) {
    // A text layer already keeps its picture in the 32-bit plane, which is therefore both source
    // and target. The copy must be taken before the layer is resized to the canvas, and is then
    // drawn back at the text offset.
    CImageTile32 text;
    text.CopyFrom(colour);
    layer.Resize(GetWidth(), GetHeight());
    TBltOp32 over;
    // The same operation number that engine_merge.cpp calls kOpNormalUnion.
    over.op = 28;
    colour.BltPlane(over, layer.GetTextOffsetX(), layer.GetTextOffsetY(), text);
    // Only this branch resizes the layer itself, so only here does the thumbnail have to follow.
    layer.ResizeThumbnail();
  }
  FinishConversion(*this, layer);
  SetBusy(false);
}

void CMangaEngine::FlattenTransparency(const TProgressCallback& progress) {
  CMangaLayer* layer = GetActiveLayer();
  if (layer == nullptr || !layer->Is32bpp()) return;
  SetBusy(true);
  CImageTile32& plane = layer->GetTile32();
  for (std::int32_t ty = 0; ty < plane.GetTilesY(); ++ty) {
    ReportProgressCount(progress, ty, plane.GetTilesY());
    for (std::int32_t tx = 0; tx < plane.GetTilesX(); ++tx) {
      // Works on each tile in place; missing tiles are not created, so areas without tiles stay as
      // they are.
      if (CImage32* tile = plane.GetTile(tx, ty)) tile->ApplyPixelOp(4, 0xFFFFFFFFu);
    }
  }
  // The kind has not changed here; the call serves to renew the levels and other derived data
  // after the pixels were altered directly.
  FinishConversion(*this, *layer);
  SetBusy(false);
}

void CMangaEngine::ConvertToLineArt(std::uint32_t color, const TProgressCallback& progress) {
  CMangaLayer* layer = GetActiveLayer();
  if (layer == nullptr || !layer->Is32bpp()) return;
  SetBusy(true);
  CImageTile32& plane = layer->GetTile32();
  for (std::int32_t ty = 0; ty < plane.GetTilesY(); ++ty) {
    ReportProgressCount(progress, ty, plane.GetTilesY());
    for (std::int32_t tx = 0; tx < plane.GetTilesX(); ++tx) {
      // Same walk as in FlattenTransparency, with another pixel operation and the caller's colour.
      if (CImage32* tile = plane.GetTile(tx, ty)) tile->ApplyPixelOp(5, color);
    }
  }
  FinishConversion(*this, *layer);
  SetBusy(false);
}

}  // namespace zenk

namespace zenk {

void CMangaEngine::FixHalftone(const TProgressCallback& progress) {
  CMangaLayer* layer = GetActiveLayer();
  if (layer == nullptr || !layer->Is8bpp() || layer->GetHalftoneType() == 0) return;
  SetBusy(true);
  std::int32_t px = 0;
  std::int32_t py = 0;
  // The phase is added to each coordinate below, so that the dots take the layer's offset into
  // account.
  GetHalftonePhase(layer->GetHalftoneData(), layer->GetOffsetX(), layer->GetOffsetY(), px, py);
  const CHalftoneData& screen = layer->GetHalftoneData();
  CImageTile8& grey = layer->GetTile8();
  ForEachAllocatedPixel(grey, progress, [&](std::int32_t x, std::int32_t y, std::uint8_t v) {
    // Writing to the plane being walked works because each pixel is visited once and its value is
    // read before it is replaced. The layer stays 8-bit but holds only 0 and 255 afterwards.
    if (v > 0) grey.SetPixel(x, y, screen.IsDot(x + px, y + py, v) ? 255 : 0);
  });
  CaptureActiveLayer();
  // Switched off only after the walk, which still reads the screen through a reference into the
  // layer. Left on, the screen would be applied again to dots that are already fixed.
  layer->SetHalftone(0, layer->GetHalftoneLine(), true);
  layer->RefreshAll();
  SetBusy(false);
}

}  // namespace zenk
