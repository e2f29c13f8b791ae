#include "core/fileio/psd/psd_channel_writer.h"

#include <algorithm>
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
  bool constant = false;
  std::uint8_t value = 0;
};

// Byte offset of each channel in a B, G, R, A pixel.
constexpr int kPixelByte[4] = {2, 1, 0, 3};

std::uint8_t ColourByte(std::uint32_t colour, int channel) {
  return static_cast<std::uint8_t>(colour >> (16 - 8 * channel));
}

TChannelRow ReadChannelRow(CImageTile32& plane, std::uint32_t, int channel, std::int32_t x, std::int32_t y,
                           std::int32_t width, std::uint8_t* out, std::uint8_t* rowBuffer) {
  const std::uint8_t* row = y < plane.GetHeight() ? plane.ReadRowInto(rowBuffer, x, y, width) : nullptr;
  if (row == nullptr) return {true, 0};
  const std::uint8_t* p = row + std::int64_t{x} * 4 + kPixelByte[channel];
  for (std::int32_t i = 0; i < width; ++i) out[i] = p[std::int64_t{i} * 4];
  return {};
}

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
  for (std::int32_t i = 0; i < width; ++i) {
    const std::int32_t px = x + i;
    out[i] = (row[px >> 3] >> (px & 7)) & 1 ? 255 : 0;
  }
  return {};
}

// One band of rows packed on its own: their bytes one after another and each row's count.
struct TPackedBand {
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint16_t> counts;
};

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
  constexpr std::int32_t kRowsPerBand = 64;
  const std::int32_t bandCount = (height + kRowsPerBand - 1) / kRowsPerBand;
  const int workers = std::max(1, std::min({GetProcessorCount(), Plane::kWorkerSlots, bandCount}));
  std::vector<TPackedBand> bands(static_cast<std::size_t>(bandCount));
  const auto packBand = [&](std::int32_t band, std::uint8_t* rowBuffer) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width));
    std::vector<std::uint8_t> packed;
    TPackedBand& out = bands[static_cast<std::size_t>(band)];
    const std::int32_t end = std::min(height, (band + 1) * kRowsPerBand);
    for (std::int32_t r = band * kRowsPerBand; r < end; ++r) {
      packed.clear();
      const TChannelRow row =
          ReadChannelRow(plane, colour, channel, x, y + r, width, bytes.data(), rowBuffer);
      if (row.constant) {
        PackBitsFill(width, row.value, packed);
      } else {
        PackBitsEncode(bytes.data(), width, packed);
      }
      out.bytes.insert(out.bytes.end(), packed.begin(), packed.end());
      out.counts.push_back(static_cast<std::uint16_t>(packed.size()));
    }
  };
  if (workers == 1 || plane.GetWorkerRow(workers - 1) == nullptr) {
    for (std::int32_t band = 0; band < bandCount; ++band) packBand(band, plane.GetRowBuffer());
  } else {
    RunWorkers(workers, [&](int worker) {
      for (std::int32_t band = worker; band < bandCount; band += workers)
        packBand(band, plane.GetWorkerRow(worker));
    });
  }
  const bool swap = PsdNeedsByteSwap();
  std::vector<std::uint8_t> table;
  table.reserve(static_cast<std::size_t>(height) * 2);
  std::int64_t total = 0;
  for (const TPackedBand& band : bands) {
    for (const std::uint16_t count : band.counts) {
      std::uint16_t stored = count;
      SwapBytes2If(&stored, swap);
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(&stored);
      table.insert(table.end(), bytes, bytes + 2);
    }
    total += static_cast<std::int64_t>(band.bytes.size());
  }
  file.Write(table.data(), static_cast<std::int64_t>(table.size()));
  for (const TPackedBand& band : bands)
    file.Write(band.bytes.data(), static_cast<std::int64_t>(band.bytes.size()));
  return total + std::int64_t{height} * 2;
}

}  // namespace

bool WritePsdChannels32Packed(CFileSeek& file, CImageTile32& plane, std::int32_t x, std::int32_t y,
                              std::int32_t width, std::int32_t height, std::int64_t (&lengths)[4]) {
  if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > plane.GetWidth()) return false;
  // Each band reads its rows once, straight from the tiles, into the four channel rows, and packs them
  // as the channel writer would: a row below the plane is a fill, any other row is packed as it is.
  constexpr std::int32_t kRowsPerBand = 64;
  const std::int32_t bandCount = (height + kRowsPerBand - 1) / kRowsPerBand;
  std::vector<TPackedBand> bands(static_cast<std::size_t>(bandCount) * 4);
  RunWorkers(bandCount, [&](int band) {
    std::vector<std::uint8_t> bytes[4];
    for (auto& channel : bytes) channel.resize(static_cast<std::size_t>(width));
    std::vector<std::uint8_t> packed;
    const std::int32_t end = std::min(height, (band + 1) * kRowsPerBand);
    for (std::int32_t r = band * kRowsPerBand; r < end; ++r) {
      const std::int32_t py = y + r;
      const bool below = py >= plane.GetHeight();
      if (!below) {
        for (std::int32_t px = x; px < x + width;) {
          const std::int32_t stop = std::min(x + width, (px | 127) + 1);
          const CImage32* tile = plane.GetTile(px >> 7, py >> 7);
          const std::int32_t at = px - x;
          const std::int32_t n = stop - px;
          if (tile == nullptr) {
            for (auto& channel : bytes) std::memset(channel.data() + at, 0, static_cast<std::size_t>(n));
          } else {
            const auto* p =
                reinterpret_cast<const std::uint8_t*>(tile->GetPixels() + (py & 127) * 128 + (px & 127));
            std::uint8_t* red = bytes[0].data() + at;
            std::uint8_t* green = bytes[1].data() + at;
            std::uint8_t* blue = bytes[2].data() + at;
            std::uint8_t* alpha = bytes[3].data() + at;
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
        packed.clear();
        if (below) {
          PackBitsFill(width, 0, packed);
        } else {
          PackBitsEncode(bytes[c].data(), width, packed);
        }
        TPackedBand& out = bands[static_cast<std::size_t>(c) * bandCount + band];
        out.bytes.insert(out.bytes.end(), packed.begin(), packed.end());
        out.counts.push_back(static_cast<std::uint16_t>(packed.size()));
      }
    }
  });
  for (int c = 0; c < 4; ++c) {
    const std::uint8_t compression[2] = {0, 1};
    file.Write(compression, 2);
    std::vector<std::uint8_t> table;
    table.reserve(static_cast<std::size_t>(height) * 2);
    std::int64_t total = 0;
    for (std::int32_t band = 0; band < bandCount; ++band) {
      const TPackedBand& rows = bands[static_cast<std::size_t>(c) * bandCount + band];
      for (const std::uint16_t count : rows.counts) {
        table.push_back(static_cast<std::uint8_t>(count >> 8));
        table.push_back(static_cast<std::uint8_t>(count));
      }
      total += static_cast<std::int64_t>(rows.bytes.size());
    }
    file.Write(table.data(), static_cast<std::int64_t>(table.size()));
    for (std::int32_t band = 0; band < bandCount; ++band) {
      const TPackedBand& rows = bands[static_cast<std::size_t>(c) * bandCount + band];
      file.Write(rows.bytes.data(), static_cast<std::int64_t>(rows.bytes.size()));
    }
    lengths[c] = 2 + std::int64_t{height} * 2 + total;
  }
  return true;
}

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
