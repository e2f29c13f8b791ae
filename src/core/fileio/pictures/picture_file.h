#pragma once
// Opening a picture file for reading, with its size for the readers' bounds checks, and the
// little-endian numbers of BMP and TIFF files.
#include <cstdint>
#include <string>

#include "core/base/file_seek.h"

namespace zenk {

/// Opens `path` for reading and tells its size. False when it cannot be opened.
bool OpenPictureFile(const std::u16string& path, CFileSeek& file, std::int64_t& size);

/// Little-endian numbers; a failed read gives 0 and sets the file's read-failed flag.
std::uint16_t ReadU16LE(CFileSeek& file);
std::uint32_t ReadU32LE(CFileSeek& file);
void PutU16LE(std::uint8_t* at, std::uint16_t value);
void PutU32LE(std::uint8_t* at, std::uint32_t value);
std::uint16_t GetU16LE(const std::uint8_t* at);
std::uint32_t GetU32LE(const std::uint8_t* at);

/// Clears the bits past `width` in the last byte of a 1-bit row (least significant bit first).
std::uint8_t MaskRowTail(std::uint8_t byte, std::int32_t x, std::int32_t width);

}  // namespace zenk
