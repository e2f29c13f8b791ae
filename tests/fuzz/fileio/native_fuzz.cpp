// The native document reader on hostile content. Checksums would stop almost every mutation at the door,
// so the target packs what it is given with correct ones: the input is the XML, then chunks, each after
// a line "\n@chunk NAME\n"; the packed file made of them is opened, summarised and its thumbnail read.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/packer.h"
#include "core/fileio/native/packed_file.h"
#include "fuzz/support/fuzz_document.h"
#include "fuzz/support/fuzz_file.h"

namespace {

constexpr std::string_view kChunkMark = "\n@chunk ";

const std::string& InputPath() {
  static const std::string path = frelin_fuzz::ScratchPath("packed.frp");
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t at = input.find(kChunkMark);
  const std::string_view xml = input.substr(0, at);
  zenk::CPackerEncode chunks;
  while (at != std::string_view::npos) {
    const std::size_t nameStart = at + kChunkMark.size();
    const std::size_t nameEnd = input.find('\n', nameStart);
    if (nameEnd == std::string_view::npos) break;
    at = input.find(kChunkMark, nameEnd);
    const std::string_view body =
        input.substr(nameEnd + 1, at == std::string_view::npos ? at : at - nameEnd - 1);
    chunks.AddChunk(input.substr(nameStart, nameEnd - nameStart), body.data(),
                    static_cast<std::int64_t>(body.size()), zenk::PackMethod::Store);
  }
  std::vector<std::uint8_t> file = zenk::BuildPackedHeader(xml);
  file.insert(file.end(), xml.begin(), xml.end());
  const std::vector<std::uint8_t> container = chunks.GetBytes();
  file.insert(file.end(), container.begin(), container.end());
  frelin_fuzz::WriteScratch(InputPath(), file.data(), file.size());
  frelin_fuzz::ReadDocumentEveryWay(frelin_fuzz::Wide(InputPath()));
  return 0;
}
