#pragma once
// Document lock files: beside an open document, its path with ".lock" appended, naming the user, the
// host and the process that holds the document, one a line. Every lock this program makes is listed in
// "lock.xml" of the settings folder, so that locks left by a crash are removed at the next start. A
// lock belongs to its process while that process runs: only our own locks and those of processes of
// this host that are gone are removed, and only paths ending in ".lock", whatever else the list names.
// A lock that names no process (only a user, as other programs, other hosts and older versions write
// it) is never removed nor overwritten: it holds until its owner removes it.
// Locks are read and written without following symbolic links: a link is someone else's lock.
#include <cstdint>
#include <string>
#include <vector>

namespace zenk {

/// Who holds a document's lock.
struct TLockOwner {
  bool present = false;  // there is a lock file (or something in its place)
  bool link = false;     // it is a symbolic link, or no plain file: someone else's, never read
  std::u16string user;
  std::u16string host;
  std::int64_t pid = 0;  // 0 when the lock names none

  /// The lock was made by this very process.
  bool IsThisProcess() const;
  /// The lock names a process of this host that no longer runs.
  bool IsDead() const;
  /// "user (host, process n)", or the lock's path for a link.
  std::u16string Describe(const std::u16string& lockPath) const;
};

class CLockInfo {
 public:
  /// `listPath` is the settings folder's "lock.xml".
  explicit CLockInfo(std::u16string listPath) : listPath_(std::move(listPath)) {}

  static std::u16string LockPathOf(const std::u16string& documentPath) { return documentPath + u".lock"; }
  static TLockOwner ReadLock(const std::u16string& documentPath);
  /// The user named by the document's lock file, or "" when it has none.
  static std::u16string ReadOwner(const std::u16string& documentPath) { return ReadLock(documentPath).user; }
  /// The name of this host, as locks record it.
  static std::u16string HostName();

  /// Writes the document's lock file with `user`, this host and this process, and lists it. A link in
  /// its place is replaced, never followed. False when it cannot be written, or when the document is
  /// locked by someone else (a living process, or a lock that names none), whose lock stays.
  bool Lock(const std::u16string& documentPath, const std::u16string& user);
  /// Deletes the document's lock file when this process made it, and drops it from the list.
  void Unlock(const std::u16string& documentPath);
  /// Deletes the listed lock files that are this process's or whose process is gone, and drops them
  /// from "lock.xml"; the locks of running processes stay listed.
  void RemoveListed();

  const std::vector<std::u16string>& Listed() const { return listed_; }

 private:
  std::vector<std::u16string> ReadList() const;
  void WriteList() const;

  std::u16string listPath_;
  std::vector<std::u16string> listed_;
};

}  // namespace zenk
