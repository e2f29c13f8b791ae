/*
 * Builds and reads the fixed header that lets an XML text and a chunk container share one file.
 * SplitPackedFile parses the header, checks the XML against its checksum, and hands out pointers
 * into the caller's buffer without copying. Sizes read from the header are compared with the real
 * file size before they serve as offsets. The container's own contents are not checked here.
 */
#include "core/fileio/native/packed_file.h"

#include <cstring>

#include "core/base/crc32.h"

namespace zenk {
namespace {

constexpr char kMagic[8] = {'f', 'r', 'l', 'p', 'a', 'c', 'k', '\0'};

// Lowest byte first whatever the machine's byte order: 0x0102 in 4 bytes is stored as 02 01 00 00.
void Put(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint64_t Get(const std::uint8_t* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  return Crc32Update(0, data, size);
}

}  // namespace

// The fields add up to 8 + 4 + 4 + 8 + 4 + 4 = 32 bytes, which must stay equal to
// kPackedHeaderSize.
std::vector<std::uint8_t> BuildPackedHeader(std::string_view xml) {
  std::vector<std::uint8_t> out(kMagic, kMagic + 8);
  Put(out, static_cast<std::uint32_t>(kDocumentFormatVersion), 4);
  Put(out, kPackedHeaderSize, 4);
  Put(out, xml.size(), 8);
  Put(out, Crc32(reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size()), 4);
  Put(out, 0, 4);
  return out;
}

DocLoadError ParsePackedHeader(const std::uint8_t* header, std::int64_t fileSize, TPackedLayout& layout) {
  // The size test comes before memcmp, so a short file is refused before its header is read.
  if (header == nullptr || fileSize < static_cast<std::int64_t>(kPackedHeaderSize) ||
      std::memcmp(header, kMagic, sizeof kMagic) != 0) {
    return DocLoadError::Damaged;
  }
  const std::uint64_t version = Get(header + 8, 4);
  if (version == 0) return DocLoadError::Damaged;
  if (version > static_cast<std::uint64_t>(kDocumentFormatVersion)) return DocLoadError::NewerVersion;
  if (Get(header + 12, 4) != kPackedHeaderSize) return DocLoadError::Damaged;
  layout.xmlSize = Get(header + 16, 8);
  layout.xmlCrc = static_cast<std::uint32_t>(Get(header + 24, 4));
  // Cannot wrap, since the file holds at least a header. With 100 bytes, rest is 68; an XML size
  // of 20 puts the container at 52 with 48 bytes.
  const auto rest = static_cast<std::uint64_t>(fileSize) - kPackedHeaderSize;
  if (layout.xmlSize == 0) return DocLoadError::MissingXml;
  // Must precede the addition below, which a huge stored size could otherwise wrap.
  if (layout.xmlSize > rest) return DocLoadError::Damaged;
  if (layout.xmlSize == rest) return DocLoadError::MissingBinary;
  layout.binaryStart = static_cast<std::int64_t>(kPackedHeaderSize + layout.xmlSize);
  layout.binarySize = static_cast<std::int64_t>(rest - layout.xmlSize);
  return DocLoadError::None;
}

bool IsPackedXmlIntact(std::string_view xml, const TPackedLayout& layout) {
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  // In fuzzing builds the length alone decides, so altered XML still gets past this check.
  return xml.size() == layout.xmlSize;
#else
  return xml.size() == layout.xmlSize &&
         Crc32(reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size()) == layout.xmlCrc;
#endif
}

DocLoadError SplitPackedFile(const std::uint8_t* data, std::int64_t size, std::string_view& xml,
                             const std::uint8_t*& binary, std::int64_t& binarySize) {
  TPackedLayout layout;
  const DocLoadError error = ParsePackedHeader(data, size, layout);
  if (error != DocLoadError::None) return error;
  const std::string_view text(reinterpret_cast<const char*>(data + kPackedHeaderSize),
                              static_cast<std::size_t>(layout.xmlSize));
  if (!IsPackedXmlIntact(text, layout)) return DocLoadError::Damaged;
  // The outputs are set only on success, and they point into data, which must outlive them.
  xml = text;
  binary = data + layout.binaryStart;
  binarySize = layout.binarySize;
  return DocLoadError::None;
}

}  // namespace zenk
