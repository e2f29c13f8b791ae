// The native document reader on hostile content. Checksums would stop almost every mutation at the door,
// so the target packs what it is given with correct ones: the input is the XML, then chunks, each after
// a line "\n@chunk NAME\n"; the packed file made of them is opened, summarised and its thumbnail read.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/packer.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/native/document_reader.h"
#include "core/fileio/native/packed_file.h"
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
  const std::vector<std::uint8_t> header = zenk::BuildPackedHeader(xml);
  const std::vector<std::uint8_t> container = chunks.GetBytes();
  if (std::FILE* file = std::fopen(InputPath().c_str(), "wb")) {
    std::fwrite(header.data(), 1, header.size(), file);
    std::fwrite(xml.data(), 1, xml.size(), file);
    std::fwrite(container.data(), 1, container.size(), file);
    std::fclose(file);
  }
  const std::u16string path(InputPath().begin(), InputPath().end());
  zenk::TDocLoadResult result;
  auto engine = zenk::LoadFrpDocument(path, nullptr, nullptr, result);
  zenk::CMangaEngine target(nullptr, nullptr);
  target.NewCanvas(16, 16, zenk::LayerKind::Bit8);
  zenk::LoadFrpDocument(path, target, zenk::TMangaLoadInfo(true), result);
  zenk::TDocumentInfo info;
  zenk::LoadFrpDocumentInfo(path, info);
  zenk::CImage32 thumbnail;
  zenk::LoadFrpThumbnail(path, thumbnail);
  return 0;
}
