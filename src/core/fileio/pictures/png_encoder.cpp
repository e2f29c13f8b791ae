#include "core/fileio/pictures/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/base/parallel.h"
#include "core/fileio/pictures/png_filter_kernels.h"

namespace zenk {

namespace {

// A block is deflated on its own, ending on a byte boundary (a sync flush), so blocks compressed on
// different workers join into one stream. Its size is fixed: the file does not depend on the machine.
constexpr std::int32_t kBlockRows = 64;
constexpr std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
// The zlib header of a 32 KiB window at the default level.
constexpr std::uint8_t kZlibHeader[2] = {0x78, 0x9C};
// The last, empty block of a deflate stream: final bit, fixed codes, end of block.
constexpr std::uint8_t kFinalBlock[2] = {0x03, 0x00};

void PutU32(std::uint8_t* out, std::uint32_t v) {
  out[0] = static_cast<std::uint8_t>(v >> 24);
  out[1] = static_cast<std::uint8_t>(v >> 16);
  out[2] = static_cast<std::uint8_t>(v >> 8);
  out[3] = static_cast<std::uint8_t>(v);
}

std::uint32_t Crc(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const auto part = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
    crc = static_cast<std::uint32_t>(crc32(crc, data, part));
    data += part;
    size -= part;
  }
  return crc;
}

bool WriteChunk(std::FILE* file, const char* type, const std::uint8_t* data, std::size_t size) {
  if (size > 0x7FFFFFFFu) return false;
  std::uint8_t head[8];
  PutU32(head, static_cast<std::uint32_t>(size));
  std::memcpy(head + 4, type, 4);
  std::uint8_t tail[4];
  PutU32(tail, Crc(Crc(0, head + 4, 4), data, size));
  return std::fwrite(head, 1, 8, file) == 8 && (size == 0 || std::fwrite(data, 1, size, file) == size) &&
         std::fwrite(tail, 1, 4, file) == 4;
}

std::uint32_t Magnitude(std::uint8_t v) {
  return v < 128 ? v : 256u - v;
}

std::uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// What filter `type` predicts for byte i; bytes left of the row are 0.
std::uint8_t Predicted(int type, const std::uint8_t* row, const std::uint8_t* above, std::size_t i, int bpp) {
  const int left = i >= static_cast<std::size_t>(bpp) ? row[i - bpp] : 0;
  const int up = above[i];
  switch (type) {
    case 1:
      return static_cast<std::uint8_t>(left);
    case 2:
      return static_cast<std::uint8_t>(up);
    case 3:
      return static_cast<std::uint8_t>((left + up) >> 1);
    case 4:
      return Paeth(left, up, i >= static_cast<std::size_t>(bpp) ? above[i - bpp] : 0);
    default:
      return 0;
  }
}

void AddSums(const std::uint8_t* row, const std::uint8_t* above, std::size_t from, std::size_t to, int bpp,
             std::uint64_t (&sums)[5]) {
  for (std::size_t i = from; i < to; ++i) {
    for (int f = 0; f < 5; ++f)
      sums[f] += Magnitude(static_cast<std::uint8_t>(row[i] - Predicted(f, row, above, i, bpp)));
  }
}

void Filter(int type, const std::uint8_t* row, const std::uint8_t* above, std::size_t from, std::size_t to,
            int bpp, std::uint8_t* out) {
  for (std::size_t i = from; i < to; ++i)
    out[i] = static_cast<std::uint8_t>(row[i] - Predicted(type, row, above, i, bpp));
}

// One filtered line: the filter type byte, then the row under the filter whose output has the smallest
// sum of magnitudes, the first of equals in the order none, sub, up, average, Paeth. The first `bpp`
// bytes and the tail are done here, the rest by the vector kernels.
void FilterRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t n, int bpp,
               std::uint8_t* out) {
  const std::size_t head = std::min(n, static_cast<std::size_t>(bpp));
  std::uint64_t sums[5] = {};
  AddSums(row, above, 0, head, bpp, sums);
  AddSums(row, above, png::AddFilterSums(row, above, head, n, bpp, sums), n, bpp, sums);
  int best = 0;
  for (int f = 1; f < 5; ++f) {
    if (sums[f] < sums[best]) best = f;
  }
  out[0] = static_cast<std::uint8_t>(best);
  std::uint8_t* bytes = out + 1;
  if (best == 0) {
    std::memcpy(bytes, row, n);
    return;
  }
  Filter(best, row, above, 0, head, bpp, bytes);
  Filter(best, row, above, png::FilterBytes(best, row, above, head, n, bpp, bytes), n, bpp, bytes);
}

