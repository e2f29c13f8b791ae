/*
 * Converts between the raster planes of the program and pictures on the clipboard. The copy
 * functions build a picture in the plane's own depth, fill it row by row and hand it to PutImage,
 * which adds the image record. Reading goes the other way and picks a converter by the picture's
 * depth. In 1-bit and 8-bit images a higher value means more ink, so the palettes on the way out
 * and the conversions on the way in both turn brightness round.
 */
#include "platform/clipboard_image.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstring>
#include <span>
#include <vector>

#include "platform/clipboard_record.h"

namespace zenk {
namespace {

// The plane's rows, chunk by chunk, into the picture's rows; missing tiles read as zeros.
template <class Plane>
bool PlaneToImage(const Plane& plane, QImage& image, std::size_t rowBytes) {
  // A picture with a zero side, or one whose memory could not be had, is null and ends the copy
  // here.
  if (image.isNull()) return false;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(plane.GetRowBytes()));
  for (std::int32_t y = 0; y < plane.GetHeight(); ++y) {
    const std::uint8_t* read = plane.ReadRowInto(row.data(), 0, y, plane.GetWidth());
    if (!read) return false;
    // Copies only the bytes that hold pixels, because picture rows are padded to 4 bytes: a 1-bit
    // row 10 pixels wide has 2 bytes of data in a row of 4.
    std::memcpy(image.scanLine(y), read, rowBytes);
  }
  return true;
}

bool PutImage(const QImage& image) {
  auto* data = new QMimeData;
  data->setImageData(image);
  // The clipboard takes ownership of the data and drops what it held. The record must therefore
  // come second, and with emptyFirst false, or one of the two would wipe out the other.
  QGuiApplication::clipboard()->setMimeData(data);
  ClipboardHeader header;
  header.Init();
  header.kind = static_cast<std::int32_t>(ClipboardKind::Image);
  return ClipboardPutPrivate(header, {}, false);
}

QList<QRgb> InkPalette() {
  QList<QRgb> palette(256);
  // The index is the amount of ink: 0 is white and 255 is black, so plane bytes can be used as
  // indices unchanged.
  for (int i = 0; i < 256; ++i) palette[i] = qRgb(255 - i, 255 - i, 255 - i);
  return palette;
}

// Ink is what is dark, whatever palette a foreign picture brings.
std::uint8_t InkOf(QRgb colour) {
  return static_cast<std::uint8_t>(255 - qGray(colour));
}

bool ReadOneBit(const QImage& picture, CImage1& image) {
  const QImage mono = picture.convertToFormat(QImage::Format_MonoLSB);
  if (mono.isNull() || !image.Resize(mono.width(), mono.height())) return false;
  // Either palette entry may be the dark one, so the two are compared. If they are equally dark, a
  // set bit counts as ink.
  const bool oneIsInk = InkOf(mono.color(1)) >= InkOf(mono.color(0));
  for (int y = 0; y < mono.height(); ++y) {
    const uchar* line = mono.constScanLine(y);
    for (int x = 0; x < mono.width(); ++x) {
      // The lowest bit is the leftmost pixel: x = 10 is bit 2 of byte 1.
      const bool one = (line[x >> 3] >> (x & 7)) & 1;
      image.SetPixelUnchecked(x, y, one == oneIsInk ? 1 : 0);
    }
  }
  return true;
}

bool ReadEightBit(const QImage& picture, CImage8& image) {
  if (!image.Resize(picture.width(), picture.height())) return false;
  for (int y = 0; y < picture.height(); ++y) {
    const uchar* line = picture.constScanLine(y);
    std::uint8_t* out = image.PixelAt(0, y);
    for (int x = 0; x < picture.width(); ++x) {
      // A greyscale picture has no colour table, so its byte is the brightness itself: 200 becomes
      // 55 of ink. Palette pictures are looked up first.
      out[x] = picture.format() == QImage::Format_Grayscale8 ? static_cast<std::uint8_t>(255 - line[x])
                                                             : InkOf(picture.color(line[x]));
    }
  }
  return true;
}

bool ReadColour(const QImage& picture, CImage32& image) {
  const QImage colour = picture.convertToFormat(QImage::Format_ARGB32);
  if (colour.isNull() || !image.Resize(colour.width(), colour.height())) return false;
  for (int y = 0; y < colour.height(); ++y) {
    // The target's rows follow each other without padding, so a row starts at y times the width.
    // The 64-bit product keeps large pictures from overflowing.
    std::memcpy(image.GetPixels() + std::int64_t{y} * colour.width(), colour.constScanLine(y),
                static_cast<std::size_t>(colour.width()) * 4);
  }
  return true;
}

}  // namespace

bool CopyTile32ToClipboard(const CImageTile32& plane) {
  QImage image(plane.GetWidth(), plane.GetHeight(), QImage::Format_ARGB32);
  if (!PlaneToImage(plane, image, static_cast<std::size_t>(plane.GetWidth()) * 4)) return false;
  return PutImage(image);
}

bool CopyTile8ToClipboard(const CImageTile8& plane) {
  QImage image(plane.GetWidth(), plane.GetHeight(), QImage::Format_Indexed8);
  image.setColorTable(InkPalette());
  if (!PlaneToImage(plane, image, static_cast<std::size_t>(plane.GetWidth()))) return false;
  return PutImage(image);
}

bool CopyTile1ToClipboard(const CImageTile1& plane) {
  QImage image(plane.GetWidth(), plane.GetHeight(), QImage::Format_MonoLSB);
  image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  // Rounds up to whole bytes, so a width of 10 takes 2.
  if (!PlaneToImage(plane, image, static_cast<std::size_t>((plane.GetWidth() + 7) / 8))) return false;
  return PutImage(image);
}

bool ReadClipboardImage(TClipboardImage& out) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasImage()) return false;
  const QImage picture = qvariant_cast<QImage>(data->imageData());
  if (picture.isNull()) return false;
  switch (picture.depth()) {
    case 1:
      if (!ReadOneBit(picture, out.image1)) return false;
      // Set only after the pixels are read, so on failure `bits` keeps the value it came with.
      out.bits = 1;
      return true;
    case 8:
      if (!ReadEightBit(picture, out.image8)) return false;
      out.bits = 8;
      return true;
    default:
      if (!ReadColour(picture, out.image32)) return false;
      out.bits = 32;
      return true;
  }
}

bool IsOwnClipboardImage() {
  // The payload is read only because the call needs somewhere to put it. The kind decides: a
  // picture beside a record of copied vector objects does not count.
  ClipboardHeader header;
  std::vector<std::uint8_t> payload;
  return ClipboardHasDib() && ClipboardGetPrivate(header, payload) &&
         header.kind == static_cast<std::int32_t>(ClipboardKind::Image);
}

}  // namespace zenk
