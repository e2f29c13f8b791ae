#pragma once
// The fixed frame of a layered picture file: big-endian numbers, the 26-byte header, the colour-mode
// and resource sections. Every length read from a file is checked against the section it lies in and
// against the file's size before anything is allocated for it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/base/file_seek.h"

namespace zenk {

/// Reads big-endian numbers from an open file and keeps its size for bounds checks. A failed read
/// gives 0 and leaves the file's read-failed flag set, which `Failed` reports.
class CPsdInput {
 public:
  /// `file` is open for reading at its start; `size` is its length in bytes.
  CPsdInput(CFileSeek& file, std::int64_t size) : file_(file), size_(size) {}

  std::uint8_t U8();
  std::uint16_t U16();
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  std::uint32_t U32();
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  /// Reads `n` bytes; 0 bytes succeed at once. False (and failed) past the end of the file.
  bool Bytes(void* out, std::int64_t n);
  /// Moves forward by `n` bytes; false (and failed) past the end of the file or for n < 0.
  bool Skip(std::int64_t n);
  /// Jumps to an absolute position inside the file.
  bool SeekTo(std::int64_t position);
  /// Skips to the next even position.
  bool AlignTo2();

  std::int64_t Position() const { return file_.GetCount(); }
  std::int64_t Size() const { return size_; }
  std::int64_t Remaining() const { return size_ - file_.GetCount(); }
  bool Failed() const { return failed_ || file_.IsReadFailed(); }
  CFileSeek& File() { return file_; }

 private:
  CFileSeek& file_;
  std::int64_t size_;
  bool failed_ = false;
};

enum class PsdColorMode : std::uint16_t { Bitmap = 0, Grey = 1, Indexed = 2, Rgb = 3, Cmyk = 4 };

struct TPsdHeader {
  std::uint8_t signature[4] = {};
  std::uint16_t version = 0;
  std::uint16_t channels = 0;
  std::uint32_t height = 0;
  std::uint32_t width = 0;
  std::uint16_t depth = 0;
  std::uint16_t mode = 0;
};

/// The largest side of a version-1 file.
inline constexpr std::uint32_t kPsdMaxSide = 30000;
/// The most channels a file may declare.
inline constexpr std::uint16_t kPsdMaxChannels = 56;

/// Opens `path` and reads the header. False when the file cannot be opened or is shorter than a header.
bool OpenPsdFile(const std::u16string& path, CFileSeek& file, std::int64_t& size, TPsdHeader& header);
bool ReadPsdHeader(CPsdInput& in, TPsdHeader& header);
/// "8BPS", version 1, 1 to 56 channels and sides of 1 to 30000.
bool IsPsdHeaderSound(const TPsdHeader& header);
/// Whether the pixel data can be decoded: a sound header with 8 bits a channel, or 1 bit in bitmap mode.
bool IsPsdDepthReadable(const TPsdHeader& header);
/// Bits per pixel as the readers classify a file: one-channel bitmap 1, one-channel grey 8, else 32.
int PsdBitsPerPixel(const TPsdHeader& header);

/// True where the processor's byte order is not the file's big-endian one, as on every machine this
/// program runs on.
bool PsdNeedsByteSwap();
/// Empties `values` and reads `n` big-endian 16-bit numbers into it.
void ReadBigEndianU16Array(CFileSeek& file, std::vector<std::uint16_t>& values, std::int64_t n);
bool Is8BIM(const std::uint8_t* fourBytes);

/// Reads the colour-mode section: an indexed file's palette (256 red, 256 green, 256 blue values; a
/// shorter palette leaves the rest black), nothing for the others. False for a cut section or a
/// palette over 768 bytes.
bool ReadPsdColorModeData(CPsdInput& in, const TPsdHeader& header, std::vector<std::uint8_t>& palette);

/// Walks the image resources and keeps the data of the ids in `wanted`. The walk stops at a block
/// that is not "8BIM", at a failed read or at a length beyond the section; the file is then left at
/// the section's end. False when the section itself runs past the end of the file.
bool ReadPsdResources(CPsdInput& in, const std::vector<std::uint16_t>& wanted,
                      std::map<std::uint16_t, std::vector<std::uint8_t>>& found);

/// Big-endian values inside a block of memory; out of range reads give 0.
std::uint16_t PeekU16(const std::vector<std::uint8_t>& data, std::size_t at);
std::uint32_t PeekU32(const std::vector<std::uint8_t>& data, std::size_t at);

}  // namespace zenk
