#include "core/fileio/psd/psd_channel_writer.h"

#include <cstring>
#include <vector>

#include "core/fileio/psd/pack_bits.h"

namespace zenk {

namespace {

// One channel's bytes of a plane row. `Constant` tells the writer that the whole row is one value, so
// that the packed form is a fill.
struct TChannelRow {
  bool constant = false;
  std::uint8_t value = 0;
};

// Byte offset of each channel in a B, G, R, A pixel.
constexpr int kPixelByte[4] = {2, 1, 0, 3};

std::uint8_t ColourByte(std::uint32_t colour, int channel) {
  return static_cast<std::uint8_t>(colour >> (16 - 8 * channel));
}

TChannelRow ReadChannelRow(CImageTile32& plane, std::uint32_t, int channel, std::int32_t x, std::int32_t y,
                           std::int32_t width, std::uint8_t* out) {
  const std::uint8_t* row = y < plane.GetHeight() ? plane.ReadRow(x, y, width) : nullptr;
  if (row == nullptr) return {true, 0};
  const std::uint8_t* p = row + std::int64_t{x} * 4 + kPixelByte[channel];
  for (std::int32_t i = 0; i < width; ++i) out[i] = p[std::int64_t{i} * 4];
  return {};
}

TChannelRow ReadChannelRow(CImageTile8& plane, std::uint32_t colour, int channel, std::int32_t x,
                           std::int32_t y, std::int32_t width, std::uint8_t* out) {
  if (channel < 3) return {true, ColourByte(colour, channel)};
  const std::uint8_t* row = y < plane.GetHeight() ? plane.ReadRow(x, y, width) : nullptr;
  if (row == nullptr) return {true, 0};
  std::memcpy(out, row + x, static_cast<std::size_t>(width));
  return {};
}

TChannelRow ReadChannelRow(CImageTile1& plane, std::uint32_t colour, int channel, std::int32_t x,
                           std::int32_t y, std::int32_t width, std::uint8_t* out) {
  if (channel < 3) return {true, ColourByte(colour, channel)};
  const std::uint8_t* row = y < plane.GetHeight() ? plane.ReadRow(x, y, width) : nullptr;
  if (row == nullptr) return {true, 0};
  for (std::int32_t i = 0; i < width; ++i) {
    const std::int32_t px = x + i;
    out[i] = (row[px >> 3] >> (px & 7)) & 1 ? 255 : 0;
  }
  return {};
}

void WriteBigEndian16(CFileSeek& file, std::uint16_t value) {
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
  file.Write(bytes, 2);
}

template <class Plane>
std::int64_t WriteChannel(CFileSeek& file, Plane& plane, std::uint32_t colour, int channel, bool rle,
                          std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0 || channel < 0 || channel > 3) return 0;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width));
  if (!rle) {
    for (std::int32_t r = 0; r < height; ++r) {
      const TChannelRow row = ReadChannelRow(plane, colour, channel, x, y + r, width, bytes.data());
      if (row.constant) std::memset(bytes.data(), row.value, bytes.size());
      file.Write(bytes.data(), width);
    }
    return std::int64_t{width} * height;
  }
  // The row-count table comes first but is known only at the end: leave room, then fill it in.
  const std::int64_t tableAt = file.GetCount();
  std::vector<std::uint16_t> counts(static_cast<std::size_t>(height));
  std::vector<std::uint8_t> zeros(static_cast<std::size_t>(height) * 2);
  file.Write(zeros.data(), static_cast<std::int64_t>(zeros.size()));
  std::vector<std::uint8_t> packed;
  std::int64_t total = 0;
  for (std::int32_t r = 0; r < height; ++r) {
    packed.clear();
    const TChannelRow row = ReadChannelRow(plane, colour, channel, x, y + r, width, bytes.data());
    if (row.constant) {
      PackBitsFill(width, row.value, packed);
    } else {
      PackBitsEncode(bytes.data(), width, packed);
    }
    file.Write(packed.data(), static_cast<std::int64_t>(packed.size()));
    counts[static_cast<std::size_t>(r)] = static_cast<std::uint16_t>(packed.size());
    total += static_cast<std::int64_t>(packed.size());
  }
  const std::int64_t endAt = file.GetCount();
  file.Rewind();
  file.Skip(tableAt);
  for (const std::uint16_t count : counts) WriteBigEndian16(file, count);
  file.Rewind();
  file.Skip(endAt);
  return total + std::int64_t{height} * 2;
}

}  // namespace

std::int64_t WritePsdChannel32(CFileSeek& file, CImageTile32& plane, int channel, bool rle, std::int32_t x,
                               std::int32_t y, std::int32_t width, std::int32_t height) {
  return WriteChannel(file, plane, 0, channel, rle, x, y, width, height);
}

std::int64_t WritePsdChannel8(CFileSeek& file, CImageTile8& plane, std::uint32_t colour, int channel,
                              bool rle, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height) {
  return WriteChannel(file, plane, colour, channel, rle, x, y, width, height);
}

std::int64_t WritePsdChannel1(CFileSeek& file, CImageTile1& plane, std::uint32_t colour, int channel,
                              bool rle, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height) {
  return WriteChannel(file, plane, colour, channel, rle, x, y, width, height);
}

}  // namespace zenk
