/*
 * Paints gradients and texture fills into the active layer. For a gradient, EditGradation turns
 * the drag into layer coordinates and renders into a copy of the plane; WalkArea visits the pixels
 * on worker threads, CGradientMix turns each position into a mix from 0 (fore) to 255 (back), and
 * a step for the depth plots it. Only a finished render is recorded for undo and copied back, so a
 * cancelled one leaves the layer untouched. A texture fill has no such copy: it records the old
 * pixels first and then draws straight into the plane.
 */
#include "core/edit/gradation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/parallel.h"
#include "core/base/saturate.h"
#include "core/edit/edit_context.h"
#include "core/edit/edit_frame.h"
#include "core/engine/engine_busy.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/undo/manga_undo.h"
#include "core/filters/texture_fill.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/pixel/luma.h"
#include "core/raster/screen/dither.h"

namespace zenk {
namespace {

// Ink runs opposite to brightness: black gives 255, white gives 0.
std::uint8_t InkOf(std::uint32_t colour) {
  return static_cast<std::uint8_t>(255 - ColorLuma(colour));
}

/// The rows a renderer walks: the rect (or the plane) clipped to the plane.
template <class Plane>
NRECT RenderArea(const Plane& plane, const NRECT* rect) {
  NRECT area = rect != nullptr ? *rect : NRECT(0, 0, plane.GetWidth(), plane.GetHeight());
  NRECT clipped;
  NRECT::Intersect(clipped, area, NRECT(0, 0, plane.GetWidth(), plane.GetHeight()));
  return clipped;
}

/// Walks the area with the mask value of each pixel (255 without a mask), skipping zeros, in bands of
/// tile rows on the workers, and reports progress between batches of bands. Workers never create
/// tiles: with `create` every tile of the area is made first and the ones left empty are freed after.
template <class Plane, class Pixel>
bool WalkArea(Plane& plane, bool create, const NRECT& area, const CImageTile8* mask, std::int32_t offsetX,
              std::int32_t offsetY, const TProgressCallback& progress, const Pixel& pixel) {
  if (area.w <= 0 || area.h <= 0) return true;
  if (create) plane.CreateTilesIn(area.x, area.y, area.w, area.h);
  constexpr std::int32_t kTile = 128;
  // Bands follow the tile grid, not the area, so two workers never write into the same tile. An
  // area from y = 100 with 100 rows has bands 0 and 1: rows 100 to 127 and rows 128 to 199.
  const std::int32_t firstBand = area.y / kTile;
  const std::int32_t lastBand = (area.y + area.h - 1) / kTile;
  const auto runBand = [&](std::int32_t band) {
    const std::int32_t top = std::max(area.y, band * kTile);
    const std::int32_t bottom = std::min(area.y + area.h, (band + 1) * kTile);
    for (std::int32_t y = top; y < bottom; ++y) {
      for (std::int32_t x = area.x; x < area.x + area.w; ++x) {
        // The walk is in layer coordinates and the mask in document coordinates; adding the
        // layer's offset leads from one to the other.
        const std::uint32_t c = mask != nullptr ? mask->GetPixel(x + offsetX, y + offsetY) : 255;
        if (c != 0) pixel(x, y, c);
      }
    }
  };
  const std::int32_t batch = GetProcessorCount();
  bool finished = true;
  for (std::int32_t band = firstBand; band <= lastBand; band += batch) {
    const std::int32_t count = std::min(batch, lastBand + 1 - band);
    RunWorkers(count, [&](int j) { runBand(band + j); });
    // Rows finished so far, counted from the area's top. With 4 workers, y = 100 and 500 rows, the
    // first batch ends at row 512 and reports 412 of 500. The minimum keeps the last batch from
    // reporting more than the height.
    const std::int32_t done = std::min((band + count) * kTile, area.y + area.h) - area.y;
    // A zero answer stops the walk between batches. Bands already painted stay in the plane, so
    // the caller has to throw that plane away.
    if (ReportProgressRatio(progress, done, area.h) == 0) {
      finished = false;
      break;
    }
  }
  if (create) plane.FreeEmptyTilesInRect(area);
  return finished;
}

}  // namespace

CGradientMix::CGradientMix(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                           GradShape shape, GradWrap wrap)
    : x0_(x0), y0_(y0), shape_(shape), wrap_(wrap) {
  // Widened before subtracting, so that neither the difference nor the squares below overflow 32
  // bits.
  const std::int64_t dx = std::int64_t{x1} - x0;
  const std::int64_t dy = std::int64_t{y1} - y0;
  // At divides by this value, so it must not be zero: the renderers test IsValid before they walk,
  // and EditGradation returns early when both points are equal.
  lengthSquared_ = dx * dx + dy * dy;
  length_ = std::sqrt(static_cast<double>(lengthSquared_));
  dx_ = dx;
  dy_ = dy;
}

std::int32_t CGradientMix::At(std::int32_t x, std::int32_t y) const {
  std::int64_t m = 0;
  if (shape_ == GradShape::Linear) {
    // The position along the line in 1/256 of its length, exactly: the projection on the drag over
    // its squared length, rounded toward minus infinity as a shift of a fixed-point value would.
    const std::int64_t along = ((std::int64_t{x} - x0_) * dx_ + (std::int64_t{y} - y0_) * dy_) * 256;
    // Plain division rounds toward zero, so negative values need the other branch. For a 10 pixel
    // horizontal drag (squared length 100), one pixel before the start gives along = -2560 and a =
    // -26, where truncation would give -25. Without it the steps on either side of the start would
    // both land on 0 and make a band of double width.
    std::int64_t a = along >= 0 ? along / lengthSquared_ : -((-along + lengthSquared_ - 1) / lengthSquared_);
    switch (wrap_) {
      case GradWrap::Clamp:
        // The end point itself gives a = 256, which is cut to 255; everything before the start
        // stays at pure fore.
        m = std::clamp<std::int64_t>(a, 0, 255);
        break;
      case GradWrap::Repeat:
        // Masking also wraps negative positions the right way: -26 becomes 230, as if the previous
        // period were ending there.
        m = a & 255;
        break;
      case GradWrap::Mirror:
        // The start acts as a mirror, so only the distance from it counts. Odd periods then run
        // backwards: a = 300 lies in period 1 with remainder 44, which gives 211.
        a = a < 0 ? -a : a;
        m = a & 255;
        if (((a / 256) & 1) != 0) m = 255 - m;
        break;
    }
    return static_cast<std::int32_t>(m);
  }
  const std::int64_t dx = std::int64_t{x} - x0_;
  const std::int64_t dy = std::int64_t{y} - y0_;
  const std::int64_t d2 = dx * dx + dy * dy;
  // At half the radius the squared ratio is a quarter: with length 10 and distance 5, 25 * 255 /
  // 100 gives 63, not 127.
  if (wrap_ == GradWrap::Clamp) {
    // The squared ratio: the colour changes slowly near the centre, and no root is needed.
    m = d2 >= lengthSquared_ ? 255 : d2 * 255 / lengthSquared_;
  } else {
    // The repeating forms use the true distance, so the rings have equal width: half the radius
    // gives 127 and the full radius 255, and the next period starts at 256. In the mirrored form v
    // = 300 becomes 44 and then 211.
    const std::int64_t v = SaturateCast<std::int64_t>(std::sqrt(static_cast<double>(d2)) * 255.0 / length_);
    m = v & 255;
    if (wrap_ == GradWrap::Mirror && (v & 256) != 0) m = 255 - m;
  }
  // Turns the circle inside out: the centre gets 255, the back colour, and the rim the fore
  // colour.
  if (shape_ == GradShape::Circle2) m = 255 - m;
  return static_cast<std::int32_t>(m);
}

void PlotNormal32Existing(CImageTile32& plane, std::int32_t x, std::int32_t y, std::uint32_t colour,
                          std::uint8_t opacity) {
  // A tile that does not exist has no alpha to keep, so painting there is skipped. This also keeps
  // workers from creating tiles, since WalkArea makes none in advance when alpha is protected.
  if (plane.GetTileAtPixel(x, y) == nullptr) return;
  plane.PlotNormal(x, y, colour, opacity);
}

void PlotBlendExisting8(CImageTile8& plane, std::int32_t x, std::int32_t y, std::uint8_t value,
                        std::uint8_t opacity) {
  // The same rule as for 32 bits: a missing tile stays missing. The pixel is read, blended and
  // written back, which is free of races because a tile belongs to one band.
  if (plane.GetTileAtPixel(x, y) == nullptr) return;
  std::uint8_t pixel = plane.GetPixel(x, y);
  BlendNormal8(pixel, value, opacity);
  plane.SetPixel(x, y, pixel);
}

namespace {

// The per-depth steps of a colour gradient: mixing fore into back, and plotting with or without the
// kept alpha.
void MixGradient(std::uint32_t& colour, std::uint32_t back, std::uint32_t m) {
  // The mix is the weight of back: 0 leaves the fore colour as it is and 255 replaces it. The
  // overloads on the value type let one template serve both depths.
  BlendNormal32(colour, back, m);
}
void MixGradient(std::uint8_t& value, std::uint8_t back, std::uint32_t m) {
  BlendNormal8(value, back, m);
}
void PlotGradient(CImageTile32& plane, std::int32_t x, std::int32_t y, std::uint32_t colour,
                  std::uint8_t opacity, bool protectAlpha) {
  if (protectAlpha) {
    PlotNormal32Existing(plane, x, y, colour, opacity);
  } else {
    // This plot may need a tile where the layer was empty; WalkArea has made the tiles of the area
    // beforehand in this case.
    plane.PlotOver(x, y, colour, opacity);
  }
}
void PlotGradient(CImageTile8& plane, std::int32_t x, std::int32_t y, std::uint8_t value,
                  std::uint8_t opacity, bool protectAlpha) {
  if (protectAlpha) {
    PlotBlendExisting8(plane, x, y, value, opacity);
  } else {
    plane.PlotLinePixel(x, y, value, opacity);
  }
}

/// The 32- and 8-bit gradient: with the kept alpha only the used part of the plane is painted.
template <class Plane, class Value>
bool RenderGradientColour(Plane& destination, const CImageTile8* mask, const NRECT* rect, std::int32_t x0,
                          std::int32_t y0, Value fore, std::int32_t x1, std::int32_t y1, Value back,
                          std::int32_t offsetX, std::int32_t offsetY, GradShape shape, GradWrap wrap,
                          GradColours colours, bool protectAlpha, const TProgressCallback& progress) {
  NRECT area = RenderArea(destination, rect);
  // Outside the used bounds there is nothing whose alpha could be kept, so cutting the area saves
  // the walk without changing the result.
  if (protectAlpha) {
    NRECT used;
    NRECT::Intersect(used, area, destination.GetUsedBounds());
    area = used;
  }
  const CGradientMix mix(x0, y0, x1, y1, shape, wrap);
  // False here means the same to the caller as a cancel: the working copy is dropped and no undo
  // step is pushed.
  if (!mix.IsValid()) return false;
  return WalkArea(destination, !protectAlpha, area, mask, offsetX, offsetY, progress,
                  [&](std::int32_t x, std::int32_t y, std::uint32_t c) {
                    const std::uint32_t m = static_cast<std::uint32_t>(mix.At(x, y));
                    Value colour = fore;
                    std::uint32_t opacity = c;
                    if (colours == GradColours::Fore) {
                      // With fore alone the colour stays constant and the opacity fades instead,
                      // scaled by the mask: m = 64 under a mask of 128 gives 191 * 128 / 255 = 95.
                      // Back is not used at all.
                      opacity = (255 - m) * c / 255;
                      if (opacity == 0) return;
                    } else {
                      MixGradient(colour, back, m);
                    }
                    PlotGradient(destination, x, y, colour, static_cast<std::uint8_t>(opacity), protectAlpha);
                  });
}

}  // namespace

// The layer's alpha values play no part in the mix: fore and back blend by the gradient alone.
bool RenderGradient32(CImageTile32& destination, const CImageTile8* mask, const NRECT* rect, std::int32_t x0,
                      std::int32_t y0, std::uint32_t fore, std::uint8_t /*foreAlpha*/, std::int32_t x1,
                      std::int32_t y1, std::uint32_t back, std::uint8_t /*backAlpha*/, std::int32_t offsetX,
                      std::int32_t offsetY, GradShape shape, GradWrap wrap, GradColours colours,
                      bool protectAlpha, const TProgressCallback& progress) {
  return RenderGradientColour(destination, mask, rect, x0, y0, fore, x1, y1, back, offsetX, offsetY, shape,
                              wrap, colours, protectAlpha, progress);
}

bool RenderGradient8(CImageTile8& destination, const CImageTile8* mask, const NRECT* rect, std::int32_t x0,
                     std::int32_t y0, std::uint8_t fore, std::uint8_t /*foreAlpha*/, std::int32_t x1,
                     std::int32_t y1, std::uint8_t back, std::uint8_t /*backAlpha*/, std::int32_t offsetX,
                     std::int32_t offsetY, GradShape shape, GradWrap wrap, GradColours colours,
                     bool protectAlpha, const TProgressCallback& progress) {
  return RenderGradientColour(destination, mask, rect, x0, y0, fore, x1, y1, back, offsetX, offsetY, shape,
                              wrap, colours, protectAlpha, progress);
}

bool RenderGradient1(CImageTile1& destination, const CImageTile8* mask, const NRECT* rect, std::int32_t x0,
                     std::int32_t y0, std::uint8_t foreInk, std::int32_t x1, std::int32_t y1,
                     std::uint8_t backInk, std::int32_t offsetX, std::int32_t offsetY, GradShape shape,
                     GradWrap wrap, GradColours colours, const CDither& dither,
                     const TProgressCallback& progress) {
  const NRECT area = RenderArea(destination, rect);
  const CGradientMix mix(x0, y0, x1, y1, shape, wrap);
  if (!mix.IsValid()) return false;
  return WalkArea(destination, true, area, mask, offsetX, offsetY, progress,
                  [&](std::int32_t x, std::int32_t y, std::uint32_t c) {
                    // One bit cannot hold a partly selected pixel, so the mask is cut at half: 127
                    // leaves the pixel alone, 128 paints it fully.
                    if (c < 128) return;
                    const std::int32_t m = mix.At(x, y);
                    if (colours == GradColours::Fore) {
                      // The ink fades toward 0 and the dither turns it into dots: ink 200 at m =
                      // 51 gives 204 * 200 / 255 = 160. Only dots are set here, so ink already on
                      // the layer shows through the gaps.
                      const std::int32_t v = (255 - m) * foreInk / 255;
                      if (dither.IsDot(x, y, v)) destination.SetPixel(x, y, 1);
                    } else {
                      // Both colours cover the layer, so places without a dot are cleared. The
                      // difference may be negative, which the promotion to int allows: ink 255 to
                      // 0 at m = 128 gives 127.
                      const std::int32_t v = foreInk + (backInk - foreInk) * m / 255;
                      destination.SetPixel(x, y, dither.IsDot(x, y, v) ? 1 : 0);
                    }
                  });
}

namespace {

/// The document's dither settings; an engine without the program's settings dithers by the default.
const CDither& DocumentDither(const CMangaEngine& engine) {
  // Static because the function returns a reference, which has to stay valid after the call.
  static const CDither fallback;
  return engine.GetSystem() != nullptr ? engine.GetSystem()->GetDither() : fallback;
}

// The order matters: the render works on a copy, a false result returns before anything is
// recorded, and push gets the still unchanged plane, so that undo holds the old pixels. Copying
// the result back comes last before the refresh.
template <class Plane, class Render, class Push>
void RenderThroughCopy(CEditContext* event, CMangaLayer& layer, Plane& plane, const NRECT& rect,
                       const Render& render, const Push& push) {
  Plane work;
  work.CopyFrom(plane);
  if (!render(work)) return;
  push(plane);
  plane.CopyFrom(work);
  RefreshLayerNRect(event->GetView(), layer, rect);
}

}  // namespace

void EditGradation(CEditContext* event, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                   const TProgressCallback& progress) {
  if (x0 == x1 && y0 == y1) return;
  if (IsEngineBusy() || event == nullptr || event->GetEngine() == nullptr || event->GetUndo() == nullptr ||
      event->GetControl() == nullptr) {
    return;
  }
  // Held until the function returns, so that another edit entered while the gradient renders stops
  // at its own IsEngineBusy test.
  const CEngineBusyGuard busy;
  CMangaEngine& engine = *event->GetEngine();
  CMangaLayer* layer = engine.GetActiveLayer();
  if (layer == nullptr) return;
  const CMangaControl& control = *event->GetControl();
  const std::int32_t ox = layer->GetOffsetX();
  const std::int32_t oy = layer->GetOffsetY();
  NRECT rect(0, 0, layer->GetWidth(), layer->GetHeight());
  const CImageTile8* mask = nullptr;
  if (const CMangaSelect* select = GetActiveSelection(engine)) {
    mask = &select->GetMask();
    // With a selection only the part its mask uses is walked and recorded, moved into layer
    // coordinates; it may reach beyond the plane, and the renderers clip it.
    rect = mask->GetUsedBounds();
    rect.x -= ox;
    rect.y -= oy;
  }
  // The drag arrives in document coordinates, while the renderers work in those of the layer. A
  // start at x = 150 on a layer with offset 30 becomes 120.
  x0 -= ox;
  y0 -= oy;
  x1 -= ox;
  y1 -= oy;
  const std::uint32_t fore = control.GetForeColor();
  const std::uint32_t back = control.GetBackColor();
  const std::string caption = "Gradation";
  if (!layer->IsVisible() || layer->IsLocked()) return;
  CEditProgressScope window(*event, true);
  const auto shape = static_cast<GradShape>(control.gradType);
  const auto wrap = static_cast<GradWrap>(control.gradWrap);
  const auto colours = static_cast<GradColours>(control.gradFill);
  const std::int32_t index = engine.GetActiveIndex();
  CMangaUndo& undo = *event->GetUndo();
  if (layer->Is32bpp()) {
    RenderThroughCopy(
        event, *layer, layer->GetTile32(), rect,
        [&](CImageTile32& work) {
          const bool done = RenderGradient32(work, mask, &rect, x0, y0, fore, 255, x1, y1, back, 255, ox, oy,
                                             shape, wrap, colours, layer->IsProtectAlpha(), progress);
          // From here on the result is recorded and copied back, steps that must run to their end,
          // so the window stops offering a cancel.
          window.DisableProgressCancel();
          return done;
        },
        [&](const CImageTile32& plane) { undo.PushPixels32(plane, rect, index, caption); });
  } else if (layer->Is8bpp()) {
    RenderThroughCopy(
        event, *layer, layer->GetTile8(), rect,
        [&](CImageTile8& work) {
          const bool done =
              RenderGradient8(work, mask, &rect, x0, y0, InkOf(fore), 255, x1, y1, InkOf(back), 255, ox, oy,
                              shape, wrap, colours, layer->IsProtectAlpha(), progress);
          window.DisableProgressCancel();
          return done;
        },
        [&](const CImageTile8& plane) { undo.PushPixels8(plane, rect, index, caption); });
  } else if (layer->Is1bpp()) {
    RenderThroughCopy(
        event, *layer, layer->GetTile1(), rect,
        [&](CImageTile1& work) {
          const bool done = RenderGradient1(work, mask, &rect, x0, y0, InkOf(fore), x1, y1, InkOf(back), ox,
                                            oy, shape, wrap, colours, DocumentDither(engine), progress);
          window.DisableProgressCancel();
          return done;
        },
        [&](const CImageTile1& plane) { undo.PushPixels1(plane, rect, index, caption); });
  }
}

void EditFillTexture(CEditContext* event, const CImageTile32* pattern32, const CImageTile8* pattern8,
                     const CImageTile1* pattern1, TTextureFillParam* param) {
  if (IsEngineBusy() || event == nullptr || event->GetEngine() == nullptr || event->GetUndo() == nullptr ||
      param == nullptr) {
    return;
  }
  CMangaEngine& engine = *event->GetEngine();
  CMangaLayer* layer = engine.GetActiveLayer();
  if (layer == nullptr) return;
  const CMangaSelect* select = engine.GetActiveSelect();
  const CImageTile8* mask = select != nullptr ? &select->GetMask() : nullptr;
  NRECT rect = mask != nullptr ? mask->GetUsedBounds() : NRECT();
  // A selection whose mask uses nothing counts as no selection: the whole page is filled and the
  // mask dropped, as an empty mask would let nothing through.
  if (rect.IsEmpty()) {
    rect = NRECT(0, 0, engine.GetWidth(), engine.GetHeight());
    mask = nullptr;
  }
  const std::string caption = "Fill (Texture)";
  const std::int32_t index = engine.GetActiveIndex();
  const bool editable = layer->IsVisible() && !layer->IsLocked() && layer->IsRaster();
  // The test on editable comes first, so a hidden or locked layer is neither grown nor recorded.
  // Growing must come before the lines below, which need the offsets the layer has afterwards.
  const bool grown = editable && GrowPlaneForEdit(*event->GetUndo(), *layer, index,
                                                  mask != nullptr ? mask->GetPaintedBounds() : rect, caption);
  rect.x -= layer->GetOffsetX();
  rect.y -= layer->GetOffsetY();
  param->maskOffsetX = layer->GetOffsetX();
  param->maskOffsetY = layer->GetOffsetY();
  if (!editable) return;
  // Just one plane pointer is set, and it tells the fill which depth to write. The last branch can
  // take 1 bit for granted because other layer kinds have left through the raster test.
  TTextureTarget target;
  if (layer->Is32bpp()) {
    if (!grown) event->GetUndo()->PushPixels32(layer->GetTile32(), rect, index, caption);
    target.plane32 = &layer->GetTile32();
  } else if (layer->Is8bpp()) {
    if (!grown) event->GetUndo()->PushPixels8(layer->GetTile8(), rect, index, caption);
    target.plane8 = &layer->GetTile8();
  } else {
    if (!grown) event->GetUndo()->PushPixels1(layer->GetTile1(), rect, index, caption);
    target.plane1 = &layer->GetTile1();
  }
  const CDither& dither = DocumentDither(engine);
  // Each pattern that is given is drawn in turn into the same target, so a later one lands on top
  // of an earlier one; all of them share the single undo step recorded above.
  if (pattern32 != nullptr) {
    FillTexture32(target, rect, mask, *pattern32, pattern32->GetWidth(), pattern32->GetHeight(), *param,
                  dither);
  }
  if (pattern8 != nullptr) {
    FillTexture8(target, rect, mask, *pattern8, pattern8->GetWidth(), pattern8->GetHeight(), *param, dither);
  }
  if (pattern1 != nullptr) {
    FillTexture1(target, rect, mask, *pattern1, pattern1->GetWidth(), pattern1->GetHeight(), *param);
  }
  RefreshLayerNRect(event->GetView(), *layer, rect);
}

}  // namespace zenk
