#pragma once
// A folder held by a running process: an advisory lock on a file in it ("owner.lock"), taken while
// the process works in the folder and released by the system when the process ends, however it ends.
// Another process (or another holder in this one) sees the folder in use for as long as it is held.
#include <string>

namespace zenk {

class CFolderLock {
 public:
  CFolderLock() = default;
  ~CFolderLock() { Release(); }
  CFolderLock(const CFolderLock&) = delete;
  CFolderLock& operator=(const CFolderLock&) = delete;

  /// Holds `folder` (which must exist). False when it is held by someone else or cannot be held.
  bool Hold(const std::u16string& folder);
  void Release();
  bool IsHeld() const { return fd_ >= 0; }

  /// The folder is held by a living holder, here or in another process.
  static bool IsInUse(const std::u16string& folder);

 private:
  int fd_ = -1;
};

}  // namespace zenk
