#pragma once
// The one way the program writes a file: the bytes go to a temporary file beside the target, which
// replaces the target only after everything was written, flushed and synced. A writer that gives up
// half way, a full disk or a crash leaves the old file as it was and no temporary file behind.
#include <cstdio>
#include <string>

#include "core/base/c_heap.h"

namespace zenk {

class CFileReplace {
 public:
  CFileReplace() = default;
  /// Abandons an uncommitted file.
  ~CFileReplace();
  CFileReplace(const CFileReplace&) = delete;
  CFileReplace& operator=(const CFileReplace&) = delete;

  /// Starts writing a new version of `target`. A symbolic link is followed: the file it points to is
  /// replaced and the link stays. False (with nothing created) when the target is read-only, is a
  /// folder, or its folder does not take a new file.
  /// With `followLinks` false a link at `target` is itself replaced by the new file. Before the new file
  /// is made, the temporary files of `target` that a crashed writer left are removed; a writer holds
  /// its temporary file locked while it lives.
  bool Begin(const std::u16string& target, bool followLinks = true);

  /// The stream to write to; null before `Begin`.
  std::FILE* GetFile() const { return file_.get(); }

  /// Flushes and syncs the new file, gives it the old file's permissions and renames it over the
  /// target. False when any step failed or a write to the stream failed; the target is then unchanged
  /// and the temporary file removed.
  bool Commit();

  /// Drops the new file; the target is unchanged.
  void Abandon();

  bool IsOpen() const { return file_ != nullptr; }
  /// Writes the bytes; false when the stream failed.
  bool Write(const void* data, std::size_t size);

  /// The system's error number of the last failure of a Begin or Commit in this thread (ENOSPC,
  /// EACCES, EROFS, ...), 0 when it gave none; what a message names as the cause.
  static int LastError();

 private:
  CFilePtr file_;
  std::string target_;     // the real file that is replaced, after following links
  std::string temporary_;  // the new file beside it
};

}  // namespace zenk
