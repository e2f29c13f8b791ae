#pragma once
// The toolkit's image readers behind the core's picture decoder, for the BMP files the program's own
// readers do not take.
#include <memory>

#include "core/host/picture_decoder.h"

namespace zenk {

class CQtPictureDecoder final : public CHostPictureDecoder {
 public:
  PictureDecodeResult Decode(const std::u16string& path, std::string_view format, std::int32_t maxSide,
                             const Allocate& allocate, TDecodedPicture& seen) override;
};

/// Installs a toolkit decoder for as long as the returned object lives. Needs the application object.
[[nodiscard]] std::unique_ptr<CQtPictureDecoder, void (*)(CQtPictureDecoder*)> InstallQtPictureDecoder();

}  // namespace zenk
