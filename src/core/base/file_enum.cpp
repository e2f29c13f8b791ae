/*
 * Lists a folder through opendir and readdir: CFileEnum collects regular files, optionally down
 * the tree, and CFolderEnum the direct sub-folders. Each entry name is joined to its folder's path
 * and classified by KindOf, whose answer decides whether the entry is listed, entered or passed
 * over. Extensions are added before Enumerate and stay for later calls, while each call starts a
 * new list.
 */
#include "core/base/file_enum.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>

#include "core/base/file_system.h"
#include "core/base/path_text.h"
#include "core/base/text_convert.h"

namespace zenk {
namespace {

// Folders nested deeper than this are not entered.
constexpr int kMaxDepth = 64;

// Linked folders are kept apart because the two classes differ: CFileEnum does not enter them,
// CFolderEnum lists them.
enum class EntryKind { File, Folder, LinkedFolder, Other };

// An open folder listing that is closed at the end of scope.
class CDirectory {
 public:
  explicit CDirectory(const std::string& path) : dir_(::opendir(path.c_str())) {}
  ~CDirectory() {
    if (dir_ != nullptr) ::closedir(dir_);
  }
  CDirectory(const CDirectory&) = delete;
  CDirectory& operator=(const CDirectory&) = delete;

  bool IsOpen() const { return dir_ != nullptr; }
  // Call it only while IsOpen is true. The next call may overwrite the returned entry, so its name
  // must be copied before that.
  const dirent* Next() { return ::readdir(dir_); }

 private:
  DIR* dir_;
};

std::u16string WithSlash(std::u16string folder) {
  if (folder.empty() || folder.back() != u'/') folder.push_back(u'/');
  return folder;
}

bool IsDotEntry(std::string_view name) {
  return name == "." || name == "..";
}

EntryKind KindOf(const std::string& path) {
  struct stat info {};
  // lstat looks at the link itself and stat then follows it. A link to a regular file thus counts
  // as File, and a link whose target is gone as Other.
  if (::lstat(path.c_str(), &info) != 0) return EntryKind::Other;
  const bool link = S_ISLNK(info.st_mode);
  if (link && ::stat(path.c_str(), &info) != 0) return EntryKind::Other;
  if (S_ISDIR(info.st_mode)) return link ? EntryKind::LinkedFolder : EntryKind::Folder;
  return S_ISREG(info.st_mode) ? EntryKind::File : EntryKind::Other;
}

}  // namespace

void CFileEnum::AddExtension(const std::u16string& extension) {
  std::u16string lower = extension;
  LowerCaseWide(lower);
  extensions_.push_back(std::move(lower));
}

bool CFileEnum::Enumerate(const std::u16string& folder, bool recurse) {
  files_.clear();
  return Walk(WithSlash(folder), recurse, 0);
}

bool CFileEnum::Walk(const std::u16string& folder, bool recurse, int depth) {
  CDirectory dir(NativePath(folder));
  if (!dir.IsOpen()) return false;
  while (const dirent* entry = dir.Next()) {
    if (IsDotEntry(entry->d_name)) continue;
    const std::u16string path = folder + Utf8ToWide(entry->d_name);
    const EntryKind kind = KindOf(NativePath(path));
    if (kind == EntryKind::Folder && recurse && depth < kMaxDepth) {
      // The result is ignored, so an unreadable sub-folder is passed over and the walk goes on.
      // Each level keeps its own listing open during the descent, at most 65 at once for depths 0
      // to 64.
      Walk(path + u'/', recurse, depth + 1);
    } else if (kind == EntryKind::File) {
      // Both sides are in lower case by now, since AddExtension has converted the wanted ones.
      std::u16string extension = ExtractExtension(path);
      LowerCaseWide(extension);
      const bool wanted = extensions_.empty() ||
                          std::find(extensions_.begin(), extensions_.end(), extension) != extensions_.end();
      if (wanted) files_.push_back(path);
    }
  }
  return true;
}

std::u16string CFileEnum::GetFile(int i) const {
  return i >= 0 && i < GetCount() ? files_[static_cast<std::size_t>(i)] : std::u16string();
}

bool CFolderEnum::Enumerate(const std::u16string& folder) {
  folders_.clear();
  const std::u16string base = WithSlash(folder);
  CDirectory dir(NativePath(base));
  if (!dir.IsOpen()) return false;
  while (const dirent* entry = dir.Next()) {
    if (IsDotEntry(entry->d_name)) continue;
    const std::u16string path = base + Utf8ToWide(entry->d_name);
    const EntryKind kind = KindOf(NativePath(path));
    if (kind == EntryKind::Folder || kind == EntryKind::LinkedFolder) folders_.push_back(path);
  }
  return true;
}

std::u16string CFolderEnum::GetFolder(int i) const {
  return i >= 0 && i < GetCount() ? folders_[static_cast<std::size_t>(i)] : std::u16string();
}

}  // namespace zenk
