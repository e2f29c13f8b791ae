/*
 * Turns a rectangle of a tile plane into channel bytes, raw or packed, by two routes that share
 * the 64-row bands and WritePackedChannel. The single-channel functions go through WriteChannel,
 * which reads rows with the ReadChannelRow overload for the plane's type and writes the result
 * before it returns. CPackedChannels splits the work instead: Start sets the rectangle and the
 * band slots, Pack fills the slots of one band, and Write sends all four channels to the file.
 * Every band must be packed before Write, because the row counts go ahead of the rows.
 */
#include "core/fileio/psd/psd_channel_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "core/base/parallel.h"
#include "core/fileio/psd/pack_bits.h"
#include "core/fileio/psd/psd_channel_kernels.h"
#include "core/fileio/psd/psd_format.h"
#include "core/raster/colour/colour_space.h"

namespace zenk {

namespace {

// One channel's bytes of a plane row. `Constant` tells the writer that the whole row is one value, so
// that the packed form is a fill.
struct TChannelRow {
  // When set, the reader has left its output buffer alone, which may still hold an earlier row, so
  // the caller must use `value` in its place.
  bool constant = false;
  std::uint8_t value = 0;
};

// Byte offset of each channel in a B, G, R, A pixel.
constexpr int kPixelByte[4] = {2, 1, 0, 3};

// Bands count from the top of the rectangle and not from a tile edge: with y = 100 the second band
// starts at plane row 164.
constexpr std::int32_t kRowsPerBand = 64;

// Takes channels 0 to 2 only, since channel 3 would give a negative shift. For 0xFF8040 the shifts
// 16, 8 and 0 give 0xFF, 0x80 and 0x40.
std::uint8_t ColourByte(std::uint32_t colour, int channel) {
  return static_cast<std::uint8_t>(colour >> (16 - 8 * channel));
}

// The row pointer counts from plane column 0, hence the added `x`; from there every fourth byte
// belongs to the channel. A row below the plane, or one for which the plane gives no pointer,
// comes back as a fill of 0.
TChannelRow ReadChannelRow(CImageTile32& plane, std::uint32_t, int channel, std::int32_t x, std::int32_t y,
                           std::int32_t width, std::uint8_t* out, std::uint8_t* rowBuffer) {
  const std::uint8_t* row = y < plane.GetHeight() ? plane.ReadRowInto(rowBuffer, x, y, width) : nullptr;
  if (row == nullptr) return {true, 0};
  const std::uint8_t* p = row + std::int64_t{x} * 4 + kPixelByte[channel];
  for (std::int32_t i = 0; i < width; ++i) out[i] = p[std::int64_t{i} * 4];
  return {};
}

// The three colour channels are answered from the layer colour without touching the plane; only
// channel 3 reads the ink.
TChannelRow ReadChannelRow(CImageTile8& plane, std::uint32_t colour, int channel, std::int32_t x,
                           std::int32_t y, std::int32_t width, std::uint8_t* out, std::uint8_t* rowBuffer) {
  if (channel < 3) return {true, ColourByte(colour, channel)};
  const std::uint8_t* row = y < plane.GetHeight() ? plane.ReadRowInto(rowBuffer, x, y, width) : nullptr;
  if (row == nullptr) return {true, 0};
  std::memcpy(out, row + x, static_cast<std::size_t>(width));
  return {};
}

TChannelRow ReadChannelRow(CImageTile1& plane, std::uint32_t colour, int channel, std::int32_t x,
                           std::int32_t y, std::int32_t width, std::uint8_t* out, std::uint8_t* rowBuffer) {
  if (channel < 3) return {true, ColourByte(colour, channel)};
  const std::uint8_t* row = y < plane.GetHeight() ? plane.ReadRowInto(rowBuffer, x, y, width) : nullptr;
  if (row == nullptr) return {true, 0};
  std::int32_t i = 0;
  // The table works on whole source bytes, so it serves only a rectangle whose left edge is a
  // multiple of 8. Any other start goes through the single-pixel loop for the whole row.
  if ((x & 7) == 0) {
    // Eight pixels a byte, bit k the pixel k to the right.
    static constexpr auto kSpread = [] {
      std::array<std::uint64_t, 256> spread{};
      for (unsigned byte = 0; byte < 256; ++byte) {
        for (unsigned k = 0; k < 8; ++k) {
          // Each set bit becomes a byte of 255 at the same place in the word: 0x05 gives
          // 0x0000000000FF00FF, pixels 0 and 2 inked.
          if (byte & (1u << k)) spread[byte] |= std::uint64_t{0xFF} << (8 * k);
        }
      }
      return spread;
    }();
    for (; i + 8 <= width; i += 8) {
      std::uint64_t bytes = kSpread[row[(x + i) >> 3]];
      // The lowest byte of the word is the leftmost pixel, so it must come first in memory
      // whatever the machine's byte order.
      if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
      std::memcpy(out + i, &bytes, 8);
    }
  }
  for (; i < width; ++i) {
    const std::int32_t px = x + i;
    out[i] = (row[px >> 3] >> (px & 7)) & 1 ? 255 : 0;
  }
  return {};
}

// The row-count table of a channel, its bands' counts in order, then its bands' rows; the bytes after
// the compression field.
template <class Bands>
std::int64_t WritePackedChannel(CFileSeek& file, const Bands& bands, std::int32_t height) {
  std::vector<std::uint8_t> table;
  table.reserve(static_cast<std::size_t>(height) * 2);
  std::int64_t total = 0;
  for (const CPackedBand* band : bands) {
    for (const std::uint16_t count : band->GetCounts()) {
      // Counts are stored high byte first: 300 is written as 1, 44.
      table.push_back(static_cast<std::uint8_t>(count >> 8));
      table.push_back(static_cast<std::uint8_t>(count));
    }
    total += band->GetSize();
  }
  file.Write(table.data(), static_cast<std::int64_t>(table.size()));
  for (const CPackedBand* band : bands) {
    if (band->GetSize() > 0) file.Write(band->GetBytes(), band->GetSize());
  }
  return total + static_cast<std::int64_t>(table.size());
}

template <class Plane>
std::int64_t WriteChannel(CFileSeek& file, Plane& plane, std::uint32_t colour, int channel, bool rle,
                          std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0 || channel < 0 || channel > 3) return 0;
  if (!rle) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width));
    for (std::int32_t r = 0; r < height; ++r) {
      const TChannelRow row =
          ReadChannelRow(plane, colour, channel, x, y + r, width, bytes.data(), plane.GetRowBuffer());
      if (row.constant) std::memset(bytes.data(), row.value, bytes.size());
      file.Write(bytes.data(), width);
    }
    return std::int64_t{width} * height;
  }
  // Bands of rows are packed on the workers, each reading the plane through its own worker row, and
  // written in order: the row-count table, then the rows.
  const std::int32_t bandCount = (height + kRowsPerBand - 1) / kRowsPerBand;
  // No more workers than the plane has slots for, and no more than there are bands, so none starts
  // without work.
  const int workers = std::max(1, std::min({GetProcessorCount(), Plane::kWorkerSlots, bandCount}));
  std::vector<CPackedBand> bands(static_cast<std::size_t>(bandCount));
  const auto packBand = [&](std::int32_t band, std::uint8_t* rowBuffer) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width));
    CPackedBand& out = bands[static_cast<std::size_t>(band)];
    const std::int32_t end = std::min(height, (band + 1) * kRowsPerBand);
    for (std::int32_t r = band * kRowsPerBand; r < end; ++r) {
      const TChannelRow row =
          ReadChannelRow(plane, colour, channel, x, y + r, width, bytes.data(), rowBuffer);
      if (row.constant) {
        out.AddFill(width, row.value);
      } else {
        out.AddRow(bytes.data(), width);
      }
    }
  };
  // The highest worker row is asked for before any worker starts; without it the bands are packed
  // one after another through the plane's own row buffer.
  if (workers == 1 || plane.GetWorkerRow(workers - 1) == nullptr) {
    for (std::int32_t band = 0; band < bandCount; ++band) packBand(band, plane.GetRowBuffer());
  } else {
    RunWorkers(workers, [&](int worker) {
      // Each worker steps by the number of workers: with 3 workers and 8 bands, worker 0 takes 0,
      // 3 and 6. No band has two writers, so `bands` needs no lock.
      for (std::int32_t band = worker; band < bandCount; band += workers)
        packBand(band, plane.GetWorkerRow(worker));
    });
  }
  std::vector<const CPackedBand*> order;
  for (const CPackedBand& band : bands) order.push_back(&band);
  return WritePackedChannel(file, order, height);
}

}  // namespace

