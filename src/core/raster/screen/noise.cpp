/*
 * Keeps one process-wide image of random bytes and reads it as an endlessly repeating texture. A
 * fill replaces its pixels, and lookups return zero for as long as the image size shows that no
 * fill has succeeded.
 */
#include "core/raster/screen/noise.h"

#include "core/base/clock.h"
#include "core/raster/geom/random.h"
#include "core/raster/pixel/image8.h"

namespace zenk {
namespace {

constexpr std::int32_t kNoiseSide = 512;

CImage8& NoiseImage() {
  static CImage8 image = [] {
    CImage8 empty;
    empty.Fill(0);
    return empty;
  }();
  return image;
}

}  // namespace

void InitNoiseImage() {
  RandomSource::Seed(GetTimeMs());
  CImage8& image = NoiseImage();
  if (!image.Resize(kNoiseSide, kNoiseSide)) {
    image.Fill(0);
    return;
  }
  std::uint8_t* pixels = image.GetPixels();
  for (std::int32_t i = 0; i < kNoiseSide * kNoiseSide; ++i) pixels[i] = RandomSource::Next() & 0xFF;
}

bool IsNoiseImageFilled() {
  return NoiseImage().GetWidth() == kNoiseSide && NoiseImage().GetHeight() == kNoiseSide;
}

std::uint8_t GetNoise(std::int32_t x, std::int32_t y) {
  const CImage8& image = NoiseImage();
  // Before the first fill, or after a failed one, the image is a single zero pixel.
  if (image.GetWidth() != kNoiseSide || image.GetHeight() != kNoiseSide) return 0;
  // The side is a power of two, so the mask wraps both ways: x = 512 reads column 0 and x = -1
  // reads column 511.
  return image.GetPixels()[(y & (kNoiseSide - 1)) * kNoiseSide + (x & (kNoiseSide - 1))];
}

}  // namespace zenk
