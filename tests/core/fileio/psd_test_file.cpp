/*
 * Assembles layered picture files in memory, field by field in big-endian order, for tests to
 * write out and read back. Each section is first built in a buffer of its own, because its length
 * stands before its content and is known only when the content is complete. Values from the
 * structs go out unchecked, which lets a test describe a broken file, but the channel data must be
 * large enough for the stated size wherever rows are packed.
 */
#include "core/fileio/psd_test_file.h"

#include "core/fileio/psd/pack_bits.h"

namespace test {

// Grows the vector to the encoder's upper bound, packs behind the old content, then shrinks to the
// length really used. The start is kept as an index because growing may move the buffer.
void PackRow(const std::uint8_t* row, std::int64_t n, std::vector<std::uint8_t>& out) {
  if (n <= 0) return;
  const std::size_t begin = out.size();
  out.resize(begin + static_cast<std::size_t>(zenk::PackBitsBound(n)));
  out.resize(begin + static_cast<std::size_t>(zenk::PackBitsEncodeInto(row, n, out.data() + begin)));
}

std::vector<std::uint8_t> TMergedPsd::Build() const {
  CBytes b;
  // Height stands before width in this format.
  b.Text("8BPS").U16BE(version).Fill(6, 0).U16BE(static_cast<std::uint32_t>(channels.size()));
  b.U32BE(height).U32BE(width).U16BE(depth).U16BE(mode);
  b.U32BE(static_cast<std::uint32_t>(palette.size())).Append(palette);
  CBytes res;
  for (const auto& r : resources) {
    // The two zero bytes after the id are an empty name. The length is that of the data alone; the
    // pad byte for odd sizes counts only in the section's total.
    res.Text("8BIM").U16BE(r.id).U16BE(0).U32BE(static_cast<std::uint32_t>(r.data.size())).Append(r.data);
    if (r.data.size() % 2 != 0) res.U8(0);
  }
  b.U32BE(static_cast<std::uint32_t>(res.Size())).Append(res.Data());
  b.U32BE(0);
  b.U16BE(compression);
  // Bitmap rows hold eight pixels a byte, rounded up: 9 pixels take 2 bytes.
  const std::size_t rowBytes = mode == 0 ? (width + 7) / 8 : width;
  if (compression == 1) {
    std::vector<std::vector<std::uint8_t>> packedRows;
    for (const auto& channel : channels) {
      for (std::uint32_t y = 0; y < height; ++y) {
        std::vector<std::uint8_t> row(channel.begin() + static_cast<std::ptrdiff_t>(y * rowBytes),
                                      channel.begin() + static_cast<std::ptrdiff_t>((y + 1) * rowBytes));
        std::vector<std::uint8_t> packed;
        PackRow(row.data(), static_cast<std::int64_t>(row.size()), packed);
        packedRows.push_back(packed);
      }
    }
    // The lengths of all rows in all channels come before the first packed byte. Three channels of
    // two rows give six lengths, 12 bytes.
    for (const auto& row : packedRows) b.U16BE(static_cast<std::uint32_t>(row.size()));
    for (const auto& row : packedRows) b.Append(row);
  } else {
    // Reached for any number but 1, so an unsupported compression is announced over raw bytes.
    for (const auto& channel : channels) b.Append(channel);
  }
  return b.Data();
}

TPsdResource ThumbnailResource(std::uint32_t format, std::uint32_t width, std::uint32_t height,
                               std::uint32_t rowSize, const std::vector<std::uint8_t>& data) {
  CBytes b;
  // The header is 28 bytes. The row size is the caller's and is not derived from the width, so a
  // test can state one that overruns the data.
  b.U32BE(format).U32BE(width).U32BE(height).U32BE(rowSize).U32BE(rowSize * height);
  b.U32BE(static_cast<std::uint32_t>(data.size())).U16BE(24).U16BE(1).Append(data);
  return {1036, b.Data()};
}

}  // namespace test