struct TBlock {
  std::vector<std::uint8_t> deflated;
  uLong adler = 1;
  std::size_t length = 0;  // filtered bytes
  bool ok = false;
};

// Filters rows [first, first + count) of `raw` (each `n` bytes; `above` is the row before the first)
// and deflates them into `block`.
void EncodeBlock(const std::uint8_t* raw, const std::uint8_t* above, std::int32_t count, std::size_t n,
                 int bpp, TBlock& block) {
  std::vector<std::uint8_t> filtered(static_cast<std::size_t>(count) * (n + 1));
  for (std::int32_t r = 0; r < count; ++r) {
    const std::uint8_t* row = raw + static_cast<std::size_t>(r) * n;
    FilterRow(row, r == 0 ? above : row - n, n, bpp, filtered.data() + static_cast<std::size_t>(r) * (n + 1));
  }
  block.length = filtered.size();
  block.adler = adler32(adler32(0, nullptr, 0), filtered.data(), static_cast<uInt>(filtered.size()));
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_FILTERED) != Z_OK) return;
  // A sync flush adds an empty stored block of 5 bytes to what the bound allows for.
  block.deflated.resize(deflateBound(&z, static_cast<uLong>(filtered.size())) + 16);
  z.next_in = filtered.data();
  z.avail_in = static_cast<uInt>(filtered.size());
  z.next_out = block.deflated.data();
  z.avail_out = static_cast<uInt>(block.deflated.size());
  const int status = deflate(&z, Z_SYNC_FLUSH);
  block.ok = status == Z_OK && z.avail_in == 0 && z.avail_out > 0;
  block.deflated.resize(block.deflated.size() - z.avail_out);
  deflateEnd(&z);
}

bool WriteHeader(std::FILE* file, const TPngLayout& layout) {
  std::uint8_t header[13] = {};
  PutU32(header, static_cast<std::uint32_t>(layout.width));
  PutU32(header + 4, static_cast<std::uint32_t>(layout.height));
  const auto bits = static_cast<std::uint8_t>(layout.bits);
  header[8] = bits;
  header[9] = static_cast<std::uint8_t>(layout.colour);
  const int channels = PngChannels(layout.colour);
  const std::uint8_t significant[4] = {bits, bits, bits, bits};
  if (std::fwrite(kSignature, 1, 8, file) != 8 || !WriteChunk(file, "IHDR", header, sizeof header) ||
      !WriteChunk(file, "sBIT", significant, static_cast<std::size_t>(channels))) {
    return false;
  }
  if (layout.dpi <= 0) return true;
  std::uint8_t physical[9] = {};
  const auto perMetre = static_cast<std::uint32_t>(layout.dpi / 0.0254 + 0.5);
  PutU32(physical, perMetre);
  PutU32(physical + 4, perMetre);
  physical[8] = 1;  // the unit is the metre
  return WriteChunk(file, "pHYs", physical, sizeof physical);
}

// A row of one byte a pixel (0 or 255) packed to one bit a pixel, most significant bit first.
void PackBits1(const std::uint8_t* wide, std::int32_t width, std::uint8_t* out) {
  std::memset(out, 0, static_cast<std::size_t>(width + 7) / 8);
  for (std::int32_t x = 0; x < width; ++x) {
    if (wide[x] >= 128) out[x >> 3] = static_cast<std::uint8_t>(out[x >> 3] | (0x80u >> (x & 7)));
  }
}

}  // namespace

