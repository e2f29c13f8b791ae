/*
 * Shrinks or enlarges tiled planes into small images by gathering weighted source samples for
 * every destination pixel. The source-rectangle functions first turn their rectangle into a
 * destination rectangle; ResampleToImage then clips it, walks its pixels and fills one
 * TAccumulator for each, which yields the final colour or grey value. Scale always comes from the
 * whole plane and the whole image, so redrawing a part samples the same grid as redrawing
 * everything. The layer methods at the end pick the plane or a mip level to read and pass it down
 * this path.
 */
#include "core/engine/layer_thumbnail.h"

#include <algorithm>
#include <type_traits>

#include "core/base/parallel.h"
#include "core/engine/manga_layer.h"
#include "core/raster/geom/clip.h"
#include "core/raster/pixel/alpha_sums.h"

namespace zenk {
namespace {

// A pixel of the plane (0 outside and in missing tiles), read straight from its tile; 1-bit ink reads
// as 255.
template <class Plane>
std::uint32_t ReadValue(const Plane& plane, std::int32_t x, std::int32_t y) {
  const auto* tile = plane.GetTileAtPixel(x, y);
  if (tile == nullptr) return 0;
  const std::int32_t tx = x & 127;
  const std::int32_t ty = y & 127;
  if constexpr (std::is_same_v<Plane, CImageTile1>) {
    // A 1-bit tile row takes 16 bytes, with the lowest bit leftmost: x = 138 gives tx = 10, which
    // is bit 2 of byte 1.
    return (tile->GetData()[ty * 16 + (tx >> 3)] >> (tx & 7)) & 1 ? 255u : 0u;
  } else {
    return tile->GetPixels()[tx + ty * 128];
  }
}

// Accumulates weighted samples; colour keeps alpha-weighted channels, grey keeps plain values.
struct TAccumulator {
  // Sum of the weights, empty samples included, where 255 stands for one whole source pixel. Four
  // full pixels, two of them opaque, give area 1020 and alpha 510, so the result is 510 * 255 /
  // 1020 = 127.
  std::uint64_t area = 0;
  std::uint64_t alpha = 0;
  std::uint64_t r = 0, g = 0, b = 0;

