#pragma once
// A colour image whose pixels the toolkit shows as they are: the off-screen image of a view or a
// panel. The pixel block belongs to a toolkit image of the same layout, so showing it copies nothing;
// the alpha byte is not shown.
#include <QImage>
#include <QPainter>

#include <cstdint>

#include "core/raster/pixel/image32.h"

namespace zenk {

class CImagePanel;

class CImageViewWin32 final : public CImage32 {
 public:
  /// A 1x1 image.
  CImageViewWin32();
  CImageViewWin32(std::int32_t width, std::int32_t height);
  ~CImageViewWin32() override;
  CImageViewWin32(const CImageViewWin32&) = delete;
  CImageViewWin32& operator=(const CImageViewWin32&) = delete;

  void Free() override;
  /// A new block of the size with undefined contents; false (and a 1x1 image) when it cannot be had.
  bool Resize(std::int32_t width, std::int32_t height) override;

  /// The toolkit's view of the pixels, sharing them. Valid until the next `Resize` or `Free`.
  const QImage& GetQImage() const { return image_; }

  /// Draws the whole image with its top-left at (x, y).
  void BltToDC(QPainter& painter, std::int32_t x, std::int32_t y) const;
  /// Shows the whole image in `window` at (x, y), now.
  void DrawToWindowAt(CImagePanel& window, std::int32_t x, std::int32_t y) const;

 private:
  QImage image_;
};

}  // namespace zenk
