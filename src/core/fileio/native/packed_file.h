#pragma once
// The single-file form ".frp": a 32-byte header, the document XML, and the chunk container.
//
// Header, integers little-endian: "frlpack" and a zero byte, uint32 format version, uint32 header size
// (32), uint64 XML size, uint32 CRC-32 of the XML, uint32 zero. The XML follows, then the chunk
// container to the end of the file.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/fileio/native/document_format.h"

namespace zenk {

inline constexpr std::size_t kPackedHeaderSize = 32;

std::vector<std::uint8_t> BuildPackedHeader(std::string_view xml);

/// Where the parts of a packed file lie, from its header and its size.
struct TPackedLayout {
  std::uint64_t xmlSize = 0;
  std::uint32_t xmlCrc = 0;
  std::int64_t binaryStart = 0;
  std::int64_t binarySize = 0;
};
DocLoadError ParsePackedHeader(const std::uint8_t* header, std::int64_t fileSize, TPackedLayout& layout);
bool IsPackedXmlIntact(std::string_view xml, const TPackedLayout& layout);

/// Splits a whole packed file into its parts. `MissingXml` or `MissingBinary` when a part is empty,
/// `Damaged` for a wrong magic, a cut file or a wrong checksum, `NewerVersion` for a later format.
DocLoadError SplitPackedFile(const std::uint8_t* data, std::int64_t size, std::string_view& xml,
                             const std::uint8_t*& binary, std::int64_t& binarySize);

}  // namespace zenk