  void AddColour(std::uint32_t p, std::uint32_t weight) {
    area += weight;
    // Full weight skips the division, which would give the same value.
    const std::uint64_t a = weight == 255 ? (p >> 24) : (p >> 24) * weight / 255;
    alpha += a;
    // Weighting by alpha keeps hidden colours out of the average: an opaque red pixel beside a
    // transparent white one still comes out pure red, at half alpha.
    r += a * ((p >> 16) & 0xFF);
    g += a * ((p >> 8) & 0xFF);
    b += a * (p & 0xFF);
  }
  void AddValue(std::uint32_t v, std::uint32_t weight) {
    area += weight;
    alpha += weight == 255 ? v : v * weight / 255;
  }
  std::uint32_t Colour() const {
    // Guards both divisions below: alpha never exceeds area, so a zero area also means a zero
    // alpha.
    if (alpha == 0) return 0;
    const auto a = static_cast<std::uint32_t>(std::min<std::uint64_t>(alpha * 255 / area, 255));
    return a << 24 | static_cast<std::uint32_t>(r / alpha) << 16 |
           static_cast<std::uint32_t>(g / alpha) << 8 | static_cast<std::uint32_t>(b / alpha);
  }
  std::uint8_t Value() const {
    return alpha == 0 ? 0 : static_cast<std::uint8_t>(std::min<std::uint64_t>(alpha * 255 / area, 255));
  }
};

// Adds `n` (at most 128) colour pixels of full weight: the sums of one tile row fit 32 bits, so the
// loop keeps them there and goes to the 64-bit totals once.
void AddColourRun(TAccumulator& acc, const std::uint32_t* row, std::int32_t n) {
  // The largest channel sum is 255 * 255 * 128 = 8,323,200, well within 32 bits.
  const TAlphaSums sums = SumAlphaWeighted32(row, n);
  acc.area += 255u * static_cast<std::uint32_t>(n);
  acc.alpha += sums.alpha;
  acc.r += sums.red;
  acc.g += sums.green;
  acc.b += sums.blue;
}

// Adds pixels xa .. xb of row y, all with one weight, reading each tile's row straight; pixels outside
// the plane or in missing tiles are zeros.
template <bool kColour, class Plane>
void AddRun(TAccumulator& acc, const Plane& plane, std::int32_t y, std::int32_t xa, std::int32_t xb,
            std::uint32_t weight) {
  // The caller passes the columns strictly between two end columns, so the run is empty when those
  // are neighbours.
  if (xb < xa) return;
  // Rows below the plane still count towards the area, so the picture fades out there instead of
  // being averaged over fewer pixels.
  if (y >= plane.GetHeight()) {
    acc.area += std::uint64_t{weight} * static_cast<std::uint64_t>(xb - xa + 1);
    return;
  }
  const std::int32_t last = std::min(xb, plane.GetWidth() - 1);
  // Counts the columns right of the plane. With a width of 100, a run 98 .. 103 has four of them;
  // for a run 105 .. 109, wholly outside, the max with xa - 1 limits the count to its five
  // columns.
  if (last < xb) acc.area += std::uint64_t{weight} * static_cast<std::uint64_t>(xb - std::max(last, xa - 1));
  const std::int32_t ty = y & 127;
  for (std::int32_t sx = xa; sx <= last;) {
    // sx | 127 is the last column of the tile that holds sx, for example 255 for sx = 130, so each
    // pass stays within one tile.
    const std::int32_t end = std::min(last, (sx | 127));
    const std::int32_t n = end - sx + 1;
    const auto* tile = plane.GetTile(sx >> 7, y >> 7);
    if (tile == nullptr) {
      acc.area += std::uint64_t{weight} * static_cast<std::uint64_t>(n);
    } else if constexpr (std::is_same_v<Plane, CImageTile1>) {
      const std::uint8_t* bits = tile->GetData() + ty * 16;
      for (std::int32_t k = sx & 127; k <= (end & 127); ++k)
        acc.AddValue((bits[k >> 3] >> (k & 7)) & 1 ? 255 : 0, weight);
    } else {
      const auto* row = tile->GetPixels() + ty * 128 + (sx & 127);
      if constexpr (kColour) {
        // Only full weight can use the plain sums; other weights are scaled and truncated pixel by
        // pixel in AddColour.
        if (weight == 255) {
          AddColourRun(acc, row, n);
          // The continue below skips the common step at the end of the loop, so the position has
          // to advance here.
          sx = end + 1;
          continue;
        }
      }
      for (std::int32_t k = 0; k < n; ++k) {
        if constexpr (kColour) {
          acc.AddColour(row[k], weight);
        } else {
          acc.AddValue(row[k], weight);
        }
      }
    }
    sx = end + 1;
  }
}

// Adds the colour pixels of rows ya .. yb and columns xa .. xb at full weight, a tile's part at a time;
// pixels outside the plane or in missing tiles are zeros.
void AddColourBlock(TAccumulator& acc, const CImageTile32& plane, std::int32_t ya, std::int32_t yb,
                    std::int32_t xa, std::int32_t xb) {
  if (xb < xa || yb < ya) return;
  // The whole area is counted up front, so missing tiles and parts outside the plane need no
  // further work: they only lack alpha.
  acc.area += 255u * static_cast<std::uint64_t>(xb - xa + 1) * static_cast<std::uint64_t>(yb - ya + 1);
  const std::int32_t lastY = std::min(yb, plane.GetHeight() - 1);
  const std::int32_t lastX = std::min(xb, plane.GetWidth() - 1);
  for (std::int32_t sy = ya; sy <= lastY;) {
    const std::int32_t endY = std::min(lastY, sy | 127);
    for (std::int32_t sx = xa; sx <= lastX;) {
      const std::int32_t endX = std::min(lastX, sx | 127);
      if (const auto* tile = plane.GetTile(sx >> 7, sy >> 7)) {
        // The 128 is the distance in pixels between rows of a tile. Even a full tile sums to at
        // most 255 * 255 * 16384 = 1,065,369,600 for a channel, which still fits 32 bits.
        const TAlphaSums sums = SumAlphaWeighted32(tile->GetPixels() + (sy & 127) * 128 + (sx & 127),
                                                   endX - sx + 1, endY - sy + 1, 128);
        acc.alpha += sums.alpha;
        acc.r += sums.red;
        acc.g += sums.green;
        acc.b += sums.blue;
      }
      sx = endX + 1;
    }
    sy = endY + 1;
  }
}

// Fills the part of the destination rectangle that lies inside the image. Returns false, with
// nothing written, when either side is empty or the rectangle misses the image. kColour selects
// alpha-weighted colour sums over plain values.
template <bool kColour, class Image, class Plane>
bool ResampleToImage(Image& image, const Plane& plane, std::int32_t x, std::int32_t y, std::int32_t w,
                     std::int32_t h, std::int32_t quality, const TProgressCallback& progress) {
  if (image.GetWidth() <= 0 || image.GetHeight() <= 0 || plane.GetWidth() <= 0 || plane.GetHeight() <= 0)
    return false;
  NRECT r(x, y, w, h);
  if (!ClipRectToSize({image.GetWidth(), image.GetHeight()}, r)) return false;
  x = r.x;
  y = r.y;
  w = r.w;
  h = r.h;
  const double rx = double(plane.GetWidth()) / image.GetWidth();
  const double ry = double(plane.GetHeight()) / image.GetHeight();
  // From a twofold enlargement in either direction, a destination pixel spans at most half a
  // source pixel that way, and the nearest sample is taken instead of an average.
  if (rx <= 0.5 || ry <= 0.5) quality = 0;
  // Steps in 16.16 fixed point. The products with the pixel index need 64 bits: at a ratio of 4
  // the step is 262144, and at column 10000 the product already passes the 32-bit range.
  const auto u = static_cast<std::int64_t>(rx * 65536);
  const auto v = static_cast<std::int64_t>(ry * 65536);
  // A third of the pixel's source width and half of its source height, the sample spacing for
  // quality 3.
  const auto s3 = static_cast<std::int64_t>(rx / 3 * 65536);
  const auto s2 = static_cast<std::int64_t>(ry * 0.5 * 65536);
  const auto add = [&](TAccumulator& acc, std::int32_t sx, std::int32_t sy, std::uint32_t weight) {
    if constexpr (kColour) {
      acc.AddColour(ReadValue(plane, sx, sy), weight);
    } else {
      acc.AddValue(ReadValue(plane, sx, sy), weight);
    }
  };
  // Each output row reads the plane and writes only its own row, so rows go to the workers unless the
  // caller follows the progress.
  const auto outputRow = [&](std::int32_t i) {
    for (std::int32_t j = x; j < x + w; ++j) {
      TAccumulator acc;
      if (quality == 0) {
        add(acc, static_cast<std::int32_t>((u * j) >> 16), static_cast<std::int32_t>((v * i) >> 16), 255);
      } else if (quality == 1) {
        // The pixel covers the source from u * j to u * j + u. x1 is the column that holds the
        // end, so it can be one past the plane: at ratio 4, column 99 of 100 ends at x1 = 400. Its
        // weight is then 0, so it adds nothing.
        const auto x0 = static_cast<std::int32_t>((u * j) >> 16);
        const auto x1 = static_cast<std::int32_t>((u * j + u) >> 16);
        const auto y0 = static_cast<std::int32_t>((v * i) >> 16);
        const auto y1 = static_cast<std::int32_t>((v * i + v) >> 16);
        // The cuts are the uncovered parts of the end columns and rows, on a scale of 255. At
        // ratio 1.5, column 1 spans 1.5 to 3.0: cutLeft is 128 and cutRight 255, so columns 1, 2
        // and 3 weigh 127, 255 and 0.
        const std::uint32_t cutLeft = ((u * j) >> 8) & 255;
        const std::uint32_t cutRight = 255 - (((u * j + u) >> 8) & 255);
        const std::uint32_t cutTop = ((v * i) >> 8) & 255;
        const std::uint32_t cutBottom = 255 - (((v * i + v) >> 8) & 255);
        // The inner rows of a colour plane weigh fully between their end columns: one block.
        const bool block = std::is_same_v<Plane, CImageTile32> && x0 != x1 && y1 - y0 >= 2;
        if constexpr (std::is_same_v<Plane, CImageTile32>) {
          // Sums the interior in one go, leaving the two border rows and the end columns to the
          // loop below.
          if (block) AddColourBlock(acc, plane, y0 + 1, y1 - 1, x0 + 1, x1 - 1);
        }
        for (std::int32_t sy = y0; sy <= y1; ++sy) {
          // When the span lies within a single row, both cuts apply and leave the covered height:
          // from 1.25 to 1.875 the fractions are 64 and 224, giving 255 - 64 - 31 = 160.
          std::int32_t wy = 255;
          if (sy == y0) wy -= static_cast<std::int32_t>(cutTop);
          if (sy == y1) wy -= static_cast<std::int32_t>(cutBottom);
          // The end columns weigh by both cuts; between them a border row weighs by its own cut
          // (255 x wy / 255) and an inner row fully.
          const auto endWeight = [&](std::int32_t wx) {
            return static_cast<std::uint32_t>(std::max(wx, 0) * std::max(wy, 0) / 255);
          };
          // One column holds both ends, so it is added once with both cuts; the path below would
          // count it twice.
          if (x0 == x1) {
            add(acc, x0, sy, endWeight(255 - static_cast<std::int32_t>(cutLeft + cutRight)));
            continue;
          }
          add(acc, x0, sy, endWeight(255 - static_cast<std::int32_t>(cutLeft)));
          add(acc, x1, sy, endWeight(255 - static_cast<std::int32_t>(cutRight)));
          const bool borderRow = sy == y0 || sy == y1;
          // The middle of this row is already in the block sum, and adding it again would count it
          // twice.
          if (block && !borderRow) continue;
          AddRun<kColour>(acc, plane, sy, x0 + 1, x1 - 1,
                          borderRow ? static_cast<std::uint32_t>(std::max(wy, 0)) : 255u);
        }
      } else if (quality == 3) {
        // Two rows of three samples, all with equal weight. At ratio 6, destination pixel (10, 10)
        // reads columns 60, 62 and 64 of rows 60 and 63.
        for (std::int32_t k = 0; k < 2; ++k) {
          for (std::int32_t l = 0; l < 3; ++l) {
            add(acc, static_cast<std::int32_t>(((u * j) >> 16) + ((s3 * l) >> 16)),
                static_cast<std::int32_t>(((v * i) >> 16) + ((s2 * k) >> 16)), 255);
          }
        }
      } else {
        // Any other quality leaves the pixel as it was, though the function still returns true.
        continue;
      }
      if constexpr (kColour) {
        image.SetPixel(j, i, acc.Colour());
      } else {
        image.SetPixel(j, i, acc.Value());
      }
    }
  };
  // With a callback, rows run in order on the calling thread, each reported before it is drawn, so
  // the last report is h - 1 of h.
  if (progress) {
    for (std::int32_t i = y; i < y + h; ++i) {
      ReportProgressRatio(progress, i - y, h);
      outputRow(i);
    }
  } else {
    RunWorkers(h, [&](int row) { outputRow(y + row); });
  }
  return true;
}

// The destination rectangle that a plane or image rectangle covers when the whole source is mapped
// onto the whole destination.
NRECT MappedRect(std::int32_t imageW, std::int32_t imageH, std::int32_t sourceW, std::int32_t sourceH,
                 std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  // Positions and sizes are truncated, then the size grows by one so that a tiny source rectangle
  // still yields a pixel: at a scale of 0.25, a width of 1 becomes 0 + 1. A full width of 400
  // becomes 101 for an image of 100, and the resampler clips the excess.
  const double fx = double(imageW) / sourceW;
  const double fy = double(imageH) / sourceH;
  return NRECT(static_cast<std::int32_t>(fx * x), static_cast<std::int32_t>(fy * y),
               static_cast<std::int32_t>(w * fx) + 1, static_cast<std::int32_t>(h * fy) + 1);
}

}  // namespace

bool ResampleTile32ToImage32(CImage32& image, const CImageTile32& plane, std::int32_t x, std::int32_t y,
                             std::int32_t w, std::int32_t h, std::int32_t quality,
                             const TProgressCallback& progress) {
  return ResampleToImage<true>(image, plane, x, y, w, h, quality, progress);
}

bool ResampleTile8ToImage8(CImage8& image, const CImageTile8& plane, std::int32_t x, std::int32_t y,
                           std::int32_t w, std::int32_t h, std::int32_t quality,
                           const TProgressCallback& progress) {
  return ResampleToImage<false>(image, plane, x, y, w, h, quality, progress);
}

// The target is 8-bit because averaged ink gives greys: a 4 x 4 area with eight inked pixels
// becomes 127.
bool ResampleTile1ToImage8(CImage8& image, const CImageTile1& plane, std::int32_t x, std::int32_t y,
                           std::int32_t w, std::int32_t h, std::int32_t quality,
                           const TProgressCallback& progress) {
  return ResampleToImage<false>(image, plane, x, y, w, h, quality, progress);
}

namespace {

// Maps a source rectangle onto the destination and resamples that destination rectangle.
template <class Image, class Source, class Resample>
bool ResampleMapped(Resample resample, Image& image, const Source& source, std::int32_t x, std::int32_t y,
                    std::int32_t w, std::int32_t h, std::int32_t quality, const TProgressCallback& progress) {
  // Checked here because MappedRect divides by the source size before the resampler makes its own
  // checks.
  if (source.GetWidth() <= 0 || source.GetHeight() <= 0) return false;
  const NRECT r =
      MappedRect(image.GetWidth(), image.GetHeight(), source.GetWidth(), source.GetHeight(), x, y, w, h);
  return resample(image, source, r.x, r.y, r.w, r.h, quality, progress);
}

}  // namespace

bool ResampleRectFromTile32(CImage32& image, const CImageTile32& plane, std::int32_t x, std::int32_t y,
                            std::int32_t w, std::int32_t h, std::int32_t quality,
                            const TProgressCallback& progress) {
  return ResampleMapped(ResampleTile32ToImage32, image, plane, x, y, w, h, quality, progress);
}

bool ResampleRectFromTile8(CImage8& image, const CImageTile8& plane, std::int32_t x, std::int32_t y,
                           std::int32_t w, std::int32_t h, std::int32_t quality,
                           const TProgressCallback& progress) {
  return ResampleMapped(ResampleTile8ToImage8, image, plane, x, y, w, h, quality, progress);
}

bool ResampleRectFromTile1(CImage8& image, const CImageTile1& plane, std::int32_t x, std::int32_t y,
                           std::int32_t w, std::int32_t h, std::int32_t quality,
                           const TProgressCallback& progress) {
  return ResampleMapped(ResampleTile1ToImage8, image, plane, x, y, w, h, quality, progress);
}

bool ResampleRectFromImage32(CImage32& image, const CImage32& source, std::int32_t x, std::int32_t y,
                             std::int32_t w, std::int32_t h, std::int32_t quality,
                             const TProgressCallback& progress) {
  // The source has no tiles, so the image's own resampler takes the mapped rectangle in place of
  // ResampleToImage.
  return ResampleMapped(CImage32::ResampleFrom, image, source, x, y, w, h, quality, progress);
}

// Takes the rectangle in layer pixels and writes only the image that fits the layer's kind:
// image32 for text and 32-bit layers, image8 for 8-bit and 1-bit ones. Other kinds leave both
// untouched.
void CMangaLayer::RenderThumbnailRect(CImage32& image32, CImage8& image8, std::int32_t x, std::int32_t y,
                                      std::int32_t w, std::int32_t h) const {
  // Large layers are read from mip level 2, a quarter of their size, when the thumbnail is smaller.
  switch (GetKind()) {
    case LayerKind::Text:
      ResampleRectFromTile32(image32, plane32_, x, y, w, h, 1, {});
      break;
    case LayerKind::Bit32: {
      const CImageTile32* level = mipmap32_.GetLevel(2);
      // Compared by width alone. A layer 4000 wide has a level of 1000, so a thumbnail of 200
      // averages about 5 x 5 pixels for each of its own instead of 20 x 20. A thumbnail at least
      // as wide as the level reads the full plane, which keeps its detail.
      if (level != nullptr && image32.GetWidth() < level->GetWidth()) {
        // The rectangle is scaled to the level's pixels. A width below 4 becomes 0 here, which
        // MappedRect still turns into one column.
        ResampleRectFromTile32(image32, *level, x / 4, y / 4, w / 4, h / 4, 1, {});
      } else {
        ResampleRectFromTile32(image32, plane32_, x, y, w, h, 1, {});
      }
      break;
    }
    case LayerKind::Bit8: {
      const CImageTile8* level = mipmap8_.GetLevel(2);
      if (level != nullptr && image8.GetWidth() < level->GetWidth()) {
        ResampleRectFromTile8(image8, *level, x / 4, y / 4, w / 4, h / 4, 1, {});
      } else {
        ResampleRectFromTile8(image8, plane8_, x, y, w, h, 1, {});
      }
      break;
    }
    case LayerKind::Bit1: {
      // The levels of a 1-bit layer are 8-bit planes, so they go through the 8-bit resampler; only
      // the full plane is read as bits.
      const CImageTile8* level = mipmap1_.GetLevel(2);
      if (level != nullptr && image8.GetWidth() < level->GetWidth()) {
        ResampleRectFromTile8(image8, *level, x / 4, y / 4, w / 4, h / 4, 1, {});
      } else {
        ResampleRectFromTile1(image8, plane1_, x, y, w, h, 1, {});
      }
      break;
    }
    default:
      break;
  }
}

void CMangaLayer::RenderThumbnail(CImage32& image32, CImage8& image8) const {
  // A vector layer has no plane: its picture is the cache at the navigator's scale.
  if (IsVector()) {
    ResampleRectFromImage32(image32, vectorCache_, 0, 0, vectorCache_.GetWidth(), vectorCache_.GetHeight(), 1,
                            {});
    return;
  }
  RenderThumbnailRect(image32, image8, 0, 0, GetWidth(), GetHeight());
}

void CMangaLayer::UpdateThumbnail() {
  RenderThumbnail(thumbnail32_, thumbnail8_);
}

// Redraws only the pixels that the layer rectangle maps to and keeps the rest of the thumbnail.
// Large layers are read from mip level 2 as it stands, so that level has to be brought up to date
// before this call for new strokes to show.
void CMangaLayer::UpdateThumbnailRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  RenderThumbnailRect(thumbnail32_, thumbnail8_, x, y, w, h);
}

}  // namespace zenk
