#pragma once
// Layered picture files built byte by byte for the readers' tests.
#include <cstdint>
#include <vector>

#include "core/fileio/picture_tools.h"

namespace test {

struct TPsdResource {
  std::uint16_t id;
  std::vector<std::uint8_t> data;
};

/// A file without layers: header, colour-mode data, resources, an empty layer section and the merged
/// image, raw or packed (each channel w x h bytes, or packed rows of (w + 7) / 8 for bitmaps).
struct TMergedPsd {
  std::uint32_t width = 2;
  std::uint32_t height = 2;
  std::uint16_t mode = 3;
  std::uint16_t depth = 8;
  std::uint16_t version = 1;
  std::uint16_t compression = 0;
  std::vector<std::vector<std::uint8_t>> channels;
  std::vector<std::uint8_t> palette;
  std::vector<TPsdResource> resources;

  std::vector<std::uint8_t> Build() const;
};

/// Appends the packed form of the `n` bytes at `row`; nothing for an empty row.
void PackRow(const std::uint8_t* row, std::int64_t n, std::vector<std::uint8_t>& out);

/// The resource block of a raw or JPEG thumbnail.
TPsdResource ThumbnailResource(std::uint32_t format, std::uint32_t width, std::uint32_t height,
                               std::uint32_t rowSize, const std::vector<std::uint8_t>& data);

}  // namespace test

namespace test {

/// One layer record with raw channels (each Width() x Height() bytes, in `ids` order).
struct TPsdLayer {
  std::int32_t top = 0, left = 0, bottom = 0, right = 0;
  std::vector<std::int16_t> ids;
  std::vector<std::vector<std::uint8_t>> channels;
  std::string signature = "8BIM";  // of the blend mode
  std::string key = "norm";
  std::uint8_t opacity = 255;
  std::uint8_t clipping = 0;
  std::uint8_t flags = 0;
  std::string name;
  std::u16string unicodeName;
  int section = -1;  // "lsct" type, -1 for none
  std::string sectionKey;
  std::vector<std::uint8_t> mask;  // layer mask data (20 bytes for a rectangle and flags)
  std::uint16_t compression = 0;   // 0 raw, 1 packed rows, 2 and up as given
};

struct TLayeredPsd {
  std::uint32_t width = 8;
  std::uint32_t height = 8;
  std::uint16_t mode = 3;
  std::uint16_t channels = 3;
  std::vector<TPsdResource> resources;
  std::vector<TPsdLayer> layers;  // bottom first

  std::vector<std::uint8_t> Build() const;
};

/// Resolution resource with both resolutions in dpi.
TPsdResource ResolutionResource(std::uint32_t horizontal, std::uint32_t vertical);

}  // namespace test
