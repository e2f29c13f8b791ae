/*
 * Repeats a 32-, 8- or 1-bit pattern over a 32-bit image, builds the framed thumbnail and the tile
 * strip from a pattern, and streams an image to disk as a PNG. The three tilers share one walk
 * over the destination and differ only in what they plot. The two makers resize and clear the
 * image they are given before drawing, because the plotting composites over what is already there.
 * No state is kept between calls.
 */
#include "core/brush/pattern/pattern_tile.h"

#include <cstdio>

#include "core/base/file_seek.h"
#include "core/fileio/pictures/png_encoder.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/geom/rect.h"

namespace zenk {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint8_t kFrameOpacity = 128;

// Walks every destination pixel with the source pixel that repeats onto it.
template <class Source, class Plot>
void ForEachRepeat(CImage32& destination, const Source& source, Plot plot) {
  const std::int32_t sw = source.GetWidth();
  const std::int32_t sh = source.GetHeight();
  // An empty source returns before the modulo, which would divide by zero. With a source 3 wide,
  // destination x 7 reads source x 1.
  if (sw < 1 || sh < 1) return;
  for (std::int32_t y = 0; y < destination.GetHeight(); ++y) {
    const std::int32_t sy = y % sh;
    for (std::int32_t x = 0; x < destination.GetWidth(); ++x) plot(x, y, x % sw, sy);
  }
}

}  // namespace

void TileImage32(CImage32& destination, const CImage32& source) {
  ForEachRepeat(destination, source, [&](std::int32_t x, std::int32_t y, std::int32_t sx, std::int32_t sy) {
    PlotOver32(destination, x, y, source.GetPixel(sx, sy), 255);
  });
}

void TileImage8(CImage32& destination, const CImage8& source) {
  ForEachRepeat(destination, source, [&](std::int32_t x, std::int32_t y, std::int32_t sx, std::int32_t sy) {
    const std::uint8_t value = source.GetPixel(sx, sy);
    if (value != 0) PlotOver32(destination, x, y, kBlack, value);
  });
}

void TileImage1(CImage32& destination, const CImage1& source) {
  ForEachRepeat(destination, source, [&](std::int32_t x, std::int32_t y, std::int32_t sx, std::int32_t sy) {
    if (source.GetPixel(sx, sy) != 0) PlotOver32(destination, x, y, kBlack, 255);
  });
}

bool MakePatternThumbnail(const CImage32& source, CImage32& thumbnail) {
  NRECT fit;
  FitRectToAspect(kPatternThumbSide, kPatternThumbSide, source.GetWidth(), source.GetHeight(), fit);
  // A source too narrow or flat to fill one pixel of the square fails here, before the thumbnail
  // is touched.
  if (fit.w < 1 || fit.h < 1) return false;
  CImage32 resampled;
  if (!resampled.Resize(fit.w, fit.h) || !CImage32::ResampleFromAll(resampled, source, 1, nullptr))
    return false;
  if (!thumbnail.Resize(kPatternThumbSide, kPatternThumbSide)) return false;
  thumbnail.Fill(0);
  // The halves are taken separately, so an odd side sits one pixel low: a 50 x 25 fit gives x = 0
  // and y = 25 - 12 = 13.
  const std::int32_t x = kPatternThumbSide / 2 - fit.w / 2;
  const std::int32_t y = kPatternThumbSide / 2 - fit.h / 2;
  TBltOp32 op;
  op.op = OpCode(BlendOp::NormalAlpha);
  thumbnail.BltImage(op, x, y, resampled);
  DrawRectOutline32(thumbnail, x, y, fit.w, fit.h, kBlack, kFrameOpacity);
  return true;
}

bool MakePatternTileImage(const CImage32& source, CImage32& tile) {
  if (!tile.Resize(kPatternTileWidth, kPatternTileHeight)) return false;
  // Without clearing, old contents would show through transparent source pixels.
  tile.Fill(0);
  TileImage32(tile, source);
  return true;
}

bool WritePngImage32(const std::u16string& path, const CImage32& image, const TProgressCallback& progress) {
  TPngLayout layout;
  layout.width = image.GetWidth();
  layout.height = image.GetHeight();
  layout.colour = PngColour::Rgba;
  CFileSeek file;
  if (!file.OpenWrite(path)) return false;
  const auto rows = [&](std::int32_t y, std::uint8_t* row) {
    for (std::int32_t x = 0; x < layout.width; ++x) {
      const std::uint32_t pixel = image.GetPixel(x, y);
      // Pixels hold alpha in the top byte, while PNG wants red first: 0x80FF4020 is written as FF
      // 40 20 80.
      row[x * 4 + 0] = static_cast<std::uint8_t>(pixel >> 16);
      row[x * 4 + 1] = static_cast<std::uint8_t>(pixel >> 8);
      row[x * 4 + 2] = static_cast<std::uint8_t>(pixel);
      row[x * 4 + 3] = static_cast<std::uint8_t>(pixel >> 24);
    }
    ReportProgressRatio(progress, y + 1, layout.height);
  };
  if (!WritePngStream(file.GetFile(), layout, rows, nullptr) || std::ferror(file.GetFile()) != 0)
    return false;
  // The result of closing counts too, since buffered bytes can still fail to reach the disk then.
  return file.Close();
}

}  // namespace zenk
