/*
 * Decodes the flattened picture of a layered picture file into 32-, 8- or 1-bit images, explains
 * why a file is refused, and loads its thumbnail. The two full readers share one path:
 * OpenMergedImage checks the header and walks the sections, leaving the file just behind the
 * compression word, and ForEachChannel decodes one plane at a time into a work buffer that a
 * callback copies into the result. That order is fixed, because the second step relies on the file
 * position the first left. Results are built in local images and assigned at the end, so a failed
 * decode leaves the caller's image alone; the preview instead falls back to a checkerboard.
 */
#include "core/fileio/psd/psd_merged.h"

#include <cstring>
#include <map>
#include <vector>

#include "core/base/bit_ops.h"
#include "core/fileio/psd/pack_bits.h"
#include "core/fileio/psd/psd_format.h"

namespace zenk {

namespace {

constexpr std::uint16_t kThumbnailResource = 1036;
constexpr std::size_t kThumbnailHeader = 28;
constexpr std::uint32_t kMaxThumbnailSide = 4096;

// The values equal the file's two-byte compression code, so the code can be cast directly once
// anything above 1 has been refused.
enum class Compression : std::uint16_t { Raw = 0, Rle = 1 };

bool IsMode(const TPsdHeader& header, PsdColorMode mode) {
  return header.mode == static_cast<std::uint16_t>(mode);
}

// Bytes in one row of a single channel, not of a whole pixel row. One-bit rows are padded to full
// bytes: a width of 10 gives (10 + 7) / 8 = 2.
std::int64_t RowBytes(const TPsdHeader& header) {
  return PsdBitsPerPixel(header) == 1 ? (std::int64_t{header.width} + 7) / 8 : std::int64_t{header.width};
}

// The merged image data of a file, up to the point where the channels begin.
struct TMergedSource {
  // Carries the read position from OpenMergedImage to ForEachChannel; seeking it in between would
  // make the channels decode from the wrong place.
  CFileSeek file;
  std::int64_t size = 0;
  TPsdHeader header;
  // Three planes of 256 bytes, red then green then blue, as MapIndexed reads them.
  std::vector<std::uint8_t> palette;
  Compression compression = Compression::Raw;
};

// Opens the file and walks to its image data. Refuses what the channel loop cannot decode, and a file
// too short to hold the pixels it claims, before anything of the picture's size is allocated.
bool OpenMergedImage(const std::u16string& path, TMergedSource& source) {
  if (!OpenPsdFile(path, source.file, source.size, source.header)) return false;
  const TPsdHeader& header = source.header;
  // Modes above Rgb have no branch in the channel mapping of ReadPsdMerged32, so they must stop
  // here.
  if (!IsPsdDepthReadable(header) || header.mode > static_cast<std::uint16_t>(PsdColorMode::Rgb))
    return false;
  // MapBitmapOnWhite only adds black, so a second channel would be painted over the first.
  if (IsMode(header, PsdColorMode::Bitmap) && header.channels != 1) return false;
  CPsdInput in(source.file, source.size);
  if (!ReadPsdColorModeData(in, header, source.palette)) return false;
  std::map<std::uint16_t, std::vector<std::uint8_t>> unused;
  // No resource ids are asked for; the call is needed to move the input past this section to the
  // layer section's length.
  if (!ReadPsdResources(in, {}, unused)) return false;
  const std::uint32_t layerSection = in.U32();
  if (in.Failed() || !in.Skip(layerSection)) return false;
  const std::uint16_t compression = in.U16();
  if (in.Failed() || compression > 1) return false;
  source.compression = static_cast<Compression>(compression);
  const std::int64_t rowBytes = RowBytes(header);
  const std::int64_t rows = std::int64_t{header.height} * header.channels;
  if (source.compression == Compression::Raw) return in.Remaining() >= rowBytes * rows;
  // Each packed row takes at least one two-byte packet per 128 bytes it yields. Damaged data later on
  // keeps what was decoded, but the first channel must at least fit.
  const std::int64_t leastChannel = std::int64_t{header.height} * ((rowBytes + 127) / 128) * 2;
  // The table of row lengths takes two bytes per row and channel. For 300 x 100 pixels in 3
  // channels that is 600 bytes, and the first channel needs 3 packets of 2 bytes in each of 100
  // rows, another 600, so fewer than 1200 remaining bytes are refused.
  return in.Remaining() >= rows * 2 + leastChannel;
}

// Decodes channel after channel into `work`, calling `map` (channel index) after each. Raw data must
// be complete; packed data that breaks ends the loop with what was read.
template <class Map>
bool ForEachChannel(TMergedSource& source, CImage8& work, Map&& map) {
  const TPsdHeader& header = source.header;
  CPsdInput in(source.file, source.size);
  const std::int64_t n = RowBytes(header) * header.height;
  if (source.compression == Compression::Rle) {
    std::vector<std::uint16_t> counts;
    // The row lengths are not used for decoding, since a channel is unpacked as one block of n
    // bytes. They are read to bring the file to the first packed row.
    ReadBigEndianU16Array(source.file, counts, std::int64_t{header.height} * header.channels);
    if (in.Failed()) return false;
  }
  for (int c = 0; c < header.channels; ++c) {
    if (source.compression == Compression::Rle) {
      // A channel that fails here is not passed to `map`, and the function still returns true, so
      // the result keeps its fill values for that channel.
      if (!ReadRleBlock8(in, work, n)) break;
    } else if (!in.Bytes(work.GetPixels(), n)) {
      return false;
    }
    map(c);
  }
  return true;
}

void MapBitmapOnWhite(const TPsdHeader& header, const CImage8& work, CImage32& image) {
  const std::int64_t rowBytes = RowBytes(header);
  for (std::int32_t y = 0; y < static_cast<std::int32_t>(header.height); ++y) {
    const std::uint8_t* row = work.GetPixels() + y * rowBytes;
    for (std::int32_t x = 0; x < static_cast<std::int32_t>(header.width); x += 8) {
      std::uint8_t bits = row[x / 8];
      // The file keeps the leftmost pixel in the highest bit. After the reversal bit k belongs to
      // pixel x + k: 0x80 becomes 0x01 and blackens pixel x.
      ReverseBitOrder(bits);
      // The width test drops the padding bits of the last byte; at width 10 the second byte
      // supplies only k = 0 and 1.
      for (int k = 0; k < 8 && x + k < static_cast<std::int32_t>(header.width); ++k) {
        if (bits & (1u << k)) image.SetPixelUnchecked(x + k, y, 0xFF000000u);
      }
    }
  }
}

// Byte k of a B, G, R, A pixel receives the channel.
void MapIntoByte(const CImage8& work, CImage32& image, unsigned byteMask) {
  const std::int64_t count = std::int64_t{image.GetWidth()} * image.GetHeight();
  auto* pixels = reinterpret_cast<std::uint8_t*>(image.GetPixels());
  const std::uint8_t* values = work.GetPixels();
  for (std::int64_t i = 0; i < count; ++i) {
    for (unsigned k = 0; k < 4; ++k) {
      if (byteMask & (1u << k)) pixels[i * 4 + k] = values[i];
    }
  }
}

void MapIndexed(const CImage8& work, const std::vector<std::uint8_t>& palette, CImage32& image) {
  const std::int64_t count = std::int64_t{image.GetWidth()} * image.GetHeight();
  std::uint32_t* pixels = image.GetPixels();
  const std::uint8_t* values = work.GetPixels();
  for (std::int64_t i = 0; i < count; ++i) {
    const std::uint8_t v = values[i];
    // The palette is planar, so index 5 takes its red from byte 5, green from 261 and blue from
    // 517.
    pixels[i] = 0xFF000000u | (std::uint32_t{palette[v]} << 16) | (std::uint32_t{palette[256 + v]} << 8) |
                palette[512 + v];
  }
}

}  // namespace

bool ProbePsdFile(const std::u16string& path, int& bpp) {
  CFileSeek file;
  std::int64_t size = 0;
  TPsdHeader header;
  if (!OpenPsdFile(path, file, size, header) || std::memcmp(header.signature, "8BPS", 4) != 0) return false;
  bpp = PsdBitsPerPixel(header);
  return true;
}

PictureProblem PsdRefusal(const std::u16string& path) {
  CFileSeek file;
  std::int64_t size = 0;
  TPsdHeader header;
  const bool opened = OpenPsdFile(path, file, size, header) && std::memcmp(header.signature, "8BPS", 4) == 0;
  // Tested before the soundness check so that a version 2 file gets its own reason rather than the
  // general one.
  if (opened && header.version == 2) return PictureProblem::LargeDocument;
  if (!opened || !IsPsdHeaderSound(header)) {
    return PictureProblem::Unreadable;
  }
  if (header.mode > static_cast<std::uint16_t>(PsdColorMode::Cmyk)) return PictureProblem::ColourMode;
  if (!IsPsdDepthReadable(header)) return PictureProblem::BitDepth;
  // The colour data, the resources or the layers run past the end: the file was cut short.
  CPsdInput in(file, size);
  std::int16_t layers = 0;
  for (int section = 0; section < 3; ++section) {
    const std::uint32_t length = in.U32();
    if (in.Failed() || length > in.Remaining()) return PictureProblem::Incomplete;
    const std::int64_t end = in.Position() + length;
    // The layer count follows a four-byte length inside the section, hence the minimum of 6 bytes.
    // With no such count `layers` stays 0 and the merged picture is checked below.
    if (section == 2 && length >= 6 && in.U32() >= 2) layers = in.I16();
    // Skips whatever the count left unread: of a 100-byte layer section 6 bytes are consumed and
    // 94 skipped, so the next read starts at the following section.
    if (in.Failed() || !in.Skip(end - in.Position())) return PictureProblem::Unreadable;
  }
  // Without layers the merged picture is the document: cut inside it, the rows it lacks would open as
  // whatever the unpacking left there.
  if (layers != 0) return PictureProblem::None;
  const std::uint16_t compression = in.U16();
  const std::int64_t rows = std::int64_t{header.height} * header.channels;
  if (in.Failed()) return PictureProblem::Incomplete;
  if (compression == 0)
    return RowBytes(header) * rows > in.Remaining() ? PictureProblem::Incomplete : PictureProblem::None;
  if (compression != 1) return PictureProblem::None;
  // Makes sure the whole length table is there before its entries are summed; their total is then
  // compared with the bytes left after the table.
  if (rows * 2 > in.Remaining()) return PictureProblem::Incomplete;
  std::int64_t packed = 0;
  for (std::int64_t row = 0; row < rows; ++row) packed += in.U16();
  return in.Failed() || packed > in.Remaining() ? PictureProblem::Incomplete : PictureProblem::None;
}

bool IsPsdGreyscale(const std::u16string& path) {
  CFileSeek file;
  std::int64_t size = 0;
  TPsdHeader header;
  return OpenPsdFile(path, file, size, header) && std::memcmp(header.signature, "8BPS", 4) == 0 &&
         IsMode(header, PsdColorMode::Grey);
}

bool ReadPsdMerged32(const std::u16string& path, CImage32& image) {
  TMergedSource source;
  if (!OpenMergedImage(path, source)) return false;
  const TPsdHeader& header = source.header;
  const auto width = static_cast<std::int32_t>(header.width);
  const auto height = static_cast<std::int32_t>(header.height);
  CImage8 work;
  CImage32 result;
  if (!work.Resize(width, height) || !result.Resize(width, height)) return false;
  // Opaque white is the ground for bitmaps, which only set black pixels, and supplies full alpha
  // when the file has no alpha channel.
  result.Fill(0xFFFFFFFFu);
  const int bpp = PsdBitsPerPixel(header);
  const bool ok = ForEachChannel(source, work, [&](int c) {
    if (bpp == 1) {
      MapBitmapOnWhite(header, work, result);
    } else if (bpp == 8) {
      MapIntoByte(work, result, 0b0111);
    } else if (IsMode(header, PsdColorMode::Rgb)) {
      // Channels arrive as R, G, B, A while pixels lie in memory as B, G, R, A, so channel 0 goes
      // to byte 2. Channels past the fourth are still decoded but ignored.
      static constexpr unsigned kRgbaByte[4] = {0b0100, 0b0010, 0b0001, 0b1000};
      if (c < 4) MapIntoByte(work, result, kRgbaByte[c]);
    } else if (IsMode(header, PsdColorMode::Indexed)) {
      if (c == 0) MapIndexed(work, source.palette, result);
    } else if (IsMode(header, PsdColorMode::Grey)) {
      if (c == 0) MapIntoByte(work, result, 0b0111);
      if (c == 1) MapIntoByte(work, result, 0b1000);
    }
  });
  if (!ok) return false;
  return image.Assign(result);
}

bool ReadPsdMerged8(const std::u16string& path, CImage8* image8, CImage1* image1) {
  TMergedSource source;
  if (!OpenMergedImage(path, source)) return false;
  const TPsdHeader& header = source.header;
  const int bpp = PsdBitsPerPixel(header);
  // The caller passes a target for the depths it accepts; a null pointer refuses that depth before
  // any pixels are decoded.
  if (bpp == 32 || (bpp == 8 && image8 == nullptr) || (bpp == 1 && image1 == nullptr)) return false;
  const auto width = static_cast<std::int32_t>(header.width);
  const auto height = static_cast<std::int32_t>(header.height);
  CImage8 work;
  if (!work.Resize(width, height)) return false;
  CImage8 grey;
  CImage1 bits;
  if (bpp == 8 ? !grey.Resize(width, height) : !bits.Resize(width, height)) return false;
  const std::int64_t rowBytes = RowBytes(header);
  const bool ok = ForEachChannel(source, work, [&](int) {
    for (std::int32_t y = 0; y < height; ++y) {
      const std::uint8_t* row = work.GetPixels() + y * rowBytes;
      if (bpp == 8) {
        std::uint8_t* out = grey.PixelAt(0, y);
        // The 8-bit image counts the other way round from the file: a file value of 0, black, is
        // stored as 255. One-bit data needs no inversion, as a set bit already means black.
        for (std::int32_t x = 0; x < width; ++x) out[x] = static_cast<std::uint8_t>(255 - row[x]);
      } else {
        for (std::int32_t x = 0; x < width; x += 8) {
          std::uint8_t byte = row[x / 8];
          ReverseBitOrder(byte);
          bits.SetByte(x, y, byte);
        }
      }
    }
  });
  if (!ok) return false;
  return bpp == 8 ? image8->Assign(grey) : image1->Assign(bits);
}

// Returns true only for a real thumbnail. On false `image` is filled with a 128 x 128
// checkerboard, while `width` and `height` still give the document's size if its header could be
// read.
bool LoadPsdPreview(const std::u16string& path, CImage32& image, int& width, int& height,
                    TJpegDecoder decoder) {
  const auto decode = [&]() {
    CFileSeek file;
    std::int64_t size = 0;
    TPsdHeader header;
    if (!OpenPsdFile(path, file, size, header)) return false;
    width = static_cast<int>(header.width);
    height = static_cast<int>(header.height);
    CPsdInput in(file, size);
    std::vector<std::uint8_t> palette;
    std::map<std::uint16_t, std::vector<std::uint8_t>> found;
    if (!ReadPsdColorModeData(in, header, palette)) return false;
    // The result is not tested; what counts is whether the thumbnail ended up in `found` with at
    // least its full header.
    ReadPsdResources(in, {kThumbnailResource}, found);
    const auto it = found.find(kThumbnailResource);
    if (it == found.end() || it->second.size() < kThumbnailHeader) return false;
    const std::vector<std::uint8_t>& data = it->second;
    const std::uint32_t format = PeekU32(data, 0);
    const std::uint32_t w = PeekU32(data, 4);
    const std::uint32_t h = PeekU32(data, 8);
    const std::uint32_t rowSize = PeekU32(data, 12);
    const std::uint32_t compressedSize = PeekU32(data, 20);
    const std::size_t available = data.size() - kThumbnailHeader;
    if (format == 1) {
      // The stored size comes from the file, so it is held against the bytes really present before
      // the decoder gets the pointer.
      return decoder != nullptr && compressedSize <= available &&
             decoder(image, data.data() + kThumbnailHeader, compressedSize);
    }
    // The last row may lack its padding: 5 x 4 pixels with 16-byte rows need 16 * 3 + 15 = 63
    // bytes, not 64. The 64-bit arithmetic keeps large row sizes from wrapping round and passing
    // the test.
    if (format != 0 || w < 1 || h < 1 || w > kMaxThumbnailSide || h > kMaxThumbnailSide ||
        rowSize < std::uint64_t{w} * 3 ||
        std::uint64_t{rowSize} * (h - 1) + std::uint64_t{w} * 3 > available) {
      return false;
    }
    CImage32 thumbnail;
    if (!thumbnail.Resize(static_cast<std::int32_t>(w), static_cast<std::int32_t>(h))) return false;
    for (std::uint32_t r = 0; r < h; ++r) {
      const std::uint8_t* p = data.data() + kThumbnailHeader + std::size_t{r} * rowSize;
      for (std::uint32_t x = 0; x < w; ++x, p += 3) {
        thumbnail.SetPixelUnchecked(
            static_cast<std::int32_t>(x), static_cast<std::int32_t>(r),
            0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]);
      }
    }
    return image.Assign(thumbnail);
  };
  if (decode()) return true;
  image.Resize(128, 128);
  image.FillChecker(0xFFF0F0F0u, 0xFFD0D0D0u, 16);
  return false;
}

}  // namespace zenk
