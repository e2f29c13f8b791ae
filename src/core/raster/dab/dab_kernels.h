#pragma once
// Vector forms of the dab's writes: colour row segments of per-pixel strengths, and grey runs of fully
// covered pixels at one strength. Each gives exactly the bytes of the per-pixel writes in dab_pixel.h.
#include <cstdint>

namespace zenk::dab {

void RunMix8(std::uint8_t* pixels, std::int32_t count, std::uint8_t value, std::uint32_t v);

/// What decides the strengths of a colour dab's row segment without mask, noise or profile: positions
/// relative to the centre in 1/8 px and in sample units, all small enough for 32-bit squares.
struct TRowDecision {
  std::int32_t count = 0;
  /// The strengths buffer's length, at least count; the kernel may fill it past count with whole vectors.
  std::int32_t capacity = 0;
  /// X of the segment's first pixel and Y of the row, in 1/8 px from the centre.
  std::int32_t firstX = 0;
  std::int32_t rowY = 0;
  std::int32_t sqRadius = 0;
  std::int32_t sqInner = 0;
  /// n x of the first pixel minus the sample centre, the sample grid and its radius.
  std::int32_t firstSampleX = 0;
  std::int32_t samples = 0;
  std::int32_t stepX = 0;
  /// Per sample line: the squared sample radius less the line's squared vertical distance.
  const std::int32_t* lineRoom = nullptr;
  /// Optional, for stepX 1: per sample line the largest |dx| whose square stays below its room (-1 when
  /// none does), so that a pixel's samples inside a line are the overlap of two integer intervals.
  const std::int32_t* lineReach = nullptr;
  std::int32_t lines = 0;
  std::int32_t opacity = 255;
  bool antiAlias = true;
};

/// The strengths of `count` pixels (-1: untouched), exactly as the per-pixel decision of dab.cpp.
void DecideColourRow(const TRowDecision& row, std::int32_t* strengths);

/// A row segment of varying strengths: pixel i gets strength v[i], or stays as it is where v[i] < 0.
void RowOver32(std::uint32_t* pixels, std::int32_t count, std::uint32_t color, const std::int32_t* v);
/// The same with every pixel at strength v >= 0.
void RowOverUniform32(std::uint32_t* pixels, std::int32_t count, std::uint32_t color, std::int32_t v);
void RowKeep32(std::uint32_t* pixels, std::int32_t count, std::uint32_t color, const std::int32_t* v);

}  // namespace zenk::dab
