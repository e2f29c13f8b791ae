/*
 * Pairs an 8-bit coverage plane with a canvas record that points into its pixels, creating and
 * clearing the two together so that the record does not outlive the buffer.
 */
#include "core/vector/text/image_win.h"

namespace zenk {

namespace {
// A text block larger than this is no lettering; refusing it keeps one call from taking the memory.
constexpr std::int64_t kMaxCanvasPixels = std::int64_t{1} << 26;
}  // namespace

bool CImageWin::Create(std::int32_t width, std::int32_t height) {
  Free();
  // The product is taken in 64 bits, since 65536 x 65536 would overflow 32.
  if (width <= 0 || height <= 0 || std::int64_t{width} * height > kMaxCanvasPixels) return false;
  if (!coverage_.Resize(width, height) || coverage_.GetWidth() != width || coverage_.GetHeight() != height) {
    Free();
    return false;
  }
  coverage_.Fill(0);
  // Set only after the resize, because the pointer must be that of the new buffer; rows lie
  // `width` bytes apart.
  canvas_ = {coverage_.GetPixels(), width, height, width};
  return true;
}

void CImageWin::Free() {
  coverage_.Free();
  canvas_ = TGlyphCanvas();
}

void CImageWin::CopyTo(CImage1& image) const {
  if (canvas_.pixels == nullptr) {
    image.Resize(1, 1);
    image.Fill(0);
    return;
  }
  image.Resize(canvas_.width, canvas_.height);
  image.Fill(0);
  for (std::int32_t y = 0; y < canvas_.height; ++y) {
    const std::uint8_t* row = coverage_.GetPixels() + std::int64_t{y} * canvas_.width;
    for (std::int32_t x = 0; x < canvas_.width; ++x) {
      if (row[x] != 0) image.SetPixelUnchecked(x, y, 1);
    }
  }
}

}  // namespace zenk
