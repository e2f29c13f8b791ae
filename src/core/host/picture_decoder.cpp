/*
 * Holds the one installed picture decoder behind a pointer that is never null; a fallback stands
 * in when none is installed.
 */
#include "core/host/picture_decoder.h"

namespace zenk {

namespace {

class CNoPictureDecoder final : public CHostPictureDecoder {
 public:
  // Answers without calling the allocator or touching the result record.
  PictureDecodeResult Decode(const std::u16string&, std::string_view, std::int32_t, const Allocate&,
                             TDecodedPicture&) override {
    return PictureDecodeResult::Unreadable;
  }
};

CNoPictureDecoder gNoDecoder;
CHostPictureDecoder* gDecoder = &gNoDecoder;

}  // namespace

CHostPictureDecoder& HostPictureDecoder() {
  return *gDecoder;
}

void InstallHostPictureDecoder(CHostPictureDecoder* decoder) {
  gDecoder = decoder != nullptr ? decoder : &gNoDecoder;
}

}  // namespace zenk
