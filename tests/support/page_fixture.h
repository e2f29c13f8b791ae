#pragma once
// The page that tests and benchmarks share: a 600 dpi manga page of 6094 x 8598 with 20 layers (1-bit
// line art, 8-bit tones, 32-bit colour in several blend modes, a folder, a clip group), each raster
// layer about a third covered with stroke-like pixels. `scale` shrinks the page for quick tests; the
// content is the same drawing at that size, from a fixed seed.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
/// selections. Which layer is active is not part of it, nor are derived images. Missing tiles and tiles
/// of zeros are the same to it.
std::string DocumentDigest(const zenk::CMangaEngine& engine);
/// The same for what a document file keeps: no selections, and of a raster or text layer what lies
/// over the canvas.
std::string StoredDocumentDigest(const zenk::CMangaEngine& engine);
/// A document's parts by name ("layer 2's content"), each with its digest: everything, or (`stored`)
/// what a document file keeps.
using TDocumentParts = std::vector<std::pair<std::string, std::string>>;
/// The part that holds the selections' shape kinds (rectangle, ellipse, free form ...): a redone
/// selection step comes back as free form, so a comparison across undo and redo leaves it out.
inline constexpr std::string_view kSelectionShapes = "the selection shapes";
TDocumentParts DocumentPartDigests(const zenk::CMangaEngine& engine, bool stored);
/// The name of the first part in which two lists differ, or "" where they do not.
std::string FirstDifference(const TDocumentParts& first, const TDocumentParts& second);
/// Where two documents first differ, or "".
std::string DocumentDifference(const zenk::CMangaEngine& a, const zenk::CMangaEngine& b, bool stored);
std::string StoredDocumentDifference(const zenk::CMangaEngine& a, const zenk::CMangaEngine& b);

}  // namespace frelin_test
