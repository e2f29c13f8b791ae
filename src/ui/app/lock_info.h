#pragma once
// Document lock files: beside an open document, its path with ".lock" appended, holding the user
// name. Every lock this program makes is listed in "lock.xml" of the settings folder, so that locks
// left by a crash are removed at the next start. Only paths ending in ".lock" are ever deleted from
// that list, whatever else the file names.
#include <string>
#include <vector>

namespace zenk {

class CLockInfo {
 public:
  /// `listPath` is the settings folder's "lock.xml".
  explicit CLockInfo(std::u16string listPath) : listPath_(std::move(listPath)) {}

  static std::u16string LockPathOf(const std::u16string& documentPath) { return documentPath + u".lock"; }
  /// The user named by the document's lock file, or "" when it has none.
  static std::u16string ReadOwner(const std::u16string& documentPath);

  /// Writes the document's lock file with `user` and lists it. False when it cannot be written.
  bool Lock(const std::u16string& documentPath, const std::u16string& user);
  /// Deletes the document's lock file (when listed by us) and drops it from the list.
  void Unlock(const std::u16string& documentPath);
  /// Deletes every lock file that "lock.xml" lists, then "lock.xml" itself.
  void RemoveListed();

  const std::vector<std::u16string>& Listed() const { return listed_; }

 private:
  std::vector<std::u16string> ReadList() const;
  void WriteList() const;

  std::u16string listPath_;
  std::vector<std::u16string> listed_;
};

}  // namespace zenk
