#pragma once
// Listings of a folder in the file system's own order: the files with chosen extensions, or the
// sub-folders. Paths are wide text with "/" separators.
#include <string>
#include <vector>

namespace zenk {

class CFileEnum {
 public:
  /// Keeps files with this extension (given with its "."; compared in lower case). With no extension
  /// added, every file is kept.
  void AddExtension(const std::u16string& extension);
  /// Lists the files of `folder` (with or without its trailing "/"), descending into sub-folders when
  /// `recurse` is set. Linked folders are not entered, so a link loop cannot trap the walk. Replaces
  /// the previous list; false when the folder cannot be read.
  bool Enumerate(const std::u16string& folder, bool recurse);

  int GetCount() const { return static_cast<int>(files_.size()); }
  /// Full path of file `i`; empty out of range.
  std::u16string GetFile(int i) const;

 private:
  bool Walk(const std::u16string& folder, bool recurse, int depth);

  std::vector<std::u16string> extensions_;
  std::vector<std::u16string> files_;
};

class CFolderEnum {
 public:
  /// Lists the sub-folders of `folder` (not "." and ".."), as full paths. Replaces the previous list;
  /// false when the folder cannot be read.
  bool Enumerate(const std::u16string& folder);

  int GetCount() const { return static_cast<int>(folders_.size()); }
  /// Full path of folder `i`, without a trailing "/"; empty out of range.
  std::u16string GetFolder(int i) const;

 private:
  std::vector<std::u16string> folders_;
};

}  // namespace zenk
