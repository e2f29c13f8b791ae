#pragma once
// The binary file of every reader and writer: a buffered stream that counts the bytes it has moved and
// remembers whether a read or a write failed. Writing goes through `CFileReplace`, so the target is
// replaced only by a successful `Close`; an object destroyed while still writing leaves the old file.
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/base/c_heap.h"
#include "core/base/file_replace.h"

namespace zenk {

class CFileSeek {
 public:
  CFileSeek() = default;
  /// Closes a file open for reading; a file still open for writing is abandoned, not committed.
  ~CFileSeek();
  CFileSeek(const CFileSeek&) = delete;
  CFileSeek& operator=(const CFileSeek&) = delete;

  /// Closes any open file and opens `path` for reading. Clears the read-failed flag on success and
  /// sets it on failure.
  bool OpenRead(const std::u16string& path);
  /// Closes any open file and starts a new version of `path`. Clears the write-failed flag on success
  /// and sets it on failure (a read-only target, a missing folder).
  bool OpenWrite(const std::u16string& path);
  /// Closes the file; a written file replaces its target now. A failed flush, sync or replacement sets
  /// write-failed and returns false. The count restarts at 0.
  bool Close();
  /// Drops a file being written (the target stays as it was) and sets write-failed.
  void Abandon();

  /// Reads `n` bytes. n <= 0 fails without touching anything. The count advances by n even on a
  /// short read, which sets read-failed.
  bool Read(void* buffer, std::int64_t n);
  /// Writes `n` bytes, with the same counting; a short write sets write-failed.
  bool Write(const void* buffer, std::int64_t n);
  /// Writes the first `n` (at most 4) bytes of `value`, low byte first.
  bool WriteValue(std::uint32_t value, int n);
  /// Moves by `n` bytes (negative moves back).
  bool Skip(std::int64_t n);
  /// Back to the start; the count becomes 0.
  bool Rewind();
  /// Skips forward to the next multiple of `alignment` bytes of the count.
  void SkipToAlignment(unsigned alignment);
  /// Writes zero bytes up to the next multiple of `alignment` bytes of the count.
  void PadToAlignment(unsigned alignment);

  std::int64_t GetCount() const { return count_; }
  bool IsReadFailed() const { return readFailed_; }
  bool IsWriteFailed() const { return writeFailed_; }
  /// The open stream, for libraries that read or write a `FILE*` themselves; null when closed.
  std::FILE* GetFile() const { return reader_ != nullptr ? reader_.get() : writer_.GetFile(); }

 private:
  CFilePtr reader_;
  CFileReplace writer_;
  std::int64_t count_ = 0;
  bool readFailed_ = true;
  bool writeFailed_ = true;
};

}  // namespace zenk
