// The native documents as the files stand: a packed ".frp" (FRELIN_DOCUMENT_PACKED) or a ".frl" pair,
// whose input is the XML half, a zero byte, then the binary half. Fuzz builds skip the checksums, so the
// mutations reach the parsers. Each input is opened, imported, summarised and its thumbnail read.
#include <cstdint>
#include <cstring>
#include <string>

#include "core/fileio/native/document_writer.h"
#include "fuzz/support/fuzz_document.h"
#include "fuzz/support/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
#ifdef FRELIN_DOCUMENT_PACKED
  static const std::string narrow = frelin_fuzz::ScratchPath("document.frp");
  frelin_fuzz::WriteScratch(narrow, data, size);
#else
  static const std::string narrow = frelin_fuzz::ScratchPath("document.frl");
  const auto* split = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
  const std::size_t xmlSize = split == nullptr ? size : static_cast<std::size_t>(split - data);
  frelin_fuzz::WriteScratch(narrow, data, xmlSize);
  const std::u16string binary = zenk::BinaryPathOf(frelin_fuzz::Wide(narrow));
  frelin_fuzz::WriteScratch(std::string(binary.begin(), binary.end()), data + xmlSize + (split != nullptr),
                            split == nullptr ? 0 : size - xmlSize - 1);
#endif
  static const std::u16string path = frelin_fuzz::Wide(narrow);
  frelin_fuzz::ReadDocumentEveryWay(path);
  return 0;
}
