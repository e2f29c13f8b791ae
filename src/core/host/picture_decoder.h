#pragma once
// Picture files that the program's own readers do not cover, decoded by the desktop's codecs. The
// window layer installs the implementation; until then every file is unreadable.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zenk {

enum class PictureDecodeResult : std::int32_t { Decoded = 0, Unreadable = 1, NoMemory = 2, Incomplete = 3 };

/// What the decoder saw of a file besides its pixels.
struct TDecodedPicture {
  /// 1 when every pixel is black or white, 8 when every pixel is an opaque grey of a grey or
  /// two-colour file, 32 otherwise.
  std::int32_t depth = 32;
  bool alpha = false;  // the file's pixels carry transparency
};

class CHostPictureDecoder {
 public:
  /// Gives the block for width x height pixels (0xAARRGGBB, rows top-down, no gaps), or null when it
  /// cannot be had.
  using Allocate = std::function<std::uint32_t*(std::int32_t width, std::int32_t height)>;

  virtual ~CHostPictureDecoder() = default;
  /// Decodes `path` as `format` (a lower-case name such as "bmp"), whatever the file's name says.
  /// Pictures with a side over `maxSide` are not decoded.
  virtual PictureDecodeResult Decode(const std::u16string& path, std::string_view format,
                                     std::int32_t maxSide, const Allocate& allocate,
                                     TDecodedPicture& seen) = 0;
};

/// Never null.
CHostPictureDecoder& HostPictureDecoder();
/// Installs the implementation (null restores the default). The caller keeps ownership for the run.
void InstallHostPictureDecoder(CHostPictureDecoder* decoder);

}  // namespace zenk
