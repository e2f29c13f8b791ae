#pragma once
// The channel image data of one layer channel, written from a rectangle of a tile plane. The caller
// writes the 16-bit compression field first; the writers write everything after it and return that
// byte count. Channels 0 to 3 are red, green, blue and transparency. An 8-bit or 1-bit layer becomes
// an RGB layer in its layer colour whose transparency is the ink.
//
// Write errors are not returned: they set the file's write-failed flag, which the caller tests.
#include <cstdint>
#include <vector>

#include "core/base/file_seek.h"
#include "core/fileio/psd/pack_bits.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

/// The four packed channels of a layer rectangle, each with its compression field, in the bytes the
/// packed channel writers below give: made band by band on the workers (`Pack`, any band on any worker
/// at the same time as the others), then written in order, so that the file can take one layer's bytes
/// while the bands of the next one are packed.
class CPackedChannels {
 public:
  /// A rectangle inside a colour plane; false where it leaves the plane.
  bool Start(CImageTile32& plane, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
  /// An 8-bit or 1-bit plane in its layer colour `colour` (0xRRGGBB), the ink as transparency.
  void Start(CImageTile8& plane, std::uint32_t colour, std::int32_t x, std::int32_t y, std::int32_t width,
             std::int32_t height);
  void Start(CImageTile1& plane, std::uint32_t colour, std::int32_t x, std::int32_t y, std::int32_t width,
             std::int32_t height);
  std::int32_t GetBandCount() const { return bandCount_; }
  void Pack(std::int32_t band);
  /// Writes the four channels, each with its field, and lets the bands go; `lengths` receives each
  /// channel's byte count with its field.
  void Write(CFileSeek& file, std::int64_t (&lengths)[4]);

 private:
  void Begin(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

  CImageTile32* colourPlane_ = nullptr;
  CImageTile8* greyPlane_ = nullptr;
  CImageTile1* bitPlane_ = nullptr;
  std::uint32_t colour_ = 0;
  std::int32_t x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  std::int32_t bandCount_ = 0;
  std::vector<CPackedBand> bands_;  // channel c's band b at c * bandCount_ + b
};

std::int64_t WritePsdChannel32(CFileSeek& file, CImageTile32& plane, int channel, bool rle, std::int32_t x,
                               std::int32_t y, std::int32_t width, std::int32_t height);
/// `colour` is 0xRRGGBB.
std::int64_t WritePsdChannel8(CFileSeek& file, CImageTile8& plane, std::uint32_t colour, int channel,
                              bool rle, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height);
std::int64_t WritePsdChannel1(CFileSeek& file, CImageTile1& plane, std::uint32_t colour, int channel,
                              bool rle, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height);

}  // namespace zenk
