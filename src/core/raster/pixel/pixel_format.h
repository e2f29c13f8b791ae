#pragma once
// Pixel-format tags. Byte sizes of rows, tiles and blocks are computed from these in floating point and
// truncated, which gives 1-bit rows their byte stride.
namespace zenk {

struct TBpp32 {
  static constexpr double BytesPerPixel = 4.0;
};
struct TBpp8 {
  static constexpr double BytesPerPixel = 1.0;
};
struct TBpp1 {
  static constexpr double BytesPerPixel = 0.125;
};

}  // namespace zenk
