/*
 * Opens picture files along with their length, and converts little-endian numbers byte by byte, so
 * the result does not depend on the machine's byte order.
 */
#include "core/fileio/pictures/picture_file.h"

#include <filesystem>
#include <system_error>

namespace zenk {

bool OpenPictureFile(const std::u16string& path, CFileSeek& file, std::int64_t& size) {
  std::error_code error;
  // With an error code the call reports a missing file by value instead of throwing.
  const auto length = std::filesystem::file_size(std::filesystem::path(path), error);
  if (error || !file.OpenRead(path)) return false;
  size = static_cast<std::int64_t>(length);
  return true;
}

std::uint16_t ReadU16LE(CFileSeek& file) {
  std::uint8_t b[2] = {};
  // A failed read gives 0, which a caller cannot tell from a stored 0.
  return file.Read(b, 2) ? GetU16LE(b) : 0;
}

std::uint32_t ReadU32LE(CFileSeek& file) {
  std::uint8_t b[4] = {};
  return file.Read(b, 4) ? GetU32LE(b) : 0;
}

void PutU16LE(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutU32LE(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint16_t GetU16LE(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::uint32_t GetU32LE(const std::uint8_t* at) {
  return std::uint32_t{at[0]} | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16) |
         (std::uint32_t{at[3]} << 24);
}

std::uint8_t MaskRowTail(std::uint8_t byte, std::int32_t x, std::int32_t width) {
  const std::int32_t valid = width - x;
  if (valid >= 8) return byte;
  // Keeps the low bits, those of pixels inside the row: with `width` 10 and `x` 8 two are valid
  // and the mask is 0x03. `x` must not be past `width`.
  return static_cast<std::uint8_t>(byte & ((1u << valid) - 1));
}

}  // namespace zenk
