/*
 * Sends images of 32, 8 and 1 bits through the system clipboard and checks that depth and pixels
 * survive, then puts a foreign picture and plain text there to see how the reader treats them. The
 * clipboard is shared state, so each check depends on the copy made just before it. Qt's clipboard
 * needs a living QGuiApplication, which must exist before these tests run.
 */
#include "platform/clipboard_image.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace {

// Planes of 200 x 150: two tiles across, one of them never written, so missing tiles go out as zeros.
TEST(ClipboardImage, EachDepthComesBackAsItWentOut) {
  zenk::CImageTile32 colour;
  ASSERT_TRUE(colour.Resize(200, 150));
  // All four bytes differ, so swapped channels or a lost alpha would show.
  colour.SetPixel(5, 7, 0x80102030u);
  colour.SetPixel(199, 149, 0xFFFFFFFFu);
  ASSERT_TRUE(zenk::CopyTile32ToClipboard(colour));
  EXPECT_TRUE(zenk::IsOwnClipboardImage());
  zenk::TClipboardImage read;
  ASSERT_TRUE(zenk::ReadClipboardImage(read));
  ASSERT_EQ(read.bits, 32);
  EXPECT_EQ(read.image32.GetWidth(), 200);
  EXPECT_EQ(read.image32.GetPixel(5, 7), 0x80102030u);
  EXPECT_EQ(read.image32.GetPixel(199, 149), 0xFFFFFFFFu);
  EXPECT_EQ(read.image32.GetPixel(150, 10), 0u);

  zenk::CImageTile8 grey;
  ASSERT_TRUE(grey.Resize(200, 150));
  grey.SetPixel(130, 3, 255);
  grey.SetPixel(4, 4, 64);
  ASSERT_TRUE(zenk::CopyTile8ToClipboard(grey));
  // Ink is dark in the picture, as other programs show it.
  const QImage shown = QGuiApplication::clipboard()->image();
  // Ink 255 is shown as black and empty 0 as white; reading has to invert this again, as the
  // values below expect.
  EXPECT_EQ(qGray(shown.pixel(130, 3)), 0);
  EXPECT_EQ(qGray(shown.pixel(0, 0)), 255);
  // The same result object is reused, so the bit depth tells which of its images belongs to this
  // read.
  ASSERT_TRUE(zenk::ReadClipboardImage(read));
  ASSERT_EQ(read.bits, 8);
  EXPECT_EQ(read.image8.GetPixel(130, 3), 255);
  EXPECT_EQ(read.image8.GetPixel(4, 4), 64);
  EXPECT_EQ(read.image8.GetPixel(100, 100), 0);

  zenk::CImageTile1 line;
  ASSERT_TRUE(line.Resize(200, 150));
  line.SetPixel(129, 0, 1);
  line.SetPixel(3, 149, 1);
  ASSERT_TRUE(zenk::CopyTile1ToClipboard(line));
  ASSERT_TRUE(zenk::ReadClipboardImage(read));
  ASSERT_EQ(read.bits, 1);
  EXPECT_EQ(read.image1.GetPixel(129, 0), 1);
  EXPECT_EQ(read.image1.GetPixel(3, 149), 1);
  // The neighbour of the pixel set at 129 must stay clear, which catches a shift by one bit.
  EXPECT_EQ(read.image1.GetPixel(128, 0), 0);
}

TEST(ClipboardImage, AnotherProgramsPictureIsReadButNotTakenForOurs) {
  QImage picture(3, 2, QImage::Format_RGB888);
  picture.fill(QColor(10, 20, 30));
  QGuiApplication::clipboard()->setImage(picture);
  // Setting a plain picture replaces the earlier content, so the clipboard must no longer count as
  // ours.
  EXPECT_FALSE(zenk::IsOwnClipboardImage());
  zenk::TClipboardImage read;
  ASSERT_TRUE(zenk::ReadClipboardImage(read));
  EXPECT_EQ(read.bits, 32);
  // 10, 20 and 30 are 0x0A, 0x14 and 0x1E.
  EXPECT_EQ(read.image32.GetPixel(2, 1), 0xFF0A141Eu);  // made opaque

  QGuiApplication::clipboard()->setText("not a picture");
  EXPECT_FALSE(zenk::ReadClipboardImage(read));
}

}  // namespace
