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

/// The resource block of a raw or JPEG thumbnail.
TPsdResource ThumbnailResource(std::uint32_t format, std::uint32_t width, std::uint32_t height,
                               std::uint32_t rowSize, const std::vector<std::uint8_t>& data);

}  // namespace test
