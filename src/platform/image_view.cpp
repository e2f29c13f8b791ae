#include "platform/image_view.h"

#include <algorithm>
#include <utility>

#include "platform/image_panel.h"

namespace zenk {

CImageViewWin32::CImageViewWin32() : CImage32(ExternalBlock{}) {
  UseInlinePixel();
}

CImageViewWin32::CImageViewWin32(std::int32_t width, std::int32_t height) : CImageViewWin32() {
  Resize(width, height);
}

// The block is the toolkit image's; the base class must not free it.
CImageViewWin32::~CImageViewWin32() {
  Free();
}

void CImageViewWin32::Free() {
  image_ = QImage();
  UseInlinePixel();
}

bool CImageViewWin32::Resize(std::int32_t width, std::int32_t height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (!image_.isNull() && width == width_ && height == height_) return true;
  Free();
  if (BlockBytes(width, height, 4.0) < 0) return false;
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return false;
  image_ = std::move(image);
  // Rows of a 32-bit toolkit image follow each other without padding, as the raster core expects.
  SetBlock(reinterpret_cast<std::uint32_t*>(image_.bits()), width, height);
  return true;
}

void CImageViewWin32::BltToDC(QPainter& painter, std::int32_t x, std::int32_t y) const {
  if (!image_.isNull()) painter.drawImage(QPoint(x, y), image_);
}

void CImageViewWin32::DrawToWindowAt(CImagePanel& window, std::int32_t x, std::int32_t y) const {
  if (image_.isNull()) {
    window.ClearImage();
    return;
  }
  window.SetImage(image_, QPoint(x, y));
}

}  // namespace zenk
