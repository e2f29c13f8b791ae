#pragma once
// The shared vocabulary of the native document files: the names of layer kinds and blend modes as the
// XML stores them, the limits a reader enforces, and what a load is asked to do and reports back.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zenk {

/// The format version written into the XML root and the packed file's header. A reader refuses a
/// higher one.
inline constexpr std::int32_t kDocumentFormatVersion = 1;
inline constexpr std::int32_t kMaxDocumentLayers = 1024;
/// The largest side of a layer plane: a plane may reach past the canvas on every side.
inline constexpr std::int32_t kMaxPlaneSide = 3 * 32760;

/// The names a file stores for the values 0..N-1 of a code. A value outside the range is written as
/// the first name; a name outside the list reads as no value, which a reader treats as damage.
template <std::size_t N>
struct TStoredNames {
  std::array<std::string_view, N> names;

  constexpr std::string_view Name(std::int32_t value) const {
    return value >= 0 && value < static_cast<std::int32_t>(N) ? names[static_cast<std::size_t>(value)]
                                                              : names[0];
  }
  constexpr std::optional<std::int32_t> Value(std::string_view name) const {
    for (std::size_t i = 0; i < N; ++i) {
      if (names[i] == name) return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
  }
};

/// The layer kinds 0..5.
inline constexpr TStoredNames<6> kLayerKindNames{{"bit1", "bit8", "bit32", "vector", "text", "folder"}};
/// The blend modes 0..11.
inline constexpr TStoredNames<12> kBlendModeNames{{"through", "normal", "multiply", "add", "inverse",
                                                   "overlay", "screen", "lighten", "darken", "difference",
                                                   "dodge", "burn"}};
/// The edge effects 0..2 of a 32-bit layer.
inline constexpr TStoredNames<3> kEdgeEffectNames{{"none", "wcEdge", "wcEdge2"}};
/// The screens 0..3 of an 8-bit layer.
inline constexpr TStoredNames<4> kHalftoneTypeNames{{"none", "circle", "xline", "yline"}};
/// A vector layer's anti-aliasing 0..2.
inline constexpr TStoredNames<3> kVectorAANames{{"each", "on", "off"}};
/// The saved snap guide types 0..4.
inline constexpr TStoredNames<5> kSnapTypeNames{{"para", "radial", "circle", "curve", "vanish"}};
/// The material item kinds 0..2.
inline constexpr TStoredNames<3> kMaterialKindNames{{"image", "rect", "polygon"}};

/// A document keeps at most this many saved snap guides in its file.
inline constexpr std::int32_t kMaxSavedSnaps = 10;

/// Chunk names: "layer" + index for a raster layer's tiles, the thumbnail, the save id, and the copy of
/// the XML and the replaced save's id that the ".frlbin" of a pair carries.
std::string LayerChunkName(std::int32_t index);
/// The prefix of a vector layer's object rasters: object j's chunk is the prefix + j.
std::string VectorChunkPrefix(std::int32_t layerIndex);
/// The bitmap of material item k of layer i: "layer" + i + "material" + k.
std::string MaterialChunkName(std::int32_t layerIndex, std::int32_t item);
inline constexpr char kThumbnailChunk[] = "thumb";
inline constexpr char kSaveIdChunk[] = "saveid";
inline constexpr char kXmlCopyChunk[] = "xml";
/// In a ".frlbin": the save id of the ".frl" that its save replaced.
inline constexpr char kPreviousSaveIdChunk[] = "prevsaveid";
/// The thumbnail's pixels: rows top first, each pixel a little-endian 0xAARRGGBB word.
inline constexpr char kThumbnailFormat[] = "argb32";
inline constexpr std::int32_t kMaxThumbnailSide = 256;

/// What the caller of a load wants: the open routine, the layer panel's import, the brush window's
/// tip loading and the project window's pages each build one on their stack. With the import flag set
/// the file's layers are added above the open document's layers instead of replacing the document.
struct TMangaLoadInfo {
  TMangaLoadInfo() = default;
  explicit TMangaLoadInfo(bool importLayers) : import(importLayers ? 1 : 0) {}
  std::uint8_t import = 0;
  bool IsImport() const { return import != 0; }
};

/// Why a document could not be read. The window turns each into its message.
enum class DocLoadError : std::int32_t {
  None = 0,
  NotFound,        // no file at the path
  MissingXml,      // the XML part (".frl" or the packed file's XML part) is missing
  MissingBinary,   // the binary part (".frlbin" or the packed file's binary part) is missing
  Damaged,         // cut, a wrong checksum, or content that breaks the format's rules
  NewerVersion,    // written by a newer program
  MismatchedParts  // the XML and the binary part come from different saves
};

struct TDocLoadResult {
  DocLoadError error = DocLoadError::None;
  /// The creation time and its hash were present and matched; a document without it still loads.
  bool timeVerified = false;
  /// The XML said the document had a creation time.
  bool hasCreateTime = false;
};

}  // namespace zenk