// On false the object keeps its earlier state, as Begin has not run. The bottom edge is not
// tested: Pack makes fills of the rows below the plane.
bool CPackedChannels::Start(CImageTile32& plane, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height) {
  if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > plane.GetWidth()) return false;
  Begin(x, y, width, height);
  colourPlane_ = &plane;
  return true;
}

void CPackedChannels::Start(CImageTile8& plane, std::uint32_t colour, std::int32_t x, std::int32_t y,
                            std::int32_t width, std::int32_t height) {
  // Begin goes first, since it clears all three plane pointers, and Pack chooses its way of
  // reading by the one that is set.
  Begin(x, y, width, height);
  greyPlane_ = &plane;
  colour_ = colour;
}

void CPackedChannels::Start(CImageTile1& plane, std::uint32_t colour, std::int32_t x, std::int32_t y,
                            std::int32_t width, std::int32_t height) {
  Begin(x, y, width, height);
  bitPlane_ = &plane;
  colour_ = colour;
}

// Sizes `bands_` once for all channels, so that Pack calls on several workers write to separate
// elements and never move the vector. A height of 130 gives 3 bands and 12 elements; a height of 0
// or less gives none, and Pack then returns at once.
void CPackedChannels::Begin(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  colourPlane_ = nullptr;
  greyPlane_ = nullptr;
  bitPlane_ = nullptr;
  x_ = x;
  y_ = y;
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  bandCount_ = (height_ + kRowsPerBand - 1) / kRowsPerBand;
  // Clearing first drops what an earlier layer packed; resize alone would keep those elements.
  bands_.clear();
  bands_.resize(static_cast<std::size_t>(bandCount_) * 4);
}

