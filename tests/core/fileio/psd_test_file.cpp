#include "core/fileio/psd_test_file.h"

#include "core/fileio/psd/pack_bits.h"

namespace test {

std::vector<std::uint8_t> TMergedPsd::Build() const {
  CBytes b;
  b.Text("8BPS").U16BE(version).Fill(6, 0).U16BE(static_cast<std::uint32_t>(channels.size()));
  b.U32BE(height).U32BE(width).U16BE(depth).U16BE(mode);
  b.U32BE(static_cast<std::uint32_t>(palette.size())).Append(palette);
  CBytes res;
  for (const auto& r : resources) {
    res.Text("8BIM").U16BE(r.id).U16BE(0).U32BE(static_cast<std::uint32_t>(r.data.size())).Append(r.data);
    if (r.data.size() % 2 != 0) res.U8(0);
  }
  b.U32BE(static_cast<std::uint32_t>(res.Size())).Append(res.Data());
  b.U32BE(0);
  b.U16BE(compression);
  const std::size_t rowBytes = mode == 0 ? (width + 7) / 8 : width;
  if (compression == 1) {
    std::vector<std::vector<std::uint8_t>> packedRows;
    for (const auto& channel : channels) {
      for (std::uint32_t y = 0; y < height; ++y) {
        std::vector<std::uint8_t> row(channel.begin() + static_cast<std::ptrdiff_t>(y * rowBytes),
                                      channel.begin() + static_cast<std::ptrdiff_t>((y + 1) * rowBytes));
        std::vector<std::uint8_t> packed;
        zenk::PackBitsEncode(row, packed);
        packedRows.push_back(packed);
      }
    }
    for (const auto& row : packedRows) b.U16BE(static_cast<std::uint32_t>(row.size()));
    for (const auto& row : packedRows) b.Append(row);
  } else {
    for (const auto& channel : channels) b.Append(channel);
  }
  return b.Data();
}

TPsdResource ThumbnailResource(std::uint32_t format, std::uint32_t width, std::uint32_t height,
                               std::uint32_t rowSize, const std::vector<std::uint8_t>& data) {
  CBytes b;
  b.U32BE(format).U32BE(width).U32BE(height).U32BE(rowSize).U32BE(rowSize * height);
  b.U32BE(static_cast<std::uint32_t>(data.size())).U16BE(24).U16BE(1).Append(data);
  return {1036, b.Data()};
}

}  // namespace test
