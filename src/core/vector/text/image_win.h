#pragma once
// The canvas of text drawn without anti-aliasing: glyphs go into its coverage buffer, and copying
// gives a 1-bit image whose ink is every drawn pixel.
#include <cstdint>

#include "core/host/glyph_host.h"
#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image8.h"

namespace zenk {

class CImageWin {
 public:
  /// False (and an empty canvas) for a size that cannot be held.
  bool Create(std::int32_t width, std::int32_t height);
  void Free();
  /// The drawing surface; empty (null pixels) without a canvas.
  TGlyphCanvas& GetDC() { return canvas_; }
  std::int32_t GetWidth() const { return canvas_.width; }
  std::int32_t GetHeight() const { return canvas_.height; }
  /// The canvas as a 1-bit image; an empty canvas gives an empty (1 x 1, no ink) image.
  void CopyTo(CImage1& image) const;
  /// The coverage itself, for anti-aliased drawing.
  const CImage8& GetCoverage() const { return coverage_; }

 private:
  CImage8 coverage_;
  TGlyphCanvas canvas_;
};

}  // namespace zenk