// Writes only the four elements of its own band and otherwise just reads members, which lets bands
// run side by side. Call it once for each band after Start, while the plane is still alive and
// unchanged.
void CPackedChannels::Pack(std::int32_t band) {
  if (band < 0 || band >= bandCount_) return;
  const auto width = static_cast<std::size_t>(width_);
  std::vector<std::uint8_t> bytes[4];
  const std::int32_t end = std::min(height_, (band + 1) * kRowsPerBand);
  const auto out = [&](int c) -> CPackedBand& {
    return bands_[static_cast<std::size_t>(c) * bandCount_ + band];
  };
  if (colourPlane_ == nullptr) {
    // An ink plane: the colour channels are fills of the layer colour, the ink packed as the channel
    // writer packs it, through a row buffer of this band's own.
    bytes[3].resize(width);
    // Workers sharing the plane's own row buffer would overwrite each other's rows. It spans all
    // tile columns, as the readers index a row from plane column 0.
    std::vector<std::uint8_t> rowBuffer(
        static_cast<std::size_t>(greyPlane_ != nullptr ? greyPlane_->GetTilesX() : bitPlane_->GetTilesX()) *
        128);
    for (std::int32_t r = band * kRowsPerBand; r < end; ++r) {
      for (int c = 0; c < 3; ++c) out(c).AddFill(width_, ColourByte(colour_, c));
      const TChannelRow row =
          greyPlane_ != nullptr
              ? ReadChannelRow(*greyPlane_, colour_, 3, x_, y_ + r, width_, bytes[3].data(), rowBuffer.data())
              : ReadChannelRow(*bitPlane_, colour_, 3, x_, y_ + r, width_, bytes[3].data(), rowBuffer.data());
      if (row.constant) {
        out(3).AddFill(width_, row.value);
      } else {
        out(3).AddRow(bytes[3].data(), width_);
      }
    }
    return;
  }
  // Each row is read once, straight from the tiles, into the four channel rows, and packed as the
  // channel writer would: a row below the plane is a fill, any other row is packed as it is.
  CImageTile32& plane = *colourPlane_;
  for (auto& channel : bytes) channel.resize(width);
  for (std::int32_t r = band * kRowsPerBand; r < end; ++r) {
    const std::int32_t py = y_ + r;
    const bool below = py >= plane.GetHeight();
    if (!below) {
      for (std::int32_t px = x_; px < x_ + width_;) {
        // Stops at the next tile edge or the right end, whichever is nearer. With x_ 100 and
        // width_ 200 the pieces are 100 to 127, 128 to 255 and 256 to 299.
        const std::int32_t stop = std::min(x_ + width_, (px | 127) + 1);
        const CImage32* tile = plane.GetTile(px >> 7, py >> 7);
        const std::int32_t at = px - x_;
        const std::int32_t n = stop - px;
        if (tile == nullptr) {
          // The buffers are reused from row to row, so the columns of an absent tile must be
          // cleared or the row above would show there.
          for (auto& channel : bytes) std::memset(channel.data() + at, 0, static_cast<std::size_t>(n));
        } else {
          const auto* p =
              reinterpret_cast<const std::uint8_t*>(tile->GetPixels() + (py & 127) * 128 + (px & 127));
          std::uint8_t* red = bytes[0].data() + at;
          std::uint8_t* green = bytes[1].data() + at;
          std::uint8_t* blue = bytes[2].data() + at;
          std::uint8_t* alpha = bytes[3].data() + at;
          // The outputs are given in the pixel's byte order, blue first, and must agree with
          // kPixelByte, which the loop uses for the pixels left after the last whole vector.
          for (std::int32_t i = psd::SplitPixelBytes(p, n, blue, green, red, alpha); i < n; ++i) {
            red[i] = p[4 * i + kPixelByte[0]];
            green[i] = p[4 * i + kPixelByte[1]];
            blue[i] = p[4 * i + kPixelByte[2]];
            alpha[i] = p[4 * i + kPixelByte[3]];
          }
        }
        px = stop;
      }
    }
    for (int c = 0; c < 4; ++c) {
      if (below) {
        out(c).AddFill(width_, 0);
      } else {
        out(c).AddRow(bytes[c].data(), width_);
      }
    }
  }
}

// Channels go out in the order red, green, blue, transparency. An empty rectangle still writes
// four compression fields, and each length is then 2.
void CPackedChannels::Write(CFileSeek& file, std::int64_t (&lengths)[4]) {
  for (int c = 0; c < 4; ++c) {
    // The big-endian value 1, which marks PackBits rows in a PSD file.
    const std::uint8_t compression[2] = {0, 1};
    file.Write(compression, 2);
    std::vector<const CPackedBand*> order;
    for (std::int32_t band = 0; band < bandCount_; ++band)
      order.push_back(&bands_[static_cast<std::size_t>(c) * bandCount_ + band]);
    lengths[c] = 2 + WritePackedChannel(file, order, height_);
  }
  // Gives the memory back at once. `bandCount_` keeps its value, so Start must come before another
  // Pack or Write.
  bands_.clear();
  bands_.shrink_to_fit();
}

std::int64_t WritePsdChannel32(CFileSeek& file, CImageTile32& plane, int channel, bool rle, std::int32_t x,
                               std::int32_t y, std::int32_t width, std::int32_t height) {
  // The 32-bit reader ignores the colour, so 0 is passed.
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
