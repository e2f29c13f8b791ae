#pragma once
// The page that tests and benchmarks share: a 600 dpi manga page of 6094 x 8598 with 20 layers (1-bit
// line art, 8-bit tones, 32-bit colour in several blend modes, a folder, a clip group), each raster
// layer about a third covered with stroke-like pixels. `scale` shrinks the page for quick tests; the
// content is the same drawing at that size, from a fixed seed.
#include <cstdint>
#include <string>

namespace zenk {
class CMangaEngine;
}

namespace frelin_test {

inline constexpr std::int32_t kPageWidth = 6094;
inline constexpr std::int32_t kPageHeight = 8598;

enum class PageContent {
  /// The 20 layers above.
  Raster,
  /// Also a vector layer with panel frames, a rectangle and a line, and a text layer, above them.
  WithLettering,
};

/// Fills `engine` with the page at `scale` (1.0 is the full page).
void BuildSamplePage(zenk::CMangaEngine& engine, double scale = 1.0, std::uint32_t seed = 1,
                     PageContent content = PageContent::Raster);

/// A digest of everything a user can tell apart in a document: the header, every layer's properties,
/// tree links, plane size, offset and pixels, vector objects, text blocks and material items, and the
/// selections. Which layer
/// is active is not part of it, nor are derived images. Missing tiles and tiles of zeros are the same to it.
std::string DocumentDigest(const zenk::CMangaEngine& engine);

}  // namespace frelin_test