int PngChannels(PngColour colour) {
  switch (colour) {
    case PngColour::Grey:
      return 1;
    case PngColour::Rgba:
      return 4;
    default:
      return 3;
  }
}

bool WritePngStream(std::FILE* file, const TPngLayout& layout, const TPngRowSource& rows,
                    const TProgressCallback& progress) {
  if (layout.width < 1 || layout.height < 1) return false;
  const int channels = PngChannels(layout.colour);
  const bool packed = layout.bits == 1;
  if (packed && layout.colour != PngColour::Grey) return false;
  const std::size_t wideBytes = static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(channels);
  const std::size_t n = packed ? static_cast<std::size_t>(layout.width + 7) / 8 : wideBytes;
  if (!WriteHeader(file, layout)) return false;
  std::vector<std::uint8_t> wide(packed ? wideBytes : 0);

  // Rows are gathered on the calling thread a group of blocks at a time, the group's blocks encoded on
  // the workers and written in order; memory stays at one group whatever the picture's height.
  // Raw rows, their filtered copies and the output each take about a group's size: keep it near 64 MiB.
  const std::size_t blockBytes = static_cast<std::size_t>(kBlockRows) * n;
  const auto fitting =
      static_cast<std::int32_t>(std::max<std::size_t>(2, (std::size_t{64} << 20) / blockBytes));
  const std::int32_t blocksPerGroup = std::clamp(2 * GetProcessorCount(), 2, fitting);
  const std::int32_t groupRows = blocksPerGroup * kBlockRows;
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(std::min(groupRows, layout.height)) * n);
  std::vector<std::uint8_t> above(n, 0);
  std::vector<TBlock> blocks(static_cast<std::size_t>(blocksPerGroup));
  uLong adler = adler32(0, nullptr, 0);
  bool first = true;
  for (std::int32_t top = 0; top < layout.height; top += groupRows) {
    const std::int32_t count = std::min(groupRows, layout.height - top);
    for (std::int32_t r = 0; r < count; ++r) {
      std::uint8_t* row = raw.data() + static_cast<std::size_t>(r) * n;
      if (packed) {
        rows(top + r, wide.data());
        PackBits1(wide.data(), layout.width, row);
      } else {
        rows(top + r, row);
      }
    }
    const std::int32_t blockCount = (count + kBlockRows - 1) / kBlockRows;
    RunWorkers(blockCount, [&](int b) {
      const std::int32_t start = b * kBlockRows;
      const std::uint8_t* blockRows = raw.data() + static_cast<std::size_t>(start) * n;
      EncodeBlock(blockRows, b == 0 ? above.data() : blockRows - n, std::min(kBlockRows, count - start), n,
                  channels, blocks[static_cast<std::size_t>(b)]);
    });
    for (std::int32_t b = 0; b < blockCount; ++b) {
      TBlock& block = blocks[static_cast<std::size_t>(b)];
      if (!block.ok) return false;
      if (first) {
        block.deflated.insert(block.deflated.begin(), kZlibHeader, kZlibHeader + 2);
        first = false;
      }
      if (!WriteChunk(file, "IDAT", block.deflated.data(), block.deflated.size())) return false;
      adler = adler32_combine(adler, block.adler, static_cast<z_off_t>(block.length));
      block = TBlock();
    }
    std::memcpy(above.data(), raw.data() + static_cast<std::size_t>(count - 1) * n, n);
    ReportProgressRatio(progress, top + count, layout.height);
  }
  std::uint8_t end[6] = {kFinalBlock[0], kFinalBlock[1]};
  PutU32(end + 2, static_cast<std::uint32_t>(adler));
  return WriteChunk(file, "IDAT", end, sizeof end) && WriteChunk(file, "IEND", nullptr, 0);
}

}  // namespace zenk
