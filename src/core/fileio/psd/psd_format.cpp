/*
 * Reads the big-endian fields and leading sections of a PSD file through CPsdInput, which checks
 * each length against the bytes left. A failed read yields zeros, and `failed_`, once set, is not
 * cleared here, so a run of fields can be read and tested once at the end. OpenPsdFile reads the
 * header without judging its values; the soundness and depth tests are separate calls. The colour
 * mode data comes next and then the resources, each reader starting where the one before it
 * stopped.
 */
#include "core/fileio/psd/psd_format.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/raster/colour/colour_space.h"

namespace zenk {

std::uint8_t CPsdInput::U8() {
  std::uint8_t b = 0;
  return Bytes(&b, 1) ? b : 0;
}

// A failed read gives 0 just as a stored 0 does; only Failed() tells them apart.
std::uint16_t CPsdInput::U16() {
  std::uint16_t value = 0;
  if (!Bytes(&value, 2)) return 0;
  SwapBytes2If(&value, PsdNeedsByteSwap());
  return value;
}

std::uint32_t CPsdInput::U32() {
  std::uint32_t value = 0;
  if (!Bytes(&value, 4)) return 0;
  SwapBytes4If(&value, PsdNeedsByteSwap());
  return value;
}

// For a positive `n` the output is always written, with zeros on failure. Asking for 4 bytes with
// 3 left reads nothing and leaves the position where it was.
bool CPsdInput::Bytes(void* out, std::int64_t n) {
  if (n == 0) return !Failed();
  if (n < 0 || n > Remaining()) {
    failed_ = true;
    if (n > 0) std::memset(out, 0, static_cast<std::size_t>(n));
    return false;
  }
  if (!file_.Read(out, n)) {
    std::memset(out, 0, static_cast<std::size_t>(n));
    return false;
  }
  return true;
}

bool CPsdInput::Skip(std::int64_t n) {
  if (n < 0 || n > Remaining()) {
    failed_ = true;
    return false;
  }
  if (n == 0) return !Failed();
  if (!file_.Skip(n)) failed_ = true;
  return !failed_;
}

bool CPsdInput::AlignTo2() {
  // The low bit of the position is the number of padding bytes needed: 1 at position 7, 0 at
  // position 8.
  if ((Position() & 1) > Remaining()) {
    failed_ = true;
    return false;
  }
  file_.SkipToAlignment(2);
  return !Failed();
}

bool CPsdInput::SeekTo(std::int64_t position) {
  if (position < 0 || position > size_) {
    failed_ = true;
    return false;
  }
  if (position == Position()) return !Failed();
  // The file only skips forward, so a move in either direction starts again from the beginning.
  if (!file_.Rewind() || (position > 0 && !file_.Skip(position))) failed_ = true;
  return !failed_;
}

bool OpenPsdFile(const std::u16string& path, CFileSeek& file, std::int64_t& size, TPsdHeader& header) {
  std::error_code error;
  const auto length = std::filesystem::file_size(std::filesystem::path(path), error);
  if (error || !file.OpenRead(path)) return false;
  size = static_cast<std::int64_t>(length);
  CPsdInput in(file, size);
  return ReadPsdHeader(in, header);
}

// The calls follow the file's layout, 26 bytes with height ahead of width, so their order must not
// change.
bool ReadPsdHeader(CPsdInput& in, TPsdHeader& header) {
  in.Bytes(header.signature, 4);
  header.version = in.U16();
  in.Skip(6);
  header.channels = in.U16();
  header.height = in.U32();
  header.width = in.U32();
  header.depth = in.U16();
  header.mode = in.U16();
  return !in.Failed();
}

bool IsPsdHeaderSound(const TPsdHeader& header) {
  return std::memcmp(header.signature, "8BPS", 4) == 0 && header.version == 1 && header.channels >= 1 &&
         header.channels <= kPsdMaxChannels && header.width >= 1 && header.width <= kPsdMaxSide &&
         header.height >= 1 && header.height <= kPsdMaxSide;
}

bool IsPsdDepthReadable(const TPsdHeader& header) {
  if (!IsPsdHeaderSound(header)) return false;
  if (header.mode == static_cast<std::uint16_t>(PsdColorMode::Bitmap)) return header.depth == 1;
  return header.depth == 8;
}

// Only single-channel files keep a narrow form; grey with a second channel already takes 32 bits.
int PsdBitsPerPixel(const TPsdHeader& header) {
  if (header.channels == 1 && header.mode == static_cast<std::uint16_t>(PsdColorMode::Bitmap)) return 1;
  if (header.channels == 1 && header.mode == static_cast<std::uint16_t>(PsdColorMode::Grey)) return 8;
  return 32;
}

// `n` counts values, not bytes. A failed read leaves `n` zeros rather than an empty vector.
void ReadBigEndianU16Array(CFileSeek& file, std::vector<std::uint16_t>& values, std::int64_t n) {
  values.clear();
  if (n <= 0) return;
  values.resize(static_cast<std::size_t>(n));
  if (!file.Read(values.data(), n * 2)) {
    std::fill(values.begin(), values.end(), 0);
    return;
  }
  const bool swap = PsdNeedsByteSwap();
  for (auto& v : values) SwapBytes2If(&v, swap);
}

bool PsdNeedsByteSwap() {
  return std::endian::native == std::endian::little;
}

bool Is8BIM(const std::uint8_t* fourBytes) {
  return std::memcmp(fourBytes, "8BIM", 4) == 0;
}

bool ReadPsdColorModeData(CPsdInput& in, const TPsdHeader& header, std::vector<std::uint8_t>& palette) {
  // 768 bytes are 256 entries of three. A shorter table leaves zeros at the end, and modes other
  // than indexed keep them all.
  palette.assign(768, 0);
  const std::uint32_t length = in.U32();
  if (in.Failed() || length > in.Remaining()) return false;
  if (header.mode != static_cast<std::uint16_t>(PsdColorMode::Indexed)) return in.Skip(length);
  if (length > 768) return false;
  return in.Bytes(palette.data(), length);
}

// A block with a wrong signature ends the walk but not the read: the result is still true, with
// the resources found so far.
bool ReadPsdResources(CPsdInput& in, const std::vector<std::uint16_t>& wanted,
                      std::map<std::uint16_t, std::vector<std::uint8_t>>& found) {
  const std::uint32_t length = in.U32();
  if (in.Failed() || length > in.Remaining()) return false;
  const std::int64_t end = in.Position() + length;
  while (in.Position() + 4 <= end) {
    std::uint8_t signature[4];
    if (!in.Bytes(signature, 4) || !Is8BIM(signature)) break;
    const std::uint16_t id = in.U16();
    const std::uint8_t nameLength = in.U8();
    // The length byte and the name together are padded to an even position: a name of 4 letters
    // makes 5 bytes and one of padding.
    if (!in.Skip(nameLength) || !in.AlignTo2()) break;
    const std::uint32_t size = in.U32();
    // Checked against the section's end before the resize, so a wrong size can neither claim a
    // huge buffer nor read into the next section.
    if (in.Failed() || size > end - in.Position()) break;
    if (std::find(wanted.begin(), wanted.end(), id) != wanted.end()) {
      auto& data = found[id];
      data.resize(size);
      if (!in.Bytes(data.data(), size)) break;
    } else if (!in.Skip(size)) {
      break;
    }
    // At the section's end no padding is skipped, as that would step past `end`.
    if (in.Position() < end && !in.AlignTo2()) break;
  }
  // A stopped walk must not leave the next section's reader inside this one.
  return in.SeekTo(end) && in.Position() == end;
}

std::uint16_t PeekU16(const std::vector<std::uint8_t>& data, std::size_t at) {
  if (at + 2 > data.size()) return 0;
  return static_cast<std::uint16_t>((data[at] << 8) | data[at + 1]);
}

// The bytes are widened to unsigned before shifting; as an int, a first byte of 0x80 or more would
// reach the sign bit.
std::uint32_t PeekU32(const std::vector<std::uint8_t>& data, std::size_t at) {
  if (at + 4 > data.size()) return 0;
  return (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) |
         (std::uint32_t{data[at + 2]} << 8) | data[at + 3];
}

}  // namespace zenk
