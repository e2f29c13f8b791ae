/*
 * Paints a fixed four-point stroke with a brush engine local to the call, then blends the painted
 * layer over a checkerboard in the caller's image. The engine works on tile planes sized like the
 * image, and its layer and backup start from one background chosen by the brush type. The canvas,
 * options, points and target planes are all set before the stroke begins. Without a brush the
 * painting is skipped and just the last blend runs.
 */
#include "core/brush/brush_preview.h"

#include <algorithm>

#include "core/base/clock.h"
#include "core/brush/manga_brush.h"
#include "core/raster/geom/random.h"
#include "core/raster/screen/noise.h"
#include "core/raster/tile/tile_blit.h"

namespace zenk {

namespace {

constexpr std::uint32_t kEraseBackground = 0xFFB0B0B0u;
constexpr std::uint32_t kSmudgeDark = 0xFF404040u;
constexpr std::uint32_t kCheckerLight = 0xFFE8E8E8u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// Squares of `cell` pixels, `a` at the top-left; cells need not be a power of two.
void FillCells(CImage32& image, std::uint32_t a, std::uint32_t b, std::int32_t cell) {
  for (std::int32_t y = 0; y < image.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < image.GetWidth(); ++x) {
      // With cells of 5, pixel (7, 3) lies in column 1, row 0; the sum is odd, so it takes `b`.
      // Pixel (7, 7) sums to 2 and takes `a`.
      image.SetPixel(x, y, ((x / cell + y / cell) & 1) == 0 ? a : b);
    }
  }
}

// Both layer and backup take the background the brush needs to show what it does.
void FillBackground(std::int32_t type, CImageTile32& plane) {
  if (type == static_cast<std::int32_t>(BrushType::Erase)) {
    plane.FillAll(kEraseBackground);
  } else if (type == static_cast<std::int32_t>(BrushType::Blur) ||
             type == static_cast<std::int32_t>(BrushType::Finger)) {
    // These brushes rework colour that is already there, so a uniform plane would hide their
    // effect; the 4-pixel squares give them edges.
    CImage32 checker(plane.GetWidth(), plane.GetHeight());
    FillCells(checker, kSmudgeDark, kWhite, 4);
    plane.AssignImage(checker);
  }
}

}  // namespace

std::string RenderBrushPreview(CBrushInfo* info, CImage32& image, std::uint32_t seed, bool clampSize,
                               std::int32_t amplitude, TScriptBudget* budget) {
  const std::int32_t w = image.GetWidth();
  const std::int32_t h = image.GetHeight();
  if (w < 1 || h < 1) return {};
  CImageTile8 coverage, inner;
  CImageTile32 layer, backup, color, blur;
  for (auto* plane : {&coverage, &inner}) plane->Resize(w, h);
  for (auto* plane : {&layer, &backup, &color, &blur}) plane->Resize(w, h);
  image.Fill(kWhite);
  std::string result;
  if (info != nullptr) {
    // Filling the noise image seeds the generator: do it before the preview's own seed.
    if (!IsNoiseImageFilled()) InitNoiseImage();
    RandomSource::Seed(seed);
    FillBackground(info->type, layer);
    FillBackground(info->type, backup);
    CBrushStroke stroke;
    stroke.SetBrushInfo(info);
    stroke.SetSpline(true);
    {
      CMangaBrush brush;
      brush.ShareScriptBudget(budget);
      brush.MarkStartTime(GetTimeMs());
      brush.SetCanvasInfo(w, h, 150, 0.0);
      brush.SetScriptPreview(true);
      TStrokeOptions options;
      options.size = info->GetWidthAt(1.0);
      // For an image 40 pixels high the limit is 52: a brush of 300 is drawn at 52, one of 20
      // stays at 20.
      if (clampSize) options.size = std::min(options.size, 1.3 * h);
      options.foreColor = 0xFF000000u;
      options.showBrushSize = false;
      options.antiAlias = true;
      const double width = 0.95 * w;
      const std::int32_t middle = h / 2;
      const std::int32_t swing = amplitude != 0 ? amplitude : h / 4;
      // For a 200 x 40 image without an amplitude, `width` is 190, `middle` 20 and `swing` 10,
      // giving (9.5, 20), (76, 10), (142.5, 25) and (190, 20). The second bend is half as deep as
      // the first.
      const double points[4][3] = {{0.05 * width, static_cast<double>(middle), 0.0},
                                   {0.4 * width, static_cast<double>(middle - swing), 0.6},
                                   {0.75 * width, middle + swing / 2.0, 1.0},
                                   {width, static_cast<double>(middle), 0.0}};
      for (const auto& point : points) {
        TStrokePoint sample;
        sample.x = point[0];
        sample.y = point[1];
        sample.pressure = point[2];
        stroke.AddPoint(sample, 1.0, true, false);
      }
      brush.SetType(info->type);
      brush.SetTarget32(&layer, &backup, &coverage, &inner, &color, nullptr, &blur);
      brush.BeginStroke();
      NRECT box;
      brush.DrawSegment(stroke, box, options, 0, 3);
      if (info->type == static_cast<std::int32_t>(BrushType::Program)) {
        const TStrokePoint last = stroke.GetPoint(stroke.GetCount() - 1);
        // A script gets one more call at the last point. The error text is read after it, so that
        // both the segment and this call have run by then.
        brush.CallScriptLast(stroke, options, last.x, last.y, last.pressure, box);
        result = brush.GetScriptError();
      }
    }
  }
  // This overwrites the whole image, so it has to come before the blend. The erase and smudge
  // backgrounds are opaque and cover the board wherever the brush has not lowered the layer's
  // alpha.
  FillCells(image, kCheckerLight, kWhite, 5);
  TBltOp32 op;
  op.op = OpCode(BlendOp::NormalAlpha);
  BltToImage32(op, image, 0, 0, layer);
  return result;
}

}  // namespace zenk
