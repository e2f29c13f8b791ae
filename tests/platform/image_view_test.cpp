#include "platform/image_view.h"

#include <gtest/gtest.h>

#include "platform/image_panel.h"

namespace {

TEST(ImageView, TheToolkitShowsTheImagesOwnPixels) {
  zenk::CImageViewWin32 image(40, 30);
  ASSERT_EQ(image.GetWidth(), 40);
  EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(image.GetQImage().constBits()), image.GetPixels());
  EXPECT_EQ(image.GetStride(), 160);

  image.Fill(0xFF808080u);
  // The alpha byte is not shown: a panel image is what the screen shows.
  image.SetPixel(3, 2, 0x00C02040u);
  zenk::CImagePanel panel;
  panel.resize(60, 40);
  image.DrawToWindowAt(panel, 10, 5);
  image.SetPixel(39, 29, 0xFF0000FFu);  // drawn after: shows at the next repaint, no copy was taken
  const QImage shown = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.pixel(13, 7), 0xFFC02040u);
  EXPECT_EQ(shown.pixel(49, 34), 0xFF0000FFu);
  EXPECT_EQ(shown.pixel(20, 20), 0xFF808080u);
}

TEST(ImageView, CopiesAndResizesThroughTheRasterCore) {
  zenk::CImage32 source(8, 4);
  source.Fill(0xFF112233u);
  zenk::CImageViewWin32 view;
  ASSERT_TRUE(view.Assign(source));
  EXPECT_EQ(view.GetWidth(), 8);
  EXPECT_EQ(view.GetPixel(7, 3), 0xFF112233u);
  EXPECT_EQ(view.GetQImage().pixel(7, 3), 0xFF112233u);
  view.Free();
  EXPECT_EQ(view.GetWidth(), 1);
  EXPECT_TRUE(view.GetQImage().isNull());
}

}  // namespace