namespace test {

std::vector<std::uint8_t> TLayeredPsd::Build() const {
  CBytes b;
  b.Text("8BPS").U16BE(1).Fill(6, 0).U16BE(channels).U32BE(height).U32BE(width).U16BE(8).U16BE(mode);
  b.U32BE(0);
  CBytes res;
  for (const auto& r : resources) {
    res.Text("8BIM").U16BE(r.id).U16BE(0).U32BE(static_cast<std::uint32_t>(r.data.size())).Append(r.data);
    if (r.data.size() % 2 != 0) res.U8(0);
  }
  b.U32BE(static_cast<std::uint32_t>(res.Size())).Append(res.Data());
  CBytes info;
  info.U16BE(static_cast<std::uint32_t>(layers.size()));
  std::vector<std::vector<std::uint8_t>> data;
  for (const auto& layer : layers) {
    std::vector<std::vector<std::uint8_t>> encoded;
    // An empty or inverted rectangle counts as size 0, which keeps the unsigned difference from
    // wrapping.
    const std::uint32_t w = layer.right > layer.left ? layer.right - layer.left : 0;
    const std::uint32_t h = layer.bottom > layer.top ? layer.bottom - layer.top : 0;
    for (const auto& channel : layer.channels) {
      CBytes c;
      c.U16BE(layer.compression);
      if (layer.compression == 1) {
        std::vector<std::vector<std::uint8_t>> rows;
        for (std::uint32_t y = 0; y < h; ++y) {
          std::vector<std::uint8_t> packed;
          PackRow(channel.data() + std::size_t{y} * w, w, packed);
          rows.push_back(packed);
        }
        // Here the row lengths stand in front of each channel, not once for the whole layer.
        for (const auto& row : rows) c.U16BE(static_cast<std::uint32_t>(row.size()));
        for (const auto& row : rows) c.Append(row);
      } else {
        c.Append(channel);
      }
      encoded.push_back(c.Data());
    }
    // Edges may be negative: -128 is written as 0xFFFFFF80.
    info.U32BE(static_cast<std::uint32_t>(layer.top)).U32BE(static_cast<std::uint32_t>(layer.left));
    info.U32BE(static_cast<std::uint32_t>(layer.bottom)).U32BE(static_cast<std::uint32_t>(layer.right));
    info.U16BE(static_cast<std::uint32_t>(layer.ids.size()));
    for (std::size_t i = 0; i < layer.ids.size(); ++i) {
      // An id of -1 becomes 0xFFFF. The length includes the two compression bytes, and there must
      // be an encoded channel for each id.
      info.U16BE(static_cast<std::uint16_t>(layer.ids[i]))
          .U32BE(static_cast<std::uint32_t>(encoded[i].size()));
    }
    info.Text(layer.signature).Text(layer.key).U8(layer.opacity).U8(layer.clipping).U8(layer.flags).U8(0);
    CBytes extra;
    extra.U32BE(static_cast<std::uint32_t>(layer.mask.size())).Append(layer.mask);
    extra.U32BE(0);
    const std::size_t nameAt = extra.Size();
    // The padding counts the length byte: a name of 4 characters takes 5 bytes and is filled up to
    // 8.
    extra.U8(static_cast<std::uint32_t>(layer.name.size())).Text(layer.name);
    while ((extra.Size() - nameAt) % 4 != 0) extra.U8(0);
    if (!layer.unicodeName.empty()) {
      CBytes block;
      block.U32BE(static_cast<std::uint32_t>(layer.unicodeName.size()));
      for (const char16_t c : layer.unicodeName) block.U16BE(c);
      // The size is always even, so one 16-bit zero is enough: 3 characters give 4 + 6 = 10 bytes,
      // then 12.
      if (block.Size() % 4 != 0) block.U16BE(0);
      extra.Text("8BIMluni").U32BE(static_cast<std::uint32_t>(block.Size())).Append(block.Data());
    }
    if (layer.section >= 0) {
      CBytes block;
      block.U32BE(static_cast<std::uint32_t>(layer.section));
      if (!layer.sectionKey.empty()) block.Text("8BIM").Text(layer.sectionKey);
      extra.Text("8BIMlsct").U32BE(static_cast<std::uint32_t>(block.Size())).Append(block.Data());
    }
    // Readers have to step over it by its length.
    extra.Text("8BIMxyzw").U32BE(4).U32BE(0x01020304);  // a block nobody knows
    info.U32BE(static_cast<std::uint32_t>(extra.Size())).Append(extra.Data());
    // The channels are moved away only now, after their sizes went into the record.
    for (auto& e : encoded) data.push_back(std::move(e));
  }
  for (const auto& d : data) info.Append(d);
  if (info.Size() % 2 != 0) info.U8(0);
  // The outer length adds 8 for the inner length field and the empty block that follows the
  // layers.
  b.U32BE(static_cast<std::uint32_t>(info.Size() + 8)).U32BE(static_cast<std::uint32_t>(info.Size()));
  b.Append(info.Data()).U32BE(0);
  // The merged image: raw white.
  b.U16BE(0).Fill(static_cast<std::size_t>(width) * height * channels, 255);
  return b.Data();
}

TPsdResource ResolutionResource(std::uint32_t horizontal, std::uint32_t vertical) {
  CBytes b;
  // Resolutions are 16.16 fixed point: 350 becomes 0x015E0000.
  b.U32BE(horizontal << 16).U16BE(1).U16BE(1).U32BE(vertical << 16).U16BE(1).U16BE(1);
  return {1005, b.Data()};
}

}  // namespace test
