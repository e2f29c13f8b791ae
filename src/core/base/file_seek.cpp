#include "core/base/file_seek.h"

#include <sys/types.h>

#include <cstdio>

#include "core/base/file_system.h"

namespace zenk {

CFileSeek::~CFileSeek() {
  // Closing would commit: a writer that never reached its own Close gave up half way.
  writer_.Abandon();
}

bool CFileSeek::OpenRead(const std::u16string& path) {
  Close();
  std::FILE* file = std::fopen(NativePath(path).c_str(), "rb");
  if (file == nullptr) {
    readFailed_ = true;
    return false;
  }
  reader_.reset(file);
  readFailed_ = false;
  return true;
}

bool CFileSeek::OpenWrite(const std::u16string& path) {
  Close();
  // A writer that only checks the flag after closing must not take a failed open for success.
  if (!writer_.Begin(path)) {
    writeFailed_ = true;
    return false;
  }
  writeFailed_ = false;
  return true;
}

bool CFileSeek::Close() {
  bool ok = true;
  if (writer_.IsOpen()) {
    // A file that already failed must not replace a good one.
    if (writeFailed_) {
      writer_.Abandon();
      ok = false;
    } else if (!writer_.Commit()) {
      writeFailed_ = true;
      ok = false;
    }
  }
  reader_.reset();
  count_ = 0;
  return ok;
}

void CFileSeek::Abandon() {
  if (!writer_.IsOpen()) return;
  writer_.Abandon();
  count_ = 0;
  writeFailed_ = true;
}

bool CFileSeek::Read(void* buffer, std::int64_t n) {
  if (n <= 0) return false;
  count_ += n;
  std::FILE* file = GetFile();
  const bool ok = file != nullptr && std::fread(buffer, static_cast<std::size_t>(n), 1, file) == 1;
  if (!ok) readFailed_ = true;
  return ok;
}

bool CFileSeek::Write(const void* buffer, std::int64_t n) {
  if (n <= 0) return false;
  count_ += n;
  std::FILE* file = GetFile();
  const bool ok = file != nullptr && std::fwrite(buffer, static_cast<std::size_t>(n), 1, file) == 1;
  if (!ok) writeFailed_ = true;
  return ok;
}

bool CFileSeek::WriteValue(std::uint32_t value, int n) {
  if (n > 4) return false;
  const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                  static_cast<unsigned char>(value >> 16),
                                  static_cast<unsigned char>(value >> 24)};
  return Write(bytes, n);
}

bool CFileSeek::Skip(std::int64_t n) {
  count_ += n;
  std::FILE* file = GetFile();
  return file != nullptr && ::fseeko(file, static_cast<off_t>(n), SEEK_CUR) == 0;
}

bool CFileSeek::Rewind() {
  count_ = 0;
  std::FILE* file = GetFile();
  return file != nullptr && ::fseeko(file, 0, SEEK_SET) == 0;
}

void CFileSeek::SkipToAlignment(unsigned alignment) {
  if (alignment == 0) return;
  const auto rest = static_cast<std::uint64_t>(count_) % alignment;
  if (rest != 0) Skip(static_cast<std::int64_t>(alignment - rest));
}

void CFileSeek::PadToAlignment(unsigned alignment) {
  if (alignment == 0) return;
  const auto rest = static_cast<std::uint64_t>(count_) % alignment;
  if (rest == 0) return;
  const std::uint32_t zero = 0;
  const std::uint64_t pad = alignment - rest;
  // The zero bytes come from one 32-bit value; longer padding goes in several pieces.
  for (std::uint64_t done = 0; done < pad; done += sizeof zero) {
    Write(&zero, static_cast<std::int64_t>(pad - done < sizeof zero ? pad - done : sizeof zero));
  }
}

}  // namespace zenk
