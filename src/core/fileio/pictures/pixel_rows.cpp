/*
 * Turns one row of a tile plane into the bytes a picture file wants, written to the caller's
 * buffer. The readers get the row from PlaneRow and, when it is null, fill the buffer with the
 * empty value of their format; otherwise they copy or convert it. ReadRowInverted builds on
 * ReadRowInk instead. Nothing is kept between calls and the buffer's size is not checked, so the
 * caller must supply room for a full row.
 */
#include "core/fileio/pictures/pixel_rows.h"

#include <cstring>

#include "core/base/bit_ops.h"
#include "core/raster/blend/blend_pixel.h"

namespace zenk {

namespace {

// Gives null for a y outside the plane, so a caller must test the result before reading from it.
template <class Plane>
const std::uint8_t* PlaneRow(Plane& plane, std::int32_t y) {
  if (y < 0 || y >= plane.GetHeight()) return nullptr;
  return plane.ReadRow(0, y, plane.GetWidth());
}

}  // namespace

void ReadRowOnWhite(CImageTile32& plane, std::int32_t y, std::uint8_t* out, TRowOrder order) {
  const std::int32_t width = plane.GetWidth();
  const auto* row = reinterpret_cast<const std::uint32_t*>(PlaneRow(plane, y));
  if (row == nullptr) {
    // White is what a fully transparent row gives once it lies on white.
    std::memset(out, 255, static_cast<std::size_t>(width) * 3);
    return;
  }
  // For Bgr, r is 2 and b is 0, so red lands in the third byte of each pixel.
  const int r = order == TRowOrder::Rgb ? 0 : 2;
  const int b = 2 - r;
  for (std::int32_t x = 0; x < width; ++x) {
    std::uint32_t pixel = 0xFFFFFFFFu;
    BlendNormal32(pixel, row[x], 255);
    std::uint8_t* p = out + std::int64_t{x} * 3;
    p[r] = static_cast<std::uint8_t>(pixel >> 16);
    p[1] = static_cast<std::uint8_t>(pixel >> 8);
    p[b] = static_cast<std::uint8_t>(pixel);
  }
}

void ReadRowRgb(CImageTile32& plane, std::int32_t y, std::uint8_t* out) {
  const std::int32_t width = plane.GetWidth();
  const std::uint8_t* row = PlaneRow(plane, y);
  if (row == nullptr) {
    std::memset(out, 0, static_cast<std::size_t>(width) * 3);
    return;
  }
  // The stored bytes run B, G, R, A, so the first and third change places.
  for (std::int32_t x = 0; x < width; ++x, row += 4, out += 3) {
    out[0] = row[2];
    out[1] = row[1];
    out[2] = row[0];
  }
}

void ReadRowRgba(CImageTile32& plane, std::int32_t y, std::uint8_t* out) {
  const std::int32_t width = plane.GetWidth();
  const std::uint8_t* row = PlaneRow(plane, y);
  if (row == nullptr) {
    std::memset(out, 0, static_cast<std::size_t>(width) * 4);
    return;
  }
  for (std::int32_t x = 0; x < width; ++x, row += 4, out += 4) {
    out[0] = row[2];
    out[1] = row[1];
    out[2] = row[0];
    out[3] = row[3];
  }
}

void ReadRowInk(CImageTile8& plane, std::int32_t y, std::uint8_t* out) {
  const std::int32_t width = plane.GetWidth();
  const std::uint8_t* row = PlaneRow(plane, y);
  if (row == nullptr) {
    std::memset(out, 0, static_cast<std::size_t>(width));
    return;
  }
  std::memcpy(out, row, static_cast<std::size_t>(width));
}

void ReadRowInverted(CImageTile8& plane, std::int32_t y, std::uint8_t* out) {
  const std::int32_t width = plane.GetWidth();
  // A missing row comes back as ink 0 and so turns into 255, white, without a branch of its own.
  ReadRowInk(plane, y, out);
  for (std::int32_t x = 0; x < width; ++x) out[x] = static_cast<std::uint8_t>(255 - out[x]);
}

void ReadRowMsbFirst(CImageTile1& plane, std::int32_t y, std::uint8_t* out) {
  const std::int32_t bytes = (plane.GetWidth() + 7) / 8;
  const std::uint8_t* row = PlaneRow(plane, y);
  if (row == nullptr) {
    std::memset(out, 0, static_cast<std::size_t>(bytes));
    return;
  }
  for (std::int32_t i = 0; i < bytes; ++i) {
    std::uint8_t byte = row[i];
    // The plane keeps the leftmost pixel in bit 0, so 0x01 must become 0x80.
    out[i] = ReverseBitOrder(byte);
  }
}

void ReadRowGrey1(CImageTile1& plane, std::int32_t y, std::uint8_t* out) {
  const std::int32_t width = plane.GetWidth();
  const std::uint8_t* row = PlaneRow(plane, y);
  if (row == nullptr) {
    std::memset(out, 255, static_cast<std::size_t>(width));
    return;
  }
  // Pixel 10, for example, is bit 2 of byte 1.
  for (std::int32_t x = 0; x < width; ++x) out[x] = (row[x >> 3] >> (x & 7)) & 1 ? 0 : 255;
}

}  // namespace zenk
